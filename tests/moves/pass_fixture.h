// The moves fixture with the default set's pass, catch, jump-pass, stance,
// jump-ball, toss and posture clips (built once from the source table) bound
// into the cache with the locomotion clips.
#pragma once

#include <map>

#include "Game/moves/CatchMoves.h"
#include "Game/moves/JumpBall.h"
#include "Game/moves/PassMoves.h"
#include "support/pass_clips.h"
#include "moves/moves_fixture.h"

namespace pass_test {

using pass_clips::Clips;
using pass_clips::Numbers;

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
