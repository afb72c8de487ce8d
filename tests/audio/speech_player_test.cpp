// Speech players: how lines, names, pauses and callbacks make a list, which
// list plays, and the busy handshake through the agreed mask.
#include "audio/speech_fixture.h"

using namespace speech_test;

namespace {

SpeechBank s_lines, s_names;
// Five bank slots share two banks, so a test reaches the lines or the names through the bank index
// it passes. The pointers never change; SetUp refills the banks behind them.
SpeechBank* const s_table[kSpeechBankCount] = {&s_lines, &s_names, &s_lines, &s_names, &s_lines};

// The hook that is asked when a line is added with variant -1; its answer of 1 is what the case
// {100, -1} expects to hear.
int VariantOne(int, int, int) { return 1; }
int CategoryZero(int) { return 0; }
int NameVariantOne(int, int, int) { return 0; }

int s_calls = 0;
// 1 tells the player that the callback is done and the list may go on; 0 keeps the list on the
// callback phrase, which is then asked again.
int s_answer = 1;
int Callback(int phase, void*)
{
    EXPECT_EQ(phase, 1);
    ++s_calls;
    return s_answer;
}

int s_idle = 0;
void OnIdle(SpeechPlayer*) { ++s_idle; }

class SpeechPlayers : public SpeechTest {
protected:
    void SetUp() override
    {
        SpeechTest::SetUp();
        // The tests lean on the gaps in these entries: 100 has variants 1 and 2 but no 3, 102 has
        // 1 and 3 but no 2, and 101 has only 1. The names bank holds 7 and 8, so name 9 has no
        // recording.
        SpeechBankItems lines = MakeBank({Sample(100, 0, 1), Sample(100, 0, 2), Sample(101, 0, 1),
                                          Sample(102, 0, 1), Sample(102, 0, 3)});
        SpeechBankItems names = MakeBank({Sample(7, 0, 1), Sample(8, 0, 1)});
        s_lines = SpeechBank{};
        s_names = SpeechBank{};
        s_lines.samples = lines.samples;
        s_names.samples = names.samples;
        ASSERT_EQ(SpeechTable_Check(lines.table, lines.tableBytes, 1, &s_lines.table), 1);
        ASSERT_EQ(SpeechTable_Check(names.table, names.tableBytes, 1, &s_names.table), 1);
        SpeechPlayer_Init(&player, s_table, VariantOne, CategoryZero, NameVariantOne, nullptr, OnIdle, nullptr, 1);
        s_calls = 0;
        s_answer = 1;
        s_idle = 0;
    }
    void TearDown() override
    {
        SpeechPlayer_Shutdown(&player);
        SpeechTest::TearDown();
    }

    // Frames until the player is idle; -1 when it is not within the limit.
    int RunUntilIdle(int limit = 600)
    {
        // The check comes before the frame, so the result is the number of frames that were run, 0
        // for a player that is idle already. A waiting list counts as not idle, since it would
        // start once the active one ends.
        for (int f = 0; f < limit; ++f) {
            if (!SpeechPlayer_IsBusy(&player) && !player.hasPending)
                return f;
            Frame(&player);
        }
        return -1;
    }

    SpeechPlayer player{};
};

} // namespace

TEST_F(SpeechPlayers, ANameIsSpokenRightBeforeTheNextLineAndWaitsForOne)
{
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_SetPendingName(&player, kSpeechBankPlayers, 8);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 101, -1, -1);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 2);
    SpeechPlayer_EndSequence(&player);
    ASSERT_EQ(player.active.count, 3);
    EXPECT_EQ(player.active.phrases[0].line, 8) << "the name first";
    EXPECT_EQ(player.active.phrases[1].line, 101);
    EXPECT_EQ(player.active.phrases[2].variant, 2);
    EXPECT_EQ(SpeechPlayer_GetPendingName(&player).line, -1);
    EXPECT_NEAR(player.active.totalSeconds, 0.3f, 0.01f);
    EXPECT_GE(RunUntilIdle(), 0);

    // A name with no line after it is never spoken.
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_SetPendingName(&player, kSpeechBankPlayers, 7);
    SpeechPlayer_EndSequence(&player);
    EXPECT_EQ(player.active.count, 0);

    // A name without a recording stays for the next line, and a single line
    // said outside a sequence then leaves no list behind.
    SpeechPlayer_SetPendingName(&player, kSpeechBankPlayers, 9);
    EXPECT_GE(RunUntilIdle(), 0);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 1);
    EXPECT_FALSE(player.hasPending);
    EXPECT_FALSE(SpeechPlayer_IsBuilding(&player));
    EXPECT_EQ(SpeechPlayer_GetPendingName(&player).line, 9);
    EXPECT_FALSE(SpeechPlayer_IsBusy(&player));
}

