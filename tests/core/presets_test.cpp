/*
 * Exercises the game's option presets and the match-up setup on a roster installed in memory. Each
 * test seeds the global settings, setup or generator, makes one or a few game calls, and reads the
 * globals back. Where a call must leave other words alone, the test copies the whole structure
 * first, writes the wanted changes into the copy and compares all bytes. Demo tests seed the
 * shared generator just before the call, since the teams picked depend on its next draws. Tests
 * that change global rating scales put them back themselves; the fixture renews the settings,
 * setup and roster.
 */
#include <gtest/gtest.h>

#include "Game/core/GameOptions.h"
#include "Game/core/GamePresets.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/data/UserRecords.h"
#include "support/live_roster_fixture.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace {

using GS = GameSettings;

// Gives gtest a string it can compare by content and print. A null pointer becomes a visible
// "<null>", which keeps it apart from an empty text and avoids building a string from null.
std::u16string Text(const ZkWChar* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

LiveRoster s_roster;

// Fixture that gives each test an installed roster, reset settings and a zeroed game setup. Tests
// that need junk in the settings overwrite them again after SetUp.
class PresetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_roster.Install();
        // Non-zero junk goes in before the reset, so a word the reset does not write holds
        // 0xA5A5A5A5 and cannot pass for a zero default.
        std::memset(&g_GameSettings, 0xA5, sizeof g_GameSettings);
        std::memset(&g_GameSetup, 0, sizeof g_GameSetup);
        Settings_ResetGameSettings();
    }
    void TearDown() override { s_roster.Remove(); }
    // Takes a table index, not a team id. The tests below count on the two being equal for 13 and
    // 73, while one test gives team 60 another id on purpose.
    TeamRecord* Team(int i) { return &s_roster.teams[i]; }
    ArenaRecord* Arena(int i) { return &s_roster.arenas[i]; }
};

// ---------------------------------------------------------------------------
// Rule defaults

