#include "Game/gfx/zktexstream.h"

#include <cstddef>
#include <cstring>

#include "Game/core/zkcache.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zktexupload.h"
#include "Platform/ee/ee_cache.h"
#include "Platform/ee/ee_list.h"
#include "Platform/gs/vif.h"

namespace {

ZkTexStreamHeader s_header;
ZkTexSchedule s_records[3];

constexpr int kUsed = 0;    // also the address list's sentinel
constexpr int kFree = 1;
constexpr int kSpare = 2;
constexpr int kFirstBlock = 3;
// A block used within this many uses is not evicted by the least-recently
// used walk, nor within 2 by the window search: the VIF1 stream may still be
// drawing with it.
constexpr uint32_t kLruWindow = 6;
constexpr uint32_t kSlideWindow = 2;
constexpr uint64_t kTex0CbpMask = 0x3FFFull << 37;
constexpr uint16_t kRenderTarget = 0x200;
// Bind records a chain walk follows at most: far more than any list holds.
constexpr uint32_t kMaxChainRecords = 1u << 20;

uint32_t ReadWord(uint32_t address)
{
    uint32_t v;
    std::memcpy(&v, Ee_FromAddr<const void>(address), 4);
    return v;
}

void WriteWord(uint32_t address, uint32_t v) { std::memcpy(Ee_FromAddr<void>(address), &v, 4); }

// ---- The node lists ------------------------------------------------------------------

// Each node is on the used, the free or the spare ring (nodes 0, 1 and 2
// anchor them), and each block also on the address ring (node 0 again). A
// node taken off a list ring is left linked to itself.
using ListRing = ZkRingLink<&ZkTexCacheNode::next, &ZkTexCacheNode::prev>;
using AddrRing = ZkRingLink<&ZkTexCacheNode::addrNext, &ZkTexCacheNode::addrPrev>;
// The three schedule records take turns, in a ring of their own.
using ScheduleRing = ZkRingLink<&ZkTexSchedule::next>;

ZkTexCacheNode& At(ZkTexCache* c, int i) { return c->nodes[i]; }
int Next(ZkTexCache* c, int i) { return i + c->nodes[i].next; }
int Prev(ZkTexCache* c, int i) { return i + c->nodes[i].prev; }
int AddrNext(ZkTexCache* c, int i) { return i + c->nodes[i].addrNext; }
int AddrPrev(ZkTexCache* c, int i) { return i + c->nodes[i].addrPrev; }

void Unlink(ZkTexCache* c, int list, int i) { ZkList_Remove<ListRing>(&At(c, list), &At(c, i)); }
void PushFront(ZkTexCache* c, int list, int i) { ZkList_PushFront<ListRing>(&At(c, list), &At(c, i)); }
void AddrInsertAfter(ZkTexCache* c, int at, int i) { ZkList_InsertAfter<AddrRing>(&At(c, at), &At(c, i)); }
// A block that leaves the address ring becomes a spare node, whose address
// links are written again when it is next placed.
void AddrUnlink(ZkTexCache* c, int i) { ZkList_Unlink<AddrRing>(&At(c, kUsed), &At(c, i)); }

bool IsFree(ZkTexCache* c, int i) { return i >= kFirstBlock && !c->nodes[i].owner; }

// A node for a new block: a spare one, else a fresh one while there are.
int NewNode(ZkTexCache* c)
{
    int i = Next(c, kSpare);
    if (i != kSpare) {
        Unlink(c, kSpare, i);
        return i;
    }
    if (c->nodesUsed >= kZkTexCacheMaxNodes)
        return 0;
    i = c->nodesUsed++;
    ZkMem_Set(&c->nodes[i], 0, sizeof c->nodes[i]);
    return i;
}

uint32_t Age(const ZkTexCache* c, const ZkTexCacheNode& n) { return uint32_t(c->useCounter - n.lastUse) & 0xFFFF; }

// Frees a used block (it leaves the used list): its owner is no longer
// resident.
int Evict(ZkTexCache* c, int i, uint32_t* evictedMark)
{
    ZkTexCacheNode& n = At(c, i);
    if (n.lastMark > *evictedMark)
        *evictedMark = n.lastMark;
    if (ZkTexture* owner = n.owner.Get())
        owner->vramSlot = 0;
    Unlink(c, kUsed, i);
    return ZkTexCache_Release(c, i);
}

// The window search: consecutive blocks in address order, none used within
// the last 2 uses, whose chunks reach the need; the cheapest per chunk by
// the ages of what it would evict.
int CheapestWindow(ZkTexCache* c, uint32_t need)
{
    auto cost = [&](int i) { return IsFree(c, i) ? 0ull : uint64_t(At(c, i).lastUse) * At(c, i).chunkCount; };
    int best = 0;
    uint64_t bestCost = 0, bestTotal = 0;
    int s = AddrNext(c, kUsed), e = s;
    uint64_t total = 0, sum = 0;
    for (;;) {
        while (total < need && e != kUsed) {
            if (!IsFree(c, e) && Age(c, At(c, e)) < kSlideWindow) {
                s = e = AddrNext(c, e);
                total = sum = 0;
                continue;
            }
            total += At(c, e).chunkCount;
            sum += cost(e);
            e = AddrNext(c, e);
        }
        if (total < need)
            break;
        if (!best || sum * bestTotal < bestCost * total) {
            best = s;
            bestCost = sum;
            bestTotal = total;
        }
        total -= At(c, s).chunkCount;
        sum -= cost(s);
        s = AddrNext(c, s);
    }
    return best;
}

// ---- The schedule build -----------------------------------------------------------------

struct Build {
    ZkTexSchedule* s;
    ZkTexCache cache;
    uint32_t cacheChunks;
    ZkTexture* white;
    ZkVramDescriptor fallback;   // the white texture's own page; address 0: none
    bool fallbackSent;
};

bool Resident(ZkTexCache* c, const ZkTexture* t)
{
    const uint32_t slot = t->vramSlot;
    return slot >= kFirstBlock && slot < c->nodesUsed && c->nodes[slot].owner.Get() == t;
}

void Touch(ZkTexCache* c, int i, uint32_t mark)
{
    Unlink(c, kUsed, i);
    PushFront(c, kUsed, i);
    ++c->useCounter;
    At(c, i).lastUse = c->useCounter;
    At(c, i).lastMark = uint16_t(mark);
}

bool Record(ZkTexSchedule* s, uint32_t mark, uint32_t evicted, ZkTexture* t, const ZkVramDescriptor& d)
{
    if (s->write.Get() == s->entries + kZkTexMaxUploads)
        return false;   // the texture keeps its place but is not sent
    *s->write.Get() = {uint16_t(mark), uint16_t(evicted), t, d};
    s->write = s->write.Get() + 1;
    return true;
}

// A place for a texture that is not resident, its images and its upload.
int Acquire(Build& b, ZkTexture* t, uint32_t mark)
{
    ZkTexCache* c = &b.cache;
    // A palette variant draws its parent's pixels, bound just before it.
    ZkTexture* parent = (t->flags & kZkTexturePaletteVariant) ? t->parent.Get() : nullptr;
    if ((t->flags & kZkTexturePaletteVariant) && (!parent || !Resident(c, parent)))
        return 0;
    const uint32_t size = ZkTexture_GetVramSize(t);
    uint32_t chunks = (size + kZkTexChunkBytes - 1) / kZkTexChunkBytes;
    chunks = chunks ? chunks : 1;
    if (chunks > b.cacheChunks)
        return 0;
    uint32_t evicted = 0;
    const int i = ZkTexCache_Allocate(c, t, chunks, &evicted);
    if (!i)
        return 0;
    ZkTexCacheNode& n = At(c, i);
    PushFront(c, kUsed, i);
    ++c->useCounter;
    n.lastUse = c->useCounter;
    n.lastMark = uint16_t(mark);
    const uint32_t levels = t->levels ? t->levels : 1;
    const ZkVramDescriptor d = {s_header.memoryBase + n.firstChunk * kZkTexChunkBytes, 0, uint16_t(levels - 1)};
    ZkTexture_GetTex0(t, &d, n.images);
    if (parent) {
        const ZkTexCacheNode& p = At(c, parent->vramSlot);
        uint64_t tex0 = (p.images[0] & ~kTex0CbpMask) | (n.images[0] & kTex0CbpMask);
        if (const ZkClut* clut = parent->clut.Get())
            tex0 ^= clut->tex0Clut;
        if (const ZkClut* clut = t->clut.Get())
            tex0 |= clut->tex0Clut;
        n.images[0] = tex0;
        for (int k = 1; k < 4; ++k)
            n.images[k] = p.images[k];
    }
    Record(b.s, mark, evicted, t, d);
    return i;
}

// The white texture at its own page, for a bind that found no place; its
// upload goes with the first such bind of the frame. False when nothing is
// there to draw with (no white texture, no room for its page).
bool Fallback(Build& b, uint32_t mark, uint64_t images[4], bool* irq)
{
    if (!b.white || !b.fallback.address) {
        ZkMem_Set(images, 0, 32);
        return false;
    }
    ZkTexture_GetTex0(b.white, &b.fallback, images);
    if (!b.fallbackSent && mark && Record(b.s, mark, 0, b.white, b.fallback)) {
        b.fallbackSent = true;
        *irq = true;
    }
    return true;
}

// Where the white texture goes when a bind finds no place: the memory past
// the last whole chunk when it holds it (8,192 bytes with the default
// layout), else the last chunk, taken from the cache. Answers the chunks the
// cache hands out; address 0: no place.
uint32_t PlaceFallback(const ZkTexture* white, ZkVramDescriptor* d)
{
    uint32_t chunks = s_header.chunkCount;
    *d = {0, 0, 0};
    if (!white)
        return chunks;
    const uint32_t need = ZkTexture_GetVramSize(white);
    const uint32_t used = chunks * kZkTexChunkBytes;
    const uint32_t rest = s_header.memorySize > used ? s_header.memorySize - used : 0;
    if (need <= rest) {
        d->address = s_header.memoryBase + used;
    } else if (need <= kZkTexChunkBytes && chunks > 0) {
        --chunks;
        d->address = s_header.memoryBase + chunks * kZkTexChunkBytes;
    }
    d->lastLevel = uint16_t(white->levels ? white->levels - 1 : 0);
    return chunks;
}

uint32_t CountBinds()
{
    uint32_t n = 0;
    for (ZkTexChain& chain : s_header.chains)
        for (uint32_t link = chain.head; link && n < kMaxChainRecords; link = ReadWord(link))
            ++n;
    return n;
}

// ---- Playback -----------------------------------------------------------------------

uint32_t Mark() { return Vif1_ReadRegister(kVif1Mark); }
void CancelStall() { Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel); }

