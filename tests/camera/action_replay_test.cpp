/*
 * Checks the replay cameras, from the built-in table and the camera file to the random pick, and
 * then the viewer that plays a replay: its orbit, its rate and its focus. The tests work on two
 * globals, the viewer g_ActionReplay and the table g_ActionReplayCameras, which the fixture resets
 * before each test. File tests build cameras in memory, turn them into bytes with the writer and
 * read them back into the table. Orbit and rate tests set the viewer's fields by hand and then
 * call a single step or query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/camera/ActionReplay.h"
#include "Game/camera/ReplayHooks.h"
#include "Game/camera/ScriptCam.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "lib/replaycam_writer.h"

namespace {

// Cameras told apart by their zoom: camera i of a file has zoom 1000 + i.
std::vector<SReplayCameraData> FileCameras(int count)
{
    std::vector<SReplayCameraData> cameras(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SReplayCameraData& c = cameras[size_t(i)];
        // Clearing the record leaves spring and init null, so the values found after a read must
        // have been filled in by the reader.
        c = {};
        c.type = CAMERA_TYPE_FIXED;
        // The built-in cameras have 0 here, so a 1 in the table shows that the record came from
        // the file.
        c.keepOffset = 1;
        c.zoom = 1000.0f + float(i);
        c.lookOffset[1] = float(i);
        c.eyeOffset[0] = -float(i);
        c.eyeOffset[2] = 5.0f;
    }
    return cameras;
}

struct ActionReplayTest : ::testing::Test {
    void SetUp() override
    {
        g_ActionReplay = {};
        // Reading a file overwrites entries of the table, so it has to be put back as well as the
        // viewer.
        ActionReplay_ResetCameras();
    }
};

TEST_F(ActionReplayTest, BuiltInCamerasAreReplayShots)
{
    for (int i = 0; i < kActionReplayCameras; ++i) {
        const SReplayCameraData& c = g_ActionReplayCameras[i];
        EXPECT_TRUE(c.type == CAMERA_TYPE_FIXED || c.type == CAMERA_TYPE_RELATIVE) << i;
        EXPECT_EQ(c.keepOffset, 0u) << i;
        EXPECT_EQ(c.spring, &ActionReplay_Spring) << i;
        EXPECT_EQ(c.init, &Camera_ActionReplayInit) << i;
        EXPECT_GT(c.zoom, 0.0f) << i;
    }
}

// The header is not trusted: the records read are the ones both the 48
// cameras and the bytes hold, whatever the count and record size say.
TEST_F(ActionReplayTest, CameraFileFillsAsFarAsItGoes)
{
    // Cutting 20 bytes off five records of 44 leaves four whole ones and 24 bytes of the fifth, so
    // four are read. A header count of 60 over ten records gives ten.
    const struct {
        const char* what;
        int records;          // written
        int64_t count;        // in the header (-1: the true one)
        uint32_t recordSize;
        size_t cut;           // bytes taken off the end
        int expected;
    } cases[] = {
        {"all 48", 48, -1, 44, 0, 48},
        {"50 fill the 48", 50, -1, 44, 0, 48},
        {"40 fill the first 40", 40, -1, 44, 0, 40},
        {"a count beyond the bytes", 10, 60, 44, 0, 10},
        {"a huge count", 3, 0xFFFFFFFF, 44, 0, 3},
        {"a record cut short", 5, -1, 44, 20, 4},
        {"another record size is read as 44", 6, -1, 40, 0, 6},
        {"no records", 0, 48, 44, 0, 0},
    };
    for (const auto& c : cases) {
        ActionReplay_ResetCameras();
        // A copy taken before the read, to compare with the last entry when the file does not
        // reach it.
        const SReplayCameraData builtIn = g_ActionReplayCameras[kActionReplayCameras - 1];
        std::vector<uint8_t> bytes = ReplayCam_Write(FileCameras(c.records), c.recordSize, c.count);
        bytes.resize(bytes.size() - c.cut);
        EXPECT_EQ(ActionReplay_ReadCameras(bytes.data(), uint32_t(bytes.size()), "test.cam"), c.expected) << c.what;
        for (int i = 0; i < c.expected; ++i) {
            const SReplayCameraData& cam = g_ActionReplayCameras[i];
            EXPECT_EQ(cam.zoom, 1000.0f + float(i)) << c.what << " " << i;
            EXPECT_EQ(cam.type, uint32_t(CAMERA_TYPE_FIXED)) << c.what;
            EXPECT_EQ(cam.keepOffset, 1u) << c.what;
            EXPECT_EQ(cam.lookOffset[1], float(i)) << c.what;
            EXPECT_EQ(cam.eyeOffset[0], -float(i)) << c.what;
            EXPECT_EQ(cam.spring, &ActionReplay_Spring) << c.what;
            EXPECT_EQ(cam.init, &Camera_ActionReplayInit) << c.what;
        }
        // With all 48 filled there is no built-in camera left, and index 48 would lie past the end
        // of the table.
        if (c.expected < kActionReplayCameras) {
            // File cameras start at zoom 1000, so a smaller zoom marks a built-in one.
            EXPECT_LT(g_ActionReplayCameras[c.expected].zoom, 1000.0f) << c.what << ": a built-in camera stays";
            EXPECT_EQ(g_ActionReplayCameras[kActionReplayCameras - 1].zoom, builtIn.zoom) << c.what;
        }
    }
}

TEST_F(ActionReplayTest, CameraFileShorterThanItsHeaderIsRefused)
{
    const std::vector<uint8_t> bytes = ReplayCam_Write(FileCameras(2));
    // The bytes are a valid file of two cameras; only the size passed in is too small, so the
    // refusal must rest on that size.
    for (uint32_t size : {0u, 1u, 7u}) {
        ActionReplay_ResetCameras();
        const float zoom = g_ActionReplayCameras[0].zoom;
        EXPECT_EQ(ActionReplay_ReadCameras(bytes.data(), size, "short.cam"), 0) << size;
        EXPECT_EQ(g_ActionReplayCameras[0].zoom, zoom) << size;
    }
    EXPECT_EQ(ActionReplay_ReadCameras(nullptr, 100, "none.cam"), 0);
}

TEST_F(ActionReplayTest, MissingCameraFileKeepsTheBuiltInSet)
{
    const float zoom = g_ActionReplayCameras[5].zoom;
    EXPECT_EQ(ActionReplay_LoadCameras("pc:no_such_replay.cam"), 0);
    EXPECT_EQ(g_ActionReplayCameras[5].zoom, zoom);
}

// Doubled picks of 48 and 50 fall back to camera 0: the first pair comes up
// three times as often as any other.
TEST_F(ActionReplayTest, CameraPickFavoursTheFirstPair)
{
    // A fixed seed gives the same picks on every run, so the bounds below can't fail by chance.
    ZkRandom_Seed(&g_GameRandom, 12345);
    int counts[kActionReplayCameras] = {};
    // There are 26 equally likely draws, so 26000 picks give each about 1000. Camera 0 collects
    // three of them and lands near 3000.
    constexpr int kPicks = 26000;
    for (int i = 0; i < kPicks; ++i) {
        ActionReplay_PickCamera();
        const int index = g_ActionReplay.cameraIndex;
        // These must stop the test, because the index is used on the counts array below.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, kActionReplayCameras);
        ASSERT_EQ(index % 2, 0);
        ++counts[index];
    }
    for (int i = 2; i < kActionReplayCameras; i += 2) {
        EXPECT_GT(counts[i], 700) << i;
        EXPECT_LT(counts[i], 1300) << i;
        EXPECT_GT(counts[0], 2 * counts[i]) << i;
    }
    EXPECT_GT(counts[0], 2600);
    EXPECT_LT(counts[0], 3400);
}

TEST_F(ActionReplayTest, OrbitSweepsOverATurnAndStaysAboveTheFloor)
{
    ActionReplayOrbit& o = g_ActionReplay.orbit;
    o.startYaw = 0;
    o.startPitch = 2000;
    o.radius = 500.0f;
    const float focus[3] = {100.0f, 150.0f, -200.0f};
    float eye[3];
    ActionReplay_OrbitEye(0.0f, focus, eye);
    // The distance along the floor. A pitch of 2000 units is about 11 degrees, so the radius of
    // 500 splits into about 490.8 flat and 95.3 up; with a yaw of 0 the flat part lies wholly
    // along z.
    const float flat = ZkMath_Cos(2000) * 500.0f;
    EXPECT_NEAR(eye[0], focus[0], 0.05f);
    EXPECT_NEAR(eye[1], focus[1] + ZkMath_Sin(2000) * 500.0f, 0.05f);
    EXPECT_NEAR(eye[2], focus[2] + flat, 0.05f);
    // The end: 66446 units on, 910 past a whole turn; the dip is gone again.
    ActionReplay_OrbitEye(1.0f, focus, eye);
    EXPECT_NEAR(eye[0], focus[0] + ZkMath_Sin(66446) * flat, 1e-2f);
    EXPECT_NEAR(eye[2], focus[2] + ZkMath_Cos(66446) * flat, 1e-2f);
    EXPECT_NEAR(eye[1], focus[1] + ZkMath_Sin(2000) * 500.0f, 1.0f);
    // Half way the pitch dips by 2730 units.
    ActionReplay_OrbitEye(0.5f, focus, eye);
    // The pitch is now -730 units, about 4 degrees below level, which puts the eye about 35 under
    // the focus height of 150. That is still well above the lowest height, so the limit plays no
    // part here.
    EXPECT_NEAR(eye[1], focus[1] + ZkMath_Sin(2000 - 2730) * 500.0f, 2.0f);
    // A low focus and a steep dip are held at 25 cm.
    const float low[3] = {0.0f, 0.0f, 0.0f};
    // From a level start the dip alone would put the eye about 129 below the floor.
    o.startPitch = 0;
    ActionReplay_OrbitEye(0.5f, low, eye);
    EXPECT_FLOAT_EQ(eye[1], kActionReplayOrbitLowest);
}

TEST_F(ActionReplayTest, MatrixEasesTheRateOutAndBackIn)
{
    ActionReplayViewer& v = g_ActionReplay;
    v.orbit.on = 1;
    v.orbit.savedRate = 0.8f;
    v.orbit.heldRate = 0.8f;
    v.orbit.progress = 0.0f;
    v.rate = 0.8f;
    // Half way through the ease-out: s(0.5) = 0.5.
    EXPECT_EQ(ActionReplay_StepMatrix(0.05f * kActionReplayMatrixTime), 1);
    EXPECT_NEAR(v.rate, 0.4f, 1e-4f);
    EXPECT_EQ(ActionReplay_StepMatrix(0.049f * kActionReplayMatrixTime), 1);
    const float last = v.rate;
    EXPECT_LT(last, 0.01f);
    // Between the ease points the rate keeps the last ease-out value.
    EXPECT_EQ(ActionReplay_StepMatrix(0.4f * kActionReplayMatrixTime), 1);
    EXPECT_EQ(v.rate, last);
    // Half way through the ease-in.
    EXPECT_EQ(ActionReplay_StepMatrix(0.451f * kActionReplayMatrixTime), 1);
    EXPECT_NEAR(v.rate, 0.4f, 1e-3f);
    // This passes 1.0, so the step returns 3 instead of 1, switches the orbit off and puts back
    // the saved rate exactly.
    EXPECT_EQ(ActionReplay_StepMatrix(0.06f * kActionReplayMatrixTime), 3);
    EXPECT_EQ(v.orbit.on, 0);
    EXPECT_EQ(v.rate, 0.8f);
}

TEST_F(ActionReplayTest, HoldKeepsTheRateToRestore)
{
    ActionReplayViewer& v = g_ActionReplay;
    v.rate = 0.65f;
    ActionReplay_HoldRate();
    EXPECT_EQ(v.rate, 0.0f);
    // A second hold does not take the held 0 as the rate to restore.
    ActionReplay_HoldRate();
    ActionReplay_RestoreRate();
    EXPECT_EQ(v.rate, 0.65f);
    EXPECT_EQ(v.hold, 0);
    // Nothing held, nothing restored.
    v.rate = 0.3f;
    ActionReplay_RestoreRate();
    EXPECT_EQ(v.rate, 0.3f);
}

TEST_F(ActionReplayTest, FocusAndBackgroundQueriesFollowTheirSetters)
{
    ActionReplayViewer& v = g_ActionReplay;
    const float point[3] = {1.0f, 2.0f, 3.0f};
    ActionReplay_SetFocusPoint(point);
    EXPECT_EQ(v.focus, kActionReplayFocusPoint);
    EXPECT_EQ(ActionReplay_IsFocusOnPlayer(), 0);
    float at[3], velocity[3];
    // The rate is not zero, so the zero velocity comes from the focus being a fixed point and not
    // from a stopped replay.
    v.rate = 0.5f;
    ActionReplay_GetFocus(at, velocity);
    EXPECT_EQ(at[2], 3.0f);
    EXPECT_EQ(velocity[0], 0.0f);
    ActionReplay_SetBackgroundPoint(point);
    EXPECT_EQ(v.backgroundType, kActionReplayBackgroundPoint);
    EXPECT_EQ(v.backgroundPlayer, nullptr);
    // The stored background player is null too, yet asking for null must give 0, because the
    // background is a point.
    EXPECT_EQ(ActionReplay_IsBackgroundPlayer(nullptr), 0);
    // No buffer, no replay: the side is the home end.
    EXPECT_EQ(ActionReplay_GetSide(), 1);
}

} // namespace
