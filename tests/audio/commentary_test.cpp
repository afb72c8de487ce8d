// The commentator and the players' chatter: the priorities of the line and
// name commands, the names and scores they speak, the variants and the
// fallbacks chosen, the game's introduction, the colour commentary's cues,
// and the chatter's voices and trigger cycle.
#include "audio/speech_fixture.h"
#include "presentation/sitvar_fixture.h"

#include <set>

#include "Game/audio/Chatter.h"
#include "Game/audio/Commentary.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/Referees.h"

using namespace speech_test;

namespace {

constexpr int kLineCall = 1200; // three variants in the calm mood
constexpr int kLineMiss = 1250; // one
constexpr int kLineScore = 1341;

class CommentaryGame : public SitVarGame {
protected:
    void SetUp() override
    {
        SitVarGame::SetUp();
        if (HasFatalFailure())
            return;
        Memory().used = 0;
        StartHeap();
        g_Input.waitingMask = 0;
        ZkRandom_SeedGlobal(7);
        homeId = Game_GetHomeTeam()->id;
        std::vector<SpeechSample> lines = {
            Sample(kLineCall, 0, 1), Sample(kLineCall, 0, 2), Sample(kLineCall, 0, 3), Sample(kLineMiss, 0, 1),
            Sample(kLineScore, 0, 1), Sample(159, 20, 1), Sample(160, 7, 1), Sample(254, 5, 1),
            Sample(255, 3, 1), Sample(600, 0, 999), Sample(601, 3, 999), Sample(607, 1, 999),
            Sample(687, 0, 999), Sample(55606, Game_GetHomeTeam()->conference, 999), Sample(55608, 1, 999),
        };
        if (const ArenaRecord* arena = Settings_GetArena())
            lines.push_back(Sample(598, arena->id, 999));
        lastName = Names_GetLastNameSpeechId(h[0]->id);
        std::vector<SpeechSample> chatter = {Sample(11, 1, 1), Sample(12, 0, 1), Sample(100, 8, 1),
                                             Sample(130, 8, 1)};
        for (int voice = 0; voice < 10; ++voice)
            chatter.push_back(Sample(2100, voice, 1));
        SpeechBankItems items[kSpeechBankCount];
        items[kSpeechBankLines] = MakeBank(lines);
        items[kSpeechBankPlayers] = MakeBank({Sample(lastName, 0, 2), Sample(lastName, 0, 12)});
        items[kSpeechBankTeams] = MakeBank({Sample(homeId, 0, 1), Sample(homeId, 0, 2), Sample(homeId, 0, 3),
                                            Sample(homeId, 0, 11), Sample(999, 0, 1), Sample(999, 0, 2),
                                            Sample(999, 0, 3)});
        items[kSpeechBankPaPlayers] = MakeBank({Sample(1, 0, 1)});
        items[kSpeechBankChatter] = MakeBank(chatter);
        Speech_OpenBanks(items);
        ASSERT_EQ(Speech_GetStatus(), kSpeechLoaded);
        ASSERT_NE(Commentary_GetPlayer(), nullptr);
    }
    void TearDown() override
    {
        CloseBanks();
        SitVarGame::TearDown();
    }

    static SpeechPlayer* Voice() { return Commentary_GetPlayer(); }
    static void Frame() { SpeechFrame(1.0f / 60); }

    // Lets the commentator fall silent.
    static void Silence()
    {
        Speech_StopCommentary();
        for (int f = 0; f < 3; ++f)
            Frame();
    }

    // The lines of the list the commentator speaks, or of the one waiting.
    static std::vector<int> Lines(const SpeechPhraseList& list)
    {
        std::vector<int> out;
        for (int i = 0; i < list.count; ++i)
            if (list.phrases[i].kind == kSpeechPhraseSample)
                out.push_back(list.phrases[i].line);
        return out;
    }

    int homeId = 0;
    int lastName = 0;
};

} // namespace