void SetIrq(ZkTexSchedule* s, uint32_t mark, bool on)
{
    if (mark == 0 || mark >= s->markCount || !s->markTable[mark])
        return;
    const uint32_t code = ReadWord(s->markTable[mark]);
    WriteWord(s->markTable[mark], on ? code | kZkVifIrq : code & ~kZkVifIrq);
}

// Starts the upload of the entry at the read pointer; false when none was
// started (no SIGNAL will come).
bool Begin(ZkTexSchedule* s)
{
    ZkTexUpload* e = s->read.Get();
    ZkTexture* t = e->texture.Get();
    return t && t->upload && t->upload.Get()(t, &e->destination, nullptr) != 0;
}

bool Finish(ZkTexSchedule* s);

// The entry at the read pointer: it waits for a mark, or starts now.
void Next(ZkTexSchedule* s)
{
    while (s->read.Get() != s->write.Get()) {
        const ZkTexUpload* e = s->read.Get();
        const uint32_t mark = Mark();
        uint32_t wait = 0;
        if (e->evictedMark && mark < uint32_t(e->evictedMark) + 2)
            wait = uint32_t(e->evictedMark) + 2;
        // A render target is made from the frame drawn up to its bind.
        const ZkTexture* t = e->texture.Get();
        if (t && (t->flags & kRenderTarget) && mark < e->mark)
            wait = e->mark;
        if (wait) {
            SetIrq(s, wait, true);
            s->pendingMark = wait;
            return;
        }
        if (Begin(s))
            return;
        // Nothing to wait for: as if it had been sent.
        if (!Finish(s))
            return;
    }
}

