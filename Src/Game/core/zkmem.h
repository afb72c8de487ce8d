// Memory copy, move, fill and compare of the support library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

void ZkMem_Copy(void* dst, const void* src, uint32_t size);
void ZkMem_Move(void* dst, const void* src, uint32_t size);
void ZkMem_Set(void* dst, int byte, uint32_t size);
int ZkMem_Compare(const void* a, const void* b, uint32_t size);

// The decoders' copy of n bytes from `from` to `to` (from before to), with
// the result of a byte-by-byte forward copy: when the source runs into the
// bytes being written, what was just written repeats, with the distance
// between the two as its period. Short apart copies (most of a decoder's)
// are fixed-size moves from both ends of the range.
inline void ZkMem_CopyRepeating(uint8_t* to, const uint8_t* from, uint32_t n)
{
    const uint32_t gap = uint32_t(to - from);
    if (gap >= n) {
        if (n >= 8 && n <= 16) {
            uint64_t a, b;
            std::memcpy(&a, from, 8);
            std::memcpy(&b, from + n - 8, 8);
            std::memcpy(to, &a, 8);
            std::memcpy(to + n - 8, &b, 8);
        } else if (n >= 4 && n < 8) {
            uint32_t a, b;
            std::memcpy(&a, from, 4);
            std::memcpy(&b, from + n - 4, 4);
            std::memcpy(to, &a, 4);
            std::memcpy(to + n - 4, &b, 4);
        } else if (n < 4) {
            for (uint32_t i = 0; i < n; ++i)
                to[i] = from[i];
        } else {
            std::memcpy(to, from, n);
        }
    } else if (gap == 1) {
        std::memset(to, *from, n);
    } else {
        // [from, to) repeats: copy it, then the doubled stretch, and so on.
        while (n) {
            const uint32_t c = std::min(n, uint32_t(to - from));
            std::memcpy(to, from, c);
            to += c;
            n -= c;
        }
    }
}