TEST_F(CommentaryGame, TheThreePrioritiesDecideWhetherALineIsSaid)
{
    const struct {
        int first;     // the ask of the line being said (-1: nothing said)
        int then;      // the ask of the next line
        bool said;     // the next line waits to follow
        int priority;  // afterwards
    } cases[] = {
        {-1, kCommentaryAskLowest, true, 0},
        {kCommentaryAskNormal, kCommentaryAskLowest, false, 1},
        {kCommentaryAskNormal, kCommentaryAskNormal, true, 1},
        {kCommentaryAskHigh, kCommentaryAskNormal, false, 2},
        {kCommentaryAskHigh, kCommentaryAskLowest, false, 2},
        {kCommentaryAskHigh, kCommentaryAskHigh, true, 2},
        {kCommentaryAskLowest, kCommentaryAskHigh, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.then);
        Silence();
        ASSERT_EQ(Commentary_GetPriority(), 0);
        if (c.first >= 0) {
            Commentary_SayLine(kLineMiss, c.first);
            ASSERT_TRUE(SpeechPlayer_IsBusy(Voice()));
        }
        Commentary_SayLine(kLineCall, c.then);
        const bool said = c.first < 0 ? Lines(Voice()->active) == std::vector<int>{kLineCall}
                                       : Voice()->hasPending && Lines(Voice()->pending) == std::vector<int>{kLineCall};
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(Commentary_GetPriority(), c.priority);
        EXPECT_EQ(SitVar_CurrentCommentaryPriorityLimit(), c.priority);
    }
    // The priority falls back to 0 when the commentator falls silent and
    // the colour commentary fires nothing.
    Silence();
    Commentary_SayLine(kLineMiss, kCommentaryAskHigh);
    for (int f = 0; f < 60 && SpeechPlayer_IsBusy(Voice()); ++f)
        Frame();
    Frame();
    EXPECT_EQ(Commentary_GetPriority(), 0);
}

TEST_F(CommentaryGame, ANameIsSpokenRightBeforeTheNextLine)
{
    Log(kEvtShoot, 1.0f, h[0]);
    Commentary_SayName(4, kCommentaryAskNormal); // the shooter
    EXPECT_FALSE(SpeechPlayer_IsBusy(Voice())) << "a name alone waits";
    EXPECT_EQ(SpeechPlayer_GetPendingName(Voice()).line, lastName);
    EXPECT_EQ(SpeechPlayer_GetPendingName(Voice()).bank, kSpeechBankPlayers);
    Commentary_SayLine(kLineMiss, kCommentaryAskNormal);
    ASSERT_EQ(Lines(Voice()->active), (std::vector<int>{lastName, kLineMiss}));
    EXPECT_EQ(Voice()->active.phrases[0].variant, 2) << "the calm variant of a player's name";
    EXPECT_EQ(SpeechPlayer_GetPendingName(Voice()).line, -1);

    // A team: one of its first three variants.
    Silence();
    std::set<int> variants;
    for (int i = 0; i < 30; ++i) {
        Commentary_SayName(kSpeakerHomeTeam, kCommentaryAskHigh);
        Commentary_SayLine(kLineMiss, kCommentaryAskHigh);
        ASSERT_EQ(Lines(Voice()->active), (std::vector<int>{homeId, kLineMiss}));
        variants.insert(Voice()->active.phrases[0].variant);
        Silence();
    }
    EXPECT_EQ(variants, (std::set<int>{1, 2, 3}));

    // A team without a recorded name is the visitors' (or the home team's)
    // line: a name left waiting without a recording would hold back every
    // line after it.
    Game_GetAwayTeam()->id = homeId + 77; // the fixture restores it
    Commentary_SayName(kSpeakerAwayTeam, kCommentaryAskHigh);
    EXPECT_EQ(SpeechPlayer_GetPendingName(Voice()).line, 999);
    Commentary_SayLine(kLineMiss, kCommentaryAskHigh);
    EXPECT_EQ(Lines(Voice()->active), (std::vector<int>{999, kLineMiss}));
    Silence();

    // No one: the reference names nothing and no name waits.
    Commentary_SayName(300, kCommentaryAskNormal);
    EXPECT_EQ(SpeechPlayer_GetPendingName(Voice()).line, -1);
    // A name over a high-priority line is not taken.
    Commentary_SayLine(kLineMiss, kCommentaryAskHigh);
    Commentary_SayName(kSpeakerHomeTeam, kCommentaryAskNormal);
    EXPECT_EQ(SpeechPlayer_GetPendingName(Voice()).line, -1);
}

