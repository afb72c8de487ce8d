/*
 * Decides whether a shot goes in and throws the ball so that its flight bears the decision out. A
 * launch copies the ball into the shared g_ShotSetup, flies a batch of trial throws at points
 * around the rim through the ball's own step function, and keeps the best made and the best missed
 * one by a drawn style. One draw against the make chance then picks between the two, and the real
 * ball is thrown on the chosen arc with a correction onto its start point. The order setup,
 * search, end, decide matters, since the last step reads what the search left in the setup. Free
 * throws skip all this and are simply thrown with a sideways error. Work is done in metres, while
 * the rim profile is measured in centimetres.
 */
#include "Game/physics/ShotOutcome.h"

#include <algorithm>
#include <cmath>

#include "Game/anim/AnimCurve.h"
#include "Game/audio/Audio.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/PhyVector.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimTimer.h"

// One setup serves every shot, so a shot must be decided before the next is set up. The made and
// missed records mean something only while their counts are above 0.
ShotSetup g_ShotSetup;

namespace {

constexpr float kBasketZ = 12.7254f;           // m
constexpr float kRimHeight = 3.04165f;         // m
constexpr float kFeet = 0.3048f;               // m
// The slope is the hypotenuse of 23.495 out and 12.7 up, 26.708 cm; a quarter of a circle of
// radius 12.7 adds 19.949 cm, together 46.657. These constants depend on each other and must
// change together.
constexpr float kRimProfileLength = 46.6572f;  // cm: the slope to the tube's top, then a quarter of the tube
constexpr float kRimSlopeLength = 26.708f;
constexpr float kRimSlopeOut = 23.495f;
constexpr float kRimTubeRadius = 12.7f;
constexpr float kMissedBelow = 2.6162f;        // m
constexpr float kMissedAfter = 1.0f;           // s
constexpr float kDiscardAfter = 10.0f;         // s
constexpr float kLateInPeriod = 24.0f;         // s of game clock
constexpr float kCorrectionShare = 0.9f;
constexpr float kDegreesToRadians = 0.0174532925f;
constexpr float kDegreesToAngle = 182.044449f;

// The rolling rim's ideal time between rim contacts.
const float kRollingRimInterval = std::sqrt(4.0f * std::tan(10.0f * kDegreesToRadians) * 0.01106771f);
// The soft bounce prefers an upward speed that rises less than 3 m.
const float kSoftBounceLimit = std::sqrt(2.0f * kBallGravityM * 3.0f);

// Pairs of distance in feet and a multiple of the rim profile length. Above 1 a trial throw can
// land outside the tube.
constexpr float kSpreadCurve[][2] = {{0, 0.6f}, {4, 0.75f}, {12, 0.9f}, {24, 1.0f}, {40, 1.7f}, {60, 2.5f}};

// Weights are relative and need not add up to 1, since the draw divides by their sum. An entry of
// 0.001 keeps a style possible but very rare.
struct StyleWeights {
    float key;                       // feet
    float made[kShotStyleCount];
    float missed[kShotStyleCount];
};

constexpr StyleWeights kRimFinishWeights = {
    0.0f,
    {0.5f, 1.0f, 0.001f, 2.0f, 0.001f, 0.001f, 0.3f, 0.001f, 0.2f, 0.001f, 0.1f},
    {0.5f, 0.5f, 0.001f, 0.001f, 0.001f, 0.2f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f}};
constexpr StyleWeights kTipWeights = {
    0.0f,
    {0.5f, 0.001f, 0.001f, 2.0f, 0.001f, 0.001f, 0.3f, 0.001f, 0.2f, 0.001f, 0.1f},
    {0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.2f, 0.001f, 0.1f, 0.001f, 0.001f, 0.001f}};
constexpr StyleWeights kOrdinaryWeights[] = {
    {6.0f,
     {0.8f, 0.45f, 0.001f, 2.0f, 0.5f, 0.001f, 0.3f, 0.001f, 0.01f, 0.001f, 0.1f},
     {0.6f, 0.3f, 0.25f, 0.001f, 0.001f, 0.2f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f}},
    {20.0f,
     {1.0f, 0.2f, 0.001f, 1.0f, 0.01f, 0.001f, 0.2f, 0.001f, 0.005f, 0.001f, 0.1f},
     {1.0f, 0.2f, 2.5f, 0.1f, 0.1f, 0.2f, 0.001f, 0.1f, 0.001f, 0.001f, 0.01f}},
    {32.0f,
     {1.0f, 0.1f, 0.001f, 1.0f, 0.01f, 0.05f, 0.1f, 0.001f, 0.005f, 0.001f, 0.1f},
     {1.0f, 0.1f, 3.0f, 0.1f, 0.5f, 0.1f, 0.1f, 0.1f, 0.001f, 0.05f, 0.01f}},
    {50.0f,
     {1.0f, 0.001f, 0.001f, 0.25f, 0.001f, 0.1f, 0.001f, 0.1f, 0.001f, 0.01f, 0.001f},
     {0.5f, 0.001f, 0.9f, 99.0f, 0.001f, 0.001f, 0.1f, 0.001f, 0.1f, 0.001f, 0.1f}},
};

// The first style whose cumulative share is not below the draw.
int32_t DrawStyle(const float* weights, float draw)
{
    float sum = 0.0f;
    for (int i = 0; i < kShotStyleCount; ++i)
        sum += weights[i];
    // With the made weights of a rim finish the sum is 4.105, so style 0 ends at 0.122 and style 1
    // at 0.365; a draw of 0.3 gives style 1. The last style is the fallback when rounding leaves
    // the total just under the draw.
    float cumulative = 0.0f;
    for (int i = 0; i < kShotStyleCount; ++i) {
        cumulative += sum > 0.0f ? weights[i] / sum : 0.0f;
        if (cumulative >= draw)
            return i;
    }
    return kShotStyleCount - 1;
}

void BasketPoint(float* out, int32_t direction)
{
    PhyVec_Set(out, 0.0f, kRimHeight, float(direction < 0 ? -1 : 1) * kBasketZ);
}

// Where the ball is aimed when no candidate was kept: the front of the rim,
// level with the tube, on the shooter's side, so that the shot stays out.
void FrontRimOffset(float* out, int32_t bearing)
{
    // The bearing runs from the shooter to the basket, so half a turn more points back at him. At
    // the full profile length the offset is 23.495 + 12.7 = 36.195 cm out and level with the
    // basket point.
    Phy_GetRimProfileOffset(out, kRimProfileLength, bearing + 0x8000);
}

void RecordCandidate(ShotCandidate* c, const SimBall* ball, const float* offset, float flightTime, int32_t direction,
                     int bank)
{
    // Copied out of the ball because the trial ball and its physics live for one pass of the
    // search loop only.
    const BallContactRecord& r = ball->contacts;
    PhyVec_Copy(c->targetOffset, offset);
    c->flightTime = flightTime;
    c->rimCount = r.rimCount;
    c->boardCount = r.boardCount;
    PhyVec_Copy(c->rimPosition, r.rimPosition);
    PhyVec_Copy(c->rimVelocityAfter, r.rimVelocityAfter);
    PhyVec_Copy(c->rimVelocityBefore, r.rimVelocityBefore);
    c->firstRimTime = r.firstRimTime;
    c->latestRimTime = r.latestRimTime;
    c->firstBoardTime = r.firstBoardTime;
    c->latestBoardTime = r.latestBoardTime;
    c->rimSpeedAfter = PhyVec_HorizontalLength(r.rimVelocityAfter[0], r.rimVelocityAfter[2]);
    c->direction = direction;
    c->bank = bank;
}

// The first rim contact sends the ball back over the rim: its horizontal
// velocity after points toward the basket's axis and reverses the one before.
bool SendsBackOverRim(const ShotCandidate* c)
{
    const float axisZ = float(c->direction < 0 ? -1 : 1) * kBasketZ;
    const float toAxisX = -c->rimPosition[0];
    const float toAxisZ = axisZ - c->rimPosition[2];
    const float* a = c->rimVelocityAfter;
    const float* b = c->rimVelocityBefore;
    return a[0] * toAxisX + a[2] * toAxisZ > 0.0f && a[0] * b[0] + a[2] * b[2] < 0.0f;
}

float RimInterval(const ShotCandidate* c)
{
    // The mean time between rim contacts: three contacts from 0.9 s to 1.3 s give 0.2 s. The lower
    // bound of 1 keeps a single contact, or none, from dividing by zero.
    return (c->latestRimTime - c->firstRimTime) / float(std::max(c->rimCount - 1, 1));
}

bool RisesAfterRim(const ShotCandidate* c) { return c->rimVelocityAfter[1] > 0.0f; }

// Styles 5-10: exactly n rim contacts (rising after the first unless the
// style says not), then the longer or the shorter flight.
bool ExactRim(const ShotCandidate* a, const ShotCandidate* b, int n, bool rising, bool longer)
{
    if (a->rimCount != n || (rising && !RisesAfterRim(a)))
        return false;
    if (b->rimCount != n)
        return true;
    return longer ? a->flightTime > b->flightTime : a->flightTime < b->flightTime;
}

bool SoftBounce(const ShotCandidate* a, const ShotCandidate* b, int bank)
{
    // Exactly one rim contact with an upward bounce is the entry condition, and a candidate that
    // fails it cannot replace the kept one. Among two that pass, the four tests are ranked and the
    // first on which they differ decides; if none does, the faster horizontal bounce wins.
    auto qualifies = [](const ShotCandidate* c) { return c->rimCount == 1 && c->rimVelocityAfter[1] > 0.0f; };
    const bool qa = qualifies(a), qb = qualifies(b);
    if (qa != qb)
        return qa;
    if (!qa)
        return false;
    // A bank shot is expected to touch the board once on its way, a direct shot not at all.
    const int32_t boards = bank ? 1 : 0;
    auto low = [](const ShotCandidate* c) { return c->rimVelocityAfter[1] <= kSoftBounceLimit; };
    auto board = [boards](const ShotCandidate* c) { return c->boardCount == boards; };
    auto back = [](const ShotCandidate* c) { return float(c->direction) * c->rimVelocityAfter[2] < 0.0f; };
    auto gentle = [](const ShotCandidate* c) { return c->rimSpeedAfter >= 0.5f && c->rimSpeedAfter <= 1.5f; };
    const bool tests[4][2] = {{low(a), low(b)}, {board(a), board(b)}, {back(a), back(b)}, {gentle(a), gentle(b)}};
    for (const auto& t : tests)
        if (t[0] != t[1])
            return t[0];
    return a->rimSpeedAfter > b->rimSpeedAfter;
}

// Launches the ball at the target (m) as if thrown from a point (m), on the
// bank or the direct arc; the flight time.
float LaunchAt(SimBall* ball, const float* from, const float* target, int bank, int rimFinish, int tip,
               int32_t direction)
{
    BallPhysics* p = ball->physics;
    const float distance = PhyVec_HorizontalLength(target[0] - from[0], target[2] - from[2]);
    const float height = from[1];
    float time = 0.0f;
    // A bank arc that cannot be launched falls through to the direct arc below, so the ball is
    // thrown either way.
    if (bank) {
        const PhyShotAngleTable* table = tip ? &g_PhyTipAngles : rimFinish ? &g_PhyRimFinishBankAngles : &g_PhyBankShotAngles;
        const float angle = Phy_InterpolateShotAngle(table, distance, height);
        if (Phy_LaunchBankShot(&time, nullptr, p, from, target, angle, kPhyBankShotSpin, direction))
            return time;
    }
    const PhyShotAngleTable* table = tip ? &g_PhyTipAngles : rimFinish ? &g_PhyRimFinishAngles : &g_PhyShotAngles;
    const float angle = Phy_InterpolateShotAngle(table, distance, height);
    float v[3];
    Phy_SolveShotArc(v, &time, angle, from, target);
    float spin[3];
    Phy_SetBackspin(spin, from, target, kPhyShotBackspin * kDegreesToRadians);
    // Velocity and momentum describe the same motion and are set together, as are spin and angular
    // momentum; changing one alone would leave the body contradicting itself. The position is not
    // touched here: the arc is solved from the given point even if the ball is elsewhere, and the
    // caller's correction closes that gap.
    for (int i = 0; i < 3; ++i) {
        p->bodyVelocity[i] = v[i];
        p->momentum[i] = v[i] * p->mass;
        p->bodyAngularVelocity[i] = spin[i];
        p->angularMomentum[i] = spin[i] * p->inertia;
    }
    Phy_IntegrateBall(p, p, 0, 0, 0.0f);
    return time;
}

void ClearFlightFlags(SimBall* ball)
{
    ball->flags &= ~(kBallFlagRimTouched | kBallFlagTipped | kBallFlagBoardTouched | kBallFlagRimThisStep);
    ball->madeFlag = 0;
    ball->stuckKicked = 0;
}

void SetCorrection(SimBall* ball, const float* offset, float flightTime)
{
    BallPathCorrection& c = ball->correction;
    // The offset is spread over the first nine tenths of the flight, so the ball is on its path
    // before it arrives. An offset of 0.18 m on a 1 s flight gives 0.2 m/s for 0.9 s. A null
    // offset clears any correction left from before.
    const float span = kCorrectionShare * flightTime;
    for (int i = 0; i < 3; ++i) {
        c.offset[i] = offset ? offset[i] : 0.0f;
        c.rate[i] = offset && span > 0.0f ? offset[i] / span : 0.0f;
    }
    c.timeLeft = offset ? span : 0.0f;
}

// One candidate thrown from the setup and flown to its result: 1 made, 0
// missed, -1 discarded.
int FlyCandidate(SimBall* copy, float* flightTime)
{
    const float start = copy->timeBase;
    // A hard bound on the loop, on top of the time test, so that a ball whose clock creeps forward
    // cannot hold the frame.
    const int maxSteps = int(kDiscardAfter / kBallStepTime) + 1;
    for (int step = 0; step < maxSteps; ++step) {
        const float before = copy->timeBase;
        Phy_StepBall(copy, 1, 1);
        *flightTime = copy->timeBase - start;
        if (copy->state == kBallStateThroughNet)
            return 1;
        const BallPhysics* p = copy->physics;
        // A miss is called once the ball is falling more than 0.4 m below the rim. The first
        // second is exempt, because the throw itself can start below that height. The time
        // reported for a miss is therefore the time to this point, not to the floor.
        if (*flightTime > kMissedAfter && p->bodyPosition[1] < kMissedBelow && p->bodyVelocity[1] < 0.0f)
            return 0;
        // A step that could not advance or a wedged ball is no candidate.
        if (!(copy->timeBase > before) || Phy_IsBallStuck(copy) || *flightTime > kDiscardAfter)
            return -1;
    }
    return -1;
}

float LaunchWith(SimEntity* shooter, SimBall* ball, int32_t direction, int bank, int rimFinish, int tip, float make)
{
    if (!ball || !ball->physics)
        return 0.0f;
    (void)shooter;
    // The search is run to its end before anything touches the real ball. The null offset in the
    // last call is what asks for the draw; the trial throws pass their own offset instead.
    Phy_SetupShot(ball, ball->physics, bank, rimFinish, tip, direction);
    Phy_SearchShotCandidates(kShotCandidateCount);
    Phy_EndShotSetup();
    return Phy_DecideAndLaunchShot(ball, nullptr, bank, rimFinish, tip, direction, make);
}

} // namespace

