// The audio module ZKAUDIO.IRX driven as the EE drives it: command blocks by
// SIF RPC to server 0x12345, the reply record back, the sound processor's
// mix and its WAV output checked against the decoder.
#include "iop_fixture.h"

#include "../../ps2/iop/code/irx/zkaudio/iop_audio.h"
#include "../../ps2/iop/code/irx/zkaudio/zkchecksum.h"
#include "../../ps2/iop/code/irx/zkioplib/zkioplib.h"
#include "Platform/host/host.h"
#include "Platform/iopload/iopload.h"
#include "Platform/spu2/spu2.h"
#include "Platform/spu2/spu2_output.h"
#include "lib/adpcm_encode.h"
#include "lib/stream_writer.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace iop;
using iop_test::IopTest;
using iop_test::TempDir;

namespace {

// One command block as the EE's client lays it out.
struct Block {
    // Word 0 counts the commands and word 1 is the check over the whole block. The zero fill
    // matters because that check also covers the unused tail.
    uint32_t w[IOP_AUDIO_BLOCK_WORDS] = {};
    // Next free word; commands begin at word 2, behind the count and the block's check.
    uint32_t pos = 2;
    // Word index where each command begins, which is also where its own check sits. Seal walks
    // this list, and tests use it to damage one chosen command.
    std::vector<uint32_t> starts;

    // Appends one command: a word for its check, a word with the id in the low half and the
    // payload length in words in the high half, then the payload. There is no bounds check, so a
    // caller must keep pos + 2 + words within IOP_AUDIO_BLOCK_WORDS. The checks stay unset until
    // Seal.
    template <class T>
    Block& Add(uint16_t id, const T& payload)
    {
        // Rounds up to whole words: a payload of 6 bytes takes 2 words, and its last 2 bytes stay
        // zero from the block's initial fill.
        const uint32_t words = (sizeof(T) + 3) / 4;
        starts.push_back(pos);
        w[pos + 1] = id | words << 16;
        std::memcpy(&w[pos + 2], &payload, sizeof payload);
        pos += 2 + words;
        w[0]++;
        return *this;
    }
    Block& Param(uint16_t reg, uint16_t value) { return Add(IOP_AUDIO_CMD_SPU2_PARAM_SET, IOP_AUDIO_CMD_SPU2_SET{reg, 0, value}); }
    // The 32-bit value travels as two halves, high first: voice bit 18, 0x00040000, is sent as
    // 0x0004 and 0x0000.
    Block& Switch(uint16_t reg, uint32_t value)
    {
        return Add(IOP_AUDIO_CMD_SPU2_SWITCH_SET, IOP_AUDIO_CMD_SPU2_SET{reg, uint16_t(value >> 16), uint16_t(value)});
    }
    Block& Addr(uint16_t reg, uint32_t value)
    {
        return Add(IOP_AUDIO_CMD_SPU2_ADDRESS_SET, IOP_AUDIO_CMD_SPU2_SET{reg, uint16_t(value >> 16), uint16_t(value)});
    }
    Block& Stream(uint16_t id, uint16_t stream) { return Add(id, IOP_AUDIO_CMD_STREAM{stream}); }
    Block& Voice(uint16_t id, uint16_t voice) { return Add(id, IOP_AUDIO_CMD_VOICE{voice}); }
    Block& Config(uint16_t stream, uint32_t size, uint16_t sounds)
    {
        return Add(IOP_AUDIO_CMD_STREAM_BUFFER_CONFIG,
                   IOP_AUDIO_CMD_STREAM_BUFFER{stream, 48000, uint16_t(size >> 16), uint16_t(size), sounds});
    }
    Block& Ring(uint16_t stream, uint8_t sound, uint8_t voice, uint32_t address, uint32_t size)
    {
        return Add(IOP_AUDIO_CMD_STREAM_VOICE_CONFIG,
                   IOP_AUDIO_CMD_STREAM_VOICE{stream, sound, voice, uint16_t(address >> 16), uint16_t(address),
                                              uint16_t(size >> 16), uint16_t(size)});
    }
    // The name is cut at the field's size and, if it fills the field, carries no terminator.
    // Shorter names end in the zeros of c{}. Start and end are byte offsets into the file, split
    // like the other 32-bit values.
    Block& File(uint16_t stream, uint16_t flags, const std::string& name, uint32_t start, uint32_t end)
    {
        IOP_AUDIO_CMD_ADDBANKFILE c{};
        c.iStream = stream;
        c.StreamFlags = flags;
        std::memcpy(c.zFileName, name.data(), std::min<size_t>(name.size(), sizeof c.zFileName));
        c.OffsetStartH = uint16_t(start >> 16);
        c.OffsetStartL = uint16_t(start);
        c.OffsetEndH = uint16_t(end >> 16);
        c.OffsetEndL = uint16_t(end);
        return Add(IOP_AUDIO_CMD_STREAM_ADDBANKFILE, c);
    }

    // Command checks are computed before the block's, because the block's check runs over them
    // too. Sealing again gives the same result, since each check word is cleared first.
    Block& Seal()
    {
        for (uint32_t s : starts) {
            // The check word counts as zero in its own sum. The sum covers the two header words (8
            // bytes) and the payload, so a 2-word payload is checked over 16 bytes.
            w[s] = 0;
            w[s] = ZkChecksum_Memory(&w[s], 8 + 4 * (w[s + 1] >> 16));
        }
        return SealBlock();
    }
    // The block's own check only (after a test has changed the block).
    Block& SealBlock()
    {
        // Runs over the full array and not just the words in use, so a flipped bit in the tail
        // also spoils the check.
        w[1] = 0;
        w[1] = ZkChecksum_Memory(w, sizeof w);
        return *this;
    }
};

// Voice selector to be ORed into a register id: the core in bit 0, the voice within its core from
// bit 1 up. Voice 26 is voice 2 of core 1, so it gives 1 | 2 << 1 = 5.
uint16_t Bits(int voice) { return uint16_t((voice / 24) | ((voice % 24) << 1)); }

// Saturates instead of wrapping: 40000 becomes 32767.
int16_t Clamp16(int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); }

// What the mix gives for one sample of a voice of core 1 at full envelope:
// its volume, then core 1's master volume.
int16_t Heard(int32_t s, int32_t volume, int32_t master)
{
    // Full envelope is 0x7FFF, just under one, so it still costs a little. Each step rounds down
    // by itself and the three cannot be merged: 12000 becomes 11999, at volume 0x3000 then 8999,
    // at master 0x3FFF then 8998.
    s = (s * 0x7FFF) >> 15;
    const int32_t dry = Clamp16((s * volume) >> 14);
    return Clamp16((dry * master) >> 14);
}

