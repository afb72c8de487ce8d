// The rasteriser. Primitives are set up once (edge functions and attribute
// planes), binned into 64 x 64 screen tiles and drawn tile by tile; a tile is
// drawn by one thread, its primitives in queue order, so every pixel sees the
// same sequence of writes whatever the number of threads. Queued drawing is
// finished before anything reads or writes local memory that it touches.
#include "Platform/gs/gs_raster.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int kTileShift = 6;
constexpr int kTilesPerRow = 2048 >> kTileShift;
constexpr int kTiles = kTilesPerRow * kTilesPerRow;
constexpr uint32_t kPages = kGsMemBytes / kGsPageBytes; // 512
constexpr size_t kBatchPrims = 16384;

using i128 = __int128;

// A frame pixel as 8-bit channels: 16-bit frames widen their 5-bit fields,
// 24-bit frames read alpha 0x80.
inline void DecodeFramePixel(uint32_t dst, bool frame16, bool frame24, uint32_t* r, uint32_t* g, uint32_t* b,
                             uint32_t* a)
{
    if (frame16) {
        *r = (dst & 31) << 3;
        *g = ((dst >> 5) & 31) << 3;
        *b = ((dst >> 10) & 31) << 3;
        *a = (dst & 0x8000) ? 0x80 : 0;
    } else {
        *r = dst & 255;
        *g = (dst >> 8) & 255;
        *b = (dst >> 16) & 255;
        *a = frame24 ? 0x80 : dst >> 24;
    }
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b, r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? q - 1 : q;
}

i128 FloorDiv128(i128 a, i128 b)
{
    i128 q = a / b, r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? q - 1 : q;
}

int64_t Clamp64(i128 v)
{
    const i128 lim = i128(1) << 62;
    return int64_t(v > lim ? lim : v < -lim ? -lim : v);
}

// value(x, y) = base + dx * x + dy * y, 16 fraction bits, evaluated modulo
// 2^64 so that no input can overflow.
struct Plane {
    int64_t base, dx, dy;
    int64_t At(int32_t x, int32_t y) const
    {
        return int64_t(uint64_t(base) + uint64_t(dx) * uint64_t(int64_t(x)) + uint64_t(dy) * uint64_t(int64_t(y)));
    }
};

// value(x, y) = ref + dy * (y - yr) + dx * (x - xr), single precision.
struct FPlane {
    float ref, dx, dy, xr, yr;
};

struct Pages {
    uint64_t bits[kPages / 64];
    void Clear() { std::memset(bits, 0, sizeof bits); }
    void Mark(uint32_t firstBlock, uint32_t endBlock)
    {
        if (endBlock <= firstBlock)
            return;
        const uint32_t p0 = firstBlock / 32, count = (endBlock - 1) / 32 - p0 + 1;
        if (count >= kPages) {
            std::memset(bits, 0xFF, sizeof bits);
            return;
        }
        // Pages p0 on, wrapping at the end of local memory, a word at a time.
        uint32_t at = p0 % kPages, left = count;
        while (left > 0) {
            const uint32_t bit = at % 64, n = std::min({left, 64 - bit, kPages - at});
            bits[at / 64] |= (n == 64 ? ~0ull : ((1ull << n) - 1)) << bit;
            at = (at + n) % kPages;
            left -= n;
        }
    }
    bool Overlaps(const Pages& o) const
    {
        for (size_t i = 0; i < kPages / 64; ++i)
            if (bits[i] & o.bits[i])
                return true;
        return false;
    }
    void Or(const Pages& o)
    {
        for (size_t i = 0; i < kPages / 64; ++i)
            bits[i] |= o.bits[i];
    }
};

// A placed surface: unit address of a pixel from the page table.
struct Surface {
    uint32_t baseUnits, perRow, pwShift, phShift, pageUnits, unitMask, bits;
    const uint32_t* table;
    void Init(uint32_t block, uint32_t width, uint32_t psm)
    {
        uint32_t pw = GsPsm_PageWidth(psm), ph = GsPsm_PageHeight(psm);
        bits = GsPsm_StorageBits(psm);
        uint32_t upb = GsPsm_UnitsPerBlock(psm);
        baseUnits = block * upb;
        pageUnits = upb * 32;
        perRow = width * 64 / pw;
        pwShift = uint32_t(std::countr_zero(pw));
        phShift = uint32_t(std::countr_zero(ph));
        unitMask = kGsMemBytes * 8 / bits - 1;
        table = GsMem_PageTable(psm);
    }
    // The row part of a unit address: Unit(x, y) == RowUnit(x, row) for row = Row(y).
    struct RowRef {
        uint32_t base;
        const uint32_t* table;
    };
    RowRef Row(uint32_t y) const
    {
        return {baseUnits + (y >> phShift) * perRow * pageUnits, table + ((y & ((1u << phShift) - 1)) << pwShift)};
    }
    uint32_t RowUnit(uint32_t x, const RowRef& r) const
    {
        return (r.base + (x >> pwShift) * pageUnits + r.table[x & ((1u << pwShift) - 1)]) & unitMask;
    }
    uint32_t Unit(uint32_t x, uint32_t y) const
    {
        uint32_t page = (y >> phShift) * perRow + (x >> pwShift);
        uint32_t in = ((y & ((1u << phShift) - 1)) << pwShift) | (x & ((1u << pwShift) - 1));
        return (baseUnits + page * pageUnits + table[in]) & unitMask;
    }
};

struct State {
    GsRenderState rs;
    bool context2, textured;
    Surface frame, zbuf;
    Surface level[7];
    uint32_t levelW[7], levelH[7];
    uint32_t zmax;
    uint32_t fbmask16;
    bool nearest0; // every pixel samples level 0 without filtering
    bool frame16, frame24, z16, z24;
    bool staged; // spans may be drawn a stage at a time
};

// Set up field by field where the batch keeps it (Prim() leaves it as it
// was: zeroing it first cost more than setting it up), each kind setting
// what its drawing reads.
struct Prim {
    Prim() {}
    GsRasterKind kind;
    uint32_t attrs;
    uint32_t state;
    int32_t x0, y0, x1, y1; // inclusive pixel bounds
    int64_t ea[3], eb[3], ec[3];
    bool edgesStep; // EdgesStep(): rows stepped, not divided
    // Lines: start, deltas and axis.
    int32_t lx, ly, ldx, ldy;
    bool xmajor;
    Plane r, g, b, a, f, z, u, v;
    FPlane s, t, q;
};

// Primitives handed to the drawing threads together. A frame's primitives
// are handed over in several batches, so that tiles are drawn while later
// primitives are still being set up; a tile of one batch is drawn only after
// the same tile of every earlier one.
struct Batch {
    std::vector<std::unique_ptr<State>> states; // alive until the batch is drawn
    std::vector<Prim> prims;
    std::vector<uint32_t> tiles[kTiles];
    std::vector<int> touched;
    Pages writes, reads; // of its states
    int left = 0; // tiles not drawn yet (under the pool's lock)
};

// The batch the calling thread draws, as DrawTile reads it.
template <class T> struct Items {
    const T* at = nullptr;
    const T& operator[](size_t i) const { return at[i]; }
};
struct DrawView {
    Items<std::vector<uint32_t>> tiles;
    Items<Prim> prims;
    Items<std::unique_ptr<State>> states;
    void Set(const Batch& b)
    {
        tiles.at = b.tiles;
        prims.at = b.prims.data();
        states.at = b.states.data();
    }
};
thread_local DrawView s_batch;

GsStateFill s_fill = nullptr;
bool s_stateValid = false;
bool s_lastContext2 = false, s_lastTextured = false;
std::atomic<uint64_t> s_statPrims{0}, s_statPixels{0}, s_statBatches{0};
bool s_stagedSpans = true;

// ---- state snapshots ------------------------------------------------------

void MarkBuffer(Pages& p, uint32_t block, uint32_t width, uint32_t psm, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (x1 < x0 || y1 < y0)
        return;
    // Pages only: the rows of pages the rectangle spans, whole.
    uint32_t ph = GsPsm_PageHeight(psm), pw = GsPsm_PageWidth(psm);
    uint32_t perRow = width * 64 / pw;
    uint32_t firstPage = block / 32 + (uint32_t(y0) / ph) * perRow;
    uint32_t lastPage = block / 32 + (uint32_t(y1) / ph) * perRow + uint32_t(x1) / pw;
    p.Mark(firstPage * 32, (lastPage + 1) * 32);
}

State* NewState(bool context2, bool textured)
{
    auto st = std::make_unique<State>();
    std::memset(&st->rs, 0, sizeof st->rs);
    if (s_fill)
        s_fill(&st->rs, context2, textured);
    GsRenderState& rs = st->rs;
    st->context2 = context2;
    st->textured = textured;
    st->frame.Init(rs.fbp * 32, rs.fbw, GsPsm_IsValid(rs.fpsm) ? rs.fpsm : kPsmCt32);
    st->zbuf.Init(rs.zbp * 32, rs.fbw, GsPsm_IsValid(rs.zpsm) ? rs.zpsm : kPsmZ32);
    st->frame16 = GsPsm_StorageBits(rs.fpsm) == 16;
    st->frame24 = rs.fpsm == kPsmCt24 || rs.fpsm == kPsmZ24;
    st->z16 = GsPsm_StorageBits(rs.zpsm) == 16;
    st->z24 = rs.zpsm == kPsmZ24 || rs.zpsm == kPsmCt24;
    st->zmax = st->z16 ? 0xFFFF : st->z24 ? 0xFFFFFF : 0xFFFFFFFFu;
    uint32_t m = rs.fbmsk;
    st->fbmask16 = ((m >> 3) & 0x1F) | (((m >> 11) & 0x1F) << 5) | (((m >> 19) & 0x1F) << 10) | ((m >> 31) << 15);
    if (textured) {
        uint32_t psm = GsPsm_IsValid(rs.tpsm) ? rs.tpsm : kPsmCt32;
        uint32_t tw = std::min<uint32_t>(rs.tw, 10), th = std::min<uint32_t>(rs.th, 10);
        for (int l = 0; l < 7; ++l) {
            st->level[l].Init(rs.tbp[l], rs.tbw[l], psm);
            st->levelW[l] = std::max<uint32_t>(1, (1u << tw) >> l);
            st->levelH[l] = std::max<uint32_t>(1, (1u << th) >> l);
        }
        rs.tpsm = psm;
        rs.tw = tw;
        rs.th = th;
        st->nearest0 = rs.lcm && (rs.lodK <= 0 ? rs.mmag == 0 : rs.mmin == 0);
    }
    return st.release();
}

// The pages the state's texture levels are read from.
void MarkStateReads(const State& st, Pages* reads)
{
    const GsRenderState& rs = st.rs;
    reads->Clear();
    if (st.textured) {
        uint32_t levels = rs.mmin >= 2 ? std::min<uint32_t>(rs.mxl, 6) + 1 : 1;
        for (uint32_t l = 0; l < levels; ++l) {
            GsBuffer b{rs.tbp[l], rs.tbw[l], rs.tpsm};
            reads->Mark(rs.tbp[l], GsMem_ImageEndBlock(b, 0, 0, st.levelW[l], st.levelH[l]));
        }
    }
}

// ---- setup ------------------------------------------------------------------

// Division by one positive divisor many times (a triangle's planes all
// divide by its determinant): the high half of n x floor((2^64 - 1) / d) is
// floor(n / d) or a little below it for n < 2^63, and the remainder says by
// how much.
struct Divisor {
    uint64_t d, inv;
    explicit Divisor(int64_t v) : d(uint64_t(v)), inv(~0ull / uint64_t(v)) {}
    uint64_t Div(uint64_t n, uint64_t* rem) const
    {
        uint64_t q = uint64_t((unsigned __int128)n * inv >> 64), r = n - q * d;
        while (r >= d) {
            r -= d;
            ++q;
        }
        *rem = r;
        return q;
    }
};

// floor(m * 2^20 / d) for d > 0. Where m and d are narrow enough (every
// attribute a vertex carries), by two 64-bit divisions: q = floor(m / d) with
// remainder r, then q 2^20 + floor(r 2^20 / d), r 2^20 staying below 2^63.
// Wider inputs take the full 128-bit division; both give the same quotient.
template <bool kReference>
i128 FloorDivScaled(i128 m, const Divisor& dv)
{
    constexpr i128 kNarrow = i128(1) << 62;
    const int64_t d = int64_t(dv.d);
    if (!kReference && m > -kNarrow && m < kNarrow && d < (int64_t(1) << 43)) {
        const int64_t n = int64_t(m);
        uint64_t r;
        int64_t q;
        if (n >= 0) {
            q = int64_t(dv.Div(uint64_t(n), &r));
        } else {
            q = -int64_t(dv.Div(uint64_t(-n), &r));
            if (r != 0) {
                --q;
                r = dv.d - r;
            }
        }
        uint64_t unused;
        return i128(q) * (1 << 20) + i128(dv.Div(r << 20, &unused));
    }
    return FloorDiv128(m * (16 << 16), d);
}

Plane FlatPlane(int64_t value) { return {int64_t(uint64_t(value) << 16) + (1 << 15), 0, 0}; }

// A plane through three attribute values (integers) at the vertices, in
// 16-bit fixed point per pixel, rounded to nearest at the vertices. The
// division by 16 of the base is a floor, so an arithmetic shift.
template <bool kReference>
Plane MakePlaneOf(const int32_t* X, const int32_t* Y, const int64_t* val, const Divisor& det)
{
    // One value at all three vertices (a triangle's alpha, mostly): the flat
    // plane, what the division below gives for it.
    constexpr int64_t kFlat = int64_t(1) << 40; // far inside the clamp below
    if (!kReference && val[0] == val[1] && val[0] == val[2] && val[0] > -kFlat && val[0] < kFlat)
        return FlatPlane(val[0]);
    i128 d1 = val[1] - val[0], d2 = val[2] - val[0];
    i128 dx1 = i128(X[1]) - X[0], dy1 = i128(Y[1]) - Y[0], dx2 = i128(X[2]) - X[0], dy2 = i128(Y[2]) - Y[0];
    i128 gx = FloorDivScaled<kReference>(d1 * dy2 - d2 * dy1, det);
    i128 gy = FloorDivScaled<kReference>(d2 * dx1 - d1 * dx2, det);
    i128 sum = gx * X[0] + gy * Y[0];
    i128 base = (i128(val[0]) << 16) + (1 << 15) - (kReference ? FloorDiv128(sum, 16) : sum >> 4);
    return {Clamp64(base), Clamp64(gx), Clamp64(gy)};
}

Plane MakePlane(const int32_t* X, const int32_t* Y, const int64_t* val, const Divisor& det)
{
    return MakePlaneOf<false>(X, Y, val, det);
}

// A plane along one axis between two values at coordinates c0 and c1 (12.4).
template <bool kReference>
Plane AxisPlaneOf(int64_t v0, int64_t v1, int32_t c0, int32_t c1, bool alongX)
{
    if (c1 == c0)
        return FlatPlane(v0);
    const i128 m = i128(v1 - v0);
    const int64_t d = int64_t(c1) - c0;
    i128 g = kReference ? FloorDiv128(m * (16 << 16), d) : FloorDivScaled<false>(d > 0 ? m : -m, Divisor(d > 0 ? d : -d));
    i128 sum = g * c0;
    i128 base = (i128(v0) << 16) + (1 << 15) - (kReference ? FloorDiv128(sum, 16) : sum >> 4);
    Plane p{Clamp64(base), 0, 0};
    (alongX ? p.dx : p.dy) = Clamp64(g);
    return p;
}

Plane AxisPlane(int64_t v0, int64_t v1, int32_t c0, int32_t c1, bool alongX)
{
    return AxisPlaneOf<false>(v0, v1, c0, c1, alongX);
}

FPlane MakeFPlane(const int32_t* X, const int32_t* Y, const float* val, int64_t det)
{
    double d1 = double(val[1]) - val[0], d2 = double(val[2]) - val[0];
    double dx1 = X[1] - X[0], dy1 = Y[1] - Y[0], dx2 = X[2] - X[0], dy2 = Y[2] - Y[0];
    double gx = (d1 * dy2 - d2 * dy1) * 16.0 / double(det);
    double gy = (d2 * dx1 - d1 * dx2) * 16.0 / double(det);
    return {val[0], float(gx), float(gy), float(X[0]) / 16.0f, float(Y[0]) / 16.0f};
}

FPlane AxisFPlane(float v0, float v1, int32_t c0, int32_t c1, bool alongX, float xr, float yr)
{
    FPlane p{v0, 0, 0, xr, yr};
    if (c1 != c0)
        (alongX ? p.dx : p.dy) = float((double(v1) - v0) * 16.0 / double(c1 - c0));
    return p;
}


int32_t CeilDiv16(int32_t v) { return int32_t(FloorDiv(int64_t(v) + 15, 16)); }

bool ClipBounds(Prim& p, const GsRenderState& rs, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    p.x0 = std::max({x0, rs.scx0, 0});
    p.y0 = std::max({y0, rs.scy0, 0});
    p.x1 = std::min({x1, rs.scx1, 2047});
    p.y1 = std::min({y1, rs.scy1, 2047});
    return p.x0 <= p.x1 && p.y0 <= p.y1;
}

// The tiles the primitive covers; a tile new to the batch is listed.
void Bin(Batch& b, uint32_t index, const Prim& p, std::vector<int>* firstSeen, uint32_t* seenMark, uint32_t mark)
{
    for (int ty = p.y0 >> kTileShift; ty <= p.y1 >> kTileShift; ++ty)
        for (int tx = p.x0 >> kTileShift; tx <= p.x1 >> kTileShift; ++tx) {
            int t = ty * kTilesPerRow + tx;
            if (b.tiles[t].empty())
                b.touched.push_back(t);
            b.tiles[t].push_back(index);
            if (seenMark[t] != mark) {
                seenMark[t] = mark;
                firstSeen->push_back(t);
            }
        }
}

void SetFlatAttributes(Prim& p, const GsVertex& c)
{
    p.r = FlatPlane(c.r);
    p.g = FlatPlane(c.g);
    p.b = FlatPlane(c.b);
    p.a = FlatPlane(c.a);
}

bool EdgesStep(const Prim& p);

bool SetupTriangle(Prim& p, const GsVertex* in, const GsRenderState& rs)
{
    const GsVertex* v[3] = {&in[0], &in[1], &in[2]};
    int64_t det = int64_t(v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - int64_t(v[2]->x - v[0]->x) * (v[1]->y - v[0]->y);
    if (det == 0)
        return false;
    if (det < 0) {
        std::swap(v[1], v[2]);
        det = -det;
    }
    const Divisor detDiv(det);
    int32_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = v[i]->x;
        Y[i] = v[i]->y;
    }
    int32_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    int32_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    if (!ClipBounds(p, rs, CeilDiv16(minX), CeilDiv16(minY), CeilDiv16(maxX), CeilDiv16(maxY)))
        return false;
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        // E(x, y) = dx (16 y - Yi) - dy (16 x - Xi); inside where E > 0, and
        // on left (dy < 0) and top (dy == 0, dx > 0) edges.
        p.ea[i] = -16 * dy;
        p.eb[i] = 16 * dx;
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        p.ec[i] = dy * X[i] - dx * Y[i] - (topLeft ? 0 : 1);
    }
    p.edgesStep = EdgesStep(p);
    // The plane of one vertex field, integer or float.
    auto plane = [&](auto field) {
        int64_t val[3];
        for (int i = 0; i < 3; ++i)
            val[i] = int64_t(field(*v[i]));
        return MakePlane(X, Y, val, detDiv);
    };
    auto fplane = [&](auto field) {
        float val[3];
        for (int i = 0; i < 3; ++i)
            val[i] = field(*v[i]);
        return MakeFPlane(X, Y, val, det);
    };
    if (p.attrs & kGsAttrIip) {
        p.r = plane([](const GsVertex& q) { return q.r; });
        p.g = plane([](const GsVertex& q) { return q.g; });
        p.b = plane([](const GsVertex& q) { return q.b; });
        p.a = plane([](const GsVertex& q) { return q.a; });
    } else {
        SetFlatAttributes(p, in[2]);
    }
    p.z = plane([](const GsVertex& q) { return q.z; });
    // Only the planes the pixels read: fog with fog on, S and T without UV
    // (Q chooses the level either way).
    p.f = (p.attrs & kGsAttrFge) ? plane([](const GsVertex& q) { return q.f; }) : Plane{};
    if (p.attrs & kGsAttrTme) {
        if (p.attrs & kGsAttrFst) {
            p.u = plane([](const GsVertex& q) { return q.u; });
            p.v = plane([](const GsVertex& q) { return q.v; });
            p.s = p.t = {};
        } else {
            p.u = p.v = {};
            p.s = fplane([](const GsVertex& q) { return q.s; });
            p.t = fplane([](const GsVertex& q) { return q.t; });
        }
        p.q = fplane([](const GsVertex& q) { return q.q; });
    }
    return true;
}

