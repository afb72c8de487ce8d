/*
 * Turns the text sources of a shell folder into package items, and a dialog source into one
 * fixed-size binary block. ShellWriter_BuildFolder drives the first job: it reads each source,
 * hands the text to the parser for its kind, and adds the resulting bodies to one of two package
 * writers. Sources with "[name]" headers pass through ParseSections first, while textures are
 * computed one pixel at a time. Failures return false with a message in `error`, and items added
 * before the failure are not taken back. DialogWriter_Build stands apart from the folder and hands
 * out its block only when the whole source is good.
 */
#include "lib/shell_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Game/core/zkres.h"
#include "lib/shell_scenes.h"
#include "lib/teamcolors_writer.h"
#include "lib/text_table.h"
#include "lib/texture_writer.h"

namespace {

constexpr uint32_t kTypeMnu = ZkRes_FourCC("MNU!");
constexpr uint32_t kTypeStbl = ZkRes_FourCC("STBL");
constexpr uint32_t kTypeCtbl = ZkRes_FourCC("CTBL");
constexpr uint32_t kTypeTxtr = ZkRes_FourCC("TXTR");
constexpr int kCheckerSquare = 8;
constexpr int kFrameWidth = 2;

// Binary mode keeps the bytes as they are on disk. False means the file could not be opened, which
// ShellWriter_BuildFolder takes as "not there" for the optional sources and as an error for a
// listed .mnu file.
bool ReadText(const std::filesystem::path& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out->assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Only the pair backslash and n is translated; any other backslash is copied as it stands. A line
// of exactly two quotes becomes the empty string, while quotes elsewhere are ordinary characters.
std::string Unescape(const std::string& line)
{
    if (line == "\"\"")
        return "";
    std::string s;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            s += '\n';
            ++i;
        } else {
            s += line[i];
        }
    }
    return s;
}

// Lines of a sectioned source: "[name]" headers and their rows.
struct Section {
    std::string name;
    std::vector<std::string> lines;
};

// Appends to `sections` without clearing it. A header that comes twice starts a second section of
// the same name; the rows are not merged.
bool ParseSections(const std::string& text, std::vector<Section>* sections, std::string* error)
{
    std::vector<TextTableRow> rows;
    TextTable_Parse(text, &rows);
    for (const TextTableRow& row : rows) {
        // The line as it stands: strings may hold the table's separator.
        std::string line;
        // Puts the separators back between the fields: "A", "" and "B" become "A||B".
        for (size_t i = 0; i < row.fields.size(); ++i)
            line += (i ? "|" : "") + row.fields[i];
        // The size test comes first because front() and back() need a line that is not empty. A
        // row that both starts with '[' and ends with ']' is taken as a header, so it cannot serve
        // as a string.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            sections->push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        if (sections->empty()) {
            *error = "line " + std::to_string(row.line) + " comes before the first [name]";
            return false;
        }
        sections->back().lines.push_back(line);
    }
    return true;
}

// Reads "r,g,b,a" with red in the lowest byte and alpha in the highest: "255,128,0,255" gives
// 0xFF0080FF. Channel and Mix rely on this order. `out` is written only when all four parts are
// good.
bool ParseColor(const std::string& text, uint32_t* out)
{
    const auto parts = TextTable_Split(text, ',');
    if (parts.size() != 4)
        return false;
    uint32_t c = 0;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        const long v = std::strtol(parts[i].c_str(), &end, 10);
        // An empty part needs its own test, since strtol reads it as 0 and stops at the ending
        // zero just as after a good number. Characters left after the digits are refused, so "12x"
        // fails.
        if (parts[i].empty() || *end || v < 0 || v > 255)
            return false;
        c |= uint32_t(v) << (8 * i);
    }
    *out = c;
    return true;
}

uint8_t Channel(uint32_t c, int i) { return uint8_t(c >> (8 * i)); }

// Blends each channel by itself, in float because b may be smaller than a. `t` has to stay within
// 0..1, or a channel could spill into its neighbour's bits. Adding 0.5 rounds to nearest: 0 and
// 255 at t = 0.5 give 128.
uint32_t Mix(uint32_t a, uint32_t b, float t)
{
    uint32_t c = 0;
    for (int i = 0; i < 4; ++i) {
        const float v = float(Channel(a, i)) + (float(Channel(b, i)) - float(Channel(a, i))) * t;
        c |= uint32_t(v + 0.5f) << (8 * i);
    }
    return c;
}