TEST_F(PresetsTest, RuleDefaultsSetTheirWordsAndLeaveTheOthers)
{
    // Each 32-bit word becomes 0x11111111, which is none of the values listed below. A default
    // that is not written therefore shows up, and so does a write to a word outside the tables.
    std::memset(&g_GameSettings, 0x11, sizeof g_GameSettings);
    const GameSettings before = g_GameSettings;
    // Non-zero values in each slot make the clearing of the lock and the user visible. The side is
    // 1 beforehand and has to be 1 afterwards.
    for (ControllerSetup& c : g_GameSetup.Controllers)
        c = {1, 2, 3, &g_UserRecords[0], 4};

    Game_ApplyRuleDefaults();

    // Pointers to members let one loop write the wanted values into a plain copy of the settings.
    // A rule default added to the game code needs a row here, or the byte comparison fails.
    const std::pair<int32_t GS::*, int32_t> words[] = {
        {&GS::OptGamePlayRow9, 3},       {&GS::RuleFoulOut, 5},
        {&GS::RulePushing, 2},           {&GS::OptStreetGamePoint, 21},
        {&GS::OptPracticeKind, 0},       {&GS::PracticePlayIndex, 0},
        {&GS::PracticeRunKind, 1},       {&GS::OptPlayMode, 1},
        {&GS::PlayersPerSide, 5},        {&GS::OptPassTagIcon, 1},
        {&GS::OptDefAutoGuardInbound, 1}, {&GS::OptFreeThrowRoutines, 1},
        {&GS::OptBallHandlerAutoSwitch, 1}, {&GS::OptGamePlayRow10, 1},
        {&GS::OptGamePlayRow11, 0},      {&GS::OptGamePlayRow12, 0},
        {&GS::OptGamePlayRow13, 0},      {&GS::RuleShotClock, 1},
        {&GS::RuleOutOfBounds, 1},       {&GS::RuleGoaltending, 1},
        {&GS::Rule5SecInbound, 1},       {&GS::Rule10SecHalfCourt, 1},
        {&GS::RuleCloselyGuarded, 1},    {&GS::RuleBackcourt, 1},
        {&GS::Rule3SecInKey, 1},         {&GS::RuleChargingBlocking, 2},
        {&GS::RuleReachingFoul, 2},      {&GS::RuleShootingFoul, 2},
        {&GS::RuleTraveling, 1},         {&GS::OptStreetMode, 0},
        {&GS::OptStreetCourt, 0},        {&GS::OptStreetWinBy, 1},
        {&GS::OptPlayerIntros, 1},       {&GS::SettingCE4, 1},
    };
    // These floats are compared bit for bit through memcmp, with no tolerance, so each literal
    // must be the same float the game stores.
    const std::pair<float GS::*, float> volumes[] = {
        {&GS::VolPresetExtra, 0.35f}, {&GS::VolBandMusic, 0.8f}, {&GS::VolChantMusic, 0.6f},
        {&GS::VolSoundEffects, 1.0f}, {&GS::VolMusic, 0.82f},    {&GS::VolCrowd, 0.65f},
        {&GS::VolCommentary, 1.0f},   {&GS::VolPA, 0.65f},       {&GS::VolChatter, 0.35f},
    };
    // Starts from the junk-filled copy and changes just the listed fields; whatever is not listed
    // must still hold the junk.
    GameSettings expected = before;
    for (const auto& [field, value] : words)
        expected.*field = value;
    for (const auto& [field, value] : volumes)
        expected.*field = value;
    // Every other word (game type, skill, half length, unlocks, ...) is untouched.
    EXPECT_EQ(std::memcmp(&expected, &g_GameSettings, sizeof expected), 0);

    for (int c = 0; c < kSettingsControllerCount; ++c) {
        EXPECT_EQ(Game_GetControllerLockedPlayer(c), 0) << c;
        EXPECT_EQ(Settings_GetControllerUser(c), nullptr) << c;
        EXPECT_EQ(Settings_GetControllerSide(c), 1) << c; // not a rule default
    }
}

// ---------------------------------------------------------------------------
// Play mode

struct PresetWord {
    // Pointer to member, so the same row can write into a prepared copy and read from the live
    // settings.
    int32_t GS::*field;
    // Value the word takes when OptPlayMode is 0.
    int32_t arcade;
    // Value the word takes when OptPlayMode is 1.
    int32_t simulation;
};

// Words with equal values in both columns, such as RuleTraveling 1 and 1, still belong here: the
// preset writes them whatever they held before. RuleFoulOut shows a differing pair, 0 in mode 0
// and 5 in mode 1.
const PresetWord kPresetWords[] = {
    {&GS::RuleShotClock, 0, 1},        {&GS::RuleOutOfBounds, 1, 1},
    {&GS::RuleBackcourt, 0, 1},        {&GS::Rule10SecHalfCourt, 0, 1},
    {&GS::Rule5SecInbound, 0, 1},      {&GS::Rule3SecInKey, 0, 1},
    {&GS::RuleCloselyGuarded, 0, 1},   {&GS::RuleFoulOut, 0, 5},
    {&GS::RuleChargingBlocking, 0, 2}, {&GS::RulePushing, 0, 2},
    {&GS::RuleReachingFoul, 0, 2},     {&GS::RuleShootingFoul, 0, 2},
    {&GS::RuleGoaltending, 0, 1},      {&GS::RuleTraveling, 1, 1},
    {&GS::SkillLevel, 1, 1},           {&GS::GameSpeed, 1, 1},
    {&GS::OptDefAutoGuardInbound, 1, 1}, {&GS::OptPassTagIcon, 1, 1},
    {&GS::OptPlayerEnergy, 0, 1},      {&GS::OptInjuries, 0, 1},
    {&GS::OptBallHandlerAutoSwitch, 1, 1},
};

