/*
 * Works out launch velocities for passes, shots, bank shots, tosses and drops, and writes them
 * into a ball's physics block. Some launches solve in metres and go through SetLaunch, others work
 * in centimetres on the game half and then sync the SI half. The bounce pass and bank shot solvers
 * run the flight code's own contact response on a scratch ball, so the planned bounce follows the
 * same model. They search until that bounce meets the target and touch the real ball only on
 * success. Passes with a receiver also record who should catch the ball, where and when.
 */
#include "Game/physics/BallLaunch.h"

#include <algorithm>
#include <cmath>

#include "Game/anim/AnimCurve.h"
#include "Game/audio/Audio.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/RosterData.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallFlight.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhyVector.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

// A row holds a distance, a low and a high ball height, and the angle in degrees at each.
// Distances must rise from row to row, because Phy_InterpolateShotAngle divides by their
// differences.
constexpr PhyShotAngleRow kOrdinaryRows[] = {
    {0.5f, 2.9f, 3.5f, 20.0f, 20.0f}, {2.0f, 2.9f, 3.5f, 30.0f, 25.0f}, {5.0f, 2.9f, 3.5f, 35.0f, 30.0f},
    {12.0f, 2.9f, 3.5f, 45.0f, 40.0f}, {23.0f, 2.9f, 3.5f, 60.0f, 55.0f},
};
constexpr PhyShotAngleRow kBankRows[] = {
    {0.5f, 2.9f, 3.5f, 25.0f, 25.0f}, {2.0f, 2.9f, 3.5f, 35.0f, 35.0f},
    {5.0f, 2.9f, 3.5f, 45.0f, 45.0f}, {10.0f, 2.9f, 3.5f, 55.0f, 55.0f},
};
constexpr PhyShotAngleRow kRimFinishRows[] = {{0.5f, 2.9f, 3.5f, 20.0f, 20.0f}, {2.0f, 2.9f, 3.5f, 30.0f, 30.0f}};
constexpr PhyShotAngleRow kRimFinishBankRows[] = {{0.5f, 2.9f, 3.5f, 25.0f, 25.0f},
                                                  {2.0f, 2.9f, 3.5f, 35.0f, 35.0f}};
constexpr PhyShotAngleRow kTipRows[] = {{0.0f, 2.9f, 3.5f, 20.0f, 20.0f}};

// The table only points at the rows, so they must outlive it.
template <size_t N>
constexpr PhyShotAngleTable Table(const PhyShotAngleRow (&rows)[N])
{
    return {int32_t(N), rows};
}

// Pass speed (m/s) by horizontal distance (m).
constexpr float kBriskPassSpeed[] = {0.0f, 2.0f, 2.0f, 6.0f, 5.0f, 11.0f, 10.0f, 13.0f, 20.0f, 16.0f};
// Equal to the brisk curve up to 2 m and at 20 m, slower between: 9 against 11 m/s at 5 m. Neither
// curve drops below 2 m/s, so dividing by the speed is always possible.
constexpr float kSoftPassSpeed[] = {0.0f, 2.0f, 2.0f, 6.0f, 5.0f, 9.0f, 10.0f, 11.0f, 20.0f, 16.0f};
// The fraction of a bounce pass's distance at which it meets the floor.
constexpr float kBounceLead[] = {1.0f, 0.4f, 2.0f, 0.5f, 5.0f, 0.7f, 10.0f, 0.8f};
// A lob's apex (cm) by its straight distance (cm).
constexpr float kLobApex[] = {609.6f, 335.28f, 2865.12f, 426.72f};
// A tip's launch speed factor by the horizontal distance (cm) to its aim.
constexpr float kTipSpeed[] = {0.0f, 0.0f, 10.0f, 0.2f, 20.0f, 0.4f, 50.0f, 0.8f, 100.0f, 1.0f};
// The tip scatter's reach (cm) by whole feet to the basket, 0 to 28, then
// one row for anything farther.
constexpr int kTipScatterFeet = 28;
constexpr float kTipScatter[kTipScatterFeet + 2] = {
    6.0f,  7.5f,  9.0f,  10.5f, 12.0f, 13.5f, 15.0f, 16.5f, 18.0f, 19.5f, 21.0f, 22.5f, 24.0f, 25.5f, 27.0f,
    28.5f, 30.0f, 31.5f, 33.0f, 34.5f, 36.0f, 37.5f, 39.0f, 40.5f, 42.0f, 43.5f, 45.0f, 46.5f, 48.0f, 91.44f,
};

