// The locomotion callbacks: turn rates from Speed, weight and Handle Ball,
// the run and sprint ramps, the pace scales; the pivot turn and the idle
// fidget.
#include "moves/moves_fixture.h"

namespace {

using namespace moves_test;
using Callbacks = MovesGame;

float Eff(const SimPlayer* p, int32_t index, int32_t base)
{
    return float(Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), index, base));
}

float Curve(const float* c, int n, float x) { return Anim_EvalCurveClamped(c, n, x); }

TEST_F(Callbacks, AComputerPlayersTurnRateFollowsHisSpeedRatingAlone)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[1];
    struct Case {
        int speed;
        float rate;
    } cases[] = {{0, 54613.0f}, {99, 100124.0f + 19.0f / 20.0f * 36409.0f}, {34, 72817.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        p->record->ratings[kRatingSpeed] = int8_t(c.speed);
        p->record->ratings[kRatingHandleBall] = 10;
        EXPECT_NEAR(Mvs_GetPlayerTurnRate(&p->ent), c.rate, 0.05f);
        // Outside live play a user's player turns the same.
        p->ent.control->port = 0;
        g_SimGameState = kGameStateInbound;
        EXPECT_NEAR(Mvs_GetPlayerTurnRate(&p->ent), c.rate, 0.05f);
        g_SimGameState = kGameStateLive;
        p->ent.control->port = -1;
    }
    EXPECT_EQ(Mvs_GetPlayerTurnRate(&Referees()[0]->ent), 157286.0f);
}

// In live play a user's player turns by his weight and Handle Ball too, and
// while sprinting by the sprint curve fed the rating itself: every rating of
// 1 or more lies past its last point and gives 0.6.
TEST_F(Callbacks, AUsersTurnRateFollowsWeightAndHandleBall)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[1];
    p->ent.control->port = 0;
    p->record->ratings[kRatingSpeed] = 99;
    const float base = 100124.0f + 19.0f / 20.0f * 36409.0f;
    float previous = 0.0f;
    for (int handle : {1, 30, 60, 75, 90, 99}) {
        SCOPED_TRACE(handle);
        p->record->ratings[kRatingHandleBall] = int8_t(handle);
        p->record->weight = 150;
        const float h = Eff(p, kRstHandleBall, handle);
        p->ent.control->inputFlags = 0;
        const float walking = Mvs_GetPlayerTurnRate(&p->ent);
        EXPECT_NEAR(walking, base * 1.1f * Curve(&g_TurnHandleCurve[0][0], 4, h), 1.0f);
        EXPECT_GE(walking, previous);
        previous = walking;
        p->ent.control->inputFlags = kConInputSprint;
        const float sprinting = Mvs_GetPlayerTurnRate(&p->ent);
        ASSERT_GE(h, 1.0f);
        EXPECT_NEAR(sprinting / walking, 0.6f, 1e-5f);
        p->record->weight = 300;
        EXPECT_NEAR(Mvs_GetPlayerTurnRate(&p->ent), sprinting * 0.9f / 1.1f, 1.0f);
    }
}