// Fills each word with 0x22222222, which matches no preset value. GameType and OptPlayMode are
// scrambled too, so callers set both again before applying the play mode.
void ScrambleSettings()
{
    std::memset(&g_GameSettings, 0x22, sizeof g_GameSettings);
}

TEST_F(PresetsTest, PlayModePresetsAreAbsolute)
{
    for (int mode : {0, 1}) {
        ScrambleSettings();
        g_GameSettings.GameType = kGameTypeExhibition;
        g_GameSettings.OptPlayMode = mode;
        // Copied after the game type and mode are set, so those two words agree and any other
        // difference comes from the preset.
        GameSettings expected = g_GameSettings;
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // expected.*(w.field).
        for (const PresetWord& w : kPresetWords)
            expected.*w.field = mode == 0 ? w.arcade : w.simulation;
        Game_ApplyPlayMode();
        EXPECT_EQ(std::memcmp(&expected, &g_GameSettings, sizeof expected), 0) << "mode " << mode;
    }
}

TEST_F(PresetsTest, SwitchingToArcadeAndBackGivesTheSimulationRules)
{
    // Applying a preset keeps no memory of earlier choices. The 3 and the 1 set here are lost on
    // the way through mode 0, and going back to mode 1 gives 5 and 2.
    g_GameSettings.RuleFoulOut = 3;        // the user's own choices
    g_GameSettings.RulePushing = 1;
    g_GameSettings.OptPlayMode = 0;
    Game_ApplyPlayMode();
    EXPECT_EQ(g_GameSettings.RuleShotClock, 0);
    EXPECT_EQ(g_GameSettings.RuleFoulOut, 0);
    g_GameSettings.OptPlayMode = 1;
    Game_ApplyPlayMode();
    for (const PresetWord& w : kPresetWords)
        EXPECT_EQ(g_GameSettings.*w.field, w.simulation);
}

TEST_F(PresetsTest, UnknownPlayModeChangesNothing)
{
    ScrambleSettings();
    g_GameSettings.GameType = kGameTypeSeason;
    // Neither of the two preset modes. The season type is set because the Rid Ova type would
    // switch three words off even in an unknown mode.
    g_GameSettings.OptPlayMode = 2;
    const GameSettings before = g_GameSettings;
    Game_ApplyPlayMode();
    EXPECT_EQ(std::memcmp(&before, &g_GameSettings, sizeof before), 0);
}

TEST_F(PresetsTest, RidOvaTurnsInjuriesFoulOutsAndEnergyOffInEveryMode)
{
    // Mode 1 writes injuries 1, foul-out 5 and energy 1, so the switch-off has to come after the
    // preset. Mode 7 has no preset, which shows that the switch-off does not depend on one having
    // run.
    for (int mode : {0, 1, 7}) {
        g_GameSettings.GameType = kGameTypeRidOva;
        g_GameSettings.OptPlayMode = mode;
        // Switched on again in each pass, so the zeros checked below come from this call and not
        // from the pass before.
        g_GameSettings.OptInjuries = 1;
        g_GameSettings.RuleFoulOut = 5;
        g_GameSettings.OptPlayerEnergy = 1;
        Game_ApplyPlayMode();
        EXPECT_EQ(g_GameSettings.OptInjuries, 0) << mode;
        EXPECT_EQ(g_GameSettings.RuleFoulOut, 0) << mode;
        EXPECT_EQ(g_GameSettings.OptPlayerEnergy, 0) << mode;
    }
    EXPECT_EQ(g_GameSettings.RuleShotClock, 1); // the Simulation rules of mode 1 stay
}

// ---------------------------------------------------------------------------
// Controller lock

