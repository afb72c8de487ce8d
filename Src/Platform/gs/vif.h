// VIF1: decodes the VIF codes that DMA channel 1 feeds it, unpacks data into
// VU1 data memory (with the cycle, mask, row, column and offset settings and
// double buffering), uploads programs (MPG), starts VU1 (MSCAL, MSCNT) and
// passes DIRECT data to the GIF's PATH2.
//
// A code with the interrupt bit (bit 31) is carried out, then VIF1 stalls and
// raises its interrupt (INTC VIF1); writing FBRST with STC (8) ends the stall
// and the DMA goes on. A code that would write outside VU1 memory, an
// unknown code and a malformed UNPACK are faults: logged, and the transfer
// that carried them ends.
#pragma once

#include <cstddef>
#include <cstdint>

// VIF1 registers by their EE addresses.
enum : uint32_t {
    kVif1Stat = 0x10003C00, kVif1Fbrst = 0x10003C10, kVif1Err = 0x10003C20, kVif1Mark = 0x10003C30,
    kVif1Cycle = 0x10003C40, kVif1Mode = 0x10003C50, kVif1Num = 0x10003C60, kVif1Mask = 0x10003C70,
    kVif1Code = 0x10003C80, kVif1Itops = 0x10003C90, kVif1Base = 0x10003CA0, kVif1Ofst = 0x10003CB0,
    kVif1Tops = 0x10003CC0, kVif1Itop = 0x10003CD0, kVif1Top = 0x10003CE0, kVif1R0 = 0x10003D00,
    kVif1C0 = 0x10003D40,
};

// STAT bits.
constexpr uint32_t kVif1StatMark = 1u << 6;
constexpr uint32_t kVif1StatDbf = 1u << 7;
constexpr uint32_t kVif1StatStopped = 1u << 8;
constexpr uint32_t kVif1StatIntStall = 1u << 10;
constexpr uint32_t kVif1StatInt = 1u << 11;
// FBRST bits.
constexpr uint32_t kVif1FbrstReset = 1u << 0;
constexpr uint32_t kVif1FbrstStop = 1u << 2;
constexpr uint32_t kVif1FbrstStallCancel = 1u << 3;

// VIF codes.
enum : uint32_t {
    kVifNop = 0x00, kVifStcycl = 0x01, kVifOffset = 0x02, kVifBase = 0x03, kVifItop = 0x04,
    kVifStmod = 0x05, kVifMskpath3 = 0x06, kVifMark = 0x07, kVifFlushe = 0x10, kVifFlush = 0x11,
    kVifFlusha = 0x13, kVifMscal = 0x14, kVifMscalf = 0x15, kVifMscnt = 0x17, kVifStmask = 0x20,
    kVifStrow = 0x30, kVifStcol = 0x31, kVifMpg = 0x4A, kVifDirect = 0x50, kVifDirecthl = 0x51,
    kVifUnpack = 0x60,
};
constexpr uint32_t VifCode(uint32_t cmd, uint32_t num = 0, uint32_t imm = 0, bool irq = false)
{
    return (imm & 0xFFFF) | (num & 0xFF) << 16 | (cmd & 0x7F) << 24 | uint32_t(irq) << 31;
}
// UNPACK formats (vn << 2 | vl) and flags.
constexpr uint32_t kUnpackS32 = 0x0, kUnpackS16 = 0x1, kUnpackS8 = 0x2, kUnpackV2_32 = 0x4, kUnpackV2_16 = 0x5,
                   kUnpackV2_8 = 0x6, kUnpackV3_32 = 0x8, kUnpackV3_16 = 0x9, kUnpackV3_8 = 0xA,
                   kUnpackV4_32 = 0xC, kUnpackV4_16 = 0xD, kUnpackV4_8 = 0xE, kUnpackV4_5 = 0xF;
constexpr uint32_t kUnpackMasked = 0x10;     // in the command
constexpr uint32_t kUnpackUnsigned = 1u << 14; // in the immediate
constexpr uint32_t kUnpackAddTops = 1u << 15;

// Feeds words of the stream. Answers the words taken: fewer than `count` when
// VIF1 stalled (the rest waits for the stall to end) or on a fault (*fault
// set; the code in progress is dropped).
size_t Vif1_Feed(const uint32_t* words, size_t count, bool* fault);
bool Vif1_IsStalled();
// Called when a stall ends, so the DMA can go on feeding.
void Vif1_SetResumeHook(void (*hook)());

void Vif1_WriteRegister(uint32_t address, uint32_t value);
uint32_t Vif1_ReadRegister(uint32_t address);
void Vif1_Reset();
