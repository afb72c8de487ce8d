// mkdirector: compiles the director's readable source (data/director/) into
// the package "DirectorDB.iff": the rule container, the scripts, their debug
// names and the strings, all four items named "DirectorDB". The same source
// always gives the same bytes.
//
//   mkdirector <source.txt> <output.iff>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "lib/director_writer.h"
#include "lib/package_writer.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdirector <source.txt> <output.iff>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkdirector: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    DirectorDataDesc desc;
    std::string error;
    if (!DirectorWriter_Compile(text.str(), &desc, &error)) {
        std::fprintf(stderr, "mkdirector: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    PackageWriter w;
    DirectorWriter_AddItems(&w, desc);
    if (!PackageWriter_Save(w.bytes, argv[2])) {
        std::fprintf(stderr, "mkdirector: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
