// Player emotions: the face queues, the idle faces by game state, the choice
// table, the shot flow, the event faces, the mood reactions with the team
// and coach swings, and the director's emotion session.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Game/anim/Model.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Emotions.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/RefereeCalls.h"
#include "sim/sim_fixture.h"

namespace {

// One captured call to the reaction sink. The fields stand in the order that RecordReaction fills
// them by brace initialisation, so a moved field means changing that list too.
struct Reaction {
    AiRecord* ai;
    int32_t kind, groupA, groupB, flag;
    float duration, intensity, weight, blend1, blend2;
};

// The sinks are free functions with no context argument, so what they record lands in these
// file-level lists. SetUp empties them, or a test would count the calls of the one before it.
std::vector<Reaction> s_reactions;
// Team first, then reaction. The coach list below holds side first, then situation.
std::vector<std::pair<int, int>> s_teamReactions;
std::vector<std::pair<int, int>> s_coachReactions;
std::vector<AiRecord*> s_resets;

void RecordReaction(AiRecord* ai, int32_t kind, int32_t groupA, int32_t groupB, int32_t flag, float duration,
                    float intensity, float weight, float blend1, float blend2)
{
    s_reactions.push_back({ai, kind, groupA, groupB, flag, duration, intensity, weight, blend1, blend2});
}
void RecordTeam(int team, int reaction) { s_teamReactions.push_back({team, reaction}); }
void RecordCoach(int side, int situation) { s_coachReactions.push_back({side, situation}); }
void RecordReset(AiRecord* ai) { s_resets.push_back(ai); }

// Backing records for the ten players, who hold pointers into this array. Slots 0 to 4 go to the
// home side and 5 to 9 to the away side, so slot 7 belongs to away[2].
PlayerRecord s_records[10] = {};

// Sets up an exhibition game with blank player records, a level score and recording sinks. Tests
// change the global game state, score and clock, call an emotion function, then read the players'
// queues or the recorded calls.
class Emotions : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        // A fixed seed repeats the same draws on each run, so tests that count random results or
        // collect a set of faces do not vary.
        ZkRandom_Seed(&g_GameRandom, 7);
        Start(kGameTypeExhibition);
        home = Team(g_HomeTeam);
        away = Team(g_AwayTeam);
        // The loop below indexes five players a side. A failed ASSERT here also keeps the test
        // body from running.
        ASSERT_EQ(home.size(), 5u);
        for (size_t i = 0; i < 10; ++i) {
            // The roster record and the game record point at each other, so either can be reached
            // from the player's record pointer. Both are wiped first, which drops ratings and
            // fouls written by an earlier test.
            s_records[i] = {};
            g_PlayerGameRecords[i] = {};
            // The wipe leaves these at 0, so they are raised to 1.0 before any rating is read.
            g_PlayerGameRecords[i].Energy = 1.0f;
            g_PlayerGameRecords[i].Breath = 1.0f;
            g_PlayerGameRecords[i].Roster = &s_records[i];
            s_records[i].gameRecord = &g_PlayerGameRecords[i];
            (i < 5 ? home[i] : away[i - 5])->record = &s_records[i];
        }
        // The old sinks must be saved before the recorders go in, otherwise TearDown would put the
        // recorders back.
        saved = g_EmoReactionSinks;
        g_EmoReactionSinks = {RecordReaction, RecordTeam, RecordCoach, RecordReset};
        s_reactions.clear();
        s_teamReactions.clear();
        s_coachReactions.clear();
        s_resets.clear();
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        g_SimGameState = kGameStateLive;
        // With the last idle state equal to the current state, an idle update sees no change of
        // state. A test that wants new faces must switch the state or call Emo_ForceIdleRefresh.
        g_LastIdleState = kGameStateLive;
        SetScore(0, 0);
        SetClock(1, 0.9f);
    }

    void TearDown() override
    {
        g_EmoReactionSinks = saved;
        SimGame::TearDown();
    }

    static void SetScore(int32_t homeScore, int32_t awayScore)
    {
        g_HomeTeam.gameState->Score = homeScore;
        g_AwayTeam.gameState->Score = awayScore;
    }

    // The period and the share of it left on the clock.
    static void SetClock(int32_t period, float left)
    {
        // The clock is derived from the share: with a length of 1200, a share of 0.4 leaves 480 on
        // it.
        g_SimPeriod = period;
        g_PeriodLength = 1200.0f;
        g_GameClock = left * g_PeriodLength;
    }

    // Copies the queued emotions out, oldest first, by walking count entries from head and
    // wrapping at the ring size. With a size of 5, head 3 and count 3, it reads slots 3, 4 and 0.
    // The idle face is not part of the result.
    static std::vector<int32_t> Queue(const SimPlayer* p)
    {
        std::vector<int32_t> out;
        const EmotionQueue& q = p->emotions;
        for (int i = 0; i < q.count; ++i)
            out.push_back(q.entries[(q.head + i) % kEmotionQueueSize].emotion);
        return out;
    }

    // Used between steps of one test, so that Queue shows only what the next step pushed.
    static void ClearQueues()
    {
        for (SimPlayer* p : Players())
            EmoQueue_Clear(&p->emotions);
    }

    // A rating byte whose effective value has these low bits (bits 0-1 the
    // positive, 2-3 the negative side).
    static void SetEmotion(SimPlayer* p, int32_t bits)
    {
        // The effective rating is computed from the base, so the bits cannot be written directly.
        // The loop stores each base from 0 to 99 in the record and returns at the first match,
        // which leaves that base in place. Bits 4 ask for negative 1 and positive 0, bits 12 for
        // negative 3 and positive 0.
        for (int32_t base = 0; base < 100; ++base) {
            p->record->ratings[kRatingEmotion] = int8_t(base);
            if ((Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), kRstEmotion, base) & 15) == bits)
                return;
        }
        // This failure does not stop the test: the caller goes on with base 99 in the record.
        ADD_FAILURE() << "no rating gives the bits " << bits;
    }

    EmoReactionSinks saved = {};
    std::vector<SimPlayer*> home;
    std::vector<SimPlayer*> away;
};

