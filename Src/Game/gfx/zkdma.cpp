/*
 * Appends tags and VIF words to the selected one of two DMA lists. Callers ask ZkDma_HasRoom
 * first, since the writes themselves are unchecked. Each list keeps a tag slot open whose lower
 * half is filled in only when its run is closed and its length known.
 */
#include "Game/gfx/zkdma.h"

#include "Game/gfx/zkrender.h"
#include "Platform/gs/dma.h"

ZkDmaList g_ZkDmaLists[2] = {};
uint32_t g_ZkCurrentList = 0;

bool ZkDma_HasRoom(uint32_t bytes)
{
    ZkDmaList& l = g_ZkDmaLists[g_ZkCurrentList];
    if (l.writePointer == 0)
        return false;
    // Compared by subtraction after the order test, so a large request cannot wrap the address.
    // Once limit is 0, smaller packets are refused too.
    if (l.limit >= l.writePointer && bytes <= l.limit - l.writePointer)
        return true;
    // Full: what follows in this list is dropped as well, so the frame keeps
    // a whole prefix of its drawing rather than a state it never set.
    l.limit = 0;
    ++g_ZkRenderContext.drops.listPackets[g_ZkCurrentList];
    return false;
}

void ZkDma_InsertTag(uint64_t tag, uint32_t vif0, uint32_t vif1)
{
    ZkDmaList& l = g_ZkDmaLists[g_ZkCurrentList];
    uint32_t at = l.openTag;
    // A write pointer 8 past the slot means no words followed, so the new tag takes the slot
    // itself.
    if (l.writePointer != l.openTag + 8) {
        while ((l.writePointer - l.openTag) & 15u)
            ZkDma_Word(kZkVifNop);
        // The slot's own quadword is not counted: a run of 0x30 bytes from the slot gives QWC 2.
        const uint64_t cnt = ZkDma_Tag(kZkDmaCnt, (l.writePointer - l.openTag) / 16 - 1);
        std::memcpy(Ee_FromAddr<void>(l.openTag), &cnt, 8);
        at = l.writePointer;
    }
    const uint32_t words[4] = {uint32_t(tag), uint32_t(tag >> 32), vif0, vif1};
    std::memcpy(Ee_FromAddr<void>(at), words, 16);
    l.openTag = at + 16;
    // Skips the new slot's lower half; the next two VIF words land in its upper half.
    l.writePointer = at + 24;
}

void ZkDma_CloseOpenTag(uint32_t id, uint32_t address)
{
    ZkDmaList& l = g_ZkDmaLists[g_ZkCurrentList];
    if (l.writePointer == l.openTag + 8) {
        ZkDma_Word(kZkVifNop);
        ZkDma_Word(kZkVifNop);
    }
    while ((l.writePointer - l.openTag) & 15u)
        ZkDma_Word(kZkVifNop);
    const uint64_t tag = ZkDma_Tag(id, (l.writePointer - l.openTag) / 16 - 1, address);
    std::memcpy(Ee_FromAddr<void>(l.openTag), &tag, 8);
    l.openTag = l.writePointer;
    l.writePointer += 8;
}

void ZkDma_BeginDirect(uint32_t qwords)
{
    ZkDmaWriter w = ZkDma_BeginWrite();
    ZkDmaWriter_Direct(w, qwords);
    ZkDma_EndWrite(w);
}

void ZkDma_WriteDirectAd(const uint64_t (*pairs)[2], uint32_t count)
{
    ZkDmaWriter w = ZkDma_BeginWrite();
    ZkDmaWriter_DirectAd(w, pairs, count);
    ZkDma_EndWrite(w);
}

uint32_t ZkDma_TagAddress(uint32_t address) { return Dma_AddressOf(Ee_FromAddr<const void>(address)); }
