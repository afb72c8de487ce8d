// The audio client's command channel and voice model on their own: blocks are
// read back as they would go to the module, replies are put in place by hand,
// and no module is bound (a block flushed then is dropped, not sent).
#include <gtest/gtest.h>

#include "Game/audio/zkaudio.h"
#include "Game/audio/zkaudiocmd.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkchecksum.h"
#include "Game/core/zkheap.h"
#include "Platform/ee/ee_memory.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the audio client's calls and then checks the state they leave behind: the command block
// being filled, the client's voice and stream records, and the values kept in g_AudioSpu. These
// globals are shared by the tests, so the fixture zeroes them before each one, and tests that loop
// over cases call SetUp again. Commands() decodes the current block only, so it has to be read
// before a flush moves the client to another. In the other direction a test writes into the
// client's reply buffer and calls Audio_ProcessReply; end bits gathered there wait until
// Audio_UpdateVoices takes them.
struct Cmd {
    uint16_t id;
    std::vector<uint16_t> half; // the payload as 16-bit halves
};

// The commands of the block being filled.
std::vector<Cmd> Commands()
{
    const uint32_t* b = g_AudioClient.blocks[g_AudioClient.current];
    std::vector<Cmd> out;
    // Word 0 of a block counts its commands and word 1 is its checksum, so the first command
    // starts at word 2. Each command is a checksum word, a word with the id in the low half and
    // the payload length in words in the high half, then the payload.
    uint32_t pos = 2;
    for (uint32_t n = 0; n < b[0]; ++n) {
        Cmd c;
        c.id = uint16_t(b[pos + 1]);
        const uint32_t words = b[pos + 1] >> 16;
        const auto* h = reinterpret_cast<const uint16_t*>(&b[pos + 2]);
        c.half.assign(h, h + 2 * words);
        out.push_back(c);
        pos += 2 + words;
    }
    return out;
}

// The value a parameter command of the block last set a register to.
int LastParam(uint16_t reg)
{
    // -1 means the register was not set in this block. It cannot be mistaken for a value, since a
    // half read back is 0 to 65535.
    int v = -1;
    for (const Cmd& c : Commands())
        if (c.id == IOP_AUDIO_CMD_SPU2_PARAM_SET && c.half[0] == reg)
            v = c.half[2];
    return v;
}

class AudioChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&g_AudioClient, 0, sizeof g_AudioClient);
        std::memset(&g_AudioSpu, 0, sizeof g_AudioSpu);
        // The write position starts past the block's count and checksum words; at the 0 left by
        // memset the first command would land on top of them.
        g_AudioClient.writePos = 2;
        g_AudioClient.sentLast = -1;
        Audio_InitSoundMemory();
    }
    // A view of the client's own buffer, not a copy. What a test writes stays until it is cleared,
    // so a second Audio_ProcessReply without a reset handles the same counts again.
    static IOP_REPLY_TO_EE& Reply() { return *reinterpret_cast<IOP_REPLY_TO_EE*>(g_AudioClient.reply); }
    static AudioSample Sample(uint32_t rate, int32_t pan = 0)
    {
        AudioSample s{};
        s.size = 160;
        s.sampleRate = rate;
        s.volume = 65535;
        s.pan = pan;
        s.startAddress = 0x6000;
        return s;
    }
};

// A stream start takes 3 words, two of header and one of payload, so 168 of them bring the
// position to 2 + 168 * 3 = 506. A payload of 4 words ends at 506 + 2 + 4 = 512 and fits; one of 5
// would end at 513, so the full block goes out first and the command opens the next.
TEST_F(AudioChannel, ACommandEndingAtTheLastWordStaysInTheBlockAndOneWordMoreSendsItFirst)
{
    // 168 one-word commands fill the block up to word 506.
    for (int payloadWords : {4, 5}) {
        SetUp();
        for (int n = 0; n < 168; ++n)
            Audio_CmdStreamStart(0);
        ASSERT_EQ(g_AudioClient.writePos, 506u);
        // The size is given in bytes, hence the factor of 4.
        Audio_AllocCommand(IOP_AUDIO_CMD_STREAM_ADDBANKFILE, 4 * payloadWords);
        if (payloadWords == 4) {
            // Header and payload end exactly at word 512.
            EXPECT_EQ(g_AudioClient.current, 0);
            EXPECT_EQ(g_AudioClient.blocks[0][0], 169u);
            EXPECT_EQ(g_AudioClient.writePos, 512u);
        } else {
            EXPECT_EQ(g_AudioClient.current, 1);
            // The flushed block still holds its old count, which shows that the command that did
            // not fit was not counted there.
            EXPECT_EQ(g_AudioClient.blocks[0][0], 168u);
            EXPECT_EQ(g_AudioClient.blocks[1][0], 1u);
            EXPECT_EQ(g_AudioClient.writePos, 2u + 2 + 5);
        }
    }
}