// Rows of key caps over the keyboard picture's upper rows, 34 of the
// picture's pixels apart like the on-screen keyboard's keys; the picture is
// 256 pixels a texture, whatever the texture's own size.
bool IsKeyCap(int x, int y, int w, int h)
{
    constexpr int kPitch = 34, kFirstRow = 50, kRows = 4, kGap = 4, kShift = 12;
    const int px = x * 256 / w, py = y * 256 / h;
    const int row = py - kFirstRow;
    return row >= 0 && row < kRows * (kPitch + 1) && row % (kPitch + 1) >= kGap && (px + kShift) % kPitch >= kGap;
}

// The pixel of a generated texture; alpha goes to the GS scale.
uint32_t Pixel(const std::string& kind, int x, int y, int w, int h, uint32_t c1, uint32_t c2)
{
    // This start value is the whole answer for "solid", which has no branch below.
    uint32_t c = c1;
    const bool border = x < kFrameWidth || y < kFrameWidth || x >= w - kFrameWidth || y >= h - kFrameWidth;
    if (kind == "vgradient")
        c = Mix(c1, c2, h > 1 ? float(y) / float(h - 1) : 0.0f);
    else if (kind == "hgradient")
        c = Mix(c1, c2, w > 1 ? float(x) / float(w - 1) : 0.0f);
    else if (kind == "checker")
        c = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 ? c2 : c1;
    else if (kind == "frame")
        c = border ? c2 : c1;
    else if (kind == "disc") {
        // A round button: colour2 rims colour, nothing outside.
        const float dx = float(x) - float(w - 1) / 2.0f, dy = float(y) - float(h - 1) / 2.0f;
        // The centre lies between pixels when a side is even. At 16 by 16 it is 7.5 and the radius
        // 8, so pixels farther than 6 form the rim, and the corners, about 10.6 away, become fully
        // transparent.
        const float r = float(std::min(w, h)) / 2.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        c = d > r ? 0u : d > r - float(kFrameWidth) ? c2 : c1;
    } else if (kind == "tick")
        c = border || std::abs(x - y) < kFrameWidth || std::abs(x + y - (w - 1)) < kFrameWidth ? c2 : c1;
    else if (kind == "keys")
        c = IsKeyCap(x, y, w, h) ? c2 : c1;
    else if (kind == "slots") {
        // Controller icons: the first row holds one colour per icon slot (the
        // screens tint the icon with it), below it a framed pad in colour
        // inside colour2.
        static constexpr uint32_t kSlotColours[] = {0xFF3030E0u, 0xFFE06030u, 0xFF30C040u, 0xFF20D0E0u,
                                                    0xFFD040D0u, 0xFFD0D030u, 0xFF2080F0u, 0xFFA0A0A0u};
        // Row 0 wins over the border, so the slot colours reach both edges. Past eight columns the
        // colours repeat. The constants use ParseColor's order, with red in the low byte.
        c = y == 0 ? kSlotColours[x % 8] : border ? c2 : c1;
    } else if (kind == "corner") {
        // The top-left quarter of a round box: colour inside the arc about
        // the texture's inner (bottom-right) corner, colour2 outside.
        const float dx = float(w - x) - 0.5f, dy = float(h - y) - 0.5f;
        // The arc's centre is the point (w, h), just outside the last pixel. At 16 by 16, pixel
        // (15, 0) is about 15.5 away and gets colour, while pixel (0, 0) is about 21.9 away and
        // gets colour2.
        c = std::sqrt(dx * dx + dy * dy) <= float(std::min(w, h)) ? c1 : c2;
    } else if (kind == "court") {
        // A quarter of the playbook's court: floor colour, lines colour2 on
        // the edges, round the lane along the bottom and the arc about it.
        const float cx = 0.0f, cy = float(h);
        // The arc is centred on the bottom-left corner with a radius of 0.8 of the width. At 64 by
        // 64 that is 51.2, and the lane is drawn by columns 14 and 15 from row 32 down and by rows
        // 32 and 33 left of column 16.
        const float dx = float(x) - cx, dy = float(y) - cy;
        const float d = std::sqrt(dx * dx + dy * dy), arc = float(w) * 0.8f;
        const bool lane = (x >= w / 4 - kFrameWidth && x < w / 4 && y >= h / 2) || (y >= h / 2 && y < h / 2 + kFrameWidth && x < w / 4);
        c = border || lane || std::abs(d - arc) < float(kFrameWidth) ? c2 : c1;
    } else if (kind == "icons") {
        // Four by two round markers: the upper row colour, the lower row
        // colour2, nothing between them.
        const int cw = std::max(1, w / 4), ch = std::max(1, h / 2);
        const float dx = float(x % cw) - float(cw - 1) / 2.0f, dy = float(y % ch) - float(ch - 1) / 2.0f;
        const float r = float(std::min(cw, ch)) / 2.0f - 1.0f;
        c = std::sqrt(dx * dx + dy * dy) > r ? 0u : y < ch ? c1 : c2;
    }
    // Halves alpha with rounding up, so that 255 becomes 128 and 0 stays 0. This happens after the
    // drawing, so colours are mixed on the 0..255 scale.
    const uint32_t alpha = (uint32_t(Channel(c, 3)) + 1) / 2;
    return (c & 0x00FFFFFFu) | alpha << 24;
}

