// Defensive coaching: the set by the late-game table and the user's settings,
// the press, the matchups and their pressure, help, double teams, switches
// and the live-play words.
#include <gtest/gtest.h>

#include <vector>

#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameLifecycle.h"
#include "Game/screens/ShPressure_Game.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/DefensiveCoaching.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/ZoneDefence.h"
#include "teamai/court_fixture.h"

namespace {

// Sets up the away team's defence against a home attack, then checks what the coaching code writes
// into the team's tactics and the defenders' matchups. Some tests call one decision directly,
// while others run whole frames, which move the clock and then update the defence from scores,
// settings and player positions. The tactics record, the settings and the clocks outlive a single
// call, so table-driven tests rewrite the fields they depend on before each case. The fixture
// saves the settings it changes and puts them back afterwards.
constexpr float kFrame = 1.0f / 60.0f;

// The home team attacks, the away team defends man-to-man; every defender
// is told to guard the attacker of his own slot, "Regular", "Auto".
class DefenceCoach : public TenPlayerCourt {
protected:
    // The user's settings are saved before being overwritten, since they are globals that other
    // tests read too.
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        savedStrategy = g_SideStrategySettings;
        for (int side = 0; side < 2; ++side)
            for (int slot = 1; slot <= 5; ++slot) {
                // Slots count from 1. The three words of an entry are the pressure, the slot of
                // the man to guard and the double-team choice.
                int32_t* e = Game_GetSideEntry(side, slot);
                for (int k = 0; k < 3; ++k)
                    savedEntries[side][slot - 1][k] = e[k];
                e[0] = 1;
                e[1] = slot;
                e[2] = 0;
            }
        // Second index 1 is the away side. Row 5 holds the choice of set and row 6 the late-foul
        // choice; zero in the first leaves the set automatic.
        g_SideStrategySettings.ints[5][1] = 0;
        g_SideStrategySettings.ints[6][1] = 0;
        t = g_AwayTeam.tactics;
        Zone_InitDefenseState(&t->defense, &g_AwayTeam, -1, nullptr);
        t->defensiveSet = t->previousSet = kDefSetManToMan;
        // The default differs from the current set, so a test can tell a fall back to the default
        // from a set that was left alone.
        t->defaultSet = kDefSet212Zone;
        g_PressOverride = 0;
        g_SimFrameDt = kFrame;
    }

    // The entries are written back word by word, in the same order in which SetUp copied them.
    void TearDown() override
    {
        for (int side = 0; side < 2; ++side)
            for (int slot = 1; slot <= 5; ++slot)
                for (int k = 0; k < 3; ++k)
                    Game_GetSideEntry(side, slot)[k] = savedEntries[side][slot - 1][k];
        g_SideStrategySettings = savedStrategy;
        g_PressOverride = 0;
        TenPlayerCourt::TearDown();
    }

    static int32_t* Entry(const SimPlayer* defender) { return Game_GetSideEntry(1, defender->slot); }

    // Gives the defender behaviour on the player's stack, or null if he has none, so callers check
    // it before reading its data.
    static const BehaviorStackEntry* DefenderEntry(const SimPlayer* p) { return Bhv_Find(p->ent.ai, &g_BhvDefender); }
    static SimPlayer* Man(const SimPlayer* p) { return Bhv_GetDefenderMatchup(p); }

    // Away's deficit (home leads by it).
    static void Trail(int32_t deficit)
    {
        // A negative deficit puts the away team ahead: -3 gives 47 to 50.
        g_TeamGameStates[0].Score = 50 + deficit;
        g_TeamGameStates[1].Score = 50;
    }

    void Frame()
    {
        // Time moves before the update, so a deadline set during the frame counts from the new
        // g_SimTime.
        g_SimTime += kFrame;
        Cch_DefenseUpdate();
    }

    SideStrategySettings savedStrategy{};
    int32_t savedEntries[2][5][3] = {};
    TeamTactics* t = nullptr;
};

