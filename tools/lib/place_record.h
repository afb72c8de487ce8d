// Placing a record that was built on its own (record first, then what it
// points to) into a table of a block being written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

// The record goes to recordAt, the rest behind everything so far: the
// record's pointer fields are pointed at the moved part, whose own pointers
// stay right as it moves as a whole. Block gives b (its bytes), Put, U32 and
// Ptr.
template <class Block>
void PlaceRecord(Block& out, const std::vector<uint8_t>& blob, size_t recordSize, size_t recordAt,
                 std::initializer_list<size_t> pointerFields)
{
    out.Put(recordAt, blob.data(), recordSize);
    const size_t rest = blob.size() - recordSize;
    // Keep the 16-byte alignment the blob gave its data.
    const size_t at = ((out.b.size() + 15) & ~size_t(15)) + recordSize % 16;
    out.b.resize(at + rest, 0);
    std::memcpy(out.b.data() + at, blob.data() + recordSize, rest);
    for (size_t f : pointerFields) {
        uint32_t v;
        std::memcpy(&v, blob.data() + f, 4);
        out.U32(recordAt + f, 0);
        if (v)
            out.Ptr(recordAt + f, at + (f + v - 1 - recordSize));
    }
}
