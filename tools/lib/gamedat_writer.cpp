/*
 * Encodes data as an LZ stream and assembles archives from the items queued in a GameDatWriter.
 * The Add functions only queue; GameDatWriter_Build does the whole layout. It builds a directory
 * tree from the paths, gives every node, entry and name an offset, and only then writes, since
 * links refer to positions further on. The data area is gathered while the entries are written and
 * joined to the header and directory at the end. Building leaves the writer unchanged.
 */
#include "lib/gamedat_writer.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <stdexcept>

#include "Game/core/zkchecksum.h"

namespace {

constexpr uint32_t kNodeSize = 32;
constexpr uint32_t kEntrySize = 24;
constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kWindow = 16384;
constexpr uint32_t kMaxLength = 1023;
constexpr uint32_t kMinMatch = 3;

// Must run before the item's own bytes are pushed, because a full group (items == 8, also the
// starting state) first needs a new flag byte. flagAt is an index, not a pointer, so it survives
// growth of bytes.
void NextItem(GameDatLzWriter* w, bool reference)
{
    if (w->items == 8) {
        w->flagAt = w->bytes.size();
        w->bytes.push_back(0);
        w->items = 0;
    }
    if (reference)
        w->bytes[w->flagAt] = uint8_t(w->bytes[w->flagAt] | (1u << w->items));
    ++w->items;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// A self-relative field: target - field + 1.
void PutRel(std::vector<uint8_t>& b, size_t field, size_t target)
{
    // Backward links wrap modulo 2^32: from field 32 to target 0 the value is -31, stored as
    // 0xFFFFFFE1.
    Put32(b, field, uint32_t(target - field + 1));
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Empty parts vanish, so "/a//b/" gives a and b, and a path of separators alone gives nothing.
std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

struct Dir {
    std::string name;
    int parent;
    std::vector<int> subdirs;
    std::vector<int> files; // indices into the items
};

// Matches names without regard to case and keeps the first spelling: after "Data", a request for
// "DATA" returns the same index. push_back may move the Dir objects, so directories are passed
// around as indices and dirs[parent] is looked up again afterwards.
int FindOrAddDir(std::vector<Dir>& dirs, int parent, const std::string& name)
{
    for (int d : dirs[parent].subdirs)
        if (Lower(dirs[d].name) == Lower(name))
            return d;
    dirs.push_back({name, parent, {}, {}});
    int d = int(dirs.size() - 1);
    dirs[parent].subdirs.push_back(d);
    return d;
}

} // namespace

void GameDatLz_Literal(GameDatLzWriter* w, uint8_t b)
{
    NextItem(w, false);
    w->bytes.push_back(b);
}

void GameDatLz_Reference(GameDatLzWriter* w, uint32_t length, uint32_t distance)
{
    // Length 0 with distance 1 would encode as three zero bytes, which GameDatLz_End uses to close
    // the stream.
    if (length > kMaxLength || distance < 1 || distance > kWindow || (length == 0 && distance == 1))
        throw std::invalid_argument("GameDatLz_Reference: length or distance out of range");
    NextItem(w, true);
    // Packs 10 bits of length and 14 bits of distance - 1. Length 5 at distance 300 gives d = 299
    // (0x12B) and the bytes 0x01, 0x41, 0x2B.
    uint32_t d = distance - 1;
    w->bytes.push_back(uint8_t(length >> 2));
    w->bytes.push_back(uint8_t((length & 3) << 6 | d >> 8));
    w->bytes.push_back(uint8_t(d));
}

void GameDatLz_End(GameDatLzWriter* w)
{
    NextItem(w, true);
    w->bytes.insert(w->bytes.end(), {0, 0, 0});
}

// "abcabcabc" becomes the flag byte 0x18, the literals a, b and c, a reference of length 6 at
// distance 3 (0x01, 0x80, 0x02) and three zero bytes. Empty input gives just the flag byte 0x01
// and the end marker.
std::vector<uint8_t> GameDatLz_Encode(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    constexpr int kHashBits = 15;
    constexpr int kMaxChain = 64;
    std::vector<int64_t> head(size_t(1) << kHashBits, -1);
    // head holds the newest position for each hash, and prev links a position to the one before it
    // with the same hash; -1 ends a chain.
    std::vector<int64_t> prev(size, -1);
    auto hash = [&](size_t i) {
        uint32_t v = uint32_t(p[i]) << 16 | uint32_t(p[i + 1]) << 8 | p[i + 2];
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](size_t i) {
        // The hash reads three bytes, so the last two positions of the input are never entered.
        if (i + kMinMatch <= size) {
            uint32_t h = hash(i);
            prev[i] = head[h];
            head[h] = int64_t(i);
        }
    };

    GameDatLzWriter w;
    size_t i = 0;
    while (i < size) {
        uint32_t bestLength = 0;
        uint32_t bestDistance = 0;
        if (i + kMinMatch <= size) {
            uint32_t most = uint32_t(std::min<size_t>(kMaxLength, size - i));
            int chain = 0;
            // Positions along a chain only decrease, so the first one beyond the window ends the
            // search; the chain limit bounds the time spent on repetitive data. Hash collisions do
            // no harm, as the bytes themselves are compared.
            for (int64_t c = head[hash(i)]; c >= 0 && i - size_t(c) <= kWindow && chain < kMaxChain;
                 c = prev[size_t(c)], ++chain) {
                uint32_t n = 0;
                // The match may run past i into the bytes being encoded: "aaaa" is one literal and
                // a reference of length 3 at distance 1, which a decoder has to copy byte by byte.
                while (n < most && p[size_t(c) + n] == p[i + n])
                    ++n;
                if (n > bestLength) {
                    bestLength = n;
                    bestDistance = uint32_t(i - size_t(c));
                    if (n == most)
                        break;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            GameDatLz_Reference(&w, bestLength, bestDistance);
            // The covered positions are entered too, so that later matches can start inside this
            // one.
            for (uint32_t k = 0; k < bestLength; ++k)
                insert(i + k);
            i += bestLength;
        } else {
            GameDatLz_Literal(&w, p[i]);
            insert(i);
            ++i;
        }
    }
    GameDatLz_End(&w);
    return w.bytes;
}

void GameDatWriter_AddItem(GameDatWriter* w, const GameDatItem& item) { w->items.push_back(item); }

void GameDatWriter_AddStored(GameDatWriter* w, const std::string& path, const void* data,
                             size_t size)
{
    GameDatItem item;
    item.path = path;
    const auto* p = static_cast<const uint8_t*>(data);
    item.payload.assign(p, p + size);
    item.size = uint32_t(size);
    w->items.push_back(std::move(item));
}

void GameDatWriter_AddCompressed(GameDatWriter* w, const std::string& path, const void* data,
                                 size_t size)
{
    GameDatItem item;
    item.path = path;
    item.payload = GameDatLz_Encode(data, size);
    // The encoded length is not recorded in the entry; the stream's end marker shows where it
    // stops.
    item.size = uint32_t(size);
    item.flags = kGameDatCompressed;
    w->items.push_back(std::move(item));
}

void GameDatWriter_AddSeparate(GameDatWriter* w, const std::string& path, uint32_t size,
                               bool compressed)
{
    GameDatItem item;
    item.path = path;
    item.size = size;
    item.flags = uint8_t(kGameDatSeparate | (compressed ? kGameDatCompressed : 0));
    w->items.push_back(std::move(item));
}

void GameDatWriter_AddDirectory(GameDatWriter* w, const std::string& path)
{
    w->directories.push_back(path);
}

std::vector<uint8_t> GameDatWriter_Build(const GameDatWriter* w)
{
    std::vector<Dir> dirs{{"", -1, {}, {}}};
    for (const std::string& path : w->directories) {
        int d = 0;
        for (const std::string& part : Split(path))
            d = FindOrAddDir(dirs, d, part);
    }
    std::vector<std::string> fileNames(w->items.size());
    for (size_t i = 0; i < w->items.size(); ++i) {
        std::vector<std::string> parts = Split(w->items[i].path);
        if (parts.empty())
            throw std::invalid_argument("GameDatWriter_Build: an item has no name");
        int d = 0;
        for (size_t k = 0; k + 1 < parts.size(); ++k)
            d = FindOrAddDir(dirs, d, parts[k]);
        fileNames[i] = parts.back();
        dirs[d].files.push_back(int(i));
    }

    // Nodes breadth first, each node's subdirectories side by side.
    std::vector<size_t> nodeAt(dirs.size()), subdirsAt(dirs.size()), filesAt(dirs.size());
    // With A and B under the root and C under A, A lands at 32, B at 64 and C at 96. One offset
    // and a count then describe each child array.
    size_t cursor = kNodeSize;
    std::deque<int> queue{0};
    nodeAt[0] = 0;
    while (!queue.empty()) {
        int d = queue.front();
        queue.pop_front();
        subdirsAt[d] = cursor;
        for (int s : dirs[d].subdirs) {
            nodeAt[s] = cursor;
            cursor += kNodeSize;
            queue.push_back(s);
        }
    }
    for (size_t d = 0; d < dirs.size(); ++d) {
        filesAt[d] = cursor;
        cursor += kEntrySize * dirs[d].files.size();
    }
    std::vector<size_t> dirNameAt(dirs.size()), fileNameAt(w->items.size());
    for (size_t d = 1; d < dirs.size(); ++d) {
        dirNameAt[d] = cursor;
        cursor += dirs[d].name.size() + 1;
    }
    for (size_t i = 0; i < w->items.size(); ++i) {
        fileNameAt[i] = cursor;
        cursor += fileNames[i].size() + 1;
    }
    size_t directorySize = (cursor + 15) & ~size_t(15);

    // Zero-filled, which supplies the name terminators and the 0 of links that are not written.
    std::vector<uint8_t> dir(directorySize, 0);
    for (size_t d = 0; d < dirs.size(); ++d) {
        size_t o = nodeAt[d];
        if (d != 0)
            PutRel(dir, o + 0, nodeAt[size_t(dirs[d].parent)]);
        if (!dirs[d].subdirs.empty())
            PutRel(dir, o + 4, subdirsAt[d]);
        if (!dirs[d].files.empty())
            PutRel(dir, o + 8, filesAt[d]);
        Put32(dir, o + 12, uint32_t(dirs[d].subdirs.size()));
        Put32(dir, o + 16, uint32_t(dirs[d].files.size()));
        if (d != 0) {
            std::copy(dirs[d].name.begin(), dirs[d].name.end(), dir.begin() + long(dirNameAt[d]));
            PutRel(dir, o + 20, dirNameAt[d]);
            Put32(dir, o + 24, ZkString_Hash(dirs[d].name.c_str()));
        }
    }

    size_t dataBase = (kHeaderSize + directorySize + 15) & ~size_t(15);
    std::vector<uint8_t> data;
    bool anyCompressed = false;
    for (size_t d = 0; d < dirs.size(); ++d) {
        for (size_t k = 0; k < dirs[d].files.size(); ++k) {
            size_t i = size_t(dirs[d].files[k]);
            const GameDatItem& item = w->items[i];
            size_t e = filesAt[d] + k * kEntrySize;
            uint64_t offset = 0;
            // Offsets count from the data base. A missing item takes all ones and its payload is
            // not stored; a separate one keeps 0.
            if (item.missing) {
                offset = ~uint64_t(0);
            } else if (!(item.flags & kGameDatSeparate)) {
                offset = data.size();
                data.insert(data.end(), item.payload.begin(), item.payload.end());
                // Padding after each payload keeps the next offset a multiple of 16.
                data.resize((data.size() + 15) & ~size_t(15), 0);
            }
            if (item.flags & kGameDatCompressed)
                anyCompressed = true;
            Put32(dir, e + 0, uint32_t(offset));
            Put32(dir, e + 4, uint32_t(offset >> 32));
            Put32(dir, e + 8, item.size);
            std::copy(fileNames[i].begin(), fileNames[i].end(), dir.begin() + long(fileNameAt[i]));
            PutRel(dir, e + 12, fileNameAt[i]);
            Put32(dir, e + 16, ZkString_Hash(fileNames[i].c_str()));
            dir[e + 20] = item.flags;
        }
    }

    std::vector<uint8_t> out(dataBase, 0);
    out[0] = 'D';
    out[1] = 'A';
    out[2] = 'T';
    out[3] = anyCompressed ? 1 : 0;
    Put32(out, 4, uint32_t(directorySize));
    Put32(out, 8, kHeaderSize);
    Put32(out, 12, uint32_t(dataBase));
    std::copy(dir.begin(), dir.end(), out.begin() + kHeaderSize);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

bool GameDat_WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}
