// The render frame: two packet buffers that alternate, each holding the
// frame's two DMA lists; the frame opens one, every draw call writes into it,
// and the frame's end hands it to the interrupt-driven machinery that starts
// it on the VIF1 DMA at a vertical blank, frees it when the transfer ends and
// flips the display at the next vertical blank. The display and GS memory
// set-up, the screen and the frame-buffer textures.
#pragma once

#include <cstdint>

#include "Game/gfx/zkdma.h"
#include "Game/gfx/zktexture.h"
#include "Platform/gs/gs_graph.h"

enum { kZkRenderListMain = 0, kZkRenderListOverlay = 1 };

// One list's packet memory: the list grows up from base; data that REF tags
// point to for one frame is carved down from limit.
struct ZkPacketArea {
    uint32_t base;    // 128-aligned
    uint32_t end;     // base + the area's size
    uint32_t limit;   // starts at end
};

// Packet buffer states.
enum : uint32_t {
    kZkPacketFree = 0,
    kZkPacketBuilding = 1,
    kZkPacketClosed = 2,   // waiting its turn
    kZkPacketReady = 3,    // its first texture upload under way
    kZkPacketDrawing = 4,  // on the DMA
};

struct ZkPacketBuffer {
    uint32_t state;
    ZkPacketArea* currentArea;   // the area of the list being written
    ZkPacketArea* dataArea;      // always area 0
    ZkPacketArea areas[2];       // area i backs list i
};

// Kick states.
enum : uint32_t { kZkKickIdle = 0, kZkKickRunning = 1, kZkKickDrawn = 2 };

using ZkRenderCallback = void (*)();
constexpr uint32_t kZkRenderMaxCallbacks = 8;

// What did not fit and was dropped since the display start-up.
struct ZkRenderDrops {
    uint32_t listPackets[2];   // packets refused by a full list
    uint32_t carves;           // frame data that did not fit in the data area
    uint32_t callbacks;        // callbacks past the 8 of a list
};

struct ZkRenderContext {
    // The platform's double-buffer display record: the two display
    // environments, then the two draw environments with their clears; draw
    // environment i belongs to packet buffer i.
    GsDoubleBuffer display;
    // Words the interrupt handlers change (read as volatile by the main thread).
    uint32_t kickState;
    uint32_t nextBuffer;        // the buffer the next frame takes
    uint32_t frameBufferIndex;  // the buffer of the frame being built; its draw environment
    uint32_t drawBuffer;        // the buffer to be started next
    uint32_t* drawingState;     // the state word of the buffer on the DMA, or none
    ZkPacketBuffer* currentBuffer;   // the buffer being built, none outside a frame
    ZkPacketBuffer buffers[2];
    uint32_t listHighWater[2];  // most bytes a frame used in list 0 and list 1
    uint32_t frameStartCount;
    ZkRenderCallback frameStart[kZkRenderMaxCallbacks];
    uint32_t frameEndCount;
    ZkRenderCallback frameEnd[kZkRenderMaxCallbacks];
    uint32_t displayCount;      // flips done; its parity chooses the display environment
    uint8_t frameInterval;      // vertical blanks per displayed frame
    uint8_t countdown;
    uint32_t clearRed, clearGreen, clearBlue;
    uint32_t flickerFilter;
    uint32_t overlayList;
    uint32_t skipNextDmaEnd;
    ZkRenderDrops drops;
    // The display and GS memory.
    uint32_t screenWidth, screenHeight, displayHeight;
    uint32_t frameDepth;        // bits: 16, else a 32-bit frame buffer
    uint32_t depthDepth;        // bits: 24 (or 32), else 16
    uint32_t frameAddress[2];   // GS byte addresses of frame buffers A and B
    uint32_t depthAddress;
    uint32_t vramEnd;           // end of the fixed use; streamed textures above
    ZkTexture frameTextures[2]; // "FrameBuffer" A and B
    ZkTexture blurTexture;      // the blurred frame-buffer target
    ZkTexture depthTexture;     // "ZBuffer"
    uint64_t frameTex0[2];
    uint64_t depthTex0;
};
extern ZkRenderContext g_ZkRenderContext;

