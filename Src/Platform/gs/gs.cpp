/*
 * Keeps the GS register state and turns register writes into drawing, CLUT loads, image uploads
 * and interrupts. Gs_WriteRegister stores each value raw, then acts on those with side effects:
 * vertex writes go through KickVertex to the rasterizer, TEX0 and TEX2 to LoadClut, TRXDIR to
 * StartTransfer, whose open transfer Gs_WriteImage then fills. The rasterizer gets its drawing
 * state through FillState, registered by Gs_Reset, and is told by GsRaster_InvalidateState when
 * that state may have changed. Everything rests on the one s_gs, which Ready sets up at first use.
 */
#include "Platform/gs/gs.h"

#include "Platform/gs/gs_log.h"
#include "Platform/gs/gs_mem.h"
#include "Platform/gs/gs_raster.h"
#include "Platform/intc/intc.h"

#include <algorithm>
#include <cstring>

namespace {

// A 64-bit field needs its own mask because shifting a 64-bit value by 64 is undefined.
uint64_t Bits(uint64_t v, int lo, int n) { return (v >> lo) & ((n >= 64) ? ~0ull : ((1ull << n) - 1)); }

struct Transfer {
    bool open = false;
    GsBuffer dst{};
    uint32_t x0 = 0, y0 = 0, w = 0, h = 0;
    uint32_t cx = 0, cy = 0;
    uint32_t carry = 0;    // bits of a pixel split across writes
    uint32_t carryBits = 0;
};

struct Gs {
    // The last value written to each address; FillState, KickVertex and StartTransfer cut their
    // fields out of it when they need them.
    uint64_t reg[0x100] = {};
    // Privileged registers by (address - base) / 16 for the first group.
    uint64_t priv[16] = {};
    uint64_t csr = 0, imr = 0, siglblid = 0, busdir = 0;
    bool displayChanged = false;
    // Vertex state.
    uint8_t r = 0, g = 0, b = 0, a = 0;
    float q = 1.0f, s = 0, t = 0;
    uint32_t u = 0, v = 0, fog = 0;
    GsVertex queue[3] = {};
    int queued = 0; // vertices in the queue
    Transfer trx;
    uint32_t clut[512] = {};
    // CLUT base pointers remembered by CLD 2 to 5, so that CLD 4 and 5 can skip a reload from the
    // same address.
    uint32_t cbp0 = 0, cbp1 = 0;
};

Gs s_gs;
bool s_ready = false;

void Ready();

// Bit 0 of PRMODECONT chooses whether the attributes come from PRIM or PRMODE. The mask drops bits
// 0-2, as the primitive type comes from PRIM in either case.
uint32_t PrimAttrs()
{
    uint64_t prim = s_gs.reg[kGsPrim];
    uint64_t src = (s_gs.reg[kGsPrmodecont] & 1) ? prim : s_gs.reg[kGsPrmode];
    return uint32_t(src & 0x7F8);
}

bool Context2() { return (PrimAttrs() >> 9) & 1; }

// Flips the sign bit and subtracts it again: for 3 bits, 7 becomes 7 ^ 4 = 3, then 3 - 4 = -1. v
// must have no bits set above the field.
int32_t SignExtend(uint64_t v, int bits)
{
    uint64_t m = 1ull << (bits - 1);
    return int32_t(int64_t((v ^ m) - m));
}

// Unpacks the registers of one drawing context into rs. Without texturing the texture fields are
// left untouched, and the palette is filled only for indexed formats, so a reader must not rely on
// either outside those cases.
void FillState(GsRenderState* rs, bool c2, bool textured)
{
    const uint64_t* r = s_gs.reg;
    // Adding k reaches the second context's register, which relies on each _2 register directly
    // following its _1.
    int k = c2 ? 1 : 0;
    uint64_t frame = r[kGsFrame_1 + k], zbuf = r[kGsZbuf_1 + k], test = r[kGsTest_1 + k];
    uint64_t alpha = r[kGsAlpha_1 + k], scissor = r[kGsScissor_1 + k];
    rs->fbp = uint32_t(Bits(frame, 0, 9));
    rs->fbw = uint32_t(Bits(frame, 16, 6));
    rs->fpsm = uint32_t(Bits(frame, 24, 6));
    rs->fbmsk = uint32_t(Bits(frame, 32, 32));
    rs->zbp = uint32_t(Bits(zbuf, 0, 9));
    // ZBUF holds only the low four bits of the depth format; the 0x30 completes them to the full
    // storage mode number.
    rs->zpsm = uint32_t(Bits(zbuf, 24, 4)) | 0x30;
    rs->zmsk = uint32_t(Bits(zbuf, 32, 1));
    rs->ate = uint32_t(Bits(test, 0, 1));
    rs->atst = uint32_t(Bits(test, 1, 3));
    rs->aref = uint32_t(Bits(test, 4, 8));
    rs->afail = uint32_t(Bits(test, 12, 2));
    rs->date = uint32_t(Bits(test, 14, 1));
    rs->datm = uint32_t(Bits(test, 15, 1));
    rs->zte = uint32_t(Bits(test, 16, 1));
    rs->ztst = uint32_t(Bits(test, 17, 2));
    rs->blendA = uint32_t(Bits(alpha, 0, 2));
    rs->blendB = uint32_t(Bits(alpha, 2, 2));
    rs->blendC = uint32_t(Bits(alpha, 4, 2));
    rs->blendD = uint32_t(Bits(alpha, 6, 2));
    rs->blendFix = uint32_t(Bits(alpha, 32, 8));
    rs->pabe = uint32_t(r[kGsPabe] & 1);
    rs->fba = uint32_t(r[kGsFba_1 + k] & 1);
    rs->colclamp = uint32_t(r[kGsColclamp] & 1);
    rs->dthe = uint32_t(r[kGsDthe] & 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            rs->dimx[y][x] = SignExtend(Bits(r[kGsDimx], y * 16 + x * 4, 3), 3);
    rs->fogR = uint32_t(Bits(r[kGsFogcol], 0, 8));
    rs->fogG = uint32_t(Bits(r[kGsFogcol], 8, 8));
    rs->fogB = uint32_t(Bits(r[kGsFogcol], 16, 8));
    rs->scx0 = int32_t(Bits(scissor, 0, 11));
    rs->scx1 = int32_t(Bits(scissor, 16, 11));
    rs->scy0 = int32_t(Bits(scissor, 32, 11));
    rs->scy1 = int32_t(Bits(scissor, 48, 11));
    if (!textured)
        return;
    uint64_t tex0 = r[kGsTex0_1 + k], tex1 = r[kGsTex1_1 + k], clamp = r[kGsClamp_1 + k];
    uint64_t mip1 = r[kGsMiptbp1_1 + k], mip2 = r[kGsMiptbp2_1 + k], texa = r[kGsTexa];
    rs->tbp[0] = uint32_t(Bits(tex0, 0, 14));
    rs->tbw[0] = uint32_t(Bits(tex0, 14, 6));
    for (int l = 0; l < 3; ++l) {
        rs->tbp[1 + l] = uint32_t(Bits(mip1, l * 20, 14));
        rs->tbw[1 + l] = uint32_t(Bits(mip1, l * 20 + 14, 6));
        rs->tbp[4 + l] = uint32_t(Bits(mip2, l * 20, 14));
        rs->tbw[4 + l] = uint32_t(Bits(mip2, l * 20 + 14, 6));
    }
    rs->tpsm = uint32_t(Bits(tex0, 20, 6));
    rs->tw = uint32_t(Bits(tex0, 26, 4));
    rs->th = uint32_t(Bits(tex0, 30, 4));
    rs->tcc = uint32_t(Bits(tex0, 34, 1));
    rs->tfx = uint32_t(Bits(tex0, 35, 2));
    rs->lcm = uint32_t(Bits(tex1, 0, 1));
    rs->mxl = uint32_t(Bits(tex1, 2, 3));
    rs->mmag = uint32_t(Bits(tex1, 5, 1));
    rs->mmin = uint32_t(Bits(tex1, 6, 3));
    // Filter codes above 5 are brought down to 5, so the rasterizer meets only 0 to 5.
    if (rs->mmin > 5)
        rs->mmin = 5;
    rs->lodL = uint32_t(Bits(tex1, 19, 2));
    rs->lodK = SignExtend(Bits(tex1, 32, 12), 12);
    rs->wms = uint32_t(Bits(clamp, 0, 2));
    rs->wmt = uint32_t(Bits(clamp, 2, 2));
    rs->minu = uint32_t(Bits(clamp, 4, 10));
    rs->maxu = uint32_t(Bits(clamp, 14, 10));
    rs->minv = uint32_t(Bits(clamp, 24, 10));
    rs->maxv = uint32_t(Bits(clamp, 34, 10));
    rs->ta0 = uint32_t(Bits(texa, 0, 8));
    rs->aem = uint32_t(Bits(texa, 15, 1));
    rs->ta1 = uint32_t(Bits(texa, 32, 8));
    bool indexed = rs->tpsm == kPsmT8 || rs->tpsm == kPsmT4 || rs->tpsm == kPsmT8h || rs->tpsm == kPsmT4hl ||
                   rs->tpsm == kPsmT4hh;
    if (!indexed)
        return;
    uint32_t cpsm = uint32_t(Bits(tex0, 51, 4));
    uint32_t csa = uint32_t(Bits(tex0, 56, 5));
    bool four = rs->tpsm == kPsmT4 || rs->tpsm == kPsmT4hl || rs->tpsm == kPsmT4hh;
    uint32_t count = four ? 16 : 256;
    for (uint32_t i = 0; i < count; ++i) {
        // A 16-colour palette starts at CSA * 16, and 32-bit entries use only the lower 256 slots:
        // CSA 20 gives slot 64 for CT32 but 320 for the 16-bit formats. This must match the base
        // used in LoadClut.
        uint32_t slot = four ? ((cpsm == kPsmCt32 ? (csa & 15) : csa) * 16 + i) & 511 : i;
        uint32_t raw = s_gs.clut[slot];
        rs->palette[i] = cpsm == kPsmCt16 || cpsm == kPsmCt16s ? GsRaster_Expand16(raw & 0xFFFF, rs->ta0, rs->ta1, rs->aem)
                                                              : raw;
    }
}

// The CLUT buffer is loaded when TEX0 is written, as its CLD field says.
void LoadClut(uint64_t tex0)
{
    uint32_t psm = uint32_t(Bits(tex0, 20, 6));
    uint32_t cbp = uint32_t(Bits(tex0, 37, 14));
    uint32_t cpsm = uint32_t(Bits(tex0, 51, 4));
    uint32_t csm = uint32_t(Bits(tex0, 55, 1));
    uint32_t csa = uint32_t(Bits(tex0, 56, 5));
    uint32_t cld = uint32_t(Bits(tex0, 61, 3));
    bool four = psm == kPsmT4 || psm == kPsmT4hl || psm == kPsmT4hh;
    bool eight = psm == kPsmT8 || psm == kPsmT8h;
    if (!four && !eight)
        return;
    bool load = false;
    switch (cld) {
    case 1: load = true; break;
    case 2: load = true; s_gs.cbp0 = cbp; break;
    case 3: load = true; s_gs.cbp1 = cbp; break;
    // The comparison has to come before the assignment, or the pointer would always equal itself
    // and nothing would load.
    case 4: load = cbp != s_gs.cbp0; s_gs.cbp0 = cbp; break;
    case 5: load = cbp != s_gs.cbp1; s_gs.cbp1 = cbp; break;
    default: break;
    }
    if (!load)
        return;
    if (cpsm != kPsmCt32 && cpsm != kPsmCt16 && cpsm != kPsmCt16s) {
        GsLog_Fault("gs", "CLUT storage mode 0x%x refused", cpsm);
        return;
    }
    uint32_t count = four ? 16 : 256;
    uint64_t texclut = s_gs.reg[kGsTexclut];
    // With CSM 0 the palette is a small block at the buffer's origin, 8x2 or 16x16 entries; with
    // CSM 1 it is a single row whose position and buffer width come from TEXCLUT.
    GsBuffer src{cbp, csm ? uint32_t(Bits(texclut, 0, 6)) : 1u, cpsm};
    uint32_t ox = csm ? uint32_t(Bits(texclut, 6, 6)) * 16 : 0, oy = csm ? uint32_t(Bits(texclut, 12, 10)) : 0;
    uint32_t w = csm ? count : (four ? 8 : 16), h = csm ? 1 : (four ? 2 : 16);
    // The rasterizer is told of the block range before the pixels are read; the last argument is
    // true for this read and false for the write in StartTransfer.
    GsRaster_Touch(cbp, GsMem_ImageEndBlock(src, ox, oy, w, h), true);
    uint32_t base = four ? ((cpsm == kPsmCt32 ? (csa & 15) : csa) * 16) : 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t x, y;
        if (csm) {
            x = ox + i;
            y = oy;
        } else if (four) {
            x = i & 7;
            y = i >> 3;
        } else {
            // Entries 8-15 and 16-23 of every 32 trade places (bits 3 and 4).
            uint32_t p = (i & 0xE7) | ((i & 0x08) << 1) | ((i & 0x10) >> 1);
            // Entry 8 becomes 16 and is read at x 0, y 1; entry 16 becomes 8 and is read at x 8, y
            // 0.
            x = p & 15;
            y = p >> 4;
        }
        s_gs.clut[(base + i) & 511] = GsMem_ReadPixel(src, x, y);
    }
}

void StartTransfer()
{
    Transfer& t = s_gs.trx;
    // Closed first and opened only at the very end, so after any refusal below Gs_WriteImage drops
    // the data instead of writing to the previous destination.
    t.open = false;
    uint64_t dir = s_gs.reg[kGsTrxdir] & 3;
    if (dir != 0) {
        GsLog_Fault("gs", "TRXDIR %u (only host to local transfers are supported)", unsigned(dir));
        return;
    }
    uint64_t bb = s_gs.reg[kGsBitbltbuf], pos = s_gs.reg[kGsTrxpos], reg = s_gs.reg[kGsTrxreg];
    t.dst = {uint32_t(Bits(bb, 32, 14)), uint32_t(Bits(bb, 48, 6)), uint32_t(Bits(bb, 56, 6))};
    t.x0 = uint32_t(Bits(pos, 32, 11));
    t.y0 = uint32_t(Bits(pos, 48, 11));
    t.w = uint32_t(Bits(reg, 0, 12));
    t.h = uint32_t(Bits(reg, 32, 12));
    if (!GsPsm_IsValid(t.dst.psm)) {
        GsLog_Fault("gs", "image transfer with storage mode 0x%x refused", t.dst.psm);
        return;
    }
    if (t.w == 0 || t.h == 0) {
        GsLog_Fault("gs", "image transfer of %ux%u pixels refused", t.w, t.h);
        return;
    }
    // The whole rectangle is checked once here, as PushPixel does no bounds check of its own. An
    // end equal to kGsBlocks still fits.
    uint32_t end = GsMem_ImageEndBlock(t.dst, t.x0, t.y0, t.w, t.h);
    if (end > kGsBlocks) {
        GsLog_Fault("gs", "image transfer outside local memory refused (block %u, %ux%u at %u,%u, ends at block %u)",
                    t.dst.block, t.w, t.h, t.x0, t.y0, end);
        return;
    }
    GsRaster_Touch(t.dst.block, end, false);
    t.cx = t.cy = 0;
    t.carry = t.carryBits = 0;
    t.open = true;
}

// Bits a pixel takes in the uploaded data, which for these formats is less than the storage it
// sits in: a T8H pixel arrives as one byte but lives in the top of a 32-bit word.
uint32_t StreamBits(uint32_t psm)
{
    switch (psm) {
    case kPsmCt24: case kPsmZ24: return 24;
    case kPsmT8h: return 8;
    case kPsmT4hl: case kPsmT4hh: return 4;
    default: return GsPsm_StorageBits(psm);
    }
}

// Fills the rectangle left to right, then down, and closes the transfer after its last pixel, so
// callers must look at open before pushing another.
void PushPixel(uint32_t value)
{
    Transfer& t = s_gs.trx;
    GsMem_WritePixel(t.dst, t.x0 + t.cx, t.y0 + t.cy, value);
    if (++t.cx == t.w) {
        t.cx = 0;
        if (++t.cy == t.h)
            t.open = false;
    }
}


bool s_drawingPaused = false;

// Builds a vertex from the current colour, texture and offset state, queues it and draws once the
// primitive is complete. With drawing false the queue still advances exactly as if it had drawn,
// so strips and fans keep their shape around a skipped triangle.
void KickVertex(uint64_t xy, uint32_t z, uint32_t fog, bool drawing)
{
    drawing = drawing && !s_drawingPaused;
    uint64_t prim = s_gs.reg[kGsPrim];
    uint32_t type = uint32_t(prim & 7);
    uint64_t off = s_gs.reg[Context2() ? kGsXyoffset_2 : kGsXyoffset_1];
    GsVertex v;
    // Both values are in sixteenths of a pixel: 0x8000 less an offset of 0x7000 is 0x1000, or 256
    // pixels. Y sits at bit 16 in the vertex but at bit 32 in XYOFFSET.
    v.x = int32_t(Bits(xy, 0, 16)) - int32_t(Bits(off, 0, 16));
    v.y = int32_t(Bits(xy, 16, 16)) - int32_t(Bits(off, 32, 16));
    v.z = z;
    v.r = s_gs.r;
    v.g = s_gs.g;
    v.b = s_gs.b;
    v.a = s_gs.a;
    v.f = uint8_t(fog);
    v.s = s_gs.s;
    v.t = s_gs.t;
    v.q = s_gs.q;
    v.u = s_gs.u;
    v.v = s_gs.v;
    GsVertex* q = s_gs.queue;
    uint32_t attrs = PrimAttrs();
    bool c2 = Context2();
    switch (type) {
    case 0:
        if (drawing)
            GsRaster_Draw(kGsRasterPoint, &v, attrs, c2);
        return;
    case 1:
    case 6:
        q[s_gs.queued++] = v;
        if (s_gs.queued == 2) {
            if (drawing)
                GsRaster_Draw(type == 1 ? kGsRasterLine : kGsRasterSprite, q, attrs, c2);
            s_gs.queued = 0;
        }
        return;
    case 2:
        q[s_gs.queued++] = v;
        if (s_gs.queued == 2) {
            if (drawing)
                GsRaster_Draw(kGsRasterLine, q, attrs, c2);
            // The last point stays as the start of the next line in the strip.
            q[0] = q[1];
            s_gs.queued = 1;
        }
        return;
    case 3:
        q[s_gs.queued++] = v;
        if (s_gs.queued == 3) {
            if (drawing)
                GsRaster_Draw(kGsRasterTriangle, q, attrs, c2);
            s_gs.queued = 0;
        }
        return;
    case 4:
        q[s_gs.queued++] = v;
        if (s_gs.queued == 3) {
            if (drawing)
                GsRaster_Draw(kGsRasterTriangle, q, attrs, c2);
            // The strip keeps its two newest vertices: after A, B, C the next vertex D makes B, C,
            // D.
            q[0] = q[1];
            q[1] = q[2];
            s_gs.queued = 2;
        }
        return;
    case 5:
        q[s_gs.queued++] = v;
        if (s_gs.queued == 3) {
            if (drawing)
                GsRaster_Draw(kGsRasterTriangle, q, attrs, c2);
            // The fan keeps its first vertex in q[0] and replaces only the second: after A, B, C
            // the next vertex D makes A, C, D.
            q[1] = q[2];
            s_gs.queued = 2;
        }
        return;
    default:
        return; // reserved primitive type: nothing is drawn
    }
}

// False for registers FillState does not read; whatever is not named counts as state, which costs
// at most a needless invalidation. A register newly read by FillState must not be listed here.
// PRIM is listed because its own case in Gs_WriteRegister invalidates.
bool IsStateRegister(uint32_t reg)
{
    switch (reg) {
    case kGsPrim: case kGsRgbaq: case kGsSt: case kGsUv: case kGsXyzf2: case kGsXyz2: case kGsXyzf3:
    case kGsXyz3: case kGsFog: case kGsXyoffset_1: case kGsXyoffset_2: case kGsTexflush:
    case kGsBitbltbuf: case kGsTrxpos: case kGsTrxreg: case kGsTrxdir: case kGsHwreg: case kGsSignal:
    case kGsFinish: case kGsLabel:
        return false;
    default:
        return true;
    }
}

void Ready()
{
    if (!s_ready)
        Gs_Reset();
}

} // namespace

