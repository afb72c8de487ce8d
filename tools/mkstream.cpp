// Turns a 16-bit PCM WAV file of one or two channels into a streamed audio
// file (lib/stream_writer.h).
//
//   mkstream IN.wav OUT.str [--interleave BYTES]
//
// The interleave (8192 by default) is each sound's turn in the file and the
// stream's per-sound block; a multiple of 64.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/adpcm_encode.h"
#include "lib/stream_writer.h"

// Reads a whole WAV into memory, splits its samples into one list per channel, encodes those lists
// as a stream and writes the result. Options are checked before any file is opened, and a bad one
// exits with 2, while failures in reading, decoding or writing exit with 1.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkstream IN.wav OUT.str [--interleave BYTES]\n");
        return 2;
    }
    long interleave = 8192;
    // Options start after the two paths, at index 3.
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        if (!std::strcmp(argv[i], "--interleave") && i + 1 < argc) {
            interleave = std::strtol(argv[++i], &end, 10);
        } else {
            std::fprintf(stderr, "mkstream: unknown argument '%s'\n", argv[i]);
            return 2;
        }
        // With i already on the value, argv[i - 1] names the option. 8192 passes as 128 times 64,
        // 100 is no multiple, and "8192k" leaves text at end.
        if (!end || *end || interleave < 64 || interleave % 64 || interleave > (1 << 20)) {
            std::fprintf(stderr, "mkstream: '%s' wants a multiple of 64 up to 1 MiB\n", argv[i - 1]);
            return 2;
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkstream: cannot open '%s'\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    PcmSound sound;
    std::string error;
    if (!Adpcm_ReadWav(bytes, &sound, &error)) {
        std::fprintf(stderr, "mkstream: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // This must come before the split, which divides by the channel count.
    if (sound.channels < 1 || sound.channels > 2) {
        std::fprintf(stderr, "mkstream: %s has %d channels (1 or 2)\n", argv[1], sound.channels);
        return 1;
    }
    std::vector<std::vector<int16_t>> sounds(size_t(sound.channels));
    // Samples of the channels alternate, so in stereo sample 5 goes to list 1 (5 % 2) as its third
    // entry.
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sounds[i % size_t(sound.channels)].push_back(sound.samples[i]);
    std::vector<uint8_t> file = StreamFile_Encode(sounds, uint32_t(sound.rate), uint32_t(interleave));
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // A failed open is caught here too, since the stream stays in its failed state through the
    // write.
    if (!out) {
        std::fprintf(stderr, "mkstream: cannot write '%s'\n", argv[2]);
        return 1;
    }
    std::printf("%s: %d sounds at %d Hz, %zu bytes\n", argv[2], sound.channels, sound.rate, file.size());
    return 0;
}
