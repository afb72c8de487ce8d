// ballpath: flies one launch of the ball with the game's own ball step and
// writes its side view (along the court against the height) above its top
// view (along the court against the width) as a PNG, so that a reader can
// look at a shot; the contacts are listed on the standard output.
//
//   ballpath [--kind shot|bank|pass|bounce|lob|drop] [--from X,Y,Z] [--to X,Y,Z]
//            [--angle DEGREES] [--seconds S] --out FILE.png
//
// Points are in cm (x across the court, y up, z along it; the baskets stand
// at z = +-1272.54). A shot or bank shot without --to aims at the rim centre
// of the nearer basket; the entry angle comes from the game's tables unless
// --angle gives one. The ball has no shooter here, so a missed shot keeps its
// shot colour after the rim (the rules that make it a rebound need the
// shooter's team); its path is the same.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Game/sim/SimEntities.h"
#include "lib/ballpath.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: ballpath [--kind shot|bank|pass|bounce|lob|drop] [--from X,Y,Z] [--to X,Y,Z]\n"
                 "                [--angle DEGREES] [--seconds S] --out FILE.png\n");
    return 2;
}

bool ParseNumber(const char* text, float* out)
{
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (!text[0] || !end || *end || !(v == v) || v > 1e6f || v < -1e6f)
        return false;
    *out = v;
    return true;
}

bool ParsePoint(const char* text, float* out)
{
    std::string s = text;
    for (int i = 0; i < 3; ++i) {
        const size_t comma = s.find(',');
        if ((i < 2) != (comma != std::string::npos))
            return false;
        if (!ParseNumber(s.substr(0, comma).c_str(), &out[i]))
            return false;
        s = i < 2 ? s.substr(comma + 1) : std::string();
    }
    return true;
}

bool ParseKind(const char* text, BallPathKind* out)
{
    static const struct {
        const char* name;
        BallPathKind kind;
    } kinds[] = {{"shot", kBallPathShot},          {"bank", kBallPathBank}, {"pass", kBallPathPass},
                 {"bounce", kBallPathBouncePass}, {"lob", kBallPathLob},   {"drop", kBallPathDrop}};
    for (const auto& k : kinds)
        if (std::strcmp(text, k.name) == 0) {
            *out = k.kind;
            return true;
        }
    return false;
}

bool WritePng(const std::string& file, const BallPathImage& image)
{
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y)
            png_write_row(png, &image.rgb[size_t(y) * size_t(image.width) * 3]);
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return std::fclose(f) == 0 && ok;
}

void Report(const BallPath& path)
{
    static const struct {
        uint32_t mark;
        const char* what;
    } marks[] = {{kBallPathMarkFloor, "floor"}, {kBallPathMarkRim, "rim"},          {kBallPathMarkBoard, "board"},
                 {kBallPathMarkMade, "made"},   {kBallPathMarkOut, "out of bounds"}};
    std::printf("flight time %.3f s\n", double(path.flightTime));
    for (const BallPathSample& s : path.samples)
        for (const auto& m : marks)
            if (s.marks & m.mark)
                std::printf("%7.3f s  %-13s at (%.1f, %.1f, %.1f)\n", double(s.time), m.what, double(s.position[0]),
                            double(s.position[1]), double(s.position[2]));
    if (!path.samples.empty()) {
        const BallPathSample& last = path.samples.back();
        std::printf("%7.3f s  end in state %d at (%.1f, %.1f, %.1f)\n", double(last.time), int(last.state),
                    double(last.position[0]), double(last.position[1]), double(last.position[2]));
    }
}

} // namespace

int main(int argc, char** argv)
{
    BallPathLaunch launch;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--kind")
            ok = ParseKind(value, &launch.kind);
        else if (arg == "--from")
            ok = ParsePoint(value, launch.from);
        else if (arg == "--to")
            ok = launch.toGiven = ParsePoint(value, launch.to);
        else if (arg == "--angle")
            ok = ParseNumber(value, &launch.angle);
        else if (arg == "--seconds")
            ok = ParseNumber(value, &launch.seconds);
        else if (arg == "--out")
            out = value;
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "ballpath: bad %s '%s'\n", arg.c_str(), value);
            return Usage();
        }
    }
    if (out.empty())
        return Usage();
    BallPath path;
    std::string error;
    if (!BallPath_Fly(launch, &path, &error)) {
        std::fprintf(stderr, "ballpath: %s\n", error.c_str());
        return 1;
    }
    Report(path);
    if (!WritePng(out, BallPath_Plot(path))) {
        std::fprintf(stderr, "ballpath: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