bool g_GsPicturesMade = true;

void Gs_Reset()
{
    GsRaster_Reset();
    s_gs = Gs{};
    s_gs.reg[kGsPrmodecont] = 1;
    s_gs.q = 1.0f;
    // All the interrupt sources start masked. The picture and pause switches live outside s_gs, so
    // a reset leaves them as set.
    s_gs.imr = 0x7F00;
    GsRaster_SetStateSource(FillState);
    GsRaster_InvalidateState();
    s_ready = true;
}

void Gs_WriteRegister(uint32_t reg, uint64_t value)
{
    // Keeps the index inside the 256 entries of reg.
    reg &= 0xFF;
    Ready();
    s_gs.reg[reg] = value;
    if (IsStateRegister(reg))
        GsRaster_InvalidateState();
    switch (reg) {
    case kGsPrim:
        // Dropping a half-built primitive also protects the queue: two vertices left from a
        // triangle would make the next line vertex the third, miss the test for 2 and let the
        // count run past the array.
        s_gs.queued = 0;
        GsRaster_InvalidateState();
        break;
    case kGsRgbaq: {
        s_gs.r = uint8_t(value);
        s_gs.g = uint8_t(value >> 8);
        s_gs.b = uint8_t(value >> 16);
        s_gs.a = uint8_t(value >> 24);
        uint32_t qbits = uint32_t(value >> 32);
        std::memcpy(&s_gs.q, &qbits, 4);
        break;
    }
    case kGsSt: {
        uint32_t sb = uint32_t(value), tb = uint32_t(value >> 32);
        std::memcpy(&s_gs.s, &sb, 4);
        std::memcpy(&s_gs.t, &tb, 4);
        break;
    }
    case kGsUv:
        s_gs.u = uint32_t(Bits(value, 0, 14));
        s_gs.v = uint32_t(Bits(value, 16, 14));
        break;
    case kGsFog:
        s_gs.fog = uint32_t(Bits(value, 56, 8));
        break;
    case kGsXyzf2:
    case kGsXyzf3:
        // The fog value stays behind and is used by later XYZ2 and XYZ3 writes, which carry none.
        s_gs.fog = uint32_t(Bits(value, 56, 8));
        if (g_GsPicturesMade)
            KickVertex(value, uint32_t(Bits(value, 32, 24)), s_gs.fog, reg == kGsXyzf2);
        break;
    case kGsXyz2:
    case kGsXyz3:
        if (g_GsPicturesMade)
            KickVertex(value, uint32_t(Bits(value, 32, 32)), s_gs.fog, reg == kGsXyz2);
        break;
    case kGsTex0_1:
    case kGsTex0_2:
        if (g_GsPicturesMade)
            LoadClut(value);
        break;
    case kGsTex2_1:
    case kGsTex2_2: {
        // TEX2 changes the CLUT fields of TEX0 only.
        uint32_t t0 = reg == kGsTex2_1 ? kGsTex0_1 : kGsTex0_2;
        // keep covers bits 0-19 and 26-36, so the texture address, width, size and function
        // survive, while bits 20-25 (the storage mode) and everything from bit 37 up come from
        // TEX2.
        const uint64_t keep = 0x3FFFull | (0x3Full << 14) | (0xFull << 26) | (0xFull << 30) | (7ull << 34);
        s_gs.reg[t0] = (s_gs.reg[t0] & keep) | (value & ~keep);
        if (g_GsPicturesMade)
            LoadClut(s_gs.reg[t0]);
        break;
    }
    case kGsTrxdir:
        StartTransfer();
        break;
    case kGsSignal: {
        uint32_t id = uint32_t(value), mask = uint32_t(value >> 32);
        uint32_t sig = uint32_t(s_gs.siglblid);
        // Only the bits set in mask change: 0x1234 with id 0x00FF and mask 0x00FF becomes 0x12FF.
        // SIGNAL owns the lower half of SIGLBLID and LABEL the upper.
        sig = (sig & ~mask) | (id & mask);
        s_gs.siglblid = (s_gs.siglblid & 0xFFFFFFFF00000000ull) | sig;
        // The status bit is set even when IMR masks the interrupt, so a program that polls CSR
        // still sees the event.
        s_gs.csr |= kGsCsrSignal;
        if (!(s_gs.imr & kGsImrSignal))
            Intc_Raise(kIntcGs);
        break;
    }
    case kGsFinish:
        s_gs.csr |= kGsCsrFinish;
        if (!(s_gs.imr & kGsImrFinish))
            Intc_Raise(kIntcGs);
        break;
    case kGsLabel: {
        uint32_t id = uint32_t(value), mask = uint32_t(value >> 32);
        uint32_t lbl = uint32_t(s_gs.siglblid >> 32);
        lbl = (lbl & ~mask) | (id & mask);
        s_gs.siglblid = (s_gs.siglblid & 0xFFFFFFFFull) | (uint64_t(lbl) << 32);
        break;
    }
    default:
        break;
    }
}

