/*
 * Turns fixed-layout dialog definitions into a stack of open dialogs, and draws button glyphs for
 * them and for other callers. Loaded bytes are copied into a definition table. Opening a dialog
 * takes a node from a small pool, copies one definition into it and puts it at the head of the
 * open list. The update step feeds controller presses to that head alone, while drawing walks the
 * list from oldest to newest. Answers leave through callbacks, and a dialog with a callback stays
 * open until something closes it. Callers refer to open dialogs by handle, so each access searches
 * the open list first.
 */
#include "Game/shell/Dialog.h"

#include <cstring>

#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/ShellMnuTypes.h"

// ---------------------------------------------------------------------------
// Button glyphs

namespace {

struct GlyphName {
    const char* name;
    int32_t glyph;
};

// The glyph is stored beside the name because the numbers have gaps: 12, 13, 16 and 17 have no
// name here, so a position in the table is not a glyph number.
const GlyphName kGlyphNames[] = {
    {"BUTTON_SELECT", 0},      {"BUTTON_SELECT2", 1},     {"BUTTON_SELECT3", 2},     {"BUTTON_HELP", 3},
    {"BUTTON_BACK", 4},        {"BUTTON_ADVANCE", 5},     {"BUTTON_LEFT", 6},        {"BUTTON_RIGHT", 7},
    {"BUTTON_UP", 8},          {"BUTTON_DOWN", 9},        {"BUTTON_L_TRIGGER", 10},  {"BUTTON_R_TRIGGER", 11},
    {"BUTTON_L2_TRIGGER", 14}, {"BUTTON_R2_TRIGGER", 15}, {"BUTTON_LR_TRIGGER", 18}, {"BUTTON_DPAD", 19},
    {"BUTTON_LR_CSTICK", 20},
};

// Colour words run alpha, blue, green, red from the top byte down, as DrawDialog packs them, and
// 0x80 is the highest alpha its halving can yield.
constexpr uint32_t kWhite = 0x80ffffffu;


// Stretches the whole texture over the rectangle. Texture coordinates are in texels rather than 0
// to 1, so the far corner is the texture's own width and height. The texture is dereferenced at
// once, so callers check it for null first.
void DrawTextureQuad(ZkTexture* texture, float x, float y, float w, float h, uint32_t color)
{
    const float tl[3] = {x, y, 0.0f}, br[3] = {x + w, y + h, 0.0f};
    const float uv0[3] = {0.0f, 0.0f, 0.0f};
    const float uv1[3] = {float(texture->width), float(texture->height), 0.0f};
    Shell_DrawTexturedRect(tl, br, uv0, uv1, color, texture);
}

} // namespace

// The group of the Shell's own art: the game's while in game.
ZkTexture* Shell_GetButtonGlyph(int32_t glyph)
{
    const char* group = Shell_GetAssetGroupName(Shell_IsInGame() ? SHELL_ASSETS_GAME : SHELL_ASSETS_SHELL);
    return group ? ZkUi_FindButtonGlyph(glyph, group) : nullptr;
}

// A glyph without info counts as 0 wide, so layout code can add the result without a special case.
int32_t Shell_GetButtonGlyphWidth(int32_t glyph)
{
    const ZkButtonGlyph* g = ZkUi_GetButtonGlyphInfo(glyph);
    return g ? g->width : 0;
}

int32_t Shell_GetButtonGlyphHeight(int32_t glyph)
{
    const ZkButtonGlyph* g = ZkUi_GetButtonGlyphInfo(glyph);
    return g ? g->height : 0;
}

// Answers an empty string rather than null when there is no info, so the result can be used as
// text directly.
const char* Shell_GetButtonGlyphName(int32_t glyph)
{
    const ZkButtonGlyph* g = ZkUi_GetButtonGlyphInfo(glyph);
    return g ? g->texture : "";
}

// Draws nothing when the texture can't be found. The size comes from the glyph's info, not from
// the texture, so the picture is scaled to the size that layout code measured.
void Shell_DrawButtonGlyph(int32_t glyph, float x, float y)
{
    if (ZkTexture* texture = Shell_GetButtonGlyph(glyph))
        DrawTextureQuad(texture, x, y, float(Shell_GetButtonGlyphWidth(glyph)),
                        float(Shell_GetButtonGlyphHeight(glyph)), kWhite);
}

// The match is exact and case-sensitive; null and unknown names both give -1.
int32_t Dialog_GetGlyphIndex(const char* name)
{
    if (!name)
        return -1;
    for (const GlyphName& g : kGlyphNames)
        if (ZkString_CompareSensitive(g.name, name) == 0)
            return g.glyph;
    return -1;
}

// ---------------------------------------------------------------------------
// Dialogs

