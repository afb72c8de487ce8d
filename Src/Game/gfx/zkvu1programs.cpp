// The VU1 programs. They read and write VU1 data memory only through the
// unit's quadword accessor (addresses wrap at the end of data memory, as on
// the unit) and bound every count they read, so that any memory contents,
// however made, give some output and nothing else.
#include "Game/gfx/zkvu1programs.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Game/gfx/zkvu1.h"

namespace {

constexpr float kColorBias = 65536.0f;     // 1.0 = GS 128 in the low mantissa bits
constexpr float kNormalBias = 131074.0f;   // 131072 + b / 64 - 131074 = b / 64 - 2
constexpr uint32_t kAdc = 0x8000;          // XYZF2 w word: no drawing kick
constexpr uint32_t kMaxVertices = 1024;
constexpr uint32_t kMaxEntries = 1024;
constexpr uint32_t kMaxJoints = 1024 / kZkVu1JointStride;
constexpr uint32_t kResidentLoop = 1;      // MSCNT's entry into a driver

struct V4 {
    float x, y, z, w;
    V4 operator+(const V4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    V4 operator-(const V4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    V4 operator*(const V4& o) const { return {x * o.x, y * o.y, z * o.z, w * o.w}; }
    V4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

V4 Load(Vu1Context& vu, uint32_t a)
{
    const float* f = vu.F(a);
    return {f[0], f[1], f[2], f[3]};
}

void Store(Vu1Context& vu, uint32_t a, const V4& v)
{
    float* f = vu.F(a);
    f[0] = v.x;
    f[1] = v.y;
    f[2] = v.z;
    f[3] = v.w;
}

V4 Reg(const Vu1Context& vu, int r) { return {vu.vf[r][0], vu.vf[r][1], vu.vf[r][2], vu.vf[r][3]}; }

void SetReg(Vu1Context& vu, int r, const V4& v)
{
    vu.vf[r][0] = v.x;
    vu.vf[r][1] = v.y;
    vu.vf[r][2] = v.z;
    vu.vf[r][3] = v.w;
}

void CopyQword(Vu1Context& vu, uint32_t to, uint32_t from) { std::memcpy(vu.Q(to), vu.Q(from), 16); }

uint32_t FloatBits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

float Dot3(const V4& a, const V4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The unit's divide: a zero divisor gives the largest float of the sign.
float Div(float a, float b)
{
    if (b == 0.0f)
        return std::signbit(a) != std::signbit(b) ? -FLT_MAX : FLT_MAX;
    return a / b;
}

// MINI/MAX with a NaN taken as the low limit.
float Clamp(float v, float lo, float hi)
{
    if (!(v > lo))
        return lo;
    return v < hi ? v : hi;
}

float Min(float v, float hi) { return v < hi ? v : hi; }

// FTOI0 and FTOI4: truncation, saturating.
int32_t Ftoi(float f)
{
    if (!(f > -2147483520.0f))
        return f == f ? INT32_MIN : 0;
    return f < 2147483520.0f ? int32_t(f) : INT32_MAX;
}

float Itof(uint32_t v) { return float(int32_t(v)); }

// x row0 + y row1 + z row2 + row3.
V4 Transform(const V4 rows[4], const V4& p) { return rows[0] * p.x + rows[1] * p.y + rows[2] * p.z + rows[3]; }

struct Pass {
    uint32_t first, count, sequential, firstOutput;
    V4 rows[4];
    V4 normal[3];      // transposed rotation
    V4 uv;             // k, c
    V4 texture;        // offset u, offset v, scale, second scale
};

Pass ReadPass(const Vu1Context& vu)
{
    Pass p;
    p.first = uint32_t(vu.vi[kZkVu1RegFirstVertex]);
    p.count = uint32_t(vu.vi[kZkVu1RegVertexCount]);
    if (p.count > kMaxVertices)
        p.count = kMaxVertices;
    p.sequential = uint32_t(vu.vi[kZkVu1RegSequential]);
    p.firstOutput = uint32_t(vu.vi[kZkVu1RegFirstOutput]);
    for (int i = 0; i < 4; ++i)
        p.rows[i] = Reg(vu, kZkVu1RegMatrix + i);
    for (int i = 0; i < 3; ++i)
        p.normal[i] = Reg(vu, kZkVu1RegMatrix + 4 + i);
    p.uv = Reg(vu, kZkVu1RegUvScale);
    p.texture = Reg(vu, kZkVu1RegTexture);
    return p;
}

uint32_t InputAt(const Pass& p, uint32_t i) { return p.first + 3 * i; }

uint32_t OutputAt(Vu1Context& vu, const Pass& p, uint32_t i)
{
    return p.sequential ? p.firstOutput + 3 * i : vu.Q(InputAt(p, i))[3];
}

// Q = d / w, screen = (x, y, z) x Q, fog = base + slope x Q; clamped between
// quadwords 21 and 22 and written as XYZF2 in fixed point with four fraction
// bits. Answers Q.
float WriteScreen(Vu1Context& vu, const V4& h, uint32_t out)
{
    const V4 fog = Load(vu, kZkVu1Fog);
    const V4 lo = Load(vu, kZkVu1ClampMin);
    const V4 hi = Load(vu, kZkVu1ClampMax);
    const float q = Div(fog.z, h.w);
    const float v[4] = {h.x * q, h.y * q, h.z * q, fog.x + fog.w * q};
    const float los[4] = {lo.x, lo.y, lo.z, lo.w}, his[4] = {hi.x, hi.y, hi.z, hi.w};
    uint32_t* o = vu.Q(out);
    for (int c = 0; c < 4; ++c)
        o[c] = uint32_t(Ftoi(Clamp(v[c], los[c], his[c]) * 16.0f));
    return q;
}

// (u + k offset u + c, v + k offset v + c, k / scale) x Q.
void WriteTexture(Vu1Context& vu, const Pass& p, const V4& in, float q, uint32_t out)
{
    const float k = p.uv.x, c = p.uv.y;
    const V4 st = {in.x + k * p.texture.x + c, in.y + k * p.texture.y + c, Div(k, p.texture.z), 0.0f};
    Store(vu, out, {st.x * q, st.y * q, st.z * q, 0.0f});
}

void WriteBiasedColor(Vu1Context& vu, uint32_t out, const V4& c)
{
    uint32_t* o = vu.Q(out);
    o[0] = FloatBits(c.x);
    o[1] = FloatBits(c.y);
    o[2] = FloatBits(c.z);
    o[3] = FloatBits(c.w);
}

V4 Position(Vu1Context& vu, uint32_t in) { return Load(vu, in + 2); }

// ---- Lit programs --------------------------------------------------------------

// Lights 0..n-1 in object space: L x the transposed rotation rows.
void ObjectLights(Vu1Context& vu, const Pass& p, int n, V4 out[4])
{
    for (int i = 0; i < n; ++i) {
        const V4 l = Load(vu, kZkVu1LightDirs + uint32_t(i));
        out[i] = p.normal[0] * l.x + p.normal[1] * l.y + p.normal[2] * l.z;
    }
}

// colorMode 0: white light 0; 1: light colours x material colour.
uint32_t LitPass(Vu1Context& vu, int lights, int colorMode)
{
    const Pass p = ReadPass(vu);
    V4 objLights[4];
    ObjectLights(vu, p, lights, objLights);
    const V4 ambient = Reg(vu, kZkVu1RegAmbient);
    const V4 limit = Reg(vu, kZkVu1RegColorLimit);
    for (uint32_t i = 0; i < p.count; ++i) {
        const uint32_t in = InputAt(p, i), out = OutputAt(vu, p, i);
        const V4 tex = Load(vu, in);
        const V4 n = Load(vu, in + 1) - V4{kNormalBias, kNormalBias, kNormalBias, 0.0f};
        const V4 h = Transform(p.rows, Position(vu, in));
        const float q = WriteScreen(vu, h, out + 2);
        WriteTexture(vu, p, tex, q, out);
        V4 sum = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int l = 0; l < lights; ++l) {
            const float d = Dot3(objLights[l], n);
            const float diffuse = d > 0.0f ? d : 0.0f;
            if (colorMode == 0)
                sum = sum + V4{diffuse, diffuse, diffuse, 0.0f};
            else
                sum = sum + Reg(vu, kZkVu1RegLightColor + l) * diffuse;
        }
        const V4 c = ambient + V4{sum.x, sum.y, sum.z, 0.0f};
        WriteBiasedColor(vu, out + 1, {Min(c.x, limit.x), Min(c.y, limit.y), Min(c.z, limit.z), Min(c.w, limit.w)});
    }
    return kVu1End;
}

uint32_t OneLightWhite(Vu1Context& vu, uint32_t) { return LitPass(vu, 1, 0); }
uint32_t OneLightColored(Vu1Context& vu, uint32_t) { return LitPass(vu, 1, 1); }
uint32_t TwoLights(Vu1Context& vu, uint32_t) { return LitPass(vu, 2, 1); }
uint32_t ThreeLights(Vu1Context& vu, uint32_t) { return LitPass(vu, 3, 1); }
uint32_t FourLights(Vu1Context& vu, uint32_t) { return LitPass(vu, 4, 1); }

// Sphere environment mapping: the world-space normal reflects the view
// direction; the colour is the material's, its alpha faded by the
// reflection's z.
uint32_t EnvironmentMap(Vu1Context& vu, uint32_t)
{
    const Pass p = ReadPass(vu);
    const V4 view = Load(vu, kZkVu1ViewDirection);
    const V4 color = Load(vu, kZkVu1MaterialColor);
    for (uint32_t i = 0; i < p.count; ++i) {
        const uint32_t in = InputAt(p, i), out = OutputAt(vu, p, i);
        const V4 n = Load(vu, in + 1) - V4{kNormalBias, kNormalBias, kNormalBias, 0.0f};
        const V4 nw = {Dot3(n, p.normal[0]), Dot3(n, p.normal[1]), Dot3(n, p.normal[2]), 0.0f};
        const float vn = Dot3(view, nw);
        const V4 r = view - nw * (2.0f * vn);
        const float m = std::sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0f) * (r.z + 1.0f));
        const float s = Div(r.x, 2.0f * m) + 0.5f;
        const float t = Div(r.y, 2.0f * m) + 0.5f;
        const V4 h = Transform(p.rows, Position(vu, in));
        const float q = WriteScreen(vu, h, out + 2);
        Store(vu, out, {s * q, t * q, q, 0.0f});
        const float fade = Clamp(2.0f * r.z + 1.0f, 0.0f, 1.0f);
        WriteBiasedColor(vu, out + 1,
                         {color.x + kColorBias, color.y + kColorBias, color.z + kColorBias, color.w * fade + kColorBias});
    }
    return kVu1End;
}

// ---- Unlit programs --------------------------------------------------------------

enum UnlitColor { kCopyColor, kTimesMaterial, kSpotFade };

uint32_t UnlitPass(Vu1Context& vu, UnlitColor mode)
{
    const Pass p = ReadPass(vu);
    const V4 material = Load(vu, kZkVu1MaterialColor);
    const V4 spot = Load(vu, kZkVu1SpotFade);
    for (uint32_t i = 0; i < p.count; ++i) {
        const uint32_t in = InputAt(p, i), out = OutputAt(vu, p, i);
        const V4 tex = Load(vu, in);
        uint32_t rgba[4];
        std::memcpy(rgba, vu.Q(in + 1), 16);
        const V4 h = Transform(p.rows, Position(vu, in));
        const float q = WriteScreen(vu, h, out + 2);
        WriteTexture(vu, p, tex, q, out);
        if (mode == kTimesMaterial) {
            const float m[4] = {material.x, material.y, material.z, material.w};
            for (int c = 0; c < 4; ++c)
                rgba[c] = uint32_t(Ftoi(Itof(rgba[c]) * m[c]));
        } else if (mode == kSpotFade) {
            // Full at the spot light's plane and behind it, none at its range.
            const float a = spot.x * h.x + spot.y * h.y + spot.z * h.w + spot.w;
            rgba[3] = FloatBits(Clamp(a, kColorBias, kColorBias + 1.0f));
        }
        std::memcpy(vu.Q(out + 1), rgba, 16);
    }
    return kVu1End;
}

uint32_t UnlitCopy(Vu1Context& vu, uint32_t) { return UnlitPass(vu, kCopyColor); }
uint32_t UnlitTimesMaterial(Vu1Context& vu, uint32_t) { return UnlitPass(vu, kTimesMaterial); }
uint32_t UnlitSpotFade(Vu1Context& vu, uint32_t) { return UnlitPass(vu, kSpotFade); }

// ---- The clipping program --------------------------------------------------------

struct ClipVertex {
    V4 clip;        // object -> clip
    V4 st;          // texture before the divide
    V4 color;       // vertex colour x material colour
};

constexpr int kMaxPolygon = 16;

// Outside bits of the six planes -w <= x, y, z <= w.
uint32_t ClipFlags(const V4& c)
{
    uint32_t f = 0;
    f |= c.x > c.w ? 1u : 0u;
    f |= c.x < -c.w ? 2u : 0u;
    f |= c.y > c.w ? 4u : 0u;
    f |= c.y < -c.w ? 8u : 0u;
    f |= c.z > c.w ? 16u : 0u;
    f |= c.z < -c.w ? 32u : 0u;
    return f;
}

// Distance inside plane k (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z).
float PlaneDistance(const V4& c, int k)
{
    const float a = k < 2 ? c.x : (k < 4 ? c.y : c.z);
    return (k & 1) ? c.w + a : c.w - a;
}

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t)
{
    return {a.clip + (b.clip - a.clip) * t, a.st + (b.st - a.st) * t, a.color + (b.color - a.color) * t};
}

int ClipPolygon(ClipVertex* poly, int n)
{
    ClipVertex tmp[kMaxPolygon];
    for (int k = 0; k < 6 && n > 0; ++k) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % n];
            const float da = PlaneDistance(a.clip, k), db = PlaneDistance(b.clip, k);
            const bool ina = da >= 0.0f, inb = db >= 0.0f;
            if (ina && m < kMaxPolygon)
                tmp[m++] = a;
            if (ina != inb && m < kMaxPolygon)
                tmp[m++] = Lerp(a, b, Div(da, da - db));
        }
        for (int i = 0; i < m; ++i)
            poly[i] = tmp[i];
        n = m;
    }
    return n;
}

