#include "Game/gfx/zkrender.h"

#include "Game/core/zkheap.h"
#include "Game/core/zkinterrupt.h"
#include "Game/core/zkmem.h"
#include "Game/gfx/zkgsstate.h"
#include "Game/gfx/zktexstream.h"
#include "Platform/gs/dma.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_display.h"

ZkRenderContext g_ZkRenderContext;

namespace {

ZkRenderContext& ctx = g_ZkRenderContext;

uint32_t s_listSize[2] = {1048576, 524288};
uint32_t s_frameCount = 0;
bool s_running = false;
// The frame-timing display's switch: nothing sets it.
uint32_t s_statisticsDisplay = 0;

// Smallest area a list gets: the frame header and the closing tags fit.
constexpr uint32_t kMinAreaBytes = 4096;
constexpr uint32_t kChcrStart = 0x100;
constexpr uint32_t kChcrTagTransfer = 0x40;
constexpr uint32_t kChcrChainFromMemory = 0x145;   // from memory, chain, tag transfer, start
constexpr uint64_t kGsImrSignalMask = 0x100;
constexpr uint64_t kQ1 = uint64_t(0x3F800000u) << 32;   // Q = 1.0 in RGBAQ

// The words the handlers change, read the way the main thread must.
template <class T>
T Volatile(const T& word)
{
    return *static_cast<const volatile T*>(&word);
}

// The host's stand-in for the busy-wait: the next vertical blank comes (and
// the handlers it and the transfers raise run) while the thread waits.
void WaitForHardware() { sceGsSyncV(0); }

void OpenLists(ZkPacketBuffer& b)
{
    for (int i = 0; i < 2; ++i) {
        const ZkPacketArea& a = b.areas[i];
        g_ZkDmaLists[i] = {a.base + 8, a.base, a.limit - kZkDmaTailRoom};
    }
}

void CloseLists() { g_ZkDmaLists[0] = g_ZkDmaLists[1] = {0, 0, 0}; }

void ResetBuffer(ZkPacketBuffer& b)
{
    b.state = kZkPacketFree;
    b.currentArea = b.dataArea = &b.areas[0];
    for (ZkPacketArea& a : b.areas)
        a.limit = a.end;
}

// Both buffers' areas, carved down from the end of free RAM: buffer 0's
// area 0 highest, then its area 1, then buffer 1's. False when RAM cannot
// hold them.
bool CarvePacketMemory()
{
    const uint32_t top = g_ZkMemoryRange.end;
    uint32_t end = top;
    for (ZkPacketBuffer& b : ctx.buffers)
        for (int i = 0; i < 2; ++i) {
            const uint32_t size = s_listSize[i] < kMinAreaBytes ? kMinAreaBytes : s_listSize[i];
            if (end < size || (end - size) < g_ZkMemoryRange.start)
                return false;
            const uint32_t base = (end - size) & ~127u;
            b.areas[i] = {base, base + size, base + size};
            end = base;
        }
    if (end < g_ZkMemoryRange.start || !ZkLib_TakeMemoryFromEnd(top - end))
        return false;
    for (ZkPacketBuffer& b : ctx.buffers)
        ResetBuffer(b);
    return true;
}

void StartChannel1(uint32_t address)
{
    Dma_WriteRegister(kD1Madr, 0);
    Dma_WriteRegister(kD1Tadr, address);
    Dma_WriteRegister(kDStat, 2);
    Dma_WriteRegister(kD1Chcr, kChcrChainFromMemory);
}

// The start-up packet: VIF1 set up for the VU1 programs, then the GS modes
// that never change.
void WriteStartupPacket()
{
    const uint32_t row[5] = {kZkVifStrow, 0x48000000u, 0x48000000u, 0x48000000u, 0x48000000u};
    const uint32_t col[5] = {kZkVifStcol, 0x48000000u, 0x48000000u, 0x48000000u, 0x48000000u};
    ZkDma_Word(kZkVifMskpath3);
    ZkDma_Word(kZkVifItop);
    ZkDma_Word(kZkVifBase);
    ZkDma_Word(kZkVifOffset);
    ZkDma_Word(kZkVifStcycl | 1u << 8 | 1u);
    ZkDma_Bytes(row, sizeof row);
    ZkDma_Bytes(col, sizeof col);
    const uint64_t modes[3][2] = {
        {kGsPrmodecont, 1},
        {kGsColclamp, 1},
        {kGsDthe, ctx.frameDepth == 16 ? 1u : 0u},
    };
    ZkDmaWriter w = ZkDma_BeginWrite();
    for (const auto& mode : modes)
        ZkDmaWriter_FlushedRegister(w, mode[0], mode[1]);
    ZkDma_EndWrite(w);
    ZkDma_InsertTag(ZkDma_Tag(kZkDmaEnd, 0), kZkVifNop, kZkVifNop);
}

void Flip()
{
    ctx.drawingState = nullptr;
    ctx.kickState = kZkKickIdle;
    ++ctx.displayCount;
    const GsDisplayEnv& env = ctx.display.display[ctx.displayCount & 1];
    uint64_t pmode = env.pmode;
    if (ctx.flickerFilter) {
        // Circuit 1 shows the same buffer one line lower, blended half and
        // half with circuit 2.
        pmode = (pmode | 1u) & ~(0xFFull << 8);
        pmode |= 0x80ull << 8;
        const uint64_t dy = (((env.display >> 12) & 0x7FF) + 1) & 0x7FF;
        Gs_WritePrivileged(kGsDispfb1, env.dispfb);
        Gs_WritePrivileged(kGsDisplay1, (env.display & ~(0x7FFull << 12)) | dy << 12);
    } else {
        pmode &= ~1ull;
    }
    Gs_WritePrivileged(kGsPmode, pmode);
    Gs_WritePrivileged(kGsSmode2, env.smode2);
    Gs_WritePrivileged(kGsDispfb2, env.dispfb);
    Gs_WritePrivileged(kGsDisplay2, env.display);
}

struct HandlerEntry {
    int cause;
    ZkInterruptHandler handler;
};
const HandlerEntry kHandlers[] = {
    {kZkCauseVblankStart, ZkRender_OnVBlank},
    {kZkCauseDmaVif1, ZkRender_OnDmaEnd},
    {kZkCauseVif1, ZkRender_OnVif1},
    {kZkCauseGs, ZkRender_OnGsSignal},
};

void AddCallback(uint32_t& count, ZkRenderCallback* slots, ZkRenderCallback fn)
{
    if (count >= kZkRenderMaxCallbacks) {
        ++ctx.drops.callbacks;
        return;
    }
    slots[count++] = fn;
}

bool HasCallback(uint32_t count, const ZkRenderCallback* slots, ZkRenderCallback fn)
{
    for (uint32_t i = 0; i < count && i < kZkRenderMaxCallbacks; ++i)
        if (slots[i] == fn)
            return true;
    return false;
}

// This frame's draw environment.
const GsDrawBuffer& DrawEnvironment() { return ctx.display.draw[ctx.frameBufferIndex ? 1 : 0]; }

} // namespace

