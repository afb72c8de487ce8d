// The mesh vertex walk: batch packets laid out code by code, their streams
// decoded, the callback's changes packed back, and packets that lie about
// their sizes read no further than their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkmeshvertex.h"

namespace {

constexpr uint32_t kStmodOffset = 0x05000001u, kStmodNormal = 0x05000000u;
constexpr uint32_t kMscal = 0x14000000u, kStcycl31 = 0x01000103u, kDirect = 0x50000001u;

uint32_t Unpack(uint32_t format, uint32_t num, uint32_t address) { return (0x60u | format) << 24 | num << 16 | address; }
uint32_t Bits(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}

// A batch packet: a CNT tag over the words (its first two in the tag's upper
// half), padded to whole quadwords, then a RET tag; kept in static memory
// so that its address fits the batch's 4-byte field.
struct Packet {
    alignas(16) uint8_t bytes[4096];
    uint32_t size = 0;
};
Packet s_packet;
alignas(16) uint8_t s_header[kZkMeshHeaderBytes];
ZkMeshBatch s_batches[2];

void Build(const std::vector<uint32_t>& words, uint32_t qwcOverride = 0)
{
    std::vector<uint32_t> w = words;
    while (w.size() < 2 || (w.size() - 2) % 4)
        w.push_back(0);
    const uint32_t qwc = uint32_t(w.size() - 2) / 4;
    std::memset(s_packet.bytes, 0, sizeof s_packet.bytes);
    const uint32_t tag = (qwcOverride ? qwcOverride : qwc) | 0x10000000u;
    std::memcpy(s_packet.bytes, &tag, 4);
    std::memcpy(s_packet.bytes + 8, w.data(), w.size() * 4);
    const uint32_t ret = 0x60000000u;
    std::memcpy(s_packet.bytes + 16 + qwc * 16, &ret, 4);
    s_packet.size = 16 + qwc * 16 + 16;
}

// A mesh of the kind with one or two batches over the packet, scale and
// pivot in its header.
ZkMesh MakeMesh(uint32_t kind, const float scale[3] = nullptr, const float pivot[3] = nullptr, uint32_t batches = 1,
                uint32_t material1 = 0)
{
    std::memset(s_header, 0, sizeof s_header);
    for (int k = 0; k < 3; ++k) {
        const uint32_t s = Bits(scale ? scale[k] : 1.0f), p = Bits(pivot ? pivot[k] : 0.0f);
        std::memcpy(s_header + 4 + 4 * k, &s, 4);
        std::memcpy(s_header + 20 + 4 * k, &p, 4);
    }
    ZkMesh mesh{};
    mesh.kind = kind;
    mesh.header = s_header;
    for (uint32_t i = 0; i < 2; ++i) {
        s_batches[i] = {};
        s_batches[i].material = i == 0 ? 0 : material1;
        s_batches[i].uvDivisor = 1.0f;
        s_batches[i].data = s_packet.bytes;
        s_batches[i].dataSize = s_packet.size;
    }
    mesh.batchCount = batches;
    mesh.batches = s_batches;
    return mesh;
}

struct Seen {
    float position[3];
    float uv[2];
    int normalCount;
    float values[4];
    bool hasColor;
};

struct Visit {
    std::vector<Seen> seen;
    int stopAfter = -1;          // answer 0 on this visit
    bool setValues = false;
    float set[4] = {0, 0, 0, 0};
};

bool Record(float* p, int, float* uv, int, float* normal, int normalCount, float* color, void* user)
{
    auto* v = static_cast<Visit*>(user);
    Seen s{};
    std::memcpy(s.position, p, sizeof s.position);
    std::memcpy(s.uv, uv, sizeof s.uv);
    s.normalCount = normalCount;
    float* values = normal ? normal : color;
    for (int k = 0; k < (normal ? normalCount : 4); ++k)
        s.values[k] = values[k];
    s.hasColor = color != nullptr;
    v->seen.push_back(s);
    if (v->setValues)
        for (int k = 0; k < (normal ? normalCount : 4); ++k)
            values[k] = v->set[k];
    return int(v->seen.size()) != v->stopAfter;
}

// A lit group of n vertices: float uvs (masked V2-32 as the data set writes
// them), V3-8 normals and V4-16 positions in offset mode.
void LitGroup(std::vector<uint32_t>* w, uint32_t n, uint8_t normalByte, uint16_t q)
{
    w->push_back(Unpack(0x4, n, 0x8000u | 3) | 0x10000000u);
    for (uint32_t i = 0; i < n; ++i) {
        w->push_back(Bits(0.25f * float(i)));
        w->push_back(Bits(0.5f));
    }
    w->push_back(kStmodOffset);
    w->push_back(Unpack(0xA, n, 0xC000u | 4));
    std::vector<uint8_t> bytes(3 * n, normalByte);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4 && i + k < bytes.size(); ++k)
            v |= uint32_t(bytes[i + k]) << (8 * k);
        w->push_back(v);
    }
    w->push_back(Unpack(0xD, n, 0xC000u | 5));
    for (uint32_t i = 0; i < n; ++i) {
        w->push_back(uint32_t(q + i) | uint32_t(q) << 16);
        w->push_back(uint32_t(q));
    }
    w->push_back(kStmodNormal);
}

