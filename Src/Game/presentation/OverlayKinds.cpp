// The broadcast panel kinds: the one-target headline with its portrait, the
// VERTICAL comparison with the targets' pictures over their columns, the
// SUBSTITUTION / DENSE / DENSE3 grids, the SHORT_VERTICAL headline of one or
// two values and POTG; their shared style buffer; the targets' pictures; and
// the ready-made overlay commands of the director.

#include "Game/core/zkmath.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/presentation/OverlayPanels.h"
#include "Game/presentation/SitVarCommon.h"

namespace {

// Implements the broadcast panel kinds as sets of match, enter and draw functions collected in
// OverlayPanelClass tables. A match function scores a desc 0, 1 or 2; enter fills the instance's
// grid and sizes the scene; draw paints the frame, the table and the targets' pictures from that
// stored layout. Most enter functions copy a base style into the shared g_OverlayKindStyle, adjust
// it and point the scene at it, so the style has to be ready before anything is measured.
// Overlay_InitBroadcastKinds loads the base styles and registers the classes, and the Overlay_Show
// functions are command handlers.
constexpr float kKindFadeTime = 1.0f;
constexpr uint32_t kJustifyLeft = 4;
constexpr uint32_t kJustifyRight = 5;
constexpr uint32_t kJustifyCentred = 6;
constexpr float kHeadlineColumnGap = 48.0f;
constexpr float kHeadlinePlayerMarginX = 10.0f;
// Width kept free for the portrait beside the headline's footnote, and also the least header
// height of a POTG panel.
constexpr float kPictureColumn = 70.0f;
constexpr float kVerticalTwoMarginX = 4.0f;
constexpr uint32_t kCompareShade = 0x38000000u;
constexpr float kShortVerticalWrap = 320.0f;
constexpr float kPotgMarginX = 4.0f;
constexpr float kPortraitTop = 10.0f;
constexpr float kPortraitSecond = -8.0f;
constexpr float kPortraitAspect = 0.93333f;
constexpr float kPortraitRows = 128.0f;
// Both name limits count the terminating zero, so a player's name keeps at most 31 characters and
// a team's 79.
constexpr int kNameMax = 32;
constexpr int kTeamNameMax = 80;
const ZkWChar kEmpty[] = {0};

struct PictureSize {
    float width, height;
};
// Indexed by the target's kind. Entry 0 has no size, and PictureOf also returns it for kinds above
// 2, so an unknown kind takes no room in the layout.
const PictureSize g_OverlayPictureSize[3] = {{0.0f, 0.0f}, {70.0f, 70.0f}, {96.0f, 84.0f}};

PictureSize PictureOf(const OverlayTarget& t) { return g_OverlayPictureSize[t.kind <= 2 ? t.kind : 0]; }

// A target counts as a player or team only while its value is set. The callers that cast the value
// to a record rely on this check.
bool IsPlayer(const OverlayTarget& t) { return t.kind == OVERLAY_TARGET_PLAYER && t.value; }
bool IsTeam(const OverlayTarget& t) { return t.kind == OVERLAY_TARGET_TEAM && t.value; }
bool IsPlayerOrTeam(const OverlayTarget& t) { return IsPlayer(t) || IsTeam(t); }

bool FormatIs(const OverlayDesc* d, const ZkWChar* name)
{
    return d->format && ZkWString_CompareSensitive(d->format, name) == 0;
}

// Compares just the prefix's length, so the prefix "DENSE" accepts "DENSE3" as well as "DENSE".
bool FormatBegins(const OverlayDesc* d, const ZkWChar* prefix)
{
    return d->format && ZkWString_CompareSensitiveMax(d->format, prefix, ZkWString_GetLength(prefix)) == 0;
}

// Returns null while the scene has no style, so a style must be assigned before text is measured
// with the result.
ZkFont* Font(const OverlayScene* s, int k) { return s->style ? s->style->fonts[k] : nullptr; }

// Copies the whole style, so adjustments made for the previous panel do not carry over. Relative
// changes such as DenseEnter's division of the column gap depend on this fresh start.
void FillKindStyle(const OverlayStyle& from) { g_OverlayKindStyle = from; }

// Call this after the style's names have been edited, because the load comes first here. The scene
// keeps a pointer to the one shared buffer, not a copy, so a later fill changes what this scene
// reads too.
void UseKindStyle(OverlayScene* scene)
{
    OverlayStyle_Load(&g_OverlayKindStyle);
    scene->style = &g_OverlayKindStyle;
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty;
}

// Changes a to z only; accented and other characters pass through unchanged.
ZkWChar Upper(ZkWChar c) { return c >= u'a' && c <= u'z' ? ZkWChar(c - u'a' + u'A') : c; }

// A player's "F. LASTNAME", a team's name in capitals; empty for others.
void TargetName(const OverlayTarget& t, ZkWChar* out)
{
    // The caller's buffer must hold kTeamNameMax characters, the longer of the two limits. A first
    // name "Sam" with the last name "Field" gives "S. FIELD"; without a first name the result is
    // just "FIELD".
    out[0] = 0;
    int n = 0;
    const auto put = [&](ZkWChar c, int max) {
        // Stops one short of the limit, so the terminator written at the end always fits. Longer
        // names are cut off.
        if (n < max - 1)
            out[n++] = c;
    };
    if (IsPlayer(t)) {
        const PlayerRecord* p = static_cast<const PlayerRecord*>(t.value.Get());
        const ZkWChar* first = p->firstName.Get();
        const ZkWChar* last = p->lastName.Get();
        if (first && first[0]) {
            put(first[0], kNameMax);
            put(u'.', kNameMax);
            put(u' ', kNameMax);
        }
        for (; last && *last; ++last)
            put(Upper(*last), kNameMax);
    } else if (IsTeam(t)) {
        const TeamRecord* team = static_cast<const TeamRecord*>(t.value.Get());
        for (const ZkWChar* s = team->name.Get(); s && *s; ++s)
            put(Upper(*s), kTeamNameMax);
    }
    out[n] = 0;
}

OverlayGrid* GridOf(OverlayInstance* i) { return &Overlay_GetPanelState(i)->grid; }

// Ignores columns outside the scene's array, which lets callers pass column numbers taken from
// grid cells without checking them first.
void SetFixedWidth(OverlayScene* scene, uint32_t column, float width)
{
    if (column < uint32_t(kOverlayMaxColumns))
        OverlayScene_SetColumnWidth(scene, column, width);
}

void JustifyAll(OverlayScene* scene, uint32_t justify)
{
    for (OverlayColumn& c : scene->columns)
        c.justify = justify;
}

// ---- Headline and SHORT_VERTICAL -------------------------------------------------

void BuildHeadline(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    OverlayScene* scene = &instance->scene;
    OverlayPanelState* state = Overlay_GetPanelState(instance);
    OverlayGrid* grid = &state->grid;
    const OverlayTarget& target = desc->targets[0];
    instance->fadeTime = kKindFadeTime;
    // With its row empty, the target's own cell is left out of the table; the picture and the
    // subtitle stand for the target instead.
    grid->cells[kOverlayGridTargetCells].row = kOverlayCellEmpty;
    if (!desc->subtitle && IsPlayer(target)) {
        // The label is written into the panel state, not a local, because the desc keeps a pointer
        // to it after this function returns. A leading '#' is skipped by pointing one character
        // further. A subtitle that is already set is left alone.
        OverlayTarget_GetLabel(&target, &state->header);
        desc->subtitle = state->header.text[0] == u'#' ? state->header.text + 1 : state->header.text;
    }
    OverlayTable_Layout(grid, desc, scene);
    // Column 0 is left out because it is the picture column, whose width is worked out below.
    for (int c = 1; c < kOverlayMaxColumns; ++c)
        scene->columns[c].justify = kJustifyCentred;
    float cw = desc->caption ? float(Overlay_GetWideWidth(Font(scene, OVERLAY_SECTION_FOOTNOTE), desc->caption))
                             : 0.0f;
    float base;
    const TeamRecord* team;
    OverlaySection& foot = scene->sections[OVERLAY_SECTION_FOOTNOTE];
    if (IsPlayer(target)) {
        // Each section has its own hidden bit, found by shifting the first one by the section's
        // number. It is cleared here in case an earlier team headline set it.
        scene->flags &= ~(kOverlaySectionHidden << OVERLAY_SECTION_FOOTNOTE);
        // The footnote has to hold the portrait column and the caption side by side, since
        // HeadlineDraw shifts the caption right by the same 70.
        cw += kPictureColumn;
        base = 50.0f;
        foot.width = cw;
        foot.justify = kJustifyLeft;
        foot.height = float(ZkFont_GetHeight(Font(scene, OVERLAY_SECTION_FOOTNOTE)));
        team = sitvar::SlotOfPlayer(static_cast<const PlayerRecord*>(target.value.Get()));
    } else {
        scene->flags |= kOverlaySectionHidden << OVERLAY_SECTION_FOOTNOTE;
        OverlayScene_SetFrameLogo(scene, kEmpty);
        base = -20.0f;
        team = static_cast<const TeamRecord*>(target.value.Get());
    }
    const TeamRecord* home = Settings_GetHomeTeam();
    // Teams are compared by id, not by pointer, so two records of the same team still match. A
    // player without a team, or a missing home team, leaves the flag as it was.
    if (team && home && team->id == home->id)
        scene->flags |= kOverlayHomeTeam;
    // The picture column. For a team it is narrower than nothing: the width
    // wraps so that the next column starts at the Contents' left.
    const float gap = scene->style ? scene->style->columnGap : 0.0f;
    // With a gap of 48 a player gets 50 + 20 - 48 = 22. A team gets -20 + 20 - 48 = -48, stored as
    // 65488 in 16 bits, and adding the gap in 16 bits brings it back to 0.
    scene->columns[0].width = uint16_t(ZkMath_TruncToInt(base + 20.0f - gap));
    scene->flags |= kOverlayFixedColumn | kOverlayLayoutDirty | kOverlayGridDirty | kOverlayHeaderRow;
    // The layout must run before the next test, which reads the resulting width of the Contents
    // section.
    OverlayScene_Layout(scene);
    OverlaySection& contents = scene->sections[OVERLAY_SECTION_CONTENTS];
    if (contents.width < cw) {
        // Half of the shortfall goes to the picture column, so the table stays centred in the
        // widened section. With contents of 200 and a footnote of 260, column 0 grows by 30 and
        // the section becomes 260 wide.
        scene->columns[0].width = uint16_t(scene->columns[0].width + ZkMath_TruncToInt((cw - contents.width) / 2.0f));
        contents.width = cw;
        scene->flags |= kOverlayLayoutDirty;
    }
    // The index is the value last stored by Overlay_ShowPlimOverlay. It is read while the panel is
    // being built, so it must be set before the panel enters.
    if (g_OverlayShowIndex == 136 || g_OverlayShowIndex == 141 || g_OverlayShowIndex == 142) {
        contents.width += 40.0f;
        scene->sections[OVERLAY_SECTION_TITLE].width += 40.0f;
        scene->flags |= kOverlayLayoutDirty;
    }
    scene->flags |= kOverlayTeamLogoMode;
}

// Accepts exactly one player or team. A horizontal match of 1 or 2 scores 2; otherwise a single
// item scores 1.
int HeadlineMatch(OverlayDesc* d)
{
    if (!d || d->targetCount != 1 || !IsPlayerOrTeam(d->targets[0]))
        return 0;
    const int h = Overlay_HorizontalMatch(d);
    if (h == 1 || h == 2)
        return 2;
    return d->itemCount == 1 ? 1 : 0;
}

void HeadlineEnter(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc || desc->targetCount == 0)
        return;
    // The order matters: fill the buffer, adjust it, load it and attach it to the scene, then
    // build. BuildHeadline takes the column gap and the fonts from the attached style.
    FillKindStyle(g_OverlayStyleAlt);
    g_OverlayKindStyle.columnGap = kHeadlineColumnGap;
    if (IsPlayer(desc->targets[0]))
        g_OverlayKindStyle.sectionMargins[OVERLAY_SECTION_CONTENTS][0] = kHeadlinePlayerMarginX;
    UseKindStyle(&instance->scene);
    OverlayGrid_InitTransposed(GridOf(instance), desc);
    BuildHeadline(instance);
}

