/*
 * Draws primitives given one vertex at a time, by packing them into batches for VU1 in the current
 * DMA list. The setters store current values in g_ZkPrim, and each vertex call copies them into
 * its vertex buffer. A full buffer or a last vertex runs ZkPrim_Flush, which sends the batch
 * through ZkPrim_SendVertices and, unless the primitive is finished, keeps the vertices the next
 * batch needs. Dirty flags make the matrix and material go out only when they changed. Calls run
 * ZkPrim_Begin, the setters, the vertices ending with a last-vertex call, then ZkPrim_End.
 */
#include "Game/gfx/zkprim.h"

#include <cstring>

#include "Game/gfx/zkdma.h"
#include "Game/gfx/zkgsstate.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktexstream.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"

ZkPrimState g_ZkPrim;

// {reject mask, 0, register list ST RGBAQ XYZF2, 0}, object scale 1 with the
// resident's count 7, pivot 0.
uint32_t g_ZkPrimConstants[12] = {0,          0,          0x412,      0,          0x3F800000u, 0x3F800000u,
                                  0x3F800000u, 7,          0,          0,          0,           0};

namespace {

constexpr uint32_t kConstantsAddress = 85;
// Double-buffered input and output areas, spaced kBufferQwords apart. A batch takes one header
// quadword and three per vertex, so 66 vertices use 199 of the 201.
constexpr uint32_t kInputA = 217, kInputB = 418;
constexpr uint32_t kOutputA = 619, kOutputB = 820;
constexpr uint32_t kBufferQwords = 201;

constexpr uint32_t kVifMscal = 0x14000000u;
constexpr uint32_t kVifMscnt = 0x17000000u;
constexpr uint32_t kUnpackS8 = 0x62000000u;
constexpr uint32_t kUnpackV2_32 = 0x64000000u;
constexpr uint32_t kUnpackV3_32 = 0x68000000u;
constexpr uint32_t kUnpackV4_16 = 0x6D000000u;
constexpr uint32_t kUnpackV4_8 = 0x6E000000u;
constexpr uint32_t kUnpackV4_5 = 0x6F000000u;
constexpr uint32_t kUnpackUnsigned = 1u << 14;

constexpr int kPrimFieldShift = 15;
constexpr uint32_t kPrimFieldMask = 7u << kPrimFieldShift;

uint32_t s_vertexCalls = 0;
ZkPrimStats s_stats = {};
// The colours of one batch in their packed form.
uint8_t s_colorScratch[kZkPrimMaxVertices * 4 + 4];

// The count field has eight bits, so 256 elements would be written as 0.
uint32_t Unpack(uint32_t format, uint32_t num, uint32_t address) { return format | (num & 0xFF) << 16 | address; }
uint32_t Stcycl(uint32_t cl, uint32_t wl) { return kZkVifStcycl | wl << 8 | cl; }

uint32_t BlendMode(const ZkMaterial* m) { return uint32_t(m->flags >> kZkMaterialBlendShift) & 7u; }
uint32_t DrawLayer(const ZkMaterial* m) { return uint32_t(m->flags >> kZkMaterialLayerShift) & 3u; }

// Minimum vertices of a type for anything to be drawn.
uint32_t MinimumOf(uint32_t type)
{
    switch (type) {
    case kZkPrimLines:
    case kZkPrimLineStrip:
    case kZkPrimSprites: return 2;
    default: return 3;
    }
}

// Without a current view this is false, and everything is drawn by the flat path.
bool Perspective()
{
    const ZkView* v = ZkView_GetCurrent();
    return v && v->perspective;
}

void Append(const float xyz[3])
{
    ++s_vertexCalls;
    ZkPrimState& p = g_ZkPrim;
    p.xyzw[0] = xyz[0];
    p.xyzw[1] = xyz[1];
    p.xyzw[2] = xyz[2];
    // Vertices past a full buffer (only possible while no batch sends, e.g.
    // a caller outside a batch) overwrite the last one.
    const uint32_t at = p.count < kZkPrimMaxVertices ? p.count++ : kZkPrimMaxVertices - 1;
    ZkPrimVertex& v = p.vertices[at];
    std::memcpy(v.st, p.st, sizeof v.st);
    std::memcpy(v.rgba, p.rgba, sizeof v.rgba);
    std::memcpy(v.xyzw, p.xyzw, sizeof v.xyzw);
    p.primitiveOpen = 1;
}

// The colours in the most compact form that loses nothing the material
// uses: 0 one byte (grey), 1 a 5-5-5-1 halfword, 2 a word.
uint32_t PackColors(const ZkPrimVertex* v, uint32_t n, bool opaque, uint32_t* bytes)
{
    // An opaque material does not use alpha, so grey then needs only three equal channels;
    // otherwise alpha must match as well, since the one byte is spread over all four.
    bool grey = true, twoAlphas = true;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t* c = v[i].rgba;
        grey &= c[0] == c[1] && c[1] == c[2] && (opaque || c[2] == c[3]);
        twoAlphas &= c[3] == 0 || c[3] == 0x80;
    }
    if (grey) {
        for (uint32_t i = 0; i < n; ++i)
            s_colorScratch[i] = uint8_t(v[i].rgba[0]);
        *bytes = n;
        return 0;
    }
    if (opaque || twoAlphas) {
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t* c = v[i].rgba;
            const uint16_t h = uint16_t((c[0] >> 3 & 0x1F) | (c[1] >> 3 & 0x1F) << 5 | (c[2] >> 3 & 0x1F) << 10 |
                                        (c[3] ? 0x8000u : 0u));
            std::memcpy(&s_colorScratch[2 * i], &h, 2);
        }
        *bytes = 2 * n;
        return 1;
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t* c = v[i].rgba;
        const uint32_t w = (c[0] & 0xFF) | (c[1] & 0xFF) << 8 | (c[2] & 0xFF) << 16 | (c[3] & 0xFF) << 24;
        std::memcpy(&s_colorScratch[4 * i], &w, 4);
    }
    *bytes = 4 * n;
    return 2;
}

} // namespace

