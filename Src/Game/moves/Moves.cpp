/*
 * Keeps each recorded entity's current move and advances it once per frame. Mvs_Init clears the
 * shared record pool, hands its records to players, bench, referees, coaches and cheerleaders,
 * then prepares the tables of the other move modules, so it has to run before Mvs_UpdateFrame. A
 * frame picks a locomotion set for the entity, then Mvs_UpdateEntityMove compares the requested
 * code with the running one, switches if the lock allows it, and runs the move's update. Moves can
 * also be replaced directly through Mvs_StartMove and Mvs_SwitchMove. An entity without a record
 * is passed over throughout.
 */
#include "Game/moves/Moves.h"

#include "Game/anim/AnimServices.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/moves/CollisionReactions.h"
#include "Game/moves/HeadLookAt.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsServices.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

int32_t g_JumpBallTippedFlag = 0;
// Records are handed out in order and entities keep pointers into this array, so a record's place
// must not change between two calls of Mvs_Init.
MoveState g_MoveStatePool[kMoveStatePool];

// No update function: after its start this move is carried by the locomotion controller alone,
// through its flag.
const MoveDescriptor g_DefaultMove = {kMoveDescLocomotion, Mvs_DefaultStartFunction, nullptr,
                                      Mvs_DefaultEndFunction};
const MoveDescriptor g_EmptyMove = {kMoveDescLocomotion, nullptr, nullptr, nullptr};