float Phy_GetShotSpread(float distanceFeet) { return Anim_EvalCurveClamped(&kSpreadCurve[0][0], 6, distanceFeet); }

void Phy_GetRimProfileOffset(float* out, float s, int32_t direction)
{
    float horizontal, height;
    // Maps a length s in cm along the rim's cross-section to a point relative to the basket, in
    // metres: up the slope, over a quarter of the tube, then straight outward at height 0. The
    // pieces join without a step: s = 26.708 gives 23.495 cm out and 12.7 cm up from either side.
    if (s <= kRimSlopeLength) {
        const float f = s / kRimSlopeLength;
        horizontal = kRimSlopeOut * f;
        height = kRimTubeRadius * f;
    } else if (s <= kRimProfileLength) {
        const float phi = (s - kRimSlopeLength) / kRimTubeRadius;
        horizontal = kRimSlopeOut + kRimTubeRadius * std::sin(phi);
        height = kRimTubeRadius * std::cos(phi);
    } else {
        horizontal = kRimSlopeOut + kRimTubeRadius + (s - kRimProfileLength);
        height = 0.0f;
    }
    PhyVec_Set(out, horizontal * ZkMath_Sin(direction) * 0.01f, height * 0.01f,
               horizontal * ZkMath_Cos(direction) * 0.01f);
}

