/*
 * Builds the crowd's package items and palette file, and paints a default set of spectators in
 * code. CrowdWriter_PaintFigures has Paint draw each figure and frame into a Canvas of palette
 * indices, and CrowdWriter_BuildSprites packs such sprites into one block behind an index. Colours
 * come only from the palettes, so the index ranges filled by CrowdWriter_DefaultPalettes and those
 * used by the painter have to change together. The Add functions hand finished bytes to a
 * PackageWriter.
 */
#include "lib/crowd_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "Game/arena/Crowd.h"
#include "Game/core/zkres.h"
#include "lib/texture_writer.h"

namespace {

// Four words: the sprite count, the offset of the data, the cell's width and its height.
constexpr uint32_t kHeaderBytes = 16;
// These bytes between the data offset and the first image are left at zero.
constexpr uint32_t kImageLead = 128;

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int b = 0; b < 4; ++b)
        out[at + size_t(b)] = uint8_t(v >> (8 * b));
}

// ---- The painter ----------------------------------------------------------------------------

struct Canvas {
    // Palette indices, not colours. Whatever the painter does not touch keeps index 0.
    uint8_t px[kCrowdCellHeight][kCrowdCellWidth] = {};
    void Set(int x, int y, int index)
    {
        if (x >= 0 && x < kCrowdCellWidth && y >= 0 && y < kCrowdCellHeight)
            px[y][x] = uint8_t(index);
    }
    // Both corners belong to the rectangle; parts outside the cell are dropped by Set.
    void Rect(int x0, int y0, int x1, int y1, int index)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, index);
    }
    void Ellipse(float cx, float cy, float rx, float ry, int index)
    {
        for (int y = 0; y < kCrowdCellHeight; ++y)
            for (int x = 0; x < kCrowdCellWidth; ++x) {
                // Tests the centre of the texel, hence the added half. The radii are divisors and
                // must not be 0.
                const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f)
                    Set(x, y, index);
            }
    }
    // A limb two texels thick.
    void Limb(int x0, int y0, int x1, int y1, int index)
    {
        // One step more than the longer side, so points lie at most a texel apart and the limb has
        // no holes. It also keeps the division below valid when both ends coincide.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            const int x = int(std::lround(float(x0) + float(x1 - x0) * t));
            const int y = int(std::lround(float(y0) + float(y1 - y0) * t));
            Set(x, y, index);
            Set(x + 1, y, index);
        }
    }
};

struct Figure {
    int skin, hair, shirt, trousers;
    bool hat, finger;
};

// Derives the looks from the number alone, so a figure looks the same in all its frames. Figure 5
// gets skin 5 % 3 = 2, hair 35 % 4 = 3, shirt (5 / 2) % 3 = 2, which is kCrowdIndexShirtC, and
// trousers 1; it has no hat, as 5 % 4 is 1, but a finger, as 5 % 5 is 0.
Figure FigureOf(int figure)
{
    static const int kShirts[3] = {kCrowdIndexShirtA, kCrowdIndexShirtB, kCrowdIndexShirtC};
    Figure f;
    f.skin = kCrowdIndexSkin + figure % 3;
    f.hair = kCrowdIndexHair + (figure * 7) % 4;
    f.shirt = kShirts[(figure / 2) % 3];
    f.trousers = kCrowdIndexTrousers + figure % 2;
    f.hat = figure % 4 == 0;
    f.finger = figure % 5 == 0;
    return f;
}

enum ArmPose { kArmsLap, kArmsDown, kArmsV, kArmsUp, kArmsClap, kArmsMouth, kArmsOut, kArmsWave };

// Skin first, then hat or hair, then the face on top. look moves eyes and mouth sideways by that
// many texels, and open makes the mouth two texels high instead of one.
void Head(Canvas* c, const Figure& f, int cx, int cy, int look, bool open)
{
    c->Ellipse(float(cx) + 0.5f, float(cy) + 0.5f, 3.2f, 4.2f, f.skin);
    if (f.hat) {
        c->Rect(cx - 3, cy - 5, cx + 3, cy - 2, kCrowdIndexAccent + 4);
        c->Rect(cx - 4, cy - 2, cx + 4, cy - 2, kCrowdIndexAccent + 10);
    } else {
        c->Rect(cx - 3, cy - 4, cx + 3, cy - 3, f.hair);
        // The lock of hair hangs on the side away from the look: at cx + 3 when looking left,
        // otherwise at cx - 3.
        c->Set(cx - 3 + (look < 0 ? 6 : 0), cy - 2, f.hair);
    }
    c->Set(cx - 1 + look, cy, kCrowdIndexShoe);
    c->Set(cx + 1 + look, cy, kCrowdIndexShoe);
    c->Rect(cx + look, cy + 2, cx + look, open ? cy + 3 : cy + 2, kCrowdIndexMouth);
}

