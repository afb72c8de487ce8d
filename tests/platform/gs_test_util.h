// Shared pieces of the graphics-machine tests: a clean machine, register
// writes, packet building and pixel reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/gs/dma.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_log.h"
#include "Platform/gs/gs_mem.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"
#include "Platform/intc/intc.h"

namespace gstest {

// Resets every device and clears local memory; frame buffer CT32 at page 0,
// 256 pixels wide, scissor 0..255, no depth test, no offset.
inline void Clean(uint32_t fpsm = kPsmCt32)
{
    Gs_Reset();
    Gif_Reset();
    Vif1_Reset();
    Vu1_Reset();
    Dma_Reset();
    std::memset(GsMem_Base(), 0, kGsMemBytes);
    Gs_WriteRegister(kGsFrame_1, 0 | 4ull << 16 | uint64_t(fpsm) << 24);
    Gs_WriteRegister(kGsZbuf_1, 200 | 1ull << 32); // depth writes off
    Gs_WriteRegister(kGsScissor_1, 255ull << 16 | 255ull << 48);
    Gs_WriteRegister(kGsTest_1, 0);
    Gs_WriteRegister(kGsXyoffset_1, 0);
}

inline uint64_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a, float q = 1.0f)
{
    uint32_t qb;
    std::memcpy(&qb, &q, 4);
    return r | g << 8 | b << 16 | uint64_t(a) << 24 | uint64_t(qb) << 32;
}

// XYZ2 value for pixel coordinates in 1/16 units.
inline uint64_t Xyz(int32_t x16, int32_t y16, uint32_t z = 0)
{
    return uint64_t(uint16_t(x16)) | uint64_t(uint16_t(y16)) << 16 | uint64_t(z) << 32;
}
inline uint64_t Xy(int32_t x, int32_t y, uint32_t z = 0) { return Xyz(x * 16, y * 16, z); }

inline void Sprite(int x0, int y0, int x1, int y1, uint64_t rgba, uint32_t z = 0, uint64_t prim = 6)
{
    Gs_WriteRegister(kGsPrim, prim);
    Gs_WriteRegister(kGsRgbaq, rgba);
    Gs_WriteRegister(kGsXyz2, Xy(x0, y0, z));
    Gs_WriteRegister(kGsXyz2, Xy(x1, y1, z));
}

inline GsBuffer Frame(uint32_t psm = kPsmCt32) { return {0, 4, psm}; }

inline uint32_t Pixel(int x, int y, uint32_t psm = kPsmCt32)
{
    Gs_Flush();
    return GsMem_ReadPixel(Frame(psm), uint32_t(x), uint32_t(y));
}

// Uploads an image to local memory through an image transfer (GIF PATH2).
inline void Upload(uint32_t block, uint32_t width, uint32_t psm, uint32_t w, uint32_t h, const void* data, size_t bytes)
{
    Gs_WriteRegister(kGsBitbltbuf, uint64_t(block) << 32 | uint64_t(width) << 48 | uint64_t(psm) << 56);
    Gs_WriteRegister(kGsTrxpos, 0);
    Gs_WriteRegister(kGsTrxreg, w | uint64_t(h) << 32);
    Gs_WriteRegister(kGsTrxdir, 0);
    Gs_WriteImage(data, bytes);
}

// A packet of quadwords being built.
struct Packet {
    std::vector<uint64_t> q; // two per quadword
    void Qword(uint64_t lo, uint64_t hi) { q.push_back(lo); q.push_back(hi); }
    void Words(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        Qword(a | uint64_t(b) << 32, c | uint64_t(d) << 32);
    }
    void Tag(uint32_t nloop, bool eop, uint32_t flg, uint32_t nreg, uint64_t regs, bool pre = false, uint32_t prim = 0)
    {
        Qword(GifTag(nloop, eop, flg, nreg, pre, prim), regs);
    }
    void Ad(uint32_t reg, uint64_t value) { Qword(value, reg); }
    size_t Qwords() const { return q.size() / 2; }
    const void* Data() const { return q.data(); }
};

} // namespace gstest
