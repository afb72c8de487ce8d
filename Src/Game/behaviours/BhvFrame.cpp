/*
 * Updates the players and the entities off the court once a frame, while spreading their behaviour
 * stack runs over several ticks. Bhv_UpdateFrame goes through both groups and then advances the
 * scheduler, which leaves in g_AiUpdateMask the phases due next frame. An entity's turn comes when
 * its phaseMask meets that mask or its run-next-frame flag is set; between turns an AI-driven
 * player keeps steering by the control snapshot his last run saved. Phases follow the ball holder
 * only as of the last Bhv_AssignUpdatePhases call.
 */
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/Passing.h"
#include "Game/core/zkprofiler.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

uint32_t g_AiUpdateMask = 0;
int32_t g_AiFrameCounter = 0;

namespace {

// One of 1, 2, 4 or 8: the phase the next tick makes due.
uint32_t s_phaseBit = 1;
float s_tickAccumulator = 0.0f;

constexpr float kTick = 1.0f / 60.0f;
// Four ticks make one step of the counter, so it wraps after 15 * 4 = 60 ticks, one second.
constexpr int32_t kFrameCounterWrap = 15;
// The lap the section closes for the ball holder.
constexpr uint32_t kBhvHolderLapColor = 0x80FF8000;

constexpr uint32_t kAnimCatchA = 1u << 15;
constexpr uint32_t kAnimCatchB = 1u << 29;

bool IsLooseBallState(int32_t s)
{
    return s == kBallStateFree || s == kBallStateRolling || s == kBallStateLoose || s == kBallStateDead;
}

bool HoldsBall(const SimPlayer* p) { return g_SimBall && g_SimBall->holder == &p->ent; }

void RegisterCatchCallback(SimPlayer* p)
{
    const uint32_t anim = p->ent.anim ? p->ent.anim->properties : 0;
    if ((anim & (kAnimCatchA | kAnimCatchB)) && !Mvs_IsCatchWindowPast(&p->ent) && p->ent.collision)
        Col_AddContactCallback(p->ent.collision, Bhv_CatchBallContact, 0xFFFFFFFFu, 0);
}

void UpdatePlayer(SimPlayer* p, int index)
{
    SimEntity* e = &p->ent;
    ControlRecord* c = e->control;
    AiRecord* a = e->ai;
    if (!c || !a)
        return;
    // Read before the flags are cleared, so a user whose only flag is the new-controller one still
    // takes the AI branch this frame. Bhv_RunStack tests the cleared flags itself and runs no
    // update for him.
    const bool aiDriven = c->port == -1 || c->controlFlags != 0;
    c->controlFlags &= ~kConFlagNewController;
    if (g_SimGameState == kGameStateLive)
        c->controlFlags &= ~0x200u;
    if (a->lastPasserTimer > 0.0f) {
        a->lastPasserTimer -= g_SimFrameDt;
        if (a->lastPasserTimer <= 0.0f) {
            a->lastPasserTimer = 0.0f;
            a->lastPasser = nullptr;
        }
    }
    Bhv_UpdateFaceExpression(p);
    if ((a->flags & kAiFlagFrozen) && !Mvs_IsInCollisionReaction(e))
        a->flags &= ~kAiFlagFrozen;
    const bool frozen = (a->flags & kAiFlagFrozen) != 0;
    // Without a ball the state counts as held, which keeps the loose-ball branches below shut.
    const int32_t ball = g_SimBall ? g_SimBall->state : kBallStateHeld;
    const bool practice = g_GameSettings.GameType == kGameTypePractice;

    if (aiDriven && !frozen) {
        Con_CopyInputState(c, a->snapshot.Get());
        // Dropped after the restore, so a request from an earlier run is not made again on frames
        // without a turn.
        c->requestedState = kReqNone;
        if (a->flags & kAiFlagAutoControl)
            c->inputFlags |= kConInputHoldingBall;
        else
            c->inputFlags &= ~kConInputHoldingBall;
        RegisterCatchCallback(p);
        if ((a->flags & kAiFlagRunNextFrame) || (a->phaseMask & g_AiUpdateMask)) {
            // Cleared before the run, so a behaviour can set it again to get the next frame too.
            a->flags &= ~kAiFlagRunNextFrame;
            Bhv_RunStack(e);
        }
        if (!Bhv_IsReceivingPass(a))
            Con_UpdateBallHandlerContact(p);
        if (HoldsBall(p) && !(c->inputFlags & kConInputTurnInPlace) && c->desiredSpeed > 0.1f &&
            !Mvs_IsLocked(e->move) && !(a->flags & kAiFlagHoldDribble)) {
            a->flags &= ~kAiFlagAutoControl;
            c->inputFlags &= ~kConInputHoldingBall;
            Mvs_SetDribbleLive(e, "Bhv_UpdateAllPlayers", 2038);
        }
        if (!practice && (a->flags & kAiFlagLooseBallCatch) && g_SimGameState == kGameStateLive &&
            IsLooseBallState(ball)) {
            float point[3] = {};
            float seconds = 0.0f;
            Bhv_PredictLooseBallCatch(p, point, &seconds);
            // Done after the stack run, so the chase overrides a turn on the spot the behaviour
            // asked for.
            c->inputFlags &= ~kConInputTurnInPlace;
            Bhv_DecideLungeForBall(p, point);
        }
    } else if ((a->flags & kAiFlagLooseBallCatch) || (!aiDriven && practice)) {
        // Reached by user-driven players and by frozen AI players.
        if (p->team != g_OffenseTeam && g_SimGameState == kGameStateInbound) {
            RegisterCatchCallback(p);
        } else if ((g_SimGameState == kGameStateInbound || g_SimGameState == kGameStateLive ||
                    g_SimGameState == kGameStateFreeThrows) &&
                   IsLooseBallState(ball)) {
            float point[3] = {};
            float seconds = 0.0f;
            Bhv_PredictLooseBallCatch(p, point, &seconds);
            c->inputFlags &= ~kConInputTurnInPlace;
            Bhv_TryReachForBall(p, seconds, point);
        }
    } else {
        RegisterCatchCallback(p);
    }

    if (HoldsBall(p)) {
        ZkProfiler_Lap(&g_SimProfiler, index, kBhvHolderLapColor);
        // Renewed on each such frame, so the time stays one second ahead until the facing-mode
        // bits clear.
        if (c->inputFlags & kConInputFacingModeMask)
            a->crossoverCooldown = g_SimTime + 1.0f;
    }
    Bhv_TryAutoCrossover(p, 0);
}

// The snapshot is restored every frame, but the stack runs only on the entity's turn.
// Bhv_RunEntityStack also restarts the idle of a cheerleader whose stack has run empty.
void UpdateOffCourt(SimEntity* e)
{
    AiRecord* a = e->ai;
    if (!a || !e->control)
        return;
    Bhv_RestoreControlSnapshot(e);
    if (!(a->flags & kAiFlagRunNextFrame) && !(a->phaseMask & g_AiUpdateMask))
        return;
    e->control->requestedState = kReqNone;
    a->flags &= ~kAiFlagRunNextFrame;
    // Off the court every entity runs the plain loop, whatever its type; the
    // runner by type also restores an empty cheerleader's idle.
    Bhv_RunEntityStack(e);
}

// Turns frame time into due phases and carries the remainder over. From phase 1 with nothing
// carried, a frame of 1/30 s gives two ticks and mask 1 | 2 = 3; the next gives 4 | 8 = 12 and
// steps the frame counter. A frame shorter than a tick can leave the mask 0, and a long one still
// gives each entity a single turn.
void AdvanceScheduler()
{
    s_tickAccumulator += g_SimFrameDt;
    g_AiUpdateMask = 0;
    while (s_tickAccumulator >= kTick) {
        g_AiUpdateMask |= s_phaseBit;
        s_phaseBit <<= 1;
        s_tickAccumulator -= kTick;
        if (s_phaseBit == 16) {
            s_phaseBit = 1;
            g_AiFrameCounter = (g_AiFrameCounter + 1) % kFrameCounterWrap;
        }
    }
}

} // namespace

