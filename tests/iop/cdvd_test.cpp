// The host disc drive: the folder served as a virtual disc, an ISO 9660 image,
// timed reads with their read position, breaks, and the faults; and the IOP's
// file I/O service over the disc and the host folder.
#include "iop_fixture.h"

#include <filesystem>

#include "Platform/cdvd/cdvd.h"

using namespace iop;
using iop_test::IopTest;
using iop_test::Pattern;
using iop_test::TempDir;

namespace {

// Every test starts with the folder disc built here already open, and a test that needs another
// medium opens it over this one. Sectors and sizes the tests expect come from the four files
// written in SetUp.
class Cdvd : public IopTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the drive is opened on the state it sets up. The names
        // mix cases on purpose: DATA and data must appear as one directory on the disc, since
        // later searches find both FILE.BIN and SUB under \DATA.
        IopTest::SetUp();
        disc.Write("DATA/File.bin", Pattern(1, 5000));
        disc.Write("data/sub/deep.txt", std::string("deep"));
        disc.Write("top.txt", std::string("top"));
        disc.Write("empty.dat", std::vector<uint8_t>{});
        ASSERT_TRUE(Cdvd_OpenFolder(disc.Path()));
    }

    // Reads whole sectors at once, without a drive command, a thread or a callback. A failed read
    // is reported with EXPECT because ASSERT cannot be used in a function that returns a value;
    // the caller then still gets a buffer of the full length, zeros where nothing was written.
    static std::vector<uint8_t> ReadNow(uint32_t lsn, uint32_t count)
    {
        std::vector<uint8_t> v(size_t(count) * kCdSectorSize);
        EXPECT_TRUE(Cdvd_ReadSectorsNow(lsn, count, v.data()));
        return v;
    }

    // The folder has to stay in place for the whole test: files are read from it when their
    // sectors are asked for, as the test that renames one shows.
    TempDir disc;
};

TEST_F(Cdvd, TheFolderIsSearchedIgnoringCaseSeparatorsAndVersion)
{
    sceCdlFILE f;
    ASSERT_EQ(sceCdSearchFile(&f, "\\DATA\\FILE.BIN;1"), 1);
    EXPECT_EQ(f.size, 5000u);
    EXPECT_STREQ(f.name, "FILE.BIN");
    const uint32_t lsn = f.lsn;
    // The sector is compared as well as the result, so each spelling must lead to the same file
    // and not just to some file.
    for (const char* name : {"\\data\\file.bin", "DATA/FILE.BIN", "/Data/File.Bin;1"}) {
        ASSERT_EQ(sceCdSearchFile(&f, name), 1) << name;
        EXPECT_EQ(f.lsn, lsn) << name;
    }
    // In turn: a path through the parent directory, a missing file, the bare root, an empty name
    // and a directory. The first is refused even though TOP.TXT exists.
    for (const char* name : {"\\DATA\\..\\TOP.TXT;1", "\\DATA\\NOPE.BIN;1", "\\", "", "\\DATA"})
        EXPECT_EQ(sceCdSearchFile(&f, name), 0) << name;
    ASSERT_EQ(sceCdSearchFile(&f, "\\DATA\\SUB\\DEEP.TXT;1"), 1);
    EXPECT_EQ(f.size, 4u);
}

TEST_F(Cdvd, EveryFileHasItsOwnSectorsAndTheRestReadsAsZeros)
{
    uint32_t lsnBin = 0, lsnTop = 0;
    uint64_t size = 0;
    ASSERT_TRUE(Cdvd_FindFile("DATA/FILE.BIN", &lsnBin, &size));
    ASSERT_TRUE(Cdvd_FindFile("TOP.TXT", &lsnTop, &size));
    EXPECT_NE(lsnBin, lsnTop);
    // 5000 bytes take three sectors: two full ones hold 4096, the third holds the last 904 and
    // 1144 zeros.
    std::vector<uint8_t> v = ReadNow(lsnBin, 3);
    std::vector<uint8_t> want = Pattern(1, 5000);
    want.resize(3 * kCdSectorSize, 0); // the last sector is padded with zeros
    EXPECT_EQ(v, want);
    std::vector<uint8_t> t = ReadNow(lsnTop, 1);
    EXPECT_EQ(std::string(t.begin(), t.begin() + 3), "top");
    // The last two sectors of the medium belong to no file, yet they are within its range, so the
    // read succeeds and gives zeros.
    std::vector<uint8_t> far = ReadNow(kCdDvdSectors - 2, 2);
    EXPECT_EQ(far, std::vector<uint8_t>(2 * kCdSectorSize, 0));
    std::vector<uint8_t> past(kCdSectorSize);
    // The first sector asked for exists and the second is past the end; the request as a whole
    // fails.
    EXPECT_FALSE(Cdvd_ReadSectorsNow(kCdDvdSectors - 1, 2, past.data()));
}