TEST_F(PresetsTest, ControllerLockGetAndSet)
{
    // 0 and 15 are the lowest and highest slots accepted; 16 and -1 below are their nearest
    // neighbours outside.
    Game_SetControllerLockedPlayer(0, 3);
    Game_SetControllerLockedPlayer(15, 5);
    EXPECT_EQ(Game_GetControllerLockedPlayer(0), 3);
    EXPECT_EQ(Game_GetControllerLockedPlayer(15), 5);
    EXPECT_EQ(g_GameSetup.Controllers[15].LockedPlayer, 5);
    EXPECT_EQ(Game_GetControllerLockedPlayer(1), 0);

    // Comparing the whole setup shows that a refused index writes nothing at all, including beside
    // the controller array.
    const GameSetup before = g_GameSetup;
    Game_SetControllerLockedPlayer(16, 2);
    Game_SetControllerLockedPlayer(-1, 2);
    EXPECT_EQ(std::memcmp(&before, &g_GameSetup, sizeof before), 0);
    // A refused index reads as 0, the same answer as a slot with no lock, so callers cannot tell
    // the two apart by this value.
    EXPECT_EQ(Game_GetControllerLockedPlayer(16), 0);
    EXPECT_EQ(Game_GetControllerLockedPlayer(-1), 0);

    Game_ApplyRuleDefaults();
    EXPECT_EQ(Game_GetControllerLockedPlayer(0), 0);
    EXPECT_EQ(Game_GetControllerLockedPlayer(15), 0);
}

// ---------------------------------------------------------------------------
// Demo game

// The match-up the demo must pick with every team selectable: the draws of
// the same generator, team a (or team 0 past the last demo team), team b
// likewise, passing over the home team.
std::pair<int, int> ExpectedDemoPair(uint32_t seed)
{
    // A private generator, so that working out the answer does not use up draws of g_GameRandom.
    ZkRandom r;
    ZkRandom_Seed(&r, seed);
    // Ranges over 0 to 325, one more than the demo teams; 325 stands for "no demo team" and
    // becomes team 0 below. This draw has to come before the one for b.
    const int a = int(ZkRandom_Next(&r) % 326u);
    // Ranges over 0 to 324. A draw equal to a moves up by one, so b is 325 just when a and the
    // draw are both 324.
    int b = int(ZkRandom_Next(&r) % 325u);
    if (b == a)
        ++b;
    const int home = a < 325 ? a : 0;
    int away = b < 325 ? b : 0;
    // Happens when a is 325 and b is 0: both sides would be team 0, so the away side becomes team
    // 1.
    if (away == home)
        away = (away + 1) % 325;
    return {home, away};
}

TEST_F(PresetsTest, DemoMatchUpFollowsTheGameGenerator)
{
    for (uint32_t seed : {1u, 2u, 77u, 12345u, 0xdeadbeefu}) {
        // Known teams go in before each seed, so a demo start that changes nothing does not pass
        // on the result of the seed before.
        Settings_SetHomeTeam(Team(13));
        Settings_SetAwayTeam(Team(73));
        ZkRandom_Seed(&g_GameRandom, seed);
        Game_StartDemoGame();
        // This prediction holds only while all teams are selectable; with teams closed the game
        // has to pass over some of them.
        const auto [home, away] = ExpectedDemoPair(seed);
        EXPECT_EQ(Settings_GetHomeTeam(), Team(home)) << seed;
        EXPECT_EQ(Settings_GetAwayTeam(), Team(away)) << seed;
        // The arena and playbook follow the team that was drawn, not the teams set before the
        // start.
        EXPECT_EQ(Settings_GetArena(), Team(home)->arena.Get()) << seed;
        EXPECT_EQ(Settings_GetHomePlaybook(), Playbook_FindTeamEntry(Team(home)));
        EXPECT_EQ(g_GameSettings.OptHalfLength, 3);
    }
}

