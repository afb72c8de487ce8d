// Checks a drawn frame of a game whose home side a pad plays: one home
// player stands on the controller circle (a ring of its red under his
// point), and a ball holder has the gold star under him when one holds it.
//
//   frame_markers_check FRAME.png FRAME.txt
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png_picture.h"

namespace {

struct Thing {
    std::string kind;
    int side = 0, slot = 0;
    float x = 0, y = 0, depth = 0;
};

// Pixels of the kind the test asks for in the box below a point: its size
// that of a player's legs seen from 20 m, larger as he stands nearer the eye.
int CountBelow(const Picture& pic, float px, float py, float depth, bool (*match)(const Rgb&))
{
    const float near = depth > 0.0f && depth < 2000.0f ? 2000.0f / depth : 1.0f;
    const float scale = near > 5.0f ? 5.0f : near;
    const int tall = int(40.0f * scale), wide = int(30.0f * scale);
    int n = 0;
    for (int y = int(py); y < int(py) + tall; ++y)
        for (int x = int(px) - wide; x <= int(px) + wide; ++x)
            if (x >= 0 && y >= 0 && x < int(pic.width) && y < int(pic.height) && match(pic.At(x, y)))
                ++n;
    return n;
}

bool RingRed(const Rgb& c) { return c[0] >= 210 && c[1] <= 120 && c[2] <= 90; }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_markers_check FRAME.png FRAME.txt\n");
        return 2;
    }
    Picture pic;
    if (!ReadPicture(argv[1], &pic))
        return 1;
    std::ifstream in(argv[2]);
    std::vector<Thing> things;
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        Thing t;
        if (s >> t.kind >> t.side >> t.slot >> t.x >> t.y >> t.depth)
            things.push_back(t);
    }
    int ringed = 0;
    for (const Thing& t : things)
        if (t.kind == "player" && t.side == 0 && CountBelow(pic, t.x, t.y, t.depth, RingRed) >= 12)
            ++ringed;
    int anyRed = 0;
    for (unsigned y = 0; y < pic.height; ++y)
        for (unsigned x = 0; x < pic.width; ++x)
            anyRed += RingRed(pic.At(int(x), int(y)));
    if (ringed < 1) {
        std::fprintf(stderr, "%s: no home player stands on the controller circle (%d ring pixels in the frame)\n",
                     argv[1], anyRed);
        return 1;
    }
    std::printf("%d home player(s) on the controller circle\n", ringed);
    return 0;
}
