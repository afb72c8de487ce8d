/*
 * Keeps a material as ready-made GS register images beside a word of flags, so that a draw only
 * has to copy them. Setters edit bit fields in place; those for blend mode, alpha test and filter
 * store the choice in the flags and rederive the register bits. Call order counts, since a texture
 * or colour can switch the blend mode, and a blend mode resets depth writes and sort layer.
 * ZkMaterial_Apply binds the texture, or a shared white one, and passes the images to
 * ZkRender_SetRegisters, which sends what changed.
 */
#include "Game/gfx/zkmaterial.h"

#include <cmath>

#include "Game/core/zkmem.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkgsstate.h"
#include "Game/gfx/zkrelocate.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktexstream.h"

namespace {

ZkTexture s_white;
bool s_whiteCreated = false;
// Returned by ZkMaterial_GetTexMatrix; each call overwrites the last result.
float s_texMatrix[16];

constexpr uint64_t kDimxOpaque = 0x6071243571603524ull;
constexpr uint64_t kDimxBlended = 0x2031312020313120ull;

// ALPHA selectors A, B, C, D of blend modes 0..4.
constexpr uint64_t kAlphaOfMode[5] = {
    2 | 2 << 2 | 2 << 4 | 0 << 6,   // Cs
    0 | 1 << 2 | 0 << 4 | 1 << 6,   // (Cs - Cd) As + Cd
    0 | 1 << 2 | 0 << 4 | 1 << 6,
    0 | 2 << 2 | 0 << 4 | 1 << 6,   // Cs As + Cd
    2 | 0 << 2 | 0 << 4 | 1 << 6,   // Cd - Cs As
};

uint64_t Field(uint64_t word, int shift, int bits) { return (word >> shift) & ((1ull << bits) - 1); }

// Bits of the value beyond the field are dropped, so neighbours keep theirs: value 64 at shift 4,
// 8 bits, sets 0x400 under mask 0xFF0.
void SetField(uint64_t* word, int shift, int bits, uint64_t value)
{
    const uint64_t mask = ((1ull << bits) - 1) << shift;
    *word = (*word & ~mask) | ((value << shift) & mask);
}

int BlendMode(const ZkMaterial* m) { return int(Field(m->flags, kZkMaterialBlendShift, 3)); }
bool SpecialLayer(const ZkMaterial* m) { return Field(m->flags, kZkMaterialSpecialShift, 2) != 0; }

// ATST, AREF and AFAIL from the blend mode and the alpha test.
void DeriveTest(ZkMaterial* m)
{
    const int mode = BlendMode(m);
    const uint64_t method = Field(m->flags, kZkMaterialAlphaTestShift, 3);
    uint64_t atst = method;
    // Halves the 0..255 reference, rounding up, to the GS scale where 128 is full alpha: 128 gives
    // 64 and 255 gives 128.
    uint64_t aref = (Field(m->flags, kZkMaterialAlphaRefShift, 8) + 1) / 2;
    if (mode == kZkBlendCutOut) {
        atst = 6;
        aref = 64;
    } else if (mode != kZkBlendOpaque && method == 1) {
        // Blended materials never write pixels of alpha 2 or less.
        atst = 6;
        aref = 2;
    }
    SetField(&m->test, 1, 3, atst);
    SetField(&m->test, 4, 8, aref);
    // AFAIL 0: a pixel that fails the test writes neither colour nor depth.
    SetField(&m->test, 12, 2, 0);
}

void DeriveFilter(ZkMaterial* m)
{
    const bool bilinear = Field(m->flags, kZkMaterialFilterShift, 2) == 2;
    const bool trilinear = (m->flags & kZkMaterialTrilinear) != 0;
    SetField(&m->tex1, 5, 1, bilinear ? 1 : 0);
    // MMIN 2 and 4 take the nearest mip level, 3 and 5 blend two; 4 and 5 also filter within a
    // level.
    SetField(&m->tex1, 6, 3, bilinear ? (trilinear ? 5 : 4) : (trilinear ? 3 : 2));
}

void SetDepthWrites(ZkMaterial* m, bool on) { SetField(&m->zbuf, 32, 1, on ? 0 : 1); }

void SetWriteMask(ZkMaterial* m, int channel, int on) { SetField(&m->frame, 32 + 8 * channel, 8, on ? 0 : 255); }

int32_t ToInt(float f)
{
    // Written so that NaN enters here and gives 0. 2147483520 is the largest float below 2^31; a
    // cast from beyond the int range would be undefined, so the result saturates.
    if (!(f > -2147483520.0f))
        return f == f ? INT32_MIN : 0;
    return f < 2147483520.0f ? int32_t(f) : INT32_MAX;
}

// K = bias x 16, on the TEX1 image's 12-bit field.
void SetTex1K(ZkMaterial* m, float bias)
{
    int32_t k = ToInt(bias * 16.0f);
    // The range of a signed 12-bit field: bias 1.5 gives 24, bias 200 is held at 2047.
    k = k < -2048 ? -2048 : (k > 2047 ? 2047 : k);
    SetField(&m->tex1, 32, 12, uint64_t(uint32_t(k)));
}

bool TextureHasAlpha(const ZkTexture* t)
{
    if (t->flags & kZkTextureAlpha)
        return true;
    const ZkClut* clut = t->clut.Get();
    return clut && (clut->flags & kZkClutAlpha);
}

} // namespace

