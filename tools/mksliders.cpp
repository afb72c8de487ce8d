// Builds the audio sliders package from its readable source (the sliders
// text, with "*" for every group or team of a crowd event's section), and
// optionally the same text as the tuning editor saves it ("DefSld.txt").
//
//   mksliders SOURCE OUT.iff [--text FILE]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "lib/package_writer.h"
#include "lib/sliders_writer.h"

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--text")) {
        std::fprintf(stderr, "usage: mksliders SOURCE OUT.iff [--text FILE]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mksliders: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    std::string text, error;
    if (!Sliders_ExpandSource(source, &text, &error)) {
        std::fprintf(stderr, "mksliders: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!PackageWriter_Save(Sliders_BuildPackage(text), argv[2])) {
        std::fprintf(stderr, "mksliders: cannot write %s\n", argv[2]);
        return 1;
    }
    if (argc == 5) {
        std::ofstream out(argv[4], std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "mksliders: cannot write %s\n", argv[4]);
            return 1;
        }
    }
    return 0;
}
