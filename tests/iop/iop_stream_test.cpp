// The stream layer of zkaudio: file stretches read block by block by the
// stream thread, files opened by the file thread on the disc or the host,
// signals, loops, stops and the refusals of bad names and a full queue.
#include "iop_fixture.h"

#include "../../ps2/iop/code/irx/zkaudio/iop_stream.h"
#include "../../ps2/iop/code/irx/zkioplib/zkioplib.h"
#include "Platform/host/host.h"
#include "lib/stream_writer.h"

#include <string>
#include <vector>

using namespace iop;
using iop_test::IopTest;
using iop_test::Pattern;
using iop_test::TempDir;

namespace {

// Drives one stream over files of known contents and compares the bytes handed to a recording
// consumer with the source pattern. Add queues a stretch of a file and Start lets the stream run;
// Ticks then steps the clock by whole timer periods, and each update offers at most one block to
// TakeBlock, which stores it in the Consumer. Calls into the stream layer that may block go
// through Run, which supplies an IOP thread and waits until the other threads have settled.
// Because time moves only in Ticks, every test knows how many blocks to expect.
constexpr uint32_t kBlock = 1024;

// Offers counts every call of TakeBlock, including refused ones, while got and sizes grow only
// with accepted blocks. Tests compare the two to tell "never offered" from "offered and refused".
struct Consumer {
    std::vector<uint8_t> got;
    std::vector<uint32_t> sizes;
    bool accept = true;
    int offers = 0;
};

// Answering 0 leaves the block with the stream, which offers it again at the next update. On
// acceptance the bytes are copied before completion is signalled, since the buffer may be filled
// anew after that. The signal comes from inside the callback, so a transfer takes no time here.
int TakeBlock(IOP_Stream* s, void* context)
{
    Consumer* c = static_cast<Consumer*>(context);
    c->offers++;
    if (!c->accept)
        return 0;
    c->got.insert(c->got.end(), s->pBlockBuffer, s->pBlockBuffer + s->NumBytesInBlockBuffer);
    c->sizes.push_back(s->NumBytesInBlockBuffer);
    IOP_Stream_SignalTransferCompleted(s);
    return 1;
}

class StreamLayer : public IopTest {
protected:
    void SetUp() override
    {
        IopTest::SetUp();
        // Must come after the base SetUp, which selects the idle-skipping clock; with that one,
        // updates would not wait for Ticks.
        Iop_SetClock(IopClock::Stepped);
        disc.Write("MUSIC.BIN", Pattern(5, 5000));
        disc.Write("SFX/LOOP.BIN", Pattern(6, 3000));
        host.Write("h/HOSTONLY.BIN", Pattern(7, 2048));
        ASSERT_TRUE(Cdvd_OpenFolder(disc.Path()));
        // A member rather than a local, so the text that argv points to lives as long as the test.
        // The folder is the "h" inside the temporary one, which the write above created.
        hostArg = host.Path() + "/h";
        char prog[] = "test", opt[] = "--host";
        char* argv[] = {prog, opt, hostArg.data()};
        ASSERT_TRUE(Host_ParseArgs(3, argv));
        int r = -1;
        ASSERT_GE(Iop_StartModule("ZKIOPLIB.IRX", 0, nullptr, &r), 0);
        Run([] { return IOP_Timer_InitModule() + IOP_Stream_InitModule(); });
        std::memset(&stream, 0, sizeof stream);
        Run([this] { return int(IOP_Stream_Init(&stream, 3, kBlock, kBlock + 16, TakeBlock, &consumer)); });
        ASSERT_EQ(stream.ID, 3);
        // Drops the start-up messages, so a test that reads the console sees only its own.
        Iop_TakeConsoleText();
    }
    void TearDown() override
    {
        Iop_TakeConsoleText();
        // The reset in the base TearDown ends the stream and file threads while the stream, the
        // consumer and the folders they use still exist; the members are destroyed only
        // afterwards.
        IopTest::TearDown();
    }