// f.shirt is the start of a run of shades. The middle shade covers the whole body, then the strips
// at both sides and the skin at the neck go over it, so the order matters.
void Torso(Canvas* c, const Figure& f, int y0, int y1)
{
    c->Rect(4, y0, 11, y1, f.shirt + 6);
    c->Rect(4, y0, 5, y1, f.shirt + 2);
    c->Rect(10, y0, 11, y1, f.shirt + 11);
    c->Rect(7, y0, 8, y0, f.skin);
}

// The elbow is the midpoint between shoulder and hand: sleeve colour down to it, skin beyond. The
// finger needs both a pose that asks for it and a figure that has one.
void Arm(Canvas* c, const Figure& f, int sx, int sy, int hx, int hy, bool fingerHand)
{
    const int ex = (sx + hx) / 2, ey = (sy + hy) / 2;
    c->Limb(sx, sy, ex, ey, f.shirt + 8);
    c->Limb(ex, ey, hx, hy, f.skin);
    if (fingerHand && f.finger)
        c->Rect(hx - 1, hy - 4, hx + 2, hy, kCrowdIndexAccent + 6);
}

// shoulderY is the torso's first row and torsoEnd its last, so the poses move with the body. Only
// the V, up and wave poses ask for the finger, each on the arm at the right of the cell.
void PoseArms(Canvas* c, const Figure& f, ArmPose arms, int shoulderY, int torsoEnd)
{
    switch (arms) {
    case kArmsLap:
        Arm(c, f, 3, shoulderY + 1, 5, torsoEnd, false);
        Arm(c, f, 11, shoulderY + 1, 9, torsoEnd, false);
        break;
    case kArmsDown:
        Arm(c, f, 2, shoulderY + 1, 2, torsoEnd - 2, false);
        Arm(c, f, 12, shoulderY + 1, 12, torsoEnd - 2, false);
        break;
    case kArmsV:
        Arm(c, f, 3, shoulderY, 0, shoulderY - 15, false);
        Arm(c, f, 11, shoulderY, 14, shoulderY - 15, true);
        break;
    // In the jumping frame shoulderY is 14, so the hands end at row -2 and the finger begins at
    // -6; Canvas::Set cuts off what rises above the cell.
    case kArmsUp:
        Arm(c, f, 3, shoulderY, 2, shoulderY - 16, false);
        Arm(c, f, 11, shoulderY, 12, shoulderY - 16, true);
        break;
    case kArmsClap:
        Arm(c, f, 3, shoulderY + 1, 6, shoulderY + 9, false);
        Arm(c, f, 11, shoulderY + 1, 8, shoulderY + 9, false);
        break;
    case kArmsMouth:
        Arm(c, f, 3, shoulderY + 1, 6, shoulderY - 3, false);
        Arm(c, f, 11, shoulderY + 1, 9, shoulderY - 3, false);
        break;
    case kArmsOut:
        Arm(c, f, 3, shoulderY + 1, 0, shoulderY + 12, false);
        Arm(c, f, 11, shoulderY + 1, 14, shoulderY + 12, false);
        break;
    case kArmsWave:
        Arm(c, f, 2, shoulderY + 1, 2, torsoEnd - 2, false);
        Arm(c, f, 11, shoulderY, 14, shoulderY - 14, true);
        break;
    }
}

// Frames 1 to 4 are seated, 5 is half up, and from 6 on the figure stands. Parts are painted from
// back to front: legs and shoes, torso, arms, and the head last, which therefore covers hands held
// to the mouth.
Canvas Paint(int figure, int frame)
{
    Canvas c;
    const Figure f = FigureOf(figure);
    if (frame <= 4) {
        // Seated: the lap toward the viewer, the shins below it.
        const int lift = frame == 2 ? -1 : 0;
        // Frame 3 looks left and frame 4 right; frame 2 instead raises the upper body by one
        // texel. The torso's last row stays at 50, so no gap opens above the lap.
        const int look = frame == 3 ? -1 : frame == 4 ? 1 : 0;
        c.Rect(4, 51, 11, 55, f.trousers);
        c.Rect(5, 56, 7, 61, f.trousers);
        c.Rect(8, 56, 10, 61, f.trousers);
        c.Rect(4, 62, 11, 63, kCrowdIndexShoe);
        Torso(&c, f, 37 + lift, 50);
        PoseArms(&c, f, kArmsLap, 37 + lift, 50);
        Head(&c, f, 8, 32 + lift, look, false);
        return c;
    }
    if (frame == 5) {
        // Half up from the seat.
        c.Rect(4, 44, 11, 50, f.trousers);
        c.Rect(5, 51, 7, 61, f.trousers);
        c.Rect(8, 51, 10, 61, f.trousers);
        c.Rect(4, 62, 11, 63, kCrowdIndexShoe);
        Torso(&c, f, 25, 43);
        PoseArms(&c, f, kArmsDown, 25, 43);
        Head(&c, f, 8, 20, 0, false);
        return c;
    }
    static const ArmPose kPose[7] = {kArmsV, kArmsUp, kArmsClap, kArmsMouth, kArmsOut, kArmsDown, kArmsWave};
    // Frame 6 takes the first pose and frame 12 the seventh. Frames beyond kCrowdPaintedFrames
    // repeat the last one, and that constant must not exceed 12 or the index leaves the table.
    const ArmPose arms = kPose[std::min(frame, kCrowdPaintedFrames) - 6];
    // Frame 7 lifts the whole body, shoes included, by three texels.
    const int jump = frame == 7 ? -3 : 0;
    const bool open = arms != kArmsDown && arms != kArmsClap;
    c.Rect(5, 37 + jump, 7, 60 + jump, f.trousers);
    c.Rect(8, 37 + jump, 10, 60 + jump, f.trousers);
    c.Rect(4, 61 + jump, 11, 63 + jump, kCrowdIndexShoe);
    Torso(&c, f, 17 + jump, 36 + jump);
    PoseArms(&c, f, arms, 17 + jump, 36 + jump);
    Head(&c, f, 8, 12 + jump, 0, open);
    return c;
}

