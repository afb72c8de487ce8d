// Checks a dumped game frame's shot clock display against the game's note
// ("shotclock STATE SHOWN ALPHA SHOT GAME", "scorebug OPEN"):
//
//   hud_frame_check FRAME.png FRAME.txt shown|hidden
//
// shown: the display is up (state 0, alpha 1), its number is the shot clock
// rounded up, and red digit pixels stand at both digits' places in the
// picture; hidden: the display is hidden and no red pixel stands there. The
// score bug is open in both. Exits 0 when all holds, 1 saying what did not.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "png_picture.h"

namespace {

// Red digit pixels in the digit's cell about (cx, 50).
int RedPixels(const Picture& p, int cx)
{
    int n = 0;
    for (int y = 36; y <= 64; ++y)
        for (int x = cx - 10; x <= cx + 10; ++x) {
            const Rgb& c = p.At(x, y);
            n += c[0] > 140 && c[1] < 90 && c[2] < 90;
        }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: hud_frame_check FRAME.png FRAME.txt shown|hidden\n");
        return 2;
    }
    Picture p;
    if (!ReadPicture(argv[1], &p) || p.width != 640 || p.height != 448) {
        std::fprintf(stderr, "%s: not a 640 x 448 picture\n", argv[1]);
        return 1;
    }
    std::ifstream note(argv[2]);
    std::string line;
    int state = -1, shown = -1, scoreBug = -1;
    float alpha = 0, shot = 0, game = 0;
    while (std::getline(note, line)) {
        std::istringstream in(line);
        std::string what;
        in >> what;
        if (what == "shotclock")
            in >> state >> shown >> alpha >> shot >> game;
        else if (what == "scorebug")
            in >> scoreBug;
    }
    const bool wantShown = std::string(argv[3]) == "shown";
    int bad = 0;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s: %s (state %d, shown %d, alpha %.3f, shot clock %.3f)\n", argv[1], what, state,
                     shown, double(alpha), double(shot));
        ++bad;
    };
    if (scoreBug != 1)
        fail("the score bug is not open");
    const int tens = RedPixels(p, 543), ones = RedPixels(p, 567);
    if (wantShown) {
        if (state != 0 || alpha < 1.0f)
            fail("the shot clock display is not up");
        if (shown != int(std::ceil(shot)))
            fail("the number is not the shot clock rounded up");
        if (tens < 20 || ones < 20)
            fail("no red digits on the screen");
    } else {
        if (state != 1)
            fail("the shot clock display is not hidden");
        if (tens + ones > 0)
            fail("red pixels where the digits would be");
    }
    return bad ? 1 : 0;
}
