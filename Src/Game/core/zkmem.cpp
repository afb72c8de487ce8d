// Memory copy, move, fill and compare. Copy and fill move 32-bit words when
// the addresses allow it.
#include "Game/core/zkmem.h"

#include <cstring>

namespace {

inline bool IsWordAligned(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 3) == 0; }

} // namespace

void ZkMem_Copy(void* dst, const void* src, uint32_t size)
{
    auto* d = static_cast<uint8_t*>(dst);
    auto* s = static_cast<const uint8_t*>(src);
    // Apart ranges come out the same whichever way they are copied; only an
    // overlap shows the forward word-then-byte order.
    if (d + size <= s || s + size <= d) {
        if (size)
            std::memcpy(d, s, size);
        return;
    }
    if (IsWordAligned(d) && IsWordAligned(s)) {
        for (; size >= 4; size -= 4, d += 4, s += 4) {
            uint32_t word;
            std::memcpy(&word, s, 4);
            std::memcpy(d, &word, 4);
        }
    }
    for (; size; size--)
        *d++ = *s++;
}

void ZkMem_Move(void* dst, const void* src, uint32_t size)
{
    auto* d = static_cast<uint8_t*>(dst);
    auto* s = static_cast<const uint8_t*>(src);
    if (s > d) {
        for (uint32_t i = 0; i < size; i++)
            d[i] = s[i];
    } else {
        for (uint32_t i = size; i > 0; i--)
            d[i - 1] = s[i - 1];
    }
}

void ZkMem_Set(void* dst, int byte, uint32_t size)
{
    auto* d = static_cast<uint8_t*>(dst);
    const uint8_t b = static_cast<uint8_t>(byte);
    if (size >= 16) {
        std::memset(d, b, size);
        return;
    }
    if (IsWordAligned(d) && size >= 4) {
        const uint32_t word = b * 0x01010101u;
        for (; size >= 4; size -= 4, d += 4)
            std::memcpy(d, &word, 4);
    }
    for (; size; size--)
        *d++ = b;
}

int ZkMem_Compare(const void* a, const void* b, uint32_t size)
{
    auto* pa = static_cast<const uint8_t*>(a);
    auto* pb = static_cast<const uint8_t*>(b);
    // memcmp finds the first difference; its sign is all it promises, so the
    // difference of the two bytes is taken here.
    uint32_t i = 0;
    if (size >= 16 && std::memcmp(pa, pb, size) == 0)
        return 0;
    for (; i < size; i++) {
        if (pa[i] != pb[i])
            return static_cast<int>(pa[i]) - static_cast<int>(pb[i]);
    }
    return 0;
}
