/*
 * Advances an unheld ball by one step, with one entry point per ball state working on a `next`
 * block. Flight is integrated over the full step as a trial; a floor crossing then cuts the length
 * and redoes the step up to the contact, otherwise the board and rim are tested. The shot and
 * rebound steps run that flight first and apply their rules to the state it leaves. Impulses go
 * into momentum and angular momentum, and the integrator brings the velocities back in line. With
 * `predict` set, no events are raised and the bounce record stays as it is.
 */
#include "Game/physics/BallFlight.h"

#include <algorithm>
#include <cmath>

#include "Game/physics/Ball.h"
#include "Game/physics/Basket.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/PhyVector.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

// The approach value turns a minimum rebound into the arrival speed that yields it. For the board
// 0.091 * 1.5384615 is 0.14 m/s, and 0.65 of that is 0.091 again, so restitution and approach must
// be changed together.
const BallMaterial g_BallFloorMaterial = {0.8f, 0.9f, 0.02f, 1.25f, 0.0f};
const BallMaterial g_BallBoardMaterial = {0.65f, 0.7f, 0.02f, 1.5384615f, 0.091f};
const BallMaterial g_BallRimMaterial = {0.55f, 0.8f, 0.02f, 1.8181818f, 0.015f};

// While this is non-zero, BounceOnFloor leaves the recorded time alone.
int32_t g_BounceRecordLocked = 0;
float g_BounceRecordTime = 0.0f;

