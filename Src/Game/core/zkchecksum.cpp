#include "Game/core/zkchecksum.h"

#include <array>

namespace {

// Slice 0 is the classic reflected table; slice s holds the CRC of a byte
// followed by s zero bytes, so eight bytes fold in with eight lookups at once.
using CrcSlices = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcSlices MakeReflectedSlices()
{
    CrcSlices t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int b = 0; b < 8; ++b)
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
        for (int s = 1; s < 8; ++s)
            t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    return t;
}

constexpr CrcSlices kCrc = MakeReflectedSlices();

// Printable bytes map to themselves with capitals lowered; all others to 0.
constexpr std::array<uint8_t, 256> MakeNameFold()
{
    std::array<uint8_t, 256> f{};
    for (int c = 0x20; c <= 0x7E; ++c)
        f[c] = static_cast<uint8_t>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return f;
}

constexpr std::array<uint8_t, 256> kNameFold = MakeNameFold();

uint32_t s_gameCrcTable[256];

inline uint32_t LoadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

void ZkChecksum_Reset(ZkChecksum* state) { state->value = 0xFFFFFFFFu; }

void ZkChecksum_AddBytes(ZkChecksum* state, const void* bytes, uint32_t count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t c = state->value;
    for (; count >= 8; count -= 8, p += 8) {
        uint32_t lo = LoadLe32(p) ^ c;
        uint32_t hi = LoadLe32(p + 4);
        c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^
            kCrc[4][lo >> 24] ^ kCrc[3][hi & 0xFF] ^ kCrc[2][(hi >> 8) & 0xFF] ^
            kCrc[1][(hi >> 16) & 0xFF] ^ kCrc[0][hi >> 24];
    }
    for (; count > 0; --count, ++p)
        c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    state->value = c;
}

uint32_t ZkChecksum_GetValue(const ZkChecksum* state) { return ~state->value; }

uint32_t ZkChecksum_Memory(const void* bytes, uint32_t count)
{
    ZkChecksum s;
    ZkChecksum_Reset(&s);
    ZkChecksum_AddBytes(&s, bytes, count);
    return ZkChecksum_GetValue(&s);
}

uint32_t ZkString_Hash(const char* name)
{
    uint32_t crc = 0;
    if (!name)
        return crc;
    for (const auto* p = reinterpret_cast<const uint8_t*>(name); *p; ++p)
        crc = kCrc[0][(crc ^ kNameFold[*p]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Game_InitCrcTable()
{
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i << 24;
        for (int b = 0; b < 8; ++b)
            c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
        s_gameCrcTable[i] = c;
    }
}

uint32_t Game_UpdateCrc(uint32_t crc, const void* bytes, int count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (int i = 0; i < count; ++i)
        crc = (crc << 8) ^ s_gameCrcTable[((crc >> 24) ^ p[i]) & 0xFF];
    return crc;
}
