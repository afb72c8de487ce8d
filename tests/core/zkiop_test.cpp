#include <gtest/gtest.h>

#include "Game/audio/zkaudio.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkiop.h"
#include "Game/core/zkiopfile.h"
#include "Game/core/zklib.h"
#include "Game/core/zkpad.h"
#include "Platform/cdvd/cdvd.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"
#include "Platform/iopload/iopload.h"
#include "Platform/sif/sif.h"
#include "Platform/spu2/spu2.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(IopBoot, ModulePathsFollowTheFolderKind)
{
    struct Case {
        const char* folder;
        const char* name;
        int disc;
        const char* path;
    } cases[] = {
        {"cdrom0:\\iop\\modules", "sub/zkfile.irx", 1, "cdrom0:\\IOP\\MODULES\\SUB\\ZKFILE.IRX;1"},
        {"cdrom0:\\IOP\\", "a.irx", 1, "cdrom0:\\IOP\\A.IRX;1"},
        {"host0:iop/modules", "sub/zkfile.irx", 0, "host0:iop/modules/sub/zkfile.irx"},
        {"host0:", "x.irx", 0, "host0:x.irx"},
        {"host0:iop\\mods", "x.irx", 0, "host0:iop\\mods\\x.irx"},
    };
    for (const Case& c : cases) {
        char out[256];
        EXPECT_EQ(ZkIop_BuildModulePath(c.folder, c.name, out), c.disc) << c.folder;
        EXPECT_STREQ(out, c.path);
    }
}

TEST(IopFile, ReadsSplitIntoHeadMiddleAndTail)
{
    struct Case {
        uint32_t address, count, head, middle, tail;
    } cases[] = {
        {0x4000007F, 1, 1, 0, 0},
        {0x4000007F, 300, 1, 256, 43},
        {0x40000010, 50, 50, 0, 0},      // all head
        {0x40000080, 256, 0, 256, 0},
        {0xF0001000, 4096, 0, 4096, 0},  // sound memory, 16-aligned
        {0xF0001008, 40, 8, 32, 0},
    };
    for (const Case& c : cases) {
        ZkIOPFileSplit s = ZkIOPFile_Split(c.address, c.count);
        EXPECT_EQ(s.head, c.head) << std::hex << c.address << " " << c.count;
        EXPECT_EQ(s.middle, c.middle);
        EXPECT_EQ(s.tail, c.tail);
    }
}

TEST(IopFile, DiscPathsAreUpperCaseWithBackslashesAndVersion)
{
    char out[256];
    ASSERT_TRUE(ZkIOPFile_BuildPath("cdrom:\\", "data/roster.iff", out, sizeof out));
    EXPECT_STREQ(out, "cdrom:\\DATA\\ROSTER.IFF;1");
    ASSERT_TRUE(ZkIOPFile_BuildPath("host:", "data/roster.iff", out, sizeof out));
    EXPECT_STREQ(out, "host:data/roster.iff");
    std::string longName(300, 'a');
    EXPECT_FALSE(ZkIOPFile_BuildPath("host:", longName.c_str(), out, sizeof out));

    // A disc path needs room for its ";1" too, also when the remainder is
    // what makes it a disc path; the bytes past the buffer stay untouched.
    struct Case {
        const char* prefix;
        size_t remainder;
        bool fits;
    } cases[] = {
        {"cdrom:\\", 246, true},   // 7 + 246 + ";1" + NUL = 256
        {"cdrom:\\", 247, false},
        {"", 253, true},            // "cdrom:..." of 253 + ";1" + NUL
        {"", 254, false},
    };
    for (const Case& c : cases) {
        std::string remainder = c.prefix[0] ? std::string(c.remainder, 'b')
                                            : "cdrom:" + std::string(c.remainder - 6, 'b');
        char guarded[256 + 8];
        std::memset(guarded, 0x5A, sizeof guarded);
        EXPECT_EQ(ZkIOPFile_BuildPath(c.prefix, remainder.c_str(), guarded, 256), c.fits)
            << c.prefix << " + " << c.remainder;
        for (size_t i = 256; i < sizeof guarded; ++i)
            ASSERT_EQ(guarded[i], 0x5A) << i;
        if (c.fits) {
            EXPECT_EQ(std::strlen(guarded), 255u);
        }
    }
}

