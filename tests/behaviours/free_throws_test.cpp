// Free throws on the ten-player court: the routine tables and their parser,
// the shooter at the line, the players lined up along the lane, behind the
// arc and on the half-court line, and the practice's retriever.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Game/behaviours/FreeThrows.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/Passing.h"
#include "Game/moves/FreeThrow.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/DeadBalls.h"
#include "behaviours/court_fixture.h"

namespace {

constexpr float kFt = 30.48f;

// Holds what CaptureLog received. It is static because the log hook is a plain function without a
// context argument. SetUp empties it, and tests clear it again before the call whose lines they
// count.
std::vector<std::string> s_log;
// Formats into a fixed 256-byte line, so vsnprintf cuts longer messages short instead of
// overrunning. One call adds exactly one entry, which lets tests count refusals by the size of
// s_log.
int CaptureLog(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    s_log.push_back(line);
    return 0;
}

// Base of the fixtures below: a court already in the free-throw state with two shots left, known
// record ids and freshly loaded routine tables. Much of this state is global, so a test that
// changes the offence, the shooter or the game state does so before it starts a behaviour, and
// anything it starts reads those globals.
class FreeThrowCourt : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        // Fixed ids let routine lines address players by number: "101" is home[1] and "204" is
        // away[4], while an id such as 555 belongs to nobody.
        for (int i = 0; i < records::kRosterSize; ++i) {
            records::s_home[i].id = uint16_t(100 + i);
            records::s_away[i].id = uint16_t(200 + i);
        }
        // Routines are off by default, so the free throw begins with the set. A test that wants
        // the letters played switches this on before starting the shooter.
        g_GameSettings.OptFreeThrowRoutines = 0;
        g_SimFrameDt = 1.0f / 60.0f;
        g_SimGameState = kGameStateFreeThrows;
        g_FreeThrowsLeft = 2;
        g_FreeThrowOneAndOne = 0;
        g_FreeThrowKeepBall = 0;
        s_log.clear();
        // The hook goes in before the load, so a complaint about a built-in line would be captured
        // too; the first routine test relies on that when it expects an empty log.
        FT_SetLogFunction(CaptureLog);
        FT_LoadRoutines();
    }

    void TearDown() override
    {
        // The hook and the free-throw variables are globals that outlive the fixture, so they are
        // put back before the base class takes the court down.
        FT_SetLogFunction(nullptr);
        g_FreeThrowShooter = nullptr;
        g_FreeThrowsLeft = 0;
        Court::TearDown();
    }

    // Gives 1 or -1 from the offence at the moment of the call, so Offence() has to come first
    // when a test switches sides.
    static float Dir() { return float(Phy_GetTeamDirection(g_OffenseTeam)); }
    static const float* At(SimPlayer* p) { return p->ent.body->position; }
    static int32_t Facing(SimPlayer* p) { return Anim_GetFacing(&p->ent); }
    // Masks out all other state flags, so a result of 0 means no free-throw stance at all.
    static uint64_t Stances(SimPlayer* p) { return p->ent.move->stateFlags & kFTStanceFlags; }

    // The offence attacking +z (home) or -z (away).
    static void Offence(SimTeam* team)
    {
        g_OffenseTeam = team;
        g_DefenseTeam = team->opponent;
    }

    // The player with the ball, nobody else holding it.
    static void Hand(SimPlayer* p)
    {
        if (g_SimBall->holder != &p->ent)
            GiveBall(p);
    }

    // The generator as it stands, for the draws a call is about to take.
    static ZkRandom Peek() { return g_GameRandom; }
};

// ---------------------------------------------------------------------------
// Routines

class FreeThrowRoutines : public FreeThrowCourt {};

TEST_F(FreeThrowRoutines, TheBuiltInLinesFillTheTwoGenericSets)
{
    ASSERT_EQ(g_FTRoutinesAltCount, 5);
    ASSERT_EQ(g_FTRoutinesDefaultCount, 7);
    EXPECT_EQ(g_FTRoutinesByPlayerCount, 0);
    EXPECT_EQ(g_FTRoutinesAlt[0].id, kFTRoutineIdAlt);
    EXPECT_STREQ(g_FTRoutinesAlt[0].letters, "d");
    EXPECT_EQ(g_FTRoutinesAlt[0].setLetter, 'a');
    EXPECT_EQ(g_FTRoutinesAlt[0].shotLetter, 'A');
    EXPECT_EQ(g_FTRoutinesDefault[6].id, kFTRoutineIdDefault);
    EXPECT_STREQ(g_FTRoutinesDefault[6].letters, "q");
    EXPECT_EQ(g_FTRoutinesDefault[6].shotLetter, 'K');
    // Every letter they use has its animation.
    for (const FTRoutine* t : {g_FTRoutinesAlt, g_FTRoutinesDefault})
        for (int i = 0; i < (t == g_FTRoutinesAlt ? 5 : 7); ++i) {
            EXPECT_NE(FT_LetterAnim(t[i].letters[0]), nullptr) << t[i].letters;
            EXPECT_NE(FT_LetterAnim(char(t[i].setLetter)), nullptr);
            EXPECT_NE(FT_LetterAnim(char(t[i].shotLetter)), nullptr);
        }
    EXPECT_EQ(FT_LetterAnim('a'), Anim_Ref(1485));
    EXPECT_EQ(FT_LetterAnim('K'), Anim_Ref(1176));
    EXPECT_EQ(FT_LetterAnim('z'), nullptr);
    EXPECT_TRUE(s_log.empty());
}

