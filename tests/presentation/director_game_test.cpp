// The director in a loaded game: the players that fill the speech and
// emotion roles, and the replay commentary's batch of events.
#include <gtest/gtest.h>

#include <set>

#include "Game/core/GameLifecycle.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkrandom.h"
#include "Game/presentation/Director.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "support/loaded_game_fixture.h"

class DirectorGame : public LoadedGame {
protected:
    // The game's data set is loaded with the game, as at start-up.
    static void SetUpTestSuite()
    {
        LoadedGame::SetUpTestSuite();
        Director_RegisterDataTypes();
    }
    static void TearDownTestSuite()
    {
        Director_UnregisterDataTypes();
        LoadedGame::TearDownTestSuite();
    }

    std::set<PlayerRecord*> Offence() const
    {
        std::set<PlayerRecord*> out;
        for (int slot = 1; slot <= 5; ++slot)
            if (SimPlayer* p = Sim_FindPlayerBySlot(g_OffenseTeam, slot))
                out.insert(p->record);
        return out;
    }
};

TEST_F(DirectorGame, RolesNameTheCuesPlayersAndTheLineups)
{
    StartGame(kGameTypeExhibition);
    ZkRandom_SeedGlobal(20);
    ASSERT_NE(g_OffenseTeam, nullptr);
    const std::set<PlayerRecord*> offence = Offence();
    ASSERT_EQ(offence.size(), 5u);
    // Without a shooter in the possession any of the five may be picked.
    std::set<PlayerRecord*> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(Director_GetRolePlayer(32));
    EXPECT_EQ(picked, offence);

    PlayerRecord* shooter = Sim_FindPlayerBySlot(g_OffenseTeam, 2)->record;
    EvtLog_AddEventByRecord(kEvtShoot, shooter, nullptr, 0);
    EXPECT_EQ(Director_GetRolePlayer(4), shooter);
    picked.clear();
    for (int i = 0; i < 200; ++i)
        picked.insert(Director_GetRolePlayer(32));
    EXPECT_EQ(picked.size(), 4u);
    EXPECT_EQ(picked.count(shooter), 0u);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(Director_GetRolePlayer(18 + slot), Sim_FindPlayerBySlot(g_OffenseTeam, slot)->record);
    EXPECT_EQ(Director_GetRolePlayer(24), Sim_FindPlayerBySlot(g_DefenseTeam, 1)->record);
    EXPECT_EQ(Director_GetRolePlayer(0), nullptr);
    EXPECT_EQ(Director_GetRolePlayer(34), nullptr);
}

// The made shot, then the shooter's animation events of the possession
// newest first; another player's are left out.
TEST_F(DirectorGame, TheReplayCommentaryFiresTheShootersAnimationEvents)
{
    StartGame(kGameTypeExhibition);
    PlayerRecord* shooter = Sim_FindPlayerBySlot(g_OffenseTeam, 1)->record;
    PlayerRecord* other = Sim_FindPlayerBySlot(g_OffenseTeam, 3)->record;
    EvtLog_AddEventByRecord(kEvtShoot, shooter, nullptr, 0);
    EvtLog_AddEventByRecord(kEvtAnimationEvent, shooter, nullptr, 35);
    const GameEvent* first = EvtLog_GetNewestEvent();
    EvtLog_AddEventByRecord(kEvtAnimationEvent, other, nullptr, 36);
    EvtLog_AddEventByRecord(kEvtAnimationEvent, shooter, nullptr, 37);
    EvtLog_AddEventByRecord(kEvtMadeShot, shooter, nullptr, 0);
    const GameEvent* made = EvtLog_GetNewestEvent();
    EXPECT_EQ(Director_FireReplayCommentary(made), Director_IsChannelBusy(kDirectorChannelReplay));
    EXPECT_EQ(Director_GetLastEvent()->id, uint32_t(kEvtAnimationReplayCommentary));
    EXPECT_EQ(Director_GetLastEvent()->event.Get(), first);

    Director_FireReplayCommentaryOOB(made);
    EXPECT_EQ(Director_GetLastEvent()->id, uint32_t(kEvtReplayCommentaryOOB));
    // The street game has no replay commentary.
    g_GameSettings.GameType = kGameTypeRidOva;
    EXPECT_EQ(Director_FireReplayCommentary(made), 0);
    EXPECT_EQ(Director_GetLastEvent()->id, uint32_t(kEvtReplayCommentaryOOB));
    g_GameSettings.GameType = kGameTypeExhibition;
}

// The break between periods ends when its script sets the game running,
// and at once when no script presents it (no data set bound).
TEST_F(DirectorGame, TheBreakBetweenPeriodsEndsWithOrWithoutItsScript)
{
    StartGame(kGameTypeExhibition);
    ASSERT_NE(Director_GetRuleTables(), nullptr);
    Director_Tick(0.0f);
    g_GameEndState = kSimModePeriodBreak;
    Director_FireEvent(kEvtBetweenQuarters);
    // The data set's break shows the score and waits on it (ten seconds
    // without a panel beating) before the game goes on.
    EXPECT_EQ(g_GameEndState, kSimModePeriodBreak);
    for (int i = 0; i < 60 * 11 && g_GameEndState == kSimModePeriodBreak; ++i)
        Director_Tick(1.0f / 60.0f);
    EXPECT_EQ(g_GameEndState, kSimModeNormal);

    Director_Tick(0.0f);
    Director_UnbindDataSet();
    g_GameEndState = kSimModePeriodBreak;
    Director_FireEvent(kEvtBetweenQuarters);
    EXPECT_EQ(g_GameEndState, kSimModeNormal);
}
