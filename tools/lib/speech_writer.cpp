/*
 * Turns recorded lines into three matching pieces: a hashed lookup table, a record of byte
 * offsets, and the stream file those offsets point into. A sample is known by its index in the
 * sorted list, so the table, the offsets and the stream must all be built from the same order.
 * Speech_AddBank keeps that rule by sorting once and passing the one list to the table and stream
 * builders; the offsets that come with the stream then go into the record.
 */
#include "lib/speech_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "lib/adpcm_encode.h"
#include "Game/core/zkres.h"
#include "lib/stream_writer.h"

namespace {

constexpr uint32_t kHeaderBytes = 28;
constexpr uint32_t kStreamBlock = 8192;

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A self-relative offset plus one from the field at `field` to `target`.
void PutRel(std::vector<uint8_t>& b, size_t field, size_t target) { Put32(b, field, uint32_t(target - field + 1)); }

size_t Align(size_t v, size_t a) { return (v + a - 1) / a * a; }

} // namespace

// Variant is the last key, so recordings numbered 1, 2, 3 end up in that order and their entry
// needs no variant list.
void Speech_SortSamples(std::vector<SpeechSample>* samples)
{
    std::stable_sort(samples->begin(), samples->end(), [](const SpeechSample& a, const SpeechSample& b) {
        return std::tie(a.line, a.category, a.variant) < std::tie(b.line, b.category, b.variant);
    });
}

std::vector<uint8_t> Speech_BuildTable(const std::vector<SpeechSample>& samples, uint32_t buckets,
                                       std::string* error)
{
    struct Entry {
        int line, category;
        uint32_t first;
        std::vector<int> variants;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < samples.size(); ++i) {
        const SpeechSample& s = samples[i];
        // Category stops at 0xFFFE so that the row count, category + 1, still fits 16 bits.
        if (s.line < 0 || s.line > 0xFFFF || s.category < 0 || s.category > 0xFFFE || s.variant < 1 ||
            s.variant > 0xFFFF) {
            *error = "line " + std::to_string(s.line) + " category " + std::to_string(s.category) + " variant " +
                     std::to_string(s.variant) + " does not fit";
            return {};
        }
        if (entries.empty() || entries.back().line != s.line || entries.back().category != s.category) {
            // A new (line, category) pair must not have an earlier entry. An entry stores only its
            // first sample number, so a second run of the same pair could not be described.
            for (const Entry& e : entries)
                if (e.line == s.line && e.category == s.category) {
                    *error = "the recordings of line " + std::to_string(s.line) + " are not together";
                    return {};
                }
            entries.push_back({s.line, s.category, uint32_t(i), {}});
        }
        Entry& e = entries.back();
        if (std::find(e.variants.begin(), e.variants.end(), s.variant) != e.variants.end()) {
            *error = "line " + std::to_string(s.line) + " category " + std::to_string(s.category) +
                     " has variant " + std::to_string(s.variant) + " twice";
            return {};
        }
        e.variants.push_back(s.variant);
    }
    // 0xFFFF marks the end of a chain, so no entry may have it as its index. The sample total is
    // also stored in 16 bits, as the closing value of the first-sample list.
    if (entries.size() >= 0xFFFF || samples.size() > 0xFFFF) {
        *error = "too many entries";
        return {};
    }
    int rows = 1;
    for (const Entry& e : entries)
        rows = std::max(rows, e.category + 1);
    // For example, 100 entries over 4 rows give 200 / 4 = 50 buckets a row; the result is held
    // between 1 and 256, so an empty list still gets one.
    if (buckets == 0)
        // About two buckets an entry, over the rows the categories need.
        buckets = std::max<uint32_t>(1, std::min<uint32_t>(256, uint32_t(2 * entries.size() / size_t(rows))));
    const size_t bucketAt = kHeaderBytes;
    // The sections follow each other: 2-byte bucket heads, 6-byte entries, 2-byte first-sample
    // numbers, then 4-byte variant fields. With one row, one bucket and two entries they start at
    // 28, 32, 44 and 52, and the table without lists is 60 bytes.
    const size_t entryAt = Align(bucketAt + size_t(rows) * buckets * 2, 4);
    const size_t firstAt = entryAt + entries.size() * 6;
    const size_t variantAt = Align(firstAt + (entries.size() + 1) * 2, 4);
    size_t listAt = variantAt + entries.size() * 4;
    std::vector<uint8_t> b(listAt, 0);
    Put32(b, 0, buckets);
    Put32(b, 4, uint32_t(rows));
    Put32(b, 8, uint32_t(samples.size()));
    // The stored value counts from the field itself, plus one: field 12 pointing at 28 holds 17.
    PutRel(b, 12, bucketAt);
    PutRel(b, 16, entryAt);
    PutRel(b, 20, variantAt);
    PutRel(b, 24, firstAt);
    std::vector<uint32_t> head(size_t(rows) * buckets, 0xFFFF);
    // Chains run in entry order: each bucket's head is its newest entry.
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const size_t bucket = size_t(e.category) * buckets + uint32_t(e.line) % buckets;
        const size_t at = entryAt + 6 * i;
        Put16(b, at, uint32_t(e.line));
        Put16(b, at + 2, uint32_t(e.category));
        // The entry links to the bucket's previous head before replacing it. If entries 2 and 7
        // share a bucket, the head is 7, entry 7 links to 2, and entry 2 holds 0xFFFF.
        Put16(b, at + 4, head[bucket]);
        head[bucket] = uint32_t(i);
        Put16(b, firstAt + 2 * i, e.first);
    }
    // One extra value closes the list, so entry i's samples run from its first number up to the
    // next one. Entries of 3 and 2 samples give 0, 3, 5.
    Put16(b, firstAt + 2 * entries.size(), uint32_t(samples.size()));
    for (size_t k = 0; k < head.size(); ++k)
        Put16(b, bucketAt + 2 * k, head[k]);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        bool plain = true;
        for (size_t v = 0; v < e.variants.size(); ++v)
            plain = plain && e.variants[v] == int(v + 1);
        // The variant field stays 0 here, which means no list; a real list lies after its field,
        // so its stored offset is above 0.
        if (plain)
            continue;
        listAt = b.size();
        // Lists are appended and padded to 4 bytes: three variants take 6 bytes and occupy 8.
        // Growing the vector is harmless because positions are kept as indexes, not pointers.
        b.resize(Align(listAt + 2 * e.variants.size(), 4), 0);
        for (size_t v = 0; v < e.variants.size(); ++v)
            Put16(b, listAt + 2 * v, uint32_t(e.variants[v]));
        PutRel(b, variantAt + 4 * i, listAt);
    }
    return b;
}

