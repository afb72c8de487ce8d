// The default data set with the name tables and the recruiting buffers, the
// names read fresh and a fixed global seed for every test, and no class left
// after it: the recruiting code's tests that generate classes.
#pragma once

#include "Game/ai/Legacy/Recruit.h"
#include "Game/core/zkrandom.h"
#include "Game/data/NameGen.h"
#include "Game/data/RosterData.h"
#include "legacy/default_roster_fixture.h"

class RecruitClassTest : public DefaultRosterTest {
protected:
    static void SetUpTestSuite()
    {
        DefaultRosterTest::SetUpTestSuite();
        Names_AllocTables();
        Recruit_AllocBuffers();
    }
    static void TearDownTestSuite()
    {
        Recruit_FreeData();
        Recruit_FreeLocationData();
        DefaultRosterTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        ASSERT_EQ(Names_ReadNameFile("NAMES.TXT"), 1);
        ZkRandom_SeedGlobal(21);
    }
    void TearDown() override
    {
        Recruit_FreeData();
        DefaultRosterTest::TearDown();
    }
    static PlayerRecord* Slot(int slot) { return &g_RosterData->players[slot]; }
};