void ZkMaterial_Init(ZkMaterial* m)
{
    ZkMem_Set(m, 0, sizeof *m);
    SetField(&m->flags, kZkMaterialAlphaTestShift, 3, 1);
    SetField(&m->flags, kZkMaterialAlphaRefShift, 8, 128);
    SetField(&m->flags, kZkMaterialFilterShift, 2, 2);
    m->alpha = kAlphaOfMode[0];
    m->dimx = kDimxOpaque;
    // Alpha test on, depth test on with GEQUAL. DeriveTest fills in only its own fields, so this
    // plain assignment has to come first.
    m->test = 1 | 1ull << 16 | 2ull << 17;
    DeriveTest(m);
    m->tex1 = 1;
    DeriveFilter(m);
    SetWriteMask(m, 3, 0);
    m->stripTag = kZkMaterialStripTag;
    m->fanTag = kZkMaterialFanTag;
    m->texScale = 1.0f;
    m->scale2 = 1.0f;
    for (int i = 0; i < 4; ++i)
        m->color[i] = m->color2[i] = 1.0f;
}

// Opaque and cut-out turn depth writes on and use sort layer 0, other modes turn them off and use
// layer 1, which undoes earlier ZkMaterial_SetDepthWrite and ZkMaterial_SetSortLayer calls.
// Special-layer materials keep both.
void ZkMaterial_SetBlendMode(ZkMaterial* m, int mode)
{
    if (!SpecialLayer(m)) {
        const bool opaque = mode == kZkBlendOpaque || mode == kZkBlendCutOut;
        SetDepthWrites(m, opaque);
        SetField(&m->flags, kZkMaterialLayerShift, 2, opaque ? 0 : 1);
    }
    SetField(&m->flags, kZkMaterialBlendShift, 3, uint64_t(mode));
    // Read back after masking to 3 bits, so the table index cannot be negative; modes from
    // kZkBlendKeep up leave the ALPHA image alone.
    const int stored = BlendMode(m);
    if (stored < kZkBlendKeep) {
        SetField(&m->alpha, 0, 8, kAlphaOfMode[stored]);
        SetField(&m->alpha, 32, 8, 0);
    }
    m->dimx = stored == kZkBlendOpaque ? kDimxOpaque : kDimxBlended;
    DeriveTest(m);
}

int ZkMaterial_GetBlendMode(const ZkMaterial* m) { return BlendMode(m); }

void ZkMaterial_SetAlphaTest(ZkMaterial* m, int method)
{
    SetField(&m->flags, kZkMaterialAlphaTestShift, 3, uint64_t(method));
    DeriveTest(m);
}

void ZkMaterial_SetAlphaRef(ZkMaterial* m, float reference)
{
    SetField(&m->flags, kZkMaterialAlphaRefShift, 8, uint64_t(uint32_t(ToInt(reference))));
    DeriveTest(m);
}

