// The overlays in a game on the default data set: the game's load sets up
// the broadcast style over the Shell package's template, an overlay opened
// in the seeded game fades in over its first half second of frames, holds
// the director's overlay channel and leaves after its life; the unload
// forgets the style.
#include <gtest/gtest.h>

#include <vector>

#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkscene.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/Overlay.h"
#include "support/loaded_game_fixture.h"

class OverlayGame : public LoadedGame {
protected:
    // The Shell's global package, loaded at start-up, holds the template.
    static void SetUpTestSuite()
    {
        LoadedGame::SetUpTestSuite();
        ZkScene_ChunkRegister();
        ZkRes_LoadPackage("SHELL_GLOBAL", "shellglobalassets.iff", &s_shellGlobal, nullptr, nullptr);
        ZkRes_WaitForLoads();
        // Only this package's scenes: the game's own load no scenes here.
        ZkScene_ChunkUnregister();
    }
    static void TearDownTestSuite()
    {
        ZkRes_UnloadPackage("SHELL_GLOBAL");
        LoadedGame::TearDownTestSuite();
    }
    static inline ZkResPackage s_shellGlobal{};
};

TEST_F(OverlayGame, AnOverlayInASeededGameFadesInOverItsFramesAndLeavesAfterItsLife)
{
    ASSERT_NE(ZkRes_FindItem("SHELL_GLOBAL", ZkRes_FourCC("SCNE"), "OverlayFrame"), nullptr);
    StartGame(kGameTypeExhibition);
    ZkRandom_SeedGlobal(20);
    ASSERT_EQ(Overlay_GetDefaultStyle(), &g_OverlayStyleDefault);
    ASSERT_NE(g_OverlayStyleDefault.node, nullptr) << "the game's load found the template";
    // The end-of-period timers the load starts hold two slots for 2 s.
    EXPECT_EQ(Overlay_CountOpen(), 2);
    Frames(125);
    EXPECT_EQ(Overlay_CountOpen(), 0);

    OverlayInstance* s = Overlay_Open(nullptr);
    OverlayScene_SetSectionSize(&s->scene, OVERLAY_SECTION_CONTENTS, 300.0f, 60.0f);
    std::vector<float> alphas;
    for (int f = 0; f < 36; ++f) {
        Frames(1);
        alphas.push_back(s->scene.alpha);
    }
    // Half a second of frames at 60 a second brings it up along the smoothstep.
    for (int f = 1; f < 29; ++f)
        EXPECT_GT(alphas[f], alphas[f - 1]) << "frame " << f;
    EXPECT_GT(alphas[0], 0.0f);
    EXPECT_LT(alphas[0], 0.01f);
    EXPECT_NEAR(alphas[14], 0.5f, 0.05f);
    for (int f = 30; f < 36; ++f)
        EXPECT_FLOAT_EQ(alphas[f], 1.0f) << "frame " << f;
    EXPECT_EQ(s->phase, OVERLAY_PHASE_HOLD);
    EXPECT_EQ(g_OverlayBlock.visible, 1u);
    EXPECT_TRUE(Director_IsChannelBusy(kDirectorChannelOverlay));
    // Placed at the foot of the screen, 448 - (30 + 0 + 42): the first
    // placement of the game still had the style's own Contents margins (a
    // fade lays the panel out once). The Contents is widened by an eighth
    // of its width on each side.
    const OverlaySection& c = s->scene.sections[OVERLAY_SECTION_CONTENTS];
    EXPECT_NEAR(c.left, 320.0f - 150.0f - 37.0f, 0.01f);
    EXPECT_NEAR(c.right, 320.0f + 150.0f + 37.0f, 0.01f);
    EXPECT_NEAR(c.top, 376.0f - 30.0f, 0.01f);
    EXPECT_NEAR(c.bottom, 376.0f + 30.0f, 0.01f);

    // 6.5 s in all: the last half second fades out, then it is gone.
    Frames(350);
    EXPECT_EQ(s->phase, OVERLAY_PHASE_EXTRO);
    EXPECT_LT(s->scene.alpha, 0.5f);
    EXPECT_EQ(Overlay_CountOpen(), 1);
    Frames(30);
    EXPECT_EQ(Overlay_CountOpen(), 0);
    EXPECT_EQ(g_OverlayBlock.visible, 0u);

    EndGame();
    EXPECT_EQ(Overlay_GetDefaultStyle(), nullptr);
    EXPECT_EQ(g_OverlayStyleDefault.node, nullptr);
}
