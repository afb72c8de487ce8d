// The services of online play that the rest of the game calls: the network
// game flag and the score challenge's records.
#pragma once

#include <cstdint>

#include "Game/online/OnlineTypes.h"
#include "Platform/ee/ee_list.h"

struct GameFlowStack;

// ---------------------------------------------------------------------------
// The on-screen online countdown, which modal boxes keep running

void OnlineTimer_Tick(float seconds);
int OnlineTimer_IsExpired();
void OnlineTimer_SetSeconds(float seconds);
float OnlineTimer_GetSeconds();
// The countdown's visibility.
void OnlineTimer_Show();
void OnlineTimer_Hide();
int OnlineTimer_IsShown();
void OnlineTimer_Draw();

// ---------------------------------------------------------------------------
// The online side of a game

extern int32_t g_ChallengeEnabled;   // the score-challenge switch
extern int32_t g_ChallengeActive;    // 1 while the challenge has users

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
// The challenge user a controller slot plays as (-1 none); other slots read
// as none and are not written.
int Challenge_GetControllerUser(int controller);
void Challenge_SetControllerUser(int controller, int user);
// User 0..count-1, or null; its name, never null.
const ChallengeUser* Challenge_GetUser(int user);
const char* Challenge_GetUserName(const ChallengeUser* user);
// Before a challenge game: 1 to go on, 0 when the user declined.
int Challenge_CheckBeforeGame();

// ---------------------------------------------------------------------------
// The network game

// Starts lockstep play with the peer the host names (--net-start), as a
// network game's start does; answers 1 when the exchange runs.
int Online_StartHostLockstep();
void Online_WaitForRemote(int waiting, float dt);
// Ends the network game when the consoles went out of step or the other
// stopped answering.
void Online_WatchConnection(GameFlowStack* flow);
// The reason the last network game ended, over the screen for a few seconds
// after (drawn with the online countdown); none once it has gone.
void Online_DrawNotice();
const char* Online_GetNotice();
void Online_SyncGame(int a, int b);
int Online_IsNetworkGame();
// A network game's end: the record of a ranked one, the lockstep, the
// registration and the network-game flag.
int Online_IsRankedGame();
void Online_ReportGameResult(int controller, int outcome);
void Online_StopLockstep();
void Online_UnregisterGame();
void Online_EndNetworkGame(int flag);
// Set when a network game's session closed while it was played; the front
// end then ends the session and returns to the main menu.
extern int32_t g_NetSessionEnded;
void Online_EndSession();

// Set once the score challenge's records were prepared.
extern int32_t g_ChallengeRecordsReady;
// The network configuration the modes menu offers.
void NetConfig_ResetState(int flag);
// 1 when a configuration was found.
int NetConfig_LoadFromCard();
