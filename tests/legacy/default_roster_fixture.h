// The default data set's disc and roster, loaded fresh for every test, with
// the default game settings: the career code's tests that play its teams.
#pragma once

#include <gtest/gtest.h>

#include "Game/ai/Legacy/Awards.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/GameLifecycle.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "support/temp_disc_fixture.h"

class DefaultRosterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        alignas(128) static uint8_t heap[24u << 20];
        Disc().Start(heap, sizeof heap);
        TempDisc::UseDisc(DefaultDiscDir());
    }
    // The career's blocks on the heap go before the heap does.
    static void TearDownTestSuite()
    {
        Tourney_FreeBracket();
        Season_EndSimulation();
        Awards_Free();
        Disc().Stop();
    }
    void SetUp() override
    {
        ASSERT_EQ(Game_LoadRosterPackage(1), 1);
        Settings_ResetGameSettings();
    }
    void TearDown() override
    {
        Game_UnloadRosterPackage();
        Roster_Shutdown();
    }
    // The team's season wins and losses, and its conference.
    static void SetRecord(int team, int wins, int losses)
    {
        TeamRecord* t = Roster_GetTeam(team);
        t->seasonStats.counters[TeamStatLine::kWins] = uint16_t(wins);
        t->seasonStats.counters[TeamStatLine::kLosses] = uint16_t(losses);
    }
    static int Conference(int team) { return Roster_GetTeam(team)->conference; }
    static TempDisc& Disc()
    {
        static TempDisc disc;
        return disc;
    }
};

// The same with the season's buffers, no season and no bracket at the start
// of every test, and none left after it.
class DefaultSeasonTest : public DefaultRosterTest {
protected:
    static void SetUpTestSuite()
    {
        DefaultRosterTest::SetUpTestSuite();
        Season_AllocBuffers();
    }
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        Season_Reset();
        Season_SetYear(0);
        Tourney_FreeBracket();
    }
    void TearDown() override
    {
        Season_Reset();
        Season_SetYear(0);
        DefaultRosterTest::TearDown();
    }
};