    // Priority 28 is that of the calling thread. Iop_WaitIdle then lets the stream and file
    // threads finish whatever fn set off, so the caller can look at the stream's fields without
    // racing them.
    static int Run(const std::function<int()>& fn)
    {
        const int r = Iop_RunInThread(fn, 28);
        Iop_WaitIdle();
        return r;
    }
    // The extra microsecond carries the clock past the nth period's end instead of just up to it.
    static void Ticks(int n) { Iop_AdvanceTime(uint64_t(kIopTimerPeriodUsec) * uint64_t(n) + 1); }

    bool Add(uint32_t flags, const char* name, uint32_t start, uint32_t length)
    {
        return Run([&] { return int(IOP_Stream_AddFile(&stream, flags, name, start, length)); }) == 1;
    }
    void Start() { Run([this] { IOP_Stream_Start(&stream); return 0; }); }

    // Does no range check: from + n must not exceed the size of v.
    static std::vector<uint8_t> Slice(const std::vector<uint8_t>& v, size_t from, size_t n)
    {
        return std::vector<uint8_t>(v.begin() + long(from), v.begin() + long(from + n));
    }

    TempDir disc, host;
    std::string hostArg;
    IOP_Stream stream;
    Consumer consumer;
};

TEST_F(StreamLayer, ReadsAStretchBlockByBlockThenClosesTheFileAndRunsDry)
{
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "music.bin", 100, 2500));
    EXPECT_EQ(stream.RemainingBytes, 2500u);
    Start();
    Ticks(1);
    EXPECT_EQ(consumer.sizes, std::vector<uint32_t>{kBlock});
    EXPECT_NE(IOP_Stream_GetOpenFiles(), 0u) << "open while its stretch lasts";
    EXPECT_EQ(stream.DeltaBytes, int(kBlock));
    // 2500 bytes make blocks of 1024, 1024 and 452. After one update 1476 remain, and the four
    // updates below cover the other two blocks and the one that finds the queue empty.
    EXPECT_EQ(stream.RemainingBytes, 2500u - kBlock);
    Ticks(4);
    // One file per block: the short last block ends the stretch.
    EXPECT_EQ(consumer.sizes, (std::vector<uint32_t>{kBlock, kBlock, 452}));
    EXPECT_EQ(consumer.got, Slice(Pattern(5, 5000), 100, 2500));
    EXPECT_EQ(IOP_Stream_GetOpenFiles(), 0u);
    EXPECT_EQ(stream.FileQueue.Num, 0);
    EXPECT_EQ(stream.RemainingBytes, 0u);
    EXPECT_TRUE(stream.StreamFlags & IOP_STREAM_FLAG_OUT_OF_DATA);
    EXPECT_EQ(stream.Status, IOP_STREAM_STATUS_IDLE);
    EXPECT_EQ(stream.NumTransfersCompleted, 3u);
    EXPECT_EQ(Iop_TakeConsoleText().find("Could not open"), std::string::npos) << "found on the disc";
}

TEST_F(StreamLayer, AnEmptyQueueIsOutOfDataAndStaysIdle)
{
    Start();
    Ticks(3);
    EXPECT_TRUE(stream.StreamFlags & IOP_STREAM_FLAG_OUT_OF_DATA);
    EXPECT_EQ(stream.Status, IOP_STREAM_STATUS_IDLE);
    EXPECT_EQ(consumer.offers, 0);
}

TEST_F(StreamLayer, ALoopingFileNeverLeavesTheQueue)
{
    // 1536 bytes are one and a half blocks, and a block never runs across the end of a file, so
    // each pass takes two updates: 1024 bytes, then 512. Six updates give three passes, and the
    // second file is never reached.
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED | IOP_STREAMFILE_LOOP, "SFX\\LOOP.BIN", 0, 1536));
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "MUSIC.BIN", 0, 100));
    // The largest value stands for "no end" while a looping file is queued; the 100 bytes behind
    // it do not count.
    EXPECT_EQ(stream.RemainingBytes, 0xFFFFFFFFu);
    EXPECT_TRUE(stream.StreamFlags & IOP_STREAM_FLAG_LOOPING_FILE);
    Start();
    Ticks(6);
    const std::vector<uint8_t> loop = Slice(Pattern(6, 3000), 0, 1536);
    std::vector<uint8_t> expected;
    for (int i = 0; i < 3; i++)
        expected.insert(expected.end(), loop.begin(), loop.end());
    EXPECT_EQ(consumer.got, expected);
    EXPECT_EQ(stream.FileQueue.Num, 2);
    EXPECT_EQ(stream.RemainingBytes, 0xFFFFFFFFu);
}

