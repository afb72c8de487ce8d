// The game.dat archive device "DAT": a read-only device over one archive
// file that holds a directory tree with hashed names and, per file, stored
// bytes, a compressed stream decoded on the fly, or a separate file of the
// same name beside the archive.
//
// Archive file: a 16-byte header ("DAT", flags, directory size, directory
// offset, data base), the directory block (nodes, entry arrays and names,
// linked by self-relative offsets: 0 none, else field address + value - 1),
// and the entries' data at data base + data offset.
//
// Compressed streams: groups of one flag byte (least significant bit first)
// and up to eight items; 0 a literal byte, 1 a three-byte reference b0 b1 b2
// with length b0 * 4 + (b1 >> 6) and distance ((b1 & 0x3F) << 8 | b2) + 1.
// Three zero bytes end the stream.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zkfile.h"
#include "Platform/ee/ee_memory.h"

constexpr uint32_t kZkArchiveHeaderSize = 16;
constexpr uint32_t kZkArchiveHasCompressed = 1u << 0;      // header flags

constexpr uint8_t kZkArchiveEntryCompressed = 1u << 0;     // entry flags
constexpr uint8_t kZkArchiveEntrySeparate = 1u << 1;

constexpr uint32_t kZkArchiveInputRingSize = 32u << 10;    // per decoder context
constexpr uint32_t kZkArchiveHistory = 16384;              // farthest reference
constexpr uint32_t kZkArchiveWindowSize = kZkArchiveHistory + 1027;
constexpr uint32_t kZkArchiveContextCount = 2;
constexpr uint32_t kZkArchiveSlotCount = 16;

struct ZkArchiveEntry;

// Directory node. In the file its pointer fields are self-relative; the
// mount turns them into addresses.
struct ZkArchiveNode {
    Ptr32<ZkArchiveNode> parent;   // none for the root
    Ptr32<ZkArchiveNode> subdirs;  // array of subdirCount nodes
    Ptr32<ZkArchiveEntry> files;   // array of fileCount entries
    uint32_t subdirCount;
    uint32_t fileCount;
    Ptr32<const char> name;
    uint32_t hash;                 // ZkString_Hash of the name
    uint32_t reserved;
};
static_assert(sizeof(ZkArchiveNode) == 32);

struct ZkArchiveEntry {
    uint32_t dataOffset[2];        // u64, low word first; all ones: no such entry
    uint32_t size;                 // as read (decoded size when compressed)
    Ptr32<const char> name;
    uint32_t hash;
    uint8_t flags;                 // kZkArchiveEntryCompressed, kZkArchiveEntrySeparate
    uint8_t context;               // decoder context of the last open
    uint8_t slot;                  // separate-file slot of the last open
    uint8_t reserved;
};
static_assert(sizeof(ZkArchiveEntry) == 24);

// A byte ring; the full flag tells full from empty when the indices meet.
struct ZkArchiveRing {
    Ptr32<uint8_t> base;
    uint32_t read;
    uint32_t write;
    uint32_t size;
    uint32_t full;
};

enum : uint32_t {
    kZkArchiveNeedFlags = 0,
    kZkArchiveCopying = 1,
    kZkArchiveInGroup = 2,
    kZkArchiveEnded = 3,
};

struct ZkArchiveDecoder {
    Ptr32<ZkArchiveRing> input;
    ZkArchiveRing output;          // over window
    uint32_t state;                // kZkArchiveNeedFlags .. kZkArchiveEnded
    uint32_t length;               // left of the current reference
    uint32_t distance;
    uint8_t flagByte;
    uint8_t flagBit;               // 1 after a flag byte, 0 after the eighth item
    uint8_t window[kZkArchiveWindowSize];
};

struct ZkArchiveContext {
    uint32_t inUse;                // 1 also when the archive has no decoder memory
    uint32_t fetched;              // compressed bytes read from the source so far
    ZkArchiveRing input;
    Ptr32<ZkArchiveRing> output;   // the decoder's output ring
    Ptr32<ZkArchiveDecoder> decoder;
    uint32_t stepRequested;
    Ptr32<ZkFile> file;            // the open file using the context
    uint32_t busy;                 // a read is running
    uint32_t delivered;
    Ptr32<uint8_t> destination;
    uint32_t wanted;
    uint32_t fetchStatus;          // non-zero: the last input read failed with it
};

struct ZkArchiveSlot {
    uint32_t inUse;
    Ptr32<ZkFile> owner;           // the archive file that opened it
    ZkFile file;
};

struct ZkArchive {
    Ptr32<ZkArchive> next;
    Ptr32<ZkArchive> prev;
    Ptr32<ZkFile> serving;         // the request being served, or none
    Ptr32<ZkFileDevice> device;
    ZkFile file;                   // the archive file on the device that holds it
    uint32_t dataBase;
    Ptr32<ZkArchiveNode> root;     // start of the directory block
    uint32_t directorySize;
    ZkArchiveContext contexts[kZkArchiveContextCount];
    ZkArchiveSlot slots[kZkArchiveSlotCount];
};
static_assert(offsetof(ZkArchive, next) == 0 && offsetof(ZkArchive, prev) == 4);

int ZkArchive_InitDevice();
int ZkArchive_ShutdownDevice();
int ZkArchive_Mount(ZkFileDevice* device, const char* path);
int ZkArchive_Unmount(ZkFileDevice* device);
int ZkArchive_RemountFile(ZkFileDevice* device, const char* path);
int ZkArchive_FindEntry(ZkFileDevice* device, const char* path, ZkFile* file);

// The frame callback that moves running compressed reads on.
void ZkArchive_Service();

// Decodes what the input ring holds into the free space of the output ring.
// Answers 0 when the end marker had been seen before, else 1.
int ZkArchive_Decode(ZkArchiveDecoder* decoder);

// The device operations (slots 0, 2, 3, 5, 6, 7, 8, 12).
int ZkArchive_Open(ZkFileDevice* device, ZkFile* file, const char* path);
int ZkArchive_Close(ZkFileDevice* device, ZkFile* file);
int ZkArchive_OpenMode(ZkFileDevice* device, ZkFile* file, const char* path, uint32_t mode,
                       void* flags);
int ZkArchive_Read(ZkFileDevice* device, ZkFile* file, void* buffer, uint32_t count);
int ZkArchive_Write(ZkFileDevice* device, ZkFile* file, const void* buffer, uint32_t count);
int ZkArchive_Cancel(ZkFileDevice* device, ZkFile* file);
int ZkArchive_Seek(ZkFileDevice* device, ZkFile* file, uint64_t offset, int origin);
uint32_t ZkArchive_GetSize(ZkFileDevice* device, const char* path);