// The clipped polygon through clip -> screen (8..11) as a triangle fan at
// quadword 99, kicked after the bare fan template.
void EmitFan(Vu1Context& vu, const ClipVertex* poly, int n)
{
    V4 toScreen[4];
    for (int i = 0; i < 4; ++i)
        toScreen[i] = Load(vu, kZkVu1ClipToScreen + uint32_t(i));
    uint32_t* tag = vu.Q(kZkVu1ClipFan);
    const uint32_t* fan = vu.Q(kZkVu1FanTemplate);
    tag[0] = uint32_t(n) | 0x8000u;
    tag[1] = fan[1];
    tag[2] = fan[2];
    tag[3] = fan[3];
    for (int i = 0; i < n; ++i) {
        const uint32_t out = kZkVu1ClipFan + 1 + 3 * uint32_t(i);
        const V4& c = poly[i].clip;
        const V4 h = toScreen[0] * c.x + toScreen[1] * c.y + toScreen[2] * c.z + toScreen[3] * c.w;
        const float q = WriteScreen(vu, h, out + 2);
        Store(vu, out, poly[i].st * q);
        uint32_t* rgba = vu.Q(out + 1);
        rgba[0] = uint32_t(Ftoi(poly[i].color.x));
        rgba[1] = uint32_t(Ftoi(poly[i].color.y));
        rgba[2] = uint32_t(Ftoi(poly[i].color.z));
        rgba[3] = uint32_t(Ftoi(poly[i].color.w));
    }
    Vu1_Kick(kZkVu1FanTemplate);
    Vu1_Kick(kZkVu1ClipFan);
}

