// Checks a dumped game frame against the game's note of where the players
// stand on its screen (frameNNNNNN.txt beside frameNNNNNN.png):
//   frame_players_check FRAME.png FRAME.txt
// Every player line ("player SIDE SLOT X Y DEPTH") must be on the screen, in
// front of the eye, and drawn where the note puts him: the pixels at his root
// joint (his hips, in his jersey) are his team's colour, the five players of
// a side agree on it and the two sides differ. The note must list ten
// players, the referees and the ball. Exits 0 when all holds, 1 (saying what
// does not) otherwise.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png_picture.h"

namespace {

struct Player {
    int side, slot;
    float x, y, depth;
};

int Distance(const Rgb& a, const Rgb& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The colour most often found in the small square about the point.
Rgb Dominant(const Picture& p, const Player& at, int radius)
{
    std::vector<Rgb> seen;
    const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (x >= 0 && y >= 0 && unsigned(x) < p.width && unsigned(y) < p.height)
                seen.push_back(p.At(x, y));
    Rgb best{0, 0, 0};
    size_t bestCount = 0;
    for (const Rgb& c : seen) {
        const size_t n = size_t(std::count_if(seen.begin(), seen.end(), [&](const Rgb& o) { return Distance(c, o) <= 24; }));
        if (n > bestCount) {
            bestCount = n;
            best = c;
        }
    }
    return best;
}

// Whether the square about the point holds a pixel near the colour.
bool Holds(const Picture& p, const Player& at, int radius, const Rgb& colour, int tolerance)
{
    const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (x >= 0 && y >= 0 && unsigned(x) < p.width && unsigned(y) < p.height &&
                Distance(p.At(x, y), colour) <= tolerance)
                return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame_players_check FRAME.png FRAME.txt\n");
        return 2;
    }
    Picture picture;
    if (!ReadPicture(argv[1], &picture))
        return 1;
    std::ifstream note(argv[2]);
    if (!note) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<Player> players;
    int referees = 0, balls = 0;
    for (std::string line; std::getline(note, line);) {
        std::istringstream in(line);
        std::string what;
        Player p{};
        // The HUD's lines are hud_frame_check's; the screens shown are not
        // this check's.
        if (line.rfind("shotclock ", 0) == 0 || line.rfind("scorebug ", 0) == 0 || line.rfind("screens", 0) == 0)
            continue;
        if (!(in >> what >> p.side >> p.slot >> p.x >> p.y >> p.depth)) {
            std::fprintf(stderr, "%s: cannot read the line '%s'\n", argv[2], line.c_str());
            return 1;
        }
        if (what == "player")
            players.push_back(p);
        referees += what == "referee";
        balls += what == "ball";
    }
    int failures = 0;
    auto fail = [&](const char* format, auto... args) {
        std::fprintf(stderr, format, args...);
        ++failures;
    };
    if (players.size() != 10)
        fail("the note lists %zu players, not 10\n", players.size());
    if (referees < 1 || balls != 1)
        fail("the note lists %d referees and %d balls\n", referees, balls);
    for (const Player& p : players)
        if (!(p.depth > 0.0f) || p.x < 0 || p.y < 0 || p.x >= float(picture.width) || p.y >= float(picture.height))
            fail("player %d of side %d is off the screen at (%.1f, %.1f), depth %.1f\n", p.slot, p.side, double(p.x),
                 double(p.y), double(p.depth));
    if (failures)
        return 1;

    // Each side's colour: what most of its players show at the hips.
    Rgb team[2] = {};
    for (int side = 0; side < 2; ++side) {
        std::vector<Rgb> colours;
        for (const Player& p : players)
            if (p.side == side)
                colours.push_back(Dominant(picture, p, 1));
        size_t bestCount = 0;
        for (const Rgb& c : colours) {
            const size_t n =
                size_t(std::count_if(colours.begin(), colours.end(), [&](const Rgb& o) { return Distance(c, o) <= 40; }));
            if (n > bestCount) {
                bestCount = n;
                team[side] = c;
            }
        }
        std::printf("side %d shows (%d, %d, %d)\n", side, team[side][0], team[side][1], team[side][2]);
    }
    if (Distance(team[0], team[1]) < 60)
        fail("the two sides show one colour at their players' hips: (%d, %d, %d) and (%d, %d, %d)\n", team[0][0],
             team[0][1], team[0][2], team[1][0], team[1][1], team[1][2]);
    for (const Player& p : players)
        if (!Holds(picture, p, 2, team[p.side], 40)) {
            const Rgb c = picture.At(int(std::lround(p.x)), int(std::lround(p.y)));
            fail("player %d of side %d: no pixel of his team's colour at (%.1f, %.1f), which shows (%d, %d, %d)\n",
                 p.slot, p.side, double(p.x), double(p.y), c[0], c[1], c[2]);
        }
    if (failures)
        return 1;
    std::printf("%zu players drawn where the note puts them\n", players.size());
    return 0;
}
