// The check of a scene chunk's resident part (and of a font chunk, which
// holds glyph pages as a scene holds its textures) before it is made usable. The
// bytes come from a package file, and everything in them is used unchecked
// afterwards: relocation converts pointer fields in place, drawing indexes
// materials and joints by the counts and sends the batch packets to the
// hardware, animation writes through pointers, shapes add deltas into vertex
// data. So every count, table, name and self-relative pointer is checked
// against the bytes; the tables (converted in place) and the data written at
// run time must lie apart from everything else (floats written at run time
// only from other such floats); batch packets must be CNT
// tags ending with a RET, their VIF codes those of vertex data with every
// UNPACK inside its packet and, where the batch places its input buffer,
// inside VU1 memory, leaving the cycle at 1/1 and offset mode off for what
// is drawn next; shape deltas must land on position data.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkvu1.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"

namespace {

// The renderer sends a mesh's joint rows in one UNPACK of 3 per joint.
constexpr uint32_t kMaxJoints = 85;

// What a range of the body holds. Read-only ranges may share bytes (two
// records naming one string); floats written at run time may share bytes
// with one another (meshes of one skeleton drawn with one joint-matrix
// array); anything else stands alone.
enum SpanKind { kReadOnly, kFloats, kWritten, kSpanKinds };

struct Span {
    int64_t start;
    int64_t end;
    SpanKind kind;
};

// A range of a batch's data that a V4-16 UNPACK sends: the positions a shape
// may change.
struct PositionRun {
    uint32_t batch;
    uint32_t start;   // byte offset in the batch's data
    uint32_t end;
};

struct Check {
    const uint8_t* body;
    uint32_t size;
    std::vector<Span> spans;
    std::vector<PositionRun> runs;

    int64_t Offset(const void* p) const { return static_cast<const uint8_t*>(p) - body; }

    template <class T>
    T Read(int64_t at) const
    {
        T v;
        std::memcpy(&v, body + at, sizeof v);
        return v;
    }

    // The body offset a self-relative field means: -1 for none; false when
    // `need` bytes from there do not lie in the body on an `align` boundary.
    bool Target(const void* field, uint64_t need, uint32_t align, int64_t* offset) const
    {
        uint32_t raw;
        std::memcpy(&raw, field, 4);
        *offset = -1;
        if (raw == 0)
            return true;
        const int64_t t = Offset(field) + int64_t(int32_t(raw - 1u));
        if (t < 0 || uint64_t(t) + need > size || t % align != 0)
            return false;
        *offset = t;
        return true;
    }

    void Add(int64_t start, uint64_t bytes, SpanKind kind)
    {
        if (bytes)
            spans.push_back({start, start + int64_t(bytes), kind});
    }

    // A table of count records: none when count is 0 (the pointer is then
    // only converted), else it must lie in the body.
    bool Table(const void* field, uint64_t count, uint32_t recordSize, uint32_t align, int64_t* offset)
    {
        *offset = -1;
        if (count == 0)
            return true;
        if (!Target(field, count * recordSize, align, offset) || *offset < 0)
            return false;
        Add(*offset, count * recordSize, kWritten);
        return true;
    }

    // Data of `bytes` bytes, or none.
    bool Data(const void* field, uint64_t bytes, uint32_t align, SpanKind kind, int64_t* offset)
    {
        if (!Target(field, bytes, align, offset))
            return false;
        if (*offset >= 0)
            Add(*offset, bytes, kind);
        return true;
    }

    // A name ends inside the body.
    bool Name(const void* field)
    {
        int64_t o;
        if (!Target(field, 1, 1, &o))
            return false;
        if (o < 0)
            return true;
        const void* nul = std::memchr(body + o, 0, size_t(size - uint64_t(o)));
        if (!nul)
            return false;
        Add(o, uint64_t(Offset(nul) - o + 1), kReadOnly);
        return true;
    }

    const char* NameAt(const void* field) const
    {
        int64_t o;
        return Target(field, 1, 1, &o) && o >= 0 ? reinterpret_cast<const char*>(body + o) : nullptr;
    }

