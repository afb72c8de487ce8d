/*
 * Queues typed messages for the entities of the sim and lets the players act on them once they are
 * due. A post runs every receiver through the filter, the delay and the filer of its type, taken
 * from three tables; an accepted message becomes a node in the receiver's own block, and the nodes
 * of one post share a reference-counted payload. Nodes, payloads and blocks come from fixed static
 * pools, so Msg_Init has to run after the entity lists are built and before the first post.
 * Msg_Update then runs the players by one of three rules (user, off the ball, holder) and gives
 * back unheld payloads. Filters and delays draw from the shared g_GameRandom, so a changed number
 * or order of posts shifts later draws.
 */
#include "Game/sim/PlayerMessages.h"

#include <cmath>
#include <cstdlib>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvTypes.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Platform/ee/ee_list.h"

// Both counts are also the border in their pointer array: slots below the count are in use, the
// slots from it upwards are free.
int32_t g_MsgPayloadCount = 0;
int32_t g_MsgNodeCount = 0;

namespace {

// A type's messages, the latest delivery time first.
using MsgList = ZkListLink<&PlayerMsgNode::Next>;

// One block for every entity the three lists can hold together; blocks are handed out in Msg_Init
// and not given back one by one.
constexpr int kBlocks = kSimMaxPlayers + kSimMaxReferees + kSimMaxCoaches;

PlayerMsgBlock s_blocks[kBlocks];
int s_blockCount = 0;

// The records stay where they are, so pointers to them hold while they are in use; only the
// pointer arrays are reordered when a record is freed.
PlayerMsgPayload s_payloads[kMsgPoolSize];
PlayerMsgPayload* s_payloadPtrs[kMsgPoolSize];
PlayerMsgNode s_nodes[kMsgPoolSize];
PlayerMsgNode* s_nodePtrs[kMsgPoolSize];

// Facing delays.
constexpr int32_t kMsgFacingLimit = 10921;           // 60 degrees
// Loose-ball chance.
constexpr float kLooseSecondPointRange = 1219.2f;
// The clamp keeps every receiver at a chance of at least 0.1, however far away he is. A chance of
// 1 or more accepts on any draw below 1.
constexpr float kLooseChanceMin = 0.1f;
constexpr float kLooseChanceMax = 1.6f;
// The lane test uses absolute coordinates, so one pair of limits covers both ends of the court.
constexpr float kLaneHalfWidth = 182.88f;
constexpr float kLaneFreeThrowZ = 853.44f;
// By the distance to where the ball goes.
constexpr float kLooseDistanceCurve[] = {0.0f, 1.0f, 304.8f, 0.8f, 609.6f, 0.5f, 914.4f, 0.25f, 1219.2f, 0.1f};
// By the distance to the ball, within its range.
constexpr float kLooseBallDistanceCurve[] = {0.0f, 1.2f, 609.6f, 1.1f, 1219.2f, 1.0f};
// By the effective rating / 99.
constexpr float kLooseRatingCurve[] = {0.0f, 0.7f, 0.5f, 1.0f, 1.0f, 1.3f};
// By the skill level, for a computer team.
constexpr float kLooseSkillCurve[] = {0.0f, 0.85f, 1.0f, 1.0f, 2.0f, 1.1f, 3.0f, 1.2f};
constexpr float kLooseLaneFactor = 1.15f;

// The processing.
constexpr uint32_t kControlSkipMask = (1u << 2) | (1u << 6);
constexpr uint32_t kControlReleaseBit = 1u << 1;
constexpr uint64_t kMoveReleaseBit = 1ull << 2;
constexpr uint64_t kMoveNoLooseBall = 1ull << 0;
constexpr uint32_t kAnimShootOrCatch = (1u << 10) | (1u << 23) | 0x2000F000u;
// These four are slot numbers for Hur_GetReportedValue, not values to compare a report with.
constexpr int kReportWithBall = 10;
constexpr int kReportGamble = 4;
constexpr int kReportBlocking = 3;
constexpr int kReportHolder = 12;
constexpr float kDriveLimit = 1.0f;
constexpr float kPassCourtMargin = -45.72f;
constexpr float kPassLeadSeconds = 0.5f;
constexpr float kThreePointDistance = 601.98f;       // 19 ft 9 in
constexpr uint32_t kPlayWantsShot = 2u | 16u;
constexpr uint32_t kPlayWantsDrive = 4u;
constexpr float kShotClockLate = 3.0f;
constexpr float kShotClockHurry = 5.0f;
constexpr int32_t kGameTypePracticeCode = 4;
constexpr int32_t kPracticeKindScrimmage = 1;

// Type 0 counts as a type here, so its list can be read and cleared, although CanPost refuses to
// post it.
bool IsType(int32_t type) { return type >= 0 && type < kMsgTypes; }

float Draw() { return ZkRandom_NextFloat(&g_GameRandom); }

// Only blocks already handed out pass. A null pointer fails too, which is how entities without a
// block are kept out of the posts.
bool IsOurBlock(const PlayerMsgBlock* block) { return block >= s_blocks && block < s_blocks + s_blockCount; }

// A payload in use from the pool, or none.
bool IsPostablePayload(const PlayerMsgPayload* payload)
{
    // A message may go without content, so no payload is a valid payload.
    if (!payload)
        return true;
    if (payload < s_payloads || payload >= s_payloads + kMsgPoolSize)
        return false;
    // The slot has to lead back to the same record. A freed payload fails this: with 3 in use, one
    // just freed has Index 3, which is not below the count. A pointer into the middle of a record
    // fails the comparison.
    const int32_t i = payload->Index;
    return i >= 0 && i < g_MsgPayloadCount && s_payloadPtrs[i] == payload;
}

void GiveBlock(SimEntity* e)
{
    // With the blocks used up the entity gets null, not a stale pointer, and later posts to it are
    // turned down by IsOurBlock.
    if (s_blockCount >= kBlocks) {
        e->messages = nullptr;
        return;
    }
    e->messages = &s_blocks[s_blockCount++];
}

// Takes the first free slot, the one at the count, and resets the record, since a reused node
// still holds its old delivery time. Null when the pool is full.
PlayerMsgNode* AllocNode()
{
    if (g_MsgNodeCount >= kMsgPoolSize)
        return nullptr;
    PlayerMsgNode* node = s_nodePtrs[g_MsgNodeCount];
    node->Index = g_MsgNodeCount++;
    ZkList_ClearLinks<MsgList>(node);
    node->Payload = nullptr;
    node->DeliveryTime = 0.0f;
    return node;
}

// The pools keep their records in use at the front of the pointer array.
template <class T>
void FreeRecord(T* record, T** ptrs, int32_t& count)
{
    // Index tells where the record's pointer stands, so freeing needs no search. A record freed a
    // second time has an Index at or above the count and is left alone.
    const int32_t i = record->Index;
    if (count <= 0 || i < 0 || i >= count || ptrs[i] != record)
        return;
    // The last record in use trades places with the freed one. With 4 in use and slot 1 freed, the
    // count becomes 3, the record from slot 3 moves to slot 1 and the freed one to slot 3. Both
    // Index fields must follow, or the next free of either would be refused. When the freed record
    // is itself the last, the swap changes nothing.
    --count;
    T* last = ptrs[count];
    ptrs[count] = record;
    ptrs[i] = last;
    last->Index = i;
    record->Index = count;
}

// Does not look at RefCount: the caller must know that no node points at the payload any more.
void FreePayload(PlayerMsgPayload* payload) { FreeRecord(payload, s_payloadPtrs, g_MsgPayloadCount); }

bool IsPlayer(const SimEntity* e) { return e && e->type == kSimEntityPlayer; }

// The cast relies on the entity part standing at the very start of SimPlayer; the type field is
// what tells that the entity is a player.
SimPlayer* AsPlayer(SimEntity* e) { return IsPlayer(e) ? reinterpret_cast<SimPlayer*>(e) : nullptr; }

// Players and coaches have a team; a referee, or no entity, gives null.
const SimTeam* TeamOf(const SimEntity* e)
{
    if (!e)
        return nullptr;
    if (e->type == kSimEntityPlayer)
        return reinterpret_cast<const SimPlayer*>(e)->team;
    if (e->type == kSimEntityCoach)
        return reinterpret_cast<const SimCoach*>(e)->team;
    return nullptr;
}

// A referee, or a team without tactics, counts as not user controlled and so gets the random
// delays.
bool IsUserTeam(const SimEntity* e)
{
    const SimTeam* team = TeamOf(e);
    return team && team->tactics && team->tactics->userControlled;
}

const float* BallPosition()
{
    return g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : nullptr;
}

const float* PositionOf(const SimEntity* e) { return e && e->body ? e->body->position : nullptr; }

bool IsInLane(const float* p)
{
    return std::fabs(p[0]) < kLaneHalfWidth && std::fabs(p[2]) > kLaneFreeThrowZ;
}

// Element 1, the height, is left out: a ball high above a player is as near as one at his feet.
float HorizontalDist(const float* a, const float* b)
{
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The rating goes in twice: as the number the fatigue code knows it by and as the index of its
// byte in the roster record. Without a record the base is 0.
int32_t EffectiveRating(const SimPlayer* p, int32_t rating, int byteIndex)
{
    const PlayerRecord* record = p ? p->record : nullptr;
    const int32_t base = record ? record->ratings[byteIndex] : 0;
    return Sim_GetEffectiveRating(record ? Rst_GetGameRecord(record) : nullptr, rating, base);
}

// The drive and pass messages name their player in word 2.
bool Names(const PlayerMsgNode* node, const SimPlayer* player)
{
    return node && node->Payload && Msg_GetPlayer(node->Payload) == player;
}

bool IsComputerControlled(const SimEntity* e) { return !e->control || e->control->port < 0; }

} // namespace

// ---------------------------------------------------------------------------
// Payload content

uint32_t Msg_GetWord(const PlayerMsgPayload* payload, int word)
{
    // Words 0 and 1 are Index and RefCount, so refusing them keeps message content from damaging
    // the pool's own fields. Word 7 is the last and lands in Content[5].
    if (!payload || word < kMsgWordPlayer || word >= kMsgWordCount)
        return 0;
    return payload->Content[word - kMsgWordPlayer];
}

void Msg_SetWord(PlayerMsgPayload* payload, int word, uint32_t value)
{
    if (payload && word >= kMsgWordPlayer && word < kMsgWordCount)
        payload->Content[word - kMsgWordPlayer] = value;
}

float Msg_GetFloat(const PlayerMsgPayload* payload, int word)
{
    // The bits are copied, not converted: the word holds the float's own pattern, and a cast of
    // the integer would give a different number.
    const uint32_t bits = Msg_GetWord(payload, word);
    float v;
    ZkMem_Copy(&v, &bits, sizeof v);
    return v;
}

void Msg_SetFloat(PlayerMsgPayload* payload, int word, float value)
{
    uint32_t bits;
    ZkMem_Copy(&bits, &value, sizeof bits);
    Msg_SetWord(payload, word, bits);
}

SimPlayer* Msg_GetPlayer(const PlayerMsgPayload* payload)
{
    // A player travels as the raw 32-bit form of his Ptr32, which fits one content word.
    return Ptr32<SimPlayer>::FromRaw(Msg_GetWord(payload, kMsgWordPlayer)).Get();
}

void Msg_SetPlayer(PlayerMsgPayload* payload, SimPlayer* player)
{
    Msg_SetWord(payload, kMsgWordPlayer, Ptr32<SimPlayer>(player).Raw());
}

void Msg_GetPoint(const PlayerMsgPayload* payload, float* out)
{
    // Without a payload every word reads 0, so the point comes out as the origin and out is still
    // filled.
    for (int i = 0; i < 3; ++i)
        out[i] = Msg_GetFloat(payload, kMsgWordPoint + i);
}

void Msg_SetPoint(PlayerMsgPayload* payload, const float* point)
{
    for (int i = 0; i < 3; ++i)
        Msg_SetFloat(payload, kMsgWordPoint + i, point[i]);
}

// ---------------------------------------------------------------------------
// Pools and lists

void Msg_Init()
{
    // Everything queued is dropped at once, without walking a list; payload and node pointers kept
    // from before this call are no longer valid.
    ZkMem_Set(s_payloads, 0, sizeof s_payloads);
    ZkMem_Set(s_nodes, 0, sizeof s_nodes);
    for (int i = 0; i < kMsgPoolSize; ++i) {
        s_payloadPtrs[i] = &s_payloads[i];
        s_payloads[i].Index = i;
        s_nodePtrs[i] = &s_nodes[i];
        s_nodes[i].Index = i;
    }
    g_MsgPayloadCount = 0;
    g_MsgNodeCount = 0;
    ZkMem_Set(s_blocks, 0, sizeof s_blocks);
    s_blockCount = 0;
    // Blocks go out in the order players, referees, coaches, so a shortage would hit the coaches
    // first. An entity that joins a list later gets no block until this runs again.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        GiveBlock(&p->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        GiveBlock(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        GiveBlock(&c->ent);
}

void Msg_Shutdown() {}

PlayerMsgPayload* Msg_AllocPayload()
{
    if (g_MsgPayloadCount >= kMsgPoolSize) {
        Game_DebugPrintf("PlayerMessages warning: no free message payload\n");
        return nullptr;
    }
    PlayerMsgPayload* payload = s_payloadPtrs[g_MsgPayloadCount];
    // The slot is kept aside because the wipe below clears Index along with the content; without
    // writing it back FreeRecord would refuse the payload or look in the wrong slot.
    const int32_t index = g_MsgPayloadCount++;
    ZkMem_Set(payload, 0, sizeof *payload);
    payload->Index = index;
    return payload;
}

// The node must already be out of its list: its links are cleared here and the record may be
// handed out again by the next post, while a list still pointing at it would be cut short.
void Msg_FreeNode(PlayerMsgNode* node)
{
    if (!node)
        return;
    if (PlayerMsgPayload* payload = node->Payload) {
        // The payload goes with its last node. One posted to three players has RefCount 3 and is
        // freed by the third call.
        if (payload->RefCount > 0)
            --payload->RefCount;
        if (payload->RefCount == 0)
            FreePayload(payload);
    }
    node->Payload = nullptr;
    ZkList_ClearLinks<MsgList>(node);
    FreeRecord(node, s_nodePtrs, g_MsgNodeCount);
}

void Msg_CollectPayloads()
{
    // Freeing swaps the last record in use into the freed slot: look at the
    // same slot again.
    for (int32_t i = 0; i < g_MsgPayloadCount;) {
        PlayerMsgPayload* payload = s_payloadPtrs[i];
        if (payload->RefCount == 0)
            FreePayload(payload);
        else
            ++i;
    }
}

// A missing block and an unknown type look the same as an empty list, so the callers need no check
// of their own.
PlayerMsgNode* Msg_GetList(const PlayerMsgBlock* block, int32_t type)
{
    if (!block || !IsType(type))
        return nullptr;
    return block->Lists[type];
}

PlayerMsgNode* Msg_FindDue(const PlayerMsgBlock* block, int32_t type)
{
    // The list runs from late to early, so the first node that is due is the latest of the due
    // ones: with 5.0, 4.2 and 3.9 queued at time 4.5 this gives 4.2. The node stays in the list
    // and is found again next frame until something withdraws, clears or replaces it.
    for (PlayerMsgNode* n = Msg_GetList(block, type); n; n = n->Next)
        if (n->DeliveryTime <= g_SimTime)
            return n;
    return nullptr;
}

int Msg_IsListEmpty(SimEntity* entity, int32_t type)
{
    // No entity or no block also counts as empty.
    return entity && Msg_GetList(entity->messages, type) ? 0 : 1;
}

void Msg_Withdraw(PlayerMsgBlock* block, int32_t type, const PlayerMsgPayload* payload)
{
    if (!block || !IsType(type))
        return;
    for (PlayerMsgNode* n = block->Lists[type]; n; n = n->Next) {
        // A null payload matches the first node without content. The search ends with the first
        // hit, since freeing clears the node's Next and the loop could not go on from it.
        if (n->Payload.Get() == payload) {
            ZkList_Unlink<MsgList>(block->Lists[type], n);
            Msg_FreeNode(n);
            return;
        }
    }
}

void Msg_ClearList(PlayerMsgBlock* block, int32_t type)
{
    if (!block || !IsType(type))
        return;
    // The list is emptied first and each Next is read before its node is freed, because
    // Msg_FreeNode clears the links.
    PlayerMsgNode* n = block->Lists[type];
    block->Lists[type] = nullptr;
    while (n) {
        PlayerMsgNode* next = n->Next;
        Msg_FreeNode(n);
        n = next;
    }
}

void Msg_ClearAll(SimEntity* entity)
{
    if (!entity)
        return;
    for (int32_t type = 0; type < kMsgTypes; ++type)
        Msg_ClearList(entity->messages, type);
}

void Msg_ClearTypeForAll(int32_t type)
{
    // Referees and coaches are not on this list and keep their messages of the type.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        Msg_ClearList(p->ent.messages, type);
}

// ---------------------------------------------------------------------------
// Filers

// After every message due later, so that of equal times the newest comes first.
void Msg_FileOrdered(PlayerMsgBlock* block, PlayerMsgNode* node, int32_t type)
{
    // Msg_FindDue depends on this order. A new 7.0 in a list of 9.0, 7.0 and 5.0 goes between the
    // 9.0 and the old 7.0.
    ZkList_InsertSorted<MsgList>(block->Lists[type], node,
                                 [node](PlayerMsgNode* n) { return !(n->DeliveryTime > node->DeliveryTime); });
}

void Msg_FileReplace(PlayerMsgBlock* block, PlayerMsgNode* node, int32_t type)
{
    // The older messages go even if they were due and nobody had reacted to them yet. With the
    // list empty the node needs no sorting.
    Msg_ClearList(block, type);
    ZkList_PushFront<MsgList>(block->Lists[type], node);
}

// ---------------------------------------------------------------------------
// Filters

int Msg_FilterAlways(SimEntity*, int32_t, PlayerMsgPayload*) { return 1; }

// Refuses while a message of the type is queued, even one that is not due yet, so the first one
// keeps its delivery time.
int Msg_FilterUnique(SimEntity* entity, int32_t type, PlayerMsgPayload*) { return Msg_IsListEmpty(entity, type); }

// A message that repeats a queued one in words 2, 3 and 4 is not filed again; the queued payload
// only takes over its word 5. For a reaction these are the player, kind and value, and word 5 is
// the duration. The delivery time stays as it was, and since the payload is shared the new word
// shows for every receiver that holds it.
int Msg_FilterMerge(SimEntity* entity, int32_t type, PlayerMsgPayload* payload)
{
    if (!payload || !entity)
        return 1;
    for (PlayerMsgNode* n = Msg_GetList(entity->messages, type); n; n = n->Next) {
        PlayerMsgPayload* queued = n->Payload;
        // A payload would match itself, so the one being posted is skipped.
        if (!queued || queued == payload)
            continue;
        bool same = true;
        for (int w = kMsgWordPlayer; w <= kMsgWordPoint && same; ++w)
            same = Msg_GetWord(queued, w) == Msg_GetWord(payload, w);
        if (same) {
            Msg_SetWord(queued, 5, Msg_GetWord(payload, 5));
            return 0;
        }
    }
    return 1;
}

int Msg_LooseBallChance(SimEntity* entity, int32_t, PlayerMsgPayload* payload)
{
    const float* at = PositionOf(entity);
    SimPlayer* player = AsPlayer(entity);
    float chance = kLooseChanceMin;
    if (at && payload) {
        float point[3];
        Msg_GetPoint(payload, point);
        chance = Anim_EvalCurveClamped(kLooseDistanceCurve, 5, HorizontalDist(at, point));
        if (IsInLane(at))
            chance *= kLooseLaneFactor;
        if (const float* ball = BallPosition()) {
            // Beyond the range this factor is left out, which equals the 1.0 at the curve's end,
            // so there is no jump at the limit.
            const float d = HorizontalDist(at, ball);
            if (d < kLooseSecondPointRange)
                chance *= Anim_EvalCurveClamped(kLooseBallDistanceCurve, 3, d);
        }
        const float rating = float(EffectiveRating(player, kRstRebDef, kRatingReboundDefense)) / 99.0f;
        chance *= Anim_EvalCurveClamped(kLooseRatingCurve, 3, rating);
        // The skill level moves only the computer's players; a user's team has the same chance at
        // every level.
        if (!Cch_IsTeamUserControlled(TeamOf(entity)))
            chance *= Anim_EvalCurveClamped(kLooseSkillCurve, 4, float(g_GameSettings.SkillLevel));
    }
    if (chance < kLooseChanceMin)
        chance = kLooseChanceMin;
    if (chance > kLooseChanceMax)
        chance = kLooseChanceMax;
    // One number is drawn on every path, so the count of draws does not depend on the position or
    // the payload.
    return Draw() < chance ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Delays

float Msg_DelayNone(SimEntity*, int32_t, PlayerMsgPayload*) { return 0.0f; }

// The result runs from -0.05 for a draw of 0 to 0.25 for a draw of 1. A negative delay just means
// the message is due at once.
float Msg_DelayShortRandom(SimEntity*, int32_t, PlayerMsgPayload*) { return (2.0f * Draw() - 1.0f) * 0.15f + 0.1f; }

float Msg_DelayRandomOneToTwo(SimEntity*, int32_t, PlayerMsgPayload*) { return Draw() + 1.0f; }

float Msg_DelayDrawZero(SimEntity*, int32_t, PlayerMsgPayload*)
{
    // The draw is thrown away but still moves g_GameRandom on by one; without it every later draw
    // from that generator would change.
    Draw();
    return 0.0f;
}

float Msg_DelayShortUnlessUser(SimEntity* entity, int32_t type, PlayerMsgPayload* payload)
{
    return IsUserTeam(entity) ? 0.0f : Msg_DelayShortRandom(entity, type, payload);
}

float Msg_DelayVeryShortUnlessUser(SimEntity* entity, int32_t, PlayerMsgPayload*)
{
    // For the others the delay runs from 0 for a draw of 0 to 0.1 for a draw of 1. A user's team
    // makes no draw at all.
    return IsUserTeam(entity) ? 0.0f : (2.0f * Draw() - 1.0f) * 0.05f + 0.05f;
}

// Someone who can see the subject reacts sooner. The type decides what he has to see: the player
// named in the message, or else the ball.
float Msg_FacingDelay(SimEntity* entity, int32_t type, PlayerMsgPayload* payload)
{
    const float* target = nullptr;
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 8:
    case 9: {
        SimPlayer* subject = Msg_GetPlayer(payload);
        target = subject ? PositionOf(&subject->ent) : nullptr;
        break;
    }
    case 4:
        // The receiver of the ball knows at once that he has it.
        if (entity && Msg_GetPlayer(payload) && &Msg_GetPlayer(payload)->ent == entity)
            return 0.0f;
        target = BallPosition();
        break;
    default:
        target = BallPosition();
        break;
    }
    // Nothing to look at: the reaction of somebody looking away.
    int32_t d = 0x8000;
    if (target && entity && entity->body && entity->anim)
        d = Sim_GetSignedAngleToPoint(entity, target);
    // Looking away costs 1.0 to 2.0 seconds, for draws from 0 to 1. The default angle of 0x8000,
    // half a turn, ends up here too.
    if (std::abs(d) > kMsgFacingLimit)
        return (2.0f * Draw() - 1.0f) * 0.5f + 1.5f;
    // Adding 16384, a quarter turn, makes the sine a cosine: 0.1 seconds when facing the target,
    // rising to about 0.3 at the limit of 60 degrees. No random number is drawn on this path.
    return 0.5f - 0.4f * ZkMath_Sin(d + 16384);
}

// ---------------------------------------------------------------------------
// The per-type tables

namespace {
constexpr MsgFilterFn A = Msg_FilterAlways;
constexpr MsgFilterFn U = Msg_FilterUnique;

constexpr MsgDelayFn Dn = Msg_DelayNone;
constexpr MsgDelayFn Ds = Msg_DelayShortRandom;
constexpr MsgDelayFn Df = Msg_FacingDelay;

constexpr MsgFilerFn O = Msg_FileOrdered;
constexpr MsgFilerFn R = Msg_FileReplace;
} // namespace

// The three tables share the type as index and must be changed together. Type 7, for instance,
// reads Msg_LooseBallChance, Msg_DelayDrawZero and Msg_FileReplace: a receiver who wins the draw
// has the message at once, and a newer one takes its place. A null filter means the type is never
// filed.
const MsgFilterFn g_MsgFilterTable[kMsgTypes] = {
    nullptr, Msg_FilterMerge, U, A, A, A, A, Msg_LooseBallChance, A, A, // 0-9
    U,       U,               A, A, A, A, A, A,                   A, A, // 10-19
    A,       A,               A, A, A, A, A, A,                   A, A, // 20-29
    A,       A,               A, A, A, A,                               // 30-35
};

// PostOne checks only the filter for null, so a type with a filter needs an entry both here and in
// the filer table.
const MsgDelayFn g_MsgDelayTable[kMsgTypes] = {
    Msg_DelayRandomOneToTwo, Ds, Df, Ds, Df, Df, Df, Msg_DelayDrawZero, Df, Df, // 0-9
    Df, Df, Dn, Ds, Ds, Dn, Ds, Dn, Dn, Dn,                                      // 10-19
    Ds, Ds, Msg_DelayVeryShortUnlessUser, Dn, Ds, Dn, Dn, Ds, Ds, Ds,            // 20-29
    Ds, Ds, Ds, Msg_DelayShortUnlessUser, Dn, Dn,                                // 30-35
};

const MsgFilerFn g_MsgFilerTable[kMsgTypes] = {
    O, O, O, O, R, O, O, R, R, R, // 0-9
    O, O, R, O, O, O, O, O, O, O, // 10-19
    O, O, O, O, O, O, O, O, O, O, // 20-29
    O, O, R, O, O, O,             // 30-35
};

// ---------------------------------------------------------------------------
// Posting

namespace {

// One receiver: nothing is filed when the filter refuses.
void PostOne(SimEntity* entity, int32_t type, PlayerMsgPayload* payload)
{
    // The filter comes before the node and the delay, so a refusal takes nothing from the pool and
    // causes no delay draw.
    const MsgFilterFn accept = g_MsgFilterTable[type];
    if (!accept || !accept(entity, type, payload))
        return;
    PlayerMsgNode* node = AllocNode();
    if (!node)
        return;   // the caller made sure there are nodes enough
    node->DeliveryTime = g_SimTime + g_MsgDelayTable[type](entity, type, payload);
    node->Payload = payload;
    // The count has to rise before the filer runs: Msg_FileReplace frees the older nodes, and if
    // one of them held this same payload, the payload would drop to 0 and be freed while the new
    // node points at it.
    if (payload)
        ++payload->RefCount;
    g_MsgFilerTable[type](entity->messages, node, type);
}

bool CanPost(int32_t type, const PlayerMsgPayload* payload, int receivers)
{
    if (type <= 0 || type >= kMsgTypes || !IsPostablePayload(payload))
        return false;
    // Counts the worst case, as if no filter refused: with 495 nodes in use a post to 10 players
    // is turned down, with 490 it just fits.
    if (g_MsgNodeCount + receivers > kMsgPoolSize) {
        Game_DebugPrintf("PlayerMessages warning: no free message node for type %d\n", type);
        return false;
    }
    return true;
}

} // namespace

int Msg_PostTo(SimEntity* entity, int32_t type, PlayerMsgPayload* payload)
{
    // This is the way to reach referees and coaches, as Msg_Post goes through the players only.
    if (!entity || !IsOurBlock(entity->messages) || !CanPost(type, payload, 1))
        return 0;
    PostOne(entity, type, payload);
    return 1;
}

int Msg_Post(const SimTeam* team, int32_t type, PlayerMsgPayload* payload)
{
    // Every receiver may take a node: the post goes to all of them or none.
    int receivers = 0;
    // The condition must be the same as in the posting loop below, or the count would not cover
    // the nodes that loop takes. With no receivers the post still returns 1.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if ((!team || p->team == team) && IsOurBlock(p->ent.messages))
            ++receivers;
    if (!CanPost(type, payload, receivers))
        return 0;
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if ((!team || p->team == team) && IsOurBlock(p->ent.messages))
            PostOne(&p->ent, type, payload);
    return 1;
}

// ---------------------------------------------------------------------------
// Processing

namespace {

bool IsPracticeScrimmage()
{
    return g_GameSettings.GameType == kGameTypePracticeCode && g_GameSettings.OptPracticeKind == kPracticeKindScrimmage;
}

// A negative value means nothing is reported in the slot; 0 already counts as a report.
bool HasReport(SimPlayer* p, int slot) { return Hur_GetReportedValue(p, p, slot) >= 0.0f; }

// The alley-oop readiness (slot 19): 1.0 once his finish fits.
float DriveValue(const SimPlayer* p) { return p->heuristics ? p->heuristics->values[kHurSlotAlleyOop] : 0.0f; }

bool IsOutsideArc(SimEntity* e) { return Sim_GetDistToOffenseBasket(e) > kThreePointDistance; }

// Rule 1: a user's player only lets go of a due release message.
void ProcessUserPlayer(SimPlayer* player, PlayerMsgBlock* block)
{
    // The message is not removed, so the two bits are cleared again each frame while it is queued.
    // The control is used unchecked because Msg_ProcessPlayer comes here only for a player who has
    // one.
    if (!Msg_FindDue(block, kMsgUserRelease))
        return;
    if (player->ent.move)
        player->ent.move->stateFlags &= ~kMoveReleaseBit;
    player->ent.control->controlFlags &= ~kControlReleaseBit;
}

// Rule 2: 1 when something started or the player is done for this frame.
bool ProcessOffBall(SimPlayer* player, PlayerMsgBlock* block)
{
    SimEntity* e = &player->ent;
    // A report ends the rule whether or not its action starts, so the loose ball and the drives
    // below are not tried in that frame. A blocking report holds back both reported actions but
    // not the rest.
    if (HasReport(player, kReportWithBall) && !HasReport(player, kReportBlocking))
        return Bhv_StartReportedAction(e, kReportWithBall) != 0;
    if (HasReport(player, kReportGamble) && !HasReport(player, kReportBlocking))
        return Bhv_StartReportedAction(e, kReportGamble) != 0;
    // The flag shuts out the loose ball only; the drive messages are still looked at.
    if (!(e->move && (e->move->stateFlags & kMoveNoLooseBall))) {
        if (PlayerMsgNode* due = Msg_FindDue(block, kMsgLooseBall)) {
            PlayerMsgPayload* payload = due->Payload;
            float point[3] = {};
            Msg_GetPoint(payload, point);
            const int started = Bhv_StartInterceptPass(e, Msg_GetFloat(payload, kMsgWordValue), point);
            // One player going for the ball takes the message from everyone, himself included,
            // even if his action did not start. The clear may free the payload, so the point and
            // the value have to be read before it.
            Msg_ClearTypeForAll(kMsgLooseBall);
            return started != 0;
        }
    }
    // These players are done for the frame, so a due drive message has no effect on them yet.
    if (Mvs_IsPostUpBackDown(e) || (e->ai && Bhv_IsReceivingPass(e->ai)) || IsPracticeScrimmage())
        return true;
    PlayerMsgNode* drive = Msg_FindDue(block, kMsgDriveLane);
    if (Names(drive, player))
        return Bhv_StartDriveTheLane(e, 0, 0, DriveValue(player) <= kDriveLimit ? 1 : 0) != 0;
    PlayerMsgNode* now = Msg_FindDue(block, kMsgDriveNow);
    if (Names(now, player))
        return Bhv_StartDriveTheLane(e, 0, 1, 0) != 0;
    return false;
}

bool StartShotWindowAction(SimPlayer* holder)
{
    SimEntity* e = &holder->ent;
    const float timeLeft = Tac_GetTimeToShoot();
    const bool outside = IsOutsideArc(e);
    // The play call or the clock can each decide. With 4 seconds left and no matching play, the
    // first test fails and the second starts the ball handler's action; with 2 seconds left the
    // drive finish starts. A play that wants a drive counts only inside the arc.
    if (Tac_PlayCallHasFlags(holder->team, kPlayWantsShot) || timeLeft < kShotClockLate)
        return Bhv_StartDriveFinish(e, outside ? 1 : 0) != 0;
    if ((Tac_PlayCallHasFlags(holder->team, kPlayWantsDrive) && !outside) || timeLeft < kShotClockHurry)
        return Bhv_StartBallHandlerAiAction(e, 0) != 0;
    return false;
}

bool StartPass(SimPlayer* holder, PlayerMsgNode* node)
{
    SimPlayer* receiver = node->Payload ? Msg_GetPlayer(node->Payload) : nullptr;
    // The message may be old or carry no player, so the receiver is checked again when the pass is
    // about to start.
    if (!receiver || receiver == holder || receiver->team != holder->team)
        return false;
    float at[3];
    // The court and path tests use the place the receiver is predicted to reach in half a second,
    // not where he stands now.
    Hur_PredictPosition(at, &receiver->ent, kPassLeadSeconds);
    if (!Court_IsPointInBounds(at, kPassCourtMargin) || Court_IsPathBlockedExcept(&holder->ent, &receiver->ent, at))
        return false;
    // The team AI's lane: with no kind safe enough the kind choice would
    // throw a lob into whoever stands in it.
    if (!Hur_IsPassLaneClear(&holder->ent, &receiver->ent))
        return false;
    return Bhv_StartPassTo(&holder->ent, &receiver->ent) != 0;
}

// Rule 3: 1 when something started.
bool ProcessHolder(SimPlayer* holder, PlayerMsgBlock* block)
{
    SimEntity* e = &holder->ent;
    switch (g_SimGameState) {
    case kGameStateInbound:
    case kGameStateInjury:
    case kGameStateTimeout:
    case kGameStateWhistle:
    // A shooter at the line holds the ball too: a drive or a pass started on
    // a late shot window would sit on his free-throw behaviour for ever.
    case kGameStateFreeThrows:
        return false;
    default:
        break;
    }
    // A holder run by a user, in a post-up or already in one of the shoot or catch animations is
    // left alone, whatever is due.
    if (!IsComputerControlled(e) || Mvs_IsPostUpBackDown(e) || (e->anim && (e->anim->properties & kAnimShootOrCatch)))
        return false;
    // Here the message concerns a teammate, and it is his drive that starts while the holder keeps
    // the ball. His readiness must be exactly 1.0. Once these tests pass the rule ends, even if
    // the drive does not start.
    if (PlayerMsgNode* n = Msg_FindDue(block, kMsgDriveLane)) {
        SimPlayer* mate = n->Payload ? Msg_GetPlayer(n->Payload) : nullptr;
        if (mate && mate != holder && mate->team == holder->team && IsComputerControlled(&mate->ent) &&
            DriveValue(mate) == 1.0f)
            return Bhv_StartDriveTheLane(&mate->ent, 0, 0, 1) != 0;
    }
    // From here to the ball handler's action a start that fails lets the next message have its
    // turn, so the order of these tests is their priority.
    if (Msg_FindDue(block, kMsgDriveNow) && Bhv_StartDriveTheLane(e, 0, 1, 0))
        return true;
    if (Msg_FindDue(block, kMsgShotWindow) && StartShotWindowAction(holder))
        return true;
    if (Msg_FindDue(block, kMsgBallHandlerAction) && Bhv_StartBallHandlerAiAction(e, 1))
        return true;
    if (PlayerMsgNode* n = Msg_FindDue(block, kMsgPass))
        return StartPass(holder, n);
    return false;
}

} // namespace

void Msg_ProcessPlayer(SimPlayer* player)
{
    if (!player || !IsOurBlock(player->ent.messages))
        return;
    SimEntity* e = &player->ent;
    PlayerMsgBlock* block = e->messages;
    // A port with no input flags set takes the user rule; with input flags set the player goes on
    // to the rules below.
    if (e->control && e->control->port != -1 && e->control->inputFlags == 0) {
        ProcessUserPlayer(player, block);
        return;
    }
    if (e->control && (e->control->controlFlags & kControlSkipMask))
        return;
    const bool holder = g_SimBall && g_SimBall->holder == e;
    if (!holder) {
        ProcessOffBall(player, block);
        return;
    }
    if (ProcessHolder(player, block))
        return;
    if (g_SimGameState == kGameStateLive)
        Hur_GetReportedValue(player, player, kReportHolder);
}

void Msg_Update()
{
    // List order matters: the first player with a due loose ball clears it for everyone, so those
    // after him find it gone in the same frame.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.messages && !(p->ent.messages->Flags & kMsgBlockNotProcessed))
            Msg_ProcessPlayer(p);
    // Runs after the players, so a payload allocated and posted while they react already has its
    // nodes and is kept.
    Msg_CollectPayloads();
}
