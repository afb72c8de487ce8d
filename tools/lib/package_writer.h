// Writer of resource packages (.iff): chunks with their 16-byte headers, item
// chunks whose body starts with the 32-byte item record (name and data as
// self-relative offsets plus one), "DATA"/"DATh" items, and streamed packages:
// the "CACR" index chunk and its item file of fixed-size records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackageWriter {
    std::vector<uint8_t> bytes;
};

// A chunk as it stands: header, then the body. One-block types leave the
// resident and transient sizes 0.
void PackageWriter_AddChunk(PackageWriter* w, uint32_t type, const void* body, uint32_t size,
                            uint32_t residentSize = 0, uint32_t transientSize = 0);

// The body of an item chunk: the item record, the NUL-terminated name, then
// the data from the next 16-byte boundary.
std::vector<uint8_t> PackageWriter_BuildItemBody(uint32_t type, const std::string& name,
                                                 const void* data, uint32_t size,
                                                 uint32_t flags = 0);
void PackageWriter_AddItem(PackageWriter* w, uint32_t type, const std::string& name,
                           const void* data, uint32_t size, uint32_t flags = 0);
// A "DATA" item, or "DATh" (top of the heap) when `top` is set.
void PackageWriter_AddData(PackageWriter* w, const std::string& name, const void* data,
                           uint32_t size, bool top = false);

// The body of a "CACR" chunk with the given count and hashes as they are
// (tests write damaged ones); the item-file name must fit 31 characters.
std::vector<uint8_t> PackageWriter_BuildCacheIndex(const std::string& itemFile, uint32_t count,
                                                   uint32_t recordSize,
                                                   const std::vector<uint32_t>& hashes);

struct PackageStreamItem {
    uint32_t type;
    std::string name;
    std::vector<uint8_t> data;
    uint32_t flags;
};

// A streamed package: `package` gets the "CACR" chunk that names `itemFile`,
// `itemFileBytes` the records, item i at i x recordSize. Record size 0 takes
// the largest chunk rounded up to 16 bytes. With `sortByHash` the items are
// ordered by name hash, so that the game can search the index by halves.
// Answers false with a reason when a name does not fit or a chunk is larger
// than the record.
bool PackageWriter_BuildStreamed(const std::vector<PackageStreamItem>& items,
                                 const std::string& itemFile, uint32_t recordSize,
                                 bool sortByHash, PackageWriter* package,
                                 std::vector<uint8_t>* itemFileBytes, std::string* error);

bool PackageWriter_Save(const std::vector<uint8_t>& bytes, const std::string& path);
