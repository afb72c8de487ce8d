// Writes the teams' loading pictures, the versus screen's tiles: for each
// "team N" line of the list (data/loadimg/loadimg.txt) a package
// loadimg_NNN.iff holding one 'HITX' texture "loadimg", and always the
// generic team's (340), which every team without one of its own shows. The
// picture is 480 x 256 texels (10 tiles of 96 x 128) at the left of a
// 512 x 256 texture, a size that needs no padding; it is drawn here: a court
// under an arena's lights in colours taken from the team's number, the
// generic one in greys.
//
//   mkloadimg LIST.txt OUTDIR
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "lib/package_writer.h"
#include "lib/texture_writer.h"

namespace {

constexpr int kGenericTeam = 340;
constexpr int kPictureWidth = 480, kTextureWidth = 512, kHeight = 256;
constexpr int kTileWidth = 96, kTileHeight = 128;
constexpr int kFloorTop = 170;

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A colour wheel position to a saturated colour.
Rgb Hue(double degrees)
{
    const double h = std::fmod(degrees, 360.0) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    const int sector = int(h);
    const Rgb table[6] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    return table[sector % 6];
}

Rgb Grey(Rgb c)
{
    const double y = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return {y, y, y};
}

Rgb PixelAt(int team, int x, int y)
{
    const Rgb main = Hue(double(team) * 47.0);
    const Rgb second = Hue(double(team) * 47.0 + 150.0);
    Rgb c;
    if (y < kFloorTop) {
        // The stands: rows of the team's colours fading into the dark roof,
        // with a light in the middle of every tile's top.
        const double t = double(y) / kFloorTop;
        c = Mix({0.04, 0.04, 0.08}, Mix(main, second, (y / 12) % 2 ? 0.2 : 0.0), t * 0.8);
        const double lx = double(x % kTileWidth) - kTileWidth / 2.0, ly = double(y % kTileHeight) - 18.0;
        if (lx * lx + ly * ly < 36.0)
            c = {1.0, 0.97, 0.85};
    } else {
        // The floor: boards lighter towards the viewer, the team's colour
        // painted in a band, a line at every tile's foot.
        const double t = double(y - kFloorTop) / (kHeight - kFloorTop);
        c = Mix({0.55, 0.36, 0.18}, {0.84, 0.62, 0.36}, t);
        if ((x + (y / 10) * 29) % 64 < 2 || y % 10 == 0)
            c = Mix(c, {0.35, 0.2, 0.08}, 0.5);
        if (y >= 200 && y < 214)
            c = Mix(c, main, 0.8);
        if (y % kTileHeight >= kTileHeight - 3)
            c = {0.95, 0.95, 0.9};
    }
    // A ball on every tile, placed by the tile and the team.
    const int tile = (y / kTileHeight) * 5 + x / kTileWidth;
    const double bx = kTileWidth * (x / kTileWidth) + 24.0 + double((team * 7 + tile * 13) % 48);
    const double by = kTileHeight * (y / kTileHeight) + 60.0 + double((team * 5 + tile * 11) % 40);
    const double dx = x - bx, dy = y - by;
    if (dx * dx + dy * dy < 196.0)
        c = std::fabs(dx) < 1.5 || std::fabs(dy) < 1.5 ? Rgb{0.1, 0.05, 0.02} : Rgb{0.92, 0.44, 0.1};
    return team == kGenericTeam ? Grey(c) : c;
}

uint8_t Byte(double v)
{
    v = v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v;
    return uint8_t(std::lround(v * 255.0));
}

TextureImage Picture(int team)
{
    TextureImage t;
    t.name = "loadimg";
    t.width = kTextureWidth;
    t.height = kHeight;
    t.bitsPerPixel = 32;
    t.pixels.reserve(size_t(kTextureWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kTextureWidth; ++x) {
            const Rgb c = x < kPictureWidth ? PixelAt(team, x, y) : Rgb{0, 0, 0};
            t.pixels.insert(t.pixels.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 0x80});
        }
    return t;
}

bool ReadList(const char* path, std::vector<int>* teams)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind, rest;
        int team = -1;
        if (!(fields >> kind >> team) || kind != "team" || team < 0 || team > 999 || (fields >> rest)) {
            std::fprintf(stderr, "mkloadimg: %s line %d is not \"team N\" (0..999)\n", path, number);
            return false;
        }
        teams->push_back(team);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkloadimg LIST.txt OUTDIR\n");
        return 2;
    }
    std::vector<int> teams;
    if (!ReadList(argv[1], &teams)) {
        std::fprintf(stderr, "mkloadimg: cannot read %s\n", argv[1]);
        return 1;
    }
    teams.push_back(kGenericTeam);
    for (int team : teams) {
        PackageWriter w;
        TextureWriter_AddTexture(&w, ZkRes_FourCC("HITX"), Picture(team));
        char name[32];
        std::snprintf(name, sizeof name, "/loadimg_%03d.iff", team);
        const std::string path = std::string(argv[2]) + name;
        if (!PackageWriter_Save(w.bytes, path)) {
            std::fprintf(stderr, "mkloadimg: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
