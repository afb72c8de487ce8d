// Streamed audio files: a ZKAUDIOSTREAMFILE_HEADER, then the sounds' ADPCM
// in turns of InterleavingBlockSize bytes each (sound 0's turn, sound 1's,
// then sound 0's next turn). Every block of the data carries the repeat flag
// alone, as the stream's ring buffer wants it: the module marks the ring's
// end itself. Each sound's last turn is padded with silent blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/sif/sif_zkaudio.h"

constexpr uint32_t kStreamFileHeaderBytes = sizeof(ZKAUDIOSTREAMFILE_HEADER);

// Sounds of 16-bit samples (1 or 2, of one length) into a stream file; an
// interleave that is no multiple of 16 bytes, or no sounds, gives nothing.
std::vector<uint8_t> StreamFile_Encode(const std::vector<std::vector<int16_t>>& sounds, uint32_t sampleRate,
                                       uint32_t interleave);
// The same from ADPCM blocks already made (each a whole number of blocks).
std::vector<uint8_t> StreamFile_FromAdpcm(const std::vector<std::vector<uint8_t>>& sounds, uint32_t sampleRate,
                                          uint32_t interleave);

// Reads a stream file: its header and each sound's ADPCM; false with what
// is wrong in *error.
bool StreamFile_Read(const std::vector<uint8_t>& bytes, ZKAUDIOSTREAMFILE_HEADER* header,
                     std::vector<std::vector<uint8_t>>* sounds, std::string* error);
