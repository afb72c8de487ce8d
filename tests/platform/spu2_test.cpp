// The sound processor: ADPCM decoding, voices keyed on hand-made blocks, the
// envelope phases, the mix of the two cores, refused requests, and the
// outputs (WAV file, the device's queue).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Platform/iop/iop.h"
#include "Platform/sdr/sdr.h"
#include "Platform/sif/sif.h"
#include "Platform/spu2/spu2.h"
#include "Platform/spu2/spu2_output.h"

using namespace iop;

namespace {

constexpr uint32_t kSilentLoop = 0x5010;
constexpr uint32_t kSample = 0x10000;

using Block = std::array<uint8_t, 16>;

// A block of 28 nibbles (-8..7, low nibble first in each byte).
Block MakeBlock(int shift, int filter, uint8_t flags, const std::vector<int>& nibbles)
{
    Block b{};
    b[0] = uint8_t(filter << 4 | shift);
    b[1] = flags;
    for (size_t i = 0; i < nibbles.size() && i < 28; ++i)
        b[2 + i / 2] |= uint8_t((nibbles[i] & 0xF) << ((i & 1) * 4));
    return b;
}

// Shift 12, filter 0: every sample is its nibble.
Block Plain(uint8_t flags, int first)
{
    std::vector<int> n(28);
    for (int i = 0; i < 28; ++i)
        n[size_t(i)] = (first + i) % 16 - 8;
    return MakeBlock(12, 0, flags, n);
}

int NibbleOf(int first, int i) { return (first + i) % 16 - 8; }

void Load(uint32_t address, const std::vector<Block>& blocks)
{
    std::vector<uint8_t> bytes;
    for (const Block& b : blocks)
        bytes.insert(bytes.end(), b.begin(), b.end());
    ASSERT_EQ(sceSdVoiceTrans(0, kSdTransWrite, bytes.data(), address, uint32_t(bytes.size())), int(bytes.size()));
}

uint16_t VoiceCode(uint16_t kind, int voice) { return uint16_t(kind | (voice / 24) | ((voice % 24) << 1)); }
uint16_t CoreCode(uint16_t kind, int core) { return uint16_t(kind | core); }

// What a sample of a voice on core 1 comes out as, through the fixture's
// halving voice and master volumes, at an envelope level.
int32_t Out(int32_t s, int32_t level = 0x7FFF)
{
    int32_t v = ((s * level) >> 15) * 0x2000 >> 14;
    return (v * 0x2000) >> 14;
}

class Spu2 : public testing::Test {
protected:
    void SetUp() override
    {
        Spu2_Reset();
        std::memset(Spu2_GetMemory(), 0, kSpu2MemorySize);
        Block silent{};
        silent[1] = kSpu2FlagLoopStart | kSpu2FlagRepeat | kSpu2FlagEnd;
        Load(kSilentLoop, {silent});
        // Core 0 into core 1 at input A; core 1 plays its own voices; every
        // voice in the dry mix; master volumes halve.
        for (int core = 0; core < 2; ++core) {
            sceSdSetParam(CoreCode(kSdMixSwitches, core), core ? 0x0C0C : 0x0CC0);
            sceSdSetParam(CoreCode(kSdInputAVolumeLeft, core), 0x7FFF);
            sceSdSetParam(CoreCode(kSdInputAVolumeRight, core), 0x7FFF);
            sceSdSetParam(CoreCode(kSdMasterVolumeLeft, core), 0x2000);
            sceSdSetParam(CoreCode(kSdMasterVolumeRight, core), 0x2000);
            for (uint16_t mix : {kSdDryMixLeft, kSdDryMixRight})
                sceSdSetSwitch(CoreCode(mix, core), 0xFFFFFF);
        }
    }

    // A voice ready to key on: halving volumes, full envelope after the
    // three frames of the fastest attack, the loop into silence.
    void Prepare(int voice, uint32_t start, uint16_t pitch = 4096, uint32_t loop = kSilentLoop)
    {
        sceSdSetParam(VoiceCode(kSdVolumeLeft, voice), 0x2000);
        sceSdSetParam(VoiceCode(kSdVolumeRight, voice), 0x2000);
        sceSdSetParam(VoiceCode(kSdPitch, voice), pitch);
        sceSdSetParam(VoiceCode(kSdEnvelope1, voice), 0x00FF);
        sceSdSetParam(VoiceCode(kSdEnvelope2, voice), 0x0000);
        sceSdSetAddr(VoiceCode(kSdStartAddress, voice), start);
        sceSdSetAddr(VoiceCode(kSdLoopAddress, voice), loop);
    }

    void KeyOn(int voice) { sceSdSetSwitch(CoreCode(kSdKeyOn, voice / 24), 1u << (voice % 24)); }
    void KeyOff(int voice) { sceSdSetSwitch(CoreCode(kSdKeyOff, voice / 24), 1u << (voice % 24)); }