namespace {

constexpr float kUp[3] = {0.0f, 1.0f, 0.0f};
constexpr float kBasketZoneZ = 1236.34509f;     // cm: the flight looks for the basket past it
constexpr float kBasketZoneX = 103.505f;
constexpr float kBasketZ = 1272.54f;
constexpr float kBasketZM = 12.7254f;
constexpr float kContactStandOff = 0.00005f;    // m the contact point is moved off the surface
constexpr float kLevelSurface = 0.866025f;      // normals within 30 degrees of up
constexpr float kRollDampingSpeed = 0.05f;
constexpr float kInverseGravity = 0.102526255f;
constexpr float kRollingStopSpeed = 0.05f;      // m/s
constexpr float kRollingStopSpin = 0.2f;        // rad/s
constexpr float kDegreesToRadians = 0.0174532925f;

// The net: rows by the depth of the centre below the rim (m), curves of the
// distance from the basket's axis (m).
constexpr float kNetTop = 3.048f;
constexpr float kNetSpring = 1500.0f;           // N/m
constexpr float kNetRadialDamping = 15.0f;      // N s/m
constexpr float kNetVerticalDamping = 10.0f;
constexpr float kNetSpinDamping = 360.0f;       // degrees/s

constexpr Curve2D<3> kNetSpringFactor = {3, {{0.0f, 1, {{0.0f, 1.0f}}},
                                             {0.1f, 1, {{0.0f, 0.75f}}},
                                             {0.2f, 1, {{0.0f, 0.5f}}}}};
constexpr Curve2D<3> kNetDampingFactor = {3, {{0.0f, 1, {{0.0f, 1.0f}}},
                                              {0.1f, 1, {{0.0f, 1.0f}}},
                                              {0.2f, 1, {{0.0f, 1.0f}}}}};
// Each row gives its depth, its number of points and then pairs of distance and value. Here a ball
// level with the rim may cross at 0.9 m/s on the axis but only 0.15 m/s at 0.2 m from it.
constexpr Curve2D<3> kNetHorizontalLimit = {3, {{0.0f, 2, {{0.0f, 0.9f}, {0.2f, 0.15f}}},
                                                {0.1f, 1, {{0.0f, 0.1f}}},
                                                {0.2f, 1, {{0.0f, 0.02f}}}}};
constexpr Curve2D<3> kNetFallLimit = {3, {{0.0f, 1, {{0.0f, 4.0f}}},
                                          {0.1f, 1, {{0.0f, 2.0f}}},
                                          {0.2f, 1, {{0.0f, 1.0f}}}}};
constexpr Curve2D<3> kNetSpinLimit = {3, {{0.0f, 1, {{0.0f, 1440.0f}}},
                                          {0.1f, 1, {{0.0f, 360.0f}}},
                                          {0.2f, 1, {{0.0f, 45.0f}}}}};

// Zero counts as the positive side, so the result is never 0 and can be used as a factor.
int32_t SideOf(float z) { return z >= 0.0f ? 1 : -1; }

// Flips only the game half (position and velocity); the SI half keeps its true coordinates.
void Mirror(BallPhysics* p, int32_t side)
{
    p->position[2] *= float(side);
    p->velocity[2] *= float(side);
}

// Both halves and the momentum are set together, because the integrator works from momentum and
// would bring a leftover fall back.
void PutOnFloor(BallPhysics* p)
{
    p->position[1] = kBallRadius;
    p->velocity[1] = 0.0f;
    p->bodyPosition[1] = kBallFloorPlane;
    p->bodyVelocity[1] = 0.0f;
    p->momentum[1] = 0.0f;
}

// The floor bounce: a slow one ends the flight in a roll; otherwise the
// bounce record notes it.
void BounceOnFloor(SimBall* ball, BallPhysics* next, int predict)
{
    if (!predict)
        g_PhyBallEvents.hitFloor(ball);
    // This is the speed after the bounce, so the test asks whether the ball still leaves the floor
    // fast enough to fly.
    if (next->velocity[1] < kBallRestSpeed) {
        PutOnFloor(next);
        Phy_SetBallStepState(ball, kBallStateRolling, predict);
        if (!predict)
            g_PhyBallEvents.atRest();
        return;
    }
    if (predict || g_BounceRecordLocked)
        return;
    // A loose ball's first bounce stores the release time and locks the record. In other states
    // the current time is stored without a lock, so a later bounce overwrites it.
    if (ball->state == kBallStateLoose) {
        g_BounceRecordLocked = 1;
        g_BounceRecordTime = ball->releaseTime;
    } else {
        g_BounceRecordTime = g_SimTime;
    }
}

// Expects `length` as the contact tests left it, so the stored time is that of the contact and not
// of the step's end. A step that meets both rim and board is counted as a rim contact only.
void RecordContacts(SimBall* ball, const BallPhysics* current, const BallPhysics* next, float length,
                    uint32_t rim, uint32_t board)
{
    BallContactRecord& c = ball->contacts;
    const float when = ball->timeBase + length;
    if (rim & kRimFlagContact) {
        // Velocities and position are kept for the first rim contact alone; later ones only raise
        // the count and move the latest time.
        if (c.rimCount == 0) {
            PhyVec_Copy(c.rimVelocityBefore, current->bodyVelocity);
            PhyVec_Copy(c.rimVelocityAfter, next->bodyVelocity);
            PhyVec_Copy(c.rimPosition, next->bodyPosition);
            c.firstRimTime = when;
        }
        ++c.rimCount;
        c.latestRimTime = when;
    } else if (board) {
        if (c.boardCount == 0)
            c.firstBoardTime = when;
        ++c.boardCount;
        c.latestBoardTime = when;
    }
}

// Rim, bracket and backboard, tested with the basket mirrored to +z.
void MeetBasket(SimBall* ball, BallPhysics* next, BallPhysics* current, float* length, bool noContact,
                float speed, int predict)
{
    // The side comes from the end of the step and is used for both blocks, so the two stay
    // comparable. Ball flags and contact records change in predicted steps too; only the events
    // are held back.
    const int32_t side = SideOf(next->position[2]);
    Mirror(current, side);
    Mirror(next, side);
    uint32_t board = 0;
    uint32_t rim = 0;
    // Either end of the step is enough, so a fast ball that enters or leaves the zone within one
    // step is still tested.
    const bool nearBasket = current->position[2] > kBasketZoneZ || next->position[2] > kBasketZoneZ;
    const bool underBoard = std::fabs(current->position[0]) < kBasketZoneX || std::fabs(next->position[0]) < kBasketZoneX;
    if (nearBasket && underBoard && !noContact) {
        board = Phy_TestBackboard(length, next, current, side);
        if (board) {
            ball->flags |= kBallFlagBoardTouched;
            if (!predict) {
                float at[3];
                PhyVec_Scale(at, current->bodyPosition, 100.0f);
                g_PhyBallEvents.hitBackboard(at, speed);
                if (board & (kBoardFlagTop | kBoardFlagBack))
                    g_PhyBallEvents.outOfBounds(ball, 1, side);
            }
            // A pass ends on any board contact, a shot only on the board's side. A shot off the
            // front face stays a shot, which lets a bank shot go on to the rim.
            if (ball->state == kBallStatePass || (ball->state == kBallStateShot && (board & kBoardFlagSide)))
                Phy_SetBallStepState(ball, kBallStateOffRim, predict);
        }
        rim = Phy_TestRim(length, next, current, side);
    }
    // The tests work in true court coordinates on the SI half.
    Phy_WriteBallGameHalf(current);
    // Rebuilding the game half from the SI half also undoes the mirroring, so it has to come
    // before the events and the contact record read these blocks.
    Phy_WriteBallGameHalf(next);
    if (rim & kRimFlagContact) {
        ball->flags = (ball->flags | kBallFlagRimTouched | kBallFlagRimThisStep) & ~kBallFlagTipped;
        if (!predict) {
            g_PhyBallEvents.basketReact(0, side, nullptr, nullptr);
            g_PhyBallEvents.hitRim(ball, current->position, speed);
        }
        // A shot that touches the rim keeps its state, as it may still drop in.
        if (ball->state == kBallStatePass)
            Phy_SetBallStepState(ball, kBallStateOffRim, predict);
    }
    if (rim & kRimFlagMade) {
        if (!predict)
            g_PhyBallEvents.basketMade(ball, side);
        Phy_SetBallStepState(ball, kBallStateThroughNet, predict);
    }
    RecordContacts(ball, current, next, *length, rim, board);
}

// A shot whose release point moved after its candidates were thrown closes
// the gap over most of its flight.
void CorrectShotPath(SimBall* ball, BallPhysics* next, float length)
{
    // Shifts the position only and leaves the velocity alone, so the arc keeps its shape. The
    // state is checked after the contacts, so a shot that has just gone in or come off the board
    // is no longer corrected.
    BallPathCorrection& c = ball->correction;
    if (ball->correctionOff || ball->state != kBallStateShot || !(c.timeLeft > 0.0f))
        return;
    // The last slice is cut to the time left. With 0.05 s left and steps of 0.02 s, the slices are
    // 0.02, 0.02 and 0.01 s.
    const float s = std::min(length, c.timeLeft);
    for (int i = 0; i < 3; ++i) {
        next->bodyPosition[i] += c.rate[i] * s;
        c.offset[i] -= c.rate[i] * s;
    }
    c.timeLeft -= s;
    // Whatever rounding has left of the offset is added at the end, so the whole gap is closed
    // exactly.
    if (c.timeLeft <= 0.0f)
        for (int i = 0; i < 3; ++i) {
            next->bodyPosition[i] += c.offset[i];
            c.offset[i] = 0.0f;
        }
    for (int i = 0; i < 3; ++i)
        next->position[i] = next->bodyPosition[i] * 100.0f;
}

float NetCurve(const Curve2D<3>& curve, float depth, float r) { return Hur_EvalCurve2D(&curve, depth, r); }

// Scales the vector down to at most the limit.
void LimitLength(float* v, int count, float limit)
{
    // All components are scaled by one factor, which keeps the direction.
    float sq = 0.0f;
    for (int i = 0; i < count; ++i)
        sq += v[i] * v[i];
    const float len = std::sqrt(sq);
    if (len > limit && len > 0.0f)
        for (int i = 0; i < count; ++i)
            v[i] *= limit / len;
}

} // namespace

