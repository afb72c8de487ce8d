#include "lib/indicator_art.h"

#include <cmath>

#include "Game/core/zkres.h"
#include "Game/gfx/zkmesh.h"
#include "lib/scene_sample.h"
#include "lib/scene_writer.h"
#include "lib/texture_writer.h"

namespace {

constexpr float kPi = 3.14159265358979f;

SceneVertex Vertex(float x, float y, float z, const uint8_t rgba[4])
{
    SceneVertex v;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    for (int i = 0; i < 4; ++i)
        v.color[i] = rgba[i];
    return v;
}

// A scene of one node whose unlit mesh is the strips.
SceneDesc OneNode(const std::string& scene, const std::string& node, std::vector<SceneStrip> strips, float radius)
{
    SceneDesc d;
    d.name = scene;
    SceneMesh mesh = SceneSample_Mesh(scene + "_mesh", kZkMeshUnlit, 1);
    mesh.sphere[3] = radius;
    SceneBatch b;
    b.strips = std::move(strips);
    mesh.batches = {b};
    d.meshes = {mesh};
    SceneNode n;
    n.name = node;
    n.meshName = mesh.name;
    d.nodes = {n};
    SceneMaterial m;
    m.name = scene + "_paint";
    d.materials = {m};
    return d;
}

// A flat ring on the floor from r0 to r1.
SceneStrip Ring(float r0, float r1, int segments, const uint8_t rgba[4])
{
    SceneStrip s;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * float(i) / float(segments);
        s.vertices.push_back(Vertex(r0 * std::cos(a), 0, r0 * std::sin(a), rgba));
        s.vertices.push_back(Vertex(r1 * std::cos(a), 0, r1 * std::sin(a), rgba));
    }
    return s;
}

// A four-pointed star on the floor: points of 42 cm, notches of 12.
SceneStrip Star(const uint8_t rgba[4], const uint8_t tips[4])
{
    SceneStrip s;
    for (int i = 0; i <= 8; ++i) {
        const float a = 2 * kPi * float(i) / 8.0f;
        const float r = (i % 2) ? 20.0f : 42.0f;
        s.vertices.push_back(Vertex(0, 0, 0, rgba));
        s.vertices.push_back(Vertex(r * std::cos(a), 0, r * std::sin(a), (i % 2) ? rgba : tips));
    }
    return s;
}

// 32-bit linear texture of size w x h from a function giving RGBA (alpha on
// the GS scale).
template <class Fn>
TextureImage Texture(const std::string& name, int w, int h, Fn fn)
{
    TextureImage t;
    t.name = name;
    t.width = uint16_t(w);
    t.height = uint16_t(h);
    t.bitsPerPixel = 32;
    t.flags = 0x0008;   // its alpha shapes it
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = fn(float(x) + 0.5f, float(y) + 0.5f);
            for (int i = 0; i < 4; ++i)
                t.pixels.push_back(uint8_t(c >> (8 * i)));
        }
    return t;
}

uint32_t Rgba(int r, int g, int b, int a) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }

// Coverage of a band of width `half` x 2 around distance 0, softened over a
// pixel.
int Cover(float d, float half)
{
    const float v = half + 0.5f - std::fabs(d);
    return v <= 0 ? 0 : (v >= 1 ? 0x80 : int(v * 0x80));
}

int Inside(float d)
{
    const float v = 0.5f - d;
    return v <= 0 ? 0 : (v >= 1 ? 0x80 : int(v * 0x80));
}

