/*
 * Turns a standing entity to its desired heading, either with a turn clip or by a jump of the
 * facing, and then holds it in a stand clip. The start function compares heading with facing and
 * picks a clip, a time and a correcting turn speed. The update applies that speed each frame, and
 * the end function sets the final facing. These share TurnInPlaceParams inside the move state, so
 * the start must run before the others read it. Both updates reselect the locomotion record and
 * leave the move when it no longer fits.
 */
#include "Game/moves/TurnInPlace.h"

#include "Game/anim/AnimServices.h"
#include "Game/core/zkmath.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Collision.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

namespace {

constexpr float kInBoundsMargin = 15.24f;   // half a foot
constexpr uint32_t kColBodyPinned = 1u << 1;
constexpr uint64_t kStatePinnedBits = kStatePivotA | kStatePivotB | (1ull << 25) | (1ull << 26);

// Without a control block the heading is 0, a real direction, and not the current facing.
int32_t DesiredHeading(const SimEntity* e) { return e->control ? int32_t(e->control->desiredHeading) : 0; }

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// The first animation of the standing set of the entity's kind.
AnimRef StandAnim(const SimEntity* e)
{
    const LocomotionSet* set = &g_LocoSetBenchPlayer;
    switch (e->type) {
    case kSimEntityReferee:
        set = &g_LocoSetRefereeWalk;
        break;
    case kSimEntityCoach:
        set = &g_LocoSetCoach;
        break;
    case kSimEntityPlayer: {
        const bool bit21 = e->move && (e->move->stateFlags & kStateBit21);
        set = Mvs_PickHeightClassSet(e, bit21 ? g_LocoListBit21 : g_LocoListDefault);
        break;
    }
    default:
        break;
    }
    // A missing set or an empty first band gives a null animation, which the callers pass on as it
    // is.
    const LocomotionAnimRecord* first = set ? set->bands[0].first : nullptr;
    return first ? first->animation : nullptr;
}

void PlayBoth(SimEntity* e, AnimRef ref, float rate)
{
    Anim_StartBlended(e, ref, kAnimStartA | kAnimStartB, 0.0f, rate);
}

// The facing jumps by d while the pose keeps its world orientation.
void TurnAtOnce(SimEntity* e, int32_t heading, int32_t d)
{
    // d must be heading minus the old facing. The first pose quaternion takes -d, which cancels
    // the change of facing.
    Anim_SetFacing(e, heading);
    if (e->anim && e->anim->pose)
        ZkMath_QuatRotateY(&e->anim->pose.Get()[0].w, -d);
}

float Duration(AnimRef ref)
{
    const KAnimHeader* h = ref ? KAnim_GetHeader(ref, 0) : nullptr;
    return h ? h->duration : 0.0f;
}

// The move is matched by descriptor address, so a switch record for another move does not count.
bool IsRecordOf(const LocomotionAnimRecord* r, const MoveDescriptor* move)
{
    return r && r->kind == kLocoMoveSwitch && r->move == move;
}

} // namespace

// A full circle is 0x10000, so these are turns of 45, 90, 135 and 180 degrees each way. The turn
// column may be overwritten at start-up; the times stay.
TurnInPlaceEntry g_TurnInPlaceAnims[kTurnInPlaceEntries] = {
    {430, 0x2000, 0.4f},   {2411, 0x4000, 0.4f},  {1633, 0x6000, 0.5f},  {1530, 0x8000, 0.6f},
    {431, -0x2000, 0.4f},  {2412, -0x4000, 0.4f}, {1634, -0x6000, 0.5f}, {1531, -0x8000, 0.6f},
};

const MoveDescriptor g_TurnInPlaceMove = {0, Mvs_TurnInPlaceStartFunction, Mvs_TurnInPlaceUpdateFunction,
                                          Mvs_TurnInPlaceEndFunction};
const MoveDescriptor g_StandMove = {0, Mvs_StandStartFunction, Mvs_StandUpdateFunction, Mvs_DefaultEnd};

