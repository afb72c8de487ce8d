/*
 * Rates from 0 to 1 what a player might do around the ball: bring it up, tip it in, rebound, drive
 * past his man, shield it or escape a trap. Most ratings are a chain of refusals that ends in a
 * plain 1. The blow-by and the dribble trap share the countdown in the player's heuristic record,
 * which Hur_StartCooldown sets. Rating the ball protection also stores its zone and heading and
 * can move the hold deadline, so it is not a mere query.
 */
#include "Game/teamai/BallGameTasks.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/behaviours/Passing.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/moves/Gesture.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/Moves.h"
#include "Game/moves/Rebound.h"
#include "Game/physics/Ball.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/HeuristicHelpers.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/PlayCalling.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

// Filled by position, so the values must keep the order of the fields in HurTaskTuning.
const HurTaskTuning g_HurTaskTuning = {
    8.0f, 0.75f, 70, 50.0f, 6.0f, 2.0f, 4.0f, 4.0f, 1, -25.0f, 16384, {-8, 2, 10},
};

namespace {

constexpr float kFoot = 30.48f;
constexpr float kBasketZ = 1272.54f;
// Angles here are 16-bit with 65536 units to the full turn: 90 degrees are 16384 and a half turn
// is 32768.
constexpr float kUnitsPerDegree = 182.044f;

// Slot 9.
constexpr float kGravityHalf = 487.68f;        // cm/s2, half of g
constexpr float kTipLow = 304.8f;              // predicted height, inclusive
constexpr float kTipHigh = 350.52f;
constexpr float kTipBallNow = 274.32f;         // the ball higher than this now
constexpr float kTipPlayerReach = 182.88f;

// Slot 10.
constexpr float kDeepestFreeThrowZ = 1126.49f;
constexpr float kReleaseWait = 0.3f;           // s after a free throw's release
constexpr float kReboundRange = 365.76f;
constexpr float kCrashSteps = 5.0f;

// Slot 12.
constexpr float kBlowByDepth = 396.24f;        // cm into the attacked half
constexpr uint32_t kAnimReceiving = 1u << 11;
constexpr uint32_t kAnimRunning = (1u << 8) | (1u << 9);
constexpr uint32_t kDefenderStanceMask = kConInputFacingModeMask | kConInputFacingTargetMask;
constexpr uint32_t kDefenderStance = kConInputFaceAway | kConInputFacingBasket;

// Slot 18.
constexpr float kProtectNear = 121.92f;
constexpr float kProtectMiddle = 274.32f;
constexpr float kProtectFar = 342.9f;
constexpr float kProtectOutOfPlay = 647.7f;
constexpr float kTallPlayer = 203.2f;          // cm
constexpr float kInch = 2.54f;
constexpr float kProtectHold = 1.0f;           // s
constexpr uint64_t kProtectPivotMask = 0x2000300u;
constexpr uint64_t kProtectPivotBits = 0x2000000u;
constexpr float kProtectTurn[5][2] = {{0, 0}, {4096, 0.2f}, {8192, 0.4f}, {12288, 0.8f}, {16384, 1.0f}};
constexpr float kProtectMargin[3][2] = {{-30.48f, 0.0f}, {0.0f, 0.4f}, {30.48f, 1.0f}};

// Slot 21.
constexpr int32_t kTrapSkillOff = 2;           // "All American"
constexpr float kTrapBreath = 0.3f;
constexpr float kTrapWing = 304.8f;
constexpr int32_t kTrapDefenders = 3;

// Gives the body's own position, or null without a body, so callers test it before reading a
// coordinate.
const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : nullptr; }
float Dir(const SimEntity* e) { return float(Phy_GetAttackedDirection(e)); }