TEST_F(DefenceCoach, AComputerTeamPlaysTheLateGameTable)
{
    struct Case {
        const char* what;
        int32_t period;
        float clock;
        int32_t deficit;
        int32_t want;
    };
    // Several rows differ in one input to mark a border. With 40 s left in the second half, 6
    // points down means fouling, but 10 down means full-court pressure. In overtime the same 10
    // points fall through to the default set. Period 3 stands for overtime.
    const Case cases[] = {
        {"down 6, 20 s left", 2, 20.0f, 6, kDefSetIntentionalFoul},
        {"down 6, 40 s left", 2, 40.0f, 6, kDefSetIntentionalFoul},
        {"down 10, 40 s left", 2, 40.0f, 10, kDefSetFullCourtManToMan},
        {"down 20 with 5 min left", 2, 300.0f, 20, kDefSetFullCourtManToMan},
        {"first half, down 6, 20 s left", 1, 20.0f, 6, kDefSetFullCourtManToMan},
        {"first half, down 3, 20 s left", 1, 20.0f, 3, kDefSet212Zone},
        {"overtime, down 3, 20 s left", 3, 20.0f, 3, kDefSetIntentionalFoul},
        {"overtime, down 10, 40 s left", 3, 40.0f, 10, kDefSet212Zone},
        {"ahead by 3, 20 s left", 2, 20.0f, -3, kDefSet212Zone},
        {"down 6 with 2 min left", 2, 120.0f, 6, kDefSet212Zone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        Trail(c.deficit);
        // No row expects the half-court trap, so the wanted set must really have been chosen, and
        // the trap must turn up as the previous set.
        t->defensiveSet = kDefSetHalfCourtTrap;
        Cch_ChooseDefensiveSet(&g_AwayTeam, 0);
        EXPECT_EQ(t->defensiveSet, c.want);
        EXPECT_EQ(t->previousSet, kDefSetHalfCourtTrap);
    }
    // Without five a side the default is man-to-man.
    g_GameSettings.PlayersPerSide = 3;
    Trail(0);
    Cch_ChooseDefensiveSet(&g_AwayTeam, 0);
    EXPECT_EQ(t->defensiveSet, kDefSetManToMan);
}

TEST_F(DefenceCoach, TheSetChoiceClearsTheRequestTheFoulerHelpAndOverrides)
{
    // Every leftover is planted first: the request flag, the fouler, the help record and one
    // override. A choice that skipped one of them would leave it visible.
    t->flags |= kTacFlagDoubleTeam;
    t->designatedFouler = away[2];
    t->help.active = 1;
    t->help.helper = away[1];
    t->matchupOverrides[3] = 2;
    Cch_ChooseDefensiveSet(&g_AwayTeam, 1);
    EXPECT_EQ(t->flags & kTacFlagDoubleTeam, 0u);
    EXPECT_EQ(t->designatedFouler.Get(), nullptr);
    EXPECT_EQ(t->help.active, 0);
    EXPECT_EQ(t->help.helper.Get(), nullptr);
    // Overrides are indexed by slot minus one and hold a slot number, so 0 can mean no override.
    EXPECT_EQ(t->matchupOverrides[3], 0);
}

// A user's team gets the table's rows only through its automatic settings,
// and keeps its set (or leaves the intentional foul) when they are manual.
TEST_F(DefenceCoach, AUserTeamFollowsItsDefenceAndFoulingSettings)
{
    struct Case {
        const char* what;
        int32_t lateFoul, playSet;
        int32_t deficit;
        float clock;
        int32_t current, previous, want;
    };
    // The two settings work separately. In the first row fouling is manual but the set is
    // automatic, so 6 down with 20 s left gives the full-court set instead of the foul. In the
    // third row it is the other way round and the foul is still called. With both manual the
    // current set 9 stays, but an intentional foul goes back to the previous set, here 12.
    const Case cases[] = {
        {"manual fouling, down 6", 2, 0, 6, 20.0f, 9, 0, kDefSetFullCourtManToMan},
        {"manual fouling, down 3", 2, 0, 3, 20.0f, 9, 0, kDefSet212Zone},
        {"automatic fouling, manual sets", 1, 3, 6, 20.0f, 9, 0, kDefSetIntentionalFoul},
        {"manual sets, down 10", 3, 2, 10, 40.0f, 9, 0, 9},
        {"manual, leaving the foul", 3, 3, 0, 600.0f, kDefSetIntentionalFoul, 12, 12},
    };
    // One defender with a port of 0 is enough to make this a user's team.
    away[3]->ent.control->port = 0;
    g_SimPeriod = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_SideStrategySettings.ints[6][1] = c.lateFoul;
        g_SideStrategySettings.ints[5][1] = c.playSet;
        Trail(c.deficit);
        g_GameClock = c.clock;
        // Both the current and the previous set are inputs here, so they are rewritten for each
        // row.
        t->defensiveSet = c.current;
        t->previousSet = c.previous;
        Cch_ChooseDefensiveSet(&g_AwayTeam, 0);
        EXPECT_EQ(t->defensiveSet, c.want);
    }
}

