// The ball handler who runs into a defender: held up when he pushes straight
// on, sliding around when he turns the stick, let go when he turns away, the
// screen or the ball ends it, and the lines keep him stopped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/zkmath.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/Moves.h"
#include "Game/moves/ScreenMoves.h"
#include "Game/physics/Collision.h"
#include "Game/teamai/UserControl.h"
#include "teamai/court_fixture.h"

namespace {

constexpr float kMinusInf = -std::numeric_limits<float>::infinity();
constexpr float kDt = 1.0f / 60.0f;
constexpr int32_t kDeg = 65536 / 360;

class HandlerContact : public TenPlayerCourt {
public:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        g_GameSettings.RuleOutOfBounds = 0;
        Anim_TimerAdvanceRoot(5.0f);
        Handler(home[0], away[0]);
    }
    void TearDown() override
    {
        for (SimPlayer* q : Players())
            q->ent.move->handlerContact = MoveHandlerContact{};
        TenPlayerCourt::TearDown();
    }

    // The handler with the ball 600 cm out from the basket his team attacks,
    // the defender a step ahead, both rated alike.
    void Handler(SimPlayer* handler, SimPlayer* defender)
    {
        p = handler;
        a = defender;
        if (g_SimBall->holder != &p->ent)
            GiveBall(p);
        g_OffenseTeam = p->team;
        g_DefenseTeam = a->team;
        attack = float(Direction(p));
        approach = attack > 0.0f ? 0 : 0x8000;
        At(0.0f, 600.0f);
        SetRating(p, kRstHandleBall, 60);
        SetRating(a, kRstDefense, 60);
        p->ent.collision->contactTime = -100.0f;
        Con(p)->controlFlags = 0;
    }
    // x across, d out from the attacked basket; the defender 60 cm nearer it.
    void At(float x, float d)
    {
        Place(p, x, attack * (kBasketZ - d));
        Place(a, x, attack * (kBasketZ - d + 60.0f));
        Anim_SetFacing(&p->ent, approach);
    }
    // What the collision code writes when he runs into the defender.
    void Contact()
    {
        MoveHandlerContact& k = K();
        k.opponent = &a->ent;
        k.contactHeading = approach;
        k.approachHeading = approach;
        k.isNew = 1;
        const float* at = PosOf(a->ent);
        k.point[0] = at[0];
        k.point[1] = 0.0f;
        k.point[2] = at[2];
    }
    // The stick turned by the angle from the way he came in, pushed fully.
    void Stick(int32_t turn)
    {
        Con(p)->desiredHeading = uint32_t(approach + turn) & 0xFFFFu;
        Con(p)->desiredSpeed = 1.0f;
    }
    static void Frame(float dt = kDt) { Anim_TimerAdvanceRoot(dt); }
    void Run(float dt = kDt)
    {
        Frame(dt);
        Con_UpdateBallHandlerContact(p);
    }
    MoveHandlerContact& K() { return p->ent.move->handlerContact; }
    static ControlRecord* Con(SimPlayer* q) { return q->ent.control; }
    AiRecord* Ai() { return p->ent.ai; }
    static int32_t Signed(int32_t a) { return int32_t(int16_t(uint16_t(a & 0xFFFF))); }

    SimPlayer* p = nullptr;
    SimPlayer* a = nullptr;
    float attack = 1.0f;
    int32_t approach = 0;
};

TEST_F(HandlerContact, TheCurvesFollowTheRatingGap)
{
    struct Case {
        int32_t handle, defense;
        float hold, around;
    } cases[] = {
        {60, 60, 0.6f, 0.4f},   {80, 60, 0.45f, 0.25f}, {90, 55, 0.45f, 0.25f}, {40, 60, 0.75f, 0.55f},
        {30, 65, 0.75f, 0.55f}, {63, 60, 0.57f, 0.37f}, {53, 60, 0.67f, 0.47f}, {70, 60, 0.5f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handle << " against " << c.defense);
        SetRating(p, kRstHandleBall, c.handle);
        SetRating(a, kRstDefense, c.defense);
        EXPECT_NEAR(Con_HoldTime(p, &a->ent), c.hold, 1e-5f);
        EXPECT_NEAR(Con_GoAroundTime(p, &a->ent), c.around, 1e-5f);
    }
    // Without a defender the gap is 0.
    EXPECT_NEAR(Con_HoldTime(p, nullptr), 0.6f, 1e-5f);
    EXPECT_NEAR(Con_GoAroundTime(p, nullptr), 0.4f, 1e-5f);
}