void Phy_UpdateBallFlight(SimBall* ball, BallPhysics* next, float* length, int predict)
{
    // A copy, because MeetBasket mirrors and rewrites this block while the ball's own state must
    // stay as it was.
    BallPhysics current = *ball->physics;
    // Taken before any contact, so the board and rim events get the arrival speed and not the
    // rebound speed.
    const float speed = PhyVec_Length(current.velocity);
    const bool noContact = g_SimGameState == kGameStateInbound || ball->noContactTime > 0.0f;
    Phy_IntegrateBallWithGravity(next, &current, 0, *length);
    // The apex lies in the step where the vertical speed goes from zero or more to zero or less,
    // for example from 3 to -13 cm/s.
    if (current.velocity[1] >= 0.0f && next->velocity[1] <= 0.0f) {
        ball->flags &= ~kBallFlagRising;
        if (!predict)
            g_PhyBallEvents.atApex(ball);
    }
    // The basket is not tested in a step that ends below floor height on the way down.
    if (next->position[1] < kBallRadius && next->velocity[1] < 0.0f) {
        if (Phy_HitFloor(length, next, &current, predict))
            BounceOnFloor(ball, next, predict);
    } else {
        MeetBasket(ball, next, &current, length, noContact, speed, predict);
    }
    CorrectShotPath(ball, next, *length);
}

