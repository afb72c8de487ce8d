// Reference decoders for the tests: the library's LZ block format and the
// archive's stream format decoded a flag and a byte at a time, the plainest
// way the formats read. The library's decoders take faster paths; these tell
// the tests what every input, damaged or not, must decode to.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/core/zklz.h"

namespace lzref {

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
    uint32_t flagPos;  // next flag word
    uint32_t flagEnd;  // flag words end where the byte stream starts
    uint32_t flagWord;
    uint32_t bitMask;  // 0: the current word is used up
    uint8_t* dest;
    uint32_t out;      // bytes written
    uint32_t capacity;
    uint32_t src;      // copy source
    int32_t error;
};

// Answers 0 or 1, or -1 when the flag words have run out. The next word is
// loaded only when a bit of it is wanted, so a stream that ends exactly on a
// word boundary does not read past its flags.
inline int ReadFlag(ZkLzDecoder& d)
{
    if (d.bitMask == 0) {
        if (d.flagEnd - d.flagPos < 4) {
            d.error = kZkLzErrTruncated;
            return -1;
        }
        d.flagWord = LoadLe32(d.block + d.flagPos);
        d.flagPos += 4;
        d.bitMask = 1;
    }
    int bit = (d.flagWord & d.bitMask) != 0;
    d.bitMask <<= 1;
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
    uint8_t* to = d.dest + d.out;
    const uint8_t* from = d.dest + d.src;
    uint32_t gap = d.out - d.src;
    if (gap >= n) {
        std::memcpy(to, from, n);
    } else if (gap == 1) {
        std::memset(to, *from, n);
    } else {
        for (uint32_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
    d.out += n;
    d.src += n;
    return true;
}

// A match at distance dist: two bytes, then one more for each 1 flag.
inline bool DecodeBlock(ZkLzDecoder& d, uint32_t dist)
{
    if (dist > d.out) {
        d.error = kZkLzErrDistance;
        return false;
    }
    d.src = d.out - dist;
    if (!CopyFromSource(d, 2))
        return false;
    bool extra = false;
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

inline int32_t Decode(ZkLzDecoder& d)
{
    for (;;) {
        int f = ReadFlag(d);
        if (f < 0)
            return d.error;
        if (f == 1) {
            do {
                uint32_t lit;
                if (!ReadByte(d, &lit))
                    return d.error;
                if (d.out >= d.capacity)
                    return kZkLzErrOverflow;
                d.dest[d.out++] = static_cast<uint8_t>(lit);
                f = ReadFlag(d);
                if (f < 0)
                    return d.error;
            } while (f == 1);
            d.src = d.out - 1;
        }

        uint32_t b;
        if (!ReadByte(d, &b))
            return d.error;
        // Up to three 1 flags before a 0 select the distance's high part; a
        // fourth 1 flag makes it a run.
        uint32_t high = 0;
        for (; high < 4; ++high) {
            f = ReadFlag(d);
            if (f < 0)
                return d.error;
            if (f == 0)
                break;
        }
        if (high < 4) {
            if (!DecodeBlock(d, b + 1 + 256 * high))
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

inline int32_t DecompressBounded(const void* packed, uint32_t packedSize, void* dest, uint32_t destCapacity)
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
    d.flagWord = LoadLe32(block + 4);
    d.bitMask = 1;
    d.flagPos = 8;
    d.flagEnd = streamStart;
    d.dest = static_cast<uint8_t*>(dest);
    d.capacity = destCapacity > 0x7FFFFFFFu ? 0x7FFFFFFFu : destCapacity;
    return Decode(d);
}

// The archive's stream whole: flag bytes of eight items (bit 0 first: 0 a
// literal, 1 a three-byte reference of length b0 * 4 + (b1 >> 6) and distance
// ((b1 & 63) << 8 | b2) + 1; three zero bytes end the stream). A reference
// reaches back into a history that starts as zeros. Answers the bytes and
// whether the end marker came.
inline std::vector<uint8_t> DecodeArchiveStream(const std::vector<uint8_t>& in, uint32_t history, bool* ended)
{
    std::vector<uint8_t> out(history, 0);
    *ended = false;
    size_t i = 0;
    while (i < in.size()) {
        const uint8_t flags = in[i++];
        for (int item = 0; item < 8; ++item) {
            if (!(flags & (1 << item))) {
                if (i >= in.size())
                    return std::vector<uint8_t>(out.begin() + history, out.end());
                out.push_back(in[i++]);
                continue;
            }
            if (in.size() - i < 3)
                return std::vector<uint8_t>(out.begin() + history, out.end());
            const uint8_t b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
            i += 3;
            if ((b0 | b1 | b2) == 0) {
                *ended = true;
                return std::vector<uint8_t>(out.begin() + history, out.end());
            }
            const uint32_t length = uint32_t(b0) * 4 + (b1 >> 6);
            const uint32_t distance = ((uint32_t(b1) & 0x3F) << 8 | b2) + 1;
            for (uint32_t k = 0; k < length; ++k)
                out.push_back(out[out.size() - distance]);
        }
    }
    return std::vector<uint8_t>(out.begin() + history, out.end());
}

} // namespace lzref
