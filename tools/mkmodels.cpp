// mkmodels: writes the look of the default data set from data/models/looks.txt:
// lods.iff (player parts at three levels of detail, skeleton, ball, referee
// and coach), uni0.iff .. uni2.iff (the uniform scenes), the generic team
// packages h340.iff and a340.iff (the uniform texture) and the generic
// stadium s340.iff (floor, arena, baskets, lights). The same source always
// gives the same files.
//
//   mkmodels <looks.txt> <output folder>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lib/model_gen.h"
#include "lib/package_writer.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkmodels <looks.txt> <output folder>\n");
        return 2;
    }
    ModelLooks looks;
    std::string error;
    if (!ModelGen_ReadLooks(argv[1], &looks, &error)) {
        std::fprintf(stderr, "mkmodels: %s\n", error.c_str());
        return 1;
    }
    std::map<std::string, std::vector<uint8_t>> packages;
    if (!ModelGen_BuildPackages(looks, &packages, &error)) {
        std::fprintf(stderr, "mkmodels: %s\n", error.c_str());
        return 1;
    }
    const std::string dir = argv[2];
    const std::map<std::string, std::vector<std::string>> files = {
        {"lods", {"lods.iff"}}, {"uni0", {"uni0.iff"}}, {"uni1", {"uni1.iff"}}, {"uni2", {"uni2.iff"}},
        {"team", {"h340.iff", "a340.iff"}}, {"stadium", {"s340.iff"}},
    };
    for (const auto& [package, names] : files)
        for (const std::string& name : names)
            if (!PackageWriter_Save(packages[package], dir + "/" + name)) {
                std::fprintf(stderr, "mkmodels: cannot write %s/%s\n", dir.c_str(), name.c_str());
                return 1;
            }
    return 0;
}
