#include "Game/core/zklz.h"

#include "Game/core/zkmem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr uint32_t kContainerHeaderSize = 32;

inline uint32_t LoadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Cursors of one decode. Positions are offsets from the block and the
// destination, so every bound is a plain comparison that cannot wrap.
struct ZkLzDecoder {
    const uint8_t* block;
    uint32_t bytePos;  // next byte of the byte stream
    uint32_t byteEnd;  // end of the block
    uint32_t flagPos;  // next flag word not yet in hand
    uint32_t flagEnd;  // flag words end where the byte stream starts
    uint64_t flags;    // the flags in hand, the next one lowest; 0 above them
    uint32_t flagCount; // how many
    uint8_t* dest;
    uint32_t out;      // bytes written
    uint32_t capacity;
    uint32_t src;      // copy source
    int32_t error;
    bool wide;         // the bounds are real: copies may spill inside them
};

// Takes in the next flag words while there is room for them and they lie
// inside the flags, so nothing past the flags is ever read; running out of
// flags is a fault only when a flag is wanted and none is in hand.
inline void TakeFlagWords(ZkLzDecoder& d)
{
    while (d.flagCount <= 32 && d.flagEnd - d.flagPos >= 4) {
        d.flags |= uint64_t(LoadLe32(d.block + d.flagPos)) << d.flagCount;
        d.flagCount += 32;
        d.flagPos += 4;
    }
}

// Answers 0 or 1, or -1 when the flag words have run out.
inline int ReadFlag(ZkLzDecoder& d)
{
    if (d.flagCount == 0) {
        TakeFlagWords(d);
        if (d.flagCount == 0) {
            d.error = kZkLzErrTruncated;
            return -1;
        }
    }
    const int bit = int(d.flags & 1);
    d.flags >>= 1;
    --d.flagCount;
    return bit;
}

inline bool ReadByte(ZkLzDecoder& d, uint32_t* b)
{
    if (d.bytePos >= d.byteEnd) {
        d.error = kZkLzErrTruncated;
        return false;
    }
    *b = d.block[d.bytePos++];
    return true;
}

// Forward copy of n bytes from the copy source; overlapping regions repeat
// what was just written, as a byte-by-byte copy does.
inline bool CopyFromSource(ZkLzDecoder& d, uint32_t n)
{
    if (d.src >= d.out) {
        d.error = kZkLzErrDistance; // nothing written there yet
        return false;
    }
    if (n > d.capacity - d.out) {
        d.error = kZkLzErrOverflow;
        return false;
    }
    ZkMem_CopyRepeating(d.dest + d.out, d.dest + d.src, n);
    d.out += n;
    d.src += n;
    return true;
}

// The flags in hand, called for when the next flag is wanted: how many 1
// flags follow, and whether a 0 flag ends them (else they are all in hand).
// False when no flag is left.
inline bool OnesInHand(ZkLzDecoder& d, uint32_t* ones, bool* ended)
{
    TakeFlagWords(d);
    if (d.flagCount == 0)
        return false;
    const uint32_t n = uint32_t(std::countr_one(d.flags)); // at most flagCount: 0 above them
    *ended = n < d.flagCount;
    *ones = n;
    return true;
}

// Moves past that many flags (at most those in hand).
inline void SkipFlags(ZkLzDecoder& d, uint32_t flags)
{
    d.flags = flags >= 64 ? 0 : d.flags >> flags;
    d.flagCount -= flags;
}

// A match at distance dist: two bytes, then one more for each 1 flag.
bool ZkLz_DecodeBlock(ZkLzDecoder& d, uint32_t dist)
{
    if (dist > d.out) {
        d.error = kZkLzErrDistance;
        return false;
    }
    d.src = d.out - dist;
    bool extra = false;
    // The bytes the flags in hand ask for at once, when they fit.
    uint32_t ones;
    bool ended;
    if (OnesInHand(d, &ones, &ended) && 2 + ones <= d.capacity - d.out) {
        SkipFlags(d, ones + (ended ? 1 : 0));
        ZkMem_CopyRepeating(d.dest + d.out, d.dest + d.src, 2 + ones);
        d.out += 2 + ones;
        d.src += 2 + ones;
        extra = ones != 0;
        if (ended) {
            if (extra)
                d.src = d.out - 1;
            return true;
        }
    } else if (!CopyFromSource(d, 2)) {
        return false;
    }
    for (;;) {
        int f = ReadFlag(d);
        if (f < 0)
            return false;
        if (f == 0)
            break;
        if (!CopyFromSource(d, 1))
            return false;
        extra = true;
    }
    if (extra)
        d.src = d.out - 1;
    return true;
}

