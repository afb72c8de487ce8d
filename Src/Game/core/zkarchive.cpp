#include "Game/core/zkarchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "Game/core/zkchecksum.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Platform/host/host_game.h"
#include "Game/core/zkstring.h"
#include "Platform/ee/ee_list.h"

namespace {

constexpr uint32_t kNoEntry = 0xFFFFFFFFu;
constexpr uint32_t kClosed = 0xFFFFFFFFu;
// Longest directory component a lookup hashes.
constexpr uint32_t kMaxComponent = 256;

ZkFileDeviceOps s_ops;
ZkArchive* s_head;        // the mounted archives, in mount order

// The driver word of an open archive file keeps the decoder context and the
// separate-file slot it holds (index + 1, 0 none). They belong to the open
// file: two opens of one entry must not share them.
uint32_t ContextOf(const ZkFile* file) { return file->driverWord & 0xFFu; }
uint32_t SlotOf(const ZkFile* file) { return (file->driverWord >> 8) & 0xFFu; }

ZkArchive* ArchiveOf(const ZkFileDevice* device)
{
    if (!device || device->ops != &s_ops)
        return nullptr;
    return static_cast<ZkArchive*>(device->driverData);
}

uint64_t DataOffset(const ZkArchiveEntry* e)
{
    return uint64_t(e->dataOffset[0]) | uint64_t(e->dataOffset[1]) << 32;
}

// The entry an open file holds, or none when its driver data does not lie on
// an entry-sized piece of this archive's directory (a closed file, say).
ZkArchiveEntry* EntryOf(const ZkArchive* a, const ZkFile* file)
{
    uint32_t base = a->root.Raw();
    uint32_t at = file->driverData;
    if (at == kClosed || at < base || (at - base) % 4 != 0 ||
        at - base > a->directorySize - sizeof(ZkArchiveEntry))
        return nullptr;
    return Ee_FromAddr<ZkArchiveEntry>(at);
}

void SetStatus(ZkFileDevice* device, ZkFile* file, uint32_t status)
{
    device->status = status;
    file->status = status;
}

using ArchiveList = ZkListLink<&ZkArchive::next, &ZkArchive::prev>;

bool IsListed(const ZkArchive* a) { return ZkList_Contains<ArchiveList>(s_head, a); }
void Append(ZkArchive* a) { ZkList_PushBack<ArchiveList>(s_head, a); }

void Unlink(ZkArchive* a)
{
    if (IsListed(a))
        ZkList_Remove<ArchiveList>(s_head, a);
}

bool IsRegistered(const ZkFileDevice* device)
{
    for (ZkFileDevice* d = ZkFile_GetFirstDevice(); d; d = ZkFile_GetNextDevice(d))
        if (d == device)
            return true;
    return false;
}

uint32_t Load32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// ---- Copies with room past them ------------------------------------------

// Bytes past the end of a copy that CopyRepeatingWide may write.
constexpr uint32_t kWideSlack = 16;

// n bytes from a source that the copy's writes, and the slack past them,
// do not reach, 16 at a time: may write and read up to kWideSlack - 1
// bytes past the n.
void CopyWide(uint8_t* to, const uint8_t* from, uint32_t n)
{
    std::memcpy(to, from, 16);
    for (uint32_t i = 16; i < n; i += 16)
        std::memcpy(to + i, from + i, 16);
}

// The same result as ZkMem_CopyRepeating, for callers that have room past
// the copy: it moves 16 or 8 bytes at a time and may write up to
// kWideSlack - 1 bytes past to + n (what it leaves there is undefined).
// A source fewer than 8 bytes behind is first laid out over 8 bytes, then
// repeated from a whole number of its periods back, at least 8.
void CopyRepeatingWide(uint8_t* to, const uint8_t* from, uint32_t n)
{
    uint32_t step = uint32_t(to - from);
    if (n > 64 && (step >= n || step == 1)) {
        ZkMem_CopyRepeating(to, from, n); // the library's own long moves and fills
        return;
    }
    if (step >= 16) {
        CopyWide(to, from, n); // each 16 bytes read lie before those written
        return;
    }
    if (step < 8) {
        // Periods 1, 2 and 4 fill a word by multiplication, the others byte
        // by byte.
        uint64_t word = 0;
        if (step == 1) {
            word = from[0] * 0x0101010101010101ull;
        } else if (step == 2) {
            uint16_t h;
            std::memcpy(&h, from, 2);
            word = h * 0x0001000100010001ull;
        } else if (step == 4) {
            uint32_t h;
            std::memcpy(&h, from, 4);
            word = h * 0x0000000100000001ull;
        }
        if (step == 1 || step == 2 || step == 4) {
            std::memcpy(to, &word, 8);
        } else {
            for (uint32_t i = 0; i < 8; ++i)
                to[i] = from[i];
        }
        step *= (8 + step - 1) / step;
        from = to - step;
        for (uint32_t i = 8; i < n; i += 8)
            std::memcpy(to + i, from + i, 8);
        return;
    }
    for (uint32_t i = 0; i < n; i += 8)
        std::memcpy(to + i, from + i, 8);
}

// ---- Byte rings --------------------------------------------------------------

uint32_t Ring_Data(const ZkArchiveRing& r)
{
    if (r.full)
        return r.size;
    return r.write >= r.read ? r.write - r.read : r.size - r.read + r.write;
}

uint32_t Ring_Free(const ZkArchiveRing& r) { return r.size - Ring_Data(r); }

uint32_t Ring_ContiguousData(const ZkArchiveRing& r)
{
    if (r.full)
        return r.size - r.read;
    return r.write >= r.read ? r.write - r.read : r.size - r.read;
}

uint32_t Ring_ContiguousFree(const ZkArchiveRing& r)
{
    if (r.full)
        return 0;
    return r.write >= r.read ? r.size - r.write : r.read - r.write;
}

void Ring_Consume(ZkArchiveRing& r, uint32_t n)
{
    if (n == 0)
        return;
    r.read = (r.read + n) % r.size;
    r.full = 0;
}

void Ring_Produce(ZkArchiveRing& r, uint32_t n)
{
    if (n == 0)
        return;
    r.write = (r.write + n) % r.size;
    if (r.write == r.read)
        r.full = 1;
}

void Ring_Init(ZkArchiveRing& r, uint8_t* base, uint32_t size)
{
    r.base = base;
    r.read = 0;
    r.write = 0;
    r.size = size;
    r.full = 0;
}

void ResetDecoder(ZkArchiveDecoder* d)
{
    Ring_Init(d->output, d->window, kZkArchiveWindowSize);
    d->state = kZkArchiveNeedFlags;
    d->length = 0;
    d->distance = 0;
    d->flagByte = 0;
    d->flagBit = 0;
    // A reference reaching before the stream's first byte reads zeros, not
    // what the last stream left behind.
    ZkMem_Set(d->window, 0, sizeof d->window);
}

// ---- Directory checks and relocation ------------------------------------------

// What each byte of the directory block has been found to be while it is
// checked. Records (nodes, entry arrays) may not overlap anything; names may
// share bytes with other names only. So no record is reached twice (no
// cycles), and converting one record's fields never changes bytes that are
// still to be read as another record or as a name.
enum : uint8_t { kByteFree = 0, kByteRecord = 1, kByteName = 2 };

struct DirectoryCheck {
    uint8_t* block;
    uint32_t size;
    uint64_t fileSize;
    uint32_t dataBase;
    std::vector<uint8_t> role;
};

// The block offset a self-relative field designates, provided `need` bytes
// there lie inside the block, aligned as asked.
bool Target(const DirectoryCheck& d, const void* field, uint64_t need, uint32_t align,
            uint32_t* out)
{
    uint32_t at = uint32_t(static_cast<const uint8_t*>(field) - d.block);
    uint32_t v = Load32(static_cast<const uint8_t*>(field));
    if (v == 0)
        return false;
    uint32_t t = at + v - 1; // wraps: fields may point backwards
    if (t >= d.size || need > d.size - t || t % align != 0)
        return false;
    *out = t;
    return true;
}

bool ClaimRecord(DirectoryCheck& d, uint32_t at, uint64_t size)
{
    for (uint64_t i = 0; i < size; ++i)
        if (d.role[at + i] != kByteFree)
            return false;
    std::fill_n(d.role.begin() + at, size, kByteRecord);
    return true;
}

// A NUL-terminated name inside the block, converted to its address.
bool RelocateName(DirectoryCheck& d, Ptr32<const char>* field)
{
    uint32_t t;
    if (!Target(d, field, 1, 1, &t))
        return false;
    uint32_t end = t;
    while (end < d.size && d.block[end] != 0)
        ++end;
    if (end == d.size)
        return false;
    for (uint32_t i = t; i <= end; ++i) {
        if (d.role[i] == kByteRecord)
            return false;
        d.role[i] = kByteName;
    }
    *field = reinterpret_cast<const char*>(d.block + t);
    return true;
}

// The entry's bytes must lie in the archive file: a stored entry whole, a
// compressed stream from its start on (its end is the end marker). A separate
// file's data is not in the archive.
bool CheckEntryData(const DirectoryCheck& d, const ZkArchiveEntry* e)
{
    uint64_t offset = DataOffset(e);
    if (offset == ~uint64_t(0) || (e->flags & kZkArchiveEntrySeparate))
        return true;
    if (d.dataBase > d.fileSize || offset > d.fileSize - d.dataBase)
        return false;
    uint64_t start = d.dataBase + offset;
    if (e->flags & kZkArchiveEntryCompressed)
        return true;
    return e->size <= d.fileSize - start;
}

// Turns the block's self-relative fields into addresses, checking every
// offset, count and name against the block and every entry's data against
// the archive file. The tree is walked with a list, not by recursion, so a
// deep tree cannot exhaust the stack.
bool ZkArchive_RelocateDirectory(DirectoryCheck& d)
{
    struct Pending {
        uint32_t node;
        uint32_t parent; // kNoEntry for the root
    };
    std::vector<Pending> work;
    if (d.size < sizeof(ZkArchiveNode) || !ClaimRecord(d, 0, sizeof(ZkArchiveNode)))
        return false;
    work.push_back({0, kNoEntry});
    while (!work.empty()) {
        Pending p = work.back();
        work.pop_back();
        auto* node = reinterpret_cast<ZkArchiveNode*>(d.block + p.node);

        if (p.parent == kNoEntry) {
            if (node->parent.Raw() != 0)
                return false;
        } else {
            uint32_t t;
            if (!Target(d, &node->parent, sizeof(ZkArchiveNode), 4, &t) || t != p.parent)
                return false;
            node->parent = reinterpret_cast<ZkArchiveNode*>(d.block + t);
        }

        if (node->name.Raw() != 0 || p.parent != kNoEntry) {
            if (!RelocateName(d, &node->name))
                return false;
        }

        uint32_t count = node->subdirCount;
        if (count == 0) {
            node->subdirs = nullptr;
        } else {
            uint32_t t;
            uint64_t bytes = uint64_t(count) * sizeof(ZkArchiveNode);
            if (!Target(d, &node->subdirs, bytes, 4, &t) || !ClaimRecord(d, t, bytes))
                return false;
            node->subdirs = reinterpret_cast<ZkArchiveNode*>(d.block + t);
            for (uint32_t i = 0; i < count; ++i)
                work.push_back({t + i * uint32_t(sizeof(ZkArchiveNode)), p.node});
        }

        count = node->fileCount;
        if (count == 0) {
            node->files = nullptr;
        } else {
            uint32_t t;
            uint64_t bytes = uint64_t(count) * sizeof(ZkArchiveEntry);
            if (!Target(d, &node->files, bytes, 4, &t) || !ClaimRecord(d, t, bytes))
                return false;
            auto* entries = reinterpret_cast<ZkArchiveEntry*>(d.block + t);
            for (uint32_t i = 0; i < count; ++i) {
                if (!RelocateName(d, &entries[i].name) || !CheckEntryData(d, &entries[i]))
                    return false;
                entries[i].context = 0;
                entries[i].slot = 0;
            }
            node->files = entries;
        }
    }
    return true;
}

// ---- Lookup ----------------------------------------------------------------

ZkArchiveNode* FindSubdir(ZkArchiveNode* node, const char* name, uint32_t length)
{
    char component[kMaxComponent];
    if (length >= kMaxComponent)
        return nullptr;
    ZkMem_Copy(component, name, length);
    component[length] = 0;
    uint32_t hash = ZkString_Hash(component);
    for (uint32_t i = 0; i < node->subdirCount; ++i) {
        ZkArchiveNode* sub = &node->subdirs[i];
        if (uint32_t(ZkString_GetLength(sub->name)) == length && sub->hash == hash &&
            ZkString_CompareInsensitiveMax(sub->name, component, int(length)) == 0)
            return sub;
    }
    return nullptr;
}

const char* NextSeparator(const char* p)
{
    for (; *p; ++p)
        if (*p == '/' || *p == '\\')
            return p;
    return nullptr;
}

// ---- Reads ---------------------------------------------------------------------

void OnStoredReadDone(ZkFile* source, void* /*buffer*/, uint32_t bytes, void* user)
{
    auto* a = static_cast<ZkArchive*>(user);
    ZkFile* file = a->serving;
    if (file) {
        // The underlying device answers for what it moved; never past the end.
        uint64_t left = file->position < file->size ? file->size - file->position : 0;
        bytes = uint32_t(std::min<uint64_t>(bytes, left));
        file->position += bytes;
    }
    a->serving = nullptr;
    ZkFile_CompleteRequest(a->device, source->status, bytes);
}

int ReadThrough(ZkArchive* a, ZkFile* file, ZkFile* source, uint64_t at, void* buffer, uint32_t n)
{
    a->serving = file;
    // A busy source would make the queuing call wait inside the pump forever.
    if (source->busy || !ZkFile_Seek(source, at, 0) ||
        !ZkFile_ReadAsync(source, buffer, n, OnStoredReadDone, a)) {
        a->serving = nullptr;
        ZkFile_CompleteRequest(a->device, kZkFileTransferFailed, 0);
        return 0;
    }
    return 1;
}

void OnInputReadDone(ZkFile* source, void* /*buffer*/, uint32_t bytes, void* user)
{
    auto* c = static_cast<ZkArchiveContext*>(user);
    if (source->status != kZkFileOk) {
        c->fetchStatus = source->status;
    } else {
        bytes = std::min(bytes, Ring_ContiguousFree(c->input));
        c->fetched += bytes;
        Ring_Produce(c->input, bytes);
    }
    c->stepRequested = 1;
}

void EndCompressedRead(ZkArchive* a, ZkArchiveContext* c, ZkFile* file, uint32_t status,
                       uint32_t* outStatus)
{
    ZkFile_CompleteRequest(a->device, status, c->delivered);
    if (a->serving == file)
        a->serving = nullptr;
    c->busy = 0;
    c->wanted = 0;
    c->stepRequested = 0;
    if (outStatus)
        *outStatus = status;
}

void CopyOut(ZkArchiveContext* c, ZkFile* file)
{
    ZkArchiveRing& out = *c->output;
    while (c->wanted != 0) {
        uint32_t n = std::min(Ring_ContiguousData(out), c->wanted);
        if (n == 0)
            break;
        ZkMem_Copy(c->destination, out.base + out.read, n);
        // Here the destination's cache lines go back to memory for its DMA
        // users; the host has no data cache to write back.
        c->destination = c->destination + n;
        c->wanted -= n;
        c->delivered += n;
        file->position += n;
        Ring_Consume(out, n);
    }
}

// One step of a running compressed read: decode, copy what is ready, queue
// the next input read. Answers 1 when the read has ended.
int ZkArchive_StepCompressedRead(ZkArchive* a, ZkArchiveContext* c, ZkFile* file,
                                 uint32_t* outStatus)
{
    c->stepRequested = 0;
    ZkArchiveDecoder* d = c->decoder;
    const ZkArchiveEntry* e = EntryOf(a, file);
    if (!d || !e) {
        EndCompressedRead(a, c, file, kZkFileTransferFailed, outStatus);
        return 1;
    }
    if (c->fetchStatus != kZkFileOk) {
        uint32_t status = c->fetchStatus;
        c->fetchStatus = kZkFileOk; // a later read fetches the same bytes again
        EndCompressedRead(a, c, file, status, outStatus);
        return 1;
    }

    ZkArchive_Decode(d);
    CopyOut(c, file);
    if (c->wanted == 0) {
        EndCompressedRead(a, c, file, kZkFileOk, outStatus);
        return 1;
    }
    // The stream ended before the entry's size: no more bytes will come.
    if (d->state == kZkArchiveEnded) {
        EndCompressedRead(a, c, file, kZkFileTransferFailed, outStatus);
        return 1;
    }

    ZkFile* source;
    uint64_t at;
    if (e->flags & kZkArchiveEntrySeparate) {
        uint32_t slot = SlotOf(file);
        if (slot == 0) {
            EndCompressedRead(a, c, file, kZkFileTransferFailed, outStatus);
            return 1;
        }
        source = &a->slots[slot - 1].file;
        at = c->fetched;
    } else {
        source = &a->file;
        at = uint64_t(a->dataBase) + DataOffset(e) + c->fetched;
    }
    uint64_t limit = source->size;
    uint32_t free = Ring_ContiguousFree(c->input) & ~15u;
    if (at >= limit)
        free = 0;
    else if (free > limit - at)
        free = uint32_t(limit - at);

    if (free == 0) {
        if (at < limit) {
            c->stepRequested = 1; // the ring is full: the next frame tries again
            return 0;
        }
        // The source is used up: decode what the ring still holds. A stream
        // that stops short of the entry's size ends the read with 21 rather
        // than leaving it running for ever.
        for (;;) {
            uint32_t inBefore = Ring_Data(c->input);
            ZkArchive_Decode(d);
            bool moved = Ring_Data(c->input) != inBefore || Ring_Data(*c->output) != 0;
            CopyOut(c, file);
            if (c->wanted == 0) {
                EndCompressedRead(a, c, file, kZkFileOk, outStatus);
                return 1;
            }
            if (!moved || d->state == kZkArchiveEnded) {
                EndCompressedRead(a, c, file, kZkFileTransferFailed, outStatus);
                return 1;
            }
        }
    }

    a->serving = file;
    if (source->busy || !ZkFile_Seek(source, at, 0) ||
        !ZkFile_ReadAsync(source, c->input.base + c->input.write, free, OnInputReadDone, c)) {
        uint32_t status = source->status != kZkFileOk ? source->status : kZkFileTransferFailed;
        EndCompressedRead(a, c, file, status, outStatus);
        return 1;
    }
    return 0;
}

} // namespace

