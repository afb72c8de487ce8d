// The screen view and the 2D helpers: sprites at their texture's size and
// thick two-coloured lines, seen on the display.
#include <gtest/gtest.h>

#include "Game/gfx/zkdraw.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkview.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"

namespace {

class ScreenDrawing : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ZkPrim_InitModule();
        ZkView_InitScreenView();
    }
    // Runs the callback inside one frame of the screen view and reads the display once that frame
    // is through, so the picture holds everything the callback drew.
    GsPicture Draw(const std::function<void()>& draw)
    {
        Frame(ZkView_GetScreenView(), draw);
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }
    // The background colour is sampled at (320, 420) instead of being written down here, so a test
    // that uses Clear must draw nothing on that pixel.
    bool Clear(const GsPicture& pic, int x, int y)
    {
        const std::array<int, 3> c = Shown(pic, 320, 420);
        return Near(Shown(pic, x, y), uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16);
    }
};

TEST_F(ScreenDrawing, TheScreenViewIsThePixelsOfTheScreenNearestAtDepthOne)
{
    ZkView* v = ZkView_GetScreenView();
    EXPECT_EQ(v->perspective, 0);
    EXPECT_EQ(v->width, 640.0f);
    EXPECT_EQ(v->height, 448.0f);
    // The defaults switch the depth test and depth writes on, which the overlap of the two large
    // quads below depends on.
    ZkMaterial_Init(ZkView_GetScreenMaterial());
    // Corners of the screen, and depth: z = 1 is drawn over z = 999 whatever
    // the order.
    const GsPicture pic = Draw([] {
        // The corners go in strip order, top left, top right, bottom left, bottom right; going
        // round the edge would fold the two triangles over each other.
        auto quad = [](float x0, float y0, float x1, float y1, float z, uint32_t color) {
            ZkPrim_Begin(ZkView_GetScreenMaterial());
            ZkPrim_SetColor(color);
            ZkPrim_Vertex(x0, y0, z);
            ZkPrim_Vertex(x1, y0, z);
            ZkPrim_Vertex(x0, y1, z);
            ZkPrim_LastVertex(x1, y1, z);
            ZkPrim_End();
        };
        quad(0, 0, 4, 4, 5, 0x800000FFu);
        quad(636, 444, 640, 448, 5, 0x8000FF00u);
        quad(100, 100, 200, 200, 1, 0x80FF0000u);
        // White comes last but lies at 999, so blue can survive at (150, 150) only through the
        // depth test.
        quad(100, 100, 200, 200, 999, 0x80FFFFFFu);
    });
    EXPECT_TRUE(Near(Shown(pic, 0, 0), 0x0000FF));
    EXPECT_TRUE(Near(Shown(pic, 3, 3), 0x0000FF));
    EXPECT_TRUE(Clear(pic, 5, 5));
    EXPECT_TRUE(Near(Shown(pic, 639, 447), 0x00FF00));
    EXPECT_TRUE(Clear(pic, 634, 442));
    EXPECT_TRUE(Near(Shown(pic, 150, 150), 0xFF0000));
}

TEST_F(ScreenDrawing, SpritesAndThickLinesCoverWhatTheyShould)
{
    ZkTexture t;
    MakeSolid(&t, 32, 16, 0x80FFFFFFu);
    const GsPicture pic = Draw([&] {
        const float centre[3] = {100, 100, 5};
        ZkDraw_SpriteQuad(centre, &t, 0x80FF8040u);
        const float a[3] = {200, 10, 5}, b[3] = {300, 10, 5};
        ZkDraw_ThickLine(a, b, 0x800000FFu, 0x80FF0000u, 4);
        const float c[3] = {400, 300, 5};
        ZkDraw_ThickLine(c, c, 0x80FFFFFFu, 0x80FFFFFFu, 40);   // no direction: nothing
        const float d[3] = {400, 100, 5}, e[3] = {600, 400, 5};
        // No pixel check below touches this slanted line; the golden picture is what covers it.
        ZkDraw_ThickLine(d, e, 0x8000FF00u, 0x80FFFF00u, 12);
    });
    // The texture has to live until Draw returns, because the frame that samples it is drawn in
    // there.
    ZkTexture_FreePixels(&t);
    // The sprite covers x 84 .. 116 and y 92 .. 108.
    EXPECT_TRUE(Near(Shown(pic, 85, 93), 0xFF8040));
    EXPECT_TRUE(Near(Shown(pic, 115, 107), 0xFF8040));
    EXPECT_TRUE(Clear(pic, 82, 100));
    EXPECT_TRUE(Clear(pic, 118, 100));
    EXPECT_TRUE(Clear(pic, 100, 90));
    EXPECT_TRUE(Clear(pic, 100, 110));
    // The line covers y 8 .. 12, red at its start and blue at its end.
    EXPECT_TRUE(Near(Shown(pic, 202, 9), 0x0000FF, 24));
    // The colour slides along the line, hence the tolerance of 24: at x = 298 it is 98 % blue,
    // about 250, with some 5 of red left.
    EXPECT_TRUE(Near(Shown(pic, 298, 11), 0xFF0000, 24));
    EXPECT_TRUE(Clear(pic, 250, 6));
    EXPECT_TRUE(Clear(pic, 250, 13));
    EXPECT_TRUE(Clear(pic, 400, 300));
    EXPECT_GOLDEN_PICTURE(pic, "draw_sprite_lines.png");
}

} // namespace