    std::vector<int16_t> Mix(int frames)
    {
        std::vector<int16_t> out(size_t(frames) * 2);
        Spu2_Mix(out.data(), frames);
        return out;
    }
    // The left channel of the mix.
    std::vector<int32_t> Left(int frames)
    {
        std::vector<int16_t> m = Mix(frames);
        std::vector<int32_t> l;
        for (int i = 0; i < frames; ++i)
            l.push_back(m[size_t(i) * 2]);
        return l;
    }
    uint16_t Envelope(int voice) { return sceSdGetParam(VoiceCode(kSdEnvelopeLevel, voice)); }
    uint32_t Next(int voice) { return sceSdGetAddr(VoiceCode(kSdNextAddress, voice)); }
    uint32_t EndBits(int core) { return sceSdGetSwitch(CoreCode(kSdEndFlags, core)); }
};

// ---- decoding -------------------------------------------------------------------

TEST(Spu2Decode, EveryFilterAndShiftGivesItsSamples)
{
    struct Case {
        int shift, filter;
        int32_t hist0, hist1;
        std::array<int, 4> nibbles;
        std::array<int16_t, 4> want;
    } cases[] = {
        {0, 0, 0, 0, {7, -8, 1, -1}, {28672, -32768, 4096, -4096}},
        {12, 0, 0, 0, {7, -8, 1, -1}, {7, -8, 1, -1}},
        {4, 1, 1000, 0, {7, -8, 1, -1}, {2729, 510, 734, 432}},
        {6, 2, 2000, -1000, {7, -8, 1, -1}, {4854, 6585, 7952, 8874}},
        {8, 3, -3000, 500, {7, -8, 1, -1}, {-4912, -5072, -3530, -1063}},
        {2, 4, 30000, 25000, {7, -8, 1, -1}, {32767, 26145, 20143, 12862}},
        // The prediction saturates rather than wraps.
        {3, 4, 20000, -5000, {3, 0, 0, 0}, {32767, 32767, 31743, 29791}},
        // Outside the format: shift 13-15 play as 12, filters 5-15 as 0.
        {15, 0, 0, 0, {7, -8, 1, -1}, {7, -8, 1, -1}},
        {0, 9, 5000, 5000, {7, -8, 1, -1}, {28672, -32768, 4096, -4096}},
    };
    for (const Case& c : cases) {
        Block b = MakeBlock(c.shift, c.filter, 0, {c.nibbles[0], c.nibbles[1], c.nibbles[2], c.nibbles[3]});
        int32_t hist[2] = {c.hist0, c.hist1};
        int16_t out[28];
        Spu2_DecodeBlock(b.data(), hist, out);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], c.want[size_t(i)]) << "shift " << c.shift << " filter " << c.filter << " sample " << i;
        // The history moves on to the block's last two samples.
        EXPECT_EQ(hist[0], out[27]);
        EXPECT_EQ(hist[1], out[26]);
    }
}

// ---- voices ---------------------------------------------------------------------

TEST_F(Spu2, KeyedVoicePlaysItsSamplesAfterTheAttack)
{
    Load(kSample, {Plain(0, 0), Plain(kSpu2FlagEnd, 5)});
    Prepare(24, kSample);
    KeyOn(24);
    std::vector<int32_t> l = Left(56);
    // The fastest attack: 14336, 28672, then full.
    EXPECT_EQ(l[0], Out(NibbleOf(0, 0), 14336));
    EXPECT_EQ(l[1], Out(NibbleOf(0, 1), 28672));
    for (int i = 2; i < 56; ++i)
        ASSERT_EQ(l[size_t(i)], Out(i < 28 ? NibbleOf(0, i) : NibbleOf(5, i - 28))) << i;
    // Its last sample played, the voice is off.
    EXPECT_EQ(Envelope(24), 0);
    EXPECT_EQ(Left(1)[0], 0);
}

TEST_F(Spu2, VoiceEndsIntoTheSilentLoopWithItsEndBit)
{
    struct Case {
        const char* name;
        uint8_t lastFlags;
    } cases[] = {{"end", kSpu2FlagEnd}, {"end and repeat", kSpu2FlagEnd | kSpu2FlagRepeat}};
    for (const Case& c : cases) {
        SetUp();
        Load(kSample, {Plain(0, 0), Plain(c.lastFlags, 3)});
        Prepare(30, kSample);
        KeyOn(30);
        Left(40);
        EXPECT_EQ(Next(30), kSample + 16) << c.name;
        EXPECT_EQ(EndBits(1), 0u) << c.name;
        std::vector<int32_t> l = Left(400);
        EXPECT_EQ(EndBits(1), 1u << 6) << c.name;
        EXPECT_EQ(Next(30), kSilentLoop) << c.name;
        EXPECT_EQ(l.back(), 0) << c.name;
        // The last sample of the data still plays.
        EXPECT_EQ(l[55 - 40], Out(NibbleOf(3, 27))) << c.name;
    }
    // Keying on again clears the end bit; a write of the end flags clears them all.
    KeyOn(30);
    EXPECT_EQ(EndBits(1), 0u);
    Left(200);
    EXPECT_EQ(EndBits(1), 1u << 6);
    sceSdSetSwitch(CoreCode(kSdEndFlags, 1), 0);
    EXPECT_EQ(EndBits(1), 0u);
}

