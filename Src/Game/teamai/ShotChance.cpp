/*
 * Rates a shot between 0.01 and 1, either while it is being considered (inShot 0) or while it is
 * taken (inShot set). Hur_EvalJumpShotBase turns distance and three shooting ratings into a base
 * chance; Hur_EvalShotChance then takes off the contest of the players on g_DefenseTeam and
 * applies the situational terms. The contests multiply together, while what follows is added or
 * subtracted in a fixed order with floors in between, so moving a step changes results. Besides
 * its arguments, the result depends on the current sim globals: defense team, ball holder, assist
 * passer, time and skill level.
 */
#include "Game/teamai/ShotChance.h"

#include <cmath>
#include <limits>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/UserControl.h"

// The outer key is the defender's scaled offset along the line to the basket (key1), the inner key
// his lateral offset, both in cm; the value is the contest before weighting. On the 10 row a
// lateral offset of 160 still gives 0.75, on the 125 row 150 gives 0. The zero rows at -10 and 250
// fade the contest out at both ends.
const Curve2D<5> g_HurShotContestTable = {
    5,
    {
        {-10.0f, 1, {{0.0f, 0.0f}}},
        {0.0f, 3, {{40.0f, 1.0f}, {80.0f, 0.9f}, {300.0f, 0.0f}}},
        {10.0f, 3, {{130.0f, 1.0f}, {160.0f, 0.75f}, {300.0f, 0.0f}}},
        {125.0f, 3, {{40.0f, 0.3f}, {100.0f, 0.1f}, {150.0f, 0.0f}}},
        {250.0f, 1, {{0.0f, 0.0f}}},
    },
};