// The upload at the read pointer ended. True when the next one is to be
// looked at.
bool Finish(ZkTexSchedule* s)
{
    if (s->read.Get() == s->write.Get())
        return false;
    const ZkTexUpload* done = s->read.Get();
    s->read = s->read.Get() + 1;
    SetIrq(s, done->mark, false);
    const ZkTexUpload* next = s->read.Get();
    // The stall ends unless VIF1 already waits on the next upload too (two
    // uploads for one bind).
    if (s->stalled && (next == s->write.Get() || Mark() < next->mark)) {
        s->stalled = 0;
        CancelStall();
    }
    return next != s->write.Get();
}

} // namespace

// ---- The cache ----------------------------------------------------------------------

void ZkTexCache_Init(ZkTexCache* c, uint32_t chunks)
{
    // Nodes past the first block are cleared as they are taken: the frame's
    // cache is built anew every frame, and all 126 nodes are 6 KB to clear.
    ZkMem_Set(c, 0, uint32_t(offsetof(ZkTexCache, nodes) + (kFirstBlock + 1) * sizeof(ZkTexCacheNode)));
    c->useCounter = 2;
    c->nodesUsed = kFirstBlock + 1;
    if (chunks == 0)
        return;
    ZkTexCacheNode& n = c->nodes[kFirstBlock];
    n.firstChunk = 0;
    n.chunkCount = uint16_t(chunks);
    AddrInsertAfter(c, kUsed, kFirstBlock);
    PushFront(c, kFree, kFirstBlock);
}