// Gives 28 samples for each 16-byte block; an incomplete block at the end is ignored.
std::vector<int16_t> Decode(const std::vector<uint8_t>& adpcm)
{
    std::vector<int16_t> out;
    // The history lives outside the loop because each block is predicted from the last samples of
    // the one before. Clearing it per block would give other samples than a voice that plays
    // straight through.
    int32_t hist[2] = {};
    for (size_t b = 0; b + 16 <= adpcm.size(); b += 16) {
        int16_t s[28];
        Spu2_DecodeBlock(adpcm.data() + b, hist, s);
        out.insert(out.end(), s, s + 28);
    }
    return out;
}

// Three quarters of full scale, as Heard shifts by 14 and 0x4000 would be one.
constexpr int kVolume = 0x3000;
constexpr int kMaster = 0x3FFF;

class AudioModule : public IopTest {
protected:
    // Loads both modules into a fresh IOP with a clock that moves only when a test advances it,
    // then binds the RPC client. Sound memory is reset and patterned before ZKAUDIO.IRX starts, so
    // that a test can tell which bytes the module wrote.
    void SetUp() override
    {
        IopTest::SetUp();
        Iop_SetClock(IopClock::Stepped);
        Spu2_Reset();
        std::memset(Spu2_GetMemory(), 0xAB, 0x6000);
        ASSERT_TRUE(Cdvd_OpenFolder(disc.Path()));
        hostArg = host.Path();
        // Host_ParseArgs takes char* arguments, so the strings must sit in writable arrays;
        // literals would not convert.
        char prog[] = "test", opt[] = "--host";
        char* argv[] = {prog, opt, hostArg.data()};
        ASSERT_TRUE(Host_ParseArgs(3, argv));
        int r = -1;
        ASSERT_GE(sceSifLoadStartModule("cdrom0:\\MODULES\\ZKIOPLIB.IRX;1", 0, nullptr, &r), 0);
        // The count is compared with its earlier value, as other tests in the same process may
        // have loaded the module before.
        const int loads = IopLoad_GetLoadCount("ZKAUDIO.IRX");
        ASSERT_GE(sceSifLoadStartModule("cdrom0:\\MODULES\\ZKAUDIO.IRX;1", 0, nullptr, &r), 0);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(IopLoad_GetLoadCount("ZKAUDIO.IRX"), loads + 1);
        Iop_WaitIdle();
        std::memset(&client, 0, sizeof client);
        // A bind can return 0 without having found a server, in which case client.server is null.
        // Both are therefore checked, after Iop_WaitIdle has let the module's threads run.
        ASSERT_EQ(sceSifBindRpc(&client, IOP_AUDIO_RPC_ID, 0), 0);
        ASSERT_TRUE(client.server);
        startText = Iop_TakeConsoleText();
    }
    void TearDown() override
    {
        // Replies injected but not used up by a test are cancelled here, or they could answer the
        // next test's calls.
        IOP_Audio_InjectBadPacketReplies(0);
        IopTest::TearDown();
        Spu2_Reset();
    }

    // Sends the block exactly as it stands, without sealing it, so tests can pass damaged ones.
    // The call blocks until the reply is in, and Iop_WaitIdle then lets the module's other threads
    // finish their work before the test looks at any state.
    IOP_REPLY_TO_EE Call(int function, const Block& b, int size = IOP_AUDIO_BLOCK_BYTES)
    {
        uint8_t* rq = iop_test::EeScratch(0);
        // Request and reply share the scratch area, so a block may not be larger than 4096 bytes.
        uint8_t* rp = iop_test::EeScratch(4096);
        std::memcpy(rq, b.w, sizeof b.w);
        // The reply area starts as 0xEE, so fields the module fails to write cannot pass for
        // zeros.
        std::memset(rp, 0xEE, IOP_AUDIO_REPLY_AREA_BYTES);
        EXPECT_EQ(sceSifCallRpc(&client, function, 0, rq, size, rp, IOP_AUDIO_REPLY_AREA_BYTES, nullptr, nullptr), 0);
        Iop_WaitIdle();
        IOP_REPLY_TO_EE r;
        std::memcpy(&r, rp, sizeof r);
        return r;
    }
    // Takes the block by value: the caller's copy stays unsealed and can be extended or sent
    // again.
    IOP_REPLY_TO_EE Send(Block b) { return Call(IOP_AUDIO_COMMAND_BLOCK, b.Seal()); }
    // A block with no commands is still answered with a full reply record.
    IOP_REPLY_TO_EE Poll() { return Send(Block{}); }
    // One microsecond more than the period, so the module's timer is certain to be due.
    static void Tick() { Iop_AdvanceTime(kIopTimerPeriodUsec + 1); }

    // Core 1 sends its voices to the speakers at the master volume.
    static Block Speakers()
    {
        Block b;
        // The 1 ORed into each register id selects core 1.
        b.Param(kSdMixSwitches | 1, kSdMixVoicesDryLeft | kSdMixVoicesDryRight)
            .Param(kSdMasterVolumeLeft | 1, kMaster)
            .Param(kSdMasterVolumeRight | 1, kMaster);
        return b;
    }
    // A voice of core 1 at full envelope, dry on both sides.
    static void VoiceSetUp(Block& b, int voice, uint16_t pitch)
    {
        // Sets volume, envelope, pitch and dry routing, but no address and no key-on; those come
        // from the test or from the stream. A pitch of 0x1000 plays one sample per output frame,
        // and 0x0800 takes two frames per sample.
        b.Param(kSdVolumeLeft | Bits(voice), kVolume)
            .Param(kSdVolumeRight | Bits(voice), kVolume)
            .Param(kSdEnvelope1 | Bits(voice), 0x000F)
            .Param(kSdEnvelope2 | Bits(voice), 0x0000)
            .Param(kSdPitch | Bits(voice), pitch)
            .Switch(kSdDryMixLeft | 1, 1u << (voice % 24))
            .Switch(kSdDryMixRight | 1, 1u << (voice % 24));
    }

    // The folder behind cdrom0: and the one given as --host.
    TempDir disc, host;
    // A member because its buffer is handed out as a mutable argv entry.
    std::string hostArg;
    SifRpcClientData client;
    std::string startText;
};

