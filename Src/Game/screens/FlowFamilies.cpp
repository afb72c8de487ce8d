#include "Game/screens/FlowFamilies.h"

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zkview.h"
#include "Game/screens/OptionRows.h"
#include "Game/shell/ShellMenuDraw.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTypes.h"
#include "Game/shell/StatTable.h"

namespace {

constexpr uint32_t kLabelSelected = 0x8055aabdu;
constexpr uint32_t kLabelPlain = 0x80b4b4b4u;
constexpr uint32_t kValueGreyed = 0x80646464u;
constexpr float kLabelPad = 32.0f;
constexpr float kBarWidth = 128.0f;
constexpr float kBarHeight = 16.0f;
constexpr float kTextDepth = 1.0f;
constexpr int kCentred = 3;

// The words of the stack's family area this module keeps.
enum FamilyWord : int { kWordVisibleEntries = 0, kWordListCount = 1 };

// The widgets of the top menu: the list menu's lists and the option list's
// table. Only the top screen of the one game-flow stack owns them.
StatTableOverlay s_lists;
ShellTable s_optionTable;

ZkFont* FindFont(const char* name)
{
    return static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), name));
}

const GameFlowItem* ItemList(const GameFlowStack* stack)
{
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    return top ? static_cast<const GameFlowItem*>(top->optionList) : nullptr;
}

const GameFlowItem* ItemOf(const GameFlowOption* entry)
{
    return entry && entry->desc ? GameFlowItem_FromDesc(entry->desc) : nullptr;
}

// One entry per item up to the end item, at most 32, cleared first; a screen
// without items gets none.
void BuildEntries(GameFlowStack* stack, bool withLayout)
{
    stack->optionCount = 0;
    const GameFlowItem* items = ItemList(stack);
    for (int i = 0; items && items[i].head.family != kFlowItemEnd && i < kGameFlowMaxOptions; ++i) {
        GameFlowOption& entry = stack->options[i];
        entry = GameFlowOption{};
        entry.family = items[i].head.family;
        entry.desc = &items[i].head;
        if (withLayout)
            entry.familyWords[0] = kCentred;
        ++stack->optionCount;
    }
}

// Game_FlowEnableOption sets the entry's first flag; the menus then leave
// the entry out.
bool IsHidden(const GameFlowOption& entry) { return entry.enabled != 0; }
bool IsGreyed(const GameFlowOption& entry) { return entry.value != 0; }

int CountVisible(const GameFlowStack* stack)
{
    int n = 0;
    for (int i = 0; i < stack->optionCount && i < kGameFlowMaxOptions; ++i)
        n += IsHidden(stack->options[i]) ? 0 : 1;
    return n;
}

// The controllers whose input a menu takes this frame, in order.
template <class F> void ForEachController(GameFlowStack* stack, F&& take)
{
    for (int c = 0; c < kInputControllers; ++c) {
        if (stack->inputFilter && !stack->inputFilter(stack, 0, c))
            continue;
        if (!Input_IsPresent(c, 0))
            continue;
        take(Input_GetPressedOrRepeat(c, 0));
    }
}

void DrawMenuFrame()
{
    Game_FlowDrawBars(0);
    Game_FlowDrawGameLogo();
}

// ---------------------------------------------------------------------------
// Option list cells

GameFlowOption* EntryOf(const ShellTableCell* cell) { return static_cast<GameFlowOption*>(cell->userData); }

float FontHeight(const ShellTableCell* cell) { return cell->font ? float(cell->font->height) : 0.0f; }

void DrawText(ZkFont* font, const ZkWChar* text, uint32_t justify, float x, float y, uint32_t colour)
{
    if (!text)
        return;
    ZkTextState s;
    ZkText_Init(&s);
    ZkText_SetVerticalAlign(&s, 0);
    ZkText_SetFont(&s, font);
    ZkText_SetShadowMode(&s, 1);
    ZkText_SetJustify(&s, justify);
    ZkText_SetPosition(&s, x, y, kTextDepth);
    ZkText_SetColor(&s, colour);
    ZkText_DrawW(&s, text);
}

const ZkWChar* ItemLabel(const GameFlowOption* entry) { return entry && entry->desc ? entry->desc->label : nullptr; }

const ZkWChar* ValueText(const GameFlowItem* item)
{
    return item && item->label ? item->label() : nullptr;
}

float LabelWidth(ShellTable*, ShellTableCell* cell)
{
    return ShellTable_TextWidth(cell->font, ItemLabel(EntryOf(cell))) + kLabelPad;
}

float CellHeight(ShellTable*, ShellTableCell* cell) { return FontHeight(cell); }

void DrawLabelCell(ShellTable*, ShellTableCell* cell, int, int highlighted, int, int, float x, float y)
{
    DrawText(cell->font, ItemLabel(EntryOf(cell)), 2, x + cell->width - kLabelPad, y,
             highlighted ? kLabelSelected : kLabelPlain);
}

float Call(float (*fn)()) { return fn ? fn() : 0.0f; }