uint64_t Gs_ReadRegister(uint32_t reg) { return s_gs.reg[reg & 0xFF]; }

// Answers false when no transfer is open. Bytes past the last pixel are ignored, and a pixel cut
// off at the end of data is finished by the next call.
bool Gs_WriteImage(const void* data, size_t bytes)
{
    Transfer& t = s_gs.trx;
    if (!t.open)
        return false;
    // With pictures off the data counts as taken, but the transfer does not advance and stays
    // open.
    if (!g_GsPicturesMade)
        return true;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint32_t bits = StreamBits(t.dst.psm);
    for (size_t i = 0; i < bytes && t.open; ++i) {
        if (bits == 4) {
            PushPixel(p[i] & 15);
            // The low nibble is the left pixel. It may have been the last one, as when an odd
            // number of pixels is sent, so the high nibble is then padding.
            if (t.open)
                PushPixel(p[i] >> 4);
            continue;
        }
        // Bytes gather from the lowest up until a pixel is full. For 24-bit pixels, 16 bytes make
        // five pixels and leave one byte in carry.
        t.carry |= uint32_t(p[i]) << t.carryBits;
        t.carryBits += 8;
        if (t.carryBits == bits) {
            PushPixel(t.carry);
            t.carry = t.carryBits = 0;
        }
    }
    return true;
}

