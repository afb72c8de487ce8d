// Finds a speech bank's samples in a run's WAV output: each of the bank's
// first samples (the stream file's byte ranges named by the package's
// streamed-sample record) is decoded, and its loudness contour, in steps of
// 10 ms, is slid along the WAV's; a sample counts as heard where the two
// contours correlate above the threshold.
//
//   wav_speech_check RUN.wav BANK.iff BANK.str [MIN_HEARD]
//
// Prints one line per sample heard (its number and the second it starts at)
// and exits 0 when at least MIN_HEARD (1) samples were heard.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/spu2/spu2.h"

namespace {

constexpr int kWavRate = 48000;
constexpr int kStep = kWavRate / 100;
constexpr double kThreshold = 0.85;
constexpr int kSamplesTried = 48;
constexpr int kShortest = 40; // steps: 0.4 s

std::vector<uint8_t> Read(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return at + 4 <= b.size() ? uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24) : 0;
}

// The AUSB item's data in the package: chunks {type, size, resident,
// transient} then the body, whose item record keeps its data as a
// self-relative offset plus one at byte 20.
bool FindRecord(const std::vector<uint8_t>& pkg, size_t* at, size_t* size)
{
    for (size_t c = 0; c + 16 <= pkg.size();) {
        const uint32_t type = U32(pkg, c), bytes = U32(pkg, c + 4);
        const size_t body = c + 16;
        if (type == 0x42535541u) { // "AUSB"
            const uint32_t rel = U32(pkg, body + 20);
            if (!rel)
                return false;
            *at = body + 20 + rel - 1;
            *size = body + bytes - *at;
            return *at < pkg.size();
        }
        c = body + bytes;
    }
    return false;
}

// RMS contour of mono samples at `rate`, in 10 ms steps of the WAV's rate.
std::vector<double> Contour(const std::vector<double>& pcm, double rate)
{
    std::vector<double> out;
    const double perStep = rate / 100.0;
    for (double s = 0; s + perStep <= double(pcm.size()); s += perStep) {
        double sum = 0;
        const size_t a = size_t(s), b = size_t(s + perStep);
        for (size_t i = a; i < b; ++i)
            sum += pcm[i] * pcm[i];
        out.push_back(std::sqrt(sum / double(b - a)));
    }
    return out;
}

double Correlate(const std::vector<double>& x, size_t at, const std::vector<double>& y)
{
    double mx = 0, my = 0;
    const size_t n = y.size();
    for (size_t i = 0; i < n; ++i) {
        mx += x[at + i];
        my += y[i];
    }
    mx /= double(n);
    my /= double(n);
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
        const double a = x[at + i] - mx, b = y[i] - my;
        sxy += a * b;
        sxx += a * a;
        syy += b * b;
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: wav_speech_check RUN.wav BANK.iff BANK.str [MIN_HEARD]\n");
        return 2;
    }
    const int wanted = argc > 4 ? std::atoi(argv[4]) : 1;
    const std::vector<uint8_t> wav = Read(argv[1]), pkg = Read(argv[2]), str = Read(argv[3]);
    if (wav.size() < 44 || U32(wav, 24) != uint32_t(kWavRate) || (U32(wav, 20) >> 16) != 2) {
        std::fprintf(stderr, "wav_speech_check: %s is no 48 kHz stereo WAV\n", argv[1]);
        return 1;
    }
    size_t recordAt = 0, recordSize = 0;
    if (!FindRecord(pkg, &recordAt, &recordSize) || recordSize < 60) {
        std::fprintf(stderr, "wav_speech_check: no streamed-sample record in %s\n", argv[2]);
        return 1;
    }
    const uint32_t count = U32(pkg, recordAt + 32), rate = U32(pkg, recordAt + 44);
    std::vector<double> mix;
    for (size_t i = 44; i + 4 <= wav.size(); i += 4) {
        const int16_t l = int16_t(wav[i] | wav[i + 1] << 8), r = int16_t(wav[i + 2] | wav[i + 3] << 8);
        mix.push_back((double(l) + double(r)) / 2.0);
    }
    const std::vector<double> heard = Contour(mix, kWavRate);
    int found = 0;
    for (uint32_t s = 0; s < count && s < uint32_t(kSamplesTried); ++s) {
        const uint32_t start = U32(pkg, recordAt + 56 + 4 * s), end = U32(pkg, recordAt + 60 + 4 * s);
        if (end <= start || end > str.size())
            continue;
        std::vector<double> pcm;
        int32_t hist[2] = {0, 0};
        for (uint32_t b = start; b + 16 <= end; b += 16) {
            int16_t out[28];
            Spu2_DecodeBlock(&str[b], hist, out);
            pcm.insert(pcm.end(), out, out + 28);
        }
        const std::vector<double> spoken = Contour(pcm, double(rate));
        if (spoken.size() < size_t(kShortest) || spoken.size() > heard.size())
            continue;
        double best = 0;
        size_t bestAt = 0;
        for (size_t at = 0; at + spoken.size() <= heard.size(); ++at) {
            const double c = Correlate(heard, at, spoken);
            if (c > best) {
                best = c;
                bestAt = at;
            }
        }
        if (best >= kThreshold) {
            std::printf("sample %u heard at %.2f s (correlation %.3f)\n", s, bestAt / 100.0, best);
            ++found;
        }
    }
    if (found < wanted) {
        std::fprintf(stderr, "wav_speech_check: %d of the bank's samples heard, %d wanted\n", found, wanted);
        return 1;
    }
    return 0;
}
