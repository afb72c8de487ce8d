// The HUD's shot clock display, score bug and end-of-period timers without
// a loaded game: the display's states, fades, rounding and digit table; when
// the score bug opens, closes and hides itself; and the timers, which run
// once a frame and let go of a slot that another overlay has taken.
#include <gtest/gtest.h>

#include "Game/data/GameSettings.h"
#include "Game/moves/FreeThrow.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/Hud.h"
#include "Game/presentation/Overlay.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

// Steps three HUD parts through their own update calls, with the clocks, rules and scores set
// directly in the game's globals, which the fixtures mostly save and put back. The shot clock
// display moves through hidden, fading in, shown and fading out. The score bug is asked for by one
// call but opens and closes in its update, which also has to yield to the director's overlay
// channel. The end-of-period timers are ordinary overlay instances, so their tests reuse the score
// bug's fixture and update the overlays before the HUD in each frame.
constexpr float kFrame = 1.0f / 60.0f;

class HudShotClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = g_GameSettings;
        savedNode = g_ShotClockNode;
        savedGameClock = g_GameClock;
        savedAim = g_FreeThrowAim.cursor1.timeLeft;
        g_GameSettings.GameType = kGameTypeExhibition;
        g_GameSettings.RuleShotClock = 1;
        g_ShotClockNode.flags = kAnimTimerValid;
        // Kept far above the shot clock, because a game clock that would run out first keeps the
        // display away.
        g_GameClock = 600.0f;
        g_ShotClock = 35.0f;
        Hud_InitShotClock();
    }
    void TearDown() override
    {
        g_GameSettings = saved;
        g_ShotClockNode = savedNode;
        g_GameClock = savedGameClock;
        g_FreeThrowAim.cursor1.timeLeft = savedAim;
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            Hud_UpdateShotClock(kFrame);
    }
    GameSettings saved;
    AnimTimer savedNode{};
    float savedGameClock = 0.0f, savedAim = 0.0f;
};

TEST_F(HudShotClockTest, TheShotClockRoundsUpAndTheOverrideShowsTheMovesCountdownTruncated)
{
    struct Case {
        float shot;
        int32_t shown;
    };
    // Any started second counts in full, so 5.2 shows 6 and 0.3 still shows 1; 00 appears only
    // once the time is really up, and a negative clock stays at 0.
    const Case cases[] = {{5.2f, 6}, {5.0f, 5}, {4.0f, 4}, {0.3f, 1}, {0.0f, 0}, {-0.5f, 0}, {35.0f, 35}};
    for (const Case& c : cases) {
        g_ShotClock = c.shot;
        EXPECT_EQ(Hud_GetShotClockValue(), c.shown) << c.shot;
    }
    Hud_SetShotClockVisible(1);   // the free-throw aim takes the display
    EXPECT_EQ(g_HudShotClock.override, 1u);
    EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_FADING_IN));
    // The shot clock still reads 35 from the last row above, so a 7 can come only from the aim's
    // countdown. It drops the fraction where the shot clock would round up to 8.
    g_FreeThrowAim.cursor1.timeLeft = 7.9f;
    EXPECT_EQ(Hud_GetShotClockValue(), 7);
    g_FreeThrowAim.cursor1.timeLeft = -1.0f;
    EXPECT_EQ(Hud_GetShotClockValue(), 0);
    Hud_EndShotClockCountdown();
    EXPECT_EQ(g_HudShotClock.override, 0u);
    EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_FADING_OUT));
}