// ---- The fast loop ----
//
// Whole codes at a time with the cursors in registers, while a flag word is
// left to take and the room and stream bytes left exceed what a code can ask
// for. Copies move 16 bytes at a time and may write up to 16 bytes past the
// code's output: those are overwritten by the codes after it, and the
// caller's bytes there, kept aside before any write reaches them, are put
// back when the loop stops, so the destination ends as the careful path
// leaves it. A code that does not fit (flags not in hand, a distance before
// the start, a long run without room, an odd length) is left, from its start,
// to the careful path, which also finds its fault.

// The longest literal stretch and match the loop takes.
constexpr uint32_t kFastLiterals = 32;
constexpr uint32_t kFastMatch = 32;
// Room a code starts with: a short code's output (up to 32 bytes) and the 16
// a copy may spill into after it fit in the 64 bytes the keeping reads; a
// longer code checks for its own. Stream bytes a code starts with: its
// literals, read 16 at a time, the distance or length byte and a long run's
// last byte.
constexpr uint32_t kFastRoom = 64;
constexpr uint32_t kFastInput = kFastLiterals + 2;

// Flag words are read with it too, as little-endian 64-bit numbers.
static_assert(std::endian::native == std::endian::little, "flag words are read 64 bits at a time");

inline uint64_t Load64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline void Store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

inline void Copy4(uint8_t* to, const uint8_t* from)
{
    uint32_t v;
    std::memcpy(&v, from, 4);
    std::memcpy(to, &v, 4);
}

inline void Copy8(uint8_t* to, const uint8_t* from) { Store64(to, Load64(from)); }

inline void Copy16(uint8_t* to, const uint8_t* from)
{
    uint8_t v[16];
    std::memcpy(v, from, 16);
    std::memcpy(to, v, 16);
}

// n bytes, 16 at a time and forward: a byte-by-byte copy's result when `from`
// lies apart from `to` or at least 16 bytes before it (each move then reads
// only bytes written before it). Writes up to 15 bytes past n.
inline void CopyBlocks16(uint8_t* to, const uint8_t* from, uint32_t n)
{
    for (uint32_t i = 0; i < n; i += 16)
        Copy16(to + i, from + i);
}

// For a period (gap) of 2 to 7 bytes: the nearest whole number of periods
// 8 or more bytes back, and the first 8 bytes as a byte-by-byte copy makes
// them (from a period of 4 on, the second half reads bytes the first wrote).
constexpr uint8_t kPeriodStride[8] = {0, 0, 8, 9, 8, 10, 12, 14};

inline void CopyFirstPeriods(uint8_t* to, const uint8_t* from, uint32_t gap)
{
    if (gap >= 4) {
        Copy4(to, from);
        Copy4(to + 4, from + 4);
    } else {
        for (uint32_t i = 0; i < 8; ++i)
            to[i] = from[i];
    }
}

// A copy from `gap` bytes back; writes up to 15 bytes past n.
inline void CopyBack(uint8_t* to, uint32_t gap, uint32_t n)
{
    const uint8_t* from = to - gap;
    if (n > 64) {
        ZkMem_CopyRepeating(to, from, n); // long runs: the library's copies are faster there
    } else if (gap >= 16 || (gap >= n && n <= 16)) {
        CopyBlocks16(to, from, n);
    } else if (gap >= 8) {
        for (uint32_t i = 0; i < n; i += 8)
            Copy8(to + i, from + i);
    } else if (gap == 1) {
        const uint64_t v = uint64_t(*from) * 0x0101010101010101ull;
        for (uint32_t i = 0; i < n; i += 16) {
            Store64(to + i, v);
            Store64(to + i + 8, v);
        }
    } else {
        // A short period: the first 8 bytes, then 8 at a time from the
        // nearest whole number of periods 8 or more back.
        CopyFirstPeriods(to, from, gap);
        const uint32_t stride = kPeriodStride[gap];
        for (uint32_t i = 8; i < n; i += 8)
            Copy8(to + i, to + i - stride);
    }
}

