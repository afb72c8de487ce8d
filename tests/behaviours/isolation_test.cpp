// The isolation: its start under the clear-out wait, the clear-out, the role
// times, the attack point past a defender who crowds the face-up, the end of
// the isolation on a dead dribble, the rolls of a weak ball handler, and the
// move lists of a good one.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/Isolation.h"
#include "Game/behaviours/StandingDribbleMoves.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Court.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "behaviours/court_fixture.h"

namespace {

// Puts a ball handler and his defender at measured spots, starts the isolation on his stack and
// checks what it decides. The start pushes two entries, the isolation and above it the clear-out
// wait, which has to be popped before the isolation itself runs. Both keep their times, state and
// move list in the data words of their stack entry, so the tests write there directly and then run
// one step. An isolation that ends pops itself and marks his role done, after which a pointer to
// its words must be fetched anew.
constexpr float kBasketZ = 1272.54f;

// The home holder 700 cm straight out from the basket, facing it, his
// defender in front; everybody else far up the court, standing.
class Isolation : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        savedSettings = g_GameSettings;
        // With the shot clock rule at 0 and 600 s on the game clock there is plenty of time to
        // shoot, which the clear-out lengths checked below depend on.
        g_GameSettings.RuleShotClock = 0;
        g_GameClock = 600.0f;
        // Distances along the court are multiplied by this sign, so the same setup works whichever
        // basket the home team attacks.
        dir = g_OffenseTeam->gameState->Direction > 0 ? 1.0f : -1.0f;
        toBasket = dir > 0.0f ? 0 : 0x8000;
        h = home[0];
        d = away[0];
        Stand(h, 0.0f, dir * (kBasketZ - 700.0f), toBasket);
        for (size_t k = 1; k < 5; ++k) {
            Stand(home[k], -700.0f + 100.0f * float(k), -dir * 900.0f, 0);
            Stand(away[k], 700.0f - 100.0f * float(k), -dir * 1000.0f, 0);
        }
        // This reads the holder's position, so the holder must already stand at his spot. The same
        // holds whenever a test moves him: the defender has to be placed again.
        DefenderAt(d, 200.0f);
        if (g_AwayTeam.tactics)
            g_AwayTeam.tactics->defense.regionSet = -1;
        for (size_t k = 0; k < 5; ++k) {
            if (!Bhv_Find(Ai(away[k]), &g_BhvDefender))
                Bhv_Push(&away[k]->ent, &g_BhvDefender);
            Bhv_SetDefenderAssignment(&away[k]->ent, &home[k]->ent, 0.5f);
        }
        Ps()->play = nullptr;
    }
    void TearDown() override
    {
        Ps()->play = nullptr;
        g_GameSettings = savedSettings;
        Court::TearDown();
    }

    static PlayState* Ps() { return g_HomeTeam.playState; }

    // The defender the distance in front of the holder, toward the basket.
    void DefenderAt(SimPlayer* who, float dist, float side = 0.0f) const
    {
        const float* at = h->ent.body->position;
        // Half a turn from the holder's heading makes the defender face him. For dir = 1 and a
        // distance of 200 he stands at z = 572.54 + 200 = 772.54.
        Stand(who, at[0] + side, at[2] + dir * dist, toBasket + 0x8000);
    }
    // The isolation at his own spot, the clear-out wait already over.
    BhvWord* Isolate()
    {
        const float* at = h->ent.body->position;
        const float spot[4] = {at[0], 0.0f, at[2], 120.0f};
        Bhv_StartIsolation(h, spot);
        EXPECT_EQ(Top(h), &g_BhvIsolationWaitDesc);
        Bhv_Pop(&h->ent);
        EXPECT_EQ(Top(h), &g_BhvIsolationDesc);
        return TopData(h);
    }

    GameSettings savedSettings{};
    SimPlayer* h = nullptr;
    SimPlayer* d = nullptr;
    float dir = 1.0f;
    int32_t toBasket = 0;
};