TEST_F(PresetsTest, DemoMatchUpRepeatsForASeedAndMovesOnOtherwise)
{
    ZkRandom_Seed(&g_GameRandom, 99);
    Game_StartDemoGame();
    const std::pair<TeamRecord*, TeamRecord*> first{Settings_GetHomeTeam(), Settings_GetAwayTeam()};
    Game_StartDemoGame(); // the next draws
    const std::pair<TeamRecord*, TeamRecord*> second{Settings_GetHomeTeam(), Settings_GetAwayTeam()};
    // True of the draws that follow seed 99. Another seed could by chance give the same pair
    // twice.
    EXPECT_NE(first, second);

    ZkRandom_Seed(&g_GameRandom, 99);
    Game_StartDemoGame();
    EXPECT_EQ(Settings_GetHomeTeam(), first.first);
    EXPECT_EQ(Settings_GetAwayTeam(), first.second);
    Game_StartDemoGame();
    EXPECT_EQ(Settings_GetHomeTeam(), second.first);
    EXPECT_EQ(Settings_GetAwayTeam(), second.second);
}

TEST_F(PresetsTest, DemoPlaysOnlySelectableTeamsBelowId325)
{
    for (int8_t& f : g_RosterTeamAvailable)
        f = 0;
    // Selectable: 50 and 70, and team 60 whose id marks a special team.
    for (int t : {50, 60, 70})
        g_RosterTeamAvailable[t] = 1;
    // The record stays at index 60 and stays available; its id alone, 600 and thus not below 325,
    // has to keep it out.
    Team(60)->id = 600;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        ZkRandom_Seed(&g_GameRandom, seed);
        Game_StartDemoGame();
        // A set ignores which of the two is at home. It would shrink to one element, and fail, if
        // both sides got the same team.
        const std::set<TeamRecord*> pair{Settings_GetHomeTeam(), Settings_GetAwayTeam()};
        EXPECT_EQ(pair, (std::set<TeamRecord*>{Team(50), Team(70)})) << seed;
    }
}

TEST_F(PresetsTest, DemoWithoutTwoPlayableTeamsKeepsTheTeams)
{
    for (int8_t& f : g_RosterTeamAvailable)
        f = 0;
    // One playable team leaves no opponent, so the start has to give up and leave teams and arena
    // as set below.
    g_RosterTeamAvailable[50] = 1;
    Settings_SetHomeTeam(Team(13));
    Settings_SetAwayTeam(Team(73));
    Settings_SetArena(Arena(1));
    ZkRandom_Seed(&g_GameRandom, 5);
    Game_StartDemoGame(); // must not search forever
    EXPECT_EQ(Settings_GetHomeTeam(), Team(13));
    EXPECT_EQ(Settings_GetAwayTeam(), Team(73));
    EXPECT_EQ(Settings_GetArena(), Arena(1));
}

TEST_F(PresetsTest, EndDemoRestoresTeamsArenaAndHalfLength)
{
    Settings_SetHomeTeam(Team(13));
    Settings_SetAwayTeam(Team(73));
    // Differs from what is checked after the demo: ending it takes the arena from the restored
    // home team, so a hand-picked arena is not kept.
    Settings_SetArena(Arena(5));
    g_GameSettings.OptHalfLength = 12;
    ZkRandom_Seed(&g_GameRandom, 3);
    Game_StartDemoGame();
    // With seed 3 the demo has to choose another home team, otherwise the restore below would
    // prove nothing. Being fatal, it stops the test there.
    ASSERT_NE(Settings_GetHomeTeam(), Team(13));
    // The backup holds team ids rather than record pointers, so ending the demo has to look the
    // teams up again.
    EXPECT_EQ(g_GameDemoBackup.homeTeamId, 13);
    EXPECT_EQ(g_GameDemoBackup.awayTeamId, 73);
    EXPECT_EQ(g_GameDemoBackup.halfLength, 12);

    Game_EndDemoGame();
    EXPECT_EQ(Settings_GetHomeTeam(), Team(13));
    EXPECT_EQ(Settings_GetAwayTeam(), Team(73));
    EXPECT_EQ(Settings_GetArena(), Team(13)->arena.Get()); // the home team's, not the old one
    EXPECT_EQ(Settings_GetHomePlaybook(), Playbook_FindTeamEntry(Team(13)));
    EXPECT_EQ(Settings_GetAwayPlaybook(), Playbook_FindTeamEntry(Team(73)));
    EXPECT_EQ(g_GameSettings.OptHalfLength, 12);
}

