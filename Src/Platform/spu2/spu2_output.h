// Where the sound processor's mix goes: an audio device through SDL2 (a small
// queue, topped up at every vertical blank), a WAV file, or nowhere; and the
// clock that mixes it.
//
// The clock: on the frames' clock, 800 frames are mixed per 60 Hz vertical
// blank (48000 / 60), so that a seeded run writes the same WAV bytes every
// time; on the device's clock, each vertical blank mixes what keeps the
// device's queue `latencyMs` deep. Nothing is mixed while no output runs.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/spu2/spu2.h"

constexpr int kSpu2FramesPerField = kSpu2SampleRate / 60;
constexpr int kSpu2WavHeaderBytes = 44;

struct Spu2OutputConfig {
    std::string wavPath;      // "" writes none
    bool device = false;      // open an audio device
    std::string deviceName;   // SDL's name of the device; "" the default one
    int volumePercent = 100;  // what the device plays: 0-100 % of the mix (the WAV keeps the mix)
    int latencyMs = 25;       // how deep the device's queue is kept
    bool frameClock = true;   // mix on the frames' clock (always so without a device)
};

// Starts the outputs; false (with a warning) when the WAV file cannot be
// written. A device that cannot be opened is warned of, and the run goes on
// without it (on the frames' clock).
bool Spu2_StartOutput(const Spu2OutputConfig& config);
// Finishes the WAV file (its sizes) and closes the device.
void Spu2_StopOutput();
// The outputs the host options ask for: --audio-wav FILE and, where a window
// opened and without --mute, the device of the [audio] settings; on the
// frames' clock with --seed.
void Spu2_StartOutputs();
// `fields` vertical blanks have passed: mixes and sends out what they ask.
void Spu2_OnFields(int fields);

bool Spu2_HasDevice();
// Frames waiting in the device's queue (0 without a device).
uint32_t Spu2_GetQueuedFrames();
// Frames mixed since the outputs started.
uint64_t Spu2_GetMixedFrames();

// The 44-byte header of a 48 kHz stereo 16-bit PCM WAV file with dataBytes of
// samples.
void Spu2_MakeWavHeader(uint32_t dataBytes, uint8_t out[kSpu2WavHeaderBytes]);
