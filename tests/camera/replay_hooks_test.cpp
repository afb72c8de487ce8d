#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/camera/CameraModes.h"
#include "Game/camera/ReplayControl.h"
#include "Game/camera/ReplayHooks.h"
#include "Game/camera/ScriptCam.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiTypes.h"
#include "sim/sim_fixture.h"

namespace {

TEST(ReplayHooks, CameraPresetsAreNamedByPairKindAndGroup)
{
    const struct {
        int32_t index;
        const char* text;
    } cases[] = {
        {0, "Dynamic 1-0 Start (Standard)"},
        {1, "Dynamic 1-0 End (Standard)"},
        {7, "Dynamic 1-3 End (Tracking)"},
        {22, "Dynamic 1-11 Start (Rotate)"},
        {24, "Dynamic 2-0 Start (Standard)"},
        {41, "Dynamic 2-8 End (Dunk1)"},
        {47, "Dynamic 2-11 End (Rotate)"},
        {48, "<Invalid camera>"},
        {-1, "<Invalid camera>"},
        {INT32_MIN, "<Invalid camera>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(Replay_DescribeCamera(c.index)), c.text) << c.index;
}

TEST(ReplayHooks, SpringRecordsHoldTheirConstants)
{
    EXPECT_EQ(ActionReplay_Spring.targetStiffness, 125.0f);
    EXPECT_EQ(ActionReplay_Spring.targetDamping, 14.0f);
    EXPECT_EQ(ActionReplay_Spring.eyeStiffness, 125.0f);
    EXPECT_EQ(ActionReplay_Spring.eyeDamping, 7.0f);
    EXPECT_FLOAT_EQ(ActionReplay_Spring.lead, 0.1f);
    EXPECT_EQ(Demo_Spring.targetStiffness, 60.0f);
    EXPECT_FLOAT_EQ(Demo_Spring.targetDamping, 0.1f);
    EXPECT_EQ(Demo_Spring.lead, 0.0f);
}

// The replay court side is +1 until the viewer is in.
TEST(ReplayHooks, StartOfShotCallbacksLiftTheLookPointAndTurnFixedCamerasToTheAction)
{
    ScriptCamera camera;
    std::memset(&camera, 0, sizeof camera);
    camera.data.type = CAMERA_TYPE_FIXED;
    camera.data.eyeOffset[2] = -700.0f;
    Camera_ActionReplayInit(&camera);
    EXPECT_EQ(camera.targetMin[1], 40.0f);
    EXPECT_EQ(camera.data.eyeOffset[2], 700.0f);
    EXPECT_EQ(camera.effectFlag, 0);

    camera.data.type = CAMERA_TYPE_RELATIVE;
    camera.data.eyeOffset[2] = -700.0f;
    Camera_ActionReplayInitEffect(&camera);
    EXPECT_EQ(camera.data.eyeOffset[2], -700.0f);
    EXPECT_EQ(camera.effectFlag, 1);

    std::memset(&camera, 0, sizeof camera);
    camera.data.eyeOffset[2] = -700.0f;
    Camera_DemoInit(&camera);
    EXPECT_EQ(camera.targetMin[1], 40.0f);
    EXPECT_EQ(camera.data.eyeOffset[2], -700.0f);
}

TEST(ReplayHooks, EveryDemonstrationRecordUsesTheDemonstrationSpringAndInit)
{
    for (const auto* table : {g_CameraDemoPlayCameras, g_CameraDemoDeadBallCameras}) {
        const int n = table == g_CameraDemoPlayCameras ? kCameraDemoPlayPairs : kCameraDemoDeadBallPairs;
        for (int i = 0; i < n; ++i)
            for (const SReplayCameraData* d : {table[i].start, table[i].end}) {
                EXPECT_EQ(d->spring, &Demo_Spring) << i;
                EXPECT_EQ(d->init, Camera_DemoInit) << i;
                EXPECT_EQ(d->keepOffset, 0u) << i;
                EXPECT_TRUE(d->type == CAMERA_TYPE_FIXED || d->type == CAMERA_TYPE_RELATIVE) << i;
            }
    }
    EXPECT_EQ(g_CameraDemoPlayCameras[8].start, g_CameraDemoPlayCameras[1].start);
    EXPECT_EQ(g_CameraDemoDeadBallCameras[1].end->zoom, 182.3f);
}

TEST(ReplayHooks, WipesWithoutTheirSceneDrawNothingAndTheSecondIsTheWayOut)
{
    Replay_InitHooks();
    for (const ReplayWipe& w : g_ReplayWipes) {
        EXPECT_EQ(w.scene, nullptr);
        EXPECT_STREQ(w.partName, "cameraShape1");
        EXPECT_EQ(w.startTime, 0.0f);
        EXPECT_EQ(w.endTime, 0.0f);
        EXPECT_FLOAT_EQ(w.coverTime, 0.3f);
        EXPECT_EQ(w.speed, 1.0f);
        EXPECT_EQ(w.time, 0.0f);
    }
    EXPECT_EQ(Replay_GetWipe(0), &g_ReplayWipes[0]);
    EXPECT_EQ(Replay_GetWipe(1), &g_ReplayWipes[1]);
    EXPECT_EQ(Replay_GetWipe(-3), &g_ReplayWipes[1]);
    Replay_ShutdownHooks();
}

class ReplayHooksGame : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        Start(kGameTypeExhibition);
    }
    void TearDown() override
    {
        g_ReplayEventTeam = nullptr;
        for (int c = 0; c < 4; ++c)
            Settings_SetControllerSide(c, 0);
        SimGame::TearDown();
    }
};

TEST_F(ReplayHooksGame, ASessionNeedsTheReplayOptionAndADeadBall)
{
    const struct {
        int32_t option, state, want;
    } cases[] = {
        {1, kGameStateInbound, 1},
        {1, kGameStateLive, -1},
        {0, kGameStateInbound, -1},
        {0, kGameStateLive, -1},
    };
    for (const auto& c : cases) {
        g_GameSettings.OptActionReplay = c.option;
        g_SimGameState = c.state;
        EXPECT_EQ(Replay_CanStartSession(), c.want) << c.option << " " << c.state;
    }
}

TEST_F(ReplayHooksGame, OnlyTheUsersOwnSideMaySkipAReplayOfItsPlay)
{
    // Controller 0 plays the home side, controller 1 the away side.
    Settings_SetControllerSide(0, 1);
    Settings_SetControllerSide(1, 2);
    SimPlayer* home = g_HomeTeam.firstPlayer;
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->ent.control, nullptr);
    const int32_t port = home->ent.control->port;

