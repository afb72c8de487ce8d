// STAND-INS (see TeamAiStandIns.h): the least each behaviour, heuristic and
// coach unit does until its own module is built. The set-play behaviours
// walk the player straight to their spot (or wait for their condition) and
// hand the role back to the script; the queries answer "no"; the coach
// units do nothing.
#include "Game/teamai/TeamAiStandIns.h"

#include "Game/anim/Model.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"

namespace {

// What a set-play behaviour waits for before the script goes on.
enum : uint32_t {
    kUntilAtSpot = 1,       // words 1, 2, 3: x, z, r; word 4: speed
};

constexpr float kArrivalRadius = 30.48f;

SimPlayer* AsPlayer(SimEntity* e) { return e && e->type == kSimEntityPlayer ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

bool SteerTo(SimEntity* e, float x, float z, float r, float speed)
{
    const float* at = e->body ? e->body->position : nullptr;
    if (!at)
        return true;
    const float dx = x - at[0], dz = z - at[2];
    const float reach = r > kArrivalRadius ? kArrivalRadius : (r > 0.0f ? r : kArrivalRadius);
    if (dx * dx + dz * dz <= reach * reach)
        return true;
    const float point[3] = {x, 0.0f, z};
    Bhv_SteerToward(e, point, 0, speed);
    return false;
}

bool Reached(SimEntity* e, BhvWord* d)
{
    switch (d[0].u) {
    case kUntilAtSpot:
        return SteerTo(e, d[1].f, d[2].f, d[3].f, d[4].f);
    default:
        return true;
    }
}

uint32_t SetPlayActionUpdate(SimEntity* e, BhvWord* data)
{
    if (!Reached(e, data)) {
        // Every frame until done, whatever the entity's phase.
        if (e->ai)
            e->ai->flags |= kAiFlagRunNextFrame;
        return 0;
    }
    if (SimPlayer* p = AsPlayer(e))
        Ply_ContinueScript(p);
    return kBhvPop;
}

const BehaviorDescriptor kSetPlayAction = {SetPlayActionUpdate, nullptr, 0};

BhvWord* Start(SimPlayer* player, uint32_t until)
{
    if (!player || !player->ent.ai)
        return nullptr;
    BehaviorStackEntry* e = Bhv_Push(&player->ent, &kSetPlayAction);
    if (e == &g_BhvScratchEntry)
        return nullptr;
    e->data[0].u = until;
    player->ent.ai->flags |= kAiFlagRunNextFrame;
    return e->data;
}

void StartAtSpot(SimPlayer* player, const float* spot, float speed)
{
    if (BhvWord* d = spot ? Start(player, kUntilAtSpot) : nullptr) {
        d[1].f = spot[0];
        d[2].f = spot[2];
        d[3].f = spot[3];
        d[4].f = speed;
    }
}

void CopySpot(float* to, const float* from)
{
    for (int k = 0; k < 4; ++k)
        to[k] = from ? from[k] : 0.0f;
}

BhvSetPlayStart* Note(const char* behaviour, SimPlayer* player, const float* spot)
{
    g_BhvLastSetPlayStart = {};
    g_BhvLastSetPlayStart.behaviour = behaviour;
    g_BhvLastSetPlayStart.player = player;
    CopySpot(g_BhvLastSetPlayStart.spot, spot);
    return &g_BhvLastSetPlayStart;
}

} // namespace

BhvSetPlayStart g_BhvLastSetPlayStart = {};

int Bhv_IsRunningSetGroupA(const SimEntity*) { return 0; }
int Bhv_IsRunningSetGroupB(const SimEntity*) { return 0; }

void Bhv_StartDribbleToSpot(SimPlayer* player, const float* spot)
{
    Note("DribbleToSpot", player, spot);
    StartAtSpot(player, spot, 1.0f);
}

void Bhv_StepStoppage() {}

float Hur_GetPassLaneBlocking(const SimPlayer* holder, const SimPlayer*) { return holder ? 0.0f : 1.0f; }



void Mvs_StartScriptedMove(SimPlayer*, int32_t) {}
void Bhv_ResetInboundDefender(SimPlayer*) {}
void Bhv_StartInboundDefense(SimPlayer*) {}
void Anim_StartPairScene(int32_t, SimPlayer*, SimPlayer*) {}
void Sim_SwitchUserToReceiverDefender() {}
void Sim_SetScrimmageInboundFlag() {}
int Hur_IsShotUncontested(const SimPlayer*) { return 1; }

void Bhv_ReassignInbounder(SimPlayer*) {}
void Bhv_TakeInboundSpot(SimPlayer*, int32_t) {}
void Bhv_ReturnToInboundPosition(SimPlayer*, const float*) {}
void Camera_ResetSubstitutionShots() {}
void Camera_ContinueSubstitutionShots() {}
void Camera_NoteSubstitutions(SimTeam*, int) {}
int Camera_IsHomeSubstitutionFlagSet() { return 0; }
void Camera_FlagHomeSubstitution() {}

void Sim_SwapWithSpareEntity(SimPlayer* player, PlayerRecord* incoming)
{
    if (!player || !incoming || player->record == incoming)
        return;
    PlayerRecord* outgoing = player->record;
    Model_SwapPlayerModels(outgoing, incoming);
    player->record = incoming;
    Rec_SetStatsEntity(incoming, &player->ent);
    Rec_SetStatsOnCourt(incoming, 1);
    if (outgoing) {
        Rec_SetStatsEntity(outgoing, nullptr);
        Rec_SetStatsOnCourt(outgoing, 0);
    }
    EmoQueue_Clear(&player->emotions);
    Sim_UpdatePlayerScale(player);
}

