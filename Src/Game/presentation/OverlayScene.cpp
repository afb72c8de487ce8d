// The layout of an overlay panel: a template scene whose node's joints, named
// after the sections, anchor the Contents, Title and Footnote and stretch
// around them; the Contents' grid of rows and columns; the panel placed on
// the screen by its anchor and margins; and the text set-ups of sections
// and cells.
#include <cstring>

#include "Game/core/zkmath.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktext.h"
#include "Game/presentation/Overlay.h"

namespace {

// Positions are in a 640 by 448 space whose y grows downward; the template's own y grows upward,
// so OverlayScene_PoseFrame turns it over.
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 448.0f;
constexpr float kScreenCentreX = 320.0f;
constexpr float kScreenCentreY = 224.0f;
constexpr float kTextInset = 25.0f;
constexpr uint32_t kTextShadowMode = 1;
constexpr float kStartSectionSize = 8.0f;
// Two values of ZkText_SetJustify's argument: sections start with the first, and
// OverlayScene_SetupSectionText gives the Footnote the second.
constexpr uint32_t kJustifyCentredInBox = 6;
constexpr uint32_t kJustifyCentredOnPen = 3;
constexpr float kStartXScale = 1.25f;
constexpr float kStartZ = 10.0f;
constexpr uint32_t kStartAnchor = 8;
constexpr float kTitleHeight = 24.0f;
constexpr float kTitleBarHeight = 32.0f;
constexpr float kTitleRightExtra = 32.0f;
constexpr float kContentsMarginX = 25.0f;
constexpr float kContentsMarginY = 15.0f;
constexpr int32_t kHalfTurn = 32768;
constexpr uint32_t kTemplateDrawFlags = 64;

OverlayStyle* s_defaultStyle = nullptr;
// One table for all scenes. Overlay_InitScene refills it each time, so a later scene's team logos
// also replace those an earlier scene reads.
ZkTexture* s_textures[OVERLAY_TEXTURE_COUNT] = {};
const OverlaySceneServices* s_sceneServices = nullptr;

// A null name is skipped by the lookup in Overlay_InitScene; the team logos have no fixed name and
// come from the two teams in the settings.
const char* const kTextureNames[OVERLAY_TEXTURE_COUNT] = {"_whiteboxcorner_00", "_shadowcorner_00", nullptr,
                                                          nullptr, "dbox", "dbox_shade"};
// What a joint's name starts with, after its '_', for each section.
const char* const kSectionPrefixes[OVERLAY_SECTION_COUNT] = {"Contents_", "Title_", "Footnote_"};

void SetIdentity(float* m)
{
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// Integer halving toward zero, as the layout rounds its insets.
float TruncHalf(float v) { return float(ZkMath_TruncToInt(v) / 2); }
// Layout steps drop fractions toward zero, so rows and columns start on whole units and the sums
// agree wherever they are worked out again.
float Trunc(float v) { return float(ZkMath_TruncToInt(v)); }

// The section the joint's name gives it, with the four letters after the
// prefix; -1 for a joint of no section (or a name too short for its letters).
int JointSection(const ZkJoint& joint, const char** letters)
{
    const char* name = joint.name.Get();
    if (!name || name[0] != '_')
        return -1;
    // The prefix match ignores case. For "_Contents_ULMM" the letters are "ULMM": vertical side
    // (U, M or L), horizontal side (L, M or R), then an M if the joint moves vertically and an M
    // if it moves horizontally.
    for (int k = 0; k < OVERLAY_SECTION_COUNT; ++k) {
        const int n = ZkString_GetLength(kSectionPrefixes[k]);
        if (ZkString_CompareInsensitiveMax(name + 1, kSectionPrefixes[k], n) != 0)
            continue;
        const char* at = name + 1 + n;
        // The test stops at the first terminator, so a short name is not read past its end and
        // callers can index all four letters.
        for (int i = 0; i < 4; ++i)
            if (!at[i])
                return -1;
        *letters = at;
        return k;
    }
    return -1;
}

// Null when there is no style, no node or no mesh. A non-null result also proves that scene->style
// is set, which the callers rely on when they use it unchecked.
const ZkMesh* TemplateMesh(const OverlayScene* scene)
{
    const OverlayStyle* style = scene->style;
    return style && style->node ? style->node->mesh.Get() : nullptr;
}

float SectionMargin(const OverlayScene* scene, int k, int axis)
{
    return scene->style ? scene->style->sectionMargins[k][axis] : 0.0f;
}

ZkFont* StyleFont(const OverlayScene* scene, int k) { return scene->style ? scene->style->fonts[k] : nullptr; }
uint32_t StyleColor(const OverlayScene* scene, int i) { return scene->style ? scene->style->colors[i] : 0u; }

// A row height as stored, kOverlayWhole meaning the font's line at the
// Contents' vertical scale.
float ResolveHeight(const OverlayScene* scene, uint32_t h)
{
    if (h != kOverlayWhole)
        return float(h);
    return Trunc(float(ZkFont_GetHeight(StyleFont(scene, OVERLAY_SECTION_CONTENTS))) *
                 scene->sectionYScales[OVERLAY_SECTION_CONTENTS]);
}

float RowGap(const OverlayScene* scene) { return scene->style ? scene->style->rowGap : 0.0f; }

// Both OverlayScene_FitRows and OverlayScene_GetCellRect take heights from here, so the height
// reserved for the grid matches where its cells land. Row 0 has its own height only while the
// header flag is set.
float RowHeight(const OverlayScene* scene, uint32_t row)
{
    const bool header = (scene->flags & kOverlayHeaderRow) && row == 0;
    return ResolveHeight(scene, header ? scene->headerRowHeight : scene->rowHeight);
}

// Clamped again here because columnCount is a plain field, and PlaceColumns indexes columns[] with
// the result.
uint32_t ColumnCount(const OverlayScene* scene)
{
    return scene->columnCount > uint32_t(kOverlayMaxColumns) ? uint32_t(kOverlayMaxColumns) : scene->columnCount;
}

bool IsFixed(const OverlayScene* scene, uint32_t c) { return (scene->flags & (kOverlayFixedColumn << c)) != 0; }

uint16_t ToWidth(float w)
{
    const int v = ZkMath_TruncToInt(w);
    return uint16_t(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
}

// Shares the Contents' width among the columns without a fixed width, then sets each column's x
// from the left. Needs at least one column, since it indexes n - 1; OverlayScene_Layout raises a
// count of 0 to 1 first.
void PlaceColumns(OverlayScene* scene)
{
    const uint32_t n = ColumnCount(scene);
    const float gap = scene->style ? scene->style->columnGap : 0.0f;
    OverlaySection& contents = scene->sections[OVERLAY_SECTION_CONTENTS];
    bool allFixed = true;
    for (uint32_t c = 0; c < n; ++c)
        allFixed = allFixed && IsFixed(scene, c);
    if (!allFixed) {
        float remaining = contents.width;
        uint32_t free = 0;
        for (uint32_t c = 0; c < n; ++c) {
            if (IsFixed(scene, c))
                remaining -= float(scene->columns[c].width) + gap;
            else
                ++free;
        }
        // With no fixed columns, a width of 300, three columns and a gap of 16, this leaves 300 -
        // 32 = 268, and each column gets 89. The division below is by at least 1, because this
        // branch runs only if some column is not fixed.
        remaining -= gap * float(IsFixed(scene, n - 1) ? n : n - 1);
        // Fixed columns wider than the Contents leave the others nothing.
        const uint16_t share = ToWidth(remaining / float(free));
        for (uint32_t c = 0; c < n; ++c)
            if (!IsFixed(scene, c))
                scene->columns[c].width = share;
    }
    float x = 0.0f;
    for (uint32_t c = 0; c < n; ++c) {
        // Positions are 16-bit and wrap: a column narrower than nothing
        // (a headline's team) puts the next one back at the left.
        scene->columns[c].x = uint16_t(uint32_t(ZkMath_TruncToInt(x)) & 0xFFFFu);
        // The next x starts from the stored, already wrapped value. A first column with a stored
        // width of 65535 and a gap of 16 gives 65551, which is stored as 15 for the second.
        x = Trunc(float(scene->columns[c].x) + float(scene->columns[c].width) + gap);
    }
    // Fixed widths cannot be squeezed, so the Contents widen to reach the last column's right
    // edge. They are not narrowed here. The flag makes the same OverlayScene_Layout call go on to
    // place the wider panel.
    if (allFixed) {
        const OverlayColumn& last = scene->columns[n - 1];
        const float right = float(last.x) + float(last.width);
        if (right > contents.width) {
            contents.width = right;
            scene->flags |= kOverlayLayoutDirty;
        }
    }
}

float* StoredMatrix()
{
    // The text keeps a pointer to its transform until it is drawn; a few
    // texts may be set up before the first one draws.
    static float ring[8][16];
    // The ninth call hands out the first matrix again, so at most eight texts may be waiting to
    // draw with a transform from here.
    static int next = 0;
    float* m = ring[next];
    next = (next + 1) % 8;
    return m;
}

// The set-up shared by section and cell texts. It reads the section edges as they stand, so
// OverlayScene_Layout has to run before it.
void SetTextCommon(const OverlayScene* scene, ZkTextState* text, ZkFont* font, float left, float right, float top,
                   float bottom, uint32_t justify)
{
    ZkText_Init(text);
    ZkText_SetFont(text, font);
    // Both sides move left by the same 25, so the clip rectangle keeps its width: edges 170 and
    // 470 become 145 and 445.
    ZkText_SetClipRect(text, int16_t(ZkMath_TruncToInt(left - kTextInset)),
                       int16_t(ZkMath_TruncToInt(right - kTextInset)), int16_t(ZkMath_TruncToInt(top)),
                       int16_t(ZkMath_TruncToInt(bottom)));
    ZkText_SetZ(text, scene->z);
    ZkText_SetColor(text, Overlay_ScaleColorAlpha(StyleColor(scene, 0), scene->alpha));
    ZkText_SetJustify(text, justify);
    ZkText_SetShadowMode(text, kTextShadowMode);
    // Fades whatever shadow colours the text holds by now, in place. Setting them after this point
    // would lose the scene's alpha.
    text->shadow1Color = Overlay_ScaleColorAlpha(text->shadow1Color, scene->alpha);
    text->shadow2Color = Overlay_ScaleColorAlpha(text->shadow2Color, scene->alpha);
}

} // namespace

// Keeps the pointer, so the table must outlive its use. Team logos and fonts are fetched when
// Overlay_InitScene and OverlayStyle_Load run; with no services set by then, they stay null.
void OverlayScene_SetServices(const OverlaySceneServices* services) { s_sceneServices = services; }

ZkTexture* Overlay_GetPlayerPortrait(const PlayerRecord* player)
{
    return player && s_sceneServices && s_sceneServices->getPlayerPortrait ? s_sceneServices->getPlayerPortrait(player)
                                                                           : nullptr;
}

// The first colour is the one SetTextCommon gives to text. The Contents' margins here hold only
// until the section is first placed, when OverlayScene_PlaceSection writes its own values into the
// style.
OverlayStyle g_OverlayStyleDefault = {
    nullptr, "OverlayFrame", "GENERIC",
    {0x80C0C0C0u, 0x7B3F3F3Fu, 0x0A000000u, 0x66000000u, 0x0A000000u, 0x80C0C0C0u, 0x80000000u, 0x80C0C0C0u},
    {"default", "heading", "default"},
    32.0f, 42.0f,
    {{20.0f, 0.0f}, {0.0f, -2.0f}, {0.0f, -3.0f}},
    16.0f, 4.0f,
    u"LOGO_MOLA", u"FADE", u"FADE",
    nullptr, nullptr, {}, {},
};
// A separate copy, so loading or changing one style leaves the other as it was. It must stay below
// the default, because objects in one file are initialised in order.
OverlayStyle g_OverlayStyleAlt = g_OverlayStyleDefault;

// Alpha is widened to 2a - 1, scaled, and halved with rounding, so a scale of 1 returns the same
// byte: 128 gives 255, then 256 / 2 = 128. At 0.5 it gives 127, then 64. An alpha of 0 stays 0.
// The scale is not clamped, and a result above 255 wraps in the mask.
uint32_t Overlay_ScaleColorAlpha(uint32_t color, float s)
{
    const int32_t a = int32_t(color >> 24);
    const int32_t a2 = a ? 2 * a - 1 : 0;
    const int32_t scaled = (ZkMath_TruncToInt(float(a2) * s) + 1) / 2;
    return (color & 0x00FFFFFFu) | (uint32_t(scaled) & 0xFFu) << 24;
}

ZkTexture* Overlay_GetSceneTexture(int id)
{
    return id >= 0 && id < OVERLAY_TEXTURE_COUNT ? s_textures[id] : nullptr;
}

void Overlay_SetDefaultStyle(OverlayStyle* style) { s_defaultStyle = style; }
OverlayStyle* Overlay_GetDefaultStyle() { return s_defaultStyle; }

// Clears the whole scene, so anything set on it earlier is lost. Without a style argument the
// default style is taken, which may itself be null; the layout helpers then use zero margins, gaps
// and colours.
void Overlay_InitScene(OverlayScene* scene, OverlayStyle* style)
{
    if (!scene)
        return;
    std::memset(static_cast<void*>(scene), 0, sizeof *scene);
    scene->style = style ? style : s_defaultStyle;
    for (int k = 0; k < OVERLAY_SECTION_COUNT; ++k) {
        scene->sections[k].width = kStartSectionSize;
        scene->sections[k].height = kStartSectionSize;
        scene->sections[k].justify = kJustifyCentredInBox;
        scene->sectionXScales[k] = kStartXScale;
        scene->sectionYScales[k] = 1.0f;
    }
    // Both dirty flags are raised so that the first OverlayScene_Layout computes everything. The
    // Title and Footnote start hidden, and StretchJoint collapses their joints until their flags
    // are cleared.
    scene->flags = kOverlayLayoutDirty | kOverlayGridDirty | kOverlaySectionHidden << OVERLAY_SECTION_TITLE |
                   kOverlaySectionHidden << OVERLAY_SECTION_FOOTNOTE;
    scene->z = kStartZ;
    scene->alpha = 1.0f;
    // Read in two halves by OverlayScene_Layout: the low two bits are 0, which centres the panel
    // across, and the 8 puts it at the bottom.
    scene->anchor = kStartAnchor;
    scene->headerRowHeight = kOverlayWhole;
    scene->rowHeight = kOverlayWhole;
    // OverlayScene_PoseFrame multiplies by this matrix even when the base matrix flag is clear, so
    // it must be an identity and not the zeros left by the memset.
    SetIdentity(scene->baseMatrix);
    for (int i = 0; i < OVERLAY_TEXTURE_COUNT; ++i)
        if (kTextureNames[i])
            s_textures[i] = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), kTextureNames[i]));
    const TeamRecord* home = Settings_GetHomeTeam();
    const TeamRecord* away = Settings_GetAwayTeam();
    const auto logo = [](const TeamRecord* team) {
        return team && s_sceneServices ? s_sceneServices->getTeamLogo(team->id) : nullptr;
    };
    s_textures[OVERLAY_TEXTURE_HOME_LOGO] = logo(home);
    s_textures[OVERLAY_TEXTURE_AWAY_LOGO] = logo(away);
}