TEST_F(CommentaryGame, TheScoreLineSaysBothScoresWithTheHundredsLines)
{
    const struct {
        int away, home;
        std::vector<int> lines;
        std::vector<int> categories;
    } cases[] = {
        {105, 7, {kLineScore, 254, 160}, {0, 5, 7}},
        {20, 103, {kLineScore, 159, 255}, {0, 20, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away << "-" << c.home);
        Silence();
        g_AwayTeam.gameState->Score = c.away;
        g_HomeTeam.gameState->Score = c.home;
        Commentary_SayScoreLine(kLineScore);
        ASSERT_EQ(Lines(Voice()->active), c.lines);
        for (size_t i = 0; i < c.categories.size(); ++i)
            EXPECT_EQ(Voice()->active.phrases[i].category, c.categories[i]) << i;
    }
    // Inside an open sequence it adds to it and leaves it open.
    Silence();
    Commentary_BeginSequence();
    Commentary_SayLine(kLineMiss, kCommentaryAskNormal);
    Commentary_SayScoreLine(kLineScore);
    EXPECT_TRUE(SpeechPlayer_IsBuilding(Voice()));
    Commentary_EndSequence();
    EXPECT_EQ(Lines(Voice()->active), (std::vector<int>{kLineMiss, kLineScore, 159, 255}));
}

TEST_F(CommentaryGame, EachVariantIsSaidOnceBeforeAnyRepeats)
{
    std::vector<int> said;
    for (int i = 0; i < 9; ++i) {
        Silence();
        Commentary_SayLine(kLineCall, kCommentaryAskHigh);
        ASSERT_EQ(Voice()->active.count, 1);
        said.push_back(Voice()->active.phrases[0].variant);
    }
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(std::set<int>(said.begin() + 3 * round, said.begin() + 3 * round + 3), (std::set<int>{1, 2, 3}))
            << "round " << round;
}

TEST_F(CommentaryGame, TheIntroductionNamesTheArenaAndTheOccasion)
{
    const ArenaRecord* arena = Settings_GetArena();
    const int conference = Game_GetHomeTeam()->conference;
    const struct {
        int occasion, round;
        std::vector<int> lines;
        int lastCategory;
    } cases[] = {
        {0, 0, {598, 687}, 0},
        {1, 0, {598, 600}, 0},
        {4, 0, {55606, 598, 55608}, 1}, // the mood's category falls back to the other
        {6, 2, {598, 601}, 3},          // the first national round: its round plus one
        {12, 0, {598, 607}, 1},
        {40, 0, {598, 687}, 0},         // no occasion of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.occasion);
        Silence();
        Settings_SetGameOccasion(c.occasion);
        Settings_SetOccasionRound(c.round);
        Commentary_SayGameIntro();
        std::vector<int> expected = c.lines;
        if (!arena)
            expected.erase(std::find(expected.begin(), expected.end(), 598));
        ASSERT_EQ(Lines(Voice()->active), expected);
        const SpeechPhraseList& list = Voice()->active;
        EXPECT_EQ(list.phrases[list.count - 1].variant, 999) << "asked as variant 0";
        EXPECT_EQ(list.phrases[list.count - 1].category, c.lastCategory);
        if (c.occasion == 4) {
            EXPECT_EQ(list.phrases[0].category, conference);
        }
    }
    Settings_SetGameOccasion(0);
    Settings_SetOccasionRound(0);
    EXPECT_GT(Commentary_GetRemainingTime(), 0.0f);
}

TEST_F(CommentaryGame, NothingIsSaidInPracticeOrTheGymRatGame)
{
    for (int type : {kGameTypePractice, kGameTypeRidOva}) {
        SCOPED_TRACE(type);
        Silence();
        g_GameSettings.GameType = type;
        Commentary_SayLine(kLineCall, kCommentaryAskHigh);
        Commentary_SayScoreLine(kLineScore);
        Commentary_SayGameIntro();
        EXPECT_FALSE(SpeechPlayer_IsBusy(Voice()));
        EXPECT_EQ(Commentary_GetPriority(), 0);
    }
    g_GameSettings.GameType = kGameTypeExhibition;
    // The gym-rat game starts no commentator: a wait there is over at once.
    CloseBanks();
    g_GameSettings.GameType = kGameTypeRidOva;
    Commentary_Init(Speech_GetBanks());
    EXPECT_EQ(Commentary_GetPlayer(), nullptr);
    Commentary_StartWait();
    EXPECT_EQ(Commentary_IsWaiting(), 0);
    EXPECT_EQ(ColorCommentary_Get()->enabled, 1) << "the colour listener runs all the same";
    Commentary_Shutdown();
    g_GameSettings.GameType = kGameTypeExhibition;
}

TEST_F(CommentaryGame, ASequenceLeftOpenIsDroppedOnceItsChannelIsFree)
{
    Commentary_BeginSequence();
    Commentary_SayLine(kLineCall, kCommentaryAskNormal);
    ASSERT_TRUE(SpeechPlayer_IsBuilding(Voice()));
    Director_HoldChannel(1);
    Frame();
    EXPECT_TRUE(SpeechPlayer_IsBuilding(Voice())) << "its script still runs";
    Director_ReleaseChannel(1);
    Frame();
    EXPECT_FALSE(SpeechPlayer_IsBuilding(Voice()));
    EXPECT_FALSE(SpeechPlayer_IsBusy(Voice())) << "the unfinished line is not said";

    // A line of a sequence that cannot start within 2.5 s of its end is dropped.
    Commentary_SayLine(kLineMiss, kCommentaryAskHigh);
    Commentary_BeginSequence();
    Commentary_SayLine(kLineCall, kCommentaryAskHigh);
    Commentary_EndSequence();
    ASSERT_TRUE(Voice()->hasPending);
    SpeechPlayer_Hold(Voice());
    for (int f = 0; f < 160; ++f)
        Frame();
    EXPECT_FALSE(Voice()->hasPending);
    SpeechPlayer_Release(Voice());
}

TEST_F(CommentaryGame, AWaitEndsWhenTheCommentatorFallsSilent)
{
    Commentary_SayLine(kLineMiss, kCommentaryAskNormal);
    Commentary_StartWait();
    EXPECT_EQ(Commentary_IsWaiting(), 1);
    int frames = 0;
    while (Commentary_IsWaiting() && frames < 120) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Commentary_IsWaiting(), 0);
    EXPECT_GE(frames, 6) << "a line of 0.1 s";
}

