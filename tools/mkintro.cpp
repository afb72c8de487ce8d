// Writes the intro movie's pictures as a YUV4MPEG2 stream (4:2:0, 640 x 448,
// 30 pictures a second) for an MPEG-2 encoder: a night sky brightening over
// the wooden floor while a ball drops in, bounces twice and comes to rest in
// the middle, under a sweep of light.
//
// With --sound it writes the movie's sound track instead: 16-bit PCM at
// 48 kHz in the player's units of 1024 bytes (256 left samples, then 256
// right), a low chord swelling under a thump at each of the ball's landings,
// as long as the pictures and the fade after them.
//
//   mkintro [OUT.y4m]        (standard output without OUT)
//   mkintro --sound OUT.pcm
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 448;
constexpr int kPictures = 40;
constexpr int kFloorTop = 330;
constexpr int kBallRadius = 80;

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Where the ball is in picture n: it falls from above the top, bounces
// twice on the floor and rests.
void BallAt(int n, double* x, double* y)
{
    const double t = double(n) / (kPictures - 1);
    *x = 120.0 + 200.0 * std::min(1.0, t * 1.4);
    const double rest = kFloorTop - kBallRadius + 20;
    const double phase = t * 3.0;   // a fall, then two bounces
    const int hop = std::min(2, int(phase));
    const double k = std::min(1.0, phase - hop);
    if (hop == 0) {
        const double top = -double(kBallRadius);
        *y = top + (rest - top) * k * k;
    } else {
        const double height = hop == 1 ? 140.0 : 50.0;
        *y = rest - height * 4.0 * k * (1.0 - k);
    }
}

Rgb PixelAt(int n, int x, int y, double bx, double by)
{
    const double t = double(n) / (kPictures - 1);
    const double dx = x - bx, dy = y - by;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < kBallRadius) {
        const double shade = 1.0 - 0.35 * (dx + dy + 2.0 * kBallRadius) / (4.0 * kBallRadius);
        if (std::fabs(dx) < 2.5 || std::fabs(dy) < 2.5)
            return {30, 14, 8};
        return {236 * shade, 112 * shade, 28 * shade};
    }
    Rgb c;
    if (y >= kFloorTop) {
        const double f = double(y - kFloorTop) / (kHeight - kFloorTop);
        c = Mix({150, 96, 48}, {214, 156, 92}, f);
        if ((x + (y / 12) * 37) % 96 < 2 || y % 12 == 0)
            c = Mix(c, {90, 52, 22}, 0.6);
        // The ball's shadow on the floor.
        const double sx = (x - bx) / (kBallRadius * 1.2), sy = (y - (kFloorTop + 24)) / 10.0;
        if (sx * sx + sy * sy < 1.0)
            c = Mix(c, {40, 24, 12}, 0.5);
    } else {
        c = Mix(Mix({2, 4, 16}, {8, 16, 56}, t), Mix({20, 6, 24}, {86, 24, 92}, t), double(y) / kFloorTop);
    }
    // A band of light sweeping across.
    const double sweep = -200.0 + 1100.0 * t;
    const double band = std::fabs(x + y * 0.4 - sweep);
    if (band < 60.0)
        c = Mix(c, {255, 240, 200}, 0.35 * (1.0 - band / 60.0));
    return c;
}

// The sound: the player shows a picture a frame, 30 frames a second (it
// swaps on every other field), and a 60-frame fade follows them.
constexpr int kRate = 48000, kFrameSamples = kRate / 30;
constexpr int kSoundFrames = kPictures + 60;
constexpr double kPi = 3.14159265358979323846;

// The picture at which the ball lands for the nth time (1, 2, 3).
int LandingPicture(int n) { return (kPictures - 1) * n / 3; }

