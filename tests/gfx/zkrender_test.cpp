// The render frame on the host's graphics machine: the display and GS memory
// set-up, the start-up packet, frames written into their two lists by the
// tag protocol, the hand-over to the DMA at a vertical blank and the flip at
// the next, the frame interval, the waits, and the bounds of the lists.
#include "gfx/render_machine.h"

#include "Game/gfx/zktexstream.h"
#include "Platform/gs/vif.h"

namespace {

using rendertest::Chain;
using rendertest::ReadChain;

ZkRenderContext& rc = g_ZkRenderContext;

constexpr uint64_t kQ1 = uint64_t(0x3F800000u) << 32;

uint64_t Bits(uint64_t v, int lo, int n) { return (v >> lo) & ((1ull << n) - 1); }

class Render : public rendertest::Machine {};

TEST(RenderLayout, BuffersLieAtTheirPagesForBothDepths)
{
    const ZkVramLayout l16 = ZkRender_ComputeVramLayout(640, 448, 16, 24);
    EXPECT_EQ(l16.frameBytes, 573440u);
    EXPECT_EQ(l16.depthBytes, 1146880u);
    EXPECT_EQ(l16.frameAddress[0], 0u);
    EXPECT_EQ(l16.frameAddress[1], 573440u);
    EXPECT_EQ(l16.depthAddress, 1146880u);
    EXPECT_EQ(l16.end, 2293760u);
    EXPECT_EQ(l16.framePsm, 0x0Au);
    EXPECT_EQ(l16.depthPsm, 0x31u);
    // A 32-bit frame buffer takes 32-line pages and twice the bytes.
    const ZkVramLayout l32 = ZkRender_ComputeVramLayout(640, 448, 32, 24);
    EXPECT_EQ(l32.frameBytes, 1146880u);
    EXPECT_EQ(l32.depthAddress, 2293760u);
    EXPECT_EQ(l32.framePsm, 0u);
    // Heights round up to whole pages: 450 lines take 512 at 16 bits.
    EXPECT_EQ(ZkRender_ComputeVramLayout(640, 450, 16, 16).frameBytes, 655360u);
    EXPECT_EQ(ZkRender_ComputeVramLayout(640, 450, 16, 16).depthPsm, 0x3Au);
}

TEST_F(Render, StartUpLaysOutTheScreenAndGsMemory)
{
    EXPECT_EQ(ZkRender_GetScreenWidth(), 640u);
    EXPECT_EQ(ZkRender_GetScreenHeight(), 448u);
    EXPECT_EQ(rc.displayHeight, 448u);
    EXPECT_EQ(rc.frameDepth, 16u);
    EXPECT_EQ(rc.depthDepth, 24u);
    EXPECT_EQ(rc.flickerFilter, 1u);
    EXPECT_EQ(rc.frameAddress[1], 573440u);
    EXPECT_EQ(rc.depthAddress, 1146880u);
    EXPECT_EQ(rc.vramEnd, 2293760u);
    // The streamed textures' memory: 77 chunks, the remainder unused.
    EXPECT_EQ(ZkTexCache_GetMemoryBase(), 2293760u);
    EXPECT_EQ(ZkTexCache_GetMemorySize(), 1900544u);
    EXPECT_EQ(ZkTexCache_GetChunkCount(), 77u);
    EXPECT_EQ(ZkRender_GetFrameInterval(), 1);
    EXPECT_LE(rc.countdown, 1u);
    EXPECT_EQ(rc.clearRed, 32u);
    EXPECT_EQ(rc.clearGreen, 0u);
    EXPECT_EQ(rc.clearBlue, 32u);

    // Packet buffer 0 draws into B (page 70) and buffer 1 into A; display
    // environment 0 shows A, 1 shows B; one depth buffer at page 140.
    const GsDoubleBuffer& db = rc.display;
    EXPECT_EQ(Bits(db.draw[0].frame.data, 0, 9), 70u);
    EXPECT_EQ(Bits(db.draw[1].frame.data, 0, 9), 0u);
    EXPECT_EQ(Bits(db.draw[0].frame.data, 24, 6), 0x0Au);
    EXPECT_EQ(Bits(db.display[0].dispfb, 0, 9), 0u);
    EXPECT_EQ(Bits(db.display[1].dispfb, 0, 9), 70u);
    for (const GsDrawBuffer& d : db.draw) {
        EXPECT_EQ(Bits(d.zbuf.data, 0, 9), 140u);
        EXPECT_EQ(Bits(d.zbuf.data, 24, 4), 1u);   // PSMZ24
        EXPECT_EQ(Bits(d.test.data, 16, 3), 1u | 2u << 1);   // depth test GEQUAL
    }
    for (const GsDisplayEnv& e : db.display) {
        // DX 636, DY 50, MAGH 3, DW 2559, DH 447: 640 x 448 on the screen.
        EXPECT_EQ(Bits(e.display, 0, 12), 636u);
        EXPECT_EQ(Bits(e.display, 12, 11), 50u);
        EXPECT_EQ(Bits(e.display, 23, 4), 3u);
        EXPECT_EQ(Bits(e.display, 32, 12), 2559u);
        EXPECT_EQ(Bits(e.display, 44, 11), 447u);
    }

    // The frame-buffer and depth textures stay in GS memory.
    const uint64_t tw = 10ull << 26, th = 9ull << 30, tbw = 10ull << 14;
    const struct {
        ZkTexture* t;
        const char* name;
        uint64_t tex0;
    } textures[] = {
        {ZkRender_GetFrameBufferTexture(0), "FrameBuffer", 0 | tbw | 0x0Aull << 20 | tw | th},
        {ZkRender_GetFrameBufferTexture(1), "FrameBuffer", 2240 | tbw | 0x0Aull << 20 | tw | th},
        {&rc.depthTexture, "ZBuffer", 4480 | tbw | 0x31ull << 20 | tw | th | 1ull << 35},
    };
    for (const auto& c : textures) {
        SCOPED_TRACE(c.tex0);
        ASSERT_NE(c.t, nullptr);
        EXPECT_STREQ(c.t->name.Get(), c.name);
        EXPECT_EQ(c.t->flags, 0x104);
        EXPECT_EQ(c.t->width, 640);
        EXPECT_EQ(c.t->height, 448);
        EXPECT_EQ(c.t->bitsPerPixel, 24);
        uint64_t out[4] = {1, 1, 1, 1};
        EXPECT_EQ(ZkTexture_GetTex0(c.t, nullptr, out), 1);
        EXPECT_EQ(out[0], c.tex0);
        EXPECT_EQ(out[1], 0u);
        EXPECT_EQ(out[2], 0u);
        EXPECT_EQ(out[3], 0x80u | 0x80ull << 32);
    }
    EXPECT_EQ(ZkRender_GetFrameBufferTexture(2), nullptr);
    const ZkTexture* blur = ZkRender_GetBlurTexture();
    EXPECT_STREQ(blur->name.Get(), "BluredFrameBuffer");
    EXPECT_EQ(blur->width, 320);
    EXPECT_EQ(blur->levels, 4);

    // Packet memory from the top of RAM down: 3 MiB, free RAM ends below it.
    EXPECT_EQ(rc.buffers[0].areas[0].end, ramTop);
    EXPECT_EQ(rc.buffers[1].areas[1].base, ramTop - 3u * 1048576u);
    EXPECT_EQ(g_ZkMemoryRange.end, ramTop - 3u * 1048576u);
    for (const ZkPacketBuffer& b : rc.buffers) {
        EXPECT_EQ(b.state, kZkPacketFree);
        for (const ZkPacketArea& a : b.areas) {
            EXPECT_EQ(a.base % 128, 0u);
            EXPECT_EQ(a.limit, a.end);
        }
    }
    // Nothing is written between frames.
    EXPECT_EQ(g_ZkDmaLists[0].writePointer, 0u);
    EXPECT_EQ(g_ZkDmaLists[1].writePointer, 0u);

    // The start-up packet reached VIF1 and the GS; its DMA end was absorbed.
    EXPECT_EQ(Gs_ReadRegister(kGsPrmodecont), 1u);
    EXPECT_EQ(Gs_ReadRegister(kGsColclamp), 1u);
    EXPECT_EQ(Gs_ReadRegister(kGsDthe), 1u);   // a 16-bit frame buffer is dithered
    EXPECT_EQ(Vif1_ReadRegister(kVif1R0), 0x48000000u);
    EXPECT_EQ(Vif1_ReadRegister(kVif1C0 + 0x30), 0x48000000u);
    Vblank();
    EXPECT_EQ(rc.skipNextDmaEnd, 0u);
    EXPECT_EQ(rc.kickState, kZkKickIdle);
    // The GS SIGNAL interrupt is on.
    EXPECT_EQ(GsGetIMR() & 0x100, 0u);
}

TEST_F(Render, VideoModesSetTheDisplayEnvironments)
{
    EXPECT_FALSE(ZkRender_SetVideoMode(2));
    EXPECT_EQ(rc.flickerFilter, 1u);
    ASSERT_TRUE(ZkRender_SetVideoMode(1));
    EXPECT_EQ(rc.flickerFilter, 0u);
    for (const GsDisplayEnv& e : rc.display.display) {
        EXPECT_EQ(e.smode2, 0u);
        EXPECT_EQ(e.display, 312u | 35ull << 12 | 1ull << 23 | 1279ull << 32 | 447ull << 44);
    }
    ASSERT_TRUE(ZkRender_SetVideoMode(0));
    EXPECT_EQ(rc.flickerFilter, 1u);
    for (const GsDisplayEnv& e : rc.display.display) {
        EXPECT_EQ(e.smode2, 1u);
        EXPECT_EQ(e.display, 636u | 50ull << 12 | 3ull << 23 | 2559ull << 32 | 447ull << 44);
    }
}

// An empty frame: the clear of its draw buffer in list 0, the tail in list
// 1; one vertical blank starts it and it draws, the next flips to it.
TEST_F(Render, AnEmptyFrameClearsAndIsShownAfterTwoVerticalBlanks)
{
    ZkRender_SetClearColor(16, 200, 48);
    ZkRender_BeginFrame();
    EXPECT_EQ(State(0), kZkPacketBuilding);
    EXPECT_EQ(ZkRender_GetDrawBufferIndex(), 0u);
    const ZkPacketBuffer& b = rc.buffers[0];
    EXPECT_EQ(rc.currentBuffer, &b);
    EXPECT_EQ(g_ZkDmaLists[1].writePointer, b.areas[1].base + 8);
    ZkRender_EndFrame();
    EXPECT_EQ(State(0), kZkPacketReady);
    EXPECT_EQ(ZkRender_GetDrawBufferIndex(), 1u);
    EXPECT_EQ(rc.currentBuffer, nullptr);
    EXPECT_EQ(g_ZkDmaLists[0].writePointer, 0u);

    // List 0: FLUSH, DIRECT {FBA_1 0}, DIRECT 15 of draw environment 0 with
    // the clear; NEXT to list 1: FLUSH, DIRECT 8 of the tail, FLUSHA, END.
    const Chain c = ReadChain(b.areas[0].base);
    ASSERT_TRUE(c.ended);
    ASSERT_EQ(c.tags.size(), 4u);
    EXPECT_EQ(c.tags[0].id, uint32_t(kZkDmaCnt));
    EXPECT_EQ(c.tags[1].id, uint32_t(kZkDmaNext));
    EXPECT_EQ(c.tags[1].target, b.areas[1].base);
    EXPECT_EQ(c.tags[2].address, b.areas[1].base);
    EXPECT_EQ(c.tags[3].id, uint32_t(kZkDmaEnd));
    for (const rendertest::VifItem& i : c.items) {
        if ((i.code >> 24) == 0x50) {
            EXPECT_EQ((i.address + 4) % 16, 0u) << "DIRECT data off a quadword";
        }
    }
    EXPECT_EQ(c.CountCodes(0x50), 3u);
    EXPECT_EQ(c.CountCodes(0x13), 1u);
    const auto pairs = c.DirectPairs();
    ASSERT_EQ(pairs.size(), 1u + 14u + 7u);
    EXPECT_EQ(pairs[0], std::make_pair(uint64_t(kGsFba_1), uint64_t(0)));
    EXPECT_EQ(pairs[1].first, uint64_t(kGsFrame_1));
    EXPECT_EQ(pairs[1].second, rc.display.draw[0].frame.data);
    EXPECT_EQ(pairs[11].first, uint64_t(kGsRgbaq));
    EXPECT_EQ(pairs[11].second, 16u | 200u << 8 | 48u << 16 | kQ1);
    EXPECT_EQ(pairs[15], std::make_pair(uint64_t(kGsTexflush), uint64_t(0)));
    EXPECT_EQ(pairs[16], std::make_pair(uint64_t(kGsFrame_1), rc.display.draw[0].frame.data));
    EXPECT_EQ(pairs[17], std::make_pair(uint64_t(kGsTest_1), uint64_t(0x30000)));
    EXPECT_EQ(pairs[18], std::make_pair(uint64_t(kGsPrim), uint64_t(6)));
    EXPECT_EQ(pairs[21], std::make_pair(uint64_t(kGsXyz2), uint64_t(0)));
    EXPECT_GT(rc.listHighWater[0], 0u);
    EXPECT_GT(rc.listHighWater[1], 0u);

    // Vertical blank 1: on the DMA, drawn into B, freed.
    Vblank();
    EXPECT_EQ(State(0), kZkPacketFree);
    EXPECT_EQ(rc.kickState, kZkKickDrawn);
    EXPECT_EQ(rc.displayCount, 0u);
    const GsBuffer frameB{70 * 32, 10, kPsmCt16s};
    const uint32_t want16 = 2u | (200u >> 3) << 5 | (48u >> 3) << 10;
    Gs_Flush();
    for (const auto& p : {std::make_pair(0u, 0u), std::make_pair(639u, 447u), std::make_pair(320u, 200u)})
        EXPECT_EQ(GsMem_ReadPixel(frameB, p.first, p.second) & 0x7FFF, want16) << p.first << "," << p.second;

    // Vertical blank 2: the flip to display environment 1 (it shows B), with
    // the flicker filter's second circuit one line lower.
    Vblank();
    EXPECT_EQ(rc.displayCount, 1u);
    EXPECT_EQ(rc.kickState, kZkKickIdle);
    const uint64_t pmode = Gs_ReadPrivileged(kGsPmode);
    EXPECT_EQ(pmode & 3, 3u);
    EXPECT_EQ(Bits(pmode, 8, 8), 0x80u);
    EXPECT_EQ(Gs_ReadPrivileged(kGsDispfb2), rc.display.display[1].dispfb);
    EXPECT_EQ(Gs_ReadPrivileged(kGsDispfb1), rc.display.display[1].dispfb);
    EXPECT_EQ(Bits(Gs_ReadPrivileged(kGsDisplay1), 12, 11), 51u);
    EXPECT_EQ(Bits(Gs_ReadPrivileged(kGsDisplay2), 12, 11), 50u);
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    ASSERT_EQ(pic.width, 640);
    ASSERT_EQ(pic.height, 448);
    size_t off = 0;
    for (size_t i = 0; i < pic.rgb.size(); i += 3)
        off += pic.rgb[i] != 16 || pic.rgb[i + 1] != 200 || pic.rgb[i + 2] != 48;
    EXPECT_EQ(off, 0u) << "pixels not of the clear colour";
}

// The overlay flag set for the whole frame: list 0 holds nothing after its
// slot, so its NEXT goes into the slot itself (no CNT of nothing).
TEST_F(Render, AListWithNothingInItClosesInItsOwnSlot)
{
    ZkRender_SetOverlayList(true);
    ZkRender_BeginFrame();
    EXPECT_EQ(g_ZkCurrentList, 1u);
    EXPECT_EQ(g_ZkDmaLists[0].writePointer, rc.buffers[0].areas[0].base + 8);
    ZkRender_EndFrame();
    EXPECT_FALSE(ZkRender_IsOverlayList());   // the frame's end clears it
    const Chain c = ReadChain(rc.buffers[0].areas[0].base);
    ASSERT_TRUE(c.ended);
    EXPECT_EQ(c.tags[0].id, uint32_t(kZkDmaNext));
    EXPECT_EQ(c.tags[0].address, rc.buffers[0].areas[0].base);
    // The header went to list 1, ahead of the tail.
    EXPECT_EQ(c.DirectPairs().size(), 22u);
    Vblank();
    EXPECT_EQ(State(0), kZkPacketFree);
}

// A frame-end callback that sets the overlay flag again: list 0 still goes on
// into list 1, and the frame draws.
void SetOverlayAgain() { ZkRender_SetOverlayList(true); }

TEST_F(Render, TheOverlayFlagSetAtTheEndStillClosesListZeroIntoListOne)
{
    ZkRender_AddFrameEndCallback(SetOverlayAgain);
    EmptyFrame();
    const Chain c = ReadChain(rc.buffers[0].areas[0].base);
    ASSERT_TRUE(c.ended);
    EXPECT_EQ(c.tags[1].id, uint32_t(kZkDmaNext));
    EXPECT_EQ(c.tags[1].target, rc.buffers[0].areas[1].base);
    Vblank();
    EXPECT_EQ(State(0), kZkPacketFree);
    ZkRender_SetOverlayList(false);
}

// Pixels a builder writes into the lists reach GS memory by the DMA, list 1
// after list 0.
void Sprite(int x0, int y0, int x1, int y1, uint32_t rgba)
{
    ASSERT_TRUE(ZkDma_HasRoom(4 + ZkDma_DirectBytes(5)));
    const uint64_t ox = (2048 - 320) * 16, oy = (2048 - 224) * 16;
    auto xy = [&](int x, int y) { return (ox + uint64_t(x) * 16) | (oy + uint64_t(y) * 16) << 16; };
    const uint64_t pairs[4][2] = {
        {kGsPrim, 6}, {kGsRgbaq, rgba | kQ1}, {kGsXyz2, xy(x0, y0)}, {kGsXyz2, xy(x1, y1)}};
    ZkDma_Word(kZkVifFlush);
    ZkDma_WriteDirectAd(pairs, 4);
}

TEST_F(Render, DrawingInBothListsReachesTheFrameBuffer)
{
    ZkRender_SetClearColor(0, 0, 0);
    ZkRender_BeginFrame();
    ZkRender_SelectList(1);
    Sprite(100, 100, 200, 200, 0x80F80000u);   // blue, drawn last
    ZkRender_SelectList(0);
    Sprite(0, 0, 150, 150, 0x800000F8u);       // red
    ZkRender_EndFrame();
    Vblank();
    Gs_Flush();
    const GsBuffer frameB{70 * 32, 10, kPsmCt16s};
    EXPECT_EQ(GsMem_ReadPixel(frameB, 10, 10) & 0x7FFF, 31u);
    EXPECT_EQ(GsMem_ReadPixel(frameB, 120, 120) & 0x7FFF, 31u << 10);
    EXPECT_EQ(GsMem_ReadPixel(frameB, 300, 300) & 0x7FFF, 0u);
}

// Frame N+2 begins only once frame N's DMA has ended; frames alternate their
// buffers and draw environments, and every one is shown once.
TEST_F(Render, FramesAlternateAndWaitForTheirBuffer)
{
    EmptyFrame();   // buffer 0, ready
    EmptyFrame();   // buffer 1, closed behind it
    EXPECT_EQ(State(0), kZkPacketReady);
    EXPECT_EQ(State(1), kZkPacketClosed);
    EXPECT_EQ(ZkRender_GetDrawBufferIndex(), 0u);
    const uint64_t before = Gs_GetVblankCount();
    ZkRender_BeginFrame();   // buffer 0 again: waits one vertical blank
    EXPECT_EQ(Gs_GetVblankCount() - before, 1u);
    EXPECT_EQ(State(0), kZkPacketBuilding);
    EXPECT_EQ(State(1), kZkPacketReady);   // frame 1 is next after frame 0's end
    ZkRender_EndFrame();
    EXPECT_EQ(State(0), kZkPacketClosed);

    for (int i = 0; i < 6; ++i) {
        const uint64_t at = Gs_GetVblankCount();
        EmptyFrame();
        EXPECT_LE(Gs_GetVblankCount() - at, 1u);
    }
    ZkRender_WaitIdle();
    Vblank();
    // Nine frames, each flipped once.
    EXPECT_EQ(rc.displayCount, 9u);
    EXPECT_EQ(State(0), kZkPacketFree);
    EXPECT_EQ(State(1), kZkPacketFree);
}

// Shutdown shows the last frame drawn, then takes the handlers away: later
// blanks change nothing.
TEST_F(Render, ShutdownShowsTheLastFrameAndStopsTheMachinery)
{
    ZkRender_SetClearColor(0, 0, 248);
    EmptyFrame();
    EXPECT_EQ(ZkRender_ShutdownDisplay(), 1);
    EXPECT_FALSE(ZkRender_IsRunning());
    EXPECT_EQ(rc.displayCount, 1u);
    EXPECT_EQ(GsGetIMR() & 0x100, 0x100u);   // SIGNAL masked again
    GsPicture pic;
    Gs_ReadDisplay(&pic);
    EXPECT_EQ(pic.rgb[0], 0);
    EXPECT_EQ(pic.rgb[2], 248);
    Vblank();
    Vblank();
    EXPECT_EQ(rc.displayCount, 1u);
    ZkRender_BeginFrame();   // after shutdown frames write nothing
    EXPECT_EQ(g_ZkDmaLists[0].writePointer, 0u);
    ZkRender_EndFrame();
}

TEST_F(Render, WaitIdleReturnsWhileAFrameIsBuiltOrWaitsForItsFlip)
{
    const uint64_t start = Gs_GetVblankCount();
    ZkRender_BeginFrame();
    ZkRender_WaitIdle();   // being built
    EXPECT_EQ(Gs_GetVblankCount(), start);
    ZkRender_EndFrame();
    ZkRender_WaitIdle();   // ready: waits until it is drawn
    EXPECT_EQ(Gs_GetVblankCount(), start + 1);
    EXPECT_EQ(State(0), kZkPacketFree);
    EXPECT_EQ(rc.kickState, kZkKickDrawn);
    ZkRender_WaitIdle();   // drawn, waiting for its flip
    EXPECT_EQ(Gs_GetVblankCount(), start + 1);
}

// With an interval of 2 the display changes at most every second vertical
// blank; going back to 1 takes effect after the running countdown.
TEST_F(Render, TheFrameIntervalSpacesTheFlips)
{
    ZkRender_SetFrameInterval(2);
    std::vector<uint32_t> counts;
    for (int i = 0; i < 12; ++i) {
        if (State(ZkRender_GetDrawBufferIndex()) == kZkPacketFree)
            EmptyFrame();
        Vblank();
        counts.push_back(rc.displayCount);
    }
    for (size_t i = 1; i < counts.size(); ++i)
        EXPECT_LE(counts[i] - counts[i - 1], 1u);
    for (size_t i = 2; i < counts.size(); ++i)
        EXPECT_LE(counts[i] - counts[i - 2], 1u) << i;
    EXPECT_GE(counts.back() - counts.front(), 4u);

    // Back to 1: after the running countdown every blank with a frame flips.
    ZkRender_SetFrameInterval(1);
    Vblank();
    Vblank();
    EmptyFrame();
    EmptyFrame();
    uint32_t last = rc.displayCount;
    int flips = 0;
    for (int i = 0; i < 8; ++i) {
        if (State(ZkRender_GetDrawBufferIndex()) == kZkPacketFree)
            EmptyFrame();
        Vblank();
        flips += rc.displayCount != last;
        last = rc.displayCount;
    }
    EXPECT_GE(flips, 6);
}

// Callbacks: in order at each frame's start; past eight they are dropped and
// counted.
std::vector<int> g_calls;
template <int N>
void Record()
{
    g_calls.push_back(N);
}

TEST_F(Render, FrameStartCallbacksRunInOrderAndANinthIsDropped)
{
    const ZkRenderCallback fns[9] = {Record<0>, Record<1>, Record<2>, Record<3>, Record<4>,
                                     Record<5>, Record<6>, Record<7>, Record<8>};
    for (ZkRenderCallback f : fns)
        ZkRender_AddFrameStartCallback(f);
    ZkRender_AddFrameEndCallback(Record<100>);
    EXPECT_EQ(ZkRender_GetDrops().callbacks, 1u);
    g_calls.clear();
    EmptyFrame();
    EXPECT_EQ(g_calls, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 100}));
}

