// Player message lists: the time-ordered messages of every on-court player,
// referee and coach.
#pragma once

#include <cstdint>

struct PlayerMsgPayload;
struct SimEntity;
struct SimTeam;

constexpr int kMsgTypes = 36;

struct PlayerMsgNode {
    int32_t Index;
    float DeliveryTime;        // g_SimTime at which the message becomes due
    PlayerMsgNode* Next;
    PlayerMsgPayload* Payload;
};

struct PlayerMsgBlock {
    uint32_t Flags;                     // bit 0: the block is not processed
    PlayerMsgNode* Lists[kMsgTypes];    // one list per message type
};

void Msg_Init();
// Processes the messages of every on-court player (section "PRC").
void Msg_Update();
void Msg_Shutdown();
// Posts to every on-court player of the team, or of both teams for none.
void Msg_Post(const SimTeam* team, int32_t type, PlayerMsgPayload* payload);
void Msg_PostTo(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
// The list head: non-null while a message of the type is queued.
PlayerMsgNode* Msg_GetList(const PlayerMsgBlock* block, int32_t type);
void Msg_ClearTypeForAll(int32_t type);