// A match of up to 16 bytes over its own output (gap below n): as a
// byte-by-byte copy leaves it, in 16 bytes at most.
inline void CopyShortPeriod(uint8_t* to, uint32_t gap)
{
    const uint8_t* from = to - gap;
    if (gap >= 8) {
        Copy8(to, from);
        Copy8(to + 8, from + 8); // reads the first move's bytes
    } else if (gap == 1) {
        const uint64_t v = uint64_t(*from) * 0x0101010101010101ull;
        Store64(to, v);
        Store64(to + 8, v);
    } else {
        // The first 8 bytes, then 8 from a whole number of periods back.
        CopyFirstPeriods(to, from, gap);
        Copy8(to + 8, to + 8 - kPeriodStride[gap]);
    }
}

// Moves past k + 1 flags (k below 64).
constexpr uint64_t DropFlags(uint64_t flags, uint32_t k) { return (flags >> k) >> 1; }

// The caller's bytes the copies may spill over are kept in 16-byte slots at
// addresses that are multiples of 16, each byte at its address modulo 64.
// Before a code starting at `op`, those up to KeptEnd(op) are kept and
// nothing at or past it is written.
inline uint8_t* KeptEnd(uint8_t* op)
{
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(op) + 31) & ~uintptr_t(15));
}

inline void KeepSlot(uint8_t* kept, const uint8_t* at)
{
    std::memcpy(kept + (reinterpret_cast<uintptr_t>(at) & 63), at, 16);
}

// The same for a short code, whose output and spill end within the two
// slots after those already kept.
inline void KeepShort(uint8_t* kept, uint8_t* op)
{
    const uint8_t* end = KeptEnd(op);
    KeepSlot(kept, end);
    KeepSlot(kept, end + 16);
}

// Keeps the bytes a code starting at `op` may spill over, up to spillEnd.
inline void KeepUpTo(uint8_t* kept, uint8_t* op, const uint8_t* spillEnd)
{
    // Two slots whether wanted or not, so that a short code takes no branch;
    // they are not written yet either way.
    const uint8_t* end = KeptEnd(op);
    KeepSlot(kept, end);
    KeepSlot(kept, end + 16);
    if (spillEnd > end + 32) [[unlikely]] {
        // A long code: the code's own output overwrites the bytes before the
        // last 16 it may spill over, so only the slots from there on.
        const uint8_t* last = spillEnd - 16 - (reinterpret_cast<uintptr_t>(spillEnd) & 15);
        KeepSlot(kept, last);
        KeepSlot(kept, last + 16);
    }
}

// The fast loop's cursors and bounds, as its longer codes see them.
struct FastCursors {
    uint8_t* op;
    const uint8_t* in;
    uint32_t sourceGap; // how far back from op the copy source lies
    uint32_t bitPos;
};

struct FastBounds {
    uint8_t* dest;
    uint8_t* outEnd;
    const uint8_t* flagBase;
    uint32_t flagBits;
    uint8_t* kept;
};

enum FastStep { kFastGoOn, kFastStop, kFastEnd };

// A code is 1 flags for its literals and a 0; then up to three 1 flags and a
// 0 for a match's distance, then 1 flags for its extra bytes and a 0; or four
// 1 flags for a run. The first three 0 flags at once, from the lowest three
// 1 bits of the complement (flags past those read count as 0).
struct CodeFlags {
    uint64_t flags;    // from the code's first flag on
    uint32_t literals; // where its first 0 flag lies: the literals before it
    uint32_t second;   // its second 0 flag
    uint32_t third;    // its third
};

inline CodeFlags ReadCodeFlags(const uint8_t* flagBase, uint32_t bitPos)
{
    const uint64_t flags = Load64(flagBase + (bitPos >> 3)) >> (bitPos & 7);
    // Three stand-in 0 flags at the top keep every count defined: a code
    // that reaches them takes more flags than were read, and stops the loop
    // as any such code does.
    const uint64_t zeros = ~flags | (7ull << 61);
    const uint64_t zeros1 = zeros & (zeros - 1);
    const uint64_t zeros2 = zeros1 & (zeros1 - 1);
    return {flags, uint32_t(__builtin_ctzll(zeros)), uint32_t(__builtin_ctzll(zeros1)),
            uint32_t(__builtin_ctzll(zeros2))};
}