TEST(MeshVertexWalk, LitGroupsDecodeQuantisedPositionsUvsAndNormalsAndPackChangedNormalsBack)
{
    std::vector<uint32_t> w = {kStcycl31, Unpack(0x4, 1, 84), Bits(1.0f), Bits(0.0f)};
    LitGroup(&w, 3, 192, 100);   // normal byte 192: 1.0
    w.push_back(kMscal);
    Build(w);
    // The data set's quantiser: the row's 131072 + q / 64, times 64 x step,
    // plus min - 131072 x scale, gives min + q x step.
    const float scale[3] = {64.0f * 0.5f, 64.0f * 0.25f, 64.0f};
    const float pivot[3] = {-10.0f - 131072.0f * scale[0], 2.0f - 131072.0f * scale[1], -131072.0f * scale[2]};
    ZkMesh mesh = MakeMesh(kZkMeshLit, scale, pivot);
    Visit v;
    v.setValues = true;
    v.set[0] = -2.0f;
    v.set[1] = 5.0f;      // past the byte's range
    v.set[2] = 0.5f;
    ZkMesh_ForEachVertex(&mesh, 0, Record, &v);
    ASSERT_EQ(v.seen.size(), 3u) << "the UNPACK to the mesh's uv scale is no vertex stream";
    for (uint32_t i = 0; i < 3; ++i) {
        const Seen& s = v.seen[i];
        EXPECT_FLOAT_EQ(s.position[0], -10.0f + 0.5f * float(100 + i));
        EXPECT_FLOAT_EQ(s.position[1], 2.0f + 0.25f * 100.0f);
        EXPECT_FLOAT_EQ(s.position[2], 100.0f);
        EXPECT_FLOAT_EQ(s.uv[0], 0.25f * float(i));
        EXPECT_FLOAT_EQ(s.uv[1], 0.5f);
        EXPECT_EQ(s.normalCount, 3);
        EXPECT_FALSE(s.hasColor);
        EXPECT_FLOAT_EQ(s.values[0], 1.0f);
    }
    // The normals were written back: -2 -> 0, 5 -> 255 (clamped), 0.5 -> 160.
    Visit again;
    ZkMesh_ForEachVertex(&mesh, 0, Record, &again);
    ASSERT_EQ(again.seen.size(), 3u);
    EXPECT_FLOAT_EQ(again.seen[2].values[0], -2.0f);
    EXPECT_FLOAT_EQ(again.seen[2].values[1], 255.0f / 64.0f - 2.0f);
    EXPECT_FLOAT_EQ(again.seen[2].values[2], 0.5f);
}

TEST(MeshVertexWalk, AStopEndsOnlyTheCurrentGroupAndOtherMaterialsAreNotWalked)
{
    std::vector<uint32_t> w = {kStcycl31};
    LitGroup(&w, 3, 128, 0);
    LitGroup(&w, 2, 128, 50);
    Build(w);
    ZkMesh mesh = MakeMesh(kZkMeshLit, nullptr, nullptr, 2, 7);
    Visit v;
    v.stopAfter = 1;
    ZkMesh_WalkBatch(&mesh, &s_batches[0], Record, &v);
    ASSERT_EQ(v.seen.size(), 3u) << "one of the first group, both of the second";
    EXPECT_FLOAT_EQ(v.seen[1].position[0], 131072.0f + 50.0f / 64.0f);

    Visit byMaterial;
    ZkMesh_ForEachVertex(&mesh, 7, Record, &byMaterial);
    EXPECT_EQ(byMaterial.seen.size(), 5u) << "only the second batch has material 7";
}