TEST_F(HudShotClockTest, TheDigitsComeFromTheirGridWithBandsOfExactlyThirtyThreeHundredths)
{
    struct Case {
        int digit;
        float uv[4];
    };
    // The digits stand four to a row, each a quarter wide: digit 7 is column 3 of row 1, hence
    // 0.75 to 1.0 across and 0.33 to 0.66 down. The last row runs on to 1.0 and is 0.34 tall. True
    // thirds, 0.3333, would fail the comparison.
    const Case cases[] = {{0, {0.0f, 0.0f, 0.25f, 0.33f}},   {3, {0.75f, 0.0f, 1.0f, 0.33f}},
                          {4, {0.0f, 0.33f, 0.25f, 0.66f}},  {7, {0.75f, 0.33f, 1.0f, 0.66f}},
                          {8, {0.0f, 0.66f, 0.25f, 1.0f}},   {9, {0.25f, 0.66f, 0.5f, 1.0f}}};
    for (const Case& c : cases) {
        float uv[4];
        Hud_GetShotClockDigitUV(c.digit, uv);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(uv[i], c.uv[i]) << "digit " << c.digit << " corner " << i;
    }
    // The alpha of the quads: (trunc(a x 255) + 1) / 2, 0x80 opaque.
    EXPECT_EQ(Hud_ShotClockColor(0x0000FF, 1.0f), 0x800000FFu);
    // 0.5 x 255 is 127.5, cut to 127; adding 1 and halving gives 64, or 0x40. At zero alpha the
    // added 1 is lost in the whole-number division, so the quad is fully transparent.
    EXPECT_EQ(Hud_ShotClockColor(0xFFFFFF, 0.5f), 0x40FFFFFFu);
    EXPECT_EQ(Hud_ShotClockColor(0xFFFFFF, 0.0f), 0x00FFFFFFu);
}

TEST_F(HudShotClockTest, ItFadesInAtFiveSecondsOverFiveNinthsOfASecondAndStandsStillWithoutTime)
{
    g_ShotClock = 5.2f;
    Hud_UpdateShotClock(0.0f);
    EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_HIDDEN)) << "above five it stays hidden";
    g_ShotClock = 5.0f;
    // The state changes on an update of no length, but the alpha moves only with elapsed time, so
    // any number of such updates leaves it at 0.
    for (int f = 0; f < 10; ++f)
        Hud_UpdateShotClock(0.0f);
    EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_FADING_IN));
    EXPECT_FLOAT_EQ(g_HudShotClock.alpha, 0.0f) << "a held game does not fade";
    // Thirty frames cover 0.5 s of the 0.556 s fade, which is an alpha of 0.9. The four frames
    // after it bring the total to 0.567 s, or 1.02 before the limit at 1, and that completes the
    // change to shown.
    Run(0.5f);
    EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_FADING_IN));
    EXPECT_NEAR(g_HudShotClock.alpha, 0.9f, 1e-4f);
    Run(4.0f / 60.0f);
    EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_SHOWN));
    EXPECT_FLOAT_EQ(g_HudShotClock.alpha, 1.0f);
    EXPECT_EQ(Hud_TakeShotClockValue(), 5);
}

TEST_F(HudShotClockTest, AResetAPauseOrAShorterGameClockFadesItOutAndAResetShowsNoughtMeanwhile)
{
    struct Case {
        const char* what;
        float shot, game;
        uint32_t flags;
    };
    // Each row gives a single reason to leave. In the last one the shot clock's 5.0 would by
    // itself bring the display up; only the 3 s left in the game send it away.
    const Case cases[] = {{"reset above five", 35.0f, 600.0f, kAnimTimerValid},
                          {"paused", 4.0f, 600.0f, kAnimTimerValid | kAnimTimerPaused},
                          {"paused above", 4.0f, 600.0f, kAnimTimerValid | kAnimTimerAncestorPaused},
                          {"game clock first", 5.0f, 3.0f, kAnimTimerValid}};
    for (const Case& c : cases) {
        Hud_InitShotClock();
        g_GameClock = 600.0f;
        g_ShotClockNode.flags = kAnimTimerValid;
        g_ShotClock = 4.0f;
        Run(1.0f);
        ASSERT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_SHOWN)) << c.what;
        // This call also sets the last value shown, which the later check builds on, so it has to
        // come before the clock is changed.
        EXPECT_EQ(Hud_TakeShotClockValue(), 4) << c.what;
        g_ShotClock = c.shot;
        g_GameClock = c.game;
        g_ShotClockNode.flags = c.flags;
        Hud_UpdateShotClock(kFrame);
        EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_FADING_OUT)) << c.what;
        // No value below the last one shown (4): 00 until it has gone.
        EXPECT_EQ(Hud_TakeShotClockValue(), 0) << c.what;
        // Longer than the full fade of five ninths of a second, so the display must have reached
        // hidden.
        Run(0.6f);
        EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_HIDDEN)) << c.what;
        EXPECT_FLOAT_EQ(g_HudShotClock.alpha, 0.0f) << c.what;
    }
}