// Returns 1 only if the template node was found and its joints fit the pose. Anchors are reset and
// fonts are looked up in either case, so a style that returns 0 can still set up text.
int OverlayStyle_Load(OverlayStyle* style)
{
    if (!style)
        return 0;
    style->scene = style->sceneName ? static_cast<ZkScene*>(ZkRes_FindItem(style->packageName,
                                                                           ZkRes_FourCC("SCNE"), style->sceneName))
                                    : nullptr;
    style->node = nullptr;
    // Takes the first node whose name matches exactly, case included.
    for (uint32_t i = 0; style->scene && style->nodeName && i < style->scene->nodeCount; ++i) {
        ZkSceneNode& node = style->scene->nodes[i];
        if (node.name && ZkString_CompareSensitive(node.name.Get(), style->nodeName) == 0) {
            style->node = &node;
            break;
        }
    }
    // The pose has room for so many joints; a larger template is not used.
    if (style->node && style->node->mesh && style->node->mesh->jointCount > uint32_t(kOverlayMaxJoints))
        style->node = nullptr;
    // Whitens every material of the scene, not just those the chosen node uses.
    if (style->node) {
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (uint32_t i = 0; i < style->scene->materialCount; ++i)
            ZkMaterial_SetColor(&style->scene->materials[i], white);
        style->node->orMask = kTemplateDrawFlags;
    }
    // Must follow the choice of node, whose mesh it reads; with no node it leaves all anchors at
    // joint -1.
    OverlayStyle_ParseSections(style);
    for (int k = 0; k < OVERLAY_SECTION_COUNT; ++k)
        style->fonts[k] = style->fontNames[k] && s_sceneServices
                              ? static_cast<ZkFont*>(
                                    s_sceneServices->findAsset(0, ZkRes_FourCC("FONT"), style->fontNames[k]))
                              : nullptr;
    return style->node != nullptr;
}

