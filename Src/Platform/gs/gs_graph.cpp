/*
 * Brings up the graphics devices, builds the register images of a double-buffered frame and waits
 * on blanks and transfers. The video mode kept by SetGsCrt is shared state: sceGsSetDefDBuff
 * copies it into each display environment, so the mode has to be set first. That builder only
 * fills the caller's structure; nothing reaches the GS until the packets and display values are
 * sent. The two sync calls deliver pending interrupts through Ee_SafePoint.
 */
#include "Platform/gs/gs_graph.h"

#include "Platform/ee/ee_safepoint.h"
#include "Platform/gs/dma.h"
#include "Platform/gs/gif.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_display.h"
#include "Platform/gs/gs_mem.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"

#include <cstring>

namespace {

int s_interlace = 1, s_omode = 2, s_ffmode = 0;

uint64_t Pages(uint64_t bytes) { return (bytes + kGsPageBytes - 1) / kGsPageBytes; }

// Data comes first because a packed A+D quadword carries the value in its low half and the
// register address in its high half.
GsAdPair Ad(uint32_t reg, uint64_t data) { return {data, reg}; }

} // namespace

int sceGsResetGraph(int mode, int interlace, int omode, int ffmode)
{
    if (mode == 0) {
        Dma_Reset();
        Vif1_Reset();
        Vu1_Reset();
        Gif_Reset();
        Gs_Reset();
    }
    // Must follow the resets, since Gs_Reset clears the registers; with a nonzero mode this is the
    // only step taken.
    SetGsCrt(interlace, omode, ffmode);
    return 0;
}

void SetGsCrt(int interlace, int omode, int ffmode)
{
    s_interlace = interlace;
    s_omode = omode;
    s_ffmode = ffmode;
    Gs_WritePrivileged(kGsSmode2, uint64_t(interlace & 1) | uint64_t(ffmode & 1) << 1);
}

void sceGsSetDefDBuff(GsDoubleBuffer* db, int psm, int width, int height, int ztest, int zpsm, int clear)
{
    std::memset(db, 0, sizeof *db);
    bool bits16 = GsPsm_StorageBits(uint32_t(psm)) == 16;
    // Height is rounded up to whole pages, 64 rows for 16-bit formats and 32 otherwise. A 32-bit
    // 640 x 448 frame takes 140 pages, so the buffers start at pages 0 and 140 and depth at 280.
    uint64_t h64 = (uint64_t(height) + 63) / 64 * 64, h32 = (uint64_t(height) + 31) / 32 * 32;
    uint64_t framePages = Pages(bits16 ? uint64_t(width) * h64 * 2 : uint64_t(width) * h32 * 4);
    uint64_t fbw = uint64_t(width + 63) / 64;
    uint64_t zbp = framePages * 2;
    for (int i = 0; i < 2; ++i) {
        GsDisplayEnv& d = db->display[i];
        d.pmode = 0x02 | 0x20; // read circuit 2, alpha from ALP
        d.smode2 = uint64_t(s_interlace & 1) | uint64_t(s_ffmode & 1) << 1;
        d.dispfb = (framePages * uint64_t(i)) | fbw << 9 | uint64_t(psm & 31) << 15;
        // Width 640 gives 2560 / 640 - 1 = 3, which Gs_ReadDisplay turns back into (2559 + 1) / (3
        // + 1) = 640 pixels.
        uint64_t magh = 2560 / uint64_t(width ? width : 640) - 1;
        d.display = 636 | 50ull << 12 | magh << 23 | uint64_t(2559) << 32 | uint64_t(height - 1) << 44;
        d.bgcolor = 0;
        GsDrawBuffer& b = db->draw[i];
        b.giftag[0] = uint64_t(14) | 1ull << 15 | 1ull << 60; // NLOOP 14, EOP, PACKED, one register
        b.giftag[1] = 0xE;                                     // A+D
        // Draws into the buffer that display[i] does not show.
        uint64_t target = framePages * uint64_t(1 - i);
        b.frame = Ad(kGsFrame_1, target | fbw << 16 | uint64_t(psm & 63) << 24);
        b.zbuf = Ad(kGsZbuf_1, zbp | uint64_t(zpsm & 15) << 24 | uint64_t(ztest == 0) << 32);
        uint64_t ofx = uint64_t(2048 - width / 2) << 4, ofy = uint64_t(2048 - height / 2) << 4;
        b.xyoffset = Ad(kGsXyoffset_1, ofx | ofy << 32);
        b.scissor = Ad(kGsScissor_1, uint64_t(width - 1) << 16 | uint64_t(height - 1) << 48);
        b.prmodecont = Ad(kGsPrmodecont, 1);
        b.colclamp = Ad(kGsColclamp, 1);
        b.dthe = Ad(kGsDthe, 0);
        uint64_t test = ztest ? (1ull << 16 | uint64_t(ztest & 3) << 17) : 0;
        b.test = Ad(kGsTest_1, test);
        if (clear) {
            // Depth test set to always pass, so the black sprite at Z 0 covers everything; the
            // last pair restores the caller's test.
            b.clear[0] = Ad(kGsTest_1, 1ull << 16 | 1ull << 17);
            b.clear[1] = Ad(kGsPrim, 6);
            b.clear[2] = Ad(kGsRgbaq, 0x3F80000000000000ull);
            b.clear[3] = Ad(kGsXyz2, ofx | ofy << 16);
            b.clear[4] = Ad(kGsXyz2, (ofx + (uint64_t(width) << 4)) | (ofy + (uint64_t(height) << 4)) << 16);
            b.clear[5] = Ad(kGsTest_1, test);
        } else {
            // NLOOP stays 14, so the six clear slots still need harmless pairs.
            for (GsAdPair& p : b.clear)
                p = Ad(0x7F, 0); // an unused register address
        }
    }
}

int sceGsSyncV(int)
{
    Ee_SafePoint();
    int field = Gs_Vblank();
    // Delivers the vertical-blank interrupt just raised before the caller resumes.
    Ee_SafePoint();
    return field;
}

int sceGsSyncPath(int, uint16_t)
{
    // Transfers run when they are started; what is left is a stall that an
    // interrupt handler ends: deliver them until nothing changes.
    for (int round = 0; round < 1000; ++round) {
        bool busy = Dma_IsBusy(1) || Dma_IsBusy(2) || Gif_InPacket(kGifPath2) || Gif_InPacket(kGifPath3);
        if (!busy) {
            Gs_Flush();
            return 0;
        }
        Ee_SafePoint();
    }
    // Still busy after 1000 rounds: gives up without flushing the drawing.
    return -1;
}

uint64_t GsGetIMR() { return Gs_ReadPrivileged(kGsImr); }

uint64_t GsPutIMR(uint64_t imr)
{
    uint64_t old = Gs_ReadPrivileged(kGsImr);
    Gs_WritePrivileged(kGsImr, imr);
    return old;
}