bool SetupSprite(Prim& p, const GsVertex* in, const GsRenderState& rs)
{
    GsVertex a = in[0], b = in[1];
    int32_t x0 = CeilDiv16(std::min(a.x, b.x)), x1 = CeilDiv16(std::max(a.x, b.x)) - 1;
    int32_t y0 = CeilDiv16(std::min(a.y, b.y)), y1 = CeilDiv16(std::max(a.y, b.y)) - 1;
    if (!ClipBounds(p, rs, x0, y0, x1, y1))
        return false;
    SetFlatAttributes(p, b);
    p.z = FlatPlane(b.z);
    p.f = FlatPlane(b.f);
    if (p.attrs & kGsAttrTme) {
        p.u = AxisPlane(a.u, b.u, a.x, b.x, true);
        p.v = AxisPlane(a.v, b.v, a.y, b.y, false);
        float xr = float(a.x) / 16.0f, yr = float(a.y) / 16.0f;
        p.s = AxisFPlane(a.s, b.s, a.x, b.x, true, xr, yr);
        p.t = AxisFPlane(a.t, b.t, a.y, b.y, false, xr, yr);
        p.q = FPlane{b.q, 0, 0, xr, yr};
    }
    return true;
}

bool SetupLine(Prim& p, const GsVertex* in, const GsRenderState& rs)
{
    const GsVertex& a = in[0];
    const GsVertex& b = in[1];
    int32_t dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 && dy == 0)
        return false;
    p.xmajor = std::abs(dx) >= std::abs(dy);
    p.lx = a.x;
    p.ly = a.y;
    p.ldx = dx;
    p.ldy = dy;
    int32_t x0 = CeilDiv16(std::min(a.x, b.x)), x1 = CeilDiv16(std::max(a.x, b.x));
    int32_t y0 = CeilDiv16(std::min(a.y, b.y)), y1 = CeilDiv16(std::max(a.y, b.y));
    // The major axis runs to before its end; the minor coordinate is rounded.
    if (p.xmajor) {
        x1 -= 1;
        y0 = int32_t(FloorDiv(std::min(a.y, b.y) + 8, 16));
        y1 = int32_t(FloorDiv(std::max(a.y, b.y) + 8, 16));
    } else {
        y1 -= 1;
        x0 = int32_t(FloorDiv(std::min(a.x, b.x) + 8, 16));
        x1 = int32_t(FloorDiv(std::max(a.x, b.x) + 8, 16));
    }
    if (!ClipBounds(p, rs, x0, y0, x1, y1))
        return false;
    bool along = p.xmajor;
    int32_t c0 = along ? a.x : a.y, c1 = along ? b.x : b.y;
    if (p.attrs & kGsAttrIip) {
        p.r = AxisPlane(a.r, b.r, c0, c1, along);
        p.g = AxisPlane(a.g, b.g, c0, c1, along);
        p.b = AxisPlane(a.b, b.b, c0, c1, along);
        p.a = AxisPlane(a.a, b.a, c0, c1, along);
    } else {
        SetFlatAttributes(p, b);
    }
    p.z = AxisPlane(a.z, b.z, c0, c1, along);
    p.f = AxisPlane(a.f, b.f, c0, c1, along);
    if (p.attrs & kGsAttrTme) {
        p.u = AxisPlane(a.u, b.u, c0, c1, along);
        p.v = AxisPlane(a.v, b.v, c0, c1, along);
        float xr = float(a.x) / 16.0f, yr = float(a.y) / 16.0f;
        p.s = AxisFPlane(a.s, b.s, c0, c1, along, xr, yr);
        p.t = AxisFPlane(a.t, b.t, c0, c1, along, xr, yr);
        p.q = AxisFPlane(a.q, b.q, c0, c1, along, xr, yr);
    }
    return true;
}

bool SetupPoint(Prim& p, const GsVertex* in, const GsRenderState& rs)
{
    const GsVertex& a = in[0];
    int32_t x = CeilDiv16(a.x), y = CeilDiv16(a.y);
    if (!ClipBounds(p, rs, x, y, x, y))
        return false;
    SetFlatAttributes(p, a);
    p.z = FlatPlane(a.z);
    p.f = FlatPlane(a.f);
    p.u = FlatPlane(a.u);
    p.v = FlatPlane(a.v);
    float xr = float(x), yr = float(y);
    p.s = FPlane{a.s, 0, 0, xr, yr};
    p.t = FPlane{a.t, 0, 0, xr, yr};
    p.q = FPlane{a.q, 0, 0, xr, yr};
    return true;
}

// ---- pixels -----------------------------------------------------------------

inline uint8_t* Mem() { return GsMem_Base(); }

inline uint32_t LoadUnitAt(const uint8_t* m, uint32_t bits, uint32_t unit)
{
    switch (bits) {
    case 32: { uint32_t w; std::memcpy(&w, m + unit * 4, 4); return w; }
    case 16: { uint16_t h; std::memcpy(&h, m + unit * 2, 2); return h; }
    case 8: return m[unit];
    default: return (m[unit >> 1] >> ((unit & 1) * 4)) & 15;
    }
}


inline uint32_t LoadUnit(uint32_t bits, uint32_t unit) { return LoadUnitAt(Mem(), bits, unit); }

// The low `bits` of v into the unit: a buffer whose format stores fewer bits
// than its kind of pixel gets what fits, inside its own unit.
inline void StoreUnitAt(uint8_t* m, uint32_t bits, uint32_t unit, uint32_t v)
{
    switch (bits) {
    case 32: std::memcpy(m + size_t(unit) * 4, &v, 4); break;
    case 16: { uint16_t h = uint16_t(v); std::memcpy(m + size_t(unit) * 2, &h, 2); break; }
    case 8: m[unit] = uint8_t(v); break;
    default: {
        const uint32_t sh = (unit & 1) * 4;
        m[unit >> 1] = uint8_t((m[unit >> 1] & ~(15u << sh)) | (v & 15) << sh);
        break;
    }
    }
}

// A texel's stored bits as RGBA.
inline uint32_t DecodeTexel(uint32_t raw, uint32_t tpsm, uint32_t ta0, uint32_t ta1, uint32_t aem, const uint32_t* palette)
{
    switch (tpsm) {
    case kPsmCt32: case kPsmZ32: return raw;
    case kPsmCt24: case kPsmZ24: {
        uint32_t rgb = raw & 0xFFFFFF;
        return rgb | ((aem && rgb == 0) ? 0u : ta0) << 24;
    }
    case kPsmCt16: case kPsmCt16s: case kPsmZ16: case kPsmZ16s: return GsRaster_Expand16(raw, ta0, ta1, aem);
    case kPsmT8: case kPsmT4: return palette[raw & 255];
    case kPsmT8h: return palette[raw >> 24];
    case kPsmT4hl: return palette[(raw >> 24) & 15];
    case kPsmT4hh: return palette[raw >> 28];
    default: return raw;
    }
}

inline uint32_t Texel(const State& st, uint32_t level, int32_t i, int32_t j)
{
    const GsRenderState& rs = st.rs;
    const Surface& s = st.level[level];
    return DecodeTexel(LoadUnit(s.bits, s.Unit(uint32_t(i), uint32_t(j))), rs.tpsm, rs.ta0, rs.ta1, rs.aem, rs.palette);
}

inline int32_t Wrap(int32_t i, uint32_t size, uint32_t mode, uint32_t mn, uint32_t mx, uint32_t level)
{
    switch (mode) {
    case 0: return i & int32_t(size - 1);
    case 1: return std::clamp(i, 0, int32_t(size) - 1);
    case 2: return std::clamp(i, int32_t(mn >> level), int32_t(mx >> level));
    default: return (i & int32_t(mn)) | int32_t(mx);
    }
}

inline uint32_t Lerp4(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t fu, uint32_t fv)
{
    uint32_t w0 = (16 - fu) * (16 - fv), w1 = fu * (16 - fv), w2 = (16 - fu) * fv, w3 = fu * fv;
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t c = (((c0 >> sh) & 255) * w0 + ((c1 >> sh) & 255) * w1 + ((c2 >> sh) & 255) * w2 +
                      ((c3 >> sh) & 255) * w3) >> 8;
        out |= c << sh;
    }
    return out;
}

inline uint32_t SampleLevel(const State& st, uint32_t level, int32_t u, int32_t v, bool linear)
{
    const GsRenderState& rs = st.rs;
    uint32_t w = st.levelW[level], h = st.levelH[level];
    u >>= level;
    v >>= level;
    if (!linear)
        return Texel(st, level, Wrap(u >> 4, w, rs.wms, rs.minu, rs.maxu, level),
                     Wrap(v >> 4, h, rs.wmt, rs.minv, rs.maxv, level));
    u -= 8;
    v -= 8;
    int32_t i0 = u >> 4, j0 = v >> 4;
    uint32_t fu = uint32_t(u & 15), fv = uint32_t(v & 15);
    int32_t ia = Wrap(i0, w, rs.wms, rs.minu, rs.maxu, level), ib = Wrap(i0 + 1, w, rs.wms, rs.minu, rs.maxu, level);
    int32_t ja = Wrap(j0, h, rs.wmt, rs.minv, rs.maxv, level), jb = Wrap(j0 + 1, h, rs.wmt, rs.minv, rs.maxv, level);
    return Lerp4(Texel(st, level, ia, ja), Texel(st, level, ib, ja), Texel(st, level, ia, jb), Texel(st, level, ib, jb), fu,
                 fv);
}

// log2(1 + m / 16) x 16, rounded.
constexpr int32_t kLog2Frac[16] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15};

inline int32_t LodOf(const GsRenderState& rs, float q)
{
    if (rs.lcm)
        return rs.lodK;
    uint32_t bits;
    std::memcpy(&bits, &q, 4);
    bits &= 0x7FFFFFFFu;
    int32_t e = int32_t(bits >> 23);
    if (e == 0 || e == 255)
        return e == 0 ? 0x7FFF : -0x7FFF;
    int32_t log2q16 = (e - 127) * 16 + kLog2Frac[(bits >> 19) & 15];
    return ((-log2q16) << rs.lodL) + rs.lodK;
}

inline uint32_t Sample(const State& st, int32_t u, int32_t v, float q)
{
    const GsRenderState& rs = st.rs;
    int32_t lod = LodOf(rs, q);
    if (lod <= 0 || rs.mmin <= 1) {
        bool linear = lod <= 0 ? rs.mmag != 0 : rs.mmin == 1;
        return SampleLevel(st, 0, u, v, linear);
    }
    uint32_t mxl = std::min<uint32_t>(rs.mxl, 6);
    bool linear = rs.mmin == 4 || rs.mmin == 5;
    if (rs.mmin == 2 || rs.mmin == 4) {
        uint32_t level = std::min<uint32_t>(uint32_t((lod + 8) >> 4), mxl);
        return SampleLevel(st, level, u, v, linear);
    }
    uint32_t l0 = std::min<uint32_t>(uint32_t(lod >> 4), mxl);
    uint32_t frac = l0 == mxl ? 0 : uint32_t(lod & 15);
    uint32_t c0 = SampleLevel(st, l0, u, v, linear);
    if (frac == 0)
        return c0;
    uint32_t c1 = SampleLevel(st, l0 + 1, u, v, linear);
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8)
        out |= ((((c0 >> sh) & 255) * (16 - frac) + ((c1 >> sh) & 255) * frac) >> 4) << sh;
    return out;
}

// floor(c) held to +-2^20 (NaN to the bottom), in operations that also run
// several lanes at a time: inside the range the truncated value converts
// back exactly, and is one too big where it rounded up.
inline int32_t TexCoordOf(float c)
{
    const float held = !(c > -1048576.0f) ? -1048576.0f : c > 1048576.0f ? 1048576.0f : c;
    const int32_t t = int32_t(held);
    return float(t) > held ? t - 1 : t;
}

inline int32_t TexCoord(float v, uint32_t size) { return TexCoordOf(v * float(size) * 16.0f); }

