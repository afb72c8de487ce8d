// The CD sector reader: reads served from its 32-sector ring, refills that
// stream ahead, sectors counted while the drive still reads, the medium's end,
// and a disc that cannot be read.
#include "iop_fixture.h"

#include "../../ps2/iop/code/irx/zkfile/zkiopcd.h"

#include <functional>

using namespace iop;
using iop_test::IopTest;
using iop_test::Pattern;
using iop_test::TempDir;

namespace {

// At 2048 bytes a sector the file fills 147 sectors, the last with 992 bytes. That is more than
// four rings of 32, so a long read has to refill.
constexpr size_t kBigSize = 300000;

class CdReader : public IopTest {
protected:
    void SetUp() override
    {
        IopTest::SetUp();
        big = Pattern(11, kBigSize);
        // A file before it, so that the file does not start inside the
        // sectors the fresh ring stands for.
        disc.Write("A.BIN", Pattern(12, 100 * 2048));
        disc.Write("BIG.BIN", big);
        ASSERT_TRUE(Cdvd_OpenFolder(disc.Path()));
        uint64_t size;
        ASSERT_TRUE(Cdvd_FindFile("BIG.BIN", &lsn, &size));
        Init();
    }

    // Tests also call this after changing the disc type or the faults, so that nothing left in the
    // ring can answer for the drive.
    void Init()
    {
        std::memset(&ZkCDReader, 0, sizeof ZkCDReader);
        Iop_RunInThread([] {
            ZkCDReader_InitModule();
            return 0;
        }, 10);
        // Emptied last, so that a test counts its own commands and messages and not those of
        // start-up.
        Cdvd_ResetStats();
        Iop_TakeConsoleText();
    }

    // ZkCDReader_Read in the file server's place: an IOP thread of priority 10.
    uint32_t Read(uint32_t at, uint64_t offset, uint32_t size, uint8_t* out)
    {
        return uint32_t(Iop_RunInThread([&] { return int(ZkCDReader_Read(at, offset, size, out)); }, 10));
    }

    // Stops at the first wrong byte, so one bad read gives one message. A failed check leaves this
    // helper but not the calling test.
    void ExpectBytes(const std::vector<uint8_t>& got, uint64_t offset, size_t n)
    {
        ASSERT_LE(offset + n, big.size());
        ASSERT_GE(got.size(), n);
        for (size_t i = 0; i < n; i++)
            if (got[i] != big[size_t(offset) + i]) {
                ADD_FAILURE() << "byte " << i << " of a read at " << offset;
                return;
            }
    }

    TempDir disc;
    std::vector<uint8_t> big;
    uint32_t lsn = 0;
};

TEST_F(CdReader, ReadsAnyBytesOfAFile)
{
    // Two bytes at 2047 straddle a sector edge, 65436 at 100 end exactly with the 32nd sector, and
    // 70000 or 200000 bytes are more than the ring holds.
    struct Case {
        uint64_t offset;
        uint32_t size;
    } cases[] = {{0, 10}, {2047, 2}, {4096, 2048}, {5000, 70000}, {100, 65436}, {1000, 200000},
                 {kBigSize - 10, 10}, {123457, 1}};
    for (const Case& c : cases) {
        std::vector<uint8_t> out(c.size);
        EXPECT_EQ(Read(lsn, c.offset, c.size, out.data()), c.size) << c.offset;
        ExpectBytes(out, c.offset, c.size);
    }
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "Assertion failed"), 0);
}

TEST_F(CdReader, NeighbouringBytesOfOneSectorComeFromTheRing)
{
    std::vector<uint8_t> out(16);
    ASSERT_EQ(Read(lsn, 100, 10, out.data()), 10u);
    EXPECT_EQ(ZkCDReader.CacheHit, 0u);
    const uint32_t commands = Cdvd_GetStats().readCommands;
    EXPECT_GE(commands, 1u);
    ASSERT_EQ(Read(lsn, 110, 16, out.data()), 16u);
    EXPECT_EQ(ZkCDReader.CacheHit, 1u);
    EXPECT_EQ(Cdvd_GetStats().readCommands, commands); // the drive was not touched
    ExpectBytes(out, 110, 16);
    // The ring keeps four sectors behind the last byte handed out.
    EXPECT_EQ(ZkCDReader.Buffers[0].HeadLsn, lsn - 4);
}

TEST_F(CdReader, AStepBackOfUpToFourSectorsIsStillServed)
{
    std::vector<uint8_t> out(8);
    // The ring now begins four sectors back, at lsn + 6. Steps back to lsn + 6 and lsn + 9 are
    // inside it; lsn + 5 is not.
    ASSERT_EQ(Read(lsn, 10 * 2048, 8, out.data()), 8u);
    for (uint32_t back : {4u, 1u}) {
        ASSERT_EQ(Read(lsn, (10 - back) * 2048ull, 8, out.data()), 8u);
        // CacheHit describes the latest read and does not add up: it is still 1 after several hits
        // and 0 after the miss below.
        EXPECT_EQ(ZkCDReader.CacheHit, 1u) << back;
        ExpectBytes(out, (10 - back) * 2048ull, 8);
        ASSERT_EQ(Read(lsn, 10 * 2048, 8, out.data()), 8u);
    }
    ASSERT_EQ(Read(lsn, 5 * 2048, 8, out.data()), 8u); // five back: the ring starts over
    EXPECT_EQ(ZkCDReader.CacheHit, 0u);
    ExpectBytes(out, 5 * 2048, 8);
}

