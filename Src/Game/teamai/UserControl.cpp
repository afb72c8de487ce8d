#include "Game/teamai/UserControl.h"

#include "Game/core/Input.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/SimEntities.h"

namespace {

ControlRecord s_controls[kSimMaxEntities];
int s_controlCount = 0;
int s_indicatorOwner = 0;

void GiveControl(SimEntity* e)
{
    if (s_controlCount >= kSimMaxEntities)
        return;
    ControlRecord* c = &s_controls[s_controlCount++];
    c->controller = -1;
    c->entity = e;
    e->control = c;
}

} // namespace

void Con_InitPads() {}
void Con_UpdatePads(float) {}
void Con_ClearUserState() {}

void Con_Init()
{
    ZkMem_Set(s_controls, 0, sizeof s_controls);
    s_controlCount = 0;
    s_indicatorOwner = 0;
    Sim_ForEachEntity(GiveControl);
}

// The pads do not steer anybody yet.
void Con_Update() {}
void Con_Shutdown() {}

void Con_AssignControllers() { Con_AssignInitial(); }

void Con_AssignInitial()
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.control)
            p->ent.control->controller = -1;
    SimPlayer* next[2] = {g_HomeTeam.firstPlayer, g_AwayTeam.firstPlayer};
    for (int c = 0; c < kInputControllers; ++c) {
        const int32_t side = Settings_GetControllerSide(c);
        if (side != 1 && side != 2)
            continue;
        SimPlayer*& p = next[side - 1];
        if (!p)
            continue;
        if (p->ent.control)
            p->ent.control->controller = c;
        p = p->nextTeammate;
    }
}

void Con_SetMode(ControlRecord* control, int32_t mode)
{
    if (!control)
        return;
    control->mode = mode;
    control->requestedState = 0;
}

void Con_SetIndicatorOwner(int slot) { s_indicatorOwner = slot; }

// The pads' vibration levels are not tuned yet: no pad shakes.
void Con_RumbleLight(ControlRecord*) {}
void Con_RumbleHeavy(ControlRecord*) {}
