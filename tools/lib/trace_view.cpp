/*
 * Decodes a recorded game trace into a Trace and paints court views and shot charts from it.
 * Trace_ReadFile loads the bytes and hands them to Trace_Read, which walks the records in file
 * order with one Cursor and passes each to the reader for its kind. The readers lean on what came
 * before: a record belongs to the last game read, and shot and crowd records must follow the frame
 * they name. The drawing functions take the finished Trace, map court centimetres to pixels and
 * paint through Canvas, later shapes covering earlier ones.
 */
#include "lib/trace_view.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"

namespace {

// ---------------------------------------------------------------------------
// Reading

constexpr float kMostPosition = 30000.0f;     // cm: beyond where the game parks its referees (149.99 m)
constexpr float kMostClock = 1.0e6f;          // s: longer than any period
// Trace_ReadFile stops collecting once it is past this size, which its message gives as 1024 MiB.
constexpr size_t kMostTraceBytes = size_t(1) << 30;

// A read position over bytes owned by the caller. The read methods do not check the end
// themselves, so Has must have covered their bytes first.
struct Cursor {
    const uint8_t* bytes;
    size_t size;
    size_t at;

    // Compares with what is left instead of adding n to at, which could overflow. It relies on at
    // not being past size.
    bool Has(size_t n) const { return n <= size - at; }
    uint32_t U8() { return bytes[at++]; }
    uint32_t U16()
    {
        // The low byte is read in a statement of its own, because the order in which the two sides
        // of | are evaluated is not fixed. The bytes 34 12 give 0x1234.
        const uint32_t lo = U8();
        return lo | (U8() << 8);
    }
    uint32_t U32()
    {
        const uint32_t lo = U16();
        return lo | (U16() << 16);
    }
    float F32()
    {
        const uint32_t v = U32();
        float f;
        // Copying the bits reinterprets them without breaking the aliasing rules a pointer cast
        // would.
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
};

std::string At(size_t offset, const std::string& what) { return "byte " + std::to_string(offset) + ": " + what; }

// NaN and infinities fail as well as values beyond the limit, so what passes can be converted to
// pixel positions later.
bool Within(float v, float most) { return std::isfinite(v) && v >= -most && v <= most; }

// Trace_Read has checked the record's length before this runs. The game pushed here is the one
// that following records belong to, until the next game record.
bool ReadGame(Cursor& c, Trace* out)
{
    TraceGame g{};
    g.teamId[0] = uint16_t(c.U16());
    g.teamId[1] = uint16_t(c.U16());
    for (int side = 0; side < 2; ++side)
        for (int alt = 0; alt < 2; ++alt)
            g.colour[side][alt] = c.U32() & 0xFFFFFFu;
    out->games.push_back(g);
    return true;
}

// A frame's length depends on its player and referee counts, so this reader checks the remaining
// bytes itself: first for the fixed part, then for the players, then for the referees.
bool ReadFrame(Cursor& c, size_t start, Trace* out, std::string* error)
{
    if (!c.Has(kGameTraceFrameFixedSize)) {
        *error = At(start, "frame record cut short");
        return false;
    }
    TraceFrame f{};
    f.game = int(out->games.size()) - 1;
    f.frame = c.U32();
    f.clock = c.F32();
    f.period = uint8_t(c.U8());
    f.state = uint8_t(c.U8());
    f.camera = uint8_t(c.U8());
    f.score[0] = uint16_t(c.U16());
    f.score[1] = uint16_t(c.U16());
    f.ballFlags = uint8_t(c.U8());
    for (float& b : f.ball)
        b = c.F32();
    f.playerCount = int(c.U8());
    // Numbering starts at 0 and runs on across games without a gap. Trace_FindFrame relies on this
    // when it uses the number as an index.
    const uint32_t expected = out->frames.empty() ? 0u : out->frames.back().frame + 1u;
    if (f.frame != expected) {
        *error = At(start, "frame " + std::to_string(f.frame) + " where frame " + std::to_string(expected) +
                               " comes next");
        return false;
    }
    if (f.camera >= kGameTraceCameraStates) {
        *error = At(start, "camera state " + std::to_string(f.camera) + " out of range");
        return false;
    }
    if (!Within(f.clock, kMostClock)) {
        *error = At(start, "game clock out of range");
        return false;
    }
    // Every comparison with NaN is false, so a plain range test written as a rejection could let
    // it through; Within refuses it.
    if (!Within(f.ball[0], kMostPosition) || !Within(f.ball[1], kMostPosition) || !Within(f.ball[2], kMostPosition)) {
        *error = At(start, "ball position out of range");
        return false;
    }
    // The count is checked before the loop below, which writes into the fixed array f.players.
    if (f.playerCount > kGameTraceMaxPlayers) {
        *error = At(start, std::to_string(f.playerCount) + " players, more than " +
                               std::to_string(kGameTraceMaxPlayers));
        return false;
    }
    // The extra byte is the referee count, which follows the last player and is read before the
    // next length check.
    if (!c.Has(size_t(f.playerCount) * kGameTracePlayerSize + 1)) {
        *error = At(start, "frame record cut short");
        return false;
    }
    for (int i = 0; i < f.playerCount; ++i) {
        TracePlayer& p = f.players[i];
        p.side = uint8_t(c.U8());
        p.slot = uint8_t(c.U8());
        p.jersey = uint8_t(c.U8());
        p.flags = uint8_t(c.U8());
        p.x = c.F32();
        p.z = c.F32();
        // The side must be 0 or 1 because the drawing code indexes the team colours with it.
        // Jersey 100 is allowed, as it stands for "00".
        if (p.side > 1 || p.jersey > 100 || !Within(p.x, kMostPosition) || !Within(p.z, kMostPosition)) {
            *error = At(start, "player " + std::to_string(i) + " out of range");
            return false;
        }
    }
    f.refereeCount = int(c.U8());
    // The same order as for the players: limit the count, check the length, and then fill the
    // array.
    if (f.refereeCount > kGameTraceMaxReferees) {
        *error = At(start, std::to_string(f.refereeCount) + " referees, more than " +
                               std::to_string(kGameTraceMaxReferees));
        return false;
    }
    if (!c.Has(size_t(f.refereeCount) * kGameTraceRefereeSize)) {
        *error = At(start, "frame record cut short");
        return false;
    }
    for (int i = 0; i < f.refereeCount; ++i) {
        TraceReferee& r = f.referees[i];
        r.number = uint8_t(c.U8());
        r.x = c.F32();
        r.z = c.F32();
        if (!Within(r.x, kMostPosition) || !Within(r.z, kMostPosition)) {
            *error = At(start, "referee " + std::to_string(i) + " out of range");
            return false;
        }
    }
    // The frame is added after all its checks, so a refused record leaves no partial frame behind.
    // Frames read earlier stay in out.
    out->frames.push_back(f);
    return true;
}

bool ReadShot(Cursor& c, size_t start, Trace* out, std::string* error)
{
    TraceShot s{};
    s.game = int(out->games.size()) - 1;
    s.frame = c.U32();
    s.clock = c.F32();
    s.period = uint8_t(c.U8());
    s.side = uint8_t(c.U8());
    s.jersey = uint8_t(c.U8());
    s.points = uint8_t(c.U8());
    s.made = uint8_t(c.U8());
    // The byte goes through int8_t to regain its sign: 0xFF becomes -1.
    s.direction = int8_t(uint8_t(c.U8()));
    s.x = c.F32();
    s.z = c.F32();
    // A shot must name the last frame read, and that frame must belong to the same game. A shot
    // placed ahead of its frame record is refused.
    if (out->frames.empty() || out->frames.back().game != s.game || s.frame != out->frames.back().frame) {
        *error = At(start, "shot in frame " + std::to_string(s.frame) + " without its frame record before it");
        return false;
    }
    // The chart depends on these limits: side selects the panel, direction folds the court, and
    // made is added up as 0 or 1.
    if (s.side > 1 || s.jersey > 100 || s.points < 1 || s.points > 3 || s.made > 1 ||
        (s.direction != 1 && s.direction != -1) || !Within(s.clock, kMostClock) || !Within(s.x, kMostPosition) ||
        !Within(s.z, kMostPosition)) {
        *error = At(start, "shot out of range");
        return false;
    }
    out->shots.push_back(s);
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

constexpr uint32_t kFloor = 0xD8B07A;
constexpr uint32_t kLines = 0xFFFFFF;
constexpr uint32_t kOutside = 0x4A4A52;
constexpr uint32_t kBand = 0x202024;
constexpr uint32_t kBall = 0xE86A10;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

constexpr float kPlayerRadius = 45.0f;     // cm
constexpr float kBallRadius = 24.0f;       // cm, drawn larger than the ball to be seen
constexpr float kRimRadius = 22.86f;
constexpr float kBoardFromBaseline = 121.92f;
constexpr float kBoardHalfWidth = 91.44f;
constexpr float kLaneHalfWidth = 182.88f;
constexpr float kCircleRadius = 182.88f;

constexpr int kCourtBand = 50;
// Room around the lines for the benches, the inbounders and the line-ups
// along the sidelines.
constexpr float kCourtViewHalfLength = 1600.0f;
constexpr float kCourtViewHalfWidth = 1000.0f;
// Pixels per centimetre, chosen so that the view's full length fills the picture's width. The same
// scale serves both axes, which keeps circles round.
constexpr float kCourtScale = float(kTraceCourtWidth) / (2.0f * kCourtViewHalfLength);
// The width has no scale of its own, so the build checks that the view's height and the score band
// fit the picture.
static_assert(kCourtBand + 2.0f * kCourtViewHalfWidth * kCourtScale <= float(kTraceCourtHeight));
constexpr int kChartBand = 40;
constexpr int kChartPanel = kTraceChartWidth / 2;
// The 20 pixels taken off leave a margin of 10 on each side of the court within its panel.
constexpr float kChartScale = float(kChartPanel - 20) / (2.0f * kCourtHalfWidth);

// 3 x 5 glyphs, a row of three bits each, top row first.
struct Glyph {
    char c;
    uint8_t rows[5];
};
// Bit 2 is the left dot. The rows 5, 5, 7, 1, 1 of '4' read 101, 101, 111, 001, 001.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {':', {0, 2, 0, 2, 0}}, {'-', {0, 0, 7, 0, 0}},
    {'.', {0, 0, 0, 0, 2}}, {'P', {7, 5, 7, 4, 4}},
};

// Painting methods over a picture that the caller owns and must keep alive. They are const because
// the pointer itself does not change, though the pixels do.
struct Canvas {
    GsPicture* pic;

