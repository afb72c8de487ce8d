// Builds a resource package (.iff) of "DATA"/"DATh" items, or a streamed
// package: the index chunk in OUT.iff and the item records in an item file
// beside it.
//
//   mkpackage OUT.iff [--streamed ITEMFILE [--record-size N]] ITEM...
//   ITEM: --data NAME=FILE | --dath NAME=FILE | --text NAME=TEXT | --item TYPE:NAME=FILE
//
// --text stores TEXT with its terminating NUL; --item stores FILE as an item
// of the four-character chunk type TYPE.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "lib/package_writer.h"

namespace {

// Exit code 2 marks a bad command line; files that can't be read or written end in 1.
int Usage()
{
    std::fprintf(stderr,
                 "usage: mkpackage OUT.iff [--streamed ITEMFILE [--record-size N]] ITEM...\n"
                 "  ITEM: --data NAME=FILE | --dath NAME=FILE | --text NAME=TEXT |"
                 " --item TYPE:NAME=FILE\n");
    return 2;
}

// Replaces what out held. An empty file is a success and leaves out empty.
bool ReadFile(const std::string& path, std::vector<uint8_t>* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Stream buffer iterators copy each byte as it is, where formatted reading would skip white
    // space.
    out->assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string outPath = argv[1];
    // Stays empty for a plain package. The choice is made after the loop, so --streamed may stand
    // before, between or after the items.
    std::string itemFile;
    uint32_t recordSize = 0;
    std::vector<PackageStreamItem> items;

    for (int i = 2; i < argc; ++i) {
        const std::string opt = argv[i];
        // Each option takes a value, so this is tested before the option's name is looked at.
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (opt == "--streamed") {
            itemFile = value;
            continue;
        }
        if (opt == "--record-size") {
            char* end = nullptr;
            // Base 0 also takes hexadecimal and octal: "0x800" is 2048 and "010" is 8.
            unsigned long n = std::strtoul(value.c_str(), &end, 0);
            // Trailing characters as in "12k" are refused through *end, and an empty value through
            // n == 0. The upper bound keeps the cast to 32 bits from losing anything.
            if (!end || *end || n == 0 || n > 0x7FFFFF00ul)
                return Usage();
            recordSize = uint32_t(n);
            continue;
        }
        // --item carries its chunk type in front of the name.
        std::string itemArg = value;
        uint32_t itemType = 0;
        if (opt == "--item") {
            // The length is tested first so that index 4 exists. "ABCD:name=file" passes, giving
            // type "ABCD" and leaving "name=file" to be split like the other options' values.
            if (itemArg.size() < 5 || itemArg[4] != ':')
                return Usage();
            const char code[5] = {itemArg[0], itemArg[1], itemArg[2], itemArg[3], 0};
            itemType = ZkRes_FourCC(code);
            itemArg = itemArg.substr(5);
        }
        // The first '=' ends the name, so the part after it may hold more: "a=b=c" is name "a" and
        // source "b=c". An empty name is refused.
        const size_t eq = itemArg.find('=');
        if (eq == std::string::npos || eq == 0)
            return Usage();
        PackageStreamItem item{};
        item.name = itemArg.substr(0, eq);
        const std::string source = itemArg.substr(eq + 1);
        if (opt == "--data" || opt == "--dath" || opt == "--item") {
            item.type = opt == "--item"   ? itemType
                        : opt == "--data" ? ZkRes_FourCC("DATA")
                                          : ZkRes_FourCC("DATh");
            if (!ReadFile(source, &item.data)) {
                std::fprintf(stderr, "mkpackage: cannot read '%s'\n", source.c_str());
                return 1;
            }
        } else if (opt == "--text") {
            item.type = ZkRes_FourCC("DATA");
            item.data.assign(source.begin(), source.end());
            // The NUL counts towards the item's size: "abc" is stored as 4 bytes, and an empty
            // text as 1.
            item.data.push_back(0);
        } else {
            return Usage();
        }
        // Items keep the order of the command line in both kinds of package.
        items.push_back(std::move(item));
    }

    PackageWriter package;
    if (itemFile.empty()) {
        for (const PackageStreamItem& item : items)
            PackageWriter_AddItem(&package, item.type, item.name, item.data.data(),
                                  uint32_t(item.data.size()));
    } else {
        std::vector<uint8_t> records;
        std::string error;
        // Fills both the index in package and the records; the index gets the item file's name as
        // typed, without the output folder.
        if (!PackageWriter_BuildStreamed(items, itemFile, recordSize, true, &package, &records,
                                         &error)) {
            std::fprintf(stderr, "mkpackage: %s\n", error.c_str());
            return 1;
        }
        // ITEMFILE is taken relative to OUT.iff's folder, not the working folder: "out/a.iff" with
        // "a.dat" gives "out/a.dat". An absolute ITEMFILE replaces the folder.
        const std::filesystem::path recordsPath =
            std::filesystem::path(outPath).parent_path() / itemFile;
        // The records go first, so if they can't be written no new index is left pointing at them.
        if (!PackageWriter_Save(records, recordsPath.string())) {
            std::fprintf(stderr, "mkpackage: cannot write '%s'\n", recordsPath.string().c_str());
            return 1;
        }
    }
    if (!PackageWriter_Save(package.bytes, outPath)) {
        std::fprintf(stderr, "mkpackage: cannot write '%s'\n", outPath.c_str());
        return 1;
    }
    return 0;
}