TEST_F(HudShotClockTest, TheOverrideFreezesTheTestsButNotTheFades)
{
    g_ShotClock = 35.0f;
    Hud_SetShotClockVisible(1);
    Run(1.0f);
    EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_SHOWN)) << "35 on the clock, but the move holds it";
    Hud_SetShotClockVisible(0);
    Run(1.0f);
    EXPECT_EQ(g_HudShotClock.state, uint32_t(HUD_SHOTCLOCK_HIDDEN));
}

// ---- Score bug ---------------------------------------------------------------------

class HudScoreBugTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = g_GameSettings;
        g_GameSettings.GameType = kGameTypeExhibition;
        g_GameSettings.Reserved208 = 0;
        while (Director_IsChannelBusy(kDirectorChannelOverlay))
            Director_ReleaseChannel(kDirectorChannelOverlay);
        Overlay_InitModule();
        g_PauseCount = 0;
        savedGameClock = g_GameClock;
        g_GameClock = 600.0f;
        savedHome = g_HomeTeam.gameState;
        savedAway = g_AwayTeam.gameState;
        // The teams point into this fixture while a test runs, which lets it set scores through
        // home and away. TearDown must put the old pointers back before these members are
        // destroyed.
        g_HomeTeam.gameState = &home;
        g_AwayTeam.gameState = &away;
        Hud_InitScoreBug();
    }
    void TearDown() override
    {
        Hud_DeinitScoreBug();
        g_GameSettings = saved;
        g_HomeTeam.gameState = savedHome;
        g_AwayTeam.gameState = savedAway;
        g_GameClock = savedGameClock;
        Overlay_InitModule();
        while (Director_IsChannelBusy(kDirectorChannelOverlay))
            Director_ReleaseChannel(kDirectorChannelOverlay);
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            Hud_UpdateScoreBug(kFrame);
    }
    GameSettings saved;
    TeamGameState home{}, away{};
    TeamGameState *savedHome = nullptr, *savedAway = nullptr;
    float savedGameClock = 0.0f;
};

TEST_F(HudScoreBugTest, ItOpensWhileWantedAndGivesWayToADirectorOverlay)
{
    // Updates alone never open the bug: it has to be asked for first. The request then outlasts an
    // interruption, which is why the bug returns below after the channel is released without a
    // second Hud_ShowScoreBug.
    Run(0.5f);
    EXPECT_FALSE(Hud_IsScoreBugOpen()) << "not wanted yet";
    Hud_ShowScoreBug();
    Hud_UpdateScoreBug(kFrame);
    EXPECT_TRUE(Hud_IsScoreBugOpen());
    const OverlayInstance& i = g_HudScoreBug.instance;
    EXPECT_EQ(i.scene.anchor, 10u);
    EXPECT_EQ(i.scene.style, &g_HudScoreBug.style);
    EXPECT_STREQ(g_HudScoreBug.style.nodeName, "SCORE_FLEXIBLE");
    EXPECT_EQ(g_HudScoreBug.style.colors[5], 0x80ffffffu);
    EXPECT_EQ(i.scene.columnCount, 3u);
    EXPECT_EQ(i.scene.rowCount, 2u);
    EXPECT_EQ(i.scene.columns[2].justify, 5u);

    Director_HoldChannel(kDirectorChannelOverlay);
    Hud_UpdateScoreBug(kFrame);
    EXPECT_FALSE(Hud_IsScoreBugOpen()) << "a director overlay is on";
    Director_ReleaseChannel(kDirectorChannelOverlay);
    Hud_UpdateScoreBug(kFrame);
    EXPECT_TRUE(Hud_IsScoreBugOpen()) << "back the frame after the channel is free";

    Hud_HideScoreBug();
    Hud_UpdateScoreBug(kFrame);
    EXPECT_FALSE(Hud_IsScoreBugOpen());
}

