#include "Platform/spu2/spu2.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Platform/host/host_game.h"

// The envelope registers, as this sound processor lays them out:
//   envelope 1: bit 15 attack mode (0 linear, 1 exponential), bits 14-8 attack
//               rate (0-127), bits 7-4 decay rate (0-15, taken as rate x 4,
//               always exponential), bits 3-0 sustain level ((n + 1) x 0x800,
//               at most 0x7FFF);
//   envelope 2: bit 15 sustain mode (0 linear, 1 exponential), bit 14 sustain
//               direction (0 up, 1 down), bits 12-6 sustain rate (0-127), bit
//               5 release mode (0 linear, 1 exponential), bits 4-0 release rate
//               (0-31, taken as rate x 4).
// A rate r moves the level (0..0x7FFF) once every `period` frames by `step`:
// with shift = r / 4 and base = 7 - r % 4 going up, -8 + r % 4 going down,
//   shift < 11: step = base << (11 - shift), period 1;
//   otherwise:  step = base,                 period = 1 << (shift - 11).
// Rate 0 so goes from silence to full in three frames, and each 4 more halve
// the speed; rate 127 holds the level. An exponential rise goes four times
// slower above 0x6000 (as if its rate were 8 more); an exponential fall takes
// step x level / 0x8000, so it slows as the level falls. A voice whose release
// reaches 0 is off.

