#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/ai/Legacy/Mode.h"
#include "Game/anim/ModelBuild.h"
#include "Game/arena/Cine.h"
#include "Game/arena/Light.h"
#include "Game/core/GameFlow.h"
#include "Game/core/GameFrames.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameMain.h"
#include "Game/core/GamePresets.h"
#include "Game/core/Input.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/SaveImage.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/data/Playbook.h"
#include "Game/online/GameOnline.h"
#include "Game/presentation/Director.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/HostGame.h"
#include "Game/screens/InGameScreens.h"
#include "Game/screens/ShPauseHosts.h"
#include "Game/shell/GameShell.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimTimer.h"
#include "Platform/host/host.h"
#include "lib/zkhostdir.h"

namespace fs = std::filesystem;

namespace {

alignas(128) uint8_t s_heap[32u << 20];

constexpr int kHome = 7;
constexpr int kAway = 123;
constexpr float kFrame = 1.0f / 60.0f;

std::u16string Str(const ZkWChar* s) { return s ? std::u16string(s) : u"<null>"; }

std::string DefaultDisc()
{
    if (const char* env = std::getenv("ZK_TEST_DISC"); env && *env)
        return env;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

// Parsing no arguments drops the folders resolved so far.
void UseDisc(const std::string& dir)
{
    Host_GetOptions().discDir = dir;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Host_ParseArgs(1, argv);
    Host_GetOptions().discDir = dir;
}

bool InsideRoster(const void* p)
{
    if (!g_RosterData || !p)
        return false;
    const auto* a = static_cast<const uint8_t*>(p);
    const auto* lo = reinterpret_cast<const uint8_t*>(g_RosterData->players.Get());
    const auto* hi = lo + sizeof(PlayerRecord) * g_RosterData->playerCount;
    return a >= lo && a < hi;
}

struct Packed {
    uint8_t body[kSavePlayerBodySize];
    uint8_t line[kSaveStatLineSize];
};

Packed Pack(const PlayerRecord* p)
{
    Packed k{};
    Save_PackPlayerBodyFrom(p, k.body);
    Save_PackStatLineFrom(p, k.line);
    return k;
}

class Lifecycle : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_savedDisc = Host_GetOptions().discDir;
        UseDisc(DefaultDisc());
        ZkLib_InitFrameCallbacks();
        Model_BuildPlayerStartModule();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
        ZkTime_Init();
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        ZkRes_Init();
        Data_RegisterChunkTypes();
        Director_RegisterDataTypes();
        Input_Init();
        // Once, as at start-up: the buffers and name tables live for the
        // whole run.
        Game_AllocLoadBuffers();
        Names_AllocTables();
        Game_FlowCreate(&g_GameFlow, &g_IdleFlowScreen);
    }
    static void TearDownTestSuite()
    {
        Input_Shutdown();
        Game_FreeLoadBuffers();
        Director_UnregisterDataTypes();
        Data_UnregisterChunkTypes();
        ZkRes_Shutdown();
        ZkTime_Shutdown();
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        Model_BuildPlayerStopModule();
        ZkLib_InitFrameCallbacks();
        UseDisc(s_savedDisc);
    }

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(DefaultDisc() + "/roster.iff")) << DefaultDisc();
        Game_LoadRosterPackage(0);
        ASSERT_NE(g_RosterData, nullptr);
        // The names drawn at the first start (as the start screen does),
        // linked again into every roster loaded after it.
        if (!g_NamesLoaded)
            Names_LoadAndGenerate(1);
        else
            Names_RelinkAllPlayers();
        g_GameRosterLoaded = 1;
        Playbook_BuildList();
        Settings_ResetGameSetup();
        g_GameFrontEndActive = 1;
        g_SimFrameNumber = 0;
    }

    void TearDown() override
    {
        if (Game_FlowGetTop(&g_GameFlow) != &g_IdleFlowScreen)
            EndGame();
        Game_UnloadRosterPackage();
        Roster_Shutdown();
        g_GameRosterLoaded = 0;
        g_GameFrontEndActive = 1;
    }

    // As a front-end screen starts a game: the settings filled, the front
    // end left and the in-game screen pushed.
    void StartGame(int type)
    {
        TeamRecord* home = Roster_FindTeamById(kHome);
        Settings_SetHomeTeam(home);
        Settings_SetAwayTeam(Roster_FindTeamById(kAway));
        Settings_SetArena(home->arena);
        g_GameSettings.GameType = type;
        g_GameFrontEndActive = 0;
        Game_FlowPush(&g_GameFlow, &g_InGameScreen);
        ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Game_FlowUpdate(&g_GameFlow, kFrame);
            Game_FlowDraw(&g_GameFlow);
        }
    }

    // As the in-game menus that end a game do.
    void EndGame()
    {
        Game_SetRunState(kGameRunOver);
        Game_FlowUpdate(&g_GameFlow, kFrame);
    }

    static std::string s_savedDisc;
};

std::string Lifecycle::s_savedDisc;

// ---------------------------------------------------------------------------
// Loading

