// The grid of an overlay description (values, target labels, item
// captions) laid out and drawn on the panel's scene; the table class
// (targets as columns) and the horizontal class (targets as rows); and the
// director's builder commands that fill a description and open it.
#include <cstring>

#include "Game/core/zkmath.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/presentation/OverlayPanels.h"
#include "Game/data/RosterLineups.h"

namespace {

// Height of the clip box in which OverlayTable_Layout measures wrapped text; nothing is drawn in
// it.
constexpr float kWrapBoxHeight = 447.0f;
constexpr uint32_t kJustifyLeft = 4;
constexpr uint32_t kJustifyRight = 5;
constexpr uint32_t kJustifyCentred = 6;
// The four horizontal limits are exclusive: six items pass and seven do not, and captions of 28
// characters in all pass where 29 do not.
constexpr int kHorizontalMaxItems = 7;
constexpr int kHorizontalMaxCaption = 17;
constexpr int kHorizontalMaxCaptions = 29;
constexpr int kHorizontalMaxValue = 17;
// A target parameter with this bit names a team role. The bit stays in the number handed to
// Overlay_GetRoleTeam.
constexpr uint32_t kTeamTargetBit = 0x80;
constexpr float kBuilderLifeSpan = 6.5f;
constexpr float kTitleShiftX = 10.0f;
constexpr float kTitleShiftY = 3.0f;
constexpr float kCaptionDrop = 2.0f;
const ZkWChar kEmpty[] = {0};

// The row alone tells whether a cell is in use, so code that empties a cell must set its row, not
// its column.
bool Used(const OverlayCell& c) { return c.row != kOverlayCellEmpty; }

ZkFont* SectionFont(const OverlayScene* scene, int k) { return scene->style ? scene->style->fonts[k] : nullptr; }

const ZkWChar* OrEmpty(const ZkWChar* s) { return s ? s : kEmpty; }

// The wide text of a value held by pointer or in place; null for narrow.
const ZkWChar* WideText(const OverlayValue* v)
{
    // A null pointer value still yields an empty string, so a null result means that the value
    // holds no wide text at all.
    if (v->kind == OVERLAY_VALUE_WIDE)
        return v->wide;
    if (v->kind == OVERLAY_VALUE_POINTER)
        return OrEmpty(v->pointer);
    return nullptr;
}

int ValueLength(const OverlayValue* v)
{
    // The length is bounded by the array, since a narrow value may fill it without a terminator.
    if (v->kind == OVERLAY_VALUE_NARROW)
        return int(strnlen(v->narrow, sizeof v->narrow));
    const ZkWChar* w = WideText(v);
    return w ? ZkWString_GetLength(w) : 0;
}

// The wrapped height of a value's text in the state's clip box.
float WrappedHeight(const ZkTextState* text, const OverlayValue* v)
{
    // The narrow text is measured from a copy whose last byte is forced to zero, so a value that
    // fills its array loses its last character and the measuring stops inside the copy.
    if (v->kind == OVERLAY_VALUE_NARROW) {
        char copy[kOverlayValueBytes];
        std::memcpy(copy, v->narrow, sizeof copy);
        copy[sizeof copy - 1] = 0;
        return ZkText_GetWrappedHeight(text, copy);
    }
    const ZkWChar* w = WideText(v);
    return w ? ZkText_GetWrappedHeightW(text, w) : 0.0f;
}

void Swap(OverlayCell& c)
{
    const uint16_t r = c.row;
    c.row = c.column;
    c.column = r;
}

// The label colour: the style's colour 1 at the scene's alpha.
uint32_t LabelColor(const OverlayScene* scene)
{
    return Overlay_ScaleColorAlpha(scene->style ? scene->style->colors[1] : 0u, scene->alpha);
}

// The builder starts on the first description with no item and no target, so a command that comes
// before any Begin still has a description to write to.
OverlayBuilder s_builder = {0, {}, &s_builder.descriptions[0], -1, -1, 0, 0.0f, 0.0f, kBuilderLifeSpan,
                            nullptr, nullptr, nullptr, nullptr};

// ---- Classes -------------------------------------------------------------------

int TableMatch(OverlayDesc* desc)
{
    // A description without targets and with exactly one item scores 2, for example a lone text;
    // others score 1, and only a null description is refused with 0.
    if (!desc)
        return 0;
    if (desc->targetCount > 0)
        return 1;
    return desc->itemCount == 1 ? 2 : 1;
}


// Cells are rearranged before OverlayTable_Layout, which sizes columns from them. Justification is
// changed after it, because the layout writes the justification of the columns in use.
void TableEnter(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc)
        return;
    OverlayGrid* grid = &Overlay_GetPanelState(instance)->grid;
    OverlayScene* scene = &instance->scene;
    OverlayGrid_Init(grid, desc);
    // With a single target the label spans the grid, so a long name does not widen the value
    // column by itself; it only matters when it is wider than all columns together.
    if (desc->targetCount == 1) {
        grid->cells[kOverlayGridTargetCells].column = kOverlayCellSpan;
        scene->sections[OVERLAY_SECTION_CONTENTS].justify = kJustifyLeft;
    }
    // Captions move from column 0 to 1 and the first target from 1 to 0, while the second stays in
    // 2, so the captions stand between the two targets. Labels and values move together, as both
    // are cells of the grid.
    if (desc->targetCount == 2 && desc->itemCount > 3) {
        static const uint16_t kCaptionsBetween[3] = {1, 0, 2};
        OverlayGrid_MoveColumns(grid, kCaptionsBetween);
    }
    OverlayTable_Layout(grid, desc, scene);
    for (uint32_t t = 0; t < desc->targetCount; ++t) {
        // A lone target's column is the span marker, not an index, so the bound is needed before
        // the column array is touched.
        const uint16_t c = grid->cells[kOverlayGridTargetCells + t].column;
        if (c < scene->columnCount)
            scene->columns[c].justify = kJustifyCentred;
    }
    if (desc->itemCount > 0) {
        // The first caption's cell stands for all, since captions share one column wherever the
        // map has moved it.
        const uint16_t c = grid->cells[kOverlayGridCaptionCells].column;
        if (c < scene->columnCount)
            scene->columns[c].justify = kJustifyCentred;
    }
    // Row 0 holds labels only when there are targets; without them it is the first item's row and
    // no header.
    if (desc->targetCount > 0)
        scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty | kOverlayHeaderRow;
}