// Also the draw function of SHORT_VERTICAL, which prepares its scene through the same
// BuildHeadline.
void HeadlineDraw(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc || desc->targetCount == 0)
        return;
    OverlayScene* scene = &instance->scene;
    OverlayScene_DrawFrame(scene);
    const OverlayTarget& target = desc->targets[0];
    if (desc->caption) {
        const ZkWChar* caption = desc->caption;
        // The caption is taken out of the desc during the table draw, because it is drawn
        // separately below, beside the portrait. It must be put back, since the next frame reads
        // it again. For a team it is not drawn at all.
        desc->caption = nullptr;
        OverlayTable_Draw(GridOf(instance), desc, scene);
        desc->caption = caption;
        if (IsPlayer(target)) {
            ZkTextState text;
            OverlayScene_SetupSectionText(scene, &text, OVERLAY_SECTION_FOOTNOTE);
            // Both clip edges move right by the picture column, so the caption starts beside the
            // portrait and keeps its full width.
            ZkText_SetClipRect(&text, int16_t(text.clipLeft + kPictureColumn), int16_t(text.clipRight + kPictureColumn),
                               text.clipTop, text.clipBottom);
            OverlayScene_SetSectionTransform(scene, &text, OVERLAY_SECTION_FOOTNOTE);
            ZkText_DrawW(&text, caption);
        }
    } else {
        OverlayTable_Draw(GridOf(instance), desc, scene);
        // The subtitle goes on the tab only when there is no caption.
        if (desc->subtitle)
            OverlayScene_DrawTabText(scene, desc->subtitle);
    }
    OverlayRect r;
    OverlayScene_GetCellRect(scene, &r, kOverlayWhole, 0);
    const float mx = scene->style ? scene->style->sectionMargins[OVERLAY_SECTION_CONTENTS][0] : 0.0f;
    float y = r.top;
    if (IsTeam(target))
        y = r.top + ((r.bottom - r.top) - g_OverlayPictureSize[OVERLAY_TARGET_TEAM].height) / 2.0f;
    // Subtracting the Contents margin puts the picture at the section's edge and not at the
    // indented table's.
    Overlay_DrawTargetPicture(scene, &target, r.left - mx, y, scene->z);
}

