/*
 * Advances the balls through each frame in fixed steps and keeps the game-unit and SI halves of
 * their physics in agreement. Phy_UpdateBall turns frame time into whole steps, and Phy_StepBall
 * splits each one into substeps that end at contacts, running the function for the ball's state on
 * a copy of its physics and then storing the copy. Phy_IntegrateBall works on the SI half,
 * deriving velocity from momentum, and writes the game half last. Code that changes the game half
 * must therefore sync it back before the next integration, or the change is overwritten.
 */
#include "Game/physics/Ball.h"

#include <cmath>

#include "Game/arena/ArenaServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/physics/BallFlight.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/PhyVector.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

const PhyBallEvents g_PhyGameBallEvents = {
    EVT_BallAtApex,      EVT_BallHitFloor, EVT_BallAtRest,  EVT_BallHitBackboard, EVT_BallOutOfBounds,
    EVT_BallHitRim,      EVT_BasketMade,   EVT_BallLeftNet, Arena_BasketReact,
};
PhyBallEvents g_PhyBallEvents = g_PhyGameBallEvents;

// Indexed by the ball's state number, so the order here must follow the state constants; states 5
// to 8 share the flight step.
const PhyBallStateStep g_PhyBallStateSteps[kBallStateCount] = {
    Phy_UpdateStoppedBall, Phy_UpdateHeldBall,    Phy_UpdateRollingBall, Phy_UpdateShotBall,
    Phy_UpdateReboundBall, Phy_UpdateBallFlight,  Phy_UpdateBallFlight,  Phy_UpdateBallFlight,
    Phy_UpdateBallFlight,  Phy_UpdateBallInNet,
};

namespace {

constexpr double kBallOnFloorHeight = 13.2715;     // 1.1 ball radii
// Seconds. Subtracting substep lengths leaves rounding residue, and anything this small counts as
// a finished step.
constexpr float kSubstepRemainder = 0.00001f;
// A substep that keeps finding contacts at once cannot hold a step forever:
// past this many substeps the rest of the step is dropped.
constexpr int kMaxSubstepsPerStep = 256;
// A minute of whole steps is the most one count asks for.
constexpr int kMaxCountedSteps = 120 * 60;

BallPhysics s_ballPhysics[kBallPhysicsCount];

void CheckOutOfBounds(SimBall* ball, int predict)
{
    const BallPhysics* p = ball->physics;
    if (!predict && double(p->position[1]) <= kBallOnFloorHeight && !Court_IsPointInBounds(p->position, 0.0f))
        g_PhyBallEvents.outOfBounds(ball, 0, 0);
}

// A free ball is held inside the arena walls.
void HoldInsideWalls(SimBall* ball, int predict)
{
    if (ball->holder)
        return;
    BallPhysics* p = ball->physics;
    bool wall = false;
    // Only a ball still moving outward, or not moving along this axis, is stopped. At x = 870 with
    // a velocity of 200 it is set to 859.536 and 0; with -200 it is already coming back and is
    // left alone.
    if ((p->position[0] > kBallWallX && p->velocity[0] >= 0.0f) ||
        (p->position[0] < -kBallWallX && p->velocity[0] <= 0.0f)) {
        p->position[0] = p->position[0] > 0.0f ? kBallWallX : -kBallWallX;
        p->velocity[0] = 0.0f;
        wall = true;
    }
    if ((p->position[2] > kBallWallZ && p->velocity[2] >= 0.0f) ||
        (p->position[2] < -kBallWallZ && p->velocity[2] <= 0.0f)) {
        p->position[2] = p->position[2] > 0.0f ? kBallWallZ : -kBallWallZ;
        p->velocity[2] = 0.0f;
        wall = true;
    }
    if (!wall)
        return;
    if (!predict)
        g_PhyBallEvents.outOfBounds(ball, 0, 0);
    // Without these syncs the next integration would start from the old SI position and momentum
    // and carry the ball through the wall again.
    Phy_SyncBallPlacement(p);
    Phy_SyncBallMotion(p);
}

} // namespace

void Phy_SetBallMass(BallPhysics* physics)
{
    physics->mass = kBallMass;
    physics->inverseMass = kBallInverseMass;
    physics->inertia = kBallInertia;
    physics->inverseInertia = kBallInverseInertia;
}

void Phy_InitBalls()
{
    Phy_ResetPredictionCache();
    g_BounceRecordLocked = 0;
    g_BounceRecordTime = 0.0f;
    ZkMem_Set(s_ballPhysics, 0, sizeof s_ballPhysics);
    int n = 0;
    // Records are handed out in list order until kBallPhysicsCount is reached; the physics pointer
    // of a further ball is not touched.
    for (SimBall* b = g_SimBallList; b && n < kBallPhysicsCount; b = b->nextBall) {
        BallPhysics* p = &s_ballPhysics[n++];
        // The scalar part of the quaternion comes first, so this is the unrotated ball.
        p->orientation[0] = 1.0f;
        p->position[1] = kBallRadius;
        Phy_SetBallMass(p);
        Phy_SyncBallPlacement(p);
        b->physics = p;
    }
}

