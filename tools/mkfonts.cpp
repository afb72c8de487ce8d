// Renders the default data set's fonts from outline font files with
// FreeType: the printable ASCII codes and those of Latin-1 (160-255) as
// antialiased glyphs on 256 x 256 pages of 8-bit texels over the alpha
// ramp, each font written as the data of a "FONT" item (OUTDIR/NAME.font).
//
//   mkfonts OUTDIR NAME=FILE:PIXELS[:SPACING] ...
//
// PIXELS is the em size in pixels; SPACING is added to every advance.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "lib/font_writer.h"

namespace {

// Each NAME=FILE:PIXELS argument is parsed, built into a FontDesc and written out before the next
// one is looked at. BuildFont renders glyph after glyph, and a Packer local to that font gives
// each bitmap a spot on a page, so fonts never share pages. A glyph's material number is the index
// of its page, which holds because the pages are handed over in the order the Packer made them.
// The first failure stops the run, and fonts already written stay on disk.
constexpr int kPage = 256;

int Usage()
{
    std::fprintf(stderr, "usage: mkfonts OUTDIR NAME=FILE:PIXELS[:SPACING] ...\n");
    return 2;
}

// Rounds FreeType's 26.6 fixed-point values (64 units a pixel) to the nearest pixel, halves
// upward: 95 gives 1, 96 gives 2.
int Round26(long v) { return int((v + 32) >> 6); }

struct FontRequest {
    std::string name, file;
    int pixels = 0, spacing = 0;
};

// "body=a.ttf:24:1" gives name "body", file "a.ttf", 24 pixels and spacing 1. The file ends at the
// first colon after the equals sign, so its path cannot hold one. On failure out may be partly
// filled.
bool ParseRequest(const std::string& arg, FontRequest* out)
{
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    out->name = arg.substr(0, eq);
    std::string rest = arg.substr(eq + 1);
    const size_t c1 = rest.find(':');
    if (c1 == std::string::npos)
        return false;
    out->file = rest.substr(0, c1);
    rest = rest.substr(c1 + 1);
    const size_t c2 = rest.find(':');
    out->pixels = std::atoi(rest.substr(0, c2).c_str());
    out->spacing = c2 == std::string::npos ? 0 : std::atoi(rest.substr(c2 + 1).c_str());
    // atoi gives 0 for text that is no number, so the lower bound rejects that too.
    return out->pixels > 0 && out->pixels < 128;
}

// Shelves of glyphs on pages of kPage x kPage texels, one texel apart.
struct Packer {
    // x and y are where the next glyph goes; shelf is the height of the tallest glyph in the
    // current row.
    int x = 1, y = 1, shelf = 0;
    std::vector<std::vector<uint8_t>> pages;

