// The director's data set: the 'DRCT', 'DRSC', 'DRBG' and 'DRST' chunks
// (and 'PMDL'), read through the resource manager, checked and relocated in
// place, and bound to the director. Every offset, size, count and index of
// the file is checked against the chunk before it is followed: a container
// or table that does not hold together is refused with a line saying why.
#include "Game/presentation/Director.h"

#include <cstring>
#include <vector>

#include "Game/core/GameRandom.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/sim/GameEvents.h"
#include "Platform/host/host_game.h"

namespace {

constexpr uint32_t kTypeDrct = ZkRes_FourCC("DRCT");
constexpr uint32_t kTypeDrsc = ZkRes_FourCC("DRSC");
constexpr uint32_t kTypeDrbg = ZkRes_FourCC("DRBG");
constexpr uint32_t kTypeDrst = ZkRes_FourCC("DRST");
constexpr uint32_t kTypePmdl = ZkRes_FourCC("PMDL");

// A chunk starts out with the first mark. Director_RelocateRuleTables overwrites it with the
// second once its offsets have become addresses, so the first word alone tells which of the two
// states the memory is in.
constexpr uint32_t kContainerMagic = 0x09201942u;
constexpr uint32_t kContainerRelocated = 0xC154C00Cu;
constexpr uint32_t kTableMagic = 0x09291969u;
constexpr uint16_t kTableVersion = 3;
constexpr uint32_t kContainerHeaderSize = 36;
constexpr uint32_t kTableHeaderSize = 36;
constexpr uint32_t kDebugBlockSize = 196;
constexpr uint32_t kHeaderSize = sizeof(ZkResChunkHeader);
constexpr uint32_t kNodeKinds = 8;
// Node size and the word from which its fields are node offsets, by kind.
constexpr uint32_t kNodeWords[kNodeKinds] = {3, 4, 4, 4, 2, 5, 5, 6};
// Word 0 of a node is its kind, and words between it and the first offset are operands. Kind 7 has
// 6 words with offsets in words 4 and 5; kind 4 has 2 words and its word 1 is already an offset.
// Both arrays must change together with the kinds.
constexpr uint32_t kNodeFirstOffset[kNodeKinds] = {2, 2, 2, 2, 1, 2, 3, 4};

const char kEmptyName[] = "";

// The set now in use. Its pointers are borrowed: the memory belongs to the loaded items, and the
// free callbacks clear a pointer here before the block behind it goes. The two sizes are not
// cleared with them, so test the pointer before trusting a size.
struct Bound {
    DirectorRuleTables* tables;
    DirectorScripts* scripts;
    uint32_t scriptsSize;           // bytes of the 'DRSC' data
    const uint8_t* debug;
    uint32_t debugSize;
    const uint32_t* strings;
    const char* name;
};

Bound s_bound = {};

const DirectorVariableBinding s_variableBinding = {Director_LookupVariable, Director_QueryVariable};
const DirectorVariableBinding* s_binding = &s_variableBinding;

// One handler for each of the first four entries of kChunkKinds; 'PMDL' has its own handler and
// flag because it is registered separately.
ZkResTypeHandler s_handlers[4];
ZkResTypeHandler s_pmdlHandler;
bool s_registered = false;
bool s_pmdlRegistered = false;

// The copy through memcpy puts no alignment demand on p and breaks no aliasing rule, whatever type
// the bytes are later viewed as.
uint32_t Read32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t Read16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

void Write32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
// Pointers inside a chunk are 32-bit words, so an offset can be replaced by its address in the
// same four bytes and nothing in the chunk has to move.
void WriteAddr(uint8_t* p, const void* target) { Write32(p, target ? Ee_AddrOf(target) : 0u); }

// The address a checked self-relative offset names.
uint8_t* TargetOf(uint8_t* base, uint32_t field, uint32_t stored) { return base + uint32_t(field + stored - 1u); }

// Rounds up to the next word: 61 becomes 64, and 64 stays 64.
uint32_t Align4(uint32_t v) { return (v + 3u) & ~3u; }

// The target of a self-relative offset stored at `field` (both relative to
// the same base): 0 for null; false when it lies outside [0, limit) or
// leaves fewer than `room` bytes.
bool Target(uint32_t field, uint32_t stored, uint32_t limit, uint32_t room, int64_t* target)
{
    // The stored value is the distance from the field plus one, which leaves 0 free to mean null.
    // Field 12 holding 25 names 36; field 100 holding 0xFFFFFFC1 wraps round and names 36 too.
    // Null succeeds with a target of -1, so a caller that needs a real target has to test for a
    // negative one itself.
    if (stored == 0) {
        *target = -1;
        return true;
    }
    // Offsets wrap at 32 bits as addresses do: a target before the field
    // is stored as a large value.
    const uint32_t t = field + stored - 1u;
    // The sum is taken in 64 bits so that a target near the top of the range cannot wrap past the
    // limit.
    if (t >= limit || uint64_t(t) + room > limit)
        return false;
    *target = int64_t(t);
    return true;
}

const char* NameOr(const char* name) { return name ? name : "DirectorDB"; }

// Returns 0, the failure value of the load callbacks, so that they can log and fail in one
// statement.
int Refuse(const char* name, const char* what)
{
    Host_ReportDataFault("director data: \"%s\" is refused: %s", NameOr(name), what);
    return 0;
}

// Checks one rule table at `t` (`avail` bytes to the chunk's end) and
// relocates it; null with a log line when it does not hold together.
DirectorRuleTable* RelocateTable(uint8_t* t, uint32_t avail, uint32_t ruleCount, uint32_t eventId, const char* name)
{
    char why[160];
    // Each refusal below comes before the first write to the table, so a refused table still holds
    // its offsets as they were read.
    auto refuse = [&](const char* what) -> DirectorRuleTable* {
        ZkString_PrintfMax(why, int(sizeof why), "the rule table of \"%s\" %s", Evt_GetTypeName(int32_t(eventId)),
                           what);
        Refuse(name, why);
        return nullptr;
    };
    if (avail < kTableHeaderSize)
        return refuse("is cut short");
    if (Read32(t) != kTableMagic || Read16(t + 4) != kTableVersion)
        return refuse("has a wrong magic or version");
    // The size has to be a whole number of words because nodes are later tracked by word index,
    // size / 4 of them.
    const uint32_t size = Read32(t + 8);
    if (size < kTableHeaderSize || size > avail || size % 4 != 0)
        return refuse("has a size outside its chunk");
    // Three arrays of n words follow the 36-byte header, so with n = 2 they end at 60. The sum is
    // made in 64 bits, and once it is known to fit in size it can be narrowed again.
    const int32_t n = int32_t(Read32(t + 16));
    const uint64_t arrays = uint64_t(kTableHeaderSize) + 12ull * uint64_t(uint32_t(n));
    if (n < 0 || arrays > size)
        return refuse("has a variable count past its end");
    // The three arrays: n words each, inside the room after the header and
    // apart from one another (the binding writes one while reading another).
    const uint32_t arrayFields[3] = {20, 24, 32};
    int64_t arrayAt[3] = {-1, -1, -1};
    // With no variables the three offsets are not looked at; their targets stay -1 and are written
    // as null further down.
    if (n > 0) {
        for (int a = 0; a < 3; ++a) {
            if (!Target(arrayFields[a], Read32(t + arrayFields[a]), uint32_t(arrays), 4u * uint32_t(n), &arrayAt[a]) ||
                arrayAt[a] < int64_t(kTableHeaderSize) || arrayAt[a] % 4 != 0)
                return refuse("has a variable array outside its room");
        }
        // Two ranges overlap when each begins before the other ends. As the room is exactly 12n
        // bytes, the arrays must fill it completely, though in any order: for n = 2 they start at
        // 36, 44 and 52.
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                if (arrayAt[a] < arrayAt[b] + 4 * n && arrayAt[b] < arrayAt[a] + 4 * n)
                    return refuse("has variable arrays that overlap");
    }
    // The names, one a variable, then the nodes from the next word.
    uint32_t at = uint32_t(arrays);
    std::vector<uint32_t> nameAt(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // The search is limited to the bytes left in the table, and none is made once the names
        // have used them up, so a name without a terminator cannot lead into the next table.
        const void* end = at < size ? std::memchr(t + at, 0, size - at) : nullptr;
        if (!end)
            return refuse("has a variable name past its end");
        nameAt[size_t(i)] = at;
        at = uint32_t(static_cast<const uint8_t*>(end) - t) + 1;
    }
    const uint32_t nodesAt = Align4(at);
    if (nodesAt > size)
        return refuse("has no room for its nodes");
    // Node starts, by word; then every branch must name one.
    const uint32_t words = size / 4;
    std::vector<uint8_t> isNode(words, 0);
    // Nodes lie back to back up to the end of the table, each kind giving the step to the next.
    // Spare bytes after the last node would therefore be read as a node too.
    for (uint32_t p = nodesAt; p < size;) {
        const uint32_t kind = Read32(t + p);
        if (kind >= kNodeKinds)
            return refuse("holds a node of an unknown kind");
        if (uint64_t(p) + 4u * kNodeWords[kind] > size)
            return refuse("holds a node cut short");
        // Word 1 of a kind 0 node is an index into the container's rule records, which all its
        // tables share.
        if (kind == 0 && Read32(t + p + 4) >= ruleCount)
            return refuse("names a rule past the rule records");
        // For these kinds word 1 is an index into the table's own variable arrays, so with no
        // variables none of them can appear.
        if ((kind == 1 || kind == 6 || kind == 7) && Read32(t + p + 4) >= uint32_t(n))
            return refuse("names a variable it does not list");
        isNode[p / 4] = 1;
        p += 4u * kNodeWords[kind];
    }
    // Being inside the table is not enough: a branch into the header, a name or the middle of a
    // node finds no mark in isNode and fails. Null passes, with a negative target.
    auto nodeTarget = [&](uint32_t field, uint32_t stored, int64_t* target) {
        return Target(field, stored, size, 4, target) && (*target < 0 || (*target % 4 == 0 && isNode[size_t(*target / 4)]));
    };
    int64_t root;
    if (!nodeTarget(12, Read32(t + 12), &root) || (root >= 0 && root < int64_t(nodesAt)))
        return refuse("has its root outside its nodes");
    // Branch targets by node word, for the check of cycles below.
    std::vector<int32_t> edges;
    // The branches of node w are edges[firstEdge[w]] up to, but not including, edges[firstEdge[w +
    // 1]]. Words that start no node get an empty range, and the extra entry at the end closes the
    // range of the last word.
    std::vector<uint32_t> firstEdge(words + 1, 0);
    for (uint32_t w = 0; w < words; ++w) {
        firstEdge[w] = uint32_t(edges.size());
        if (!isNode[w])
            continue;
        const uint32_t kind = Read32(t + 4 * w);
        for (uint32_t f = kNodeFirstOffset[kind]; f < kNodeWords[kind]; ++f) {
            const uint32_t field = 4 * (w + f);
            int64_t target;
            if (!nodeTarget(field, Read32(t + field), &target))
                return refuse("has a branch that names no node");
            if (target >= 0)
                edges.push_back(int32_t(target / 4));
        }
    }
    firstEdge[words] = uint32_t(edges.size());
    // A walk may never come back to a node it has passed: depth first, a
    // branch into a node still on the path is a cycle.
    std::vector<uint8_t> colour(words, 0);
    // Each entry is a node and its next branch to follow. The path is kept here and not in
    // recursive calls, so a long chain of nodes cannot exhaust the call stack. Colours are 0 for
    // unseen, 1 for on the path and 2 for finished.
    std::vector<std::pair<uint32_t, uint32_t>> stack;
    // Every node serves as a start, not just the root, so a cycle the root cannot reach is refused
    // as well.
    for (uint32_t start = 0; start < words; ++start) {
        if (!isNode[start] || colour[start])
            continue;
        stack.push_back({start, firstEdge[start]});
        colour[start] = 1;
        while (!stack.empty()) {
            auto& top = stack.back();
            if (top.second == firstEdge[top.first + 1]) {
                colour[top.first] = 2;
                stack.pop_back();
                continue;
            }
            // The branch position is advanced before the push below, which may move the stack's
            // storage and leave `top` dangling; `top` must not be used after it.
            const uint32_t next = uint32_t(edges[top.second++]);
            // Only a node still on the path makes a cycle. One that is already finished may be
            // reached again, so branches are free to share a node.
            if (colour[next] == 1)
                return refuse("goes round in a cycle");
            if (colour[next] == 0) {
                colour[next] = 1;
                stack.push_back({next, firstEdge[next]});
            }
        }
    }
    // Sound: turn the offsets into addresses.
    WriteAddr(t + 12, root >= 0 ? t + root : nullptr);
    for (int a = 0; a < 3; ++a)
        WriteAddr(t + arrayFields[a], arrayAt[a] >= 0 ? t + arrayAt[a] : nullptr);
    // The first array is filled from the positions found while scanning the names; whatever the
    // file held in it is overwritten.
    for (int32_t i = 0; i < n; ++i)
        WriteAddr(t + arrayAt[0] + 4 * i, t + nameAt[size_t(i)]);
    Write32(t + 28, 0);
    // isNode still tells where the nodes start, and the kind words can be read again because only
    // offset fields, never word 0, are rewritten.
    for (uint32_t w = 0; w < words; ++w) {
        if (!isNode[w])
            continue;
        const uint32_t kind = Read32(t + 4 * w);
        for (uint32_t f = kNodeFirstOffset[kind]; f < kNodeWords[kind]; ++f) {
            const uint32_t field = 4 * (w + f);
            const uint32_t stored = Read32(t + field);
            WriteAddr(t + field, stored ? TargetOf(t, field, stored) : nullptr);
        }
    }
    // The structure in use begins after the magic, version and size words, 12 bytes into the
    // table.
    return reinterpret_cast<DirectorRuleTable*>(t + 12);
}

// The body of an item of this chunk: its data and the bytes from there to
// the end of the chunk (the header is kept in front of the item).
uint8_t* ItemData(ZkResItem* item, uint32_t* size)
{
    // This relies on ReadChunk having placed the chunk header directly before the item in the same
    // block.
    const auto* header =
        reinterpret_cast<const ZkResChunkHeader*>(reinterpret_cast<const uint8_t*>(item) - kHeaderSize);
    // A 1000-byte body whose data begins 200 bytes in leaves a size of 800. The size is written
    // only on success, so callers start it at 0. It works only while item->data still points at
    // the chunk's data, which is no longer so for a loaded container.
    auto* base = reinterpret_cast<uint8_t*>(item);
    auto* data = static_cast<uint8_t*>(item->data.Get());
    // Every director item is words read in place: data a damaged package
    // puts off a word boundary, or over the item's own record (whose fields
    // are addresses once loaded), is no item's.
    if (!data || data < base + sizeof(ZkResItem) || uint64_t(data - base) > header->size ||
        reinterpret_cast<uintptr_t>(data) % 4 != 0)
        return nullptr;
    *size = header->size - uint32_t(data - base);
    return data;
}

const char* ItemName(const ZkResItem* item) { return item->name ? item->name.Get() : nullptr; }

// The allocation began at the chunk header, so that address, and not the item's, is the one to
// give back.
void FreeBlock(ZkResItem* item) { ZkHeap_Free(reinterpret_cast<uint8_t*>(item) - kHeaderSize); }

int LoadContainer(ZkResItem* item)
{
    uint32_t size = 0;
    uint8_t* data = ItemData(item, &size);
    // Only a loaded container's data is its header: the free that follows a
    // refusal must find nothing of its own to give back.
    item->data = nullptr;
    if (!data)
        return Refuse(ItemName(item), "it holds no data");
    // Only memory already relocated carries the relocated mark; a file
    // that claims it would have its offsets taken for addresses.
    if (size >= 4 && Read32(data) == kContainerRelocated)
        return Refuse(ItemName(item), "it claims to be relocated already");
    DirectorRuleTables* tables = Director_RelocateRuleTables(data, size, ItemName(item));
    if (!tables)
        return 0;
    // Each rule takes 8 bytes in a container already checked against its 32-bit size, so 4 bytes a
    // rule fit in 32 bits. A container without rules is valid and keeps a null array.
    const uint64_t bytes = uint64_t(tables->ruleCount) * 4u;
    auto* lastFired = bytes ? static_cast<float*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), uint32_t(bytes)))
                            : nullptr;
    if (bytes && !lastFired)
        return Refuse(ItemName(item), "no memory for its rule times");
    // Director_BindDataSet puts the same -1 back each time the set is bound.
    for (uint32_t i = 0; i < tables->ruleCount; ++i)
        lastFired[i] = -1.0f;
    tables->lastFired = lastFired;
    // From here on the item's data is the relocated header inside the chunk, which is what
    // ZkRes_FindItem hands to Director_BindDataSet and what FreeContainer expects.
    item->data = tables;
    return 1;
}