// This list has to agree with the branches of Pixel. A kind drawn there but absent here is
// refused, and a name listed only here would come out as plain colour.
bool IsKnownKind(const std::string& kind)
{
    for (const char* k : {"solid", "vgradient", "hgradient", "checker", "frame", "tick", "disc", "keys", "corner", "slots", "court", "icons"})
        if (kind == k)
            return true;
    return false;
}

// Adds one item per section. Each table is checked and built before it is added, but tables from
// earlier sections are already in the package when a later one fails.
bool AddColorTables(PackageWriter* w, const std::string& text, std::string* error)
{
    std::vector<Section> sections;
    if (!ParseSections(text, &sections, error))
        return false;
    for (const Section& s : sections) {
        std::vector<ColorTableEntry> entries;
        for (const std::string& row : s.lines) {
            const auto f = TextTable_Split(row, '|');
            uint32_t c = 0;
            // A row must be a single "r,g,b,a" field; a '|' in it makes more fields and is
            // refused.
            if (f.size() != 1 || !ParseColor(f[0], &c)) {
                *error = "colour table " + s.name + ": bad entry '" + row + "'";
                return false;
            }
            // Written as alpha, red, green, blue.
            entries.push_back({Channel(c, 3), Channel(c, 0), Channel(c, 1), Channel(c, 2)});
        }
        std::vector<uint8_t> body;
        if (!ColorTableWriter_Build(entries, &body)) {
            *error = "colour table " + s.name + " is too long";
            return false;
        }
        PackageWriter_AddItem(w, kTypeCtbl, s.name, body.data(), uint32_t(body.size()));
    }
    return true;
}

} // namespace

// Offsets count from the start of the body, including the count and the offset table. For "A" and
// "BC" the table ends at 6, the offsets are 6 and 8, and the body is 11 bytes long. `out` is left
// alone on failure.
bool StringTableWriter_Build(const std::vector<std::string>& strings, std::vector<uint8_t>* out)
{
    if (strings.size() > 0xFFFF)
        return false;
    // The full table is reserved first, so that the size of `b` is at every step the offset of the
    // next string.
    std::vector<uint8_t> b(2 + 2 * strings.size());
    b[0] = uint8_t(strings.size());
    b[1] = uint8_t(strings.size() >> 8);
    for (size_t i = 0; i < strings.size(); ++i) {
        // Only the start of a string has to fit in 16 bits; the last one may run beyond. The table
        // counts too: with 40000 strings the first would start at 80002 and is refused here.
        if (b.size() > 0xFFFF)
            return false;
        b[2 + 2 * i] = uint8_t(b.size());
        b[3 + 2 * i] = uint8_t(b.size() >> 8);
        b.insert(b.end(), strings[i].begin(), strings[i].end());
        b.push_back(0);
    }
    *out = std::move(b);
    return true;
}

