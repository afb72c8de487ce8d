// The event log: the ring, its time stamps, the possessions and their score
// situation, the queries, serial access, listeners and the frame detectors.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "Game/ai/Legacy/GameCareer.h"
#include "Game/data/RosterData.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "sim/sim_fixture.h"

namespace {

// Blank players that matter by address alone: the two-part-play test tells entry 0, who asks for
// the ball, from entry 1, who does not.
PlayerRecord s_records[4] = {};

// Runs each test in a started exhibition game with an empty listener list. The listeners are
// static objects inside a test, so one left registered would carry over into the next test.
class EventLogTest : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        // Cleared before the start, so that events logged while the game starts reach no listener
        // of an earlier test.
        EvtLog_ClearListeners();
        Start(kGameTypeExhibition);
    }
    void TearDown() override
    {
        EvtLog_ClearListeners();
        SimGame::TearDown();
    }

    // Logs through the record interface with no second player and hands back the newest ring slot,
    // not a copy. The slot can be expired or reused later. On a full ring the log stores a change
    // of possession first, and the pointer is still to the requested event.
    static const GameEvent* Log(int32_t type, uint32_t flags = 0, PlayerRecord* actor = nullptr)
    {
        EvtLog_AddEventByRecord(type, actor, nullptr, flags);
        return EvtLog_GetNewestEvent();
    }
};

TEST_F(EventLogTest, InitLeavesOneBlankEventAndPossessionZero)
{
    // Slot 0 holds the blank event with type 0 and serial 1, so the next event goes to slot 1 with
    // serial 2.
    EXPECT_EQ(g_EventLog.nextIndex, 1);
    EXPECT_EQ(g_EventLog.firstIndex, 0);
    EXPECT_EQ(g_EventLog.nextSerial, 2u);
    EXPECT_EQ(EvtLog_GetNewestEvent()->type, 0);
    EXPECT_EQ(EvtLog_GetNewestEvent(), &g_EventLog.events[0]);
    EXPECT_EQ(EvtLog_GetCurrentPossessionId(), 0);
    const PossessionPlay* p = EvtLog_GetPossession(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->teamWithPossession.Get(), &g_HomeTeam);
    EXPECT_EQ(p->period, 1);
    EXPECT_EQ(p->attackDirection, 1);
    // Possession 0 is the sole one at this point, so the ids on either side of it must give null
    // and not a neighbouring slot.
    EXPECT_EQ(EvtLog_GetPossession(-1), nullptr);
    EXPECT_EQ(EvtLog_GetPossession(1), nullptr);
    // The log clock hangs below the game clock's node, which is why it stands still whenever the
    // game clock is paused.
    EXPECT_EQ(g_EventLogClock.parent, &g_GameClockNode);
    EXPECT_EQ(g_EventWatch.quarterLine, 853);
    EXPECT_EQ(g_EventWatch.quarterStage, 2);
    EXPECT_EQ(g_EventWatch.commentaryStage, 2);
    EXPECT_EQ(Mode_GetListener(), &g_EventLogAccess);
    // Shutdown must also withdraw the access table from the mode. The game is then started again
    // so that tear-down finds one running, as after the other tests.
    Sim_ShutdownGame(1);
    EXPECT_EQ(Mode_GetListener(), nullptr);
    Start(kGameTypeExhibition);
}

