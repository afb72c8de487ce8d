// The alley-oop pass's chances and memory, and the alley-oop finish's search
// and lob speed.
#include <cstring>

#include "moves/finish_fixture.h"

#include "Game/data/GameSettings.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Referees.h"

namespace {

class AlleyOop : public FinishGame {};

TEST_F(AlleyOop, TheChanceFollowsThePassRatingAndTheSkillLevel)
{
    // The pairs sit on both sides of the band edges. At level 2 a rating of 90 gives 0.9 and 89
    // only 0.7, so a band includes its lower bound.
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
    // Level 5 gets level 2's answer and -1 gets level 0's, so an index past either end is clamped
    // before the table is read.
    EXPECT_FLOAT_EQ(Mvs_GetAlleyOopChance(90, 5), 0.9f);
    EXPECT_FLOAT_EQ(Mvs_GetAlleyOopChance(90, -1), 0.5f);
    // The skill level is a global, so it is put back at the end of the test. The checks in between
    // are EXPECTs, which don't return early and skip the restore.
    const int32_t saved = g_GameSettings.SkillLevel;
    g_GameSettings.SkillLevel = 7;
    Home(0)->record->ratings[kRatingPass] = 99;
    // A draw is made and the answer kept, as for a valid level.
    const int r = Mvs_RollAlleyOopChance(&Home(0)->ent, &Home(1)->ent);
    EXPECT_TRUE(r == 0 || r == 1);
    // The memory is indexed by slot minus one, passer first and receiver second, so slots count
    // from 1. Finding the passer stored there shows that the answer was kept.
    EXPECT_EQ(g_AlleyOopMemory[Home(0)->slot - 1][Home(1)->slot - 1].passer.Get(), &Home(0)->ent);
    g_GameSettings.SkillLevel = saved;
}

TEST_F(AlleyOop, TheAnswerIsKeptForOneSecondPerPair)
{
    // Without this, the first roll could return an answer kept from earlier and the one-second
    // count would start at an unknown time.
    Mvs_ClearAlleyOopMemory();
    SimEntity* p = &Home(0)->ent;
    SimEntity* r = &Home(1)->ent;
    const int first = Mvs_RollAlleyOopChance(p, r);
    const ZkRandom before = g_GameRandom;
    // The two steps add up to one second since the first roll. Reading the answer at 0.99 s must
    // not renew it, or the roll 0.01 s later would still be remembered and draw nothing.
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
    // Distance over the two flight times gives a window of speeds. 900 over 0.9 to 1.1 s spans
    // about 818 to 1000, and 1200 over 1 to 2 s spans 600 to 1200; 900 fits both.
    EXPECT_FLOAT_EQ(Mvs_ChooseLobSpeed(900.0f, 0.9f, 1.1f), 900.0f);
    EXPECT_FLOAT_EQ(Mvs_ChooseLobSpeed(1200.0f, 1.0f, 2.0f), 900.0f);
    EXPECT_FLOAT_EQ(Mvs_ChooseLobSpeed(1500.0f, 1.0f, 1.2f), 1500.0f);
    EXPECT_FLOAT_EQ(Mvs_ChooseLobSpeed(2000.0f, 1.0f, 2.0f), 1000.0f);
    // The window of 2000 to 4000 is wholly too fast and the 300 below wholly too slow. Zero means
    // that no lob can be thrown.
    EXPECT_EQ(Mvs_ChooseLobSpeed(4000.0f, 1.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mvs_ChooseLobSpeed(300.0f, 1.0f, 1.0f), 0.0f);
}

// A receiver running in from the wing, the passer holding the ball.
class AlleyOopRun : public AlleyOop {
protected:
    void Place(float distance)
    {
        r = Home(3);
        p = Home(0);
        // The sign of the attacking direction mirrors every z below, so the same scene works at
        // either end of the court.
        d = float(Phy_GetTeamDirection(r->team));
        r->record->ratings[kRatingShotDunk] = 90;
        r->record->ratings[kRatingShotLayup] = 60;
        Alone(p, 300.0f, d * 600.0f);
        // The distance is measured back from z 1272.54: 750 puts him at 522.54 on the attacked
        // side. He faces 0 or a half turn, so he always looks toward that end.
        Face(r, 0.0f, d * (1272.54f - distance), d > 0 ? 0 : 32768);
        Playing(r, 2042);
    }
    SimPlayer* r = nullptr;
    SimPlayer* p = nullptr;
    float d = 1.0f;
};

TEST_F(AlleyOopRun, AFinishIsFoundWithALobInsideItsSpeeds)
{
    // The rows are visited from a random one, and a lob too fast or too slow
    // stops the visit: a few searches find one.
    Place(750.0f);
    int found = 0;
    for (int i = 0; i < 20 && !found; ++i)
        found = Mvs_FindAlleyOopFinish(&r->ent, 0);
    // The candidate read below is only meaningful after a successful search, so a failure stops
    // the test here.
    ASSERT_EQ(found, 1);
    const AirFinishCandidate& c = g_AlleyOopFinish;
    EXPECT_GT(c.runInTime, 0.0f);
    EXPECT_LE(c.runInTime, 1.0f);
    // The ball may not arrive before the receiver has run in and reached the catch in his clip.
    // The small margin absorbs rounding.
    EXPECT_GE(c.passFlightTime, c.runInTime + c.catchGeometry.catchTime - 1e-4f);
    const float* ball = g_SimBall->physics->position;
    const float speed = std::hypot(c.catchPoint[0] - ball[0], c.catchPoint[2] - ball[2]) / c.passFlightTime;
    EXPECT_GE(speed, 500.0f);
    EXPECT_LE(speed, 1600.0f);
    EXPECT_GT(c.catchPoint[1], 250.0f);
    // A search alone schedules no jump; the jump time is set when the pass starts.
    EXPECT_EQ(g_AlleyOopJumpTime, 0.0f);
}

TEST_F(AlleyOopRun, AReceiverMoreThanASecondAwayIsNotFound)
{
    Place(1400.0f);
    EXPECT_EQ(Mvs_CanFinishAlleyOop(&r->ent), 0);
}

TEST_F(AlleyOopRun, ThePassStartsTheReceiversFinishAndTheLobIsCaughtAndFinished)
{
    Place(750.0f);
    for (int i = 0; i < 20 && !Mvs_IsAlleyOopFinish(&r->ent); ++i) {
        // Each retry starts the pass afresh: the lock is dropped and the parameter words go back
        // to their fill bytes, so nothing from a failed try carries over.
        Mvs_SetLocked(p->ent.move, false);
        std::memset(p->ent.move->params.words, kMoveParamFill, sizeof p->ent.move->params.words);
        Mvs_SwitchMove(&p->ent, &g_AlleyOopPassMove);
        Mvs_AlleyOopPassStartFunction(&p->ent, &r->ent);
    }
    ASSERT_EQ(Mvs_GetPassParams(p->ent.move)->kind, PASSKIND_ALLEYOOP);
    ASSERT_TRUE(Mvs_IsAlleyOopFinish(&r->ent));
    EXPECT_GT(g_AlleyOopJumpTime, g_SimTime);
    bool caught = false, released = false, thrown = false;
    // The step limit makes a lob that is never caught fail the checks below instead of looping
    // forever.
    for (int i = 0; i < 240 && !released; ++i) {
        Step();
        if (!thrown && g_SimBall->state == kBallStatePass) {
            // The lob leaves for the receiver's run to the basket.
            thrown = true;
            EXPECT_GT(d * g_SimBall->physics->velocity[2], 0.0f);
            EXPECT_GT(g_SimBall->physics->velocity[1], 0.0f);
        }
        caught |= g_SimBall->holder == &r->ent;
        // Release counts only after a catch, since the receiver is also not the holder while the
        // passer has the ball or the lob is in the air.
        released = caught && g_SimBall->holder != &r->ent;
    }
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(released);
}

} // namespace
