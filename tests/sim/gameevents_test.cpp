// Game events: the type numbers and names, the court zones and the recorders'
// flag layouts and repetition rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/data/RosterData.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "sim/sim_fixture.h"

namespace {

// Two plain tests check the type table and the zone lookup as pure functions. The rest run on a
// started game: each sets up players, ball and globals, calls a recorder, then reads the newest
// event and picks its flag word apart. Where a recorder must stay silent, the newest serial is
// compared before and after the call. Events name players by their record, so SetUp hands each
// player one of these ten entries, and the tests compare an event's actor and other with those
// addresses.
PlayerRecord s_records[10] = {};

TEST(GameEventTypes, EveryTypeHasItsNumberAndName)
{
    struct Case {
        int32_t type;
        const char* name;
    } cases[] = {
        {kEvtShoot, "Shoot"},
        {kEvtFoul, "Foul"},
        {kEvtFT3, "FT3"},
        {kEvtJumpBallOver, "JumpBallOver"},
        {kEvtChangeOfPossession, "ChangeOfPossession"},
        {kEvtShotclockTick, "ShotclockTick"},
        {kEvtBallCrossHalfCourtLine, "BallCrossHalfCourtLineEvent"},
        {kEvtBallCrossQuarterCourtLine, "BallCrossQuarterCourtLineEvent"},
        {kEvtDualStageAskLowPostNoThrow, "DualStage_AskLowPost_NoThrow"},
        {kEvtDualStageDoubleTeamRunsOut, "DualStage_DoubleTeam_RunsOut"},
        {kEvtFreeThrowInitiated, "FreeThrowInitiated"},
        {kEvtOOBColorCommentary, "OOBColorCommentary"},
        {kEvtTimeoutEnd, "TimeoutEnd"},
        {kEvtTestPlimOverlay, "TestPlimOverlay"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Evt_GetTypeName(c.type), c.name) << c.type;
    // 99 is the last valid type. Out of range numbers on either side, and 0, must give an empty
    // string; a null pointer would fail the string comparison.
    EXPECT_EQ(kEvtTestPlimOverlay, 99);
    EXPECT_STREQ(Evt_GetTypeName(0), "");
    EXPECT_STREQ(Evt_GetTypeName(100), "");
    EXPECT_STREQ(Evt_GetTypeName(-1), "");
    // Names are unique.
    for (int a = 1; a < kEvtTypeCount; ++a)
        for (int b = a + 1; b < kEvtTypeCount; ++b)
            EXPECT_STRNE(g_GameEventNames[a], g_GameEventNames[b]) << a << " " << b;
    const int never[] = {28, 37, 39, 48, 49, 55, 56, 60, 63, 64, 66, 67, 69, 80, 99};
    for (int t : never)
        EXPECT_EQ(Evt_IsNeverLogged(t), 1) << t;
    // Most of these sit right beside a type in the list above, such as 54 before 55 or 65 between
    // 64 and 66, so a table shifted by one entry shows up here.
    for (int t : {1, 21, 30, 45, 54, 61, 62, 65, 68})
        EXPECT_EQ(Evt_IsNeverLogged(t), 0) << t;
}

TEST(GameEventTypes, TheCourtZonesFollowTheirOrder)
{
    struct Case {
        float x, z;
        // The points lie in both halves of the court, since z runs through zero at the centre.
        // Zone 0 is the answer for the centre point and for (0, -600), and a null position gets
        // the same value.
        int32_t zone;
    } cases[] = {
        {250.0f, 850.0f, 4},     {-250.0f, -1200.0f, 5}, {650.0f, 1300.0f, 6},
        {600.0f, 1100.0f, 2},    {0.0f, 850.0f, 7},      {50.0f, 760.0f, 3},
        {200.0f, 950.0f, 8},     {400.0f, 1300.0f, 9},   {700.0f, 700.0f, 10},
        {100.0f, 1200.0f, 1},    {0.0f, 0.0f, 0},        {0.0f, -600.0f, 0},
    };
    for (const Case& c : cases) {
        // Positions are x, height, z, so the second court coordinate goes into index 2.
        const float p[3] = {c.x, 0.0f, c.z};
        EXPECT_EQ(Evt_GetCourtZone(p), c.zone) << c.x << " " << c.z;
    }
    EXPECT_EQ(Evt_GetCourtZone(nullptr), 0);
}

// A started exhibition game in live play with a shooter, a teammate and an opponent picked out.
// The tests move these three themselves; everyone else is parked where he does not disturb the
// distances.
class Recorders : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        Start(kGameTypeExhibition);
        int i = 0;
        for (SimPlayer* p : Players()) {
            // The array outlives each test, so an entry is zeroed before it is handed out again.
            s_records[i] = PlayerRecord{};
            p->record = &s_records[i++];
            // The index has already moved on here, so the first player stands at z -1340 and the
            // tenth at -800.
            Anim_SetEntityPosition(&p->ent, 0.0f, -1400.0f + 60.0f * float(i));
        }
        // Live play is required: a pass recorded in another state is dropped.
        g_SimGameState = kGameStateLive;
        shooter = Team(g_HomeTeam)[0];
        mate = Team(g_HomeTeam)[1];
        defender = Team(g_AwayTeam)[0];
        // The z of 500 is relied on later, where a charge must carry the shooter's position.
        Anim_SetEntityPosition(&shooter->ent, 0.0f, 500.0f);
        // The others out of the way.
        int k = 0;
        // The away players line up at x 700 from z -1300 to -900. The defender is the first of
        // them, so a test that needs him near the shooter has to place him itself.
        for (SimPlayer* p : Team(g_AwayTeam))
            Anim_SetEntityPosition(&p->ent, 700.0f, -1300.0f + 100.0f * float(k++));
    }
    void TearDown() override
    {
        // The records belong to this file and not to the game, so the players let go of them
        // before the base fixture takes over.
        for (SimPlayer* p : Players())
            p->record = nullptr;
        SimGame::TearDown();
    }
    SimPlayer* shooter = nullptr;
    SimPlayer* mate = nullptr;
    SimPlayer* defender = nullptr;
};