namespace {

// One node of the pool, linked into either the free or the open list. Its definition is a private
// copy, so changing texts, states or the cursor of an open dialog leaves the loaded table as it
// was, and the next opening starts afresh.
struct DialogInstance {
    DialogInstance* newer;
    DialogInstance* older;
    int32_t index;
    int32_t handle;
    int32_t controller;          // -1: any
    DialogDef def;
    // Null means the dialog closes itself on confirm or cancel. Otherwise the callback gets the
    // answer and the dialog stays open unless Dialog_Close is called.
    DialogAnswerFn answer;
    void* answerData;
    // Optional; called after a checkbox has flipped, so it sees the new states.
    DialogToggleFn toggle;
    void* toggleData;
    int32_t onFirstButton;       // a checkbox dialog's cursor is on a button
    int32_t onSecondButton;
    // Non-zero draws the dialog in the strip that follows the info bar instead of the centred box,
    // and makes closing it send the bar back.
    int32_t bottomStrip;
};

struct DialogList {
    DialogInstance* head;        // the open list's head is the top dialog
    DialogInstance* tail;
    int32_t count;
};

// All zero until Dialog_InitFromBytes accepts a block; the texts, counts and colours have then
// been through SanitiseDef.
DialogDef gs_dialogDefs[kDialogCount];
DialogInstance gs_nodes[kDialogNodeCount];
// After the first ResetNodes the 8 nodes are shared out between these two lists, so both being
// empty means the pool was never set up. Dialog_Open relies on that.
DialogList gs_free = {};
DialogList gs_open = {};
// ResetNodes leaves this counter alone, so handles given out before a reset do not match dialogs
// opened just after it.
int32_t gs_handleCounter = 0;
ZkTexture* gs_checkedTexture = nullptr;
ZkTexture* gs_uncheckedTexture = nullptr;
ZkResPackage gs_contentPackage;

// Loading, searching and unloading must all use this same group name, or Dialog_Init would miss
// the package.
const char kContentGroup[] = "KDLG";

constexpr int kControllers = 16;
constexpr int kMenuSoundMove = 1;

constexpr float kBoxLeft = 80.0f, kBoxRight = 560.0f, kBoxTop = 80.0f, kBoxBottom = 400.0f, kBoxCentre = 320.0f;
constexpr float kStripLeft = 80.0f, kStripRight = 480.0f, kStripCentre = 280.0f;
constexpr float kStripBase = 480.0f, kStripMargin = 68.0f + 35.0f;
constexpr float kLineSpacing = 1.2f;
constexpr float kHeadingInset = 12.0f;
constexpr float kButtonOffset = 50.0f;
constexpr float kButtonBarWidth = 80.0f;
constexpr float kItemBarPadding = 10.0f;
constexpr float kCheckboxGap = 6.0f;
constexpr uint32_t kContentColor = 0x80ffffffu;
constexpr uint32_t kDisabledColor = 0x805c5c5cu;
constexpr uint32_t kCheckedColor = 0x802f92d8u;
constexpr uint32_t kBarColor = 0x800d0d66u;

// Both links are overwritten, so a node may come in with stale ones, but it must not be in a list
// already. The first node pushed also becomes the tail, where Dialog_DrawAll starts.
void ListPushHead(DialogList* list, DialogInstance* node)
{
    node->older = list->head;
    node->newer = nullptr;
    if (list->head)
        list->head->newer = node;
    else
        list->tail = node;
    list->head = node;
    ++list->count;
}

// Answers null on an empty list. Taking the last node clears the tail too, so no walk can start
// from a node that has left.
DialogInstance* ListPopHead(DialogList* list)
{
    DialogInstance* node = list->head;
    if (!node)
        return nullptr;
    list->head = node->older;
    if (list->head)
        list->head->newer = nullptr;
    else
        list->tail = nullptr;
    node->older = node->newer = nullptr;
    --list->count;
    return node;
}

// Rebuilds the pool from nothing: open dialogs are dropped without their callbacks being called.
// The last node pushed is the first handed out, so gs_nodes[7] serves the first opening.
void ResetNodes()
{
    gs_free = {};
    gs_open = {};
    for (DialogInstance& n : gs_nodes)
        ListPushHead(&gs_free, &n);
}

DialogInstance* FindOpen(int32_t handle)
{
    // Dialog_Open answers -1 on failure, and that value can be passed straight on: it finds
    // nothing here. Closed nodes keep their old handle but sit in the free list, which is not
    // searched.
    if (handle < 0)
        return nullptr;
    for (DialogInstance* n = gs_open.head; n; n = n->older)
        if (n->handle == handle)
            return n;
    return nullptr;
}

// A slot's template text and its display copy, with their sizes.
struct SlotText {
    char* text;
    char* shown;
    int size;
};

// Maps slots 0 to 7 to items, 8 to the heading, and 9 and 10 to the buttons. Any other slot
// answers false and leaves the output unset, so callers must test the result before reading it.
bool GetSlot(DialogDef* def, int32_t slot, SlotText* out)
{
    if (slot >= 0 && slot < kDialogItemMax)
        *out = {def->items[slot], def->shownItems[slot], kDialogTextSize};
    else if (slot == kDialogSlotHeading)
        *out = {def->heading, def->shownHeading, kDialogTextSize};
    else if (slot == kDialogSlotButton1)
        *out = {def->button1, def->shownButton1, kDialogButtonSize};
    else if (slot == kDialogSlotButton2)
        *out = {def->button2, def->shownButton2, kDialogButtonSize};
    else
        return false;
    return true;
}

void CopyText(char* dst, const char* src, int size)
{
    // One byte is kept back for the terminator: an 80-byte field takes at most 79 characters, a
    // 24-byte button 23.
    ZkString_CopyMax(dst, src, size - 1);
    dst[size - 1] = 0;
}

// Definitions come from the disc: every text ends inside its field, the
// count is at most 8 and only the colours' low bytes count.
void SanitiseDef(DialogDef* def)
{
    for (int32_t slot = 0; slot < kDialogSlotCount; ++slot) {
        SlotText s;
        // The result can be ignored because the loop covers just the 11 valid slots.
        GetSlot(def, slot, &s);
        s.text[s.size - 1] = 0;
        s.shown[s.size - 1] = 0;
    }
    // Later loops index the items and their states by this count without checking it again, so it
    // has to lie within 0 to 8 here.
    if (def->itemCount < 0)
        def->itemCount = 0;
    if (def->itemCount > kDialogItemMax)
        def->itemCount = kDialogItemMax;
    def->alpha &= 0xffu;
    def->red &= 0xffu;
    def->green &= 0xffu;
    def->blue &= 0xffu;
}

// DIALOG_TYPE_LIST is left out on purpose of the cursor rules: its items are only shown, with no
// cursor and no states to change.
bool IsListType(int32_t type) { return type == DIALOG_TYPE_CHOICE || type == DIALOG_TYPE_CHECKBOXES; }

// The cursor's positions: 0 for none.
int32_t CursorRange(const DialogInstance* d)
{
    switch (d->def.type) {
    case DIALOG_TYPE_TWO_BUTTONS:
    case DIALOG_TYPE_TWO_SWAPPED: return 2;
    case DIALOG_TYPE_CHOICE: return d->def.itemCount;
    // The two buttons follow the items as extra positions. With 3 items the range is 5: 0 to 2 are
    // checkboxes, 3 is the first button and 4 the second.
    case DIALOG_TYPE_CHECKBOXES: return d->def.itemCount + 2;
    default: return 0;
    }
}

// Positions at or past the item count are buttons and are never disabled, which also keeps the
// state lookup inside the array.
bool IsDisabled(const DialogInstance* d, int32_t cursor)
{
    return IsListType(d->def.type) && cursor >= 0 && cursor < d->def.itemCount &&
           d->def.itemStates[cursor] == DIALOG_ITEM_DISABLED;
}

// The flags are derived from the cursor, so this must run after every change to it; Confirm and
// DrawContents read the flags, not the position.
void RefreshButtonFlags(DialogInstance* d)
{
    const bool checkboxes = d->def.type == DIALOG_TYPE_CHECKBOXES;
    d->onFirstButton = checkboxes && d->def.currentItem == d->def.itemCount;
    d->onSecondButton = checkboxes && d->def.currentItem == d->def.itemCount + 1;
}

// Needs a range above 0 and a cursor already inside it, which Dialog_Update arranges before input
// is read.
void MoveCursor(DialogInstance* d, int32_t step, int32_t range)
{
    int32_t& cursor = d->def.currentItem;
    for (int32_t n = 0; n < range; ++n) {
        // Adding the range keeps the remainder from going negative: with range 5, stepping -1 from
        // 0 gives (0 - 1 + 5) % 5 = 4. If every position is disabled, the loop ends after a full
        // circle, back where it began.
        cursor = (cursor + step + range) % range;
        if (!IsDisabled(d, cursor))
            break;
    }
    RefreshButtonFlags(d);
    Snd_PlayMenuSound(kMenuSoundMove);
}

// Cross or Start: answers 1 when the dialog answered (or was closed).
bool Confirm(DialogInstance* d)
{
    const DialogDef& def = d->def;
    int32_t answer = 0;
    bool withStates = false;
    switch (def.type) {
    case DIALOG_TYPE_TWO_BUTTONS: answer = def.currentItem == 1 ? 1 : 0; break;
    // The cursor counts from the left, but the answer names the button: 0 for the first, 1 for the
    // second. Here the second button stands on the left, so position 0 answers 1.
    case DIALOG_TYPE_TWO_SWAPPED: answer = def.currentItem == 0 ? 1 : 0; break;
    case DIALOG_TYPE_CHOICE:
        // The choice is reported through the states: the picked item becomes DIALOG_ITEM_CHOSEN
        // and the answer stays 0. The receiver can find it with Dialog_FindChosenItem.
        if (def.currentItem >= 0 && def.currentItem < def.itemCount)
            d->def.itemStates[def.currentItem] = DIALOG_ITEM_CHOSEN;
        withStates = true;
        break;
    case DIALOG_TYPE_CHECKBOXES:
        if (def.currentItem >= 0 && def.currentItem < def.itemCount) {
            int32_t& state = d->def.itemStates[def.currentItem];
            state = state == DIALOG_ITEM_CHOSEN ? DIALOG_ITEM_SELECTABLE : DIALOG_ITEM_CHOSEN;
            if (d->toggle)
                d->toggle(def.currentItem, def.itemCount, d->def.itemStates, d->toggleData);
            // A flipped checkbox is not an answer, so the dialog stays open and Dialog_Update goes
            // on to the next controller.
            return false;
        }
        answer = d->onSecondButton ? 1 : 0;
        withStates = true;
        break;
    default: break;
    }
    if (!d->answer) {
        Dialog_Close();
        return true;
    }
    // The states passed point into the node itself. If the callback closes this dialog and opens
    // another, the new one takes the same node and overwrites them, so a receiver should read or
    // copy them first.
    d->answer(answer, def.type, withStates ? def.itemCount : 0, withStates ? d->def.itemStates : nullptr,
              d->answerData);
    return true;
}

// Cancelling answers 1, the same as the second button. For choice and checkbox dialogs the
// receiver can tell them apart by the null states and zero count.
bool Cancel(DialogInstance* d)
{
    if (!d->answer)
        Dialog_Close();
    else
        d->answer(1, d->def.type, 0, nullptr, d->answerData);
    return true;
}

// One controller's presses on the top dialog; true once it answered.
bool TakeController(DialogInstance* d, int c)
{
    const int32_t range = CursorRange(d);
    // Moving the cursor accepts auto-repeat, while confirm and cancel below need a fresh press, so
    // holding a button can't answer several dialogs in a row. A move and a confirm in the same
    // update act on the new position.
    const uint32_t held = Input_GetPressedOrRepeat(c, 0);
    const bool across = d->def.type == DIALOG_TYPE_TWO_BUTTONS || d->def.type == DIALOG_TYPE_TWO_SWAPPED;
    if (range > 0) {
        if (held & (across ? kShellButtonLeft : kShellButtonUp))
            MoveCursor(d, -1, range);
        else if (held & (across ? kShellButtonRight : kShellButtonDown))
            MoveCursor(d, 1, range);
    }
    const uint32_t pressed = Input_GetPressed(c, 0);
    if (pressed & (kShellButtonCross | kShellButtonStart))
        return Confirm(d);
    if (pressed & kShellButtonTriangle)
        return Cancel(d);
    return false;
}

ZkFont* FindFont(const char* name) { return static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), name)); }