// Can change the blend mode, so a mode chosen by hand has to be set afterwards: an additive
// material given a texture without alpha turns opaque if both colours have alpha 1.
void ZkMaterial_SetTexture(ZkMaterial* m, ZkTexture* texture)
{
    if (texture) {
        m->flags |= kZkMaterialTextured;
        SetField(&m->tex1, 2, 3, uint64_t(texture->levels - 1) & 7);
    } else {
        m->flags &= ~kZkMaterialTextured;
        SetField(&m->tex1, 2, 3, 0);
    }
    m->texture = texture;
    if (SpecialLayer(m)) {
        ZkMaterial_SetBlendMode(m, kZkBlendAdditive);
        // ZkMaterial_SetBlendMode leaves depth writes alone on special layers, so they are turned
        // off here.
        SetDepthWrites(m, false);
        m->stripTag &= ~kZkMaterialTagFog;
        m->fanTag &= ~kZkMaterialTagFog;
        return;
    }
    if (texture && TextureHasAlpha(texture)) {
        if (BlendMode(m) == kZkBlendOpaque)
            ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
    } else if (BlendMode(m) != kZkBlendOpaque && m->color[3] == 1.0f && m->color2[3] == 1.0f) {
        ZkMaterial_SetBlendMode(m, kZkBlendOpaque);
    }
}

// Goes only from opaque to blended; setting alpha back to 1 leaves the blend mode as it is.
void ZkMaterial_SetColor(ZkMaterial* m, const float color[4])
{
    for (int i = 0; i < 4; ++i)
        m->color[i] = color[i];
    if (color[3] != 1.0f && BlendMode(m) == kZkBlendOpaque)
        ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
}

void ZkMaterial_SetAlpha(ZkMaterial* m, float alpha)
{
    m->color[3] = alpha;
    if (alpha != 1.0f && BlendMode(m) == kZkBlendOpaque)
        ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
}

void ZkMaterial_SetDepthTest(ZkMaterial* m, int test) { SetField(&m->test, 17, 2, uint64_t(test)); }
void ZkMaterial_SetDepthWrite(ZkMaterial* m, int on) { SetDepthWrites(m, on != 0); }

void ZkMaterial_SetHidden(ZkMaterial* m, int hidden)
{
    m->flags = hidden ? (m->flags | kZkMaterialHidden) : (m->flags & ~kZkMaterialHidden);
}

void ZkMaterial_SetSortLayer(ZkMaterial* m, int layer) { SetField(&m->flags, kZkMaterialLayerShift, 2, uint64_t(layer)); }

void ZkMaterial_SetFilter(ZkMaterial* m, int filter)
{
    SetField(&m->flags, kZkMaterialFilterShift, 2, uint64_t(filter));
    DeriveFilter(m);
}

void ZkMaterial_SetMipBlend(ZkMaterial* m, int on)
{
    m->flags = on ? (m->flags | kZkMaterialTrilinear) : (m->flags & ~kZkMaterialTrilinear);
    DeriveFilter(m);
}

void ZkMaterial_SetRepeatU(ZkMaterial* m, int repeat) { SetField(&m->clamp, 0, 2, repeat ? 0 : 1); }
void ZkMaterial_SetRepeatV(ZkMaterial* m, int repeat) { SetField(&m->clamp, 2, 2, repeat ? 0 : 1); }
void ZkMaterial_SetTexOffsetU(ZkMaterial* m, float offset) { m->texOffsetU = offset; }
void ZkMaterial_SetTexOffsetV(ZkMaterial* m, float offset) { m->texOffsetV = offset; }
void ZkMaterial_SetWriteRed(ZkMaterial* m, int on) { SetWriteMask(m, 0, on); }
void ZkMaterial_SetWriteGreen(ZkMaterial* m, int on) { SetWriteMask(m, 1, on); }
void ZkMaterial_SetWriteBlue(ZkMaterial* m, int on) { SetWriteMask(m, 2, on); }
void ZkMaterial_SetWriteAlpha(ZkMaterial* m, int on) { SetWriteMask(m, 3, on); }

void ZkMaterial_SetMipBias(ZkMaterial* m, float bias)
{
    m->mipBias = bias;
    SetTex1K(m, bias);
}

// Value 0 turns the test off, 1 passes pixels whose destination alpha has its top bit clear, 2
// those where it is set.
void ZkMaterial_SetDestAlphaTest(ZkMaterial* m, int value)
{
    SetField(&m->flags, kZkMaterialDestAlphaShift, 2, uint64_t(value));
    SetField(&m->test, 14, 1, value > 0 ? 1 : 0);
    SetField(&m->test, 15, 1, value != 1 ? 1 : 0);
}

void ZkMaterial_SetFba(ZkMaterial* m, uint8_t value) { m->fba = (value & 0x80) ? 1 : 0; }

