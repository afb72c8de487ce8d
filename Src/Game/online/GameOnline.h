// The online side of a game: ranked games, leaving a network game, the
// score challenge and the on-screen countdown's view.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_list.h"
#include "Platform/ee/ee_memory.h"

extern int32_t g_ChallengeEnabled;   // the score-challenge switch
extern int32_t g_ChallengeActive;    // 1 while the challenge has users

int Online_IsRankedGame();
int Online_IsEnabled();
void Online_ReportGameResult(int controller, int outcome);
void Online_StopLockstep();
void Online_UnregisterGame();
// Ends the network game when the reconnect countdown ran out.
void Online_EndNetworkGame(int flag);
// Records a completed score-challenge game.
void Challenge_RecordGame();

// A score-challenge user (172 bytes, kept whole in the settings save): the
// links of the user list, the in-use word, the name and the totals.
constexpr int kChallengeUserCount = 25;
constexpr int kChallengeUserSize = 172;

struct ChallengeUser {
    Ptr32<ChallengeUser> next;
    Ptr32<ChallengeUser> prev;
    uint32_t inUse;
    uint8_t data[kChallengeUserSize - 12];   // name and totals
};
static_assert(sizeof(ChallengeUser) == kChallengeUserSize);
static_assert(offsetof(ChallengeUser, next) == 0 && offsetof(ChallengeUser, prev) == 4);

// The users in the order the settings save holds them.
using ChallengeUserList = ZkListLink<&ChallengeUser::next, &ChallengeUser::prev>;

extern ChallengeUser g_ChallengeUsers[kChallengeUserCount];
extern Ptr32<ChallengeUser> g_ChallengeHead;
extern Ptr32<ChallengeUser> g_ChallengeTail;
extern int32_t g_ChallengeUserCount;

// Empties the user list (before a settings save is read).
void Challenge_ResetUsers();
// Switches the score challenge off (after every successful load).
void Challenge_Disable();

void OnlineCountdown_Init();
void OnlineCountdown_Shutdown();