// The font must not be null, since its height sets the line height; both callers check it first.
void InitText(ZkTextState* ts, ZkFont* font, uint32_t color)
{
    ZkText_Init(ts);
    ZkText_SetFont(ts, font);
    ZkText_SetLineHeight(ts, float(ZkFont_GetHeight(font)));
    ZkText_SetColor(ts, color);
}

void DrawBar(float centre, float y, float width, float height)
{
    const float tl[3] = {centre - width / 2.0f, y, 0.0f}, br[3] = {centre + width / 2.0f, y + height, 0.0f};
    Shell_DrawRect(tl, br, kBarColor);
}

void DrawTextAt(ZkTextState* ts, const char* text, float x, float y, uint32_t color)
{
    ZkText_SetColor(ts, color);
    ZkText_SetPosition(ts, x, y, 0.0f);
    ZkText_Draw(ts, text);
}

void DrawCentred(ZkTextState* ts, const char* text, float centre, float y, uint32_t color)
{
    DrawTextAt(ts, text, centre - float(ZkText_GetWidth(ts, text) / 2), y, color);
}

// The area a dialog draws in.
struct DialogArea {
    float left, right, top, centre;
};

// One or two buttons on a line; `cursor` marks one (-1 none).
void DrawButtons(ZkTextState* ts, const char* left, const char* right, int32_t cursor, float centre, float y,
                 float lineHeight)
{
    // With no right label the single button sits on the centre line, and only cursor 0 highlights
    // it.
    if (!right || !right[0]) {
        if (cursor == 0)
            DrawBar(centre, y, kButtonBarWidth, lineHeight);
        DrawCentred(ts, left, centre, y, kContentColor);
        return;
    }
    // Bars are drawn before the labels so the text stays on top. With centre 320 the buttons
    // centre on 270 and 370, and their 80-wide bars span 230 to 310 and 330 to 410.
    if (cursor == 0)
        DrawBar(centre - kButtonOffset, y, kButtonBarWidth, lineHeight);
    else if (cursor == 1)
        DrawBar(centre + kButtonOffset, y, kButtonBarWidth, lineHeight);
    DrawCentred(ts, left, centre - kButtonOffset, y, kContentColor);
    DrawCentred(ts, right, centre + kButtonOffset, y, kContentColor);
}

