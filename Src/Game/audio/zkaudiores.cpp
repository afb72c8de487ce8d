#include "Game/audio/zkaudiores.h"

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zksprintf.h"
#include "Platform/sdr/sdr.h"
#include "Platform/sif/sif.h"

namespace {

constexpr uint32_t kTypeAudo = ZkRes_FourCC("AUDO");
constexpr uint32_t kTypeHiAu = ZkRes_FourCC("HiAu");
constexpr uint32_t kTypeAusb = ZkRes_FourCC("AUSB");
// A loaded item keeps its chunk header in front of it, so that the size of
// its descriptor stays known to its load routine.
constexpr uint32_t kItemOffset = sizeof(ZkResChunkHeader);
// Sound-memory transfers go through the IOP in runs of this size, on the
// transfer channel the audio module does not use.
constexpr uint32_t kTransferChunk = 0x10000;
constexpr int kTransferChannel = 0;
constexpr int kTransferWrite = 0;

ZkResTypeHandler s_audoHandler;
ZkResTypeHandler s_hiauHandler;
ZkResTypeHandler s_ausbHandler;

// A single sound in flight: its descriptor block, its sound-memory block and
// where its chunk's body ends in the file.
struct PendingSound {
    uint8_t* descriptor;
    ZkArenaBlock* block;
    uint64_t bodyEnd;
    ZkResChunkHeader header;
};
PendingSound s_pending;

void* HeapAlloc(uint32_t size, bool top)
{
    ZkHeap* heap = ZkLib_GetMainHeap();
    return top ? ZkHeap_AllocTopWithFallback(heap, size) : ZkHeap_AllocWithFallback(heap, size);
}

void HeapFree(void* p)
{
    if (p)
        ZkHeap_Free(p);
}

const ZkResChunkHeader* ItemHeader(const ZkResItem* item)
{
    return reinterpret_cast<const ZkResChunkHeader*>(reinterpret_cast<const uint8_t*>(item) - kItemOffset);
}

// The block for a sound's waveforms; "HiAu" pushes it to the high end of the
// largest free range with a filler block taken first and freed after.
ZkArenaBlock* AllocSoundBlock(uint32_t size, bool high)
{
    ZkArena* arena = Audio_GetSoundArena();
    const uint32_t rounded = (size + 63) & ~63u;
    if (!high)
        return ZkArena_Alloc(arena, rounded, 64, 0);
    if (arena->largestSize < rounded)
        return nullptr;
    const uint32_t fill = ((arena->largestSize - rounded) + 63) & ~63u;
    ZkArenaBlock* filler = fill ? ZkArena_Alloc(arena, fill, 64, 0) : nullptr;
    ZkArenaBlock* block = ZkArena_Alloc(arena, rounded, 64, 0);
    if (filler)
        ZkArena_Free(filler);
    return block;
}

void FailPending(const char* why)
{
    ZkLib_DebugPrint("AudioObject: sound refused: %s\n", why);
    if (s_pending.block)
        ZkArena_Free(s_pending.block);
    HeapFree(s_pending.descriptor);
    s_pending = {};
}

// After a failed read the package goes on at the end of the refused chunk
// (a seek that fails leaves the resource manager to find the damage).
void SkipTo(ZkFile* file, uint64_t end, ZkResPackage* package)
{
    if (file->position != end)
        ZkFile_Seek(file, end, 0);
    ZkRes_ReadNextChunkHeader(package);
}

// The sound's record and its samples must lie inside the descriptor, and
// every sample inside the sound's waveforms.
AudioSound* CheckedSound(ZkResItem* item)
{
    const uint32_t size = ItemHeader(item)->residentSize;
    const auto* base = reinterpret_cast<const uint8_t*>(item);
    const auto* data = static_cast<const uint8_t*>(item->data.Get());
    if (!data || data < base || uint32_t(data - base) > size || size - uint32_t(data - base) < sizeof(AudioSound) ||
        (uintptr_t(data) & 3))
        return nullptr;
    auto* sound = reinterpret_cast<AudioSound*>(item->data.Get());
    if (sound->channels < 1 || sound->channels > 4 || sound->samples.Raw() == 0)
        return nullptr;
    const int64_t field = int64_t(reinterpret_cast<const uint8_t*>(&sound->samples) - base);
    const int64_t at = field + int64_t(int32_t(sound->samples.Raw() - 1));
    const int64_t need = int64_t(sound->channels) * int64_t(sizeof(AudioSample));
    if (at < 0 || (at & 3) || at + need > int64_t(size))
        return nullptr;
    const auto* samples = reinterpret_cast<const AudioSample*>(base + at);
    const uint32_t waveforms = ItemHeader(item)->transientSize;
    for (uint32_t c = 0; c < sound->channels; ++c)
        if (samples[c].startAddress > waveforms || samples[c].size > waveforms - samples[c].startAddress)
            return nullptr;
    sound->samples = const_cast<AudioSample*>(samples);
    return sound;
}

int AudioObject_Load(ZkResItem* item)
{
    AudioSound* sound = CheckedSound(item);
    if (!sound)
        return 0;
    sound->block = s_pending.block;
    Sound_SetBaseAddress(sound, s_pending.block->start);
    return 1;
}

void AudioObject_Free(ZkResItem* item)
{
    auto* sound = item->data ? static_cast<AudioSound*>(item->data.Get()) : nullptr;
    const auto* base = reinterpret_cast<const uint8_t*>(item);
    const uint32_t size = ItemHeader(item)->residentSize;
    ZkArenaBlock* block = nullptr;
    if (sound && reinterpret_cast<const uint8_t*>(sound) >= base &&
        reinterpret_cast<const uint8_t*>(sound) + sizeof(AudioSound) <= base + size)
        block = sound->block.Get();
    // A sound refused by its load routine still holds the pending block.
    if (!block && s_pending.descriptor == reinterpret_cast<const uint8_t*>(item) - kItemOffset)
        block = s_pending.block;
    if (block)
        ZkArena_Free(block);
    if (sound && block)
        sound->block = nullptr;
    HeapFree(const_cast<uint8_t*>(base) - kItemOffset);
}

void OnWaveformsRead(ZkFile* file, void*, uint32_t bytes, void*)
{
    if (bytes != s_pending.header.transientSize || file->status != kZkFileOk) {
        const uint64_t end = s_pending.bodyEnd;
        FailPending("its waveforms could not be read");
        SkipTo(file, end, nullptr);
        return;
    }
    auto* item = reinterpret_cast<ZkResItem*>(s_pending.descriptor + kItemOffset);
    // The item's own record decides nothing of its type.
    item->type = s_pending.header.type;
    ZkRes_AddLoadedItem(item, AudioObject_Load, AudioObject_Free);
    s_pending = {};
}

void OnDescriptorRead(ZkFile* file, void*, uint32_t bytes, void*)
{
    const ZkResChunkHeader& h = s_pending.header;
    const uint64_t end = s_pending.bodyEnd;
    if (bytes != h.residentSize || file->status != kZkFileOk) {
        FailPending("its descriptor could not be read");
        SkipTo(file, end, nullptr);
        return;
    }
    if (!h.transientSize) {
        OnWaveformsRead(file, nullptr, 0, nullptr);
        return;
    }
    // The waveforms go from the file straight into the sound's block.
    if (!Audio_ReadAsync(file, Audio_SoundMemoryDestination(s_pending.block->start), h.transientSize,
                         OnWaveformsRead, nullptr)) {
        FailPending("its waveforms could not be read");
        SkipTo(file, end, nullptr);
    }
}

void AudioSampleBank_Free(ZkResItem* item) { HeapFree(reinterpret_cast<uint8_t*>(item) - kItemOffset); }

void OnSampleBankRead(ZkFile* file, void* body, uint32_t bytes, void* user)
{
    const auto size = uint32_t(reinterpret_cast<uintptr_t>(user));
    uint8_t* block = static_cast<uint8_t*>(body) - kItemOffset;
    if (bytes != size || file->status != kZkFileOk) {
        HeapFree(block);
        ZkRes_ReadNextChunkHeader(nullptr);
        return;
    }
    auto* item = static_cast<ZkResItem*>(body);
    item->type = kTypeAusb;
    ZkRes_AddLoadedItem(item, nullptr, AudioSampleBank_Free);
}

} // namespace