inline uint32_t Clamp255(int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

inline int32_t Channel(int64_t fixed) { return int32_t(fixed >> 16); }

// The texture function: the texel c with the vertex colour, TFX 0-3.
[[gnu::always_inline]] inline void CombineTexel(uint32_t c, uint32_t tfx, uint32_t tcc, int32_t& r, int32_t& g, int32_t& b,
                                                int32_t& a)
{
    const int32_t tr = int32_t(c & 255), tg = int32_t((c >> 8) & 255), tb = int32_t((c >> 16) & 255),
                  ta = int32_t(c >> 24);
    switch (tfx) {
    case 0:
        r = int32_t(Clamp255((tr * r) >> 7));
        g = int32_t(Clamp255((tg * g) >> 7));
        b = int32_t(Clamp255((tb * b) >> 7));
        if (tcc)
            a = int32_t(Clamp255((ta * a) >> 7));
        break;
    case 1:
        r = tr;
        g = tg;
        b = tb;
        if (tcc)
            a = ta;
        break;
    default:
        r = int32_t(Clamp255(((tr * r) >> 7) + a));
        g = int32_t(Clamp255(((tg * g) >> 7) + a));
        b = int32_t(Clamp255(((tb * b) >> 7) + a));
        if (tcc)
            a = tfx == 2 ? int32_t(Clamp255(ta + a)) : ta;
        break;
    }
}

[[gnu::always_inline]] inline bool AlphaPasses(uint32_t atst, uint32_t av8, uint32_t aref)
{
    switch (atst) {
    case 0: return false;
    case 1: return true;
    case 2: return av8 < aref;
    case 3: return av8 <= aref;
    case 4: return av8 == aref;
    case 5: return av8 >= aref;
    case 6: return av8 > aref;
    default: return av8 != aref;
    }
}

// ((A - B) C >> 7) + D on each channel, A, B, D choosing source, destination
// or 0, and C source alpha, destination alpha or FIX.
[[gnu::always_inline]] inline void BlendPixel(uint32_t selA, uint32_t selB, uint32_t selC, uint32_t selD, uint32_t fix,
                                              int32_t a, uint32_t dA, int32_t& r, int32_t& g, int32_t& b, uint32_t dR,
                                              uint32_t dG, uint32_t dB)
{
    auto pick = [](uint32_t sel, int32_t cs, uint32_t cd) -> int32_t { return sel == 0 ? cs : sel == 1 ? int32_t(cd) : 0; };
    const int32_t c = selC == 0 ? a : selC == 1 ? int32_t(dA) : int32_t(fix);
    r = (((pick(selA, r, dR) - pick(selB, r, dR)) * c) >> 7) + pick(selD, r, dR);
    g = (((pick(selA, g, dG) - pick(selB, g, dG)) * c) >> 7) + pick(selD, g, dG);
    b = (((pick(selA, b, dB) - pick(selB, b, dB)) * c) >> 7) + pick(selD, b, dB);
}

// The dither offset, then the colour clamped (COLCLAMP) or wrapped to 8 bits.
[[gnu::always_inline]] inline void DitherAndClamp(bool dither, int32_t d, uint32_t colclamp, int32_t& r, int32_t& g, int32_t& b)
{
    if (dither) {
        r += d;
        g += d;
        b += d;
    }
    if (colclamp) {
        r = int32_t(Clamp255(r));
        g = int32_t(Clamp255(g));
        b = int32_t(Clamp255(b));
    } else {
        r &= 255;
        g &= 255;
        b &= 255;
    }
}

struct Span {
    uint64_t pixels = 0;
};

// A primitive whose every pixel gets the same colour and depth, reading
// nothing of the frame (the frame's clear, flat untextured sprites): the
// values the general loop would store. False when it is not such a fill.
struct Fill {
    int frameKind, depthKind; // 0: 16-bit, 1: 24-bit, 2: 32-bit; depth 0: none
    uint16_t v16;
    uint32_t v32, z;
};

bool FillOf(const Prim& p, const State& st, int32_t y, int32_t x, Fill* out)
{
    const GsRenderState& rs = st.rs;
    if ((p.attrs & (kGsAttrTme | kGsAttrFge | kGsAttrAbe)) || rs.ate || rs.date || (rs.dthe && st.frame16) ||
        (rs.zte && rs.ztst != 1) || p.z.dx || p.r.dx || p.g.dx || p.b.dx || p.a.dx)
        return false;
    const bool frame32 = !st.frame16 && st.frame.bits == 32;
    if (!(st.frame16 ? st.fbmask16 == 0 && st.frame.bits == 16 : frame32 && rs.fbmsk == 0))
        return false;
    const bool writeZ = !rs.zmsk;
    if (writeZ && (st.z16 ? st.zbuf.bits != 16 : st.zbuf.bits != 32))
        return false;
    const int64_t zf = p.z.At(x, y) >> 16;
    out->z = uint32_t(zf < 0 ? 0 : uint64_t(zf) > st.zmax ? st.zmax : uint64_t(zf));
    const uint32_t r = Clamp255(Channel(p.r.At(x, y))), g = Clamp255(Channel(p.g.At(x, y))),
                   b = Clamp255(Channel(p.b.At(x, y))), a = Clamp255(Channel(p.a.At(x, y)));
    const uint32_t outA = a | (rs.fba ? 0x80u : 0u);
    out->v16 = uint16_t((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10 | ((outA & 0x80) ? 0x8000u : 0u));
    out->v32 = r | g << 8 | b << 16 | (outA & 255) << 24;
    out->frameKind = st.frame16 ? 0 : st.frame24 ? 1 : 2;
    out->depthKind = !writeZ ? 0 : st.z16 ? 1 : st.z24 ? 2 : 3;
    return true;
}

inline void Store16(uint8_t* mem, uint32_t unit, uint16_t v) { std::memcpy(mem + unit * 2, &v, 2); }
inline void Store32(uint8_t* mem, uint32_t unit, uint32_t v) { std::memcpy(mem + unit * 4, &v, 4); }
inline void Store24(uint8_t* mem, uint32_t unit, uint32_t v)
{
    uint32_t w;
    std::memcpy(&w, mem + unit * 4, 4);
    w = (w & 0xFF000000u) | (v & 0xFFFFFFu);
    std::memcpy(mem + unit * 4, &w, 4);
}

// `unit(i)` for i in [0, n) of one surface, with one fill value.
template <typename UnitFn>
void FillUnits(uint8_t* mem, int kind, uint16_t v16, uint32_t v32, uint32_t n, UnitFn unit)
{
    switch (kind) {
    case 0: for (uint32_t i = 0; i < n; ++i) Store16(mem, unit(i), v16); break;
    case 1: for (uint32_t i = 0; i < n; ++i) Store24(mem, unit(i), v32); break;
    default: for (uint32_t i = 0; i < n; ++i) Store32(mem, unit(i), v32); break;
    }
}

// `units` units from `first` on, all one value (kind as FillUnits): whole
// stores by doubling copies, 24-bit ones two units a step keeping the bytes
// above.
// The bytes hold `pattern` under `mask`, 8 at a time.
bool Holds(const uint8_t* at, size_t bytes, uint64_t pattern, uint64_t mask)
{
    for (size_t i = 0; i + 8 <= bytes; i += 8) {
        uint64_t w;
        std::memcpy(&w, at + i, 8);
        if ((w & mask) != pattern)
            return false;
    }
    return bytes % 8 == 0;
}

void FillPage(uint8_t* mem, int kind, uint16_t v16, uint32_t v32, uint32_t first, uint32_t units)
{
    // A page that already holds the fill is left alone: a buffer cleared to
    // what it holds (black frames, a cleared depth buffer, local memory the
    // host never wrote) costs a read and no page of host memory.
    const uint64_t pattern = kind == 0   ? 0x0001000100010001ull * v16
                             : kind == 1 ? 0x0000000100000001ull * (v32 & 0xFFFFFFu)
                                         : 0x0000000100000001ull * v32;
    const uint64_t mask = kind == 1 ? 0x00FFFFFF00FFFFFFull : ~0ull;
    if (Holds(mem + size_t(first) * (kind == 0 ? 2 : 4), size_t(units) * (kind == 0 ? 2 : 4), pattern, mask))
        return;
    if (kind == 1) {
        uint8_t* at = mem + size_t(first) * 4;
        const uint64_t keep = 0xFF000000FF000000ull, set = (uint64_t(v32 & 0xFFFFFFu) << 32) | (v32 & 0xFFFFFFu);
        for (uint32_t i = 0; i + 2 <= units; i += 2, at += 8) {
            uint64_t w;
            std::memcpy(&w, at, 8);
            w = (w & keep) | set;
            std::memcpy(at, &w, 8);
        }
        if (units & 1)
            Store24(mem, first + units - 1, v32);
        return;
    }
    const size_t unitBytes = kind == 0 ? 2 : 4, bytes = size_t(units) * unitBytes;
    uint8_t* at = mem + size_t(first) * unitBytes;
    if (kind == 0)
        std::memcpy(at, &v16, 2);
    else
        std::memcpy(at, &v32, 4);
    for (size_t done = unitBytes; done < bytes; done *= 2)
        std::memcpy(at + done, at, std::min(done, bytes - done));
}

bool FillSpan(const Prim& p, const State& st, int32_t y, int32_t xa, int32_t xb)
{
    Fill f;
    if (!FillOf(p, st, y, xa, &f))
        return false;
    uint8_t* mem = Mem();
    // Locals: the stores below may alias anything reached through `st`.
    const Surface fs = st.frame, zs = st.zbuf;
    const Surface::RowRef frow = fs.Row(uint32_t(y)), zrow = zs.Row(uint32_t(y));
    const uint32_t n = uint32_t(xb - xa + 1);
    // With depth, pixel by pixel: frame and depth may share memory.
    if (f.depthKind == 0) {
        FillUnits(mem, f.frameKind, f.v16, f.v32, n, [&](uint32_t i) { return fs.RowUnit(uint32_t(xa) + i, frow); });
        return true;
    }
    const uint16_t z16 = uint16_t(f.z);
    for (int32_t x = xa; x <= xb; ++x) {
        const uint32_t fu = fs.RowUnit(uint32_t(x), frow), zu = zs.RowUnit(uint32_t(x), zrow);
        switch (f.frameKind) {
        case 0: Store16(mem, fu, f.v16); break;
        case 1: Store24(mem, fu, f.v32); break;
        default: Store32(mem, fu, f.v32); break;
        }
        switch (f.depthKind) {
        case 1: Store16(mem, zu, z16); break;
        case 2: Store24(mem, zu, f.z); break;
        default: Store32(mem, zu, f.z); break;
        }
    }
    return true;
}

// The rectangle [x0, x1] x [y0, y1] is whole pages of the surface, each
// page's units together in memory.
bool WholePages(const Surface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const uint32_t pw = 1u << s.pwShift, ph = 1u << s.phShift;
    return s.baseUnits % s.pageUnits == 0 && uint32_t(x0) % pw == 0 && uint32_t(y0) % ph == 0 &&
           uint32_t(x1 + 1) % pw == 0 && uint32_t(y1 + 1) % ph == 0;
}

template <typename PageFn>
void ForEachPage(const Surface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, PageFn fn)
{
    for (uint32_t py = uint32_t(y0) >> s.phShift; py <= uint32_t(y1) >> s.phShift; ++py)
        for (uint32_t px = uint32_t(x0) >> s.pwShift; px <= uint32_t(x1) >> s.pwShift; ++px)
            fn((s.baseUnits + (py * s.perRow + px) * s.pageUnits) & s.unitMask);
}

// A fill over whole pages of both surfaces (the frame's clear, a tile at a
// time): each page's units in memory order, the same values the span fill
// stores. Only where frame and depth pages do not meet, so that the order of
// their stores cannot matter.
bool FillRect(const Prim& p, const State& st, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    Fill f;
    if (!FillOf(p, st, y0, x0, &f))
        return false;
    const Surface fs = st.frame, zs = st.zbuf;
    if (!WholePages(fs, x0, y0, x1, y1) || (f.depthKind && !WholePages(zs, x0, y0, x1, y1)))
        return false;
    uint8_t* mem = Mem();
    const uint32_t fBytes = fs.pageUnits * fs.bits / 8, zBytes = zs.pageUnits * zs.bits / 8;
    if (f.depthKind) {
        bool meet = false;
        ForEachPage(fs, x0, y0, x1, y1, [&](uint32_t fpage) {
            const uint32_t fa = fpage * fs.bits / 8;
            ForEachPage(zs, x0, y0, x1, y1, [&](uint32_t zpage) {
                const uint32_t za = zpage * zs.bits / 8;
                meet = meet || (fa < za + zBytes && za < fa + fBytes);
            });
        });
        if (meet)
            return false;
    }
    ForEachPage(fs, x0, y0, x1, y1, [&](uint32_t page) { FillPage(mem, f.frameKind, f.v16, f.v32, page, fs.pageUnits); });
    if (f.depthKind) {
        const int kind = f.depthKind - 1;
        ForEachPage(zs, x0, y0, x1, y1, [&](uint32_t page) { FillPage(mem, kind, uint16_t(f.z), f.z, page, zs.pageUnits); });
    }
    return true;
}

// The texture fields a nearest level-0 lookup needs, copied out of the state:
// frame stores go through byte pointers and could otherwise alias them.
struct TexLookup {
    Surface s;
    uint32_t tpsm, ta0, ta1, aem, w, h, wms, wmt, minu, maxu, minv, maxv;
    const uint32_t* palette;
};

inline TexLookup MakeTexLookup(const State& st)
{
    const GsRenderState& rs = st.rs;
    return {st.level[0], rs.tpsm, rs.ta0, rs.ta1, rs.aem, st.levelW[0], st.levelH[0], rs.wms, rs.wmt,
            rs.minu, rs.maxu, rs.minv, rs.maxv, rs.palette};
}

// Texel() and Wrap() of level 0, from the copied fields.
[[gnu::always_inline]] inline uint32_t TexelNearest0(const uint8_t* mem, const TexLookup& t, int32_t u, int32_t v)
{
    const int32_t i = Wrap(u >> 4, t.w, t.wms, t.minu, t.maxu, 0), j = Wrap(v >> 4, t.h, t.wmt, t.minv, t.maxv, 0);
    return DecodeTexel(LoadUnitAt(mem, t.s.bits, t.s.Unit(uint32_t(i), uint32_t(j))), t.tpsm, t.ta0, t.ta1, t.aem,
                       t.palette);
}

// One loop per storage kind of the frame (0: 16-bit, 1: 24-bit, 2: 32-bit)
// and of the depth buffer (0: 16-bit, 1: 24-bit, 2: 32-bit). Everything the
// loop reads of the primitive and its state is copied into locals first:
// the frame and depth stores go through byte pointers, which may alias any
// of it, so reading through `p` or `st` would reload it at every pixel.
template <bool TME, bool FST, int FK, int ZK>
void DrawSpanOf(const Prim& p, const State& st, int32_t y, int32_t xa, int32_t xb)
{
    const GsRenderState& rs = st.rs;
    uint8_t* const mem = Mem();
    // Kind 3: any storage, as the state says.
    const Surface fs = st.frame, zs = st.zbuf;
    const bool frame16 = FK == 3 ? st.frame16 : FK == 0, frame24 = FK == 3 ? st.frame24 : FK == 1;
    const bool z16 = ZK == 3 ? st.z16 : ZK == 0, z24 = ZK == 3 ? st.z24 : ZK == 1;
    const uint32_t fbits = FK == 3 ? fs.bits : frame16 ? 16 : 32, zbits = ZK == 3 ? zs.bits : z16 ? 16 : 32;
    const uint32_t zmax = st.zmax, fbmask16 = st.fbmask16, fbmsk = rs.fbmsk;
    const uint32_t zte = rs.zte, ztst = rs.ztst, zmsk = rs.zmsk;
    const uint32_t tfx = rs.tfx, tcc = rs.tcc;
    const int32_t fogR = int32_t(rs.fogR), fogG = int32_t(rs.fogG), fogB = int32_t(rs.fogB);
    const uint32_t ate = rs.ate, atst = rs.atst, aref = rs.aref, afail = rs.afail;
    const uint32_t date = rs.date, datm = rs.datm, pabe = rs.pabe, fba = rs.fba, colclamp = rs.colclamp;
    const uint32_t blendA = rs.blendA, blendB = rs.blendB, blendC = rs.blendC, blendD = rs.blendD,
                   blendFix = rs.blendFix;
    const bool dither = rs.dthe && frame16;
    int32_t dimxRow[4] = {rs.dimx[y & 3][0], rs.dimx[y & 3][1], rs.dimx[y & 3][2], rs.dimx[y & 3][3]};
    const bool fog = (p.attrs & kGsAttrFge) != 0, blend = (p.attrs & kGsAttrAbe) != 0;
    const bool nearest0 = TME && st.nearest0;
    TexLookup tex{};
    if constexpr (TME)
        tex = MakeTexLookup(st);
    const uint64_t dz = uint64_t(p.z.dx), dr = uint64_t(p.r.dx), dg = uint64_t(p.g.dx), db = uint64_t(p.b.dx),
                   da = uint64_t(p.a.dx), df = uint64_t(p.f.dx), du = uint64_t(p.u.dx), dv = uint64_t(p.v.dx);
    const float qdx = p.q.dx, qxr = p.q.xr, sdx = p.s.dx, sxr = p.s.xr, tdx = p.t.dx, txr = p.t.xr;
    // Plane values step by their x gradients: integer steps give exactly the
    // values a direct evaluation gives at each pixel.
    uint64_t zv = uint64_t(p.z.At(xa, y)), rv = uint64_t(p.r.At(xa, y)), gv = uint64_t(p.g.At(xa, y)),
             bv = uint64_t(p.b.At(xa, y)), av = uint64_t(p.a.At(xa, y)), fv = uint64_t(p.f.At(xa, y));
    uint64_t uv = 0, vv = 0;
    if constexpr (TME && FST) {
        uv = uint64_t(p.u.At(xa, y));
        vv = uint64_t(p.v.At(xa, y));
    }
    const float sRow = p.s.ref + p.s.dy * (float(y) - p.s.yr), tRow = p.t.ref + p.t.dy * (float(y) - p.t.yr),
                qRow = p.q.ref + p.q.dy * (float(y) - p.q.yr);
    const Surface::RowRef frow = fs.Row(uint32_t(y)), zrow = zs.Row(uint32_t(y));
    for (int32_t x = xa; x <= xb; ++x, zv += dz, rv += dr, gv += dg, bv += db, av += da, fv += df, uv += du, vv += dv) {
        // Depth.
        int64_t zf = int64_t(zv) >> 16;
        uint32_t z = uint32_t(zf < 0 ? 0 : uint64_t(zf) > zmax ? zmax : uint64_t(zf));
        uint32_t zunit = zs.RowUnit(uint32_t(x), zrow);
        if (zte) {
            if (ztst == 0)
                continue;
            if (ztst >= 2) {
                uint32_t old = LoadUnitAt(mem, zbits, zunit);
                if (z24)
                    old &= 0xFFFFFF;
                if (ztst == 2 ? z < old : z <= old)
                    continue;
            }
        }
        // Colour.
        int32_t r = Channel(int64_t(rv)), g = Channel(int64_t(gv)), b = Channel(int64_t(bv)), a = Channel(int64_t(av));
        r = int32_t(Clamp255(r));
        g = int32_t(Clamp255(g));
        b = int32_t(Clamp255(b));
        a = int32_t(Clamp255(a));
        if constexpr (TME) {
            int32_t u, v;
            float q = qRow + qdx * (float(x) - qxr);
            if constexpr (FST) {
                u = int32_t(int64_t(uv) >> 16);
                v = int32_t(int64_t(vv) >> 16);
            } else {
                float s = sRow + sdx * (float(x) - sxr), t = tRow + tdx * (float(x) - txr);
                u = TexCoord(s / q, tex.w);
                v = TexCoord(t / q, tex.h);
            }
            uint32_t c = nearest0 ? TexelNearest0(mem, tex, u, v) : Sample(st, u, v, q);
            CombineTexel(c, tfx, tcc, r, g, b, a);
        }
        if (fog) {
            int32_t f = int32_t(Clamp255(Channel(int64_t(fv))));
            r = (f * r + (255 - f) * fogR) >> 8;
            g = (f * g + (255 - f) * fogG) >> 8;
            b = (f * b + (255 - f) * fogB) >> 8;
        }
        // Alpha test: what the pixel may still write.
        bool writeFrame = true, writeZ = !zmsk, writeAlpha = true;
        if (ate) {
            uint32_t av8 = uint32_t(a);
            const bool pass = AlphaPasses(atst, av8, aref);
            if (!pass) {
                switch (afail) {
                case 0: continue;
                case 1: writeZ = false; break;
                case 2: writeFrame = false; break;
                default: writeZ = false; writeAlpha = false; break;
                }
            }
        }
        uint32_t funit = fs.RowUnit(uint32_t(x), frow);
        uint32_t dst = LoadUnitAt(mem, fbits, funit);
        if (date) {
            uint32_t bit = frame16 ? (dst >> 15) & 1 : (dst >> 31) & 1;
            if (bit != datm)
                continue;
        }
        if (writeFrame) {
            uint32_t dR, dG, dB, dA;
            DecodeFramePixel(dst, frame16, frame24, &dR, &dG, &dB, &dA);
            if (blend && (!pabe || (a & 0x80))) {
                BlendPixel(blendA, blendB, blendC, blendD, blendFix, a, dA, r, g, b, dR, dG, dB);
            }
            DitherAndClamp(dither, dimxRow[x & 3], colclamp, r, g, b);
            uint32_t outA = uint32_t(a) | (fba ? 0x80u : 0u);
            if (frame16) {
                uint32_t v16 = (uint32_t(r) >> 3) | (uint32_t(g) >> 3) << 5 | (uint32_t(b) >> 3) << 10 |
                               ((outA & 0x80) ? 0x8000u : 0u);
                uint32_t mask = fbmask16 | (writeAlpha ? 0u : 0x8000u);
                v16 = (dst & mask) | (v16 & ~mask);
                StoreUnitAt(mem, fbits, funit, v16);
            } else {
                uint32_t v32 = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | (outA & 255) << 24;
                uint32_t mask = fbmsk | (writeAlpha && !frame24 ? 0u : 0xFF000000u);
                v32 = (dst & mask) | (v32 & ~mask);
                StoreUnitAt(mem, fbits, funit, v32);
            }
        }
        // Stored by the buffers' storage bits: a frame or depth format of 8
        // or 4 bits has units that small.
        if (writeZ) {
            uint32_t w = z;
            if (!z16 && z24)
                w = (LoadUnitAt(mem, zbits, zunit) & 0xFF000000u) | (z & 0xFFFFFF);
            StoreUnitAt(mem, zbits, zunit, w);
        }
    }
}

// ---- staged spans -----------------------------------------------------------
//
// Where the frame, the depth buffer and the texture share no page, a span can
// be drawn stage by stage (depth test, colour, texels, tests, frame, depth
// write) over all its pixels at once: no pixel reads what another pixel of
// the span writes, so the stores are the ones the pixel-by-pixel loop makes.
// Each stage picks its loop once per span from the fixed render state.

constexpr int kSpanMax = 1 << kTileShift; // spans never cross a tile

struct Staged {
    int32_t n, live;          // pixels, pixels still drawn
    uint8_t idx[kSpanMax];    // the live pixels, as offsets from xa
    uint8_t flags[kSpanMax];  // per live pixel: kWriteFrame | kWriteZ | kWriteAlpha
    uint32_t z[kSpanMax], zunit[kSpanMax];
    int32_t r[kSpanMax], g[kSpanMax], b[kSpanMax], a[kSpanMax];
    int32_t u[kSpanMax], v[kSpanMax];
    float q[kSpanMax];
    uint32_t tex[kSpanMax];
};
constexpr uint8_t kWriteFrame = 1, kWriteZ = 2, kWriteAlpha = 4;

// Depth of every pixel, and the pixels the depth test keeps.
// ZT: 0 no test, 1 greater or equal, 2 greater.
template <int ZK, int ZT>
void StageDepth(Staged& sp, const Prim& p, const State& st, int32_t y, int32_t xa, bool needUnits)
{
    const uint8_t* mem = Mem();
    const Surface zs = st.zbuf;
    const Surface::RowRef zrow = zs.Row(uint32_t(y));
    const uint64_t dz = uint64_t(p.z.dx);
    const uint32_t zmax = st.zmax;
    uint64_t zv = uint64_t(p.z.At(xa, y));
    int32_t live = 0;
    for (int32_t i = 0; i < sp.n; ++i, zv += dz) {
        const int64_t zf = int64_t(zv) >> 16;
        const uint32_t z = uint32_t(zf < 0 ? 0 : uint64_t(zf) > zmax ? zmax : uint64_t(zf));
        sp.z[i] = z;
        if (ZT == 0 && !needUnits) {
            sp.idx[live++] = uint8_t(i);
            continue;
        }
        const uint32_t zu = zs.RowUnit(uint32_t(xa + i), zrow);
        sp.zunit[i] = zu;
        if constexpr (ZT != 0) {
            uint32_t old = ZK == 0 ? LoadUnitAt(mem, 16, zu) : LoadUnitAt(mem, 32, zu);
            if (ZK == 1)
                old &= 0xFFFFFF;
            if (ZT == 1 ? z < old : z <= old)
                continue;
        }
        sp.idx[live++] = uint8_t(i);
    }
    sp.live = live;
}

using StageDepthFn = void (*)(Staged&, const Prim&, const State&, int32_t, int32_t, bool);

template <int ZK>
StageDepthFn PickDepthOf(int zt)
{
    return zt == 0 ? StageDepth<ZK, 0> : zt == 1 ? StageDepth<ZK, 1> : StageDepth<ZK, 2>;
}

// A level-0 texel at (i, j), inside the level. BITS: storage bits; DEC: 0 as
// stored, 1 24-bit, 2 16-bit, 3 CLUT index in the low byte, 4 any (decoded as
// the state says).
template <uint32_t BITS, int DEC>
[[gnu::always_inline]] inline uint32_t FetchTexel(const uint8_t* mem, const TexLookup& t, int32_t i, int32_t j)
{
    const Surface& s = t.s;
    const uint32_t ui = uint32_t(i), uj = uint32_t(j);
    const uint32_t page = (uj >> s.phShift) * s.perRow + (ui >> s.pwShift);
    const uint32_t in = ((uj & ((1u << s.phShift) - 1)) << s.pwShift) | (ui & ((1u << s.pwShift) - 1));
    const uint32_t raw = LoadUnitAt(mem, BITS, (s.baseUnits + page * s.pageUnits + s.table[in]) & s.unitMask);
    if constexpr (DEC == 0)
        return raw;
    else if constexpr (DEC == 1)
        return (raw & 0xFFFFFF) | ((t.aem && (raw & 0xFFFFFF) == 0) ? 0u : t.ta0) << 24;
    else if constexpr (DEC == 2)
        return GsRaster_Expand16(raw, t.ta0, t.ta1, t.aem);
    else if constexpr (DEC == 3)
        return t.palette[raw & 255];
    else
        return DecodeTexel(raw, t.tpsm, t.ta0, t.ta1, t.aem, t.palette);
}

template <bool REPEAT>
[[gnu::always_inline]] inline int32_t WrapU(const TexLookup& t, int32_t i)
{
    return REPEAT ? i & int32_t(t.w - 1) : Wrap(i, t.w, t.wms, t.minu, t.maxu, 0);
}

template <bool REPEAT>
[[gnu::always_inline]] inline int32_t WrapV(const TexLookup& t, int32_t j)
{
    return REPEAT ? j & int32_t(t.h - 1) : Wrap(j, t.h, t.wmt, t.minv, t.maxv, 0);
}

// Level-0 texels of the live pixels, nearest or bilinear (as SampleLevel
// filters level 0); REPEAT: both axes repeat.
template <uint32_t BITS, int DEC, bool REPEAT, bool LINEAR>
void StageLevel0(Staged& sp, const TexLookup& t)
{
    const uint8_t* mem = Mem();
    const TexLookup tl = t;
    for (int32_t k = 0; k < sp.live; ++k) {
        const int i = sp.idx[k];
        if constexpr (!LINEAR) {
            sp.tex[i] = FetchTexel<BITS, DEC>(mem, tl, WrapU<REPEAT>(tl, sp.u[i] >> 4), WrapV<REPEAT>(tl, sp.v[i] >> 4));
        } else {
            const int32_t u = sp.u[i] - 8, v = sp.v[i] - 8;
            const int32_t i0 = u >> 4, j0 = v >> 4;
            const uint32_t fu = uint32_t(u & 15), fv = uint32_t(v & 15);
            const int32_t ia = WrapU<REPEAT>(tl, i0), ib = WrapU<REPEAT>(tl, i0 + 1);
            const int32_t ja = WrapV<REPEAT>(tl, j0), jb = WrapV<REPEAT>(tl, j0 + 1);
            sp.tex[i] = Lerp4(FetchTexel<BITS, DEC>(mem, tl, ia, ja), FetchTexel<BITS, DEC>(mem, tl, ib, ja),
                              FetchTexel<BITS, DEC>(mem, tl, ia, jb), FetchTexel<BITS, DEC>(mem, tl, ib, jb), fu, fv);
        }
    }
}

using StageNearestFn = void (*)(Staged&, const TexLookup&);

template <bool REPEAT, bool LINEAR>
StageNearestFn PickLevel0Of(uint32_t tpsm)
{
    switch (tpsm) {
    case kPsmCt32: case kPsmZ32: return StageLevel0<32, 0, REPEAT, LINEAR>;
    case kPsmCt24: case kPsmZ24: return StageLevel0<32, 1, REPEAT, LINEAR>;
    case kPsmCt16: case kPsmCt16s: case kPsmZ16: case kPsmZ16s: return StageLevel0<16, 2, REPEAT, LINEAR>;
    case kPsmT8: return StageLevel0<8, 3, REPEAT, LINEAR>;
    case kPsmT4: return StageLevel0<4, 3, REPEAT, LINEAR>;
    default: return StageLevel0<32, 4, REPEAT, LINEAR>;
    }
}

// Frame reads, destination alpha test, blending and stores of the live
// pixels, and their depth stores. FK: 0 16-bit, 1 24-bit, 2 32-bit frame;
// BL: 0 no blending, 1 (Cs - Cd) As + Cd, 2 any.
template <int FK, int ZK, int BL>
void StageFrame(Staged& sp, const State& st, int32_t y, int32_t xa)
{
    const GsRenderState& rs = st.rs;
    uint8_t* const mem = Mem();
    const Surface fs = st.frame;
    const Surface::RowRef frow = fs.Row(uint32_t(y));
    const uint32_t fbmask16 = st.fbmask16, fbmsk = rs.fbmsk;
    const uint32_t date = rs.date, datm = rs.datm, pabe = rs.pabe, fba = rs.fba, colclamp = rs.colclamp;
    const uint32_t blendA = rs.blendA, blendB = rs.blendB, blendC = rs.blendC, blendD = rs.blendD,
                   blendFix = rs.blendFix;
    const bool dither = rs.dthe && FK == 0;
    const int32_t dimxRow[4] = {rs.dimx[y & 3][0], rs.dimx[y & 3][1], rs.dimx[y & 3][2], rs.dimx[y & 3][3]};
    for (int32_t k = 0; k < sp.live; ++k) {
        const int i = sp.idx[k];
        const uint32_t x = uint32_t(xa + i);
        const uint8_t fl = sp.flags[k];
        const uint32_t funit = fs.RowUnit(x, frow);
        const uint32_t dst = FK == 0 ? LoadUnitAt(mem, 16, funit) : LoadUnitAt(mem, 32, funit);
        if (date) {
            const uint32_t bit = FK == 0 ? (dst >> 15) & 1 : (dst >> 31) & 1;
            if (bit != datm)
                continue;
        }
        // Depth here too: the buffers share no page, so the order of the two
        // stores cannot matter.
        if (fl & kWriteZ) {
            if constexpr (ZK == 0)
                Store16(mem, sp.zunit[i], uint16_t(sp.z[i]));
            else if constexpr (ZK == 1)
                Store24(mem, sp.zunit[i], sp.z[i]);
            else
                Store32(mem, sp.zunit[i], sp.z[i]);
        }
        if (!(fl & kWriteFrame))
            continue;
        int32_t r = sp.r[i], g = sp.g[i], b = sp.b[i];
        const int32_t a = sp.a[i];
        uint32_t dR, dG, dB, dA;
        DecodeFramePixel(dst, FK == 0, FK == 1, &dR, &dG, &dB, &dA);
        if (BL != 0 && (!pabe || (a & 0x80))) {
            if constexpr (BL == 1) {
                r = (((r - int32_t(dR)) * a) >> 7) + int32_t(dR);
                g = (((g - int32_t(dG)) * a) >> 7) + int32_t(dG);
                b = (((b - int32_t(dB)) * a) >> 7) + int32_t(dB);
            } else {
                BlendPixel(blendA, blendB, blendC, blendD, blendFix, a, dA, r, g, b, dR, dG, dB);
            }
        }
        DitherAndClamp(dither, dimxRow[x & 3], colclamp, r, g, b);
        const uint32_t outA = uint32_t(a) | (fba ? 0x80u : 0u);
        const bool writeAlpha = (fl & kWriteAlpha) != 0;
        if constexpr (FK == 0) {
            uint32_t v16 = (uint32_t(r) >> 3) | (uint32_t(g) >> 3) << 5 | (uint32_t(b) >> 3) << 10 |
                           ((outA & 0x80) ? 0x8000u : 0u);
            const uint32_t mask = fbmask16 | (writeAlpha ? 0u : 0x8000u);
            v16 = (dst & mask) | (v16 & ~mask);
            Store16(mem, funit, uint16_t(v16));
        } else {
            uint32_t v32 = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | (outA & 255) << 24;
            const uint32_t mask = fbmsk | (writeAlpha && FK != 1 ? 0u : 0xFF000000u);
            v32 = (dst & mask) | (v32 & ~mask);
            Store32(mem, funit, v32);
        }
    }
}

using StageFrameFn = void (*)(Staged&, const State&, int32_t, int32_t);

template <int FK, int ZK>
StageFrameFn PickFrameOf(int bl)
{
    return bl == 0 ? StageFrame<FK, ZK, 0> : bl == 1 ? StageFrame<FK, ZK, 1> : StageFrame<FK, ZK, 2>;
}

// ---- wide spans ---------------------------------------------------------------
//
// The staged spans eight pixels at a time on the 256-bit vector unit, for the
// plans that keep to level 0 of the texture: the same integer steps, the same
// float operations in the same order, the same stores, lane by lane. Every
// load is a gather of whole aligned words inside local memory (or the page
// table, or the palette), masked to the pixels still drawn, so no lane reads
// past a buffer or touches a pixel the span does not draw.

// How a texel's place in its page is found: through the page table, or by
// the bits of the layout's swizzle (TexColumns).
enum TexSwizzle : uint8_t { kSwizzleTable, kSwizzle32, kSwizzle16, kSwizzle8, kSwizzle4 };

struct WidePlan {
    int zt;        // 0 no test, 1 greater or equal, 2 greater
    int bl;        // as StageFrame's BL
    int dec;       // texel decoding: 0 as stored, 1 24-bit, 2 16-bit, 3 CLUT low byte,
                   // 4 CLUT top byte, 5 CLUT bits 24-27, 6 CLUT bits 28-31, 7 CLUT 4-bit unit
    uint32_t texBits;
    bool fst;
    TexSwizzle swizzle;
};

// One tile of a frame and a depth buffer, row by row: each pixel is read
// from local memory the first time a span needs it, and written back, if
// drawn, once the tile is done or before anything else draws in it; spans in
// between load and store whole runs of pixels instead of gathering and
// scattering them through the page layout. Per thread: each thread draws
// its own tiles.
struct TileBuffer {
    int32_t tx0 = 0, ty0 = 0;
    bool any = false; // some row holds pixels
    Surface frame{}, zbuf{};
    bool fPaired = false, zPaired = false; // PairedColumns of each
    uint64_t fLoaded[kSpanMax], zLoaded[kSpanMax], fDirty[kSpanMax], zDirty[kSpanMax];
    // Eight spare units: a chunk's lanes past the last row stay inside.
    alignas(32) uint32_t f[kSpanMax * kSpanMax + 8], z[kSpanMax * kSpanMax + 8];
};

bool SameSurface(const Surface& a, const Surface& b)
{
    return a.baseUnits == b.baseUnits && a.perRow == b.perRow && a.table == b.table && a.bits == b.bits &&
           a.unitMask == b.unitMask && a.pwShift == b.pwShift && a.phShift == b.phShift;
}

// The surface's block columns hold two rows each, as the 32- and 16-bit
// colour and depth layouts do: in every column (8 x 2 pixels of 32 bits,
// 16 x 2 of 16) a row's pixels x and x + 8 (16-bit) share a word, and the
// words go two of the upper row, two of the lower, from the column's first
// unit on. Checked once per layout on its page table.
bool PairedColumnsOf(const uint32_t* table, uint32_t bits)
{
    constexpr uint32_t kWord[2][8] = {{0, 1, 4, 5, 8, 9, 12, 13}, {2, 3, 6, 7, 10, 11, 14, 15}};
    if (bits != 32 && bits != 16)
        return false;
    const uint32_t pw = 64, ph = bits == 32 ? 32 : 64, width = bits == 32 ? 8 : 16;
    for (uint32_t cy = 0; cy < ph; cy += 2)
        for (uint32_t cx = 0; cx < pw; cx += width) {
            const uint32_t first = table[cy * pw + cx];
            if (first % (bits == 32 ? 16 : 32) != 0)
                return false;
            for (uint32_t dy = 0; dy < 2; ++dy)
                for (uint32_t dx = 0; dx < width; ++dx) {
                    const uint32_t want = bits == 32 ? kWord[dy][dx] : 2 * kWord[dy][dx & 7] + (dx >> 3);
                    if (table[(cy + dy) * pw + cx + dx] != first + want)
                        return false;
                }
        }
    return true;
}

bool PairedColumns(const Surface& s)
{
    struct Known {
        const uint32_t* table;
        uint32_t bits;
        bool paired;
    };
    static const std::vector<Known> known = [] {
        std::vector<Known> out;
        for (uint32_t psm : {kPsmCt32, kPsmZ32, kPsmCt16, kPsmCt16s, kPsmZ16, kPsmZ16s}) {
            const uint32_t* t = GsMem_PageTable(psm);
            const uint32_t bits = GsPsm_StorageBits(psm);
            out.push_back({t, bits, PairedColumnsOf(t, bits)});
        }
        return out;
    }();
    for (const Known& k : known)
        if (k.table == s.table && k.bits == s.bits)
            return k.paired;
    return false;
}

void TileFlushWide(TileBuffer& tb);

// Drawn pixels back to local memory; the buffer then holds none. Only the
// wide spans fill the buffer, so a buffer holding pixels means the wide
// unit is there.
void TileFlush(TileBuffer& tb)
{
    if (!tb.any)
        return;
#if defined(__x86_64__)
    TileFlushWide(tb);
#endif
}

// The pages of a surface the tile covers, as page numbers.
int TilePages(const Surface& s, int32_t tx0, int32_t ty0, uint32_t* out)
{
    int n = 0;
    const uint32_t x1 = uint32_t(tx0 + kSpanMax - 1), y1 = uint32_t(ty0 + kSpanMax - 1);
    for (uint32_t py = uint32_t(ty0) >> s.phShift; py <= y1 >> s.phShift; ++py)
        for (uint32_t px = uint32_t(tx0) >> s.pwShift; px <= x1 >> s.pwShift; ++px)
            out[n++] = s.baseUnits / s.pageUnits + py * s.perRow + px;
    return n;
}

// The tile of both buffers is inside their width and local memory, and the
// frame's pages are not the depth buffer's: every pixel of the tile has a
// unit of its own, so a copy of each can stand for it.
bool TileFits(const State& st, int32_t tx0, int32_t ty0)
{
    const int32_t x1 = tx0 + kSpanMax - 1, y1 = ty0 + kSpanMax - 1;
    for (const Surface* s : {&st.frame, &st.zbuf}) {
        if (s->baseUnits % s->pageUnits != 0 || s->pwShift != kTileShift || uint32_t(x1) >> s->pwShift >= s->perRow)
            return false;
        const uint64_t end = s->baseUnits + (uint64_t(uint32_t(y1) >> s->phShift) * s->perRow + (uint32_t(x1) >> s->pwShift) + 1) *
                                                s->pageUnits;
        if (end > uint64_t(s->unitMask) + 1)
            return false;
    }
    uint32_t fp[8], zp[8];
    const int nf = TilePages(st.frame, tx0, ty0, fp), nz = TilePages(st.zbuf, tx0, ty0, zp);
    for (int i = 0; i < nf; ++i)
        for (int j = 0; j < nz; ++j)
            if (fp[i] == zp[j])
                return false;
    return true;
}

// The tile buffer takes the state's buffers (handing back another pair's
// pixels first), or the state cannot use it.
bool TileTakes(TileBuffer& tb, const State& st)
{
    if (!TileFits(st, tb.tx0, tb.ty0))
        return false;
    if (!SameSurface(tb.frame, st.frame) || !SameSurface(tb.zbuf, st.zbuf)) {
        TileFlush(tb);
        tb.frame = st.frame;
        tb.zbuf = st.zbuf;
        tb.fPaired = PairedColumns(tb.frame);
        tb.zPaired = PairedColumns(tb.zbuf);
    }
    return true;
}

using WideSpanFn = void (*)(const WidePlan&, const TexLookup&, const Prim&, const State&, int32_t, int32_t, int32_t,
                            TileBuffer*);

GsSpanWidth DefaultSpanWidth()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return kGsSpanWide8;
#endif
    return kGsSpanPlain;
}

bool HasWidth(GsSpanWidth width) { return width == kGsSpanPlain || DefaultSpanWidth() == kGsSpanWide8; }

GsSpanWidth s_spanWidth = DefaultSpanWidth();

#if defined(__x86_64__)

#define GS_WIDE __attribute__((target("avx2")))
#define GS_WIDE_INLINE __attribute__((target("avx2"), always_inline)) inline

using V8 = __m256i;

GS_WIDE_INLINE V8 Splat(uint32_t v) { return _mm256_set1_epi32(int32_t(v)); }

// Eight 64-bit plane values, lanes 0-3 and 4-7, stepping eight pixels at a
// time modulo 2^64 as the scalar loops step one.
struct Plane8 {
    V8 lo, hi, step;
};

GS_WIDE_INLINE Plane8 MakePlane8(const Plane& p, int32_t x, int32_t y)
{
    const uint64_t v0 = uint64_t(p.At(x, y)), d = uint64_t(p.dx);
    Plane8 out;
    out.lo = _mm256_setr_epi64x(int64_t(v0), int64_t(v0 + d), int64_t(v0 + 2 * d), int64_t(v0 + 3 * d));
    out.hi = _mm256_add_epi64(out.lo, _mm256_set1_epi64x(int64_t(4 * d)));
    out.step = _mm256_set1_epi64x(int64_t(8 * d));
    return out;
}

GS_WIDE_INLINE void StepPlane8(Plane8& p)
{
    p.lo = _mm256_add_epi64(p.lo, p.step);
    p.hi = _mm256_add_epi64(p.hi, p.step);
}

// The low 32 bits of each 64-bit lane of lo and hi, as eight lanes.
GS_WIDE_INLINE V8 Narrow64(V8 lo, V8 hi)
{
    const __m256 m = _mm256_shuffle_ps(_mm256_castsi256_ps(lo), _mm256_castsi256_ps(hi), 0x88);
    return _mm256_permute4x64_epi64(_mm256_castps_si256(m), 0xD8);
}

// int32(value >> 16): bits 16-47 of each value.
GS_WIDE_INLINE V8 PlaneInt(const Plane8& p) { return Narrow64(_mm256_srli_epi64(p.lo, 16), _mm256_srli_epi64(p.hi, 16)); }

GS_WIDE_INLINE V8 Clamp255x8(V8 v) { return _mm256_min_epi32(_mm256_max_epi32(v, _mm256_setzero_si256()), Splat(255)); }

// Depth as DrawSpanOf clamps it: below 0 to 0, above zmax to zmax.
GS_WIDE_INLINE V8 PlaneDepth(const Plane8& p, uint32_t zmax)
{
    const V8 zero = _mm256_setzero_si256(), lim = _mm256_set1_epi64x(int64_t(((uint64_t(zmax) + 1) << 16) - 1)),
             top = _mm256_set1_epi64x(int64_t(uint64_t(zmax) << 16));
    auto clamp = [&](V8 v) GS_WIDE {
        v = _mm256_blendv_epi8(v, top, _mm256_cmpgt_epi64(v, lim));
        return _mm256_blendv_epi8(v, zero, _mm256_cmpgt_epi64(zero, v));
    };
    return Narrow64(_mm256_srli_epi64(clamp(p.lo), 16), _mm256_srli_epi64(clamp(p.hi), 16));
}

// The depth plane keeps inside [0, zmax] (16 fraction bits) from x0 to x1
// of row y: with a slope this small nothing wraps between them, so both
// ends inside is every pixel between inside.
inline bool DepthInside(const Plane& p, int32_t x0, int32_t x1, int32_t y, uint32_t zmax)
{
    constexpr int64_t kSlope = int64_t(1) << 48;
    if (p.dx <= -kSlope || p.dx >= kSlope)
        return false;
    const int64_t lim = int64_t(((uint64_t(zmax) + 1) << 16) - 1), a = p.At(x0, y), b = p.At(x1, y);
    return a >= 0 && a <= lim && b >= 0 && b <= lim;
}

// Unsigned a > b.
GS_WIDE_INLINE V8 GreaterU(V8 a, V8 b)
{
    const V8 sign = Splat(0x80000000u);
    return _mm256_cmpgt_epi32(_mm256_xor_si256(a, sign), _mm256_xor_si256(b, sign));
}

// Surface::RowUnit of eight x.
GS_WIDE_INLINE V8 RowUnits(const Surface& s, const Surface::RowRef& r, V8 x)
{
    const V8 in = _mm256_and_si256(x, Splat((1u << s.pwShift) - 1));
    const V8 off = _mm256_i32gather_epi32(reinterpret_cast<const int*>(r.table), in, 4);
    const V8 page = _mm256_mullo_epi32(_mm256_srl_epi32(x, _mm_cvtsi32_si128(int(s.pwShift))), Splat(s.pageUnits));
    return _mm256_and_si256(_mm256_add_epi32(_mm256_add_epi32(Splat(r.base), page), off), Splat(s.unitMask));
}

// RowUnits of the eight pixels from tx0 + xo on, tx0 the tile's left edge:
// a tile of a frame or depth buffer lies in one column of pages (64 pixels
// wide), so the row's entries of the page table are contiguous. Lanes past
// the tile read the table's next row and are never used.
GS_WIDE_INLINE V8 TileRowUnits(const Surface& s, const Surface::RowRef& r, int32_t tx0, int32_t xo)
{
    const uint32_t base = r.base + (uint32_t(tx0) >> s.pwShift) * s.pageUnits;
    const V8 off = _mm256_loadu_si256(reinterpret_cast<const V8*>(r.table + xo));
    return _mm256_and_si256(_mm256_add_epi32(Splat(base), off), Splat(s.unitMask));
}

// Units of `bits` storage bits, read as the aligned words holding them, in
// the lanes of `mask` (0 in the others).
GS_WIDE_INLINE V8 LoadUnits(const uint8_t* mem, uint32_t bits, V8 unit, V8 mask)
{
    const int* base = reinterpret_cast<const int*>(mem);
    const V8 zero = _mm256_setzero_si256();
    if (bits == 32)
        return _mm256_mask_i32gather_epi32(zero, base, unit, mask, 4);
    // Units per word: 2, 4 or 8; the unit's place in its word.
    const int perShift = bits == 16 ? 1 : bits == 8 ? 2 : 3;
    const V8 word = _mm256_srli_epi32(unit, perShift);
    const V8 w = _mm256_mask_i32gather_epi32(zero, base, word, mask, 4);
    const V8 at = _mm256_and_si256(unit, Splat((1u << perShift) - 1));
    const V8 shift = _mm256_mullo_epi32(at, Splat(bits));
    return _mm256_and_si256(_mm256_srlv_epi32(w, shift), Splat((1u << bits) - 1));
}

GS_WIDE_INLINE V8 Expand16x8(V8 v, const TexLookup& t)
{
    const V8 f = Splat(31);
    const V8 r = _mm256_slli_epi32(_mm256_and_si256(v, f), 3);
    const V8 g = _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(v, 5), f), 11);
    const V8 b = _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(v, 10), f), 19);
    const V8 zero = _mm256_setzero_si256();
    const V8 set = _mm256_cmpgt_epi32(_mm256_and_si256(v, Splat(0x8000)), zero);
    V8 a = Splat(t.ta0 << 24);
    if (t.aem)
        a = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_and_si256(v, Splat(0x7FFF)), zero), a);
    a = _mm256_blendv_epi8(a, Splat(t.ta1 << 24), set);
    return _mm256_or_si256(_mm256_or_si256(r, g), _mm256_or_si256(b, a));
}

