// The game's sounds made by synthesis and written as the audio chunks the
// resource manager loads: single sounds ("AUDO", "HiAu": an item whose data is
// an AudioSound and its channel samples, then the ADPCM waveforms) and
// streamed-sample banks ("AUSB").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/package_writer.h"

// One synthesised sound: 16-bit PCM at its rate.
struct SynthSound {
    std::string name;
    int rate = 22050;
    std::vector<int16_t> pcm;
    bool looped = false; // encoded to repeat from its start
};

// The generators, by kind: "whistle", "bounce", "rim", "net", "squeak",
// "buzzer", "click", "tone" (a beep whose pitch the seed picks), "thud",
// "grunt", "crowd" (a murmuring bed) and "cheer" (a crowd that swells and
// dies). Each sound is the same for the same arguments. False
// for a kind that has none.
bool Sound_Synthesise(const std::string& kind, int rate, double seconds, uint32_t seed, SynthSound* out);

// An "AUDO" (or "HiAu" with `high`) chunk of one mono sound.
void Sound_AddObject(PackageWriter* w, const SynthSound& sound, bool high = false);
// The chunk body and sizes of a single sound, for tests that damage them.
std::vector<uint8_t> Sound_BuildObjectBody(const SynthSound& sound, uint32_t* residentSize,
                                           uint32_t* transientSize);

// An "AUSB" bank: {u32 count, then per sound {u32 offset from the bank's
// start, u32 bytes, u32 rate, u32 reserved}}, then the ADPCM of each sound.
void Sound_AddSampleBank(PackageWriter* w, const std::string& name, const std::vector<SynthSound>& sounds);

// A sound bank of mono sounds: "BANK" (48 bytes; the directory's size at 40
// and the waveforms' at 44), "ABNK" {count, 0, per sound {name hash, offset
// of its AudioSound from the directory's end}, the sounds and their samples},
// "WBNK" (the waveforms one after another) and "ENDB".
struct SoundBankParts {
    std::vector<uint8_t> bank, directory, waveforms;
};
SoundBankParts Sound_BuildBank(const std::vector<SynthSound>& sounds);
void Sound_AddBank(PackageWriter* w, const SoundBankParts& parts);

// A sound-effect bank image ("KAUD"): a 20-byte header {magic, count,
// directory size, data size, largest sample}, the directory {key, record
// offset, data offset} sorted by key, the sample records (an AudioSound and
// its one AudioSample, the channel field self-relative plus one), then the
// ADPCM of every sample one after another. Keys are the game's sample keys
// of the sounds' names (at most 29 characters).
std::vector<uint8_t> Sound_BuildKaudBank(const std::vector<SynthSound>& sounds);