// ---- Decoder -------------------------------------------------------------------


int ZkArchive_Decode(ZkArchiveDecoder* decoder)
{
    ZkArchiveDecoder* d = decoder;
    if (d->state == kZkArchiveEnded)
        return 0;
    ZkArchiveRing& in = *d->input;
    ZkArchiveRing& out = d->output;
    uint32_t inLeft = Ring_Data(in);
    uint32_t outLeft = Ring_Free(out);
    if (inLeft == 0 || outLeft == 0)
        return 1;

    const uint8_t* src = in.base;
    const uint32_t inSize = in.size;
    uint32_t ri = in.read;
    uint8_t* win = out.base;
    const uint32_t outSize = out.size;
    uint32_t wi = out.write;
    uint32_t consumed = 0;
    uint32_t produced = 0;

    auto take = [&] {
        uint8_t b = src[ri];
        if (++ri == inSize)
            ri = 0;
        --inLeft;
        ++consumed;
        return b;
    };

    // Groups decoded straight from the input while a group's input (a flag
    // byte and eight references at most, and the eight bytes a literal run
    // is read by) lies before the input ring's wrap. Each item is written as
    // it is read; an item that would not fit in the room before the window's
    // wrap, or the end marker, stops the group there and the item-by-item
    // steps below go on from that item. Copies may write a few bytes past
    // their end, inside the room: those bytes are the oldest of the window,
    // farther back than any reference reaches, and are written again before
    // they are read.
    constexpr uint32_t kGroupIn = 1 + 8 * 3 + 8;
    constexpr uint32_t kSlack = kWideSlack;
    static_assert(kSlack <= kZkArchiveWindowSize - kZkArchiveHistory - 1);
    auto groupFits = [&] {
        return d->state == kZkArchiveNeedFlags && inLeft >= kGroupIn && inSize - ri >= kGroupIn &&
               outLeft > kSlack && outSize - wi > kSlack;
    };
    for (;;) {
    while (groupFits()) {
        const uint8_t* g = src + ri;
        const uint32_t flags = g[0];
        // Writes stay below limit, the copies' slack included.
        const uint32_t limit = wi + std::min(outLeft, outSize - wi);
        uint32_t at = 1;
        uint32_t w = wi;
        uint32_t item = 0;
        // Each turn: the literals up to the next reference (none, maybe),
        // read by eight bytes, then that reference.
        for (;;) {
            if (limit - w < 8)
                break;
            const uint32_t n = uint32_t(std::countr_zero((flags | 0x100u) >> item));
            std::memcpy(win + w, g + at, 8);
            w += n;
            at += n;
            item += n;
            if (item >= 8)
                break;
            const uint8_t b0 = g[at], b1 = g[at + 1], b2 = g[at + 2];
            const uint32_t length = uint32_t(b0) * 4 + (b1 >> 6);
            if ((b0 | b1 | b2) == 0 || length + kSlack > limit - w)
                break;
            const uint32_t distance = ((uint32_t(b1) & 0x3F) << 8 | b2) + 1;
            uint8_t* to = win + w;
            // A source before the window's wrap lies far ahead of the bytes
            // written (the window is longer than the history by more than a
            // reference) and may go on from the window's start.
            const uint32_t from = w >= distance ? w - distance : w + outSize - distance;
            if (distance >= 16 && outSize - from >= length + kSlack) {
                CopyWide(to, win + from, length);
            } else if (w >= distance) {
                CopyRepeatingWide(to, to - distance, length);
            } else {
                const uint32_t first = std::min(length, outSize - from);
                std::memcpy(to, win + from, first);
                ZkMem_CopyRepeating(to + first, win, length - first);
            }
            w += length;
            at += 3;
            ++item;
            if (item >= 8)
                break;
        }
        if (item < 8) {
            // The item that stopped the group, and those after it, go step
            // by step.
            d->flagByte = uint8_t(flags);
            d->flagBit = uint8_t(1u << item);
            d->state = kZkArchiveInGroup;
        }
        ri += at;
        if (ri == inSize)
            ri = 0;
        inLeft -= at;
        consumed += at;
        const uint32_t made = w - wi;
        wi = w == outSize ? 0 : w;
        outLeft -= made;
        produced += made;
    }

    bool run = true;
    bool backToGroups = false;
    while (run) {
        switch (d->state) {
        case kZkArchiveNeedFlags:
            if (groupFits()) {
                backToGroups = true;
                run = false;
                break;
            }
            if (inLeft == 0) {
                run = false;
                break;
            }
            d->flagByte = take();
            d->flagBit = 1;
            d->state = kZkArchiveInGroup;
            break;

        case kZkArchiveInGroup:
            if (d->flagByte & d->flagBit) {
                if (inLeft < 3) {
                    run = false;
                    break;
                }
                uint8_t b0 = take();
                uint8_t b1 = take();
                uint8_t b2 = take();
                if ((b0 | b1 | b2) == 0) {
                    d->state = kZkArchiveEnded;
                    run = false;
                    break;
                }
                d->length = uint32_t(b0) * 4 + (b1 >> 6);
                d->distance = ((uint32_t(b1) & 0x3F) << 8 | b2) + 1;
                d->flagBit = uint8_t(d->flagBit << 1);
                d->state = kZkArchiveCopying;
            } else {
                // The literals up to the group's next reference or its end,
                // as far as the input, the room and the two rings' ends allow.
                const uint32_t pos = uint32_t(std::countr_zero(uint32_t(d->flagBit)));
                const uint32_t zeros = uint32_t(std::countr_zero((uint32_t(d->flagByte) >> pos) | (1u << (8 - pos))));
                const uint32_t n = std::min({zeros, inLeft, outLeft, inSize - ri, outSize - wi});
                if (n == 0) {
                    run = false;
                    break;
                }
                for (uint32_t i = 0; i < n; ++i)
                    win[wi + i] = src[ri + i];
                ri += n;
                if (ri == inSize)
                    ri = 0;
                wi += n;
                if (wi == outSize)
                    wi = 0;
                inLeft -= n;
                consumed += n;
                outLeft -= n;
                produced += n;
                d->flagBit = uint8_t(uint32_t(d->flagBit) << n);
                if (d->flagBit == 0)
                    d->state = kZkArchiveNeedFlags;
            }
            break;

        case kZkArchiveCopying: {
            uint32_t n = std::min(d->length, outLeft);
            // The window holds more than the farthest distance, so the source
            // byte is still there; it wraps like the write position. The copy
            // goes in stretches that wrap neither; a source that runs into the
            // bytes being written repeats them, as a byte-by-byte copy does.
            // (distance is at most the history, below the window's size)
            uint32_t from = wi >= d->distance ? wi - d->distance : wi + outSize - d->distance;
            for (uint32_t left = n; left;) {
                uint32_t c = std::min({left, outSize - wi, outSize - from});
                uint8_t* to = win + wi;
                const uint8_t* src = win + from;
                if (from < wi) {
                    ZkMem_CopyRepeating(to, src, c);
                } else if (from > wi && from - wi < c) {
                    for (uint32_t i = 0; i < c; ++i)
                        to[i] = src[i];
                } else {
                    std::memcpy(to, src, c);
                }
                left -= c;
                wi += c;
                if (wi == outSize)
                    wi = 0;
                from += c;
                if (from == outSize)
                    from = 0;
            }
            outLeft -= n;
            produced += n;
            d->length -= n;
            if (d->length != 0) {
                run = false; // out of output space
                break;
            }
            d->state = d->flagBit ? kZkArchiveInGroup : kZkArchiveNeedFlags;
            break;
        }

        default:
            run = false;
            break;
        }
    }
    if (!backToGroups)
        break;
    }

    Ring_Produce(out, produced);
    Ring_Consume(in, consumed);
    return 1;
}