TEST_F(CdReader, NothingToReadLeavesTheDriveAlone)
{
    uint8_t out[16];
    EXPECT_EQ(Read(lsn, 0, 0, out), 0u);
    EXPECT_EQ(Read(ZKCD_MAX_LSN_DVD, 0, 16, out), 0u);
    // One sector on from the last one is the first beyond the medium, the same place the read
    // above names with offset 0.
    EXPECT_EQ(Read(ZKCD_MAX_LSN_DVD - 1, 2048, 16, out), 0u);
    EXPECT_EQ(Cdvd_GetStats().readCommands, 0u);
    EXPECT_EQ(Read(lsn, 0, 16, nullptr), 0u);
}

TEST_F(CdReader, ARingNearTheDiscStartBeginsAtSectorZero)
{
    uint8_t out[16];
    // Four sectors behind sector 2 would wrap in unsigned arithmetic, so the head has to stop at
    // 0.
    ASSERT_EQ(Read(2, 0, 16, out), 16u);
    EXPECT_EQ(ZkCDReader.Buffers[0].HeadLsn, 0u);
}

TEST_F(CdReader, AReadPastTheMediumsEndIsCutThere)
{
    struct Case {
        int type;
        uint32_t maxLsn;
    } cases[] = {{kCdDiscDvd, ZKCD_MAX_LSN_DVD}, {kCdDiscCd, ZKCD_MAX_LSN_CD}};
    for (const Case& c : cases) {
        // Must come before Init, which clears MaxLSN and IsDVD and has them filled again for the
        // disc type.
        Cdvd_SetDiscType(c.type);
        Init();
        EXPECT_EQ(ZkCDReader.MaxLSN, c.maxLsn);
        EXPECT_EQ(ZkCDReader.IsDVD, c.type == kCdDiscDvd ? 1u : 0u);
        std::vector<uint8_t> out(8192, 0xAA);
        // Two sectors are left and the read starts 100 bytes into the first, so 3996 of the 8192
        // bytes arrive. The 0xAA fill makes a zero in out[0] proof of a write.
        EXPECT_EQ(Read(c.maxLsn - 2, 100, 8192, out.data()), 2 * 2048u - 100);
        EXPECT_NE(Iop_TakeConsoleText().find("[IOP:ZkCDReader] Trying to read out-of-media data"),
                  std::string::npos);
        EXPECT_EQ(out[0], 0); // the empty end of the disc
    }
}

TEST_F(CdReader, SectorsCountAsSoonAsTheDriveHasThem)
{
    CdvdFaults slow;
    slow.seekUsec = 1000;
    slow.sectorUsec = 100;
    Cdvd_SetFaults(slow);
    static uint32_t lsnAt;
    static uint32_t seen[4];
    lsnAt = lsn;
    Iop_RunInThread([] {
        ZKCDBUFFER* b = ZkCDBuffer_GetEmpty(lsnAt + 4); // starts a read of 32 sectors at lsnAt
        seen[0] = ZkCDBuffer_GetNumberOfAvailableSectors(b);
        // 1000 microseconds of seek, then 550 at 100 a sector: five sectors are complete and the
        // sixth is half read, which keeps the count away from a boundary.
        DelayThread(1000 + 550);
        seen[1] = ZkCDBuffer_GetNumberOfAvailableSectors(b);
        seen[2] = b->SectorsStolen;
        // Brings the total to 6550 microseconds; all 32 sectors need 1000 + 3200 = 4200.
        DelayThread(5000);
        seen[3] = ZkCDBuffer_GetNumberOfAvailableSectors(b);
        return 0;
    }, 10);
    EXPECT_EQ(seen[0], 0u);
    EXPECT_EQ(seen[1], 5u);
    EXPECT_EQ(seen[2], 5u);
    EXPECT_EQ(seen[3], 32u);
    EXPECT_EQ(ZkCDReader.CurrentlyUpdating.Raw(), 0u);
}

TEST_F(CdReader, ALongReadOnASlowDriveIsServedPartByPart)
{
    CdvdFaults slow;
    slow.seekUsec = 300;
    slow.sectorUsec = 40;
    Cdvd_SetFaults(slow);
    std::vector<uint8_t> out(150000);
    // Bytes 777 to 150776 touch 74 sectors, more than two full rings, so the copy has to wait for
    // refills on the way.
    ASSERT_EQ(Read(lsn, 777, 150000, out.data()), 150000u);
    ExpectBytes(out, 777, out.size());
}