int Audio_WriteSoundMemory(const void* source, uint32_t soundAddress, uint32_t size)
{
    if (!source)
        return 0;
    const uint32_t chunk = size < kTransferChunk ? size : kTransferChunk;
    const uint32_t iop = chunk ? sceSifAllocIopHeap(chunk) : 0;
    if (!iop)
        return size == 0;
    int ok = 1;
    for (uint32_t done = 0; done < size && ok;) {
        const uint32_t n = size - done < chunk ? size - done : chunk;
        ok = sceSdTransToIOP(static_cast<const uint8_t*>(source) + done, iop, n, 1) == 0 &&
             sceSdRemote(1, kSdRemoteVoiceTrans, kTransferChannel, kTransferWrite, iop, soundAddress + done, n) >= 0;
        sceSdRemote(1, kSdRemoteVoiceTransStatus, kTransferChannel, 1);
        done += n;
    }
    sceSifFreeIopHeap(iop);
    return ok;
}

int AudioObject_OnChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    const ZkResChunkHeader& h = *header;
    // A chunk whose parts do not add up, or that the heap or sound memory
    // cannot hold, is skipped whole; so are waveforms that are not whole
    // 16-byte units, which sound memory is filled in.
    if (s_pending.descriptor || h.residentSize < sizeof(ZkResItem) + sizeof(AudioSound) ||
        h.residentSize > h.size || h.transientSize > h.size - h.residentSize ||
        h.residentSize > 0xFFFFFFFFu - kItemOffset || (h.transientSize & 15))
        return 0;
    const bool high = h.type == kTypeHiAu;
    s_pending.header = h;
    s_pending.bodyEnd = file->position + h.size;
    s_pending.descriptor = static_cast<uint8_t*>(HeapAlloc(h.residentSize + kItemOffset, high));
    if (!s_pending.descriptor) {
        FailPending("no memory for its descriptor");
        return 0;
    }
    ZkMem_Copy(s_pending.descriptor, &h, kItemOffset);
    s_pending.block = AllocSoundBlock(h.transientSize ? h.transientSize : 64, high);
    if (!s_pending.block) {
        FailPending("no sound memory for its waveforms");
        return 0;
    }
    if (!ZkFile_ReadAsync(file, s_pending.descriptor + kItemOffset, h.residentSize, OnDescriptorRead, nullptr)) {
        FailPending("its descriptor could not be read");
        return 0;
    }
    return 1;
}

