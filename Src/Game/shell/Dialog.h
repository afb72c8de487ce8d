// Button glyphs (the small pictures of the pad's buttons drawn beside
// texts) and the dialog boxes: 47 definitions loaded once from
// "KDlgContent.iff", opened by index, answered through callbacks. The top
// open dialog takes the Shell's input in place of the screen.
#pragma once

#include <cstddef>
#include <cstdint>

struct ZkTexture;

// ---------------------------------------------------------------------------
// Button glyphs

constexpr int kButtonGlyphCount = 23;

// The glyph's texture (the Shell's game or front-end group), or null for 23
// and above or a missing texture.
ZkTexture* Shell_GetButtonGlyph(int32_t glyph);
int32_t Shell_GetButtonGlyphWidth(int32_t glyph);
int32_t Shell_GetButtonGlyphHeight(int32_t glyph);
const char* Shell_GetButtonGlyphName(int32_t glyph);
void Shell_DrawButtonGlyph(int32_t glyph, float x, float y);
// "BUTTON_SELECT" 0 .. "BUTTON_LR_CSTICK" 20; -1 for any other name.
int32_t Dialog_GetGlyphIndex(const char* name);

// ---------------------------------------------------------------------------
// Definitions

constexpr int kDialogCount = 47;
constexpr int kDialogItemMax = 8;
constexpr int kDialogTextSize = 80;
constexpr int kDialogButtonSize = 24;
constexpr int kDialogSlotCount = 11;
constexpr int kDialogSlotHeading = 8;
constexpr int kDialogSlotButton1 = 9;
constexpr int kDialogSlotButton2 = 10;

enum DialogType : int32_t {
    DIALOG_TYPE_MESSAGE = 0,       // one button
    DIALOG_TYPE_TWO_BUTTONS = 1,   // first left, second right
    DIALOG_TYPE_TWO_SWAPPED = 2,   // second left, first right
    DIALOG_TYPE_CHOICE = 3,        // single-choice list
    DIALOG_TYPE_CHECKBOXES = 4,    // checkboxes, then both buttons
    DIALOG_TYPE_LIST = 5,          // items with the buttons below
};

enum DialogItemState : int32_t {
    DIALOG_ITEM_CHOSEN = 0,
    DIALOG_ITEM_SELECTABLE = 1,
    DIALOG_ITEM_DISABLED = 2,
};

// Texts at 0..767 are the templates; the display copies after them are what
// is drawn and what Dialog_SetText writes.
struct DialogDef {
    char heading[kDialogTextSize];
    char items[kDialogItemMax][kDialogTextSize];
    char button1[kDialogButtonSize];
    char button2[kDialogButtonSize];
    char shownHeading[kDialogTextSize];
    char shownItems[kDialogItemMax][kDialogTextSize];
    char shownButton1[kDialogButtonSize];
    char shownButton2[kDialogButtonSize];
    int32_t itemStates[kDialogItemMax];
    int32_t textPresent[kDialogSlotCount];
    int32_t currentItem;
    int32_t itemCount;
    int32_t type;
    uint32_t alpha;     // only the low byte of each colour word counts
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};
static_assert(sizeof(DialogDef) == 1640);
static_assert(offsetof(DialogDef, button1) == 720 && offsetof(DialogDef, shownHeading) == 768 &&
              offsetof(DialogDef, shownButton1) == 1488 && offsetof(DialogDef, itemStates) == 1536 &&
              offsetof(DialogDef, textPresent) == 1568 && offsetof(DialogDef, currentItem) == 1612 &&
              offsetof(DialogDef, itemCount) == 1616 && offsetof(DialogDef, type) == 1620 &&
              offsetof(DialogDef, alpha) == 1624 && offsetof(DialogDef, blue) == 1636);

// The package's one item: a word, then the definitions.
constexpr uint32_t kDialogContentSize = 4 + kDialogCount * sizeof(DialogDef);

typedef void (*DialogAnswerFn)(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
typedef void (*DialogToggleFn)(int32_t item, int32_t count, const int32_t* states, void* data);

constexpr int kDialogNodeCount = 8;

void Dialog_LoadContent();
// Takes the definitions from the loaded package and unloads it. Answers 0
// (and keeps no definition) when the package's item is missing or too small.
int Dialog_Init();
// The same from bytes in memory (the package's item data).
int Dialog_InitFromBytes(const void* bytes, uint32_t size);
const DialogDef* Dialog_GetDef(int32_t index);

int32_t Dialog_Open(int32_t index, int32_t controller, DialogAnswerFn answer, void* answerData,
                    DialogToggleFn toggle, void* toggleData, int32_t bottomStrip);
// Closes the top open box.
void Dialog_Close();
// The index of the top open box, -1 when none is open.
int32_t Dialog_GetTopIndex();
int32_t Dialog_GetTopHandle();
int32_t Dialog_GetOpenCount();
int32_t Dialog_GetItemCount(int32_t index);
int32_t Dialog_GetText(int32_t handle, int32_t slot, const char** out);
// The text as drawn (the display copy); null for an unknown handle or slot.
const char* Dialog_GetShownText(int32_t handle, int32_t slot);
void Dialog_SetText(int32_t handle, int32_t slot, const char* text);
int32_t Dialog_SetItemState(int32_t handle, int32_t item, int32_t state);
int32_t Dialog_GetItemState(int32_t handle, int32_t item);
void Dialog_SetCurrentItem(int32_t handle, int32_t item);
int32_t Dialog_GetCurrentItem(int32_t handle);
int32_t Dialog_FindChosenItem(int32_t count, const int32_t* states);
void Dialog_SetCheckboxTextures(ZkTexture* on, ZkTexture* off);
void Dialog_Update();
void Dialog_DrawAll();
// Closes every open box and forgets the handles' order (tests, shutdown).
void Dialog_CloseAll();