float ValueWidth(ShellTable*, ShellTableCell* cell)
{
    const GameFlowItem* item = ItemOf(EntryOf(cell));
    if (item && (item->head.family == kFlowItemBar || item->head.family == kFlowItemNumber))
        return kBarWidth;
    return ShellTable_TextWidth(cell->font, ValueText(item));
}

void DrawValueCell(ShellTable*, ShellTableCell* cell, int, int highlighted, int, int, float x, float y)
{
    const GameFlowOption* entry = EntryOf(cell);
    const GameFlowItem* item = ItemOf(entry);
    if (!item)
        return;
    const bool greyed = IsGreyed(*entry);
    switch (item->head.family) {
    case kFlowItemBar: {
        const float lo = Call(item->minimum), hi = Call(item->maximum);
        const float fraction = hi != lo ? (Call(item->value) - lo) / (hi - lo) : 0.0f;
        Menu_DrawGauge(0x30400000u, 0x50400000u, 0x10c0c000u, 0x6000d0d0u, 0x50e0ffffu, 0x50608080u, x, y,
                       kTextDepth, kBarWidth, kBarHeight, fraction);
        break;
    }
    case kFlowItemNumber: {
        ZkWChar text[32];
        ZkWString_PrintfMax(text, 32, u"%.0f", double(Call(item->value)));
        DrawText(cell->font, text, 1, x, y, highlighted ? kLabelSelected : greyed ? kValueGreyed : kLabelPlain);
        break;
    }
    default:
        DrawText(cell->font, ValueText(item), 1, x, y, greyed ? kValueGreyed : kLabelPlain);
        break;
    }
}

void BuildOptionTable(GameFlowStack* stack)
{
    const int rows = CountVisible(stack);
    ShellTable_Init(&s_optionTable, rows, 2);
    s_optionTable.columnSelect = 0;
    s_optionTable.rowSelect = 1;
    int r = 0;
    for (int i = 0; i < stack->optionCount && i < kGameFlowMaxOptions && r < rows; ++i) {
        GameFlowOption* entry = &stack->options[i];
        if (IsHidden(*entry))
            continue;
        for (int column = 0; column < 2; ++column) {
            ShellTableCell* cell = ShellTable_GetCell(&s_optionTable, r, column);
            if (!cell)
                continue;
            ShellTableCell_SetFont(cell, stack->fonts[1]);
            ShellTableCell_SetUserData(cell, entry);
            ShellTableCell_SetDrawFn(cell, column == 0 ? DrawLabelCell : DrawValueCell);
            ShellTableCell_SetWidthFn(cell, column == 0 ? LabelWidth : ValueWidth);
            ShellTableCell_SetHeightFn(cell, CellHeight);
        }
        ++r;
    }
    ShellTable_SetRect(&s_optionTable, 32.0f, 608.0f, 61.0f, 421.0f);
    ShellTable_Layout(&s_optionTable, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// List menus: up to two lists from the screen's list definitions.

void FlowMenu_CreateLists(GameFlowStack* stack)
{
    StatTableLayout layouts[kStatOverlayTables + 1] = {};
    const GameFlowScreen* top = Game_FlowGetTop(stack);
    int n = 0;
    for (const GameFlowGridEntry* e = top ? top->gridList : nullptr; e && e->grid && n < kStatOverlayTables; ++e, ++n)
        layouts[n] = {static_cast<const StatTableDesc*>(e->grid), e->values[0], e->values[1], e->values[2],
                      e->values[3]};
    StatTableOverlay_Open(&s_lists, layouts);
    stack->familyWords[kWordListCount] = s_lists.count;
}

void FlowMenu_DestroyLists(GameFlowStack* stack)
{
    StatTableOverlay_Close(&s_lists);
    stack->familyWords[kWordListCount] = 0;
}

void FlowMenu_HandleInput(GameFlowStack* stack)
{
    ForEachController(stack, [](uint32_t mask) {
        static const struct {
            uint32_t button;
            int move;
        } kMoves[] = {{kShellButtonLeft, STAT_BUTTON_LEFT},
                      {kShellButtonRight, STAT_BUTTON_RIGHT},
                      {kShellButtonUp, STAT_BUTTON_UP},
                      {kShellButtonDown, STAT_BUTTON_DOWN}};
        for (const auto& m : kMoves)
            if (mask & m.button)
                StatTableOverlay_Press(&s_lists, m.move);
        if (s_lists.count == 2 && (mask & kShellButtonCircle))
            for (ShellTable& t : s_lists.tables)
                t.active = !t.active;
    });
}

void FlowMenu_Cross(GameFlowStack* stack)
{
    s_lists.ownCross = Game_FlowHasEventActions(stack, kFlowCross);
    StatTableOverlay_Press(&s_lists, STAT_BUTTON_CROSS);
}

void FlowMenu_Circle(GameFlowStack* stack)
{
    s_lists.ownCircle = Game_FlowHasEventActions(stack, kFlowCircle);
    StatTableOverlay_Press(&s_lists, STAT_BUTTON_CIRCLE);
}

void FlowMenu_NextPage(GameFlowStack*) { StatTableOverlay_Press(&s_lists, STAT_BUTTON_R1); }
void FlowMenu_PrevPage(GameFlowStack*) { StatTableOverlay_Press(&s_lists, STAT_BUTTON_L1); }
void FlowMenu_NextView(GameFlowStack*) { StatTableOverlay_Press(&s_lists, STAT_BUTTON_R2); }
void FlowMenu_PrevView(GameFlowStack*) { StatTableOverlay_Press(&s_lists, STAT_BUTTON_L2); }
void FlowMenu_RefreshLists(GameFlowStack*) { StatTableOverlay_Press(&s_lists, STAT_BUTTON_REFRESH); }

void FlowMenu_Draw(GameFlowStack*)
{
    DrawMenuFrame();
    StatTableOverlay_Draw(&s_lists);
}

const ShellTable* FlowMenu_GetList(int index)
{
    return index >= 0 && index < s_lists.count ? &s_lists.tables[index] : nullptr;
}

// ---------------------------------------------------------------------------
// Shell hosts: the Shell's in-game screens run under them.

void FlowMenu_BuildEntries(GameFlowStack* stack)
{
    ZkFont* font = FindFont("menunormal");
    stack->fonts[0] = stack->fonts[1] = font;
    BuildEntries(stack, true);
    stack->familyWords[kWordVisibleEntries] = CountVisible(stack);
}

void FlowMenu_CountVisible(GameFlowStack* stack, int)
{
    stack->familyWords[kWordVisibleEntries] = CountVisible(stack);
}

int FlowMenu_GetVisibleCount(const GameFlowStack* stack) { return stack->familyWords[kWordVisibleEntries]; }

void FlowHost_Update(GameFlowStack* stack) { Shell_Update(g_Shell, stack->frameTime); }

// ---------------------------------------------------------------------------
// Option lists: a label and a value per shown item.

void FlowOptions_Enter(GameFlowStack* stack)
{
    stack->fonts[1] = FindFont("help");
    BuildEntries(stack, false);
    BuildOptionTable(stack);
}

void FlowOptions_Leave(GameFlowStack*) { ShellTable_Free(&s_optionTable); }

void FlowOptions_Rebuild(GameFlowStack* stack, int)
{
    ShellTable_Free(&s_optionTable);
    BuildOptionTable(stack);
}

void FlowOptions_HandleInput(GameFlowStack*stack)
{
    ForEachController(stack, [](uint32_t mask) {
        if (mask & kShellButtonUp)
            ShellTable_SelectPrevRow(&s_optionTable);
        if (mask & kShellButtonDown)
            ShellTable_SelectNextRow(&s_optionTable);
        const bool cross = (mask & kShellButtonCross) != 0, circle = (mask & kShellButtonCircle) != 0;
        if (!cross && !circle)
            return;
        const ShellTableCell* cell = ShellTable_GetCell(&s_optionTable, ShellTable_GetSelectedRow(&s_optionTable), 0);
        const GameFlowOption* entry = cell ? EntryOf(cell) : nullptr;
        const GameFlowItem* item = ItemOf(entry);
        if (!item || IsGreyed(*entry))
            return;
        if (cross && item->next && item->next())
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_INC_ITEM);
        if (circle && item->previous && item->previous())
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_DEC_ITEM);
    });
}