// Two levels of checksum are verified. Each command's sum covers its header and payload with the
// sum word taken as 0, and the block's sum covers the whole block with only word 1 taken as 0. The
// block's sum therefore includes the finished command sums, and the commands have to be sealed
// first.
TEST_F(AudioChannel, AFlushSealsEveryCommandAndTheWholeBlock)
{
    Audio_CmdSetParam(0x0201, 0x12345678);
    Audio_CmdStreamAddFile(3, 0, "SONG1.STR", 16, 4096);
    // Noted before the flush, because the flush changes which block is current.
    const int block = g_AudioClient.current;
    Audio_FlushCommands(0);
    uint32_t copy[kAudioBlockWords];
    std::memcpy(copy, g_AudioClient.blocks[block], sizeof copy);
    ASSERT_EQ(copy[0], 2u);
    const uint32_t sum = copy[1];
    copy[1] = 0;
    EXPECT_EQ(ZkChecksum_Memory(copy, sizeof copy), sum);
    copy[1] = sum;
    uint32_t pos = 2;
    for (int n = 0; n < 2; ++n) {
        const uint32_t words = copy[pos + 1] >> 16;
        // Room for the longer of the two commands: 2 header words and the 11 payload words of the
        // file command.
        uint32_t head[2 + 11];
        std::memcpy(head, &copy[pos], 4 * (2 + words));
        head[0] = 0;
        EXPECT_EQ(ZkChecksum_Memory(head, 8 + 4 * words), copy[pos]) << n;
        pos += 2 + words;
    }
    EXPECT_EQ(copy[2 + 1], IOP_AUDIO_CMD_SPU2_PARAM_SET | 2u << 16);
    // The parameter command takes 2 + 2 words from word 2, so the file command starts at word 6.
    EXPECT_EQ(copy[6 + 1], IOP_AUDIO_CMD_STREAM_ADDBANKFILE | 11u << 16);
    // The next block starts empty.
    EXPECT_NE(g_AudioClient.current, block);
    EXPECT_EQ(g_AudioClient.writePos, 2u);
    EXPECT_EQ(g_AudioClient.blocks[g_AudioClient.current][0], 0u);
}

// A name needs 5 to 31 characters and a range 1 to 0x1400000 bytes. The length is an unsigned
// difference, so 200 to 100 gives 4294967196 and fails the upper limit. A refused file must leave
// neither a command nor queued bytes.
TEST_F(AudioChannel, AFileIsQueuedOnlyWithAGoodNameAndRange)
{
    struct Case {
        const char* name;
        uint32_t start, end;
        bool sent;
    } cases[] = {
        {"ABCD", 0, 100, false},
        {"ABCDE", 0, 100, true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 0, 100, true},   // 31
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 0, 100, false}, // 32
        {nullptr, 0, 100, false},
        {"MUSIC.STR", 0, 0, false},
        {"MUSIC.STR", 0, 0x1400000, true},
        {"MUSIC.STR", 0, 0x1400001, false},
        {"MUSIC.STR", 200, 100, false}, // a reversed range counts as huge
    };
    for (const Case& c : cases) {
        SetUp();
        Audio_CmdStreamAddFile(2, 0, c.name, c.start, c.end);
        const std::vector<Cmd> cmds = Commands();
        EXPECT_EQ(cmds.size(), c.sent ? 1u : 0u) << (c.name ? c.name : "(none)") << " " << c.end;
        EXPECT_EQ(Audio_GetStreamBytesQueued(2), c.sent ? uint64_t(c.end - c.start) : 0u);
        if (c.sent) {
            EXPECT_EQ(cmds[0].half[0], 2);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&cmds[0].half[2])), c.name);
            // Offsets are stored with the high half first: an end of 0x1400000 reads as 0x0140 and
            // then 0x0000. The name has the 16 halves from 2 to 17, which is 31 characters and a
            // terminator, and the start follows at 18.
            EXPECT_EQ(uint32_t(cmds[0].half[20]) << 16 | cmds[0].half[21], c.end);
            EXPECT_EQ(uint32_t(cmds[0].half[18]) << 16 | cmds[0].half[19], c.start);
        }
    }
}

