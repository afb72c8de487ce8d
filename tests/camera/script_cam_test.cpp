#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Game/camera/CameraModes.h"
#include "Game/camera/ReplayHooks.h"
#include "Game/camera/ScriptCam.h"
#include "Game/core/zkmath.h"
#include "Game/gfx/zkview.h"
#include "Game/presentation/Director.h"
#include "Game/screens/ScreenServices.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
const float kZero[3] = {0.0f, 0.0f, 0.0f};
const ScriptCamSpring kStiff = {125.0f, 14.0f, 125.0f, 7.0f, 0.5f};

SReplayCameraData Shot(uint32_t type, float zoom, float ex, float ey, float ez)
{
    SReplayCameraData d;
    std::memset(&d, 0, sizeof d);
    d.type = type;
    d.spring = &kStiff;
    d.zoom = zoom;
    d.eyeOffset[0] = ex;
    d.eyeOffset[1] = ey;
    d.eyeOffset[2] = ez;
    return d;
}

int s_initCalls = 0;
void CountingInit(ScriptCamera* camera)
{
    ++s_initCalls;
    camera->eyeMin[1] = -50.0f;
}

class ScriptCamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&g_ScriptCamera, 0, sizeof g_ScriptCamera);
        ScriptCam_Init();
        ZkView_InitPerspective(&view);
    }
    // Starts a shot and places the camera on its goals with a cut.
    void Start(const SReplayCameraData& shot, const float* focus, int32_t side = 1)
    {
        ScriptCam_Begin(&shot, side);
        ScriptCam_Update(&view, focus, kZero, focus, 1, kDt, side);
    }
    ZkView view;
};

TEST_F(ScriptCamTest, InitGivesTheViewItsPlanesAndDepthRange)
{
    float top, left, width, height, nearDist, farDist, depthMin, depthMax;
    ZkView_GetProjection(&g_ScriptCamera.view, &top, &left, &width, &height, &nearDist, &farDist);
    EXPECT_EQ(nearDist, 55.0f);
    EXPECT_EQ(farDist, 30000.0f);
    ZkView_GetViewport(&g_ScriptCamera.view, &top, &left, &width, &height, &depthMin, &depthMax);
    EXPECT_FLOAT_EQ(depthMax, 0.95f);
    EXPECT_EQ(ScriptCam_GetView(), &ScriptCam_Get()->view);
    EXPECT_EQ(static_cast<void*>(ScriptCam_Get()), static_cast<void*>(ScriptCam_GetView()));
}

TEST_F(ScriptCamTest, BeginResetsLimitsRatesAndCallsTheShotsInit)
{
    ScriptCamera& c = g_ScriptCamera;
    c.yawRate = 300;
    c.effectFlag = 1;
    c.targetMin[0] = 5.0f;
    SReplayCameraData shot = Shot(CAMERA_TYPE_FIXED, 40.0f, 100.0f, 300.0f, 200.0f);
    shot.init = CountingInit;
    s_initCalls = 0;
    ScriptCam_Begin(&shot, 1);
    EXPECT_EQ(s_initCalls, 1);
    EXPECT_EQ(c.yawRate, 0);
    EXPECT_EQ(c.pitchRate, 0);
    EXPECT_EQ(c.effectFlag, 0);
    EXPECT_EQ(c.zoomAtBegin, 40.0f);
    EXPECT_EQ(c.zoomRate, 0.25f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.targetMin[i], -100000.0f);
        EXPECT_EQ(c.targetMax[i], 100000.0f);
        EXPECT_EQ(c.eyeMax[i], 100000.0f);
    }
    EXPECT_EQ(c.eyeMin[0], -100000.0f);
    EXPECT_EQ(c.eyeMin[1], -50.0f);   // the init lowered it
    EXPECT_EQ(c.targetSpring.stiffness, 125.0f);
    EXPECT_EQ(c.targetSpring.damping, 14.0f);
    EXPECT_EQ(c.eyeSpring.damping, 7.0f);

    // keepOffset keeps the previous shot's eye offset.
    SReplayCameraData next = Shot(CAMERA_TYPE_FIXED, 50.0f, -1.0f, -2.0f, -3.0f);
    next.keepOffset = 1;
    ScriptCam_Begin(&next, 1);
    EXPECT_EQ(c.data.eyeOffset[0], 100.0f);
    EXPECT_EQ(c.data.eyeOffset[2], 200.0f);
    EXPECT_EQ(c.data.zoom, 50.0f);
    EXPECT_EQ(c.eyeMin[1], 10.0f);
}