// A scratch disc and host folder, the file system and a booted IOP.
class IopDevices : public ::testing::Test {
protected:
    std::string base;

    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "zkiop_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        fs::create_directories(base + "/disc/DATA");
        fs::create_directories(base + "/host");
        std::string bytes;
        for (int i = 0; i < 70000; ++i)
            bytes.push_back(char((i * 7 + 3) & 0xff));
        Put("disc/DATA/BIG.BIN", bytes);
        Put("host/notes.txt", "keep me");
        Host_GetOptions().discDir = base + "/disc";
        Host_GetOptions().hostDir = base + "/host";
        char name[] = "test";
        char* argv[] = {name};
        Host_ParseArgs(1, argv);
        Cdvd_SetFaults(CdvdFaults{});
        Cdvd_SetDiscType(iop::kCdDiscDvd);
        ASSERT_TRUE(Cdvd_OpenFolder(base + "/disc"));
        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
    }
    void TearDown() override
    {
        ZkIop_Shutdown();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        Cdvd_SetDiscType(iop::kCdDiscDvd);
        fs::remove_all(base);
    }
    void Put(const std::string& rel, const std::string& text)
    {
        std::ofstream(base + "/" + rel, std::ios::binary) << text;
    }
    static uint8_t Expected(int i) { return uint8_t((i * 7 + 3) & 0xff); }
};

TEST_F(IopDevices, BootModeFollowsTheDiscType)
{
    struct Case {
        int discType;
        int hostBoot;
        int rebooted;
        const char* defaultDevice;
    } cases[] = {
        {iop::kCdDiscDvd, 0, 1, "CD:"},
        {iop::kCdDiscCd, 1, 0, "SIM:"},
    };
    for (const Case& c : cases) {
        Cdvd_SetDiscType(c.discType);
        ASSERT_EQ(ZkIop_Boot(), 1);
        EXPECT_EQ(ZkIop_IsHostBoot(), c.hostBoot);
        EXPECT_EQ(ZkIop_ModulesFromHost(), c.hostBoot);
        EXPECT_EQ(ZkIop_DidReboot(), c.rebooted);
        ASSERT_NE(ZkFile_GetDefaultDevice(), nullptr);
        EXPECT_STREQ(ZkFile_GetDefaultDevice()->name, c.defaultDevice);
        EXPECT_GE(IopLoad_GetLoadCount("ZKFILE.IRX"), 1);
        EXPECT_GE(IopLoad_GetLoadCount("ZKIOPLIB.IRX"), 1);
        ZkIop_Shutdown();
    }
    CdvdFaults none;
    none.noDisc = true;
    Cdvd_SetFaults(none);
    ASSERT_EQ(ZkIop_Boot(), 1);
    EXPECT_EQ(ZkIop_IsHostBoot(), 1);
    EXPECT_EQ(ZkIop_DidReboot(), 0);
    EXPECT_EQ(ZkIop_IsDiscPresent(), 0);
}

TEST_F(IopDevices, LoadStartModuleSkipsALoadedSlot)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    int slot = 7;
    int before = IopLoad_GetLoadCount("MCMAN.IRX");
    EXPECT_EQ(ZkIop_LoadStartModule(&slot, "MCMAN.IRX", 0, nullptr), 0);
    EXPECT_EQ(IopLoad_GetLoadCount("MCMAN.IRX"), before);
    slot = -1;
    EXPECT_EQ(ZkIop_LoadStartModule(&slot, "MCMAN.IRX", 0, nullptr), 1);
    EXPECT_GE(slot, 0);
}

TEST_F(IopDevices, DiscFilesReadThroughTheFileModule)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "cd:data/big.bin"), 1); // lower case, '/' separators
    EXPECT_EQ(file.size, 70000u);
    // Misaligned destinations exercise the head and tail copied from the reply.
    static uint8_t buffer[70000 + 512];
    for (uint32_t offset : {0u, 1u, 0x7Fu, 100u}) {
        ASSERT_EQ(ZkFile_Seek(&file, 300, 0), 1);
        std::memset(buffer, 0xEE, sizeof buffer);
        uint8_t* dest = buffer + 128 + ((128 - (reinterpret_cast<uintptr_t>(buffer) & 127)) & 127) + offset;
        ASSERT_EQ(ZkFile_Read(&file, dest, 1000), 1) << offset;
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(dest[i], Expected(300 + i)) << "offset " << offset << " byte " << i;
        EXPECT_EQ(dest[-1], 0xEE);
        EXPECT_EQ(dest[1000], 0xEE);
    }
    EXPECT_EQ(file.position, 1300u);
    ZkFile_Close(&file);
    EXPECT_EQ(ZkFile_GetSize("CD:DATA/BIG.BIN"), 70000);
    EXPECT_EQ(ZkFile_GetSize("CD:DATA/NONE.BIN"), 0);
}