TEST_F(Spu2, RepeatingEndGoesBackToTheLoopStartFlag)
{
    // Blocks A, B (loop start), C (end, repeat): A B C B C ...
    Load(kSample, {Plain(0, 0), Plain(kSpu2FlagLoopStart, 4), Plain(kSpu2FlagEnd | kSpu2FlagRepeat, 9)});
    Prepare(24, kSample);
    // No loop address written since the last key-off: the flag sets it.
    KeyOff(24);
    sceSdSetAddr(VoiceCode(kSdStartAddress, 24), kSample);
    KeyOn(24);
    std::vector<int32_t> l = Left(28 * 7);
    for (int i = 28; i < 28 * 7; ++i) {
        int block = i / 28 == 0 ? 0 : 1 + (i / 28 - 1) % 2;
        int first = block == 0 ? 0 : block == 1 ? 4 : 9;
        ASSERT_EQ(l[size_t(i)], Out(NibbleOf(first, i % 28))) << i;
    }
    EXPECT_EQ(sceSdGetAddr(VoiceCode(kSdLoopAddress, 24)), kSample + 16);
    EXPECT_EQ(EndBits(1), 1u);
}

TEST_F(Spu2, WrittenLoopAddressWinsOverTheLoopStartFlag)
{
    Load(kSample, {Plain(0, 0), Plain(kSpu2FlagLoopStart, 4), Plain(kSpu2FlagEnd | kSpu2FlagRepeat, 9)});
    Prepare(24, kSample, 4096, kSample); // loops to A
    KeyOn(24);
    std::vector<int32_t> l = Left(28 * 4);
    for (int i = 28 * 3; i < 28 * 4; ++i)
        ASSERT_EQ(l[size_t(i)], Out(NibbleOf(0, i % 28))) << i;
    EXPECT_EQ(sceSdGetAddr(VoiceCode(kSdLoopAddress, 24)), kSample);
}

TEST_F(Spu2, PitchStepsThroughTheSamplesWithInterpolation)
{
    auto sample = [](int k) { return NibbleOf(k / 28 == 0 ? 0 : k / 28 == 1 ? 7 : 3, k % 28) * 64; };
    // Shift 6: each sample is its nibble x 64, so that halves and quarters
    // between two of them are whole.
    std::vector<Block> blocks;
    for (int first : {0, 7, 3}) {
        std::vector<int> n(28);
        for (int i = 0; i < 28; ++i)
            n[size_t(i)] = NibbleOf(first, i);
        blocks.push_back(MakeBlock(6, 0, first == 3 ? kSpu2FlagEnd : 0, n));
    }
    Load(kSample, blocks);
    struct Case {
        uint16_t pitch;
    } cases[] = {{4096}, {2048}, {1024}, {8192}, {6144}, {0x3FFF}};
    for (const Case& c : cases) {
        Prepare(25, kSample, c.pitch);
        KeyOn(25);
        std::vector<int32_t> l = Left(20);
        for (int i = 2; i < 20; ++i) {
            uint32_t pos = uint32_t(i) * c.pitch;
            int k = int(pos >> 12), frac = int(pos & 0xFFF);
            int32_t s = sample(k) + (((sample(k + 1) - sample(k)) * frac) >> 12);
            ASSERT_EQ(l[size_t(i)], Out(s)) << "pitch " << c.pitch << " frame " << i;
        }
    }
    // Pitch 0 freezes the voice on its sample; pitches above 0x3FFF are 0x3FFF.
    Prepare(25, kSample, 0);
    KeyOn(25);
    std::vector<int32_t> l = Left(50);
    EXPECT_EQ(l[49], Out(sample(0)));
    EXPECT_EQ(Next(25), kSample);
    sceSdSetParam(VoiceCode(kSdPitch, 25), 0xFFFF);
    EXPECT_EQ(sceSdGetParam(VoiceCode(kSdPitch, 25)), 0x3FFF);
}

// ---- the envelope -----------------------------------------------------------------

