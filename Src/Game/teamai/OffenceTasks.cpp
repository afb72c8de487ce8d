/*
 * Rates a player for the offence slots 1, 2, 6, 8 and 20 and supplies measures they draw on, such
 * as how crowded a path is and how urgent the clock is. Slots 1, 2, 6 and 8 turn away cases that
 * do not apply, add weighted terms from curves and ratings, and clamp the sum to 0..1. Slots 2 and
 * 20 also start from their own last value, so their results move over time and depend on how often
 * the scheduler runs them. Distances and angles are taken against the basket the player attacks.
 */
#include "Game/teamai/OffenceTasks.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/AiMoveQueries.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/BestOption.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/ShotChance.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Game/teamai/UserControl.h"

// A non-zero value is added to the shot chance in place of the tempo style, late in the game too.
float g_HurShootNowShotOverride = 0.0f;
// 0.0 is itself a weight here; a negative value hands the choice to the tempo style.
float g_HurShootNowClockOverride = 0.0f;

const HurPathZone g_HurPathZoneMates = {
    0.5f,
    609.6f,
    {{0.0f, 2.0f}, {60.96f, 0.5f}, {152.4f, 0.0f}},
    {{-60.96f, 0.0f}, {0.0f, 0.5f}, {609.6f, 1.5f}, {670.56f, 0.0f}},
    {{0.0f, 1.0f}},
};
// Differs from the mates' zone in one point: at a scaled 60.96 cm off the line an opponent counts
// 1.0 and a mate 0.5.
const HurPathZone g_HurPathZoneOpponents = {
    0.5f,
    609.6f,
    {{0.0f, 2.0f}, {60.96f, 1.0f}, {152.4f, 0.0f}},
    {{-60.96f, 0.0f}, {0.0f, 0.5f}, {609.6f, 1.5f}, {670.56f, 0.0f}},
    {{0.0f, 1.0f}},
};

