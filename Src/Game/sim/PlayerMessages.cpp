#include "Game/sim/PlayerMessages.h"

#include "Game/core/zkmem.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {
constexpr int kBlocks = kSimMaxPlayers + kSimMaxReferees + kSimMaxCoaches;

PlayerMsgBlock s_blocks[kBlocks];
// Until the delays and filers exist, each list keeps only its newest message,
// due at once.
PlayerMsgNode s_nodes[kBlocks][kMsgTypes];
int s_blockCount = 0;

void GiveBlock(SimEntity* e)
{
    if (s_blockCount >= kBlocks)
        return;
    e->messages = &s_blocks[s_blockCount++];
}

bool IsOurBlock(const PlayerMsgBlock* block)
{
    return block >= s_blocks && block < s_blocks + s_blockCount;
}
} // namespace

void Msg_Init()
{
    ZkMem_Set(s_blocks, 0, sizeof s_blocks);
    ZkMem_Set(s_nodes, 0, sizeof s_nodes);
    s_blockCount = 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        GiveBlock(&p->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        GiveBlock(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        GiveBlock(&c->ent);
}

// Nobody reacts to messages yet.
void Msg_Update() {}
void Msg_Shutdown() {}

void Msg_PostTo(SimEntity* entity, int32_t type, PlayerMsgPayload* payload)
{
    if (!entity || !IsOurBlock(entity->messages) || type <= 0 || type >= kMsgTypes)
        return;
    PlayerMsgBlock* block = entity->messages;
    PlayerMsgNode* node = &s_nodes[block - s_blocks][type];
    node->DeliveryTime = g_SimTime;
    node->Next = nullptr;
    node->Payload = payload;
    block->Lists[type] = node;
}

void Msg_Post(const SimTeam* team, int32_t type, PlayerMsgPayload* payload)
{
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (!team || p->team == team)
            Msg_PostTo(&p->ent, type, payload);
}

PlayerMsgNode* Msg_GetList(const PlayerMsgBlock* block, int32_t type)
{
    if (!block || type < 0 || type >= kMsgTypes)
        return nullptr;
    return block->Lists[type];
}

void Msg_ClearTypeForAll(int32_t type)
{
    if (type < 0 || type >= kMsgTypes)
        return;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.messages)
            p->ent.messages->Lists[type] = nullptr;
}
