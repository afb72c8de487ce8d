/*
 * Drives the resource manager through an in-memory file device, then through real disc folders.
 * Tests build package bytes with the package writer, store them under a file name, request a load
 * and run service passes until the reads have finished. Counting callbacks write what was loaded,
 * freed and completed into one global record, which the tests compare with the expected result.
 * Later groups cover items streamed into slots, damaged input and sound banks. The fixture also
 * checks that the heap is back at its starting size after each test, so a leaked or doubly counted
 * block fails the test that caused it.
 */
#include <gtest/gtest.h>

#include "Game/core/zkarchive.h"
#include "Game/core/zkchecksum.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkiop.h"
#include "lib/zkhostdir.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Platform/cdvd/cdvd.h"
#include "Platform/host/host.h"
#include "Platform/host/host_game.h"
#include "lib/package_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kData = ZkRes_FourCC("DATA");
constexpr uint32_t kDath = ZkRes_FourCC("DATh");
constexpr uint32_t kTest = ZkRes_FourCC("TEST");
constexpr uint32_t kStrm = ZkRes_FourCC("STRM");

// ---- A memory device whose reads finish one per service pass, as a disc's do ----

struct MemDevice {
    ZkFileDevice dev{};
    ZkFileDeviceOps ops{};
    std::map<std::string, std::vector<uint8_t>> files;
    // Grows with each open and keeps closed entries, so an index held by a file stays valid for
    // the whole test.
    std::vector<std::string> opened;   // driverData indexes this
    bool immediate = false;
    // Fault injection by the number of the read (0 = the first read).
    int reads = 0;
    // Reads are numbered from 0, so -1 matches none of them and switches the fault off.
    int shortRead = -1;
    int failRead = -1;
    // The running read.
    bool running = false;
    // These three describe the read in progress and have meaning while running is set.
    ZkFile* file = nullptr;
    void* buffer = nullptr;
    uint32_t count = 0;
};
MemDevice g_mem;

void MemFinish()
{
    // Cleared before the completion is reported, so a new read started from inside the completion
    // is not wiped out.
    g_mem.running = false;
    // Failed and short reads take a number too, so a fault hits one read and a retry gets the next
    // number.
    const int n = g_mem.reads++;
    ZkFile* f = g_mem.file;
    auto it = g_mem.files.find(g_mem.opened[f->driverData]);
    // The name is looked up again for each read, so a file erased after it was opened fails here
    // as a transfer error.
    if (n == g_mem.failRead || it == g_mem.files.end()) {
        ZkFile_CompleteRequest(&g_mem.dev, kZkFileTransferFailed, 0);
        return;
    }
    const std::vector<uint8_t>& bytes = it->second;
    // At or past the end this gives 0; a plain unsigned subtraction would wrap to a huge count.
    uint64_t left = f->position < bytes.size() ? bytes.size() - f->position : 0;
    uint32_t got = uint32_t(std::min<uint64_t>(left, g_mem.count));
    // A short read still reports success: of a 16-byte header 8 bytes arrive with kZkFileOk, and
    // the receiver can notice it by the count alone.
    if (n == g_mem.shortRead)
        got /= 2;
    std::memcpy(g_mem.buffer, bytes.data() + f->position, got);
    f->position += got;
    ZkFile_CompleteRequest(&g_mem.dev, kZkFileOk, got);
}

int MemOpen(ZkFileDevice* d, ZkFile* f, const char* rem)
{
    auto it = rem ? g_mem.files.find(rem) : g_mem.files.end();
    if (it == g_mem.files.end()) {
        // A failed open is recorded on the file and on the device as well as in the return value.
        f->status = d->status = kZkFileOpenFailed;
        return 0;
    }
    g_mem.opened.push_back(rem);
    f->driverData = uint32_t(g_mem.opened.size() - 1);
    f->size = it->second.size();
    f->position = 0;
    f->status = d->status = kZkFileOk;
    return 1;
}
int MemClose(ZkFileDevice*, ZkFile*) { return 1; }
// Notes the request and returns. There is room for one read at a time, as a second call would
// overwrite the first; MemPump delivers it in a later service pass.
int MemRead(ZkFileDevice*, ZkFile* f, void* buffer, uint32_t count)
{
    g_mem.running = true;
    g_mem.file = f;
    g_mem.buffer = buffer;
    g_mem.count = count;
    if (g_mem.immediate)
        MemFinish();
    return 1;
}
int MemSeek(ZkFileDevice*, ZkFile* f, uint64_t offset, int origin)
{
    // Origin 0 counts from the start, 1 from the current position, anything else back from the
    // end. Going back 120 bytes in a file of 100 wraps to a huge number, which the next check
    // refuses.
    uint64_t p = origin == 0 ? offset : origin == 1 ? f->position + offset : f->size - offset;
    if (p > f->size)
        return 0;
    f->position = p;
    return 1;
}
uint32_t MemGetSize(ZkFileDevice*, const char* rem)
{
    // An empty file and a missing one both answer 0, so a caller that goes by the size cannot tell
    // them apart.
    auto it = rem ? g_mem.files.find(rem) : g_mem.files.end();
    return it == g_mem.files.end() ? 0 : uint32_t(it->second.size());
}
// Runs as a frame callback and finishes at most one read per pass, so n passes complete at most n
// reads. Tests rely on this to stop in the middle of a package.
void MemPump()
{
    if (g_mem.running)
        MemFinish();
}

void Service(int frames)
{
    for (int i = 0; i < frames; ++i)
        ZkLib_Service();
}

// ---- Test chunk types: items whose load and free are counted ----

struct Counts {
    // Chunks handed to TestReadChunk, counted before their body has been read; loads counts the
    // items that arrived.
    int offered = 0;
    int loads = 0;
    int frees = 0;
    std::vector<std::string> freed;
    std::vector<std::string> completed;
    std::vector<std::string> order;
};
Counts g;

// Items named "bad..." fail their load; "f..." are added as freeable.
int CountLoad(ZkResItem* item)
{
    ++g.loads;
    // Zero means that the load failed. The call is counted either way, so loads includes the
    // refused items.
    return std::strncmp(item->name.Get(), "bad", 3) != 0;
}
void CountFree(ZkResItem* item)
{
    ++g.frees;
    // The name lies inside the block that is freed next, so it is copied out first.
    g.freed.push_back(item->name ? item->name.Get() : "");
    ZkHeap_Free(item);
}
void TestOnRead(ZkFile*, void* block, uint32_t, void*)
{
    auto* item = static_cast<ZkResItem*>(block);
    // The name is still an offset here: its first letter sits at 32.
    const char first = static_cast<char*>(block)[32];
    // The test chooses the way an item is added by its first letter, which lets one package mix
    // freeable and ordinary items.
    if (first == 'f')
        ZkRes_AddLoadedItemFreeable(item, CountLoad, CountFree);
    else
        ZkRes_AddLoadedItem(item, CountLoad, CountFree);
}
// Claims the chunk by returning 1 and reads its body into a heap block of its own. The item record
// starts that block, which is why CountFree can pass the item itself to ZkHeap_Free.
int TestReadChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    ++g.offered;
    void* block = ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), header->size);
    ZkFile_ReadAsync(file, block, header->size, TestOnRead, nullptr);
    return 1;
}

// A stream type whose evictions are counted.
ZkResItem* StrmRelocate(void* record)
{
    // A record begins with a 16-byte chunk header and the item follows it.
    auto* item = reinterpret_cast<ZkResItem*>(static_cast<uint8_t*>(record) + 16);
    auto* base = reinterpret_cast<uint8_t*>(item);
    // A stored offset counts from its own field and is one too high. The name field sits at 16, so
    // a name at byte 32 is stored as 17: 16 + 17 - 1 = 32. The data field works the same way from
    // 20.
    item->name = reinterpret_cast<const char*>(base + 16 + item->name.Raw() - 1);
    item->data = static_cast<void*>(base + 20 + item->data.Raw() - 1);
    return item;
}
// Counts without freeing memory: the item lies 16 bytes into the record it was relocated in, so it
// is not the start of a heap block.
void StrmFree(ZkResItem* item)
{
    ++g.frees;
    g.freed.push_back(item->name.Get());
}

void OnComplete(const char* name, void* user)
{
    // The user pointer is logged as a number, so a test can tell two requests for one package
    // apart: 7 gives "GLOBAL:7" and null gives ":0".
    g.completed.push_back(std::string(name) + ":" + std::to_string(reinterpret_cast<uintptr_t>(user)));
}

std::vector<uint8_t> DataPackage(std::initializer_list<std::pair<const char*, const char*>> items)
{
    PackageWriter w;
    for (const auto& [name, text] : items)
        PackageWriter_AddData(&w, name, text, uint32_t(std::strlen(text) + 1));
    return w.bytes;
}

// Bit n of keepMask puts the keep flag on the name at position n; 0b010 marks the second name.
std::vector<uint8_t> TestPackage(std::initializer_list<const char*> names, uint32_t keepMask = 0)
{
    PackageWriter w;
    uint32_t bit = 1;
    for (const char* name : names) {
        PackageWriter_AddItem(&w, kTest, name, "x", 2, (keepMask & bit) ? kZkResItemKeep : 0);
        bit <<= 1;
    }
    return w.bytes;
}

std::string Text(const void* data) { return data ? static_cast<const char*>(data) : "<none>"; }

alignas(128) uint8_t s_heap[8u << 20];