// Takes at most two items; with three or more, a "VERTICAL" desc is left to VerticalMatch. Without
// a matching format, two items score 1 and a single one scores 0, which leaves that case to
// HeadlineMatch.
int ShortVerticalMatch(OverlayDesc* d)
{
    if (!d || d->targetCount != 1 || !IsPlayerOrTeam(d->targets[0]) || d->itemCount >= 3)
        return 0;
    if (FormatIs(d, u"SHORT_VERTICAL") || FormatIs(d, u"VERTICAL"))
        return 2;
    return d->itemCount == 2 ? 1 : 0;
}

// Fills the grid by hand and leaves the scene's style as it finds it, then hands over to
// BuildHeadline. Column 0 stays free for the picture.
void ShortVerticalEnter(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc || desc->targetCount == 0)
        return;
    OverlayScene* scene = &instance->scene;
    OverlayGrid* grid = GridOf(instance);
    bool captions = false;
    // One item with a non-empty caption is enough to give the panel a caption column. Captions
    // then stand in column 1 and values in column 2; otherwise the values move up to column 1.
    for (uint32_t j = 0; j < desc->itemCount; ++j)
        captions = captions || (desc->items[j].caption && desc->items[j].caption[0]);
    OverlayScene_SetColumnCount(scene, captions ? 3 : 2);
    OverlayGrid_Clear(grid);
    for (uint32_t j = 0; j < desc->itemCount; ++j) {
        if (captions)
            grid->cells[kOverlayGridCaptionCells + j] = {uint16_t(j), 1};
        // A negative index means that the item has no value to place, so its row holds at most the
        // caption.
        const int v = OverlayDesc_GetItemValueIndex(desc, int(j));
        if (v >= 0)
            grid->cells[kOverlayGridValueCells + v] = {uint16_t(j), uint16_t(captions ? 2 : 1)};
    }
    if (!captions)
        scene->columns[1].justify = kJustifyCentred;
    grid->wrapWidth = uint32_t(kShortVerticalWrap);
    BuildHeadline(instance);
    // BuildHeadline sets the header row flag, so it can only be cleared after that call. The dirty
    // flags then make the scene lay itself out again without the row.
    scene->flags &= ~kOverlayHeaderRow;
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty;
    // A lone row is made two text lines high.
    if (grid->rowCount == 1)
        scene->rowHeight = uint32_t(2 * ZkFont_GetHeight(Font(scene, OVERLAY_SECTION_CONTENTS)));
}