// Writes 16 shades from a towards b at first and returns the changed copy, so that calls can be
// nested. The blend runs in sixteenths and stops one short of b: from 220 to 110, shade 8 is 165
// and shade 15 is 116. colors must reach at least first + 16.
std::vector<uint32_t> Ramp(std::vector<uint32_t> colors, int first, uint32_t a, uint32_t b)
{
    for (int i = 0; i < 16; ++i) {
        uint32_t c = 0x80000000u;
        for (int s = 0; s < 24; s += 8) {
            const float ca = float((a >> s) & 0xFF), cb = float((b >> s) & 0xFF);
            c |= uint32_t(ca + (cb - ca) * float(i) / 16.0f) << s;
        }
        colors[size_t(first + i)] = c;
    }
    return colors;
}

// Red sits in the lowest byte and the top byte is fixed at 0x80: 232, 192, 160 becomes 0x80A0C0E8.
// Each part must lie in 0..255, or it spills into its neighbour.
uint32_t Rgb(int r, int g, int b) { return 0x80000000u | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r); }

} // namespace

std::vector<uint8_t> CrowdWriter_BuildSprites(const std::vector<CrowdSprite>& sprites)
{
    const uint32_t n = uint32_t(sprites.size());
    const uint32_t indexEnd = kHeaderBytes + 4 * n;
    // Rounds the end of the index up to a multiple of 16. With 3 sprites the index ends at 28, the
    // data offset is 32 and the first image starts at 160.
    const uint32_t d = (indexEnd + 15u) & ~15u;
    const uint32_t bytes = kCrowdCellWidth * kCrowdCellHeight;
    std::vector<uint8_t> out(d + kImageLead + size_t(n) * bytes, 0);
    PutU32(out, 0, n);
    PutU32(out, 4, d);
    PutU32(out, 8, kCrowdCellWidth);
    PutU32(out, 12, kCrowdCellHeight);
    for (uint32_t i = 0; i < n; ++i) {
        // The figure takes the low 16 bits and the frame the high 16. Entry i belongs to image i,
        // so both follow the order of the input.
        PutU32(out, kHeaderBytes + 4 * i, uint32_t(sprites[i].figure) | uint32_t(sprites[i].frame) << 16);
        // A sprite with fewer pixels than a cell leaves the rest at 0, and surplus pixels are cut,
        // so each image keeps its full slot.
        std::memcpy(out.data() + d + kImageLead + size_t(i) * bytes, sprites[i].pixels.data(),
                    std::min<size_t>(bytes, sprites[i].pixels.size()));
    }
    return out;
}

void CrowdWriter_AddSprites(PackageWriter* w, const std::string& name, const std::vector<CrowdSprite>& sprites)
{
    const std::vector<uint8_t> data = CrowdWriter_BuildSprites(sprites);
    PackageWriter_AddItem(w, ZkRes_FourCC("CTEX"), name, data.data(), uint32_t(data.size()));
}

// Each field and its target are 17 words apart, so the same value, 68 + 1 = 69, is stored in all
// of the fields. The block is 2 * 17 * 4 = 136 bytes long.
void CrowdWriter_AddCwds(PackageWriter* w, const std::string& name)
{
    constexpr uint32_t kPointers = 17;
    std::vector<uint8_t> data(2 * kPointers * 4, 0);
    for (uint32_t i = 0; i < kPointers; ++i) {
        // Word kPointers + i, from field i: (target - field) + 1.
        PutU32(data, 4 * i, 4 * kPointers + 1);
        PutU32(data, 4 * (kPointers + i), i);
    }
    PackageWriter_AddItem(w, ZkRes_FourCC("CWDS"), name, data.data(), uint32_t(data.size()));
}