TEST_F(Lifecycle, LoadCopiesTheTeamsAndPlayersAndUnloadsTheRoster)
{
    TeamRecord* homeRoster = Roster_FindTeamById(kHome);
    TeamRecord* awayRoster = Roster_FindTeamById(kAway);
    ASSERT_TRUE(homeRoster && awayRoster);
    const std::u16string homeName = Str(homeRoster->name);
    const std::u16string awayName = Str(awayRoster->name);
    std::vector<int> homeIds, awayIds;
    std::vector<std::u16string> homeLast, awayFirst;
    for (int i = 0; i < 12; ++i) {
        homeIds.push_back(homeRoster->roster[i]->id);
        awayIds.push_back(awayRoster->roster[i]->id);
        homeLast.push_back(Str(homeRoster->roster[i]->lastName).substr(0, kGamePlayerNameLength));
        awayFirst.push_back(Str(awayRoster->roster[i]->firstName).substr(0, kGamePlayerNameLength));
    }
    homeRoster->roster[2]->injuryType = 5;
    homeRoster->roster[2]->injuryDuration = 4;
    Settings_SetControllerSide(3, 1);

    // The host's --play game: an exhibition, computer against computer.
    g_GameSettings.GameType = kGameTypeSeason;
    ASSERT_EQ(FrontEnd_StartHostGame(kHome, kAway), 1);
    ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    EXPECT_EQ(g_GameSettings.GameType, kGameTypeExhibition);

    EXPECT_EQ(g_GameFrontEndActive, 0);
    EXPECT_EQ(Game_GetRunState(), kGameRunRunning);
    EXPECT_EQ(Game_IsInProgress(), 1);
    EXPECT_EQ(g_GameEndState, kSimModeNormal);
    EXPECT_EQ(g_GameSettings.PlayersPerSide, 5);
    // The roster package is gone; the game lives on its copies.
    EXPECT_EQ(g_RosterData, nullptr);
    EXPECT_EQ(g_GameRosterLoaded, 0);
    TeamRecord* home = Game_GetHomeTeam();
    TeamRecord* away = Game_GetAwayTeam();
    EXPECT_EQ(Settings_GetHomeTeam(), home);
    EXPECT_EQ(Settings_GetAwayTeam(), away);
    EXPECT_EQ(Settings_GetArena(), Game_GetArenaCopy());
    EXPECT_EQ(home->id, kHome);
    EXPECT_EQ(away->id, kAway);
    EXPECT_EQ(Str(home->name), homeName);
    EXPECT_EQ(Str(away->name), awayName);
    EXPECT_EQ(home->rosterCount, 12);

    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        PlayerRecord* h = Game_GetHomeTeamPlayer(i);
        PlayerRecord* a = Game_GetAwayTeamPlayer(i);
        ASSERT_EQ(h, &Game_GetHomePlayerRecords()[i]);
        ASSERT_TRUE(a);
        EXPECT_EQ(h->id, homeIds[size_t(i)]);
        EXPECT_EQ(a->id, awayIds[size_t(i)]);
        EXPECT_EQ(Str(h->lastName), homeLast[size_t(i)]);
        EXPECT_EQ(Str(a->firstName), awayFirst[size_t(i)]);
        // Every player of both teams has his game record while the game runs.
        ASSERT_TRUE(h->gameRecord);
        EXPECT_EQ(h->gameRecord->Roster.Get(), h);
        ASSERT_TRUE(a->gameRecord);
        EXPECT_EQ(a->gameRecord->Roster.Get(), a);
        EXPECT_EQ(Game_FindGamePlayer(a->id), a);
    }
    EXPECT_EQ(Game_GetHomeTeamPlayer(12), nullptr);
    EXPECT_EQ(Game_GetHomeTeamPlayer(-1), nullptr);
    EXPECT_EQ(Game_FindGamePlayer(4999), nullptr);
    // An exhibition lets the injured play.
    EXPECT_EQ(Game_GetHomeTeamPlayer(2)->injuryType, 0);
    EXPECT_EQ(Game_GetHomeTeamPlayer(2)->injuryDuration, 0);

    // The players of both sides in one walk: home, then away, then none.
    int walked = 0;
    PlayerRecord* last = nullptr;
    for (PlayerRecord* p = Game_GetHomePlayerRecords(); p; p = Game_GetNextGamePlayer(p)) {
        last = p;
        ++walked;
    }
    EXPECT_EQ(walked, 24);
    EXPECT_EQ(last, Game_GetAwayTeamPlayer(11));
    EXPECT_EQ(Game_GetNextGamePlayer(Game_GetHomeTeamPlayer(11)), Game_GetAwayTeamPlayer(0));
    EXPECT_EQ(Game_GetHomeFirstPlayer(), Game_GetHomeTeamPlayer(0));

    for (int side = 0; side < 2; ++side) {
        for (int index = 1; index <= 5; ++index) {
            const int32_t* e = Game_GetSideEntry(side, index);
            ASSERT_TRUE(e);
            EXPECT_EQ(e[0], 1);
            EXPECT_EQ(e[1], index);
            EXPECT_EQ(e[2], 0);
        }
    }
    EXPECT_EQ(Game_GetSideEntry(0, 0), nullptr);
    EXPECT_EQ(Game_GetSideEntry(2, 1), nullptr);
    EXPECT_EQ(g_SideStrategySettings.ints[4][1], 1);
    EXPECT_EQ(g_SideStrategySettings.floats[2][0], 0.4f);
    EXPECT_EQ(Game_IsCpuOnly(), 1);

    uint32_t size = 0;
    EXPECT_NE(Game_GetLoadBuffer(0, &size), nullptr);
    EXPECT_EQ(size, 191776u);
    EXPECT_NE(Game_GetLoadBuffer(1, &size), nullptr);
    EXPECT_EQ(size, 81600u);
    EXPECT_EQ(Game_GetLoadBuffer(2, &size), nullptr);
}

// Team files of teams without their own fall back to the generic team 340,
// the away side to "h340.iff" and the home side to "a340.iff"; the arena to
// "s340.iff"; the packages they name are loaded.
TEST_F(Lifecycle, MissingTeamAndArenaFilesFallBackToTheGenericTeam)
{
    ASSERT_FALSE(fs::exists(DefaultDisc() + "/a123.iff"));
    ASSERT_FALSE(fs::exists(DefaultDisc() + "/h007.iff"));
    StartGame(kGameTypeExhibition);
    EXPECT_STREQ(Game_GetAwayTeamFile(), "h340.iff");
    EXPECT_STREQ(Game_GetHomeTeamFile(), "a340.iff");
    EXPECT_STREQ(Game_GetArenaFile(), "s340.iff");
    EXPECT_TRUE(ZkRes_FindItem("AWAY", ZkRes_FourCC("DATA"), "h340"));
    EXPECT_TRUE(ZkRes_FindItem("HOME", ZkRes_FourCC("DATA"), "a340"));
    EXPECT_TRUE(ZkRes_FindItem("STADIUM", ZkRes_FourCC("DATA"), "s340"));
    EXPECT_TRUE(ZkRes_FindItem("STREAM", ZkRes_FourCC("DATA"), "streams"));
    EXPECT_TRUE(ZkRes_FindItem("CrowdAudio", ZkRes_FourCC("DATA"), "CrowdAudio"));
    EXPECT_TRUE(ZkRes_FindItem("DIRECTOR", ZkRes_FourCC("DRCT"), "DirectorDB"));

    EndGame();
    EXPECT_FALSE(ZkRes_FindItem("AWAY", ZkRes_FourCC("DATA"), "h340"));
    EXPECT_FALSE(ZkRes_FindItem("STREAM", ZkRes_FourCC("DATA"), "streams"));
}