using V = std::vector<int32_t>;

TEST_F(Emotions, AFullQueueReplacesItsNewestEntry)
{
    EmotionQueue q = {};
    q.idleFace = 6;
    EXPECT_EQ(EmoQueue_GetCurrent(&q), 6);
    // Six pushes go into a ring of five. The 9 overwrites the 5 at the tail, so the count stays at
    // 5 and the face on show is still the first one pushed.
    for (int32_t e : {1, 2, 3, 4, 5, 9}) {
        EmoQueue_Push(&q, e);
    }
    EXPECT_EQ(q.count, 5);
    EXPECT_EQ(q.entries[q.tail].emotion, 9);
    EXPECT_EQ(EmoQueue_GetCurrent(&q), 1);
    EXPECT_EQ(q.entries[q.head].timeLeft, Model_GetEmotionClipLength(1));
}

TEST_F(Emotions, TheQueueSpendsTheFrameTimeAcrossEntries)
{
    EmotionQueue q = {};
    q.idleFace = 4;
    const float len = Model_GetEmotionClipLength(10);
    // The steps below need a clip longer than half a second, so that the second entry survives a
    // loss of 0.5.
    ASSERT_GT(len, 0.5f);
    EmoQueue_Push(&q, 10);
    EmoQueue_Push(&q, 11);
    EmoQueue_Push(&q, 12);
    EmoQueue_Update(&q, len - 0.25f);
    EXPECT_EQ(EmoQueue_GetCurrent(&q), 10);
    // The first entry runs out and the second loses the same step.
    EmoQueue_Update(&q, 0.5f);
    // The first entry had 0.25 left when the step of 0.5 came. The second is charged the whole
    // 0.5, not the remaining 0.25, hence len - 0.5. The check uses the clip length of 10 for entry
    // 11 as well.
    EXPECT_EQ(EmoQueue_GetCurrent(&q), 11);
    EXPECT_NEAR(q.entries[q.head].timeLeft, len - 0.5f, 1e-5f);
    // A long step empties it: the idle face shows.
    EmoQueue_Update(&q, 3.0f * len);
    EXPECT_EQ(q.count, 0);
    EXPECT_EQ(EmoQueue_GetCurrent(&q), 4);
    // The ring goes on from where it stopped.
    for (int i = 0; i < 7; ++i) {
        // Seven rounds are more than the five slots, so head and tail wrap round. Each step equals
        // the clip length exactly, which shows that an entry reaching zero is dropped in that same
        // step.
        EmoQueue_Push(&q, 13 + i);
        EXPECT_EQ(EmoQueue_GetCurrent(&q), 13 + i);
        EmoQueue_Update(&q, Model_GetEmotionClipLength(13 + i));
    }
    EXPECT_EQ(q.count, 0);
}

TEST_F(Emotions, TheFixedEmotionUnlockShowsSixteenForEverybody)
{
    // One player has a queued face and the next only an idle face, so the override is checked
    // against both sources.
    EmoQueue_Push(&home[0]->emotions, 3);
    home[1]->emotions.idleFace = 5;
    g_GameSettings.UnlockFixedEmotion = 1;
    for (SimPlayer* p : Players())
        EXPECT_EQ(EmoQueue_GetCurrent(&p->emotions), 16);
    // The setting changes what is read, not what is stored: with it off, the queued 3 and the idle
    // 5 show again.
    g_GameSettings.UnlockFixedEmotion = 0;
    EXPECT_EQ(EmoQueue_GetCurrent(&home[0]->emotions), 3);
    EXPECT_EQ(EmoQueue_GetCurrent(&home[1]->emotions), 5);
}

TEST_F(Emotions, TheInjuryFaceReadsTheInjuryRecordsDrawWord)
{
    // The test writes to a global record, so a copy is kept and put back at the end.
    const RefInjuryInfo before = g_InjuryInfo;
    g_SimGameState = kGameStateInjury;
    // The limit is 2.0 and belongs to the upper side: 1.99 still gives 19, while 2.0 gives 7.
    for (const auto& [draw, face] : {std::pair{0.0f, 19}, std::pair{1.99f, 19}, std::pair{2.0f, 7}, std::pair{3.5f, 7}}) {
        g_InjuryInfo.Draw = draw;
        // The state stays at injury through all four rounds, so without the forced refresh the
        // later draws would have no effect.
        Emo_ForceIdleRefresh();
        Emo_UpdateIdleFaces();
        for (SimPlayer* p : Players())
            EXPECT_EQ(p->emotions.idleFace, face) << draw;
    }
    g_InjuryInfo = before;
}