TEST_F(EventLogTest, EventsWhileTheClockIsStoppedAreAMillisecondApart)
{
    // Precondition: with the game clock running, the stamps would come from the clock and not from
    // the millisecond steps.
    ASSERT_TRUE(g_GameClockNode.flags & kAnimTimerPaused);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(EvtLog_GetTime(), 0.0f);
    // The opening frames may have logged the tip's events already, each a
    // millisecond after the one before.
    const GameEvent* a = Log(kEvtPass);
    const float ta = a->time;
    const GameEvent* b = Log(kEvtPass);
    EXPECT_GE(ta, 0.001f - 1e-6f);
    // Between one and five milliseconds: this event is the first logged under the stopped clock,
    // or follows up to four from the opening frames. The lower bound allows for float rounding.
    EXPECT_LE(ta, 0.005f);
    // The stamp must be a whole number of milliseconds, such as 0.003, which scales to 3.
    EXPECT_FLOAT_EQ(ta * 1000.0f, std::round(ta * 1000.0f));
    // The sum is formed in double and then narrowed, because 0.001 added in float could round
    // differently.
    EXPECT_FLOAT_EQ(b->time, float(double(ta) + 0.001));
    // The log clock runs with the game clock.
    Anim_TimerResume(&g_GameClockNode);
    // One running frame moves the clock past the few milliseconds the stopped events used up, so
    // the next stamp is the clock's own time.
    Step();
    EXPECT_GT(EvtLog_GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(Log(kEvtPass)->time, EvtLog_GetTime());
}

TEST_F(EventLogTest, OnlyTheFourNewestPossessionsAreKept)
{
    // Kept as a pointer on purpose: the checks below ask the log whether this slot still belongs
    // to a retained possession.
    const GameEvent* first = Log(kEvtSteal);
    EXPECT_EQ(EvtLog_GetPossessionOfEvent(first), 0);
    // Opens possessions 1 to 3 for away, home and away. With possession 0 that makes four, the
    // most that are kept, so the steal can still be found.
    for (int i = 1; i <= 3; ++i) {
        EvtLog_ChangePossession(nullptr, i % 2 ? &g_AwayTeam : &g_HomeTeam);
        Log(kEvtPass);
    }
    EXPECT_EQ(EvtLog_GetPossessionOfEvent(first), 0);
    EXPECT_EQ(EvtLog_FindFirstOfType(0, kEvtSteal), first);
    // The fifth possession, id 4, pushes out id 0 and leaves 1 to 4.
    EvtLog_ChangePossession(nullptr, &g_HomeTeam);
    EXPECT_EQ(EvtLog_GetCurrentPossessionId(), 4);
    EXPECT_EQ(EvtLog_GetPossession(0), nullptr);
    EXPECT_EQ(EvtLog_FindFirstOfType(0, kEvtSteal), nullptr);
    // The pointer still leads to a ring slot, but no retained possession covers it, so the answer
    // is -1 and the event counts as expired.
    EXPECT_EQ(EvtLog_GetPossessionOfEvent(first), -1);
    EXPECT_EQ(EvtLog_IsEventExpired(first), 1);
    EXPECT_NE(EvtLog_GetPossession(1), nullptr);
    // The change of possession belongs to the possession it ends.
    const GameEvent* change = EvtLog_FindLastOfType(3, kEvtChangeOfPossession);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(EvtLog_GetPossessionOfEvent(change), 3);
    // The last pass of the loop (i = 3) gave possession 3 to away, and the change after the loop
    // gave possession 4 to home.
    EXPECT_EQ(EvtLog_GetPossession(4)->teamWithPossession.Get(), &g_HomeTeam);
    EXPECT_EQ(EvtLog_GetPossession(3)->teamWithPossession.Get(), &g_AwayTeam);
    EXPECT_EQ(EvtLog_GetPossessionOfEvent(nullptr), -1);
}

TEST_F(EventLogTest, AFullRingStartsOverWithAChangeOfPossession)
{
    // One long possession fills the ring up to its oldest retained event.
    int stored = 0;
    // The ring is full when the write index comes round to the oldest retained event. The bound of
    // 300 ends the loop if that never happens.
    while (g_EventLog.nextIndex != g_EventLog.firstIndex && stored < 300) {
        Log(kEvtPass);
        ++stored;
    }
    // From write index 1 with the blank event in slot 0, events go to slots 1 to 255. The index
    // then wraps to 0, which is also firstIndex.
    ASSERT_EQ(stored, 255);
    const int32_t before = EvtLog_GetCurrentPossessionId();
    const uint32_t serial = EvtLog_GetNewestSerial();
    // One more event finds no room. The log closes the possession, writes a change of possession
    // into slot 1 and puts the steal in slot 2.
    const GameEvent* e = Log(kEvtSteal);
    EXPECT_EQ(EvtLog_GetCurrentPossessionId(), before + 1);
    EXPECT_EQ(g_EventLog.events[1].type, kEvtChangeOfPossession);
    EXPECT_EQ(e, &g_EventLog.events[2]);
    // Two serials are used, one for the inserted change and one for the steal. Serials run on even
    // though the slots start over.
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial + 2);
    EXPECT_EQ(EvtLog_GetPossessionOfEvent(e), before + 1);
    // The clock is stopped, so the order of the two shows only through the millisecond added to
    // each stamp.
    EXPECT_GT(e->time, g_EventLog.events[1].time);
    // The possession the start-over closed keeps no events.
    EXPECT_EQ(EvtLog_FindFirstOfType(before + 1, kEvtPass), nullptr);
}

