/*
 * Lays texture and palette records out as byte blocks and adds them to a package. Each block
 * starts with a zeroed record of fixed size; names, palette and pixels are appended behind it, and
 * the record's pointer fields are filled with the distances to them. The helpers pass offsets, not
 * addresses, since appending can move the vector's storage. WritePalette serves both a palette
 * embedded in a texture and a palette item of its own.
 */
#include "lib/texture_writer.h"

#include <cstddef>
#include <cstring>

#include "Game/core/zkres.h"

namespace {

// GS pixel storage modes of the palette's entry width, for the CLUT bits.
constexpr uint64_t kPsmct16 = 2;

// Rounds v up to a multiple of a, which must be a power of two for the mask to work: 88 aligned to
// 16 gives 96.
size_t Align(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A self-relative field at `field` that means `target`.
void PutPointer(std::vector<uint8_t>& out, size_t field, size_t target)
{
    // The 1 added here is what the reader takes off again: field 8 with its target at 32 stores
    // 25, and 8 + 25 - 1 is 32. A field left at 0 means there is no target.
    PutU32(out, field, uint32_t(target - field + 1));
}

// Returns where the data begins. The gap before it is filled with zeros, and null data reserves a
// zeroed area of the given size.
size_t AppendBytes(std::vector<uint8_t>& out, const void* data, size_t size, size_t align)
{
    const size_t at = Align(out.size(), align);
    out.resize(at + size, 0);
    if (data && size)
        std::memcpy(out.data() + at, data, size);
    return at;
}

size_t AppendName(std::vector<uint8_t>& out, const std::string& name)
{
    return AppendBytes(out, name.c_str(), name.size() + 1, 1);
}

// Swaps bits 3 and 4 of the index, so entries 8 to 15 of each 32 trade places with 16 to 23.
// Applying it twice gives the index back.
uint32_t Swizzle(uint32_t i) { return (i & 0xE7u) | ((i & 0x08u) << 1) | ((i & 0x10u) >> 1); }

// Keeps the top five bits of each colour. Alpha runs to 0x80 on the GS, so it is doubled before
// its high bit is tested: 0x40 becomes 0x7F and clears the bit, 0x41 becomes 0x81 and sets it.
uint16_t To16(uint32_t c)
{
    const uint32_t a = c >> 24;
    const uint32_t doubled = a ? a * 2 - 1 : 0;
    return uint16_t(((c >> 3) & 0x1F) | ((c >> 11) & 0x1F) << 5 | ((c >> 19) & 0x1F) << 10 |
                    ((doubled & 0x80) ? 0x8000u : 0u));
}

// The palette record at `at` of `out` (32 bytes already there), its name
// and entries appended behind.
void WritePalette(std::vector<uint8_t>& out, size_t at, const PaletteImage& p)
{
    // Follows the GS TEX0 layout: the CLUT's storage format from bit 51, its storage mode at bit
    // 55 and the load control from bit 61.
    const uint64_t bits = (p.entryBits == 16 ? kPsmct16 : 0) << 51 | uint64_t((p.flags & 4) ? 1 : 0) << 55 |
                          uint64_t(1) << 61;
    PutU32(out, at, uint32_t(bits));
    PutU32(out, at + 4, uint32_t(bits >> 32));
    out[at + 12] = p.flags;
    out[at + 13] = p.entryBits;
    PutU16(out, at + 14, p.count);
    PutU32(out, at + 24, uint32_t(p.entries.size()));
    if (!p.name.empty())
        PutPointer(out, at + 8, AppendName(out, p.name));
    if (!p.entries.empty())
        PutPointer(out, at + 16, AppendBytes(out, p.entries.data(), p.entries.size(), 16));
}

} // namespace

std::vector<uint8_t> TextureWriter_PaletteEntries(const std::vector<uint32_t>& colors, int entryBits, bool csm2)
{
    const size_t n = colors.size();
    const size_t width = entryBits == 16 ? 2 : 4;
    std::vector<uint8_t> out(n * width, 0);
    for (size_t i = 0; i < n; ++i) {
        // The swizzle maps the 256 positions one to one, so every slot of out is still written
        // once.
        const size_t pos = n == 256 && !csm2 ? Swizzle(uint32_t(i)) : i;
        const uint32_t v = entryBits == 16 ? To16(colors[i]) : colors[i];
        for (size_t b = 0; b < width; ++b)
            out[pos * width + b] = uint8_t(v >> (8 * b));
    }
    return out;
}

std::vector<uint8_t> TextureWriter_BuildTexture(const TextureImage& t)
{
    std::vector<uint8_t> out(88, 0);
    uint16_t flags = t.flags;
    if (t.hasPalette)
        flags |= 0x40;
    PutU16(out, 8, flags);
    out[10] = t.ta0;
    out[11] = t.ta1;
    PutU16(out, 12, t.width);
    PutU16(out, 14, t.height);
    // Base-2 logarithms of the size, rounded up and at least 1: a width of 640 gives 10, a width
    // of 1 gives 1.
    uint8_t lw = 1, lh = 1;
    while (lw < 16 && (1u << lw) < t.width)
        ++lw;
    while (lh < 16 && (1u << lh) < t.height)
        ++lh;
    out[16] = lw;
    out[17] = lh;
    out[18] = t.levels;
    out[19] = t.pagedLevels;
    out[20] = t.bitsPerPixel;
    PutU32(out, 36, uint32_t(t.pixels.size()));
    uint32_t offset = 0;
    for (int level = 0; level < 7 && level < t.levels; ++level) {
        // A side that halves to nothing stays at one pixel, as in the last levels of a long,
        // narrow texture.
        const uint32_t w = t.width >> level ? t.width >> level : 1u;
        const uint32_t h = t.height >> level ? t.height >> level : 1u;
        PutU32(out, 48 + size_t(level) * 4,
               size_t(level) < t.levelOffsets.size() ? t.levelOffsets[size_t(level)] : offset);
        // The running sum advances even when the level's offset was given. For 64 x 32 at 8 bits
        // the levels start at 0, 2048 and 2560.
        offset += w * h * t.bitsPerPixel / 8u;
    }
    // Without a palette the offset is where the image's GS memory ends: the
    // texture cache reserves that much for the upload.
    const bool palette = t.hasPalette || !t.clutName.empty();
    PutU32(out, 76, t.clutOffset || palette ? t.clutOffset : offset);
    if (!t.name.empty())
        PutPointer(out, 0, AppendName(out, t.name));
    if (!t.clutName.empty())
        PutPointer(out, 4, AppendName(out, t.clutName));
    if (t.hasPalette) {
        // The record's 32 bytes are reserved first, because WritePalette fills them in place and
        // appends the name and entries behind them.
        const size_t at = AppendBytes(out, nullptr, 32, 16);
        PutPointer(out, 44, at);
        WritePalette(out, at, t.palette);
    }
    if (!t.pixels.empty())
        PutPointer(out, 32, AppendBytes(out, t.pixels.data(), t.pixels.size(), 16));
    return out;
}

std::vector<uint8_t> TextureWriter_BuildPalette(const PaletteImage& p)
{
    std::vector<uint8_t> out(32, 0);
    WritePalette(out, 0, p);
    return out;
}

void TextureWriter_AddTexture(PackageWriter* w, uint32_t type, const TextureImage& texture)
{
    const std::vector<uint8_t> data = TextureWriter_BuildTexture(texture);
    std::vector<uint8_t> body =
        PackageWriter_BuildItemBody(type, texture.name, data.data(), uint32_t(data.size()));
    // Measured before the transient bytes are appended, so that it covers the item body alone.
    const uint32_t resident = uint32_t(body.size());
    body.resize(body.size() + texture.transientSize, 0x5A);
    PackageWriter_AddChunk(w, type, body.data(), uint32_t(body.size()), resident, texture.transientSize);
}

void TextureWriter_AddPalette(PackageWriter* w, const PaletteImage& palette)
{
    const std::vector<uint8_t> data = TextureWriter_BuildPalette(palette);
    PackageWriter_AddItem(w, ZkRes_FourCC("CLUT"), palette.name, data.data(), uint32_t(data.size()));
}