namespace {

constexpr float kFeet = 30.48f;
constexpr float kBasketZ = 1272.54f;
constexpr float kBaselineZ = 1432.56f;
constexpr float kNone = -1.0f;
constexpr float kNoOption = -0.5f;

// Slot 1.
constexpr int32_t kDriveAngleFar = 21845;     // 120 degrees
constexpr int32_t kDriveAngleNear = 16384;    // 90 degrees
// The three drive weights add up to 1.7, so two full terms already reach the clamp: 0.6 + 0.5 =
// 1.1.
constexpr float kDriveChanceWeight = 0.6f;
constexpr float kDriveAngleWeight = 0.6f;
constexpr float kDriveDunkWeight = 0.5f;
constexpr float kDriveDefaultAngle = 0.75f;
constexpr int32_t kDunkMinimum = 60;
constexpr float kDunkRangeBase = 10.0f * kFeet;
constexpr float kDunkRangeExtra = 5.0f * kFeet;
constexpr float kDunkRangeFade = 3.0f * kFeet;
constexpr float kPostChanceMinimum = 0.4f;

// Slot 2.
constexpr float kOpenChanceCap = 0.8f;
constexpr float kOpenChanceWeight = 0.9f;
constexpr float kOpenLaneWeight = 0.8f;
constexpr float kOpenPathPenalty = 0.5f;
constexpr float kOpenDecay = 2.0f;            // per second
constexpr float kManNearBasket = 5.0f * kFeet;
constexpr uint32_t kAnimBit4 = 1u << 4;

// Slot 20.
constexpr float kIsoRise = 0.5f / 0.15f;
// Both rates are per second: the value climbs by half in 0.15 s but needs 0.7 s to lose the same.
constexpr float kIsoFall = 0.5f / 0.7f;

// Slot 6.
constexpr float kShootChanceWeight = 0.85f;
constexpr float kShootRangeWeight = 0.05f;
constexpr float kShootRatingWeight = 0.1f;
constexpr float kShootLateClockWeight = 0.6f;

// The medium curve ends at 601.98 cm, exactly where the three-point curve peaks, so at that
// distance the three-point rating alone counts; between 518.16 and 601.98 cm the two overlap.
constexpr float kRangeMedium[3][2] = {{457.2f, 0.0f}, {548.64f, 1.0f}, {601.98f, 0.0f}};
constexpr float kRangeThree[3][2] = {{518.16f, 0.0f}, {601.98f, 1.0f}, {914.4f, 0.0f}};
constexpr float kShootClock[8][2] = {{1, 3},  {2, 1},   {3, 0.28f},   {6, 0.14f},
                                     {9, 0},  {20, 0},  {25, -0.08f}, {35, -0.333f}};
constexpr float kShootBaseline[3][2] = {{0.0f, 1.0f}, {121.92f, 0.5f}, {213.36f, 0.0f}};
constexpr float kCreateProgress[10][2] = {{0, 0.6f},    {0.15f, 0.75f}, {0.25f, 0.8f}, {0.4f, 0.85f}, {0.5f, 1},
                                          {0.6f, 1.05f}, {0.75f, 1.1f}, {0.8f, 1.15f}, {0.9f, 1.2f},  {1, 1.25f}};
constexpr float kCreateBonus[10][2] = {{0, -0.2f},   {0.15f, -0.15f}, {0.25f, -0.1f}, {0.4f, -0.05f}, {0.5f, 0},
                                       {0.6f, 0.05f}, {0.75f, 0.07f}, {0.8f, 0.05f},  {0.9f, 0.1f},   {1, 0.15f}};
constexpr float kFacingAngle[4][2] = {{0, 0}, {4096, 0.25f}, {8192, 0.5f}, {65536, 1}};
constexpr float kFacingDistance[2][2] = {{121.92f, 1.0f}, {609.6f, 0.5f}};
constexpr float kCreateUrgency[3][2] = {{-1, 0.2f}, {0, 0}, {1, -0.2f}};
constexpr float kCreateTimeLeft[2][2] = {{0, 1}, {120, 0}};
constexpr float kUrgencyAhead[3][2] = {{0, 0}, {0.5f, 0.4f}, {1, 1}};
constexpr float kUrgencyBehind[3][2] = {{0, 0}, {0.5f, -0.3f}, {1, -1}};
// The entries follow 1 + 192 / t for t seconds left: 24 s gives 9, 96 s gives 3.
constexpr float kPossessions[13][2] = {{24, 9},        {48, 5},       {72, 3.6667f}, {96, 3},      {120, 2.6f},
                                       {144, 2.3333f}, {168, 2.1429f}, {192, 2},     {216, 1.8889f}, {240, 1.8f},
                                       {264, 1.7273f}, {288, 1.6667f}, {312, 1.6154f}};
// Indexed by how many centimetres the player is nearer than the opponent to the baseline he
// attacks; his own matchup counts twice as much as the others.
constexpr float kBeatenOwn[4][2] = {{-121.92f, -0.8f}, {-60.96f, -0.4f}, {60.96f, 0.2f}, {121.92f, 0.4f}};
constexpr float kBeatenOther[4][2] = {{-121.92f, -0.4f}, {-60.96f, -0.2f}, {60.96f, 0.1f}, {121.92f, 0.2f}};
constexpr float kPostBias0[2][2] = {{-30, 10}, {30, 10}};
constexpr float kPostBias1[9][2] = {{-30, 6}, {-20, 5}, {-10, 4}, {-5, 3}, {0, 3},
                                    {5, 3},   {10, 2},  {20, 1},  {30, 1}};
constexpr float kPostBias2[9][2] = {{-30, 6}, {-20, 5}, {-10, 4}, {-5, 3}, {0, 2},
                                    {5, 2},   {10, 1},  {20, 0},  {30, 0}};
constexpr float kIsoDistance[3][2] = {{304.8f, 1}, {609.6f, 4}, {914.4f, 8}};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : nullptr; }

float Dir(const SimEntity* e) { return float(Phy_GetAttackedDirection(e)); }

void Basket(const SimEntity* e, float* out)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = Dir(e) * kBasketZ;
}

bool HoldsBall(const SimPlayer* p) { return g_SimBall && p && g_SimBall->holder == &p->ent; }
bool SomeoneHolds() { return g_SimBall && g_SimBall->holder; }
bool IsUser(const SimPlayer* p) { return p && p->ent.control && p->ent.control->port != -1; }
uint32_t ColFlags(const SimPlayer* p) { return p && p->ent.collision ? p->ent.collision->flags : 0; }