void Bhv_ResetAiScheduler()
{
    g_AiFrameCounter = 0;
    g_AiUpdateMask = 0;
    s_tickAccumulator = 0.0f;
    s_phaseBit = 1;
}

// A holding player has phase 1 to himself and the others share 2, 4 and 8; otherwise everyone
// shares all four. With a holder and nine others, the others get 2, 4, 8 three times over, with
// stagger slots 0, 1 and 2.
void Bhv_AssignUpdatePhases()
{
    SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    const bool playerHolds = holder && holder->type == kSimEntityPlayer;
    const uint32_t first = playerHolds ? 2 : 1;
    uint32_t phase = first;
    int32_t slot = 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer) {
        AiRecord* a = p->ent.ai;
        if (!a)
            continue;
        if (playerHolds && &p->ent == holder) {
            a->phaseMask = 1;
            a->staggerSlot = 0;
            continue;
        }
        a->phaseMask = phase;
        a->staggerSlot = slot;
        phase <<= 1;
        if (phase > 8) {
            phase = first;
            ++slot;
        }
    }
}

void Bhv_UpdateAllPlayers(int index)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        UpdatePlayer(p, index);
}

void Bhv_UpdateFrame(int index)
{
    Bhv_UpdateAllPlayers(index);
    Bhv_ForEachOffCourt(UpdateOffCourt);
    // Must stay last: both groups have to see the same mask. After a reset the mask is 0, so the
    // first frame runs only entities flagged to run.
    AdvanceScheduler();
}

int Bhv_IsEntityOutOfBounds(const SimEntity* entity, float margin)
{
    // An entity without a body counts as in bounds.
    if (!entity || !entity->body)
        return 0;
    return Court_IsPointInBounds(entity->body->position, margin) ? 0 : 1;
}

SimPlayer* Bhv_FindTeamPlayerBySlot(const SimTeam* team, int32_t slot)
{
    for (SimPlayer* p = team ? team->firstPlayer : nullptr; p; p = p->nextTeammate)
        if (p->slot == slot)
            return p;
    return nullptr;
}
