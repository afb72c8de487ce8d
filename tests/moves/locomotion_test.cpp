// Locomotion on a ten-player court: the class list by the player's
// situation, the set by his height, the band by speed and the record by turn
// angle; the sets of referees and coaches; players running to points by the
// root motion of their clips, at the pace their ratings give.
#include <algorithm>
#include <array>

#include "Game/teamai/Tactics.h"
#include "moves/moves_fixture.h"

namespace {

using namespace moves_test;
using Locomotion = MovesGame;

float Distance(const SimEntity& e, float x, float z)
{
    const float dx = e.body->position[0] - x;
    const float dz = e.body->position[2] - z;
    return std::sqrt(dx * dx + dz * dz);
}

int32_t AngleTo(const SimEntity& e, float x, float z)
{
    const float point[3] = {x, 0.0f, z};
    return Sim_GetAngleToPoint(&e, point);
}

TEST_F(Locomotion, TheHeightClassChoosesTheSet)
{
    StartCourt();
    struct Case {
        int inches;
        int klass;
        int idle;
    } cases[] = {{60, 0, 142}, {74, 0, 142}, {75, 1, 142}, {78, 1, 142}, {79, 2, 373},
                 {83, 2, 373}, {84, 3, 373}, {100, 3, 373}, {110, 3, 373}};
    SimPlayer* p = Team(g_HomeTeam)[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        p->record->height = uint16_t(c.inches);
        EXPECT_EQ(Mvs_PickHeightClassSet(&p->ent, g_LocoListDefault), g_LocoListDefault[c.klass].set);
        Steps(2);
        EXPECT_EQ(p->ent.move->locomotionClass, g_LocoListDefault);
        EXPECT_EQ(p->ent.move->locomotionSet, g_LocoListDefault[c.klass].set);
        EXPECT_EQ(PlayingB(p->ent), c.idle);
    }
    // A height between two classes (188 cm) takes the taller one.
    p->record->height = 74;
    const LocomotionHeightClass between[] = {{g_LocoListDefault[0].set, 0.0f, 187.0f},
                                             {g_LocoListDefault[1].set, 190.5f, kLocomotionTallest}};
    EXPECT_EQ(Mvs_PickHeightClassSet(&p->ent, between), g_LocoListDefault[1].set);
}

TEST_F(Locomotion, SpeedBandAndTurnAngleChooseTheRecord)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[2];   // 80 inches: the telling set
    Face(p, 0.0f, 0.0f, 0);
    Steps(2);
    ASSERT_EQ(p->ent.move->locomotionSet, g_LocoListDefault[2].set);
    EXPECT_EQ(PlayingB(p->ent), 373);
    // A slow start a quarter turn to the right: the clip that turns by 16384,
    // the facing held, the animation set back by the clip's turn.
    Steer(&p->ent, 0.2f, 16384);
    Step();
    EXPECT_EQ(PlayingB(p->ent), 4);
    EXPECT_EQ(p->ent.move->locomotionRecord->turn, 16384);
    EXPECT_TRUE(p->ent.move->moveFlags & kMoveFlagHeadingHeld);
    EXPECT_EQ(p->ent.move->heldHeading, 0);
    EXPECT_EQ(Anim_GetFacing(&p->ent), 0);
    EXPECT_EQ(p->ent.anim->heading, 0u);
    // Faster: the jog, then the run; the held facing goes back to the
    // animation heading.
    Steer(&p->ent, 0.5f, 0);
    Step();
    EXPECT_EQ(PlayingB(p->ent), 1019);
    EXPECT_FALSE(p->ent.move->moveFlags & kMoveFlagHeadingHeld);
    Steer(&p->ent, 0.9f, 0);
    Step();
    EXPECT_EQ(PlayingB(p->ent), 2042);
    // In the overlap of two bands the current one stays.
    Steer(&p->ent, 0.69f, 0);
    Step();
    EXPECT_EQ(PlayingB(p->ent), 2042);
    Steer(&p->ent, 0.6f, 0);
    Step();
    EXPECT_EQ(PlayingB(p->ent), 1019);
    Steer(&p->ent, 0.0f, 0);
    Step();
    EXPECT_EQ(PlayingB(p->ent), 373);
}

