// The frame's two DMA lists and the protocol every packet builder writes
// them by (the data-cache maintenance around DMA is core/zkcache.h).
//
// A list is a DMA chain in VIF1 chain mode with tag transfer: the upper half
// of every tag holds two VIF codes. The open tag slot heads the VIF words
// written after it; inserting any other tag first closes that run with a CNT
// tag (or takes the slot itself when nothing followed it).
#pragma once

#include <cstdint>
#include <cstring>

#include "Platform/ee/ee_memory.h"

// List 0 the main list, list 1 the overlay list.
struct ZkDmaList {
    uint32_t writePointer;   // address of the next byte; 0 outside a frame
    uint32_t openTag;        // address of the tag slot that heads the words since
    // Writes must end at or below this address (the area's limit less the
    // room kept for the frame's closing tags); 0 once a write did not fit,
    // so that the rest of the frame's writes to the list are dropped too.
    uint32_t limit;
};
extern ZkDmaList g_ZkDmaLists[2];
// The list packet builders write to, 0 or 1.
extern uint32_t g_ZkCurrentList;

// VIF codes.
constexpr uint32_t kZkVifNop = 0x00000000u;
constexpr uint32_t kZkVifStcycl = 0x01000000u;   // | WL << 8 | CL
constexpr uint32_t kZkVifOffset = 0x02000000u;
constexpr uint32_t kZkVifBase = 0x03000000u;
constexpr uint32_t kZkVifItop = 0x04000000u;
constexpr uint32_t kZkVifMskpath3 = 0x06000000u; // | 0x8000 masks PATH3
constexpr uint32_t kZkVifMark = 0x07000000u;
constexpr uint32_t kZkVifFlushE = 0x10000000u;
constexpr uint32_t kZkVifFlush = 0x11000000u;
constexpr uint32_t kZkVifFlushA = 0x13000000u;
constexpr uint32_t kZkVifStrow = 0x30000000u;
constexpr uint32_t kZkVifStcol = 0x31000000u;
constexpr uint32_t kZkVifDirect = 0x50000000u;   // | quadwords
constexpr uint32_t kZkVifUnpackV4_32 = 0x6C000000u;

// DMA tag ids.
enum : uint32_t { kZkDmaCnt = 1, kZkDmaNext = 2, kZkDmaRef = 3, kZkDmaCall = 5, kZkDmaRet = 6, kZkDmaEnd = 7 };

// A source-chain tag's lower 64 bits.
constexpr uint64_t ZkDma_Tag(uint32_t id, uint32_t qwc, uint32_t address = 0)
{
    return uint64_t(qwc & 0xFFFFu) | uint64_t(id & 7u) << 28 | uint64_t(address) << 32;
}
// A GIF tag (PACKED, one register, A+D) of `nloop` pairs with EOP, and its
// register word.
constexpr uint64_t ZkGif_AdTag(uint32_t nloop) { return uint64_t(nloop & 0x7FFFu) | 1ull << 15 | 1ull << 60; }
constexpr uint64_t kZkGifRegsAd = 0xEu;

// Most bytes one tag insertion writes: padding, the tag, the next slot.
constexpr uint32_t kZkDmaTagBytes = 12 + 16 + 8;
// Most bytes a DIRECT of `qwords` writes: padding, the code, the data.
constexpr uint32_t ZkDma_DirectBytes(uint32_t qwords) { return 12 + 4 + 16 * qwords; }
// Room every list keeps below its limit for the frame's closing tags.
constexpr uint32_t kZkDmaTailRoom = 256;

// True when `bytes` more fit in the selected list. Outside a frame false.
// Inside one a packet that does not fit is dropped: the list takes nothing
// more this frame and every refused packet is counted (ZkRender_GetDrops).
bool ZkDma_HasRoom(uint32_t bytes);