int ZkTexCache_Release(ZkTexCache* c, int i)
{
    const int p = AddrPrev(c, i);
    if (IsFree(c, p) && At(c, p).firstChunk + At(c, p).chunkCount == At(c, i).firstChunk) {
        At(c, p).chunkCount = uint16_t(At(c, p).chunkCount + At(c, i).chunkCount);
        AddrUnlink(c, i);
        PushFront(c, kSpare, i);
        Unlink(c, kFree, p);
        i = p;
    }
    const int n = AddrNext(c, i);
    if (IsFree(c, n) && At(c, i).firstChunk + At(c, i).chunkCount == At(c, n).firstChunk) {
        At(c, n).firstChunk = At(c, i).firstChunk;
        At(c, n).chunkCount = uint16_t(At(c, n).chunkCount + At(c, i).chunkCount);
        AddrUnlink(c, i);
        PushFront(c, kSpare, i);
        Unlink(c, kFree, n);
        i = n;
    }
    ZkTexCacheNode& node = At(c, i);
    node.owner = nullptr;
    node.lastUse = 0;
    node.lastMark = 0;
    PushFront(c, kFree, i);
    return i;
}

int ZkTexCache_Allocate(ZkTexCache* c, ZkTexture* texture, uint32_t chunks, uint32_t* evictedMark)
{
    int best = 0;
    // The smallest free block that holds it.
    for (int i = Next(c, kFree); i != kFree; i = Next(c, i))
        if (At(c, i).chunkCount >= chunks && (!best || At(c, i).chunkCount < At(c, best).chunkCount))
            best = i;
    // The least recently used block that holds it.
    if (!best)
        for (int i = Prev(c, kUsed); i != kUsed && Age(c, At(c, i)) >= kLruWindow; i = Prev(c, i))
            if (At(c, i).chunkCount >= chunks) {
                best = Evict(c, i, evictedMark);
                break;
            }
    // Neighbouring blocks evicted together, from the first on until the
    // freed block holds it.
    if (!best)
        for (int i = CheapestWindow(c, chunks); i != kUsed;) {
            const int after = AddrNext(c, i);
            const int merged = IsFree(c, i) ? i : Evict(c, i, evictedMark);
            if (At(c, merged).chunkCount >= chunks) {
                best = merged;
                break;
            }
            i = after;
        }
    if (!best)
        return 0;
    Unlink(c, kFree, best);
    ZkTexCacheNode& n = At(c, best);
    // Owned before the split, so that the remainder's release does not
    // merge back into it.
    n.owner = texture;
    texture->vramSlot = uint8_t(best);
    if (n.chunkCount > chunks) {
        if (const int rest = NewNode(c)) {
            ZkTexCacheNode& r = At(c, rest);
            r.firstChunk = uint16_t(n.firstChunk + chunks);
            r.chunkCount = uint16_t(n.chunkCount - chunks);
            r.owner = nullptr;
            n.chunkCount = uint16_t(chunks);
            AddrInsertAfter(c, best, rest);
            ZkTexCache_Release(c, rest);
        }
    }
    return best;
}

