// The ball-protect stance of a holder who stopped his dribble under pressure:
// side-on to the nearest opponent who sees him, with the ball switch when he
// is on the ball's side and the swing-through when the stick goes across.
#include <algorithm>
#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/moves/DefenceMoves.h"
#include "Game/moves/Gesture.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

using namespace pass_internal;

// The protect stance can hand over to either step below. Both steps share one update, and their
// common end function brings this stance back, which decides the side afresh.
const MoveDescriptor g_BallProtectMove = {0, Mvs_BallProtectStartFunction, Mvs_BallProtectUpdateFunction,
                                          Mvs_BallProtectEndFunction};
const MoveDescriptor g_BallSwitchMove = {0, Mvs_BallSwitchStartFunction, Mvs_BallProtectStepUpdateFunction,
                                         Mvs_ReturnToBallProtectEndFunction};
const MoveDescriptor g_BallSwingThroughMove = {0, Mvs_SwingThroughStartFunction, Mvs_BallProtectStepUpdateFunction,
                                               Mvs_ReturnToBallProtectEndFunction};

namespace {

// Headings run 65536 to a full turn, so this is 90 degrees.
constexpr int32_t kQuarter = 16384;
constexpr int32_t kSnap = 910;            // about 5 degrees
constexpr float kHoldOff = 1.15f;
constexpr float kHoldDeadline = 1.0f;
constexpr float kSwingSpeed = 0.5f;
constexpr float kSwingRate = 1.5f;

bool LeftHand(const SimEntity* e) { return e->move->stateFlags & kStateBallLeft; }

void Play(SimEntity* e, int32_t animation, float rate)
{
    Anim_Start(e, Anim_Ref(animation), 1, 1, 0.0f, kAnimBlendTime, rate);
}

// Pushes the AI's drive cooldown 1.15 seconds ahead of now. The stance and both steps call it on
// their updates, so the wait keeps counting from the last of those calls. An entity without an AI
// is left alone.
void HoldOffDribbleMoves(SimEntity* e)
{
    if (e->ai)
        e->ai->driveCooldown = g_SimTime + kHoldOff;
}

bool LeavesForPassOrFinish(int32_t code)
{
    return (code >= 1 && code <= 4) || code == 9 || (code >= 18 && code <= 22);
}

// The holding stance given up, the requested move at once.
void LeaveForRequest(SimEntity* e)
{
    // The lock and the stance fields are released before the move update runs, so the request
    // meets a free move state in this same frame.
    MoveState* m = e->move;
    Mvs_SetHoldDeadline(m, kHoldDeadline);
    m->holdStanceFlag = 0;
    m->holdMode = 0;
    Mvs_SetLocked(m, false);
    Mvs_UpdateEntityMove(e);
}

// The record of the current set chosen afresh; true while it is the one the
// move started from.
bool ProtectRecordHolds(SimEntity* e)
{
    // The locomotion record is chosen again on each call, so calling this changes the move state
    // as well as answering. The result compares pointers with the record saved at the start.
    MoveState* m = e->move;
    Mvs_SelectLocomotionAnim(e, m->locomotionSet);
    Anim_SelectLocomotionRecord(e);
    return m->locomotionRecord == Mvs_GetBallProtectParams(m)->protectRecord.Get();
}

// Saves the current record as the one ProtectRecordHolds compares with. A step that skipped this
// would be judged against whatever the parameter words held before.
void StartStep(SimEntity* e)
{
    MoveState* m = e->move;
    m->stateIndex = 0;
    Mvs_GetBallProtectParams(m)->protectRecord = m->locomotionRecord;
}

} // namespace

BallProtectParams* Mvs_GetBallProtectParams(MoveState* move)
{
    return move ? reinterpret_cast<BallProtectParams*>(move->params.words) : nullptr;
}

// The signed turn from the entity's facing to the other, in -32768 to 32767. The 16-bit cast takes
// the short way round: bearing 1000 and facing 65000 give -64000, which wraps to 1536. A missing
// entity gives 0, the same as straight ahead.
int32_t Mvs_GetTurnToEntity(const SimEntity* entity, const SimEntity* other)
{
    if (!entity || !other)
        return 0;
    return int16_t(BearingXZ(Sim_GetEntityPosition(entity), Sim_GetEntityPosition(other)) - int32_t(Anim_GetFacing(entity)));
}

