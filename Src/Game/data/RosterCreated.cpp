#include "Game/data/RosterCreated.h"

#include <algorithm>
#include <initializer_list>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/NameGen.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ScreenTypes.h"

namespace {

constexpr int kNameChars = kRosterCreatedNameLength - 1;   // 16 characters and the 0

// The created players set aside while a game or a reload replaces the roster.
PlayerRecord s_backup[kRosterCreatedCount];
ZkWChar s_backupFirstNames[kRosterCreatedCount][kRosterCreatedNameLength];
ZkWChar s_backupLastNames[kRosterCreatedCount][kRosterCreatedNameLength];
int s_backupCount = 0;   // records held; 0 before the first backup

// The block handed out by the last write, until it is freed.
CreatedPlayerBlock* s_writtenBlock = nullptr;

// A private copy of the block being read: the caller's bytes may sit at any
// alignment inside a save image.
CreatedPlayerBlock s_readBlock;

uint32_t PlayerCount() { return g_RosterData && g_RosterData->players ? g_RosterData->playerCount : 0; }

// Created slot k, or null when the block has no such slot.
PlayerRecord* CreatedSlot(int k)
{
    const uint32_t index = uint32_t(kRosterCreatedFirstId + k);
    if (k < 0 || k >= kRosterCreatedCount || index >= PlayerCount())
        return nullptr;
    return &g_RosterData->players[index];
}

// The slot number of a record of the block's created slots, or -1.
int SlotOf(const PlayerRecord* player)
{
    if (!player || !PlayerCount())
        return -1;
    const uintptr_t base = reinterpret_cast<uintptr_t>(g_RosterData->players.Get());
    const uintptr_t at = reinterpret_cast<uintptr_t>(player);
    if (at < base || (at - base) % sizeof(PlayerRecord) != 0)
        return -1;
    const uintptr_t index = (at - base) / sizeof(PlayerRecord);
    if (index >= PlayerCount())
        return -1;
    const intptr_t k = intptr_t(index) - kRosterCreatedFirstId;
    return k >= 0 && k < kRosterCreatedCount ? int(k) : -1;
}

bool InUse(const PlayerRecord* p) { return p->firstName && p->firstName.Get()[0] != 0; }

// The index of the first block player with a created id, or -1.
int FirstCreatedIndex()
{
    for (uint32_t i = 0; i < PlayerCount(); ++i)
        if (g_RosterData->players[i].id >= kRosterCreatedFirstId)
            return int(i);
    return -1;
}

void CopyName(ZkWChar* dst, const ZkWChar* src)
{
    ZkWChar copy[kRosterCreatedNameLength] = {};
    for (int i = 0; src && i < kNameChars && src[i]; ++i)
        copy[i] = src[i];
    ZkMem_Copy(dst, copy, sizeof copy);
}

// Narrow name fields keep the low byte of each character, at most 16, and
// are zero-filled.
void WideToNarrow(char* dst, const ZkWChar* src)
{
    ZkMem_Set(dst, 0, kRosterCreatedNameLength);
    for (int i = 0; src && i < kNameChars && src[i]; ++i)
        dst[i] = char(src[i] & 0xFF);
}

// A stored field need not be terminated: at most 16 bytes are taken.
void NarrowToWide(ZkWChar* dst, const char* src)
{
    ZkMem_Set(dst, 0, kRosterCreatedNameLength * sizeof(ZkWChar));
    for (int i = 0; i < kNameChars && src[i]; ++i)
        dst[i] = ZkWChar(uint8_t(src[i]));
}

void PointAtBuffers(PlayerRecord* p, int k)
{
    p->firstName = g_RosterCreatedFirstNames[k];
    p->lastName = g_RosterCreatedLastNames[k];
}

// Copies a record kept outside the live block (a backup or a save) over a
// block player. Its addresses belong to another block or another run, so the
// player keeps his own.
void CopyRecordKeepingLinks(PlayerRecord* dst, const PlayerRecord& src)
{
    const auto gameRecord = dst->gameRecord;
    const auto lastName = dst->lastName;
    const auto firstName = dst->firstName;
    const auto pointer28 = dst->pointer28;
    const auto pointer32 = dst->pointer32;
    ZkMem_Copy(dst, &src, sizeof(PlayerRecord));
    dst->gameRecord = gameRecord;
    dst->lastName = lastName;
    dst->firstName = firstName;
    dst->pointer28 = pointer28;
    dst->pointer32 = pointer32;
}

// The created player's starting ratings, in rating order.
constexpr int8_t kCreatedRatings[kPlayerRatingCount] = {
    80, 65, 20, 70, 65, 60, 10, 60, 70, 60, 0, 65, 70,
    70, 65, 70, 60, 0, 60, 65, 70, 80, 5, 75, 65, 70,
};

void SetCreatedName(ZkWChar (*buffers)[kRosterCreatedNameLength], const PlayerRecord* player,
                    const ZkWChar* text)
{
    if (!player || !text)
        return;
    const int k = int(player->id) - kRosterCreatedFirstId;
    if (k < 0 || k >= kRosterCreatedCount)
        return;
    CopyName(buffers[k], text);
}

// A created slot taken from a save, standing in roster slot w in the place of
// the block's displaced player: the slot gets the record it has on the team,
// the roster slot the displaced player again, and the store the placement.
void ReadPlacedSlot(PlayerRecord* slot, int k, PlayerRecord* d, int w)
{
    const CreatedPlayerBlock& b = s_readBlock;
    const int createdId = kRosterCreatedFirstId + k;
    ZkWChar first[kRosterCreatedNameLength];
    ZkWChar last[kRosterCreatedNameLength];

    Roster_InitCreatedPlayer(slot);
    ZkMem_Copy(slot, d, sizeof(PlayerRecord));
    slot->id = uint16_t(createdId);
    NarrowToWide(first, b.firstNames[k]);
    NarrowToWide(last, b.lastNames[k]);
    CopyName(g_RosterCreatedFirstNames[k], first);
    CopyName(g_RosterCreatedLastNames[k], last);
    Names_SetFirstName(first, createdId);
    Names_SetLastName(last, createdId);
    PointAtBuffers(slot, k);

    CopyRecordKeepingLinks(d, b.records[k]);
    d->id = uint16_t(w);
    NarrowToWide(first, b.displacedFirstNames[k]);
    NarrowToWide(last, b.displacedLastNames[k]);
    Names_SetFirstName(first, w);
    Names_SetLastName(last, w);

    FrontEnd_PlaceCreatedPlayer(w / kRosterPlayersPerTeam, d, slot);
}

} // namespace

