// Finds a speech bank's samples in a run's WAV output: each of the bank's
// first samples (the stream file's byte ranges named by the package's
// streamed-sample record) is decoded, and its loudness contour, in steps of
// 10 ms, is slid along the WAV's; a sample counts as heard where the two
// contours correlate above the threshold.
//
//   wav_speech_check RUN.wav BANK.iff BANK.str [MIN_HEARD]
//
//   wav_speech_check RUN.wav BANK.iff BANK.str MIN_HEARD FIRST-LAST [SECONDS]
//
// With a line range only the samples of those lines (by the bank's speech
// table) are tried: a voice's own lines in a bank that several voices share;
// and only samples of at least SECONDS (0.4): a short contour is matched by
// chance in any game's sound.
// Prints one line per sample heard (its number, its line and the second it
// starts at) and exits 0 when at least MIN_HEARD (1) samples were heard.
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
constexpr double kShortestSeconds = 0.4;

std::vector<uint8_t> Read(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return at + 4 <= b.size() ? uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24) : 0;
}

uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return at + 2 <= b.size() ? uint32_t(b[at] | b[at + 1] << 8) : 0; }

constexpr uint32_t kTypeSamples = 0x42535541u; // "AUSB"
constexpr uint32_t kTypeTable = 0x48435053u;   // "SPCH"

// An item's data in the package: chunks {type, size, resident, transient}
// then the body, whose item record keeps its data as a self-relative offset
// plus one at byte 20.
bool FindRecord(const std::vector<uint8_t>& pkg, uint32_t wanted, size_t* at, size_t* size)
{
    for (size_t c = 0; c + 16 <= pkg.size();) {
        const uint32_t type = U32(pkg, c), bytes = U32(pkg, c + 4);
        const size_t body = c + 16;
        if (type == wanted) {
            const uint32_t rel = U32(pkg, body + 20);
            if (!rel)
                return false;
            *at = body + 20 + rel - 1;
            *size = body + bytes - *at;
            return *at < pkg.size() && *at + *size <= pkg.size();
        }
        c = body + bytes;
    }
    return false;
}

// The line of every sample of the bank, from its speech table in file form
// (offsets self-relative plus one): entries of {line, category, next} and,
// after them, each entry's first sample.
bool SampleLines(const std::vector<uint8_t>& pkg, uint32_t count, std::vector<int>* lines)
{
    size_t at = 0, size = 0;
    if (!FindRecord(pkg, kTypeTable, &at, &size) || size < 28)
        return false;
    const uint32_t entriesRel = U32(pkg, at + 16), firstRel = U32(pkg, at + 24);
    if (!entriesRel || !firstRel)
        return false;
    const size_t entries = at + 16 + entriesRel - 1, first = at + 24 + firstRel - 1;
    if (first < entries || (first - entries) % 6 || first > at + size)
        return false;
    const size_t n = (first - entries) / 6;
    if (first + 2 * (n + 1) > at + size)
        return false;
    lines->assign(count, -1);
    for (size_t i = 0; i < n; ++i)
        for (uint32_t s = U16(pkg, first + 2 * i); s < U16(pkg, first + 2 * i + 2) && s < count; ++s)
            (*lines)[s] = int(U16(pkg, entries + 6 * i));
    return true;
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
        std::fprintf(stderr, "usage: wav_speech_check RUN.wav BANK.iff BANK.str [MIN_HEARD [FIRST-LAST [SECONDS]]]\n");
        return 2;
    }
    const int wanted = argc > 4 ? std::atoi(argv[4]) : 1;
    int firstLine = -1, lastLine = -1;
    if (argc > 5 && std::sscanf(argv[5], "%d-%d", &firstLine, &lastLine) != 2) {
        std::fprintf(stderr, "wav_speech_check: %s is no line range\n", argv[5]);
        return 2;
    }
    const double shortest = argc > 6 ? std::atof(argv[6]) : kShortestSeconds;
    if (!(shortest > 0.0 && shortest < 60.0)) {
        std::fprintf(stderr, "wav_speech_check: %s is no length in seconds\n", argv[6]);
        return 2;
    }
    const std::vector<uint8_t> wav = Read(argv[1]), pkg = Read(argv[2]), str = Read(argv[3]);
    if (wav.size() < 44 || U32(wav, 24) != uint32_t(kWavRate) || (U32(wav, 20) >> 16) != 2) {
        std::fprintf(stderr, "wav_speech_check: %s is no 48 kHz stereo WAV\n", argv[1]);
        return 1;
    }
    size_t recordAt = 0, recordSize = 0;
    if (!FindRecord(pkg, kTypeSamples, &recordAt, &recordSize) || recordSize < 60) {
        std::fprintf(stderr, "wav_speech_check: no streamed-sample record in %s\n", argv[2]);
        return 1;
    }
    const uint32_t count = U32(pkg, recordAt + 32), rate = U32(pkg, recordAt + 44);
    std::vector<int> lines(count, -1);
    if (firstLine >= 0 && !SampleLines(pkg, count, &lines)) {
        std::fprintf(stderr, "wav_speech_check: no speech table in %s\n", argv[2]);
        return 1;
    }
    std::vector<double> mix;
    for (size_t i = 44; i + 4 <= wav.size(); i += 4) {
        const int16_t l = int16_t(wav[i] | wav[i + 1] << 8), r = int16_t(wav[i + 2] | wav[i + 3] << 8);
        mix.push_back((double(l) + double(r)) / 2.0);
    }
    const std::vector<double> heard = Contour(mix, kWavRate);
    int found = 0, tried = 0;
    for (uint32_t s = 0; s < count && tried < kSamplesTried; ++s) {
        if (firstLine >= 0 && (lines[s] < firstLine || lines[s] > lastLine))
            continue;
        ++tried;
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
        if (double(spoken.size()) < shortest * 100.0 || spoken.size() > heard.size())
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
            std::printf("sample %u (line %d) heard at %.2f s (correlation %.3f)\n", s, lines[s], bestAt / 100.0,
                        best);
            ++found;
        }
    }
    if (found < wanted) {
        std::fprintf(stderr, "wav_speech_check: %d of the bank's samples heard, %d wanted\n", found, wanted);
        return 1;
    }
    return 0;
}