void Phy_PickShotStyles(int32_t* madeStyle, int32_t* missStyle, int rimFinish, int tip, float distanceFeet)
{
    StyleWeights w;
    // A rim finish takes precedence over a tip, and both ignore the distance. The two styles are
    // drawn separately, so a shot can be prepared to roll in if made and to bounce softly if
    // missed.
    if (rimFinish) {
        w = kRimFinishWeights;
    } else if (tip) {
        w = kTipWeights;
    } else {
        constexpr int n = int(std::size(kOrdinaryWeights));
        if (distanceFeet <= kOrdinaryWeights[0].key) {
            w = kOrdinaryWeights[0];
        } else if (distanceFeet >= kOrdinaryWeights[n - 1].key) {
            w = kOrdinaryWeights[n - 1];
        } else {
            // Finds the first key not below the distance. The two ends were handled above, so
            // there is a row on either side. At 13 feet the rows are 6 and 20, t is 7 / 14 = 0.5
            // and the made weight of style 0 becomes 0.9.
            int k = 1;
            while (k < n - 1 && kOrdinaryWeights[k].key < distanceFeet)
                ++k;
            const StyleWeights& a = kOrdinaryWeights[k - 1];
            const StyleWeights& b = kOrdinaryWeights[k];
            const float t = (distanceFeet - a.key) / (b.key - a.key);
            w.key = distanceFeet;
            for (int i = 0; i < kShotStyleCount; ++i) {
                w.made[i] = a.made[i] + (b.made[i] - a.made[i]) * t;
                w.missed[i] = a.missed[i] + (b.missed[i] - a.missed[i]) * t;
            }
        }
    }
    // Both draws are taken before the late-period override, so the number of random values used
    // does not depend on the game clock.
    int32_t made = DrawStyle(w.made, ZkRandom_NextFloat(&g_GameRandom));
    int32_t miss = DrawStyle(w.missed, ZkRandom_NextFloat(&g_GameRandom));
    // Late in a period every shot rattles the rim as much as it can.
    if (g_GameSettings.GameType != kGameTypePractice && g_GameClock < kLateInPeriod) {
        made = 1;
        miss = 1;
    }
    if (madeStyle)
        *madeStyle = made;
    if (missStyle)
        *missStyle = miss;
}

