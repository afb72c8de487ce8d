// The play-call HUD: the icons panel that lists a side's four play-call
// slots beside the buttons that call them while a user chooses a play, and
// the short fading caption of the play, defensive set or intentional foul a
// side has just called. Both are overlay instances.
#include "Game/presentation/Hud.h"

#include <cstring>

#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/Playbook.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/presentation/OverlayPanels.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"

HudPlayCallIcons g_HudPlayCallIcons;
HudPlayCallMessages g_HudPlayCallMessages;

namespace {

constexpr uint32_t kIconsColor1 = 0x2B3F3F3Fu;   // a dark translucent grey
constexpr float kIconsMarginGrowY = 120.0f;
constexpr float kIconSize = 32.0f;
constexpr uint32_t kJustifyCentred = 4;
constexpr float kMessageEndTime = 4.0f;
constexpr int kAlphaTestGreater = 6;   // the synthesiser's GREATER test

struct SideConstants {
    const ZkWChar* label;
    uint32_t iconsAnchor;
    uint32_t messageAnchor;
};
constexpr SideConstants kSides[2] = {{u"Home Plays", 10, 6}, {u"Away Plays", 9, 5}};

// Texture corners {left u, top v, right u, bottom v} of each slot's button.
constexpr float kSlotUV[kHudPlayCallSlots][4] = {
    {0.0f, 0.0f, 0.25f, 0.25f},
    {0.75f, 0.0f, 1.0f, 0.25f},
    {0.5f, 0.0f, 0.75f, 0.25f},
    {0.25f, 0.0f, 0.5f, 0.25f},
};

// Views the instance's raw panel bytes as the words this panel keeps; Hud.h asserts that they fit.
HudPlayCallWords* Words(OverlayInstance* i) { return reinterpret_cast<HudPlayCallWords*>(i->panelState); }

bool ValidSide(int side) { return side == 0 || side == 1; }

// Left-hand panels keep their Title left below 101 and right-hand ones above
// it, so the side chosen by the first layout holds frame after frame.
void PlaceSections(OverlayScene* scene, float titleTop, float titleBottom, float contentsTop, float contentsBottom)
{
    OverlaySection& title = scene->sections[OVERLAY_SECTION_TITLE];
    OverlaySection& contents = scene->sections[OVERLAY_SECTION_CONTENTS];
    if (title.left < 101.0f) {
        title.left = 100.0f, title.right = 295.0f;
        contents.left = 50.0f, contents.right = 270.0f;
    } else {
        title.left = 395.0f, title.right = 600.0f;
        contents.left = 345.0f, contents.right = 574.0f;
    }
    title.top = titleTop, title.bottom = titleBottom;
    contents.top = contentsTop, contents.bottom = contentsBottom;
}

// ---- Icons class ---------------------------------------------------------------------

void IconsEnter(OverlayInstance* instance)
{
    HudPlayCallIcons& h = g_HudPlayCallIcons;
    h.buttons = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "buttonicons"));
    OverlayStyle* broadcast = Overlay_GetBroadcastStyle();
    // The style is copied afresh from the broadcast one at each enter, so the changes below
    // neither reach that style nor add up: without the fresh copy the margin would grow by 120
    // every time.
    h.style = *broadcast;
    h.style.colors[1] = kIconsColor1;
    OverlayStyle_Load(&h.style);
    OverlayScene* scene = &instance->scene;
    scene->style = &h.style;
    h.style.panelMarginY += kIconsMarginGrowY;

    // Row 0 is the label, so slot n sits in row n + 1: the button in column 0 and the name in
    // column 1.
    OverlayScene_SetRowCount(scene, 1 + kHudPlayCallSlots);
    OverlayScene_SetColumnCount(scene, 2);
    OverlayScene_SetColumnWidth(scene, 0, kIconSize);
    const HudPlayCallWords* w = Words(instance);
    // The name column takes the width of the longest name, so the names must be in the panel words
    // before this runs.
    int32_t widest = 0;
    for (const OverlayValue& v : w->names) {
        const int32_t width = OverlayValue_GetTextWidth(broadcast->fonts[OVERLAY_SECTION_CONTENTS], &v);
        widest = width > widest ? width : widest;
    }
    OverlayScene_SetColumnWidth(scene, 1, float(widest));
    scene->columns[1].justify = kJustifyCentred;

    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty | kOverlayHeaderRow;
    OverlayScene_SetFrameLogo(scene, u"");
    scene->anchor = kSides[ValidSide(w->side) ? w->side : 0].iconsAnchor;
    scene->alpha = 1.0f;
    scene->offsetX = scene->offsetY = 0.0f;
    Overlay_SetTransition(instance, OVERLAY_PHASE_INTRO, u"");
    Overlay_SetTransition(instance, OVERLAY_PHASE_EXTRO, u"");
}