namespace {

constexpr float kContactHold = 0.6f;
// Seconds, used both as the look-ahead of the test and as the length of the new hold.
constexpr float kHoldRenew = 0.1f;
constexpr float kMovingSpeed = 0.1f;

// Index of the next free record in the pool; it only grows until Mvs_Init sets it again.
int s_movesUsed = 0;
int32_t s_shotGlobals[2] = {};

MoveState* NextRecord(SimEntity* e)
{
    // A full pool leaves the entity with a null move, which the step functions test for before
    // doing anything.
    if (s_movesUsed >= kMoveStatePool) {
        e->move = nullptr;
        return nullptr;
    }
    MoveState* m = &g_MoveStatePool[s_movesUsed++];
    m->entity = e;
    e->move = m;
    // No valid request code is -1, so the first entity step sees even code 0 as new and starts its
    // move.
    m->stateIndex = -1;
    m->stateFlags = kStateBallRight;
    m->moveStartTime = -1.0f;
    m->sprintStartTime = -1.0f;
    m->requestHandlers = nullptr;
    m->queueHead = 0;
    m->queueCount = 0;
    return m;
}

void GiveRecord(SimEntity* e, const LocomotionSet* set)
{
    if (NextRecord(e))
        Mvs_SelectLocomotionAnim(e, set);
}

void FillParams(MoveState* m, const MoveParamBlock* params)
{
    // The fill overwrites what the last move left, so a start without parameters can't read stale
    // values; a 32-bit field then reads 0x4E4E4E4E.
    if (params)
        ZkMem_Copy(&m->params, params, sizeof m->params);
    else
        ZkMem_Set(&m->params, kMoveParamFill, sizeof m->params);
}

ControlRecord* Control(SimEntity* e) { return e ? e->control : nullptr; }

uint32_t AnimProperties(const SimEntity* e) { return e && e->anim ? e->anim->properties : 0; }

bool HoldsBall(const SimEntity* e, const SimBall* ball) { return ball && ball->holder == e; }

void StepSelected(SimEntity* e, const LocomotionSet* set)
{
    // The set is selected before the move runs, so the locomotion controller works with this
    // frame's choice; a null set keeps the earlier one.
    if (!e->move)
        return;
    if (set)
        Mvs_SelectLocomotionAnim(e, set);
    Mvs_UpdateEntityMove(e);
}

void StepReferee(SimEntity* e)
{
    ControlRecord* c = Control(e);
    const uint32_t input = c ? c->inputFlags : 0;
    const LocomotionSet* set = &g_LocoSetRefereeWalk;
    // The ball outranks the input bits here: a referee holding it while turning still gets the
    // ball set.
    if (HoldsBall(e, g_SimBall)) {
        if (c)
            c->inputFlags |= kConInputLiveDribble;
        set = &g_LocoSetRefereeBall;
    } else if (input & kConInputTurnInPlace) {
        set = &g_LocoSetTurnInPlace;
    } else if (input & kConInputSprint) {
        set = &g_LocoSetSprintMedium;
    } else if (input & kConInputFacingModeMask) {
        set = &g_LocoSetRefereeSignal;
    }
    StepSelected(e, set);
}

void StepCoach(SimEntity* e)
{
    ControlRecord* c = Control(e);
    const uint32_t input = c ? c->inputFlags : 0;
    const LocomotionSet* set = &g_LocoSetCoach;
    // Turning and sprinting come before the ball, unlike for referees: a coach who turns with the
    // ball gets neither the ball set nor the live dribble bit in that frame.
    if (input & kConInputTurnInPlace) {
        set = &g_LocoSetTurnInPlace;
    } else if (input & kConInputSprint) {
        set = &g_LocoSetSprintMedium;
    } else if (HoldsBall(e, g_SimBall)) {
        if (c)
            c->inputFlags |= kConInputLiveDribble;
        set = &g_LocoSetCoachBall;
    }
    StepSelected(e, set);
}

// Steps 1-13 of a player's frame around the entity step.
void StepPlayer(SimPlayer* p)
{
    SimEntity* e = &p->ent;
    MoveState* m = e->move;
    ControlRecord* c = Control(e);
    if (!m)
        return;
    // These bits last one frame at most: whatever wants them on has to set them again after this
    // point.
    if (c)
        c->inputFlags &= ~(kConInputLiveDribble | kConInputProtectDribble);
    m->stateFlags &= ~(kStateProtectedDribble | kStateShotRecord);
    if (g_SimGameState != kGameStateLive)
        m->stateFlags &= ~kStateBit21;
    // The shot lock bit lives no longer than the move lock; the test further down copies it to the
    // input flags while it stands.
    if (!Mvs_IsLocked(m))
        m->stateFlags &= ~kStateShotLock;
    Mvs_UpdateLocomotionSet(e);
    // With contactTime 10.0 the flag stays through 10.6 and drops in the first frame after that.
    if (m->contactFlag && g_SimTime - m->contactTime > kContactHold)
        m->contactFlag = 0;
    m->stateFlags &= ~kStateBit32;

    // This copy serves the interrupt test only. The entity step reads the control record again, so
    // a request changed by an interrupt, the crossover case or the queue counts in this same
    // frame.
    const int32_t code = Mvs_GetRequestedCode(e);
    if (Mvs_IsLocked(m)) {
        // The code comes from the control record, which anything can write: only
        // the table's own codes have handlers.
        const MoveRequestHandler* h = Mvs_GetRequestHandler(m, code);
        // An interrupt that returns nonzero opens the lock for the entity step below. State index
        // 0 makes any nonzero code count as new, so a request equal to the running code, say 14
        // during 14, restarts its move.
        if (h && h->interrupt && h->interrupt(e)) {
            m->stateIndex = 0;
            Mvs_SetLocked(m, false);
        }
    } else if (code == 14 && m->descriptor == &g_CrossoverMove && c) {
        // Clearing the request makes the entity step read 0. If the crossover was started by code
        // 14, 0 differs from its state index and the unlocked move gives way to the move of code
        // 0, unless the queue puts in another code first.
        c->requestedState = 0;
    }
    Mvs_RunRequestQueue(e);
    Mvs_UpdateEntityMove(e);

    // Tested after the entity step, so a move that locked itself in this frame already blocks it.
    // Port -1 means no user controls the player.
    if (c && c->port != -1 && !Mvs_IsLocked(m) && c->controlFlags == 0 &&
        !(c->inputFlags & (kConInputHoldingBall | kConInputTurnInPlace))) {
        const bool dribbleInput = (c->inputFlags & kConInputFacingTargetMask) == kConInputFacingBasket &&
                                  (c->inputFlags & kConInputFacingModeMask) == kConInputFaceAway;
        // Repeating this every frame does no harm: Mvs_SetDribbleLive leaves a live or dead
        // dribble as it is.
        if (c->desiredSpeed > kMovingSpeed || dribbleInput)
            Mvs_SetDribbleLive(e, "Mvs_UpdatePlayers", 0);
    }
    // Read after the move's update, which may have changed the animation.
    const uint32_t props = AnimProperties(e);
    if (c) {
        if (m->stateFlags & kStateShotLock)
            c->inputFlags |= kConInputShotLock;
        // Bits 12 and 13 win over bit 14: an animation with both kinds sets only
        // kConInputAnimBit21.
        if (props & (kAnimPropBit12 | kAnimPropBit13))
            c->inputFlags |= kConInputAnimBit21;
        else if (props & kAnimPropBit14)
            c->inputFlags |= kConInputReleaseVariant;
    }
    // The time is taken in the first running frame and kept while running goes on, so g_SimTime
    // minus it is the length of the run; -1 stands for not running.
    if (props & kAnimPropRunning) {
        if (m->moveStartTime <= -1.0f)
            m->moveStartTime = g_SimTime;
    } else {
        m->moveStartTime = -1.0f;
    }
    // Outside standing and walking the deadline is kept from running out. At time 20.00 a deadline
    // of 20.05 is within 20.10 and moves to 20.10, while one of 20.50 is left alone with its hold
    // mode.
    if (!(props & (kAnimPropStanding | kAnimPropWalk)) && m->holdDeadline <= g_SimTime + kHoldRenew) {
        Mvs_SetHoldDeadline(m, kHoldRenew);
        m->holdMode = 0;
    }
}

// The switch of the entity step: previous move saved, the state index the
// code before the new move starts.
void SwitchTo(SimEntity* e, MoveState* m, int32_t code)
{
    m->previousDescriptor = m->descriptor;
    m->previousMoveTime = m->moveTime;
    m->moveTime = 0.0f;
    m->descriptor = Mvs_GetRequestedMove(code);
    // Set before the start function, which may replace it. The table must give a descriptor for
    // the code, as the pointer is used without a test; the parameters stay as they were.
    m->stateIndex = code;
    if (m->descriptor->start)
        m->descriptor->start(e);
}

} // namespace

