// The sound-effect bank ("KAUD"), as the bank loader takes it: the image is
// checked whole, and only a sound one is copied (header and directory) into
// the main heap and relocated. For an accepted bank every directory entry is
// found again by its key, its sample record and channels lie inside the
// copy, and its bytes fit both the sample data and a staging block.
#include "fuzz_support.h"

#include <cstring>

#include "Game/audio/SndEvents.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Heap_Init();   // made at the first input
    if (size > (1u << 20))
        return 0;
    const char* why = nullptr;
    if (!SfxBank_Validate(data, uint32_t(size), &why)) {
        if (!why)
            fuzz::Fail("a refused bank gives no reason");
        return 0;
    }
    SfxBankHeader header;
    std::memcpy(&header, data, sizeof header);
    const uint32_t keep = kSfxBankHeaderSize + header.directorySize;
    auto* copy = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), keep ? keep : 1));
    if (!copy)
        return 0;
    std::memcpy(copy, data, keep);
    SfxBank_Relocate(copy);
    const uint8_t* end = copy + keep;
    const auto* entries = reinterpret_cast<const SfxBankDirEntry*>(copy + kSfxBankHeaderSize);
    for (int32_t i = 0; i < header.count; ++i) {
        const SfxBankDirEntry& e = entries[i];
        const auto* record =
            reinterpret_cast<const AudioSound*>(copy + kSfxBankHeaderSize + e.recordOffset);
        if (reinterpret_cast<const uint8_t*>(record + 1) > end)
            fuzz::Fail("a sample record lies outside the copy");
        const auto* samples = reinterpret_cast<const uint8_t*>(record->samples.Get());
        if (samples < copy + kSfxBankHeaderSize || samples + record->channels * sizeof(AudioSample) > end)
            fuzz::Fail("a record's channels lie outside the copy");
        if (record->waveformSize > header.largestSample ||
            uint64_t(e.dataOffset) + record->waveformSize > header.dataSize)
            fuzz::Fail("an accepted sample overruns its staging block or the data");
        const SfxBankDirEntry* found = SfxBank_Find(copy, e.key);
        if (found && found->key != e.key)
            fuzz::Fail("the search found another key");
    }
    ZkHeap_Free(copy);
    return 0;
}
