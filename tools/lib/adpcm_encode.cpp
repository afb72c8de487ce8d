/*
 * Packs 16-bit samples into 16-byte blocks by trying all 65 pairs of filter and shift on each 28
 * samples and keeping the one with the least squared error. Every trial decodes what it encodes,
 * and the winner's last two decoded samples start the next block, so blocks must be coded in
 * order. The WAV reader is separate: it walks the chunks and fills a PcmSound with interleaved
 * samples, while the encoder treats its input as one single run.
 */
#include "lib/adpcm_encode.h"

#include <algorithm>
#include <cstring>

namespace {

// Weights of the last two decoded samples in 64ths, hence the shift by 6 in Try. Filter 2 after
// 1000 and, before it, 900 predicts (115000 - 46800) >> 6 = 1065.
constexpr int kCoeff0[5] = {0, 60, 115, 98, 122};
constexpr int kCoeff1[5] = {0, 0, -52, -55, -60};
constexpr int kBlockSamples = 28;

// hist[0] is the newest decoded sample, hist[1] the one before it.
struct Trial {
    uint8_t nibbles[kBlockSamples];
    int32_t hist[2];
    int64_t error;
};

// Encodes one block with one filter and shift, decoding each sample as the
// sound processor will, so the history it predicts from is the decoder's.
Trial Try(const int16_t* x, int filter, int shift, const int32_t hist[2])
{
    Trial t{};
    int32_t h0 = hist[0], h1 = hist[1];
    for (int i = 0; i < kBlockSamples; ++i) {
        int32_t pred = (h0 * kCoeff0[filter] + h1 * kCoeff1[filter]) >> 6;
        int32_t residual = x[i] - pred;
        // nibble << 12 >> shift ~ residual, rounded to the nearest.
        int32_t scaled = residual * (1 << shift);
        // Division cuts toward zero, so half a step is added away from zero first. A residual of
        // 1000 at shift 4 gives 18048 / 4096 = 4, which decodes to 1024.
        int32_t n = (scaled + (scaled >= 0 ? 2048 : -2048)) / 4096;
        n = std::clamp(n, -8, 7);
        int32_t s = std::clamp((int32_t(int16_t(uint16_t(n << 12))) >> shift) + pred, -32768, 32767);
        int64_t d = int64_t(x[i]) - s;
        t.error += d * d;
        t.nibbles[i] = uint8_t(n & 0xF);
        h1 = h0;
        h0 = s;
    }
    t.hist[0] = h0;
    t.hist[1] = h1;
    return t;
}

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

} // namespace

std::vector<uint8_t> Adpcm_Encode(const int16_t* samples, size_t count, long loopStart)
{
    // An empty sound still gets one silent block to carry the end flag; 29 samples take two
    // blocks.
    size_t blocks = std::max<size_t>(1, (count + kBlockSamples - 1) / kBlockSamples);
    std::vector<uint8_t> out(blocks * 16, 0);
    int32_t hist[2] = {0, 0};
    for (size_t b = 0; b < blocks; ++b) {
        int16_t x[kBlockSamples] = {};
        for (int i = 0; i < kBlockSamples; ++i)
            if (b * kBlockSamples + size_t(i) < count)
                x[i] = samples[b * kBlockSamples + size_t(i)];
        Trial best{};
        int bestFilter = 0, bestShift = 0;
        // The first trial always beats this; later ones must be strictly better, so silence at the
        // start keeps filter 0 and shift 0.
        best.error = INT64_MAX;
        for (int filter = 0; filter < 5; ++filter)
            for (int shift = 0; shift <= 12; ++shift) {
                Trial t = Try(x, filter, shift, hist);
                if (t.error < best.error) {
                    best = t;
                    bestFilter = filter;
                    bestShift = shift;
                }
            }
        uint8_t* p = &out[b * 16];
        p[0] = uint8_t(bestFilter << 4 | bestShift);
        // The even sample goes into the low half of its byte: samples 0 and 1 share byte 2, and 27
        // ends in byte 15.
        for (int i = 0; i < kBlockSamples; ++i)
            p[2 + i / 2] |= uint8_t(best.nibbles[i] << ((i & 1) * 4));
        hist[0] = best.hist[0];
        hist[1] = best.hist[1];
    }
    // A start past the last block counts as no loop. Sample 60 lies in block 2, whose flag byte is
    // 33; a single block carries both flags, 0x07.
    if (loopStart >= 0 && size_t(loopStart) < blocks * kBlockSamples) {
        out[size_t(loopStart) / kBlockSamples * 16 + 1] |= 0x04;
        out[(blocks - 1) * 16 + 1] |= 0x03;
    } else {
        out[(blocks - 1) * 16 + 1] |= 0x01;
    }
    return out;
}

bool Adpcm_ReadWav(const std::vector<uint8_t>& bytes, PcmSound* out, std::string* error)
{
    const uint8_t* b = bytes.data();
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        *error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = Le32(b + at + 4);
        const uint8_t* body = b + at + 8;
        // Compared with what is left, because adding size to the position could overflow; the loop
        // condition keeps the subtraction from going below zero.
        if (size > bytes.size() - at - 8) {
            *error = "a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (size < 16) {
                *error = "the format chunk is too short";
                return false;
            }
            if (Le16(body) != 1 || Le16(body + 14) != 16) {
                *error = "not 16-bit PCM";
                return false;
            }
            out->channels = Le16(body + 2);
            out->rate = int(Le32(body + 4));
            if (out->channels < 1 || out->channels > 8 || out->rate < 1000 || out->rate > 192000) {
                *error = "channels or rate out of range";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            if (!haveFormat) {
                *error = "samples before the format";
                return false;
            }
            out->samples.resize(size / 2);
            for (size_t i = 0; i < out->samples.size(); ++i)
                out->samples[i] = int16_t(Le16(body + 2 * i));
            return true;
        }
        // Chunks start at even offsets, so an odd size has one padding byte: size 5 moves on by
        // 14.
        at += 8 + size + (size & 1);
    }
    *error = haveFormat ? "no samples" : "no format chunk";
    return false;
}