TEST_F(Lifecycle, PracticeUsesTheGenericTeamFilesForBothSides)
{
    StartGame(kGameTypePractice);
    EXPECT_STREQ(Game_GetAwayTeamFile(), "a340.iff");
    EXPECT_STREQ(Game_GetHomeTeamFile(), "h340.iff");
}

TEST_F(Lifecycle, SeasonGamesKeepInjuries)
{
    Roster_FindTeamById(kHome)->roster[2]->injuryType = 5;
    Roster_FindTeamById(kHome)->roster[2]->injuryDuration = 4;
    StartGame(kGameTypeSeason);
    EXPECT_EQ(Game_GetHomeTeamPlayer(2)->injuryType, 5);
    EXPECT_EQ(Game_GetHomeTeamPlayer(2)->injuryDuration, 4);
}

TEST_F(Lifecycle, PlaybooksByPlayersPerSide)
{
    struct Case {
        int type;
        int street;
        int perSide;
        const char* home;
        const char* away;
    } cases[] = {
        {kGameTypeRidOva, 0, 2, "pb2on2.iff", "pb2on2.iff"},
        {kGameTypeRidOva, 1, 3, "pb3on3.iff", "pb3on3.iff"},
        {kGameTypeRidOva, 2, 4, "pb4on4.iff", "pb4on4.iff"},
        {kGameTypeRidOva, 3, 5, "pb07.iff", "pb123.iff"},
        {kGameTypeExhibition, 2, 5, "pb07.iff", "pb123.iff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.street + 10 * c.type);
        Settings_ResetGameSetup();
        g_GameSettings.OptStreetMode = c.street;
        StartGame(c.type);
        EXPECT_EQ(g_GameSettings.PlayersPerSide, c.perSide);
        EXPECT_STREQ(Game_GetHomePlaybookFile(), c.home);
        EXPECT_STREQ(Game_GetAwayPlaybookFile(), c.away);
        EndGame();
    }
}

// A playbook chosen in the settings replaces the team's own.
TEST_F(Lifecycle, AChosenPlaybookIsKept)
{
    PlaybookListEntry* general = nullptr;
    for (int i = 0; i < Playbook_GetListCount(); ++i)
        if (!Playbook_GetEntry(i)->team)
            general = Playbook_GetEntry(i);
    ASSERT_TRUE(general);
    ASSERT_EQ(general->team.Get(), nullptr);
    Settings_SetHomeTeam(Roster_FindTeamById(kHome));
    Settings_SetAwayTeam(Roster_FindTeamById(kAway));
    g_GameSettings.GameType = kGameTypeExhibition;
    // The host game sets the teams itself; set the playbook after it, as a
    // set-up screen leaves it, by loading by hand.
    Settings_SetHomePlaybook(general);
    g_GameFrontEndActive = 0;
    Game_FlowPush(&g_GameFlow, &g_InGameScreen);
    EXPECT_STREQ(Game_GetHomePlaybookFile(), Playbook_GetEntryFile(general));
    EXPECT_STREQ(Game_GetAwayPlaybookFile(), "pb123.iff");
    EXPECT_EQ(Settings_GetHomePlaybook(), general);
}

// Both teams' playbooks of the default data set load with the game and bind
// to the play data; the game's hot-key slots come from them.
TEST_F(Lifecycle, AGameLoadsAndBindsBothPlaybooks)
{
    Playbook_RegisterChunkHandler();
    StartGame(kGameTypeExhibition);
    PlaybookChunk* home = Playbook_GetSidePlays(0);
    PlaybookChunk* away = Playbook_GetSidePlays(1);
    ASSERT_TRUE(home && away);
    EXPECT_STREQ(home->name, Playbook_GetDefaultName(kHome));
    EXPECT_STREQ(away->name, Playbook_GetDefaultName(kAway));
    EXPECT_NE(Play_IsValid(Playbook_GetEntries(home)[0].play), nullptr);
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(0, 0), Playbook_GetEntries(home)[0].name);
    EXPECT_STREQ(Playbook_GetGameDefenseSlot(1, 0), "2-1-2 Zone");
    EXPECT_FLOAT_EQ(g_SideStrategySettings.floats[0][0], home->gameTempo);
    EndGame();
    EXPECT_EQ(Playbook_GetSidePlays(0), nullptr);
    EXPECT_EQ(Playbook_GetBuiltPlayCount(), 0);
    Playbook_UnregisterChunkHandler();
}

// ---------------------------------------------------------------------------
// Running

TEST_F(Lifecycle, FramesRunTheSimulationUntilTheRunStateEndsTheGame)
{
    StartGame(kGameTypeExhibition);
    Frames(5);
    EXPECT_EQ(g_SimFrameNumber, 5);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    EndGame();
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_IdleFlowScreen);
    EXPECT_EQ(g_GameFrontEndActive, 1);
    EXPECT_EQ(Game_IsInProgress(), 0);
    EXPECT_EQ(g_SimFrameNumber, 5);
}