TEST_F(AudioModule, StartsItsThreadsAndServerAndWritesOnlyTheSilentLoop)
{
    EXPECT_NE(startText.find("\n\nIOP start()\n"), std::string::npos);
    EXPECT_NE(startText.find("iop_api::start() Thread Started OK\n"), std::string::npos);
    EXPECT_NE(startText.find("Free="), std::string::npos);
    const uint8_t* m = Spu2_GetMemory();
    EXPECT_EQ(m[0x5010], 0);
    // With end, repeat and loop start in the same block, a voice that reaches it circles in these
    // 16 bytes for good, playing zeros.
    EXPECT_EQ(m[0x5011], kSpu2FlagEnd | kSpu2FlagRepeat | kSpu2FlagLoopStart);
    for (int i = 2; i < 16; i++)
        EXPECT_EQ(m[0x5010 + i], 0) << i;
    // The bytes on either side still hold the fixture's pattern, so exactly 0x5010 to 0x501F was
    // written here.
    EXPECT_EQ(m[0x500F], 0xAB);
    EXPECT_EQ(m[0x5020], 0xAB) << "the client's arena starts here";
    const IOP_REPLY_TO_EE r = Poll();
    EXPECT_EQ(r.Status, IOP_REPLY_TO_EE_STATUS_SUCCESS);
    EXPECT_EQ(r.OpenFiles, 0u);
    EXPECT_EQ(IOP_Audio.SilenceThreshold, 0x4000u);
    EXPECT_EQ(IOP_Audio.SilenceSize, 8192u);
}

TEST_F(AudioModule, AKeyedVoiceSoundsInTheWavAsTheDecoderPlaysItsBlockAtItsPitchAndVolume)
{
    // Six blocks of a tone; the last ends without repeating (into silence).
    std::vector<int16_t> pcm(168);
    for (size_t i = 0; i < pcm.size(); i++)
        pcm[i] = int16_t(12000 * std::sin(double(i) * 0.3));
    std::vector<uint8_t> adpcm = Adpcm_Encode(pcm.data(), pcm.size(), -1);
    // 168 samples are 6 blocks of 28, and 6 times 16 bytes is 96.
    ASSERT_EQ(adpcm.size(), 96u);
    const uint32_t at = 0x10000;
    std::memcpy(Spu2_GetMemory() + at, adpcm.data(), adpcm.size());
    const std::vector<int16_t> x = Decode(adpcm);
    const int voice = 24 + 2;

    const std::string wav = disc.Path() + "/out.wav";
    Spu2OutputConfig config;
    config.wavPath = wav;
    ASSERT_TRUE(Spu2_StartOutput(config));
    Block b = Speakers();
    VoiceSetUp(b, voice, 0x0800); // half speed: every other frame between two samples
    // At its end the voice moves to the loop address. Aimed at the silent loop, it neither repeats
    // the tone nor runs on into whatever lies behind it.
    b.Addr(kSdStartAddress | Bits(voice), at).Addr(kSdLoopAddress | Bits(voice), IOP_AUDIO_SILENT_LOOP_ADDRESS);
    // Key-on goes last: commands run in order, and the voice must find its addresses and volumes
    // already set when it starts.
    b.Switch(kSdKeyOn | 1, 1u << (voice % 24));
    ASSERT_EQ(Send(b).Status, IOP_REPLY_TO_EE_STATUS_SUCCESS);
    Spu2_OnFields(1);
    // Output is stopped before the file is read, so that the header and all frames are on disk.
    Spu2_StopOutput();

    std::ifstream in(wav, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Each frame is 4 bytes: a 16-bit left and a 16-bit right sample.
    ASSERT_EQ(bytes.size(), size_t(kSpu2WavHeaderBytes) + kSpu2FramesPerField * 4);
    auto frame = [&](int f, int side) {
        const uint8_t* p = bytes.data() + kSpu2WavHeaderBytes + f * 4 + side * 2;
        return int16_t(p[0] | p[1] << 8);
    };
    // From the third frame the envelope is full.
    for (int f = 2; f < 2 * 168 - 4; f++) {
        // At half speed frames 2i and 2i + 1 belong to sample i. The odd one lies halfway to the
        // next sample, 2048 / 4096, rounded down: between 100 and 107 it is 100 + (7 * 2048 >> 12)
        // = 103. The loop stops 4 frames early so that x[i + 1] exists.
        const int i = f / 2;
        const int32_t s = (f % 2) ? x[size_t(i)] + ((x[size_t(i) + 1] - x[size_t(i)]) * 2048 >> 12) : x[size_t(i)];
        ASSERT_EQ(frame(f, 0), Heard(s, kVolume, kMaster)) << f;
        ASSERT_EQ(frame(f, 1), frame(f, 0)) << f;
    }
    for (int f = 2 * 168 + 4; f < kSpu2FramesPerField; f++)
        ASSERT_EQ(frame(f, 0), 0) << "silent after its end, frame " << f;

    // Its end reaches the EE once; a voice flagged as looping would not report.
    Tick();
    IOP_REPLY_TO_EE r = Poll();
    // Each core has its own mask of 24 voices; voice 26 is bit 2 of core 1. After the next tick
    // the bit must be gone, because an end is reported only once.
    EXPECT_EQ(r.Core_ENDX[1], 1u << (voice % 24));
    EXPECT_EQ(r.Core_ENDX[0], 0u);
    EXPECT_EQ(r.Voice_NAX[voice], IOP_AUDIO_SILENT_LOOP_ADDRESS);
    Tick();
    EXPECT_EQ(Poll().Core_ENDX[1], 0u);
}

TEST_F(AudioModule, ABlockWithABadCheckIsAnsweredResendAndNothingOfItIsApplied)
{
    Block b;
    b.Param(kSdPitch | Bits(5), 0x1234).Add(IOP_AUDIO_CMD_VOICE_FLAG_SET, IOP_AUDIO_CMD_VOICE_FLAGS{5, 2});
    b.Seal();
    // Each fault flips one bit of a sealed block. Bit 0 of the count turns 2 commands into 3, bit
    // 16 of word 3 changes the first command's payload length, and word 400 lies behind the last
    // command, where only the block's own check can notice it.
    const struct {
        const char* what;
        int word, bit;
    } faults[] = {{"count", 0, 0}, {"check word", 1, 3}, {"a command", 3, 16}, {"the unused tail", 400, 7}};
    for (const auto& f : faults) {
        Block bad = b;
        bad.w[f.word] ^= 1u << f.bit;
        const IOP_REPLY_TO_EE r = Call(IOP_AUDIO_COMMAND_BLOCK, bad);
        EXPECT_EQ(r.Status, IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND) << f.what;
        // Both commands are looked at: neither the pitch nor the flag may have changed, even when
        // the damage lies outside them.
        EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(5)), 0) << f.what;
        EXPECT_EQ(IOP_Audio.aVoiceFlags[5], 0) << f.what;
    }
    // Function 0, an unknown function and a short block change nothing either.
    EXPECT_EQ(Call(IOP_AUDIO_COMMAND_SINGLE, b).Status, IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND);
    // The 2 in the expected message equals the block's first word, the count of its two commands.
    EXPECT_EQ(Call(7, b).Status, IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND);
    EXPECT_NE(Iop_TakeConsoleText().find("iop_audio::IOP_ProcessEECommands() unknown command 7, data = 2 \n"),
              std::string::npos);
    EXPECT_EQ(Call(IOP_AUDIO_COMMAND_BLOCK, b, 1024).Status, IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND);
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(5)), 0);
    // The host's injected bad-packet answers, then the block itself.
    IOP_Audio_InjectBadPacketReplies(2);
    // The same sealed block is sent three times, as a client that resends would do. The first two
    // answers are the injected ones and leave the pitch at 0; only the third call applies the
    // commands.
    EXPECT_EQ(Call(IOP_AUDIO_COMMAND_BLOCK, b).Status, IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND);
    EXPECT_EQ(Call(IOP_AUDIO_COMMAND_BLOCK, b).Status, IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND);
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(5)), 0);
    EXPECT_EQ(Call(IOP_AUDIO_COMMAND_BLOCK, b).Status, IOP_REPLY_TO_EE_STATUS_SUCCESS);
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(5)), 0x1234);
    EXPECT_EQ(IOP_Audio.aVoiceFlags[5], 2);
}