    // Where a w x h glyph goes: its page and top-left texel.
    bool Place(int w, int h, int* page, int* px, int* py)
    {
        // The border texel on both sides leaves 254 texels at most. Past this test a glyph is sure
        // to fit on an empty page.
        if (w + 2 > kPage || h + 2 > kPage)
            return false;
        if (pages.empty())
            pages.emplace_back(size_t(kPage) * kPage, 0);
        // The row is wrapped before the page is tested, since wrapping moves y down. After a row
        // whose tallest glyph is 12 texels, y goes from 1 to 14.
        if (x + w + 1 > kPage) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        if (y + h + 1 > kPage) {
            pages.emplace_back(size_t(kPage) * kPage, 0);
            x = y = 1;
            shelf = 0;
        }
        *page = int(pages.size()) - 1;
        *px = x;
        *py = y;
        x += w + 1;
        shelf = h > shelf ? h : shelf;
        return true;
    }
};

// On failure error is set and out may be half built. Once the face is open, every return has to
// release it.
bool BuildFont(FT_Library lib, const FontRequest& request, FontDesc* out, std::string* error)
{
    FT_Face face;
    if (FT_New_Face(lib, request.file.c_str(), 0, &face)) {
        *error = "cannot open " + request.file;
        return false;
    }
    // A width of 0 means the same as the height. The scaled metrics read next depend on this call.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(request.pixels));
    const int ascent = Round26(face->size->metrics.ascender);
    // FreeType's descender is negative below the baseline, so it is negated to add to the height.
    const int descent = -Round26(face->size->metrics.descender);
    out->name = request.name;
    out->ascent = ascent;
    out->height = ascent + descent;
    out->spacing = request.spacing;
    Packer packer;
    const std::pair<int, int> spans[2] = {{33, 126}, {160, 255}};
    // Code 32 is measured by the space width; the ranges start after it.
    if (FT_Load_Char(face, ' ', FT_LOAD_DEFAULT) == 0)
        out->spaceWidth = Round26(face->glyph->advance.x) + request.spacing;
    for (const auto& span : spans) {
        FontRangeDesc range;
        range.first = uint16_t(span.first);
        for (int code = span.first; code <= span.second; ++code) {
            ZkGlyph g{};
            if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_NO_HINTING)) {
                *error = request.name + ": no glyph for code " + std::to_string(code);
                FT_Done_Face(face);
                return false;
            }
            // The slot belongs to the face and the next FT_Load_Char overwrites it, so the bitmap
            // is copied out within this pass.
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            const int w = int(bm.width), h = int(bm.rows);
            // The spacing is left out here and travels in out->spacing, while spaceWidth already
            // includes it.
            g.advance = Round26(slot->advance.x);
            int page = 0, px = 0, py = 0;
            // A blank glyph, such as the no-break space, takes no room on a page but is still
            // pushed below, so a glyph's index stays its code minus range.first.
            if (w > 0 && h > 0) {
                if (!packer.Place(w, h, &page, &px, &py)) {
                    *error = request.name + ": a glyph larger than a page";
                    FT_Done_Face(face);
                    return false;
                }
                // Taken only after Place, which may add a page and so move the vector's elements.
                std::vector<uint8_t>& texels = packer.pages[size_t(page)];
                for (int r = 0; r < h; ++r)
                    for (int c = 0; c < w; ++c)
                        texels[size_t(py + r) * kPage + size_t(px + c)] = bm.buffer[r * bm.pitch + c];
            }
            // Measured down from the top of the line: with an ascent of 20, a bitmap starting 14
            // above the baseline has its top at 6.
            const float left = float(slot->bitmap_left), top = float(ascent - slot->bitmap_top);
            const float xs[4] = {left, left + float(w), left, left + float(w)};
            const float ys[4] = {top, top, top + float(h), top + float(h)};
            for (int i = 0; i < 4; ++i) {
                g.corner[i][0] = xs[i];
                g.corner[i][1] = ys[i];
                g.corner[i][2] = 0.0f;
            }
            g.material = uint32_t(page);
            g.ua = float(px) / kPage;
            g.va = float(py) / kPage;
            g.ub = float(px + w) / kPage;
            g.vb = float(py + h) / kPage;
            range.glyphs.push_back(g);
        }
        out->ranges.push_back(range);
    }
    FT_Done_Face(face);
    for (size_t i = 0; i < packer.pages.size(); ++i) {
        TextureImage t;
        t.name = request.name + "_" + std::to_string(i);
        t.width = t.height = kPage;
        t.bitsPerPixel = 8;
        t.flags = 2;   // over the alpha ramp
        t.pixels = packer.pages[i];
        // The palette goes behind the texels' pages in video memory.
        t.clutOffset = kPage * kPage;
        out->pages.push_back(t);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string dir = argv[1];
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        std::fprintf(stderr, "mkfonts: FreeType does not start\n");
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc && status == 0; ++i) {
        FontRequest request;
        if (!ParseRequest(argv[i], &request)) {
            // Arguments are parsed one at a time, so fonts named before a malformed one have
            // already been written.
            FT_Done_FreeType(lib);
            return Usage();
        }
        FontDesc font;
        std::string error;
        if (!BuildFont(lib, request, &font, &error)) {
            std::fprintf(stderr, "mkfonts: %s\n", error.c_str());
            status = 1;
            break;
        }
        const std::vector<uint8_t> data = FontWriter_BuildFont(font);
        const std::string path = dir + "/" + request.name + ".font";
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        // A file that did not open makes the write fail as well, so this one test covers both.
        if (!f) {
            std::fprintf(stderr, "mkfonts: cannot write %s\n", path.c_str());
            status = 1;
        }
    }
    FT_Done_FreeType(lib);
    return status;
}