TEST_F(Spu2, EnvelopePhasesMoveAtTheirRates)
{
    Load(kSample, {Plain(kSpu2FlagLoopStart | kSpu2FlagEnd | kSpu2FlagRepeat, 0)});
    struct Case {
        const char* name;
        uint16_t env1, env2;
        bool keyOffFirst; // after reaching full, key off (release)
        std::vector<uint16_t> levels; // after each frame
    } cases[] = {
        {"linear attack rate 0", 0x00FF, 0, false, {14336, 28672, 32767, 32767}},
        {"linear attack rate 44: +7 a frame", 0x2CFF, 0, false, {7, 14, 21, 28}},
        {"linear attack rate 48: +7 every 2 frames", 0x30FF, 0, false, {0, 7, 7, 14, 14}},
        {"exponential attack slows above 0x6000", 0x80FF, 0, false, {14336, 28672, 32256, 32767}},
        {"attack rate 127 holds", 0x7FFF, 0, false, {0, 0, 0}},
        // Decay rate 0 halves each frame, down to sustain level 1 x 0x800.
        {"decay to sustain", 0x0000, 0x1FC0, false, {14336, 28672, 32767, 16383, 8191, 4095, 2047, 2047}},
        // Sustain linear down rate 44: -8 a frame, from the frame after the
        // decay found the level at the sustain level.
        {"sustain down", 0x000F, 0x4B00, false, {14336, 28672, 32767, 32767, 32759, 32751}},
        // Sustain exponential up rate 0 at full stays full.
        {"sustain up", 0x000F, 0x8000, false, {14336, 28672, 32767, 32767}},
        // Release linear rate 0: -16384 a frame, then off.
        {"linear release", 0x00FF, 0x0000, true, {16383, 0, 0}},
        // Release exponential rate 0 (x 4 = 0): halves a frame.
        {"exponential release", 0x00FF, 0x0020, true, {16383, 8191, 4095, 2047}},
        // Release rate 11 (x 4 = 44): -8 a frame.
        {"release rate 11", 0x00FF, 0x000B, true, {32759, 32751, 32743}},
    };
    for (const Case& c : cases) {
        Prepare(26, kSample);
        sceSdSetParam(VoiceCode(kSdEnvelope1, 26), c.env1);
        sceSdSetParam(VoiceCode(kSdEnvelope2, 26), c.env2);
        KeyOn(26);
        if (c.keyOffFirst) {
            Left(3);
            ASSERT_EQ(Envelope(26), 0x7FFF) << c.name;
            KeyOff(26);
        }
        for (size_t i = 0; i < c.levels.size(); ++i) {
            Left(1);
            ASSERT_EQ(Envelope(26), c.levels[i]) << c.name << " frame " << i;
        }
    }
}

TEST_F(Spu2, ReleasedVoiceFallsSilentAndStops)
{
    Load(kSample, {Plain(kSpu2FlagLoopStart | kSpu2FlagEnd | kSpu2FlagRepeat, 1)});
    Prepare(27, kSample);
    KeyOn(27);
    Left(10);
    KeyOff(27);
    std::vector<int32_t> l = Left(3);
    EXPECT_EQ(l[2], 0);
    uint32_t nax = Next(27);
    Left(100);
    EXPECT_EQ(Next(27), nax); // stopped: it reads no further
    EXPECT_EQ(Envelope(27), 0);
}

// ---- the mix --------------------------------------------------------------------

TEST_F(Spu2, MixVolumesMasksAndCoreZeroIntoCoreOne)
{
    // One steady sample: shift 0, nibble 2 = 8192, repeating.
    std::vector<int> n(28, 2);
    Load(kSample, {MakeBlock(0, 0, kSpu2FlagLoopStart | kSpu2FlagEnd | kSpu2FlagRepeat, n)});
    const int32_t full = (8192 * 0x7FFF) >> 15; // at full envelope
    auto frame = [&] {
        std::vector<int16_t> m = Mix(4);
        return std::pair<int32_t, int32_t>(m[6], m[7]);
    };

    // Core 1, left 0x2000, right 0x1000.
    Prepare(24, kSample);
    sceSdSetParam(VoiceCode(kSdVolumeRight, 24), 0x1000);
    KeyOn(24);
    auto [l, r] = frame();
    EXPECT_EQ(l, ((full * 0x2000 >> 14) * 0x2000) >> 14);
    EXPECT_EQ(r, ((full * 0x1000 >> 14) * 0x2000) >> 14);
    // Out of the right dry mix: silent on the right only.
    sceSdSetSwitch(CoreCode(kSdDryMixRight, 1), 0xFFFFFE);
    std::tie(l, r) = frame();
    EXPECT_NE(l, 0);
    EXPECT_EQ(r, 0);
    // In the effect mix only: no reverb here, silence.
    sceSdSetSwitch(CoreCode(kSdDryMixLeft, 1), 0xFFFFFE);
    sceSdSetSwitch(CoreCode(kSdEffectMixLeft, 1), 0xFFFFFF);
    std::tie(l, r) = frame();
    EXPECT_EQ(l, 0);
    KeyOff(24);
    Mix(10);

    // Core 0's voice 3 goes out through core 1's input A (0x4000 halves).
    sceSdSetParam(CoreCode(kSdInputAVolumeLeft, 1), 0x4000);
    Prepare(3, kSample);
    KeyOn(3);
    std::tie(l, r) = frame();
    int32_t core0 = full * 0x2000 >> 14; // before core 0's master volume
    EXPECT_EQ(l, ((core0 * 0x4000 >> 15) * 0x2000) >> 14);
    EXPECT_EQ(r, ((core0 * 0x7FFF >> 15) * 0x2000) >> 14);
    // Core 0's master volume is not heard: only core 1's.
    sceSdSetParam(CoreCode(kSdMasterVolumeLeft, 0), 0);
    EXPECT_EQ(frame().first, l);
    sceSdSetParam(CoreCode(kSdMasterVolumeLeft, 1), 0x1000);
    EXPECT_EQ(frame().first, ((core0 * 0x4000 >> 15) * 0x1000) >> 14);
    sceSdSetParam(CoreCode(kSdMasterVolumeLeft, 1), 0x2000);
    // Core 1 without the core input bits hears nothing of core 0.
    sceSdSetParam(CoreCode(kSdMixSwitches, 1), 0x0C00);
    std::tie(l, r) = frame();
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 0);
    // Nor does core 0 mixed without its voices.
    sceSdSetParam(CoreCode(kSdMixSwitches, 1), 0x0C0C);
    sceSdSetParam(CoreCode(kSdMixSwitches, 0), 0x00C0);
    std::tie(l, r) = frame();
    EXPECT_EQ(l, 0);
}

