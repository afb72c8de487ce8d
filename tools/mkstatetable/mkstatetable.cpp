// mkstatetable: writes the recruiting map's table of the game (for every
// state in state-code order: itself and its neighbours, ended by 255, and its
// description) from data/recruit/states.txt, whose other columns mkstates
// writes to the disc's "STATES.TXT" (and checks, borders included).
//
//   mkstatetable <states.txt> <table.inc>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/state_codes.h"
#include "lib/text_table.h"


int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkstatetable <states.txt> <table.inc>\n");
        return 2;
    }
    std::vector<TextTableRow> rows;
    if (!TextTable_Read(argv[1], &rows) || rows.size() != 51) {
        std::fprintf(stderr, "mkstatetable: %s does not list the 51 states\n", argv[1]);
        return 1;
    }
    std::string out = "// Written by mkstatetable; do not edit.\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& f = rows[i].fields;
        if (f.size() != 6 || f[0] != kStateCodes[i]) {
            std::fprintf(stderr, "mkstatetable: %s:%d: %s|region|weight|name|neighbours|description expected\n",
                         argv[1], rows[i].line, kStateCodes[i]);
            return 1;
        }
        out += "{{" + std::to_string(i);
        std::istringstream in(f[4]);
        std::string code;
        int n = 1;
        while (in >> code) {
            const int k = StateCodeIndex(code);
            if (k < 0 || ++n > 11) {
                std::fprintf(stderr, "mkstatetable: %s:%d: an unknown neighbour or more than ten\n", argv[1],
                             rows[i].line);
                return 1;
            }
            out += ", " + std::to_string(k);
        }
        out += ", 255}, \"";
        for (char c : f[5]) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += "\"},\n";
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << out;
    if (!file.flush()) {
        std::fprintf(stderr, "mkstatetable: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