TEST_F(CommentaryGame, TheDelayedListStartsWhenItsCountdownEnds)
{
    Commentary_ClearDelayed();
    Commentary_SayDelayedLine(kLineCall);
    Commentary_Sync();
    EXPECT_NEAR(Commentary_GetSyncTime(), 0.1f, 0.01f) << "the delayed list's length at the sync point";
    Commentary_ArmDelayedStart(0.5f);
    for (int f = 0; f < 25; ++f)
        Frame();
    EXPECT_FALSE(SpeechPlayer_IsBusy(Voice()));
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_EQ(Lines(Voice()->active), std::vector<int>{kLineCall});
    // Disarmed, it never starts.
    Silence();
    Commentary_SayDelayedLine(kLineCall);
    Commentary_ArmDelayedStart(0.1f);
    Commentary_DisarmDelayedStart();
    for (int f = 0; f < 30; ++f)
        Frame();
    EXPECT_FALSE(SpeechPlayer_IsBusy(Voice()));
}

// ---- colour commentary ----

TEST_F(CommentaryGame, AMissAndItsReboundFireOneCue)
{
    Open(&g_HomeTeam, 1.0f);
    Speech_CancelPendingColor(); // the change of possession took a slot
    ColorCommentary_Enable();
    const struct {
        int32_t second;   // the event after the miss
        bool allowMissed; // the "MissedShotCommentary" cue was fired
        bool missedCue;   // the last line came from it
        int32_t fired;    // 0: nothing
    } cases[] = {
        {kEvtDefenseRebound, true, false, kEvtDefenseReboundColorCommentary},
        {kEvtDefenseRebound, true, true, kEvtMissedShotColorCommentary},
        {kEvtOffenseRebound, true, false, kEvtOffenseReboundColorCommentary},
        {kEvtDefenseRebound, false, false, 0},
        {kEvtSteal, true, false, kEvtStealColorCommentary}, // not a follow-up: it starts over
    };
    float t = 2.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.second << " " << c.allowMissed << " " << c.missedCue);
        ColorCommentary_ClearCues();
        Log(kEvtMissedShot, t, h[0]); // the event log hands each to the collector
        if (c.allowMissed)
            ColorCommentary_AllowMissed();
        Log(c.second, t + 1.0f, a[0]);
        t += 3.0f;
        const ColorCue* cue = ColorCommentary_PickCue(ColorCommentary_Get(), c.missedCue);
        EXPECT_EQ(cue ? cue->directorEvent : 0, c.fired);
    }
    // Cues older than five seconds are not fired; the next one starts over.
    Speech_CancelPendingColor(); // the offensive rebound took a slot
    ColorCommentary_Enable();
    Log(kEvtBlock, t, h[1]);
    Frame();
    ASSERT_NE(ColorCommentary_PickCue(ColorCommentary_Get(), 0), nullptr);
    for (int f = 0; f < 310; ++f)
        Frame();
    EXPECT_EQ(ColorCommentary_PickCue(ColorCommentary_Get(), 0), nullptr);
    Log(kEvtDefenseRebound, t + 6.0f, a[1]);
    EXPECT_EQ(ColorCommentary_Get()->count, 1);
}