TEST_F(FreeThrowRoutines, ALineIsReadByBlanksAndKeptInTheTableOfItsId)
{
    // The order matters: kPlayer, kDefault and kAlt are one more than the index of their table in
    // the before, after and tables arrays below, which is why the code uses t + 1 and c.table - 1.
    enum Table { kNone, kPlayer, kDefault, kAlt };
    struct Case {
        const char* line;
        int result;
        Table table;
        const char* letters;
        char set, shot;
    };
    // A result of 1 means the line was well formed, not that it was kept: the line for id 555
    // returns 1 and still adds no routine.
    const Case cases[] = {
        {"9999 : d a A", 1, kAlt, "d", 'a', 'A'},
        {"\t 9998:  dfl\r\n b \t C\n", 1, kDefault, "dfl", 'b', 'C'},
        {"101 : abcdefghi c K", 1, kPlayer, "abcdefghi", 'c', 'K'},   // nine letters, a home player
        {"204 : e a B", 1, kPlayer, "e", 'a', 'B'},                   // an away player
        {"555 : e a B", 1, kNone, nullptr, 0, 0},                     // nobody of this game
        {"101 : abcdefghij c K", 0, kNone, nullptr, 0, 0},            // ten letters
        {"9999 d a A", 0, kNone, nullptr, 0, 0},                      // no colon
        {"9999 : d a", 0, kNone, nullptr, 0, 0},                      // no shot letter
        {"9999 :", 0, kNone, nullptr, 0, 0},
        {": d a A", 0, kNone, nullptr, 0, 0},                         // no id
        {"99999999999 : d a A", 0, kNone, nullptr, 0, 0},             // beyond 32 bits
        {"", 0, kNone, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Reloading brings the counts back to 0, 7 and 5, so no case depends on the lines kept by
        // earlier ones. The log is cleared afterwards so that only the parse below is counted.
        FT_LoadRoutines();
        s_log.clear();
        const int32_t before[3] = {g_FTRoutinesByPlayerCount, g_FTRoutinesDefaultCount, g_FTRoutinesAltCount};
        EXPECT_EQ(FT_ParseRoutineLine(c.line), c.result);
        const int32_t after[3] = {g_FTRoutinesByPlayerCount, g_FTRoutinesDefaultCount, g_FTRoutinesAltCount};
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ(after[t] - before[t], c.table == Table(t + 1) ? 1 : 0) << t;
        // A refused line says why; a dropped or kept one says nothing.
        EXPECT_EQ(s_log.size(), c.result ? 0u : 1u);
        if (c.table == kNone)
            continue;
        const FTRoutine* tables[3] = {g_FTRoutinesByPlayer, g_FTRoutinesDefault, g_FTRoutinesAlt};
        // A kept line is appended, so it sits at the new count minus one: when the alt table grows
        // from 5 to 6, the routine is at index 5.
        const FTRoutine& r = tables[c.table - 1][after[c.table - 1] - 1];
        EXPECT_STREQ(r.letters, c.letters);
        EXPECT_EQ(r.setLetter, uint8_t(c.set));
        EXPECT_EQ(r.shotLetter, uint8_t(c.shot));
    }
    EXPECT_EQ(FT_ParseRoutineLine(nullptr), 0);
}

TEST_F(FreeThrowRoutines, AFullTableRefusesTheRestWithALogLine)
{
    // Kept for a byte comparison after the refused line, to show that the other generic table is
    // unchanged.
    const FTRoutine firstDefault = g_FTRoutinesDefault[0];
    // Starts at the loaded count because the built-in lines use up the same space: with five
    // loaded, only the rest up to the maximum can be added.
    for (int i = g_FTRoutinesAltCount; i < kFTRoutinesGenericMax; ++i)
        ASSERT_EQ(FT_ParseRoutineLine("9999 : h a G"), 1);
    EXPECT_EQ(FT_ParseRoutineLine("9999 : j b I"), 0);
    EXPECT_EQ(g_FTRoutinesAltCount, kFTRoutinesGenericMax);
    ASSERT_EQ(s_log.size(), 1u);
    EXPECT_NE(s_log[0].find("FreeThrows warning: "), std::string::npos);
    // Nothing was written past the table.
    EXPECT_EQ(g_FTRoutinesDefaultCount, 7);
    EXPECT_EQ(std::memcmp(&g_FTRoutinesDefault[0], &firstDefault, sizeof firstDefault), 0);

    s_log.clear();
    // This table starts empty, and all the lines may name the same player: parsing limits the
    // table as a whole, not the lines per id.
    for (int i = 0; i < kFTRoutinesByPlayerMax; ++i)
        ASSERT_EQ(FT_ParseRoutineLine("103 : m b J"), 1);
    EXPECT_EQ(FT_ParseRoutineLine("103 : m b J"), 0);
    EXPECT_EQ(g_FTRoutinesByPlayerCount, kFTRoutinesByPlayerMax);
    EXPECT_EQ(s_log.size(), 1u);
    // Loading again empties the tables.
    FT_LoadRoutines();
    EXPECT_EQ(g_FTRoutinesByPlayerCount, 0);
    EXPECT_EQ(g_FTRoutinesAltCount, 5);
}

TEST_F(FreeThrowRoutines, ByteFortyOnePicksTheGenericSet)
{
    SimPlayer* p = home[2];
    // Only the value 1 selects the alt set. Both 0 and 2 are tried to show that the other values
    // fall to the default set.
    for (uint8_t byte41 : {uint8_t(0), uint8_t(2), uint8_t(1)}) {
        SCOPED_TRACE(int(byte41));
        p->record->bestHand = byte41;
        const FTRoutine* table = byte41 == 1 ? g_FTRoutinesAlt : g_FTRoutinesDefault;
        const int32_t count = byte41 == 1 ? g_FTRoutinesAltCount : g_FTRoutinesDefaultCount;
        std::set<const FTRoutine*> seen;
        for (int i = 0; i < 200; ++i) {
            // Copied anew before each pick, because the pick moves the game's generator.
            ZkRandom next = Peek();
            const FTRoutine* r = FT_PickRoutine(p);
            // One draw, taken modulo the table's count.
            EXPECT_EQ(r, &table[ZkRandom_Next(&next) % uint64_t(count)]);
            // Equal generator states prove that exactly one number was drawn. With a draw of 12,
            // for instance, the alt set gives index 12 % 5 = 2 and the default set 12 % 7 = 5.
            EXPECT_EQ(std::memcmp(&next, &g_GameRandom, sizeof next), 0);
            seen.insert(r);
        }
        // Two hundred picks are plenty to reach each of the five or seven entries, so a range that
        // is one short would show up here.
        EXPECT_EQ(int32_t(seen.size()), count);
    }
}

TEST_F(FreeThrowRoutines, APlayersOwnRoutinesComeFirstAndOnlyHisFirstFive)
{
    SimPlayer* p = home[2];   // id 102
    // This value would send him to the alt set, so the result below also shows that his own lines
    // take precedence over byte 41.
    p->record->bestHand = 1;
    // Six lines name 102 and one names 103. The limit of five applies when picking, not when
    // parsing: all seven are stored, the f line is passed over without counting, and j, his sixth,
    // is never picked.
    const char* lines[] = {"102 : d a A", "102 : e a B", "103 : f b C", "102 : g b D",
                           "102 : h a G", "102 : i c F", "102 : j b I"};
    for (const char* line : lines)
        ASSERT_EQ(FT_ParseRoutineLine(line), 1);
    ASSERT_EQ(g_FTRoutinesByPlayerCount, 7);
    std::set<char> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(FT_PickRoutine(p)->letters[0]);
    EXPECT_EQ(seen, (std::set<char>{'d', 'e', 'g', 'h', 'i'}));
    // Somebody without routines of his own gets a generic one.
    const FTRoutine* other = FT_PickRoutine(home[4]);
    // home[4] has id 104, which none of the lines names, so the pick falls through to the generic
    // sets.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->id, kFTRoutineIdDefault);
    EXPECT_EQ(FT_PickRoutine(nullptr), nullptr);
}

// ---------------------------------------------------------------------------
// The shooter

class FreeThrowShooter : public FreeThrowCourt {
protected:
    void SetUp() override
    {
        FreeThrowCourt::SetUp();
        shooter = home[1];
        g_FreeThrowShooter = shooter;
    }

    // His only routine: the default table cut to the line.
    static void OnlyRoutine(const char* line)
    {
        // With the count at zero the parsed line becomes entry 0 of a one-entry table, and any
        // draw modulo 1 picks it. This holds for a 9998 line and a shooter who has no lines of his
        // own and whose byte 41 is not 1.
        g_FTRoutinesDefaultCount = 0;
        ASSERT_EQ(FT_ParseRoutineLine(line), 1);
    }

    BehaviorStackEntry* StartWithBall()
    {
        // The ball comes first, because a shooter who updates while somebody else holds it gets
        // the walk to the line stacked on top.
        Hand(shooter);
        return Bhv_StartFTShooter(shooter);
    }

    SimEntity* S() { return &shooter->ent; }
    // Reads stack entry 0, which is the shooter's while it is the only one. Tests that look at the
    // walk stacked with it use TopData instead.
    BhvWord* Data() { return Ai(shooter)->stack[0].data; }

    SimPlayer* shooter = nullptr;
};

TEST_F(FreeThrowShooter, HeStartsOnHisSpotFacingTheBasketForEitherTeam)
{
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        Offence(team);
        SimPlayer* p = Team(*team)[1];
        Place(p, 300.0f, -200.0f);
        Anim_SetFacing(&p->ent, 0x2000);
        // A leftover behaviour and a leftover turn flag, so that the checks below show the start
        // replacing the old stack and clearing the flag instead of building on them.
        const float goTo[3] = {0.0f, 0.0f, 0.0f};
        Bhv_StartGoToSpot(&p->ent, goTo);
        Con(p)->inputFlags |= kConInputTurnInPlace;
        BehaviorStackEntry* e = Bhv_StartFTShooter(p);
        ASSERT_NE(e, nullptr);
        const float dir = Dir();
        EXPECT_EQ(Depth(p), 1);
        EXPECT_EQ(Top(p), &g_BhvFTShooterDesc);
        EXPECT_FLOAT_EQ(At(p)[0], 0.0f);
        EXPECT_FLOAT_EQ(At(p)[2], 822.96f * dir);
        // Facings are 16-bit angles with 0x10000 as a full turn: 0 looks along +z and 0x8000, half
        // a turn, along -z.
        EXPECT_EQ(Facing(p), dir > 0 ? 0 : 0x8000);
        EXPECT_EQ(Con(p)->mode, kConModeFreeThrow);
        EXPECT_FALSE(Con(p)->inputFlags & kConInputTurnInPlace);
        // The facing is stored as three consecutive words for x, y and z, so + 2 is the z part,
        // which takes the sign of the attacking direction.
        EXPECT_FLOAT_EQ(e->data[kFTWordFacing + 2].f, dir);
        // Asked again he keeps the entry he has.
        Place(p, 50.0f, 50.0f);
        // The second start returns the same entry and does not put him back on the line, so
        // calling it repeatedly cannot drag him to his spot.
        EXPECT_EQ(Bhv_StartFTShooter(p), e);
        EXPECT_EQ(Depth(p), 1);
        EXPECT_FLOAT_EQ(At(p)[2], 50.0f);
    }
    EXPECT_EQ(Bhv_StartFTShooter(nullptr), nullptr);
}