TEST_F(Isolation, TheStartHoldsTheStepUnderTheClearOutAndTheEndLetsGo)
{
    const float* at = h->ent.body->position;
    const float spot[4] = {at[0], 0.0f, at[2], 120.0f};
    const int32_t depth = Depth(h);
    Bhv_StartIsolation(h, spot);
    ASSERT_EQ(Depth(h), depth + 2);
    ASSERT_EQ(Top(h), &g_BhvIsolationWaitDesc);
    const BhvWord* wait = TopData(h);
    // The wait uses the isolation's field indices with its own meaning: kIsoRoleEnd is the
    // earliest time the clear-out may end, and kIsoHoldUntil the latest.
    EXPECT_GE(wait[kIsoRoleEnd].f, g_SimTime + 2.0f) << "plenty of time to shoot: at least 2 s of clear-out";
    EXPECT_LE(wait[kIsoRoleEnd].f, g_SimTime + 2.5f);
    EXPECT_FLOAT_EQ(wait[kIsoHoldUntil].f, g_SimTime + 3.0f);
    const BhvWord* iso = Ai(h)->stack[Depth(h) - 2].data;
    EXPECT_EQ(Ai(h)->stack[Depth(h) - 2].descriptor.Get(), &g_BhvIsolationDesc);
    // The nine seconds are counted from the start, not from the end of the clear-out, so a wait of
    // the full 3 s leaves him 6.
    EXPECT_FLOAT_EQ(iso[kIsoRoleEnd].f, g_SimTime + 9.0f);
    EXPECT_FLOAT_EQ(iso[kIsoScriptTime].f, g_SimTime + 6.0f);
    EXPECT_EQ(iso[kIsoState].i, kIsoFaceUp);
    EXPECT_FLOAT_EQ(h->heuristics->thresholds[6], -1.0f);
    EXPECT_FLOAT_EQ(h->heuristics->thresholds[8], 0.85f);
    EXPECT_NE(Ps()->flags & kPlayFlagHold, 0u);

    Bhv_PopToDepth(&h->ent, depth);
    EXPECT_EQ(Ps()->flags & kPlayFlagHold, 0u);
    EXPECT_FLOAT_EQ(h->heuristics->thresholds[6], 0.6f);
    EXPECT_FLOAT_EQ(h->heuristics->thresholds[8], 0.65f);
    EXPECT_EQ(h->ent.move->behaviourIdle, 1);
}

TEST_F(Isolation, TheClearOutWaitsForTeamMatesToLeaveHisRoom)
{
    struct Case {
        const char* what;
        float earliest;   // from now
        float latest;
        float mateAway;   // cm in front of him
        float mateSpeed;  // cm/s toward him
        uint32_t want;
    };
    // Read in pairs, the cases separate the conditions. The same mate at 900 cm lets the wait end
    // at rest but not at 600 cm/s, so his speed counts as well as his place. The mate at 250 cm
    // holds it up until the latest time has passed, which ends it whatever he does.
    const Case cases[] = {
        {"cleared, too early", 0.5f, 2.0f, 900.0f, 0.0f, 0},
        {"cleared", -0.1f, 2.0f, 900.0f, 0.0f, kBhvPop},
        {"a mate runs into his room", -0.1f, 2.0f, 900.0f, 600.0f, 0},
        {"a mate stands in his room", -0.1f, 2.0f, 250.0f, 0.0f, 0},
        {"the latest end", -1.0f, -0.1f, 250.0f, 0.0f, kBhvPop},
    };
    SimPlayer* mate = home[2];
    for (const Case& c : cases) {
        const float* at = h->ent.body->position;
        // The mate is put up the court, on the side away from the basket, so a velocity with the
        // sign of dir carries him toward the holder.
        Stand(mate, 60.0f, at[2] - dir * c.mateAway, 0);
        mate->ent.body->velocity[2] = dir * c.mateSpeed;
        mate->ent.anim->properties &= ~(1u << 4);
        BhvWord data[kBhvDataWords] = {};
        data[kIsoSpot].f = at[0];
        data[kIsoSpot + 2].f = at[2];
        data[kIsoRadius].f = 120.0f;
        data[kIsoRoleEnd].f = g_SimTime + c.earliest;
        data[kIsoHoldUntil].f = g_SimTime + c.latest;
        EXPECT_EQ(Bhv_IsolationWaitUpdate(&h->ent, data), c.want) << c.what;
        mate->ent.body->velocity[2] = 0.0f;
    }
}

TEST_F(Isolation, TheRoleEndsAfterNineSecondsOrASecondDoubleTeamed)
{
    WithPlay();
    BhvWord* iso = Isolate();
    const int32_t depth = Depth(h);

    // Without the ball the clock keeps being put back.
    GiveBall(home[1]);
    // The time is already past, yet without the ball the run moves it to nine seconds from now
    // instead of ending the role.
    iso[kIsoRoleEnd].f = g_SimTime - 1.0f;
    EXPECT_EQ(RunTop(h), 0u);
    EXPECT_FLOAT_EQ(iso[kIsoRoleEnd].f, g_SimTime + 9.0f);
    EXPECT_EQ(Role(h), kRoleRunning);

    // With it, nine seconds are up.
    GiveBall(h);
    iso[kIsoRoleEnd].f = g_SimTime - 0.01f;
    RunTop(h);
    EXPECT_EQ(Role(h), kRoleDone);
    EXPECT_EQ(Depth(h), depth - 1);

    // A second defender near him for more than a second.
    Ps()->slots[h->slot].state = kRoleRunning;
    // The first isolation was popped, so its words are no longer his. The role was set back to
    // running by hand, or the check for done would pass before the double team did anything.
    iso = Isolate();
    SimPlayer* second = away[1];
    DefenderAt(second, 150.0f, 60.0f);
    Bhv_SetDefenderAssignment(&second->ent, &h->ent, 0.5f);
    iso[kIsoDoubleTime].f = 0.5f;
    RunTop(h);
    EXPECT_GT(iso[kIsoDoubleTime].f, 0.5f);
    EXPECT_EQ(Role(h), kRoleRunning);
    // The limit is more than one second, so starting at exactly 1.0 lets the frame added by this
    // run go past it. From 0.5 the same frame was not enough.
    iso[kIsoDoubleTime].f = 1.0f;
    RunTop(h);
    EXPECT_EQ(Role(h), kRoleDone);
    EXPECT_NE(Top(h), &g_BhvIsolationDesc);
}

