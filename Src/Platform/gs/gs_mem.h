// GS local memory: 4 MiB addressed the console's way. Frame and depth buffers
// start at 8 KiB pages, textures and palettes at 256-byte blocks; inside a
// page the blocks, and inside a block the pixels, are arranged per format, so
// that an image written in one format reads back in that format, small
// power-of-two images fill the low blocks of their page, and a texture's
// levels can sit one after the other.
//
// Every address wraps at 4 MiB, as the hardware's does: no read or write can
// leave local memory.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kGsMemBytes = 4u << 20;
constexpr uint32_t kGsPageBytes = 8192;
constexpr uint32_t kGsBlockBytes = 256;
constexpr uint32_t kGsBlocks = kGsMemBytes / kGsBlockBytes; // 16384

// Pixel storage modes (the PSM field of FRAME, ZBUF, TEX0, BITBLTBUF, DISPFB).
constexpr uint32_t kPsmCt32 = 0x00;
constexpr uint32_t kPsmCt24 = 0x01;
constexpr uint32_t kPsmCt16 = 0x02;
constexpr uint32_t kPsmCt16s = 0x0A;
constexpr uint32_t kPsmT8 = 0x13;
constexpr uint32_t kPsmT4 = 0x14;
constexpr uint32_t kPsmT8h = 0x1B;
constexpr uint32_t kPsmT4hl = 0x24;
constexpr uint32_t kPsmT4hh = 0x2C;
constexpr uint32_t kPsmZ32 = 0x30;
constexpr uint32_t kPsmZ24 = 0x31;
constexpr uint32_t kPsmZ16 = 0x32;
constexpr uint32_t kPsmZ16s = 0x3A;

// True for the storage modes this GS knows.
bool GsPsm_IsValid(uint32_t psm);
// Bits a pixel takes in memory (32 for the 24-bit modes, 8 and 4 for the
// high-bit index modes that live inside 32-bit words).
uint32_t GsPsm_StorageBits(uint32_t psm);
// Page size in pixels.
uint32_t GsPsm_PageWidth(uint32_t psm);
uint32_t GsPsm_PageHeight(uint32_t psm);

// The memory itself, 16-byte aligned (for tests and the display readout; the
// rasteriser keeps its own view).
uint8_t* GsMem_Base();

// A placed buffer: base in 256-byte blocks, width in units of 64 pixels.
struct GsBuffer {
    uint32_t block; // base block (a page base is page x 32)
    uint32_t width; // buffer width / 64
    uint32_t psm;
};

// The byte address of pixel (x, y) (0..4095) of a buffer, for the whole
// pixel's storage unit; for 4-bit modes `nibble` says which half.
uint32_t GsMem_PixelAddress(const GsBuffer& b, uint32_t x, uint32_t y, bool* highNibble = nullptr);
// The highest block an image of w x h pixels at (x, y) touches, plus one;
// above kGsBlocks it does not fit in local memory.
uint32_t GsMem_ImageEndBlock(const GsBuffer& b, uint32_t x, uint32_t y, uint32_t w, uint32_t h);

// Raw pixel values: 32, 24 (low 24 bits), 16, 8 or 4 bits as stored. A write
// to a 24-bit mode leaves the word's top byte as it was; the high-bit index
// modes change only their bits of the word.
uint32_t GsMem_ReadPixel(const GsBuffer& b, uint32_t x, uint32_t y);
void GsMem_WritePixel(const GsBuffer& b, uint32_t x, uint32_t y, uint32_t value);

// Layout tables for the rasteriser: the offset inside a page, in the format's
// storage units (words, halfwords, bytes or nibbles), of pixel (x mod page
// width, y mod page height), row by row.
const uint32_t* GsMem_PageTable(uint32_t psm);

// Stored pixel units per block for the format (64 words, 128 halfwords, 256
// bytes or 512 nibbles).
uint32_t GsPsm_UnitsPerBlock(uint32_t psm);