// A small ISO 9660 image: DATA/FILE.BIN, README.TXT and NOEXT.
std::vector<uint8_t> MakeIso(const std::vector<uint8_t>& bin)
{
    // Sectors 0 to 23 hold the descriptors, directories and small files, and the file's data
    // starts at 24, rounded up to whole sectors. For 3000 bytes that is 24 + 2 = 26 sectors.
    std::vector<uint8_t> img(size_t(24 + (bin.size() + 2047) / 2048) * 2048, 0);
    // ISO 9660 stores such numbers twice, low byte first and then high byte first. 24 becomes 18
    // 00 00 00 00 00 00 18 in hex.
    auto both32 = [](uint8_t* p, uint32_t v) {
        for (int i = 0; i < 4; i++) {
            p[i] = uint8_t(v >> (8 * i));
            p[7 - i] = uint8_t(v >> (8 * i));
        }
    };
    // Writes one directory record and returns its length, by which the caller steps to the next.
    // Records have an even length, so a name of even length gets a pad byte: "DATA" gives 33 + 4 +
    // 1 = 38, a one-byte name 34.
    auto record = [&](uint8_t* at, uint32_t lsn, uint32_t size, bool dir, const std::string& name) {
        const uint8_t len = uint8_t(33 + name.size() + (name.size() % 2 == 0 ? 1 : 0));
        at[0] = len;
        both32(at + 2, lsn);
        both32(at + 10, size);
        at[25] = dir ? 2 : 0;
        at[32] = uint8_t(name.size());
        std::memcpy(at + 33, name.data(), name.size());
        return len;
    };
    // The volume descriptors start at sector 16. The primary one carries the root directory's own
    // record at offset 156, which is where a reader learns that the root lies in sector 18.
    uint8_t* pvd = &img[16 * 2048];
    pvd[0] = 1;
    std::memcpy(pvd + 1, "CD001", 5);
    pvd[6] = 1;
    record(pvd + 156, 18, 2048, true, std::string(1, '\0'));
    uint8_t* term = &img[17 * 2048];
    term[0] = 255;
    std::memcpy(term + 1, "CD001", 5);
    // A directory opens with records for itself, named by a zero byte, and for its parent, named
    // by a byte of one. The root is its own parent, so both point to 18. The zeros after the last
    // record end the list.
    uint8_t* root = &img[18 * 2048];
    root += record(root, 18, 2048, true, std::string(1, '\0'));
    root += record(root, 18, 2048, true, std::string(1, '\1'));
    root += record(root, 19, 2048, true, "DATA");
    root += record(root, 21, 6, false, "README.TXT;1");
    // A name without an extension keeps its dot before the version, and a search for NOEXT must
    // still match it. It shares sector 21 with README.TXT, as only the lookup matters here.
    record(root, 21, 6, false, "NOEXT.;1");
    uint8_t* data = &img[19 * 2048];
    data += record(data, 19, 2048, true, std::string(1, '\0'));
    data += record(data, 18, 2048, true, std::string(1, '\1'));
    record(data, 24, uint32_t(bin.size()), false, "FILE.BIN;1");
    std::memcpy(&img[21 * 2048], "readme", 6);
    std::memcpy(&img[24 * 2048], bin.data(), bin.size());
    return img;
}