// ---- Device registration ------------------------------------------------------

int ZkArchive_InitDevice()
{
    s_ops = {};
    s_ops.open = ZkArchive_Open;
    s_ops.close = ZkArchive_Close;
    s_ops.openMode = ZkArchive_OpenMode;
    s_ops.read = ZkArchive_Read;
    s_ops.write = ZkArchive_Write;
    s_ops.cancel = ZkArchive_Cancel;
    s_ops.seek = ZkArchive_Seek;
    s_ops.getSize = ZkArchive_GetSize;
    s_ops.reserved14 = nullptr;
    s_ops.reserved26 = nullptr;
    s_head = nullptr;
    ZkLib_AddFrameCallback(ZkArchive_Service);
    return 1;
}

int ZkArchive_ShutdownDevice()
{
    // The records stay where they are (their memory is never given back);
    // the pump just stops looking at them.
    ZkLib_RemoveFrameCallback(ZkArchive_Service);
    s_head = nullptr;
    return 1;
}

int ZkArchive_Mount(ZkFileDevice* device, const char* path)
{
    if (!device || !path)
        return 0;
    if (ZkArchive* old = ArchiveOf(device); old && IsListed(old))
        ZkArchive_Unmount(device);

    // 1. The header.
    ZkFile probe;
    uint8_t header[kZkArchiveHeaderSize];
    if (!ZkFile_Open(&probe, path))
        return 0;
    int headerRead = ZkFile_Read(&probe, header, sizeof header);
    uint64_t fileSize = probe.size;
    ZkFile_Close(&probe);
    if (!headerRead || header[0] != 'D' || header[1] != 'A' || header[2] != 'T') {
        Host_ReportDataFault("archive: '%s' is refused: it is not an archive; the disc's own files are read", path);
        return 0;
    }
    uint32_t flags = header[3];
    uint32_t directorySize = Load32(header + 4);
    uint32_t directoryOffset = Load32(header + 8);
    uint32_t dataBase = Load32(header + 12);
    // Checked before any memory is taken: the directory must lie in the file.
    if (directorySize < sizeof(ZkArchiveNode) || directoryOffset > fileSize ||
        directorySize > fileSize - directoryOffset) {
        Host_ReportDataFault("archive: '%s' is refused: its directory lies outside the file; the disc's own files "
                             "are read",
                             path);
        return 0;
    }

    // 2. Memory from the bottom of the free range, never given back.
    auto* a = static_cast<ZkArchive*>(ZkLib_TakeMemoryFromStart(sizeof(ZkArchive)));
    if (!a)
        return 0;
    ZkArchiveDecoder* decoders[kZkArchiveContextCount] = {};
    uint8_t* input = nullptr;
    if (flags & kZkArchiveHasCompressed) {
        for (auto& d : decoders) {
            d = static_cast<ZkArchiveDecoder*>(ZkLib_TakeMemoryFromStart(sizeof(ZkArchiveDecoder)));
            if (!d)
                return 0;
        }
        input = static_cast<uint8_t*>(
            ZkLib_TakeMemoryFromStart(kZkArchiveContextCount * kZkArchiveInputRingSize));
        if (!input)
            return 0;
    }
    auto* block = static_cast<uint8_t*>(ZkLib_TakeMemoryFromStart(directorySize));
    if (!block)
        return 0;

    // 3. The directory, read and relocated.
    ZkMem_Set(a, 0, sizeof *a);
    if (!ZkFile_Open(&a->file, path))
        return 0;
    DirectoryCheck check{block, directorySize, a->file.size, dataBase, {}};
    bool ok = ZkFile_Seek(&a->file, directoryOffset, 0) &&
              ZkFile_Read(&a->file, block, directorySize);
    if (ok) {
        check.role.assign(directorySize, kByteFree);
        ok = ZkArchive_RelocateDirectory(check);
    }
    if (!ok) {
        Host_ReportDataFault("archive: '%s' is refused: its directory is damaged; the disc's own files are read",
                             path);
        ZkFile_Close(&a->file);
        return 0;
    }

    // 4. The record.
    a->dataBase = dataBase;
    a->root = reinterpret_cast<ZkArchiveNode*>(block);
    a->directorySize = directorySize;
    a->device = device;
    for (uint32_t i = 0; i < kZkArchiveContextCount; ++i) {
        ZkArchiveContext& c = a->contexts[i];
        c.inUse = decoders[i] ? 0 : 1;
        c.decoder = decoders[i];
        if (decoders[i]) {
            Ring_Init(c.input, input + i * kZkArchiveInputRingSize, kZkArchiveInputRingSize);
            decoders[i]->input = &c.input;
            ResetDecoder(decoders[i]);
            c.output = &decoders[i]->output;
        }
    }

    // 5. The device.
    if (IsRegistered(device))
        ZkFile_RemoveDevice(device);
    ZkMem_Set(device, 0, sizeof *device);
    device->name = "DAT";
    device->ops = &s_ops;
    device->driverData = a;
    ZkFile_AddDevice(device);
    Append(a);
    return 1;
}

