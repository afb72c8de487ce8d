/*
 * Computes short sounds from formulas, encodes them as ADPCM and lays them out in several
 * containers. Sound_Synthesise fills the samples and rate of a SynthSound, and the builders read
 * those together with the name or loop flag where their format has a place for them. Three of the
 * builders write the same pair of records, 24 bytes for the sound and 40 for its sample, and
 * differ in how these are indexed and where the waveforms go. Put32 only overwrites, so each
 * buffer is grown before its fields are set.
 */
#include "lib/sound_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lib/adpcm_encode.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Packs the first character into the lowest byte, so that Put32 writes the four characters in
// reading order.
uint32_t FourCC(const char* s)
{
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

// A small generator of our own for the noise of the net and the rim.
struct Noise {
    uint32_t state;
    double Next()
    {
        // The arithmetic wraps at 32 bits, so one seed always gives the same noise. The upper 24
        // bits are scaled to -1 up to just below 1; a state of 0x80000000 gives 0.
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

int16_t Clip(double v)
{
    // Limits before the cast, since a sum of partials or a resonant filter can pass full scale:
    // 1.2 becomes 39320 and is held at 32767.
    const double s = std::round(v * 32767.0);
    return int16_t(s > 32767 ? 32767 : s < -32768 ? -32768 : s);
}

} // namespace

bool Sound_Synthesise(const std::string& kind, int rate, double seconds, uint32_t seed, SynthSound* out)
{
    // Written as a negation so that a NaN duration is refused too.
    if (rate < 4000 || rate > 48000 || !(seconds > 0.0) || seconds > 10.0)
        return false;
    const size_t n = size_t(seconds * rate);
    out->rate = rate;
    out->pcm.assign(n, 0);
    Noise noise{seed * 2654435761u + 12345u};
    // These live outside the loop because they carry over between samples: `phase` adds up a
    // changing pitch without jumps, `low` and `band` are the memory of the band filter.
    double phase = 0.0, low = 0.0, band = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double u = t / seconds; // 0..1 through the sound
        double v = 0.0;
        if (kind == "whistle") {
            // A pea whistle: a high tone warbled by the pea, quick on and off.
            const double f = 2900.0 + 180.0 * std::sin(2 * kPi * 28.0 * t);
            // Adds the step for the present frequency. Using f * t directly would bend the pitch
            // wrongly, as f itself changes with t.
            phase += 2 * kPi * f / rate;
            // Fades in over 10 ms and out over the last 30 ms, so that the tone does not start or
            // stop with a click.
            const double env = std::min(1.0, t / 0.01) * std::min(1.0, (seconds - t) / 0.03);
            v = 0.55 * env * (std::sin(phase) + 0.15 * noise.Next());
        } else if (kind == "bounce") {
            // The ball on the floor: a thump whose pitch falls as it dies.
            const double f = 90.0 + 140.0 * std::exp(-t * 40.0);
            // The pitch starts at 230 Hz and falls towards 90; after 25 ms it is about 141.
            phase += 2 * kPi * f / rate;
            v = 0.9 * std::exp(-t * 22.0) * (std::sin(phase) + 0.2 * noise.Next() * std::exp(-t * 200.0));
        } else if (kind == "rim") {
            // Steel ringing at partials that are not harmonics.
            static const double partials[] = {523.0, 1187.0, 1763.0, 2519.0};
            // Higher partials start weaker (1, 1/2, 1/3, 1/4) and die sooner (rates 6, 11, 16,
            // 21). Their frequencies are fixed, so time can be used directly.
            for (int p = 0; p < 4; ++p)
                v += std::sin(2 * kPi * partials[p] * t) * std::exp(-t * (6.0 + 5.0 * p)) / (1 + p);
            v = 0.45 * v + 0.3 * noise.Next() * std::exp(-t * 120.0);
        } else if (kind == "net") {
            // A swish: noise through a band filter that sweeps down.
            const double f = 4000.0 - 2500.0 * u;
            // Tuning factor of a state-variable filter. The three updates below must keep their
            // order: `low` uses the previous `band`, `high` uses the new `low`, and `band` then
            // takes in `high`. The factor on `band` in `high` is the damping; a smaller one rings
            // more.
            const double k = 2 * std::sin(kPi * f / rate);
            low += k * band;
            const double high = noise.Next() - low - 0.5 * band;
            band += k * high;
            v = 0.8 * band * std::sin(kPi * u);
        } else if (kind == "squeak") {
            // Rubber on the floor: a rising chirp with a rough edge.
            const double f = 1700.0 + 900.0 * u + 120.0 * std::sin(2 * kPi * 60.0 * t);
            phase += 2 * kPi * f / rate;
            v = 0.6 * std::sin(kPi * u) * (std::sin(phase) + 0.35 * std::sin(3 * phase));
        } else if (kind == "buzzer") {
            // The horn: a buzzing square-ish wave, steady till its end.
            phase += 2 * kPi * 220.0 / rate;
            double s = 0.0;
            // Odd harmonics weighted by 1/h, the first five terms of a square wave: 220 Hz up to
            // 1980.
            for (int h = 1; h <= 9; h += 2)
                s += std::sin(h * phase) / h;
            v = 0.5 * s * std::min(1.0, t / 0.005) * std::min(1.0, (seconds - t) / 0.02);
        } else if (kind == "click") {
            // A menu click: a few milliseconds of a bright tone.
            v = 0.7 * std::sin(2 * kPi * 2200.0 * t) * std::exp(-t * 400.0);
        } else if (kind == "tone") {
            // A beep: the seed picks its pitch, so that every menu sound is told apart.
            const double f = 330.0 + 110.0 * double(seed % 16);
            // Seeds 16 apart share a pitch: 3 and 19 both give 660 Hz.
            const double env = std::min(1.0, t / 0.004) * std::min(1.0, (seconds - t) / 0.01);
            v = 0.6 * env * (std::sin(2 * kPi * f * t) + 0.25 * std::sin(4 * kPi * f * t));
        } else if (kind == "thud") {
            // A body or a hand on the ball: a short low knock.
            const double f = 70.0 + 15.0 * double(seed % 5) + 100.0 * std::exp(-t * 60.0);
            phase += 2 * kPi * f / rate;
            v = 0.85 * std::exp(-t * 30.0) * (std::sin(phase) + 0.3 * noise.Next() * std::exp(-t * 150.0));
        } else if (kind == "grunt") {
            // A voice pushing: a buzzing low tone through a vowel-like band.
            const double f = 110.0 + 10.0 * double(seed % 7) - 30.0 * u;
            phase += 2 * kPi * f / rate;
            // The fraction of the current cycle stretched to -1..1, a sawtooth; half a cycle gives
            // 0.
            const double saw = 2.0 * (phase / (2 * kPi) - std::floor(phase / (2 * kPi))) - 1.0;
            const double k = 2 * std::sin(kPi * 700.0 / rate);
            low += k * band;
            const double high = saw - low - 0.7 * band;
            band += k * high;
            v = 0.9 * band * std::sin(kPi * u);
        } else if (kind == "crowd" || kind == "cheer") {
            // Many voices: noise through a slowly wandering band; a cheer
            // swells and dies, a bed stays level (it loops).
            const double f = 900.0 + 300.0 * std::sin(2 * kPi * (0.7 + 0.1 * double(seed % 5)) * t);
            // The band's centre wanders between 600 and 1200 Hz, at a speed of 0.7 to 1.1 turns a
            // second chosen by the seed.
            const double k = 2 * std::sin(kPi * f / rate);
            low += k * band;
            const double high = noise.Next() - low - 0.9 * band;
            band += k * high;
            // The bed's level moves only between 0.6 and 1.0, while a cheer starts and ends at
            // silence.
            const double env = kind == "cheer" ? std::sin(kPi * u) : 0.8 + 0.2 * std::sin(2 * kPi * 1.3 * t);
            v = 0.7 * env * band;
        } else {
            return false;
        }
        out->pcm[i] = Clip(v);
    }
    return true;
}

// The result is two parts in a row: the item body with the records, then the waveform. The two
// sizes tell the caller where to split them.
std::vector<uint8_t> Sound_BuildObjectBody(const SynthSound& sound, uint32_t* residentSize, uint32_t* transientSize)
{
    const std::vector<uint8_t> adpcm = Adpcm_Encode(sound.pcm.data(), sound.pcm.size(), sound.looped ? 0 : -1);
    // The sound record (6 words), then its one sample record (10 words).
    std::vector<uint8_t> data(24 + 40, 0);
    Put32(data, 0, 1);           // channels
    // Distance from this field to the sample record, 16, plus one makes 17. Being relative, the
    // value holds wherever the record is placed, so the other builders repeat it.
    Put32(data, 8, 24 - 8 + 1);  // samples: self-relative, plus one
    Put32(data, 16, uint32_t(adpcm.size()));
    Put32(data, 24 + 0, uint32_t(adpcm.size()));
    Put32(data, 24 + 4, uint32_t(sound.rate));
    Put32(data, 24 + 16, 65535); // volume
    Put32(data, 24 + 24, 100);   // priority
    std::vector<uint8_t> body =
        PackageWriter_BuildItemBody(FourCC("AUDO"), sound.name, data.data(), uint32_t(data.size()));
    *residentSize = uint32_t(body.size());
    *transientSize = uint32_t(adpcm.size());
    // Comes after the resident size was taken, which must not count the waveform.
    body.insert(body.end(), adpcm.begin(), adpcm.end());
    return body;
}

void Sound_AddObject(PackageWriter* w, const SynthSound& sound, bool high)
{
    uint32_t resident = 0, transient = 0;
    const std::vector<uint8_t> body = Sound_BuildObjectBody(sound, &resident, &transient);
    // `high` changes only the chunk's type; the body inside is built the same way.
    PackageWriter_AddChunk(w, FourCC(high ? "HiAu" : "AUDO"), body.data(), uint32_t(body.size()), resident,
                           transient);
}

void Sound_AddSampleBank(PackageWriter* w, const std::string& name, const std::vector<SynthSound>& sounds)
{
    std::vector<std::vector<uint8_t>> encoded;
    for (const SynthSound& s : sounds)
        encoded.push_back(Adpcm_Encode(s.pcm.data(), s.pcm.size(), -1));
    // A count, then 16 bytes per sound: offset, size, rate and a word left 0. With two sounds this
    // takes 36 bytes, so the first waveform starts at 36. Names and loop flags are not stored.
    std::vector<uint8_t> bank(4 + 16 * sounds.size(), 0);
    Put32(bank, 0, uint32_t(sounds.size()));
    for (size_t i = 0; i < sounds.size(); ++i) {
        // The current end of the bank is where this waveform goes, so this must be read before the
        // insert.
        Put32(bank, 4 + 16 * i, uint32_t(bank.size()));
        Put32(bank, 8 + 16 * i, uint32_t(encoded[i].size()));
        Put32(bank, 12 + 16 * i, uint32_t(sounds[i].rate));
        bank.insert(bank.end(), encoded[i].begin(), encoded[i].end());
    }
    PackageWriter_AddItem(w, FourCC("AUSB"), name, bank.data(), uint32_t(bank.size()));
}

#include "Game/audio/SndEvents.h"
#include "Game/core/zkchecksum.h"

SoundBankParts Sound_BuildBank(const std::vector<SynthSound>& sounds)
{
    SoundBankParts p;
    const uint32_t n = uint32_t(sounds.size());
    // The directory opens with 8 bytes, then a name hash and a record offset per sound. Offsets
    // count from the end of this table: two sounds have their records at 0 and 64. Sounds keep
    // their input order.
    const uint32_t dataStart = 8 + 8 * n;
    p.directory.assign(dataStart, 0);
    Put32(p.directory, 0, n);
    for (uint32_t i = 0; i < n; ++i) {
        const std::vector<uint8_t> adpcm = Adpcm_Encode(sounds[i].pcm.data(), sounds[i].pcm.size(), -1);
        const uint32_t at = uint32_t(p.directory.size());
        Put32(p.directory, 8 + 8 * i, ZkString_Hash(sounds[i].name.c_str()));
        Put32(p.directory, 12 + 8 * i, at - dataStart);
        p.directory.resize(at + 24 + 40, 0);
        Put32(p.directory, at + 0, 1);
        Put32(p.directory, at + 8, 24 - 8 + 1);
        // Read before this sound's waveform is appended, so it marks the start and not the end.
        Put32(p.directory, at + 12, uint32_t(p.waveforms.size())); // its waveforms' offset in the bank
        Put32(p.directory, at + 16, uint32_t(adpcm.size()));
        Put32(p.directory, at + 24 + 0, uint32_t(adpcm.size()));
        Put32(p.directory, at + 24 + 4, uint32_t(sounds[i].rate));
        Put32(p.directory, at + 24 + 16, 65535);
        Put32(p.directory, at + 24 + 24, 100);
        p.waveforms.insert(p.waveforms.end(), adpcm.begin(), adpcm.end());
    }
    p.bank.assign(48, 0);
    Put32(p.bank, 40, uint32_t(p.directory.size()));
    Put32(p.bank, 44, uint32_t(p.waveforms.size()));
    return p;
}

// Adds the chunks in a fixed order: header, directory, waveforms, then an end marker without a
// body.
void Sound_AddBank(PackageWriter* w, const SoundBankParts& parts)
{
    PackageWriter_AddChunk(w, FourCC("BANK"), parts.bank.data(), uint32_t(parts.bank.size()));
    PackageWriter_AddChunk(w, FourCC("ABNK"), parts.directory.data(), uint32_t(parts.directory.size()));
    PackageWriter_AddChunk(w, FourCC("WBNK"), parts.waveforms.data(), uint32_t(parts.waveforms.size()));
    PackageWriter_AddChunk(w, FourCC("ENDB"), nullptr, 0);
}

// The game's key of a sample name; the game builds the CRC table at
// start-up, a tool here.
static uint32_t SampleKey(const std::string& name)
{
    // A static local is initialised once, on the first call, so the table exists before the first
    // key is computed.
    static const bool crcReady = (Game_InitCrcTable(), true);
    (void)crcReady;
    return Snd_SampleKey(name.c_str());
}

std::vector<uint8_t> Sound_BuildKaudBank(const std::vector<SynthSound>& input)
{
    std::vector<SynthSound> sounds = input;
    // Sorts a copy, leaving the input as it was; the directory comes out in rising key order.
    // Equal keys keep their input order, so the output is repeatable.
    std::stable_sort(sounds.begin(), sounds.end(), [](const SynthSound& a, const SynthSound& b) {
        return SampleKey(a.name) < SampleKey(b.name);
    });
    const uint32_t n = uint32_t(sounds.size());
    std::vector<uint8_t> directory(12 * size_t(n), 0), data;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const std::vector<uint8_t> adpcm = Adpcm_Encode(sounds[i].pcm.data(), sounds[i].pcm.size(), -1);
        // Counts from the start of the directory, unlike Sound_BuildBank, where the table is left
        // out. With two sounds the records sit at 24 and 88.
        const uint32_t at = uint32_t(directory.size());
        Put32(directory, 12 * i + 0, SampleKey(sounds[i].name));
        Put32(directory, 12 * i + 4, at);
        Put32(directory, 12 * i + 8, uint32_t(data.size()));
        directory.resize(at + 24 + 40, 0);
        Put32(directory, at + 0, 1);
        Put32(directory, at + 8, 24 - 8 + 1);
        Put32(directory, at + 16, uint32_t(adpcm.size()));
        Put32(directory, at + 24 + 0, uint32_t(adpcm.size()));
        Put32(directory, at + 24 + 4, uint32_t(sounds[i].rate));
        Put32(directory, at + 24 + 16, 65535);
        Put32(directory, at + 24 + 24, 100);
        data.insert(data.end(), adpcm.begin(), adpcm.end());
        largest = std::max(largest, uint32_t(adpcm.size()));
    }
    // The directory is padded to 16 bytes, as the data that follows it.
    directory.resize((directory.size() + 15) & ~size_t(15), 0);
    // Two sounds fill 152 directory bytes, padded to 160, so their waveforms start at 20 + 160 =
    // 180. The size stored below includes the padding.
    std::vector<uint8_t> bank(20, 0);
    Put32(bank, 0, FourCC("KAUD"));
    Put32(bank, 4, n);
    Put32(bank, 8, uint32_t(directory.size()));
    Put32(bank, 12, uint32_t(data.size()));
    Put32(bank, 16, largest);
    bank.insert(bank.end(), directory.begin(), directory.end());
    bank.insert(bank.end(), data.begin(), data.end());
    return bank;
}
