// The platform graphics library and kernel calls the renderer uses: reset
// and video mode, the vertical-blank wait, the wait until the paths are idle,
// the GS interrupt mask, the default double-buffer record and the cache
// write-back (an identity on the host).
#pragma once

#include <cstdint>

#include "Platform/ee/ee_cache.h"

// One display environment: the privileged registers a flip writes.
struct GsDisplayEnv {
    uint64_t pmode, smode2, dispfb, display, bgcolor;
};
// An A+D pair as a GIF PACKED quadword.
struct GsAdPair {
    uint64_t data, address;
};
// One draw buffer: a GIF tag (NLOOP 14, EOP, PACKED, A+D) and the 14 pairs
// that follow it, ready to be sent with DIRECT 15: the draw environment
// FRAME_1, ZBUF_1, XYOFFSET_1, SCISSOR_1, PRMODECONT, COLCLAMP, DTHE,
// TEST_1, then the clear TEST, PRIM, RGBAQ, XYZ2, XYZ2, TEST.
struct GsDrawBuffer {
    uint64_t giftag[2];
    GsAdPair frame, zbuf, xyoffset, scissor, prmodecont, colclamp, dthe, test;
    GsAdPair clear[6];
};
// The double-buffer record: two display environments, two draw buffers.
struct GsDoubleBuffer {
    GsDisplayEnv display[2];
    GsDrawBuffer draw[2];
};
static_assert(sizeof(GsDisplayEnv) == 40 && sizeof(GsDrawBuffer) == 240 && sizeof(GsDoubleBuffer) == 560);

// mode 0 resets the GS (and the graphics machine); interlace 0/1, omode 2
// NTSC, 3 PAL, 0x50 480p; ffmode 0 frame, 1 field.
int sceGsResetGraph(int mode, int interlace, int omode, int ffmode);
void SetGsCrt(int interlace, int omode, int ffmode);
// Fills the record: display environment i shows buffer i, draw buffer i
// draws into buffer 1 - i; buffers 0 and 1 follow one another from page 0,
// the depth buffer after them; XYOFFSET centres the screen on (2048, 2048).
void sceGsSetDefDBuff(GsDoubleBuffer* db, int psm, int width, int height, int ztest, int zpsm, int clear);
// Waits for the next vertical blank; answers the field (0 even, 1 odd).
int sceGsSyncV(int mode);
// Waits until DMA channels 1 and 2, VIF1, VU1 and the GIF are idle. 0, or a
// negative value when they stay busy (a transfer stalled with nobody to end
// the stall).
int sceGsSyncPath(int mode, uint16_t timeout);
uint64_t GsGetIMR();
uint64_t GsPutIMR(uint64_t imr);
// FlushCache is the EE kernel's (Platform/ee/ee_cache.h).