void FreeContainer(ZkResItem* item)
{
    auto* tables = static_cast<DirectorRuleTables*>(item->data.Get());
    if (s_bound.tables == tables)
        s_bound.tables = nullptr;
    // The rule times are an allocation of their own, and the pointer to them lies inside the
    // item's block, so they have to go first.
    if (tables && tables->lastFired)
        ZkHeap_Free(tables->lastFired.Get());
    FreeBlock(item);
}

int LoadScripts(ZkResItem* item)
{
    uint32_t size = 0;
    uint8_t* data = ItemData(item, &size);
    if (!data)
        return Refuse(ItemName(item), "its scripts hold no data");
    // Relocation works in place and leaves item->data at the start of the chunk's data, so
    // ItemData can still give its size when the set is bound.
    return Director_RelocateScripts(data, size, ItemName(item));
}

int LoadDebug(ZkResItem* item)
{
    uint32_t size = 0;
    // Debug data holds no offsets to turn into addresses. Its length is checked on use, in
    // Director_FindDebugBlock.
    return ItemData(item, &size) ? 1 : 0;
}

int LoadStrings(ZkResItem* item)
{
    uint32_t size = 0;
    uint8_t* data = ItemData(item, &size);
    if (!data)
        return Refuse(ItemName(item), "its strings hold no data");
    return Director_RelocateStrings(data, size, ItemName(item));
}

