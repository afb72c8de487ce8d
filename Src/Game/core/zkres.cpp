/*
 * Loads resource packages from disc chunk by chunk, keeps their items findable by type and name,
 * and also serves records on demand from streamed packages and sound banks. One asynchronous job
 * runs at a time, guarded by s_res.busy. A load goes from a chunk header to the type handler that
 * takes it, on to that handler's read callback, through AddItem, and back to the next header until
 * EndLoad. EndLoad and the end of a streamed read both call ZkRes_StartNextLoad, which keeps the
 * queues moving. Code that has to wait pumps ZkLib_Service until the shared state changes.
 */
#include "Game/core/zkres.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Game/core/zkchecksum.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Platform/ee/ee_list.h"
#include "Platform/host/host_game.h"

namespace {

using PackageList = ZkListLink<&ZkResPackage::next, &ZkResPackage::prev>;
using ItemList = ZkListLink<&ZkResItem::next, &ZkResItem::prev>;
using TypeHandlerList = ZkListLink<&ZkResTypeHandler::next, &ZkResTypeHandler::prev>;
using StreamHandlerList = ZkListLink<&ZkResStreamHandler::next, &ZkResStreamHandler::prev>;

// A load asked for while another job ran. The entry holds its own copies of both strings, while
// the package record stays the caller's and must live until the load starts or the entry is
// dropped.
struct PendingLoad {
    char name[kZkResPackageNameSize];
    char fileName[kZkResFileNameSize];
    ZkResPackage* package;
};

// Names its package by string, not by pointer, so that a request can wait for a package that is
// not linked yet; ZkRes_ProcessStreamRequest looks the name up again on each pass.
struct SoundBankRequest {
    char package[kZkResPackageNameSize];
    char item[kZkResPackageNameSize];
};

// The shared state of all loading. Both rings keep tail == (head + count) % size, so count alone
// tells a full ring from an empty one.
struct ZkResManager {
    // Stamped into a streamed slot on use; a slot whose stamp equals this value is not evicted.
    uint32_t frame;
    ZkResPackage* packages;              // the most recently started first
    ZkResTypeHandler* handlers;          // the most recently registered first
    ZkResStreamHandler* streamHandlers;  // likewise
    uint32_t busy;                       // a package load or a streamed read runs
    uint32_t streamBusy;
    // Set along with busy while a bank record is read. EndLoad takes it as the sign that
    // s_res.file was not the file in use.
    uint32_t bankBusy;
    uint32_t abort;                      // the package being loaded was unloaded
    ZkFile file;
    // Target of the asynchronous header reads, overwritten by the next one. A handler that needs
    // the header after its own read has to copy it.
    ZkResChunkHeader header;
    ZkResPackage* current;               // set while a type handler runs

    PendingLoad pending[kZkResPendingLoads];
    uint32_t pendingCount;
    uint32_t pendingHead;
    uint32_t pendingTail;
    uint32_t pendingHighWater;

    SoundBankRequest bankRequests[kZkResSoundBankRequests];
    uint32_t bankCount;
    uint32_t bankHead;
    uint32_t bankTail;
    uint32_t bankHighWater;

