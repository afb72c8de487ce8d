/*
 * Computes a CRC-32 byte by byte through a table built at compile time. A caller resets a state
 * word, adds data in as many pieces as it likes and then reads the value; ZkChecksum_Memory does
 * all three for one block.
 */
#include "zkchecksum.h"

#include "zkassert.h"

#include <array>

namespace iop {

namespace {

constexpr std::array<uint32_t, 256> MakeTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t c = i;
        // Entry 128 shifts down to 1 in seven steps, and the eighth turns it into 0xEDB88320.
        for (int k = 0; k < 8; k++)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

} // namespace

const uint32_t* ZkChecksum_GetTable() { return kTable.data(); }

void ZkChecksum_Reset(uint32_t* state)
{
    if (ZK_IOP_CHECK(state, "INVALID POINTER"))
        return;
    *state = 0xFFFFFFFFu;
}

uint32_t ZkChecksum_AddByte(uint32_t state, uint8_t byte) { return (state >> 8) ^ kTable[(state ^ byte) & 0xFF]; }

void ZkChecksum_AddBytes(uint32_t* state, const void* bytes, uint32_t count)
{
    if (!count)
        return;
    if (ZK_IOP_CHECK(state && bytes, "INVALID POINTER"))
        return;
    auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t s = *state;
    for (uint32_t i = 0; i < count; i++)
        s = ZkChecksum_AddByte(s, p[i]);
    *state = s;
}

uint32_t ZkChecksum_GetValue(const uint32_t* state)
{
    if (ZK_IOP_CHECK(state, "INVALID POINTER"))
        return 0;
    // The state itself stays uninverted, so more bytes can follow; with none added the value is 0.
    return ~*state;
}

uint32_t ZkChecksum_Memory(const void* bytes, uint32_t count)
{
    uint32_t s;
    ZkChecksum_Reset(&s);
    ZkChecksum_AddBytes(&s, bytes, count);
    return ZkChecksum_GetValue(&s);
}

} // namespace iop