// Small reads of disc files are served from a read-ahead of what follows;
// whatever the mix of sizes, seeks and files, every read gives the file's
// bytes, moves the position by what it read and reports the end of the file.
TEST_F(IopDevices, ReadsOfEverySizeInAnyOrderGiveTheFilesBytes)
{
    std::string other;
    for (int i = 0; i < 150000; ++i)
        other.push_back(char((i * 13 + 5) & 0xff));
    Put("disc/DATA/OTHER.BIN", other);
    ASSERT_EQ(ZkIop_Boot(), 1);
    constexpr int kFiles = 6; // more files than read-ahead buffers
    ZkFile files[kFiles];
    for (int f = 0; f < kFiles; ++f)
        ASSERT_EQ(ZkFile_Open(&files[f], f % 2 ? "CD:DATA/OTHER.BIN" : "CD:DATA/BIG.BIN"), 1);
    auto expected = [&](int f, uint64_t at) {
        return f % 2 ? uint8_t((at * 13 + 5) & 0xff) : Expected(int(at));
    };
    static uint8_t buffer[48u << 10];
    uint32_t seed = 3;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int step = 0; step < 3000; ++step) {
        const int f = int(next() >> 8) % kFiles;
        ZkFile& file = files[f];
        const uint32_t r = next();
        if (r % 17 == 0) {
            ASSERT_EQ(ZkFile_Seek(&file, (r >> 8) % file.size, 0), 1);
        }
        // Mostly chunk headers and small items, now and then a large item.
        const uint32_t count = r % 11 == 0 ? 16384 + (r >> 12) % 24000 : 1 + (r >> 12) % 3000;
        const uint32_t offset = (r >> 4) % 130;
        const uint64_t at = file.position;
        const uint64_t left = file.size - at;
        const uint32_t want = uint32_t(std::min<uint64_t>(count, left));
        std::memset(buffer, 0xEE, sizeof buffer);
        const int ok = ZkFile_Read(&file, buffer + offset, count);
        ASSERT_EQ(ok, want == count ? 1 : 0) << step;
        ASSERT_EQ(file.status, want == count ? kZkFileOk : kZkFileReadPastEnd) << step;
        ASSERT_EQ(file.position, at + want) << step;
        for (uint32_t i = 0; i < want; ++i)
            ASSERT_EQ(buffer[offset + i], expected(f, at + i)) << "step " << step << " byte " << i;
        ASSERT_EQ(buffer[offset + want], 0xEE) << step;
        if (offset) {
            ASSERT_EQ(buffer[offset - 1], 0xEE) << step;
        }
        if (want < count) {
            ASSERT_EQ(ZkFile_Seek(&file, 0, 0), 1);
        }
    }
    // A record closed and opened on another file reads that file.
    ZkFile_Close(&files[0]);
    ASSERT_EQ(ZkFile_Open(&files[0], "CD:DATA/OTHER.BIN"), 1);
    ASSERT_EQ(ZkFile_Read(&files[0], buffer, 100), 1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(buffer[i], uint8_t((i * 13 + 5) & 0xff)) << i;
    for (ZkFile& file : files)
        ZkFile_Close(&file);
}