int LoadPmdl(ZkResItem* item)
{
    uint32_t size = 0;
    uint8_t* data = ItemData(item, &size);
    if (!data)
        return 0;
    return Pmdl_Relocate(data, size, ItemName(item));
}

void FreeItem(ZkResItem* item)
{
    // Serves several chunk types, so the data is compared with every pointer it could be bound as.
    // The null test keeps an item without data from matching an unbound pointer.
    const void* data = item->data.Get();
    if (data && data == s_bound.scripts)
        s_bound.scripts = nullptr;
    if (data && data == s_bound.debug)
        s_bound.debug = nullptr;
    if (data && data == s_bound.strings)
        s_bound.strings = nullptr;
    FreeBlock(item);
}

struct ChunkKind {
    uint32_t type;
    ZkResLoadCallback load;
    ZkResFreeCallback free;
};

// The order matters: Director_RegisterDataTypes takes the first four by index, so 'PMDL' has to
// stay behind them. The entries are also passed by address to reads that finish later and must
// therefore live as long as the program.
const ChunkKind kChunkKinds[] = {
    {kTypeDrct, LoadContainer, FreeContainer},
    {kTypeDrsc, LoadScripts, FreeItem},
    {kTypeDrbg, LoadDebug, FreeItem},
    {kTypeDrst, LoadStrings, FreeItem},
    {kTypePmdl, LoadPmdl, FreeItem},
};