TEST_F(Cdvd, AnImageIsReadThroughItsIso9660Directories)
{
    TempDir dir;
    const std::vector<uint8_t> bin = Pattern(3, 3000);
    dir.Write("disc.iso", MakeIso(bin));
    ASSERT_TRUE(Cdvd_OpenImage(dir.Path() + "/disc.iso"));
    sceCdlFILE f;
    ASSERT_EQ(sceCdSearchFile(&f, "\\DATA\\FILE.BIN;1"), 1);
    EXPECT_EQ(f.lsn, 24u);
    EXPECT_EQ(f.size, 3000u);
    ASSERT_EQ(sceCdSearchFile(&f, "\\readme.txt"), 1);
    EXPECT_EQ(f.lsn, 21u);
    EXPECT_EQ(sceCdSearchFile(&f, "\\NOEXT;1"), 1);
    EXPECT_EQ(sceCdSearchFile(&f, "\\DATA;1"), 0);      // a directory is no file
    EXPECT_EQ(sceCdSearchFile(&f, "\\README.TXT\\X"), 0); // nor a file a directory
    std::vector<uint8_t> v = ReadNow(24, 2);
    EXPECT_TRUE(std::equal(bin.begin(), bin.end(), v.begin()));
    // A damaged directory record is passed over without reading past it.
    std::vector<uint8_t> bad = MakeIso(bin);
    // The two 34-byte records come first, so DATA's starts at 68 and its name length is at offset
    // 32 within it. A name of 200 bytes cannot fit in a record of 38. The image still opens, but
    // nothing below DATA can be found.
    bad[18 * 2048 + 34 * 2 + 32] = 200; // the DATA record's name runs past the record
    dir.Write("bad.iso", bad);
    ASSERT_TRUE(Cdvd_OpenImage(dir.Path() + "/bad.iso"));
    EXPECT_EQ(sceCdSearchFile(&f, "\\DATA\\FILE.BIN;1"), 0);
    EXPECT_FALSE(Cdvd_OpenImage(dir.Path() + "/missing.iso"));
}

// The drive's commands as the CD reader sees them, from an IOP thread.
uint8_t s_buf[64 * 2048];
// Shared by the tests that install the callback, so each of them sets it to zero first.
int s_callbacks;
void CountCallback(int kind)
{
    EXPECT_EQ(kind, kCdFuncRead);
    s_callbacks++;
}

TEST_F(Cdvd, AReadCompletesLaterAndCallsBackAtInterruptLevel)
{
    s_callbacks = 0;
    sceCdCallback(CountCallback);
    uint32_t lsn;
    uint64_t size;
    ASSERT_TRUE(Cdvd_FindFile("DATA/FILE.BIN", &lsn, &size));
    // The thread's body captures nothing, so its input has to come through a static.
    static uint32_t s_lsn;
    s_lsn = lsn;
    Iop_RunInThread([] {
        const sceCdRMode mode{3, 1, 0, 0};
        int state;
        // Without this the read could finish before the checks below, and neither the busy refusal
        // nor the pending state could be relied on.
        CpuSuspendIntr(&state); // the completion waits for interrupts
        EXPECT_EQ(sceCdRead(s_lsn, 3, s_buf, &mode), 1);
        EXPECT_EQ(sceCdRead(s_lsn, 3, s_buf, &mode), 0); // busy
        EXPECT_EQ(sceCdSync(1), 1);
        // The position already covers all three sectors while the command still counts as busy:
        // the data is in before the completion is delivered.
        EXPECT_EQ(sceCdGetReadPos(), 3u * 2048);
        EXPECT_EQ(s_callbacks, 0);
        // The held completion runs inside this call, so the callback has been counted by the next
        // line.
        CpuResumeIntr(state);
        EXPECT_EQ(s_callbacks, 1);
        EXPECT_EQ(sceCdSync(0), 0);
        EXPECT_EQ(sceCdGetError(), kCdErrNone);
        return 0;
    }, 10);
    std::vector<uint8_t> want = Pattern(1, 5000);
    EXPECT_TRUE(std::equal(want.begin(), want.end(), s_buf));
    CdvdStats st = Cdvd_GetStats();
    // The refused command is counted apart and does not add to the read commands.
    EXPECT_EQ(st.readCommands, 1u);
    EXPECT_EQ(st.refusedReads, 1u);
    EXPECT_EQ(st.sectorsRead, 3u);
}