// Leaves type, material and the dirty flags at zero; ZkPrim_Begin sets them up for each batch.
int ZkPrim_InitModule()
{
    std::memset(&g_ZkPrim, 0, sizeof g_ZkPrim);
    for (int i = 0; i < 4; ++i)
        g_ZkPrim.identity[i * 5] = 1.0f;
    g_ZkPrim.st[2] = 1.0f;
    g_ZkPrim.st[3] = 1.0f;
    g_ZkPrim.inputBuffer = kInputA;
    g_ZkPrim.outputBuffer = kOutputA;
    return 1;
}

int ZkPrim_ShutdownModule() { return 1; }

// Starts from known state: triangle strip, no matrix, neutral colour. Both dirty flags are set, so
// the first send uploads everything. Vertices still buffered from before are dropped.
void ZkPrim_Begin(ZkMaterial* material)
{
    ZkPrimState& p = g_ZkPrim;
    p.type = kZkPrimTriangleStrip;
    p.matrix = nullptr;
    p.matrixDirty = 1;
    p.count = 0;
    p.primitiveOpen = 0;
    p.inBatch = 1;
    ZkPrim_SetColor(0x80FFFFFFu);
    ZkPrim_SetMaterial(material);
}

// Sends nothing: a primitive not closed by a last-vertex call loses its buffered vertices at the
// next ZkPrim_Begin.
void ZkPrim_End()
{
    g_ZkPrim.inBatch = 0;
    g_ZkPrim.primitiveOpen = 0;
}

// Applies from the next send, so vertices already buffered are drawn with the new material too.
void ZkPrim_SetMaterial(ZkMaterial* material)
{
    g_ZkPrim.material = material;
    g_ZkPrim.materialDirty = 1;
}

// Ignored while a primitive is open, since a batch has one matrix. Only the pointer is kept and
// compared: the matrix must stay valid until the vertices are sent, and new contents at the same
// address are not noticed.
void ZkPrim_SetMatrix(const float* matrix)
{
    if (!g_ZkPrim.inBatch || g_ZkPrim.primitiveOpen || g_ZkPrim.matrix == matrix)
        return;
    g_ZkPrim.matrix = matrix;
    g_ZkPrim.matrixDirty = 1;
}

void ZkPrim_SetType(uint32_t type)
{
    if (!g_ZkPrim.inBatch || g_ZkPrim.count || g_ZkPrim.primitiveOpen)
        return;
    // The primitive reaches VU1 in the material's tag words: another type
    // needs the material sent again.
    if (type != g_ZkPrim.type)
        g_ZkPrim.materialDirty = 1;
    g_ZkPrim.type = type;
}