namespace {

constexpr int kCoeff0[5] = {0, 60, 115, 98, 122};
constexpr int kCoeff1[5] = {0, 0, -52, -55, -60};
constexpr int32_t kEnvMax = 0x7FFF;
constexpr uint32_t kVoiceMask = (1u << kSpu2VoicesPerCore) - 1;
constexpr int kMaxPitch = 0x3FFF;
constexpr int kShownRefusals = 16;

enum class EnvPhase : uint8_t { Off, Attack, Decay, Sustain, Release };

struct Voice {
    // Registers.
    int16_t volume[2] = {}; // the 15-bit signed volumes, 0x4000 = 1
    uint16_t volumeReg[2] = {};
    uint16_t pitch = 0;
    uint16_t env1 = 0, env2 = 0;
    uint32_t start = 0, loop = 0;
    // A loop address written since the voice was last keyed off holds: the
    // loop-start flag of the blocks does not move it.
    bool loopWritten = false;
    // Play state.
    bool on = false;
    uint32_t nax = 0;       // the block the decoder reads
    uint32_t counter = 0;   // position between s0 and s1, 1/4096 of a sample
    int32_t s0 = 0, s1 = 0; // the sample now and the one after
    bool s1Silent = false;  // s1 lies past an end that does not repeat
    bool ending = false;    // the decoder left such an end
    int32_t hist[2] = {};
    int16_t block[kSpu2BlockSamples] = {};
    int pos = kSpu2BlockSamples;
    uint8_t blockFlags = 0;
    EnvPhase phase = EnvPhase::Off;
    int32_t level = 0;
    uint32_t envCounter = 0;
};

struct Core {
    Voice voices[kSpu2VoicesPerCore];
    uint16_t mixSwitches = 0;
    int16_t master[2] = {};
    uint16_t masterReg[2] = {};
    uint16_t effectReturn[2] = {};
    int16_t inputA[2] = {}, inputB[2] = {};
    uint32_t pitchModulation = 0, noise = 0;
    uint32_t keyOn = 0, keyOff = 0;
    uint32_t endBits = 0;
    uint32_t dry[2] = {}, effect[2] = {};
    // The sound-data input: a buffer of IOP memory read a frame at a time.
    const uint8_t* input = nullptr;
    uint32_t inputBytes = 0, inputOffset = 0, inputFrame = 0;
    bool inputLoops = false;
};

struct State {
    Core cores[kSpu2Cores];
};

uint8_t s_memory[kSpu2MemorySize];
std::mutex s_lock;
State s_state;
std::atomic<unsigned> s_refusals{0};

void Refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Refuse(const char* format, ...)
{
    unsigned n = s_refusals.fetch_add(1);
    if (n > kShownRefusals)
        return;
    if (n == kShownRefusals) {
        Host_Warnf("spu2: more refused requests; no more are shown");
        return;
    }
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Host_Warnf("spu2: %s", text);
}

int16_t Clamp16(int32_t v) { return int16_t(std::clamp(v, -32768, 32767)); }

// A 15-bit volume register (bit 15 would ask for a sweep, which this host
// does not model: the bits below it are the level).
int16_t VolumeOf(uint16_t reg) { return int16_t(uint16_t(reg << 1)) >> 1; }

// Decodes a register code into core, voice and kind; false when the low byte
// does not fit the kind.
struct Entry {
    int kind, core, voice;
};

bool VoiceEntry(uint16_t code, Entry* e)
{
    e->kind = code & 0xFF00;
    e->core = code & 1;
    e->voice = (code >> 1) & 0x1F;
    return e->voice < kSpu2VoicesPerCore;
}

// ---- the decoder --------------------------------------------------------------

uint32_t BlockAfter(uint32_t address) { return (address + kSpu2BlockBytes) & (kSpu2MemorySize - 1); }

void EnterBlock(Voice* v, uint32_t address)
{
    const uint8_t* b = s_memory + address;
    v->nax = address;
    v->blockFlags = b[1];
    if ((v->blockFlags & kSpu2FlagLoopStart) && !v->loopWritten)
        v->loop = address;
    Spu2_DecodeBlock(b, v->hist, v->block);
    v->pos = 0;
}

// The next sample of the voice's data; past an end that does not repeat, a
// silent one marked so.
int32_t NextSample(Voice* v, uint32_t* endBits, uint32_t bit, bool* silent)
{
    *silent = false;
    if (v->ending) {
        *silent = true;
        return 0;
    }
    if (v->pos == kSpu2BlockSamples) {
        uint32_t next = BlockAfter(v->nax);
        if (v->blockFlags & kSpu2FlagEnd) {
            *endBits |= bit;
            next = v->loop;
            if (!(v->blockFlags & kSpu2FlagRepeat)) {
                v->ending = true;
                v->nax = next;
                *silent = true;
                return 0;
            }
        }
        EnterBlock(v, next);
    }
    return v->block[v->pos++];
}

// ---- the envelope -------------------------------------------------------------

struct EnvRate {
    int32_t step;
    uint32_t period;
};

constexpr EnvRate RateStep(int rate, bool down)
{
    if (rate >= 127)
        return {0, 1};
    int shift = rate >> 2;
    int32_t base = down ? -8 + (rate & 3) : 7 - (rate & 3);
    if (shift < 11)
        return {base * (1 << (11 - shift)), 1};
    return {base, 1u << (shift - 11)};
}

struct EnvRates {
    EnvRate up[128], down[128];
};

constexpr EnvRates MakeRates()
{
    EnvRates r{};
    for (int i = 0; i < 128; ++i) {
        r.up[i] = RateStep(i, false);
        r.down[i] = RateStep(i, true);
    }
    return r;
}

constexpr EnvRates kRates = MakeRates();

// One tick of a level moving at a rate; answers the new level, clamped.
int32_t EnvTick(Voice* v, int rate, bool exponential, bool down)
{
    if (exponential && !down && v->level > 0x6000)
        rate += 8;
    rate = std::min(rate, 127);
    const EnvRate& r = down ? kRates.down[rate] : kRates.up[rate];
    int32_t step = r.step;
    uint32_t period = r.period;
    if (++v->envCounter < period)
        return v->level;
    v->envCounter = 0;
    if (exponential && down)
        step = int32_t((int64_t(step) * v->level) >> 15);
    return std::clamp(v->level + step, 0, kEnvMax);
}

int32_t SustainLevel(uint16_t env1) { return std::min<int32_t>(((env1 & 0xF) + 1) * 0x800, kEnvMax); }

void SetPhase(Voice* v, EnvPhase phase)
{
    v->phase = phase;
    v->envCounter = 0;
}

void StepEnvelope(Voice* v)
{
    switch (v->phase) {
    case EnvPhase::Attack:
        v->level = EnvTick(v, (v->env1 >> 8) & 0x7F, v->env1 & 0x8000, false);
        if (v->level >= kEnvMax)
            SetPhase(v, EnvPhase::Decay);
        break;
    case EnvPhase::Decay:
        if (v->level > SustainLevel(v->env1))
            v->level = EnvTick(v, ((v->env1 >> 4) & 0xF) * 4, true, true);
        if (v->level <= SustainLevel(v->env1))
            SetPhase(v, EnvPhase::Sustain);
        break;
    case EnvPhase::Sustain:
        v->level = EnvTick(v, (v->env2 >> 6) & 0x7F, v->env2 & 0x8000, v->env2 & 0x4000);
        break;
    case EnvPhase::Release:
        v->level = EnvTick(v, (v->env2 & 0x1F) * 4, v->env2 & 0x20, true);
        if (v->level <= 0)
            SetPhase(v, EnvPhase::Off);
        break;
    case EnvPhase::Off:
        break;
    }
}

// ---- voices and cores -----------------------------------------------------------

void KeyOn(Core* c, int index)
{
    Voice* v = &c->voices[index];
    v->hist[0] = v->hist[1] = 0;
    v->ending = false;
    v->counter = 0;
    EnterBlock(v, v->start);
    bool silent = false;
    uint32_t bit = 1u << index;
    v->s0 = NextSample(v, &c->endBits, bit, &silent);
    v->s1 = NextSample(v, &c->endBits, bit, &v->s1Silent);
    c->endBits &= ~bit;
    v->level = 0;
    SetPhase(v, EnvPhase::Attack);
    v->on = true;
}

void KeyOff(Voice* v)
{
    v->loopWritten = false;
    if (v->on && v->phase != EnvPhase::Off)
        SetPhase(v, EnvPhase::Release);
}

void StopVoice(Voice* v)
{
    v->on = false;
    v->level = 0;
    SetPhase(v, EnvPhase::Off);
}

// One frame of a voice: its sample at the envelope's level.
int32_t VoiceFrame(Core* c, int index)
{
    Voice* v = &c->voices[index];
    StepEnvelope(v);
    if (v->phase == EnvPhase::Off) {
        StopVoice(v);
        return 0;
    }
    int32_t s = v->s0 + (((v->s1 - v->s0) * int32_t(v->counter)) >> 12);
    s = (s * v->level) >> 15;
    v->counter += v->pitch;
    while (v->counter >= 4096) {
        v->counter -= 4096;
        v->s0 = v->s1;
        if (v->s1Silent) {
            StopVoice(v);
            break;
        }
        v->s1 = NextSample(v, &c->endBits, 1u << index, &v->s1Silent);
    }
    return s;
}

constexpr int kChunkFrames = 256;

// A run of frames of a core: its voices, one voice at a time over the run
// (no register changes within a mix), and its input (core 0's output for
// core 1), through its mix switches. No effect (reverb) unit: what goes to
// it comes back as silence. Frames are left, right.
//
// Only what goes to the speakers passes a master volume: core 1's. Core 0's
// output reaches core 1 before its own master volume (which is kept, and
// read back), so that the voices of the two cores sound alike for alike
// settings.
void CoreChunk(Core* c, int frames, const int32_t* input, bool toSpeakers, int32_t* out)
{
    int32_t dry[kChunkFrames * 2];
    std::memset(dry, 0, sizeof(int32_t) * 2 * size_t(frames));
    for (int i = 0; i < kSpu2VoicesPerCore; ++i) {
        Voice* v = &c->voices[i];
        if (!v->on)
            continue;
        uint32_t bit = 1u << i;
        const int32_t volL = (c->dry[0] & bit) ? v->volume[0] : 0;
        const int32_t volR = (c->dry[1] & bit) ? v->volume[1] : 0;
        for (int f = 0; f < frames && v->on; ++f) {
            int32_t s = VoiceFrame(c, i);
            dry[2 * f] += (s * volL) >> 14;
            dry[2 * f + 1] += (s * volR) >> 14;
        }
    }
    // The sound-data input moves on whether heard or not, as the transfer runs
    // on its own.
    int32_t data[kChunkFrames * 2];
    std::memset(data, 0, sizeof(int32_t) * 2 * size_t(frames));
    for (int f = 0; f < frames && c->input; ++f) {
        const uint8_t* unit = c->input + c->inputOffset + 2 * c->inputFrame;
        data[2 * f] = int16_t(uint16_t(unit[0] | unit[1] << 8));
        data[2 * f + 1] = int16_t(uint16_t(unit[512] | unit[513] << 8));
        if (++c->inputFrame < iop::kSdBlockTransUnitBytes / 4)
            continue;
        c->inputFrame = 0;
        c->inputOffset += iop::kSdBlockTransUnitBytes;
        if (c->inputOffset < c->inputBytes)
            continue;
        c->inputOffset = 0;
        if (!c->inputLoops)
            c->input = nullptr;
    }
    static constexpr uint16_t kVoices[2] = {iop::kSdMixVoicesDryLeft, iop::kSdMixVoicesDryRight};
    static constexpr uint16_t kData[2] = {iop::kSdMixMemoryDryLeft, iop::kSdMixMemoryDryRight};
    static constexpr uint16_t kInput[2] = {iop::kSdMixCoreInputDryLeft, iop::kSdMixCoreInputDryRight};
    for (int side = 0; side < 2; ++side) {
        const bool voices = c->mixSwitches & kVoices[side];
        const bool in = input && (c->mixSwitches & kInput[side]);
        const bool heard = c->mixSwitches & kData[side];
        const int32_t inputA = c->inputA[side], inputB = c->inputB[side];
        const int32_t master = toSpeakers ? c->master[side] : 0x4000;
        for (int f = 0; f < frames; ++f) {
            int32_t sum = 0;
            if (voices)
                sum += dry[2 * f + side];
            if (in)
                sum += (input[2 * f + side] * inputA) >> 15;
            if (heard)
                sum += (data[2 * f + side] * inputB) >> 15;
            sum = Clamp16(sum);
            out[2 * f + side] = toSpeakers ? Clamp16((sum * master) >> 14) : sum;
        }
    }
}

bool CheckAddress(const char* call, uint16_t entry, uint32_t value)
{
    if (value >= kSpu2MemorySize) {
        Refuse("%s(0x%04x): address 0x%x is outside sound memory", call, entry, value);
        return false;
    }
    if (value % kSpu2BlockBytes) {
        Refuse("%s(0x%04x): address 0x%x is not on a 16-byte block", call, entry, value);
        return false;
    }
    return true;
}

uint32_t* SwitchOf(Core* c, int kind)
{
    switch (kind) {
    case iop::kSdPitchModulation: return &c->pitchModulation;
    case iop::kSdNoise: return &c->noise;
    case iop::kSdKeyOn: return &c->keyOn;
    case iop::kSdKeyOff: return &c->keyOff;
    case iop::kSdEndFlags: return &c->endBits;
    case iop::kSdDryMixLeft: return &c->dry[0];
    case iop::kSdEffectMixLeft: return &c->effect[0];
    case iop::kSdDryMixRight: return &c->dry[1];
    case iop::kSdEffectMixRight: return &c->effect[1];
    default: return nullptr;
    }
}

} // namespace

