/*
 * Turns a SceneDesc into one block of bytes with the ZkScene, its tables, its names and the DMA
 * packets that draw its meshes. SceneWriter_BuildScene reserves the tables first, so that records
 * can point at one another, then fills them in turn. Meshes go through BuildMesh, where BuildBatch
 * cuts strips into pieces that fit VU1 memory and BatchBuild writes their VIF codes. Nodes must be
 * placed before the transforms and channels that aim at their joint matrices. The other public
 * functions wrap a block as a package chunk or make curves, lights and cameras.
 */
#include "lib/scene_writer.h"
#include "lib/place_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"
#include "Platform/gs/dma.h"
#include "Platform/gs/vif.h"
#include "Platform/gs/vu1.h"

namespace {

// Stands for "no such record". Offset 0 cannot do so, because the ZkScene itself lies there.
constexpr size_t kNone = size_t(-1);

// Rounds up to a multiple of a, which need not be a power of two but must not be 0: Align(17, 16)
// is 32.
size_t Align(size_t v, size_t a) { return (v + a - 1) / a * a; }

// The data block being written: records reserved in place, names appended
// once each, pointers written self-relative.
struct Block {
    std::vector<uint8_t> b;
    std::map<std::string, size_t> names;

    // Returns an offset and not a pointer, because the next Reserve may move the buffer. New bytes
    // and the padding before them are zero, so a field that is never written reads as 0 or null.
    // Reserve(0, 16) just aligns the end and tells where it is.
    size_t Reserve(size_t bytes, size_t align)
    {
        const size_t at = Align(b.size(), align);
        b.resize(at + bytes, 0);
        return at;
    }
    void Put(size_t at, const void* data, size_t n) { std::memcpy(b.data() + at, data, n); }
    void U16(size_t at, uint32_t v)
    {
        const uint16_t x = uint16_t(v);
        Put(at, &x, 2);
    }
    void U32(size_t at, uint32_t v) { Put(at, &v, 4); }
    void F32(size_t at, float v) { Put(at, &v, 4); }
    uint32_t GetU32(size_t at) const
    {
        uint32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
    // Stores the distance from the field plus 1, which keeps 0 free for null. A field at 16
    // pointing to 100 holds 85. A target before the field wraps round in 32 bits: from 100 back to
    // 16 gives 0xFFFFFFAD. For kNone the field keeps its zero.
    void Ptr(size_t field, size_t target)
    {
        if (target != kNone)
            U32(field, uint32_t(target - field + 1));
    }
    // The source must not lie inside b, since Reserve may reallocate before Put reads it. An empty
    // source still yields a valid aligned offset; the copy is skipped because an empty vector may
    // hand over a null pointer.
    size_t Append(const void* data, size_t n, size_t align)
    {
        const size_t at = Reserve(n, align);
        if (n)
            Put(at, data, n);
        return at;
    }
    // An empty name has no string at all, so its pointer stays null. Names land unaligned between
    // the records; the next Reserve restores the alignment it needs.
    size_t Name(const std::string& s)
    {
        if (s.empty())
            return kNone;
        auto it = names.find(s);
        if (it != names.end())
            return it->second;
        const size_t at = Append(s.c_str(), s.size() + 1, 1);
        names[s] = at;
        return at;
    }
    void NamePtr(size_t field, const std::string& s) { Ptr(field, Name(s)); }
};

// ---- Batch packets -------------------------------------------------------------

struct Stream {
    // The packet's words in order, without DMA tags. Packet() adds those at the end, yet
    // NextOffset() already counts the first one.
    std::vector<uint32_t> w;
    void Code(uint32_t c) { w.push_back(c); }
    void Word(uint32_t v) { w.push_back(v); }
    void Float(float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        w.push_back(v);
    }
    // Packs little-endian and fills the last word with zeros, because the data of an UNPACK ends
    // on a word boundary: 9 bytes take three words.
    void Bytes(const std::vector<uint8_t>& bytes)
    {
        for (size_t i = 0; i < bytes.size(); i += 4) {
            uint32_t v = 0;
            for (size_t k = 0; k < 4 && i + k < bytes.size(); ++k)
                v |= uint32_t(bytes[i + k]) << (8 * k);
            w.push_back(v);
        }
    }
    // Lower half first; an odd count leaves the upper half of the last word zero.
    void Halves(const std::vector<uint16_t>& h)
    {
        for (size_t i = 0; i < h.size(); i += 2)
            w.push_back(h[i] | (i + 1 < h.size() ? uint32_t(h[i + 1]) << 16 : 0u));
    }
    // The byte offset in the packet of the next word: the first two words
    // ride in the CNT tag's upper half.
    uint32_t NextOffset() const { return w.size() < 2 ? 8 + 4 * uint32_t(w.size()) : 16 + 4 * uint32_t(w.size() - 2); }
};

constexpr uint32_t kTops = kUnpackAddTops;
constexpr uint32_t kUnsigned = kUnpackUnsigned;

// NUM has eight bits. A count of 256 becomes 0, which the VIF reads as 256; anything larger would
// be cut short.
uint32_t Unpack(uint32_t format, uint32_t num, uint32_t imm) { return VifCode(kVifUnpack | format, num & 0xFF, imm); }
// CL goes in the low byte and WL in the next. Cycle(3, 1) writes one quadword and skips two;
// Cycle(1, 1) writes without gaps.
uint32_t Cycle(uint32_t cl, uint32_t wl) { return VifCode(kVifStcycl, 0, cl | wl << 8); }

// Wraps the words as a piece of DMA chain to be called: a CNT tag, the data, then a RET tag that
// goes back to the caller. Zero words, which are VIF NOPs, fill up the two places in the CNT tag
// and then the last quadword. Seven words are padded to ten: two in the tag and eight in two
// quadwords, so QWC is 2 and the packet is 16 + 32 + 16 = 64 bytes.
std::vector<uint8_t> Packet(const Stream& s)
{
    std::vector<uint32_t> words = s.w;
    while (words.size() < 2)
        words.push_back(0);
    while ((words.size() - 2) % 4)
        words.push_back(0);
    const uint32_t qwc = uint32_t(words.size() - 2) / 4;
    std::vector<uint8_t> out(16 + qwc * 16 + 16, 0);
    const uint64_t cnt = uint64_t(qwc) | uint64_t(kDmaCnt) << 28;
    std::memcpy(out.data(), &cnt, 8);
    std::memcpy(out.data() + 8, words.data(), words.size() * 4);
    const uint64_t ret = uint64_t(kDmaRet) << 28;
    std::memcpy(out.data() + 16 + qwc * 16, &ret, 8);
    return out;
}

// Positions: floats, or 16-bit steps of the mesh's box (VU1 reads 131072 +
// q / 64 through the offset row and the header's scale and pivot undo it).
struct Quantiser {
    bool on = false;
    float min[3] = {0, 0, 0};
    float step[3] = {1, 1, 1};