// A file read through in small pieces is fetched in fills that grow as long
// as each goes on where the last ended; a first small read, or one after a
// seek, fetches no more than the first fill (most files are read in part).
TEST_F(IopDevices, SmallReadsFetchGrowingFillsThatStartSmallAgainAfterASeek)
{
    constexpr uint32_t kSize = 3u << 20;
    std::string big;
    for (uint32_t i = 0; i < kSize; ++i)
        big.push_back(char((i * 29 + 11) & 0xff));
    Put("disc/DATA/LARGE.BIN", big);
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "CD:DATA/LARGE.BIN"), 1);
    auto expected = [](uint64_t at) { return uint8_t((at * 29 + 11) & 0xff); };
    // The drive's ring keeps reading a little ahead of what is asked.
    constexpr uint32_t kFirstFillSectors = (64u << 10) / 2048 + 40;

    static uint8_t buffer[20000];
    Cdvd_ResetStats();
    ASSERT_EQ(ZkFile_Read(&file, buffer, 8), 1);
    EXPECT_LE(Cdvd_GetStats().sectorsRead, kFirstFillSectors);

    uint32_t seed = 9;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    while (file.position < kSize) {
        const uint32_t r = next();
        const uint32_t count = r % 13 == 0 ? 16384 + (r >> 12) % 3000 : 1 + (r >> 12) % 4000;
        const uint64_t at = file.position;
        const uint32_t want = uint32_t(std::min<uint64_t>(count, kSize - at));
        ZkFile_Read(&file, buffer, count);
        ASSERT_EQ(file.position, at + want);
        for (uint32_t i = 0; i < want; ++i)
            ASSERT_EQ(buffer[i], expected(at + i)) << "byte " << at + i;
    }
    // The file was fetched about once, not once for each read.
    EXPECT_LE(Cdvd_GetStats().sectorsRead, kSize / 2048 + 2 * kFirstFillSectors);

    Cdvd_ResetStats();
    ASSERT_EQ(ZkFile_Seek(&file, 1000000, 0), 1);
    ASSERT_EQ(ZkFile_Read(&file, buffer, 100), 1);
    for (uint32_t i = 0; i < 100; ++i)
        ASSERT_EQ(buffer[i], expected(1000000 + i)) << i;
    EXPECT_LE(Cdvd_GetStats().sectorsRead, kFirstFillSectors);
    ZkFile_Close(&file);
}

TEST_F(IopDevices, SoundMemoryDestinationsGoStraightIntoSoundMemory)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "CD:DATA/BIG.BIN"), 1);
    ASSERT_EQ(ZkFile_Seek(&file, 16, 0), 1);
    std::memset(Spu2_GetMemory() + 0x2000, 0xEE, 0x9000);
    void* sound = reinterpret_cast<void*>(uintptr_t(0xF0000000u | 0x2000u));
    ASSERT_EQ(ZkFile_Read(&file, sound, 0x8000), 1); // two 16 KB chunks
    for (uint32_t i = 0; i < 0x8000; ++i)
        ASSERT_EQ(Spu2_GetMemory()[0x2000 + i], Expected(16 + int(i))) << i;
    EXPECT_EQ(Spu2_GetMemory()[0x2000 + 0x8000], 0xEE);
    EXPECT_EQ(file.position, 16u + 0x8000u);
    ZkFile_Close(&file);
}

TEST_F(IopDevices, ASoundMemoryReadAfterASmallOneTakesNothingFromTheReadAheadBuffer)
{
    // A small read fills the read-ahead buffer with what follows; a sound
    // destination is no EE address, so its bytes come from the IOP whole,
    // whether the read lies wholly in the buffered bytes or runs past them.
    struct Case {
        const char* what;
        uint32_t count;
    } cases[] = {{"inside the buffered bytes", 0x400}, {"past them", 0x10400}};
    ASSERT_EQ(ZkIop_Boot(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZkFile file;
        ASSERT_EQ(ZkFile_Open(&file, "CD:DATA/BIG.BIN"), 1);
        static uint8_t header[16];
        ASSERT_EQ(ZkFile_Read(&file, header, 16), 1);
        const uint32_t count = c.count;
        std::memset(Spu2_GetMemory() + 0x6000, 0xEE, count + 16);
        ASSERT_EQ(ZkFile_Read(&file, reinterpret_cast<void*>(uintptr_t(0xF0000000u | 0x6000u)), count), 1);
        for (uint32_t i = 0; i < count; ++i)
            ASSERT_EQ(Spu2_GetMemory()[0x6000 + i], Expected(16 + int(i))) << i;
        EXPECT_EQ(Spu2_GetMemory()[0x6000 + count], 0xEE);
        EXPECT_EQ(file.position, 16u + count);
        // The buffer still serves the EE reads that follow.
        ASSERT_EQ(ZkFile_Read(&file, header, 16), 1);
        EXPECT_EQ(header[0], Expected(16 + int(count)));
        ZkFile_Close(&file);
    }
}

TEST_F(IopDevices, AReadPastTheEndStopsThereAndMissingFilesReportStatus3)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "CD:DATA/BIG.BIN"), 1);
    static uint8_t buffer[4096];
    // Sectors past the end belong to other files: the read stops at the size.
    ASSERT_EQ(ZkFile_Seek(&file, 69000, 0), 1);
    EXPECT_EQ(ZkFile_Read(&file, buffer, 4096), 0);
    EXPECT_EQ(file.status, kZkFileReadPastEnd);
    EXPECT_EQ(file.position, 70000u);
    EXPECT_EQ(buffer[999], Expected(69999));
    EXPECT_EQ(ZkFile_Read(&file, buffer, 0), 1); // nothing asked at the end: success
    ZkFile_Close(&file);
    ZkFile missing;
    EXPECT_EQ(ZkFile_Open(&missing, "CD:NOPE.BIN"), 0);
    EXPECT_EQ(missing.status, kZkFileOpenFailed);
}