// Builds the file system, device, heap and resource manager for each test and takes them down in
// the opposite direction. Tests may leave packages loaded, since the shutdown in TearDown unloads
// them, but a block they took over themselves must be returned before the test ends.
class Res : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counters, the fault switches and the device are globals shared by the tests, so each
        // test starts by resetting them.
        g = Counts{};
        g_mem.files.clear();
        g_mem.opened.clear();
        g_mem.immediate = false;
        g_mem.reads = 0;
        g_mem.shortRead = g_mem.failRead = -1;
        g_mem.running = false;
        g_mem.ops = {};
        g_mem.ops.open = MemOpen;
        g_mem.ops.close = MemClose;
        g_mem.ops.read = MemRead;
        g_mem.ops.seek = MemSeek;
        g_mem.ops.getSize = MemGetSize;
        g_mem.dev = {};
        g_mem.dev.name = "MEM:";
        g_mem.dev.ops = &g_mem.ops;

        // The callback table is emptied first and ZkFile_Init comes next, which gives the file
        // service slot 0. MemPump and the manager's frame counter follow behind it.
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkFile_AddDevice(&g_mem.dev);
        ZkFile_SetDefaultDevice(&g_mem.dev);
        ZkLib_AddFrameCallback(MemPump);
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        ZkRes_Init();
        ZkRes_InitCacheIndexHandler();
        ASSERT_EQ(Data_RegisterChunkTypes(), 1);
        ZkRes_RegisterTypeHandler(&testHandler, kTest, TestReadChunk);
        // The stream type is registered apart from the chunk types: its items are relocated inside
        // a slot instead of being read by a chunk handler.
        ZkRes_RegisterStreamHandler(&strmHandler, kStrm, StrmRelocate, StrmFree);
        // Measured after the registrations, so what is missing at the end was taken by packages.
        heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    }
    void TearDown() override
    {
        ZkRes_UnregisterStreamHandler(&strmHandler);
        ZkRes_UnregisterTypeHandler(&testHandler);
        Data_UnregisterChunkTypes();
        ZkRes_ShutdownCacheIndexHandler();
        ZkRes_Shutdown();
        // Every package's memory went back to the heap.
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
        ZkFile_RemoveDevice(&g_mem.dev);
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
    }

    static void Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // Putting a name again replaces the old contents; the damage tests use this to reload one
        // file name with new bytes.
        g_mem.files[name] = bytes;
    }

    // Asks for a streamed item once per frame until it arrives.
    static void* Await(const char* package, uint32_t type, const char* name, int* frames)
    {
        // The first lookup queues the read and answers null; later ones find the item. On success
        // frames holds the number of passes that were needed, and after 20 passes without the item
        // the answer is null.
        for (*frames = 0; *frames < 20; ++*frames) {
            if (void* data = ZkRes_FindItem(package, type, name))
                return data;
            ZkLib_Service();
        }
        return nullptr;
    }

    // Package records outlive the manager's shutdown in TearDown.
    ZkResPackage& Pkg() { return packages.emplace_back(); }

    // A deque keeps earlier elements in place when it grows. The manager links these records into
    // its list, so a vector that moved them would leave the links dangling.
    std::deque<ZkResPackage> packages;
    ZkResTypeHandler testHandler{};
    ZkResStreamHandler strmHandler{};
    uint32_t heapFree = 0;
};

// ---- Loading and lookup ----

TEST_F(Res, LoadsDataItemsAndCallsTheCompletionOnce)
{
    Put("global.iff", DataPackage({{"version", "data set 1"}, {"motd", "hello"}}));
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("GLOBAL", "global.iff", &pkg, OnComplete, reinterpret_cast<void*>(7)), 1);
    // The request has only been started; nothing arrives until service passes run, yet the package
    // already heads the loaded list.
    EXPECT_EQ(ZkRes_IsIdle(), 0);
    EXPECT_EQ(ZkRes_GetFirstPackage(), &pkg);
    ZkRes_WaitForLoads();
    EXPECT_EQ(g.completed, std::vector<std::string>{"GLOBAL:7"});
    EXPECT_EQ(Text(ZkRes_FindItem("GLOBAL", kData, "version")), "data set 1");
    EXPECT_EQ(Text(ZkRes_FindItem(nullptr, kData, "motd")), "hello");
    // Type and name are both part of the key, the name compared case-sensitively.
    EXPECT_EQ(ZkRes_FindItem("GLOBAL", kDath, "version"), nullptr);
    EXPECT_EQ(ZkRes_FindItem("GLOBAL", kData, "Version"), nullptr);
    // Package names are case-sensitive too.
    EXPECT_EQ(ZkRes_FindItem("global", kData, "version"), nullptr);
    ZkResItem* item = ZkRes_FindItemInPackage(&pkg, kData, "version");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::string(item->name.Get()), "version");
    EXPECT_EQ(item->type, kData);
    // A data item knows how many bytes its data holds.
    EXPECT_EQ(Data_GetItemSize(item), 11u);
    EXPECT_EQ(Data_GetItemSize(ZkRes_FindItemInPackage(&pkg, kData, "motd")), 6u);
    EXPECT_EQ(Data_GetItemSize(nullptr), 0u);
    EXPECT_EQ(ZkRes_UnloadPackage("GLOBAL"), 1);
    EXPECT_EQ(ZkRes_FindItem("GLOBAL", kData, "version"), nullptr);
    EXPECT_EQ(ZkRes_GetFirstPackage(), nullptr);
}

TEST_F(Res, DathTakesItsMemoryFromTheTopOfTheHeap)
{
    Put("p.iff", [] {
        PackageWriter w;
        // The last argument selects the chunk type: false writes "DATA" and true writes "DATh", as
        // the two lookups below show.
        PackageWriter_AddData(&w, "low", "a", 2, false);
        PackageWriter_AddData(&w, "high", "b", 2, true);
        return w.bytes;
    }());
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    auto* low = static_cast<uint8_t*>(ZkRes_FindItem("P", kData, "low"));
    auto* high = static_cast<uint8_t*>(ZkRes_FindItem("P", kDath, "high"));
    ASSERT_TRUE(low && high);
    // Both items are tiny, so each must lie within 4096 bytes of its own end of the 8 MiB heap.
    EXPECT_LT(low - s_heap, 4096);
    EXPECT_GT(high - s_heap, int(sizeof s_heap) - 4096);
}

TEST_F(Res, AlreadyLoadedAndMissingFilesAreRefused)
{
    Put("a.iff", DataPackage({{"x", "1"}}));
    ZkResPackage &a = Pkg(), &b = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("A", "a.iff", &a, nullptr, nullptr), 1);
    EXPECT_EQ(ZkRes_LoadPackage("A", "a.iff", &a, nullptr, nullptr), 0);   // still loading
    ZkRes_WaitForLoads();
    EXPECT_EQ(ZkRes_LoadPackage("A", "a.iff", &a, nullptr, nullptr), 0);   // loaded
    // Missing, idle and busy.
    EXPECT_EQ(ZkRes_LoadPackage("B", "nothere.iff", &b, nullptr, nullptr), 0);
    Put("big.iff", DataPackage({{"y", "2"}}));
    ZkResPackage& big = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("BIG", "big.iff", &big, nullptr, nullptr), 1);
    // The missing file is refused at the request, while another load is running, rather than after
    // waiting in the queue.
    EXPECT_EQ(ZkRes_LoadPackage("B", "nothere.iff", &b, nullptr, nullptr), 0);
    // An empty file is refused just as a missing one is.
    Put("empty.iff", {});
    EXPECT_EQ(ZkRes_LoadPackage("B", "empty.iff", &b, nullptr, nullptr), 0);
    ZkRes_WaitForLoads();
    // None of the refused requests left a trace of "B" behind that could be unloaded.
    EXPECT_EQ(ZkRes_UnloadPackage("B"), 0);
}

TEST_F(Res, LoadsRunOneAtATimeInQueueOrder)
{
    Put("a.iff", DataPackage({{"x", "a"}}));
    Put("b.iff", DataPackage({{"x", "b"}}));
    Put("c.iff", DataPackage({{"x", "c"}}));
    ZkResPackage &a = Pkg(), &b = Pkg(), &c = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("A", "a.iff", &a, OnComplete, nullptr), 1);
    ASSERT_EQ(ZkRes_LoadPackage("B", "b.iff", &b, OnComplete, nullptr), 1);
    ASSERT_EQ(ZkRes_LoadPackage("C", "c.iff", &c, OnComplete, nullptr), 1);
    // Queued packages join the loaded list only when their load starts.
    EXPECT_EQ(ZkRes_GetFirstPackage(), &a);
    // The next link is null, so A is the whole list while B and C still wait in the queue.
    EXPECT_EQ(a.next, nullptr);
    ZkRes_WaitForLoads();
    EXPECT_EQ(g.completed, (std::vector<std::string>{"A:0", "B:0", "C:0"}));
    // Without a package name the most recently loaded package answers first.
    EXPECT_EQ(Text(ZkRes_FindItem(nullptr, kData, "x")), "c");
    EXPECT_EQ(Text(ZkRes_FindItem("A", kData, "x")), "a");
    // Removing the newest package uncovers the same item name in the one loaded before it.
    EXPECT_EQ(ZkRes_UnloadPackage("C"), 1);
    EXPECT_EQ(Text(ZkRes_FindItem(nullptr, kData, "x")), "b");
}

