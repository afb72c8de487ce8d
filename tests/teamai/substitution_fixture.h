// Ten players in live play with three substitutes on each bench: roster
// records 5..7 sit on the first three bench entities of their team. Every
// record has its own id; the listed starters of both teams are the five on
// the court. Fitness for every slot is 0 and everyone is fresh, so a test
// sets only what it compares.
#pragma once

#include <cstring>

#include "Game/core/GameLifecycle.h"
#include "Game/data/RosterData.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/Substitutions.h"
#include "teamai/court_fixture.h"

// SetUp runs on top of the ten-player court and brings rosters, benches, tactics, coach settings
// and clock into one known state. TearDown puts back the lineups and settings and unbinds the
// benches, because all of these are globals that outlive a test.
class SubstitutionCourt : public TenPlayerCourt {
protected:
    // Also the roster index of the first bench player, since records 0..4 are on the court.
    static constexpr int kOnCourt = 5;
    static constexpr int kSubstitutes = 3;

    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        // Both lineup tables must be copied before the loops below overwrite list 0. Index 0 holds
        // home, index 1 away.
        std::memcpy(savedLineups, Game_GetHomeTeam()->lineups, sizeof savedLineups[0]);
        std::memcpy(savedLineups[1], Game_GetAwayTeam()->lineups, sizeof savedLineups[1]);
        savedStrategy = g_SideStrategySettings;
        // Lineups name players by id, so the two teams use separate ranges: home from 100, away
        // from 200.
        for (int i = 0; i < records::kRosterSize; ++i) {
            records::s_home[i].id = uint16_t(100 + i);
            records::s_away[i].id = uint16_t(200 + i);
            for (PlayerRecord* r : {&records::s_home[i], &records::s_away[i]}) {
                PlayerGameRecord* g = Rst_GetGameRecord(r);
                g->Energy = 1.0f;
                g->Breath = 1.0f;
                // The fitness table is reached through a reference that may be empty, so it is
                // cleared only where it exists.
                if (float* fitness = g->SlotFitness.Get())
                    for (int s = 0; s < 5; ++s)
                        fitness[s] = 0.0f;
            }
        }
        BindBench(g_HomeTeam, records::s_home);
        BindBench(g_AwayTeam, records::s_away);
        for (int k = 0; k < kOnCourt; ++k) {
            Game_GetHomeTeam()->lineups[0][k] = records::s_home[k].id;
            Game_GetAwayTeam()->lineups[0][k] = records::s_away[k].id;
        }
        for (TeamTactics* t : {&g_HomeTactics, &g_AwayTactics}) {
            for (auto& s : t->pendingSubstitutes)
                s = nullptr;
            t->pendingCount = 0;
            t->requests = 0;
            t->performedCount = 0;
            t->lastPlacementTime = 0.0f;
            t->timeoutRequested = 0;
        }
        // The first index is the setting, the second the side; side 0 is the home team.
        for (int side = 0; side < 2; ++side) {
            g_SideStrategySettings.ints[kCoachSettingTimeout][side] = kCoachTimeoutAuto;
            g_SideStrategySettings.ints[kCoachSettingSubstitution][side] = 0;
        }
        g_GameSettings.RuleFoulOut = 5;
        g_PeriodLength = 1200.0f;
        // Halfway through the first half, 600 of 1200 s, no end-of-half or overtime rule applies
        // until a test moves the clock.
        g_SimPeriod = 1;
        g_GameClock = 600.0f;
        g_FreeThrowShooter = nullptr;
        g_FreeThrowsLeft = 0;
        g_RefStoppagePending = 0;
        Sub_InitState();
    }

    void TearDown() override
    {
        // The bench entities point into the shared roster records, so both benches are emptied
        // here.
        for (SimBench* b : Bench())
            Sim_SetBenchRecord(b, nullptr);
        std::memcpy(Game_GetHomeTeam()->lineups, savedLineups[0], sizeof savedLineups[0]);
        std::memcpy(Game_GetAwayTeam()->lineups, savedLineups[1], sizeof savedLineups[1]);
        g_SideStrategySettings = savedStrategy;
        ClearHeld();
        TenPlayerCourt::TearDown();
    }

    static void BindBench(const SimTeam& team, PlayerRecord* roster)
    {
        int k = 0;
        for (SimBench* b : TeamBench(team)) {
            // k = 0, 1, 2 gives records 5, 6, 7. Later entities get null, so no record from an
            // earlier binding stays there.
            Sim_SetBenchRecord(b, k < kSubstitutes ? &roster[kOnCourt + k] : nullptr);
            ++k;
        }
    }

    static PlayerGameRecord* Game(const PlayerRecord* r) { return Rst_GetGameRecord(r); }
    static PlayerGameRecord* Game(const SimPlayer* p) { return Rst_GetGameRecord(p->record); }
    // k must stay below kSubstitutes to name a player who really sits on the bench.
    static PlayerRecord* HomeSub(int k) { return &records::s_home[kOnCourt + k]; }
    static void SetEnergy(const PlayerRecord* r, float e) { Game(r)->Energy = e; }
    static void SetBenchEnergy(float e)
    {
        for (int k = 0; k < kSubstitutes; ++k)
            SetEnergy(HomeSub(k), e);
    }

    uint16_t savedLineups[2][kRosterLineupCount][kRosterLineupSize] = {};
    SideStrategySettings savedStrategy{};
};