uint8_t* Spu2_GetMemory() { return s_memory; }

void Spu2_Reset()
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_state = State{};
}

unsigned Spu2_GetRefusalCount() { return s_refusals.load(); }

void Spu2_DecodeBlock(const uint8_t block[16], int32_t hist[2], int16_t out[28])
{
    // Shifts past 12 and filters past 4 are outside the format: they play as
    // shift 12 and filter 0.
    int shift = std::min(block[0] & 0x0F, 12);
    int filter = block[0] >> 4;
    if (filter > 4)
        filter = 0;
    const int k0 = kCoeff0[filter], k1 = kCoeff1[filter];
    for (int i = 0; i < kSpu2BlockSamples; ++i) {
        int nibble = (block[2 + i / 2] >> ((i & 1) * 4)) & 0x0F;
        int32_t s = int32_t(int16_t(uint16_t(nibble << 12))) >> shift;
        s += (hist[0] * k0 + hist[1] * k1) >> 6;
        s = Clamp16(s);
        hist[1] = hist[0];
        hist[0] = s;
        out[i] = int16_t(s);
    }
}

void Spu2_Mix(int16_t* out, int frames)
{
    std::lock_guard<std::mutex> lock(s_lock);
    int32_t mid[kChunkFrames * 2], last[kChunkFrames * 2];
    for (int done = 0; done < frames;) {
        int n = std::min(frames - done, kChunkFrames);
        CoreChunk(&s_state.cores[0], n, nullptr, false, mid);
        CoreChunk(&s_state.cores[1], n, mid, true, last);
        for (int i = 0; i < 2 * n; ++i)
            out[2 * done + i] = int16_t(last[i]);
        done += n;
    }
}

