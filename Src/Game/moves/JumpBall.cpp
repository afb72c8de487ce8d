/*
 * Runs the jump ball from the official's toss to the tip, and the posture changes of the extra
 * actors. A jumper plays one of two recorded jumps; at the take-off the jump is bent toward the
 * ball's predicted place, at the top the bend is undone, and the landing clears it. A hand close
 * enough to the ball turns the toss into a pass to a team-mate. The records must be filled before
 * a jump starts, since all the timing and the hand point come from them; the rest of a jump's
 * state lives in the move's parameter words.
 */
#include "Game/moves/JumpBall.h"

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/camera/GameCamera.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/CatchMoves.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/Collision.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/behaviours/Passing.h"
#include "Game/teamai/PassPlan.h"

using namespace pass_internal;

// Only the animation numbers are set here; Mvs_InitJumpBallRecords measures the times and the hand
// point.
JumpBallRecord g_JumpBallRecords[2] = {{2064, 0, 0, 0, {0, 0, 0}}, {954, 0, 0, 0, {0, 0, 0}}};
int32_t g_OpeningTipTaken = 0;
SimTeam* g_OpeningTipWinner = nullptr;

const MoveDescriptor g_JumpBallMove = {0, Mvs_JumpBallStartFunction, Mvs_JumpBallUpdateFunction,
                                       Anim_StartRequestedMove};
const MoveDescriptor g_JumpBallTossMove = {0, Mvs_JumpBallTossStartFunction, Mvs_JumpBallTossUpdateFunction,
                                           Anim_StartRequestedMove};
const MoveDescriptor g_PostureChangeMove = {0, Mvs_PostureChangeStartFunction, nullptr,
                                            Mvs_PostureChangeEndFunction};