    // Clamps to the 16-bit range, so rounding at the edge of the box cannot wrap to the opposite
    // side.
    uint16_t Q(int axis, float v) const
    {
        const float q = std::round((v - min[axis]) / step[axis]);
        return uint16_t(q < 0 ? 0 : (q > 65535 ? 65535 : q));
    }
    // A float near 131072 has steps of 1/64, so adding the integer q to its bits gives 131072 + q
    // / 64. Multiplied by 64 * step this is 131072 * Scale + q * step, and the pivot then takes
    // off the first part and adds min, leaving min + q * step. Without quantising, scale 1 and
    // pivot 0 leave the floats as they are.
    float Scale(int axis) const { return on ? 64.0f * step[axis] : 1.0f; }
    float Pivot(int axis) const { return on ? min[axis] - 131072.0f * Scale(axis) : 0.0f; }
};

// Refers to a vertex by its place and does not copy it, since one vertex may go out twice when a
// strip is split and shapes must find both copies.
struct VertexRef {
    uint32_t strip, vertex;
    bool restart;        // first vertex of a strip after the first in the packet
};

// Vertices that can share one matrix row in the header: same joint, same second joint and exactly
// the same weight. The weight belongs to the key because LitBatch writes it once for the whole
// group.
struct GroupKey {
    int joint, joint2;
    float weight2;
    bool operator<(const GroupKey& o) const
    {
        if (joint != o.joint)
            return joint < o.joint;
        if (joint2 != o.joint2)
            return joint2 < o.joint2;
        return weight2 < o.weight2;
    }
    bool operator==(const GroupKey& o) const { return joint == o.joint && joint2 == o.joint2 && weight2 == o.weight2; }
};

// For an unblended vertex the second joint and weight are set to fixed values, so a leftover
// weight2 cannot split a group.
GroupKey KeyOf(const SceneVertex& v)
{
    return v.joint2 >= 0 ? GroupKey{v.joint, v.joint2, v.weight2} : GroupKey{v.joint, -1, 0.0f};
}

// Maps -1, 0 and 1 to 64, 128 and 192, in steps of 1/64. The bytes are unpacked with the same
// offset mode as quantised positions, where one integer step also counts 1/64.
uint8_t NormalByte(float n)
{
    const float b = std::round((n + 2.0f) * 64.0f);
    return uint8_t(b < 0 ? 0 : (b > 255 ? 255 : b));
}

// Fixed point with 32768 for 1.0, so 0.25 becomes 8192. Since 32768 does not fit a signed 16-bit
// number, the header is unpacked as unsigned.
uint16_t Weight(float w)
{
    const float f = std::round(w * 32768.0f);
    return uint16_t(f < 0 ? 0 : (f > 32768 ? 32768 : f));
}

// Writes the packet of one SceneBatch, which may hold several runs of the VU1 driver. The three
// pointers are borrowed and must outlive the calls that write batches. The positions map is filled
// only for quantised meshes, which are the ones with shapes.
struct BatchBuild {
    const SceneMesh* mesh;
    const SceneBatch* batch;
    const Quantiser* quant;
    Stream s;
    // True until the first run is written. That run starts the driver at its address, later ones
    // resume it.
    bool first = true;
    // Where each strip vertex's positions went (byte offsets in the packet).
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> positions;

    const SceneVertex& V(const VertexRef& r) const { return batch->strips[r.strip].vertices[r.vertex]; }

    void Positions(const std::vector<VertexRef>& refs, uint32_t imm)
    {
        const uint32_t n = uint32_t(refs.size());
        if (quant->on) {
            // The mode stays on until changed, so it is switched off again after the data;
            // otherwise the next UNPACK would have the offset row added too.
            s.Code(VifCode(kVifStmod, 0, 1));
            s.Code(Unpack(kUnpackV4_16, n, imm | kUnsigned));
            std::vector<uint16_t> h;
            for (const VertexRef& r : refs) {
                // The UNPACK code is already in the stream and the halves are not, so NextOffset()
                // is where the first half will go. Each vertex takes four halves: if the data
                // starts at 60, the third vertex is at 76.
                positions[{r.strip, r.vertex}].push_back(s.NextOffset() + uint32_t(h.size()) * 2);
                for (int a = 0; a < 3; ++a)
                    h.push_back(quant->Q(a, V(r).position[a]));
                h.push_back(0);
            }
            s.Halves(h);
            s.Code(VifCode(kVifStmod, 0, 0));
            return;
        }
        s.Code(Unpack(kUnpackV4_32, n, imm));
        for (const VertexRef& r : refs) {
            for (int a = 0; a < 3; ++a)
                s.Float(V(r).position[a]);
            s.Float(1.0f);
        }
    }

    void Colors(const std::vector<VertexRef>& refs, uint32_t imm)
    {
        s.Code(Unpack(kUnpackV4_8, uint32_t(refs.size()), imm | kUnsigned));
        std::vector<uint8_t> bytes;
        for (const VertexRef& r : refs)
            bytes.insert(bytes.end(), V(r).color, V(r).color + 4);
        s.Bytes(bytes);
    }

    void Uvs(const std::vector<VertexRef>& refs, uint32_t imm, bool masked)
    {
        // The masked form writes into quadwords that already hold an output address from LitBatch,
        // and the mask keeps the address from being overwritten.
        s.Code(Unpack(kUnpackV2_32 | (masked ? kUnpackMasked : 0), uint32_t(refs.size()), imm));
        for (const VertexRef& r : refs) {
            s.Float(V(r).uv[0]);
            s.Float(V(r).uv[1]);
        }
    }

    void Begin(uint32_t base)
    {
        // Waits for the running microprogram, because every batch uses the same memory and would
        // otherwise overwrite input still being read.
        s.Code(VifCode(kVifFlushe));
        // BASE has to come before OFFSET: writing OFFSET resets TOPS to BASE. With an offset of 0
        // the two buffers coincide, and the UNPACKs marked kTops all count from base.
        s.Code(VifCode(kVifBase, 0, base));
        s.Code(VifCode(kVifOffset, 0, 0));
        s.Code(Cycle(1, 1));
    }