TEST_F(ScriptCamTest, ATrackingShotTakesItsAnglesFromTheOffsetOnItsSide)
{
    ScriptCamera& c = g_ScriptCamera;
    const SReplayCameraData shot = Shot(CAMERA_TYPE_TRACKING, 40.0f, 0.0f, 300.0f, 400.0f);
    ScriptCam_Begin(&shot, -1);
    EXPECT_FLOAT_EQ(c.radius, 500.0f);
    EXPECT_EQ(ZkMath_Signed16(c.yaw), ZkMath_Signed16(ZkMath_ATan2Angle(0.0f, -400.0f)));
    EXPECT_EQ(c.pitch, ZkMath_ASinAngle(0.6f));
    EXPECT_EQ(c.yawSpring.current, c.yaw);
    EXPECT_EQ(c.yawSpring.stiffness, 190.0f);
    EXPECT_EQ(c.yawSpring.damping, 34.0f);
    EXPECT_EQ(c.swinging, 0);
}

// With a cut each type stands exactly on its goals.
TEST_F(ScriptCamTest, EachTypePlacesItsEyeOnItsSide)
{
    struct Case {
        uint32_t type;
        int32_t side;
        float look[3];
        float eye[3];
        float wantTarget[3];
        float wantEye[3];
    } cases[] = {
        {CAMERA_TYPE_FIXED, 1, {0, 0, 50}, {300, 400, -700}, {100, 100, 450}, {300, 400, -700}},
        {CAMERA_TYPE_FIXED, -1, {0, 0, 50}, {300, 400, -700}, {100, 100, 350}, {300, 400, -700}},
        {CAMERA_TYPE_RELATIVE, 1, {0, 20, 50}, {-200, 300, 600}, {100, 120, 450}, {-100, 420, 1050}},
        {CAMERA_TYPE_RELATIVE, -1, {0, 20, 50}, {-200, 300, 600}, {100, 120, 350}, {-100, 420, -250}},
        // An eye below 10 is held at 10.
        {CAMERA_TYPE_FIXED, 1, {0, 0, 0}, {300, -40, 0}, {100, 100, 400}, {300, 10, 0}},
    };
    const float focus[3] = {100.0f, 100.0f, 400.0f};
    for (const Case& k : cases) {
        SReplayCameraData shot = Shot(k.type, 36.0f, k.eye[0], k.eye[1], k.eye[2]);
        for (int i = 0; i < 3; ++i)
            shot.lookOffset[i] = k.look[i];
        Start(shot, focus, k.side);
        float t[3], e[3];
        ScriptCam_GetTarget(t);
        ScriptCam_GetEye(e);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(t[i], k.wantTarget[i]) << k.type << " side " << k.side << " axis " << i;
            EXPECT_FLOAT_EQ(e[i], k.wantEye[i]) << k.type << " side " << k.side << " axis " << i;
        }
        EXPECT_FLOAT_EQ(view.projScale, 2.0f);
        EXPECT_NEAR(view.eye[1], e[1] < 20.0f ? 20.0f : e[1], 0.01f);
    }
}