TEST_F(FreeThrowShooter, TheMovesReadHisRoutineLetterByLetter)
{
    OnlyRoutine("9998 : dzl b C");
    Bhv_StartFTShooter(shooter);
    EXPECT_EQ(FT_GetSetAnim(S()), Anim_Ref(1917));
    EXPECT_EQ(FT_GetShotAnim(S()), Anim_Ref(1955));
    // Each call takes one letter and moves the position on, even for a letter without an
    // animation. A null therefore does not by itself mean the routine is over: here the call after
    // the null for z still returns the clip for l.
    EXPECT_EQ(FT_NextRoutineAnim(S()), Anim_Ref(1138));
    EXPECT_EQ(FT_NextRoutineAnim(S()), nullptr);   // 'z' has no animation
    EXPECT_EQ(FT_NextRoutineAnim(S()), Anim_Ref(138));
    EXPECT_EQ(FT_NextRoutineAnim(S()), nullptr);
    EXPECT_EQ(FT_NextRoutineAnim(S()), nullptr);
    // Five calls but only three letters: the position stops at the end of the text, so further
    // calls cannot read beyond it.
    EXPECT_EQ(Data()[kFTWordRoutinePos].i, 3);

    EXPECT_EQ(FT_IsRoutineSkipped(S()), 0);
    FT_SetRoutineSkipped(S());
    EXPECT_EQ(FT_IsRoutineSkipped(S()), 1);
    FT_ClearRoutineSkipped(S());
    EXPECT_EQ(FT_IsRoutineSkipped(S()), 0);

    // Without the behaviour there is nothing to read.
    SimEntity* other = &home[3]->ent;
    // Setting the mark on a player without the shooter's behaviour has no effect, since the mark
    // belongs to the behaviour's entry.
    FT_SetRoutineSkipped(other);
    EXPECT_EQ(FT_IsRoutineSkipped(other), 0);
    EXPECT_EQ(FT_NextRoutineAnim(other), nullptr);
    EXPECT_EQ(FT_GetSetAnim(other), nullptr);
    EXPECT_EQ(FT_GetShotAnim(other), nullptr);
}

