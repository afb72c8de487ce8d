// Immediate-mode drawing: the current colour, the primitives that continue
// across full buffers, the batches a frame's list gets and what the display
// shows of them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "gfx/golden_picture.h"
#include "gfx/mesh_machine.h"

namespace {

// Each colour byte c becomes (c + 1) / 2, with red in the low byte: 0xFF gives 128, and 0x00010203
// gives red 2, green 1 and blue 1. The top byte passes through unchanged, so a full channel and an
// alpha of 0x80 both end up as 128.
TEST(PrimColor, BytesAreHalvedRoundingUpAndAlphaIsKept)
{
    ZkPrim_InitModule();
    struct Case {
        uint32_t color;
        uint32_t r, g, b, a;
    };
    const Case cases[] = {
        {0xFF808080u, 64, 64, 64, 0xFF},
        {0x80FFFFFFu, 128, 128, 128, 0x80},
        {0x00010203u, 2, 1, 1, 0},
        {0x12000000u, 0, 0, 0, 0x12},
    };
    for (const Case& c : cases) {
        ZkPrim_SetColor(c.color);
        EXPECT_EQ(g_ZkPrim.rgba[0], c.r) << std::hex << c.color;
        EXPECT_EQ(g_ZkPrim.rgba[1], c.g) << std::hex << c.color;
        EXPECT_EQ(g_ZkPrim.rgba[2], c.b) << std::hex << c.color;
        EXPECT_EQ(g_ZkPrim.rgba[3], c.a) << std::hex << c.color;
    }
    // Float channels are scaled by 128, so 1.0 gives 128 and 0.5 gives 64. Alpha takes the same
    // scale here: 2.0 comes to 256 and is held at 255.
    const float f[4] = {1.0f, -0.5f, 0.5f, 2.0f};
    ZkPrim_SetColorF(f);
    EXPECT_EQ(g_ZkPrim.rgba[0], 128u);
    EXPECT_EQ(g_ZkPrim.rgba[1], 255u) << "a negative channel reads 255";
    EXPECT_EQ(g_ZkPrim.rgba[2], 64u);
    EXPECT_EQ(g_ZkPrim.rgba[3], 255u) << "256 is past the byte";
}

// Type and matrix can change only between Begin and End while no primitive is open. The first
// vertex opens a primitive and LastVertex closes it; a setter called at another time leaves the
// state as it was.
TEST(PrimState, CallsInTheWrongStateAreIgnored)
{
    ZkPrim_InitModule();
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    ZkPrim_SetType(kZkPrimLines);
    ZkPrim_SetMatrix(m);
    EXPECT_EQ(g_ZkPrim.type, 0u) << "outside a batch";
    EXPECT_EQ(g_ZkPrim.matrix, nullptr);
    ZkPrim_Begin(nullptr);
    EXPECT_EQ(g_ZkPrim.type, kZkPrimTriangleStrip);
    EXPECT_EQ(g_ZkPrim.rgba[0], 128u) << "Begin makes the colour opaque white";
    ZkPrim_Vertex(0, 0, 0);
    ZkPrim_SetMatrix(m);
    ZkPrim_SetType(kZkPrimLines);
    EXPECT_EQ(g_ZkPrim.matrix, nullptr) << "a primitive is open";
    EXPECT_EQ(g_ZkPrim.type, kZkPrimTriangleStrip);
    ZkPrim_Vertex(1, 0, 0);
    ZkPrim_LastVertex(0, 1, 0);
    ZkPrim_SetMatrix(m);
    // This compares pointers: the batch refers to the caller's array, so the array must stay alive
    // while the matrix is in use.
    EXPECT_EQ(g_ZkPrim.matrix, m) << "between primitives";
    ZkPrim_End();
    EXPECT_EQ(g_ZkPrim.inBatch, 0u);
}

class PrimDrawing : public meshtest::Scenes {
protected:
    void Register() override
    {
        meshtest::Scenes::Register();
        ZkPrim_InitModule();
        ZkMaterial_Init(&flat);
        // With this view, vertex x and y are display pixels, so a test can draw at (40, 40) and
        // look for the result at (42, 42).
        PixelView(&view);
    }

    // The picture after one frame of `draw`.
    GsPicture Draw(const std::function<void()>& draw)
    {
        Frame(&view, draw);
        GsPicture pic;
        Gs_ReadDisplay(&pic);
        return pic;
    }

