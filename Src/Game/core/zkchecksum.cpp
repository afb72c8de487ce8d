#include "Game/core/zkchecksum.h"

namespace {
uint32_t s_gameCrcTable[256];
} // namespace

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