    void Set(int x, int y, uint32_t rgb) const
    {
        // Clipping each pixel here lets the shapes below run past the picture's edges, as for a
        // player standing far off the court.
        if (x < 0 || y < 0 || x >= pic->width || y >= pic->height)
            return;
        uint8_t* p = &pic->rgb[(size_t(y) * size_t(pic->width) + size_t(x)) * 3];
        p[0] = uint8_t(rgb >> 16);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb);
    }

    // The right and bottom edges are left out, so rectangles that share an edge value touch
    // without overlapping.
    void Rect(int x0, int y0, int x1, int y1, uint32_t rgb) const
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Set(x, y, rgb);
    }

    // A disc of radius r, or the ring between r - width and r.
    void Disc(float cx, float cy, float r, uint32_t rgb, float width = 0.0f) const
    {
        // A distance is not negative, so an inner limit of -1 lets the whole disc through. With r
        // = 9 and width 1.5, the pixels between 7.5 and 9 are painted.
        const float inner = width > 0.0f ? r - width : -1.0f;
        for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
            for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
                const float d = std::hypot(float(x) - cx, float(y) - cy);
                if (d <= r && d >= inner)
                    Set(x, y, rgb);
            }
    }

    void Line(float x0, float y0, float x1, float y1, uint32_t rgb, int width) const
    {
        // There are more steps than pixels along the longer axis, so the points leave no gaps:
        // from (0, 0) to (10, 4) takes 11. The added 1 also keeps the division below from being by
        // zero when both ends coincide.
        const int steps = int(std::ceil(std::fmax(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
        for (int i = 0; i <= steps && i <= 1 << 14; ++i) {
            const float t = float(i) / float(steps);
            const int x = int(std::lround(x0 + (x1 - x0) * t));
            const int y = int(std::lround(y0 + (y1 - y0) * t));
            // Each point is stamped as a square around the line; a width of 3 covers the offsets
            // -1 to 1.
            for (int dy = 0; dy < width; ++dy)
                for (int dx = 0; dx < width; ++dx)
                    Set(x + dx - width / 2, y + dy - width / 2, rgb);
        }
    }

    // Text of the glyphs above, `scale` pixels a dot, centred on (cx, cy).
    void Text(float cx, float cy, const char* text, int scale, uint32_t rgb) const
    {
        const int n = int(std::strlen(text));
        // A character takes three dots and a gap of one, and the last gap is not counted: two
        // characters at scale 5 are 35 pixels wide.
        const int width = n * 4 * scale - scale;
        int x = int(std::lround(cx)) - width / 2;
        const int y = int(std::lround(cy)) - 5 * scale / 2;
        // The position advances whether or not a glyph was found, so a space, which has none,
        // leaves an empty cell.
        for (const char* t = text; *t; ++t, x += 4 * scale)
            for (const Glyph& g : kGlyphs) {
                if (g.c != *t)
                    continue;
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (g.rows[row] & (4 >> col))
                            Rect(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, rgb);
            }
    }
};

GsPicture Blank(int width, int height, uint32_t rgb)
{
    GsPicture pic;
    pic.width = width;
    pic.height = height;
    // The buffer must have its full size before Canvas writes into it, since Set checks against
    // width and height and not against the buffer.
    pic.rgb.resize(size_t(width) * size_t(height) * 3);
    Canvas{&pic}.Rect(0, 0, width, height, rgb);
    return pic;
}

// Black or white, whichever reads on the colour.
uint32_t Contrast(uint32_t rgb)
{
    // Weights the channels by how bright they look, on a scale up to 255000. Pure red gives 76245
    // and gets white text; yellow gives 225930 and gets black.
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r * 299 + g * 587 + b * 114 > 140000 ? kBlack : kWhite;
}

// 100 is the stored form of "00", which keeps it apart from jersey 0.
std::string Jersey(uint8_t jersey) { return jersey == 100 ? "00" : std::to_string(jersey); }

// The court's lines through a mapping from court cm (x across, z along) to
// pixels; `half` draws only the half at +z.
template <class Map>
void DrawLines(const Canvas& c, Map map, bool half)
{
    // The two ends alone are mapped and the line is drawn between the resulting pixels, so the
    // mapping has to keep straight lines straight.
    auto line = [&](float xa, float za, float xb, float zb, int width) {
        int ax, ay, bx, by;
        map(xa, za, &ax, &ay);
        map(xb, zb, &bx, &by);
        c.Line(float(ax), float(ay), float(bx), float(by), kLines, width);
    };
    // Draws 96 short chords. Angles start at +z and turn towards +x: 0 is the point at z0 + r, a
    // quarter turn the point at x0 + r.
    auto arc = [&](float x0, float z0, float r, float from, float to, int width) {
        constexpr int kSteps = 96;
        for (int i = 0; i < kSteps; ++i) {
            const float a = from + (to - from) * float(i) / kSteps;
            const float b = from + (to - from) * float(i + 1) / kSteps;
            line(x0 + r * std::sin(a), z0 + r * std::cos(a), x0 + r * std::sin(b), z0 + r * std::cos(b), width);
        }
    };
    // The half view starts at the centre line, which is drawn below in both views.
    const float zMin = half ? 0.0f : -kCourtHalfLength;
    line(-kCourtHalfWidth, zMin, -kCourtHalfWidth, kCourtHalfLength, 3);
    line(kCourtHalfWidth, zMin, kCourtHalfWidth, kCourtHalfLength, 3);
    line(-kCourtHalfWidth, kCourtHalfLength, kCourtHalfWidth, kCourtHalfLength, 3);
    line(-kCourtHalfWidth, 0.0f, kCourtHalfWidth, 0.0f, 3);
    if (!half)
        line(-kCourtHalfWidth, -kCourtHalfLength, kCourtHalfWidth, -kCourtHalfLength, 3);
    // In the half view the centre circle is limited to a quarter turn on either side of +z, the
    // half that lies on the drawn court.
    arc(0.0f, 0.0f, kCircleRadius, half ? -1.5708f : 0.0f, half ? 1.5708f : 6.2832f, 2);
    const float pi = 3.14159265f;
    // The three-point arc meets the baseline where it would leave the court.
    const float reach = kCourtHalfLength - kCourtBasketZ;
    // The angle from the direction of the centre line to where the arc meets the baseline. If
    // reach were half the radius, it would be acos(-0.5), or 120 degrees to each side.
    const float open = std::acos(-reach / kRefThreePointRadius);
    for (float side : {1.0f, -1.0f}) {
        if (half && side < 0.0f)
            continue;
        const float basket = side * kCourtBasketZ;
        const float baseline = side * kCourtHalfLength;
        line(-kLaneHalfWidth, baseline, -kLaneHalfWidth, side * kRefFreeThrowLineZ, 2);
        line(kLaneHalfWidth, baseline, kLaneHalfWidth, side * kRefFreeThrowLineZ, 2);
        line(-kLaneHalfWidth, side * kRefFreeThrowLineZ, kLaneHalfWidth, side * kRefFreeThrowLineZ, 2);
        // Draws the half of the free-throw circle that faces the centre line: around pi, towards
        // -z, at the +z end, and around 0 at the other.
        arc(0.0f, side * kRefFreeThrowLineZ, kCircleRadius, side > 0 ? pi / 2 : -pi / 2, side > 0 ? 3 * pi / 2 : pi / 2,
            2);
        // Angles from the court's middle: 0 points at the centre line.
        const float facing = side > 0 ? pi : 0.0f;
        arc(0.0f, basket, kRefThreePointRadius, facing - open, facing + open, 2);
        // Measured inwards from the baseline at either end, as side carries the sign.
        const float board = baseline - side * kBoardFromBaseline;
        line(-kBoardHalfWidth, board, kBoardHalfWidth, board, 3);
        arc(0.0f, basket, kRimRadius, 0.0f, 2 * pi, 2);
    }
}

// Returns null for an index outside the trace's games; TeamColour then falls back to white, so a
// picture can still be drawn.
const TraceGame* GameOf(const Trace& trace, int game)
{
    return game >= 0 && size_t(game) < trace.games.size() ? &trace.games[size_t(game)] : nullptr;
}

uint32_t TeamColour(const TraceGame* g, int side, int alternate) { return g ? g->colour[side][alternate] : kWhite; }

} // namespace

namespace {

bool ReadDirectorStart(Cursor& c, size_t start, Trace* out, std::string* error)
{
    TraceDirectorStart d{};
    d.game = int(out->games.size()) - 1;
    d.frame = c.U32();
    d.event = uint8_t(c.U8());
    d.script = uint16_t(c.U16());
    // Started while the frame is played: after the frame before's record.
    const bool frameOk = out->frames.empty() || out->frames.back().game != d.game
                             ? true
                             : d.frame == out->frames.back().frame || d.frame == out->frames.back().frame + 1;
    // After frame 41 of the same game, a start in frame 41 or 42 passes. Before the game's first
    // frame record there is nothing to compare with, and its number is accepted as it is.
    if (!frameOk || d.event < 1 || d.event > 99) {
        *error = At(start, "director start out of range");
        return false;
    }
    out->directorStarts.push_back(d);
    return true;
}

// A replay opens between frames, at a time the recorded play holds.
bool ReadReplay(Cursor& c, size_t start, Trace* out, std::string* error)
{
    TraceReplay r{};
    r.game = int(out->games.size()) - 1;
    r.frame = c.U32();
    r.replayTime = c.F32();
    r.camera = uint8_t(c.U8());
    const bool frameOk = out->frames.empty() || out->frames.back().game != r.game
                             ? true
                             : r.frame == out->frames.back().frame || r.frame == out->frames.back().frame + 1;
    // The time range is written as a negated acceptance, so that NaN, for which both comparisons
    // are false, is refused.
    if (!frameOk || !(r.replayTime >= 0.0f && r.replayTime < 1.0e6f) || r.camera >= kGameTraceReplayCameras) {
        *error = At(start, "replay out of range");
        return false;
    }
    out->replays.push_back(r);
    return true;
}

// The crowd of the frame just read: input and run excitement within reason,
// the stomp a volume, the mode one of three.
bool ReadCrowd(Cursor& c, size_t start, Trace* out, std::string* error)
{
    // The values go into locals first, because the frame they belong to is already stored and must
    // not change if a check fails.
    const uint32_t frame = c.U32();
    const float input = c.F32();
    const float stomp = c.F32();
    const float run = c.F32();
    const uint32_t mode = c.U8();
    const int game = int(out->games.size()) - 1;
    // The record must name the last frame read, in the current game. hasCrowd turns away a second
    // crowd record for the same frame.
    if (out->frames.empty() || out->frames.back().game != game || out->frames.back().frame != frame ||
        out->frames.back().hasCrowd) {
        *error = At(start, "crowd of frame " + std::to_string(frame) + " without its frame record before it");
        return false;
    }
    // The stomp test is negated for the same reason as a replay's time: NaN must fail it.
    if (!Within(input, 100.0f) || !(stomp >= 0.0f && stomp <= 1.0f) || !Within(run, 10000.0f) || mode > 2) {
        *error = At(start, "crowd out of range");
        return false;
    }
    // The crowd is written into the stored frame and not kept as a list of its own.
    TraceFrame& f = out->frames.back();
    f.hasCrowd = true;
    f.crowdInput = input;
    f.crowdStomp = stomp;
    f.crowdRun = run;
    f.crowdMode = uint8_t(mode);
    return true;
}

} // namespace

// Clears out first and stops at the first bad record, with the reason in error. After a failure
// out may still hold the records read up to that point, so the result must be checked before out
// is used.
bool Trace_Read(const uint8_t* bytes, size_t size, Trace* out, std::string* error)
{
    *out = Trace{};
    // The size is tested first, so that the comparison does not read past a short buffer.
    if (size < size_t(kGameTraceHeaderSize) || std::memcmp(bytes, kGameTraceMagic, 4) != 0) {
        *error = At(0, "not a game trace");
        return false;
    }
    Cursor c{bytes, size, 4};
    const uint32_t version = c.U16();
    if (version != kGameTraceVersion) {
        *error = At(4, "trace version " + std::to_string(version) + ", this tool reads version " +
                           std::to_string(kGameTraceVersion));
        return false;
    }
    // Jumps to the end of the header, whatever it holds after the version.
    c.at = kGameTraceHeaderSize;
    while (c.at < size) {
        // Kept for the messages, which name the offset of the record's kind byte and not of the
        // field that failed.
        const size_t start = c.at;
        const uint32_t kind = c.U8();
        if (kind != kGameTraceGame && kind != kGameTraceFrame && kind != kGameTraceShot &&
            kind != kGameTraceDirector && kind != kGameTraceCrowd && kind != kGameTraceReplay) {
            *error = At(start, "unknown record kind " + std::to_string(kind));
            return false;
        }
        // The readers take the last game as the record's owner; with no game read, that index
        // would be -1.
        if (kind != kGameTraceGame && out->games.empty()) {
            *error = At(start, "record before the first game record");
            return false;
        }
        // The length after the kind byte. A frame counts as 0 here because ReadFrame checks its
        // own varying length.
        const size_t fixed = kind == kGameTraceGame       ? kGameTraceGameSize
                             : kind == kGameTraceShot     ? kGameTraceShotSize
                             : kind == kGameTraceDirector ? kGameTraceDirectorSize
                             : kind == kGameTraceCrowd    ? kGameTraceCrowdSize
                             : kind == kGameTraceReplay   ? kGameTraceReplaySize
                                                          : 0;
        if (!c.Has(fixed)) {
            *error = At(start, "record cut short");
            return false;
        }
        // Each reader leaves the cursor at the end of its record, where the next kind byte is
        // expected. The final branch is a frame, as other kinds were refused above.
        const bool ok = kind == kGameTraceGame    ? ReadGame(c, out)
                        : kind == kGameTraceShot ? ReadShot(c, start, out, error)
                        : kind == kGameTraceDirector ? ReadDirectorStart(c, start, out, error)
                        : kind == kGameTraceCrowd    ? ReadCrowd(c, start, out, error)
                        : kind == kGameTraceReplay   ? ReadReplay(c, start, out, error)
                                                 : ReadFrame(c, start, out, error);
        if (!ok)
            return false;
    }
    return true;
}

bool Trace_ReadFile(const std::string& path, Trace* out, std::string* error)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t block[1 << 16];
    size_t n;
    // The size test stops the loop soon after the limit is passed, so a huge file is not loaded
    // whole. By then bytes is already over the limit, which the check below reports.
    while ((n = std::fread(block, 1, sizeof block, f)) > 0 && bytes.size() <= kMostTraceBytes)
        bytes.insert(bytes.end(), block, block + n);
    // Has to be asked before fclose, after which the stream may no longer be used.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        *error = "cannot read " + path;
        return false;
    }
    if (bytes.size() > kMostTraceBytes) {
        *error = path + ": larger than " + std::to_string(kMostTraceBytes >> 20) + " MiB";
        return false;
    }
    // Puts the path in front of the byte offset that Trace_Read reports.
    if (!Trace_Read(bytes.data(), bytes.size(), out, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

const TraceFrame* Trace_FindFrame(const Trace& trace, uint32_t frame)
{
    // Frames are numbered from 0 one by one.
    return frame < trace.frames.size() ? &trace.frames[frame] : nullptr;
}

// Seen from above with +z to the right and +x downwards. The court's centre lands in the middle of
// the area below the score band.
void Trace_CourtPixel(float x, float z, int* px, int* py)
{
    *px = int(std::lround(float(kTraceCourtWidth) / 2.0f + z * kCourtScale));
    *py = int(std::lround(float(kCourtBand) + float(kTraceCourtHeight - kCourtBand) / 2.0f + x * kCourtScale));
}

// With direction -1 both axes change sign, which is a half turn and not a mirror image, so left
// and right stay true for the shooter. A shot at (200, -1100) lands where (-200, 1100) does with
// direction 1. The baseline lies 10 pixels below the chart's band.
void Trace_ChartPixel(int side, int8_t direction, float x, float z, int* px, int* py)
{
    // Folded so that the team's basket is at +z, then seen with it at the top.
    const float d = direction < 0 ? -1.0f : 1.0f;
    *px = int(std::lround(float(side * kChartPanel + kChartPanel / 2) + x * d * kChartScale));
    *py = int(std::lround(float(kChartBand + 10) + (kCourtHalfLength - z * d) * kChartScale));
}

GsPicture Trace_DrawCourt(const Trace& trace, const TraceFrame& frame)
{
    GsPicture pic = Blank(kTraceCourtWidth, kTraceCourtHeight, kOutside);
    const Canvas c{&pic};
    int x0, y0, x1, y1;
    // Both axes grow with the pixel positions, so the corner with the two negative values is the
    // top left one that Rect needs.
    Trace_CourtPixel(-kCourtHalfWidth, -kCourtHalfLength, &x0, &y0);
    Trace_CourtPixel(kCourtHalfWidth, kCourtHalfLength, &x1, &y1);
    c.Rect(x0, y0, x1, y1, kFloor);
    DrawLines(c, Trace_CourtPixel, false);

    const TraceGame* game = GameOf(trace, frame.game);
    // The band is painted after the floor and lines, and before the figures, so a figure near the
    // top edge can cover it.
    c.Rect(0, 0, kTraceCourtWidth, kCourtBand, kBand);
    for (int side = 0; side < 2; ++side) {
        const int left = side == 0 ? 20 : kTraceCourtWidth - 220;
        c.Rect(left, 8, left + 200, kCourtBand - 8, TeamColour(game, side, 0));
        c.Text(float(left + 100), float(kCourtBand) / 2.0f, std::to_string(frame.score[side]).c_str(), 5,
               Contrast(TeamColour(game, side, 0)));
    }
    // Rounds up, so 0.4 seconds left still shows 0:01 and 59.2 shows 1:00. A negative clock shows
    // 0:00.
    const int clock = frame.clock > 0.0f ? int(std::ceil(frame.clock)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "P%d %d:%02d", int(frame.period), clock / 60, clock % 60);
    c.Text(float(kTraceCourtWidth) / 2.0f, float(kCourtBand) / 2.0f, text, 5, kWhite);

    const float r = kPlayerRadius * kCourtScale;
    // Referees come first, then players, then the ball, so that the ball stays visible on top of a
    // player.
    for (int i = 0; i < frame.refereeCount; ++i) {
        const TraceReferee& ref = frame.referees[i];
        int px, py;
        Trace_CourtPixel(ref.x, ref.z, &px, &py);
        c.Disc(float(px), float(py), r, kWhite);
        c.Disc(float(px), float(py), r, kBlack, 3.0f);
        c.Text(float(px), float(py), std::to_string(ref.number).c_str(), 3, kBlack);
    }
    for (int i = 0; i < frame.playerCount; ++i) {
        const TracePlayer& p = frame.players[i];
        int px, py;
        Trace_CourtPixel(p.x, p.z, &px, &py);
        const uint32_t fill = TeamColour(game, p.side, 0);
        // The fill comes first, then a ring in the alternate colour inside its edge, then a thin
        // black ring just outside it. The number goes on last.
        c.Disc(float(px), float(py), r, fill);
        c.Disc(float(px), float(py), r, TeamColour(game, p.side, 1), 3.0f);
        c.Disc(float(px), float(py), r + 1.5f, kBlack, 1.5f);
        c.Text(float(px), float(py), Jersey(p.jersey).c_str(), 3, Contrast(fill));
    }
    // The ball is drawn if the frame marks it as on the court. Its second coordinate plays no part
    // in this view from above.
    if (frame.ballFlags & kGameTraceBallOnCourt) {
        int px, py;
        Trace_CourtPixel(frame.ball[0], frame.ball[2], &px, &py);
        c.Disc(float(px), float(py), kBallRadius * kCourtScale, kBall);
        c.Disc(float(px), float(py), kBallRadius * kCourtScale, kBlack, 1.5f);
    }
    return pic;
}

GsPicture Trace_DrawShotChart(const Trace& trace, int game)
{
    GsPicture pic = Blank(kTraceChartWidth, kTraceChartHeight, kOutside);
    const Canvas c{&pic};
    const TraceGame* g = GameOf(trace, game);
    for (int side = 0; side < 2; ++side) {
        int x0, y0, x1, y1;
        // The baseline is at the top of the panel, so the corner at +kCourtHalfLength gives the
        // upper edge and z = 0 the lower one.
        Trace_ChartPixel(side, 1, -kCourtHalfWidth, kCourtHalfLength, &x0, &y0);
        Trace_ChartPixel(side, 1, kCourtHalfWidth, 0.0f, &x1, &y1);
        c.Rect(x0, y0, x1, y1, kFloor);
        // Direction 1 leaves the court unfolded, as DrawLines already draws the half at +z.
        DrawLines(c, [side](float x, float z, int* px, int* py) { Trace_ChartPixel(side, 1, x, z, px, py); }, true);
        const int left = side * kChartPanel;
        c.Rect(left + 10, 4, left + kChartPanel - 10, kChartBand - 4, TeamColour(g, side, 0));
        int made = 0, taken = 0;
        // One-point shots are left out of the count here and of the marks below, so the two agree.
        // With 3 of 7 made the panel shows "3-7".
        for (const TraceShot& s : trace.shots)
            if (s.game == game && s.side == side && s.points > 1) {
                ++taken;
                made += s.made;
            }
        char text[32];
        std::snprintf(text, sizeof text, "%d-%d", made, taken);
        c.Text(float(left + kChartPanel / 2), float(kChartBand) / 2.0f, text, 4, Contrast(TeamColour(g, side, 0)));
    }
    const float r = 9.0f;
    for (const TraceShot& s : trace.shots) {
        if (s.game != game || s.points < 2)
            continue;
        int px, py;
        // The shot's own direction folds it onto the half drawn, whichever end the team was
        // attacking.
        Trace_ChartPixel(s.side, s.direction, s.x, s.z, &px, &py);
        const uint32_t colour = TeamColour(g, s.side, 0);
        if (s.made) {
            c.Disc(float(px), float(py), r, colour);
            c.Disc(float(px), float(py), r, kBlack, 1.5f);
        } else {
            // A miss is a cross drawn twice: black at width 5, then the team colour at width 3,
            // which leaves a black edge around it.
            c.Line(float(px) - r, float(py) - r, float(px) + r, float(py) + r, kBlack, 5);
            c.Line(float(px) - r, float(py) + r, float(px) + r, float(py) - r, kBlack, 5);
            c.Line(float(px) - r, float(py) - r, float(px) + r, float(py) + r, colour, 3);
            c.Line(float(px) - r, float(py) + r, float(px) + r, float(py) - r, colour, 3);
        }
    }
    return pic;
}