// Above the 0.97 at which the shortest players' set ends, the last band
// plays (not an empty slot), and the speed queries answer its pace.
TEST_F(Locomotion, ASpeedAboveTheLastBandRunsInTheLastBand)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[1];
    p->record->height = 72;
    Face(p, 0.0f, 0.0f, 0);
    Steer(&p->ent, 1.0f, 0);
    Steps(3);
    ASSERT_EQ(p->ent.move->locomotionSet, g_LocoListDefault[0].set);
    EXPECT_EQ(p->ent.move->locomotionBand, &g_LocoListDefault[0].set->bands[3]);
    EXPECT_EQ(PlayingB(p->ent), 2042);
    const float at97 = Mvs_GetLocomotionSpeed(&p->ent, 0, 0.97f);
    const float at100 = Mvs_GetLocomotionSpeed(&p->ent, 0, 1.0f);
    EXPECT_GT(at97, 0.0f);
    EXPECT_GT(at100, at97);
    const float rate = 0.8379f + (1.0f - 0.68f) / (0.97f - 0.68f) * (1.1f - 0.8379f);
    EXPECT_NEAR(at100, rate * p->ent.move->speedScale * kPace, 0.5f);
    // The standing clip has no locomotion speed.
    EXPECT_EQ(Mvs_GetLocomotionSpeed(&p->ent, 0, 0.0f), 0.0f);
}

TEST_F(Locomotion, TheBallHoldersListFollowsHisDribbleAndHand)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[0];
    ASSERT_EQ(g_SimBall->holder, &p->ent);
    PlayerGameRecord* r = Rst_GetGameRecord(p->record);
    ASSERT_NE(r, nullptr);
    ControlRecord* c = p->ent.control;
    MoveState* m = p->ent.move;
    struct Case {
        int bestHand;
        uint32_t input;
        int32_t tired;
        float breath;
        const LocomotionHeightClass* right;
        const LocomotionHeightClass* left;
    } cases[] = {
        {1, 0, 0, 1.0f, g_LocoListDribble[1], g_LocoListDribble[0]},
        {1, kConInputSprint, 0, 1.0f, g_LocoListSprintDribble[1], g_LocoListSprintDribble[0]},
        {1, kConInputSprint, 0, 0.0f, g_LocoListDribble[1], g_LocoListDribble[0]},
        {1, 0, 1, 1.0f, g_LocoListTiredDribble[1], g_LocoListTiredDribble[0]},
        {1, kConInputSprint, 1, 1.0f, g_LocoListTiredSprintDribble[1], g_LocoListTiredSprintDribble[0]},
        {1, 0x400, 0, 1.0f, g_LocoListFacingDribble[1], g_LocoListFacingDribble[0]},
        {1, kConInputTurnInPlace, 0, 1.0f, g_LocoListStandWithBall[1], g_LocoListStandWithBall[0]},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "input " << k.input << " tired " << k.tired);
        r->Tired = k.tired;
        r->Breath = k.breath;
        for (int hand = 1; hand >= 0; --hand) {
            p->record->bestHand = uint8_t(hand);
            m->stateFlags = (m->stateFlags & ~(kStateBallLeft | kStateBallRight)) | kStateLiveDribble;
            c->inputFlags = k.input;
            EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), hand ? k.right : k.left);
            EXPECT_EQ(m->stateFlags & (kStateBallLeft | kStateBallRight), hand ? kStateBallRight : kStateBallLeft);
            EXPECT_TRUE(c->inputFlags & kConInputLiveDribble);
        }
    }
    r->Tired = 0;
    // A hand already chosen stays.
    p->record->bestHand = 1;
    c->inputFlags = 0;
    m->stateFlags = (m->stateFlags & ~kStateBallRight) | kStateBallLeft | kStateLiveDribble;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), g_LocoListDribble[0]);
    // The inbounder with the ball.
    m->stateFlags |= kStateInbounder;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), g_LocoListInbound);
    m->stateFlags &= ~(kStateInbounder | kStateLiveDribble);
}

