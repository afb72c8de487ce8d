// Screens: the arrival sector, the standing screen's length, the arrival's
// rate and slide, when a screen counts as set, and the screen contact: which
// pair the geometry picks, its refusals, the defender's slide into the pair
// and the rates by the Defense rating.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>

#include "Game/anim/AnimSample.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/sim/SimTimer.h"
#include "moves/contact_fixture.h"

namespace {

using contact_moves::AnimLength;
using contact_moves::ParamsOf;

// Sets a screener at the origin and a defender beside him, and checks the screen first and then
// the contact between the two. A start call picks sector or pair, rate and slide, and leaves them
// in the move's parameter block, which the tests read back beside the clip playing. The contact
// takes the place of the screener's screen move and links both players as partners. Pair choice
// draws from the shared random generator, so a test that needs to know the pair saves the
// generator, looks at the choice and restores it before the real start.
constexpr int kRunClip = 2042;   // the players' run band, 541.79 cm/s at rate 1

class Screens : public ContactGame {
protected:
    SimPlayer* screener = nullptr;
    SimPlayer* defender = nullptr;

    void SetUp() override
    {
        ContactGame::SetUp();
        Court();
        screener = Home(3);
        defender = Away(1);
        // A ball holder is refused a screen, so the ball is made loose before any test.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Face(screener, 0.0f, 0.0f, 0);
    }

    // Valid only while the player is in the screen move; once the contact has started, the same
    // block is read through Contact.
    ScreenParams* Params(SimPlayer* p) { return ParamsOf<ScreenParams>(p->ent.move); }