// ---- Start-up and shutdown ---------------------------------------------------------

void ZkRender_InitHardware()
{
    s_running = false;
    Dma_WriteRegister(kD1Chcr, Dma_ReadRegister(kD1Chcr) | kChcrTagTransfer);
    Gif_WriteMode(4);
    ctx.kickState = kZkKickIdle;
    ctx.nextBuffer = ctx.frameBufferIndex = ctx.drawBuffer = 0;
    ctx.drawingState = nullptr;
    ctx.currentBuffer = nullptr;
    ZkMem_Set(ctx.buffers, 0, sizeof ctx.buffers);
    CloseLists();
    if (!CarvePacketMemory())
        return;   // no packet memory: frames draw nothing

    // The end of the start-up transfer must wait for the handler that the
    // skip flag below is for.
    ZkInterrupt_Disable(kZkCauseDmaVif1);
    ctx.currentBuffer = &ctx.buffers[0];
    OpenLists(ctx.buffers[0]);
    ZkRender_SelectList(0);
    WriteStartupPacket();
    ctx.skipNextDmaEnd = 1;
    StartChannel1(ctx.buffers[0].areas[0].base);
    sceGsSyncPath(0, 0);
    while (Dma_ReadRegister(kD1Chcr) & kChcrStart)
        if (sceGsSyncPath(0, 0) < 0)
            break;
    ctx.currentBuffer = nullptr;
    CloseLists();

    for (const HandlerEntry& h : kHandlers) {
        ZkInterrupt_AddHandler(h.cause, 0, h.handler);
        ZkInterrupt_Enable(h.cause);
    }
    GsPutIMR(GsGetIMR() & ~kGsImrSignalMask);
    s_running = true;
}

