// Head and eye look-at: the head's limits and turning speed, the return to
// the animation's head, the eyes' range and their jump ahead, the head
// joint's matrix, and who takes part.
#include <cmath>

#include "Game/moves/HeadLookAt.h"
#include "moves/small_moves_fixture.h"

namespace {

constexpr float kDegrees = 65536.0f / 360.0f;

class HeadLookAt : public SmallMoves {
protected:
    void SetUp() override
    {
        SmallMoves::SetUp();
        PutAt(e, 0.0f, 0.0f, 0.0f, 0);
        Mvs_BuildJointMatrices();
        SetHead(0);
    }

    void SetHead(int32_t yaw)
    {
        float* h = e->move->headRotation;
        h[0] = 1.0f;
        h[1] = h[2] = h[3] = 0.0f;
        ZkMath_QuatRotateY(h, yaw);
    }

    // A point at the distance from the head, by yaw and pitch (up positive)
    // from the body's facing.
    const float* Around(int32_t yaw, int32_t pitchUp, float distance)
    {
        const float* head = &e->joints[kJointHead].m[12];
        const float c = ZkMath_Cos(pitchUp);
        at[0] = head[0] + distance * c * ZkMath_Sin(yaw);
        at[1] = head[1] + distance * ZkMath_Sin(pitchUp);
        at[2] = head[2] + distance * c * ZkMath_Cos(yaw);
        return at;
    }

    void Track(const float* point)
    {
        e->move->lookState = kLookModeTracking;
        for (int k = 0; k < 3; ++k)
            e->move->lookTarget[k] = point[k];
    }

    // The head rotation's yaw and pitch (down positive) of its forward axis.
    void HeadAngles(int32_t* yaw, int32_t* pitch) const
    {
        static constexpr float kForward[3] = {0.0f, 0.0f, 1.0f};
        float f[3];
        ZkMath_QuatRotateVector(e->move->headRotation, kForward, f);
        *yaw = ZkMath_ATan2Angle(f[0], f[2]);
        *pitch = -ZkMath_ATan2Angle(f[1], std::sqrt(f[0] * f[0] + f[2] * f[2]));
    }

    void Converge(int frames = 120)
    {
        g_SimFrameDt = kDt;
        for (int i = 0; i < frames; ++i)
            Mvs_UpdateHeadLookAt(e);
    }

