// Speech tables and speech banks: the 'SPCH' chunk, its check and
// relocation, and the lookups from (line, category, variant) to a sample of
// the bank's streamed-sample record.
#include "Game/audio/Speech.h"

#include <cstddef>
#include <cstring>

#include "Game/core/GameRandom.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"

namespace {

constexpr uint32_t kTypeSpch = ZkRes_FourCC("SPCH");
// Indices up to 65534 are followed, so 65535 ends a chain. This matches SpeechTable_Check, which
// caps a table at 0xFFFF entries, the last of them at index 65534.
constexpr uint32_t kChainEnd = 65534; // a next index above this ends a chain
// The streamed-sample record: the stream file's name, then the fields the
// stream-bank accessors read, then the stream's channels and block.
constexpr uint32_t kSamplesNameBytes = 32;
constexpr uint32_t kSamplesChannels = 36;
constexpr uint32_t kSamplesBlock = 48;

ZkResTypeHandler s_handler;

uint32_t Word(const void* p, uint32_t at)
{
    // Copied with memcpy, so the offset needs no alignment and the bytes need not have been
    // written as a uint32_t.
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(p) + at, 4);
    return v;
}

uint16_t Half(const void* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Where the offset field at `at` of the body points, as a byte offset of the
// body: relative form (the field's own offset + value - 1) or absolute. -1
// for none, -2 for outside the body.
int64_t Target(const uint8_t* body, uint32_t bytes, uint32_t at, int relocated)
{
    const uint32_t v = Word(body, at);
    // Zero means no table in both forms. That is why the relative form is biased by one: a field
    // at offset 8 holding 25 points to 8 + 25 - 1 = 32, and a field holding 1 points to itself.
    if (v == 0)
        return -1;
    int64_t t;
    if (relocated)
        t = int64_t(uintptr_t(v)) - int64_t(uintptr_t(body) & 0xFFFFFFFFu);
    else
        t = int64_t(at) + int64_t(v) - 1;
    return t >= 0 && t < int64_t(bytes) ? t : -2;
}

bool Fits(int64_t at, uint64_t size, uint32_t bytes, uint32_t align)
{
    // The sign test comes first, so the -1 and -2 of Target are refused before they are cast to a
    // huge unsigned offset.
    return at >= 0 && uint64_t(at) % align == 0 && uint64_t(at) + size <= bytes;
}

// Relocation rewrites the header and the variant slots: no table may lie
// over them, or a rewrite would change what another table reads (or
// relocate one word twice).
bool ClearOfRewrites(int64_t at, uint64_t size, int64_t slots, uint64_t slotBytes)
{
    if (size == 0)
        return true;
    if (uint64_t(at) < sizeof(SpeechTable))
        return false;
    // Negative slots mean the table has no variant slots to avoid. The ranges are half open, so a
    // table may end exactly where the slots begin or start exactly where they end.
    return slots < 0 || uint64_t(at) + size <= uint64_t(slots) || uint64_t(at) >= uint64_t(slots) + slotBytes;
}

// The sample count of entry i and its first sample.
void EntrySamples(const SpeechTable* t, int i, int* count, int* first)
{
    // The table holds running starts: with {0, 3, 5}, entry 0 has 3 samples from 0 and entry 1 has
    // 2 samples from 3. Entry i reads element i + 1, so the table is one element longer than the
    // entries. Without it, each entry owns the one sample of its own index.
    if (t->firstSample) {
        const uint16_t* f = t->firstSample.Get();
        *first = f[i];
        *count = int(f[i + 1]) - int(f[i]);
    } else {
        *first = i;
        *count = 1;
    }
}

// The sample number of the variant, or -1. A variant below 1 names no
// recording of the entry (counting back from its first sample would speak
// another line's), so it resolves to nothing.
int ResolveInBank(const SpeechBank* bank, int line, int category, int variant)
{
    if (!bank || !bank->samples || !bank->table.table || variant == -1)
        return -1;
    if (variant >= 1000) {
        line += variant / 1000;
        variant %= 1000;
    }
    if (variant < 1)
        return -1;
    const int i = SpeechBank_FindEntry(&bank->table, line, category);
    if (i < 0)
        return -1;
    const SpeechTable* t = bank->table.table;
    int count, first;
    EntrySamples(t, i, &count, &first);
    // With a list, variant numbers may have gaps, and the position in the list selects the sample:
    // list {2, 5, 9} with first sample 10 maps variant 5 to sample 11, and variant 3 to nothing.
    if (t->variants && t->variants.Get()[i]) {
        const uint16_t* list = t->variants.Get()[i].Get();
        for (int p = 0; p < count; ++p)
            if (list[p] == variant)
                return first + p;
        return -1;
    }
    // Without a list, variants count from 1: with 3 samples from sample 10, variant 3 is sample 12
    // and variant 4 gives -1.
    return variant - 1 < count ? first + variant - 1 : -1;
}

// Finds the byte and mask of a sample's played flag: sample 13 is byte 1, mask 0x20. Both outputs
// are written only when it returns true, so callers must test the result before using them. The -1
// of a failed lookup can be passed straight in.
bool PlayedBit(const SpeechBank* bank, int sample, uint8_t** byte, uint8_t* mask)
{
    if (sample < 0 || !bank->playedBits || uint32_t(sample) / 8 >= bank->playedBytes)
        return false;
    *byte = bank->playedBits + sample / 8;
    *mask = uint8_t(1u << (sample % 8));
    return true;
}

int LoadTable(ZkResItem* item)
{
    if (!item->data)
        return 0;
    // The body is checked before anything in it is rewritten, so a refused table still has its
    // original bytes.
    if (!SpeechTable_Relocate(item->data.Get(), Data_GetItemSize(item))) {
        Game_DebugPrintf("Speech warning: speech table '%s' is damaged\n", item->name ? item->name.Get() : "");
        return 0;
    }
    return 1;
}

const ZkResHeldItemKind s_kind = {LoadTable, ZkRes_FreeHeldItem};

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return ZkRes_ReadHeldItem(file, header, &s_kind); }

} // namespace

