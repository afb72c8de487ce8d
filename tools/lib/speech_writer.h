// Speech banks: a speech table ("SPCH") that maps (line, category, variant)
// to sample numbers, a streamed-sample record ("AUSB") that names the
// stream file and the byte range of every sample in it, and the stream file
// itself (mono ADPCM, the samples one after another).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/package_writer.h"

// One recording of a line.
struct SpeechSample {
    int line = 0;
    int category = 0;
    int variant = 1;
    std::vector<int16_t> pcm; // mono
};

// The table of the samples as numbered in `samples` (sample i is samples[i]).
// Entries of one (line, category) must be numbered one after another; their
// variants 1, 2, 3 ... need no list, other variant numbers get one.
// bucketsPerCategory 0 picks one. Empty with a reason in *error when two
// samples share (line, category, variant) or a number does not fit 16 bits.
std::vector<uint8_t> Speech_BuildTable(const std::vector<SpeechSample>& samples, uint32_t bucketsPerCategory,
                                       std::string* error);
// The samples sorted so that each entry's recordings are numbered together.
void Speech_SortSamples(std::vector<SpeechSample>* samples);

// The streamed-sample record: the stream file's name (at most 31
// characters), entry count at 32, channels at 36, divisor at 40, rate at 44,
// stream block at 48, then count + 1 offsets from 56: entry i spans the file
// bytes offset i .. offset i + 1.
std::vector<uint8_t> Speech_BuildSampleRecord(const std::string& streamFile, uint32_t rate, uint32_t block,
                                              const std::vector<uint32_t>& offsets);

// The stream file of the samples (ADPCM by our encoder) and the offsets of
// each sample in it (count + 1).
std::vector<uint8_t> Speech_BuildStream(const std::vector<SpeechSample>& samples, uint32_t rate, uint32_t block,
                                        std::vector<uint32_t>* offsets);

// All three: the package gets the "AUSB" and "SPCH" items named `bank`;
// *stream the file named `streamFile`.
bool Speech_AddBank(PackageWriter* w, const std::string& bank, const std::string& streamFile,
                    std::vector<SpeechSample> samples, uint32_t rate, std::vector<uint8_t>* stream,
                    std::string* error);