TEST_F(FreeThrowShooter, WithRoutinesOnTheFreeThrowMoveStartsWithHisFirstLetter)
{
    g_GameSettings.OptFreeThrowRoutines = 1;
    OnlyRoutine("9998 : dl b C");
    StartWithBall();
    EXPECT_EQ(RunTop(shooter), 0u);
    EXPECT_EQ(Mvs_IsFreeThrowSetup(S()), 1);
    // The move has already taken the first letter during this update, so the position is 1 and not
    // 0.
    EXPECT_EQ(Data()[kFTWordRoutinePos].i, 1);
    // Without routines the set comes first and no letter is asked for.
    g_GameSettings.OptFreeThrowRoutines = 0;
    // The move has to be reset along with the behaviour. Without Bhv_Clear the next start would
    // keep the old entry and its routine position of 1, and the final check for 0 would fail.
    Mvs_UnlockFreeThrowMove(S());
    Mvs_SwitchToDefaultMove(S());
    Bhv_Clear(S());
    StartWithBall();
    RunTop(shooter);
    EXPECT_EQ(Mvs_IsFreeThrowShot(S()), 1);
    EXPECT_EQ(Data()[kFTWordRoutinePos].i, 0);
}

TEST_F(FreeThrowShooter, WithoutTheBallHeWalksToTheLineAndWaitsForIt)
{
    Bhv_StartFTShooter(shooter);
    ASSERT_NE(g_SimBall->holder, &shooter->ent);
    EXPECT_EQ(RunTop(shooter), 0u);
    ASSERT_EQ(Depth(shooter), 2);
    EXPECT_EQ(Top(shooter), &g_BhvFTShooterGetToPositionDesc);
    EXPECT_FLOAT_EQ(TopData(shooter)[kFTWordSpot + 2].f, 822.96f);
    // Standing 2.2 ft off he walks; walking 0.6 ft off he stops in stance 3.
    Place(shooter, 2.2f * kFt, 822.96f);
    // The desired speed is input as well as result: zero means he is standing, and a standing
    // player needs a larger distance to set off than a walking one needs to keep going. That gap
    // stops him from starting and stopping in place.
    Con(shooter)->desiredSpeed = 0.0f;
    RunTop(shooter);
    EXPECT_GT(Con(shooter)->desiredSpeed, 0.0f);
    Place(shooter, 0.6f * kFt, 822.96f);
    RunTop(shooter);
    EXPECT_EQ(Con(shooter)->desiredSpeed, 0.0f);
    EXPECT_EQ(Stances(shooter), kFTStance3);
    // Standing 2 ft off he stays where he is.
    Place(shooter, 2.0f * kFt, 822.96f);
    // The stop just before left his desired speed at zero, so he counts as standing. Together with
    // the 2.2 ft case this puts the starting distance between 2.0 and 2.2 ft.
    RunTop(shooter);
    EXPECT_EQ(Con(shooter)->desiredSpeed, 0.0f);
    // The ball in his hands ends the walk.
    Hand(shooter);
    EXPECT_EQ(RunTop(shooter), kBhvPop);
    EXPECT_EQ(Top(shooter), &g_BhvFTShooterDesc);
}

TEST_F(FreeThrowShooter, PushedOffHisSpotHeWalksBackBeforeTheFreeThrow)
{
    struct Case {
        float off;     // ft along x
        float speed;   // his desired speed before
        float vx;      // his motion along x, cm/s
        bool walks;
    };
    // Walking away from the spot inside 1.05 ft he has passed it and stops:
    // a slow walk that cannot turn tight enough would circle it for good.
    const Case cases[] = {{0.9f, 0.0f, 0.0f, false},   {1.2f, 0.0f, 0.0f, true},    {0.1f, 0.5f, 0.0f, false},
                          {0.3f, 0.5f, 0.0f, true},    {0.3f, 0.5f, -50.0f, true},  {0.3f, 0.5f, 50.0f, false},
                          {1.2f, 0.5f, 50.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.off << " ft, " << c.vx << " cm/s");
        // The old entry must go first, since a start that finds one does not put him back on the
        // line.
        Bhv_Clear(S());
        StartWithBall();
        // Has to follow the start, which itself moves him to the line and would undo the
        // displacement.
        Place(shooter, c.off * kFt, 822.96f);
        Con(shooter)->desiredSpeed = c.speed;
        shooter->ent.body->velocity[0] = c.vx;
        RunTop(shooter);
        EXPECT_EQ(Mvs_IsFreeThrowMove(S()), c.walks ? 0 : 1);
        if (c.walks)
            EXPECT_GT(Con(shooter)->desiredSpeed, 0.0f);
        else
            EXPECT_EQ(Con(shooter)->desiredSpeed, 0.0f);
        // Puts the move back to the default, so that the next case cannot pass on a free throw
        // left over from this one.
        Mvs_UnlockFreeThrowMove(S());
        Mvs_SwitchToDefaultMove(S());
    }
}

TEST_F(FreeThrowShooter, HeSquaresUpAtHisTurningRateOrShootsAnywayAfterTwoSeconds)
{
    StartWithBall();
    // 0x4000 is a quarter turn, 90 degrees from the basket and far outside the 20 degrees in which
    // he starts directly.
    Anim_SetFacing(S(), 0x4000);
    RunTop(shooter);
    EXPECT_EQ(Mvs_IsFreeThrowMove(S()), 0);
    // 54613.33 angle units a second are 300 degrees a second, so a frame of 1/60 s turns him 910
    // units, or 5 degrees: from 16384 to 15474.
    EXPECT_EQ(Facing(shooter), 0x4000 - int32_t(54613.33f / 60.0f));
    EXPECT_EQ(Con(shooter)->desiredSpeed, 0.0f);
    EXPECT_TRUE(Ai(shooter)->flags & kAiFlagRunNextFrame);
    const float start = Data()[kFTWordSquareStart].f;
    EXPECT_FLOAT_EQ(start, g_SimTime);
    // Held off square, he starts the free throw once 2 s have gone by.
    Anim_TimerAdvanceRoot(1.9f);
    // Each update turns him a little towards the basket, so the facing is set back before every
    // run to keep him off square.
    Anim_SetFacing(S(), 0x4000);
    RunTop(shooter);
    EXPECT_EQ(Mvs_IsFreeThrowMove(S()), 0);
    // 1.9 s and 0.11 s add up to 2.01 s since the stored start, just past the limit.
    Anim_TimerAdvanceRoot(0.11f);
    Anim_SetFacing(S(), 0x4000);
    RunTop(shooter);
    EXPECT_EQ(Mvs_IsFreeThrowMove(S()), 1);
    // Within 20 degrees he starts at once.
    Mvs_UnlockFreeThrowMove(S());
    Mvs_SwitchToDefaultMove(S());
    Bhv_Clear(S());
    StartWithBall();
    // 3640 units are 3640 * 360 / 65536 = 19.995 degrees, just inside the limit.
    Anim_SetFacing(S(), 3640);
    RunTop(shooter);
    EXPECT_EQ(Mvs_IsFreeThrowMove(S()), 1);
}