// A choice item: an optional "~NAME~" glyph, then its text.
void DrawChoiceItem(ZkTextState* ts, const char* item, float centre, float y, float lineHeight, bool current,
                    uint32_t color)
{
    int32_t glyph = -1;
    const char* text = item;
    // For "~BUTTON_HELP~Info" the name is the 11 characters between the tildes, the glyph is 3 and
    // the text is "Info". Without a closing tilde the item is drawn as it stands. An unknown name
    // is still cut from the text, but its glyph stays -1.
    if (item[0] == '~') {
        const char* close = ZkString_FindFirstChar(item + 1, '~');
        if (close) {
            // Items end inside an 80-byte field, so the name between two tildes always fits with
            // its terminator.
            char name[kDialogTextSize];
            const int n = int(close - (item + 1));
            ZkString_CopyMax(name, item + 1, n);
            name[n] = 0;
            glyph = Dialog_GetGlyphIndex(name);
            text = std::strrchr(item, '~') + 1;
        }
    }
    const float glyphWidth = float(Shell_GetButtonGlyphWidth(glyph));
    const float textWidth = float(ZkText_GetWidth(ts, text));
    // The gap is added only when there is both a glyph and text to separate. A 24-wide glyph and
    // 60-wide text make 24 + 6 + 60 = 90, so around centre 320 the glyph starts at 275 and the
    // text at 305.
    const float gap = glyph >= 0 && text[0] ? kCheckboxGap : 0.0f;
    const float width = glyphWidth + gap + textWidth;
    if (current)
        DrawBar(centre, y, width + kItemBarPadding, lineHeight);
    const float left = centre - width / 2.0f;
    Shell_DrawButtonGlyph(glyph, left, y + (lineHeight - float(Shell_GetButtonGlyphHeight(glyph))) / 2.0f);
    DrawTextAt(ts, text, left + glyphWidth + gap, y, color);
}

