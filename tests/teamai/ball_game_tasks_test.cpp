/*
 * Checks the values that the ball-game heuristics give a player: point guard free, tip-in, crash
 * the boards, blow-by, protect the ball and dribble trap. The tests share a ten-player court and
 * the global game state (g_SimBall, g_SimTime, the team tactics), which the fixtures put into a
 * known situation before each test. Each group first builds a scene in which the heuristic gives a
 * known value, then changes conditions and looks at the value again. Several evaluations also
 * write to the player's heuristics or move state, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Game/anim/Anim.h"
#include "Game/core/GameRandom.h"
#include "Game/data/PlayData.h"
#include "Game/moves/DribbleMoves.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/Moves.h"
#include "Game/moves/Rebound.h"
#include "Game/physics/Ball.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/BallGameTasks.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlays.h"
#include "support/pass_clips.h"
#include "teamai/court_fixture.h"

namespace {

// Centimetres in a foot. Distances on the court are in cm, so 5.0f * kFoot is 152.4.
constexpr float kFoot = 30.48f;

class BallGameTasks : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        // A clock well above zero lets the tests set times in the past, such as g_SimTime - 1.0f,
        // without going negative.
        g_SimTime = 100.0f;
        g_ShotIsFreeThrow = 0;
        g_FreeThrowShooter = nullptr;
        for (SimPlayer* p : Players()) {
            // A cool-down left running would turn the blow-by to 0 while a play runs, so every
            // player starts without one.
            p->heuristics->countdown = 0.0f;
            p->ent.move->stateFlags = 0;
            p->ent.move->descriptor = nullptr;
        }
    }

    void TearDown() override
    {
        // The crossover test points this global at a play of its own; it is cleared here so that
        // no later test runs with a play set.
        g_HomeTeam.playState->play = nullptr;
        g_ShotIsFreeThrow = 0;
        TenPlayerCourt::TearDown();
    }

    // Facing the attacked basket, or away from it.
    void FaceBasket(SimPlayer* p) const { Anim_SetFacing(&p->ent, dir > 0.0f ? 0 : 0x8000); }
    // Headings are 16-bit angles in which 0x8000 is half a turn. Heading 0 looks towards positive
    // z, so the sign of dir decides which of the two values faces the basket.
    void FaceAwayFromBasket(SimPlayer* p) const { Anim_SetFacing(&p->ent, dir > 0.0f ? 0x8000 : 0); }

    float BasketZ() const { return dir * kBasketZ; }

    // The home team's first player with the ball, d cm out, facing the basket.
    SimPlayer* Holder(float d)
    {
        SimPlayer* p = home[0];
        GiveBall(p);
        Out(p, d);
        FaceBasket(p);
        return p;
    }
};

// ---------------------------------------------------------------------------
// The point guard left free

TEST_F(BallGameTasks, PointGuardIsFreeUnlessHeIsTheFirstMarkedPlayer)
{
    // Slot 1 gets the value and slot 3 does not. Marking slot 3 as the jumper changes nothing for
    // either of them; only the mark on the guard himself takes his 1 away.
    SimPlayer* guard = Sim_FindPlayerBySlot(&g_HomeTeam, 1);
    SimPlayer* other = Sim_FindPlayerBySlot(&g_HomeTeam, 3);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(Hur_EvalPointGuardFree(guard), 1.0f);
    EXPECT_EQ(Hur_EvalPointGuardFree(other), 0.0f);
    other->ent.move->stateFlags |= kStateJumpBallJumper;
    EXPECT_EQ(Hur_EvalPointGuardFree(guard), 1.0f);
    EXPECT_EQ(Hur_EvalPointGuardFree(other), 0.0f);
    other->ent.move->stateFlags = 0;
    guard->ent.move->stateFlags |= kStateJumpBallJumper;
    EXPECT_EQ(Hur_EvalPointGuardFree(guard), 0.0f);
    EXPECT_EQ(Hur_TaskEmpty(guard), 0.0f);
}

// ---------------------------------------------------------------------------
// The tip-in

class TipIn : public BallGameTasks {
protected:
    // The ball off the rim above the basket, falling to 320 cm in the
    // prediction time.
    void FallingBall()
    {
        Sim_DetachBall(g_SimBall, kBallStateOffRim);
        // The prediction time comes from the tuning table, not from a copied number, so the ball
        // still arrives at 320 cm if the table is retuned.
        const float t = g_ReboundTuningPairs[5][1];
        float* p = g_SimBall->physics->position;
        float* v = g_SimBall->physics->velocity;
        p[0] = 0.0f;
        p[1] = 340.0f;
        p[2] = BasketZ();
        v[0] = 0.0f;
        // Solves 340 + v * t - 487.68 * t * t = 320 for v, where 487.68 is half the gravity in
        // cm/s². With t = 0.5 it gives (-20 + 121.92) / 0.5 = 203.84, and 340 + 101.92 - 121.92 is
        // 320 again. The velocity may thus point upwards at first; what counts is the height after
        // t.
        v[1] = (320.0f - 340.0f + 487.68f * t * t) / t;
        v[2] = 0.0f;
        g_SimBall->flags = kBallFlagRimTouched;
    }
};

TEST_F(TipIn, PlayerWithinSixFeetOfTheFallingBall)
{
    FallingBall();
    SimPlayer* near = home[1];
    SimPlayer* far = home[2];
    Place(near, 5.0f * kFoot, BasketZ());
    Place(far, 7.0f * kFoot, BasketZ());
    EXPECT_EQ(Hur_EvalTipIn(near), 1.0f);
    EXPECT_EQ(Hur_EvalTipIn(far), 0.0f);
    Place(away[1], 5.0f * kFoot, BasketZ());
    EXPECT_EQ(Hur_EvalTipIn(away[1]), 0.0f) << "defence";

    // Added to the rim flag instead of replacing it, so that rising is the only thing that has
    // changed.
    g_SimBall->flags |= kBallFlagRising;
    EXPECT_EQ(Hur_EvalTipIn(near), 0.0f) << "still rising";
    g_SimBall->flags = 0;
    EXPECT_EQ(Hur_EvalTipIn(near), 0.0f) << "the rim not touched";
    g_SimBall->flags = kBallFlagRimTouched;
    g_SimBall->physics->position[1] = 270.0f;
    EXPECT_EQ(Hur_EvalTipIn(near), 0.0f) << "the ball not above 274.32 now";
    g_SimBall->physics->position[1] = 340.0f;
    // This puts the ball at the very spot where the near player stands. The zero therefore comes
    // from the ball's distance to the basket and not from his distance to the ball.
    g_SimBall->physics->position[0] = 5.0f * kFoot;
    EXPECT_EQ(Hur_EvalTipIn(near), 0.0f) << "falling 5 ft from the basket";
    g_SimBall->physics->position[0] = 0.0f;
    g_SimGameState = kGameStateInbound;
    EXPECT_EQ(Hur_EvalTipIn(near), 0.0f) << "no live play";
}

// ---------------------------------------------------------------------------
// Crashing the boards

class CrashBoards : public BallGameTasks {
protected:
    // The five stand 250 cm out and 100 cm apart, with falling ratings, so home[k] has exactly k
    // better team-mates. The tests rely on this order when they name who crashes. The tactics
    // value is global, so it is saved here and put back in TearDown.
    void SetUp() override
    {
        BallGameTasks::SetUp();
        Sim_DetachBall(g_SimBall, kBallStateShot);
        const int32_t ratings[5] = {90, 80, 70, 60, 50};
        for (int k = 0; k < 5; ++k) {
            Out(home[k], 250.0f, -200.0f + 100.0f * float(k));
            SetRating(home[k], kRstRebOff, ratings[k]);
        }
        savedCrash = g_HomeTactics.crashBoards;
    }
    void TearDown() override
    {
        g_HomeTactics.crashBoards = savedCrash;
        BallGameTasks::TearDown();
    }
    static float Skill(const SimPlayer* p) { return Rbd_GetReboundSkill(&p->ent); }
    float savedCrash = 0.0f;
};

TEST_F(CrashBoards, ThePlayersWithFewBetterTeammatesCrash)
{
    g_HomeTactics.crashBoards = 0.0f;
    for (SimPlayer* p : home)
        EXPECT_EQ(Hur_EvalCrashBoards(p), 0.0f);

    g_HomeTactics.crashBoards = 0.6f;   // three may have better teammates
    // home[2] has two better team-mates and still gets the full 1. home[3] has three, which is too
    // many at 0.6, so he and home[4] get their skill as a share of the best one's.
    EXPECT_EQ(Hur_EvalCrashBoards(home[0]), 1.0f);
    EXPECT_EQ(Hur_EvalCrashBoards(home[2]), 1.0f);
    EXPECT_NEAR(Hur_EvalCrashBoards(home[3]), Skill(home[3]) / Skill(home[0]), 1e-5f);
    EXPECT_NEAR(Hur_EvalCrashBoards(home[4]), Skill(home[4]) / Skill(home[0]), 1e-5f);

    // A teammate driven by a user is neither counted nor the best.
    home[0]->ent.control->port = 0;
    // Without home[0] only two better team-mates count against home[3], so he moves up to 1.
    // home[4] still has three, and his share is now taken of home[1], the best who is left.
    EXPECT_EQ(Hur_EvalCrashBoards(home[3]), 1.0f);
    EXPECT_NEAR(Hur_EvalCrashBoards(home[4]), Skill(home[4]) / Skill(home[1]), 1e-5f);
    home[0]->ent.control->port = -1;

    // Far from the basket the value fades with the distance.
    Out(home[4], 2.0f * 365.76f);
    // The fade is 365.76 cm divided by the distance: at twice that distance the share is halved.
    // At the 250 cm of the set-up there is no fade.
    EXPECT_NEAR(Hur_EvalCrashBoards(home[4]), 0.5f * Skill(home[4]) / Skill(home[0]), 1e-3f);
    Out(home[4], 1500.0f);
    EXPECT_EQ(Hur_EvalCrashBoards(home[4]), 0.0f) << "outside the attacked half";
}

TEST_F(CrashBoards, NobodyAbleToReboundGivesZero)
{
    // A low value keeps everybody off the plain 1 and sends them to the share of the best skill.
    // With all ratings at 0 that share could become 0 / 0, hence the check for NaN.
    g_HomeTactics.crashBoards = 0.1f;   // no player may crash freely
    for (SimPlayer* p : home)
        SetRating(p, kRstRebOff, 0);
    for (SimPlayer* p : home) {
        const float v = Hur_EvalCrashBoards(p);
        EXPECT_FALSE(std::isnan(v));
        EXPECT_EQ(v, 0.0f);
    }
}

TEST_F(CrashBoards, FreeThrowShooterAndTheBallInHand)
{
    g_HomeTactics.crashBoards = 1.0f;
    g_ShotIsFreeThrow = 1;
    g_FreeThrowShooter = home[0];
    // A second after the release the others may go, but the shooter himself still gets 0. At 0.1
    // s, below, his team-mate has to wait as well.
    g_SimBall->releaseTime = g_SimTime - 1.0f;
    EXPECT_EQ(Hur_EvalCrashBoards(home[0]), 0.0f);
    EXPECT_EQ(Hur_EvalCrashBoards(home[1]), 1.0f);
    g_SimBall->releaseTime = g_SimTime - 0.1f;
    EXPECT_EQ(Hur_EvalCrashBoards(home[1]), 0.0f) << "just released";
    g_ShotIsFreeThrow = 0;
    GiveBall(home[1]);
    EXPECT_EQ(Hur_EvalCrashBoards(home[2]), 0.0f) << "no shot in the air";
}

// ---------------------------------------------------------------------------
// The blow-by

class BlowBy : public BallGameTasks {
protected:
    // Builds a scene in which every condition of the blow-by holds: the defender is 120 cm in
    // front of the holder, faces him and is in his stance, and nobody else is near the way to the
    // basket. The tests break it one condition at a time.
    void SetUp() override
    {
        BallGameTasks::SetUp();
        holder = Holder(500.0f);
        defender = away[0];
        holder->ent.anim->properties |= 1u << 8;
        SetRating(holder, kRstHandleBall, 80);
        Out(defender, 380.0f);
        FaceAwayFromBasket(defender);
        defender->ent.control->inputFlags = kConInputFaceAway | kConInputFacingBasket;
        // The other defenders wide at the sides, away from every lane.
        Place(away[1], 700.0f, dir * 900.0f);
        Place(away[2], -700.0f, dir * 900.0f);
        Place(away[3], 700.0f, dir * 300.0f);
        Place(away[4], -700.0f, dir * 300.0f);
    }
    SimPlayer* holder = nullptr;
    SimPlayer* defender = nullptr;
};

// Each step spoils one condition and restores it before the next, so a zero can be traced to a
// single cause. A new step has to restore its change too, or the checks after it pass for the
// wrong reason.
TEST_F(BlowBy, HandlerWithAFreeWayPastHisDefender)
{
    EXPECT_EQ(Hur_EvalBlowBy(holder), 1.0f);
    EXPECT_EQ(Hur_EvalBlowBy(home[1]), 0.0f) << "not the holder";

    SetRating(holder, kRstHandleBall, 69);
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f) << "handle 69";
    SetRating(holder, kRstHandleBall, 80);

    defender->ent.control->inputFlags = kConInputFaceAway;
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f) << "defender not in his stance";
    defender->ent.control->inputFlags = kConInputFaceAway | kConInputFacingBasket;

    FaceBasket(defender);
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f) << "defender turned away";
    FaceAwayFromBasket(defender);

    // The holder is 500 cm out, so the gap grows to 250 cm, beyond the 182.88 cm of six feet.
    Out(defender, 250.0f);
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f) << "no defender within 6 ft";
    Out(defender, 380.0f);

    Out(away[1], 120.0f);
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f) << "a helper in the lane";
    Place(away[1], 700.0f, dir * 900.0f);

    holder->ent.anim->properties &= ~(1u << 8);
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f) << "not running";
    holder->ent.anim->properties |= 1u << 8;

    g_AwayTactics.doubleTeamTarget = holder;
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f) << "double-teamed";
    g_AwayTactics.doubleTeamTarget = nullptr;

    // Both move back together and the gap stays 120 cm, so only the depth in the half differs from
    // the scene that gave 1.
    Out(holder, 1272.54f - 300.0f);
    Out(defender, 1272.54f - 420.0f);
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f) << "not deep enough into the half";
}

TEST_F(BlowBy, CrossoverStartsACoolDownThatBlocksTheRowDuringAPlay)
{
    holder->ent.move->descriptor = &g_CrossoverMove;
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f);
    const float cooldown = holder->heuristics->countdown;
    EXPECT_GE(cooldown, 8.0f);
    EXPECT_LE(cooldown, 8.75f);
    holder->ent.move->descriptor = nullptr;

    EXPECT_EQ(Hur_EvalBlowBy(holder), 1.0f) << "no play runs";
    // Static, because the team keeps a pointer to it until TearDown, which runs after the locals
    // of this body are gone.
    static PlayDefinition play{};
    g_HomeTeam.playState->play = &play;
    g_HomeTactics.teamMode = 0;
    EXPECT_EQ(Hur_EvalBlowBy(holder), 0.0f);
    holder->heuristics->countdown = 0.0f;
    EXPECT_EQ(Hur_EvalBlowBy(holder), 1.0f);
}

TEST_F(BlowBy, CoolDownDrawsOnTheGameRandom)
{
    // Putting the generator's state back must repeat the same cool-down, which shows that no other
    // random source is used. The final compare shows that the draw really moved the generator on.
    const ZkRandom before = g_GameRandom;
    Hur_StartCooldown(holder);
    const float first = holder->heuristics->countdown;
    g_GameRandom = before;
    Hur_StartCooldown(holder);
    EXPECT_EQ(holder->heuristics->countdown, first);
    EXPECT_NE(std::memcmp(&before, &g_GameRandom, sizeof before), 0);
}

// ---------------------------------------------------------------------------
// Protecting the ball

class ProtectBall : public BallGameTasks {
protected:
    // The hold has to be armed and its deadline past, or the evaluation gives 0 whatever the
    // defender does. The tests set the deadline back for the same reason.
    void SetUp() override
    {
        BallGameTasks::SetUp();
        holder = Holder(600.0f);
        defender = away[0];
        holder->record->height = 75;
        MoveState* m = holder->ent.move;
        m->holdArmed = 1;
        m->holdDeadline = g_SimTime - 1.0f;
        m->holdMode = 0;
    }
    // The holder stands 600 cm out, so a gap of 100 puts the defender 500 cm out, between him and
    // the basket.
    void Gap(float d) { Out(defender, 600.0f - d); }

    SimPlayer* holder = nullptr;
    SimPlayer* defender = nullptr;
};

struct ProtectCase {
    const char* name;
    bool dribbling;
    uint16_t height;   // inches
    float gap;         // cm to the defender
    int32_t state;
    // Serves both as the zone expected and as the hold mode he starts with.
    int32_t zone;
};

TEST_F(ProtectBall, ZoneByTheDefendersDistance)
{
    const ProtectCase cases[] = {
        {"dribbling, 100 cm", true, 75, 100.0f, kGameStateLive, 3},
        {"dribbling, 200 cm", true, 75, 200.0f, kGameStateLive, 2},
        {"dribbling, 300 cm", true, 75, 300.0f, kGameStateLive, 1},
        {"dribbling, 400 cm", true, 75, 400.0f, kGameStateLive, 0},
        {"holding, short, 100 cm", false, 75, 100.0f, kGameStateLive, 2},
        {"holding, tall, 100 cm", false, 80, 100.0f, kGameStateLive, 3},
        {"holding, 300 cm", false, 80, 300.0f, kGameStateLive, 1},
        {"outside live play", true, 75, 100.0f, kGameStateInbound, 0},
    };
    for (const ProtectCase& c : cases) {
        holder->ent.move->stateFlags = c.dribbling ? kStateLiveDribble : 0;
        holder->record->height = c.height;
        // Starting in the expected zone means that nothing changes, so the evaluation must leave
        // the deadline in the past. The last check of the loop makes sure of that.
        holder->ent.move->holdMode = c.zone;   // unchanged: no deadline
        holder->ent.move->holdDeadline = g_SimTime - 1.0f;
        g_SimGameState = c.state;
        Gap(c.gap);
        const float v = Hur_EvalProtectBall(holder);
        // The zone is a by-product that the evaluation stores in the heuristics, so it can be read
        // only after the call.
        EXPECT_EQ(holder->heuristics->protectZone, c.zone) << c.name;
        EXPECT_GE(v, 0.0f) << c.name;
        EXPECT_LE(v, 1.0f) << c.name;
        EXPECT_LT(holder->ent.move->holdDeadline, g_SimTime) << c.name;
    }
}

TEST_F(ProtectBall, ChangingTheZoneAddsTheMarginAndHoldsIt)
{
    holder->ent.move->stateFlags = kStateLiveDribble;
    Gap(100.0f);   // zone 3: turned away, half a turn from his facing
    // This call also writes the new zone and a deadline one second ahead. The same call repeated
    // at the same time therefore gives 0.
    const float v = Hur_EvalProtectBall(holder);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(holder->ent.move->holdMode, 3);
    EXPECT_FLOAT_EQ(holder->ent.move->holdDeadline, g_SimTime + 1.0f);
    EXPECT_EQ(Hur_EvalProtectBall(holder), 0.0f) << "held for a second";

    // Zone 0 keeps his facing: no turn, only the margin counts when it changes.
    holder->ent.move->holdDeadline = g_SimTime - 1.0f;
    // 373.38 cm, one foot beyond 342.9, which is far enough for zone 0.
    Gap(342.9f + 30.48f);
    EXPECT_NEAR(Hur_EvalProtectBall(holder), 1.0f, 1e-4f);
    EXPECT_EQ(holder->ent.move->holdMode, 0);
    holder->ent.move->holdDeadline = g_SimTime - 1.0f;
    EXPECT_NEAR(Hur_EvalProtectBall(holder), 0.0f, 1e-4f) << "the zone is the same";

    holder->ent.move->holdArmed = 0;
    EXPECT_EQ(Hur_EvalProtectBall(holder), 0.0f) << "no hold count";
    holder->ent.move->holdArmed = 1;
    FaceAwayFromBasket(holder);
    EXPECT_EQ(Hur_EvalProtectBall(holder), 0.0f) << "no defender in view";
}

// ---------------------------------------------------------------------------
// The dribble trap

class DribbleTrap : public BallGameTasks {
protected:
    // The reference spins of the dribble point and of the spin exit points
    // give the dribble its place and width.
    void BindClips() override
    {
        // The clips are gathered in the writer first and then loaded from it into the set. Both
        // are members, so they last as long as the fixture.
        kanim_test::CreateMainHeap();
        locomotion_clips::AddLocomotionClips(&w);
        kanim_test::NumberedClips more;
        for (const auto& [n, c] : pass_clips::BuildClips({538, 1306}))
            more.Add(n, c);
        more.Write(&w);
        std::string error;
        ASSERT_TRUE(set.Load(w, &error)) << error;
    }

    void SetUp() override
    {
        BallGameTasks::SetUp();
        holder = Holder(600.0f);
        SetRating(holder, kRstHandleBall, 95);
        Rst_GetGameRecord(holder->record)->Breath = 1.0f;
        g_GameSettings.SkillLevel = 1;
        // The dribble 60 cm straight ahead of him.
        std::memcpy(savedOffset, g_DribbleOffset, sizeof savedOffset);
        // The offset is a global shared with the other tests, so it is changed only after it has
        // been saved, and TearDown copies it back.
        g_DribbleOffset[0] = 0.0f;
        g_DribbleOffset[1] = 0.0f;
        g_DribbleOffset[2] = 60.0f;
        // Read only now, because the point depends on the offset just set and on where the holder
        // stands and faces.
        Mvs_GetDribblePoint(&holder->ent, dribble);
        float a[3], b[3];
        Mvs_GetSpinExitPointLong(&holder->ent, a);
        Mvs_GetSpinExitPointShort(&holder->ent, b);
        // Distance on the floor between the two spin exit points, less 25 cm. Exit points 80 cm
        // apart would give a reach of 55.
        reach = std::hypot(a[0] - b[0], a[2] - b[2]) - 25.0f;
    }

    // The defender stands so that his toes are this far beyond the dribble
    // point, facing the holder.
    void Trap(SimPlayer* d, float beyond)
    {
        // This places the defender's body, while the reach is compared with his toes. That is why
        // the test measures ToesTo before it relies on the trap.
        Place(d, dribble[0], dribble[2] + dir * beyond);
        FaceAwayFromBasket(d);
    }

    static float ToesTo(const SimPlayer* d, const float* point)
    {
        // Elements 12 to 14 of a joint matrix hold its position. The distance runs from the
        // midpoint of the two toes and leaves out the height.
        const float* a = &d->ent.joints[kSimJointToeA].m[12];
        const float* b = &d->ent.joints[kSimJointToeB].m[12];
        return std::hypot(0.5f * (a[0] + b[0]) - point[0], 0.5f * (a[2] + b[2]) - point[2]);
    }

    void TearDown() override
    {
        std::memcpy(g_DribbleOffset, savedOffset, sizeof savedOffset);
        BallGameTasks::TearDown();
    }

    SimPlayer* holder = nullptr;
    float dribble[3] = {};
    float reach = 0.0f;
    float savedOffset[3] = {};
    KAnimWriter w;
    kanim_test::Set set;
};

TEST_F(DribbleTrap, ThreeDefendersAtTheDribbleSpringTheTrap)
{
    ASSERT_GT(reach, 20.0f) << "the dribble width leaves room";
    for (int k = 0; k < 3; ++k)
        Trap(away[k], 10.0f);
    // Checks the scene before the heuristic, so toes out of reach are reported as such and not as
    // a wrong trap value.
    for (int k = 0; k < 3; ++k)
        ASSERT_LT(ToesTo(away[k], dribble), reach) << k;
    EXPECT_EQ(Hur_EvalDribbleTrap(holder), 1.0f);

    g_GameSettings.SkillLevel = 2;
    EXPECT_EQ(Hur_EvalDribbleTrap(holder), 0.0f) << "skill level 2";
    g_GameSettings.SkillLevel = 1;
    Rst_GetGameRecord(holder->record)->Breath = 0.2f;
    EXPECT_EQ(Hur_EvalDribbleTrap(holder), 0.0f) << "out of breath";
    Rst_GetGameRecord(holder->record)->Breath = 1.0f;
    // A rating equal to the elite one is not enough; the handle has to be above it, as the 95 of
    // the set-up is.
    SetRating(holder, kRstHandleBall, Mvs_GetSpinEliteRating());
    EXPECT_EQ(Hur_EvalDribbleTrap(holder), 0.0f) << "handle not above the elite rating";
    SetRating(holder, kRstHandleBall, 95);

    holder->ent.move->descriptor = &g_SpinMove;
    EXPECT_EQ(Hur_EvalDribbleTrap(holder), 0.0f) << "the spin starts the cool-down";
    EXPECT_GE(holder->heuristics->countdown, 8.0f);
    holder->ent.move->descriptor = nullptr;
    // The spin has just started a cool-down. It is cleared so that the last zero comes from the
    // missing third defender alone.
    holder->heuristics->countdown = 0.0f;

    Park(away[2], 2, -1.0f);
    EXPECT_EQ(Hur_EvalDribbleTrap(holder), 0.0f) << "two defenders";
}

} // namespace
