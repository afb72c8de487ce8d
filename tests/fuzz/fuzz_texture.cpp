// Texture and palette chunks through the resource manager: "TXTR", "HITX",
// "TXTH" and "CLUT" chunks of a package, and "TXTR" items of a streamed
// package, made usable and then used as the game uses them: every pixel
// function at and around the corners of every level, sampling, fills, and
// the colours and nearest-colour search of every palette, and the GS
// transfer callbacks the VRAM cache calls (register images and the PATH3
// upload of every level and the palette, through the GIF DMA into GS
// memory). Everything must go back to the main heap when the packages are
// unloaded.
//
// The input holds two files (length-prefixed, see fuzz::SplitParts): the
// package, and the item file a streamed package's index names.
#include "fuzz_support.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zktexupload.h"
#include "Platform/gs/gs_graph.h"
#include "Platform/gs/gs_log.h"

namespace {

constexpr uint32_t kTxtr = ZkRes_FourCC("TXTR");
constexpr uint32_t kHitx = ZkRes_FourCC("HITX");
constexpr uint32_t kTxth = ZkRes_FourCC("TXTH");
constexpr uint32_t kClut = ZkRes_FourCC("CLUT");
const char* const kStreamNames[] = {"t0", "t1", "t2", "t3"};

ZkResPackage s_package;
ZkResPackage s_streamed;
uint32_t s_heapBaseline = 0;

bool Setup()
{
    fuzz::Res_Start();
    ZkRes_InitCacheIndexHandler();
    // The default palettes live for the whole run, as in the game.
    ZkClut_InitDefaults();
    ZkTexture_ChunkRegister();
    ZkTexture_TxthRegister();
    ZkClut_ChunkRegister();
    // The graphics machine and the uploader's chain in the scratchpad.
    GsLog_SetQuiet(true);
    sceGsResetGraph(0, 1, 2, 0);
    ZkArena_InitScratchpad();
    ZkTexture_InitUpload();
    s_heapBaseline = fuzz::Heap_FreeBytes();
    return true;
}

void UseClut(const ZkClut* clut)
{
    if (!clut)
        return;
    for (uint32_t i = 0; i < 260; i += 3)
        ZkClut_GetColor(clut, i);
    ZkClut_FindNearest(clut, 0x80FFFFFFu);
    ZkClut_FindNearest(clut, 0x00102030u);
}

void UseTexture(ZkTexture* t)
{
    if (!t)
        return;
    const int w = t->width, h = t->height;
    const int xs[] = {-1, 0, 1, w / 2, w - 2, w - 1, w};
    const int ys[] = {-1, 0, 1, h / 2, h - 2, h - 1, h};
    for (int level = -1; level <= t->levels + 1; ++level) {
        for (int x : xs)
            for (int y : ys) {
                ZkTexture_GetPixel(t, x, y, 0, level);
                ZkTexture_GetIndex(t, x, y, 0, level);
                ZkTexture_SetPixel(t, x, y, 0, level, 0x80406080u);
                ZkTexture_SetIndex(t, x, y, 0, level, 7);
            }
        for (float u : {-0.5f, 0.0f, 0.3f, 1.0f, 3.7f})
            ZkTexture_SampleBilinear(t, level, level & 1, 1, u, 1.0f - u);
    }
    ZkTexture_SampleTrilinear(t, 1, 0, 0, 0.25f, 0.75f, 0, 1.5f);
    // As the VRAM cache uses it: described and sent to the first chunk of
    // the streamed textures' memory.
    const ZkVramDescriptor where{2293760, 0, uint16_t(t->levels ? t->levels - 1 : 0)};
    uint64_t regs[4];
    ZkTexture_GetTex0(t, &where, regs);
    if (t->upload)
        t->upload.Get()(t, &where, nullptr);
    ZkTexture_Fill(t, 0x80FFFFFFu);
    ZkTexture_FillIndex(t, 3);
    UseClut(t->clut.Get());
}

void UseItem(ZkResItem* item)
{
    if (!item || !item->data)
        return;
    if (item->type == kTxtr || item->type == kHitx || item->type == kTxth)
        UseTexture(static_cast<ZkTexture*>(item->data.Get()));
    else if (item->type == kClut)
        UseClut(static_cast<const ZkClut*>(item->data.Get()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (!fuzz::Res_PutPackageInput(data, size, "tex.iff"))
        return 0;

    fuzz::Res_UsePackage("TEXTURES", "tex.iff", &s_package, UseItem);
    fuzz::Res_UseStreamedPackage("TEXSTREAM", "tex.iff", &s_streamed, 2, 8, [] {
        for (const char* name : kStreamNames)
            UseTexture(static_cast<ZkTexture*>(ZkRes_FindItem("TEXSTREAM", kTxtr, name)));
    });
    fuzz::Res_EndInput(s_heapBaseline, "a texture package");
    return 0;
}