    ZkResPackage* loading;               // whose load (or bank-record read) runs
    // Set before a handler is called and used later as the bound when AddItem relocates the item,
    // so it must still describe the item's own chunk then.
    uint32_t chunkSize;                  // the body size of the chunk being handled
    char fileName[kZkResFileNameSize];   // the queued file being loaded
};

ZkResManager s_res;
// Package loads started since the program began (the profiler's report tells
// loading frames by it).
uint32_t s_loadsStarted = 0;
// Registered by the audio system, which starts before the manager.
ZkArena* s_soundArena = nullptr;
// The one item record that sound-bank lookups answer.
ZkResItem s_bankItem;
ZkResTypeHandler s_cacheIndexHandler;

// Items are held directly behind a copy of their chunk header, in heap blocks as in stream slots.
// Adding this to a block's start gives the item; subtracting it from the item gives the address
// the heap must get back.
constexpr uint32_t kItemOffset = sizeof(ZkResChunkHeader);

// ---- Small helpers ----------------------------------------------------------

uint32_t ReadU32(const uint8_t* p)
{
    // Assembled byte by byte, lowest first, so p needs no alignment: the bytes 10 01 00 00 (hex)
    // give 0x110, which is 272.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

ZkHeap* Heap() { return ZkLib_GetMainHeap(); }

// Callers test the result for null and give up the one item, index or bank they wanted it for.
void* AllocMain(uint32_t size, bool top)
{
    return top ? ZkHeap_AllocTopWithFallback(Heap(), size) : ZkHeap_AllocWithFallback(Heap(), size);
}

void FreeMain(void* p)
{
    if (p)
        ZkHeap_Free(p);
}

// Removes the ring entries that `keep` rejects; the others keep their order.
template <class T, uint32_t N, class Keep>
void FilterRing(T (&ring)[N], uint32_t& count, uint32_t head, uint32_t& tail, Keep keep)
{
    // Compacts in place from the oldest entry on, calling keep once per entry, which lets callers
    // release things inside it. With N = 4, head = 3 and entries a, b, c at 3, 0, 1, rejecting b
    // moves c to 0 and leaves count 2 and tail 1; head never moves.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        T& e = ring[(head + i) % N];
        if (!keep(e))
            continue;
        if (kept != i)
            ring[(head + kept) % N] = e;
        ++kept;
    }
    count = kept;
    tail = (head + kept) % N;
}

// True from the start of a package's load until its unload, so it covers a package still loading
// as well as a finished one, but not one that is merely queued.
bool IsLinked(const ZkResPackage* package) { return ZkList_Contains<PackageList>(s_res.packages, package); }
void LinkPackage(ZkResPackage* package) { ZkList_PushFront<PackageList>(s_res.packages, package); }
void UnlinkPackage(ZkResPackage* package) { ZkList_Remove<PackageList>(s_res.packages, package); }

// The list runs newest first, so of two packages with one name the one started last answers. A
// package still loading is found too, because it is linked before its first read.
ZkResPackage* FindPackage(const char* name)
{
    if (!name)
        return nullptr;
    for (ZkResPackage* p = s_res.packages; p; p = p->next)
        if (p->name && ZkString_CompareSensitive(p->name, name) == 0)
            return p;
    return nullptr;
}

void WarnMissing(const char* name, const char* fileName)
{
    Host_ReportDataFault("resource: package '%s' (%s) not found on the disc", name, fileName);
}

// A package whose load stops short of its end, or one of whose items is
// refused: said once per package and fault, with what was wrong.
void WarnDamaged(const ZkResPackage* package, const char* format, ...) __attribute__((format(printf, 2, 3)));
void WarnDamaged(const ZkResPackage* package, const char* format, ...)
{
    // vsnprintf cuts a longer message off here and still terminates it.
    char why[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(why, sizeof why, format, args);
    va_end(args);
    Host_ReportDataFault("resource: package '%s' (%s) %s", package && package->name ? package->name : "?",
               s_res.fileName[0] ? s_res.fileName : "?", why);
}

// A chunk type is four printable characters; anything else is damage (a
// zeroed or overwritten stretch of the file), not a type nobody reads.
bool IsChunkType(uint32_t type)
{
    // Checks the lowest byte first, the order in which the characters stand in the file:
    // 0x41544144 reads as D, A, T, A. A space (0x20) passes, a zero byte does not.
    for (int i = 0; i < 4; ++i) {
        const uint32_t c = (type >> (8 * i)) & 0xFF;
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

// ---- Items --------------------------------------------------------------------

// A self-relative field (offset from the field plus one, 0 none) as an offset
// from the item; false when it leads outside the body's `size` bytes. A name
// must end inside the body.
bool ResolveField(const ZkResItem* item, uint32_t fieldOffset, uint32_t raw, uint32_t size,
                  bool isName, int64_t* offset)
{
    *offset = -1;
    // Success with *offset left at -1 means the field is empty, which callers must tell apart from
    // the false of a bad field.
    if (raw == 0)
        return true;
    // The stored value is biased by one so that 0 can mean none: a field at offset 8 holding 25
    // leads to 8 + 24 = 32. The distance is signed and may lead backwards; 64-bit arithmetic keeps
    // the sum from wrapping.
    const int64_t target = int64_t(fieldOffset) + int64_t(int32_t(raw - 1));
    // Data may start exactly at the end of the body, as an empty stretch. A name may not, since it
    // needs at least its terminator inside.
    if (target < 0 || target > int64_t(size) || (isName && target == int64_t(size)))
        return false;
    const auto* base = reinterpret_cast<const uint8_t*>(item);
    // The search is limited to the bytes left in the body, so an unterminated name is refused
    // without reading past the chunk.
    if (isName && !std::memchr(base + target, 0, size_t(size - target)))
        return false;
    *offset = target;
    return true;
}

// Turns the name and data fields of an item whose chunk body is `size` bytes
// into pointers. A field that points outside the body leaves both none.
bool RelocateItem(ZkResItem* item, uint32_t size)
{
    // The record must be there in full before its name and data fields are read.
    if (size < sizeof(ZkResItem))
        return false;
    int64_t name, data;
    // Both fields are resolved before either is written, so the item ends up fully relocated or
    // with neither field. Storing a pointer replaces the raw offset, so this must run just once on
    // an item as read; a second pass would take the pointers for offsets.
    if (!ResolveField(item, offsetof(ZkResItem, name), item->name.Raw(), size, true, &name) ||
        !ResolveField(item, offsetof(ZkResItem, data), item->data.Raw(), size, false, &data)) {
        item->name = nullptr;
        item->data = nullptr;
        return false;
    }
    auto* base = reinterpret_cast<uint8_t*>(item);
    item->name = name < 0 ? nullptr : reinterpret_cast<const char*>(base + name);
    item->data = data < 0 ? nullptr : static_cast<void*>(base + data);
    return true;
}

// The callback may release the memory the item lies in, so the item must be unlinked beforehand
// and not touched afterwards.
void CallFree(ZkResItem* item)
{
    if (item->freeCallback)
        item->freeCallback.Get()(item);
}

void LinkItem(ZkResPackage* package, ZkResItem* item) { ZkList_PushFront<ItemList>(package->items, item); }
void UnlinkItem(ZkResPackage* package, ZkResItem* item) { ZkList_Remove<ItemList>(package->items, item); }

// Frees every item without the keep flag (all of them when `freeableOnly`
// is false, else those added as freeable) and unlinks it.
void FreeItems(ZkResPackage* package, bool freeableOnly)
{
    // The next link is fetched before the item is freed, because the free callback may take the
    // item's memory with it.
    for (ZkResItem* item = package->items; item;) {
        ZkResItem* next = item->next;
        // The keep flag outranks both modes: such an item is not freed even by a full unload,
        // which then forgets the list it was on.
        const bool keep = (item->flags & kZkResItemKeep) != 0;
        const bool freeable = (item->flags & kZkResItemFreeable) != 0;
        if (!keep && (!freeableOnly || freeable)) {
            // Has to precede the callback, since unlinking still uses the item's own links.
            UnlinkItem(package, item);
            CallFree(item);
        }
        item = next;
    }
}

// Items are linked at the front, so of two with the same type and name the one loaded last is
// found. Nameless items are passed over.
ZkResItem* FindResident(ZkResPackage* package, uint32_t type, const char* name)
{
    for (ZkResItem* item = package->items; item; item = item->next)
        if (item->type == type && item->name && ZkString_CompareSensitive(item->name, name) == 0)
            return item;
    return nullptr;
}

// ---- Ending a load --------------------------------------------------------------

// Ends the running package load or bank-record read. Only a load that reached
// the end of its file calls the completion callback; an aborted, cut-short or
// damaged one ends without it.
void EndLoad(ZkResPackage* package, bool complete)
{
    // Remembered before the flags are cleared, as it decides below whether s_res.file is closed.
    const bool bankRead = s_res.bankBusy != 0;
    // The state is reset before the completion callback runs, so that the callback can start a
    // load of its own at once. Clearing s_res.loading is also what lets the wait in UnloadLinked
    // finish.
    s_res.busy = 0;
    s_res.bankBusy = 0;
    s_res.abort = 0;
    s_res.loading = nullptr;
    // A bank record was read through the bank's own file, which stays open for later requests
    // until ReleaseBank closes it.
    if (!bankRead)
        ZkFile_Close(&s_res.file);
    if (complete && package && package->callback)
        package->callback(package->name, package->user);
    if (package && package->soundBank && package->soundBank->state == kZkResBankReading)
        package->soundBank->state = 0;
    // Keeps the queues going after success and failure alike. If the callback has already started
    // a load, busy is set again and this returns without doing anything.
    ZkRes_StartNextLoad();
}

// Expects s_res.file to be open on the package's file already. The package is linked before the
// first read so that it can be found and unloaded while loading. A failed first read ends the load
// at once but leaves the package linked.
void StartLoad(ZkResPackage* package)
{
    LinkPackage(package);
    s_res.loading = package;
    s_res.busy = 1;
    ++s_loadsStarted;
    ZkRes_ReadNextChunkHeader(package);
}

// Clears the pointer along with the memory, so a second call on the same package does nothing.
void FreeStreamRecord(ZkResPackage* package)
{
    if (!package || !package->stream)
        return;
    FreeMain(package->stream);
    package->stream = nullptr;
}

void ZkRes_OnChunkHeader(ZkFile* file, void* buffer, uint32_t bytes, void* user);

// ---- Loading ----------------------------------------------------------------------

int LoadPackage(const char* name, const char* fileName, ZkResPackage* package,
                ZkResPackageCallback callback, void* user, ZkResStreamIndex* stream)
{
    // A linked package is refused because zeroing its record below would wipe the links the
    // package list runs through. It has to be unloaded first.
    if (!name || !fileName || !package || IsLinked(package))
        return 0;
    // A package that is queued already gives up its older request, so no two entries ever lead to
    // the same record.
    FilterRing(s_res.pending, s_res.pendingCount, s_res.pendingHead, s_res.pendingTail,
               [&](const PendingLoad& e) {
                   if (e.package != package)
                       return true;
                   // Must happen before the record is zeroed, since package->stream still leads to
                   // the older request's stream record and that pointer is about to go.
                   FreeStreamRecord(package);
                   return false;
               });

    ZkMem_Set(package, 0, sizeof *package);
    package->name = name;
    package->callback = callback;
    package->user = user;
    package->stream = stream;

    // With nothing running the load starts right here; otherwise it is queued. The result 1 covers
    // both and does not mean that any item is loaded yet.
    if (!s_res.busy) {
        // This copy serves the fault reports; the file itself is opened under the full name passed
        // in, so a name cut here still loads.
        ZkString_CopyMax(s_res.fileName, fileName, kZkResFileNameSize - 1);
        s_res.fileName[kZkResFileNameSize - 1] = 0;
        // On this and the later refusals package->stream is cleared without freeing the record:
        // ZkRes_LoadStreamedPackage still owns it then and frees it on seeing 0.
        if (!ZkFile_Open(&s_res.file, fileName)) {
            WarnMissing(name, fileName);
            package->stream = nullptr;
            return 0;
        }
        StartLoad(package);
        return 1;
    }

    // s_res.file belongs to the running load, so the file can only be asked for its size now. A
    // missing or empty file is thus reported at the request and not when its turn comes.
    if (ZkFile_GetSize(fileName) <= 0) {
        WarnMissing(name, fileName);
        package->stream = nullptr;
        return 0;
    }
    // A full queue refuses the request rather than overwrite the oldest; a
    // name that does not fit its field would load another file.
    if (s_res.pendingCount >= uint32_t(kZkResPendingLoads) ||
        ZkString_GetLength(name) >= kZkResPackageNameSize ||
        ZkString_GetLength(fileName) >= kZkResFileNameSize) {
        package->stream = nullptr;
        return 0;
    }
    // The lengths were checked to be below the field sizes, so both plain copies fit with their
    // terminators.
    PendingLoad& e = s_res.pending[s_res.pendingTail];
    ZkString_Copy(e.name, name);
    ZkString_Copy(e.fileName, fileName);
    e.package = package;
    s_res.pendingTail = (s_res.pendingTail + 1) % kZkResPendingLoads;
    if (++s_res.pendingCount > s_res.pendingHighWater)
        s_res.pendingHighWater = s_res.pendingCount;
    return 1;
}

// Completes a header read on the main file or on a bank's file and decides who gets the chunk.
// Each way out ends the load, hands the body to a handler or goes on to the next header; otherwise
// busy would stay set and block all further loads.
void ZkRes_OnChunkHeader(ZkFile* file, void* buffer, uint32_t bytes, void* user)
{
    auto* package = static_cast<ZkResPackage*>(user);
    // Comes before any look at the data: an unloaded package must not reach a handler.
    if (s_res.abort) {
        EndLoad(package, false);
        return;
    }
    // The position has already moved past the bytes read, so this is where the header began: 272
    // after a read of 16 gives 256. It serves the messages only.
    const auto at = unsigned(file->position >= bytes ? file->position - bytes : 0u);
    if (bytes != sizeof(ZkResChunkHeader) || file->status != kZkFileOk) {
        if (file->status != kZkFileOk)
            WarnDamaged(package, "cannot be read past byte %u (the file went or failed)", at);
        else
            WarnDamaged(package, "is cut short: it ends inside a chunk header at byte %u", at);
        EndLoad(package, false);
        return;
    }
    // The fit test below compares with the bytes left, not with a sum that could wrap, and first
    // rules out a position beyond the end. At position 272 of a 300-byte file 28 bytes are left,
    // so a body of 32 is refused.
    const auto* header = static_cast<const ZkResChunkHeader*>(buffer);
    // A body that runs past the end of the file marks a damaged package.
    if (file->position > file->size || header->size > file->size - file->position) {
        WarnDamaged(package, "is cut short: the chunk at byte %u needs %u bytes, the file has %u more", at,
                    header->size, unsigned(file->position < file->size ? file->size - file->position : 0u));
        EndLoad(package, false);
        return;
    }
    if (!IsChunkType(header->type)) {
        WarnDamaged(package, "is damaged: the chunk at byte %u has no type (%08X)", at, header->type);
        EndLoad(package, false);
        return;
    }
    s_res.chunkSize = header->size;
    for (ZkResTypeHandler* h = s_res.handlers; h;) {
        // Fetched first because a handler may unregister itself while it runs.
        ZkResTypeHandler* next = h->next;
        if (h->type == header->type && h->handler) {
            // Valid during the handler call alone. Read callbacks that come later must go by
            // s_res.loading or by their own user pointer.
            s_res.current = package;
            // A nonzero result means the handler has taken over the chunk and must see to it that
            // the load goes on, usually through ZkRes_AddLoadedItem. Zero passes the chunk to the
            // next handler of that type, so the file position must then be unchanged.
            const int taken = h->handler(file, header);
            s_res.current = nullptr;
            if (taken)
                return;
        }
        h = next;
    }
    // No handler took the chunk, so its body is skipped, counted from the current position just
    // behind the header.
    if (!ZkFile_Seek(file, header->size, 1)) {
        EndLoad(package, false);
        return;
    }
    ZkRes_ReadNextChunkHeader(package);
}

// Common end of the item handlers: takes over a body that has been read, accepts or frees it, and
// asks for the next header. The item must still hold its raw offsets. The result tells how that
// next read went, not whether the item was kept.
int AddItem(ZkResItem* item, ZkResLoadCallback load, ZkResFreeCallback free, bool freeable)
{
    ZkResPackage* package = s_res.loading;
    // A handler with nothing to add passes null just to keep the load going.
    if (!item) {
        if (!package)
            return 0;
        return ZkRes_ReadNextChunkHeader(package);
    }
    const bool valid = RelocateItem(item, s_res.chunkSize);
    // The link words came from the file and mean nothing as pointers.
    ZkList_ClearLinks<ItemList>(item);
    // The freeable bit follows the caller alone; the other flags stay as the item's record has
    // them.
    item->flags = (item->flags & ~kZkResItemFreeable) | (freeable ? kZkResItemFreeable : 0u);
    item->loadCallback = load;
    // Set before any test below, since the refusing paths free the item through this very
    // callback.
    item->freeCallback = free;
    // With no load running there is no package to own the item, so it is freed at once.
    if (!package) {
        CallFree(item);
        return 0;
    }
    if (s_res.abort) {
        // The load ends first, so another may already be running when the callbacks below are
        // called. A valid item still passes through load before free; one with bad fields goes
        // straight to free.
        EndLoad(package, false);
        if (valid && load)
            load(item);
        CallFree(item);
        return 0;
    }
    // An item whose fields point outside its chunk is dropped like one whose
    // load callback failed.
    if (valid && (!load || load(item))) {
        // Linked only after its load callback accepted it, so a lookup never meets a refused item.
        LinkItem(package, item);
    } else {
        const uint32_t type = item->type;
        const char t[5] = {char(type), char(type >> 8), char(type >> 16), char(type >> 24), 0};
        if (!valid)
            WarnDamaged(package, "is damaged: a \"%s\" item's name or data lies outside its chunk",
                        IsChunkType(type) ? t : "?");
        else
            WarnDamaged(package, "is damaged: the \"%s\" item '%.40s' is refused by its reader",
                        IsChunkType(type) ? t : "?", item->name ? item->name.Get() : "");
        // Free callbacks must therefore cope with an item whose load callback failed or never ran.
        CallFree(item);
    }
    return ZkRes_ReadNextChunkHeader(package);
}

// ---- Streamed packages ------------------------------------------------------------

ZkResStreamSlot* Slots(const ZkResStreamIndex* record)
{
    // The slot descriptors stand at the very start of the block, with the buffers behind them.
    return reinterpret_cast<ZkResStreamSlot*>(record->slotBlock);
}

// The hashes follow the fixed part of the index directly, count of them.
const uint32_t* Hashes(const ZkResCacheIndex* index)
{
    return reinterpret_cast<const uint32_t*>(index + 1);
}

// Rounds up to a multiple of 128 with at least 64 bytes to spare: 300 + 191 = 491 becomes 384. It
// must agree with the spacing in ZkRes_SetupStreamIndex, because ClearSlot zeroes this many bytes.
// The limit in IndexIsValid keeps the sum from wrapping.
uint32_t SlotBufferSize(const ZkResStreamIndex* record)
{
    return (record->index->recordSize + 191) & ~127u;
}

// The position returned doubles as the record's number in the item file, from which the read
// offset is computed.
int FindInIndex(const ZkResStreamIndex* record, uint32_t hash)
{
    const uint32_t* hashes = Hashes(record->index);
    const uint32_t n = record->index->count;
    if (record->sorted) {
        // Finds the first hash not below the one sought. With 10, 20, 30 and 20 sought, the range
        // shrinks from 0..3 to 0..1 to 1..1 and gives 1. lo == n means that all hashes are
        // smaller.
        uint32_t lo = 0, hi = n;
        while (lo < hi) {
            uint32_t mid = lo + (hi - lo) / 2;
            if (hashes[mid] < hash)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo < n && hashes[lo] == hash ? int(lo) : -1;
    }
    for (uint32_t i = 0; i < n; ++i)
        if (hashes[i] == hash)
            return int(i);
    return -1;
}

void TouchSlot(ZkResStreamIndex* record, ZkResStreamSlot& slot)
{
    // Counted up before it is stored, so a used slot gets a nonzero value and 0 goes on meaning
    // never used. The counter orders evictions; the frame shields the slot for the rest of this
    // frame.
    slot.lastUse = ++record->useCounter;
    slot.frame = s_res.frame;
}

ZkResItem* SlotItem(const ZkResStreamSlot& slot)
{
    return reinterpret_cast<ZkResItem*>(slot.buffer.Get() + kItemOffset);
}

// The slot that holds or waits for the hash; none: -1.
int FindSlot(ZkResStreamIndex* record, uint32_t hash)
{
    ZkResStreamSlot* slots = Slots(record);
    // The state has to be tested as well: an empty slot's hash of 0 could equal that of a real
    // name.
    for (uint32_t i = 0; i < record->slotCount; ++i)
        if (slots[i].state != kZkResSlotEmpty && slots[i].hash == hash)
            return int(i);
    return -1;
}

// The caller must make sure that no read is under way into the buffer, which is zeroed here. Only
// a loaded slot holds an item to free. lastUse and frame are left alone.
void ClearSlot(ZkResStreamIndex* record, ZkResStreamSlot& slot)
{
    if (slot.state == kZkResSlotLoaded)
        CallFree(SlotItem(slot));
    slot.state = kZkResSlotEmpty;
    slot.hash = 0;
    ZkMem_Set(slot.buffer.Get(), 0, SlotBufferSize(record));
}

// Answers with the item if its record is loaded; otherwise it claims a slot, queues a read and
// returns null. Callers have to ask again in a later frame until the item arrives.
ZkResItem* FindInStream(ZkResStreamIndex* record, uint32_t type, const char* name)
{
    if (!record->index || !record->slotBlock || record->slotCount == 0)
        return nullptr;
    ZkResStreamSlot* slots = Slots(record);
    const uint32_t hash = ZkString_Hash(name);
    const int held = FindSlot(record, hash);
    if (held >= 0) {
        ZkResStreamSlot& slot = slots[held];
        // A slot still waiting is touched too, so repeated asking keeps it from being evicted
        // before its record comes in.
        TouchSlot(record, slot);
        if (slot.state != kZkResSlotLoaded)
            return nullptr;   // still coming
        // Slots are matched by the name's hash alone, so the type can be compared only now that
        // the record is here.
        ZkResItem* item = SlotItem(slot);
        return item->type == type ? item : nullptr;
    }
    const int item = FindInIndex(record, hash);
    if (item < 0)
        return nullptr;

    // Picks the slot used longest ago, the lowest index on a tie. Uses of 7, 3 and 9 give slot 1;
    // never-used slots count as 0 and go first.
    uint32_t victim = 0;
    for (uint32_t i = 1; i < record->slotCount; ++i)
        if (slots[i].lastUse < slots[victim].lastUse)
            victim = i;
    ZkResStreamSlot& slot = slots[victim];
    // Never evict what this frame uses, nor a record on its way in.
    if ((slot.lastUse != 0 && slot.frame == s_res.frame) || slot.state == kZkResSlotReading)
        return nullptr;
    // If the victim still has a request queued, that entry is dropped below and makes room for the
    // new one, so even a full queue can take the claim.
    bool queued = false;
    for (uint32_t i = 0; i < record->queueCount; ++i)
        if (record->queue[(record->queueHead + i) % kZkResSlotRequests].slot == victim)
            queued = true;
    // A full request queue refuses the claim instead of dropping its oldest.
    if (!queued && record->queueCount >= uint32_t(kZkResSlotRequests))
        return nullptr;
    // The victim's old request must go, or the earlier record would be read into a slot that now
    // stands for another hash.
    FilterRing(record->queue, record->queueCount, record->queueHead, record->queueTail,
               [&](const ZkResSlotRequest& r) { return r.slot != victim; });

    ClearSlot(record, slot);
    slot.state = kZkResSlotRequested;
    slot.hash = hash;
    TouchSlot(record, slot);
    ZkResSlotRequest& r = record->queue[record->queueTail];
    r.slot = victim;
    r.item = uint32_t(item);
    record->queueTail = (record->queueTail + 1) % kZkResSlotRequests;
    if (++record->queueCount > record->queueHighWater)
        record->queueHighWater = record->queueCount;
    // Starts a read at once if nothing else runs, though it takes the oldest request, not
    // necessarily this one. When busy, ZkRes_StartNextLoad gets to it later.
    ZkRes_RequestNextStreamSlot(record);
    return nullptr;
}

bool IndexIsValid(const ZkResCacheIndex* index, uint32_t bodySize)
{
    if (bodySize < sizeof(ZkResCacheIndex))
        return false;
    // The file name is used as a C string, so it must be non-empty and end inside its array.
    if (index->itemFile[0] == 0 || !std::memchr(index->itemFile, 0, sizeof index->itemFile))
        return false;
    // Dividing the space avoids a product that could wrap: 400 bytes behind the fixed part allow
    // at most 100 hashes.
    if (index->count > (bodySize - sizeof(ZkResCacheIndex)) / sizeof(uint32_t))
        return false;
    // A record holds at least a chunk header and its item.
    return index->recordSize >= kItemOffset + sizeof(ZkResItem) && index->recordSize <= 0x7FFFFF00u;
}

// Expects an index that IndexIsValid has passed. On 1 the stream record owns the index; on 0
// nothing has changed and the caller still has to free it.
int ZkRes_SetupStreamIndex(ZkResCacheIndex* index)
{
    ZkResPackage* package = s_res.loading;
    ZkResStreamIndex* record = package ? package->stream : nullptr;
    if (!record || record->index)
        return 0;
    // Checked here and not taken from the file, since the binary search depends on it. Equal
    // neighbours still count as sorted.
    uint32_t sorted = 1;
    const uint32_t* hashes = Hashes(index);
    for (uint32_t i = 1; i < index->count; ++i)
        if (hashes[i] < hashes[i - 1])
            sorted = 0;

    // The same rounding as SlotBufferSize, done in 64 bits for the sizes that follow.
    const uint64_t s = (uint64_t(index->recordSize) + 191) & ~uint64_t(127);
    // The 240 covers up to 127 bytes of alignment and the 112 in front of the first buffer, 239 at
    // worst. Four slots with 300-byte records need 4 * (384 + 32) + 240 = 1904 bytes.
    const uint64_t size = uint64_t(record->slotCount) * (s + 32) + 240;
    if (size > 0xFFFFFFFFu)
        return 0;
    auto* block = static_cast<uint8_t*>(AllocMain(uint32_t(size), record->allocTop != 0));
    if (!block)
        return 0;
    // Zeroing also sets lastUse to 0, which FindInStream reads as never used.
    ZkMem_Set(block, 0, uint32_t(size));
    // Buffer i at A + 112 + i * s, A the first 128-byte boundary after the
    // descriptors: every item, 16 bytes into its buffer, starts on a boundary.
    const uintptr_t descriptorsEnd =
        reinterpret_cast<uintptr_t>(block) + record->slotCount * sizeof(ZkResStreamSlot);
    // If the descriptors end at 0x1050, this gives 0x1080; buffer 0 then starts at 0x10F0 and its
    // item at 0x1100. Since s is a multiple of 128, the later items are aligned as well.
    const uintptr_t a = (descriptorsEnd + 127) & ~uintptr_t(127);
    auto* slots = reinterpret_cast<ZkResStreamSlot*>(block);
    for (uint32_t i = 0; i < record->slotCount; ++i)
        slots[i].buffer = reinterpret_cast<uint8_t*>(a + 112 + i * s);

    // Set only once the block exists: lookups and reads test index and slotBlock before they touch
    // any slot.
    record->index = index;
    record->sorted = sorted;
    record->slotBlock = block;
    record->slotBlockSize = uint32_t(size);
    // A missing item file shows as failed reads; the slots stay empty.
    ZkFile_Open(&record->itemFile, index->itemFile);
    return 1;
}

void ZkRes_OnCacheIndexRead(ZkFile* file, void* buffer, uint32_t bytes, void* user)
{
    auto* package = static_cast<ZkResPackage*>(user);
    auto* index = static_cast<ZkResCacheIndex*>(buffer);
    // The next-header call sees the abort flag and ends the load, so only the buffer has to be
    // dealt with here.
    if (s_res.abort) {
        FreeMain(buffer);
        ZkRes_ReadNextChunkHeader(package);
        return;
    }
    if (bytes != s_res.chunkSize || file->status != kZkFileOk) {
        FreeMain(buffer);
        EndLoad(package, false);
        return;
    }
    // A damaged index is dropped: the package then finds none of its items.
    if (!IndexIsValid(index, s_res.chunkSize) || !ZkRes_SetupStreamIndex(index))
        FreeMain(buffer);
    ZkRes_ReadNextChunkHeader(package);
}

// Returning 0 leaves the chunk to be skipped, so the package goes on loading without an index.
int ZkRes_ReadCacheIndex(ZkFile* file, const ZkResChunkHeader* header)
{
    ZkResPackage* package = ZkRes_GetCurrentPackage();
    ZkResStreamIndex* record = package ? package->stream : nullptr;
    // Only a package loaded as streamed takes an index, and only one.
    if (!record || record->index || header->size < sizeof(ZkResCacheIndex))
        return 0;
    void* body = AllocMain(header->size, record->allocTop != 0);
    if (!body)
        return 0;
    // Once the read is accepted the buffer belongs to ZkRes_OnCacheIndexRead, which frees it or
    // hands it to the stream record.
    if (!ZkFile_ReadAsync(file, body, header->size, ZkRes_OnCacheIndexRead, package)) {
        FreeMain(body);
        return 0;
    }
    return 1;
}

ZkResStreamHandler* FindStreamHandler(uint32_t type)
{
    for (ZkResStreamHandler* h = s_res.streamHandlers; h; h = h->next)
        if (h->type == type)
            return h;
    return nullptr;
}

// Ends a streamed read. The record became reading, with its slot noted, in
// ZkRes_RequestNextStreamSlot, and the buffer then holds chunk header and item as they stand in
// the item file.
void ZkRes_OnStreamItemRead(ZkFile* file, void* /*buffer*/, uint32_t bytes, void* user)
{
    auto* record = static_cast<ZkResStreamIndex*>(user);
    ZkResStreamSlot& slot = Slots(record)[record->readSlot];
    const uint32_t recordSize = record->index->recordSize;
    if (bytes == recordSize && file->status == kZkFileOk) {
        const auto* header = reinterpret_cast<const ZkResChunkHeader*>(slot.buffer.Get());
        ZkResItem* item = SlotItem(slot);
        // The record's link and callback words are bytes of the file.
        ZkList_ClearLinks<ItemList>(item);
        item->loadCallback = nullptr;
        item->freeCallback = nullptr;
        ZkResStreamHandler* handler = FindStreamHandler(header->type);
        // The size comes from the file and relocate goes by it, so it must not exceed what the
        // record holds behind its header.
        const bool fits = header->size >= sizeof(ZkResItem) && header->size <= recordSize - kItemOffset;
        ZkResItem* relocated = fits && handler && handler->relocate
                                   ? handler->relocate(slot.buffer.Get())
                                   : nullptr;
        if (relocated) {
            // Without a successful relocate the free callback stays null, and ClearSlot then has
            // nothing to call for this item.
            relocated->freeCallback = handler->free;
        } else {
            // Unrelocated offsets are no addresses: the item is there, its data is not.
            item->name = nullptr;
            item->data = nullptr;
        }
        // Set even when relocation was refused, so the same record is not read again at each
        // lookup while it keeps its slot.
        slot.state = kZkResSlotLoaded;
    } else {
        // A failed or short read returns the slot to the empty ones.
        slot.state = kZkResSlotEmpty;
        slot.hash = 0;
    }
    // The flags are cleared before the next job is sought, because ZkRes_StartNextLoad does
    // nothing while busy is set.
    record->reading = 0;
    s_res.busy = 0;
    s_res.streamBusy = 0;
    ZkRes_StartNextLoad();
}

// The order matters. Emptying the queue first keeps the end of a running read from starting
// another for this package, and the wait then makes sure that no read still writes into the slot
// buffers.
void ReleaseStream(ZkResPackage* package)
{
    ZkResStreamIndex* record = package->stream;
    record->queueCount = 0;
    record->queueHead = 0;
    record->queueTail = 0;
    while (record->reading && s_res.busy)
        ZkLib_Service();
    if (record->slotBlock) {
        ZkResStreamSlot* slots = Slots(record);
        // Needs both blocks alive: free callbacks get items inside the slot buffers, and the
        // buffer size comes from the index.
        for (uint32_t i = 0; i < record->slotCount; ++i)
            ClearSlot(record, slots[i]);
    }
    if (record->index)
        ZkFile_Close(&record->itemFile);
    FreeMain(record->index);
    FreeMain(record->slotBlock);
    FreeStreamRecord(package);
}

// ---- Sound banks -------------------------------------------------------------------

// The table position of a hash and the offset of its data in the table, or -1.
int64_t FindInBank(const ZkResSoundBank* bank, uint32_t hash, uint32_t* entry)
{
    // The table begins with 8 bytes whose first word is the count, then come pairs of hash and
    // offset, 8 bytes each, then the data.
    if (!bank->table || bank->tableSize < 8)
        return -1;
    const uint32_t count = ReadU32(bank->table);
    // This limit also keeps the product below from wrapping and dataStart within the table.
    if (count > (bank->tableSize - 8) / 8)
        return -1;
    // With 3 entries the data starts at 8 + 24 = 32, so an entry with offset 20 yields 52.
    const uint32_t dataStart = 8 + count * 8;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* pair = bank->table + 8 + i * 8;
        if (ReadU32(pair) != hash)
            continue;
        const uint32_t offset = ReadU32(pair + 4);
        // The offset counts from the start of the data and must fall on a byte inside the table.
        if (offset >= bank->tableSize - dataStart)
            return -1;
        if (entry)
            *entry = i;
        return int64_t(dataStart) + offset;
    }
    return -1;
}

// Answers with one shared record, overwritten by the next bank lookup, so callers must not hold on
// to it. The table knows only hashes: the type is the one asked for, unchecked, and the name stays
// null.
ZkResItem* FindBankItem(const ZkResSoundBank* bank, uint32_t type, const char* name)
{
    const int64_t offset = FindInBank(bank, ZkString_Hash(name), nullptr);
    if (offset < 0)
        return nullptr;
    ZkMem_Set(&s_bankItem, 0, sizeof s_bankItem);
    s_bankItem.type = type;
    s_bankItem.data = static_cast<void*>(bank->table + offset);
    return &s_bankItem;
}

// Follows the same order as ReleaseStream: requests for this package leave the queue first, then a
// running read is waited out, and only then is the memory freed.
void ReleaseBank(ZkResPackage* package)
{
    ZkResSoundBank* bank = package->soundBank;
    FilterRing(s_res.bankRequests, s_res.bankCount, s_res.bankHead, s_res.bankTail,
               [&](const SoundBankRequest& r) {
                   return ZkString_CompareSensitive(r.package, package->name) != 0;
               });
    while (bank->state == kZkResBankReading && s_res.busy)
        ZkLib_Service();
    if (bank->file.device)
        ZkFile_Close(&bank->file);
    FreeMain(bank->table);
    if (bank->soundBlock)
        ZkArena_Free(bank->soundBlock);
    // This is the chunk passed to ZkRes_CreateSoundBankRecord. It goes back to the heap here, so
    // that pointer must be the start of a heap block.
    FreeMain(bank->body);
    FreeMain(bank);
    package->soundBank = nullptr;
}

// ---- Unloading ------------------------------------------------------------------------

void UnloadLinked(ZkResPackage* package)
{
    if (package == s_res.loading) {
        // Stopped at its next step; the item in flight is loaded and freed.
        s_res.abort = 1;
        // EndLoad clears s_res.loading when the chain of reads meets the abort flag. A bank-record
        // read of this package is stopped the same way.
        while (s_res.loading == package)
            ZkLib_Service();
    }
    if (package->soundBank)
        ReleaseBank(package);
    if (package->stream)
        ReleaseStream(package);
    // Resident items of bank and streamed packages are freed too: dropping
    // them would lose their memory.
    FreeItems(package, false);
    package->items = nullptr;
    // The package record itself is the caller's and is not freed; from here on it may be loaded
    // into again.
    UnlinkPackage(package);
}

// ---- "DATA" and "DATh" ------------------------------------------------------------------

constexpr uint32_t kTypeData = ZkRes_FourCC("DATA");
// Handled like "DATA" except that its block is asked for from the top of the heap.
constexpr uint32_t kTypeDath = ZkRes_FourCC("DATh");

ZkResTypeHandler s_dataHandler;
ZkResTypeHandler s_dathHandler;
ZkResStreamHandler s_dataStreamHandler;
ZkResStreamHandler s_dathStreamHandler;

// A loaded "DATA" item keeps its chunk header in front of it, as a streamed
// one does in its slot, so that the size of its data stays known.
int Data_LoadItem(ZkResItem*) { return 1; }
// The heap block begins at the copied chunk header, not at the item.
void Data_FreeItem(ZkResItem* item) { ZkHeap_Free(reinterpret_cast<uint8_t*>(item) - kItemOffset); }

void Data_OnChunkRead(ZkFile* file, void* body, uint32_t bytes, void* user)
{
    // The expected size travels in the user pointer itself, so there is nothing to allocate or
    // free for it.
    const auto size = uint32_t(reinterpret_cast<uintptr_t>(user));
    uint8_t* block = static_cast<uint8_t*>(body) - kItemOffset;
    if (bytes != size || file->status != kZkFileOk) {
        // A body cut short fails the package.
        ZkHeap_Free(block);
        EndLoad(s_res.loading, false);
        return;
    }
    // The item is of its chunk's type, whatever its record says: a record
    // that claimed another type would be found as that type's data.
    auto* item = static_cast<ZkResItem*>(body);
    item->type = reinterpret_cast<const ZkResChunkHeader*>(block)->type;
    ZkRes_AddLoadedItem(item, Data_LoadItem, Data_FreeItem);
}

int Data_ReadChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    return Data_ReadItemChunk(file, header, header->type == kTypeDath);
}

} // namespace

// Returns 0 when it cannot take the chunk, which the dispatcher then skips. The upper limit on the
// size keeps the addition of the header from wrapping.
int Data_ReadItemChunk(ZkFile* file, const ZkResChunkHeader* header, int top)
{
    if (header->size < sizeof(ZkResItem) || header->size > 0xFFFFFFFFu - kItemOffset)
        return 0;
    auto* block = static_cast<uint8_t*>(AllocMain(header->size + kItemOffset, top != 0));
    if (!block)
        return 0;
    // The header passed in is the shared buffer that the next header read overwrites, so the item
    // keeps its own copy.
    ZkMem_Copy(block, header, kItemOffset);
    if (!ZkFile_ReadAsync(file, block + kItemOffset, header->size, Data_OnChunkRead,
                          reinterpret_cast<void*>(uintptr_t(header->size)))) {
        ZkHeap_Free(block);
        return 0;
    }
    return 1;
}

// Relies on the caller having checked header->size against the record, as ZkRes_OnStreamItemRead
// does. Null tells it that the offsets were bad.
ZkResItem* Data_RelocateRecord(void* record)
{
    const auto* header = static_cast<const ZkResChunkHeader*>(record);
    auto* item = reinterpret_cast<ZkResItem*>(static_cast<uint8_t*>(record) + kItemOffset);
    if (!RelocateItem(item, header->size))
        return nullptr;
    item->type = header->type;
    return item;
}

// ---- Start-up and registry ---------------------------------------------------------------

int ZkRes_Init()
{
    // Also empties the handler lists, so handlers must be registered after this. The sound arena
    // lies outside the manager and survives.
    s_res = {};
    ZkMem_Set(&s_bankItem, 0, sizeof s_bankItem);
    ZkLib_AddFrameCallback(ZkRes_CountFrame);
    return 1;
}

int ZkRes_Shutdown()
{
    // The queues are emptied before any package is unloaded; otherwise the end of an aborted load
    // would start the next queued one.
    while (s_res.pendingCount) {
        PendingLoad& e = s_res.pending[s_res.pendingHead];
        FreeStreamRecord(e.package);
        s_res.pendingHead = (s_res.pendingHead + 1) % kZkResPendingLoads;
        --s_res.pendingCount;
    }
    s_res.bankCount = 0;
    // Each unload takes the head off the list, so the loop comes to an end.
    while (s_res.packages)
        UnloadLinked(s_res.packages);
    ZkLib_RemoveFrameCallback(ZkRes_CountFrame);
    s_res = {};
    return 1;
}

void ZkRes_CountFrame() { ++s_res.frame; }

namespace {

// A handler that is not registered only has its links cleared: they may be
// whatever its record held.
template <class L, class H>
int UnregisterHandler(H& head, ZkListNode<L>* node)
{
    if (!node)
        return 0;
    if (ZkList_Contains<L>(head, node))
        ZkList_Unlink<L>(head, node);
    ZkList_ClearLinks<L>(node);
    // Also the answer for a node that was not registered; only null gives 0.
    return 1;
}

} // namespace

int ZkRes_RegisterTypeHandler(ZkResTypeHandler* node, uint32_t type, ZkResTypeHandlerFn handler)
{
    if (!node)
        return 0;
    // Lets a node that is already registered be registered again, with new values, without being
    // linked twice. The node stays the caller's and must live as long as it is registered.
    ZkRes_UnregisterTypeHandler(node);
    node->type = type;
    node->handler = handler;
    ZkList_PushFront<TypeHandlerList>(s_res.handlers, node);
    return 1;
}

int ZkRes_UnregisterTypeHandler(ZkResTypeHandler* node)
{
    return UnregisterHandler<TypeHandlerList>(s_res.handlers, node);
}

int ZkRes_RegisterStreamHandler(ZkResStreamHandler* node, uint32_t type, ZkResRelocateFn relocate,
                                ZkResFreeCallback free)
{
    if (!node)
        return 0;
    ZkRes_UnregisterStreamHandler(node);
    node->type = type;
    node->relocate = relocate;
    node->free = free;
    ZkList_PushFront<StreamHandlerList>(s_res.streamHandlers, node);
    return 1;
}

int ZkRes_UnregisterStreamHandler(ZkResStreamHandler* node)
{
    return UnregisterHandler<StreamHandlerList>(s_res.streamHandlers, node);
}

int ZkRes_InitCacheIndexHandler()
{
    return ZkRes_RegisterTypeHandler(&s_cacheIndexHandler, ZkRes_FourCC("CACR"), ZkRes_ReadCacheIndex);
}

int ZkRes_ShutdownCacheIndexHandler() { return ZkRes_UnregisterTypeHandler(&s_cacheIndexHandler); }

// ---- Loading -----------------------------------------------------------------------------

int ZkRes_LoadPackage(const char* name, const char* fileName, ZkResPackage* package,
                      ZkResPackageCallback callback, void* user)
{
    // Without a stream record a cache index chunk in the file is declined by ZkRes_ReadCacheIndex
    // and skipped.
    return LoadPackage(name, fileName, package, callback, user, nullptr);
}

int ZkRes_LoadStreamedPackage(const char* name, const char* fileName, ZkResPackage* package,
                              int slotCount, int allocTop)
{
    if (!package || IsLinked(package) || slotCount <= 0)
        return 0;
    // The record exists before the load starts: the index may arrive at once.
    auto* record = static_cast<ZkResStreamIndex*>(AllocMain(sizeof(ZkResStreamIndex), allocTop != 0));
    if (!record)
        return 0;
    ZkMem_Set(record, 0, sizeof *record);
    record->slotCount = uint32_t(slotCount);
    record->allocTop = allocTop ? 1 : 0;
    if (!LoadPackage(name, fileName, package, nullptr, nullptr, record)) {
        // LoadPackage has let go of the record on failure, so it is freed exactly once, here.
        FreeMain(record);
        return 0;
    }
    return 1;
}

// Streamed and bank reads count as well, since they share the busy flag with package loads.
int ZkRes_IsIdle() { return s_res.busy ? 0 : 1; }

uint32_t ZkRes_GetLoadsStarted() { return s_loadsStarted; }

void ZkRes_WaitForLoads()
{
    // A load that ends starts the next queued one within the same call, so this normally waits
    // until the queued loads have run too.
    while (!ZkRes_IsIdle())
        ZkLib_Service();
}

ZkResPackage* ZkRes_GetFirstPackage() { return s_res.packages; }
ZkResPackage* ZkRes_GetCurrentPackage() { return s_res.current; }

// Keeps a load moving; a handler or its read callback calls it when done with a chunk. It must not
// be called while that chunk's read is still under way.
int ZkRes_ReadNextChunkHeader(ZkResPackage* package)
{
    if (!s_res.loading)
        return 0;
    if (!package)
        package = s_res.loading;
    if (s_res.abort) {
        EndLoad(package, false);
        return 0;
    }
    ZkFile* file = &s_res.file;
    void* header = &s_res.header;
    ZkResSoundBank* bank = package->soundBank;
    // A bank-record read uses the bank's own file and header buffer, leaving the main ones
    // untouched.
    if (bank && bank->state == kZkResBankReading) {
        file = &bank->file;
        header = &bank->header;
    }
    if (file->position < file->size) {
        if (ZkFile_ReadAsync(file, header, sizeof(ZkResChunkHeader), ZkRes_OnChunkHeader, package))
            return 1;
        EndLoad(package, false);
        return 0;
    }
    // The end of the file is the one place where a load counts as complete and its callback is
    // called; an empty file gets here at once.
    EndLoad(package, true);
    return 1;
}

int ZkRes_AddLoadedItem(ZkResItem* item, ZkResLoadCallback load, ZkResFreeCallback free)
{
    return AddItem(item, load, free, false);
}

int ZkRes_AddLoadedItemFreeable(ZkResItem* item, ZkResLoadCallback load, ZkResFreeCallback free)
{
    return AddItem(item, load, free, true);
}

void ZkRes_SetSoundMemoryArena(ZkArena* arena) { s_soundArena = arena; }

// To be called while the bank's package is loading and its chunk is the current one, since
// s_res.chunkSize guards the reads from the body. On success the bank owns bankChunk; on null the
// caller still does.
ZkResSoundBank* ZkRes_CreateSoundBankRecord(void* bankChunk)
{
    ZkResPackage* package = s_res.loading;
    // The sizes sit at offsets 40 and 44 of the chunk's body.
    if (!package || package->soundBank || !bankChunk || s_res.chunkSize < 48 || !s_soundArena)
        return nullptr;
    const auto* body = static_cast<const uint8_t*>(bankChunk);
    const uint32_t tableSize = ReadU32(body + 40);
    const uint32_t soundSize = ReadU32(body + 44);
    // 0xFFFFFFC0 is the largest size that the rounding to 64 below can take without wrapping.
    if (tableSize < 8 || soundSize > 0xFFFFFFC0u)
        return nullptr;
    auto* bank = static_cast<ZkResSoundBank*>(AllocMain(sizeof(ZkResSoundBank), false));
    if (!bank)
        return nullptr;
    ZkMem_Set(bank, 0, sizeof *bank);
    bank->table = static_cast<uint8_t*>(AllocMain(tableSize, false));
    // Rounded up to whole 64-byte units: 100 bytes become 128. Nothing is taken from the arena if
    // the table could not be had.
    ZkArenaBlock* block =
        bank->table ? ZkArena_Alloc(s_soundArena, (soundSize + 63) & ~63u, 64, 0) : nullptr;
    if (!block) {
        FreeMain(bank->table);
        FreeMain(bank);
        return nullptr;
    }
    bank->body = static_cast<uint8_t*>(bankChunk);
    bank->tableSize = tableSize;
    bank->soundBlock = block;
    bank->soundAddress = block->start;
    package->soundBank = bank;
    return bank;
}

// Setting it marks the job as a bank read, so EndLoad will leave s_res.file open. Clearing it
// calls no completion callback and starts no queued load, unlike EndLoad.
void ZkRes_SetBusy(uint32_t value)
{
    s_res.busy = value;
    s_res.bankBusy = value;
    if (!value) {
        // A handler that ends its package early ends the load with it.
        s_res.loading = nullptr;
        s_res.abort = 0;
    }
}

// Sets the order of service: queued packages first, then sound-bank requests, then streamed slots.
// It starts at most one job.
int ZkRes_StartNextLoad()
{
    if (s_res.busy)
        return 0;
    // A queued file that cannot be opened is dropped; the next one still starts.
    while (s_res.pendingCount) {
        // Taken as a copy and removed before the load starts, because a load that ends quickly may
        // queue others into the same ring entry.
        const PendingLoad e = s_res.pending[s_res.pendingHead];
        s_res.pendingHead = (s_res.pendingHead + 1) % kZkResPendingLoads;
        --s_res.pendingCount;
        ZkString_Copy(s_res.fileName, e.fileName);
        if (!ZkFile_Open(&s_res.file, s_res.fileName)) {
            // It was there when queued: the disc changed under the game.
            WarnMissing(e.name, e.fileName);
            FreeStreamRecord(e.package);
            continue;
        }
        StartLoad(e.package);
        return 1;
    }
    if (ZkRes_ProcessStreamRequest())
        return 1;
    for (ZkResPackage* p = s_res.packages; p; p = p->next) {
        if (p->stream && p->stream->queueCount) {
            ZkRes_RequestNextStreamSlot(p->stream);
            return 1;
        }
    }
    return 0;
}

int ZkRes_RequestNextStreamSlot(ZkResStreamIndex* record)
{
    // Checked before anything is taken from the queue, so a refused call loses no request.
    if (!record || s_res.busy || record->queueCount == 0 || !record->index || !record->slotBlock)
        return 0;
    const ZkResSlotRequest r = record->queue[record->queueHead];
    record->queueHead = (record->queueHead + 1) % kZkResSlotRequests;
    --record->queueCount;
    ZkResStreamSlot& slot = Slots(record)[r.slot];
    record->reading = 1;
    record->readSlot = r.slot;
    record->readItem = r.item;
    s_res.busy = 1;
    s_res.streamBusy = 1;
    slot.state = kZkResSlotReading;
    const uint32_t recordSize = record->index->recordSize;
    // Records are of one size, so record 5 of 300 bytes starts at 1500. The product is formed in
    // 64 bits.
    if (!ZkFile_Seek(&record->itemFile, uint64_t(r.item) * recordSize, 0) ||
        !ZkFile_ReadAsync(&record->itemFile, slot.buffer.Get(), recordSize, ZkRes_OnStreamItemRead,
                          record)) {
        record->reading = 0;
        s_res.busy = 0;
        s_res.streamBusy = 0;
        // The request is lost and a later lookup has to claim a slot again. The slot keeps its use
        // stamp, so it is not claimed again within the same frame.
        slot.state = kZkResSlotEmpty;
        slot.hash = 0;
        // Each failure has used up a request, so these nested calls come to an end.
        ZkRes_StartNextLoad();
        return 0;
    }
    return 1;
}

int ZkRes_ProcessStreamRequest()
{
    if (s_res.busy)
        return 0;
    // The count is taken once at the start, so requests put back at the end are not looked at
    // twice in one pass.
    for (uint32_t n = s_res.bankCount; n > 0; --n) {
        const SoundBankRequest r = s_res.bankRequests[s_res.bankHead];
        s_res.bankHead = (s_res.bankHead + 1) % kZkResSoundBankRequests;
        --s_res.bankCount;
        ZkResPackage* package = FindPackage(r.package);
        if (!package) {
            // Not loaded yet: back to the end of the queue.
            s_res.bankRequests[s_res.bankTail] = r;
            s_res.bankTail = (s_res.bankTail + 1) % kZkResSoundBankRequests;
            ++s_res.bankCount;
            continue;
        }
        ZkResSoundBank* bank = package->soundBank;
        uint32_t entry = 0;
        // A request for a package that is there but whose bank cannot serve it is dropped, not put
        // back.
        if (!bank || bank->state != kZkResBankReady || bank->stride == 0 ||
            FindInBank(bank, ZkString_Hash(r.item), &entry) < 0 ||
            !ZkFile_Seek(&bank->file, uint64_t(entry) * bank->stride, 0))
            continue;
        // This state must be set before the header read below, which goes by it to choose the
        // bank's file.
        bank->state = kZkResBankReading;
        s_res.busy = 1;
        s_res.bankBusy = 1;
        // Makes the items that are read join this package, and lets an unload abort the read.
        s_res.loading = package;
        ZkRes_ReadNextChunkHeader(package);
        return 1;
    }
    return 0;
}

// ---- Lookup -------------------------------------------------------------------------------

ZkResItem* ZkRes_FindItemInPackage(ZkResPackage* package, uint32_t type, const char* name)
{
    if (!package || !name)
        return nullptr;
    // Streamed packages are searched through their slots alone; resident items in them are seen by
    // ZkRes_HasItem but not here.
    if (package->stream)
        return FindInStream(package->stream, type, name);
    // While the bank is not ready the search falls through to the resident items.
    if (package->soundBank && package->soundBank->state == kZkResBankReady)
        return FindBankItem(package->soundBank, type, name);
    return FindResident(package, type, name);
}

ZkResItem* ZkRes_FindItemRecord(const char* packageName, uint32_t type, const char* name)
{
    ZkResItem* item = nullptr;
    if (packageName) {
        item = ZkRes_FindItemInPackage(FindPackage(packageName), type, name);
    } else {
        // Goes on past a package whose streamed record is still coming, so an older package with
        // an item of that name may answer in the meantime.
        for (ZkResPackage* p = s_res.packages; p && !item; p = p->next)
            item = ZkRes_FindItemInPackage(p, type, name);
    }
    return item;
}

void* ZkRes_FindItem(const char* packageName, uint32_t type, const char* name)
{
    ZkResItem* item = ZkRes_FindItemRecord(packageName, type, name);
    // An item without data looks the same to the caller as one that was not found.
    return item ? item->data.Get() : nullptr;
}

// Tells whether the package can supply the item, not whether it is in memory: a hash in the index
// is enough, and no read is started. For streamed records and banks the type is not compared.
int ZkRes_HasItem(ZkResPackage* package, uint32_t type, const char* name)
{
    if (!package || !name)
        return 0;
    if (FindResident(package, type, name))
        return 1;
    const uint32_t hash = ZkString_Hash(name);
    ZkResStreamIndex* record = package->stream;
    if (record && record->index && record->slotBlock) {
        const int held = FindSlot(record, hash);
        if (held >= 0) {
            // Asking counts as a use and protects the slot from eviction for this frame.
            TouchSlot(record, Slots(record)[held]);
            return 1;
        }
        if (FindInIndex(record, hash) >= 0)
            return 1;
    }
    ZkResSoundBank* bank = package->soundBank;
    if (bank && bank->state == kZkResBankReady && FindInBank(bank, hash, nullptr) >= 0)
        return 1;
    return 0;
}

int ZkRes_IsItemPresent(const char* packageName, uint32_t type, const char* name)
{
    if (packageName)
        return ZkRes_HasItem(FindPackage(packageName), type, name);
    for (ZkResPackage* p = s_res.packages; p; p = p->next)
        if (ZkRes_HasItem(p, type, name))
            return 1;
    return 0;
}

// ---- Unloading ------------------------------------------------------------------------------

int ZkRes_UnloadPackage(const char* name)
{
    if (!name)
        return 0;
    ZkResPackage* dropped = nullptr;
    FilterRing(s_res.pending, s_res.pendingCount, s_res.pendingHead, s_res.pendingTail,
               [&](const PendingLoad& e) {
                   // Only the oldest queued request of that name is dropped. If a loaded package
                   // bears the name too, it takes a second call to unload it.
                   if (dropped || ZkString_CompareSensitive(e.name, name) != 0)
                       return true;
                   dropped = e.package;
                   return false;
               });
    if (dropped) {
        // A queued package was never linked and has no items, so its stream record is all there is
        // to free.
        FreeStreamRecord(dropped);
        return 1;
    }
    ZkResPackage* package = FindPackage(name);
    if (!package)
        return 0;
    UnloadLinked(package);
    return 1;
}

int ZkRes_FreeFreeableItems(const char* packageName)
{
    ZkResPackage* package = FindPackage(packageName);
    if (!package)
        return 0;
    // The package stays linked and usable; lookups for the freed items find nothing afterwards.
    FreeItems(package, true);
    return 1;
}

void ZkRes_ReopenStreamedFiles()
{
    for (ZkResPackage* p = s_res.packages; p; p = p->next) {
        if (!p->stream || !p->stream->index)
            continue;
        // Index, slots and queued requests stay as they are; only the file is opened anew, under
        // the name held in the index.
        ZkMem_Set(&p->stream->itemFile, 0, sizeof p->stream->itemFile);
        ZkFile_Open(&p->stream->itemFile, p->stream->index->itemFile);
    }
}

// ---- Items held with their chunk header ---------------------------------------------------

namespace {

void OnHeldItemRead(ZkFile* file, void* body, uint32_t bytes, void* user)
{
    // The caller's own record, passed along by pointer, so it has to outlive the read.
    const auto* kind = static_cast<const ZkResHeldItemKind*>(user);
    const auto* header = reinterpret_cast<const ZkResChunkHeader*>(static_cast<uint8_t*>(body) - kItemOffset);
    auto* item = static_cast<ZkResItem*>(body);
    if (bytes != header->size || file->status != kZkFileOk) {
        // Handed on anyway, so that the package load goes on; the item is
        // refused and freed.
        item->data = nullptr;
        // With both fields empty relocation finds nothing wrong and lets the item through, so it
        // is the kind's load callback that must refuse an item without data.
        item->name = nullptr;
    }
    item->type = header->type;
    ZkRes_AddLoadedItem(item, kind->load, kind->free);
}

} // namespace

int ZkRes_ReadHeldItem(ZkFile* file, const ZkResChunkHeader* header, const ZkResHeldItemKind* kind)
{
    return ZkRes_ReadHeldItemAt(file, header, kind, 0);
}

int ZkRes_ReadHeldItemAt(ZkFile* file, const ZkResChunkHeader* header, const ZkResHeldItemKind* kind, int top)
{
    if (!kind || header->size < sizeof(ZkResItem) || header->size > 0xFFFFFFFFu - kItemOffset)
        return 0;
    auto* block = static_cast<uint8_t*>(AllocMain(header->size + kItemOffset, top != 0));
    if (!block)
        return 0;
    // The copy outlives the shared header buffer, and ZkRes_GetHeldItemHeader reads it for as long
    // as the item exists.
    ZkMem_Copy(block, header, kItemOffset);
    if (!ZkFile_ReadAsync(file, block + kItemOffset, header->size, OnHeldItemRead,
                          const_cast<ZkResHeldItemKind*>(kind))) {
        ZkHeap_Free(block);
        return 0;
    }
    return 1;
}

// Valid for items that lie behind their chunk header, as held ones and those in stream slots do;
// the record answered by a sound-bank lookup has none in front of it.
const ZkResChunkHeader* ZkRes_GetHeldItemHeader(const ZkResItem* item)
{
    return reinterpret_cast<const ZkResChunkHeader*>(reinterpret_cast<const uint8_t*>(item) - kItemOffset);
}

void ZkRes_FreeHeldItem(ZkResItem* item) { ZkHeap_Free(reinterpret_cast<uint8_t*>(item) - kItemOffset); }

// ---- "DATA" and "DATh" ----------------------------------------------------------------------

int Data_RegisterChunkTypes()
{
    int ok = ZkRes_RegisterTypeHandler(&s_dataHandler, kTypeData, Data_ReadChunk);
    // Combined with &= and not &&, so all the registrations are carried out even if one fails.
    ok &= ZkRes_RegisterTypeHandler(&s_dathHandler, kTypeDath, Data_ReadChunk);
    // No free callback is needed: a streamed item lies in its slot's buffer, which goes with the
    // slot block.
    ok &= ZkRes_RegisterStreamHandler(&s_dataStreamHandler, kTypeData, Data_RelocateRecord, nullptr);
    ok &= ZkRes_RegisterStreamHandler(&s_dathStreamHandler, kTypeDath, Data_RelocateRecord, nullptr);
    return ok ? 1 : 0;
}

// Counts from the start of the data to the end of the chunk: data at offset 48 in a chunk of 200
// bytes gives 152. It must get an item with its chunk header in front of it.
uint32_t Data_GetItemSize(const ZkResItem* item)
{
    if (!item || !item->data)
        return 0;
    const auto* header = reinterpret_cast<const ZkResChunkHeader*>(
        reinterpret_cast<const uint8_t*>(item) - kItemOffset);
    const auto* base = reinterpret_cast<const uint8_t*>(item);
    const auto* data = static_cast<const uint8_t*>(item->data.Get());
    // Data moved outside the chunk has no size that could be derived from the header.
    if (data < base || uint64_t(data - base) > header->size)
        return 0;
    return header->size - uint32_t(data - base);
}

int Data_UnregisterChunkTypes()
{
    ZkRes_UnregisterStreamHandler(&s_dathStreamHandler);
    ZkRes_UnregisterStreamHandler(&s_dataStreamHandler);
    ZkRes_UnregisterTypeHandler(&s_dathHandler);
    ZkRes_UnregisterTypeHandler(&s_dataHandler);
    return 1;
}