// The bits of m in v, shifted up (sh > 0) or down (sh < 0).
GS_WIDE_INLINE V8 BitsTo(V8 v, uint32_t m, int sh)
{
    const V8 b = _mm256_and_si256(v, Splat(m));
    return sh >= 0 ? _mm256_slli_epi32(b, sh) : _mm256_srli_epi32(b, -sh);
}
GS_WIDE_INLINE V8 Or3(V8 a, V8 b, V8 c) { return _mm256_or_si256(_mm256_or_si256(a, b), c); }

// One axis of a texel's unit address: `page` the units of the pages before
// it along that axis (the texture's base included in the rows'), `in` its
// bits of the unit inside the page. A texel's unit is the rows' page plus
// the columns', plus the columns' `in` xor the rows'.
struct TexAxis {
    V8 page, in;
};

// The columns i (x) of texels inside level 0. A page table's index in `in`
// (x's part, or'ed with the rows' below) or, for the layouts whose bits the
// swizzle names, the unit's bits themselves, in each layout's order from
// the lowest bit up:
//   32-bit colour (64 x 32):  x0 y0 x1 x2 y1 y2 x3 y3 x4 y4 x5
//   16-bit colour (64 x 64):  x3 x0 y0 x1 x2 y1 y2 y3 x4 y4 x5 y5
//   8-bit (128 x 64):         y1 x3^y2 x0 x1 x2 y0^y1 y2 y3 x4 y4 x5 y5 x6
//   4-bit (128 x 128):        x3 y1 x4^y2 x0 x1 x2 y0^y1 y2 y3 y4 x5 y5 x6 y6
GS_WIDE_INLINE TexAxis TexColumns(const Surface& s, const WidePlan& w, V8 i)
{
    const V8 page = _mm256_sll_epi32(_mm256_srl_epi32(i, _mm_cvtsi32_si128(int(s.pwShift))),
                                     _mm_cvtsi32_si128(std::countr_zero(s.pageUnits)));
    V8 in;
    switch (w.swizzle) {
    case kSwizzle32:
        in = _mm256_or_si256(Or3(BitsTo(i, 1, 0), BitsTo(i, 6, 1), BitsTo(i, 8, 3)), _mm256_or_si256(BitsTo(i, 16, 4), BitsTo(i, 32, 5)));
        break;
    case kSwizzle16:
        in = _mm256_or_si256(Or3(BitsTo(i, 8, -3), BitsTo(i, 1, 1), BitsTo(i, 6, 2)), _mm256_or_si256(BitsTo(i, 16, 4), BitsTo(i, 32, 5)));
        break;
    case kSwizzle8:
        in = _mm256_or_si256(Or3(BitsTo(i, 8, -2), BitsTo(i, 7, 2), BitsTo(i, 16, 4)), _mm256_or_si256(BitsTo(i, 32, 5), BitsTo(i, 64, 6)));
        break;
    case kSwizzle4:
        in = _mm256_or_si256(Or3(BitsTo(i, 8, -3), BitsTo(i, 16, -2), BitsTo(i, 7, 3)), _mm256_or_si256(BitsTo(i, 32, 5), BitsTo(i, 64, 6)));
        break;
    default:
        in = _mm256_and_si256(i, Splat((1u << s.pwShift) - 1));
        break;
    }
    return {page, in};
}