void Mvs_BallProtectStartFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    SimEntity* d = Mvs_FindNearestOpponentInView(entity);
    BallProtectParams* p = Mvs_GetBallProtectParams(m);
    p->protectRecord = m->locomotionRecord;
    p->turning = 1;
    m->holdStanceFlag = 1;
    m->stateIndex = 0;
    // Side 1 wants the ball in the left hand, side 0 in the right. A negative turn to the opponent
    // gives 1; with nobody in view the ball stays where it is.
    const int side = d ? (Mvs_GetTurnToEntity(entity, d) < 0 ? 1 : 0) : (LeftHand(entity) ? 1 : 0);
    if (entity->body)
        Phy_ResetLimits(entity->body);
    // Nothing that ran before is left to finish: none of these moves locks.
    Mvs_SetLocked(m, false);
    Mvs_ClearTransientFlags(m);
    // With the ball in the wrong hand the switch runs first, and neither heading nor animation is
    // set here. Its end function starts this move again, which then does the rest.
    if (side != (LeftHand(entity) ? 1 : 0)) {
        Mvs_SwitchMove(entity, &g_BallSwitchMove);
        return;
    }
    const int32_t toward = d ? Sim_GetAngleToEntity(entity, d) : Sim_GetAngleToOffenseBasket(entity);
    // A quarter turn away from the opponent, or from the basket when there is none. With side 0
    // and a bearing of 8192 the result is -8192, stored as 57344.
    p->targetHeading = (toward + (side ? kQuarter : -kQuarter)) & 0xFFFF;
    Play(entity, side ? 1035 : 1034, 1.0f);
}

void Mvs_BallProtectUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    const int32_t facing = Anim_GetFacing(entity);
    // Set on each update and cleared again on all three ways out below.
    m->stateFlags |= kStateBallProtect;
    const ControlRecord* c = entity->control;
    if (LeavesForPassOrFinish(Mvs_GetRequestedCode(entity))) {
        m->stateFlags &= ~kStateBallProtect;
        LeaveForRequest(entity);
        return;
    }
    HoldOffDribbleMoves(entity);
    // The record test stands first so that the locomotion record is refreshed even when the hold
    // is no longer armed. The deadline, mode and stance flag are reset just for a lost hold, not
    // for a changed record.
    if (!ProtectRecordHolds(entity) || m->holdArmed == 0) {
        if (m->holdArmed == 0) {
            Mvs_SetHoldDeadline(m, kHoldDeadline);
            m->holdMode = 0;
            m->holdStanceFlag = 0;
        }
        m->stateFlags &= ~kStateBallProtect;
        Mvs_SetLocked(m, false);
        Mvs_SwitchToDefaultMove(entity);
        return;
    }
    BallProtectParams* p = Mvs_GetBallProtectParams(m);
    // Both headings are read as signed, so the test asks whether the stick points into the other
    // half of the circle. A target of 57344 reads as -8192, so a stick at 8192 swings the ball
    // through.
    if (c && c->desiredSpeed > kSwingSpeed &&
        (int16_t(p->targetHeading) < 0) != (int16_t(c->desiredHeading & 0xFFFF) < 0)) {
        m->stateFlags &= ~kStateBallProtect;
        Mvs_SwitchMove(entity, &g_BallSwingThroughMove);
        return;
    }
    const int32_t d = int16_t(p->targetHeading - facing);
    // Once within the snap angle, turning stays 0 until the move starts again, and the facing is
    // then pinned to the target.
    if (p->turning)
        p->turning = std::abs(d) >= kSnap ? 1 : 0;
    if (p->turning) {
        // One full turn per second: 1092 units, about 6 degrees, in a frame of 1/60 second.
        // Clamping the remaining angle to this keeps the turn from overshooting.
        const int32_t step = int32_t(g_SimFrameDt * 65536.0f);
        Anim_SetFacing(entity, facing + std::clamp(d, -step, step));
    } else {
        Anim_SetFacing(entity, p->targetHeading);
    }
}

void Mvs_BallProtectEndFunction(SimEntity* entity, AnimRef ref, int, int)
{
    if (entity && ref)
        Anim_Start(entity, ref, 1, 1, 0.0f, kAnimBlendTime, 1.0f);
}

void Mvs_BallSwitchStartFunction(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    StartStep(entity);
    Play(entity, LeftHand(entity) ? 1313 : 1314, 1.0f);
}

void Mvs_SwingThroughStartFunction(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    HoldOffDribbleMoves(entity);
    StartStep(entity);
    Play(entity, LeftHand(entity) ? 1576 : 1575, kSwingRate);
}

// Runs both steps. A pass or finish request leaves at once, and a changed locomotion record drops
// to the default move; otherwise the step plays on.
void Mvs_BallProtectStepUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    HoldOffDribbleMoves(entity);
    if (LeavesForPassOrFinish(Mvs_GetRequestedCode(entity))) {
        LeaveForRequest(entity);
        return;
    }
    if (!ProtectRecordHolds(entity)) {
        Mvs_SetLocked(m, false);
        Mvs_SwitchToDefaultMove(entity);
    }
}

// The next animation passed in is ignored, because the protect start picks its own.
void Mvs_ReturnToBallProtectEndFunction(SimEntity* entity, AnimRef, int, int)
{
    Mvs_SwitchMove(entity, &g_BallProtectMove);
}
