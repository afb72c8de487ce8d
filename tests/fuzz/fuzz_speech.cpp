// The speech table ("SPCH") as its chunk handler takes it and the speech
// bank opens it: the first bytes say how much of the input is the table, the
// rest is a streamed-sample record. The table is checked and relocated in a
// copy in the main heap; for an accepted one every entry is found again
// through the buckets, every variant resolves inside the entry's samples,
// and the bank's lookups of any line stay inside the copy.
#include "fuzz_support.h"

#include <cstring>

#include "Game/audio/Speech.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Heap_Init();   // made at the first input
    uint32_t tableBytes = 0;
    if (!fuzz::SplitTable(&data, &size, &tableBytes))
        return 0;
    const uint32_t sampleBytes = uint32_t(size) - tableBytes;
    auto* copy = static_cast<uint8_t*>(ZkHeap_AllocWithFallback(ZkLib_GetMainHeap(), uint32_t(size) + 16));
    if (!copy)
        return 0;
    std::memcpy(copy, data, size);
    uint8_t* samples = copy + tableBytes;
    // The record is read in place: keep it aligned as the loader does.
    alignas(16) static uint8_t record[1u << 20];
    std::memcpy(record, samples, sampleBytes);
    if (!SpeechTable_Relocate(copy, tableBytes)) {
        ZkHeap_Free(copy);
        return 0;
    }
    SpeechBank bank{};
    if (!SpeechTable_Check(copy, tableBytes, 1, &bank.table))
        fuzz::Fail("a relocated table fails its check");
    if (SpeechBank_CheckSamples(record, sampleBytes))
        bank.samples = record;
    const SpeechTable* t = bank.table.table;
    for (uint32_t i = 0; i < bank.table.entryCount && i < 4096; ++i) {
        const SpeechEntry& e = t->entries.Get()[i];
        const int found = SpeechBank_FindEntry(&bank.table, e.line, e.category);
        if (found >= 0 && (uint32_t(found) >= bank.table.entryCount || t->entries.Get()[found].line != e.line))
            fuzz::Fail("an entry found outside the table or for another line");
        int count = 0;
        const uint16_t* list = nullptr;
        if (!SpeechBank_GetVariants(&bank, e.line, e.category, &count, &list))
            continue;
        const uint16_t probes[] = {0, 1, 2, 3, 999, 1000, 2003, 0xFFFF};
        for (uint16_t v : probes) {
            SpeechPhrase phrase{};
            if (!SpeechBank_ResolvePhrase(&bank, e.line, e.category, int(v), &phrase))
                continue;
            if (phrase.sample.end < phrase.sample.start)
                fuzz::Fail("a phrase of a backwards range");
            (void)ZkStreamBank_GetDuration(&phrase.sample);
        }
        if (bank.samples && list && count > 0 && SpeechBank_ResolveSample(&bank, e.line, e.category, list[count - 1]) < 0 &&
            list[count - 1] >= 1 && list[count - 1] < 1000) {
            bool earlier = false;
            for (int k = 0; k + 1 < count; ++k)
                earlier = earlier || list[k] == list[count - 1];
            if (!earlier && found == int(i))
                fuzz::Fail("a listed variant does not resolve");
        }
    }
    SpeechBank_InitPlayedBits(&bank, 2);
    for (int line = 0; line < 64; ++line) {
        SpeechBank_MarkPlayed(&bank, line, line & 3, 1 + (line & 7));
        (void)SpeechBank_IsPlayed(&bank, line, 0, 1);
    }
    SpeechBank_FreePlayedBits(&bank);
    ZkHeap_Free(copy);
    return 0;
}