// Holding the ball without a dribble: the hold lists, and a pivot foot once
// a standing holder asks to turn; outside live play the start list, and the
// pivot bits go.
TEST_F(Locomotion, AStandingHolderPivotsOnAFootOnlyInLivePlay)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[0];
    MoveState* m = p->ent.move;
    Face(p, 0.0f, 300.0f, 0);
    Steps(2);
    m->stateFlags &= ~(kStateLiveDribble | kStateDribbleDead);
    m->holdMode = 0;
    ASSERT_TRUE(p->ent.anim->properties & kAnimPropStanding);
    EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), g_LocoListHold[0][0][0]);
    Steer(&p->ent, 0.5f, 8192);
    EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), g_LocoListHold[0][0][1]);
    EXPECT_TRUE(m->stateFlags & kStatePivotA);
    // The pivot foot stays chosen.
    Steer(&p->ent, 0.5f, -8192);
    EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), g_LocoListHold[0][0][1]);
    m->stateFlags &= ~kStatePivotA;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), g_LocoListHold[0][0][2]);
    EXPECT_TRUE(m->stateFlags & kStatePivotB);
    m->holdMode = 3;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), g_LocoListHold[3][0][2]);
    // A dead dribble raises its input bit.
    m->stateFlags |= kStateDribbleDead;
    p->ent.control->inputFlags = 0;
    Mvs_SelectLocomotionClass(&p->ent);
    EXPECT_TRUE(p->ent.control->inputFlags & kConInputDeadDribble);
    g_SimGameState = kGameStateInbound;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), g_LocoListDefault);
    EXPECT_FALSE(m->stateFlags & (kStatePivotA | kStatePivotB));
    g_SimGameState = kGameStateLive;
}

TEST_F(Locomotion, PlayersWithoutTheBallTakeTheListOfTheirSituation)
{
    StartCourt();
    SimPlayer* off = Team(g_HomeTeam)[3];
    SimPlayer* def = Team(g_AwayTeam)[3];
    PlayerGameRecord* r = Rst_GetGameRecord(off->record);
    ControlRecord* c = off->ent.control;
    MoveState* m = off->ent.move;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), g_LocoListDefault);
    EXPECT_EQ(Mvs_SelectLocomotionClass(&def->ent), g_LocoListLiveDefence);
    r->Tired = 1;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), g_LocoListTired);
    r->Tired = 0;
    c->inputFlags = kConInputSprint;
    r->Breath = 0.5f;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), g_LocoListSprint);
    r->Breath = 0.0f;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), g_LocoListDefault) << "no sprint without breath";
    c->inputFlags = kConInputTurnInPlace;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), g_LocoListTurnInPlace);
    c->inputFlags = kConInputCall;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), g_LocoListScreen);
    c->inputFlags = 0x400 | 0x100;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), g_LocoListOffBall);
    c->inputFlags = 0;
    struct Bit {
        uint64_t flag;
        const LocomotionHeightClass* list;
    } bits[] = {{kStateJumpBallJumper, g_LocoListJumpBall[0]}, {kStateLaneB, g_LocoListLaneB},
                {kStateLaneA, g_LocoListLaneA},               {kStateIdleFidget, g_LocoListFidget},
                {kStateBit21, g_LocoListBit21}};
    for (const Bit& b : bits) {
        m->stateFlags |= b.flag;
        EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), b.list);
        m->stateFlags &= ~b.flag;
    }
    m->contactFlag = 1;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&off->ent), g_LocoListContact);
    m->contactFlag = 0;
    // A defender facing his man sags off him, or guards him.
    ControlRecord* dc = def->ent.control;
    dc->inputFlags = 0x400;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&def->ent), g_LocoListSaggingGuard);
    def->ent.ai->bodyRadiusTarget = 0.0f;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&def->ent), g_LocoListSaggingGuard);
    EXPECT_EQ(def->ent.ai->bodyRadiusTarget, 0.0f) << "sagging off, he keeps his reach";
    dc->inputFlags = 0x400 | 0x100;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&def->ent), g_LocoListGuard[0]);
    // Guarding, he reaches out further.
    EXPECT_NEAR(def->ent.ai->bodyRadiusTarget, def->ent.scale * 60.96f, 1e-3f);
    EXPECT_NEAR(def->ent.ai->bodyOffsetTarget[2], def->ent.scale * (60.96f - 35.0f), 1e-3f);
    dc->inputFlags = 0x400 | 0x100 | kConInputSprint;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&def->ent), g_LocoListGuard[1]);
    // Facing his man (target 3), he sags off unless his team presses.
    dc->inputFlags = 0x400 | 0x300;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&def->ent), g_LocoListSaggingGuard);
    def->team->tactics->pressNow = 1;
    EXPECT_NE(Mvs_SelectLocomotionClass(&def->ent), g_LocoListSaggingGuard);
    def->team->tactics->pressNow = 0;
    dc->inputFlags = 0x400 | 0x100 | kConInputSprint;
    def->ent.move->guardState = 3;
    EXPECT_EQ(Mvs_SelectLocomotionClass(&def->ent), g_LocoListBeatenGuard[1]);
    def->ent.move->guardState = 0;
    // A shot in the air turns a facing defender to the rebound stance.
    dc->inputFlags = 0x800 | 0x300;
    Sim_DetachBall(g_SimBall, kBallStateShot);
    EXPECT_EQ(Mvs_SelectLocomotionClass(&def->ent), g_LocoListReboundStance);
    EXPECT_EQ(dc->inputFlags & 0xF00u, 0x600u);
}