void Mvs_SwitchMove(SimEntity* entity, const MoveDescriptor* descriptor)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    m->previousDescriptor = m->descriptor;
    m->previousMoveTime = m->moveTime;
    // With -1 the next entity step takes the requested code as new, even 0. A move that should
    // outlast that step has to lock itself or set its state index in its start function.
    m->stateIndex = -1;
    m->moveTime = 0.0f;
    m->descriptor = descriptor;
    if (descriptor && descriptor->start)
        descriptor->start(entity);
}

SimPlayer* Mvs_AsPlayer(SimEntity* entity)
{
    // The cast relies on the entity being the first member of SimPlayer, and the type test must
    // come before it.
    return entity && entity->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(entity) : nullptr;
}

const SimPlayer* Mvs_AsPlayer(const SimEntity* entity) { return Mvs_AsPlayer(const_cast<SimEntity*>(entity)); }

PlayerGameRecord* Mvs_GetGameRecord(const SimEntity* entity)
{
    const SimPlayer* p = Mvs_AsPlayer(entity);
    return p && p->record ? Rst_GetGameRecord(p->record) : nullptr;
}

float Mvs_GetDesiredSpeed(const SimEntity* entity)
{
    return entity && entity->control ? entity->control->desiredSpeed : 0.0f;
}

