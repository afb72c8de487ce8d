#include "Game/core/zkchecksum.h"

#include <array>
#include <cstddef>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZK_CRC_FOLDING 1
#endif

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

// Eight bytes a step by the sliced tables, then byte by byte.
uint32_t AddSliced(uint32_t c, const uint8_t* p, size_t count)
{
    for (; count >= 8; count -= 8, p += 8) {
        uint32_t lo = LoadLe32(p) ^ c;
        uint32_t hi = LoadLe32(p + 4);
        c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^
            kCrc[4][lo >> 24] ^ kCrc[3][hi & 0xFF] ^ kCrc[2][(hi >> 8) & 0xFF] ^
            kCrc[1][(hi >> 16) & 0xFF] ^ kCrc[0][hi >> 24];
    }
    for (; count > 0; --count, ++p)
        c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c;
}

#ifdef ZK_CRC_FOLDING
// Below this the tables are as fast as the set-up of the folding.
constexpr size_t kFoldMin = 128;

// Carry-less multiplication folding of 64 bytes a step (the method of Intel's
// "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ"): the
// running value goes into the first 16 bytes, four 128-bit lanes are folded
// forward over the buffer, then into one, then reduced to 32 bits by Barrett
// reduction. The constants are x^n mod P for the reflected polynomial; the
// result is the same value the tables give. Takes count >= 64 and folds the
// whole 16-byte blocks; answers the running value and the bytes left.
#define ZK_CRC_TARGET __attribute__((target("pclmul,sse4.1")))

ZK_CRC_TARGET inline __m128i load(const uint8_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); }

// x's two halves multiplied by the constants' two halves, added to the data.
ZK_CRC_TARGET inline __m128i fold(__m128i x, __m128i k, __m128i data)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), data);
}

ZK_CRC_TARGET uint32_t AddFolded(uint32_t c, const uint8_t* p, size_t* count)
{
    size_t n = *count;
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(int(c)));
    __m128i x2 = load(p + 16);
    __m128i x3 = load(p + 32);
    __m128i x4 = load(p + 48);
    p += 64;
    n -= 64;
    const __m128i k1k2 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    while (n >= 64) {
        x1 = fold(x1, k1k2, load(p));
        x2 = fold(x2, k1k2, load(p + 16));
        x3 = fold(x3, k1k2, load(p + 32));
        x4 = fold(x4, k1k2, load(p + 48));
        p += 64;
        n -= 64;
    }
    const __m128i k3k4 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    x1 = fold(x1, k3k4, x2);
    x1 = fold(x1, k3k4, x3);
    x1 = fold(x1, k3k4, x4);
    while (n >= 16) {
        x1 = fold(x1, k3k4, load(p));
        p += 16;
        n -= 16;
    }
    // 128 bits to 64, then to 32 with 32 zero bits appended.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(k3k4, x1, 0x01));
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    const __m128i k5 = _mm_set_epi64x(0, 0x163cd6124);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k5, 0x00));
    // Barrett reduction by the polynomial and its quotient.
    const __m128i poly = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), poly, 0x00);
    x1 = _mm_xor_si128(x1, t);
    *count = n;
    return uint32_t(_mm_extract_epi32(x1, 1));
}

bool HasFolding()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}
#endif

} // namespace

void ZkChecksum_Reset(ZkChecksum* state) { state->value = 0xFFFFFFFFu; }

void ZkChecksum_AddBytes(ZkChecksum* state, const void* bytes, uint32_t count)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    size_t n = count;
    uint32_t c = state->value;
#ifdef ZK_CRC_FOLDING
    if (n >= kFoldMin && HasFolding()) {
        const size_t before = n;
        c = AddFolded(c, p, &n);
        p += before - n;
    }
#endif
    state->value = AddSliced(c, p, n);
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