int ZkArchive_Unmount(ZkFileDevice* device)
{
    ZkArchive* a = ArchiveOf(device);
    if (!a)
        return 1;
    Unlink(a);
    ZkFile_RemoveDevice(device);
    ZkFile_Close(&a->file);
    return 1;
}

int ZkArchive_RemountFile(ZkFileDevice* device, const char* path)
{
    ZkArchive* a = ArchiveOf(device);
    if (!a || !path)
        return 0;
    ZkFile file;
    if (!ZkFile_Open(&file, path))
        return 0;
    if (IsListed(a))
        ZkFile_Close(&a->file);
    a->file = file;
    a->serving = nullptr;
    // The decoders are dropped: compressed entries can no longer be opened.
    for (ZkArchiveContext& c : a->contexts) {
        c.inUse = 1;
        c.decoder = nullptr;
        c.output = nullptr;
        c.busy = 0;
        c.stepRequested = 0;
        c.file = nullptr;
    }
    for (ZkArchiveSlot& s : a->slots) {
        s.inUse = 0;
        s.owner = nullptr;
    }
    ZkFile_AddDevice(device);
    if (!IsListed(a))
        Append(a);
    return 1;
}

int ZkArchive_FindEntry(ZkFileDevice* device, const char* path, ZkFile* file)
{
    ZkArchive* a = ArchiveOf(device);
    if (!a || !path || !file)
        return 0;
    ZkArchiveNode* node = a->root;
    const char* p = path;
    for (const char* sep; (sep = NextSeparator(p)) != nullptr; p = sep + 1) {
        uint32_t length = uint32_t(sep - p);
        if (length == 0) {
            node = a->root;
        } else if (length == 1 && p[0] == '.') {
            // stays
        } else if (length == 2 && p[0] == '.' && p[1] == '.') {
            if (!node->parent)
                return 0;
            node = node->parent;
        } else {
            node = FindSubdir(node, p, length);
            if (!node)
                return 0;
        }
    }

    uint32_t hash = ZkString_Hash(p);
    ZkArchiveEntry* found = nullptr;
    for (uint32_t i = 0; i < node->fileCount && !found; ++i) {
        ZkArchiveEntry* e = &node->files[i];
        if (e->hash == hash && ZkString_CompareInsensitive(e->name, p) == 0)
            found = e;
    }
    if (!found || DataOffset(found) == ~uint64_t(0))
        return 0;

    ZkMem_Set(file, 0, sizeof *file);
    file->driverData = Ee_AddrOf(found);
    file->path = path;
    file->position = 0;
    file->size = found->size;
    return 1;
}