TEST_F(ScriptCamTest, TheVelocityUpdateSmoothsNearGoalsAndJumpsToFarOnes)
{
    const float focus[3] = {0.0f, 100.0f, 0.0f};
    SReplayCameraData shot = Shot(CAMERA_TYPE_FIXED, 36.0f, 0.0f, 300.0f, 500.0f);
    Start(shot, focus);

    // A goal 1000 away: one smoothing step of a tenth of a tenth.
    shot.eyeOffset[2] = 1500.0f;
    ScriptCam_Begin(&shot, 1);
    ScriptCam_Update(&view, focus, kZero, focus, 0, kDt, 1);
    float e[3];
    ScriptCam_GetEye(e);
    EXPECT_FLOAT_EQ(e[2], 500.0f + 1000.0f * 0.1f * 0.1f);
    EXPECT_FLOAT_EQ(g_ScriptCamera.eyeVelocity[2], 10.0f);

    // A goal more than 1500 away jumps and stops both velocities.
    shot.eyeOffset[2] = -1200.0f;
    ScriptCam_Begin(&shot, 1);
    ScriptCam_Update(&view, focus, kZero, focus, 0, kDt, 1);
    ScriptCam_GetEye(e);
    EXPECT_FLOAT_EQ(e[2], -1200.0f);
    EXPECT_EQ(g_ScriptCamera.eyeVelocity[2], 0.0f);
    EXPECT_EQ(g_ScriptCamera.targetVelocity[1], 0.0f);

    // The look point leads a moving focus by the spring's lead time, then
    // smooths by 0.3 and 0.2.
    const float velocity[3] = {100.0f, 0.0f, 0.0f};
    ScriptCam_Begin(&shot, 1);
    ScriptCam_Update(&view, focus, velocity, focus, 0, kDt, 1);
    float t[3];
    ScriptCam_GetTarget(t);
    EXPECT_FLOAT_EQ(t[0], 50.0f * 0.3f * 0.2f);
}

TEST_F(ScriptCamTest, AFixedScaledShotZoomsWithTheDistance)
{
    const float focus[3] = {0.0f, 100.0f, 0.0f};
    Start(Shot(CAMERA_TYPE_FIXED_SCALED, 48.0f, 0.0f, 100.0f, 900.0f), focus);
    EXPECT_FLOAT_EQ(view.projScale, 24.0f * 900.0f / 48.0f / 18.0f);
}

// A record's zoom of 0 (as a camera file may hold) leaves the lens as it was
// rather than flattening the projection.
TEST_F(ScriptCamTest, AZoomOfNothingKeepsTheLens)
{
    const float focus[3] = {0.0f, 100.0f, 0.0f};
    Start(Shot(CAMERA_TYPE_FIXED, 36.0f, 0.0f, 300.0f, 500.0f), focus);
    for (uint32_t type : {uint32_t(CAMERA_TYPE_FIXED), uint32_t(CAMERA_TYPE_FIXED_SCALED)}) {
        Start(Shot(type, 0.0f, 0.0f, 300.0f, 500.0f), focus);
        EXPECT_FLOAT_EQ(view.projScale, 2.0f) << type;
        ScriptCam_UpdateSprung(&view, focus, kZero, focus, kDt, 1);
        EXPECT_FLOAT_EQ(view.projScale, 2.0f) << type;
    }
}