void OnChunkRead(ZkFile* file, void* body, uint32_t bytes, void* user)
{
    const auto* kind = static_cast<const ChunkKind*>(user);
    const auto* header = reinterpret_cast<const ZkResChunkHeader*>(static_cast<uint8_t*>(body) - kHeaderSize);
    auto* item = static_cast<ZkResItem*>(body);
    // A short or failed read leaves unknown bytes in the record. Without data the load callback
    // refuses the item, and without a name the log falls back on NameOr's default.
    if (bytes != header->size || file->status != kZkFileOk) {
        // Handed on all the same so that the package goes on; refused there.
        item->data = nullptr;
        item->name = nullptr;
    }
    item->type = kind->type;
    ZkRes_AddLoadedItem(item, kind->load, kind->free);
}

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    const ChunkKind* kind = nullptr;
    for (const ChunkKind& k : kChunkKinds)
        if (k.type == header->type)
            kind = &k;
    // The chunk must be able to hold an item record, and adding the header to its size must not
    // wrap, or the block would be smaller than the read.
    if (!kind || header->size < sizeof(ZkResItem) || header->size > 0xFFFFFFFFu - kHeaderSize)
        return 0;
    auto* block = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), header->size + kHeaderSize));
    if (!block)
        return 0;
    // The header goes in before the read starts, since OnChunkRead and ItemData look for it just
    // ahead of the body.
    ZkMem_Copy(block, header, kHeaderSize);
    // If the read is not accepted the block is still ours to free. Once it is, the block goes on
    // to the item, whose free callback gives it back.
    if (!ZkFile_ReadAsync(file, block + kHeaderSize, header->size, OnChunkRead, const_cast<ChunkKind*>(kind))) {
        ZkHeap_Free(block);
        return 0;
    }
    return 1;
}

} // namespace