// ---- VERTICAL ------------------------------------------------------------------------

int VerticalMatch(OverlayDesc* d)
{
    if (!d || d->targetCount < 1 || d->targetCount > 2 || d->itemCount < 3)
        return 0;
    for (uint32_t i = 0; i < d->targetCount; ++i)
        if (!IsPlayerOrTeam(d->targets[i]))
            return 0;
    if (d->targetCount == 2 && !d->format)
        return 0;
    return FormatIs(d, u"VERTICAL") ? 2 : 1;
}

// Sizes the panel in two passes: the table gives the natural column widths, then these are widened
// for pictures and names. The caller's grid must already have its final column order.
void VerticalBuild(OverlayInstance* instance, OverlayStyle* style)
{
    OverlayDesc* desc = instance->owner;
    OverlayScene* scene = &instance->scene;
    OverlayGrid* grid = GridOf(instance);
    instance->fadeTime = kKindFadeTime;
    for (int t = 0; t < kOverlayMaxTargets; ++t)
        grid->cells[kOverlayGridTargetCells + t].row = kOverlayCellEmpty;
    scene->style = style;
    OverlayTable_Layout(grid, desc, scene);
    JustifyAll(scene, kJustifyCentred);
    ZkTextState text;
    ZkText_Init(&text);
    ZkText_SetFont(&text, Font(scene, OVERLAY_SECTION_FOOTNOTE));
    const bool loneTeam = desc->targetCount == 1 && IsTeam(desc->targets[0]);
    float total = 0.0f, tallest = 0.0f;
    for (uint32_t i = 0; i < desc->targetCount; ++i) {
        const OverlayTarget& t = desc->targets[i];
        const uint16_t c = grid->cells[kOverlayGridTargetCells + i].column;
        const PictureSize pic = PictureOf(t);
        float w = c < kOverlayMaxColumns ? float(scene->columns[c].width) : 0.0f;
        if (pic.width > w)
            w = pic.width;
        ZkWChar name[kTeamNameMax];
        TargetName(t, name);
        // A team's column is widened to fit its name, a player's only to fit the picture. Players'
        // names are instead made to fit across the whole panel through the total.
        const float tw = float(ZkText_GetWidthW(&text, name));
        if (IsTeam(t) && tw > w)
            w = tw;
        total += tw + (loneTeam ? pic.width : 0.0f);
        const float th = ZkText_GetWrappedHeightW(&text, name);
        if (th > tallest)
            tallest = th;
        SetFixedWidth(scene, c, w);
    }
    const float gap = scene->style ? scene->style->columnGap : 0.0f;
    const float need = float(ZkMath_TruncToInt(total + gap));
    const OverlayTarget& first = desc->targets[0];
    float header = PictureOf(first).height;
    // Players have their names drawn under the picture, so the header needs room for both, using
    // the tallest wrapped name. A team's header is only as high as its picture.
    if (!IsTeam(first))
        header += tallest;
    OverlayScene_SetHeaderRowHeight(scene, uint32_t(ZkMath_TruncToInt(header)));
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty | kOverlayHeaderRow;
    OverlayScene_Layout(scene);
    const OverlaySection& contents = scene->sections[OVERLAY_SECTION_CONTENTS];
    // The shortfall goes to the caption column. Names of 150 and 130 with a gap of 16 need 296; if
    // the contents are 260 wide, that column grows by 36.
    if (desc->itemCount > 0 && contents.width < need) {
        const uint16_t c = grid->cells[kOverlayGridCaptionCells].column;
        if (c < kOverlayMaxColumns)
            SetFixedWidth(scene, c, float(scene->columns[c].width) + (need - contents.width));
    }
}