bool ShellWriter_ParseStrings(const std::string& text, std::vector<ShellNamedStrings>* tables, std::string* error)
{
    std::vector<Section> sections;
    if (!ParseSections(text, &sections, error))
        return false;
    for (const Section& s : sections) {
        ShellNamedStrings t{s.name, {}};
        for (const std::string& line : s.lines)
            t.strings.push_back(Unescape(line));
        tables->push_back(std::move(t));
    }
    return true;
}

bool ShellWriter_AddTextures(PackageWriter* w, const std::string& text, std::string* error)
{
    std::vector<TextTableRow> rows;
    TextTable_Parse(text, &rows);
    for (const TextTableRow& row : rows) {
        const auto& f = row.fields;
        uint32_t c1 = 0, c2 = 0;
        // With a wrong number of fields both sizes become 0 without touching f[1] or f[2]. The
        // test below checks the count first for the same reason, before it reads f[3] to f[5]. The
        // limit of 1024 also keeps the sizes within the 16-bit fields of the image.
        const int width = f.size() == 6 ? std::atoi(f[1].c_str()) : 0;
        const int height = f.size() == 6 ? std::atoi(f[2].c_str()) : 0;
        if (f.size() != 6 || width <= 0 || height <= 0 || width > 1024 || height > 1024 || !IsKnownKind(f[3]) ||
            !ParseColor(f[4], &c1) || !ParseColor(f[5], &c2)) {
            *error = "textures line " + std::to_string(row.line) + " is not name|width|height|kind|r,g,b,a|r,g,b,a";
            return false;
        }
        TextureImage t;
        t.name = f[0];
        t.width = uint16_t(width);
        t.height = uint16_t(height);
        t.bitsPerPixel = 32;
        t.flags = 0x0008;   // its alpha shapes it
        // Pixels go out row by row from the top, as red, green, blue and the already halved alpha.
        // A 64 by 64 texture fills 16384 bytes.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t c = Pixel(f[3], x, y, width, height, c1, c2);
                for (int i = 0; i < 4; ++i)
                    t.pixels.push_back(Channel(c, i));
            }
        TextureWriter_AddTexture(w, kTypeTxtr, t);
    }
    return true;
}

// Splits the lines itself instead of using the text table parser. A '#' marks a comment only in
// the first column. Each good line becomes one item straight away.
bool ShellWriter_AddDirectories(PackageWriter* w, const std::string& text, std::string* error)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto f = TextTable_Split(line, '|');
        if (f.size() != 3 || (f[0] != "DIR!" && f[0] != "DIRh") || f[1].empty()) {
            *error = "directory: bad line '" + line + "'";
            return false;
        }
        // The first word holds the place of the count, filled in once the pairs are known. "16,32
        // 48,64" gives the words 2, 16, 32, 48, 64, and a list without pairs gives a single 0.
        std::vector<uint32_t> words{0};
        std::istringstream pairs(f[2]);
        std::string pair;
        while (pairs >> pair) {
            unsigned long offset = 0, size = 0;
            char comma = 0;
            std::istringstream p(pair);
            // The range tests matter where unsigned long has 64 bits; where it has 32, a number
            // too large already fails the extraction.
            if (!(p >> offset >> comma >> size) || comma != ',' || offset > 0xFFFFFFFFul || size > 0xFFFFFFFFul) {
                *error = "directory " + f[1] + ": bad entry '" + pair + "'";
                return false;
            }
            words.push_back(uint32_t(offset));
            words.push_back(uint32_t(size));
        }
        words[0] = uint32_t((words.size() - 1) / 2);
        std::vector<uint8_t> body;
        for (uint32_t v : words)
            for (int b = 0; b < 4; ++b)
                body.push_back(uint8_t(v >> (8 * b)));
        const uint32_t type = f[0] == "DIR!" ? ZkRes_FourCC("DIR!") : ZkRes_FourCC("DIRh");
        PackageWriter_AddItem(w, type, f[1], body.data(), uint32_t(body.size()));
    }
    return true;
}