TEST_F(HudScoreBugTest, WithAutoHideItLeavesFiveSecondsAfterACallUpOnlyAboveTwoMinutes)
{
    g_GameSettings.Reserved208 = 1;
    // Ten seconds above the two-minute limit, and nothing here runs the clock down. The two runs
    // end 4.9 s and 5.1 s after the call, on either side of the five seconds. Each new
    // Hud_ShowScoreBug starts that time again.
    g_GameClock = 130.0f;
    Hud_ShowScoreBug();
    Run(4.9f);
    EXPECT_TRUE(Hud_IsScoreBugOpen());
    Run(0.2f);
    EXPECT_FALSE(Hud_IsScoreBugOpen()) << "5 s after the last basket";
    Run(2.0f);
    EXPECT_TRUE(g_HudScoreBug.instance.endTime <= g_HudScoreBug.instance.time) << "gone";
    Hud_ShowScoreBug();   // the next basket
    Hud_UpdateScoreBug(kFrame);
    EXPECT_TRUE(Hud_IsScoreBugOpen());
    EXPECT_EQ(g_HudScoreBug.instance.phase, OVERLAY_PHASE_INTRO);
    ASSERT_NE(g_HudScoreBug.instance.transitionNames[OVERLAY_PHASE_INTRO], nullptr);
    EXPECT_EQ(std::u16string(g_HudScoreBug.instance.transitionNames[OVERLAY_PHASE_INTRO]), u"OPENUP");

    g_GameClock = 100.0f;
    Run(10.0f);
    EXPECT_TRUE(Hud_IsScoreBugOpen()) << "below two minutes it never hides by itself";
}

TEST_F(HudScoreBugTest, InTheStreetGameTheClockColumnIsFiveWideAndItStaysNearTheGamePoint)
{
    g_GameSettings.GameType = kGameTypeRidOva;
    g_GameSettings.Reserved208 = 1;
    g_GameSettings.OptStreetGamePoint = 21;
    g_GameClock = 600.0f;
    // One side near the target is enough: 19 + 2 reaches 21, whatever the other has. At 18 the sum
    // is 20, and as the five seconds passed long ago, a single update is then enough to send the
    // bug away. The 600 s on the clock rule out the two-minute exception.
    home.Score = 19;
    away.Score = 3;
    Hud_ShowScoreBug();
    Run(8.0f);
    EXPECT_TRUE(Hud_IsScoreBugOpen()) << "19 + 2 reaches the game point";
    EXPECT_EQ(g_HudScoreBug.instance.scene.columns[0].width, 5u);
    home.Score = 18;
    Run(kFrame);
    EXPECT_FALSE(Hud_IsScoreBugOpen());
}

// ---- End-of-period timers ----------------------------------------------------------

class HudPeriodEndTest : public HudScoreBugTest {
protected:
    // One game frame in the order the timers need: the overlay update moves them on, then the
    // HUD's update lets go of those that have ended.
    void Frame()
    {
        Overlay_UpdateAll(kFrame);
        Hud_UpdatePeriodEnd(kFrame);
    }
};

