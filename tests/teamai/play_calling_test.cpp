/*
 * Puts a small hand-made playbook in place of the home team's and checks which play the tactics
 * code picks from it. The fixture fixes the clock, period, practice kind and defensive set, and
 * each test then changes just the inputs it is about. Tests add plays, run a pick, call or update,
 * and read the result back from the team's play state or from marks and weights in the book's own
 * entries. Because those entries can be re-sorted by weight, tests keep the definition pointer
 * that adding a play returns and look the play up by it later.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "Game/data/Playbook.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/PlayCalling.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/Tactics.h"
#include "teamai/court_fixture.h"

namespace {

constexpr int kPlays = 6;

// A playbook in static storage (4-byte addresses): the chunk, then its
// entries, and the plays they point at.
struct Book {
    PlaybookChunk chunk;
    PlayEntry entries[kPlays];
};
// The game code is handed just the address of the chunk, so the entries have to begin exactly
// where the chunk ends, with no padding between.
static_assert(offsetof(Book, entries) == sizeof(PlaybookChunk));

Book s_book;
PlayDefinition s_defs[kPlays];
char s_names[kPlays][16];
char s_script[] = "04";

class PlayCalling : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        // Saved before the swap below, because TearDown puts this pointer back.
        savedBook = g_HomeTeam.playState->playbook;
        // Also sets the entry count back to zero, so plays added by an earlier test don't carry
        // over.
        s_book = Book{};
        s_book.chunk.gameTempo = 1.0f;
        g_HomeTeam.playState->playbook = &s_book.chunk;
        g_HomeTeam.playState->play = nullptr;
        g_AwayTeam.tactics->defense.regionSet = -1;
        g_GameSettings.RuleShotClock = 0;
        g_SimPeriod = 1;
        g_GameClock = 600.0f;
        g_PeriodLength = 1200.0f;
        g_PracticeRunKind = 0;
    }
    void TearDown() override
    {
        // The play may still point into s_defs, so it is dropped before the real playbook returns
        // and the base fixture is torn down.
        g_HomeTeam.playState->play = nullptr;
        g_HomeTeam.playState->playbook = savedBook;
        TenPlayerCourt::TearDown();
    }

    // Entry i: a play of the type, flags, featured role and weight.
    PlayDefinition* Add(int32_t type, uint32_t flags, float weight, int32_t role = 0)
    {
        // The old count is the new entry's index. Nothing checks the bound: a test may add at most
        // kPlays plays, and PickFilters already uses all six.
        const int i = s_book.chunk.count++;
        PlayDefinition& d = s_defs[i];
        d = PlayDefinition{};
        std::snprintf(s_names[i], sizeof s_names[i], "P%d", i);
        d.name = s_names[i];
        d.header[0] = 1;
        d.header[1] = flags;
        d.header[2] = uint32_t(type);
        d.header[3] = uint32_t(role);
        d.header[4] = 1;
        for (auto& r : d.roles)
            r = s_script;
        s_book.entries[i] = PlayEntry{s_names[i], weight, 0, &d, nullptr};
        return &d;
    }

    // Which entries Tac_PickPlay marked eligible, as a string of 0/1.
    std::string Eligible(int32_t type, uint32_t mask, int32_t role)
    {
        // The picked play itself is ignored; what counts is the mark left in word8 of each entry.
        // The cases run one after another on the same book, so marks from an earlier pick must not
        // survive into the next.
        Tac_PickPlay(&s_book.chunk, type, mask, role);
        std::string out;
        for (int i = 0; i < s_book.chunk.count; ++i)
            out += s_book.entries[i].word8 ? '1' : '0';
        return out;
    }

    float WeightOf(const PlayDefinition* d)
    {
        for (int i = 0; i < s_book.chunk.count; ++i)
            if (s_book.entries[i].play.Get() == d)
                return s_book.entries[i].weight;
        // Stands for "not in the book"; it lies far from the weights used here, so a lost entry
        // fails the comparison.
        return -100.0f;
    }

    PlaybookChunk* savedBook = nullptr;
};

TEST_F(PlayCalling, PickFilters)
{
    Add(1, 0x20, 1.0f, 4);         // 0: ordinary, type 1 for role 4
    Add(2, 0x20, 1.0f, 2);         // 1: ordinary, type 2
    Add(1, 0x2 | 0x4, 1.0f);       // 2: three-pointer, close game late
    Add(0, 0x4, 1.0f);             // 3: close game late
    Add(0, 0x10, 1.0f);            // 4: protect a lead
    Add(1, 0x20, 0.0f, 4);         // 5: no weight
    struct Case {
        int32_t type;
        uint32_t mask;
        int32_t role;
        const char* want;
    };
    // Character i of the wanted string is entry i. Entry 5 has zero weight and stays out even with
    // an empty mask. Bit 0x2 must agree both ways: mask 0x4 | 0x2 drops entry 3, which lacks it,
    // and mask 0x4 drops entry 2, which has it. Bit 0x1 is set in none of the plays and yet rules
    // none out.
    const Case cases[] = {
        {0, 0, 0, "111110"},
        {0, kPlayMaskOrdinary, 0, "110000"},
        {1, kPlayMaskOrdinary, 3, "010000"},   // role filter only on plays of the type
        {1, kPlayMaskOrdinary, 4, "110000"},
        {0, 0x4 | 0x1 | 0x2, 0, "001000"},     // the three-pointer bit must match
        {0, 0x4 | 0x1, 0, "000100"},
        {0, 0x10, 0, "000010"},
        {0, 0x4, 0, "000100"},                 // a protect-lead play needs bit 4 in the mask
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eligible(c.type, c.mask, c.role), c.want) << c.type << " " << c.mask << " " << c.role;
}

TEST_F(PlayCalling, TheDefensiveSetShiftsTheTypeWeightsForTheChoiceOnly)
{
    // The base weights are close enough for the shift to decide. With set 1 they count as 0.2 +
    // 0.3 = 0.5 against 0.25 - 0.3 = -0.05; with set 0 as -0.1 against 0.55.
    PlayDefinition* post = Add(1, 0x20, 0.2f);
    PlayDefinition* shot = Add(2, 0x20, 0.25f);
    for (int round = 0; round < 8; ++round) {
        g_AwayTeam.tactics->defense.regionSet = 1;   // +0.3 to type 1, -0.3 to type 2
        Tac_ClearPlayCall(&g_HomeTeam);
        Tac_CallPlay(&g_HomeTeam);
        EXPECT_EQ(g_HomeTeam.playState->play, post) << round;
        g_AwayTeam.tactics->defense.regionSet = 0;   // -0.3 to type 1, +0.3 to type 2
        Tac_ClearPlayCall(&g_HomeTeam);
        Tac_CallPlay(&g_HomeTeam);
        EXPECT_EQ(g_HomeTeam.playState->play, shot) << round;
    }
    EXPECT_NEAR(WeightOf(post), 0.2f, 1e-5f);
    EXPECT_NEAR(WeightOf(shot), 0.25f, 1e-5f);
    EXPECT_EQ(s_book.entries[0].play.Get(), shot) << "re-sorted by weight after the choice";
}

TEST_F(PlayCalling, SituationTestsLateInTheSecondHalf)
{
    g_SimPeriod = 2;
    g_GameClock = 20.0f;
    g_HomeTeam.gameState->Score = 50;
    g_AwayTeam.gameState->Score = 53;
    EXPECT_EQ(Tac_WantsSetPlay(&g_HomeTeam), 0);
    EXPECT_EQ(Tac_IsCloseLate(&g_HomeTeam), 0);
    EXPECT_EQ(Tac_NeedsQuickShot(&g_HomeTeam), 1) << "trailing by 3 late";
    EXPECT_EQ(Tac_NeedsThree(&g_HomeTeam), 1) << "the home team down 3";
    // With mask 4 | 1 | 2 only the three-point close-game play can be called.
    PlayDefinition* three = Add(0, 0x2 | 0x4, 1.0f);
    Add(0, 0x4, 1.0f);
    Add(0, 0x20, 1.0f);
    for (int round = 0; round < 6; ++round) {
        Tac_ClearPlayCall(&g_HomeTeam);
        Tac_CallPlay(&g_HomeTeam);
        EXPECT_EQ(g_HomeTeam.playState->play, three);
    }
    // Just the clock changes, from 20 to 40 seconds with the score still 50 to 53, and both
    // answers flip.
    g_GameClock = 40.0f;
    EXPECT_EQ(Tac_IsCloseLate(&g_HomeTeam), 1);
    EXPECT_EQ(Tac_NeedsThree(&g_HomeTeam), 0);
    g_SimPeriod = 1;
    EXPECT_EQ(Tac_IsCloseLate(&g_HomeTeam), 0);
    // A big lead late in the second half asks for a set play (computer teams).
    g_SimPeriod = 2;
    g_GameClock = 200.0f;
    // 70 to 53 is a lead of 17.
    g_HomeTeam.gameState->Score = 70;
    EXPECT_EQ(Tac_WantsSetPlay(&g_HomeTeam), 1);
    g_HomeTeam.tactics->userControlled = 1;
    EXPECT_EQ(Tac_WantsSetPlay(&g_HomeTeam), 0);
}

TEST_F(PlayCalling, PracticeKindPicksTheType)
{
    // The first and last plays have the wanted type but carry situation flags instead of 0x20, so
    // type alone would not single out the second.
    Add(1, 0x4, 1.0f);
    PlayDefinition* post = Add(1, 0x20, 1.0f);
    Add(2, 0x20, 1.0f);
    Add(1, 0x10, 1.0f);
    g_PracticeRunKind = 3;
    for (int round = 0; round < 8; ++round) {
        Tac_ClearPlayCall(&g_HomeTeam);
        Tac_ResetOffense(&g_HomeTeam);
        EXPECT_EQ(g_HomeTeam.playState->play, post);
    }
    // None of the type: the first entry.
    g_PracticeRunKind = 2;
    Tac_ClearPlayCall(&g_HomeTeam);
    Tac_ResetOffense(&g_HomeTeam);
    // The first entry is read after the reset, so the check holds even if the book was re-ordered.
    EXPECT_EQ(g_HomeTeam.playState->play, s_book.entries[0].play.Get());
}

TEST_F(PlayCalling, AFailingPlayHandsItsWeightToAWorkingOne)
{
    PlayDefinition* good = Add(0, 0x20, 0.3f);
    PlayDefinition* bad = Add(0, 0x20, 0.4f);
    PlayDefinition* three = Add(0, 0x22, 0.5f);
    // Each row is play, calls and success rate, recorded for side 0, the home team. The 0.4 of the
    // failing play moves over whole: 0.3 + 0.4 = 0.7, which also puts the working play ahead of
    // the 0.5 one. The three-point play has the worst rate and still keeps its weight.
    for (auto [d, calls, rate] : {std::tuple{good, 4, 0.7f}, {bad, 5, 0.2f}, {three, 9, 0.1f}}) {
        Play_SetCallCount(d, 0, uint16_t(calls));
        Play_SetSuccessRate(d, 0, rate);
    }
    Tac_UpdatePlayPreferences(&g_HomeTeam);
    EXPECT_NEAR(WeightOf(good), 0.7f, 1e-6f);
    EXPECT_FLOAT_EQ(WeightOf(bad), 0.0f);
    EXPECT_FLOAT_EQ(WeightOf(three), 0.5f) << "three-point plays are skipped";
    EXPECT_EQ(s_book.entries[0].play.Get(), good);
    // The away side's record is its own.
    EXPECT_EQ(Play_GetCallCount(good, 1), 0);
}

TEST_F(PlayCalling, TheMirrorFollowsTheBallInTheBackcourt)
{
    PlayDefinition* play = Add(0, 0x20, 1.0f);
    static char starter[] = "0111060100200000204";
    play->roles[0] = starter;
    play->header[4] = 1;
    g_SimBall->physics->position[0] = 200.0f;
    g_SimBall->physics->position[2] = -dir * 800.0f;
    // The expected sign is that of the ball's x times dir: x = 200 gives 1 when dir is positive
    // and -1 when it is negative. The side is thus judged relative to the way the team attacks.
    EXPECT_EQ(Tac_ChooseMirror(&g_HomeTeam, play, dir), dir > 0 ? 1.0f : -1.0f);
    g_SimBall->physics->position[0] = -200.0f;
    EXPECT_EQ(Tac_ChooseMirror(&g_HomeTeam, play, dir), dir > 0 ? -1.0f : 1.0f);
}

TEST_F(PlayCalling, TheMismatchesOrderTheCandidates)
{
    // Level ratings for all the others leave home[1], raised below, as the one clear mismatch.
    for (SimPlayer* p : home) {
        SetRating(p, kRstHandleBall, 50);
        SetRating(p, kRstLowPost, 50);
        SetShooting(p, 40, 40, 40);
    }
    for (SimPlayer* p : away) {
        SetRating(p, kRstDefense, 30);
        SetRating(p, kRstSpeed, 30);
    }
    SetRating(home[1], kRstHandleBall, 90);
    SetRating(home[1], kRstSpeed, 90);
    SetRating(home[1], kRstLayup, 90);
    g_AwayTeam.tactics->defense.regionSet = 0;   // the nearest defender guards him
    Out(home[1], 500.0f);
    Out(away[1], 400.0f);
    TacMatchupReport r;
    Tac_AnalyseMatchups(&g_HomeTeam, &r);
    // Roles count from 1, so home[1] is role 2, and driveAdvantage is indexed by that role number.
    EXPECT_EQ(r.driveBestRole, 2);
    EXPECT_GT(r.driveBestScore, 80.0f);
    EXPECT_GT(r.driveAdvantage[2], 20.0f);
    EXPECT_EQ(r.candidateType[0], 4) << "the drive analysis leads";
    EXPECT_EQ(r.candidateRole[0], 2);
    EXPECT_FLOAT_EQ(r.candidateAdvantage[0], r.driveAdvantage[2]);
    // Role 0 means none; the low-post ratings were all set to 50.
    EXPECT_EQ(r.postBestRole, 0) << "nobody posts above 75";
}

} // namespace