void IconsUpdate(OverlayInstance* instance)
{
    Hud_EndAtExtro(instance);
    // Capping alpha at 1 keeps the icon colour's alpha byte at 0x80 or below.
    if (instance->scene.alpha > 1.0f)
        instance->scene.alpha = 1.0f;
}

// Draws the button as one quad, a strip of four corners in the order top left, top right, bottom
// left, bottom right. Only the last goes through ZkPrim_LastVertex.
void DrawIcon(OverlayScene* scene, int slot)
{
    const float z = OverlayScene_GetZ(scene);
    OverlayRect cell{};
    OverlayScene_GetCellRect(scene, &cell, uint32_t(slot + 1), 0);
    HudPlayCallIconRect r = Hud_PlacePlayCallIcon(cell);
    ZkMaterial material;
    ZkMaterial_Init(&material);
    if (g_HudPlayCallIcons.buttons)
        ZkMaterial_SetTexture(&material, g_HudPlayCallIcons.buttons);
    ZkMaterial_SetAlphaTest(&material, kAlphaTestGreater);
    ZkMaterial_SetAlphaRef(&material, 1.0f);
    ZkMaterial_SetBlendMode(&material, kZkBlendAlpha);
    const float* uv = kSlotUV[slot];
    ZkPrim_Begin(&material);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(Hud_PlayCallIconColor(scene->alpha));
    ZkPrim_SetTexCoord(uv[0], uv[1]);
    ZkPrim_Vertex(r.left, r.top, z);
    ZkPrim_SetTexCoord(uv[2], uv[1]);
    ZkPrim_Vertex(r.right, r.top, z);
    ZkPrim_SetTexCoord(uv[0], uv[3]);
    ZkPrim_Vertex(r.left, r.bottom, z);
    ZkPrim_SetTexCoord(uv[2], uv[3]);
    ZkPrim_LastVertex(r.right, r.bottom, z);
    ZkPrim_End();
}

void IconsDraw(OverlayInstance* instance)
{
    OverlayScene* scene = &instance->scene;
    HudPlayCallWords* w = Words(instance);
    PlaceSections(scene, 135.0f, 165.0f, 181.0f, 331.0f);
    OverlayScene_DrawFrame(scene);
    ZkTextState text;
    OverlayScene_SetupCellText(scene, &text, 0, kOverlayWhole);
    // Without a style the label is opaque white, 0x80 being full alpha here.
    const uint32_t labelColor = scene->style ? scene->style->colors[5] : 0x80FFFFFFu;
    ZkText_SetColor(&text, Overlay_ScaleColorAlpha(labelColor, scene->alpha));
    ZkText_DrawW(&text, kSides[ValidSide(w->side) ? w->side : 0].label);
    for (int slot = 0; slot < kHudPlayCallSlots; ++slot) {
        OverlayScene_SetupCellText(scene, &text, uint32_t(slot + 1), 1);
        // The left clip edge tells which side the layout put the panel on, below 201 for the left,
        // and is then replaced by a fixed edge for that side.
        text.clipLeft = text.clipLeft < 201 ? 45 : 280;
        OverlayTable_DrawValue(&text, &w->names[slot], scene);
        DrawIcon(scene, slot);
    }
}