constexpr float kBasePassSpeed = 7.0f * 100.0f;
// Used as a speed by Phy_LaunchPassToPoint when no flight time is given.
constexpr float kMaxPassDistance = 1676.4f;       // cm; straight passes fly at this many cm/s
constexpr float kHalfGravityM = 4.8768f;           // g / 2, m/s2
constexpr float kHalfGravity = 487.68f;            // cm/s2
constexpr float kTwiceGravity = 1950.72f;          // 2 g, cm/s2
constexpr float kDegreesToRadians = 0.0174532925f;
// The sine and cosine tables take 65536 units to a full turn, and 65536 / 360 is this factor.
constexpr float kDegreesToAngle = 182.04445f;
constexpr float kBasketY = 304.165f;
constexpr float kBasketZ = 1272.54f;
constexpr float kTipAimY = 316.23f;
constexpr float kTipAimHalfWidth = 24.13f;
constexpr float kTipAimNear = 1248.41f;
constexpr float kTipAimFar = 1432.56f;
constexpr float kTipShortest = 0.01f;              // s
constexpr float kDropSpeed = 152.4f;
constexpr float kDropFall = -304.8f;
constexpr int32_t kDropSoundEvent = 38;
constexpr int kBounceTries = 16;
// The bounce solver searches the flight time to the floor over this range.
constexpr float kBounceFirstLeg[2] = {0.1f, 1.5f};
constexpr int kBounceSamples = 28;
constexpr int kBounceBisections = 24;
// The board: the face the ball bounces off and the plane of its centre then.
constexpr float kBoardFaceZ = 13.1064f;
constexpr float kBoardContactZ = 12.98575f;
constexpr float kBankFaceHalfWidth = 0.905256f;
constexpr float kBankFaceLow = 2.85546803f;
constexpr float kBankFaceHigh = 3.90093184f;
constexpr int kBankIterations = 12;
constexpr float kBankClose = 0.001f;               // m

// Zero counts as the positive direction.
int32_t Sign(int32_t d) { return d < 0 ? -1 : 1; }

float Curve(const float* points, int count, float x) { return Anim_EvalCurveClamped(points, count, x); }

// Keeps launch divisions away from zero and from times shorter than one ball step.
float SafeTime(float t) { return t > kBallStepTime ? t : kBallStepTime; }

void RecordPass(SimBall* ball, SimPlayer* receiver, const float* target, float flightTime)
{
    // Without a receiver the ball keeps its earlier pass record.
    if (!receiver)
        return;
    ball->passReceiver = receiver;
    PhyVec_Copy(ball->passTarget, target);
    // Arrival is counted from the start of the current frame, hence the frame time taken off.
    ball->expectedArrival = g_SimTime - g_SimFrameDt + flightTime;
}

// The SI half takes a launch velocity and spin; the game half follows.
void SetLaunch(BallPhysics* p, const float* velocity, const float* spin)
{
    // Velocity and momentum are set as a pair, as the integrator works from the momentum. A null
    // `spin` keeps the spin the ball has, and the position is never moved here.
    for (int i = 0; i < 3; ++i) {
        p->bodyVelocity[i] = velocity[i];
        p->momentum[i] = velocity[i] * p->mass;
        if (spin) {
            p->bodyAngularVelocity[i] = spin[i];
            p->angularMomentum[i] = spin[i] * p->inertia;
        }
    }
    Phy_IntegrateBall(p, p, 0, 0, 0.0f);
}

// A ball on its own, for working out contacts.
BallPhysics Probe(const float* position, const float* velocity, const float* spin)
{
    // The block starts zeroed, and the mass has to be set before SetLaunch, which multiplies by
    // mass and inertia.
    BallPhysics p{};
    Phy_SetBallMass(&p);
    p.bodyOrientation[0] = 1.0f;
    PhyVec_Copy(p.bodyPosition, position);
    SetLaunch(&p, velocity, spin);
    return p;
}

// The floor's contact model applied to a ball arriving at the contact.
void BounceOffFloor(float* out, const float* contact, const float* velocity, const float* spin)
{
    const BallPhysics in = Probe(contact, velocity, spin);
    BallPhysics bounced = in;
    constexpr float up[3] = {0.0f, 1.0f, 0.0f};
    // Zero step and zero fraction make the contact happen where the ball already is, so only the
    // response to the arrival is worked out.
    Phy_ApplyContact(&bounced, &in, up, &g_BallFloorMaterial, 0.0f, 0.0f, 0.0f);
    PhyVec_Copy(out, bounced.bodyVelocity);
}

// The time covers both legs, from the throw to the floor and from the floor to the target.
struct BounceLaunch {
    float velocity[3];
    float spin[3];
    float time;
};