void VerticalEnter(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc || desc->targetCount == 0)
        return;
    FillKindStyle(g_OverlayStyleAlt);
    OverlayStyle& s = g_OverlayKindStyle;
    const bool two = desc->targetCount == 2;
    if (two) {
        s.frameLogoName = u"LOGO_PBLQ66";
        s.sectionMargins[OVERLAY_SECTION_CONTENTS][0] = kVerticalTwoMarginX;
        if (IsPlayer(desc->targets[0]) && IsPlayer(desc->targets[1])) {
            s.frameLogoName = u"LOGO_COMPARE";
            s.colors[6] = kCompareShade;
        } else if (IsTeam(desc->targets[0]) && IsTeam(desc->targets[1])) {
            s.frameLogoName = u"LOGO_COMPARE_TEAM";
        }
    } else if (IsTeam(desc->targets[0])) {
        // Set before the load below, so that the font loaded for the footnote is the Contents
        // font. VerticalBuild measures the team's name with it.
        s.fontNames[OVERLAY_SECTION_FOOTNOTE] = s.fontNames[OVERLAY_SECTION_CONTENTS];
    }
    OverlayStyle_Load(&s);
    OverlayGrid* grid = GridOf(instance);
    OverlayGrid_Init(grid, desc);
    if (two) {
        // Swaps columns 0 and 1 and leaves 2 in place, so the captions stand between the two
        // targets' values.
        static const uint16_t kCaptionsBetween[3] = {1, 0, 2};
        OverlayGrid_MoveColumns(grid, kCaptionsBetween);
    } else {
        // Places the single target over column 0; the picture's position and the width check both
        // follow this cell.
        grid->cells[kOverlayGridTargetCells].column = 0;
    }
    VerticalBuild(instance, &s);
    // Gives both outer columns the larger of their widths, which keeps the caption column in the
    // middle: 80 and 96 both become 96. It runs after VerticalBuild because that call still
    // changes the widths.
    if (two) {
        OverlayScene* scene = &instance->scene;
        uint16_t widest = 0;
        for (uint32_t c = 0; c < scene->columnCount && c < uint32_t(kOverlayMaxColumns); ++c)
            if (c != 1 && scene->columns[c].width > widest)
                widest = scene->columns[c].width;
        for (uint32_t c = 0; c < scene->columnCount && c < uint32_t(kOverlayMaxColumns); ++c)
            if (c != 1)
                SetFixedWidth(scene, c, float(widest));
    }
}

void VerticalDraw(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc)
        return;
    OverlayScene* scene = &instance->scene;
    OverlayGrid* grid = GridOf(instance);
    OverlayScene_DrawFrame(scene);
    for (uint32_t i = 0; i < desc->targetCount; ++i) {
        const OverlayTarget& t = desc->targets[i];
        const uint16_t c = grid->cells[kOverlayGridTargetCells + i].column;
        if (c >= kOverlayMaxColumns)
            continue;
        OverlayRect r;
        OverlayScene_GetCellRect(scene, &r, 0, c);
        const PictureSize pic = PictureOf(t);
        // A single picture stays at the column's left edge, while those of two targets are
        // centred. A 70 wide picture in a 120 wide column starts 25 in.
        float x = r.left;
        if (desc->targetCount >= 2)
            x = r.left + (r.right - r.left - pic.width) / 2.0f;
        Overlay_DrawTargetPicture(scene, &t, x, r.top, scene->z);
        if (IsTeam(t))
            continue;
        ZkTextState text;
        OverlayScene_SetupCellText(scene, &text, 0, c);
        ZkText_SetFont(&text, Font(scene, OVERLAY_SECTION_FOOTNOTE));
        // The first name runs from the left edge and the second to the right edge, facing away
        // from each other across the panel.
        ZkText_SetJustify(&text, i == 0 ? kJustifyLeft : kJustifyRight);
        // Moves the top of the clip area below the picture, and the text's start position is set
        // to match. The name then begins under the portrait.
        ZkText_SetClipRect(&text, text.clipLeft, text.clipRight, int16_t(text.clipTop + int(pic.height)),
                           text.clipBottom);
        ZkText_SetY(&text, float(text.clipTop));
        OverlayScene_SetSectionTransform(scene, &text, OVERLAY_SECTION_CONTENTS);
        ZkWChar name[kTeamNameMax];
        TargetName(t, name);
        ZkText_DrawW(&text, name);
    }
    OverlayTable_Draw(grid, desc, scene);
}

// ---- SUBSTITUTION, DENSE, DENSE3 -----------------------------------------------------------

int DenseMatch(OverlayDesc* d)
{
    if (!d)
        return 0;
    if (FormatIs(d, u"SUBSTITUTION") || FormatBegins(d, u"DENSE"))
        return 2;
    return 0;
}

// How items are spread over the grid: per is the number of items side by side for one target, and
// top is the number of rows above the first values.
struct DenseShape {
    uint32_t per;
    uint32_t top;
};

DenseShape ShapeOf(const OverlayDesc* d)
{
    // Two or more targets need a row for their names, and DENSE3 adds one for its captions. DENSE3
    // with two targets has names in row 0, captions in row 1 and values from row 2.
    DenseShape s = {2, d->targetCount >= 2 ? 1u : 0u};
    if (FormatIs(d, u"DENSE3")) {
        s.per = 3;
        s.top += 1;
    }
    return s;
}