void Gs_WritePrivileged(uint32_t address, uint64_t value)
{
    Ready();
    switch (address) {
    case kGsCsr:
        if (value & kGsCsrReset) {
            // Gs_Reset masks every interrupt, so the program's own mask is saved around it. The
            // other bits of a write that resets are not looked at.
            uint64_t keepImr = s_gs.imr;
            Gs_Reset();
            s_gs.imr = keepImr;
            return;
        }
        // The low five status bits clear where a 1 is written: writing 2 clears bit 1 and leaves
        // the rest.
        s_gs.csr &= ~(value & 0x1F);
        return;
    case kGsImr: s_gs.imr = value & 0x7F00; return;
    case kGsSiglblid: s_gs.siglblid = value; return;
    case kGsBusdir: s_gs.busdir = value; return;
    default:
        if (address >= kGsPmode && address <= kGsBgcolor && (address & 15) == 0) {
            uint32_t i = (address - kGsPmode) / 16;
            s_gs.priv[i] = value;
            if (address == kGsPmode || address == kGsDispfb1 || address == kGsDispfb2 || address == kGsDisplay1 ||
                address == kGsDisplay2)
                s_gs.displayChanged = true;
        }
        return;
    }
}

uint64_t Gs_ReadPrivileged(uint32_t address)
{
    Ready();
    switch (address) {
    // The constant bits are added on reading only and are not held in csr.
    case kGsCsr: return s_gs.csr | (0x1Bull << 16) | (0x55ull << 24);
    case kGsImr: return s_gs.imr;
    case kGsSiglblid: return s_gs.siglblid;
    case kGsBusdir: return s_gs.busdir;
    default:
        if (address >= kGsPmode && address <= kGsBgcolor && (address & 15) == 0)
            return s_gs.priv[(address - kGsPmode) / 16];
        return 0;
    }
}

