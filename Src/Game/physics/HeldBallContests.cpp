// The contests for the held ball: each frame every other on-court player may
// block the holder's shot in his hands, push him, or reach in for a steal
// that can instead draw a reaching foul.
#include <cfloat>
#include <cmath>

#include "Game/audio/Audio.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/BlockMoves.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/CollisionInternal.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/teamai/Tactics.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimTimer.h"

using namespace col;

namespace {

// Settles one frame of contact between one player and the ball holder, trying a block, then a
// push, then a steal, and stopping at the first that succeeds. A won contest detaches the ball and
// gives it a new velocity. A steal that misses close to the holder's body may instead end in a
// foul, which also counts as success although the ball is not detached here. Fouls depend on the
// rule settings, the shared random generator and a reach clock kept on the player's collision
// body.
constexpr float Feet(double n) { return float(n * 30.48); }

// Lengths are centimetres and speeds centimetres per second: 36.576 is 1.2 feet, 243.84 is 8 feet
// and 182.88 is 6 feet a second.
constexpr float kBlockReachBody = 36.576f;
constexpr float kBlockReachHands = 27.432f;
constexpr float kBlockHeight = 243.84f;
constexpr float kBlockedSideSpeed = 182.88f;
constexpr float kBlockedDownSpeed = -304.8f;
constexpr float kPushWeightMargin = -19.0f;
constexpr float kPushHard = 304.8f;
constexpr float kPushSoft = 152.4f;
constexpr float kStealReachMin = 4.572f;
constexpr float kStealReachMax = 45.72f;
constexpr float kProtectionDistance = 518.16f;
constexpr float kProtectionMiss = 304.8f;
constexpr float kStealChaseLockout = 0.5f;   // s
constexpr float kStealSpeed = Feet(5.0);
constexpr float kLiveGrace = 2.0f;
constexpr int32_t kRunningTurn = 5461;   // 30 degrees
constexpr float kRunningKeep = 0.9f;
constexpr uint32_t kWristBits = (1u << 19) | (1u << 26);
constexpr uint32_t kRunningBits = (1u << 7) | (1u << 8) | (1u << 9);

// Each row pairs the ball's distance from the basket with the share of the holder's handling that
// resists a steal: 0.75 at 243.84 cm, nothing at the basket itself.
constexpr float kHandleDistanceCurve[5][2] = {
    {0.0f, 0.0f}, {60.96f, 0.5f}, {243.84f, 0.75f}, {457.2f, 1.0f}, {FLT_MAX, 1.0f}};
constexpr float kCrossoverRepeatCurve[6][2] = {{0.0f, 0.0f}, {1.0f, 1.15f}, {2.0f, 3.0f},
                                               {3.0f, 6.0f}, {4.0f, 8.0f},  {5.0f, 10.0f}};
constexpr float kHandleRatingCurve[5][2] = {{0.0f, 2.0f}, {50.0f, 1.5f}, {70.0f, 1.0f}, {85.0f, 0.5f}, {100.0f, 0.0f}};

// The reaching-foul chance of one reach by the reach count: the computer,
// then users by skill level.
constexpr float kReachFoulTable[4][6] = {
    {0.0f, 0.07f, 0.2f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.05f, 0.1f, 0.1f},
    {0.0f, 0.05f, 0.1f, 0.15f, 0.25f, 0.35f},
    {0.0f, 0.07f, 0.35f, 0.7f, 0.7f, 0.7f},
};

int32_t Rating(const SimEntity* e, int32_t rating) { return Tac_GetRating(AsPlayer(e), rating); }

// Elements 12 to 14 of a joint's matrix are its position, so the result reads as x, y, z.
const float* Joint(const SimEntity* e, int j) { return &e->joints[j].m[12]; }

float Dist3(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Works on x and z alone and leaves y as it is; a vector with no horizontal length stays
// unchanged, which avoids a division by zero.
void Normalise(float* v)
{
    const float l = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    if (l > 0.0f) {
        v[0] /= l;
        v[2] /= l;
    }
}

void Rumble(void (*rumble)(ControlRecord*), SimEntity* e)
{
    if (e && e->control)
        rumble(e->control);
}

// The ball thrown from the hand at the velocity (cm/s), its body half with it.
void SetBallVelocity(SimBall* ball, float x, float y, float z)
{
    BallPhysics* p = ball->physics;
    p->velocity[0] = x;
    p->velocity[1] = y;
    p->velocity[2] = z;
    Phy_SyncBallMotion(p);
}

bool ShotAnim(const SimEntity* h) { return HasAnim(h, kAnimShot); }
bool InJumpShot(const SimEntity* h) { return h->move && Mvs_IsShooting(h->move); }

bool Block(SimEntity* a, SimEntity* h, SimBall* ball)
{
    if (!HasAnim(a, AnimBit(19)) || !HasAnim(h, AnimBit(14) | AnimBit(12)) || !a->collision || !a->joints)
        return false;
    const float* at = ball->physics->position;
    const float sphere[4] = {at[0], at[1], at[2], kBallRadius};
    const uint32_t mask = Col_GetBallContactJoints(a->collision, sphere);
    if (!mask)
        return false;
    // True when nothing but the two wrist bits touched the ball. Bit 26 alone gives true and the
    // tighter 27.432 cm limit; bit 26 with bit 5 gives false and 36.576 cm.
    const bool handsOnly = !(mask & ~kWristBits);
    if (handsOnly && !HasAnim(h, AnimBit(14)))
        return false;
    const float limit = handsOnly ? kBlockReachHands : kBlockReachBody;
    // The blocking side must be the side that touched: side 0 needs bit 26 and measures from joint
    // 27, the other side needs bit 19 and measures from joint 20. A touch by the wrong hand leaves
    // joint at -1 and fails.
    const int side = Mvs_GetBlockHandSide(a);
    int joint = -1;
    if (side == 0 && (mask & (1u << 26)))
        joint = 27;
    else if (side != 0 && (mask & (1u << 19)))
        joint = 20;
    if (joint < 0 || Dist3(Joint(a, joint), at) > limit || at[1] < kBlockHeight)
        return false;

    // Detaching comes before the writes to lastHolder and the velocity, so those values stand
    // whatever the detach itself sets.
    Sim_DetachBall(ball, kBallStateLoose);
    ball->lastHolder = a;
    float v[3];
    Sim_GetVecToOffenseBasket(a, v);
    // Picks the horizontal perpendicular to v that keeps the sign of its x and reverses that of
    // its z. For v = (3, 0, 4) it is (4, 0, -3), normalised to (0.8, 0, -0.6); for (-3, 0, 4) it
    // is (-4, 0, -3).
    float d[3] = {v[0] * v[2] < 0.0f ? -v[2] : v[2], 0.0f, v[0] * v[2] < 0.0f ? v[0] : -v[0]};
    Normalise(d);
    BallPhysics* p = ball->physics;
    p->velocity[0] = d[0] * kBlockedSideSpeed;
    p->velocity[1] = kBlockedDownSpeed;
    p->velocity[2] = d[2] * kBlockedSideSpeed;
    EVT_ShotBlocked(AsPlayer(a), AsPlayer(h), ball, p->velocity);
    return true;
}

bool Push(SimEntity* a, SimEntity* h, SimBall* ball)
{
    if (g_SimGameState != kGameStateLive || !OnDefence(a) || !Mvs_IsInPushMove(a) || !a->move || !a->joints)
        return false;
    // Word 0 must be non-zero for the push to count; words 1 and 2 say whether joints 26 and 19
    // take part.
    const uint32_t* w = a->move->params.words;
    if (!w[0])
        return false;
    float hand[3] = {0.0f, 0.0f, 0.0f};
    int n = 0;
    for (int k = 0; k < 2; ++k) {
        if (!w[1 + k])
            continue;
        const float* j = Joint(a, k == 0 ? 26 : 19);
        for (int i = 0; i < 3; ++i)
            hand[i] += j[i];
        ++n;
    }
    if (n == 0)
        return false;
    // With both hands in use the contact point is their midpoint. It is then dropped to y = 0
    // before the distance test, which allows 76.2 cm times the holder's scale.
    for (float& c : hand)
        c /= float(n);
    hand[1] = 0.0f;
    if (!(Sim_GetDistToPoint(h, hand) < Feet(2.5) * h->scale))
        return false;

    bool fouledShot = false;
    // A failed roll only spares the player the call; the push below still happens. A jump shot
    // counts as a shooting foul once airborne, other shot animations at once.
    if (REF_RollCallByRuleLevel(g_GameSettings.RulePushing)) {
        if (g_GameSettings.RuleShootingFoul != 0 && ShotAnim(h) && (!InJumpShot(h) || Mvs_IsJumpShotAirborne(h))) {
            EVT_ShootingFoul(AsPlayer(a), AsPlayer(h));
            fouledShot = true;
        } else {
            EVT_PushingFoul(AsPlayer(a), AsPlayer(h), 0);
        }
    }
    Rumble(Con_RumbleLight, a);

    const float* ph = Position(h);
    const int32_t angle = ZkMath_ATan2Angle(hand[0] - ph[0], hand[2] - ph[2]);
    float speed = kPushSoft;
    // A pusher may be up to 19 units lighter and still push hard: 200 against 219 gives -19 and
    // passes, 200 against 220 does not. A holder who is no player gets the soft push.
    if (AsPlayer(h) && Weight(a) - Weight(h) >= kPushWeightMargin) {
        REF_RecordShotAttempt(AsPlayer(h));
        Mvs_StartCollisionReaction(h, angle, 0);
        Snd_PlayGruntEffortRandomA(a);
        Rumble(Con_RumbleHeavy, h);
        speed = kPushHard;
    } else {
        Mvs_StartCollisionReaction(h, angle, 0);
        Snd_PlayGruntEffortRandomB(a);
        Rumble(Con_RumbleLight, h);
    }

    const int32_t facing = h->body ? h->body->facing : 0;
    const float f[3] = {ZkMath_Sin(facing), 0.0f, ZkMath_Cos(facing)};
    const float* pa = Position(a);
    float v[3] = {pa[0] - ph[0], 0.0f, pa[2] - ph[2]};
    Normalise(v);
    float dir[3] = {f[0], 0.0f, f[2]};
    // With the pusher behind or level, the ball goes where the holder faces. With him in front it
    // goes sideways past him, along the perpendicular nearer the facing: facing (0, 1) and v =
    // (0.6, 0.8) in x and z give (-0.8, 0.6).
    if (f[0] * v[0] + f[2] * v[2] > 0.0f) {
        const bool negative = f[0] * v[2] - f[2] * v[0] < 0.0f;
        dir[0] = negative ? -v[2] : v[2];
        dir[2] = negative ? v[0] : -v[0];
    }

    // The release event is raised between the shot state and the off-rim state, so a fouled shot
    // is announced as released before it becomes a miss.
    if (fouledShot) {
        Sim_DetachBall(ball, kBallStateShot);
        if (SimPlayer* hp = AsPlayer(h))
            EVT_ShotReleased(ball, hp, 0.0f, 0.0f);
        Sim_SetBallState(ball, kBallStateOffRim);
    } else {
        Sim_DetachBall(ball, kBallStateLoose);
    }
    SetBallVelocity(ball, dir[0] * speed, dir[1] * speed, dir[2] * speed);
    return true;
}

// The reaching-foul call of a reach that missed the ball.
bool ReachingFoul(SimEntity* a, SimEntity* h)
{
    ColBody* c = a->collision;
    const int32_t port = a->control ? a->control->port : -1;
    const float chance = Col_ChargeReachClock(c, Col_GetReachFoulChance(c->reachCount, port,
                                                                       g_GameSettings.SkillLevel,
                                                                       g_GameSettings.RuleReachingFoul),
                                              g_SimFrameDt);
    // The clock is charged and a random number drawn before the other tests, so a reach at a
    // teammate or in a dead ball uses up both as well.
    if (!(ZkRandom_NextFloat(&g_GameRandom) < chance) || g_SimGameState != kGameStateLive || Teammates(a, h))
        return false;
    if (ShotAnim(h)) {
        const bool flagged = !InJumpShot(h) || Mvs_IsJumpShotAirborne(h);
        if (REF_RollCallByRuleLevel(g_GameSettings.RuleShootingFoul)) {
            // A jump shooter still on the floor is made to release before the foul is raised. If
            // the shooting roll fails, the reach still faces the ordinary roll below.
            if (!flagged)
                Mvs_JumpshotRelease(h);
            EVT_ShootingFoul(AsPlayer(a), AsPlayer(h));
            return true;
        }
    }
    if (!REF_RollCallByRuleLevel(g_GameSettings.RuleReachingFoul))
        return false;
    EVT_ReachingFoul(AsPlayer(a), AsPlayer(h));
    return true;
}

bool Steal(SimEntity* a, SimEntity* h, SimBall* ball)
{
    if (g_SimGameState != kGameStateLive || h == a || !HasAnim(a, AnimBit(16)) || HasAnim(h, AnimBit(23)) ||
        !Mvs_IsReachInWindow(a) || !a->joints || !a->collision || !h->collision || !a->move)
        return false;
    const float* hand = Joint(a, a->move->params.words[1] ? 27 : 20);
    const float* at = ball->physics->position;
    const float basket[3] = {0.0f, 0.0f, kBasketZ};
    // Taking the absolute z folds both ends of the court together, so one basket position serves
    // for either.
    const float absBall[3] = {at[0], 0.0f, std::fabs(at[2])};
    const float dBasket = std::sqrt(HorizontalDistSq(absBall, basket));

    const int32_t handle = AsPlayer(h) ? Rating(h, kRstHandleBall) : 49;
    const float handleTerm = float(handle) / 99.0f * -Feet(1.8) *
                             Anim_EvalCurveClamped(&kHandleDistanceCurve[0][0], 5, dBasket);
    const float stealTerm = float(Rating(a, kRstSteal)) / 99.0f * Feet(1.6);
    const bool beaten = h->collision->previousFlags & kColFlagReacting;
    // Later assignments win: the grace period's 0 replaces the post-contact 2, and a beaten
    // holder's 10 replaces both. A crossover then scales the result, so a repeat count of 2 at
    // handling 70 multiplies by 3 + 1 = 4.
    float m = 1.0f;
    if (h->collision->flags & kColFlagPostContact)
        m = 2.0f;
    if (g_SimTime - g_LivePlayStartTime < kLiveGrace)
        m = 0.0f;
    if (beaten)
        m = 10.0f;
    if (Mvs_HasCrossoverAnim(h))
        m *= Anim_EvalCurveClamped(&kCrossoverRepeatCurve[0][0], 6, float(Mvs_GetCrossoverRepeatCount(h))) +
             Anim_EvalCurveClamped(&kHandleRatingCurve[0][0], 5, float(handle));
    // Steal 99 against handling 49 far from the basket gives (48.768 - 27.155) * 2, about 43.2 cm.
    // The clamp keeps even a zero or negative result at 4.572 cm. The beaten factor follows the
    // clamp, so that reach runs from 45.72 to 457.2 cm.
    float reach = (stealTerm + handleTerm) * m * 2.0f;
    reach = reach < kStealReachMin ? kStealReachMin : reach > kStealReachMax ? kStealReachMax : reach;
    if (beaten)
        reach *= 10.0f;

    const float dx = at[0] - hand[0], dz = at[2] - hand[2];
    float handToBall = std::sqrt(dx * dx + dz * dz);
    const MoveHoldRecord* hold = h->move ? &h->move->hold : nullptr;
    const float protection =
        hold && (hold->word != 0 || g_SimTime - hold->start < hold->duration) ? hold->value : 0.0f;
    // Protection works by placing the hand 304.8 cm beyond the reach, so the distance test below
    // must fail.
    if (AsPlayer(h) && std::fabs(Position(h)[2]) >= kProtectionDistance && protection >= 0.01f &&
        protection <= 3.0f && !UnderController(h))
        handToBall = reach + kProtectionMiss;

    if (std::fabs(at[1] - hand[1]) < Feet(1.6) + stealTerm && handToBall <= reach) {
        Bhv_SetAiFlagBit0(a->ai, 1);
        // Neither goes after the ball for a moment.
        Bhv_SetChaseLockout(h->ai, kStealChaseLockout);
        Bhv_SetChaseLockout(a->ai, kStealChaseLockout);
        Sim_DetachBall(ball, kBallStateLoose);
        Rumble(Con_RumbleLight, a);
        ball->lastHolder = a;
        float dir[3];
        // A running holder's ball keeps his velocity turned by 30 degrees, at 90 percent: (0, 600)
        // in x and z becomes about (270, 468).
        if (HasAnim(h, kRunningBits) && h->body) {
            const float* hv = h->body->velocity;
            const float sn = ZkMath_Sin(kRunningTurn), cs = ZkMath_Cos(kRunningTurn);
            dir[0] = (hv[0] * cs + hv[2] * sn) * kRunningKeep;
            dir[1] = 0.0f;
            dir[2] = (hv[2] * cs - hv[0] * sn) * kRunningKeep;
        } else {
            const float* ph = Position(h);
            const float* pa = Position(a);
            float v[3] = {pa[0] - ph[0], 0.0f, pa[2] - ph[2]};
            const float w[3] = {at[0] - ph[0], 0.0f, at[2] - ph[2]};
            float perp[3] = {-v[2], 0.0f, v[0]};
            // The perpendicular is turned to the side of the holder away from the ball; half a
            // unit toward the reaching player is then added, and the sum is scaled to 152.4 cm/s.
            if (perp[0] * w[0] + perp[2] * w[2] > 0.0f) {
                perp[0] = -perp[0];
                perp[2] = -perp[2];
            }
            Normalise(perp);
            Normalise(v);
            dir[0] = perp[0] + 0.5f * v[0];
            dir[1] = 0.0f;
            dir[2] = perp[2] + 0.5f * v[2];
            Normalise(dir);
            for (float& c : dir)
                c *= kStealSpeed;
        }
        SetBallVelocity(ball, dir[0], dir[1], dir[2]);
        ball->flags |= kBallFlagBit4;
        EVT_BallSlapped(AsPlayer(a), AsPlayer(h), ball);
        return true;
    }

    const float* ph = Position(h);
    const float hx = hand[0] - ph[0], hz = hand[2] - ph[2];
    if (std::sqrt(hx * hx + hz * hz) < Feet(1.7) * h->scale)
        return ReachingFoul(a, h);
    return false;
}

} // namespace

float Col_GetReachFoulChance(int32_t reachCount, int32_t port, int32_t skillLevel, int32_t ruleLevel)
{
    // Row 0 serves port -1, rows 1 to 3 the skill levels 0 to 2. Skill 2 with a count of 3 reads
    // 0.7, or 0.35 at kRefRuleLevelMost.
    int row = 0;
    if (port != -1) {
        if (skillLevel < 0 || skillLevel > 2)
            return 0.0f;
        row = 1 + skillLevel;
    }
    const int column = reachCount < 0 ? 0 : reachCount > 5 ? 5 : reachCount;
    float p = kReachFoulTable[row][column];
    if (ruleLevel == kRefRuleLevelMost)
        p *= 0.5f;
    else if (ruleLevel == kRefRuleLevelNone)
        p = 0.0f;
    return p;
}

// Spreads the chance p over 0.08 s of reaching (12.5 is 1 / 0.08), so the total hardly depends on
// frame rate. The divisor allows for the earlier draws that did not call: p = 0.4 in 0.02 s steps
// gives 0.1, 0.111, 0.125 and 0.143, together 0.4.
float Col_ChargeReachClock(ColBody* body, float p, float frameDt)
{
    constexpr float kWindow = 0.08f;
    const float t = body->reachClock;
    if (t >= kWindow)
        return 0.0f;
    float dt = frameDt;
    // The last step is stretched by 1 percent so that rounding cannot leave the clock just short
    // of the window: 0.075 + 0.00505 ends at 0.08005, and later calls return 0.
    if (t + dt > kWindow)
        dt = float(double(kWindow - t) * 1.01);
    body->reachClock = t + dt;
    return (p * 12.5f * dt) / (1.0f - p * 12.5f * t);
}

int Col_RunHeldBallContests(SimEntity* player, SimEntity* holder, SimBall* ball)
{
    if (!player || !holder || !ball || !ball->physics || player == holder)
        return 0;
    // Each success returns at once, since the contests after it assume the ball is still held.
    if (Block(player, holder, ball))
        return 1;
    if (Push(player, holder, ball))
        return 1;
    return Steal(player, holder, ball) ? 1 : 0;
}