int ZkRender_ShutdownDisplay()
{
    ZkRender_WaitIdle();
    // The last frame drawn is shown (and handed to the outputs at the blank
    // after its flip) before the display stops.
    if (s_running && Volatile(ctx.kickState) == kZkKickDrawn) {
        for (int i = 0; i < 2 * 255 && Volatile(ctx.kickState) == kZkKickDrawn; ++i)
            WaitForHardware();
        WaitForHardware();
    }
    GsPutIMR(GsGetIMR() | kGsImrSignalMask);
    if (s_running)
        for (const HandlerEntry& h : kHandlers) {
            ZkInterrupt_Disable(h.cause);
            ZkInterrupt_RemoveHandler(h.cause, h.handler);
        }
    s_running = false;
    ctx.currentBuffer = nullptr;
    CloseLists();
    return 1;
}

bool ZkRender_IsRunning() { return s_running; }

// ---- The frame ---------------------------------------------------------------

void ZkRender_BeginFrame()
{
    if (!s_running)
        return;
    ZkPacketBuffer& b = ctx.buffers[ctx.nextBuffer];
    while (Volatile(b.state) != kZkPacketFree) {
        (void)Volatile(ctx.kickState);
        WaitForHardware();
    }
    ResetBuffer(b);
    ZkTexStream_ResetChains();
    g_ZkCurrentList = 0;
    ctx.currentBuffer = &b;
    b.state = kZkPacketBuilding;
    OpenLists(b);
    ctx.nextBuffer = (ctx.nextBuffer + 1) & 1;
    ZkRender_SelectList(ctx.overlayList ? 1 : 0);
    ZkRender_WriteFrameHeader();
    for (uint32_t i = 0; i < ctx.frameStartCount; ++i)
        ctx.frameStart[i]();
}

void ZkRender_WriteFrameHeader()
{
    GsDrawBuffer& env = ctx.display.draw[ctx.frameBufferIndex ? 1 : 0];
    env.clear[2].data = (ctx.clearRed & 0xFF) | (ctx.clearGreen & 0xFF) << 8 | (ctx.clearBlue & 0xFF) << 16 | kQ1;
    ZkDmaWriter w = ZkDma_BeginWrite();
    ZkDmaWriter_FlushedRegister(w, kGsFba_1, 0);
    ZkDmaWriter_Direct(w, sizeof env / 16);
    ZkDmaWriter_Bytes(w, &env, sizeof env);
    ZkDma_EndWrite(w);
}

