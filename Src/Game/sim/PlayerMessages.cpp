#include "Game/sim/PlayerMessages.h"

#include "Game/core/zkmem.h"
#include "Game/sim/SimEntities.h"

namespace {
PlayerMsgBlock s_blocks[kSimMaxPlayers + kSimMaxReferees + kSimMaxCoaches];
int s_blockCount = 0;

void GiveBlock(SimEntity* e)
{
    if (s_blockCount >= int(sizeof s_blocks / sizeof s_blocks[0]))
        return;
    e->messages = &s_blocks[s_blockCount++];
}
} // namespace

void Msg_Init()
{
    ZkMem_Set(s_blocks, 0, sizeof s_blocks);
    s_blockCount = 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        GiveBlock(&p->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        GiveBlock(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        GiveBlock(&c->ent);
}

// Nobody posts messages yet.
void Msg_Update() {}
void Msg_Shutdown() {}