TEST_F(AudioChannel, AnEndlessFileTakesTheSlotUntilItsStreamStops)
{
    Audio_CmdStreamAddFile(1, IOP_AUDIO_FILE_LOOP, "CROWD.STR", 0, 1000);
    EXPECT_EQ(Audio_GetStreamBytesLeft(1), -1);
    EXPECT_EQ(Audio_GetStreamBytesQueued(1), ~uint64_t(0));
    Audio_CmdStreamAddFile(1, IOP_AUDIO_FILE_LOOP, "CROWD.STR", 0, 1000);
    Audio_CmdStreamAddFile(1, 0, "CROWD.STR", 0, 1000);
    // Both later files were refused, the plain one as well as the looping one: nothing can be
    // queued behind a file that never ends.
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Audio_GetStreamBytesLeft(1), -1);

    // An endless slot's bytes to read are not counted down by replies.
    Reply() = {};
    Reply().FileStream_File_DeltaBytes[1] = 500;
    Reply().FileStream_SPU2_DeltaBytes[1] = 300;
    Audio_ProcessReply();
    EXPECT_EQ(Audio_GetStreamBytesLeft(1), -1);
    EXPECT_EQ(Audio_GetStreamBytesPlayed(1), 300u);

    // The stop ends the endless state at once on the client's side, so the next file is accepted
    // without waiting for a reply.
    Audio_CmdStreamStopVoice(1);
    EXPECT_EQ(Commands().back().id, IOP_AUDIO_CMD_STREAM_STOP);
    Audio_CmdStreamAddFile(1, 0, "CROWD.STR", 0, 1000);
    EXPECT_EQ(Commands().back().id, IOP_AUDIO_CMD_STREAM_ADDBANKFILE);
}

TEST_F(AudioChannel, AfterAStopTheSlotIgnoresTheOldStreamsRepliesUntilItsReaderStopped)
{
    Audio_CmdStreamAddFile(4, 0, "SPEECH.STR", 0, 10000);
    Reply() = {};
    Reply().FileStream_File_DeltaBytes[4] = 4000;
    // The two counts drive different totals: file bytes reduce what is left to read, 10000 - 4000
    // = 6000, while sound memory bytes add to what has played.
    Reply().FileStream_SPU2_DeltaBytes[4] = 2000;
    Audio_ProcessReply();
    EXPECT_EQ(Audio_GetStreamBytesLeft(4), 6000);
    EXPECT_EQ(Audio_GetStreamBytesPlayed(4), 2000u);

    Audio_CmdStreamStopVoice(4);
    EXPECT_EQ(Audio_GetStreamBytesLeft(4), 0);
    EXPECT_EQ(Audio_GetStreamBytesQueued(4), 0u);
    EXPECT_EQ(Audio_GetStreamBytesPlayed(4), 0u);
    // The reply still holds 4000 and 2000 from before the stop, so each pass acts as a late report
    // of the old stream. Counting them would credit the new stream with 2000 bytes it had not
    // played.
    for (int late = 0; late < 3; ++late) {
        Audio_ProcessReply();
        EXPECT_EQ(Audio_GetStreamBytesPlayed(4), 0u);
    }
    // The reader's stop is reported with the reply's own counts, which count.
    Reply().FileStream_Flags[4] = IOP_STREAM_FLAG_STOPPED;
    Reply().FileStream_SPU2_DeltaBytes[4] = 16;
    Audio_ProcessReply();
    EXPECT_EQ(Audio_GetStreamBytesPlayed(4), 16u);
    EXPECT_FALSE(g_AudioClient.streamFlags[4] & kAudioSlotStopPending);

    // Bytes still to read stop at 0.
    Audio_CmdStreamAddFile(4, 0, "SPEECH.STR", 0, 100);
    Reply() = {};
    // More than the 100 bytes queued; a plain subtraction would give -900, and a negative result
    // could be taken for the -1 of an endless file.
    Reply().FileStream_File_DeltaBytes[4] = 1000;
    Audio_ProcessReply();
    EXPECT_EQ(Audio_GetStreamBytesLeft(4), 0);
}

