/*
 * Feeds fuzz inputs to the game's file, heap and resource code from memory, and runs a target over
 * them. An input becomes named files in one shared device, packages are loaded through it, and
 * afterwards the files are dropped and the heap is measured against an earlier reading. Items that
 * outlive their package are recorded before the unload and freed after it. A broken expectation
 * ends the process through Fail. Both forms of main set up the EE memory first, then run the
 * target on the EE thread.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/ee/ee_thread.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"

namespace fuzz {

namespace {

// ---- The memory device ----

struct MemFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct MemDevice {
    ZkFileDevice dev{};
    ZkFileDeviceOps ops{};
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<uint8_t> fallback;
    bool hasFallback = false;
    // Each open keeps its own copy, so that a stale file of an earlier input
    // reads nothing of this one.
    std::vector<MemFile> opened;
    int openCount = 0;
    bool installed = false;
};
MemDevice g_mem;

// A name's own file wins over the fallback, and the match is exact, case included. The result
// points into g_mem, so it lasts only until the files are replaced or cleared.
const std::vector<uint8_t>* Lookup(const char* name)
{
    if (!name)
        return nullptr;
    auto it = g_mem.files.find(name);
    if (it != g_mem.files.end())
        return &it->second;
    return g_mem.hasFallback ? &g_mem.fallback : nullptr;
}

// driverData is an index, not a pointer, because a later open may grow the vector and move its
// elements. The value a close leaves, 0xFFFFFFFF, fails the bounds test and gives null.
MemFile* OpenedOf(const ZkFile* f)
{
    return f->driverData < g_mem.opened.size() ? &g_mem.opened[f->driverData] : nullptr;
}

int MemOpen(ZkFileDevice* d, ZkFile* f, const char* rem)
{
    const std::vector<uint8_t>* bytes = Lookup(rem);
    if (!bytes) {
        f->status = d->status = kZkFileOpenFailed;
        return 0;
    }
    // Lookup has turned a null name away by now, so rem can be made into a string.
    g_mem.opened.push_back({rem, *bytes});
    ++g_mem.openCount;
    f->driverData = uint32_t(g_mem.opened.size() - 1);
    f->size = bytes->size();
    f->position = 0;
    f->status = d->status = kZkFileOk;
    return 1;
}

// A second close finds no slot, so the count drops once per open. The bytes stay in their slot
// until Mem_Clear, which keeps the other files' indexes valid.
int MemClose(ZkFileDevice* d, ZkFile* f)
{
    if (OpenedOf(f))
        --g_mem.openCount;
    f->driverData = 0xFFFFFFFFu;
    f->status = d->status = kZkFileOk;
    return 1;
}

// The request is completed before the return, with the bytes really copied. Asking for 4 bytes at
// position 8 of a 10-byte file copies 2, moves to 10 and reports kZkFileReadPastEnd, yet still
// returns 1.
int MemRead(ZkFileDevice* d, ZkFile* f, void* buffer, uint32_t count)
{
    MemFile* m = OpenedOf(f);
    if (!m) {
        ZkFile_CompleteRequest(d, kZkFileTransferFailed, 0);
        return 0;
    }
    // The test comes before the unsigned subtraction, which would otherwise wrap to a huge
    // remainder.
    uint64_t left = f->position < m->bytes.size() ? m->bytes.size() - f->position : 0;
    uint32_t got = uint32_t(std::min<uint64_t>(left, count));
    if (got)
        std::memcpy(buffer, m->bytes.data() + f->position, got);
    f->position += got;
    ZkFile_CompleteRequest(d, got == count ? kZkFileOk : kZkFileReadPastEnd, got);
    return 1;
}

int MemSeek(ZkFileDevice* d, ZkFile* f, uint64_t offset, int origin)
{
    // Origins are 0 from the start, 1 from the position, 2 back from the end: offset 10 in a
    // 100-byte file gives 90. An offset too large for origin 2, or an unknown origin, becomes the
    // largest value and fails the size test below. Landing exactly on the end is allowed.
    uint64_t p;
    switch (origin) {
    case 0:
        p = offset;
        break;
    case 1:
        p = f->position + offset;
        break;
    case 2:
        p = offset > f->size ? ~uint64_t(0) : f->size - offset;
        break;
    default:
        p = ~uint64_t(0);
        break;
    }
    if (p > f->size) {
        f->status = d->status = kZkFileBadSeek;
        return 0;
    }
    f->position = p;
    f->status = d->status = kZkFileOk;
    return 1;
}

uint32_t MemGetSize(ZkFileDevice* d, const char* rem)
{
    const std::vector<uint8_t>* bytes = Lookup(rem);
    d->status = bytes ? kZkFileOk : kZkFileOpenFailed;
    return bytes ? uint32_t(bytes->size()) : 0;
}

// ---- The heap ----

alignas(128) uint8_t s_heapBlock[8u << 20];
bool s_heapMade = false;

} // namespace

void Mem_Install()
{
    if (g_mem.installed)
        return;
    g_mem.ops = {};
    g_mem.ops.open = MemOpen;
    g_mem.ops.close = MemClose;
    g_mem.ops.read = MemRead;
    g_mem.ops.seek = MemSeek;
    g_mem.ops.getSize = MemGetSize;
    g_mem.dev = {};
    g_mem.dev.name = "MEM:";
    // The device points at the table within g_mem, so both need the static lifetime they have
    // here.
    g_mem.dev.ops = &g_mem.ops;
    ZkFile_AddDevice(&g_mem.dev);
    ZkFile_SetDefaultDevice(&g_mem.dev);
    g_mem.installed = true;
}

ZkFileDevice* Mem_Device() { return &g_mem.dev; }

void Mem_Clear()
{
    g_mem.files.clear();
    g_mem.fallback.clear();
    g_mem.hasFallback = false;
    g_mem.opened.clear();
    // Files an earlier input left open no longer count, since their slots are gone too.
    g_mem.openCount = 0;
}

void Mem_Put(const std::string& name, const uint8_t* data, size_t size)
{
    g_mem.files[name].assign(data, data + size);
}

void Mem_PutFallback(const uint8_t* data, size_t size)
{
    g_mem.fallback.assign(data, data + size);
    // Kept apart from the bytes because an empty fallback is still a file that opens, with size 0.
    g_mem.hasFallback = true;
}

int Mem_OpenCount() { return g_mem.openCount; }

bool SplitTable(const uint8_t** data, size_t* size, uint32_t* tableBytes)
{
    if (*size < 4 || *size > (1u << 20))
        return false;
    std::memcpy(tableBytes, *data, 4);
    *data += 4;
    *size -= 4;
    // After the call *size still includes the table, so callers subtract tableBytes to get the
    // rest. Ten bytes with a prefix of 100 give a table of 6 and nothing after it.
    if (*tableBytes > *size)
        *tableBytes = uint32_t(*size);
    return true;
}

uint32_t Heap_Init()
{
    if (!s_heapMade) {
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heapBlock, sizeof s_heapBlock);
        s_heapMade = true;
    }
    return Heap_FreeBytes();
}

namespace {

struct KeptItem {
    ZkResItem* item;
    ZkResFreeCallback free;
};
std::vector<KeptItem> s_kept;

} // namespace

void Kept_NoteNamed(const char* name)
{
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p; p = p->next)
        if (p->name && ZkString_CompareSensitive(p->name, name) == 0)
            Kept_Note(p);
}

void Kept_Note(const ZkResPackage* package)
{
    for (ZkResItem* item = package ? package->items : nullptr; item; item = item->next) {
        if (!(item->flags & kZkResItemKeep) || !item->freeCallback)
            continue;
        // An item may be noted by name and again by package; a second entry would free it twice.
        bool noted = false;
        for (const KeptItem& k : s_kept)
            noted |= k.item == item;
        if (!noted)
            s_kept.push_back({item, item->freeCallback.Get()});
    }
}

void Kept_FreeAll()
{
    for (const KeptItem& k : s_kept)
        k.free(k.item);
    s_kept.clear();
}

void Res_Start()
{
    Host_GetOptions().paced = false;
    Ee_SetManualTimer(true);
    ZkTime_Init();
    ZkLib_InitFrameCallbacks();
    ZkLib_AddFrameCallback([] { Ee_AdvanceTimer(kEeTimerHz / 60); });
    ZkFile_Init();
    Mem_Install();
    Heap_Init();
    ZkRes_Init();
}

void Res_UsePackage(const char* name, const char* file, ZkResPackage* package, void (*use)(ZkResItem* item))
{
    if (!ZkRes_LoadPackage(name, file, package, nullptr, nullptr))
        return;
    ZkRes_WaitForLoads();
    for (ZkResItem* item = package->items; item; item = item->next)
        use(item);
    // The second walk starts again from the list head, as freeing may have changed the list. It
    // shows whether the remaining items still work without the freed ones.
    ZkRes_FreeFreeableItems(name);
    for (ZkResItem* item = package->items; item; item = item->next)
        use(item);
    // This must precede the unload, since it walks the package's own item list.
    Kept_Note(package);
    ZkRes_UnloadPackage(name);
    Kept_FreeAll();
}

void Res_UseStreamedPackage(const char* name, const char* file, ZkResPackage* package, int slots, int frames,
                            void (*eachFrame)())
{
    if (!ZkRes_LoadStreamedPackage(name, file, package, slots, 0))
        return;
    ZkRes_WaitForLoads();
    for (int frame = 0; frame < frames; ++frame) {
        eachFrame();
        ZkLib_Service();
    }
    Kept_Note(package);
    ZkRes_UnloadPackage(name);
    Kept_FreeAll();
}

bool Res_PutPackageInput(const uint8_t* data, size_t size, const char* packageFile)
{
    if (size > (2u << 20))
        return false;
    // SplitParts returns exactly the two parts asked for, so both indexes below hold even for an
    // empty input.
    const auto parts = SplitParts(data, size, 2);
    Mem_Clear();
    Mem_Put(packageFile, parts[0].data(), parts[0].size());
    Mem_PutFallback(parts[1].data(), parts[1].size());
    return true;
}

void Res_EndInput(uint32_t heapBefore, const char* what)
{
    if (!ZkRes_IsIdle())
        Fail("the resource manager stays busy after its packages are unloaded");
    Mem_Clear();
    Heap_ExpectAllFreed(heapBefore, what);
}

uint32_t Heap_FreeBytes() { return ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()); }

void Heap_ExpectAllFreed(uint32_t before, const char* what)
{
    uint32_t now = Heap_FreeBytes();
    // Only a loss counts; ending with more free bytes than before passes.
    if (now < before) {
        std::fprintf(stderr, "fuzz: %s keeps %u bytes of the main heap\n", what, before - now);
        Fail("main heap memory not given back");
    }
}

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz: finding: %s\n", what);
    // abort need not flush streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

// For two parts, 02 00 00 00 AA BB CC gives {AA BB} and {CC}.
std::vector<std::vector<uint8_t>> SplitParts(const uint8_t* data, size_t size, int parts)
{
    std::vector<std::vector<uint8_t>> out;
    size_t at = 0;
    for (int i = 0; i < parts; ++i) {
        if (i == parts - 1) {
            out.emplace_back(data + at, data + size);
            break;
        }
        uint32_t n = 0;
        if (size - at >= 4) {
            n = uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
                uint32_t(data[at + 3]) << 24;
            at += 4;
        } else {
            // One to three leftover bytes cannot hold a length: they are dropped, and this part
            // and the later ones come out empty.
            at = size;
        }
        size_t take = std::min<size_t>(n, size - at);
        out.emplace_back(data + at, data + at + take);
        at += take;
    }
    return out;
}

// The last part gets no prefix, so splitting again needs the same number of parts.
std::vector<uint8_t> JoinParts(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 < parts.size()) {
            uint32_t n = uint32_t(parts[i].size());
            for (int b = 0; b < 4; ++b)
                out.push_back(uint8_t(n >> (8 * b)));
        }
        out.insert(out.end(), parts[i].begin(), parts[i].end());
    }
    return out;
}

} // namespace fuzz

#ifdef ZK_FUZZ

// libFuzzer's entry point for programs that bring their own main, needed here to choose the thread
// it runs on.
extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv,
                                   int (*callback)(const uint8_t* data, size_t size));

int main(int argc, char** argv)
{
    Ee_InitMemory();
    return Ee_RunOnEeThread([&] { return LLVMFuzzerRunDriver(&argc, &argv, LLVMFuzzerTestOneInput); });
}

#else

// Replays every file named, and every file in every folder named (in name
// order), once each.
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        fs::path p = argv[i];
        // With an error code these queries don't throw, so a bad path reaches the message and exit
        // code 2.
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (const auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file())
                    inputs.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            inputs.push_back(p);
        } else {
            std::fprintf(stderr, "fuzz replay: no such file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    // Folder iteration has no fixed order; sorting the whole list also overrides the order of the
    // arguments.
    std::sort(inputs.begin(), inputs.end());
    // An empty folder is an error, so a replay that tested nothing cannot pass.
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz replay: no inputs\n");
        return 2;
    }
    Ee_InitMemory();
    // All inputs share one process, so the heap and the targets' static state carry over from one
    // to the next.
    return Ee_RunOnEeThread([&] {
        for (const fs::path& p : inputs) {
            std::ifstream in(p, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // An exact-size copy, so that a read past the input's end is caught.
            auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size() ? bytes.size() : 1));
            if (!bytes.empty())
                std::memcpy(copy, bytes.data(), bytes.size());
            LLVMFuzzerTestOneInput(copy, bytes.size());
            std::free(copy);
        }
        // Reached only if no input called Fail, which aborts.
        std::printf("fuzz replay: %zu inputs, no finding\n", inputs.size());
        return 0;
    });
}

#endif