void DrawCheckboxItem(ZkTextState* ts, const DialogDef& def, int32_t i, const DialogArea& a, float y,
                      float lineHeight)
{
    const int32_t state = def.itemStates[i];
    ZkTexture* box = state == DIALOG_ITEM_CHOSEN ? gs_checkedTexture : gs_uncheckedTexture;
    float x = a.left + kHeadingInset;
    // Without a texture the row is just its text, starting at the left inset.
    if (box) {
        DrawTextureQuad(box, x, y + (lineHeight - float(box->height)) / 2.0f, float(box->width), float(box->height),
                        kWhite);
        x += float(box->width) + kCheckboxGap;
    }
    // The order of the tests sets the priority: disabled wins over current, and current over
    // chosen, so a ticked item under the cursor is drawn white on its bar.
    uint32_t color = kContentColor;
    if (state == DIALOG_ITEM_DISABLED)
        color = kDisabledColor;
    else if (def.currentItem == i)
        color = kContentColor;
    else if (state == DIALOG_ITEM_CHOSEN)
        color = kCheckedColor;
    if (def.currentItem == i) {
        // The bar covers the text only, not the box: it starts 5 to the left of the text and ends
        // 5 past it.
        const float w = float(ZkText_GetWidth(ts, def.shownItems[i])) + kItemBarPadding;
        const float tl[3] = {x - kItemBarPadding / 2.0f, y, 0.0f}, br[3] = {x - kItemBarPadding / 2.0f + w,
                                                                         y + lineHeight, 0.0f};
        Shell_DrawRect(tl, br, kBarColor);
    }
    DrawTextAt(ts, def.shownItems[i], x, y, color);
}