// The pass thrown from `from` to meet the floor at `aim` in t1 seconds: how
// far above (+) or below (-) the target it passes the target's distance.
bool TryBounce(BounceLaunch* out, float* miss, const float* from, const float* aim, const float* target, float t1)
{
    // Gravity lowers the ball by g/2 * t1^2, so g/2 * t1 is added to the vertical speed. From 1.5
    // m down to the floor plane in 0.4 s this gives about -1.5 m/s at launch and -5.4 m/s on
    // arrival.
    float v[3] = {(aim[0] - from[0]) / t1, (aim[1] - from[1]) / t1 + kHalfGravityM * t1, (aim[2] - from[2]) / t1};
    const float arrive[3] = {v[0], v[1] - kBallGravityM * t1, v[2]};
    // The ball must be falling when it meets the floor. On a false return `out` and `miss` are
    // left untouched.
    if (!(arrive[1] < 0.0f))
        return false;
    float spin[3];
    Phy_SetBackspin(spin, from, aim, kPhyPassBackspin);
    float after[3];
    BounceOffFloor(after, aim, arrive, spin);
    const float ax = target[0] - aim[0];
    const float az = target[2] - aim[2];
    const float d2 = PhyVec_HorizontalLength(ax, az);
    // The bounce has to rise, and a target straight above the bounce point has no direction to
    // measure progress in.
    if (!(after[1] > 0.0f) || !(d2 > 0.0f))
        return false;
    // Only the speed toward the target counts, which gives the time to cover the remaining
    // distance.
    const float toward = (after[0] * ax + after[2] * az) / d2;
    if (!(toward > 0.0f))
        return false;
    const float t2 = d2 / toward;
    *miss = aim[1] + after[1] * t2 - kHalfGravityM * t2 * t2 - target[1];
    PhyVec_Copy(out->velocity, v);
    PhyVec_Copy(out->spin, spin);
    out->time = t1 + t2;
    return true;
}

// The flattest launch to the floor point whose bounce reaches the target.
bool SolveBounce(BounceLaunch* out, const float* from, const float* aim, const float* target)
{
    // A throw straight down gives no direction, so no bounce is sought.
    if (!(PhyVec_HorizontalLength(aim[0] - from[0], aim[2] - from[2]) > 0.0f))
        return false;
    // Samples lie about 0.052 s apart and are tried from the shortest time up, so the first sign
    // change found belongs to the fastest and flattest throw.
    const float span = (kBounceFirstLeg[1] - kBounceFirstLeg[0]) / float(kBounceSamples - 1);
    float lowMiss = 0.0f;
    bool haveLow = false;
    for (int i = 0; i < kBounceSamples; ++i) {
        const float t = kBounceFirstLeg[0] + span * float(i);
        BounceLaunch l{};
        float miss = 0.0f;
        if (!TryBounce(&l, &miss, from, aim, target, t)) {
            // A failed sample breaks the chain, so the solver only brackets between two neighbours
            // that both worked.
            haveLow = false;
            continue;
        }
        // One throw passes below the target and the next above it, or the other way round, so a
        // hit lies between their times.
        if (haveLow && (lowMiss < 0.0f) != (miss < 0.0f)) {
            // Bisect between the two samples.
            float a = t - span;
            float b = t;
            float aMiss = lowMiss;
            // If the first midpoint fails, the upper sample itself is the answer.
            BounceLaunch best = l;
            for (int k = 0; k < kBounceBisections; ++k) {
                const float m = 0.5f * (a + b);
                BounceLaunch mid{};
                float midMiss = 0.0f;
                if (!TryBounce(&mid, &midMiss, from, aim, target, m))
                    break;
                best = mid;
                // The half that keeps the sign change is kept; 24 halvings shrink the bracket to a
                // few billionths of a second.
                if ((aMiss < 0.0f) == (midMiss < 0.0f)) {
                    a = m;
                    aMiss = midMiss;
                } else {
                    b = m;
                }
            }
            *out = best;
            return true;
        }
        lowMiss = miss;
        haveLow = true;
    }
    return false;
}

// Turns centimetres into metres. With no starting point given, the ball's SI position is used,
// which is in metres already.
void FromAndTarget(float* from, float* to, const SimBall* ball, const float* givenFrom, const float* target)
{
    if (givenFrom)
        PhyVec_Scale(from, givenFrom, 0.01f);
    else
        PhyVec_Copy(from, ball->physics->bodyPosition);
    PhyVec_Scale(to, target, 0.01f);
}

// Where a bank shot's post-bounce path comes down through the target height.
struct BankPath {
    float launch[3];
    float board[3];
    float boardTime;
    float after[3];
    float fallTime;
    float boardVelocity[3];
};