// Small lists: what does not fit is dropped and counted, and the frame still
// closes, draws and flips.
class SmallLists : public rendertest::Machine {
protected:
    uint32_t ListSize(int) const override { return 8192; }
};

TEST_F(SmallLists, PacketsAndFrameDataThatDoNotFitAreDroppedAndCounted)
{
    ZkRender_SetClearColor(8, 8, 8);
    ZkRender_BeginFrame();
    EXPECT_EQ(rc.buffers[0].areas[1].end - rc.buffers[0].areas[1].base, 8192u);
    // List 1: 16-byte packets until one is refused.
    ZkRender_SelectList(1);
    uint32_t written = 0;
    while (ZkDma_HasRoom(16)) {
        for (int i = 0; i < 4; ++i)
            ZkDma_Word(kZkVifNop);
        ++written;
        ASSERT_LT(written, 1000u);
    }
    EXPECT_EQ(ZkRender_GetDrops().listPackets[1], 1u);
    EXPECT_GT(written, 400u);
    // Once full, smaller packets are refused as well, each counted.
    EXPECT_FALSE(ZkDma_HasRoom(4));
    EXPECT_EQ(ZkRender_GetDrops().listPackets[1], 2u);
    EXPECT_EQ(ZkRender_GetDrops().listPackets[0], 0u);

    // Frame data from the top of list 0's area, 128-aligned, down to what
    // list 0 still needs.
    ZkRender_SelectList(0);
    const uint32_t areaEnd = rc.buffers[0].areas[0].end;
    uint8_t* first = static_cast<uint8_t*>(ZkRender_CarveFrameData(200));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Ee_AddrOf(first) % 128, 0u);
    EXPECT_EQ(Ee_AddrOf(first), (areaEnd - 200) & ~127u);
    std::memset(first, 0xAB, 200);
    uint32_t carves = 1;
    while (ZkRender_CarveFrameData(1000))
        ASSERT_LT(++carves, 100u);
    EXPECT_EQ(ZkRender_GetDrops().carves, 1u);
    const ZkPacketArea& a0 = rc.buffers[0].areas[0];
    EXPECT_GE(a0.limit, g_ZkDmaLists[0].writePointer + kZkDmaTailRoom);
    EXPECT_LT(a0.limit, g_ZkDmaLists[0].writePointer + kZkDmaTailRoom + 1000 + 128);
    // List 0 can still take what lies below its new limit, not more.
    EXPECT_TRUE(ZkDma_HasRoom(g_ZkDmaLists[0].limit - g_ZkDmaLists[0].writePointer));
    EXPECT_FALSE(ZkDma_HasRoom(g_ZkDmaLists[0].limit - g_ZkDmaLists[0].writePointer + 1));
    EXPECT_EQ(ZkRender_GetDrops().listPackets[0], 1u);
    EXPECT_EQ(ZkRender_CarveFrameData(16), nullptr);   // the full list takes nothing
    const uint32_t carved = a0.end - a0.limit;
    ZkRender_EndFrame();
    // The marks count the carved data with the list's words.
    EXPECT_GT(rc.listHighWater[0], carved);
    EXPECT_LE(rc.listHighWater[0], 8192u);
    EXPECT_GE(rc.listHighWater[1], 8192u - kZkDmaTailRoom);
    EXPECT_LE(rc.listHighWater[1], 8192u);

    Vblank();
    EXPECT_EQ(State(0), kZkPacketFree);
    Gs_Flush();
    const GsBuffer frameB{70 * 32, 10, kPsmCt16s};
    EXPECT_EQ(GsMem_ReadPixel(frameB, 5, 5) & 0x7FFF, 1u | 1u << 5 | 1u << 10);
    // Outside a frame nothing fits and nothing is counted.
    EXPECT_FALSE(ZkDma_HasRoom(4));
    EXPECT_EQ(ZkRender_CarveFrameData(16), nullptr);
    EXPECT_EQ(ZkRender_GetDrops().listPackets[0], 1u);
    EXPECT_EQ(ZkRender_GetDrops().carves, 2u);
}

// Without a started display (tests of the frame loop) frames write nothing;
// each is counted and handed to the host's outputs whole at its end.
TEST(RenderOff, FramesWithoutADisplayAreCountedOnly)
{
    ASSERT_FALSE(ZkRender_IsRunning());
    const HostOptions saved = Host_GetOptions();
    Host_GetOptions().paced = false;
    const long presented = Host_GetPresentedFrames();
    const uint32_t before = ZkRender_GetFrameCount();
    ZkRender_SetOverlayList(true);
    ZkRender_BeginFrame();
    EXPECT_EQ(g_ZkDmaLists[0].writePointer, 0u);
    EXPECT_FALSE(ZkDma_HasRoom(4));
    ZkRender_EndFrame();
    EXPECT_FALSE(ZkRender_IsOverlayList());
    EXPECT_EQ(ZkRender_GetFrameCount(), before + 1);
    EXPECT_EQ(Host_GetPresentedFrames(), presented + 1);
    ZkRender_WaitIdle();
    Host_GetOptions() = saved;
}

} // namespace