// A guarded holder who turns his back at close range: state 3, kept within
// 457.2 cm while the angle stays at 45 degrees or more.
TEST_F(Locomotion, ABeatenGuardKeepsHisStateWhileClose)
{
    StartCourt();
    SimPlayer* holder = Team(g_HomeTeam)[0];
    SimPlayer* def = Team(g_AwayTeam)[0];
    def->ent.move->guardTarget = &holder->ent;
    def->ent.control->inputFlags = 0x400 | 0x100;
    holder->ent.control->inputFlags = 0x400;
    // The defender stands at +z of the holder; facing -z the holder shows
    // him his back (angle 180 degrees).
    Face(holder, 0.0f, 0.0f, 0x8000);
    Face(def, 0.0f, 200.0f, 0x8000);
    Mvs_SelectLocomotionClass(&def->ent);
    EXPECT_EQ(def->ent.move->guardState, 3);
    struct Case {
        float z;
        int32_t facing;
        int state;
    } cases[] = {{400.0f, 0x8000, 3}, {400.0f, 8192, 3}, {400.0f, 8000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        def->ent.move->guardState = 3;
        Face(def, 0.0f, c.z, 0x8000);
        Face(holder, 0.0f, 0.0f, c.facing);
        Mvs_SelectLocomotionClass(&def->ent);
        EXPECT_EQ(def->ent.move->guardState, c.state);
    }
    def->ent.move->guardState = 3;
    Face(holder, 0.0f, 0.0f, 0x8000);
    Face(def, 0.0f, 460.0f, 0x8000);
    Mvs_SelectLocomotionClass(&def->ent);
    EXPECT_EQ(def->ent.move->guardState, 1);
    // From 1 it needs the close range again.
    Face(def, 0.0f, 300.0f, 0x8000);
    Mvs_SelectLocomotionClass(&def->ent);
    EXPECT_EQ(def->ent.move->guardState, 1);
}

// A made basket's celebration: a second always, up to 4 s outside live play
// while the scorer does not stand; then it ends.
TEST_F(Locomotion, ACelebrationEndsAfterASecondInLivePlayAndFourOtherwise)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[2];
    MoveState* m = p->ent.move;
    const LocomotionHeightClass* home[] = {g_CelebrationListA, g_CelebrationListB, g_CelebrationListC,
                                           g_CelebrationListD, g_CelebrationListOverride};
    auto isHome = [&](const LocomotionHeightClass* l) {
        return std::find(std::begin(home), std::end(home), l) != std::end(home);
    };
    struct Case {
        int32_t state;
        bool standing;
        float at;
        bool celebrating;
    } cases[] = {{kGameStateLive, false, 0.5f, true},  {kGameStateLive, false, 1.5f, false},
                 {kGameStateInbound, false, 3.5f, true}, {kGameStateInbound, false, 4.5f, false},
                 {kGameStateInbound, true, 0.9f, true},  {kGameStateInbound, true, 1.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.standing << " " << c.at);
        g_SimGameState = c.state;
        m->celebrationKind = 1;
        m->celebrationTime = g_SimTime - c.at;
        p->ent.anim->properties = c.standing ? kAnimPropStanding : (1u << 8);
        const LocomotionHeightClass* l = Mvs_SelectLocomotionClass(&p->ent);
        EXPECT_EQ(isHome(l), c.celebrating);
        EXPECT_EQ(m->celebrationKind, c.celebrating ? 1 : 0);
        // A celebration in use keeps its list.
        if (c.celebrating) {
            m->locomotionClass = l;
            EXPECT_EQ(Mvs_SelectLocomotionClass(&p->ent), l);
        }
    }
    g_SimGameState = kGameStateLive;
    m->celebrationKind = 2;
    m->celebrationTime = g_SimTime;
    const LocomotionHeightClass* shared = Mvs_SelectLocomotionClass(&p->ent);
    EXPECT_TRUE(shared == g_CelebrationListE || shared == g_CelebrationListF || shared == g_CelebrationListG);
}