TEST_F(Emotions, AnIdleFaceOfZeroPicksTwoToSeven)
{
    std::set<int32_t> seen;
    EmotionQueue q = {};
    // With six possible faces, 300 draws are plenty to meet each one, and comparing whole sets
    // also catches a face outside 2 to 7.
    for (int i = 0; i < 300; ++i) {
        EmoQueue_SetIdleFace(&q, 0);
        seen.insert(EmoQueue_GetIdleFace(&q));
    }
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4, 5, 6, 7}));
    // A face other than 0 is stored as given, with no draw.
    EmoQueue_SetIdleFace(&q, 14);
    EXPECT_EQ(EmoQueue_GetIdleFace(&q), 14);
}

TEST_F(Emotions, IdleFacesFollowTheGameStateAndTheScore)
{
    struct Case {
        int32_t state;
        int32_t homeScore, awayScore;
        // Each side's face comes from its own margin. In a timeout at 0-5 the home side, five
        // down, gets 6 and the away side gets 1; at 0-8 the two faces swap.
        int32_t homeFace, awayFace;
    } cases[] = {
        {kGameStatePeriodEnd, 3, 0, 10, 14},   {kGameStatePeriodEnd, 10, 0, 9, 18},
        {kGameStatePeriodEnd, 0, 0, 14, 14},   {kGameStateTimeout, 0, 8, 1, 6},
        {kGameStateTimeout, 0, 5, 6, 1},       {kGameStateTimeout, 10, 0, 6, 1},
        {kGameStateFreeThrows, 0, 5, 3, 2},    {kGameStateFreeThrows, 0, 9, 2, 2},
        {kGameStateInjury, 0, 0, 19, 19},
    };
    // With no shooter set, all five players of a side share one face in the free-throw rows.
    g_FreeThrowShooter = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.homeScore << "-" << c.awayScore);
        SetScore(c.homeScore, c.awayScore);
        g_SimGameState = c.state;
        Emo_ForceIdleRefresh();
        Emo_UpdateIdleFaces();
        EXPECT_EQ(g_LastIdleState, c.state);
        for (SimPlayer* p : home)
            EXPECT_EQ(p->emotions.idleFace, c.homeFace);
        for (SimPlayer* p : away)
            EXPECT_EQ(p->emotions.idleFace, c.awayFace);
        // Nothing changes while the state stays.
        home[0]->emotions.idleFace = 99;
        Emo_UpdateIdleFaces();
        EXPECT_EQ(home[0]->emotions.idleFace, 99);
        Emo_ForceIdleRefresh();
        Emo_UpdateIdleFaces();
        EXPECT_EQ(home[0]->emotions.idleFace, c.homeFace);
    }
    // The free-throw shooter has his own face.
    SetScore(0, 1);
    g_FreeThrowShooter = home[2];
    g_SimGameState = kGameStateFreeThrows;
    // No forced refresh is needed here, because the last row left the injury state behind. The
    // second shooter check stays in the free-throw state and does need one.
    Emo_UpdateIdleFaces();
    EXPECT_EQ(home[2]->emotions.idleFace, 5);
    SetScore(0, 3);
    Emo_ForceIdleRefresh();
    Emo_UpdateIdleFaces();
    EXPECT_EQ(home[2]->emotions.idleFace, 6);
    g_FreeThrowShooter = nullptr;
    // Tip-off and inbound: calm or tense.
    for (int32_t state : {kGameStateJumpBall, kGameStateInbound}) {
        // Each of these states differs from the one before it, so the plain update picks new
        // faces.
        g_SimGameState = state;
        Emo_UpdateIdleFaces();
        for (SimPlayer* p : Players())
            EXPECT_TRUE(p->emotions.idleFace == 2 || p->emotions.idleFace == 17) << state;
    }
}

TEST_F(Emotions, InLivePlayTheDefenceChangesFacesEveryFrame)
{
    g_SimGameState = kGameStateLive;
    // The state counts as unchanged, so a new face can come only from the rule for live play.
    g_LastIdleState = kGameStateLive;
    for (SimPlayer* p : Players())
        p->emotions.idleFace = 50;
    // Both defenders have bit 1 of the move flags set. The first keeps his 50, while the second
    // has an idle face of 0 and is given 17 or 3. The other three lack the bit and get a pick from
    // 2 to 7.
    away[0]->ent.move->moveFlags |= 1u << 1;
    away[1]->ent.move->moveFlags |= 1u << 1;
    away[1]->emotions.idleFace = 0;
    Emo_UpdateIdleFaces();
    for (SimPlayer* p : home)
        EXPECT_EQ(p->emotions.idleFace, 50);
    EXPECT_EQ(away[0]->emotions.idleFace, 50);
    EXPECT_TRUE(away[1]->emotions.idleFace == 17 || away[1]->emotions.idleFace == 3);
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_GE(away[i]->emotions.idleFace, 2);
        EXPECT_LE(away[i]->emotions.idleFace, 7);
    }
}

