/*
 * Checks that the material setters keep the GS register images, the flags and the GIF tags of a
 * material in step with each other. Most tests start from ZkMaterial_Init, call a few setters and
 * then pick single fields out of the images with Bits and the small readers built on it. Several
 * settings depend on one another: the blend mode decides the alpha test, the depth writes and the
 * sort layer, while colour alpha and textures can change the blend mode, so the order of the calls
 * matters. The last tests cover relocation, the white fallback texture and writing into a DMA
 * list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkrender.h"

namespace {

// The width must stay below 64, since a shift by 64 is undefined. Bits(0x121, 6, 3) is 0x121 >> 6
// = 4, masked with 7, which gives 4.
uint64_t Bits(uint64_t word, int shift, int width) { return (word >> shift) & ((1ull << width) - 1); }

struct TestFields {
    uint64_t atst, aref, zte, ztst;
};

TestFields TestOf(const ZkMaterial& m)
{
    return {Bits(m.test, 1, 3), Bits(m.test, 4, 8), Bits(m.test, 16, 1), Bits(m.test, 17, 2)};
}

int Layer(const ZkMaterial& m) { return int(Bits(m.flags, kZkMaterialLayerShift, 2)); }
// A mask, so 1 means that depth is not written.
int Zmsk(const ZkMaterial& m) { return int(Bits(m.zbuf, 32, 1)); }

TEST(Material, ANewMaterialHasTheDefaults)
{
    ZkMaterial m;
    // Filled with a pattern first, so a field that ZkMaterial_Init leaves out shows up as 0x5A
    // bytes and not as a zero that happens to be right.
    std::memset(&m, 0x5A, sizeof m);
    ZkMaterial_Init(&m);
    const TestFields t = TestOf(m);
    EXPECT_EQ(m.test & 1, 1u);     // ATE
    EXPECT_EQ(t.atst, 1u);         // always
    EXPECT_EQ(t.aref, 64u);        // (128 + 1) / 2
    EXPECT_EQ(t.zte, 1u);
    EXPECT_EQ(t.ztst, 2u);         // greater or equal
    EXPECT_EQ(Bits(m.test, 12, 4), 0u);
    // A, B and C are 2 and D is 0: the difference of A and B is zero, so the source colour comes
    // out unchanged.
    EXPECT_EQ(m.alpha, 0x2Au);
    EXPECT_EQ(m.dimx, 0x6071243571603524ull);
    EXPECT_EQ(m.tex1, 0x121u);     // LCM, MMAG linear, MMIN 4
    // The upper half is the write mask, where a set bit blocks writing. The top byte blocks alpha.
    EXPECT_EQ(m.frame, 0xFFull << 56);
    EXPECT_EQ(m.zbuf, 0u);
    EXPECT_EQ(m.clamp, 0u);
    EXPECT_EQ(m.fba, 0u);
    EXPECT_EQ(Layer(m), 0);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 0);
    EXPECT_EQ(Bits(m.flags, kZkMaterialFilterShift, 2), 2u);
    EXPECT_EQ(Bits(m.flags, kZkMaterialAlphaRefShift, 8), 128u);
    // Bit 14 switches on the tag's PRIM field, which starts at bit 15. Its low three bits are 4
    // here, a triangle strip, and 5 in the fan tag, so the two tags differ in bit 15 alone.
    EXPECT_EQ(m.stripTag, 0x302E4000u);
    EXPECT_EQ(m.fanTag, 0x302EC000u);
    EXPECT_EQ(m.texScale, 1.0f);
    EXPECT_EQ(m.scale2, 1.0f);
    EXPECT_EQ(m.texOffsetU, 0.0f);
    EXPECT_EQ(m.program, 0u);
    EXPECT_EQ(m.texture.Raw(), 0u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.color[i], 1.0f);
        EXPECT_EQ(m.color2[i], 1.0f);
    }
}

TEST(Material, BlendModesSetTheirImagesListAndDepthWrites)
{
    // With D as the frame colour, 0x44 mixes source and frame by source alpha, 0x48 adds the
    // source times its alpha, and 0x42 subtracts it.
    struct Case {
        int mode;
        uint64_t alpha;
        uint64_t atst, aref;
        int zmsk, layer;
        uint64_t dimx;
    } cases[] = {
        {0, 0x2A, 1, 64, 0, 0, 0x6071243571603524ull},
        {1, 0x44, 6, 64, 0, 0, 0x2031312020313120ull},   // cut-out: opaque list, tested at 64
        {2, 0x44, 6, 2, 1, 1, 0x2031312020313120ull},    // blended: alpha 2 or less is never written
        {3, 0x48, 6, 2, 1, 1, 0x2031312020313120ull},
        {4, 0x42, 6, 2, 1, 1, 0x2031312020313120ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ZkMaterial m;
        ZkMaterial_Init(&m);
        m.alpha |= 0x55ull << 32;   // FIX is cleared by every mode but 5
        ZkMaterial_SetBlendMode(&m, c.mode);
        EXPECT_EQ(ZkMaterial_GetBlendMode(&m), c.mode);
        EXPECT_EQ(m.alpha, c.alpha);
        EXPECT_EQ(TestOf(m).atst, c.atst);
        EXPECT_EQ(TestOf(m).aref, c.aref);
        EXPECT_EQ(Zmsk(m), c.zmsk);
        EXPECT_EQ(Layer(m), c.layer);
        EXPECT_EQ(m.dimx, c.dimx);
    }
}

TEST(Material, KeepModeLeavesAlphaButGoesTranslucent)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_SetBlendMode(&m, 3);
    // Puts a value into FIX that mode 5 has to leave alone, where the other modes would clear it.
    m.alpha |= 0x40ull << 32;
    const uint64_t before = m.alpha;
    ZkMaterial_SetBlendMode(&m, 5);
    EXPECT_EQ(m.alpha, before);
    EXPECT_EQ(Layer(m), 1);
    EXPECT_EQ(Zmsk(m), 1);
}

TEST(Material, AlphaTestAndReference)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_SetAlphaTest(&m, 6);
    ZkMaterial_SetAlphaRef(&m, 200.0f);
    EXPECT_EQ(TestOf(m).atst, 6u);
    EXPECT_EQ(TestOf(m).aref, 100u);
    ZkMaterial_SetAlphaRef(&m, 300.0f);   // the low eight bits of 300
    EXPECT_EQ(Bits(m.flags, kZkMaterialAlphaRefShift, 8), 44u);
    // A blended material keeps its own method when it is not "always".
    ZkMaterial_SetBlendMode(&m, 2);
    // The method was set to 6 above, so the material's own reference counts: (44 + 1) / 2 = 22.
    // Once the method goes back to "always", the blend mode brings its own test, with reference 2.
    EXPECT_EQ(TestOf(m).atst, 6u);
    EXPECT_EQ(TestOf(m).aref, 22u);
    ZkMaterial_SetAlphaTest(&m, 1);
    EXPECT_EQ(TestOf(m).aref, 2u);
}

TEST(Material, ColourAlphaTurnsTranslucentAndOnlyATextureTurnsBack)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    const float half[4] = {1, 1, 1, 0.5f};
    ZkMaterial_SetColor(&m, half);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 2);
    // Raising alpha to 1 does not undo the change to mode 2; binding a texture without alpha below
    // does, because that chooses the mode again.
    ZkMaterial_SetAlpha(&m, 1.0f);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 2);
    ZkTexture plain;
    ZkTexture_InitEmpty(&plain, 8, 8, 32, 3);
    ZkMaterial_SetTexture(&m, &plain);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 0);
    EXPECT_EQ(Bits(m.tex1, 2, 3), 2u);   // MXL = levels - 1
    EXPECT_TRUE(m.flags & kZkMaterialTextured);
    // Alpha in the second colour keeps it translucent.
    ZkMaterial_SetBlendMode(&m, 3);
    m.color2[3] = 0.5f;
    ZkMaterial_SetTexture(&m, nullptr);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 3);
    EXPECT_FALSE(m.flags & kZkMaterialTextured);
    EXPECT_EQ(Bits(m.tex1, 2, 3), 0u);
}

TEST(Material, ATextureOrPaletteWithAlphaTurnsTranslucent)
{
    // Only the palette carries the alpha flag; the texture itself has none, so the material must
    // look through to the palette.
    ZkClut alphaPalette{};
    alphaPalette.flags = kZkClutAlpha;
    ZkTexture paletted;
    ZkTexture_InitEmpty(&paletted, 16, 16, 8, 1);
    paletted.clut = &alphaPalette;
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_SetTexture(&m, &paletted);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 2);

    ZkTexture withAlpha;
    ZkTexture_InitEmpty(&withAlpha, 16, 16, 32, 1);
    withAlpha.flags |= kZkTextureAlpha;
    ZkMaterial_Init(&m);
    ZkMaterial_SetBlendMode(&m, 1);   // a cut-out stays a cut-out
    ZkMaterial_SetTexture(&m, &withAlpha);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 1);
}

TEST(Material, ASpecialLayerDrawsAdditivelyWithoutDepthOrFog)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    // Set before the texture is bound, because binding is what reads this bit and chooses the
    // additive mode.
    m.flags |= 1ull << kZkMaterialSpecialShift;
    m.stripTag |= kZkMaterialTagFog;
    m.fanTag |= kZkMaterialTagFog;
    ZkTexture t;
    ZkTexture_InitEmpty(&t, 8, 8, 32, 1);
    ZkMaterial_SetTexture(&m, &t);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&m), 3);
    EXPECT_EQ(Zmsk(m), 1);
    EXPECT_EQ(Layer(m), 0);   // the special layer keeps its list
    EXPECT_EQ(m.stripTag & kZkMaterialTagFog, 0u);
    EXPECT_EQ(m.fanTag & kZkMaterialTagFog, 0u);
}

TEST(Material, FilterAndMipBlendChooseTex1)
{
    // MMIN is 4 for the linear filter and 2 for the others, plus 1 with mip blending. Filter 2
    // alone counts as linear; 0, 1 and 3 give nearest.
    struct Case {
        int filter, trilinear;
        uint64_t mmag, mmin;
    } cases[] = {{2, 0, 1, 4}, {2, 1, 1, 5}, {0, 0, 0, 2}, {1, 1, 0, 3}, {3, 0, 0, 2}};
    for (const Case& c : cases) {
        ZkMaterial m;
        ZkMaterial_Init(&m);
        ZkMaterial_SetMipBlend(&m, c.trilinear);
        ZkMaterial_SetFilter(&m, c.filter);
        EXPECT_EQ(Bits(m.tex1, 5, 1), c.mmag) << c.filter << " " << c.trilinear;
        EXPECT_EQ(Bits(m.tex1, 6, 3), c.mmin) << c.filter << " " << c.trilinear;
        EXPECT_EQ(m.tex1 & 1, 1u);
    }
}

TEST(Material, MipBiasIsClampedOnTheTwelveBitField)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    // The field is signed with four fraction bits: 200 x 16 = 3200 is cut to 2047, and -1000 x 16
    // to -2048, stored as 0x800. The float in the material keeps the value it was given.
    ZkMaterial_SetMipBias(&m, 200.0f);
    EXPECT_EQ(Bits(m.tex1, 32, 12), 2047u);
    EXPECT_EQ(m.mipBias, 200.0f);
    ZkMaterial_SetMipBias(&m, -1.5f);
    // Shifting up by 20 and back down copies the sign bit of the 12-bit field, so the result
    // compares as -1.5 x 16 = -24.
    EXPECT_EQ(int32_t(uint32_t(Bits(m.tex1, 32, 12)) << 20) >> 20, -24);
    ZkMaterial_SetMipBias(&m, -1000.0f);
    EXPECT_EQ(Bits(m.tex1, 32, 12), 0x800u);
    EXPECT_EQ(m.tex1 & 0xFFFFFFFFull, 0x121u);
}

TEST(Material, SmallSettersChangeOnlyTheirRow)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_SetRepeatU(&m, 0);
    // U takes the low two bits and V the next two: 1 clamps U, 1 + 4 = 5 clamps both, and 4 is
    // left when U repeats again.
    EXPECT_EQ(m.clamp, 1u);
    ZkMaterial_SetRepeatV(&m, 0);
    EXPECT_EQ(m.clamp, 5u);
    ZkMaterial_SetRepeatU(&m, 1);
    EXPECT_EQ(m.clamp, 4u);
    // Switching red off sets its mask byte, and switching alpha on clears the one ZkMaterial_Init
    // had set.
    ZkMaterial_SetWriteRed(&m, 0);
    ZkMaterial_SetWriteAlpha(&m, 1);
    EXPECT_EQ(m.frame, 0xFFull << 32);
    ZkMaterial_SetWriteGreen(&m, 0);
    ZkMaterial_SetWriteBlue(&m, 0);
    EXPECT_EQ(m.frame, 0xFFFFFFull << 32);
    ZkMaterial_SetDestAlphaTest(&m, 1);
    EXPECT_EQ(Bits(m.test, 14, 2), 1u);   // DATE on, DATM 0
    ZkMaterial_SetDestAlphaTest(&m, 2);
    EXPECT_EQ(Bits(m.test, 14, 2), 3u);
    ZkMaterial_SetDestAlphaTest(&m, 0);
    EXPECT_EQ(Bits(m.test, 14, 2), 2u);   // DATM = (value != 1)
    ZkMaterial_SetFba(&m, 0x80);
    EXPECT_EQ(m.fba, 1u);
    ZkMaterial_SetFba(&m, 0x7F);
    EXPECT_EQ(m.fba, 0u);
    ZkMaterial_SetDepthTest(&m, 3);
    EXPECT_EQ(TestOf(m).ztst, 3u);
    ZkMaterial_SetDepthWrite(&m, 0);
    EXPECT_EQ(Zmsk(m), 1);
    ZkMaterial_SetHidden(&m, 1);
    EXPECT_TRUE(m.flags & kZkMaterialHidden);
    ZkMaterial_SetHidden(&m, 0);
    EXPECT_FALSE(m.flags & kZkMaterialHidden);
    ZkMaterial_SetSortLayer(&m, 3);
    EXPECT_EQ(Layer(m), 3);
    ZkMaterial_SetTexOffsetU(&m, 0.25f);
    ZkMaterial_SetTexOffsetV(&m, 0.5f);
    EXPECT_EQ(m.texOffsetU, 0.25f);
    EXPECT_EQ(m.texOffsetV, 0.5f);
}

TEST(Material, TextureMatrixRoundTrips)
{
    ZkMaterial m;
    ZkMaterial_Init(&m);
    m.texScale = 2.0f;
    m.texOffsetU = 0.25f;
    m.texOffsetV = -1.0f;
    // The scale stands on the first two diagonal places and the offsets in elements 12 and 13; the
    // rest is the identity.
    const float* t = ZkMaterial_GetTexMatrix(&m);
    const float expected[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0.25f, -1.0f, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(t[i], expected[i]) << i;
    // The mean length of the first two columns: (3 + 5) / 2.
    const float scaled[16] = {3, 0, 0, 0, 0, 4, 0, 0, 0, 3, 1, 0, 7, 8, 9, 1};
    // A material keeps one scale for both directions, so a matrix with unequal lengths comes back
    // with their mean. The columns are elements 0, 4, 8 and 1, 5, 9.
    ZkMaterial_SetTexMatrix(&m, scaled);
    EXPECT_EQ(m.texScale, 4.0f);
    EXPECT_EQ(m.texOffsetU, 7.0f);
    EXPECT_EQ(m.texOffsetV, 8.0f);
}

// A material of a chunk: names self-relative until relocated.
struct alignas(16) StoredMaterial {
    ZkMaterial m;
    char name[8];
    char textureName[8];
};

void SelfRelative(Ptr32<const char>& field, const void* target)
{
    // The field is taken by reference because its own address is part of the value: a name 200
    // bytes after it is stored as 201. Moving the struct as a whole keeps such a value right;
    // copying the field alone does not.
    field = Ptr32<const char>::FromRaw(Ee_AddrOf(target) - Ee_AddrOf(&field) + 1u);
}

TEST(Material, RelocationBindsTheFirstTextureOfItsName)
{
    StoredMaterial s;
    ZkMaterial_Init(&s.m);
    std::strcpy(s.name, "skin");
    std::strcpy(s.textureName, "Face");
    SelfRelative(s.m.name, s.name);
    SelfRelative(s.m.textureName, s.textureName);
    ZkTexture textures[3];
    // The search minds case, so "face" is passed over, and of the two "Face" textures the first is
    // bound.
    const char* names[3] = {"face", "Face", "Face"};
    for (int i = 0; i < 3; ++i) {
        ZkTexture_InitEmpty(&textures[i], 8, 8, 32, 2);
        textures[i].name = names[i];
    }
    EXPECT_EQ(ZkMaterial_Relocate(&s.m, textures, 3), 1);
    EXPECT_STREQ(s.m.name.Get(), "skin");
    EXPECT_EQ(s.m.texture.Get(), &textures[1]);
    EXPECT_TRUE(s.m.flags & kZkMaterialTextured);
    ZkMaterial_UnrelocateNames(&s.m);
    EXPECT_EQ(s.m.name.Raw(), Ee_AddrOf(s.name) - Ee_AddrOf(&s.m.name) + 1u);

    // Without textures only the names change.
    StoredMaterial t;
    ZkMaterial_Init(&t.m);
    std::strcpy(t.textureName, "Face");
    SelfRelative(t.m.textureName, t.textureName);
    EXPECT_EQ(ZkMaterial_Relocate(&t.m, textures, 0), 1);
    EXPECT_STREQ(t.m.textureName.Get(), "Face");
    EXPECT_EQ(t.m.texture.Raw(), 0u);
}

TEST(Material, UntexturedMaterialsDrawWithTheWhiteTexture)
{
    ASSERT_EQ(ZkMaterial_CreateWhiteTexture(), 1);
    ZkTexture* white = ZkMaterial_GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_STREQ(white->name.Get(), "ZkMaterial_White");
    EXPECT_EQ(white->width, 8);
    EXPECT_EQ(white->log2Width, 3);
    // The 8 x 8 texels of 32 bits need 256 bytes, but a paged texture takes a whole GS page of
    // 8192.
    EXPECT_EQ(white->pixelBytes, 8192u);
    EXPECT_EQ(white->flags & ~kZkTextureOwnsPixels, kZkTexturePaged | kZkTextureLoaded | kZkTextureTcc);
    ZkMaterial m;
    ZkMaterial_Init(&m);
    EXPECT_EQ(ZkMaterial_GetDrawTexture(&m), white);
    m.flags |= kZkMaterialTextured;   // textured, but nothing bound
    EXPECT_EQ(ZkMaterial_GetDrawTexture(&m), white);
    ZkTexture own;
    ZkTexture_InitEmpty(&own, 8, 8, 32, 1);
    ZkMaterial_SetTexture(&m, &own);
    EXPECT_EQ(ZkMaterial_GetDrawTexture(&m), &own);
}

TEST(Material, ApplyWritesAFlushIntoTheOpenList)
{
    alignas(16) static uint32_t list[64];
    std::memset(list, 0, sizeof list);
    // The list is a local array: writing starts two words in and must stop at the end of the 64
    // words.
    g_ZkDmaLists[0] = {Ee_AddrOf(&list[2]), Ee_AddrOf(&list[0]), Ee_AddrOf(&list[64])};
    ZkRender_SelectList(0);
    ZkMaterial m;
    ZkMaterial_Init(&m);
    ZkMaterial_Apply(&m);
    // After the white texture's bind record, when there is a white texture.
    const uint32_t* end = Ee_FromAddr<uint32_t>(g_ZkDmaLists[0].writePointer);
    EXPECT_NE(std::find(static_cast<const uint32_t*>(&list[2]), end, 0x10000000u), end);
    // Zeros close the list, which also keeps the global from pointing into this test's array
    // afterwards.
    g_ZkDmaLists[0] = {0, 0, 0};
    // A closed list takes nothing.
    ZkMaterial_Apply(&m);
    EXPECT_EQ(g_ZkDmaLists[0].writePointer, 0u);
}

} // namespace