TEST_F(ScriptCamTest, ATrackingShotSwingsOnlyPastTenDegreesAndStopsWithinOne)
{
    ScriptCamera& c = g_ScriptCamera;
    const float reference[3] = {0.0f, 0.0f, 0.0f};
    auto focusAt = [](int32_t angle, float distance, float* p) {
        p[0] = distance * ZkMath_Sin(angle);
        p[1] = 0.0f;
        p[2] = distance * ZkMath_Cos(angle);
    };
    const SReplayCameraData shot = Shot(CAMERA_TYPE_TRACKING, 36.0f, 0.0f, 0.0f, 500.0f);
    ScriptCam_Begin(&shot, 1);
    ASSERT_EQ(c.yaw, 0);
    float focus[3];

    focusAt(1500, 1000.0f, focus);   // about 8 degrees
    for (int i = 0; i < 60; ++i)
        ScriptCam_Update(&view, focus, kZero, reference, 0, kDt, 1);
    EXPECT_EQ(c.swinging, 0);
    EXPECT_EQ(c.yaw, 0);

    focusAt(1500, 150.0f, focus);    // near the reference: no heading at all
    c.yaw = 0;
    ScriptCam_Update(&view, focus, kZero, reference, 0, kDt, 1);
    EXPECT_EQ(c.yaw, 0);

    focusAt(4000, 1000.0f, focus);   // about 22 degrees
    ScriptCam_Update(&view, focus, kZero, reference, 0, kDt, 1);
    EXPECT_EQ(c.swinging, 1);
    int frames = 0;
    while (c.swinging && frames < 600) {
        ScriptCam_Update(&view, focus, kZero, reference, 0, kDt, 1);
        ++frames;
    }
    EXPECT_EQ(c.swinging, 0);
    EXPECT_LT(std::abs(ZkMath_Signed16(ZkMath_ATan2Angle(focus[0], focus[2]) - c.yaw)), 183);

    // A cut puts the yaw spring on the heading at once.
    focusAt(-6000, 1000.0f, focus);
    ScriptCam_RequestCut();
    ScriptCam_Update(&view, focus, kZero, reference, 0, kDt, 1);
    EXPECT_EQ(c.swinging, 0);
    EXPECT_EQ(c.cutRequested, 0);
}

TEST_F(ScriptCamTest, AnUnknownTypeLeavesTheCameraAsItWas)
{
    const float focus[3] = {100.0f, 100.0f, 100.0f};
    Start(Shot(CAMERA_TYPE_FIXED, 36.0f, 300.0f, 300.0f, 300.0f), focus);
    SReplayCameraData odd = Shot(7, 36.0f, -900.0f, 50.0f, 0.0f);
    ScriptCam_Begin(&odd, 1);
    ScriptCam_RequestCut();
    ScriptCamera before;
    std::memcpy(&before, &g_ScriptCamera, sizeof before);
    const float moved[3] = {800.0f, 0.0f, -900.0f};
    ScriptCam_Update(&view, moved, kZero, moved, 1, kDt, 1);
    ScriptCam_UpdateSprung(&view, moved, kZero, moved, kDt, 1);
    EXPECT_EQ(std::memcmp(&before, &g_ScriptCamera, sizeof before), 0);
}

TEST_F(ScriptCamTest, TheSprungUpdateFollowsItsSpringsAndSnapsOnACut)
{
    ScriptCamera& c = g_ScriptCamera;
    const float focus[3] = {0.0f, 100.0f, 0.0f};
    SReplayCameraData shot = Shot(CAMERA_TYPE_FIXED, 36.0f, 0.0f, 300.0f, 500.0f);
    Start(shot, focus);
    ASSERT_FLOAT_EQ(view.projScale, 2.0f);

    shot.eyeOffset[0] = 400.0f;
    shot.zoom = 72.0f;
    ScriptCam_Begin(&shot, 1);
    ScriptCam_UpdateSprung(&view, focus, kZero, focus, kDt, 1);
    Spring expected;
    const float start[3] = {0.0f, 300.0f, 500.0f};
    Spring_Init(&expected, start, 125.0f, 7.0f);
    expected.target[0] = 400.0f;
    Spring_Update(&expected, kDt);
    EXPECT_FLOAT_EQ(c.eye[0], expected.position[0]);
    // The zoom blends a quarter a second.
    EXPECT_FLOAT_EQ(view.projScale, (36.0f + (72.0f - 36.0f) * kDt * 0.25f) / 18.0f);

    ScriptCam_RequestCut();
    ScriptCam_UpdateSprung(&view, focus, kZero, focus, kDt, 1);
    EXPECT_EQ(c.eye[0], 400.0f);
    EXPECT_EQ(c.eyeSpring.velocity[0], 0.0f);
    EXPECT_FLOAT_EQ(view.projScale, 72.0f / 18.0f);
    EXPECT_EQ(c.cutRequested, 0);
}