// ---------------------------------------------------------------------------
// Created players

PlayerRecord* Roster_FindFreeCreatedPlayer()
{
    for (int k = 0; k < kRosterCreatedCount; ++k) {
        PlayerRecord* p = CreatedSlot(k);
        if (p && !InUse(p))
            return p;
    }
    return nullptr;
}

int Roster_CountCreatedPlayers()
{
    int n = 0;
    for (int k = 0; k < kRosterCreatedCount; ++k) {
        const PlayerRecord* p = CreatedSlot(k);
        n += p && InUse(p) ? 1 : 0;
    }
    return n;
}

PlayerRecord* Roster_GetCreatedPlayer(int n)
{
    if (n < 0)
        return nullptr;
    for (int k = 0; k < kRosterCreatedCount; ++k) {
        PlayerRecord* p = CreatedSlot(k);
        if (p && InUse(p) && n-- == 0)
            return p;
    }
    return nullptr;
}

void Roster_InitCreatedPlayer(PlayerRecord* player)
{
    const int k = SlotOf(player);
    if (k < 0)
        return;
    ZkMem_Set(player, 0, sizeof(PlayerRecord));
    PointAtBuffers(player, k);
    CopyName(g_RosterCreatedFirstNames[k], u"A");

    // The smallest "Player<n>" no other created slot is called.
    ZkWChar last[32];
    for (int n = 1;; ++n) {
        ZkWString_Printf(last, u"Player%d", n);
        bool taken = false;
        for (int j = 0; j < kRosterCreatedCount && !taken; ++j) {
            const PlayerRecord* other = CreatedSlot(j);
            if (j != k && other && other->lastName &&
                ZkWString_CompareInsensitive(other->lastName, last) == 0)
                taken = true;
        }
        // 21 other slots can take at most 21 numbers.
        if (!taken)
            break;
    }
    CopyName(g_RosterCreatedLastNames[k], last);

    player->id = uint16_t(kRosterCreatedFirstId + k);
    player->classYear = 1;
    player->height = 72;
    player->bestHand = 1;
    player->created = 1;
    player->appearance[PlayerAppearanceIndex(83)] = 1;
    player->appearance[PlayerAppearanceIndex(93)] = 1;
    for (int at : {86, 87, 88, 102, 104, 109})
        player->appearance[PlayerAppearanceIndex(at)] = 255;
    for (int r = 0; r < kPlayerRatingCount; ++r)
        player->ratings[r] = kCreatedRatings[r];
}