void Phy_SyncBallPlacement(BallPhysics* physics)
{
    for (int i = 0; i < 3; ++i)
        physics->bodyPosition[i] = physics->position[i] * 0.01f;
    for (int i = 0; i < 4; ++i)
        physics->bodyOrientation[i] = physics->orientation[i];
}

// The mass and inertia must be set first, since the momenta are built from them: 100 cm/s becomes
// 1 m/s and 0.6237 kg m/s.
void Phy_SyncBallMotion(BallPhysics* physics)
{
    for (int i = 0; i < 3; ++i) {
        physics->bodyVelocity[i] = physics->velocity[i] * 0.01f;
        physics->momentum[i] = physics->bodyVelocity[i] * physics->mass;
        physics->bodyAngularVelocity[i] = physics->angularVelocity[i] * kBallAngleToRadians;
        physics->angularMomentum[i] = physics->bodyAngularVelocity[i] * physics->inertia;
    }
}

void Phy_WriteBallGameHalf(BallPhysics* physics)
{
    for (int i = 0; i < 3; ++i) {
        physics->position[i] = physics->bodyPosition[i] * 100.0f;
        physics->velocity[i] = physics->bodyVelocity[i] * 100.0f;
        // The fraction is dropped, so 1 rad/s is stored as 10430. A later Phy_SyncBallMotion
        // builds the angular momentum from that whole number.
        physics->angularVelocity[i] = std::trunc(physics->bodyAngularVelocity[i] * kBallRadiansToAngle);
    }
    for (int i = 0; i < 4; ++i)
        physics->orientation[i] = physics->bodyOrientation[i];
}

// Leaves the ball at rest at the point with its orientation kept; both syncs are needed so that
// old momentum does not set it moving again.
void Phy_PlaceBall(BallPhysics* physics, const float* point)
{
    if (!physics || !point)
        return;
    for (int i = 0; i < 3; ++i) {
        physics->position[i] = point[i];
        physics->velocity[i] = 0.0f;
        physics->angularVelocity[i] = 0.0f;
    }
    Phy_SyncBallPlacement(physics);
    Phy_SyncBallMotion(physics);
}

void Phy_IntegrateBall(BallPhysics* out, const BallPhysics* in, int skipRotation, int gravity, float dt)
{
    if (out != in)
        *out = *in;
    // Used after an impulse has changed the momenta: velocities are brought up to date while
    // position and orientation stay. The negated test also catches a NaN.
    if (!(dt > 0.0f)) {
        for (int i = 0; i < 3; ++i) {
            out->bodyVelocity[i] = out->momentum[i] * out->inverseMass;
            out->bodyAngularVelocity[i] = out->angularMomentum[i] * out->inverseInertia;
        }
        Phy_WriteBallGameHalf(out);
        return;
    }
    if (!skipRotation)
        for (int i = 0; i < 3; ++i)
            out->bodyAngularVelocity[i] = out->angularMomentum[i] * out->inverseInertia;
    out->bodyPosition[0] += dt * out->bodyVelocity[0];
    out->bodyPosition[2] += dt * out->bodyVelocity[2];
    if (gravity) {
        // Uses the velocity from the start of the step, which makes the half-g term exact for
        // constant gravity. A ball starting at rest falls about 0.00034 m in 1/120 s and gains
        // 0.081 m/s downward.
        out->bodyPosition[1] += dt * out->bodyVelocity[1] - 0.5f * dt * dt * kBallGravityM;
        out->momentum[1] -= out->mass * kBallGravityM * dt;
    } else {
        out->bodyPosition[1] += dt * out->bodyVelocity[1];
    }
    for (int i = 0; i < 3; ++i)
        out->bodyVelocity[i] = out->momentum[i] * out->inverseMass;
    if (!skipRotation) {
        // q' = q + dt/2 (0, w) q, renormalised: spin only turns the ball.
        const float* w = out->bodyAngularVelocity;
        float* q = out->bodyOrientation;
        const float spin[4] = {0.0f, w[0], w[1], w[2]};
        float dq[4];
        ZkMath_QuatMultiply(spin, q, dq);
        for (int i = 0; i < 4; ++i)
            q[i] += 0.5f * dt * dq[i];
        ZkMath_QuatNormalize(q, q);
    }
    Phy_WriteBallGameHalf(out);
}

void Phy_IntegrateBallWithGravity(BallPhysics* out, const BallPhysics* in, int skipRotation, float dt)
{
    Phy_IntegrateBall(out, in, skipRotation, 1, dt);
}

float Phy_GetBallStepTime() { return kBallStepTime; }

float Phy_CountBallSteps(int* count, float seconds)
{
    int n = 0;
    float used = 0.0f;
    float left = seconds;
    // For 0.02 s this counts 2 steps and returns about 0.01667, leaving the caller about 0.0033 s
    // to carry over. Zero or negative time gives no steps.
    while (kBallStepTime <= left && n < kMaxCountedSteps) {
        ++n;
        left -= kBallStepTime;
        used += kBallStepTime;
    }
    if (count)
        *count = n;
    return used;
}

