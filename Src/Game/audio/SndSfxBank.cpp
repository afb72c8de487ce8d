// The sound-effect bank: a header, a directory of samples sorted by key and
// the sample data. The directory stays in the main heap, the data goes to IOP
// memory, and a sample is copied into a staging block of sound memory when it
// is about to play. Every size and offset of the image is checked before any
// of it is used: the image comes from the disc.
#include "Game/audio/SndEvents.h"

#include <algorithm>
#include <vector>

#include "Game/audio/zkaudio.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkchecksum.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Platform/sdr/sdr.h"
#include "Platform/sif/sif.h"

SfxBankState g_SfxBank;

namespace {

constexpr uint32_t kTypeData = ZkRes_FourCC("DATA");
constexpr uint32_t kSoundRecordSize = sizeof(AudioSound);
constexpr uint32_t kSampleRecordSize = sizeof(AudioSample);
// No staging block can be larger than sound memory.
constexpr uint32_t kLargestStaging = kAudioSoundMemoryEnd - kAudioSoundMemoryStart;
constexpr int kTransferChannel = 0;

// Reads little-endian a byte at a time, so the image needs no particular alignment.
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Rounds up to a multiple of 64: 100 becomes 128, and 0 stays 0.
uint32_t StagingSize(uint32_t largest) { return (largest + 63u) & ~63u; }

// The offset within the directory of a record's channel samples: the field at
// record + 8 holds them self-relative, plus one.
int64_t SamplesOffset(uint32_t recordOffset, uint32_t stored)
{
    // With a record at 24 and a stored value of 13, the samples start at 24 + 8 + 12 = 44. The
    // signed 64-bit sum lets the caller see a negative or too large offset instead of a wrapped
    // one.
    return int64_t(recordOffset) + 8 + int64_t(int32_t(stored - 1));
}

// Answers null for a good entry, else the reason. Each offset is checked before anything is read
// through it, so the order of the tests matters.
const char* CheckEntry(const uint8_t* directory, uint32_t directorySize, uint32_t dataSize, uint32_t largest,
                       const uint8_t* entry)
{
    const uint32_t record = Read32(entry + 4);
    const uint32_t data = Read32(entry + 8);
    // Widened to 64 bits, because a record offset near the top of 32 bits would wrap and pass.
    if ((record & 3) || uint64_t(record) + kSoundRecordSize > directorySize)
        return "a sample record lies outside the directory";
    const uint8_t* r = directory + record;
    const uint32_t channels = Read32(r + 0);
    if (channels < 1 || channels > 4)
        return "a sample has no channels or more than four";
    const int64_t samples = SamplesOffset(record, Read32(r + 8));
    // A stored field of 0 gives record + 7, which the alignment test turns down since the record
    // itself is aligned to 4.
    if (samples < 0 || (samples & 3) || samples + int64_t(channels) * kSampleRecordSize > int64_t(directorySize))
        return "a sample's channels lie outside the directory";
    const uint32_t size = Read32(r + 16);
    if (size > largest)
        return "a sample is larger than its staging block";
    if (uint64_t(data) + size > dataSize)
        return "a sample's data lies outside the bank";
    // The first word of each channel record is held against the size of the whole sample.
    for (uint32_t c = 0; c < channels; ++c)
        if (Read32(directory + samples + int64_t(c) * kSampleRecordSize) > size)
            return "a channel plays past its sample";
    return nullptr;
}

// Relocation rewrites each record's channel field in place, so two entries
// sharing a record, records that overlap, or channels lying over a record
// would turn relocated addresses into offsets and sizes.
const char* CheckLayout(const uint8_t* directory, int32_t count)
{
    struct Span {
        int64_t record, first, end;
    };
    std::vector<Span> spans(static_cast<size_t>(count));
    std::vector<int64_t> records(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* entry = directory + 12 * size_t(i);
        const uint32_t record = Read32(entry + 4);
        const int64_t samples = SamplesOffset(record, Read32(directory + record + 8));
        spans[size_t(i)] = {record, samples, samples + int64_t(Read32(directory + record)) * kSampleRecordSize};
        records[size_t(i)] = record;
    }
    std::sort(records.begin(), records.end());
    // Once sorted, comparing neighbours is enough to find any overlap, including two entries with
    // the same record.
    for (size_t k = 1; k < records.size(); ++k)
        if (records[k] < records[k - 1] + int64_t(kSoundRecordSize))
            return "two samples share or overlap their records";
    for (const Span& s : spans) {
        // The first record ending after the channels start must begin at or
        // after their end.
        const auto it = std::lower_bound(records.begin(), records.end(), s.first - int64_t(kSoundRecordSize) + 1);
        if (it != records.end() && *it < s.end)
            return "a sample's channels lie over a record";
    }
    return nullptr;
}

void UnloadBankPackage() { ZkRes_UnloadPackage("SFX_BANK"); }

// The first DATA item of the package, or null when it has none.
const ZkResItem* BankItem()
{
    for (const ZkResItem* item = g_SfxBankPackage.items; item; item = item->next)
        if (item->type == kTypeData)
            return item;
    return nullptr;
}

// Works on a partly loaded bank, since each resource is tested before it is freed, and can be
// called repeatedly because the state ends up zeroed. Clearing the directory is what makes
// Snd_StageSample answer 0 afterwards.
void FreeState()
{
    if (g_SfxBank.iopAddress)
        sceSifFreeIopHeap(g_SfxBank.iopAddress);
    for (ZkArenaBlock*& block : g_SfxBank.staging)
        if (block) {
            ZkArena_Free(block);
            block = nullptr;
        }
    if (g_SfxBank.copy)
        ZkHeap_Free(g_SfxBank.copy);
    g_SfxBank = {};
}

// The largest IOP heap block, found by halving.
uint32_t MeasureIopHeap()
{
    // The search covers 0 to 8 MB and begins at 4 MB. Low is the largest size obtained, high the
    // smallest refused or the upper limit. Each trial block is given back at once.
    uint32_t low = 0, high = 8u << 20, attempt = 4u << 20;
    int narrow = 0;
    while (high != low) {
        const uint32_t block = sceSifAllocIopHeap(attempt);
        if (block) {
            sceSifFreeIopHeap(block);
            low = attempt;
        } else {
            high = attempt;
        }
        attempt = (low + high) / 2;
        // When low and high are one apart the midpoint rounds down to low, so they may never meet.
        // Counting two such passes ends the loop.
        narrow = high - low < 2 ? narrow + 1 : 0;
        if (narrow >= 2)
            break;
    }
    return attempt;
}

} // namespace