// ---------------------------------------------------------------------------
// Arena option

TEST_F(PresetsTest, ArenaOptionIsTheSetupTableEntry)
{
    EXPECT_EQ(Text(g_SetupArenaOption.label), u"Arena");
    EXPECT_EQ(Text(g_SetupArenaOption.helpKey), u"StadiumIndexHelp");
    // The option's handlers are compared by address, so the menu entry must point at these very
    // functions.
    EXPECT_EQ(g_SetupArenaOption.next, &Setup_NextArena);
    EXPECT_EQ(g_SetupArenaOption.prev, &Setup_PrevArena);
    EXPECT_EQ(g_SetupArenaOption.text, &Setup_GetArenaText);
}

TEST_F(PresetsTest, ArenaOptionSkipsArenasThatMayNotBeChosen)
{
    // With 3, 4 and 5 closed, stepping forward from 2 lands on 6 and stepping back from 6 lands on
    // 2.
    for (int a : {3, 4, 5})
        Arena(a)->available = 0;
    Settings_SetArena(Arena(2));
    EXPECT_EQ(Setup_NextArena(), 1);
    EXPECT_EQ(Settings_GetArena(), Arena(6));
    EXPECT_EQ(Setup_PrevArena(), 1);
    EXPECT_EQ(Settings_GetArena(), Arena(2));

    // With the unlock set to 1 the availability flag no longer counts, so the step from 2 goes to
    // its closed neighbour 3.
    g_GameSettings.UnlockAllArenas = 1;
    Setup_NextArena();
    EXPECT_EQ(Settings_GetArena(), Arena(3));
    Setup_PrevArena();
    EXPECT_EQ(Settings_GetArena(), Arena(2));
    // Only 1 unlocks; other values keep the search.
    g_GameSettings.UnlockAllArenas = 2;
    Setup_NextArena();
    EXPECT_EQ(Settings_GetArena(), Arena(6));
}

TEST_F(PresetsTest, ArenaOptionSearchEndsAfterOnePass)
{
    for (ArenaRecord& a : s_roster.arenas)
        a.available = 0;
    Arena(4)->available = 1;
    Settings_SetArena(Arena(4));
    Setup_NextArena(); // the whole table, back to the only arena available
    EXPECT_EQ(Settings_GetArena(), Arena(4));
    Setup_PrevArena();
    EXPECT_EQ(Settings_GetArena(), Arena(4));

    // Now even the starting arena is closed. The search still ends where it began, so the
    // selection stays on arena 4.
    Arena(4)->available = 0;
    Setup_NextArena(); // none available: one pass, then stop
    EXPECT_EQ(Settings_GetArena(), Arena(4));
}

TEST_F(PresetsTest, ArenaTextShowsTheSubtitleWhenThereIsOne)
{
    Settings_SetArena(Arena(2));
    EXPECT_EQ(Text(Setup_GetArenaText()), u"Arena 2");
    Settings_SetArena(Arena(3));
    EXPECT_EQ(Text(Setup_GetArenaText()), u"Arena 3( Sub 3 )");
    // No arena gives an empty string and not a null pointer, which Text would turn into "<null>".
    Settings_SetArena(nullptr);
    EXPECT_EQ(Text(Setup_GetArenaText()), u"");

    // A name longer than the text buffer is cut, not overrun.
    static ZkWChar longName[400];
    // Fills 399 of the 400 characters; the last stays zero because the array is static, and so
    // ends the string. Static storage also keeps the text alive for as long as the arena record
    // points at it.
    for (int i = 0; i < 399; ++i)
        longName[i] = u'x';
    Arena(3)->name = longName;
    Settings_SetArena(Arena(3));
    const std::u16string t = Text(Setup_GetArenaText());
    // The exact length of the buffer is left open: the text must be cut somewhere between 16 and
    // 399 characters.
    EXPECT_GT(t.size(), 16u);
    EXPECT_LT(t.size(), 399u);
}