TEST_F(Emotions, TheChoiceTableFollowsTheSituationAndTheFlag)
{
    struct Case {
        int32_t period;
        float left;
        int32_t homeScore, awayScore;
        int32_t valueClass, kind, situation;
        // The full set of faces the row may give: one entry means a fixed choice, two mean a
        // random one. For a dunk start in period 2, a lead of 10 gives 18 and a lead of 11 gives
        // 13, so the limit lies between them.
        V allowed;
    } cases[] = {
        // Free throws: the flag is the second half one or two points down.
        {1, 0.9f, 0, 1, 1, kEmoShotFreeThrow, kEmoShotStarts, {4}},
        {2, 0.9f, 0, 1, 1, kEmoShotFreeThrow, kEmoShotStarts, {17}},
        {2, 0.9f, 0, 3, 1, kEmoShotFreeThrow, kEmoShotMade, {2}},
        {2, 0.9f, 0, 2, 1, kEmoShotFreeThrow, kEmoShotMade, {8}},
        {2, 0.9f, 0, 2, 1, kEmoShotFreeThrow, kEmoMadeAfterFoul, {0}},
        // A shot starts: close in the second half.
        {1, 0.9f, 0, 0, 2, kEmoShotDunk, kEmoShotStarts, {13}},
        {2, 0.9f, 10, 0, 2, kEmoShotDunk, kEmoShotStarts, {18}},
        {2, 0.9f, 11, 0, 2, kEmoShotDunk, kEmoShotStarts, {13}},
        // A made shot that gave the lead late.
        {2, 0.4f, 2, 0, 2, kEmoShotJump, kEmoShotMade, {8}},
        {2, 0.4f, 1, 0, 2, kEmoShotJump, kEmoShotMade, {2}},
        {2, 0.6f, 1, 0, 2, kEmoShotJump, kEmoShotMade, {8}},
        {2, 0.4f, 2, 0, 3, kEmoShotLayup, kEmoShotMade, {13}},
        // A late miss a few points down.
        {2, 0.4f, 0, 4, 2, kEmoShotLayup, kEmoShotMissed, {18}},
        {2, 0.4f, 0, 5, 2, kEmoShotLayup, kEmoShotMissed, {17}},
        // After a shooting foul: one of two.
        {1, 0.9f, 0, 0, 2, kEmoShotJump, kEmoMadeAfterFoul, {2, 14}},
        {1, 0.9f, 0, 5, 2, kEmoShotJump, kEmoMadeAfterFoul, {8, 13}},
        {3, 0.9f, 0, 5, 2, kEmoShotDunk, kEmoMissedAfterFoul, {18, 15}},
        {2, 0.9f, 0, 11, 2, kEmoShotDunk, kEmoMissedAfterFoul, {17, 14}},
        // A charge.
        {2, 0.9f, 0, 3, 2, kEmoShotDunk, kEmoCharge, {16}},
        {1, 0.9f, 0, 3, 2, kEmoShotLayup, kEmoCharge, {14}},
        {1, 0.9f, 0, 3, 2, kEmoShotJump, kEmoCharge, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.period << " " << c.homeScore << "-" << c.awayScore << " kind "
                                        << c.kind << " situation " << c.situation);
        SetClock(c.period, c.left);
        SetScore(c.homeScore, c.awayScore);
        std::set<int32_t> seen;
        // Forty calls make it very unlikely that a row with two faces shows only one. Comparing
        // sets also fails on a face the row does not list.
        for (int i = 0; i < 40; ++i)
            seen.insert(Emo_ChooseEmotion(home[0], c.valueClass, c.kind, c.situation));
        EXPECT_EQ(seen, std::set<int32_t>(c.allowed.begin(), c.allowed.end()));
    }
    // Kind 4 and situation 6 give 0 instead of a face. Some rows above give 0 as well, such as a
    // jump shot with a charge, so callers cannot take 0 as a sign of bad arguments.
    EXPECT_EQ(Emo_ChooseEmotion(home[0], 2, 4, 0), 0);
    EXPECT_EQ(Emo_ChooseEmotion(home[0], 2, 1, 6), 0);
}

TEST_F(Emotions, AMadeFreeThrowPushesOnlyTheTablesChoice)
{
    // The game state is what makes this shot a free throw, so it has to be set before the shot
    // starts.
    g_SimGameState = kGameStateFreeThrows;
    Emo_OnShotInitiated(home[0]);
    EXPECT_EQ(g_ShotEmotion.kind, kEmoShotFreeThrow);
    EXPECT_EQ(home[0]->emotions.idleFace, 4);
    Emo_OnShotReleased(0.0f);
    EXPECT_EQ(g_ShotEmotion.valueClass, 1);
    EXPECT_EQ(g_ShotEmotion.defender, nullptr);
    Emo_OnBasketMade(home[0]);
    // A single entry, unlike the and-one in the shot flow test, which pushes two. The idle face of
    // 4 held during the shot is then replaced by a pick from 2 to 7.
    EXPECT_EQ(Queue(home[0]), V{2});
    EXPECT_EQ(g_ShotEmotion.active, 0);
    EXPECT_GE(home[0]->emotions.idleFace, 2);
    EXPECT_LE(home[0]->emotions.idleFace, 7);
}