// Checks sizes first, then each entry, then the layout, stopping at the first reason found. A null
// `why` is allowed; on success it receives null. A bank with no entries can pass.
int SfxBank_Validate(const uint8_t* image, uint32_t size, const char** why)
{
    const char* reason = nullptr;
    if (!image || size < kSfxBankHeaderSize)
        reason = "the bank is shorter than its header";
    else if (Read32(image) != kSfxBankMagic)
        reason = "the bank has no KAUD magic";
    if (reason) {
        if (why)
            *why = reason;
        return 0;
    }
    const int32_t count = int32_t(Read32(image + 4));
    const uint32_t directorySize = Read32(image + 8);
    const uint32_t dataSize = Read32(image + 12);
    const uint32_t largest = Read32(image + 16);
    // The product is taken in 64 bits so that a large count cannot wrap to a small size. A
    // negative count is refused before it is widened.
    if (count < 0 || uint64_t(count) * sizeof(SfxBankDirEntry) > directorySize)
        reason = "the directory is smaller than its entries";
    else if (uint64_t(kSfxBankHeaderSize) + directorySize + dataSize > size)
        reason = "the bank is shorter than its directory and data";
    else if (largest > kLargestStaging)
        reason = "the largest sample does not fit sound memory";
    const uint8_t* directory = image + kSfxBankHeaderSize;
    for (int32_t i = 0; !reason && i < count; ++i)
        reason = CheckEntry(directory, directorySize, dataSize, largest, directory + 12 * size_t(i));
    if (!reason)
        reason = CheckLayout(directory, count);
    if (why)
        *why = reason;
    return reason ? 0 : 1;
}