TEST_F(EventLogTest, TheFindersSearchOnePossession)
{
    // Pass, shot, pass, pass: the shot between the first two passes proves that the finders skip
    // other types.
    const GameEvent* p1 = Log(kEvtPass, 1);
    const GameEvent* s1 = Log(kEvtShoot);
    const GameEvent* p2 = Log(kEvtPass, 2);
    const GameEvent* p3 = Log(kEvtPass, 3);
    EXPECT_EQ(EvtLog_FindFirstOfType(0, kEvtPass), p1);
    EXPECT_EQ(EvtLog_FindLastOfType(0, kEvtPass), p3);
    EXPECT_EQ(EvtLog_FindLastOfTypeInCurrent(kEvtShoot), s1);
    // The starting event is itself excluded, so searching on from the first pass gives the second,
    // and from the last gives null.
    EXPECT_EQ(EvtLog_FindNextOfType(0, kEvtPass, p1), p2);
    EXPECT_EQ(EvtLog_FindNextOfType(0, kEvtPass, p3), nullptr);
    EXPECT_EQ(EvtLog_FindPrevOfType(0, kEvtPass, p3), p2);
    EXPECT_EQ(EvtLog_FindPrevOfType(0, kEvtPass, p2), p1);
    EXPECT_EQ(EvtLog_FindPrevOfType(0, kEvtPass, p1), nullptr);
    // A null starting event is answered with null; it does not mean "start from the newest".
    EXPECT_EQ(EvtLog_FindPrevOfType(0, kEvtPass, nullptr), nullptr);
    EXPECT_EQ(EvtLog_FindLastOfType(0, kEvtFoul), nullptr);
    EvtLog_ChangePossession(nullptr, &g_AwayTeam);
    EXPECT_EQ(EvtLog_FindLastOfTypeInCurrent(kEvtPass), nullptr);
    // The starting event lies in possession 0, so it is no valid place to continue a search of
    // possession 1.
    EXPECT_EQ(EvtLog_FindNextOfType(1, kEvtPass, p1), nullptr);
}

TEST_F(EventLogTest, SerialsCountEveryEventAndCopyTheRetainedOnes)
{
    // The blank event already has serial 1, so oldest and newest agree before anything is logged.
    EXPECT_EQ(EvtLog_GetOldestSerial(), 1u);
    EXPECT_EQ(EvtLog_GetNewestSerial(), 1u);
    Log(kEvtPass, 7);
    Log(kEvtSteal);
    // The change takes a serial like any other event: pass 2, steal 3, change 4, foul 5.
    EvtLog_ChangePossession(nullptr, &g_AwayTeam);
    Log(kEvtFoul, 9);
    EXPECT_EQ(EvtLog_GetNewestSerial(), 5u);
    GameEvent copy{};
    // Zero means success here; a serial that is not retained gives kEvtLogSerialMissing.
    EXPECT_EQ(EvtLog_CopyEventBySerial(2, &copy), 0);
    EXPECT_EQ(copy.type, kEvtPass);
    EXPECT_EQ(copy.flags, 7u);
    EXPECT_EQ(EvtLog_CopyEventBySerial(5, &copy), 0);
    EXPECT_EQ(copy.type, kEvtFoul);
    EXPECT_EQ(EvtLog_CopyEventBySerial(6, &copy), kEvtLogSerialMissing);
    // A failed copy blanks the destination: the type was kEvtFoul from the copy before and is 0
    // now.
    EXPECT_EQ(copy.type, 0);
    EXPECT_EQ(EvtLog_CopyEventBySerial(0, &copy), kEvtLogSerialMissing);
    // Possession 0 holds serials 2..4, possession 1 serial 5.
    EXPECT_EQ(EvtLog_GetPossessionFirstSerial(3), 2);
    // Any serial inside a possession serves as the key. Serial 3 is the middle one and leads to
    // both ends, 2 and 4.
    EXPECT_EQ(EvtLog_GetPossessionLastSerial(3), 4);
    EXPECT_EQ(EvtLog_GetPossessionFirstSerial(5), 5);
    EXPECT_EQ(EvtLog_GetPossessionLastSerial(5), 5);
    EXPECT_EQ(EvtLog_GetPossessionFirstSerial(99), kEvtLogSerialMissing);
    // The access table gives the same answers.
    EXPECT_EQ(g_EventLogAccess.getNewestSerial(), 5u);
    EXPECT_EQ(g_EventLogAccess.copyEventBySerial(4, &copy), 0);
    EXPECT_EQ(copy.type, kEvtChangeOfPossession);
}

