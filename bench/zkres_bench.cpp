// Package load throughput through the game's own file path: the library
// started as the game starts it (IOP boot, the disc's file device, game.dat
// mounted as the default device) on a scratch disc folder. A package of DATA
// chunks of one size (8 MiB in all) is loaded, looked up once and unloaded per
// iteration: from the disc folder ("CD:"), and stored and compressed inside
// game.dat. The peer reads the same file whole with the host's read calls.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkres.h"
#include "Platform/host/host.h"
#include "bench_util.h"
#include "lib/gamedat_writer.h"
#include "lib/package_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kPackageBytes = 8u << 20;

// Items of text-like records, so that the compressed variant packs as data does.
std::vector<uint8_t> ItemData(uint32_t size, int index)
{
    static const char* kWords[] = {"basket ", "ball ", "court ", "player ", "team ", "shot ", "foul "};
    std::vector<uint8_t> d;
    d.reserve(size);
    uint32_t seed = uint32_t(index) * 7919u + 1u;
    while (d.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        for (const char* w = kWords[(seed >> 16) % 7]; *w && d.size() < size; ++w)
            d.push_back(uint8_t(*w));
    }
    return d;
}

struct Disc {
    std::string dir;
    std::vector<uint8_t> package;
    explicit Disc(uint32_t itemSize)
    {
        std::string tmpl = (fs::temp_directory_path() / "zkres_bench.XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        dir = tmpl;
        PackageWriter w;
        const int count = int(kPackageBytes / itemSize);
        for (int i = 0; i < count; ++i) {
            std::vector<uint8_t> data = ItemData(itemSize, i);
            PackageWriter_AddData(&w, "item" + std::to_string(i), data.data(), itemSize);
        }
        package = w.bytes;
        PackageWriter_Save(package, dir + "/bench.iff");
        GameDatWriter g;
        GameDatWriter_AddStored(&g, "stored.iff", package.data(), package.size());
        GameDatWriter_AddCompressed(&g, "packed.iff", package.data(), package.size());
        if (!GameDat_WriteFile(dir + "/game.dat", GameDatWriter_Build(&g)))
            std::abort();
    }
    ~Disc() { fs::remove_all(dir); }
};

const char* const kSources[] = {"CD:bench.iff", "stored.iff", "packed.iff"};
const char* const kSourceNames[] = {"disc folder", "game.dat stored", "game.dat compressed"};

void BM_PackageLoad(benchmark::State& state)
{
    const uint32_t itemSize = uint32_t(state.range(0));
    const int source = int(state.range(1));
    const int count = int(kPackageBytes / itemSize);
    Disc disc(itemSize);

    const std::string savedDisc = Host_GetOptions().discDir;
    Host_GetOptions().discDir = disc.dir;
    bench::ApplyHostOptions();
    if (!bench::StartLibrary()) {
        state.SkipWithError("the library did not start");
        Host_GetOptions().discDir = savedDisc;
        bench::ApplyHostOptions();
        return;
    }
    Data_RegisterChunkTypes();

    const std::string last = "item" + std::to_string(count - 1);
    const std::string hostPath = disc.dir + "/bench.iff";
    std::vector<uint8_t> hostBuffer(disc.package.size());
    bool ok = true;
    bench::Interleave(
        state, 1,
        [&](int) {
            ZkResPackage pkg;
            if (!ZkRes_LoadPackage("BENCH", kSources[source], &pkg, nullptr, nullptr)) {
                ok = false;
                return;
            }
            ZkRes_WaitForLoads();
            ok = ok && ZkRes_FindItem("BENCH", ZkRes_FourCC("DATA"), last.c_str()) != nullptr;
            ZkRes_UnloadPackage("BENCH");
        },
        [&](int) {
            int fd = open(hostPath.c_str(), O_RDONLY);
            size_t got = 0;
            while (fd >= 0 && got < hostBuffer.size()) {
                ssize_t n = read(fd, hostBuffer.data() + got, hostBuffer.size() - got);
                if (n <= 0)
                    break;
                got += size_t(n);
            }
            if (fd >= 0)
                close(fd);
            benchmark::DoNotOptimize(hostBuffer.data());
        },
        double(disc.package.size()), bench::CpuClock::kProcess);
    if (!ok)
        state.SkipWithError("the package did not load");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(disc.package.size()));
    state.counters["items"] = count;
    state.SetLabel(kSourceNames[source]);

    Data_UnregisterChunkTypes();
    bench::StopLibrary();
    Host_GetOptions().discDir = savedDisc;
    bench::ApplyHostOptions();
}

void LoadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"item", "source"});
    for (int64_t source : {0, 1, 2})
        for (int64_t size : {256, 4096, 65536, 1 << 20})
            b->Args({size, source});
}
// 8 MiB per package in items of 256 bytes to 1 MiB.
BENCHMARK(BM_PackageLoad)->Apply(LoadArgs)->Unit(benchmark::kMillisecond);

} // namespace
