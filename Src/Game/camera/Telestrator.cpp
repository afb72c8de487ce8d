/*
 * Draws a circle and a cross over the picture, each appearing as if drawn by hand. Tele_Start
 * stores the view that places marks and clears old ones, so marks are added after it. Adding a
 * mark projects its world point once to a fixed screen position and sets its clock to 0;
 * Tele_Update advances the clocks, and Tele_Draw works out from them how much of each stroke to
 * show. A clock of -1 means there is no mark.
 */
#include "Game/camera/Telestrator.h"

#include <cmath>
#include <cstring>

#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktexture.h"

Telestrator g_Telestrator;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRimSteps = 37;          // rim points 1..38 overlap by one step
constexpr float kCircleSeconds = 0.9f;
constexpr float kStrokeSeconds = 0.15f;
constexpr float kSecondStrokeAt = 0.25f;
constexpr const char* kCircleTextures[4] = {"telecircle1", "telecircle2", "telecircle3", "telecircle4"};

void InitMaterial(ZkMaterial* m, const char* texture)
{
    ZkMaterial_Init(m);
    ZkMaterial_SetBlendMode(m, kZkBlendAlpha);
    ZkMaterial_SetDepthTest(m, kZkDepthTestAlways);   // the marks lie over the picture
    ZkMaterial_SetDepthWrite(m, 0);
    // If the texture is not found, the material stays without one and the mark is still drawn.
    if (auto* t = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), texture)))
        ZkMaterial_SetTexture(m, t);
}

void Project(const float world[3], float out[3])
{
    // Uses the view stored by Tele_Start, not the current one, so a mark keeps its screen place
    // when the camera moves on.
    ZkView_WorldToScreen(&g_Telestrator.placementView, world, out);
    out[2] = kTeleDepth;
}

// m = translate(centre) x scale(s) x rotate(angle about the view axis).
void MarkMatrix(const float centre[3], float scale, float angle, float m[16])
{
    const float c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    const float mm[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, centre[0], centre[1], centre[2], 1};
    std::memcpy(m, mm, sizeof mm);
}

void TexVertex(const float p[3])
{
    // Maps the mark's square from -1..1 to texture coordinates 0..1.
    ZkPrim_SetTexCoord(p[0] * 0.5f + 0.5f, p[1] * 0.5f + 0.5f);
    ZkPrim_VertexV(p);
}

void BeginMark(ZkMaterial* material, const float m[16])
{
    ZkPrim_Begin(material);
    ZkPrim_SetMatrix(m);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(kTeleColor);
}

// One stroke of the circle: steps 10-degree wedges of the fan.
void DrawFan(ZkMaterial* material, const float m[16], int steps)
{
    if (steps <= 0)
        return;
    float centre[3], rim[3];
    Tele_RimPoint(0, centre);
    BeginMark(material, m);
    // The strip alternates rim and centre points. One step sends rim 1, centre, rim 2, centre: one
    // visible wedge and one triangle of no area.
    for (int i = 0; i < steps; ++i) {
        Tele_RimPoint(i + 1, rim);
        TexVertex(rim);
        TexVertex(centre);
    }
    Tele_RimPoint(steps + 1, rim);
    TexVertex(rim);
    // The closing vertex needs its own call to end the strip, so the centre's texture coordinate
    // is set by hand.
    ZkPrim_SetTexCoord(0.5f, 0.5f);
    ZkPrim_LastVertexV(centre);
    ZkPrim_End();
}

void DrawStroke(const float m[16], float f, float v0, float v1)
{
    // The quad's right edge and its texture edge advance together, so the stroke is uncovered, not
    // stretched: at f = 0.5 it ends at x = 0 with half the texture shown.
    const float x1 = 2.0f * f - 1.0f;
    BeginMark(&g_Telestrator.crossMaterial, m);
    ZkPrim_SetTexCoord(0, v0);
    ZkPrim_Vertex(-1, -0.5f, 0);
    ZkPrim_SetTexCoord(f, v0);
    ZkPrim_Vertex(x1, -0.5f, 0);
    ZkPrim_SetTexCoord(0, v1);
    ZkPrim_Vertex(-1, 0.5f, 0);
    ZkPrim_SetTexCoord(f, v1);
    ZkPrim_LastVertex(x1, 0.5f, 0);
    ZkPrim_End();
}

void DrawCircle()
{
    const TeleCircle& c = g_Telestrator.circle;
    if (c.clock == -1.0f)
        return;
    int first = 0, second = 0;
    Tele_CircleSteps(c.clock, &first, &second);
    float m[16];
    MarkMatrix(c.centre, c.radius, float(c.turn) * (2.0f * kPi / 65536.0f), m);
    // Styles 0 and 2 are the first of two neighbouring materials, one for each stroke of the
    // circle.
    const int style = c.style == 2 ? 2 : 0;
    DrawFan(&g_Telestrator.circleMaterials[style], m, first);
    DrawFan(&g_Telestrator.circleMaterials[style + 1], m, second);
}

void DrawCross()
{
    const TeleCross& x = g_Telestrator.cross;
    if (x.clock == -1.0f)
        return;
    float first = 0, second = 0;
    Tele_CrossFractions(x.clock, &first, &second);
    float m[16];
    // The strokes cross at 45 and 135 degrees. The first takes the upper half of the texture's v
    // range, 0 to 0.5, and the second the rest.
    MarkMatrix(x.centre, x.size, kPi / 4.0f, m);
    if (first > 0)
        DrawStroke(m, first, 0.0f, 0.5f);
    if (second > 0) {
        MarkMatrix(x.centre, x.size, 3.0f * kPi / 4.0f, m);
        DrawStroke(m, second, 0.5f, 1.0f);
    }
}