// Validates a table in either form, with relative offsets or with addresses already written by
// SpeechTable_Relocate; the caller must say which through relocated. The number of entries is not
// stored in the body, so it is worked out here from where the tables lie and handed back in the
// view, which bounds the later lookups.
int SpeechTable_Check(const void* body, uint32_t bytes, int relocated, SpeechTableView* out)
{
    const auto* b = static_cast<const uint8_t*>(body);
    if (!b || bytes < sizeof(SpeechTable) || (uintptr_t(b) & 3))
        return 0;
    const uint32_t n = Word(b, 0), rows = Word(b, 4);
    const int64_t buckets = Target(b, bytes, offsetof(SpeechTable, buckets), relocated);
    const int64_t entries = Target(b, bytes, offsetof(SpeechTable, entries), relocated);
    const int64_t variants = Target(b, bytes, offsetof(SpeechTable, variants), relocated);
    const int64_t first = Target(b, bytes, offsetof(SpeechTable, firstSample), relocated);
    // Buckets and entries are required, so -1 is refused for them too. The variant and
    // first-sample tables may be absent, so only -2 is an error there. A zero bucket count would
    // also make the modulo in SpeechBank_FindEntry divide by zero.
    if (n == 0 || rows == 0 || buckets < 0 || entries < 0 || variants == -2 || first == -2)
        return 0;
    // There is one 16-bit bucket per line remainder and category: 16 buckets by 4 rows take 128
    // bytes. Entries are tested with size 0 because their count is not known yet, which checks
    // only their start and alignment.
    if (!Fits(buckets, uint64_t(n) * rows * 2, bytes, 2) || !Fits(entries, 0, bytes, 2))
        return 0;
    // The first-sample table follows the entries; without it the entries
    // run to the next table or the end of the body.
    uint64_t entryCount;
    if (first >= 0) {
        if (first < entries || (first - entries) % sizeof(SpeechEntry))
            return 0;
        entryCount = uint64_t(first - entries) / sizeof(SpeechEntry);
        // The extra element closes the last entry, whose sample count is the difference between it
        // and the one before.
        if (!Fits(first, (entryCount + 1) * 2, bytes, 2))
            return 0;
    } else {
        int64_t end = bytes;
        if (variants > entries)
            end = variants;
        if (buckets > entries && buckets < end)
            end = buckets;
        // The division drops a tail too short for a whole entry.
        entryCount = uint64_t(end - entries) / sizeof(SpeechEntry);
    }
    if (entryCount > 0xFFFF)
        entryCount = 0xFFFF;
    const uint64_t slotBytes = variants >= 0 ? entryCount * 4 : 0;
    // The slots are tested against the header only; passing -1 keeps them from being compared with
    // themselves.
    if (variants >= 0 && (!Fits(variants, slotBytes, bytes, 4) || !ClearOfRewrites(variants, slotBytes, -1, 0)))
        return 0;
    if (!ClearOfRewrites(buckets, uint64_t(n) * rows * 2, variants, slotBytes) ||
        !ClearOfRewrites(entries, entryCount * sizeof(SpeechEntry), variants, slotBytes) ||
        (first >= 0 && !ClearOfRewrites(first, (entryCount + 1) * 2, variants, slotBytes)))
        return 0;
    if (variants >= 0) {
        // Each slot is an offset field of its own, so in the relative form it counts from the
        // slot's position, not from the start of the table.
        for (uint64_t i = 0; i < entryCount; ++i) {
            const uint32_t slot = uint32_t(variants + int64_t(i) * 4);
            const int64_t list = Target(b, bytes, slot, relocated);
            if (list == -1)
                continue;
            int count = 1;
            if (first >= 0)
                count = int(Half(b + first + 2 * i + 2)) - int(Half(b + first + 2 * i));
            // A pair of starts that does not increase makes an empty list. The lookup loop in
            // ResolveInBank runs zero times for the same entry, so no list bytes are needed.
            const uint64_t listBytes = count > 0 ? uint64_t(count) * 2 : 0;
            if (list == -2 || !Fits(list, listBytes, bytes, 2) || !ClearOfRewrites(list, listBytes, variants, slotBytes))
                return 0;
        }
    }
    // The view is written only on success, and callers that need just the verdict may pass null.
    if (out) {
        out->table = static_cast<const SpeechTable*>(body);
        out->entryCount = uint32_t(entryCount);
    }
    return 1;
}