TEST_F(Lifecycle, APauseRequestOpensThePauseMenuOutsideTheBreak)
{
    StartGame(kGameTypeExhibition);
    Frames(1);
    // Between periods the request waits.
    Game_SetSimMode(kSimModePeriodBreak);
    Game_SetRunState(kGameRunPause);
    Frames(1);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    EXPECT_EQ(g_SimFrameNumber, 2);

    Game_SetSimMode(kSimModeNormal);
    Frames(1);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_PauseMenuScreen);
    EXPECT_EQ(g_PauseForced, 1);
    EXPECT_EQ(Game_GetPauseNesting(), 1);
    EXPECT_EQ(g_SimFrameNumber, 2);   // the game was not updated

    // The menu only ends the game; a request withdrawn lets it run on once
    // the menu has gone.
    Game_SetRunState(kGameRunRunning);
    Game_FlowPop(&g_GameFlow);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    EXPECT_EQ(Game_GetPauseNesting(), 0);
    Frames(1);
    EXPECT_EQ(g_SimFrameNumber, 3);
    g_PauseForced = 0;
}

// ---------------------------------------------------------------------------
// Unloading

TEST_F(Lifecycle, UnloadReloadsTheRosterAndUnpacksEveryPlayer)
{
    // Changes since the roster was read: a game player, a player of another
    // team and a created slot, each with values the file does not hold.
    PlayerRecord* gamePlayer = Roster_FindTeamById(kHome)->roster[2];
    PlayerRecord* other = Save_GetSlotPlayer(3000);
    ASSERT_TRUE(gamePlayer && other);
    const int gamePlayerId = gamePlayer->id;
    for (PlayerRecord* p : {gamePlayer, other}) {
        p->weight = 287;
        p->ratings[kRatingSpeed] = 91;
        p->appearance[PlayerAppearanceIndex(112)] = uint8_t(-7);
        p->injuryType = 9;
        p->injuryDuration = 3;
        p->seasonStats.counters[PlayerStatLine::kPoints] = 1234;
        p->seasonStats.counters[PlayerStatLine::kAssists] = 321;
    }
    std::vector<Packed> before;
    for (int i = 0; i < kGameLoadPlayerSlots; ++i)
        before.push_back(Pack(Save_GetSlotPlayer(i)));
    TeamRecord* teamBefore = Roster_FindTeamById(40);
    teamBefore->seasonStats.counters[TeamStatLine::kWins] = 17;
    teamBefore->seasonStats.counters[TeamStatLine::kLosses] = 4;
    Team_BuildLineups(teamBefore, 0);
    uint16_t lineups[kRosterLineupCount][kRosterLineupSize];
    std::memcpy(lineups, teamBefore->lineups, sizeof lineups);

    StartGame(kGameTypeExhibition);
    Frames(3);
    EndGame();

    ASSERT_NE(g_RosterData, nullptr);
    EXPECT_EQ(g_GameRosterLoaded, 1);
    for (int i = 0; i < kGameLoadPlayerSlots; ++i) {
        const Packed now = Pack(Save_GetSlotPlayer(i));
        ASSERT_EQ(std::memcmp(now.body, before[size_t(i)].body, sizeof now.body), 0) << "slot " << i;
        ASSERT_EQ(std::memcmp(now.line, before[size_t(i)].line, sizeof now.line), 0) << "slot " << i;
    }
    // The injury the exhibition lifted for the game is the player's again.
    EXPECT_EQ(Roster_FindPlayerById(gamePlayerId)->injuryType, 9);
    EXPECT_FALSE(InsideRoster(Game_GetHomeTeamPlayer(0)));
    // Win and loss counters and lineups are put back.
    TeamRecord* teamAfter = Roster_FindTeamById(40);
    EXPECT_EQ(teamAfter->seasonStats.counters[TeamStatLine::kWins], 17);
    EXPECT_EQ(teamAfter->seasonStats.counters[TeamStatLine::kLosses], 4);
    EXPECT_EQ(std::memcmp(lineups, teamAfter->lineups, sizeof lineups), 0);
    // The settings name the roster's teams again.
    EXPECT_EQ(Settings_GetHomeTeam(), Roster_FindTeamById(kHome));
    EXPECT_EQ(Settings_GetAwayTeam(), Roster_FindTeamById(kAway));
    EXPECT_EQ(Settings_GetArena(), Roster_FindTeamById(kHome)->arena.Get());
    EXPECT_EQ(g_GameFrontEndActive, 1);
    EXPECT_EQ(Game_WasLastGameCompleted(), 0);
}

TEST_F(Lifecycle, AGymRatGameGivesBackTheSettingsItChanged)
{
    g_GameSettings.OptStreetMode = 1;
    g_GameSettings.OptPlayMode = 1;
    Game_ApplyPlayMode();
    // Values the presets never set.
    g_GameSettings.RuleShotClock = 0;
    g_GameSettings.RuleGoaltending = 0;
    g_GameSettings.RuleTraveling = 0;
    g_GameSettings.RulePushing = 1;
    g_GameSettings.RuleShootingFoul = 1;
    g_GameSettings.OptDefAutoGuardInbound = 0;
    g_GameSettings.OptBallHandlerAutoSwitch = 0;
    g_GameSettings.OptInjuries = 1;
    g_GameSettings.SkillLevel = 3;
    g_GameSettings.OptHalfLength = 7;
    Settings_SetGameSpeed(2);
    g_GameSettings.RuleFoulOut = 5;
    g_GameSettings.OptPlayerEnergy = 1;
    g_GameSettings.OptPassTagIcon = 0;
    const GameSettings before = g_GameSettings;

    StartGame(kGameTypeRidOva);
    EXPECT_EQ(g_GameSettings.OptPlayMode, 0);
    EXPECT_EQ(g_GameSettings.PlayersPerSide, 3);
    EXPECT_EQ(g_GameSettings.RuleShotClock, 0);
    EXPECT_EQ(g_GameSettings.RuleTraveling, 1);
    EXPECT_EQ(g_SideStrategySettings.ints[0][0], 1);
    EXPECT_EQ(g_SideStrategySettings.ints[1][1], 3);
    EndGame();

    int32_t GameSettings::* const kept[] = {
        &GameSettings::RuleShotClock,        &GameSettings::RuleOutOfBounds,
        &GameSettings::RuleGoaltending,      &GameSettings::Rule5SecInbound,
        &GameSettings::Rule10SecHalfCourt,   &GameSettings::RuleCloselyGuarded,
        &GameSettings::RuleBackcourt,        &GameSettings::Rule3SecInKey,
        &GameSettings::RuleChargingBlocking, &GameSettings::RulePushing,
        &GameSettings::RuleReachingFoul,     &GameSettings::RuleShootingFoul,
        &GameSettings::RuleTraveling,        &GameSettings::OptDefAutoGuardInbound,
        &GameSettings::OptBallHandlerAutoSwitch, &GameSettings::OptInjuries,
        &GameSettings::OptPlayMode,          &GameSettings::SkillLevel,
        &GameSettings::OptHalfLength,
    };
    for (auto field : kept)
        EXPECT_EQ(g_GameSettings.*field, before.*field);
    EXPECT_EQ(Settings_GetGameSpeed(), 2);
    // Not in the backup: what the unload's Simulation preset left for type 8.
    EXPECT_EQ(g_GameSettings.RuleFoulOut, 0);
    EXPECT_EQ(g_GameSettings.OptPlayerEnergy, 0);
    EXPECT_EQ(g_GameSettings.OptPassTagIcon, 1);
}

