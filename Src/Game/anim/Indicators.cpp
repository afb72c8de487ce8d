/*
 * Draws the on-court markers, target signs, off-screen arrows, player labels and pass glyphs.
 * Ind_Init looks up the resources into g_IndicatorState, which the drawing functions read. Markers
 * and circles are drawn in the current view, while arrows, labels and glyphs are first projected
 * through it and then drawn in a separate screen view. The two Ind_Show functions only store a
 * request, which the matching draw function uses up. Latches live outside that state and survive
 * Ind_Clear.
 */
#include "Game/anim/Indicators.h"

#include <cstring>

#include "Game/anim/PlayerModels.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterRatings.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/teamai/UserControl.h"

IndicatorState g_IndicatorState = {};
IndicatorLatch g_IndicatorLatch[kIndLatchCount] = {};

namespace {

constexpr uint32_t kScne = ZkRes_FourCC("SCNE");
constexpr uint32_t kTxtr = ZkRes_FourCC("TXTR");
constexpr uint32_t kFont = ZkRes_FourCC("FONT");
constexpr const char* kGroup = "GAMEDATA";
constexpr float kFloorHeight = 2.0f;
constexpr float kCircleHalf = 45.72f;   // a 91.44 cm square
constexpr float kArrowMargin = 64.0f;
constexpr float kArrowSize = 22.0f;
constexpr float kLabelDepth = 128.0f;
constexpr uint32_t kFillTop = 0x803cce31u;
constexpr uint32_t kFillBottom = 0x80128a08u;
// Sizes the stack array in DrawNode; a mesh with more joints is not drawn at all.
constexpr int kMaxMarkerJoints = 8;

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

ZkScene* FindScene(const char* name)
{
    return static_cast<ZkScene*>(ZkRes_FindItem(kGroup, kScne, name));
}

ZkSceneNode* FirstNode(ZkScene* s) { return s && s->nodeCount ? &s->nodes[0] : nullptr; }

ZkSceneNode* NodeNamed(ZkScene* s, const char* name)
{
    // The null test sits in the loop condition, so a missing scene simply finds nothing.
    for (uint32_t i = 0; s && i < s->nodeCount; ++i)
        if (s->nodes[i].name && ZkString_CompareSensitive(s->nodes[i].name, name) == 0)
            return &s->nodes[i];
    return nullptr;
}

void WhiteMaterials(ZkScene* s)
{
    static const float kWhite[4] = {1, 1, 1, 1};
    ZkScene_SetMaterialColors(s, kWhite);
}

bool Hidden() { return Model_GetHideIndicatorsFlag() != 0; }

// The point on the screen through a copy of the current view: x, y in
// pixels, w negative behind the camera.
bool Project(const float point[3], float out[3])
{
    const ZkView* current = ZkView_GetCurrent();
    if (!current)
        return false;
    ZkView copy;
    std::memcpy(&copy, current, sizeof copy);
    ZkView_WorldToScreen(&copy, point, out);
    return true;
}

bool InFront(const float s[3])
{
    // The bounds are strict: a point exactly on a screen edge counts as outside.
    return s[2] > 0.0f && s[0] > 0.0f && s[0] < kIndScreenWidth && s[1] > 0.0f && s[1] < kIndScreenHeight;
}

// A node's mesh placed by `matrix` (its joints at rest under it).
void DrawNode(ZkSceneNode* node, const float matrix[16])
{
    ZkMesh* mesh = node ? node->mesh.Get() : nullptr;
    const ZkView* view = ZkView_GetCurrent();
    if (!mesh || !view || !node->jointMatrices || mesh->jointCount > kMaxMarkerJoints)
        return;
    float locals[16 * kMaxMarkerJoints];
    for (uint32_t j = 0; j < mesh->jointCount; ++j)
        std::memcpy(locals + 16 * j, kIdentity, sizeof kIdentity);
    // The matrix must be in the node first, as the joint matrices are computed from the node's
    // copy.
    std::memcpy(node->matrix, matrix, sizeof node->matrix);
    ZkMesh_ComputeJointMatrices(mesh, node->jointMatrices.Get(), locals, node->matrix);
    if (ZkSceneNode_IsVisible(node, view))
        ZkMesh_Draw(mesh, node->jointMatrices.Get(), node->materials.Get(), node->shapeWeights.Get(), node->orMask,
                    node->andMask);
}

void Quad(float x0, float y0, float x1, float y1, float z)
{
    // The corners go in zigzag order, so the first three and the last three each form a triangle.
    ZkPrim_SetTexCoord(0, 0);
    ZkPrim_Vertex(x0, y0, z);
    ZkPrim_SetTexCoord(1, 0);
    ZkPrim_Vertex(x1, y0, z);
    ZkPrim_SetTexCoord(0, 1);
    ZkPrim_Vertex(x0, y1, z);
    ZkPrim_SetTexCoord(1, 1);
    ZkPrim_LastVertex(x1, y1, z);
}

// Drawing in the screen view, the caller's view restored after.
struct ScreenScope {
    ZkView saved;
    ScreenScope()
    {
        // Project reads the current view, so it must be called before a scope is opened;
        // afterwards it would use the screen view.
        ZkView_CopyCurrent(&saved);
        ZkView_Apply(&g_IndicatorState.screenView);
    }
    ~ScreenScope() { ZkView_Apply(&saved); }
};

int WAppend(ZkWChar* out, int at, int size, const ZkWChar* s)
{
    // Stops one short of size to leave room for the terminator: a size of 64 takes 63 characters.
    // A null string only writes the terminator. The returned position is where the next append
    // starts, and at must be below size on entry.
    for (; s && *s && at < size - 1; ++s)
        out[at++] = *s;
    out[at] = 0;
    return at;
}

int NAppend(ZkWChar* out, int at, int size, const char* s)
{
    // Going through unsigned char keeps characters above 127 from being sign-extended into the
    // wide type.
    for (; s && *s && at < size - 1; ++s)
        out[at++] = ZkWChar(static_cast<unsigned char>(*s));
    out[at] = 0;
    return at;
}

} // namespace

