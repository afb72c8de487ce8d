/*
 * Turns pixel coordinates into places in one static array and reads or writes the raw value there.
 * A storage mode is mapped to one of eight layouts, and that layout's table gives a pixel's offset
 * inside its page; the base block and the page number supply the rest. The tables are filled on
 * the first lookup. Addresses stay in the format's own units until GsMem_PixelAddress converts
 * them to bytes and wraps them, and both pixel accessors go through it.
 */
#include "Platform/gs/gs_mem.h"

#include <cstring>

namespace {

alignas(64) uint8_t s_mem[kGsMemBytes];

// Block numbers inside a page, by block row and column.
constexpr uint8_t kBlocksCt32[4][8] = {
    {0, 1, 4, 5, 16, 17, 20, 21},
    {2, 3, 6, 7, 18, 19, 22, 23},
    {8, 9, 12, 13, 24, 25, 28, 29},
    {10, 11, 14, 15, 26, 27, 30, 31},
};
// This table and the two 16-bit depth tables are the matching colour tables with every entry xor
// 24. The pixel at (0, 0) is in block 0 of a colour page but in block 24 of a depth page.
constexpr uint8_t kBlocksZ32[4][8] = {
    {24, 25, 28, 29, 8, 9, 12, 13},
    {26, 27, 30, 31, 10, 11, 14, 15},
    {16, 17, 20, 21, 0, 1, 4, 5},
    {18, 19, 22, 23, 2, 3, 6, 7},
};
constexpr uint8_t kBlocksCt16[8][4] = {
    {0, 2, 8, 10}, {1, 3, 9, 11}, {4, 6, 12, 14}, {5, 7, 13, 15},
    {16, 18, 24, 26}, {17, 19, 25, 27}, {20, 22, 28, 30}, {21, 23, 29, 31},
};
constexpr uint8_t kBlocksCt16s[8][4] = {
    {0, 2, 16, 18}, {1, 3, 17, 19}, {8, 10, 24, 26}, {9, 11, 25, 27},
    {4, 6, 20, 22}, {5, 7, 21, 23}, {12, 14, 28, 30}, {13, 15, 29, 31},
};
constexpr uint8_t kBlocksZ16[8][4] = {
    {24, 26, 16, 18}, {25, 27, 17, 19}, {28, 30, 20, 22}, {29, 31, 21, 23},
    {8, 10, 0, 2}, {9, 11, 1, 3}, {12, 14, 4, 6}, {13, 15, 5, 7},
};
constexpr uint8_t kBlocksZ16s[8][4] = {
    {24, 26, 8, 10}, {25, 27, 9, 11}, {16, 18, 0, 2}, {17, 19, 1, 3},
    {28, 30, 12, 14}, {29, 31, 13, 15}, {20, 22, 4, 6}, {21, 23, 5, 7},
};
// Word of a 32-bit pixel inside its 8 x 2 column.
constexpr uint8_t kColumn32[2][8] = {{0, 1, 4, 5, 8, 9, 12, 13}, {2, 3, 6, 7, 10, 11, 14, 15}};
// Byte rows of an 8-bit column (16 x 4 pixels).
constexpr uint8_t kRow8[4] = {0, 32, 33, 1};

enum Layout { kL32, kLZ32, kL16, kL16s, kLZ16, kLZ16s, kL8, kL4, kLayouts };

struct Tables {
    // Sized for the largest page, 128 x 128. Smaller pages are packed with their own width as the
    // row stride, 64 for the 16- and 32-bit layouts, and the entries after them are unused.
    uint32_t page[kLayouts][128 * 128];
    bool built = false;
};
Tables s_tables;

Layout LayoutOf(uint32_t psm)
{
    switch (psm) {
    case kPsmZ32: case kPsmZ24: return kLZ32;
    case kPsmCt16: return kL16;
    case kPsmCt16s: return kL16s;
    case kPsmZ16: return kLZ16;
    case kPsmZ16s: return kLZ16s;
    case kPsmT8: return kL8;
    case kPsmT4: return kL4;
    // Unknown modes land here too, in step with the 32 bits GsPsm_StorageBits reports for them.
    default: return kL32; // CT32, CT24 and the high-bit index modes
    }
}

void BuildTables()
{
    for (int l = 0; l < kLayouts; ++l) {
        uint32_t* t = s_tables.page[l];
        for (uint32_t y = 0; y < 128; ++y)
            for (uint32_t x = 0; x < 128; ++x) {
                uint32_t v = 0;
                switch (l) {
                case kL32: case kLZ32: {
                    if (x >= 64 || y >= 32)
                        continue;
                    const uint8_t(*bt)[8] = l == kL32 ? kBlocksCt32 : kBlocksZ32;
                    uint32_t block = bt[y >> 3][x >> 3];
                    // A block is four columns of 16 words, each two rows high. Pixel (9, 2) is in
                    // block 1, column 1, word 1: 64 + 16 + 1 = 81.
                    v = block * 64 + ((y >> 1) & 3) * 16 + kColumn32[y & 1][x & 7];
                    t[y * 64 + x] = v;
                    continue;
                }
                case kL16: case kL16s: case kLZ16: case kLZ16s: {
                    if (x >= 64 || y >= 64)
                        continue;
                    const uint8_t(*bt)[4] = l == kL16 ? kBlocksCt16 : l == kL16s ? kBlocksCt16s
                                            : l == kLZ16 ? kBlocksZ16 : kBlocksZ16s;
                    uint32_t block = bt[y >> 3][x >> 4];
                    // Pixels x and x + 8 of a column share a word, as its low and high halfword:
                    // (1, 0) is unit 2 and (9, 0) is unit 3.
                    v = block * 128 + ((y >> 1) & 3) * 32 + 2u * kColumn32[y & 1][x & 7] + ((x >> 3) & 1);
                    t[y * 64 + x] = v;
                    continue;
                }
                case kL8: {
                    if (y >= 64)
                        continue;
                    uint32_t block = kBlocksCt32[y >> 4][x >> 4];
                    uint32_t column = (y >> 2) & 3;
                    // Odd columns swap their left and right eight pixels. For (9, 4) the column is
                    // 1, so half is 1 ^ 1 = 0 and the offset is 64 + 4 = 68.
                    uint32_t half = ((x >> 3) & 1) ^ (column & 1);
                    v = block * 256 + column * 64 + (x & 7) * 4 + half * 2 + kRow8[y & 3];
                    t[y * 128 + x] = v;
                    continue;
                }
                case kL4: {
                    uint32_t block = kBlocksCt16[y >> 4][x >> 5];
                    uint32_t column = (y >> 2) & 3;
                    uint32_t half = ((x >> 4) & 1) ^ (column & 1);
                    // The byte is found as in an 8-bit column, with x bit 4 choosing the half; x
                    // bit 3 then picks the nibble. Pixel (24, 0) gives byte 2, so nibble 5.
                    uint32_t byte = (x & 7) * 4 + half * 2 + kRow8[y & 3];
                    v = block * 512 + column * 128 + byte * 2 + ((x >> 3) & 1);
                    t[y * 128 + x] = v;
                    continue;
                }
                }
            }
    }
    s_tables.built = true;
}

const uint32_t* Table(uint32_t psm)
{
    if (!s_tables.built)
        BuildTables();
    return s_tables.page[LayoutOf(psm)];
}

// Pixel unit address (in the format's units) of (x, y).
uint32_t UnitAddress(const GsBuffer& b, uint32_t x, uint32_t y)
{
    uint32_t pw = GsPsm_PageWidth(b.psm), ph = GsPsm_PageHeight(b.psm);
    // Width 10 makes 10 pages a row at 16 or 32 bits but 5 at 8 or 4. An odd width rounds down
    // there, so width 1 gives 0 and every row of pages starts at the same page.
    uint32_t perRow = b.width * 64 / pw;
    uint32_t page = (y / ph) * perRow + x / pw;
    uint32_t upb = GsPsm_UnitsPerBlock(b.psm);
    // For CT32 at block 0, width 10, pixel (70, 33) is in page 11 at (6, 1): 11 * 2048 + 14 =
    // 22542. Nothing wraps here.
    return b.block * upb + page * upb * 32 + Table(b.psm)[(y % ph) * pw + (x % pw)];
}

} // namespace