TEST_F(Res, ReloadWhileQueuedReplacesTheQueuedRequest)
{
    Put("a.iff", DataPackage({{"x", "a"}}));
    Put("b1.iff", DataPackage({{"x", "first"}}));
    Put("b2.iff", DataPackage({{"x", "second"}}));
    Put("c.iff", DataPackage({{"x", "c"}}));
    ZkResPackage &a = Pkg(), &b = Pkg(), &c = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("A", "a.iff", &a, OnComplete, nullptr), 1);
    // The user values 1 and 2 tell the two requests for "B" apart in the completion log.
    ASSERT_EQ(ZkRes_LoadPackage("B", "b1.iff", &b, OnComplete, reinterpret_cast<void*>(1)), 1);
    ASSERT_EQ(ZkRes_LoadPackage("C", "c.iff", &c, OnComplete, nullptr), 1);
    ASSERT_EQ(ZkRes_LoadPackage("B", "b2.iff", &b, OnComplete, reinterpret_cast<void*>(2)), 1);
    ZkRes_WaitForLoads();
    // The replacement goes to the end of the queue; the first request is gone.
    EXPECT_EQ(g.completed, (std::vector<std::string>{"A:0", "C:0", "B:2"}));
    EXPECT_EQ(Text(ZkRes_FindItem("B", kData, "x")), "second");
}

TEST_F(Res, HandlersAreOfferedNewestFirstAndUnknownChunksSkipped)
{
    static std::vector<std::string>* order;
    order = &g.order;
    // Both handlers are locals registered by address, so they have to be unregistered before the
    // test returns.
    ZkResTypeHandler older{}, newer{};
    ZkRes_RegisterTypeHandler(&older, ZkRes_FourCC("ORDR"), [](ZkFile*, const ZkResChunkHeader*) {
        // Returning 0 declines the chunk, and the next older handler for its type is offered it;
        // when both decline, the chunk is skipped.
        order->push_back("older");
        return 0;
    });
    ZkRes_RegisterTypeHandler(&newer, ZkRes_FourCC("ORDR"), [](ZkFile*, const ZkResChunkHeader*) {
        order->push_back("newer");
        return 0;
    });
    PackageWriter w;
    PackageWriter_AddData(&w, "before", "1", 2);
    // The skipped chunks hold 10, 3 and 0 bytes. Finding "after" proves that each skip lands on
    // the next header, even with uneven and empty bodies.
    PackageWriter_AddChunk(&w, ZkRes_FourCC("ORDR"), "0123456789", 10);
    PackageWriter_AddChunk(&w, ZkRes_FourCC("ZZZZ"), "abc", 3);
    PackageWriter_AddChunk(&w, ZkRes_FourCC("ZZZZ"), "", 0);
    PackageWriter_AddData(&w, "after", "2", 2);
    Put("p.iff", w.bytes);
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, OnComplete, nullptr), 1);
    ZkRes_WaitForLoads();
    EXPECT_EQ(g.order, (std::vector<std::string>{"newer", "older"}));
    EXPECT_EQ(Text(ZkRes_FindItem("P", kData, "before")), "1");
    EXPECT_EQ(Text(ZkRes_FindItem("P", kData, "after")), "2");
    EXPECT_EQ(g.completed.size(), 1u);
    ZkRes_UnregisterTypeHandler(&newer);
    ZkRes_UnregisterTypeHandler(&older);
}

TEST_F(Res, TheHandlerThatTakesAChunkHidesTheOlderOnes)
{
    static int olderCalls;
    olderCalls = 0;
    ZkResTypeHandler older{};
    // Registering this handler makes it newer than the fixture's one, which therefore has to be
    // registered again to come first.
    ZkRes_RegisterTypeHandler(&older, kTest, [](ZkFile*, const ZkResChunkHeader*) {
        ++olderCalls;
        return 0;
    });
    // testHandler is re-registered: the newest again.
    ZkRes_RegisterTypeHandler(&testHandler, kTest, TestReadChunk);
    Put("p.iff", TestPackage({"one", "two"}));
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    EXPECT_EQ(olderCalls, 0);
    EXPECT_EQ(g.offered, 2);
    EXPECT_NE(ZkRes_FindItem("P", kTest, "two"), nullptr);
    ZkRes_UnregisterTypeHandler(&older);
}

TEST_F(Res, AFailedLoadCallbackFreesTheItemAndTheLoadGoesOn)
{
    Put("p.iff", TestPackage({"one", "bad", "three"}));
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, OnComplete, nullptr), 1);
    ZkRes_WaitForLoads();
    EXPECT_EQ(g.loads, 3);
    // The refused item goes back through its own free callback, the same way as an unloaded one.
    EXPECT_EQ(g.freed, std::vector<std::string>{"bad"});
    EXPECT_EQ(ZkRes_FindItem("P", kTest, "bad"), nullptr);
    EXPECT_NE(ZkRes_FindItem("P", kTest, "three"), nullptr);
    EXPECT_EQ(g.completed.size(), 1u);
}

// ---- Unloading ----

TEST_F(Res, UnloadFreesEveryItemThroughItsFreeCallbackButTheKeptOnes)
{
    // "two" carries the keep flag; it lives in a block of its own that the
    // test returns itself.
    Put("p.iff", TestPackage({"one", "two", "three"}, 0b010));
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    ZkResItem* kept = ZkRes_FindItemInPackage(&pkg, kTest, "two");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(ZkRes_UnloadPackage("P"), 1);
    // The order of the frees is not part of the rule, so the names are sorted before they are
    // compared.
    std::sort(g.freed.begin(), g.freed.end());
    EXPECT_EQ(g.freed, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(ZkRes_UnloadPackage("P"), 0);
    // The unload left this block to the test. Without the free here the heap check in TearDown
    // would fail.
    ZkHeap_Free(kept);
}

TEST_F(Res, FreeFreeableItemsFreesOnlyThoseAddedAsFreeable)
{
    Put("p.iff", TestPackage({"fa", "keep", "fb"}));
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    // No package "Q" is loaded, so there is nothing to free and the answer is 0.
    EXPECT_EQ(ZkRes_FreeFreeableItems("Q"), 0);
    EXPECT_EQ(ZkRes_FreeFreeableItems("P"), 1);
    std::sort(g.freed.begin(), g.freed.end());
    EXPECT_EQ(g.freed, (std::vector<std::string>{"fa", "fb"}));
    EXPECT_EQ(ZkRes_FindItem("P", kTest, "fa"), nullptr);
    EXPECT_NE(ZkRes_FindItem("P", kTest, "keep"), nullptr);
    ZkResItem* rest = ZkRes_FindItemInPackage(&pkg, kTest, "keep");
    // Both neighbours have been freed, so a link still set here would point into released memory.
    EXPECT_EQ(rest->next, nullptr);
    EXPECT_EQ(rest->prev, nullptr);
}

TEST_F(Res, UnloadDuringItsOwnLoadStopsItWithoutTheCompletion)
{
    Put("p.iff", TestPackage({"one", "two", "three"}));
    Put("q.iff", DataPackage({{"q", "next"}}));
    ZkResPackage &p = Pkg(), &q = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &p, OnComplete, nullptr), 1);
    ASSERT_EQ(ZkRes_LoadPackage("Q", "q.iff", &q, OnComplete, nullptr), 1);
    // Run until the body of "two" is being read.
    while (g.offered < 2)
        ZkLib_Service();
    // "one" has been loaded and the body of "two" has been asked for but has not arrived: the
    // exact moment to unload.
    ASSERT_EQ(g.loads, 1);
    // The unload sees the running read through before it returns. The counters below show it:
    // loads goes from 1 to 2 although the test runs no pass of its own.
    EXPECT_EQ(ZkRes_UnloadPackage("P"), 1);
    // "two" arrived, was loaded and freed at once; "three" was never read.
    EXPECT_EQ(g.offered, 2);
    EXPECT_EQ(g.loads, 2);
    std::sort(g.freed.begin(), g.freed.end());
    EXPECT_EQ(g.freed, (std::vector<std::string>{"one", "two"}));
    ZkRes_WaitForLoads();
    // "P" was stopped, so it reports no completion, while "Q" behind it still gets its turn.
    EXPECT_EQ(g.completed, std::vector<std::string>{"Q:0"});
    EXPECT_EQ(ZkRes_FindItem("P", kTest, "one"), nullptr);
    EXPECT_EQ(Text(ZkRes_FindItem("Q", kData, "q")), "next");
    // The record can be loaded again.
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &p, OnComplete, nullptr), 1);
    ZkRes_WaitForLoads();
    EXPECT_NE(ZkRes_FindItem("P", kTest, "three"), nullptr);
}

TEST_F(Res, UnloadOfAQueuedPackageDropsTheRequest)
{
    Put("a.iff", DataPackage({{"x", "a"}}));
    Put("b.iff", DataPackage({{"x", "b"}}));
    ZkResPackage &a = Pkg(), &b = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("A", "a.iff", &a, OnComplete, nullptr), 1);
    ASSERT_EQ(ZkRes_LoadPackage("B", "b.iff", &b, OnComplete, nullptr), 1);
    // "B" has no items yet. Taking its request out of the queue counts as a successful unload, and
    // a second unload finds nothing.
    EXPECT_EQ(ZkRes_UnloadPackage("B"), 1);
    ZkRes_WaitForLoads();
    EXPECT_EQ(g.completed, std::vector<std::string>{"A:0"});
    EXPECT_EQ(ZkRes_FindItem("B", kData, "x"), nullptr);
    EXPECT_EQ(ZkRes_UnloadPackage("B"), 0);
}