int AudioSampleBank_OnChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    if (header->size < sizeof(ZkResItem) || header->size > 0xFFFFFFFFu - kItemOffset)
        return 0;
    auto* block = static_cast<uint8_t*>(HeapAlloc(header->size + kItemOffset, false));
    if (!block)
        return 0;
    ZkMem_Copy(block, header, kItemOffset);
    if (!ZkFile_ReadAsync(file, block + kItemOffset, header->size, OnSampleBankRead,
                          reinterpret_cast<void*>(uintptr_t(header->size)))) {
        HeapFree(block);
        return 0;
    }
    return 1;
}

// ---- sound banks ----

namespace {

constexpr uint32_t kTypeBank = ZkRes_FourCC("BANK");
constexpr uint32_t kTypeEndb = ZkRes_FourCC("ENDB");
constexpr uint32_t kTypeAbnk = ZkRes_FourCC("ABNK");
constexpr uint32_t kTypeWbnk = ZkRes_FourCC("WBNK");

ZkResTypeHandler s_bankHandler;
ZkResTypeHandler s_endbHandler;
ZkResTypeHandler s_abnkHandler;
ZkResTypeHandler s_wbnkHandler;

// The package whose bank chunk is being read, the buffer of its read and
// where the chunk's body ends in the file.
ZkResPackage* s_bankPackage = nullptr;
uint8_t* s_bankBuffer = nullptr;
uint32_t s_bankBufferSize = 0;
uint64_t s_bankBodyEnd = 0;

uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void NextChunk()
{
    ZkResPackage* package = s_bankPackage;
    s_bankPackage = nullptr;
    ZkRes_ReadNextChunkHeader(package);
}

void OnBankRead(ZkFile* file, void* body, uint32_t bytes, void*)
{
    if (bytes != s_bankBufferSize || file->status != kZkFileOk || !ZkRes_CreateSoundBankRecord(body)) {
        // The bank's other chunks then find no bank and are skipped.
        ZkLib_DebugPrint("SoundBank: bank refused\n");
        HeapFree(body);
    }
    s_bankBuffer = nullptr;
    NextChunk();
}

// Every directory entry must lead to a whole sound inside the descriptors,
// its samples inside them too, and its waveforms inside the bank's block.
bool RelocateBankSounds(ZkResSoundBank* bank, uint32_t size)
{
    uint8_t* table = bank->table;
    if (size < 8)
        return false;
    const int32_t count = int32_t(Read32(table));
    if (count < 0 || uint64_t(count) * 8 + 8 > size)
        return false;
    const uint32_t dataStart = 8 + 8 * uint32_t(count);
    const uint32_t waveBytes = bank->soundBlock ? bank->soundBlock->size : 0;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t offset = Read32(table + 8 + 8 * i + 4);
        if (offset > size - dataStart || size - dataStart - offset < sizeof(AudioSound) || (offset & 3))
            return false;
        auto* sound = reinterpret_cast<AudioSound*>(table + dataStart + offset);
        if (sound->channels < 1 || sound->channels > 4 || sound->samples.Raw() == 0)
            return false;
        const int64_t field = int64_t(reinterpret_cast<uint8_t*>(&sound->samples) - table);
        const int64_t at = field + int64_t(int32_t(sound->samples.Raw() - 1));
        if (at < 0 || (at & 3) || at + int64_t(sound->channels) * int64_t(sizeof(AudioSample)) > int64_t(size))
            return false;
        const auto* samples = reinterpret_cast<const AudioSample*>(table + at);
        const uint32_t waveOffset = sound->baseAddress;
        if (waveOffset > waveBytes)
            return false;
        for (uint32_t c = 0; c < sound->channels; ++c)
            if (samples[c].startAddress > waveBytes - waveOffset ||
                samples[c].size > waveBytes - waveOffset - samples[c].startAddress)
                return false;
    }
    // Only once every entry is sound is anything relocated.
    for (int32_t i = 0; i < count; ++i) {
        auto* sound = reinterpret_cast<AudioSound*>(table + dataStart + Read32(table + 8 + 8 * i + 4));
        const int64_t field = int64_t(reinterpret_cast<uint8_t*>(&sound->samples) - table);
        sound->samples = reinterpret_cast<AudioSample*>(table + field + int32_t(sound->samples.Raw() - 1));
        Sound_SetBaseAddress(sound, bank->soundAddress + sound->baseAddress);
    }
    return true;
}