TEST_F(Recorders, AShotCarriesItsKindBandsValueAndOpenBit)
{
    // The recorder takes the kind from the animation's property bits and the value from the global
    // below, so all of this must be in place before the call.
    shooter->ent.anim->properties = 1u << 12;   // a jump shot
    shooter->ent.move->shotVariant = 3;
    shooter->ent.move->shotFancyness = 92.0f;
    g_ShotIsThree = 1;
    // The nearest opponent exactly 182.88 cm away, straight ahead.
    Anim_SetFacing(&shooter->ent, 0);
    // With the shooter at the origin, the defender's z is also the distance between them.
    Anim_SetEntityPosition(&shooter->ent, 0.0f, 0.0f);
    Anim_SetEntityPosition(&defender->ent, 0.0f, 182.88f);
    EvtLog_RecordShoot(shooter, 0.5f, 0.55f);
    const GameEvent* e = EvtLog_GetNewestEvent();
    ASSERT_EQ(e->type, kEvtShoot);
    // The low four bits are the kind: property bit 12 gives 5 here, and bit 14 gives 3 for the
    // dunk below.
    EXPECT_EQ(e->flags & 0xFu, 5u);
    EXPECT_EQ((e->flags >> 4) & 3u, 2u);          // defence band
    EXPECT_EQ((e->flags >> 6) & 0xFu, 0u);        // zone of (0, 500)
    // The variant is stored one higher than it is, so 3 becomes 4.
    EXPECT_EQ((e->flags >> 14) & 0xFu, 4u);       // variant 3
    EXPECT_EQ((e->flags >> 18) & 3u, 2u);         // 0.55f lies above 0.55 in double precision
    EXPECT_EQ((e->flags >> 20) & 3u, 3u);
    EXPECT_EQ((e->flags >> 22) & 3u, 2u);
    // Bit 24 marks an open shot. A defender at exactly 182.88 cm still leaves it set; at 100 cm it
    // is clear.
    EXPECT_TRUE(e->flags & (1u << 24));
    EXPECT_EQ(e->actor.Get(), shooter->record);
    EXPECT_EQ(e->other.Get(), nullptr);           // beyond 121.92 cm
    EXPECT_FLOAT_EQ(e->position[2], 0.0f);
    EXPECT_EQ(g_EventWatch.commentaryStage, 0);

    // Closer, he is the facing defender and the shot is not open.
    Anim_SetEntityPosition(&defender->ent, 0.0f, 100.0f);
    // Assigned and not merged in, so the jump shot bit is gone and only the dunk bit decides the
    // kind.
    shooter->ent.anim->properties = 1u << 14;          // a dunk
    shooter->ent.move->shotStyleFlags = 0x4000;
    g_ShotIsThree = 0;
    EvtLog_RecordShoot(shooter, 0.0f, 0.25f);
    e = EvtLog_GetNewestEvent();
    EXPECT_EQ(e->flags & 0xFu, 3u);
    // The variant is still 3 and would give 4 again; the 3 read here shows that a dunk takes this
    // field from its style flags.
    EXPECT_EQ((e->flags >> 14) & 0xFu, 3u);       // 0x4000 is the fourth style flag
    EXPECT_EQ((e->flags >> 4) & 3u, 0u);
    EXPECT_EQ((e->flags >> 18) & 3u, 0u);
    EXPECT_EQ((e->flags >> 20) & 3u, 2u);
    EXPECT_FALSE(e->flags & (1u << 24));
    EXPECT_EQ(e->other.Get(), defender->record);
}