// Returns false when the path fails at some stage, and `path` may then be partly filled.
bool FlyBank(BankPath* path, const float* from, const float* aim, const float* spin, float entryAngle,
             float targetY, int32_t d)
{
    float t = 0.0f;
    // `aim` lies behind the board, so this arc is only followed as far as the board.
    Phy_SolveShotArc(path->launch, &t, entryAngle, from, aim);
    const float vz = path->launch[2];
    // The ball's centre stops one radius short of the face, so the contact plane is used and not
    // the face itself.
    const float planeZ = float(d) * kBoardContactZ;
    if (!(vz * float(d) > 0.0f))
        return false;
    // A start already at or beyond the contact plane gives no positive time and is turned down.
    const float tb = (planeZ - from[2]) / vz;
    if (!(tb > 0.0f))
        return false;
    path->boardTime = tb;
    PhyVec_Set(path->board, from[0] + path->launch[0] * tb,
               from[1] + path->launch[1] * tb - kHalfGravityM * tb * tb, planeZ);
    PhyVec_Set(path->boardVelocity, path->launch[0], path->launch[1] - kBallGravityM * tb, vz);
    const BallPhysics in = Probe(path->board, path->boardVelocity, spin);
    BallPhysics out = in;
    // The normal points from the board back to the court.
    const float normal[3] = {0.0f, 0.0f, -float(d)};
    Phy_ApplyContact(&out, &in, normal, &g_BallBoardMaterial, 0.0f, 0.0f, g_BallBoardMaterial.minimumRebound);
    PhyVec_Copy(path->after, out.bodyVelocity);
    if (!(PhyVec_Dot(path->after, normal) > 0.0f))
        return false;
    // Negative when the rebound never gets up to the target height.
    const float under = path->after[1] * path->after[1] - 2.0f * kBallGravityM * (targetY - path->board[1]);
    if (under < 0.0f)
        return false;
    // The later of the two crossings, the one on the way down. Leaving the board at 3.4 m with 1
    // m/s upward, the ball passes 3.0416 m after about 0.39 s.
    path->fallTime = (path->after[1] + std::sqrt(under)) / kBallGravityM;
    return true;
}

} // namespace

const PhyShotAngleTable g_PhyShotAngles = Table(kOrdinaryRows);
const PhyShotAngleTable g_PhyBankShotAngles = Table(kBankRows);
const PhyShotAngleTable g_PhyRimFinishAngles = Table(kRimFinishRows);
const PhyShotAngleTable g_PhyRimFinishBankAngles = Table(kRimFinishBankRows);
const PhyShotAngleTable g_PhyTipAngles = Table(kTipRows);

float Phy_GetBasePassSpeed() { return kBasePassSpeed; }
float Phy_GetMaxPassDistance() { return kMaxPassDistance; }

// Interpolates by height inside a row and then by distance between rows; outside the table the end
// values hold. In the ordinary table at 3.5 m and a height of 3.2 m, the rows for 2 and 5 m give
// 27.5 and 32.5, so the result is 30 degrees.
float Phy_InterpolateShotAngle(const PhyShotAngleTable* table, float distance, float height)
{
    if (!table || table->count <= 0)
        return 0.0f;
    auto angleAt = [height](const PhyShotAngleRow& r) {
        const float span = r.heightHigh - r.heightLow;
        float t = span > 0.0f ? (height - r.heightLow) / span : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        return r.angleLow + (r.angleHigh - r.angleLow) * t;
    };
    const PhyShotAngleRow* rows = table->rows;
    const int last = table->count - 1;
    if (distance <= rows[0].distance)
        return angleAt(rows[0]);
    if (distance >= rows[last].distance)
        return angleAt(rows[last]);
    int k = 1;
    // The distance lies strictly between the first and last rows here, so k ends on the row just
    // at or beyond it.
    while (k < last && rows[k].distance < distance)
        ++k;
    const float t = (distance - rows[k - 1].distance) / (rows[k].distance - rows[k - 1].distance);
    return angleAt(rows[k - 1]) + (angleAt(rows[k]) - angleAt(rows[k - 1])) * t;
}

void Phy_SetBackspin(float* out, const float* from, const float* to, float rate)
{
    const float dx = to[0] - from[0];
    const float dz = to[2] - from[2];
    const float h = PhyVec_HorizontalLength(dx, dz);
    // A straight vertical path has no backspin axis.
    if (!(h > 0.0f)) {
        PhyVec_Set(out, 0.0f, 0.0f, 0.0f);
        return;
    }
    // The axis is level and at right angles to the flight. For flight along +z it is -x, which
    // carries the top of the ball backward.
    PhyVec_Set(out, rate * -dz / h, 0.0f, rate * dx / h);
}