void FlowOptions_Draw(GameFlowStack*)
{
    DrawMenuFrame();
    ShellTable_Draw(&s_optionTable);
}

const ShellTable* FlowOptions_GetTable() { return &s_optionTable; }

// ---------------------------------------------------------------------------

const GameFlowFamily g_GridMenuFamily = {
    FlowMenu_CreateLists,
    FlowMenu_DestroyLists,
    FlowMenu_HandleInput,
    FlowMenu_Draw,
    FlowMenu_RefreshLists,
    {FlowMenu_Cross, FlowMenu_Circle, FlowMenu_NextPage, FlowMenu_PrevPage, FlowMenu_NextView, FlowMenu_PrevView},
    nullptr,
};

const GameFlowFamily g_RadialMenuFamily = {
    FlowMenu_BuildEntries, nullptr, FlowHost_Update, nullptr, nullptr, {}, FlowMenu_CountVisible,
};

const GameFlowFamily g_OptionListFamily = {
    FlowOptions_Enter, FlowOptions_Leave, FlowOptions_HandleInput, FlowOptions_Draw, nullptr, {},
    FlowOptions_Rebuild,
};

namespace {

void IdleEnter(GameFlowStack* stack) { ZkView_Apply(&stack->screenView); }

const GameFlowAction kIdleEnter[] = {
    {kFlowCallStack, IdleEnter, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {kFlowActionEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

const GameFlowEventEntry kIdleEvents[] = {
    {kFlowEnter, kIdleEnter},
    {kFlowTableEnd, nullptr},
};

} // namespace

const GameFlowScreen g_IdleFlowScreen = {nullptr, kIdleEvents, nullptr, nullptr, nullptr, nullptr,
                                         0,       0,           0,       0,       0};
