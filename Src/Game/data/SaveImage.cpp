#include "Game/data/SaveImage.h"

#include <cstddef>
#include <cstring>

#include "Game/data/RosterData.h"

namespace {

uint32_t Mask(int width) { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }

bool FieldFits(uint32_t bufferSize, uint32_t bitOffset, int width)
{
    if (width < 1 || width > kSaveMaxFieldWidth)
        return false;
    const uint64_t end = uint64_t(bitOffset) + uint64_t(width);
    return end <= uint64_t(bufferSize) * 8u;
}

// How a record byte (or word) becomes a field and back.
enum FieldKind : uint8_t {
    kByte,       // a u8 (or i8) at the offset
    kWord,       // a u16 at the offset
    kBestHand,   // 1 when the byte is 1, else 0
};

struct BodyField {
    uint16_t bit;
    uint8_t width;
    uint8_t recordOffset;
    uint8_t kind;
    uint8_t bias;
};

// The packed player body, in increasing bit order. Record offsets are those
// of PlayerRecord.
constexpr BodyField kBodyFields[] = {
    {0, 9, 50, kWord, 0},     // weight
    {9, 7, 48, kWord, 0},     // height
    {16, 3, 38, kByte, 0},    // position
    {19, 1, 41, kBestHand, 0},
    {20, 7, 37, kByte, 0},    // jersey code
    {27, 6, 53, kByte, 0},    // injury type
    {33, 8, 54, kByte, 0},    // injury duration
    {41, 1, 83, kByte, 0},
    {42, 4, 0, kByte, 0},     // class year
    {46, 13, 18, kWord, 0},   // portrait number
    // The 26 ratings, in the format's order.
    {59, 7, 55, kByte, 0},
    {66, 7, 56, kByte, 0},
    {73, 7, 57, kByte, 0},
    {80, 7, 58, kByte, 0},
    {87, 7, 59, kByte, 0},
    {94, 7, 60, kByte, 0},
    {101, 7, 63, kByte, 0},
    {108, 7, 64, kByte, 0},
    {115, 7, 67, kByte, 0},
    {122, 7, 68, kByte, 0},
    {129, 7, 69, kByte, 0},
    {136, 7, 70, kByte, 0},
    {143, 7, 71, kByte, 0},
    {150, 7, 73, kByte, 0},
    {157, 7, 74, kByte, 0},
    {164, 7, 75, kByte, 0},
    {171, 7, 76, kByte, 0},
    {178, 7, 78, kByte, 0},
    {185, 7, 77, kByte, 0},
    {192, 7, 66, kByte, 0},
    {199, 7, 61, kByte, 0},
    {206, 7, 65, kByte, 0},
    {213, 7, 72, kByte, 0},
    {220, 7, 79, kByte, 0},
    {227, 7, 80, kByte, 0},
    {234, 7, 62, kByte, 0},
    {241, 3, 90, kByte, 0},   // skin colour
    {244, 4, 91, kByte, 0},   // face
    {248, 2, 82, kByte, 0},
    {250, 2, 97, kByte, 0},   // muscle tone
    {252, 5, 81, kByte, 1},   // hair style
    {257, 2, 92, kByte, 0},   // hair colour
    {259, 3, 93, kByte, 0},   // hair cut
    {262, 3, 94, kByte, 0},   // beard
    {265, 3, 95, kByte, 0},   // moustache
    {268, 3, 96, kByte, 0},   // goatee
    // Ears to forearms.
    {271, 6, 112, kByte, 20},
    {277, 6, 113, kByte, 20},
    {283, 6, 114, kByte, 20},
    {289, 6, 115, kByte, 20},
    {295, 6, 116, kByte, 20},
    {301, 6, 117, kByte, 20},
    {307, 6, 118, kByte, 20},
    {313, 6, 119, kByte, 20},
    {319, 6, 120, kByte, 20},
    {325, 6, 121, kByte, 20},
    {331, 6, 122, kByte, 20},
    {337, 6, 123, kByte, 20},
    {343, 6, 99, kByte, 20},  // hands
    {349, 6, 124, kByte, 20},
    {355, 1, 89, kByte, 0},   // headband
    {356, 4, 86, kByte, 1},   // shades
    {360, 1, 103, kByte, 0},  // left wrist
    {361, 1, 110, kByte, 0},  // left forearm
    {362, 1, 106, kByte, 0},  // left elbow
    {363, 1, 100, kByte, 0},  // left upper arm
    {364, 1, 105, kByte, 0},  // right wrist
    {365, 1, 111, kByte, 0},  // right forearm
    {366, 1, 107, kByte, 0},  // right elbow
    {367, 1, 101, kByte, 0},  // right upper arm
    {368, 2, 98, kByte, 0},   // socks height
    {370, 2, 84, kByte, 0},   // T-shirt type
};
static_assert(sizeof(kBodyFields) / sizeof(kBodyFields[0]) == 72);

constexpr bool BodyFieldsChain()
{
    uint32_t next = 0;
    for (const BodyField& f : kBodyFields) {
        if (f.bit != next || size_t(f.recordOffset) + (f.kind == kWord ? 2u : 1u) > sizeof(PlayerRecord))
            return false;
        next = f.bit + f.width;
    }
    return next == 372 && (next + 7) / 8 == kSavePlayerBodySize;
}
static_assert(BodyFieldsChain(), "the body fields follow one another up to bit 372");

struct StatField {
    uint8_t word;
    uint8_t width;
};

// 16 of the 17 words of the season line; word 1 is not kept.
constexpr StatField kStatFields[] = {
    {0, 8}, {2, 11}, {3, 11}, {4, 11}, {5, 9}, {6, 9}, {7, 11}, {8, 11},
    {9, 10}, {10, 10}, {11, 9}, {12, 9}, {14, 10}, {15, 9}, {16, 11}, {13, 8},
};

constexpr uint32_t StatBits()
{
    uint32_t bits = 0;
    for (const StatField& f : kStatFields)
        bits += f.width;
    return bits;
}
static_assert(StatBits() == 157 && (StatBits() + 7) / 8 == kSaveStatLineSize);

uint32_t ReadRecord(const uint8_t* record, const BodyField& f)
{
    if (f.kind == kWord) {
        uint16_t w;
        std::memcpy(&w, record + f.recordOffset, 2);
        return w;
    }
    const uint8_t b = record[f.recordOffset];
    if (f.kind == kBestHand)
        return b == 1 ? 1u : 0u;
    return b;
}

void WriteRecord(uint8_t* record, const BodyField& f, uint32_t value)
{
    if (f.kind == kWord) {
        const uint16_t w = uint16_t(value);
        std::memcpy(record + f.recordOffset, &w, 2);
        return;
    }
    record[f.recordOffset] = uint8_t(value);
}

} // namespace

