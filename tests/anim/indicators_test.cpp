// On-court indicators: the off-screen arrow's place, the latch, the spin,
// the label texts, and what the markers draw over a court seen through a
// perspective camera with the default data set's art and fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/anim/Indicators.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"
#include "Game/teamai/UserControl.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"
#include "lib/indicator_art.h"
#include "support/disc_file.h"

namespace {

// The rows fit a 640 by 448 screen with the arrow held 64 pixels inside it, so x stays within 64
// to 576 and y within 64 to 384: a point at 900, 224 puts the arrow at 576, 224.
TEST(IndicatorArrow, OffScreenPointsArePinnedAndTurnedTowardThePlayer)
{
    struct Case {
        float sx, sy, w;
        bool drawn;
        float x, y;
        // A full turn is 65536, clockwise from straight up: 0 up, 16384 right, 32768 down, 49152
        // left.
        int32_t angle;   // -1: not checked
    };
    // In the two rows with a negative w the mirrored point is 320 - sx, 224 - sy. So 420, 274
    // becomes -100, -50, which is off screen and pinned to 64, 64, while 100, 100 becomes 220, 124
    // and needs no arrow.
    const Case cases[] = {
        {320, 224, 100, false, 0, 0, -1},
        {1, 447, 100, false, 0, 0, -1},          // strictly inside
        {0, 224, 100, true, 64, 224, 49152},     // on the left edge: out, pointing left
        {900, 224, 100, true, 576, 224, 16384},  // to the right
        {320, -500, 100, true, 320, 64, 0},      // above
        {320, 900, 100, true, 320, 384, 32768},  // below
        // Behind the camera the point is mirrored through (w/2, h/2)... and
        // pinned at (64, 64) when it lands off screen.
        {420, 274, -5, true, 64, 64, -1},
        {100, 100, -5, false, 0, 0, -1},         // mirrored to (220, 124): on screen
    };
    for (const Case& c : cases) {
        float x = 0, y = 0;
        int32_t a = 0;
        EXPECT_EQ(Ind_PlaceArrow(c.sx, c.sy, c.w, &x, &y, &a), c.drawn) << c.sx << ", " << c.sy;
        // With no arrow to draw, the outputs are not compared, so the zeros in those rows are just
        // fillers.
        if (!c.drawn)
            continue;
        EXPECT_FLOAT_EQ(x, c.x) << c.sx << ", " << c.sy;
        EXPECT_FLOAT_EQ(y, c.y) << c.sx << ", " << c.sy;
        if (c.angle >= 0) {
            // The mask folds a negative angle into one turn, so -16384 compares as 49152. The
            // tolerance of 64 is about a third of a degree.
            EXPECT_NEAR(a & 0xFFFF, c.angle, 64) << c.sx << ", " << c.sy;
        }
    }
}

TEST(IndicatorLatchAndSpin, TheLatchHoldsForItsDurationAndTheMarkerTurnsEveryThreeSeconds)
{
    Ind_Init();
    int a = 0, b = 0;
    struct Step {
        const void* player;
        int trigger;
        float now;
        int active;
    };
    // The steps share one latch, index 4, so their order matters. The trigger at 1.9 does not
    // extend the hold begun at 1.0, which is why 2.0 already reads 0. At 3.1 the latch set by a
    // would run until 4.0, yet b gets 0 because the latch belongs to the player who set it.
    const Step steps[] = {
        {&a, 0, 0.0f, 0}, {&a, 1, 1.0f, 1}, {&a, 0, 1.5f, 1}, {&a, 1, 1.9f, 1},   // held, not restarted
        {&a, 0, 2.0f, 0},                                                         // ends at 1.0 + 1.0
        {&a, 1, 3.0f, 1}, {&b, 0, 3.1f, 0},                                       // another player
    };
    for (const Step& s : steps)
        EXPECT_EQ(Ind_UpdateLatch(s.player, 4, s.trigger, s.now, 1.0f), s.active) << s.now;
    EXPECT_EQ(Ind_UpdateLatch(&a, 10, 1, 0.0f, 1.0f), 0) << "past the ten players";

    for (int rate : {30, 60}) {
        // Each rate starts from a fresh state; otherwise the half turn made at 30 frames a second
        // would be added to the one made at 60.
        Ind_Init();
        for (int i = 0; i < 3 * rate / 2; ++i)
            Ind_Update(1.0f / float(rate));
        // The tolerance is one unit per update. At 30 a second a step is 65536 / 90, about 728.2;
        // 45 steps cut to 728 would give 32760, which still passes.
        EXPECT_NEAR(int32_t(g_IndicatorState.spin), 32768, 3 * rate / 2) << "half a turn in 1.5 s at " << rate;
    }
}

TEST(IndicatorLabel, TheBallHolderTextOptionChoosesTheLabel)
{
    static ZkWChar name[] = u"Okafor";
    static ZkWChar empty[] = u"";
    PlayerRecord p{};
    p.lastName = name;
    p.jersey = 7;
    struct Case {
        int32_t option;
        uint8_t jersey;
        int slot;
        bool noName;
        std::u16string text;
    };
    // Option 0 gives the name, 1 the jersey and position, 2 the name and position, and 3 nothing.
    // Jersey 100 shows its last two digits. An empty name drops the comma too, but a slot past 5
    // has no position text and leaves the comma and space behind.
    const Case cases[] = {
        {0, 7, 1, false, u"Okafor"},
        {1, 7, 1, false, u"7, PG"},
        {1, 42, 5, false, u"42, C"},
        {1, 100, 3, false, u"00, SF"},
        {2, 7, 4, false, u"Okafor, PF"},
        {2, 7, 2, true, u"SG"},
        {1, 7, 6, false, u"7, "},
        {3, 7, 1, false, u""},
    };
    for (const Case& c : cases) {
        p.jersey = c.jersey;
        p.lastName = c.noName ? empty : name;
        ZkWChar out[64];
        Ind_FormatLabel(&p, c.slot, c.option, out, 64);
        EXPECT_EQ(std::u16string(out), c.text) << "option " << c.option;
    }
}

class IndicatorDrawing : public meshtest::Scenes {
protected:
    // The packages loaded in SetUp carry fonts and textures, so those chunk types have to be known
    // before loading starts.
    void Register() override
    {
        meshtest::Scenes::Register();
        ASSERT_TRUE(ZkFont_ChunkRegister());
        ASSERT_TRUE(ZkTexture_ChunkRegister());
        ZkPrim_InitModule();
        ZkText_InitModule();
    }
    void Unregister() override
    {
        // The indicator state points at loaded assets, so it is cleared first; the types then go
        // in the reverse of the order they were registered.
        Ind_Clear();
        ZkTexture_ChunkUnregister();
        ZkFont_ChunkUnregister();
        meshtest::Scenes::Unregister();
    }
    void SetUp() override
    {
        meshtest::Scenes::SetUp();
        // A failed ASSERT returns just from the function it is in, so a fatal failure in the base
        // SetUp has to be checked for here or the loads below would still run.
        if (HasFatalFailure())
            return;
        PackageWriter w;
        std::string error;
        ASSERT_TRUE(IndicatorArt_BuildPackage(&w, &error)) << error;
        ASSERT_EQ(Load("GAMEDATA", w.bytes), "");
        const std::vector<uint8_t> global = ReadDiscFile("global.iff");
        ASSERT_FALSE(global.empty());
        ASSERT_EQ(Load("GLOBAL", global), "");
        // This has to follow both loads, because it is where the state picks up its markers,
        // textures and font.
        Ind_Init();
        ZkView_InitPerspective(&court);
        // The camera stands 900 up and 1500 back along z, looking at the origin, so positive x is
        // to the right on screen.
        const float eye[3] = {0, 900, 1500}, at[3] = {0, 0, 0};
        ZkView_LookAt(&court, eye, at);
    }