TEST_F(HudPeriodEndTest, TheTimersRunOnceAFrameForTheirTwoOrThirtyFiveSeconds)
{
    Hud_InitPeriodEnd();
    Hud_StartPeriodEnd(0, HUD_PERIOD_END_GAME_LOAD);
    ASSERT_NE(g_HudPeriodEnd.timers[0], nullptr);
    ASSERT_NE(g_HudPeriodEnd.timers[1], nullptr);
    const OverlayInstance& t1 = *g_HudPeriodEnd.timers[1];
    EXPECT_EQ(t1.scene.anchor, 9u);
    EXPECT_FLOAT_EQ(t1.scene.offsetX, -20.0f);
    EXPECT_FLOAT_EQ(t1.scene.offsetY, -130.0f);
    EXPECT_FLOAT_EQ(t1.fadeTime, 1.0f);
    EXPECT_TRUE(Director_IsChannelBusy(kDirectorChannelOverlay)) << "they hold the overlay channel";
    // 115 frames are 1.92 s, just short of the two seconds, and the ten that follow reach 2.08 s.
    // Timers moved on by both updates would be gone after about sixty frames.
    for (int f = 0; f < 115; ++f)
        Frame();
    EXPECT_NE(g_HudPeriodEnd.timers[0], nullptr) << "a game-time step on top must not run them out early";
    for (int f = 0; f < 10; ++f)
        Frame();
    EXPECT_EQ(g_HudPeriodEnd.timers[0], nullptr);
    EXPECT_EQ(g_HudPeriodEnd.timers[1], nullptr);

    Hud_StartPeriodEnd(1, HUD_PERIOD_END_TEAM_COMPARISON);
    EXPECT_FLOAT_EQ(g_HudPeriodEnd.timers[0]->endTime, 35.0f);
    EXPECT_EQ(g_HudPeriodEnd.mode, int32_t(HUD_PERIOD_END_TEAM_COMPARISON));
    Hud_ClearPeriodEnd();
    for (int f = 0; f < 5; ++f)
        Frame();
    EXPECT_EQ(g_HudPeriodEnd.timers[0], nullptr) << "cleared by the pre-game sequence";
}

TEST_F(HudPeriodEndTest, ATimerWhoseSlotAnotherOverlayTakesIsForgotten)
{
    Hud_InitPeriodEnd();
    Hud_StartPeriodEnd(1, HUD_PERIOD_END_SCORE);
    OverlayInstance* a = g_HudPeriodEnd.timers[0];
    OverlayInstance* b = g_HudPeriodEnd.timers[1];
    // 30 s on, the timers are the slots nearest their end: an overlay
    // opened when all three are busy takes one of them.
    for (int f = 0; f < 1800; ++f)
        Frame();
    Overlay_Open(nullptr);                            // the free slot
    OverlayInstance* taken = Overlay_Open(nullptr);   // takes a timer's slot
    ASSERT_TRUE(taken == a || taken == b);
    // The HUD's pointer still leads to a running instance, but one that now belongs to another
    // overlay. Being non-null and unfinished therefore proves nothing, and the HUD has to notice
    // the change within this frame.
    Frame();
    OverlayInstance* kept = taken == a ? b : a;
    const int takenIndex = taken == a ? 0 : 1;
    EXPECT_EQ(g_HudPeriodEnd.timers[takenIndex], nullptr) << "the taken timer has ended and is let go";
    EXPECT_EQ(g_HudPeriodEnd.timers[1 - takenIndex], kept) << "the other one runs on";
    EXPECT_EQ(taken->panelClass, nullptr);
    // Still forgotten while the new overlay runs in that slot and after it ends.
    for (int f = 0; f < 120; ++f)
        Frame();
    EXPECT_EQ(g_HudPeriodEnd.timers[takenIndex], nullptr);
    // Closing the new overlay must not bring the timer back. By the last check the other timer has
    // run 1981 frames, about 33 s, so it is still inside its 35 s and has to be there.
    Overlay_Close(taken);
    for (int f = 0; f < 60; ++f)
        Frame();
    ASSERT_LE(taken->endTime, taken->time);
    EXPECT_EQ(g_HudPeriodEnd.timers[takenIndex], nullptr);
    EXPECT_EQ(g_HudPeriodEnd.timers[1 - takenIndex], kept);
}

TEST_F(HudPeriodEndTest, ThePracticeAndStreetGamesStartNoTimers)
{
    for (int type : {int(kGameTypePractice), int(kGameTypeRidOva)}) {
        g_GameSettings.GameType = type;
        // The game type is set before the start call because it decides whether timers are opened.
        // The open count shows that no overlay slot was used at all, not merely that the pointers
        // are null.
        Hud_InitPeriodEnd();
        Hud_StartPeriodEnd(1, HUD_PERIOD_END_SCORE);
        EXPECT_EQ(g_HudPeriodEnd.timers[0], nullptr) << type;
        EXPECT_EQ(Overlay_CountOpen(), 0) << type;
    }
}

} // namespace