    bool Clear(const GsPicture& pic, int x, int y) { return Near(Shown(pic, x, y), ClearColor(pic)); }
    // Pixel (1, 1) stands for the background, so a scene checked with Clear must leave that corner
    // unpainted. Red is packed into the low byte: (32, 0, 32) becomes 0x200020.
    uint32_t ClearColor(const GsPicture& pic)
    {
        const std::array<int, 3> c = Shown(pic, 1, 1);
        return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
    }

    ZkView view;
    ZkMaterial flat;
};

// Vertex x-positions of the buffer, to see what a send kept.
std::vector<float> BufferedX()
{
    std::vector<float> x;
    for (uint32_t i = 0; i < g_ZkPrim.count; ++i)
        x.push_back(g_ZkPrim.vertices[i].xyzw[0]);
    return x;
}

// The 65th vertex triggers the send, and what later vertices still depend on stays at the front of
// the buffer. A strip needs its last two vertices, a fan its centre and last, a line strip its
// last. Separate primitives keep only an unfinished remainder: 65 mod 2 = 1 for lines and sprites.
TEST_F(PrimDrawing, AFullBufferKeepsWhatContinuesEachKindOfPrimitive)
{
    struct Case {
        uint32_t type;
        std::vector<float> kept;   // x of the vertices left after vertex 65 (x = index)
    };
    const Case cases[] = {
        {kZkPrimTriangleStrip, {63, 64}},
        {kZkPrimTriangleFan, {0, 64}},
        {kZkPrimTriangles, {63, 64}},   // 65 mod 3 = 2
        {kZkPrimLines, {64}},
        {kZkPrimSprites, {64}},
        {kZkPrimLineStrip, {64}},
    };
    Frame(&view, [&] {
        for (const Case& c : cases) {
            ZkPrim_Begin(&flat);
            ZkPrim_SetType(c.type);
            // Read after Begin and compared as a difference, so what earlier cases sent does not
            // matter.
            const uint32_t batches = ZkPrim_GetStats().batches;
            for (int i = 0; i < 65; ++i)
                ZkPrim_Vertex(float(i), 0, 5);
            EXPECT_EQ(ZkPrim_GetStats().batches, batches + 1) << "type " << c.type;
            EXPECT_EQ(ZkPrim_GetStats().lastCount, 65u);
            EXPECT_EQ(BufferedX(), c.kept) << "type " << c.type;
            ZkPrim_LastVertex(65, 0, 5);
            EXPECT_EQ(g_ZkPrim.count, 0u);
            ZkPrim_End();
        }
    });
}

TEST_F(PrimDrawing, APrimitiveShortOfItsVerticesSendsNothing)
{
    Frame(&view, [&] {
        ZkPrim_Begin(&flat);
        const uint32_t batches = ZkPrim_GetStats().batches;
        // Checking the write pointer as well as the batch count also catches words written to the
        // list without a counted batch.
        const uint32_t at = g_ZkDmaLists[0].writePointer;
        ZkPrim_Vertex(0, 0, 5);
        ZkPrim_LastVertex(10, 0, 5);
        // LastVertex closed the two-vertex strip although nothing was sent, so the type may change
        // here. The line then gets one of its two vertices.
        ZkPrim_SetType(kZkPrimLines);
        ZkPrim_LastVertex(10, 0, 5);
        EXPECT_EQ(ZkPrim_GetStats().batches, batches);
        EXPECT_EQ(g_ZkDmaLists[0].writePointer, at);
        ZkPrim_End();
    });
}

TEST_F(PrimDrawing, ColoursGoInTheSmallestFormThatKeepsThem)
{
    ZkMaterial blended;
    ZkMaterial_Init(&blended);
    // Blending makes alpha matter. The same colours can need a larger form with this material than
    // with the flat one.
    ZkMaterial_SetBlendMode(&blended, kZkBlendAlpha);
    struct Case {
        ZkMaterial* material;
        uint32_t colors[3];
        uint32_t format;
    };
    // The comparison uses halved colours: 0x40808080 becomes grey 64 with alpha 64, so one byte
    // serves for all four channels, while 0x30808080 has alpha 48 against grey 64 and needs form
    // 2. One vertex is enough to raise the form of the whole batch, as the single alpha of 0x40
    // does.
    const Case cases[] = {
        {&blended, {0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu}, 0},   // white, opaque: one byte
        {&flat, {0x20808080u, 0x80404040u, 0x00FFFFFFu}, 0},      // greys, alpha unused
        {&flat, {0x80FF0000u, 0x8000FF00u, 0x800000FFu}, 1},
        {&blended, {0x80FF0000u, 0x0000FF00u, 0x800000FFu}, 1},   // alphas 0 and opaque only
        {&blended, {0x40FF0000u, 0x8000FF00u, 0x800000FFu}, 2},
        {&blended, {0x40808080u, 0x40808080u, 0x40808080u}, 0},   // grey with alpha equal to it
        {&blended, {0x30808080u, 0x30808080u, 0x30808080u}, 2},   // grey, but alpha differs
    };
    Frame(&view, [&] {
        for (const Case& c : cases) {
            ZkPrim_Begin(c.material);
            ZkPrim_SetColor(c.colors[0]);
            ZkPrim_Vertex(10, 10, 5);
            ZkPrim_SetColor(c.colors[1]);
            ZkPrim_Vertex(20, 10, 5);
            ZkPrim_SetColor(c.colors[2]);
            ZkPrim_LastVertex(10, 20, 5);
            ZkPrim_End();
            EXPECT_EQ(ZkPrim_GetStats().lastColorFormat, c.format) << std::hex << c.colors[0];
        }
    });
}

// Vertices 0 to 64 go in the first batch; 63 and 64 are kept and lead the 15 remaining ones in the
// second. Without them the band would have a hole at y = 110 from about x = 492 to 507.
TEST_F(PrimDrawing, AStripLongerThanABufferDrawsWithoutAGap)
{
    // A band of 80 vertices from x = 20 to 612: two batches.
    const GsPicture pic = Draw([&] {
        ZkPrim_Begin(&flat);
        ZkPrim_SetColor(0x800000FFu);
        for (int i = 0; i < 40; ++i) {
            ZkPrim_Vertex(20.0f + 15.0f * float(i), 100, 5);
            if (i == 39)
                ZkPrim_LastVertex(20.0f + 15.0f * float(i), 120, 5);
            else
                ZkPrim_Vertex(20.0f + 15.0f * float(i), 120, 5);
        }
        ZkPrim_End();
    });
    // At y = 110 each triangle is 7.5 pixels wide, so a step of 7 samples every one of them,
    // including those at the seam.
    for (int x = 25; x < 600; x += 7)
        EXPECT_TRUE(Near(Shown(pic, x, 110), 0x0000FF)) << "x " << x;
    EXPECT_TRUE(Clear(pic, 300, 125));
}

TEST_F(PrimDrawing, EveryKindOfPrimitiveDrawsTheGoldenPicture)
{
    ZkTexture check;
    MakeSolid(&check, 64, 64, 0x80FFFFFFu);
    // Squares of 8 texels alternate, and the one at texel (0, 0) stays white.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (((x / 8) + (y / 8)) & 1)
                ZkTexture_SetPixel(&check, x, y, 0, 0, 0x80204080u);
    ZkMaterial textured;
    ZkMaterial_Init(&textured);
    ZkMaterial_SetTexture(&textured, &check);
    ZkMaterial glass;
    ZkMaterial_Init(&glass);
    ZkMaterial_SetBlendMode(&glass, kZkBlendAlpha);
    // The translation sits in elements 12 to 14, so vertices from (-30, -20) to (30, 20) land on
    // (370, 280) to (430, 320).
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 400, 300, 0, 1};