// Draws the items and buttons downward from y, the top of the first row, each row 1.2 line heights
// below the last. Without the "help" font nothing is drawn.
void DrawContents(const DialogInstance* d, const DialogArea& a, float y)
{
    ZkFont* font = FindFont("help");
    if (!font)
        return;
    ZkTextState ts;
    InitText(&ts, font, kContentColor);
    const DialogDef& def = d->def;
    const float lineHeight = float(ZkFont_GetHeight(font));
    const float step = kLineSpacing * lineHeight;
    switch (def.type) {
    case DIALOG_TYPE_MESSAGE: DrawButtons(&ts, def.shownButton1, nullptr, 0, a.centre, y, lineHeight); break;
    case DIALOG_TYPE_TWO_BUTTONS:
        DrawButtons(&ts, def.shownButton1, def.shownButton2, def.currentItem, a.centre, y, lineHeight);
        break;
    case DIALOG_TYPE_TWO_SWAPPED:
        // The labels are passed in reverse to put the second button on the left; Confirm's reading
        // of the cursor for this type depends on it.
        DrawButtons(&ts, def.shownButton2, def.shownButton1, def.currentItem, a.centre, y, lineHeight);
        break;
    case DIALOG_TYPE_CHOICE:
        for (int32_t i = 0; i < def.itemCount; ++i, y += step)
            DrawChoiceItem(&ts, def.shownItems[i], a.centre, y, lineHeight, def.currentItem == i,
                           def.itemStates[i] == DIALOG_ITEM_DISABLED ? kDisabledColor : kContentColor);
        break;
    case DIALOG_TYPE_CHECKBOXES:
        for (int32_t i = 0; i < def.itemCount; ++i, y += step)
            DrawCheckboxItem(&ts, def, i, a, y, lineHeight);
        if (d->onFirstButton)
            DrawBar(a.centre, y, kButtonBarWidth, lineHeight);
        DrawCentred(&ts, def.shownButton1, a.centre, y, kContentColor);
        y += step;
        if (d->onSecondButton)
            DrawBar(a.centre, y, kButtonBarWidth, lineHeight);
        DrawCentred(&ts, def.shownButton2, a.centre, y, kContentColor);
        break;
    case DIALOG_TYPE_LIST:
        for (int32_t i = 0; i < def.itemCount; ++i, y += step)
            DrawCentred(&ts, def.shownItems[i], a.centre, y, kContentColor);
        // Cursor -1 leaves both buttons without a bar, as this type has no cursor to show.
        DrawButtons(&ts, def.shownButton1, def.shownButton2, -1, a.centre, y, lineHeight);
        break;
    default: break;
    }
}

// The heading wrapped across the area; answers the height it took.
float DrawHeading(const DialogInstance* d, const DialogArea& a, ZkFont* font)
{
    if (!font || !d->def.shownHeading[0])
        return 0.0f;
    ZkTextState ts;
    InitText(&ts, font, kWhite);
    ZkText_SetJustify(&ts, kZkJustifyClipCentre);
    ZkText_SetClipRect(&ts, int16_t(a.left + kHeadingInset), int16_t(a.right - kHeadingInset), int16_t(a.top),
                       int16_t(kBoxBottom));
    ZkText_SetPosition(&ts, a.left + kHeadingInset, a.top + kHeadingInset, 0.0f);
    ZkText_DrawWrapped(&ts, d->def.shownHeading);
    // Measured with the same font and clip rectangle as the drawing, so the height matches the
    // lines wrapped above; callers place the contents below it.
    return ZkText_GetWrappedHeight(&ts, d->def.shownHeading);
}

// Rows the bottom strip makes room for.
int32_t StripRows(const DialogDef& def)
{
    return def.itemCount + (def.type == DIALOG_TYPE_CHECKBOXES || def.type == DIALOG_TYPE_LIST ? 2 : 1);
}

void DrawDialog(const DialogInstance* d, bool top)
{
    const DialogDef& def = d->def;
    if (d->bottomStrip) {
        // The top is the bar's present position, read at each draw, so the contents travel with
        // the bar while it moves to its target.
        const DialogArea a = {kStripLeft, kStripRight, float(Shell_GetInfoBarY()), kStripCentre};
        ZkFont* headingFont = FindFont(IsListType(def.type) ? "heading" : "help");
        const float headingHeight = DrawHeading(d, a, headingFont);
        ZkFont* help = FindFont("help");
        const float h = help ? float(ZkFont_GetHeight(help)) : 0.0f;
        const float oneLine = headingFont ? float(ZkFont_GetHeight(headingFont)) : 0.0f;
        const float extra = headingHeight > oneLine ? headingHeight - oneLine : 0.0f;
        // Only heading lines beyond the first add to the height. With a help font 20 high, 3
        // choice items and a one-line heading, it is 103 + 1.2 * 20 * 4, about 199, which puts the
        // bar's target near 281.
        const float height = kStripMargin + kLineSpacing * h * float(StripRows(def)) + kLineSpacing * extra;
        Shell_SetInfoBarTargetY(int32_t(kStripBase - height));
        DrawContents(d, a, a.top + kHeadingInset + headingHeight + h);
        return;
    }
    const DialogArea a = {kBoxLeft, kBoxRight, kBoxTop, kBoxCentre};
    // Only the top box paints a background. Being drawn last, it lies over the texts of the
    // dialogs below.
    if (top) {
        // Alpha is halved from 0..255 to 0..128: 255 gives 0x80 and 0 stays 0. The shifts rely on
        // SanitiseDef having cut each colour to its low byte, or one would spill into the next.
        const uint32_t color = ((def.alpha + 1) / 2) << 24 | def.blue << 16 | def.green << 8 | def.red;
        const float tl[3] = {kBoxLeft, kBoxTop, 0.0f}, br[3] = {kBoxRight, kBoxBottom, 0.0f};
        Shell_DrawRect(tl, br, color);
    }
    const float headingHeight = DrawHeading(d, a, FindFont("heading"));
    ZkFont* help = FindFont("help");
    const float h = help ? float(ZkFont_GetHeight(help)) : 0.0f;
    DrawContents(d, a, a.top + kHeadingInset + headingHeight + h);
}

} // namespace

