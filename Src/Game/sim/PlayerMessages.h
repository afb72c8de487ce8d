// Player message lists: the delayed messages through which on-court players,
// referees and coaches learn what happened. A poster fills a shared payload
// and posts it by type; every receiver gets a node that becomes due after his
// reaction delay, filed in a per-type list ordered from the latest delivery
// time to the earliest. Each frame the players react to their due messages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct SimEntity;
struct SimPlayer;
struct SimTeam;

constexpr int kMsgTypes = 36;
constexpr int kMsgPoolSize = 500;

// Message types the events post.
enum : int32_t {
    kMsgReaction = 1,        // a reaction behaviour started {player, kind, value, duration}
    kMsgPassReleased = 2,    // {passer, receiver, target point}
    kMsgJumpBallSetup = 3,
    kMsgBallReceived = 4,    // {receiver}
    kMsgJumpBallTip = 5,
    kMsgShotReleased = 6,    // {shooter}
    kMsgIntercept = 7,       // to one defender {passer, receiver, target, passer-to-target distance}
    kMsgShotStarted = 8,     // {shooter}
    kMsgShotGather = 9,      // {shooter}
    kMsgJumpBall = 12,
};

// Message types the processing reacts to by number.
enum : int32_t {
    kMsgShotWindow = 20,
    kMsgDriveNow = 22,
    kMsgPass = 19,
    kMsgLooseBall = 7,
    kMsgUserRelease = 5,
    kMsgDriveLane = 33,
    kMsgBallHandlerAction = 35,
};

// Content words of a payload, by their number in the record.
enum : int {
    kMsgWordPlayer = 2,   // a player
    kMsgWordPoint = 4,    // words 4-6: a position
    kMsgWordValue = 7,
    kMsgWordCount = 8,
};

// The shared content of a message: eight words.
struct PlayerMsgPayload {
    int32_t Index;           // the record's slot in the pool's pointer array
    int32_t RefCount;        // nodes that point at it
    uint32_t Content[6];     // words 2-7, chosen by the poster
};
static_assert(sizeof(PlayerMsgPayload) == 32);

struct PlayerMsgNode {
    int32_t Index;                    // the record's slot in the pool's pointer array
    float DeliveryTime;               // g_SimTime at which the message becomes due
    Ptr32<PlayerMsgNode> Next;        // earlier or equal delivery time
    Ptr32<PlayerMsgPayload> Payload;
};
static_assert(sizeof(PlayerMsgNode) == 16);
static_assert(offsetof(PlayerMsgNode, Next) == 8);

constexpr uint32_t kMsgBlockNotProcessed = 1u << 0;

struct PlayerMsgBlock {
    uint32_t Flags;                          // kMsgBlockNotProcessed
    Ptr32<PlayerMsgNode> Lists[kMsgTypes];   // one list per message type
};
static_assert(sizeof(PlayerMsgBlock) == 37 * 4);

// The per-type tables.
using MsgFilterFn = int (*)(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
using MsgDelayFn = float (*)(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
using MsgFilerFn = void (*)(PlayerMsgBlock* block, PlayerMsgNode* node, int32_t type);

extern const MsgFilterFn g_MsgFilterTable[kMsgTypes];
extern const MsgDelayFn g_MsgDelayTable[kMsgTypes];
extern const MsgFilerFn g_MsgFilerTable[kMsgTypes];

extern int32_t g_MsgPayloadCount;
extern int32_t g_MsgNodeCount;

void Msg_Init();
// Processes the messages of every on-court player (section "PRC"), then
// frees the payloads nobody holds.
void Msg_Update();
void Msg_Shutdown();

// A payload with RefCount 0 and cleared content; null when all 500 are in
// use. A payload that no post takes is freed at the end of the frame.
PlayerMsgPayload* Msg_AllocPayload();
// Posts to every on-court player of the team, or of both teams for none; to
// one entity. 1 when posted (also when no receiver wanted it); 0, with nothing
// changed, when the message cannot be posted: the type is not one of the 36,
// the payload is not one in use from the pool, the entity has no message
// block, or too few nodes are free for every receiver the post could reach.
int Msg_Post(const SimTeam* team, int32_t type, PlayerMsgPayload* payload);
int Msg_PostTo(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);

// The first node of the type whose delivery time has come (the most recent
// due message), or null.
PlayerMsgNode* Msg_FindDue(const PlayerMsgBlock* block, int32_t type);
// The list head: non-null while a message of the type is queued, due or not.
PlayerMsgNode* Msg_GetList(const PlayerMsgBlock* block, int32_t type);
int Msg_IsListEmpty(SimEntity* entity, int32_t type);
// Removes and frees the first node of the type that carries the payload.
void Msg_Withdraw(PlayerMsgBlock* block, int32_t type, const PlayerMsgPayload* payload);
void Msg_ClearList(PlayerMsgBlock* block, int32_t type);
void Msg_ClearAll(SimEntity* entity);
// Every on-court player loses every message of the type.
void Msg_ClearTypeForAll(int32_t type);
// Frees the node; its payload goes too once no node holds it.
void Msg_FreeNode(PlayerMsgNode* node);
void Msg_CollectPayloads();
void Msg_ProcessPlayer(SimPlayer* player);

// Filters.
int Msg_FilterAlways(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
int Msg_FilterUnique(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
int Msg_FilterMerge(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
int Msg_LooseBallChance(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
// Delays, in seconds after g_SimTime.
float Msg_DelayNone(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
float Msg_DelayShortRandom(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
float Msg_DelayRandomOneToTwo(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
float Msg_DelayDrawZero(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
float Msg_DelayShortUnlessUser(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
float Msg_DelayVeryShortUnlessUser(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
float Msg_FacingDelay(SimEntity* entity, int32_t type, PlayerMsgPayload* payload);
// Filers.
void Msg_FileOrdered(PlayerMsgBlock* block, PlayerMsgNode* node, int32_t type);
void Msg_FileReplace(PlayerMsgBlock* block, PlayerMsgNode* node, int32_t type);

// Payload content by word number (2-7); other numbers read 0 and write
// nothing.
uint32_t Msg_GetWord(const PlayerMsgPayload* payload, int word);
void Msg_SetWord(PlayerMsgPayload* payload, int word, uint32_t value);
float Msg_GetFloat(const PlayerMsgPayload* payload, int word);
void Msg_SetFloat(PlayerMsgPayload* payload, int word, float value);
SimPlayer* Msg_GetPlayer(const PlayerMsgPayload* payload);
void Msg_SetPlayer(PlayerMsgPayload* payload, SimPlayer* player);
// Words 4-6.
void Msg_GetPoint(const PlayerMsgPayload* payload, float* out);
void Msg_SetPoint(PlayerMsgPayload* payload, const float* point);
