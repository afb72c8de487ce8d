// Turns a 16-bit PCM WAV file into the sound processor's ADPCM blocks.
//
//   mkadpcm IN.wav OUT.adpcm [--loop SAMPLE] [--channel N]
//
// Without --loop the sound ends (its last block has the end flag); with it
// the voice loops from the block holding SAMPLE. A file of several channels
// gives one of them (--channel, 0 by default).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/adpcm_encode.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkadpcm IN.wav OUT.adpcm [--loop SAMPLE] [--channel N]\n");
        return 2;
    }
    long loop = -1;
    int channel = 0;
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        if (!std::strcmp(argv[i], "--loop") && i + 1 < argc) {
            loop = std::strtol(argv[++i], &end, 10);
        } else if (!std::strcmp(argv[i], "--channel") && i + 1 < argc) {
            channel = int(std::strtol(argv[++i], &end, 10));
        } else {
            std::fprintf(stderr, "mkadpcm: unknown argument '%s'\n", argv[i]);
            return 2;
        }
        if (!end || *end || loop < -1 || channel < 0) {
            std::fprintf(stderr, "mkadpcm: '%s' wants a whole number of at least 0\n", argv[i - 1]);
            return 2;
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkadpcm: cannot open '%s'\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    PcmSound sound;
    std::string error;
    if (!Adpcm_ReadWav(bytes, &sound, &error)) {
        std::fprintf(stderr, "mkadpcm: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (channel >= sound.channels) {
        std::fprintf(stderr, "mkadpcm: %s has %d channels\n", argv[1], sound.channels);
        return 1;
    }
    std::vector<int16_t> mono;
    for (size_t i = size_t(channel); i < sound.samples.size(); i += size_t(sound.channels))
        mono.push_back(sound.samples[i]);
    std::vector<uint8_t> blocks = Adpcm_Encode(mono.data(), mono.size(), loop);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(blocks.data()), std::streamsize(blocks.size()));
    if (!out) {
        std::fprintf(stderr, "mkadpcm: cannot write '%s'\n", argv[2]);
        return 1;
    }
    std::printf("%s: %zu samples at %d Hz into %zu blocks (pitch %d)\n", argv[2], mono.size(), sound.rate,
                blocks.size() / 16, int(uint64_t(sound.rate) * 4096 / 48000));
    return 0;
}
