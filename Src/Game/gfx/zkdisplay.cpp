// The display and GS memory set-up: video mode, the buffers' places, the
// double-buffer record and the textures that sample the frame and depth
// buffers.
#include "Game/core/zkmem.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktexstream.h"
#include "Platform/gs/gs.h"

namespace {

ZkRenderContext& ctx = g_ZkRenderContext;

constexpr uint32_t kScreenWidth = 640;
constexpr uint32_t kScreenHeight = 448;
constexpr uint32_t kGsMemoryBytes = 4194304;
constexpr uint32_t kPageBytes = 8192;
constexpr uint32_t kPsmFrame16 = 0x0A;   // PSMCT16S
constexpr uint32_t kPsmFrame32 = 0x00;   // PSMCT32
constexpr uint32_t kPsmDepth24 = 0x31;   // PSMZ24
constexpr uint32_t kPsmDepth16 = 0x3A;   // PSMZ16S
constexpr int kDepthTestGequal = 2;

// Bit 0 of the video-mode setting: progressive 480p. Fixed to interlaced.
constexpr uint32_t kVideoModeSetting = 0;
// The first mode set resets the graphics machine; later ones only the CRT.
bool s_firstSetUp = true;

uint32_t RoundUp(uint32_t value, uint32_t to) { return (value + to - 1) / to * to; }

// One buffer's bytes: 16-bit buffers take whole 64-line pages, deeper ones
// 32-line pages; in whole pages.
uint32_t BufferBytes(uint32_t width, uint32_t height, bool bits16)
{
    return RoundUp(bits16 ? width * RoundUp(height, 64) * 2 : width * RoundUp(height, 32) * 4, kPageBytes);
}

// DISPLAY: DX, DY, MAGH, MAGV, DW, DH.
constexpr uint64_t Display(uint64_t dx, uint64_t dy, uint64_t magh, uint64_t magv, uint64_t dw, uint64_t dh)
{
    return dx | dy << 12 | magh << 23 | magv << 27 | dw << 32 | dh << 44;
}

void SetDisplayEnvironments(uint64_t smode2, uint64_t display)
{
    for (GsDisplayEnv& env : ctx.display.display) {
        env.smode2 = smode2;
        env.display = display;
    }
}

// A 9-bit page field at bit 0.
void SetPage(uint64_t* reg, uint32_t address) { *reg = (*reg & ~0x1FFull) | (address / kPageBytes); }

uint64_t BufferTex0(uint32_t address, uint32_t psm, const ZkTexture& t)
{
    return uint64_t(address / 256) | uint64_t(kScreenWidth / 64) << 14 | uint64_t(psm) << 20 |
           uint64_t(t.log2Width & 15) << 26 | uint64_t(t.log2Height & 15) << 30;
}

int FillResidentTex0(const ZkTexture* t, uint64_t tex0, uint64_t* out)
{
    out[0] = tex0;
    out[1] = 0;
    out[2] = 0;
    out[3] = uint64_t(t->ta0) | uint64_t(t->ta1) << 32;
    return 1;
}

int BuildFrameATex0(ZkTexture* t, const ZkVramDescriptor*, uint64_t* out) { return FillResidentTex0(t, ctx.frameTex0[0], out); }
int BuildFrameBTex0(ZkTexture* t, const ZkVramDescriptor*, uint64_t* out) { return FillResidentTex0(t, ctx.frameTex0[1], out); }
int BuildDepthTex0(ZkTexture* t, const ZkVramDescriptor*, uint64_t* out) { return FillResidentTex0(t, ctx.depthTex0, out); }

// A texture record over a buffer that stays in GS memory.
void InitBufferTexture(ZkTexture* t, const char* name, ZkTextureBuildTex0Fn* build)
{
    ZkTexture_InitEmpty(t, int(kScreenWidth), int(kScreenHeight), int(ctx.depthDepth), 1);
    t->flags = kZkTextureLoaded | kZkTextureVramResident;
    t->name = name;
    t->ta0 = t->ta1 = 0x80;
    t->buildTex0 = build;
}

} // namespace

ZkVramLayout ZkRender_ComputeVramLayout(uint32_t width, uint32_t height, uint32_t frameDepth, uint32_t depthDepth)
{
    ZkVramLayout l{};
    l.frameBytes = BufferBytes(width, height, frameDepth == 16);
    l.depthBytes = BufferBytes(width, height, depthDepth == 16);
    l.frameAddress[0] = 0;
    l.frameAddress[1] = l.frameBytes;
    l.depthAddress = 2 * l.frameBytes;
    l.end = l.depthAddress + l.depthBytes;
    l.framePsm = frameDepth == 16 ? kPsmFrame16 : kPsmFrame32;
    l.depthPsm = depthDepth == 16 ? kPsmDepth16 : kPsmDepth24;
    return l;
}