// A referee's ramp lasts 1 s: the speed is held to the band's lower bound at
// the start, 0.6 of the band after half the ramp, free after it.
TEST_F(Callbacks, TheRampsHoldTheSpeedWhileARunBuildsUp)
{
    StartCourt();
    // Clocks a few seconds into the game: a start time below 0 means none.
    Steps(300);
    SimEntity* ref = &Referees()[0]->ent;
    const LocomotionSpeedBand band = {0.5f, 1.0f, nullptr};
    const LocomotionAnimRecord rec = {kLocoSteered, Anim_Ref(2042), -32768, 32768, 0, 0.4f, 1.4f,
                                      nullptr, Mvs_RunStartCallback, Mvs_NoTurnCallback};
    ref->control->desiredSpeed = 1.0f;
    struct Case {
        float elapsed;
        float speed;
    } cases[] = {{0.0f, 0.5f}, {0.5f, 0.8f}, {0.2f, 0.55f}, {0.999f, 1.0f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        ref->move->sprintStartTime = g_SimTime - c.elapsed;
        EXPECT_NEAR(Mvs_SprintRampRate(ref, &band, &rec), 0.4f + (c.speed - 0.5f) * 2.0f, 2e-3f);
        ref->move->moveStartTime = g_SimTime - c.elapsed;
        EXPECT_NEAR(Mvs_RunRampRate(ref, &band, &rec), 0.4f + (c.speed - 0.5f) * 2.0f, 2e-3f);
    }
    // A negative start begins the ramp now.
    ref->move->sprintStartTime = -1.0f;
    EXPECT_NEAR(Mvs_SprintRampRate(ref, &band, &rec), 0.4f, 1e-6f);
    EXPECT_EQ(ref->move->sprintStartTime, g_SimTime);
    // Not sprinting, the run clock starts and the sprint clock goes.
    ref->move->moveStartTime = -1.0f;
    ref->move->sprintStartTime = 5.0f;
    ref->control->inputFlags = 0;
    Mvs_RunStartCallback(ref, &band, &rec, rec.animation);
    EXPECT_EQ(ref->move->sprintStartTime, -1.0f);
    EXPECT_EQ(ref->move->moveStartTime, g_SimTime);
    // The other entities run at Speed 65 and defend at 65.
    EXPECT_FLOAT_EQ(ref->move->speedScale, 0.85f);
    Mvs_DefenseRateCallback(ref, &band, &rec, rec.animation);
    EXPECT_NEAR(ref->move->speedScale, (65.0f - 80.0f) / 19.0f * 0.2f + 0.95f, 1e-6f);
    EXPECT_NEAR(ref->move->speedScale, 0.792f, 1e-3f);
}

// A player's run ramp comes from his effective Speed; holding the ball, he
// runs at 0.95 of his pace (0.9 sprinting).
TEST_F(Callbacks, APlayersPaceComesFromHisEffectiveSpeed)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[0];
    ASSERT_EQ(g_SimBall->holder, &p->ent);
    Steps(300);
    p->record->ratings[kRatingSpeed] = 75;
    const float eff = Eff(p, kRstSpeed, 40 + int(75 * 0.6f));
    const float scale = (eff - 65.0f) / 34.0f * 0.2f + 0.85f;
    const LocomotionSpeedBand band = {0.5f, 1.0f, nullptr};
    const LocomotionAnimRecord rec = {kLocoSteered, Anim_Ref(2042), -32768, 32768, 0, 0.4f, 1.4f,
                                      nullptr, Mvs_RunStartCallback, Mvs_NoTurnCallback};
    p->ent.control->desiredSpeed = 1.0f;
    p->ent.move->moveStartTime = g_SimTime - 4.0f;
    p->ent.control->inputFlags = 0;
    const float running = Mvs_RunStartCallback(&p->ent, &band, &rec, rec.animation);
    EXPECT_NEAR(p->ent.move->speedScale, scale * 0.95f, 1e-5f);
    EXPECT_NEAR(running, 1.4f / p->ent.scale * scale * 0.95f, 1e-4f);
    p->ent.control->inputFlags = kConInputSprint;
    p->ent.move->sprintStartTime = g_SimTime - 4.0f;
    Mvs_RunStartCallback(&p->ent, &band, &rec, rec.animation);
    EXPECT_NEAR(p->ent.move->speedScale, scale * 0.9f, 1e-5f);
    // Sprinting while facing a target is running.
    p->ent.control->inputFlags = kConInputSprint | 0x400;
    Mvs_RunStartCallback(&p->ent, &band, &rec, rec.animation);
    EXPECT_EQ(p->ent.move->sprintStartTime, -1.0f);
    // The ramp time of his effective Speed caps a fresh run.
    p->ent.control->inputFlags = 0;
    p->ent.move->moveStartTime = g_SimTime;
    const float t = Curve(&g_RunRampTimeCurve[0][0], 6, eff);
    ASSERT_GT(t, 0.0f);
    EXPECT_NEAR(Mvs_RunRampRate(&p->ent, &band, &rec), 0.4f, 1e-5f);
}