int32_t Mvs_GetRequestedCode(const SimEntity* entity)
{
    const ControlRecord* c = entity ? entity->control : nullptr;
    if (!c)
        return 0;
    // Codes outside the table read as the default move.
    return c->requestedState >= 0 && c->requestedState < kMoveRequestCodes ? c->requestedState : 0;
}

void Mvs_Init()
{
    ZkMem_Set(g_MoveStatePool, 0, sizeof g_MoveStatePool);
    // Players take the first records and the count returned is where the rest go on: after 10
    // players the first bench entity gets index 10. When the pool runs out, the later lists go
    // without.
    s_movesUsed = Mvs_InitPlayerMoveStates(g_MoveStatePool, kMoveStatePool);
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        GiveRecord(&b->ent, &g_LocoSetBenchPlayer);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        GiveRecord(&r->ent, &g_LocoSetRefereeWalk);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        GiveRecord(&c->ent, &g_LocoSetCoach);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        GiveRecord(&c->ent, &g_LocoSetBenchReaction);
    // The extra actors have no list links yet: none gets a record.

    Mvs_InitFreeThrowAim();
    Mvs_InitPassAnims();
    Mvs_InitCatch();
    Mvs_InitShotTables();
    Mvs_InitBlocks();
    Rbd_Init();
    Mvs_InitAirHitTables();
    Mvs_InitJumpBallRecords();
    Mvs_InitTurnInPlace();
    Mvs_InitDefenderReach();
    Mvs_InitLunge();
    Mvs_InitMoveAnimTables();
    Mvs_InitBallReach();
    Mvs_InitSpinTables();
    Mvs_InitStealTables();
    Mvs_InitScreens();
    Mvs_InitScreenPairs();
    Mvs_ClearAlleyOopMemory();
    Mvs_ResetGestureCounts();
    Mvs_ResetCrossoverFall();
}

void Mvs_ResetShotGlobals()
{
    s_shotGlobals[0] = 0;
    s_shotGlobals[1] = 0;
}

void Mvs_UpdateFrame()
{
    Mvs_UpdatePlayers();
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench) {
        const MoveState* m = b->ent.move;
        const bool reacting = m && (m->stateFlags & kStateBenchReaction);
        StepSelected(&b->ent, reacting ? &g_LocoSetBenchReaction : &g_LocoSetBenchPlayer);
    }
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        StepReferee(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        StepCoach(&c->ent);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        StepSelected(&c->ent, &g_LocoSetCheerleader);
}

void Mvs_UpdatePlayers()
{
    // The walk starts at the ball holder, if a player has the ball, so the others step after the
    // holder's move has advanced.
    SimPlayer* first = g_SimPlayerList;
    if (g_SimBall && g_SimBall->holder && g_SimBall->holder->type == kSimEntityPlayer)
        first = reinterpret_cast<SimPlayer*>(g_SimBall->holder);
    if (!first)
        return;
    SimPlayer* p = first;
    // The list is walked as a ring: with A, B, C and B holding the ball the order is B, C, A. The
    // count bounds the walk should it not come back to its first player.
    for (int n = 0; n < kSimMaxPlayers; ++n) {
        StepPlayer(p);
        p = p->nextPlayer ? p->nextPlayer : g_SimPlayerList;
        if (p == first)
            break;
    }
}