TEST_F(AudioModule, ACommandWithABadCheckIsSkippedAndTheRestRun)
{
    Block b;
    b.Param(kSdPitch | Bits(1), 0x0100).Param(kSdPitch | Bits(2), 0x0200).Param(kSdPitch | Bits(3), 0x0300);
    b.Seal();
    b.w[b.starts[1]] ^= 0x10; // the second command's own check
    // Only the block's check is renewed. Seal would also repair the damaged command, and without
    // SealBlock the whole block would be refused instead of one command.
    b.SealBlock();
    EXPECT_EQ(Call(IOP_AUDIO_COMMAND_BLOCK, b).Status, IOP_REPLY_TO_EE_STATUS_SUCCESS);
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(1)), 0x0100);
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(2)), 0);
    // The third pitch arrives because the damaged command's length word is intact, so the module
    // can still step over it.
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(3)), 0x0300);
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "IOP_ProcessEECommandBlock: CRC FAILED, skipping command"), 1);
}

TEST_F(AudioModule, ABlockWhoseCommandsWalkPastItsEndIsRejectedWhole)
{
    Block counted;
    counted.Param(kSdPitch | Bits(1), 0x0100);
    Block longer;
    longer.Param(kSdPitch | Bits(1), 0x0100);
    longer.Add(IOP_AUDIO_CMD_VOICE_FLAG_SET, IOP_AUDIO_CMD_VOICE_FLAGS{1, 2});
    longer.Seal();
    // Written after Seal; the loop below then renews the block's check. The checksum therefore
    // holds, and the refusal has to come from the walk over the commands.
    longer.w[longer.starts[1] + 1] = IOP_AUDIO_CMD_VOICE_FLAG_SET | 600u << 16;
    counted.Seal();
    // The zeros behind the one real command read as commands with no payload, two words each, so
    // 300 of them need 600 words.
    counted.w[0] = 300; // 300 commands of two words cannot fit
    for (Block* b : {&counted, &longer}) {
        EXPECT_EQ(Call(IOP_AUDIO_COMMAND_BLOCK, b->SealBlock()).Status, IOP_REPLY_TO_EE_STATUS_BAD_PACKET_PLEASE_RESEND);
        // The first command is valid in both blocks, yet it must not run: the walk has to be
        // checked to the end before anything is applied.
        EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(1)), 0);
    }
    // Exactly filling the block is fine.
    Block full;
    // Stops with three words left, just enough for the last command: two header words and one word
    // of payload.
    while (full.pos + 4 <= IOP_AUDIO_BLOCK_WORDS)
        full.Add(IOP_AUDIO_CMD_VOICE_FLAG_SET, IOP_AUDIO_CMD_VOICE_FLAGS{9, 1});
    full.Add(IOP_AUDIO_CMD_VOICE_FLAG_SET, IOP_AUDIO_CMD_VOICE_FLAGS{9, 2});
    ASSERT_EQ(full.pos, IOP_AUDIO_BLOCK_WORDS);
    EXPECT_EQ(Send(full).Status, IOP_REPLY_TO_EE_STATUS_SUCCESS);
    // The flags accumulate, 1 | 2 = 3, which shows that the last command ran as well as those
    // before it.
    EXPECT_EQ(IOP_Audio.aVoiceFlags[9], 3);
}

TEST_F(AudioModule, PauseResumeAndKeyOnKeepThePausedPitchOfExactlyTheirVoices)
{
    Block b;
    b.Param(kSdPitch | Bits(3), 0x0800).Param(kSdPitch | Bits(4), 0x0900);
    // By the second pause of voice 3 its pitch register already holds 0. Saving it again would
    // lose 0x0800.
    b.Voice(IOP_AUDIO_CMD_VOICE_PAUSE, 3).Voice(IOP_AUDIO_CMD_VOICE_PAUSE, 4).Voice(IOP_AUDIO_CMD_VOICE_PAUSE, 3);
    Send(b);
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(3)), 0);
    EXPECT_EQ(IOP_Audio.Pitch_Paused[3], 0x0800u) << "a second pause keeps the first one's pitch";
    EXPECT_EQ(IOP_Audio.IsPaused[4], 1);
    // A key-on of voice 3 ends its pause and drops the saved pitch; voice 4, also on core 0, must
    // stay paused.
    Send(Block().Switch(kSdKeyOn | 0, 1u << 3));
    EXPECT_EQ(IOP_Audio.IsPaused[3], 0);
    EXPECT_EQ(IOP_Audio.Pitch_Paused[3], 0u);
    EXPECT_EQ(IOP_Audio.IsPaused[4], 1);
    // The second resume of voice 4 finds it running and must leave 0x0900 alone.
    Send(Block().Voice(IOP_AUDIO_CMD_VOICE_RESUME, 4).Voice(IOP_AUDIO_CMD_VOICE_RESUME, 4).Voice(IOP_AUDIO_CMD_VOICE_RESUME, 3));
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(4)), 0x0900);
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(3)), 0) << "a voice not paused is not resumed";
}