int Phy_IsBallStuck(const SimBall* ball)
{
    return ball && ball->contacts.rimCount >= kBallStuckRimContacts &&
           ball->contacts.boardCount >= kBallStuckBoardContacts;
}

// The momentum is kept, so the next Phy_IntegrateBall derives a velocity from it again.
void Phy_StopBall(SimBall* ball)
{
    if (!ball || !ball->physics)
        return;
    for (int i = 0; i < 3; ++i) {
        ball->physics->velocity[i] = 0.0f;
        ball->physics->bodyVelocity[i] = 0.0f;
    }
}

void Phy_SetBallStepState(SimBall* ball, int32_t state, int predict)
{
    if (predict)
        ball->state = state;
    else
        Sim_SetBallState(ball, state);
}

void Phy_RunBallStateStep(SimBall* ball, BallPhysics* next, float* length, int predict)
{
    // A state outside the table leaves next and length as they were, so the ball stays put while
    // the time still passes.
    const int32_t state = ball->state;
    if (state >= 0 && state < kBallStateCount && g_PhyBallStateSteps[state])
        g_PhyBallStateSteps[state](ball, next, length, predict);
}

void Phy_StepBall(SimBall* ball, int steps, int predict)
{
    if (!ball || !ball->physics)
        return;
    BallPhysics* physics = ball->physics;
    ball->flags &= ~kBallFlagRimThisStep;
    int empty = 0;
    bool kicked = false;
    for (int s = 0; s < steps; ++s) {
        float remaining = kBallStepTime;
        for (int sub = 0; sub < kMaxSubstepsPerStep; ++sub) {
            // The state function works on this copy and may shorten length to a contact. If it
            // stops after 0.003 s of a 0.00833 s step, the next substep gets the remaining 0.00533
            // s.
            BallPhysics next = *physics;
            float length = remaining;
            Phy_RunBallStateStep(ball, &next, &length, predict);
            if (length > 0.0f) {
                empty = 0;
                remaining -= length;
                ball->timeBase += length;
            } else {
                ++empty;
            }
            // A ball that cannot advance, or that sits wedged between rim and
            // board, is kicked sideways at 1 m/s.
            if (empty >= kBallStuckEmptySteps || (!ball->stuckKicked && !kicked && Phy_IsBallStuck(ball))) {
                // Adding the mass as momentum changes the speed by 1 m/s, away from the court's
                // centre line at x = 0. The zero-time integration then derives the velocities from
                // it.
                next.momentum[0] += next.bodyPosition[0] > 0.0f ? kBallMass : -kBallMass;
                Phy_IntegrateBall(&next, &next, 0, 0, 0.0f);
                // Limits the rim-and-board kick to one until the flag is cleared elsewhere; a run
                // of empty substeps can still kick again.
                ball->stuckKicked = 1;
                kicked = true;
                empty = 0;
            }
            *physics = next;
            // Both checks read the ball's own physics, so they must follow the copy back. The wall
            // check comes last because it may move the ball.
            CheckOutOfBounds(ball, predict);
            HoldInsideWalls(ball, predict);
            if (!(remaining > kSubstepRemainder))
                break;
        }
    }
}

void Phy_UpdateBall(int pass)
{
    for (SimBall* b = g_SimBallList; b; b = b->nextBall) {
        if (!b->physics)
            continue;
        const bool heldGameBall = b == g_SimBall && b->state == kBallStateHeld;
        // Skips the ball when the pass and the held test do not match: pass 0 skips the held game
        // ball, and any other pass skips everything else.
        if ((pass == 0) == heldGameBall)
            continue;
        int steps = 0;
        const float available = b->stepCarry + g_SimFrameDt;
        // Time too short for a whole step waits for the next frame: 0.003 s carried plus a 0.01667
        // s frame gives 2 steps and carries 0.003 s again.
        b->stepCarry = available - Phy_CountBallSteps(&steps, available);
        Phy_StepBall(b, steps, 0);
        if (b->noContactTime > 0.0f) {
            b->noContactTime = std::fmax(b->noContactTime - g_SimFrameDt, 0.0f);
            const SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
            const SimPlayer* inbounder = Bhv_GetInbounder();
            // The wait ends early once a player holds the game ball, unless that player is the
            // inbounder. The game ball's holder decides this for every ball, not the holder of the
            // ball being stepped.
            if (holder && holder->type == kSimEntityPlayer && (!inbounder || holder != &inbounder->ent))
                b->noContactTime = 0.0f;
        }
    }
}

// Syncing the zero velocity clears the linear momentum too, while spin is kept. The length is left
// alone, so the substep uses up all the time that remains.
void Phy_UpdateStoppedBall(SimBall*, BallPhysics* next, float*, int)
{
    for (float& v : next->velocity)
        v = 0.0f;
    Phy_SyncBallMotion(next);
}