// The slot is cleared only if it still holds this instance, so a leaving panel can't wipe out
// another one's entry. Hiding relies on this, as it does not clear the slot itself.
void IconsLeave(OverlayInstance* instance, OverlayPanelClass*)
{
    const int32_t side = Words(instance)->side;
    if (ValidSide(side) && g_HudPlayCallIcons.instances[side] == instance)
        g_HudPlayCallIcons.instances[side] = nullptr;
}

// ---- Message draw ----------------------------------------------------------------------

void MessageDraw(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc)
        return;
    OverlayScene* scene = &instance->scene;
    PlaceSections(scene, 30.0f, 72.0f, 87.0f, 109.0f);
    scene->sections[OVERLAY_SECTION_CONTENTS].justify = kJustifyCentred;
    OverlayScene_DrawFrame(scene);
    // The text goes where the layout put its first value cell; with no such cell or no value, only
    // the frame is drawn.
    const OverlayCell& cell = Overlay_GetPanelState(instance)->grid.cells[kOverlayGridValueCells];
    if (cell.row == kOverlayCellEmpty || desc->valueCount == 0)
        return;
    ZkTextState text;
    OverlayScene_SetupCellText(scene, &text, cell.row, cell.column == kOverlayCellSpan ? kOverlayWhole : cell.column);
    // Text starting right of 250 belongs to a right-hand panel and is moved to x 290, other text
    // to 50; the clip edge follows it.
    const int16_t x = ZkText_GetX(&text) > 250.0f ? 290 : 50;
    ZkText_SetX(&text, float(x));
    text.clipLeft = x;
    OverlayTable_DrawValue(&text, &desc->values[0], scene);
}

int32_t CoachSetting(int which, int side) { return g_SideStrategySettings.ints[which][side]; }

} // namespace

OverlayPanelClass g_HudPlayCallIconsClass = {nullptr, IconsEnter, IconsUpdate, IconsDraw, IconsLeave, nullptr};
// The table panel's layout with the message's own draw; the table class
// itself keeps drawing its grid.
OverlayPanelClass g_HudPlayCallMessageClass = {nullptr, nullptr, nullptr, MessageDraw, nullptr, nullptr};

// Centres the icon in height, so a cell from 100 to 150 gives top 109 and bottom 141. The centred
// x only decides between the two fixed left edges.
HudPlayCallIconRect Hud_PlacePlayCallIcon(const OverlayRect& cell)
{
    HudPlayCallIconRect r;
    r.top = cell.top + (cell.bottom - cell.top - kIconSize) / 2.0f;
    r.bottom = r.top + kIconSize;
    const float x = cell.left + (cell.right - cell.left - kIconSize) / 2.0f;
    r.left = x < 100.0f ? 25.0f : 320.0f;
    r.right = r.left + kIconSize;
    return r;
}

// Halves the 0 to 255 scale, rounding up: alpha 1.0 gives 256 / 2 = 0x80, and 0.5 gives 128 / 2 =
// 0x40.
uint32_t Hud_PlayCallIconColor(float alpha) { return 0x00FFFFFFu | (uint32_t((int32_t(alpha * 255.0f) + 1) / 2) << 24); }

// Forgets the pointers without closing anything, so a panel still open would be lost to
// Hud_HidePlayCallIcons.
void Hud_InitPlayCallIcons()
{
    g_HudPlayCallIcons.instances[0] = nullptr;
    g_HudPlayCallIcons.instances[1] = nullptr;
}

// Does nothing while the side's panel exists, so the names are those at opening time and don't
// follow a change of possession or play.
void Hud_ShowPlayCallIcons(int side, int controller)
{
    if (!ValidSide(side) || g_HudPlayCallIcons.instances[side])
        return;
    OverlayInstance* instance = Overlay_Open(nullptr);
    if (!instance)
        return;
    HudPlayCallWords* w = Words(instance);
    std::memset(w, 0, sizeof *w);
    w->side = side;
    w->controller = controller;
    const SimTeam* team = side == 0 ? &g_HomeTeam : &g_AwayTeam;
    for (int slot = 0; slot < kHudPlayCallSlots; ++slot) {
        // The side on offence lists its offence slots, the other its defence slots.
        Playbook_GetSidePlays(side);
        const char* name = team == g_OffenseTeam ? Playbook_GetGameOffenseSlot(side, slot)
                                                 : Playbook_GetGameDefenseSlot(side, slot);
        w->names[slot].kind = OVERLAY_VALUE_NARROW;
        ZkString_CopyMax(w->names[slot].narrow, name ? name : "", kHudPlayCallNameBytes);
    }
    // Set after the words are filled, because IconsEnter reads the side and measures the names.
    Overlay_SetPanel(instance, &g_HudPlayCallIconsClass);
    instance->endTime = kOverlayHuge;
    g_HudPlayCallIcons.instances[side] = instance;
}