uint32_t Clipper(Vu1Context& vu, uint32_t)
{
    const Pass p = ReadPass(vu);
    V4 toScreen[4], toClip[4];
    for (int i = 0; i < 4; ++i) {
        toScreen[i] = Load(vu, kZkVu1Joints + uint32_t(i));
        toClip[i] = Load(vu, kZkVu1ObjectToClip + uint32_t(i));
    }
    const V4 material = Load(vu, kZkVu1MaterialColor);
    ClipVertex window[3];
    uint32_t flags[3] = {0, 0, 0};
    for (uint32_t i = 0; i < p.count; ++i) {
        const uint32_t in = InputAt(p, i), out = OutputAt(vu, p, i);
        const V4 tex = Load(vu, in);
        const uint32_t* rgba = vu.Q(in + 1);
        const V4 pos = Position(vu, in);
        const float q = WriteScreen(vu, Transform(toScreen, pos), out + 2);
        const float k = p.uv.x, c = p.uv.y;
        const V4 st = {tex.x + k * p.texture.x + c, tex.y + k * p.texture.y + c, Div(k, p.texture.z), 0.0f};
        Store(vu, out, st * q);
        const V4 color = V4{Itof(rgba[0]), Itof(rgba[1]), Itof(rgba[2]), Itof(rgba[3])} * material;
        uint32_t* o = vu.Q(out + 1);
        o[0] = uint32_t(Ftoi(color.x));
        o[1] = uint32_t(Ftoi(color.y));
        o[2] = uint32_t(Ftoi(color.z));
        o[3] = uint32_t(Ftoi(color.w));

        window[0] = window[1];
        window[1] = window[2];
        flags[0] = flags[1];
        flags[1] = flags[2];
        window[2] = {Transform(toClip, pos), st, color};
        flags[2] = ClipFlags(window[2].clip);
        if (i < 2)
            continue;
        if ((flags[0] | flags[1] | flags[2]) == 0)
            continue;
        // The strip vertex that would draw the triangle draws nothing.
        vu.Q(out + 2)[3] |= kAdc;
        if (flags[0] & flags[1] & flags[2])
            continue;
        ClipVertex poly[kMaxPolygon] = {window[0], window[1], window[2]};
        const int n = ClipPolygon(poly, 3);
        if (n >= 3)
            EmitFan(vu, poly, n);
    }
    return kVu1End;
}

