// Stream bank entries: the byte range of an entry and its playing time.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Game/gfx/zkstreambank.h"

namespace {

// An AUSB record of `offsets.size() - 1` entries.
std::vector<uint8_t> Bank(std::vector<uint32_t> offsets, uint32_t divisor, uint32_t rate)
{
    std::vector<uint8_t> b(kZkStreamBankOffsets + 4 * offsets.size(), 0);
    auto put = [&](uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    put(kZkStreamBankCount, uint32_t(offsets.size() - 1));
    put(kZkStreamBankDivisor, divisor);
    put(kZkStreamBankRate, rate);
    for (size_t i = 0; i < offsets.size(); ++i)
        put(uint32_t(kZkStreamBankOffsets + 4 * i), offsets[i]);
    return b;
}

TEST(StreamBank, EntriesSpanToTheNextOffsetAndBadOnesAreEmpty)
{
    const std::vector<uint8_t> bank = Bank({0, 1600, 1000, 48000}, 1, 44100);
    struct Case {
        uint32_t index, start, end;
    };
    const Case cases[] = {
        {0, 0, 1600},
        {1, 0, 0},         // ends before it starts
        {2, 1000, 48000},  // the last entry runs to the closing offset
        {3, 0, 0},         // the count itself is out of range
        {100, 0, 0},
    };
    for (const Case& c : cases) {
        ZkStreamEntry e;
        ZkStreamBank_GetEntry(bank.data(), &e, c.index);
        EXPECT_EQ(e.bank, bank.data());
        EXPECT_EQ(e.start, c.start) << c.index;
        EXPECT_EQ(e.end, c.end) << c.index;
    }
}

TEST(StreamBank, DurationIsTheAdpcmSamplesOverTheRate)
{
    struct Case {
        uint32_t bytes, divisor, rate;
        float seconds;
    };
    const Case cases[] = {
        {1600, 1, 28000, 2800.0f / 28000.0f},   // 100 blocks of 28 samples
        {3200, 2, 28000, 2800.0f / 28000.0f},   // two channels' bytes
        {1608, 1, 2800, 100.0f * 28.0f / 2800.0f},   // a part block holds no sample
        {1600, 0, 28000, 0.0f},                 // no divisor
        {1600, 1, 0, 0.0f},                     // no rate
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bank = Bank({0, c.bytes}, c.divisor, c.rate);
        ZkStreamEntry e;
        ZkStreamBank_GetEntry(bank.data(), &e, 0);
        EXPECT_FLOAT_EQ(ZkStreamBank_GetDuration(&e), c.seconds) << c.bytes << " / " << c.divisor << " at " << c.rate;
    }
}

} // namespace