int32_t Score(const SimTeam* t) { return t && t->gameState ? t->gameState->Score : 0; }
int32_t ScoreMargin(const SimTeam* t) { return t ? Score(t) - Score(t->opponent) : 0; }

const TeamTactics* Tactics(const SimTeam* t) { return t ? t->tactics : nullptr; }
const TeamTactics* OpponentTactics(const SimPlayer* p) { return p && p->team ? Tactics(p->team->opponent) : nullptr; }

float LocomotionSpeed(const SimEntity* e)
{
    if (!e || !e->anim)
        return 0.0f;
    const float desired = e->control ? e->control->desiredSpeed : 0.0f;
    return Mvs_GetLocomotionSpeed(e, int32_t(Anim_GetFacing(e)), desired);
}

// Dividing by the width lets the zone spread with distance, and the zero check both ends the zone
// and avoids a division by zero. At f = 609.6 the width is 1.5, so a player 91.44 cm off the line
// is looked up at 60.96.
float ZoneValue(const HurPathZone* z, float f, float l)
{
    const float width = Hur_EvalCurve(z->width, f);
    if (width == 0.0f)
        return 0.0f;
    return Hur_EvalCurve(z->height, f) * Hur_EvalCurve(z->shape, l / width);
}

float ShotChance(const SimPlayer* p) { return Hur_EvalShotChance(p, 0, 0, nullptr); }

// The share of the team's play played, 0..1. The play state keeps no play
// timer yet: every play reads as just begun.
float PlayProgress(const SimTeam*) { return 0.0f; }

// The opponents' player guarding p by the set assignments.
const SimPlayer* AssignedOpponent(const SimPlayer* p) { return Tac_FindAssignedDefender(p); }

} // namespace

// ---------------------------------------------------------------------------
// Helpers

float Hur_EvalRangeShooting(const SimPlayer* p)
{
    if (!p || !Pos(&p->ent))
        return 0.0f;
    const float d = Phy_GetDistToAttackedBasket(&p->ent);
    return Hur_EvalCurve(kRangeMedium, d) * float(Tac_GetRating(p, kRstShotMedium)) / 99.0f +
           Hur_EvalCurve(kRangeThree, d) * float(Tac_GetRating(p, kRstThree)) / 99.0f;
}

// Sums a signed lead over the opposing players, so one still in front cancels part of one left
// behind. Own matchup 121.92 cm behind gives 0.4, another opponent 60.96 cm behind adds 0.1,
// together 0.5. On defence the matchup is the man p guards; otherwise it is whoever guards p.
float Hur_EvalBeatenDefenders(const SimPlayer* p)
{
    if (!p || !p->team || !Pos(&p->ent))
        return 0.0f;
    const float dir = Dir(&p->ent);
    const bool defending = p->team == g_DefenseTeam;
    float sum = 0.0f;
    for (SimPlayer* x = p->team->opponent ? p->team->opponent->firstPlayer : nullptr; x; x = x->nextTeammate) {
        if (!Pos(&x->ent))
            continue;
        const bool own = defending ? Bhv_GetDefenderMatchup(const_cast<SimEntity*>(&p->ent)) == &x->ent
                                   : Bhv_GetDefenderMatchup(&x->ent) == &p->ent;
        const float lead = dir * (Pos(&p->ent)[2] - Pos(&x->ent)[2]);
        sum += own ? Hur_EvalCurve(kBeatenOwn, lead) : Hur_EvalCurve(kBeatenOther, lead);
    }
    return Clamp01(sum);
}

