#include "Game/arena/ArenaFont.h"

#include <initializer_list>

#include "Game/arena/Arena.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"

namespace {

constexpr uint32_t kTypeFont = ZkRes_FourCC("FONT");
constexpr int kAlphaTestAlways = 1;

// The glyph words the label letters move by: the four corners' y and one
// more word of the record.
constexpr int kNudgedWords[] = {3, 6, 9, 12, 19};

} // namespace

void Arena_PrepareFontTextures(ZkResPackage* package)
{
    if (!package)
        return;
    for (ZkResItem* item = package->items; item; item = item->next.Get()) {
        auto* font = item->type == kTypeFont ? static_cast<ZkFont*>(item->data.Get()) : nullptr;
        if (!font || !font->materials)
            continue;
        for (uint32_t i = 0; i < font->materialCount; ++i) {
            ZkMaterial* m = &font->materials[i];
            ZkMaterial_SetAlphaTest(m, kAlphaTestAlways);
            ZkMaterial_SetDestAlphaTest(m, 0);
            ZkMaterial_SetDepthTest(m, kZkDepthTestAlways);
            ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
        }
    }
}

// The labels' capitals sit one pixel low in the "default" font's pages.
// Found in any loaded package, the last place the Shell's asset search looks.
void Font_NudgeLabelGlyphs()
{
    auto* font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, kTypeFont, "default"));
    if (!font)
        return;
    for (char letter : {'T', 'Q', 'L', 'M'}) {
        auto* glyph = const_cast<ZkGlyph*>(ZkFont_FindGlyph(font, uint16_t(letter)));
        if (!glyph)
            continue;
        auto* words = reinterpret_cast<float*>(glyph);
        for (int w : kNudgedWords)
            words[w] += 1.0f;
    }
}