// Answers whether the newcomer a should replace the kept b. A tie answers 0, so the earlier
// candidate stays.
int Phy_IsBetterShotCandidate(int32_t style, const ShotCandidate* a, const ShotCandidate* b, int bank)
{
    switch (style) {
    // The rolling rim: two or more contacts first, then a bounce back across the rim, then the
    // mean contact interval closest to the ideal one. Where neither qualifies the kept one stays.
    case 0: {
        if (a->rimCount >= 2 && b->rimCount < 2)
            return 1;
        if (a->rimCount < 2 || b->rimCount < 2)
            return 0;
        const bool sa = SendsBackOverRim(a), sb = SendsBackOverRim(b);
        if (sa != sb)
            return sa ? 1 : 0;
        if (!sa)
            return 0;
        return std::fabs(RimInterval(a) - kRollingRimInterval) < std::fabs(RimInterval(b) - kRollingRimInterval);
    }
    case 1:
        return a->rimCount > b->rimCount || (a->rimCount == b->rimCount && a->flightTime > b->flightTime);
    case 2:
        return SoftBounce(a, b, bank) ? 1 : 0;
    // The opposite of style 1: the fewest rim contacts, then the shortest flight.
    case 3:
        return a->rimCount < b->rimCount || (a->rimCount == b->rimCount && a->flightTime < b->flightTime);
    case 4:
        return a->boardCount > b->boardCount || (a->boardCount == b->boardCount && a->flightTime > b->flightTime);
    case 5: return ExactRim(a, b, 1, true, true);
    case 6: return ExactRim(a, b, 1, true, false);
    case 7: return ExactRim(a, b, 2, true, true);
    case 8: return ExactRim(a, b, 2, true, false);
    case 9: return ExactRim(a, b, 3, true, true);
    case 10: return ExactRim(a, b, 3, false, false);
    default: return 0;
    }
}