float Hur_EvalPathCrowding(const SimPlayer* p, const SimPlayer* excluded, const float* target, uint32_t flags,
                           const HurPathZone* mates, const HurPathZone* opponents, float speed)
{
    const float* pp = p ? Pos(&p->ent) : nullptr;
    // Without a player position or a target the path counts as empty, which reads as 1.0 in the
    // inverted form.
    if (!pp || !target)
        return (flags & kHurPathInverted) ? 1.0f : 0.0f;
    const float dx = target[0] - pp[0];
    const float dz = target[2] - pp[2];
    const float length = std::sqrt(dx * dx + dz * dz);
    const float ux = length > 0.0f ? dx / length : 0.0f;
    const float uz = length > 0.0f ? dz / length : 1.0f;
    float basket[3];
    Basket(&p->ent, basket);
    float sum = 0.0f;
    for (SimPlayer* x = g_SimPlayerList; x; x = x->nextPlayer) {
        const float* xp = Pos(&x->ent);
        if (x == p || x == excluded || !xp)
            continue;
        const HurPathZone* zone = x->team == p->team ? mates : opponents;
        if (!zone)
            continue;
        if ((flags & kHurPathAwayFromBasket) && Bhv_FloorDistance(xp, basket) <= 121.92f)
            continue;
        const float rx = xp[0] - pp[0];
        const float rz = xp[2] - pp[2];
        float a = rx * ux + rz * uz;
        const float side = rx * uz - rz * ux;
        float b = std::fabs(side);
        if (!(flags & kHurPathStanding)) {
            const float s = LocomotionSpeed(&x->ent);
            const int32_t h = int32_t(Anim_GetFacing(&x->ent));
            const float vx = ZkMath_Sin(h) * s;
            const float vz = ZkMath_Cos(h) * s;
            const float va = vx * ux + vz * uz;
            // Across the line, positive away from it.
            const float vb = (vx * uz - vz * ux) * (side < 0.0f ? -1.0f : 1.0f);
            // t is the time until p, moving along the line at speed, draws level with x. With a =
            // 300, speed 500 and va = 200, t is 1 s and both stand at 500. A negative t leaves x
            // where he is.
            const float closing = speed - va;
            const float t = closing != 0.0f ? a / closing : 0.0f;
            // An opponent moving in reaches the line after b / -vb seconds and counts as on it if
            // he is then still ahead of p. With a = 300, b = 100, va = 0, vb = -200 and speed 500,
            // that is 0.5 s and 300 > 250.
            const bool cutsOff = (flags & kHurPathCutOff) && x->team != p->team && vb < 0.0f &&
                                 a + va * (b / -vb) > speed * (b / -vb);
            if (cutsOff) {
                a += va * (b / -vb);
                b = 0.0f;
            } else if (t > 0.0f && std::isfinite(t)) {
                a += va * t;
                b = std::fabs(b + vb * t);
            }
        }
        // Stretches or shrinks the path to the length the zone was drawn for. A path of 1219.2 cm
        // gives k = 0.5 and m = 0.75, so lateral distances change half as much as forward ones.
        const float k = length > 0.0f ? zone->reach / length : 1.0f;
        const float m = 1.0f + zone->mix * (k - 1.0f);
        sum += ZoneValue(zone, a * k, b * m);
    }
    sum = Clamp01(sum);
    return (flags & kHurPathInverted) ? 1.0f - sum : sum;
}

float Hur_EvalClockUrgency(const SimTeam* team)
{
    if (!team || g_SimPeriod < 2)
        return 0.0f;
    const float t = g_GameClock > 0.5f ? g_GameClock : 0.5f;
    const int32_t d = ScoreMargin(team);
    if (d < 0) {
        const float n = float(-d);
        float k;
        float x;
        // One to three points down uses closed formulas, more uses the table. Down 2 with 35 s
        // left gives k = 3 and x = 0.5, hence an urgency of -0.3.
        if (n < 4.0f) {
            k = 420.0f / (4.0f * t);
            x = 35.0f * n / (4.0f * t);
        } else {
            k = Hur_EvalCurve(kPossessions, t);
            x = 35.0f * (n - 3.0f) / t;
        }
        // Past 1 the measure folds back, from 1 at x = 1 to 0 at x = k, so a deficit too large for
        // the time loses urgency. Down 3 with 15 s left: k = 7, x = 1.75, result 0.875. Raising k
        // to 1.01 keeps the divisor above zero.
        if (x > 1.0f) {
            if (k <= 1.0f)
                k = 1.01f;
            x = (k - x) / (k - 1.0f);
        }
        return Hur_EvalCurve(kUrgencyBehind, x);
    }
    // A tied score comes here too, with 2/3 in place of the 1 that a one-point lead gives. One
    // point up with 70 s left gives x = 0.5 and an urgency of 0.4.
    const float x = ((float(d) - 1.0f) / 3.0f + 1.0f) / (t / 35.0f);
    return Hur_EvalCurve(kUrgencyAhead, x);
}