// Under 16 literals and a match of up to 16 bytes.
inline bool IsShortCode(const CodeFlags& f)
{
    const uint32_t high = f.second - f.literals - 1;
    const uint32_t n = f.third - f.second + 1;
    return (f.literals | (n - 1) | (high << 2)) < 16;
}

// The farthest back a match reaches: past that much output every distance
// lies inside it.
constexpr uint32_t kFarthestMatch = 1024;

// The rarer codes the short form leaves, but long literal stretches: runs,
// matches after 16 literals or more or longer than 16 bytes, and what does
// not fit (then kFastStop with the cursors at the code's start). Inlined:
// out of line, the call cost runs and noise more than the registers it
// freed for the short form gained them.
[[gnu::always_inline]] inline FastStep DecodeLongCode(FastCursors& c, const FastBounds& bounds, const CodeFlags& f)
{
    constexpr uint32_t kFlagsRead = 57;
    const uint64_t flags = f.flags;
    const uint32_t literals = f.literals, second = f.second, third = f.third;
    uint8_t* const op = c.op;
    const uint8_t* const in = c.in;
    const uint32_t flagsLeft = bounds.flagBits - c.bitPos;
    // The commonest code here: a run with no literals before it, which
    // after a match of two bytes goes on copying from that match's source,
    // mostly from far enough back for 16-byte moves. Its five flags are
    // among the 57 in hand.
    if (literals == 0 && second >= 5) {
        const uint32_t n = in[0];
        if (n - 1 < 254 && c.sourceGap >= 16 && n + kFastRoom <= size_t(bounds.outEnd - op)) {
            KeepUpTo(bounds.kept, op, op + n + 16);
            CopyBlocks16(op, op - c.sourceGap, n);
            c.sourceGap = 1;
            c.op = op + n;
            c.in = in + 1;
            c.bitPos += 5;
            return kFastGoOn;
        }
    }
    const uint32_t high = second - literals - 1;
    uint32_t n = third - second + 1;
    const bool match = high < 4;
    uint32_t used = match ? third + 1 : literals + 5;
    if (used > std::min(kFlagsRead, flagsLeft))
        return kFastStop;
    const uint32_t b = in[literals];
    const uint32_t dist = b + 1 + 256 * high;
    uint8_t* const afterLiterals = op + literals;
    const uint8_t* from = literals ? afterLiterals - 1 : op - c.sourceGap;
    uint32_t bytes = literals + 1;
    if (match) {
        if (dist > size_t(afterLiterals - bounds.dest) || n > kFastMatch)
            return kFastStop;
        from = afterLiterals - dist;
    } else {
        // A run of n bytes from the copy source, or the end code.
        n = b;
        if (b != 0 && from >= afterLiterals)
            return kFastStop;
        if (b == 255) {
            const uint32_t more = uint32_t(std::countr_one(DropFlags(flags, used - 1)));
            used += more + 1;
            if (used > std::min(kFlagsRead, flagsLeft))
                return kFastStop;
            n += 255 * more + in[bytes];
            ++bytes;
        }
    }
    const uint32_t total = literals + n;
    if (total + kFastRoom > size_t(bounds.outEnd - op))
        return kFastStop;
    KeepUpTo(bounds.kept, op, op + total + 16);
    Copy16(op, in);
    if (literals > 16)
        Copy16(op + 16, in + 16);
    if (n == 0) {
        c.op = afterLiterals; // the end code
        return kFastEnd;
    }
    CopyBack(afterLiterals, uint32_t(afterLiterals - from), n);
    c.sourceGap = match && n == 2 ? dist : 1;
    c.op = afterLiterals + n;
    c.in = in + bytes;
    c.bitPos += used;
    return kFastGoOn;
}