// In the season modes a user's profile carries his side's strategy values
// and hot keys into the game and takes them back after it.
TEST_F(Lifecycle, ProfilesOfTheGamesTeamsCarryTheirStrategyIntoAndOutOfTheGame)
{
    FrontEnd_SetGameMode(2);
    FrontEnd_SetUserTeam(1, kAway);
    uint8_t* record = FrontEnd_GetUserRecordA(1);
    PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(1);
    ASSERT_TRUE(record && keys);
    // Choices inside their label ranges, apart from the defaults; a bar below
    // its range comes in as its lower end.
    const int32_t ints[7] = {1, 3, 2, 1, 3, 0, 2};
    const float floats[3] = {-0.25f, 0.75f, 0.125f};
    std::memcpy(record, ints, sizeof ints);
    std::memcpy(record + 28, floats, sizeof floats);
    std::strcpy(keys->offense[2], "Flex");
    std::strcpy(keys->defense[0], "Zone");

    StartGame(kGameTypeSeason);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(g_SideStrategySettings.ints[k][1], ints[k]);
        EXPECT_EQ(g_SideStrategySettings.ints[k][0], k < 4 ? 0 : 1);   // home keeps the defaults
    }
    EXPECT_EQ(g_SideStrategySettings.floats[1][1], 0.75f);
    EXPECT_EQ(g_SideStrategySettings.floats[0][1], 0.0f);
    EXPECT_EQ(g_SideStrategySettings.floats[1][0], 0.5f);
    EXPECT_STREQ(Playbook_GetGameOffenseSlot(1, 2), "Flex");
    EXPECT_STREQ(Playbook_GetGameDefenseSlot(1, 0), "Zone");

    g_SideStrategySettings.ints[3][1] = 42;
    g_SideStrategySettings.floats[2][1] = 0.9f;
    Playbook_SetGameDefenseSlot(1, 3, "Press");
    EndGame();
    int32_t back;
    std::memcpy(&back, record + 12, 4);
    EXPECT_EQ(back, 42);
    float level;
    std::memcpy(&level, record + 36, 4);
    EXPECT_EQ(level, 0.9f);
    EXPECT_STREQ(keys->defense[3], "Press");
    EXPECT_STREQ(keys->offense[2], "Flex");

    FrontEnd_SetUserTeam(1, -1);
    FrontEnd_SetGameMode(0);
}

// A front-end screen gives each profile the defaults and the hot keys of its
// team's playbook.
TEST_F(Lifecycle, SavingTheStrategyGivesAProfileItsTeamsPlaybook)
{
    Playbook_RegisterChunkHandler();
    Playbook_ResetAllHotkeys();
    FrontEnd_SetGameMode(2);
    FrontEnd_SetUserTeam(1, kAway);
    PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(1);
    ASSERT_TRUE(keys);
    std::memset(keys, 'x', sizeof *keys);
    Game_SaveSideStrategySettings();
    EXPECT_STREQ(keys->playbook, Playbook_GetDefaultName(kAway));
    // The default team playbooks take the team plays in turn from the team's index.
    EXPECT_STREQ(keys->offense[0], Playbook_GetKnownPlayName(27)) << "Pick & Roll Lo SF";
    EXPECT_STREQ(keys->defense[0], "2-1-2 Zone");
    EXPECT_EQ(ZkRes_FindItem("PLAYBOOK", kPlaybookChunkType, kPlaybookItemName), nullptr) << "let go again";
    FrontEnd_SetUserTeam(1, -1);
    FrontEnd_SetGameMode(0);
    Playbook_UnregisterChunkHandler();
}

TEST_F(Lifecycle, ReloadingTheRosterDropsItsChanges)
{
    Save_GetSlotPlayer(100)->weight = 333;
    Roster_FindTeamById(3)->rosterCount = 11;
    g_GameSettings.AltRosterGame = 0;
    Game_ReloadRosterIfChanged();
    EXPECT_EQ(Save_GetSlotPlayer(100)->weight, 333);

    g_GameSettings.AltRosterGame = 1;
    Game_ReloadRosterIfChanged();
    ASSERT_NE(g_RosterData, nullptr);
    EXPECT_NE(Save_GetSlotPlayer(100)->weight, 333);
    EXPECT_EQ(Roster_FindTeamById(3)->rosterCount, 12);
    EXPECT_EQ(Team_GetEditPoints(3), kTeamEditPointsDefault);
}