// ---- Drivers ----------------------------------------------------------------------

// FRAME_1 and ZBUF_1 of the state packet from quadword 31; the strip and fan
// templates (NLOOP 0, EOP) from the material's tag words and the register
// list of quadword 85.
void SetupPacket(Vu1Context& vu)
{
    vu.Q(kZkVu1StateFrame)[0] = vu.Q(kZkVu1FrameBuffers)[0];
    vu.Q(kZkVu1StateZbuf)[0] = vu.Q(kZkVu1FrameBuffers)[1];
    const uint32_t* material = vu.Q(kZkVu1MaterialProgram);
    const uint32_t regs = vu.Q(kZkVu1DrawParams)[2];
    uint32_t* strip = vu.Q(kZkVu1StripTemplate);
    uint32_t* fan = vu.Q(kZkVu1FanTemplate);
    strip[0] = fan[0] = 0x8000u;
    strip[1] = material[1];
    fan[1] = material[2];
    strip[2] = fan[2] = regs;
    strip[3] = fan[3] = 0;
}

void SetupLit(Vu1Context& vu)
{
    SetupPacket(vu);
    const V4 material = Load(vu, kZkVu1MaterialColor);
    const V4 second = Load(vu, kZkVu1MaterialColor2);
    const V4 texture = Load(vu, kZkVu1MaterialTexture);
    for (int i = 0; i < 4; ++i)
        SetReg(vu, kZkVu1RegLightColor + i, Load(vu, kZkVu1LightColors + uint32_t(i)) * material);
    const V4 bias = {kColorBias, kColorBias, kColorBias, kColorBias};
    SetReg(vu, kZkVu1RegAmbient, Load(vu, kZkVu1Ambient) * second * material + bias);
    SetReg(vu, kZkVu1RegColorLimit, material * texture.w + bias);
    SetReg(vu, kZkVu1RegTexture, texture);
    const V4 uv = Load(vu, kZkVu1MeshUv);
    SetReg(vu, kZkVu1RegUvScale, {uv.x, uv.y, 0.0f, 0.0f});
}