// The table and the horizontal panel are drawn alike: the frame, then the grid.
void GridDraw(OverlayInstance* instance)
{
    if (!instance->owner)
        return;
    OverlayScene_DrawFrame(&instance->scene);
    OverlayTable_Draw(&Overlay_GetPanelState(instance)->grid, instance->owner, &instance->scene);
}

// The grid is turned before the layout, so targets become rows and items become columns. Row 0
// then holds the captions with or without targets, which is why the header flag is set
// unconditionally here.
void HorizontalEnter(OverlayInstance* instance)
{
    OverlayDesc* desc = instance->owner;
    if (!desc)
        return;
    OverlayGrid* grid = &Overlay_GetPanelState(instance)->grid;
    OverlayScene* scene = &instance->scene;
    OverlayGrid_InitTransposed(grid, desc);
    OverlayTable_Layout(grid, desc, scene);
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty | kOverlayHeaderRow;
    // This covers the unused columns too, and replaces the left justification that the layout gave
    // to columns after the first.
    for (int c = 0; c < kOverlayMaxColumns; ++c)
        scene->columns[c].justify = c == 0 ? kJustifyRight : kJustifyCentred;
}

} // namespace

OverlayPanelClass g_OverlayTableClass = {TableMatch, TableEnter, nullptr, GridDraw, nullptr, nullptr};
OverlayPanelClass g_OverlayHorizontalClass = {Overlay_HorizontalMatch, HorizontalEnter, nullptr, GridDraw, nullptr,
                                              nullptr};

OverlayPanelState* Overlay_GetPanelState(OverlayInstance* instance)
{
    return reinterpret_cast<OverlayPanelState*>(instance->panelState);
}