// Must come before Dialog_Init, which looks for the package by its group name among the loaded
// ones.
void Dialog_LoadContent()
{
    ZkRes_LoadPackage(kContentGroup, "KDlgContent.iff", &gs_contentPackage, nullptr, nullptr);
}

int Dialog_InitFromBytes(const void* bytes, uint32_t size)
{
    // The table is cleared and the nodes reset before the size is checked, so a failed call also
    // discards earlier definitions and open dialogs.
    std::memset(gs_dialogDefs, 0, sizeof gs_dialogDefs);
    ResetNodes();
    if (!bytes || size < kDialogContentSize) {
        Game_DebugPrintf("Dialog error: the dialog contents hold %u bytes, %u wanted\n", size,
                         unsigned(kDialogContentSize));
        return 0;
    }
    // Skips the leading word and copies the records as raw memory, so DialogDef's layout has to
    // match the data; the header's asserts pin it. The block must hold at least 4 + 47 * 1640 =
    // 77084 bytes, and anything after that is ignored.
    std::memcpy(gs_dialogDefs, static_cast<const uint8_t*>(bytes) + 4, sizeof gs_dialogDefs);
    for (DialogDef& def : gs_dialogDefs)
        SanitiseDef(&def);
    return 1;
}

int Dialog_Init()
{
    const void* bytes = nullptr;
    uint32_t size = 0;
    for (ZkResPackage* p = ZkRes_GetFirstPackage(); p && !bytes; p = p->next) {
        if (!p->name || ZkString_CompareInsensitive(p->name, kContentGroup) != 0)
            continue;
        for (ZkResItem* item = p->items; item; item = item->next.Get())
            if (item->type == ZkRes_FourCC("DATA") && item->data) {
                // The first DATA item with data wins: the break leaves the inner loop, and the
                // outer one stops because bytes is now set.
                bytes = item->data.Get();
                size = Data_GetItemSize(item);
                break;
            }
    }
    const int ok = Dialog_InitFromBytes(bytes, size);
    // Unloading has to wait until the definitions are copied, since bytes points into the package.
    // It happens on failure too.
    ZkRes_UnloadPackage(kContentGroup);
    return ok;
}

const DialogDef* Dialog_GetDef(int32_t index)
{
    return index >= 0 && index < kDialogCount ? &gs_dialogDefs[index] : nullptr;
}

int32_t Dialog_Open(int32_t index, int32_t controller, DialogAnswerFn answer, void* answerData, DialogToggleFn toggle,
                    void* toggleData, int32_t bottomStrip)
{
    if (index < 0 || index >= kDialogCount) {
        Game_DebugPrintf("Dialog warning: no dialog %d\n", index);
        return -1;
    }
    // Lets a dialog open before any Dialog_Init call by setting up the pool here.
    if (!gs_free.head && !gs_open.head)
        ResetNodes();
    DialogInstance* node = ListPopHead(&gs_free);
    if (!node) {
        Game_DebugPrintf("Warning: too many dialog boxes open\n");
        return -1;
    }
    node->index = index;
    node->controller = controller;
    node->def = gs_dialogDefs[index];
    node->def.currentItem = 0;
    // Any item stored as chosen starts out selectable, while disabled items stay disabled.
    for (int32_t i = 0; i < kDialogItemMax; ++i)
        if (node->def.itemStates[i] != DIALOG_ITEM_DISABLED)
            node->def.itemStates[i] = DIALOG_ITEM_SELECTABLE;
    node->answer = answer;
    node->answerData = answerData;
    node->toggle = toggle;
    node->toggleData = toggleData;
    node->onFirstButton = 0;
    node->onSecondButton = 0;
    node->bottomStrip = bottomStrip;
    node->handle = gs_handleCounter++;
    ListPushHead(&gs_open, node);
    return node->handle;
}

// Closes without calling the answer callback. The node's contents stay in place until the pool
// hands it out again.
void Dialog_Close()
{
    DialogInstance* node = ListPopHead(&gs_open);
    if (!node) {
        Game_DebugPrintf("Warning: no dialog box to pop\n");
        return;
    }
    // If another strip dialog lies below, its next draw sets the bar's target again.
    if (node->bottomStrip)
        Shell_SetInfoBarTargetY(kInfoBarShownY);
    ListPushHead(&gs_free, node);
}

void Dialog_CloseAll()
{
    while (gs_open.head)
        Dialog_Close();
}

int32_t Dialog_GetTopIndex() { return gs_open.head ? gs_open.head->index : -1; }
int32_t Dialog_GetTopHandle() { return gs_open.head ? gs_open.head->handle : -1; }
int32_t Dialog_GetOpenCount() { return gs_open.count; }