// A pivot record met by a computer holder starts the pivot clip at once; a
// user's stick has to stay on it a tenth of a second, with the standing clip
// in between. The clip's turn is scaled to end on the desired heading.
TEST_F(Callbacks, APivotStartsAtOnceForTheComputerAndAfterATenthForAUser)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[0];
    for (int user = 0; user < 2; ++user) {
        SCOPED_TRACE(user);
        Face(p, 0.0f, 300.0f, 0);
        p->ent.control->port = user ? 0 : -1;
        Input(&p->ent, 0);
        // A dead dribble: a user's stick would otherwise start the dribble.
        p->ent.move->stateFlags &= ~(kStateLiveDribble | kStatePivotA | kStatePivotB);
        p->ent.move->stateFlags |= kStateDribbleDead;
        p->ent.move->holdMode = 0;
        Steer(&p->ent, 0.0f, 0);
        Steps(3);
        ASSERT_EQ(p->ent.move->locomotionClass, g_LocoListHold[0][0][0]);
        ASSERT_EQ(PlayingB(p->ent), 1467);
        // Full stick a quarter turn to the right: pivot foot A, the pivot
        // band, the record that turns by 16384.
        Steer(&p->ent, 1.0f, 14000);
        Step();
        EXPECT_TRUE(p->ent.move->stateFlags & kStatePivotA);
        Step();
        if (user) {
            EXPECT_EQ(p->ent.move->descriptor, &g_PivotTurnDelayMove);
            EXPECT_EQ(PlayingB(p->ent), 1467);
            Steps(6);
        }
        EXPECT_EQ(p->ent.move->descriptor, &g_PivotTurnMove);
        EXPECT_EQ(PlayingB(p->ent), 2141);
        EXPECT_EQ(p->ent.move->stateIndex, 0);
        EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
        EXPECT_NEAR(p->ent.body->motion.yawScale, 14000.0f / 16384.0f, 0.02f);
        // The clip plays out and its end lets go of the stick; the requested
        // move follows, facing the heading.
        int frames = 0;
        for (; p->ent.move->descriptor == &g_PivotTurnMove && frames < 40; ++frames)
            Step();
        EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
        EXPECT_EQ(p->ent.control->desiredSpeed, 0.0f);
        Steps(40 - frames);
        EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
        EXPECT_NEAR(double(int16_t(Anim_GetFacing(&p->ent) - 14000)), 0.0, 400.0);
        // The stick comes back with the next frame: a user's from his pad in
        // the control section, the computer's from the behaviour section.
        EXPECT_EQ(p->ent.control->desiredSpeed, 1.0f);
    }
    p->ent.control->port = -1;
}

// Waiting players fidget: one of the eighteen at random, a flagged one from
// a random time (never past its length, at 0.9 of it one time in ten), and
// a new one each time while the player still waits.
TEST_F(Callbacks, AWaitingPlayerFidgetsWithRandomAnimations)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[3];
    p->ent.move->stateFlags |= kStateIdleFidget;
    Steps(2);
    ASSERT_EQ(p->ent.move->locomotionClass, g_LocoListFidget);
    EXPECT_EQ(p->ent.move->descriptor, &g_IdleFidgetMove);
    std::set<int> seen;
    int late = 0, flagged = 0;
    for (int i = 0; i < 400; ++i) {
        Mvs_IdleFidgetStartFunction(&p->ent);
        const int n = PlayingB(p->ent);
        int index = -1;
        for (int k = 0; k < kIdleFidgetAnims; ++k)
            if (g_IdleFidgetAnims[k] == n)
                index = k;
        ASSERT_GE(index, 0) << n;
        seen.insert(n);
        const float t = p->ent.anim->chanB.time;
        if (index % 2) {
            ++flagged;
            EXPECT_LE(t, 2.0f);
            late += std::fabs(t - 1.8f) < 1e-4f;
        } else {
            EXPECT_EQ(t, 0.0f);
        }
    }
    EXPECT_EQ(seen.size(), size_t(kIdleFidgetAnims));
    EXPECT_GT(late, flagged / 20);
    EXPECT_LT(late, flagged / 5);
    // Moving off the fidget record goes back to the default move a frame later.
    Steer(&p->ent, 0.6f, 0);
    Step();
    EXPECT_EQ(p->ent.move->descriptor, &g_IdleFidgetMove);
    Step();
    EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
    EXPECT_EQ(PlayingB(p->ent), 1019);
    // Standing again, a new fidget after the default move's end.
    Steer(&p->ent, 0.0f, 0);
    Steps(3);
    EXPECT_EQ(p->ent.move->descriptor, &g_IdleFidgetMove);
}

} // namespace