TEST_F(Lifecycle, AnUnknownTeamStartsNoGame)
{
    EXPECT_EQ(FrontEnd_StartHostGame(kHome, 4000), 0);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_IdleFlowScreen);
    EXPECT_EQ(g_GameFrontEndActive, 1);
    EXPECT_NE(g_RosterData, nullptr);
    // Nothing would end a run waiting for that game: the run ends, failed.
    EXPECT_TRUE(Host_IsQuitRequested());
    EXPECT_EQ(Host_GetExitCode(), 2);
    Host_BeginRun();
}

// ---------------------------------------------------------------------------
// Names and created players around a game

std::u16string FirstName(int slot) { return Str(Save_GetSlotPlayer(slot)->firstName); }
std::u16string LastName(int slot) { return Str(Save_GetSlotPlayer(slot)->lastName); }

// The drawn names and the typed custom ones are the players' again once the
// roster is back, and the custom ones keep their pool slots.
TEST_F(Lifecycle, NamesAndCustomNamesOutliveAGame)
{
    ASSERT_GT(g_FirstNameList.count, 0);
    ASSERT_GT(g_LastNameList.count, 0);
    const int typed = Roster_FindTeamById(kHome)->roster[4]->id;
    const int other = 3001;
    Names_SetFirstName(u"Quorvendil", typed);
    Names_SetLastName(u"Ystrammock", other);
    const int typedIndex = Names_GetFirstIndex(typed);
    const int otherIndex = Names_GetLastIndex(other);
    ASSERT_GE(typedIndex, kNamesFirstPoolBase);
    ASSERT_GE(otherIndex, kNamesLastPoolBase);
    const uint16_t firstPool = g_FirstNamePool.count;
    const uint16_t lastPool = g_LastNamePool.count;
    std::vector<std::u16string> firsts, lasts;
    for (int i = 0; i < kGameLoadPlayerSlots; ++i) {
        firsts.push_back(FirstName(i));
        lasts.push_back(LastName(i));
    }
    // Drawn names, not the numbered texts of players without names.
    EXPECT_NE(lasts[0].substr(0, 1), u"#");
    EXPECT_EQ(FirstName(typed), u"Quorvendil");

    StartGame(kGameTypeExhibition);
    // The game plays with the typed name, cut to the game's length.
    EXPECT_EQ(Str(Game_GetHomeTeamPlayer(4)->firstName), u"Quorvendil");
    Frames(2);
    EndGame();

    for (int i = 0; i < kGameLoadPlayerSlots; ++i) {
        ASSERT_EQ(FirstName(i), firsts[size_t(i)]) << "slot " << i;
        ASSERT_EQ(LastName(i), lasts[size_t(i)]) << "slot " << i;
    }
    EXPECT_EQ(Names_GetFirstIndex(typed), typedIndex);
    EXPECT_EQ(Names_GetLastIndex(other), otherIndex);
    EXPECT_EQ(g_FirstNamePool.count, firstPool);
    EXPECT_EQ(g_LastNamePool.count, lastPool);
}

// A game started from the host draws the names first when none were drawn.
TEST_F(Lifecycle, AHostGameDrawsTheNamesFirst)
{
    g_NamesLoaded = 0;
    ASSERT_EQ(FrontEnd_StartHostGame(kHome, kAway), 1);
    EXPECT_EQ(g_NamesLoaded, 1);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const PlayerRecord* p = Game_GetAwayTeamPlayer(i);
        ASSERT_TRUE(p);
        const int first = Names_GetFirstIndex(p->id);
        const int last = Names_GetLastIndex(p->id);
        ASSERT_TRUE(first >= 0 && first < g_FirstNameList.count);
        ASSERT_TRUE(last >= 0 && last < g_LastNameList.count);
        EXPECT_EQ(Str(p->firstName),
                  Str(g_FirstNameList.entries[first].name).substr(0, kGamePlayerNameLength));
        EXPECT_EQ(Str(p->lastName),
                  Str(g_LastNameList.entries[last].name).substr(0, kGamePlayerNameLength));
    }
}

// The stall check counts the game's own time: a run neither seeded nor paced
// steps by a small fraction of a field, and many such frames with the clock
// still (the tip-off still to come) are not ten minutes of play.
TEST_F(Lifecycle, AStillClockEndsAHostGameAfterTenMinutesOfPlayNotOfFrames)
{
    Host_BeginRun();
    ASSERT_EQ(FrontEnd_StartHostGame(kHome, kAway), 1);
    const float savedDt = g_SimFrameDt;
    g_SimFrameDt = 1.0f / 15000.0f;
    for (int i = 0; i < 40000; ++i)
        HostGame_CheckProgress();
    EXPECT_FALSE(Host_IsQuitRequested());
    g_SimFrameDt = 1.0f / 60.0f;
    for (int i = 0; i < 9 * 60 * 60 && !Host_IsQuitRequested(); ++i)
        HostGame_CheckProgress();
    EXPECT_FALSE(Host_IsQuitRequested());
    for (int i = 0; i < 2 * 60 * 60 && !Host_IsQuitRequested(); ++i)
        HostGame_CheckProgress();
    EXPECT_TRUE(Host_IsQuitRequested());
    EXPECT_EQ(Host_GetExitCode(), 1);
    g_SimFrameDt = savedDt;
    Host_BeginRun();
}