// ---- The stream ---------------------------------------------------------------------

void ZkTexStream_Init()
{
    ZkMem_Set(&s_header, 0, sizeof s_header);
    ZkMem_Set(s_records, 0, sizeof s_records);
    ZkList_InitAnchor<ScheduleRing>(&s_records[0]);
    for (int i = 1; i < 3; ++i)
        ZkList_InsertAfter<ScheduleRing>(&s_records[i - 1], &s_records[i]);
    for (ZkTexSchedule& r : s_records)
        r.read = r.write = r.entries;
    s_header.build = s_header.play = &s_records[0];
}

void ZkTexCache_SetMemory(uint32_t base, uint32_t size)
{
    s_header.memoryBase = base;
    s_header.memorySize = size;
    const uint32_t chunks = size / kZkTexChunkBytes;
    s_header.chunkCount = chunks > kZkTexMaxChunks ? kZkTexMaxChunks : chunks;
}

uint32_t ZkTexCache_GetMemoryBase() { return s_header.memoryBase; }
uint32_t ZkTexCache_GetMemorySize() { return s_header.memorySize; }
uint32_t ZkTexCache_GetChunkCount() { return s_header.chunkCount; }

void ZkTexStream_ResetChains()
{
    for (ZkTexChain& chain : s_header.chains)
        chain = {0, 0, nullptr};
}

uint32_t ZkTexStream_BindBytes(const ZkTexture* texture)
{
    uint32_t bytes = 0;
    for (int depth = 0; texture && depth < 4; ++depth) {
        if (texture->flags & kZkTextureVramResident)
            return bytes + kZkBindResidentBytes;
        bytes += kZkBindRecordBytes;
        texture = (texture->flags & kZkTexturePaletteVariant) ? texture->parent.Get() : nullptr;
    }
    return bytes;
}

namespace {

bool BindInto(ZkTexChain* chain, ZkTexture* texture, int depth)
{
    if (!texture || texture == chain->lastTexture.Get())
        return true;
    if (texture->flags & kZkTextureVramResident) {
        if (!ZkDma_HasRoom(kZkBindResidentBytes))
            return false;
        uint64_t images[4];
        ZkTexture_GetTex0(texture, nullptr, images);
        ZkDma_Word(kZkBindUnpack);
        ZkDma_Bytes(images, sizeof images);
        chain->lastTexture = texture;
        return true;
    }
    // A palette variant's pixels come with its parent.
    if ((texture->flags & kZkTexturePaletteVariant) && texture->parent && depth < 3 &&
        !BindInto(chain, texture->parent.Get(), depth + 1))
        return false;
    if (!ZkDma_HasRoom(kZkBindRecordBytes))
        return false;
    const uint32_t record = g_ZkDmaLists[g_ZkCurrentList].writePointer;
    const uint32_t link = record + 8;
    const uint32_t words[10] = {kZkVifNop, kZkBindUnpack, 0, Ee_AddrOf(texture), record, 0, 0, 0, 0, 0};
    ZkDma_Bytes(words, sizeof words);
    if (chain->tail)
        WriteWord(chain->tail, link);
    else
        chain->head = link;
    chain->tail = link;
    chain->lastTexture = texture;
    return true;
}

} // namespace

bool ZkTexStream_BindInto(ZkTexChain* chain, ZkTexture* texture) { return BindInto(chain, texture, 0); }

void ZkRender_BindTexture(ZkTexture* texture)
{
    BindInto(&s_header.chains[g_ZkCurrentList & 1u], texture, 0);
}

void ZkTexStream_AppendChain(uint32_t firstLink, uint32_t lastLink, ZkTexture* lastTexture)
{
    ZkTexChain& chain = s_header.chains[g_ZkCurrentList & 1u];
    if (firstLink && lastLink) {
        if (chain.tail)
            WriteWord(chain.tail, firstLink);
        else
            chain.head = firstLink;
        chain.tail = lastLink;
        WriteWord(lastLink, 0);
    }
    chain.lastTexture = lastTexture;
}