// Returns 1 in every case. With `timeOnly` set it reports the time and leaves the ball and the
// pass record untouched.
int Phy_LaunchBallAtTarget(SimBall* ball, float* outTime, int timeOnly, int soft, SimPlayer* receiver,
                           const float* from, const float* target)
{
    float f[3];
    float to[3];
    FromAndTarget(f, to, ball, from, target);
    const float d = PhyVec_HorizontalLength(to[0] - f[0], to[2] - f[2]);
    const float speed = soft ? Curve(kSoftPassSpeed, 5, d) : Curve(kBriskPassSpeed, 5, d);
    // Only horizontal distance counts. At 5 m a brisk pass takes 5 / 11 = 0.45 s and a soft one 5
    // / 9 = 0.56 s.
    const float flight = d / speed;
    if (outTime)
        *outTime = flight;
    if (timeOnly)
        return 1;
    // A pass with nowhere to go still takes one ball step.
    const float t = SafeTime(flight);
    // The last part of the vertical speed makes up for the fall during the flight, so the ball is
    // at the target's height at time t.
    const float v[3] = {(to[0] - f[0]) / t, (to[1] - f[1]) / t + kHalfGravityM * t, (to[2] - f[2]) / t};
    float spin[3];
    Phy_SetBackspin(spin, f, to, kPhyPassBackspin);
    SetLaunch(ball->physics, v, spin);
    RecordPass(ball, receiver, target, flight);
    return 1;
}

int Phy_LaunchPass(SimBall* ball, float* outTime, int timeOnly, SimPlayer* receiver, const float* from,
                   const float* target)
{
    return Phy_LaunchBallAtTarget(ball, outTime, timeOnly, 0, receiver, from, target);
}

int Phy_LaunchSoftPass(SimBall* ball, float* outTime, int timeOnly, SimPlayer* receiver, const float* from,
                       const float* target)
{
    return Phy_LaunchBallAtTarget(ball, outTime, timeOnly, 1, receiver, from, target);
}

// Plans a bounce pass. On 0 the ball, the pass record and `outTime` are unchanged, so the caller
// can try another pass.
int Phy_FindPassTrajectory(SimBall* ball, float* outTime, int timeOnly, SimPlayer* receiver, const float* from,
                           const float* target)
{
    float f[3];
    float to[3];
    FromAndTarget(f, to, ball, from, target);
    const float dx = to[0] - f[0];
    const float dz = to[2] - f[2];
    const float d = PhyVec_HorizontalLength(dx, dz);
    if (!(d > 0.0f))
        return 0;
    // Unit vectors along the line to the target and level across it.
    const float along[2] = {dx / d, dz / d};
    const float across[2] = {along[1], -along[0]};
    const float leadStart = Curve(kBounceLead, 4, d);
    const float sideStart = 0.0f;
    float lead = leadStart;
    float side = sideStart;
    BounceLaunch launch{};
    bool found = false;
    for (int i = 0; i < kBounceTries && !found; ++i) {
        // The aim is the ball's centre at floor contact, hence the floor plane's height and not
        // zero.
        const float aim[3] = {f[0] + along[0] * d * lead + across[0] * d * side, kBallFloorPlane,
                              f[2] + along[1] * d * lead + across[1] * d * side};
        // Each failed try brings the bounce point nearer the thrower by a sixteenth of the first
        // lead. For 5 m the lead is 0.7, so the tries aim at 3.5 m, then about 3.28 m, and so on.
        lead = std::max(lead - leadStart / float(kBounceTries), 0.0f);
        side = std::max(side - sideStart / float(kBounceTries), 0.0f);
        found = SolveBounce(&launch, f, aim, to);
    }
    if (!found)
        return 0;
    if (outTime)
        *outTime = launch.time;
    if (!timeOnly) {
        SetLaunch(ball->physics, launch.velocity, launch.spin);
        RecordPass(ball, receiver, target, launch.time);
    }
    return 1;
}

void Phy_GetPassCatchPoint(const SimEntity*, const BallPhysics*, const float* target, float* out)
{
    PhyVec_Copy(out, target);
}

// Works in centimetres on the game half, which Phy_SyncBallMotion then carries over.
void Phy_LaunchPassToPoint(SimEntity* passer, SimPlayer* receiver, SimBall* ball, const float* point, float flightTime)
{
    BallPhysics* p = ball->physics;
    float aim[3];
    Phy_GetPassCatchPoint(passer, p, point, aim);
    float d[3];
    PhyVec_Sub(d, aim, p->position);
    // Without a given time the pass flies level at 1676.4 cm/s, so 838.2 cm takes 0.5 s.
    if (!(flightTime > 0.0f))
        flightTime = PhyVec_HorizontalLength(d[0], d[2]) / kMaxPassDistance;
    const float t = SafeTime(flightTime);
    PhyVec_Set(p->velocity, d[0] / t, d[1] / t + kHalfGravity * t, d[2] / t);
    // One turn a second of backspin.
    const float h = PhyVec_HorizontalLength(p->velocity[0], p->velocity[2]);
    // Game spin is in 65536ths of a turn per second, so the two parts together make one turn. The
    // axis follows the same rule as Phy_SetBackspin.
    if (h > 0.0f)
        PhyVec_Set(p->angularVelocity, std::trunc(65536.0f * -p->velocity[2] / h), 0.0f,
                   std::trunc(65536.0f * p->velocity[0] / h));
    else
        PhyVec_Set(p->angularVelocity, 0.0f, 0.0f, 0.0f);
    Phy_SyncBallMotion(p);
    RecordPass(ball, receiver, aim, flightTime);
}