TEST_F(AudioModule, IndicesAndSizesFromTheEeAreCheckedAndTheirCommandSkipped)
{
    Send(Block().Config(0, 2048, 1));
    ASSERT_TRUE(IOP_Audio.aAudioStreams[0].bActive);
    // Values sit just past a limit or would look valid after truncation: voice 300 cut to a byte
    // is 44, and stream 65535 as a signed 16-bit number is -1. The ring at 0x1FF000 with 0x2000
    // bytes would end at 0x201000, beyond the 2 MB of sound memory, and 0x20008 is no multiple of
    // 16.
    const struct {
        const char* what;
        Block block;
    } cases[] = {
        {"flag of voice 48", Block().Add(IOP_AUDIO_CMD_VOICE_FLAG_SET, IOP_AUDIO_CMD_VOICE_FLAGS{48, 1})},
        {"pause of voice 300", Block().Voice(IOP_AUDIO_CMD_VOICE_PAUSE, 300)},
        {"resume of voice 48", Block().Voice(IOP_AUDIO_CMD_VOICE_RESUME, 48)},
        {"stream 8", Block().Config(8, 2048, 1)},
        {"no sounds", Block().Config(1, 2048, 0)},
        {"three sounds", Block().Config(1, 2048, 3)},
        {"no IOP buffer", Block().Config(1, 0, 1)},
        {"IOP buffer past memory", Block().Config(1, 0xFFFFFFF0u, 2)},
        {"configured twice", Block().Config(0, 4096, 2)},
        {"sound 1 of a mono stream", Block().Ring(0, 1, 30, 0x20000, 4096)},
        {"voice 48 for a ring", Block().Ring(0, 0, 48, 0x20000, 4096)},
        {"ring of 0 bytes", Block().Ring(0, 0, 30, 0x20000, 0)},
        {"ring past sound memory", Block().Ring(0, 0, 30, 0x1FF000, 0x2000)},
        {"ring not on a block", Block().Ring(0, 0, 30, 0x20008, 4096)},
        {"start without a ring", Block().Stream(IOP_AUDIO_CMD_STREAM_START, 0)},
        {"start of stream 9", Block().Stream(IOP_AUDIO_CMD_STREAM_START, 9)},
        {"signal of a free slot", Block().Stream(IOP_AUDIO_CMD_STREAM_SIGNAL, 5)},
        {"release of stream 8", Block().Stream(IOP_AUDIO_CMD_STREAM_BUFFER_RELEASE, 8)},
        {"stop of stream 65535", Block().Stream(IOP_AUDIO_CMD_STREAM_STOP, 65535)},
        {"file for stream 8", Block().File(8, 0, "MUSIC.STR", 0, 100)},
        {"unknown command", Block().Add(99, IOP_AUDIO_CMD_DUMMY{0})},
        {"short payload", Block().Add(IOP_AUDIO_CMD_STREAM_VOICE_CONFIG, IOP_AUDIO_CMD_STREAM{0})},
    };
    for (const auto& c : cases) {
        Block b = c.block;
        b.Param(kSdPitch | Bits(7), 0x0777); // the rest of the block still runs
        const IOP_REPLY_TO_EE r = Send(b);
        EXPECT_EQ(r.Status, IOP_REPLY_TO_EE_STATUS_SUCCESS) << c.what;
        EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(7)), 0x0777) << c.what;
        // Puts the pitch back to 0, so that the next case cannot pass on this one's value.
        Send(Block().Param(kSdPitch | Bits(7), 0));
        EXPECT_EQ(r.AudioStream_Flags[0], 0u) << c.what;
    }
    for (int s = 1; s < IOP_AUDIO_NUM_STREAMS; s++)
        EXPECT_FALSE(IOP_Audio.aAudioStreams[s].bActive) << s;
    // Stream 0 keeps its first setup: the second one asked for two sounds, and no refused ring
    // left a size behind.
    EXPECT_EQ(IOP_Audio.aAudioStreams[0].NumSounds, 1u);
    EXPECT_EQ(IOP_Audio.aAudioStreams[0].aSounds[0].SPU2_BufferSize, 0u);
    for (uint8_t f : IOP_Audio.aVoiceFlags)
        EXPECT_EQ(f, 0);
}

TEST_F(AudioModule, TheBankFileQueueHoldsFortyEightAndAStopDropsOnlyItsStreamsRequests)
{
    Send(Block().Config(0, 2048, 1).Config(1, 2048, 1));
    const int refusedBefore = CountOf(Iop_TakeConsoleText(), "queue was full");
    EXPECT_EQ(refusedBefore, 0);
    // All in one IOP turn, so that the bank-file thread cannot drain the queue.
    const IOP_AUDIO_ADDBANKFILE_QUEUE& q = IOP_Audio.BankFileQueue;
    IOP_AUDIO_ADDBANKFILE_QUEUE full{}, stopped{};
    int pending = -1;
    Iop_RunInThread(
        [&] {
            // Two rounds of 30 ask for 60 files, so 48 fit and 12 are refused. Even numbers go to
            // stream 0 and odd ones to stream 1, which puts 24 of each in the queue.
            for (int round = 0; round < 2; round++) {
                Block b;
                for (int i = 0; i < 30; i++)
                    b.File(uint16_t(i % 2), 0, "FILE" + std::to_string(round * 30 + i) + ".STR", 0, 100);
                b.Seal();
                // Called directly and not by RPC, so that both rounds and the stop run without a
                // wait in between.
                IOP_ProcessEECommandBlock(b.w);
            }
            full = q;
            pending = IOP_Audio.aAudioStreams[0].BankFileAddSemaphore;
            Block b;
            b.Stream(IOP_AUDIO_CMD_STREAM_STOP, 0).Seal();
            IOP_ProcessEECommandBlock(b.w);
            stopped = q;
            return 0;
        },
        28);
    EXPECT_EQ(full.Num, IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE);
    EXPECT_EQ(full.High, IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE);
    // Only accepted requests count: stream 0 asked for 30 files, but 6 of those met a full queue.
    EXPECT_EQ(pending, 24);
    ASSERT_EQ(stopped.Num, 24);
    for (int i = 0; i < stopped.Num; i++) {
        // The queue is a ring, so entry i is found from iRead with wrap-around. The remaining
        // names must still be in order: FILE1, FILE3, up to FILE47 for i = 23.
        const IOP_AUDIO_CMD_ADDBANKFILE& n = stopped.aNodes[(stopped.iRead + i) % IOP_AUDIO_ADDBANKFILE_QUEUE_SIZE];
        EXPECT_EQ(n.iStream, 1);
        EXPECT_EQ(std::string(n.zFileName), "FILE" + std::to_string(2 * i + 1) + ".STR");
    }
    EXPECT_EQ(IOP_Audio.aAudioStreams[0].BankFileAddSemaphore, 0);
    Iop_WaitIdle();
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "IOP AUDIO - DID NOT ADD bank file to queue, queue was full\n"), 12);
    EXPECT_EQ(q.Num, 0) << "the thread hands the rest to stream 1";
    // Stream 1 was never started, so its 24 files stay in its own queue.
    EXPECT_EQ(IOP_Audio.aAudioStreams[1].FileStream.FileQueue.Num, 24);
    EXPECT_EQ(IOP_Audio.aAudioStreams[1].BankFileAddSemaphore, 0);
}