void ZkArchive_Service()
{
    for (ZkArchive* a = s_head; a; a = a->next) {
        for (ZkArchiveContext& c : a->contexts) {
            // Only a running read may be stepped: a step may end the device's
            // running request.
            if (c.inUse && c.stepRequested && c.busy && c.file) {
                c.stepRequested = 0;
                ZkArchive_StepCompressedRead(a, &c, c.file, nullptr);
            }
        }
    }
}

// ---- Device operations ----------------------------------------------------------

int ZkArchive_Open(ZkFileDevice* device, ZkFile* file, const char* path)
{
    ZkArchive* a = ArchiveOf(device);
    if (!a || !ZkArchive_FindEntry(device, path, file)) {
        SetStatus(device, file, kZkFileOpenFailed);
        return 0;
    }
    ZkArchiveEntry* e = EntryOf(a, file);
    uint32_t word = 0;

    int slotIndex = -1;
    if (e->flags & kZkArchiveEntrySeparate) {
        for (uint32_t i = 0; i < kZkArchiveSlotCount && slotIndex < 0; ++i)
            if (!a->slots[i].inUse)
                slotIndex = int(i);
        if (slotIndex < 0)
            return 0;
        ZkArchiveSlot& s = a->slots[slotIndex];
        ZkFileDevice* holder = a->file.device;
        s.inUse = 1;
        e->slot = uint8_t(slotIndex);
        // Straight to the holding device's open: no prefix resolution.
        ZkMem_Set(&s.file, 0, sizeof s.file);
        s.file.device = holder;
        s.file.path = e->name;
        if (!holder || !holder->ops || !holder->ops->open ||
            !holder->ops->open(holder, &s.file, e->name)) {
            s.inUse = 0;
            return 0;
        }
        s.owner = file;
        word |= uint32_t(slotIndex + 1) << 8;
    }

    if (e->flags & kZkArchiveEntryCompressed) {
        int ci = -1;
        for (uint32_t i = 0; i < kZkArchiveContextCount && ci < 0; ++i)
            if (!a->contexts[i].inUse && a->contexts[i].decoder)
                ci = int(i);
        if (ci < 0) {
            // Do not keep the separate file this open took.
            if (slotIndex >= 0) {
                ZkFile_Close(&a->slots[slotIndex].file);
                a->slots[slotIndex].inUse = 0;
                a->slots[slotIndex].owner = nullptr;
            }
            return 0;
        }
        ZkArchiveContext& c = a->contexts[ci];
        c.inUse = 1;
        c.busy = 0;
        c.fetched = 0;
        c.stepRequested = 0;
        c.fetchStatus = kZkFileOk;
        c.file = file;
        c.wanted = 0;
        c.delivered = 0;
        c.input.read = 0;
        c.input.write = 0;
        c.input.full = 0;
        ResetDecoder(c.decoder);
        e->context = uint8_t(ci);
        word |= uint32_t(ci + 1);
    }

    file->driverWord = word;
    SetStatus(device, file, kZkFileOk);
    file->device = device;
    file->busy = 0;
    return 1;
}