TEST_F(SpeechPlayers, VariantRulesPickTheLineOrDropIt)
{
    const struct {
        int line, variant;
        int spokenLine, spokenVariant; // -1: nothing said
    } cases[] = {
        {100, 2, 100, 2},
        {100, 1001, 101, 1}, // 1000s step the line
        {100, 2001, 102, 1},
        {100, 2003, 102, 3},
        {100, 3, -1, -1},
        {102, 0, -1, -1},  // below 1: no recording of the entry
        {102, -7, -1, -1},
        {100, -1, 100, 1}, // the hook's
    };
    for (const auto& c : cases) {
        // The player has to be idle for the added line to become the active list at once instead
        // of a waiting one. A finished list leaves its phrases in place, so the count is cleared
        // by hand, or a dropped line could still show the phrase of the case before.
        SpeechPlayer_Stop(&player);
        ASSERT_GE(RunUntilIdle(), 0);
        player.active.count = 0;
        SpeechPlayer_AddLine(&player, kSpeechBankLines, c.line, 0, c.variant);
        if (c.spokenLine < 0) {
            EXPECT_EQ(player.active.count, 0) << c.line << "/" << c.variant;
            continue;
        }
        ASSERT_EQ(player.active.count, 1) << c.line << "/" << c.variant;
        EXPECT_EQ(player.active.phrases[0].line, c.spokenLine);
        EXPECT_EQ(player.active.phrases[0].variant, c.spokenVariant);
    }
    // -2 repeats the last variant used.
    SpeechPlayer_Stop(&player);
    ASSERT_GE(RunUntilIdle(), 0);
    SpeechPlayer_BeginSequence(&player);
    // Variant 2 is named here because the hook would answer 1: a second phrase with 2 can only
    // come from the memory of the last variant.
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 2);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, -2);
    SpeechPlayer_EndSequence(&player);
    ASSERT_EQ(player.active.count, 2);
    EXPECT_EQ(player.active.phrases[1].variant, 2);
}

TEST_F(SpeechPlayers, AListHoldsTenPhrasesAndCountsOnlyThem)
{
    SpeechPlayer_BeginSequence(&player);
    // Twelve pauses of 0.25 s would make 3.0 s; ten fit, and the length stays at 10 * 0.25 = 2.5
    // s, so a refused phrase adds no time.
    for (int i = 0; i < 12; ++i)
        SpeechPlayer_AddPause(&player, 0.25f);
    SpeechPlayer_EndSequence(&player);
    EXPECT_EQ(player.active.count, kSpeechMaxPhrases);
    EXPECT_FLOAT_EQ(player.active.totalSeconds, 2.5f);
}

TEST_F(SpeechPlayers, APauseOnlyListIsSeenBusyAtOnceAndStillWaitsOutItsPause)
{
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddPause(&player, 0.5f);
    SpeechPlayer_EndSequence(&player);
    EXPECT_EQ(player.state, kSpeechSeenBusy);
    int frames = 0;
    while (player.currentKind == kSpeechPhrasePause && frames < 100) {
        Frame(&player);
        // The check comes after the frame, so it also covers the frame in which the pause runs
        // out. The bit is still in that frame's mask, which is why the player stays busy for one
        // frame more.
        EXPECT_TRUE(g_Input.waitingMask & (1u << player.id)) << "busy in every mask of the pause";
        ++frames;
    }
    EXPECT_NEAR(frames, 30.5, 0.6) << "0.5 s at 60 frames a second";
    EXPECT_TRUE(SpeechPlayer_IsBusy(&player)) << "until the agreed mask shows the bit clear";
    Frame(&player);
    EXPECT_FALSE(SpeechPlayer_IsBusy(&player));
}