void Phy_LaunchLobPass(SimEntity*, SimPlayer* receiver, SimBall* ball, const float* target, float flightTime)
{
    BallPhysics* p = ball->physics;
    float d[3];
    PhyVec_Sub(d, target, p->position);
    // A given flight time is met exactly, whatever height the arc then reaches; the apex curve is
    // used only without one.
    if (flightTime > 0.0f) {
        PhyVec_Set(p->velocity, d[0] / flightTime, d[1] / flightTime + kHalfGravity * flightTime,
                   d[2] / flightTime);
    } else {
        // Up to the apex its distance calls for and down onto the target.
        const float apex = Curve(kLobApex, 2, PhyVec_Length(d));
        // The speed that just reaches the apex. A ball already above it gets a rise of 0 and
        // simply falls.
        const float rise = std::sqrt(kTwiceGravity * std::max(apex - p->position[1], 0.0f));
        const float fall = std::sqrt(kTwiceGravity * std::max(apex - target[1], 0.0f));
        // Time up plus time down. From 200 cm to a target at 200 cm, 609.6 cm away, the apex is
        // 335.28 cm, rise and fall are about 513.7 cm/s each and the flight takes about 1.05 s.
        flightTime = (rise + fall) / kBallGravity;
        const float t = SafeTime(flightTime);
        PhyVec_Set(p->velocity, d[0] / t, rise, d[2] / t);
    }
    Phy_SyncBallMotion(p);
    RecordPass(ball, receiver, target, flightTime);
}

// Height is ignored, so this is an estimate for level distances only.
float Phy_EstimateFlightTime(const float* a, const float* b)
{
    return PhyVec_HorizontalLength(b[0] - a[0], b[2] - a[2]) / kPhyPassSpeedEstimate;
}

// Finds the launch whose fall onto `to` has the given angle, measured from the vertical: small
// angles drop steeply, large ones come in flat. `out` is filled even when it returns 0, which only
// says that the angle was not met.
int Phy_SolveShotArc(float* out, float* outTime, float entryAngle, const float* from, const float* to)
{
    const float g = kBallGravityM;
    // The library's table sine and cosine keep the arc the same on every machine.
    const int32_t angle = int32_t(std::lround(entryAngle * kDegreesToAngle));
    const float cosine = ZkMath_Cos(angle);
    const float k = cosine != 0.0f ? ZkMath_Sin(angle) / cosine : 0.0f;
    const float dx = to[0] - from[0];
    const float dz = to[2] - from[2];
    const float d = PhyVec_HorizontalLength(dx, dz);
    const float h = to[1] - from[1];
    // vy (vy + sqrt(vy^2 - 2 g h)) = 2 g h + g d / k, by Newton's method.
    float vy = h / 1.5f + 7.3152f;
    bool converged = false;
    for (int i = 0; i < 10 && k > 0.0f; ++i) {
        // Below zero the ball would not reach the target's height, and there is no root to go on
        // from.
        const float under = vy * vy - 2.0f * g * h;
        if (under < 0.0f)
            break;
        const float s = std::sqrt(under);
        const float value = vy * (vy + s) - 2.0f * g * h - g * d / k;
        // The derivative of the value above; its last term is dropped at s = 0, where it would
        // divide by zero.
        const float slope = 2.0f * vy + s + (s > 0.0f ? vy * vy / s : 0.0f);
        if (!(slope != 0.0f))
            break;
        const float step = value / slope;
        vy -= step;
        if (std::fabs(step) <= 0.0001f) {
            // A negative solution would be a throw downward and does not count.
            converged = vy >= 0.0f;
            break;
        }
    }
    if (!converged) {
        // The fallback ignores the angle and takes the time needed at 0.5 m/s across the floor,
        // with the vertical speed that fits it.
        const float t0 = SafeTime(d / 0.5f);
        vy = h / t0 + kHalfGravityM * t0;
    }
    // The later crossing of the target's height, on the way down.
    const float time = vy / g + std::sqrt(std::max(vy * vy / (g * g) - 2.0f * h / g, 0.0f));
    if (outTime)
        *outTime = time;
    // No arc rises higher than twice its distance.
    if (vy * vy / (2.0f * g) > 2.0f * d)
        vy = std::sqrt(2.0f * 2.0f * d * g);
    const float t = SafeTime(time);
    PhyVec_Set(out, dx / t, vy, dz / t);
    return converged ? 1 : 0;
}

// Returns 1 even when the angle was not met. The spin stays as it is, and `from` is used for
// solving only; the ball is not moved there.
int Phy_LaunchOnArc(BallPhysics* physics, float* outTime, float entryAngle, const float* from, const float* to)
{
    float v[3];
    Phy_SolveShotArc(v, outTime, entryAngle, from, to);
    SetLaunch(physics, v, nullptr);
    return 1;
}