// The rows j (y) of texels inside level 0, as TexColumns.
GS_WIDE_INLINE TexAxis TexRows(const Surface& s, const WidePlan& w, V8 j)
{
    const V8 page = _mm256_add_epi32(Splat(s.baseUnits), _mm256_mullo_epi32(_mm256_srl_epi32(j, _mm_cvtsi32_si128(int(s.phShift))),
                                                                            Splat(s.perRow * s.pageUnits)));
    V8 in;
    switch (w.swizzle) {
    case kSwizzle32:
        in = _mm256_or_si256(Or3(BitsTo(j, 1, 1), BitsTo(j, 6, 3), BitsTo(j, 8, 4)), BitsTo(j, 16, 5));
        break;
    case kSwizzle16:
        in = _mm256_or_si256(Or3(BitsTo(j, 1, 2), BitsTo(j, 14, 4), BitsTo(j, 16, 5)), BitsTo(j, 32, 6));
        break;
    case kSwizzle8: {
        const V8 y01 = BitsTo(_mm256_xor_si256(j, _mm256_srli_epi32(j, 1)), 1, 5);
        in = _mm256_or_si256(Or3(BitsTo(j, 6, -1), y01, BitsTo(j, 12, 4)), _mm256_or_si256(BitsTo(j, 16, 5), BitsTo(j, 32, 6)));
        break;
    }
    case kSwizzle4: {
        const V8 y01 = BitsTo(_mm256_xor_si256(j, _mm256_srli_epi32(j, 1)), 1, 6);
        in = _mm256_or_si256(Or3(BitsTo(j, 6, 0), y01, BitsTo(j, 28, 5)), _mm256_or_si256(BitsTo(j, 32, 6), BitsTo(j, 64, 7)));
        break;
    }
    default:
        in = _mm256_sll_epi32(_mm256_and_si256(j, Splat((1u << s.phShift) - 1)), _mm_cvtsi32_si128(int(s.pwShift)));
        break;
    }
    return {page, in};
}

// The unit of texel (column, row).
GS_WIDE_INLINE V8 TexUnit(const Surface& s, const WidePlan& w, const TexAxis& x, const TexAxis& y)
{
    V8 off = _mm256_xor_si256(x.in, y.in);
    if (w.swizzle == kSwizzleTable)
        off = _mm256_i32gather_epi32(reinterpret_cast<const int*>(s.table), off, 4);
    return _mm256_and_si256(_mm256_add_epi32(_mm256_add_epi32(y.page, x.page), off), Splat(s.unitMask));
}

// CLUT entries 0-15 for indices below 16: two registers of eight, no gather.
GS_WIDE_INLINE V8 Clut16(const uint32_t* palette, V8 index)
{
    const V8 lo = _mm256_loadu_si256(reinterpret_cast<const V8*>(palette)), hi = _mm256_loadu_si256(reinterpret_cast<const V8*>(palette + 8));
    const __m256 low = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(lo, index)),
                 high = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(hi, index));
    return _mm256_castps_si256(_mm256_blendv_ps(low, high, _mm256_castsi256_ps(_mm256_slli_epi32(index, 28))));
}

// The texels of `unit`, inside local memory, of the lanes of `mask`, decoded.
GS_WIDE_INLINE V8 FetchTexels(const uint8_t* mem, const TexLookup& t, const WidePlan& w, V8 unit, V8 mask)
{
    const V8 raw = LoadUnits(mem, w.texBits, unit, mask);
    const int* pal = reinterpret_cast<const int*>(t.palette);
    const V8 zero = _mm256_setzero_si256();
    switch (w.dec) {
    case 0: return raw;
    case 1: {
        const V8 rgb = _mm256_and_si256(raw, Splat(0xFFFFFF));
        V8 a = Splat(t.ta0 << 24);
        if (t.aem)
            a = _mm256_andnot_si256(_mm256_cmpeq_epi32(rgb, zero), a);
        return _mm256_or_si256(rgb, a);
    }
    case 2: return Expand16x8(raw, t);
    case 3: return _mm256_mask_i32gather_epi32(zero, pal, _mm256_and_si256(raw, Splat(255)), mask, 4);
    case 4: return _mm256_mask_i32gather_epi32(zero, pal, _mm256_srli_epi32(raw, 24), mask, 4);
    case 5: return Clut16(t.palette, _mm256_and_si256(_mm256_srli_epi32(raw, 24), Splat(15)));
    case 6: return Clut16(t.palette, _mm256_srli_epi32(raw, 28));
    default: return Clut16(t.palette, raw);
    }
}

// Wrap() of level 0 for repeat (mode 0) and clamp (mode 1).
GS_WIDE_INLINE V8 WrapAxis(V8 i, uint32_t size, uint32_t mode)
{
    if (mode == 0)
        return _mm256_and_si256(i, Splat(size - 1));
    return _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), Splat(size - 1));
}

// Lerp4 of eight texel quads: each channel's four weighted values summed in
// 16 bits (the weights add to 256, so no sum passes 255 x 256), then >> 8.
GS_WIDE_INLINE V8 Lerp4x8(V8 c0, V8 c1, V8 c2, V8 c3, V8 fu, V8 fv)
{
    const V8 sixteen = Splat(16);
    const V8 iu = _mm256_sub_epi32(sixteen, fu), iv = _mm256_sub_epi32(sixteen, fv);
    V8 w[4] = {_mm256_mullo_epi32(iu, iv), _mm256_mullo_epi32(fu, iv), _mm256_mullo_epi32(iu, fv), _mm256_mullo_epi32(fu, fv)};
    const V8 c[4] = {c0, c1, c2, c3};
    const V8 zero = _mm256_setzero_si256();
    V8 lo = zero, hi = zero;
    for (int k = 0; k < 4; ++k) {
        const V8 ww = _mm256_or_si256(w[k], _mm256_slli_epi32(w[k], 16));
        lo = _mm256_add_epi16(lo, _mm256_mullo_epi16(_mm256_unpacklo_epi8(c[k], zero), _mm256_unpacklo_epi32(ww, ww)));
        hi = _mm256_add_epi16(hi, _mm256_mullo_epi16(_mm256_unpackhi_epi8(c[k], zero), _mm256_unpackhi_epi32(ww, ww)));
    }
    return _mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8));
}

// floor(c) held to +-2^20, as TexCoordOf.
GS_WIDE_INLINE V8 TexCoordOf8(__m256 c)
{
    const __m256 lo = _mm256_set1_ps(-1048576.0f), hi = _mm256_set1_ps(1048576.0f);
    __m256 held = _mm256_blendv_ps(lo, c, _mm256_cmp_ps(c, lo, _CMP_GT_OQ));
    held = _mm256_blendv_ps(held, hi, _mm256_cmp_ps(held, hi, _CMP_GT_OQ));
    const V8 t = _mm256_cvttps_epi32(held);
    const V8 up = _mm256_castps_si256(_mm256_cmp_ps(_mm256_cvtepi32_ps(t), held, _CMP_GT_OQ));
    return _mm256_add_epi32(t, up);
}

GS_WIDE_INLINE V8 AlphaPasses8(uint32_t atst, V8 a, uint32_t aref)
{
    const V8 ref = Splat(aref), ones = _mm256_set1_epi32(-1);
    switch (atst) {
    case 0: return _mm256_setzero_si256();
    case 1: return ones;
    case 2: return _mm256_cmpgt_epi32(ref, a);
    case 3: return _mm256_xor_si256(_mm256_cmpgt_epi32(a, ref), ones);
    case 4: return _mm256_cmpeq_epi32(a, ref);
    case 5: return _mm256_xor_si256(_mm256_cmpgt_epi32(ref, a), ones);
    case 6: return _mm256_cmpgt_epi32(a, ref);
    default: return _mm256_xor_si256(_mm256_cmpeq_epi32(a, ref), ones);
    }
}

GS_WIDE_INLINE V8 Mul16(V8 a, V8 b) { return _mm256_mullo_epi16(a, b); } // both below 2^16, products too

// The blend selectors' A, B or D: source, destination or 0.
GS_WIDE_INLINE V8 PickBlend(uint32_t sel, V8 cs, V8 cd)
{
    return sel == 0 ? cs : sel == 1 ? cd : _mm256_setzero_si256();
}

GS_WIDE_INLINE V8 Load8(const uint32_t* at) { return _mm256_loadu_si256(reinterpret_cast<const V8*>(at)); }

// The lanes of `mask` of v into at, the others as they were.
GS_WIDE_INLINE void Store8(uint32_t* at, V8 v, V8 mask) { _mm256_storeu_si256(reinterpret_cast<V8*>(at), _mm256_blendv_epi8(Load8(at), v, mask)); }

GS_WIDE_INLINE uint64_t LaneBits(V8 mask) { return uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(mask))); }

// The lanes whose bits are set in m (bit 0: lane 0).
GS_WIDE_INLINE V8 LaneMask(uint32_t m)
{
    const V8 bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    return _mm256_cmpeq_epi32(_mm256_and_si256(Splat(m), bit), bit);
}

// The units of one surface from a row of the tile, eight at a time, those
// of `m` each: the stores stay one at a time, the addresses do not.
GS_WIDE_INLINE void TileFlushRow(uint8_t* mem, const Surface& s, int32_t tx0, uint32_t y, uint64_t dirty, const uint32_t* px)
{
    const Surface::RowRef r = s.Row(y);
    alignas(32) uint32_t unit[8];
    for (int c = 0; c < kSpanMax; c += 8) {
        uint32_t m = uint32_t(dirty >> c) & 255;
        if (!m)
            continue;
        _mm256_store_si256(reinterpret_cast<V8*>(unit), TileRowUnits(s, r, tx0, c));
        for (; m; m &= m - 1) {
            const int l = std::countr_zero(m);
            if (s.bits == 16)
                Store16(mem, unit[l], uint16_t(px[c + l]));
            else
                Store32(mem, unit[l], px[c + l]);
        }
    }
}

// Eight 16-bit pixels p[0..7] and p[8..15] of a row as the words of its
// block columns: pixel x and x + 8 share a word.
GS_WIDE_INLINE V8 PackColumnPairs16(const uint32_t* p)
{
    return _mm256_or_si256(_mm256_and_si256(Load8(p), Splat(0xFFFF)), _mm256_slli_epi32(Load8(p + 8), 16));
}