TEST_F(DefenceCoach, TheDefencePressesAnInboundFromBehindTheBaselineByItsMode)
{
    struct Case {
        const char* what;
        int32_t mode;
        float probability;
        int32_t ball;
        bool behindBaseline;
        int32_t windowLow;   // the press window starts here (deficit 0)
        bool user;
        int32_t override;
        int32_t state;
        int32_t want;
    };
    const int32_t I = kGameStateInbound;
    // The first rows vary the mode and the ball state, the next ones the spot and the score
    // window. The forced rows show that the override beats the mode in both directions, and the
    // last that nothing is pressed outside an inbound.
    const Case cases[] = {
        {"after a made shot", kPressModeAfterMadeShots, 0, kBallStateThroughNet, true, -10, false, 0, I, 1},
        {"after anything else", kPressModeAfterMadeShots, 0, kBallStateDead, true, -10, false, 0, I, 0},
        {"always", kPressModeAlways, 0, kBallStateDead, true, -10, false, 0, I, 1},
        {"from the sideline", kPressModeAlways, 0, kBallStateDead, false, -10, false, 0, I, 0},
        {"outside the window", kPressModeAlways, 0, kBallStateDead, true, 5, false, 0, I, 0},
        {"a user outside the window", kPressModeAlways, 0, kBallStateDead, true, 5, true, 0, I, 1},
        {"at random, never", kPressModeAtRandom, 0.0f, kBallStateDead, true, -10, false, 0, I, 0},
        {"at random, certain", kPressModeAtRandom, 1.0f, kBallStateDead, true, -10, false, 0, I, 1},
        {"never", kPressModeNever, 0, kBallStateThroughNet, true, -10, false, 0, I, 0},
        {"forced on", kPressModeNever, 0, kBallStateDead, true, -10, false, 1, I, 1},
        {"forced off", kPressModeAlways, 0, kBallStateDead, true, -10, false, -1, I, 0},
        {"in live play", kPressModeAlways, 0, kBallStateHeld, true, -10, false, 0, kGameStateLive, 0},
    };
    // Period 1 selects the first-half window. At a deficit of 0 the window -10 to 10 lets the
    // press through, while 5 to 10 blocks it for a computer team but not for a user.
    g_SimPeriod = 1;
    Trail(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t->pressMode = c.mode;
        t->pressProbability = c.probability;
        t->firstHalfPressWindow[0] = c.windowLow;
        t->firstHalfPressWindow[1] = 10;
        g_SimBall->state = c.ball;
        // Opposite in sign to dir is the end away from the attacked basket, where the home team
        // has the whole court ahead of it.
        g_InboundSpotZ = (c.behindBaseline ? -1350.0f : 1350.0f) * dir;
        away[0]->ent.control->port = c.user ? 0 : -1;
        g_PressOverride = c.override;
        g_SimGameState = c.state;
        // Starting from the opposite answer forces the call to write the result, even when that
        // result is no press.
        t->pressNow = 1 - c.want;
        Cch_DecidePress(&g_AwayTeam);
        EXPECT_EQ(t->pressNow, c.want);
    }
}

