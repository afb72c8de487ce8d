// The default animation set's generator, which the data build runs on every
// change of its table (the target: well under five seconds for the set), and
// the generation of single clips of the busiest archetypes.
#include <benchmark/benchmark.h>

#include <string>

#include "lib/anim_gen.h"

namespace {

const AnimTable& Table() { return AnimTable_LoadOnce(ZK_ANIM_TABLE, nullptr); }

void BM_AnimSetGenerate(benchmark::State& state)
{
    for (auto _ : state) {
        KAnimWriter w;
        KAnimBodies bodies;
        std::string error;
        const bool ok = AnimGen_Build(Table(), &w, &error) && KAnimWriter_BuildBodies(w, &bodies, &error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(bodies.dat.data());
    }
    state.SetLabel(std::to_string(Table().rows.size()) + " rows");
}
BENCHMARK(BM_AnimSetGenerate)->Unit(benchmark::kMillisecond);

void BM_AnimSetClip(benchmark::State& state)
{
    const int number = int(state.range(0));
    for (auto _ : state) {
        KAnimClip clip;
        std::string error;
        benchmark::DoNotOptimize(AnimGen_BuildClip(Table(), number, &clip, &error));
    }
}
// A run loop, a jump shot, a crossover exit and a running pass.
BENCHMARK(BM_AnimSetClip)->Arg(2042)->Arg(552)->Arg(1256)->Arg(2178)->Unit(benchmark::kMicrosecond);

} // namespace