int ZkArchive_Close(ZkFileDevice* device, ZkFile* file)
{
    ZkArchive* a = ArchiveOf(device);
    int result = 1;
    if (a && EntryOf(a, file)) {
        if (uint32_t ci = ContextOf(file); ci != 0 && ci <= kZkArchiveContextCount) {
            ZkArchiveContext& c = a->contexts[ci - 1];
            // A context without a decoder (after a remount) stays taken.
            if (c.file == file && c.decoder) {
                c.inUse = 0;
                c.busy = 0;
                c.stepRequested = 0;
                c.file = nullptr;
            }
        }
        if (uint32_t si = SlotOf(file); si != 0 && si <= kZkArchiveSlotCount) {
            ZkArchiveSlot& s = a->slots[si - 1];
            if (s.inUse && s.owner == file) {
                result = ZkFile_Close(&s.file);
                s.inUse = 0;
                s.owner = nullptr;
            }
        }
    }
    file->driverWord = 0;
    SetStatus(device, file, kZkFileOk);
    file->driverData = kClosed;
    return result;
}

int ZkArchive_OpenMode(ZkFileDevice* device, ZkFile* file, const char*, uint32_t, void*)
{
    SetStatus(device, file, kZkFileReadOnly);
    return 0;
}

int ZkArchive_Read(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count)
{
    ZkArchive* a = ArchiveOf(device);
    ZkArchiveEntry* e = a ? EntryOf(a, file) : nullptr;
    if (!e) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }
    uint64_t size = e->size;
    uint32_t n = file->position >= size
                     ? 0
                     : uint32_t(std::min<uint64_t>(count, size - file->position));
    if (n == 0) {
        ZkFile_CompleteRequest(device, count != 0 ? kZkFileReadPastEnd : kZkFileOk, 0);
        return 1;
    }
    if (!buffer) {
        ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
        return 0;
    }

    if (e->flags & kZkArchiveEntryCompressed) {
        uint32_t ci = ContextOf(file);
        // The decoder writes into EE memory: a sound-memory destination is refused.
        if (ci == 0 || ci > kZkArchiveContextCount || a->contexts[ci - 1].file != file ||
            ZkFile_IsSoundMemoryDestination(buffer)) {
            ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
            return 0;
        }
        ZkArchiveContext& c = a->contexts[ci - 1];
        if (c.busy) {
            // Ended all the same, so that the device's ring moves on.
            SetStatus(device, file, kZkFileBadSeek);
            ZkFile_CompleteRequest(device, kZkFileBadSeek, 0);
            return 0;
        }
        c.busy = 1;
        c.destination = static_cast<uint8_t*>(buffer);
        c.wanted = n;
        c.delivered = 0;
        uint32_t status;
        if (ZkArchive_StepCompressedRead(a, &c, file, &status))
            SetStatus(device, file, status);
        return 1;
    }

    if (e->flags & kZkArchiveEntrySeparate) {
        uint32_t si = SlotOf(file);
        if (si == 0 || si > kZkArchiveSlotCount) {
            ZkFile_CompleteRequest(device, kZkFileTransferFailed, 0);
            return 0;
        }
        return ReadThrough(a, file, &a->slots[si - 1].file, file->position, buffer, n);
    }
    return ReadThrough(a, file, &a->file, uint64_t(a->dataBase) + DataOffset(e) + file->position,
                       buffer, n);
}