// Run this once per copy: a second pass would take the addresses it wrote for offsets. The
// pointers lead into the copy itself, so it must not be moved afterwards.
void SfxBank_Relocate(uint8_t* copy)
{
    const auto* header = reinterpret_cast<const SfxBankHeader*>(copy);
    uint8_t* directory = copy + kSfxBankHeaderSize;
    const auto* entries = reinterpret_cast<const SfxBankDirEntry*>(directory);
    for (int32_t i = 0; i < header->count; ++i) {
        auto* record = reinterpret_cast<AudioSound*>(directory + entries[i].recordOffset);
        const int64_t samples = SamplesOffset(entries[i].recordOffset, record->samples.Raw());
        record->samples = reinterpret_cast<AudioSample*>(directory + samples);
    }
}

// A binary search, so the keys must be in ascending unsigned order.
const SfxBankDirEntry* SfxBank_Find(const uint8_t* copy, uint32_t key)
{
    if (!copy)
        return nullptr;
    const auto* header = reinterpret_cast<const SfxBankHeader*>(copy);
    const auto* entries = reinterpret_cast<const SfxBankDirEntry*>(copy + kSfxBankHeaderSize);
    int32_t low = 0, high = header->count;
    int narrow = 0;
    while (high != low) {
        const int32_t probe = (low + high) / 2;
        if (entries[probe].key == key)
            return &entries[probe];
        if (entries[probe].key > key)
            high = probe;
        else
            low = probe;
        // The range can stop at one entry without closing, and that entry may not have been probed
        // yet. With keys 10, 20, 30 and a search for 10, the first probe hits 20 and leaves a
        // range of one; the extra pass then finds entry 0.
        narrow = high - low < 2 ? narrow + 1 : 0;
        if (narrow >= 2)
            break;
    }
    return nullptr;
}

// The key is a checksum over a fixed 32-byte buffer: the name, a dash, zero digits as padding and
// a terminator, all in upper case. So "crowd1" and "CROWD1" give the same key, and a null name
// gives the key of the padding alone. Changing the padding or length would change every key.
uint32_t Snd_SampleKey(const char* name)
{
    char buffer[32];
    int n = 0;
    if (name)
        for (; name[n] && n < kSndSampleNameMax; ++n)
            buffer[n] = name[n];
    if (name && name[n])
        Game_DebugPrintf("Warning: sample name %s is longer than %d characters\n", name, kSndSampleNameMax);
    // At the limit of 29 characters the dash and digit land at 29 and 30, leaving index 31 for the
    // terminator.
    buffer[n++] = '-';
    buffer[n++] = '0';
    while (n < 31)
        buffer[n++] = '0';
    buffer[31] = 0;
    for (char& c : buffer)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return Game_UpdateCrc(0, buffer, 32);
}

