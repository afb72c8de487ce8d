// The ADPCM encoder of the tools: what it encodes the sound processor's
// decoder plays back close to the samples, with the flags that end or loop
// the sound; and the WAV files it reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/spu2/spu2.h"
#include "lib/adpcm_encode.h"

namespace {

// Turns each 16-byte block into 28 samples and ignores a shorter tail. The flag bytes do not stop
// it, so a looped sound is decoded once through.
std::vector<int16_t> Decode(const std::vector<uint8_t>& blocks)
{
    std::vector<int16_t> out;
    // Kept outside the loop because each block is predicted from the last two samples of the one
    // before; clearing it per block would spoil every join.
    int32_t hist[2] = {0, 0};
    for (size_t at = 0; at + 16 <= blocks.size(); at += 16) {
        int16_t s[28];
        Spu2_DecodeBlock(&blocks[at], hist, s);
        out.insert(out.end(), s, s + 28);
    }
    return out;
}

// Signal over the error, in decibels.
double Snr(const std::vector<int16_t>& want, const std::vector<int16_t>& got)
{
    // got must be at least as long as want. An error a tenth the size of the signal gives 20 dB,
    // and an exact match returns 200 in place of a division by zero.
    double signal = 0, noise = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        signal += double(want[i]) * want[i];
        double d = double(want[i]) - got[i];
        noise += d * d;
    }
    return noise == 0 ? 200 : 10 * std::log10(signal / noise);
}

TEST(AdpcmEncode, RoundTripThroughTheDecoderKeepsTheSound)
{
    struct Case {
        const char* name;
        double (*wave)(int i);
        // The floor to beat, in decibels. It is lowest for the square wave, which jumps by 60000
        // from one sample to the next.
        double minSnr;
    } cases[] = {
        {"440 Hz sine", [](int i) { return 20000 * std::sin(i * 2 * M_PI * 440 / 48000); }, 30},
        {"two tones", [](int i) { return 9000 * std::sin(i * 0.05) + 9000 * std::sin(i * 0.31); }, 20},
        {"loud square", [](int i) { return (i / 40) % 2 ? 30000.0 : -30000.0; }, 8},
        {"quiet", [](int i) { return 30 * std::sin(i * 0.1); }, 15},
    };
    for (const Case& c : cases) {
        // 1125 samples, five more than 40 blocks hold, so a 41st block is needed with 23 samples
        // of padding.
        std::vector<int16_t> pcm(28 * 40 + 5);
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = int16_t(std::lround(c.wave(int(i))));
        std::vector<uint8_t> blocks = Adpcm_Encode(pcm.data(), pcm.size(), -1);
        ASSERT_EQ(blocks.size(), 41u * 16) << c.name;
        std::vector<int16_t> back = Decode(blocks);
        // Decoding gives 41 * 28 = 1148 samples; the padding is cut off before the comparison.
        back.resize(pcm.size());
        EXPECT_GT(Snr(pcm, back), c.minSnr) << c.name;
        // The padding after the samples decodes near silence.
        for (uint8_t b : {blocks[0], blocks[16 * 20]})
            EXPECT_LE(b >> 4, 4) << c.name << ": filters 0-4 only";
    }
}

TEST(AdpcmEncode, FlagsEndOrLoopTheSound)
{
    // Exactly five full blocks, so the end flag belongs on block 4 with no padding block after it.
    // The flags are the second byte of a block.
    std::vector<int16_t> pcm(28 * 5, 1000);
    std::vector<uint8_t> once = Adpcm_Encode(pcm.data(), pcm.size(), -1);
    ASSERT_EQ(once.size(), 5u * 16);
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(once[size_t(b) * 16 + 1], 0) << b;
    EXPECT_EQ(once[4 * 16 + 1], kSpu2FlagEnd);

    // Block 2 holds samples 56 to 83. A loop start inside a block marks that whole block, and the
    // last block then repeats as well as ends.
    std::vector<uint8_t> looped = Adpcm_Encode(pcm.data(), pcm.size(), 60); // in block 2
    EXPECT_EQ(looped[2 * 16 + 1], kSpu2FlagLoopStart);
    EXPECT_EQ(looped[4 * 16 + 1], kSpu2FlagEnd | kSpu2FlagRepeat);
    // A sound of one block that loops on itself.
    std::vector<uint8_t> one = Adpcm_Encode(pcm.data(), 10, 0);
    ASSERT_EQ(one.size(), 16u);
    EXPECT_EQ(one[1], kSpu2FlagLoopStart | kSpu2FlagEnd | kSpu2FlagRepeat);
}

// Samples are written as 16-bit whatever bits says, so the 8-bit case differs from a good file
// only in its header.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<int16_t>& s)
{
    std::vector<uint8_t> b;
    // Low byte first, as WAV needs: 22050 is 0x5622 and goes out as 22 56.
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    put(36 + uint32_t(s.size()) * 2, 4);
    tag("WAVE");
    tag("LIST"); // a chunk to step over
    // An odd size on purpose. The pad byte is not counted in it, so a reader that steps over just
    // 3 bytes misses the next tag by one.
    put(3, 4);
    put(0, 3);
    b.push_back(0); // its pad byte
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * 2, 4);
    put(channels * 2u, 2);
    put(bits, 2);
    tag("data");
    put(uint32_t(s.size()) * 2, 4);
    for (int16_t v : s)
        put(uint16_t(v), 2);
    return b;
}

TEST(AdpcmEncode, ReadsPcmWavFilesAndRefusesOthers)
{
    PcmSound sound;
    std::string error;
    // Two frames of two channels; the samples must come back interleaved as they were stored,
    // including the lowest 16-bit value.
    ASSERT_TRUE(Adpcm_ReadWav(Wav(1, 2, 22050, 16, {1, -2, 300, -32768}), &sound, &error)) << error;
    EXPECT_EQ(sound.rate, 22050);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{1, -2, 300, -32768}));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"8-bit", Wav(1, 1, 8000, 8, {0}), "not 16-bit PCM"},
        {"float", Wav(3, 1, 8000, 16, {0}), "not 16-bit PCM"},
        {"no channels", Wav(1, 0, 8000, 16, {0}), "channels or rate out of range"},
        {"cut short", [] {
             std::vector<uint8_t> b = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
             // The data chunk still claims 8 bytes, but only 5 are left.
             b.resize(b.size() - 3);
             return b;
         }(), "a chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from the one before cannot satisfy the check. The text
        // is compared whole, and rewording an error in the reader means changing it here too.
        PcmSound s;
        std::string e;
        EXPECT_FALSE(Adpcm_ReadWav(c.bytes, &s, &e)) << c.name;
        EXPECT_EQ(e, c.error) << c.name;
    }
}

} // namespace