TEST_F(Cdvd, ASlowReadDeliversSectorByTimeAndABreakDropsItsCallback)
{
    s_callbacks = 0;
    sceCdCallback(CountCallback);
    // Time now moves only when the test advances it, which makes the positions below exact.
    Iop_SetClock(IopClock::Stepped);
    CdvdFaults slow;
    slow.seekUsec = 1000;
    slow.sectorUsec = 100;
    Cdvd_SetFaults(slow);
    static std::vector<uint32_t> positions;
    positions.clear();
    ThreadParam p{0x2000000, 0, [](void*) {
                      const sceCdRMode mode{3, 1, 0, 0};
                      sceCdRead(30, 20, s_buf, &mode);
                      // Samples at 0, 500, 1000 and 1500 us; the status is taken on the first pass
                      // only. The last delay ends at 2000 us, in the middle of the read, which
                      // would need 1000 + 20 * 100 = 3000 us.
                      for (int i = 0; i < 4; i++) {
                          positions.push_back(sceCdGetReadPos());
                          if (i == 0)
                              positions.push_back(uint32_t(sceCdStatus()));
                          DelayThread(500);
                      }
                      sceCdBreak();
                      positions.push_back(sceCdGetError());
                      positions.push_back(uint32_t(sceCdSync(1)));
                  },
                  4096, 10};
    StartThread(CreateThread(&p), nullptr);
    // Runs well past the 3000 us at which the read would have finished, so a callback that
    // survived the break would have been counted.
    Iop_AdvanceTime(10000);
    // 0 us: seeking; 500: still; 1000: none yet; 1500: five sectors.
    EXPECT_EQ(positions, (std::vector<uint32_t>{0, uint32_t(kCdStatSeek), 0, 0, 5 * 2048, kCdErrAbort, 0}));
    EXPECT_EQ(s_callbacks, 0);
    EXPECT_EQ(Cdvd_GetStats().breaks, 1u);
}

TEST_F(Cdvd, FaultsFailRefuseOrEmptyTheTray)
{
    static int results[6];
    CdvdFaults f;
    // Each count is used up by one command, and the refusal comes first: a refused read leaves the
    // failure for the next one that is accepted.
    f.failReads = 1;
    f.refuseReads = 1;
    Cdvd_SetFaults(f);
    Iop_RunInThread([] {
        const sceCdRMode mode{3, 1, 0, 0};
        results[0] = sceCdRead(24, 1, s_buf, &mode); // refused
        results[1] = sceCdRead(24, 1, s_buf, &mode); // accepted, fails
        sceCdSync(0);
        results[2] = sceCdGetError();
        results[3] = sceCdRead(24, 1, s_buf, &mode); // good
        sceCdSync(0);
        results[4] = sceCdGetError();
        // A range past the end is not refused at the call. The command is accepted and the error
        // shows once it has completed.
        results[5] = sceCdRead(kCdDvdSectors - 1, 2, s_buf, &mode); // runs off the medium
        sceCdSync(0);
        return 0;
    }, 10);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 1);
    EXPECT_EQ(results[2], kCdErrRead);
    EXPECT_EQ(results[3], 1);
    EXPECT_EQ(results[4], kCdErrNone);
    EXPECT_EQ(results[5], 1);
    EXPECT_EQ(sceCdGetError(), kCdErrRead);
    EXPECT_EQ(sceCdGetDiskType(), kCdDiscDvd);
    // Starts again from the defaults, so that the missing disc is the only fault in force.
    f = CdvdFaults{};
    f.noDisc = true;
    Cdvd_SetFaults(f);
    EXPECT_EQ(sceCdGetDiskType(), kCdDiscNone);
    sceCdlFILE file;
    EXPECT_EQ(sceCdSearchFile(&file, "\\TOP.TXT;1"), 0);
    EXPECT_EQ(Iop_RunInThread([] {
        const sceCdRMode mode{3, 1, 0, 0};
        return sceCdRead(24, 1, s_buf, &mode);
    }), 0);
}

// A disc folder removed or renamed under a running game: its files' sectors
// end in a read error, never read as zeros.
TEST_F(Cdvd, AFileThatWentFailsItsRead)
{
    uint32_t lsn;
    uint64_t size;
    ASSERT_TRUE(Cdvd_FindFile("TOP.TXT", &lsn, &size));
    static uint32_t s_lsn;
    s_lsn = lsn;
    // The rename comes after the lookup, so the disc still lists the file at its old sector while
    // the host no longer has it.
    std::filesystem::rename(disc.Path() + "/top.txt", disc.Path() + "/gone.txt");
    static int results[2];
    Iop_RunInThread([] {
        const sceCdRMode mode{3, 1, 0, 0};
        results[0] = sceCdRead(s_lsn, 1, s_buf, &mode);
        sceCdSync(0);
        results[1] = sceCdGetError();
        return 0;
    }, 10);
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], kCdErrRead);
    std::vector<uint8_t> v(kCdSectorSize);
    EXPECT_FALSE(Cdvd_ReadSectorsNow(lsn, 1, v.data()));
}

