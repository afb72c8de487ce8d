// Decoder throughput (bytes are output bytes): the library's LZ blocks made by
// the tools' encoder on several patterns and sizes and the default data set's
// packed animations, and the archive's stream decoder on the default data
// set's packages packed as mkgamedat packs them, each against memcpy of the
// same output as the peer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/anim/KAnim.h"
#include "Game/core/zkarchive.h"
#include "Game/core/zklz.h"
#include "bench_util.h"
#include "lib/gamedat_writer.h"
#include "lib/kanim_writer.h"
#include "lib/zklz_encode.h"

namespace {

struct Sample {
    std::vector<uint8_t> data;
    std::vector<uint8_t> block;
};

const char* const kPatternNames[] = {"words", "records", "noise", "runs"};

// 0: text-like words, 1: records of small integers and zeros, 2: noise,
// 3: long runs of one byte with short literal stretches.
std::vector<uint8_t> MakeData(int kind, size_t size)
{
    static const char* kWords[] = {"basket ", "ball ", "court ", "player ", "team ", "shot ", "foul "};
    uint32_t seed = 5;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<uint8_t> d(size);
    size_t i = 0;
    while (i < size) {
        if (kind == 0) {
            for (const char* w = kWords[(next() >> 16) % 7]; *w && i < size; ++w)
                d[i++] = uint8_t(*w);
        } else if (kind == 1) {
            d[i] = (i % 16 < 4) ? uint8_t(i / 16) : (i % 16 == 8 ? uint8_t(next() >> 29) : 0);
            ++i;
        } else if (kind == 2) {
            d[i++] = uint8_t(next() >> 24);
        } else {
            uint32_t r = next();
            size_t run = 16 + (r >> 20) % 2000;
            uint8_t v = uint8_t(r >> 8);
            for (size_t k = 0; k < run && i < size; ++k)
                d[i++] = v;
            for (size_t k = 0; k < 8 && i < size; ++k)
                d[i++] = uint8_t(next() >> 24);
        }
    }
    return d;
}

const Sample& GetSample(int kind, size_t size)
{
    static std::vector<std::pair<std::pair<int, size_t>, Sample>> cache;
    for (auto& e : cache)
        if (e.first.first == kind && e.first.second == size)
            return e.second;
    Sample s;
    s.data = MakeData(kind, size);
    s.block = ZkLzEncode_Pack(s.data.data(), s.data.size());
    cache.push_back({{kind, size}, std::move(s)});
    return cache.back().second;
}

void BM_ZkLz_Decompress(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const Sample& s = GetSample(kind, size_t(state.range(1)));
    std::vector<uint8_t> out(s.data.size());
    std::vector<uint8_t> copy(s.data.size());
    const int batch = int(std::max<size_t>(1, (1u << 20) / s.data.size()));
    bool ok = true;
    bench::Interleave(
        state, batch,
        [&](int) {
            int32_t n = ZkLz_DecompressBounded(s.block.data(), uint32_t(s.block.size()), out.data(),
                                               uint32_t(out.size()));
            ok = ok && n == int32_t(s.data.size());
            benchmark::ClobberMemory();
        },
        [&](int) {
            std::memcpy(copy.data(), s.data.data(), s.data.size());
            benchmark::ClobberMemory();
        },
        double(s.data.size()));
    if (!ok || out != s.data)
        state.SkipWithError("decoded bytes differ");
    state.counters["packed_ratio"] = double(s.block.size()) / double(s.data.size());
    state.SetLabel(kPatternNames[kind]);
}

void LzArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"pattern", "size"});
    for (int64_t kind : {0, 1, 2, 3})
        for (int64_t size : {4096, 65536, 1 << 20})
            b->Args({kind, size});
}
BENCHMARK(BM_ZkLz_Decompress)->Apply(LzArgs);

// ---- The default data set's animations ----

struct AnimBlock {
    uint32_t offset; // in the DAT body
    uint32_t size;   // decoded bytes
};

struct AnimBlocks {
    std::vector<uint8_t> dat;
    std::vector<AnimBlock> blocks;
    std::vector<std::vector<uint8_t>> plain; // each block decoded once, the memcpy side's source
};

// Every data block of the disc folder's animation packages, found as the
// cache finds them: at the allocation table's data offsets, decoded into the
// entry's size, each offset once.
const AnimBlocks& DiscAnimations()
{
    static AnimBlocks set = [] {
        AnimBlocks a;
        KAnimBodies bodies;
        std::string error;
        if (!KAnimWriter_Load(bench::ExecutableDir() + "/disc", &bodies, &error) ||
            bodies.fat.size() < kKAnimFatEntriesAt)
            return a;
        KAnimFatHeader header;
        std::memcpy(&header, bodies.fat.data(), sizeof header);
        const size_t count =
            std::min<size_t>(header.count, (bodies.fat.size() - kKAnimFatEntriesAt) / sizeof(KAnimFatEntry));
        a.dat = std::move(bodies.dat);
        std::vector<uint32_t> seen;
        for (size_t i = 0; i < count; ++i) {
            KAnimFatEntry e;
            std::memcpy(&e, bodies.fat.data() + kKAnimFatEntriesAt + i * sizeof e, sizeof e);
            if (e.size == 0 || e.dataOffset >= a.dat.size() ||
                std::find(seen.begin(), seen.end(), e.dataOffset) != seen.end())
                continue;
            seen.push_back(e.dataOffset);
            std::vector<uint8_t> plain(e.size);
            const int32_t n = ZkLz_DecompressBounded(a.dat.data() + e.dataOffset,
                                                     uint32_t(a.dat.size() - e.dataOffset), plain.data(), e.size);
            if (n != int32_t(e.size))
                continue;
            a.blocks.push_back({e.dataOffset, e.size});
            a.plain.push_back(std::move(plain));
        }
        return a;
    }();
    return set;
}

