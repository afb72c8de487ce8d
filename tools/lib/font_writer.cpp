/*
 * Lays out a font as one block of bytes whose records link to each other by relative offsets.
 * FontWriter_BuildFont reserves the font record and the arrays first, then appends glyphs, texture
 * data and names, filling in a link once its target has a position. Places are kept as offsets
 * into Out's buffer, because the buffer may move whenever it grows. FontWriter_AddFont stores the
 * finished block as a package item.
 */
#include "lib/font_writer.h"
#include "lib/place_record.h"

#include <cstddef>
#include <cstring>

#include "Game/core/zkres.h"
#include "Game/gfx/zkmaterial.h"

namespace {

// Works only when a is a power of two: Align(52, 16) is 64.
size_t Align(size_t v, size_t a) { return (v + a - 1) & ~(a - 1); }

struct Out {
    std::vector<uint8_t> b;
    // Pads to the alignment and returns the start of a zero-filled area, so link fields that are
    // not written stay 0.
    size_t Reserve(size_t bytes, size_t align)
    {
        const size_t at = Align(b.size(), align);
        b.resize(at + bytes, 0);
        return at;
    }
    void Put(size_t at, const void* data, size_t n) { std::memcpy(b.data() + at, data, n); }
    void U32(size_t at, uint32_t v) { Put(at, &v, 4); }
    // With the field at 16 and the target at 64 the value is 49, and 16 + 49 - 1 leads back to 64.
    void Ptr(size_t field, size_t target) { U32(field, uint32_t(target - field + 1)); }
    size_t Name(const std::string& s)
    {
        const size_t at = Reserve(s.size() + 1, 1);
        Put(at, s.c_str(), s.size() + 1);
        return at;
    }
};

} // namespace

std::vector<uint8_t> FontWriter_BuildFont(const FontDesc& font)
{
    Out out;
    out.Reserve(sizeof(ZkFont), 16);
    ZkFont f{};
    f.spaceWidth = font.spaceWidth;
    f.spacing = font.spacing;
    f.height = font.height;
    f.ascent = font.ascent;
    // Starts above lastCode's 0, so that the minimum works and a font without glyphs can be told
    // apart after the loop.
    f.firstCode = 0xFFFF;
    for (const FontRangeDesc& r : font.ranges) {
        if (r.glyphs.empty())
            continue;
        const uint32_t last = r.first + uint32_t(r.glyphs.size()) - 1;
        f.firstCode = r.first < f.firstCode ? r.first : f.firstCode;
        f.lastCode = uint16_t(last > f.lastCode ? last : f.lastCode);
    }
    if (f.firstCode > f.lastCode)
        f.firstCode = f.lastCode = 0;
    const size_t pages = font.pages.size();
    f.materialCount = f.textureCount = uint32_t(pages);
    f.rangeCount = uint32_t(font.ranges.size());
    out.Put(0, &f, sizeof f);

    const size_t materials = pages ? out.Reserve(pages * sizeof(ZkMaterial), 16) : 0;
    const size_t textures = pages ? out.Reserve(pages * sizeof(ZkTexture), 16) : 0;
    const size_t ranges = font.ranges.empty() ? 0 : out.Reserve(font.ranges.size() * sizeof(ZkFontRange), 16);
    if (pages) {
        out.Ptr(offsetof(ZkFont, materials), materials);
        out.Ptr(offsetof(ZkFont, textures), textures);
    }
    // Offset 0 is the font record itself, so 0 can stand for "no ranges" here.
    if (ranges)
        out.Ptr(offsetof(ZkFont, ranges), ranges);
    for (size_t i = 0; i < font.ranges.size(); ++i) {
        const FontRangeDesc& r = font.ranges[i];
        const size_t at = ranges + sizeof(ZkFontRange) * i;
        ZkFontRange rec{};
        rec.first = r.first;
        rec.last = uint16_t(r.first + r.glyphs.size() - 1);
        out.Put(at, &rec, sizeof rec);
        const size_t glyphs = out.Reserve(r.glyphs.size() * sizeof(ZkGlyph), 16);
        out.Put(glyphs, r.glyphs.data(), r.glyphs.size() * sizeof(ZkGlyph));
        out.Ptr(at + offsetof(ZkFontRange, glyphs), glyphs);
    }
    for (size_t i = 0; i < pages; ++i) {
        const TextureImage& page = font.pages[i];
        PlaceRecord(out, TextureWriter_BuildTexture(page), sizeof(ZkTexture), textures + sizeof(ZkTexture) * i,
                    {0, 4, 32, 44});
        ZkMaterial m;
        ZkMaterial_Init(&m);
        // The struct is copied as raw bytes, so its pointers are cleared first; name and
        // textureName get relative links below, texture stays null.
        m.name = nullptr;
        m.textureName = nullptr;
        m.texture = nullptr;
        const size_t at = materials + sizeof(ZkMaterial) * i;
        out.Put(at, &m, sizeof m);
        out.Ptr(at + offsetof(ZkMaterial, name), out.Name(font.name + "_page" + std::to_string(i)));
        out.Ptr(at + offsetof(ZkMaterial, textureName), out.Name(page.name));
    }
    return out.b;
}

void FontWriter_AddFont(PackageWriter* w, uint32_t type, const FontDesc& font)
{
    const std::vector<uint8_t> data = FontWriter_BuildFont(font);
    PackageWriter_AddItem(w, type, font.name, data.data(), uint32_t(data.size()));
}