void DenseEnter(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc)
        return;
    OverlayScene* scene = &instance->scene;
    OverlayPanelState* state = Overlay_GetPanelState(instance);
    OverlayGrid* grid = &state->grid;
    FillKindStyle(g_OverlayStyleDefault);
    const DenseShape shape = ShapeOf(desc);
    // Three items to a row make more columns, so the gap shrinks to a quarter. It is changed
    // before any layout reads it.
    if (shape.per == 3)
        g_OverlayKindStyle.columnGap /= 4.0f;
    UseKindStyle(scene);
    OverlayGrid_Clear(grid);
    const uint32_t per = shape.per, top = shape.top;
    if (desc->targetCount == 1) {
        // A single target gets no name row; its label replaces the caption. The text lives in the
        // panel state because the desc keeps pointing to it.
        OverlayTarget_GetLabel(&desc->targets[0], &state->header);
        desc->caption = state->header.text;
    } else {
        // Each target takes a block of per + 1 columns, and its name stands over column per / 2 of
        // that block. That gives columns 1 and 4 for two items to a row, and 1 and 5 for three.
        uint32_t c = per / 2;
        for (uint32_t i = 0; i < desc->targetCount; ++i, c += per + 1)
            grid->cells[kOverlayGridTargetCells + i] = {0, uint16_t(c)};
    }
    for (uint32_t j = 0; j < desc->itemCount; ++j) {
        const uint32_t q = j / per, r = j % per;
        // With two to a row, only the first item of each pair has its caption placed, in column 2,
        // and it serves both values.
        if (per == 2 && r == 0)
            grid->cells[kOverlayGridCaptionCells + j] = {uint16_t(q + top), 2};
        // With three to a row, the first three items' captions act as column heads for all rows.
        // The row top - 1 cannot fall below 0, as ShapeOf gives DENSE3 a top of at least 1.
        if (per == 3 && j < 3)
            grid->cells[kOverlayGridCaptionCells + j] = {uint16_t(top - 1), uint16_t(r)};
        const int v = OverlayDesc_GetItemValueIndex(desc, int(j));
        if (v < 0)
            continue;
        const uint32_t n = OverlayDesc_GetItemValueCount(desc, int(j));
        // One item can hold a value for each target, stored one after another from index v. In
        // DENSE3 with two targets, item 4 has q = 1 and r = 1, so its second value goes to row 3,
        // column 1 + 4 = 5. The second test keeps the index inside the value cells.
        for (uint32_t t = 0; t < n && v + int(t) < kOverlayMaxValues; ++t)
            grid->cells[kOverlayGridValueCells + v + int(t)] = {uint16_t(q + top), uint16_t(r + t * (per + 1))};
    }
    if (FormatIs(desc, u"SUBSTITUTION")) {
        // Swaps columns 1 and 2, turning value, value, caption into value, caption, value. It has
        // to happen before the layout measures the columns.
        static const uint16_t kCaptionBetweenValues[3] = {0, 2, 1};
        OverlayGrid_MoveColumns(grid, kCaptionBetweenValues);
    }
    OverlayTable_Layout(grid, desc, scene);
    JustifyAll(scene, kJustifyCentred);
    if (desc->targetCount >= 2) {
        // Widens the later targets' columns to match the first target's, but never narrows one
        // that is already wider.
        for (uint32_t t = 1; t < desc->targetCount; ++t)
            for (uint32_t r = 0; r < per; ++r) {
                const uint32_t c = r + t * (per + 1);
                if (c < uint32_t(kOverlayMaxColumns) && scene->columns[c].width < scene->columns[r].width)
                    SetFixedWidth(scene, c, float(scene->columns[r].width));
            }
    }
    if (desc->caption) {
        // The footnote's width is derived from the Contents width, so the layout must be up to
        // date first. Both side margins are added to span the whole section, and the dirty flag
        // makes the new width count.
        OverlayScene_Layout(scene);
        OverlaySection& foot = scene->sections[OVERLAY_SECTION_FOOTNOTE];
        foot.justify = kJustifyLeft;
        foot.width = scene->sections[OVERLAY_SECTION_CONTENTS].width +
                     2.0f * g_OverlayKindStyle.sectionMargins[OVERLAY_SECTION_CONTENTS][0];
        scene->flags |= kOverlayLayoutDirty;
    }
    if (FormatIs(desc, u"SUBSTITUTION"))
        g_OverlayKindStyle.sectionMargins[OVERLAY_SECTION_CONTENTS][1] += 6.0f;
}

void DenseDraw(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc)
        return;
    OverlayScene* scene = &instance->scene;
    const OverlayGrid* grid = GridOf(instance);
    OverlayScene_DrawFrame(scene);
    OverlayTable_Draw(grid, desc, scene);
    if (!FormatIs(desc, u"DENSE3") || desc->targetCount < 2)
        return;
    // The captions again over every further target's columns; the title
    // and the footnote only once.
    OverlayDesc bare = *desc;
    bare.title = nullptr;
    bare.caption = nullptr;
    const uint32_t per = ShapeOf(desc).per;
    for (uint32_t t = 1; t < desc->targetCount; ++t) {
        OverlayGrid copy;
        OverlayGrid_Clear(&copy);
        copy.wrapWidth = grid->wrapWidth;
        // The copied cells move right by whole target blocks: with three items to a row, column 2
        // becomes 6 for the second target. The copy is not laid out again; it is drawn with the
        // column widths the scene already has.
        for (int k = kOverlayGridCaptionCells; k < kOverlayGridCells; ++k) {
            OverlayCell c = grid->cells[k];
            if (c.row == kOverlayCellEmpty)
                continue;
            c.column = uint16_t(c.column + t * (per + 1));
            copy.cells[k] = c;
        }
        OverlayTable_Draw(&copy, &bare, scene);
    }
}