// Only forgets the pointers; nothing is freed here. The anchors go too, because their letters
// point into the joint names of the template.
void OverlayStyle_Unload(OverlayStyle* style)
{
    if (!style)
        return;
    style->scene = nullptr;
    style->node = nullptr;
    for (int k = 0; k < OVERLAY_SECTION_COUNT; ++k) {
        style->fonts[k] = nullptr;
        style->anchors[k] = {-1, nullptr, 0, 0, 0, 0};
    }
}

// Records for each section which joint its text hangs from and which of its sides have moving
// joints. OverlayScene_StretchJoint needs those sides to divide the stretch.
void OverlayStyle_ParseSections(OverlayStyle* style)
{
    for (OverlaySectionAnchor& a : style->anchors)
        a = {-1, nullptr, 0, 0, 0, 0};
    const ZkMesh* mesh = style->node ? style->node->mesh.Get() : nullptr;
    for (uint32_t j = 0; mesh && j < mesh->jointCount; ++j) {
        const char* l = nullptr;
        const int k = JointSection(mesh->joints[j], &l);
        if (k < 0)
            continue;
        OverlaySectionAnchor& a = style->anchors[k];
        // The first joint that names a real side in both directions becomes the anchor; later ones
        // only add to the side flags. An X in either place rules a joint out.
        if (a.joint < 0 && l[0] != 'X' && l[1] != 'X') {
            a.joint = int32_t(j);
            a.letters = l;
        }
        if (l[2] == 'M' && l[0] == 'L')
            a.hasLower = 1;
        if (l[2] == 'M' && l[0] == 'U')
            a.hasUpper = 1;
        if (l[3] == 'M' && l[1] == 'L')
            a.hasLeft = 1;
        if (l[3] == 'M' && l[1] == 'R')
            a.hasRight = 1;
    }
}