// Compares p's low-post defence with the low-post rating of the player his post move involves;
// with no such player the difference is 0, which gives 10, 3 or 2 for skill levels 0, 1 and 2.
// Slot 1 uses it as the post-move step to reach.
int32_t Hur_GetPostScoreBias(const SimPlayer* p)
{
    float diff = 0.0f;
    if (const SimPlayer* q = p ? Mvs_AsPlayer(Mvs_IsPostMoveBusy(&p->ent)) : nullptr)
        diff = float(Tac_GetRating(p, kRstLowPostDef) - Tac_GetRating(q, kRstLowPost));
    switch (g_GameSettings.SkillLevel) {
    case 0: return int32_t(Hur_EvalCurve(kPostBias0, diff));
    case 2: return int32_t(Hur_EvalCurve(kPostBias2, diff));
    default: return int32_t(Hur_EvalCurve(kPostBias1, diff));
    }
}

// ---------------------------------------------------------------------------
// Slot 6

float Hur_EvalShootNow(SimPlayer* p)
{
    if (!p || !p->team || !Pos(&p->ent))
        return 0.0f;
    const int32_t d = ScoreMargin(p->team);
    const bool late = g_SimPeriod >= 2 && g_GameClock < 10.0f;
    // Four to eleven points down in the last ten seconds.
    const bool desperate = late && d > -12 && d < -3;
    const TeamTactics* tac = Tactics(p->team);
    float c = ShotChance(p);
    if (g_HurShootNowShotOverride == 0.0f) {
        if (!late && tac)
            c += tac->style.fromTempo[1];
    } else {
        c += g_HurShootNowShotOverride;
    }
    float desire = kShootChanceWeight * c + kShootRangeWeight * Hur_EvalRangeShooting(p);
    const double rating = double(Tac_GetRating(p, kRstShootOrPass));
    // Squeezes ratings 50..99 into 50..65 before scaling, so a rating of 99 adds only about 0.03
    // to the desire; ratings below 50 take a little away.
    const float r = float(int32_t((rating - 50.0) * 15.0 / 49.0 + 50.0)) / 99.0f;
    desire += desperate ? 0.5f : (2.0f * r - 1.0f) * kShootRatingWeight;
    const float t = Hur_GetTimeToShoot();
    float w;
    // Being desperate switches the clock curve off, since the flat 0.5 above already stands in for
    // it.
    if (late && !desperate)
        w = kShootLateClockWeight;
    else if (desperate)
        w = 0.0f;
    else
        w = g_HurShootNowClockOverride < 0.0f ? (tac ? tac->style.fromTempo[0] : 0.0f) : g_HurShootNowClockOverride;
    desire += w * Hur_EvalCurve(kShootClock, t);
    const float dir = Dir(&p->ent);
    desire -= Hur_EvalCurve(kShootBaseline, std::fabs(dir * kBaselineZ - Pos(&p->ent)[2]));
    const float threshold = p->heuristics ? p->heuristics->thresholds[6] : kNone;
    // A computer-controlled holder who would otherwise shoot is held back while the ball is in the
    // half away from his basket and more than 3 s remain. With nobody subscribed the threshold is
    // -1.0, so the test still applies.
    if (HoldsBall(p) && desire > threshold && t > 3.0f && !IsUser(p) && g_SimBall->physics &&
        g_SimBall->physics->position[2] * dir < 0.0f)
        desire = 0.0f;
    return Clamp01(desire);
}

// ---------------------------------------------------------------------------
// Slot 8