TEST_F(EventLogTest, AfterTheRingWrapsTheOldSerialsAreGone)
{
    // Each round of 50 passes and one change is 51 events, so four possessions (at most 204) fit
    // in 256 slots and the ring never starts over. The 306 events still run past its end and
    // overwrite the oldest slots.
    for (int i = 0; i < 300; ++i) {
        Log(kEvtPass, uint32_t(i));
        if (i % 50 == 49)
            EvtLog_ChangePossession(nullptr, &g_HomeTeam);
    }
    const uint32_t oldest = EvtLog_GetOldestSerial();
    const uint32_t newest = EvtLog_GetNewestSerial();
    EXPECT_GT(oldest, 1u);
    // Both ends are retained, hence the + 1; no more than the 256 slots can be addressed by
    // serial.
    EXPECT_LE(newest - oldest + 1, 256u);
    GameEvent copy{};
    EXPECT_EQ(EvtLog_CopyEventBySerial(oldest - 1, &copy), kEvtLogSerialMissing);
    // The loop ends on i = 299, which also changes possession, so the newest event is that change
    // and not a pass.
    EXPECT_EQ(EvtLog_CopyEventBySerial(newest, &copy), 0);
    EXPECT_EQ(copy.type, EvtLog_GetNewestEvent()->type);
    EXPECT_EQ(copy.flags, EvtLog_GetNewestEvent()->flags);
}