void Ind_Init()
{
    // Clearing first means that a resource that is not found leaves its pointer null, which the
    // draw functions test.
    Ind_Clear();
    std::memset(g_IndicatorLatch, 0, sizeof g_IndicatorLatch);
    IndicatorState& s = g_IndicatorState;
    ZkScene* marker = FindScene("posicon");
    ZkScene* floor = FindScene("floor_target");
    ZkScene* player = FindScene("player_target");
    WhiteMaterials(marker);
    WhiteMaterials(floor);
    WhiteMaterials(player);
    s.ballHolderMarker = FirstNode(marker);
    s.floorTargetNode = FirstNode(floor);
    s.playerTargetNode = NodeNamed(player, "group1");
    s.playerTargetScene = player;
    s.circleTexture = static_cast<ZkTexture*>(ZkRes_FindItem(kGroup, kTxtr, "indcircle"));
    s.arrowTexture = static_cast<ZkTexture*>(ZkRes_FindItem(kGroup, kTxtr, "offscreen"));
    ZkMaterial_Init(&s.staminaBar);
    // Without this texture staminaBarBound stays 0, and Ind_DrawLabel draws the fill without its
    // frame.
    if (ZkTexture* bar = static_cast<ZkTexture*>(ZkRes_FindItem(kGroup, kTxtr, "staminabar"))) {
        ZkMaterial_SetTexture(&s.staminaBar, bar);
        s.staminaBarBound = 1;
    }
    s.font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, kFont, "help"));
    ZkText_Init(&s.label);
    ZkText_SetFont(&s.label, s.font);
    ZkText_SetShadowMode(&s.label, 1);
    ZkText_SetJustify(&s.label, kZkJustifyCentreOnPen);
    ZkView_InitScreen(&s.screenView, kIndScreenWidth, kIndScreenHeight, 1.0f, 1000.0f);
}

// Only forgets the pointers; nothing they refer to is released here.
void Ind_Clear() { std::memset(&g_IndicatorState, 0, sizeof g_IndicatorState); }

void Ind_Update(float seconds)
{
    // A full turn is 65536 units and takes three seconds, so half a second adds 10922 after the
    // fraction is dropped.
    const float turn = seconds / 3.0f * 65536.0f;
    // The mask wraps the angle: 65000 + 10922 becomes 10386.
    g_IndicatorState.spin = (g_IndicatorState.spin + uint32_t(int64_t(turn))) & 0xFFFFu;
}

