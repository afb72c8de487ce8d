// The graphics machine's speed: triangles and pixels per second through the
// rasteriser on one thread and on all cores, a full 640 x 448 frame of
// textured, blended triangles (aim: 2 ms on one core), and packets per second
// through DMA, VIF1 and the GIF.
#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Platform/ee/ee_memory.h"
#include "Platform/gs/dma.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_mem.h"
#include "Platform/gs/gs_raster.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"

namespace {

uint64_t Xyz(int x16, int y16, uint32_t z) { return uint64_t(uint16_t(x16)) | uint64_t(uint16_t(y16)) << 16 | uint64_t(z) << 32; }

void SetUpFrame()
{
    Gs_Reset();
    Gs_WriteRegister(kGsFrame_1, 0 | 10ull << 16 | uint64_t(kPsmCt16s) << 24);
    Gs_WriteRegister(kGsZbuf_1, 140 | uint64_t(kPsmZ24 & 15) << 24);
    Gs_WriteRegister(kGsScissor_1, 639ull << 16 | 447ull << 48);
    Gs_WriteRegister(kGsTest_1, 1 << 16 | 2 << 17);
    Gs_WriteRegister(kGsAlpha_1, 0 | 1 << 2 | 0 << 4 | 1 << 6);
    Gs_WriteRegister(kGsColclamp, 1);
    // A 64 x 64 32-bit texture at page 300.
    static uint32_t tex[64 * 64];
    for (int i = 0; i < 64 * 64; ++i)
        tex[i] = 0x60000000u | uint32_t(i * 2654435761u >> 8);
    Gs_WriteRegister(kGsBitbltbuf, uint64_t(300 * 32) << 32 | 1ull << 48);
    Gs_WriteRegister(kGsTrxpos, 0);
    Gs_WriteRegister(kGsTrxreg, 64 | 64ull << 32);
    Gs_WriteRegister(kGsTrxdir, 0);
    Gs_WriteImage(tex, sizeof tex);
    Gs_WriteRegister(kGsTex0_1, 300 * 32 | 1ull << 14 | 6ull << 26 | 6ull << 30 | 1ull << 34);
    Gs_WriteRegister(kGsTex1_1, 1);
}

// A grid of triangle pairs covering the whole 640 x 448 screen once:
// Gouraud, textured (UV), blended, depth tested; `cell` pixels per side.
void DrawFrame(int cell)
{
    Gs_WriteRegister(kGsPrim, 3 | 1 << 3 | 1 << 4 | 1 << 6 | 1 << 8);
    for (int y = 0; y < 448; y += cell)
        for (int x = 0; x < 640; x += cell) {
            int v[4][2] = {{x, y}, {x + cell, y}, {x, y + cell}, {x + cell, y + cell}};
            int tri[2][3] = {{0, 1, 2}, {1, 3, 2}};
            for (auto& t : tri)
                for (int k : t) {
                    Gs_WriteRegister(kGsRgbaq, 0x80000000u | uint32_t(v[k][0] & 255) | uint32_t(v[k][1] & 255) << 8 | 0x400000u);
                    Gs_WriteRegister(kGsUv, uint64_t(v[k][0] * 16 & 0x3FFF) | uint64_t(v[k][1] * 16 & 0x3FFF) << 16);
                    Gs_WriteRegister(kGsXyz2, Xyz(v[k][0] * 16, v[k][1] * 16, 1000));
                }
        }
    Gs_Flush();
}

void Frame(benchmark::State& state)
{
    Ee_InitMemory();
    Gs_SetThreads(int(state.range(1)));
    SetUpFrame();
    int cell = int(state.range(0));
    GsStats before = Gs_GetStats();
    for (auto _ : state)
        DrawFrame(cell);
    GsStats after = Gs_GetStats();
    state.counters["triangles/s"] = benchmark::Counter(double(after.primitives - before.primitives), benchmark::Counter::kIsRate);
    state.counters["pixels/s"] = benchmark::Counter(double(after.pixels - before.pixels), benchmark::Counter::kIsRate);
    Gs_SetThreads(1);
}
// Cell size (16: 2240 triangles, 64: 140) and threads (1, or 0 = all cores).
// Rates per second of wall time: with all cores the drawing thread's own
// CPU time leaves out the workers'.
BENCHMARK(Frame)->Args({16, 1})->Args({64, 1})->Args({16, 0})->Args({64, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with its spans drawn by each width (0: pixel by pixel,
// 1: the plain stages, 2: eight pixels at a time where the processor can),
// on one thread; bilinear (1) or nearest (0) filtering.
void FrameBySpanWidth(benchmark::State& state)
{
    const int mode = int(state.range(0));
    if (mode == 2 && !GsRaster_HasSpanWidth(kGsSpanWide8)) {
        state.SkipWithError("no 256-bit vector unit");
        return;
    }
    Ee_InitMemory();
    Gs_SetThreads(1);
    GsRaster_SetStagedSpans(mode != 0);
    GsRaster_SetSpanWidth(mode == 2 ? kGsSpanWide8 : kGsSpanPlain);
    SetUpFrame();
    Gs_WriteRegister(kGsTex1_1, 1 | uint64_t(state.range(1)) << 5);
    GsStats before = Gs_GetStats();
    for (auto _ : state)
        DrawFrame(16);
    GsStats after = Gs_GetStats();
    state.counters["pixels/s"] = benchmark::Counter(double(after.pixels - before.pixels), benchmark::Counter::kIsRate);
    GsRaster_SetStagedSpans(true);
    GsRaster_SetSpanWidth(GsRaster_HasSpanWidth(kGsSpanWide8) ? kGsSpanWide8 : kGsSpanPlain);
}
BENCHMARK(FrameBySpanWidth)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

// Small triangles: set-up and binning cost per triangle.
void SmallTriangles(benchmark::State& state)
{
    Ee_InitMemory();
    Gs_SetThreads(int(state.range(0)));
    SetUpFrame();
    Gs_WriteRegister(kGsPrim, 3 | 1 << 3);
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i, ++n) {
            int x = (n * 37) % 620, y = (n * 53) % 430;
            Gs_WriteRegister(kGsRgbaq, 0x80204060u);
            Gs_WriteRegister(kGsXyz2, Xyz(x * 16, y * 16, 5));
            Gs_WriteRegister(kGsXyz2, Xyz((x + 8) * 16 + 5, y * 16 + 3, 5));
            Gs_WriteRegister(kGsXyz2, Xyz(x * 16 + 7, (y + 8) * 16, 5));
        }
        Gs_Flush();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
    Gs_SetThreads(1);
}
BENCHMARK(SmallTriangles)->Arg(1)->Arg(0)->UseRealTime();

// Packets through DMA channel 1, VIF1 (UNPACK and DIRECT) and the GIF:
// a chain of 256 CNT tags, each unpacking 16 vertices and sending a
// one-register A+D packet.
alignas(16) uint32_t s_chain[256 * 4 * 24];

void VifPackets(benchmark::State& state)
{
    Ee_InitMemory();
    Gs_Reset();
    Vif1_Reset();
    Dma_Reset();
    uint32_t* p = s_chain;
    for (int t = 0; t < 256; ++t) {
        uint32_t qwc = 16 * 3 / 1 + 2; // 16 V4-32 vertices x 3 quadwords... as 48 qwords, then DIRECT 2
        uint64_t tag = DmaTag(t == 255 ? kDmaEnd : kDmaCnt, qwc);
        std::memcpy(p, &tag, 8);
        p[2] = VifCode(kVifStcycl, 0, 0x0101);
        p[3] = VifCode(kVifUnpack | kUnpackV4_32, 47, 0);
        p += 4;
        for (int i = 0; i < 47 * 4; ++i)
            *p++ = uint32_t(i);
        *p++ = VifCode(kVifNop);
        *p++ = VifCode(kVifNop);
        *p++ = VifCode(kVifNop);
        *p++ = VifCode(kVifDirect, 0, 2);
        uint64_t q[4] = {GifTag(1, true, kGifPacked, 1), 0xE, 0, kGsTexflush};
        std::memcpy(p, q, 32);
        p += 8;
    }
    for (auto _ : state) {
        Dma_WriteRegister(kD1Qwc, 0);
        Dma_WriteRegister(kD1Tadr, Dma_AddressOf(s_chain));
        Dma_WriteRegister(kD1Chcr, 0x145);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 256);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeof s_chain));
}
BENCHMARK(VifPackets);

} // namespace