void Mvs_InitTurnInPlace()
{
    for (TurnInPlaceEntry& e : g_TurnInPlaceAnims) {
        const AnimRef ref = Anim_Ref(e.animation);
        // An animation without data keeps the table's turn.
        if (!KAnim_PeekHeader(ref))
            continue;
        AnimRootSample o = {};
        Anim_GetRootOffset(ref, &o, 0.0f, Duration(ref));
        e.turn = o.yaw;
    }
}

// The difference is not wrapped, so the angle must already be in signed 16-bit range. With the
// table's initial turns, 0x2F00 lies 0xF00 from 0x2000 and 0x1100 from 0x4000, so the first entry
// wins.
const TurnInPlaceEntry* Mvs_PickTurnInPlaceEntry(int32_t turn)
{
    const TurnInPlaceEntry* best = &g_TurnInPlaceAnims[0];
    for (const TurnInPlaceEntry& e : g_TurnInPlaceAnims)
        if (Abs(turn - e.turn) < Abs(turn - best->turn))
            best = &e;
    return best;
}

int Mvs_IsTurningInPlace(const SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    // The descriptor is tested first because the parameter words belong to whichever move is
    // running.
    return m && m->descriptor == &g_TurnInPlaceMove && Mvs_GetTurnInPlaceParams(m)->turning ? 1 : 0;
}

void Mvs_TurnInPlaceStartFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    TurnInPlaceParams* p = Mvs_GetTurnInPlaceParams(m);
    const int32_t facing = Anim_GetFacing(entity);
    const int32_t heading = DesiredHeading(entity);
    // Wrapping gives the short way round: heading 0x1000 with facing 0xF000 yields 0x2000, not
    // -0xE000.
    const int32_t d = ZkMath_Signed16(heading - facing);
    const AnimRef stand = StandAnim(entity);
    p->turnSpeed = 0;
    p->turning = 0;
    p->keepInBounds = 0;
    for (float& v : p->pinned)
        v = 0.0f;
    if (Abs(d) <= kTurnInPlaceThreshold) {
        PlayBoth(entity, stand, 1.0f);
        p->endFacing = facing;
    } else {
        float push[3];
        // Only a player whose feet are in bounds at the start is kept in; one who starts outside
        // is not pulled onto the court.
        p->keepInBounds = entity->type == kSimEntityPlayer && Court_AreFeetInBounds(entity, push, 0.0f) ? 1 : 0;
        const TurnInPlaceEntry* e = Mvs_PickTurnInPlaceEntry(d);
        const float speed = Mvs_GetDesiredSpeed(entity);
        const bool pinned = speed != 1.0f || (entity->collision && (entity->collision->flags & kColBodyPinned));
        for (int k = 0; k < 3; ++k)
            p->pinned[k] = pinned && entity->body ? entity->body->position[k] : 0.0f;
        // The speed value serves as a time limit when pinned: 0.3 against an entry time of 0.4
        // gives t = 0.3, while 0.1 falls below the instant limit and skips the clip.
        const float t = pinned && speed < e->time ? speed : e->time;
        p->endFacing = heading;
        if (t < kTurnInPlaceInstant) {
            TurnAtOnce(entity, heading, d);
            PlayBoth(entity, stand, 1.0f);
        } else {
            const AnimRef turn = Anim_Ref(e->animation);
            // Spreads what the clip does not turn over t. For d = 0x2400, an entry turn of 0x2000
            // and t = 0.4, the remaining 1024 units give about 2560 per second.
            p->turnSpeed = ZkMath_TruncToInt(float(d - e->turn) / t);
            Anim_StartBlended(entity, turn, kAnimStartA, 0.0f, 1.0f);
            // This rate fits the clip into t seconds: a 0.8 s clip with t = 0.4 plays at 2.
            Anim_StartBlended(entity, turn, kAnimStartB, 0.0f, Duration(turn) / t);
            p->turning = 1;
        }
    }
    Mvs_SetDefaultReach(entity);
    m->stateIndex = 0;
}