float Hur_EvalCreateShot(SimPlayer* p)
{
    // Cases that do not apply return -0.5 rather than 0, so a threshold of 0 does not report them.
    if (!p || !p->team || !Pos(&p->ent) || !g_SimBall)
        return kNoOption;
    const int32_t s = g_SimBall->state;
    const bool ballOk = s == kBallStateHeld || s == kBallStatePass || s == kBallStateToss;
    if (!ballOk || g_SimGameState != kGameStateLive || (p->ent.move && (p->ent.move->stateFlags & kStateDribbleDead)))
        return kNoOption;
    float basket[3];
    Basket(&p->ent, basket);
    const float lane = 0.6f * Hur_EvalPathCrowding(p, nullptr, basket, 15, &g_HurPathZoneMates,
                                                   &g_HurPathZoneOpponents, LocomotionSpeed(&p->ent));
    float total = lane;
    if (!HoldsBall(p)) {
        // Off the ball the lane term is scaled by play progress and skill level. At progress 0.5
        // the curves give 1 and 0, which leaves lane times factor.
        const int32_t skill = g_GameSettings.SkillLevel;
        const float factor = skill == 0 ? 0.5f : (skill == 2 ? 1.5f : 0.725f);
        const float progress = PlayProgress(p->team);
        total = lane * Hur_EvalCurve(kCreateProgress, progress) * factor + Hur_EvalCurve(kCreateBonus, progress) * factor;
    }
    total += 0.2f * Mvs_GetBasketFacingTerm(&p->ent, &kFacingAngle[0][0], 4, &kFacingDistance[0][0], 2);
    total += Hur_EvalCurve(kCreateUrgency, Hur_EvalClockUrgency(p->team));
    // Seconds left counted through period 2, so the clutch rating starts to matter within the last
    // 120 s and a rating of 99 adds 0.6 at the end.
    const float left = float(2 - g_SimPeriod) * g_PeriodLength + g_GameClock;
    total += Hur_EvalCurve(kCreateTimeLeft, left) * float(Tac_GetRating(p, kRstOffClutch)) / 99.0f * 0.6f;
    if (ColFlags(p) & kColFlagCutOff)
        total -= 2.0f;
    return Clamp01(total);
}

// ---------------------------------------------------------------------------
// Slot 1

float Hur_EvalDriveToBasket(SimPlayer* p)
{
    if (!p || !Pos(&p->ent) || g_SimGameState != kGameStateLive)
        return 0.0f;
    const bool receiving = g_SimBall && g_SimBall->state == kBallStatePass && g_SimBall->passReceiver == p;
    if (!HoldsBall(p) && !receiving)
        return 0.0f;
    const float c = ShotChance(p);
    const TeamTactics* opp = OpponentTactics(p);
    if (opp && (opp->flags & kTacFlagDoubleTeam))
        return 1.0f;
    const float dist = Phy_GetDistToAttackedBasket(&p->ent);
    float a = kDriveDefaultAngle;
    if (const SimPlayer* d = AssignedOpponent(p); d && Pos(&d->ent)) {
        // A defender more than 30.48 cm farther from the basket than the player is not measured,
        // and the default angle of 0.75 stands.
        if (Phy_GetDistToAttackedBasket(&d->ent) - 30.48f <= dist) {
            float basket[3];
            Basket(&p->ent, basket);
            // The angle at the defender between the basket and the player: half a turn when he
            // stands exactly between them, 0 when both lie the same way. From 120 degrees up he
            // blocks the drive, up to 90 he does not, and 105 gives about 0.5.
            const int32_t off = Bhv_AbsAngleDiff(Bhv_FloorBearing(Pos(&d->ent), basket) - Bhv_FloorBearing(Pos(&d->ent), Pos(&p->ent)), 0);
            if (off >= kDriveAngleFar)
                a = 0.0f;
            else if (off <= kDriveAngleNear)
                a = 1.0f;
            else
                a = float(kDriveAngleFar - off) / float(kDriveAngleFar - kDriveAngleNear);
        }
    }
    float u = 0.0f;
    const int32_t dunk = Tac_GetRating(p, kRstDunk);
    if (dunk >= kDunkMinimum) {
        // The divisor is 99 less the extra range in centimetres, as the
        // tuning has it: the range grows from about 193.5 cm to 304.8 cm.
        const float range = kDunkRangeBase + kDunkRangeExtra * float(99 - dunk) / (99.0f - kDunkRangeExtra);
        // With a dunk rating of 99 the range is 304.8 cm, so at 350.52 cm the term has faded to
        // 0.5.
        if (dist < range)
            u = 1.0f;
        else if (dist < range + kDunkRangeFade)
            u = (range + kDunkRangeFade - dist) / kDunkRangeFade;
    }
    // During a post move with a fair chance, the move's progress replaces the dunk term in both
    // directions.
    if (Mvs_IsPostMoveA(&p->ent) && c > kPostChanceMinimum)
        u = Mvs_GetPostMoveStep(&p->ent) >= Hur_GetPostScoreBias(p) ? 1.0f : 0.0f;
    return Clamp01(kDriveChanceWeight * c + kDriveAngleWeight * a + kDriveDunkWeight * u);
}

// ---------------------------------------------------------------------------
// Slot 2

