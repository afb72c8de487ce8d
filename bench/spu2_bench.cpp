// The sound processor's mix: 48 voices keyed on looping ADPCM at varied
// pitches, through both cores, a field (800 frames) at a time. Reports the
// voice-seconds mixed per CPU second and the share of one core that the
// game's 48 voices at 48 kHz take.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/spu2/spu2.h"

namespace {

using namespace iop;

constexpr uint32_t kSample = 0x10000;
constexpr int kBlocks = 64;

uint16_t VoiceCode(uint16_t kind, int voice) { return uint16_t(kind | (voice / 24) | ((voice % 24) << 1)); }

void KeyAll(int voices)
{
    Spu2_Reset();
    // A looping sound of 64 blocks over every filter and shift.
    std::vector<uint8_t> data(kBlocks * 16);
    uint32_t s = 12345;
    for (int b = 0; b < kBlocks; ++b) {
        uint8_t* p = &data[size_t(b) * 16];
        p[0] = uint8_t((b % 5) << 4 | (2 + b % 9));
        p[1] = b == 0 ? kSpu2FlagLoopStart : b == kBlocks - 1 ? kSpu2FlagEnd | kSpu2FlagRepeat : 0;
        for (int i = 2; i < 16; ++i)
            p[i] = uint8_t((s = s * 1664525u + 1013904223u) >> 24);
    }
    sceSdVoiceTrans(0, kSdTransWrite, data.data(), kSample, uint32_t(data.size()));
    for (int core = 0; core < 2; ++core) {
        sceSdSetParam(uint16_t(kSdMixSwitches | core), core ? 0x0C0C : 0x0CC0);
        sceSdSetParam(uint16_t(kSdInputAVolumeLeft | core), 0x7FFF);
        sceSdSetParam(uint16_t(kSdInputAVolumeRight | core), 0x7FFF);
        sceSdSetParam(uint16_t(kSdMasterVolumeLeft | core), 4095);
        sceSdSetParam(uint16_t(kSdMasterVolumeRight | core), 4095);
        sceSdSetSwitch(uint16_t(kSdDryMixLeft | core), 0xFFFFFF);
        sceSdSetSwitch(uint16_t(kSdDryMixRight | core), 0xFFFFFF);
    }
    for (int v = 0; v < voices; ++v) {
        sceSdSetParam(VoiceCode(kSdVolumeLeft, v), uint16_t(0x1000 + 97 * v));
        sceSdSetParam(VoiceCode(kSdVolumeRight, v), uint16_t(0x2000 - 71 * v));
        sceSdSetParam(VoiceCode(kSdPitch, v), uint16_t(1200 + 211 * v)); // 14 kHz .. 133 kHz
        sceSdSetParam(VoiceCode(kSdEnvelope1, v), 0x00FF);
        sceSdSetParam(VoiceCode(kSdEnvelope2, v), 0x0000);
        sceSdSetAddr(VoiceCode(kSdStartAddress, v), kSample);
        sceSdSetAddr(VoiceCode(kSdLoopAddress, v), kSample);
        sceSdSetSwitch(uint16_t(kSdKeyOn | v / 24), 1u << (v % 24));
    }
}

void BM_Spu2_MixVoices(benchmark::State& state)
{
    const int voices = int(state.range(0));
    KeyAll(voices);
    std::vector<int16_t> out(800 * 2);
    for (auto _ : state) {
        Spu2_Mix(out.data(), 800);
        benchmark::DoNotOptimize(out.data());
    }
    // Voice-seconds of sound mixed per second of the benchmark's CPU time.
    const double voiceSeconds = double(state.iterations()) * voices * 800 / kSpu2SampleRate;
    state.counters["voice_s_per_cpu_s"] = benchmark::Counter(voiceSeconds, benchmark::Counter::kIsRate);
    // The share of one core that mixing these voices in real time takes:
    // CPU time per field over the field's 1/60 s (per cent).
    state.counters["core_pct_realtime"] =
        benchmark::Counter(double(state.iterations()) / 6000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Spu2_MixVoices)->Arg(48)->Arg(24)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