namespace iop {

void sceSdSetParam(uint16_t entry, uint16_t value)
{
    std::lock_guard<std::mutex> lock(s_lock);
    int kind = entry & 0xFF00;
    Core* c = &s_state.cores[entry & 1];
    if (kind <= kSdEnvelope2) {
        Entry e;
        if (!VoiceEntry(entry, &e) || (entry & 0xC0)) {
            Refuse("sceSdSetParam(0x%04x): no such voice", entry);
            return;
        }
        Voice* v = &c->voices[e.voice];
        switch (kind) {
        case kSdVolumeLeft:
        case kSdVolumeRight: {
            int side = kind == kSdVolumeRight;
            v->volumeReg[side] = value;
            v->volume[side] = VolumeOf(value);
            break;
        }
        case kSdPitch: v->pitch = uint16_t(std::min<int>(value, kMaxPitch)); break;
        case kSdEnvelope1: v->env1 = value; break;
        case kSdEnvelope2: v->env2 = value; break;
        }
        return;
    }
    if ((entry & 0x7E) != 0) {
        Refuse("sceSdSetParam(0x%04x): no such register", entry);
        return;
    }
    int side = 0;
    switch (entry & 0xFFFE) {
    case kSdMixSwitches: c->mixSwitches = value; return;
    case kSdMasterVolumeRight: side = 1; [[fallthrough]];
    case kSdMasterVolumeLeft:
        c->masterReg[side] = value;
        c->master[side] = VolumeOf(value);
        return;
    case kSdEffectReturnRight: side = 1; [[fallthrough]];
    case kSdEffectReturnLeft: c->effectReturn[side] = value; return;
    case kSdInputAVolumeRight: side = 1; [[fallthrough]];
    case kSdInputAVolumeLeft: c->inputA[side] = int16_t(value); return;
    case kSdInputBVolumeRight: side = 1; [[fallthrough]];
    case kSdInputBVolumeLeft: c->inputB[side] = int16_t(value); return;
    default: Refuse("sceSdSetParam(0x%04x): no such register", entry);
    }
}

uint16_t sceSdGetParam(uint16_t entry)
{
    std::lock_guard<std::mutex> lock(s_lock);
    int kind = entry & 0xFF00;
    const Core* c = &s_state.cores[entry & 1];
    if (kind <= kSdEnvelopeLevel) {
        Entry e;
        if (!VoiceEntry(entry, &e) || (entry & 0xC0)) {
            Refuse("sceSdGetParam(0x%04x): no such voice", entry);
            return 0;
        }
        const Voice* v = &c->voices[e.voice];
        switch (kind) {
        case kSdVolumeLeft: return v->volumeReg[0];
        case kSdVolumeRight: return v->volumeReg[1];
        case kSdPitch: return v->pitch;
        case kSdEnvelope1: return v->env1;
        case kSdEnvelope2: return v->env2;
        default: return uint16_t(v->level);
        }
    }
    if ((entry & 0x7E) == 0)
        switch (entry & 0xFFFE) {
        case kSdMixSwitches: return c->mixSwitches;
        case kSdMasterVolumeLeft: return c->masterReg[0];
        case kSdMasterVolumeRight: return c->masterReg[1];
        case kSdEffectReturnLeft: return c->effectReturn[0];
        case kSdEffectReturnRight: return c->effectReturn[1];
        case kSdInputAVolumeLeft: return uint16_t(c->inputA[0]);
        case kSdInputAVolumeRight: return uint16_t(c->inputA[1]);
        case kSdInputBVolumeLeft: return uint16_t(c->inputB[0]);
        case kSdInputBVolumeRight: return uint16_t(c->inputB[1]);
        }
    Refuse("sceSdGetParam(0x%04x): no such register", entry);
    return 0;
}

void sceSdSetSwitch(uint16_t entry, uint32_t value)
{
    std::lock_guard<std::mutex> lock(s_lock);
    Core* c = &s_state.cores[entry & 1];
    uint32_t* reg = (entry & 0xFE) ? nullptr : SwitchOf(c, entry & 0xFF00);
    if (!reg) {
        Refuse("sceSdSetSwitch(0x%04x): no such switch", entry);
        return;
    }
    if (value & ~kVoiceMask)
        Refuse("sceSdSetSwitch(0x%04x): bits 0x%x name no voice", entry, value & ~kVoiceMask);
    value &= kVoiceMask;
    switch (entry & 0xFF00) {
    case kSdKeyOn:
        c->keyOn = value;
        for (int i = 0; i < kSpu2VoicesPerCore; ++i)
            if (value & (1u << i))
                KeyOn(c, i);
        return;
    case kSdKeyOff:
        c->keyOff = value;
        for (int i = 0; i < kSpu2VoicesPerCore; ++i)
            if (value & (1u << i))
                KeyOff(&c->voices[i]);
        return;
    case kSdEndFlags: c->endBits = 0; return;
    default: *reg = value;
    }
}

uint32_t sceSdGetSwitch(uint16_t entry)
{
    std::lock_guard<std::mutex> lock(s_lock);
    Core* c = &s_state.cores[entry & 1];
    uint32_t* reg = (entry & 0xFE) ? nullptr : SwitchOf(c, entry & 0xFF00);
    if (!reg) {
        Refuse("sceSdGetSwitch(0x%04x): no such switch", entry);
        return 0;
    }
    return *reg;
}

void sceSdSetAddr(uint16_t entry, uint32_t value)
{
    std::lock_guard<std::mutex> lock(s_lock);
    Entry e;
    int kind = entry & 0xFFC0;
    if ((kind != kSdStartAddress && kind != kSdLoopAddress) || !VoiceEntry(entry, &e)) {
        Refuse("sceSdSetAddr(0x%04x): no such address register", entry);
        return;
    }
    if (!CheckAddress("sceSdSetAddr", entry, value))
        return;
    Voice* v = &s_state.cores[e.core].voices[e.voice];
    if (kind == kSdStartAddress) {
        v->start = value;
    } else {
        v->loop = value;
        v->loopWritten = true;
    }
}

uint32_t sceSdGetAddr(uint16_t entry)
{
    std::lock_guard<std::mutex> lock(s_lock);
    Entry e;
    int kind = entry & 0xFFC0;
    if ((kind != kSdStartAddress && kind != kSdLoopAddress && kind != kSdNextAddress) || !VoiceEntry(entry, &e)) {
        Refuse("sceSdGetAddr(0x%04x): no such address register", entry);
        return 0;
    }
    const Voice* v = &s_state.cores[e.core].voices[e.voice];
    return kind == kSdStartAddress ? v->start : kind == kSdLoopAddress ? v->loop : v->nax;
}

int sceSdVoiceTrans(int channel, int mode, void* iopAddress, uint32_t spuAddress, uint32_t size)
{
    if ((channel != 0 && channel != 1) || !iopAddress || size == 0) {
        Refuse("sceSdVoiceTrans: channel %d, %u bytes refused", channel, size);
        return -1;
    }
    if (spuAddress >= kSpu2MemorySize || size > kSpu2MemorySize - spuAddress) {
        Refuse("sceSdVoiceTrans: 0x%x bytes at 0x%x reach outside sound memory", size, spuAddress);
        return -1;
    }
    if (mode != kSdTransWrite && mode != kSdTransRead) {
        Refuse("sceSdVoiceTrans: no transfer mode %d", mode);
        return -1;
    }
    std::lock_guard<std::mutex> lock(s_lock);
    if (mode == kSdTransWrite)
        std::memcpy(s_memory + spuAddress, iopAddress, size);
    else
        std::memcpy(iopAddress, s_memory + spuAddress, size);
    return int(size);
}

int sceSdVoiceTransStatus(int channel, int flag)
{
    (void)flag;
    return channel == 0 || channel == 1 ? 1 : -1;
}

int sceSdBlockTrans(int channel, uint32_t mode, const void* iopAddress, uint32_t size)
{
    if (channel != 0 && channel != 1) {
        Refuse("sceSdBlockTrans: no channel %d", channel);
        return -1;
    }
    std::lock_guard<std::mutex> lock(s_lock);
    Core* c = &s_state.cores[channel];
    if (mode == kSdBlockTransStop) {
        c->input = nullptr;
        return 0;
    }
    if ((mode & ~kSdBlockTransLoop) != kSdBlockTransWrite || !iopAddress || size == 0 ||
        size % kSdBlockTransUnitBytes) {
        Refuse("sceSdBlockTrans: mode 0x%x, %u bytes refused", mode, size);
        return -1;
    }
    c->input = static_cast<const uint8_t*>(iopAddress);
    c->inputBytes = size;
    c->inputOffset = c->inputFrame = 0;
    c->inputLoops = (mode & kSdBlockTransLoop) != 0;
    return 0;
}

int sceSdBlockTransStatus(int channel, int flag)
{
    (void)flag;
    if (channel != 0 && channel != 1)
        return -1;
    std::lock_guard<std::mutex> lock(s_lock);
    const Core& c = s_state.cores[channel];
    return c.input ? int(c.inputOffset) : -1;
}

} // namespace iop