void Phy_SetupShot(SimBall* ball, const BallPhysics* physics, int bank, int rimFinish, int tip, int32_t direction)
{
    ShotSetup& s = g_ShotSetup;
    s.ball = *ball;
    s.physics = *physics;
    // Copying the ball also copies its pointer to the live physics record. Without this line the
    // setup's ball would still refer to the real ball's body.
    s.ball.physics = &s.physics;
    s.bank = bank;
    s.rimFinish = rimFinish;
    s.tip = tip;
    s.direction = direction < 0 ? -1 : 1;
    PhyVec_Copy(s.launchPoint, physics->bodyPosition);
    const float dx = -s.launchPoint[0];
    const float dz = float(s.direction) * kBasketZ - s.launchPoint[2];
    s.bearing = ZkMath_ATan2Angle(dx, dz);
    s.distance = PhyVec_HorizontalLength(dx, dz);
    Phy_PickShotStyles(&s.madeStyle, &s.missStyle, rimFinish, tip, s.distance / kFeet);
    // A rolling make asks for a rolling miss too, unless the miss style is 2 or 3, and narrows the
    // aim to half the profile. Half of 46.657 cm is 23.3 cm, still on the slope, which ends at
    // 26.7 cm.
    if (s.madeStyle == 0 && s.missStyle != 2 && s.missStyle != 3) {
        s.missStyle = 0;
        s.spread = 0.5f;
    } else {
        s.spread = Phy_GetShotSpread(s.distance / kFeet);
    }
    // Resetting the counts is what retires the last shot's candidates; the records themselves are
    // left as they are.
    s.madeCount = 0;
    s.missedCount = 0;
    s.active = 1;
}

