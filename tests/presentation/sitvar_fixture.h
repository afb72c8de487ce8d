// A game whose event log the test writes itself: both teams walk small
// rosters with game records, the team slots list the same players, and
// events are stored at chosen times into possessions the test opens.
#pragma once

#include <cfloat>
#include <cstring>

#include "Game/core/GameServices.h"
#include "Game/presentation/DirectorVariables.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/EventLog.h"
#include "sim/records_fixture.h"

class SitVarGame : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        StartWithRosters(kGameTypeExhibition);
        EvtLog_ClearListeners();
        using namespace records;
        std::memcpy(&savedHome, Game_GetHomeTeam(), sizeof savedHome);
        std::memcpy(&savedAway, Game_GetAwayTeam(), sizeof savedAway);
        BindSlot(Game_GetHomeTeam(), s_home, 0, 100);
        BindSlot(Game_GetAwayTeam(), s_away, 1, 200);
        for (int i = 0; i < kRosterSize; ++i) {
            h[i] = &s_home[i];
            a[i] = &s_away[i];
        }
        ASSERT_EQ(Director_RegisterVariables(), 1);
    }

    void TearDown() override
    {
        std::memcpy(Game_GetHomeTeam(), &savedHome, sizeof savedHome);
        std::memcpy(Game_GetAwayTeam(), &savedAway, sizeof savedAway);
        RecordsGame::TearDown();
    }

    static void BindSlot(TeamRecord* team, PlayerRecord* roster, uint32_t side, uint16_t firstId)
    {
        team->rosterCount = records::kRosterSize;
        for (int i = 0; i < records::kRosterSize; ++i) {
            team->roster[i] = &roster[i];
            roster[i].side = side;
            roster[i].id = uint16_t(firstId + i);
        }
    }

    // Stores an event of the running possession at the time.
    static const GameEvent* Log(int32_t type, float time, PlayerRecord* actor = nullptr, PlayerRecord* other = nullptr,
                                uint32_t flags = 0, float x = 0.0f, float z = 0.0f)
    {
        const float at[3] = {x, 0.0f, z};
        EvtLog_StoreEvent(type, at, actor, other, flags, time);
        return EvtLog_GetNewestEvent();
    }

    // Gives the ball to the team at the time: the change of possession
    // closes the running possession and the next one opens. Its play is
    // the test's to fill.
    static PossessionPlay& Open(SimTeam* team, float time)
    {
        EvtLog_StoreEvent(kEvtChangeOfPossession, nullptr, nullptr, nullptr, team == &g_AwayTeam ? 1u : 0u, time);
        EvtLog_StartPossession();
        return Play();
    }

    static PossessionPlay& Play() { return g_Possessions[EvtLog_GetCurrentPossessionId() & 3].play; }

    static GameStatBlock& Box(PlayerRecord* p) { return Rst_GetGameRecord(p)->Stats.Stats; }
    static GameStatBlock& TeamBox(bool away) { return (away ? g_AwayTeamGameRecord : g_HomeTeamGameRecord).Totals.Stats; }

    static float Query(const char* name, const GameEvent* cue)
    {
        const DirectorVariable* entry = nullptr;
        EXPECT_EQ(Director_LookupVariable(-1, name, &entry), 1) << name;
        const DirectorEvent de = {cue ? uint32_t(cue->type) : 0u, cue ? cue->time : -1.0f,
                                  cue ? EvtLog_GetPossessionOfEvent(cue) : -1, cue};
        return Director_QueryVariable(&de, entry);
    }

    PlayerRecord* h[records::kRosterSize] = {};
    PlayerRecord* a[records::kRosterSize] = {};
    TeamRecord savedHome{};
    TeamRecord savedAway{};
};