float Horizontal(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

void AttackedBasket(const SimEntity* e, float* out)
{
    out[0] = 0.0f;
    out[1] = 0.0f;
    out[2] = Dir(e) * kBasketZ;
}

bool HoldsBall(const SimPlayer* p) { return p && g_SimBall && g_SimBall->holder == &p->ent; }
uint32_t AnimFlags(const SimPlayer* p) { return p->ent.anim ? p->ent.anim->properties : 0; }
uint64_t MoveFlags(const SimPlayer* p) { return p->ent.move ? p->ent.move->stateFlags : 0; }
float Countdown(const SimPlayer* p) { return p->heuristics ? p->heuristics->countdown : 0.0f; }
// A player without a control record is not counted as computer-driven, although no port drives him
// either.
bool IsAi(const SimPlayer* p) { return p->ent.control && p->ent.control->port == -1; }
SimTeam* Opponents(const SimPlayer* p) { return p->team ? p->team->opponent : nullptr; }

// The rebound value fades with the distance beyond the rebound range.
float RangeScale(const SimPlayer* p, const float* basket)
{
    const float* at = Pos(&p->ent);
    const float d = at ? Horizontal(at, basket) : 0.0f;
    // Full value within 365.76 cm, then falling with distance: 0.5 at 731.52 cm. The test for a
    // positive distance keeps a player right under the basket from dividing by zero.
    return d > 0.0f && kReboundRange / d <= 1.0f ? kReboundRange / d : 1.0f;
}

// The crossovers and the spin: the moves the dribble trap's cool-down
// follows.
bool InDribbleMove(const SimPlayer* p)
{
    const MoveDescriptor* d = p->ent.move ? p->ent.move->descriptor : nullptr;
    return d && (d == &g_CrossoverMove || d == &g_AutoCrossoverMove || d == &g_SpinMove);
}

void ToeMidpoint(const SimPlayer* p, float* out)
{
    // Elements 12 to 14 of a joint matrix hold its position. The joints are not tested here, so
    // the caller has to do it.
    const float* a = &p->ent.joints[kSimJointToeA].m[12];
    const float* b = &p->ent.joints[kSimJointToeB].m[12];
    for (int k = 0; k < 3; ++k)
        out[k] = 0.5f * (a[k] + b[k]);
}

// The zone, margin and heading of the protected side against the defender
// at distance d on bearing b.
struct ProtectSide {
    // Zones run from 3, the closest defender, to 0, out of range. The margin is how far he is
    // inside the outer limit of the zone, or in zone 0 how far beyond the last limit.
    int32_t zone;
    float margin;
    int32_t heading;
};

ProtectSide ChooseProtectSide(const SimPlayer* p, float d, int32_t b, int32_t facing)
{
    const uint64_t mf = MoveFlags(p);
    if (mf & kStateLiveDribble) {
        // A quarter turn from the defender's bearing, to the side that depends on which hand has
        // the ball. At 200 cm this gives zone 2 with a margin of 74.32; under 121.92 cm the
        // heading is a half turn, straight away from him.
        const int32_t side = (mf & kStateBallLeft) ? b + 16384 : b - 16384;
        if (d < kProtectNear)
            return {3, kProtectNear - d, b - 32768};
        if (d < kProtectMiddle)
            return {2, kProtectMiddle - d, side};
        if (d < kProtectFar)
            return {1, kProtectFar - d, side};
        return {0, d - kProtectFar, facing};
    }
    // The recorded height is in inches, and 80 of them make 203.2 cm. A player without a record
    // gets 0 and so never counts as tall.
    const float height = p->record ? float(p->record->height) * kInch : 0.0f;
    const int32_t side =
        ((mf & kStatePivotA) || (mf & kProtectPivotMask) == kProtectPivotBits) ? b - 16384 : b + 16384;
    // Only a tall player may stay facing a defender this close. A shorter one falls through to
    // zone 2 and turns his side.
    if (d < kProtectNear && height >= kTallPlayer)
        return {3, kProtectNear - d, facing};
    if (d < kProtectMiddle)
        return {2, kProtectMiddle - d, side};
    if (d < kProtectFar)
        return {1, kProtectFar - d, side};
    return {0, d - kProtectFar, facing};
}

} // namespace

void Hur_StartCooldown(SimPlayer* player)
{
    // Drawn before the player is tested, so each call uses up one random number whether or not
    // there is a record to write to.
    const float draw = ZkRandom_NextFloat(&g_GameRandom);
    if (player && player->heuristics)
        player->heuristics->countdown = g_HurTaskTuning.cooldownBase + g_HurTaskTuning.cooldownSpread * draw;
}

// ---------------------------------------------------------------------------
// Slot 0: the point guard is free when nobody else carries the offence's
// marker before him.

float Hur_EvalPointGuardFree(SimPlayer* player)
{
    if (!player || !player->team)
        return 0.0f;
    // Only the first marked player in list order matters. If it is this player the answer is 0; if
    // it is another, the search ends and the slot test below decides.
    for (const SimPlayer* m = player->team->firstPlayer; m; m = m->nextTeammate) {
        if (!(MoveFlags(m) & kStateJumpBallJumper))
            continue;
        if (m == player)
            return 0.0f;
        break;
    }
    return player == Sim_FindPlayerBySlot(player->team, 1) ? 1.0f : 0.0f;
}