void Phy_SearchShotCandidates(int count)
{
    ShotSetup& s = g_ShotSetup;
    for (int i = 0; i < count; ++i) {
        // Each trial gets its own ball and its own physics, so flights do not disturb each other,
        // the setup or the real ball.
        SimBall copy = s.ball;
        BallPhysics physics = s.physics;
        copy.physics = &physics;
        // Marks the copy as a trial: the launch then leaves the global ball contact time and the
        // expected contact counts alone. The empty contact record makes the counts cover this
        // flight only.
        copy.correctionOff = 1;
        copy.contacts = BallContactRecord{};
        const float u1 = ZkRandom_NextFloat(&g_GameRandom);
        const float u2 = ZkRandom_NextFloat(&g_GameRandom);
        const bool heads = ZkRandom_NextFloat(&g_GameRandom) < 0.5f;
        int32_t direction;
        // The distance out along the rim profile: with a spread of 0.5 and a draw of 0.8 it is 0.5
        // x 46.657 x 0.8 = 18.7 cm.
        float along = s.spread * kRimProfileLength * u2;
        if (s.missStyle == 2 && heads) {
            // Aims at the shooter's side of the rim, up to 15 degrees to either side: a draw of 0
            // gives +15 and one near 1 gives -15. The fixed length of 32.2 cm lies past the slope,
            // on the tube. The spread written here stays in the setup, so later trials of this
            // search that use it range over the whole profile.
            direction = s.bearing + 0x8000 + int32_t(15.0f * kDegreesToAngle * 2.0f * (0.5f - u1));
            along = 0.69f * kRimProfileLength;
            s.spread = 1.0f;
        } else if (s.madeStyle == 0 && !heads) {
            // Keeps the aim on the line of the shot, at the far side of the rim or, with half a
            // turn added, at the near side.
            direction = s.bearing;
            if (ZkRandom_NextFloat(&g_GameRandom) < 0.5f)
                direction += 0x8000;
        } else {
            direction = int32_t(u1 * 65536.0f);
        }
        float offset[3];
        Phy_GetRimProfileOffset(offset, along, direction);
        Phy_DecideAndLaunchShot(&copy, offset, s.bank, s.rimFinish, s.tip, s.direction, 0.0f);
        copy.state = kBallStateShot;
        float flightTime = 0.0f;
        const int result = FlyCandidate(&copy, &flightTime);
        // A discarded flight counts as neither made nor missed, so both counts can end at 0.
        if (result < 0)
            continue;
        ShotCandidate c;
        RecordCandidate(&c, &copy, offset, flightTime, s.direction, s.bank);
        if (result == 1) {
            // The count is tested first because the kept record holds nothing of this shot until
            // one candidate has been stored.
            if (s.madeCount == 0 || Phy_IsBetterShotCandidate(s.madeStyle, &c, &s.made, s.bank))
                s.made = c;
            ++s.madeCount;
        } else {
            if (s.missedCount == 0 || Phy_IsBetterShotCandidate(s.missStyle, &c, &s.missed, s.bank))
                s.missed = c;
            ++s.missedCount;
        }
    }
}