// ---------------------------------------------------------------------------
// Chunk types

int Director_RegisterDataTypes()
{
    // A repeated call does nothing, so the same handler objects are not registered twice.
    if (s_registered)
        return 1;
    int ok = 1;
    for (int i = 0; i < 4; ++i)
        ok &= ZkRes_RegisterTypeHandler(&s_handlers[i], kChunkKinds[i].type, ReadChunk);
    s_registered = true;
    return ok;
}

void Director_UnregisterDataTypes()
{
    if (!s_registered)
        return;
    for (ZkResTypeHandler& h : s_handlers)
        ZkRes_UnregisterTypeHandler(&h);
    s_registered = false;
}

int Pmdl_RegisterType()
{
    if (s_pmdlRegistered)
        return 1;
    s_pmdlRegistered = true;
    // Uses the same reader as the director's chunks; ReadChunk picks the callbacks by the type in
    // the chunk header.
    return ZkRes_RegisterTypeHandler(&s_pmdlHandler, kTypePmdl, ReadChunk);
}

void Pmdl_UnregisterType()
{
    if (!s_pmdlRegistered)
        return;
    ZkRes_UnregisterTypeHandler(&s_pmdlHandler);
    s_pmdlRegistered = false;
}

// ---------------------------------------------------------------------------
// Relocation