TEST_F(StreamLayer, AWaitingFileIsHeldUntilItsSignalAndAnEarlySignalIsRemembered)
{
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED | IOP_STREAMFILE_WAIT_SIGNAL, "MUSIC.BIN", 0, 512));
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED | IOP_STREAMFILE_WAIT_SIGNAL, "MUSIC.BIN", 512, 512));
    Start();
    Ticks(3);
    EXPECT_EQ(consumer.offers, 0) << "the first block waits";
    // The block has been read and is ready, but it is not offered until the signal comes.
    EXPECT_EQ(stream.Status, IOP_STREAM_STATUS_DATA_READY);
    // The first signal releases the current file. The second is kept in SignalSemaphore and used
    // up when the next file becomes current, which brings it back to 0.
    Run([this] { IOP_Stream_Signal(&stream); IOP_Stream_Signal(&stream); return 0; });
    Ticks(3);
    // The second signal came before the second file was current: no wait.
    EXPECT_EQ(consumer.got, Slice(Pattern(5, 5000), 0, 1024));
    EXPECT_EQ(stream.SignalSemaphore, 0);
}

TEST_F(StreamLayer, ARefusedBlockIsOfferedAgainAtTheNextUpdate)
{
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "MUSIC.BIN", 0, 600));
    consumer.accept = false;
    Start();
    Ticks(3);
    EXPECT_EQ(consumer.offers, 3);
    EXPECT_EQ(stream.Status, IOP_STREAM_STATUS_DATA_READY);
    consumer.accept = true;
    Ticks(1);
    EXPECT_EQ(consumer.got, Slice(Pattern(5, 5000), 0, 600));
}

TEST_F(StreamLayer, AStopAndAStartBeforeTheNextUpdateRestartWithAnEmptyQueue)
{
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "MUSIC.BIN", 0, 4000));
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "MUSIC.BIN", 0, 4000));
    Start();
    Ticks(1);
    ASSERT_NE(IOP_Stream_GetOpenFiles(), 0u);
    // Both calls fall between two updates, so they only set request flags. The next update carries
    // out the stop, then the restart, and clears both requests while STARTED and STOPPED stay set
    // together.
    Run([this] { IOP_Stream_Stop(&stream); IOP_Stream_Start(&stream); return 0; });
    EXPECT_TRUE(stream.StreamFlags & IOP_STREAM_FLAG_STOP_REQUESTED);
    EXPECT_TRUE(stream.StreamFlags & IOP_STREAM_FLAG_RESTART_REQUESTED);
    Ticks(1);
    EXPECT_EQ(stream.FileQueue.Num, 0) << "the current file is abandoned, the rest dropped";
    EXPECT_EQ(IOP_Stream_GetOpenFiles(), 0u);
    EXPECT_EQ(stream.StreamFlags & (IOP_STREAM_FLAG_STARTED | IOP_STREAM_FLAG_STOPPED | IOP_STREAM_FLAG_STOP_REQUESTED |
                                    IOP_STREAM_FLAG_RESTART_REQUESTED),
              IOP_STREAM_FLAG_STARTED | IOP_STREAM_FLAG_STOPPED);
    EXPECT_EQ(stream.RemainingBytes, 0u);
    Ticks(1);
    // Still the one block from before the stop: nothing more of the abandoned file reaches the
    // consumer.
    EXPECT_EQ(consumer.sizes.size(), 1u);
    EXPECT_TRUE(stream.StreamFlags & IOP_STREAM_FLAG_OUT_OF_DATA);
}

TEST_F(StreamLayer, AStopOfAStreamNotStartedTakesEffectAtOnce)
{
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "MUSIC.BIN", 0, 4000));
    // No Ticks follows, because with no transfer under way the stop is done within the call
    // itself.
    Run([this] { IOP_Stream_Stop(&stream); return 0; });
    EXPECT_EQ(stream.FileQueue.Num, 0);
    EXPECT_EQ(stream.Status, IOP_STREAM_STATUS_CLOSED);
    EXPECT_TRUE(stream.StreamFlags & IOP_STREAM_FLAG_STOPPED);
}