void OnAbnkRead(ZkFile* file, void*, uint32_t bytes, void* user)
{
    const auto size = uint32_t(reinterpret_cast<uintptr_t>(user));
    ZkResSoundBank* bank = s_bankPackage ? s_bankPackage->soundBank : nullptr;
    if (!bank || bytes != size || file->status != kZkFileOk || !RelocateBankSounds(bank, size)) {
        // A damaged directory fails the chunk: the bank then holds no sound.
        ZkLib_DebugPrint("AudioBank: sound directory refused\n");
        if (bank)
            ZkMem_Set(bank->table, 0, 8);
    }
    NextChunk();
}

// A bank whose waveforms did not arrive holds no sound.
void DropBankSounds(ZkResSoundBank* bank)
{
    ZkLib_DebugPrint("AudioBank: waveforms refused\n");
    if (bank && bank->table)
        ZkMem_Set(bank->table, 0, 8);
}

void OnWbnkRead(ZkFile* file, void*, uint32_t bytes, void*)
{
    if (bytes != s_bankBufferSize || file->status != kZkFileOk) {
        DropBankSounds(s_bankPackage ? s_bankPackage->soundBank : nullptr);
        ZkResPackage* package = s_bankPackage;
        s_bankPackage = nullptr;
        SkipTo(file, s_bankBodyEnd, package);
        return;
    }
    NextChunk();
}

ZkResSoundBank* CurrentBank()
{
    ZkResPackage* package = ZkRes_GetCurrentPackage();
    return package ? package->soundBank : nullptr;
}

} // namespace

