/*
 * Gives fixed answers for the online game queries, does nothing for reports and countdown calls,
 * and holds the challenge user list's state.
 */
#include "Game/online/GameOnline.h"

int32_t g_ChallengeEnabled = 0;
int32_t g_ChallengeActive = 0;
ChallengeUser g_ChallengeUsers[kChallengeUserCount];
Ptr32<ChallengeUser> g_ChallengeHead = nullptr;
Ptr32<ChallengeUser> g_ChallengeTail = nullptr;
int32_t g_ChallengeUserCount = 0;

int Online_IsRankedGame() { return 0; }
int Online_IsEnabled() { return 1; }
void Online_ReportGameResult(int, int) {}
void Online_StopLockstep() {}
void Online_UnregisterGame() {}
void Online_EndNetworkGame(int) {}
void Challenge_RecordGame() {}

// Entries in g_ChallengeUsers keep their contents, and g_ChallengeEnabled is untouched.
void Challenge_ResetUsers()
{
    g_ChallengeHead = nullptr;
    g_ChallengeTail = nullptr;
    g_ChallengeUserCount = 0;
    g_ChallengeActive = 0;
}

void Challenge_Disable() { g_ChallengeEnabled = 0; }

void OnlineCountdown_Init() {}
void OnlineCountdown_Shutdown() {}