TEST_F(Emotions, TheShotFlowReachesShooterAndDefender)
{
    // A dunk late in a close game: the nearest defender contests it.
    SetClock(2, 0.3f);
    SetScore(40, 41);
    g_ShotIsThree = 0;
    // Bit 14 of the animation properties marks the dunk, and it is read when the shot starts.
    home[0]->ent.anim->properties = 1u << 14;
    // Everybody goes far away first, then away[3] and the ball are put at the origin. That leaves
    // him as the one player near the ball.
    for (SimPlayer* p : Players())
        for (float& v : p->ent.body->position)
            v = 1000.0f;
    for (float& v : away[3]->ent.body->position)
        v = 0.0f;
    for (float& v : g_SimBall->physics->position)
        v = 0.0f;
    Emo_OnShotInitiated(home[0]);
    EXPECT_EQ(g_ShotEmotion.shooter, home[0]);
    EXPECT_EQ(g_ShotEmotion.kind, kEmoShotDunk);
    EXPECT_EQ(g_ShotEmotion.active, 1);
    EXPECT_EQ(home[0]->emotions.idleFace, 18);
    Emo_OnShotReleased(0.5f);
    EXPECT_EQ(g_ShotEmotion.valueClass, 2);
    ASSERT_EQ(g_ShotEmotion.defender, away[3]);
    EXPECT_EQ(Queue(away[3]), V{16});

    // The foul adds 19 and 20 behind the 16 he got for contesting the shot.
    Emo_OnShootingFoul(away[3], home[0]);
    EXPECT_EQ(g_ShotEmotion.fouled, 1);
    EXPECT_EQ(Queue(away[3]), (V{16, 19, 20}));

    // The and-one gives the lead: made after a foul, then the late lead face.
    SetScore(42, 41);
    Emo_OnBasketMade(home[0]);
    const V scorer = Queue(home[0]);
    ASSERT_EQ(scorer.size(), 2u);
    EXPECT_TRUE(scorer[0] == 19 || scorer[0] == 20);
    EXPECT_EQ(scorer[1], 12);
    // The basket also reaches the recorded defender, who gets a fourth face at the end of his
    // queue.
    EXPECT_EQ(Queue(away[3]), (V{16, 19, 20, 19}));

    // A missed three from far behind early on.
    ClearQueues();
    SetClock(1, 0.9f);
    SetScore(0, 20);
    g_ShotIsThree = 1;
    // Neither the dunk bit nor bit 13, which the charge test uses, is set for this shot.
    home[1]->ent.anim->properties = 0;
    Emo_OnShotInitiated(home[1]);
    // The players and the ball have not moved since the dunk, yet a release value of 0.1 gives no
    // defender where 0.5 gave away[3].
    Emo_OnShotReleased(0.1f);
    EXPECT_EQ(g_ShotEmotion.valueClass, 3);
    EXPECT_EQ(g_ShotEmotion.defender, nullptr);
    Emo_OnShotMissed(home[1]);
    EXPECT_EQ(Queue(home[1]), (V{3, 17}));
    EXPECT_EQ(g_ShotEmotion.active, 0);
    g_ShotIsThree = 0;
}

TEST_F(Emotions, AChargeWithAMissingPlayerOnlyEndsTheShot)
{
    Emo_OnShotInitiated(home[0]);
    // A copy, to show that the incomplete charge clears active but leaves the shooter and the kind
    // as they were.
    const EmoShotContext before = g_ShotEmotion;
    ClearQueues();
    Emo_OnCharge(home[0], nullptr);
    EXPECT_EQ(g_ShotEmotion.active, 0);
    EXPECT_EQ(g_ShotEmotion.shooter, before.shooter);
    EXPECT_EQ(g_ShotEmotion.kind, before.kind);
    for (SimPlayer* p : Players())
        EXPECT_EQ(p->emotions.count, 0);
    // With both: the defender's pair by the game situation.
    home[0]->ent.anim->properties = 1u << 13;
    Emo_OnShotInitiated(home[0]);
    Emo_OnCharge(home[0], away[0]);
    EXPECT_EQ(Queue(home[0]), V{14});
    EXPECT_EQ(Queue(away[0]), (V{17, 14}));
    ClearQueues();
    SetClock(2, 0.5f);
    SetScore(10, 12);
    // No new shot is started here. The defender's pair depends on period and score, and changes
    // from 17, 14 to 14, 16.
    Emo_OnCharge(home[0], away[0]);
    EXPECT_EQ(Queue(away[0]), (V{14, 16}));
}

TEST_F(Emotions, EventFacesFollowTheirRules)
{
    // Five points down, the home player gets 18 for his turnover; the away player, five up, gets
    // 3.
    SetScore(0, 5);
    Emo_OnTraveling(home[0]);
    Emo_OnThreeSeconds(away[0]);
    EXPECT_EQ(Queue(home[0]), V{18});
    EXPECT_EQ(Queue(away[0]), V{3});
    // In overtime every turnover hurts.
    SetClock(3, 0.5f);
    // The score is still 0-5, so this player leads and yet gets 18: the period overrides the
    // margin.
    Emo_OnTraveling(away[1]);
    EXPECT_EQ(Queue(away[1]), V{18});

    // Out of bounds: the last holder, else the holder.
    ClearQueues();
    SetClock(1, 0.5f);
    SimBall ball = {};
    // Both holders are set, so the first call shows that the last holder wins. Only after
    // lastHolder is cleared does the current holder get the face.
    ball.lastHolder = &home[2]->ent;
    ball.holder = &away[2]->ent;
    Emo_OnBallOutOfBounds(&ball);
    EXPECT_EQ(Queue(home[2]), V{18});
    ball.lastHolder = nullptr;
    Emo_OnBallOutOfBounds(&ball);
    EXPECT_EQ(Queue(away[2]), V{3});

    ClearQueues();
    Emo_OnBlock(home[0]);
    EXPECT_EQ(Queue(home[0]), (V{4, 15}));
    SetClock(2, 0.2f);
    SetScore(50, 52);
    Emo_OnBlock(home[1]);
    EXPECT_EQ(Queue(home[1]), (V{17, 19}));

    ClearQueues();
    // The limit lies between 85 and 86. The rating is read from the second player, but the face
    // goes to the first: beating an 85 gives 18, beating an 86 gives 19.
    away[0]->record->ratings[kRatingHandleBall] = 85;
    away[1]->record->ratings[kRatingHandleBall] = 86;
    Emo_OnBeatenDefender(home[0], away[0]);
    Emo_OnBeatenDefender(home[1], away[1]);
    EXPECT_EQ(Queue(home[0]), V{18});
    EXPECT_EQ(Queue(home[1]), V{19});

    ClearQueues();
    // The last argument selects the faces. With 1 the first player gets two, the second of them
    // drawn at random; with 4 each player gets one.
    Emo_OnPickCollision(home[0], away[0], 1);
    EXPECT_EQ(Queue(away[0]), V{14});
    const V a = Queue(home[0]);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], 7);
    EXPECT_TRUE(a[1] == 20 || a[1] == 15);
    Emo_OnPickCollision(home[1], away[1], 4);
    EXPECT_EQ(Queue(away[1]), V{18});
    EXPECT_EQ(Queue(home[1]), V{19});
}

