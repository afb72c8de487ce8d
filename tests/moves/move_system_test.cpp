// The move system on a ten-player court: one move per entity, requested codes
// switching moves, locked moves, the direct start and the early finish, the
// order of the players' steps, the dribble state.
#include "Game/behaviours/BenchReactions.h"
#include "Game/behaviours/Cheerleaders.h"
#include "Game/moves/AnimMoves.h"
#include "moves/moves_fixture.h"

namespace {

using namespace moves_test;
using MoveSystem = MovesGame;

std::vector<SimEntity*> Everyone()
{
    std::vector<SimEntity*> v;
    for (SimPlayer* p : Players())
        v.push_back(&p->ent);
    for (SimBench* b : Bench())
        v.push_back(&b->ent);
    for (SimReferee* r : Referees())
        v.push_back(&r->ent);
    for (SimCoach* c : Coaches())
        v.push_back(&c->ent);
    for (SimCheerleader* c : Cheerleaders())
        v.push_back(&c->ent);
    return v;
}

// A move that records what the move system does to it.
struct Probe {
    static inline std::vector<std::string> calls;
    static inline std::vector<SimEntity*> updates;
    static void Start(SimEntity*) { calls.push_back("start"); }
    static void Update(SimEntity* e) { updates.push_back(e); }
    static void End(SimEntity* e, AnimRef ref, int a, int b)
    {
        calls.push_back("end " + std::to_string(KAnim_GetNumber(ref)) + " " + std::to_string(a) + std::to_string(b));
        Mvs_SetLocked(e->move, false);
    }
    static void Reset()
    {
        calls.clear();
        updates.clear();
    }
};
const MoveDescriptor kProbe = {0, Probe::Start, Probe::Update, Probe::End};

void ClearRequest(ControlRecord* c) { c->requestedState = 0; }

TEST_F(MoveSystem, EveryEntityOnAndBesideTheCourtRunsOneMoveOfItsOwn)
{
    StartCourt();
    const auto all = Everyone();
    ASSERT_EQ(Players().size(), 10u);
    ASSERT_GT(all.size(), 20u);
    std::set<const MoveState*> states;
    for (SimEntity* e : all) {
        ASSERT_NE(e->move, nullptr);
        EXPECT_EQ(e->move->entity, e);
        EXPECT_GE(e->move, &g_MoveStatePool[0]);
        EXPECT_LT(e->move, &g_MoveStatePool[kMoveStatePool]);
        states.insert(e->move);
        // Only on-court players answer requests from a handler table.
        EXPECT_EQ(e->move->requestHandlers != nullptr, e->type == kSimEntityPlayer);
    }
    EXPECT_EQ(states.size(), all.size());
    Step();
    for (SimEntity* e : all) {
        SCOPED_TRACE(e->type);
        ASSERT_NE(e->move->locomotionRecord, nullptr);
        // A bench leader plays his reaction list, one animation at a time.
        const BenchReactionData& bench = g_BenchReactionData;
        if (e->type == kSimEntityBench && (e == &bench.leaders[0]->ent || e == &bench.leaders[1]->ent)) {
            EXPECT_EQ(e->move->descriptor, &g_PlayAnimationMoveDesc);
            continue;
        }
        // The cheerleaders dance their routines (their stacks run in turns:
        // one not run yet still stands in the default move).
        if (e->type == kSimEntityCheerleader) {
            EXPECT_TRUE(e->move->descriptor == &g_ScriptedAnimMove || e->move->descriptor == &g_DefaultMove);
            continue;
        }
        // The default move, or the stance a standing record switched to.
        const LocomotionAnimRecord* r = e->move->locomotionRecord;
        EXPECT_EQ(e->move->descriptor, r->kind == kLocoMoveSwitch ? r->move : &g_DefaultMove);
        EXPECT_EQ(e->move->stateIndex, 0);
        EXPECT_NE(e->move->locomotionSet, nullptr);
    }
    // The first players got the players' first set; the referees, coaches
    // and cheerleaders theirs.
    EXPECT_EQ(Referees()[0]->ent.move->locomotionSet, &g_LocoSetRefereeWalk);
    EXPECT_EQ(Coaches()[0]->ent.move->locomotionSet, &g_LocoSetCoach);
    EXPECT_EQ(Cheerleaders()[0]->ent.move->locomotionSet, &g_LocoSetCheerleader);
    EXPECT_EQ(PlayingB(Referees()[0]->ent), 361);
    EXPECT_EQ(PlayingB(Coaches()[0]->ent), 1122);
    // A cheerleader's first routine: the first animation of a list of variant 1.
    bool routine = false;
    for (int k = 0; k < kCheerListsPerVariant; ++k)
        routine |= Cheerleaders()[0]->ent.anim->chanB.anim.Get() == Bhv_GetCheerList(1, k)[0];
    EXPECT_TRUE(routine);
}

TEST_F(MoveSystem, RequestedCodesSwitchMovesAndLockedMovesKeepTheirAnimation)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[1];
    Step();
    ControlRecord* c = p->ent.control;
    c->callback = ClearRequest;
    Ask(&p->ent, 57);
    Step();
    EXPECT_EQ(p->ent.move->descriptor, &g_FixedAnimMove);
    EXPECT_EQ(p->ent.move->stateIndex, 57);
    EXPECT_TRUE(Mvs_IsLocked(p->ent.move));
    EXPECT_EQ(PlayingA(p->ent), 1825);
    EXPECT_EQ(PlayingB(p->ent), 1825);
    EXPECT_EQ(p->ent.move->previousDescriptor, &g_DefaultMove);
    // Another code does not replace the locked move, nor running toward it.
    Ask(&p->ent, 64);
    Steer(&p->ent, 1.0f, 0);
    Steps(30);
    EXPECT_EQ(p->ent.move->descriptor, &g_FixedAnimMove);
    EXPECT_EQ(PlayingB(p->ent), 1825);
    // At the animation's end the requested move follows at once; the
    // default callback cleared the request.
    Ask(&p->ent, 0);
    Steer(&p->ent, 0.0f, 0);
    Steps(70);
    EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
    EXPECT_NE(PlayingB(p->ent), 1825);
    // The empty move leaves the entity to locomotion alone.
    Ask(&p->ent, 66);
    Step();
    EXPECT_EQ(p->ent.move->descriptor, &g_EmptyMove);
    Steer(&p->ent, 0.9f, 0);
    Steps(10);
    EXPECT_EQ(PlayingB(p->ent), 2042);
    // Writing the code of the running move changes nothing.
    const float t = p->ent.move->moveTime;
    Step();
    EXPECT_GT(p->ent.move->moveTime, t);
}