TEST_F(IopDevices, TheTwentyFirstOpenFails)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    std::vector<ZkFile> files(21);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(ZkFile_Open(&files[i], "CD:DATA/BIG.BIN"), 1) << i;
    EXPECT_EQ(ZkFile_Open(&files[20], "CD:DATA/BIG.BIN"), 0);
    EXPECT_EQ(files[20].status, kZkFileOpenFailed);
    ZkFile_Close(&files[3]);
    EXPECT_EQ(ZkFile_Open(&files[20], "CD:DATA/BIG.BIN"), 1); // a close frees a handle
    for (int i = 0; i < 21; ++i)
        if (i != 3)
            ZkFile_Close(&files[i]);
}

TEST_F(IopDevices, TheHostDeviceWritesAndReadsBack)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkFile file;
    // Mode 0 only reads: it neither creates nor empties.
    ASSERT_EQ(ZkFile_OpenMode(&file, "PC:notes.txt", 0, nullptr), 1);
    ZkFile_Close(&file);
    EXPECT_EQ(ZkFile_GetSize("PC:notes.txt"), 7);
    EXPECT_EQ(ZkFile_OpenMode(&file, "PC:absent.txt", 0, nullptr), 0);
    EXPECT_FALSE(fs::exists(base + "/host/absent.txt"));

    const char text[] = "sliders 1 2 3";
    ASSERT_EQ(ZkFile_OpenMode(&file, "PC:out.txt", sizeof text, nullptr), 1);
    ASSERT_EQ(ZkFile_Write(&file, text, sizeof text), 1);
    ZkFile_Close(&file);
    char back[sizeof text] = {};
    ASSERT_EQ(ZkFile_Open(&file, "PC:out.txt"), 1);
    ASSERT_EQ(ZkFile_Read(&file, back, sizeof back), 1);
    ZkFile_Close(&file);
    EXPECT_STREQ(back, text);
}

TEST_F(IopDevices, TheHostDeviceRefusesASoundMemoryDestination)
{
    // It reads into EE memory itself: a sound-memory address is none of it.
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "PC:notes.txt"), 1);
    EXPECT_EQ(ZkFile_Read(&file, reinterpret_cast<void*>(uintptr_t(0xF0000000u | 0x6000u)), 16), 0);
    EXPECT_EQ(file.status, kZkFileTransferFailed);
    char back[8] = {};
    ASSERT_EQ(ZkFile_Read(&file, back, 7), 1);
    EXPECT_STREQ(back, "keep me");
    ZkFile_Close(&file);
}

TEST_F(IopDevices, HostFilesReadThroughTheFileModuleAndLongPathsFail)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "SIM:notes.txt"), 1);
    EXPECT_EQ(file.size, 7u);
    static char text[8];
    ASSERT_EQ(ZkFile_Read(&file, text, 7), 1);
    EXPECT_STREQ(text, "keep me");
    ZkFile_Close(&file);
    EXPECT_EQ(ZkFile_GetSize("SIM:notes.txt"), 7);

    // A path that does not fit the request fails as a missing file would,
    // on every device, instead of being cut to another name.
    const std::string tail(300, 'n');
    for (const char* device : {"CD:", "SIM:", "PC:"}) {
        const std::string path = device + tail;
        EXPECT_EQ(ZkFile_Open(&file, path.c_str()), 0) << device;
        EXPECT_EQ(file.status, kZkFileOpenFailed) << device;
        EXPECT_EQ(ZkFile_GetSize(path.c_str()), 0) << device;
    }
    EXPECT_EQ(ZkFile_OpenMode(&file, ("PC:" + tail).c_str(), 10, nullptr), 0);
    EXPECT_EQ(file.status, kZkFileCreateFailed);
}

