// mkgamedat OUT.dat DIR [--compress-above N] [--separate NAME]...
//
// Packs the folder tree DIR into the archive OUT.dat, its paths relative to
// DIR. Files larger than N bytes are stored compressed (when the option is
// given); files whose name (or relative path) is given with --separate stay
// outside the archive: they are written beside OUT.dat under their name.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/gamedat_writer.h"

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: mkgamedat OUT.dat DIR [--compress-above N] [--separate NAME]...\n");
    return 2;
}

// The size check comes first because std::equal takes only the start of b and would read past its
// end if b were shorter.
bool SameInsensitive(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, so a char with its
               // high bit set has to pass through unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// An empty file succeeds and leaves out empty; false means that the file could not be opened.
bool ReadAll(const fs::path& p, std::vector<uint8_t>* out)
{
    std::ifstream f(p, std::ios::binary);
    if (!f)
        return false;
    out->assign(std::istreambuf_iterator<char>(f), {});
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    fs::path out = argv[1];
    fs::path root = argv[2];
    // -1 stands for "option not given", since 0 is a valid threshold.
    long long compressAbove = -1;
    std::vector<std::string> separate;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        // An option that comes last, with no value after it, fails this test and ends in Usage().
        if (a == "--compress-above" && i + 1 < argc) {
            char* end = nullptr;
            compressAbove = std::strtoll(argv[++i], &end, 10);
            // end stops at the first character that is not part of the number, so "10k" is
            // refused, as is "-5".
            if (!end || *end || compressAbove < 0)
                return Usage();
        } else if (a == "--separate" && i + 1 < argc) {
            separate.push_back(argv[++i]);
        } else {
            return Usage();
        }
    }
    std::error_code ec;
    // With ec, a path that cannot be examined gives false instead of throwing.
    if (!fs::is_directory(root, ec)) {
        std::fprintf(stderr, "mkgamedat: '%s' is not a folder\n", root.string().c_str());
        return 1;
    }

    // Sorted, so that the same tree always gives the same archive.
    std::vector<fs::path> files;
    // Only regular files are listed, so an empty folder leaves no trace in the archive.
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files.push_back(fs::relative(e.path(), root));
    std::sort(files.begin(), files.end());

    GameDatWriter w;
    for (const fs::path& rel : files) {
        std::vector<uint8_t> bytes;
        if (!ReadAll(root / rel, &bytes)) {
            std::fprintf(stderr, "mkgamedat: cannot read '%s'\n", (root / rel).string().c_str());
            return 1;
        }
        if (bytes.size() > 0xFFFFFFFFu) {
            std::fprintf(stderr, "mkgamedat: '%s' is too large\n", rel.string().c_str());
            return 1;
        }
        // The generic form uses forward slashes on every platform, so --separate paths must use
        // them too.
        std::string path = rel.generic_string();
        std::string name = rel.filename().string();
        // "a.bin" matches a file of that name in any folder, "sub/a.bin" only the one at that
        // path.
        bool isSeparate = std::any_of(separate.begin(), separate.end(), [&](const std::string& s) {
            return SameInsensitive(s, name) || SameInsensitive(s, path);
        });
        if (isSeparate) {
            // The writer gets just the path and size here; the contents go to the file beside
            // OUT.dat.
            GameDatWriter_AddSeparate(&w, path, uint32_t(bytes.size()));
            fs::path beside = out.parent_path() / name;
            if (!GameDat_WriteFile(beside.string(), bytes)) {
                std::fprintf(stderr, "mkgamedat: cannot write '%s'\n", beside.string().c_str());
                return 1;
            }
        } else if (compressAbove >= 0 && bytes.size() > uint64_t(compressAbove)) {
            // With a threshold of 100, a file of 100 bytes is stored and one of 101 is compressed.
            // The >= 0 test must come first, as the cast would turn -1 into a huge number.
            GameDatWriter_AddCompressed(&w, path, bytes.data(), bytes.size());
        } else {
            GameDatWriter_AddStored(&w, path, bytes.data(), bytes.size());
        }
    }

    // The archive is written last, so an earlier failure leaves OUT.dat untouched, though separate
    // files may already be written.
    if (!GameDat_WriteFile(out.string(), GameDatWriter_Build(&w))) {
        std::fprintf(stderr, "mkgamedat: cannot write '%s'\n", out.string().c_str());
        return 1;
    }
    return 0;
}