float StrokeFraction(float t)
{
    if (t <= 0)
        return 0;
    // Starts slowly and speeds up: after 0.1 of 0.15 s the stroke is 1 - cos(60 degrees) = 0.5
    // drawn.
    const float f = 1.0f - std::cos(t / kStrokeSeconds * (kPi / 2.0f));
    return t >= kStrokeSeconds || f > 1.0f ? 1.0f : f;
}

void ClearMarks()
{
    g_Telestrator.circle.clock = -1.0f;
    g_Telestrator.cross.clock = -1.0f;
}

} // namespace

void Tele_RimPoint(int i, float out[3])
{
    out[2] = 0;
    if (i <= 0 || i > 38) {
        out[0] = out[1] = 0;
        return;
    }
    // The ray at (i - 1) x 10 degrees where it meets the square of half-side 1.
    const float a = float((i - 1) % 36) * (kPi / 18.0f);
    const float c = std::cos(a), s = std::sin(a);
    // Pushes the point out to the square's edge so that the fan covers the whole texture: at 40
    // degrees (0.77, 0.64) becomes (1, 0.84). The larger of the two is at least 0.7, so the
    // division is sound.
    const float k = 1.0f / std::fmax(std::fabs(c), std::fabs(s));
    out[0] = c * k;
    out[1] = s * k;
}

// Shares one accelerating count between two strokes of at most 37 steps. At 0.45 s the count is
// 23, so the first stroke has 23 steps and the second none; at 0.75 s it is 58, giving 37 and 58 -
// 39 = 19.
void Tele_CircleSteps(float clock, int* first, int* second)
{
    int n = 78;
    if (clock <= kCircleSeconds)
        n = int(std::floor((1.0f - std::cos(clock / kCircleSeconds * (kPi / 2.0f))) * 78.0f + 1.0f));
    *first = n < kRimSteps ? n : kRimSteps;
    const int rest = n - 39;
    *second = (n > kRimSteps || clock > kCircleSeconds) && rest > 0 ? (rest < kRimSteps ? rest : kRimSteps) : 0;
}

// The second stroke waits for 0.25 s, a pause of 0.1 s after the first is complete; both are whole
// from 0.4 s on.
void Tele_CrossFractions(float clock, float* first, float* second)
{
    *first = StrokeFraction(clock);
    *second = *first >= 1.0f && clock >= kSecondStrokeAt ? StrokeFraction(clock - kSecondStrokeAt) : 0.0f;
}

void Tele_Init()
{
    std::memset(&g_Telestrator, 0, sizeof g_Telestrator);
    // Must follow the memset, since a clock of 0 would mean a mark that has just begun.
    ClearMarks();
    for (int i = 0; i < 4; ++i)
        InitMaterial(&g_Telestrator.circleMaterials[i], kCircleTextures[i]);
    InitMaterial(&g_Telestrator.crossMaterial, "telex");
    ZkView_InitPerspective(&g_Telestrator.placementView);
    ZkView_InitScreen(&g_Telestrator.screenView, 640.0f, 448.0f, 1.0f, 1000.0f);
}

void Tele_Start(const ZkView* view)
{
    g_Telestrator.active = 1;
    ClearMarks();
    // With no view given, the placement view from before stays in use.
    if (view)
        std::memcpy(&g_Telestrator.placementView, view, sizeof *view);
}

void Tele_End()
{
    g_Telestrator.active = 0;
    ClearMarks();
}

// There is one circle, so a new one replaces the old and restarts its drawing.
void Tele_AddCircle(const float world[3], float radius)
{
    TeleCircle& c = g_Telestrator.circle;
    Project(world, c.centre);
    c.radius = radius;
    c.clock = 0;
    // A random whole degree from 0 to 360 in 16-bit angle units: 90 gives 16384.
    c.turn = int32_t(ZkRandom_NextGlobal() % 361 * 65536 / 360);
    c.style = int32_t(ZkRandom_NextGlobal() & 1) * 2;
}

void Tele_AddCross(const float world[3], float size)
{
    TeleCross& x = g_Telestrator.cross;
    Project(world, x.centre);
    x.size = size;
    x.clock = 0;
}

void Tele_Update(float dt)
{
    // The exact comparison works because -1 is only ever assigned. A finished mark keeps counting
    // and stays fully drawn until it is cleared or replaced.
    if (g_Telestrator.circle.clock != -1.0f)
        g_Telestrator.circle.clock += dt;
    if (g_Telestrator.cross.clock != -1.0f)
        g_Telestrator.cross.clock += dt;
}

void Tele_Draw()
{
    if (!g_Telestrator.active)
        return;
    ZkView saved;
    // The marks are drawn in the 640 x 448 screen view; the caller's view is put back afterwards
    // so that later drawing is unaffected.
    ZkView_CopyCurrent(&saved);
    ZkView_Apply(&g_Telestrator.screenView);
    DrawCircle();
    DrawCross();
    ZkView_Apply(&saved);
}

int Tele_IsActive() { return g_Telestrator.active ? 1 : 0; }