    // Ranges share bytes only with ranges of their own kind, read-only or
    // floats.
    bool Disjoint()
    {
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
        int64_t end[kSpanKinds] = {0, 0, 0};   // the furthest end of each kind so far
        for (const Span& s : spans) {
            for (int k = 0; k < kSpanKinds; ++k)
                if (s.start < end[k] && (k != s.kind || k == kWritten))
                    return false;
            end[s.kind] = std::max(end[s.kind], s.end);
        }
        return true;
    }
};

// A record index of the table at `table` (count records of `size` bytes)
// that `at` is the start of, or -1.
int64_t RecordIndex(int64_t table, uint64_t count, uint32_t size, int64_t at)
{
    if (table < 0 || at < table || (at - table) % size != 0 || uint64_t(at - table) / size >= count)
        return -1;
    return (at - table) / size;
}

// ---- Batch packets ----------------------------------------------------------

// What the batch sets of VIF1's state. It starts with the cycle every batch
// leaves behind (1/1); the input buffer is known once it sets BASE and
// OFFSET.
struct VifState {
    uint32_t cl = 1, wl = 1;
    bool baseSet = false, offsetSet = false;
    uint32_t base = 0, offset = 0, tops = 0;
    bool dbf = false;
    bool offsetMode = false;
};

const char* CheckUnpack(VifState& st, uint32_t code, uint32_t* words)
{
    const uint32_t cmd = (code >> 24) & 0x7F, imm = code & 0xFFFF;
    const uint32_t vn = (cmd >> 2) & 3, vl = cmd & 3;
    if (vl == 3 && vn != 3)
        return "a batch has an UNPACK of no format";
    uint32_t num = (code >> 16) & 0xFF;
    num = num ? num : 256;
    const uint32_t bits = vl == 3 ? 16 : (vn + 1) * (32u >> vl);
    *words = (num * bits + 31) / 32;
    uint32_t start = imm & 0x3FF;
    if (imm & kUnpackAddTops) {
        // Into a buffer the batch did not place: VIF1 itself refuses what
        // would run past memory.
        if (!st.baseSet || !st.offsetSet)
            return nullptr;
        start += st.tops;
    }
    const uint32_t last = start + ((num - 1) / st.wl) * st.cl + (num - 1) % st.wl;
    if (last >= kVu1DataQwords)
        return "a batch unpacks past VU1 memory";
    return nullptr;
}

// The VIF codes of vertex data: cycles, buffers, offset mode, flushes,
// program starts and UNPACKs; nothing that stalls, marks, masks a path or
// changes the unit's programs, masks, rows or the GS.
const char* CheckVif(Check& c, uint32_t batch, const std::vector<uint32_t>& words, const std::vector<uint32_t>& at)
{
    VifState st;
    size_t i = 0;
    while (i < words.size()) {
        const uint32_t code = words[i];
        const uint32_t cmd = (code >> 24) & 0x7F, imm = code & 0xFFFF;
        if (code & 0x80000000u)
            return "a batch has a VIF code that stalls";
        ++i;
        if (cmd >= kVifUnpack) {
            uint32_t n = 0;
            if (const char* reason = CheckUnpack(st, code, &n))
                return reason;
            if (words.size() - i < n)
                return "a batch's UNPACK runs past its packet";
            // Shapes may change what a V4-16 UNPACK sends, where it lies in
            // one piece.
            if ((cmd & 0xF) == kUnpackV4_16 && n && at[i + n - 1] - at[i] == 4 * (n - 1))
                c.runs.push_back({batch, at[i], at[i] + 4 * n});
            i += n;
            continue;
        }
        switch (cmd) {
        case kVifNop: case kVifFlushe: case kVifFlush: case kVifFlusha: case kVifStmod: case kVifItop:
            break;
        case kVifStcycl:
            st.cl = imm & 0xFF;
            st.wl = (imm >> 8) & 0xFF;
            if (st.wl == 0 || st.cl == 0 || st.wl > st.cl)
                return "a batch sets a filling or empty cycle";
            break;
        case kVifBase:
            st.base = imm & 0x3FF;
            st.baseSet = true;
            break;
        case kVifOffset:
            st.offset = imm & 0x3FF;
            st.offsetSet = true;
            st.dbf = false;
            st.tops = st.base;
            break;
        case kVifMscal: case kVifMscalf: case kVifMscnt:
            st.dbf = !st.dbf;
            st.tops = st.base + (st.dbf ? st.offset : 0);
            break;
        default:
            return "a batch has a VIF code vertex data does not use";
        }
        if (cmd == kVifStmod)
            st.offsetMode = (imm & 3) != 0;
    }
    // What is drawn after it unpacks with one cycle and no offset.
    if (st.cl != 1 || st.wl != 1 || st.offsetMode)
        return "a batch leaves a cycle or an offset mode behind";
    return nullptr;
}

// CNT tags with their VIF codes and data, ended by a RET tag, all in the
// batch's data.
const char* CheckBatchData(Check& c, uint32_t batchIndex, int64_t data, uint32_t bytes)
{
    std::vector<uint32_t> words, at;
    uint32_t pos = 0;
    for (;;) {
        if (uint64_t(pos) + 16 > bytes)
            return "a batch's packet has no RET tag";
        const uint64_t tag = c.Read<uint64_t>(data + pos);
        const uint32_t id = uint32_t(tag >> 28) & 7, qwc = uint32_t(tag & 0xFFFF);
        if (tag & 0x80000000u)
            return "a batch's packet has a tag that interrupts";
        if (id != 1 && id != 6)
            return "a batch's packet has a tag other than CNT and RET";
        if (uint64_t(pos) + 16 + uint64_t(qwc) * 16 > bytes)
            return "a batch's packet runs past its data";
        for (uint32_t w = 2; w < 4 + qwc * 4; ++w) {
            words.push_back(c.Read<uint32_t>(data + pos + 4 * w));
            at.push_back(pos + 4 * w);
        }
        pos += 16 + qwc * 16;
        if (id == 6)
            break;
    }
    return CheckVif(c, batchIndex, words, at);
}

// The mesh header packet: three quadwords of VIF data sent with FLUSH, NOP.
const char* CheckHeaderPacket(Check& c, int64_t at)
{
    std::vector<uint32_t> words, offsets;
    for (uint32_t w = 0; w < kZkMeshHeaderBytes / 4; ++w) {
        words.push_back(c.Read<uint32_t>(at + 4 * w));
        offsets.push_back(4 * w);
    }
    const size_t runs = c.runs.size();
    const char* reason = CheckVif(c, 0, words, offsets);
    c.runs.resize(runs);
    return reason ? "a mesh's header packet is not what it should be" : nullptr;
}

// ---- Meshes --------------------------------------------------------------------

// On positions of this mesh's batches (the runs from firstRun on).
bool OnPositions(const Check& c, size_t firstRun, uint32_t batch, uint32_t offset, uint32_t count)
{
    const uint64_t end = uint64_t(offset) + 8ull * count;
    for (size_t i = firstRun; i < c.runs.size(); ++i) {
        const PositionRun& r = c.runs[i];
        if (r.batch == batch && offset >= r.start && end <= r.end && (offset - r.start) % 8 == 0)
            return true;
    }
    return false;
}

const char* CheckShapes(Check& c, const ZkMesh* mesh, size_t firstRun)
{
    int64_t shapes, weights, data;
    if (!c.Table(&mesh->shapes, mesh->shapeCount, sizeof(ZkMeshShape), 4, &shapes))
        return "a mesh's shapes lie outside the chunk";
    if (!c.Data(&mesh->shapeWeights, 4ull * mesh->shapeCount, 4, kWritten, &weights) ||
        !c.Target(&mesh->shapeData, 0, 1, &data))
        return "a mesh's shape data lies outside the chunk";
    if (mesh->shapeCount && (weights < 0 || data < 0))
        return "a mesh has shapes without weights or data";
    for (uint32_t i = 0; i < mesh->shapeCount; ++i) {
        const auto* shape = reinterpret_cast<const ZkMeshShape*>(c.body + shapes) + i;
        if (!c.Name(&shape->name))
            return "a shape's name lies outside the chunk";
        int64_t at = data + int64_t(shape->offset);
        uint64_t seen = 0;
        while (seen < shape->vertexCount) {
            if (at + 8 > int64_t(c.size))
                return "a shape's deltas run past the chunk";
            const uint32_t w0 = c.Read<uint32_t>(at), w1 = c.Read<uint32_t>(at + 4);
            const uint32_t batch = w0 >> 20, offset = w0 & 0xFFFFF, count = w1 >> 20;
            uint64_t bytes = 8 + 6ull * count + (mesh->kind == kZkMeshLit ? 3ull * count : 0);
            bytes = (bytes + 3) & ~3ull;
            if (uint64_t(at) + bytes > c.size)
                return "a shape's deltas run past the chunk";
            if (batch >= mesh->batchCount || !OnPositions(c, firstRun, batch, offset, count))
                return "a shape's deltas do not land on a batch's positions";
            c.Add(at, bytes, kReadOnly);
            seen += count;
            at += int64_t(bytes);
        }
        if (seen != shape->vertexCount)
            return "a shape's deltas do not add up to its vertex count";
    }
    return nullptr;
}

const char* CheckMesh(Check& c, const ZkMesh* mesh, uint32_t materialCount)
{
    if (!c.Name(&mesh->name))
        return "a mesh's name lies outside the chunk";
    if (mesh->kind > kZkMeshClipped)
        return "a mesh is of no known kind";
    if (mesh->jointCount > kMaxJoints)
        return "a mesh has more joints than one draw can send";
    int64_t joints, header, batches;
    if (!c.Table(&mesh->joints, mesh->jointCount, sizeof(ZkJoint), 4, &joints))
        return "a mesh's joints lie outside the chunk";
    for (uint32_t j = 0; j < mesh->jointCount; ++j) {
        const auto* joint = reinterpret_cast<const ZkJoint*>(c.body + joints) + j;
        if (!c.Name(&joint->name))
            return "a joint's name lies outside the chunk";
        if (joint->parent < -1 || joint->parent >= int32_t(mesh->jointCount))
            return "a joint's parent is not a joint of its mesh";
    }
    if (!c.Data(&mesh->header, kZkMeshHeaderBytes, 16, kReadOnly, &header) || header < 0)
        return "a mesh's header packet lies outside the chunk";
    if (const char* reason = CheckHeaderPacket(c, header))
        return reason;
    if (!c.Table(&mesh->batches, mesh->batchCount, sizeof(ZkMeshBatch), 4, &batches))
        return "a mesh's batches lie outside the chunk";
    const size_t firstRun = c.runs.size();
    for (uint32_t b = 0; b < mesh->batchCount; ++b) {
        const auto* batch = reinterpret_cast<const ZkMeshBatch*>(c.body + batches) + b;
        if (batch->material >= materialCount)
            return "a batch's material is not in the chunk";
        int64_t data;
        if (!c.Data(&batch->data, batch->dataSize, 16, kWritten, &data) || data < 0)
            return "a batch's packet lies outside the chunk";
        if (const char* reason = CheckBatchData(c, b, data, batch->dataSize))
            return reason;
    }
    return CheckShapes(c, mesh, firstRun);
}

// ---- Textures, palettes and materials -----------------------------------------

const char* CheckPalette(Check& c, const ZkClut* clut, uint32_t minCount)
{
    if (const char* reason = ZkClut_CheckFields(clut, minCount))
        return reason;
    int64_t entries;
    if (!c.Name(&clut->name) || !c.Data(&clut->entries, clut->entryBytes, 1, kWritten, &entries))
        return "a palette points outside the chunk";
    if (entries < 0)
        return "a palette has no entries";
    return nullptr;
}

const char* CheckTexture(Check& c, const ZkTexture* t, const ZkClut* palettes, uint32_t paletteCount)
{
    if (t->flags & kZkTextureOwnsPixels)
        return "a texture claims to own its pixels";
    if (t->parent)
        return "a texture names a parent texture";
    // Releasing it would give back a palette it does not own.
    if ((t->flags & kZkTextureEmbeddedClut) && !t->clut.Raw())
        return "a texture says its palette is embedded but has none";
    if (const char* reason = ZkTexture_CheckSizes(t))
        return reason;
    if (!c.Name(&t->name) || !c.Name(&t->clutName))
        return "a texture's name lies outside the chunk";
    int64_t pixels, clut;
    if (!c.Data(&t->pixels, t->pixelBytes, 1, kWritten, &pixels))
        return "a texture's pixels lie outside the chunk";
    if (pixels < 0 && t->pixelBytes)
        return "a texture has pixel bytes but no pixels";
    // Its palette's upload sends 16 entries for a 4-bit texture, 256 for any
    // other.
    const uint32_t minCount = t->bitsPerPixel == 4 ? 16u : 256u;
    if (!c.Table(&t->clut, t->clut.Raw() ? 1 : 0, sizeof(ZkClut), 8, &clut))
        return "a texture's palette lies outside the chunk";
    if (clut >= 0)
        return CheckPalette(c, reinterpret_cast<const ZkClut*>(c.body + clut), minCount);
    const char* wanted = c.NameAt(&t->clutName);
    if ((t->flags & kZkTextureDefaultClutMask) || !wanted)
        return nullptr;
    // The last palette of that name is the one bound.
    const ZkClut* found = nullptr;
    for (uint32_t i = 0; i < paletteCount; ++i) {
        const char* name = c.NameAt(&palettes[i].name);
        if (name && ZkString_CompareSensitive(name, wanted) == 0)
            found = &palettes[i];
    }
    if (found && found->count < minCount)
        return "a texture binds a palette too small for it";
    return nullptr;
}

const char* CheckMaterial(Check& c, const ZkMaterial* m, const ZkTexture* textures, uint32_t textureCount)
{
    if (!c.Name(&m->name) || !c.Name(&m->textureName))
        return "a material's name lies outside the chunk";
    if (m->texture)
        return "a material points at a texture of its own";
    if (((m->flags >> kZkMaterialProgramShift) & 3) > 2)
        return "a material chooses no program of the table";
    if (m->flags & kZkMaterialTextured) {
        // Relocation binds the first texture of the name.
        const char* wanted = c.NameAt(&m->textureName);
        bool bound = false;
        for (uint32_t i = 0; wanted && i < textureCount && !bound; ++i) {
            const char* name = c.NameAt(&textures[i].name);
            bound = name && ZkString_CompareSensitive(name, wanted) == 0;
        }
        if (!bound)
            return "a textured material names no texture of the chunk";
    }
    return nullptr;
}

// The pages a scene or a font draws with: its palettes, the textures on them
// and the materials on those, each checked against the table below it.
const char* CheckArt(Check& c, const uint8_t* palettes, uint32_t paletteCount, const uint8_t* textures,
                     uint32_t textureCount, const uint8_t* materials, uint32_t materialCount)
{
    const auto* paletteTable = reinterpret_cast<const ZkClut*>(palettes);
    for (uint32_t i = 0; i < paletteCount; ++i)
        if (const char* reason = CheckPalette(c, &paletteTable[i], 0))
            return reason;
    const auto* textureTable = reinterpret_cast<const ZkTexture*>(textures);
    for (uint32_t i = 0; i < textureCount; ++i)
        if (const char* reason = CheckTexture(c, &textureTable[i], paletteTable, paletteCount))
            return reason;
    const auto* materialTable = reinterpret_cast<const ZkMaterial*>(materials);
    for (uint32_t i = 0; i < materialCount; ++i)
        if (const char* reason = CheckMaterial(c, &materialTable[i], textureTable, textureCount))
            return reason;
    return nullptr;
}

// ---- Nodes and animation -------------------------------------------------------

struct Tables {
    const ZkScene* scene;
    int64_t nodes, curves, transforms, colors, meshes, materials;
    // Per node: the mesh relocation binds, and where its joint matrices lie.
    std::vector<const ZkMesh*> nodeMesh;
    std::vector<int64_t> nodeJoints;
};

const ZkMesh* MeshOf(const Check& c, const Tables& t, const ZkSceneNode* node, const char** reason)
{
    const ZkScene* s = t.scene;
    const char* meshName = c.NameAt(&node->meshName);
    if (meshName && s->meshCount > 0) {
        for (uint32_t i = 0; i < s->meshCount; ++i) {
            const ZkMesh* mesh = reinterpret_cast<const ZkMesh*>(c.body + t.meshes) + i;
            const char* name = c.NameAt(&mesh->name);
            if (name && ZkString_CompareSensitive(name, meshName) == 0)
                return mesh;
        }
        return nullptr;
    }
    int64_t at;
    if (!c.Target(&node->mesh, sizeof(ZkMesh), 4, &at) ||
        (at >= 0 && RecordIndex(t.meshes, s->meshCount, sizeof(ZkMesh), at) < 0)) {
        *reason = "a node's mesh is not a mesh of the chunk";
        return nullptr;
    }
    return at < 0 ? nullptr : reinterpret_cast<const ZkMesh*>(c.body + at);
}

// The materials a node's mesh draws with: from the node's first one, every
// batch's material and the second passes that follow it.
bool MaterialsFit(const Check& c, const Tables& t, const ZkMesh* mesh, int64_t first)
{
    const int64_t base = RecordIndex(t.materials, t.scene->materialCount, sizeof(ZkMaterial), first);
    if (base < 0)
        return false;
    const uint64_t count = t.scene->materialCount;
    const auto* materials = reinterpret_cast<const ZkMaterial*>(c.body + t.materials);
    int64_t batches;
    c.Target(&mesh->batches, 0, 1, &batches);
    for (uint32_t b = 0; b < mesh->batchCount; ++b) {
        const auto* batch = reinterpret_cast<const ZkMeshBatch*>(c.body + batches) + b;
        uint64_t m = uint64_t(base) + batch->material;
        if (m >= count)
            return false;
        while (materials[m].flags & kZkMaterialSecondPass)
            if (++m >= count)
                return false;
    }
    return true;
}

const char* CheckNode(Check& c, Tables& t, const ZkSceneNode* node)
{
    t.nodeMesh.push_back(nullptr);
    t.nodeJoints.push_back(-1);
    if (!c.Name(&node->name) || !c.Name(&node->meshName))
        return "a node's name lies outside the chunk";
    const char* reason = nullptr;
    const ZkMesh* mesh = MeshOf(c, t, node, &reason);
    if (reason)
        return reason;
    if (!mesh)
        return nullptr;
    int64_t joints, materials, weights;
    if (!c.Data(&node->jointMatrices, 64ull * mesh->jointCount, 4, kFloats, &joints) ||
        (mesh->jointCount && joints < 0))
        return "a node's joint matrices lie outside the chunk";
    t.nodeMesh.back() = mesh;
    t.nodeJoints.back() = joints;
    if (!c.Target(&node->materials, sizeof(ZkMaterial), 8, &materials) ||
        (mesh->batchCount && !MaterialsFit(c, t, mesh, materials)))
        return "a node's materials are not the chunk's";
    if (!c.Data(&node->shapeWeights, 4ull * mesh->shapeCount, 4, kFloats, &weights))
        return "a node's shape weights lie outside the chunk";
    return nullptr;
}

// A float that animation writes: in a transform or colour record, a node
// matrix or a node's joint matrices.
bool IsAnimatedFloat(const Tables& t, int64_t at)
{
    const ZkScene* s = t.scene;
    auto inRecords = [&](int64_t table, uint64_t count, uint32_t size, uint32_t from, uint32_t to) {
        if (table < 0 || at < table || uint64_t(at - table) >= count * size)
            return false;
        const int64_t within = (at - table) % size;
        return within >= from && within + 4 <= to;
    };
    if (inRecords(t.transforms, s->transformCount, sizeof(ZkSceneTransform), 8, 44) ||
        inRecords(t.colors, s->colorCount, sizeof(ZkSceneColor), 4, 20) ||
        inRecords(t.nodes, s->nodeCount, sizeof(ZkSceneNode), 32, 96))
        return true;
    for (size_t i = 0; i < t.nodeMesh.size(); ++i) {
        const int64_t joints = t.nodeJoints[i];
        if (t.nodeMesh[i] && joints >= 0 && at >= joints && at + 4 <= joints + 64 * int64_t(t.nodeMesh[i]->jointCount))
            return true;
    }
    return false;
}

// A 4 x 4 matrix a transform record builds: a node's matrix or one of its
// joint matrices.
bool IsTargetMatrix(const Tables& t, int64_t at)
{
    const ZkScene* s = t.scene;
    if (t.nodes >= 0 && at >= t.nodes + 32 && RecordIndex(t.nodes, s->nodeCount, sizeof(ZkSceneNode), at - 32) >= 0)
        return true;
    for (size_t i = 0; i < t.nodeMesh.size(); ++i)
        if (t.nodeMesh[i] && RecordIndex(t.nodeJoints[i], t.nodeMesh[i]->jointCount, 64, at) >= 0)
            return true;
    return false;
}

const char* CheckAnimation(Check& c, const Tables& t)
{
    const ZkScene* s = t.scene;
    for (uint32_t i = 0; i < s->curveCount; ++i) {
        const auto* curve = reinterpret_cast<const ZkCurve*>(c.body + t.curves) + i;
        int64_t times, coefficients;
        if (!c.Name(&curve->name))
            return "a curve's name lies outside the chunk";
        if (curve->keyCount == 0)
            return "a curve has no keys";
        if (!c.Data(&curve->keyTimes, 2ull * curve->keyCount, 2, kReadOnly, &times) || times < 0 ||
            !c.Data(&curve->coefficients, 16ull * curve->keyCount, 4, kReadOnly, &coefficients) || coefficients < 0)
            return "a curve's keys lie outside the chunk";
    }
    int64_t curves, targets, cache;
    if (!c.Table(&s->channelCurves, s->channelCount, 4, 4, &curves) ||
        !c.Table(&s->channelTargets, s->channelCount, 4, 4, &targets) ||
        !c.Data(&s->keyCache, 2ull * s->channelCount, 2, kWritten, &cache) || (s->channelCount && cache < 0))
        return "the channels lie outside the chunk";
    for (uint32_t i = 0; i < s->channelCount; ++i) {
        int64_t curve, target;
        const void* curveField = c.body + curves + 4 * i;
        const void* targetField = c.body + targets + 4 * i;
        if (!c.Target(curveField, sizeof(ZkCurve), 4, &curve) ||
            RecordIndex(t.curves, s->curveCount, sizeof(ZkCurve), curve) < 0)
            return "a channel's curve is not a curve of the chunk";
        if (!c.Target(targetField, 4, 4, &target) || target < 0 || !IsAnimatedFloat(t, target))
            return "a channel drives something that is not animated";
    }
    for (uint32_t i = 0; i < s->transformCount; ++i) {
        const auto* transform = reinterpret_cast<const ZkSceneTransform*>(c.body + t.transforms) + i;
        int64_t target;
        if (!c.Target(&transform->target, 64, 4, &target) || target < 0 || !IsTargetMatrix(t, target))
            return "a transform builds something that is not a node or joint matrix";
    }
    for (uint32_t i = 0; i < s->colorCount; ++i) {
        const auto* color = reinterpret_cast<const ZkSceneColor*>(c.body + t.colors) + i;
        int64_t material;
        if (!c.Target(&color->material, sizeof(ZkMaterial), 8, &material) ||
            RecordIndex(t.materials, s->materialCount, sizeof(ZkMaterial), material) < 0)
            return "a colour record's material is not a material of the chunk";
    }
    return nullptr;
}

const char* CheckScene(const uint8_t* body, uint32_t size)
{
    Check c{body, size, {}, {}};
    if (size < sizeof(ZkResItem))
        return "its item record lies outside the chunk";
    c.Add(0, sizeof(ZkResItem), kWritten);
    const auto* item = reinterpret_cast<const ZkResItem*>(body);
    int64_t at;
    if (!c.Name(&item->name) || !c.Table(&item->data, 1, sizeof(ZkScene), 4, &at))
        return "its scene record lies outside the chunk";
    const auto* s = reinterpret_cast<const ZkScene*>(body + at);
    if (!c.Name(&s->name))
        return "its name lies outside the chunk";

    Tables t{s, -1, -1, -1, -1, -1, -1, {}, {}};
    int64_t cameras, lights, textures, palettes, fontRecords;
    if (!c.Table(&s->nodes, s->nodeCount, sizeof(ZkSceneNode), 4, &t.nodes) ||
        !c.Table(&s->curves, s->curveCount, sizeof(ZkCurve), 4, &t.curves) ||
        !c.Table(&s->transforms, s->transformCount, sizeof(ZkSceneTransform), 4, &t.transforms) ||
        !c.Table(&s->colors, s->colorCount, sizeof(ZkSceneColor), 4, &t.colors) ||
        !c.Table(&s->cameras, s->cameraCount, sizeof(ZkSceneCamera), 4, &cameras) ||
        !c.Table(&s->lights, s->lightCount, sizeof(ZkSceneLight), 4, &lights) ||
        !c.Table(&s->meshes, s->meshCount, sizeof(ZkMesh), 4, &t.meshes) ||
        !c.Table(&s->materials, s->materialCount, sizeof(ZkMaterial), 8, &t.materials) ||
        !c.Table(&s->textures, s->textureCount, sizeof(ZkTexture), 4, &textures) ||
        !c.Table(&s->palettes, s->paletteCount, sizeof(ZkClut), 8, &palettes) ||
        !c.Table(&s->fontRecords, s->fontRecordCount, sizeof(ZkFontSceneRecord), 4, &fontRecords))
        return "a table lies outside the chunk";

    if (const char* reason = CheckArt(c, body + palettes, s->paletteCount, body + textures, s->textureCount,
                                      body + t.materials, s->materialCount))
        return reason;
    for (uint32_t i = 0; i < s->meshCount; ++i)
        if (const char* reason = CheckMesh(c, reinterpret_cast<const ZkMesh*>(body + t.meshes) + i, s->materialCount))
            return reason;
    for (uint32_t i = 0; i < s->nodeCount; ++i)
        if (const char* reason = CheckNode(c, t, reinterpret_cast<const ZkSceneNode*>(body + t.nodes) + i))
            return reason;
    for (uint32_t i = 0; i < s->cameraCount; ++i)
        if (!c.Name(&reinterpret_cast<const ZkSceneCamera*>(body + cameras)[i].name))
            return "a camera's name lies outside the chunk";
    for (uint32_t i = 0; i < s->lightCount; ++i)
        if (!c.Name(&reinterpret_cast<const ZkSceneLight*>(body + lights)[i].name))
            return "a light's name lies outside the chunk";
    for (uint32_t i = 0; i < s->fontRecordCount; ++i) {
        const auto* record = reinterpret_cast<const ZkFontSceneRecord*>(body + fontRecords) + i;
        if (!c.Name(&record->name) || !c.Name(&record->typeName))
            return "a marker's name lies outside the chunk";
    }
    if (const char* reason = CheckAnimation(c, t))
        return reason;
    if (!c.Disjoint())
        return "its records overlap one another or the data written at run time";
    return nullptr;
}

// A font: its pages as a scene's textures and materials, and its ranges with
// their glyph tables. A glyph's page is not checked here: drawing takes a
// glyph whose page the font lacks for a character without glyph.
const char* CheckFont(const uint8_t* body, uint32_t size)
{
    Check c{body, size, {}, {}};
    if (size < sizeof(ZkResItem))
        return "its item record lies outside the chunk";
    c.Add(0, sizeof(ZkResItem), kWritten);
    const auto* item = reinterpret_cast<const ZkResItem*>(body);
    int64_t at;
    if (!c.Name(&item->name) || !c.Table(&item->data, 1, sizeof(ZkFont), 4, &at))
        return "its font record lies outside the chunk";
    const auto* f = reinterpret_cast<const ZkFont*>(body + at);
    int64_t materials, textures, palettes, ranges;
    if (!c.Table(&f->materials, f->materialCount, sizeof(ZkMaterial), 8, &materials) ||
        !c.Table(&f->textures, f->textureCount, sizeof(ZkTexture), 4, &textures) ||
        !c.Table(&f->palettes, f->paletteCount, sizeof(ZkClut), 8, &palettes) ||
        !c.Table(&f->ranges, f->rangeCount, sizeof(ZkFontRange), 4, &ranges))
        return "a table lies outside the chunk";
    if (const char* reason = CheckArt(c, body + palettes, f->paletteCount, body + textures, f->textureCount,
                                      body + materials, f->materialCount))
        return reason;
    const auto* rangeTable = reinterpret_cast<const ZkFontRange*>(body + ranges);
    for (uint32_t i = 0; i < f->rangeCount; ++i) {
        const ZkFontRange& r = rangeTable[i];
        if (r.last < r.first)
            return "a range ends before it starts";
        int64_t glyphs;
        if (!c.Table(&r.glyphs, uint64_t(r.last - r.first) + 1, sizeof(ZkGlyph), 4, &glyphs))
            return "a range's glyphs lie outside the chunk";
    }
    if (!c.Disjoint())
        return "its records overlap one another";
    return nullptr;
}

} // namespace

const char* ZkScene_CheckChunk(const uint8_t* body, uint32_t size) { return CheckScene(body, size); }
const char* ZkFont_CheckChunk(const uint8_t* body, uint32_t size) { return CheckFont(body, size); }
