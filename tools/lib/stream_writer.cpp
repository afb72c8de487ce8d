/*
 * Weaves one or more ADPCM sounds into a single stream file and takes such a file apart again.
 * Encoding samples goes through the ADPCM path, so both ways of writing share its checks and
 * padding. Writer and reader agree on a 16-byte block and on whole turns: a file's data is a
 * multiple of sounds times interleave.
 */
#include "lib/stream_writer.h"

#include <algorithm>
#include <cstring>

#include "lib/adpcm_encode.h"

namespace {

constexpr uint32_t kBlockBytes = 16;
constexpr uint8_t kRepeat = 0x02;

void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The top byte is widened first, since shifting a value of 0x80 or more by 24 as an int would
// reach the sign bit.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

} // namespace

std::vector<uint8_t> StreamFile_FromAdpcm(const std::vector<std::vector<uint8_t>>& sounds, uint32_t sampleRate,
                                          uint32_t interleave)
{
    // Zero is tested before the remainder, which would otherwise divide by zero.
    if (sounds.empty() || sounds.size() > IOP_AUDIO_MAX_STREAM_SOUNDS || interleave == 0 || interleave % kBlockBytes)
        return {};
    size_t longest = 0;
    for (const auto& s : sounds) {
        if (s.size() % kBlockBytes)
            return {};
        longest = std::max(longest, s.size());
    }
    // Rounded up: 8208 bytes at an interleave of 8192 take two turns.
    const size_t turns = (longest + interleave - 1) / interleave;
    std::vector<uint8_t> out;
    PutLe32(out, uint32_t(sounds.size()));
    PutLe32(out, sampleRate);
    PutLe32(out, interleave);
    PutLe32(out, 0);
    for (size_t t = 0; t < turns; ++t) {
        for (const auto& s : sounds) {
            const size_t at = out.size();
            out.resize(at + interleave, 0);
            const size_t from = t * interleave;
            // A shorter sound still takes its turn, left as zeros; the test also keeps the
            // subtraction below from wrapping around.
            if (from < s.size())
                std::memcpy(out.data() + at, s.data() + from, std::min<size_t>(interleave, s.size() - from));
            // Byte 1 of each block holds its flags. It is overwritten in padding too, replacing
            // whatever flags the encoder set.
            for (size_t b = 0; b < interleave; b += kBlockBytes)
                out[at + b + 1] = kRepeat;
        }
    }
    return out;
}

std::vector<uint8_t> StreamFile_Encode(const std::vector<std::vector<int16_t>>& sounds, uint32_t sampleRate,
                                       uint32_t interleave)
{
    std::vector<std::vector<uint8_t>> adpcm;
    for (const auto& s : sounds) {
        // Lengths are compared in samples, before encoding; one mismatch gives an empty result.
        if (s.size() != sounds[0].size())
            return {};
        adpcm.push_back(Adpcm_Encode(s.data(), s.size(), -1));
    }
    return StreamFile_FromAdpcm(adpcm, sampleRate, interleave);
}

bool StreamFile_Read(const std::vector<uint8_t>& bytes, ZKAUDIOSTREAMFILE_HEADER* header,
                     std::vector<std::vector<uint8_t>>* sounds, std::string* error)
{
    if (bytes.size() < kStreamFileHeaderBytes) {
        *error = "shorter than its header";
        return false;
    }
    // The header is filled in before it is checked, so it may hold rejected values when the result
    // is false; *sounds changes only after the checks pass.
    header->NumSounds = Le32(bytes.data());
    header->SampleRate = Le32(bytes.data() + 4);
    header->InterleavingBlockSize = Le32(bytes.data() + 8);
    header->Unused = Le32(bytes.data() + 12);
    const uint32_t n = header->NumSounds, il = header->InterleavingBlockSize;
    if (n < 1 || n > IOP_AUDIO_MAX_STREAM_SOUNDS) {
        *error = "has " + std::to_string(n) + " sounds (1 or 2)";
        return false;
    }
    if (il == 0 || il % kBlockBytes) {
        *error = "interleave " + std::to_string(il) + " is no whole number of 16-byte blocks";
        return false;
    }
    const size_t data = bytes.size() - kStreamFileHeaderBytes;
    // Both factors are known to be nonzero by now. A file with only a header passes and gives
    // empty sounds.
    if (data % (size_t(n) * il)) {
        *error = "data is no whole number of turns";
        return false;
    }
    sounds->assign(n, {});
    // The inner loop moves the position, and the whole-turn check keeps it inside the file. With
    // two sounds and an interleave of 16, sound 0 gets bytes 16 to 31 and 48 to 63. Padding comes
    // back as part of each sound.
    for (size_t at = kStreamFileHeaderBytes; at < bytes.size();)
        for (uint32_t s = 0; s < n; ++s, at += il)
            (*sounds)[s].insert((*sounds)[s].end(), bytes.begin() + long(at), bytes.begin() + long(at + il));
    return true;
}