TEST_F(Locomotion, RefereesAndCoachesTakeTheirSetsByInput)
{
    StartCourt();
    SimReferee* ref = Referees()[0];
    SimCoach* coach = Coaches()[0];
    ControlRecord* rc = ref->ent.control;
    struct Case {
        uint32_t input;
        const LocomotionSet* set;
    } refs[] = {{0, &g_LocoSetRefereeWalk},
                {kConInputTurnInPlace, &g_LocoSetTurnInPlace},
                {kConInputSprint, &g_LocoSetSprintMedium},
                {0x800, &g_LocoSetRefereeSignal},
                {kConInputTurnInPlace | kConInputSprint, &g_LocoSetTurnInPlace}};
    for (const Case& c : refs) {
        SCOPED_TRACE(c.input);
        Input(&ref->ent, c.input);
        Step();
        EXPECT_EQ(ref->ent.move->locomotionSet, c.set);
    }
    Input(&ref->ent, 0);
    Sim_DetachBall(g_SimBall, kBallStateDead);
    Sim_GiveBall(g_SimBall, &ref->ent);
    Step();
    EXPECT_EQ(ref->ent.move->locomotionSet, &g_LocoSetRefereeBall);
    EXPECT_TRUE(rc->inputFlags & kConInputLiveDribble);
    EXPECT_EQ(PlayingB(ref->ent), 1404);
    // A walking referee plays his walk, then his run.
    Sim_DetachBall(g_SimBall, kBallStateDead);
    Input(&ref->ent, 0);
    Steer(&ref->ent, 0.5f, Anim_GetFacing(&ref->ent));
    Step();
    EXPECT_EQ(PlayingB(ref->ent), 1905);
    Steer(&ref->ent, 0.95f, Anim_GetFacing(&ref->ent));
    Step();
    EXPECT_EQ(PlayingB(ref->ent), 2419);

    Input(&coach->ent, kConInputSprint);
    Step();
    EXPECT_EQ(coach->ent.move->locomotionSet, &g_LocoSetSprintMedium);
    Input(&coach->ent, 0);
    Steer(&coach->ent, 0.7f, Anim_GetFacing(&coach->ent));
    Step();
    EXPECT_EQ(coach->ent.move->locomotionSet, &g_LocoSetCoach);
    EXPECT_EQ(PlayingB(coach->ent), 2298);
    Sim_GiveBall(g_SimBall, &coach->ent);
    Step();
    EXPECT_EQ(coach->ent.move->locomotionSet, &g_LocoSetCoachBall);
}

// Ten players told to run to ten points get there by the root motion of
// their clips and stand.
TEST_F(Locomotion, TenPlayersToldToRunToPointsGetThereByRootMotion)
{
    StartCourt();
    // The ball in a referee's hands: no loose ball for anybody to go after,
    // and no ball out of bounds to stop play for an inbound.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Sim_GiveBall(g_SimBall, &g_SimRefereeList->ent);
    const auto players = Players();
    ASSERT_EQ(players.size(), 10u);
    // Users drive them: the team AI leaves them to the test's steering.
    for (size_t i = 0; i < players.size(); ++i)
        players[i]->ent.control->port = int32_t(i);
    std::vector<std::array<float, 2>> targets;
    for (size_t i = 0; i < players.size(); ++i) {
        const float x = -600.0f + 130.0f * float(i);
        Face(players[i], x, i % 2 ? -200.0f : 200.0f, int32_t(i) * 6000);
        // Lanes that spread out and never cross, far enough apart that
        // nobody ends up bumping his neighbour: a player in contact with
        // another is held up, which is not what this test is about.
        targets.push_back({x * 1.1f, i % 2 ? 900.0f : -900.0f});
    }
    // The referee and his ball stand aside, off the players' lanes.
    Anim_SetEntityPosition(&g_SimRefereeList->ent, 0.0f, 1200.0f);
    Steps(5);
    // Everybody stands in the standing band of his set.
    for (SimPlayer* p : players)
        EXPECT_EQ(p->ent.move->locomotionBand, &p->ent.move->locomotionSet->bands[0]);
    constexpr float kArrived = 40.0f;
    int frames = 0;
    for (; frames < 60 * 12; ++frames) {
        bool all = true;
        for (size_t i = 0; i < players.size(); ++i) {
            SimEntity& e = players[i]->ent;
            const float d = Distance(e, targets[i][0], targets[i][1]);
            const bool there = d < kArrived;
            all = all && there;
            // Slow down for the last metre.
            Steer(&e, there ? 0.0f : (d < 100.0f ? 0.3f : 1.0f), AngleTo(e, targets[i][0], targets[i][1]));
        }
        if (all)
            break;
        Step();
    }
    EXPECT_LT(frames, 60 * 12) << "not everybody arrived";
    Steps(30);
    for (size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Distance(players[i]->ent, targets[i][0], targets[i][1]), kArrived + 20.0f);
        EXPECT_EQ(players[i]->ent.move->locomotionBand, &players[i]->ent.move->locomotionSet->bands[0]);
    }
}

