// A game on the default data set: the support library's devices, heap and
// resources up, the roster package loaded, and the in-game screen pushed on
// the game-flow stack by StartGame.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/anim/KAnim.h"
#include "Game/anim/ModelBuild.h"
#include "Game/core/GameFlow.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameMain.h"
#include "Game/core/Input.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FlowFamilies.h"
#include "Platform/host/host.h"
#include "lib/zkhostdir.h"

namespace loaded_game {

namespace fs = std::filesystem;

// Backs the main heap for the whole suite. SetUpTestSuite creates the heap over these same 32 MiB
// each time, so no pointer into it may be kept from one suite to the next.
alignas(128) inline uint8_t s_heap[32u << 20];

constexpr int kHome = 7;
constexpr int kAway = 123;

// A non-empty ZK_TEST_DISC wins; an empty one counts as unset. Otherwise the path is taken from
// the running binary, not the working directory: /b/tests/run gives /b/disc.
inline std::string DefaultDisc()
{
    if (const char* env = std::getenv("ZK_TEST_DISC"); env && *env)
        return env;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "disc").string();
}

inline void UseDisc(const std::string& dir)
{
    Host_GetOptions().discDir = dir;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Host_ParseArgs(1, argv);
    // Set again after the parse, so that dir holds whatever Host_ParseArgs does to the options.
    Host_GetOptions().discDir = dir;
}

} // namespace loaded_game

// Services are started once per suite, while the roster and game settings are set up anew for each
// test. A test calls StartGame, steps with Frames, and may leave the ending to TearDown.
class LoadedGame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Must be read before UseDisc overwrites it; TearDownTestSuite puts it back.
        s_savedDisc = Host_GetOptions().discDir;
        loaded_game::UseDisc(loaded_game::DefaultDisc());
        ZkLib_InitFrameCallbacks();
        // The head builder steps on the frame, as the game's start-up sets it.
        Model_BuildPlayerStartModule();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
        ZkTime_Init();
        ZkHeap_Create(ZkLib_GetMainHeap(), loaded_game::s_heap, sizeof loaded_game::s_heap);
        ZkRes_Init();
        Data_RegisterChunkTypes();
        Input_Init();
        Game_AllocLoadBuffers();
        Game_FlowCreate(&g_GameFlow, &g_IdleFlowScreen);
    }
    static void TearDownTestSuite()
    {
        Input_Shutdown();
        Game_FreeLoadBuffers();
        Data_UnregisterChunkTypes();
        ZkRes_Shutdown();
        ZkTime_Shutdown();
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        Model_BuildPlayerStopModule();
        ZkLib_InitFrameCallbacks();
        loaded_game::UseDisc(s_savedDisc);
    }

    void SetUp() override
    {
        // Checked before the load so that a missing data set fails with the folder's path; a fatal
        // failure here skips the test body.
        ASSERT_TRUE(loaded_game::fs::exists(loaded_game::DefaultDisc() + "/roster.iff")) << loaded_game::DefaultDisc();
        Game_LoadRosterPackage(0);
        ASSERT_NE(g_RosterData, nullptr);
        g_GameRosterLoaded = 1;
        Playbook_BuildList();
        Settings_ResetGameSetup();
        g_GameFrontEndActive = 1;
    }

    void TearDown() override
    {
        // A game still on the stack is ended while the roster its teams come from is loaded.
        if (Game_FlowGetTop(&g_GameFlow) != &g_IdleFlowScreen)
            EndGame();
        Game_UnloadRosterPackage();
        Roster_Shutdown();
        g_GameRosterLoaded = 0;
        g_GameFrontEndActive = 1;
    }

    // Needs the roster from SetUp, as the arena is read through the home team's record. A failed
    // assertion returns from this method only, not from the calling test.
    void StartGame(int type)
    {
        TeamRecord* home = Roster_FindTeamById(loaded_game::kHome);
        Settings_SetHomeTeam(home);
        Settings_SetAwayTeam(Roster_FindTeamById(loaded_game::kAway));
        Settings_SetArena(home->arena);
        g_GameSettings.GameType = type;
        g_GameFrontEndActive = 0;
        Game_FlowPush(&g_GameFlow, &g_InGameScreen);
        ASSERT_EQ(Game_FlowGetTop(&g_GameFlow), &g_InGameScreen);
    }

    // Time is a fixed step, not the clock: Frames(60) plays one second.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Game_FlowUpdate(&g_GameFlow, 1.0f / 60.0f);
            Game_FlowDraw(&g_GameFlow);
        }
    }

    void EndGame()
    {
        // The update after this gives the flow its step to act on the new state.
        Game_SetRunState(kGameRunOver);
        Game_FlowUpdate(&g_GameFlow, 1.0f / 60.0f);
    }

    static inline std::string s_savedDisc;
};

// A loaded game whose players move: the animation set and the playbooks
// the game's start-up loads, and both generators seeded as it seeds them.
class PlayedGame : public LoadedGame {
protected:
    // Hides the base's static method, so the base must be called by name, and first: the packages
    // load through its resource manager.
    static void SetUpTestSuite()
    {
        LoadedGame::SetUpTestSuite();
        KAnim_LoadPackages();
        // The loads must have finished before KAnim_Init runs.
        ZkRes_WaitForLoads();
        KAnim_Init();
        Playbook_RegisterChunkHandler();
    }
    static void TearDownTestSuite()
    {
        Playbook_UnregisterChunkHandler();
        KAnim_Shutdown();
        // Last, since it shuts down the resource manager.
        LoadedGame::TearDownTestSuite();
    }
    static void Seed(uint32_t seed)
    {
        ZkRandom_Seed(&g_GameRandom, seed);
        ZkRandom_SeedGlobal(seed);
    }
};