void Ind_DrawBallHolderMarker(const float point[3])
{
    if (Hidden() || !g_IndicatorState.ballHolderMarker)
        return;
    float m[16];
    ZkMath_MatrixSetRotateY(m, int32_t(g_IndicatorState.spin));
    // Only x and z come from the point; the marker stays just above the floor even when the point
    // is high up.
    m[12] = point[0];
    m[13] = kFloorHeight;
    m[14] = point[2];
    DrawNode(g_IndicatorState.ballHolderMarker, m);
}

void Ind_ShowFloorTarget(float x, float z)
{
    // A second call before the draw replaces the first, so one floor target at most is shown.
    g_IndicatorState.floorTarget[0] = x;
    g_IndicatorState.floorTarget[1] = z;
    g_IndicatorState.floorTargetShown = 1;
}

void Ind_ShowPlayerTarget(float x, float z)
{
    g_IndicatorState.playerTarget[0] = x;
    g_IndicatorState.playerTarget[1] = z;
    g_IndicatorState.playerTargetShown = 1;
}

void Ind_DrawFloorTarget()
{
    IndicatorState& s = g_IndicatorState;
    if (s.floorTargetShown && !Hidden() && s.floorTargetNode) {
        float m[16];
        std::memcpy(m, kIdentity, sizeof m);
        m[12] = s.floorTarget[0];
        m[13] = kFloorHeight;
        m[14] = s.floorTarget[1];
        DrawNode(s.floorTargetNode, m);
    }
    // Cleared even when nothing was drawn, so the target must be requested again for every draw
    // and a request made while hidden does not appear later.
    s.floorTargetShown = 0;
}

void Ind_DrawPlayerTarget()
{
    IndicatorState& s = g_IndicatorState;
    if (s.playerTargetShown && !Hidden() && s.playerTargetNode) {
        float m[16];
        std::memcpy(m, kIdentity, sizeof m);
        // Drawn at one and a half times its size and at height 250, unlike the floor target.
        m[0] = m[5] = m[10] = 1.5f;
        m[12] = s.playerTarget[0];
        m[13] = 250.0f;
        m[14] = s.playerTarget[1];
        DrawNode(s.playerTargetNode, m);
    }
    s.playerTargetShown = 0;
}

bool Ind_PlaceArrow(float sx, float sy, float w, float* x, float* y, int32_t* angle)
{
    const float W = kIndScreenWidth, H = kIndScreenHeight;
    if (w < 0.0f) {
        sx = W / 2.0f - sx;
        sy = H / 2.0f - sy;
    }
    // On false the three outputs are left unset, so callers may read them only after true.
    if (sx > 0.0f && sx < W && sy > 0.0f && sy < H)
        return false;
    // The clamp keeps the arrow's centre 64 pixels inside each edge: an sx of -200 becomes 64. The
    // angle is taken from the clamped point, so it runs from the screen's centre to where the
    // arrow really sits.
    sx = sx < kArrowMargin ? kArrowMargin : (sx > W - kArrowMargin ? W - kArrowMargin : sx);
    sy = sy < kArrowMargin ? kArrowMargin : (sy > H - kArrowMargin ? H - kArrowMargin : sy);
    *x = sx;
    *y = sy;
    *angle = ZkMath_ATan2Angle(sx - W / 2.0f, H / 2.0f - sy);
    return true;
}

int Ind_DrawOffscreenArrow(int controller, float x, float z)
{
    const float point[3] = {x, 0.0f, z};
    float s[3];
    // Without a current view the result is 0, the same as for a point on the screen.
    if (!Project(point, s))
        return 0;
    float ax, ay;
    int32_t angle;
    if (!Ind_PlaceArrow(s[0], s[1], s[2], &ax, &ay, &angle))
        return 0;
    // Still 1 though no arrow is drawn: the result tells the caller that the point is off the
    // screen, and Ind_DrawControllerCircle then leaves out the circle.
    if (Hidden() || !g_IndicatorState.arrowTexture)
        return 1;
    float m[16];
    ZkMath_MatrixSetRotateZ(m, angle);
    // Scales the first two rows only, so the quad from -1 to 1 becomes 44 pixels across.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            m[4 * i + j] *= kArrowSize;
    m[12] = ax;
    m[13] = ay;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, g_IndicatorState.arrowTexture);
    ZkMaterial_SetDepthWrite(&material, 0);
    ZkMaterial_SetBlendMode(&material, kZkBlendCutOut);
    const ScreenScope screen;
    ZkPrim_Begin(&material);
    ZkPrim_SetMatrix(m);
    ZkPrim_SetColor(Settings_GetControllerColor(controller));
    Quad(-1, -1, 1, 1, 103.2f);
    ZkPrim_End();
    return 1;
}