void Phy_EndShotSetup() { g_ShotSetup.active = 0; }

float Phy_DecideAndLaunchShot(SimBall* ball, const float* targetOffset, int bank, int rimFinish, int tip,
                              int32_t direction, float makeChance)
{
    if (!ball || !ball->physics)
        return 0.0f;
    ShotSetup& s = g_ShotSetup;
    ClearFlightFlags(ball);
    float target[3];
    BasketPoint(target, direction);
    const ShotCandidate* chosen = nullptr;
    bool correct = false;
    float offset[3];
    // A given offset means a trial throw: no draw is made and the make chance is not read. Without
    // one this is the real shot, which needs the setup and search to have run.
    if (targetOffset) {
        PhyVec_Copy(offset, targetOffset);
    } else {
        // The draw says which outcome is wanted, but a kept candidate is needed to deliver it. If
        // the search found no make, a shot with chance 0.9 that draws a make is still thrown as a
        // miss, and the reverse holds when no miss was found.
        const bool madeDraw = ZkRandom_NextFloat(&g_GameRandom) <= makeChance;
        bool made;
        if (madeDraw && s.madeCount > 0) {
            chosen = &s.made;
            made = true;
        } else if (!madeDraw && s.missedCount > 0) {
            chosen = &s.missed;
            made = false;
        } else if (s.madeCount > 0 && s.missedCount == 0) {
            chosen = &s.made;
            made = true;
        } else if (s.missedCount > 0) {
            chosen = &s.missed;
            made = false;
        } else {
            // Nothing was kept: an earlier shot's record says nothing about
            // this one, so the ball is thrown at the front of the rim.
            chosen = nullptr;
            made = false;
        }
        if (chosen)
            PhyVec_Copy(offset, chosen->targetOffset);
        else
            FrontRimOffset(offset, s.bearing);
        // Applies to misses with almost no chance, thrown from more than 10 m along the court, and
        // then to about three in ten of them. The random value is drawn last, only when the other
        // conditions hold. Tripling the sideways offset turns 0.2 m into 0.6 m.
        if (!made && makeChance < 0.01f &&
            std::fabs(s.launchPoint[2] - float(s.direction) * kBasketZ) > 10.0f &&
            ZkRandom_NextFloat(&g_GameRandom) < 0.3f) {
            offset[0] *= 3.0f;
            if (std::fabs(offset[0]) < 0.3f)
                offset[0] += 0.3f;
        }
        ball->madeFlag = made ? 1 : 0;
        correct = true;
    }
    PhyVec_AddScaled(target, offset, 1.0f);
    float correction[3] = {0.0f, 0.0f, 0.0f};
    if (correct)
        PhyVec_Sub(correction, s.launchPoint, ball->physics->bodyPosition);
    // The real ball is thrown exactly as its candidate was, from the setup's
    // point; the correction then brings it onto that path.
    const float* from = correct ? s.launchPoint : ball->physics->bodyPosition;
    const float time = LaunchAt(ball, from, target, bank, rimFinish, tip, direction);
    SetCorrection(ball, correct ? correction : nullptr, time);
    ball->flags |= kBallFlagRising;
    // Trial throws stop here. For the real ball the contact time is the moment of release, from
    // which the shooter contact code measures its short window for fouls after the ball has left
    // the hand.
    if (!ball->correctionOff) {
        ball->contacts = BallContactRecord{};
        g_BallContactTime = g_SimTime;
        // What the chosen trial met on its way. With no candidate chosen both expectations are 0.
        ball->expectedRimContacts = chosen ? chosen->rimCount : 0;
        ball->expectedBoardContacts = chosen ? chosen->boardCount : 0;
    }
    return time;
}