// Two players alike but for their Speed rating: the faster one builds up
// his run sooner and runs at a higher pace.
TEST_F(Locomotion, RunningPaceFollowsTheSpeedRating)
{
    StartCourt();
    // No out-of-bounds whistle: the stoppage would stop both runners; the
    // lanes near the sidelines are clear of the standing players they would
    // run into.
    g_GameSettings.RuleOutOfBounds = 0;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    SimPlayer* slow = Team(g_HomeTeam)[1];
    SimPlayer* fast = Team(g_HomeTeam)[2];
    for (SimPlayer* p : {slow, fast}) {
        p->record->height = 78;
        p->record->weight = 200;
        Sim_UpdatePlayerScale(p);
    }
    slow->record->ratings[kRatingSpeed] = 10;
    fast->record->ratings[kRatingSpeed] = 99;
    // Users drive them: the team AI leaves them to the test's steering.
    slow->ent.control->port = 0;
    fast->ent.control->port = 1;
    Face(slow, -550.0f, -800.0f, 0);
    Face(fast, 550.0f, -800.0f, 0);
    Steps(3);
    Steer(&slow->ent, 1.0f, 0);
    const float slowAt = slow->ent.body->position[2];
    const float fastAt = fast->ent.body->position[2];
    Steer(&fast->ent, 1.0f, 0);
    Steps(150);
    const float slowRun = slow->ent.body->position[2] - slowAt;
    const float fastRun = fast->ent.body->position[2] - fastAt;
    EXPECT_GT(slowRun, 300.0f);
    EXPECT_GT(fastRun, slowRun * 1.15f);
    EXPECT_GT(fast->ent.move->speedScale, slow->ent.move->speedScale);
}

// Two defenders alike but for Defense slide at paces it sets.
TEST_F(Locomotion, DefensiveSlidesFollowTheDefenseRating)
{
    StartCourt();
    SimPlayer* a = Team(g_AwayTeam)[1];
    SimPlayer* b = Team(g_AwayTeam)[2];
    // Users drive them: the defence's coach leaves them to the test.
    a->ent.control->port = 0;
    b->ent.control->port = 1;
    for (SimPlayer* p : {a, b}) {
        p->record->height = 78;
        Sim_UpdatePlayerScale(p);
        Input(&p->ent, 0x400);   // facing, no target: sagging off
    }
    a->record->ratings[kRatingDefense] = 20;
    b->record->ratings[kRatingDefense] = 99;
    // A row nobody stands in: the collision step stops a slide at a player.
    Face(a, -400.0f, 700.0f, 0);
    Face(b, 400.0f, 700.0f, 0);
    Steps(2);
    const float ax = a->ent.body->position[0];
    const float bx = b->ent.body->position[0];
    Steer(&a->ent, 0.8f, 16384);
    Steer(&b->ent, 0.8f, 16384);
    Steps(60);
    ASSERT_EQ(a->ent.move->locomotionClass, g_LocoListSaggingGuard);
    ASSERT_EQ(a->ent.move->locomotionRecord->kind, kLocoDirectional);
    EXPECT_EQ(PlayingB(a->ent), 2176);   // the slide to the right
    const float slid = a->ent.body->position[0] - ax;
    EXPECT_GT(slid, 100.0f);
    EXPECT_GT(b->ent.body->position[0] - bx, slid * 1.1f);
    const float eff = float(Sim_GetEffectiveRating(Rst_GetGameRecord(b->record), kRstDefense, 99));
    EXPECT_FLOAT_EQ(b->ent.move->speedScale, (eff - 80.0f) / 19.0f * 0.2f + 0.95f);
    // The facing stays: the slides do not turn the body.
    EXPECT_LT(std::abs(int16_t(Anim_GetFacing(&a->ent))), 2000);
}

} // namespace