TEST_F(AudioModule, FileNamesThatDoNotFitOrLeaveTheDataFoldersAreDropped)
{
    Send(Block().Config(0, 2048, 1));
    IOP_AUDIO_CMD_ADDBANKFILE full{};
    std::memset(full.zFileName, 'A', sizeof full.zFileName); // 32 characters, no terminator
    full.OffsetEndL = 100;
    Block b;
    // Of the eight requests only the last is good. 28 characters are one too many and 27 just fit,
    // "A.BI" is one short of the minimum of five, three names leave the data folders, and
    // BACKWARD.STR ends before it starts.
    b.Add(IOP_AUDIO_CMD_STREAM_ADDBANKFILE, full)
        .File(0, 0, std::string(28, 'B'), 0, 100)
        .File(0, 0, "A.BI", 0, 100)
        .File(0, 0, "..\\..\\SECRET.TXT", 0, 100)
        .File(0, 0, "host:SECRET.TXT", 0, 100)
        .File(0, 0, "/etc/passwd", 0, 100)
        .File(0, 0, "BACKWARD.STR", 100, 50)
        .File(0, 0, std::string(27, 'C'), 0, 100);
    Send(b);
    Iop_WaitIdle();
    const std::string text = Iop_TakeConsoleText();
    EXPECT_EQ(CountOf(text, "file name too long"), 2);
    EXPECT_EQ(CountOf(text, "file name too short 'a.bin' is minimum"), 1);
    EXPECT_EQ(CountOf(text, "bad file name"), 3);
    const IOP_StreamFileQueue& q = IOP_Audio.aAudioStreams[0].FileStream.FileQueue;
    // Also covers BACKWARD.STR, whose refusal has no message checked above.
    ASSERT_EQ(q.Num, 1);
    EXPECT_EQ(std::string(q.aNodes[q.iRead].zFileName), std::string(27, 'C'));
    // The request was sent with flags 0; this bit is added by the module.
    EXPECT_EQ(q.aNodes[q.iRead].FileFlags, IOP_STREAMFILE_OWNED);
}

class AudioStreamPlay : public AudioModule {
protected:
    static constexpr uint32_t kRingAt = 0x20000;
    static constexpr int kVoice = 24 + 6;
    // The stream's shape: each block's bytes, the ring, the pitch, the sound's length.
    uint32_t kInterleave = 8192;
    // 12288 bytes, one and a half blocks, so the ring's end falls inside a block: the second block
    // starts at 8192 and must be split, 4096 bytes before the end and 4096 at the start.
    uint32_t kRing = kInterleave * 3 / 2;
    uint16_t pitch = 0x1000;
    // 20000 samples need 715 ADPCM blocks, 11440 bytes, which is more than one interleave block.
    int samples = 20000;

    void SetUp() override
    {
        AudioModule::SetUp();
        std::vector<std::vector<int16_t>> pcm(1);
        for (int i = 0; i < samples; i++)
            pcm[0].push_back(int16_t(9000 * std::sin(i * 0.05) + 3000 * std::sin(i * 0.71)));
        file = StreamFile_Encode(pcm, 48000, kInterleave);
        disc.Write("TUNE.STR", file);
        // Opened again because the base class opened the folder while it was still empty.
        ASSERT_TRUE(Cdvd_OpenFolder(disc.Path()));
        data.assign(file.begin() + kStreamFileHeaderBytes, file.end());
        // Patterns the ring and 256 bytes on each side, to reveal writes outside it. This must
        // follow AudioModule::SetUp, which resets the sound processor.
        std::memset(Spu2_GetMemory() + kRingAt - 256, 0x5A, kRing + 512);
    }

    void Configure(uint16_t fileFlags)
    {
        Block b = Speakers();
        VoiceSetUp(b, kVoice, pitch);
        // The order counts: the stream must exist before its ring is set, and a start without a
        // ring is refused. No key-on is sent, as the stream keys its voice itself once data is
        // there.
        b.Config(0, kInterleave, 1)
            .Ring(0, 0, kVoice, kRingAt, kRing)
            .File(0, fileFlags, "tune.str", kStreamFileHeaderBytes, uint32_t(file.size()))
            .Stream(IOP_AUDIO_CMD_STREAM_START, 0);
        ASSERT_EQ(Send(b).Status, IOP_REPLY_TO_EE_STATUS_SUCCESS);
        Iop_WaitIdle();
    }

    // One field: the mix, then the IOP's tick, then the frame's block.
    IOP_REPLY_TO_EE Field()
    {
        std::vector<int16_t> out(size_t(kSpu2FramesPerField) * 2);
        Spu2_Mix(out.data(), kSpu2FramesPerField);
        // Keeps the left samples only. They pile up over all calls, so a test that compares from
        // index 0 must clear heard at the right moment.
        for (size_t i = 0; i < out.size(); i += 2)
            heard.push_back(out[i]);
        Tick();
        return Poll();
    }

    std::vector<uint8_t> file, data;
    std::vector<int16_t> heard;
};