// The .mnu files go to `descriptions`, the other sources to `assets` in a fixed order: strings,
// colours, textures, directories, scenes. That order is also the order in which items are added,
// so changing it changes the package. On false, both writers may hold part of the folder.
bool ShellWriter_BuildFolder(const std::string& folder, PackageWriter* assets, PackageWriter* descriptions,
                             std::string* error)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> mnus;
    std::error_code ec;
    // The error code form reports a folder that cannot be opened through `ec` instead of throwing;
    // the loop then runs zero times and the test below catches it. Iteration order is unspecified,
    // hence the sort. The extension must match in case.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".mnu")
            mnus.push_back(entry.path());
    if (ec) {
        *error = "cannot read the folder " + folder;
        return false;
    }
    // The same sources always give the same bytes.
    std::sort(mnus.begin(), mnus.end());
    for (const fs::path& p : mnus) {
        std::string text;
        if (!ReadText(p, &text)) {
            *error = "cannot read " + p.string();
            return false;
        }
        // The extra byte stores the text's ending zero in the item. The file name without its
        // extension names the item, so "012.mnu" becomes "012".
        PackageWriter_AddItem(descriptions, kTypeMnu, p.stem().string(), text.c_str(), uint32_t(text.size() + 1));
    }
    // A mode without screens yet still has its package: an empty file would
    // read as a missing one.
    if (mnus.empty()) {
        const char note[] = "no screen descriptions";
        PackageWriter_AddData(descriptions, "descriptions", note, sizeof note);
    }

    // `text` is reused for each source below; ReadText replaces its content whenever the file
    // opens.
    std::string text;
    if (ReadText(fs::path(folder) / "strings.txt", &text)) {
        std::vector<ShellNamedStrings> tables;
        if (!ShellWriter_ParseStrings(text, &tables, error))
            return false;
        for (const ShellNamedStrings& t : tables) {
            std::vector<uint8_t> body;
            if (!StringTableWriter_Build(t.strings, &body)) {
                *error = "string table " + t.name + " is too long";
                return false;
            }
            PackageWriter_AddItem(assets, kTypeStbl, t.name, body.data(), uint32_t(body.size()));
        }
    }
    // The && lets a missing file pass: the parser runs only after a successful read, and only its
    // failure ends the build. The same holds for the three sources that follow.
    if (ReadText(fs::path(folder) / "colors.txt", &text) && !AddColorTables(assets, text, error))
        return false;
    if (ReadText(fs::path(folder) / "textures.txt", &text) && !ShellWriter_AddTextures(assets, text, error))
        return false;
    if (ReadText(fs::path(folder) / "directories.txt", &text) && !ShellWriter_AddDirectories(assets, text, error))
        return false;
    if (ReadText(fs::path(folder) / "scenes.txt", &text) && !ShellScenes_Add(assets, text, error))
        return false;
    return true;
}

namespace {

// Layout of one definition: heading at 0, eight items from 80, two buttons from 720, the copy of
// those 768 bytes at 768, eight state words at 1536, eleven present words at 1568, an unused zero
// word at 1612, then count, type and four colour words up to 1640. Moving one field means moving
// all that follow.
constexpr int kDialogs = 47;
constexpr int kDialogBytes = 1640;
constexpr int kDialogItems = 8;
constexpr int kDialogText = 80;
constexpr int kDialogButtonText = 24;
constexpr int kShownOffset = 768;      // the display copies follow the templates
constexpr int kStatesOffset = 1536;
constexpr int kPresentOffset = 1568;
constexpr int kCountOffset = 1616;
constexpr int kTypeOffset = 1620;
constexpr int kColourOffset = 1624;    // alpha, red, green, blue words
constexpr int kItemSelectable = 1, kItemDisabled = 2;

// Overwrites four existing bytes, lowest first. Nothing is grown or checked, so the buffer must
// already reach at + 3.
void PutWord(std::vector<uint8_t>* b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        (*b)[at + i] = uint8_t(v >> (8 * i));
}

// The test for npos is needed because a blank string has no first character to cut from, and
// substr would throw.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    const size_t e = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, e - a + 1);
}