    GsPicture Draw(const std::function<void()>& draw)
    {
        Frame(&court, draw);
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }
    std::array<int, 3> At(const GsPicture& pic, const float world[3])
    {
        float s[3];
        // Projecting with the view that Draw used keeps the sampled pixels on the markers if the
        // camera is moved.
        ZkView_WorldToScreen(&court, world, s);
        return Shown(pic, int(s[0]), int(s[1]));
    }

    ZkView court;
};

TEST_F(IndicatorDrawing, TheAssetsOfTheArtPackageAndTheHelpFontAreFound)
{
    EXPECT_NE(g_IndicatorState.ballHolderMarker, nullptr);
    EXPECT_NE(g_IndicatorState.floorTargetNode, nullptr);
    // ASSERT rather than EXPECT, since the next line reads through this pointer.
    ASSERT_NE(g_IndicatorState.playerTargetNode, nullptr);
    EXPECT_STREQ(g_IndicatorState.playerTargetNode->name.Get(), "group1");
    EXPECT_NE(g_IndicatorState.circleTexture, nullptr);
    EXPECT_NE(g_IndicatorState.arrowTexture, nullptr);
    EXPECT_EQ(g_IndicatorState.staminaBarBound, 1u);
    EXPECT_NE(g_IndicatorState.font, nullptr);
    EXPECT_EQ(g_IndicatorState.label.justify, uint32_t(kZkJustifyCentreOnPen));
    EXPECT_EQ(g_IndicatorState.label.shadowMode, 1u);
}

TEST_F(IndicatorDrawing, MarkersDrawAtTheirPlayersOnTheCourt)
{
    static ZkWChar name[] = u"Okafor";
    PlayerRecord p{};
    p.lastName = name;
    p.jersey = 23;
    g_GameSettings.OptBallHolderText = 0;
    const float holder[3] = {-300, 0, 200}, user[3] = {250, 0, 100}, far[3] = {3000, 0, 0};
    const float tag[3] = {-400, 250, -200}, tagOff[3] = {400, 250, -200};
    Con_InitPads();
    ASSERT_EQ(Con_GetIconButton(0, 1), 0) << "slot 1 is passed to with the first button";
    const GsPicture pic = Draw([&] {
        Ind_DrawBallHolderMarker(holder);
        Ind_DrawControllerCircle(user, 0);
        Ind_DrawLabel(user, &p, 1, 1.0f);
        Ind_DrawLabel(holder, &p, 2, 0.0f);
        Ind_DrawControllerCircle(far, 1);   // off to the right: the arrow only
        // A target is shown for a single draw, so each Show call must come before its Draw call in
        // the same frame.
        Ind_ShowFloorTarget(0, -300);
        Ind_DrawFloorTarget();
        Ind_ShowPlayerTarget(-100, 0);
        Ind_DrawPlayerTarget();
        // Over a team-mate: the glyph of the button that passes to him.
        g_GameSettings.OptPassTagIcon = 1;
        Ind_DrawPassGlyph(tag, 0, 1);
        // The option is read when the glyph is drawn, so one frame can hold both cases: tag with
        // the option on, tagOff with it off.
        g_GameSettings.OptPassTagIcon = 0;
        Ind_DrawPassGlyph(tagOff, 0, 1);
    });
    // The corner pixel, which no marker reaches, gives the background colour, packed with red in
    // the low byte for Near.
    const std::array<int, 3> clear = Shown(pic, 5, 5);
    const uint32_t clearRgb = uint32_t(clear[0]) | uint32_t(clear[1]) << 8 | uint32_t(clear[2]) << 16;
    // The star's point 40 cm out along x, the circle's ring 40 cm out, the
    // target ring 35 cm out.
    const float starTip[3] = {holder[0] + 36, 2, holder[2]};
    const float ring[3] = {user[0] + 38, 2, user[2]};
    const float target[3] = {35, 2, -300};
    EXPECT_FALSE(Near(At(pic, starTip), clearRgb, 8)) << "the ball holder's star";
    EXPECT_FALSE(Near(At(pic, ring), clearRgb, 8)) << "the controller circle";
    EXPECT_TRUE(Near(At(pic, user), clearRgb, 8)) << "the circle is hollow";
    EXPECT_FALSE(Near(At(pic, target), clearRgb, 8)) << "the floor target";
    // The far point is level with the origin the camera looks at, so it projects to the middle row
    // and its arrow is pinned at x 576. Two pixels are sampled, and one differing from the
    // background is enough.
    EXPECT_FALSE(Near(Shown(pic, 576, int(pic.height) / 2), clearRgb, 8) &&
                 Near(Shown(pic, 580, int(pic.height) / 2 - 4), clearRgb, 8))
        << "the arrow at the right edge";
    Con_ClearPads();
    EXPECT_FALSE(Near(At(pic, tag), clearRgb, 8)) << "the pass glyph";
    EXPECT_TRUE(Near(At(pic, tagOff), clearRgb, 8)) << "no glyph with the pass tags off";
    EXPECT_EQ(g_IndicatorState.floorTargetShown, 0u) << "a target lasts one draw";
    EXPECT_EQ(g_IndicatorState.playerTargetShown, 0u);
    EXPECT_GOLDEN_PICTURE(pic, "indicators_court.png");
}

TEST_F(IndicatorDrawing, TheStaminaBarFillsByTheStamina)
{
    static ZkWChar name[] = u"Ng";
    PlayerRecord p{};
    p.lastName = name;
    const float at[3] = {0, 0, 0};
    float s[3];
    const float floor[3] = {0, 2, 0};
    ZkView_WorldToScreen(&court, floor, s);
    // The bar lies under the label, one text line and 4 pixels below the projected floor point.
    const int barY = int(s[1] + g_IndicatorState.label.lineHeight + 4.0f);
    const int x0 = int(s[0]);
    struct Case {
        float stamina;
        int filledTo;   // pixels right of the bar's centre the green reaches (none: -27)
    };
    // The bar is 52 pixels wide and fills from the left, so the green ends at -26 + 52 x stamina
    // from the centre: 0 at half, 26 when full.
    for (const Case c : {Case{0.0f, -27}, Case{0.5f, 0}, Case{1.0f, 26}}) {
        const GsPicture pic = Draw([&] { Ind_DrawLabel(at, &p, 1, c.stamina); });
        const std::array<int, 3> left = Shown(pic, x0 - 24, barY);
        // Green must lead both red and blue by more than 40, so white or grey pixels do not count
        // as filled.
        const bool green = left[1] > left[0] + 40 && left[1] > left[2] + 40;
        EXPECT_EQ(green, c.filledTo > -24) << c.stamina;
        // Just the full bar gets the second sample, 24 pixels right of centre and 2 inside its
        // end.
        if (c.filledTo > 0) {
            const std::array<int, 3> right = Shown(pic, x0 + c.filledTo - 2, barY);
            EXPECT_GT(right[1], right[0] + 40) << "full: 52 pixels";
        }
    }
}

} // namespace