// A file server that answers every read with more bytes than it was asked for.
namespace boastful {

alignas(16) uint8_t s_receive[2048];
alignas(16) uint8_t s_reply[2048];
iop::SifRpcDataQueue s_queue;
iop::SifRpcServerData s_server;

uint32_t Get(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
void Put(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

void* Serve(int, void* buffer, int)
{
    const auto* rq = static_cast<const uint8_t*>(buffer);
    std::memset(s_reply, 0, sizeof s_reply);
    const uint32_t command = Get(rq);
    Put(s_reply, command + 0x20);
    Put(s_reply + 4, Get(rq + 4));
    if (command == 'O')
        Put(s_reply + 24, 1000); // size; handle 0
    if (command == 'R') {
        const uint32_t count = Get(rq + 24);
        const uint32_t destination = Get(rq + 28);
        const uint32_t head = std::min<uint32_t>((128 - destination % 128) % 128, count);
        for (uint32_t i = 0; i < head; ++i)
            s_reply[44 + i] = uint8_t(0x40 + i);
        Put(s_reply + 24, count + 4096);
    }
    return s_reply;
}

void Run(void*)
{
    iop::sceSifInitRpc(0);
    iop::sceSifSetRpcQueue(&s_queue, iop::GetThreadId());
    iop::sceSifRegisterRpc(&s_server, ZKIOPFILE_RPC_ID, Serve, s_receive, nullptr, nullptr,
                           &s_queue, sizeof s_receive);
    iop::sceSifRpcLoop(&s_queue);
}

} // namespace boastful

TEST_F(IopDevices, TheServersByteCountIsNeverTrustedBeyondTheAsk)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    // The client binds to the server registered last: the boastful one.
    iop::ThreadParam p{0x2000000, 0, boastful::Run, 2048, 20};
    int thread = iop::CreateThread(&p);
    ASSERT_GT(thread, 0);
    iop::StartThread(thread, nullptr);
    Iop_WaitIdle();
    ASSERT_EQ(ZkIOPFile_InitDevice(), 1);

    // A host file: read straight into the destination (disc files go through
    // a read-ahead buffer), so that this server's reply head carries the bytes.
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "SIM:ANY.BIN"), 1);
    alignas(128) static uint8_t buffer[256];
    std::memset(buffer, 0xEE, sizeof buffer);
    uint8_t* dest = buffer + 1; // 40 bytes: all head, copied from the reply
    ASSERT_EQ(ZkFile_Read(&file, dest, 40), 1);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(dest[i], 0x40 + i) << i;
    EXPECT_EQ(dest[40], 0xEE);
    EXPECT_EQ(file.position, 40u);
    ZkFile_Close(&file);

    // Leave a clean IOP for whatever runs next.
    sceSifRebootIop(nullptr);
    sceSifSyncIop();
}

TEST_F(IopDevices, AResetRestoresTheDevices)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkLib_ResetIop();
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "CD:DATA/BIG.BIN"), 1);
    uint8_t b[16];
    ASSERT_EQ(ZkFile_Read(&file, b, sizeof b), 1);
    EXPECT_EQ(b[5], Expected(5));
    ZkFile_Close(&file);
    EXPECT_STREQ(ZkFile_GetDefaultDevice()->name, "CD:");
}

// The reset takes the audio client down with the controllers and brings it
// back after them (through the program's hooks), once, at the volume it had.
TEST_F(IopDevices, AResetRestartsTheAudioClientAfterTheControllersAtItsVolume)
{
    ASSERT_EQ(ZkIop_Boot(), 1);
    ZkPad_Init();
    Audio_StartClient();
    const uint32_t volume = Audio_GetMasterVolume();
    EXPECT_EQ(IopLoad_GetLoadCount("ZKAUDIO.IRX"), 1) << "the client loads its module";
    EXPECT_TRUE(Audio_IsBound());
    Audio_SetMasterVolume(12345);
    ZkLib_ResetIop();
    ZkLib_ResetIop();
    EXPECT_EQ(Audio_GetMasterVolume(), 12345u);
    EXPECT_EQ(IopLoad_GetLoadCount("ZKAUDIO.IRX"), 1) << "and loads it again into the rebooted IOP";
    EXPECT_TRUE(Audio_IsBound());
    const ZkFrameCallback* slots = g_ZkFrameCallbacks.slots;
    const ZkFrameCallback* end = slots + g_ZkFrameCallbacks.count;
    const ZkFrameCallback* pad = std::find(slots, end, ZkPad_Update);
    const ZkFrameCallback* audio = std::find(slots, end, Audio_FrameUpdate);
    ASSERT_NE(pad, end);
    ASSERT_NE(audio, end);
    EXPECT_LT(pad, audio);
    EXPECT_EQ(std::count(slots, end, Audio_FrameUpdate), 1);
    Audio_StopClient();
    ZkPad_Shutdown();
    Audio_SetMasterVolume(volume);
}

} // namespace