TEST_F(StreamLayer, TheTwentyFifthFileIsRefused)
{
    // The stream is never started, so nothing leaves the queue while it fills.
    for (int i = 0; i < IOP_STREAM_FILE_QUEUE_SIZE; i++)
        ASSERT_TRUE(Add(0, "MUSIC.BIN", 0, 64)) << i;
    EXPECT_FALSE(Add(0, "MUSIC.BIN", 0, 64));
    EXPECT_NE(Iop_TakeConsoleText().find("IOP STREAM - DID NOT ADD bank file to stream queue, queue was full\n"),
              std::string::npos);
    // High keeps the largest number of files queued so far, and the refused one is not counted.
    EXPECT_EQ(stream.FileQueue.High, IOP_STREAM_FILE_QUEUE_SIZE);
    EXPECT_FALSE(Run([] { return int(IOP_Stream_AddFile(nullptr, 0, "MUSIC.BIN", 0, 64)); }));
}

TEST_F(StreamLayer, NamesThatLeaveTheDataFoldersAreRefused)
{
    // 27 characters is the longest name taken; one more is refused in the next row of the table.
    const std::string longest(27, 'A');
    const struct {
        std::string name;
        bool allowed;
    } cases[] = {
        {"MUSIC.BIN", true},       {"SFX\\LOOP.BIN", true}, {"sfx/loop.bin", true}, {longest, true},
        {longest + "B", false},    {"", false},             {"..\\SECRET", false},  {"SFX/../../X", false},
        {"/etc/passwd", false},    {"\\X.BIN", false},      {"~/X.BIN", false},     {"host:X.BIN", false},
        {"cdrom0:\\X.BIN", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IOP_Stream_IsFileNameAllowed(c.name.c_str()), c.allowed) << c.name;
        // Only the name is judged here, as files are opened later: the 27 letters name no existing
        // file and are still accepted. Four rows are allowed, well within the queue, so a refusal
        // comes from the name.
        EXPECT_EQ(Add(0, c.name.c_str(), 0, 64), c.allowed) << c.name;
    }
    EXPECT_FALSE(IOP_Stream_IsFileNameAllowed(nullptr));
    // 0xFFFFFF00 + 0x200 is 0x100000100, which would wrap to 0x100 in 32 bits.
    EXPECT_FALSE(Add(0, "MUSIC.BIN", 0xFFFFFF00u, 0x200)) << "a stretch past 4 GiB";
}

TEST_F(StreamLayer, AFileOnlyOnTheHostIsFoundThereAndAMissingFilePlaysSilence)
{
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "HOSTONLY.BIN", 0, 2048));
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "NOWHERE.BIN", 0, 1500));
    Start();
    Ticks(5);
    const std::string text = Iop_TakeConsoleText();
    EXPECT_NE(text.find("Could not open file 'cdrom0:\\HOSTONLY.BIN;1', trying 'host:HOSTONLY.BIN' instead\n"),
              std::string::npos);
    std::vector<uint8_t> expected = Pattern(7, 2048);
    // The missing file yields zeros for its full 1500 bytes, so whatever follows it would keep its
    // timing. The two files make two blocks each, within the five updates.
    expected.resize(2048 + 1500, 0);
    EXPECT_EQ(consumer.got, expected);
    EXPECT_EQ(IOP_Stream_GetOpenFiles(), 0u);
}

TEST_F(StreamLayer, CloseAllClosesTheStreamsFilesAndTheyOpenAgainForTheirNextBlock)
{
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "MUSIC.BIN", 0, 3000));
    Start();
    Ticks(1);
    ASSERT_NE(IOP_Stream_GetOpenFiles(), 0u);
    Run([] { IOP_Stream_CloseAllOpenFiles(); return 0; });
    EXPECT_EQ(IOP_Stream_GetOpenFiles(), 0u);
    EXPECT_EQ(Iop_TakeConsoleText().find("all files should be closed now"), std::string::npos);
    Ticks(3);
    // Equality over the whole stretch shows that reopening resumed at the right offset: nothing
    // was skipped or read twice.
    EXPECT_EQ(consumer.got, Slice(Pattern(5, 5000), 0, 3000));
}

