/*
 * Writes whole groups of game settings at once: the rule defaults, the rules of a play mode and
 * the match-up of a demo game. The defaults select play mode 1, which Game_ApplyPlayMode later
 * reads to choose its rules. A demo start saves the teams and half length in g_GameDemoBackup
 * before replacing them, and the demo end puts them back. There is one backup, so a second start
 * before the end would overwrite the saved values with the demo's own.
 */
#include "Game/core/GamePresets.h"

#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"

GameDemoBackup g_GameDemoBackup;

namespace {

// Team ids from 325 up are custom and special teams, which never play the demo.
constexpr int32_t kDemoTeamIdLimit = 325;
constexpr int kDemoSearchLimit = 326;

// Gives -1 for no team, so an empty team selection can be recorded in the demo backup too.
int32_t TeamId(const TeamRecord* team) { return team ? int32_t(team->id) : -1; }

// The null test comes first because the later terms use the team. Excluding the other team keeps
// one team from playing itself.
bool DemoTeamFits(TeamRecord* team, const TeamRecord* other)
{
    return team && team != other && Roster_IsTeamSelectable(Roster_GetTeamIndex(team)) &&
           TeamId(team) < kDemoTeamIdLimit;
}

// The first team from roster team `start` on, in selectable-team order, that
// may play the demo; null when none does (the search is bounded so that a
// roster without such a team cannot hang the attract mode).
TeamRecord* FindDemoTeam(int start, const TeamRecord* other)
{
    TeamRecord* team = Roster_GetTeam(start);
    // A start index that yields no team falls back to roster team 0. If that is missing too, the
    // loop is skipped and the result is null.
    if (!team)
        team = Roster_GetTeam(0);
    for (int i = 0; team && i <= kDemoSearchLimit; ++i) {
        if (DemoTeamFits(team, other))
            return team;
        team = Roster_GetNextSelectableTeam(team);
    }
    return nullptr;
}

// Keeps the arena in step with the home team; a null team clears both.
void SetHomeTeamAndArena(TeamRecord* team)
{
    Settings_SetHomeTeam(team);
    Settings_SetArena(team ? team->arena.Get() : nullptr);
}

} // namespace

// Skill level, game speed, player energy and injuries are not written here; Game_ApplyPlayMode
// sets those. The rules both functions write get the same values here as in play mode 1, so the
// two lists must be changed together.
void Game_ApplyRuleDefaults()
{
    GameSettings& s = g_GameSettings;
    s.OptGamePlayRow9 = 3;
    s.RuleFoulOut = 5;
    s.RulePushing = 2;
    s.OptStreetGamePoint = 21;
    s.OptPracticeKind = 0;
    s.PracticePlayIndex = 0;
    s.PracticeRunKind = 1;
    s.OptPlayMode = 1;
    s.PlayersPerSide = 5;
    s.OptPassTagIcon = 1;
    s.OptDefAutoGuardInbound = 1;
    s.OptFreeThrowRoutines = 1;
    s.OptBallHandlerAutoSwitch = 1;
    s.OptGamePlayRow10 = 1;
    s.OptGamePlayRow11 = 0;
    s.OptGamePlayRow12 = 0;
    s.OptGamePlayRow13 = 0;
    s.RuleShotClock = 1;
    s.RuleOutOfBounds = 1;
    s.RuleGoaltending = 1;
    s.Rule5SecInbound = 1;
    s.Rule10SecHalfCourt = 1;
    s.RuleCloselyGuarded = 1;
    s.RuleBackcourt = 1;
    s.Rule3SecInKey = 1;
    s.RuleChargingBlocking = 2;
    s.RuleReachingFoul = 2;
    s.RuleShootingFoul = 2;
    s.RuleTraveling = 1;
    s.OptStreetMode = 0;
    s.OptStreetCourt = 0;
    s.OptStreetWinBy = 1;
    s.OptPlayerIntros = 1;
    s.SettingCE4 = 1;
    s.VolPresetExtra = 0.35f;
    s.VolBandMusic = 0.8f;
    s.VolChantMusic = 0.6f;
    s.VolSoundEffects = 1.0f;
    s.VolMusic = 0.82f;
    s.VolCrowd = 0.65f;
    s.VolCommentary = 1.0f;
    s.VolPA = 0.65f;
    s.VolChatter = 0.35f;

    for (int c = 0; c < kSettingsControllerCount; ++c) {
        // Slot 0 means not locked, so every controller starts with neither a locked player nor a
        // user.
        Game_SetControllerLockedPlayer(c, 0);
        Settings_SetControllerUser(c, nullptr);
    }
}