// The size limits come first, so a description that asks for this format by name is still refused
// when its text is too long. Null captions count as empty.
int Overlay_HorizontalMatch(OverlayDesc* desc)
{
    if (!desc || desc->itemCount >= uint32_t(kHorizontalMaxItems))
        return 0;
    int all = 0;
    for (uint32_t i = 0; i < desc->itemCount; ++i) {
        const int n = ZkWString_GetLength(OrEmpty(desc->items[i].caption));
        if (n >= kHorizontalMaxCaption)
            return 0;
        // Captions of 14 and 14 characters sum to 28 and pass; 15 and 14 make 29 and fail, though
        // each alone is within its own limit.
        all += n;
    }
    if (all >= kHorizontalMaxCaptions)
        return 0;
    for (uint32_t k = 0; k < desc->valueCount; ++k)
        if (ValueLength(&desc->values[k]) >= kHorizontalMaxValue)
            return 0;
    static const ZkWChar kHorizontal[] = u"HORIZONTAL";
    // The comparison is case-sensitive. A missing or different format still gives 1, so the panel
    // remains a possible match.
    return desc->format && ZkWString_CompareSensitive(desc->format, kHorizontal) == 0 ? 2 : 1;
}

void OverlayTable_RegisterClasses()
{
    Overlay_RegisterPanelClass(&g_OverlayTableClass);
    Overlay_RegisterPanelClass(&g_OverlayHorizontalClass);
}

// ---- Grid ----------------------------------------------------------------------

void OverlayGrid_Clear(OverlayGrid* grid)
{
    std::memset(static_cast<void*>(grid), 0, sizeof *grid);
    // Zero is a real row, so after the fill the cells must be marked empty or they would all count
    // as used at row 0, column 0.
    for (OverlayCell& c : grid->cells)
        c.row = kOverlayCellEmpty;
    grid->wrapWidth = kOverlayGridWrapWidth;
}

// Places cells only and measures nothing. Target t goes to row 0, column t + 1, leaving column 0
// to the captions. A null description leaves a cleared grid.
void OverlayGrid_Init(OverlayGrid* grid, const OverlayDesc* desc)
{
    OverlayGrid_Clear(grid);
    if (!desc)
        return;
    for (uint32_t t = 0; t < desc->targetCount && t < uint32_t(kOverlayMaxTargets); ++t)
        grid->cells[kOverlayGridTargetCells + t] = {0, uint16_t(t + 1)};
    // Labels take row 0 when there are targets, so items start below them: two targets and three
    // items use rows 0 to 3 and columns 0 to 2.
    const uint16_t first = desc->targetCount > 0 ? 1 : 0;
    for (uint32_t i = 0; i < desc->itemCount && i < uint32_t(kOverlayMaxItems); ++i) {
        const uint16_t row = uint16_t(first + i);
        grid->cells[kOverlayGridCaptionCells + i] = {row, 0};
        // A value's cell has the same index as the value in the description, which lets the layout
        // and the drawing go from one to the other without a search.
        const int v = OverlayDesc_GetItemValueIndex(desc, int(i));
        if (v < 0)
            continue;   // no values: only its caption
        const uint32_t n = OverlayDesc_GetItemValueCount(desc, int(i));
        // A text item's value spans the row; for other items value k falls in column k + 1, under
        // the label of target k.
        const bool text = desc->items[i].kind == OVERLAY_ITEM_TEXT;
        for (uint32_t k = 0; k < n && v + int(k) < kOverlayMaxValues; ++k)
            grid->cells[kOverlayGridValueCells + v + int(k)] = {row, text ? kOverlayCellSpan : uint16_t(k + 1)};
    }
}

// Unused cells are left alone: a swap would move their empty marker into the column and make them
// look used.
void OverlayGrid_InitTransposed(OverlayGrid* grid, const OverlayDesc* desc)
{
    OverlayGrid_Init(grid, desc);
    for (OverlayCell& c : grid->cells)
        if (Used(c))
            Swap(c);
}

// The map is indexed by the old column and gives the new one. Cells in column 3 or beyond keep
// their place.
void OverlayGrid_MoveColumns(OverlayGrid* grid, const uint16_t map[3])
{
    for (OverlayCell& c : grid->cells)
        if (Used(c) && c.column < 3)
            c.column = map[c.column];
}