uint32_t Save_ReadBits(const uint8_t* buffer, uint32_t bufferSize, uint32_t bitOffset, int width)
{
    if (!buffer || !FieldFits(bufferSize, bitOffset, width))
        return 0;
    uint32_t value = 0;
    int got = 0;
    uint32_t byte = bitOffset >> 3;
    int shift = int(bitOffset & 7);
    while (got < width) {
        value |= uint32_t(buffer[byte] >> shift) << got;
        got += 8 - shift;
        shift = 0;
        ++byte;
    }
    return value & Mask(width);
}

void Save_WriteBits(uint8_t* buffer, uint32_t bufferSize, uint32_t bitOffset, int width,
                    uint32_t value)
{
    if (!buffer || !FieldFits(bufferSize, bitOffset, width))
        return;
    uint32_t v = value & Mask(width);
    uint32_t byte = bitOffset >> 3;
    const int shift = int(bitOffset & 7);
    // The first byte keeps the bits below the field; those above it go.
    buffer[byte] = uint8_t((buffer[byte] & ((1u << shift) - 1u)) | (v << shift));
    int remaining = width - (8 - shift);
    v >>= 8 - shift;
    while (remaining > 0) {
        ++byte;
        if (remaining >= 8) {
            buffer[byte] = uint8_t(v);
        } else {
            const uint32_t low = (1u << remaining) - 1u;
            buffer[byte] = uint8_t((buffer[byte] & ~low) | (v & low));
        }
        v >>= 8;
        remaining -= 8;
    }
}

PlayerRecord* Save_GetSlotPlayer(int index)
{
    if (!g_RosterData || !g_RosterData->players || index < 0 ||
        uint32_t(index) >= g_RosterData->playerCount)
        return nullptr;
    return &g_RosterData->players[index];
}

void Save_PackPlayerBodyFrom(const PlayerRecord* player, uint8_t* body)
{
    const auto* record = reinterpret_cast<const uint8_t*>(player);
    for (const BodyField& f : kBodyFields)
        Save_WriteBits(body, kSavePlayerBodySize, f.bit, f.width, ReadRecord(record, f) + f.bias);
}

void Save_UnpackPlayerBodyInto(PlayerRecord* player, const uint8_t* body)
{
    auto* record = reinterpret_cast<uint8_t*>(player);
    for (const BodyField& f : kBodyFields)
        WriteRecord(record, f, Save_ReadBits(body, kSavePlayerBodySize, f.bit, f.width) - f.bias);
}

void Save_PackStatLineFrom(const PlayerRecord* player, uint8_t* line)
{
    uint32_t bit = 0;
    for (const StatField& f : kStatFields) {
        Save_WriteBits(line, kSaveStatLineSize, bit, f.width, player->seasonStats.counters[f.word]);
        bit += f.width;
    }
}

void Save_UnpackStatLineInto(PlayerRecord* player, const uint8_t* line)
{
    uint32_t bit = 0;
    for (const StatField& f : kStatFields) {
        player->seasonStats.counters[f.word] =
            uint16_t(Save_ReadBits(line, kSaveStatLineSize, bit, f.width));
        bit += f.width;
    }
}

int Save_PackPlayerBody(int index, uint8_t* body)
{
    const PlayerRecord* player = Save_GetSlotPlayer(index);
    if (!player || !body)
        return 0;
    Save_PackPlayerBodyFrom(player, body);
    return 1;
}

int Save_UnpackPlayerBody(int index, const uint8_t* body)
{
    PlayerRecord* player = Save_GetSlotPlayer(index);
    if (!player || !body)
        return 0;
    Save_UnpackPlayerBodyInto(player, body);
    return 1;
}

int Save_PackStatLine(int index, uint8_t* line)
{
    const PlayerRecord* player = Save_GetSlotPlayer(index);
    if (!player || !line)
        return 0;
    Save_PackStatLineFrom(player, line);
    return 1;
}

int Save_UnpackStatLine(int index, const uint8_t* line)
{
    PlayerRecord* player = Save_GetSlotPlayer(index);
    if (!player || !line)
        return 0;
    Save_UnpackStatLineInto(player, line);
    return 1;
}