namespace {

constexpr uint32_t kHandsMask = 0x0C180000u;
constexpr uint32_t kAnyJoint = 0xFFFFFFFFu;
constexpr uint32_t kLeftHandMask = 0x0C000000u;
// Half of kGravity, for the t squared term of the ball's fall; lengths are in cm and times in
// seconds.
constexpr float kHalfGravity = 487.68f;
constexpr float kGravity = 975.36f;
constexpr float kMaxExtraReach = 30.48f;
constexpr float kHandReach = 21.336f;
constexpr float kFingerReach = 9.144f;
constexpr float kAimRise = 121.92f;
constexpr float kTipSpeed = 365.76f;
constexpr int kTipRightHand = 20, kTipRightFingers = 21, kTipLeftHand = 27, kTipLeftFingers = 28;
constexpr uint32_t kAnimJumpBall = 1u << 21;
constexpr int kTossAnimation = 1871;
constexpr uint64_t kStateDribbleHands = (1ull << 8) | (1ull << 9) | (1ull << 25) | (1ull << 26);

// The move's words: the record, the bend, its velocity, the ball.
int32_t& RecordWord(MoveState* m) { return *reinterpret_cast<int32_t*>(&m->params.words[0]); }
int32_t& AdjustingWord(MoveState* m) { return *reinterpret_cast<int32_t*>(&m->params.words[4]); }
// Three floats in words 17 to 19, directly before the ball in word 20.
float* JumpVelocity(MoveState* m) { return reinterpret_cast<float*>(&m->params.words[17]); }
Ptr32<SimBall>& BallWord(MoveState* m) { return *reinterpret_cast<Ptr32<SimBall>*>(&m->params.words[20]); }

// The word is checked before it is used as an index; any value but 0 or 1 gives no record.
const JumpBallRecord* RecordOf(MoveState* m)
{
    const int32_t r = RecordWord(m);
    return r == 0 || r == 1 ? &g_JumpBallRecords[r] : nullptr;
}

float Dist3(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

const float* JointPos(const SimEntity* e, int j) { return &e->joints[j].m[12]; }

void AddTipCallback(SimEntity* e, uint32_t mask)
{
    if (e->collision)
        Col_AddContactCallback(e->collision, Mvs_JumpBallTipContact, mask, 0);
}

} // namespace

void Mvs_InitJumpBallRecords()
{
    g_OpeningTipTaken = 0;
    g_OpeningTipWinner = nullptr;
    for (JumpBallRecord& r : g_JumpBallRecords) {
        const AnimRef ref = Anim_Ref(r.animation);
        r.takeoffTime = Anim_FindEventTime(ref, 19, 0.0f);
        r.topTime = Anim_FindEventTime(ref, 6, 0.0f);
        r.landTime = Anim_FindEventTime(ref, 20, 0.0f);
        // An event time that is not finite is replaced by 0 for the sampling only; the record
        // keeps the time as found.
        const float top = std::isfinite(r.topTime) ? r.topTime : 0.0f;
        const float off = std::isfinite(r.takeoffTime) ? r.takeoffTime : 0.0f;
        float p[3];
        Anim_GetJointPosition(ref, kTipRightHand, p, top);
        // Mvs_JumpBallTakeOff brings this lowered point to the ball's centre, so the hand joint
        // itself arrives 10.16 cm higher.
        p[1] -= 10.16f;
        AnimRootSample a, b;
        Anim_GetRootOffset(ref, &a, 0.0f, off);
        Anim_GetRootOffset(ref, &b, 0.0f, top);
        // The joint is turned by the root's yaw at the top, then the root's travel from take-off
        // to top is added. The result is relative to the root at take-off, which is where the body
        // stands when Mvs_JumpBallTakeOff uses it.
        TurnXZ(p, b.yaw);
        r.handPoint[0] = p[0] + (b.x - a.x);
        r.handPoint[1] = p[1] + (b.y - a.y);
        r.handPoint[2] = p[2] + (b.z - a.z);
    }
}

void Mvs_JumpBallStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    const int32_t r = int32_t(uint32_t(ZkRandom_Next(&g_GameRandom)) % 2u);
    RecordWord(m) = r;
    // No bend yet: until the take-off sets this word, the top and the landing leave the body's
    // motion alone.
    AdjustingWord(m) = 0;
    BallWord(m) = g_SimBall;
    Anim_StartBlended(entity, Anim_Ref(g_JumpBallRecords[r].animation), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    Mvs_SetLocked(m, true);
    AddTipCallback(entity, kHandsMask);
    m->stateFlags |= kStateShotLock;
    m->stateFlags &= ~kStateDribbleHands;
}

void Mvs_JumpBallUpdateFunction(SimEntity* entity)
{
    if (entity)
        AddTipCallback(entity, kAnyJoint);
}

// Seconds until the hand is at its top, negative once that has passed, and infinity when the
// entity is not in a jump with a valid record.
float Mvs_GetJumpBallTimeToTip(const SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    // Before the move has started its words hold fill bytes.
    if (!m || m->descriptor != &g_JumpBallMove || !entity->anim)
        return kInf;
    const JumpBallRecord* r = RecordOf(m);
    return r ? r->topTime - entity->anim->chanA.time : kInf;
}

// Predicts where the ball will be when the hand is at its top, compares that with where the plain
// animation would put the hand, and spreads the gap over the remaining time as a constant drift.
// An early return leaves the animation's own jump unchanged.
void Mvs_JumpBallTakeOff(SimEntity* entity, AnimRef, float)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || m->descriptor != &g_JumpBallMove || !entity->anim || !entity->body)
        return;
    AdjustingWord(m) = 0;
    const JumpBallRecord* r = RecordOf(m);
    SimBall* ball = BallWord(m).Get();
    if (!r || !ball || !ball->physics)
        return;
    // Time left until the top. It divides the gap below, so zero and negative values are turned
    // away.
    const double t = double(r->topTime) - double(entity->anim->chanA.time);
    if (!(t > 0.0))
        return;
    const BallPhysics* b = ball->physics;
    // Straight flight less the fall: at t = 0.5 the ball has dropped 487.68 * 0.25 = 121.92 cm
    // below its straight line.
    const double q[3] = {b->position[0] + b->velocity[0] * t, b->position[1] + b->velocity[1] * t - kHalfGravity * t * t,
                         b->position[2] + b->velocity[2] * t};
    const float scale = ScaleOf(entity);
    // The recorded point is scaled to the player, turned to his facing and moved to his position,
    // in that order, as it was measured from the root.
    float h[3] = {r->handPoint[0] * scale, r->handPoint[1] * scale, r->handPoint[2] * scale};
    TurnXZ(h, entity->body->facing);
    for (int k = 0; k < 3; ++k)
        h[k] += entity->body->position[k];
    float d[3] = {float(q[0] - h[0]), float(q[1] - h[1]), float(q[2] - h[2])};
    // Only the extra height is capped. A gap of 45 cm becomes 30.48 cm, which over 0.5 s is a rise
    // of 60.96 cm/s.
    d[1] = std::fmin(d[1], kMaxExtraReach);
    float u[3] = {float(d[0] / t), float(d[1] / t), float(d[2] / t)};
    // The ball must be on its way down at the top of the jump and must have no holder. With t =
    // 0.5, a ball rising at 400 cm/s passes (400 - 487.68 is below 0) and one at 500 does not.
    if (!(double(b->velocity[1]) - kGravity * t < 0.0) || (g_SimBall && g_SimBall->holder))
        return;
    // A ball lower than the hand would be never pulls the jump down; only the sideways drift
    // remains.
    u[1] = std::fmax(u[1], 0.0f);
    AnimMotionModifier& mm = entity->body->motion;
    mm.xDrift = u[0];
    mm.zDrift = u[2];
    mm.heightOffset = 0.0f;
    mm.heightRate = u[1];
    mm.bumpStart = kInf;
    float* v = JumpVelocity(m);
    for (int k = 0; k < 3; ++k)
        v[k] = u[k];
    // Set last, so that the top and the landing undo a bend only when one was really applied.
    AdjustingWord(m) = 1;
}

