/*
 * Runs the CD: and PC: folder devices against real files in a temporary tree, going through the
 * ZkFile calls. The fixture builds the tree, points the host options at it and registers the
 * devices, then undoes all this after each test. The tests pin down lookup, seeking, short reads,
 * sound memory destinations, failed opens and write access. Both options and devices are global
 * state, so setup and teardown order matters.
 */
#include <gtest/gtest.h>

#include "Game/core/zkfile.h"
#include "lib/zkhostdir.h"
#include "Game/core/zklib.h"
#include "Platform/host/host.h"
#include "Platform/spu2/spu2.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The disc and host folders point at a scratch tree for the test; the file
// system holds just the two folder devices.
class HostDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string rather
        // than a literal.
        std::string tmpl = (fs::temp_directory_path() / "zkhostdir_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        fs::create_directories(base + "/disc/DATA");
        fs::create_directories(base + "/host/out");
        // Sixteen bytes, each the hex digit of its own offset, so the text a read returns also
        // shows where it started: "ab" can only come from offset 10.
        Put("disc/DATA/ROSTER.IFF", "0123456789abcdef");
        Put("disc/secret.txt", "disc root");
        // Lies beside the two device folders, so "../outside.txt" names a file that exists. A
        // failed open then shows that the path was refused, not that the file was missing.
        Put("outside.txt", "outside");
        Put("host/notes.txt", "keep me");

        savedDisc = Host_GetOptions().discDir;
        savedHost = Host_GetOptions().hostDir;
        Host_GetOptions().discDir = base + "/disc";
        Host_GetOptions().hostDir = base + "/host";
        // Must follow the option changes: a folder resolved for an earlier test would otherwise
        // stay in use although its tree is gone.
        ResetHostCache();

        ZkLib_InitFrameCallbacks();
        ZkFile_Init();
        ZkHostDir_RegisterDevices();
    }
    void TearDown() override
    {
        // Reverse of the setup order: the devices leave while the file system is still up.
        ZkHostDir_UnregisterDevices();
        ZkFile_Shutdown();
        ZkLib_InitFrameCallbacks();
        Host_GetOptions().discDir = savedDisc;
        Host_GetOptions().hostDir = savedHost;
        ResetHostCache();
        fs::remove_all(base);
    }

    // Parsing no arguments drops the folders resolved so far.
    static void ResetHostCache()
    {
        char name[] = "test";
        char* argv[] = {name, nullptr};
        Host_ParseArgs(1, argv);
    }

    void Put(const std::string& rel, const std::string& text)
    {
        std::ofstream(base + "/" + rel, std::ios::binary) << text;
    }

    std::string Read(const std::string& rel)
    {
        std::ifstream in(base + "/" + rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string base, savedDisc, savedHost;
};

TEST_F(HostDir, DiscIsTheDefaultAndPcIsRegistered)
{
    ZkFileDevice* cd = ZkFile_GetDefaultDevice();
    ASSERT_NE(cd, nullptr);
    EXPECT_STREQ(ZkFile_GetDeviceName(cd), "CD:");
    ZkFileDevice* first = ZkFile_GetFirstDevice();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(ZkFile_GetDeviceName(first), "CD:");
    EXPECT_STREQ(ZkFile_GetDeviceName(ZkFile_GetNextDevice(first)), "PC:");

    // Registering again neither duplicates nor loops the list.
    ZkHostDir_RegisterDevices();
    // The limit of 10 ends the walk even if the list has become a ring, so a loop shows up as a
    // wrong count rather than a hang.
    int count = 0;
    for (ZkFileDevice* d = ZkFile_GetFirstDevice(); d && count < 10; d = ZkFile_GetNextDevice(d))
        ++count;
    EXPECT_EQ(count, 2);
}

TEST_F(HostDir, ReadsSeeksAndSizesADiscFile)
{
    ZkFile file{};
    ASSERT_EQ(ZkFile_Open(&file, "cd:data/roster.iff;1"), 1);
    EXPECT_EQ(file.size, 16u);
    EXPECT_EQ(file.position, 0u);
    // The path keeps the caller's text after the prefix, with its case and ";1", although the file
    // found is DATA/ROSTER.IFF.
    EXPECT_STREQ(file.path, "data/roster.iff;1");
    EXPECT_EQ(ZkFile_GetSize("CD:DATA\\ROSTER.IFF"), 16);

    char buf[32] = {};
    ASSERT_EQ(ZkFile_Read(&file, buf, 4), 1);
    EXPECT_EQ(std::string(buf, 4), "0123");
    // Origin 1 counts from the current position: 4 + 6 = 10, and the two-byte read then leaves it
    // at 12.
    ASSERT_EQ(ZkFile_Seek(&file, 6, 1), 1);
    ASSERT_EQ(ZkFile_Read(&file, buf, 2), 1);
    EXPECT_EQ(std::string(buf, 2), "ab");
    // Origin 2 counts backwards from the end: 16 - 3 = 13.
    ASSERT_EQ(ZkFile_Seek(&file, 3, 2), 1);
    EXPECT_EQ(file.position, 13u);
    ASSERT_EQ(ZkFile_Seek(&file, 2, 0), 1);
    ASSERT_EQ(ZkFile_Read(&file, buf, 3), 1);
    EXPECT_EQ(std::string(buf, 3), "234");

    // A read that runs into the end delivers what is there and fails.
    ZkFile_Seek(&file, 14, 0);
    // 99 is no possible result here, so a 2 proves that the callback ran, and that it ran before
    // ZkFile_ReadAsync returned.
    uint32_t got = 99;
    ZkFile_ReadAsync(&file, buf, 8,
                     [](ZkFile*, void*, uint32_t result, void* user) { *static_cast<uint32_t*>(user) = result; },
                     &got);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(file.status, kZkFileReadPastEnd);
    EXPECT_EQ(file.position, 16u);
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(ZkFile_Read(&file, buf, 1), 0);
    EXPECT_EQ(file.status, kZkFileReadPastEnd);
    // At the end of the file a read of zero bytes still succeeds, while one byte fails.
    EXPECT_EQ(ZkFile_Read(&file, buf, 0), 1);

    // Seeks that would lead before the start, or name no origin, fail with 24.
    struct Seek { uint64_t offset; int origin; };
    // From position 16 of 16, the first two both lead to -1. The negative step travels as a
    // wrapped unsigned 64-bit value. A refused seek leaves the position alone.
    for (Seek s : {Seek{17, 2}, Seek{static_cast<uint64_t>(-17), 1}, Seek{0, 3}}) {
        SCOPED_TRACE(s.origin);
        EXPECT_EQ(ZkFile_Seek(&file, s.offset, s.origin), 0);
        EXPECT_EQ(file.status, kZkFileBadSeek);
        EXPECT_EQ(file.position, 16u);
    }
    // The same step one byte shorter lands exactly on 0, which is allowed.
    ASSERT_EQ(ZkFile_Seek(&file, static_cast<uint64_t>(-16), 1), 1);
    EXPECT_EQ(file.position, 0u);

    EXPECT_EQ(ZkFile_Close(&file), 1);
    EXPECT_EQ(file.driverData, 0xFFFFFFFFu);
    EXPECT_EQ(ZkFile_Read(&file, buf, 1), 0);
    EXPECT_EQ(file.status, kZkFileTransferFailed);
}

TEST_F(HostDir, TheDiscWritesASoundMemoryDestinationIntoSoundMemoryAsItsFileModuleWould)
{
    // Sound memory destinations are marked by the top four bits: 0x7000 becomes 0xF0007000. The
    // result is a tagged number, not a pointer the host can dereference.
    auto sound = [](uint32_t address) { return reinterpret_cast<void*>(uintptr_t(0xF0000000u | address)); };
    ZkFile file;
    ASSERT_EQ(ZkFile_Open(&file, "CD:DATA/ROSTER.IFF"), 1);
    // Fills twice the length of the read, so the byte at 0x7010, the first after the 16
    // transferred, shows any overrun.
    std::memset(Spu2_GetMemory() + 0x7000, 0xEE, 32);
    ASSERT_EQ(ZkFile_Read(&file, sound(0x7000), 16), 1);
    EXPECT_EQ(std::memcmp(Spu2_GetMemory() + 0x7000, "0123456789abcdef", 16), 0);
    EXPECT_EQ(Spu2_GetMemory()[0x7010], 0xEE);
    EXPECT_EQ(file.position, 16u);
    // Part units, a misplaced address or one past sound memory are refused.
    ASSERT_EQ(ZkFile_Seek(&file, 0, 0), 1);
    EXPECT_EQ(ZkFile_Read(&file, sound(0x7000), 8), 0);
    EXPECT_EQ(ZkFile_Read(&file, sound(0x7008), 16), 0);
    EXPECT_EQ(ZkFile_Read(&file, sound(kSpu2MemorySize - 8), 16), 0);
    EXPECT_EQ(file.position, 0u);
    ZkFile_Close(&file);
    // The host folder is no disc.
    ASSERT_EQ(ZkFile_Open(&file, "PC:notes.txt"), 1);
    EXPECT_EQ(ZkFile_Read(&file, sound(0x7000), 16), 0);
    ZkFile_Close(&file);
}

TEST_F(HostDir, PathsWithoutAPrefixGoToTheDisc)
{
    ZkFile file{};
    ASSERT_EQ(ZkFile_Open(&file, "data\\Roster.iff"), 1);
    EXPECT_STREQ(ZkFile_GetDeviceName(file.device), "CD:");
    ZkFile_Close(&file);
    EXPECT_EQ(ZkFile_GetSize("secret.txt"), 9);
}

TEST_F(HostDir, FailedOpensReportThreeAndTouchNothing)
{
    // In turn: a missing file, no name at all, a way out of the folder, a directory, a way out of
    // the host folder, and an absolute path.
    const char* paths[] = {"CD:data/missing.iff", "CD:", "CD:../outside.txt", "CD:data",
                           "pc:../outside.txt", "PC:/etc/passwd"};
    for (const char* p : paths) {
        SCOPED_TRACE(p);
        ZkFile file{};
        EXPECT_EQ(ZkFile_Open(&file, p), 0);
        EXPECT_EQ(file.status, kZkFileOpenFailed);
        EXPECT_EQ(file.device->status, kZkFileOpenFailed);
        EXPECT_EQ(ZkFile_GetSize(p), 0);
        // Closing the failed file must not close a descriptor it never had.
        EXPECT_EQ(ZkFile_Close(&file), 1);
        // The file struct starts zeroed, so a stale descriptor would be 0, standard input. fcntl
        // returns -1 once that has been closed.
        EXPECT_NE(fcntl(0, F_GETFD), -1);
    }
}

TEST_F(HostDir, TheDiscIsReadOnly)
{
    ZkFile file{};
    ASSERT_EQ(ZkFile_Open(&file, "CD:DATA/ROSTER.IFF"), 1);
    EXPECT_EQ(ZkFile_Write(&file, "xx", 2), 0);
    EXPECT_EQ(file.status, kZkFileReadOnly);
    ZkFile_Close(&file);

    EXPECT_EQ(ZkFile_OpenMode(&file, "CD:DATA/NEW.DAT", 100, nullptr), 0);
    EXPECT_EQ(file.status, kZkFileReadOnly);
    EXPECT_EQ(ZkFile_OpenMode(&file, "CD:DATA/ROSTER.IFF", 100, nullptr), 0);
    EXPECT_FALSE(fs::exists(base + "/disc/DATA/NEW.DAT"));
    // The refused write open must not have emptied the existing file either.
    EXPECT_EQ(Read("disc/DATA/ROSTER.IFF"), "0123456789abcdef");

    // Mode 0 opens for reading.
    ASSERT_EQ(ZkFile_OpenMode(&file, "CD:data/roster.iff", 0, nullptr), 1);
    char buf[4];
    EXPECT_EQ(ZkFile_Read(&file, buf, 4), 1);
    ZkFile_Close(&file);
}

TEST_F(HostDir, HostFilesAreWrittenOnlyWhenOpenedForIt)
{
    // A read-only open neither makes nor empties, and does not write.
    ZkFile file{};
    EXPECT_EQ(ZkFile_OpenMode(&file, "PC:out/new.txt", 0, nullptr), 0);
    EXPECT_EQ(file.status, kZkFileOpenFailed);
    EXPECT_FALSE(fs::exists(base + "/host/out/new.txt"));
    ASSERT_EQ(ZkFile_OpenMode(&file, "pc:NOTES.TXT", 0, nullptr), 1);
    EXPECT_EQ(file.size, 7u);
    EXPECT_EQ(ZkFile_Write(&file, "xx", 2), 0);
    // Not kZkFileReadOnly as on the disc: this device accepts writes, but not through this open.
    EXPECT_EQ(file.status, kZkFileTransferFailed);
    ZkFile_Close(&file);
    ASSERT_EQ(ZkFile_Open(&file, "PC:notes.txt"), 1);
    EXPECT_EQ(ZkFile_Write(&file, "xx", 2), 0);
    ZkFile_Close(&file);
    EXPECT_EQ(Read("host/notes.txt"), "keep me");

    // A write open creates, in the folder found without regard to case.
    ASSERT_EQ(ZkFile_OpenMode(&file, "PC:OUT/DefSld.txt", 11, nullptr), 1);
    EXPECT_EQ(ZkFile_Write(&file, "hello ", 6), 1);
    EXPECT_EQ(ZkFile_Write(&file, "world", 5), 1);
    EXPECT_EQ(file.size, 11u);
    EXPECT_EQ(ZkFile_Close(&file), 1);
    // "OUT" resolved to the existing "out", while the new file kept the case it was given.
    EXPECT_EQ(Read("host/out/DefSld.txt"), "hello world");

    // ... and empties a file that is there.
    ASSERT_EQ(ZkFile_OpenMode(&file, "pc:out/defsld.TXT", 3, nullptr), 1);
    // The third argument of 3 does not set the size, which starts at 0 and grows with the writes,
    // as 6 + 5 gave 11 above.
    EXPECT_EQ(file.size, 0u);
    EXPECT_EQ(ZkFile_Write(&file, "abc", 3), 1);
    // The write left the position at 3, the end, so reading back needs a rewind. A write open can
    // read too.
    ZkFile_Seek(&file, 0, 0);
    char buf[8] = {};
    EXPECT_EQ(ZkFile_Read(&file, buf, 3), 1);
    EXPECT_EQ(std::string(buf, 3), "abc");
    ZkFile_Close(&file);
    // Reading under the first spelling shows that "defsld.TXT" reused that file instead of
    // creating a second one.
    EXPECT_EQ(Read("host/out/DefSld.txt"), "abc");

    // Nothing is made outside the folder, nor in a folder that is missing.
    EXPECT_EQ(ZkFile_OpenMode(&file, "PC:../escape.txt", 5, nullptr), 0);
    EXPECT_EQ(file.status, kZkFileCreateFailed);
    EXPECT_EQ(ZkFile_OpenMode(&file, "PC:none/x.txt", 5, nullptr), 0);
    // This is where "../escape.txt" would land, one level above the host folder.
    EXPECT_FALSE(fs::exists(base + "/escape.txt"));
}

} // namespace