TEST_F(FreeThrowShooter, AComputerShooterShootsAThirdToOneAndAHalfSecondsIntoTheShotMove)
{
    StartWithBall();
    // Copied after the start, so that numbers drawn while starting do not count; the shot delay is
    // the next draw.
    ZkRandom next = Peek();
    RunTop(shooter);
    ASSERT_EQ(Mvs_IsFreeThrowShot(S()), 1);
    // The delay runs from 0.33 s up to about 1.53 s: a draw of 0.5 gives 0.33 + 0.6 = 0.93 s.
    const float due = g_SimTime + 0.33f + 1.2f * ZkRandom_NextFloat(&next);
    EXPECT_FLOAT_EQ(Data()[kFTWordShotTime].f, due);
    EXPECT_EQ(Con(shooter)->requestedState, kReqNone);
    // Steps only while the next frame would still end no later than the due time. The single
    // advance after the loop is then the first one past it, which pins the shot to the exact
    // frame.
    while (g_SimTime + 1.0f / 60.0f <= due) {
        Anim_TimerAdvanceRoot(1.0f / 60.0f);
        RunTop(shooter);
        ASSERT_EQ(Con(shooter)->requestedState, kReqNone);
    }
    Anim_TimerAdvanceRoot(1.0f / 60.0f);
    RunTop(shooter);
    EXPECT_EQ(Con(shooter)->requestedState, kReqFreeThrowButton);
    // Zero stands for no shot planned, so the next update picks a new time instead of firing
    // again.
    EXPECT_EQ(Data()[kFTWordShotTime].f, 0.0f);
    // A skipped routine makes him shoot on the update after the time is set.
    RunTop(shooter);
    EXPECT_EQ(Con(shooter)->requestedState, kReqNone);
    FT_SetRoutineSkipped(S());
    RunTop(shooter);
    EXPECT_EQ(Con(shooter)->requestedState, kReqFreeThrowButton);
    // A user shooter aims and shoots himself.
    Mvs_UnlockFreeThrowMove(S());
    Mvs_SwitchToDefaultMove(S());
    Bhv_Clear(S());
    Con(shooter)->port = 0;
    StartWithBall();
    Con(shooter)->requestedState = kReqNone;
    // 120 frames are 2 s, longer than the longest delay of a computer shooter, so a shot planned
    // by mistake would have come out by now.
    for (int i = 0; i < 120; ++i) {
        Anim_TimerAdvanceRoot(1.0f / 60.0f);
        RunTop(shooter);
    }
    EXPECT_EQ(Con(shooter)->requestedState, kReqNone);
    EXPECT_EQ(Data()[kFTWordShotTime].f, 0.0f);
    Con(shooter)->port = -1;
}

TEST_F(FreeThrowShooter, OnceTheBallLeftHisHandsHeStandsInStanceThree)
{
    StartWithBall();
    RunTop(shooter);
    ASSERT_NE(Data()[kFTWordSquareStart].f, 0.0f);
    Sim_DetachBall(g_SimBall, kBallStateShot);
    RunTop(shooter);
    EXPECT_EQ(Depth(shooter), 1);
    EXPECT_EQ(Stances(shooter), kFTStance3);
    // Clearing the start time gives the next free throw its full two seconds for squaring up.
    EXPECT_EQ(Data()[kFTWordSquareStart].f, 0.0f);
    // Once somebody else has the ball he goes back to the line to wait for it.
    Sim_AttachBall(g_SimBall, away[0]);
    RunTop(shooter);
    EXPECT_EQ(Top(shooter), &g_BhvFTShooterGetToPositionDesc);
}

// The shooter's behaviour and the walk above it end with the free throws,
// whatever ended them, so that he is free for live play.
TEST_F(FreeThrowShooter, HeIsLetGoWhenTheGameLeavesTheFreeThrows)
{
    for (int32_t state : {kGameStateLive, kGameStateInbound, kGameStateTimeout, kGameStateWhistle}) {
        SCOPED_TRACE(state);
        g_SimGameState = kGameStateFreeThrows;
        g_FreeThrowsLeft = 0;
        g_FreeThrowOneAndOne = 0;
        Bhv_Clear(S());
        // With the ball in another player's hands the first update stacks the walk, so the end of
        // both entries can be checked at once.
        GiveBall(home[0]);
        Bhv_StartFTShooter(shooter);
        RunTop(shooter);
        ASSERT_EQ(Depth(shooter), 2);   // walking to the line
        shooter->ent.move->stateFlags |= kFTStance3;
        g_SimGameState = state;
        // Runs the whole stack rather than only its top, so the walk and the shooter's entry under
        // it both go in a single pass.
        Bhv_RunEntityStack(S());
        EXPECT_EQ(Depth(shooter), 0);
        EXPECT_EQ(Stances(shooter), 0u);
        // With the ball and no walk the shooter's own update lets go.
        g_SimGameState = kGameStateFreeThrows;
        StartWithBall();
        g_SimGameState = state;
        EXPECT_EQ(RunTop(shooter), kBhvPop);
        EXPECT_EQ(Depth(shooter), 0);
        Mvs_UnlockFreeThrowMove(S());
        Mvs_SwitchToDefaultMove(S());
    }
}

// ---------------------------------------------------------------------------
// The line-up

class FreeThrowLineUp : public FreeThrowCourt {
protected:
    void SetUp() override
    {
        FreeThrowCourt::SetUp();
        g_FreeThrowShooter = home[0];
    }
};

