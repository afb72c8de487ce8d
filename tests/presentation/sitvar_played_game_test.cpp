// The situation variables against what the simulation itself logs: live
// play after the tip, baskets scored through the game's own event handlers,
// and every variable asked about every stored event as the director asks
// when the event fires.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "Game/presentation/DirectorVariables.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/EventLog.h"
#include "sim/records_fixture.h"

namespace {

struct Seen {
    int events = 0;
    int nan = 0;
};

Seen s_seen;

void AskEveryVariable(int32_t possession, const GameEvent* event)
{
    ++s_seen.events;
    const DirectorEvent cue = {uint32_t(event->type), event->time, possession, event};
    for (int i = 0; i < kSitVarCount; ++i)
        if (std::isnan(Director_QueryVariable(&cue, &g_DirectorVariables[i])))
            ++s_seen.nan;
}

EventListener s_listener = {AskEveryVariable, nullptr};

float Ask(const char* name, const GameEvent* event)
{
    const DirectorVariable* entry = nullptr;
    EXPECT_EQ(Director_LookupVariable(-1, name, &entry), 1) << name;
    const DirectorEvent cue = {uint32_t(event->type), event->time, EvtLog_GetPossessionOfEvent(event), event};
    return Director_QueryVariable(&cue, entry);
}

class PlayedSitVarTest : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        ASSERT_EQ(Director_RegisterVariables(), 1);
        s_seen = Seen{};
        StartLive();
        EvtLog_AddListener(&s_listener);
    }

    static const GameEvent* NewestOf(int32_t type) { return EvtLog_FindLastOfTypeInCurrent(type); }
};

TEST_F(PlayedSitVarTest, TheVariablesReadTheBasketsTheGameLogs)
{
    Shoot(home[1], true);
    Score(home[1]);
    ASSERT_EQ(HomeScore(), 3);
    const GameEvent* made = EvtLog_FindLastOfType(EvtLog_GetCurrentPossessionId() - 1, kEvtMadeShot);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Ask("ShotPointValue", made), 3.0f);
    EXPECT_EQ(Ask("ShooterPlayerID", made), float(home[1]->record->id));
    EXPECT_EQ(Ask("PrimaryPlayerID", made), float(home[1]->record->id));
    EXPECT_EQ(Ask("PlayerStatTotalPoints", made), 3.0f);
    EXPECT_EQ(Ask("PlayerStatThreePointShotsMade", made), 1.0f);
    EXPECT_EQ(Ask("TeamStatOffenseTotalPoints", made), 3.0f);
    EXPECT_EQ(Ask("CurrentOffenseHomeAway", made), 0.0f);
    // The score at the cue is the game's score, the shot's points taken off
    // before it.
    EXPECT_EQ(Ask("HomeScore", made), 3.0f);
    EXPECT_EQ(Ask("AwayScore", made), 0.0f);
    EXPECT_EQ(Ask("OffenseLeadBeforeShot", made), 0.0f);
    EXPECT_EQ(Ask("MakeGameSituation", made), 1.0f);   // the opening basket

    // The away team answers with a two; its possession began after the three.
    GiveBall(away[0]);
    REF_StartLivePlay(away[0]);
    Shoot(away[2]);
    const GameEvent* shot = EvtLog_FindLastOfTypeInCurrent(kEvtShoot);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(Ask("HomeScore", shot), 3.0f);
    EXPECT_EQ(Ask("AwayScore", shot), 0.0f);
    EXPECT_EQ(Ask("TeamBallPossession", shot), 1.0f);
    EXPECT_EQ(Ask("HomeRun", shot), 3.0f);
    EXPECT_EQ(Ask("OffenseScore", shot), 0.0f);
    EXPECT_EQ(Ask("ShotPointValue", shot), 2.0f);
    EXPECT_EQ(Ask("ShooterPlayerID", shot), float(away[2]->record->id));
    Score(away[2]);
    EXPECT_EQ(AwayScore(), 2);
    // The make logged after the shot counts for the shot's cue too.
    EXPECT_EQ(Ask("AwayScore", shot), 2.0f);
    EXPECT_EQ(Ask("AwayRun", shot), 2.0f);
    EXPECT_EQ(Ask("HomeLead", shot), 1.0f);
    EXPECT_GT(s_seen.events, 5);
    EXPECT_EQ(s_seen.nan, 0);
}

} // namespace