TEST_F(HandlerContact, PushingStraightOnHoldsHimForTheHoldTime)
{
    for (const int32_t handle : {60, 80}) {
        SCOPED_TRACE(handle);
        K() = MoveHandlerContact{};
        SetRating(p, kRstHandleBall, handle);
        Contact();
        Stick(20 * kDeg);
        Con(p)->inputFlags |= kConInputSprint;
        Run();
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
        EXPECT_NEAR(K().timer, handle == 60 ? 0.6f : 0.45f, 1e-5f);
        EXPECT_EQ(Ai()->contactStopped, 1);
        EXPECT_EQ(Ai()->contactSlide, 0);
        EXPECT_FALSE(Con(p)->inputFlags & kConInputSprint);
        EXPECT_EQ(K().isNew, 0);
        EXPECT_EQ(K().sideChosen, 1);
        EXPECT_NEAR(K().time, kDt, 1e-6f);
        // The side heading is turned 50 degrees further out.
        const int32_t s = Signed(K().sideHeading);
        EXPECT_GE(s > 0 ? s : -s, 50 * 65536 / 360);

        // Still pushing: the hold goes on, the sprint stays off.
        Con(p)->inputFlags |= kConInputSprint;
        Con(p)->desiredSpeed = 1.0f;
        Run();
        EXPECT_EQ(K().opponent, &a->ent);
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
        EXPECT_FALSE(Con(p)->inputFlags & kConInputSprint);
        EXPECT_NEAR(K().time, 2.0f * kDt, 1e-6f);
    }
}

TEST_F(HandlerContact, TurningTheStickSlidesHimAroundOnTheChosenSide)
{
    Contact();
    Stick(45 * kDeg);
    Run();
    // Between the stick and straight back: 123.75 degrees off the way he came in.
    const int32_t side = approach + 22528;
    EXPECT_LE(std::abs(Signed(K().sideHeading - side)), 4);
    EXPECT_EQ(Con(p)->desiredHeading, uint32_t(K().sideHeading) & 0xFFFFu);
    EXPECT_NEAR(K().timer, 0.4f, 1e-5f);
    EXPECT_EQ(Ai()->contactSlide, 1);
    EXPECT_EQ(Ai()->contactStopped, 0);
    EXPECT_EQ(Ai()->slideHeadingA, uint32_t(K().sideHeading));

    // The side stays for the rest of the contact, whatever the stick does.
    const int32_t chosen = K().sideHeading;
    Stick(-60 * kDeg);
    Run();
    EXPECT_EQ(K().sideHeading, chosen);
    EXPECT_EQ(Con(p)->desiredHeading, uint32_t(chosen) & 0xFFFFu);
}

TEST_F(HandlerContact, TurningAwayEndsTheOutcomeAndTheContactNextFrame)
{
    Contact();
    Stick(120 * kDeg);
    Run();
    EXPECT_EQ(K().timer, kMinusInf);
    EXPECT_EQ(K().opponent, &a->ent);
    EXPECT_EQ(Ai()->contactStopped, 0);
    EXPECT_EQ(Ai()->contactSlide, 0);
    Run();
    EXPECT_EQ(K().opponent, nullptr);
    EXPECT_EQ(K().time, 0.0f);
}