// ---- POTG -------------------------------------------------------------------------------------

int PotgMatch(OverlayDesc* d)
{
    if (!d)
        return 0;
    if (FormatIs(d, u"POTG"))
        return 2;
    return d->targetCount == 1 && IsPlayer(d->targets[0]) && VerticalMatch(d) != 0 ? 1 : 0;
}

void PotgEnter(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc)
        return;
    OverlayScene* scene = &instance->scene;
    OverlayGrid* grid = GridOf(instance);
    FillKindStyle(g_OverlayStyleDefault);
    g_OverlayKindStyle.fontNames[OVERLAY_SECTION_CONTENTS] = "default";
    g_OverlayKindStyle.fontNames[OVERLAY_SECTION_FOOTNOTE] = "default";
    g_OverlayKindStyle.sectionMargins[OVERLAY_SECTION_CONTENTS][0] = kPotgMarginX;
    UseKindStyle(scene);
    OverlayGrid_Init(grid, desc);
    // "#" and the jersey number, "00" from 100 on: the target's label.
    ZkWChar number[40] = {u'#', 0};
    if (desc->targetCount > 0 && IsPlayer(desc->targets[0])) {
        OverlayLabel label;
        OverlayTarget_GetLabel(&desc->targets[0], &label);
        // The copy starts after the '#', and its limit of 32 stays within the 40 characters of the
        // buffer. Without a player target the text remains a plain "#".
        ZkWString_CopyMax(number + 1, label.text, 32);
    }
    ZkTextState text;
    ZkText_Init(&text);
    ZkText_SetFont(&text, Font(scene, OVERLAY_SECTION_FOOTNOTE));
    const float gap = scene->style ? scene->style->columnGap : 0.0f;
    const float w = float(ZkMath_TruncToInt(kPictureColumn + float(ZkText_GetWidthW(&text, number)) + gap));
    float h = float(ZkMath_TruncToInt(ZkText_GetWrappedHeightW(&text, number)));
    // The header is never lower than the picture.
    if (h < kPictureColumn)
        h = kPictureColumn;
    OverlayScene_SetHeaderRowHeight(scene, uint32_t(h));
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty | kOverlayHeaderRow;
    OverlaySection& contents = scene->sections[OVERLAY_SECTION_CONTENTS];
    contents.width = w;
    contents.height = h;
    grid->cells[kOverlayGridTargetCells].row = kOverlayCellEmpty;
    OverlayTable_Layout(grid, desc, scene);
    contents.justify = kJustifyLeft;
    // When the first item's caption has no row, its cell still names a column, and that column
    // takes up the slack. With w = 130, a value column of 40, a gap of 10 and a named column of
    // 50, the sum is 100, so the named column becomes 130 - 50 = 80.
    if (desc->itemCount > 0 && grid->cells[kOverlayGridCaptionCells].row == kOverlayCellEmpty) {
        const OverlayCell& value = grid->cells[kOverlayGridValueCells];
        const uint16_t named = grid->cells[kOverlayGridCaptionCells].column;
        if (value.column < kOverlayMaxColumns && named < kOverlayMaxColumns) {
            const float a = float(scene->columns[value.column].width);
            const float b = float(scene->columns[named].width);
            if (a + b + gap < w)
                SetFixedWidth(scene, named, float(ZkMath_TruncToInt(w - (a + gap))));
        }
    }
}

// A player-of-the-game overlay holds its slot and the channel, unseen.
void PotgDraw(OverlayInstance*) {}

// ---- Pictures -----------------------------------------------------------------------------

void DrawPlayerPortrait(const PlayerRecord* player, const float p0[3], const float p1[3], const float* matrix,
                        float alpha)
{
    ZkMaterial material;
    Overlay_InitPanelMaterial(&material);
    ZkMaterial_SetDepthWrite(&material, 1);
    const float ax = p0[0] + 10.0f, ay = p0[1] - 5.0f, bx = p1[0] + 10.0f, by = p1[1] - 5.0f;
    const uint32_t white = Overlay_WithAlpha(0xFFFFFFu, 255.0f * alpha, 1.0f);
    Overlay_DrawWhiteBox({ax - 4.0f, ay + 4.0f, bx - 4.0f, by + 4.0f}, white, &material, matrix, 2048.0f, p0[2], 0.5f);
    Overlay_DrawWhiteBoxTopRight({ax, ay, bx, by}, Overlay_WithAlpha(0x808080u, 255.0f * alpha, 1.0f), &material,
                                 matrix, 2048.0f, p0[2], 1.0f);
    ZkTexture* portrait = Overlay_GetPlayerPortrait(player);
    // Without a portrait the two boxes remain as a plain frame. The height test also protects the
    // division by by - ay below.
    if (!portrait || by <= ay)
        return;
    // Crops the texture vertically: the top is (10 - 8) / 128 = 0.0156 and the bottom 1 - (10 + 15
    // + 8) / 128 = 0.7422.
    const float vTop = (kPortraitTop + kPortraitSecond) / kPortraitRows;
    const float vBottom = 1.0f - (kPortraitTop + 15.0f - kPortraitSecond) / kPortraitRows;
    // Picks the horizontal share of the texture that suits the box's proportions, centred by u0
    // and u1. A square box gives 0.7266 * 0.93333 = 0.678, so u runs from about 0.161 to 0.839.
    // Very wide boxes stop at the full texture width and stretch the picture.
    float s = (vBottom - vTop) * (bx - ax) / (by - ay) * kPortraitAspect;
    if (s > 1.0f)
        s = 1.0f;
    const float u0 = (1.0f - s) / 2.0f, u1 = 1.0f - (1.0f - s) / 2.0f;
    ZkMaterial_SetTexture(&material, portrait);
    ZkPrim_Begin(&material);
    ZkPrim_SetMatrix(matrix);
    ZkPrim_SetColor(white);
    ZkPrim_SetType(kZkPrimTriangleStrip);
    // Strip order is top left, bottom left, top right, bottom right. The top and bottom edges take
    // their depth from different corners, so the picture leans slightly in depth.
    ZkPrim_SetTexCoord(u0, vTop);
    ZkPrim_Vertex(ax, ay, p0[2] - 0.5f);
    ZkPrim_SetTexCoord(u0, vBottom);
    ZkPrim_Vertex(ax, by, p1[2] - 0.5f);
    ZkPrim_SetTexCoord(u1, vTop);
    ZkPrim_Vertex(bx, ay, p0[2] - 0.5f);
    ZkPrim_SetTexCoord(u1, vBottom);
    ZkPrim_LastVertex(bx, by, p1[2] - 0.5f);
    ZkPrim_End();
}

} // namespace