// Ends the sideways drift and starts giving back the added height, then tries a tip for a jumper
// who reaches his top ahead of another.
void Mvs_JumpBallReachTop(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || m->descriptor != &g_JumpBallMove || !entity->anim)
        return;
    const JumpBallRecord* r = RecordOf(m);
    const float now = entity->anim->chanA.time;
    if (AdjustingWord(m) && r && entity->body) {
        AnimMotionModifier& mm = entity->body->motion;
        mm.xDrift = 0.0f;
        mm.zDrift = 0.0f;
        const float left = r->landTime - now;
        // The height gained since the take-off is lost evenly by the landing: 60 cm/s over 0.4 s
        // gave 24 cm, and with 0.3 s left the rate is -80 cm/s. With no time left the rate is
        // zero, which also avoids the division.
        mm.heightRate = left > 0.0f ? -JumpVelocity(m)[1] * (now - r->takeoffTime) / left : 0.0f;
    }
    if (!g_SimBall || g_SimBall->state != kBallStateToss)
        return;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        const SimEntity* o = &p->ent;
        // Looks for another player in a jump-ball animation whose time is further on than this
        // one's; without one, no tip is tried here.
        if (o == entity || !o->anim || !(o->anim->properties & kAnimJumpBall) || !(o->anim->chanA.time > now))
            continue;
        float scratch[3];
        // The zero mask selects the right hand. The reach test still applies, so this can leave
        // the ball in the toss; the point written back is not used.
        Mvs_JumpBallTipContact(entity, g_SimBall, 0, scratch);
        if (g_SimBall->state != kBallStateToss)
            return;
    }
}