TEST_F(ScriptCamTest, AnglesOffsetsPlacingBlendingAndRestoring)
{
    const float target[3] = {0.0f, 100.0f, 0.0f};
    const float eye[3] = {0.0f, 400.0f, -400.0f};
    ScriptCam_Place(target, eye);
    EXPECT_EQ(g_ScriptCamera.eyeSpring.position[2], -400.0f);
    int32_t yaw, pitch;
    float distance;
    ScriptCam_GetAngles(&yaw, &pitch, &distance);
    EXPECT_FLOAT_EQ(distance, 500.0f);
    EXPECT_EQ(yaw, 0);
    EXPECT_EQ(pitch, ZkMath_ASinAngle(-0.6f));

    g_ScriptCamera.radius = 200.0f;
    g_ScriptCamera.yaw = 0x4000;
    g_ScriptCamera.pitch = 0;
    float offset[3];
    ScriptCam_OffsetFromAngles(offset);
    EXPECT_NEAR(offset[0], 200.0f, 0.5f);
    EXPECT_NEAR(offset[1], 0.0f, 0.5f);
    EXPECT_NEAR(offset[2], 0.0f, 0.5f);

    SReplayCameraData a = Shot(CAMERA_TYPE_FIXED, 20.0f, 0.0f, 100.0f, 0.0f);
    SReplayCameraData b = Shot(CAMERA_TYPE_RELATIVE, 60.0f, 400.0f, 300.0f, 0.0f);
    b.keepOffset = 1;
    b.lookOffset[1] = 40.0f;
    SReplayCameraData out;
    const struct {
        float t, zoom, x;
    } blends[] = {{0.25f, 30.0f, 100.0f}, {-1.0f, 20.0f, 0.0f}, {3.0f, 60.0f, 400.0f}};
    for (const auto& k : blends) {
        ScriptCam_BlendData(&out, &a, &b, k.t);
        EXPECT_EQ(out.type, CAMERA_TYPE_FIXED) << k.t;
        EXPECT_EQ(out.keepOffset, 0u) << k.t;
        EXPECT_FLOAT_EQ(out.zoom, k.zoom) << k.t;
        EXPECT_FLOAT_EQ(out.eyeOffset[0], k.x) << k.t;
        EXPECT_FLOAT_EQ(out.lookOffset[1], k.x / 10.0f) << k.t;
    }

    ScriptCamera saved = *ScriptCam_Get();
    const float far[3] = {900.0f, 900.0f, 900.0f};
    ScriptCam_Place(far, far);
    ScriptCam_Restore(&saved);
    float now[3];
    ScriptCam_GetEye(now);
    EXPECT_EQ(now[2], -400.0f);

    g_ScriptCamera.targetVelocity[0] = 3.0f;
    g_ScriptCamera.eyeVelocity[2] = 4.0f;
    ScriptCam_ResetVelocities();
    EXPECT_EQ(g_ScriptCamera.targetVelocity[0], 0.0f);
    EXPECT_EQ(g_ScriptCamera.eyeVelocity[2], 0.0f);
}

TEST_F(ScriptCamTest, TheEffectFlagShowsTheFullScreenEffectWhileNoReplayShows)
{
    const float focus[3] = {0.0f, 100.0f, 0.0f};
    SReplayCameraData shot = Shot(CAMERA_TYPE_FIXED, 36.0f, 0.0f, 300.0f, 500.0f);
    shot.init = Camera_ActionReplayInitEffect;
    Start(shot, focus);
    EXPECT_EQ(FrontEnd_IsFullScreenEffectShown(), 1);
    shot.init = nullptr;
    Start(shot, focus);
    EXPECT_EQ(FrontEnd_IsFullScreenEffectShown(), 0);
}