TEST_F(SpeechPlayers, AListSubmittedWhileAnotherPlaysWaitsAndTheLaterOneReplacesIt)
{
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddPause(&player, 0.2f);
    SpeechPlayer_EndSequence(&player);
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 1);
    SpeechPlayer_EndSequence(&player);
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 101, 0, 1);
    SpeechPlayer_EndSequence(&player);
    EXPECT_EQ(player.active.phrases[0].kind, kSpeechPhrasePause);
    ASSERT_TRUE(player.hasPending);
    for (int f = 0; f < 60 && player.active.phrases[0].kind == kSpeechPhrasePause; ++f)
        Frame(&player);
    ASSERT_EQ(player.active.count, 1);
    EXPECT_EQ(player.active.phrases[0].line, 101);
    EXPECT_FALSE(player.hasPending);
}

TEST_F(SpeechPlayers, APendingListPastItsDeadlineIsDropped)
{
    SpeechPlayer_BeginSequence(&player);
    // Five seconds of pause keep the waiting list from starting during the 152 frames of the test,
    // so only the deadline can remove it.
    SpeechPlayer_AddPause(&player, 5.0f);
    SpeechPlayer_EndSequence(&player);
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 1);
    SpeechPlayer_SetDeadline(&player, 2.5f);
    SpeechPlayer_EndSequence(&player);
    // 148 frames are 2.47 s, just short of the 2.5 s deadline; the four below make it 2.53 s.
    for (int f = 0; f < 148; ++f)
        Frame(&player);
    EXPECT_TRUE(player.hasPending);
    EXPECT_NEAR(SpeechPlayer_GetPendingAge(&player), 148.0f / 60, 1e-3f);
    for (int f = 0; f < 4; ++f)
        Frame(&player);
    EXPECT_FALSE(player.hasPending);
    EXPECT_EQ(SpeechPlayer_GetPendingAge(&player), 0.0f);
}

TEST_F(SpeechPlayers, ACallbackRunsOnlyOnceBothConsolesAgreeThePlayerReachedIt)
{
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 1);
    SpeechPlayer_AddCallback(&player, Callback, nullptr);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 101, 0, 1);
    SpeechPlayer_EndSequence(&player);
    s_answer = 0;
    for (int f = 0; f < 30 && player.currentKind != kSpeechPhraseCallback; ++f)
        Frame(&player);
    ASSERT_EQ(player.currentKind, kSpeechPhraseCallback);
    // The other console is still speaking: the agreed mask keeps the bit.
    for (int f = 0; f < 5; ++f) {
        // These frames are run by hand in place of Frame, because the agreed mask has to be
        // overwritten between the collecting of the busy mask and the update. The player itself
        // has finished its line; only the forced bit holds the callback back.
        Speech_GetBusyMask();
        g_Input.waitingMask = uint8_t(1u << player.id);
        SpeechPlayer_Update(&player, 1.0f / 60);
    }
    EXPECT_EQ(s_calls, 0) << "not run while the agreed mask shows the player busy";
    for (int f = 0; f < 5; ++f)
        Frame(&player);
    EXPECT_GT(s_calls, 0) << "asked once the mask is clear, again while it is not done";
    EXPECT_EQ(player.currentKind, kSpeechPhraseCallback);
    s_answer = 1;
    EXPECT_GE(RunUntilIdle(), 0);
    EXPECT_EQ(player.active.phrases[2].line, 101) << "the list went on after it";
    EXPECT_EQ(player.currentKind, kSpeechPhraseNone);

    // A list that ends with its callback still returns to idle.
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 1);
    SpeechPlayer_AddCallback(&player, Callback, nullptr);
    SpeechPlayer_EndSequence(&player);
    EXPECT_GE(RunUntilIdle(30), 0);
}