TEST_F(Isolation, ADefenderCrowdingTheFaceUpSendsHimToThePointPastHim)
{
    DefenderAt(d, 120.0f);
    BhvWord* iso = Isolate();
    ASSERT_EQ(iso[kIsoState].i, kIsoFaceUp);
    Iso_UpdateState(h, iso);
    ASSERT_EQ(iso[kIsoState].i, kIsoAttack);
    // On his line from the basket, 8 ft farther out than the defender.
    const float point[3] = {iso[kIsoAttackPoint].f, 0.0f, iso[kIsoAttackPoint + 2].f};
    const float basket[3] = {0.0f, 0.0f, dir * kBasketZ};
    // The defender is 700 - 120 = 580 cm from the basket, so the point lies at 580 + 243.84 =
    // 823.84 cm. That is about 124 cm behind the holder, which the last check of this test
    // confirms.
    EXPECT_NEAR(Bhv_FloorDistance(point, basket), Sim_GetDistToOffenseBasket(&d->ent) + 243.84f, 0.5f);
    EXPECT_NEAR(point[0], 0.0f, 0.5f);
    EXPECT_LT(point[2] * dir, h->ent.body->position[2] * dir);
}

TEST_F(Isolation, AnAttackPointPastTheCourtIsPulledInside)
{
    // Out by the sideline the point beyond the defender would leave the
    // court; it is kept 3 ft inside the lines.
    Stand(h, 700.0f, dir * (kBasketZ - 100.0f), toBasket);
    DefenderAt(d, 0.0f, -60.0f);
    float point[3];
    Iso_GetAttackPoint(h, d, point);
    // The defender at x = 640 is about 648 cm from the basket, and 243.84 cm farther on that line
    // would be near x = 881, outside the court. The negative margin shrinks the court by 3 ft, and
    // the 0.01 allows for rounding.
    EXPECT_TRUE(Court_IsPointInBounds(point, -91.44f + 0.01f));
    EXPECT_EQ(Iso_GetAttackPoint(h, nullptr, point), 0);
    // With no defender the call returns 0 but still fills the point, with the holder's own place.
    EXPECT_FLOAT_EQ(point[0], 700.0f);
}

TEST_F(Isolation, ADeadDribbleEndsTheIsolationBeforeAnyMoveStarts)
{
    WithPlay();
    BhvWord* iso = Isolate();
    const int32_t depth = Depth(h);
    iso[kIsoState].i = kIsoMoves;
    iso[kIsoMoveList].i = kIsoCodeDoubleCrossover;
    iso[kIsoMoveList + 1].i = kIsoCodeWait;
    iso[kIsoMoveList + 2].i = kIsoCodeAttack;
    iso[kIsoPosition].i = 0;
    h->ent.move->stateFlags = (h->ent.move->stateFlags & ~kStateLiveDribble) | kStateDribbleDead;
    // A locked move would hold the list before it is read, so the lock is taken off to leave the
    // dead dribble as the cause.
    Mvs_SetLocked(h->ent.move, false);

    // The call pops the isolation itself and returns 1, so the caller must stop there and not read
    // another code from the list.
    EXPECT_EQ(Iso_RunMoveList(h, iso), 1);
    EXPECT_EQ(Depth(h), depth - 1);
    EXPECT_FALSE(Bhv_Find(Ai(h), &g_BhvStandingCrossoverDesc)) << "no crossover from the popped list";
    EXPECT_FALSE(Bhv_Find(Ai(h), &g_BhvIsolationDesc));
    EXPECT_EQ(Role(h), kRoleDone);
}