// Rows y and y + 1 (y even) of the tile back to a surface whose block
// columns are paired rows (PairedColumns): each column of both rows, 8
// pixels of 32 bits or 16 of 16, is 64 bytes of memory, written whole where
// all of it was drawn, unit by unit where only some was.
GS_WIDE_INLINE void TileFlushColumns(uint8_t* mem, const Surface& s, int32_t tx0, uint32_t y, uint64_t d0, uint64_t d1,
                                     const uint32_t* p0, const uint32_t* p1)
{
    const Surface::RowRef r = s.Row(y);
    const uint32_t base = r.base + (uint32_t(tx0) >> s.pwShift) * s.pageUnits;
    const bool wide = s.bits == 32;
    const int width = wide ? 8 : 16;
    const uint64_t all = wide ? 0xFF : 0xFFFF;
    for (int c = 0; c < kSpanMax; c += width) {
        const uint64_t m0 = (d0 >> c) & all, m1 = (d1 >> c) & all;
        if (!(m0 | m1))
            continue;
        if (m0 != all || m1 != all) {
            if (m0)
                TileFlushRow(mem, s, tx0, y, m0 << c, p0);
            if (m1)
                TileFlushRow(mem, s, tx0, y + 1, m1 << c, p1);
            continue;
        }
        // Words 0-15 of the column: row y's pairs at 0-1, 4-5, 8-9, 12-13,
        // row y + 1's at 2-3, 6-7, 10-11, 14-15.
        const V8 a = wide ? Load8(p0 + c) : PackColumnPairs16(p0 + c), b = wide ? Load8(p1 + c) : PackColumnPairs16(p1 + c);
        const V8 lo = _mm256_unpacklo_epi64(a, b), hi = _mm256_unpackhi_epi64(a, b);
        uint8_t* at = mem + size_t((base + r.table[c]) & s.unitMask) * (s.bits / 8);
        _mm256_storeu_si256(reinterpret_cast<V8*>(at), _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(reinterpret_cast<V8*>(at + 32), _mm256_permute2x128_si256(lo, hi, 0x31));
    }
}

// Tile rows y and y + 1 (y even) of one surface back, by columns where it
// pairs its rows; `px` is row y's pixels, `dirty` the two rows' bits.
GS_WIDE_INLINE void TileFlushPair(uint8_t* mem, const Surface& s, bool paired, int32_t tx0, uint32_t y, const uint64_t* dirty,
                                  const uint32_t* px)
{
    if (paired)
        return TileFlushColumns(mem, s, tx0, y, dirty[0], dirty[1], px, px + kSpanMax);
    for (uint32_t i = 0; i < 2; ++i)
        if (dirty[i])
            TileFlushRow(mem, s, tx0, y + i, dirty[i], px + i * kSpanMax);
}

GS_WIDE void TileFlushWide(TileBuffer& tb)
{
    uint8_t* const mem = Mem();
    for (int row = 0; row < kSpanMax; row += 2) {
        const uint32_t y = uint32_t(tb.ty0 + row);
        TileFlushPair(mem, tb.frame, tb.fPaired, tb.tx0, y, tb.fDirty + row, tb.f + row * kSpanMax);
        TileFlushPair(mem, tb.zbuf, tb.zPaired, tb.tx0, y, tb.zDirty + row, tb.z + row * kSpanMax);
    }
    std::memset(tb.fLoaded, 0, sizeof tb.fLoaded);
    std::memset(tb.zLoaded, 0, sizeof tb.zLoaded);
    std::memset(tb.fDirty, 0, sizeof tb.fDirty);
    std::memset(tb.zDirty, 0, sizeof tb.zDirty);
    tb.any = false;
}

// The block columns of tile rows y and y + 1 (y even) that hold the pixels
// of `miss` (bits of either row), read whole from a surface of paired
// columns, into the pixels of both rows not held yet; `loaded` is the two
// rows' bits, `p0` row y's pixels.
GS_WIDE_INLINE void TileLoadColumns(const Surface& s, int32_t tx0, uint32_t y, uint64_t* loaded, uint64_t miss, uint32_t* p0)
{
    const uint8_t* const mem = Mem();
    const Surface::RowRef r = s.Row(y);
    const uint32_t base = r.base + (uint32_t(tx0) >> s.pwShift) * s.pageUnits;
    const bool wide = s.bits == 32;
    const int shift = wide ? 3 : 4;
    const uint64_t all = wide ? 0xFF : 0xFFFF;
    uint32_t* const p1 = p0 + kSpanMax;
    while (miss) {
        const int c = (std::countr_zero(miss) >> shift) << shift;
        miss &= ~(all << c);
        const uint64_t need0 = ~loaded[0] >> c & all, need1 = ~loaded[1] >> c & all;
        loaded[0] |= all << c;
        loaded[1] |= all << c;
        // The column's words as TileFlushColumns writes them, back to rows.
        const uint8_t* at = mem + size_t((base + r.table[c]) & s.unitMask) * (s.bits / 8);
        const V8 w0 = _mm256_loadu_si256(reinterpret_cast<const V8*>(at)), w1 = _mm256_loadu_si256(reinterpret_cast<const V8*>(at + 32));
        const V8 lo = _mm256_permute2x128_si256(w0, w1, 0x20), hi = _mm256_permute2x128_si256(w0, w1, 0x31);
        const V8 a = _mm256_unpacklo_epi64(lo, hi), b = _mm256_unpackhi_epi64(lo, hi);
        if (wide) {
            Store8(p0 + c, a, LaneMask(uint32_t(need0)));
            Store8(p1 + c, b, LaneMask(uint32_t(need1)));
        } else {
            const V8 low = Splat(0xFFFF);
            Store8(p0 + c, _mm256_and_si256(a, low), LaneMask(uint32_t(need0 & 255)));
            Store8(p0 + c + 8, _mm256_srli_epi32(a, 16), LaneMask(uint32_t(need0 >> 8)));
            Store8(p1 + c, _mm256_and_si256(b, low), LaneMask(uint32_t(need1 & 255)));
            Store8(p1 + c + 8, _mm256_srli_epi32(b, 16), LaneMask(uint32_t(need1 >> 8)));
        }
    }
}

// The pixels of `want` in a chunk of tile row `row` from xo on, read where
// not yet held: whole block columns where the surface pairs its rows, else
// the chunk's pixels. `loaded` and `px` are the surface's bits and pixels
// of the whole tile.
GS_WIDE_INLINE void TileLoad8(TileBuffer& tb, uint64_t* loaded, bool paired, V8 want, int32_t row, int32_t xo, uint32_t* px,
                              const Surface& s, const Surface::RowRef& r)
{
    const uint64_t miss = (LaneBits(want) << xo) & ~loaded[row];
    if (!miss)
        return;
    tb.any = true;
    if (paired) {
        const int32_t even = row & ~1;
        TileLoadColumns(s, tb.tx0, uint32_t(tb.ty0 + even), loaded + even, miss, px + even * kSpanMax);
        return;
    }
    loaded[row] |= miss;
    const V8 m = LaneMask(uint32_t(miss >> xo));
    Store8(px + row * kSpanMax + xo, LoadUnits(Mem(), s.bits, TileRowUnits(s, r, tb.tx0, xo), m), m);
}


// TEX: 0 untextured, 1 nearest, 2 bilinear. TILE: the frame and depth
// pixels are the tile buffer's (the span inside its tile), else local memory's.
template <int FK, int ZK, int TEX, bool TILE>
GS_WIDE void DrawSpanWide(const WidePlan& w, const TexLookup& tex, const Prim& p, const State& st, int32_t y, int32_t xa,
                          int32_t xb, TileBuffer* tb)
{
    const GsRenderState& rs = st.rs;
    uint8_t* const mem = Mem();
    const Surface fs = st.frame, zs = st.zbuf;
    const Surface::RowRef frow = fs.Row(uint32_t(y)), zrow = zs.Row(uint32_t(y));
    const uint32_t zmax = st.zmax, fbmask16 = st.fbmask16, fbmsk = rs.fbmsk;
    const uint32_t tfx = rs.tfx, tcc = rs.tcc, ate = rs.ate, atst = rs.atst, aref = rs.aref, afail = rs.afail;
    const uint32_t date = rs.date, datm = rs.datm, pabe = rs.pabe, fba = rs.fba, colclamp = rs.colclamp;
    const uint32_t blendA = rs.blendA, blendB = rs.blendB, blendC = rs.blendC, blendD = rs.blendD;
    const bool dither = rs.dthe && FK == 0, fog = (p.attrs & kGsAttrFge) != 0, needZUnits = w.zt != 0 || !rs.zmsk;
    const V8 ones = _mm256_set1_epi32(-1), zero = _mm256_setzero_si256(), c255 = Splat(255);
    const V8 lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    V8 ditherRow = zero;
    if (dither)
        ditherRow = _mm256_setr_epi32(rs.dimx[y & 3][(xa + 0) & 3], rs.dimx[y & 3][(xa + 1) & 3], rs.dimx[y & 3][(xa + 2) & 3],
                                      rs.dimx[y & 3][(xa + 3) & 3], rs.dimx[y & 3][(xa + 0) & 3], rs.dimx[y & 3][(xa + 1) & 3],
                                      rs.dimx[y & 3][(xa + 2) & 3], rs.dimx[y & 3][(xa + 3) & 3]);
    Plane8 zp = MakePlane8(p.z, xa, y), rp = MakePlane8(p.r, xa, y), gp = MakePlane8(p.g, xa, y), bp = MakePlane8(p.b, xa, y),
           ap = MakePlane8(p.a, xa, y), fp{}, up{}, vp{};
    if (fog)
        fp = MakePlane8(p.f, xa, y);
    const int32_t n = xb - xa + 1;
    // A colour with no slope along x (a triangle's alpha, mostly) is one
    // value over the span; depth that keeps inside its range to the end of
    // the span's last chunk needs no lane clamped.
    const bool rFlat = p.r.dx == 0, gFlat = p.g.dx == 0, bFlat = p.b.dx == 0, aFlat = p.a.dx == 0;
    const V8 r0 = Clamp255x8(PlaneInt(rp)), g0 = Clamp255x8(PlaneInt(gp)), b0 = Clamp255x8(PlaneInt(bp)), a0 = Clamp255x8(PlaneInt(ap));
    const bool zInside = DepthInside(p.z, xa, xa + ((n + 7) & ~7) - 1, y, zmax);
    float sRow = 0, tRow = 0, qRow = 0;
    if constexpr (TEX != 0) {
        if (w.fst) {
            up = MakePlane8(p.u, xa, y);
            vp = MakePlane8(p.v, xa, y);
        } else {
            sRow = p.s.ref + p.s.dy * (float(y) - p.s.yr);
            tRow = p.t.ref + p.t.dy * (float(y) - p.t.yr);
            qRow = p.q.ref + p.q.dy * (float(y) - p.q.yr);
        }
    }
    alignas(32) uint32_t outF[8], outZ[8], unitF[8], unitZ[8];
    const int32_t row = TILE ? y - tb->ty0 : 0, tx0 = TILE ? tb->tx0 : 0;
    uint32_t* const fRow = TILE ? tb->f + row * kSpanMax : nullptr;
    uint32_t* const zRow = TILE ? tb->z + row * kSpanMax : nullptr;
    auto advance = [&]() GS_WIDE {
        StepPlane8(zp);
        if (!rFlat)
            StepPlane8(rp);
        if (!gFlat)
            StepPlane8(gp);
        if (!bFlat)
            StepPlane8(bp);
        if (!aFlat)
            StepPlane8(ap);
        if (fog)
            StepPlane8(fp);
        if constexpr (TEX != 0) {
            if (w.fst) {
                StepPlane8(up);
                StepPlane8(vp);
            }
        }
    };
    for (int32_t k = 0; k < n; k += 8, advance()) {
        const V8 x = _mm256_add_epi32(Splat(uint32_t(xa + k)), lane);
        V8 live = _mm256_cmpgt_epi32(Splat(uint32_t(n - k)), lane);
        const int32_t xo = xa + k - tx0; // TILE: the chunk's place in its row
        // Depth.
        const V8 z = zInside ? PlaneInt(zp) : PlaneDepth(zp, zmax);
        V8 zunit = zero;
        if (needZUnits) {
            if constexpr (TILE)
                TileLoad8(*tb, tb->zLoaded, tb->zPaired, live, row, xo, tb->z, zs, zrow);
            else
                zunit = RowUnits(zs, zrow, x);
        }
        if (w.zt != 0) {
            V8 old = TILE ? Load8(zRow + xo) : LoadUnits(mem, ZK == 0 ? 16 : 32, zunit, live);
            if (ZK == 1)
                old = _mm256_and_si256(old, Splat(0xFFFFFF));
            const V8 pass = w.zt == 1 ? _mm256_xor_si256(GreaterU(old, z), ones) : GreaterU(z, old);
            live = _mm256_and_si256(live, pass);
        }
        if (_mm256_testz_si256(live, live))
            continue;
        // Colour.
        V8 r = rFlat ? r0 : Clamp255x8(PlaneInt(rp)), g = gFlat ? g0 : Clamp255x8(PlaneInt(gp)),
           b = bFlat ? b0 : Clamp255x8(PlaneInt(bp)), a = aFlat ? a0 : Clamp255x8(PlaneInt(ap));
        if constexpr (TEX != 0) {
            V8 u, v;
            if (w.fst) {
                u = PlaneInt(up);
                v = PlaneInt(vp);
            } else {
                const __m256 fx = _mm256_cvtepi32_ps(x);
                const __m256 q = _mm256_add_ps(_mm256_set1_ps(qRow), _mm256_mul_ps(_mm256_set1_ps(p.q.dx), _mm256_sub_ps(fx, _mm256_set1_ps(p.q.xr))));
                const __m256 s = _mm256_add_ps(_mm256_set1_ps(sRow), _mm256_mul_ps(_mm256_set1_ps(p.s.dx), _mm256_sub_ps(fx, _mm256_set1_ps(p.s.xr))));
                const __m256 t = _mm256_add_ps(_mm256_set1_ps(tRow), _mm256_mul_ps(_mm256_set1_ps(p.t.dx), _mm256_sub_ps(fx, _mm256_set1_ps(p.t.xr))));
                const __m256 sixteen = _mm256_set1_ps(16.0f);
                u = TexCoordOf8(_mm256_mul_ps(_mm256_mul_ps(_mm256_div_ps(s, q), _mm256_set1_ps(float(tex.w))), sixteen));
                v = TexCoordOf8(_mm256_mul_ps(_mm256_mul_ps(_mm256_div_ps(t, q), _mm256_set1_ps(float(tex.h))), sixteen));
            }
            V8 c;
            if constexpr (TEX == 1) {
                const TexAxis cx = TexColumns(tex.s, w, WrapAxis(_mm256_srai_epi32(u, 4), tex.w, tex.wms));
                const TexAxis cy = TexRows(tex.s, w, WrapAxis(_mm256_srai_epi32(v, 4), tex.h, tex.wmt));
                c = FetchTexels(mem, tex, w, TexUnit(tex.s, w, cx, cy), live);
            } else {
                u = _mm256_sub_epi32(u, Splat(8));
                v = _mm256_sub_epi32(v, Splat(8));
                const V8 i0 = _mm256_srai_epi32(u, 4), j0 = _mm256_srai_epi32(v, 4), one = Splat(1);
                const V8 fu = _mm256_and_si256(u, Splat(15)), fv = _mm256_and_si256(v, Splat(15));
                const V8 ia = WrapAxis(i0, tex.w, tex.wms), ib = WrapAxis(_mm256_add_epi32(i0, one), tex.w, tex.wms);
                const V8 ja = WrapAxis(j0, tex.h, tex.wmt), jb = WrapAxis(_mm256_add_epi32(j0, one), tex.h, tex.wmt);
                // Two columns and two rows, each found once for its two texels.
                const TexAxis ca = TexColumns(tex.s, w, ia), cb = TexColumns(tex.s, w, ib);
                const TexAxis ra = TexRows(tex.s, w, ja), rb = TexRows(tex.s, w, jb);
                c = Lerp4x8(FetchTexels(mem, tex, w, TexUnit(tex.s, w, ca, ra), live), FetchTexels(mem, tex, w, TexUnit(tex.s, w, cb, ra), live),
                            FetchTexels(mem, tex, w, TexUnit(tex.s, w, ca, rb), live), FetchTexels(mem, tex, w, TexUnit(tex.s, w, cb, rb), live),
                            fu, fv);
            }
            const V8 tr = _mm256_and_si256(c, c255), tg = _mm256_and_si256(_mm256_srli_epi32(c, 8), c255),
                     tb = _mm256_and_si256(_mm256_srli_epi32(c, 16), c255), ta = _mm256_srli_epi32(c, 24);
            switch (tfx) {
            case 0:
                r = _mm256_min_epi32(_mm256_srli_epi32(Mul16(tr, r), 7), c255);
                g = _mm256_min_epi32(_mm256_srli_epi32(Mul16(tg, g), 7), c255);
                b = _mm256_min_epi32(_mm256_srli_epi32(Mul16(tb, b), 7), c255);
                if (tcc)
                    a = _mm256_min_epi32(_mm256_srli_epi32(Mul16(ta, a), 7), c255);
                break;
            case 1:
                r = tr;
                g = tg;
                b = tb;
                if (tcc)
                    a = ta;
                break;
            default:
                r = _mm256_min_epi32(_mm256_add_epi32(_mm256_srli_epi32(Mul16(tr, r), 7), a), c255);
                g = _mm256_min_epi32(_mm256_add_epi32(_mm256_srli_epi32(Mul16(tg, g), 7), a), c255);
                b = _mm256_min_epi32(_mm256_add_epi32(_mm256_srli_epi32(Mul16(tb, b), 7), a), c255);
                if (tcc)
                    a = tfx == 2 ? _mm256_min_epi32(_mm256_add_epi32(ta, a), c255) : ta;
                break;
            }
        }
        if (fog) {
            const V8 f = Clamp255x8(PlaneInt(fp)), nf = _mm256_sub_epi32(c255, f);
            r = _mm256_srli_epi32(_mm256_add_epi32(Mul16(f, r), Mul16(nf, Splat(rs.fogR))), 8);
            g = _mm256_srli_epi32(_mm256_add_epi32(Mul16(f, g), Mul16(nf, Splat(rs.fogG))), 8);
            b = _mm256_srli_epi32(_mm256_add_epi32(Mul16(f, b), Mul16(nf, Splat(rs.fogB))), 8);
        }
        // Alpha test: what each pixel may still write.
        V8 wf = ones, wz = rs.zmsk ? zero : ones, wa = ones;
        if (ate) {
            const V8 pass = AlphaPasses8(atst, a, aref);
            switch (afail) {
            case 0: live = _mm256_and_si256(live, pass); break;
            case 1: wz = _mm256_and_si256(wz, pass); break;
            case 2: wf = pass; break;
            default:
                wz = _mm256_and_si256(wz, pass);
                wa = pass;
                break;
            }
        }
        if (_mm256_testz_si256(live, live))
            continue;
        V8 funit = zero, dst;
        if constexpr (TILE) {
            TileLoad8(*tb, tb->fLoaded, tb->fPaired, live, row, xo, tb->f, fs, frow);
            dst = Load8(fRow + xo);
        } else {
            funit = RowUnits(fs, frow, x);
            dst = LoadUnits(mem, FK == 0 ? 16 : 32, funit, live);
        }
        if (date) {
            const V8 bit = FK == 0 ? _mm256_and_si256(_mm256_srli_epi32(dst, 15), Splat(1)) : _mm256_srli_epi32(dst, 31);
            live = _mm256_and_si256(live, _mm256_cmpeq_epi32(bit, Splat(datm)));
        }
        const uint32_t zMask = uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(live, wz))));
        const uint32_t fMask = uint32_t(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(live, wf))));
        if (TILE && zMask) {
            // The word's top byte stays under a 24-bit depth, as Store24 keeps it.
            const V8 m = _mm256_and_si256(live, wz);
            V8 val = z;
            if (ZK == 1)
                val = _mm256_or_si256(_mm256_and_si256(Load8(zRow + xo), Splat(0xFF000000u)), z);
            Store8(zRow + xo, val, m);
            tb->zDirty[row] |= uint64_t(zMask) << xo;
        } else if (zMask) {
            _mm256_store_si256(reinterpret_cast<V8*>(outZ), z);
            _mm256_store_si256(reinterpret_cast<V8*>(unitZ), zunit);
            for (uint32_t m = zMask; m; m &= m - 1) {
                const int l = std::countr_zero(m);
                if constexpr (ZK == 0)
                    Store16(mem, unitZ[l], uint16_t(outZ[l]));
                else if constexpr (ZK == 1)
                    Store24(mem, unitZ[l], outZ[l]);
                else
                    Store32(mem, unitZ[l], outZ[l]);
            }
        }
        if (!fMask)
            continue;
        V8 dR, dG, dB, dA;
        if constexpr (FK == 0) {
            const V8 f5 = Splat(31);
            dR = _mm256_slli_epi32(_mm256_and_si256(dst, f5), 3);
            dG = _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(dst, 5), f5), 3);
            dB = _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(dst, 10), f5), 3);
            dA = _mm256_srli_epi32(_mm256_and_si256(dst, Splat(0x8000)), 8);
        } else {
            dR = _mm256_and_si256(dst, c255);
            dG = _mm256_and_si256(_mm256_srli_epi32(dst, 8), c255);
            dB = _mm256_and_si256(_mm256_srli_epi32(dst, 16), c255);
            dA = FK == 1 ? Splat(0x80) : _mm256_srli_epi32(dst, 24);
        }
        if (w.bl != 0) {
            const V8 apply = pabe ? _mm256_cmpgt_epi32(_mm256_and_si256(a, Splat(0x80)), zero) : ones;
            V8 br, bg, bb;
            if (w.bl == 1) {
                br = _mm256_add_epi32(_mm256_srai_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(r, dR), a), 7), dR);
                bg = _mm256_add_epi32(_mm256_srai_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(g, dG), a), 7), dG);
                bb = _mm256_add_epi32(_mm256_srai_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(b, dB), a), 7), dB);
            } else {
                const V8 cc = blendC == 0 ? a : blendC == 1 ? dA : Splat(rs.blendFix);
                auto one = [&](V8 cs, V8 cd) GS_WIDE {
                    const V8 diff = _mm256_sub_epi32(PickBlend(blendA, cs, cd), PickBlend(blendB, cs, cd));
                    return _mm256_add_epi32(_mm256_srai_epi32(_mm256_mullo_epi32(diff, cc), 7), PickBlend(blendD, cs, cd));
                };
                br = one(r, dR);
                bg = one(g, dG);
                bb = one(b, dB);
            }
            r = _mm256_blendv_epi8(r, br, apply);
            g = _mm256_blendv_epi8(g, bg, apply);
            b = _mm256_blendv_epi8(b, bb, apply);
        }
        if (dither) {
            r = _mm256_add_epi32(r, ditherRow);
            g = _mm256_add_epi32(g, ditherRow);
            b = _mm256_add_epi32(b, ditherRow);
        }
        if (colclamp) {
            r = Clamp255x8(r);
            g = Clamp255x8(g);
            b = Clamp255x8(b);
        } else {
            r = _mm256_and_si256(r, c255);
            g = _mm256_and_si256(g, c255);
            b = _mm256_and_si256(b, c255);
        }
        const V8 outA = fba ? _mm256_or_si256(a, Splat(0x80)) : a;
        V8 out;
        if constexpr (FK == 0) {
            out = _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(r, 3), _mm256_slli_epi32(_mm256_srli_epi32(g, 3), 5)),
                                  _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(b, 3), 10),
                                                  _mm256_slli_epi32(_mm256_and_si256(outA, Splat(0x80)), 8)));
            const V8 mask = _mm256_or_si256(Splat(fbmask16), _mm256_andnot_si256(wa, Splat(0x8000)));
            out = _mm256_or_si256(_mm256_and_si256(dst, mask), _mm256_andnot_si256(mask, out));
        } else {
            out = _mm256_or_si256(_mm256_or_si256(r, _mm256_slli_epi32(g, 8)),
                                  _mm256_or_si256(_mm256_slli_epi32(b, 16), _mm256_slli_epi32(_mm256_and_si256(outA, c255), 24)));
            const V8 mask = _mm256_or_si256(Splat(fbmsk), FK == 1 ? Splat(0xFF000000u) : _mm256_andnot_si256(wa, Splat(0xFF000000u)));
            out = _mm256_or_si256(_mm256_and_si256(dst, mask), _mm256_andnot_si256(mask, out));
        }
        if constexpr (TILE) {
            Store8(fRow + xo, out, _mm256_and_si256(live, wf));
            tb->fDirty[row] |= uint64_t(fMask) << xo;
            continue;
        }
        _mm256_store_si256(reinterpret_cast<V8*>(outF), out);
        _mm256_store_si256(reinterpret_cast<V8*>(unitF), funit);
        for (uint32_t m = fMask; m; m &= m - 1) {
            const int l = std::countr_zero(m);
            if constexpr (FK == 0)
                Store16(mem, unitF[l], uint16_t(outF[l]));
            else
                Store32(mem, unitF[l], outF[l]);
        }
    }
}

template <int FK, int ZK, bool TILE>
WideSpanFn PickWideOf(int tex)
{
    return tex == 0 ? DrawSpanWide<FK, ZK, 0, TILE> : tex == 1 ? DrawSpanWide<FK, ZK, 1, TILE> : DrawSpanWide<FK, ZK, 2, TILE>;
}

