// Font chunks through the resource manager: "FONT" and "HiFt" chunks of a
// package, checked, made usable and used as the game uses them: the metrics
// of every code, and text measured, laid out and drawn in lines and wrapped
// paragraphs of every justification, with shadows, in boxes of every kind
// (none wide included). A chunk the check lets through must be safe for all
// of it; everything must go back to the main heap when the package is
// unloaded.
//
// The input holds two files (length-prefixed, see fuzz::SplitParts): the
// package, and an item file nothing asks for.
#include "fuzz_support.h"

#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Platform/gs/gs_log.h"

namespace {

constexpr uint32_t kFont = ZkRes_FourCC("FONT");

ZkResPackage s_package;
uint32_t s_heapBaseline = 0;

bool Setup()
{
    fuzz::Res_Start();
    ZkClut_InitDefaults();
    ZkFont_ChunkRegister();
    ZkPrim_InitModule();
    ZkText_InitModule();
    GsLog_SetQuiet(true);
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

void UseFont(ZkFont* f)
{
    for (uint32_t code = 0; code < 300; ++code)
        ZkFont_GetCharWidth(f, uint16_t(code));
    const uint16_t wide[] = {'A', 0x20, 0xE9, 0xFFFF, 10, 'z', 0};
    ZkFont_GetStringWidth(f, wide);
    ZkFont_GetAscent(f);
    ZkFont_GetDescent(f);
    const char* text = "The quick brown fox\njumps  over\n\n the lazy dog \x01\xff";
    const ZkWChar wtext[] = {u'W', u'i', u'd', u'e', u' ', 0x263A, u'\n', u'x', 0};
    const int16_t boxes[][2] = {{0, 640}, {100, 100}, {300, 120}, {10, 40}};
    static const float kMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 5, 0, 1};
    ZkTextState s;
    for (uint32_t justify = 0; justify < 8; ++justify) {
        for (const auto& box : boxes) {
            ZkText_Init(&s);
            ZkText_SetFont(&s, f);
            ZkText_SetJustify(&s, justify);
            ZkText_SetShadowMode(&s, justify % 3);
            ZkText_SetVerticalAlign(&s, justify & 2);
            ZkText_SetTransform(&s, justify & 1 ? kMatrix : nullptr);
            ZkText_SetClipRect(&s, box[0], box[1], 0, 448);
            ZkText_SetPosition(&s, 50, 50, 1);
            ZkText_GetWidth(&s, text);
            ZkText_GetWrappedHeight(&s, text);
            ZkText_GetWrappedHeightW(&s, wtext);
            ZkText_Draw(&s, text);
            ZkText_DrawW(&s, wtext);
            ZkText_DrawWrapped(&s, text);
            ZkText_DrawWrappedW(&s, wtext);
        }
    }
}

void UseItem(ZkResItem* item)
{
    if (item && item->data && item->type == kFont)
        UseFont(static_cast<ZkFont*>(item->data.Get()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (!fuzz::Res_PutPackageInput(data, size, "font.iff"))
        return 0;
    fuzz::Res_UsePackage("FONTS", "font.iff", &s_package, UseItem);
    fuzz::Res_EndInput(s_heapBaseline, "a font package");
    return 0;
}