// ---------------------------------------------------------------------------
// Slot 9: the ball off the rim falls where the player can tip it in.

float Hur_EvalTipIn(SimPlayer* player)
{
    if (g_SimGameState != kGameStateLive || !player || player->team != g_OffenseTeam)
        return 0.0f;
    const SimBall* ball = g_SimBall;
    const float* at = Pos(&player->ent);
    if (!ball || !ball->physics || !at)
        return 0.0f;
    // The ball must have touched the rim, be in nobody's hands and no longer be rising.
    if ((ball->flags & kBallFlagRising) || ball->state == kBallStateHeld || !(ball->flags & kBallFlagRimTouched))
        return 0.0f;
    const float t = g_ReboundTuningPairs[5][1];
    const float* p = ball->physics->position;
    const float* v = ball->physics->velocity;
    // Where the ball will be after t seconds, with half of gravity times t squared taken off the
    // height: 0.5 s cost 121.92 cm.
    const float q[3] = {p[0] + t * v[0], p[1] + t * v[1] - kGravityHalf * t * t, p[2] + t * v[2]};
    float basket[3];
    AttackedBasket(&player->ent, basket);
    // The reach is measured along the floor: the ball is far above anyone's
    // floor point.
    const float d = Horizontal(at, q);
    const float h = Horizontal(q, basket);
    // The predicted point has to be near the basket, near the player and between 304.8 and 350.52
    // cm high, the upper limit excluded. The present height is tested as well, so a ball that is
    // already low does not count.
    return h < g_HurTaskTuning.tipInReach * kFoot && q[1] >= kTipLow && q[1] < kTipHigh && p[1] > kTipBallNow &&
                   d < kTipPlayerReach
               ? 1.0f
               : 0.0f;
}

// ---------------------------------------------------------------------------
// Slot 10: how strongly the player should go for the rebound.

float Hur_EvalCrashBoards(SimPlayer* player)
{
    if (g_SimGameState != kGameStateLive || !player || !player->team || !player->team->tactics || !g_SimBall)
        return 0.0f;
    const float* at = Pos(&player->ent);
    // A player already reported as gambling is left out of the rebound.
    if (!at || Hur_GetReportedValue(player, player, kHurSlotGamble) > 0.0f)
        return 0.0f;
    if (g_ShotIsFreeThrow) {
        if (player == g_FreeThrowShooter)
            return 0.0f;
        // On a free throw the players who are not deep wait until 0.3 s after the release.
        if (!Bhv_IsDefenderDeep(&player->ent) && g_SimTime - g_SimBall->releaseTime < kReleaseWait)
            return 0.0f;
    }
    const int32_t state = g_SimBall->state;
    if (!(at[2] * Dir(&player->ent) > 0.0f) || (state != kBallStateShot && state != kBallStateOffRim))
        return 0.0f;
    float basket[3];
    AttackedBasket(&player->ent, basket);
    float v = Rbd_GetReboundSkill(&player->ent);
    // A deep defender on a free throw gets the full value in place of his own skill, before the
    // distance scales it.
    if (player->team == g_DefenseTeam && g_ShotIsFreeThrow && std::fabs(at[2]) > kDeepestFreeThrowZ)
        v = 1.0f;
    v *= RangeScale(player, basket);
    float best = v;
    int32_t better = 0;
    for (const SimPlayer* m = player->team->firstPlayer; m; m = m->nextTeammate) {
        // Team-mates driven by a controller are left out, so the computer's players are ranked
        // only among themselves and this player.
        if (m == player || !IsAi(m))
            continue;
        const float vq = Rbd_GetReboundSkill(&m->ent) * RangeScale(m, basket);
        if (vq > v)
            ++better;
        if (vq > best)
            best = vq;
    }
    const float crash = player->team->tactics->crashBoards * kCrashSteps;
    // The tactic sets how many may go without reserve: 0.5 x 5 is 2.5, cut to 2, so a player with
    // at most one better team-mate gets 1.
    if (better < int32_t(crash))
        return 1.0f;
    // Nobody can rebound at all: nothing to divide.
    if (crash == 0.0f || !(best > 0.0f))
        return 0.0f;
    // The others get their share of the best value, so 30 against a best of 60 gives 0.5. The best
    // is at least the player's own value, which keeps the share at or below 1.
    const float r = v / best;
    return r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
}

// ---------------------------------------------------------------------------
// Slot 11 has nothing to rate.

