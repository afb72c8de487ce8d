#include "Game/gfx/zkstreambank.h"

#include <cstring>

namespace {

uint32_t Word(const void* bank, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(bank) + at, 4);
    return v;
}

// The ADPCM of the sound processor: 16-byte blocks of 28 samples.
uint32_t AdpcmBytesToSamples(uint32_t bytes) { return bytes / 16u * 28u; }

} // namespace

void ZkStreamBank_GetEntry(const void* bank, ZkStreamEntry* out, uint32_t index)
{
    out->bank = bank;
    out->start = out->end = 0;
    if (!bank || index >= Word(bank, kZkStreamBankCount))
        return;
    const uint32_t start = Word(bank, kZkStreamBankOffsets + 4 * index);
    const uint32_t end = Word(bank, kZkStreamBankOffsets + 4 * (index + 1));
    if (end < start)
        return;
    out->start = start;
    out->end = end;
}

float ZkStreamBank_GetDuration(const ZkStreamEntry* entry)
{
    if (!entry || !entry->bank)
        return 0.0f;
    const uint32_t divisor = Word(entry->bank, kZkStreamBankDivisor);
    const uint32_t rate = Word(entry->bank, kZkStreamBankRate);
    // A bank without divisor or rate has no playing time to give.
    if (divisor == 0 || rate == 0 || entry->end < entry->start)
        return 0.0f;
    return float(AdpcmBytesToSamples((entry->end - entry->start) / divisor)) / float(rate);
}