// Created players, one of them standing on the home team in the place of a
// roster player, are backed up when the game loads and restored after it.
TEST_F(Lifecycle, CreatedPlayersOutliveAGame)
{
    FrontEnd_ClearCreatedPlayers(0);
    PlayerRecord* a = Roster_FindFreeCreatedPlayer();
    ASSERT_TRUE(a);
    Roster_InitCreatedPlayer(a);
    Roster_SetCreatedFirstName(a, u"Created");
    a->jersey = 12;
    a->ratings[kRatingSpeed] = 97;
    PlayerRecord* b = Roster_FindFreeCreatedPlayer();
    ASSERT_TRUE(b);
    Roster_InitCreatedPlayer(b);
    Roster_SetCreatedFirstName(b, u"Placed");
    b->ratings[kRatingSpeed] = 44;
    const int aId = a->id;
    const int bId = b->id;
    PlayerRecord* standIn = Roster_FindTeamById(kHome)->roster[3];
    const int standInId = standIn->id;
    const Packed displaced = Pack(standIn);
    ASSERT_EQ(FrontEnd_PlaceCreatedPlayer(standInId / kRosterPlayersPerTeam, standIn, b), 1);
    ASSERT_EQ(Roster_CountCreatedPlayers(), 2);

    StartGame(kGameTypeExhibition);
    // The placed player plays for the home team under the roster slot's id.
    const PlayerRecord* inGame = Game_GetHomeTeamPlayer(3);
    ASSERT_TRUE(inGame);
    EXPECT_EQ(inGame->id, standInId);
    EXPECT_EQ(Str(inGame->firstName), u"Placed");
    EXPECT_EQ(inGame->ratings[kRatingSpeed], 44);
    Frames(2);
    EndGame();

    ASSERT_NE(g_RosterData, nullptr);
    EXPECT_EQ(Roster_CountCreatedPlayers(), 2);
    const PlayerRecord* a2 = Roster_FindPlayerById(aId);
    ASSERT_TRUE(a2);
    EXPECT_EQ(Str(a2->firstName), u"Created");
    EXPECT_EQ(Str(a2->lastName), u"Player1");
    EXPECT_EQ(a2->jersey, 12);
    EXPECT_EQ(a2->ratings[kRatingSpeed], 97);
    EXPECT_EQ(Roster_FindPlayerById(bId)->id, bId);
    // The roster slot holds the created player again, the store the
    // displaced one.
    const PlayerRecord* slot = Roster_FindPlayerById(standInId);
    EXPECT_EQ(Str(slot->firstName), u"Placed");
    EXPECT_EQ(slot->ratings[kRatingSpeed], 44);
    const PlacedPlayerEntry* e = FrontEnd_FindPlacedPlayer(Roster_FindPlayerById(bId));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->rosterSlotId, standInId);

    // Taking the created player off the team gives the slot its player back.
    FrontEnd_ClearCreatedPlayers(1);
    const Packed back = Pack(Roster_FindPlayerById(standInId));
    EXPECT_EQ(std::memcmp(back.body, displaced.body, sizeof back.body), 0);
}

// ---------------------------------------------------------------------------
// The end of a game

// With the score challenge on, a game counts once both halves are played:
// at the end of regulation only with a winner, in overtime at its end.
TEST_F(Lifecycle, ScoreChallengeGamesCountWhenPlayedOut)
{
    struct Case {
        int period;
        float clock;
        int home;
        int away;
        int completed;
    } cases[] = {
        {3, 0.0f, 70, 64, 1},
        {3, -0.5f, 70, 64, 1},
        {3, 0.0f, 66, 66, 0},    // tied at the end of regulation
        {3, 12.0f, 70, 64, 0},   // the clock still runs
        {4, 0.0f, 71, 71, 1},    // an overtime played out
        {5, 3.0f, 80, 79, 0},
        {2, 0.0f, 40, 30, 0},    // the second half is not over
    };
    g_ChallengeEnabled = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.period) + " " + std::to_string(c.clock));
        StartGame(kGameTypeExhibition);
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        g_TeamGameStates[0].Score = c.home;
        g_TeamGameStates[1].Score = c.away;
        EndGame();
        EXPECT_EQ(Game_WasLastGameCompleted(), c.completed);
    }
    g_ChallengeEnabled = 0;
    g_SimPeriod = 1;
    g_GameClock = 0.0f;
    g_TeamGameStates[0].Score = g_TeamGameStates[1].Score = 0;
}

// A completed special game is recorded as played.
TEST_F(Lifecycle, ACompletedSpecialGameIsRecordedAsPlayed)
{
    FrontEnd_SetSpecialGame(1);
    FrontEnd_SetSpecialGamePlayed(0);
    g_ChallengeEnabled = 1;
    StartGame(kGameTypeExhibition);
    g_SimPeriod = 3;
    g_GameClock = 0.0f;
    g_TeamGameStates[0].Score = 50;
    g_TeamGameStates[1].Score = 48;
    EndGame();
    EXPECT_EQ(Game_WasLastGameCompleted(), 1);
    EXPECT_EQ(FrontEnd_GetSpecialGamePlayed(), 1);
    g_ChallengeEnabled = 0;
    FrontEnd_SetSpecialGame(0);
    FrontEnd_SetSpecialGamePlayed(0);
    g_SimPeriod = 1;
    g_TeamGameStates[0].Score = g_TeamGameStates[1].Score = 0;
}

// Cross on controller 5, once, half a second after the cinematic's start
// delay.
int s_skipPressed;
void PressCrossHalfASecondIn()
{
    if (s_skipPressed || Cine_GetState()->clock < 0.5f)
        return;
    s_skipPressed = 1;
    Input_SetLocalButtons(5, 1, 0x4000);
}

