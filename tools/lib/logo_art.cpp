/*
 * Paints small flat-coloured test pictures in memory and parses the text list that says which ones
 * are wanted. LogoArt_Build turns the number into an item name and hands both to one painter per
 * kind. Each painter takes its colours from the number, starts from an empty image and appends
 * pixels through Put, row by row from the top. LogoArt_ReadList is independent of the painting: it
 * only sorts numbers into one vector per kind.
 */
#include "lib/logo_art.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// The remainders keep red in 60..239, green in 40..229 and blue in 50..219, so no channel reaches
// black or full. Number 3 gives 60 + 111, 40 + 23, 50 + 169, that is (171, 63, 219). Negative
// numbers share the colour of 1000.
Rgb FirstColour(int n)
{
    const int k = n < 0 ? 1000 : n;
    return {uint8_t(60 + (k * 37) % 180), uint8_t(40 + (k * 71) % 190), uint8_t(50 + (k * 113) % 170)};
}

Rgb SecondColour(int n)
{
    const Rgb a = FirstColour(n);
    return {uint8_t(255 - a.r), uint8_t(255 - a.g), uint8_t(255 - a.b)};
}

// One pixel: the colour and the alpha on the 0..0x80 scale.
void Put(TextureImage* t, Rgb c, uint8_t alpha) { t->pixels.insert(t->pixels.end(), {c.r, c.g, c.b, alpha}); }

TextureImage Blank(const std::string& name, int w, int h)
{
    TextureImage t;
    t.name = name;
    t.width = uint16_t(w);
    t.height = uint16_t(h);
    t.bitsPerPixel = 32;
    // Only reserves: the pixel vector stays empty, so a painter must call Put exactly once per
    // pixel, x inside y.
    t.pixels.reserve(size_t(w) * size_t(h) * 4);
    return t;
}

int Sq(int v) { return v * v; }

const Rgb kWhite = {240, 240, 240};
const Rgb kGrey = {120, 120, 120};

TextureImage TeamLogo(const std::string& name, int n)
{
    // The band: the second colour with a stripe of the first; below it a
    // ringed disc on a clear ground, crossed by a bar of the second colour.
    TextureImage t = Blank(name, 256, 256);
    const Rgb a = FirstColour(n), b = SecondColour(n);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            if (y < 64) {
                Put(&t, y >= 44 && y < 52 ? a : b, 0x80);
                continue;
            }
            // Squared distance from (128, 160), compared with squared radii to avoid a root. The
            // disc's radius of 84 starts it at row 76, clear of the band.
            const int d = Sq(x - 128) + Sq(y - 160);
            if (d > Sq(84))
                Put(&t, a, 0);
            else if (d > Sq(72))
                Put(&t, b, 0x80);
            else
                Put(&t, std::abs(y - 160) < 12 ? b : a, 0x80);
        }
    return t;
}

TextureImage ConferenceLogo(const std::string& name, int n)
{
    TextureImage t = Blank(name, 64, 64);
    // The offset separates a conference's colour from that of the team with the same number; -1
    // becomes 499 here.
    const Rgb a = FirstColour(n + 500);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int d = Sq(x - 32) + Sq(y - 32);
            Put(&t, d < Sq(22) && d > Sq(16) ? kWhite : a, 0x80);
        }
    return t;
}

TextureImage CoachLogo(const std::string& name, int n)
{
    TextureImage t = Blank(name, 64, 64);
    const Rgb a = FirstColour(n), b = SecondColour(n);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            Put(&t, (x / 16 + y / 16) % 2 ? a : b, 0x80);
    return t;
}

TextureImage Portrait(const std::string& name, int n)
{
    // A head and shoulders on a plain ground; the generic one in greys.
    TextureImage t = Blank(name, 128, 128);
    const Rgb ground = n < 0 ? Rgb{60, 60, 70} : SecondColour(n);
    const Rgb figure = n < 0 ? kGrey : FirstColour(n);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool head = Sq(x - 64) + Sq(y - 44) < Sq(20);
            const bool body = y > 70 && Sq(x - 64) + Sq(y - 118) < Sq(44);
            Put(&t, head || body ? figure : ground, 0x80);
        }
    return t;
}

} // namespace

TextureImage LogoArt_Build(LogoKind kind, int number)
{
    char name[16];
    if (number < 0)
        std::snprintf(name, sizeof name, "%s", kind == LOGO_PORTRAIT ? "nophoto" : "generic");
    else
        std::snprintf(name, sizeof name, kind == LOGO_COACH || kind == LOGO_PORTRAIT ? "%04d" : "%03d", number);
    switch (kind) {
    case LOGO_TEAM:
        return TeamLogo(name, number);
    case LOGO_CONFERENCE:
        return ConferenceLogo(name, number);
    case LOGO_COACH:
        return CoachLogo(name, number);
    default:
        return Portrait(name, number);
    }
}

bool LogoArt_ReadList(const std::string& path, LogoList* list, std::string* error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    // The order must match LogoKind, because the index found here selects the vector in
    // list->numbers.
    static const char* const kKinds[] = {"team", "conference", "coach", "portrait"};
    std::string line;
    // Blank and comment lines advance the count too, so errors quote the real line number.
    for (int at = 1; std::getline(in, line); ++at) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream words(line);
        std::string kind, value, extra;
        if (!(words >> kind))
            continue;
        int k = 0;
        while (k < 4 && kind != kKinds[k])
            ++k;
        if (k == 4 || !(words >> value) || (words >> extra)) {
            *error = path + ":" + std::to_string(at) + ": expected a kind and a number";
            return false;
        }
        long n = -1;
        if (value != "generic") {
            char* end = nullptr;
            n = std::strtol(value.c_str(), &end, 10);
            // *end rejects trailing characters such as "12x"; a typed "-1" fails as negative,
            // leaving "generic" as the only way to store -1.
            if (value.empty() || *end || n < 0 || n > 9999) {
                *error = path + ":" + std::to_string(at) + ": bad number '" + value + "'";
                return false;
            }
        }
        // Appends without clearing or removing duplicates; entries read before a bad line stay in
        // the list.
        list->numbers[k].push_back(int(n));
    }
    return true;
}
