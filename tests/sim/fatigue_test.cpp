// Fatigue and effective ratings: the difficulty, play mode, fatigue and
// clutch terms, the fatigue step on the bench and on the court, breaks,
// fouls and injuries.
#include <gtest/gtest.h>

#include "Game/data/RosterData.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Fatigue.h"
#include "sim/sim_fixture.h"

namespace {

// Five starters and three on the bench; the tests use indexes 6 and 7 as bench players.
constexpr int kTeamSize = 8;
// Static storage is required because BindRosters takes the arrays as template arguments.
PlayerRecord s_home[kTeamSize] = {};
PlayerRecord s_away[kTeamSize] = {};

// Gives both teams known rosters and fixed options, so that the expected ratings and energies can
// be worked out by hand.
class Fatigue : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        for (int i = 0; i < kTeamSize; ++i) {
            // The arrays outlive a test, so each record is cleared of the ratings and links the
            // last one left.
            s_home[i] = PlayerRecord{};
            s_away[i] = PlayerRecord{};
            // Home runs from 70 up to 77 and away from 80 down to 73, and home weighs 180 to 187
            // against 200. The first home player is therefore the smallest in both measures and
            // the first away player the largest.
            s_home[i].height = uint16_t(70 + i);
            s_away[i].height = uint16_t(80 - i);
            s_home[i].weight = uint16_t(180 + i);
            s_away[i].weight = 200;
        }
        // Set before the start: the non-arcade mode, energy on and the lowest difficulty. Tests
        // that need other values change them afterwards.
        g_GameSettings.OptPlayMode = 1;
        g_GameSettings.OptPlayerEnergy = 1;
        g_GameSettings.SkillLevel = 0;
        Start(kGameTypeExhibition);
        // The teams walk these rosters; the first five of each play.
        BindRosters<s_home, s_away, kTeamSize>();
        // The rosters were bound after the start, so the players on the court are flagged by hand;
        // the fatigue step needs to tell them from the bench.
        for (SimPlayer* p : Players())
            Rst_GetGameRecord(p->record)->GameFlags |= kRstFlagOnCourt;
    }
    void TearDown() override
    {
        // The rosters are unbound while the game still exists, before the base fixture takes it
        // down.
        UnbindRosters<s_home, s_away, kTeamSize>();
        SimGame::TearDown();
    }
    static PlayerGameRecord* Rec(PlayerRecord& p) { return Rst_GetGameRecord(&p); }
};

TEST_F(Fatigue, EveryPlayerOfBothRostersGetsAFreshRecord)
{
    for (int i = 0; i < kTeamSize; ++i) {
        // Records are handed out in roster order, home in 0 to 7 and away in 8 to 15, which leaves
        // 16 as the first unused one.
        ASSERT_EQ(Rec(s_home[i]), &g_PlayerGameRecords[i]);
        ASSERT_EQ(Rec(s_away[i]), &g_PlayerGameRecords[kTeamSize + i]);
        EXPECT_EQ(Rec(s_home[i])->Roster.Get(), &s_home[i]);
        EXPECT_EQ(Rec(s_home[i])->Energy, 1.0f);
        EXPECT_EQ(Rec(s_home[i])->Breath, 1.0f);
        EXPECT_EQ(Rec(s_home[i])->PersonalFouls, 0);
    }
    EXPECT_EQ(g_PlayerGameRecords[2 * kTeamSize].Roster.Get(), nullptr);
    // A record word pointing anywhere else is no game record.
    PlayerRecord stray{};
    EXPECT_EQ(Rst_GetGameRecord(&stray), nullptr);
    // A player without a game record counts as fully rested.
    EXPECT_EQ(Rst_GetStamina(&stray), 1.0f);
    float h = -1.0f;
    float w = -1.0f;
    SimPlayer* tallest = Team(g_AwayTeam)[0];
    Rst_GetSizeFactors(tallest, &h, &w);
    // The factors run from the smallest player at 0 to the largest at 1: height 80 in the range 70
    // to 80 gives 1, height 70 gives 0.
    EXPECT_FLOAT_EQ(h, 1.0f);
    EXPECT_FLOAT_EQ(w, 1.0f);
    Rst_GetSizeFactors(Team(g_HomeTeam)[0], &h, &w);
    EXPECT_FLOAT_EQ(h, 0.0f);
    EXPECT_FLOAT_EQ(w, 0.0f);
}