TEST_F(Res, ShutdownUnloadsEverythingIncludingARunningLoad)
{
    Put("p.iff", TestPackage({"one", "two", "three"}));
    Put("q.iff", DataPackage({{"q", "queued"}}));
    ZkResPackage &p = Pkg(), &q = Pkg(), &done = Pkg();
    Put("done.iff", TestPackage({"d"}));
    ASSERT_EQ(ZkRes_LoadPackage("DONE", "done.iff", &done, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &p, OnComplete, nullptr), 1);
    ASSERT_EQ(ZkRes_LoadPackage("Q", "q.iff", &q, OnComplete, nullptr), 1);
    // Stops with one package loaded, one in the middle of a read and one still queued, so the
    // shutdown meets all three states at once.
    while (g.offered < 2)
        ZkLib_Service();
    ZkRes_Shutdown();
    EXPECT_TRUE(g.completed.empty());
    // The items "d", "one" and "two" were loaded, and each must have been freed once.
    EXPECT_EQ(g.loads, g.frees);
    EXPECT_EQ(ZkRes_GetFirstPackage(), nullptr);
    ZkRes_Init();   // for the fixture's own shutdown
}

// ---- The frame callback ----

TEST_F(Res, TheFrameCounterRunsAmongTheFrameCallbacks)
{
    // Answers the slot of the manager's frame counter, or -1 when it is not registered.
    auto has = [] {
        for (uint32_t i = 0; i < g_ZkFrameCallbacks.count; ++i)
            if (g_ZkFrameCallbacks.slots[i] == ZkRes_CountFrame)
                return int(i);
        return -1;
    };
    // After the file system's service, as it was registered at start-up.
    EXPECT_GT(has(), 0);
    EXPECT_EQ(g_ZkFrameCallbacks.slots[0], ZkFile_Service);
    // Shutdown must take the callback out, or the table would go on calling into a manager that
    // has ended; Init puts it back.
    ZkRes_Shutdown();
    EXPECT_EQ(has(), -1);
    ZkRes_Init();
    EXPECT_GT(has(), 0);
}

// ---- Streamed packages ----

struct Streamed {
    // The package file with the cache index in it; records is the separate file that holds the
    // items.
    std::vector<uint8_t> index;
    std::vector<uint8_t> records;
};

Streamed MakeStreamed(const std::vector<PackageStreamItem>& items, bool sortByHash,
                      uint32_t recordSize = 0)
{
    Streamed s;
    PackageWriter w;
    std::string error;
    // The index names "faces.dat" as its item file, so a test has to store the records under
    // exactly that name.
    EXPECT_TRUE(PackageWriter_BuildStreamed(items, "faces.dat", recordSize, sortByHash, &w,
                                            &s.records, &error))
        << error;
    s.index = w.bytes;
    return s;
}

PackageStreamItem Item(uint32_t type, const char* name, const char* text)
{
    PackageStreamItem it{};
    it.type = type;
    it.name = name;
    it.data.assign(text, text + std::strlen(text) + 1);
    return it;
}

TEST_F(Res, StreamedItemsArriveAFewFramesAfterTheFirstLookup)
{
    Streamed s = MakeStreamed({Item(kData, "alice", "face of alice"), Item(kData, "bob", "face of bob"),
                               Item(kData, "carol", "face of carol")},
                              true);
    Put("faces.iff", s.index);
    Put("faces.dat", s.records);
    ZkResPackage& pkg = Pkg();
    // The 2 is the number of slots, one fewer than the items, so they can never all be resident
    // together.
    ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &pkg, 2, 0), 1);
    ZkRes_WaitForLoads();
    ASSERT_NE(pkg.stream, nullptr);
    ASSERT_NE(pkg.stream->index, nullptr);
    EXPECT_EQ(pkg.stream->sorted, 1u);

    // This lookup misses, but it also queues the read that the following passes complete.
    EXPECT_EQ(ZkRes_FindItem("FACES", kData, "bob"), nullptr);
    int frames = 0;
    EXPECT_EQ(Text(Await("FACES", kData, "bob", &frames)), "face of bob");
    // At least one pass has to go by before the data can be there; the upper bound catches a read
    // that waits longer than it needs to.
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 4);
    // Items start on 128-byte boundaries.
    ZkResItem* item = ZkRes_FindItemInPackage(&pkg, kData, "bob");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(item) % 128, 0u);
    // A loaded slot answers only for its own type; absent names never read.
    EXPECT_EQ(ZkRes_FindItem("FACES", kDath, "bob"), nullptr);
    EXPECT_EQ(ZkRes_FindItem("FACES", kData, "dave"), nullptr);
    // Neither the wrong type nor the unknown name has put a request into the queue.
    EXPECT_EQ(pkg.stream->queueCount, 0u);
    EXPECT_EQ(ZkRes_IsIdle(), 1);
}

TEST_F(Res, SlotsUsedThisFrameAreNeverEvicted)
{
    // Three items compete for two slots. They use the stream type whose free callback counts, so
    // an eviction becomes visible.
    Streamed s = MakeStreamed({Item(kStrm, "a", "A"), Item(kStrm, "b", "B"), Item(kStrm, "c", "C")}, true);
    Put("faces.iff", s.index);
    Put("faces.dat", s.records);
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &pkg, 2, 1), 1);
    ZkRes_WaitForLoads();
    int frames = 0;
    ASSERT_NE(Await("FACES", kStrm, "a", &frames), nullptr);
    ASSERT_NE(Await("FACES", kStrm, "b", &frames), nullptr);
    // Every frame uses both slots before asking for "c": it never comes.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Text(ZkRes_FindItem("FACES", kStrm, "a")), "A");
        EXPECT_EQ(Text(ZkRes_FindItem("FACES", kStrm, "b")), "B");
        EXPECT_EQ(ZkRes_FindItem("FACES", kStrm, "c"), nullptr);
        ZkLib_Service();
    }
    EXPECT_EQ(g.frees, 0);
    // A frame that leaves "a" alone lets "c" take its slot; the least
    // recently used one.
    EXPECT_EQ(Text(ZkRes_FindItem("FACES", kStrm, "b")), "B");
    EXPECT_EQ(Text(Await("FACES", kStrm, "c", &frames)), "C");
    EXPECT_EQ(g.freed, std::vector<std::string>{"a"});
    // The other slot kept its contents through the eviction.
    EXPECT_EQ(Text(ZkRes_FindItem("FACES", kStrm, "b")), "B");
    // Unloading frees what the slots hold.
    EXPECT_EQ(ZkRes_UnloadPackage("FACES"), 1);
    std::sort(g.freed.begin(), g.freed.end());
    EXPECT_EQ(g.freed, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Res, AnIndexWhoseHashesDescendIsSearchedLinearly)
{
    std::vector<const char*> names = {"north", "south", "east", "west", "up", "down"};
    // Puts the names in descending hash order, the wrong way round for a binary search.
    std::sort(names.begin(), names.end(), [](const char* x, const char* y) {
        return ZkString_Hash(x) > ZkString_Hash(y);
    });
    std::vector<PackageStreamItem> items;
    for (const char* n : names)
        items.push_back(Item(kData, n, n));
    Streamed s = MakeStreamed(items, false);
    Put("faces.iff", s.index);
    Put("faces.dat", s.records);
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadStreamedPackage("DIRS", "faces.iff", &pkg, 1, 0), 1);
    ZkRes_WaitForLoads();
    ASSERT_NE(pkg.stream->index, nullptr);
    // The loader has noticed the order and cleared the flag; a binary search over this index could
    // miss names that are there.
    EXPECT_EQ(pkg.stream->sorted, 0u);
    for (const char* n : names) {
        int frames = 0;
        EXPECT_EQ(Text(Await("DIRS", kData, n, &frames)), n);
        ZkLib_Service();   // let the one slot go
    }
}

TEST_F(Res, PresenceChecksStartNoRead)
{
    Streamed s = MakeStreamed({Item(kData, "alice", "A")}, true);
    Put("faces.iff", s.index);
    Put("faces.dat", s.records);
    Put("g.iff", DataPackage({{"res", "R"}}));
    ZkResPackage &faces = Pkg(), &glob = Pkg();
    ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &faces, 2, 0), 1);
    ASSERT_EQ(ZkRes_LoadPackage("G", "g.iff", &glob, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    // The answer is yes although nothing of "alice" is in memory: for a streamed package the index
    // decides.
    EXPECT_EQ(ZkRes_IsItemPresent("FACES", kData, "alice"), 1);
    EXPECT_EQ(ZkRes_IsItemPresent(nullptr, kData, "alice"), 1);
    EXPECT_EQ(ZkRes_IsItemPresent(nullptr, kData, "res"), 1);
    EXPECT_EQ(ZkRes_IsItemPresent(nullptr, kData, "nobody"), 0);
    // HasItem asks this one package, so an item of another loaded package does not count.
    EXPECT_EQ(ZkRes_HasItem(&glob, kData, "alice"), 0);
    EXPECT_EQ(faces.stream->queueCount, 0u);
    EXPECT_EQ(ZkRes_IsIdle(), 1);
    // A presence check must not claim a slot, as that could evict an item somebody uses.
    for (uint32_t i = 0; i < faces.stream->slotCount; ++i)
        EXPECT_EQ(reinterpret_cast<ZkResStreamSlot*>(faces.stream->slotBlock)[i].state, kZkResSlotEmpty);
}

TEST_F(Res, SlotReadsWaitForPackageLoads)
{
    Streamed s = MakeStreamed({Item(kData, "alice", "A")}, true);
    Put("faces.iff", s.index);
    Put("faces.dat", s.records);
    Put("p.iff", TestPackage({"one", "two"}));
    ZkResPackage &faces = Pkg(), &p = Pkg();
    ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &faces, 2, 0), 1);
    ZkRes_WaitForLoads();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &p, OnComplete, nullptr), 1);
    // The lookup is accepted while "P" loads, but its read stays in the queue, so the two never
    // compete for the device.
    EXPECT_EQ(ZkRes_FindItem("FACES", kData, "alice"), nullptr);
    EXPECT_EQ(faces.stream->queueCount, 1u);   // queued behind the load
    ZkRes_WaitForLoads();
    EXPECT_EQ(g.completed, std::vector<std::string>{"P:0"});
    // Found without a further pass, so waiting for loads also waits for the queued slot reads.
    EXPECT_EQ(Text(ZkRes_FindItem("FACES", kData, "alice")), "A");
}