    float at[3] = {};
};

TEST_F(HeadLookAt, TheHeadTurnsTowardTheTargetWithinItsLimits)
{
    struct Case {
        int32_t yaw, pitchUp;
        int32_t wantYaw, wantPitch;
    };
    const Case cases[] = {
        {int32_t(30 * kDegrees), 0, int32_t(30 * kDegrees), 0},
        {int32_t(-30 * kDegrees), 0, int32_t(-30 * kDegrees), 0},
        {int32_t(100 * kDegrees), 0, kHeadYawLimit, 0},           // past 55 degrees
        {int32_t(-179 * kDegrees), 0, -kHeadYawLimit, 0},         // behind him
        {0, int32_t(-60 * kDegrees), 0, kHeadPitchLimit},         // far below
        {0, int32_t(60 * kDegrees), 0, -kHeadPitchLimit},         // far above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        SetHead(0);
        Track(Around(c.yaw, c.pitchUp, 500.0f));
        Converge();
        int32_t yaw, pitch;
        HeadAngles(&yaw, &pitch);
        EXPECT_NEAR(yaw, c.wantYaw, 60);
        EXPECT_NEAR(pitch, c.wantPitch, 60);
        EXPECT_EQ(e->move->lookState, kLookModeTracking);
    }
}

TEST_F(HeadLookAt, TheTargetIsSeenFromTheBodysFacing)
{
    Anim_SetFacing(e, 16384);
    Mvs_BuildJointMatrices();
    SetHead(0);
    // Straight ahead of a body facing +x: no turn of the head.
    Track(Around(16384, 0, 500.0f));
    Converge();
    int32_t yaw, pitch;
    HeadAngles(&yaw, &pitch);
    EXPECT_NEAR(yaw, 0, 60);
}

TEST_F(HeadLookAt, TheHeadTurnsAtMostATurnASecond)
{
    Track(Around(int32_t(50 * kDegrees), 0, 500.0f));
    g_SimFrameDt = kDt;
    Mvs_UpdateHeadLookAt(e);
    int32_t yaw, pitch;
    HeadAngles(&yaw, &pitch);
    EXPECT_NEAR(yaw, 1092, 30);
}

TEST_F(HeadLookAt, AReturnOfTenThousandUnitsTakesTenFramesThenTheModeIsOff)
{
    SetHead(10000);
    e->move->lookState = kLookModeReturning;
    g_SimFrameDt = kDt;
    for (int i = 0; i < 9; ++i)
        Mvs_UpdateHeadLookAt(e);
    EXPECT_EQ(e->move->lookState, kLookModeReturning);
    Mvs_UpdateHeadLookAt(e);
    EXPECT_EQ(e->move->lookState, kLookModeOff);
    int32_t yaw, pitch;
    HeadAngles(&yaw, &pitch);
    EXPECT_NEAR(yaw, 0, 8);
}

TEST_F(HeadLookAt, TheHeadJointIsTheHeadRotationOnTheNeck)
{
    SetHead(8192);
    e->move->lookState = kLookModeTracking;
    Mvs_WriteHeadJoint(e);
    const float* neck = e->joints[13].m;
    const float* head = e->joints[kJointHead].m;
    // The head's z axis is the neck's turned by 45 degrees about its y axis.
    const float s = ZkMath_Sin(8192), c = ZkMath_Cos(8192);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(head[8 + k], s * neck[k] + c * neck[8 + k], 1e-3f) << k;
    // Its pivot is the bone offset from the neck.
    float pivot[3];
    for (int k = 0; k < 3; ++k)
        pivot[k] = neck[12 + k] + g_PlayerBoneOffsets[kJointHead][0] * neck[k] +
                   g_PlayerBoneOffsets[kJointHead][1] * neck[4 + k] + g_PlayerBoneOffsets[kJointHead][2] * neck[8 + k];
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(head[12 + k], pivot[k], 1e-3f) << k;
}

TEST_F(HeadLookAt, TheEyesHoldTheirPointInRangeAndJumpAheadOutOfIt)
{
    const float* inside = Around(int32_t(30 * kDegrees), int32_t(10 * kDegrees), 800.0f);
    for (int k = 0; k < 3; ++k)
        e->move->gazePoint[k] = inside[k];
    Mvs_UpdateEyeLookAt(e);
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(e->move->gazePoint[k], inside[k]);
    EXPECT_NEAR(e->move->lookAt[1], int32_t(30 * kDegrees), 40);
    EXPECT_NEAR(e->move->lookAt[0], int32_t(-10 * kDegrees), 40);

    const float* outside = Around(int32_t(60 * kDegrees), 0, 800.0f);
    for (int k = 0; k < 3; ++k)
        e->move->gazePoint[k] = outside[k];
    Mvs_UpdateEyeLookAt(e);
    EXPECT_EQ(e->move->lookAt[1], kEyeYawLimit);
    const float* ahead = Around(0, 0, kGazeResetDistance);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(e->move->gazePoint[k], ahead[k], 2.0f) << k;
}

TEST_F(HeadLookAt, BenchPlayersNotShownKeepTheirAnimationsHead)
{
    SimBench* b = g_SimBenchList;
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->ent.move, nullptr);
    b->flags = 0;
    MoveState* m = b->ent.move;
    m->lookState = kLookModeTracking;
    for (int k = 0; k < 3; ++k)
        m->lookTarget[k] = 1000.0f;
    m->headRotation[0] = 0.5f;
    Mvs_ApplyHeadLookAt();
    EXPECT_FLOAT_EQ(m->headRotation[0], 0.5f);
    // The players' heads ran: a tracking head moved toward its target.
    Track(Around(int32_t(40 * kDegrees), 0, 500.0f));
    Mvs_ApplyHeadLookAt();
    int32_t yaw, pitch;
    HeadAngles(&yaw, &pitch);
    EXPECT_GT(yaw, 500);
}

} // namespace