int SpeechTable_Relocate(void* body, uint32_t bytes)
{
    SpeechTableView view;
    // The check is made for relative offsets, so this must run once per body: a second pass would
    // take the addresses for offsets.
    if (!SpeechTable_Check(body, bytes, 0, &view))
        return 0;
    auto* b = static_cast<uint8_t*>(body);
    auto fix = [b](uint32_t at) {
        // A zero field is left alone and so becomes a null pointer, which is what the lookups test
        // for a missing table or list.
        const uint32_t v = Word(b, at);
        if (!v)
            return;
        const auto p = Ptr32<uint8_t>(b + at + v - 1);
        std::memcpy(b + at, &p, 4);
    };
    // Read before the header is rewritten, because the slots are found through the relative value,
    // which fix replaces with an address. If it is zero, variantsAt has no meaning and the loop is
    // skipped.
    const uint32_t variants = Word(b, offsetof(SpeechTable, variants));
    const uint32_t variantsAt = offsetof(SpeechTable, variants) + variants - 1;
    if (variants)
        for (uint32_t i = 0; i < view.entryCount; ++i)
            fix(variantsAt + 4 * i);
    fix(offsetof(SpeechTable, buckets));
    fix(offsetof(SpeechTable, entries));
    fix(offsetof(SpeechTable, variants));
    fix(offsetof(SpeechTable, firstSample));
    return 1;
}

int Speech_RegisterTypeHandler() { return ZkRes_RegisterTypeHandler(&s_handler, kTypeSpch, ReadChunk); }
int Speech_UnregisterTypeHandler() { return ZkRes_UnregisterTypeHandler(&s_handler); }

// Mode 0 starts with every sample unplayed, mode 1 with every sample played, and any other mode
// with random bits. The random case draws from g_GameRandom once per byte, so the sample count
// decides how many draws are used up.
void SpeechBank_InitPlayedBits(SpeechBank* bank, int mode)
{
    SpeechBank_FreePlayedBits(bank);
    if (!bank->table.table)
        return;
    // Rounded up to whole bytes: 13 samples take 2.
    const uint32_t bytes = (bank->table.table->sampleCount + 7) / 8;
    if (!bytes)
        return;
    bank->playedBits = static_cast<uint8_t*>(ZkHeap_Alloc(ZkLib_GetMainHeap(), bytes));
    // After a failed allocation the pointer is null and the size still 0, so PlayedBit refuses
    // each sample: marks are ignored and everything reads as unplayed.
    if (!bank->playedBits)
        return;
    bank->playedBytes = bytes;
    for (uint32_t i = 0; i < bytes; ++i)
        bank->playedBits[i] = mode == 0 ? 0x00 : mode == 1 ? 0xFF : uint8_t(ZkRandom_Next(&g_GameRandom));
}

void SpeechBank_FreePlayedBits(SpeechBank* bank)
{
    if (bank->playedBits)
        ZkHeap_Free(bank->playedBits);
    // Both fields are reset, so freeing again does nothing and PlayedBit stops touching the
    // memory.
    bank->playedBits = nullptr;
    bank->playedBytes = 0;
}

