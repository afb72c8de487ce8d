// The default set's pass, catch, jump-pass, stance, jump-ball, toss and
// posture clips, built once from the source table (ZK_ANIM_TABLE), for
// fixtures whose players really pass and catch.
#pragma once

#include <map>
#include <set>
#include <string>

#include "Game/moves/CatchMoves.h"
#include "Game/moves/JumpBall.h"
#include "Game/moves/PassMoves.h"
#include "lib/anim_gen.h"
#include "lib/anim_table.h"
#include "support/kanim_fixture.h"
#include "support/locomotion_clips.h"

namespace pass_clips {

// Every animation number the pass, catch and jump-ball tables name.
inline std::set<int> Numbers()
{
    std::set<int> n;
    for (const PassAnimTable& t : g_PassAnimTables)
        for (int i = 0; i < t.count; ++i)
            n.insert(t.rows[i].animation);
    for (const CatchAnimRecord& r : g_CatchAnims)
        n.insert(KAnim_GetNumber(r.animation));
    for (const JumpPassRecord& j : g_JumpPassRecords)
        n.insert(j.animation);
    for (const JumpBallRecord& j : g_JumpBallRecords)
        n.insert(j.animation);
    for (int k : {1882, 1883, 389, 390, 1871, 2373, 457, 742, 2403, 2, 933})
        n.insert(k);
    return n;
}

// The default set's clips of the numbers, built from the source table.
inline std::map<int, KAnimClip> BuildFromTable(const std::set<int>& numbers)
{
    std::map<int, KAnimClip> clips;
    std::string error;
    const AnimTable& table = AnimTable_LoadOnce(ZK_ANIM_TABLE, &error);
    for (int n : numbers) {
        KAnimClip c;
        if (AnimGen_BuildClip(table, n, &c, &error))
            clips[n] = c;
    }
    return clips;
}

inline const std::map<int, KAnimClip>& Clips()
{
    static const std::map<int, KAnimClip> clips = BuildFromTable(Numbers());
    return clips;
}

// The locomotion and pass clips into the cache (the main heap must exist).
inline bool Load(KAnimWriter* w, kanim_test::Set* set, std::string* error)
{
    locomotion_clips::AddLocomotionClips(w);
    kanim_test::NumberedClips more;
    for (const auto& [n, c] : Clips())
        more.Add(n, c);
    more.Write(w);
    return set->Load(*w, error);
}

} // namespace pass_clips