// Short codes, up to `count` of them: under 16 literals and a match of up
// to 16 bytes, its distance inside the output. Near the output's start the
// distance is checked; past kFarthestMatch bytes it always lies inside. False
// at a code that is not short, with the cursors at its start.
template <bool kNearStart>
[[gnu::always_inline]] inline bool DecodeShortCodes(FastCursors& c, const FastBounds& bounds, uint32_t count)
{
    uint8_t* op = c.op;
    const uint8_t* in = c.in;
    uint32_t sourceGap = c.sourceGap;
    uint32_t bitPos = c.bitPos;
    bool allShort = true;
    do {
        const CodeFlags f = ReadCodeFlags(bounds.flagBase, bitPos);
        const uint32_t literals = f.literals;
        const uint32_t high = f.second - literals - 1;
        const uint32_t n = f.third - f.second + 1;
        // The distance byte lies within the stream bytes a code starts with,
        // whatever the literals.
        const uint32_t dist = in[literals & 31] + 1 + 256 * high;
        uint8_t* const at = op + literals;
        bool isShort = IsShortCode(f);
        if constexpr (kNearStart)
            isShort &= dist <= size_t(at - bounds.dest);
        if (!isShort) [[unlikely]] {
            allShort = false;
            break;
        }
        const uint8_t* const from = at - dist;
        KeepShort(bounds.kept, op);
        Copy16(op, in);
        if (dist >= n) [[likely]]
            Copy16(at, from); // read whole before it is written
        else
            CopyShortPeriod(at, dist);
        op = at + n;
        // After a match of two bytes the source runs on behind it, not from
        // the last byte as after longer ones.
        sourceGap = n == 2 ? dist : 1;
        in += literals + 1;
        bitPos += f.third + 1;
    } while (--count);
    c = {op, in, sourceGap, bitPos};
    return allShort;
}

// Decodes codes until one does not fit; true at the end code with the count
// in *result. Otherwise the cursors stand at the start of that code. Built
// into each of the two forms below.
[[gnu::always_inline]] inline bool DecodeFastLoop(ZkLzDecoder& d, int32_t* result)
{
    // The flags are read 64 at a time from a bit position counted from the
    // first word; at least 57 of those read are whole flags, though near
    // the end some may lie past the flag words (the eight bytes read always
    // lie before the stream bytes left). Flags come in whole words: bytes
    // short of a word before the stream are none.
    constexpr uint32_t kFlagsRead = 57;
    const uint32_t flagBits = (d.flagEnd - 4) / 4 * 32;
    uint32_t bitPos = (d.flagPos - 4) * 8 - d.flagCount;
    // The loop runs while 57 flags are left, so that the flags of a short
    // code need no check of their own.
    if (d.capacity - d.out < kFastRoom || d.byteEnd - d.bytePos < kFastInput || flagBits < kFlagsRead ||
        bitPos > flagBits - kFlagsRead)
        return false;
    const uint32_t bitLimit = flagBits - kFlagsRead;
    const uint8_t* const block = d.block;
    const uint8_t* const flagBase = block + 4;
    uint8_t* const dest = d.dest;
    uint8_t* const outEnd = dest + d.capacity;
    uint8_t* const opLimit = outEnd - kFastRoom;
    FastCursors c{dest + d.out, block + d.bytePos, d.out - d.src, bitPos};
    const uint8_t* const inEnd = block + d.byteEnd;
    const uint8_t* const inLimit = inEnd - kFastInput;

    // Nothing has been written past the output yet.
    alignas(16) uint8_t kept[64];
    for (uint8_t* at = c.op; at < KeptEnd(c.op); ++at)
        kept[reinterpret_cast<uintptr_t>(at) & 63] = *at;
    const FastBounds bounds{dest, outEnd, flagBase, flagBits, kept};

    const auto pastBounds = [&] { return (c.op > opLimit) | (c.in > inLimit) | (c.bitPos > bitLimit); };
    FastStep step = kFastGoOn;
    while (step == kFastGoOn && !pastBounds()) {
        // How many short codes may follow before the bounds are looked at
        // again: each takes at most 31 output bytes, 16 stream bytes and 35
        // flags (here 32, 16 and 64, for shifts), so the loop stops at the
        // same code as with a check after every code.
        const uint32_t count = 1 + std::min({uint32_t(opLimit - c.op) >> 5, uint32_t(inLimit - c.in) >> 4,
                                             (bitLimit - c.bitPos) >> 6});
        // Near the start, batches end soon after the output passes the
        // farthest match, so that the rest go without the distance check.
        const uint32_t done = uint32_t(c.op - dest);
        if (done >= kFarthestMatch ? DecodeShortCodes<false>(c, bounds, count)
                                   : DecodeShortCodes<true>(c, bounds, std::min(count, 1 + ((kFarthestMatch - done) >> 5))))
            continue;
        // Then a code that is not short. Its flags are read again: what the
        // short codes worked out of them, kept for here, would hold
        // registers through their loop.
        uint32_t pos = c.bitPos;
        asm("" : "+r"(pos));
        CodeFlags f = ReadCodeFlags(flagBase, pos);
        if (f.literals <= kFastLiterals) {
            step = DecodeLongCode(c, bounds, f);
            continue;
        }
        // A long stretch of literals, 32 at a time while it lasts: their
        // flags are among the 57 in hand and they fit in the room any code
        // starts with. The stretch goes on as the next code's literals,
        // mostly more than a short code has.
        do {
            KeepUpTo(kept, c.op, c.op + kFastLiterals);
            Copy16(c.op, c.in);
            Copy16(c.op + 16, c.in + 16);
            c.op += kFastLiterals;
            c.in += kFastLiterals;
            c.bitPos += kFastLiterals;
            c.sourceGap += kFastLiterals; // the source stays where it was
            if (pastBounds())
                break;
            f = ReadCodeFlags(flagBase, c.bitPos);
        } while (f.literals > kFastLiterals);
        if (!pastBounds() && !IsShortCode(f))
            step = DecodeLongCode(c, bounds, f);
    }
    const bool ended = step == kFastEnd;
    // The caller's bytes back where copies spilled.
    for (uint8_t* at = c.op; at < KeptEnd(c.op); ++at)
        *at = kept[reinterpret_cast<uintptr_t>(at) & 63];
    const uint32_t out = uint32_t(c.op - dest);
    if (ended) {
        *result = int32_t(out);
        return true;
    }
    // The careful path's flags in hand: the rest of the word the position
    // falls in, or none at a word's start (which may be the flags' end).
    const uint32_t word = c.bitPos / 32, bit = c.bitPos % 32;
    d.flags = bit ? LoadLe32(flagBase + 4 * word) >> bit : 0;
    d.flagCount = bit ? 32 - bit : 0;
    d.flagPos = 4 + 4 * (bit ? word + 1 : word);
    d.bytePos = uint32_t(c.in - block);
    d.out = out;
    d.src = out - c.sourceGap;
    return false;
}