TEST_F(StreamLayer, BlockSizesAreCheckedAtInit)
{
    IOP_Stream other;
    // In turn: the smallest valid size, below 64, not a multiple of 64, larger than its buffer,
    // and zero.
    const struct {
        uint32_t block, buffer;
        bool ok;
    } cases[] = {{64, 64, true}, {32, 64, false}, {100, 128, false}, {128, 64, false}, {0, 16, false}};
    for (const auto& c : cases) {
        std::memset(&other, 0, sizeof other);
        const int r = Run([&] { return int(IOP_Stream_Init(&other, 1, c.block, c.buffer, nullptr, nullptr)); });
        EXPECT_EQ(r == 1, c.ok) << c.block << " " << c.buffer;
        // An accepted stream must be stopped and released before the next case clears the same
        // object.
        if (r == 1)
            Run([&] { IOP_Stream_Stop(&other); IOP_Stream_Deinit(&other); return 0; });
    }
    EXPECT_NE(Iop_TakeConsoleText().find("Bad block size, must be >= 64, and a multiple of 64"), std::string::npos);
}

TEST_F(StreamLayer, AStreamFileWrittenByTheToolComesBackThroughTheReader)
{
    std::vector<std::vector<int16_t>> pcm(2);
    for (int i = 0; i < 3000; i++) {
        pcm[0].push_back(int16_t((i * 37) % 20000 - 10000));
        pcm[1].push_back(int16_t(8000 * ((i / 50) % 2) - 4000));
    }
    // One stream block then holds exactly 512 bytes of the first sound followed by 512 of the
    // second. The two signals differ, a ramp and a square wave, so swapped halves would show.
    const uint32_t interleave = kBlock / 2;
    const std::vector<uint8_t> file = StreamFile_Encode(pcm, 22050, interleave);
    ASSERT_FALSE(file.empty());
    disc.Write("STEREO.STR", file);
    ASSERT_TRUE(Cdvd_OpenFolder(disc.Path()));
    ZKAUDIOSTREAMFILE_HEADER header;
    std::vector<std::vector<uint8_t>> sounds;
    std::string error;
    ASSERT_TRUE(StreamFile_Read(file, &header, &sounds, &error)) << error;
    EXPECT_EQ(header.NumSounds, 2u);
    EXPECT_EQ(header.SampleRate, 22050u);
    EXPECT_EQ(header.InterleavingBlockSize, interleave);
    for (const auto& s : sounds)
        for (size_t b = 0; b < s.size(); b += 16)
            ASSERT_EQ(s[b + 1], 2) << "every block repeats, none ends";

    // Starting behind the header keeps stream blocks in step with the interleave.
    ASSERT_TRUE(Add(IOP_STREAMFILE_OWNED, "STEREO.STR", kStreamFileHeaderBytes,
                    uint32_t(file.size()) - kStreamFileHeaderBytes));
    Start();
    Ticks(int(file.size() / kBlock) + 2);
    ASSERT_EQ(consumer.got.size(), file.size() - kStreamFileHeaderBytes);
    for (size_t i = 0; i < consumer.sizes.size(); i++) {
        // Stepping by kBlock relies on every delivered block being full, so the sound data has to
        // be a whole number of interleaved pairs.
        const uint8_t* b = consumer.got.data() + i * kBlock;
        EXPECT_EQ(std::vector<uint8_t>(b, b + interleave), Slice(sounds[0], i * interleave, interleave)) << i;
        EXPECT_EQ(std::vector<uint8_t>(b + interleave, b + kBlock), Slice(sounds[1], i * interleave, interleave)) << i;
    }

    std::vector<uint8_t> bad = file;
    bad[0] = 3;
    EXPECT_FALSE(StreamFile_Read(bad, &header, &sounds, &error));
    EXPECT_FALSE(StreamFile_Read(std::vector<uint8_t>(file.begin(), file.begin() + 20), &header, &sounds, &error));
    // Sound data comes in 16-byte blocks, and 100 is six of them and 4 bytes over.
    EXPECT_TRUE(StreamFile_Encode(pcm, 22050, 100).empty()) << "an interleave of part blocks";
}

} // namespace