TEST_F(Emotions, FoulTroubleComesEarlierInTheGame)
{
    struct Case {
        int32_t period;
        int32_t fouls;
        // The same count reads differently by period: two fouls give 16 in period 1 but 14 in
        // period 2, where it takes three to reach 16.
        int32_t face;
    } cases[] = {{1, 1, 14}, {1, 2, 16}, {2, 2, 14}, {2, 3, 16}, {3, 4, 16}};
    // This is the game record that SetUp linked to the player, so fouls written through it are
    // what the foul check reads.
    PlayerGameRecord* r = Rst_GetGameRecord(home[0]->record);
    ASSERT_NE(r, nullptr);
    for (const Case& c : cases) {
        ClearQueues();
        SetClock(c.period, 0.5f);
        r->PersonalFouls = c.fouls;
        Emo_OnFoulTrouble(home[0]);
        EXPECT_EQ(Queue(home[0]), V{c.face}) << c.period << " " << c.fouls;
    }
}

TEST_F(Emotions, AMoodChangeOfZeroTakesTheNegativeBranch)
{
    // Both sides of the rating are 0, so neither adds to the result. Kind 0 appears in the table
    // of the next test only for negative changes.
    SetEmotion(home[0], 0);
    for (int i = 0; i < 30; ++i) {
        s_reactions.clear();
        Sim_ApplyMoodChange(home[0], 0);
        ASSERT_EQ(s_reactions.size(), 1u);
        const Reaction& r = s_reactions[0];
        EXPECT_EQ(r.ai, home[0]->ent.ai);
        // With neg 0 every draw above 0 gives kind 0.
        EXPECT_EQ(r.kind, 0);
        EXPECT_EQ(r.intensity, 0.0f);
        EXPECT_EQ(r.groupA, 6);
        EXPECT_EQ(r.duration, 3.0f);
    }
}

TEST_F(Emotions, MoodChangesChooseTheirReactionKinds)
{
    struct Case {
        int32_t delta;
        int32_t rating;   // bits 0-1 positive, bits 2-3 negative
        // The complete set of kinds that repeated calls must give. With bits 12 a change of -1
        // gives kind 3 each time, while bits 4 with -2 give 0 or 3. A change of -7 gives the same
        // kinds as -3.
        std::set<int32_t> kinds;
        float intensity;
    } cases[] = {
        {1, 0, {4}, 1.0f},     // the mild preset
        {2, 3, {2}, 0.0f},     {3, 0, {2, 5}, 1.1f}, {-1, 12, {3}, 0.0f},
        {-2, 4, {0, 3}, 0.0f}, {-3, 0, {0, 5}, 1.1f}, {-7, 0, {0, 5}, 1.1f},
    };
    g_SimGameState = kGameStatePeriodEnd;   // no coach swing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        SetEmotion(home[0], c.rating);
        std::set<int32_t> kinds;
        for (int i = 0; i < 60; ++i) {
            s_reactions.clear();
            Sim_ApplyMoodChange(home[0], c.delta);
            ASSERT_EQ(s_reactions.size(), 1u);
            kinds.insert(s_reactions[0].kind);
            // Kind 4 is the mild preset, recognised here by its duration of 5.0.
            if (s_reactions[0].kind != 4)
                EXPECT_EQ(s_reactions[0].intensity, c.intensity);
            else
                EXPECT_EQ(s_reactions[0].duration, 5.0f);
        }
        EXPECT_EQ(kinds, c.kinds);
    }
    EXPECT_TRUE(s_coachReactions.empty());
    // Outside a period end the coach reacts too.
    g_SimGameState = kGameStateLive;
    Sim_ApplyMoodChange(away[0], 3);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(s_coachReactions.empty());
    EXPECT_EQ(s_coachReactions.back().first, 1);
}