// Codes outside 0..95 would index past the table: they read as 0.
TEST_F(MoveSystem, ACodeOutsideTheTableReadsAsTheDefaultMove)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[2];
    Step();
    for (int32_t code : {96, 200, -1, -100000, 0x7FFFFFFF}) {
        SCOPED_TRACE(code);
        Ask(&p->ent, code);
        Step();
        EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
        EXPECT_EQ(p->ent.move->stateIndex, 0);
        EXPECT_EQ(Mvs_GetRequestedMove(code), &g_DefaultMove);
    }
    for (int code = 0; code < kMoveRequestCodes; ++code)
        EXPECT_NE(g_MoveStateTable[code], nullptr) << code;
}

TEST_F(MoveSystem, ADirectStartWithoutALockIsReplacedOnTheNextFrame)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[3];
    Step();
    Probe::Reset();
    MoveParamBlock params;
    for (uint32_t i = 0; i < kMoveParamWords; ++i)
        params.words[i] = i;
    ASSERT_EQ(Mvs_StartMove(&p->ent, &kProbe, &params), 1);
    EXPECT_EQ(p->ent.move->stateIndex, -1);
    EXPECT_EQ(p->ent.move->params.words[41], 41u);
    EXPECT_EQ(Probe::calls, std::vector<std::string>{"start"});
    Step();
    EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
    EXPECT_TRUE(Probe::updates.empty());

    // Locked, it stays, updates every frame and refuses another start.
    Probe::Reset();
    ASSERT_EQ(Mvs_StartMove(&p->ent, &kProbe, nullptr), 1);
    for (uint8_t byte : std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&p->ent.move->params),
                                             reinterpret_cast<uint8_t*>(&p->ent.move->params + 1)))
        ASSERT_EQ(byte, kMoveParamFill);
    Mvs_SetLocked(p->ent.move, true);
    EXPECT_EQ(Mvs_StartMove(&p->ent, &g_EmptyMove, nullptr), 0);
    Steps(3);
    EXPECT_EQ(p->ent.move->descriptor, &kProbe);
    EXPECT_EQ(Probe::updates.size(), 3u);
    // The force word lets the requested code through.
    Ask(&p->ent, 64, 1);
    Step();
    EXPECT_EQ(p->ent.move->descriptor, &g_EmptyMove);
    Ask(&p->ent, 64);
}