// On 0 neither the physics block nor the two times have been written, as everything is checked
// before the launch is set.
int Phy_LaunchBankShot(float* outTime, float* outBoardTime, BallPhysics* physics, const float* from,
                       const float* target, float entryAngle, float spinRate, int32_t direction)
{
    const int32_t d = Sign(direction);
    // Aim through the board's front face at the target's mirror image, then
    // move that aim until the real bounce brings the ball down on the target.
    float aim[3] = {target[0], target[1], 2.0f * float(d) * kBoardFaceZ - target[2]};
    float spin[3];
    // The spin is fixed from the first aim and kept while the aim moves.
    Phy_SetBackspin(spin, from, aim, spinRate * kDegreesToRadians);
    BankPath path{};
    bool close = false;
    for (int i = 0; i < kBankIterations && !close; ++i) {
        if (!FlyBank(&path, from, aim, spin, entryAngle, target[1], d))
            return 0;
        const float missX = target[0] - (path.board[0] + path.after[0] * path.fallTime);
        const float missZ = target[2] - (path.board[2] + path.after[2] * path.fallTime);
        // Tested before the aim moves, and the launch is later taken from `path`, so it is the
        // very path that passed the test.
        close = PhyVec_HorizontalLength(missX, missZ) < kBankClose;
        aim[0] += missX;
        // The sign is turned because the aim lies in the mirrored space: moving it farther behind
        // the board makes the rebound land farther in front of it.
        aim[2] -= missZ;
    }
    if (!close)
        return 0;
    // The board point must lie on the face, and the bounce must turn the ball
    // within the board's friction.
    if (!(std::fabs(path.board[0]) < kBankFaceHalfWidth && path.board[1] > kBankFaceLow &&
          path.board[1] < kBankFaceHigh))
        return 0;
    const float normal[3] = {0.0f, 0.0f, -float(d)};
    const BallPhysics in = Probe(path.board, path.boardVelocity, spin);
    float r[3];
    PhyVec_Scale(r, normal, -kBallRadiusM);
    float stick[3];
    // The impulse that stops all sliding at the board is compared below with the most that
    // friction can give, using the same floor under the approach speed as Phy_ApplyContact.
    Phy_GetStickImpulse(stick, normal, r, in.bodyVelocity, in.bodyAngularVelocity, in.inverseMass,
                        in.inverseInertia, 1);
    const float vn = std::min(PhyVec_Dot(normal, in.bodyVelocity),
                              -g_BallBoardMaterial.minimumRebound * g_BallBoardMaterial.approach);
    const float j = -(1.0f + g_BallBoardMaterial.restitution) * vn * in.mass;
    // If more is needed than friction gives, the ball would slip on the board, and the shot is
    // turned down.
    if (PhyVec_Length(stick) > g_BallBoardMaterial.friction * j)
        return 0;
    SetLaunch(physics, path.launch, spin);
    if (outTime)
        *outTime = path.boardTime + path.fallTime;
    if (outBoardTime)
        *outBoardTime = path.boardTime;
    return 1;
}

void Phy_TossBallUp(SimBall* ball, float height)
{
    BallPhysics* p = ball->physics;
    // The speed that rises by `height` before stopping: 100 cm needs about 442 cm/s. Horizontal
    // motion is cleared, and a negative height gives no toss.
    PhyVec_Set(p->velocity, 0.0f, std::sqrt(kTwiceGravity * std::max(height, 0.0f)), 0.0f);
    Phy_SyncBallMotion(p);
}

// Free flight from the present position, with no floor, board or rim taken into account.
void Phy_GetBallFlightPosition(const BallPhysics* physics, float* out, float t)
{
    for (int i = 0; i < 3; ++i)
        out[i] = physics->position[i] + physics->velocity[i] * t;
    out[1] -= kHalfGravity * t * t;
}

void Phy_DropBallThroughRim(SimEntity*, SimBall* ball, int32_t direction)
{
    BallPhysics* p = ball->physics;
    // The sound depends on the speed the ball came in with, so it must be played before the
    // velocity is replaced.
    Snd_PlaySpeedEvent(kDropSoundEvent, PhyVec_Length(p->velocity));
    // The low 16 bits cover one full turn, so each heading is possible.
    const int32_t angle = int32_t(ZkRandom_Next(&g_GameRandom) & 0xFFFFu);
    // The ball starts on the basket's axis just under rim height, then falls at 304.8 cm/s while
    // drifting at 152.4 cm/s.
    PhyVec_Set(p->position, 0.0f, kBasketY, float(Sign(direction)) * kBasketZ);
    PhyVec_Set(p->velocity, ZkMath_Sin(angle) * kDropSpeed, kDropFall, ZkMath_Cos(angle) * kDropSpeed);
    Phy_SyncBallPlacement(p);
    Phy_SyncBallMotion(p);
    g_BallContactTime = g_SimTime;
}