DirectorRuleTables* Director_RelocateRuleTables(void* data, uint32_t size, const char* name)
{
    auto* b = static_cast<uint8_t*>(data);
    if (!b || size < kContainerHeaderSize) {
        Refuse(name, "its rule container is cut short");
        return nullptr;
    }
    // Calling this again on relocated memory is harmless and yields the same header. LoadContainer
    // turns the mark away before it gets here, as there the bytes come from a file.
    if (Read32(b) == kContainerRelocated)
        return reinterpret_cast<DirectorRuleTables*>(b + 12);
    if (Read32(b) != kContainerMagic || Read16(b + 4) != 0 || Read16(b + 6) != 1) {
        Refuse(name, "its rule container has a wrong magic or version");
        return nullptr;
    }
    // n entries and m rules are laid out as n name words, n table words and m records of 8 bytes.
    // With n = 3 and m = 2 the names are at 36, the tables at 48, the rules at 60 and the text
    // from 76. Entry 0 is written unconditionally below, so n = 0 is refused.
    const uint32_t n = Read32(b + 12);
    const uint32_t m = Read32(b + 24);
    const uint64_t packed = uint64_t(kContainerHeaderSize) + 8ull * n + 8ull * m;
    if (n == 0 || packed > size) {
        Refuse(name, "its entry and rule counts run past its end");
        return nullptr;
    }
    uint8_t* names = b + kContainerHeaderSize;
    uint8_t* tables = names + 4ull * n;
    uint8_t* rules = tables + 4ull * n;
    uint32_t at = uint32_t(packed);
    WriteAddr(names, kEmptyName);
    // The text holds no name for entry 0, so the first string belongs to entry 1 and n entries
    // need n - 1 strings.
    for (uint32_t i = 1; i < n; ++i) {
        const void* end = at < size ? std::memchr(b + at, 0, size - at) : nullptr;
        if (!end) {
            Refuse(name, "its event names run past its end");
            return nullptr;
        }
        WriteAddr(names + 4 * i, b + at);
        at = uint32_t(static_cast<const uint8_t*>(end) - b) + 1;
    }
    // The tables one after another; a table that cannot be read stops the
    // walk, and every later one is refused with it.
    Write32(tables, 0);
    at = Align4(at);
    bool lost = false;
    // A table's place in the walk is its event id. One that is refused leaves a null entry and the
    // container is still accepted, so users of the tables must expect nulls.
    for (uint32_t i = 1; i < n; ++i) {
        DirectorRuleTable* table = nullptr;
        if (!lost && at <= size) {
            const uint32_t avail = size - at;
            // These are the conditions for stepping over a table. If they hold, the walk goes on
            // even when RelocateTable refuses the contents; if not, the start of the next table is
            // unknown. RelocateTable is called in both cases so that the reason is logged.
            const bool readable = avail >= 12 && Read32(b + at) == kTableMagic && Read32(b + at + 8) >= kTableHeaderSize &&
                                  Read32(b + at + 8) <= avail && Read32(b + at + 8) % 4 == 0;
            const uint32_t tableSize = readable ? Read32(b + at + 8) : 0;
            table = RelocateTable(b + at, avail, m, i, name);
            if (readable)
                at += tableSize;
            else
                lost = true;
        } else if (!lost) {
            lost = true;
        }
        WriteAddr(tables + 4 * i, table);
    }
    auto* header = reinterpret_cast<DirectorRuleTables*>(b + 12);
    header->tables = reinterpret_cast<Ptr32<DirectorRuleTable>*>(tables);
    header->names = reinterpret_cast<Ptr32<const char>*>(names);
    header->rules = reinterpret_cast<DirectorRule*>(rules);
    // Left null here; LoadContainer allocates the array after this returns.
    header->lastFired = nullptr;
    // The mark is set last, so a container given up halfway never passes for a relocated one.
    Write32(b, kContainerRelocated);
    return header;
}

