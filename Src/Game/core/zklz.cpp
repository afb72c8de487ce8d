#include "Game/core/zklz.h"

#include "Game/core/zkmem.h"

#include <algorithm>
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

int32_t Decode(ZkLzDecoder& d)
{
    for (;;) {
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

int32_t ZkLz_DecompressBounded(const void* packed, uint32_t packedSize, void* dest,
                               uint32_t destCapacity)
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
    return Decode(d);
}

int32_t ZkLz_Decompress(const void* packed, void* dest)
{
    // Trusted data: the stream's own end code bounds it.
    return ZkLz_DecompressBounded(packed, 0xFFFFFFFFu, dest, 0x7FFFFFFFu);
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