void Phy_UpdateShotBall(SimBall* ball, BallPhysics* next, float* length, int predict)
{
    Phy_UpdateBallFlight(ball, next, length, predict);
    // Read after the flight step, since a rim, board or net contact may already have changed the
    // state.
    const SimEntity* last = ball->lastHolder;
    // The miss rules only turn a shot still in flight into a rebound.
    if (ball->state != kBallStateShot || !last || last->type != kSimEntityPlayer)
        return;
    // Multiplying z by the team's direction lets one set of tests serve both baskets.
    const float d = float(Phy_GetTeamDirection(reinterpret_cast<const SimPlayer*>(last)->team));
    const float* p = next->position;
    const float* v = next->velocity;
    if (p[1] < kBallShotMissHeight && v[1] < 0.0f) {
        Phy_SetBallStepState(ball, kBallStateOffRim, predict);
        return;
    }
    const float dz = p[2] - d * kBasketZ;
    // The dot product of the horizontal velocity with the offset from the basket is positive when
    // the ball is moving away from it.
    const bool leaving = v[0] * p[0] + v[2] * dz > 0.0f;
    if (!leaving || PhyVec_HorizontalLength(p[0], dz) < kBallShotMissRadius)
        return;
    // Moving away is not enough by itself. At x = 40 with vx = 100, level with the basket, the
    // ball is past the 36.195 cm radius and heading outward, so it becomes a rebound. One drifting
    // straight on behind the basket waits for the height rule above.
    const bool outward = (p[0] > 0.0f && v[0] > 0.0f) || (p[0] < 0.0f && v[0] < 0.0f);
    const bool backToCourt = p[2] * d < kBasketZ && v[2] * d < 0.0f;
    if (outward || backToCourt)
        Phy_SetBallStepState(ball, kBallStateOffRim, predict);
}

void Phy_UpdateReboundBall(SimBall* ball, BallPhysics* next, float* length, int predict)
{
    Phy_UpdateBallFlight(ball, next, length, predict);
    // The flight step may have changed the state, so only a ball still coming off the rim turns
    // loose here.
    if (ball->state == kBallStateOffRim && next->position[1] < kBallReboundLooseHeight)
        Phy_SetBallStepState(ball, kBallStateLoose, predict);
}

void Phy_UpdateBallInNet(SimBall* ball, BallPhysics* next, float* length, int predict)
{
    // The ball stays in this state until its centre is down to the dead height; the net's reaction
    // is raised once, on the step that gets there, and before the state changes.
    Phy_StepNet(ball, next, *length);
    if (next->position[1] > kBallNetDeadHeight)
        return;
    if (!predict)
        g_PhyBallEvents.basketReact(1, SideOf(next->position[2]), nullptr, next->velocity);
    Phy_SetBallStepState(ball, kBallStateDead, predict);
    if (!predict)
        g_PhyBallEvents.leftNet();
}

void Phy_UpdateRollingBall(SimBall* ball, BallPhysics* next, float* length, int predict)
{
    Phy_RollBallOnFloor(ball, next, *length, predict);
}

