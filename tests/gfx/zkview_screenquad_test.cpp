/*
 * Checks the shared view and quad that ZkView_SetupScreenQuad prepares, once without a material
 * and once with one. Both tests pass the view from ZkView_GetScreenQuadView to
 * ExpectScreenQuadView, since the projection and camera must not depend on the material.
 */
#include <gtest/gtest.h>

#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkview.h"

namespace {

// The window starts at -320 and is 640 wide, so with the eye at x = 320 it spans world x 0 to 640;
// likewise y spans 0 to 480, growing downwards because up is -y.
void ExpectScreenQuadView(const ZkView* v)
{
    EXPECT_EQ(v->perspective, 0);
    float top, left, width, height, nearZ, farZ;
    ZkView_GetProjection(v, &top, &left, &width, &height, &nearZ, &farZ);
    EXPECT_EQ(top, 240.0f);
    EXPECT_EQ(left, -320.0f);
    EXPECT_EQ(width, 640.0f);
    EXPECT_EQ(height, 480.0f);
    EXPECT_EQ(nearZ, 1.0f);
    EXPECT_EQ(farZ, 1000.0f);
    const float pos[3] = {320, 240, 0}, fwd[3] = {0, 0, 1}, up[3] = {0, -1, 0}, right[3] = {1, 0, 0};
    // The camera matrix's columns are right, up and -forward.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v->eye[i], pos[i]);
        EXPECT_EQ(v->camera[i * 4 + 0], right[i]);
        EXPECT_EQ(v->camera[i * 4 + 1], up[i]);
        EXPECT_EQ(v->camera[i * 4 + 2], -fwd[i]);
    }
}

TEST(ZkViewScreenQuad, WithoutAMaterialUsesAnOpaqueOneWithTheTexture)
{
    ZkTexture tex;
    ZkTexture_InitEmpty(&tex, 64, 32, 32, 1);
    ZkScreenQuad* q = ZkView_SetupScreenQuad(nullptr, &tex);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->flags, 0);
    // The quad's size does not follow the 64 x 32 texture.
    EXPECT_EQ(q->width, 256.0f);
    EXPECT_EQ(q->height, 256.0f);
    ZkMaterial* m = q->material;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->texture.Get(), &tex);
    EXPECT_EQ(ZkMaterial_GetBlendMode(m), 0);
    EXPECT_EQ(m->zbuf >> 32 & 1, 0u); // depth writes on
    ExpectScreenQuadView(ZkView_GetScreenQuadView());
}

TEST(ZkViewScreenQuad, AGivenMaterialKeepsItsSettingsButWritesDepth)
{
    ZkTexture own, other;
    ZkTexture_InitEmpty(&own, 8, 8, 32, 1);
    ZkTexture_InitEmpty(&other, 16, 16, 32, 1);
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_SetTexture(&m, &own);
    ZkMaterial_SetBlendMode(&m, 2);
    ZkMaterial_SetDepthWrite(&m, 0);
    ZkScreenQuad* q = ZkView_SetupScreenQuad(&m, &other);
    EXPECT_EQ(q->material.Get(), &m);
    // The texture argument does not replace the material's own; only depth writing, turned off
    // above, comes back on.
    EXPECT_EQ(m.texture.Get(), &own);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 2);
    EXPECT_EQ(m.zbuf >> 32 & 1, 0u);
    EXPECT_EQ(q->width, 256.0f);
    ExpectScreenQuadView(ZkView_GetScreenQuadView());
}

} // namespace