TEST_F(Cdvd, TheFileServiceReadsDiscAndHostFilesAndRefusesEscapes)
{
    TempDir host;
    host.Write("h/hostfile.bin", Pattern(7, 3000));
    TempDir outside;
    outside.Write("secret", std::string("secret"));
    // The served folder lies one level inside the temporary directory, so there is something above
    // it for a path to climb to.
    std::string hostArg = host.Path() + "/h";
    char prog[] = "test", opt[] = "--host";
    char* argv[] = {prog, opt, hostArg.data()};
    ASSERT_TRUE(Host_ParseArgs(3, argv));

    int fd = iop::open("host:hostfile.bin", kIopReadOnly);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(iop::lseek(fd, 0, kIopSeekEnd), 3000);
    EXPECT_EQ(iop::lseek(fd, 100, kIopSeekSet), 100);
    uint8_t buf[64];
    EXPECT_EQ(iop::read(fd, buf, 64), 64);
    EXPECT_EQ(buf[0], iop_test::PatternByte(7, 100));
    EXPECT_EQ(iop::close(fd), 0);
    EXPECT_LT(iop::close(fd), 0);

    fd = iop::open("cdrom0:\\DATA\\FILE.BIN;1", kIopReadOnly);
    ASSERT_GE(fd, 0);
    // 8 bytes come from the first sector, up to 2048, and the other 56 from the next.
    EXPECT_EQ(iop::lseek(fd, 2040, kIopSeekSet), 2040);
    EXPECT_EQ(iop::read(fd, buf, 64), 64); // across a sector boundary
    EXPECT_EQ(buf[63], iop_test::PatternByte(1, 2040 + 63));
    EXPECT_EQ(iop::lseek(fd, 4990, kIopSeekSet), 4990);
    EXPECT_EQ(iop::read(fd, buf, 64), 10); // the end of the file
    iop::close(fd);

    // Climbs out of h and its parent, then down into the other temporary directory. Where the two
    // are siblings this names a real file, so the open fails because of the path and not because
    // nothing is there.
    const std::string up = "host:../../" + outside.Path().substr(outside.Path().rfind('/') + 1) + "/secret";
    for (const std::string& bad : {up, std::string("host:/etc/passwd"), std::string("host:~/x"),
                                   std::string("host:a/../../x"), std::string("host:C:\\x"),
                                   std::string("cdrom0:\\..\\TOP.TXT;1"), std::string("/etc/passwd"),
                                   std::string("nodevice.txt")})
        EXPECT_LT(iop::open(bad.c_str(), kIopReadOnly), 0) << bad;
    fd = iop::open("host:HOSTFILE.BIN;1", kIopReadOnly); // found as the disc finds names
    EXPECT_GE(fd, 0);
    iop::close(fd);
    // The name itself stays inside the folder; only following the link shows that it leads out.
    ASSERT_EQ(symlink((outside.Path() + "/secret").c_str(), (hostArg + "/link").c_str()), 0);
    EXPECT_LT(iop::open("host:link", kIopReadOnly), 0); // a link out of the folder
    EXPECT_LT(iop::open("host:hostfile.bin", 2), 0);    // the IOP only reads
    EXPECT_LT(iop::open("host:", kIopReadOnly), 0);  // a folder is no file

    // 32 descriptors at most.
    int fds[32];
    // Everything opened above has to be closed by now. One descriptor still held, even by a
    // refused open, would make the last of these fail.
    for (int& d : fds)
        d = iop::open("host:hostfile.bin", kIopReadOnly);
    EXPECT_GE(fds[31], 0);
    EXPECT_LT(iop::open("host:hostfile.bin", kIopReadOnly), 0);
    for (int d : fds)
        iop::close(d);
}

} // namespace