OverlayPanelClass g_OverlayHeadlineClass = {HeadlineMatch, HeadlineEnter, nullptr, HeadlineDraw, nullptr, nullptr};
OverlayPanelClass g_OverlayVerticalClass = {VerticalMatch, VerticalEnter, nullptr, VerticalDraw, nullptr, nullptr};
OverlayPanelClass g_OverlayDenseClass = {DenseMatch, DenseEnter, nullptr, DenseDraw, nullptr, nullptr};
// Has its own match and enter but shares HeadlineDraw, so its enter function must leave the scene
// in the form BuildHeadline produces.
OverlayPanelClass g_OverlayShortVerticalClass = {ShortVerticalMatch, ShortVerticalEnter, nullptr, HeadlineDraw,
                                                 nullptr, nullptr};
OverlayPanelClass g_OverlayPotgClass = {PotgMatch, PotgEnter, nullptr, PotgDraw, nullptr, nullptr};
OverlayStyle g_OverlayKindStyle = {};
int32_t g_OverlayShowIndex = 0;

void Overlay_InitBroadcastKinds()
{
    // The alternate style takes over the default's eight colours. This is done before either style
    // is loaded or copied into the kind buffer.
    for (int i = 0; i < 8; ++i)
        g_OverlayStyleAlt.colors[i] = g_OverlayStyleDefault.colors[i];
    OverlayStyle_Load(&g_OverlayStyleDefault);
    OverlayStyle_Load(&g_OverlayStyleAlt);
    Overlay_SetDefaultStyle(&g_OverlayStyleDefault);
    g_OverlayShowIndex = 0;
    OverlayTable_RegisterClasses();
    Overlay_RegisterPanelClass(&g_OverlayPotgClass);
    Overlay_RegisterPanelClass(&g_OverlayHeadlineClass);
    Overlay_RegisterPanelClass(&g_OverlayVerticalClass);
    Overlay_RegisterPanelClass(&g_OverlayDenseClass);
    Overlay_RegisterPanelClass(&g_OverlayShortVerticalClass);
}

void Overlay_ShutdownBroadcastKinds()
{
    // The default style pointer is cleared before the style is unloaded, so it no longer refers to
    // the style being released.
    Overlay_SetDefaultStyle(nullptr);
    OverlayStyle_Unload(&g_OverlayStyleDefault);
}

OverlayStyle* Overlay_GetBroadcastStyle() { return &g_OverlayStyleDefault; }

void Overlay_DrawTargetPicture(OverlayScene* scene, const OverlayTarget* target, float x, float y, float z)
{
    if (!scene || !target || !IsPlayer(*target))
        return;   // a team's picture draws nothing
    const PictureSize pic = PictureOf(*target);
    const float sy = scene->sectionYScales[OVERLAY_SECTION_CONTENTS];
    const float p0[3] = {x, y, z};
    // Width and height use the same vertical scale, which keeps the picture's proportions. The
    // lower corner lies 3 units away in depth, giving the slight lean.
    const float p1[3] = {x + pic.width * sy, y + pic.height * sy, z - 3.0f};
    DrawPlayerPortrait(static_cast<const PlayerRecord*>(target->value.Get()), p0, p1, OverlayScene_GetContentsMatrix(scene),
                       scene->alpha);
}

// These three handlers ignore their command arguments and differ only in the second value passed
// on: 0, 1 or 2.
void Overlay_ShowScoreOverlay(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Hud_StartPeriodEnd(1, 0); }
void Overlay_ShowMVPFinalOverlay(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Hud_StartPeriodEnd(1, 1); }
void Overlay_ShowTeamCompFinalOverlay(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    Hud_StartPeriodEnd(1, 2);
}
void Overlay_ShowPlimOverlay(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // Shows nothing by itself; the stored index widens the next headline built if it is one of the
    // values BuildHeadline tests for.
    g_OverlayShowIndex = int32_t(parameter);
}