TEST_F(Res, AFailedSlotReadLeavesTheSlotEmptyForALaterTry)
{
    Streamed s = MakeStreamed({Item(kData, "alice", "A")}, true);
    Put("faces.iff", s.index);
    Put("faces.dat", s.records);
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &pkg, 1, 0), 1);
    ZkRes_WaitForLoads();
    // No read is running and reads holds the number of the next one, so the fault hits exactly the
    // slot read queued below.
    g_mem.failRead = g_mem.reads;
    EXPECT_EQ(ZkRes_FindItem("FACES", kData, "alice"), nullptr);
    Service(3);
    auto* slot = reinterpret_cast<ZkResStreamSlot*>(pkg.stream->slotBlock);
    // Empty rather than requested: a slot left in the requested state would block each later
    // attempt.
    EXPECT_EQ(slot->state, kZkResSlotEmpty);
    EXPECT_EQ(ZkRes_IsIdle(), 1);
    int frames = 0;
    // The read counter has moved past the fault, so the second attempt gets its data.
    EXPECT_EQ(Text(Await("FACES", kData, "alice", &frames)), "A");
}

// ---- Damaged input ----

TEST_F(Res, AChunkLargerThanTheRestOfTheFileFailsTheLoad)
{
    // A handler is never offered such a chunk, whether it would take it or
    // not, and skipping it does not count as reaching the end.
    for (uint32_t type : {kTest, ZkRes_FourCC("ZZZZ")}) {
        SCOPED_TRACE(type == kTest ? "taken" : "skipped");
        g = Counts{};
        PackageWriter w;
        PackageWriter_AddData(&w, "first", "1", 2);
        // The size of a chunk is the second word of its header, 4 bytes after the chunk starts.
        const size_t at = w.bytes.size() + 4;
        PackageWriter_AddItem(&w, type, "second", "2", 2);
        PackageWriter_AddData(&w, "third", "3", 2);
        // The second chunk claims a megabyte.
        const uint32_t mega = 1u << 20;
        std::memcpy(w.bytes.data() + at, &mega, 4);
        Put("p.iff", w.bytes);
        ZkResPackage& pkg = Pkg();
        ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, OnComplete, nullptr), 1);
        ZkRes_WaitForLoads();
        // The size is compared with the rest of the file before a handler sees the chunk, so
        // nobody allocates the claimed megabyte.
        EXPECT_EQ(g.offered, 0);
        EXPECT_TRUE(g.completed.empty());
        EXPECT_EQ(Text(ZkRes_FindItem("P", kData, "first")), "1");
        EXPECT_EQ(ZkRes_FindItem("P", kData, "third"), nullptr);
        EXPECT_EQ(ZkRes_GetFirstPackage(), &pkg);   // loaded as far as it went
        EXPECT_EQ(ZkRes_UnloadPackage("P"), 1);
    }
}

TEST_F(Res, ShortReadsAndReadErrorsFailTheLoad)
{
    // Reads: 0 header "a", 1 body "a", 2 header "b", 3 body "b", 4 header "c".
    struct Case {
        const char* what;
        int shortRead, failRead;
        bool secondLoaded;
    } cases[] = {
        {"short header", 2, -1, false},
        {"short body", 3, -1, false},
        {"failed header", -1, 2, false},
        {"failed body", -1, 3, false},
        {"failed last header", -1, 4, true},
    };
    // Each item takes two reads, its header and then its body, which gives the numbers used in the
    // table.
    Put("p.iff", DataPackage({{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    Put("q.iff", DataPackage({{"q", "Q"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.completed.clear();
        // Numbering starts again for each case. "P" is loaded first, so the fault falls on its
        // reads, and those of "Q" get later numbers.
        g_mem.reads = 0;
        g_mem.shortRead = c.shortRead;
        g_mem.failRead = c.failRead;
        ZkResPackage &p = Pkg(), &q = Pkg();
        ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &p, OnComplete, nullptr), 1);
        ASSERT_EQ(ZkRes_LoadPackage("Q", "q.iff", &q, OnComplete, nullptr), 1);
        ZkRes_WaitForLoads();
        // Only the next package completes; the damaged one keeps what it read.
        EXPECT_EQ(g.completed, std::vector<std::string>{"Q:0"});
        EXPECT_EQ(Text(ZkRes_FindItem("P", kData, "a")), "1");
        // Failing read 4, the header of "c", comes after the body of "b", so that case alone keeps
        // two items.
        EXPECT_EQ(ZkRes_FindItem("P", kData, "b") != nullptr, c.secondLoaded);
        EXPECT_EQ(ZkRes_FindItem("P", kData, "c"), nullptr);
        EXPECT_EQ(ZkRes_UnloadPackage("P"), 1);
        EXPECT_EQ(ZkRes_UnloadPackage("Q"), 1);
        g_mem.shortRead = g_mem.failRead = -1;
    }
}

TEST_F(Res, ItemFieldsOutsideTheirChunkAreRefused)
{
    struct Case {
        const char* what;
        // Byte 16 of the body holds the name offset and byte 20 the data offset, each counted from
        // its own field.
        size_t field;     // offset in the body
        uint32_t value;
    } cases[] = {
        {"name past the end", 16, 1000},
        {"name before the item", 16, uint32_t(-100)},
        {"data past the end", 20, 1000},
        {"name runs off the end", 16, 0},   // patched below: the last byte, not a NUL
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g = Counts{};
        std::vector<uint8_t> body = PackageWriter_BuildItemBody(kTest, "item", "x", 2);
        uint32_t v = c.value;
        if (v == 0) {
            body.back() = 'z';
            // Makes the name start on the last byte of the body: 16 + v - 1 = size - 1. That byte
            // is now 'z', so the string has no end inside the chunk.
            v = uint32_t(body.size() - 1 - 16 + 1);
        }
        std::memcpy(body.data() + c.field, &v, 4);
        PackageWriter w;
        PackageWriter_AddChunk(&w, kTest, body.data(), uint32_t(body.size()));
        PackageWriter_AddItem(&w, kTest, "good", "y", 2);
        Put("p.iff", w.bytes);
        ZkResPackage& pkg = Pkg();
        ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, OnComplete, nullptr), 1);
        ZkRes_WaitForLoads();
        // The bad item is freed without its load callback; the load goes on.
        EXPECT_EQ(g.loads, 1);
        // Counted before the unload, so this one free belongs to the bad item.
        EXPECT_EQ(g.frees, 1);
        EXPECT_NE(ZkRes_FindItem("P", kTest, "good"), nullptr);
        EXPECT_EQ(g.completed.size(), 1u);
        EXPECT_EQ(ZkRes_UnloadPackage("P"), 1);
    }
}

// Each damage of a package is told on stderr, once, with the package's name,
// its file and what was wrong, and counted as a fault of the data: a file
// cut inside a header or a body, a zeroed stretch (a chunk without a type,
// which ends the load rather than being skipped as a type nobody reads), a
// refused item and a missing file.
TEST_F(Res, EachDamageIsToldOnceWithThePackageAndCounted)
{
    struct Case {
        const char* what;
        // Builds the damaged package when the case runs, after three() has set the offsets it cuts
        // or patches at.
        std::function<std::vector<uint8_t>()> bytes;
        const char* told;
        bool thirdLoaded;
    };
    // Three items; `chunk` is where the second one's chunk starts, `last`
    // where the third one's does.
    size_t chunk = 0, last = 0;
    auto three = [&] {
        PackageWriter w;
        PackageWriter_AddData(&w, "first", "1", 2);
        chunk = w.bytes.size();
        PackageWriter_AddData(&w, "secnd", "2", 2);
        last = w.bytes.size();
        PackageWriter_AddData(&w, "third", "3", 2);
        return w.bytes;
    };
    three();
    // Cutting at last + 5 leaves 5 of the 16 header bytes of the third chunk. Cutting at last + 20
    // leaves its whole header and 4 bytes of the body. Zeroing begins at the second chunk, so its
    // type reads as 0.
    const Case cases[] = {
        {"cut in a header", [&] { auto b = three(); b.resize(last + 5); return b; },
         "is cut short: it ends inside a chunk header at byte", false},
        {"cut in a body", [&] { auto b = three(); b.resize(last + 20); return b; },
         "is cut short: the chunk at byte", false},
        {"zeroed", [&] { auto b = three(); std::fill(b.begin() + long(chunk), b.end(), 0); return b; },
         "is damaged: the chunk at byte", false},
        {"a refused item", [&] {
             auto b = three();
             const uint32_t away = 1000;   // the second item's name, far past its chunk
             std::memcpy(b.data() + chunk + 16 + 16, &away, 4);
             return b;
         },
         "name or data lies outside its chunk", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g = Counts{};
        // A damage already reported is not reported again, so each case needs a package and file
        // name of its own.
        const std::string name = "P" + std::to_string(n);
        const std::string file = "damaged" + std::to_string(n++) + ".iff";
        Put(file, c.bytes());
        const unsigned faults = Host_GetDataFaultCount();
        ZkResPackage& pkg = Pkg();
        testing::internal::CaptureStderr();
        ASSERT_EQ(ZkRes_LoadPackage(name.c_str(), file.c_str(), &pkg, OnComplete, nullptr), 1);
        ZkRes_WaitForLoads();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("resource: package '" + name + "' (" + file + ") "), std::string::npos) << err;
        EXPECT_NE(err.find(c.told), std::string::npos) << err;
        // Exactly one more: the same damage must not be counted at several levels.
        EXPECT_EQ(Host_GetDataFaultCount(), faults + 1);
        EXPECT_EQ(Text(ZkRes_FindItem(name.c_str(), kData, "first")), "1");
        // A refused item costs only itself and the third still loads; the other three damages end
        // the load before it.
        EXPECT_EQ(ZkRes_FindItem(name.c_str(), kData, "third") != nullptr, c.thirdLoaded);
        // Only a load that reached the end of its file completes.
        EXPECT_EQ(g.completed.size(), c.thirdLoaded ? 1u : 0u);
        EXPECT_EQ(ZkRes_UnloadPackage(name.c_str()), 1);
        // The same damage again is not told twice.
        ZkResPackage& again = Pkg();
        // A new record with the same package and file name loads the same bytes, so the silence
        // comes from remembering the names and not the record.
        testing::internal::CaptureStderr();
        ASSERT_EQ(ZkRes_LoadPackage(name.c_str(), file.c_str(), &again, nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(ZkRes_UnloadPackage(name.c_str()), 1);
    }
    testing::internal::CaptureStderr();
    ZkResPackage& missing = Pkg();
    EXPECT_EQ(ZkRes_LoadPackage("GONE", "gone.iff", &missing, nullptr, nullptr), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("resource: package 'GONE' (gone.iff) not found"),
              std::string::npos);
}

// A "DATA" item is of its chunk's type whatever its record claims: raw bytes
// are never found as another module's data (a playbook, say), loaded or
// streamed.
TEST_F(Res, ADataItemIsOfItsChunksTypeWhateverItsRecordSays)
{
    constexpr uint32_t kPlay = ZkRes_FourCC("PLAY");
    const char kRaw[] = "raw bytes";
    for (uint32_t chunkType : {kData, kDath}) {
        SCOPED_TRACE(chunkType == kData ? "DATA" : "DATh");
        // The record claims "PLAY" while the chunk around it says "DATA" or "DATh".
        std::vector<uint8_t> body = PackageWriter_BuildItemBody(kPlay, "plb", kRaw, sizeof kRaw);
        PackageWriter w;
        PackageWriter_AddChunk(&w, chunkType, body.data(), uint32_t(body.size()));
        Put("p.iff", w.bytes);
        ZkResPackage& pkg = Pkg();
        ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, nullptr, nullptr), 1);
        ZkRes_WaitForLoads();
        // A lookup by the claimed type has to fail; otherwise these bytes would pass for a
        // structure of that type.
        EXPECT_EQ(ZkRes_FindItem("P", kPlay, "plb"), nullptr);
        EXPECT_EQ(Text(ZkRes_FindItem("P", chunkType, "plb")), kRaw);
        EXPECT_EQ(ZkRes_UnloadPackage("P"), 1);
    }

    Streamed s = MakeStreamed({Item(kData, "plb", kRaw)}, false);
    // The record's item type field: 16 bytes of chunk header, then the item.
    std::memcpy(s.records.data() + 16 + offsetof(ZkResItem, type), &kPlay, 4);
    Put("faces.iff", s.index);
    Put("faces.dat", s.records);
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &pkg, 2, 0), 1);
    ZkRes_WaitForLoads();
    int frames = 0;
    EXPECT_EQ(Text(Await("FACES", kData, "plb", &frames)), kRaw);
    EXPECT_EQ(ZkRes_FindItem("FACES", kPlay, "plb"), nullptr);
    EXPECT_EQ(ZkRes_UnloadPackage("FACES"), 1);
}

TEST_F(Res, DamagedCacheIndexesAreDropped)
{
    // A single valid hash, so that the field under test is the one thing wrong with the index.
    const uint32_t h = ZkString_Hash("alice");
    struct Case {
        const char* what;
        std::string itemFile;
        // The smallest record is a 16-byte chunk header plus a 32-byte item, 48 bytes in all,
        // which makes 47 one too few.
        uint32_t count, recordSize;
        bool unterminated;
    } cases[] = {
        {"count beyond the chunk", "faces.dat", 1000, 128, false},
        {"record size 0", "faces.dat", 1, 0, false},
        {"record smaller than a chunk and its item", "faces.dat", 1, 47, false},
        {"record size overflowing the slot size", "faces.dat", 1, 0xFFFFFFF0u, false},
        {"record size beyond the heap", "faces.dat", 1, 1u << 30, false},
        {"unterminated item-file name", "faces.dat", 1, 128, true},
    };
    // The record file itself is sound, so a failed lookup below can be blamed on the index.
    Streamed good = MakeStreamed({Item(kData, "alice", "A")}, true, 128);
    Put("faces.dat", good.records);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> body = PackageWriter_BuildCacheIndex(c.itemFile, c.count, c.recordSize, {h});
        // Fills the 32 bytes at the start of the index, where the item file's name lies, and so
        // leaves the name without a NUL.
        if (c.unterminated)
            std::memset(body.data(), 'x', 32);
        PackageWriter w;
        PackageWriter_AddChunk(&w, ZkRes_FourCC("CACR"), body.data(), uint32_t(body.size()));
        PackageWriter_AddData(&w, "resident", "R", 2);
        Put("faces.iff", w.bytes);
        ZkResPackage& pkg = Pkg();
        ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &pkg, 2, 0), 1);
        ZkRes_WaitForLoads();
        // Only the index is dropped. The package stays loaded and can be unloaded as usual.
        EXPECT_EQ(pkg.stream->index, nullptr);
        int frames = 0;
        // Lookups go on for 20 passes and still find nothing: without an index there is no record
        // to read.
        EXPECT_EQ(Await("FACES", kData, "alice", &frames), nullptr);
        EXPECT_EQ(ZkRes_IsItemPresent("FACES", kData, "alice"), 0);
        EXPECT_EQ(ZkRes_UnloadPackage("FACES"), 1);
        // Checked for each case, so a leaked index or slot block is reported under the damage that
        // caused it.
        EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
    }
}