void Mvs_UpdateEntityMove(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    const int32_t code = Mvs_GetRequestedCode(entity);
    const ControlRecord* c = entity->control;
    // A code equal to the state index is the request already being served, so a request left
    // standing doesn't restart its move each frame.
    if (code != m->stateIndex) {
        if (Mvs_IsPassInterruptibleMove(entity)) {
            // Codes 1 to 3 break into a pass-interruptible move even when it is locked; the force
            // flag has no say in this branch.
            if (!Mvs_IsLocked(m) || (code >= 1 && code <= 3)) {
                // Called before the switch, while the record still describes the old move.
                Mvs_SetOneTouchPasser(entity);
                SwitchTo(entity, m, code);
            }
        } else if (!Mvs_IsLocked(m) || (c && c->forceFlag)) {
            SwitchTo(entity, m, code);
        }
    }
    // Added after the switch, so a new move's first update sees one frame's time and not 0.
    m->moveTime += g_SimFrameDt;
    if (m->descriptor && m->descriptor->update)
        m->descriptor->update(entity);
    // The descriptor is read again because the update may have replaced the move; the flags of the
    // move now current decide.
    if (m->descriptor && (m->descriptor->flags & (kMoveDescLocomotion | kMoveDescLocomotionSecond)))
        Anim_UpdateLocomotion(entity);
}

int Mvs_StartMove(SimEntity* entity, const MoveDescriptor* descriptor, const MoveParamBlock* params)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m || Mvs_IsLocked(m))
        return 0;
    m->previousDescriptor = m->descriptor;
    m->previousMoveTime = m->moveTime;
    m->stateIndex = -1;
    m->descriptor = descriptor;
    m->moveTime = 0.0f;
    // Filled before the start function runs, so that it can read its parameters.
    FillParams(m, params);
    if (descriptor && descriptor->start)
        descriptor->start(entity);
    return 1;
}

void Mvs_FinishMove(SimEntity* entity)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    if (Mvs_IsLocked(m) && entity->anim) {
        // Both animations are copied first, since an end function may start new ones on the
        // channels.
        const AnimRef a = entity->anim->chanA.anim;
        const AnimRef b = entity->anim->chanB.anim;
        // One animation on both channels ends with a single call for both; two different ones end
        // with a call each, (1, 0) and then (0, 1).
        if (a == b) {
            if (m->descriptor && m->descriptor->end)
                m->descriptor->end(entity, a, 1, 1);
        } else {
            if (m->descriptor && m->descriptor->end)
                m->descriptor->end(entity, a, 1, 0);
            // The first end call may have switched the move, so the descriptor is read and tested
            // again; the second call goes to whichever move is current by then.
            if (m->descriptor && m->descriptor->end)
                m->descriptor->end(entity, b, 0, 1);
        }
    }
    Mvs_SetLocked(m, false);
}

void Mvs_SetDefaultReach(SimEntity* entity)
{
    if (entity && entity->type == kSimEntityPlayer)
        Bhv_SetReachTarget(entity, kAiBodyRadius);
}

void Mvs_DefaultEnd(SimEntity* entity, AnimRef ref, int first, int second)
{
    if (entity && entity->type == kSimEntityPlayer)
        Mvs_SetDefaultReach(entity);
    Anim_StartRequestedMove(entity, ref, first, second);
}

void Mvs_DefaultStartFunction(SimEntity* entity)
{
    if (!entity || !entity->move)
        return;
    // Marks the move as the one of code 0, so that a standing request of 0 doesn't start it again
    // after a switch that left -1.
    entity->move->stateIndex = 0;
    if (entity->type == kSimEntityPlayer)
        Mvs_UpdateLocomotionSet(entity);
}

void Mvs_DefaultEndFunction(SimEntity* entity, AnimRef, int, int)
{
    MoveState* m = entity ? entity->move : nullptr;
    if (!m)
        return;
    // The default move again, as a start without parameters.
    FillParams(m, nullptr);
    // The switch ignores the lock, which is still on when this runs from Mvs_FinishMove; it is
    // released at the end so that requests are taken again.
    Mvs_SwitchMove(entity, &g_DefaultMove);
    Anim_SnapLocomotion(entity);
    Mvs_SetLocked(m, false);
}

void Mvs_SwitchToDefaultMove(SimEntity* entity) { Mvs_SwitchMove(entity, &g_DefaultMove); }

