/*
 * Generates a full set of head data (skins, palettes, morphs, hairs, masks and a small font) from
 * a few colours. HeadWriter_BuildDefault drives it: it appends blocks to two HeadFile byte
 * streams, keeps their offset and size pairs, and repeats those pairs in the entry lists so that
 * thousands of ids share a few blocks. HeadWriter_BuildPackage turns the lists into directories
 * and stores them with the masks, font and infos. The player and hair directories hold offsets
 * into streams that are handed out beside the package, so all three must come from the same run.
 */
#include "lib/head_writer.h"

#include <cstring>

#include "Game/core/zkres.h"
#include "lib/package_writer.h"
#include "lib/zklz_encode.h"

namespace {

constexpr int kStockHeads = 4;
constexpr int kRosterHeads = 5500;
constexpr int kCreatedSkins = 8;       // 12 heads each
constexpr int kHairColours = 6;        // 20 styles each, from 900
constexpr int kMaskGroups = 4;

void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
void Push32(std::vector<uint8_t>* b, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b->push_back(uint8_t(v >> (8 * k)));
}

// Red ends up in the lowest byte and 0x80 in the highest. Only the upper bound is clamped, so
// shade must not be negative; 200 at shade 1.5 gives 255.
uint32_t Rgba(const std::array<uint8_t, 3>& c, float shade)
{
    uint32_t out = 0x80000000u;
    for (int k = 0; k < 3; ++k) {
        const float v = float(c[size_t(k)]) * shade;
        out |= uint32_t(v > 255.0f ? 255.0f : v) << (8 * k);
    }
    return out;
}

// 256 colours from dark to the tone and a little past it.
std::vector<uint8_t> Ramp(const std::array<uint8_t, 3>& tone)
{
    std::vector<uint8_t> b;
    for (int i = 0; i < 256; ++i)
        Push32(&b, Rgba(tone, 0.45f + 0.7f * float(i) / 255.0f));
    return b;
}

// The arm-and-leg palette: the shared arm-and-leg texture uses entries 0 to
// 15 (as the coaches' skin palettes do), the tone darkening across them.
std::vector<uint8_t> ArmLegPalette(const std::array<uint8_t, 3>& tone)
{
    std::vector<uint8_t> b = Ramp(tone);
    // Overwrites the first 16 entries with shades from 1.0 down to 0.625; the other 240 keep the
    // ramp.
    for (int i = 0; i < 16; ++i)
        Put32(&b, size_t(4 * i), Rgba(tone, 1.0f - 0.4f * float(i) / 16.0f));
    return b;
}

// The stock head's texture: the skin lit from above, darker round the eyes
// and the mouth (the 256 x 256 head image is one face across its width).
std::vector<uint8_t> SkinTexels()
{
    std::vector<uint8_t> t(65536);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            int v = 200 - y / 3;
            // The column is taken modulo 128, so the dark patches appear twice in a row, centred
            // on columns 64 and 192.
            const int dx = x % 128 - 64;
            if ((y > 100 && y < 116 && (dx * dx > 100 && dx * dx < 900)) || (y > 170 && y < 178 && dx * dx < 400))
                v = 60;
            t[size_t(y * 256 + x)] = uint8_t(v);
        }
    return t;
}

// A hair: its palette, texels in strands, coverage over the top of the head.
std::vector<uint8_t> Hair(const std::array<uint8_t, 3>& colour, int length)
{
    // Three parts follow each other without headers: 1024 bytes of palette, 65536 texels and 65536
    // coverage values, 132096 bytes in all.
    std::vector<uint8_t> b = Ramp(colour);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            b.push_back(uint8_t(80 + ((x * 7 + y * 3) % 64) + (x % 5) * 8));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // With length 48, rows 0 to 48 are at 255, row 63 is down to 15 and row 64 is 0.
            const int fade = y < length ? 255 : (y < length + 16 ? 255 - (y - length) * 16 : 0);
            b.push_back(uint8_t(fade < 0 ? 0 : fade));
        }
    return b;
}

// Mask group g: crown, sides, back and fringe, as full coverage in a band.
std::vector<uint8_t> Mask(int group)
{
    std::vector<uint8_t> m(65536, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            bool in = false;
            switch (group) {
            case 0: in = y < 40; break;
            case 1: in = y < 110 && (x % 128 < 20 || x % 128 >= 108); break;
            // The sides and the fringe repeat every 128 columns; this band uses the plain x and
            // occurs once, at columns 96 to 159.
            case 2: in = y < 120 && x >= 96 && x < 160; break;
            default: in = y < 70 && x % 128 >= 40 && x % 128 < 88; break;
            }
            m[size_t(y * 256 + x)] = in ? 255 : 0;
        }
    return m;
}