// ---- The frame ---------------------------------------------------------------

// Opens the next packet buffer (waits until it is free).
void ZkRender_BeginFrame();
// Closes the frame and hands the buffer over.
void ZkRender_EndFrame();
// Frames ended since start-up.
uint32_t ZkRender_GetFrameCount();
void ZkRender_AddFrameStartCallback(ZkRenderCallback fn);
void ZkRender_AddFrameEndCallback(ZkRenderCallback fn);
// The same unless the function is in the list already: for modules that
// start again after a display start-up, which clears the lists.
void ZkRender_AddFrameStartCallbackOnce(ZkRenderCallback fn);
void ZkRender_AddFrameEndCallbackOnce(ZkRenderCallback fn);
// While set, drawing that does not choose its list goes to list 1; the
// frame's end clears it.
void ZkRender_SetOverlayList(bool on);
bool ZkRender_IsOverlayList();
// Vertical blanks per displayed frame (1 = 60 a second, 2 = 30).
void ZkRender_SetFrameInterval(int vblanks);
int ZkRender_GetFrameInterval();
void ZkRender_SetClearColor(int red, int green, int blue);
// Area size of a list (0 main, 1 overlay); effective before the display
// start-up only.
void ZkRender_SetListSize(int list, uint32_t bytes);
uint32_t ZkRender_GetListSize(int list);
// The frame buffer index (0/1) of the frame being built.
uint32_t ZkRender_GetDrawBufferIndex();
// Returns when no queued frame may still read memory (textures, palettes):
// no buffer closed, ready or on the DMA.
void ZkRender_WaitIdle();
// Sets the list builders write to (and the current buffer's area).
void ZkRender_SelectList(uint32_t list);
// Carves `bytes` that a REF tag of this frame points to from the top of the
// data area, 128-aligned; none (and counted) when it does not fit or outside
// a frame.
void* ZkRender_CarveFrameData(uint32_t bytes);
const ZkRenderDrops& ZkRender_GetDrops();
// The frame header of the frame being built: the clear of its draw buffer.
void ZkRender_WriteFrameHeader();
// The frame-timing display (nothing while the statistics word is 0).
void ZkRender_DrawFrameOverlay();

// Starts the machinery (called once by ZkRender_InitDisplay).
void ZkRender_InitHardware();
// Waits until idle, masks the GS SIGNAL interrupt and removes the handlers.
int ZkRender_ShutdownDisplay();
// True while the machinery runs (display started, not shut down).
bool ZkRender_IsRunning();

// Interrupt handlers.
int ZkRender_OnVBlank(int cause);
int ZkRender_OnDmaEnd(int cause);
int ZkRender_OnVif1(int cause);
int ZkRender_OnGsSignal(int cause);
void ZkRender_KickNext();

// Forgets the render state last sent, so the next draw sends all of it.
void ZkRender_ForgetStateCache();

// ---- The display and GS memory ---------------------------------------------------

// Where the buffers lie in GS memory for a screen and buffer depths.
struct ZkVramLayout {
    uint32_t frameBytes;     // one frame buffer, whole pages
    uint32_t depthBytes;
    uint32_t frameAddress[2];
    uint32_t depthAddress;
    uint32_t end;            // first byte of the streamed textures' memory
    uint32_t framePsm, depthPsm;
};
ZkVramLayout ZkRender_ComputeVramLayout(uint32_t width, uint32_t height, uint32_t frameDepth, uint32_t depthDepth);

// The whole display set-up; starts the machinery. 1.
int ZkRender_InitDisplay();
// 0 interlaced NTSC with the flicker filter, 1 progressive 480p without it;
// another mode answers 0 and changes nothing.
bool ZkRender_SetVideoMode(int mode);
// The 640 x 448 screen.
uint32_t ZkRender_GetScreenWidth();
uint32_t ZkRender_GetScreenHeight();
// Frame buffer i (0 = A, 1 = B) as a texture (none for another i), and the
// blurred frame-buffer target.
ZkTexture* ZkRender_GetFrameBufferTexture(int i);
ZkTexture* ZkRender_GetBlurTexture();