// Each defender gets the man his "Matchups" setting names and the pressure
// of his "Pressure" setting; overrides, double teams and help come first.
TEST_F(DefenceCoach, DefendersTakeTheirMenAndPressureFromTheSettings)
{
    // Settings 0, 1 and 2 give pressures of 0.1, 0.6 and 1.0. The 7 is out of range and gets the
    // loosest value, 0.1.
    const int32_t pressure[5] = {0, 1, 2, 7, 1};
    const float want[5] = {0.1f, 0.6f, 1.0f, 0.1f, 0.6f};
    for (int i = 0; i < 5; ++i) {
        Entry(away[i])[0] = pressure[i];
        // The men are mirrored, slot 1 taking slot 5 and slot 2 taking slot 4, so that a setting
        // that was ignored would show.
        Entry(away[i])[1] = 6 - away[i]->slot;
    }
    Entry(away[4])[1] = 9;   // a damaged setting keeps the base matchup
    for (SimPlayer* d : away)
        Cch_RefreshMatchup(d);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(DefenderEntry(away[i]), nullptr);
        const int32_t slot = i == 4 ? away[i]->slot : 6 - away[i]->slot;
        EXPECT_EQ(Man(away[i]), Sim_FindPlayerBySlot(&g_HomeTeam, slot));
        EXPECT_FLOAT_EQ(DefenderEntry(away[i])->data[kDefWordPressure].f, want[i]);
    }

    // One defender gets an override, another the double team and a third the helper's role. Each
    // of these must win over the man from the settings.
    t->matchupOverrides[away[0]->slot - 1] = home[2]->slot;
    t->doubleTeamer = away[1];
    t->doubleTeamTarget = home[4];
    t->help.active = 1;
    t->help.helper = away[2];
    t->help.ballHolder = home[0];
    t->help.takeoverTime = g_SimTime + 0.5f;
    for (SimPlayer* d : away)
        Cch_ApplyMatchup(d);
    EXPECT_EQ(Man(away[0]), home[2]);
    EXPECT_EQ(Man(away[1]), home[4]);
    // Until the takeover time the helper still has the man his setting names.
    EXPECT_EQ(Man(away[2]), Sim_FindPlayerBySlot(&g_HomeTeam, 6 - away[2]->slot));
    // This lands exactly on the takeover time, so the deadline itself already counts as reached.
    g_SimTime += 0.5f;
    Cch_ApplyMatchup(away[2]);
    EXPECT_EQ(Man(away[2]), home[0]);
}

// What the matchup and pressure screens write, the defenders play: the away
// user exchanges the men of slots 1 and 3 and tightens slot 2.
TEST_F(DefenceCoach, DefendersPlayTheMatchupsAndPressureTheScreensSet)
{
    ASSERT_EQ(ShMatchups_ExchangeGuarded(1, 1, 3), 1);
    ASSERT_EQ(ShPressure_StepPressure(1, 2, 1), 1);
    // A last argument of 0 steps the pressure down, taking slot 4 from Regular to the loosest
    // value. The untouched slots stay at 0.6.
    ASSERT_EQ(ShPressure_StepPressure(1, 4, 0), 1);
    for (SimPlayer* d : away)
        Cch_RefreshMatchup(d);
    const int32_t men[5] = {3, 2, 1, 4, 5};
    const float tightness[5] = {0.6f, 1.0f, 0.6f, 0.1f, 0.6f};
    for (SimPlayer* d : away) {
        SCOPED_TRACE(d->slot);
        EXPECT_EQ(Man(d), Sim_FindPlayerBySlot(&g_HomeTeam, men[d->slot - 1]));
        EXPECT_FLOAT_EQ(DefenderEntry(d)->data[kDefWordPressure].f, tightness[d->slot - 1]);
    }
}

TEST_F(DefenceCoach, TheHelpReactionDelayFollowsSkillAndDefenseAwareness)
{
    // The effective rating is worked out from the stored byte and need not equal it. The search
    // tries each signed byte until the wanted rating comes out and leaves that byte in the record;
    // false means no byte reaches it.
    auto setAwareness = [](SimPlayer* p, int32_t want) {
        const int index = int(kRstDefense) < int(kRatingDunkStanding) ? kRstDefense : kRstDefense + 1;
        for (int b = -128; b <= 127; ++b) {
            p->record->ratings[index] = int8_t(b);
            if (Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), kRstDefAwareness, b) == want)
                return true;
        }
        return false;
    };
    struct Case {
        int32_t skill, rating;
        float want;
    };
    // Better awareness shortens the delay: at skill 0 it is 0.4 s for a rating of 75 and 0.2 s for
    // 95. The row with skill 7 shows that a level beyond the usual ones still gets a delay.
    const Case cases[] = {
        {0, 75, 0.4f}, {0, 95, 0.2f}, {0, 50, 0.8f}, {0, 20, 1.0f}, {1, 90, 0.05f},
        {1, 69, 0.35f}, {2, 70, 0.1f}, {2, 49, 0.5f}, {7, 75, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " rating " << c.rating);
        g_GameSettings.SkillLevel = c.skill;
        ASSERT_TRUE(setAwareness(away[1], c.rating));
        EXPECT_FLOAT_EQ(Cch_GetHelpReactionDelay(away[1]), c.want);
    }
}