// ---------------------------------------------------------------------------
// Match-up rating bars

// Point guards whose rating bytes all equal q rate q / 100 in offence and
// defence under these scales, and a team of them q / 100 in every bar.
struct MatchupPlayers {
    // The team records hold pointers into these arrays, so an object of this type must outlive its
    // use by the roster.
    PlayerRecord current[12];
    PlayerRecord saved[12];

    static void Fill(PlayerRecord* p, int q)
    {
        // Zeroes position, name and all else before the ratings are set, so every player is the
        // same point guard. q has to fit a signed byte; the values used here go up to 90.
        std::memset(p, 0, sizeof *p);
        for (int8_t& r : p->ratings)
            r = int8_t(q);
    }
    // Fills both lists of a team with twelve players each, at different qualities, so that a bar's
    // value tells which list was rated.
    void Give(TeamRecord* team, int currentQuality, int savedQuality)
    {
        for (int i = 0; i < 12; ++i) {
            Fill(&current[i], currentQuality);
            Fill(&saved[i], savedQuality);
            team->roster[i] = &current[i];
            team->savedRoster[i] = &saved[i];
        }
        team->rosterCount = 12;
        team->savedRosterCount = 12;
    }
};

// Two sets at file scope: Give stores their addresses in the home and away team records.
MatchupPlayers s_homePlayers, s_awayPlayers;

TEST_F(PresetsTest, MatchupBarsRateTheCurrentOrTheDefaultRoster)
{
    // The scales are global and the fixture does not renew them, so the test copies them here and
    // puts them back at its end. The checks in between are EXPECT and not ASSERT, because a fatal
    // one would leave before the restore.
    const PlayerRatingScales playerScales = g_PlayerRatingScales;
    const TeamRatingScales teamScales = g_TeamRatingScales;
    for (auto& k : g_PlayerRatingScales.kinds)
        for (int p = 0; p < kPositionCount; ++p) {
            // Base 0 and scale 0.01 turn a rating of 80 into 0.8 at every position.
            k.base[p] = 0.0f;
            k.scale[p] = 0.01f;
        }
    for (TeamRatingScale* t :
         {&g_TeamRatingScales.offense, &g_TeamRatingScales.defense, &g_TeamRatingScales.rebound})
        *t = {1.0f, 0.0f, 0.0f, 1.0f};

    // Four different qualities, so each bar identifies both its side and its list: 0.8 and 0.5 at
    // home, 0.6 and 0.9 away.
    s_homePlayers.Give(Team(13), 80, 50);
    s_awayPlayers.Give(Team(73), 60, 90);
    Settings_SetHomeTeam(Team(13));
    Settings_SetAwayTeam(Team(73));
    const TeamRecord homeBefore = *Team(13);

    g_GameSettings.OptHomeRosterTrades = 1;   // "With Trades"
    g_GameSettings.OptAwayRosterTrades = 0;   // "Default"
    EXPECT_NEAR(Matchup_GetHomeOffense(), 0.8f, 1e-5);
    EXPECT_NEAR(Matchup_GetHomeDefense(), 0.8f, 1e-5);
    EXPECT_NEAR(Matchup_GetHomeOverall(), 0.8f, 1e-5);
    EXPECT_NEAR(Matchup_GetAwayOffense(), 0.9f, 1e-5);
    EXPECT_NEAR(Matchup_GetAwayDefense(), 0.9f, 1e-5);
    EXPECT_NEAR(Matchup_GetAwayOverall(), 0.9f, 1e-5);

    g_GameSettings.OptHomeRosterTrades = 0;
    g_GameSettings.OptAwayRosterTrades = 1;
    EXPECT_NEAR(Matchup_GetHomeOffense(), 0.5f, 1e-5);
    EXPECT_NEAR(Matchup_GetHomeOverall(), 0.5f, 1e-5);
    EXPECT_NEAR(Matchup_GetAwayOffense(), 0.6f, 1e-5);
    EXPECT_NEAR(Matchup_GetAwayOverall(), 0.6f, 1e-5);
    // Rating the default roster leaves the team's own lists alone.
    EXPECT_EQ(std::memcmp(&homeBefore, Team(13), sizeof homeBefore), 0);

    // The overall bar is the team strength, weighted by the team's offence share.
    for (PlayerRecord& p : s_homePlayers.current)
        p.ratings[kRatingSteal] = 0;   // defence 0.65 x 0.8
    // Back to the current list, since only those players lost their steal rating; the saved ones
    // still rate 0.5.
    g_GameSettings.OptHomeRosterTrades = 1;
    EXPECT_NEAR(Matchup_GetHomeDefense(), 0.52f, 1e-5);
    // The weight is a percentage of offence: 100 gives the offence bar 0.8, 0 gives the defence
    // bar 0.52, and 25 gives 0.2 + 0.39 = 0.59.
    Team(13)->offenseWeight = 100;
    EXPECT_NEAR(Matchup_GetHomeOverall(), 0.8f, 1e-5);
    Team(13)->offenseWeight = 0;
    EXPECT_NEAR(Matchup_GetHomeOverall(), 0.52f, 1e-5);
    Team(13)->offenseWeight = 25;
    EXPECT_NEAR(Matchup_GetHomeOverall(), 0.25f * 0.8f + 0.75f * 0.52f, 1e-5);

    Settings_SetHomeTeam(nullptr);
    EXPECT_EQ(Matchup_GetHomeOffense(), 0.0f);
    EXPECT_EQ(Matchup_GetHomeOverall(), 0.0f);

    g_PlayerRatingScales = playerScales;
    g_TeamRatingScales = teamScales;
}

