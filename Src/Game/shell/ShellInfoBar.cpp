/*
 * Runs a strip that slides vertically near the bottom of the screen and doubles as the backdrop of
 * a help panel. Callers set a target height and Shell_SlideInfoBar steps the strip towards it;
 * help opens, changes page and closes by moving that same target and waiting for the strip to come
 * to rest. Texts come from string tables named after the screen id plus a changeable suffix, with
 * default tables as fallback. Strip position, help state and suffixes are file-wide, so there is
 * one strip and one panel. Opening help turns widget input off, and reaching the closed state
 * turns it on again.
 */
#include "Game/shell/ShellInfoBar.h"

#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/StringTable.h"

// A screen of the strip's own, holding the layers drawn behind the legend. It goes on the shell's
// stack just for the length of Shell_DrawInfoBar.
ShellScreen gs_InfoBarScreen = {nullptr, Shell_DefaultScreenCallBack, 700};

namespace {

constexpr int kSlideStep = 8;
constexpr int kLegendEntries = 23;        // one per button glyph
constexpr int kHelpFirstPage = 23;        // entries 23..25: free text pages
constexpr int kHelpPages = 3;
constexpr int kLegendLeft = 80;
constexpr int kLegendWidth = 400;
constexpr int kLegendGlyphGap = 4;
constexpr int kLegendTop = 2;
constexpr int kPanelBottom = 440;
constexpr int kPanelHighest = 396;
constexpr int kPanelMargin = 35;
constexpr int kPanelInset = 4;
constexpr int kPageLines = 6;
constexpr int kPageAdvanceLines = 4;
constexpr int kGlyphColumnLeft = 80;
constexpr int kGlyphColumnWidth = 64;
constexpr int kLineClipHeight = 200;
constexpr int kTextLeftWithGlyph = 144;
constexpr int kTextRightWithGlyph = 544;
constexpr int kTextRightPlain = 480;
constexpr int kFooterGlyph = 3;           // the help button
constexpr uint32_t kTextColor = 0x80d2d2d2u;
constexpr uint32_t kSquare = 0x8000u;

const char kInfoBarSuffix[] = "_infobar";
const char kHelpSuffix[] = "_help";

int gs_stripY = kInfoBarHiddenY;
int gs_stripTargetY = kInfoBarHiddenY;
// The target seen by the last Shell_SlideInfoBar call; a difference from gs_stripTargetY marks a
// new target.
int gs_previousTargetY = kInfoBarHiddenY;
char gs_infoBarSuffix[kInfoBarSuffixSize] = "_infobar";
char gs_helpSuffix[kInfoBarSuffixSize] = "_help";
int gs_helpEnabled = 1;
int gs_helpState = SHELL_HELP_CLOSED;
int gs_helpScreenId = -1;
// A negative value means that no buttons are read while help is open.
int gs_helpController = 0;
int gs_helpPanelTop = kPanelHighest;
int gs_helpPage = 0;

// Looked up at each use: the global package can be reloaded under us.
ZkFont* LegendFont() { return static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help")); }

const StringTable* FindTable(const char* name)
{
    return static_cast<const StringTable*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("STBL"), name));
}

// The id is padded to three digits: screen 7 with the suffix "_help" looks for "007_help". Null
// when there is no such table, which callers use to fall back.
const StringTable* FindScreenTable(int screenId, const char* suffix)
{
    char name[48];
    ZkString_PrintfMax(name, sizeof name, "%03d%s", screenId, suffix);
    return FindTable(name);
}

const StringTable* FindDefaultTable(const char* suffix)
{
    char name[48];
    ZkString_PrintfMax(name, sizeof name, "default%s", suffix);
    return FindTable(name);
}

// Entry i, or null when it is missing or empty.
const char* Entry(const StringTable* table, int i)
{
    const char* s = StringTable_GetString(table, i);
    return s && s[0] ? s : nullptr;
}

// Entries 10 and 11 are drawn with the graphic trigger glyphs.
int GlyphOfEntry(int i) { return i == 10 ? 12 : i == 11 ? 13 : i; }