float Hur_TaskEmpty(SimPlayer*) { return 0.0f; }

// ---------------------------------------------------------------------------
// Slot 12: a free path past the ball handler's defender.

float Hur_EvalBlowBy(SimPlayer* player)
{
    if (!HoldsBall(player) || !player->team)
        return 0.0f;
    const int32_t handle = Tac_GetRating(player, kRstHandleBall);
    if (handle < g_HurTaskTuning.handleMinimum)
        return 0.0f;
    const uint32_t anim = AnimFlags(player);
    if (Bhv_IsReceivingPass(player->ent.ai) || (anim & kAnimReceiving) || Mvs_IsCrossoverMove(&player->ent)) {
        // Restarted on each call while the catch or the crossover lasts, so the wait runs from its
        // end.
        Hur_StartCooldown(player);
        return 0.0f;
    }
    SimTeam* them = Opponents(player);
    if (!them || (them->tactics && them->tactics->doubleTeamTarget.Get() == player))
        return 0.0f;
    // The countdown holds him back only while a play is running and the team mode is not 1;
    // without a play he may go at once.
    if (Tac_GetCurrentPlay(player->team) && player->team->tactics && player->team->tactics->teamMode != 1 &&
        Countdown(player) > 0.0f)
        return 0.0f;
    const float* at = Pos(&player->ent);
    if (!at || at[2] * Dir(&player->ent) < kBlowByDepth || !(anim & kAnimRunning))
        return 0.0f;

    const int32_t cone = int32_t(g_HurTaskTuning.defenderCone * kUnitsPerDegree);
    // Starts as the greatest reach and shrinks with each defender accepted, so the loop ends with
    // the nearest one inside the cone, or with none.
    float nearest = g_HurTaskTuning.defenderReach * kFoot;
    SimPlayer* d = nullptr;
    for (SimPlayer* q = them->firstPlayer; q; q = q->nextTeammate) {
        const float dist = Sim_GetDistToEntity(&player->ent, &q->ent);
        if (dist < nearest && Sim_IsNearBasketLine(&q->ent, &player->ent, cone)) {
            nearest = dist;
            d = q;
        }
    }
    if (!d || !Sim_IsInFrontOf(&player->ent, &d->ent))
        return 0.0f;
    const uint32_t input = d->ent.control ? d->ent.control->inputFlags : 0;
    // Both facing fields are compared at once, so a defender with another bit of either field set
    // is refused too.
    if ((input & kDefenderStanceMask) != kDefenderStance)
        return 0.0f;

    const int32_t a = Sim_GetAngleToEntity(&player->ent, &d->ent);
    float s[3];
    Court_GetRatedOffsetPoint(float(handle), s, 0.0f);
    // The difference is wrapped to 16 bits before its sign is read: 40000 units are really -25536,
    // the other way round. The sign decides whether the offset is mirrored to the other side.
    if (ZkMath_Signed16(a - Sim_GetAngleToOffenseBasket(&player->ent)) > 0)
        s[0] = -s[0];
    const float sa = ZkMath_Sin(a), ca = ZkMath_Cos(a);
    // Turns the offset from the defender's bearing into court axes: s[2] runs towards him and s[0]
    // across. At a bearing of 0 the two are simply added to z and x.
    const float spot[3] = {at[0] + s[2] * sa + s[0] * ca, 0.0f, at[2] + s[2] * ca - s[0] * sa};
    float basket[3];
    AttackedBasket(&player->ent, basket);
    for (const SimPlayer* q = them->firstPlayer; q; q = q->nextTeammate) {
        const float* qa = Pos(&q->ent);
        if (!qa)
            continue;
        if (Horizontal(qa, spot) < g_HurTaskTuning.spotCover * kFoot)
            return 0.0f;
        // The beaten defender is left out of the lane test, because he stands in the way by
        // definition. He still counts in the test above, so he must not cover the spot itself.
        if (q != d && Court_DistPointToLine(qa, spot, basket) < g_HurTaskTuning.laneClearance * kFoot)
            return 0.0f;
    }
    return 1.0f;
}

// ---------------------------------------------------------------------------
// Slot 18: the urge to change the side the ball is protected on.