// The fast loop out of line, so that its cursors get the registers.
[[gnu::noinline]] bool DecodeFast(ZkLzDecoder& d, int32_t* result) { return DecodeFastLoop(d, result); }

#if defined(__x86_64__)
// The same for processors with the bit-manipulation instructions: each
// lowest 1 bit cleared and each shift by a count in one instruction, which
// the flag counts are made of (about a twentieth fewer instructions).
[[gnu::noinline]] __attribute__((target("bmi,bmi2"))) bool DecodeFastBitUnit(ZkLzDecoder& d, int32_t* result)
{
    return DecodeFastLoop(d, result);
}
#endif

using DecodeFastFn = bool (*)(ZkLzDecoder&, int32_t*);

// Chosen once for the processor; both give the same results to the bit.
DecodeFastFn ChooseDecodeFast()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
        return DecodeFastBitUnit;
#endif
    return DecodeFast;
}

int32_t Decode(ZkLzDecoder& d)
{
    static const DecodeFastFn decodeFast = ChooseDecodeFast();
    for (;;) {
        if (int32_t count; d.wide && decodeFast(d, &count))
            return count;
        int f = ReadFlag(d);
        if (f < 0)
            return d.error;
        if (f == 1) {
            // Literals, each a byte and a flag, until a 0 flag: a whole run
            // at once when its flags are in hand and its bytes and room are
            // there, else one by one.
            for (;;) {
                uint32_t ones;
                bool ended;
                if (OnesInHand(d, &ones, &ended)) {
                    // Each literal's byte comes before its flag: the ones in
                    // hand and, when a 0 ends them, the literal it closes.
                    const uint32_t n = ones + (ended ? 1 : 0);
                    if (n && n <= d.byteEnd - d.bytePos && n <= d.capacity - d.out) {
                        std::memcpy(d.dest + d.out, d.block + d.bytePos, n);
                        d.out += n;
                        d.bytePos += n;
                        SkipFlags(d, n);
                        if (ended)
                            break;
                        continue;
                    }
                }
                uint32_t lit;
                if (!ReadByte(d, &lit))
                    return d.error;
                if (d.out >= d.capacity)
                    return kZkLzErrOverflow;
                d.dest[d.out++] = static_cast<uint8_t>(lit);
                f = ReadFlag(d);
                if (f < 0)
                    return d.error;
                if (f == 0)
                    break;
            }
            d.src = d.out - 1;
        }

        uint32_t b;
        if (!ReadByte(d, &b))
            return d.error;
        // Up to three 1 flags before a 0 select the distance's high part; a
        // fourth 1 flag makes it a run.
        uint32_t high = 0;
        uint32_t ones;
        bool ended;
        if (OnesInHand(d, &ones, &ended) && (ones >= 4 || ended)) {
            high = ones >= 4 ? 4 : ones;
            SkipFlags(d, ones >= 4 ? 4 : ones + 1);
        } else {
            for (; high < 4; ++high) {
                f = ReadFlag(d);
                if (f < 0)
                    return d.error;
                if (f == 0)
                    break;
            }
        }
        if (high < 4) {
            if (!ZkLz_DecodeBlock(d, b + 1 + 256 * high))
                return d.error;
            continue;
        }

        if (b == 0)
            return static_cast<int32_t>(d.out);
        uint32_t n = b;
        if (b == 255) {
            for (;;) {
                f = ReadFlag(d);
                if (f < 0)
                    return d.error;
                if (f == 0)
                    break;
                if (n > d.capacity - d.out)
                    return kZkLzErrOverflow; // stop a hostile chain of 1 flags early
                n += 255;
            }
            uint32_t last;
            if (!ReadByte(d, &last))
                return d.error;
            n += last;
        }
        if (!CopyFromSource(d, n))
            return d.error;
        d.src = d.out - 1;
    }
}

} // namespace