void Phy_RollBallOnFloor(SimBall* ball, BallPhysics* next, float length, int predict)
{
    // A drag of 0.5 N per m/s: at 2 m/s a step of 0.01 s takes 0.01 kg m/s.
    PhyVec_AddScaled(next->momentum, next->bodyVelocity, -0.5f * length);
    next->bodyPosition[1] = kBallFloorPlane;
    next->momentum[1] = 0.0f;
    PhyVec_Scale(next->bodyVelocity, next->momentum, next->inverseMass);
    // The normal impulse of a ball resting on the floor is its weight times the step, which gives
    // friction its budget for this step.
    Phy_ApplyContactFriction(next, kUp, &g_BallFloorMaterial, next->mass * kBallGravityM * length);
    Phy_IntegrateBall(next, next, 0, 0, length);
    // Both must have died down, so a ball spinning on the spot keeps rolling in state.
    if (PhyVec_Length(next->bodyVelocity) < kRollingStopSpeed &&
        PhyVec_Length(next->bodyAngularVelocity) < kRollingStopSpin)
        Phy_SetBallStepState(ball, kBallStateFree, predict);
}

int Phy_HitFloor(float* length, BallPhysics* next, const BallPhysics* current, int predict)
{
    const float y0 = current->bodyPosition[1];
    const float y1 = next->bodyPosition[1];
    int hit = 0;
    // One side of each test is strict, so y1 never equals y0 and the division below is defined. A
    // ball starting exactly on the plane and sinking gives a fraction of 0.
    if ((y0 >= kBallFloorPlane && y1 < kBallFloorPlane) || (y0 <= kBallFloorPlane && y1 > kBallFloorPlane)) {
        const float fraction = (kBallFloorPlane - y0) / (y1 - y0);
        // With y0 = 0.17065, y1 = 0.07065 and the plane at 0.12065 the fraction is 0.5, so a step
        // of 0.02 s becomes 0.01 s. The caller sees the shortened length.
        const float step = fraction * *length;
        *length = step;
        Phy_ApplyContact(next, current, kUp, &g_BallFloorMaterial, step, fraction, 0.0f);
        if (!predict && g_SimGameState == kGameStateJumpBall)
            g_JumpBallTossed = 1;
        hit = 1;
    }
    // This also lifts a ball that was already below the plane and so made no crossing.
    if (next->bodyPosition[1] < kBallFloorPlane)
        next->bodyPosition[1] = kBallFloorPlane;
    next->position[1] = next->bodyPosition[1] * 100.0f;
    return hit;
}

void Phy_ApplyContact(BallPhysics* next, const BallPhysics* current, const float* n, const BallMaterial* material,
                      float contactStep, float fraction, float minimumRebound)
{
    // The contact point is interpolated from the trial step in `next`, so it must be worked out
    // before the integration below overwrites that block.
    float contact[3];
    for (int i = 0; i < 3; ++i)
        contact[i] = current->bodyPosition[i] + (next->bodyPosition[i] - current->bodyPosition[i]) * fraction +
                     n[i] * kContactStandOff;
    Phy_IntegrateBallWithGravity(next, current, 0, contactStep);
    // The interpolated point replaces the integrated one. Its small stand-off starts the next step
    // clear of the surface.
    PhyVec_Copy(next->bodyPosition, contact);
    Phy_WriteBallGameHalf(next);

    float vn = PhyVec_Dot(n, next->bodyVelocity);
    // A ball already moving off the surface is placed at the contact but gets no impulse.
    if (vn > 0.0f)
        return;
    vn = std::min(vn, -minimumRebound * material->approach);
    // Stops the approach and adds the rebound: on the floor, arriving at 5 m/s gives a speed of 4
    // m/s away from it.
    const float j = -(1.0f + material->restitution) * vn * next->mass;
    PhyVec_AddScaled(next->momentum, n, j);

    // A slow contact with a level surface also damps the sliding.
    float v[3];
    PhyVec_Scale(v, next->momentum, next->inverseMass);
    const float vn2 = PhyVec_Dot(n, v);
    if (vn2 <= kRollDampingSpeed && n[1] >= kLevelSurface) {
        // A hop at vn2 lasts 2 * vn2 / g, about 0.01 s at 0.05 m/s. The damping is a drag of 0.1
        // on the sliding velocity over that time, scaled by how level the surface is.
        const float k = -0.1f * 2.0f * n[1] * vn2 * kInverseGravity;
        for (int i = 0; i < 3; ++i)
            next->momentum[i] += (v[i] - n[i] * vn2) * k;
    }
    Phy_ApplyContactFriction(next, n, material, j);
    // A step of zero length moves nothing but brings the velocities in line with the changed
    // momenta.
    Phy_IntegrateBall(next, next, 0, 0, 0.0f);
}