float Segment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    float t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float ex = ax + t * dx - px, ey = ay + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// A pixel of a button glyph in its 32 x 32 cell: a dark disc with a symbol
// in its colour.
uint32_t GlyphPixel(float x, float y, int symbol, uint32_t rgb)
{
    {
        const float cx = x - 16, cy = y - 16, r = std::sqrt(cx * cx + cy * cy);
        const int disc = Inside(r - 14.5f);
        float d = 100;
        switch (symbol) {
        case 0: d = std::fmin(Segment(x, y, 10, 10, 22, 22), Segment(x, y, 22, 10, 10, 22)); break;   // cross
        case 1: d = std::fabs(r - 6.5f); break;                                                      // circle
        case 2: d = std::fabs(std::fmax(std::fabs(cx), std::fabs(cy)) - 6.0f); break;                 // square
        case 3:                                                                                       // triangle
            d = std::fmin(std::fmin(Segment(x, y, 16, 8, 24, 22), Segment(x, y, 24, 22, 8, 22)), Segment(x, y, 8, 22, 16, 8));
            break;
        case 4: d = std::fmin(Segment(x, y, 12, 9, 12, 23), Segment(x, y, 12, 23, 21, 23)); break;     // L
        default: d = std::fmin(std::fmin(Segment(x, y, 11, 9, 11, 23), Segment(x, y, 11, 9, 19, 12)),  // R
                               std::fmin(Segment(x, y, 19, 12, 11, 16), Segment(x, y, 13, 16, 21, 23)));
            break;
        }
        const int mark = Cover(d, 1.3f);
        if (!disc)
            return 0u;
        const int k = mark;
        auto mix = [&](int a, int b) { return (a * (0x80 - k) + b * k) / 0x80; };
        return Rgba(mix(30, int(rgb & 0xFF)), mix(30, int(rgb >> 8 & 0xFF)), mix(34, int(rgb >> 16 & 0xFF)), disc);
    }
}

TextureImage Glyph(const std::string& name, int symbol, uint32_t rgb)
{
    return Texture(name, 32, 32, [&](float x, float y) { return GlyphPixel(x, y, symbol, rgb); });
}

// A textured quad from (x0, y0) to (x1, y1) in the overlay's plane, the
// texture's u0..u1 across it.
SceneStrip TexturedQuad(float x0, float y0, float x1, float y1, float u0, float u1)
{
    const uint8_t white[4] = {128, 128, 128, 128};
    SceneStrip s;
    // In front of the overlay view's eye, which stands in the plane z = 0.
    const float z = 100;
    s.vertices = {Vertex(x0, y0, z, white), Vertex(x1, y0, z, white), Vertex(x0, y1, z, white),
                  Vertex(x1, y1, z, white)};
    s.vertices[0].uv[0] = s.vertices[2].uv[0] = u0;
    s.vertices[1].uv[0] = s.vertices[3].uv[0] = u1;
    s.vertices[0].uv[1] = s.vertices[1].uv[1] = 0;
    s.vertices[2].uv[1] = s.vertices[3].uv[1] = 1;
    return s;
}