void Gs_OnVblank()
{
    Ready();
    // The field bit flips on each call, giving alternate fields, while the vsync bit stays set
    // until a CSR write clears it.
    s_gs.csr ^= kGsCsrField;
    s_gs.csr |= kGsCsrVsint;
    if (!(s_gs.imr & kGsImrVsync))
        Intc_Raise(kIntcGs);
}

// Reading clears the flag, so of several callers only the first learns of a change.
bool Gs_TakeDisplayChanged()
{
    bool c = s_gs.displayChanged;
    s_gs.displayChanged = false;
    return c;
}

void Gs_Flush() { GsRaster_Flush(); }

// Off, this skips vertices, CLUT loads and image pixels, while registers are still stored and
// SIGNAL, FINISH and LABEL still work.
void Gs_SetPicturesMade(bool on) { g_GsPicturesMade = on; }
// Milder than turning pictures off: only the draw calls are left out, while vertices still queue
// and CLUT loads and image uploads still reach memory.
void Gs_SetDrawingPaused(bool paused) { s_drawingPaused = paused; }
bool Gs_IsDrawingPaused() { return s_drawingPaused; }
void Gs_SetThreads(int threads) { GsRaster_SetThreads(threads); }
int Gs_GetThreads() { return GsRaster_GetThreads(); }

GsStats Gs_GetStats()
{
    GsStats s{};
    GsRaster_GetStats(&s.primitives, &s.pixels, &s.batches);
    return s;
}