int32_t Overlay_GetWideWidth(const ZkFont* font, const ZkWChar* text)
{
    return text ? ZkFont_GetStringWidth(font, reinterpret_cast<const uint16_t*>(text)) : 0;
}

// A pixel is added to the measured width of narrow and wide text alike; a null value or an unknown
// kind measures 0.
int32_t OverlayValue_GetTextWidth(ZkFont* font, const OverlayValue* value)
{
    if (!value)
        return 0;
    if (value->kind == OVERLAY_VALUE_NARROW) {
        ZkTextState text;
        ZkText_Init(&text);
        ZkText_SetFont(&text, font);
        char copy[kOverlayValueBytes];
        std::memcpy(copy, value->narrow, sizeof copy);
        copy[sizeof copy - 1] = 0;
        return ZkText_GetWidth(&text, copy) + 1;
    }
    const ZkWChar* w = WideText(value);
    return w ? Overlay_GetWideWidth(font, w) + 1 : 0;
}

// The label is made a terminated empty string first, so a null target, one without a record or one
// of another kind can still be measured and drawn.
void OverlayTarget_GetLabel(const OverlayTarget* target, OverlayLabel* out)
{
    out->kind = OVERLAY_VALUE_WIDE;
    out->text[0] = 0;
    if (!target || !target->value)
        return;
    if (target->kind == OVERLAY_TARGET_PLAYER) {
        const PlayerRecord* p = static_cast<const PlayerRecord*>(target->value.Get());
        char digits[8];
        // A jersey number of 100 or more stands for the shirt "00", which a plain number could not
        // tell from "0"; 7 gives "7" and 0 gives "0".
        if (p->jersey >= 100)
            ZkString_PrintfMax(digits, int(sizeof digits), "00");
        else
            ZkString_PrintfMax(digits, int(sizeof digits), "%d", int(p->jersey));
        int i = 0;
        // Digits are widened one by one through an unsigned byte, and the bound leaves the last of
        // 32 places for the terminator.
        for (; digits[i] && i < 31; ++i)
            out->text[i] = ZkWChar(uint8_t(digits[i]));
        out->text[i] = 0;
    } else if (target->kind == OVERLAY_TARGET_TEAM) {
        const TeamRecord* t = static_cast<const TeamRecord*>(target->value.Get());
        ZkWString_CopyMax(out->text, OrEmpty(t->name.Get()), 31);
        out->text[31] = 0;
    }
}

// The label as a value the table draws.
static OverlayValue LabelValue(const OverlayLabel& label)
{
    OverlayValue v{};
    v.kind = OVERLAY_VALUE_WIDE;
    // The size is that of the value's array, so the label's text must be at least as long as that
    // array.
    std::memcpy(v.wide, label.text, sizeof v.wide);
    return v;
}

