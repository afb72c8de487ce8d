/*
 * Answers questions about the game ball's future without moving the real ball. One path integrates
 * a local position and velocity with a simplified model of flight, rolling and net fall. The
 * others clone the ball and its physics into a BallCopy and run Phy_StepBall on the clone, one
 * step at a time when looking for an event. Only the exact position query goes through the shared
 * cache, which is matched by frame, look-ahead and ball state. With no game ball or physics, the
 * position queries give the origin and the event searches return 0.
 */
#include "Game/physics/BallPredict.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/physics/Ball.h"
#include "Game/physics/PhyVector.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

BallPredictionCache g_BallPredictionCache = {};

namespace {

constexpr float kEstimateStep = 1.0f / 60.0f;
constexpr float kEstimateFall = 8.128f;         // g / 120: the mean of a 1/60-s step's fall
constexpr float kEstimateGravity = 16.256f;     // g / 60
// Half of 975.36 cm/s²; the two constants above are the same gravity over 120 and 60, so all three
// must change together.
constexpr float kEstimateHalfGravity = 487.68f;
constexpr float kEstimateBounce = 0.7f;
constexpr float kEstimateRollDrag = 0.15f;      // of the speed per second
constexpr float kNetDeadHeight = 274.32f;
// Caps loop passes, not time: a bounce can use less than a full step, or none.
constexpr int kEstimateMaxSteps = 60 * 60;
// Less than this is no time left (sums of 1/60 do not come out even).
constexpr float kEstimateTimeLeft = 0.0001f;
constexpr int kHeightCrossingSteps = 240;       // 2 s
constexpr float kCloseEnough = 0.03048f;
constexpr int kMaxApproachSteps = 120 * 60;

// A copy of the game ball whose physics is its own, for predict mode.
struct BallCopy {
    SimBall ball;
    BallPhysics physics;
};

bool CopyGameBall(BallCopy* copy)
{
    if (!g_SimBall || !g_SimBall->physics)
        return false;
    copy->ball = *g_SimBall;
    copy->physics = *g_SimBall->physics;
    // The struct copy still points at the live physics, so without this redirect stepping the
    // clone would move the real ball. The pointer aims inside this BallCopy, so a BallCopy must
    // not itself be copied by plain assignment.
    copy->ball.physics = &copy->physics;
    return true;
}

float Distance(const float* a, const float* b)
{
    float d[3];
    PhyVec_Sub(d, a, b);
    return PhyVec_Length(d);
}

// One flight step of the estimate; the time it used.
float EstimateFlight(float* p, float* v, int32_t* state)
{
    const float y = p[1] + (v[1] - kEstimateFall) * kEstimateStep;
    if (y > kBallRadius) {
        p[0] += v[0] * kEstimateStep;
        p[1] = y;
        p[2] += v[2] * kEstimateStep;
        // Changed only after the position, which needs the speed at the start of the step.
        v[1] -= kEstimateGravity;
        return kEstimateStep;
    }
    // The floor within this step: the first contact, then a bounce at 0.7.
    float roots[2];
    const int n = Anim_SolveQuadratic(roots, -kEstimateHalfGravity, v[1], p[1] - kBallRadius);
    bool found = false;
    float t = 0.0f;
    // The parabola can give two roots; the earliest one inside this step is the contact.
    for (int i = 0; i < n; ++i)
        if (roots[i] >= 0.0f && roots[i] <= kEstimateStep && (!found || roots[i] < t)) {
            t = roots[i];
            found = true;
        }
    // No usable contact: the ball is set on the floor and rolls. No time is used, so the caller
    // spends the same remaining time on rolling.
    if (!found) {
        p[1] = kBallRadius;
        *state = kBallStateRolling;
        return 0.0f;
    }
    p[0] += v[0] * t;
    p[1] = kBallRadius;
    p[2] += v[2] * t;
    // The speed at contact, reversed and scaled: 400 cm/s downward leaves at 280 upward.
    v[1] = -kEstimateBounce * (v[1] - kBallGravity * t);
    v[0] *= kEstimateBounce;
    v[2] *= kEstimateBounce;
    if (v[1] < kBallRestSpeed)
        *state = kBallStateRolling;
    return t;
}

} // namespace

void Phy_ResetPredictionCache()
{
    for (BallPrediction& e : g_BallPredictionCache.entries) {
        // The -1 marks keep an empty entry from matching a query, as zeros could equal a real
        // state, frame and look-ahead.
        e.state = -1;
        PhyVec_Set(e.position, 0.0f, 0.0f, 0.0f);
        e.seconds = -1.0f;
        e.frame = -1;
    }
    g_BallPredictionCache.next = 0;
}