// Takes a definition's index, unlike the functions below, which take an open dialog's handle.
int32_t Dialog_GetItemCount(int32_t index)
{
    const DialogDef* def = Dialog_GetDef(index);
    return def ? def->itemCount : 0;
}

int32_t Dialog_GetText(int32_t handle, int32_t slot, const char** out)
{
    if (out)
        *out = nullptr;
    if (handle < 0)
        return -1;
    DialogInstance* d = FindOpen(handle);
    SlotText s;
    // The order matters: GetSlot must accept the slot before it is used as an index into
    // textPresent. The text given out is the template, which Dialog_SetText does not change.
    if (!d || !out || !GetSlot(&d->def, slot, &s) || !d->def.textPresent[slot])
        return 0;
    *out = s.text;
    return 1;
}

// The pointer leads into the node, so it is good only while the dialog stays open.
const char* Dialog_GetShownText(int32_t handle, int32_t slot)
{
    DialogInstance* d = FindOpen(handle);
    SlotText s;
    return d && GetSlot(&d->def, slot, &s) ? s.shown : nullptr;
}

// Overlong text is cut to the slot's size; an unknown handle or slot, or null text, changes
// nothing.
void Dialog_SetText(int32_t handle, int32_t slot, const char* text)
{
    DialogInstance* d = FindOpen(handle);
    SlotText s;
    if (d && text && GetSlot(&d->def, slot, &s))
        CopyText(s.shown, text, s.size);
}

// Answers the previous state, or -1 when nothing was changed. The new state is stored as given.
int32_t Dialog_SetItemState(int32_t handle, int32_t item, int32_t state)
{
    DialogInstance* d = FindOpen(handle);
    if (!d || !IsListType(d->def.type) || item < 0 || item >= d->def.itemCount)
        return -1;
    const int32_t old = d->def.itemStates[item];
    d->def.itemStates[item] = state;
    return old;
}

int32_t Dialog_GetItemState(int32_t handle, int32_t item)
{
    DialogInstance* d = FindOpen(handle);
    return d && item >= 0 && item < d->def.itemCount ? d->def.itemStates[item] : -1;
}

void Dialog_SetCurrentItem(int32_t handle, int32_t item)
{
    if (DialogInstance* d = FindOpen(handle)) {
        // Stored without a range check: for types with a cursor, the next Dialog_Update turns a
        // position out of range into 0 and steps off a disabled item.
        d->def.currentItem = item;
        RefreshButtonFlags(d);
    }
}

int32_t Dialog_GetCurrentItem(int32_t handle)
{
    DialogInstance* d = FindOpen(handle);
    return d ? d->def.currentItem : -1;
}

// Null states and a zero count both give -1, so an answer callback can pass on its arguments even
// after a cancel.
int32_t Dialog_FindChosenItem(int32_t count, const int32_t* states)
{
    for (int32_t i = 0; states && i < count; ++i)
        if (states[i] == DIALOG_ITEM_CHOSEN)
            return i;
    return -1;
}

// Only the pointers are kept, so the textures must stay loaded while checkbox dialogs are drawn.
void Dialog_SetCheckboxTextures(ZkTexture* on, ZkTexture* off)
{
    gs_checkedTexture = on;
    gs_uncheckedTexture = off;
}

void Dialog_Update()
{
    // The screen's widgets keep animating but hear no pad.
    const int widgetInput = Shell_IsWidgetInputEnabled();
    Shell_EnableWidgetInput(0);
    Shell_UpdateInput(Shell_GetShell());
    Shell_EnableWidgetInput(widgetInput);

    DialogInstance* d = gs_open.head;
    if (!d)
        return;
    const int32_t range = CursorRange(d);
    if (range > 0) {
        int32_t& cursor = d->def.currentItem;
        if (cursor < 0 || cursor >= range)
            cursor = 0;
        // Steps backward off a disabled item, wrapping round: with 3 choices and the first
        // disabled, the cursor goes from 0 to 2. The count stops the loop when all are disabled.
        for (int32_t n = 0; n < range && IsDisabled(d, cursor); ++n)
            cursor = (cursor - 1 + range) % range;
    }
    // Must come before input, because Confirm takes a checkbox dialog's answer from these flags.
    RefreshButtonFlags(d);
    for (int c = 0; c < kControllers; ++c) {
        if (d->controller != -1 && c != d->controller)
            continue;
        if (!Input_IsPresent(c, 0))
            continue;
        // Once answered, the dialog may be closed and its node reused, so no further controller
        // may act on it in this update.
        if (TakeController(d, c))
            return;
    }
}

void Dialog_DrawAll()
{
    // Starts at the oldest dialog, so newer ones are painted over it.
    for (DialogInstance* d = gs_open.tail; d; d = d->newer)
        DrawDialog(d, d == gs_open.head);
}