TEST_F(Emotions, TheTeamSwingDependsOnTheHalfAndTheMargin)
{
    struct Case {
        int32_t period;
        int32_t homeScore, awayScore;
        int32_t delta;
        // The half and the margin both shift the result. A change of 3 gives 2 in period 1 but 3
        // in period 2 at a level score, and drops back to 2 with a lead of 20.
        int reaction;   // -1 none
    } cases[] = {
        {1, 0, 0, 3, 2},   {1, 0, 0, 1, -1},  {1, 0, 0, -3, 4},  {2, 0, 0, 1, 2},
        {2, 1, 0, 2, 3},   {2, 0, 2, -2, 5},  {2, 0, 0, 0, -1},  {2, 0, 0, 3, 3},
        {2, 10, 0, -1, 4}, {2, 0, 10, -3, 5}, {2, 20, 0, 3, 2},  {3, 0, 16, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.period << " " << c.homeScore << "-" << c.awayScore << " "
                                        << c.delta);
        s_teamReactions.clear();
        SetClock(c.period, 0.5f);
        SetScore(c.homeScore, c.awayScore);
        Emo_TeamMoodSwing(0, c.delta);
        if (c.reaction < 0) {
            EXPECT_TRUE(s_teamReactions.empty());
        } else {
            ASSERT_EQ(s_teamReactions.size(), 1u);
            EXPECT_EQ(s_teamReactions[0], std::make_pair(0, c.reaction));
        }
    }
}

TEST_F(Emotions, TheCoachSwingMapsTheDeltaToASituation)
{
    // During the introductions the swing is dropped altogether.
    g_SimGameState = kGameStateIntroductions;
    Emo_CoachSwing(0, 3);
    EXPECT_TRUE(s_coachReactions.empty());

    // Leading by 9 the coach never takes the generic reaction.
    g_SimGameState = kGameStateLive;
    SetScore(9, 0);
    struct Case {
        int32_t delta;
        // Changes of 1 and 2 share situation 4. The mapping covers -3 to 3, and a change of 7
        // gives no reaction instead of being cut down to 3.
        int situation;
    } cases[] = {{-3, 13}, {-2, 10}, {-1, 26}, {0, 1}, {1, 4}, {2, 4}, {3, 5}};
    for (const Case& c : cases) {
        s_coachReactions.clear();
        Emo_CoachSwing(0, c.delta);
        ASSERT_EQ(s_coachReactions.size(), 1u) << c.delta;
        EXPECT_EQ(s_coachReactions[0], std::make_pair(0, c.situation)) << c.delta;
    }
    s_coachReactions.clear();
    Emo_CoachSwing(0, 7);
    EXPECT_TRUE(s_coachReactions.empty());

    // Otherwise about three in ten swings are the generic one.
    SetScore(0, 0);
    int generic = 0;
    // At three in ten, 500 swings give about 150 generic ones, so the bounds of 100 and 200 leave
    // wide room on both sides.
    for (int i = 0; i < 500; ++i) {
        s_coachReactions.clear();
        Emo_CoachSwing(1, 3);
        ASSERT_EQ(s_coachReactions.size(), 1u);
        EXPECT_EQ(s_coachReactions[0].first, 1);
        generic += s_coachReactions[0].second == 24 ? 1 : 0;
    }
    EXPECT_GT(generic, 100);
    EXPECT_LT(generic, 200);
    // Never during an inbound.
    g_SimGameState = kGameStateInbound;
    // At three in ten, fifty swings in a row without a generic one would be extremely rare, so
    // this tells a real exclusion from luck.
    for (int i = 0; i < 50; ++i) {
        s_coachReactions.clear();
        Emo_CoachSwing(1, 3);
        EXPECT_EQ(s_coachReactions[0].second, 5);
    }
}

TEST_F(Emotions, WinnerAndLoserReactByTheirRatingsAndTheMargin)
{
    // Everybody starts with no Emotion, so the players given bits below are the only ones with a
    // rating that can reach a threshold.
    for (SimPlayer* p : Players())
        SetEmotion(p, 0);
    // A close game: thresholds 1 and 2 for both sides, intensity 1.0.
    SetScore(10, 10);
    SetEmotion(home[0], 1);    // pos 1: the winner reacts
    SetEmotion(home[1], 2);    // pos 2: a teammate reacts
    SetEmotion(away[0], 4);    // neg 1: the loser reacts
    SetEmotion(away[1], 8);    // neg 2: a teammate reacts strongly
    g_SimGameState = kGameStatePeriodEnd;
    Emo_WinnerLoserReaction(home[0], away[0]);
    // Collects the reactions of one player by his AI record, since the sink receives that and not
    // the player.
    auto find = [](const SimPlayer* p) {
        std::vector<Reaction> out;
        for (const Reaction& r : s_reactions)
            if (r.ai == p->ent.ai)
                out.push_back(r);
        return out;
    };
    ASSERT_EQ(find(home[0]).size(), 1u);
    EXPECT_EQ(find(home[0])[0].kind, 5);
    EXPECT_EQ(find(home[0])[0].flag, 1);
    ASSERT_EQ(find(home[1]).size(), 1u);
    EXPECT_EQ(find(home[1])[0].kind, 2);
    // The two sides differ for a player with no Emotion: the winner's teammate does not react at
    // all, while the loser's teammate still gets kind 1.
    EXPECT_TRUE(find(home[2]).empty());
    ASSERT_EQ(find(away[0]).size(), 1u);
    EXPECT_EQ(find(away[0])[0].kind, 3);
    ASSERT_EQ(find(away[1]).size(), 1u);
    EXPECT_EQ(find(away[1])[0].kind, 3);
    ASSERT_EQ(find(away[2]).size(), 1u);
    EXPECT_EQ(find(away[2])[0].kind, 1);
    // Both coaches swing.
    ASSERT_EQ(s_coachReactions.size(), 2u);
    EXPECT_EQ(s_coachReactions[0].first, 0);
    EXPECT_EQ(s_coachReactions[1].first, 1);

    // A blow-out: nobody on the winning side has the Emotion to react.
    s_reactions.clear();
    // With a margin of 30, the positive values of 1 and 2 that were enough at 10-10 no longer are.
    SetScore(40, 10);
    Emo_WinnerLoserReaction(home[0], away[0]);
    EXPECT_TRUE(find(home[0]).empty());
    EXPECT_TRUE(find(home[1]).empty());
}

