// Jersey number textures: the team package's digit font recoloured for the
// side (its fill drawn in green shades, its outline in blue ones), one or
// two digits composed on a 128 x 64 work image, filtered to 64 x 32 and down
// through the texture's mip levels, each with a transparent border.
#include "Game/arena/JerseyNum.h"

#include "Game/anim/PlayerModels.h"
#include "Game/arena/Arena.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/TeamColors.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"

namespace {

constexpr int kDigits = 10;
constexpr uint32_t kWorkBytes = uint32_t(kJerseyNumWorkWidth) * kJerseyNumWorkHeight * 4u;

const ZkTexture* s_font;
const JerseyNumGlyph* s_glyphs;
uint32_t s_palette[256];
int s_paletteCount;

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFFu; }

// 0..128 alpha to 0..255 and back.
uint32_t WidenAlpha(uint32_t a) { return a ? 2 * a - 1 : 0; }
uint32_t NarrowAlpha(uint32_t a) { return (a + 1) / 2; }

// A font usable for the digits: an 8-bit image at least the work image's
// height, with its palette.
bool FontUsable(const ZkTexture* font)
{
    return font && font->pixels && font->bitsPerPixel == 8 && font->height >= kJerseyNumWorkHeight &&
           font->clut && font->clut->entries;
}

// Copies one glyph at column x of the work image: its width rounded up to
// four columns, from its first column, each texel through the number palette.
// Columns outside the font image or the work image are left out.
void CopyGlyph(uint32_t* image, int digit, int x)
{
    const JerseyNumGlyph& g = s_glyphs[digit];
    const int columns = (int(g.width) + 3) & ~3;
    if (g.firstColumn >= s_font->width)
        return;
    for (int y = 0; y < kJerseyNumWorkHeight; ++y)
        for (int c = 0; c < columns; ++c) {
            const int from = int(g.firstColumn) + c, to = x + c;
            if (from >= s_font->width || to < 0 || to >= kJerseyNumWorkWidth)
                continue;
            const uint8_t* p = ZkTexture_GetPixelAddress(s_font, from, y, 0);
            if (!p)
                continue;
            image[y * kJerseyNumWorkWidth + to] = *p < s_paletteCount ? s_palette[*p] : 0u;
        }
}

} // namespace

void JerseyNum_CreateTexture(ZkTexture* texture)
{
    if (!texture)
        return;
    ZkTexture_InitEmpty(texture, kJerseyNumWidth, kJerseyNumHeight, 16, kJerseyNumLevels);
    texture->flags = kZkTextureLoaded | kZkTextureAlpha;
    texture->pixelBytes = 0;
    for (int level = 0, w = kJerseyNumWidth, h = kJerseyNumHeight; level < kJerseyNumLevels; ++level, w /= 2, h /= 2)
        texture->pixelBytes += uint32_t(w * h * 2);
    // Cleared, so that a model whose package has no font shows no number.
    if (ZkTexture_AllocPixels(texture)) {
        ZkTexture_BeginUpdate();
        ZkMem_Set(texture->pixels.Get(), 0, texture->pixelBytes);
    }
}

void JerseyNum_BuildPalette(const char* packageName)
{
    s_paletteCount = 0;
    if (!FontUsable(s_font))
        return;
    const bool home = packageName && ZkString_CompareInsensitive(packageName, "HOME") == 0;
    const TeamRecord* team = home ? Settings_GetHomeTeam() : Settings_GetAwayTeam();
    const int id = team ? team->id : 0;
    const uint32_t a = TeamColors_GetColor(id, 6, home ? 1 : 3, 0);
    const uint32_t b = TeamColors_GetColor(id, 6, home ? 0 : 2, 0);
    const ZkClut* clut = s_font->clut.Get();
    s_paletteCount = clut->count < 256 ? clut->count : 256;
    for (int i = 0; i < s_paletteCount; ++i) {
        // The palette layer reads index order (it undoes the hardware's
        // order of 256-entry palettes) and widens 16-bit entries.
        const uint32_t e = ZkClut_GetColor(clut, uint32_t(i));
        const uint32_t g = Channel(e, 8), bl = Channel(e, 16);
        uint32_t out = e;
        if (bl != 0 || g != 0) {
            const uint32_t from = bl != 0 ? b : a, scale = bl != 0 ? bl : g;
            out = e & 0xFF000000u;
            for (int s = 0; s < 24; s += 8)
                out |= (Channel(from, s) * scale / 256u) << s;
        }
        s_palette[i] = out;
    }
}

uint32_t JerseyNum_GetPaletteColor(int index)
{
    return index >= 0 && index < s_paletteCount ? s_palette[index] : 0u;
}