// Builds prefix plus base, so "x" and "_help" give "x_help". Returns 0 and leaves the old suffix
// in place when the result and its terminator would not fit.
int SetVariant(char* suffix, const char* prefix, const char* base)
{
    const int baseLength = ZkString_GetLength(base);
    const int prefixLength = prefix ? ZkString_GetLength(prefix) : 0;
    // The pair is looked up as one name; a cut one would find another table.
    if (prefixLength + baseLength > kInfoBarSuffixSize - 1) {
        Game_DebugPrintf("Shell warning: variant '%s%s' is too long\n", prefix, base);
        return 0;
    }
    // Emptied first, so that without a prefix the concatenation yields the bare base name.
    suffix[0] = 0;
    if (prefix)
        ZkString_Copy(suffix, prefix);
    ZkString_Concatenate(suffix, base);
    return 1;
}

void InitTextState(ZkTextState* ts, ZkFont* font)
{
    ZkText_Init(ts);
    ZkText_SetFont(ts, font);
    ZkText_SetLineHeight(ts, float(ZkFont_GetHeight(font)));
    ZkText_SetColor(ts, kTextColor);
}

// Larger y is lower on the screen. A panel 96 high gets top 440 - 96 = 344, provided that lies
// above kInfoBarShownY; a panel too low to rise above the shown strip gets 396 instead.
int PanelTopFor(int height) { return kPanelBottom - height < kInfoBarShownY ? kPanelBottom - height : kPanelHighest; }

// Sends the strip back to its shown height, not to the hidden one. The state stays at closing
// until Shell_UpdateHelp finds the strip at rest.
void GoToClosing()
{
    gs_helpState = SHELL_HELP_CLOSING;
    gs_stripTargetY = kInfoBarShownY;
    gs_helpPage = 0;
}

void GoToPage(int page, int fontHeight)
{
    // Relies on the three page states having consecutive values; Shell_UpdateHelp does the reverse
    // subtraction.
    gs_helpState = SHELL_HELP_PAGE0 + page;
    gs_helpPage = page;
    // Every page has the same six-line height, however long its text is.
    gs_helpPanelTop = PanelTopFor(kPageLines * fontHeight);
    gs_stripTargetY = gs_helpPanelTop;
}

