#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "Game/camera/Camera.h"
#include "Game/camera/CameraRig.h"
#include "Game/camera/CameraState.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/ScreenServices.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "sim/sim_fixture.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The rig alone: no game on the court, so every focus is the fallback's
// (0, 0, 0) unless the state fixes one.
class Rig : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings_ResetGameSettings();
        // A user's pad: the rig's own shots own the screen, not the
        // demonstration cameras of a computer-only game.
        Settings_SetControllerSide(0, 1);
        ZkRandom_Seed(&g_GameRandom, 7);
        Camera_InitState();
        g_SimFrameDt = kDt;
        g_InboundSpotX = 0.0f;
        g_InboundSpotZ = 0.0f;
        Camera_Setup();
    }
    void TearDown() override
    {
        Settings_SetControllerSide(0, 0);
        Settings_ResetGameSettings();
    }

    static void Show(int32_t state, int frames = 1)
    {
        g_CameraState = state;
        for (int i = 0; i < frames; ++i)
            Camera_Update(kDt);
    }
    static CameraRig& R() { return g_CameraRig; }
};

TEST_F(Rig, StartsOnTheOrbitBehindTheFarEnd)
{
    EXPECT_EQ(R().state, CAM_INTRO_LONG_STATE);
    EXPECT_EQ(R().style, 6);
    EXPECT_NEAR(R().eye[0], 0.0f, 0.5f);
    EXPECT_NEAR(R().eye[1], 2000.0f, 0.01f);
    EXPECT_NEAR(R().eye[2], -4949.75f, 2.0f);
    EXPECT_NEAR(R().target[1], 2000.0f, 0.01f);
    EXPECT_EQ(R().target[2], 0.0f);
    EXPECT_EQ(R().direction, 1);
    EXPECT_EQ(Camera_GetDrawView(), &R().view);
    EXPECT_NEAR(R().view.eye[2], -4949.75f, 2.0f);
}

TEST_F(Rig, TheIntroductionOrbitClosesInAndTheGameOverOrbitRises)
{
    const int32_t yaw = R().orbitYaw;
    Show(CAM_INTRO_LONG_STATE, 60);
    // 5 degrees a second rounded to whole units per frame, pitch 2 degrees,
    // radius and height 8 % and 11 % less a second.
    EXPECT_EQ(R().orbitYaw - yaw, 60 * 15);
    EXPECT_EQ(R().orbitPitch - 0x2000, 60 * 6);
    EXPECT_NEAR(R().orbitDistance, 7000.0f * std::pow(1.0f - 0.08f / 60.0f, 60.0f), 1.0f);
    EXPECT_NEAR(R().orbitHeight, 2000.0f * std::pow(1.0f - 0.11f / 60.0f, 60.0f), 0.5f);
    Show(CAM_INTRO_LONG_STATE, 60 * 120);
    EXPECT_EQ(R().orbitPitch, 0x2AAA);
    EXPECT_EQ(R().orbitDistance, 500.0f);
    EXPECT_EQ(R().orbitHeight, 100.0f);

    Show(CAM_GAME_OVER_STATE);
    EXPECT_EQ(R().orbitDistance, 50.0f);
    const float h = R().orbitHeight;
    Show(CAM_GAME_OVER_STATE, 60);
    EXPECT_EQ(R().orbitDistance, 50.0f);
    EXPECT_GT(R().orbitHeight, h);
    Show(CAM_GAME_OVER_STATE, 60 * 60);
    EXPECT_EQ(R().orbitHeight, 2000.0f);
    const float r = 50.0f * ZkMath_Cos(R().orbitPitch);
    EXPECT_NEAR(R().goalEye[0] * R().goalEye[0] + R().goalEye[2] * R().goalEye[2], r * r, 1.0f);
}

TEST_F(Rig, ShotsCutInOrGlide)
{
    // 0 and 10 both glide in: the eye is where it was.
    Show(CAM_NO_CAMERA_STATE, 30);
    const float before[3] = {R().eye[0], R().eye[1], R().eye[2]};
    g_CameraState = CAM_IN_PLAY_STATE;
    g_CameraSmoothDt = 0.0f;   // no glide this frame
    Camera_Update(0.0f);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(R().eye[k], before[k]) << k;
    // The jump ball cuts to its fixed eye, inside its eye box (300 <= y <= 400).
    Show(CAM_JUMP_BALL_STATE);
    EXPECT_EQ(R().eye[0], -382.0f);
    EXPECT_EQ(R().eye[1], 400.0f);
    EXPECT_EQ(R().eye[2], -193.0f);
    EXPECT_EQ(R().target[1], 243.84f - 100.0f);
    EXPECT_EQ(R().zoom, 512.0f);
    // Leaving a shot with cutOut 1 forces a cut into one that would glide.
    Show(CAM_INJURY_STATE);
    Show(CAM_IN_PLAY_STATE);
    EXPECT_EQ(R().eye[0], R().goalEye[0]);
    EXPECT_EQ(R().eye[2], R().goalEye[2]);
    // A restart request cuts too, once.
    Show(CAM_IN_PLAY_STATE, 30);
    Camera_RequestRestart();
    Show(CAM_IN_PLAY_STATE);
    EXPECT_EQ(R().restartRequest, 0);
    EXPECT_EQ(R().shotTime, g_CameraSmoothDt);
}