// Only an unheld ball has a free path. On 0 the outputs are not written.
int Phy_GetBallTimeToHeight(const SimBall* ball, int descending, float* outTime, float* outPoint, float height)
{
    if (!ball || !ball->physics || ball->holder || ball->state == kBallStateHeld)
        return 0;
    const float* p = ball->physics->position;
    const float* v = ball->physics->velocity;
    // y + vy t - g/2 t^2 = height
    const float under = v[1] * v[1] - kTwiceGravity * (height - p[1]);
    if (under < 0.0f)
        return 0;
    const float root = std::sqrt(under);
    const float t = descending ? (v[1] + root) / kBallGravity : (v[1] - root) / kBallGravity;
    // Turns down a crossing that lies in the past, such as the upward one of a ball already above
    // the height.
    if (!(t >= 0.0f))
        return 0;
    if (outTime)
        *outTime = t;
    if (outPoint)
        PhyVec_Set(outPoint, p[0] + v[0] * t, height, p[2] + v[2] * t);
    return 1;
}

void Phy_ScatterTipAim(SimEntity* tipper, float* aim, float distance, float makeChance, float makeChanceAgain)
{
    // Whole feet pick the row: 100 cm is 3 feet and gives 10.5 cm. Anything from 29 feet up takes
    // the last row.
    const int feet = std::clamp(int(distance / 30.48f), 0, kTipScatterFeet + 1);
    float reach = kTipScatter[feet];
    // Stands in when the tipper is no player or has no record. The reach is scaled by 1.25 at
    // rating 0, close to 1 at 50 and 0.75 at 99.
    int32_t rating = 50;
    if (tipper && tipper->type == kSimEntityPlayer) {
        const PlayerRecord* record = reinterpret_cast<const SimPlayer*>(tipper)->record;
        if (record)
            rating = Sim_GetEffectiveRating(Rst_GetGameRecord(record), kRstRebOff, Rst_GetRatingByte(record, kRstRebOff));
    }
    // Good tippers and likely tips stray less.
    reach *= 1.25f - 0.5f * float(rating) / 99.0f;
    const float chance = std::clamp(0.5f * (makeChance + makeChanceAgain), 0.0f, 1.0f);
    // A certain make halves the reach, a hopeless one leaves it whole.
    reach *= 1.0f - 0.5f * chance;
    const int32_t angle = int32_t(ZkRandom_Next(&g_GameRandom) & 0xFFFFu);
    // The distance is drawn evenly from zero to the reach, so aims gather toward the centre.
    const float far = reach * ZkRandom_NextFloat(&g_GameRandom);
    aim[0] += ZkMath_Sin(angle) * far;
    aim[2] += ZkMath_Cos(angle) * far;
}

// Although it only answers yes or no, the scatter draws twice from the game's random stream, so an
// added or removed call shifts later random results.
int Phy_CanAimTip(SimEntity* tipper, const SimBall* ball, int32_t direction, float makeChance)
{
    if (!ball || !ball->physics)
        return 0;
    const int32_t d = Sign(direction);
    float aim[3] = {0.0f, kTipAimY, float(d) * kBasketZ};
    // Without a tipper's body the distance stays 0, which picks the smallest scatter.
    float distance = 0.0f;
    if (tipper && tipper->body) {
        float off[3];
        PhyVec_Sub(off, aim, tipper->body->position);
        distance = PhyVec_Length(off);
    }
    Phy_ScatterTipAim(tipper, aim, distance, makeChance, makeChance);
    // The scattered aim is kept within a box around the basket, mirrored for the negative
    // direction.
    aim[0] = std::clamp(aim[0], -kTipAimHalfWidth, kTipAimHalfWidth);
    aim[2] = d > 0 ? std::clamp(aim[2], kTipAimNear, kTipAimFar) : std::clamp(aim[2], -kTipAimFar, -kTipAimNear);
    const float* p = ball->physics->position;
    // The farther the aim, the faster the tip, up to 200 cm/s at 100 cm.
    const float s = 200.0f * Curve(kTipSpeed, 5, PhyVec_HorizontalLength(aim[0] - p[0], aim[2] - p[2]));
    const float h = kTipAimY - p[1];
    // When the tip cannot reach the aim's height the root is taken as 0 and t becomes the time to
    // its apex. With s = 160 and h = 10, t is about 0.24 s; right below the aim s is 0, so t is 0
    // and the tip is refused.
    const float t = (s + std::sqrt(std::max(0.0f, s * s - kTwiceGravity * h))) / kBallGravity;
    return t >= kTipShortest ? 1 : 0;
}