TEST_F(MoveSystem, FinishingAMoveEndsItOncePerLayerOnlyWhileLocked)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[4];
    Step();
    Probe::Reset();
    Mvs_StartMove(&p->ent, &kProbe, nullptr);
    Mvs_FinishMove(&p->ent);
    EXPECT_EQ(Probe::calls, std::vector<std::string>{"start"});
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));

    Mvs_SetLocked(p->ent.move, true);
    Anim_Start(&p->ent, Anim_Ref(1825), 1, 1, 0.0f, 0.0f, 1.0f);
    Mvs_FinishMove(&p->ent);
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"start", "end 1825 11"}));

    Probe::Reset();
    Mvs_SetLocked(p->ent.move, true);
    Anim_Start(&p->ent, Anim_Ref(373), 1, 0, 0.0f, 0.0f, 1.0f);
    Mvs_FinishMove(&p->ent);
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"end 373 10", "end 1825 01"}));
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
}

// The shared end gives an on-court player his usual reach back before the
// requested move follows; nobody else has one of his own.
TEST_F(MoveSystem, TheSharedEndSetsAPlayersReachBack)
{
    StartCourt();
    Step();
    SimPlayer* p = Team(g_HomeTeam)[3];
    SimEntity* ref = &Referees()[0]->ent;
    for (SimEntity* e : {&p->ent, ref}) {
        e->ai->bodyRadiusTarget = 1.0f;
        e->ai->bodyOffsetTarget[2] = 1.0f;
        Mvs_SetLocked(e->move, true);
        Mvs_DefaultEnd(e, e->anim->chanA.anim, 1, 1);
        EXPECT_FALSE(Mvs_IsLocked(e->move));
    }
    EXPECT_NEAR(p->ent.ai->bodyRadiusTarget, p->ent.scale * 51.816f, 1e-3f);
    EXPECT_NEAR(p->ent.ai->bodyOffsetTarget[2], p->ent.scale * (51.816f - 35.0f), 1e-3f);
    EXPECT_EQ(ref->ai->bodyRadiusTarget, 1.0f);
}

// The ball holder steps first, then the list from him on, wrapping; without
// a holder the list order.
TEST_F(MoveSystem, TheBallHolderIsSteppedFirst)
{
    StartCourt();
    Step();
    const auto players = Players();
    for (SimPlayer* p : players) {
        Mvs_StartMove(&p->ent, &kProbe, nullptr);
        Mvs_SetLocked(p->ent.move, true);
    }
    for (size_t h : {size_t(6), size_t(0)}) {
        SCOPED_TRACE(h);
        GiveBall(players[h]);
        Probe::Reset();
        Step();
        ASSERT_EQ(Probe::updates.size(), players.size());
        for (size_t i = 0; i < players.size(); ++i)
            EXPECT_EQ(Probe::updates[i], &players[(h + i) % players.size()]->ent) << i;
    }
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Probe::Reset();
    Step();
    ASSERT_EQ(Probe::updates.size(), players.size());
    EXPECT_EQ(Probe::updates[0], &players[0]->ent);
}

TEST_F(MoveSystem, ARepeatedCrossoverRequestIsClearedWhileTheCrossoverRuns)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[0];
    Step();
    // On a dead dribble the crossover starts nothing and stays unlocked.
    p->ent.move->stateFlags = (p->ent.move->stateFlags & ~kStateLiveDribble) | kStateDribbleDead;
    Ask(&p->ent, 14);
    Step();
    ASSERT_EQ(p->ent.move->descriptor, &g_CrossoverMove);
    ASSERT_FALSE(Mvs_IsLocked(p->ent.move));
    // Still asked for while it runs unlocked: the request is cleared, and the
    // crossover is not started again.
    Step();
    EXPECT_EQ(p->ent.control->requestedState, 0);
    EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
    EXPECT_EQ(p->ent.move->previousDescriptor, &g_CrossoverMove);
}

