// A started display with scenes: the package loader over its own disc
// folder, the white texture (and with it the GS state headers) and the mesh
// renderer with the VU1 manager, registered in the library's start-up order.
// Scenes the scene writer makes are loaded as chunks and drawn in real
// frames, which the display then shows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"
#include "gfx/render_machine.h"
#include "lib/package_writer.h"
#include "lib/scene_writer.h"
#include "support/package_fixture.h"

namespace meshtest {

constexpr uint64_t kQ1 = uint64_t(0x3F800000u) << 32;   // Q = 1.0 in RGBAQ

class Scenes : public PackageFixtureOn<rendertest::Machine> {
protected:
    void Register() override
    {
        ASSERT_EQ(ZkScene_ChunkRegister(), 1);
        ZkMaterial_CreateWhiteTexture();
        testing::internal::CaptureStdout();
        ZkMesh_InitModule();
        startLine = testing::internal::GetCapturedStdout();
    }
    void Unregister() override
    {
        ZkMesh_ShutdownModule();
        ZkMaterial_FreeWhiteTexture();
        ZkScene_ChunkUnregister();
    }

    // The description as one SCNE chunk of its own package; the loaded scene.
    ZkScene* LoadScene(const SceneDesc& d, const std::string& package = "DRAW")
    {
        std::vector<uint8_t> data;
        std::string error;
        EXPECT_TRUE(SceneWriter_BuildScene(d, &data, nullptr, &error)) << error;
        PackageWriter w;
        SceneWriter_AddChunk(&w, ZkRes_FourCC("SCNE"), d.name, data);
        EXPECT_EQ(Load(package, w.bytes), "");
        return static_cast<ZkScene*>(ZkRes_FindItem(package.c_str(), ZkRes_FourCC("SCNE"), d.name.c_str()));
    }

    // One frame: the view applied, the drawing, the end; then the vertical
    // blanks that draw it and show it.
    void Frame(ZkView* view, const std::function<void()>& draw)
    {
        ZkRender_BeginFrame();
        ZkView_Apply(view);
        draw();
        ZkRender_EndFrame();
        Vblank();
        Vblank();
    }

    // A view of the screen's pixels: world (x, y) is the pixel, y down, seen
    // from z = -500 looking along +z without perspective, one white light
    // from the viewer and ambient 0.25.
    static void PixelView(ZkView* view)
    {
        ZkView_InitOrthographic(view);
        ZkView_SetProjection(view, 224.0f, -320.0f, 640.0f, 448.0f, 1.0f, 1000.0f);
        const float pos[3] = {320.0f, 224.0f, -500.0f};
        const float fwd[3] = {0.0f, 0.0f, 1.0f};
        const float up[3] = {0.0f, -1.0f, 0.0f};
        const float right[3] = {1.0f, 0.0f, 0.0f};
        ZkView_SetFromAxes(view, pos, fwd, up, right);
        view->lightCount = 1;
        view->lights[0].direction[0] = 0.0f;
        view->lights[0].direction[1] = 0.0f;
        view->lights[0].direction[2] = -1.0f;
    }

    // A paged 32-bit texture of one colour (pixels from the main heap): 64 x
    // 64 is one chunk of GS memory, 128 x 64 two, 128 x 128 three.
    static void MakeSolid(ZkTexture* t, int width, int height, uint32_t rgba)
    {
        ZkTexture_InitEmpty(t, width, height, 32, 1);
        t->flags = kZkTexturePaged | kZkTextureLoaded;
        t->pagedLevels = 1;
        t->pixelBytes = uint32_t((width + 63) / 64) * uint32_t((height + 31) / 32) * 8192u;
        ASSERT_TRUE(ZkTexture_AllocPixels(t));
        ZkTexture_Fill(t, rgba);
    }

    // GS primitive coordinates of a screen pixel (the draw environments
    // centre the screen on 2048, 2048).
    static uint64_t Xy(int x, int y)
    {
        return uint64_t((2048 - 320 + x) * 16) | uint64_t((2048 - 224 + y) * 16) << 16;
    }

    // A flat sprite straight to the GS.
    static void FlatSprite(int x0, int y0, int x1, int y1, uint32_t rgba)
    {
        ASSERT_TRUE(ZkDma_HasRoom(4 + ZkDma_DirectBytes(5)));
        const uint64_t pairs[4][2] = {
            {kGsPrim, 6}, {kGsRgbaq, rgba | kQ1}, {kGsXyz2, Xy(x0, y0)}, {kGsXyz2, Xy(x1, y1)}};
        ZkDma_Word(kZkVifFlush);
        ZkDma_WriteDirectAd(pairs, 4);
    }

    // A sprite of the material's texture (texels 0 .. tw, th) in list 0: the
    // material applied, the GS state packet kicked by VU1, then the sprite.
    static void TexturedSprite(ZkMaterial* m, int x0, int y0, int x1, int y1, int tw, int th)
    {
        ZkRender_SelectList(0);
        ZkMaterial_Apply(m);
        ASSERT_TRUE(ZkDma_HasRoom(8 + ZkDma_DirectBytes(7)));
        ZkDma_Word(0x14000000u | ZkVu1_GetResidentAddress(1));   // MSCAL of the state kick
        ZkDma_Word(kZkVifFlush);
        const uint64_t uv1 = uint64_t(tw * 16) | uint64_t(th * 16) << 16;
        const uint64_t pairs[6][2] = {{kGsPrim, 6 | 1 << 4 | 1 << 8}, {kGsRgbaq, 0x80808080u | kQ1},
                                      {kGsUv, 0},                      {kGsXyz2, Xy(x0, y0)},
                                      {kGsUv, uv1},                    {kGsXyz2, Xy(x1, y1)}};
        ZkDma_WriteDirectAd(pairs, 6);
    }

    // Within `tolerance` of the colour on every channel (the 16-bit frame
    // buffer keeps five bits and dithers).
    static bool Near(const std::array<int, 3>& got, uint32_t rgb, int tolerance = 16)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(got[size_t(c)] - int((rgb >> (8 * c)) & 0xFF)) > tolerance)
                return false;
        return true;
    }

    // The picture the display shows: (r, g, b) of a pixel.
    static std::array<int, 3> Shown(const GsPicture& pic, int x, int y)
    {
        const uint8_t* p = &pic.rgb[(size_t(y) * size_t(pic.width) + size_t(x)) * 3];
        return {p[0], p[1], p[2]};
    }

    std::string startLine;
};

} // namespace meshtest
