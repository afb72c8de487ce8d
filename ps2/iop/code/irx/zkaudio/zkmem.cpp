/*
 * Copies, moves, fills, compares and swaps memory one byte at a time, after checking the pointers
 * and, for copy and swap, the overlap. A failed check is reported and the memory is left
 * untouched.
 */
#include "zkmem.h"

#include "zkassert.h"

#include <cstddef>

namespace iop {

namespace {

bool Overlap(const uint8_t* a, const uint8_t* b, uint32_t count)
{
    // Ranges that merely touch do not overlap: 4 bytes at 100 and 4 at 104 pass.
    return count && a < b + count && b < a + count;
}

} // namespace

void ZkMem_CopyDebug(void* destination, const void* source, uint32_t count)
{
    if (ZK_IOP_CHECK(destination && source, "INVALID POINTER"))
        return;
    auto* d = static_cast<uint8_t*>(destination);
    auto* s = static_cast<const uint8_t*>(source);
    // The copy runs upwards, so only a destination inside the source would overwrite bytes not yet
    // read. With 8 bytes at 100, destinations 100 to 107 are refused, while 96 works.
    if (ZK_IOP_CHECK(!(d >= s && d < s + count), "memory areas overlap"))
        return;
    for (uint32_t i = 0; i < count; i++)
        d[i] = s[i];
}

void ZkMem_MoveDebug(void* destination, const void* source, uint32_t count)
{
    if (ZK_IOP_CHECK(destination && source, "INVALID POINTER"))
        return;
    auto* d = static_cast<uint8_t*>(destination);
    auto* s = static_cast<const uint8_t*>(source);
    // Going up for a lower destination and down otherwise reads each source byte before it is
    // overwritten.
    if (d < s) {
        for (uint32_t i = 0; i < count; i++)
            d[i] = s[i];
    } else {
        for (uint32_t i = count; i > 0; i--)
            d[i - 1] = s[i - 1];
    }
}

void ZkMem_SetDebug(void* buffer, int byte, uint32_t count)
{
    if (ZK_IOP_CHECK(buffer, "INVALID POINTER"))
        return;
    auto* d = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < count; i++)
        d[i] = uint8_t(byte);
}

int ZkMem_CompareDebug(const void* a, const void* b, uint32_t count)
{
    // A null pointer gives 0, the same answer as equal memory.
    if (ZK_IOP_CHECK(a && b, "INVALID POINTER"))
        return 0;
    auto* p = static_cast<const uint8_t*>(a);
    auto* q = static_cast<const uint8_t*>(b);
    for (uint32_t i = 0; i < count; i++)
        if (p[i] != q[i])
            return int(p[i]) - int(q[i]);
    return 0;
}

void ZkMem_SwapDebug(void* a, void* b, uint32_t count)
{
    if (ZK_IOP_CHECK(a && b, "INVALID POINTER"))
        return;
    auto* p = static_cast<uint8_t*>(a);
    auto* q = static_cast<uint8_t*>(b);
    if (ZK_IOP_CHECK(!Overlap(p, q, count), "memory areas overlap"))
        return;
    for (uint32_t i = 0; i < count; i++) {
        uint8_t t = p[i];
        p[i] = q[i];
        q[i] = t;
    }
}

} // namespace iop