// Raises the layout flag alone, so columns that share the Contents' width keep their present
// widths until a change to the grid has them shared out again.
void OverlayScene_SetSectionSize(OverlayScene* scene, int section, float width, float height)
{
    if (!scene || section < 0 || section >= OVERLAY_SECTION_COUNT)
        return;
    scene->sections[section].width = width;
    scene->sections[section].height = height;
    scene->flags |= kOverlayLayoutDirty;
}

void OverlayScene_SetRowCount(OverlayScene* scene, uint32_t n)
{
    scene->rowCount = n;
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty;
}

// The cap keeps column indices inside columns[] and the fixed-column bits within their range.
void OverlayScene_SetColumnCount(OverlayScene* scene, uint32_t n)
{
    scene->columnCount = n > uint32_t(kOverlayMaxColumns) ? uint32_t(kOverlayMaxColumns) : n;
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty;
}

// Fixes the column's width, which takes it out of the sharing in PlaceColumns. A width of exactly
// 0 is stored as 1, while a negative one becomes 0. The layout flag is left to PlaceColumns, which
// raises it if the Contents must widen.
void OverlayScene_SetColumnWidth(OverlayScene* scene, uint32_t column, float width)
{
    if (column >= uint32_t(kOverlayMaxColumns))
        return;
    scene->columns[column].width = ToWidth(width == 0.0f ? 1.0f : width);
    scene->flags |= kOverlayFixedColumn << column | kOverlayGridDirty;
}