TEST_F(EventLogTest, ListenersHearEveryStoreInListOrder)
{
    // Lambdas without captures convert to plain function pointers and can reach only static
    // variables. Those outlive the test, so they are emptied first in case it is run again.
    static std::vector<int> calls;
    static std::vector<int32_t> ids;
    calls.clear();
    ids.clear();
    static EventListener a = {[](int32_t id, const GameEvent*) { calls.push_back(1); ids.push_back(id); }, nullptr};
    static EventListener b = {[](int32_t, const GameEvent* e) { calls.push_back(e->type == kEvtPass ? 2 : 20); }, nullptr};
    EvtLog_AddListener(&a);
    EvtLog_AddListener(&b);
    // Registering the same listener twice must not make it hear an event twice; the calls below
    // show b first and then a, once each.
    EvtLog_AddListener(&a);
    Log(kEvtPass);
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    EvtLog_ChangePossession(nullptr, &g_AwayTeam);
    Log(kEvtSteal);
    // The change is reported under the possession it ends, so the ids are 0 for the pass, 0 for
    // the change and 1 for the steal.
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 0, 1}));
    EvtLog_ClearListeners();
    Log(kEvtSteal);
    // Three events heard by two listeners make six calls; the steal logged after clearing adds
    // none.
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(EventLogTest, PossessionsCarryTheScoreSituation)
{
    // Home scores a two: its run starts at the change of possession.
    Log(kEvtShoot, 2u << 20);
    // The score is written by hand since no shot is played out. It has to be in place before the
    // change of possession, when the new possession works out its situation.
    g_TeamGameStates[0].Score = 2;
    Log(kEvtMadeShot, 2);
    // A frame of running clock gives the change a stamp clearly above zero, because a "behind
    // since" time of 0 stands for a team that is not behind.
    Anim_TimerResume(&g_GameClockNode);
    Step();
    EvtLog_ChangePossession(nullptr, &g_AwayTeam);
    const GameEvent* change = EvtLog_FindLastOfType(0, kEvtChangeOfPossession);
    const PossessionPlay* p1 = EvtLog_GetPossession(1);
    EXPECT_EQ(p1->teamWithPossession.Get(), &g_AwayTeam);
    EXPECT_EQ(p1->homeScoreAtStart, 2);
    EXPECT_EQ(p1->homeRunPoints, 2);
    EXPECT_FLOAT_EQ(p1->homeRunStartTime, change->time);
    EXPECT_EQ(p1->largestHomeLead, 2);
    // Going from 0-0 to 2-0 already counts as a lead change, and as it came from a field goal the
    // streak starts at 1.
    EXPECT_EQ(p1->leadChanges, 1);
    EXPECT_EQ(p1->leadChangeStreak, 1);
    EXPECT_FLOAT_EQ(p1->awayBehindSince, change->time);

    // Away takes the lead with free throws only: a lead change, no streak.
    g_TeamGameStates[1].Score = 3;
    // Three single points turn 2-0 into 2-3.
    Log(kEvtFT1, 1);
    Log(kEvtFT2, 1);
    Log(kEvtFT3, 1);
    EvtLog_ChangePossession(nullptr, &g_HomeTeam);
    const PossessionPlay* p2 = EvtLog_GetPossession(2);
    EXPECT_EQ(p2->leadChanges, 2);
    EXPECT_EQ(p2->leadChangeStreak, 1);
    // The free throws do not end the home run of 2, although away scored last.
    EXPECT_EQ(p2->homeRunPoints, 2);
    EXPECT_EQ(p2->largestAwayLead, 1);
    EXPECT_FLOAT_EQ(p2->awayBehindSince, 0.0f);
    EXPECT_GT(p2->homeBehindSince, 0.0f);

    // Home, with the ball, takes the lead back with a three: its run goes on
    // and the streak of field-goal lead changes grows.
    Log(kEvtShoot, 3u << 20);
    g_TeamGameStates[0].Score = 5;
    Log(kEvtMadeShot, 3);
    EvtLog_ChangePossession(nullptr, &g_AwayTeam);
    const PossessionPlay* p3 = EvtLog_GetPossession(3);
    // The run adds up across possessions, 2 + 3 = 5, and keeps its first start time.
    EXPECT_EQ(p3->homeRunPoints, 5);
    EXPECT_FLOAT_EQ(p3->homeRunStartTime, p1->homeRunStartTime);
    EXPECT_EQ(p3->awayRunPoints, 0);
    EXPECT_EQ(p3->leadChanges, 3);
    EXPECT_EQ(p3->leadChangeStreak, 2);
    // Home now leads 5-3. That equals its earlier lead of 2, so the maximum stays.
    EXPECT_EQ(p3->largestHomeLead, 2);
    EXPECT_EQ(p3->largestAwayLead, 1);

    // Away answers with a two: the home run ends, no lead change.
    Log(kEvtShoot, 2u << 20);
    g_TeamGameStates[1].Score = 5;
    Log(kEvtMadeShot, 2);
    EvtLog_ChangePossession(nullptr, &g_HomeTeam);
    const PossessionPlay* p4 = EvtLog_GetPossession(4);
    EXPECT_EQ(p4->homeRunPoints, 0);
    EXPECT_EQ(p4->awayRunPoints, 2);
    // At 5-5 neither team is behind, so both times are 0, and a tie alone is no lead change.
    EXPECT_FLOAT_EQ(p4->homeBehindSince, 0.0f);
    EXPECT_FLOAT_EQ(p4->awayBehindSince, 0.0f);
    EXPECT_EQ(p4->leadChanges, 3);
    EXPECT_EQ(p4->leadChangeStreak, 2);

    // A possession opened without a change carries the situation on.
    EvtLog_StartPossession();
    const PossessionPlay* p5 = EvtLog_GetPossession(5);
    EXPECT_EQ(p5->teamWithPossession.Get(), &g_HomeTeam);
    EXPECT_EQ(p5->awayRunPoints, 2);
    EXPECT_EQ(p5->leadChanges, 3);
}