// Works from the momenta, not the stored velocities, and leaves those for the caller's next
// integration to refresh.
void Phy_ApplyContactFriction(BallPhysics* block, const float* n, const BallMaterial* material, float j)
{
    float budget = material->friction * j;
    float r[3];
    PhyVec_Scale(r, n, -kBallRadiusM);
    float v[3];
    float w[3];
    PhyVec_Scale(v, block->momentum, block->inverseMass);
    PhyVec_Scale(w, block->angularMomentum, block->inverseInertia);
    float impulse[3];
    Phy_GetStickImpulse(impulse, n, r, v, w, block->inverseMass, block->inverseInertia, 1);
    float size = PhyVec_Length(impulse);
    // More impulse than the budget means the ball slides. With friction 0.9 and j = 2 the budget
    // is 1.8; if sticking needs 3, it is scaled by 0.6.
    if (size > budget) {
        const float keep = budget > 0.0f ? budget / size : 0.0f;
        PhyVec_Scale(impulse, impulse, keep);
        size *= keep;
    }
    PhyVec_AddScaled(block->momentum, impulse, 1.0f);
    float torque[3];
    PhyVec_Cross(torque, r, impulse);
    PhyVec_AddScaled(block->angularMomentum, torque, 1.0f);
    budget -= size;
    if (!(budget > 0.0f))
        return;
    // What friction is left slows the spin about the normal.
    const float a = PhyVec_Dot(n, block->angularMomentum);
    const float limit = material->twistFriction * kBallRadiusM * budget;
    // Never more than the spin that is there, so friction can stop the twist but not reverse it.
    const float cut = std::min(std::fabs(a), limit);
    PhyVec_AddScaled(block->angularMomentum, n, a < 0.0f ? cut : -cut);
}

void Phy_GetStickImpulse(float* out, const float* n, const float* r, const float* v, const float* w,
                         float inverseMass, float inverseInertia, int sphere)
{
    // The contact point's sliding velocity.
    float u[3];
    PhyVec_Cross(u, w, r);
    PhyVec_AddScaled(u, v, 1.0f);
    const float un = PhyVec_Dot(n, u);
    float ut[3];
    for (int i = 0; i < 3; ++i)
        ut[i] = u[i] - n[i] * un;
    // Friction and the bank shot check both use this branch.
    if (sphere) {
        // With the offset along the normal, K acts on the tangent plane as a
        // scalar: 1/m + |r|^2 / I.
        const float k = inverseMass + inverseInertia * PhyVec_Dot(r, r);
        PhyVec_Scale(out, ut, k > 0.0f ? -1.0f / k : 0.0f);
        return;
    }
    // K = (1/m) I - (1/I) [r]x [r]x = (1/m + |r|^2/I) I - (1/I) r r^T.
    const float rr = PhyVec_Dot(r, r);
    float k[9];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            k[row * 3 + col] = (row == col ? inverseMass + inverseInertia * rr : 0.0f) - inverseInertia * r[row] * r[col];
    float inverse[9];
    if (!Phy_InvertMatrix3(inverse, k)) {
        PhyVec_Set(out, 0.0f, 0.0f, 0.0f);
        return;
    }
    for (int row = 0; row < 3; ++row)
        out[row] = -(inverse[row * 3] * ut[0] + inverse[row * 3 + 1] * ut[1] + inverse[row * 3 + 2] * ut[2]);
    // The inverse can tilt the result out of the tangent plane, so its normal part is taken off
    // again.
    const float on = PhyVec_Dot(n, out);
    PhyVec_AddScaled(out, n, -on);
}