void OverlayScene_SetHeaderRowHeight(OverlayScene* scene, uint32_t height)
{
    scene->headerRowHeight = height;
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty;
}

// Drops the old mesh, which belonged to the previous name. The name is kept by pointer, and a null
// makes the next layout take the style's logo name.
void OverlayScene_SetFrameLogo(OverlayScene* scene, const ZkWChar* name)
{
    scene->frameLogoName = name;
    scene->frameLogoMesh = nullptr;
    scene->flags |= kOverlayLayoutDirty;
}

float OverlayScene_GetZ(const OverlayScene* scene) { return scene->z; }

// Gives the offset that moves one joint to the edge of its section. The matrix is written in every
// case: identity for a joint of no section, so that it stays at rest.
void OverlayScene_StretchJoint(const OverlayScene* scene, int joint, float matrix[16])
{
    SetIdentity(matrix);
    const ZkMesh* mesh = TemplateMesh(scene);
    if (!mesh || joint < 0 || uint32_t(joint) >= mesh->jointCount)
        return;
    const char* l = nullptr;
    const int k = JointSection(mesh->joints[joint], &l);
    if (k < 0)
        return;
    if (scene->flags & (kOverlaySectionHidden << k)) {
        std::memset(matrix, 0, 16 * sizeof(float));   // collapsed onto the root
        matrix[15] = 1.0f;
        return;
    }
    const OverlaySection& s = scene->sections[k];
    const OverlaySectionAnchor& a = scene->style->anchors[k];
    const float w = s.width + 2.0f * SectionMargin(scene, k, 0);
    const float h = s.height + 2.0f * SectionMargin(scene, k, 1);
    float dx = 0.0f, dy = 0.0f;
    if (l[3] == 'M') {
        dx = l[1] == 'M' ? 0.0f : l[1] == 'L' ? -w : w;
        const int sides = a.hasLeft + a.hasRight;
        // The stretch is divided by the number of sides that move. With a width of 300 and margins
        // of 25, w is 350: if both sides move they go to -175 and 175, and if only the right one
        // moves it goes the full 350.
        dx = sides ? dx / float(sides) : 0.0f;
    }
    if (l[2] == 'M') {
        dy = l[0] == 'M' ? 0.0f : l[0] == 'L' ? -h : h;
        const int sides = a.hasLower + a.hasUpper;
        dy = sides ? dy / float(sides) : 0.0f;
    }
    float p[3];
    ZkJoint_GetPosition(&mesh->joints[joint], p);
    // Subtracting the rest position puts the joint at dx itself, whatever place the template was
    // modelled with. A zero offset leaves the joint where it rests on that axis.
    if (dx != 0.0f)
        matrix[12] = dx - p[0];
    if (dy != 0.0f)
        matrix[13] = dy - p[1];
}