void Ind_DrawControllerCircle(const float point[3], int controller)
{
    // The arrow and the circle exclude each other: a point off the screen gets no circle.
    if (Ind_DrawOffscreenArrow(controller, point[0], point[2]))
        return;
    if (Hidden() || !g_IndicatorState.circleTexture)
        return;
    ZkMaterial material;
    ZkMaterial_Init(&material);
    ZkMaterial_SetTexture(&material, g_IndicatorState.circleTexture);
    const float x = point[0], z = point[2];
    // No screen scope here: the square lies flat in the world, so the current view gives it its
    // perspective.
    ZkPrim_Begin(&material);
    ZkPrim_SetColor(Settings_GetControllerColor(controller));
    ZkPrim_SetTexCoord(0, 0);
    ZkPrim_Vertex(x - kCircleHalf, kFloorHeight, z - kCircleHalf);
    ZkPrim_SetTexCoord(0, 1);
    ZkPrim_Vertex(x - kCircleHalf, kFloorHeight, z + kCircleHalf);
    ZkPrim_SetTexCoord(1, 0);
    ZkPrim_Vertex(x + kCircleHalf, kFloorHeight, z - kCircleHalf);
    ZkPrim_SetTexCoord(1, 1);
    ZkPrim_LastVertex(x + kCircleHalf, kFloorHeight, z + kCircleHalf);
    ZkPrim_End();
}

void Ind_FormatLabel(const PlayerRecord* player, int slot, int32_t option, ZkWChar* out, int size)
{
    // Written before the size is checked, so out must hold at least one character even when the
    // call gives up.
    out[0] = 0;
    if (!player || size < 2)
        return;
    // Slots 1 to 5 map to positions 0 to 4; another slot gives an empty abbreviation.
    const char* position = slot >= 1 && slot <= 5 ? Position_GetAbbrevNarrow(slot - 1) : "";
    const ZkWChar* name = player->lastName.Get();
    int at = 0;
    switch (option) {
    case 0: WAppend(out, 0, size, name); break;
    case 1: {
        char number[4] = "00";
        // Jersey 7 gives "7", 23 gives "23", and 100 or more keeps the preset "00". For one digit
        // the second character becomes the terminator.
        if (player->jersey < 100) {
            number[0] = player->jersey >= 10 ? char('0' + player->jersey / 10) : char('0' + player->jersey);
            number[1] = player->jersey >= 10 ? char('0' + player->jersey % 10) : 0;
        }
        at = NAppend(out, 0, size, number);
        at = NAppend(out, at, size, ", ");
        NAppend(out, at, size, position);
        break;
    }
    case 2:
        // The comma is added only after a name, so a player without one shows the position alone.
        if (name && name[0]) {
            at = WAppend(out, 0, size, name);
            at = NAppend(out, at, size, ", ");
        }
        NAppend(out, at, size, position);
        break;
    // Another option leaves the text empty, and Ind_DrawLabel then shows only the stamina bar.
    default: break;
    }
}