TEST_F(Res, ACacheIndexOutsideAStreamedPackageIsSkipped)
{
    Streamed s = MakeStreamed({Item(kData, "alice", "A")}, true);
    PackageWriter w;
    w.bytes = s.index;
    // This item comes after the index, so finding it proves that the index was skipped and did not
    // end the load.
    PackageWriter_AddData(&w, "resident", "R", 2);
    Put("p.iff", w.bytes);
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &pkg, OnComplete, nullptr), 1);
    ZkRes_WaitForLoads();
    EXPECT_EQ(pkg.stream, nullptr);
    EXPECT_EQ(Text(ZkRes_FindItem("P", kData, "resident")), "R");
    EXPECT_EQ(g.completed.size(), 1u);
}

TEST_F(Res, DamagedStreamRecordsGiveNoData)
{
    struct Case {
        const char* what;
        // Offsets 0 and 4 are the type and size in the chunk header. The item starts at 16, which
        // puts its name field at 32 and its data field at 36.
        size_t at;      // offset in the record
        uint32_t value;
    } cases[] = {
        {"chunk larger than the record", 4, 500},
        {"chunk smaller than its item", 4, 20},
        {"name past the record", 16 + 16, 5000},
        {"data before the record", 16 + 20, uint32_t(-200)},
        {"type without a stream handler", 0, ZkRes_FourCC("NONE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Streamed s = MakeStreamed({Item(kData, "alice", "A")}, true, 128);
        std::memcpy(s.records.data() + c.at, &c.value, 4);
        // Callback words in the file must never be called.
        const uint32_t junk = 0x10u;
        // Plants a nonzero word in the item where a callback is kept. Calling it would crash the
        // test, at the eviction or the unload at the latest.
        std::memcpy(s.records.data() + 16 + 28, &junk, 4);
        Put("faces.iff", s.index);
        Put("faces.dat", s.records);
        ZkResPackage& pkg = Pkg();
        ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &pkg, 1, 0), 1);
        ZkRes_WaitForLoads();
        EXPECT_EQ(ZkRes_FindItem("FACES", kData, "alice"), nullptr);
        Service(4);
        EXPECT_EQ(ZkRes_FindItem("FACES", kData, "alice"), nullptr);
        auto* slot = reinterpret_cast<ZkResStreamSlot*>(pkg.stream->slotBlock);
        // A read error leaves the slot empty. Here the bytes did arrive, so the slot counts as
        // loaded but has no item to give out.
        EXPECT_EQ(slot->state, kZkResSlotLoaded);
        EXPECT_EQ(ZkRes_UnloadPackage("FACES"), 1);
    }
}

TEST_F(Res, AFullQueueRefusesFurtherLoads)
{
    Put("a.iff", DataPackage({{"x", "a"}}));
    ZkResPackage& running = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("RUN", "a.iff", &running, nullptr, nullptr), 1);
    std::vector<ZkResPackage*> pkgs;
    // The <= makes one package more than the queue has places, and the last one is there to be
    // refused.
    for (int i = 0; i <= kZkResPendingLoads; ++i)
        pkgs.push_back(&Pkg());
    std::vector<std::string> names;
    for (int i = 0; i <= kZkResPendingLoads; ++i)
        names.push_back("P" + std::to_string(i));
    // "RUN" is loading and takes no place in the queue, so exactly kZkResPendingLoads requests
    // fit.
    for (int i = 0; i < kZkResPendingLoads; ++i)
        ASSERT_EQ(ZkRes_LoadPackage(names[i].c_str(), "a.iff", pkgs[i], OnComplete, nullptr), 1);
    EXPECT_EQ(ZkRes_LoadPackage(names.back().c_str(), "a.iff", pkgs.back(), OnComplete, nullptr), 0);
    // Names that do not fit the queue's fields are refused too.
    ZkResPackage& longName = Pkg();
    // Frees one place, so the refusal that follows can only come from the length of the name.
    ZkRes_UnloadPackage("P0");
    EXPECT_EQ(ZkRes_LoadPackage("A_PACKAGE_NAME_OF_28_LETTERS", "a.iff", &longName, nullptr, nullptr), 0);
    ZkRes_WaitForLoads();
    // "P0" was unloaded and "RUN" has no completion callback, so one less than the full queue
    // reports.
    EXPECT_EQ(g.completed.size(), size_t(kZkResPendingLoads - 1));
    EXPECT_EQ(g.completed.front(), "P1:0");
    EXPECT_EQ(g.completed.back(), "P255:0");
    EXPECT_EQ(ZkRes_FindItem(names.back().c_str(), kData, "x"), nullptr);
}