TEST_F(SpeechPlayers, AStopInEveryStateLetsThePlayerFallIdle)
{
    // Started, not yet seen busy by the agreed mask.
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddPause(&player, 3.0f);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 1);
    SpeechPlayer_EndSequence(&player);
    ASSERT_EQ(player.state, kSpeechStarted);
    SpeechPlayer_Stop(&player);
    EXPECT_LE(RunUntilIdle(3), 2) << "no bit ever comes, yet it returns to idle";
    // Seen busy.
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 1);
    SpeechPlayer_AddPause(&player, 3.0f);
    SpeechPlayer_EndSequence(&player);
    // The player's bit has to go out and come back in the agreed mask before the state moves on;
    // two frames are enough for that.
    Frame(&player);
    Frame(&player);
    ASSERT_EQ(player.state, kSpeechSeenBusy);
    SpeechPlayer_Stop(&player);
    EXPECT_LE(RunUntilIdle(3), 2);
}

TEST_F(SpeechPlayers, AListIsStoppedAfterFortySecondsAndTheNotifyCallbackRunsOnce)
{
    SpeechPlayer_BeginSequence(&player);
    SpeechPlayer_AddPause(&player, 60.0f);
    SpeechPlayer_EndSequence(&player);
    SpeechPlayer_RequestNotify(&player);
    int f = 0;
    // The pause of 60 s outlasts the limit and the loop gives up at 45 s, so an end near 40 s can
    // only be the player's own cut. The tolerance of 0.1 s is six frames.
    while (SpeechPlayer_IsBusy(&player) && f < 60 * 45) {
        Frame(&player);
        ++f;
    }
    EXPECT_NEAR(f / 60.0f, kSpeechListLimit, 0.1f);
    EXPECT_EQ(s_idle, 1);
    Frame(&player);
    EXPECT_EQ(s_idle, 1);
}

TEST_F(SpeechPlayers, NothingIsAddedInFastForward)
{
    // The switch is a global that outlives the test, so it is set back below. The checks between
    // are EXPECT and not ASSERT, as an ASSERT that fails would return before the reset.
    g_GameFastForward = 1;
    SpeechPlayer_AddLine(&player, kSpeechBankLines, 100, 0, 1);
    EXPECT_FALSE(SpeechPlayer_IsBusy(&player));
    EXPECT_FALSE(player.hasPending);
    g_GameFastForward = 0;
}

TEST_F(SpeechTest, BanksAreOpenedOnlyWhenAllFiveAreThere)
{
    SpeechBankItems items[kSpeechBankCount];
    for (SpeechBankItems& i : items)
        i = MakeBank({Sample(1, 0, 1)});
    g_GameSettings.GameType = kGameTypePractice;
    Speech_OpenBanks(items);
    EXPECT_EQ(Speech_GetStatus(), kSpeechPractice);
    EXPECT_EQ(Speech_GetBusyMask(), 0);
    g_GameSettings.GameType = kGameTypeExhibition;
    SpeechBankItems missing[kSpeechBankCount];
    // Only the pointers are copied, so clearing a table in the copy leaves the full set whole for
    // the last opening.
    std::memcpy(missing, items, sizeof missing);
    missing[kSpeechBankChatter].table = nullptr;
    Speech_OpenBanks(missing);
    EXPECT_EQ(Speech_GetStatus(), kSpeechMissing);
    EXPECT_EQ(Commentary_GetPlayer(), nullptr) << "no speech user is started";
    Speech_OpenBanks(items);
    EXPECT_EQ(Speech_GetStatus(), kSpeechLoaded);
    ASSERT_NE(Commentary_GetPlayer(), nullptr);
    ASSERT_NE(Chatter_GetPlayer(), nullptr);
    // Bits in the order of registration.
    EXPECT_EQ(Commentary_GetPlayer()->id, 0u);
    EXPECT_EQ(Chatter_GetPlayer()->id, 2u);
    EXPECT_NE(Speech_GetBanks()[kSpeechBankLines]->playedBits, nullptr);
    Speech_UnloadBanks();
    EXPECT_EQ(Commentary_GetPlayer(), nullptr);
}