TEST_F(Spu2, MasterVolumeAndTheSumSaturate)
{
    // nibble 7 at shift 0: 28672, at full volume and several voices: saturates.
    std::vector<int> n(28, 7);
    Load(kSample, {MakeBlock(0, 0, kSpu2FlagLoopStart | kSpu2FlagEnd | kSpu2FlagRepeat, n)});
    sceSdSetParam(CoreCode(kSdMasterVolumeLeft, 1), 0x3FFF);
    sceSdSetParam(CoreCode(kSdMasterVolumeRight, 1), 4095);
    for (int v = 24; v < 28; ++v) {
        Prepare(v, kSample);
        sceSdSetParam(VoiceCode(kSdVolumeLeft, v), 0x3FFF);
        sceSdSetParam(VoiceCode(kSdVolumeRight, v), 0x3FFF);
        KeyOn(v);
    }
    std::vector<int16_t> m = Mix(4);
    EXPECT_EQ(m[6], (32767 * 0x3FFF) >> 14);
    EXPECT_EQ(m[7], (32767 * 4095) >> 14); // 4095 plays at a quarter
    EXPECT_EQ(sceSdGetParam(CoreCode(kSdMasterVolumeRight, 1)), 4095);
}

// ---- bad requests -----------------------------------------------------------------

TEST_F(Spu2, RequestsOutOfRangeAreRefusedAndChangeNothing)
{
    Prepare(5, kSample);
    struct Case {
        const char* name;
        void (*call)();
    } cases[] = {
        {"voice 24 of a core", [] { sceSdSetParam(0x0200 | (24 << 1), 100); }},
        {"voice 31 of a core", [] { sceSdSetAddr(0x2040 | (31 << 1), 0x1000); }},
        {"no such parameter", [] { sceSdSetParam(0x0700, 1); }},
        {"core parameter with voice bits", [] { sceSdSetParam(0x0980 | 0x0A, 1); }},
        {"no such switch", [] { sceSdSetSwitch(0x1C00, 1); }},
        {"start outside sound memory", [] { sceSdSetAddr(VoiceCode(kSdStartAddress, 5), kSpu2MemorySize); }},
        {"loop past the end", [] { sceSdSetAddr(VoiceCode(kSdLoopAddress, 5), 0xFFFFFFF0u); }},
        {"start off a block", [] { sceSdSetAddr(VoiceCode(kSdStartAddress, 5), kSample + 8); }},
        {"next address is read only", [] { sceSdSetAddr(VoiceCode(kSdNextAddress, 5), kSample); }},
        {"transfer past the end", [] {
             static uint8_t bytes[64];
             EXPECT_EQ(sceSdVoiceTrans(0, kSdTransWrite, bytes, kSpu2MemorySize - 32, 64), -1);
         }},
        {"transfer on channel 2", [] {
             static uint8_t bytes[16];
             EXPECT_EQ(sceSdVoiceTrans(2, kSdTransWrite, bytes, 0, 16), -1);
         }},
        {"transfer of 4 GiB less 16", [] {
             static uint8_t bytes[16];
             EXPECT_EQ(sceSdVoiceTrans(0, kSdTransRead, bytes, 16, 0xFFFFFFF0u), -1);
         }},
    };
    for (const Case& c : cases) {
        unsigned before = Spu2_GetRefusalCount();
        c.call();
        EXPECT_EQ(Spu2_GetRefusalCount(), before + 1) << c.name;
        EXPECT_EQ(sceSdGetAddr(VoiceCode(kSdStartAddress, 5)), kSample) << c.name;
        EXPECT_EQ(sceSdGetAddr(VoiceCode(kSdLoopAddress, 5)), kSilentLoop) << c.name;
        EXPECT_EQ(sceSdGetParam(VoiceCode(kSdPitch, 5)), 4096) << c.name;
    }
    // Switch bits past voice 23 are refused; the voices' bits still apply.
    unsigned before = Spu2_GetRefusalCount();
    sceSdSetSwitch(CoreCode(kSdDryMixLeft, 0), 0xFF000001);
    EXPECT_EQ(Spu2_GetRefusalCount(), before + 1);
    EXPECT_EQ(sceSdGetSwitch(CoreCode(kSdDryMixLeft, 0)), 1u);
}

TEST_F(Spu2, VoicePlayingOffTheEndOfMemoryWraps)
{
    Load(kSpu2MemorySize - 16, {Plain(0, 2)});
    Load(0, {Plain(kSpu2FlagEnd, 6)});
    Prepare(24, kSpu2MemorySize - 16);
    KeyOn(24);
    std::vector<int32_t> l = Left(40);
    EXPECT_EQ(l[30], Out(NibbleOf(6, 2)));
    EXPECT_EQ(Next(24), 0u);
}