int SpeechBank_FindEntry(const SpeechTableView* view, int line, int category)
{
    if (!view || !view->table || line < 0 || category < 0)
        return -1;
    const SpeechTable* t = view->table;
    if (uint32_t(category) >= t->categoryRows)
        return -1;
    const uint32_t n = t->bucketsPerCategory;
    uint32_t i = t->buckets.Get()[uint64_t(category) * n + uint32_t(line) % n];
    // A chain longer than the table has a loop in it.
    for (uint32_t walked = 0; i <= kChainEnd && i < view->entryCount && walked < view->entryCount; ++walked) {
        const SpeechEntry& e = t->entries.Get()[i];
        // Different lines can share a bucket, so both keys are compared before the entry is
        // accepted.
        if (e.line == line && e.category == category)
            return int(i);
        i = e.next;
    }
    return -1;
}

// Works from the table alone, so unlike ResolveInBank it also answers for a bank without samples.
// On failure count and list are left untouched; on success a null list means the variants are
// simply 1 to count.
int SpeechBank_GetVariants(const SpeechBank* bank, int line, int category, int* count, const uint16_t** list)
{
    if (!bank || !bank->table.table)
        return 0;
    const int i = SpeechBank_FindEntry(&bank->table, line, category);
    if (i < 0)
        return 0;
    const SpeechTable* t = bank->table.table;
    int first;
    EntrySamples(t, i, count, &first);
    *list = t->variants && t->variants.Get()[i] ? t->variants.Get()[i].Get() : nullptr;
    return 1;
}

int SpeechBank_ResolveSample(const SpeechBank* bank, int line, int category, int variant)
{
    return ResolveInBank(bank, line, category, variant);
}

// A line that does not resolve to a sample reads as not played, the same answer as a bank without
// played bits.
int SpeechBank_IsPlayed(const SpeechBank* bank, int line, int category, int variant)
{
    uint8_t* byte;
    uint8_t mask;
    if (!bank || !PlayedBit(bank, ResolveInBank(bank, line, category, variant), &byte, &mask))
        return 0;
    return (*byte & mask) ? 1 : 0;
}

void SpeechBank_MarkPlayed(SpeechBank* bank, int line, int category, int variant)
{
    uint8_t* byte;
    uint8_t mask;
    if (bank && PlayedBit(bank, ResolveInBank(bank, line, category, variant), &byte, &mask))
        *byte |= mask;
}

void SpeechBank_ClearPlayed(SpeechBank* bank, int line, int category, int variant)
{
    uint8_t* byte;
    uint8_t mask;
    if (bank && PlayedBit(bank, ResolveInBank(bank, line, category, variant), &byte, &mask))
        *byte &= uint8_t(~mask);
}

int SpeechBank_CheckSamples(const void* samples, uint32_t bytes)
{
    if (!samples || bytes < kZkStreamBankOffsets + 4)
        return 0;
    const auto* s = static_cast<const uint8_t*>(samples);
    // The name must be non-empty and end within its field, because SpeechBank_GetStreamFile hands
    // out the start of the record as a C string.
    if (!std::memchr(s, 0, kSamplesNameBytes) || !s[0])
        return 0;
    const uint32_t count = Word(s, kZkStreamBankCount);
    const uint32_t channels = Word(s, kSamplesChannels);
    // The record needs one more offset than it has samples. The sum is made in 64 bits, so a count
    // of 0xFFFFFFFF cannot wrap to 0, and the size test above keeps the subtraction from going
    // below zero.
    if (uint64_t(count) + 1 > (bytes - kZkStreamBankOffsets) / 4)
        return 0;
    if (channels == 0 || channels > 2 || Word(s, kZkStreamBankDivisor) == 0 || Word(s, kZkStreamBankRate) == 0)
        return 0;
    return 1;
}

const char* SpeechBank_GetStreamFile(const void* samples) { return static_cast<const char*>(samples); }

void SpeechBank_GetStreamDescription(const void* samples, ZkAudioStreamDescription* out)
{
    ZkMem_Set(out, 0, sizeof *out);
    out->header.NumSounds = Word(samples, kSamplesChannels);
    out->header.SampleRate = Word(samples, kZkStreamBankRate);
    out->header.InterleavingBlockSize = Word(samples, kSamplesBlock);
}

int SpeechBank_ResolvePhrase(const SpeechBank* bank, int line, int category, int variant, SpeechPhrase* out)
{
    // Also covers a null bank or one without samples, which resolve to -1, so bank->samples can be
    // used below. On failure out is not written.
    const int sample = ResolveInBank(bank, line, category, variant);
    if (sample < 0)
        return 0;
    ZkMem_Set(out, 0, sizeof *out);
    out->kind = kSpeechPhraseSample;
    // The phrase keeps the numbers as passed, even when a variant of 1000 or more led the lookup
    // to a later line.
    out->line = line;
    out->category = category;
    out->variant = variant;
    ZkStreamBank_GetEntry(bank->samples, &out->sample, uint32_t(sample));
    return 1;
}