void Mvs_ResetToIdle(SimEntity* entity)
{
    if (!entity || entity->type != kSimEntityPlayer || !entity->move)
        return;
    MoveState* m = entity->move;
    Mvs_SetLocked(m, false);
    // The fields are written directly, so no start function runs and the previous move also reads
    // as the default at time 0. State flags, parameters and the requested code are not touched.
    m->previousDescriptor = &g_DefaultMove;
    m->previousMoveTime = 0.0f;
    m->stateIndex = -1;
    m->descriptor = &g_DefaultMove;
    m->moveTime = 0.0f;
    m->animList = nullptr;
    m->locomotionClass = g_LocoListDefault;
    Mvs_SelectLocomotionAnim(entity, Mvs_PickHeightClassSet(entity, g_LocoListDefault));
    if (entity->body)
        Phy_ResetLimits(entity->body);
    const LocomotionSet* set = m->locomotionSet;
    // The animation starts at once from the first record of the first band; without a set or an
    // animation the channels keep what they play.
    const LocomotionAnimRecord* first = set ? set->bands[0].first : nullptr;
    if (first && first->animation)
        Anim_Start(entity, first->animation, 1, 1, 0.0f, 1.0f, 1.0f);
}

void Mvs_ResetAllToIdle()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Mvs_ResetToIdle(&p->ent);
}

void Mvs_ClearTransientFlags(MoveState* move)
{
    // The dribble bits 6 and 7 are not in this mask, so a live or dead dribble survives the
    // clearing.
    if (move)
        move->stateFlags &= ~kStateTransient;
}

int Mvs_RequestState(SimEntity* entity, int32_t code)
{
    ControlRecord* c = Control(entity);
    // The first request wins: while a nonzero code stands, later ones are refused with 0. The
    // code's range isn't tested here; Mvs_GetRequestedCode reads one outside the table as 0.
    if (!c || c->requestedState != 0)
        return 0;
    c->requestedState = code;
    return 1;
}

void Mvs_SetHoldDeadline(MoveState* move, float seconds)
{
    if (move)
        move->holdDeadline = g_SimTime + seconds;
}

float Mvs_GetHoldDeadline(const MoveState* move) { return move ? move->holdDeadline : 0.0f; }

int Mvs_IsHoldDeadlinePassed(const MoveState* move)
{
    // A deadline equal to the current time has not passed yet, and an unarmed hold never reports
    // as passed.
    return move && move->holdDeadline < g_SimTime && move->holdArmed != 0 ? 1 : 0;
}

void Mvs_Shutdown() { Mvs_HideFreeThrowArrows(); }

// The skeletons follow their bodies; then the heads turn to their targets.
void Mvs_BuildJointMatrices()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Phy_PosePlayer(&p->ent, p->record);
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        if (b->flags & kBenchFlagActive)
            Phy_PosePlayer(&b->ent, b->record);
    Mvs_ApplyHeadLookAt();
}

void Mvs_AfterDraw() {}

// ---------------------------------------------------------------------------
// The dribble state

void Mvs_SetDribbleLive(SimEntity* entity, const char*, int)
{
    MoveState* m = entity ? entity->move : nullptr;
    // The dribble goes from fresh to live to dead. A dead one can't become live here;
    // Mvs_ResetDribbleState has to make it fresh first.
    if (m && !(m->stateFlags & (kStateLiveDribble | kStateDribbleDead)))
        m->stateFlags |= kStateLiveDribble;
}

void Mvs_KillDribble(SimEntity* entity, const char*, int)
{
    MoveState* m = entity ? entity->move : nullptr;
    // Only a live dribble dies: bit 6 is exchanged for bit 7, so 0x40 becomes 0x80, and a fresh
    // one stays fresh.
    if (m && (m->stateFlags & kStateLiveDribble))
        m->stateFlags = (m->stateFlags & ~kStateLiveDribble) | kStateDribbleDead;
}

void Mvs_ResetDribbleState(SimEntity* entity, const char*, int)
{
    if (entity && entity->move)
        entity->move->stateFlags &= ~(kStateLiveDribble | kStateDribbleDead);
}