TEST_F(CommentaryGame, TheCollectorMapsEventsToCues)
{
    Open(&g_AwayTeam, 1.0f);
    const struct {
        int32_t type;
        uint32_t flags;
        int32_t cue;
    } cases[] = {
        {kEvtSteal, 0, kEvtStealColorCommentary},
        {kEvtBlock, 0, kEvtBlockColorCommentary},
        {kEvtFoul, 3, kEvtFoulColorCommentary},
        {kEvtFoul, 10, kEvtOOBColorCommentary},
        {kEvtDefenseRebound, 0, kEvtDefenseReboundColorCommentary},
        {kEvtMadeShot, 2, kEvtMadeShotColorCommentary},
    };
    float t = 2.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ColorCommentary_ClearCues();
        const GameEvent* e = Log(c.type, t, a[0], h[0], c.flags);
        t += 0.5f;
        ASSERT_EQ(ColorCommentary_Get()->count, 1);
        EXPECT_EQ(ColorCommentary_Get()->cues[0].directorEvent, c.cue);
        EXPECT_EQ(ColorCommentary_Get()->cues[0].event, e);
    }
    // A made free throw (word 7 is 1), a pass and an event the director
    // excluded collect nothing.
    ColorCommentary_ClearCues();
    Log(kEvtMadeShot, t, a[0], nullptr, 1);
    Log(kEvtPass, t + 0.1f, a[0]);
    EXPECT_EQ(ColorCommentary_Get()->count, 0);
    // An event collected directly is the same as a logged one.
    ColorCommentary_Collect(0, Log(kEvtAssist, t + 0.2f, a[0]));
    EXPECT_EQ(ColorCommentary_Get()->count, 0);
}

TEST_F(CommentaryGame, ASlotHoldsTheCommentaryChannelUntilTheCommentatorIsSilent)
{
    Open(&g_HomeTeam, 1.0f);
    Speech_CancelPendingColor(); // the change of possession took a slot
    ColorCommentary_Enable();
    ASSERT_EQ(Director_IsChannelBusy(1), 0);
    Commentary_SayLine(kLineMiss, kCommentaryAskNormal);
    Log(kEvtMissedShot, 2.0f, h[0]);
    ColorCommentary_AllowMissed();
    Log(kEvtOffenseRebound, 2.5f, h[1]);
    EXPECT_EQ(ColorCommentary_Get()->pending, 1) << "an offensive rebound takes a slot";
    EXPECT_EQ(Director_IsChannelBusy(1), 1);
    for (int f = 0; f < 60 && ColorCommentary_Get()->pending; ++f)
        Frame();
    EXPECT_EQ(ColorCommentary_Get()->pending, 0);
    EXPECT_EQ(Director_IsChannelBusy(1), 0);
    EXPECT_EQ(ColorCommentary_Get()->count, 0) << "the cue was fired";

    // Disabled: the slot is dropped at once, and no new one is taken.
    Open(&g_AwayTeam, 4.0f);
    ASSERT_EQ(ColorCommentary_Get()->pending, 1) << "a change of possession takes one";
    Speech_CancelPendingColor();
    EXPECT_EQ(ColorCommentary_Get()->pending, 0);
    EXPECT_EQ(Director_IsChannelBusy(1), 0);
    Log(kEvtFreeThrowStart, 5.0f, a[0]);
    EXPECT_EQ(ColorCommentary_Get()->pending, 0);
    Commentary_EndSequence();
    EXPECT_EQ(ColorCommentary_Get()->enabled, 1) << "a script's sequence enables it again";
}