// ---------------------------------------------------------------------------
// The camera commands as the director runs them.

const DirectorCommand* FindRow(const char* name)
{
    for (const DirectorCommand* table : {g_DirectorBuiltinCommands, g_DirectorGameCommands})
        for (const DirectorCommand* r = table; r->name; ++r)
            if (std::strcmp(r->name, name) == 0)
                return r;
    return nullptr;
}

TEST_F(ScriptCamTest, OnlyTheCutRequestOfTheCameraCommandsActs)
{
    const char* const names[] = {
        "Set_Lens_For_Camera",    "Set_Type_Of_Camera",         "Set_Look_From_X",
        "Set_Look_From_Y",        "Set_Look_From_Z",            "Set_Look_At_Offset_X",
        "Set_Look_At_Offset_Y",   "Set_Look_At_Offset_Z",       "Set_Screen_Offset_X",
        "Set_Screen_Offset_Y",    "Set_FOV_For_Camera",         "Set_Velocity_Scale_For_Camera",
        "Request_Camera_Cut",     "Set_Horizontal_Rotation_Speed_For_Camera",
        "Set_Vertical_Rotation_Speed_For_Camera", "Set_Flipped_Look_From_Z",
    };
    const int32_t ids[] = {18, 22, 23, 24, 25, 26, 27, 28, 29, 30, 19, 20, 21, 16, 17, 31};
    // The table holds the category's rows in this order.
    const DirectorCommand* first = FindRow(names[0]);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(first + i, FindRow(names[i])) << names[i];
    }
    const float focus[3] = {0.0f, 100.0f, 0.0f};
    Start(Shot(CAMERA_TYPE_FIXED, 36.0f, 0.0f, 300.0f, 500.0f), focus);
    for (int i = 0; i < 16; ++i) {
        const DirectorCommand* row = FindRow(names[i]);
        ASSERT_NE(row, nullptr) << names[i];
        EXPECT_EQ(row->id, uint32_t(ids[i])) << names[i];
        EXPECT_EQ(row->category, 2u) << names[i];
        ScriptCamera before;
        std::memcpy(&before, &g_ScriptCamera, sizeof before);
        DirectorCommandWord word{};
        word.parameter = 0xFF38;   // -200
        EXPECT_EQ(row->start(nullptr, &word, row), kDirectorStatusDone) << names[i];
        if (std::strcmp(names[i], "Request_Camera_Cut") == 0) {
            EXPECT_EQ(g_ScriptCamera.cutRequested, 1);
            g_ScriptCamera.cutRequested = 0;
        }
        EXPECT_EQ(std::memcmp(&before, &g_ScriptCamera, sizeof before), 0) << names[i];
    }
}

TEST_F(ScriptCamTest, ACutRequestSnapsTheNextVelocityUpdateOnly)
{
    const float focus[3] = {0.0f, 100.0f, 0.0f};
    SReplayCameraData shot = Shot(CAMERA_TYPE_FIXED, 36.0f, 0.0f, 300.0f, 500.0f);
    Start(shot, focus);
    shot.eyeOffset[0] = 600.0f;
    ScriptCam_Begin(&shot, 1);
    Request_Camera_Cut(0);
    ScriptCam_Update(&view, focus, kZero, focus, 0, kDt, 1);
    float e[3];
    ScriptCam_GetEye(e);
    EXPECT_EQ(e[0], 600.0f);
    shot.eyeOffset[0] = 0.0f;
    ScriptCam_Begin(&shot, 1);
    ScriptCam_Update(&view, focus, kZero, focus, 0, kDt, 1);
    ScriptCam_GetEye(e);
    EXPECT_FLOAT_EQ(e[0], 600.0f - 6.0f);
}

} // namespace