TEST_F(MoveSystem, ResetToIdleActsOnOnCourtPlayersOnly)
{
    StartCourt();
    Step();
    SimPlayer* p = Team(g_HomeTeam)[2];
    Mvs_StartMove(&p->ent, &kProbe, nullptr);
    Mvs_SetLocked(p->ent.move, true);
    Mvs_ResetToIdle(&p->ent);
    EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
    EXPECT_EQ(p->ent.move->locomotionClass, g_LocoListDefault);
    EXPECT_EQ(p->ent.move->previousDescriptor, &g_DefaultMove);
    EXPECT_EQ(PlayingB(p->ent), 373);   // 80 inches: the third class

    for (SimEntity* e : {&Referees()[0]->ent, &Coaches()[0]->ent, &Bench()[0]->ent}) {
        Mvs_SetLocked(e->move, false);
        Mvs_StartMove(e, &kProbe, nullptr);
        Mvs_SetLocked(e->move, true);
        const MoveState before = *e->move;
        Mvs_ResetToIdle(e);
        EXPECT_EQ(e->move->descriptor, &kProbe);
        EXPECT_EQ(e->move->moveFlags, before.moveFlags);
    }
}

TEST_F(MoveSystem, TheDribbleStateMovesFreshLiveDeadFresh)
{
    StartCourt();
    SimEntity* e = &Team(g_AwayTeam)[0]->ent;
    struct Op {
        void (*op)(SimEntity*, const char*, int);
        uint64_t after;
    };
    const uint64_t live = kStateLiveDribble, dead = kStateDribbleDead;
    const Op sequence[] = {
        {Mvs_KillDribble, 0},            // a player who never dribbled stays fresh
        {Mvs_SetDribbleLive, live},      {Mvs_SetDribbleLive, live}, {Mvs_KillDribble, dead},
        {Mvs_SetDribbleLive, dead},      // a dead dribble stays dead
        {Mvs_KillDribble, dead},         {Mvs_ResetDribbleState, 0}, {Mvs_SetDribbleLive, live},
        {Mvs_ResetDribbleState, 0},
    };
    e->move->stateFlags &= ~(live | dead);
    for (size_t i = 0; i < std::size(sequence); ++i) {
        sequence[i].op(e, "Test", int(i));
        EXPECT_EQ(e->move->stateFlags & (live | dead), sequence[i].after) << i;
    }
    // The ball attaching after a dead dribble gives a fresh ball.
    Mvs_SetDribbleLive(e, "Test", 0);
    Mvs_KillDribble(e, "Test", 0);
    GiveBall(Team(g_AwayTeam)[0]);
    EXPECT_EQ(e->move->stateFlags & (live | dead), 0u);
}

// A user's player who moves faster than 0.1 outside a locked move, or gives
// the dribble input, makes his dribble live.
TEST_F(MoveSystem, AUserMovingWithTheBallStartsTheDribble)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[0];
    ASSERT_EQ(g_SimBall->holder, &p->ent);
    Step();
    p->ent.move->stateFlags &= ~(kStateLiveDribble | kStateDribbleDead);
    // The computer's dribble is his behaviours' to start: while one holds it,
    // the move step does not start it either.
    p->ent.ai->flags |= kAiFlagHoldDribble;
    Steer(&p->ent, 0.3f, 0);
    Step();
    EXPECT_FALSE(p->ent.move->stateFlags & kStateLiveDribble) << "the computer does not";
    p->ent.ai->flags &= ~kAiFlagHoldDribble;
    p->ent.control->port = 0;
    Steer(&p->ent, 0.05f, 0);
    Step();
    EXPECT_FALSE(p->ent.move->stateFlags & kStateLiveDribble);
    Input(&p->ent, 0x200 | 0x800);
    Step();
    EXPECT_TRUE(p->ent.move->stateFlags & kStateLiveDribble);
    p->ent.move->stateFlags &= ~kStateLiveDribble;
    Input(&p->ent, 0);
    Steer(&p->ent, 0.3f, 0);
    Step();
    EXPECT_TRUE(p->ent.move->stateFlags & kStateLiveDribble);
    // From the next frame he runs with the dribbling clips.
    Step();
    EXPECT_TRUE(p->ent.control->inputFlags & kConInputLiveDribble);
    EXPECT_EQ(p->ent.move->locomotionClass, g_LocoListDribble[1]);
    p->ent.control->port = -1;
}

} // namespace
