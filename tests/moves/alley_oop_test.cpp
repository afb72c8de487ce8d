// The alley-oop pass's chances and memory, and the alley-oop finish's search
// and lob speed.
#include "moves/finish_fixture.h"

#include "Game/data/GameSettings.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Referees.h"

namespace {

class AlleyOop : public FinishGame {};

TEST_F(AlleyOop, TheChanceFollowsThePassRatingAndTheSkillLevel)
{
    struct Case {
        int rating, skill;
        float chance;
    };
    for (const Case& c : {Case{90, 2, 0.9f}, Case{89, 2, 0.7f}, Case{69, 2, 0.2f}, Case{80, 1, 0.5f},
                          Case{70, 1, 0.25f}, Case{0, 1, 0.15f}, Case{95, 0, 0.5f}, Case{79, 0, 0.25f}})
        EXPECT_FLOAT_EQ(Mvs_GetAlleyOopChance(c.rating, c.skill), c.chance) << c.rating << " " << c.skill;
}

TEST_F(AlleyOop, ASkillLevelOutsideTheTablesReadsTheNearestOne)
{
    EXPECT_FLOAT_EQ(Mvs_GetAlleyOopChance(90, 5), 0.9f);
    EXPECT_FLOAT_EQ(Mvs_GetAlleyOopChance(90, -1), 0.5f);
    const int32_t saved = g_GameSettings.SkillLevel;
    g_GameSettings.SkillLevel = 7;
    Home(0)->record->ratings[kRatingPass] = 99;
    // A draw is made and the answer kept, as for a valid level.
    const int r = Mvs_RollAlleyOopChance(&Home(0)->ent, &Home(1)->ent);
    EXPECT_TRUE(r == 0 || r == 1);
    EXPECT_EQ(g_AlleyOopMemory[Home(0)->slot - 1][Home(1)->slot - 1].passer.Get(), &Home(0)->ent);
    g_GameSettings.SkillLevel = saved;
}

TEST_F(AlleyOop, TheAnswerIsKeptForOneSecondPerPair)
{
    Mvs_ClearAlleyOopMemory();
    SimEntity* p = &Home(0)->ent;
    SimEntity* r = &Home(1)->ent;
    const int first = Mvs_RollAlleyOopChance(p, r);
    const ZkRandom before = g_GameRandom;
    g_SimTime += 0.99f;
    EXPECT_EQ(Mvs_RollAlleyOopChance(p, r), first);
    EXPECT_EQ(std::memcmp(&before, &g_GameRandom, sizeof before), 0) << "a remembered answer draws nothing";
    g_SimTime += 0.01f;
    Mvs_RollAlleyOopChance(p, r);
    EXPECT_NE(std::memcmp(&before, &g_GameRandom, sizeof before), 0) << "a second later it draws again";
    EXPECT_EQ(Mvs_RollAlleyOopChance(p, &Away(1)->ent), 0) << "opponents never";
}

TEST_F(AlleyOop, ALobIsNeverThrownOutsideItsSpeeds)
{
    EXPECT_FLOAT_EQ(Mvs_ChooseLobSpeed(900.0f, 0.9f, 1.1f), 900.0f);
    EXPECT_FLOAT_EQ(Mvs_ChooseLobSpeed(1200.0f, 1.0f, 2.0f), 900.0f);
    EXPECT_FLOAT_EQ(Mvs_ChooseLobSpeed(1500.0f, 1.0f, 1.2f), 1500.0f);
    EXPECT_FLOAT_EQ(Mvs_ChooseLobSpeed(2000.0f, 1.0f, 2.0f), 1000.0f);
    EXPECT_EQ(Mvs_ChooseLobSpeed(4000.0f, 1.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mvs_ChooseLobSpeed(300.0f, 1.0f, 1.0f), 0.0f);
}

} // namespace