TEST_F(CdReader, ReadErrorsAreRetriedAndAStubbornDiscIsGivenUp)
{
    CdvdFaults f;
    f.failReads = 2;
    Cdvd_SetFaults(f);
    std::vector<uint8_t> out(5000);
    ASSERT_EQ(Read(lsn, 3000, 5000, out.data()), 5000u);
    ExpectBytes(out, 3000, 5000);
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "[IOP:ZkCDReader] A cd error has occured"), 2);

    f.failReads = -1;
    Cdvd_SetFaults(f);
    // The cleared ring sends the next read to the failing drive, and the message and command
    // counts start from zero.
    Init();
    EXPECT_LT(Read(lsn, 100000, 5000, out.data()), 5000u);
    const std::string text = Iop_TakeConsoleText();
    EXPECT_EQ(CountOf(text, "A cd error has occured"), int(ZKCD_MAX_READ_ERRORS));
    EXPECT_NE(text.find("giving up"), std::string::npos);
    EXPECT_LE(Cdvd_GetStats().readCommands, ZKCD_MAX_READ_ERRORS + 1);

    // The next read starts afresh: once the disc reads again, so does the reader.
    Cdvd_SetFaults(CdvdFaults{});
    ASSERT_EQ(Read(lsn, 100000, 5000, out.data()), 5000u);
    ExpectBytes(out, 100000, 5000);
}

TEST_F(CdReader, ARefusedCommandIsTriedAFewTimesASecondApart)
{
    CdvdFaults f;
    f.refuseReads = -1;
    Cdvd_SetFaults(f);
    const uint64_t t0 = Iop_GetTicks();
    uint8_t out[64];
    EXPECT_EQ(Read(lsn, 0, 64, out), 0u);
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "[IOP:ZkCDReader] Read command was not issued"),
              int(ZKCD_MAX_COMMAND_TRIES));
    // A number of tries has one wait fewer between them, hence the minus one.
    EXPECT_GE(Iop_GetTicks() - t0, Iop_UsecToTicks((ZKCD_MAX_COMMAND_TRIES - 1) * 1000000ull));
    f.refuseReads = 1; // one refusal, then it goes
    Cdvd_SetFaults(f);
    Init();
    ASSERT_EQ(Read(lsn, 0, 64, out), 64u);
    EXPECT_EQ(out[5], big[5]);
}

TEST_F(CdReader, TheRingCopiesAcrossItsEnd)
{
    // Walk forward in steps so the ring's head passes its last index.
    std::vector<uint8_t> out(6000);
    // Seventeen reads, each overlapping the one before by 1000 bytes. The last ends in the file's
    // sector 41, past the 32 places of the ring.
    for (uint64_t off = 0; off < 40 * 2048; off += 5000) {
        ASSERT_EQ(Read(lsn, off, 6000, out.data()), 6000u);
        ExpectBytes(out, off, 6000);
    }
    EXPECT_NE(ZkCDReader.Buffers[0].Head, 0u);
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "Assertion failed"), 0);
}

// A fixed walk of reads, mostly forward with steps back and jumps, on a drive
// that streams while the reader copies: every byte must be the file's.
TEST_F(CdReader, AWalkOfMixedReadsOnAStreamingDriveReturnsTheFilesBytes)
{
    CdvdFaults slow;
    slow.seekUsec = 200;
    slow.sectorUsec = 30;
    Cdvd_SetFaults(slow);
    uint32_t x = 12345;
    auto next = [&] {
        // The product wraps at 32 bits. The shift drops the low eight bits, which repeat quickly
        // in such a generator.
        x = x * 1103515245u + 12345u;
        return x >> 8;
    };
    uint64_t at = 0;
    std::vector<uint8_t> out;
    for (int i = 0; i < 200; i++) {
        const uint32_t pick = next() % 10;
        // Picks 0 to 5 go forward, 6 and 7 step back but not below 0, 8 and 9 jump. Pick 9 also
        // asks for up to 90000 bytes, more than the ring's 65536.
        if (pick < 6)
            at += next() % 9000;
        else if (pick < 8)
            at -= std::min<uint64_t>(at, next() % 12000);
        else
            at = next() % kBigSize;
        const uint32_t size = 1 + (pick == 9 ? next() % 90000 : next() % 7000);
        // Leaves at least the file's last byte ahead, so n is never 0.
        at = std::min<uint64_t>(at, kBigSize - 1);
        const uint32_t n = uint32_t(std::min<uint64_t>(size, kBigSize - at));
        out.assign(n, 0xCC);
        ASSERT_EQ(Read(lsn, at, n, out.data()), n) << i;
        ExpectBytes(out, at, n);
        if (HasFailure())
            return;
    }
    const std::string text = Iop_TakeConsoleText();
    EXPECT_EQ(CountOf(text, "Assertion failed"), 0) << text.substr(0, 2000);
}

} // namespace