// Measures the used cells, takes the widest of each column, then passes counts, widths and section
// sizes to the scene. It must run after the cells are placed and before OverlayTable_Draw, and
// again if cells or text change.
void OverlayTable_Layout(OverlayGrid* grid, OverlayDesc* desc, OverlayScene* scene)
{
    if (!grid || !desc || !scene)
        return;
    ZkFont* font = SectionFont(scene, OVERLAY_SECTION_CONTENTS);
    float width[kOverlayGridCells] = {};
    float wrapped = 0.0f;
    for (int k = 0; k < kOverlayMaxValues; ++k) {
        if (!Used(grid->cells[kOverlayGridValueCells + k]))
            continue;
        const OverlayValue* v = &desc->values[k];
        width[k] = float(OverlayValue_GetTextWidth(font, v));
        // Only text held by pointer is wrapped. Its width is capped at the wrap width, and the
        // tallest wrapped text is remembered for the row height.
        if (v->kind == OVERLAY_VALUE_POINTER && width[k] > float(grid->wrapWidth)) {
            width[k] = float(grid->wrapWidth);
            ZkTextState text;
            ZkText_Init(&text);
            ZkText_SetFont(&text, font);
            ZkText_SetClipRect(&text, 0, int16_t(grid->wrapWidth), 0, int16_t(kWrapBoxHeight));
            const float h = WrappedHeight(&text, v);
            if (h > wrapped)
                wrapped = h;
        }
    }
    for (uint32_t t = 0; t < uint32_t(kOverlayMaxTargets); ++t) {
        if (!Used(grid->cells[kOverlayGridTargetCells + t]))
            continue;
        OverlayLabel label;
        // A used cell beyond the description's targets measures an empty label instead of reading
        // past their count.
        OverlayTarget_GetLabel(t < desc->targetCount ? &desc->targets[t] : nullptr, &label);
        width[kOverlayGridTargetCells + t] = float(Overlay_GetWideWidth(font, label.text) + 1);
    }
    for (uint32_t i = 0; i < uint32_t(kOverlayMaxItems); ++i) {
        if (!Used(grid->cells[kOverlayGridCaptionCells + i]))
            continue;
        const ZkWChar* caption = i < desc->itemCount ? desc->items[i].caption : nullptr;
        width[kOverlayGridCaptionCells + i] = float(Overlay_GetWideWidth(font, OrEmpty(caption)));
    }
    float column[kOverlayMaxColumns] = {};
    float span = 0.0f;
    uint32_t columns = 0, rows = 0;
    for (int k = 0; k < kOverlayGridCells; ++k) {
        const OverlayCell& c = grid->cells[k];
        if (!Used(c))
            continue;
        // Spanning text is kept out of the column widths, or one long line would stretch a single
        // column.
        if (c.column == kOverlayCellSpan) {
            if (width[k] > span)
                span = width[k];
        } else if (c.column < kOverlayMaxColumns) {
            // The scene has room for eight columns; a ninth is not shown.
            if (width[k] > column[c.column])
                column[c.column] = width[k];
            // The count is the highest used column plus one, so a gap still counts: a cell in
            // column 2 alone makes three columns, two of them with no width.
            if (c.column + 1u > columns)
                columns = c.column + 1u;
        }
        if (c.row + 1u > rows)
            rows = c.row + 1u;
    }
    // A text that spans its row widens the grid to hold it.
    float total = 0.0f;
    for (uint32_t c = 0; c < columns; ++c)
        total += column[c];
    // A grid made only of spanning text has no column yet, so one is created to carry its width.
    if (columns == 0 && span > 0.0f)
        columns = 1;
    // The last column takes the whole shortfall: columns of 40, 30 and 30 under a text of 130
    // become 40, 30 and 60.
    if (span > total && columns > 0)
        column[columns - 1] += span - total;
    grid->columnCount = uint16_t(columns);
    grid->rowCount = uint16_t(rows);
    // The scene has one row height for all rows, so the tallest wrapped text sets it for the short
    // ones too. Without wrapped text the height is left as it was.
    if (wrapped > 0.0f) {
        scene->rowHeight = uint32_t(ZkMath_TruncToInt(wrapped));
        scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty;
    }
    scene->flags |= kOverlayLayoutDirty;
    OverlayScene_SetColumnCount(scene, columns);
    OverlayScene_SetRowCount(scene, rows);
    for (uint32_t c = 0; c < columns && c < uint32_t(kOverlayMaxColumns); ++c) {
        OverlayScene_SetColumnWidth(scene, c, column[c]);
        // These are defaults, captions right and values left; the Enter functions override them
        // after this call.
        scene->columns[c].justify = c == 0 ? kJustifyRight : kJustifyLeft;
    }
    const OverlayStyle* style = scene->style;
    if (desc->title && desc->title[0]) {
        ZkFont* f = SectionFont(scene, OVERLAY_SECTION_TITLE);
        OverlayScene_SetSectionSize(scene, OVERLAY_SECTION_TITLE, float(Overlay_GetWideWidth(f, desc->title)),
                                    float(ZkFont_GetHeight(f)));
        // Each section has its own hidden bit, found by shifting with its id. It is cleared only
        // when there is text, so an absent or empty title leaves the section's state alone.
        scene->flags &= ~(kOverlaySectionHidden << OVERLAY_SECTION_TITLE);
    }
    if (desc->caption && desc->caption[0]) {
        ZkFont* f = SectionFont(scene, OVERLAY_SECTION_FOOTNOTE);
        OverlayScene_SetSectionSize(scene, OVERLAY_SECTION_FOOTNOTE, float(Overlay_GetWideWidth(f, desc->caption)),
                                    float(ZkFont_GetHeight(f)));
        scene->flags &= ~(kOverlaySectionHidden << OVERLAY_SECTION_FOOTNOTE);
    }
    (void)style;
}

