// The render frame's fixed cost: an empty frame (its header with the clear,
// the list-1 tail, the DMA through VIF1 and the GIF, the GS clear of the
// 640 x 448 frame and depth buffers, the flip), and the clear alone.
#include <benchmark/benchmark.h>

#include "Game/core/zkheap.h"
#include "Game/gfx/zkrender.h"
#include "Platform/gs/gs.h"
#include "Platform/host/host.h"

namespace {

void BM_RenderEmptyFrame(benchmark::State& state)
{
    const HostOptions saved = Host_GetOptions();
    Host_GetOptions().paced = false;
    ZkLib_InitMemoryRange();
    ZkRender_InitDisplay();
    for (auto _ : state) {
        // Steady state: each frame waits one vertical blank, in which the
        // frame before it is started, drawn and freed.
        ZkRender_BeginFrame();
        ZkRender_EndFrame();
    }
    ZkRender_ShutdownDisplay();
    ZkLib_ClearMemoryRange();
    Host_GetOptions() = saved;
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMicrosecond);

// The frame's clear: one flat sprite over the 16-bit frame buffer and the
// 24-bit depth buffer, depth test always.
void BM_GsClear640x448(benchmark::State& state)
{
    Gs_Reset();
    Gs_WriteRegister(kGsFrame_1, 70 | 10ull << 16 | 0x0Aull << 24);
    Gs_WriteRegister(kGsZbuf_1, 140 | 1ull << 24);
    Gs_WriteRegister(kGsScissor_1, 639ull << 16 | 447ull << 48);
    Gs_WriteRegister(kGsTest_1, 0x30000);
    for (auto _ : state) {
        Gs_WriteRegister(kGsPrim, 6);
        Gs_WriteRegister(kGsRgbaq, 0x80102030u);
        Gs_WriteRegister(kGsXyz2, 0);
        Gs_WriteRegister(kGsXyz2, uint64_t(640 * 16) | uint64_t(448 * 16) << 16);
        Gs_Flush();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(state.iterations()) * 640 * 448, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GsClear640x448)->Unit(benchmark::kMicrosecond);

} // namespace