void JerseyNum_SetFont(const ZkTexture* font, const JerseyNumGlyph* glyphs, const char* packageName)
{
    s_font = font;
    s_glyphs = glyphs;
    JerseyNum_BuildPalette(packageName);
}

void JerseyNum_Downsample(uint32_t* image, int width, int height)
{
    const int w = width / 2, h = height / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t* row0 = image + (2 * y) * width + 2 * x;
            const uint32_t* row1 = row0 + width;
            const uint32_t c[4] = {row0[0], row0[1], row1[0], row1[1]};
            uint32_t out = 0, alpha = 0;
            for (int s = 0; s < 24; s += 8) {
                uint32_t sum = 0;
                for (uint32_t v : c)
                    sum += Channel(v, s);
                out |= (sum / 4) << s;
            }
            for (uint32_t v : c)
                alpha += WidenAlpha(Channel(v, 24));
            // Written behind the reads: result texel (x, y) lies before
            // the block it comes from.
            image[y * w + x] = out | NarrowAlpha(alpha / 4) << 24;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (y == 0 || y == h - 1 || x == 0 || x == w - 1)
                image[y * w + x] &= 0x00FFFFFFu;
}

void JerseyNum_Render(ZkTexture* texture, int number)
{
    if (!texture || !texture->pixels || !FontUsable(s_font) || !s_glyphs || number < 0 ||
        number > kJerseyNumDoubleZero)
        return;
    const bool doubleZero = number == kJerseyNumDoubleZero;
    const int tens = doubleZero ? 0 : number / 10, units = doubleZero ? 0 : number % 10;
    const bool drawTens = doubleZero || tens != 0;
    // A heap without the room draws nothing: the texture keeps its pixels.
    auto* image = static_cast<uint32_t*>(ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), kWorkBytes));
    if (!image)
        return;
    ZkMem_Set(image, 0, kWorkBytes);
    const int tensWidth = drawTens ? s_glyphs[tens].width : 0;
    int x = (kJerseyNumWorkWidth - (tensWidth + int(s_glyphs[units].width))) / 2;
    if (drawTens) {
        CopyGlyph(image, tens, x);
        x += (tensWidth + 5) & ~3;
    }
    CopyGlyph(image, units, x);
    JerseyNum_Downsample(image, kJerseyNumWorkWidth, kJerseyNumWorkHeight);
    for (int level = 0, w = kJerseyNumWidth, h = kJerseyNumHeight; level < texture->levels; ++level, w /= 2, h /= 2) {
        for (int y = 0; y < h; ++y)
            for (int col = 0; col < w; ++col)
                ZkTexture_SetPixel(texture, col, y, 0, level, image[y * w + col]);
        JerseyNum_Downsample(image, w, h);
    }
    ZkHeap_Free(image);
    Tex_Refresh(texture);
}

void JerseyNum_FreeTexture(ZkTexture* texture)
{
    if (texture && (texture->flags & kZkTextureOwnsPixels))
        ZkTexture_FreePixels(texture);
}

namespace {

// The player's number from the "numbers" items of his package into the
// texture he has.
void RenderJerseyNumber(ModelInstance* instance)
{
    const char* package = instance->packageName.Get();
    const PlayerRecord* player = instance->player.Get();
    auto* font = static_cast<const ZkTexture*>(ZkRes_FindItem(package, ZkRes_FourCC("TXTH"), "numbers"));
    if (!font)
        font = static_cast<const ZkTexture*>(ZkRes_FindItem(package, ZkRes_FourCC("TXTR"), "numbers"));
    auto* glyphs = static_cast<const JerseyNumGlyph*>(ZkRes_FindItem(package, ZkRes_FourCC("NAME"), "numbers"));
    if (!font || !glyphs || !player)
        return;
    JerseyNum_SetFont(font, glyphs, package);
    JerseyNum_Render(&instance->numberTexture, player->jersey);
}

void DrawJerseyNumber(ModelInstance* instance)
{
    JerseyNum_CreateTexture(&instance->numberTexture);
    instance->showNumber = 1;
    RenderJerseyNumber(instance);
}

} // namespace

// The player-model side: the number texture of a model, not made in
// practice games (but for the preview); the model starts unscaled, on the
// first face clip, drawn in the main pass.
void Model_SetupJerseyNumber(ModelInstance* instance)
{
    if (!instance)
        return;
    instance->showNumber = 0;
    if (g_GameSettings.GameType != kGameTypePractice || Model_IsPreviewMode())
        DrawJerseyNumber(instance);
    for (float& g : instance->girth)
        g = 1.0f;
    instance->faceClip = 1;
    instance->faceClipTime = 0.0f;
    instance->drawInMainPass = 1;
}

void Model_RedrawJerseyNumber(ModelInstance* instance)
{
    if (instance && instance->showNumber && instance->numberTexture.pixels)
        RenderJerseyNumber(instance);
}