// The instant replay's art: the ball marker "ballindi" (node "ball", a ring
// on the floor), the overlay scene "ReplayControl" whose node "REPLAY" holds
// a stripe, the replay icons, the button icons and the bars (hidden), and
// the textures "replayicons" and "buttonicons".
bool AddReplayArt(PackageWriter* w, std::string* error)
{
    const uint8_t yellow[4] = {128, 120, 20, 128};
    SceneDesc marker = OneNode("ballindi", "ball", {Ring(14, 20, 24, yellow)}, 25);
    if (!SceneWriter_AddScene(w, ZkRes_FourCC("SCNE"), marker, error))
        return false;

    SceneDesc overlay;
    overlay.name = "ReplayControl";
    SceneMesh mesh = SceneSample_Mesh("replay_mesh", kZkMeshUnlit, 1);
    mesh.sphere[2] = 100;
    mesh.sphere[3] = 120;
    const char* const materials[] = {"c_stripe", "m_replayicons", "m_buttonicons", "z_bars"};
    // The screen gives the materials their textures.
    const char* const textures[] = {"", "", "", ""};
    // In the node's units: scaled by 1.5 and flipped (y up) about (320, 400).
    const float quads[4][6] = {
        {-100, -14, 100, 14, 0.0f, 0.0625f},   // the stripe: the icons' first column
        {-96, -10, -16, 10, 0.0f, 1.0f},       // rewind, pause and play
        {16, -10, 96, 10, 0.0f, 1.0f},         // L1, CROSS, R1
        {-100, -18, 100, -14, 0.0f, 1.0f},
    };
    for (uint32_t i = 0; i < 4; ++i) {
        overlay.materials.push_back(SceneSample_Material(materials[i], textures[i]));
        SceneBatch b;
        b.material = i;
        b.strips = {TexturedQuad(quads[i][0], quads[i][1], quads[i][2], quads[i][3], quads[i][4], quads[i][5])};
        mesh.batches.push_back(b);
    }
    overlay.meshes = {mesh};
    SceneNode node;
    node.name = "REPLAY";
    node.meshName = mesh.name;
    overlay.nodes = {node};
    if (!SceneWriter_AddScene(w, ZkRes_FourCC("SCNE"), overlay, error))
        return false;

    const uint32_t txtr = ZkRes_FourCC("TXTR");
    // Three icons side by side: rewind, pause, play.
    TextureWriter_AddTexture(w, txtr, Texture("replayicons", 64, 16, [](float x, float y) {
                                 const int icon = int(x) / 21;
                                 const float u = x - float(icon) * 21.0f - 10.5f, v = y - 8.0f;
                                 float d = 100;
                                 if (icon == 0)
                                     d = std::fmin(std::fabs(v) - (u + 6.0f) * 0.6f, std::fabs(u) - 6.0f);
                                 else if (icon == 1)
                                     d = std::fmin(std::fabs(std::fabs(u) - 3.0f) - 1.5f, 100.0f);
                                 else
                                     d = std::fmax(std::fabs(v) - (6.0f - u) * 0.6f, std::fabs(u) - 6.0f);
                                 if (std::fabs(v) > 6.0f)
                                     d = 100;
                                 return Rgba(240, 240, 240, Inside(d));
                             }));
    // L1, CROSS and R1 as small discs.
    TextureWriter_AddTexture(w, txtr, Texture("buttonicons", 64, 16, [](float x, float y) {
                                 const int icon = int(x) / 21;
                                 const float u = x - float(icon) * 21.0f - 10.5f, v = y - 8.0f;
                                 const float r = std::sqrt(u * u + v * v);
                                 const uint32_t rgb = icon == 1 ? Rgba(110, 140, 240, 0) : Rgba(220, 220, 220, 0);
                                 return (rgb & 0xFFFFFFu) | uint32_t(Inside(r - 7.0f)) << 24;
                             }));
    return true;
}


