// Requests queued while a move is locked: at most four, codes 9, 10 and 14
// never twice, code 0 never; run in order once the move unlocks, or while
// locked for the codes whose handler allows it; the interrupt of a locked move.
#include "moves/moves_fixture.h"

#include "Game/moves/PassMoves.h"

namespace {

using namespace moves_test;
using Requests = MovesGame;

struct Runs {
    static inline std::vector<int32_t> codes;
    static inline int answer = 1;
    static int Run(SimEntity*, int32_t code, MoveRequestQueueEntry*)
    {
        codes.push_back(code);
        return answer;
    }
    static int Accept(SimEntity*, int32_t, MoveRequestQueueEntry* entry)
    {
        entry->run = Run;
        return 1;
    }
    static int Refuse(SimEntity*, int32_t, MoveRequestQueueEntry*) { return 0; }
    static inline int interrupts = 0;
    static int Interrupt(SimEntity*)
    {
        ++interrupts;
        return 1;
    }
};

class RequestsOnCourt : public Requests {
protected:
    void SetUpCourt()
    {
        StartCourt();
        p = Team(g_HomeTeam)[1];
        Step();
        Runs::codes.clear();
        Runs::answer = 1;
        for (int code = 1; code < kMoveRequestCodes; ++code)
            p->ent.move->requestHandlers[code].accept = Runs::Accept;
        // Locked in the one-animation move.
        p->ent.control->callback = static_cast<ConCallback*>([](ControlRecord* c) { c->requestedState = 0; });
        Request(56);
        ASSERT_TRUE(Mvs_IsLocked(p->ent.move));
    }

    // Asks for a code for one frame, as user control and the behaviours do.
    void Request(int32_t code)
    {
        Ask(&p->ent, code);
        Step();
        Ask(&p->ent, 0);
    }

    std::vector<int32_t> Queued() const
    {
        std::vector<int32_t> v;
        const MoveState* m = p->ent.move;
        for (int k = 0; k < m->queueCount; ++k)
            v.push_back(m->requestQueue[(m->queueHead + k) % kMoveRequestQueueSize].code);
        return v;
    }