namespace {

int32_t DecompressBounded(const void* packed, uint32_t packedSize, void* dest, uint32_t destCapacity, bool wide)
{
    if (!packed || packedSize < 8 || (!dest && destCapacity))
        return kZkLzErrHeader;
    const auto* block = static_cast<const uint8_t*>(packed);
    uint32_t streamStart = LoadLe32(block);
    if (streamStart < 8 || streamStart > packedSize)
        return kZkLzErrHeader;

    ZkLzDecoder d{};
    d.block = block;
    d.bytePos = streamStart;
    d.byteEnd = packedSize;
    d.flags = 0;
    d.flagCount = 0;
    d.flagPos = 4;
    d.flagEnd = streamStart;
    d.dest = static_cast<uint8_t*>(dest);
    d.capacity = destCapacity > 0x7FFFFFFFu ? 0x7FFFFFFFu : destCapacity;
    d.out = 0;
    d.src = 0;
    d.error = 0;
    d.wide = wide;
    return Decode(d);
}

} // namespace

int32_t ZkLz_DecompressBounded(const void* packed, uint32_t packedSize, void* dest,
                               uint32_t destCapacity)
{
    return DecompressBounded(packed, packedSize, dest, destCapacity, true);
}

int32_t ZkLz_Decompress(const void* packed, void* dest)
{
    // Trusted data: the stream's own end code bounds it. Its bounds are not
    // the buffers' ends, so no byte past those the stream asks for is touched.
    return DecompressBounded(packed, 0xFFFFFFFFu, dest, 0x7FFFFFFFu, false);
}

const void* ZkLz_GetPackedData(const void* container)
{
    const auto* c = static_cast<const uint8_t*>(container);
    return c + kContainerHeaderSize + 4 * LoadLe32(c + 12);
}

const void* ZkLz_GetPackedDataBounded(const void* container, uint32_t containerSize,
                                      uint32_t* packedSize)
{
    if (packedSize)
        *packedSize = 0;
    if (!container || containerSize < kContainerHeaderSize)
        return nullptr;
    const auto* c = static_cast<const uint8_t*>(container);
    uint64_t offset = kContainerHeaderSize + 4ull * LoadLe32(c + 12);
    if (offset > containerSize)
        return nullptr;
    if (packedSize)
        *packedSize = containerSize - static_cast<uint32_t>(offset);
    return c + offset;
}
