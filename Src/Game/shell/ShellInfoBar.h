// The bottom strip (screen 700) with its button legend, and the help panel
// that Square opens over it. Both read per-screen string tables:
// "%03d_infobar" and "%03d_help" (entries 0..22 beside button glyph i,
// help entries 23..25 extra pages of free text), falling back to the
// "default" tables.
#pragma once

#include <cstdint>

struct ShellObject;
struct ShellScreen;
struct StringTable;
struct ZkTextState;

// Screen 700: no events, the default callback; the screen map lists it so
// that its description gives it its layers, authored at y 0.
extern ShellScreen gs_InfoBarScreen;

constexpr int kInfoBarShownY = 400;
constexpr int kInfoBarHiddenY = 448;
// Prefix and suffix together, with the terminator.
constexpr int kInfoBarSuffixSize = 32;

// Help panel states.
enum ShellHelpState : int32_t {
    SHELL_HELP_CLOSED = 0,
    SHELL_HELP_OPENING = 1,     // the strip slides up
    SHELL_HELP_MAIN = 2,
    SHELL_HELP_PAGE0 = 3,       // entry 23
    SHELL_HELP_PAGE1 = 4,       // entry 24
    SHELL_HELP_PAGE2 = 5,       // entry 25
    SHELL_HELP_CLOSING = 6,     // the strip slides back
};

// The strip slides towards its target y (448 hidden, 400 shown).
void Shell_SetInfoBarTargetY(int32_t y);
int32_t Shell_GetInfoBarTargetY();
void Shell_SetInfoBarY(int32_t y);
int32_t Shell_GetInfoBarY();
void Shell_HideInfoBarNow();
// -1 while the strip is on its way, 0 once it is at its target.
int32_t Shell_IsInfoBarMoving();
// One frame: a new target waits a frame, then 8 pixels a frame.
void Shell_SlideInfoBar();

// A prefix before "_infobar" / "_help" (null: none). Answers 0 and keeps the
// current suffix when prefix and suffix do not fit 31 characters.
int Shell_SetInfoBarVariant(const char* prefix);
int Shell_SetHelpVariant(const char* prefix);
const char* Shell_GetInfoBarSuffix();
const char* Shell_GetHelpSuffix();
const StringTable* Shell_FindDefaultInfoBarTable();
const StringTable* Shell_FindDefaultHelpTable();
// The legend and help tables of a screen id, with the fall-backs above.
const StringTable* Shell_FindInfoBarTable(int32_t screenId);
const StringTable* Shell_FindHelpTable(int32_t screenId);

// The strip and its legend for the top screen, while it is not hidden.
void Shell_DrawInfoBar(ShellObject* shell, ShellScreen* screen);
// The strip takes the colours of the screen above it (its layer "clrtex").
void Shell_ApplyScreenBackground(const ShellScreen* screen);

void Shell_EnableHelp(int32_t flag);
int32_t Shell_IsHelpEnabled();
// -1 while the panel is enabled and not closed.
int32_t Shell_IsHelpOpen();
int32_t Shell_GetHelpState();
int32_t Shell_GetHelpPanelTop();
void Shell_OpenHelp(int32_t screenId, int32_t controller);
void Shell_UpdateHelp();
void Shell_DrawHelp();
// The panel's last line, which tells what Square does next: "Additional
// Help", "More Help" or "Help".
const char* Shell_GetHelpFooter();
void Shell_CloseHelp();
// Closed at once and widget input on (message boxes).
void Shell_ResetHelp();
// One panel line: the glyph (or -1) in its column, then the text.
void Shell_DrawHelpLine(int32_t y, int32_t glyph, const char* text, ZkTextState* state, int32_t wrapped);