TEST_F(HandlerContact, TheContactEndsAtOnceForAScreenTheBallOrALock)
{
    struct Case {
        const char* name;
        void (*apply)(HandlerContact*);
    } cases[] = {
        {"defender held by a screen",
         [](HandlerContact* t) { t->a->ent.move->descriptor = &g_ScreenContactMoveDesc; }},
        {"ball gone", [](HandlerContact* t) { t->GiveBall(t->a); }},
        {"move locked", [](HandlerContact* t) { Mvs_SetLocked(t->p->ent.move, true); }},
        {"window closed", [](HandlerContact* t) { t->Frame(0.7f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MoveDescriptor* was = a->ent.move->descriptor;
        K() = MoveHandlerContact{};
        if (g_SimBall->holder != &p->ent)
            GiveBall(p);
        Contact();
        Stick(0);
        Run();
        ASSERT_EQ(Ai()->contactStopped, 1);
        c.apply(this);
        Run();
        EXPECT_EQ(K().opponent, nullptr);
        EXPECT_EQ(K().timer, kMinusInf);
        EXPECT_EQ(K().time, 0.0f);
        EXPECT_EQ(Ai()->contactStopped, 0);
        a->ent.move->descriptor = was;
        Mvs_SetLocked(p->ent.move, false);
    }
}

TEST_F(HandlerContact, NearALineOrJustAfterABumpTheStickCannotGetHimPast)
{
    struct Case {
        const char* name;
        int rule;
        float x;            // across; 712 is 50 cm inside the sideline
        float bumpAgo;      // s since the collision body's contact
        int32_t turn;       // degrees
        bool held;
    } cases[] = {
        {"near the line, 95 degrees", 1, 712.0f, 100.0f, 95, true},
        {"near the line, 105 degrees", 1, 712.0f, 100.0f, 105, false},
        {"just bumped, 95 degrees", 1, 0.0f, 0.2f, 95, true},
        {"bumped a while ago", 1, 0.0f, 0.5f, 95, false},
        {"rule off", 0, 712.0f, 0.2f, 95, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GameSettings.RuleOutOfBounds = c.rule;
        K() = MoveHandlerContact{};
        Ai()->contactStopped = 0;
        At(c.x, 600.0f);
        Contact();
        Stick(c.turn * kDeg);
        Frame(1.0f / 120.0f);
        p->ent.collision->contactTime = g_SimTime - c.bumpAgo;
        Con_UpdateBallHandlerContact(p);
        EXPECT_EQ(Ai()->contactStopped, c.held ? 1 : 0);
        // A blocked frame counts at least 0.018 s.
        EXPECT_NEAR(K().time, c.held ? 0.018f : 1.0f / 120.0f, 1e-6f);
    }
}

TEST_F(HandlerContact, HeIsHeldUpWhicheverWayHisTeamAttacks)
{
    for (int team = 0; team < 2; ++team) {
        SCOPED_TRACE(team);
        if (team)
            Handler(away[0], home[0]);
        K() = MoveHandlerContact{};
        Contact();
        Stick(0);
        Run();
        EXPECT_EQ(Ai()->contactStopped, 1);
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    }
}

TEST_F(HandlerContact, FromBehindTheFootLineHeIsNotHeldButTheDefenceGetsNoOutcome)
{
    // A foot short of 91.44 cm into the frontcourt: no straight-on hold.
    At(0.0f, kBasketZ - 50.0f);
    Contact();
    Stick(0);
    Run();
    EXPECT_EQ(Ai()->contactStopped, 0);
    EXPECT_EQ(Ai()->contactSlide, 1);

    // A defence player with the ball chooses his side and nothing more.
    K() = MoveHandlerContact{};
    At(0.0f, 600.0f);
    Ai()->contactSlide = 0;
    g_OffenseTeam = a->team;
    Contact();
    Stick(0);
    Run();
    EXPECT_EQ(K().sideChosen, 1);
    EXPECT_EQ(K().timer, 0.0f);   // never set by an outcome
    EXPECT_EQ(Ai()->contactStopped, 0);
    EXPECT_EQ(Ai()->contactSlide, 0);
}

TEST_F(HandlerContact, ASecondContactChoosesItsSideAndStartAfresh)
{
    Contact();
    Stick(45 * kDeg);
    Run();
    Stick(150 * kDeg);
    Run();
    Run();
    ASSERT_EQ(K().opponent, nullptr);
    Frame(2.0f);

    Contact();
    Stick(-45 * kDeg);
    Run();
    EXPECT_EQ(Ai()->contactSlide, 1);
    EXPECT_NEAR(K().start, g_SimTime, 1e-5f);
    // Turned the other way, the other side.
    EXPECT_LE(std::abs(Signed(K().sideHeading - (approach - 22528))), 4);
    // The slide lasts its 0.4 s, not one frame.
    Run();
    EXPECT_EQ(K().opponent, &a->ent);
    EXPECT_EQ(Ai()->contactSlide, 1);
}

TEST_F(HandlerContact, EachFrameStepsTheContactOnce)
{
    Contact();
    Stick(0);
    Run();
    Con_UpdateBallHandlerContact(p);
    EXPECT_NEAR(K().time, kDt, 1e-6f);
    Run();
    EXPECT_NEAR(K().time, 2.0f * kDt, 1e-6f);
}

TEST_F(HandlerContact, ATakenOverUserGoesThroughTheStepOncePerFrame)
{
    // A user's ball handler whom the behaviours have taken over: both the
    // control section and the behaviour section ask for his contact.
    struct Case {
        const char* name;
        uint32_t controlFlags;
    } cases[] = {{"driven by the stick", 0u}, {"taken over", 0x80u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        K() = MoveHandlerContact{};
        Drive(p, 0);
        Con(p)->controlFlags = c.controlFlags;
        Contact();
        Stick(0);
        for (int f = 1; f <= 3; ++f) {
            Frame();
            Con(p)->controlFlags = c.controlFlags;
            Con_UpdatePlayers();
            Con(p)->controlFlags = c.controlFlags;
            Bhv_UpdateFrame(-1);
            ASSERT_EQ(K().opponent, &a->ent) << f;
            EXPECT_NEAR(K().time, float(f) * kDt, 1e-5f) << f;
        }
    }
}

} // namespace