// A slot's text into the template and its display copy; slot 0..7 items, 8
// the heading, 9 and 10 the buttons.
bool PutText(std::vector<uint8_t>* b, size_t def, int slot, const std::string& text)
{
    // Slot 2 lands at 80 + 160 = 240 with its copy at 1008; slot 10 lands at 744 with its copy at
    // 1512.
    size_t at = 0;
    int size = kDialogText;
    if (slot < kDialogItems)
        at = kDialogText + size_t(slot) * kDialogText;
    else if (slot == 8)
        at = 0;
    else {
        at = 720 + size_t(slot - 9) * kDialogButtonText;
        size = kDialogButtonText;
    }
    // Leaves the last byte of the field unwritten, so the zero-filled block always ends the text.
    if (int(text.size()) > size - 1)
        return false;
    std::copy(text.begin(), text.end(), b->begin() + long(def + at));
    std::copy(text.begin(), text.end(), b->begin() + long(def + at + kShownOffset));
    // An empty text counts as not present.
    PutWord(b, def + kPresentOffset + 4 * size_t(slot), text.empty() ? 0 : 1);
    return true;
}

} // namespace

bool DialogWriter_Build(const std::string& text, std::vector<uint8_t>* out, std::string* error)
{
    std::vector<Section> sections;
    if (!ParseSections(text, &sections, error))
        return false;
    // 77084 bytes, all zero, so definitions the source does not name stay empty. Everything is
    // written to this local block, which is moved to `out` at the very end.
    std::vector<uint8_t> b(4 + size_t(kDialogs) * kDialogBytes, 0);
    PutWord(&b, 0, kDialogs);
    std::vector<bool> seen(kDialogs, false);
    for (const Section& s : sections) {
        char* end = nullptr;
        const long index = std::strtol(s.name.c_str(), &end, 10);
        // The range is tested before `seen` is indexed. Names are compared as numbers, so "[7]"
        // and "[07]" are the same definition and the second is refused.
        if (s.name.empty() || *end || index < 0 || index >= kDialogs || seen[size_t(index)]) {
            *error = "dialog [" + s.name + "]: not a new index 0..46";
            return false;
        }
        seen[size_t(index)] = true;
        const size_t def = 4 + size_t(index) * kDialogBytes;
        int items = 0;
        uint32_t colour = 0xC8301C18u;   // r 24, g 28, b 48, a 200
        for (const std::string& line : s.lines) {
            // Splits at the first '=', so a value may hold more of them: "heading = A=B" gives
            // "A=B".
            const size_t eq = line.find('=');
            const std::string key = eq == std::string::npos ? line : Trim(line.substr(0, eq));
            const std::string value = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
            const std::string where = "dialog " + s.name + ": '" + line + "'";
            bool ok = eq != std::string::npos;
            if (ok && key == "type") {
                const long type = std::strtol(value.c_str(), &end, 10);
                // The word is stored even for a refused type, but the function then returns false
                // and the block is dropped.
                ok = !value.empty() && !*end && type >= 0 && type <= 5;
                PutWord(&b, def + kTypeOffset, uint32_t(type));
            } else if (ok && key == "heading") {
                ok = PutText(&b, def, 8, value);
            } else if (ok && (key == "button1" || key == "button2")) {
                ok = PutText(&b, def, key == "button1" ? 9 : 10, value);
            } else if (ok && key == "colour") {
                ok = ParseColor(value, &colour);
            } else if (ok && key == "item") {
                // Only a last part that reads "disabled" is cut off. "A|B" stays as text, and
                // "A|B|disabled" becomes a disabled "A|B".
                const size_t bar = value.rfind('|');
                const bool disabled = bar != std::string::npos && Trim(value.substr(bar + 1)) == "disabled";
                // The count is tested before PutText, because a ninth item would be slot 8, the
                // heading.
                ok = items < kDialogItems && PutText(&b, def, items, disabled ? Trim(value.substr(0, bar)) : value);
                if (ok)
                    PutWord(&b, def + kStatesOffset + 4 * size_t(items), disabled ? kItemDisabled : kItemSelectable);
                ++items;
            } else {
                ok = false;
            }
            if (!ok) {
                *error = where + " is not a known key with a value that fits";
                return false;
            }
        }
        PutWord(&b, def + kCountOffset, uint32_t(items));
        // Turns the r, g, b, a order into alpha, red, green, blue: i = 0..3 picks channels 3, 0,
        // 1, 2. A section without a colour line gets the default set above.
        for (int i = 0; i < 4; ++i)
            PutWord(&b, def + kColourOffset + 4 * size_t(i), Channel(colour, (i + 3) % 4));
    }
    *out = std::move(b);
    return true;
}