    const GsPicture pic = Draw([&] {
        ZkPrim_Begin(&flat);
        // A quad with a colour per corner.
        ZkPrim_SetColor(0x800000FFu);
        // Corners follow strip order: top left, top right, bottom left, bottom right. Each takes
        // the colour set just before it.
        ZkPrim_Vertex(40, 40, 5);
        ZkPrim_SetColor(0x8000FF00u);
        ZkPrim_Vertex(160, 40, 5);
        ZkPrim_SetColor(0x80FF0000u);
        ZkPrim_Vertex(40, 140, 5);
        ZkPrim_SetColor(0x80FFFFFFu);
        ZkPrim_LastVertex(160, 140, 5);
        // A hexagon as a fan: another type between primitives of a batch.
        ZkPrim_SetType(kZkPrimTriangleFan);
        ZkPrim_SetColor(0x8000FFFFu);
        ZkPrim_Vertex(260, 90, 5);
        // Seven rim points make six triangles: the last point repeats the first at a full turn and
        // closes the hexagon.
        for (int i = 0; i <= 6; ++i) {
            const float a = float(i) * 3.14159265f / 3.0f;
            const float x = 260 + 50 * std::cos(a), y = 90 + 50 * std::sin(a);
            if (i == 6)
                ZkPrim_LastVertex(x, y, 5);
            else
                ZkPrim_Vertex(x, y, 5);
        }
        ZkPrim_End();

        ZkPrim_Begin(&flat);
        ZkPrim_SetType(kZkPrimLines);
        ZkPrim_SetColor(0x80FFFF00u);
        for (int i = 0; i < 8; ++i) {
            ZkPrim_Vertex(340.0f + 10.0f * float(i), 40, 5);
            if (i == 7)
                ZkPrim_LastVertex(380.0f + 10.0f * float(i), 140, 5);
            else
                ZkPrim_Vertex(380.0f + 10.0f * float(i), 140, 5);
        }
        ZkPrim_End();

        ZkPrim_Begin(&flat);
        ZkPrim_SetType(kZkPrimTriangles);
        ZkPrim_SetColor(0x80FF00FFu);
        ZkPrim_Vertex(480, 40, 5);
        ZkPrim_Vertex(600, 40, 5);
        ZkPrim_Vertex(540, 140, 5);
        // A colour change inside an open primitive is allowed and affects only the vertices after
        // it, so the two triangles differ.
        ZkPrim_SetColor(0x80808080u);
        ZkPrim_Vertex(480, 150, 5);
        ZkPrim_Vertex(600, 150, 5);
        ZkPrim_LastVertex(540, 200, 5);
        ZkPrim_End();

        // No colour is set because Begin has reset it to opaque white.
        ZkPrim_Begin(&textured);
        ZkPrim_SetTexCoord(0, 0);
        ZkPrim_Vertex(40, 220, 5);
        ZkPrim_SetTexCoord(1, 0);
        ZkPrim_Vertex(200, 220, 5);
        ZkPrim_SetTexCoord(0, 1);
        ZkPrim_Vertex(40, 380, 5);
        ZkPrim_SetTexCoord(1, 1);
        ZkPrim_LastVertex(200, 380, 5);
        ZkPrim_End();

        // Half-covering glass over the quad's right edge, and a sprite
        // placed by a matrix.
        ZkPrim_Begin(&glass);
        // Alpha 0x40 is half of the opaque 0x80. Blending mixes with what is already drawn, so the
        // glass must come after the quad and the fan, whose left tip at x = 210 it also covers.
        ZkPrim_SetColor(0x40FFFFFFu);
        ZkPrim_Vertex(120, 60, 4);
        ZkPrim_Vertex(220, 60, 4);
        ZkPrim_Vertex(120, 120, 4);
        ZkPrim_LastVertex(220, 120, 4);
        // Set after LastVertex, since an open primitive would make the call do nothing. The glass
        // quad before it stays unmoved.
        ZkPrim_SetMatrix(moved);
        // Opaque alpha lets this blended quad show its exact colour, which the check at (400, 300)
        // relies on.
        ZkPrim_SetColor(0x800080FFu);
        ZkPrim_Vertex(-30, -20, 5);
        ZkPrim_Vertex(30, -20, 5);
        ZkPrim_Vertex(-30, 20, 5);
        ZkPrim_LastVertex(30, 20, 5);
        ZkPrim_End();
    });
    EXPECT_TRUE(Near(Shown(pic, 42, 42), 0x0000FF));
    EXPECT_TRUE(Near(Shown(pic, 260, 90), 0x00FFFF));
    EXPECT_TRUE(Near(Shown(pic, 540, 60), 0xFF00FF));
    EXPECT_TRUE(Near(Shown(pic, 400, 300), 0x0080FF)) << "the matrix moved the last quad";
    EXPECT_TRUE(Clear(pic, 400, 250));
    // The quad shows 64 texels over 160 pixels, so a square covers 20 pixels and this point, 4
    // pixels in, lies well inside the first.
    EXPECT_TRUE(Near(Shown(pic, 44, 224), 0xFFFFFF)) << "the texture's first square";
    ZkTexture_FreePixels(&check);
    EXPECT_GOLDEN_PICTURE(pic, "prim_shapes.png");
}

} // namespace