TEST_F(EventLogTest, TheBallCrossingHalfCourtIsLogged)
{
    BallAt(0.0f, -100.0f);
    // The first frame records which side the ball is on; without it there would be no earlier side
    // to cross from.
    Step();
    EXPECT_EQ(g_EventWatch.ballInBackcourt, 1);
    // Held in both hands: on the holder's axis even in the untextured T pose.
    if (g_SimBall->holder)
        g_SimBall->holder->move->stateFlags |= kStateBallLeft | kStateBallRight;
    BallAt(0.0f, 50.0f);
    Step();
    EXPECT_EQ(EvtLog_GetNewestEvent()->type, kEvtBallCrossHalfCourtLine);
    // A second frame on the same side must add nothing. The first and the last crossing found are
    // then the same event.
    Step();
    EXPECT_EQ(EvtLog_FindFirstOfType(0, kEvtBallCrossHalfCourtLine), EvtLog_FindLastOfType(0, kEvtBallCrossHalfCourtLine));
}

TEST_F(EventLogTest, ALooseBallIsLoggedOnceIn20Seconds)
{
    BallAt(0.0f, 300.0f, 12.065f);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    // Live play is set here and after every step, so that a rule ending it cannot cut the wait
    // short.
    g_SimGameState = kGameStateLive;
    Anim_TimerResume(&g_GameClockNode);
    // Far more than the 25 seconds simulated, so the period cannot end during the loop.
    g_GameClock = 1000.0f;
    // The ball stays loose in the air (it would come to a stop on the floor).
    for (int i = 0; i < 60 * 25; ++i) {
        BallAt(0.0f, 300.0f, 200.0f);
        Step();
        g_SimGameState = kGameStateLive;
    }
    int count = 0;
    for (const GameEvent* e = EvtLog_FindFirstOfType(0, kEvtLooseBall); e; e = EvtLog_FindNextOfType(0, kEvtLooseBall, e))
        ++count;
    // One event comes after about 1.5 s and the next at least 20 s later, near 21.5 s. A third
    // would need more than 41 s, beyond the 25 s played.
    EXPECT_EQ(count, 2);
    const GameEvent* first = EvtLog_FindFirstOfType(0, kEvtLooseBall);
    const GameEvent* second = EvtLog_FindNextOfType(0, kEvtLooseBall, first);
    ASSERT_NE(second, nullptr);
    EXPECT_GE(second->time - first->time, 20.0f);
    EXPECT_NEAR(first->time, 1.5f, 0.05f);
}

TEST_F(EventLogTest, PracticeRunsOnlyTheNetSound)
{
    Sim_ShutdownGame(1);
    Start(kGameTypePractice, kPracticeStandard);
    // Baseline: the same crossing that logs an event in an exhibition must leave the newest serial
    // as it is.
    const uint32_t serial = EvtLog_GetNewestSerial();
    BallAt(0.0f, -100.0f);
    Step();
    BallAt(0.0f, 100.0f);
    Step();
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
    EXPECT_EQ(g_EventWatch.ballInBackcourt, 0);
    Sim_SetBallState(g_SimBall, kBallStateThroughNet);
    // Puts the ball at the attacked basket's z, 1272.54, while its state is through the net.
    BallAt(0.0f, 1272.54f, 281.0f);
    Step();
    EXPECT_EQ(g_EventWatch.netArmed, 1);
    EXPECT_EQ(g_EventWatch.netPlayed, 1);
    // Leaving the through-net state clears both flags, which lets the next basket play its sound
    // again.
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    Step();
    EXPECT_EQ(g_EventWatch.netArmed, 0);
    EXPECT_EQ(g_EventWatch.netPlayed, 0);
}

