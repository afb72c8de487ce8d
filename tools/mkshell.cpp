// mkshell: writes one asset mode of the Shell from its source folder: the
// mode's asset package (string tables, colour tables, generated textures and
// the fonts given) and its package of screen descriptions ('MNU!' items).
//
//   mkshell <folder> <assets.iff> <descriptions.mnu> [--item TYPE:NAME=FILE]...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "lib/package_writer.h"
#include "lib/shell_writer.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: mkshell <folder> <assets.iff> <descriptions.mnu> [--item TYPE:NAME=FILE]...\n");
    return 2;
}

bool AddFileItem(PackageWriter* w, const std::string& item)
{
    const size_t colon = item.find(':');
    const size_t eq = item.find('=');
    if (colon != 4 || eq == std::string::npos || eq < colon)
        return false;
    std::ifstream in(item.substr(eq + 1), std::ios::binary);
    if (!in)
        return false;
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), {}};
    const uint32_t type = uint32_t(uint8_t(item[0])) | uint32_t(uint8_t(item[1])) << 8 |
                          uint32_t(uint8_t(item[2])) << 16 | uint32_t(uint8_t(item[3])) << 24;
    PackageWriter_AddItem(w, type, item.substr(colon + 1, eq - colon - 1), data.data(), uint32_t(data.size()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    PackageWriter assets, descriptions;
    std::string error;
    if (!ShellWriter_BuildFolder(argv[1], &assets, &descriptions, &error)) {
        std::fprintf(stderr, "mkshell: %s\n", error.c_str());
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        if (std::string(argv[i]) != "--item" || i + 1 >= argc)
            return Usage();
        if (!AddFileItem(&assets, argv[++i])) {
            std::fprintf(stderr, "mkshell: bad item %s\n", argv[i]);
            return 1;
        }
    }
    if (!PackageWriter_Save(assets.bytes, argv[2]) || !PackageWriter_Save(descriptions.bytes, argv[3])) {
        std::fprintf(stderr, "mkshell: cannot write the packages\n");
        return 1;
    }
    return 0;
}