// The batch's GIF tag from its loop word and the strip template.
void WriteBatchTag(Vu1Context& vu, uint32_t tagAddress, uint32_t loopWord)
{
    uint32_t* tag = vu.Q(tagAddress);
    const uint32_t* strip = vu.Q(kZkVu1StripTemplate);
    tag[0] = loopWord;
    tag[1] = strip[1];
    tag[2] = strip[2];
    tag[3] = strip[3];
}

// With a reject mask: a vertex whose q is negative (behind the eye) or above
// the limit (nearer than the near distance) ORs the mask into its XYZF2 w
// word, shifted on by one for each following vertex, so that it and the
// vertices after it the mask covers get the ADC bit.
void RejectNearVertices(Vu1Context& vu, uint32_t tagAddress, uint32_t loopWord, float limit)
{
    const uint32_t mask = vu.Q(kZkVu1DrawParams)[0] & 0xFFFFu;
    if (!mask)
        return;
    const uint32_t n = loopWord & 0x7FFFu;
    uint32_t running = 0;
    for (uint32_t i = 0; i < n && i < kMaxVertices; ++i) {
        const uint32_t v = tagAddress + 1 + 3 * i;
        const float q = vu.F(v)[2];
        running = (running << 1) & 0xFFFFu;
        if (q < 0.0f || q > limit)
            running |= mask;
        vu.Q(v + 2)[3] |= running;
    }
}