// Rebuilds every joint matrix from the section sizes, so it can be called again at will. The joint
// matrices belong to the scene, but the node's matrix belongs to the style, and scenes sharing
// that style overwrite it.
void OverlayScene_PoseFrame(OverlayScene* scene, float x, float y)
{
    const ZkMesh* mesh = TemplateMesh(scene);
    if (!mesh)
        return;
    ZkSceneNode* node = scene->style->node;
    for (int j = 0; j < kOverlayMaxJoints; ++j)
        SetIdentity(scene->jointMatrices[j]);
    // Stays inside jointMatrices because OverlayStyle_Load drops a template with more than
    // kOverlayMaxJoints joints.
    for (uint32_t j = 0; j < mesh->jointCount; ++j)
        OverlayScene_StretchJoint(scene, int(j), scene->jointMatrices[j]);
    // Screen y grows downward: the template is turned over about x.
    float turn[16];
    ZkMath_MatrixSetRotateX(turn, kHalfTurn);
    ZkMath_MatrixMultiply(turn, scene->baseMatrix, node->matrix);
    // Added after the multiplication, so a scale or turn in the base matrix acts about the panel's
    // own origin and does not move its place on the screen.
    node->matrix[12] += x;
    node->matrix[13] += y;
    node->matrix[14] += scene->z - 0.5f;
    // Works in place: each joint's offset is replaced by its posed matrix, whose translation
    // OverlayScene_PlaceSection reads as the anchor.
    ZkMesh_ComputeJointMatrices(mesh, &scene->jointMatrices[0][0], &scene->jointMatrices[0][0], node->matrix);
}

// Turns the posed anchor joint into the section's edges and its matrix. It needs
// OverlayScene_PoseFrame to have run, and the Contents must be placed before the Title, which is
// built from their edges. Without an anchor joint the edges are all 0.
void OverlayScene_PlaceSection(OverlayScene* scene, int k)
{
    OverlaySection& s = scene->sections[k];
    const OverlaySectionAnchor* a = TemplateMesh(scene) ? &scene->style->anchors[k] : nullptr;
    if (!a || a->joint < 0) {
        s.left = s.top = s.right = s.bottom = 0.0f;
        return;
    }
    const float* world = scene->jointMatrices[a->joint];
    const float anchor[3] = {world[12], world[13], world[14]};
    float ax = anchor[0], ay = anchor[1];
    float mx = SectionMargin(scene, k, 0);
    const float my = SectionMargin(scene, k, 1);
    char horizontal = a->letters[1];
    const char vertical = a->letters[0];
    if (k == OVERLAY_SECTION_TITLE) {
        horizontal = 'L';
        s.height = kTitleHeight;
        mx = 0.0f;
        ay += 2.0f;
    }
    // The letter names the side the anchor stands on, and the margin leads inward from it. An
    // anchor at x 145 on the left with a margin of 25 puts a width of 300 at 170 to 470.
    if (horizontal == 'M')
        s.left = ax - s.width / 2.0f;
    else if (horizontal == 'L')
        s.left = ax + mx;
    else if (horizontal == 'R')
        s.left = ax - s.width - mx;
    s.right = s.left + s.width;
    // Here L means lower, so the box ends above its anchor: at y 400, with a height of 100 and a
    // margin of 15, it runs from 285 to 385.
    if (vertical == 'M')
        s.top = ay - s.height / 2.0f;
    else if (vertical == 'L')
        s.top = ay - s.height - my;
    else if (vertical == 'U')
        s.top = ay + my;
    s.bottom = s.top + s.height;

    // The base matrix acts about the anchor.
    float* m = scene->sectionMatrices[k];
    float toAnchor[16];
    SetIdentity(toAnchor);
    for (int i = 0; i < 3; ++i)
        toAnchor[12 + i] = -anchor[i];
    // Moves the anchor to the origin, applies the base matrix, and the loop below moves it back.
    // With a scale of 0.5 and an anchor at x 320, a point at 420 goes to 370 while the anchor
    // stays put.
    ZkMath_MatrixMultiply(toAnchor, scene->baseMatrix, m);
    for (int i = 0; i < 3; ++i)
        m[12 + i] += anchor[i];

    if (k == OVERLAY_SECTION_TITLE) {
        // A bar directly above the Contents' backing.
        const OverlaySection& c = scene->sections[OVERLAY_SECTION_CONTENTS];
        // These are the margins the Contents have just written into the style. With a Contents top
        // of 300 and a margin of 15, the bar runs from 253 to 285. It replaces the edges worked
        // out above, though the section's height field stays 24.
        const float x0 = Trunc(SectionMargin(scene, OVERLAY_SECTION_CONTENTS, 0));
        const float y0 = Trunc(SectionMargin(scene, OVERLAY_SECTION_CONTENTS, 1));
        s.left = c.left - x0;
        s.right = c.right + x0 + kTitleRightExtra;
        s.bottom = c.top - y0;
        s.top = c.top - y0 - kTitleBarHeight;
    } else if (k == OVERLAY_SECTION_CONTENTS) {
        // Written to the style, not the scene, so from here on every scene with this style
        // stretches and places its Contents with these margins.
        scene->style->sectionMargins[k][0] = kContentsMarginX;
        scene->style->sectionMargins[k][1] = kContentsMarginY;
        // A scale above 1 makes the inset negative and widens the section: 1.25 on a width of 300
        // gives -75, halved to -37, so each side moves out by 37. The edges start afresh from the
        // anchor, so this does not build up over layouts.
        const float dx = TruncHalf((1.0f - scene->sectionXScales[k]) * Trunc(s.right - s.left));
        const float dy = TruncHalf((1.0f - scene->sectionYScales[k]) * Trunc(s.bottom - s.top));
        s.left += dx;
        s.right -= dx;
        s.top += dy;
        s.bottom -= dy;
    }
}

