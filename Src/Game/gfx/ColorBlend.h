// RECORDS
// The front end's colour blend, kept below the folders that blend colours
// (the crowd's palettes, the Shell's screen fades): the per-channel blend
// a + (b - a) t of two 0xAABBGGRR colours' red, green and blue, each
// truncated to 8 bits; alpha 0x80.
#pragma once

#include <cstdint>

inline uint32_t FrontEnd_LerpColor(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0x80000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
        out |= (uint32_t(int32_t(ca + (cb - ca) * t)) & 0xFF) << shift;
    }
    return out;
}