void LoadRows(Vu1Context& vu, uint32_t block, V4 rows[7])
{
    for (uint32_t i = 0; i < 7; ++i)
        rows[i] = Load(vu, block + i);
}

void SetMatrixRegs(Vu1Context& vu, const V4* rows, int count)
{
    for (int i = 0; i < count; ++i)
        SetReg(vu, kZkVu1RegMatrix + i, rows[i]);
}

// A driver's material pass is a slot program: a driver started from a
// driver (its pass address pointing at one) does nothing.
bool s_inDriver = false;

struct DriverScope {
    bool nested;
    DriverScope() : nested(s_inDriver) { s_inDriver = true; }
    ~DriverScope()
    {
        if (!nested)
            s_inDriver = false;
    }
};

uint32_t BatchDriverLit(Vu1Context& vu, uint32_t entry)
{
    const DriverScope scope;
    if (scope.nested)
        return kVu1End;
    if (entry == 0)
        SetupLit(vu);
    const uint32_t top = vu.top;
    const uint32_t* h0 = vu.Q(top);
    const uint32_t copies = h0[1], shows = h0[2], hides = h0[3];
    const uint32_t* h1 = vu.Q(top + 1);
    const uint32_t loopWord = h1[0], tagAddress = h1[1], groupEnd = h1[2] % kVu1DataQwords;
    const uint32_t program = vu.Q(kZkVu1MaterialProgram)[0];

    // A batch holds at most a data memory's worth of entries and vertices.
    uint32_t at = top + 2, entries = 0, vertices = 0;
    while (at % kVu1DataQwords != groupEnd && entries < kMaxEntries) {
        const uint32_t* g = vu.Q(at++);
        ++entries;
        const uint32_t block = g[0], first = g[1], blends = g[3];
        uint32_t count = g[2] < kMaxVertices - vertices ? g[2] : kMaxVertices - vertices;
        vertices += count;
        V4 m[7];
        LoadRows(vu, block, m);
        for (uint32_t b = 0; b < blends && entries < kMaxEntries; ++b, ++entries) {
            const uint32_t* e = vu.Q(at++);
            V4 mj[7];
            LoadRows(vu, e[0], mj);
            const float w1 = Itof(e[1]) / 32768.0f, w2 = Itof(e[2]) / 32768.0f;
            for (int r = 0; r < 7; ++r)
                m[r] = m[r] * w1 + mj[r] * w2;
        }
        SetMatrixRegs(vu, m, 7);
        vu.vi[kZkVu1RegFirstVertex] = int32_t(first);
        vu.vi[kZkVu1RegVertexCount] = int32_t(count);
        vu.vi[kZkVu1RegSequential] = 0;
        Vu1_Call(vu, program);
    }
    if (entry == 0)
        Vu1_Kick(kZkVu1StatePacket);

    // The copy lists follow the matrix groups.
    at = groupEnd;
    for (uint32_t i = 0; i < copies + shows && i < kMaxEntries; ++i) {
        const uint32_t* e = vu.Q(at++);
        const uint32_t pairs[2][2] = {{e[0], e[2]}, {e[1], e[3]}};
        for (const auto& pair : pairs) {
            for (uint32_t k = 0; k < 3; ++k)
                CopyQword(vu, pair[1] + k, pair[0] + k);
            if (i >= copies)
                vu.Q(pair[1] + 2)[3] &= ~kAdc;
        }
    }
    for (uint32_t i = 0; i < hides && i < kMaxEntries; ++i) {
        const uint32_t* e = vu.Q(at++);
        for (int k = 0; k < 4; ++k) {
            vu.Q(e[k] + 2)[3] |= kAdc;
            vu.Q(e[k] + 5)[3] |= kAdc;
        }
    }
    WriteBatchTag(vu, tagAddress, loopWord);
    RejectNearVertices(vu, tagAddress, loopWord, vu.F(kZkVu1Fog)[1] * vu.vf[kZkVu1RegUvScale][0]);
    Vu1_Kick(tagAddress);
    return kResidentLoop;
}