    // The computer's play: anyone.
    home->ent.control->port = -1;
    Replay_SetEventTeam(&g_HomeTeam);
    EXPECT_EQ(Replay_CanControllerSkip(0), 1);
    EXPECT_EQ(Replay_CanControllerSkip(1), 1);
    Replay_SetEventTeam(nullptr);
    EXPECT_EQ(Replay_CanControllerSkip(1), 1);

    // A user's play: that side only.
    home->ent.control->port = 0;
    Replay_SetEventTeam(&g_HomeTeam);
    EXPECT_EQ(Replay_CanControllerSkip(0), 1);
    EXPECT_EQ(Replay_CanControllerSkip(1), 0);
    home->ent.control->port = port;
}

TEST_F(ReplayHooksGame, ABasketMakesItsScorersTeamTheReplaysTeam)
{
    g_ReplayEventTeam = nullptr;
    EvtLog_RecordMadeShot(g_AwayTeam.firstPlayer, 2);
    EXPECT_EQ(g_ReplayEventTeam, &g_AwayTeam);
    EvtLog_RecordMadeShot(g_HomeTeam.firstPlayer, 3);
    EXPECT_EQ(g_ReplayEventTeam, &g_HomeTeam);
}

TEST_F(ReplayHooksGame, TheViewerTurnsReplayCutsAndRecordingOffAndRecordingBackOn)
{
    Replay_ControlInit();
    Replay_EnableRecording();
    Camera_SetReplayCutSwitch(1);
    Replay_OnViewerStart();
    EXPECT_EQ(g_CameraReplayCutSwitch, 0);
    EXPECT_EQ(g_ReplayControl.recording, 0u);
    Camera_SetReplayCutSwitch(1);
    Replay_OnViewerEnd();
    EXPECT_EQ(g_CameraReplayCutSwitch, 0);
    EXPECT_NE(g_ReplayControl.recording, 0u);
    Replay_DisableRecording();
    Replay_ControlClear();
}

TEST_F(ReplayHooksGame, EventLookupsCopyWhatTheyFindAndLeaveTheRecordAloneOtherwise)
{
    GameEvent out;
    std::memset(&out, 0x5A, sizeof out);
    const GameEvent before = out;
    EXPECT_EQ(Replay_FindLastEvent(9999, &out), 0);
    EXPECT_EQ(std::memcmp(&before, &out, sizeof out), 0);

    // The cue of no running script is the newest event of the log.
    EvtLog_AddEvent(kEvtMadeShot, &g_HomeTeam.firstPlayer->ent, nullptr, 0);
    const GameEvent* cue = Director_GetCueEvent();
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(Replay_GetCueEvent(&out), 1);
    EXPECT_EQ(std::memcmp(cue, &out, sizeof out), 0);
    EXPECT_EQ(Replay_IsCommentaryFree(), 1);
}

} // namespace