// A packet written at a cursor of its own and handed back to the selected
// list at the end: one list look-up for all its words (after HasRoom for
// the whole packet). The writes are unchecked.
struct ZkDmaWriter {
    uint32_t at;   // address of the next byte
};
inline ZkDmaWriter ZkDma_BeginWrite() { return {g_ZkDmaLists[g_ZkCurrentList].writePointer}; }
inline void ZkDma_EndWrite(ZkDmaWriter w) { g_ZkDmaLists[g_ZkCurrentList].writePointer = w.at; }
inline void ZkDmaWriter_Bytes(ZkDmaWriter& w, const void* data, uint32_t bytes)
{
    std::memcpy(Ee_FromAddr<void>(w.at), data, bytes);
    w.at += bytes;
}
inline void ZkDmaWriter_Word(ZkDmaWriter& w, uint32_t word) { ZkDmaWriter_Bytes(w, &word, 4); }

// Unchecked writes at the selected list's write pointer (after HasRoom).
inline void ZkDma_Bytes(const void* data, uint32_t bytes)
{
    ZkDmaWriter w = ZkDma_BeginWrite();
    ZkDmaWriter_Bytes(w, data, bytes);
    ZkDma_EndWrite(w);
}
inline void ZkDma_Word(uint32_t word) { ZkDma_Bytes(&word, 4); }
inline void ZkDma_Dword(uint64_t value) { ZkDma_Bytes(&value, 8); }

// NOP padding so that the data after the code lands on a quadword, then
// DIRECT of `qwords`.
inline void ZkDmaWriter_Direct(ZkDmaWriter& w, uint32_t qwords)
{
    while ((w.at & 15u) != 12u)
        ZkDmaWriter_Word(w, kZkVifNop);
    ZkDmaWriter_Word(w, kZkVifDirect | (qwords & 0xFFFFu));
}
// DIRECT of a GIF tag (A+D) and `count` pairs of registers and values.
inline void ZkDmaWriter_DirectAd(ZkDmaWriter& w, const uint64_t (*pairs)[2], uint32_t count)
{
    ZkDmaWriter_Direct(w, count + 1);
    const uint64_t tag[2] = {ZkGif_AdTag(count), kZkGifRegsAd};
    ZkDmaWriter_Bytes(w, tag, 16);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t pair[2] = {pairs[i][1], pairs[i][0]};
        ZkDmaWriter_Bytes(w, pair, 16);
    }
}
// FLUSH, then DIRECT of one A+D register.
inline void ZkDmaWriter_FlushedRegister(ZkDmaWriter& w, uint64_t reg, uint64_t value)
{
    const uint64_t pair[1][2] = {{reg, value}};
    ZkDmaWriter_Word(w, kZkVifFlush);
    ZkDmaWriter_DirectAd(w, pair, 1);
}
// The most bytes FlushedRegister writes.
constexpr uint32_t kZkDmaFlushedRegisterBytes = 4 + ZkDma_DirectBytes(2);
// UNPACK V4-32 of `count` quadwords to VU1 `address`.
inline void ZkDmaWriter_Unpack(ZkDmaWriter& w, uint32_t address, const float* qwords, uint32_t count)
{
    ZkDmaWriter_Word(w, kZkVifUnpackV4_32 | count << 16 | address);
    ZkDmaWriter_Bytes(w, qwords, count * 16u);
}

// Closes the open run and writes a tag (its lower 64 bits and two VIF codes);
// a new slot opens after it.
void ZkDma_InsertTag(uint64_t tag, uint32_t vif0, uint32_t vif1);
// Makes the open slot itself a tag of `id` to `address` that carries the
// words written since (NOP-padded to a quadword; a slot with nothing after
// it gets two NOPs and QWC 0), and opens a new slot after them: a CALL of a
// prebuilt packet that first sends what the draw wrote.
void ZkDma_CloseOpenTag(uint32_t id, uint32_t address);
// NOP padding so that the data after the code lands on a quadword, then
// DIRECT of `qwords`; the caller writes the GIF data.
void ZkDma_BeginDirect(uint32_t qwords);
// DIRECT of a GIF tag (A+D) and `count` pairs of registers and values.
void ZkDma_WriteDirectAd(const uint64_t (*pairs)[2], uint32_t count);
// The address word of a tag or a D*_TADR: bit 31 set for the scratchpad.
uint32_t ZkDma_TagAddress(uint32_t address);
