/*
 * Lays out arena data in memory and hands it to the package writer, as plain items where the name
 * and bytes are enough and as chunks where the header must also carry a count. The octree takes
 * two steps: its nodes are built into bytes first, and the caller passes those on to be added.
 * Nothing is kept between calls.
 */
#include "lib/stadium_writer.h"

#include <cstring>

#include "Game/arena/ArenaTypes.h"
#include "Game/core/zkres.h"

namespace {

void Put(std::vector<uint8_t>& out, size_t at, const void* v, size_t n) { std::memcpy(out.data() + at, v, n); }

} // namespace

std::vector<uint8_t> StadiumWriter_BuildOctree(const std::vector<OctreeBoxDesc>& nodes)
{
    // Zero filling matters: a child slot left at 0 means no child. Node 0 also has offset 0, so it
    // can't be named as a child and has to be the root.
    std::vector<uint8_t> out(nodes.size() * kOctreeNodeBytes, 0);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const OctreeBoxDesc& n = nodes[i];
        const size_t at = i * kOctreeNodeBytes;
        Put(out, at + offsetof(OctreeFileNode, origin), n.origin, sizeof n.origin);
        Put(out, at + offsetof(OctreeFileNode, size), n.size, sizeof n.size);
        Put(out, at + offsetof(OctreeFileNode, sceneNode), &n.sceneNode, 4);
        for (size_t k = 0; k < n.children.size() && k < size_t(kOctreeChildren); ++k) {
            // With 64-byte nodes, child index 3 is stored as 192. Indexes must name nodes of the
            // same list.
            const uint32_t offset = uint32_t(n.children[k]) * kOctreeNodeBytes;
            Put(out, at + offsetof(OctreeFileNode, children) + 4 * k, &offset, 4);
        }
    }
    return out;
}

void StadiumWriter_AddOctree(PackageWriter* w, const std::string& name, const std::vector<uint8_t>& nodes)
{
    PackageWriter_AddItem(w, ZkRes_FourCC("OCTR"), name, nodes.data(), uint32_t(nodes.size()));
}

void StadiumWriter_AddPositions(PackageWriter* w, const std::string& name,
                                const std::vector<std::array<float, 3>>& positions, int count)
{
    std::vector<uint8_t> data(positions.size() * kStadiumPositionBytes, 0);
    // Only the three floats are written; the last 4 bytes of each 16-byte record stay zero.
    for (size_t i = 0; i < positions.size(); ++i)
        Put(data, i * kStadiumPositionBytes, positions[i].data(), 12);
    const uint32_t type = ZkRes_FourCC("POSI");
    const std::vector<uint8_t> body =
        PackageWriter_BuildItemBody(type, name, data.data(), uint32_t(data.size()));
    // The chunk is built by hand because the count goes into its header. Any negative count is
    // replaced by the number of positions, while 0 is written as given.
    PackageWriter_AddChunk(w, type, body.data(), uint32_t(body.size()),
                           uint32_t(count < 0 ? int(positions.size()) : count));
}

void StadiumWriter_AddBasketBoxes(PackageWriter* w, const std::array<BasketBox, 4>& boxes)
{
    // Four boxes of six floats make 96 bytes without gaps; box 2's max x lands at 2 * 6 + 3 = 15.
    float data[24];
    for (int b = 0; b < 4; ++b)
        for (int k = 0; k < 6; ++k)
            data[b * 6 + k] = boxes[b][k];
    PackageWriter_AddData(w, "basketsbb", data, sizeof data);
}

void StadiumWriter_AddJumbotron(PackageWriter* w, const std::string& name, const std::vector<uint8_t>& set,
                                uint32_t count, uint32_t subtype)
{
    // The count is taken from the caller and not read out of the set, so the two must agree.
    const uint32_t type = ZkRes_FourCC("JMBO");
    const std::vector<uint8_t> body = PackageWriter_BuildItemBody(type, name, set.data(), uint32_t(set.size()));
    PackageWriter_AddChunk(w, type, body.data(), uint32_t(body.size()), count, subtype);
}

void StadiumWriter_AddLightInfo(PackageWriter* w, const std::vector<LIGHT_GROUP>& entries)
{
    std::vector<uint8_t> bytes(entries.size() * sizeof(LIGHT_GROUP));
    // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
    if (!entries.empty())
        std::memcpy(bytes.data(), entries.data(), bytes.size());
    PackageWriter_AddItem(w, ZkRes_FourCC("LITE"), "lightinfo", bytes.data(), uint32_t(bytes.size()));
}

void StadiumWriter_AddLightmap(PackageWriter* w, const std::vector<uint8_t>& cells)
{
    // The cells go in unchanged; 32 by 64 cells of three bytes come to 6144 bytes.
    PackageWriter_AddData(w, "LightMap", cells.data(), uint32_t(cells.size()));
}
