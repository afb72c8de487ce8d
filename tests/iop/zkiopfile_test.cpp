// The file server, driven as the EE drives it: requests through SIF from the
// EE thread to ZKFILE.IRX on the host IOP, data by DMA into EE memory.
#include "iop_fixture.h"

#include "../../ps2/iop/code/irx/zkfile/zkiopcd.h"
#include "../../ps2/iop/code/irx/zkfile/zkiopfile.h"
#include "../../ps2/iop/code/irx/zkioplib/zkioplib.h"
#include "Platform/ee/ee_thread.h"
#include "Platform/spu2/spu2.h"

#include <algorithm>
#include <atomic>

using namespace iop;
using iop_test::FileClient;
using iop_test::IopTest;
using iop_test::OpenReply;
using iop_test::ReadReply;
using iop_test::Pattern;
using iop_test::TempDir;

namespace {

constexpr size_t kBinSize = 200000;
constexpr size_t kHostSize = 50000;

class FileServer : public IopTest {
protected:
    // Sets up both file sources before any module runs, then starts ZKIOPLIB, then ZKFILE, and
    // binds the client last, once there is a server to bind to. The start-up text is taken out of
    // the console here, so later searches see a test's own messages.
    void SetUp() override
    {
        IopTest::SetUp();
        bin = Pattern(21, kBinSize);
        hostBin = Pattern(22, kHostSize);
        disc.Write("DATA/FILE.BIN", bin);
        disc.Write("DATA/SMALL.TXT", std::string("hello"));
        host.Write("h/host.bin", hostBin);
        outside.Write("secret.txt", std::string("secret"));
        ASSERT_TRUE(Cdvd_OpenFolder(disc.Path()));
        // The host root is the subfolder h, one level below the temporary folder. The tests of
        // escaping names depend on this depth.
        hostArg = host.Path() + "/h";
        // The argument list takes writable strings, hence the char arrays in place of literals.
        char prog[] = "test", opt[] = "--host";
        char* argv[] = {prog, opt, hostArg.data()};
        ASSERT_TRUE(Host_ParseArgs(3, argv));

        // Starts at -1 so that the 0 expected after ZKFILE's start cannot be a value nobody wrote.
        int result = -1;
        ASSERT_GE(Iop_StartModule("ZKIOPLIB.IRX", 0, nullptr, &result), 0);
        ASSERT_GE(Iop_StartModule("cdrom0:\\MODULES\\ZKFILE.IRX;1", 0, nullptr, &result), 0);
        EXPECT_EQ(result, 0);
        ASSERT_TRUE(ee.Bind());
        const std::string text = Iop_TakeConsoleText();
        EXPECT_NE(text.find("\n\n[ZKFILE] starting...\n"), std::string::npos);
        EXPECT_NE(text.find("[ZKFILE] main thread started \n"), std::string::npos);
        // A known fill over the whole megabyte shows later which destination bytes a read left
        // alone.
        std::memset(Dest(0), 0x5A, 1 << 20);
    }

    // Tests write through one call and compare through another, so the same scratch block must
    // come back each time. Its start must also lie on a 128-byte boundary, since the expected head
    // and tail lengths are worked out from the offset alone.
    uint8_t* Dest(uint32_t offset) { return iop_test::EeScratch(1u << 20) + offset; }
    uint32_t DestAddr(uint32_t offset) { return Ee_AddrOf(Dest(offset)); }

    // Adds single bytes, wrapping at 32 bits, as the server does for the inline head and tail.
    static uint32_t ByteSum(const uint8_t* p, size_t n)
    {
        uint32_t s = 0;
        for (size_t i = 0; i < n; i++)
            s += p[i];
        return s;
    }
    // Adds little-endian 32-bit words and ignores up to three bytes left over. The middles checked
    // here are multiples of 128, so there are none.
    static uint32_t WordSum(const uint8_t* p, size_t n)
    {
        uint32_t s = 0;
        for (size_t i = 0; i + 4 <= n; i += 4)
            s += iop_test::Le32(p + i);
        return s;
    }