// ---- chatter ----

namespace {

class ChatterGame : public CommentaryGame {
protected:
    static const Chatter& State() { return *Chatter_Get(); }
    static float Ahead() { return State().nextTrigger - State().clock; }
};

} // namespace

TEST_F(ChatterGame, TheLinesDigitsChooseTheVoice)
{
    const struct {
        int line;
        bool homeBall;
        int speakerRole; // 22: the offence's slot 4, 27: the defence's slot 4
        int voice;
    } cases[] = {
        {100, false, 22, 8}, // the away slot 4 player with the ball
        {100, true, 22, 3},
        {130, true, 22, 8},  // a tens digit of 3: the visitors' voices whoever has the ball
        {130, false, 22, 8},
        {110, false, 27, 3}, // the home defence's slot 4
        {11, false, 0, 1},   // the home team defends
        {11, true, 0, 6},
        {12, false, 0, 0},
        {102, true, 22, 0},  // a units digit other than 0 and 1: base 0
        {100, true, 300, 0}, // a speaker who is no one: base 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " " << c.homeBall << " " << c.speakerRole);
        g_OffenseTeam = c.homeBall ? &g_HomeTeam : &g_AwayTeam;
        g_DefenseTeam = c.homeBall ? &g_AwayTeam : &g_HomeTeam;
        Chatter_SetSpeaker(c.speakerRole);
        EXPECT_EQ(Chatter_ChooseVoice(c.line), c.voice);
    }
}

TEST_F(ChatterGame, ALineIsSpokenInItsVoiceAndTheNextTriggerFollowsItsEnd)
{
    g_OffenseTeam = &g_AwayTeam;
    g_DefenseTeam = &g_HomeTeam;
    Chatter_SetSpeaker(22);
    Chatter_SayLine(2100);
    SpeechPlayer* voice = Chatter_GetPlayer();
    ASSERT_EQ(voice->active.count, 1);
    EXPECT_EQ(voice->active.phrases[0].category, 8);
    EXPECT_EQ(State().nextTrigger, 0.0f);
    for (int f = 0; f < 60 && State().nextTrigger == 0.0f; ++f)
        Frame();
    EXPECT_GE(Ahead(), 0.99f);
    EXPECT_LE(Ahead(), 5.01f);
}

TEST_F(ChatterGame, ATriggerWaitsForLivePlayAndAnUnansweredOneIsGivenUp)
{
    Frame(); // the first notification schedules the first trigger
    ASSERT_GT(State().nextTrigger, 0.0f);
    EXPECT_GE(Ahead(), 0.99f);
    EXPECT_LE(Ahead(), 5.01f);
    // A free throw: the due trigger waits.
    g_SimGameState = kGameStateFreeThrows;
    g_InboundPhase = kInboundNone;
    for (int f = 0; f < 6 * 60; ++f)
        Frame();
    EXPECT_GT(State().nextTrigger, 0.0f);
    EXPECT_LT(Ahead(), 0.0f) << "due";
    // An inbound in progress puts it off again.
    g_SimGameState = kGameStateLive;
    g_InboundPhase = kInboundAtSpot;
    Frame();
    EXPECT_GE(Ahead(), 0.95f);
    // Live play: it fires, and no rule answers.
    g_InboundPhase = kInboundNone;
    for (int f = 0; f < 6 * 60 && State().nextTrigger != 0.0f; ++f)
        Frame();
    ASSERT_EQ(State().nextTrigger, 0.0f);
    ASSERT_GT(State().answerBy, 0.0f);
    const float firedAt = State().clock;
    for (int f = 0; f < 8 * 60 && State().nextTrigger == 0.0f; ++f)
        Frame();
    ASSERT_GT(State().nextTrigger, 0.0f) << "the chatter goes on";
    EXPECT_NEAR(State().clock - firedAt, kChatterAnswerSeconds, 0.05f);
    g_SimGameState = 0;
}
