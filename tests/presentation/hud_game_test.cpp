// The HUD in a game on the default data set: the shot clock display is
// drawn as three quads, without its art too, and not at all without the
// "Shot Clock" rule; the end-of-period timers started at the game's load run out after
// their two seconds. (A whole seeded game's pictures: game_hud.cmake.)
#include <gtest/gtest.h>

#include "Game/core/zkrandom.h"
#include "Game/gfx/zkprim.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/Hud.h"
#include "Game/presentation/Overlay.h"
#include "Game/sim/SimTimer.h"
#include "Game/anim/KAnim.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/data/Playbook.h"
#include "support/loaded_game_fixture.h"

// Without the graphics' texture chunks (the game's own start-up registers
// them) the display finds no art: its quads are drawn untextured.
class HudGame : public LoadedGame {};

TEST_F(HudGame, TheLoadsTimersRunOutAfterTwoSecondsAndTheDisplayDrawsWithoutItsArt)
{
    StartGame(kGameTypeExhibition);
    ZkRandom_SeedGlobal(123);
    Frames(1);   // the game loads
    ASSERT_NE(g_HudPeriodEnd.timers[0], nullptr) << "started at the game's load";
    Frames(125);
    EXPECT_EQ(g_HudPeriodEnd.timers[0], nullptr) << "two seconds of frames";
    EXPECT_EQ(g_HudPeriodEnd.timers[1], nullptr);

    // Shown: the plate and two digits, four vertices each, in the game's draw.
    g_HudShotClock.state = HUD_SHOTCLOCK_SHOWN;
    g_HudShotClock.alpha = 1.0f;
    const uint32_t start = ZkPrim_GetVertexCount();
    Hud_DrawShotClock();
    EXPECT_EQ(ZkPrim_GetVertexCount() - start, 12u);
    EXPECT_EQ(g_HudShotClock.displayed, Hud_GetShotClockValue());

    // Without the shot clock rule nothing is drawn, whatever the state.
    g_GameSettings.RuleShotClock = 0;
    g_HudShotClock.state = HUD_SHOTCLOCK_SHOWN;
    const uint32_t before = ZkPrim_GetVertexCount();
    Hud_DrawShotClock();
    EXPECT_EQ(ZkPrim_GetVertexCount(), before);
    g_GameSettings.RuleShotClock = 1;
}

// A game whose players move (the animations and playbooks the game's
// start-up loads), its frames played without pictures.
class HudPlayedGame : public PlayedGame {
protected:
    static bool Play()
    {
        if (Game_FlowGetTop(&g_GameFlow) != &g_InGameScreen)
            return false;
        Game_FlowUpdate(&g_GameFlow, 1.0f / 60.0f);
        return true;
    }
};

// With the "w/ Msg" coach settings the sides' calls of the seeded game put
// their captions up, " name " at the caller's top corner; with the game's own
// "w/o Msg" settings none shows. Free-throw practice opens its panel.
TEST_F(HudPlayedGame, TheSidesCallsShowTheirCaptionsOnlyWithTheWithMessageSettings)
{
    StartGame(kGameTypeExhibition);
    Seed(123);
    Play();
    const SideStrategySettings saved = g_SideStrategySettings;
    int shown = 0;
    for (int frame = 0; frame < 9000 && !shown && Play(); ++frame) {
        for (const HudPlayCallMessage& m : g_HudPlayCallMessages.sides)
            shown += m.instance != nullptr;
    }
    EXPECT_EQ(shown, 0) << "the game's own settings show no caption";

    for (int k = 4; k <= 6; ++k)
        g_SideStrategySettings.ints[k][0] = g_SideStrategySettings.ints[k][1] = 0;
    int side = -1;
    for (int frame = 0; frame < 30000 && side < 0 && Play(); ++frame) {
        for (int s = 0; s < 2; ++s) {
            const OverlayInstance* i = g_HudPlayCallMessages.sides[s].instance;
            if (i && i->endTime > i->time)
                side = s;
        }
    }
    ASSERT_GE(side, 0) << "a side called a play or a set";
    const HudPlayCallMessage& m = g_HudPlayCallMessages.sides[side];
    const std::u16string text(m.text);
    EXPECT_GE(text.size(), 3u);
    EXPECT_EQ(text.front(), u' ');
    EXPECT_EQ(text.back(), u' ');
    EXPECT_EQ(m.instance->scene.anchor, side == 0 ? 6u : 5u);
    EXPECT_EQ(m.instance->panelClass, &g_HudPlayCallMessageClass);
    Frames(30);   // through its fade-in
    const uint32_t before = ZkPrim_GetVertexCount();
    Overlay_DrawAll();
    EXPECT_GT(ZkPrim_GetVertexCount(), before) << "the caption's panel is drawn";
    g_SideStrategySettings = saved;
}

TEST_F(HudGame, FreeThrowPracticeOpensItsStatisticsPanelForTheWholeGame)
{
    const int32_t kind = g_GameSettings.OptPracticeKind;
    g_GameSettings.OptPracticeKind = 2;
    StartGame(kGameTypePractice);
    ZkRandom_SeedGlobal(123);
    Frames(2);
    OverlayInstance* i = g_HudFtStats.instance;
    ASSERT_NE(i, nullptr);
    Frames(600);
    EXPECT_GT(i->endTime, i->time) << "it never ends by itself";
    EXPECT_EQ(i->owner, &g_HudFtStats.desc);
    EXPECT_LE(g_HudFtStats.made, g_HudFtStats.attempts);
    EndGame();
    g_GameSettings.OptPracticeKind = kind;
}
