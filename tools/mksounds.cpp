// mksounds: builds the package of the game's sounds from a source list (see
// data/sounds/sounds.txt): every sound is synthesised, encoded to ADPCM by
// our own encoder and written as an "AUDO" or "HiAu" chunk, into an "AUSB"
// bank, or ("kaud") into the sound-effect bank, a "DATA" item "sfx_bank".
// "loop" encodes a sound to repeat. --seed-offset N adds N to every seed, so
// that one source makes the banks of several venues that differ.
//
//   mksounds SOURCE.txt OUT.iff [--seed-offset N]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lib/package_writer.h"
#include "lib/sound_writer.h"

int main(int argc, char** argv)
{
    uint32_t seedOffset = 0;
    if (argc == 5 && std::string(argv[3]) == "--seed-offset")
        seedOffset = uint32_t(std::strtoul(argv[4], nullptr, 10));
    else if (argc != 3) {
        std::fprintf(stderr, "usage: mksounds SOURCE.txt OUT.iff [--seed-offset N]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mksounds: cannot read %s\n", argv[1]);
        return 1;
    }
    PackageWriter w;
    std::map<std::string, std::vector<SynthSound>> banks;
    std::vector<SynthSound> kaud;
    std::vector<std::string> bankOrder;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream s(line);
        std::string name, kind, extra;
        int rate = 0;
        double seconds = 0;
        uint32_t seed = 0;
        if (!(s >> name >> kind >> rate >> seconds >> seed)) {
            std::fprintf(stderr, "mksounds: %s:%d: want name kind rate seconds seed\n", argv[1], lineNo);
            return 1;
        }
        s >> extra;
        SynthSound sound;
        sound.name = name;
        const size_t longest = extra == "kaud" ? 29 : 27;
        if (name.size() > longest || !Sound_Synthesise(kind, rate, seconds, seed + seedOffset, &sound)) {
            std::fprintf(stderr, "mksounds: %s:%d: no sound '%s' of kind '%s'\n", argv[1], lineNo, name.c_str(),
                         kind.c_str());
            return 1;
        }
        if (extra.rfind("bank:", 0) == 0) {
            const std::string bank = extra.substr(5);
            if (!banks.count(bank))
                bankOrder.push_back(bank);
            banks[bank].push_back(sound);
        } else if (extra == "kaud") {
            kaud.push_back(sound);
        } else if (extra == "loop") {
            sound.looped = true;
            Sound_AddObject(&w, sound);
        } else {
            Sound_AddObject(&w, sound, extra == "high");
        }
    }
    for (const std::string& b : bankOrder)
        Sound_AddSampleBank(&w, b, banks[b]);
    if (!kaud.empty()) {
        const std::vector<uint8_t> bank = Sound_BuildKaudBank(kaud);
        PackageWriter_AddData(&w, "sfx_bank", bank.data(), uint32_t(bank.size()));
    }
    if (!PackageWriter_Save(w.bytes, argv[2])) {
        std::fprintf(stderr, "mksounds: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