namespace {

// Base chance: the distance bands (cm).
constexpr float kCloseRange = 152.4f;        // 5 ft: Shot Close alone
constexpr float kMidRange = 426.72f;         // 14 ft: Shot Close blending into Shot Medium
constexpr float kLongRange = 609.6f;         // 20 ft: Shot Medium blending into Shot Three Point
constexpr float kFlatThreeRange = 670.56f;   // 22 ft: Shot Three Point flat up to here
// Equals kFlatThreeRange - kLongRange, which keeps the curve continuous where the flat stretch
// ends. Change the three together.
constexpr float kThreeSlide = 60.96f;
constexpr float kMaxRange = 1097.28f;        // 36 ft: nothing goes in from beyond
constexpr float kDeepChance = 0.01f;
constexpr float kStarterLongPenalty = 0.1f;
constexpr float kRatingScale = 99.0f;

// By t through a band: the weight of the nearer rating.
constexpr float kBandBlend[][2] = {{0.0f, 1.0f}, {0.25f, 0.85f}, {0.5f, 0.75f},
                                   {0.75f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0.0f}};

// The defenders' contest.
constexpr float kContestWeight = 0.7f;
constexpr float kConsideredWeight = 0.5f;
constexpr float kInShotWeight = 0.5f;
constexpr float kReactingFactor = 0.2f;
// At 1.0 this leaves the weight of defenders near the arc as it is.
constexpr float kNearArcWeightFactor = 1.0f;
constexpr float kNearArcWeightRange = 243.84f;
constexpr float kReactingExtra = 91.44f;      // a reacting defender counts 3 ft farther away
constexpr float kScreenReactSeconds = 0.5f;
constexpr float kClosenessFloor = 0.95f;
constexpr float kClosenessNear = 60.96f;
constexpr float kClosenessSpan = 182.88f;
constexpr float kDistanceFactorFloor = 0.75f;
constexpr float kDistanceFactorRange = 701.04f;   // 23 ft
constexpr float kStyledForwardFactor = 1.5f;
constexpr float kHeightTaller = 30.0f;            // shooter this much taller: no height term
constexpr float kHeightSpan = 50.0f;              // down to 20 cm shorter: full term
constexpr float kProximityNear = 100.0f;
constexpr float kProximityFar = 500.0f;
constexpr float kReachFactor = 0.8f;
constexpr float kMatchedBlock = 0.3f;
constexpr float kMismatchedBlock = 0.75f;

// The block class of a jumping defender by seconds from his block event.
enum : int32_t { kBlockEarly = 0, kBlockNoEvent = 2, kBlockOnTime = 3, kBlockLate = 4, kBlockTooLate = 5 };
struct BlockClassRow {
    float from, to;
    int32_t cls;
};
constexpr BlockClassRow kBlockClasses[] = {
    {-0.2f, 0.2f, kBlockOnTime},
    {-1000.0f, -0.2f, kBlockEarly},
    {0.6f, 1000.0f, kBlockTooLate},
    {0.2f, 0.6f, kBlockLate},
};
constexpr uint32_t kAnimEventBlock = 6;
constexpr uint32_t kAnimPropertyJumping = 1u << 19;
constexpr float kBlockOnTimeWeight[3] = {0.75f, 1.15f, 1.3f};
constexpr float kBlockOffTimeWeight[3] = {0.7f, 0.9f, 1.0f};
constexpr float kBlockFlagShift = 0.3f;

// The shooter's own motion while he shoots.
constexpr float kDriftPenalty = 0.33f;
constexpr float kDriftSpeed = 152.4f;         // cm/s

// Catch and shoot.
constexpr float kCatchShootRange = 792.48f;   // 26 ft
constexpr float kCatchShootFactor = 0.05f;
constexpr float kCatchShootByNearest[][2] = {
    {30.48f, 0.0f}, {152.4f, 0.5f}, {243.84f, 0.8f}, {304.8f, 1.0f}, {457.2f, 2.0f}};

// Just outside the arc.
constexpr float kArcBandInside = -3.048f;
constexpr float kArcBandOutside = 121.92f;
constexpr float kArcOthersByNearest[][2] = {
    {0.0f, 0.6f},   {121.92f, 1.0f}, {152.4f, 1.0f}, {182.88f, 1.0f}, {213.36f, 1.0f},
    {243.84f, 1.0f}, {274.32f, 1.0f}, {304.8f, 1.0f}, {457.2f, 1.0f}, {609.6f, 1.25f}};
// Not monotonic: the term is worst at 182.88 cm and turns positive between 213.36 and 243.84 cm.
constexpr float kArcHolderByNearest[][2] = {
    {0.0f, -0.1f},  {121.92f, -0.2f}, {152.4f, -0.3f}, {182.88f, -0.4f}, {213.36f, 0.0f},
    {243.84f, 0.5f}, {274.32f, 0.75f}, {304.8f, 1.0f}, {457.2f, 1.4f},  {609.6f, 1.75f}};
constexpr float kArcScaleByThree[][2] = {{0.0f, 0.05f},  {5.0f, 0.05f},  {10.0f, 0.05f}, {20.0f, 0.1f},
                                         {30.0f, 0.1f},  {35.0f, 0.1f},  {40.0f, 0.1f},  {50.0f, 0.15f}};

// The nearest guarding defender's block.
constexpr float kBlockerRange = 243.84f;
constexpr float kBlockByHeight[][2] = {{-6.0f, 0.0f},   {-3.0f, -0.1f}, {0.0f, -0.2f},  {1.0f, -0.22f},
                                       {2.0f, -0.24f},  {4.0f, -0.26f}, {6.0f, -0.3f},  {10.0f, -0.35f},
                                       {12.0f, -0.4f},  {18.0f, -0.45f}};
constexpr float kBlockByRating[][2] = {{50.0f, 0.8f}, {70.0f, 1.0f}, {75.0f, 1.1f},
                                       {80.0f, 1.3f}, {90.0f, 1.4f}, {100.0f, 1.5f}};

// A computer shooter against a user team on the easier levels.
constexpr float kHandicapMid[3] = {0.4f, 0.15f, 0.0f};    // up to kMidRange
constexpr float kHandicapLong[3] = {0.3f, 0.1f, 0.0f};    // up to kLongRange

constexpr float kChanceFloor = 0.01f;
constexpr float kChanceCap = 1.0f;
constexpr float kInShotCap = 1.0f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Max(float a, float b) { return a > b ? a : b; }
float Min(float a, float b) { return a < b ? a : b; }

int32_t Rating(const SimPlayer* p, int32_t rating)
{
    const PlayerRecord* record = p ? p->record : nullptr;
    return Sim_GetEffectiveRating(Rst_GetGameRecord(record), rating, Rst_GetRatingByte(record, rating));
}

int32_t HeightInches(const SimPlayer* p) { return p && p->record ? int32_t(p->record->height) : 0; }

// The per-level tables hold Starter, All Conference, All American.
int32_t Skill() { return g_GameSettings.SkillLevel; }

// A player without a control record counts as computer controlled, as does one whose port is
// negative.
bool IsComputerControlled(const SimPlayer* p) { return !p->ent.control || p->ent.control->port < 0; }

// A computer shooter taking his shot against a team a user plays.
bool IsHandicapped(const SimPlayer* shooter, int32_t inShot)
{
    // With inShot 0 the answer is false, so a chance computed while the shot is still being
    // considered carries no handicap.
    if (!inShot || !IsComputerControlled(shooter))
        return false;
    const SimTeam* other = shooter->team ? shooter->team->opponent : nullptr;
    return other && other->tactics && other->tactics->userControlled == 1;
}

bool IsReacting(const SimPlayer* x)
{
    const SimEntity* e = &x->ent;
    if (Mvs_IsInCollisionReaction(e))
        return true;
    if (e->ai && g_SimTime - e->ai->lastScreenContact < kScreenReactSeconds)
        return true;
    return Mvs_IsHeldByScreen(e) != 0;
}

int32_t BlockClass(const SimEntity* x)
{
    // The time is divided by the rate to compare it with the block event, giving seconds before
    // (negative) or after it. At t = 0.1 the block is on time, at -0.5 early.
    const AnimChannel& c = x->anim->chanA;
    // A channel that does not advance has no moment in its animation.
    if (c.rate == 0.0f)
        return kBlockNoEvent;
    const float t = c.time / c.rate - Anim_FindEventTime(c.anim.Get(), kAnimEventBlock, 0.0f);
    for (const BlockClassRow& row : kBlockClasses)
        if (t >= row.from && t <= row.to)
            return row.cls;
    return kBlockNoEvent;
}

// How much a defender's contest counts while the shot is taken: a jumping
// defender by the timing of his block.
float InShotWeight(const SimPlayer* x)
{
    const SimEntity* e = &x->ent;
    // A defender who is not in a jumping animation gets the flat 0.5, whatever the skill level.
    if (!e->anim || !(e->anim->properties & kAnimPropertyJumping))
        return kInShotWeight;
    const int32_t cls = BlockClass(e);
    if (cls == kBlockTooLate)
        return 0.0f;
    const int32_t skill = Skill();
    // The weight tables have three entries; a skill level outside 0..2 falls back to kInShotWeight
    // instead of indexing past them.
    const bool known = skill >= 0 && skill < 3;
    const bool flagged = Mvs_IsBlockAnimFlagged(e) != 0;
    // The flag widens the gap between good and bad timing. On level 1 a flagged block weighs 1.15
    // + 0.3 = 1.45 on time, but 0.9 - 0.3 = 0.6 when early, late or without an event. Weights
    // above 1 are allowed because the caller clamps the weighted contest.
    if (cls == kBlockOnTime)
        return (known ? kBlockOnTimeWeight[skill] : kInShotWeight) + (flagged ? kBlockFlagShift : 0.0f);
    return (known ? kBlockOffTimeWeight[skill] : kInShotWeight) - (flagged ? kBlockFlagShift : 0.0f);
}

// The product factor of an armed block against a styled jump shot.
float BlockMeetFactor(const MoveState* block, const SimEntity* shooter)
{
    const bool square = Mvs_IsJumpShotSquare(shooter) != 0;
    const bool ofId = Mvs_IsBlockAnimOfId(block) != 0;
    // A block meets the shot when its group fits the shot's turn: group A with a negative turn,
    // group B with a positive one, the id block with a square shot. A lone id block or square shot
    // gives 0.75, any other pairing 1.0, which costs nothing.
    const bool meets = (Mvs_IsBlockAnimGroupA(block) && Mvs_IsJumpShotTurnNeg(shooter)) || (ofId && square) ||
                       (Mvs_IsBlockAnimGroupB(block) && Mvs_IsJumpShotTurnPos(shooter));
    if (meets)
        return kMatchedBlock;
    return ofId || square ? kMismatchedBlock : 1.0f;
}

// What the shooter's motion costs while he shoots: the move's own contact
// penalty, else drifting away from the basket.
float MotionPenalty(const SimEntity* shooter, const float* toBasket)
{
    // A nonzero contact penalty of the move replaces the drift term; the two are not added.
    const float penalty = shooter->move ? shooter->move->contactPenalty : 0.0f;
    if (penalty != 0.0f)
        return penalty;
    if (!shooter->body)
        return 0.0f;
    float v[2] = {shooter->body->velocity[0], shooter->body->velocity[2]};
    const float d[2] = {toBasket[0], toBasket[2]};
    // Each axis is tested separately, and a component pointing toward the basket is dropped, so
    // approaching costs nothing while sideways or backward motion does. Only the signs of toBasket
    // matter here. Drifting straight away at 76.2 cm/s costs 0.33 * 0.5 = 0.165.
    for (int i = 0; i < 2; ++i)
        if (v[i] * d[i] > 0.0f)
            v[i] = 0.0f;
    const float speed = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    return kDriftPenalty * Min(1.0f, speed / kDriftSpeed);
}

float Handicap(float dist)
{
    const int32_t skill = Skill();
    // Skill levels other than 0 and 2 use the middle column, which also keeps the index in range.
    const int32_t column = skill == 0 ? 0 : (skill == 2 ? 2 : 1);
    if (dist <= kMidRange)
        return kHandicapMid[column];
    if (dist <= kLongRange)
        return kHandicapLong[column];
    return 0.0f;
}

} // namespace

