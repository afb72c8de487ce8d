// The DMA controller's channels to the graphics machine: channel 1 (VIF1) and
// channel 2 (GIF, PATH3), with their source-chain tags, and D_STAT.
//
// Writing a channel's CHCR with STR set starts it, and the transfer runs at
// once on the calling thread until it ends or stalls (VIF1 stopped at an
// interrupt bit, PATH3 masked); it goes on when the stall ends. At the end,
// STR clears, the channel's D_STAT bit is set and the DMAC cause is raised.
//
// Addresses are EE addresses as the game holds them (`Dma_AddressOf`); bit 31
// (bit 63 of a tag) selects the scratchpad, whose offset is then the low 14
// bits. A tag or data outside EE memory, a chain longer than the tag bound
// (a loop), a CALL deeper than two and a fault VIF1 reports each end the
// transfer with a log line naming the fault; nothing is read out of bounds.
#pragma once

#include <cstdint>

// Registers by their EE addresses.
enum : uint32_t {
    kD1Chcr = 0x10009000, kD1Madr = 0x10009010, kD1Qwc = 0x10009020, kD1Tadr = 0x10009030,
    kD1Asr0 = 0x10009040, kD1Asr1 = 0x10009050,
    kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kD2Tadr = 0x1000A030,
    kD2Asr0 = 0x1000A040, kD2Asr1 = 0x1000A050,
    kDCtrl = 0x1000E000, kDStat = 0x1000E010, kDPcr = 0x1000E020,
};

// CHCR bits.
constexpr uint32_t kDmaChcrFromMemory = 1u << 0;
constexpr uint32_t kDmaChcrChain = 1u << 2;
constexpr uint32_t kDmaChcrTagTransfer = 1u << 6;
constexpr uint32_t kDmaChcrTagInterrupt = 1u << 7;
constexpr uint32_t kDmaChcrStart = 1u << 8;

// Source-chain tag ids.
enum : uint32_t { kDmaRefe = 0, kDmaCnt = 1, kDmaNext = 2, kDmaRef = 3, kDmaRefs = 4, kDmaCall = 5, kDmaRet = 6, kDmaEnd = 7 };
constexpr uint32_t kDmaScratchpadBit = 1u << 31;

// A tag's lower 64 bits.
constexpr uint64_t DmaTag(uint32_t id, uint32_t qwc, uint32_t address = 0, bool irq = false)
{
    return uint64_t(qwc & 0xFFFF) | uint64_t(id & 7) << 28 | uint64_t(irq) << 31 | uint64_t(address) << 32;
}

// The address word for a pointer: its EE address, or its scratchpad offset
// with bit 31 set when it points into the scratchpad.
uint32_t Dma_AddressOf(const void* p);

void Dma_WriteRegister(uint32_t address, uint32_t value);
uint32_t Dma_ReadRegister(uint32_t address);

// True while channel 1 or 2 is started (running or stalled).
bool Dma_IsBusy(int channel);

// Bounds of one transfer: tags followed and quadwords moved. Beyond either
// the chain is taken for a loop and ended.
void Dma_SetLimits(uint32_t maxTags, uint64_t maxQwords);

// Fuzzing: only main RAM and the scratchpad may be read (not the stack or
// the program's image, whose neighbours a sanitizer guards).
void Dma_RestrictToRam(bool on);

void Dma_Reset();