float Hur_EvalOpenForShot(SimPlayer* p)
{
    if (!p || !p->team || !Pos(&p->ent) || g_SimGameState != kGameStateLive)
        return 0.0f;
    const float prev = Hur_GetReportedValue(p, p, 2);
    // No report of his own holds nothing up (1.0 here would report every
    // player at once and keep him reported).
    const float held = prev == kNone ? 0.0f : Clamp01(prev - kOpenDecay * g_SimFrameDt);
    // A second step of decay for the early exits, while held has lost one. From 0.9 at 60 frames a
    // second, held is about 0.867 and decayed about 0.833.
    const float decayed = Clamp01(held - kOpenDecay * g_SimFrameDt);
    if ((ColFlags(p) & kColFlagCutOff) && p->ent.anim && (p->ent.anim->properties & kAnimBit4))
        return decayed;
    const float c = Clamp(ShotChance(p), 0.0f, kOpenChanceCap);
    float lane = 1.0f;
    float basket[3];
    Basket(&p->ent, basket);
    const SimTeam* defence = p->team->opponent;
    const TeamTactics* dt = Tactics(defence);
    const SimPlayer* helper = dt ? dt->doubleTeamer.Get() : nullptr;
    for (SimPlayer* x = defence ? defence->firstPlayer : nullptr; x; x = x->nextTeammate) {
        if (x == helper || !Pos(&x->ent))
            continue;
        if (Bhv_GetDefenderMatchup(&x->ent) != &p->ent) {
            // Helpers standing in the way can push the lane term below zero: three of them make it
            // -0.5 and take 0.4 off the result.
            if (Court_IsPlayerOnPath(&x->ent, &p->ent, basket))
                lane -= kOpenPathPenalty;
            continue;
        }
        const int32_t off = Bhv_AbsAngleDiff(Bhv_FloorBearing(Pos(&x->ent), basket) - Bhv_FloorBearing(Pos(&x->ent), Pos(&p->ent)), 0);
        if (off < kDriveAngleFar)
            continue;
        // A user-controlled defender in the way drops the value at once, without the gradual
        // decay.
        if (IsUser(x))
            return 0.0f;
        if (Bhv_FloorDistance(Pos(&x->ent), basket) > kManNearBasket)
            return decayed;
        // His own man is between him and the basket but within 152.4 cm of it: the lane is worth
        // nothing, whatever the helpers did, and the shot chance alone decides.
        lane = 0.0f;
        break;
    }
    const float v = Clamp01(kOpenChanceWeight * std::fmin(c / kOpenChanceCap, 1.0f) + kOpenLaneWeight * lane);
    // The value can jump up at once but falls no faster than the decay.
    return held > v ? held : v;
}

// ---------------------------------------------------------------------------
// Slot 20

float Hur_EvalIsolationTarget(SimPlayer* p)
{
    if (!p || !p->heuristics || !Pos(&p->ent) || !SomeoneHolds())
        return 0.0f;
    const TeamTactics* opp = OpponentTactics(p);
    if (opp && opp->doubleTeamTarget.Get() == p)
        return 0.0f;
    // The last result is the state of the ramp, read straight from the record, report or not.
    // After -1.0 the climb starts at a single step and the fall at 0.
    const float prev = p->heuristics->values[20];
    float down = 0.0f;
    float up = kIsoRise * g_SimFrameDt;
    if (prev != kNone) {
        down = Clamp01(prev - kIsoFall * g_SimFrameDt);
        up = Clamp01(prev + kIsoRise * g_SimFrameDt);
    }
    if (!HoldsBall(p))
        return down;
    const SimPlayer* q = AssignedOpponent(p);
    if (!q || !Pos(&q->ent))
        return down;
    const float dist = Phy_GetDistToAttackedBasket(&p->ent);
    // The margin by which the defender must trail grows with distance: at 609.6 cm it is 4 feet,
    // so the value climbs once he is more than 731.52 cm from the basket.
    const float range = Hur_EvalCurve(kIsoDistance, dist) * kFeet;
    // A defender who is still close enough makes the value fall, unless he is screened, which
    // gives full value at once.
    if (Phy_GetDistToAttackedBasket(&q->ent) - range <= dist)
        return (ColFlags(q) & kColFlagScreened) ? 1.0f : down;
    return up;
}