// Register codes, values and sound memory as damaged package data might give
// them: nothing crashes, every voice stays inside sound memory, and the mix
// stays a mix.
TEST_F(Spu2, RandomRegistersAndDataKeepEveryVoiceInsideSoundMemory)
{
    uint32_t seed = 2024;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (uint32_t i = 0; i < 0x4000; ++i)
        Spu2_GetMemory()[0x1F0000 + i] = uint8_t(next() >> 24);
    for (int round = 0; round < 3000; ++round) {
        uint16_t code = uint16_t(next() >> 16);
        uint32_t value = next();
        switch (next() >> 30) {
        case 0: sceSdSetParam(code, uint16_t(value)); break;
        case 1: sceSdSetSwitch(code, value); break;
        case 2: sceSdSetAddr(code, (round & 1) ? (0x1F0000 + (value & 0xFFF0) % 0x10000) : value); break;
        default: sceSdGetParam(code); sceSdGetSwitch(code); sceSdGetAddr(code); break;
        }
        if (round % 64 == 0) {
            sceSdSetSwitch(CoreCode(kSdKeyOn, round / 64 % 2), next() & 0xFFFFFF);
            Mix(100);
        }
    }
    for (int v = 0; v < 48; ++v) {
        EXPECT_LT(Next(v), kSpu2MemorySize) << v;
        EXPECT_EQ(Next(v) % 16, 0u) << v;
        EXPECT_LE(Envelope(v), 0x7FFF) << v;
    }
}

// ---- the remote interface ---------------------------------------------------------

TEST_F(Spu2, RemoteTransfersGoFromEeToIopToSoundMemory)
{
    uint8_t ee[64];
    for (int i = 0; i < 64; ++i)
        ee[i] = uint8_t(i + 1);
    uint32_t block = sceSifAllocIopHeap(64);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(sceSdTransToIOP(ee, block, 64, 1), 0);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteVoiceTrans, 0, kSdTransWrite, block, 0x20000, 64), 64);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteVoiceTransStatus, 0, 1), 1);
    EXPECT_EQ(std::memcmp(Spu2_GetMemory() + 0x20000, ee, 64), 0);
    // Ranges outside IOP memory or sound memory are refused.
    uint32_t iopEnd = uint32_t(reinterpret_cast<uintptr_t>(Iop_GetRamBase())) + kIopRamSize;
    EXPECT_EQ(sceSdTransToIOP(ee, iopEnd - 32, 64, 1), -1);
    EXPECT_EQ(sceSdTransToIOP(ee, 0x1000, 64, 1), -1);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteVoiceTrans, 0, kSdTransWrite, iopEnd - 32, 0x20000, 64), -1);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteVoiceTrans, 0, kSdTransWrite, block, kSpu2MemorySize - 32, 64), -1);
    EXPECT_EQ(sceSdRemote(1, 0x8123, 0), -1);
    EXPECT_EQ(sceSifFreeIopHeap(block), 0);
    EXPECT_EQ(sceSifFreeIopHeap(block), -1);
    // Initialisation silences every voice and keeps sound memory.
    Prepare(3, 0x20000);
    KeyOn(3);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteInit, 0), 0);
    EXPECT_EQ(sceSdGetAddr(VoiceCode(kSdStartAddress, 3)), 0u);
    EXPECT_EQ(Spu2_GetMemory()[0x20000], 1);
}