bool GsPsm_IsValid(uint32_t psm)
{
    switch (psm) {
    case kPsmCt32: case kPsmCt24: case kPsmCt16: case kPsmCt16s: case kPsmT8: case kPsmT4:
    case kPsmT8h: case kPsmT4hl: case kPsmT4hh: case kPsmZ32: case kPsmZ24: case kPsmZ16: case kPsmZ16s:
        return true;
    default:
        return false;
    }
}

uint32_t GsPsm_StorageBits(uint32_t psm)
{
    switch (psm) {
    case kPsmCt16: case kPsmCt16s: case kPsmZ16: case kPsmZ16s: return 16;
    case kPsmT8: return 8;
    case kPsmT4: return 4;
    default: return 32;
    }
}

uint32_t GsPsm_PageWidth(uint32_t psm) { return GsPsm_StorageBits(psm) >= 16 ? 64 : 128; }
// Together with the width, this makes every page 8192 bytes: 64 x 32 words, 64 x 64 halfwords, 128
// x 64 bytes or 128 x 128 nibbles.
uint32_t GsPsm_PageHeight(uint32_t psm)
{
    switch (GsPsm_StorageBits(psm)) {
    case 32: return 32;
    case 16: return 64;
    case 8: return 64;
    default: return 128;
    }
}

uint32_t GsPsm_UnitsPerBlock(uint32_t psm) { return 256 * 8 / GsPsm_StorageBits(psm); }

uint8_t* GsMem_Base() { return s_mem; }

// Modes that share a layout get the same pointer, and the rasteriser compares these pointers to
// recognise a layout.
const uint32_t* GsMem_PageTable(uint32_t psm) { return Table(psm); }