std::vector<uint8_t> Speech_BuildSampleRecord(const std::string& streamFile, uint32_t rate, uint32_t block,
                                              const std::vector<uint32_t>& offsets)
{
    std::vector<uint8_t> r(56 + 4 * offsets.size(), 0);
    // At most 31 characters are copied into the 32-byte name field, so its last byte stays zero.
    std::memcpy(r.data(), streamFile.data(), std::min<size_t>(31, streamFile.size()));
    // The last offset only ends the last sample, so the count is one less than the number of
    // offsets.
    Put32(r, 32, uint32_t(offsets.empty() ? 0 : offsets.size() - 1));
    Put32(r, 36, 1);
    Put32(r, 40, 1);
    Put32(r, 44, rate);
    Put32(r, 48, block);
    for (size_t i = 0; i < offsets.size(); ++i)
        Put32(r, 56 + 4 * i, offsets[i]);
    return r;
}

std::vector<uint8_t> Speech_BuildStream(const std::vector<SpeechSample>& samples, uint32_t rate, uint32_t block,
                                        std::vector<uint32_t>* offsets)
{
    std::vector<uint8_t> adpcm;
    // Offsets count from the start of the file, so the first sample begins right after the header;
    // each later push is both the end of one sample and the start of the next.
    offsets->assign(1, uint32_t(kStreamFileHeaderBytes));
    for (const SpeechSample& s : samples) {
        const std::vector<uint8_t> a = Adpcm_Encode(s.pcm.data(), s.pcm.size(), -1);
        adpcm.insert(adpcm.end(), a.begin(), a.end());
        offsets->push_back(uint32_t(kStreamFileHeaderBytes + adpcm.size()));
    }
    // With no ADPCM at all there would be no turns and the file would be a bare header; one zero
    // block gives it a single turn of data. The offsets don't cover that block.
    if (adpcm.empty())
        adpcm.assign(16, 0);
    // With a single sound the turns lie back to back, so positions in the joined ADPCM match those
    // in the file. Padding of the last turn comes after the final offset.
    return StreamFile_FromAdpcm({adpcm}, rate, block);
}

bool Speech_AddBank(PackageWriter* w, const std::string& bank, const std::string& streamFile,
                    std::vector<SpeechSample> samples, uint32_t rate, std::vector<uint8_t>* stream,
                    std::string* error)
{
    if (streamFile.empty() || streamFile.size() > 31) {
        *error = "the stream file name must have 1 to 31 characters";
        return false;
    }
    Speech_SortSamples(&samples);
    // The table is built first because it checks the samples: on failure neither the package nor
    // *stream has been touched.
    const std::vector<uint8_t> table = Speech_BuildTable(samples, 0, error);
    if (table.empty())
        return false;
    std::vector<uint32_t> offsets;
    *stream = Speech_BuildStream(samples, rate, kStreamBlock, &offsets);
    const std::vector<uint8_t> record = Speech_BuildSampleRecord(streamFile, rate, kStreamBlock, offsets);
    PackageWriter_AddItem(w, ZkRes_FourCC("AUSB"), bank, record.data(), uint32_t(record.size()));
    PackageWriter_AddItem(w, ZkRes_FourCC("SPCH"), bank, table.data(), uint32_t(table.size()));
    return true;
}