TEST_F(Recorders, MadeFreeThrowsCountUpToTheThirdAndAGoaltendStandsForTheBasket)
{
    // Four one-point baskets log four made shots, along with FT1, FT2, FT3 and FT3 again, because
    // the count stops at the third.
    for (int i = 0; i < 4; ++i)
        EvtLog_RecordMadeShot(shooter, 1);
    std::string seq;
    for (const GameEvent* e = EvtLog_FindFirstOfType(0, kEvtMadeShot); e; e = EvtLog_FindNextOfType(0, kEvtMadeShot, e))
        seq += std::to_string(e->flags);
    EXPECT_EQ(seq, "1111");
    int ft[3] = {};
    // Adding t to the first type works because the three free throw types have consecutive
    // numbers.
    for (int t = 0; t < 3; ++t)
        for (const GameEvent* e = EvtLog_FindFirstOfType(0, kEvtFT1 + t); e; e = EvtLog_FindNextOfType(0, kEvtFT1 + t, e))
            ++ft[t];
    EXPECT_EQ(ft[0], 1);
    EXPECT_EQ(ft[1], 1);
    EXPECT_EQ(ft[2], 2);

    EvtLog_RecordRefCall(kRefCallGoaltending, defender, shooter);
    // Read after the call, so the call's own event is not mistaken for a basket. The made shot
    // that follows must add nothing.
    const uint32_t serial = EvtLog_GetNewestSerial();
    EvtLog_RecordMadeShot(shooter, 3);
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
}

TEST_F(Recorders, AnAssistNeedsAPassCatchAndQuickShot)
{
    // The game clock has to run so that time can pass on it between the catch and the late shot
    // below.
    Anim_TimerResume(&g_GameClockNode);
    EvtLog_RecordPass(mate, shooter);
    EvtLog_RecordBallCaught(&shooter->ent);
    EvtLog_RecordShoot(shooter, 0.0f, 0.5f);
    EvtLog_RecordMadeShot(shooter, 2);
    // The assist is logged ahead of the basket, which stays the newest event, so it has to be
    // looked up by type.
    const GameEvent* assist = EvtLog_FindLastOfTypeInCurrent(kEvtAssist);
    ASSERT_NE(assist, nullptr);
    EXPECT_EQ(assist->actor.Get(), mate->record);
    EXPECT_EQ(EvtLog_GetNewestEvent()->type, kEvtMadeShot);
    // Held for more than 2 s before the shot: no assist.
    EvtLog_ChangePossession(nullptr, &g_HomeTeam);
    EvtLog_RecordPass(mate, shooter);
    EvtLog_RecordBallCaught(&shooter->ent);
    for (int i = 0; i < 130; ++i)
        Step();
    // The steps run the game and may change its state, so live play is set again before the shot.
    g_SimGameState = kGameStateLive;
    EvtLog_RecordShoot(shooter, 0.0f, 0.5f);
    EvtLog_RecordMadeShot(shooter, 2);
    // The possession change above matters here: the first assist lies in the earlier possession,
    // outside this search.
    EXPECT_EQ(EvtLog_FindLastOfTypeInCurrent(kEvtAssist), nullptr);
}