std::vector<uint8_t> CrowdWriter_BuildPaletteFile(const std::vector<uint32_t> (&palettes)[4])
{
    std::vector<uint8_t> out;
    for (const std::vector<uint32_t>& p : palettes) {
        std::vector<uint32_t> colors = p;
        // Cut or padded to the same number of entries, so each of the four palettes has a fixed
        // place in the file.
        colors.resize(kCrowdPaletteEntries, 0);
        const std::vector<uint8_t> entries = TextureWriter_PaletteEntries(colors, 32, false);
        out.insert(out.end(), entries.begin(), entries.end());
    }
    return out;
}

// Copies the rows as they lie in memory, so a CardRow has to be kCardRowBytes long. A negative
// count stands for the number of rows; any other value is passed on as given, even if it differs
// from the rows present.
void CrowdWriter_AddCardRows(PackageWriter* w, const std::string& name, const std::vector<CardRow>& rows, int count)
{
    std::vector<uint8_t> data(rows.size() * kCardRowBytes);
    if (!rows.empty())
        std::memcpy(data.data(), rows.data(), data.size());
    const uint32_t type = ZkRes_FourCC("CARD");
    const std::vector<uint8_t> body = PackageWriter_BuildItemBody(type, name, data.data(), uint32_t(data.size()));
    PackageWriter_AddChunk(w, type, body.data(), uint32_t(body.size()),
                           uint32_t(count < 0 ? int(rows.size()) : count));
}

std::vector<CrowdSprite> CrowdWriter_PaintFigures()
{
    std::vector<CrowdSprite> out;
    for (int figure = 1; figure <= kCrowdKinds; ++figure) {
        // The last figure has a single frame, so the result holds (kCrowdKinds - 1) *
        // kCrowdPaintedFrames + 1 sprites, ordered by figure and then frame, both counted from 1.
        const int frames = figure == kCrowdKinds ? 1 : kCrowdPaintedFrames;
        for (int frame = 1; frame <= frames; ++frame) {
            const Canvas c = Paint(figure, frame);
            CrowdSprite s;
            s.figure = uint16_t(figure);
            s.frame = uint16_t(frame);
            s.pixels.assign(&c.px[0][0], &c.px[0][0] + kCrowdCellWidth * kCrowdCellHeight);
            out.push_back(s);
        }
    }
    return out;
}

std::vector<uint8_t> CrowdWriter_DefaultPalettes()
{
    std::vector<uint32_t> base(kCrowdPaletteEntries, Rgb(128, 128, 128));
    // Index 0, the unpainted background, gets a top byte of its own; the loop below starts at
    // entry 1 and leaves it alone.
    base[0] = 0x40000000u;
    const uint32_t people[] = {Rgb(232, 192, 160), Rgb(196, 140, 100), Rgb(120, 80, 52),   // skins
                               Rgb(28, 22, 20),    Rgb(96, 60, 32),    Rgb(214, 178, 96),  // hair
                               Rgb(150, 150, 150),                                         // grey hair
                               Rgb(44, 44, 58),    Rgb(52, 72, 120),                       // trousers
                               Rgb(22, 22, 22),    Rgb(236, 236, 236), Rgb(130, 30, 30)};
    // Fills entries 1 to 12, so the first ramp at 16 does not touch them. The groups match the
    // painter's choices: three skins, four hair colours and two trousers.
    for (size_t i = 0; i < std::size(people); ++i)
        base[1 + i] = people[i];
    // Regular seats: shirts of all sorts; the fans' palettes take the
    // team's colours on the first two ramps and the accents.
    std::vector<uint32_t> palettes[4];
    // The innermost call runs first. The ramps fill 16..31, 32..47, 48..63 and 240..255, and
    // entries outside them keep the base colours.
    palettes[0] = Ramp(Ramp(Ramp(Ramp(base, 16, Rgb(90, 110, 140), Rgb(40, 50, 70)), 32, Rgb(160, 60, 50),
                                 Rgb(70, 24, 20)),
                            48, Rgb(120, 130, 70), Rgb(50, 56, 28)),
                       240, Rgb(220, 220, 220), Rgb(110, 110, 110));
    palettes[1] = palettes[0];
    // The away fans in their own colours: white and purple.
    palettes[2] = Ramp(Ramp(Ramp(palettes[0], 16, Rgb(240, 240, 240), Rgb(150, 150, 160)), 32, Rgb(120, 60, 170),
                            Rgb(50, 20, 80)),
                       240, Rgb(120, 60, 170), Rgb(60, 30, 90));
    palettes[3] = palettes[0];
    return CrowdWriter_BuildPaletteFile(palettes);
}