float Hur_EvalJumpShotBase(int32_t inShot, const SimPlayer* shooter, float d)
{
    const float close = float(Rating(shooter, kRstShotClose)) / kRatingScale;
    const float medium = float(Rating(shooter, kRstShotMedium)) / kRatingScale;
    const float three = float(Rating(shooter, kRstThree)) / kRatingScale;
    float chance = 0.0f;
    if (d <= kCloseRange) {
        chance = close;
    } else if (d <= kMidRange) {
        // Halfway through the band, at 289.56 cm, t is 0.5 and w 0.75: close 0.8 and medium 0.6
        // give 0.75 * 0.8 + 0.25 * 0.6 = 0.75.
        const float w = Hur_EvalCurve(kBandBlend, (d - kCloseRange) / (kMidRange - kCloseRange));
        chance = w * close + (1.0f - w) * medium;
    } else if (d <= kLongRange) {
        const float w = Hur_EvalCurve(kBandBlend, (d - kMidRange) / (kLongRange - kMidRange));
        chance = w * medium + (1.0f - w) * three;
        // This comes on top of Handicap, which the caller subtracts later: 0.1 + 0.3 in this band
        // matches the 0.4 taken at shorter range on level 0.
        if (shooter && IsHandicapped(shooter, inShot) && Skill() == 0)
            chance -= kStarterLongPenalty;
    } else if (d < kMaxRange) {
        // Up to 670.56 cm slid stays at kLongRange, so t is 0 and the three-point rating counts in
        // full. Because of the slide t stays below 0.875, so just inside kMaxRange a rating share
        // of 0.8 still gives about 0.109; from kMaxRange on the base is 0.
        const float slid = d >= kFlatThreeRange ? d - kThreeSlide : kLongRange;
        const float t = (slid - kLongRange) / (kMaxRange - kLongRange);
        chance = t * kDeepChance + (1.0f - t) * three;
    }
    return chance > 0.0f ? chance : 0.0f;
}