// A game of a mode that decides its championship ends with that
// championship's cinematic, played from the default data set: the national
// one after the final (day 28), the region's after a conference final (day
// 27), only in the franchise-style modes and only for a game the mode holds
// as played. A skip button ends it once the start delay has run.
TEST_F(Lifecycle, AModeChampionshipGameEndsWithItsCinematic)
{
    struct Case {
        const char* what;
        int type;
        int day;
        int division;     // both slots'
        int played;       // the mode holds the game's result
        int skip;         // a controller presses cross during the cinematic
        int kind;
    } cases[] = {
        {"final of a playoff", kModePlayoff, 28, 0, 1, 0, kCineNational},
        {"conference final, first group", kModeFranchisePlayoff, 27, 1, 1, 1, kCineEast},
        {"conference final, second group", kModePlayoff, 27, 2, 1, 0, kCineWest},
        {"final of a season mode", kModeSeason, 28, 0, 1, 0, kCineNone},
        {"an earlier round", kModePlayoff, 26, 0, 1, 0, kCineNone},
        {"a final the mode holds no result of", kModePlayoff, 28, 0, 0, 0, kCineNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mode_Reset();
        Mode_SetType(c.type);
        Mode_SetTeam(0, Roster_FindTeamById(kHome));
        Mode_SetTeam(1, Roster_FindTeamById(kAway));
        Mode_SetSlotDivision(0, c.division);
        Mode_SetSlotDivision(1, c.division);
        ModeScheduleGame entry = {kModeGameToPlay, 0, 1, 3, 0, 4, 19, 0};
        Mode_SetScheduleGame(c.day, 0, &entry);
        Mode_SetCurrentDay(c.day);
        Mode_SetCurrentGame(0);

        // As the mode's flow starts its current game.
        Mode_StartCurrentGame(0, -1);
        g_GameFrontEndActive = 0;
        Game_FlowPush(&g_GameFlow, &g_InGameScreen);
        ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
        Frames(10);
        // The away side wins; the result as the mode keeps it.
        if (c.played) {
            entry.state = kModeGamePlayed;
            Mode_SetScheduleGame(c.day, 0, &entry);
            Mode_SetHomePeriodScore(c.day, 0, 0, 61);
            Mode_SetAwayPeriodScore(c.day, 0, 0, 66);
        }
        s_skipPressed = 0;
        if (c.skip) {
            ASSERT_EQ(ZkLib_AddFrameCallback(PressCrossHalfASecondIn), 1);
        }
        // The cinematic's scenes and logos load as the game's own would.
        ASSERT_EQ(ZkScene_ChunkRegister(), 1);
        ASSERT_EQ(ZkTexture_ChunkRegister(), 1);
        ASSERT_EQ(ZkRes_InitCacheIndexHandler(), 1);
        EndGame();
        ZkRes_ShutdownCacheIndexHandler();
        ZkTexture_ChunkUnregister();
        ZkScene_ChunkUnregister();
        ZkLib_RemoveFrameCallback(PressCrossHalfASecondIn);
        Input_SetLocalButtons(5, 1, 0);

        const CineState* cine = Cine_GetState();
        EXPECT_EQ(cine->kind, c.kind);
        if (c.kind != kCineNone) {
            EXPECT_EQ(cine->champion, kAway);
            EXPECT_STREQ(cine->logoName, "123");
            EXPECT_EQ(cine->played, 1);
            EXPECT_EQ(cine->logoShown, 1);
            EXPECT_EQ(cine->skipped, c.skip);
            EXPECT_GT(cine->frames, 0);
            EXPECT_EQ(cine->voiceGroup, kCineNoVoices);
            // The skip ends the scene at once, and takes the press; unskipped,
            // its 3 s of timeline play out (1 s after the start delay).
            EXPECT_EQ(s_skipPressed, c.skip);
            EXPECT_GE(cine->clock, c.skip ? 0.5f : 0.9f);
            EXPECT_LT(cine->clock, c.skip ? 0.6f : 1.1f);
            EXPECT_EQ(Input_GetPressed(5, 0), 0u);
        }
        // Both packages are gone with it.
        EXPECT_FALSE(ZkRes_FindItem("CINEMATICS", ZkRes_FourCC("SCNE"), "pblchamp"));
        EXPECT_FALSE(ZkRes_FindItem("TEXTURES", ZkRes_FourCC("TXTR"), "123"));
    }
    Mode_Reset();
}

// The scene lights: the front end's while it shows, the stadium's light
// set during a game, the front end's again once it is back.
TEST_F(Lifecycle, TheStadiumLightsTheGameAndTheFrontEndGetsItsSceneLightsBack)
{
    auto ambient = [] {
        ZkView v;
        ZkView_InitOrthographic(&v);
        v.ambient[0] = -1.0f;
        Game_ApplySceneLights(&v);
        return v.ambient[0];   // -1 while no set rewrites the view
    };
    Game_InitSceneLights();
    EXPECT_EQ(ambient(), 0.0f);
    StartGame(kGameTypeExhibition);
    const LIGHT_GROUP* stadium = Light_GetCurrentSet();
    ASSERT_NE(stadium, nullptr);
    EXPECT_NEAR(ambient(), stadium->ambientColor[0] * stadium->ambientIntensity, 1e-6f);
    EndGame();
    EXPECT_EQ(ambient(), 0.0f);
}

// ---------------------------------------------------------------------------
// Controllers during a game

// START opens the game's start menu for the controller that pressed it; the
// game is not updated again until the menu is gone.
TEST_F(Lifecycle, StartOpensTheStartMenuForItsController)
{
    StartGame(kGameTypeExhibition);
    Frames(1);
    Input_SetLocalButtons(2, 1, 0);
    Input_Update(kFrame);
    Input_SetLocalButtons(2, 1, 0x0008);
    Input_Update(kFrame);
    Game_FlowUpdate(&g_GameFlow, kFrame);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_StartPauseScreen);
    EXPECT_EQ(g_GameFlow.controller, 2);
    EXPECT_EQ(g_SimFrameNumber, 2);   // this frame's update ran before the press was seen
    EXPECT_EQ(Input_GetPressed(2, 0) & 0x0008u, 0u);   // consumed

    Game_FlowPop(&g_GameFlow);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    Input_SetLocalButtons(2, 0, 0);
    Input_Update(kFrame);
}

// After the reconnect countdown of a network game has run out, an absent
// controller that plays for a side raises no message: the game runs on.
TEST_F(Lifecycle, NoReconnectMessageAfterTheCountdownRanOut)
{
    StartGame(kGameTypeExhibition);
    g_GameReconnectTimedOut = 1;
    Input_SetLocalButtons(5, 0, 0);
    Input_Update(kFrame);
    Settings_SetControllerSide(5, 2);
    Frames(3);
    EXPECT_EQ(g_SimFrameNumber, 3);
    EXPECT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    ShellMessageBox box{};
    EXPECT_EQ(Game_ReconnectPromptUpdate(&box), 0);   // a box still open closes
    Settings_SetControllerSide(5, 0);
    g_GameReconnectTimedOut = 0;
}

} // namespace