TEST_F(Rig, ContinuityShotsNeitherPickVariantsNorCut)
{
    Show(CAM_INTRO_BIG_WAVE_STATE, 20);
    const float eye[3] = {R().eye[0], R().eye[1], R().eye[2]};
    const ZkRandom before = g_GameRandom;
    g_CameraState = CAM_CUTAWAY_STATE;
    g_CameraSmoothDt = 0.0f;
    Camera_Update(0.0f);
    EXPECT_EQ(std::memcmp(&before, &g_GameRandom, sizeof before), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(R().eye[k], eye[k]) << k;
}

TEST_F(Rig, EveryAiFreeThrowShotPicksOneOfThreeEyes)
{
    std::set<std::pair<float, float>> eyes;
    for (int i = 0; i < 40; ++i) {
        Show(CAM_IN_PLAY_STATE);
        Show(CAM_AI_FREE_THROW_STATE);
        // The free-throw shots cut in at their fixed eye (on the half of the
        // focus, here the centre line: as stored).
        eyes.insert({R().eye[0], R().eye[1]});
    }
    const std::set<std::pair<float, float>> want = {{650.0f, 100.0f}, {50.0f, 50.0f}, {0.0f, 550.0f}};
    EXPECT_EQ(eyes, want);
}

TEST_F(Rig, TheInboundEyeIsPulledInFromOutsideTheCourt)
{
    struct Case {
        float sx, sz;
        float dx, dz;
    } cases[] = {
        {0.0f, 1500.0f, 0.0f, -400.0f}, {0.0f, -1500.0f, 0.0f, 400.0f}, {800.0f, 0.0f, -400.0f, 0.0f},
        {-800.0f, 0.0f, 400.0f, 0.0f},  {100.0f, 100.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sz);
        g_InboundSpotX = c.sx;
        g_InboundSpotZ = c.sz;
        Show(CAM_INBOUND_STATE);
        // Relative eye (0, 10, 0) on the target, which carries (0, 15, 0).
        EXPECT_FLOAT_EQ(R().goalEye[0] - R().goalTarget[0], c.dx);
        EXPECT_FLOAT_EQ(R().goalEye[2] - R().goalTarget[2], c.dz);
        EXPECT_FLOAT_EQ(R().goalEye[1] - R().goalTarget[1], 10.0f);
        Show(CAM_IN_PLAY_STATE);
    }
}

TEST_F(Rig, TheIntroductionsRunOutAndGreetingShowTheFullScreenEffect)
{
    struct Case {
        int32_t state;
        int shown;
    } cases[] = {{CAM_INTRO_RUN_OUT_STATE, 1}, {CAM_IN_PLAY_STATE, 0}, {CAM_INTRO_GREET_STATE, 1},
                 {CAM_INTRO_WARM_UP_STATE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Show(c.state);
        EXPECT_EQ(FrontEnd_IsFullScreenEffectShown(), c.shown);
    }
}

TEST_F(Rig, ThePossessionChangeIgnoresAnUnchangedDirection)
{
    Camera_SetDirection(-1);
    Show(CAM_IN_PLAY_STATE);
    Camera_OnPossessionChange(-1);
    EXPECT_EQ(R().direction, -1);
    Camera_OnPossessionChange(1);
    EXPECT_EQ(R().direction, 1);
    EXPECT_EQ(Camera_GetRigDirection(), 1);
}

TEST_F(Rig, FrameWidthShotsKeepAFiniteLens)
{
    // The substitution shots frame a width; the post-game row frames none,
    // which must not make the projection infinite or flat.
    for (int32_t state : {CAM_SUBSTITUTION_STATE, CAM_NUMBER_OF_CAMERA_STATES}) {
        SCOPED_TRACE(state);
        Show(state, 90);
        EXPECT_TRUE(std::isfinite(R().view.projScale));
        EXPECT_GT(R().view.projScale, 0.0f);
        EXPECT_FLOAT_EQ(R().zoom, R().view.projScale * 320.0f);
        Show(CAM_IN_PLAY_STATE);
    }
    // A zoom shot's projection scale is its zoom / 320.
    Show(CAM_JUMP_BALL_STATE, 10);
    EXPECT_FLOAT_EQ(R().view.projScale, R().zoom / 320.0f);
}

TEST_F(Rig, TheViewLooksFromTheEyeAtTheTargetAndReportsItsYaw)
{
    Show(CAM_JUMP_BALL_STATE, 30);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(R().view.eye[k], R().eye[k]);
    const float dx = R().target[0] - R().eye[0];
    const float dz = R().target[2] - R().eye[2];
    EXPECT_EQ(Camera_GetViewYaw(), ZkMath_ATan2Angle(dx, dz));
    // The pads steer relative to it.
    EXPECT_EQ(Camera_GetShotTag(), Camera_GetViewYaw());
    EXPECT_EQ(Camera_IsSimFrozen(), 0);
    // The jumbotron's look.
    const float eye[3] = {0.0f, 900.0f, 1000.0f};
    const float at[3] = {0.0f, 900.0f, 0.0f};
    Camera_SetArenaView(eye, at);
    EXPECT_FLOAT_EQ(R().view.projScale, 1.0f);
    EXPECT_FLOAT_EQ(R().view.eye[2], 1000.0f);
    Camera_SetupArenaView(eye, at);
    EXPECT_FLOAT_EQ(R().view.projScale, 20.0f);
    EXPECT_FLOAT_EQ(R().eye[1], 900.0f);
}

} // namespace

namespace {

// The rig over a game on the court.
class RigInGame : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        Start(kGameTypeExhibition);
        ZkRandom_Seed(&g_GameRandom, 7);
        g_SimFrameDt = kDt;
        Camera_Setup();
    }
    static void Show(int32_t state)
    {
        g_CameraState = state;
        Camera_Update(kDt);
    }
};

