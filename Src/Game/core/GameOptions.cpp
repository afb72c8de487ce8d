/*
 * Steps and names the arena of the game setup, rates the two match-up teams and holds two
 * fixed-size records. The arena callbacks move the selection kept in the settings, and the text
 * callback formats whatever is selected at that moment. The six rating functions share one helper,
 * which rates the team's current or saved roster according to that side's trades setting.
 */
#include "Game/core/GameOptions.h"

#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"

uint8_t g_GameRecordA[kGameRecordSize];
uint8_t g_GameRecordB[kGameRecordSize];

namespace {

constexpr int kArenaTextSize = 128;
ZkWChar s_arenaText[kArenaTextSize];

// Reads 0 while no roster data is set, so callers need no null test of their own.
int32_t ArenaCount() { return g_RosterData ? int32_t(g_RosterData->arenaCount) : 0; }

// Steps the selected arena until it may be chosen; at most one pass over the
// table, so a table without a selectable arena cannot hang the screen.
int StepArena(int (*step)())
{
    step();
    if (g_GameSettings.UnlockAllArenas == 1)
        return 1;
    // One step is already taken, so the loop adds at most count - 1: with 4 arenas, 4 steps in
    // all. A count of 0 or 1 adds none.
    const int32_t count = ArenaCount();
    for (int32_t i = 1; i < count; ++i) {
        const ArenaRecord* arena = Settings_GetArena();
        if (!arena || arena->available != 0)
            break;
        step();
    }
    return 1;
}

// The saved (default) list in place of the current roster, for the ratings of
// the team's default roster.
void UseDefaultRoster(TeamRecord* copy)
{
    // All 18 slots are copied whatever the count, so no entry of the current roster stays behind.
    copy->rosterCount = copy->savedRosterCount;
    for (int i = 0; i < 18; ++i)
        copy->roster[i] = copy->savedRoster[i];
}

enum RatingKind { kOffense, kDefense, kOverall };

float TeamRating(TeamRecord* team, int32_t withTrades, RatingKind kind)
{
    if (!team)
        return 0.0f;
    // Declared outside the if because team may point to it until the rating is computed. Working
    // on a copy leaves the real team's roster untouched.
    TeamRecord defaultRoster;
    if (withTrades != 1) {
        ZkMem_Copy(&defaultRoster, team, sizeof(TeamRecord));
        UseDefaultRoster(&defaultRoster);
        team = &defaultRoster;
    }
    switch (kind) {
    case kOffense:
        return Team_GetOffenseRating(team);
    case kDefense:
        return Team_GetDefenseRating(team);
    default:
        return Team_GetStrength(team);
    }
}

} // namespace

const SetupOptionEntry g_SetupArenaOption = {
    u"Arena", u"StadiumIndexHelp", Setup_NextArena, Setup_PrevArena, Setup_GetArenaText,
};

int Setup_NextArena() { return StepArena(Settings_NextArena); }
int Setup_PrevArena() { return StepArena(Settings_PrevArena); }

const ZkWChar* Setup_GetArenaText()
{
    const ArenaRecord* arena = Settings_GetArena();
    const ZkWChar* name = arena ? arena->name.Get() : nullptr;
    const ZkWChar* subtitle = arena ? arena->subtitle.Get() : nullptr;
    // Tests for both a missing and an empty subtitle, so no empty brackets appear. Name "Hall"
    // with subtitle "East" gives "Hall( East )".
    if (subtitle && subtitle[0])
        ZkWString_PrintfMax(s_arenaText, kArenaTextSize, u"%s( %s )", name ? name : u"", subtitle);
    else
        ZkWString_PrintfMax(s_arenaText, kArenaTextSize, u"%s", name ? name : u"");
    return s_arenaText;
}

float Matchup_GetHomeOffense()
{
    return TeamRating(Settings_GetHomeTeam(), g_GameSettings.OptHomeRosterTrades, kOffense);
}

float Matchup_GetHomeDefense()
{
    return TeamRating(Settings_GetHomeTeam(), g_GameSettings.OptHomeRosterTrades, kDefense);
}

float Matchup_GetHomeOverall()
{
    return TeamRating(Settings_GetHomeTeam(), g_GameSettings.OptHomeRosterTrades, kOverall);
}

float Matchup_GetAwayOffense()
{
    return TeamRating(Settings_GetAwayTeam(), g_GameSettings.OptAwayRosterTrades, kOffense);
}

float Matchup_GetAwayDefense()
{
    return TeamRating(Settings_GetAwayTeam(), g_GameSettings.OptAwayRosterTrades, kDefense);
}

float Matchup_GetAwayOverall()
{
    return TeamRating(Settings_GetAwayTeam(), g_GameSettings.OptAwayRosterTrades, kOverall);
}

ArenaRecord* Matchup_GetStreetArena()
{
    // The count test also covers roster data that is not loaded. Street courts are found by arena
    // id, not by index: court 3 looks up id 603.
    if (g_GameSettings.GameType != kGameTypeRidOva || ArenaCount() <= 0)
        return nullptr;
    return Roster_FindArenaById(g_GameSettings.OptStreetCourt + 600);
}

void Game_ClearRecordA() { ZkMem_Set(g_GameRecordA, 0, kGameRecordSize); }
void Game_ClearRecordB() { ZkMem_Set(g_GameRecordB, 0, kGameRecordSize); }
// The records are static arrays, so there is nothing to free.
void Game_ReleaseRecordA() {}
void Game_ReleaseRecordB() {}

void Game_Nop() {}
void Game_NopFloat(float) {}
void Game_NopTeam(void*, int32_t, int32_t, int32_t) {}
int Game_AlwaysTrue(TeamRecord*) { return 1; }
