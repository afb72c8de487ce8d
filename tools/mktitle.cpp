// Writes the title package (title.iff): the 640 x 448 title picture cut into
// 5 x 7 'HITX' tiles of 128 x 64 (sizes a texture needs no padding for)
// named "%02d-%02d" (column, then row). The
// picture is drawn here: a night sky over a wooden floor and a ball.
//
//   mktitle OUT.iff
#include <cmath>
#include <cstdio>
#include <string>

#include "lib/package_writer.h"
#include "lib/texture_writer.h"
#include "Game/core/zkres.h"

namespace {

constexpr int kWidth = 640, kHeight = 448;
constexpr int kColumns = 5, kRows = 7;
constexpr int kTileWidth = kWidth / kColumns, kTileHeight = kHeight / kRows;
constexpr int kFloorTop = 330;
constexpr int kBallX = 320, kBallY = 190, kBallRadius = 110;

struct Rgb {
    int r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t)
{
    return {int(a.r + (b.r - a.r) * t), int(a.g + (b.g - a.g) * t), int(a.b + (b.b - a.b) * t)};
}

Rgb PixelAt(int x, int y)
{
    const double dx = x - kBallX, dy = y - kBallY;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < kBallRadius) {
        // The ball: orange, shaded towards its lower right, with four seams.
        const double shade = 1.0 - 0.35 * (dx + dy + 2.0 * kBallRadius) / (4.0 * kBallRadius);
        const bool seam = std::fabs(dx) < 3.0 || std::fabs(dy) < 3.0 ||
                          std::fabs(std::sqrt((dx - 150.0) * (dx - 150.0) + dy * dy) - 120.0) < 3.0 ||
                          std::fabs(std::sqrt((dx + 150.0) * (dx + 150.0) + dy * dy) - 120.0) < 3.0;
        if (seam)
            return {30, 14, 8};
        return {int(236 * shade), int(112 * shade), int(28 * shade)};
    }
    if (d < kBallRadius + 4)
        return {20, 10, 6};
    if (y >= kFloorTop) {
        // Floor boards, lighter towards the viewer, with a painted line.
        const double t = double(y - kFloorTop) / (kHeight - kFloorTop);
        Rgb wood = Mix({150, 96, 48}, {214, 156, 92}, t);
        if ((x + (y / 12) * 37) % 96 < 2 || y % 12 == 0)
            wood = Mix(wood, {90, 52, 22}, 0.6);
        if (y >= 418 && y < 424)
            wood = {236, 236, 224};
        return wood;
    }
    // The sky: deep blue above, purple towards the horizon.
    return Mix({8, 16, 56}, {86, 24, 92}, double(y) / kFloorTop);
}

TextureImage Tile(int column, int row)
{
    TextureImage t;
    char name[16];
    std::snprintf(name, sizeof name, "%02d-%02d", column, row);
    t.name = name;
    t.width = kTileWidth;
    t.height = kTileHeight;
    t.bitsPerPixel = 32;
    for (int y = 0; y < kTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x) {
            const Rgb c = PixelAt(column * kTileWidth + x, row * kTileHeight + y);
            t.pixels.insert(t.pixels.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 0x80});
        }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mktitle OUT.iff\n");
        return 2;
    }
    PackageWriter w;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            TextureWriter_AddTexture(&w, ZkRes_FourCC("HITX"), Tile(c, r));
    if (!PackageWriter_Save(w.bytes, argv[1])) {
        std::fprintf(stderr, "mktitle: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
