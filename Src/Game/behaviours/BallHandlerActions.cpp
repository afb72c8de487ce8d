/*
 * Turns the team AI's choice for the ball handler into a started behaviour, and supplies small
 * behaviours for clearing the lane, facing the ball and lining up a jump ball. The lane behaviour
 * calls the same action entry when its player should shoot or is stuck with a dead dribble.
 * Jump-ball starts empty the player's stack, place him by his team's direction and leave an update
 * that holds him there until the toss or the end of the jump-ball state. Apart from the behaviour
 * stacks, what they share is the global ball and game state.
 */
#include "Game/behaviours/BallHandlerActions.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/DriveFinish.h"
#include "Game/behaviours/OffenseMovement.h"
#include "Game/behaviours/OffenseQueries.h"
#include "Game/behaviours/PostUp.h"
#include "Game/core/zkmath.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/PlayerMessages.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

const BehaviorDescriptor g_BhvLeaveLaneDesc = {Bhv_LeaveLaneUpdate, nullptr, kBhvFlagPlaySlot | kBhvFlagBusy};
const BehaviorDescriptor g_BhvFaceBallDesc = {Bhv_FaceBallUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvJumpBallJumperDesc = {Bhv_JumpBallJumperUpdate, nullptr, 0};
const BehaviorDescriptor g_BhvJumpBallCircleDesc = {Bhv_JumpBallCircleUpdate, nullptr, 0};

namespace {

constexpr uint32_t kAnimCommitted = 0x2000F000u;
constexpr float kPostSpotRadius = 243.84f;
constexpr int32_t kPostUpPasses = 2;
constexpr float kLaneTopZ = 853.44f;
constexpr float kLaneExitTopZ = 731.52f;
constexpr float kLaneExitSideX = 304.8f;
constexpr uint64_t kStatePostStance = 1ull << 21;
constexpr int32_t kFaceBallTurn = 5461;       // 30 degrees

// The jump ball.
constexpr uint32_t kControlFlagJumpBall = 0x2;
constexpr uint32_t kControlFlagJumper = 0x400;
constexpr int32_t kJumperFacing = 12743;      // 70 degrees
constexpr float kJumpOffsetX = -30.48f;           // the jumper's spot: 1 ft aside and 0.75 ft back
constexpr float kJumpOffsetZ = -22.86f;
constexpr uint64_t kStateHandLeft = 1ull << 9;
// Bit 26 marks the left hand only while bits 8 and 9 are clear, so it is compared under this whole
// mask.
constexpr uint64_t kStateHandPairs = (1ull << 26) | (1ull << 9) | (1ull << 8);
constexpr uint64_t kStateHandBit26 = 1ull << 26;
constexpr uint64_t kStateHandClear = (1ull << 8) | (1ull << 25);
constexpr uint64_t kStateCircleClear = 0x6000300ull;
constexpr int32_t kReqTipJump = 61;
constexpr int32_t kMsgListToss = 3;
constexpr float kGravity = 975.36f;
constexpr float kLeadShort = 0.05f;
constexpr float kLeadTall = 0.3f;
constexpr int32_t kTallHeight = 77;
// Given for direction +1. Both coordinates are multiplied by the direction, which turns the layout
// half round the centre: spot 1 is (-45.72, -289.56) for one team and (45.72, 289.56) for the
// other.
constexpr float kCircleSpots[4][2] = {
    {-45.72f, -289.56f}, {-237.744f, -60.96f}, {-45.72f, 320.04f}, {252.984f, -45.72f}};

const float* Pos(const SimEntity* e) { return e && e->body ? e->body->position : nullptr; }
bool Holds(const SimEntity* e) { return g_SimBall && e && g_SimBall->holder == e; }

// Pushes only when the behaviour is not yet on the stack, so it can be called repeatedly without
// piling up entries.
void Ensure(SimEntity* e, const BehaviorDescriptor* desc)
{
    if (e && e->ai && !Bhv_Find(e->ai, desc))
        Bhv_Push(e, desc);
}

float Direction(const SimEntity* e) { return float(Phy_GetTeamDirection(Phy_GetEntityTeam(e))); }

} // namespace

// Returns 0 outside live play, without a player, or when the chosen start fails. For choice 6 the
// pass must start before the receiver's finish; the result is then the receiver's, so 0 can come
// back although the pass is under way. Codes not listed fall to the drive finish.
int Bhv_StartBallHandlerAiAction(SimEntity* e, int32_t argument)
{
    SimPlayer* player = Mvs_AsPlayer(e);
    if (g_SimGameState != kGameStateLive || !player)
        return 0;
    SimPlayer* receiver = nullptr;
    switch (Tac_ChooseBallHandlerAction(player, &receiver, argument)) {
    case 1: return Bhv_StartDriveTheLane(e, 0, 1, 0);
    case 4:
    case 5: return Bhv_StartRimAttack(e);
    case 6:
        if (!receiver || !Bhv_StartPassTo(e, &receiver->ent))
            return 0;
        return Bhv_StartDriveFinishForReceiver(&receiver->ent, 1);
    case 7: {
        const float* p = Pos(e);
        const float spot[4] = {p ? p[0] : 0.0f, p ? p[1] : 0.0f, p ? p[2] : 0.0f, kPostSpotRadius};
        return Bhv_StartPostUpWithBall(e, kPostUpPasses, spot);
    }
    default: return Bhv_StartDriveFinish(e, 1);
    }
}

// ---------------------------------------------------------------------------
// Leave the lane, face the ball

void Bhv_EnsureLeaveLane(SimEntity* entity) { Ensure(entity, &g_BhvLeaveLaneDesc); }
void Bhv_EnsureFaceBall(SimEntity* entity) { Ensure(entity, &g_BhvFaceBallDesc); }

// A player whose control port is not -1 reports 0 even with the behaviour on his stack.
int Bhv_IsLeavingLane(const SimEntity* entity)
{
    if (!entity || !entity->ai || !entity->control || entity->control->port != -1)
        return 0;
    return Bhv_Find(static_cast<const AiRecord*>(entity->ai), &g_BhvLeaveLaneDesc) ? 1 : 0;
}

uint32_t Bhv_LeaveLaneUpdate(SimEntity* e, BhvWord*)
{
    SimPlayer* player = Mvs_AsPlayer(e);
    if (!player || !e->control || !Pos(e))
        return kBhvPop;
    if (e->anim && (e->anim->properties & kAnimCommitted))
        return kBhvPop;
    const bool holds = Holds(e);
    // A shot chance comes before leaving. If the action cannot be started he goes on clearing the
    // lane in this same update.
    if (holds && Tac_ShouldShoot(player) && Bhv_StartBallHandlerAiAction(e, 0))
        return 0;
    if (!Court_IsInLane(player, 0.0f)) {
        e->control->desiredSpeed = 0.0f;
        return kBhvPop;
    }
    const float* p = Pos(e);
    const float dir = float(Phy_GetAttackedDirection(e));
    float target[3] = {p[0], 0.0f, kLaneExitTopZ * dir};
    // He leaves over the top when his depth beyond 853.44 exceeds his sideways offset, otherwise
    // by the nearer side. At x 100, z 1200, 100 is below 346.56, so he heads for z 731.52; at x
    // 200, z 1000, 200 is not below 146.56, so he heads for x 304.8. At x 0 the side is the
    // negative one.
    if (!(std::fabs(p[0]) < std::fabs(p[2]) - kLaneTopZ)) {
        target[0] = p[0] > 0.0f ? kLaneExitSideX : -kLaneExitSideX;
        target[2] = p[2];
    }
    if (e->ai)
        e->ai->flags &= ~kAiFlagHoldDribble;
    e->control->inputFlags &= ~uint32_t(kConInputFacingModeMask);
    if (e->move)
        e->move->stateFlags &= ~kStatePostStance;
    Bhv_MoveToPoint(e, target, 0, 1.0f);
    // With the dribble dead he cannot carry the ball out, so he gives it to the most open mate.
    // The shot question is asked again because the action tried above may have failed to start;
    // with no mate to pass to, the team AI decides.
    if (holds && e->move && (e->move->stateFlags & kStateDribbleDead)) {
        SimPlayer* best = nullptr;
        float bestOpen = -1000.0f;
        for (SimPlayer* m = player->team ? player->team->firstPlayer : nullptr; m; m = m->nextTeammate) {
            if (m == player)
                continue;
            const float open = Tac_GetPassOpenness(m);
            if (open > bestOpen) {
                bestOpen = open;
                best = m;
            }
        }
        if (!Tac_ShouldShoot(player) && best)
            Bhv_StartPassTo(e, &best->ent);
        else
            Bhv_StartBallHandlerAiAction(e, 1);
    }
    return 0;
}

// Has no ending of its own: it returns 0 in every case, so the entry stays until something else
// removes it. Errors of up to 30 degrees are left alone.
uint32_t Bhv_FaceBallUpdate(SimEntity* e, BhvWord*)
{
    ControlRecord* c = e ? e->control : nullptr;
    if (!c)
        return 0;
    if (Holds(e)) {
        c->desiredSpeed = 0.0f;
        c->inputFlags &= ~uint32_t(kConInputTurnInPlace | kConInputFacingModeMask);
        return 0;
    }
    c->inputFlags &= ~uint32_t(kConInputFacingModeMask);
    c->desiredSpeed = 0.0f;
    const float* p = Pos(e);
    const float* b = g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr;
    if (p && b && e->anim) {
        const int32_t bearing = ZkMath_ATan2Angle(b[0] - p[0], b[2] - p[2]);
        if (Bhv_AbsAngleDiff(bearing - int32_t(Anim_GetFacing(e)), 0) > kFaceBallTurn) {
            // The mask brings a negative bearing into the 16-bit range: -16384 becomes 49152.
            c->desiredHeading = uint32_t(bearing) & 0xFFFFu;
            c->desiredSpeed = 1.0f;
            c->inputFlags |= kConInputTurnInPlace;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The jump ball

void Bhv_StartJumpBallJumper(SimEntity* e)
{
    if (!e || !e->ai || !e->control)
        return;
    // Cleared before the search, so a repeated call still drops the flag while leaving a running
    // jumper entry and his position untouched.
    e->control->controlFlags &= ~kControlFlagJumper;
    if (Bhv_Find(e->ai, &g_BhvJumpBallJumperDesc))
        return;
    Bhv_PopToDepth(e, 0);
    Bhv_Push(e, &g_BhvJumpBallJumperDesc);
    Mvs_FinishMove(e);
    const float dir = Direction(e);
    // He takes his jump spot at the centre, as the circle players take
    // theirs: an overtime's jumpers stood wherever regulation ended, and a
    // jump from there never reached the toss, which went up again for ever.
    Anim_SetEntityPosition(e, kJumpOffsetX * dir, kJumpOffsetZ * dir);
    Anim_SetFacing(e, dir > 0.0f ? kJumperFacing : -kJumperFacing);
    if (MoveState* m = e->move) {
        // Whatever hand was marked, he ends up marked left: bit 25 alone, for example, is swapped
        // for bit 26. Phy_GetPivotJoint below is asked only after this change.
        const bool left = (m->stateFlags & kStateHandLeft) || (m->stateFlags & kStateHandPairs) == kStateHandBit26;
        if (!left)
            m->stateFlags = (m->stateFlags | kStateHandBit26) & ~kStateHandClear;
        // The hand bit pins a foot: pin it where that foot now stands, not
        // where it last pivoted, which would drag him back there.
        const int joint = Phy_GetPivotJoint(m);
        const SimPlayer* p = Mvs_AsPlayer(e);
        if (joint >= 0 && e->joints && p) {
            // The joints must be posed again after the move to the spot, or the pivot would be
            // read from the old place. Elements 12 to 14 are the joint's translation.
            Phy_PosePlayer(e, p->record);
            for (int k = 0; k < 3; ++k)
                m->pivotPoint[k] = e->joints[joint].m[12 + k];
        }
    }
}

uint32_t Bhv_JumpBallJumperUpdate(SimEntity* e, BhvWord*)
{
    ControlRecord* c = e ? e->control : nullptr;
    if (!c || !e->move)
        return kBhvPop;
    // A player with a port is handed to the jump-ball control mode as soon as the toss begins; one
    // with port -1 goes on to the timed jump below.
    if (g_SimBall && g_SimBall->state == kBallStateToss && c->port != -1) {
        c->controlFlags &= ~kControlFlagJumpBall;
        Con_SetMode(c, kConModeJumpBall);
        e->move->stateFlags |= kStateJumpBallJumper;
        c->inputFlags &= ~uint32_t(kConInputTurnInPlace);
        return kBhvPop;
    }
    c->desiredSpeed = 0.0f;
    const SimPlayer* p = Mvs_AsPlayer(e);
    // A ball rising at v peaks after v / g seconds, so the test below lets him jump this long
    // before the peak. Above height 77 the limit is 0.3 * 975.36 = 292.6, otherwise 0.05 * 975.36
    // = 48.8, so the taller man goes up earlier.
    const float lead = p && p->record && p->record->height > kTallHeight ? kLeadTall : kLeadShort;
    const float vy = g_SimBall && g_SimBall->physics ? g_SimBall->physics->velocity[1] : 0.0f;
    if (e->messages && Msg_FindDue(e->messages, kMsgListToss) && vy < lead * kGravity) {
        c->requestedState = kReqTipJump;
        c->desiredSpeed = 0.0f;
        e->move->stateFlags &= ~kStateJumpBallJumper;
        return kBhvPop;
    }
    e->move->stateFlags |= kStateJumpBallJumper;
    return 0;
}

void Bhv_StartJumpBallCircle(SimEntity* e, int32_t spot)
{
    if (!e || !e->ai || Bhv_Find(e->ai, &g_BhvJumpBallCircleDesc))
        return;
    Bhv_PopToDepth(e, 0);
    Bhv_Push(e, &g_BhvJumpBallCircleDesc);
    // Out-of-range spots are clamped: 0 gives the first entry, 7 the last.
    const int k = spot < 1 ? 0 : (spot > 4 ? 3 : spot - 1);
    const float dir = Direction(e);
    const float x = kCircleSpots[k][0] * dir;
    const float z = kCircleSpots[k][1] * dir;
    Mvs_FinishMove(e);
    Anim_SetEntityPosition(e, x, z);
    // The vector from his spot to the centre is (-x, -z), so he faces the circle.
    Anim_SetFacing(e, ZkMath_ATan2Angle(-x, -z));
    if (e->move)
        e->move->stateFlags &= ~kStateCircleClear;
    if (SimPlayer* p = Mvs_AsPlayer(e))
        Hur_SetThreshold(p->heuristics, 0, 0.0f);
}

// The speed is zeroed before the state test, so he is standing still on the update that releases
// him too.
uint32_t Bhv_JumpBallCircleUpdate(SimEntity* e, BhvWord*)
{
    if (e && e->control)
        e->control->desiredSpeed = 0.0f;
    return g_SimGameState != kGameStateJumpBall ? kBhvPop : 0;
}

void Bhv_StartJumpBallJumper(SimPlayer* player)
{
    if (player)
        Bhv_StartJumpBallJumper(&player->ent);
}

void Bhv_StartJumpBallSpot(SimPlayer* player)
{
    if (!player || !player->team)
        return;
    // The jumper of a full side is its last slot, so the others' places in
    // the team's order give the four spots.
    int32_t spot = 1;
    // The first in the list gets spot 1. A fifth would count to 5 and be clamped to 4, sharing
    // that spot with the fourth, so the jumper must not be sent here.
    for (SimPlayer* m = player->team->firstPlayer; m && m != player; m = m->nextTeammate)
        ++spot;
    Bhv_StartJumpBallCircle(&player->ent, spot > 4 ? 4 : spot);
}

void Bhv_ResetOffenseState()
{
    Bhv_ResetScreenState();
    Bhv_ResetDriveState();
}