uint32_t BatchDriverUnlit(Vu1Context& vu, uint32_t entry)
{
    const DriverScope scope;
    if (scope.nested)
        return kVu1End;
    if (entry == 0) {
        SetupPacket(vu);
        Vu1_Kick(kZkVu1StatePacket);
        SetReg(vu, kZkVu1RegTexture, Load(vu, kZkVu1MaterialTexture));
        SetReg(vu, kZkVu1RegUvScale, {1.0f, 0.0f, 0.0f, 0.0f});
        return kResidentLoop;
    }
    const uint32_t top = vu.top;
    const uint32_t* h = vu.Q(top);
    const uint32_t loopWord = h[0], tagAddress = h[1], count = h[2];
    const uint32_t program = h[3] ? h[3] : vu.Q(kZkVu1MaterialProgram)[0];
    V4 rows[4];
    for (uint32_t i = 0; i < 4; ++i)
        rows[i] = Load(vu, kZkVu1Joints + i);
    SetMatrixRegs(vu, rows, 4);
    vu.vi[kZkVu1RegFirstVertex] = int32_t(top + 1);
    vu.vi[kZkVu1RegVertexCount] = int32_t(count);
    vu.vi[kZkVu1RegSequential] = 1;
    vu.vi[kZkVu1RegFirstOutput] = int32_t(tagAddress + 1);
    Vu1_Call(vu, program);
    WriteBatchTag(vu, tagAddress, loopWord);
    RejectNearVertices(vu, tagAddress, loopWord, vu.F(kZkVu1Fog)[1]);
    Vu1_Kick(tagAddress);
    return kResidentLoop;
}

