/*
 * Checks how players and their season statistics are packed into the bit fields of a save image.
 * The lowest layer reads and writes a field by bit offset and width; above it a player record goes
 * into a fixed-size body and its season counters into a fixed-size line, and both are unpacked
 * into a record again. Most round trips start from records and buffers full of distinct junk, so
 * that a missed, misplaced or extra field shows. The last test uses the slot functions, which find
 * a player by index through the global roster block and answer 0 when there is none.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"

namespace {

// ---------------------------------------------------------------------------
// Bit reader and writer

TEST(SaveBits, FieldsAreLeastSignificantBitFirstAcrossBytes)
{
    // Bit n of the buffer is bit n % 8 of byte n / 8. A 13-bit field at bit 5 so takes bits 5 to 7
    // of byte 0, all of byte 1 and bits 0 and 1 of byte 2 (3 + 8 + 2).
    uint8_t buf[4] = {};
    Save_WriteBits(buf, sizeof buf, 5, 13, 0x1ABC);
    // 0x1ABC << 5 = 0x35780: bytes 0x80, 0x57, 0x03.
    EXPECT_EQ(buf[0], 0x80);
    EXPECT_EQ(buf[1], 0x57);
    EXPECT_EQ(buf[2], 0x03);
    EXPECT_EQ(Save_ReadBits(buf, sizeof buf, 5, 13), 0x1ABCu);
    // Reads need not follow the borders of an earlier write: this takes a single bit out of the
    // middle of the 13-bit field.
    EXPECT_EQ(Save_ReadBits(buf, sizeof buf, 7, 1), 1u);
    EXPECT_EQ(Save_ReadBits(buf, sizeof buf, 8, 8), 0x57u);
}

TEST(SaveBits, TheWriterKeepsOnlyTheLowBits)
{
    uint8_t buf[2] = {};
    // The value has nine bits set and the field has eight. The ninth must be dropped, or it would
    // land in the neighbouring field in byte 1.
    Save_WriteBits(buf, sizeof buf, 0, 8, 0x1FF);
    EXPECT_EQ(buf[0], 0xFF);
    EXPECT_EQ(buf[1], 0x00);
    EXPECT_EQ(Save_ReadBits(buf, sizeof buf, 0, 8), 0xFFu);
}

// The first byte keeps what lies below the field and loses what lies above
// it; further bytes keep what lies above the field.
TEST(SaveBits, FirstByteIsClearedAboveTheFieldLaterBytesAreKept)
{
    uint8_t buf[3] = {0xFF, 0xFF, 0xFF};
    // Because the first byte is cleared above the field, fields that share a byte have to be
    // written from the low bit to the high one. Writing the lower field last would wipe the upper
    // one.
    Save_WriteBits(buf, sizeof buf, 2, 3, 0);
    EXPECT_EQ(buf[0], 0x03);   // bits 0-1 kept, 2-4 the field, 5-7 cleared
    EXPECT_EQ(buf[1], 0xFF);

    uint8_t buf2[3] = {0xFF, 0xFF, 0xFF};
    // This field reaches the top of byte 0, so nothing is left there to clear, and its other four
    // bits fall in byte 1, where the upper half survives.
    Save_WriteBits(buf2, sizeof buf2, 6, 6, 0);
    EXPECT_EQ(buf2[0], 0x3F);  // bits 6-7 the field
    EXPECT_EQ(buf2[1], 0xF0);  // bits 0-3 the field, 4-7 kept
    EXPECT_EQ(buf2[2], 0xFF);
}

TEST(SaveBits, FieldsOutsideTheBufferOrOfBadWidthAreRefused)
{
    uint8_t buf[3] = {0x11, 0x22, 0x33};
    const uint8_t before[3] = {0x11, 0x22, 0x33};
    // The buffer has 24 bits. 20 + 5 ends one bit too far, 24 starts just behind the end, and
    // 0xFFFFFFF0 + 20 wraps round to 4 in 32-bit arithmetic, so a check of the plain sum would
    // accept it. Zero and negative widths are refused as well.
    struct Case {
        uint32_t bit;
        int width;
    } cases[] = {{20, 5}, {24, 1}, {0, 0}, {0, 25}, {0xFFFFFFF0u, 20}, {1, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        Save_WriteBits(buf, sizeof buf, c.bit, c.width, 0xFFFFFF);
        EXPECT_EQ(std::memcmp(buf, before, 3), 0);
        // A refused read answers 0, the same as a field that holds 0, so a caller cannot tell the
        // two apart by the result.
        EXPECT_EQ(Save_ReadBits(buf, sizeof buf, c.bit, c.width), 0u);
    }
    // The last bit of the buffer is still reachable.
    EXPECT_EQ(Save_ReadBits(buf, sizeof buf, 19, 5), 0x33u >> 3);
    // A field may span the whole buffer. The first byte ends up lowest in the result, whatever the
    // byte order of the machine.
    EXPECT_EQ(Save_ReadBits(buf, sizeof buf, 0, 24), 0x332211u);
    // A null buffer is refused even though the size passed with it is not 0.
    Save_WriteBits(nullptr, 4, 0, 4, 1);
    EXPECT_EQ(Save_ReadBits(nullptr, 4, 0, 4), 0u);
}

// ---------------------------------------------------------------------------
// Packed player body and statistics line

// A player whose every byte differs, so that a field taken from the wrong
// byte shows.
PlayerRecord Patterned(uint8_t seed)
{
    // 37 is odd, so the byte values repeat only after 256 bytes; with seed 3 the first three are
    // 3, 40 and 77. Pointer fields get junk this way too, so a patterned record may be compared
    // byte by byte but its pointers must not be followed.
    PlayerRecord p;
    auto* b = reinterpret_cast<uint8_t*>(&p);
    for (size_t i = 0; i < sizeof p; ++i)
        b[i] = uint8_t(seed + i * 37);
    return p;
}

// The fields of the body with their widths and biases: record offset, width,
// bias; the two u16 fields and the best hand are checked apart.
struct Kept {
    int offset;
    int width;
    // Added before packing and taken off after reading, so that small negative values fit an
    // unsigned field. Width 6 with bias 20 holds -20 to 43 as 0 to 63.
    int bias;
};
// The rows need not follow the order of the bits in the body, since they are looked up by record
// offset only. Offsets 55 to 80 are the ratings, and record byte 62, for example, is packed last
// among them.
const Kept kKeptBytes[] = {
    {38, 3, 0}, {37, 7, 0}, {53, 6, 0}, {54, 8, 0}, {83, 1, 0}, {0, 4, 0},
    {55, 7, 0}, {56, 7, 0}, {57, 7, 0}, {58, 7, 0}, {59, 7, 0}, {60, 7, 0}, {61, 7, 0},
    {62, 7, 0}, {63, 7, 0}, {64, 7, 0}, {65, 7, 0}, {66, 7, 0}, {67, 7, 0}, {68, 7, 0},
    {69, 7, 0}, {70, 7, 0}, {71, 7, 0}, {72, 7, 0}, {73, 7, 0}, {74, 7, 0}, {75, 7, 0},
    {76, 7, 0}, {77, 7, 0}, {78, 7, 0}, {79, 7, 0}, {80, 7, 0},
    {90, 3, 0}, {91, 4, 0}, {82, 2, 0}, {97, 2, 0}, {81, 5, 1}, {92, 2, 0}, {93, 3, 0},
    {94, 3, 0}, {95, 3, 0}, {96, 3, 0},
    {112, 6, 20}, {113, 6, 20}, {114, 6, 20}, {115, 6, 20}, {116, 6, 20}, {117, 6, 20},
    {118, 6, 20}, {119, 6, 20}, {120, 6, 20}, {121, 6, 20}, {122, 6, 20}, {123, 6, 20},
    {99, 6, 20}, {124, 6, 20}, {89, 1, 0}, {86, 4, 1},
    {103, 1, 0}, {110, 1, 0}, {106, 1, 0}, {100, 1, 0}, {105, 1, 0}, {111, 1, 0},
    {107, 1, 0}, {101, 1, 0}, {98, 2, 0}, {84, 2, 0},
};

uint8_t Byte(const PlayerRecord& p, int offset) { return reinterpret_cast<const uint8_t*>(&p)[offset]; }

TEST(SavePlayerBody, UnpackGivesBackWhatTheFieldsHoldAndNothingElse)
{
    const PlayerRecord source = Patterned(3);
    uint8_t body[kSavePlayerBodySize];
    // The junk fill makes a field that the packer forgets come back as bits of 0xAA instead of a
    // harmless 0.
    std::memset(body, 0xAA, sizeof body);
    Save_PackPlayerBodyFrom(&source, body);

    // The two seeds differ by 98, so source and target differ in every byte. A byte wrongly copied
    // across unchanged can therefore never pass for one that was left alone.
    const PlayerRecord before = Patterned(101);
    PlayerRecord target = before;
    Save_UnpackPlayerBodyInto(&target, body);

    std::vector<bool> covered(sizeof(PlayerRecord), false);
    for (const Kept& k : kKeptBytes) {
        SCOPED_TRACE(k.offset);
        // Offset 112 holds 51 in the source. With bias 20 that is 71, cut to six bits 7, and less
        // the bias -13, which the byte stores as 243.
        const uint8_t mask = uint8_t((1u << k.width) - 1u);
        // The field holds (value + bias) cut to its width; the reader takes
        // the bias off again.
        const uint8_t expected = uint8_t(((Byte(source, k.offset) + k.bias) & mask) - k.bias);
        EXPECT_EQ(Byte(target, k.offset), expected);
        covered[size_t(k.offset)] = true;
    }
    EXPECT_EQ(target.weight, source.weight & 0x1FF);
    EXPECT_EQ(target.height, source.height & 0x7F);
    EXPECT_EQ(target.portrait, source.portrait & 0x1FFF);
    // The body has a single bit for this field, which says whether the byte equals 1; any other
    // value is lost and reads back as 0.
    EXPECT_EQ(target.bestHand, source.bestHand == 1 ? 1 : 0);
    for (int o : {50, 51, 48, 49, 18, 19, 41})
        covered[size_t(o)] = true;
    // Everything the body does not hold is left alone.
    for (size_t i = 0; i < sizeof(PlayerRecord); ++i) {
        if (!covered[i]) {
            EXPECT_EQ(Byte(target, int(i)), Byte(before, int(i))) << "byte " << i;
        }
    }
}

TEST(SavePlayerBody, RepackingAnUnpackedBodyGivesTheSameBytes)
{
    for (uint8_t seed : {0, 1, 77, 200}) {
        SCOPED_TRACE(int(seed));
        const PlayerRecord source = Patterned(seed);
        uint8_t first[kSavePlayerBodySize];
        uint8_t second[kSavePlayerBodySize];
        // The two fills differ in bits 0, 3, 4 and 7 of each byte, so a byte that the packer
        // leaves untouched makes the final compare fail.
        std::memset(first, 0x5C, sizeof first);
        std::memset(second, 0xC5, sizeof second);
        Save_PackPlayerBodyFrom(&source, first);
        PlayerRecord target = Patterned(uint8_t(seed + 9));
        Save_UnpackPlayerBodyInto(&target, first);
        // The first packing already cut each value to its width, so a second one has nothing more
        // to lose and must give equal bytes.
        Save_PackPlayerBodyFrom(&target, second);
        EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);
        // Bits 372 to 375 of the last byte are cleared by the last field.
        EXPECT_EQ(first[46] & 0xF0, 0);
    }
}

TEST(SavePlayerBody, FieldsSitAtTheirBits)
{
    PlayerRecord p{};
    p.weight = 301;
    p.height = 83;
    p.position = 4;
    p.bestHand = 1;
    p.jersey = 100;
    p.injuryType = 36;
    p.injuryDuration = 200;
    p.classYear = 3;
    p.portrait = 5000;
    p.ratings[kRatingShotClose] = 99;             // first rating, bit 59
    // The ratings start at bit 59 with seven bits each, in an order of their own: bit 234 is place
    // 25 counted from 0, (234 - 59) / 7, and bit 157 is place 14.
    p.ratings[kRatingDunkStanding] = 55;          // record 62: the last rating, bit 234
    p.ratings[kRatingReboundDefense] = 12;        // record 74: bit 157
    p.appearance[PlayerAppearanceIndex(81)] = uint8_t(-1);   // hair style, biased by 1
    p.appearance[PlayerAppearanceIndex(112)] = uint8_t(-20); // biased by 20
    // With the bias of 20 this becomes 63, the largest value six bits can hold. The -20 above
    // becomes 0, the smallest.
    p.appearance[PlayerAppearanceIndex(123)] = 43;
    p.appearance[PlayerAppearanceIndex(84)] = 3;
    p.appearance[PlayerAppearanceIndex(86)] = uint8_t(-1);   // shades, biased by 1
    uint8_t body[kSavePlayerBodySize] = {};
    Save_PackPlayerBodyFrom(&p, body);
    struct Case {
        uint32_t bit;
        int width;
        uint32_t value;
    } cases[] = {
        {0, 9, 301}, {9, 7, 83}, {16, 3, 4}, {19, 1, 1}, {20, 7, 100}, {27, 6, 36},
        {33, 8, 200}, {42, 4, 3}, {46, 13, 5000}, {59, 7, 99}, {234, 7, 55}, {157, 7, 12},
        {252, 5, 0}, {271, 6, 0}, {337, 6, 63}, {356, 4, 0}, {370, 2, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Save_ReadBits(body, sizeof body, c.bit, c.width), c.value) << "bit " << c.bit;

    PlayerRecord back{};
    Save_UnpackPlayerBodyInto(&back, body);
    EXPECT_EQ(int8_t(back.appearance[PlayerAppearanceIndex(81)]), -1);
    EXPECT_EQ(int8_t(back.appearance[PlayerAppearanceIndex(86)]), -1);
    EXPECT_EQ(int8_t(back.appearance[PlayerAppearanceIndex(112)]), -20);
    EXPECT_EQ(back.appearance[PlayerAppearanceIndex(123)], 43);
    EXPECT_EQ(back.ratings[kRatingDunkStanding], 55);

    // Known field values come back less their bias: shades 7 is 6, 15 is 14.
    for (uint32_t field : {7u, 15u, 1u}) {
        // Both fields can be rewritten alone without harm to their neighbours. Bit 356 with four
        // bits ends at the top of byte 44, and bit 252 with five runs to the top of byte 31 and
        // one bit into byte 32, so no bits above a field in its first byte are cleared.
        Save_WriteBits(body, sizeof body, 356, 4, field);
        Save_WriteBits(body, sizeof body, 252, 5, field);
        Save_UnpackPlayerBodyInto(&back, body);
        EXPECT_EQ(int8_t(back.appearance[PlayerAppearanceIndex(86)]), int(field) - 1) << field;
        EXPECT_EQ(int8_t(back.appearance[PlayerAppearanceIndex(81)]), int(field) - 1) << field;
    }

    // A best-hand byte other than 1 comes back as 0.
    p.bestHand = 2;
    Save_PackPlayerBodyFrom(&p, body);
    Save_UnpackPlayerBodyInto(&back, body);
    EXPECT_EQ(back.bestHand, 0);
}

TEST(SaveStatLine, SixteenWordsInTheirOrderWordOneUntouched)
{
    // The values from 0x0F00 up need twelve bits while the widest field has eleven, so each packed
    // counter also tests the cut to its width.
    PlayerRecord p{};
    for (int w = 0; w < PlayerStatLine::kCount; ++w)
        p.seasonStats.counters[w] = uint16_t(0x0F00 + w * 3);
    p.seasonStats.counters[0] = 300;   // cut to 8 bits
    uint8_t line[kSaveStatLineSize];
    std::memset(line, 0xFF, sizeof line);
    Save_PackStatLineFrom(&p, line);

    // The three arrays run in parallel: counter number, width and first bit of each field. Each
    // first bit is the one before plus its width, up to 149 + 8 = 157 bits in all. Counter 13
    // comes last and counter 1 is not stored.
    const int order[16] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 13};
    const int width[16] = {8, 11, 11, 11, 9, 9, 11, 11, 10, 10, 9, 9, 10, 9, 11, 8};
    const uint32_t bit[16] = {0, 8, 19, 30, 41, 50, 59, 70, 81, 91, 101, 110, 119, 129, 138, 149};
    for (int i = 0; i < 16; ++i) {
        // Counter 2 holds 0x0F06; eleven bits of it leave 0x706.
        const uint32_t want = p.seasonStats.counters[order[i]] & ((1u << width[i]) - 1u);
        EXPECT_EQ(Save_ReadBits(line, sizeof line, bit[i], width[i]), want) << "word " << order[i];
    }
    // The last field starts in byte 18, so the bits above it in byte 19
    // (157 to 159) keep what the buffer held.
    EXPECT_EQ(line[19] & 0xE0, 0xE0);

    PlayerRecord back{};
    // Marks in a counter that the line does not carry and in the career line, to show that
    // unpacking leaves both alone.
    back.seasonStats.counters[1] = 4242;
    back.careerStats.counters[0] = 7;
    Save_UnpackStatLineInto(&back, line);
    EXPECT_EQ(back.seasonStats.counters[0], 300 & 0xFF);
    EXPECT_EQ(back.seasonStats.counters[1], 4242);
    EXPECT_EQ(back.careerStats.counters[0], 7);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(back.seasonStats.counters[order[i]],
                  p.seasonStats.counters[order[i]] & ((1u << width[i]) - 1u));

    uint8_t again[kSaveStatLineSize];
    std::memset(again, 0, sizeof again);
    Save_PackStatLineFrom(&back, again);
    EXPECT_EQ(std::memcmp(line, again, 19), 0);
    // Only the low five bits of byte 19 belong to the last field. The upper three came from the
    // fills, 0xFF in one buffer and 0 in the other, so a compare of the whole byte would fail.
    EXPECT_EQ(line[19] & 0x1F, again[19] & 0x1F);
    EXPECT_EQ(again[19] & 0xE0, 0);
}

// Slots are the roster block's player array.
TEST(SaveSlots, SlotsAreTheLoadedPlayersOnly)
{
    // The roster pointer is shared with other tests and is put back at the end. Until then it
    // points at locals of this test, so no early return may skip the restore.
    RosterBlock* saved = g_RosterData;
    RosterBlock block{};
    PlayerRecord players[3] = {Patterned(1), Patterned(2), Patterned(3)};
    block.playerCount = 3;
    block.players = players;
    g_RosterData = &block;

    uint8_t body[kSavePlayerBodySize] = {};
    uint8_t line[kSaveStatLineSize] = {};
    EXPECT_EQ(Save_PackPlayerBody(2, body), 1);
    EXPECT_EQ(Save_PackStatLine(2, line), 1);
    PlayerRecord before = players[0];
    EXPECT_EQ(Save_UnpackPlayerBody(0, body), 1);
    EXPECT_EQ(Save_UnpackStatLine(0, line), 1);
    EXPECT_EQ(players[0].weight, players[2].weight & 0x1FF);
    EXPECT_EQ(players[0].seasonStats.counters[5], players[2].seasonStats.counters[5] & 0x1FF);
    // The name is not part of the body. Its raw value is compared because the pattern left no real
    // pointer there.
    EXPECT_EQ(players[0].lastName.Raw(), before.lastName.Raw());

    uint8_t untouched[kSavePlayerBodySize];
    std::memset(untouched, 0x77, sizeof untouched);
    // One below the first slot, the first index behind the three players, and one far out.
    for (int index : {-1, 3, 5500}) {
        EXPECT_EQ(Save_PackPlayerBody(index, untouched), 0);
        EXPECT_EQ(Save_PackStatLine(index, untouched), 0);
        EXPECT_EQ(Save_UnpackPlayerBody(index, body), 0);
        EXPECT_EQ(Save_UnpackStatLine(index, line), 0);
    }
    for (uint8_t b : untouched)
        EXPECT_EQ(b, 0x77);

    // Without a roster block no slot exists, not even slot 0.
    g_RosterData = nullptr;
    EXPECT_EQ(Save_GetSlotPlayer(0), nullptr);
    EXPECT_EQ(Save_PackPlayerBody(0, body), 0);
    g_RosterData = saved;
}

} // namespace
