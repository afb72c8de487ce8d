// Presenting one 640 x 448 picture in the window: its conversion into the
// streaming texture, SDL's scaling to the window and the present (aim: under
// 3 ms a frame with SDL's software renderer at the default scale); and the
// display's read of the frame buffer that makes the picture.
//
// With no video driver named, SDL's "dummy" one (no display server) and its
// software renderer are used; name others to measure them, e.g.
//   SDL_VIDEODRIVER=x11 xvfb-run -s "-screen 0 1920x1080x24" build/zk_bench --benchmark_filter=Window
// Scale 0 is the default: the window fits the desktop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Platform/gs/gs.h"
#include "Platform/gs/gs_display.h"
#include "Platform/gs/gs_mem.h"
#include "Platform/gs/gs_window.h"

namespace {

GsPicture MakePicture()
{
    GsPicture pic;
    pic.width = 640;
    pic.height = 448;
    pic.rgb.resize(size_t(pic.width) * pic.height * 3);
    for (size_t i = 0; i < pic.rgb.size(); ++i)
        pic.rgb[i] = uint8_t(i * 2654435761u >> 13);
    return pic;
}

void BM_WindowPresent(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    const int scale = int(state.range(0));
    if (!GsWindow_Open(640, 448, scale, false)) {
        state.SkipWithError("no window (SDL2 missing or no video driver)");
        return;
    }
    GsPicture pic = MakePicture();
    GsWindow_Show(pic); // the texture made before timing
    for (auto _ : state) {
        GsWindow_Show(pic);
        GsWindow_Poll();
    }
    GsPicture out;
    if (GsWindow_ReadOutput(&out))
        state.counters["out_w"] = out.width;
    state.SetLabel(GsWindow_GetRendererName());
    GsWindow_Close();
}
BENCHMARK(BM_WindowPresent)->ArgName("scale")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The conversion on its own: RGB rows into 32-bit texels.
void BM_WindowConvertPicture(benchmark::State& state)
{
    GsPicture pic = MakePicture();
    std::vector<uint32_t> texels(size_t(pic.width) * pic.height);
    for (auto _ : state) {
        GsWindow_ConvertPicture(pic, kGsWindowTexelsXrgb, texels.data(), pic.width * 4);
        benchmark::DoNotOptimize(texels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WindowConvertPicture)->Unit(benchmark::kMicrosecond);

// The display's read of a 640 x 448 frame buffer into the RGB picture the
// window (and the PNG files) take, for each colour format the game shows.
void BM_DisplayRead(benchmark::State& state)
{
    const uint32_t psm = uint32_t(state.range(0));
    Gs_Reset();
    uint8_t* mem = GsMem_Base();
    for (uint32_t i = 0; i < kGsMemBytes; ++i)
        mem[i] = uint8_t(i * 2654435761u >> 13);
    const uint32_t w = 640, h = 448, magh = 3;
    Gs_WritePrivileged(kGsDispfb2, 0 | 10ull << 9 | uint64_t(psm) << 15);
    Gs_WritePrivileged(kGsDisplay2, 636 | 50ull << 12 | uint64_t(magh) << 23 | uint64_t(w * (magh + 1) - 1) << 32 |
                                        uint64_t(h - 1) << 44);
    Gs_WritePrivileged(kGsPmode, 0x02 | 0x20);
    if (state.range(1)) {
        // The game's flicker filter: circuit 1 on the same buffer a line lower, half and half.
        Gs_WritePrivileged(kGsDispfb1, 0 | 10ull << 9 | uint64_t(psm) << 15);
        Gs_WritePrivileged(kGsDisplay1, 636 | 51ull << 12 | uint64_t(magh) << 23 | uint64_t(w * (magh + 1) - 1) << 32 |
                                            uint64_t(h - 1) << 44);
        Gs_WritePrivileged(kGsPmode, 0x03 | 0x20 | 0x80 << 8);
    }
    GsPicture pic;
    for (auto _ : state) {
        Gs_ReadDisplay(&pic);
        benchmark::DoNotOptimize(pic.rgb.data());
    }
}
BENCHMARK(BM_DisplayRead)
    ->ArgNames({"psm", "flicker"})
    ->Args({kPsmCt32, 0})
    ->Args({kPsmCt16s, 0})
    ->Args({kPsmCt32, 1})
    ->Args({kPsmCt16s, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