TEST_F(FreeThrowLineUp, EveryStarterPutsHimOnHisSpotMirroredForTheAwayTeam)
{
    struct Case {
        void (*start)(SimPlayer*);
        const BehaviorDescriptor* behaviour;
        float x, z;        // cm, attacking +z
        int32_t facing;    // attacking +z
        // 1 marks the two block spots, whose players take stance 2 instead of stance 1 before the
        // last free throw.
        int32_t block;
    };
    const Case cases[] = {
        {Bhv_StartFTOffenceBackA, &g_BhvFTPerimeterDesc, -426.72f, 121.92f, 0, 0},
        {Bhv_StartFTOffenceBackB, &g_BhvFTPerimeterDesc, 237.744f, 213.36f, 0, 0},
        {Bhv_StartFTOffenceSecondA, &g_BhvFTLaneDesc, -243.84f, 1066.8f, 0x4000, 0},
        {Bhv_StartFTOffenceSecondB, &g_BhvFTLaneDesc, 243.84f, 1066.8f, 0xC000, 0},
        {Bhv_StartFTDefenceBackA, &g_BhvFTPerimeterDesc, -487.68f, 670.56f, 0, 0},
        {Bhv_StartFTDefenceBackB, &g_BhvFTPerimeterDesc, 335.28f, 579.12f, 0, 0},
        {Bhv_StartFTDefenceThird, &g_BhvFTLaneDesc, -243.84f, 914.4f, 0x4000, 0},
        {Bhv_StartFTDefenceBlockA, &g_BhvFTLaneDesc, -243.84f, 1188.72f, 0x4000, 1},
        {Bhv_StartFTDefenceBlockB, &g_BhvFTLaneDesc, 243.84f, 1188.72f, 0xC000, 1},
    };
    for (SimTeam* team : {&g_HomeTeam, &g_AwayTeam}) {
        Offence(team);
        const float dir = Dir();
        for (const Case& c : cases) {
            // Labels a failing case by its spot: the first one reads about -426598, from -426.72 *
            // 1000 + 121.92.
            SCOPED_TRACE(c.x * 1000.0f + c.z);
            // The same home player goes through offence and defence spots under both offences,
            // which shows that the spot follows the attacking direction and not his own team.
            SimPlayer* p = home[2];
            Bhv_Clear(&p->ent);
            const float goTo[3] = {0.0f, 0.0f, 0.0f};
            Bhv_StartGoToSpot(&p->ent, goTo);
            // A stale stance, which the start has to clear; otherwise he would arrive at his spot
            // already posed.
            p->ent.move->stateFlags |= kFTStance1;
            c.start(p);
            ASSERT_EQ(Depth(p), 1);
            EXPECT_EQ(Top(p), c.behaviour);
            // Both x and z change sign, which is a half turn about the centre of the court:
            // (-243.84, 1066.8) becomes (243.84, -1066.8).
            EXPECT_NEAR(At(p)[0], c.x * dir, 1e-3f);
            EXPECT_NEAR(At(p)[2], c.z * dir, 1e-3f);
            // The mask wraps the sum back to 16 bits: 0xC000 + 0x8000 is 0x14000, which becomes
            // 0x4000.
            EXPECT_EQ(Facing(p), dir > 0 ? c.facing : (c.facing + 0x8000) & 0xFFFF);
            EXPECT_EQ(TopData(p)[kFTWordBlock].i, c.block);
            EXPECT_EQ(TopData(p)[kFTWordReaction].f, 0.0f);
            EXPECT_EQ(Stances(p), 0u);
            // Started again it leaves him where he is.
            Place(p, 0.0f, 0.0f);
            c.start(p);
            EXPECT_EQ(Depth(p), 1);
            EXPECT_FLOAT_EQ(At(p)[2], 0.0f);
        }
    }
}

TEST_F(FreeThrowLineUp, TheHalfCourtLineIsCutIntoNineLanesByLeftToRightRank)
{
    // The nine others stand in a row from right to left.
    std::vector<SimPlayer*> others;
    for (SimPlayer* p : Players())
        if (p != g_FreeThrowShooter)
            others.push_back(p);
    ASSERT_EQ(others.size(), 9u);
    for (size_t i = 0; i < others.size(); ++i)
        others[i]->ent.body->previous.position[0] = 500.0f - 100.0f * float(i);
    for (size_t i = 0; i < others.size(); ++i) {
        SimPlayer* p = others[i];
        // Ranks count from the left, so the first player, furthest right, has rank 8 and the last
        // has rank 0.
        const int k = int(others.size() - 1 - i);
        // The three draws have to be taken in the order the function uses them: sideways offset,
        // side of the line, then distance from it.
        ZkRandom next = Peek();
        const float r = ZkRandom_NextFloat(&next);
        const float behind = ZkRandom_NextFloat(&next);
        const float depth = ZkRandom_NextFloat(&next);
        float spot[3], facing[3];
        FT_GetHalfCourtSpot(p, spot, facing);
        // Nine lanes of 169.333 cm cover 1524 cm, from -762 to 762. Rank 0 is centred at -677.333
        // and rank 8 at about 677.33, and the offset moves him at most 36.576 cm from the centre.
        const float centre = -677.333f + float(k) * 169.333f;
        EXPECT_NEAR(spot[0], centre + (2.0f * r - 1.0f) * 36.576f, 1e-2f) << k;
        EXPECT_LE(std::fabs(spot[0] - centre), 36.576f + 1e-3f);
        // A draw of 0.23 or more puts him up to 91.44 cm behind the line, a smaller one up to
        // 45.72 cm past it. A depth of 0.5 gives -45.72 or 22.86.
        EXPECT_FLOAT_EQ(spot[2], behind >= 0.23f ? -91.44f * depth : 45.72f * depth);
        EXPECT_EQ(spot[1], 0.0f);
        EXPECT_EQ(facing[0], 0.0f);
        EXPECT_EQ(facing[2], 1.0f);
    }
    // For the away team the spot and the facing are mirrored.
    Offence(&g_AwayTeam);
    SimPlayer* p = others[4];
    ZkRandom before = Peek();
    float spot[3], facing[3];
    FT_GetHalfCourtSpot(p, spot, facing);
    // Puts the generator back so that the start draws the same three numbers, making its position
    // comparable with the spot just computed.
    g_GameRandom = before;
    Bhv_StartFTHalfCourt(p);
    EXPECT_EQ(Top(p), &g_BhvFTHalfCourtDesc);
    // The start negates the spot it gets for an offence attacking -z; the function that picks it
    // does no mirroring of its own.
    EXPECT_NEAR(At(p)[0], -spot[0], 1e-3f);
    EXPECT_NEAR(At(p)[2], -spot[2], 1e-3f);
    EXPECT_EQ(Facing(p), 0x8000);
}

