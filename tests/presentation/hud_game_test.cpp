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