// The HUD's art: the shot clock's plate "shotclock" and its digits
// "shotclkfont" (ten white seven-segment digits, four to a row in bands of
// 0.33 of the height, which the display tints), two small court pictures
// for the play calls and the play-call buttons "playcallicons" (cross,
// circle, square and triangle in the top row's quarters).
void AddHudArt(PackageWriter* w)
{
    const uint32_t txtr = ZkRes_FourCC("TXTR");
    TextureWriter_AddTexture(w, txtr, Texture("shotclock", 64, 32, [](float x, float y) {
                                 const float dx = std::fmax(std::fabs(x - 32) - 26, 0.0f);
                                 const float dy = std::fmax(std::fabs(y - 16) - 10, 0.0f);
                                 const float d = std::sqrt(dx * dx + dy * dy) - 5.0f;
                                 const int inside = Inside(d);
                                 const int edge = Cover(d + 1.5f, 1.0f);
                                 return edge ? Rgba(150, 150, 150, edge) : Rgba(16, 16, 18, inside ? 0x70 : 0);
                             }));
    // Segments a to g of each digit, bit 0 the top bar.
    static const uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    TextureWriter_AddTexture(w, txtr, Texture("shotclkfont", 128, 128, [](float x, float y) {
                                 const int col = int(x) / 32;
                                 const float v = y / 128.0f;
                                 const int row = v < 0.33f ? 0 : (v < 0.66f ? 1 : 2);
                                 const int digit = row * 4 + col;
                                 if (digit > 9)
                                     return 0u;
                                 const float bands[4] = {0.0f, 0.33f, 0.66f, 1.0f};
                                 const float cy = (bands[row] + bands[row + 1]) * 64.0f;
                                 const float u = x - (float(col) * 32 + 16), t = y - cy;
                                 // The digit's box: 16 wide, 28 high.
                                 const float l = -8, r = 8, top = -14, mid = 0, bot = 14;
                                 const float segs[7][4] = {{l, top, r, top}, {r, top, r, mid}, {r, mid, r, bot},
                                                           {l, bot, r, bot}, {l, mid, l, bot}, {l, top, l, mid},
                                                           {l, mid, r, mid}};
                                 float d = 100;
                                 for (int k = 0; k < 7; ++k)
                                     if (kSegments[digit] >> k & 1)
                                         d = std::fmin(d, Segment(u, t, segs[k][0], segs[k][1], segs[k][2], segs[k][3]));
                                 return Rgba(255, 255, 255, Cover(d, 1.8f));
                             }));
    // A half court (1) and a whole court (2) in lines on the floor's colour.
    for (int kind = 1; kind <= 2; ++kind) {
        const std::string name = "playcallcourt" + std::to_string(kind);
        TextureWriter_AddTexture(w, txtr, Texture(name, 64, 64, [kind](float x, float y) {
                                     float d = std::fmin(std::fmin(std::fabs(x - 3), std::fabs(x - 61)),
                                                         std::fmin(std::fabs(y - 3), std::fabs(y - 61)));
                                     const float by = kind == 1 ? 54.0f : 32.0f;
                                     const float key = std::fmax(std::fabs(x - 32) - 8, 0.0f);
                                     d = std::fmin(d, std::fabs(std::sqrt((x - 32) * (x - 32) + (y - by) * (y - by)) - 8));
                                     if (kind == 2)
                                         d = std::fmin(d, std::fabs(y - 32));
                                     if (y > 61 - 18 && key == 0)
                                         d = std::fmin(d, std::fmin(std::fabs(x - 24), std::fabs(x - 40)));
                                     const int line = Cover(d, 0.8f);
                                     return line ? Rgba(240, 240, 240, 0x80) : Rgba(170, 120, 70, 0x80);
                                 }));
    }
    // The four slots' buttons at u 0, 0.75, 0.5 and 0.25.
    TextureWriter_AddTexture(w, txtr, Texture("playcallicons", 128, 128, [](float x, float y) {
                                 if (y >= 32)
                                     return 0u;
                                 static const int kSymbol[4] = {0, 3, 1, 2};   // by quarter
                                 static const uint32_t kColour[4] = {0xF0A080u, 0x80E080u, 0x8080F0u, 0xE090E0u};
                                 const int q = int(x) / 32;
                                 return GlyphPixel(x - float(q) * 32, y, kSymbol[q], kColour[q]);
                             }));
}
} // namespace