TEST_F(AudioStreamPlay, ALoopingStreamPlaysThroughItsRingAfterItsSignalAndStopsReportingItOnce)
{
    Configure(IOP_AUDIO_FILE_WAIT_SIGNAL | IOP_AUDIO_FILE_LOOP);
    IOP_REPLY_TO_EE r{};
    for (int i = 0; i < 3; i++)
        r = Field();
    EXPECT_EQ(r.AudioStream_Flags[0], IOP_AUDIOSTREAM_PLAYING) << "the block waits for its signal";
    // A looping file has no end to count down to, so the remaining bytes read as all ones.
    EXPECT_EQ(r.FileStream_RemainingBytes[0], 0xFFFFFFFFu);
    EXPECT_NE(r.OpenFiles, 0u);
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(kVoice)), 0) << "held silent until it plays";
    // Drops the silent fields, so that index 0 becomes the first frame after key-on.
    heard.clear();

    Send(Block().Stream(IOP_AUDIO_CMD_STREAM_SIGNAL, 0));
    Tick();
    r = Poll();
    EXPECT_EQ(r.AudioStream_Flags[0], IOP_AUDIOSTREAM_PLAYING | IOP_AUDIOSTREAM_KEYED_ON);
    EXPECT_EQ(IOP_Audio.aVoiceFlags[kVoice], 7);
    // The voice wraps by itself from the ring's end to its start.
    EXPECT_EQ(sceSdGetAddr(kSdLoopAddress | Bits(kVoice)), kRingAt);
    // The deltas cover only the time since the last reply, so the sum must begin with this one.
    int64_t played = r.FileStream_SPU2_DeltaBytes[0];
    int64_t read = r.FileStream_File_DeltaBytes[0];
    constexpr int kFields = 80; // 64000 samples: twice the file and more, three times the ring
    for (int i = 0; i < kFields; i++) {
        r = Field();
        ASSERT_EQ(r.Status, IOP_REPLY_TO_EE_STATUS_SUCCESS);
        ASSERT_EQ(r.Core_ENDX[1], 0u) << "the ring's ends are not reported";
        played += r.FileStream_SPU2_DeltaBytes[0];
        read += r.FileStream_File_DeltaBytes[0];
    }
    // What the voice played is the file's data, again and again, decoded in one run.
    std::vector<uint8_t> repeated;
    // Whole copies of the data until there is enough for all frames heard: 64000 frames need a
    // little over 36500 bytes.
    while (repeated.size() < heard.size() / 28 * 16 + 16)
        repeated.insert(repeated.end(), data.begin(), data.end());
    const std::vector<int16_t> x = Decode(repeated);
    for (size_t f = 2; f < heard.size(); f++)
        ASSERT_EQ(heard[f], Heard(x[f], kVolume, kMaster)) << "frame " << f;
    EXPECT_NEAR(double(played), kFields * kSpu2FramesPerField / 28.0 * 16, 2 * kInterleave);
    EXPECT_GE(read, played);
    // Looping must not queue the file anew on each pass.
    EXPECT_LE(IOP_Audio.aAudioStreams[0].FileStream.FileQueue.Num, 1);

    Send(Block().Stream(IOP_AUDIO_CMD_STREAM_STOP, 0));
    int stops = 0;
    for (int i = 0; i < 6; i++) {
        r = Field();
        // The stopped flag may show in just one of the six replies.
        stops += (r.FileStream_Flags[0] & IOP_STREAM_FLAG_STOPPED) != 0;
        EXPECT_EQ(r.AudioStream_Flags[0] & (IOP_AUDIOSTREAM_PLAYING | IOP_AUDIOSTREAM_KEYED_ON), 0u);
        EXPECT_EQ(r.FileStream_SPU2_DeltaBytes[0], 0);
    }
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(r.OpenFiles, 0u);
    EXPECT_EQ(r.FileStream_RemainingBytes[0], 0u);
    EXPECT_EQ(CountOf(Iop_TakeConsoleText(), "IOP: Clearing STOPPED flag for stream 0\n"), 1);

    Send(Block().Stream(IOP_AUDIO_CMD_STREAM_BUFFER_RELEASE, 0));
    EXPECT_FALSE(IOP_Audio.aAudioStreams[0].bActive);
    EXPECT_EQ(Iop_TakeConsoleText().find("release skipped"), std::string::npos);
}

TEST_F(AudioStreamPlay, AStreamThatRunsDryPlaysSilenceAndIsKeyedOffOnceItsDataHavePlayed)
{
    Configure(0);
    Tick(); // the first block keys the voice on
    IOP_REPLY_TO_EE r = Poll();
    int64_t played = 0;
    bool silenceSeen = false;
    // 40 fields give 32000 frames; this must stay above the decoded length plus the 400 silent
    // frames compared below.
    for (int i = 0; i < 40; i++) {
        r = Field();
        played += r.FileStream_SPU2_DeltaBytes[0];
        // Latched in the loop, because only the state at some moment counts and not the one at the
        // end.
        silenceSeen = silenceSeen || IOP_Audio.aAudioStreams[0].aSounds[0].bSilenceWritten;
    }
    EXPECT_TRUE(silenceSeen) << "under 16384 bytes left: silence behind the data";
    // The silence written behind the data must not be counted as played bytes.
    EXPECT_EQ(played, int64_t(data.size()));
    EXPECT_EQ(r.AudioStream_Flags[0], IOP_AUDIOSTREAM_PLAYING) << "keyed off, still playing";
    EXPECT_EQ(r.FileStream_RemainingBytes[0], 0u);
    EXPECT_TRUE(r.FileStream_Flags[0] & IOP_STREAM_FLAG_OUT_OF_DATA);
    EXPECT_EQ(IOP_Audio.aVoiceFlags[kVoice] & (IOP_AUDIO_VOICE_KEYED | IOP_AUDIO_VOICE_LOOPS), 0);
    const std::vector<int16_t> x = Decode(data);
    for (size_t f = 2; f < x.size(); f++)
        ASSERT_EQ(heard[f], Heard(x[f], kVolume, kMaster)) << "frame " << f;
    for (size_t f = x.size(); f < x.size() + 400; f++)
        ASSERT_EQ(heard[f], 0) << "silence after the data, frame " << f;
    // Every ring write stayed inside the ring.
    const uint8_t* m = Spu2_GetMemory();
    // i = 1 is the byte right next to the ring on either side; the check covers all 256 guard
    // bytes set up by the fixture.
    for (uint32_t i = 1; i <= 256; i++) {
        ASSERT_EQ(m[kRingAt - i], 0x5A) << "below the ring, " << i;
        ASSERT_EQ(m[kRingAt + kRing - 1 + i], 0x5A) << "above the ring, " << i;
    }
}