TEST_F(Res, AFullSlotQueueRefusesTheClaimAndALaterLookupGetsIt)
{
    // Four more than the request queue holds. The package gets as many slots as items, so the
    // queue is the limit here and no slot has to be evicted.
    constexpr int kSlots = kZkResSlotRequests + 4;
    std::vector<PackageStreamItem> items;
    std::vector<std::string> names;
    for (int i = 0; i < kSlots; ++i)
        names.push_back("face" + std::to_string(i));
    for (const std::string& n : names)
        items.push_back(Item(kData, n.c_str(), n.c_str()));
    Streamed s = MakeStreamed(items, true);
    Put("faces.iff", s.index);
    Put("faces.dat", s.records);
    Put("p.iff", TestPackage({"one"}));
    ZkResPackage &faces = Pkg(), &p = Pkg();
    ASSERT_EQ(ZkRes_LoadStreamedPackage("FACES", "faces.iff", &faces, kSlots, 0), 1);
    ZkRes_WaitForLoads();
    // While a package loads, slot reads wait in the queue; once it holds 32
    // the further claims are refused and leave their slots alone.
    ASSERT_EQ(ZkRes_LoadPackage("P", "p.iff", &p, nullptr, nullptr), 1);
    for (const std::string& n : names)
        EXPECT_EQ(ZkRes_FindItem("FACES", kData, n.c_str()), nullptr);
    // Each name was looked up once, and only the first requests found room.
    EXPECT_EQ(faces.stream->queueCount, uint32_t(kZkResSlotRequests));
    const auto* slots = reinterpret_cast<const ZkResStreamSlot*>(faces.stream->slotBlock);
    int requested = 0;
    for (int i = 0; i < kSlots; ++i)
        requested += slots[i].state == kZkResSlotRequested;
    // A refused claim must not mark its slot as requested, because no read would ever come to
    // release it.
    EXPECT_EQ(requested, kZkResSlotRequests);
    // Every item comes, the refused ones when they are asked for again.
    for (const std::string& n : names) {
        int frames = 0;
        EXPECT_EQ(Text(Await("FACES", kData, n.c_str(), &frames)), n);
    }
    EXPECT_EQ(g.frees, 0);
}

TEST_F(Res, AQueuedFileThatVanishedIsDroppedAndTheNextStillLoads)
{
    Put("a.iff", DataPackage({{"x", "a"}}));
    Put("b.iff", DataPackage({{"x", "b"}}));
    Put("c.iff", DataPackage({{"x", "c"}}));
    ZkResPackage &a = Pkg(), &b = Pkg(), &c = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("A", "a.iff", &a, OnComplete, nullptr), 1);
    ASSERT_EQ(ZkRes_LoadPackage("B", "b.iff", &b, OnComplete, nullptr), 1);
    ASSERT_EQ(ZkRes_LoadPackage("C", "c.iff", &c, OnComplete, nullptr), 1);
    // The requests were accepted while the file existed. "B" is not opened until its turn comes,
    // after "A", and by then it is gone.
    g_mem.files.erase("b.iff");
    const unsigned faults = Host_GetDataFaultCount();
    testing::internal::CaptureStderr();
    ZkRes_WaitForLoads();
    // The disc changed under the game: that is told, and counted.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("resource: package 'B' (b.iff) not found"),
              std::string::npos);
    EXPECT_EQ(Host_GetDataFaultCount(), faults + 1);
    // The failed start of "B" must still pass the turn on to "C".
    EXPECT_EQ(g.completed, (std::vector<std::string>{"A:0", "C:0"}));
    // A dropped request is not kept as a loaded package, so there is nothing to unload.
    EXPECT_EQ(ZkRes_UnloadPackage("B"), 0);
}

// ---- Sound banks ----

struct BankFixture {
    // Storage for the pool from which the arena takes its block records.
    ZkArenaBlock descriptors[16];
    ZkArenaBlockPool pool;
    ZkArena arena;
};
BankFixture g_bank;

void BankOnRead(ZkFile*, void* body, uint32_t, void*)
{
    // Null when the chunk is too short, no arena is set or sound memory is exhausted. The body
    // then still belongs to this callback, which frees it.
    ZkResSoundBank* bank = ZkRes_CreateSoundBankRecord(body);
    if (!bank) {
        ZkHeap_Free(body);
    } else {
        // What the audio system would fill in: two entries and their data.
        uint32_t table[] = {2, 0, ZkString_Hash("boom"), 0, ZkString_Hash("bang"), 4};
        std::memcpy(bank->table, table, sizeof table);
        std::memcpy(bank->table + sizeof table, "AAA\0BBB", 8);
    }
    // Asks for the next chunk header itself, since no item is added here. The package being loaded
    // is the first in the list, as its load was the latest to start.
    ZkRes_ReadNextChunkHeader(ZkRes_GetFirstPackage());
}
int BankReadChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    void* body = ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), header->size);
    ZkFile_ReadAsync(file, body, header->size, BankOnRead, nullptr);
    return 1;
}
// Ends the package in place of the manager: it marks the bank as ready, closes the file, clears
// the busy flag and starts the next queued load. The bank may be missing when BankOnRead could not
// make a record.
int BankEnd(ZkFile* file, const ZkResChunkHeader*)
{
    ZkResPackage* pkg = ZkRes_GetCurrentPackage();
    if (pkg->soundBank)
        pkg->soundBank->state = kZkResBankReady;
    ZkFile_Close(file);
    ZkRes_SetBusy(0);
    ZkRes_StartNextLoad();
    return 1;
}

std::vector<uint8_t> BankPackage(uint32_t tableSize, uint32_t soundSize, uint32_t bodySize = 48)
{
    std::vector<uint8_t> body(bodySize, 0);
    if (bodySize >= 48) {
        // The table size is stored at byte 40 and the sound size at byte 44, so a body under 48
        // bytes has no room for both and stays zeroed.
        std::memcpy(body.data() + 40, &tableSize, 4);
        std::memcpy(body.data() + 44, &soundSize, 4);
    }
    PackageWriter w;
    PackageWriter_AddChunk(&w, ZkRes_FourCC("BANK"), body.data(), bodySize);
    PackageWriter_AddChunk(&w, ZkRes_FourCC("ENDB"), nullptr, 0);
    // Lies behind the end chunk so that a test can show the rest of the file is ignored.
    PackageWriter_AddData(&w, "after", "never read", 11);
    return w.bytes;
}

// Adds sound memory and two chunk handlers to the base fixture. The base SetUp runs first because
// the manager must exist before handlers are registered, and its TearDown runs last because it
// unloads banks that a test left behind.
class ResBank : public Res {
protected:
    void SetUp() override
    {
        Res::SetUp();
        ZkArena_InitBlockPool(&g_bank.pool, g_bank.descriptors, 16);
        ZkArena_Create(&g_bank.arena, &g_bank.pool);
        ZkArena_AddRange(&g_bank.arena, 0x5000, 0x10000);
        ZkRes_SetSoundMemoryArena(&g_bank.arena);
        ZkRes_RegisterTypeHandler(&bankHandler, ZkRes_FourCC("BANK"), BankReadChunk);
        ZkRes_RegisterTypeHandler(&endHandler, ZkRes_FourCC("ENDB"), BankEnd);
        soundFree = g_bank.arena.freeTotal;
    }
    void TearDown() override
    {
        ZkRes_UnregisterTypeHandler(&endHandler);
        ZkRes_UnregisterTypeHandler(&bankHandler);
        ZkRes_SetSoundMemoryArena(nullptr);
        Res::TearDown();
        // Checked after the base TearDown has unloaded the packages. The arena was already unset
        // by then, so a bank has to return its memory to the arena it came from and not to the
        // current setting.
        EXPECT_EQ(g_bank.arena.freeTotal, soundFree);
    }
    ZkResTypeHandler bankHandler{}, endHandler{};
    uint32_t soundFree = 0;
};

TEST_F(ResBank, BankItemsAreFoundInTheTable)
{
    Put("sfx.iff", BankPackage(64, 1000));
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("SFX", "sfx.iff", &pkg, OnComplete, nullptr), 1);
    ZkRes_WaitForLoads();
    ASSERT_NE(pkg.soundBank, nullptr);
    EXPECT_EQ(pkg.soundBank->soundAddress % 64, 0u);
    // The 1000 bytes asked for are rounded up to a multiple of 64: 16 * 64 = 1024.
    EXPECT_EQ(pkg.soundBank->soundBlock->size, 1024u);
    EXPECT_EQ(Text(ZkRes_FindItem("SFX", kData, "boom")), "AAA");
    // Found under a type that has nothing to do with sound: bank entries are keyed by the hash of
    // the name, and the type is not compared.
    EXPECT_EQ(Text(ZkRes_FindItem(nullptr, kTest, "bang")), "BBB");
    EXPECT_EQ(ZkRes_FindItem("SFX", kData, "fizz"), nullptr);
    EXPECT_EQ(ZkRes_IsItemPresent("SFX", kData, "bang"), 1);
    // "ENDB" ended the package: what follows is not read, no completion.
    EXPECT_EQ(ZkRes_FindItem("SFX", kData, "after"), nullptr);
    // BankEnd closes the load itself, so the manager's completion callback is not called.
    EXPECT_TRUE(g.completed.empty());
    EXPECT_EQ(ZkRes_UnloadPackage("SFX"), 1);
}