template <bool TILE>
WideSpanFn PickWideIn(int fk, int zk, int tex)
{
    switch (fk * 3 + zk) {
    case 0: return PickWideOf<0, 0, TILE>(tex);
    case 1: return PickWideOf<0, 1, TILE>(tex);
    case 2: return PickWideOf<0, 2, TILE>(tex);
    case 3: return PickWideOf<1, 0, TILE>(tex);
    case 4: return PickWideOf<1, 1, TILE>(tex);
    case 5: return PickWideOf<1, 2, TILE>(tex);
    case 6: return PickWideOf<2, 0, TILE>(tex);
    case 7: return PickWideOf<2, 1, TILE>(tex);
    default: return PickWideOf<2, 2, TILE>(tex);
    }
}

WideSpanFn PickWide(int fk, int zk, int tex, bool tile) { return tile ? PickWideIn<true>(fk, zk, tex) : PickWideIn<false>(fk, zk, tex); }

#else

WideSpanFn PickWide(int, int, int, bool) { return nullptr; }

#endif

// The stages a primitive's spans go through, chosen once per primitive.
struct StagedPlan {
    StageDepthFn depth;
    StageNearestFn nearest; // level 0 at a fixed filter; null: the general sampler
    StageFrameFn frame;
    bool needZUnits, zNever, texFst;
    TexLookup tex;
    WideSpanFn wide;     // null: the stages one pixel at a time
    WideSpanFn wideTile; // the same into a tile buffer
    WidePlan widePlan;
};

// The frame, the depth buffer as the primitive uses it and the texture share
// no page, and both buffers have the storage their formats say. `frame` and
// `depth` are the pages the state draws into (depth's empty when it uses
// none), `writes` both.
bool StagedFits(const State& st, const Pages& frame, const Pages& depth, const Pages& writes, const Pages& reads)
{
    const GsRenderState& rs = st.rs;
    if ((st.frame.bits != 16 && st.frame.bits != 32) || (st.zbuf.bits != 16 && st.zbuf.bits != 32) ||
        st.frame16 != (st.frame.bits == 16) || st.z16 != (st.zbuf.bits == 16))
        return false;
    if (frame.Overlaps(depth))
        return false;
    if (!st.textured)
        return true;
    // Repeat and clamp keep every texel inside the level the state marks as read.
    if (rs.wms > 1 || rs.wmt > 1)
        return false;
    return !reads.Overlaps(writes);
}

StagedPlan MakeStagedPlan(const Prim& p, const State& st)
{
    const GsRenderState& rs = st.rs;
    StagedPlan plan{};
    const int fk = st.frame16 ? 0 : st.frame24 ? 1 : 2, zk = st.z16 ? 0 : st.z24 ? 1 : 2;
    const bool test = rs.zte && rs.ztst >= 2;
    plan.zNever = rs.zte && rs.ztst == 0;
    const int zt = !test ? 0 : rs.ztst == 2 ? 1 : 2;
    plan.needZUnits = test || !rs.zmsk;
    plan.depth = zk == 0 ? PickDepthOf<0>(zt) : zk == 1 ? PickDepthOf<1>(zt) : PickDepthOf<2>(zt);
    // (A - A) C + Cs leaves the source as it is: the same as no blending.
    const int bl = !(p.attrs & kGsAttrAbe) || (rs.blendA == rs.blendB && rs.blendD == 0) ? 0
                   : (rs.blendA == 0 && rs.blendB == 1 && rs.blendC == 0 && rs.blendD == 1) ? 1
                                                                                          : 2;
    switch (fk * 3 + zk) {
    case 0: plan.frame = PickFrameOf<0, 0>(bl); break;
    case 1: plan.frame = PickFrameOf<0, 1>(bl); break;
    case 2: plan.frame = PickFrameOf<0, 2>(bl); break;
    case 3: plan.frame = PickFrameOf<1, 0>(bl); break;
    case 4: plan.frame = PickFrameOf<1, 1>(bl); break;
    case 5: plan.frame = PickFrameOf<1, 2>(bl); break;
    case 6: plan.frame = PickFrameOf<2, 0>(bl); break;
    case 7: plan.frame = PickFrameOf<2, 1>(bl); break;
    default: plan.frame = PickFrameOf<2, 2>(bl); break;
    }
    if (p.attrs & kGsAttrTme) {
        plan.tex = MakeTexLookup(st);
        plan.texFst = (p.attrs & kGsAttrFst) != 0;
        // A fixed level of detail that keeps to level 0: nearest or bilinear.
        const bool repeat = rs.wms == 0 && rs.wmt == 0;
        const bool linear0 = rs.lcm && (rs.lodK <= 0 ? rs.mmag != 0 : rs.mmin == 1);
        if (st.nearest0)
            plan.nearest = repeat ? PickLevel0Of<true, false>(rs.tpsm) : PickLevel0Of<false, false>(rs.tpsm);
        else if (linear0)
            plan.nearest = repeat ? PickLevel0Of<true, true>(rs.tpsm) : PickLevel0Of<false, true>(rs.tpsm);
    }
    if (s_spanWidth == kGsSpanWide8 && (!(p.attrs & kGsAttrTme) || plan.nearest)) {
        WidePlan& w = plan.widePlan;
        w.zt = zt;
        w.bl = bl;
        w.fst = plan.texFst;
        w.texBits = plan.tex.s.bits;
        const uint32_t* table = plan.tex.s.table;
        w.swizzle = table == GsMem_PageTable(kPsmCt32)  ? kSwizzle32
                    : table == GsMem_PageTable(kPsmCt16) ? kSwizzle16
                    : table == GsMem_PageTable(kPsmT8)   ? kSwizzle8
                    : table == GsMem_PageTable(kPsmT4)   ? kSwizzle4
                                                         : kSwizzleTable;
        switch (rs.tpsm) {
        case kPsmCt24: case kPsmZ24: w.dec = 1; break;
        case kPsmCt16: case kPsmCt16s: case kPsmZ16: case kPsmZ16s: w.dec = 2; break;
        case kPsmT8: w.dec = 3; break;
        case kPsmT4: w.dec = 7; break;
        case kPsmT8h: w.dec = 4; break;
        case kPsmT4hl: w.dec = 5; break;
        case kPsmT4hh: w.dec = 6; break;
        default: w.dec = 0; break;
        }
        const int tex = !(p.attrs & kGsAttrTme) ? 0 : st.nearest0 ? 1 : 2;
        plan.wide = PickWide(fk, zk, tex, false);
        plan.wideTile = PickWide(fk, zk, tex, true);
    }
    return plan;
}

void DrawSpanStaged(const StagedPlan& plan, const Prim& p, const State& st, int32_t y, int32_t xa, int32_t xb)
{
    if (plan.zNever)
        return;
    if (plan.wide)
        return plan.wide(plan.widePlan, plan.tex, p, st, y, xa, xb, nullptr);
    Staged sp;
    sp.n = xb - xa + 1;
    plan.depth(sp, p, st, y, xa, plan.needZUnits);
    if (sp.live == 0)
        return;
    const GsRenderState& rs = st.rs;
    // Colour, for every pixel of the span: a loop without gaps steps better
    // than one over the live pixels.
    {
        const uint64_t dr = uint64_t(p.r.dx), dg = uint64_t(p.g.dx), db = uint64_t(p.b.dx), da = uint64_t(p.a.dx);
        uint64_t rv = uint64_t(p.r.At(xa, y)), gv = uint64_t(p.g.At(xa, y)), bv = uint64_t(p.b.At(xa, y)),
                 av = uint64_t(p.a.At(xa, y));
        for (int32_t i = 0; i < sp.n; ++i, rv += dr, gv += dg, bv += db, av += da) {
            sp.r[i] = int32_t(Clamp255(Channel(int64_t(rv))));
            sp.g[i] = int32_t(Clamp255(Channel(int64_t(gv))));
            sp.b[i] = int32_t(Clamp255(Channel(int64_t(bv))));
            sp.a[i] = int32_t(Clamp255(Channel(int64_t(av))));
        }
    }
    if (p.attrs & kGsAttrTme) {
        const TexLookup& tex = plan.tex;
        const float qdx = p.q.dx, qxr = p.q.xr, sdx = p.s.dx, sxr = p.s.xr, tdx = p.t.dx, txr = p.t.xr;
        const float sRow = p.s.ref + p.s.dy * (float(y) - p.s.yr), tRow = p.t.ref + p.t.dy * (float(y) - p.t.yr),
                    qRow = p.q.ref + p.q.dy * (float(y) - p.q.yr);
        if (plan.texFst) {
            const uint64_t du = uint64_t(p.u.dx), dv = uint64_t(p.v.dx);
            const uint64_t u0 = uint64_t(p.u.At(xa, y)), v0 = uint64_t(p.v.At(xa, y));
            // Q only chooses a level, which a level-0 plan has already done.
            const bool needQ = !plan.nearest;
            for (int32_t k = 0; k < sp.live; ++k) {
                const int i = sp.idx[k];
                sp.u[i] = int32_t(int64_t(u0 + du * uint64_t(i)) >> 16);
                sp.v[i] = int32_t(int64_t(v0 + dv * uint64_t(i)) >> 16);
                if (needQ)
                    sp.q[i] = qRow + qdx * (float(xa + i) - qxr);
            }
        } else {
            const float w = float(tex.w), h = float(tex.h);
            for (int32_t i = 0; i < sp.n; ++i) {
                const float fx = float(xa + i);
                const float q = qRow + qdx * (fx - qxr), s = sRow + sdx * (fx - sxr), t = tRow + tdx * (fx - txr);
                sp.q[i] = q;
                sp.u[i] = TexCoordOf(s / q * w * 16.0f);
                sp.v[i] = TexCoordOf(t / q * h * 16.0f);
            }
        }
        if (plan.nearest) {
            plan.nearest(sp, tex);
        } else {
            for (int32_t k = 0; k < sp.live; ++k) {
                const int i = sp.idx[k];
                sp.tex[i] = Sample(st, sp.u[i], sp.v[i], sp.q[i]);
            }
        }
        const uint32_t tcc = rs.tcc;
        for (int32_t k = 0; k < sp.live; ++k) {
            const int i = sp.idx[k];
            const uint32_t c = sp.tex[i];
            int32_t r = sp.r[i], g = sp.g[i], b = sp.b[i], a = sp.a[i];
            CombineTexel(c, rs.tfx, tcc, r, g, b, a);
            sp.r[i] = r;
            sp.g[i] = g;
            sp.b[i] = b;
            sp.a[i] = a;
        }
    }
    if (p.attrs & kGsAttrFge) {
        const uint64_t df = uint64_t(p.f.dx), f0 = uint64_t(p.f.At(xa, y));
        const int32_t fogR = int32_t(rs.fogR), fogG = int32_t(rs.fogG), fogB = int32_t(rs.fogB);
        for (int32_t k = 0; k < sp.live; ++k) {
            const int i = sp.idx[k];
            const int32_t f = int32_t(Clamp255(Channel(int64_t(f0 + df * uint64_t(i)))));
            sp.r[i] = (f * sp.r[i] + (255 - f) * fogR) >> 8;
            sp.g[i] = (f * sp.g[i] + (255 - f) * fogG) >> 8;
            sp.b[i] = (f * sp.b[i] + (255 - f) * fogB) >> 8;
        }
    }
    // Alpha test: what each pixel may still write.
    const uint8_t all = uint8_t(kWriteFrame | (rs.zmsk ? 0 : kWriteZ) | kWriteAlpha);
    if (!rs.ate) {
        std::memset(sp.flags, all, size_t(sp.live));
    } else {
        int32_t live = 0;
        for (int32_t k = 0; k < sp.live; ++k) {
            const int i = sp.idx[k];
            const uint32_t av8 = uint32_t(sp.a[i]), aref = rs.aref;
            const bool pass = AlphaPasses(rs.atst, av8, aref);
            uint8_t fl = all;
            if (!pass) {
                switch (rs.afail) {
                case 0: continue;
                case 1: fl &= uint8_t(~kWriteZ); break;
                case 2: fl &= uint8_t(~kWriteFrame); break;
                default: fl &= uint8_t(~(kWriteZ | kWriteAlpha)); break;
                }
            }
            sp.idx[live] = uint8_t(i);
            sp.flags[live++] = fl;
        }
        sp.live = live;
    }
    plan.frame(sp, st, y, xa);
}

template <bool TME, bool FST>
void DrawSpan(const Prim& p, const State& st, int32_t y, int32_t xa, int32_t xb, Span& out)
{
    out.pixels += uint64_t(xb - xa + 1);
    if constexpr (!TME) {
        if (FillSpan(p, st, y, xa, xb))
            return;
    }
    if ((st.frame.bits != 16 && st.frame.bits != 32) || (st.zbuf.bits != 16 && st.zbuf.bits != 32) ||
        st.frame16 != (st.frame.bits == 16) || st.z16 != (st.zbuf.bits == 16))
        return DrawSpanOf<TME, FST, 3, 3>(p, st, y, xa, xb);
    const int fk = st.frame16 ? 0 : st.frame24 ? 1 : 2, zk = st.z16 ? 0 : st.z24 ? 1 : 2;
    switch (fk * 3 + zk) {
    case 0: DrawSpanOf<TME, FST, 0, 0>(p, st, y, xa, xb); break;
    case 1: DrawSpanOf<TME, FST, 0, 1>(p, st, y, xa, xb); break;
    case 2: DrawSpanOf<TME, FST, 0, 2>(p, st, y, xa, xb); break;
    case 3: DrawSpanOf<TME, FST, 1, 0>(p, st, y, xa, xb); break;
    case 4: DrawSpanOf<TME, FST, 1, 1>(p, st, y, xa, xb); break;
    case 5: DrawSpanOf<TME, FST, 1, 2>(p, st, y, xa, xb); break;
    case 6: DrawSpanOf<TME, FST, 2, 0>(p, st, y, xa, xb); break;
    case 7: DrawSpanOf<TME, FST, 2, 1>(p, st, y, xa, xb); break;
    default: DrawSpanOf<TME, FST, 2, 2>(p, st, y, xa, xb); break;
    }
}

using SpanFn = void (*)(const Prim&, const State&, int32_t, int32_t, int32_t, Span&);

SpanFn PickSpan(uint32_t attrs)
{
    if (!(attrs & kGsAttrTme))
        return DrawSpan<false, false>;
    return (attrs & kGsAttrFst) ? DrawSpan<true, true> : DrawSpan<true, false>;
}

// Narrows [*lo, *hi] to the t where coef[i] t + c[i] >= 0 for all three i;
// false when none is left.
bool KeepInside(const int64_t* coef, const int64_t* c, int32_t* lo, int32_t* hi)
{
    int64_t l = *lo, h = *hi;
    for (int i = 0; i < 3; ++i) {
        const int64_t a = coef[i];
        if (a == 0) {
            if (c[i] < 0)
                return false;
        } else if (a > 0) {
            l = std::max(l, FloorDiv(-c[i] + a - 1, a)); // ceil(-c / a)
        } else {
            h = std::min(h, FloorDiv(c[i], -a));
        }
    }
    if (l > h)
        return false;
    *lo = int32_t(l);
    *hi = int32_t(h);
    return true;
}

// Pixels of row y of a triangle between its edges: [*xa, *xb].
bool TriangleRow(const Prim& p, int32_t y, int32_t* xa, int32_t* xb)
{
    int64_t c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = p.eb[i] * y + p.ec[i];
    return KeepInside(p.ea, c, xa, xb);
}

