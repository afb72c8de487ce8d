// The default set's post-up, drop-step, post-defence, screen and screen-contact
// clips, built once from the source table (ZK_ANIM_TABLE), with the pair
// animations' partner placements, for fixtures whose players post up and set
// screens.
#pragma once

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lib/anim_gen.h"
#include "lib/anim_table.h"
#include "lib/kanim_writer.h"
#include "support/kanim_fixture.h"

namespace contact_clips {

// Singles and mirrors, then the pair animations.
inline const std::vector<int>& Numbers()
{
    static const std::vector<int> n = {
        // screens
        1062, 203, 2424, 2423, 1529, 1528, 547, 546, 1100, 1099,
        // drop steps, answers, post defence, body contact
        703, 2234, 472, 1168, 274, 275, 108, 2219, 899, 1269, 1268, 394, 1053, 2512, 450,
        // pairs: screen contacts
        1625, 1626, 2148, 2149, 1707, 1708, 185, 186, 1454, 1455, 509, 510, 2391, 2392, 1863, 1864, 197, 198,
        1875, 1876, 883, 884,
        // pairs: back-down and the drop-step hold
        1547, 1548, 1488, 783, 1789, 2430, 497};
    return n;
}

struct Built {
    std::map<int, KAnimClip> clips;                 // by number, members of pairs included
    std::map<int, KAnimDirectoryWords> placements;  // by pair number
};

inline uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

inline const Built& Build()
{
    static Built b;
    if (!b.clips.empty())
        return b;
    std::string error;
    const AnimTable& table = AnimTable_LoadOnce(ZK_ANIM_TABLE, &error);
    auto add = [&](int n) {
        KAnimClip c;
        if (AnimGen_BuildClip(table, n, &c, &error))
            b.clips[n] = c;
    };
    for (int n : Numbers()) {
        const AnimTableRow* row = AnimTable_Row(table, n);
        if (!row)
            continue;
        if (row->archetype != "pair") {
            add(n);
            continue;
        }
        add(std::atoi(AnimTable_Option(*row, "a").c_str()));
        add(std::atoi(AnimTable_Option(*row, "b").c_str()));
        KAnimDirectoryWords words;
        words.member1[0] = Bits(AnimTable_OptionFloat(*row, "x", 0.0f));
        words.member1[1] = Bits(AnimTable_OptionFloat(*row, "z", 0.0f));
        words.member1[2] = uint32_t(int32_t(std::lround(AnimTable_OptionFloat(*row, "angle", 0.0f) * 65536.0 / 360.0)));
        b.placements[n] = words;
    }
    return b;
}

// Adds the clips whose entries the writer does not hold yet, then the
// placements of their pairs.
inline bool Add(KAnimWriter* w, std::string* error)
{
    std::set<uint32_t> have;
    for (const KAnimWriterEntry& e : w->entries)
        have.insert(e.id);
    const Built& b = Build();
    kanim_test::NumberedClips more;
    for (const auto& [n, c] : b.clips)
        if (!have.count(KAnimWriter_IdOf(n)))
            more.Add(n, c);
    if (!more.Write(w, error))
        return false;
    for (const auto& [n, words] : b.placements) {
        const uint32_t id = KAnimWriter_IdOf(n);
        const int first = kanim_test::NumberedClips::EntryOf(n).front();
        for (KAnimWriterEntry& e : w->entries)
            if (e.id == id)
                e.directories[n == first ? 0 : 1] = words;
    }
    return true;
}

} // namespace contact_clips