TEST_F(FreeThrowLineUp, APushedPlayerWalksBackOnlyFromBeyondFourPointTwoFeet)
{
    SimPlayer* lane = away[2];
    SimPlayer* perimeter = away[0];
    Bhv_StartFTDefenceThird(lane);
    Bhv_StartFTDefenceBackA(perimeter);
    struct Case {
        SimPlayer* p;
        float spotX, spotZ;
    } players[] = {{lane, -243.84f, 914.4f}, {perimeter, -487.68f, 670.56f}};
    for (const auto& c : players) {
        SimPlayer* p = c.p;
        Con(p)->desiredSpeed = 0.0f;
        // Four feet off he stays.
        Place(p, c.spotX, c.spotZ - 4.0f * kFt);
        EXPECT_EQ(RunTop(p), 0u);
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
        // Five feet off he walks back, at 0.15 within two feet.
        Place(p, c.spotX, c.spotZ - 5.0f * kFt);
        RunTop(p);
        EXPECT_GT(Con(p)->desiredSpeed, 0.15f);
        EXPECT_EQ(Stances(p), 0u);
        // He is still walking from the step before, so 1.5 ft keeps him moving, though a standing
        // player stays put even at 4 ft.
        Place(p, c.spotX, c.spotZ - 1.5f * kFt);
        RunTop(p);
        EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.15f);
        // Within 0.7 ft he stops and faces the way of his spot.
        Place(p, c.spotX, c.spotZ - 0.6f * kFt);
        // Turned away on purpose: the single update that stops him also has to bring his facing to
        // that of his spot.
        Anim_SetFacing(&p->ent, 0x2000);
        RunTop(p);
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
        EXPECT_EQ(Facing(p), p == lane ? 0x4000 : 0);
    }
    // Standing, the perimeter player takes stance 3.
    EXPECT_EQ(Stances(perimeter), kFTStance3);
}

TEST_F(FreeThrowLineUp, OnTheLastFreeThrowBlocksTakeStanceTwoAndTheOthersStanceOne)
{
    SimPlayer* block = away[3];
    SimPlayer* third = away[2];
    Bhv_StartFTDefenceBlockA(block);
    Bhv_StartFTDefenceThird(third);
    Hand(g_FreeThrowShooter);
    g_FreeThrowsLeft = 1;
    for (SimPlayer* p : {block, third}) {
        // Every player draws a delay of his own, so they do not all move in the same frame; the
        // copy is renewed for each of them.
        ZkRandom next = Peek();
        RunTop(p);
        const float due = g_SimTime + 0.6f * ZkRandom_NextFloat(&next);
        EXPECT_FLOAT_EQ(TopData(p)[kFTWordReaction].f, due);
        EXPECT_LE(due - g_SimTime, 0.6f);
    }
    // Just over the longest possible delay of 0.6 s, so both are due whatever they drew.
    Anim_TimerAdvanceRoot(0.61f);
    RunTop(block);
    RunTop(third);
    EXPECT_EQ(Stances(block), kFTStance2);
    EXPECT_EQ(Stances(third), kFTStance1);
    // Zero means no change is pending, so the next change of stance draws a fresh delay.
    EXPECT_EQ(TopData(block)[kFTWordReaction].f, 0.0f);
    // After the release every lane player takes stance 3, after his delay.
    Sim_DetachBall(g_SimBall, kBallStateShot);
    // This first update only sets the delay; the stance itself changes in the update after the
    // time has passed.
    RunTop(block);
    RunTop(third);
    Anim_TimerAdvanceRoot(0.61f);
    RunTop(block);
    RunTop(third);
    EXPECT_EQ(Stances(block), kFTStance3);
    EXPECT_EQ(Stances(third), kFTStance3);
    // With more to come a stance is let go after the delay.
    Hand(g_FreeThrowShooter);
    g_FreeThrowsLeft = 2;
    RunTop(block);
    EXPECT_EQ(Stances(block), kFTStance3);
    Anim_TimerAdvanceRoot(0.61f);
    RunTop(block);
    EXPECT_EQ(Stances(block), 0u);
}

TEST_F(FreeThrowLineUp, EveryLineUpBehaviourEndsWhenPlayGoesLive)
{
    // The retriever is stacked on what the player was already doing, so his end is checked against
    // this depth and not against zero.
    const int32_t below = Depth(home[3]);
    Bhv_StartFTShooter(home[0]);
    Bhv_StartFTDefenceBlockB(away[4]);
    Bhv_StartFTOffenceBackA(home[1]);
    Bhv_StartFTHalfCourt(home[2]);
    Bhv_StartFTRetriever(home[3]);
    for (SimPlayer* p : Players())
        p->ent.move->stateFlags |= kFTStance2;
    g_SimGameState = kGameStateLive;
    for (SimPlayer* p : {home[0], away[4], home[1], home[2]}) {
        Bhv_RunEntityStack(&p->ent);
        EXPECT_EQ(Depth(p), 0) << p->slot;
        EXPECT_EQ(Stances(p), 0u) << p->slot;
    }
    RunTop(home[3]);
    EXPECT_EQ(Depth(home[3]), below);
}

// The dead-ball pass before free throws lines everyone up, in the shooter's
// frame.
TEST_F(FreeThrowLineUp, TheDeadBallPassSendsEveryoneToHisSpot)
{
    auto onSpot = [](SimPlayer* p, const BehaviorDescriptor* d, float x, float z) {
        EXPECT_EQ(Top(p), d) << p->slot;
        EXPECT_NEAR(At(p)[0], x, 1e-3f) << p->slot;
        EXPECT_NEAR(At(p)[2], z, 1e-3f) << p->slot;
    };
    // Five a side, the slot-2 player shooting: slot 4 takes his place.
    g_FreeThrowShooter = home[1];
    Tac_UpdateDeadBall();
    onSpot(home[1], &g_BhvFTShooterDesc, 0.0f, 822.96f);
    onSpot(home[0], &g_BhvFTPerimeterDesc, -426.72f, 121.92f);
    onSpot(home[3], &g_BhvFTPerimeterDesc, 237.744f, 213.36f);
    onSpot(home[2], &g_BhvFTLaneDesc, -243.84f, 1066.8f);
    onSpot(home[4], &g_BhvFTLaneDesc, 243.84f, 1066.8f);
    onSpot(away[0], &g_BhvFTPerimeterDesc, -487.68f, 670.56f);
    onSpot(away[1], &g_BhvFTPerimeterDesc, 335.28f, 579.12f);
    onSpot(away[2], &g_BhvFTLaneDesc, -243.84f, 914.4f);
    onSpot(away[3], &g_BhvFTLaneDesc, -243.84f, 1188.72f);
    onSpot(away[4], &g_BhvFTLaneDesc, 243.84f, 1188.72f);
    // A last free throw that keeps the ball: everybody else to half court.
    g_SimGameState = kGameStateLive;
    for (SimPlayer* p : Players())
        Bhv_RunEntityStack(&p->ent);
    g_SimGameState = kGameStateFreeThrows;
    g_FreeThrowKeepBall = 1;
    Tac_UpdateDeadBall();
    for (SimPlayer* p : Players())
        EXPECT_EQ(Top(p), p == home[1] ? &g_BhvFTShooterDesc : &g_BhvFTHalfCourtDesc) << p->slot;
}

