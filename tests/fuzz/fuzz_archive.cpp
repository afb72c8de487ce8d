// The game.dat archive device, as start-up mounts it and the game reads it:
// the input is the archive file (and also every separate file an entry names
// beside it). Each entry the directory lists is opened by its path, read in
// pieces of several sizes, sought in and closed, as loaders do.
#include "fuzz_support.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/core/zkarchive.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"

namespace {

constexpr int kMaxEntries = 24;
constexpr uint32_t kMaxReadPerEntry = 192u << 10;
constexpr int kMaxDepth = 8;

ZkFileDevice s_dat;
// Read buffers lie in EE memory, as the game's do: the archive keeps the
// destination in a 4-byte field.
alignas(64) uint8_t s_buffer[2][64u << 10];
ZkFile s_files[2];

void Collect(const ZkArchiveNode* node, const std::string& prefix, int depth,
             std::vector<std::string>* paths)
{
    for (uint32_t i = 0; i < node->fileCount && paths->size() < size_t(kMaxEntries); ++i) {
        const ZkArchiveEntry& e = node->files[i];
        if (e.name)
            paths->push_back(prefix + e.name.Get());
    }
    if (depth >= kMaxDepth)
        return;
    for (uint32_t i = 0; i < node->subdirCount && paths->size() < size_t(kMaxEntries); ++i) {
        const ZkArchiveNode& sub = node->subdirs[i];
        if (sub.name)
            Collect(&sub, prefix + sub.name.Get() + "/", depth + 1, paths);
    }
}

// Reads up to kMaxReadPerEntry bytes in pieces of 1, 100, 4096 and 64 KiB bytes.
void ReadPieces(ZkFile* file, int which)
{
    static const uint32_t kPieces[] = {1, 100, 4096, sizeof s_buffer[0], 7};
    uint32_t total = 0;
    for (int i = 0; total < kMaxReadPerEntry; ++i) {
        uint32_t n = kPieces[i % 5];
        uint64_t left = file->position < file->size ? file->size - file->position : 0;
        if (left == 0)
            break;
        if (!ZkFile_Read(file, s_buffer[which], n))
            break;
        total += n;
    }
}

void ReadEntry(const std::string& path)
{
    ZkFile& a = s_files[0];
    if (!ZkFile_Open(&a, path.c_str()))
        return;
    if (uint32_t(ZkFile_GetSize(path.c_str())) != uint32_t(a.size))
        fuzz::Fail("the size of an open entry differs from the size its path answers");
    // A second open of the same entry while the first is still reading.
    ZkFile& b = s_files[1];
    bool second = ZkFile_Open(&b, path.c_str()) != 0;
    ZkFile_Read(&a, s_buffer[0], 3);
    if (second) {
        ReadPieces(&b, 1);
        ZkFile_Close(&b);
    }
    ReadPieces(&a, 0);
    // Back to the start and from the end, then the first bytes again.
    if (ZkFile_Seek(&a, 0, 0))
        ZkFile_Read(&a, s_buffer[0], 16);
    if (ZkFile_Seek(&a, 1, 2))
        ZkFile_Read(&a, s_buffer[0], 1);
    ZkFile_Close(&a);
}

bool Setup()
{
    ZkLib_InitFrameCallbacks();
    ZkFile_Init();
    fuzz::Mem_Install();
    ZkArchive_InitDevice();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = Setup();
    (void)ready;
    if (size > (4u << 20))
        return 0;
    // The archive's records come from the free range, which is never given
    // back: each input starts with the whole range again.
    ZkLib_InitMemoryRange();
    fuzz::Mem_Clear();
    fuzz::Mem_Put("game.dat", data, size);
    fuzz::Mem_PutFallback(data, size);

    if (ZkArchive_Mount(&s_dat, "game.dat")) {
        ZkFile_SetDefaultDevice(&s_dat);
        std::vector<std::string> paths;
        const auto* archive = static_cast<const ZkArchive*>(s_dat.driverData);
        Collect(archive->root, "", 0, &paths);
        for (const std::string& p : paths)
            ReadEntry(p);
        ReadEntry("no/such/entry");
        ZkArchive_Unmount(&s_dat);
        ZkFile_SetDefaultDevice(fuzz::Mem_Device());
    }
    if (fuzz::Mem_OpenCount() != 0)
        fuzz::Fail("a file of the archive's device stays open after the unmount");
    return 0;
}
