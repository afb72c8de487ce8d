// Writes the Shell's logo packages and the portrait package from a list of
// the pictures to carry (data/logos/logos.txt): the streamed team logos
// (teamlogos.iff with teamlogos.dat) and coach logos (coachlogos.iff with
// coachlogos.dat), the conference logos (conflogos.iff) and the streamed
// portraits (Portrait.iff with Portrait.dat). Every package carries its
// fallback picture, "generic" or "nophoto", whether listed or not.
//
//   mklogos LIST.txt OUTDIR
#include <cstdio>
#include <string>
#include <vector>

#include "lib/logo_art.h"
#include "lib/package_writer.h"
#include "lib/texture_writer.h"
#include "Game/core/zkres.h"

namespace {

std::vector<TextureImage> Pictures(LogoKind kind, std::vector<int> numbers)
{
    bool generic = false;
    for (int n : numbers)
        generic = generic || n < 0;
    if (!generic)
        numbers.insert(numbers.begin(), -1);
    std::vector<TextureImage> out;
    for (int n : numbers)
        out.push_back(LogoArt_Build(kind, n));
    return out;
}

bool Save(const std::vector<uint8_t>& bytes, const std::string& path)
{
    if (PackageWriter_Save(bytes, path))
        return true;
    std::fprintf(stderr, "mklogos: cannot write %s\n", path.c_str());
    return false;
}

bool WriteStreamed(LogoKind kind, const LogoList& list, const std::string& dir, const std::string& base)
{
    std::vector<PackageStreamItem> items;
    for (const TextureImage& t : Pictures(kind, list.numbers[kind]))
        items.push_back({ZkRes_FourCC("TXTR"), t.name, TextureWriter_BuildTexture(t), 0});
    PackageWriter index;
    std::vector<uint8_t> records;
    std::string error;
    if (!PackageWriter_BuildStreamed(items, base + ".dat", 0, true, &index, &records, &error)) {
        std::fprintf(stderr, "mklogos: %s: %s\n", base.c_str(), error.c_str());
        return false;
    }
    return Save(index.bytes, dir + "/" + base + ".iff") && Save(records, dir + "/" + base + ".dat");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mklogos LIST.txt OUTDIR\n");
        return 2;
    }
    LogoList list;
    std::string error;
    if (!LogoArt_ReadList(argv[1], &list, &error)) {
        std::fprintf(stderr, "mklogos: %s\n", error.c_str());
        return 1;
    }
    const std::string dir = argv[2];
    PackageWriter conferences;
    for (const TextureImage& t : Pictures(LOGO_CONFERENCE, list.numbers[LOGO_CONFERENCE]))
        TextureWriter_AddTexture(&conferences, ZkRes_FourCC("TXTR"), t);
    const bool ok = WriteStreamed(LOGO_TEAM, list, dir, "teamlogos") &&
                    WriteStreamed(LOGO_COACH, list, dir, "coachlogos") &&
                    WriteStreamed(LOGO_PORTRAIT, list, dir, "Portrait") &&
                    Save(conferences.bytes, dir + "/conflogos.iff");
    return ok ? 0 : 1;
}
