// Reads the crowd bed's level around a home basket in a run's WAV output.
// The run plays the crowd alone (every other volume at 0); its trace gives
// the baskets. The first home two-pointer with no other shot in the eight
// seconds after it is the one measured: its crowd event ramps the crowd up
// (RAMP_UP frames), holds it (HOLD frames) and ramps it back down (RAMP_DOWN
// frames) to the level it had before. Levels are the RMS over two seconds,
// the length of the crowd loops, so the loops' own swell averages out.
//
//   wav_crowd_check RUN.wav RUN.trace FRAMES RAMP_UP HOLD RAMP_DOWN
//
// FRAMES is the run's --frames: the game's frames are the run's last ones.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/trace_view.h"

namespace {

constexpr int kWavRate = 48000;
constexpr int kFieldSamples = 800;
constexpr double kWindowSeconds = 2.0;

std::vector<int16_t> ReadSamples(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> out;
    if (bytes.size() < 44)
        return out;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2)
        out.push_back(int16_t(bytes[at] | bytes[at + 1] << 8));
    return out;
}

// The RMS of both channels over the two seconds starting at `seconds`.
double Level(const std::vector<int16_t>& s, double seconds)
{
    const long first = long(seconds * kWavRate) * 2;
    const long count = long(kWindowSeconds * kWavRate) * 2;
    if (first < 0 || first + count > long(s.size()))
        return -1.0;
    double sum = 0.0;
    for (long i = first; i < first + count; ++i)
        sum += double(s[size_t(i)]) * s[size_t(i)];
    return std::sqrt(sum / double(count));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: wav_crowd_check RUN.wav RUN.trace FRAMES RAMP_UP HOLD RAMP_DOWN\n");
        return 2;
    }
    const std::vector<int16_t> samples = ReadSamples(argv[1]);
    Trace trace;
    std::string error;
    if (!Trace_ReadFile(argv[2], &trace, &error) || trace.frames.empty()) {
        std::fprintf(stderr, "the trace does not read: %s\n", error.c_str());
        return 1;
    }
    const long frames = std::atol(argv[3]);
    const double up = std::atof(argv[4]) / 60.0, hold = std::atof(argv[5]) / 60.0,
                 down = std::atof(argv[6]) / 60.0;
    const long fields = long(samples.size() / 2 / kFieldSamples);
    if (fields < frames) {
        std::fprintf(stderr, "the WAV holds %ld fields, fewer than the run's %ld frames\n", fields, frames);
        return 1;
    }
    // The game's frames end with the run (the few fields the audio writes
    // beyond the frames move the basket by a tenth of a second at most).
    const long offset = frames - long(trace.frames.back().frame) - 1;

    const TraceShot* basket = nullptr;
    for (size_t i = 0; i < trace.shots.size() && !basket; ++i) {
        const TraceShot& s = trace.shots[i];
        if (s.side != 0 || !s.made || s.points != 2)
            continue;
        const bool alone = i + 1 == trace.shots.size() || trace.shots[i + 1].frame > s.frame + 480;
        if (alone)
            basket = &s;
    }
    if (!basket) {
        std::fprintf(stderr, "no home two-pointer with eight quiet seconds after it in %zu shots:\n",
                     trace.shots.size());
        for (const TraceShot& s : trace.shots)
            std::fprintf(stderr, "  frame %u side %d points %d made %d\n", s.frame, s.side, s.points, s.made);
        return 1;
    }
    const double at = double(offset + long(basket->frame)) / 60.0;
    const double before = Level(samples, at - kWindowSeconds - 0.5);
    const double held = Level(samples, at + up + 0.25);
    const double rampingDown = Level(samples, at + up + hold + down / 2.0 - kWindowSeconds / 2.0);
    const double after = Level(samples, at + up + hold + down + 0.5);
    std::printf("home basket at %.2f s: crowd level %.0f before, %.0f held, %.0f ramping down, %.0f after\n", at,
                before, held, rampingDown, after);
    if (before <= 0.0 || held < 0.0 || after < 0.0) {
        std::fprintf(stderr, "the basket is too near the run's ends to measure\n");
        return 1;
    }
    bool ok = true;
    if (held < 1.2 * before) {
        std::fprintf(stderr, "the crowd does not swell after the basket\n");
        ok = false;
    }
    if (!(rampingDown < held && rampingDown > after)) {
        std::fprintf(stderr, "the crowd does not ramp down between the hold and its base\n");
        ok = false;
    }
    if (std::fabs(after - before) > 0.12 * before) {
        std::fprintf(stderr, "the crowd does not come back to its level before the basket\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