void Phy_PredictBallPosition(float* out, float seconds)
{
    if (!g_SimBall || !g_SimBall->physics) {
        PhyVec_Set(out, 0.0f, 0.0f, 0.0f);
        return;
    }
    float p[3];
    float v[3];
    PhyVec_Copy(p, g_SimBall->physics->position);
    PhyVec_Copy(v, g_SimBall->physics->velocity);
    int32_t state = g_SimBall->state;
    float left = seconds;
    // Rolling and net steps are always whole, so the result can run past the requested time by
    // under 1/60 s. Zero or negative seconds give the current position.
    for (int i = 0; i < kEstimateMaxSteps && left > kEstimateTimeLeft; ++i) {
        if (state == kBallStateRolling) {
            p[0] += v[0] * kEstimateStep;
            p[2] += v[2] * kEstimateStep;
            v[0] -= v[0] * kEstimateRollDrag * kEstimateStep;
            v[2] -= v[2] * kEstimateRollDrag * kEstimateStep;
            left -= kEstimateStep;
        } else if (state >= kBallStateShot && state <= kBallStateDead) {
            left -= EstimateFlight(p, v, &state);
        } else if (state == kBallStateThroughNet) {
            const float vy = v[1] - kEstimateGravity;
            // Moves by the mean of the old and new speeds over 1/60 s, straight down, since x and
            // z are left alone.
            p[1] += (v[1] + vy) / 120.0f;
            v[1] = vy;
            if (p[1] <= kNetDeadHeight) {
                state = kBallStateDead;
                PhyVec_Set(v, 0.0f, 0.0f, 0.0f);
            }
            left -= kEstimateStep;
        } else {
            break;   // stopped or held: it stays where it is
        }
        // Only outward motion counts, so a ball beyond a wall but heading back in keeps its speed.
        // Otherwise all horizontal speed is dropped, with no rebound.
        const bool outX = (p[0] > kBallWallX && v[0] > 0.0f) || (p[0] < -kBallWallX && v[0] < 0.0f);
        const bool outZ = (p[2] > kBallWallZ && v[2] > 0.0f) || (p[2] < -kBallWallZ && v[2] < 0.0f);
        if (outX || outZ) {
            v[0] = 0.0f;
            v[2] = 0.0f;
        }
    }
    PhyVec_Copy(out, p);
}

void Phy_PredictGameBallPosition(float* out, float seconds)
{
    if (!g_SimBall || !g_SimBall->physics) {
        PhyVec_Set(out, 0.0f, 0.0f, 0.0f);
        return;
    }
    const int32_t state = g_SimBall->state;
    // Seconds must match exactly. Position and velocity are not compared, so within a frame a
    // repeated query in the same state gets the first answer.
    for (const BallPrediction& e : g_BallPredictionCache.entries)
        if (e.frame == g_SimFrameNumber && e.seconds == seconds && e.state == state) {
            PhyVec_Copy(out, e.position);
            return;
        }
    BallCopy copy;
    // The result needs no test, as the guard above already checked both pointers.
    CopyGameBall(&copy);
    int steps = 0;
    Phy_CountBallSteps(&steps, seconds);
    Phy_StepBall(&copy.ball, steps, 1);
    PhyVec_Copy(out, copy.physics.position);
    BallPrediction& slot = g_BallPredictionCache.entries[g_BallPredictionCache.next];
    slot.state = state;
    PhyVec_Copy(slot.position, out);
    slot.seconds = seconds;
    slot.frame = g_SimFrameNumber;
    // Wraps from 31 to 0, overwriting the oldest entry.
    g_BallPredictionCache.next = (g_BallPredictionCache.next + 1) % kBallPredictCacheSize;
}

int Phy_FindBallHeightCrossing(float* outTime, int rising, float height)
{
    BallCopy copy;
    if (!CopyGameBall(&copy))
        return 0;
    for (int i = 0; i < kHeightCrossingSteps; ++i) {
        const float before = copy.physics.position[1];
        Phy_StepBall(&copy.ball, 1, 1);
        const float after = copy.physics.position[1];
        const float vy = copy.physics.velocity[1];
        // Uses the speed after the step; zero counts as both rising and falling.
        const bool moving = rising ? vy >= 0.0f : vy <= 0.0f;
        const bool passed = (before <= height && after >= height) || (before >= height && after <= height);
        if (moving && passed) {
            if (outTime)
                *outTime = float(i) * kBallStepTime;
            return 1;
        }
    }
    return 0;
}

int Phy_FindBallClosestApproach(float* outTime, const float* point, float horizon)
{
    BallCopy copy;
    if (!CopyGameBall(&copy) || !point)
        return 0;
    const float whole = std::floor(horizon / kBallStepTime + 0.5f);
    // Limited before the cast so a huge horizon cannot overflow the int; a negative one gives no
    // steps.
    const int steps = whole > 0.0f ? (whole < float(kMaxApproachSteps) ? int(whole) : kMaxApproachSteps) : 0;
    float previous = Distance(copy.physics.position, point);
    for (int i = 0; i < steps; ++i) {
        Phy_StepBall(&copy.ball, 1, 1);
        const float d = Distance(copy.physics.position, point);
        // Stops at the first minimum, not the smallest over the horizon. With distances 50, 40, 45
        // it stops at i = 1, and one step time is when the distance was 40. A ball still closing
        // at the horizon returns 0.
        if (d > previous || d < kCloseEnough) {
            if (outTime)
                *outTime = float(i) * kBallStepTime;
            return 1;
        }
        previous = d;
    }
    return 0;
}