TEST_F(Fatigue, TheEffectiveRatingAppliesDifficultyModeAndFatigue)
{
    PlayerGameRecord* r = Rec(s_home[0]);
    // Period 1 with ten minutes left keeps the clutch bonus out of every expected value.
    g_SimPeriod = 1;
    g_GameClock = 600.0f;
    // Each row changes one influence on a base rating. With base 50 and no flags the Starter
    // column adds 10, which gives 60. The two column flags choose other columns: A gives 70, both
    // give 55, B gives 35. At 0.4 energy, 16 of the 60 are lost and 44 remain.
    struct Case {
        const char* what;
        int32_t skill, flags, mode;
        float energy;
        int32_t rating, base, expected;
    } cases[] = {
        {"fresh: column 3 of Starter", 0, 0, 1, 1.0f, kRstThree, 50, 60},
        {"column 0", 0, kRstFlagColumnA, 1, 1.0f, kRstThree, 50, 70},
        {"column 1", 0, kRstFlagColumnA | kRstFlagColumnB, 1, 1.0f, kRstThree, 50, 55},
        {"column 2", 0, kRstFlagColumnB, 1, 1.0f, kRstThree, 50, 35},
        {"All American, column 10", 2, 0, 1, 1.0f, kRstThree, 50, 55},
        {"0.9 energy costs nothing", 0, 0, 1, 0.9f, kRstThree, 50, 60},
        {"0.4 energy: 0.8 of the weight", 0, 0, 1, 0.4f, kRstThree, 50, 44},
        {"exhausted", 0, 0, 1, 0.0f, kRstSteal, 50, 0},
        {"durability rises with fatigue", 0, 0, 1, 0.0f, kRstDurability, 30, 80},
        {"arcade dunk", 0, 0, 0, 0.0f, kRstDunk, 10, 99},
        {"arcade ignores fatigue", 0, 0, 0, 0.0f, kRstThree, 50, 60},
        {"clamped below", 0, kRstFlagColumnB, 1, 1.0f, kRstLowPost, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_GameSettings.SkillLevel = c.skill;
        g_GameSettings.OptPlayMode = c.mode;
        // The whole flag word is replaced, so no column flag carries over from the row before. The
        // on-court flag goes too, which does not matter as no fatigue step runs here.
        r->GameFlags = c.flags;
        r->Energy = c.energy;
        EXPECT_EQ(Sim_GetEffectiveRating(r, c.rating, c.base), c.expected);
    }
    // Player energy off: fatigue never lowers a rating.
    g_GameSettings.OptPlayMode = 1;
    g_GameSettings.SkillLevel = 0;
    // With energy switched off even a spent player keeps his 60.
    g_GameSettings.OptPlayerEnergy = 0;
    r->GameFlags = 0;
    r->Energy = 0.0f;
    EXPECT_EQ(Sim_GetEffectiveRating(r, kRstThree, 50), 60);
}

TEST_F(Fatigue, TheClutchBonusComesInTheLastMinuteFromTheSecondHalf)
{
    PlayerGameRecord* r = Rec(s_home[0]);
    // Two different values, so the result shows which clutch rating was added.
    s_home[0].ratings[kRatingOffenseClutch] = 20;
    s_home[0].ratings[kRatingDefenseClutch] = 5;
    r->Energy = 1.0f;
    // The pairs bracket each condition: period 1 against 2, and 61 seconds against 59. A three
    // goes from 60 to 80, a block from 50 to 55, and speed and passing get no bonus.
    struct Case {
        int32_t period;
        float clock;
        int32_t rating, expected;
    } cases[] = {
        {1, 30.0f, kRstThree, 60},
        {2, 61.0f, kRstThree, 60},
        {2, 59.0f, kRstThree, 60 + 20},      // Off Clutch 20, no adjustment in its column
        {3, 10.0f, kRstBlock, 50 + 5},       // Def Clutch 5
        {2, 10.0f, kRstSpeed, 50},           // no clutch from Speed on
        {2, 10.0f, kRstPass, 50},
    };
    for (const Case& c : cases) {
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        EXPECT_EQ(Sim_GetEffectiveRating(r, c.rating, 50), c.expected) << c.period << " " << c.clock << " " << c.rating;
    }
}

TEST_F(Fatigue, BenchPlayersRecoverAndPlayersOnTheCourtTire)
{
    PlayerGameRecord* bench = Rec(s_home[6]);
    PlayerGameRecord* court = Rec(Team(g_HomeTeam)[0]->record[0]);
    // Stamina 99 selects the bench's faster recovery, the factor of 1.2 on breath below.
    s_home[6].ratings[kRatingStamina] = 99;
    bench->Energy = 0.5f;
    bench->Breath = 0.5f;
    bench->Tired = 1;
    g_SimGameState = kGameStateLive;
    // Live play is restored after every step so that all 60 frames count as play.
    for (int i = 0; i < 60; ++i) {
        Step();
        g_SimGameState = kGameStateLive;
    }
    const float seconds = g_SimTime;
    // The gain is tiny: a second on the bench adds 0.001 energy but 0.12 breath.
    EXPECT_NEAR(bench->Energy, 0.5f + seconds * 0.001f, 1e-4f);
    EXPECT_NEAR(bench->Breath, 0.5f + seconds * 0.1f * 1.2f, 1e-3f);
    // Energy of about 0.501 is still below the 0.67 needed to lose the tired mark.
    EXPECT_EQ(bench->Tired, 1);
    // A player standing on the court rests a little.
    EXPECT_EQ(court->Energy, 1.0f);
    // At 1.0 a gain could not be seen, so the energy is lowered first.
    court->Energy = 0.9f;
    Step();
    EXPECT_GT(court->Energy, 0.9f);
    // Running drains him (the fatigue step reads this frame's movement).
    SimPlayer* runner = Team(g_HomeTeam)[0];
    PhysBody* body = runner->ent.body;
    // Fakes one frame of running: the old position is saved, the new one shifted, and the fatigue
    // step called directly. A full Step would let the physics overwrite the movement.
    auto move = [body](float dx) {
        for (int k = 0; k < 3; ++k)
            body->previous.position[k] = body->position[k];
        body->position[0] += dx;
        Rst_Update();
    };
    const float before = court->Energy;
    for (int i = 0; i < 30; ++i)
        move(10.0f);
    // 10 cm a frame is 3.94 inches; the exertion squares the inches.
    const float inches = 10.0f / 2.54f;
    // Rest still counts while running. Each frame costs about 15.5 square inches x 0.000009 x 1.2
    // = 0.000167 energy, so 30 frames take about 0.005 less this small gain.
    const float rest = g_SimFrameDt * 0.000666667f * 0.75f;
    EXPECT_NEAR(court->Energy, before + 30 * (rest - inches * inches * 0.000009f * 1.2f), 1e-5f);
    // He loses breath at 0.166667 a second times the drain curve (1.2 at
    // stamina 0), and, without exertion, gains it back at the same rate.
    const float breathStep = g_SimFrameDt * 0.166667f * 1.2f;
    EXPECT_NEAR(court->Breath, 1.0f - 30 * breathStep, 1e-5f);
    // A jump of position is no exertion.
    const float energy = court->Energy;
    const float breath = court->Breath;
    // Counted as running, 500 cm would cost about 0.42 energy in one frame. The step takes it for
    // a relocation, so the player rests instead.
    move(500.0f);
    EXPECT_GE(court->Energy, energy);
    EXPECT_NEAR(court->Breath, breath + breathStep, 1e-6f);
    // Tired below 0.65, rested only above 0.67.
    court->Energy = 0.64f;
    g_SimGameState = kGameStatePeriodEnd;
    // Between the two limits the mark keeps its old value: 0.66 is above 0.65 but has not passed
    // 0.67. The gap stops the mark from flickering.
    Rec(s_home[6])->Energy = 0.66f;
    Rec(s_home[6])->Tired = 1;
    Step();
    EXPECT_EQ(Rec(s_home[6])->Tired, 1);
    // Below 0.65 the mark is set again, here from a clear state.
    Rec(s_home[6])->Energy = 0.6f;
    Rec(s_home[6])->Tired = 0;
    Step();
    EXPECT_EQ(Rec(s_home[6])->Tired, 1);
}

// A minute of live play at a jog (3 m/s, 5 cm a frame) leaves a player of the
// lowest stamina above the tired line; a minute at a sprint (8 m/s) spends him
// below it. Energy a minute of play takes is what the bench gives back in a
// few minutes, not in an hour.
TEST_F(Fatigue, AMinuteAtAJogLeavesAPlayerFreshASprintTiresHim)
{
    // The record was cleared in set-up, so his stamina is 0 and the drain factor is the highest,
    // 1.2.
    PlayerGameRecord* court = Rec(Team(g_HomeTeam)[0]->record[0]);
    PhysBody* body = Team(g_HomeTeam)[0]->ent.body;
    struct Case {
        float cmPerFrame;
        float low;
        float high;
        int tired;
    };
    // Rst_Update is called without Step here, so the frame length has to be set by hand.
    g_SimFrameDt = 1.0f / 60.0f;
    // Jog: 5 cm is 1.97 inches, and 3600 frames x 3.875 x 0.0000108 cost about 0.15. Rest gives
    // back 0.03, so about 0.88 is left. At a sprint the same sum costs more than 1.0, which
    // empties him.
    const Case cases[] = {
        {5.0f, 0.85f, 0.92f, 0},
        {13.33f, 0.0f, 0.55f, 1},
    };
    for (const Case& c : cases) {
        court->Energy = 1.0f;
        court->Tired = 0;
        g_SimGameState = kGameStateLive;
        for (int i = 0; i < 3600; ++i) {
            for (int k = 0; k < 3; ++k)
                body->previous.position[k] = body->position[k];
            // He turns round every 600 frames, ten seconds, so he does not run off without end.
            // The sign makes no difference to the exertion.
            body->position[2] += (i / 600) % 2 ? -c.cmPerFrame : c.cmPerFrame;
            Rst_Update();
        }
        EXPECT_GE(court->Energy, c.low) << c.cmPerFrame;
        EXPECT_LE(court->Energy, c.high) << c.cmPerFrame;
        EXPECT_EQ(court->Tired, c.tired) << c.cmPerFrame;
    }
}

TEST_F(Fatigue, WithPlayerEnergyOffTheBenchIsAlwaysFresh)
{
    g_GameSettings.OptPlayerEnergy = 0;
    Rec(s_home[7])->Energy = 0.2f;
    g_SimGameState = kGameStateLive;
    // A single step is enough, as the energy is set straight to full instead of recovering.
    Step();
    EXPECT_EQ(Rec(s_home[7])->Energy, 1.0f);
}

TEST_F(Fatigue, BreaksRestoreByStamina)
{
    s_home[6].ratings[kRatingStamina] = 0;
    s_home[7].ratings[kRatingStamina] = 99;
    // Both start equally low, so the difference after a break comes from stamina 0 against 99.
    for (int i : {6, 7}) {
        Rec(s_home[i])->Energy = 0.2f;
        Rec(s_home[i])->Breath = 0.1f;
    }
    // A timeout gives 0.025 energy at stamina 0 and 0.075 at 99. Breath gains 0.5 at the low end
    // and is capped at 1.0 at the high end.
    Rst_OnTimeout();
    EXPECT_NEAR(Rec(s_home[6])->Energy, 0.225f, 1e-6f);
    EXPECT_NEAR(Rec(s_home[7])->Energy, 0.275f, 1e-6f);
    EXPECT_NEAR(Rec(s_home[6])->Breath, 0.6f, 1e-6f);
    EXPECT_EQ(Rec(s_home[7])->Breath, 1.0f);
    // Halftime gives much more: the weakest gains 0.5, from 0.225 to 0.725, and the other stops at
    // the cap.
    Rst_OnHalftime();
    EXPECT_NEAR(Rec(s_home[6])->Energy, 0.725f, 1e-6f);
    EXPECT_EQ(Rec(s_home[7])->Energy, 1.0f);
    // Injuries of the game count down at the breaks; weeks out stay.
    Rec(s_away[0])->InjuryKind = 4;
    // Two games to go: the first period end leaves 1 and the second reaches 0, which clears the
    // injury kind. A count of -1 is left alone.
    Rec(s_away[0])->InjuryGames = 2;
    Rec(s_away[1])->InjuryKind = 7;
    Rec(s_away[1])->InjuryGames = -1;
    Rst_OnPeriodEnd();
    EXPECT_EQ(Rec(s_away[0])->InjuryGames, 1);
    Rst_OnPeriodEnd();
    EXPECT_EQ(Rec(s_away[0])->InjuryKind, 0);
    EXPECT_EQ(Rec(s_away[1])->InjuryKind, 7);
    EXPECT_EQ(Rec(s_away[1])->InjuryGames, -1);
}

TEST_F(Fatigue, AFoulOutNeedsTheRuleAndIsNeverInTheStreetGame)
{
    // Five fouls reach a limit of five and four do not. A limit of 0 switches the rule off, and
    // the street game ignores it.
    struct Case {
        int32_t rule, type, fouls, out;
    } cases[] = {
        {5, kGameTypeExhibition, 4, 0}, {5, kGameTypeExhibition, 5, 1},
        {2, kGameTypeExhibition, 2, 1}, {0, kGameTypeExhibition, 9, 0},
        {5, kGameTypeRidOva, 6, 0},
    };
    for (const Case& c : cases) {
        // A loose record is enough, since the rule and the game type come from the settings.
        PlayerGameRecord r{};
        g_GameSettings.RuleFoulOut = c.rule;
        g_GameSettings.GameType = c.type;
        for (int i = 0; i < c.fouls; ++i)
            Rst_AddPersonalFoul(&r);
        // Fouls are counted in every case; the rule decides only about the foul-out mark.
        EXPECT_EQ(r.PersonalFouls, c.fouls);
        EXPECT_EQ(r.FouledOut, c.out) << c.rule << " " << c.type << " " << c.fouls;
    }
    g_GameSettings.GameType = kGameTypeExhibition;
    // A null record is accepted and ignored.
    Rst_AddPersonalFoul(nullptr);
}

TEST_F(Fatigue, MovesChargeTheirCosts)
{
    SimPlayer* p = Team(g_HomeTeam)[0];
    Rst_ChargeMove(p, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(Rec(*p->record)->Energy, 0.75f);
    EXPECT_FLOAT_EQ(Rec(*p->record)->Breath, 0.5f);
    // A negative cost gives nothing back, and a cost above what is left stops at 0: energy stays
    // at 0.75 and breath goes to 0.
    Rst_ChargeMove(p, -1.0f, 2.0f);
    EXPECT_FLOAT_EQ(Rec(*p->record)->Energy, 0.75f);
    EXPECT_FLOAT_EQ(Rec(*p->record)->Breath, 0.0f);
    EXPECT_FLOAT_EQ(Rst_GetStamina(p->record), 0.75f);
}

} // namespace