void Mvs_JumpBallLand(SimEntity* entity, AnimRef, float)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || m->descriptor != &g_JumpBallMove)
        return;
    // The drift is cleared only if this jump set it, so motion values from elsewhere are not
    // touched.
    if (AdjustingWord(m) && entity->body) {
        AnimMotionModifier& mm = entity->body->motion;
        mm.xDrift = 0.0f;
        mm.zDrift = 0.0f;
        mm.heightOffset = 0.0f;
        mm.heightRate = 0.0f;
        mm.bumpStart = kInf;
    }
    m->stateFlags &= ~(kStateJumpBallJumper | kStateShotLock);
    if (entity->control) {
        entity->control->desiredSpeed = 0.0f;
        entity->control->inputFlags &= ~0x2u;
    }
}

// Takes the highest reported value that is at least 0, skipping the tipper and the -1 reports. On
// equal values the later team-mate in the list wins.
SimEntity* Mvs_ChooseTipReceiver(SimEntity* tipper)
{
    SimPlayer* j = Mvs_AsPlayer(tipper);
    if (!j || !j->team)
        return nullptr;
    SimPlayer* best = nullptr;
    float bestValue = 0.0f;
    SimPlayer* first = nullptr;
    for (SimPlayer* t = j->team->firstPlayer; t; t = t->nextTeammate) {
        if (t == j)
            continue;
        if (!first)
            first = t;
        const float v = Hur_GetReportedValue(j, t, 0);
        if (v >= bestValue && v != -1.0f) {
            bestValue = v;
            best = t;
        }
    }
    // Nobody reported: the first team-mate, never the tipper himself.
    if (!best)
        best = first;
    return best ? &best->ent : nullptr;
}

// Sends the ball on to a team-mate when the hand or the fingers are near enough. Several checks
// can end it without a tip, so callers look at the ball's state to learn whether one happened.
void Mvs_JumpBallTipContact(SimEntity* tipper, SimBall* ball, uint32_t jointMask, float* point)
{
    if (g_SimGameState != kGameStateJumpBall || !tipper || !ball || !ball->physics || !tipper->joints)
        return;
    const bool left = jointMask & kLeftHandMask;
    const float* hand = JointPos(tipper, left ? kTipLeftHand : kTipRightHand);
    const float* fingers = JointPos(tipper, left ? kTipLeftFingers : kTipRightFingers);
    const float* at = ball->physics->position;
    // Either distance is enough: the hand within 21.336 cm of the ball's centre or the fingers
    // within 9.144 cm.
    if (!(Dist3(hand, at) < kHandReach) && !(Dist3(fingers, at) < kFingerReach))
        return;
    SimPlayer* j = Mvs_AsPlayer(tipper);
    if (!j)
        return;
    if (g_SimPeriod == 1) {
        g_OpeningTipTaken = 1;
        // The arrow goes to the opponents of the team that won the opening tip; later periods
        // leave it alone.
        g_PossessionArrow = j->team ? j->team->opponent : nullptr;
        g_OpeningTipWinner = j->team;
    }
    SimEntity* r = Mvs_ChooseTipReceiver(tipper);
    if (!r)
        return;
    // Copied because at points into the live ball, and the pass must be planned from where the tip
    // took place whatever the attach and detach do.
    const float s[3] = {at[0], at[1], at[2]};
    const float aim[3] = {PosOf(r)[0], PosOf(r)[1] + kAimRise, PosOf(r)[2]};
    // Attaching and detaching at once names the tipper as the ball's last handler and moves it
    // from toss to pass, which is the change Mvs_JumpBallReachTop checks for.
    Sim_AttachBall(ball, j);
    Sim_DetachBall(ball, kBallStatePass);
    const CatchAnimRecord* c = Mvs_ChooseCatchAnim(r, 0, Anim_GetFacing(r), BearingXZ(s, aim), aim);
    PassCatchPlan plan{};
    plan.planned = 0;
    Hur_PlanCatch(0, c, r, tipper, s, 0.0f, kTipSpeed, &plan);
    // The plan counts from the tip; adding the game time turns both values into clock times before
    // the receiver gets them.
    plan.catchTime += g_SimTime;
    plan.catchMoveStart += g_SimTime;
    if (point)
        for (int k = 0; k < 3; ++k)
            point[k] = plan.target[k];
    Bhv_StartReceivePass(r, &plan);
    Phy_LaunchPassToPoint(tipper, Mvs_AsPlayer(r), ball, plan.target, Phy_EstimateFlightTime(s, plan.target));
    g_JumpBallTippedFlag = 1;
    EVT_JumpBallTipped(tipper);
}

