// The packed-data decoder, as a loader calls it on a block read from a file:
// the container's table is skipped (ZkLz_GetPackedDataBounded), and the block
// is decoded into a destination the caller sized. The input is a 2-byte
// destination size in units of 16 bytes, then the container.
#include "fuzz_support.h"

#include <cstdlib>
#include <cstring>

#include "Game/core/zklz.h"

namespace {

void DecodeInto(const void* packed, uint32_t packedSize, uint32_t capacity)
{
    // Exactly the capacity: a write past it is a finding.
    auto* dest = static_cast<uint8_t*>(std::malloc(capacity ? capacity : 1));
    int32_t n = ZkLz_DecompressBounded(packed, packedSize, capacity ? dest : nullptr, capacity);
    if (n > int32_t(capacity))
        fuzz::Fail("the decoder answered more bytes than the destination holds");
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