// End bits are ORed together over replies, 0x5 | 0x2 = 0x7, so an end reported in one reply is not
// lost when the next arrives before an update. The voice address is simply replaced by the latest
// one. Bit 23 of core 1 is voice 24 + 23 = 47, the last.
TEST_F(AudioChannel, RepliesGatherEndBitsUntilTheVoiceUpdateTakesThem)
{
    Reply() = {};
    Reply().Core_ENDX[0] = 0x5;
    Audio_ProcessReply();
    Reply().Core_ENDX[0] = 0x2;
    Reply().Core_ENDX[1] = 0x800000;
    Reply().Voice_NAX[47] = 0x12340;
    Audio_ProcessReply();
    EXPECT_EQ(g_AudioClient.endBits[0], 0x7u);
    EXPECT_EQ(g_AudioClient.endBits[1], 0x800000u);
    EXPECT_EQ(g_AudioClient.voiceNax[47], 0x12340u);
}

// ---- the voice model ----

TEST_F(AudioChannel, VoicesAreTakenLowestFirstAndNeverTakenOver)
{
    // The arguments are the priority and the first and last voice of the range, both included.
    EXPECT_EQ(Audio_AllocVoice(10, 4, 6), 4);
    EXPECT_EQ(Audio_AllocVoice(10, 4, 6), 5);
    EXPECT_EQ(Audio_AllocVoice(10, 4, 6), 6);
    EXPECT_EQ(Audio_AllocVoice(65535, 4, 6), -1); // a higher priority takes nothing over
    EXPECT_EQ(Audio_LockVoice(5), 1);
    // A locked voice refuses an ordinary free; freeing a free voice and locking one are refused
    // too.
    EXPECT_EQ(Audio_FreeVoice(5), 0);
    EXPECT_EQ(Audio_FreeVoice(4), 1);
    EXPECT_EQ(Audio_FreeVoice(4), 0);
    EXPECT_EQ(Audio_LockVoice(4), 0);
    EXPECT_EQ(Audio_AllocVoice(1, 4, 6), 4);
    EXPECT_EQ(Audio_AllocAnyVoice(1), 0);
    EXPECT_EQ(Audio_FreeVoice(-1), 0);
    EXPECT_EQ(Audio_FreeVoice(48), 0);
}

// The register is (4096 + offset) * rate / 48000, rounded down. 22050 Hz gives 1881.6, so 1881;
// 24000 Hz with an offset of 4096 gives 8192 / 2 = 4096.
TEST_F(AudioChannel, ThePitchRegisterComesFromTheSampleRate)
{
    struct Case {
        uint32_t rate;
        int32_t offset;
        int pitch;
    } cases[] = {{48000, 0, 4096}, {22050, 0, 1881}, {44100, 0, 3763}, {24000, 4096, 4096}, {32000, -2048, 1365}};
    for (const Case& c : cases) {
        SetUp();
        const int v = Audio_AllocAnyVoice(1);
        const AudioSample s = Sample(c.rate);
        Audio_PrepareVoice(v, &s, c.offset, 65535, 0, -1, nullptr, nullptr);
        EXPECT_EQ(g_AudioSpu.voices[v].pitch, c.pitch) << c.rate << " " << c.offset;
        EXPECT_EQ(LastParam(Audio_VoiceReg(kAudioRegPitch, v)), c.pitch);
        // The new offset replaces the one given to Audio_PrepareVoice and is not added to it. The
        // voice has to be prepared first, since the sample rate comes from there.
        Audio_SetVoicePitch(v, c.offset + 100);
        EXPECT_EQ(g_AudioSpu.voices[v].pitch, uint16_t((c.offset + 100 + 4096) * c.rate / 48000));
    }
}