void Roster_SetCreatedFirstName(PlayerRecord* player, const ZkWChar* text)
{
    SetCreatedName(g_RosterCreatedFirstNames, player, text);
}

void Roster_SetCreatedLastName(PlayerRecord* player, const ZkWChar* text)
{
    SetCreatedName(g_RosterCreatedLastNames, player, text);
}

void Roster_BackupCreatedPlayers()
{
    FrontEnd_SyncPlacedPlayers();
    const int first = FirstCreatedIndex();
    if (first < 0)
        return;
    const int n = std::min<int>(kRosterCreatedCount, int(PlayerCount()) - first);
    ZkMem_Copy(s_backup, &g_RosterData->players[first], uint32_t(n) * sizeof(PlayerRecord));
    s_backupCount = n;
    ZkMem_Copy(s_backupFirstNames, g_RosterCreatedFirstNames, sizeof s_backupFirstNames);
    ZkMem_Copy(s_backupLastNames, g_RosterCreatedLastNames, sizeof s_backupLastNames);
}

void Roster_RestoreCreatedPlayers()
{
    const int first = FirstCreatedIndex();
    // Without a backup there is nothing to put back: zeros would wipe the
    // created players.
    if (first >= 0 && s_backupCount > 0) {
        const int n = std::min<int>(s_backupCount, int(PlayerCount()) - first);
        for (int k = 0; k < n; ++k) {
            PlayerRecord* p = &g_RosterData->players[first + k];
            CopyRecordKeepingLinks(p, s_backup[k]);
            PointAtBuffers(p, k);
            p->id = uint16_t(kRosterCreatedFirstId + k);
        }
        ZkMem_Copy(g_RosterCreatedFirstNames, s_backupFirstNames, sizeof s_backupFirstNames);
        ZkMem_Copy(g_RosterCreatedLastNames, s_backupLastNames, sizeof s_backupLastNames);
    }
    FrontEnd_ApplyPlacedPlayers();
}

CreatedPlayerBlock* Roster_WriteCreatedPlayersBlock(uint32_t* size)
{
    // An earlier block not yet freed would otherwise be lost.
    Roster_FreeCreatedPlayersBlock();
    auto* b = static_cast<CreatedPlayerBlock*>(
        ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), sizeof(CreatedPlayerBlock)));
    if (!b) {
        if (size)
            *size = 0;
        return nullptr;
    }
    s_writtenBlock = b;
    ZkMem_Set(b, 0, sizeof *b);
    b->placedCount = FrontEnd_GetPlacedPlayerCount();
    for (int32_t& w : b->placedSlotIds)
        w = -1;

    int k = 0;
    for (uint32_t i = 0; i < PlayerCount() && k < kRosterCreatedCount; ++i) {
        const PlayerRecord* p = &g_RosterData->players[i];
        if (p->id < kRosterCreatedFirstId)
            continue;
        WideToNarrow(b->firstNames[k], p->firstName);
        WideToNarrow(b->lastNames[k], p->lastName);
        if (InUse(p)) {
            b->inUse[k] = 1;
            if (const PlacedPlayerEntry* e = FrontEnd_FindPlacedPlayer(p)) {
                b->placedSlotIds[k] = e->rosterSlotId;
                b->records[k] = e->displaced;
                WideToNarrow(b->displacedFirstNames[k], e->firstName);
                WideToNarrow(b->displacedLastNames[k], e->lastName);
            } else {
                b->records[k] = *p;
            }
        }
        ++k;
    }
    if (size)
        *size = sizeof(CreatedPlayerBlock);
    return b;
}

