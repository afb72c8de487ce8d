// Between the GS's register side and its rasteriser: the render state a
// primitive is drawn with, the vertices it is made of, and the drawing queue.
#pragma once

#include <cstdint>

#include "Platform/gs/gs_mem.h"

struct GsVertex {
    int32_t x, y;   // window coordinates, 12.4 fixed point (XYOFFSET subtracted)
    uint32_t z;
    uint8_t r, g, b, a;
    uint8_t f;
    float s, t, q;
    uint32_t u, v;  // 10.4 texel coordinates
};

// Everything the pixels of a primitive depend on, decoded from the context's
// registers and the GS's shared ones.
struct GsRenderState {
    // Frame and depth buffers.
    uint32_t fbp, fbw, fpsm, fbmsk;
    uint32_t zbp, zpsm, zmsk;
    // Tests.
    uint32_t ate, atst, aref, afail, date, datm, zte, ztst;
    // Blending and output.
    uint32_t blendA, blendB, blendC, blendD, blendFix, pabe, fba, colclamp, dthe;
    int32_t dimx[4][4];
    uint32_t fogR, fogG, fogB;
    // Scissor, inclusive.
    int32_t scx0, scx1, scy0, scy1;
    // Texture.
    uint32_t tbp[7], tbw[7], tpsm, tw, th, tcc, tfx;
    uint32_t lcm, mxl, mmag, mmin, lodL;
    int32_t lodK;   // 7.4 signed
    uint32_t wms, wmt, minu, maxu, minv, maxv;
    uint32_t ta0, ta1, aem;
    uint32_t palette[256]; // expanded RGBA of the CLUT entries the texture reads
};

// A 16-bit texel or CLUT entry as RGBA: channels widened by << 3, alpha TA1
// for a set alpha bit, else TA0 (0 for black with AEM).
inline uint32_t GsRaster_Expand16(uint32_t v, uint32_t ta0, uint32_t ta1, uint32_t aem)
{
    uint32_t r = (v & 31) << 3, g = ((v >> 5) & 31) << 3, b = ((v >> 10) & 31) << 3;
    uint32_t a = (v & 0x8000) ? ta1 : (aem && (v & 0x7FFF) == 0) ? 0 : ta0;
    return r | g << 8 | b << 16 | a << 24;
}

enum GsRasterKind : uint8_t { kGsRasterPoint, kGsRasterLine, kGsRasterTriangle, kGsRasterSprite };

// Primitive attribute bits (PRIM/PRMODE layout).
constexpr uint32_t kGsAttrIip = 1u << 3;
constexpr uint32_t kGsAttrTme = 1u << 4;
constexpr uint32_t kGsAttrFge = 1u << 5;
constexpr uint32_t kGsAttrAbe = 1u << 6;
constexpr uint32_t kGsAttrFst = 1u << 8;

// The render state changed: the next primitive takes a new snapshot of it,
// which the rasteriser asks the register side for.
void GsRaster_InvalidateState();
using GsStateFill = void (*)(GsRenderState* out, bool context2, bool textured);
void GsRaster_SetStateSource(GsStateFill fill);

// Queues a primitive (vertices in kick order; attrs = PRIM bits in use).
void GsRaster_Draw(GsRasterKind kind, const GsVertex* v, uint32_t attrs, bool context2);

// Local memory in [firstBlock, endBlock) is about to be read (reads = true,
// e.g. a CLUT load) or written (an image transfer): queued drawing that
// touches it is finished first.
void GsRaster_Touch(uint32_t firstBlock, uint32_t endBlock, bool reads);

// Draws everything queued: it is in local memory on return.
void GsRaster_Flush();
// Ends the queue's present run of primitives as a flush does, leaving its
// drawing to the threads: whatever reads local memory next waits for it.
void GsRaster_Submit();
void GsRaster_Reset();
void GsRaster_SetThreads(int threads);
int GsRaster_GetThreads();
void GsRaster_GetStats(uint64_t* primitives, uint64_t* pixels, uint64_t* batches);
// Spans drawn a stage at a time where the state allows it (the default), or
// all pixel by pixel: the reference the staged spans are checked against.
void GsRaster_SetStagedSpans(bool on);

// The set-up of an attribute plane (value at the pixel centre, 16 fraction
// bits, and its steps in x and y), by the rasteriser's own arithmetic or by
// full 128-bit division, the reference it must match.
struct GsPlaneValues {
    int64_t base, dx, dy;
};
GsPlaneValues GsRaster_SetUpPlane(const int32_t* x, const int32_t* y, const int64_t* value, int64_t det, bool reference);
GsPlaneValues GsRaster_SetUpAxisPlane(int64_t v0, int64_t v1, int32_t c0, int32_t c1, bool alongX, bool reference);

// How many pixels the staged spans draw at a time: one (the plain loops), or
// eight on the 256-bit vector unit where the processor has it (the default
// there). A width the processor lacks is refused: false, nothing changed.
enum GsSpanWidth : uint8_t { kGsSpanPlain, kGsSpanWide8 };
bool GsRaster_SetSpanWidth(GsSpanWidth width);
GsSpanWidth GsRaster_GetSpanWidth();
bool GsRaster_HasSpanWidth(GsSpanWidth width);