float Phy_LaunchShot(SimEntity* shooter, SimBall* ball, int32_t direction, int bank, float makeChance, float)
{
    return LaunchWith(shooter, ball, direction, bank, 0, 0, makeChance);
}

float Phy_LaunchRimFinish(SimEntity* shooter, SimBall* ball, int32_t direction, int bank, float makeChance)
{
    return LaunchWith(shooter, ball, direction, bank, 1, 0, makeChance);
}

float Phy_LaunchTip(SimEntity* tipper, SimBall* ball, int32_t direction, float makeChance)
{
    const float time = LaunchWith(tipper, ball, direction, 0, 0, 1, makeChance);
    if (ball) {
        // Set after the launch, because the launch clears this flag together with the other flight
        // flags.
        ball->flags |= kBallFlagTipped;
        Snd_PlayTip(tipper);
    }
    return time;
}

float Phy_LaunchFreeThrow(SimEntity*, SimBall* ball, int32_t direction, float low, float high)
{
    if (!ball || !ball->physics)
        return 0.0f;
    // No trials and no make chance here: whether it goes in follows from the flight, and the made
    // flag stays 0 from this call.
    ClearFlightFlags(ball);
    float target[3];
    BasketPoint(target, direction);
    const float u = ZkRandom_NextFloat(&g_GameRandom);
    // The sideways error is drawn evenly between low and high, in cm: from -10 to 10 with a draw
    // of 0.75 it is 5 cm, or 0.05 m. Only x changes, so depth and height stay at the basket point.
    target[0] += (low + (high - low) * u) * 0.01f;
    const float time = LaunchAt(ball, ball->physics->bodyPosition, target, 0, 0, 0, direction);
    // The arc starts at the ball's own position, so there is no gap to close; the call clears what
    // an earlier shot may have left.
    SetCorrection(ball, nullptr, time);
    ball->flags |= kBallFlagRising;
    if (!ball->correctionOff) {
        ball->contacts = BallContactRecord{};
        g_BallContactTime = g_SimTime;
        ball->expectedRimContacts = 0;
        ball->expectedBoardContacts = 0;
    }
    return time;
}