double SampleAt(int i, int side)
{
    const double t = double(i) / kRate, total = double(kSoundFrames * kFrameSamples) / kRate;
    // The chord: A2, E3, A3, C#4, swelling in and dying away at the end.
    static constexpr double kNotes[] = {110.0, 164.81, 220.0, 277.18};
    const double swell = std::min(1.0, t / 0.4) * std::min(1.0, (total - t) / 0.6);
    double v = 0;
    for (int k = 0; k < 4; ++k)
        v += std::sin(2 * kPi * kNotes[k] * t * (side ? 1.002 : 1.0)) / (k + 2);
    v *= 0.22 * std::max(0.0, swell);
    for (int n = 1; n <= 3; ++n) {
        const double since = t - double(LandingPicture(n) * kFrameSamples) / kRate;
        if (since < 0 || since > 0.25)
            continue;
        // A falling low tone, softer at each bounce.
        const double f = 70.0 + 60.0 * std::exp(-since * 30.0);
        v += (0.7 - 0.15 * n) * std::exp(-since * 18.0) * std::sin(2 * kPi * f * since);
    }
    return v;
}

int WriteSound(const char* path)
{
    FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::fprintf(stderr, "mkintro: cannot write %s\n", path);
        return 1;
    }
    const int samples = kSoundFrames * kFrameSamples;
    const int units = (samples + 255) / 256;
    uint8_t unit[1024];
    for (int u = 0; u < units; ++u) {
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 256; ++k) {
                const int i = u * 256 + k;
                const double v = i < samples ? SampleAt(i, side) : 0.0;
                const auto s = uint16_t(int16_t(std::clamp(std::lround(v * 32767.0), -32768l, 32767l)));
                unit[side * 512 + 2 * k] = uint8_t(s);
                unit[side * 512 + 2 * k + 1] = uint8_t(s >> 8);
            }
        std::fwrite(unit, 1, sizeof unit, out);
    }
    const bool ok = std::ferror(out) == 0;
    return std::fclose(out) == 0 && ok ? 0 : 1;
}

unsigned char Clamp(double v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0l, 255l)); }

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--sound") == 0) {
        if (argc != 3) {
            std::fprintf(stderr, "usage: mkintro --sound OUT.pcm\n");
            return 1;
        }
        return WriteSound(argv[2]);
    }
    FILE* out = argc > 1 ? std::fopen(argv[1], "wb") : stdout;
    if (!out) {
        std::fprintf(stderr, "mkintro: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "YUV4MPEG2 W%d H%d F30:1 Ip A1:1 C420jpeg\n", kWidth, kHeight);
    std::vector<unsigned char> yPlane(size_t(kWidth) * kHeight), uPlane(size_t(kWidth / 2) * (kHeight / 2)),
        vPlane(uPlane.size());
    std::vector<Rgb> rgb(size_t(kWidth) * kHeight);
    for (int n = 0; n < kPictures; ++n) {
        double bx, by;
        BallAt(n, &bx, &by);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgb c = PixelAt(n, x, y, bx, by);
                rgb[size_t(y) * kWidth + x] = c;
                // Studio-range BT.601.
                yPlane[size_t(y) * kWidth + x] = Clamp(16.0 + (65.738 * c.r + 129.057 * c.g + 25.064 * c.b) / 256.0);
            }
        for (int y = 0; y < kHeight / 2; ++y)
            for (int x = 0; x < kWidth / 2; ++x) {
                Rgb a{0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const Rgb& p = rgb[size_t(y * 2 + k / 2) * kWidth + x * 2 + k % 2];
                    a = {a.r + p.r / 4, a.g + p.g / 4, a.b + p.b / 4};
                }
                uPlane[size_t(y) * (kWidth / 2) + x] = Clamp(128.0 + (-37.945 * a.r - 74.494 * a.g + 112.439 * a.b) / 256.0);
                vPlane[size_t(y) * (kWidth / 2) + x] = Clamp(128.0 + (112.439 * a.r - 94.154 * a.g - 18.285 * a.b) / 256.0);
            }
        std::fputs("FRAME\n", out);
        std::fwrite(yPlane.data(), 1, yPlane.size(), out);
        std::fwrite(uPlane.data(), 1, uPlane.size(), out);
        std::fwrite(vPlane.data(), 1, vPlane.size(), out);
    }
    const bool ok = std::ferror(out) == 0;
    if (out != stdout && std::fclose(out) != 0)
        return 1;
    return ok ? 0 : 1;
}