TEST_F(Emotions, FaceExpressionsUseThePresets)
{
    Sim_StartFaceExpression(home[0], 2.5f);
    ASSERT_EQ(s_reactions.size(), 1u);
    EXPECT_TRUE(s_reactions[0].kind == 1 || s_reactions[0].kind == 5);
    // The caller's duration goes through unchanged, while the random version below uses 3.0.
    EXPECT_EQ(s_reactions[0].duration, 2.5f);
    EXPECT_EQ(s_reactions[0].intensity, 1.0f);

    s_reactions.clear();
    for (int i = 0; i < 50; ++i)
        Sim_StartRandomFaceExpression(home[0]);
    for (const Reaction& r : s_reactions) {
        bool matches = false;
        for (int k = 0; k < kEmotionFacePresets; ++k) {
            const EmoFacePreset* p = Emo_GetFacePreset(k);
            // The preset fixes the kind, groups, weight and blends, so these must all come from
            // one entry and not from a mixture.
            matches = matches || (p->kind == r.kind && p->groupA == r.groupA && p->groupB == r.groupB &&
                                  p->weight == r.weight && p->blend1 == r.blend1 && p->blend2 == r.blend2);
        }
        EXPECT_TRUE(matches);
        EXPECT_EQ(r.flag, 1);
        EXPECT_EQ(r.duration, 3.0f);
    }
    // Index 7 is the last preset; indices outside the range give a null pointer, which callers
    // have to check.
    EXPECT_EQ(Emo_GetFacePreset(8), nullptr);
    EXPECT_EQ(Emo_GetFacePreset(-1), nullptr);
    EXPECT_EQ(Emo_GetFacePreset(7)->blend2, 0.4f);

    Sim_StopFaceExpression(home[0]);
    ASSERT_EQ(s_resets.size(), 1u);
    EXPECT_EQ(s_resets[0], home[0]->ent.ai);
}

TEST_F(Emotions, TheDirectorSessionPushesOnlyForAPlayer)
{
    Emotion_Start_Session();
    EXPECT_EQ(g_EmotionSession.flags, kEmoSessionOpen);
    Emotion_Set_Emotion(12);
    // 0xFFF6 is 65526, and taking off 65536 gives -10. The unit is a tenth, so the duration
    // becomes -1.0, just as 25 becomes 2.5.
    Emotion_Set_Duration(0xFFF6);   // -10 as a 16-bit number
    EXPECT_FLOAT_EQ(g_EmotionSession.duration, -1.0f);
    Emotion_Set_Duration(25);
    EXPECT_FLOAT_EQ(g_EmotionSession.duration, 2.5f);
    EXPECT_EQ(g_EmotionSession.flags, kEmoSessionOpen | kEmoSessionEmotion | kEmoSessionDuration);
    // No role is filled: the player stays none and nothing is pushed.
    Emotion_Set_Player(3);
    EXPECT_EQ(g_EmotionSession.player, nullptr);
    // The player flag is set even though no player was found, so the flag alone does not mean
    // there is somebody to push to.
    EXPECT_TRUE(g_EmotionSession.flags & kEmoSessionPlayer);
    Emotion_End_Session();
    EXPECT_EQ(g_EmotionSession.flags, 0);
    for (SimPlayer* p : Players())
        EXPECT_EQ(p->emotions.count, 0);
    // A session with a player pushes its emotion.
    Emotion_Start_Session();
    Emotion_Set_Emotion(12);
    // The player and his flag are set by hand, since no role is filled that Emotion_Set_Player
    // could look up.
    g_EmotionSession.player = away[4];
    g_EmotionSession.flags |= kEmoSessionPlayer;
    Emotion_End_Session();
    EXPECT_EQ(Queue(away[4]), V{12});
    // Ending a session drops the player, so the next one does not start with him.
    EXPECT_EQ(g_EmotionSession.player, nullptr);
}

TEST_F(Emotions, TheFrameStepRunsTheQueuesAndTheGameInitClearsThem)
{
    EmoQueue_Push(&home[0]->emotions, 9);
    const float len = Model_GetEmotionClipLength(9);
    g_SimGameState = kGameStateLive;
    // Half the clip leaves the face on show; the full length that follows is more than the half
    // still left, so the queue empties.
    Emo_Update(len / 2.0f);
    EXPECT_EQ(EmoQueue_GetCurrent(&home[0]->emotions), 9);
    Emo_Update(len);
    EXPECT_EQ(home[0]->emotions.count, 0);

    EmoQueue_Push(&home[1]->emotions, 9);
    // These values are set so that the checks after Emo_Init show a real reset and not a state
    // that was clear already.
    g_ShotEmotion.active = 1;
    g_EmotionSession.flags = 1;
    Emo_Init();
    EXPECT_EQ(home[1]->emotions.count, 0);
    EXPECT_EQ(g_ShotEmotion.active, 0);
    EXPECT_EQ(g_EmotionSession.flags, 0);
    // The -1 replaces the live state that SetUp had stored.
    EXPECT_EQ(g_LastIdleState, -1);
}

} // namespace