    // One batch of the lit driver: the header, then a matrix group per
    // joint key with its vertices.
    void LitBatch(const std::vector<VertexRef>& out)
    {
        // A mesh without joints still counts as one, as it does in BatchCapacity. The two sums
        // must agree or a full batch would run past the memory it was measured for.
        const uint32_t joints = uint32_t(std::max<size_t>(mesh->joints.size(), 1));
        const uint32_t base = kZkVu1Joints + kZkVu1JointStride * joints;
        // Sorts positions in out, not the vertices, so that each input can still be sent to the
        // place its vertex has in the strip. The sort is stable: vertices with equal keys keep
        // their strip order.
        std::vector<uint32_t> order(out.size());
        for (uint32_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](uint32_t a, uint32_t b) { return KeyOf(V(out[a])) < KeyOf(V(out[b])); });
        // A group is a stretch of equal keys. With joints 0, 1, 0 and then 1 blended with 0, the
        // order becomes 0, 2, 1, 3 and there are three groups.
        std::vector<std::pair<size_t, size_t>> groups;   // ranges of `order`
        for (size_t i = 0; i < order.size(); ++i)
            if (i == 0 || !(KeyOf(V(out[order[i]])) == KeyOf(V(out[order[i - 1]]))))
                groups.push_back({i, i + 1});
            else
                groups.back().second = i + 1;
        uint32_t blends = 0;
        for (const auto& g : groups)
            blends += V(out[order[g.first]]).joint2 >= 0 ? 1 : 0;
        std::vector<uint32_t> hides;
        for (uint32_t i = 0; i < out.size(); ++i)
            if (out[i].restart)
                hides.push_back(i);
        // Four output addresses fit a quadword: no restarts take no entry, five take two.
        const uint32_t hideEntries = uint32_t(hides.size() + 3) / 4;
        const uint32_t n = uint32_t(out.size());
        // VU1 memory from base holds the header, three quadwords of input a vertex, the GIF tag
        // and three of output a vertex. Take eight vertices on one joint in two strips: the header
        // has 2 + 1 + 0 + 1 = 4 quadwords, inputs start at base + 4 and the tag is at base + 28.
        // The second strip's first vertex, number 4, goes out at base + 41.
        const uint32_t headerQwords = 2 + uint32_t(groups.size()) + blends + hideEntries;
        const uint32_t inputs = base + headerQwords;
        const uint32_t tag = inputs + 3 * n;
        auto output = [&](uint32_t i) { return tag + 1 + 3 * i; };

        // The first four values are one quadword, the next four another. n | 0x8000 is the low
        // half of a GIF tag: NLOOP with the EOP bit set. The seventh value is the address of the
        // restart list, behind the group and blend rows.
        std::vector<uint16_t> header = {0, 0, 0, uint16_t(hideEntries), uint16_t(n | 0x8000u), uint16_t(tag),
                                        uint16_t(base + 2 + groups.size() + blends), 0};
        // A group row has the matrix address, the address of its first input, the vertex count and
        // a blend flag. When the flag is set, a row with the second matrix and both weights
        // follows at once; 0.25 gives 24576 and 8192.
        for (const auto& g : groups) {
            const SceneVertex& v = V(out[order[g.first]]);
            header.insert(header.end(), {uint16_t(kZkVu1Joints + kZkVu1JointStride * uint32_t(v.joint)),
                                         uint16_t(inputs + 3 * g.first), uint16_t(g.second - g.first),
                                         uint16_t(v.joint2 >= 0 ? 1 : 0)});
            if (v.joint2 >= 0)
                header.insert(header.end(), {uint16_t(kZkVu1Joints + kZkVu1JointStride * uint32_t(v.joint2)),
                                             Weight(1.0f - v.weight2), Weight(v.weight2), 0});
        }
        // The last restart address is repeated to fill its quadword, so no entry holds a stray 0.
        for (uint32_t e = 0; e < hideEntries; ++e)
            for (uint32_t k = 0; k < 4; ++k)
                header.push_back(uint16_t(output(hides[std::min<size_t>(e * 4 + k, hides.size() - 1)])));

        Begin(base);
        s.Code(Unpack(kUnpackV4_16, headerQwords, kTops | kUnsigned));
        s.Halves(header);
        // Without the kTops flag this goes to a fixed address outside the batch area, so one load
        // serves the later runs of the packet too.
        if (first) {
            s.Code(Unpack(kUnpackV2_32, 1, kZkVu1MeshUv));
            s.Float(1.0f);
            s.Float(0.0f);
        }
        // From here each UNPACK places its items three quadwords apart, so that one attribute
        // lands at the same place in each vertex's triple: address and UV first, normal or colour
        // second, position third.
        s.Code(Cycle(3, 1));
        for (const auto& g : groups) {
            std::vector<VertexRef> refs;
            for (size_t i = g.first; i < g.second; ++i)
                refs.push_back(out[order[i]]);
            const uint32_t at = uint32_t(3 * g.first) + headerQwords;
            // An S-32 UNPACK copies its word into all four fields of the quadword, so it must come
            // before the UVs that share it.
            s.Code(Unpack(kUnpackS32, uint32_t(refs.size()), at | kTops));
            // The address comes from the place in the strip and not from the sorted place; this is
            // what undoes the sort on output.
            for (size_t i = g.first; i < g.second; ++i)
                s.Word(output(order[i]));
            Uvs(refs, at | kTops, true);
            if (mesh->kind == kZkMeshLit) {
                s.Code(VifCode(kVifStmod, 0, 1));
                // Three bytes a vertex with no gap between vertices; only the end of the group is
                // padded to a word.
                s.Code(Unpack(kUnpackV3_8, uint32_t(refs.size()), (at + 1) | kTops | kUnsigned));
                std::vector<uint8_t> bytes;
                for (const VertexRef& r : refs)
                    for (int a = 0; a < 3; ++a)
                        bytes.push_back(NormalByte(V(r).normal[a]));
                s.Bytes(bytes);
                s.Code(VifCode(kVifStmod, 0, 0));
            } else {
                Colors(refs, (at + 1) | kTops);
            }
            Positions(refs, (at + 2) | kTops);
        }
        // Restores plain writing before the driver runs, so the packet does not leave the skipping
        // cycle behind.
        s.Code(Cycle(1, 1));
        s.Code(first ? VifCode(kVifMscal, 0, kZkVu1BatchDriverLitAddress) : VifCode(kVifMscnt));
        first = false;
    }