TEST_F(ResBank, DamagedTablesFindNothing)
{
    Put("sfx.iff", BankPackage(64, 100));
    ZkResPackage& pkg = Pkg();
    ASSERT_EQ(ZkRes_LoadPackage("SFX", "sfx.iff", &pkg, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    ASSERT_NE(pkg.soundBank, nullptr);
    uint8_t* table = pkg.soundBank->table;
    const uint32_t huge = 1000;
    // A thousand entries of 8 bytes cannot fit in 64 bytes, so the count has to be checked before
    // the search begins.
    std::memcpy(table, &huge, 4);   // more entries than the table holds
    EXPECT_EQ(ZkRes_FindItem("SFX", kData, "boom"), nullptr);
    const uint32_t two = 2, far = 64;
    std::memcpy(table, &two, 4);
    // Byte 20 is the offset word of the second entry: 8 bytes of head, 8 of "boom" and 4 of hash.
    // The value 64 is the size of the whole table.
    std::memcpy(table + 20, &far, 4);   // "bang" points past the table
    EXPECT_EQ(ZkRes_FindItem("SFX", kData, "bang"), nullptr);
    // One bad entry does not spoil the others.
    EXPECT_EQ(Text(ZkRes_FindItem("SFX", kData, "boom")), "AAA");
}

TEST_F(ResBank, NoArenaOrAShortChunkMakesNoRecord)
{
    struct Case {
        const char* what;
        bool arena;
        // A 40-byte body ends right before the two size words, and 0x20000 bytes are more than the
        // arena's range can give.
        uint32_t bodySize, soundSize;
    } cases[] = {
        {"no sound-memory arena", false, 48, 100},
        {"bank chunk too short", true, 40, 100},
        {"sound memory exhausted", true, 48, 0x20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZkRes_SetSoundMemoryArena(c.arena ? &g_bank.arena : nullptr);
        Put("sfx.iff", BankPackage(64, c.soundSize, c.bodySize));
        ZkResPackage& pkg = Pkg();
        ASSERT_EQ(ZkRes_LoadPackage("SFX", "sfx.iff", &pkg, nullptr, nullptr), 1);
        // The load still runs to its end chunk, so a package without a bank record does not hold
        // up the queue.
        ZkRes_WaitForLoads();
        EXPECT_EQ(pkg.soundBank, nullptr);
        EXPECT_EQ(ZkRes_FindItem("SFX", kData, "boom"), nullptr);
        EXPECT_EQ(ZkRes_UnloadPackage("SFX"), 1);
    }
}

// ---- Through the disc folder device ----

// Loads "GLOBAL" from global.iff in a disc folder through the folder device
// and answers its "version" text.
std::string LoadGlobalVersion(const std::string& discDir)
{
    // The disc folder is a global option, so it is saved here and put back at the end for the
    // tests that follow.
    const std::string saved = Host_GetOptions().discDir;
    Host_GetOptions().discDir = discDir;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    Host_ParseArgs(1, argv);

    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    ZkHostDir_RegisterDevices();
    ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
    const uint32_t heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    ZkRes_Init();
    Data_RegisterChunkTypes();

    // Local records are enough because ZkRes_Shutdown runs before the function returns and takes
    // them out of the manager's list.
    ZkResPackage pkg, missing;
    EXPECT_EQ(ZkRes_LoadPackage("GLOBAL", "global.iff", &pkg, nullptr, nullptr), 1);
    ZkRes_WaitForLoads();
    // Copied into a string while the package is loaded; the pointer from the lookup would not
    // outlive the shutdown.
    const std::string version = Text(ZkRes_FindItem("GLOBAL", kData, "version"));
    EXPECT_EQ(ZkRes_LoadPackage("MISSING", "missing.iff", &missing, nullptr, nullptr), 0);

    Data_UnregisterChunkTypes();
    ZkRes_Shutdown();
    // The refused "MISSING" request must not have cost heap memory either.
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
    ZkHostDir_UnregisterDevices();
    ZkFile_Shutdown();
    ZkLib_InitFrameCallbacks();
    Host_GetOptions().discDir = saved;
    Host_ParseArgs(1, argv);
    return version;
}

TEST(ResDisc, LoadsAPackageFromTheDiscFolder)
{
    namespace fs = std::filesystem;
    // mkdtemp needs the six X at the end and replaces them in place, so the string holds the real
    // folder name afterwards.
    std::string tmpl = (fs::temp_directory_path() / "zkres_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    PackageWriter w;
    PackageWriter_AddData(&w, "version", "disc 1", 7);
    ASSERT_TRUE(PackageWriter_Save(w.bytes, tmpl + "/global.iff"));
    EXPECT_EQ(LoadGlobalVersion(tmpl), "disc 1");
    std::filesystem::remove_all(tmpl);
}

TEST(ResDisc, TheDefaultDataSetHasTheGlobalPackage)
{
    const char* disc = std::getenv("ZK_TEST_DISC");
    // This test depends on a built data set, so it is skipped when the variable is unset or the
    // file is not there.
    if (!disc || !std::filesystem::exists(std::string(disc) + "/global.iff"))
        GTEST_SKIP() << "no default data set";
    EXPECT_EQ(LoadGlobalVersion(disc), "default data set 1");
}

// The road the game takes: the IOP boots on the built disc, game.dat mounts
// through "CD:" and becomes the default device, and the packages that
// start-up and the front end load come out of it one after the other.
TEST(ResDisc, TheStartUpPackagesLoadFromGameDatOnTheDisc)
{
    const char* disc = std::getenv("ZK_TEST_DISC");
    if (!disc || !std::filesystem::exists(std::string(disc) + "/game.dat"))
        GTEST_SKIP() << "no default data set";
    const std::string saved = Host_GetOptions().discDir;
    Host_GetOptions().discDir = disc;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    Host_ParseArgs(1, argv);
    // The drive's settings are global, so faults set by another test are cleared before the boot.
    Cdvd_SetFaults(CdvdFaults{});
    Cdvd_SetDiscType(iop::kCdDiscDvd);
    ASSERT_TRUE(Cdvd_OpenFolder(disc));

    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkArchive_InitDevice();
    static ZkFileDevice dat;
    ASSERT_EQ(ZkArchive_Mount(&dat, "game.dat"), 1);
    // The packages are then requested by bare file names, which resolve inside the mounted
    // archive.
    ZkFile_SetDefaultDevice(&dat);
    ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
    const uint32_t heapFree = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    ZkRes_Init();
    ASSERT_EQ(Data_RegisterChunkTypes(), 1);
    // The front end's build directories are read by the Shell; held as they are.
    static const ZkResHeldItemKind held = {nullptr, ZkRes_FreeHeldItem};
    static ZkResTypeHandler dirHandler;
    // Chunks of this type are taken by the generic held-item reader, so that the FRONTEND lookup
    // finds its directory without the module that normally reads it.
    ZkRes_RegisterTypeHandler(&dirHandler, ZkRes_FourCC("DIR!"), [](ZkFile* file, const ZkResChunkHeader* header) {
        return ZkRes_ReadHeldItem(file, header, &held);
    });

    struct Case {
        const char* package;
        const char* file;
        // Null for a package whose contents are not looked up; for that one the accepted load is
        // all that is checked.
        const char* item;
        uint32_t type = kData;
    } cases[] = {
        {"GLOBAL", "global.iff", "version"}, {"Title", "title.iff", nullptr},
        {"SFX_BANK", "sfx_bnk.iff", "sfx_bank"}, {"HASHSONG", "HashSong.iff", "HashSong"},
        {"LODs", "lods.iff", "lods"}, {"KDLG", "KDlgContent.iff", "dialogs"},
        {"FRONTEND", "frontend.iff", "builddir", ZkRes_FourCC("DIR!")},
    };
    static ZkResPackage packages[std::size(cases)];
    // The requests are made without waiting in between, so the first starts and the others queue
    // behind it until the single wait below has drained them.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ZkRes_LoadPackage(cases[i].package, cases[i].file, &packages[i], nullptr, nullptr), 1)
            << cases[i].file;
    ZkRes_WaitForLoads();
    // The title's tiles are textures, a chunk type the graphics register.
    for (const Case& c : cases) {
        if (c.item) {
            EXPECT_NE(ZkRes_FindItem(c.package, c.type, c.item), nullptr) << c.package;
        }
    }

    // Taken down from the top: handlers and packages go before the archive they were read from,
    // and the archive before the IOP and the file system beneath it.
    ZkRes_UnregisterTypeHandler(&dirHandler);
    Data_UnregisterChunkTypes();
    ZkRes_Shutdown();
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), heapFree);
    ZkArchive_Unmount(&dat);
    ZkArchive_ShutdownDevice();
    ZkIop_Shutdown();
    ZkFile_Shutdown();
    ZkLib_InitFrameCallbacks();
    Host_GetOptions().discDir = saved;
    Host_ParseArgs(1, argv);
}

} // namespace