void BM_ZkLz_DecompressDiscAnimations(benchmark::State& state)
{
    const AnimBlocks& a = DiscAnimations();
    if (a.blocks.empty()) {
        state.SkipWithError("no animation blocks in the disc folder");
        return;
    }
    size_t plainBytes = 0, largest = 0;
    for (const AnimBlock& b : a.blocks) {
        plainBytes += b.size;
        largest = std::max<size_t>(largest, b.size);
    }
    std::vector<uint8_t> out(largest), copy(largest);
    bool ok = true;
    bench::Interleave(
        state, 1,
        [&](int) {
            for (const AnimBlock& b : a.blocks) {
                ok = ok && ZkLz_DecompressBounded(a.dat.data() + b.offset, uint32_t(a.dat.size() - b.offset),
                                                  out.data(), b.size) == int32_t(b.size);
                benchmark::ClobberMemory();
            }
        },
        [&](int) {
            for (size_t i = 0; i < a.blocks.size(); ++i) {
                std::memcpy(copy.data(), a.plain[i].data(), a.blocks[i].size);
                benchmark::ClobberMemory();
            }
        },
        double(plainBytes));
    // The last block decoded must come out as it did when the set was read.
    if (!ok || !std::equal(a.plain.back().begin(), a.plain.back().end(), out.begin()))
        state.SkipWithError("decoded bytes differ");
    state.counters["blocks"] = double(a.blocks.size());
    state.counters["packed_ratio"] = double(a.dat.size()) / double(plainBytes);
}
BENCHMARK(BM_ZkLz_DecompressDiscAnimations);

// ---- The archive's stream decoder ----

struct Packed {
    std::vector<uint8_t> plain;
    uint8_t* stream;       // in low memory: the decoder keeps 4-byte addresses
    uint32_t streamSize;
};

// Room for the packed streams below 4 GiB.
alignas(64) uint8_t s_streamRoom[24u << 20];

// The disc folder's packages above 4 KiB, each packed on its own.
const std::vector<Packed>& DiscPackages()
{
    static std::vector<Packed> packages = [] {
        namespace fs = std::filesystem;
        std::vector<Packed> v;
        size_t used = 0;
        const fs::path disc = fs::path(bench::ExecutableDir()) / "disc";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(disc, ec)) {
            if (entry.path().extension() != ".iff" || entry.file_size() <= 4096)
                continue;
            std::ifstream f(entry.path(), std::ios::binary);
            Packed p;
            p.plain.assign(std::istreambuf_iterator<char>(f), {});
            std::vector<uint8_t> stream = GameDatLz_Encode(p.plain.data(), p.plain.size());
            if (used + stream.size() > sizeof s_streamRoom)
                break;
            p.stream = s_streamRoom + used;
            p.streamSize = uint32_t(stream.size());
            std::memcpy(p.stream, stream.data(), stream.size());
            used += stream.size();
            v.push_back(std::move(p));
        }
        return v;
    }();
    return packages;
}

// Decodes one stream held whole in the input ring into out, the way the
// archive's reads do: decode into the window, copy out what is ready.
size_t DecodeStream(ZkArchiveDecoder* d, const Packed& p, uint8_t* out)
{
    ZkArchiveRing in{};
    in.base = p.stream;
    in.size = p.streamSize;
    in.read = 0;
    in.write = 0;
    in.full = 1;
    d->input = &in;
    d->output.base = d->window;
    d->output.read = d->output.write = d->output.full = 0;
    d->output.size = kZkArchiveWindowSize;
    d->state = kZkArchiveNeedFlags;
    d->length = d->distance = 0;
    d->flagByte = d->flagBit = 0;
    size_t total = 0;
    for (;;) {
        ZkArchive_Decode(d);
        ZkArchiveRing& o = d->output;
        uint32_t avail = o.full ? o.size : (o.write + o.size - o.read) % o.size;
        if (avail == 0)
            break;
        while (avail) {
            uint32_t n = std::min(avail, o.size - o.read);
            std::memcpy(out + total, o.base + o.read, n);
            total += n;
            o.read = (o.read + n) % o.size;
            avail -= n;
        }
        o.full = 0;
        if (total >= p.plain.size())
            break;
    }
    return total;
}

void BM_ZkArchive_DecodeDiscPackages(benchmark::State& state)
{
    const auto& packages = DiscPackages();
    if (packages.empty()) {
        state.SkipWithError("no packages in the disc folder");
        return;
    }
    size_t plainBytes = 0, packedBytes = 0, largest = 0;
    for (const Packed& p : packages) {
        plainBytes += p.plain.size();
        packedBytes += p.streamSize;
        largest = std::max(largest, p.plain.size());
    }
    static ZkArchiveDecoder decoder;
    std::vector<uint8_t> out(largest), copy(largest);
    bool ok = true;
    bench::Interleave(
        state, 1,
        [&](int) {
            for (const Packed& p : packages) {
                ok = ok && DecodeStream(&decoder, p, out.data()) == p.plain.size();
                benchmark::ClobberMemory();
            }
        },
        [&](int) {
            for (const Packed& p : packages) {
                std::memcpy(copy.data(), p.plain.data(), p.plain.size());
                benchmark::ClobberMemory();
            }
        },
        double(plainBytes));
    // The last package decoded must come out as it went in.
    if (!ok || !std::equal(packages.back().plain.begin(), packages.back().plain.end(), out.begin()))
        state.SkipWithError("decoded bytes differ");
    state.counters["packages"] = double(packages.size());
    state.counters["packed_ratio"] = double(packedBytes) / double(plainBytes);
}
BENCHMARK(BM_ZkArchive_DecodeDiscPackages);

} // namespace