    SimPlayer* p = nullptr;
};

TEST_F(RequestsOnCourt, ALockedMoveQueuesAtMostFourAndCrossoverShotsOnlyOnce)
{
    SetUpCourt();
    for (int32_t code : {9, 9, 10, 14, 10, 14, 2, 5, 7})
        Request(code);
    EXPECT_EQ(Queued(), (std::vector<int32_t>{9, 10, 14, 2}));
    EXPECT_TRUE(Mvs_IsRequestQueued(&p->ent, 14));
    EXPECT_FALSE(Mvs_IsRequestQueued(&p->ent, 5));
    // Still locked: nothing ran.
    EXPECT_TRUE(Runs::codes.empty());
    EXPECT_EQ(p->ent.move->descriptor, &g_FixedAnimMove);
    // At the end of the animation they run in order, one a frame.
    Steps(120);
    EXPECT_EQ(Runs::codes, (std::vector<int32_t>{9, 10, 14, 2}));
    EXPECT_EQ(p->ent.move->queueCount, 0);
}

TEST_F(RequestsOnCourt, NothingIsQueuedForCodeZeroARefusalOrAPlayerWithoutHandlers)
{
    SetUpCourt();
    EXPECT_EQ(Mvs_EnqueueRequest(&p->ent, 0), 0);
    p->ent.move->requestHandlers[8].accept = Runs::Refuse;
    EXPECT_EQ(Mvs_EnqueueRequest(&p->ent, 8), 0);
    p->ent.move->requestHandlers[8].accept = nullptr;
    EXPECT_EQ(Mvs_EnqueueRequest(&p->ent, 8), 0);
    EXPECT_EQ(p->ent.move->queueCount, 0);
    SimEntity* ref = &Referees()[0]->ent;
    ref->control->requestedState = 9;
    EXPECT_EQ(Mvs_QueueRequestedState(ref), 0);
    ref->control->requestedState = 0;
    EXPECT_EQ(Mvs_EnqueueRequest(&p->ent, 3), 1);
    EXPECT_EQ(Queued(), std::vector<int32_t>{3});
}

TEST_F(RequestsOnCourt, AnEntryThatCannotRunYetStaysAtTheHead)
{
    SetUpCourt();
    Request(18);
    Request(19);
    Runs::answer = 0;
    Steps(120);
    ASSERT_FALSE(Mvs_IsLocked(p->ent.move));
    EXPECT_EQ(Queued(), (std::vector<int32_t>{18, 19}));
    EXPECT_GT(Runs::codes.size(), 10u);
    for (int32_t c : Runs::codes)
        EXPECT_EQ(c, 18);
    Runs::answer = 1;
    Runs::codes.clear();
    Steps(2);
    EXPECT_EQ(Runs::codes, (std::vector<int32_t>{18, 19}));
}

// An inbounder's pass buttons queue the quick pass while he walks out to the
// spot: it waits as long as he holds still for the inbound, and goes once he
// is let go. Taking the handlers off leaves any other code's alone.
TEST_F(RequestsOnCourt, TheInboundersPassButtonQueuesAQuickPassThatWaitsWhileHeHoldsStill)
{
    SetUpCourt();
    MoveState* m = p->ent.move;
    Mvs_InstallInboundPassHandlers(m);
    for (int32_t code : {1, 2, 3}) {
        EXPECT_EQ(m->requestHandlers[code].accept, Mvs_QueueInboundPass) << code;
        EXPECT_EQ(m->requestHandlers[code].flags, 0u) << code;
    }
    EXPECT_EQ(m->requestHandlers[4].accept, Runs::Accept);
    EXPECT_EQ(Mvs_HasQueuedInboundPass(&p->ent), 0);
    Request(2);
    EXPECT_EQ(Queued(), std::vector<int32_t>{2});
    EXPECT_EQ(Mvs_HasQueuedInboundPass(&p->ent), 1);
    for (int i = 0; i < 120; ++i) {
        m->stateFlags |= kStateQueueUnlocked;
        Step();
    }
    ASSERT_FALSE(Mvs_IsLocked(m));
    EXPECT_EQ(Mvs_HasQueuedInboundPass(&p->ent), 1);
    EXPECT_EQ(Mvs_IsInInboundPassMove(&p->ent), 0);

    m->stateFlags &= ~kStateQueueUnlocked;
    Mvs_RunRequestQueue(&p->ent);
    EXPECT_EQ(Mvs_HasQueuedInboundPass(&p->ent), 0);
    EXPECT_EQ(m->descriptor, &g_QuickPassMove);
    EXPECT_EQ(Mvs_IsInInboundPassMove(&p->ent), 1);

    m->requestHandlers[3].accept = Runs::Accept;
    Mvs_RemoveInboundPassHandlers(m);
    EXPECT_EQ(m->requestHandlers[1].accept, nullptr);
    EXPECT_EQ(m->requestHandlers[2].accept, nullptr);
    EXPECT_EQ(m->requestHandlers[3].accept, Runs::Accept);
    EXPECT_EQ(m->requestHandlers[4].accept, Runs::Accept);
}

// Within the quick pass's reach of the spot an inbounder with a queued pass
// counts as ready.
TEST_F(RequestsOnCourt, TheInboundHoldDistanceIsTheQuickPassReach)
{
    SetUpCourt();
    EXPECT_GT(g_QuickPassReach, 0.0f);
    EXPECT_EQ(g_InboundHoldDistance, g_QuickPassReach);
}

// A handler that allows it runs its queued request while the move is still
// locked; the entry is emptied in place.
TEST_F(RequestsOnCourt, ARequestAllowedWhileLockedRunsAtOnce)
{
    SetUpCourt();
    p->ent.move->requestHandlers[20].flags = kMoveRequestRunsLocked;
    Request(9);
    Request(20);
    Step();
    EXPECT_EQ(Runs::codes, std::vector<int32_t>{20});
    EXPECT_EQ(Queued(), (std::vector<int32_t>{9, 0}));
    EXPECT_TRUE(Mvs_IsLocked(p->ent.move));
    Steps(120);
    EXPECT_EQ(Runs::codes, (std::vector<int32_t>{20, 9}));
    EXPECT_EQ(p->ent.move->queueCount, 0);
}

// The standard preparation: in live play the queued code is written into
// the control record once its requested word is free.
TEST_F(RequestsOnCourt, ThePreparedRequestWritesItsCodeWhenTheWordIsFree)
{
    SetUpCourt();
    for (int code = 1; code < kMoveRequestCodes; ++code)
        p->ent.move->requestHandlers[code].accept = Mvs_PrepareRequest;
    Request(66);   // an empty-move code is not one to prepare
    Request(9);
    EXPECT_EQ(Queued(), std::vector<int32_t>{9});
    MoveRequestQueueEntry e{};
    // A pass request carries the receiver its code's rule names.
    EXPECT_EQ(Mvs_PrepareRequest(&p->ent, 1, &e), 1);
    EXPECT_EQ(e.run, Mvs_RunPassRequest);
    EXPECT_EQ(reinterpret_cast<SimEntity*>(e.data), &Mvs_ChooseTeammateAhead(&p->ent)->ent);
    g_SimGameState = kGameStateInbound;
    EXPECT_EQ(Mvs_PrepareRequest(&p->ent, 9, &e), 0);
    g_SimGameState = kGameStateLive;
    for (int frames = 0; p->ent.move->queueCount > 0 && frames < 120; ++frames)
        Step();
    EXPECT_EQ(p->ent.move->queueCount, 0);
    // In the frame the entry ran its code went into the free word, and the
    // move followed it (the requester's next frame asks for none again).
    EXPECT_EQ(p->ent.control->requestedState, 9);
    // Code 9 is the rim finish, which hands a player without a finish from
    // where he stands to the jump shot.
    const MoveDescriptor* d = p->ent.move->descriptor;
    EXPECT_TRUE(d == &g_RimFinishMove || d == &g_JumpShotMove);
}

TEST_F(RequestsOnCourt, AnInterruptHandlerMayAbandonTheLockedMove)
{
    SetUpCourt();
    Runs::interrupts = 0;
    p->ent.move->requestHandlers[64].interrupt = Runs::Interrupt;
    p->ent.move->requestHandlers[64].accept = nullptr;
    Ask(&p->ent, 64);
    Step();
    EXPECT_EQ(Runs::interrupts, 1);
    EXPECT_EQ(p->ent.move->descriptor, &g_EmptyMove);
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
}

// A code outside the table, written into the control record by anything,
// finds no handler: the locked move runs on and nothing is queued.
TEST_F(RequestsOnCourt, ACodeOutsideTheTableFindsNoHandler)
{
    SetUpCourt();
    const MoveDescriptor* locked = p->ent.move->descriptor;
    for (int32_t code : {kMoveRequestCodes, 200, -1, INT32_MAX}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Mvs_GetRequestHandler(p->ent.move, code), nullptr);
        Ask(&p->ent, code);
        Step();
        EXPECT_EQ(p->ent.move->descriptor, locked);
        EXPECT_TRUE(Queued().empty());
    }
    Ask(&p->ent, 0);
    EXPECT_NE(Mvs_GetRequestHandler(p->ent.move, 1), nullptr);
}

} // namespace