TEST_F(Isolation, AWeakBallHandlerNeverPassesTheCrossoverOrSpinRolls)
{
    DefenderAt(d, 200.0f, 40.0f);
    d->record->ratings[kRatingDefense] = 20;
    h->ent.move->stateFlags &= ~(kStateLiveDribble | kStateDribbleDead);
    Handling(h, 75);
    for (int k = 0; k < 200; ++k) {
        ASSERT_EQ(Iso_RollCrossover(h, d), 0);
        ASSERT_EQ(Iso_RollSpin(h, d), 0);
    }
    Handling(h, 99);
    int crossovers = 0;
    for (int k = 0; k < 200; ++k)
        crossovers += Iso_RollCrossover(h, d);
    // The defender and spot are those of the loop above, so the zeros there came from the handling
    // of 75. As the rolls are random, it takes many tries to be sure of seeing one succeed.
    EXPECT_GT(crossovers, 0);
    // Inside the lane there is no room for the moves.
    Stand(h, 0.0f, dir * (kBasketZ - 250.0f), toBasket);
    DefenderAt(d, 200.0f, 40.0f);
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(Iso_RollCrossover(h, d), 0);
}

TEST_F(Isolation, AGoodBallHandlerWorksHisManWithCrossoversAndSpins)
{
    DefenderAt(d, 230.0f, 60.0f);
    d->record->ratings[kRatingDefense] = 20;
    Handling(h, 99);
    BhvWord* iso = Isolate();
    std::set<int32_t> seen;
    for (int run = 0; run < 80; ++run) {
        // Clearing the last code lets each build start as if no move had gone before, so the runs
        // do not influence one another.
        iso[kIsoLastCode].i = 0;
        Iso_BuildMoveList(h, iso);
        int n = 0;
        while (n < kIsoMoveListLength && iso[kIsoMoveList + n].i != 0)
            seen.insert(iso[kIsoMoveList + n++].i);
        // Wait and attack close the list, so at least three codes means at least one real move
        // before them.
        ASSERT_GE(n, 3);
        EXPECT_EQ(iso[kIsoMoveList + n - 2].i, kIsoCodeWait);
        EXPECT_EQ(iso[kIsoMoveList + n - 1].i, kIsoCodeAttack);
        EXPECT_EQ(iso[kIsoPosition].i, 0);
    }
    EXPECT_TRUE(seen.count(kIsoCodeCrossoverA) || seen.count(kIsoCodeCrossoverB));
    EXPECT_TRUE(seen.count(kIsoCodeSpin));
    EXPECT_TRUE(seen.count(kIsoCodeDoubleCrossover)) << "alone with his man he may open with a double crossover";

    // Pressed by contact he opens with no double crossover.
    h->ent.move->hold.word = 1;
    h->ent.move->hold.value = 0.6f;
    for (int run = 0; run < 40; ++run) {
        iso[kIsoLastCode].i = 0;
        Iso_BuildMoveList(h, iso);
        // This looks at the whole array, past the end of the new list too, so a double crossover
        // left over from an earlier build would also be caught.
        for (int k = 0; k < kIsoMoveListLength; ++k) {
            const int32_t code = iso[kIsoMoveList + k].i;
            EXPECT_NE(code, kIsoCodeDoubleCrossover);
        }
    }
    h->ent.move->hold.word = 0;
}

TEST_F(Isolation, TheMoveListStartsTheStandingMovesInTurn)
{
    BhvWord* iso = Isolate();
    iso[kIsoState].i = kIsoMoves;
    const int32_t list[] = {kIsoCodeCrossoverB, kIsoCodeSpin, kIsoCodeSimpleCrossover, kIsoCodeWait, kIsoCodeAttack};
    for (int k = 0; k < 5; ++k)
        iso[kIsoMoveList + k].i = list[k];
    iso[kIsoPosition].i = 0;
    h->ent.move->stateFlags |= kStateLiveDribble;
    Mvs_SetLocked(h->ent.move, false);
    const BehaviorDescriptor* started[] = {&g_BhvStandingCrossoverDesc, &g_BhvStandingSpinDesc,
                                           &g_BhvStandingSimpleCrossoverDesc};
    for (int k = 0; k < 3; ++k) {
        // One call starts one move: it pushes the behaviour, records the code and steps the
        // position on. The pop afterwards stands for the move being over, which puts the isolation
        // back on top for the next call.
        Iso_RunMoveList(h, iso);
        EXPECT_EQ(Top(h), started[k]) << k;
        EXPECT_EQ(iso[kIsoLastCode].i, list[k]);
        EXPECT_EQ(iso[kIsoPosition].i, k + 1);
        Bhv_Pop(&h->ent);
    }
    // A locked move holds the list.
    Mvs_SetLocked(h->ent.move, true);
    // Position 0 holds a crossover that started at once above, so if nothing starts now it is the
    // lock that holds it back.
    iso[kIsoPosition].i = 0;
    Iso_RunMoveList(h, iso);
    EXPECT_EQ(iso[kIsoPosition].i, 0);
    EXPECT_EQ(Top(h), &g_BhvIsolationDesc);
    Mvs_SetLocked(h->ent.move, false);
}

} // namespace