void Mvs_TurnInPlaceUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    TurnInPlaceParams* p = Mvs_GetTurnInPlaceParams(m);
    Anim_SelectLocomotionRecord(entity);
    if (!IsRecordOf(m->locomotionRecord, &g_TurnInPlaceMove)) {
        Mvs_SwitchToDefaultMove(entity);
        Mvs_SetLocked(m, false);
        return;
    }
    const int32_t d = ZkMath_Signed16(int32_t(Anim_GetFacing(entity)) - DesiredHeading(entity));
    // A heading change is acted on here only while no turn runs; a running turn keeps the goal
    // stored in endFacing.
    if (!p->turning) {
        if (Abs(d) > kTurnInPlaceThreshold) {
            Mvs_SetLocked(m, false);
            Mvs_TurnInPlaceStartFunction(entity);
        }
        return;
    }
    // Truncation drops a fraction each frame, which the end function makes up by setting endFacing
    // exactly.
    Anim_SetFacing(entity, int32_t(Anim_GetFacing(entity)) + ZkMath_TruncToInt(g_SimFrameDt * float(p->turnSpeed)));
    if (p->pinned[0] != 0.0f || p->pinned[2] != 0.0f) {
        Anim_SetEntityPosition(entity, p->pinned[0], p->pinned[2]);
        m->stateFlags &= ~kStatePinnedBits;
    }
    if (p->keepInBounds)
        pass_internal::KeepFeetIn(entity, kInBoundsMargin);
}

void Mvs_TurnInPlaceEndFunction(SimEntity* entity, AnimRef, int, int)
{
    MoveState* m = entity->move;
    // The facing is settled before the next move is chosen, so that move starts from the finished
    // turn.
    Anim_SetFacing(entity, Mvs_GetTurnInPlaceParams(m)->endFacing);
    Anim_SwitchToRequestedMove(entity);
    Anim_UpdateLocomotion(entity);
}

void Mvs_StandStartFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    Anim_SelectLocomotionRecord(entity);
    const LocomotionAnimRecord* r = m->locomotionRecord;
    // Kept so that the update can notice when selection yields a different record.
    Mvs_GetTurnInPlaceParams(m)->standRecord = r;
    const AnimRef ref = r ? r->animation : nullptr;
    const int32_t heading = DesiredHeading(entity);
    const int32_t d = ZkMath_Signed16(heading - int32_t(Anim_GetFacing(entity)));
    if (Abs(d) > kTurnInPlaceThreshold) {
        TurnAtOnce(entity, heading, d);
        PlayBoth(entity, ref, 1.0f);
    } else if (entity->anim && entity->anim->chanA.anim.Get() != ref) {
        PlayBoth(entity, ref, 1.0f);
    }
    Mvs_SetDefaultReach(entity);
    m->stateIndex = 0;
}

void Mvs_StandUpdateFunction(SimEntity* entity)
{
    MoveState* m = entity->move;
    Anim_SelectLocomotionRecord(entity);
    const bool blending = entity->anim && (entity->anim->flags & kAnimStateBlendingA);
    if (m->locomotionRecord != Mvs_GetTurnInPlaceParams(m)->standRecord.Get() || blending) {
        Mvs_SwitchToDefaultMove(entity);
        Mvs_SetLocked(m, false);
        return;
    }
    // A heading asked for after the start is taken the way the start takes
    // it: the record stays the same while he stands, so the start never came
    // again and a passer waiting to face his receiver stood until the shot
    // clock ran out.
    const int32_t heading = DesiredHeading(entity);
    const int32_t d = ZkMath_Signed16(heading - int32_t(Anim_GetFacing(entity)));
    if (Abs(d) > kTurnInPlaceThreshold)
        TurnAtOnce(entity, heading, d);
}