// Halves red, green and blue with rounding, so 255 becomes 128, the GS value for unchanged texture
// colour, while 1 stays 1. Alpha is taken as it is and must already be on the 128 scale.
void ZkPrim_SetColor(uint32_t color)
{
    g_ZkPrim.rgba[0] = ((color & 0xFF) + 1) >> 1;
    g_ZkPrim.rgba[1] = ((color >> 8 & 0xFF) + 1) >> 1;
    g_ZkPrim.rgba[2] = ((color >> 16 & 0xFF) + 1) >> 1;
    g_ZkPrim.rgba[3] = color >> 24;
}

void ZkPrim_SetColorF(const float rgba[4])
{
    for (int i = 0; i < 4; ++i) {
        const float v = rgba[i] * 128.0f;
        // NaN and everything outside the byte's range read as 255.
        g_ZkPrim.rgba[i] = v >= 0.0f && v < 256.0f ? uint32_t(int32_t(v)) : 255u;
    }
}

void ZkPrim_SetTexCoord(float s, float t)
{
    g_ZkPrim.st[0] = s;
    g_ZkPrim.st[1] = t;
}

void ZkPrim_VertexV(const float xyz[3])
{
    Append(xyz);
    // Sends as soon as the buffer fills, so the next vertex has a free place.
    if (g_ZkPrim.count >= kZkPrimMaxVertices)
        ZkPrim_Flush(0);
}

void ZkPrim_Vertex(float x, float y, float z)
{
    const float v[3] = {x, y, z};
    ZkPrim_VertexV(v);
}

// Closes the primitive, after which ZkPrim_SetType and ZkPrim_SetMatrix take effect again.
void ZkPrim_LastVertexV(const float xyz[3])
{
    Append(xyz);
    ZkPrim_Flush(1);
    g_ZkPrim.primitiveOpen = 0;
}

void ZkPrim_LastVertex(float x, float y, float z)
{
    const float v[3] = {x, y, z};
    ZkPrim_LastVertexV(v);
}

// Corners go top left, top right, bottom left, bottom right, the order a strip needs for two
// triangles; uv is left, top, right, bottom. The type is not set here, so it must be a triangle
// strip, with no vertices pending.
void ZkPrim_QuadStrip(const float topLeft[3], const float bottomRight[3], const float uv[4])
{
    ZkPrim_SetTexCoord(uv[0], uv[1]);
    ZkPrim_Vertex(topLeft[0], topLeft[1], topLeft[2]);
    ZkPrim_SetTexCoord(uv[2], uv[1]);
    ZkPrim_Vertex(bottomRight[0], topLeft[1], topLeft[2]);
    ZkPrim_SetTexCoord(uv[0], uv[3]);
    ZkPrim_Vertex(topLeft[0], bottomRight[1], bottomRight[2]);
    ZkPrim_SetTexCoord(uv[2], uv[3]);
    ZkPrim_LastVertex(bottomRight[0], bottomRight[1], bottomRight[2]);
}