float Hur_EvalProtectBall(SimPlayer* player)
{
    MoveState* m = player ? player->ent.move : nullptr;
    if (!HoldsBall(player) || !m || !player->heuristics || !Mvs_IsHoldDeadlinePassed(m) ||
        REF_IsFootDownInBackcourt(player))
        return 0.0f;
    const SimEntity* d = Mvs_FindNearestOpponentInView(&player->ent);
    if (!d)
        return 0.0f;
    // Outside live play a fixed 647.7 cm replaces the real distance, which puts the defender in
    // zone 0, 304.8 cm past the last limit.
    const float dist = g_SimGameState == kGameStateLive ? Sim_GetDistToEntity(&player->ent, d) : kProtectOutOfPlay;
    const int32_t facing = Anim_GetFacing(&player->ent);
    const ProtectSide side = ChooseProtectSide(player, dist, Sim_GetAngleToEntity(&player->ent, d), facing);
    HurRecord* h = player->heuristics;
    h->protectZone = side.zone;
    // The cast wraps a negative heading to the same angle: -6384 becomes 59152.
    h->protectHeading = uint16_t(side.heading);
    // Wrapping the difference gives the shorter way round, so a turn across the zero heading is
    // not taken for a nearly full one. An eighth of a turn, 8192, gives 0.4 and a quarter gives 1.
    const float turn = Hur_EvalCurve(kProtectTurn, float(std::abs(ZkMath_Signed16(side.heading - facing))));
    float value = turn;
    if (m->holdArmed && side.zone != m->holdMode) {
        // The margin counts only when the zone changes. A defender 30.48 cm inside the new zone
        // brings 1 by himself, and the clamp below holds the sum to 1.
        value = Hur_EvalCurve(kProtectMargin, side.margin) + turn;
        // Storing the zone and moving the deadline by 1 s stops the same change from being
        // rewarded again on the next call.
        m->holdMode = side.zone;
        Mvs_SetHoldDeadline(m, kProtectHold);
    }
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// ---------------------------------------------------------------------------
// Slot 21: three or more defenders reach the dribble.

float Hur_EvalDribbleTrap(SimPlayer* player)
{
    if (!HoldsBall(player) || g_GameSettings.SkillLevel == kTrapSkillOff)
        return 0.0f;
    // The countdown restarts before it is tested further down, so no new trap escape is asked for
    // during one of these moves or shortly after it.
    if (InDribbleMove(player))
        Hur_StartCooldown(player);
    const PlayerGameRecord* g = Rst_GetGameRecord(player->record);
    if (!g || g->Breath < kTrapBreath)
        return 0.0f;
    if (Tac_GetRating(player, kRstHandleBall) <= Mvs_GetSpinEliteRating() || Countdown(player) > 0.0f)
        return 0.0f;
    const float* at = Pos(&player->ent);
    SimTeam* them = Opponents(player);
    if (!at || !them)
        return 0.0f;
    float dp[3], ra[3], rb[3];
    Mvs_GetDribblePoint(&player->ent, dp);
    Mvs_GetSpinExitPointLong(&player->ent, ra);
    Mvs_GetSpinExitPointShort(&player->ent, rb);
    // The distance between the two spin exit points widens the circle around the dribble in which
    // defenders are counted.
    const float width = Horizontal(ra, rb);
    const float s = Dir(&player->ent);
    const float px = at[0], pz = at[2];
    // The direction factor makes both ends of the court read alike. The dribble has to be ahead of
    // the player on the way to the basket, unless he is already level with it or past it.
    if ((dp[2] - pz) * s <= 0.0f && pz * s < kBasketZ)
        return 0.0f;
    // Out on the wing a dribble heading further towards the same sideline is refused: at x = 400 a
    // dribble point at 450 ends the rating, while one at 350 goes on.
    if (dp[0] * px > 0.0f && std::fabs(px) > kTrapWing && ((px < dp[0] && dp[0] > 0.0f) || (dp[0] < px && dp[0] < 0.0f)))
        return 0.0f;
    int32_t count = 0;
    const SimPlayer* last = nullptr;
    for (const SimPlayer* q = them->firstPlayer; q; q = q->nextTeammate) {
        if (!q->ent.joints)
            continue;
        float toes[3];
        ToeMidpoint(q, toes);
        if (Horizontal(dp, toes) < width + g_HurTaskTuning.dribbleMargin &&
            Sim_IsPointInViewCone(&player->ent, toes, g_HurTaskTuning.dribbleCone)) {
            ++count;
            last = q;
        }
    }
    // The last defender counted in list order stands for the group, and he must be in front of the
    // player.
    if (!last || !Sim_IsInFrontOf(&player->ent, &last->ent))
        return 0.0f;
    return count >= kTrapDefenders ? 1.0f : 0.0f;
}