// The bounds one triangle edge puts on the pixels of successive rows, stepped
// by exact quotient and remainder: the bounds TriangleRow's division gives.
// Edge value at (x, y): a x + b y + c, inside where >= 0.
struct EdgeRows {
    int64_t a, b, c; // a == 0: the whole row is in or out as c says
    int64_t q, r, d, sq, sr;
    void Init(int64_t ea, int64_t eb, int64_t ec, int32_t y)
    {
        a = ea;
        b = eb;
        c = eb * y + ec;
        q = r = sq = sr = 0;
        d = 1;
        if (a == 0)
            return;
        // a > 0: x >= ceil(-c / a) = floor((a - 1 - c) / a); a < 0: x <= floor(c / -a).
        const int64_t n = a > 0 ? a - 1 - c : c, step = a > 0 ? -b : b;
        d = a > 0 ? a : -a;
        q = FloorDiv(n, d);
        r = n - q * d;
        sq = FloorDiv(step, d);
        sr = step - sq * d;
    }
    void Next()
    {
        c += b;
        if (a == 0)
            return;
        q += sq;
        r += sr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

// Stepping stays far inside 64 bits when the edge terms are this small: the
// quotient moves by at most |b| a row over at most 2048 rows. Vertex
// coordinates give terms well inside (|a|, |b| < 2^23, |c| < 2^38); larger
// ones take the division at every row.
bool EdgesStep(const Prim& p)
{
    constexpr int64_t kCoef = int64_t(1) << 24, kConst = int64_t(1) << 40;
    for (int i = 0; i < 3; ++i)
        if (p.ea[i] <= -kCoef || p.ea[i] >= kCoef || p.eb[i] <= -kCoef || p.eb[i] >= kCoef || p.ec[i] <= -kConst ||
            p.ec[i] >= kConst)
            return false;
    return true;
}

// The rows of [*ya, *yb] where the triangle may have pixels in columns
// [x0, x1]: each edge takes its largest value there at one end of the
// columns, and a row where that is outside lies outside the triangle. For
// edge terms EdgesStep allows, whose products stay inside 64 bits. False
// when no row is left.
bool TriangleRowsIn(const Prim& p, int32_t x0, int32_t x1, int32_t* ya, int32_t* yb)
{
    // a x + b y + c >= 0 at the best column: b y + k >= 0.
    int64_t k[3];
    for (int i = 0; i < 3; ++i)
        k[i] = p.ea[i] * (p.ea[i] > 0 ? x1 : x0) + p.ec[i];
    return KeepInside(p.eb, k, ya, yb);
}

void DrawTile(int tile)
{
    int32_t tx0 = (tile % kTilesPerRow) << kTileShift, ty0 = (tile / kTilesPerRow) << kTileShift;
    int32_t tx1 = tx0 + (1 << kTileShift) - 1, ty1 = ty0 + (1 << kTileShift) - 1;
    Span span;
    thread_local TileBuffer tb;
    tb.tx0 = tx0;
    tb.ty0 = ty0;
    const State* planState = nullptr;
    uint32_t planAttrs = 0;
    StagedPlan plan{};
    bool inTile = false;
    for (uint32_t index : s_batch.tiles[tile]) {
        const Prim& p = s_batch.prims[index];
        const State& st = *s_batch.states[p.state];
        int32_t x0 = std::max(p.x0, tx0), x1 = std::min(p.x1, tx1);
        int32_t y0 = std::max(p.y0, ty0), y1 = std::min(p.y1, ty1);
        if (x0 > x1 || y0 > y1)
            continue;
        SpanFn fn = PickSpan(p.attrs);
        // A plan is the state's and the primitive's attribute bits': runs of
        // primitives sharing both share it.
        if (&st != planState || p.attrs != planAttrs) {
            planState = &st;
            planAttrs = p.attrs;
            plan = st.staged ? MakeStagedPlan(p, st) : StagedPlan{};
            // Drawn in the tile buffer, or in local memory once the buffer
            // has handed its pixels back.
            inTile = plan.wideTile && TileTakes(tb, st);
        }
        const bool textured = (p.attrs & kGsAttrTme) != 0;
        if (!inTile)
            TileFlush(tb);
        auto row = [&](int32_t y, int32_t xa, int32_t xb) {
            if (inTile) {
                span.pixels += uint64_t(xb - xa + 1);
                if (!plan.zNever)
                    plan.wideTile(plan.widePlan, plan.tex, p, st, y, xa, xb, &tb);
                return;
            }
            if (!st.staged)
                return fn(p, st, y, xa, xb, span);
            span.pixels += uint64_t(xb - xa + 1);
            if (!textured && FillSpan(p, st, y, xa, xb))
                return;
            DrawSpanStaged(plan, p, st, y, xa, xb);
        };
        switch (p.kind) {
        case kGsRasterTriangle:
            if (!p.edgesStep) {
                for (int32_t y = y0; y <= y1; ++y) {
                    int32_t xa = x0, xb = x1;
                    if (TriangleRow(p, y, &xa, &xb))
                        row(y, xa, xb);
                }
                break;
            }
            {
                // Only a tile that cuts the triangle's columns leaves rows
                // of its bounds without pixels.
                int32_t ya = y0, yb = y1;
                if ((p.x0 < x0 || p.x1 > x1) && !TriangleRowsIn(p, x0, x1, &ya, &yb))
                    break;
                EdgeRows e[3];
                for (int i = 0; i < 3; ++i)
                    e[i].Init(p.ea[i], p.eb[i], p.ec[i], ya);
                for (int32_t y = ya; y <= yb; ++y) {
                    int64_t lo = x0, hi = x1;
                    bool in = true;
                    for (const EdgeRows& s : e) {
                        if (s.a == 0)
                            in = in && s.c >= 0;
                        else if (s.a > 0)
                            lo = std::max(lo, s.q);
                        else
                            hi = std::min(hi, s.q);
                    }
                    if (in && lo <= hi)
                        row(y, int32_t(lo), int32_t(hi));
                    for (EdgeRows& s : e)
                        s.Next();
                }
            }
            break;
        case kGsRasterSprite:
            if (!textured && inTile)
                TileFlush(tb); // a fill writes local memory itself
            if (!textured && FillRect(p, st, x0, y0, x1, y1)) {
                span.pixels += uint64_t(x1 - x0 + 1) * uint64_t(y1 - y0 + 1);
                break;
            }
            [[fallthrough]];
        case kGsRasterPoint:
            for (int32_t y = y0; y <= y1; ++y)
                row(y, x0, x1);
            break;
        case kGsRasterLine:
            if (p.xmajor) {
                for (int32_t x = x0; x <= x1; ++x) {
                    int64_t yat = p.ly + FloorDiv((int64_t(x) * 16 - p.lx) * p.ldy, p.ldx);
                    int32_t y = int32_t(FloorDiv(yat + 8, 16));
                    if (y >= y0 && y <= y1)
                        row(y, x, x);
                }
            } else {
                for (int32_t y = y0; y <= y1; ++y) {
                    int64_t xat = p.lx + FloorDiv((int64_t(y) * 16 - p.ly) * p.ldx, p.ldy);
                    int32_t x = int32_t(FloorDiv(xat + 8, 16));
                    if (x >= x0 && x <= x1)
                        row(y, x, x);
                }
            }
            break;
        }
    }
    TileFlush(tb);
    s_statPixels.fetch_add(span.pixels, std::memory_order_relaxed);
}

// ---- queue and threads ------------------------------------------------------

// A handed-over batch waits for the idle threads from this many primitives,
// and goes at this many whatever they do.
constexpr size_t kHandMin = 512;
constexpr size_t kHandMax = 4096;
// Batches handed over and not drawn yet, beyond which the set-up thread
// draws too, until half of them are done.
constexpr int kMaxUnfinished = 32;

// What queued drawing writes and reads, in pages; the layout it last wrote
// through. A primitive that conflicts with it waits for that drawing.
struct Footprint {
    Pages writes, reads;
    bool writeConfigSet = false;
    uint32_t fbp = 0, fbw = 0, fpsm = 0, zbp = 0, zpsm = 0;
    void Clear()
    {
        writes.Clear();
        reads.Clear();
        writeConfigSet = false;
    }
    // Reading what it writes, writing what it reads, or drawing into its
    // memory through another layout.
    bool Conflicts(const GsRenderState& rs, const Pages& w, const Pages& r) const
    {
        bool sameTarget = writeConfigSet && rs.fbp == fbp && rs.fbw == fbw && rs.fpsm == fpsm && rs.zbp == zbp &&
                          rs.zpsm == zpsm;
        return r.Overlaps(writes) || w.Overlaps(reads) || (!sameTarget && w.Overlaps(writes));
    }
    void Add(const GsRenderState& rs, const Pages& w, const Pages& r)
    {
        if (!writeConfigSet || !w.Overlaps(writes)) {
            writeConfigSet = true;
            fbp = rs.fbp;
            fbw = rs.fbw;
            fpsm = rs.fpsm;
            zbp = rs.zbp;
            zpsm = rs.zpsm;
        }
        writes.Or(w);
        reads.Or(r);
    }
};

// The pages a state draws into, frame and depth apart, with the layout of
// each (base, width and format): a page drawn through one layout by queued
// drawing and through another by a new primitive has pixels of different
// tiles at one address.
struct StatePages {
    Pages frame, depth, reads;
    uint32_t frameLayout = 0, depthLayout = 0;
};

uint32_t LayoutKey(uint32_t page, uint32_t width, uint32_t psm)
{
    return 0x80000000u | (page & 0x1FF) | (width & 63) << 9 | (psm & 63) << 15;
}

void MarkStatePagesApart(const State& st, StatePages* out)
{
    const GsRenderState& rs = st.rs;
    MarkStateReads(st, &out->reads);
    uint32_t fpsm = GsPsm_IsValid(rs.fpsm) ? rs.fpsm : kPsmCt32, zpsm = GsPsm_IsValid(rs.zpsm) ? rs.zpsm : kPsmZ32;
    out->frame.Clear();
    out->depth.Clear();
    MarkBuffer(out->frame, rs.fbp * 32, rs.fbw, fpsm, rs.scx0, rs.scy0, rs.scx1, rs.scy1);
    if ((rs.zte && rs.ztst >= 2) || !rs.zmsk)
        MarkBuffer(out->depth, rs.zbp * 32, rs.fbw, zpsm, rs.scx0, rs.scy0, rs.scx1, rs.scy1);
    out->frameLayout = LayoutKey(rs.fbp, rs.fbw, fpsm);
    out->depthLayout = LayoutKey(rs.zbp, rs.fbw, zpsm);
}

// Everything queued since the threads were last waited for.
struct Unwaited {
    Pages writes, reads;
    uint32_t layout[kPages];
    size_t prims = 0;
    void Clear()
    {
        writes.Clear();
        reads.Clear();
        std::memset(layout, 0, sizeof layout);
        prims = 0;
    }
    bool LayoutDiffers(const Pages& p, uint32_t key) const
    {
        for (size_t i = 0; i < kPages / 64; ++i)
            for (uint64_t bits = p.bits[i]; bits; bits &= bits - 1) {
                uint32_t at = layout[i * 64 + size_t(std::countr_zero(bits))];
                if (at && at != key)
                    return true;
            }
        return false;
    }
    bool Conflicts(const StatePages& s) const
    {
        return s.reads.Overlaps(writes) || s.frame.Overlaps(reads) || s.depth.Overlaps(reads) ||
               LayoutDiffers(s.frame, s.frameLayout) || LayoutDiffers(s.depth, s.depthLayout);
    }
    void SetLayout(const Pages& p, uint32_t key)
    {
        for (size_t i = 0; i < kPages / 64; ++i)
            for (uint64_t bits = p.bits[i]; bits; bits &= bits - 1)
                layout[i * 64 + size_t(std::countr_zero(bits))] = key;
    }
    void Add(const StatePages& s)
    {
        writes.Or(s.frame);
        writes.Or(s.depth);
        reads.Or(s.reads);
        SetLayout(s.frame, s.frameLayout);
        SetLayout(s.depth, s.depthLayout);
    }
};

// The primitives between two flushes. Where one of them samples its own
// target, all of them are drawn by one thread, their tiles in the order
// they were first drawn into: what it reads of its own writes is then the
// same on every run.
struct Segment {
    Footprint footprint;
    size_t prims = 0;
    bool serial = false;
    std::vector<int> order;
    uint32_t seen[kTiles] = {};
    uint32_t mark = 1;
    void Clear()
    {
        footprint.Clear();
        prims = 0;
        serial = false;
        order.clear();
        if (++mark == 0) {
            std::memset(seen, 0, sizeof seen);
            mark = 1;
        }
    }
};

struct Pool {
    std::vector<std::thread> threads;
    std::mutex m;
    std::condition_variable wake, done;
    bool quit = false;
    int wanted = 1;
    std::atomic<int> idle{0};
    // Per tile, the handed-over batches that draw into it, in order; a tile
    // with any is owned by one thread (or waits in `ready` for one) until
    // they are all drawn.
    std::vector<Batch*> queued[kTiles];
    size_t head[kTiles] = {};
    bool owned[kTiles] = {};
    std::deque<int> ready;
    int unfinished = 0;
    std::vector<Batch*> inflight, finished;
    // Batches, reused (the set-up thread's alone).
    std::vector<std::unique_ptr<Batch>> all;
    std::vector<Batch*> spare;

    ~Pool() { Stop(); }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m);
            quit = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            t.join();
        threads.clear();
        quit = false;
    }

    void Start()
    {
        Stop();
        for (int i = 1; i < wanted; ++i)
            threads.emplace_back([this] { Worker(); });
    }

    int Helpers() const { return int(threads.size()); }

    // Draws a ready tile through every batch queued on it; false when none
    // is ready. The lock is held on entry and on return.
    bool DrawOne(std::unique_lock<std::mutex>& lock)
    {
        if (ready.empty())
            return false;
        int t = ready.front();
        ready.pop_front();
        while (head[t] < queued[t].size()) {
            Batch* b = queued[t][head[t]];
            lock.unlock();
            s_batch.Set(*b);
            DrawTile(t);
            lock.lock();
            ++head[t];
            if (--b->left == 0) {
                --unfinished;
                inflight.erase(std::find(inflight.begin(), inflight.end(), b));
                finished.push_back(b);
                done.notify_all();
            }
        }
        queued[t].clear();
        head[t] = 0;
        owned[t] = false;
        return true;
    }

    void Worker()
    {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            idle.fetch_add(1, std::memory_order_relaxed);
            wake.wait(lock, [&] { return quit || !ready.empty(); });
            idle.fetch_sub(1, std::memory_order_relaxed);
            if (quit)
                return;
            while (DrawOne(lock)) {
            }
        }
    }

    Batch* Take()
    {
        if (spare.empty()) {
            all.push_back(std::make_unique<Batch>());
            return all.back().get();
        }
        Batch* b = spare.back();
        spare.pop_back();
        return b;
    }

    void Recycle(Batch* b)
    {
        for (int t : b->touched)
            b->tiles[t].clear();
        b->touched.clear();
        b->prims.clear();
        b->states.clear();
        b->writes.Clear();
        b->reads.Clear();
        b->left = 0;
        spare.push_back(b);
    }

    void RecycleFinished()
    {
        std::vector<Batch*> done;
        {
            std::lock_guard<std::mutex> lock(m);
            done.swap(finished);
        }
        for (Batch* b : done)
            Recycle(b);
    }

    // Hands a batch to the threads; returns the batches not drawn yet.
    int Seal(Batch* b)
    {
        if (b->touched.empty()) {
            Recycle(b);
            return 0;
        }
        int left;
        {
            std::lock_guard<std::mutex> lock(m);
            b->left = int(b->touched.size());
            ++unfinished;
            inflight.push_back(b);
            for (int t : b->touched) {
                queued[t].push_back(b);
                if (!owned[t]) {
                    owned[t] = true;
                    ready.push_back(t);
                }
            }
            left = unfinished;
        }
        if (!threads.empty())
            wake.notify_all();
        return left;
    }

    // Draws along with the threads until `enough` holds (under the lock).
    template <class Enough> void Help(Enough enough)
    {
        {
            std::unique_lock<std::mutex> lock(m);
            while (!enough())
                if (!DrawOne(lock))
                    done.wait(lock);
        }
        RecycleFinished();
    }

    void Wait()
    {
        Help([&] { return unfinished == 0; });
    }

    // Until no batch being drawn writes the pages (or reads them, unless
    // they are only to be read).
    void WaitFor(const Pages& p, bool reads)
    {
        Help([&] {
            for (const Batch* b : inflight)
                if (p.Overlaps(b->writes) || (!reads && p.Overlaps(b->reads)))
                    return false;
            return true;
        });
    }

    int Unfinished()
    {
        std::lock_guard<std::mutex> lock(m);
        return unfinished;
    }
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

Batch* s_open = nullptr; // the batch being set up
Segment s_segment;
Unwaited s_unwaited;
StatePages s_statePages; // of the state the next primitives are drawn with

Batch& Open()
{
    if (!s_open)
        s_open = ThePool().Take();
    return *s_open;
}

// Takes the open batch away (null when it has no primitives); the next one
// starts with a copy of its present state when that is still in force.
Batch* DetachOpen()
{
    Batch* b = s_open;
    if (!b || b->prims.empty())
        return nullptr;
    s_open = nullptr;
    if (s_stateValid && !b->states.empty()) {
        Batch& next = Open();
        next.states.push_back(std::make_unique<State>(*b->states.back()));
        next.writes = s_statePages.frame;
        next.writes.Or(s_statePages.depth);
        next.reads = s_statePages.reads;
    }
    return b;
}

// Nothing is being drawn: what was queued no longer makes anything wait.
void ForgetDrawn()
{
    s_unwaited.Clear();
    // The primitives still to come with the present state draw where it does.
    if (s_stateValid)
        s_unwaited.Add(s_statePages);
}

// Waits for all queued drawing, the open batch's too.
void WaitAll()
{
    Pool& pool = ThePool();
    if (Batch* b = DetachOpen())
        pool.Seal(b);
    pool.Wait();
    ForgetDrawn();
}

// Hands the open batch to the threads.
void HandOver()
{
    Pool& pool = ThePool();
    Batch* b = DetachOpen();
    if (!b)
        return;
    if (pool.Seal(b) > kMaxUnfinished)
        pool.Help([&] { return pool.unfinished <= kMaxUnfinished / 2; });
    else
        pool.RecycleFinished();
}

// The serial segment's open batch, after everything before it, on this
// thread in the segment's tile order.
void DrawSerial()
{
    Batch* b = s_open;
    s_open = nullptr;
    WaitAll();
    if (!b)
        return;
    s_batch.Set(*b);
    for (int t : s_segment.order)
        if (!b->tiles[t].empty())
            DrawTile(t);
    ThePool().Recycle(b);
}

// The end of a segment: drawn now (wait) or left to the threads.
void EndSegment(bool wait)
{
    if (s_segment.prims > 0)
        s_statBatches.fetch_add(1, std::memory_order_relaxed);
    s_stateValid = false;
    if (s_segment.serial)
        DrawSerial();
    else if (wait)
        WaitAll();
    else
        HandOver();
    s_segment.Clear();
    if (s_open)
        s_open->states.clear();
}

} // namespace

void GsRaster_SetStateSource(GsStateFill fill) { s_fill = fill; }

void GsRaster_InvalidateState() { s_stateValid = false; }

void GsRaster_Flush() { EndSegment(true); }

void GsRaster_Submit() { EndSegment(false); }

void GsRaster_Touch(uint32_t firstBlock, uint32_t endBlock, bool reads)
{
    Pages p;
    p.Clear();
    p.Mark(firstBlock, endBlock);
    const Footprint& f = s_segment.footprint;
    const bool segment = s_segment.prims > 0 && (p.Overlaps(f.writes) || (!reads && p.Overlaps(f.reads)));
    if (!segment && !(s_unwaited.prims > 0 && (p.Overlaps(s_unwaited.writes) || (!reads && p.Overlaps(s_unwaited.reads)))))
        return;
    // Ends the run as a flush does; only the batches on those pages are
    // waited for.
    if (segment)
        EndSegment(false);
    Pool& pool = ThePool();
    if (Batch* b = DetachOpen())
        pool.Seal(b);
    pool.WaitFor(p, reads);
    if (pool.Unfinished() == 0)
        ForgetDrawn();
}

void GsRaster_Draw(GsRasterKind kind, const GsVertex* v, uint32_t attrs, bool context2)
{
    bool textured = (attrs & kGsAttrTme) != 0;
    if (!s_stateValid || context2 != s_lastContext2 || textured != s_lastTextured || Open().states.empty()) {
        std::unique_ptr<State> st(NewState(context2, textured));
        StatePages sp;
        MarkStatePagesApart(*st, &sp);
        Pages w = sp.frame;
        w.Or(sp.depth);
        st->staged = s_stagedSpans && StagedFits(*st, sp.frame, sp.depth, w, sp.reads);
        const GsRenderState& rs = st->rs;
        if (s_segment.prims > 0 && s_segment.footprint.Conflicts(rs, w, sp.reads))
            GsRaster_Flush();
        else if (s_unwaited.prims > 0 && s_unwaited.Conflicts(sp))
            WaitAll();
        s_segment.footprint.Add(rs, w, sp.reads);
        s_unwaited.Add(sp);
        s_statePages = sp;
        Batch& open = Open();
        open.states.push_back(std::move(st));
        open.writes.Or(w);
        open.reads.Or(sp.reads);
        s_stateValid = true;
        s_lastContext2 = context2;
        s_lastTextured = textured;
        // A primitive that samples its own target ends its segment, drawn
        // at once by one thread.
        if (sp.reads.Overlaps(w)) {
            s_stateValid = false;
            s_segment.serial = true;
        }
    }
    Batch& b = Open();
    const State& st = *b.states.back();
    // Set up where the batch keeps it, dropped again if it draws nothing.
    Prim& p = b.prims.emplace_back();
    p.kind = kind;
    p.attrs = attrs;
    p.state = uint32_t(b.states.size() - 1);
    bool ok = false;
    switch (kind) {
    case kGsRasterTriangle: ok = SetupTriangle(p, v, st.rs); break;
    case kGsRasterSprite: ok = SetupSprite(p, v, st.rs); break;
    case kGsRasterLine: ok = SetupLine(p, v, st.rs); break;
    case kGsRasterPoint: ok = SetupPoint(p, v, st.rs); break;
    }
    s_statPrims.fetch_add(1, std::memory_order_relaxed);
    if (!ok) {
        b.prims.pop_back();
        return;
    }
    Bin(b, uint32_t(b.prims.size() - 1), p, &s_segment.order, s_segment.seen, s_segment.mark);
    ++s_segment.prims;
    ++s_unwaited.prims;
    if (s_segment.prims >= kBatchPrims || !s_stateValid) {
        EndSegment(false);
        return;
    }
    // A serial segment stays whole until it is drawn.
    Pool& pool = ThePool();
    if (pool.Helpers() > 0 && !s_segment.serial && b.prims.size() >= kHandMin &&
        (b.prims.size() >= kHandMax || pool.idle.load(std::memory_order_relaxed) > 0))
        HandOver();
}

void GsRaster_Reset() { GsRaster_Flush(); }

namespace {

// The CPUs the process may run on: a process pinned to a few cores of a big
// machine draws on as many threads as it has cores, not as the machine has.
int DefaultThreads()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

void GsRaster_SetThreads(int threads)
{
    GsRaster_Flush();
    if (threads <= 0)
        threads = DefaultThreads();
    Pool& pool = ThePool();
    pool.wanted = std::min(threads, 64);
    if (pool.Helpers() != pool.wanted - 1)
        pool.Start();
}

int GsRaster_GetThreads() { return ThePool().wanted; }

void GsRaster_GetStats(uint64_t* primitives, uint64_t* pixels, uint64_t* batches)
{
    *primitives = s_statPrims.load();
    *pixels = s_statPixels.load();
    *batches = s_statBatches.load();
}

void GsRaster_SetStagedSpans(bool on)
{
    GsRaster_Flush();
    s_stagedSpans = on;
}

GsPlaneValues GsRaster_SetUpPlane(const int32_t* x, const int32_t* y, const int64_t* value, int64_t det, bool reference)
{
    const Divisor dv(det);
    const Plane p = reference ? MakePlaneOf<true>(x, y, value, dv) : MakePlaneOf<false>(x, y, value, dv);
    return {p.base, p.dx, p.dy};
}

GsPlaneValues GsRaster_SetUpAxisPlane(int64_t v0, int64_t v1, int32_t c0, int32_t c1, bool alongX, bool reference)
{
    const Plane p = reference ? AxisPlaneOf<true>(v0, v1, c0, c1, alongX) : AxisPlaneOf<false>(v0, v1, c0, c1, alongX);
    return {p.base, p.dx, p.dy};
}

bool GsRaster_HasSpanWidth(GsSpanWidth width) { return HasWidth(width); }

bool GsRaster_SetSpanWidth(GsSpanWidth width)
{
    if (!HasWidth(width))
        return false;
    GsRaster_Flush();
    s_spanWidth = width;
    return true;
}

GsSpanWidth GsRaster_GetSpanWidth() { return s_spanWidth; }