void ZkPrim_Flush(int final)
{
    ZkPrimState& p = g_ZkPrim;
    const uint32_t n = p.count;
    const uint32_t type = p.type;
    // An unknown type is handled as a triangle strip and leaves the material's tag alone.
    const bool known = type >= kZkPrimLines && type <= kZkPrimSprites;
    const uint32_t kind = known ? type : kZkPrimTriangleStrip;
    if (n >= MinimumOf(kind) && p.material) {
        const bool persp = Perspective();
        uint32_t mask = 0;
        if (kind == kZkPrimLines || kind == kZkPrimLineStrip)
            mask = persp ? 0xC000u : 0u;
        else if (kind == kZkPrimTriangles || kind == kZkPrimSprites)
            mask = persp ? 0xE000u : 0u;
        ZkMaterial* m = p.material;
        // The primitive number is written into the material's tag just for this send, then set
        // back to strip, because other draws may share the material.
        const bool setField = known && type != kZkPrimTriangleStrip;
        if (setField)
            m->stripTag = (m->stripTag & ~kPrimFieldMask) | type << kPrimFieldShift;
        // Only strips are clipped; under a flat view nothing needs it.
        const int flat = kind == kZkPrimTriangleStrip && persp ? 0 : 1;
        ZkPrim_SendVertices(p.vertices, n, flat, mask);
        if (setField)
            m->stripTag = (m->stripTag & ~kPrimFieldMask) | kZkPrimTriangleStrip << kPrimFieldShift;
    } else if (n < MinimumOf(kind) && !final) {
        // Too few vertices to draw yet: they stay buffered until more arrive. On a final flush
        // they are dropped instead.
        return;
    }
    if (final) {
        p.count = 0;
        return;
    }
    // What continues the primitive in the next batch.
    uint32_t keep[2];
    // Two places are enough: n % 3 leaves at most two vertices. With 64 vertices, triangles keep
    // vertex 63; a fan keeps its centre 0 and vertex 63; a strip keeps 62 and 63.
    uint32_t k = 0;
    switch (kind) {
    case kZkPrimLines:
    case kZkPrimSprites:
        if (n & 1)
            keep[k++] = n - 1;
        break;
    case kZkPrimLineStrip: keep[k++] = n - 1; break;
    case kZkPrimTriangles:
        for (uint32_t i = n - n % 3; i < n; ++i)
            keep[k++] = i;
        break;
    case kZkPrimTriangleFan:
        keep[k++] = 0;
        keep[k++] = n - 1;
        break;
    default:
        keep[k++] = n - 2;
        keep[k++] = n - 1;
        break;
    }
    // Copying upward in place is sound because keep[i] is never below i, so no source is
    // overwritten before it is read.
    for (uint32_t i = 0; i < k; ++i)
        p.vertices[i] = p.vertices[keep[i]];
    p.count = k;
}