// 3 x 5 glyphs, rows top down, bit 2 the left column.
constexpr uint8_t kGlyphs[36][5] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
    {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
    {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
    {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
    {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}, {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {6, 1, 2, 4, 7}, {6, 1, 2, 1, 6},
    {5, 5, 7, 1, 1}, {7, 4, 6, 1, 6}, {3, 4, 6, 5, 2}, {7, 1, 2, 2, 2}, {2, 5, 2, 5, 2}, {2, 5, 3, 1, 6},
};

} // namespace

// Only returns the pair; the caller decides how often it goes into file->entries. The offset has
// to be taken before the insert.
std::pair<uint32_t, uint32_t> HeadWriter_AddBlock(HeadFile* file, const std::vector<uint8_t>& bytes)
{
    const std::pair<uint32_t, uint32_t> e{uint32_t(file->bytes.size()), uint32_t(bytes.size())};
    file->bytes.insert(file->bytes.end(), bytes.begin(), bytes.end());
    return e;
}

// The layout is 40 leading bytes, whose last word links to the list, then 12-byte records (kind,
// name link, value), a closing record of kind 2, and the names. With six morphs the list takes 84
// bytes, so the first name lies at 124 and its link, in the field at 44, is 124 - 44 + 1 = 81.
std::vector<uint8_t> HeadWriter_MorphData(const std::vector<HeadMorph>& morphs)
{
    constexpr size_t kList = 40;
    std::vector<uint8_t> b(kList + 12 * (morphs.size() + 1), 0);
    Put32(&b, 36, uint32_t(kList - 36 + 1));
    for (size_t i = 0; i < morphs.size(); ++i) {
        const size_t at = kList + 12 * i;
        Put32(&b, at, uint32_t(morphs[i].kind));
        Put32(&b, at + 4, uint32_t(b.size() - (at + 4) + 1));
        std::memcpy(b.data() + at + 8, &morphs[i].value, 4);
        b.insert(b.end(), morphs[i].name.begin(), morphs[i].name.end());
        b.push_back(0);
    }
    Put32(&b, kList + 12 * morphs.size(), 2);
    return b;
}

std::vector<uint8_t> HeadWriter_Directory(const std::vector<std::pair<uint32_t, uint32_t>>& entries)
{
    std::vector<uint8_t> b;
    Push32(&b, uint32_t(entries.size()));
    for (const auto& [offset, size] : entries) {
        Push32(&b, offset);
        Push32(&b, size);
    }
    return b;
}

// One record is six bytes: hair with its low byte first, then the four masks. Going through
// uint16_t keeps the bit pattern of a negative hair, so -1 becomes 0xFF 0xFF.
void HeadWriter_AddInfo(std::vector<uint8_t>* infos, int16_t hair, const int8_t masks[4])
{
    infos->push_back(uint8_t(uint16_t(hair)));
    infos->push_back(uint8_t(uint16_t(hair) >> 8));
    for (int k = 0; k < 4; ++k)
        infos->push_back(uint8_t(masks[k]));
}

std::vector<uint8_t> HeadWriter_HairFont()
{
    // 32 rows of 576 texels hold 36 cells of 16 side by side. Strokes stay within columns 2 to 13
    // and rows 1 to 30 of a cell, which leaves an empty edge between neighbours.
    std::vector<uint8_t> f(32 * 576, 0);
    // Each cell of a glyph 4 wide and 6 high, from (2, 1) of its 16 x 32.
    for (int g = 0; g < 36; ++g)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c) {
                if (!(kGlyphs[g][r] & (4 >> c)))
                    continue;
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 4; ++x)
                        f[size_t((1 + 6 * r + y) * 576 + 16 * g + 2 + 4 * c + x)] = 255;
            }
    return f;
}

std::vector<uint8_t> HeadWriter_BuildPackage(const HeadFile& players, const HeadFile& hairs,
                                             const std::vector<std::vector<uint8_t>>& packedMasks,
                                             const std::vector<std::pair<uint32_t, uint32_t>>& maskEntries,
                                             const std::vector<uint8_t>& font, const std::vector<uint8_t>& infos)
{
    PackageWriter w;
    const uint32_t dir = ZkRes_FourCC("DIRh");
    const std::vector<uint8_t> playersDir = HeadWriter_Directory(players.entries);
    const std::vector<uint8_t> hairsDir = HeadWriter_Directory(hairs.entries);
    const std::vector<uint8_t> masksDir = HeadWriter_Directory(maskEntries);
    // The directories go in even when they have no entries, as a bare count of 0, while empty data
    // blocks are left out.
    PackageWriter_AddItem(&w, dir, "Players", playersDir.data(), uint32_t(playersDir.size()));
    PackageWriter_AddItem(&w, dir, "Hairs", hairsDir.data(), uint32_t(hairsDir.size()));
    PackageWriter_AddItem(&w, dir, "Masks", masksDir.data(), uint32_t(masksDir.size()));
    std::vector<uint8_t> masks;
    // The blocks are joined in order without gaps, and the offsets in maskEntries have to match
    // that.
    for (const auto& m : packedMasks)
        masks.insert(masks.end(), m.begin(), m.end());
    if (!masks.empty())
        PackageWriter_AddData(&w, "Masks", masks.data(), uint32_t(masks.size()), true);
    if (!font.empty())
        PackageWriter_AddData(&w, "HairFont_HiRes", font.data(), uint32_t(font.size()), true);
    if (!infos.empty())
        PackageWriter_AddData(&w, "Infos", infos.data(), uint32_t(infos.size()), true);
    return w.bytes;
}

