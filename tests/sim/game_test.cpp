// The simulation inside a loaded game: the teams bound to the game's rosters
// of the default data set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/core/GameFlow.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameMain.h"
#include "Game/core/Input.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Platform/host/host.h"
#include "lib/zkhostdir.h"
#include "sim/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

alignas(128) uint8_t s_heap[32u << 20];

constexpr int kHome = 7;
constexpr int kAway = 123;

std::string DefaultDisc()
{
    if (const char* env = std::getenv("ZK_TEST_DISC"); env && *env)
        return env;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

void UseDisc(const std::string& dir)
{
    Host_GetOptions().discDir = dir;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Host_ParseArgs(1, argv);
    Host_GetOptions().discDir = dir;
}

class LoadedGame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_savedDisc = Host_GetOptions().discDir;
        UseDisc(DefaultDisc());
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
        ZkTime_Init();
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        ZkRes_Init();
        Data_RegisterChunkTypes();
        Input_Init();
        Game_AllocLoadBuffers();
        Game_FlowCreate(&g_GameFlow, &g_IdleFlowScreen);
    }
    static void TearDownTestSuite()
    {
        Input_Shutdown();
        Data_UnregisterChunkTypes();
        ZkRes_Shutdown();
        ZkTime_Shutdown();
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        UseDisc(s_savedDisc);
    }

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(DefaultDisc() + "/roster.iff")) << DefaultDisc();
        Game_LoadRosterPackage(0);
        ASSERT_NE(g_RosterData, nullptr);
        g_GameRosterLoaded = 1;
        Playbook_BuildList();
        Settings_ResetGameSetup();
        g_GameFrontEndActive = 1;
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
            Game_FlowUpdate(&g_GameFlow, 1.0f / 60.0f);
            Game_FlowDraw(&g_GameFlow);
        }
    }

    void EndGame()
    {
        Game_SetRunState(0);
        Game_FlowUpdate(&g_GameFlow, 1.0f / 60.0f);
    }

    static std::string s_savedDisc;
};

std::string LoadedGame::s_savedDisc;

TEST_F(LoadedGame, TheLineupsStartOnTheCourtAndTheRestSitOnTheBench)
{
    StartGame(kGameTypeExhibition);
    struct Side {
        const SimTeam& team;
        PlayerRecord* (*player)(int);
    } sides[] = {{g_HomeTeam, Game_GetHomeTeamPlayer}, {g_AwayTeam, Game_GetAwayTeamPlayer}};
    for (const Side& side : sides) {
        const std::vector<SimPlayer*> court = Team(side.team);
        const std::vector<SimBench*> bench = TeamBench(side.team);
        ASSERT_EQ(court.size(), 5u);
        ASSERT_EQ(bench.size(), 7u);
        for (size_t i = 0; i < court.size(); ++i) {
            SCOPED_TRACE(i);
            PlayerRecord* r = side.player(int(i));
            ASSERT_TRUE(r);
            EXPECT_EQ(court[i]->record, r);
            EXPECT_FLOAT_EQ(court[i]->ent.scale, float(r->height) / 72.0f);
            EXPECT_EQ(Sim_FindPlayerByRecord(&side.team, r), court[i]);
        }
        for (size_t i = 0; i < bench.size(); ++i) {
            SCOPED_TRACE(i);
            PlayerRecord* r = side.player(int(5 + i));
            ASSERT_TRUE(r);
            EXPECT_EQ(bench[i]->record, r);
            EXPECT_FLOAT_EQ(bench[i]->ent.scale, float(r->height) / 72.0f);
            EXPECT_EQ(Sim_FindBenchByRecord(&side.team, r), bench[i]);
        }
    }
    EXPECT_EQ(Sim_GetHomeRecordBySlot(1), Game_GetHomeTeamPlayer(0));
    EXPECT_EQ(Sim_GetAwayRecordBySlot(5), Game_GetAwayTeamPlayer(4));
    // The game opens with the introductions: nobody holds the ball yet.
    ASSERT_EQ(g_GameSettings.OptPlayerIntros, 1);
    EXPECT_EQ(g_PregameSeqActive, 1);
    EXPECT_EQ(g_SimBall->holder, nullptr);

    Frames(10);
    EXPECT_EQ(g_SimFrameNumber, 10);
    EXPECT_EQ(g_PregameSeqActive, 0);
    EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
    EXPECT_EQ(g_SimProfiler.inUse, 15);
    EndGame();
    EXPECT_EQ(g_SimBall, nullptr);
    for (SimPlayer* p : Players())
        EXPECT_EQ(p->ent.scale, 0.0f);
}

TEST_F(LoadedGame, AStreetGamePutsItsPlayersPerSideOnTheCourt)
{
    g_GameSettings.OptStreetMode = 1;
    StartGame(kGameTypeRidOva);
    EXPECT_EQ(Team(g_HomeTeam).size(), 3u);
    EXPECT_EQ(Team(g_AwayTeam).size(), 3u);
    EXPECT_EQ(Team(g_AwayTeam)[2]->record, Game_GetAwayTeamPlayer(2));
    EXPECT_EQ(TeamBench(g_AwayTeam)[0]->record, Game_GetAwayTeamPlayer(3));
    Frames(3);
    EXPECT_EQ(g_SimFrameNumber, 3);
}

} // namespace