TEST_F(DefenceCoach, TheLongestDoubleTeamFollowsTheSkillCurves)
{
    struct Case {
        int32_t skill;
        float rating, want;
    };
    // Ratings of 30 and 50 both give 1.5 at skill 0, so the curve is flat below its first point.
    // Skills -3 and 5 give the same 0.6 at a rating of 60, so levels on either side of the range
    // share one curve.
    const Case cases[] = {
        {0, 50, 1.5f}, {0, 30, 1.5f}, {0, 72.5f, 1.025f}, {0, 100, 0.5f}, {1, 55, 0.75f},
        {1, 120, 0.05f}, {2, 85, 0.2f}, {-3, 60, 0.6f}, {5, 60, 0.6f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Cch_GetDoubleTeamLimit(c.skill, c.rating), c.want, 1e-5f) << c.skill << " " << c.rating;
}

TEST_F(DefenceCoach, ADefenderTheSettingSaysNeverToDoubleIsNeverDoubled)
{
    // The holder well outside, his own defender between him and the basket.
    Out(home[0], 650.0f);
    Out(away[0], 550.0f);
    for (size_t i = 1; i < away.size(); ++i)
        Out(away[i], 500.0f + 60.0f * float(i), -350.0f + 140.0f * float(i));
    GiveBall(home[0]);
    // This set asks for a double team by itself, which leaves the defender's own setting as the
    // thing that can stop it.
    t->defensiveSet = kDefSetIntentionalFoul;
    Entry(away[0])[2] = 1;   // "Never" for the man away[0] guards
    Frame();
    EXPECT_EQ(t->doubleTeamTarget.Get(), nullptr);
    EXPECT_EQ(t->doubleTeamer.Get(), nullptr);

    Entry(away[0])[2] = 0;   // "Auto": the intentional-foul set doubles him
    // Positions and set are unchanged, so the different outcome comes from the setting alone.
    Frame();
    ASSERT_EQ(t->doubleTeamTarget.Get(), home[0]);
    SimPlayer* teamer = t->doubleTeamer.Get();
    ASSERT_NE(teamer, nullptr);
    // The second defender has to be someone other than the holder's own man. His matchup already
    // points at the holder in the same frame.
    EXPECT_NE(teamer, away[0]);
    EXPECT_EQ(Man(teamer), home[0]);
    EXPECT_EQ(home[0]->heuristics->thresholds[2], 0.0f);
    EXPECT_NE(teamer->ent.ai->flags & kAiFlagRunNextFrame, 0u);
}

// A post move close to the basket is doubled after the skill's watch time.
TEST_F(DefenceCoach, APostUpNearTheBasketIsDoubledAfterTheSkillsWatch)
{
    struct Case {
        int32_t skill;
        int clearFor;    // frames at least without a double team
        int doubledBy;   // and the frame by which he is doubled
    };
    // At skill 2 the double team must come on frame 2. At skill 0 it must come between frames 171
    // and 190, roughly 2.9 to 3.2 s at 60 frames a second.
    const Case cases[] = {{2, 1, 2}, {0, 170, 190}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        g_GameSettings.SkillLevel = c.skill;
        // The target, the teamer and the watch flag are cleared, or the second case would start
        // with the first one's double team.
        t->doubleTeamTarget = nullptr;
        t->doubleTeamer = nullptr;
        t->postUpWatchActive = 0;
        Out(home[0], 120.0f);
        Out(away[0], 60.0f);
        for (size_t i = 1; i < away.size(); ++i)
            Out(away[i], 400.0f + 60.0f * float(i), -300.0f + 120.0f * float(i));
        GiveBall(home[0]);
        int frames = 0;
        // The cap of 400 frames ends the loop if no double team comes, and the upper bound below
        // then fails.
        while (!t->doubleTeamTarget && frames < 400) {
            // The flag is set again before each update so that the post-up reads as unbroken for
            // the whole watch.
            home[0]->ent.move->stateFlags |= kStateProtectedDribble;
            Frame();
            ++frames;
        }
        EXPECT_GT(frames, c.clearFor);
        EXPECT_LE(frames, c.doubledBy);
        EXPECT_EQ(t->doubleTeamTarget.Get(), home[0]);
    }
}

TEST_F(DefenceCoach, IsBetweenBasketMeasuresFromTheAttackedBasket)
{
    struct Case {
        float aOut, bOut, bX;
        int want;
    };
    // The rows fit 50 as the sideways room and 30 as the least lead towards the basket. At 380
    // against 400 the defender leads by 20 and fails; at 360 he leads by 40, stands 20 aside and
    // passes. Standing 60 aside fails despite a lead of 200.
    const Case cases[] = {
        {400, 200, 0, 1}, {400, 200, 60, 0}, {400, 380, 0, 0}, {400, 360, 20, 1}, {200, 400, 0, 0},
    };
    for (const Case& c : cases) {
        Out(home[1], c.aOut);
        Out(away[1], c.bOut, c.bX);
        EXPECT_EQ(Cch_IsBetweenBasket(home[1], away[1], 50.0f, 30.0f), c.want) << c.bOut << " " << c.bX;
    }
    // A missing player counts as not between, not as an error.
    EXPECT_EQ(Cch_IsBetweenBasket(nullptr, away[1], 50.0f, 30.0f), 0);
}

// A driver past his man near the basket brings help from a defender who can
// cut him off; once the helper stands in his way the two defenders trade men
// and each keeps his new man for 3 s.
TEST_F(DefenceCoach, HelpCutsOffABeatenDefendersManAndTheyTradeMen)
{
    // The driver is 150 cm closer to the basket than his own defender, so that defender is beaten.
    // The helper starts 200 cm to the side, near enough to be picked but not yet in the way.
    Out(home[0], 500.0f);
    Out(away[0], 650.0f);
    Out(away[1], 250.0f, 200.0f);
    GiveBall(home[0]);
    // These counts are compared exactly at the end, to show that the guard clocks are kept apart
    // from them.
    const float lane[5] = {g_RefClocks[1].time, g_RefClocks[2].time, g_RefClocks[3].time, g_RefClocks[4].time,
                           g_RefClocks[5].time};
    Frame();
    ASSERT_EQ(t->help.active, 1);
    EXPECT_EQ(t->help.ballHolder.Get(), home[0]);
    EXPECT_EQ(t->help.beatenDefender.Get(), away[0]);
    EXPECT_EQ(t->help.helper.Get(), away[1]);
    EXPECT_FLOAT_EQ(t->help.takeoverTime, g_SimTime + Cch_GetHelpReactionDelay(away[1]));
    EXPECT_EQ(t->doubleTeamTarget.Get(), nullptr);   // no double team while helping

    // Moving the helper almost onto the driver's line is what completes the trade on the next
    // update. The help record is closed in that same frame.
    Out(away[1], 250.0f, 20.0f);
    Frame();
    EXPECT_EQ(t->help.active, 0);
    EXPECT_EQ(t->matchupOverrides[away[1]->slot - 1], home[0]->slot);
    // The beaten defender takes over the man the helper has left, so nobody stays unguarded.
    EXPECT_EQ(t->matchupOverrides[away[0]->slot - 1], home[1]->slot);
    EXPECT_EQ(Man(away[1]), home[0]);
    EXPECT_EQ(Man(away[0]), home[1]);
    for (SimPlayer* d : {away[0], away[1]}) {
        EXPECT_FLOAT_EQ(Cch_GetGuardClock(d)->time, 3.0f);
        EXPECT_EQ(Cch_GetGuardClock(d)->paused, 1);
    }
    // The attackers' three-second counts are the referees' own.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g_RefClocks[i + 1].time, lane[i]) << i;
}

// A computer-driven attacker driving the lane with a strong isolation value
// gets a new defender: the two defenders swap their slots.
TEST_F(DefenceCoach, ADriveThatBeatsItsManIsSwitched)
{
    Out(home[0], 700.0f, 250.0f);   // the holder, well outside the lane
    GiveBall(home[0]);
    // The ball's own position is set to the holder's, so that code reading the ball and code
    // reading the holder agree.
    for (int k = 0; k < 3; ++k)
        g_SimBall->physics->position[k] = PosOf(home[0]->ent)[k];
    // The driver is 150 cm nearer the basket than his own defender, and a second defender waits
    // another 150 cm further in. That second one is the candidate for the switch.
    Out(home[2], 450.0f, -200.0f);
    Out(away[2], 600.0f, -250.0f);  // behind his man
    Out(away[3], 300.0f, -150.0f);  // between him and the basket
    Out(away[0], 620.0f, 250.0f);
    Bhv_Push(&home[2]->ent, &g_BhvDriveTheLane);
    Hur_PostReport(home[2], 20, 0.9f);
    // The drive and its report are 0.3 s old when the update judges them.
    Anim_TimerAdvanceRoot(0.3f);
    Frame();
    EXPECT_EQ(t->matchupOverrides[away[3]->slot - 1], home[2]->slot);
    // Overrides name attackers by slot. Since SetUp paired equal slots, the other defender's slot
    // number is also that of the man he gives up.
    EXPECT_EQ(t->matchupOverrides[away[2]->slot - 1], away[3]->slot);
    EXPECT_FLOAT_EQ(Cch_GetGuardClock(away[3])->time, 3.0f);
    EXPECT_EQ(Man(away[3]), home[2]);
}

TEST_F(DefenceCoach, LivePlaySetsThePressureLeavesThePressAndKeepsASafety)
{
    Out(home[0], 900.0f);
    GiveBall(home[0]);
    g_SimPeriod = 2;
    Trail(0);
    // Half a minute left in a level second half calls for the highest pressure.
    g_GameClock = 30.0f;
    t->defensivePressure = 0.1f;
    Frame();
    EXPECT_FLOAT_EQ(t->defensivePressure, 1.0f);
    EXPECT_NE(t->flags & kTacFlagPressureChanged, 0u);
    Frame();
    // The change flag lasts one frame: the second update finds the same pressure and clears it.
    EXPECT_EQ(t->flags & kTacFlagPressureChanged, 0u);
    g_GameClock = 300.0f;
    Frame();
    EXPECT_FLOAT_EQ(t->defensivePressure, 0.1f);
    t->defensiveSet = kDefSetFullCourtTrap;
    Out(home[0], 2200.0f);   // in his backcourt: the trap stays
    Frame();
    // With 5 minutes left the clock alone would give 0.1. The full-court trap raises it to 1.0
    // regardless.
    EXPECT_FLOAT_EQ(t->defensivePressure, 1.0f);
    EXPECT_EQ(t->defensiveSet, kDefSetFullCourtTrap);

    // Across 670.56 cm into the frontcourt the press gives way to the
    // team's half-court set.
    Out(home[0], kBasketZ - 660.0f);
    Frame();
    EXPECT_EQ(t->defensiveSet, kDefSetFullCourtTrap);
    Out(home[0], kBasketZ - 680.0f);
    Frame();
    EXPECT_EQ(t->defensiveSet, kDefSet212Zone);
    EXPECT_EQ(t->previousSet, kDefSetFullCourtTrap);

    // Against a fast break the defender nearest the basket not on the ball
    // stays back.
    Zone_InitDefenseState(&t->defense, &g_AwayTeam, -1, nullptr);
    t->defensiveSet = kDefSetManToMan;
    g_HomeTeam.tactics->teamMode = 1;
    Out(away[3], 200.0f);
    Out(away[0], 100.0f);   // nearer, but he guards the holder
    Frame();
    ASSERT_EQ(Man(away[0]), home[0]);
    // The mask has one bit per slot, bit 0 for slot 1. The player at 200 cm is chosen although
    // another stands at 100, because that one guards the holder.
    EXPECT_EQ(t->safetyMask, 1u << (away[3]->slot - 1));
    // Once the fast break is over, the next update releases the safety.
    g_HomeTeam.tactics->teamMode = 0;
    Frame();
    EXPECT_EQ(t->safetyMask, 0u);
}

} // namespace