int SoundBank_OnBankChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    ZkResPackage* package = ZkRes_GetCurrentPackage();
    if (!package || package->soundBank || header->size < 48)
        return 0;
    s_bankBuffer = static_cast<uint8_t*>(HeapAlloc(header->size, false));
    if (!s_bankBuffer)
        return 0;
    s_bankBufferSize = header->size;
    s_bankPackage = package;
    if (!ZkFile_ReadAsync(file, s_bankBuffer, header->size, OnBankRead, nullptr)) {
        HeapFree(s_bankBuffer);
        s_bankBuffer = nullptr;
        s_bankPackage = nullptr;
        return 0;
    }
    return 1;
}

int SoundBank_OnEndChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    ZkResSoundBank* bank = CurrentBank();
    if (!bank || header->size != 0)
        return 0;
    ZkFile_Close(file);
    bank->state = kZkResBankReady;
    ZkRes_SetBusy(0);
    ZkRes_StartNextLoad();
    return 1;
}

int AudioBank_OnAbnkChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    ZkResSoundBank* bank = CurrentBank();
    // A directory larger than the bank's buffer for it is skipped.
    if (!bank || header->size > bank->tableSize || header->size < 8)
        return 0;
    s_bankPackage = ZkRes_GetCurrentPackage();
    if (!ZkFile_ReadAsync(file, bank->table, header->size, OnAbnkRead, reinterpret_cast<void*>(uintptr_t(header->size)))) {
        s_bankPackage = nullptr;
        return 0;
    }
    return 1;
}

int AudioBank_OnWbnkChunk(ZkFile* file, const ZkResChunkHeader* header)
{
    ZkResSoundBank* bank = CurrentBank();
    // Sound memory is filled in whole 16-byte units: waveforms of any other
    // size are skipped.
    if (!bank || !bank->soundBlock || header->size == 0 || header->size > bank->soundBlock->size ||
        (header->size & 15)) {
        DropBankSounds(bank);
        return 0;
    }
    s_bankBufferSize = header->size;
    s_bankBodyEnd = file->position + header->size;
    s_bankPackage = ZkRes_GetCurrentPackage();
    // Straight from the file into the bank's block.
    if (!Audio_ReadAsync(file, Audio_SoundMemoryDestination(bank->soundAddress), header->size, OnWbnkRead, nullptr)) {
        s_bankPackage = nullptr;
        DropBankSounds(bank);
        return 0;
    }
    return 1;
}

int SoundBank_ChunkRegister()
{
    const int a = ZkRes_RegisterTypeHandler(&s_bankHandler, kTypeBank, SoundBank_OnBankChunk);
    const int b = ZkRes_RegisterTypeHandler(&s_endbHandler, kTypeEndb, SoundBank_OnEndChunk);
    return a && b;
}

int SoundBank_ChunkUnregister()
{
    const int a = ZkRes_UnregisterTypeHandler(&s_bankHandler);
    const int b = ZkRes_UnregisterTypeHandler(&s_endbHandler);
    return a && b;
}

int AudioBank_ChunkRegister()
{
    const int a = ZkRes_RegisterTypeHandler(&s_abnkHandler, kTypeAbnk, AudioBank_OnAbnkChunk);
    const int b = ZkRes_RegisterTypeHandler(&s_wbnkHandler, kTypeWbnk, AudioBank_OnWbnkChunk);
    return a && b;
}

int AudioBank_ChunkUnregister()
{
    const int a = ZkRes_UnregisterTypeHandler(&s_abnkHandler);
    const int b = ZkRes_UnregisterTypeHandler(&s_wbnkHandler);
    return a && b;
}

int AudioObject_ChunkRegister()
{
    const int a = ZkRes_RegisterTypeHandler(&s_audoHandler, kTypeAudo, AudioObject_OnChunk);
    const int b = ZkRes_RegisterTypeHandler(&s_hiauHandler, kTypeHiAu, AudioObject_OnChunk);
    return a && b;
}

int AudioObject_ChunkUnregister()
{
    const int a = ZkRes_UnregisterTypeHandler(&s_audoHandler);
    const int b = ZkRes_UnregisterTypeHandler(&s_hiauHandler);
    return a && b;
}

int AudioSampleBank_ChunkRegister() { return ZkRes_RegisterTypeHandler(&s_ausbHandler, kTypeAusb, AudioSampleBank_OnChunk); }
int AudioSampleBank_ChunkUnregister() { return ZkRes_UnregisterTypeHandler(&s_ausbHandler); }