namespace {

// A count at `countAt` and from `firstAt` that many offsets, each of whose
// targets `holds` accepts; all are checked before any is relocated.
struct OffsetTable {
    uint32_t countAt;
    uint32_t firstAt;
    const char* what;             // "script", "string"
    // Called only with a target inside the chunk that has at least 2 bytes after it; any further
    // room or alignment is for this function to check.
    bool (*holds)(const uint8_t* b, uint32_t size, uint32_t at);
};

int RelocateOffsetTable(void* data, uint32_t size, const char* name, const OffsetTable& table)
{
    auto* b = static_cast<uint8_t*>(data);
    char why[96];
    // The count lies in the word just before firstAt in both layouts, so this also makes it
    // readable.
    if (!b || size < table.firstAt) {
        ZkString_PrintfMax(why, int(sizeof why), "its %s table is cut short", table.what);
        return Refuse(name, why);
    }
    const uint32_t count = Read32(b + table.countAt);
    if (uint64_t(table.firstAt) + 4ull * count > size) {
        ZkString_PrintfMax(why, int(sizeof why), "its %s count runs past its end", table.what);
        return Refuse(name, why);
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t field = table.firstAt + 4 * i;
        int64_t at;
        // Null is refused here, unlike in the rule tables, which is why the second loop can
        // relocate every entry without testing for it.
        if (!Target(field, Read32(b + field), size, 2, &at) || at < 0 || !table.holds(b, size, uint32_t(at))) {
            ZkString_PrintfMax(why, int(sizeof why), "%s %u lies outside its chunk", table.what, i);
            return Refuse(name, why);
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t field = table.firstAt + 4 * i;
        WriteAddr(b + field, TargetOf(b, field, Read32(b + field)));
    }
    return 1;
}

// A script: its flag word, its count and its commands inside the chunk.
bool HoldsScript(const uint8_t* b, uint32_t size, uint32_t at)
{
    // The order of the tests matters: the count may be read only once the 8 bytes in front of the
    // commands are known to be there. A script at 16 with 3 commands needs 16 + 8 + 12 = 36 bytes.
    return at % 4 == 0 && uint64_t(at) + 8 <= size && uint64_t(at) + 8 + 4ull * Read32(b + at + 4) <= size;
}

// A 16-bit string terminated inside the chunk.
bool HoldsString(const uint8_t* b, uint32_t size, uint32_t at)
{
    if (at % 2 != 0)
        return false;
    // The position is 64 bits wide so that p + 2 cannot wrap in a chunk close to the 32-bit limit.
    for (uint64_t p = at; p + 2 <= size; p += 2)
        if (Read16(b + p) == 0)
            return true;
    return false;
}

} // namespace

int Director_RelocateScripts(void* data, uint32_t size, const char* name)
{
    // The count is at byte 4 and the offsets start at 8, which is where Director_GetScript looks
    // for them, behind the DirectorScripts header.
    return RelocateOffsetTable(data, size, name, {4, 8, "script", HoldsScript});
}

int Director_RelocateStrings(void* data, uint32_t size, const char* name)
{
    return RelocateOffsetTable(data, size, name, {0, 4, "string", HoldsString});
}

int Pmdl_Relocate(void* data, uint32_t size, const char* name)
{
    auto* b = static_cast<uint8_t*>(data);
    if (!b || size < 40)
        return Refuse(name, "its model table is cut short");
    // Header offsets, then the record fields and the two arrays' entries;
    // everything is checked before anything is written.
    const uint32_t headerFields[] = {4, 32, 12, 36, 20, 28};
    int64_t at[6];
    for (int i = 0; i < 6; ++i)
        if (!Target(headerFields[i], Read32(b + headerFields[i]), size, 1, &at[i]))
            return Refuse(name, "a model header offset lies outside its chunk");
    struct Array {
        uint32_t countField;
        int64_t at;
        uint32_t stride;
        uint32_t fields[2];
        int fieldCount;
    } arrays[] = {
        {0, at[0], 4, {0, 0}, 1},
        {8, at[2], 4, {0, 0}, 1},
        {24, at[5], 16, {4, 8}, 2},
    };
    for (const Array& a : arrays) {
        const uint32_t count = Read32(b + a.countField);
        if (count == 0)
            continue;
        // A null array is accepted only with a count of 0. The product is made in 64 bits, since a
        // large count times 16 would wrap in 32.
        if (a.at < 0 || a.at % 4 != 0 || uint64_t(a.at) + uint64_t(count) * a.stride > size)
            return Refuse(name, "a model array runs past its end");
        for (uint32_t k = 0; k < count; ++k)
            for (int f = 0; f < a.fieldCount; ++f) {
                // In the 16-byte records the offsets are at 4 and 8: for an array at 40, record 2
                // has its second one at 40 + 32 + 8 = 80.
                const uint32_t field = uint32_t(a.at) + k * a.stride + a.fields[f];
                int64_t t;
                if (!Target(field, Read32(b + field), size, 1, &t))
                    return Refuse(name, "a model offset lies outside its chunk");
            }
    }
    // Runs only after every array has passed. The arrays' places come from the saved offsets in
    // `at`, and the count words are not among the fields rewritten.
    for (const Array& a : arrays) {
        const uint32_t count = Read32(b + a.countField);
        for (uint32_t k = 0; count && k < count; ++k)
            for (int f = 0; f < a.fieldCount; ++f) {
                const uint32_t field = uint32_t(a.at) + k * a.stride + a.fields[f];
                const uint32_t v = Read32(b + field);
                WriteAddr(b + field, v ? TargetOf(b, field, v) : nullptr);
            }
    }
    for (int i = 0; i < 6; ++i)
        WriteAddr(b + headerFields[i], at[i] >= 0 ? b + at[i] : nullptr);
    return 1;
}

// ---------------------------------------------------------------------------
// Binding

int Director_BindRuleTable(DirectorRuleTable* table, const DirectorVariableBinding* binding)
{
    if (!table)
        return -1;
    table->binding = binding;
    int result = 1;
    // Every slot is cleared before the first lookup, so no value from an earlier binding is left
    // while the resolver runs.
    for (int32_t i = 0; i < table->varCount; ++i)
        table->values[i] = nullptr;
    for (int32_t i = 0; i < table->varCount; ++i) {
        const DirectorVariable* entry = nullptr;
        // A variable that cannot be resolved gets a null value and makes the result -1, but the
        // loop goes on and the others are still bound. Without a binding or resolver all of them
        // end up null.
        if (!binding || !binding->resolve || !binding->resolve(table->hints[i], table->names[i].Get(), &entry) ||
            !entry) {
            result = -1;
            entry = nullptr;
        }
        table->values[i] = entry;
    }
    return result;
}

int Director_BindDataSet(const char* name)
{
    // Drops the previous set without freeing anything. The name is kept as a pointer, so the
    // caller's string has to outlive the binding.
    s_bound = {};
    s_bound.name = name;
    auto* tables = static_cast<DirectorRuleTables*>(ZkRes_FindItem(nullptr, kTypeDrct, name));
    if (tables) {
        s_bound.tables = tables;
        // Entry 0 never has a table, and refused tables are null. The result of binding is not
        // used: a table with unresolved variables stays in the set.
        for (uint32_t i = 1; i < tables->count; ++i)
            if (DirectorRuleTable* t = tables->tables[i].Get())
                Director_BindRuleTable(t, s_binding);
    }
    // The packages are searched by hand because the item record itself is needed to work out the
    // size. The first match with data wins for each type, so scripts and debug data may come from
    // different packages.
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next) {
        ZkResItem* scripts = s_bound.scripts ? nullptr : ZkRes_FindItemInPackage(p, kTypeDrsc, name);
        if (scripts && scripts->data) {
            s_bound.scripts = static_cast<DirectorScripts*>(scripts->data.Get());
            ItemData(scripts, &s_bound.scriptsSize);
        }
        ZkResItem* debug = s_bound.debug ? nullptr : ZkRes_FindItemInPackage(p, kTypeDrbg, name);
        if (debug && debug->data) {
            s_bound.debug = static_cast<const uint8_t*>(debug->data.Get());
            ItemData(debug, &s_bound.debugSize);
        }
    }
    // No size is kept for the strings: each one was checked for a terminator on loading, and the
    // count in the first word bounds the index.
    s_bound.strings = static_cast<const uint32_t*>(ZkRes_FindItem(nullptr, kTypeDrst, name));
    if (tables) {
        DirectorRule* rules = tables->rules.Get();
        float* lastFired = tables->lastFired.Get();
        for (uint32_t i = 0; i < tables->ruleCount; ++i) {
            // Adds 0 to 5, so a tie of 10 becomes 10 to 15. The sum is written back to the loaded
            // record, so binding the same data again adds to it once more. Each rule draws one
            // number from the game's generator, and the rule count thus affects later draws.
            rules[i].tie = uint16_t(rules[i].tie + uint32_t(ZkRandom_Next(&g_GameRandom)) % 6u);
            if (lastFired)
                lastFired[i] = -1.0f;
        }
    }
    // Success is reported even if nothing was found by that name; the getters then return null.
    return 1;
}