// The sound-data input: core 0 reads its PCM units from IOP memory (256 left
// samples, then 256 right) and is heard at input B's volume through its
// sound-data mix bits, into core 1 and out.
TEST_F(Spu2, SoundDataInputPlaysItsUnitsInOrderOnceOrRound)
{
    constexpr uint32_t kUnits = 3, kBytes = kUnits * kSdBlockTransUnitBytes;
    std::vector<uint8_t> pcm(kBytes);
    auto put = [&](uint32_t at, int16_t v) {
        pcm[at] = uint8_t(uint16_t(v));
        pcm[at + 1] = uint8_t(uint16_t(v) >> 8);
    };
    for (uint32_t u = 0; u < kUnits; ++u)
        for (uint32_t i = 0; i < 256; ++i) {
            put(u * 1024 + i * 2, int16_t(1000 * (u + 1) + i));
            put(u * 1024 + 512 + i * 2, int16_t(-1000 * int(u + 1)));
        }
    const uint32_t block = sceSifAllocIopHeap(kBytes);
    ASSERT_NE(block, 0u);
    ASSERT_EQ(sceSdTransToIOP(pcm.data(), block, kBytes, 1), 0);
    // Through core 1's halving master: what a sample of the input gives.
    auto out = [](int32_t v) { return ((((v * 0x7FFF) >> 15) * 0x7FFF >> 15) * 0x2000) >> 14; };

    // Silent until input B's volume is up, though it moves on.
    EXPECT_EQ(sceSdBlockTransStatus(0, 0), -1);
    ASSERT_EQ(sceSdRemote(1, kSdRemoteBlockTrans, 0, kSdBlockTransWrite, block, kBytes), 0);
    EXPECT_EQ(sceSdBlockTransStatus(0, 0), 0);
    std::vector<int16_t> m = Mix(256);
    EXPECT_EQ(m[0], 0);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteBlockTransStatus, 0, 0), 1024);
    for (uint16_t side : {kSdInputBVolumeLeft, kSdInputBVolumeRight})
        EXPECT_EQ(sceSdRemote(1, kSdRemoteSetParam, CoreCode(side, 0), 0x7FFF), 0);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteGetParam, CoreCode(kSdInputBVolumeLeft, 0)), 0x7FFF);
    m = Mix(512);
    EXPECT_EQ(m[0], out(2000));
    EXPECT_EQ(m[1], out(-2000));
    EXPECT_EQ(m[2 * 255], out(2255));
    EXPECT_EQ(m[2 * 256], out(3000));
    EXPECT_EQ(m[2 * 256 + 1], out(-3000));
    // Once through: past the last unit it stops and is silent.
    EXPECT_EQ(sceSdBlockTransStatus(0, 0), -1);
    EXPECT_EQ(Mix(4)[0], 0);

    // Round the buffer: after the last unit comes the first again, until
    // stopped.
    ASSERT_EQ(sceSdBlockTrans(0, kSdBlockTransWrite | kSdBlockTransLoop, reinterpret_cast<void*>(uintptr_t(block)),
                              kBytes), 0);
    Mix(3 * 256);
    EXPECT_EQ(sceSdBlockTransStatus(0, 0), 0);
    EXPECT_EQ(Mix(1)[0], out(1000));
    // Without its mix bits core 0 does not pass the input on.
    sceSdSetParam(CoreCode(kSdMixSwitches, 0), 0x0C00);
    EXPECT_EQ(Mix(1)[0], 0);
    sceSdSetParam(CoreCode(kSdMixSwitches, 0), 0x0CC0);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteBlockTrans, 0, kSdBlockTransStop), 0);
    EXPECT_EQ(sceSdBlockTransStatus(0, 0), -1);
    EXPECT_EQ(Mix(1)[0], 0);

    // Refused: a channel, a mode, a size of part units, a null buffer, a
    // buffer outside IOP memory.
    const unsigned before = Spu2_GetRefusalCount();
    EXPECT_EQ(sceSdBlockTrans(2, kSdBlockTransWrite, pcm.data(), kBytes), -1);
    EXPECT_EQ(sceSdBlockTrans(0, 0x40, pcm.data(), kBytes), -1);
    EXPECT_EQ(sceSdBlockTrans(0, kSdBlockTransWrite, pcm.data(), 1000), -1);
    EXPECT_EQ(sceSdBlockTrans(0, kSdBlockTransWrite, nullptr, kBytes), -1);
    EXPECT_EQ(Spu2_GetRefusalCount(), before + 4);
    EXPECT_EQ(sceSdRemote(1, kSdRemoteBlockTrans, 0, kSdBlockTransWrite, 0x1000, kBytes), -1);
    EXPECT_EQ(sceSdBlockTransStatus(0, 0), -1);
    EXPECT_EQ(sceSifFreeIopHeap(block), 0);
}

// The free IOP heap found by halving, as the sound-effect bank measures it:
// the probe ends within a byte or two of the largest free block.
TEST_F(Spu2, IopHeapProbeByHalvingFindsTheLargestBlock)
{
    uint32_t held = sceSifAllocIopHeap(300000);
    ASSERT_NE(held, 0u);
    uint32_t tryBytes = 4u << 20, high = 8u << 20, low = 0;
    int narrow = 0;
    while (high != low && narrow < 2) {
        uint32_t block = sceSifAllocIopHeap(tryBytes);
        if (block) {
            EXPECT_EQ(sceSifFreeIopHeap(block), 0);
            low = tryBytes;
        } else {
            high = tryBytes;
        }
        tryBytes = (low + high) / 2;
        narrow = high - low < 2 ? narrow + 1 : 0;
    }
    const uint32_t largest = uint32_t(iop::QueryMaxFreeMemSize());
    EXPECT_LE(tryBytes, largest);
    EXPECT_GE(tryBytes + 256, largest);
    EXPECT_LT(largest, kIopRamSize - 300000 + 1);
    EXPECT_EQ(sceSifAllocIopHeap(0), 0u);
    EXPECT_EQ(sceSifAllocIopHeap(kIopRamSize + 1), 0u);
    EXPECT_EQ(sceSifFreeIopHeap(held), 0);
}

// Register writes from another thread (the IOP's) while the host mixes.
TEST_F(Spu2, RegisterWritesBesideTheMixer)
{
    Load(kSample, {Plain(kSpu2FlagLoopStart | kSpu2FlagEnd | kSpu2FlagRepeat, 0)});
    std::thread iopThread([this] {
        for (int i = 0; i < 2000; ++i) {
            int v = i % 48;
            Prepare(v, kSample, uint16_t(1024 + i));
            KeyOn(v);
            if (i % 3 == 0)
                KeyOff((v + 7) % 48);
        }
    });
    for (int i = 0; i < 200; ++i)
        Mix(64);
    iopThread.join();
    Mix(64);
    EXPECT_NE(Envelope(47), 0);
}

