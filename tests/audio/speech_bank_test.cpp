// Speech tables and banks: lookups through the hash buckets, variants to
// sample numbers, the played bits, and damaged tables refused whole.
#include "audio/speech_fixture.h"

#include <cstring>

using namespace speech_test;

namespace {

// Line 10 with variants 1..3; line 20 in two categories; line 30 with the
// variant list {5, 999}; line 42 (sharing line 10's bucket when N divides 32).
std::vector<SpeechSample> Lines()
{
    return {Sample(10, 0, 1), Sample(10, 0, 2), Sample(10, 0, 3), Sample(20, 0, 1), Sample(20, 1, 1),
            Sample(30, 0, 5), Sample(30, 0, 999), Sample(42, 0, 1), Sample(12, 0, 1), Sample(12, 0, 2)};
}

// Expects a table that MakeBank has already relocated. The bank borrows the record and table from
// the fixture's memory, so it stays usable only until those blocks are handed out again.
SpeechBank BankOf(const SpeechBankItems& items)
{
    SpeechBank b{};
    b.samples = items.samples;
    EXPECT_EQ(SpeechTable_Check(items.table, items.tableBytes, 1, &b.table), 1);
    return b;
}

} // namespace

TEST_F(SpeechTest, VariantsResolveToTheirEntrysSamplesAndNothingElse)
{
    const SpeechBank bank = BankOf(MakeBank(Lines()));
    // Sorted by line, category and variant: 10 -> 0..2, 12 -> 3..4, 20/0 -> 5,
    // 20/1 -> 6, 30 -> 7..8, 42 -> 9.
    const struct {
        // A sample of -1 means that the request resolves to nothing.
        int line, category, variant, sample;
    } cases[] = {
        {10, 0, 1, 0}, {10, 0, 3, 2}, {10, 0, 4, -1}, {12, 0, 2, 4},
        {20, 0, 1, 5}, {20, 1, 1, 6}, {20, 2, 1, -1}, {21, 0, 1, -1},
        {30, 0, 5, 7}, {30, 0, 999, 8}, {30, 0, 1, -1},
        {42, 0, 1, 9},
        // 1000 and more adds to the line: 10 + 2, variant 1.
        {10, 0, 2001, 3}, {10, 0, 2002, 4},
        // Below 1 names no recording of the entry (not the sample before it).
        {12, 0, 0, -1}, {12, 0, -1, -1}, {12, 0, -3, -1}, {20, 1, 0, -1},
        // Outside the table.
        {10, 99, 1, -1}, {-5, 0, 1, -1}, {10, -1, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeechBank_ResolveSample(&bank, c.line, c.category, c.variant), c.sample)
            << c.line << "/" << c.category << "/" << c.variant;

    int count = 0;
    const uint16_t* list = nullptr;
    ASSERT_EQ(SpeechBank_GetVariants(&bank, 10, 0, &count, &list), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(list, nullptr);
    ASSERT_EQ(SpeechBank_GetVariants(&bank, 30, 0, &count, &list), 1);
    ASSERT_EQ(count, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], 5);
    EXPECT_EQ(list[1], 999);
    EXPECT_EQ(SpeechBank_GetVariants(&bank, 31, 0, &count, &list), 0);

    SpeechPhrase phrase;
    ASSERT_EQ(SpeechBank_ResolvePhrase(&bank, 10, 0, 2003, &phrase), 0) << "12 has no variant 3";
    ASSERT_EQ(SpeechBank_ResolvePhrase(&bank, 10, 0, 2002, &phrase), 1);
    EXPECT_EQ(phrase.line, 10) << "the phrase keeps what was asked";
    EXPECT_EQ(phrase.variant, 2002);
    EXPECT_EQ(phrase.sample.start, 16u + 4 * 640u) << "the fifth 0.1 s sample of the stream";
    EXPECT_EQ(phrase.sample.end - phrase.sample.start, 640u);
    // The tolerance allows for audio being stored in whole blocks, which can run slightly past the
    // 1103 samples put in.
    EXPECT_NEAR(ZkStreamBank_GetDuration(&phrase.sample), 0.1f, 0.002f);
}

TEST_F(SpeechTest, OneBucketPerCategoryStillFindsEveryEntryOfItsChain)
{
    std::vector<SpeechSample> samples = Lines();
    Speech_SortSamples(&samples);
    std::string error;
    // With a single bucket the five lines of category 0 share one chain, so most of them can be
    // reached only by following links from entry to entry.
    const std::vector<uint8_t> table = Speech_BuildTable(samples, 1, &error);
    void* t = Place(table);
    ASSERT_EQ(SpeechTable_Relocate(t, uint32_t(table.size())), 1);
    SpeechTableView view;
    ASSERT_EQ(SpeechTable_Check(t, uint32_t(table.size()), 1, &view), 1);
    const int lines[] = {10, 12, 20, 30, 42};
    for (int line : lines)
        EXPECT_GE(SpeechBank_FindEntry(&view, line, 0), 0) << line;
    // An absent line has to walk that chain to its end and report -1.
    EXPECT_EQ(SpeechBank_FindEntry(&view, 11, 0), -1);
}

TEST_F(SpeechTest, PlayedBitsFollowTheResolvedSample)
{
    SpeechBank bank = BankOf(MakeBank(Lines()));
    SpeechBank_InitPlayedBits(&bank, 0);
    ASSERT_NE(bank.playedBits, nullptr);
    // One bit per sample, rounded up to whole bytes: 10 bits need 2 bytes.
    EXPECT_EQ(bank.playedBytes, 2u) << "ten samples";
    SpeechBank_MarkPlayed(&bank, 30, 0, 999);
    EXPECT_EQ(SpeechBank_IsPlayed(&bank, 30, 0, 999), 1);
    // Variant 5 is sample 7, the last bit of byte 0, while variant 999 is sample 8, the first bit
    // of byte 1. Neighbouring samples on either side of a byte boundary must not affect each
    // other.
    EXPECT_EQ(SpeechBank_IsPlayed(&bank, 30, 0, 5), 0);
    EXPECT_EQ(bank.playedBits[1], 0x01) << "sample 8";
    SpeechBank_MarkPlayed(&bank, 30, 0, 7); // no such variant: nothing
    EXPECT_EQ(bank.playedBits[0], 0x00);
    SpeechBank_ClearPlayed(&bank, 30, 0, 999);
    EXPECT_EQ(bank.playedBits[1], 0x00);
    SpeechBank_InitPlayedBits(&bank, 1);
    EXPECT_EQ(bank.playedBits[0], 0xFF);
    // Every bit is set at this point, so the 0 comes from the failed lookup and not from the bits.
    EXPECT_EQ(SpeechBank_IsPlayed(&bank, 10, 0, 0), 0) << "an unresolved variant is never played";
    SpeechBank_FreePlayedBits(&bank);
    EXPECT_EQ(bank.playedBits, nullptr);
}

TEST_F(SpeechTest, DamagedTablesAreRefusedAndLeftAsTheyWere)
{
    std::vector<SpeechSample> samples = Lines();
    Speech_SortSamples(&samples);
    std::string error;
    const std::vector<uint8_t> good = Speech_BuildTable(samples, 4, &error);
    ASSERT_FALSE(good.empty());
    // Copies through memcpy because a position in the byte vector need not be aligned for a 32-bit
    // access.
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    auto get32 = [](const std::vector<uint8_t>& b, size_t at) {
        uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    // Header offsets count from their own field plus one, which leaves 0 free to mean absent. A 1
    // at byte 20 therefore points at byte 20 itself, inside the header, and a 2 at byte 24 points
    // at byte 25, ahead of the entries. Setting byte 6 to 0x10 asks for over a million rows, and
    // 0x40 in byte 19 moves the entries about 1 GiB away.
    const struct {
        const char* what;
        void (*damage)(std::vector<uint8_t>&);
    } cases[] = {
        {"no buckets", [](std::vector<uint8_t>& b) { std::memset(b.data(), 0, 4); }},
        {"no rows", [](std::vector<uint8_t>& b) { std::memset(b.data() + 4, 0, 4); }},
        {"more rows than the body", [](std::vector<uint8_t>& b) { b[6] = 0x10; }},
        {"bucket table absent", [](std::vector<uint8_t>& b) { std::memset(b.data() + 12, 0, 4); }},
        {"entries past the end", [](std::vector<uint8_t>& b) { b[19] = 0x40; }},
        {"first samples before the entries", [](std::vector<uint8_t>& b) { b[24] = 2; b[25] = b[26] = b[27] = 0; }},
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 6); }},
        // Slots over the header would relocate its offsets a second time.
        {"variant slots over the header", [](std::vector<uint8_t>& b) { b[20] = 1; b[21] = b[22] = b[23] = 0; }},
        {"shorter than its header", [](std::vector<uint8_t>& b) { b.resize(20); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        void* t = Place(bad);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(SpeechTable_Relocate(t, uint32_t(bad.size())), 0);
        // Relocation rewrites offsets in place, so every check has to come before the first write;
        // a table refused halfway would hold a mix of offsets and addresses.
        EXPECT_EQ(std::memcmp(t, bad.data(), bad.size()), 0) << "nothing relocated";
        // Gives the block back, so the next Place overwrites it.
        Memory().used = 0;
    }
    // A variant list that points outside the body.
    {
        std::vector<uint8_t> bad = good;
        const uint32_t slots = 20 + get32(bad, 20) - 1;
        // Entries without a variant list hold 0 in their slot. The loop looks for the first slot
        // in use and sends its offset far past the end of the body.
        for (uint32_t i = 0;; ++i) {
            ASSERT_LT(slots + 4 * i, bad.size());
            if (get32(bad, slots + 4 * i)) {
                put32(bad, slots + 4 * i, 0x7FFFFFF0u);
                break;
            }
        }
        void* t = Place(bad);
        EXPECT_EQ(SpeechTable_Relocate(t, uint32_t(bad.size())), 0);
        Memory().used = 0;
    }
    // A chain that loops back on itself ends the walk instead of hanging.
    {
        std::vector<uint8_t> looped = good;
        const uint32_t entries = 16 + get32(looped, 16) - 1;
        // The six entries are 10, 12, 20/0, 20/1, 30 and 42. Each takes 6 bytes, the last two
        // being the link to the next entry; writing the entry's own index there makes it follow
        // itself forever.
        for (uint32_t i = 0; i < 6; ++i) {
            looped[entries + 6 * i + 4] = uint8_t(i);
            looped[entries + 6 * i + 5] = 0;
        }
        void* t = Place(looped);
        // Relocation accepts the looped links, so it is the lookup that must limit its own steps.
        ASSERT_EQ(SpeechTable_Relocate(t, uint32_t(looped.size())), 1);
        SpeechTableView view;
        ASSERT_EQ(SpeechTable_Check(t, uint32_t(looped.size()), 1, &view), 1);
        EXPECT_EQ(SpeechBank_FindEntry(&view, 1000, 0), -1);
        Memory().used = 0;
    }
}

TEST_F(SpeechTest, SampleRecordsThatCannotBePlayedFromAreRefused)
{
    // Three offsets bound two samples, 16 to 656 and 656 to 1296, so a record claiming three
    // entries would need a fourth offset.
    std::vector<uint32_t> offsets = {16, 656, 1296};
    const std::vector<uint8_t> good = Speech_BuildSampleRecord("lines.str", 11025, 8192, offsets);
    EXPECT_EQ(SpeechBank_CheckSamples(good.data(), uint32_t(good.size())), 1);
    // A size of 0 keeps the full length. The last case rewrites the first letter of the name with
    // the same letter, so the cut to 60 bytes is its only damage.
    const struct {
        const char* what;
        size_t at;
        uint8_t value;
        size_t size;
    } cases[] = {
        {"a name without its end", 31, 'x', 0},
        {"no name", 0, 0, 0},
        {"more entries than offsets", 32, 3, 0},
        {"no channel", 36, 0, 0},
        {"no divisor", 40, 0, 0},
        {"no rate", 44, 0, 0},
        {"cut short", 0, 'l', 60},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = good;
        // The name field is 32 bytes, and filling all of it leaves no terminator. From byte 36 on
        // the fields are 32 bits wide, so all four bytes are cleared to make the value 0; the
        // remaining cases need just one byte.
        if (c.at == 31)
            std::memset(bad.data(), 'x', 32);
        else if (c.at >= 36)
            std::memset(bad.data() + c.at, c.value, 4);
        else
            bad[c.at] = c.value;
        if (c.size)
            bad.resize(c.size);
        EXPECT_EQ(SpeechBank_CheckSamples(bad.data(), uint32_t(bad.size())), 0) << c.what;
    }
}