uint32_t GsMem_PixelAddress(const GsBuffer& b, uint32_t x, uint32_t y, bool* highNibble)
{
    uint32_t unit = UnitAddress(b, x, y);
    uint32_t bits = GsPsm_StorageBits(b.psm);
    if (highNibble)
        *highNibble = bits == 4 && (unit & 1);
    // Counts in nibbles, then halves: CT32 unit 22542 becomes byte 90168. For 4-bit modes the
    // halving drops the bit that highNibble reports. The mask works because the memory size is a
    // power of two.
    return (unit * (bits / 4) / 2) & (kGsMemBytes - 1);
}

uint32_t GsMem_ImageEndBlock(const GsBuffer& b, uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    if (w == 0 || h == 0)
        return b.block;
    // The block grid the image covers; each block's number, and so the
    // highest, follows from its page and its place in the page.
    uint32_t pw = GsPsm_PageWidth(b.psm), ph = GsPsm_PageHeight(b.psm);
    // Block sizes in pixels: 8 x 8 (32-bit), 16 x 8 (16-bit), 16 x 16 (8-bit), 32 x 16 (4-bit).
    uint32_t bits = GsPsm_StorageBits(b.psm);
    uint32_t bwPix = bits == 32 ? 8 : bits == 4 ? 32 : 16;
    uint32_t bhPix = bits == 32 || bits == 16 ? 8 : 16;
    uint32_t perRow = b.width * 64 / pw;
    const uint32_t* t = Table(b.psm);
    uint32_t upb = GsPsm_UnitsPerBlock(b.psm);
    // Every block has to be visited, because the highest is not always at the bottom right corner:
    // a whole Z32 page ends in block 7 at that corner but contains block 31.
    uint32_t highest = 0;
    for (uint32_t by = y / bhPix; by <= (y + h - 1) / bhPix; ++by)
        for (uint32_t bx = x / bwPix; bx <= (x + w - 1) / bwPix; ++bx) {
            uint32_t px = bx * bwPix, py = by * bhPix;
            uint32_t page = (py / ph) * perRow + px / pw;
            // The block's top left pixel stands for all of it, since the division drops the place
            // inside the block. The number is left unwrapped so that the caller can see an image
            // run past the end of memory.
            uint32_t block = b.block + page * 32 + t[(py % ph) * pw + (px % pw)] / upb;
            if (block > highest)
                highest = block;
        }
    return highest + 1;
}

uint32_t GsMem_ReadPixel(const GsBuffer& b, uint32_t x, uint32_t y)
{
    bool high = false;
    uint32_t a = GsMem_PixelAddress(b, x, y, &high);
    uint32_t w;
    switch (b.psm) {
    case kPsmCt16: case kPsmCt16s: case kPsmZ16: case kPsmZ16s: {
        uint16_t h;
        std::memcpy(&h, s_mem + a, 2);
        return h;
    }
    case kPsmT8: return s_mem[a];
    case kPsmT4: return high ? s_mem[a] >> 4 : s_mem[a] & 15;
    default:
        std::memcpy(&w, s_mem + a, 4);
        switch (b.psm) {
        case kPsmCt24: case kPsmZ24: return w & 0xFFFFFF;
        case kPsmT8h: return w >> 24;
        case kPsmT4hl: return (w >> 24) & 15;
        case kPsmT4hh: return w >> 28;
        default: return w;
        }
    }
}

void GsMem_WritePixel(const GsBuffer& b, uint32_t x, uint32_t y, uint32_t value)
{
    bool high = false;
    uint32_t a = GsMem_PixelAddress(b, x, y, &high);
    switch (b.psm) {
    case kPsmCt16: case kPsmCt16s: case kPsmZ16: case kPsmZ16s: {
        uint16_t h = uint16_t(value);
        std::memcpy(s_mem + a, &h, 2);
        return;
    }
    case kPsmT8: s_mem[a] = uint8_t(value); return;
    case kPsmT4:
        s_mem[a] = high ? uint8_t((s_mem[a] & 0x0F) | (value << 4)) : uint8_t((s_mem[a] & 0xF0) | (value & 15));
        return;
    default: {
        // The word's other bits may belong to another image, so it is read first and only this
        // mode's field replaced. Writing 5 as T4HL into 0xAB123456 leaves 0xA5123456.
        uint32_t w;
        std::memcpy(&w, s_mem + a, 4);
        switch (b.psm) {
        case kPsmCt24: case kPsmZ24: w = (w & 0xFF000000u) | (value & 0xFFFFFF); break;
        case kPsmT8h: w = (w & 0x00FFFFFFu) | (value << 24); break;
        case kPsmT4hl: w = (w & 0xF0FFFFFFu) | ((value & 15) << 24); break;
        case kPsmT4hh: w = (w & 0x0FFFFFFFu) | (value << 28); break;
        default: w = value; break;
        }
        std::memcpy(s_mem + a, &w, 4);
        return;
    }
    }
}