// ---------------------------------------------------------------------------
// The official's toss and the extra actors' postures

float Mvs_GetJumpBallTossHeight()
{
    float h = 0.0f;
    // Heights are converted at 2.54 cm to the inch: an 84 inch jumper gives 213.36 - 24.384 =
    // 188.976 cm. Without a jumper the result is 0.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.move && (p->ent.move->stateFlags & kStateJumpBallJumper) && p->record)
            h = std::fmax(h, float(p->record->height) * 2.54f - 0.8f * 30.48f);
    return h;
}

void Mvs_TossJumpBall()
{
    SimBall* ball = g_SimBall;
    if (!ball || !ball->physics)
        return;
    const float h = Mvs_GetJumpBallTossHeight();
    Sim_DetachBall(ball, kBallStateToss);
    // The ball keeps its height but is moved over the court's origin, so the toss goes straight up
    // from there.
    const float at[3] = {0.0f, ball->physics->position[1], 0.0f};
    Phy_PlaceBall(ball->physics, at);
    EVT_BallTossedUp();
    Phy_TossBallUp(ball, h);
}

void Mvs_JumpBallTossStartFunction(SimEntity* entity)
{
    if (!entity)
        return;
    Anim_StartBlended(entity, Anim_Ref(kTossAnimation), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    Mvs_SetLocked(entity->move, true);
}

void Mvs_JumpBallTossUpdateFunction(SimEntity* entity)
{
    // Recording is enabled once neither channel is blending, and again on each later update of the
    // move.
    if (entity && entity->anim && !(entity->anim->flags & (kAnimStateBlendingB | kAnimStateBlendingA)))
        Replay_EnableRecording();
}

int32_t Mvs_GetPostureTransition(int32_t from, int32_t to)
{
    // Rows are the present posture and columns the wanted one, both less one: from 1 to 2 gives
    // 2373, from 3 to 1 gives 2. The diagonal is 0, as no change is needed.
    static constexpr int32_t kTransitions[3][3] = {{0, 2373, 457}, {742, 0, 2403}, {2, 933, 0}};
    if (from < 1 || from > 3 || to < 1 || to > 3)
        return 0;
    return kTransitions[from - 1][to - 1];
}

void Mvs_PostureChangeStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    const int32_t kind = m->postureKind >= 1 && m->postureKind <= 3 ? m->postureKind : 1;
    // Codes 92 to 94 become postures 1 to 3. Any other code finds no transition and leaves below,
    // before wanted is used as an index.
    const int32_t wanted = Mvs_GetRequestedCode(entity) - 91;
    const int32_t anim = Mvs_GetPostureTransition(kind, wanted);
    // Asked for the posture it already has: it stays as it is.
    if (!anim) {
        Mvs_SwitchToDefaultMove(entity);
        return;
    }
    // Recorded as the transition starts, so the next request counts from the new posture even if
    // this animation is cut short.
    m->postureKind = wanted;
    Mvs_SelectLocomotionAnim(entity, g_ActorIdleSets[wanted - 1]);
    Anim_StartBlended(entity, Anim_Ref(anim), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    Mvs_SetLocked(m, true);
}

void Mvs_PostureChangeEndFunction(SimEntity* entity, AnimRef ref, int first, int second)
{
    Anim_StartRequestedMove(entity, ref, first, second);
}