// Unlit colours: what each callback value packs back to.
TEST(MeshVertexWalk, ColoursArePackedBackClampedInTheirOwnFormat)
{
    struct Case {
        uint32_t format;
        float set[4];
        uint32_t packed;     // the vertex's colour word (V4-5: low half)
    } cases[] = {
        {0xE, {2.0f, 0.5f, 0.0f, 1.0f}, 0x80004000u | 0xFFu},
        {0xE, {-1.0f, 1.0f, 0.25f, 0.0f}, 0x00208000u},
        {0xF, {2.0f, 1.0f, 0.0f, 0.6f}, 0x8000u | 16u << 5 | 31u},
        {0xF, {0.5f, 0.0f, 1.5f, 0.4f}, 24u << 10 | 8u},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> w = {Unpack(0x4, 1, 0x8000u | 1), Bits(0.0f), Bits(0.0f)};
        w.push_back(Unpack(c.format, 1, 0xC000u | 2));
        w.push_back(c.format == 0xE ? 0x80808080u : 0x8000u | 16u << 10 | 16u << 5 | 16u);
        w.push_back(Unpack(0xC, 1, 0x8000u | 3));
        for (float f : {1.0f, 2.0f, 3.0f, 1.0f})
            w.push_back(Bits(f));
        Build(w);
        ZkMesh mesh = MakeMesh(kZkMeshUnlit);
        Visit v;
        v.setValues = true;
        std::memcpy(v.set, c.set, sizeof v.set);
        ZkMesh_ForEachVertex(&mesh, 0, Record, &v);
        ASSERT_EQ(v.seen.size(), 1u) << c.format;
        EXPECT_TRUE(v.seen[0].hasColor);
        EXPECT_FLOAT_EQ(v.seen[0].position[1], 2.0f) << "float positions as stored";
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(v.seen[0].values[k], 1.0f) << c.format << " channel " << k;
        uint32_t word;
        std::memcpy(&word, s_packet.bytes + 8 + 4 * 4, 4);
        if (c.format == 0xF)
            word &= 0xFFFFu;
        EXPECT_EQ(word, c.packed) << c.format;
    }
}

// Streams the mesh's kind does not take, and groups with neither normals nor
// colours, are not visited.
TEST(MeshVertexWalk, GroupsWithoutNormalOrColourForTheMeshKindAreSkipped)
{
    std::vector<uint32_t> w = {kStmodOffset, Unpack(0xE, 1, 0xC000u | 2), 0x80808080u, kStmodNormal,
                               Unpack(0xC, 1, 3), Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(1.0f)};
    Build(w);
    ZkMesh unlit = MakeMesh(kZkMeshUnlit);
    Visit v;
    ZkMesh_ForEachVertex(&unlit, 0, Record, &v);
    EXPECT_TRUE(v.seen.empty()) << "V4-8 in offset mode is a normal, and unlit meshes have none";
    ZkMesh lit = MakeMesh(kZkMeshLit);
    ZkMesh_ForEachVertex(&lit, 0, Record, &v);
    ASSERT_EQ(v.seen.size(), 1u);
    EXPECT_EQ(v.seen[0].normalCount, 4);
}

// Hostile packets: a code the walk does not know ends it; an UNPACK whose
// data would pass the packet (or the batch's bytes) is not read.
TEST(MeshVertexWalk, TheWalkEndsAtAnUnknownCodeAndNeverReadsPastThePacket)
{
    std::vector<uint32_t> good = {Unpack(0xE, 1, 2), 0x80808080u, Unpack(0xC, 1, 3),
                                  Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(1.0f)};
    std::vector<uint32_t> w = {kDirect, 0, 0, 0, 0};
    w.insert(w.end(), good.begin(), good.end());
    Build(w);
    ZkMesh mesh = MakeMesh(kZkMeshUnlit);
    Visit v;
    ZkMesh_ForEachVertex(&mesh, 0, Record, &v);
    EXPECT_TRUE(v.seen.empty()) << "DIRECT ends the walk";

    // 255 positions claimed in a packet of a few quadwords.
    Build({Unpack(0xE, 255, 2), 0x80808080u, Unpack(0xC, 255, 3), Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(1.0f)});
    mesh = MakeMesh(kZkMeshUnlit);
    ZkMesh_ForEachVertex(&mesh, 0, Record, &v);
    EXPECT_TRUE(v.seen.empty());

    // A tag claiming more quadwords than the batch holds: bounded by its size.
    Build(good, 200);
    mesh = MakeMesh(kZkMeshUnlit);
    s_batches[0].dataSize = 16;
    ZkMesh_ForEachVertex(&mesh, 0, Record, &v);
    EXPECT_TRUE(v.seen.empty());
    s_batches[0].dataSize = s_packet.size;
    ZkMesh_ForEachVertex(&mesh, 0, Record, &v);
    EXPECT_EQ(v.seen.size(), 1u);
}

} // namespace
