/*
 * Hands each entity a control record from a fixed pool, sets the record's mode from the state of
 * play and finds players by the port their record holds. Con_Init has to run first, because it
 * links the records that the mode setters and searches read through the entity. A port of -1 marks
 * an AI-driven record, and a missing record is passed over rather than treated as an error.
 */
#include "Game/teamai/UserControl.h"

#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

namespace {

ControlRecord s_controls[kConRecordPool];
int s_controlCount = 0;

// Animation flags that let a user's new ball handler keep automatic control.
constexpr uint32_t kAnimDribbling = 1u << 4;
constexpr uint32_t kAnimCatching = 1u << 15;

// Every entity, the bench players and extra actors too, starts AI-driven: a
// zeroed port would hand them to controller 0.
void GiveControl(SimEntity* e)
{
    // Once the pool is used up, later entities get a null record, so code that reads control has
    // to test it first.
    if (s_controlCount >= kConRecordPool) {
        e->control = nullptr;
        return;
    }
    ControlRecord* c = &s_controls[s_controlCount++];
    c->port = -1;
    c->mode = kConModeNone;
    c->callback = Con_DefaultCallback;
    e->control = c;
}

// The hook a record with a port calls: nothing to do yet.
int UserCallbackHook(ControlRecord*) { return 1; }

} // namespace

void Con_Init()
{
    // Pool and counter are reset together, so a second call hands out records from index 0 again
    // instead of running on past the limit into null records.
    ZkMem_Set(s_controls, 0, sizeof s_controls);
    s_controlCount = 0;
    Sim_ForEachEntity(GiveControl);
    Con_InitRumble();
}

void Con_SetMode(ControlRecord* control, int32_t mode)
{
    if (!control)
        return;
    control->mode = mode;
    control->requestedState = kReqNone;
}

void Con_SetAutoMode(SimPlayer* player)
{
    if (!player || !player->ent.control)
        return;
    ControlRecord* c = player->ent.control;
    const SimEntity* holder = g_SimBall ? g_SimBall->holder : nullptr;
    if (holder && holder == &player->ent) {
        Con_SetMode(c, g_SimGameState == kGameStateFreeThrows ? kConModeFreeThrow : kConModeBallHandler);
        const uint32_t anim = player->ent.anim ? player->ent.anim->properties : 0;
        // A user's holder qualifies while dribbling and not catching: properties 0x10 pass, 0x8010
        // do not. The flag is added here but not taken away when the test fails.
        const bool keepsAuto = c->port == -1 || ((anim & kAnimDribbling) && !(anim & kAnimCatching));
        if (keepsAuto && player->ent.ai)
            player->ent.ai->flags |= kAiFlagAutoControl;
        return;
    }
    Con_SetMode(c, player->team == g_OffenseTeam ? kConModeOffense : kConModeDefense);
}

void Con_DefaultCallback(ControlRecord* record)
{
    if (!record)
        return;
    if (record->port != -1)
        UserCallbackHook(record);
    record->requestedState = kReqNone;
}

void Con_CopyInputState(ControlRecord* destination, const ControlSnapshot* source)
{
    if (!destination || !source)
        return;
    // Saved before the copy, because these bits belong to the destination; the source's own kept
    // bits are masked out in the merge.
    const uint32_t kept = destination->inputFlags & kConInputKeptBits;
    Con_CopyInputWords(destination, source);
    destination->inputFlags = (source->inputFlags & ~kConInputKeptBits) | kept;
}

void Con_ClearDesiredMotion(ControlRecord* record)
{
    if (!record)
        return;
    record->desiredSpeed = 0.0f;
    record->desiredHeading = 0;
}

SimPlayer* Con_NextUserPlayer(const SimPlayer* player)
{
    for (SimPlayer* p = player ? player->nextPlayer : nullptr; p; p = p->nextPlayer)
        if (p->ent.control && p->ent.control->port != -1)
            return p;
    return nullptr;
}

SimPlayer* Con_FirstUserPlayer()
{
    SimPlayer* first = g_SimPlayerList;
    if (first && first->ent.control && first->ent.control->port != -1)
        return first;
    return Con_NextUserPlayer(first);
}

SimPlayer* Con_FindPlayerByPort(int32_t port)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control && p->ent.control->port == port)
            return p;
    return nullptr;
}