// The volume scales to 0 to 16383 and the pan shares that out: full volume in the centre gives
// 16383 / 2 = 8191 a side, and hard left gives it all to the left. Mono ignores the pan and gives
// each side half. Volume 32768 scales to 8191, so 4095 a side.
TEST_F(AudioChannel, VolumeAndPanSplitTheLevelBetweenTheSides)
{
    struct Case {
        int mono;
        uint32_t volume;
        int32_t pan;
        int left, right;
    } cases[] = {
        {0, 65535, 0, 8191, 8191},      {0, 65535, -32768, 16383, 0}, {0, 65535, 32767, 0, 16383},
        {1, 65535, -32768, 8191, 8191}, {0, 32768, 0, 4095, 4095},    {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Audio_SetMono(c.mono);
        const int v = Audio_AllocAnyVoice(1);
        const AudioSample s = Sample(48000);
        Audio_PrepareVoice(v, &s, 0, c.volume, c.pan, -1, nullptr, nullptr);
        EXPECT_EQ(g_AudioSpu.voices[v].volumeLeft, c.left) << c.mono << " " << c.volume << " " << c.pan;
        EXPECT_EQ(g_AudioSpu.voices[v].volumeRight, c.right) << c.mono << " " << c.volume << " " << c.pan;
        EXPECT_EQ(LastParam(Audio_VoiceReg(kAudioRegVolumeLeft, v)), c.left);
        EXPECT_EQ(LastParam(Audio_VoiceReg(kAudioRegVolumeRight, v)), c.right);
    }
}

TEST_F(AudioChannel, APreparedVoiceLoopsOnSilenceOrOnItsOwnSample)
{
    const int a = Audio_AllocAnyVoice(1);
    const int b = Audio_AllocAnyVoice(1);
    const AudioSample s = Sample(48000);
    Audio_PrepareVoice(a, &s, 0, 65535, 0, -1, nullptr, nullptr);
    EXPECT_EQ(g_AudioSpu.voices[a].loopAddress, kAudioSilentLoop);
    Audio_PrepareVoice(b, &s, 0, 65535, 0, 60, nullptr, nullptr);
    // The loop start is counted in samples and rounded down to a block. An SPU2 ADPCM block is 16
    // bytes for 28 samples, so sample 60 lies in block 60 / 28 = 2, at 0x6020. The -1 given for
    // the other voice means no loop start.
    EXPECT_EQ(g_AudioSpu.voices[b].loopAddress, 0x6000u + 2 * 16);
    EXPECT_EQ(g_AudioSpu.voices[b].envelope1, 0x00FF);
    int flagsA = 0, flagsB = 0;
    for (const Cmd& c : Commands()) {
        if (c.id == IOP_AUDIO_CMD_VOICE_FLAG_SET && c.half[1] == IOP_AUDIO_VOICE_LOOPS)
            (c.half[0] == b ? flagsB : flagsA) += 1;
        if (c.id == IOP_AUDIO_CMD_VOICE_FLAG_CLEAR && c.half[1] == IOP_AUDIO_VOICE_LOOPS)
            (c.half[0] == a ? flagsA : flagsB) -= 1;
    }
    // Preparing writes the loop flag either way: a voice without a loop gets one clear and a
    // looping one gets one set. A reused voice thus does not keep the flag of its last sample.
    EXPECT_EQ(flagsA, -1);
    EXPECT_EQ(flagsB, 1);
    // Prepared, not keyed: no key-on went out.
    for (const Cmd& c : Commands())
        EXPECT_FALSE(c.id == IOP_AUDIO_CMD_SPU2_SWITCH_SET && (c.half[0] & 0xFF00) == kAudioRegKeyOn);
    EXPECT_FALSE(g_AudioClient.voices[a].flags & kAudioVoiceKeyed);
}

TEST_F(AudioChannel, AOneShotVoiceOnTheSilentLoopIsFreedOnTheSeventhUpdate)
{
    const int shot = Audio_AllocAnyVoice(1);
    const int locked = Audio_AllocAnyVoice(1);
    const int unkeyed = Audio_AllocAnyVoice(1);
    Audio_LockVoice(locked);
    // The handle packs up to four voices, one to a byte from the top, with 0xFF for no voice. Here
    // voices 0 and 1 give 0x0001FFFF, and the third voice stays unkeyed.
    Audio_KeyOnVoices(uint32_t(shot) << 24 | uint32_t(locked) << 16 | 0xFFFF);
    EXPECT_TRUE(g_AudioClient.voices[shot].flags & kAudioVoiceKeyed);
    for (int v : {shot, locked, unkeyed})
        g_AudioClient.voiceNax[v] = kAudioSilentLoop + 8;
    for (int update = 1; update <= 6; ++update) {
        Audio_UpdateVoices();
        EXPECT_TRUE(g_AudioClient.voices[shot].flags & kAudioVoiceAllocated) << update;
    }
    Audio_UpdateVoices();
    EXPECT_EQ(g_AudioClient.voices[shot].flags, 0);
    EXPECT_TRUE(g_AudioClient.voices[locked].flags & kAudioVoiceAllocated);
    EXPECT_TRUE(g_AudioClient.voices[unkeyed].flags & kAudioVoiceAllocated);
}

// Filled by OnEnd. SetUp does not reset these two, so a further test that uses them has to set
// them first.
int s_ended = -1;
void *s_endArg = nullptr;
void OnEnd(int voice, void* arg)
{
    s_ended = voice;
    s_endArg = arg;
}

TEST_F(AudioChannel, AReportedEndCallsTheVoicesCallbackAndFreesIt)
{
    int a = -1;
    for (int i = 0; i <= 30; ++i)
        a = Audio_AllocAnyVoice(1); // voice 30: bit 6 of core 1
    const int locked = Audio_AllocAnyVoice(1);
    Audio_LockVoice(locked);
    Audio_SetVoiceEndCallback(a, OnEnd, &a);
    // Core 1 starts at voice 24, so bits 6 and 7 are voices 30 and 31. Neither was keyed: the end
    // bit alone is enough to free the unlocked one.
    g_AudioClient.endBits[1] = 1u << 6 | 1u << 7;
    Audio_UpdateVoices();
    EXPECT_EQ(s_ended, 30);
    EXPECT_EQ(s_endArg, &a);
    EXPECT_EQ(g_AudioClient.voices[30].flags, 0);
    EXPECT_TRUE(g_AudioClient.voices[locked].flags & kAudioVoiceAllocated);
    // The bit of the locked voice is used up as well, although that voice stays allocated.
    EXPECT_EQ(g_AudioClient.endBits[1], 0u);
}

TEST_F(AudioChannel, PauseTakesOnlyPlayingVoicesAndResumeOnlyPausedOnes)
{
    const int playing = Audio_AllocAnyVoice(1);
    const int idle = Audio_AllocAnyVoice(1);
    Audio_KeyOnVoices(uint32_t(playing) << 24 | 0xFFFFFF);
    const size_t before = Commands().size();
    Audio_PauseAllVoices();
    Audio_PauseAllVoices();
    std::vector<Cmd> cmds = Commands();
    // One command for two calls: the idle voice is passed over because it was not keyed, and the
    // second pause finds the playing voice already paused.
    ASSERT_EQ(cmds.size(), before + 1);
    EXPECT_EQ(cmds.back().id, IOP_AUDIO_CMD_VOICE_PAUSE);
    EXPECT_EQ(cmds.back().half[0], playing);
    Audio_ResumeAllVoices();
    Audio_ResumeAllVoices();
    cmds = Commands();
    ASSERT_EQ(cmds.size(), before + 2);
    EXPECT_EQ(cmds.back().id, IOP_AUDIO_CMD_VOICE_RESUME);
    (void)idle;
}

// Storing rounds down, so reading back must not round down too, or the level would sink with each
// round trip. 12345 is stored as 3086, which is 12344.6 on the outer scale; setting 12344 would
// store 3085.
TEST_F(AudioChannel, TheMasterVolumeKeepsItsLevelWhenReadBackAndSetAgain)
{
    for (uint32_t v : {0u, 1u, 4u, 12345u, 32768u, 65534u, 65535u}) {
        Audio_SetMasterVolume(v);
        const int16_t stored = g_AudioSpu.masterVolume;
        EXPECT_EQ(stored, int16_t(v * 16383 / 65535));
        Audio_SetMasterVolume(Audio_GetMasterVolume());
        EXPECT_EQ(g_AudioSpu.masterVolume, stored) << v;
        EXPECT_EQ(LastParam(kAudioRegMasterLeft | 1), stored);
    }
    Audio_SetMasterVolume(0x3FFF);
    // 0x3FFF is taken on the 0 to 65535 scale, not as a register value: 16383 * 16383 / 65535 =
    // 4095.
    EXPECT_EQ(g_AudioSpu.cores[0].masterVolume, 4095);
}

// ---- streams ----

TEST_F(AudioChannel, AStreamTakesASlotRingsAndLockedVoicesAndGivesThemBack)
{
    ZkAudioStream* s = reinterpret_cast<ZkAudioStream*>(Ee_GetRamBase() + (20u << 20));
    Audio_StreamInitSystem();
    ZkAudioStreamDescription d{{2, 48000, 2048, 0}};
    ASSERT_EQ(Audio_StreamCreateFromHeader(s, &d), 1);
    EXPECT_EQ(s->slot, 0);
    EXPECT_EQ(s->ringSizePerChannel, 3072u);
    EXPECT_EQ(s->channel[1].startAddress, s->channel[0].startAddress + 3072);
    EXPECT_EQ(s->channel[0].pan, -32768);
    EXPECT_EQ(s->channel[1].pan, 32767);
    // One allocation holds both rings and 256 bytes more, rounded up to a multiple of 64: 6144 +
    // 256 = 6400, which already is one.
    EXPECT_EQ(s->block->size, (2u * 3072 + 256 + 63) & ~63u);
    for (int c = 0; c < 2; ++c) {
        int v = -1;
        ASSERT_TRUE(Audio_StreamGetVoice(s, c, &v));
        EXPECT_EQ(g_AudioClient.voices[v].flags, kAudioVoiceAllocated | kAudioVoiceLocked);
        // Each voice loops to the start of its own channel's ring, so it keeps going round the
        // ring.
        EXPECT_EQ(g_AudioSpu.voices[v].loopAddress, s->channel[c].startAddress);
    }
    bool config = false;
    for (const Cmd& c : Commands())
        if (c.id == IOP_AUDIO_CMD_STREAM_BUFFER_CONFIG)
            config = c.half[0] == 0 && c.half[1] == 48000 && c.half[3] == 2048 && c.half[4] == 2;
    EXPECT_TRUE(config);

    Audio_StreamStart(s);
    EXPECT_EQ(Audio_GetStartedStreams(), s);
    // Starting twice must not link the stream twice: put in front of itself, it would be its own
    // successor and a walk of the list would not end.
    Audio_StreamStart(s);
    EXPECT_EQ(s->next, nullptr);
    EXPECT_EQ(Audio_StreamCreate(s, 1, 48000, 1024, 1024), 0); // still started
    EXPECT_EQ(s->slot, 0);

    const uint32_t freeBefore = Audio_GetSoundArena()->freeTotal;
    Audio_StreamDestroy(s);
    EXPECT_EQ(Audio_GetStartedStreams(), nullptr);
    EXPECT_GT(Audio_GetSoundArena()->freeTotal, freeBefore);
    EXPECT_EQ(g_AudioClient.streamFlags[0], 0); // the slot is free again
    // The stream's voices were locked, and Audio_FreeVoice refuses those, so destroying the stream
    // has to unlock them as well as free them.
    for (int v = 0; v < kAudioNumVoices; ++v)
        EXPECT_EQ(g_AudioClient.voices[v].flags, 0) << v;
}

// With 47 voices taken a stereo stream gets one of the two it needs. The failed create has to
// return that voice, the sound memory and the slot; the mono stream at the end then succeeds with
// the one voice left.
TEST_F(AudioChannel, AStreamThatFindsTooFewVoicesGivesBackWhatItTook)
{
    for (int v = 0; v < kAudioNumVoices - 1; ++v)
        Audio_AllocAnyVoice(1);
    ZkAudioStream* s = reinterpret_cast<ZkAudioStream*>(Ee_GetRamBase() + (20u << 20));
    const uint32_t freeBefore = Audio_GetSoundArena()->freeTotal;
    EXPECT_EQ(Audio_StreamCreate(s, 2, 48000, 2048, 2048), 0);
    EXPECT_EQ(g_AudioClient.voices[kAudioNumVoices - 1].flags, 0);
    EXPECT_EQ(Audio_GetSoundArena()->freeTotal, freeBefore);
    EXPECT_EQ(g_AudioClient.streamFlags[0], 0);
    EXPECT_EQ(Audio_StreamCreate(s, 1, 48000, 2048, 2048), 1);
}

// ---- voice groups ----

struct GroupFixture {
    AudioSound sound;
    AudioSample samples[4];
};

// Takes at most 4 channels, the size of the sample array. Each call clears and refills the same
// place in EE RAM, so a group from an earlier call is overwritten.
GroupFixture* Group(uint32_t channels)
{
    auto* g = reinterpret_cast<GroupFixture*>(Ee_GetRamBase() + (21u << 20));
    std::memset(g, 0, sizeof *g);
    g->sound.channels = channels;
    g->sound.samples = g->samples;
    for (uint32_t c = 0; c < channels; ++c) {
        g->samples[c].size = 320;
        g->samples[c].sampleRate = 24000;
        g->samples[c].volume = 65535;
        // Neither centre nor a side, so a test can tell whether the sample's own pan was used or
        // replaced.
        g->samples[c].pan = 1000;
        // Only an offset until Sound_SetBaseAddress adds the place in sound memory: for the second
        // channel 0x8000 + 320 = 0x8140.
        g->samples[c].startAddress = 320 * c;
    }
    return g;
}

TEST_F(AudioChannel, AStereoGroupIsHardLeftAndRightAndKeepsItsPlacement)
{
    GroupFixture* g = Group(2);
    Sound_SetBaseAddress(&g->sound, 0x8000);
    EXPECT_EQ(g->samples[1].startAddress, 0x8000u + 320);
    const uint32_t h = VoiceGroup_Prepare(&g->sound);
    EXPECT_EQ(h, 0x0001FFFFu);
    EXPECT_EQ(g_AudioSpu.voices[0].pan, -32768);
    EXPECT_EQ(g_AudioSpu.voices[1].pan, 32767);
    EXPECT_EQ(g_AudioSpu.voices[1].startAddress, 0x8000u + 320);
    // A pan is ignored for a stereo group; applying it would move both channels to the centre and
    // lose the separation.
    VoiceGroup_SetPan(h, 0);
    EXPECT_EQ(g_AudioSpu.voices[0].pan, -32768);

    // Both voices key on with one command per core.
    const size_t before = Commands().size();
    VoiceGroup_Start(h);
    std::vector<Cmd> cmds = Commands();
    ASSERT_GE(cmds.size(), before + 2);
    EXPECT_EQ(cmds[before].id, IOP_AUDIO_CMD_SPU2_SWITCH_SET);
    EXPECT_EQ(cmds[before].half[0], kAudioRegKeyOn);
    // Voices 0 and 1 are bits 0 and 1 of core 0. Core 1 gets its command too, with an empty mask.
    EXPECT_EQ(cmds[before].half[2], 0x3);
    EXPECT_EQ(cmds[before + 1].half[0], kAudioRegKeyOn | 1);
    EXPECT_EQ(cmds[before + 1].half[2], 0);

    VoiceGroup_Stop(h);
    EXPECT_EQ(g_AudioClient.voices[0].flags, 0);
    EXPECT_EQ(g_AudioClient.voices[1].flags, 0);
}

TEST_F(AudioChannel, AMonoGroupTakesAClampedPanAndItsSamplesPitch)
{
    GroupFixture* g = Group(1);
    const uint32_t h = VoiceGroup_Prepare(&g->sound);
    EXPECT_EQ(h, 0x00FFFFFFu);
    EXPECT_EQ(g_AudioSpu.voices[0].pan, 1000);
    // 4096 * 24000 / 48000 = 2048. The offset of 4096 set below doubles that to 4096.
    EXPECT_EQ(g_AudioSpu.voices[0].pitch, 2048);
    VoiceGroup_SetPan(h, -40000);
    EXPECT_EQ(g_AudioSpu.voices[0].pan, -32768);
    VoiceGroup_SetPitch(h, 4096);
    EXPECT_EQ(g_AudioSpu.voices[0].pitch, 4096);
    VoiceGroup_SetVolume(h, 0);
    EXPECT_EQ(g_AudioSpu.voices[0].volumeLeft, 0);
}

TEST_F(AudioChannel, AGroupThatFindsTooFewVoicesMissesThoseChannels)
{
    for (int v = 0; v < kAudioNumVoices - 2; ++v)
        Audio_AllocAnyVoice(1);
    GroupFixture* g = Group(3);
    const uint32_t h = VoiceGroup_Prepare(&g->sound);
    // Voices 46 and 47 are the last two free, so the third channel's byte stays 0xFF and the group
    // plays without it.
    EXPECT_EQ(h, uint32_t(46) << 24 | uint32_t(47) << 16 | 0xFFFF);
    VoiceGroup_Stop(kVoiceGroupNone);
    const size_t before = Commands().size();
    VoiceGroup_Start(kVoiceGroupNone);
    VoiceGroup_SetPan(kVoiceGroupNone, 0);
    EXPECT_EQ(Commands().size(), before);
    // This also frees the 46 voices allocated one by one, which belong to no group.
    VoiceGroup_StopAll();
    for (int v = 0; v < kAudioNumVoices; ++v)
        EXPECT_EQ(g_AudioClient.voices[v].flags, 0) << v;
}

} // namespace
