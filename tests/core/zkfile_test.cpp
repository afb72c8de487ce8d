/*
 * Runs the file library against scripted devices held in memory. The fakes and the completion
 * callbacks append a line to one log, and the tests compare that log with the lines they want, so
 * both the calls and their order are checked. A request passes through a device's ring: it is
 * queued, started when it reaches the head, marked done by ZkFile_CompleteRequest, then retired by
 * a pump that runs its callback and starts the next one. The device list, the default device, the
 * hooks and the frame callbacks are global, so the fixture sets them up and tears them down around
 * each test.
 */
#include <gtest/gtest.h>

#include "Game/core/zkfile.h"
#include "Game/core/zklib.h"

#include <string>
#include <vector>

namespace {

// Shared by all devices, so the log also shows how the work of two devices interleaves. SetUp
// empties it, and some tests clear it midway to compare only what follows.
std::vector<std::string> g_log;

// A test device: "immediate" ones end each request inside its operation with
// the status the test chose; "deferred" ones leave it running until the test
// calls ZkFile_CompleteRequest, as an interrupt would.
struct Fake {
    // The library links this very object, and dev.ops and dev.driverData point back into the same
    // Fake, so a Fake must stay where it is once MakeFake has filled it.
    ZkFileDevice dev{};
    // One table per fake, so a test can replace or empty a single slot on one device, as the
    // cancel and ticker tests do, while the others keep theirs.
    ZkFileDeviceOps ops{};
    bool deferred = false;
    // Used by Finish for immediate devices. For a deferred one the test passes the status to
    // ZkFile_CompleteRequest itself.
    uint32_t status = kZkFileOk;
    // The raw answer of the driver's cancel operation. ZkFile_Cancel does not hand it on as it is:
    // a 3 comes out as 1 and a 2 as 0.
    int cancelAnswer = 1;
};

// Valid only for devices set up by MakeFake, which stores the Fake in driverData. Devices that
// tests build by hand leave that pointer null and must not use operations that come through here.
Fake& FakeOf(ZkFileDevice* d) { return *static_cast<Fake*>(d->driverData); }

// Called last by each queued operation. For an immediate device the request therefore ends while
// the library is still inside the call that started it. Reads and writes report the byte count
// they were asked for, the other operations report 1.
void Finish(ZkFileDevice* d, uint32_t result)
{
    if (!FakeOf(d).deferred)
        ZkFile_CompleteRequest(d, FakeOf(d).status, result);
}

// Device names carry their own colon, so "CD:" with "open " logs "CD:open ", while the archive
// named "DAT" logs "DATopen ".
std::string Tag(ZkFileDevice* d, const char* what) { return std::string(d->name) + what; }

int FakeOpen(ZkFileDevice* d, ZkFile* f, const char* rem)
{
    g_log.push_back(Tag(d, "open ") + (rem ? rem : "<none>"));
    f->size = 100;
    return 1;
}
int FakeClose(ZkFileDevice*, ZkFile*) { return 1; }
int FakeOpenAsync(ZkFileDevice* d, ZkFile*, const char* rem, uint32_t mode, void*)
{
    g_log.push_back(Tag(d, "openAsync ") + (rem ? rem : "<none>") + " " + std::to_string(mode));
    Finish(d, 1);
    return 1;
}
int FakeRead(ZkFileDevice* d, ZkFile*, void*, uint32_t count)
{
    g_log.push_back(Tag(d, "read ") + std::to_string(count));
    Finish(d, count);
    return 1;
}
int FakeWrite(ZkFileDevice* d, ZkFile*, const void*, uint32_t count)
{
    g_log.push_back(Tag(d, "write ") + std::to_string(count));
    Finish(d, count);
    return 1;
}
int FakeCancel(ZkFileDevice* d, ZkFile*) { return FakeOf(d).cancelAnswer; }
int FakeSeek(ZkFileDevice*, ZkFile* f, uint64_t offset, int)
{
    f->position = offset;
    return 1;
}
int FakeDelete(ZkFileDevice* d, ZkFile*, const char* rem)
{
    g_log.push_back(Tag(d, "delete ") + (rem ? rem : "<none>"));
    Finish(d, 1);
    return 1;
}
int FakeFormat(ZkFileDevice* d, uint32_t a, uint32_t b, uint32_t c)
{
    g_log.push_back(Tag(d, "format ") + std::to_string(a) + "," + std::to_string(b) + "," +
                    std::to_string(c));
    Finish(d, 1);
    return 1;
}

// Starts from a zeroed table, so the slots not assigned here, such as the size, free space and
// directory search ones, stay empty.
ZkFileDeviceOps FakeOps()
{
    ZkFileDeviceOps ops{};
    ops.open = FakeOpen;
    ops.close = FakeClose;
    ops.openAsync = FakeOpenAsync;
    ops.read = FakeRead;
    ops.write = FakeWrite;
    ops.cancel = FakeCancel;
    ops.seek = FakeSeek;
    ops.deleteAsync = FakeDelete;
    ops.format = FakeFormat;
    return ops;
}

// Fills the Fake in place rather than returning one, because a copy would still hold pointers to
// the ops and the Fake it was copied from.
void MakeFake(Fake& f, const char* name, bool deferred)
{
    f.ops = FakeOps();
    f.dev.name = name;
    f.dev.ops = &f.ops;
    f.dev.driverData = &f;
    f.deferred = deferred;
}

// Records each completion: which file, its status as stored by then, the
// result and the user word.
void LogDone(ZkFile* file, void*, uint32_t result, void* user)
{
    // A format request has no file, so 999 is logged in place of a status. The user word is read
    // as a C string without a null test; the tests that pass null with this callback expect that
    // it never runs.
    g_log.push_back(std::string("done ") + static_cast<const char*>(user) + " status " +
                    std::to_string(file ? file->status : 999) + " result " + std::to_string(result));
}

// Gives each test an empty device list with the file pump registered as a frame callback.
class FileSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before ZkFile_Init, which registers ZkFile_Service in this table. The other
        // way round, the reset would drop the pump and ZkLib_Service would no longer move the
        // queues.
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        g_log.clear();
    }
    void TearDown() override
    {
        ZkFile_Shutdown();
        // Drops callbacks that a test registered itself, such as IrqCompletes.
        ZkLib_InitFrameCallbacks();
    }
};

