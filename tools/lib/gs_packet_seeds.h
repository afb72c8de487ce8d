// Seed inputs of the graphics-machine fuzz target: byte 0 picks the entry
// (0 a DMA channel 1 chain, 1 a channel 2 chain, 2 a VIF1 stream, 3 a GIF
// PATH2 stream), the rest lands in the scratchpad, where chains start (tag
// address 0 with the scratchpad bit) and where their tags point.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/gs/dma.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"

namespace gsseeds {

// The fuzz target's VU1 program: kicks the GIF packet at TOP.
constexpr uint32_t kKickProgram = 1;
constexpr uint32_t kKickProgramSize = 8;

struct Words {
    std::vector<uint32_t> w;
    void Add(uint32_t v) { w.push_back(v); }
    void Q(uint64_t lo, uint64_t hi) { Add(uint32_t(lo)); Add(uint32_t(lo >> 32)); Add(uint32_t(hi)); Add(uint32_t(hi >> 32)); }
    void Align() { while (w.size() % 4) Add(0); }
    uint32_t Here() const { return uint32_t(w.size() * 4) | kDmaScratchpadBit; }
};

inline uint64_t Xy(int x, int y, uint32_t z = 0) { return uint64_t(x * 16) | uint64_t(y * 16) << 16 | uint64_t(z) << 32; }

// A GIF packet: frame set-up and a Gouraud triangle strip.
inline void Scene(Words& s, uint32_t seed)
{
    s.Q(GifTag(9, true, kGifPacked, 1), 0xE);
    s.Q(0 | 4ull << 16, kGsFrame_1);
    s.Q(255ull << 16 | 255ull << 48, kGsScissor_1);
    s.Q(1 << 16 | 1 << 17, kGsTest_1);
    s.Q(4 | 1 << 3 | 1 << 6, kGsPrim);
    s.Q(0 | 1 << 2 | 0 << 4 | 1 << 6, kGsAlpha_1);
    s.Q(0x40FF0000u | seed, kGsRgbaq);
    s.Q(Xy(10, 10), kGsXyz2);
    s.Q(Xy(200, 20), kGsXyz2);
    s.Q(Xy(30, 150), kGsXyz2);
}

inline std::vector<uint8_t> Bytes(uint8_t mode, const Words& s)
{
    std::vector<uint8_t> out(1 + s.w.size() * 4);
    out[0] = mode;
    std::memcpy(out.data() + 1, s.w.data(), s.w.size() * 4);
    return out;
}

// Channel 1: CNT with DIRECT, CALL of a subroutine that uploads the kick
// program and unpacks a packet for it, a REF, END.
inline std::vector<uint8_t> Channel1Chain()
{
    Words s;
    Words gif;
    Scene(gif, 0x20);
    uint32_t n = uint32_t(gif.w.size() / 4);
    // 0: CNT + DIRECT
    s.Q(DmaTag(kDmaCnt, n), uint64_t(VifCode(kVifDirect, 0, n)) << 32);
    for (uint32_t v : gif.w) s.Add(v);
    // CALL to the subroutine placed at 1024 bytes
    s.Q(DmaTag(kDmaCall, 0, 1024 | kDmaScratchpadBit), 0);
    // REF to the same packet again, then END with a MARK and an interrupt-bit NOP.
    s.Q(DmaTag(kDmaRef, n, 16 | kDmaScratchpadBit), uint64_t(VifCode(kVifDirect, 0, n)) << 32);
    s.Q(DmaTag(kDmaEnd, 0), VifCode(kVifMark, 0, 7) | uint64_t(VifCode(kVifNop, 0, 0, true)) << 32);
    while (s.w.size() < 256) s.Add(0);
    // Subroutine: MPG of the program image, UNPACK of the packet, MSCAL, RET.
    uint64_t image[kKickProgramSize];
    Vu1_MakeProgramImage(kKickProgram, kKickProgramSize, image);
    uint32_t body = kKickProgramSize / 2 + n + 1;
    s.Q(DmaTag(kDmaCnt, body), VifCode(kVifFlush) | uint64_t(VifCode(kVifMpg, kKickProgramSize, 0)) << 32);
    for (uint64_t d : image) { s.Add(uint32_t(d)); s.Add(uint32_t(d >> 32)); }
    s.Add(VifCode(kVifStcycl, 0, 0x0101));
    s.Add(VifCode(kVifBase, 0, 0));
    s.Add(VifCode(kVifOffset, 0, 0));
    s.Add(VifCode(kVifUnpack | kUnpackV4_32, n, 0 | kUnpackAddTops));
    for (uint32_t v : gif.w) s.Add(v);
    s.Q(DmaTag(kDmaRet, 0), VifCode(kVifMscal, 0, 0) | uint64_t(VifCode(kVifFlushe)) << 32);
    return Bytes(0, s);
}

// Channel 2: an image transfer of an 8-bit texture and its palette, drawn
// with a textured sprite, ending with SIGNAL.
inline std::vector<uint8_t> Channel2Chain()
{
    Words g;
    g.Q(GifTag(4, false, kGifPacked, 1), 0xE);
    g.Q(uint64_t(2000) << 32 | 2ull << 48 | uint64_t(0x13) << 56, kGsBitbltbuf);
    g.Q(0, kGsTrxpos);
    g.Q(16 | 16ull << 32, kGsTrxreg);
    g.Q(0, kGsTrxdir);
    g.Q(GifTag(16, false, kGifImage, 0), 0);
    for (int i = 0; i < 64; ++i) g.Add(uint32_t(i) * 0x04030201u);
    g.Q(GifTag(12, true, kGifPacked, 1), 0xE);
    g.Q(0 | 4ull << 16, kGsFrame_1);
    g.Q(255ull << 16 | 255ull << 48, kGsScissor_1);
    g.Q(2000 | 2ull << 14 | 0x13ull << 20 | 4ull << 26 | 4ull << 30 | uint64_t(2100) << 37 | 1ull << 61, kGsTex0_1);
    g.Q(1 | 1 << 5, kGsTex1_1);
    g.Q(6 | 1 << 4 | 1 << 8, kGsPrim);
    g.Q(0x80808080u, kGsRgbaq);
    g.Q(0, kGsUv);
    g.Q(Xy(0, 0), kGsXyz2);
    g.Q(256 | 256 << 16, kGsUv);
    g.Q(Xy(64, 64), kGsXyz2);
    g.Q(0, kGsTexflush);
    g.Q(0x0000000100000001ull, kGsSignal);
    Words s;
    s.Q(DmaTag(kDmaEnd, uint32_t(g.w.size() / 4)), 0);
    for (uint32_t v : g.w) s.Add(v);
    return Bytes(1, s);
}

// A VIF1 stream of unpacks with every format, masks, rows, columns, offset
// mode and skipping.
inline std::vector<uint8_t> VifStream()
{
    Words s;
    s.Add(VifCode(kVifStrow)); for (int i = 0; i < 4; ++i) s.Add(0x48000000u);
    s.Add(VifCode(kVifStcol)); for (int i = 0; i < 4; ++i) s.Add(uint32_t(i));
    s.Add(VifCode(kVifStmask)); s.Add(0xF0F0F0F0u);
    s.Add(VifCode(kVifStmod, 0, 1));
    const uint32_t formats[] = {kUnpackS32, kUnpackS16, kUnpackS8, kUnpackV2_32, kUnpackV2_16, kUnpackV2_8,
                                kUnpackV3_32, kUnpackV3_16, kUnpackV3_8, kUnpackV4_32, kUnpackV4_16, kUnpackV4_8,
                                kUnpackV4_5};
    uint32_t addr = 0;
    for (uint32_t cycle : {0x0101u, 0x0103u, 0x0307u}) {
        s.Add(VifCode(kVifStcycl, 0, cycle));
        for (uint32_t f : formats) {
            uint32_t cmd = kVifUnpack | f | ((addr & 1) ? kUnpackMasked : 0);
            s.Add(VifCode(cmd, 4, addr | ((addr & 2) ? kUnpackUnsigned : 0)));
            uint32_t vl = f & 3, vn = (f >> 2) & 3;
            uint32_t bits = vl == 3 ? 16 : (vn + 1) * (32u >> vl);
            for (uint32_t i = 0; i < (4 * bits + 31) / 32; ++i) s.Add(0x01020304u * (i + 1));
            addr += 16;
        }
    }
    s.Add(VifCode(kVifStmod, 0, 0));
    s.Add(VifCode(kVifMark, 0, 1, true));
    return Bytes(2, s);
}

inline std::vector<uint8_t> GifStream()
{
    Words s;
    Scene(s, 0x55);
    s.Q(GifTag(1, false, kGifReglist, 3, true, 0x3), kGifRegRgbaq | kGifRegXyz2 << 4 | kGifRegXyz2 << 8);
    s.Q(0x80FF00FFu, Xy(5, 5));
    s.Q(Xy(60, 5), 0);
    s.Q(GifTag(1, true, kGifPacked, 1), kGifRegXyz2);
    s.Q(5 * 16, 60 * 16);
    return Bytes(3, s);
}

} // namespace gsseeds