int Phy_InvertMatrix3(float* out, const float* m)
{
    // `out` and `m` must be different arrays: m[0] is still read after out[0] has been written.
    const float c00 = m[4] * m[8] - m[5] * m[7];
    const float c01 = m[5] * m[6] - m[3] * m[8];
    const float c02 = m[3] * m[7] - m[4] * m[6];
    const float det = m[0] * c00 + m[1] * c01 + m[2] * c02;
    if (det == 0.0f || !std::isfinite(det))
        return 0;
    const float inv = 1.0f / det;
    out[0] = c00 * inv;
    out[1] = (m[2] * m[7] - m[1] * m[8]) * inv;
    out[2] = (m[1] * m[5] - m[2] * m[4]) * inv;
    out[3] = c01 * inv;
    out[4] = (m[0] * m[8] - m[2] * m[6]) * inv;
    out[5] = (m[2] * m[3] - m[0] * m[5]) * inv;
    out[6] = c02 * inv;
    out[7] = (m[1] * m[6] - m[0] * m[7]) * inv;
    out[8] = (m[0] * m[4] - m[1] * m[3]) * inv;
    return 1;
}

void Phy_StepNet(SimBall* ball, BallPhysics* next, float t)
{
    // Position comes from the ball's current block, speed and momentum from `next`, so `next` must
    // come in holding the state to advance.
    const BallPhysics* current = ball->physics;
    const float depth = std::max(kNetTop - current->bodyPosition[1], 0.0f);
    const float dx = -current->bodyPosition[0];
    const float dz = (current->bodyPosition[2] >= 0.0f ? kBasketZM : -kBasketZM) - current->bodyPosition[2];
    const float r = PhyVec_HorizontalLength(dx, dz);
    // On the axis there is no direction to pull in, so both parts are zero.
    const float ux = r > 0.0f ? dx / r : 0.0f;
    const float uz = r > 0.0f ? dz / r : 0.0f;
    const float k1 = NetCurve(kNetSpringFactor, depth, r);
    const float k2 = NetCurve(kNetDampingFactor, depth, r);

    // The net pulls the ball toward its axis and brakes its fall and spin.
    const float vr = next->bodyVelocity[0] * ux + next->bodyVelocity[2] * uz;
    // At 0.1 m depth and 0.1 m off the axis, closing at 0.5 m/s, the spring gives 112.5 N and the
    // damping takes 5.625 N. The pull is the remaining 106.875 N times the step.
    const float pull = (k1 * kNetSpring * r - k1 * kNetRadialDamping * vr) * t;
    next->momentum[0] += pull * ux;
    next->momentum[2] += pull * uz;
    next->momentum[1] += -k2 * kNetVerticalDamping * next->bodyVelocity[1] * t;
    float* l = next->angularMomentum;
    const float spin = PhyVec_Length(l);
    if (spin > 1e-6f) {
        // The brake takes at most 360 degrees/s of spin per second, 3.6 in a step of 0.01 s, and
        // stops at zero instead of turning the spin round.
        const float limit = k2 * kNetSpinDamping * kDegreesToRadians * t * next->inertia;
        PhyVec_Scale(l, l, (spin - std::min(spin, limit)) / spin);
    } else {
        PhyVec_Set(l, 0.0f, 0.0f, 0.0f);
    }
    // The limits act on momentum, so they have to come before the integration that turns it into
    // movement.
    Phy_LimitNetMotion(next, dx, depth, dz);
    Phy_IntegrateBallWithGravity(next, next, 0, t);
}

void Phy_LimitNetMotion(BallPhysics* block, float dx, float depth, float dz)
{
    const float r = PhyVec_HorizontalLength(dx, dz);
    const float fall = NetCurve(kNetFallLimit, depth, r);
    const float across = NetCurve(kNetHorizontalLimit, depth, r);
    const float spin = NetCurve(kNetSpinLimit, depth, r) * kDegreesToRadians;
    // Only the fall is capped; upward momentum passes unchanged.
    block->momentum[1] = std::max(block->momentum[1], -(fall * block->mass));
    // x and z are limited as one vector, so the ball slows without changing its heading.
    float horizontal[2] = {block->momentum[0], block->momentum[2]};
    LimitLength(horizontal, 2, across * block->mass);
    block->momentum[0] = horizontal[0];
    block->momentum[2] = horizontal[1];
    LimitLength(block->angularMomentum, 3, spin * block->inertia);
}
