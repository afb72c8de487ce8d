/*
 * Checks the AI record, snapshot and control record that an entity on or around the court is
 * given, and how later calls change them. The fixture's game fills the pool to its last record,
 * and the tests compare pointers to see the order in which records are handed out. The face tests
 * move the clock and then the expression frame by frame, since a queued expression is only taken
 * up by an update. The control tests write to a record by hand first, so that the effect of the
 * call shows.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Game/core/GameMain.h"
#include "Game/core/zkrandom.h"
#include "Game/sim/Emotions.h"
#include "behaviours/court_fixture.h"

namespace {

using AiRecords = Court;

// The order of these lists is the order in which the pools are handed out: the test below expects
// entity i to hold record i, so moving a list here breaks it.
std::vector<SimEntity*> EveryEntity()
{
    std::vector<SimEntity*> all;
    for (SimPlayer* p : Players())
        all.push_back(&p->ent);
    for (SimBench* b : Bench())
        all.push_back(&b->ent);
    for (SimReferee* r : Referees())
        all.push_back(&r->ent);
    for (SimCoach* c : Coaches())
        all.push_back(&c->ent);
    for (SimCheerleader* c : Cheerleaders())
        all.push_back(&c->ent);
    return all;
}

TEST_F(AiRecords, EveryEntityOfTheLargestGameGetsItsOwnRecords)
{
    const std::vector<SimEntity*> all = EveryEntity();
    ASSERT_EQ(all.size(), size_t(kAiRecordPool));
    std::set<const void*> ai, control, snapshot;
    for (size_t i = 0; i < all.size(); ++i) {
        SimEntity* e = all[i];
        ASSERT_NE(e->ai, nullptr);
        ASSERT_NE(e->control, nullptr);
        ai.insert(e->ai);
        control.insert(e->control);
        snapshot.insert(e->ai->snapshot.Get());
        // Handed out in list order, one after the other.
        EXPECT_EQ(e->ai, all[0]->ai + i);
        EXPECT_EQ(e->control, all[0]->control + i);
        // Nobody drives the bench players or anyone else off the court.
        EXPECT_EQ(e->control->port, -1);
        // Two yes-or-no values are compared, so this fails both for a court player without a mode
        // and for anyone else with one.
        EXPECT_EQ(e->control->mode == kConModeNone, e->type != kSimEntityPlayer);
        EXPECT_EQ(e->control->callback.Get(), &Con_DefaultCallback);
        const bool catches = e->type == kSimEntityPlayer || e->type == kSimEntityBench;
        EXPECT_EQ((e->ai->flags & kAiFlagLooseBallCatch) != 0, catches) << e->type;
    }
    EXPECT_EQ(ai.size(), all.size());
    EXPECT_EQ(control.size(), all.size());
    EXPECT_EQ(snapshot.size(), all.size());
}

TEST_F(AiRecords, APlayersRecordStartsWithHisBodyAndAStillMovementRing)
{
    Start(kGameTypeExhibition);
    for (SimPlayer* p : Players()) {
        const AiRecord* a = p->ent.ai;
        const float s = p->ent.scale;
        EXPECT_EQ(a->stackDepth, 0);
        EXPECT_FLOAT_EQ(a->bodyRadius, s * 51.816f);
        EXPECT_FLOAT_EQ(a->bodyRadiusTarget, s * 51.816f);
        EXPECT_FLOAT_EQ(a->bodyOffset[2], s * 51.816f - s * 35.0f);
        EXPECT_EQ(a->bodyOffset[0], 0.0f);
        for (int32_t id : a->face.ids)
            EXPECT_EQ(id, kFaceNone);
        EXPECT_EQ(a->face.phase, kFaceNone);
        EXPECT_EQ(a->movementIndex, 0);
        // The ring starts with its ratios at 1.0, and the sum and mean kept beside it have to
        // agree with that: 16 samples make 16.0 and a mean of 1.0.
        EXPECT_EQ(a->movementSum, 16.0f);
        EXPECT_EQ(a->movementMean, 1.0f);
        for (const AiMovementSample& m : a->movement)
            EXPECT_EQ(m.achievedRatio, 1.0f);
        EXPECT_EQ(a->crossoverCooldown, 0.0f);
    }
}

TEST_F(AiRecords, TheOtherListsTakeTheirPhasesInFoursFromPhaseOne)
{
    const std::vector<SimBench*> bench = Bench();
    for (size_t i = 0; i < bench.size(); ++i) {
        // Bench player 5 gets 1 << (5 % 4) = 2 and slot 5 / 4 = 1, the same pair as cheerleader 5
        // below, since the count restarts with each list.
        EXPECT_EQ(bench[i]->ent.ai->phaseMask, 1u << (i % 4)) << i;
        EXPECT_EQ(bench[i]->ent.ai->staggerSlot, int32_t(i / 4)) << i;
    }
    // Each list starts again at phase 1, slot 0.
    const std::vector<SimReferee*> refs = Referees();
    for (size_t i = 0; i < refs.size(); ++i) {
        EXPECT_EQ(refs[i]->ent.ai->phaseMask, 1u << i);
        EXPECT_EQ(refs[i]->ent.ai->staggerSlot, 0);
    }
    EXPECT_EQ(Cheerleaders()[5]->ent.ai->phaseMask, 2u);
    EXPECT_EQ(Cheerleaders()[5]->ent.ai->staggerSlot, 1);
}

TEST_F(AiRecords, AThirtyEighthEntityGetsNeitherAnAiNorAControlRecord)
{
    SimEntity extra = {};
    extra.type = kSimEntityExtraActor;
    g_SimExtraList = &extra;
    Con_Init();
    Bhv_InitAiRecords();
    // The extra entity lives on the stack, so it is taken out of the global list before the test
    // can return.
    g_SimExtraList = nullptr;
    EXPECT_EQ(extra.control, nullptr);
    EXPECT_EQ(extra.ai, nullptr);
    // The 37 others keep theirs.
    for (SimEntity* e : EveryEntity()) {
        EXPECT_NE(e->ai, nullptr);
        EXPECT_NE(e->control, nullptr);
    }
    // Player records from a start near the end of the pool stop at its end.
    EXPECT_EQ(Bhv_InitPlayerAiRecords(kAiRecordPool - 2), kAiRecordPool + 8);
    EXPECT_NE(home[1]->ent.ai, nullptr);
    EXPECT_EQ(home[2]->ent.ai, nullptr);
    EXPECT_EQ(away[4]->ent.ai, nullptr);
    Bhv_InitAiRecords();
}

TEST_F(AiRecords, ClearingTheActionStateLeavesTheHigherFlagsAlone)
{
    SimEntity* e = &home[2]->ent;
    AiRecord* a = e->ai;
    a->flags = 0xFFu;
    a->lastPasser = &home[0]->ent;
    a->lastPasserTimer = 3.0f;
    a->snapshot->inputFlags = kConInputSprint;
    a->snapshot->requestedState = kReqShotStart;
    a->snapshot->desiredSpeed = 0.5f;
    Bhv_ClearAiActionState(e);
    // From 0xFF to 0xF8: the three lowest bits belong to the action state and are cleared. The
    // desired speed in the snapshot is not part of it and stays.
    EXPECT_EQ(a->flags, 0xF8u);
    EXPECT_EQ(a->lastPasser.Get(), nullptr);
    EXPECT_EQ(a->lastPasserTimer, 0.0f);
    EXPECT_EQ(a->snapshot->inputFlags, 0u);
    EXPECT_EQ(a->snapshot->requestedState, kReqNone);
    EXPECT_EQ(a->snapshot->desiredSpeed, 0.5f);
    Bhv_SetChaseLockout(a, 0.5f);
    EXPECT_FLOAT_EQ(a->chaseLockout, g_SimTime + 0.5f);
    Bhv_SetAiFlagBit0(a, 1);
    EXPECT_EQ(Bhv_GetAiFlagBit0(a), 1);
    Bhv_SetAiFlagBit0(a, 0);
    EXPECT_EQ(Bhv_GetAiFlagBit0(a), 0);
}

// ---------------------------------------------------------------------------
// Face expressions

class Faces : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        p = home[3];
        a = p->ent.ai;
    }
    void Run(float seconds)
    {
        // The count starts at 0, so a run of 1/60 s is exactly one update. The clock moves before
        // the expression does, as the start and end times are measured on it.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            Anim_TimerAdvanceRoot(1.0f / 60.0f);
            Bhv_UpdateFaceExpression(p);
        }
    }
    SimPlayer* p = nullptr;
    AiRecord* a = nullptr;
};

TEST_F(Faces, APlainExpressionRisesHoldsAndFadesBeforeItsEnd)
{
    // 2.0 is the duration, 0.8 the level to rise to, and the last three values are the weights of
    // presets 1, 2 and 3. The runs below end at about 0.02, 0.22, 0.42, 1.42 and 2.07 s: just
    // started, rising, full, still full, and past the end.
    Bhv_QueueFaceExpression(a, 1, 2, 3, 0, 2.0f, 0.8f, 1.0f, 0.5f, 0.25f);
    EXPECT_EQ(a->face.queued, 1);
    Run(1.0f / 60.0f);
    EXPECT_EQ(a->face.queued, 0);
    EXPECT_EQ(a->face.ids[0], 1);
    EXPECT_EQ(a->face.weights[2], 0.25f);
    EXPECT_FLOAT_EQ(a->face.endTime, a->face.startTime + 2.0f);
    Run(0.2f);
    EXPECT_GT(a->face.level, 0.0f);
    EXPECT_LT(a->face.level, 0.8f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(a->face.level, 0.8f);
    EXPECT_EQ(a->face.phase, 0);
    Run(1.0f);
    EXPECT_FLOAT_EQ(a->face.level, 0.8f);
    Run(0.65f);
    EXPECT_EQ(a->face.level, 0.0f);
    EXPECT_EQ(a->face.ids[0], kFaceNone);
}

TEST_F(Faces, AQueueRequestCutsOnlyAShowingLevel)
{
    Bhv_QueueFaceExpression(a, 1, 1, 1, 0, 5.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    Run(1.0f / 60.0f);
    // At level 0 the showing expression is not cut: the new one waits.
    Bhv_QueueFaceExpression(a, 4, 4, 4, 0, 5.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(a->face.ids[0], 1);
    EXPECT_FLOAT_EQ(a->face.endTime, a->face.startTime + 5.0f);
    Run(0.5f);
    ASSERT_GT(a->face.level, 0.0f);
    // The queue has one place: expression 5 takes that of 4, which is never shown. The cut leaves
    // the old expression 0.3 s to live, so 0.35 s later the new one has started.
    Bhv_QueueFaceExpression(a, 5, 5, 5, 0, 5.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(a->face.level, 0.0f);
    EXPECT_FLOAT_EQ(a->face.endTime, g_SimTime + 0.3f);
    // The cut one fades within the next frames, then the queued one shows.
    Run(0.35f);
    EXPECT_EQ(a->face.ids[0], 5);
}

TEST_F(Faces, AnAnimatedExpressionWithoutLevelOnlyChangesPresets)
{
    Bhv_QueueFaceExpression(a, 1, 1, 1, 1, 3.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    Run(1.0f / 60.0f);
    std::set<int32_t> seen;
    for (int i = 0; i < 60; ++i) {
        Run(1.0f / 60.0f);
        EXPECT_EQ(a->face.level, 0.0f);
        seen.insert(a->face.ids[0]);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(Faces, AnExpressionNoLongerThanItsPeriodFadesTheFrameAfterItStarts)
{
    // At 0.3 s the whole expression is no longer than the fade at its end, so there is no time
    // left to rise or hold.
    Bhv_QueueFaceExpression(a, 2, 2, 2, 0, 0.3f, 1.0f, 1.0f, 1.0f, 1.0f);
    Run(1.0f / 60.0f);
    ASSERT_EQ(a->face.ids[0], 2);
    Run(1.0f / 60.0f);
    EXPECT_EQ(a->face.ids[0], kFaceNone);
}

TEST_F(Faces, TheEmotionsQueueAndCutThroughTheRecord)
{
    Sim_StartFaceExpression(p, 0.8f);
    EXPECT_EQ(a->face.queued, 1);
    EXPECT_FLOAT_EQ(a->face.queuedDuration, 0.8f);
    Run(0.2f);
    ASSERT_GT(a->face.level, 0.0f);
    Sim_StopFaceExpression(p);
    EXPECT_EQ(a->face.level, 0.0f);
    EXPECT_EQ(a->face.animated, 0);
}

// ---------------------------------------------------------------------------
// The control record

using ControlRecords = Court;

TEST_F(ControlRecords, TheAutoModeFollowsTheBallAndTheState)
{
    struct Case {
        SimPlayer* player;
        int32_t state;
        int32_t mode;
    } cases[] = {
        {home[0], kGameStateLive, kConModeBallHandler},
        {home[0], kGameStateFreeThrows, kConModeFreeThrow},
        {home[1], kGameStateLive, kConModeOffense},
        {away[1], kGameStateLive, kConModeDefense},
    };
    for (const Case& c : cases) {
        g_SimGameState = c.state;
        // Mode and request get values that differ from the expected ones, so a call that wrote
        // nothing would fail.
        c.player->ent.control->mode = kConModeNone;
        c.player->ent.control->requestedState = kReqShotStart;
        Con_SetAutoMode(c.player);
        EXPECT_EQ(c.player->ent.control->mode, c.mode);
        EXPECT_EQ(c.player->ent.control->requestedState, kReqNone);
    }
    // An AI ball handler is under automatic control.
    EXPECT_TRUE(home[0]->ent.ai->flags & kAiFlagAutoControl);
}

TEST_F(ControlRecords, CopyingTheInputWordsKeepsTheRecordsOwnBitsTwoToFour)
{
    ControlRecord* c = Con(home[1]);
    c->inputFlags = kConInputIconPass;
    ControlSnapshot s = {0.5f, 0x4000, 0.25f, 0x8000, kConInputSprint | 0x8u, kReqJump, 1};
    // The 0x8 in the snapshot is bit 3, one of those that belong to the record, and is not taken
    // over. The record's own kConInputIconPass lies in the same range and survives.
    Con_CopyInputState(c, &s);
    EXPECT_EQ(c->inputFlags, kConInputSprint | kConInputIconPass);
    EXPECT_EQ(c->desiredSpeed, 0.5f);
    EXPECT_EQ(c->secondHeading, 0x8000u);
    EXPECT_EQ(c->requestedState, kReqJump);
    EXPECT_EQ(c->forceFlag, 1);
    Con_ClearDesiredMotion(c);
    EXPECT_EQ(c->desiredSpeed, 0.0f);
    EXPECT_EQ(c->desiredHeading, 0u);
    c->requestedState = kReqJump;
    Con_DefaultCallback(c);
    EXPECT_EQ(c->requestedState, kReqNone);
}

TEST_F(ControlRecords, TheListSearchesFindPlayersByPort)
{
    // Nobody has a port yet, so -1 matches the first player in the list.
    EXPECT_EQ(Con_FindPlayerByPort(-1), Players()[0]);
    EXPECT_EQ(Con_FirstUserPlayer(), nullptr);
    Con(away[2])->port = 3;
    Con(home[4])->port = 1;
    EXPECT_EQ(Con_FindPlayerByPort(3), away[2]);
    // The search follows the list, home players before away players, and the next one starts
    // behind the player it is given.
    EXPECT_EQ(Con_FirstUserPlayer(), home[4]);
    EXPECT_EQ(Con_NextUserPlayer(home[4]), away[2]);
    EXPECT_EQ(Con_NextUserPlayer(away[2]), nullptr);
}

} // namespace