    // The screener's second layer runs at the rate of the run band.
    void Running(SimPlayer* p, float rate) { Anim_SetChannels(p->ent.anim, Anim_Ref(kRunClip), 1, 1, 0.0f, rate); }
    // The run band's rate that gives the speed (cm/s).
    float RateFor(SimPlayer* p, float speed)
    {
        // The clip covers rootSpeed times the player's scale per second at rate 1, so the wanted
        // speed is divided by that. At scale 1, 27 cm/s needs 27 / 541.79, about 0.05.
        const KAnimHeader* h = KAnim_PeekHeader(Anim_Ref(kRunClip));
        return speed / (h->rootSpeed * p->ent.scale);
    }
};

TEST_F(Screens, TheSectorIsTheTurnFromTheApproachToTheScreensFacing)
{
    struct Case {
        float spot[3];
        float facingPoint[3];
        int32_t sector;
    };
    const float from[3] = {0.0f, 0.0f, 0.0f};
    // Approach along +z; facing +z (no turn), +x (a quarter turn, sector 4),
    // just short of -z (sector 7) and -x (three quarters, sector 12).
    const Case cases[] = {{{0, 0, 200}, {0, 0, 400}, 0},
                          {{0, 0, 200}, {200, 0, 200}, 4},
                          {{0, 0, 200}, {10, 0, 0}, 7},
                          {{0, 0, 200}, {-200, 0, 200}, 12}};
    for (const Case& c : cases) {
        // Both outputs start at values no case expects, so one left unwritten fails.
        int32_t sector = -2;
        float travel = -1.0f;
        EXPECT_EQ(Mvs_ChooseScreenSector(from, c.facingPoint, c.spot, &sector, &travel), 1);
        EXPECT_EQ(sector, c.sector) << c.facingPoint[0];
        EXPECT_GT(travel, 0.0f);
    }
    // This spot is only about 22 cm from the start, too short an approach: the call returns 0 and
    // overwrites the sector with -1. The travel pointer may be null.
    const float near[3] = {10.0f, 0.0f, 20.0f};
    int32_t sector = 5;
    EXPECT_EQ(Mvs_ChooseScreenSector(from, from, near, &sector, nullptr), 0);
    EXPECT_EQ(sector, -1);
}

TEST_F(Screens, ASlowArrivalGetsTheStandingScreenForExactlyItsTime)
{
    const float spot[3] = {0.0f, 0.0f, 0.0f};
    // At 27 cm/s he is too slow for an arrival, so the sector 4 asked for below is dropped and -1,
    // the standing screen, is stored.
    Running(screener, RateFor(screener, 27.0f));
    ASSERT_EQ(Mvs_StartScreen(&screener->ent, 4, 16384, spot, 2.0f), 1);
    EXPECT_EQ(Params(screener)->sector, -1);
    EXPECT_EQ(Playing(&screener->ent), kScreenStandingAnim);
    const float length = AnimLength(Anim_Ref(kScreenStandingAnim));
    ASSERT_GT(length, 0.0f);
    // Length over time makes the clip last exactly as long as asked: a 3 s clip for 2 s would run
    // at 1.5.
    EXPECT_FLOAT_EQ(Params(screener)->rate, length / 2.0f);
    EXPECT_FLOAT_EQ(screener->ent.anim->chanA.rate, length / 2.0f);
    EXPECT_EQ(Anim_GetFacing(&screener->ent), 16384);
    EXPECT_EQ(Mvs_IsSettingScreen(&screener->ent), 1);
    // A standing screen counts as set from its first moment, unlike an arrival, which has to play
    // most of its clip first.
    EXPECT_EQ(Mvs_IsScreenSet(&screener->ent), 1);
    EXPECT_EQ(Mvs_IsScreenSetOrNone(&screener->ent), 1);
    EXPECT_TRUE(Mvs_IsLocked(screener->ent.move));
}

TEST_F(Screens, AStandingScreenOfNoTimeLastsAFrameInsteadOfDividingByZero)
{
    const float spot[3] = {0.0f, 0.0f, 0.0f};
    ASSERT_EQ(Mvs_StartScreen(&screener->ent, -1, 0, spot, 0.0f), 1);
    const float length = AnimLength(Anim_Ref(kScreenStandingAnim));
    EXPECT_TRUE(std::isfinite(Params(screener)->rate));
    // A time of zero is taken as one frame of 1/60 s, so the rate is the length times 60 and stays
    // finite.
    EXPECT_FLOAT_EQ(Params(screener)->rate, length * 60.0f);
}

TEST_F(Screens, ABallHolderOrALockedPlayerSetsNoScreen)
{
    const float spot[3] = {0.0f, 0.0f, 0.0f};
    Mvs_SetLocked(screener->ent.move, true);
    EXPECT_EQ(Mvs_StartScreen(&screener->ent, -1, 0, spot, 1.0f), 0);
    EXPECT_EQ(Mvs_IsSettingScreen(&screener->ent), 0);
    // Unlocked again so that the second refusal can only come from the ball.
    Mvs_SetLocked(screener->ent.move, false);
    Sim_AttachBall(g_SimBall, screener);
    EXPECT_EQ(Mvs_StartScreen(&screener->ent, -1, 0, spot, 1.0f), 0);
    EXPECT_EQ(Mvs_IsSettingScreen(&screener->ent), 0);
}

TEST_F(Screens, AnArrivalSlidesAtMostThreeFeetAndItsRateOnlySetsTheSlideTime)
{
    struct Case {
        float runRate;
        float rate;
    };
    // A fast screener at three times the arrival's speed, a slow one at half.
    const AnimRef arrival = Anim_Ref(g_ScreenAnims[0].animation);
    const float own = g_ScreenAnims[0].rootSpeed;
    ASSERT_GT(own, 0.0f);
    // The slide is to be over when the clip reaches this event, so the expected slide times below
    // are worked out from it.
    const float arrive = Anim_FindEventTime(arrival, 53, 0.0f);
    ASSERT_TRUE(std::isfinite(arrive));
    // Four times the clip's own speed is cut to a rate of 3, and 31 cm/s is raised to 0.5. The
    // slow case has to stay above the speed at which the standing screen takes over; 27 cm/s
    // already gets that one.
    const Case cases[] = {{RateFor(screener, 4.0f * own), 3.0f}, {RateFor(screener, 31.0f), 0.5f}};
    for (const Case& c : cases) {
        // The screen of the round before has left him locked, and a locked player is refused.
        Mvs_SetLocked(screener->ent.move, false);
        Face(screener, 0.0f, 0.0f, 0);
        Running(screener, c.runRate);
        // The spot lies 200 cm aside the arrival's end point.
        AnimRootSample travel{};
        // The root offset over the whole clip is where the arrival would end by itself. Putting
        // the spot 200 cm to the side leaves a gap of 200, which the slide cuts to 91.44 cm, three
        // feet of 30.48.
        Anim_GetRootOffset(arrival, &travel, 0.0f, AnimLength(arrival));
        const float spot[3] = {travel.x + 200.0f, 0.0f, travel.z};
        ASSERT_EQ(Mvs_StartScreen(&screener->ent, 0, 0, spot, 1.0f), 1);
        const ScreenParams* p = Params(screener);
        EXPECT_EQ(p->sector, 0);
        EXPECT_NEAR(std::hypot(p->slideX, p->slideZ), 91.44f, 1e-3f);
        EXPECT_NEAR(p->rate, c.rate, 1e-4f);
        // An event at 0.6 s would give a slide of 0.2 s at rate 3 and 1.2 s at rate 0.5. The clip
        // itself keeps playing at 1, as the last check shows.
        EXPECT_NEAR(p->slideTime, arrive / c.rate, 1e-4f);
        EXPECT_FLOAT_EQ(screener->ent.anim->chanA.rate, 1.0f);
    }
}

TEST_F(Screens, AnArrivalIsSetFromSevenTenthsOfItsAnimation)
{
    Running(screener, 1.0f);
    const float spot[3] = {0.0f, 0.0f, 100.0f};
    ASSERT_EQ(Mvs_StartScreen(&screener->ent, 0, 0, spot, 1.0f), 1);
    const float length = AnimLength(screener->ent.anim->chanA.anim);
    ASSERT_GT(length, 0.0f);
    // The clip time is written directly to test both sides of the limit; 0.7 itself already counts
    // as set.
    screener->ent.anim->chanA.time = 0.69f * length;
    EXPECT_EQ(Mvs_IsScreenSet(&screener->ent), 0);
    EXPECT_EQ(Mvs_IsScreenSetOrNone(&screener->ent), 0);
    screener->ent.anim->chanA.time = 0.7f * length;
    EXPECT_EQ(Mvs_IsScreenSet(&screener->ent), 1);
    // Outside the screen move: not set, but "set or none".
    EXPECT_EQ(Mvs_IsScreenSet(&Home(1)->ent), 0);
    EXPECT_EQ(Mvs_IsScreenSetOrNone(&Home(1)->ent), 1);
}

TEST_F(Screens, AfterTheArrivalTheScreenerStandsPlantedForOneSecond)
{
    Running(screener, 1.0f);
    const float spot[3] = {0.0f, 0.0f, 100.0f};
    ASSERT_EQ(Mvs_StartScreen(&screener->ent, 0, 0, spot, 1.0f), 1);
    // Kept before the end function is called, since that call replaces the clip on the channel
    // with the standing one.
    const AnimRef arrival = screener->ent.anim->chanA.anim;
    Mvs_ScreenEndFunction(&screener->ent, arrival, 1, 1);
    // He remains in the screen move: its parameters are rewritten as a standing screen of one
    // second, with sector -1.
    ASSERT_EQ(Mvs_IsSettingScreen(&screener->ent), 1);
    EXPECT_EQ(Params(screener)->sector, -1);
    EXPECT_FLOAT_EQ(Params(screener)->rate, AnimLength(Anim_Ref(kScreenStandingAnim)) / 1.0f);
    EXPECT_EQ(Playing(&screener->ent), kScreenStandingAnim);
}

// ---------------------------------------------------------------------------
// Screen contact

class ScreenContact : public Screens {
protected:
    // An ASSERT in a helper leaves only the helper, so after a failed start the calling test would
    // still run on.
    void SetScreen()
    {
        const float spot[3] = {0.0f, 0.0f, 0.0f};
        ASSERT_EQ(Mvs_StartScreen(&screener->ent, -1, 0, spot, 2.0f), 1);
    }