void Game_ApplyPlayMode()
{
    GameSettings& s = g_GameSettings;
    // Mode 0 turns off fouls and timing rules but keeps out of bounds and traveling. A mode other
    // than 0 or 1 leaves the settings as they are, apart from the game-type step at the end.
    if (s.OptPlayMode == 0) {
        s.RuleShotClock = 0;
        s.RuleOutOfBounds = 1;
        s.RuleBackcourt = 0;
        s.Rule10SecHalfCourt = 0;
        s.Rule5SecInbound = 0;
        s.Rule3SecInKey = 0;
        s.RuleCloselyGuarded = 0;
        s.RuleFoulOut = 0;
        s.RuleChargingBlocking = 0;
        s.RulePushing = 0;
        s.RuleReachingFoul = 0;
        s.RuleShootingFoul = 0;
        s.RuleGoaltending = 0;
        s.RuleTraveling = 1;
        s.SkillLevel = 1;
        Settings_SetGameSpeed(1);
        s.OptDefAutoGuardInbound = 1;
        s.OptPassTagIcon = 1;
        s.OptPlayerEnergy = 0;
        s.OptInjuries = 0;
        s.OptBallHandlerAutoSwitch = 1;
    } else if (s.OptPlayMode == 1) {
        s.RuleFoulOut = 5;
        s.RuleShootingFoul = 2;
        s.RuleShotClock = 1;
        s.RuleOutOfBounds = 1;
        s.RuleBackcourt = 1;
        s.Rule10SecHalfCourt = 1;
        s.Rule5SecInbound = 1;
        s.Rule3SecInKey = 1;
        s.RuleCloselyGuarded = 1;
        s.RuleChargingBlocking = 2;
        s.RulePushing = 2;
        s.RuleReachingFoul = 2;
        s.RuleGoaltending = 1;
        s.RuleTraveling = 1;
        s.SkillLevel = 1;
        Settings_SetGameSpeed(1);
        s.OptDefAutoGuardInbound = 1;
        s.OptPassTagIcon = 1;
        s.OptPlayerEnergy = 1;
        s.OptInjuries = 1;
        s.OptBallHandlerAutoSwitch = 1;
    }
    // Must follow the mode's own values, because mode 1 has just set injuries 1, foul-out 5 and
    // energy 1; for this game type all three end at 0. GameType therefore has to be set before the
    // call.
    if (s.GameType == kGameTypeRidOva) {
        s.OptInjuries = 0;
        s.RuleFoulOut = 0;
        s.OptPlayerEnergy = 0;
    }
}

void Game_StartDemoGame()
{
    // Saved before anything is changed, as ids and not pointers; Game_EndDemoGame looks the teams
    // up again.
    g_GameDemoBackup.homeTeamId = TeamId(Settings_GetHomeTeam());
    g_GameDemoBackup.awayTeamId = TeamId(Settings_GetAwayTeam());
    g_GameDemoBackup.halfLength = g_GameSettings.OptHalfLength;

    // The start indexes are a in 0..325 and b in 0..324, so moving b up by one on a tie stays
    // within 325. Draws of 650 and 649 both give 324, and b becomes 325.
    const int a = int(ZkRandom_Next(&g_GameRandom) % 326u);
    int b = int(ZkRandom_Next(&g_GameRandom) % 325u);
    if (b == a)
        b = b + 1;

    TeamRecord* home = FindDemoTeam(a, nullptr);
    // Different start indexes can still lead to the same team once unfit ones are skipped, so home
    // is passed as the team to avoid.
    TeamRecord* away = home ? FindDemoTeam(b, home) : nullptr;
    // Neither side is changed unless both were found, so a failed search leaves the selected pair
    // and arena in place.
    if (home && away) {
        SetHomeTeamAndArena(home);
        Settings_SetAwayTeam(away);
    }
    g_GameSettings.OptHalfLength = 3;
}

void Game_EndDemoGame()
{
    SetHomeTeamAndArena(Roster_FindTeamById(g_GameDemoBackup.homeTeamId));
    Settings_SetAwayTeam(Roster_FindTeamById(g_GameDemoBackup.awayTeamId));
    g_GameSettings.OptHalfLength = g_GameDemoBackup.halfLength;
}

int32_t Game_GetControllerLockedPlayer(int controller)
{
    // An out-of-range controller reads the same as an unlocked one.
    if (controller < 0 || controller >= kSettingsControllerCount)
        return 0;
    return g_GameSetup.Controllers[controller].LockedPlayer;
}

void Game_SetControllerLockedPlayer(int controller, int32_t slot)
{
    if (controller < 0 || controller >= kSettingsControllerCount)
        return;
    g_GameSetup.Controllers[controller].LockedPlayer = slot;
}