// The text state must already carry the cell's font, colour and clip box. The height is centred
// before the section transform is applied, and text taller than its box keeps the position it came
// with.
void OverlayTable_DrawValue(ZkTextState* text, const OverlayValue* value, OverlayScene* scene)
{
    const float h = WrappedHeight(text, value);
    const float clipHeight = float(text->clipBottom - text->clipTop);
    // In a box from 100 to 140, text 20 high starts at 110. The spare height is halved as an
    // integer, so 17 high leaves 23 and starts at 111.
    if (h < clipHeight)
        ZkText_SetY(text, float(text->clipTop + int(clipHeight - h) / 2));
    OverlayScene_SetSectionTransform(scene, text, OVERLAY_SECTION_CONTENTS);
    switch (value->kind) {
    case OVERLAY_VALUE_NARROW: {
        char copy[kOverlayValueBytes];
        std::memcpy(copy, value->narrow, sizeof copy);
        copy[sizeof copy - 1] = 0;
        ZkText_Draw(text, copy);
        break;
    }
    case OVERLAY_VALUE_WIDE: {
        ZkWChar copy[kOverlayValueBytes / 2];
        std::memcpy(copy, value->wide, sizeof copy);
        copy[kOverlayValueBytes / 2 - 1] = 0;
        ZkText_DrawW(text, copy);
        break;
    }
    // Only pointer text is drawn wrapped, matching the one kind whose width the layout caps.
    case OVERLAY_VALUE_POINTER: ZkText_DrawWrappedW(text, OrEmpty(value->pointer)); break;
    default: break;
    }
}

// Draws values, then labels, then captions, then title and footnote, with one text state that is
// set up anew for each. Grid and description must be the pair that was laid out.
void OverlayTable_Draw(const OverlayGrid* grid, const OverlayDesc* desc, OverlayScene* scene)
{
    if (!grid || !desc || !scene)
        return;
    // This is the layout's own test for a column that has room; a cell beyond the last column was
    // given no width and is skipped.
    const auto shown = [](const OverlayCell& c) {
        return Used(c) && (c.column == kOverlayCellSpan || c.column < kOverlayMaxColumns);
    };
    // The grid's span marker is not a scene column, so it is translated to the scene's value for
    // the whole row.
    const auto column = [](const OverlayCell& c) { return c.column == kOverlayCellSpan ? kOverlayWhole : c.column; };
    ZkTextState text;
    for (int k = 0; k < kOverlayMaxValues; ++k) {
        const OverlayCell& c = grid->cells[kOverlayGridValueCells + k];
        if (!shown(c) || uint32_t(k) >= desc->valueCount)
            continue;
        OverlayScene_SetupCellText(scene, &text, c.row, column(c));
        OverlayTable_DrawValue(&text, &desc->values[k], scene);
    }
    for (uint32_t t = 0; t < uint32_t(kOverlayMaxTargets); ++t) {
        const OverlayCell& c = grid->cells[kOverlayGridTargetCells + t];
        if (!shown(c))
            continue;
        OverlayLabel label;
        OverlayTarget_GetLabel(t < desc->targetCount ? &desc->targets[t] : nullptr, &label);
        OverlayScene_SetupCellText(scene, &text, c.row, column(c));
        // Labels and captions take the label colour, while values keep the one their cell setup
        // leaves.
        ZkText_SetColor(&text, LabelColor(scene));
        const OverlayValue v = LabelValue(label);
        OverlayTable_DrawValue(&text, &v, scene);
    }
    for (uint32_t i = 0; i < uint32_t(kOverlayMaxItems); ++i) {
        const OverlayCell& c = grid->cells[kOverlayGridCaptionCells + i];
        if (!shown(c))
            continue;
        OverlayScene_SetupCellText(scene, &text, c.row, column(c));
        // Captions do not pass through OverlayTable_DrawValue, so they are not centred by height
        // but lowered a fixed 2 from the cell's position.
        ZkText_SetY(&text, ZkText_GetY(&text) + kCaptionDrop);
        ZkText_SetColor(&text, LabelColor(scene));
        OverlayScene_SetSectionTransform(scene, &text, OVERLAY_SECTION_CONTENTS);
        ZkText_DrawW(&text, OrEmpty(i < desc->itemCount ? desc->items[i].caption : nullptr));
    }
    if (desc->title && desc->title[0]) {
        OverlaySection& s = scene->sections[OVERLAY_SECTION_TITLE];
        // The title's rectangle is shifted in the scene itself for the setup to use, then put
        // back. Without the restore the title would move 10 right and 3 down with every draw.
        const OverlaySection saved = s;
        s.left += kTitleShiftX;
        s.right += kTitleShiftX;
        s.top += kTitleShiftY;
        s.bottom += kTitleShiftY;
        s.justify = kJustifyLeft;
        OverlayScene_SetupSectionText(scene, &text, OVERLAY_SECTION_TITLE);
        OverlayScene_SetSectionTransform(scene, &text, OVERLAY_SECTION_TITLE);
        ZkText_DrawW(&text, desc->title);
        // The justification is carried over the restore, so the section stays left-justified after
        // the first draw.
        const uint32_t justify = s.justify;
        s = saved;
        s.justify = justify;
    }
    if (desc->caption && desc->caption[0]) {
        OverlayScene_SetupSectionText(scene, &text, OVERLAY_SECTION_FOOTNOTE);
        OverlayScene_SetSectionTransform(scene, &text, OVERLAY_SECTION_FOOTNOTE);
        ZkText_DrawW(&text, desc->caption);
    }
}