// Writes one batch, with matrix and material ahead of it if dirty. It changes the fourth word of
// the caller's vertices, and selects a list by layer, so each way out after that must select the
// old list again.
void ZkPrim_SendVertices(ZkPrimVertex* vertices, uint32_t n, int flat, uint32_t rejectMask)
{
    ZkPrimState& p = g_ZkPrim;
    ZkMaterial* m = p.material;
    if (!m || n == 0 || n > kZkPrimMaxVertices)
        return;
    const uint32_t selected = g_ZkCurrentList;
    ZkRender_SelectList(DrawLayer(m) || ZkRender_IsOverlayList() ? 1u : 0u);

    uint32_t colorBytes = 0;
    const uint32_t format = PackColors(vertices, n, BlendMode(m) == 0, &colorBytes);
    const uint32_t colorWords = (colorBytes + 3) / 4;
    // The matrix upload, the material with its texture, the batch.
    const uint32_t matrixBytes = 4 + 4 + 16 * 6 + 4;
    const uint32_t materialBytes =
        4 + 4 + ZkTexStream_BindBytes(ZkMaterial_GetDrawTexture(m)) + kZkSetRegistersMaxBytes + 4 * 4;
    const uint32_t batchBytes = 4 + 16 + 4 + 4 + 8 * n + 4 + 4 * colorWords + 4 + 16 * n + 4 + 4;
    // Room is checked for the whole sequence first, so a batch is written complete or not at all.
    // A dirty matrix counts the material too, since its upload forces one. When there is no room
    // the dirty flags stay set and the next send tries again.
    if (!ZkDma_HasRoom((p.matrixDirty ? matrixBytes : 0) + (p.materialDirty || p.matrixDirty ? materialBytes : 0) +
                       batchBytes)) {
        ZkRender_SelectList(selected);
        return;
    }

    if (p.matrixDirty) {
        g_ZkPrimConstants[0] = flat ? rejectMask : 0u;
        // FLUSH waits for the running VU1 program, which may still be reading the memory about to
        // be overwritten.
        ZkDma_Word(kZkVifFlush);
        if (p.matrix) {
            float rows[24];
            std::memcpy(rows, g_ZkPrimConstants, 48);
            // Each row takes one component group of the matrix and one translation value,
            // matrix[12 + r], as its fourth word. With the 48 constant bytes before them that
            // makes six quadwords.
            for (int r = 0; r < 3; ++r) {
                rows[12 + 4 * r + 0] = p.matrix[4 * r + 0];
                rows[12 + 4 * r + 1] = p.matrix[4 * r + 1];
                rows[12 + 4 * r + 2] = p.matrix[4 * r + 2];
                rows[12 + 4 * r + 3] = p.matrix[12 + r];
            }
            ZkDma_Word(Unpack(kZkVifUnpackV4_32, 6, kConstantsAddress));
            ZkDma_Bytes(rows, sizeof rows);
            ZkDma_Word(kVifMscal | ZkVu1_GetResidentAddress(3));
        } else {
            ZkDma_Word(Unpack(kUnpackV3_32, 1, kConstantsAddress));
            ZkDma_Bytes(g_ZkPrimConstants, 12);
            ZkDma_Word(kVifMscal | ZkVu1_GetResidentAddress(4));
        }
        p.matrixDirty = 0;
        p.materialDirty = 1;
    }
    if (p.materialDirty) {
        ZkDma_Word(kZkVifFlush);
        ZkMaterial_Apply(m);
        ZkDma_Word(kVifMscal | ZkVu1_GetResidentAddress(1));
        // BASE goes before OFFSET because OFFSET restarts the VIF's double buffer at BASE. Both
        // follow the MSCAL, which would swap the buffers, and the addresses kept here restart at A
        // to match.
        ZkDma_Word(kZkVifBase | kInputA);
        ZkDma_Word(kZkVifOffset | kBufferQwords);
        p.inputBuffer = kInputA;
        p.outputBuffer = kOutputA;
        p.materialDirty = 0;
    }

    const uint32_t in = p.inputBuffer, out = p.outputBuffer;
    for (uint32_t i = 0; i < n; ++i) {
        // Tells each vertex where its result goes: one quadword for the tag, then three per
        // vertex. With out = 619, vertex 2 gets 626.
        const uint32_t address = out + 1 + 3 * i;
        std::memcpy(&vertices[i].xyzw[3], &address, 4);
    }
    const uint32_t program = flat ? ZkVu1_GetSlotAddress(1) : ZkVu1_GetSlotAddress(2);
    const uint16_t header[4] = {uint16_t(n | 0x8000u), uint16_t(out), uint16_t(n), uint16_t(program)};
    // Unsigned, or the header's first value with bit 15 set would be sign-extended.
    ZkDma_Word(Unpack(kUnpackV4_16, 1, in) | kUnpackUnsigned);
    ZkDma_Bytes(header, sizeof header);
    // Writes one quadword in every three, so the three UNPACKs below interleave: with in = 217,
    // vertex 0 fills 218 to 220 and vertex 1 starts at 221.
    ZkDma_Word(Stcycl(3, 1));
    ZkDma_Word(Unpack(kUnpackV2_32, n, in + 1));
    for (uint32_t i = 0; i < n; ++i)
        ZkDma_Bytes(vertices[i].st, 8);
    static constexpr uint32_t kColorFormats[3] = {kUnpackS8, kUnpackV4_5, kUnpackV4_8};
    ZkDma_Word(Unpack(kColorFormats[format], n, in + 2) | kUnpackUnsigned);
    // Zeroes the bytes that pad the last word: five grey vertices use 5 bytes of 8.
    std::memset(s_colorScratch + colorBytes, 0, colorWords * 4 - colorBytes);
    ZkDma_Bytes(s_colorScratch, colorWords * 4);
    ZkDma_Word(Unpack(kZkVifUnpackV4_32, n, in + 3));
    for (uint32_t i = 0; i < n; ++i)
        ZkDma_Bytes(vertices[i].xyzw, 16);
    ZkDma_Word(kVifMscnt);
    // Back to consecutive writes, which the next header and matrix uploads rely on.
    ZkDma_Word(Stcycl(1, 1));

    // MSCNT swaps the VIF's buffers, so these must flip once per batch to stay in step.
    p.inputBuffer = in == kInputA ? kInputB : kInputA;
    p.outputBuffer = out == kOutputA ? kOutputB : kOutputA;
    ++s_stats.batches;
    s_stats.lastColorFormat = format;
    s_stats.lastCount = n;
    ZkRender_SelectList(selected);
}

// Counts vertices submitted, including any never drawn; it is not reset by ZkPrim_InitModule.
uint32_t ZkPrim_GetVertexCount() { return s_vertexCalls; }
const ZkPrimStats& ZkPrim_GetStats() { return s_stats; }
