#include "Game/online/GameOnline.h"

int32_t g_ChallengeEnabled = 0;
int32_t g_ChallengeActive = 0;

int Online_IsRankedGame() { return 0; }
int Online_IsEnabled() { return 1; }
void Online_ReportGameResult(int, int) {}
void Online_StopLockstep() {}
void Online_UnregisterGame() {}
void Online_EndNetworkGame(int) {}
void Challenge_RecordGame() {}

void OnlineCountdown_Init() {}
void OnlineCountdown_Shutdown() {}