const float* ZkMaterial_GetTexMatrix(const ZkMaterial* m)
{
    ZkMem_Set(s_texMatrix, 0, sizeof s_texMatrix);
    s_texMatrix[0] = m->texScale;
    s_texMatrix[5] = m->texScale;
    s_texMatrix[10] = 1.0f;
    s_texMatrix[12] = m->texOffsetU;
    s_texMatrix[13] = m->texOffsetV;
    s_texMatrix[15] = 1.0f;
    return s_texMatrix;
}

// Keeps only what the record can hold: the offset and one scale, the mean of two axis lengths.
// Scales 2 and 4 become 3; rotation and sign are lost.
void ZkMaterial_SetTexMatrix(ZkMaterial* m, const float matrix[16])
{
    m->texOffsetU = matrix[12];
    m->texOffsetV = matrix[13];
    const float a = std::sqrt(matrix[0] * matrix[0] + matrix[4] * matrix[4] + matrix[8] * matrix[8]);
    const float b = std::sqrt(matrix[1] * matrix[1] + matrix[5] * matrix[5] + matrix[9] * matrix[9]);
    m->texScale = (a + b) * 0.5f;
}

int ZkMaterial_RelocateNames(ZkMaterial* m)
{
    ZkGfx_Relocate(m->name);
    ZkGfx_Relocate(m->textureName);
    return 1;
}

void ZkMaterial_UnrelocateNames(ZkMaterial* m)
{
    ZkGfx_Unrelocate(m->name);
    ZkGfx_Unrelocate(m->textureName);
}

// The first texture with exactly the same name, case included, is bound; without a match the
// material keeps its texture and blend mode. The textures' names must already be readable.
int ZkMaterial_Relocate(ZkMaterial* m, ZkTexture* textures, int count)
{
    ZkMaterial_RelocateNames(m);
    if (!m->textureName || count <= 0)
        return 1;
    for (int i = 0; i < count; ++i) {
        const char* name = textures[i].name.Get();
        if (name && ZkString_CompareSensitive(name, m->textureName.Get()) == 0) {
            ZkMaterial_SetTexture(m, &textures[i]);
            break;
        }
    }
    return 1;
}

// Null when the white texture is needed but has not been created.
ZkTexture* ZkMaterial_GetDrawTexture(const ZkMaterial* m)
{
    if ((m->flags & kZkMaterialTextured) && m->texture)
        return m->texture.Get();
    return ZkMaterial_GetWhiteTexture();
}

void ZkMaterial_GetImages(const ZkMaterial* m, uint64_t out[16])
{
    // The copy relies on the fields from test to color2 lying together in the order
    // ZkRender_SetRegisters expects; moving one breaks the images.
    static_assert(offsetof(ZkMaterial, color2) + 16 - offsetof(ZkMaterial, test) == 16 * sizeof(uint64_t));
    ZkMem_Copy(out, &m->test, 16 * sizeof(uint64_t));
}

void ZkMaterial_Apply(ZkMaterial* m)
{
    ZkRender_BindTexture(ZkMaterial_GetDrawTexture(m));
    // Makes the VIF wait until the running VU1 program ends, so the state written next does not
    // change under it.
    if (ZkDma_HasRoom(4))
        ZkDma_Word(kZkVifFlushE);
    uint64_t images[16];
    ZkMaterial_GetImages(m, images);
    ZkRender_SetRegisters(images, g_ZkCurrentList);
}

// 8 x 8 white pixels in one 32-bit GS page, as every paged texture smaller
// than a page.
int ZkMaterial_CreateWhiteTexture()
{
    ZkTexture_InitEmpty(&s_white, 8, 8, 32, 1);
    s_white.name = "ZkMaterial_White";
    s_white.flags = kZkTexturePaged | kZkTextureLoaded | kZkTextureTcc;
    s_white.ta1 = 0x80;
    s_white.pixelBytes = 8192;
    if (ZkTexture_AllocPixels(&s_white)) {
        ZkTexture_BeginUpdate();
        ZkTexture_Fill(&s_white, 0x80FFFFFFu);
        ZkTexture_EndUpdate();
    }
    s_whiteCreated = true;
    // From here on each frame start clears the state cache and writes the packet that
    // ZkRender_SetRegisters updates.
    ZkRender_RegisterStateHeaders();
    return 1;
}

// The pixels stay for the rest of the run (they live in the main heap,
// which goes with the library).
int ZkMaterial_FreeWhiteTexture()
{
    ZkTexture_OnFree();
    s_whiteCreated = false;
    return 1;
}

ZkTexture* ZkMaterial_GetWhiteTexture() { return s_whiteCreated ? &s_white : nullptr; }