    // The defender at (dx, dz) from the screener, running across at vx.
    void DefenderAt(float dx, float dz, float vx, int32_t facing)
    {
        // The court's length runs along z, so dz is the depth that picks the kind of contact, and
        // the speed across the court is the x component set next.
        Face(defender, dx, dz, facing);
        defender->ent.body->velocity[0] = vx;
    }

    int Direction() const { return screener->team->gameState->Direction; }
    ScreenContactParams* Contact(SimPlayer* p) { return ParamsOf<ScreenContactParams>(p->ent.move); }
};

TEST_F(ScreenContact, ADefenderNotCrossingTowardTheScreenerGetsNoPair)
{
    // Standing on the screener's spot without any sideways speed gives no side to come from, and
    // the answer is a null row.
    DefenderAt(0.0f, 0.0f, 0.0f, 0);
    int32_t kind = 0;
    EXPECT_EQ(Mvs_SelectScreenPair(&defender->ent, &screener->ent, &kind), nullptr);
    // Moving away across the court.
    DefenderAt(50.0f, 0.0f, 200.0f, 0);
    EXPECT_EQ(Mvs_SelectScreenPair(&defender->ent, &screener->ent, &kind), nullptr);
}

TEST_F(ScreenContact, TheDepthAlongTheCourtPicksTheKind)
{
    struct Case {
        float depth;
        bool level;
        bool deep;
    };
    // The level band runs from -27.432 to 9.144 and includes both ends. Outside it, -40 and 20 are
    // shallow, and from 30.48 on the depth is deep. For level rows the last column is not read.
    const Case cases[] = {{-27.432f, true, false}, {9.144f, true, false}, {0.0f, true, false},
                          {-40.0f, false, false},  {20.0f, false, false}, {30.48f, false, true},
                          {60.0f, false, true}};
    const int kShallow[] = {1454, 509, 1455, 510, 1875, 1876};
    const int kDeep[] = {2391, 1863, 197, 2392, 1864, 198, 883, 884};
    const int kLevel[] = {1625, 2148, 1707, 185, 1626, 2149, 1708, 186};
    auto in = [](int n, const int* list, size_t count) {
        for (size_t i = 0; i < count; ++i)
            if (list[i] == n)
                return true;
        return false;
    };
    for (const Case& c : cases)
        for (int draw = 0; draw < 8; ++draw) {
            // Depth is multiplied by the team's direction, so the same table holds whichever
            // basket the team attacks.
            DefenderAt(50.0f, c.depth * float(Direction()), -200.0f, 0);
            int32_t kind = 0;
            const ScreenPairRow* row = Mvs_SelectScreenPair(&defender->ent, &screener->ent, &kind);
            ASSERT_NE(row, nullptr);
            if (c.level) {
                EXPECT_EQ(kind, 1) << c.depth;
                EXPECT_TRUE(in(row->animation, kLevel, std::size(kLevel))) << c.depth;
            } else {
                // Shallow and deep contacts share kinds 2 and 3; only the animation lists tell
                // them apart.
                EXPECT_TRUE(kind == 2 || kind == 3) << c.depth;
                EXPECT_TRUE(c.deep ? in(row->animation, kDeep, std::size(kDeep)) : in(row->animation, kShallow, std::size(kShallow)))
                    << c.depth << " " << row->animation;
            }
        }
}

TEST_F(ScreenContact, TheSideFollowsWhereTheDefenderComesFrom)
{
    // The first half of the level list above; its other four belong to a defender who comes from
    // the opposite side.
    const int kSideA[] = {1625, 2148, 1707, 185};
    auto sideA = [&](int n) {
        for (int k : kSideA)
            if (k == n)
                return true;
        return false;
    };
    const float dir = float(Direction());
    // Place and speed are both turned by the direction, so he still runs toward the screener. With
    // only one of them turned he would be moving away and get no pair.
    DefenderAt(50.0f * dir, 0.0f, -200.0f * dir, 0);
    const ScreenPairRow* a = Mvs_SelectScreenPair(&defender->ent, &screener->ent, nullptr);
    DefenderAt(-50.0f * dir, 0.0f, 200.0f * dir, 0);
    const ScreenPairRow* b = Mvs_SelectScreenPair(&defender->ent, &screener->ent, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(sideA(a->animation));
    EXPECT_FALSE(sideA(b->animation));
}

TEST_F(ScreenContact, ACaughtDefenderAndTheScreenerPlayThePairAndTheDefenderSlidesIn)
{
    SetScreen();
    // Level with the screener, coming across from +x; both roughly facing as
    // the pair wants them.
    DefenderAt(60.0f, 0.0f, -300.0f, 0);
    Anim_Start(&defender->ent, Anim_Ref(kRunClip), 1, 1, 0.0f, kAnimBlendTime, 1.0f);
    // The look at the pair uses up random numbers. Putting the generator back makes the start
    // below draw the same row, on which all expected values rest.
    ZkRandom saved = g_GameRandom;
    const ScreenPairRow* row = Mvs_SelectScreenPair(&defender->ent, &screener->ent, nullptr);
    ASSERT_NE(row, nullptr);
    g_GameRandom = saved;
    const KAnimPairPlacement place = KAnim_GetPairPlacement(KAnim_GetPairDirectory(Anim_Ref(row->animation)));
    const int32_t a = ZkMath_ATan2Angle(60.0f, 0.0f);
    // Turns the pair so that its own bearing falls on the real one from screener to defender, here
    // 16384. The difference is wrapped to 16 bits: a row angle of -20000 would give 36384, which
    // becomes -29152.
    const int32_t turn = ZkMath_Signed16(a - row->angle);
    Anim_SetFacing(&screener->ent, turn);
    // The pair's placement holds the defender's heading relative to the screener, so the same turn
    // is added to it. Both must roughly face this way or the contact is refused.
    Anim_SetFacing(&defender->ent, place.angle + turn);

    ASSERT_EQ(Mvs_StartScreenContact(&defender->ent, &screener->ent), 1);
    EXPECT_EQ(Mvs_IsHeldByScreen(&defender->ent), 1);
    EXPECT_EQ(Mvs_IsHeldByScreen(&screener->ent), 1);
    // Held and setting exclude each other: the contact has replaced the screener's screen move.
    EXPECT_EQ(Mvs_IsSettingScreen(&screener->ent), 0);
    EXPECT_EQ(Mvs_GetScreenPartner(&defender->ent), &screener->ent);
    EXPECT_EQ(Mvs_GetScreenPartner(&screener->ent), &defender->ent);
    EXPECT_EQ(Mvs_IsLevelScreenContact(&defender->ent), 1);
    // Member 0 of the pair is the screener's part and member 1 the defender's.
    EXPECT_EQ(Playing(&screener->ent), Member(row->animation, 0));
    EXPECT_EQ(Playing(&defender->ent), Member(row->animation, 1));
    EXPECT_FLOAT_EQ(defender->ent.anim->chanA.rate, 1.2f);

    // Over his blend time the defender slides onto the pair's place.
    const float sn = ZkMath_Sin(turn), cs = ZkMath_Cos(turn);
    const float s = screener->ent.scale;
    // The pair's offset is turned with the pair and scaled by the screener's size. For a turn of
    // 16384 the sine is 1 and the cosine 0, so the offset's z becomes the world's x and its x the
    // negative world z.
    const float wantX = screener->ent.body->position[0] + (place.z * sn + place.x * cs) * s;
    const float wantZ = screener->ent.body->position[2] + (place.z * cs - place.x * sn) * s;
    ScreenContactParams* c = Contact(defender);
    // Only the defender's update is called, until his slide has run its time; the limit of 60
    // keeps the loop finite.
    for (int i = 0; i < 60 && c->slideTime < c->slideDuration; ++i)
        Mvs_ScreenContactUpdate(&defender->ent);
    EXPECT_NEAR(defender->ent.body->position[0], wantX, 0.01f);
    EXPECT_NEAR(defender->ent.body->position[2], wantZ, 0.01f);
    // The screener is the fixed point of the pair and gets no slide.
    EXPECT_EQ(Contact(screener)->slideDuration, 0.0f);
}

TEST_F(ScreenContact, ALockedOrMisturnedDefenderIsRefusedAndNothingChanges)
{
    SetScreen();
    // Facing half a turn from the heading every level pair wants of him.
    DefenderAt(60.0f, 0.0f, -300.0f, 16384);
    // The position is compared exactly afterwards, since a refusal must come before anything is
    // moved; the screener also has to be still in his screen.
    const float x = defender->ent.body->position[0];
    EXPECT_EQ(Mvs_StartScreenContact(&defender->ent, &screener->ent), 0);
    EXPECT_EQ(Mvs_IsHeldByScreen(&defender->ent), 0);
    EXPECT_EQ(Mvs_IsSettingScreen(&screener->ent), 1);
    EXPECT_EQ(defender->ent.body->position[0], x);
    Mvs_SetLocked(defender->ent.move, true);
    EXPECT_EQ(Mvs_StartScreenContact(&defender->ent, &screener->ent), 0);
}

TEST_F(ScreenContact, TheRatesFollowTheDefenseRatingAndReleaseNeverBelowPointEight)
{
    EXPECT_FLOAT_EQ(Mvs_GetScreenHoldRate(0), 0.8f);
    EXPECT_FLOAT_EQ(Mvs_GetScreenHoldRate(99), 1.4f);
    // The hold rate does not rise in a straight line: 0.75 * 99 is cut to 74, where a line from
    // 0.8 to 1.4 would give about 1.25 and not 1.15. It gains 0.35 over the first three quarters
    // and 0.25 over the last.
    EXPECT_NEAR(Mvs_GetScreenHoldRate(int32_t(0.75f * 99.0f)), 1.15f, 0.01f);
    struct Case {
        int32_t kind, defense;
        float draw, rate;
    };
    // Columns are kind, Defense rating, draw and rate. For a level contact, kind 1, a rating of 50
    // sits on the floor of 0.8 whatever the draw. For kind 3 at 100, a draw of 1 takes 0.2 off the
    // 1.6.
    const Case cases[] = {{1, 100, 0.0f, 1.2f}, {1, 85, 0.0f, 1.0f}, {1, 50, 0.0f, 0.8f}, {1, 50, 0.99f, 0.8f},
                          {3, 100, 0.0f, 1.6f}, {3, 100, 1.0f, 1.4f}, {3, 50, 1.0f, 0.8f}, {3, 60, 0.5f, 1.15f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mvs_GetScreenReleaseRate(c.kind, c.defense, c.draw), c.rate, 1e-4f)
            << c.kind << " " << c.defense << " " << c.draw;
}

} // namespace

namespace {

TEST_F(ScreenContact, AHeldPlayerIsReleasedOnlyOnceThePairsReleasePointHasPassed)
{
    SetScreen();
    DefenderAt(60.0f, 0.0f, -300.0f, 0);
    const ZkRandom saved = g_GameRandom;
    const ScreenPairRow* row = Mvs_SelectScreenPair(&defender->ent, &screener->ent, nullptr);
    ASSERT_NE(row, nullptr);
    // Restored so that the contact starts with the row just looked at, for which the facings below
    // are worked out.
    g_GameRandom = saved;
    const KAnimPairPlacement place = KAnim_GetPairPlacement(KAnim_GetPairDirectory(Anim_Ref(row->animation)));
    const int32_t turn = ZkMath_Signed16(ZkMath_ATan2Angle(60.0f, 0.0f) - row->angle);
    Anim_SetFacing(&screener->ent, turn);
    Anim_SetFacing(&defender->ent, place.angle + turn);
    ASSERT_EQ(Mvs_StartScreenContact(&defender->ent, &screener->ent), 1);

    // Event 3 in the defender's own clip marks the release point; the two clip times below are set
    // around it.
    const float release = Anim_FindEventTime(defender->ent.anim->chanA.anim, 3, 0.0f);
    ASSERT_TRUE(std::isfinite(release));
    defender->ent.anim->chanA.time = release - 0.05f;
    EXPECT_EQ(Mvs_ReleaseFromScreen(&defender->ent), 0);
    EXPECT_EQ(Mvs_IsHeldByScreen(&defender->ent), 1);
    // The point itself is enough: at 0.05 s before it the call returns 0 and keeps him held, and
    // at exactly this time it lets him go.
    defender->ent.anim->chanA.time = release;
    EXPECT_EQ(Mvs_ReleaseFromScreen(&defender->ent), 1);
    EXPECT_EQ(Mvs_IsHeldByScreen(&defender->ent), 0);
    // The screener of a level contact goes on at his release rate.
    ASSERT_EQ(Mvs_IsHeldByScreen(&screener->ent), 1);
    // The limits are the lowest and highest level release rates in the table of the test before,
    // 0.8 and 1.2, so the check holds whatever his Defense rating.
    EXPECT_GE(screener->ent.anim->chanA.rate, 0.8f);
    EXPECT_LE(screener->ent.anim->chanA.rate, 1.2f);
    // Both channels take the new rate, so they stay in step with each other.
    EXPECT_EQ(screener->ent.anim->chanA.rate, screener->ent.anim->chanB.rate);
    // A player who is in no screen contact is not released, and the call answers 0.
    EXPECT_EQ(Mvs_ReleaseFromScreen(&Home(1)->ent), 0);
}

} // namespace