    // One batch of the unlit driver: a single strip behind a one-quadword
    // header.
    void ClippedBatch(const std::vector<VertexRef>& out)
    {
        // No sorting, groups or restart list here: BuildBatch sends one strip, or one piece of a
        // strip, at a time.
        const uint32_t n = uint32_t(out.size());
        const uint32_t base = kZkVu1ClippedInput;
        const uint32_t tag = base + 1 + 3 * n;
        Begin(base);
        s.Code(Unpack(kUnpackV4_16, 1, kTops | kUnsigned));
        s.Halves({uint16_t(n | 0x8000u), uint16_t(tag), uint16_t(n), 0});
        s.Code(Cycle(3, 1));
        // Nothing shares the UV quadword in this layout, so no mask is used.
        Uvs(out, 1 | kTops, false);
        Colors(out, 2 | kTops);
        Positions(out, 3 | kTops);
        s.Code(Cycle(1, 1));
        // The first run takes two starts: MSCAL enters the driver at its address, then the MSCNT
        // below resumes it where it stopped. Later runs need just the MSCNT.
        if (first)
            s.Code(VifCode(kVifMscal, 0, kZkVu1BatchDriverUnlitAddress));
        s.Code(VifCode(kVifMscnt));
        first = false;
    }
};

// How many vertices one batch of the drivers holds at most.
uint32_t BatchCapacity(const SceneMesh& mesh)
{
    // One header and one tag make the 2; each vertex takes three quadwords of input and three
    // after the tag.
    if (mesh.kind == kZkMeshClipped)
        return (kVu1DataQwords - kZkVu1ClippedInput - 2) / 6;
    const uint32_t joints = uint32_t(std::max<size_t>(mesh.joints.size(), 1));
    const uint32_t avail = kVu1DataQwords - (kZkVu1Joints + kZkVu1JointStride * joints);
    // Worst case: a group and a blend entry per vertex, a restart per four.
    return std::min<uint32_t>((avail - 4) * 4 / 33, 255);
}

// Collects vertices in out and writes a run whenever it is full. Lit and unlit meshes put several
// strips in one run and mark where each new one starts.
bool BuildBatch(const SceneMesh& mesh, const SceneBatch& batch, const Quantiser& quant, BatchBuild* build,
                std::string* error)
{
    build->mesh = &mesh;
    build->batch = &batch;
    build->quant = &quant;
    const uint32_t capacity = BatchCapacity(mesh);
    std::vector<VertexRef> out;
    // Does nothing when out is empty, so the flush before the first strip of a clipped mesh writes
    // no empty run.
    auto flush = [&] {
        if (out.empty())
            return;
        if (mesh.kind == kZkMeshClipped)
            build->ClippedBatch(out);
        else
            build->LitBatch(out);
        out.clear();
    };
    for (uint32_t s = 0; s < batch.strips.size(); ++s) {
        const auto& vs = batch.strips[s].vertices;
        for (const SceneVertex& v : vs) {
            // LitBatch turns joint numbers into memory addresses without looking, so they have to
            // be checked here. A joint2 of -1 means no blend, which is why it is compared as an
            // int. Clipped meshes do not use the joints.
            if (mesh.kind != kZkMeshClipped &&
                (v.joint < 0 || size_t(v.joint) >= mesh.joints.size() || v.joint2 >= int(mesh.joints.size()))) {
                *error = "a vertex of mesh '" + mesh.name + "' is on a joint the mesh does not have";
                return false;
            }
        }
        // A clipped mesh's batches hold one strip each.
        if (mesh.kind == kZkMeshClipped)
            flush();
        for (uint32_t i = 0; i < vs.size(); ++i) {
            if (out.size() == capacity) {
                flush();
                // The strip goes on from its last two vertices.
                if (i >= 2) {
                    // Each further vertex of a strip forms a triangle with the two before it, so
                    // these are sent again. With a capacity of 255, the second run starts with
                    // vertices 253 and 254 and then 255. They are not marked as restarts, because
                    // they open a run.
                    out.push_back({s, i - 2, false});
                    out.push_back({s, i - 1, false});
                }
            }
            out.push_back({s, i, i == 0 && !out.empty()});
        }
    }
    flush();
    return true;
}

// ---- Meshes -----------------------------------------------------------------------

struct BuiltMesh {
    std::vector<std::vector<uint8_t>> batches;
    std::vector<std::vector<uint8_t>> shapes;   // each shape's delta stream
    std::vector<uint32_t> shapeCounts;
    Quantiser quant;
};

// Works in two passes: first all batches become packets, then the shapes are expressed as changes
// at byte offsets in those packets. The BatchBuild objects therefore live until the end.
bool BuildMesh(const SceneMesh& mesh, BuiltMesh* built, std::string* error)
{
    if (mesh.kind != kZkMeshClipped && mesh.joints.empty()) {
        *error = "mesh '" + mesh.name + "' has no joint";
        return false;
    }
    if (mesh.joints.size() > 85) {
        *error = "mesh '" + mesh.name + "' has more joints than one draw can send";
        return false;
    }
    Quantiser& q = built->quant;
    // Shape streams add 16-bit differences to the stored positions, so a mesh with shapes needs
    // its positions in that form.
    q.on = !mesh.shapes.empty();
    if (q.on) {
        // One box serves all batches, since scale and pivot are in the mesh's single header.
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (const SceneBatch& b : mesh.batches)
            for (const SceneStrip& s : b.strips)
                for (const SceneVertex& v : s.vertices)
                    for (int a = 0; a < 3; ++a) {
                        lo[a] = std::min(lo[a], v.position[a]);
                        hi[a] = std::max(hi[a], v.position[a]);
                    }
        for (int a = 0; a < 3; ++a) {
            // Without any vertex lo stays above hi, and min falls back to 0.
            q.min[a] = lo[a] <= hi[a] ? lo[a] : 0.0f;
            // The lower bound keeps the step above 0 for a flat axis, because Q() and the shape
            // deltas divide by it.
            q.step[a] = std::max(hi[a] - lo[a], 1e-6f) / 65535.0f;
        }
    }
    std::vector<BatchBuild> builds(mesh.batches.size());
    for (size_t i = 0; i < mesh.batches.size(); ++i) {
        if (!BuildBatch(mesh, mesh.batches[i], q, &builds[i], error))
            return false;
        built->batches.push_back(Packet(builds[i].s));
    }
    for (const SceneShape& shape : mesh.shapes) {
        // Every copy of each changed vertex, in packet order, runs merged.
        std::vector<std::pair<uint64_t, std::array<int16_t, 3>>> at;
        for (const SceneShapeDelta& d : shape.deltas) {
            if (d.batch >= builds.size()) {
                *error = "a shape of mesh '" + mesh.name + "' changes a batch the mesh does not have";
                return false;
            }
            // Fails for a strip or vertex number that was never written, which also covers numbers
            // out of range.
            auto it = builds[d.batch].positions.find({d.strip, d.vertex});
            if (it == builds[d.batch].positions.end()) {
                *error = "a shape of mesh '" + mesh.name + "' changes a vertex the mesh does not have";
                return false;
            }
            std::array<int16_t, 3> delta;
            for (int a = 0; a < 3; ++a) {
                // Uses the same step as the positions. In a box 8 wide a delta of 1 becomes 8192;
                // the limit of 32767 is about half the box, here 4.
                const float v = std::round(d.delta[a] / q.step[a]);
                delta[size_t(a)] = int16_t(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
            }
            // A vertex sent twice because its strip was split has two offsets, and both copies
            // must move or the surface would tear at the split.
            for (uint32_t offset : it->second)
                at.push_back({uint64_t(d.batch) << 32 | offset, delta});
        }
        // The batch is in the upper 32 bits of the key and the offset in the lower, so this sorts
        // by batch and then by place in the packet.
        std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<uint8_t> stream;
        auto put32 = [&](uint32_t v) {
            for (int k = 0; k < 4; ++k)
                stream.push_back(uint8_t(v >> (8 * k)));
        };
        for (size_t i = 0; i < at.size();) {
            size_t j = i + 1;
            // The next quantised position lies 8 bytes on. The run ends at 4095 vertices because
            // its count has the top 12 bits of a word.
            while (j < at.size() && at[j].first == at[j - 1].first + 8 && j - i < 4095)
                ++j;
            const uint32_t batch = uint32_t(at[i].first >> 32), offset = uint32_t(at[i].first);
            // The batch number shares the word with the offset, which is left with 20 bits.
            if (offset > 0xFFFFF) {
                *error = "a shape of mesh '" + mesh.name + "' changes a vertex too far into its batch";
                return false;
            }
            put32(batch << 20 | offset);
            put32(uint32_t(j - i) << 20);
            for (size_t k = i; k < j; ++k)
                for (int16_t d : at[k].second) {
                    stream.push_back(uint8_t(uint16_t(d)));
                    stream.push_back(uint8_t(uint16_t(d) >> 8));
                }
            // Lit vertices have three further bytes each, left at zero, after the position deltas
            // of the run.
            if (mesh.kind == kZkMeshLit)
                stream.resize(stream.size() + 3 * (j - i), 0);
            // Aligns the next run to a word. One unlit vertex takes 4 + 4 + 6 bytes, padded to 16.
            stream.resize(Align(stream.size(), 4), 0);
            i = j;
        }
        built->shapes.push_back(stream);
        // Counts the copies that change, so it can exceed the number of deltas in the description.
        built->shapeCounts.push_back(uint32_t(at.size()));
    }
    return true;
}

// A name takes precedence over the index, and the first mesh with that name wins. An unknown name
// gives -1; an index is returned unchecked, so the caller has to test its range.
int MeshIndex(const SceneDesc& scene, const SceneNode& node)
{
    if (!node.meshName.empty()) {
        for (size_t i = 0; i < scene.meshes.size(); ++i)
            if (scene.meshes[i].name == node.meshName)
                return int(i);
        return -1;
    }
    return node.mesh;
}

} // namespace

// SceneWriter_BuildScene copies the record whole, so the fields a description leaves alone must
// already hold usable values.
SceneMaterial::SceneMaterial() { ZkMaterial_Init(&record); }

// Assembles everything in a local block and hands it over at the end, so a failure leaves *data
// and *layoutOut as they were.
bool SceneWriter_BuildScene(const SceneDesc& scene, std::vector<uint8_t>* data, SceneLayout* layoutOut,
                            std::string* error)
{
    SceneLayout layout;
    Block out;
    // Has to be the first reservation: the offsetof values below are used directly as offsets in
    // the block.
    out.Reserve(sizeof(ZkScene), 16);
    // Reserves a table and enters its count and pointer in the ZkScene. For an empty one both
    // fields stay zero and the offset is kNone; the loops that fill the table then do not run.
    auto table = [&](size_t count, size_t size, size_t countField, size_t pointerField) {
        if (count == 0)
            return kNone;
        const size_t at = out.Reserve(count * size, 16);
        out.U32(countField, uint32_t(count));
        out.Ptr(pointerField, at);
        return at;
    };
    const size_t channels = scene.channels.size();
    layout.nodes = table(scene.nodes.size(), sizeof(ZkSceneNode), offsetof(ZkScene, nodeCount), offsetof(ZkScene, nodes));
    layout.meshes = table(scene.meshes.size(), sizeof(ZkMesh), offsetof(ZkScene, meshCount), offsetof(ZkScene, meshes));
    layout.materials = table(scene.materials.size(), sizeof(ZkMaterial), offsetof(ZkScene, materialCount),
                             offsetof(ZkScene, materials));
    layout.textures = table(scene.textures.size(), sizeof(ZkTexture), offsetof(ZkScene, textureCount),
                            offsetof(ZkScene, textures));
    layout.palettes = table(scene.palettes.size(), 32, offsetof(ZkScene, paletteCount), offsetof(ZkScene, palettes));
    layout.cameras = table(scene.cameras.size(), sizeof(ZkSceneCamera), offsetof(ZkScene, cameraCount),
                           offsetof(ZkScene, cameras));
    layout.lights = table(scene.lights.size(), sizeof(ZkSceneLight), offsetof(ZkScene, lightCount),
                          offsetof(ZkScene, lights));
    layout.markers = table(scene.markers.size(), sizeof(ZkFontSceneRecord), offsetof(ZkScene, fontRecordCount),
                           offsetof(ZkScene, fontRecords));
    layout.curves = table(scene.curves.size(), sizeof(ZkCurve), offsetof(ZkScene, curveCount), offsetof(ZkScene, curves));
    // The three channel tables run in parallel and share one count field, which is written with
    // the same value each time. The key cache is not filled later and keeps its zeros.
    layout.channelCurves = table(channels, 4, offsetof(ZkScene, channelCount), offsetof(ZkScene, channelCurves));
    layout.channelTargets = table(channels, 4, offsetof(ZkScene, channelCount), offsetof(ZkScene, channelTargets));
    layout.keyCache = table(channels, 2, offsetof(ZkScene, channelCount), offsetof(ZkScene, keyCache));
    layout.transforms = table(scene.transforms.size(), sizeof(ZkSceneTransform), offsetof(ZkScene, transformCount),
                              offsetof(ZkScene, transforms));
    layout.colors = table(scene.colors.size(), sizeof(ZkSceneColor), offsetof(ZkScene, colorCount),
                          offsetof(ZkScene, colors));
    out.NamePtr(offsetof(ZkScene, name), scene.name);
    out.U32(offsetof(ZkScene, flags), scene.loop ? kZkSceneLoop : 0);

    for (size_t i = 0; i < scene.palettes.size(); ++i)
        PlaceRecord(out, TextureWriter_BuildPalette(scene.palettes[i]), 32, layout.palettes + 32 * i, {8, 16});
    for (size_t i = 0; i < scene.textures.size(); ++i)
        PlaceRecord(out, TextureWriter_BuildTexture(scene.textures[i]), sizeof(ZkTexture),
                    layout.textures + sizeof(ZkTexture) * i, {0, 4, 32, 44});
    for (size_t i = 0; i < scene.materials.size(); ++i) {
        const size_t at = layout.materials + sizeof(ZkMaterial) * i;
        ZkMaterial m = scene.materials[i].record;
        // The pointers of the host program mean nothing in the block. Clearing them first also
        // leaves null where NamePtr writes nothing for an empty name.
        m.name = nullptr;
        m.textureName = nullptr;
        m.texture = nullptr;
        out.Put(at, &m, sizeof m);
        out.NamePtr(at + offsetof(ZkMaterial, name), scene.materials[i].name);
        out.NamePtr(at + offsetof(ZkMaterial, textureName), scene.materials[i].textureName);
    }

    for (size_t i = 0; i < scene.meshes.size(); ++i) {
        const SceneMesh& mesh = scene.meshes[i];
        BuiltMesh built;
        if (!BuildMesh(mesh, &built, error))
            return false;
        const size_t at = layout.meshes + sizeof(ZkMesh) * i;
        out.NamePtr(at + offsetof(ZkMesh, name), mesh.name);
        out.U32(at + offsetof(ZkMesh, kind), mesh.kind);
        for (int k = 0; k < 4; ++k)
            out.F32(at + offsetof(ZkMesh, sphere) + 4 * size_t(k), mesh.sphere[k]);
        out.U32(at + offsetof(ZkMesh, flagsA), mesh.flagsA);
        out.U32(at + offsetof(ZkMesh, flagsB), mesh.flagsB);
        out.U32(at + offsetof(ZkMesh, jointCount), uint32_t(mesh.joints.size()));
        size_t joints = kNone;
        if (!mesh.joints.empty()) {
            // The whole array is reserved before the names are written, because those are appended
            // to the end and would otherwise fall between the joints.
            joints = out.Reserve(sizeof(ZkJoint) * mesh.joints.size(), 16);
            for (size_t j = 0; j < mesh.joints.size(); ++j) {
                const size_t r = joints + sizeof(ZkJoint) * j;
                out.NamePtr(r, mesh.joints[j].name);
                out.U32(r + offsetof(ZkJoint, parent), uint32_t(mesh.joints[j].parent));
                for (int k = 0; k < 3; ++k) {
                    out.F32(r + offsetof(ZkJoint, pivot) + 4 * size_t(k), mesh.joints[j].pivot[k]);
                    out.F32(r + offsetof(ZkJoint, bind) + 4 * size_t(k), mesh.joints[j].bind[k]);
                }
            }
            out.Ptr(at + offsetof(ZkMesh, joints), joints);
        }
        // Pushed for every mesh, with kNone if it has no joints, so that the list can be indexed
        // by mesh number. The other mesh lists in the layout follow the same rule.
        layout.meshJoints.push_back(joints);
        // The header: UNPACK V4-32 of the scale (joint count in w) and the
        // pivot to quadwords 86 and 87.
        const size_t header = out.Reserve(kZkMeshHeaderBytes, 16);
        out.U32(header, VifCode(kVifUnpack | kUnpackV4_32, 2, kZkVu1ObjectScale));
        // The UNPACK code takes the first word, so the scale is at 4, 8 and 12, the joint count at
        // 16 and the pivot at 20, 24 and 28. The pivot's w keeps the zero from Reserve.
        for (int k = 0; k < 3; ++k) {
            out.F32(header + 4 + 4 * size_t(k), built.quant.Scale(k));
            out.F32(header + 20 + 4 * size_t(k), built.quant.Pivot(k));
        }
        out.U32(header + 16, uint32_t(mesh.joints.size()));
        out.Ptr(at + offsetof(ZkMesh, header), header);
        layout.meshHeader.push_back(header);
        out.U32(at + offsetof(ZkMesh, batchCount), uint32_t(mesh.batches.size()));
        size_t batches = kNone;
        layout.batchData.emplace_back();
        if (!mesh.batches.empty()) {
            batches = out.Reserve(sizeof(ZkMeshBatch) * mesh.batches.size(), 16);
            out.Ptr(at + offsetof(ZkMesh, batches), batches);
            for (size_t b = 0; b < mesh.batches.size(); ++b) {
                const size_t r = batches + sizeof(ZkMeshBatch) * b;
                out.U32(r + offsetof(ZkMeshBatch, material), mesh.batches[b].material);
                out.F32(r + offsetof(ZkMeshBatch, lodBias), mesh.batches[b].lodBias);
                out.F32(r + offsetof(ZkMeshBatch, uvDivisor), 1.0f);
                out.F32(r + offsetof(ZkMeshBatch, uvBias), 0.0f);
                out.U32(r + offsetof(ZkMeshBatch, flags), mesh.batches[b].flags);
                const std::vector<uint8_t>& packet = built.batches[b];
                // The packet starts with a DMA tag, which has to lie on a quadword.
                const size_t d = out.Append(packet.data(), packet.size(), 16);
                out.Ptr(r + offsetof(ZkMeshBatch, data), d);
                out.U32(r + offsetof(ZkMeshBatch, dataSize), uint32_t(packet.size()));
                layout.batchData.back().push_back(d);
            }
        }
        layout.meshBatches.push_back(batches);
        out.U32(at + offsetof(ZkMesh, shapeCount), uint32_t(mesh.shapes.size()));
        size_t shapes = kNone, shapeData = kNone;
        if (!mesh.shapes.empty()) {
            shapes = out.Reserve(sizeof(ZkMeshShape) * mesh.shapes.size(), 16);
            out.Ptr(at + offsetof(ZkMesh, shapes), shapes);
            // The mesh's own weights stay at the zeros from Reserve, so no shape is applied by
            // them.
            out.Ptr(at + offsetof(ZkMesh, shapeWeights), out.Reserve(4 * mesh.shapes.size(), 4));
            // Takes no space, it just fixes the point from which the shape offsets count. Names
            // may come to lie between the streams: after a 16-byte stream and the name "bulge"
            // with its 6 bytes, the next stream is at offset 24.
            shapeData = out.Reserve(0, 16);
            out.Ptr(at + offsetof(ZkMesh, shapeData), shapeData);
            for (size_t s = 0; s < mesh.shapes.size(); ++s) {
                const size_t r = shapes + sizeof(ZkMeshShape) * s;
                const size_t stream = out.Append(built.shapes[s].data(), built.shapes[s].size(), 4);
                out.NamePtr(r + offsetof(ZkMeshShape, name), mesh.shapes[s].name);
                out.U32(r + offsetof(ZkMeshShape, vertexCount), built.shapeCounts[s]);
                out.U32(r + offsetof(ZkMeshShape, offset), uint32_t(stream - shapeData));
            }
        }
        layout.meshShapes.push_back(shapes);
        layout.meshShapeData.push_back(shapeData);
    }

    for (size_t i = 0; i < scene.nodes.size(); ++i) {
        const SceneNode& node = scene.nodes[i];
        const size_t at = layout.nodes + sizeof(ZkSceneNode) * i;
        const int meshIndex = MeshIndex(scene, node);
        out.NamePtr(at + offsetof(ZkSceneNode, name), node.name);
        out.NamePtr(at + offsetof(ZkSceneNode, meshName), node.meshName);
        // The pointer is written just for nodes without a mesh name; a named node carries the name
        // alone, even when the mesh is in this scene.
        if (node.meshName.empty() && node.mesh >= 0 && size_t(node.mesh) < scene.meshes.size())
            out.Ptr(at + offsetof(ZkSceneNode, mesh), layout.meshes + sizeof(ZkMesh) * size_t(node.mesh));
        out.U32(at + offsetof(ZkSceneNode, orMask), node.orMask);
        out.U32(at + offsetof(ZkSceneNode, andMask), node.andMask);
        for (int k = 0; k < 16; ++k)
            out.F32(at + offsetof(ZkSceneNode, matrix) + 4 * size_t(k), node.matrix[k]);
        size_t joints = kNone;
        if (meshIndex >= 0 && size_t(meshIndex) < scene.meshes.size()) {
            const SceneMesh& mesh = scene.meshes[size_t(meshIndex)];
            const size_t count = mesh.joints.size();
            if (count) {
                // Each node has its own matrices, even where two nodes share a mesh. If the
                // description has fewer than 16 floats for every joint, all joints start with the
                // node's matrix.
                joints = out.Reserve(64 * count, 16);
                for (size_t j = 0; j < count; ++j)
                    for (size_t k = 0; k < 16; ++k)
                        out.F32(joints + 64 * j + 4 * k, node.jointMatrices.size() >= 16 * count
                                                             ? node.jointMatrices[16 * j + k]
                                                             : node.matrix[k]);
                out.Ptr(at + offsetof(ZkSceneNode, jointMatrices), joints);
            }
            if (!scene.materials.empty())
                out.Ptr(at + offsetof(ZkSceneNode, materials),
                        layout.materials + sizeof(ZkMaterial) * size_t(node.firstMaterial));
        }
        // One entry for each node, which targetOf relies on when it looks up a joint matrix by
        // node number.
        layout.nodeJointMatrices.push_back(joints);
        if (!node.shapeWeights.empty()) {
            const size_t w = out.Append(node.shapeWeights.data(), 4 * node.shapeWeights.size(), 4);
            out.Ptr(at + offsetof(ZkSceneNode, shapeWeights), w);
        }
    }

    for (size_t i = 0; i < scene.cameras.size(); ++i) {
        const size_t at = layout.cameras + sizeof(ZkSceneCamera) * i;
        // Copies the record first and the name after it, since the name pointer is the record's
        // first field and would be overwritten.
        ZkSceneCamera c = scene.cameras[i].record;
        c.name = nullptr;
        out.Put(at, &c, sizeof c);
        out.NamePtr(at, scene.cameras[i].name);
    }
    for (size_t i = 0; i < scene.lights.size(); ++i) {
        const size_t at = layout.lights + sizeof(ZkSceneLight) * i;
        ZkSceneLight l = scene.lights[i].record;
        l.name = nullptr;
        out.Put(at, &l, sizeof l);
        out.NamePtr(at, scene.lights[i].name);
    }
    for (size_t i = 0; i < scene.markers.size(); ++i) {
        const size_t at = layout.markers + sizeof(ZkFontSceneRecord) * i;
        out.Put(at + 4, scene.markers[i].words, sizeof scene.markers[i].words);
        out.NamePtr(at, scene.markers[i].name);
        out.NamePtr(at + offsetof(ZkFontSceneRecord, typeName), scene.markers[i].typeName);
    }
    for (size_t i = 0; i < scene.curves.size(); ++i) {
        const SceneCurve& c = scene.curves[i];
        const size_t at = layout.curves + sizeof(ZkCurve) * i;
        out.NamePtr(at, c.name);
        out.F32(at + offsetof(ZkCurve, startSeconds), c.startSeconds);
        out.F32(at + offsetof(ZkCurve, endSeconds), c.endSeconds);
        // Curves count 300 ticks a second, so 0.5 seconds is tick 150. The key times are already
        // in ticks and are copied as they are.
        out.F32(at + offsetof(ZkCurve, startTicks), c.startSeconds * 300.0f);
        out.F32(at + offsetof(ZkCurve, endTicks), c.endSeconds * 300.0f);
        out.U32(at + offsetof(ZkCurve, keyCount), uint32_t(c.keyTimes.size()));
        if (!c.keyTimes.empty()) {
            out.Ptr(at + offsetof(ZkCurve, keyTimes), out.Append(c.keyTimes.data(), 2 * c.keyTimes.size(), 2));
            std::vector<float> k;
            // Writes four floats for each key whatever the description holds: missing rows become
            // zeros and surplus rows are dropped.
            for (size_t key = 0; key < c.keyTimes.size(); ++key)
                for (int j = 0; j < 4; ++j)
                    k.push_back(key < c.coefficients.size() ? c.coefficients[key][size_t(j)] : 0.0f);
            out.Ptr(at + offsetof(ZkCurve, coefficients), out.Append(k.data(), 4 * k.size(), 16));
        }
    }
    // Gives the offset of a single float that a channel or transform points at. The indexes are
    // used as given, so they must name existing records, and a kJointMatrix node must have a mesh
    // with joints.
    auto targetOf = [&](const SceneTarget& t) -> size_t {
        switch (t.kind) {
        case SceneTarget::kTransformFloat:
            // The 8 skips the matrix pointer and the kind. Element 6 is at 8 + 24 = 32, the x
            // translation written below.
            return layout.transforms + sizeof(ZkSceneTransform) * size_t(t.record) + 8 + 4 * size_t(t.element);
        case SceneTarget::kColorFloat:
            return layout.colors + sizeof(ZkSceneColor) * size_t(t.record) + 4 + 4 * size_t(t.element);
        case SceneTarget::kNodeMatrix:
            return layout.nodes + sizeof(ZkSceneNode) * size_t(t.record) + offsetof(ZkSceneNode, matrix) +
                   4 * size_t(t.element);
        case SceneTarget::kJointMatrix:
            return layout.nodeJointMatrices[size_t(t.record)] + 64 * size_t(t.joint) + 4 * size_t(t.element);
        }
        return kNone;
    };
    for (size_t i = 0; i < scene.transforms.size(); ++i) {
        const SceneTransform& t = scene.transforms[i];
        const size_t at = layout.transforms + sizeof(ZkSceneTransform) * i;
        // A transform fills a whole matrix, so it must point at its first float whatever element
        // the description names.
        SceneTarget matrix = t.target;
        matrix.element = 0;
        out.Ptr(at, targetOf(matrix));
        out.U32(at + 4, t.kind);
        for (int k = 0; k < 3; ++k) {
            out.F32(at + 8 + 4 * size_t(k), t.scale[k]);
            out.F32(at + 20 + 4 * size_t(k), t.rotation[k]);
            out.F32(at + 32 + 4 * size_t(k), t.translation[k]);
        }
    }
    for (size_t i = 0; i < scene.colors.size(); ++i) {
        const size_t at = layout.colors + sizeof(ZkSceneColor) * i;
        out.Ptr(at, layout.materials + sizeof(ZkMaterial) * size_t(scene.colors[i].material));
        for (int k = 0; k < 4; ++k)
            out.F32(at + 4 + 4 * size_t(k), scene.colors[i].rgba[k]);
    }
    // Entry i of one table belongs to entry i of the other. Channels may name the same curve,
    // which is then stored once.
    for (size_t i = 0; i < channels; ++i) {
        out.Ptr(layout.channelCurves + 4 * i, layout.curves + sizeof(ZkCurve) * size_t(scene.channels[i].curve));
        out.Ptr(layout.channelTargets + 4 * i, targetOf(scene.channels[i].target));
    }
    *data = std::move(out.b);
    if (layoutOut)
        *layoutOut = layout;
    return true;
}

// Where the data starts in an item's body: behind the ZkResItem, the name and its terminating
// zero, rounded up to 16.
size_t SceneWriter_DataOffset(const std::string& itemName) { return Align(sizeof(ZkResItem) + itemName.size() + 1, 16); }

void SceneWriter_AddChunk(PackageWriter* w, uint32_t type, const std::string& itemName,
                          const std::vector<uint8_t>& data, uint32_t transientSize, uint32_t skipSize)
{
    std::vector<uint8_t> body = PackageWriter_BuildItemBody(type, itemName, data.data(), uint32_t(data.size()));
    // Taken before the body grows, because the resident size covers the item alone. With 96
    // resident, 32 transient and 16 skipped bytes the chunk is 144 long; the skipped part is what
    // the two sizes passed on leave over.
    const uint32_t resident = uint32_t(body.size());
    body.resize(body.size() + transientSize, 0x5A);
    body.resize(body.size() + skipSize, 0xA5);
    PackageWriter_AddChunk(w, type, body.data(), uint32_t(body.size()), resident, transientSize);
}

// The chunk is added only after the scene has been built, so a failure leaves the package
// unchanged. The item takes the scene's name.
bool SceneWriter_AddScene(PackageWriter* w, uint32_t type, const SceneDesc& scene, std::string* error)
{
    std::vector<uint8_t> data;
    if (!SceneWriter_BuildScene(scene, &data, nullptr, error))
        return false;
    SceneWriter_AddChunk(w, type, scene.name, data);
    return true;
}

// The four coefficients run from the cubic term to the constant. The value to reach is from + by,
// not by: from 10 by 60 over 2 seconds rises 0.1 a tick and ends at 70 after 600 ticks. The
// duration is a divisor and must not be 0.
SceneCurve SceneWriter_LinearCurve(const std::string& name, float from, float by, float seconds)
{
    SceneCurve curve;
    curve.name = name;
    curve.startSeconds = 0.0f;
    curve.endSeconds = seconds;
    curve.keyTimes = {0};
    curve.coefficients = {{{0.0f, 0.0f, by / (seconds * 300.0f), from}}};
    return curve;
}

// The engine's own initialiser fills the record, while the name stays in the description until
// SceneWriter_BuildScene places it in the block.
SceneLight SceneWriter_DirectionalLight(const std::string& name, const float direction[3], const float color[4],
                                        float intensity)
{
    SceneLight l;
    l.name = name;
    ZkLight_InitDirectional(&l.record, direction, color, intensity);
    return l;
}

SceneLight SceneWriter_AmbientLight(const std::string& name, const float color[4], float intensity)
{
    SceneLight l;
    l.name = name;
    ZkLight_InitAmbient(&l.record, color, intensity);
    return l;
}

// Stores the two points as given and computes no matrix. The fov is converted to float without a
// change of unit.
SceneCamera SceneWriter_LookAtCamera(const std::string& name, const float eye[3], const float target[3], int32_t fov)
{
    SceneCamera c;
    c.name = name;
    c.record.kind = 1;
    c.record.fov = float(fov);
    for (int i = 0; i < 3; ++i) {
        c.record.points.eye[i] = eye[i];
        c.record.points.target[i] = target[i];
    }
    return c;
}