// ---------------------------------------------------------------------------
// The director's builder commands

OverlayBuilder* Overlay_GetBuilder() { return &s_builder; }

void OverlayCmd_Begin(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    OverlayBuilder& b = s_builder;
    // Bit 1 marks a description being built and bit 2 allows End to open it. The assignment also
    // drops bits 4 and 8, so an earlier overlay's position and logo are not applied to this one.
    b.flags = 3u;
    // Two slots; a script's other numbers take the first.
    const uint32_t slot = parameter == 1 ? 1 : 0;
    b.current = &b.descriptions[slot];
    // Only the first slot clears the screen; beginning the second leaves open overlays alone, so a
    // script can show two together.
    if (slot == 0)
        Overlay_CloseAll();
    OverlayDesc_Init(b.current);
    b.currentItem = -1;
    b.lastTarget = -1;
    b.lifeSpan = kBuilderLifeSpan;
    b.intro = nullptr;
    b.extro = nullptr;
}

// A role that no one fills falls back to the home team, or to its first player, so that the
// overlay still gets a target.
void OverlayCmd_AddTarget(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    OverlayBuilder& b = s_builder;
    const DirectorEvent* cue = Director_GetCueRecord();
    const int32_t role = int32_t(parameter);
    int index;
    if (parameter & kTeamTargetBit) {
        const TeamRecord* team = Overlay_GetRoleTeam(role, cue);
        index = OverlayDesc_AddTeamTarget(b.current, team ? team : Settings_GetHomeTeam());
    } else {
        const PlayerRecord* player = Overlay_GetRolePlayer(role, cue, 0);
        if (!player)
            player = Team_GetFirstPlayer(Settings_GetHomeTeam());
        index = OverlayDesc_AddPlayerTarget(b.current, player);
    }
    // A refused target gives a negative index and leaves the last good one in place.
    if (index >= 0)
        b.lastTarget = index;
}

void OverlayCmd_AddItem(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // The index is kept for OverlayCmd_SetCaption, which takes a negative one to mean that there
    // is no item.
    s_builder.currentItem = OverlayDesc_AddStatItem(s_builder.current, int(parameter));
}

