// Builds the default animation set: the three animation packages
// ("KAnimFat.iff", "KAnimHdr.iff", "KAnimDat.iff") from the source table.
//   mkanims <table.txt> <disc folder>
#include <cstdio>
#include <string>

#include "lib/anim_gen.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkanims <table.txt> <disc folder>\n");
        return 2;
    }
    AnimTable table;
    KAnimWriter writer;
    std::string error;
    if (!AnimTable_Load(argv[1], &table, &error) || !AnimGen_Build(table, &writer, &error) ||
        !KAnimWriter_Save(writer, argv[2], &error)) {
        std::fprintf(stderr, "mkanims: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