// Side -1 hides both panels. Each slot stays filled until IconsLeave runs, and until then a new
// show for that side is refused.
void Hud_HidePlayCallIcons(int side)
{
    for (int s = 0; s < 2; ++s)
        if ((side == s || side == -1) && g_HudPlayCallIcons.instances[s])
            Overlay_Close(g_HudPlayCallIcons.instances[s]);
}

// Counts a closing panel as open too, until IconsLeave clears its slot.
int Hud_IsPlayCallIconsOpen(int side) { return ValidSide(side) && g_HudPlayCallIcons.instances[side] ? 1 : 0; }
int Hud_ArePlayCallIconsShown(int side) { return Hud_IsPlayCallIconsOpen(side); }

// Returns 1 or 2 when a coach setting holds the message back, and 0 otherwise, so 0 also covers a
// null text and a failed open.
int Hud_ShowPlayCallMessage(const TeamRecord* team, const char* text, int32_t, int32_t kind)
{
    if (!text)
        return 0;
    const int side = team && team == Game_GetHomeTeam() ? 0 : 1;
    const auto allows = [side](int setting) {
        const int32_t v = CoachSetting(setting, side);
        return v == 0 || v == 2;   // only the "w/ Msg" choices show a message
    };
    // The foul text is tested before the kind, so it obeys the late-game setting whatever kind is
    // passed. Other texts with a kind besides 0 and 1 pass ungated.
    if (ZkString_CompareSensitive(text, "Intentional Foul") == 0) {
        if (!allows(kHudCoachSettingLateGameFoul))
            return 2;
    } else if (kind == 0) {
        if (!allows(kHudCoachSettingDefensePlaySet))
            return 1;
    } else if (kind == 1) {
        if (!allows(kHudCoachSettingOffensePlaycall))
            return 2;
    }

    // Each side has one set of storage, so a new message overwrites that side's earlier text and
    // description.
    HudPlayCallMessage& m = g_HudPlayCallMessages.sides[side];
    int n = 0;
    m.text[n++] = u' ';
    // Stops at 61 characters: with a space at each end and the terminator they fill the 64 places.
    // Bytes above 127 keep their value as they widen instead of turning negative.
    for (const char* c = text; *c && n < kHudPlayCallMessageChars - 2; ++c)
        m.text[n++] = ZkWChar(uint8_t(*c));
    m.text[n++] = u' ';
    m.text[n] = 0;

    OverlayDesc_Init(&m.desc);
    const int item = OverlayDesc_AddTextItem(&m.desc, m.text);
    OverlayDesc_SetItemCaption(&m.desc, item, u"");
    OverlayInstance* instance = Overlay_Open(&m.desc);
    // Stored before the test, so a failed open leaves null here rather than the earlier instance.
    m.instance = instance;
    if (!instance)
        return 0;
    OverlayScene* scene = &instance->scene;
    scene->anchor = kSides[side].messageAnchor;
    scene->offsetX = scene->offsetY = 0.0f;
    scene->flags |= kOverlayLayoutDirty;
    OverlayScene_SetFrameLogo(scene, u"");
    Overlay_SetTransition(instance, OVERLAY_PHASE_INTRO, u"FADE");
    Overlay_SetTransition(instance, OVERLAY_PHASE_EXTRO, u"FADE");
    instance->endTime = kMessageEndTime;
    // The table panel took the description; the message keeps its layout
    // and draws itself.
    instance->panelClass = &g_HudPlayCallMessageClass;
    return 0;
}

void Hud_PlayCallNoOp() {}