void Snd_LoadSfxBank()
{
    // A bank loaded earlier is released first, so its memory is available to the new one and
    // nothing leaks.
    FreeState();
    const ZkResItem* item = BankItem();
    const auto* image = item ? static_cast<const uint8_t*>(item->data.Get()) : nullptr;
    const uint32_t size = Data_GetItemSize(item);
    if (!image || size < 4 || Read32(image) != kSfxBankMagic) {
        Game_DebugPrintf("Warning: invalid bank removing it\n");
        UnloadBankPackage();
        return;
    }
    const char* why = nullptr;
    if (!SfxBank_Validate(image, size, &why)) {
        Game_DebugPrintf("Warning: invalid bank removing it (%s)\n", why);
        UnloadBankPackage();
        return;
    }
    const auto* header = reinterpret_cast<const SfxBankHeader*>(image);
    // Cannot overflow: validation has shown that this sum fits in the image's 32-bit size.
    const uint32_t total = kSfxBankHeaderSize + header->directorySize + header->dataSize;
    ZkHeap* heap = ZkLib_GetMainHeap();
    auto* temporary = static_cast<uint8_t*>(ZkHeap_AllocTopWithFallback(heap, total));
    if (!temporary) {
        Game_DebugPrintf("Warning: no memory for the bank, removing it\n");
        UnloadBankPackage();
        return;
    }
    ZkMem_Copy(temporary, image, total);
    // Only the header and directory stay in the main heap; the sample data is needed there just
    // until it reaches IOP memory.
    const uint32_t keep = kSfxBankHeaderSize + header->directorySize;
    g_SfxBank.copy = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(heap, keep));
    if (!g_SfxBank.copy) {
        ZkHeap_Free(temporary);
        Game_DebugPrintf("Warning: no memory for the bank, removing it\n");
        UnloadBankPackage();
        return;
    }
    ZkMem_Copy(g_SfxBank.copy, temporary, keep);

    Game_DebugPrintf("IOP Mem free: %d\n", int(MeasureIopHeap()));
    const uint32_t dataSize = header->dataSize;
    g_SfxBank.iopAddress = dataSize ? sceSifAllocIopHeap(dataSize) : 0;
    const uint32_t staging = StagingSize(header->largestSample);
    ZkArena* arena = Audio_GetSoundArena();
    // A bank without sample data needs no IOP block, so an address of 0 is a failure only when
    // there is data.
    bool usable = g_SfxBank.iopAddress != 0 || dataSize == 0;
    if (!usable)
        Game_DebugPrintf("ERROR: Plonky the bank is to big, shrink it!\n");
    if (usable && dataSize) {
        usable = sceSdTransToIOP(temporary + keep, g_SfxBank.iopAddress, dataSize, 1) == 0;
        sceSdRemote(1, kSdRemoteVoiceTransStatus, kTransferChannel, 1);
    }
    // A staging size of 0 is accepted without blocks; Snd_StageSample then finds a null block and
    // answers 0.
    for (int i = 0; usable && i < 2; ++i) {
        g_SfxBank.staging[i] = arena && staging ? ZkArena_Alloc(arena, staging, 64, 0) : nullptr;
        usable = g_SfxBank.staging[i] != nullptr || staging == 0;
    }
    ZkHeap_Free(temporary);
    // The header pointer leads into the package's image, so its last use has to come before this
    // unload.
    UnloadBankPackage();
    if (!usable) {
        // Without its data in IOP memory or its staging blocks the bank can
        // stage nothing: it goes whole, and every stage fails.
        Game_DebugPrintf("Warning: the bank cannot be used, removing it\n");
        FreeState();
        return;
    }
    g_SfxBank.stagingIndex = 0;
    // Set only after every allocation and transfer has succeeded, because Snd_StageSample takes a
    // non-null directory as a usable bank.
    g_SfxBank.directory = reinterpret_cast<SfxBankDirEntry*>(g_SfxBank.copy + kSfxBankHeaderSize);
    SfxBank_Relocate(g_SfxBank.copy);
}

void Snd_UnloadSfxBank() { FreeState(); }

void Snd_SetStagingBuffer(int index) { g_SfxBank.stagingIndex = index ? 1 : 0; }

// Copies the entry's sample into the block chosen by Snd_SetStagingBuffer and points the entry at
// it. This overwrites whatever the block held, so the caller must choose one that no voice is
// playing from. Answers 0, with the entry unchanged, when there is no bank, key or block.
int Snd_StageSample(SoundEventEntry* entry)
{
    if (!entry || !g_SfxBank.directory)
        return 0;
    const SfxBankDirEntry* hit = SfxBank_Find(g_SfxBank.copy, entry->sampleKey);
    ZkArenaBlock* block = g_SfxBank.staging[g_SfxBank.stagingIndex];
    if (!hit || !block)
        return 0;
    auto* record = reinterpret_cast<AudioSound*>(reinterpret_cast<uint8_t*>(g_SfxBank.directory) + hit->recordOffset);
    entry->samples[0] = record;
    // The record's addresses follow the chosen block, so they are rewritten on each staging.
    record->baseAddress = block->start;
    record->block = block;
    record->samples.Get()[0].startAddress = block->start;
    sceSdRemote(1, kSdRemoteVoiceTrans, kTransferChannel, 0, g_SfxBank.iopAddress + hit->dataOffset, block->start,
                record->waveformSize);
    // Waits for the transfer to end, so that a voice started after this call does not play the
    // block's old contents.
    sceSdRemote(1, kSdRemoteVoiceTransStatus, kTransferChannel, 1);
    return 1;
}