bool HeadWriter_BuildDefault(const ModelLooks& looks, HeadData* out, std::string* error)
{
    static const char* kFace[6] = {"ears_width", "nose_out", "mouth_width", "chin_out", "roundness", "neck_width"};
    static const float kShades[kStockHeads] = {1.15f, 1.0f, 0.78f, 0.58f};
    const std::array<uint8_t, 3> skin = looks.Color("skin");
    const std::vector<uint8_t> texels = SkinTexels();

    // The stock heads, each its four entries back to back.
    HeadFile players;
    std::vector<std::pair<uint32_t, uint32_t>> stock[kStockHeads];
    for (int s = 0; s < kStockHeads; ++s) {
        std::array<uint8_t, 3> tone;
        for (int k = 0; k < 3; ++k) {
            const float v = float(skin[size_t(k)]) * kShades[s];
            tone[size_t(k)] = uint8_t(v > 255.0f ? 255.0f : v);
        }
        std::vector<uint8_t> head = Ramp(tone);
        head.insert(head.end(), texels.begin(), texels.end());
        std::vector<HeadMorph> morphs;
        // Values step by 0.25 from -0.5 to 0.5 and then start over; each head begins one step
        // later, head 0 at -0.5 and head 1 at -0.25.
        for (int i = 0; i < 6; ++i)
            morphs.push_back({0, kFace[i], 0.25f * float((s + i) % 5) - 0.5f});
        stock[s].push_back(HeadWriter_AddBlock(&players, head));
        stock[s].push_back(HeadWriter_AddBlock(&players, ArmLegPalette(tone)));
        stock[s].push_back(HeadWriter_AddBlock(&players, HeadWriter_MorphData(morphs)));
        // This entry has no bytes but keeps the count at four per head, so that head h starts at
        // entry 4 x h.
        stock[s].push_back({uint32_t(players.bytes.size()), 0});
    }
    // Roster heads by portrait id, created heads 5500 + 12 x skin + face.
    const int heads = kRosterHeads + 12 * kCreatedSkins;
    for (int h = 0; h < heads; ++h) {
        // Portrait 5 uses stock head 1, and so does 5512, the first face of created skin 1.
        const int s = h < kRosterHeads ? h % kStockHeads : ((h - kRosterHeads) / 12) % kStockHeads;
        players.entries.insert(players.entries.end(), stock[s].begin(), stock[s].end());
    }

    HeadFile hairs;
    const char* kHairLooks[3] = {"hair_dark", "hair_brown", "hair_light"};
    std::pair<uint32_t, uint32_t> hair[3];
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint8_t> raw = Hair(looks.Color(kHairLooks[i]), 48 + 24 * i);
        hair[i] = HeadWriter_AddBlock(&hairs, ZkLzEncode_Pack(raw.data(), raw.size()));
    }
    // Ids below 900 cycle through the three looks; from 900 on each run of 20 shares one, so 945
    // gives (45 / 20) % 3 = 2.
    for (int i = 0; i < 900 + 20 * kHairColours; ++i)
        hairs.entries.push_back(hair[i < 900 ? i % 3 : ((i - 900) / 20) % 3]);

    std::vector<std::vector<uint8_t>> packed;
    std::vector<std::pair<uint32_t, uint32_t>> maskEntries;
    uint32_t at = 0;
    for (int g = 0; g < kMaskGroups; ++g) {
        const std::vector<uint8_t> raw = Mask(g);
        packed.push_back(ZkLzEncode_Pack(raw.data(), raw.size()));
        for (int n = 0; n < 16; ++n)
            maskEntries.push_back({at, uint32_t(packed.back().size())});
        at += uint32_t(packed.back().size());
    }

    std::vector<uint8_t> infos;
    // Ids start at 1, so the record of head h has index h - 1. Head 6 gets hair 0 and masks 0, -1,
    // -1, 0.
    for (int h = 1; h < kRosterHeads; ++h) {
        const int8_t masks[4] = {0, int8_t(h % 2 ? 0 : -1), -1, int8_t(h % 3 ? -1 : 0)};
        HeadWriter_AddInfo(&infos, int16_t(h % 3), masks);
    }
    out->package = HeadWriter_BuildPackage(players, hairs, packed, maskEntries, HeadWriter_HairFont(), infos);
    out->players = players.bytes;
    out->hairs = hairs.bytes;
    if (out->players.empty() || out->hairs.empty()) {
        *error = "no head data";
        return false;
    }
    return true;
}
