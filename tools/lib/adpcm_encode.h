// Our own ADPCM encoder: 16-bit PCM into the sound processor's 16-byte blocks
// of 28 samples, with the flags that make a sound end or loop; and the reader
// of the 16-bit PCM WAV files it takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes the samples (a last block padded with silence). loopStart < 0: the
// last block ends the sound (end flag alone); otherwise the block holding
// sample loopStart gets the loop-start flag and the last block end and
// repeat, so that the voice plays on from there. Each block takes the filter
// and shift that decode closest to the samples, as the decoder will.
std::vector<uint8_t> Adpcm_Encode(const int16_t* samples, size_t count, long loopStart);

struct PcmSound {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples; // interleaved
};

// Reads a RIFF/WAVE file of 16-bit PCM; false with what is wrong in *error.
bool Adpcm_ReadWav(const std::vector<uint8_t>& bytes, PcmSound* out, std::string* error);
