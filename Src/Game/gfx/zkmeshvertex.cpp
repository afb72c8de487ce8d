/*
 * Reads and edits vertex data inside the DMA packets a mesh is drawn from. ZkMesh_ForEachVertex
 * picks the batches of one material, and ZkMesh_WalkBatch steps through a batch's VIF codes,
 * collecting streams into a Group until a position UNPACK closes it. VisitGroup then decodes one
 * vertex at a time, runs the callback and packs the normal or colour back into the same bytes, so
 * the packet's size and layout stay as they were. The STMOD mode carries over from code to code
 * and decides how later streams are read. Changes the callback makes to positions and texture
 * coordinates are not stored.
 */
#include "Game/gfx/zkmeshvertex.h"

#include <cmath>
#include <cstring>

#include "Game/gfx/zkmesh.h"

namespace {

// VIF commands the walk passes over, STMOD, and the UNPACK formats it reads.
enum : uint32_t {
    kCmdNop = 0x00, kCmdStcycl = 0x01, kCmdOffset = 0x02, kCmdBase = 0x03, kCmdStmod = 0x05,
    kCmdFlushe = 0x10, kCmdFlush = 0x11, kCmdMscal = 0x14, kCmdMscnt = 0x17,
};
enum : uint32_t { kV2_32 = 0x4, kV2_16 = 0x5, kV2_8 = 0x6, kV3_8 = 0xA, kV4_32 = 0xC, kV4_16 = 0xD, kV4_8 = 0xE, kV4_5 = 0xF };
constexpr uint32_t kAddressMask = 0x3FF;
// The mesh's texture-coordinate scale in VU1 memory: a V2-32 sent there is
// no vertex stream.
constexpr uint32_t kMeshUvAddress = 84;
// The row the renderer sets for offset mode (131072.0): a quantised value q
// reaches VU1 as the float with these bits ORed with q.
constexpr uint32_t kOffsetRow = 0x48000000u;
constexpr uint32_t kOneBits = 0x3F800000u;
constexpr float kNormalBias = 131074.0f;   // 131072 + b / 64 - 131074 = b / 64 - 2

float FloatOf(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

uint32_t ReadU32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t ReadU16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Bytes of one element of an UNPACK format (V4-5: two bytes).
uint32_t ElementBytes(uint32_t format)
{
    if (format == kV4_5)
        return 2;
    // Bits 2-3 hold the component count less one, and bits 0-1 say how often 32 bits are halved:
    // V4-16 (0xD) is 4 x 16 bits, 8 bytes; V3-8 (0xA) is 3 bytes.
    const uint32_t components = ((format >> 2) & 3) + 1;
    const uint32_t bits = 32u >> (format & 3);
    return components * bits / 8;
}

uint8_t ClampByte(float v)
{
    // The negated test sends NaN to 0 as well, so it never reaches the cast.
    if (!(v > 0.0f))
        return 0;
    return v >= 255.0f ? 255 : uint8_t(v);
}

enum class StreamKind { kNone, kNormal, kUv, kColor, kPosition };

struct Stream {
    uint8_t* data;      // none: not in this group
    uint32_t format;
    uint32_t count;
    bool offsetMode;
};

// Streams gathered since the last position UNPACK; a second one of the same kind replaces the
// first.
struct Group {
    Stream normal, uv, color;
};

struct Walk {
    ZkMesh* mesh;
    ZkMeshBatch* batch;
    ZkMeshVertexFn callback;
    void* user;
    float scale[3];
    float pivot[3];
};

// One format can mean different things: V4-8 is a lit mesh's normal in offset mode, but the colour
// of an unlit or clipped mesh outside it. For kNone the walk steps over the data and leaves the
// group alone.
StreamKind Classify(const ZkMesh* mesh, uint32_t format, uint32_t address, bool offsetMode)
{
    switch (format) {
    case kV3_8:
        return offsetMode && mesh->kind == kZkMeshLit ? StreamKind::kNormal : StreamKind::kNone;
    case kV4_8:
        if (offsetMode)
            return mesh->kind == kZkMeshLit ? StreamKind::kNormal : StreamKind::kNone;
        return mesh->kind == kZkMeshUnlit || mesh->kind == kZkMeshClipped ? StreamKind::kColor : StreamKind::kNone;
    case kV2_32:
        return !offsetMode && address == kMeshUvAddress ? StreamKind::kNone : StreamKind::kUv;
    case kV2_16:
    case kV2_8:
        return offsetMode ? StreamKind::kUv : StreamKind::kNone;
    case kV4_5:
        return offsetMode ? StreamKind::kNone : StreamKind::kColor;
    case kV4_32:
        return StreamKind::kPosition;
    case kV4_16:
        return offsetMode ? StreamKind::kPosition : StreamKind::kNone;
    default:
        return StreamKind::kNone;
    }
}

void DecodePosition(const Walk& w, const Stream& s, uint32_t i, float out[3])
{
    const uint8_t* p = s.data + i * ElementBytes(s.format);
    for (int k = 0; k < 3; ++k) {
        if (s.format == kV4_32 && !s.offsetMode) {
            out[k] = FloatOf(ReadU32(p + 4 * k));
            continue;
        }
        // Only the 23 mantissa bits may be ORed in, or the row's exponent would change. The result
        // is 131072 + q / 64, so q = 64 reads as 131073; that base is scaled too, and only the
        // pivot can cancel it.
        const uint32_t q = s.format == kV4_32 ? ReadU32(p + 4 * k) & 0x7FFFFFu : ReadU16(p + 2 * k);
        out[k] = FloatOf(kOffsetRow | q) * w.scale[k] + w.pivot[k];
    }
}

void DecodeUv(const Walk& w, const Stream& s, uint32_t i, float out[2])
{
    const uint8_t* p = s.data + i * ElementBytes(s.format);
    for (int k = 0; k < 2; ++k) {
        if (s.format == kV2_32 && !s.offsetMode) {
            out[k] = FloatOf(ReadU32(p + 4 * k));
            continue;
        }
        // V2-32 and V2-8 sit on a base of 1.0, V2-16 on the offset row; uvBias has to take the
        // base out again. A V2-32 word of 0x400000 reads as 1.5, and bias -1 with divisor 2 makes
        // it 0.25. A divisor of 0 counts as 1.
        float v;
        if (s.format == kV2_32)
            v = FloatOf(kOneBits | (ReadU32(p + 4 * k) & 0x7FFFFFu));
        else if (s.format == kV2_8)
            v = FloatOf(kOneBits | p[k]);
        else
            v = FloatOf(kOffsetRow | ReadU16(p + 2 * k));
        const float divisor = w.batch->uvDivisor != 0.0f ? w.batch->uvDivisor : 1.0f;
        out[k] = (v + w.batch->uvBias) / divisor;
    }
}

int NormalCount(const Stream& s) { return s.format == kV3_8 ? 3 : 4; }

// Byte 128 decodes to 0, 192 to 1 and 64 to -1.
void DecodeNormal(const Stream& s, uint32_t i, float out[4])
{
    const uint8_t* p = s.data + i * ElementBytes(s.format);
    for (int k = 0; k < NormalCount(s); ++k)
        out[k] = FloatOf(kOffsetRow | p[k]) - kNormalBias;
}

// Inverse of DecodeNormal: a value left alone returns to the same byte. Rounding matters for
// computed normals: 0.999 gives 191.9, stored as 192 and not 191.
void EncodeNormal(const Stream& s, uint32_t i, const float in[4])
{
    uint8_t* p = s.data + i * ElementBytes(s.format);
    for (int k = 0; k < NormalCount(s); ++k)
        p[k] = ClampByte(std::round((in[k] + 2.0f) * 64.0f));
}

void DecodeColor(const Stream& s, uint32_t i, float out[4])
{
    const uint8_t* p = s.data + i * ElementBytes(s.format);
    if (s.format == kV4_5) {
        // Five bits over 16 give the same scale as bytes over 128: 16 is 1.0 and 31 is 1.9375.
        const uint16_t v = ReadU16(p);
        for (int k = 0; k < 3; ++k)
            out[k] = float((v >> (5 * k)) & 31u) / 16.0f;
        out[3] = (v & 0x8000u) ? 1.0f : 0.0f;
        return;
    }
    for (int k = 0; k < 4; ++k)
        out[k] = float(p[k]) / 128.0f;
}

void EncodeColor(const Stream& s, uint32_t i, const float in[4])
{
    uint8_t* p = s.data + i * ElementBytes(s.format);
    if (s.format == kV4_5) {
        // Alpha keeps a single bit, set from 0.5 up.
        uint16_t v = in[3] >= 0.5f ? 0x8000u : 0;
        for (int k = 0; k < 3; ++k) {
            // The limit of 31 keeps a bright channel out of its neighbour's bits: 2.5 x 16 = 40 is
            // stored as 31.
            const uint8_t c = ClampByte(in[k] * 16.0f);
            v = uint16_t(v | (c > 31 ? 31 : c) << (5 * k));
        }
        std::memcpy(p, &v, 2);
        return;
    }
    for (int k = 0; k < 4; ++k)
        p[k] = ClampByte(in[k] * 128.0f);
}

void VisitGroup(const Walk& w, const Group& g, const Stream& position)
{
    // Normals win if a group has both; the colours are then neither shown to the callback nor
    // rewritten.
    const Stream* extra = g.normal.data ? &g.normal : (g.color.data ? &g.color : nullptr);
    if (!extra)
        return;
    // A stream shorter than the positions limits the group to its length.
    uint32_t n = position.count < extra->count ? position.count : extra->count;
    if (g.uv.data && g.uv.count < n)
        n = g.uv.count;
    for (uint32_t i = 0; i < n; ++i) {
        float pos[3], uv[2] = {0.0f, 0.0f}, values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        DecodePosition(w, position, i, pos);
        if (g.uv.data)
            DecodeUv(w, g.uv, i, uv);
        bool more;
        if (extra == &g.normal) {
            DecodeNormal(g.normal, i, values);
            more = w.callback(pos, 3, uv, 2, values, NormalCount(g.normal), nullptr, w.user);
            EncodeNormal(g.normal, i, values);
        } else {
            DecodeColor(g.color, i, values);
            more = w.callback(pos, 3, uv, 2, nullptr, 0, values, w.user);
            EncodeColor(g.color, i, values);
        }
        // Tested after the encode, so the vertex that stops the group still keeps its changes.
        if (!more)
            return;
    }
}

} // namespace

void ZkMesh_WalkBatch(ZkMesh* mesh, ZkMeshBatch* batch, ZkMeshVertexFn callback, void* user)
{
    if (!mesh || !batch || !callback || !batch->data || batch->dataSize < 16)
        return;
    Walk w{mesh, batch, callback, user, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    if (const uint8_t* h = mesh->header.Get())
        for (int k = 0; k < 3; ++k) {
            w.scale[k] = FloatOf(ReadU32(h + 4 + 4 * k));
            w.pivot[k] = FloatOf(ReadU32(h + 20 + 4 * k));
        }
    uint8_t* data = batch->data.Get();
    // The codes ride from the tag's upper half to the end of its quadwords,
    // and never past the batch's own bytes.
    uint32_t end = (ReadU32(data) & 0xFFFFu) * 16u + 16u;
    if (end > batch->dataSize)
        end = batch->dataSize;
    bool offsetMode = false;
    Group group{};
    // Byte 8 is the tag's upper half. The bound leaves at <= end after the code is read, so end -
    // at below cannot wrap.
    for (uint32_t at = 8; at + 4 <= end;) {
        const uint32_t code = ReadU32(data + at);
        at += 4;
        const uint32_t cmd = (code >> 24) & 0x7Fu;
        if (cmd == kCmdStmod) {
            offsetMode = (code & 3u) == 1;
            continue;
        }
        if (cmd == kCmdNop || cmd == kCmdStcycl || cmd == kCmdOffset || cmd == kCmdBase || cmd == kCmdFlushe ||
            cmd == kCmdFlush || cmd == kCmdMscal || cmd == kCmdMscnt)
            continue;
        // Beyond the commands above, only UNPACK has a length worked out here. Stepping past
        // anything else could take data for codes, so the walk ends.
        if ((cmd & 0x60u) != 0x60u)
            return;
        const uint32_t format = cmd & 0xFu;
        uint32_t num = (code >> 16) & 0xFFu;
        // NUM has eight bits, and the VIF takes 0 as 256.
        if (num == 0)
            num = 256;
        // Codes are word aligned: five V3-8 elements fill 15 bytes, and the next code follows
        // after 16.
        const uint32_t bytes = (num * ElementBytes(format) + 3u) & ~3u;
        if (bytes > end - at)
            return;   // its data would run past the packet
        Stream s{data + at, format, num, offsetMode};
        at += bytes;
        switch (Classify(mesh, format, code & kAddressMask, offsetMode)) {
        case StreamKind::kNormal: group.normal = s; break;
        case StreamKind::kUv: group.uv = s; break;
        case StreamKind::kColor: group.color = s; break;
        case StreamKind::kPosition:
            VisitGroup(w, group, s);
            // Cleared so that a later group without normals or colours of its own cannot pick up
            // these.
            group = {};
            break;
        case StreamKind::kNone: break;
        }
    }
}

// A callback returning 0 ends only its group; later groups and batches still call it, so a search
// must keep its own "done" mark in user.
void ZkMesh_ForEachVertex(ZkMesh* mesh, uint32_t material, ZkMeshVertexFn callback, void* user)
{
    if (!mesh || !mesh->batches)
        return;
    for (uint32_t i = 0; i < mesh->batchCount; ++i)
        if (mesh->batches[i].material == material)
            ZkMesh_WalkBatch(mesh, &mesh->batches[i], callback, user);
}