void ZkTexStream_BuildSchedule()
{
    Build b;
    b.s = s_header.build.Get();
    ZkTexSchedule* s = b.s;
    s->read = s->write = s->entries;
    s->pendingMark = 0;
    s->stalled = 0;
    b.white = ZkMaterial_GetWhiteTexture();
    b.fallbackSent = false;
    b.cacheChunks = PlaceFallback(b.white, &b.fallback);
    ZkTexCache_Init(&b.cache, b.cacheChunks);
    ZkTexCache* c = &b.cache;

    // Marks are 16-bit and the table has 1,536 entries: binds past mark
    // 1,535 are not marked, so nothing can be uploaded for them. They draw
    // with what is resident, else with the white texture, sent first.
    const bool unmarked = CountBinds() >= kZkTexMarkTableSize;
    bool whiteFirst = unmarked && b.white && b.fallback.address;
    uint32_t mark = 1, records = 0;
    for (ZkTexChain& chain : s_header.chains) {
        if (chain.tail)
            WriteWord(chain.tail, 0);
        for (uint32_t link = chain.head; link && records < kMaxChainRecords; ++records) {
            const uint32_t next = ReadWord(link);
            ZkTexture* t = Ee_FromAddr<ZkTexture>(ReadWord(link + 4));
            const uint32_t unpack = link - 4;
            const bool marked = mark < kZkTexMarkTableSize;
            bool irq = false;
            uint64_t images[4];
            if (whiteFirst) {
                Fallback(b, mark, images, &irq);
                whiteFirst = false;
            }
            int node = 0;
            if (t && Resident(c, t)) {
                node = t->vramSlot;
                Touch(c, node, marked ? mark : kZkTexMarkTableSize - 1);
            } else if (t && marked) {
                node = Acquire(b, t, mark);
                irq |= node != 0;
            }
            if (node)
                std::memcpy(images, At(c, node).images, sizeof images);
            else
                Fallback(b, marked ? mark : 0, images, &irq);
            if (marked) {
                WriteWord(link - 8, VifCode(kVifMark, 0, mark));
                s->markTable[mark] = unpack;
                ++mark;
            }
            if (irq)
                WriteWord(unpack, ReadWord(unpack) | kZkVifIrq);
            std::memcpy(Ee_FromAddr<void>(link), images, sizeof images);
            link = next;
        }
    }
    s->markCount = mark;
    for (int i = Next(c, kUsed); i != kUsed; i = Next(c, i))
        if (ZkTexture* owner = At(c, i).owner.Get())
            owner->vramSlot = 0;
    s_header.build = s->next;
}

void ZkTexStream_FinishFrame()
{
    Ee_Sync();
    ZkTexStream_BuildSchedule();
    ZkDma_FlushCache(0);
}

void ZkTexStream_Start()
{
    Vif1_WriteRegister(kVif1Mark, 0);
    ZkTexSchedule* s = s_header.play.Get();
    s->pendingMark = 0;
    s->stalled = 0;
    Next(s);
}

void ZkTexStream_Arm() { s_header.playing = 1; }

void ZkTexStream_Retire()
{
    if (!s_header.playing)
        return;
    s_header.playing = 0;
    s_header.play = s_header.play->next;
}

void ZkTexStream_OnVifMark()
{
    ZkTexSchedule* s = s_header.play.Get();
    const uint32_t mark = Mark();
    if (s->pendingMark && mark >= s->pendingMark) {
        s->pendingMark = 0;
        if (s->read.Get() != s->write.Get() && !Begin(s) && Finish(s))
            Next(s);
    }
    if (s->read.Get() == s->write.Get() || Mark() < s->read.Get()->mark) {
        s->stalled = 0;
        CancelStall();
    } else {
        s->stalled = 1;
    }
}

void ZkTexStream_OnUploadDone()
{
    ZkTexSchedule* s = s_header.play.Get();
    if (Finish(s))
        Next(s);
}

bool ZkTexStream_IsPlaying() { return s_header.playing != 0; }

const ZkTexStreamHeader* ZkTexStream_GetHeader() { return &s_header; }

uint32_t ZkTexStream_GetFallbackAddress()
{
    ZkVramDescriptor d;
    PlaceFallback(ZkMaterial_GetWhiteTexture(), &d);
    return d.address;
}
