// The moves fixture with the default set's pass, catch, jump-pass, stance,
// jump-ball, toss and posture clips (built once from the source table) bound
// into the cache with the locomotion clips.
#pragma once

#include <map>

#include "Game/moves/CatchMoves.h"
#include "Game/moves/JumpBall.h"
#include "Game/moves/PassMoves.h"
#include "Game/moves/PassPlanStandIn.h"
#include "lib/anim_gen.h"
#include "lib/anim_table.h"
#include "moves/moves_fixture.h"

namespace pass_test {

// Every animation number the pass, catch and jump-ball tables name.
inline std::set<int> Numbers()
{
    std::set<int> n;
    for (const PassAnimTable& t : g_PassAnimTables)
        for (int i = 0; i < t.count; ++i)
            n.insert(t.rows[i].animation);
    for (const CatchAnimRecord& r : g_CatchAnims)
        n.insert(r.animation);
    for (const JumpPassRecord& j : g_JumpPassRecords)
        n.insert(j.animation);
    for (const JumpBallRecord& j : g_JumpBallRecords)
        n.insert(j.animation);
    for (int k : {1882, 1883, 389, 390, 1871, 2373, 457, 742, 2403, 2, 933})
        n.insert(k);
    return n;
}

inline const std::map<int, KAnimClip>& Clips()
{
    static std::map<int, KAnimClip> clips;
    if (clips.empty()) {
        std::string error;
        const AnimTable& table = AnimTable_LoadOnce(ZK_ANIM_TABLE, &error);
        for (int n : Numbers()) {
            KAnimClip c;
            if (AnimGen_BuildClip(table, n, &c, &error))
                clips[n] = c;
        }
    }
    return clips;
}

} // namespace pass_test

class PassGame : public MovesGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        kanim_test::CreateMainHeap();
        Anim_ResetEventCallbacks();
        ZkRandom_Seed(&g_GameRandom, 1);
        moves_test::AddLocomotionClips(&w);
        kanim_test::NumberedClips more;
        for (const auto& [n, c] : pass_test::Clips())
            if (!extraNumbers.count(n))
                more.Add(n, c);
        for (const auto& [n, c] : extraClips)
            more.Add(n, c);
        more.Write(&w);
        std::string error;
        ASSERT_TRUE(set.Load(w, &error)) << error;
    }

    // Live play with the home point guard holding the ball.
    void Court()
    {
        StartCourt();
        Step();
    }

    static SimPlayer* Home(int i) { return Team(g_HomeTeam)[size_t(i)]; }
    static SimPlayer* Away(int i) { return Team(g_AwayTeam)[size_t(i)]; }

    // Clips a test gives numbers of its own (set before SetUp).
    std::map<int, KAnimClip> extraClips;
    std::set<int> extraNumbers;
};
