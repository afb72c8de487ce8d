// Archive read throughput through ZkFile_Read (bytes are the entry's size as
// read): a stored and a compressed entry of a game.dat written to a temporary
// disc folder and read on the disc folder device.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/core/zkarchive.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "lib/zkhostdir.h"
#include "Game/core/zklib.h"
#include "Platform/host/host.h"
#include "lib/gamedat_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kEntrySize = 4u << 20;

ZkFileDevice s_benchDat;

// Text-like records: words with numbers, the kind of data packages hold.
std::vector<uint8_t> MakeData()
{
    // The seed is fixed, so each build of the data gives the same bytes and the packed ratio stays
    // comparable between runs.
    static const char* kWords[] = {"basket ", "ball ", "court ", "player ", "team ", "shot ", "foul "};
    std::vector<uint8_t> d;
    d.reserve(kEntrySize);
    uint32_t seed = 9;
    while (d.size() < kEntrySize) {
        seed = seed * 1664525u + 1013904223u;
        // The size is tested for each character, so the last word may be cut short and the data
        // ends at exactly kEntrySize bytes, the length the benchmark asks ZkFile_Read for.
        for (const char* w = kWords[(seed >> 16) % 7]; *w && d.size() < kEntrySize; ++w)
            d.push_back(uint8_t(*w));
        if ((seed >> 8) % 5 == 0 && d.size() < kEntrySize)
            d.push_back(uint8_t('0' + (seed >> 24) % 10));
    }
    return d;
}

// Owns the temporary disc folder: the constructor makes it and writes game.dat, and the destructor
// deletes it with all it holds.
struct Folder {
    std::string path;
    double packedRatio = 0;
    Folder()
    {
        std::string tmpl = (fs::temp_directory_path() / "zkarchive_bench.XXXXXX").string();
        // mkdtemp replaces the X's in place, so the path is taken from tmpl only after the call.
        if (!mkdtemp(tmpl.data()))
            std::abort();
        path = tmpl;
        std::vector<uint8_t> data = MakeData();
        GameDatWriter w;
        GameDatWriter_AddStored(&w, "stored.bin", data.data(), data.size());
        GameDatWriter_AddCompressed(&w, "packed.bin", data.data(), data.size());
        // Item 1 is packed.bin, the second entry added. A payload of 1 MiB for the 4 MiB of data
        // would give 0.25.
        packedRatio = double(w.items[1].payload.size()) / double(data.size());
        if (!GameDat_WriteFile(path + "/game.dat", GameDatWriter_Build(&w)))
            std::abort();
    }
    ~Folder() { fs::remove_all(path); }
};

const Folder& GetFolder()
{
    // Built on the first call and kept until the program exits, so both runs read the same
    // game.dat and packing stays outside the timed loop.
    static Folder folder;
    return folder;
}

void ResetHostCache()
{
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    Host_ParseArgs(1, argv);
}

void BM_ZkArchive_Read(benchmark::State& state)
{
    const bool packed = state.range(0) != 0;
    const Folder& folder = GetFolder();
    std::string savedDisc = Host_GetOptions().discDir;
    Host_GetOptions().discDir = folder.path;
    ResetHostCache();
    // The library's state is set up for this run alone: other benchmarks
    // reuse the free-RAM range.
    ZkLib_InitMemoryRange();
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    ZkHostDir_RegisterDevices();
    ZkArchive_InitDevice();
    if (!ZkArchive_Mount(&s_benchDat, "game.dat")) {
        state.SkipWithError("game.dat did not mount");
        return;
    }
    ZkFile_SetDefaultDevice(&s_benchDat);
    auto* buffer = static_cast<uint8_t*>(ZkLib_TakeMemoryFromEnd(kEntrySize));

    const char* path = packed ? "packed.bin" : "stored.bin";
    for (auto _ : state) {
        ZkFile f;
        // Opening anew in each iteration starts the read at the entry's beginning, and its cost is
        // part of the time measured. A failure breaks out of the loop instead of returning, so the
        // teardown below still runs.
        if (!ZkFile_Open(&f, path) || !ZkFile_Read(&f, buffer, uint32_t(kEntrySize))) {
            state.SkipWithError("read failed");
            break;
        }
        ZkFile_Close(&f);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kEntrySize));
    if (packed)
        state.counters["packed_ratio"] = folder.packedRatio;
    state.SetLabel(packed ? "compressed" : "stored");

    // Teardown mirrors the setup in reverse: the archive goes before the devices it was mounted
    // through, and the file layer last.
    ZkArchive_Unmount(&s_benchDat);
    ZkArchive_ShutdownDevice();
    ZkHostDir_UnregisterDevices();
    ZkFile_Shutdown();
    ZkLib_InitFrameCallbacks();
    Host_GetOptions().discDir = savedDisc;
    ResetHostCache();
}

BENCHMARK(BM_ZkArchive_Read)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