TEST_F(AudioStreamPlay, APausedStreamHoldsItsVoiceAndItsRingAndResumesWhereItWas)
{
    Configure(IOP_AUDIO_FILE_LOOP);
    Tick();
    for (int i = 0; i < 10; i++)
        Field();
    Send(Block().Stream(IOP_AUDIO_CMD_STREAM_PAUSE, 0));
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(kVoice)), 0);
    EXPECT_EQ(IOP_Audio.Pitch_Paused[kVoice], pitch);
    IOP_REPLY_TO_EE r = Field();
    // The first field after the pause gives the reference position; its own byte delta is not
    // checked.
    const uint32_t nax = r.Voice_NAX[kVoice];
    // A copy, so that the write offset can be compared after ten more fields.
    const IOP_AudioStreamVoice held = IOP_Audio.aAudioStreams[0].aSounds[0];
    for (int i = 0; i < 10; i++) {
        r = Field();
        EXPECT_EQ(r.AudioStream_Flags[0], IOP_AUDIOSTREAM_PLAYING | IOP_AUDIOSTREAM_KEYED_ON | IOP_AUDIOSTREAM_PAUSED);
        EXPECT_EQ(r.Voice_NAX[kVoice], nax);
        EXPECT_EQ(r.FileStream_SPU2_DeltaBytes[0], 0);
    }
    EXPECT_EQ(IOP_Audio.aAudioStreams[0].aSounds[0].SPU2_WriteOffset, held.SPU2_WriteOffset) << "no block while paused";
    Send(Block().Stream(IOP_AUDIO_CMD_STREAM_RESUME, 0));
    EXPECT_EQ(sceSdGetParam(kSdPitch | Bits(kVoice)), pitch);
    r = Field();
    EXPECT_EQ(r.AudioStream_Flags[0], IOP_AUDIOSTREAM_PLAYING | IOP_AUDIOSTREAM_KEYED_ON);
    EXPECT_GT(r.FileStream_SPU2_DeltaBytes[0], 0);
    EXPECT_NE(r.Voice_NAX[kVoice], nax);
}

TEST_F(AudioStreamPlay, ABufferReleaseWaitsABoundedTimeForAStreamThatDoesNotClose)
{
    Configure(0);
    // A thread above the module's holds the disc, so the stream's first read
    // waits behind it and the stream cannot close.
    static int holder;
    Iop_RunInThread(
        [] {
            ThreadParam p{0x2000000, 0,
                          [](void*) {
                              // Priority 20 beats the creating thread's 28, since lower numbers
                              // win on the IOP. The holder therefore takes the disc at once and
                              // keeps it until WakeupThread.
                              ZkIOPLib_CDAccess_Get();
                              SleepThread();
                              ZkIOPLib_CDAccess_Release();
                          },
                          4096, 20};
            holder = CreateThread(&p);
            return StartThread(holder, nullptr);
        },
        28);
    Tick();
    Block release;
    release.Stream(IOP_AUDIO_CMD_STREAM_BUFFER_RELEASE, 0).Seal();
    uint8_t* rq = iop_test::EeScratch(0);
    uint8_t* rp = iop_test::EeScratch(4096);
    std::memcpy(rq, release.w, sizeof release.w);
    // Sent without waiting: the release blocks on module time, and with the stepped clock that
    // time passes only through the ticks below. Call would never return to advance it.
    ASSERT_EQ(sceSifCallRpc(&client, IOP_AUDIO_COMMAND_BLOCK, kSifRpcNoWait, rq, IOP_AUDIO_BLOCK_BYTES, rp,
                            IOP_AUDIO_REPLY_AREA_BYTES, nullptr, nullptr),
              0);
    int fields = 0;
    // The limit of 600 ticks turns a release that never ends into a failed test instead of a hang.
    while (sceSifCheckStatRpc(&client) && fields < 600) {
        Tick();
        fields++;
    }
    EXPECT_LT(fields, 600) << "the release gave up";
    EXPECT_GE(fields, 4 * 60) << "after waiting for some seconds";
    IOP_REPLY_TO_EE r;
    std::memcpy(&r, rp, sizeof r);
    EXPECT_EQ(r.Status, IOP_REPLY_TO_EE_STATUS_SUCCESS);
    const std::string text = Iop_TakeConsoleText();
    EXPECT_EQ(CountOf(text, "ZKIOP_AUDIO, BUFFER_RELEASE: Waiting for a stream to be closed\n"),
              IOP_AUDIO_RELEASE_WAIT_ROUNDS);
    EXPECT_NE(text.find("release skipped"), std::string::npos);
    EXPECT_TRUE(IOP_Audio.aAudioStreams[0].bActive) << "the slot stays until its stream closes";

    // The holder wakes and gives up the disc. The two ticks let the pending read finish and the
    // stream close, after which the same release succeeds.
    Iop_RunInThread([] { return WakeupThread(holder); }, 28);
    Tick();
    Tick();
    Send(release);
    EXPECT_FALSE(IOP_Audio.aAudioStreams[0].bActive);
    EXPECT_EQ(Poll().OpenFiles, 0u);
}

// A short block at the ring's end is sent padded to the shortest transfer
// inside the ring: what plays is the data, and sound memory around the
// ring is untouched.
class AudioStreamSmallPieces : public AudioStreamPlay {
protected:
    // The shape is set in the constructor because the inherited SetUp already encodes the file and
    // patterns the ring from it.
    AudioStreamSmallPieces()
    {
        kInterleave = 1024;
        // 2112 bytes: the third block starts at 2048, so 64 bytes of it go to the ring's end and
        // the other 960 to its start.
        kRing = 2 * 1024 + 64; // the third block's first piece: 64 bytes
        pitch = 0x0400;        // a quarter of the rate: the ring stays ahead
        samples = 6000; // four blocks
    }
};

TEST_F(AudioStreamSmallPieces, PlayTheirDataAndStayInsideTheRing)
{
    Configure(0);
    Tick();
    Poll();
    int64_t played = 0;
    for (int i = 0; i < 80; i++)
        played += Field().FileStream_SPU2_DeltaBytes[0];
    EXPECT_EQ(played, int64_t(data.size()));
    const std::vector<int16_t> x = Decode(data);
    // The margin of 8 frames keeps x[i + 1] inside the decoded data.
    for (size_t f = 2; f + 8 < 4 * x.size(); f++) {
        const size_t i = f / 4;
        // Four frames per sample, at 0, 1/4, 1/2 and 3/4 of the way to the next: between 100 and
        // 108 the last is 100 + (8 * 3072 >> 12) = 106.
        const int32_t s = x[i] + ((x[i + 1] - x[i]) * int32_t((f % 4) * 1024) >> 12);
        ASSERT_EQ(heard[f], Heard(s, kVolume, kMaster)) << "frame " << f;
    }
    const uint8_t* m = Spu2_GetMemory();
    for (uint32_t i = 1; i <= 256; i++) {
        ASSERT_EQ(m[kRingAt - i], 0x5A) << "below the ring, " << i;
        ASSERT_EQ(m[kRingAt + kRing - 1 + i], 0x5A) << "above the ring, " << i;
    }
}

} // namespace
