// Package load throughput: a package of "DATA" chunks read through the disc
// folder device, loaded, looked up once and unloaded per iteration.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "lib/zkhostdir.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Platform/host/host.h"
#include "lib/package_writer.h"

namespace {

alignas(128) uint8_t s_resBenchHeap[48u << 20];

// Writes a package of `count` items of `itemSize` bytes into a scratch disc
// folder; answers its size.
size_t WritePackage(const std::string& dir, int count, uint32_t itemSize)
{
    PackageWriter w;
    std::vector<uint8_t> data(itemSize);
    for (uint32_t i = 0; i < itemSize; ++i)
        data[i] = uint8_t(i * 31u + 7u);
    for (int i = 0; i < count; ++i)
        PackageWriter_AddData(&w, "item" + std::to_string(i), data.data(), itemSize);
    PackageWriter_Save(w.bytes, dir + "/bench.iff");
    return w.bytes.size();
}

void BM_PackageLoad(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const uint32_t itemSize = uint32_t(state.range(0));
    const int count = int((8u << 20) / itemSize);
    std::string dir = (fs::temp_directory_path() / "zkres_bench.XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const size_t bytes = WritePackage(dir, count, itemSize);

    const std::string savedDisc = Host_GetOptions().discDir;
    Host_GetOptions().discDir = dir;
    char arg0[] = "bench";
    char* argv[] = {arg0, nullptr};
    Host_ParseArgs(1, argv);
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    ZkHostDir_RegisterDevices();
    ZkHeap_Create(ZkLib_GetMainHeap(), s_resBenchHeap, sizeof s_resBenchHeap);
    ZkRes_Init();
    Data_RegisterChunkTypes();

    const std::string last = "item" + std::to_string(count - 1);
    for (auto _ : state) {
        ZkResPackage pkg;
        if (!ZkRes_LoadPackage("BENCH", "bench.iff", &pkg, nullptr, nullptr)) {
            state.SkipWithError("load refused");
            break;
        }
        ZkRes_WaitForLoads();
        benchmark::DoNotOptimize(ZkRes_FindItem("BENCH", ZkRes_FourCC("DATA"), last.c_str()));
        ZkRes_UnloadPackage("BENCH");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["chunks"] = count;

    Data_UnregisterChunkTypes();
    ZkRes_Shutdown();
    ZkHostDir_UnregisterDevices();
    ZkFile_Shutdown();
    ZkLib_InitFrameCallbacks();
    Host_GetOptions().discDir = savedDisc;
    Host_ParseArgs(1, argv);
    fs::remove_all(dir);
}
// 8 MiB per package, in chunks of 4 KiB, 64 KiB and 1 MiB.
BENCHMARK(BM_PackageLoad)->Arg(4096)->Arg(65536)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