void Ind_DrawLabel(const float point[3], const PlayerRecord* player, int slot, float stamina)
{
    IndicatorState& st = g_IndicatorState;
    if (!player || !st.font)
        return;
    const float at[3] = {point[0], kFloorHeight, point[2]};
    float s[3];
    // Both the text and the bar depend on the player's floor point being on the screen; there is
    // no clamping to an edge as for arrows.
    if (!Project(at, s) || !InFront(s))
        return;
    ZkWChar text[64];
    Ind_FormatLabel(player, slot, g_GameSettings.OptBallHolderText, text, 64);
    const ScreenScope screen;
    if (text[0]) {
        ZkText_SetPosition(&st.label, s[0], s[1], kLabelDepth);
        ZkText_DrawW(&st.label, text);
    }
    // Written as a negated test so that a stamina that is not a number also ends here.
    if (!(stamina > 0.0001f))
        return;
    // The bar keeps its place one line below the point even when no text was drawn.
    const float cx = s[0], cy = s[1] + st.label.lineHeight + 4.0f;
    if (st.staminaBarBound) {
        ZkPrim_Begin(&st.staminaBar);
        // Three pieces across: end caps 12 pixels wide and a middle of 40, each taking about a
        // third of the texture, so the caps are not stretched along with the middle.
        const float xs[4] = {-32, -20, 20, 32}, us[4] = {0.0f, 0.33f, 0.66f, 1.0f};
        for (int i = 0; i < 4; ++i) {
            ZkPrim_SetTexCoord(us[i], 0);
            ZkPrim_Vertex(cx + xs[i], cy - 6, kLabelDepth);
            ZkPrim_SetTexCoord(us[i], 1);
            if (i == 3)
                ZkPrim_LastVertex(cx + xs[i], cy + 6, kLabelDepth);
            else
                ZkPrim_Vertex(cx + xs[i], cy + 6, kLabelDepth);
        }
        ZkPrim_End();
    }
    ZkMaterial fill;
    ZkMaterial_Init(&fill);
    // The fill spans 52 pixels from 26 left of centre. Stamina 0.5 ends it at the centre, 1 ends
    // it 26 to the right, and larger values stop there too.
    const float right = -26.0f + 52.0f * (stamina > 1.0f ? 1.0f : stamina);
    ZkPrim_Begin(&fill);
    // Two colours, one for the upper pair of corners and one for the lower, give a vertical blend.
    // The depth of 127.9 keeps the fill off the frame's plane at 128.
    ZkPrim_SetColor(kFillTop);
    ZkPrim_Vertex(cx - 26, cy - 3, 127.9f);
    ZkPrim_Vertex(cx + right, cy - 3, 127.9f);
    ZkPrim_SetColor(kFillBottom);
    ZkPrim_Vertex(cx - 26, cy + 3, 127.9f);
    ZkPrim_LastVertex(cx + right, cy + 3, 127.9f);
    ZkPrim_End();
}

void Ind_DrawPassGlyph(const float point[3], int port, int slot)
{
    if (!g_GameSettings.OptPassTagIcon)
        return;
    float s[3];
    if (!Project(point, s) || !InFront(s))
        return;
    static constexpr int kGlyphOfButton[6] = {0, 1, 3, 4, 12, 13};
    const int button = Con_GetIconButton(port, slot);
    // Guards the table lookup below, which has entries for buttons 0 to 5 only; button 2, for
    // example, gives glyph 3.
    if (button < 0 || button > 5)
        return;
    ZkTexture* glyph = ZkUi_FindButtonGlyph(kGlyphOfButton[button], nullptr);
    if (!glyph)
        return;
    const ScreenScope screen;
    const float centre[3] = {s[0], s[1], 1.5f};
    const float whole[4] = {0, 0, 1, 1};
    // The scale is shared drawing state, so it is set back to 1 after the glyph; otherwise later
    // regions would be drawn at 1.4 too.
    Shell_SetTextureRegionScale(1.4f);
    Shell_DrawTextureRegion(centre, glyph, kZkBlendCutOut, whole);
    Shell_SetTextureRegionScale(1.0f);
}

int Ind_UpdateLatch(const void* player, int index, int trigger, float now, float duration)
{
    if (index < 0 || index >= kIndLatchCount)
        return 0;
    IndicatorLatch& l = g_IndicatorLatch[index];
    // Expiry is tested before the trigger, so a trigger still raised at the end time starts a new
    // period in the same call. Triggered at 10 with a duration of 2, the latch reads 1 until now
    // reaches 12.
    if (l.active && l.endTime <= now)
        l.active = 0;
    // A different player drops the latch at once, and a trigger in this call can start it for the
    // new one. The pointer is only compared, never read through.
    if (l.player != player)
        l.active = 0;
    l.player = player;
    // A trigger during an active period is ignored, so repeated triggers do not push the end time
    // back.
    if (trigger && !l.active) {
        l.active = 1;
        l.endTime = now + duration;
    }
    return int(l.active);
}