bool IndicatorArt_BuildPackage(PackageWriter* w, std::string* error)
{
    const uint8_t gold[4] = {128, 104, 24, 128}, white[4] = {128, 128, 128, 128};
    const uint8_t red[4] = {128, 24, 20, 128}, green[4] = {40, 128, 48, 128}, pale[4] = {100, 128, 100, 128};
    std::vector<SceneDesc> scenes;
    scenes.push_back(OneNode("posicon", "marker", {Star(gold, white)}, 45));
    scenes.push_back(OneNode("floor_target", "target", {Ring(30, 40, 24, red), Ring(0, 8, 12, red)}, 45));
    {
        // Two crossed arrows, so that the target reads from every side.
        std::vector<SceneStrip> strips;
        for (float turn : {0.0f, kPi / 2}) {
            const float c = std::cos(turn), s = std::sin(turn);
            auto at = [&](float u, float y, const uint8_t* col) { return Vertex(u * c, y, u * s, col); };
            SceneStrip shaft;
            shaft.vertices = {at(-5, 40, green), at(5, 40, green), at(-5, 18, green), at(5, 18, green)};
            SceneStrip head;
            head.vertices = {at(-14, 18, green), at(14, 18, green), at(0, 0, pale)};
            strips.push_back(shaft);
            strips.push_back(head);
        }
        scenes.push_back(OneNode("player_target", "group1", strips, 45));
    }
    for (const SceneDesc& d : scenes)
        if (!SceneWriter_AddScene(w, ZkRes_FourCC("SCNE"), d, error))
            return false;

    const uint32_t txtr = ZkRes_FourCC("TXTR");
    TextureWriter_AddTexture(w, txtr, Texture("indcircle", 64, 64, [](float x, float y) {
                                 const float r = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32));
                                 return Rgba(255, 255, 255, Cover(r - 27.0f, 3.0f));
                             }));
    TextureWriter_AddTexture(w, txtr, Texture("staminabar", 64, 16, [](float x, float y) {
                                 const bool edge = x < 2 || x > 62 || y < 2 || y > 14;
                                 return edge ? Rgba(235, 235, 235, 0x80) : Rgba(20, 20, 24, 0x58);
                             }));
    // The arrow points at the top of the texture: the quad turns it toward
    // the player.
    TextureWriter_AddTexture(w, txtr, Texture("offscreen", 32, 32, [](float x, float y) {
                                 float d = 100;
                                 if (y >= 3 && y <= 19) {
                                     const float half = (y - 3) * 0.75f;
                                     d = std::fabs(x - 16) - half;
                                 }
                                 if (y > 19 && y <= 29)
                                     d = std::fabs(x - 16) - 4.5f;
                                 return Rgba(255, 255, 255, Inside(d));
                             }));
    // The telestrator's marker strokes, white to take the marks' colour:
    // two rings a circle draws in turn (a second, thinner pass over the
    // first), in two weights of pen, and the cross's two strokes, one in each
    // half of "telex".
    const struct {
        const char* name;
        float radius, width;
    } rings[] = {{"telecircle1", 26.0f, 3.0f}, {"telecircle2", 24.5f, 1.5f},
                 {"telecircle3", 25.0f, 4.0f}, {"telecircle4", 27.0f, 2.0f}};
    for (const auto& ring : rings)
        TextureWriter_AddTexture(w, txtr, Texture(ring.name, 64, 64, [ring](float x, float y) {
                                     const float r = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32));
                                     return Rgba(255, 255, 255, Inside(std::fabs(r - ring.radius) - ring.width));
                                 }));
    TextureWriter_AddTexture(w, txtr, Texture("telex", 64, 32, [](float x, float y) {
                                 const float row = y < 16 ? 8.0f : 24.0f;
                                 const float half = 3.0f - std::fabs(x - 32) / 32.0f;
                                 return Rgba(255, 255, 255, Inside(std::fabs(y - row) - half));
                             }));
    struct G {
        const char* name;
        int symbol;
        uint32_t rgb;
    };
    const G glyphs[] = {
        {"select1_button", 0, 0xF0A070}, {"select2_button", 1, 0x5050F0}, {"help_button", 2, 0xD080E0},
        {"back_button", 3, 0x70E070},    {"l_graphictrigger", 4, 0xE0E0E0}, {"r_graphictrigger", 5, 0xE0E0E0},
    };
    for (const G& g : glyphs)
        TextureWriter_AddTexture(w, txtr, Glyph(g.name, g.symbol, g.rgb));
    AddHudArt(w);
    return AddReplayArt(w, error);
}