// ---------------------------------------------------------------------------
// The retriever

class FreeThrowRetriever : public FreeThrowCourt {
protected:
    void SetUp() override
    {
        FreeThrowCourt::SetUp();
        g_FreeThrowShooter = home[0];
        retriever = home[1];
    }
    SimPlayer* retriever = nullptr;
};

TEST_F(FreeThrowRetriever, HeWaitsUnderTheBasketChasesTheBallAndPassesItBack)
{
    const float goTo[3] = {0.0f, 0.0f, 0.0f};
    Bhv_StartGoToSpot(&retriever->ent, goTo);
    Bhv_StartFTRetriever(retriever);
    // Unlike the line-up starts, which leave a depth of 1, this one goes on top, so his earlier
    // behaviour can resume when he is done.
    EXPECT_EQ(Depth(retriever), 2);   // his stack is kept below
    EXPECT_EQ(Top(retriever), &g_BhvFTRetrieverDesc);
    EXPECT_FLOAT_EQ(At(retriever)[2], 1432.56f);
    EXPECT_EQ(Facing(retriever), 0x8000);
    EXPECT_EQ(Bhv_IsFTRetriever(&retriever->ent), 1);
    EXPECT_EQ(Bhv_IsFTRetriever(&home[2]->ent), 0);
    Bhv_StartFTRetriever(retriever);
    EXPECT_EQ(Depth(retriever), 2);

    // Standing at his point he turns to the shooter.
    GiveBall(home[0]);
    Con(retriever)->desiredSpeed = 0.0f;
    RunTop(retriever);
    EXPECT_TRUE(Con(retriever)->inputFlags & kConInputTurnInPlace);
    EXPECT_EQ(Con(retriever)->desiredHeading, 0x8000u);
    // A speed of 1 goes along with the turn flag here, so a speed above zero does not prove that
    // he walks. The walking cases below therefore also check that the flag is gone.
    EXPECT_EQ(Con(retriever)->desiredSpeed, 1.0f);
    // Far from it he walks back, never sprinting, slower near it.
    struct Case {
        float off;
        float cap;
    } walks[] = {{10.0f, 0.68f}, {1.8f, 0.15f}};
    for (const Case& c : walks) {
        Place(retriever, 0.0f, 1432.56f - c.off * kFt);
        // Sets him already moving and sprinting, so the update has to bring the speed under the
        // cap and remove the sprint flag itself.
        Con(retriever)->desiredSpeed = 0.5f;
        Con(retriever)->inputFlags |= kConInputSprint;
        RunTop(retriever);
        EXPECT_GT(Con(retriever)->desiredSpeed, 0.0f) << c.off;
        EXPECT_LE(Con(retriever)->desiredSpeed, c.cap) << c.off;
        EXPECT_FALSE(Con(retriever)->inputFlags & (kConInputSprint | kConInputTurnInPlace));
    }
    // A loose ball he chases.
    Ai(retriever)->chaseLockout = 0.0f;
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    RunTop(retriever);
    EXPECT_EQ(Bhv_IsChasingLooseBall(&retriever->ent), 1);
    // Ends the chase so that the retriever's own entry is on top again for the next steps.
    Bhv_StopChaseLooseBall(&retriever->ent);
    // With the ball he asks for the pass to the shooter, once the shooter's
    // move is free.
    GiveBall(retriever);
    Mvs_SetLocked(home[0]->ent.move, true);
    RunTop(retriever);
    EXPECT_EQ(Bhv_GetPassRequester(&retriever->ent), nullptr);
    Mvs_SetLocked(home[0]->ent.move, false);
    // A locked shooter makes him wait and not give up: his entry is still on top, and the same
    // update succeeds once the lock is off.
    EXPECT_EQ(Top(retriever), &g_BhvFTRetrieverDesc);
    RunTop(retriever);
    EXPECT_EQ(Bhv_GetPassRequester(&retriever->ent), &home[0]->ent);
    EXPECT_EQ(Con(retriever)->desiredSpeed, 0.0f);
    // Its end stops him.
    Bhv_Clear(&retriever->ent);
    Bhv_StartFTRetriever(retriever);
    Con(retriever)->desiredSpeed = 1.0f;
    Con(retriever)->inputFlags |= kConInputTurnInPlace;
    // Popping the entry has to zero the speed and drop the turn flag; otherwise the player would
    // carry on with the last orders it gave.
    Bhv_Pop(&retriever->ent);
    EXPECT_EQ(Con(retriever)->desiredSpeed, 0.0f);
    EXPECT_FALSE(Con(retriever)->inputFlags & kConInputTurnInPlace);
}

TEST_F(FreeThrowRetriever, ADeepDefenderStandsWithinThirteenFeetOfABaseline)
{
    struct Case {
        bool defence;
        float z;
        int deep;
    };
    // The limit is 47 ft from the centre to the baseline less 13 ft, which is 34 ft or about
    // 1036.3 cm. 1046.7 is inside, -1036.0 just outside, both ends of the court count, and a
    // player of the offence gets 0 however deep he stands.
    const Case cases[] = {{true, 1036.33f * 1.01f, 1}, {true, -1100.0f, 1}, {true, 1000.0f, 0},
                          {true, -1036.0f, 0},         {false, 1200.0f, 0}};
    for (const Case& c : cases) {
        SimPlayer* p = c.defence ? away[1] : home[1];
        Place(p, 0.0f, c.z);
        EXPECT_EQ(Bhv_IsDefenderDeep(&p->ent), c.deep) << c.z;
    }
    EXPECT_EQ(Bhv_IsDefenderDeep(nullptr), 0);
}

} // namespace