int ZkRender_InitDisplay()
{
    ZkMem_Set(&ctx, 0, sizeof ctx);
    ctx.flickerFilter = 1;
    ctx.screenWidth = kScreenWidth;
    ctx.screenHeight = kScreenHeight;
    ctx.depthDepth = 24;
    ctx.frameDepth = 16;
    if (!ZkRender_SetVideoMode(int(kVideoModeSetting & 1)))
        ZkRender_SetVideoMode(0);
    ctx.displayHeight = ctx.screenHeight;
    Gs_WritePrivileged(kGsBgcolor, 0);

    const ZkVramLayout l = ZkRender_ComputeVramLayout(ctx.screenWidth, ctx.displayHeight, ctx.frameDepth, ctx.depthDepth);
    ctx.frameAddress[0] = l.frameAddress[0];
    ctx.frameAddress[1] = l.frameAddress[1];
    ctx.depthAddress = l.depthAddress;
    ctx.vramEnd = l.end;
    ZkTexStream_Init();
    ZkTexCache_SetMemory(l.end, kGsMemoryBytes - l.end);
    ctx.frameInterval = 1;
    ctx.countdown = 0;

    sceGsSetDefDBuff(&ctx.display, int(l.framePsm), int(ctx.screenWidth), int(ctx.displayHeight), kDepthTestGequal,
                     int(l.depthPsm), 1);
    // Packet buffer 0 draws into B and buffer 1 into A; each display
    // environment shows what the matching draw environment filled.
    SetPage(&ctx.display.draw[0].frame.data, ctx.frameAddress[1]);
    SetPage(&ctx.display.draw[1].frame.data, ctx.frameAddress[0]);
    SetPage(&ctx.display.display[0].dispfb, ctx.frameAddress[0]);
    SetPage(&ctx.display.display[1].dispfb, ctx.frameAddress[1]);
    SetPage(&ctx.display.draw[0].zbuf.data, ctx.depthAddress);
    SetPage(&ctx.display.draw[1].zbuf.data, ctx.depthAddress);

    InitBufferTexture(&ctx.frameTextures[0], "FrameBuffer", BuildFrameATex0);
    InitBufferTexture(&ctx.frameTextures[1], "FrameBuffer", BuildFrameBTex0);
    for (int i = 0; i < 2; ++i)
        ctx.frameTex0[i] = BufferTex0(ctx.frameAddress[i], l.framePsm, ctx.frameTextures[i]);
    InitBufferTexture(&ctx.depthTexture, "ZBuffer", BuildDepthTex0);
    ctx.depthTex0 = BufferTex0(ctx.depthAddress, l.depthPsm, ctx.depthTexture) | 1ull << 35;
    ZkTexture_InitRenderTarget(&ctx.blurTexture, 320, 224, 4);

    ZkRender_SetClearColor(32, 0, 32);
    ZkRender_InitHardware();
    return 1;
}

bool ZkRender_SetVideoMode(int mode)
{
    // 0: interlaced NTSC with the flicker filter; 1: progressive 480p.
    struct VideoMode {
        int interlace, omode;
        uint64_t smode2, display;
        uint32_t flicker;
    };
    static const VideoMode kModes[2] = {
        {1, 2, 1, Display(636, 50, 3, 0, 2559, 447), 1},
        {0, 0x50, 0, Display(312, 35, 1, 0, 1279, 447), 0},
    };
    if (mode != 0 && mode != 1)
        return false;
    const VideoMode& m = kModes[mode];
    // Changed on an odd field (a machine that never shows one is not waited
    // for beyond a few blanks).
    for (int tries = 0; tries < 4 && sceGsSyncV(0) != 1; ++tries) {
    }
    if (s_firstSetUp) {
        sceGsResetGraph(0, m.interlace, m.omode, 0);
        s_firstSetUp = false;
    } else {
        SetGsCrt(m.interlace, m.omode, 0);
        SetDisplayEnvironments(m.smode2, m.display);
    }
    ctx.flickerFilter = m.flicker;
    return true;
}

uint32_t ZkRender_GetScreenWidth() { return kScreenWidth; }
uint32_t ZkRender_GetScreenHeight() { return kScreenHeight; }

ZkTexture* ZkRender_GetFrameBufferTexture(int i) { return (i == 0 || i == 1) ? &ctx.frameTextures[i] : nullptr; }
ZkTexture* ZkRender_GetBlurTexture() { return &ctx.blurTexture; }
