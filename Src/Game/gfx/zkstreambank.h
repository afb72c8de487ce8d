// Entries of an audio stream bank (a loaded "AUSB" record): the byte range
// of one entry and the playing time of such a range, for the music, chant
// and speech players.
#pragma once

#include <cstdint>

struct ZkStreamEntry {
    const void* bank;   // the AUSB record
    uint32_t start;     // byte offsets of the entry
    uint32_t end;
};

// Fields of the AUSB record read here (byte offsets).
enum : uint32_t {
    kZkStreamBankCount = 32,
    kZkStreamBankDivisor = 40,
    kZkStreamBankRate = 44,
    kZkStreamBankOffsets = 56,   // count + 1 offsets: entry i spans offset i .. offset i + 1
};

// Entry `index`; the empty range (0, 0) when the index is out of range or
// the entry ends before it starts.
void ZkStreamBank_GetEntry(const void* bank, ZkStreamEntry* out, uint32_t index);
// Seconds of sound-processor ADPCM (28 samples per 16 bytes) in the range;
// 0 for a bank whose divisor or rate is 0.
float ZkStreamBank_GetDuration(const ZkStreamEntry* entry);