TEST_F(Recorders, APassFlagsItsTargetZoneAndLength)
{
    struct Case {
        float px, pz, rx, rz;
        uint32_t zone;
        bool longPass;
    } cases[] = {
        {-600.0f, 1000.0f, 500.0f, 1100.0f, 4, false},   // across the court, into the lane
        {0.0f, 500.0f, 0.0f, -300.0f, 6, false},         // back into the backcourt
        {0.0f, 500.0f, 100.0f, 1100.0f, 1, false},       // into the lane
        {0.0f, -1300.0f, 0.0f, 1100.0f, 1, true},
        {0.0f, 500.0f, 700.0f, 700.0f, 5, false},
    };
    // Bits 0 to 2 hold the target zone and bit 5 a long pass. The fourth case covers 2400 cm and
    // is long; the first, at about 1105 cm the longest of the others, is not.
    for (const Case& c : cases) {
        Anim_SetEntityPosition(&mate->ent, c.px, c.pz);
        Anim_SetEntityPosition(&shooter->ent, c.rx, c.rz);
        EvtLog_RecordPass(mate, shooter);
        const GameEvent* e = EvtLog_GetNewestEvent();
        ASSERT_EQ(e->type, kEvtPass);
        EXPECT_EQ(e->flags & 7u, c.zone) << c.rx << " " << c.rz;
        EXPECT_EQ((e->flags >> 5) & 1u, c.longPass ? 1u : 0u);
        EXPECT_EQ(e->other.Get(), shooter->record);
    }
    // Passed out of a started shot.
    EvtLog_RecordShotInitiated(mate);
    // The shot started just above is what sets bit 4; the passes in the table had none before
    // them.
    EvtLog_RecordPass(mate, shooter);
    EXPECT_TRUE(EvtLog_GetNewestEvent()->flags & (1u << 4));
    // Outside live play no pass is logged.
    g_SimGameState = kGameStateInbound;
    const uint32_t serial = EvtLog_GetNewestSerial();
    EvtLog_RecordPass(mate, shooter);
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
}

TEST_F(Recorders, AMissIsLoggedOncePerShot)
{
    // With no shot recorded yet there is nothing to miss, so the serial must stand still.
    const uint32_t serial = EvtLog_GetNewestSerial();
    EvtLog_RecordMissedShot(2);   // no shot yet
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
    EvtLog_RecordShoot(shooter, 0.0f, 0.5f);
    EvtLog_RecordMissedShot(2);
    EXPECT_EQ(EvtLog_GetNewestEvent()->type, kEvtMissedShot);
    EXPECT_EQ(g_EventWatch.commentaryStage, 1);
    const uint32_t after = EvtLog_GetNewestSerial();
    EvtLog_RecordMissedShot(2);
    EXPECT_EQ(EvtLog_GetNewestSerial(), after);
    // A defensive rebound of the next shot records its miss first.
    EvtLog_RecordShoot(shooter, 0.0f, 0.5f);
    // The first miss was already logged, so the rebound recorder has to add the miss of this
    // second shot and then the rebound itself.
    EvtLog_RecordRebound(defender);
    const GameEvent* reb = EvtLog_GetNewestEvent();
    EXPECT_EQ(reb->type, kEvtDefenseRebound);
    EXPECT_EQ(reb->flags, 0u);
    const GameEvent* missed = EvtLog_FindPrevOfType(0, kEvtMissedShot, reb);
    ASSERT_NE(missed, nullptr);
    // The later time proves that this miss belongs to the second shot. No step runs in between, so
    // event times must rise even within one moment.
    EXPECT_GT(missed->time, EvtLog_FindLastOfTypeInCurrent(kEvtShoot)->time);
    EXPECT_EQ(g_EventWatch.commentaryStage, 2);
    // Missed free throws: FT1 with flag 0, not twice for one shot.
    g_ShotIsFreeThrow = 1;
    EvtLog_RecordShoot(shooter, 0.0f, 0.5f);
    EvtLog_RecordMissedShot(1);
    EXPECT_EQ(EvtLog_GetNewestEvent()->type, kEvtFT1);
    EXPECT_EQ(EvtLog_GetNewestEvent()->flags, 0u);
    const uint32_t ft = EvtLog_GetNewestSerial();
    EvtLog_RecordMissedShot(1);
    EXPECT_EQ(EvtLog_GetNewestSerial(), ft);
    // The flag is a global, so it is put back for the tests that follow.
    g_ShotIsFreeThrow = 0;
}

TEST_F(Recorders, ACallRecordsItsKindSideAndFoulAction)
{
    g_OffenseTeam = &g_HomeTeam;
    g_DefenseTeam = &g_AwayTeam;
    // No player stands at x 321, so finding that value in the event proves it came from the ball.
    g_SimBall->physics->position[0] = 321.0f;
    EvtLog_RecordRefCall(kRefCallOutOfBounds, defender, nullptr);
    const GameEvent* e = EvtLog_GetNewestEvent();
    EXPECT_EQ(e->type, kEvtFoul);
    EXPECT_EQ(e->flags & 0x1Fu, uint32_t(kRefCallOutOfBounds));
    EXPECT_TRUE(e->flags & (1u << 6));            // an away player
    EXPECT_TRUE(e->flags & (1u << 5));            // the referee holds the ball
    EXPECT_FLOAT_EQ(e->position[0], 321.0f);      // the ball's position
    // A charge by a shooter whose defender has animation bit 4: action 2.
    shooter->ent.move->stateFlags |= 1ull << 14;
    defender->ent.anim->properties |= 1u << 4;
    EvtLog_RecordRefCall(kRefCallCharging, shooter, defender);
    e = EvtLog_GetNewestEvent();
    // Bits 7 to 9 hold the foul action: 2 for this charge, and 1 for the block below once both
    // flag words are cleared.
    EXPECT_EQ((e->flags >> 7) & 7u, 2u);
    EXPECT_FALSE(e->flags & (1u << 6));
    // Unlike the out of bounds call, this one is placed at the shooter, who stands at z 500.
    EXPECT_FLOAT_EQ(e->position[2], 500.0f);
    defender->ent.anim->properties = 0;
    shooter->ent.move->stateFlags = 0;
    EvtLog_RecordRefCall(kRefCallBlocking, defender, shooter);
    EXPECT_EQ((EvtLog_GetNewestEvent()->flags >> 7) & 7u, 1u);
}