void Roster_ReadCreatedPlayersBlock(const CreatedPlayerBlock* block)
{
    if (!block || !PlayerCount())
        return;
    ZkMem_Copy(&s_readBlock, block, sizeof s_readBlock);
    const CreatedPlayerBlock& b = s_readBlock;

    for (uint32_t i = 0; i < PlayerCount(); ++i) {
        PlayerRecord* p = &g_RosterData->players[i];
        if (p->id < kRosterCreatedFirstId || !InUse(p))
            continue;
        p->firstName.Get()[0] = 0;
        if (p->lastName)
            p->lastName.Get()[0] = 0;
        p->id = 0;
        p->firstName = nullptr;
        p->lastName = nullptr;
    }
    FrontEnd_ClearCreatedPlayers(0);

    for (int k = 0; k < kRosterCreatedCount; ++k) {
        PlayerRecord* slot = CreatedSlot(k);
        if (!slot)
            break;
        slot->id = uint16_t(kRosterCreatedFirstId + k);
        const int32_t w = b.placedSlotIds[k];
        // A placement must name a roster player of the block; one that does
        // not leaves the slot empty rather than half built.
        PlayerRecord* d = nullptr;
        if (b.inUse[k] && w >= 0 && w < kRosterCreatedFirstId) {
            d = Roster_FindPlayerById(w);
            if (SlotOf(d) >= 0)
                d = nullptr;
        }
        if (b.inUse[k] && w == -1) {
            Roster_InitCreatedPlayer(slot);
            CopyRecordKeepingLinks(slot, b.records[k]);
            slot->id = uint16_t(kRosterCreatedFirstId + k);
            NarrowToWide(g_RosterCreatedFirstNames[k], b.firstNames[k]);
            NarrowToWide(g_RosterCreatedLastNames[k], b.lastNames[k]);
            PointAtBuffers(slot, k);
        } else if (d) {
            ReadPlacedSlot(slot, k, d, w);
        } else {
            slot->firstName = nullptr;
            slot->lastName = nullptr;
        }
    }
}

void Roster_FreeCreatedPlayersBlock()
{
    if (s_writtenBlock)
        ZkHeap_Free(s_writtenBlock);
    s_writtenBlock = nullptr;
}

// ---------------------------------------------------------------------------
// Player pool

namespace {

// The entries in use; a count beyond the lists is never trusted.
int PoolCount(const PlayerPool* pool)
{
    return pool ? int(std::min<uint32_t>(pool->count, uint32_t(kPlayerPoolCapacity))) : 0;
}

} // namespace

void PlayerPool_Reset(PlayerPool* pool)
{
    if (!pool)
        return;
    ZkMem_Copy(pool->current, pool->saved, sizeof(pool->current));
    pool->count = pool->savedCount;
}

int PlayerPool_GetCount(const PlayerPool* pool) { return pool ? int(pool->count) : 0; }

PlayerRecord* PlayerPool_Get(const PlayerPool* pool, int i)
{
    if (i < 0 || i >= PoolCount(pool))
        return nullptr;
    return pool->current[i];
}

int PlayerPool_Add(PlayerPool* pool, PlayerRecord* player)
{
    if (!pool || pool->count >= uint32_t(kPlayerPoolCapacity))
        return 0;
    pool->current[pool->count] = player;
    ++pool->count;
    return 1;
}

int PlayerPool_Remove(PlayerPool* pool, const PlayerRecord* player)
{
    const int count = PoolCount(pool);
    for (int i = 0; i < count; ++i)
        if (pool->current[i].Get() == player)
            return PlayerPool_RemoveAt(pool, i);
    return 0;
}

int PlayerPool_RemoveAt(PlayerPool* pool, int i)
{
    const int count = PoolCount(pool);
    if (i < 0 || i >= count)
        return 0;
    ZkMem_Move(&pool->current[i], &pool->current[i + 1],
               uint32_t(count - 1 - i) * sizeof(pool->current[0]));
    pool->current[count - 1] = nullptr;
    pool->count = uint32_t(count - 1);
    return 1;
}
