/*
 * Builds resource packages in memory as byte vectors and writes them to disk. Everything passes
 * through AppendChunk, which puts a 16-byte header before a body; items first get their body from
 * PackageWriter_BuildItemBody. The streamed form makes two outputs that must stay together: an
 * index chunk in the package and a separate file of equal records, both in the same order. Nothing
 * reaches the disk until PackageWriter_Save is called.
 */
#include "lib/package_writer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <numeric>

#include "Game/core/zkchecksum.h"
#include "Game/core/zkres.h"

namespace {

// Stores the low byte first on any machine. The vector must already reach to at + 4, as it is not
// grown here.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at + 0] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
    out[at + 2] = uint8_t(v >> 16);
    out[at + 3] = uint8_t(v >> 24);
}

void AppendU32(std::vector<uint8_t>& out, uint32_t v)
{
    out.resize(out.size() + 4);
    PutU32(out, out.size() - 4, v);
}

// `size` counts the body without the 16 header bytes. The body must not lie inside `out`, since
// growing the vector can move it; it may be null when size is 0.
void AppendChunk(std::vector<uint8_t>& out, uint32_t type, const void* body, uint32_t size,
                 uint32_t residentSize, uint32_t transientSize)
{
    AppendU32(out, type);
    AppendU32(out, size);
    AppendU32(out, residentSize);
    AppendU32(out, transientSize);
    const auto* p = static_cast<const uint8_t*>(body);
    out.insert(out.end(), p, p + size);
}

} // namespace

void PackageWriter_AddChunk(PackageWriter* w, uint32_t type, const void* body, uint32_t size,
                            uint32_t residentSize, uint32_t transientSize)
{
    AppendChunk(w->bytes, type, body, size, residentSize, transientSize);
}

std::vector<uint8_t> PackageWriter_BuildItemBody(uint32_t type, const std::string& name,
                                                 const void* data, uint32_t size, uint32_t flags)
{
    constexpr size_t kName = sizeof(ZkResItem);
    // Rounds the end of the name, its NUL included, up to 16. With a 32-byte record a name of 15
    // characters ends at 48 and the data starts there; one more character moves it to 64.
    const size_t dataAt = (kName + name.size() + 1 + 15) & ~size_t(15);
    std::vector<uint8_t> body(dataAt + size, 0);
    PutU32(body, offsetof(ZkResItem, flags), flags);
    PutU32(body, offsetof(ZkResItem, type), type);
    // Self-relative: the target's distance from the field, plus one.
    PutU32(body, offsetof(ZkResItem, name), uint32_t(kName - offsetof(ZkResItem, name) + 1));
    // Written for an item without data too, where it points at the end of the body.
    PutU32(body, offsetof(ZkResItem, data), uint32_t(dataAt - offsetof(ZkResItem, data) + 1));
    std::memcpy(body.data() + kName, name.c_str(), name.size() + 1);
    // memcpy must not get a null pointer even for 0 bytes, so this test is what lets `data` be
    // null for an empty item.
    if (size)
        std::memcpy(body.data() + dataAt, data, size);
    return body;
}

// The type goes into both the chunk header and the item record.
void PackageWriter_AddItem(PackageWriter* w, uint32_t type, const std::string& name,
                           const void* data, uint32_t size, uint32_t flags)
{
    std::vector<uint8_t> body = PackageWriter_BuildItemBody(type, name, data, size, flags);
    AppendChunk(w->bytes, type, body.data(), uint32_t(body.size()), 0, 0);
}

void PackageWriter_AddData(PackageWriter* w, const std::string& name, const void* data,
                           uint32_t size, bool top)
{
    PackageWriter_AddItem(w, top ? ZkRes_FourCC("DATh") : ZkRes_FourCC("DATA"), name, data, size);
}

std::vector<uint8_t> PackageWriter_BuildCacheIndex(const std::string& itemFile, uint32_t count,
                                                   uint32_t recordSize,
                                                   const std::vector<uint32_t>& hashes)
{
    std::vector<uint8_t> body(sizeof(ZkResCacheIndex), 0);
    // At most 31 bytes are copied into the zeroed body, so a longer name is cut and still ends in
    // a zero.
    std::memcpy(body.data(), itemFile.c_str(), std::min<size_t>(itemFile.size(), 31));
    PutU32(body, offsetof(ZkResCacheIndex, count), count);
    PutU32(body, offsetof(ZkResCacheIndex, recordSize), recordSize);
    for (uint32_t h : hashes)
        AppendU32(body, h);
    return body;
}

// All checks come before the first write, so on false neither `package` nor `itemFileBytes` has
// changed. `error` may be null.
bool PackageWriter_BuildStreamed(const std::vector<PackageStreamItem>& items,
                                 const std::string& itemFile, uint32_t recordSize,
                                 bool sortByHash, PackageWriter* package,
                                 std::vector<uint8_t>* itemFileBytes, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (itemFile.empty() || itemFile.size() > 31)
        return fail("item file name '" + itemFile + "' must have 1 to 31 characters");

    // Sorting moves indices and leaves the items alone: hashes 30, 10, 20 give the order 1, 2, 0.
    // The sort is stable, so items with equal hashes keep the order they came in.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::vector<uint32_t> hashOf(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        hashOf[i] = ZkString_Hash(items[i].name.c_str());
    if (sortByHash)
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return hashOf[a] < hashOf[b]; });

    std::vector<std::vector<uint8_t>> chunks;
    size_t largest = 0;
    for (size_t i : order) {
        const PackageStreamItem& it = items[i];
        std::vector<uint8_t> body = PackageWriter_BuildItemBody(
            it.type, it.name, it.data.data(), uint32_t(it.data.size()), it.flags);
        std::vector<uint8_t> chunk;
        AppendChunk(chunk, it.type, body.data(), uint32_t(body.size()), 0, 0);
        largest = std::max(largest, chunk.size());
        chunks.push_back(std::move(chunk));
    }
    // A largest chunk of 100 bytes would give records of 112. The floor of 48 counts only when
    // there are no items, because an item chunk takes at least 64 bytes. A size given by the
    // caller is used unrounded.
    if (recordSize == 0)
        recordSize = uint32_t((std::max<size_t>(largest, 48) + 15) & ~size_t(15));
    if (largest > recordSize)
        return fail("a chunk of " + std::to_string(largest) + " bytes does not fit records of " +
                    std::to_string(recordSize));

    // Collected in the same order as the chunks, so hash i belongs to record i.
    std::vector<uint32_t> hashes;
    for (size_t i : order)
        hashes.push_back(hashOf[i]);
    std::vector<uint8_t> index =
        PackageWriter_BuildCacheIndex(itemFile, uint32_t(items.size()), recordSize, hashes);
    AppendChunk(package->bytes, ZkRes_FourCC("CACR"), index.data(), uint32_t(index.size()), 0, 0);

    // The item file is started afresh, whereas the index chunk above is appended to what the
    // package already holds.
    itemFileBytes->clear();
    for (const std::vector<uint8_t>& chunk : chunks) {
        // Zeros fill each record, which puts record i at i * recordSize. The subtraction cannot
        // wrap, as the largest chunk was checked against the record size.
        itemFileBytes->insert(itemFileBytes->end(), chunk.begin(), chunk.end());
        itemFileBytes->resize(itemFileBytes->size() + (recordSize - chunk.size()), 0);
    }
    return true;
}

bool PackageWriter_Save(const std::vector<uint8_t>& bytes, const std::string& path)
{
    // Replaces an existing file. Binary mode keeps Windows from turning each 0x0A byte into two,
    // which would shift all later offsets.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}