TEST_F(Recorders, OneLineRecordersMapTheirArguments)
{
    EvtLog_RecordPickCollision(shooter, defender, 1);
    EXPECT_EQ(EvtLog_GetNewestEvent()->flags, 2u);
    // An argument outside the mapping is still logged, with all flag bits set.
    EvtLog_RecordPickCollision(shooter, defender, 7);
    EXPECT_EQ(EvtLog_GetNewestEvent()->flags, 0xFFFFFFFFu);
    EvtLog_RecordNewPlaybookStarted(3);
    EXPECT_EQ(EvtLog_GetNewestEvent()->flags, 4u);
    EvtLog_RecordCrossoverExplodeType(shooter, 2, 3);
    EXPECT_EQ(EvtLog_GetNewestEvent()->flags, 14u);
    EvtLog_RecordTimeout(&g_AwayTeam, 2);
    EXPECT_EQ(EvtLog_GetNewestEvent()->flags, 5u);
    const float rim[3] = {1.0f, 300.0f, 1270.0f};
    // The fraction is cut off and not rounded: 412.9 becomes 412.
    EvtLog_RecordBallHitRim(rim, 412.9f);
    EXPECT_EQ(EvtLog_GetNewestEvent()->flags, 412u);
    EXPECT_FLOAT_EQ(EvtLog_GetNewestEvent()->position[1], 300.0f);
    EvtLog_RecordCrossover(shooter, 3, 8);
    EXPECT_EQ(EvtLog_GetNewestEvent()->flags & 7u, 5u);
    // Repeats: a double team within 2 s, a dead ball after a dead ball.
    EvtLog_RecordDoubleTeam(shooter);
    uint32_t serial = EvtLog_GetNewestSerial();
    EvtLog_RecordDoubleTeam(shooter);
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
    EvtLog_RecordBallDead();
    serial = EvtLog_GetNewestSerial();
    EvtLog_RecordBallDead();
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
    // A free-throw start opens a possession with a change of possession.
    const int32_t id = EvtLog_GetCurrentPossessionId();
    g_FreeThrowsLeft = 2;
    EvtLog_RecordFreeThrowStart();
    EXPECT_EQ(EvtLog_GetCurrentPossessionId(), id + 1);
    // The start is found under the id read before the call, although the current possession is
    // already the next one. Its flags carry the two free throws left.
    EXPECT_EQ(EvtLog_FindLastOfType(id, kEvtFreeThrowStart)->flags, 2u);
    g_FreeThrowsLeft = 0;
}

TEST_F(Recorders, InPracticeOnlyTheMarkedRecordersLog)
{
    // Only the setting changes; the game itself was started as an exhibition, so players and
    // records are in place.
    g_GameSettings.GameType = kGameTypePractice;
    const uint32_t serial = EvtLog_GetNewestSerial();
    EvtLog_RecordShoot(shooter, 0.0f, 0.5f);
    EvtLog_RecordPass(mate, shooter);
    EvtLog_RecordMadeShot(shooter, 2);
    EvtLog_RecordRefCall(kRefCallTraveling, shooter, nullptr);
    EvtLog_RecordInbound(&shooter->ent);
    EvtLog_RecordShotclockReset(35);
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial);
    EvtLog_RecordBallDeflected(&shooter->ent);
    EvtLog_RecordBallDead();
    EvtLog_RecordPlayerIntroduced(shooter);
    EvtLog_RecordJumpBlockStart(shooter);
    EvtLog_RecordFreeThrowInitiated();
    // Five calls give exactly five new serials, so each marked recorder logs one event in
    // practice.
    EXPECT_EQ(EvtLog_GetNewestSerial(), serial + 5);
    g_GameSettings.GameType = kGameTypeExhibition;
}

} // namespace