// The unnamed second argument is ignored. outMaxContest may be null; otherwise it is set on every
// path, to 0 when the shooter or his body is missing, else to the strongest single contest.
float Hur_EvalShotChance(const SimPlayer* shooter, int32_t, int32_t inShot, float* outMaxContest)
{
    float scratch = 0.0f;
    float* out = outMaxContest ? outMaxContest : &scratch;
    *out = 0.0f;
    if (!shooter || !shooter->ent.body)
        return kChanceFloor;
    const SimEntity* s = &shooter->ent;
    const float dist = Sim_GetDistToOffenseBasket(s);
    const float base = Hur_EvalJumpShotBase(inShot, shooter, dist);
    const float* at = s->body->position;
    float dir[3];
    Sim_GetVecToOffenseBasket(s, dir);
    dir[1] = 0.0f;
    const float len = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
    // A shooter exactly at the basket has no direction; dir then stays zero instead of being
    // divided by zero.
    if (len > 0.0f) {
        dir[0] /= len;
        dir[2] /= len;
    }
    const float beyond = Court_GetDistBeyondThreePointLine(at);
    const bool nearArc = beyond > kArcBandInside && beyond < kArcBandOutside;
    const bool styled = Mvs_HasJumpShotStyle(s) != 0;
    const float shooterHeight = float(HeightInches(shooter)) * 2.54f;
    const float distFactor =
        kDistanceFactorFloor + (1.0f - kDistanceFactorFloor) * Min(dist, kDistanceFactorRange) / kDistanceFactorRange;

    float product = 1.0f;
    float maxContest = 0.0f;
    float nearest = std::numeric_limits<float>::infinity();
    for (SimPlayer* x = g_DefenseTeam ? g_DefenseTeam->firstPlayer : nullptr; x; x = x->nextTeammate) {
        const SimEntity* e = &x->ent;
        float forward = 0.0f;
        float lateral = 0.0f;
        Hur_GetDefenderOffset(&forward, &lateral, e, at, dir, nullptr);
        float dx = Sim_GetDistToEntity(s, e);
        const bool reacting = IsReacting(x);
        if (reacting) {
            dx += kReactingExtra;
            forward += kReactingExtra;
            lateral += kReactingExtra;
        }
        // Taken before the armed-block shortcut, so that blocker counts too, and after the
        // reaction shift, so a reacting defender 150 cm away enters as 241.44. Without defenders
        // it stays infinite, and the curves below receive that.
        nearest = Min(nearest, dx);

        // An armed block against a styled shot bypasses the contest table: its factor goes
        // straight into product, and the reported contest is 1 even when that factor is 1.0.
        if (inShot && e->move && Mvs_IsBlockArmed(e->move) && styled) {
            product *= BlockMeetFactor(e->move, s);
            maxContest = 1.0f;
            continue;
        }

        const float closeness =
            kClosenessFloor + (1.0f - kClosenessFloor) *
                                  (Clamp(dx, kClosenessNear, kClosenessNear + kClosenessSpan) - kClosenessNear) /
                                  kClosenessSpan;
        const float height = Clamp(
            (kHeightTaller - (shooterHeight - float(HeightInches(x)) * 2.54f)) / kHeightSpan, 0.0f, 1.0f);
        const float prox = Max((kProximityFar - Max(kProximityNear, dx)) / (kProximityFar - kProximityNear), 0.0f);
        // Shortens the forward key of a defender who is not much shorter than the shooter, by up
        // to 20 percent. At equal height the height term is 0.6; at 300 cm prox is 0.5, so reach
        // is 1 - 0.2 * 0.6 * 0.5 = 0.94.
        const float reach = 1.0f + (kReachFactor - 1.0f) * height * (1.0f - prox);

        float w = 0.0f;
        if (inShot) {
            w = InShotWeight(x);
        } else {
            w = reacting ? kConsideredWeight * kReactingFactor : kConsideredWeight;
            if (nearArc && dx < kNearArcWeightRange)
                w *= kNearArcWeightFactor;
        }

        float key1 = forward * distFactor * closeness * reach;
        if (styled)
            key1 *= kStyledForwardFactor;
        // The clamp keeps 1 - c within 0..1, so a weight above 1 cannot turn product negative.
        const float c = Clamp(Hur_EvalCurve2D(&g_HurShotContestTable, key1, lateral) * w, 0.0f, 1.0f);
        maxContest = Max(maxContest, c);
        product *= 1.0f - c;
    }
    *out = maxContest;

    // Contests of 0.5 and 0.2 leave product at 0.4, so a base of 0.7 loses 0.7 * 0.6 = 0.42 and
    // ends at 0.28. However heavy the contest, a tenth of the base survives this step.
    float chance = Max(0.1f * base, base - kContestWeight * (1.0f - product));
    if (inShot)
        chance -= MotionPenalty(s, dir);
    // Flooring before the bonus lets it build on 0.01 rather than be swallowed by a negative
    // chance.
    chance = Max(chance, kChanceFloor);

    if (inShot && dist < kCatchShootRange && g_AssistPasser) {
        const float g = Rec_GetCatchAndShootFactor();
        // With g at 1, a nearest defender at 304.8 cm adds 0.05 and one at 457.2 cm adds 0.1.
        if (g > 0.0f)
            chance += g * Hur_EvalCurve(kCatchShootByNearest, nearest) * kCatchShootFactor;
    }
    chance = Max(chance, kChanceFloor);

    if (nearArc) {
        const float a = Hur_EvalCurve(kArcScaleByThree, float(Rating(shooter, kRstThree)));
        const bool holds = g_SimBall && g_SimBall->holder == s;
        // The holder who is still considering the shot can lose here. With a three-point rating of
        // 50 (a = 0.15) and the nearest defender at 182.88 cm he gets 0.15 * -0.4 = -0.06, while a
        // shot being taken, or a player without the ball, gets +0.15.
        chance += a * (holds && !inShot ? Hur_EvalCurve(kArcHolderByNearest, nearest)
                                        : Hur_EvalCurve(kArcOthersByNearest, nearest));
    }

    if (!inShot) {
        SimPlayer* blocker = nullptr;
        Tac_FindNearestDefenders(shooter, &blocker, nullptr);
        // Uses the true distance, without the extra for reacting defenders that went into nearest.
        if (blocker && Sim_GetDistToEntity(s, &blocker->ent) <= kBlockerRange) {
            const float taller = float(HeightInches(blocker) - HeightInches(shooter));
            // The height difference is in inches here, unlike the cm used for the contest. A
            // blocker 2 inches taller with a block rating of 80 costs 0.24 * 1.3 = 0.312.
            chance += Hur_EvalCurve(kBlockByHeight, taller) *
                      Hur_EvalCurve(kBlockByRating, float(Rating(blocker, kRstBlock)));
            chance = Max(chance, kChanceFloor);
        }
    }

    // Subtracted after the bonuses, so none of them can lift the chance back up; the floor below
    // catches what goes under 0.01.
    if (IsHandicapped(shooter, inShot))
        chance -= Handicap(dist);

    chance = Max(chance, kChanceFloor);
    return Min(chance, inShot ? kInShotCap : kChanceCap);
}
