// Stat milestones in a loaded game: a player's box score crossing whole
// steps logs one "Milestone" event per step, with the kind and the value in
// its flag word; nothing is logged twice.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Game/core/GameServices.h"
#include "Game/presentation/Director.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameRecords.h"
#include "support/loaded_game_fixture.h"

namespace {

using Milestone = std::pair<uint32_t, uint32_t>;   // kind, value

// The milestones of the player logged after `serial`, oldest first.
std::vector<Milestone> LoggedSince(uint32_t serial, const PlayerRecord* player)
{
    std::vector<Milestone> out;
    for (uint32_t s = serial + 1; s <= EvtLog_GetNewestSerial(); ++s) {
        GameEvent e;
        if (EvtLog_CopyEventBySerial(s, &e) == 0 && e.type == kEvtMilestone && e.actor.Get() == player)
            out.push_back({e.flags >> 16, e.flags & 0xFFFFu});
    }
    return out;
}

} // namespace

class Milestones : public LoadedGame {
protected:
    // A loaded exhibition's first player and his box score.
    void Start()
    {
        StartGame(kGameTypeExhibition);
        player = Game_GetFirstPlayerRecord();
        ASSERT_NE(player, nullptr);
        stats = Sim_GetPlayerGameStats(player);
        ASSERT_NE(stats, nullptr);
    }

    PlayerRecord* player = nullptr;
    PlayerGameStats* stats = nullptr;
};

TEST_F(Milestones, EachStepCrossedIsLoggedOnce)
{
    Start();
    struct Step {
        const char* what;
        void (*change)(PlayerGameStats* s);
        std::vector<Milestone> logged;
    };
    const Step steps[] = {
        {"9 points", [](PlayerGameStats* s) { s->Stats.Shooting[0].TwoPointMade = 3, s->Stats.Shooting[0].ThreePointMade = 1; },
         {}},
        // A three on top: 12 points, the first ten and the first category.
        {"12 points", [](PlayerGameStats* s) { s->Stats.Shooting[0].ThreePointMade = 2; }, {{0, 10}, {4, 1}}},
        {"31 points", [](PlayerGameStats* s) { s->Stats.Shooting[0].TwoPointMade = 11, s->Stats.Shooting[0].FreeThrowsMade = 3; },
         {{0, 20}, {0, 30}}},
        {"ten rebounds", [](PlayerGameStats* s) { s->Stats.Rebounds[0].OffensiveRebounds = 4, s->Stats.Rebounds[0].DefensiveRebounds = 6; },
         {{2, 10}, {4, 2}}},
        {"the second half's blocks do not count", [](PlayerGameStats* s) { s->Stats.Other[2].Blocks = 12; }, {}},
        {"nothing new", [](PlayerGameStats*) {}, {}},
        {"twenty assists at once", [](PlayerGameStats* s) { s->Stats.Other[0].Assists = 21; }, {{1, 10}, {1, 20}, {4, 3}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const uint32_t before = EvtLog_GetNewestSerial();
        step.change(stats);
        Milestone_Check();
        EXPECT_EQ(LoggedSince(before, player), step.logged);
    }
}

// A foul is checked like the counting events: the steps the player has
// reached meanwhile are told with it.
TEST_F(Milestones, AFoulLetsTheOtherKindsCatchUp)
{
    Start();
    stats->Stats.Other[0].Steals = 10;
    const uint32_t before = EvtLog_GetNewestSerial();
    Director_FireEvent(kEvtFoul);
    EXPECT_EQ(LoggedSince(before, player), (std::vector<Milestone>{{4, 1}, {5, 10}}));
    const uint32_t again = EvtLog_GetNewestSerial();
    Director_FireEvent(kEvtFoul);
    Director_FireEvent(kEvtAssist);
    EXPECT_TRUE(LoggedSince(again, player).empty());
}