void ZkRender_EndFrame()
{
    ++s_frameCount;
    ctx.overlayList = 0;
    if (!s_running) {
        // No display started (the frame loop run on its own): the host paces
        // the frame and hands its outputs the picture of the clear colour.
        Gs_PresentFrame((ctx.clearRed & 0xFF) | (ctx.clearGreen & 0xFF) << 8 | (ctx.clearBlue & 0xFF) << 16,
                        ctx.frameInterval);
        return;
    }
    ZkRender_DrawFrameOverlay();
    for (uint32_t i = 0; i < ctx.frameEndCount; ++i)
        ctx.frameEnd[i]();
    ZkTexStream_FinishFrame();

    ZkPacketBuffer& b = *ctx.currentBuffer;
    // List 0 always goes on into list 1, whichever list is selected.
    ZkRender_SelectList(0);
    ZkDma_InsertTag(ZkDma_Tag(kZkDmaNext, 0, ZkDma_TagAddress(b.areas[1].base)), kZkVifNop, kZkVifNop);
    ZkRender_SelectList(1);
    // The closing kicks go as sprites: with the last drawing's primitive (a
    // strip, say) they would draw triangles from its last vertices to 0, 0.
    const uint64_t tail[7][2] = {
        {kGsTexflush, 0}, {kGsFrame_1, DrawEnvironment().frame.data}, {kGsTest_1, 0x30000}, {kGsPrim, 6},
        {kGsXyz2, 0},     {kGsXyz2, 0},
        {kGsXyz2, 0},
    };
    ZkDmaWriter w = ZkDma_BeginWrite();
    ZkDmaWriter_Word(w, kZkVifFlush);
    ZkDmaWriter_DirectAd(w, tail, 7);
    ZkDmaWriter_Word(w, kZkVifFlushA);
    ZkDma_EndWrite(w);
    ZkDma_InsertTag(ZkDma_Tag(kZkDmaEnd, 0), kZkVifNop, kZkVifNop);

    for (int i = 0; i < 2; ++i) {
        const ZkPacketArea& a = b.areas[i];
        const uint32_t used = (a.end - a.base) - (a.limit - g_ZkDmaLists[i].writePointer);
        if (used > ctx.listHighWater[i])
            ctx.listHighWater[i] = used;
    }

    ZkInterrupt_Disable(kZkCauseAll);
    b.state = kZkPacketClosed;
    const uint32_t kick = ctx.kickState;
    const ZkPacketBuffer& turn = ctx.buffers[ctx.drawBuffer];
    if ((kick == kZkKickIdle || kick == kZkKickDrawn) &&
        (turn.state == kZkPacketFree || (&turn == &b && b.state == kZkPacketClosed))) {
        b.state = kZkPacketReady;
        ZkTexStream_Start();
    }
    ZkInterrupt_Enable(kZkCauseAll);

    CloseLists();
    ctx.frameBufferIndex = ctx.nextBuffer;
    ctx.currentBuffer = nullptr;
}

uint32_t ZkRender_GetFrameCount() { return s_frameCount; }

void ZkRender_DrawFrameOverlay()
{
    // The timing bars would be drawn here; the word that asks for them is
    // never set.
    if (s_statisticsDisplay == 0)
        return;
}

void ZkRender_AddFrameStartCallback(ZkRenderCallback fn) { AddCallback(ctx.frameStartCount, ctx.frameStart, fn); }
void ZkRender_AddFrameEndCallback(ZkRenderCallback fn) { AddCallback(ctx.frameEndCount, ctx.frameEnd, fn); }

void ZkRender_AddFrameStartCallbackOnce(ZkRenderCallback fn)
{
    if (!HasCallback(ctx.frameStartCount, ctx.frameStart, fn))
        ZkRender_AddFrameStartCallback(fn);
}

void ZkRender_AddFrameEndCallbackOnce(ZkRenderCallback fn)
{
    if (!HasCallback(ctx.frameEndCount, ctx.frameEnd, fn))
        ZkRender_AddFrameEndCallback(fn);
}

void ZkRender_SetOverlayList(bool on) { ctx.overlayList = on ? 1 : 0; }
bool ZkRender_IsOverlayList() { return ctx.overlayList != 0; }

void ZkRender_SetFrameInterval(int vblanks)
{
    ctx.frameInterval = uint8_t(vblanks < 1 ? 1 : vblanks > 255 ? 255 : vblanks);
}

int ZkRender_GetFrameInterval() { return ctx.frameInterval; }

void ZkRender_SetClearColor(int red, int green, int blue)
{
    ctx.clearRed = uint32_t(red) & 0xFF;
    ctx.clearGreen = uint32_t(green) & 0xFF;
    ctx.clearBlue = uint32_t(blue) & 0xFF;
}

void ZkRender_SetListSize(int list, uint32_t bytes)
{
    if (list == 0 || list == 1)
        s_listSize[list] = bytes;
}

uint32_t ZkRender_GetListSize(int list) { return (list == 0 || list == 1) ? s_listSize[list] : 0; }