// Three rows of 24 with a gap of 4 need 84. The Contents grow to that but do not shrink when rows
// are removed; OverlayScene_SetSectionSize has to make them smaller.
void OverlayScene_FitRows(OverlayScene* scene)
{
    float sum = 0.0f;
    for (uint32_t r = 0; r < scene->rowCount; ++r)
        sum += Trunc(RowHeight(scene, r) + RowGap(scene));
    OverlaySection& contents = scene->sections[OVERLAY_SECTION_CONTENTS];
    if (sum > contents.height) {
        contents.height = sum;
        scene->flags |= kOverlayLayoutDirty;
    }
}

// Brings the scene up to date after any setter and costs little when nothing is dirty. Call it
// before reading cell rectangles or setting up text, since both use the edges and column positions
// stored here.
void OverlayScene_Layout(OverlayScene* scene)
{
    if (!scene)
        return;
    if (scene->rowCount == 0)
        scene->rowCount = 1;
    if (scene->columnCount == 0)
        scene->columnCount = 1;
    // Comes before the test of the layout flag, because fitting the rows or columns can enlarge
    // the Contents and raise that flag.
    if (scene->flags & kOverlayGridDirty) {
        OverlayScene_FitRows(scene);
        PlaceColumns(scene);
        scene->flags &= ~kOverlayGridDirty;
    }
    if (!(scene->flags & kOverlayLayoutDirty))
        return;
    const OverlaySection& c = scene->sections[OVERLAY_SECTION_CONTENTS];
    const float px = scene->style ? scene->style->panelMarginX : 0.0f;
    const float py = scene->style ? scene->style->panelMarginY : 0.0f;
    // The distance from the screen's edge to the panel's centre. With a width of 300, a section
    // margin of 25 and a panel margin of 30 it is 205, so a right anchor puts the centre at 435
    // and the backing ends at 610, 30 short of the edge.
    const float fromLeft = c.width / 2.0f + SectionMargin(scene, OVERLAY_SECTION_CONTENTS, 0) + px;
    const float fromTop = c.height / 2.0f + SectionMargin(scene, OVERLAY_SECTION_CONTENTS, 1) + py;
    float x = kScreenCentreX, y = kScreenCentreY;
    // 0 centres the panel, 2 sets it against the right and 1 or 3 against the left. The next two
    // bits do the same for height: 0 centre, 8 bottom, 4 or 12 top.
    switch (scene->anchor & 3u) {
    case 0: break;
    case 2: x = kScreenWidth - fromLeft; break;
    default: x = fromLeft; break;
    }
    switch (scene->anchor & 12u) {
    case 0: break;
    case 8: y = kScreenHeight - fromTop; break;
    default: y = fromTop; break;
    }
    x += scene->offsetX;
    y += scene->offsetY;
    // The sections are placed about anchors posed without the base matrix,
    // which their own matrices then apply once: a slide of 300 moves the
    // panel 300, and a section scales about its anchor. The joints keep
    // the posed template with the base matrix in it.
    const bool based = (scene->flags & kOverlayBaseMatrix) != 0;
    float base[16];
    if (based) {
        std::memcpy(base, scene->baseMatrix, sizeof base);
        SetIdentity(scene->baseMatrix);
    }
    OverlayScene_PoseFrame(scene, x, y);
    if (based)
        std::memcpy(scene->baseMatrix, base, sizeof base);
    if (!scene->frameLogoName) {
        scene->frameLogoName = scene->style ? scene->style->frameLogoName : nullptr;
        scene->frameLogoMesh = nullptr;
    }
    for (int k = 0; k < OVERLAY_SECTION_COUNT; ++k)
        OverlayScene_PlaceSection(scene, k);
    // Has to wait until the sections are placed, because it overwrites the joint matrices they
    // took their anchors from.
    if (based)
        OverlayScene_PoseFrame(scene, x, y);
    scene->flags &= ~kOverlayLayoutDirty;
}

