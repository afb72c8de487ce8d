// Stand-ins for the online modules not built yet, under the names their own
// modules will give them: the online countdown and the score challenge.
#include "Game/online/GameOnline.h"
#include "Game/online/OnlineServices.h"
#include "Game/online/OnlineTimer.h"

// ---------------------------------------------------------------------------
// OnlineTimer

void OnlineTimer_Tick(float seconds)
{
    (void)seconds;
}

int OnlineTimer_IsExpired()
{
    return 0;
}

namespace {
float s_seconds = 0.0f;
} // namespace

void OnlineTimer_SetSeconds(float seconds) { s_seconds = seconds; }

namespace {
int s_timerShown = 0;
} // namespace

void OnlineTimer_Show() { s_timerShown = 1; }
void OnlineTimer_Hide() { s_timerShown = 0; }
int OnlineTimer_IsShown() { return s_timerShown; }

float OnlineTimer_GetSeconds() { return s_seconds; }

void OnlineTimer_Draw()
{
    // The notice of a network game that ended shows where the countdown does.
    Online_DrawNotice();
}

// ---------------------------------------------------------------------------
// GameOnline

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

void Challenge_ResetUsers()
{
    g_ChallengeHead = nullptr;
    g_ChallengeTail = nullptr;
    g_ChallengeUserCount = 0;
    g_ChallengeActive = 0;
}

void Challenge_Disable() { g_ChallengeEnabled = 0; }

namespace {
constexpr int kChallengeControllers = 16;
constexpr int kChallengeNameLength = 16;
int s_controllerUsers[kChallengeControllers] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                -1, -1, -1, -1, -1, -1, -1, -1};
char s_userName[kChallengeNameLength + 1] = {};
} // namespace

int Challenge_GetControllerUser(int controller)
{
    return controller >= 0 && controller < kChallengeControllers ? s_controllerUsers[controller] : -1;
}

void Challenge_SetControllerUser(int controller, int user)
{
    if (controller >= 0 && controller < kChallengeControllers)
        s_controllerUsers[controller] = user;
}

const ChallengeUser* Challenge_GetUser(int user)
{
    return user >= 0 && user < g_ChallengeUserCount && user < kChallengeUserCount ? &g_ChallengeUsers[user] : nullptr;
}

// The user's name leads its record; a save may leave it unterminated.
const char* Challenge_GetUserName(const ChallengeUser* user)
{
    int i = 0;
    for (; user && i < kChallengeNameLength && user->data[i]; ++i)
        s_userName[i] = char(user->data[i]);
    s_userName[i] = 0;
    return s_userName;
}

// No challenge check asks anything yet: the game goes on.
int Challenge_CheckBeforeGame() { return 1; }

void OnlineCountdown_Init() {}
void OnlineCountdown_Shutdown() {}

// No session closes under a game yet.
int32_t g_NetSessionEnded = 0;
void Online_EndSession() {}

// ---------------------------------------------------------------------------
// The network configuration: the host's own settings always apply.

int32_t g_ChallengeRecordsReady = 0;
void NetConfig_ResetState(int) {}
int NetConfig_LoadFromCard() { return 1; }