    TempDir disc, host, outside;
    std::string hostArg;
    std::vector<uint8_t> bin, hostBin;
    FileClient ee;
};

TEST_F(FileServer, OpenFindsDiscAndHostFilesAndRepliesWithIdAndSize)
{
    OpenReply d = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    EXPECT_EQ(d.call, 0);
    EXPECT_EQ(d.reply, uint32_t('o'));
    EXPECT_EQ(d.sequence, 204u);
    EXPECT_EQ(d.status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(d.handle, 0u);
    EXPECT_EQ(d.size, kBinSize);
    EXPECT_EQ(ZkIOPFile.Handles[0].UseCD, 1u);

    OpenReply h = ee.Open("host:host.bin");
    EXPECT_EQ(h.status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(h.handle, 1u);
    EXPECT_EQ(h.size, kHostSize);
    EXPECT_EQ(ZkIOPFile.Handles[1].UseCD, 0u);

    // Upper case still reaches the disc; without a backslash after the colon
    // the name goes to the file I/O service instead.
    OpenReply upper = ee.Open("CDROM0:\\DATA\\SMALL.TXT;1");
    EXPECT_EQ(upper.status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(upper.size, 5u);
    EXPECT_EQ(ZkIOPFile.Handles[upper.handle].UseCD, 1u);
    OpenReply service = ee.Open("cdrom0:DATA/SMALL.TXT");
    EXPECT_EQ(service.status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(ZkIOPFile.Handles[service.handle].UseCD, 0u);
    EXPECT_EQ(ZkIOPFile.UsedHandles, 4u);

    // A failed open must give back any slot it took: the count of used handles is still four
    // afterwards.
    EXPECT_EQ(ee.Open("cdrom:\\DATA\\NONE.BIN;1").status, ZKIOPFILE_ERROR_NOTFOUND);
    EXPECT_EQ(ee.Open("host:none.bin").status, ZKIOPFILE_ERROR_NOTFOUND);
    EXPECT_EQ(ZkIOPFile.UsedHandles, 4u);
}

TEST_F(FileServer, TheTwentyFirstOpenFindsNoHandle)
{
    // Twenty slots, handed out from the lowest free one, so the ids run from 0 to 19. All twenty
    // may name the same file.
    for (uint32_t i = 0; i < 20; i++) {
        OpenReply r = ee.Open("cdrom:\\DATA\\SMALL.TXT;1");
        ASSERT_EQ(r.status, ZKIOPFILE_ERROR_NOERROR) << i;
        EXPECT_EQ(r.handle, i);
    }
    OpenReply r = ee.Open("cdrom:\\DATA\\SMALL.TXT;1");
    EXPECT_EQ(r.reply, uint32_t('o'));
    EXPECT_EQ(r.status, ZKIOPFILE_ERROR_NOHANDLES);
    EXPECT_EQ(ZkIOPFile.UsedHandles, 20u);
}

TEST_F(FileServer, CloseFreesTheSlotAndAnUnknownIdIsRefused)
{
    OpenReply a = ee.Open("host:host.bin");
    OpenReply b = ee.Open("cdrom:\\DATA\\SMALL.TXT;1");
    ASSERT_EQ(a.handle, 0u);
    ASSERT_EQ(b.handle, 1u);
    uint32_t echoed = 99;
    // No open returned id 7. The reply still echoes the id it was asked for, and the two open
    // handles stay counted.
    EXPECT_EQ(ee.Close(7, &echoed), ZKIOPFILE_ERROR_BADHANDLE);
    EXPECT_EQ(echoed, 7u);
    EXPECT_EQ(ee.Reply()[0], 'c');
    EXPECT_EQ(ZkIOPFile.UsedHandles, 2u); // untouched
    EXPECT_EQ(ee.Close(a.handle, &echoed), ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(echoed, 0u);
    EXPECT_EQ(ee.Close(a.handle), ZKIOPFILE_ERROR_BADHANDLE); // closed already
    OpenReply c = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    EXPECT_EQ(c.handle, 0u); // the freed slot's id comes back
    // The other handle outlives the close and the reuse of slot 0. Five bytes are the whole of
    // SMALL.TXT, so this is a full read and not a short one.
    EXPECT_EQ(ee.Read(b.handle, 0, 5, DestAddr(0)).status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(ee.Read(a.handle + 5, 0, 5, DestAddr(0)).status, ZKIOPFILE_ERROR_BADHANDLE);
}

TEST_F(FileServer, AnUnknownCommandRepliesU)
{
    uint8_t rq[16] = {};
    iop_test::PutLe32(rq, 'X');
    // A sequence other than the usual 204, to show that the reply repeats the caller's number and
    // not a constant.
    iop_test::PutLe32(rq + 4, 777);
    ASSERT_EQ(ee.Send(rq, 16, 32), 0);
    EXPECT_EQ(iop_test::Le32(ee.Reply()), uint32_t('u'));
    EXPECT_EQ(iop_test::Le32(ee.Reply() + 4), 777u);
    EXPECT_EQ(iop_test::Le32(ee.Reply() + 8), ZKIOPFILE_ERROR_ERROR);
}

TEST_F(FileServer, AReadIsSplitIntoInlineHeadAndTailAndADmaMiddle)
{
    OpenReply d = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    OpenReply h = ee.Open("host:host.bin");
    // The head runs from the destination to the next 128-byte boundary, or to the end of a shorter
    // read; the tail is what is left after whole blocks of 128. For 300 bytes at 0x7F the head is
    // 1 byte up to 0x80, then 299 = 2 * 128 + 43, so 256 go by DMA and 43 are the tail. At 0x10
    // the boundary is 112 bytes away, more than the 100 asked for, so all of it is head.
    struct Case {
        uint32_t handle;
        const std::vector<uint8_t>* file;
        uint64_t offset;
        uint32_t count, destOffset, head, tail;
    } cases[] = {
        {d.handle, &bin, 0, 256, 0, 0, 0},             // aligned: everything by DMA
        {d.handle, &bin, 1000, 300, 0x7F, 1, 43},      // the example of the protocol
        {d.handle, &bin, 1000, 1, 0x7F, 1, 0},         // all head
        {d.handle, &bin, 5, 100, 0x10, 100, 0},        // shorter than the way to the boundary
        {d.handle, &bin, 3333, 70000, 0x45, 59, 53},   // several 16 KB parts
        {h.handle, &hostBin, 4000, 40000, 0x101, 127, 65},
    };
    for (const Case& c : cases) {
        // Filled again for each case, so that bytes left by an earlier read cannot pass for this
        // one's.
        std::memset(Dest(0), 0x5A, 1 << 18);
        ReadReply r = ee.Read(c.handle, c.offset, c.count, DestAddr(c.destOffset));
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(r.call, 0);
        EXPECT_EQ(r.reply, uint32_t('r'));
        EXPECT_EQ(r.status, ZKIOPFILE_ERROR_NOERROR);
        EXPECT_EQ(r.handle, c.handle);
        EXPECT_EQ(r.delivered, c.count);
        const uint8_t* f = c.file->data() + c.offset;
        const uint32_t middle = c.count - c.head - c.tail;
        // Fatal, because the comparisons below index into the inline bytes: first the head, then
        // the tail directly behind it.
        ASSERT_EQ(r.inlineBytes.size(), size_t(c.head + c.tail));
        EXPECT_TRUE(std::equal(f, f + c.head, r.inlineBytes.begin()));
        EXPECT_TRUE(std::equal(f + c.count - c.tail, f + c.count, r.inlineBytes.begin() + c.head));
        EXPECT_EQ(r.headSum, ByteSum(f, c.head));
        EXPECT_EQ(r.tailSum, ByteSum(f + c.count - c.tail, c.tail));
        EXPECT_EQ(r.middleSum, WordSum(f + c.head, middle));
        // The middle is in EE memory; the ends are left for the EE to copy.
        EXPECT_EQ(std::memcmp(Dest(c.destOffset + c.head), f + c.head, middle), 0);
        if (c.head) {
            EXPECT_EQ(*Dest(c.destOffset), 0x5A);
        }
        if (c.tail) {
            EXPECT_EQ(*Dest(c.destOffset + c.count - 1), 0x5A);
        }
    }
}

TEST_F(FileServer, AShortReadCarriesItsCountAndStatus3)
{
    OpenReply h = ee.Open("host:host.bin");
    // Starts at 49000, where 1000 bytes remain of the 4096 asked for. The test requires fewer than
    // asked, not an exact count.
    ReadReply r = ee.Read(h.handle, kHostSize - 1000, 4096, DestAddr(0));
    EXPECT_EQ(r.status, ZKIOPFILE_ERROR_READERROR);
    EXPECT_LT(r.delivered, 4096u);
    EXPECT_NE(Iop_TakeConsoleText().find("[IOP:ZkIOPFile] Data missing!"), std::string::npos);
}

TEST_F(FileServer, SoundMemoryReadsGoToSoundMemoryAndMustBeAligned)
{
    OpenReply d = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    std::memset(Spu2_GetMemory(), 0, kSpu2MemorySize);
    // The high bits 0xF0000000 mark a destination in sound memory and the rest is the byte address
    // there. 0x5000 and 40000 are both multiples of 16, as the server demands.
    ReadReply r = ee.Read(d.handle, 4096, 40000, 0xF0000000u | 0x5000);
    EXPECT_EQ(r.status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(r.delivered, 40000u);
    EXPECT_TRUE(r.inlineBytes.empty());
    EXPECT_EQ(r.middleSum, 0u); // sound parts are not summed
    EXPECT_EQ(std::memcmp(Spu2_GetMemory() + 0x5000, bin.data() + 4096, 40000), 0);
    // The first byte after the data is still zero, so the transfer did not run on.
    EXPECT_EQ(Spu2_GetMemory()[0x5000 + 40000], 0);

    // Misaligned or outside sound memory: refused, nothing written.
    struct Case {
        uint32_t address, count;
        const char* message;
    } bad[] = {{0x6008, 64, "SPU2 address must be 16 byte aligned"},
               {0x6000, 70, "SPU2 reads must be multiples of 16 byte"},
               {kSpu2MemorySize - 16, 32, nullptr}};
    for (const Case& c : bad) {
        std::memset(Spu2_GetMemory(), 0, kSpu2MemorySize);
        ReadReply b = ee.Read(d.handle, 0, c.count, 0xF0000000u | c.address);
        EXPECT_EQ(b.status, ZKIOPFILE_ERROR_ERROR) << c.address;
        EXPECT_EQ(b.delivered, 0u);
        const std::string text = Iop_TakeConsoleText();
        if (c.message) {
            EXPECT_NE(text.find(c.message), std::string::npos);
        }
        // Looks at 128 bytes from the address and stops at the end of sound memory, which leaves
        // 16 bytes for the last case.
        for (uint32_t i = 0; i < 128 && c.address + i < kSpu2MemorySize; i++)
            ASSERT_EQ(Spu2_GetMemory()[c.address + i], 0);
    }
}

TEST_F(FileServer, NamesThatLeaveTheirFolderAreRefused)
{
    // Two steps up from h lead to the folder that holds the temporary folder. With both temporary
    // folders side by side, the first name below reaches a real file, so its refusal comes from
    // the name and not from a missing file.
    const std::string outsideName = outside.Path().substr(outside.Path().rfind('/') + 1);
    const std::string escapes[] = {
        "host:../../" + outsideName + "/secret.txt",
        "host:/etc/passwd",
        "host:" + outside.Path() + "/secret.txt",
        "host:a/../../x.txt",
        "host:..\\..\\x.txt",
        "host:~/x.txt",
        "host:C:\\x.txt",
        "host:cdrom0:\\DATA\\SMALL.TXT;1",
        "cdrom:\\..\\DATA\\SMALL.TXT;1",
        "cdrom:\\DATA\\..\\..\\SMALL.TXT;1",
        "/etc/passwd",
        "host.bin",
    };
    // The list mixes both kinds of slash, absolute paths, a home sign, a drive letter and a device
    // inside a device. In a/../../x.txt the first step up only cancels a; the second leaves the
    // root. The final host.bin exists in the host folder but names no device.
    for (const std::string& p : escapes)
        EXPECT_EQ(ee.Open(p).status, ZKIOPFILE_ERROR_NOTFOUND) << p;
    // Refused names must not use up handles either.
    EXPECT_EQ(ZkIOPFile.UsedHandles, 0u);
    EXPECT_EQ(ee.Open("host:./host.bin").status, ZKIOPFILE_ERROR_NOERROR); // inside is fine
}

TEST_F(FileServer, RequestsAreCheckedBeforeUse)
{
    uint8_t rq[2048];
    // Clears the whole buffer before writing command and sequence, so bytes of an earlier request
    // cannot complete a short one.
    auto header = [&](uint32_t command) {
        std::memset(rq, 0, sizeof rq);
        iop_test::PutLe32(rq, command);
        iop_test::PutLe32(rq + 4, 204);
    };
    auto status = [&] { return iop_test::Le32(ee.Reply() + 8); };
    // Too short for its command.
    struct Case {
        // An open of 8 bytes is a header with no path. A read needs 32 bytes, so 31 is one short,
        // and a close needs 16.
        uint32_t command;
        int size;
    } shortOnes[] = {{'O', 8}, {'R', 16}, {'C', 8}, {'R', 31}};
    for (const Case& c : shortOnes) {
        header(c.command);
        ASSERT_EQ(ee.Send(rq, c.size, 32), 0);
        EXPECT_EQ(status(), ZKIOPFILE_ERROR_SIZEERROR) << char(c.command) << c.size;
        EXPECT_EQ(iop_test::Le32(ee.Reply()), c.command + 0x20);
    }
    // A path without its terminator inside the request.
    header('O');
    std::memcpy(rq + 8, "host:host.bin", 13);
    ASSERT_EQ(ee.Send(rq, 16, 32), 0); // "host:host.bin" is cut after 8 characters, unterminated
    EXPECT_EQ(status(), ZKIOPFILE_ERROR_SIZEERROR);
    // 2040 bytes of path without a zero: the search for the terminator has to stop at the end of
    // the request.
    std::memset(rq + 8, 'A', sizeof rq - 8);
    ASSERT_EQ(ee.Send(rq, 2048, 32), 0);
    EXPECT_EQ(status(), ZKIOPFILE_ERROR_SIZEERROR);
    // Larger than the server's buffer: the call itself is refused.
    std::vector<uint8_t> huge(4096, 0);
    // Calls SIF directly because a negative result is wanted here: the request is turned away
    // before the server can write a reply.
    EXPECT_LT(sceSifCallRpc(&ee.Client(), 0, 0, huge.data(), 4096, ee.Reply(), 32, nullptr, nullptr), 0);
    EXPECT_EQ(ZkIOPFile.UsedHandles, 0u);
}

TEST_F(FileServer, ADmaDestinationOutsideEeMemoryIsRefused)
{
    OpenReply d = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    // Below EE memory, above it, and the program's own code.
    const uint32_t code = Ee_AddrOf(reinterpret_cast<const void*>(&ZkIOPFile_RpcHandler)) & ~127u;
    // All four addresses are multiples of 128 and 1024 is eight blocks, so the whole read goes by
    // DMA and nothing is delivered inline. 0xEFFFFF80 lies just below the sound memory range.
    for (uint32_t dest : {0x00001000u, 0x7FFFFF00u, 0xEFFFFF80u, code}) {
        ReadReply r = ee.Read(d.handle, 0, 1024, dest);
        EXPECT_EQ(r.status, ZKIOPFILE_ERROR_INTERNALERROR) << dest;
        EXPECT_EQ(r.delivered, 0u);
    }
    EXPECT_NE(Iop_TakeConsoleText().find("IOP DMA failed!!!"), std::string::npos);
    // 0x1000 + 0xFFFFFF80 is 0x100000F80, which in 32 bits would look like 0xF80. This is refused
    // with another status than the failed transfers above.
    ReadReply wrap = ee.Read(d.handle, 0, 0xFFFFFF80u, 0x00001000u); // runs past 4 GiB
    EXPECT_EQ(wrap.status, ZKIOPFILE_ERROR_ERROR);
    EXPECT_EQ(wrap.delivered, 0u);
    // The handle and the server still work after the refusals.
    ReadReply fine = ee.Read(d.handle, 0, 1024, DestAddr(0));
    EXPECT_EQ(fine.status, ZKIOPFILE_ERROR_NOERROR);
}

TEST_F(FileServer, DiscErrorsAreRetriedThenReportedAsStatus3)
{
    OpenReply d = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    CdvdFaults f;
    f.failReads = 3; // a few bad reads: retried, the data arrives
    Cdvd_SetFaults(f);
    ReadReply ok = ee.Read(d.handle, 50000, 20480, DestAddr(0));
    EXPECT_EQ(ok.status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(std::memcmp(Dest(0), bin.data() + 50000, 20480), 0);

    // Every read failing, every command refused, the tray emptied.
    for (int fault = 0; fault < 3; fault++) {
        // Begins from no faults, so each round tests one fault alone.
        f = CdvdFaults{};
        if (fault == 0)
            f.failReads = -1;
        else if (fault == 1)
            f.refuseReads = -1;
        else
            f.noDisc = true;
        Cdvd_SetFaults(f);
        // Far from the read above: 150000 lies in the file's sector 73, while that one ended in
        // sector 34. What the ring kept of it cannot satisfy this read.
        ReadReply bad = ee.Read(d.handle, 150000, 20000, DestAddr(0));
        EXPECT_EQ(bad.reply, uint32_t('r')) << fault;
        EXPECT_EQ(bad.status, ZKIOPFILE_ERROR_READERROR) << fault;
        EXPECT_LT(bad.delivered, 20000u) << fault;
    }
    // Relies on the loop's last round, which left the tray empty.
    EXPECT_EQ(ee.Open("cdrom:\\DATA\\SMALL.TXT;1").status, ZKIOPFILE_ERROR_NOTFOUND); // no disc
    Cdvd_SetFaults(CdvdFaults{});
    // Uses the handle opened before the faults; errors do not close it.
    ReadReply again = ee.Read(d.handle, 150000, 20000, DestAddr(0));
    EXPECT_EQ(again.status, ZKIOPFILE_ERROR_NOERROR);
}

// A stand-in for the audio module's file thread: it takes the disc lock over
// and over and notes how many 16 KB parts of the file server's read had
// arrived each time.
std::atomic<bool> s_streamStop;
std::vector<uint32_t> s_streamSaw;
const uint8_t* s_streamDest;
const uint8_t* s_streamWant;
uint32_t s_streamParts;

void StreamThread(void*)
{
    while (!s_streamStop) {
        // The comparison and its note are made while the lock is held, so each entry stands for
        // one turn with the disc.
        ZkIOPLib_CDAccess_Get();
        uint32_t parts = 0;
        for (uint32_t i = 0; i < s_streamParts; i++)
            parts += std::memcmp(s_streamDest + i * 16384, s_streamWant + i * 16384, 16384) == 0;
        s_streamSaw.push_back(parts);
        ZkIOPLib_CDAccess_Release();
        // Waits while the read has not begun or is complete, so that it does not spin. In between
        // it asks again without a pause, to be waiting when the file server lets go.
        if (parts == 0 || parts == s_streamParts)
            DelayThread(100); // mid-read it asks again at once
    }
}

TEST_F(FileServer, ALongReadLetsTheOtherModuleHaveTheDiscBetweenItsParts)
{
    OpenReply d = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    CdvdFaults slow; // every part waits for the drive
    slow.seekUsec = 300;
    slow.sectorUsec = 50;
    Cdvd_SetFaults(slow);
    constexpr uint32_t kParts = 6;
    constexpr uint32_t kCount = kParts * 16384;
    // The shared values are set before the thread starts, because it uses them from its first
    // turn.
    s_streamStop = false;
    s_streamSaw.clear();
    s_streamDest = Dest(0);
    s_streamWant = bin.data() + 10000;
    s_streamParts = kParts;
    ThreadParam p{0x2000000, 0, StreamThread, 4096, 28};
    const int stream = CreateThread(&p);
    ASSERT_GT(stream, 0);
    ASSERT_EQ(StartThread(stream, nullptr), kIopOk);
    Iop_WaitIdle();
    // Separates the notes taken before the read from those of interest. The wait above lets the
    // thread run first.
    const size_t before = s_streamSaw.size();
    ReadReply r = ee.Read(d.handle, 10000, kCount, DestAddr(0));
    // The stop comes before the wait, so the thread can leave its loop and is done with the vector
    // when it is examined.
    s_streamStop = true;
    Iop_WaitIdle();
    EXPECT_EQ(r.status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(std::memcmp(Dest(0), bin.data() + 10000, kCount), 0);
    // The other thread had the disc between the parts whenever it was
    // waiting for it there (not after a part the ring held already).
    std::vector<uint32_t> between;
    for (size_t i = before; i < s_streamSaw.size(); i++)
        if (s_streamSaw[i] > 0 && s_streamSaw[i] < kParts)
            between.push_back(s_streamSaw[i]);
    // Drops repeats of the same count, so that many turns within one gap weigh as one. With the
    // order checked too, three entries mean three different gaps between parts.
    between.erase(std::unique(between.begin(), between.end()), between.end());
    EXPECT_GE(between.size(), 3u);
    EXPECT_TRUE(std::is_sorted(between.begin(), between.end()));
}

TEST_F(FileServer, OnTheRealClockASlowDiscStillDelivers)
{
    Iop_SetClock(IopClock::Real);
    CdvdFaults slow;
    slow.seekUsec = 500;
    slow.sectorUsec = 20;
    Cdvd_SetFaults(slow);
    OpenReply d = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    ReadReply r = ee.Read(d.handle, 12345, 100000, DestAddr(0x10));
    EXPECT_EQ(r.status, ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(r.delivered, 100000u);
    // The destination is 0x70 bytes short of a boundary, so the first 112 bytes come inline and
    // DMA begins at 0x80. It covers 99840 bytes, more than the 90000 compared.
    EXPECT_EQ(std::memcmp(Dest(0x80), bin.data() + 12345 + 0x70, 90000), 0);
}

// File-level variables because the end function captures nothing and reaches its results through
// them.
SifRpcClientData s_noWait;
int s_endCalls;
bool s_endOnEe;

TEST_F(FileServer, ANoWaitReadEndsOnTheEeThreadWhenItPolls)
{
    OpenReply d = ee.Open("cdrom:\\DATA\\FILE.BIN;1");
    ASSERT_EQ(sceSifBindRpc(&s_noWait, ZKIOPFILE_RPC_ID, 0), 0);
    // The call returns before the reply exists, so request and reply must stay in place until the
    // call has ended.
    uint8_t* rq = iop_test::EeScratch(8192);
    uint8_t* rp = iop_test::EeScratch(12288);
    std::memset(rq, 0, 32);
    // The read request by hand: handle at 8, file offset at 16 left zero, count at 24, destination
    // at 28. Being aligned, the 4096 bytes need no inline part and a reply of 48 bytes is enough.
    iop_test::PutLe32(rq, 'R');
    iop_test::PutLe32(rq + 4, 204);
    iop_test::PutLe32(rq + 8, d.handle);
    iop_test::PutLe32(rq + 24, 4096);
    iop_test::PutLe32(rq + 28, DestAddr(0));
    s_endCalls = 0;
    ASSERT_EQ(sceSifCallRpc(&s_noWait, 0, kSifRpcNoWait, rq, 32, rp, 48,
                            [](void* p) {
                                s_endCalls++;
                                s_endOnEe = Ee_IsEeThread() && p == &s_noWait;
                            },
                            &s_noWait),
              0);
    // The server has finished by now, yet the end function has not run: that waits for the EE
    // thread.
    Iop_WaitIdle();
    EXPECT_EQ(s_endCalls, 0); // not before the EE reaches a safe point
    // Polling is what brings the end function about, so this loop does more than wait.
    while (sceSifCheckStatRpc(&s_noWait))
        ;
    EXPECT_EQ(s_endCalls, 1);
    EXPECT_TRUE(s_endOnEe);
    EXPECT_EQ(iop_test::Le32(rp + 8), ZKIOPFILE_ERROR_NOERROR);
    EXPECT_EQ(iop_test::Le32(rp + 24), 4096u);
    EXPECT_EQ(std::memcmp(Dest(0), bin.data(), 4096), 0);
}

} // namespace
