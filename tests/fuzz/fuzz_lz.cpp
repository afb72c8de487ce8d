// The packed-data decoder, as a loader calls it on a block read from a file:
// the container's table is skipped (ZkLz_GetPackedDataBounded), and the block
// is decoded into a destination the caller sized. The input is a 2-byte
// destination size in units of 16 bytes, then the container. Each decode is
// held to the flag-by-flag reference: the same answer and the same
// destination, the bytes past the output included.
#include "fuzz_support.h"

#include <cstdlib>
#include <cstring>

#include "../core/lz_reference.h"
#include "Game/core/zklz.h"

namespace {

void DecodeInto(const void* packed, uint32_t packedSize, uint32_t capacity)
{
    // Exactly the capacity: a write past it is a finding.
    auto* dest = static_cast<uint8_t*>(std::malloc(capacity ? capacity : 1));
    auto* want = static_cast<uint8_t*>(std::malloc(capacity ? capacity : 1));
    for (uint32_t i = 0; i < capacity; ++i)
        dest[i] = want[i] = uint8_t(0x5A ^ i);
    int32_t n = ZkLz_DecompressBounded(packed, packedSize, capacity ? dest : nullptr, capacity);
    if (n > int32_t(capacity))
        fuzz::Fail("the decoder answered more bytes than the destination holds");
    if (lzref::DecompressBounded(packed, packedSize, capacity ? want : nullptr, capacity) != n)
        fuzz::Fail("the decoder's answer differs from the reference's");
    if (capacity && std::memcmp(dest, want, capacity) != 0)
        fuzz::Fail("the destination differs from the reference's");
    std::free(want);
    std::free(dest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 20))
        return 0;
    const uint32_t capacity = (uint32_t(data[0]) | uint32_t(data[1]) << 8) * 16u;
    const uint8_t* container = data + 2;
    const uint32_t containerSize = uint32_t(size - 2);

    uint32_t packedSize = 0;
    const void* packed = ZkLz_GetPackedDataBounded(container, containerSize, &packedSize);
    if (packed) {
        if (static_cast<const uint8_t*>(packed) + packedSize != container + containerSize)
            fuzz::Fail("the packed block does not end with its container");
        DecodeInto(packed, packedSize, capacity);
    }
    // The same bytes as a bare block.
    DecodeInto(container, containerSize, capacity);
    return 0;
}