void OverlayCmd_AddTextItem(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    s_builder.currentItem = OverlayDesc_AddTextItem(s_builder.current, Director_GetString(parameter));
}

void OverlayCmd_SetCaption(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // Only OverlayCmd_Begin sets bit 2 again, so items added after the cancelling do not bring the
    // overlay back.
    if (s_builder.currentItem < 0)
        s_builder.flags &= ~2u;   // a caption before any item cancels the overlay
    else
        OverlayDesc_SetItemCaption(s_builder.current, s_builder.currentItem, Director_GetString(parameter));
}

void OverlayCmd_SetTitle(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    OverlayDesc_SetTitle(s_builder.current, Director_GetString(parameter));
}

void OverlayCmd_RequestFormat(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // Overlay_HorizontalMatch compares this string with its own format name, and case matters.
    s_builder.current->format = Director_GetString(parameter);
}

void OverlayCmd_SetPosition(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    s_builder.position = parameter;
    // Bit 4 is shared with the two offsets: when any of the three is set, End copies all of them
    // to the scene.
    s_builder.flags |= 4u;
}

void OverlayCmd_SetOffsetX(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // The low 16 bits are read as unsigned, so 65535 is a large offset and not -1.
    s_builder.offsetX = float(uint16_t(parameter));
    s_builder.flags |= 4u;
}

void OverlayCmd_SetOffsetY(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    s_builder.offsetY = float(uint16_t(parameter));
    s_builder.flags |= 4u;
}

void OverlayCmd_SetLifeSpan(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    // The parameter is a signed 16-bit count of tenths: 65 gives 6.5, the same as the default.
    s_builder.lifeSpan = float(int16_t(uint16_t(parameter))) * 0.1f;
}

void OverlayCmd_SetLogo(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    s_builder.logo = Director_GetString(parameter);
    // The logo needs its own flag because Begin does not clear the string, as it does for the
    // intro and extro.
    s_builder.flags |= 8u;
}

void OverlayCmd_SetIntro(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    s_builder.intro = Director_GetString(parameter);
}

void OverlayCmd_SetExtro(uint32_t parameter, const DirectorCommandWord*, const DirectorCommand*)
{
    s_builder.extro = Director_GetString(parameter);
}

// Opens the description as built, then applies the life span, placement, logo and transitions to
// the new instance, since these belong to the instance and not to the description.
void OverlayCmd_End(uint32_t, const DirectorCommandWord*, const DirectorCommand*)
{
    OverlayBuilder& b = s_builder;
    // This is cleared first, so after a cancelled overlay it reads null and not the previous
    // instance.
    b.opened = nullptr;
    if (b.flags & 2u) {
        OverlayInstance* instance = Overlay_Open(b.current);
        instance->endTime = b.lifeSpan;
        if (b.flags & 4u) {
            instance->scene.anchor = b.position;
            instance->scene.offsetX = b.offsetX;
            instance->scene.offsetY = b.offsetY;
            // The anchor and offsets change after the panel was opened, so the scene has to be
            // laid out again.
            instance->scene.flags |= kOverlayLayoutDirty;
        }
        if (b.flags & 8u)
            OverlayScene_SetFrameLogo(&instance->scene, b.logo);
        Overlay_SetTransition(instance, OVERLAY_PHASE_INTRO, b.intro);
        Overlay_SetTransition(instance, OVERLAY_PHASE_EXTRO, b.extro);
        b.opened = instance;
    }
    // The building ends whether or not an overlay was opened.
    b.flags &= ~1u;
}

void OverlayCmd_DismissAll(uint32_t, const DirectorCommandWord*, const DirectorCommand*) { Overlay_CloseAll(); }

int32_t OverlayCmd_StartWait(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*)
{
    // The start does not look at the overlays; the decision is left to OverlayCmd_UpdateWait, even
    // when none is open.
    return kDirectorStatusRunning;
}

int32_t OverlayCmd_UpdateWait(DirectorScriptRunner*, const DirectorCommandWord*, const DirectorCommand*, float)
{
    // The wait lasts until no overlay is open at all, not just the one the builder opened last.
    return Overlay_CountOpen() != 0 ? kDirectorStatusRunning : kDirectorStatusDone;
}