// Joint rows R (with the translation T in w) into the screen rows of the
// scaled, pivoted joint: row i = s_i (R_i x W), row 3 = T x W + W3 + pivot
// x the unscaled rows; rows 4..6 the transposed rotation for normals.
void PrepareJoint(Vu1Context& vu, uint32_t at, uint32_t view, bool normals, uint32_t clipAt)
{
    const V4 s = Load(vu, kZkVu1ObjectScale);
    const V4 b = Load(vu, kZkVu1Pivot);
    V4 r[3];
    for (uint32_t i = 0; i < 3; ++i)
        r[i] = Load(vu, at + i);
    const V4 t = {r[0].w, r[1].w, r[2].w, 0.0f};
    auto build = [&](uint32_t matrix, uint32_t to) {
        V4 w[4];
        for (uint32_t i = 0; i < 4; ++i)
            w[i] = Load(vu, matrix + i);
        V4 rows[3];
        for (int i = 0; i < 3; ++i)
            rows[i] = w[0] * r[i].x + w[1] * r[i].y + w[2] * r[i].z;
        const V4 row3 = w[0] * t.x + w[1] * t.y + w[2] * t.z + w[3] + rows[0] * b.x + rows[1] * b.y + rows[2] * b.z;
        Store(vu, to + 0, rows[0] * s.x);
        Store(vu, to + 1, rows[1] * s.y);
        Store(vu, to + 2, rows[2] * s.z);
        Store(vu, to + 3, row3);
    };
    if (clipAt)
        build(kZkVu1WorldToClip, clipAt);
    build(view, at);
    if (normals) {
        Store(vu, at + 4, {r[0].x, r[1].x, r[2].x, 0.0f});
        Store(vu, at + 5, {r[0].y, r[1].y, r[2].y, 0.0f});
        Store(vu, at + 6, {r[0].z, r[1].z, r[2].z, 0.0f});
    }
}

uint32_t JointMatrices(Vu1Context& vu, uint32_t)
{
    uint32_t count = vu.Q(kZkVu1ObjectScale)[3];
    if (count > kMaxJoints)
        count = kMaxJoints;
    for (uint32_t j = 0; j < count; ++j)
        PrepareJoint(vu, kZkVu1Joints + kZkVu1JointStride * j, kZkVu1WorldToScreen, true, 0);
    return kVu1End;
}

uint32_t ObjectMatrices(Vu1Context& vu, uint32_t)
{
    PrepareJoint(vu, kZkVu1Joints, kZkVu1WorldToScreen, false, kZkVu1ObjectToClip);
    return kVu1End;
}

uint32_t ViewMatrices(Vu1Context& vu, uint32_t)
{
    for (uint32_t i = 0; i < 4; ++i) {
        CopyQword(vu, kZkVu1Joints + i, kZkVu1WorldToScreen + i);
        CopyQword(vu, kZkVu1ObjectToClip + i, kZkVu1WorldToClip + i);
    }
    return kVu1End;
}

} // namespace

const ZkVu1ProgramDesc g_ZkVu1Residents[kZkVu1ResidentCount] = {
    {0, 0, 198, BatchDriverLit},
    {0, 0, 67, BatchDriverUnlit},
    {0, 0, 63, JointMatrices},
    {0, 0, 52, ObjectMatrices},
    {0, 0, 20, ViewMatrices},
};

const ZkVu1ProgramDesc g_ZkVu1Switchable[kZkVu1SwitchableCount] = {
    {0x6101, 0x00, 160, OneLightWhite},
    {0x6121, 0x00, 88, OneLightColored},
    {0x6105, 0x20, 138, TwoLights},
    {0x6109, 0x20, 146, ThreeLights},
    {0x610D, 0x20, 155, FourLights},
    {0x6141, 0x2C, 155, FourLights},
    {0x6111, 0x6C, 306, EnvironmentMap},
    {0x6102, 0x00, 128, UnlitCopy},
    {0x6142, 0x200, 69, UnlitTimesMaterial},
    {0x6902, 0x00, 81, UnlitSpotFade},
    {0x6182, 0x240, 497, Clipper},
};
