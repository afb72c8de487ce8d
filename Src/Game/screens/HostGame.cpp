#include "Game/screens/HostGame.h"

#include <cstring>

#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "Game/anim/KAnim.h"
#include "Game/audio/Mixer.h"
#include "Game/camera/CameraModes.h"
#include "Game/sim/GameReport.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "Platform/host/host_game.h"

namespace {

// Whether the game in progress is the one the host asked for.
int s_hostGame = 0;

// Room for a whole box score of two full rosters.
constexpr int kReportTextSize = 32768;
GameReport s_report;
char s_table[kReportTextSize];
char s_json[kReportTextSize];

// Ten minutes of play: dead balls, timeouts and the half-time break stop the
// clock for far less. Counted in the game's own time, not in frames: a run
// neither seeded nor paced steps by the real time of a frame, a small
// fraction of a 60 Hz field, and takes many more frames to tip off.
constexpr float kStalledSeconds = 10.0f * 60.0f;
float s_stillSeconds = 0.0f;
float s_lastClock = 0.0f;
int32_t s_lastPeriod = 0;

} // namespace

int FrontEnd_StartHostGame(int homeTeamId, int awayTeamId)
{
    TeamRecord* home = Roster_FindTeamById(homeTeamId);
    TeamRecord* away = Roster_FindTeamById(awayTeamId);
    if (!home || !away) {
        Host_Warnf("game: --play: no team %d on the roster", home ? awayTeamId : homeTeamId);
        // Nothing would ever end a run that waits for a game never started.
        Host_EndRun(2);
        return 0;
    }
    if (KAnim_HasNoAnimations()) {
        Host_Warnf("game: --play: there are no animations to play the game with (see above)");
        Host_EndRun(1);
        return 0;
    }
    // The start screen draws the players' names before any game is set up;
    // a game started from the host asks for them the same way.
    if (!g_NamesLoaded)
        Names_LoadAndGenerate(1);
    g_GameSettings.GameType = kGameTypeExhibition;
    int minutes = 0;
    if (Host_GetRequestedHalfLength(&minutes))
        g_GameSettings.OptHalfLength = minutes;
    Settings_SetHomeTeam(home);
    Settings_SetAwayTeam(away);
    Settings_SetArena(home->arena);
    // Nobody holds a controller: the computer plays both sides; but the pad
    // a pad script moves plays the home side.
    for (int c = 0; c < kSettingsControllerCount; ++c)
        Settings_SetControllerSide(c, 0);
    if (Host_IsPadScriptPlaying())
        Settings_SetControllerSide(0, 1);
    // The user's camera, as the camera settings screen would leave it.
    if (const char* camera = Host_GetRequestedCamera()) {
        for (int32_t kind = kCameraModeIso; kind <= kCameraModeSide; ++kind)
            if (std::strcmp(Camera_GetModeKindName(kind), camera) == 0)
                Camera_SetUserModeKind(kind);
    }
    // The volumes asked for, as the options screen would leave them.
    float volumes[kMixerCategoryCount];
    if (Host_GetRequestedVolumes(volumes))
        for (int32_t c = 0; c < kMixerCategoryCount; ++c)
            *Mixer_GetCategorySetting(c) = volumes[c];
    // The front end starts every run on one sequence (both consoles of a
    // network game must); a seed asked for picks the game's own draws.
    uint32_t seed = 0;
    if (Host_GetRequestedSeed(&seed))
        ZkRandom_Seed(&g_GameRandom, seed);
    g_GameFrontEndActive = 0;
    s_hostGame = 1;
    s_stillSeconds = 0.0f;
    s_lastClock = 0.0f;
    s_lastPeriod = 0;
    // The frame loop starts it once the game has run 30 frames; a button
    // ends it.
    if (Host_IsFastForwardRequested())
        g_GameFastForward = 1;
    Game_FlowPush(&g_GameFlow, &g_InGameScreen);
    return 1;
}

int HostGame_IsOver()
{
    // The end-of-game sequence hands the game back with a pause request.
    return s_hostGame && Game_GetRunState() == kGameRunPause ? 1 : 0;
}

void HostGame_CheckProgress()
{
    if (!s_hostGame || HostGame_IsOver())
        return;
    if (g_GameClock != s_lastClock || g_SimPeriod != s_lastPeriod) {
        s_lastClock = g_GameClock;
        s_lastPeriod = g_SimPeriod;
        s_stillSeconds = 0.0f;
        return;
    }
    if (g_SimFrameDt > 0.0f)
        s_stillSeconds += g_SimFrameDt;
    if (s_stillSeconds < kStalledSeconds)
        return;
    Host_Warnf("game: the game's clock has stood still for ten minutes of play%s; the game is ended",
               KAnim_GetDefaultedCount() > 0 ? " (the animations its players wait for were defaulted for damaged "
                                               "data)"
                                             : "");
    s_hostGame = 0;
    g_GameFastForward = 0;
    Host_EndRun(1);
}

void HostGame_OnGameUnloading(int completed)
{
    // Ticks without drawing would go on past the game's end.
    if (s_hostGame)
        g_GameFastForward = 0;
    // A run cut short (--frames, a closed window) has no final score, nor
    // has a game quit from the pause menu.
    if (s_hostGame ? !HostGame_IsOver() : !(completed && Host_IsReportRequested()))
        return;
    Report_Collect(&s_report);
    const int table = Report_FormatTable(&s_report, s_table, kReportTextSize);
    const int json = Report_FormatJson(&s_report, s_json, kReportTextSize);
    if (table < 0 || json < 0)
        Host_Warnf("game: the game's report does not fit its %d bytes", kReportTextSize);
    Host_WriteGameReport(table < 0 ? "" : s_table, json < 0 ? nullptr : s_json);
}

void HostGame_OnGameUnloaded()
{
    if (!s_hostGame)
        return;
    s_hostGame = 0;
    const unsigned faults = Host_GetDataFaultCount();
    if (faults > 0) {
        Host_Warnf("game: the game was played without all of its data (%u fault%s, each told above)", faults,
                   faults == 1 ? "" : "s");
        Host_EndRun(1);
        return;
    }
    Host_EndRun(0);
}