// ---------------------------------------------------------------------------
// Street court and the per-game records

TEST_F(PresetsTest, StreetArenaOnlyInTheRidOvaGameType)
{
    // The street court is found by arena id, 600 plus the option: court 3 looks for 603, wherever
    // it stands in the table.
    Arena(7)->id = 603;
    g_GameSettings.OptStreetCourt = 3;
    g_GameSettings.GameType = kGameTypeExhibition;
    EXPECT_EQ(Matchup_GetStreetArena(), nullptr);
    g_GameSettings.GameType = kGameTypeRidOva;
    EXPECT_EQ(Matchup_GetStreetArena(), Arena(7));
    g_GameSettings.OptStreetCourt = 8; // no arena 608: the first arena
    EXPECT_EQ(Matchup_GetStreetArena(), Arena(0));
    // Without a roster there is no first arena to fall back on, so the answer is null. TearDown
    // calls Remove once more afterwards.
    s_roster.Remove();
    EXPECT_EQ(Matchup_GetStreetArena(), nullptr);
}

TEST_F(PresetsTest, PerGameRecordsAreClearedOnLoad)
{
    // Both records get the same pattern, so clearing A can be seen to leave B alone.
    std::memset(g_GameRecordA, 0x5A, kGameRecordSize);
    std::memset(g_GameRecordB, 0x5A, kGameRecordSize);
    Game_ClearRecordA();
    for (uint32_t i = 0; i < kGameRecordSize; ++i)
        ASSERT_EQ(g_GameRecordA[i], 0) << i;
    EXPECT_EQ(g_GameRecordB[0], 0x5A);
    Game_ClearRecordB();
    for (uint32_t i = 0; i < kGameRecordSize; ++i)
        ASSERT_EQ(g_GameRecordB[i], 0) << i;
    // No effect is checked here; the two calls just have to return.
    Game_ReleaseRecordA();
    Game_ReleaseRecordB();
    EXPECT_EQ(Game_AlwaysTrue(nullptr), 1);
    EXPECT_EQ(Game_AlwaysTrue(Team(3)), 1);
}

} // namespace