TEST_F(EventLogTest, TheDualStageDetectorFollowsTwoPartPlays)
{
    PlayerRecord* asker = &s_records[0];
    // The stage is set by hand because the detector moves on from the armed stage only when a
    // fitting event arrives.
    g_DualStage = kDualStageArmed;
    Log(kEvtPlayerAskForBall, 0, asker);
    EXPECT_EQ(g_DualStage, kDualStageAskLowPost);
    // A pass to somebody else leaves the stage; the pass to him ends it.
    EvtLog_StoreEvent(kEvtPass, nullptr, nullptr, &s_records[1], 0, EvtLog_GetNewestEvent()->time + 0.01f);
    EXPECT_EQ(g_DualStage, kDualStageAskLowPost);
    // Stored directly since Log cannot name a receiver. The caller supplies the time here, so it
    // is set a little after the newest event to keep the log in order.
    EvtLog_StoreEvent(kEvtPass, nullptr, nullptr, asker, 0, EvtLog_GetNewestEvent()->time + 0.01f);
    EXPECT_EQ(g_DualStage, kDualStageEnded);
    // Nobody holds the ball far out: the stage stays ended.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Step();
    EXPECT_EQ(g_DualStage, kDualStageEnded);
    g_DualStage = kDualStageArmed;
    // The flags tell the passes apart: 1 opens the inside stage, while the pass with 2 that
    // follows ends it.
    Log(kEvtPass, 1);   // into the lane
    EXPECT_EQ(g_DualStage, kDualStagePassInside);
    Log(kEvtPass, 2);
    EXPECT_EQ(g_DualStage, kDualStageEnded);
    g_DualStage = kDualStageArmed;
    Log(kEvtDoubleTeam);
    EXPECT_EQ(g_DualStage, kDualStageDoubleTeam);
    Log(kEvtShoot);
    EXPECT_EQ(g_DualStage, kDualStageEnded);
    // A stage times out after 4 s.
    g_DualStage = kDualStageArmed;
    Log(kEvtDoubleTeam);
    // At 60 frames a second, 250 frames are about 4.17 s, just past the limit.
    for (int i = 0; i < 250; ++i)
        Step();
    EXPECT_EQ(g_DualStage, kDualStageEnded);
}

TEST_F(EventLogTest, TheMissedShotCommentaryFiresOncePerMiss)
{
    Log(kEvtShoot, 2u << 20);
    // The stage runs 0 (reset), 1 (armed), 2 (fired). Firing at 0 does nothing, so the line cannot
    // come before a miss has armed it.
    EvtLog_ResetCommentaryStage();
    EvtLog_FireMissedShotCommentary(nullptr, 0);
    EXPECT_EQ(g_EventWatch.commentaryStage, 0);
    Log(kEvtMissedShot);
    EvtLog_ArmCommentaryStage();
    EXPECT_EQ(g_EventWatch.commentaryStage, 1);
    EvtLog_ArmCommentaryStage();
    EXPECT_EQ(g_EventWatch.commentaryStage, 1);
    EvtLog_FireMissedShotCommentary(nullptr, 0);
    EXPECT_EQ(g_EventWatch.commentaryStage, 2);
    // Arming works from stage 0 alone; after firing it stays at 2 until the stage is reset, which
    // gives one line per miss.
    EvtLog_ArmCommentaryStage();
    EXPECT_EQ(g_EventWatch.commentaryStage, 2);
    // Returns the old value and sets the flag, so the first caller sees 0 and later ones see 1.
    EXPECT_EQ(EvtLog_TestAndSetTipoffLine(), 0);
    EXPECT_EQ(EvtLog_TestAndSetTipoffLine(), 1);
}

TEST_F(EventLogTest, TheHandlerDistanceIsInWholeFeet)
{
    EXPECT_EQ(EvtLog_GetHandlerFeetToBasket(), -1);   // a referee holds the ball
    SimPlayer* p = Team(g_HomeTeam)[0];
    // Places the player 290 cm from the basket: 290 / 30.48 = 9.51, which is cut to 9 feet. The
    // second position, 320 cm away, gives 10.499 and so 10.
    Anim_SetEntityPosition(&p->ent, 0.0f, 1272.54f - 290.0f);
    // The ball is released from the referee before the player takes it, so it never has two
    // holders.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Sim_AttachBall(g_SimBall, p);
    EXPECT_EQ(EvtLog_GetHandlerFeetToBasket(), 9);
    Anim_SetEntityPosition(&p->ent, 0.0f, 1272.54f - 320.0f);
    EXPECT_EQ(EvtLog_GetHandlerFeetToBasket(), 10);
}

} // namespace