int ZkArchive_Write(ZkFileDevice* device, ZkFile* file, const void*, uint32_t)
{
    SetStatus(device, file, kZkFileReadOnly);
    // The request is ended here, or the device's ring would stop behind it.
    ZkFile_CompleteRequest(device, kZkFileReadOnly, 0);
    return 0;
}

int ZkArchive_Cancel(ZkFileDevice* device, ZkFile* file)
{
    ZkArchive* a = ArchiveOf(device);
    if (!a || a->serving != file)
        return 1;
    ZkArchiveEntry* e = EntryOf(a, file);
    if (!e)
        return 1;
    if (e->flags & kZkArchiveEntrySeparate) {
        uint32_t si = SlotOf(file);
        if (si == 0 || si > kZkArchiveSlotCount)
            return 1;
        return ZkFile_Cancel(&a->slots[si - 1].file);
    }
    return ZkFile_Cancel(&a->file);
}

int ZkArchive_Seek(ZkFileDevice* device, ZkFile* file, uint64_t offset, int origin)
{
    SetStatus(device, file, kZkFileBadSeek);
    uint64_t position;
    switch (origin) {
    case 0:
        position = offset;
        break;
    case 1: {
        // Signed; never before the start.
        int64_t delta = int64_t(offset);
        if (delta < 0 && uint64_t(-(delta + 1)) + 1 > file->position)
            return 0;
        position = file->position + offset;
        break;
    }
    case 2:
        if (offset > file->size)
            return 0;
        position = file->size - offset;
        break;
    default:
        return 0;
    }
    ZkArchive* a = ArchiveOf(device);
    ZkArchiveEntry* e = a ? EntryOf(a, file) : nullptr;
    // A compressed stream is read strictly in order.
    if (e && (e->flags & kZkArchiveEntryCompressed) && position != file->position)
        return 0;
    file->position = position;
    SetStatus(device, file, kZkFileOk);
    return 1;
}

uint32_t ZkArchive_GetSize(ZkFileDevice* device, const char* path)
{
    ZkFile scratch;
    if (!ZkArchive_FindEntry(device, path, &scratch)) {
        device->status = kZkFileOpenFailed;
        return 0;
    }
    device->status = kZkFileOk;
    return uint32_t(scratch.size);
}