// ---- Device resolution -----------------------------------------------------------

TEST_F(FileSystem, PathsSelectTheirDevice)
{
    Fake cd, pc, sim, dat;
    MakeFake(cd, "CD:", false);
    MakeFake(pc, "PC:", false);
    MakeFake(sim, "SIM:", false);
    MakeFake(dat, "DAT", false);
    ZkFile_AddDevice(&cd.dev);
    ZkFile_AddDevice(&pc.dev);
    ZkFile_AddDevice(&sim.dev);
    ZkFile_AddDevice(&dat.dev);
    ZkFile_SetDefaultDevice(&dat.dev);

    struct Case {
        const char* path;
        const char* log;   // what the device's open saw; null when no device
    };
    // The device name is matched without regard to case and as a whole: "cd:data/roster.iff"
    // reaches CD: as "data/roster.iff", while "C:foo" and "CDX:foo" match nothing. The remainder
    // keeps its case and slashes. A path with no colon, or with a dot ahead of the colon as in
    // "a.b:c", goes whole to the default device. An unknown name such as "XY:" is refused and does
    // not fall back to the default.
    const Case cases[] = {
        {"CD:DATA\\ROSTER.IFF", "CD:open DATA\\ROSTER.IFF"},
        {"cd:data/roster.iff", "CD:open data/roster.iff"},
        {"Sim:x", "SIM:open x"},
        {"CD:", "CD:open <none>"},
        {"roster.iff", "DATopen roster.iff"},
        {"./cd:x", "DATopen ./cd:x"},
        {".hidden", "DATopen .hidden"},
        {"a.b:c", "DATopen a.b:c"},
        {"", "DATopen "},
        {"XY:foo", nullptr},
        {"DAT:foo", nullptr},   // the archive has no colon: only the default reaches it
        {"C:foo", nullptr},
        {"CDX:foo", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        g_log.clear();
        // 77 is a marker in the devices and in the file: a path that resolves to no device must
        // leave all these statuses as they were.
        cd.dev.status = pc.dev.status = sim.dev.status = dat.dev.status = 77;
        ZkFile file{};
        // Set to a real device beforehand, so the null seen after a refused path shows that the
        // open cleared the pointer and not that it was null all along.
        file.device = &pc.dev;
        file.status = 77;
        int ok = ZkFile_Open(&file, c.path);
        if (c.log) {
            EXPECT_EQ(ok, 1);
            ASSERT_EQ(g_log.size(), 1u);
            EXPECT_EQ(g_log[0], c.log);
            // The file keeps the full path with its device name, not the remainder that the device
            // was given.
            EXPECT_EQ(file.path, c.path);
        } else {
            EXPECT_EQ(ok, 0);
            EXPECT_TRUE(g_log.empty());
            EXPECT_EQ(file.device, nullptr);
            EXPECT_EQ(file.status, 77u);
            for (Fake* f : {&cd, &pc, &sim, &dat})
                EXPECT_EQ(f->dev.status, 77u);
        }
    }
}

// Removing some other device leaves the default alone. Removing the default itself clears it, and
// no remaining device takes its place, so a path without a device name then resolves to nothing.
TEST_F(FileSystem, RemovingTheDefaultDeviceLeavesNone)
{
    Fake cd, pc;
    MakeFake(cd, "CD:", false);
    MakeFake(pc, "PC:", false);
    ZkFile_AddDevice(&cd.dev);
    ZkFile_AddDevice(&pc.dev);
    ZkFile_SetDefaultDevice(&cd.dev);

    ZkFile_RemoveDevice(&pc.dev);
    EXPECT_EQ(ZkFile_GetDefaultDevice(), &cd.dev);
    ZkFile_RemoveDevice(&cd.dev);
    EXPECT_EQ(ZkFile_GetDefaultDevice(), nullptr);

    ZkFile file{};
    EXPECT_EQ(ZkFile_Open(&file, "roster.iff"), 0);
    EXPECT_EQ(file.device, nullptr);
    // A path with no device gives a size of 0, not a negative number.
    EXPECT_EQ(ZkFile_GetSize("roster.iff"), 0);
    EXPECT_EQ(ZkFile_GetFirstDevice(), nullptr);
    EXPECT_TRUE(g_log.empty());
}

// ---- Registry and hooks ----------------------------------------------------------

struct HookSeen {
    // Both hooks write to one list, so the order between additions and removals is checked too.
    std::vector<std::string> calls;
};

void AddedHook(ZkFileDevice* d, void* user)
{
    // The device is already linked, at the head.
    static_cast<HookSeen*>(user)->calls.push_back(
        std::string("added ") + d->name + (ZkFile_GetFirstDevice() == d ? " first" : " ?"));
}

void RemovedHook(ZkFileDevice* d, void* user)
{
    // The device is still linked while the hook runs.
    bool linked = false;
    for (ZkFileDevice* x = ZkFile_GetFirstDevice(); x; x = ZkFile_GetNextDevice(x))
        linked |= x == d;
    static_cast<HookSeen*>(user)->calls.push_back(std::string("removed ") + d->name +
                                                  (linked ? " linked" : " gone"));
}

// New devices go in at the head, so adding a, b, c gives the list c, b, a. The removals then cover
// two link cases: b has neighbours on both sides that must be joined, and c is the head, so a must
// become first with no previous device.
TEST_F(FileSystem, ListOrderAndHooks)
{
    HookSeen seen;
    ZkFile_SetDeviceAddedHook(AddedHook, &seen);
    ZkFile_SetDeviceRemovedHook(RemovedHook, &seen);
    Fake a, b, c;
    MakeFake(a, "P0A:", false);
    MakeFake(b, "P0B:", false);
    MakeFake(c, "P1A:", false);
    ZkFile_AddDevice(&a.dev);
    ZkFile_AddDevice(&b.dev);
    ZkFile_AddDevice(&c.dev);
    ZkFile_AddDevice(&b.dev);   // already linked: no second link, no hook

    EXPECT_EQ(ZkFile_GetFirstDevice(), &c.dev);
    EXPECT_EQ(ZkFile_GetNextDevice(&c.dev), &b.dev);
    EXPECT_EQ(ZkFile_GetNextDevice(&b.dev), &a.dev);
    EXPECT_EQ(ZkFile_GetNextDevice(&a.dev), nullptr);
    EXPECT_EQ(ZkFile_GetLastDevice(), &a.dev);
    EXPECT_EQ(ZkFile_GetPrevDevice(&a.dev), &b.dev);
    EXPECT_EQ(ZkFile_GetPrevDevice(&c.dev), nullptr);
    EXPECT_STREQ(ZkFile_GetDeviceName(&b.dev), "P0B:");

    ZkFile_RemoveDevice(&b.dev);
    EXPECT_EQ(ZkFile_GetNextDevice(&c.dev), &a.dev);
    EXPECT_EQ(ZkFile_GetPrevDevice(&a.dev), &c.dev);
    ZkFile_RemoveDevice(&c.dev);
    EXPECT_EQ(ZkFile_GetFirstDevice(), &a.dev);
    EXPECT_EQ(ZkFile_GetPrevDevice(&a.dev), nullptr);

    // Five entries for four adds and two removes, since the second add of b calls no hook.
    const std::vector<std::string> want = {"added P0A: first", "added P0B: first",
                                           "added P1A: first", "removed P0B: linked",
                                           "removed P1A: linked"};
    EXPECT_EQ(seen.calls, want);

    // Shutdown clears the hooks along with the list.
    ZkFile_Shutdown();
    ZkFile_Init();
    ZkFile_AddDevice(&a.dev);
    // The device is added again after the restart, and the count stays at five because no hook is
    // set any more.
    EXPECT_EQ(seen.calls.size(), want.size());
}

TEST_F(FileSystem, InitRegistersThePumpAndShutdownRemovesIt)
{
    // Looks only at the slots below count, the ones in use.
    auto registered = [] {
        for (uint32_t i = 0; i < g_ZkFrameCallbacks.count; ++i)
            if (g_ZkFrameCallbacks.slots[i] == ZkFile_Service)
                return true;
        return false;
    };
    EXPECT_TRUE(registered());
    ZkFile_Shutdown();
    EXPECT_FALSE(registered());
    ZkFile_Init();
    EXPECT_TRUE(registered());
}

// ---- Empty slots -----------------------------------------------------------------

TEST_F(FileSystem, EmptySlotsReportStatusOne)
{
    // A zeroed table, so each operation is missing while the device itself can still be found by
    // name.
    static const ZkFileDeviceOps kNoOps{};
    ZkFileDevice dev{};
    dev.name = "NUL:";
    dev.ops = &kNoOps;
    ZkFile_AddDevice(&dev);

    // Calls that mark the device and the file.
    struct FileCase {
        const char* what;
        // A plain function pointer, so the lambdas in the tables below must not capture anything.
        // That is why dev reaches them through the file or by its name.
        int (*call)(ZkFile*);
    };
    const FileCase fileCases[] = {
        {"open", [](ZkFile* f) { return ZkFile_Open(f, "NUL:x"); }},
        {"openMode", [](ZkFile* f) { return ZkFile_OpenMode(f, "NUL:x", 10, nullptr); }},
        {"close", [](ZkFile* f) { return ZkFile_Close(f); }},
        {"seek", [](ZkFile* f) { return ZkFile_Seek(f, 0, 0); }},
    };
    for (const FileCase& c : fileCases) {
        SCOPED_TRACE(c.what);
        ZkFile file{};
        // Close and seek take the device from the file, so it must be set here. The two opens find
        // it from the path instead.
        file.device = &dev;
        file.status = 77;
        dev.status = 77;
        EXPECT_EQ(c.call(&file), 0);
        EXPECT_EQ(dev.status, kZkFileNoOperation);
        EXPECT_EQ(file.status, kZkFileNoOperation);
    }

    // Queued calls mark only the device and queue nothing.
    const FileCase queueCases[] = {
        {"openAsync", [](ZkFile* f) { return ZkFile_OpenAsync(f, "NUL:x", 0, nullptr, LogDone, nullptr); }},
        {"readAsync", [](ZkFile* f) { return ZkFile_ReadAsync(f, nullptr, 4, LogDone, nullptr); }},
        {"read", [](ZkFile* f) { return ZkFile_Read(f, nullptr, 4); }},
        {"writeAsync", [](ZkFile* f) { return ZkFile_WriteAsync(f, nullptr, 4, LogDone, nullptr); }},
        {"write", [](ZkFile* f) { return ZkFile_Write(f, nullptr, 4); }},
        {"deleteAsync", [](ZkFile* f) { return ZkFile_DeleteAsync(f, "NUL:x", LogDone, nullptr); }},
        {"formatAsync", [](ZkFile*) { return ZkFile_FormatAsync("NUL:", 1, 2, 3, LogDone, nullptr); }},
    };
    for (const FileCase& c : queueCases) {
        SCOPED_TRACE(c.what);
        ZkFile file{};
        file.device = &dev;
        file.status = 77;
        dev.status = 77;
        EXPECT_EQ(c.call(&file), 0);
        EXPECT_EQ(dev.status, kZkFileNoOperation);
        EXPECT_EQ(file.status, 77u);
        // Zero here and in the device's count shows that the refusal came before a ring record was
        // taken, so there is nothing left that could later call LogDone with its null user word.
        EXPECT_EQ(file.busy, 0u);
        EXPECT_EQ(dev.queued, 0u);
    }
    EXPECT_TRUE(g_log.empty());

    // Synchronous path calls answer 0 and mark the device.
    ZkFileDirEntry* entry = nullptr;
    // One signature with an entry argument serves the whole table; the calls that need no entry
    // ignore it.
    const std::pair<const char*, int (*)(ZkFileDirEntry*)> pathCases[] = {
        {"getSize", [](ZkFileDirEntry*) { return static_cast<int>(ZkFile_GetSize("NUL:x")); }},
        {"getDirectorySize", [](ZkFileDirEntry*) { return static_cast<int>(ZkFile_GetDirectorySize("NUL:x")); }},
        {"getFreeSpace", [](ZkFileDirEntry*) { return ZkFile_GetFreeSpace("NUL:"); }},
        {"getBlockSize", [](ZkFileDirEntry*) { return ZkFile_GetBlockSize("NUL:"); }},
        {"getMaxNameLength", [](ZkFileDirEntry*) { return ZkFile_GetMaxNameLength("NUL:"); }},
        {"getRequiredSpace", [](ZkFileDirEntry*) { return ZkFile_GetRequiredSpace("NUL:", 1, 2); }},
        {"findFirst", [](ZkFileDirEntry* e) { return ZkFile_FindFirst("NUL:", e); }},
        {"findNext", [](ZkFileDirEntry* e) { return ZkFile_FindNext("NUL:", e); }},
    };
    for (const auto& [what, call] : pathCases) {
        SCOPED_TRACE(what);
        dev.status = 77;
        EXPECT_EQ(call(entry), 0);
        EXPECT_EQ(dev.status, kZkFileNoOperation);
    }

    // Device queries have their own empty answers.
    dev.status = 77;
    EXPECT_EQ(ZkFile_IsRemovableDevice(&dev), 0);
    // The status query returns the no-operation code as its answer but does not store it, so
    // dev.status is still 77 below.
    EXPECT_EQ(ZkFile_GetDeviceStatus(&dev), kZkFileNoOperation);
    EXPECT_EQ(ZkFile_QueryDevice(&dev), 0);
    EXPECT_EQ(dev.status, 77u);
}

// The synchronous path calls hand the device the right arguments and pass
// its answer back, the size as a signed number.
ZkFileDirEntry* g_entrySeen;
// 0xFFFFFFFF is the largest unsigned size and turns into -1 once ZkFile_GetSize returns it as a
// signed number.
uint32_t SizeOf(ZkFileDevice*, const char* rem) { return rem && std::string(rem) == "big" ? 0xFFFFFFFFu : 1234; }
// Answers 5 with a remainder and 6 without, so "P0A:dir" and "P0A:" show whether the device was
// given null when nothing follows the colon.
uint32_t DirSizeOf(ZkFileDevice*, const char* rem) { return rem ? 5 : 6; }
// The factor makes swapped arguments visible: 7 and 3 give 73, the other way round 37.
int Required(ZkFileDevice*, uint32_t size, uint32_t extra) { return static_cast<int>(size * 10 + extra); }
int Eight(ZkFileDevice*) { return 8; }
int Free(ZkFileDevice*) { return 8000; }
int Block(ZkFileDevice*) { return 1024; }
int First(ZkFileDevice*, ZkFileDirEntry* e) { g_entrySeen = e; return 1; }
int Next(ZkFileDevice*, ZkFileDirEntry*) { return 0; }
int Removable(ZkFileDevice*) { return 1; }
uint32_t Status(ZkFileDevice*) { return 0x55; }

TEST_F(FileSystem, SynchronousCallsReachTheirSlots)
{
    ZkFileDeviceOps ops{};
    ops.getSize = SizeOf;
    ops.getDirectorySize = DirSizeOf;
    ops.getRequiredSpace = Required;
    ops.getMaxNameLength = Eight;
    ops.getFreeSpace = Free;
    ops.getBlockSize = Block;
    ops.findFirst = First;
    ops.findNext = Next;
    ops.isRemovable = Removable;
    ops.getStatus = Status;
    ZkFileDevice dev{};
    dev.name = "P0A:";
    dev.ops = &ops;
    ZkFile_AddDevice(&dev);

    EXPECT_EQ(ZkFile_GetSize("p0a:file"), 1234);
    EXPECT_EQ(ZkFile_GetSize("P0A:big"), -1);
    EXPECT_EQ(ZkFile_GetDirectorySize("P0A:dir"), 5u);
    EXPECT_EQ(ZkFile_GetDirectorySize("P0A:"), 6u);
    EXPECT_EQ(ZkFile_GetRequiredSpace("P0A:", 7, 3), 73);
    EXPECT_EQ(ZkFile_GetMaxNameLength("P0A:"), 8);
    EXPECT_EQ(ZkFile_GetFreeSpace("P0A:"), 8000);
    EXPECT_EQ(ZkFile_GetBlockSize("P0A:"), 1024);
    // An address to compare and nothing more. First records the pointer and Next ignores it, so
    // what lies behind it is never read as a directory entry.
    auto* entry = reinterpret_cast<ZkFileDirEntry*>(&dev);
    EXPECT_EQ(ZkFile_FindFirst("P0A:", entry), 1);
    EXPECT_EQ(g_entrySeen, entry);
    EXPECT_EQ(ZkFile_FindNext("P0A:", entry), 0);
    EXPECT_EQ(ZkFile_IsRemovableDevice(&dev), 1);
    EXPECT_EQ(ZkFile_GetDeviceStatus(&dev), 0x55u);
    EXPECT_EQ(ZkFile_GetSize("P1A:file"), 0);   // no such device
}

// ---- Queued requests -------------------------------------------------------------

TEST_F(FileSystem, ImmediateDriverRetiresInsideTheCall)
{
    Fake cd;
    MakeFake(cd, "CD:", false);
    ZkFile_AddDevice(&cd.dev);
    ZkFile file{};
    ASSERT_EQ(ZkFile_Open(&file, "CD:x"), 1);

    char buf[16];
    // The ring is empty, so the read starts at once, the fake ends it inside its operation, and
    // the same call retires it. That is why busy and queued are back to 0 with no pump in between.
    EXPECT_EQ(ZkFile_ReadAsync(&file, buf, 16, LogDone, const_cast<char*>("r1")), 1);
    EXPECT_EQ(file.busy, 0u);
    EXPECT_EQ(cd.dev.queued, 0u);
    EXPECT_EQ(ZkFile_Read(&file, buf, 8), 1);

    // A driver error reaches the device, the file and the callback, and turns
    // the blocking calls into failures.
    cd.status = kZkFileTransferFailed;
    // The return value says that the request was queued, not that it worked, so it is 1 even
    // though the transfer fails. The failure arrives in the callback as status 21, together with
    // the result 3 the driver gave. The blocking calls below wait for the end and so can answer 0.
    EXPECT_EQ(ZkFile_WriteAsync(&file, buf, 3, LogDone, const_cast<char*>("w1")), 1);
    EXPECT_EQ(ZkFile_Read(&file, buf, 8), 0);
    EXPECT_EQ(file.status, kZkFileTransferFailed);
    EXPECT_EQ(cd.dev.status, kZkFileTransferFailed);
    EXPECT_EQ(ZkFile_Write(&file, buf, 8), 0);

    // The delete and format requests carry their own arguments.
    cd.status = kZkFileOk;
    // Has no device yet: the delete finds it from the path and stores it in the file.
    ZkFile other{};
    EXPECT_EQ(ZkFile_DeleteAsync(&other, "cd:old", LogDone, const_cast<char*>("d1")), 1);
    EXPECT_EQ(other.device, &cd.dev);
    EXPECT_EQ(ZkFile_FormatAsync("CD:", 4, 5, 6, LogDone, const_cast<char*>("f1")), 1);

    const std::vector<std::string> want = {
        "CD:open x",
        "CD:read 16", "done r1 status 0 result 16",
        "CD:read 8",
        "CD:write 3", "done w1 status 21 result 3",
        "CD:read 8",
        "CD:write 8",
        "CD:delete old", "done d1 status 0 result 1",
        "CD:format 4,5,6", "done f1 status 999 result 1",
    };
    EXPECT_EQ(g_log, want);
}

TEST_F(FileSystem, OpenModeFallsBackToTheQueuedOpen)
{
    Fake mc;
    MakeFake(mc, "P0A:", false);
    ZkFile_AddDevice(&mc.dev);
    ZkFile file{};
    // The mode argument is passed on to the queued open, as the logged 4096 shows. Unlike
    // ZkFile_OpenAsync this call waits for the end, so busy is already 0 when it returns.
    EXPECT_EQ(ZkFile_OpenMode(&file, "P0A:SAVE", 4096, nullptr), 1);
    EXPECT_EQ(file.device, &mc.dev);
    EXPECT_EQ(file.busy, 0u);
    mc.status = kZkFileOpenFailed;
    // The same queued open now ends with an error, which the waiting call turns into 0 while the
    // file keeps the status.
    EXPECT_EQ(ZkFile_OpenMode(&file, "P0A:SAVE", 4096, nullptr), 0);
    EXPECT_EQ(file.status, kZkFileOpenFailed);
    const std::vector<std::string> want = {"P0A:openAsync SAVE 4096", "P0A:openAsync SAVE 4096"};
    EXPECT_EQ(g_log, want);
}

// A stand-in for an interrupt: ends the running request of one deferred
// device from a frame callback, so only a wait that runs the library's
// service gets past it.
ZkFileDevice* g_irqDevice;
// Reports arg2 as the result, which holds the byte count of a read or write.
void IrqCompletes()
{
    ZkFileDevice* d = g_irqDevice;
    // The count is tested first, because in an empty ring the head record does not describe a live
    // request. The state test skips a head that is already done and waiting to be retired.
    if (d && d->queued && d->ring[d->head].state == kZkReqRunning)
        ZkFile_CompleteRequest(d, kZkFileOk, d->ring[d->head].arg2);
}

TEST_F(FileSystem, BlockingReadWaitsThroughTheLibraryService)
{
    Fake cd;
    MakeFake(cd, "CD:", true);
    ZkFile_AddDevice(&cd.dev);
    g_irqDevice = &cd.dev;
    // The deferred fake never ends a request by itself. The blocking read returns only because its
    // wait runs the library service, which runs this callback next to the file pump.
    ZkLib_AddFrameCallback(IrqCompletes);
    ZkFile file{};
    ASSERT_EQ(ZkFile_Open(&file, "CD:x"), 1);
    char buf[32];
    EXPECT_EQ(ZkFile_Read(&file, buf, 32), 1);
    EXPECT_EQ(file.busy, 0u);
    EXPECT_EQ(cd.dev.queued, 0u);
    EXPECT_EQ(ZkFile_Write(&file, buf, 5), 1);
    EXPECT_EQ(cd.dev.queued, 0u);
    // The callback stays registered until TearDown, but cd is a local variable, so the pointer is
    // cleared before cd goes away.
    g_irqDevice = nullptr;
}

TEST_F(FileSystem, ThirtyThirdRequestPumpsUntilTheOldestRetires)
{
    Fake cd;
    MakeFake(cd, "CD:", true);
    ZkFile_AddDevice(&cd.dev);
    ZkFile file{};
    ASSERT_EQ(ZkFile_Open(&file, "CD:x"), 1);
    char buf[4];
    // All the names are built before any is handed out: adding a string later could move the
    // others and leave the queued user words pointing at freed memory.
    std::vector<std::string> names;
    for (int i = 0; i < 33; ++i)
        names.push_back("w" + std::to_string(i));
    // Writes do not wait for the file's previous request, so one file fills the ring.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(ZkFile_WriteAsync(&file, buf, static_cast<uint32_t>(i), LogDone, names[i].data()), 1);
    EXPECT_EQ(cd.dev.queued, 32u);
    // With 32 requests the tail has come round to the head, just as in an empty ring. Only the
    // queued count tells full from empty.
    EXPECT_EQ(cd.dev.head, cd.dev.tail);
    EXPECT_EQ(cd.dev.ring[0].state, kZkReqRunning);
    EXPECT_EQ(cd.dev.ring[1].state, kZkReqQueued);

    // The oldest ends (as from an interrupt); nothing is retired until a pump.
    ZkFile_CompleteRequest(&cd.dev, kZkFileOk, 7);
    // Completion marks the record as done and no more. The callback and the start of the next
    // request wait for a pump, so the count is still 32.
    EXPECT_EQ(cd.dev.queued, 32u);
    g_log.clear();
    // No record is free, so this call pumps before it can queue. The pump retires w0 with the
    // result 7 and starts w1; w1 stays running, so one record is freed and the new request takes
    // it.
    ASSERT_EQ(ZkFile_WriteAsync(&file, buf, 32, LogDone, names[32].data()), 1);
    const std::vector<std::string> want = {"done w0 status 0 result 7", "CD:write 1"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(cd.dev.queued, 32u);
    EXPECT_EQ(cd.dev.head, 1u);
    // One record was retired and one added, so head and tail both moved from 0 to 1 and the ring
    // is full again.
    EXPECT_EQ(cd.dev.tail, 1u);
    EXPECT_EQ(cd.dev.ring[0].state, kZkReqQueued);   // the 33rd took the freed record
    EXPECT_EQ(cd.dev.ring[0].arg2, 32u);

    // A second completion before the pump retires the first changes nothing.
    ZkFile_CompleteRequest(&cd.dev, kZkFileOk, 1);
    // The head is already done, so this second result is ignored: the log below shows w1 with
    // status 0 and result 1, not the failure.
    ZkFile_CompleteRequest(&cd.dev, kZkFileTransferFailed, 0);
    ZkFile_Service();
    EXPECT_EQ(cd.dev.queued, 31u);
    EXPECT_EQ(cd.dev.ring[cd.dev.head].state, kZkReqRunning);
    const std::vector<std::string> tail = {"done w1 status 0 result 1", "CD:write 2"};
    EXPECT_EQ(std::vector<std::string>(g_log.end() - 2, g_log.end()), tail);
}

TEST_F(FileSystem, CancelledRequestRetiresInOrderWithStatus30)
{
    Fake cd;
    MakeFake(cd, "CD:", true);
    ZkFile_AddDevice(&cd.dev);
    ZkFile a{}, b{}, c{};
    ASSERT_EQ(ZkFile_Open(&a, "CD:a"), 1);
    ASSERT_EQ(ZkFile_Open(&b, "CD:b"), 1);
    ASSERT_EQ(ZkFile_Open(&c, "CD:c"), 1);
    char buf[8];
    ZkFile_ReadAsync(&a, buf, 1, LogDone, const_cast<char*>("a"));
    ZkFile_ReadAsync(&b, buf, 2, LogDone, const_cast<char*>("b"));
    ZkFile_ReadAsync(&c, buf, 3, LogDone, const_cast<char*>("c"));

    // c is third in the ring and was never started, so the driver is not needed: the record is
    // marked and the answer is 1 at once.
    EXPECT_EQ(ZkFile_Cancel(&c), 1);
    EXPECT_EQ(c.busy, 1u);          // still waits for its turn
    // Retires nothing, because the oldest request is still running and the cancelled one may not
    // overtake it.
    ZkFile_Service();
    EXPECT_EQ(cd.dev.queued, 3u);

    ZkFile_CompleteRequest(&cd.dev, kZkFileOk, 1);
    ZkFile_Service();
    ZkFile_CompleteRequest(&cd.dev, kZkFileOk, 2);
    // Retires b and then c in the same pump. c is never handed to the driver, so there is no
    // "CD:read 3" in the log, and its result is 0.
    ZkFile_Service();
    const std::vector<std::string> want = {
        "CD:open a", "CD:open b", "CD:open c", "CD:read 1",
        "done a status 0 result 1", "CD:read 2",
        "done b status 0 result 2", "done c status 30 result 0",
    };
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(c.status, kZkFileCancelled);
    // c was the last to retire, so its status is the one left in the device.
    EXPECT_EQ(cd.dev.status, kZkFileCancelled);
    EXPECT_EQ(c.busy, 0u);
    EXPECT_EQ(cd.dev.queued, 0u);

    // Nothing queued for the file, or no device: the answers of an idle ring.
    EXPECT_EQ(ZkFile_Cancel(&a), 1);
    ZkFile nowhere{};
    EXPECT_EQ(ZkFile_Cancel(&nowhere), 0);
}

TEST_F(FileSystem, CancelOfARunningRequestAsksTheDriver)
{
    Fake cd;
    MakeFake(cd, "CD:", true);
    ZkFile_AddDevice(&cd.dev);
    ZkFile a{}, b{};
    ZkFile_Open(&a, "CD:a");
    ZkFile_Open(&b, "CD:b");
    char buf[8];
    ZkFile_ReadAsync(&a, buf, 1, nullptr, nullptr);
    ZkFile_ReadAsync(&b, buf, 1, nullptr, nullptr);   // queued behind a, not searched for a

    // a is at the head and running, so the library must ask the driver. With the answer 3 the
    // cancel counts as accepted, with 2 as refused.
    cd.cancelAnswer = 3;
    EXPECT_EQ(ZkFile_Cancel(&a), 1);
    cd.cancelAnswer = 2;
    EXPECT_EQ(ZkFile_Cancel(&a), 0);
    // Neither answer ends the request. Even after an accepted cancel the record stays at the head
    // until the driver completes it.
    EXPECT_EQ(cd.dev.ring[cd.dev.head].state, kZkReqRunning);

    // The device points at this table, so emptying the slot takes effect at once.
    cd.ops.cancel = nullptr;
    EXPECT_EQ(ZkFile_Cancel(&a), 0);
    EXPECT_EQ(cd.dev.status, kZkFileNoOperation);
    EXPECT_EQ(a.status, kZkFileNoOperation);

    // Done but not yet retired.
    ZkFile_CompleteRequest(&cd.dev, kZkFileOk, 1);
    // The cancel slot is still empty, so the answer 1 shows that the driver is not asked about a
    // request that has already ended.
    EXPECT_EQ(ZkFile_Cancel(&a), 1);
}

// Ends the pending request of one device when another device starts work,
// so that a caller pumping ZkFile_Service sees it end.
ZkFileDevice* g_wakeTarget;
// Ends two requests: the pending one of the target device and then its own, so the ticker does not
// stay busy.
int TickerRead(ZkFileDevice* d, ZkFile*, void*, uint32_t count)
{
    g_log.push_back("tick");
    ZkFile_CompleteRequest(g_wakeTarget, kZkFileOk, 1);
    ZkFile_CompleteRequest(d, kZkFileOk, count);
    return 1;
}

TEST_F(FileSystem, ReadWaitsForTheFilesPreviousRequestButWriteDoesNot)
{
    Fake cd, ticker;
    MakeFake(cd, "CD:", true);
    MakeFake(ticker, "TCK:", true);
    ZkFile_AddDevice(&cd.dev);
    ZkFile_AddDevice(&ticker.dev);

    ZkFile file{};
    // Takes record 0 of the CD ring and stays running, so the file is marked busy with its open.
    ASSERT_EQ(ZkFile_OpenAsync(&file, "CD:f", 0, nullptr, LogDone, const_cast<char*>("open")), 1);
    EXPECT_EQ(file.busy, 1u);

    char buf[8];
    EXPECT_EQ(ZkFile_WriteAsync(&file, buf, 4, LogDone, const_cast<char*>("write")), 1);
    EXPECT_EQ(cd.dev.queued, 2u);
    EXPECT_EQ(cd.dev.ring[1].state, kZkReqQueued);
    EXPECT_EQ(file.busy, 1u);

    // The ticker has a running read and a queued one whose start ends the
    // open; the running read ends just before the file's read is asked for.
    ZkFile t1{}, t2{};
    ZkFile_Open(&t1, "TCK:t1");
    ZkFile_Open(&t2, "TCK:t2");
    // Started at once through FakeRead, which leaves it running. It has to come before the slot is
    // swapped on the next line.
    ZkFile_ReadAsync(&t1, buf, 1, nullptr, nullptr);
    ticker.ops.read = TickerRead;
    // Waits behind t1. Its start, and with it TickerRead, happens only when a pump retires t1.
    ZkFile_ReadAsync(&t2, buf, 1, nullptr, nullptr);
    g_wakeTarget = &cd.dev;
    // Marks t1 as done without pumping, so nothing has moved yet. The next pump must come from the
    // wait inside the ReadAsync under test.
    ZkFile_CompleteRequest(&ticker.dev, kZkFileOk, 1);
    g_log.clear();

    // The file is busy with its open, so this call pumps first: t1 retires, t2 starts and logs
    // "tick", and that ends the open. The open retires and clears the busy flag, the write starts,
    // and then the read is queued behind it.
    ASSERT_EQ(ZkFile_ReadAsync(&file, buf, 8, LogDone, const_cast<char*>("read")), 1);
    // The open retired before the read was queued; the write queued earlier
    // runs before the read.
    const std::vector<std::string> want = {"tick", "done open status 0 result 1", "CD:write 4"};
    EXPECT_EQ(g_log, want);
    // Had the read been queued while the open was pending, the open's
    // retirement would have cleared the busy flag under it.
    EXPECT_EQ(file.busy, 1u);
    EXPECT_EQ(cd.dev.queued, 2u);
    EXPECT_EQ(cd.dev.ring[cd.dev.head].kind, kZkReqWrite);
    // The modulo lets the record after the head wrap to the start of the ring.
    EXPECT_EQ(cd.dev.ring[(cd.dev.head + 1) % kZkFileRingSize].kind, kZkReqRead);
}

TEST_F(FileSystem, DevicesRunSideBySideEachInQueueOrder)
{
    Fake cd, pc;
    MakeFake(cd, "CD:", true);
    MakeFake(pc, "PC:", true);
    ZkFile_AddDevice(&cd.dev);
    ZkFile_AddDevice(&pc.dev);
    ZkFile x{}, y{};
    ZkFile_Open(&x, "CD:x");
    ZkFile_Open(&y, "PC:y");
    char buf[4];
    ZkFile_WriteAsync(&x, buf, 1, LogDone, const_cast<char*>("x1"));
    ZkFile_WriteAsync(&x, buf, 2, LogDone, const_cast<char*>("x2"));
    ZkFile_WriteAsync(&y, buf, 3, LogDone, const_cast<char*>("y1"));
    EXPECT_EQ(cd.dev.ring[cd.dev.head].state, kZkReqRunning);
    EXPECT_EQ(pc.dev.ring[pc.dev.head].state, kZkReqRunning);

    // y1 was queued last but ends first: each device has its own ring, so the running write on CD:
    // does not hold it up.
    ZkFile_CompleteRequest(&pc.dev, kZkFileOk, 3);
    // Goes through the library service rather than ZkFile_Service, so the pump has to be reached
    // as a registered frame callback.
    ZkLib_Service();
    // A failed request does not stop the queue: after x1 ends with status 22 the log shows
    // "CD:write 2". That write is still running, so the file keeps the status of x1.
    ZkFile_CompleteRequest(&cd.dev, kZkFileReadOnly, 0);
    ZkLib_Service();
    const std::vector<std::string> want = {
        "CD:open x", "PC:open y", "CD:write 1", "PC:write 3",
        "done y1 status 0 result 3", "done x1 status 22 result 0", "CD:write 2",
    };
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(x.status, kZkFileReadOnly);
    EXPECT_EQ(y.status, kZkFileOk);
}

// The archive's way of reading: each completion asks for the next block of
// the same file.
int g_chainLeft;
void ReadNext(ZkFile* file, void* buffer, uint32_t result, void*)
{
    g_log.push_back("got " + std::to_string(result));
    // Runs while the library is still retiring the previous read. Since a read waits for the
    // file's earlier request, the busy flag must be clear before the callback is called, or this
    // read would wait for itself. From 3 the counter goes to 2, 1 and 0, so two more reads follow
    // the first one.
    if (--g_chainLeft > 0)
        ZkFile_ReadAsync(file, buffer, result + 1, ReadNext, nullptr);
}

TEST_F(FileSystem, CompletionCallbacksMayQueueTheNextRead)
{
    Fake cd;
    MakeFake(cd, "CD:", false);
    ZkFile_AddDevice(&cd.dev);
    ZkFile file{};
    ZkFile_Open(&file, "CD:x");
    char buf[8];
    g_chainLeft = 3;
    // With an immediate device the whole chain of three reads runs inside this one call, with
    // nothing left queued when it returns.
    ZkFile_ReadAsync(&file, buf, 1, ReadNext, nullptr);
    const std::vector<std::string> want = {"CD:open x", "CD:read 1", "got 1", "CD:read 2",
                                           "got 2", "CD:read 3", "got 3"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(file.busy, 0u);
    EXPECT_EQ(cd.dev.queued, 0u);
}

} // namespace