// Gives a cell's edges on the screen and returns its width, cut to a whole number. kOverlayWhole
// for the row or the column takes the full extent of the Contents in that direction, and a column
// index past the maximum does the same for the width.
int32_t OverlayScene_GetCellRect(const OverlayScene* scene, OverlayRect* out, uint32_t row, uint32_t column)
{
    const OverlaySection& c = scene->sections[OVERLAY_SECTION_CONTENTS];
    const float sy = scene->sectionYScales[OVERLAY_SECTION_CONTENTS];
    float top = c.top;
    float h;
    if (row == kOverlayWhole) {
        row = 0;
        h = c.bottom - c.top;
    } else {
        h = Trunc(RowHeight(scene, row) + RowGap(scene));
        // Rows below the header are counted from its lower edge, since its height may differ. With
        // a header of 30, rows of 20, a gap of 4 and a vertical scale of 1, row 2 starts 34 + 24 =
        // 58 below the top.
        if ((scene->flags & kOverlayHeaderRow) && row != 0) {
            --row;
            top += Trunc(ResolveHeight(scene, scene->headerRowHeight) + RowGap(scene)) * sy;
        }
    }
    float x = 0.0f, width;
    if (column == kOverlayWhole || column >= uint32_t(kOverlayMaxColumns)) {
        width = Trunc(c.right - c.left);
    } else {
        x = float(scene->columns[column].x);
        width = float(scene->columns[column].width);
    }
    // A column with no width still gives a rectangle one unit wide.
    if (width == 0.0f)
        width = 1.0f;
    const float cellTop = top + float(row) * h * sy;
    *out = {c.left + x, cellTop, c.left + x + width, cellTop + h};
    return ZkMath_TruncToInt(width);
}

void OverlayScene_SetupSectionText(OverlayScene* scene, ZkTextState* text, int k)
{
    if (k < 0 || k >= OVERLAY_SECTION_COUNT)
        return;
    OverlaySection& s = scene->sections[k];
    if (k == OVERLAY_SECTION_FOOTNOTE) {
        // SetTextCommon takes the inset off again, so the clip rectangle starts exactly at the
        // screen's centre, 320. The new edges and justification are stored in the section, not
        // just used for this text.
        s.left = kScreenCentreX + kTextInset;
        s.right = scene->sections[OVERLAY_SECTION_CONTENTS].right;
        s.justify = kJustifyCentredOnPen;
    }
    SetTextCommon(scene, text, StyleFont(scene, k), s.left, s.right, s.top, s.bottom, s.justify);
}

void OverlayScene_SetupCellText(OverlayScene* scene, ZkTextState* text, uint32_t row, uint32_t column)
{
    OverlayRect r;
    OverlayScene_GetCellRect(scene, &r, row, column);
    // A column index past the maximum has no entry of its own, so such a text takes the Contents'
    // justification.
    const uint32_t justify = column < uint32_t(kOverlayMaxColumns)
                                 ? scene->columns[column].justify
                                 : scene->sections[OVERLAY_SECTION_CONTENTS].justify;
    SetTextCommon(scene, text, StyleFont(scene, OVERLAY_SECTION_CONTENTS), r.left, r.right, r.top, r.bottom,
                  justify);
}

// The section's scale applies with or without a base matrix. Set the text's position first,
// because the transform is fitted to the pen position it finds.
void OverlayScene_SetSectionTransform(OverlayScene* scene, ZkTextState* text, int k)
{
    if (k < 0 || k >= OVERLAY_SECTION_COUNT)
        return;
    float identity[16];
    SetIdentity(identity);
    const float* m = (scene->flags & kOverlayBaseMatrix) ? scene->sectionMatrices[k] : identity;
    OverlayText_SetScaledTransform(text, m, scene->sectionXScales[k], scene->sectionYScales[k]);
}

// Copies the matrix, so the caller may pass a local one. The pen position is divided by the scale
// so that scaling brings it back: x 200 at 1.25 is stored as 160 and drawn at 200. Both scales
// must be nonzero, and a second call on the same text would divide the position again.
void OverlayText_SetScaledTransform(ZkTextState* text, const float matrix[16], float sx, float sy)
{
    float* m = StoredMatrix();
    std::memcpy(m, matrix, 16 * sizeof(float));
    m[0] *= sx;
    m[5] *= sy;
    ZkText_SetX(text, ZkText_GetX(text) / sx);
    ZkText_SetY(text, ZkText_GetY(text) / sy);
    ZkText_SetTransform(text, m);
}