void DrawLegend(const ShellScreen* screen)
{
    ZkFont* font = LegendFont();
    const StringTable* table = Shell_FindInfoBarTable(screen ? screen->id : -1);
    if (!font || !table)
        return;
    ZkTextState ts;
    InitTextState(&ts, font);
    int count = 0, total = 0;
    // The first pass measures what the second one will advance by: glyph width, 4 pixels and text
    // width for each entry. Both must count alike or the row ends up off centre.
    for (int i = 0; i < kLegendEntries; ++i)
        if (const char* text = Entry(table, i)) {
            ++count;
            total += kLegendGlyphGap + Shell_GetButtonGlyphWidth(GlyphOfEntry(i)) + ZkText_GetWidth(&ts, text);
        }
    if (count == 0)
        return;
    // The free width is shared as equal gaps before, between and after the entries, and half of
    // the division remainder goes to the left. Three entries totalling 290 leave 110: gap 110 / 4
    // = 27, remainder 2, so x starts at 80 + 1 + 27 = 108.
    const int spare = kLegendWidth - total;
    const int gap = spare / (count + 1);
    int x = kLegendLeft + (spare - gap * (count + 1)) / 2 + gap;
    for (int i = 0; i < kLegendEntries; ++i) {
        const char* text = Entry(table, i);
        if (!text)
            continue;
        const int glyph = GlyphOfEntry(i);
        const int w = Shell_GetButtonGlyphWidth(glyph);
        // Through the strip's draw offset; a glyph without texture leaves its room.
        Shell_DrawButtonGlyph(glyph, float(x), float(kLegendTop));
        // Unlike the glyph, the text is given its full screen position, so the strip's y is added
        // here by hand.
        ZkText_SetPosition(&ts, float(x + w + kLegendGlyphGap), float(gs_stripY + kLegendTop), 0.0f);
        ZkText_Draw(&ts, text);
        x += w + kLegendGlyphGap + ZkText_GetWidth(&ts, text) + gap;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The strip

void Shell_SetInfoBarTargetY(int32_t y) { gs_stripTargetY = y; }
int32_t Shell_GetInfoBarTargetY() { return gs_stripTargetY; }
// Moves the strip but not its target, so later slides carry it back to the target.
void Shell_SetInfoBarY(int32_t y) { gs_stripY = y; }
int32_t Shell_GetInfoBarY() { return gs_stripY; }

// Position and target change together, so the strip does not count as moving afterwards.
void Shell_HideInfoBarNow()
{
    gs_stripTargetY = kInfoBarHiddenY;
    gs_stripY = kInfoBarHiddenY;
}

int32_t Shell_IsInfoBarMoving() { return gs_stripY != gs_stripTargetY ? -1 : 0; }

// Meant to be called repeatedly, moving at most 8 pixels a call. The last stretch under 8 snaps to
// the target, so the strip can't overshoot and swing around it: a distance of 20 takes steps of 8,
// 8 and 4.
void Shell_SlideInfoBar()
{
    // The call that first sees a new target just records it; movement begins with the next call.
    // Shell_IsInfoBarMoving already reports movement in between.
    if (gs_stripTargetY != gs_previousTargetY) {
        gs_previousTargetY = gs_stripTargetY;
        return;
    }
    const int d = gs_stripTargetY - gs_stripY;
    if (d < 0)
        gs_stripY = d >= -(kSlideStep - 1) ? gs_stripTargetY : gs_stripY - kSlideStep;
    else if (d > 0)
        gs_stripY = d < kSlideStep ? gs_stripTargetY : gs_stripY + kSlideStep;
}

int Shell_SetInfoBarVariant(const char* prefix) { return SetVariant(gs_infoBarSuffix, prefix, kInfoBarSuffix); }
int Shell_SetHelpVariant(const char* prefix) { return SetVariant(gs_helpSuffix, prefix, kHelpSuffix); }
const char* Shell_GetInfoBarSuffix() { return gs_infoBarSuffix; }
const char* Shell_GetHelpSuffix() { return gs_helpSuffix; }
const StringTable* Shell_FindDefaultInfoBarTable() { return FindDefaultTable(gs_infoBarSuffix); }
const StringTable* Shell_FindDefaultHelpTable() { return FindDefaultTable(gs_helpSuffix); }

const StringTable* Shell_FindInfoBarTable(int32_t screenId)
{
    const StringTable* table = FindScreenTable(screenId, gs_infoBarSuffix);
    return table ? table : Shell_FindDefaultInfoBarTable();
}

// The default table stands in only outside the game. In game, a screen without its own help table
// gets null, and Shell_OpenHelp then does nothing.
const StringTable* Shell_FindHelpTable(int32_t screenId)
{
    const StringTable* table = FindScreenTable(screenId, gs_helpSuffix);
    if (!table && !Shell_IsInGame())
        table = Shell_FindDefaultHelpTable();
    return table;
}

void Shell_DrawInfoBar(ShellObject* shell, ShellScreen* screen)
{
    if (gs_stripY >= kInfoBarHiddenY)
        return;
    // Set before the layers and the legend glyphs draw, and put back to zero at the end so that
    // later drawing isn't shifted.
    Shell_SetDrawOffset(0.0f, float(gs_stripY), 0.0f);
    // On top while its layers draw, so that their custom layers ask it,
    // silently; a full stack takes no push, and then nothing is popped.
    ShellStack_EnableEvents(0);
    bool pushed = false;
    if (shell) {
        ShellStack_Push(&shell->stacks, &gs_InfoBarScreen);
        pushed = ShellStack_GetTop(&shell->stacks) == &gs_InfoBarScreen;
    }
    Shell_DrawLayers(shell, &gs_InfoBarScreen);
    if (pushed)
        ShellStack_Pop(&shell->stacks);
    ShellStack_EnableEvents(1);
    // Skipped once the strip has risen above its shown height, because the help panel then takes
    // up that space.
    if (gs_stripY >= kInfoBarShownY)
        DrawLegend(screen);
    Shell_SetDrawOffset(0.0f, 0.0f, 0.0f);
}

// Copies the screen's background look to the strip's "clrtex" layer, where it stays until the next
// call. A profile type of 0 is replaced by 1.
void Shell_ApplyScreenBackground(const ShellScreen* screen)
{
    ShellLayer* layer = Shell_FindLayer(&gs_InfoBarScreen, "clrtex");
    if (!layer || !screen)
        return;
    layer->ProfileType = screen->ProfileType == 0 ? 1 : screen->ProfileType;
    layer->ColorIndex = screen->BGColorIndex;
}

// ---------------------------------------------------------------------------
// The help panel

void Shell_EnableHelp(int32_t flag) { gs_helpEnabled = flag; }
int32_t Shell_IsHelpEnabled() { return gs_helpEnabled; }
int32_t Shell_IsHelpOpen() { return gs_helpEnabled && gs_helpState != SHELL_HELP_CLOSED ? -1 : 0; }
int32_t Shell_GetHelpState() { return gs_helpState; }
int32_t Shell_GetHelpPanelTop() { return gs_helpPanelTop; }

void Shell_OpenHelp(int32_t screenId, int32_t controller)
{
    if (!gs_helpEnabled)
        return;
    // With the controller lock on, the other controllers can't open help.
    if (Shell_IsControllerLockEnabled() && controller != Shell_GetLockedController())
        return;
    gs_helpScreenId = screenId;
    gs_helpController = controller;
    const StringTable* table = Shell_FindHelpTable(screenId);
    ZkFont* font = LegendFont();
    if (!table || !font)
        return;
    const int fontHeight = ZkFont_GetHeight(font);
    int height = 0;
    // One line per legend entry; the free text pages don't count, so a table holding nothing else
    // opens no panel.
    for (int i = 0; i < kLegendEntries; ++i)
        if (Entry(table, i))
            height += fontHeight;
    if (height == 0)
        return;
    // Turned off only after all the early returns, since input comes back on through the closing
    // state or Shell_ResetHelp.
    Shell_EnableWidgetInput(0);
    // Adds the margin and one line for the footer. With a 16-pixel font and five entries: 80 + 35
    // + 16 = 131, so the top is at 309 if that is above kInfoBarShownY.
    height += kPanelMargin + fontHeight;
    gs_helpPanelTop = PanelTopFor(height);
    gs_helpState = SHELL_HELP_OPENING;
    gs_stripTargetY = gs_helpPanelTop;
}

// Advances the help state by at most one step a call. Opening and closing end when the strip
// stands still, so they depend on Shell_SlideInfoBar being called too; button presses during
// either are ignored.
void Shell_UpdateHelp()
{
    if (!gs_helpEnabled || gs_helpState == SHELL_HELP_CLOSED)
        return;
    const uint32_t pressed = gs_helpController >= 0 ? Input_GetPressed(gs_helpController, 0) : 0;
    const StringTable* table = Shell_FindHelpTable(gs_helpScreenId);
    ZkFont* font = LegendFont();
    const int fontHeight = font ? ZkFont_GetHeight(font) : 0;
    switch (gs_helpState) {
    case SHELL_HELP_OPENING:
        if (!Shell_IsInfoBarMoving())
            gs_helpState = SHELL_HELP_MAIN;
        break;
    case SHELL_HELP_MAIN:
    case SHELL_HELP_PAGE0:
    case SHELL_HELP_PAGE1:
    case SHELL_HELP_PAGE2: {
        // Checked first, so Triangle wins when both buttons are pressed together.
        if (pressed & kShellButtonTriangle) {
            GoToClosing();
            break;
        }
        if (!(pressed & kSquare))
            break;
        // The page Square leads to: entry 23 from the main page, then 24, 25.
        const int next = gs_helpState == SHELL_HELP_MAIN ? 0 : gs_helpState - SHELL_HELP_PAGE0 + 1;
        // From the second page, next is 2 and entry 25 is tried; from the third, next is 3 and
        // help closes. A missing or empty entry closes it as well, so later pages are not reached
        // past a gap.
        if (next < kHelpPages && Entry(table, kHelpFirstPage + next))
            GoToPage(next, fontHeight);
        else
            GoToClosing();
        break;
    }
    case SHELL_HELP_CLOSING:
        if (!Shell_IsInfoBarMoving()) {
            gs_helpState = SHELL_HELP_CLOSED;
            Shell_EnableWidgetInput(1);
        }
        break;
    default:
        gs_helpState = SHELL_HELP_CLOSED;
        break;
    }
}

// Draws one line at screen height y, with the glyph in a column of its own at the left. A negative
// glyph, or one without a texture, gives the text the plain bounds 80 to 480 instead of 144 to
// 544; both are 400 wide.
void Shell_DrawHelpLine(int32_t y, int32_t glyph, const char* text, ZkTextState* state, int32_t wrapped)
{
    if (!state || !text)
        return;
    ZkTexture* texture = glyph >= 0 ? Shell_GetButtonGlyph(glyph) : nullptr;
    int left = kGlyphColumnLeft, right = kTextRightPlain;
    if (texture) {
        const int w = Shell_GetButtonGlyphWidth(glyph), h = Shell_GetButtonGlyphHeight(glyph);
        const int lineHeight = state->font ? ZkFont_GetHeight(state->font) : h;
        // Centred in the 64-pixel column and on the text line: a glyph 24 wide starts at 80 + 20 =
        // 100, and one 20 high on a 16-pixel line starts 2 pixels above y.
        Shell_DrawButtonGlyph(glyph, float(kGlyphColumnLeft + (kGlyphColumnWidth - w) / 2),
                              float(y + (lineHeight - h) / 2));
        left = kTextLeftWithGlyph;
        right = kTextRightWithGlyph;
    }
    // The clip reaches 200 pixels below y, leaving room for wrapped text to run over several
    // lines.
    ZkText_SetClipRect(state, int16_t(left), int16_t(right), int16_t(y), int16_t(y + kLineClipHeight));
    ZkText_SetPosition(state, float(left), float(y), 0.0f);
    if (wrapped)
        ZkText_DrawWrapped(state, text);
    else
        ZkText_Draw(state, text);
}

void Shell_DrawHelp()
{
    // Nothing is drawn while opening or closing. The range test relies on the main and page states
    // being in ascending order.
    if (gs_helpState < SHELL_HELP_MAIN || gs_helpState > SHELL_HELP_PAGE2)
        return;
    ZkFont* font = LegendFont();
    const StringTable* table = Shell_FindHelpTable(gs_helpScreenId);
    if (!font || !table)
        return;
    ZkTextState ts;
    InitTextState(&ts, font);
    const int fontHeight = ZkFont_GetHeight(font);
    int y = gs_helpPanelTop + kPanelInset;
    if (gs_helpState == SHELL_HELP_MAIN) {
        for (int i = 0; i < kLegendEntries; ++i)
            if (const char* text = Entry(table, i)) {
                Shell_DrawHelpLine(y, GlyphOfEntry(i), text, &ts, 0);
                y += fontHeight;
            }
        Shell_DrawHelpLine(y, kFooterGlyph, Shell_GetHelpFooter(), &ts, 0);
        return;
    }
    // A page state is set before the strip reaches the new panel top, so the text waits for it.
    // The main page needs no such test, as its state begins only once the strip has stopped.
    if (Shell_IsInfoBarMoving())
        return;
    if (const char* text = Entry(table, kHelpFirstPage + gs_helpPage))
        Shell_DrawHelpLine(y, -1, text, &ts, 1);
    // The footer sits at a fixed four lines below the text start, whatever the text's length. With
    // a 16-pixel font the panel top is 344, the text starts at 348 and the footer at 412.
    y += kPageAdvanceLines * fontHeight;
    Shell_DrawHelpLine(y, kFooterGlyph, Shell_GetHelpFooter(), &ts, 0);
}

// Mirrors what Square will do in Shell_UpdateHelp: "Additional Help" or "More Help" when another
// page follows, plain "Help" when it closes the panel. The two must test the same entries; on the
// second page both look at entry 25.
const char* Shell_GetHelpFooter()
{
    const StringTable* table = Shell_FindHelpTable(gs_helpScreenId);
    if (gs_helpState == SHELL_HELP_MAIN)
        return Entry(table, kHelpFirstPage) ? "Additional Help" : "Help";
    const bool more = gs_helpState >= SHELL_HELP_PAGE0 && gs_helpState <= SHELL_HELP_PAGE2 &&
                      gs_helpPage < kHelpPages - 1 && Entry(table, kHelpFirstPage + gs_helpPage + 1);
    return more ? "More Help" : "Help";
}

void Shell_CloseHelp() { GoToClosing(); }

// Closes at once, without the closing slide, and gives widget input back. The strip's position and
// target are left alone.
void Shell_ResetHelp()
{
    gs_helpState = SHELL_HELP_CLOSED;
    gs_helpPage = 0;
    Shell_EnableWidgetInput(1);
}