uint32_t ZkRender_GetDrawBufferIndex() { return ctx.frameBufferIndex; }

void ZkRender_WaitIdle()
{
    if (!s_running)
        return;
    for (;;) {
        bool busy = Volatile(ctx.kickState) == kZkKickRunning;
        for (const ZkPacketBuffer& b : ctx.buffers) {
            const uint32_t state = Volatile(b.state);
            busy |= state >= kZkPacketClosed;
        }
        if (!busy)
            return;
        WaitForHardware();
    }
}

void ZkRender_SelectList(uint32_t list)
{
    g_ZkCurrentList = list & 1u;
    if (ctx.currentBuffer)
        ctx.currentBuffer->currentArea = &ctx.currentBuffer->areas[g_ZkCurrentList];
}

void* ZkRender_CarveFrameData(uint32_t bytes)
{
    ZkDmaList& list = g_ZkDmaLists[0];
    if (!ctx.currentBuffer || list.writePointer == 0)
        return nullptr;
    ZkPacketArea& a = *ctx.currentBuffer->dataArea;
    // What stays for list 0 must still hold its writes so far and its tail.
    const uint32_t floor = list.writePointer + kZkDmaTailRoom;
    if (list.limit == 0 || a.limit < floor || bytes > a.limit - floor ||
        ((a.limit - bytes) & ~127u) < floor) {
        ++ctx.drops.carves;
        return nullptr;
    }
    a.limit = (a.limit - bytes) & ~127u;
    list.limit = a.limit - kZkDmaTailRoom;
    return Ee_FromAddr<void>(a.limit);
}

const ZkRenderDrops& ZkRender_GetDrops() { return ctx.drops; }

void ZkRender_ForgetStateCache() { ZkRender_ResetStateCache(); }

// ---- The interrupt side ------------------------------------------------------------

void ZkRender_KickNext()
{
    ZkPacketBuffer& b = ctx.buffers[ctx.drawBuffer];
    if (ctx.kickState != kZkKickIdle || b.state != kZkPacketReady)
        return;
    ctx.drawingState = &b.state;
    b.state = kZkPacketDrawing;
    ctx.kickState = kZkKickRunning;
    ctx.drawBuffer = (ctx.drawBuffer + 1) & 1;
    ZkTexStream_Arm();
    // The host maps EE RAM high: the list's address goes to D1_TADR as it is.
    StartChannel1(b.areas[0].base);
}

int ZkRender_OnVBlank(int)
{
    if (ctx.countdown != 0 && --ctx.countdown != 0) {
        ZkInterrupt_Enable(kZkCauseAll);
        return -1;
    }
    ctx.countdown = ctx.frameInterval;
    if (ctx.kickState == kZkKickDrawn)
        Flip();
    ZkRender_KickNext();
    ZkInterrupt_Enable(kZkCauseAll);
    return -1;
}

int ZkRender_OnDmaEnd(int)
{
    if (ctx.skipNextDmaEnd) {
        ctx.skipNextDmaEnd = 0;
    } else if (ctx.kickState == kZkKickRunning) {
        // (An end while no frame is on the DMA is not the renderer's.)
        ZkTexStream_Retire();
        if (ctx.drawingState)
            *ctx.drawingState = kZkPacketFree;
        ctx.kickState = kZkKickDrawn;
        ZkPacketBuffer& next = ctx.buffers[ctx.drawBuffer];
        if (next.state == kZkPacketClosed) {
            next.state = kZkPacketReady;
            ZkTexStream_Start();
        }
    }
    ZkInterrupt_Enable(kZkCauseAll);
    return -1;
}

int ZkRender_OnVif1(int)
{
    ZkTexStream_OnVifMark();
    ZkInterrupt_Enable(kZkCauseAll);
    return -1;
}

int ZkRender_OnGsSignal(int)
{
    if (Gs_ReadPrivileged(kGsCsr) & kGsCsrSignal) {
        Gs_WritePrivileged(kGsCsr, kGsCsrSignal);
        ZkTexStream_OnUploadDone();
    }
    ZkInterrupt_Enable(kZkCauseAll);
    return -1;
}
