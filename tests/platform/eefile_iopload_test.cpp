// The EE's file calls on the development-host folder, and the loading of IOP
// modules by path.
#include <gtest/gtest.h>

#include "Platform/eefile/eefile.h"
#include "Platform/host/host.h"
#include "Platform/iopload/iopload.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// <tmp>/host is the development-host folder; <tmp>/outside lies beside it.
class EeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's in this buffer, so it has to be a writable
        // string, and base is taken from it only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "eefile_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        fs::create_directories(base + "/host/sub");
        fs::create_directories(base + "/outside");
        Put("host/notes.txt", "keep me");
        // Kept before it is replaced, because the options belong to the whole program and TearDown
        // has to put the old folder back.
        saved = Host_GetOptions().hostDir;
        Host_GetOptions().hostDir = base + "/host";
        Reparse();
    }
    void TearDown() override
    {
        Host_GetOptions().hostDir = saved;
        Reparse();
        fs::remove_all(base);
    }
    // Parses a command line that has a program name and no options. The tests count on the hostDir
    // set just before it staying in force.
    static void Reparse()
    {
        char name[] = "test";
        char* argv[] = {name, nullptr};
        Host_ParseArgs(1, argv);
    }
    // The path is relative to base, not to the host folder, so tests can also reach what lies
    // outside. The folder must exist.
    void Put(const std::string& rel, const std::string& text)
    {
        std::ofstream(base + "/" + rel, std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::string Slurp(const std::string& rel)
    {
        std::ifstream in(base + "/" + rel, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string base, saved;
};

TEST_F(EeFile, OpenHonoursTheModeAndTheDevice)
{
    struct Case {
        const char* path;
        int flags;
        bool opens;
    } cases[] = {
        {"host:notes.txt", kSceRdOnly, true},
        {"host0:notes.txt", kSceRdOnly, true},
        {"host:~/notes.txt", kSceRdOnly, true},
        {"HOST:NOTES.TXT", kSceRdOnly, true},
        {"host:absent.txt", kSceRdOnly, false},          // reading never creates
        {"host:absent.txt", kSceWrOnly, false},          // nor does writing without create
        {"host:notes.txt", 0, false},                    // neither read nor write asked
        {"cdrom0:\\NOTES.TXT;1", kSceRdOnly, false},     // not the host
        {"notes.txt", kSceRdOnly, false},
        {"host:", kSceRdOnly, false},
        {"host:../outside/x.txt", kSceRdWr | kSceCreat, false}, // never leaves the folder
        {"host:nodir/x.txt", kSceRdWr | kSceCreat, false},
    };
    for (const Case& c : cases) {
        // A refusal is a negative number; 0 counts as a valid descriptor.
        int fd = sceOpen(c.path, c.flags);
        EXPECT_EQ(fd >= 0, c.opens) << c.path;
        if (fd >= 0)
            sceClose(fd);
    }
    // Looked at after the loop to show that the refused opens left no new files behind, inside the
    // folder or beside it.
    EXPECT_FALSE(fs::exists(base + "/host/absent.txt"));
    EXPECT_FALSE(fs::exists(base + "/outside/x.txt"));
    EXPECT_EQ(Slurp("host/notes.txt"), "keep me");
}

TEST_F(EeFile, ReadWriteSeekAndAppend)
{
    int fd = sceOpen("host:sub/new.bin", kSceRdWr | kSceCreat | kSceTrunc);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(sceWrite(fd, "abcdef", 6), 6);
    EXPECT_EQ(sceLseek(fd, 0, kSceSeekEnd), 6);
    EXPECT_EQ(sceLseek(fd, 2, kSceSeekSet), 2);
    char buf[8] = {};
    // The file has six bytes and the position is 2, so a request for eight gives the four that
    // remain. buf starts zeroed, which ends the string for the next check.
    EXPECT_EQ(sceRead(fd, buf, 8), 4); // fewer at the end
    EXPECT_STREQ(buf, "cdef");
    // 7 is neither of the origins used above. The exact value is checked here, not just the sign.
    EXPECT_EQ(sceLseek(fd, 0, 7), -22);
    EXPECT_EQ(sceClose(fd), 0);

    // The name differs in case from the file on disk and no create flag is given, so this has to
    // find the existing file. Its bytes go after the six already there.
    fd = sceOpen("host:sub/NEW.BIN", kSceWrOnly | kSceAppend);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(sceWrite(fd, "gh", 2), 2);
    sceClose(fd);
    EXPECT_EQ(Slurp("host/sub/new.bin"), "abcdefgh");

    // Create and truncate empty an existing file; a bad descriptor is refused.
    fd = sceOpen("host:sub/new.bin", kSceRdWr | kSceCreat | kSceTrunc);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(sceLseek(fd, 0, kSceSeekEnd), 0);
    sceClose(fd);
    EXPECT_LT(sceRead(-1, buf, 1), 0);
    EXPECT_LT(sceWrite(-1, buf, 1), 0);
}

TEST(IopLoad, ModulesLoadByNameFromTheHostOrTheDisc)
{
    // The reboot and the sync that follows come before the loads, so the counts below start from
    // nothing.
    ASSERT_EQ(sceSifRebootIop("host0:iop/modules/IOPRP250.IMG"), 1);
    ASSERT_EQ(sceSifSyncIop(), 1);
    struct Case {
        const char* path;
        bool loads;
    } cases[] = {
        {"host0:iop/modules/SIO2MAN.IRX", true},          // the platform's: an empty stand-in
        {"cdrom0:\\IOP\\MODULES\\LIBSD.IRX;1", true},
        {"host0:iop/modules/ZKIOPLIB.IRX", true},         // this system's own: started
        {"cdrom0:\\IOP\\MODULES\\ZKFILE.IRX;1", true},
        {"host0:iop/modules/NOSUCH.IRX", false},
        {"mc0:SIO2MAN.IRX", false},                        // no module device
        {"SIO2MAN.IRX", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sceSifLoadModule(c.path, 0, nullptr) >= 0, c.loads) << c.path;
    // The mc0: path and the bare name end in the same file name but were refused, so they do not
    // count. For ZKFILE.IRX the load through the disc path, version suffix included, is found
    // under the plain name.
    EXPECT_EQ(IopLoad_GetLoadCount("SIO2MAN.IRX"), 1);
    EXPECT_EQ(IopLoad_GetLoadCount("ZKFILE.IRX"), 1);
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int result = -1;
    EXPECT_GE(sceSifLoadStartModule("host0:iop/modules/MCMAN.IRX", 0, nullptr, &result), 0);
    EXPECT_EQ(result, 0); // resident
    // A reboot forgets what was loaded.
    ASSERT_EQ(sceSifRebootIop(nullptr), 1);
    ASSERT_EQ(sceSifSyncIop(), 1);
    EXPECT_EQ(IopLoad_GetLoadCount("SIO2MAN.IRX"), 0);
}

} // namespace