void Director_UnbindDataSet() { s_bound = {}; }

const DirectorRuleTables* Director_GetRuleTables() { return s_bound.tables; }
const DirectorScripts* Director_GetScripts() { return s_bound.scripts; }

DirectorScript* Director_GetScript(uint32_t index)
{
    if (!s_bound.scripts || index >= s_bound.scripts->count)
        return nullptr;
    // The entries follow the header directly and already hold addresses, relocated when the chunk
    // was loaded.
    const auto* offsets = reinterpret_cast<const Ptr32<DirectorScript>*>(s_bound.scripts + 1);
    return offsets[index].Get();
}

const char* Director_FindDebugBlock(const DirectorScript* script)
{
    if (!script || !s_bound.debug || !s_bound.scripts)
        return nullptr;
    const auto* offsets = reinterpret_cast<const Ptr32<DirectorScript>*>(s_bound.scripts + 1);
    // Debug blocks have no key of their own; they run parallel to the scripts. The script's index
    // is found by comparing addresses, so only a script of the bound set can match. Script 2 uses
    // bytes 392 to 587, and null is returned if the debug data is shorter than 588.
    for (uint32_t i = 0; i < s_bound.scripts->count; ++i)
        if (offsets[i].Get() == script)
            return uint64_t(i + 1) * kDebugBlockSize <= s_bound.debugSize
                       ? reinterpret_cast<const char*>(s_bound.debug + uint64_t(i) * kDebugBlockSize)
                       : nullptr;
    return nullptr;
}

const ZkWChar* Director_GetString(uint32_t index)
{
    // Word 0 is the count and the addresses start at word 1.
    if (!s_bound.strings || index >= s_bound.strings[0])
        return nullptr;
    const auto* offsets = reinterpret_cast<const Ptr32<const ZkWChar>*>(s_bound.strings + 1);
    return offsets[index].Get();
}

void Director_SetVariableBinding(const DirectorVariableBinding* binding)
{
    // Null brings back the default binding. The change takes effect at the next
    // Director_BindDataSet; tables already bound keep what they have. Only the pointer is stored,
    // so the object must stay alive.
    s_binding = binding ? binding : &s_variableBinding;
}
