// Builder of game.dat archives (the "DAT" device reads them) and the encoder
// of the archive's compressed streams.
//
// An archive: the 16-byte header ("DAT", flags, directory size, directory
// offset, data base), the directory block at offset 16 (the root node first,
// then every node's subdirectory array, the entry arrays and the names, all
// linked by self-relative offsets) and the entries' data from the data base.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kGameDatCompressed = 1u << 0;  // entry flags
constexpr uint8_t kGameDatSeparate = 1u << 1;

// ---- Compressed streams ----

// Lays out a stream item by item: each group is a flag byte (least
// significant bit first: 0 literal, 1 reference) and up to eight items.
struct GameDatLzWriter {
    std::vector<uint8_t> bytes;
    size_t flagAt = 0;  // the current group's flag byte
    int items = 8;      // items in the current group; 8 starts a new one
};

void GameDatLz_Literal(GameDatLzWriter* w, uint8_t b);
// length 0..1023, distance 1..16384 (not both 0 and 1: that is the end marker).
void GameDatLz_Reference(GameDatLzWriter* w, uint32_t length, uint32_t distance);
void GameDatLz_End(GameDatLzWriter* w);

// The whole stream for size bytes, end marker included (greedy matching over
// the 16384-byte window).
std::vector<uint8_t> GameDatLz_Encode(const void* data, size_t size);

// ---- Archives ----

struct GameDatItem {
    std::string path;              // '/' or '\\' separated, from the root
    std::vector<uint8_t> payload;  // the bytes kept in the archive (none for a separate file)
    uint32_t size = 0;             // the size a reader sees (decoded size when compressed)
    uint8_t flags = 0;             // kGameDatCompressed, kGameDatSeparate
    bool missing = false;          // written with the all-ones data offset
};

struct GameDatWriter {
    std::vector<GameDatItem> items;
    std::vector<std::string> directories; // also empty ones
};

void GameDatWriter_AddStored(GameDatWriter* w, const std::string& path, const void* data,
                             size_t size);
void GameDatWriter_AddCompressed(GameDatWriter* w, const std::string& path, const void* data,
                                 size_t size);
// The data lives in a file of the entry's name beside the archive; the
// caller writes it (GameDatLz_Encode'd when compressed).
void GameDatWriter_AddSeparate(GameDatWriter* w, const std::string& path, uint32_t size,
                               bool compressed = false);
void GameDatWriter_AddItem(GameDatWriter* w, const GameDatItem& item);
void GameDatWriter_AddDirectory(GameDatWriter* w, const std::string& path);

// The archive file. Header flag bit 0 is set when any entry is compressed.
std::vector<uint8_t> GameDatWriter_Build(const GameDatWriter* w);

bool GameDat_WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