// ---- the outputs ------------------------------------------------------------------

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TEST_F(Spu2, WavFileHoldsTheFieldsMixed)
{
    std::string path = testing::TempDir() + "spu2_fields.wav";
    Spu2OutputConfig c;
    c.wavPath = path;
    ASSERT_TRUE(Spu2_StartOutput(c));
    Spu2_OnFields(1);
    Spu2_OnFields(2);
    Spu2_StopOutput();
    std::vector<uint8_t> b = ReadBytes(path);
    ASSERT_EQ(b.size(), 44u + 3 * 800 * 4);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(Le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(Le32(b, 20), 1u | 2u << 16);    // PCM, stereo
    EXPECT_EQ(Le32(b, 24), 48000u);
    EXPECT_EQ(Le32(b, 28), 192000u);
    EXPECT_EQ(Le32(b, 32), 4u | 16u << 16);   // 4 bytes a frame, 16 bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(Le32(b, 40), 3u * 800 * 4);
    // A file that cannot be written is refused.
    c.wavPath = testing::TempDir() + "no/such/folder/x.wav";
    EXPECT_FALSE(Spu2_StartOutput(c));
    Spu2_StopOutput();
}

// A fixed sequence of key-ons on both cores, mixed for a tenth of a second,
// gives the same WAV bytes as the stored file.
TEST_F(Spu2, GoldenKeyOnSequenceGivesTheSameWavBytes)
{
    std::vector<Block> tone;
    for (int b = 0; b < 8; ++b) {
        std::vector<int> n(28);
        for (int i = 0; i < 28; ++i)
            n[size_t(i)] = ((b * 28 + i) / 3) % 16 - 8;
        uint8_t flags = b == 2 ? kSpu2FlagLoopStart : b == 7 ? kSpu2FlagEnd | kSpu2FlagRepeat : 0;
        tone.push_back(MakeBlock(2 + b % 3, b % 5, flags, n));
    }
    Load(kSample, tone);
    std::vector<Block> shot = {Plain(0, 1), Plain(0, 4), Plain(kSpu2FlagEnd, 9)};
    Load(kSample + 0x1000, shot);

    std::string path = testing::TempDir() + "spu2_golden.wav";
    Spu2OutputConfig c;
    c.wavPath = path;
    ASSERT_TRUE(Spu2_StartOutput(c));
    const uint16_t pitches[] = {4096, 3000, 6000, 1500, 8000, 2222};
    for (int k = 0; k < 6; ++k) {
        int voice = k * 9; // 0, 9, 18 on core 0; 27, 36, 45 on core 1
        Prepare(voice, k % 2 ? kSample + 0x1000 : kSample, pitches[k], k % 2 ? kSilentLoop : kSample + 32);
        sceSdSetParam(VoiceCode(kSdVolumeLeft, voice), uint16_t(0x1000 + k * 0x300));
        sceSdSetParam(VoiceCode(kSdEnvelope1, voice), uint16_t(0x8000 | (20 + k * 4) << 8 | 0x45));
        sceSdSetParam(VoiceCode(kSdEnvelope2, voice), uint16_t(0xC000 | 60 << 6 | 0x20 | 12));
        KeyOn(voice);
        Spu2_OnFields(1);
        if (k == 3)
            KeyOff(0);
    }
    Spu2_StopOutput();
    std::vector<uint8_t> got = ReadBytes(path);
    ASSERT_EQ(got.size(), 44u + 6 * 3200);
    std::string golden = std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/golden/spu2_keyon.wav";
    std::vector<uint8_t> want = ReadBytes(golden);
    if (want.empty()) {
        std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(got.data()), std::streamsize(got.size()));
        GTEST_SKIP() << "wrote the golden sound " << golden;
    }
    EXPECT_EQ(got, want) << "the key-on sequence no longer sounds as " << golden << " (new sound in " << path << ")";
    // Not silence: the voices are heard on both sides.
    bool left = false, right = false;
    for (size_t i = 44; i + 3 < got.size(); i += 4) {
        left = left || got[i] || got[i + 1];
        right = right || got[i + 2] || got[i + 3];
    }
    EXPECT_TRUE(left && right);
}

// The device's queue on SDL's dummy driver stays within the latency asked
// for, so a key-on reaches the device's buffer within it.
TEST_F(Spu2, DeviceQueueStaysWithinItsLatency)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Spu2OutputConfig c;
    c.device = true;
    c.frameClock = false;
    c.latencyMs = 25;
    ASSERT_TRUE(Spu2_StartOutput(c));
    if (!Spu2_HasDevice()) {
        Spu2_StopOutput();
        GTEST_SKIP() << "no SDL2 audio";
    }
    uint32_t most = 0;
    for (int i = 0; i < 12; ++i) {
        Spu2_OnFields(1);
        uint32_t queued = Spu2_GetQueuedFrames();
        most = std::max(most, queued);
        EXPECT_GT(queued, 0u);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_LE(most, 25u * 48);
    EXPECT_GE(Spu2_GetMixedFrames(), 25u * 48);
    Spu2_StopOutput();
    EXPECT_FALSE(Spu2_HasDevice());
}

} // namespace