TEST_F(RigInGame, InPlayTheFocusIsHeldBackOnlyAtTheAttackedEnd)
{
    SimPlayer* holder = g_SimPlayerList;
    GiveBall(holder);
    struct Case {
        int32_t direction;
        float z;
        float want;
    } cases[] = {{1, 1200.0f, 950.0f}, {-1, -1200.0f, -950.0f}, {-1, 1200.0f, 0.0f}, {1, -1200.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.z);
        Place(holder, 500.0f, c.z);
        Camera_SetDirection(c.direction);
        Show(CAM_IN_PLAY_STATE);
        float p[3], v[3];
        int32_t h;
        Camera_ComputeStateFocus(CAM_IN_PLAY_STATE, p, v, &h);
        // x is held within 350 cm of the centre line, z at one end only.
        EXPECT_FLOAT_EQ(g_CameraRig.goalTarget[0], 350.0f);
        EXPECT_FLOAT_EQ(g_CameraRig.goalTarget[2], c.want != 0.0f ? c.want : p[2]);
        // The in-play offset (0, 300, -700), its height halved, then halved.
        EXPECT_FLOAT_EQ(g_CameraRig.goalEye[1] - g_CameraRig.goalTarget[1], 75.0f);
        EXPECT_FLOAT_EQ(g_CameraRig.goalEye[2] - g_CameraRig.goalTarget[2], -350.0f);
    }
}

TEST_F(RigInGame, TheRefereeShotTurnsWithTheRefereeAtItsStart)
{
    SimReferee* lead = REF_GetMainReferee();
    ASSERT_NE(lead, nullptr);
    lead->ent.body->facing = 0x4000;
    Show(CAM_TIMEOUT_REF_SIGNAL_STATE);
    // The offset (0, 0, 800) turned a quarter turn: (800, 0, 0), raised into
    // the eye box (y >= 70).
    EXPECT_NEAR(g_CameraRig.goalEye[0] - g_CameraRig.goalTarget[0], 800.0f, 1.0f);
    EXPECT_NEAR(g_CameraRig.goalEye[2] - g_CameraRig.goalTarget[2], 0.0f, 1.0f);
    EXPECT_GE(g_CameraRig.goalEye[1], 70.0f);
    // It keeps the heading of its start while the referee turns.
    lead->ent.body->facing = 0;
    Show(CAM_TIMEOUT_REF_SIGNAL_STATE);
    EXPECT_NEAR(g_CameraRig.goalEye[0] - g_CameraRig.goalTarget[0], 800.0f, 1.0f);
}

} // namespace
