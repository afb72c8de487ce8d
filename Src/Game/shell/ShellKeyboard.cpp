/*
 * Runs an on-screen keyboard that edits a caller's buffer in place. A modal loop opens it, then
 * each frame steps input through a replaceable table of services, lets the update turn pad presses
 * into key actions, updates the screen below and draws the result. One global state holds the
 * session and one global table holds the keys, whose flash timers also serve as the Shift and Caps
 * state. The loop zeroes the session state at its end, so options such as masking must be set
 * before each run. A scripted entry can stand in for the whole loop.
 */
#include "Game/shell/ShellKeyboard.h"

#include <cmath>
#include <cstring>

#include "Game/audio/Mixer.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkuiquad.h"
#include "Game/gfx/zkview.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMenuDraw.h"

namespace {

// Offsets are from the key's centre. A move starts a new stroke and a line draws from the last
// point; the key flash ignores the difference and uses both kinds as corners of one filled shape.
#define M(x, y) {KEY_OUTLINE_MOVE, x, y}
#define L(x, y) {KEY_OUTLINE_LINE, x, y}
// The offsets here are not read, since the loops test the command first.
#define END {KEY_OUTLINE_END, -1, -1}
// Four corner brackets around a key (six for the L-shaped Enter key).
const KeyOutlinePoint kKeyOutline[] = {M(-21, -10), L(-21, -20), L(-10, -20), M(10, -20), L(21, -20), L(20, -10),
                                       M(21, 13),   L(21, 23),   L(10, 23),   M(-10, 23), L(-21, 23), L(-21, 13),
                                       END};
const KeyOutlinePoint kTabOutline[] = {M(-25, -10), L(-25, -20), L(-15, -20), M(23, -20), L(33, -20), L(33, -10),
                                       M(33, 13),   L(33, 23),   L(23, 23),   M(-15, 23), L(-25, 23), L(-25, 13),
                                       END};
const KeyOutlinePoint kCapsOutline[] = {M(-32, -10), L(-32, -20), L(-22, -20), M(25, -20), L(35, -20), L(35, -10),
                                        M(35, 13),   L(35, 23),   L(25, 23),   M(-22, 23), L(-32, 23), L(-32, 13),
                                        END};
const KeyOutlinePoint kShiftOutline[] = {M(-42, -10), L(-42, -20), L(-32, -20), M(32, -20), L(42, -20), L(42, -10),
                                         M(42, 12),   L(42, 22),   L(32, 22),   M(-32, 22), L(-42, 22), L(-42, 12),
                                         END};
const KeyOutlinePoint kEnterOutline[] = {
    M(-47, -9), L(-47, -19), L(-39, -19), M(-29, -19), L(-20, -19), L(-20, -29), M(-20, -44), L(-20, -54),
    L(-10, -54), M(27, -54), L(37, -54), L(37, -44), M(37, 14), L(37, 23), L(27, 23), M(-39, 23), L(-47, 23),
    L(-47, 14), END};
const KeyOutlinePoint kSpaceOutline[] = {M(-52, -10), L(-52, -20), L(-42, -20), M(37, -20), L(47, -20), L(47, -10),
                                         M(47, 12),   L(47, 22),   L(37, 22),   M(-42, 22), L(-52, 22), L(-52, 12),
                                         END};
#undef M
#undef L
#undef END

} // namespace

// The columns are id, the rows to the left, right, above and below, the centre x and y, the flash
// timer, the two labels and the outline. A neighbour of 59 means none: from q in row 17, left is
// Tab (16), right is w (18), up is 1 (row 1) and down is a (32). The id equals the row except in
// row 43, which repeats id 29 because the tall Enter key is reached from two lines of keys, and in
// the closing row of zeros.
KeyboardKey g_KeyboardKeys[kKeyboardNoKey] = {
    {0, 59, 1, 59, 16, 43, 61, 0.0f, u"Esc", u"Esc", kKeyOutline},   // 0
    {1, 0, 2, 59, 17, 77, 61, 0.0f, u"1", u"1", kKeyOutline},   // 1
    {2, 1, 3, 59, 18, 112, 61, 0.0f, u"2", u"2", kKeyOutline},   // 2
    {3, 2, 4, 59, 19, 146, 61, 0.0f, u"3", u"3", kKeyOutline},   // 3
    {4, 3, 5, 59, 20, 180, 61, 0.0f, u"4", u"4", kKeyOutline},   // 4
    {5, 4, 6, 59, 21, 215, 61, 0.0f, u"5", u"5", kKeyOutline},   // 5
    {6, 5, 7, 59, 22, 249, 61, 0.0f, u"6", u"6", kKeyOutline},   // 6
    {7, 6, 8, 59, 23, 284, 61, 0.0f, u"7", u"7", kKeyOutline},   // 7
    {8, 7, 9, 59, 24, 318, 61, 0.0f, u"8", u"8", kKeyOutline},   // 8
    {9, 8, 10, 59, 25, 352, 61, 0.0f, u"9", u"9", kKeyOutline},   // 9
    {10, 9, 11, 59, 26, 386, 61, 0.0f, u"0", u"0", kKeyOutline},   // 10
    {11, 10, 12, 59, 27, 420, 61, 0.0f, u"-", u"-", kKeyOutline},   // 11
    {12, 11, 13, 59, 28, 454, 61, 0.0f, u"=", u"=", kKeyOutline},   // 12
    {13, 12, 14, 59, 29, 488, 61, 0.0f, u"\\", u"\\", kKeyOutline},   // 13
    {14, 13, 59, 59, 29, 522, 61, 0.0f, u"Del", u"Del", kKeyOutline},   // 14
    {15, 14, 59, 59, 30, 556, 62, 0.0f, u"Lft", u"Lft", kKeyOutline},   // 15
    {16, 59, 17, 0, 31, 48, 96, 0.0f, u"Tab", u"Tab", kTabOutline},   // 16
    {17, 16, 18, 1, 32, 95, 96, 0.0f, u"q", u"Q", kKeyOutline},   // 17
    {18, 17, 19, 2, 33, 129, 96, 0.0f, u"w", u"W", kKeyOutline},   // 18
    {19, 18, 20, 3, 34, 163, 96, 0.0f, u"e", u"E", kKeyOutline},   // 19
    {20, 19, 21, 4, 35, 198, 96, 0.0f, u"r", u"R", kKeyOutline},   // 20
    {21, 20, 22, 5, 36, 232, 96, 0.0f, u"t", u"T", kKeyOutline},   // 21
    {22, 21, 23, 6, 37, 266, 96, 0.0f, u"y", u"Y", kKeyOutline},   // 22
    {23, 22, 24, 7, 38, 300, 96, 0.0f, u"u", u"U", kKeyOutline},   // 23
    {24, 23, 25, 8, 39, 335, 96, 0.0f, u"i", u"I", kKeyOutline},   // 24
    {25, 24, 26, 9, 40, 369, 96, 0.0f, u"o", u"O", kKeyOutline},   // 25
    {26, 25, 27, 10, 41, 403, 96, 0.0f, u"p", u"P", kKeyOutline},   // 26
    {27, 26, 28, 11, 42, 437, 96, 0.0f, u"[", u"{", kKeyOutline},   // 27
    {28, 27, 29, 12, 43, 471, 96, 0.0f, u"]", u"}", kKeyOutline},   // 28
    {29, 42, 59, 14, 56, 505, 131, 0.0f, u"", u"", kEnterOutline},   // 29
    {30, 43, 59, 15, 44, 556, 97, 0.0f, u"Rgt", u"Rgt", kKeyOutline},   // 30
    {31, 59, 32, 16, 45, 55, 131, 0.0f, u"Caps", u"Caps", kCapsOutline},   // 31
    {32, 31, 33, 17, 46, 103, 131, 0.0f, u"a", u"A", kKeyOutline},   // 32
    {33, 32, 34, 18, 47, 138, 131, 0.0f, u"s", u"S", kKeyOutline},   // 33
    {34, 33, 35, 19, 48, 172, 131, 0.0f, u"d", u"D", kKeyOutline},   // 34
    {35, 34, 36, 20, 49, 206, 131, 0.0f, u"f", u"F", kKeyOutline},   // 35
    {36, 35, 37, 21, 50, 241, 131, 0.0f, u"g", u"G", kKeyOutline},   // 36
    {37, 36, 38, 22, 51, 275, 131, 0.0f, u"h", u"H", kKeyOutline},   // 37
    {38, 37, 39, 23, 52, 308, 131, 0.0f, u"j", u"J", kKeyOutline},   // 38
    {39, 38, 40, 24, 53, 342, 131, 0.0f, u"k", u"K", kKeyOutline},   // 39
    {40, 39, 41, 25, 54, 377, 131, 0.0f, u"l", u"L", kKeyOutline},   // 40
    {41, 40, 42, 26, 55, 411, 131, 0.0f, u";", u":", kKeyOutline},   // 41
    {42, 41, 43, 27, 56, 445, 131, 0.0f, u"'", u"\"", kKeyOutline},   // 42
    {29, 42, 59, 28, 56, 505, 131, 0.0f, u"Enter", u"Enter", kEnterOutline},   // 43
    {44, 43, 59, 30, 57, 557, 131, 0.0f, u"Dn", u"Dn", kKeyOutline},   // 44
    {45, 59, 46, 31, 59, 65, 167, 0.0f, u"Shift", u"Shift", kShiftOutline},   // 45
    {46, 45, 47, 32, 59, 120, 167, 0.0f, u"z", u"Z", kKeyOutline},   // 46
    {47, 46, 48, 33, 59, 155, 167, 0.0f, u"x", u"X", kKeyOutline},   // 47
    {48, 47, 49, 34, 59, 190, 167, 0.0f, u"c", u"C", kKeyOutline},   // 48
    {49, 48, 50, 35, 59, 224, 167, 0.0f, u"v", u"V", kKeyOutline},   // 49
    {50, 49, 51, 36, 59, 258, 167, 0.0f, u"b", u"B", kKeyOutline},   // 50
    {51, 50, 52, 37, 59, 292, 167, 0.0f, u"n", u"N", kKeyOutline},   // 51
    {52, 51, 53, 38, 59, 326, 167, 0.0f, u"m", u"M", kKeyOutline},   // 52
    {53, 52, 54, 39, 59, 360, 167, 0.0f, u",", u"<", kKeyOutline},   // 53
    {54, 53, 55, 40, 59, 394, 167, 0.0f, u".", u">", kKeyOutline},   // 54
    {55, 54, 56, 41, 59, 428, 167, 0.0f, u"/", u"?", kKeyOutline},   // 55
    {56, 55, 59, 42, 59, 495, 167, 0.0f, u" ", u" ", kSpaceOutline},   // 56
    {57, 56, 59, 44, 59, 558, 167, 0.0f, u"Up", u"Up", kKeyOutline},   // 57
    {0, 0, 0, 0, 0, 0, 0, 0.0f, nullptr, nullptr, nullptr},
};

KeyboardState g_Keyboard;

// Meant for the allowed argument: letters, digits and the space.
const ZkWChar g_KeyboardNameCharacters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
// The braces are not in this list, so with it Shift and [ flashes the key but types nothing.
const ZkWChar g_KeyboardOnlineCharacters[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 []-=<>,./?:;'\"\\";

namespace {

// Controller buttons: start, the shoulders, the face buttons and the
// combined directions of the directional buttons and the left stick.

constexpr int kControllers = 16;
// This is both how long a pressed key stays lit and the value that blocks a second press of it in
// the same update.
constexpr float kPressFlash = 0.25f;
// Far above kLatchFrom, so the countdown in Keyboard_Update passes it over and Shift or Caps stays
// on until it is toggled.
constexpr float kLatched = 1e8f;
constexpr float kLatchFrom = 5.0f;
// After a long stall the keyboard moves on by at most this much, so flashes and the cursor do not
// jump.
constexpr float kMaxFrameSeconds = 0.1f;
// Added to the table's x and y, so Esc at 43, 61 lands at 77, 181. The keys do not follow the
// position given to Keyboard_Draw; a change of the 36, 112 in Present needs a matching change
// here.
constexpr float kKeyOffsetX = 34.0f;
constexpr float kKeyOffsetY = 120.0f;
constexpr float kTextScale = 1.2f;
constexpr int kAlphaTestGreater = 6;

// ---- The program's services ---------------------------------------------------

uint64_t s_lastTicks = 0;

int Service() { return ZkLib_Service(); }

float FrameSeconds()
{
    const uint64_t now = ZkTime_GetTicks();
    // With no earlier reading the step is 0 and not the whole time since the clock began.
    float dt = s_lastTicks ? ZkTime_TicksToSeconds(now - s_lastTicks) : 0.0f;
    s_lastTicks = now;
    return dt > kMaxFrameSeconds ? kMaxFrameSeconds : dt;
}

uint32_t IsPresent(int c) { return Input_IsPresent(c, 0); }
uint32_t GetPressedOrRepeat(int c) { return Input_GetPressedOrRepeat(c, 0); }
uint32_t GetPressed(int c) { return Input_GetPressed(c, 0); }
uint32_t GetHeld(int c) { return Input_GetHeld(c, 0); }
void Consume(int c, uint32_t buttons)
{
    // Both values of the second argument are cleared, although the readers above ask only for 0.
    Input_Consume(c, 0, buttons);
    Input_Consume(c, 1, buttons);
}

// A view of the screen's pixels for when there is no Shell to lend its own.
void InitOwnView(ZkView* view)
{
    ZkView_InitOrthographic(view);
    ZkView_SetProjection(view, 240.0f, -320.0f, 640.0f, 480.0f, -1.0f, 1.0f);
    // The eye sits in the middle of a 640 x 480 area and up points along negative y. Pixel 0, 0 is
    // thus 320 to the left and 240 above, the top left corner, and y grows downwards.
    const float eye[3] = {320.0f, 240.0f, 0.0f};
    const float forward[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, -1.0f, 0.0f};
    const float right[3] = {1.0f, 0.0f, 0.0f};
    ZkView_SetFromAxes(view, eye, forward, up, right);
}

void Present()
{
    // The Shell's screen is drawn first, then a dark sheet over all of it, then the keyboard, so
    // the order of these calls is what puts the keyboard on top.
    static ZkView s_ownView;
    ZkRender_BeginFrame();
    if (ShellObject* shell = Shell_GetShell()) {
        ZkView_Apply(Shell_Get2DView(shell));
        Shell_Draw(shell);
    } else {
        InitOwnView(&s_ownView);
        ZkView_Apply(&s_ownView);
    }
    // In the Shell's own list, so that it lies over the screen it opens on.
    ZkRender_SetOverlayList(true);
    const float tl[3] = {0.0f, 0.0f, 0.0f};
    const float br[3] = {640.0f, 448.0f, 0.0f};
    Shell_DrawRect(tl, br, 0x55000000u);
    Keyboard_Draw(36, 112);
    // Switched back before the frame ends so that later drawing does not land in the overlay list.
    ZkRender_SetOverlayList(false);
    ZkRender_EndFrame();
}

// Keyboard_Update and the modal loop reach the pads through this table, so another table can feed
// them input without real controllers.
const KeyboardServices* s_services = &g_KeyboardServices;

// What a host or test scripted for the next modal entry.
bool s_scripted = false;
// A copy, so the string given to Keyboard_SetNextEntry need not live until the entry runs.
ZkWChar s_scriptedText[kShellMessageLength];
bool s_scriptedKeepsText = true;
int s_scriptedAnswer = KEYBOARD_ACCEPTED;

// ---- Editing --------------------------------------------------------------------

int TextWidth(const ZkWChar* text)
{
    // The width is unscaled; whoever compares it with drawn text must multiply by kTextScale.
    // Without a font it is 0, so FitFirstVisible stops at the first character.
    return g_Keyboard.font && text ? ZkFont_GetStringWidth(g_Keyboard.font, reinterpret_cast<const uint16_t*>(text))
                                   : 0;
}

// The field shows the text's tail that fits.
void FitFirstVisible()
{
    // Starts from the front of the text after each edit and drops characters until the rest is
    // narrower than the field. Starting over is what brings hidden characters back when a delete
    // makes room. An empty rest ends the loop too.
    ZkWChar* p = g_Keyboard.buffer;
    while (*p && TextWidth(p) >= kKeyboardFieldWidth)
        ++p;
    g_Keyboard.firstVisible = p;
}

void Close()
{
    // Only the flag changes. The buffer pointer stays valid, which DoAction needs to look at the
    // text after closing.
    g_Keyboard.open = 0;
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_DISAPPEAR);
}

int FindRow(int id)
{
    // The first match wins: id 29 gives row 29 and not 43, and id 0 gives the Esc row and not the
    // closing row of zeros.
    for (int i = 0; i < kKeyboardNoKey; ++i)
        if (g_KeyboardKeys[i].id == id)
            return i;
    return kKeyboardNoKey;
}

// One key action; answers the keyboard's result.
int DoAction(int id, int controller, bool shifted)
{
    // Ids that end the session come first, then editing and the modifier keys, then the keys that
    // type nothing. What is left is a key with a character.
    switch (id) {
    case KEY_ESCAPE:
        if (g_Keyboard.open)
            Close();
        // Clears the press here as well, so that code which calls Keyboard_Update without the
        // modal loop does not act on it again.
        s_services->consume(controller, kShellButtonTriangle | kShellButtonCircle | kShellButtonCross);
        return KEYBOARD_CANCELLED;
    case KEY_ENTER:
        if (g_Keyboard.open)
            Close();
        s_services->consume(controller, kShellButtonCross | kShellButtonStart);
        // Accepting an empty text counts as cancelling, so a caller that gets KEYBOARD_ACCEPTED
        // has at least one character.
        return g_Keyboard.buffer[0] ? KEYBOARD_ACCEPTED : KEYBOARD_CANCELLED;
    case KEY_DELETE:
        if (g_Keyboard.length > 0) {
            // With "AB" the length drops from 2 to 1 and the terminator goes to index 1, which
            // leaves "A".
            g_Keyboard.buffer[--g_Keyboard.length] = 0;
            FitFirstVisible();
        }
        return KEYBOARD_OPEN;
    case KEY_CAPS:
    case KEY_SHIFT: {
        // The selected row is the right one because these ids come only from Cross on the key
        // itself. A second press finds the timer above 0 and turns the key off.
        float& t = g_KeyboardKeys[g_Keyboard.selected].flashTimer;
        t = t > 0.0f ? 0.0f : kLatched;
        return KEYBOARD_OPEN;
    }
    // These keys can be selected and pressed, but they leave the text and the cursor as they are.
    case KEY_LEFT:
    case KEY_TAB:
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_UP: return KEYBOARD_OPEN;
    default: break;
    }
    // Shift holds for one key, while Caps is left alone. The caller worked out shifted before
    // this, so the character typed now still gets its shifted form.
    g_KeyboardKeys[kKeyboardShiftRow].flashTimer = 0.0f;
    const int row = FindRow(id);
    if (row >= kKeyboardRows)
        return KEYBOARD_OPEN;
    KeyboardKey& key = g_KeyboardKeys[row];
    // If two controllers press the same key in one update, the first sets the timer to 0.25 and
    // the second, finding 0.25, types nothing. One frame of 1/60 second later it is about 0.233
    // and the key types again.
    if (key.flashTimer < kPressFlash) {
        key.flashTimer = kPressFlash;
        const ZkWChar* label = shifted ? key.shiftedLabel : key.label;
        // Only the first character of a label is typed, which is why keys with words on them must
        // be dealt with in the switch above.
        if (g_Keyboard.length < g_Keyboard.maxLength && label)
            Keyboard_InsertChar(label[0]);
    }
    return KEYBOARD_OPEN;
}

int Direction(uint32_t buttons)
{
    // Tests left, right, up and down in that order and passes over a direction without a
    // neighbour. On Esc, left and down together go down to Tab, since Esc has nothing to its left.
    const KeyboardKey& key = g_KeyboardKeys[g_Keyboard.selected];
    const struct {
        uint32_t bit;
        int to;
    } moves[] = {{kShellButtonLeft, key.left}, {kShellButtonRight, key.right}, {kShellButtonUp, key.up}, {kShellButtonDown, key.down}};
    for (const auto& m : moves)
        if ((buttons & m.bit) && m.to != kKeyboardNoKey)
            return m.to;
    return kKeyboardNoKey;
}

} // namespace

// The entries are matched by position, so their order must follow the fields of KeyboardServices.
const KeyboardServices g_KeyboardServices = {Service,    FrameSeconds, Input_StepLockstepModal, IsPresent,
                                             GetPressedOrRepeat, GetPressed, GetHeld, Consume, Present};

void Keyboard_SetServices(const KeyboardServices* services)
{
    // Null brings back the program's own services. Only the pointer is kept, so the caller's table
    // must outlive its use.
    s_services = services ? services : &g_KeyboardServices;
}

void Keyboard_InsertChar(ZkWChar c)
{
    // Each refusal is silent: a zero character, no buffer, a full text or a character outside the
    // allowed list leaves everything unchanged.
    if (!c || !g_Keyboard.buffer || g_Keyboard.length >= g_Keyboard.maxLength)
        return;
    if (g_Keyboard.allowed && !ZkWString_FindFirstChar(g_Keyboard.allowed, c))
        return;
    g_Keyboard.buffer[g_Keyboard.length++] = c;
    // At full length the terminator goes to index maxLength, so the caller's buffer needs room for
    // maxLength + 1 characters; a limit of 15 needs 16.
    g_Keyboard.buffer[g_Keyboard.length] = 0;
    FitFirstVisible();
}

int Keyboard_Open(ZkWChar* buffer, int maxLength, int clearFirst, const ZkWChar* allowed)
{
    // Refused before anything is touched, so a failed open leaves the state and the buffer as they
    // were.
    if (!buffer || maxLength <= 0)
        return 0;
    // Null allows every character. The list is applied to typed characters only; a prefilled text
    // is not checked against it.
    g_Keyboard.allowed = allowed;
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_APPEAR);
    const uint32_t txtr = ZkRes_FourCC("TXTR");
    // Looked up at each open because the modal loop clears these pointers when it ends. The
    // drawing functions skip a picture or font that is null.
    g_Keyboard.pictureLeft = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, txtr, "keyboard1a"));
    g_Keyboard.pictureRight = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, txtr, "keyboard1b"));
    g_Keyboard.glyphTexture = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, txtr, "buttonicons"));
    g_Keyboard.font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    // Exactly 1 clears; other values keep the prefilled text.
    if (clearFirst == 1)
        buffer[0] = 0;
    // A prefilled text longer than the caller's limit is cut to it, so the
    // buffer never holds more than maxLength characters.
    int length = ZkWString_GetLength(buffer);
    if (length > maxLength) {
        length = maxLength;
        buffer[length] = 0;
    }
    g_Keyboard.length = length;
    g_Keyboard.open = 1;
    g_Keyboard.buffer = buffer;
    g_Keyboard.maxLength = maxLength;
    // Starting on Enter lets a single Cross accept a prefilled text.
    g_Keyboard.selected = kKeyboardEnterRow;
    g_Keyboard.firstVisible = buffer;
    // The key table outlives a session, so a Caps or Shift left on last time has to be cleared
    // here.
    for (KeyboardKey& key : g_KeyboardKeys)
        key.flashTimer = 0.0f;
    return 1;
}

int Keyboard_Update(float dt)
{
    // A closed keyboard reports a cancel and not KEYBOARD_OPEN, so a loop that waits for a result
    // cannot hang on it.
    if (!g_Keyboard.open)
        return KEYBOARD_CANCELLED;
    g_Keyboard.blinkTime += dt;
    // Timers may end slightly below 0, which is why the rest of the code tests for above 0.
    // Latched keys lie over kLatchFrom and are left alone.
    for (KeyboardKey& key : g_KeyboardKeys)
        if (key.flashTimer > 0.0f && key.flashTimer < kLatchFrom)
            key.flashTimer -= dt;
    // Gathered over the controllers so that several moves in one update make one sound.
    bool moved = false;
    for (int c = 0; c < kControllers; ++c) {
        if (!s_services->isPresent(c))
            continue;
        // The controllers share one selection, so a second controller moves on from where the
        // first one left it. A move uses up the controller's turn, and its other buttons are not
        // looked at in this update.
        const int to = Direction(s_services->getPressedOrRepeat(c));
        if (to != kKeyboardNoKey) {
            g_Keyboard.selected = to;
            moved = true;
            continue;
        }
        // Set anew in each update while a shoulder button is down, so Shift lasts up to a quarter
        // second after release. It also replaces a latched Shift, which then runs out in the same
        // way.
        if (s_services->getHeld(c) & (kShellButtonL1 | kShellButtonR1))
            g_KeyboardKeys[kKeyboardShiftRow].flashTimer = kPressFlash;
        // Shift does not undo Caps: either one, or both, gives the shifted label.
        const bool shifted = g_KeyboardKeys[kKeyboardShiftRow].flashTimer > 0.0f ||
                             g_KeyboardKeys[kKeyboardCapsRow].flashTimer > 0.0f;
        const uint32_t pressed = s_services->getPressed(c);
        // The mark for no press is -1 because 0 is the id of the Esc row. The tests below
        // overwrite each other, so with several buttons pressed Cross wins over Triangle, Triangle
        // over Circle and Circle over Start.
        int id = -1;
        if (pressed & kShellButtonStart)
            id = KEY_ENTER;
        if (pressed & kShellButtonCircle)
            id = KEY_DELETE;
        if (pressed & kShellButtonTriangle)
            id = KEY_ESCAPE;
        if (pressed & kShellButtonCross)
            id = g_KeyboardKeys[g_Keyboard.selected].id;
        if (id < 0)
            continue;
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
        const int result = DoAction(id, c, shifted);
        // The session is over, so the controllers after this one are not read.
        if (result != KEYBOARD_OPEN)
            return result;
    }
    if (moved)
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
    return KEYBOARD_OPEN;
}

int Keyboard_IsOpen() { return g_Keyboard.open; }
// The modal loop zeroes this with the rest of the state, so it holds for one run and must be set
// before the loop starts.
void Keyboard_SetMasked(int flag) { g_Keyboard.masked = flag; }

// ---- Drawing ------------------------------------------------------------------------

namespace {

void InitFlatMaterial(ZkMaterial* material, ZkTexture* texture)
{
    ZkMaterial_Init(material);
    ZkMaterial_SetBlendMode(material, kZkBlendAlpha);
    ZkMaterial_SetAlphaTest(material, kAlphaTestGreater);
    ZkMaterial_SetAlphaRef(material, 0.0f);
    // The z values passed by the drawing functions therefore do not hide anything; the order of
    // the calls decides what lies on top.
    ZkMaterial_SetDepthTest(material, kZkDepthTestAlways);
    // Drawn in order with the texts and boxes over them.
    ZkMaterial_SetSortLayer(material, 0);
    if (texture) {
        ZkMaterial_SetTexture(material, texture);
        // With repeat off, filtering at a quad's border does not pull in texels from the opposite
        // edge of the texture.
        ZkMaterial_SetRepeatU(material, 0);
        ZkMaterial_SetRepeatV(material, 0);
    }
}

struct PictureVertex {
    float x, y, s, t;
};

// A quad given as top-left, top-right, bottom-left, bottom-right.
void DrawQuad(ZkTexture* texture, uint32_t colour, const PictureVertex (&v)[4], float z)
{
    ZkMaterial material;
    InitFlatMaterial(&material, texture);
    ZkPrim_Begin(&material);
    // The strip makes its two triangles from corners 0, 1, 2 and 1, 2, 3, so the corners must come
    // row by row and not around the edge.
    ZkPrim_SetType(kZkPrimTriangleStrip);
    ZkPrim_SetColor(colour);
    for (int i = 0; i < 4; ++i) {
        ZkPrim_SetTexCoord(v[i].s, v[i].t);
        // The last corner goes through its own call, which ends the run of vertices.
        if (i < 3)
            ZkPrim_Vertex(v[i].x, v[i].y, z);
        else
            ZkPrim_LastVertex(v[i].x, v[i].y, z);
    }
    ZkPrim_End();
}

constexpr float kPictureBandRow = 210.0f;
constexpr float kPictureBottom = 234.0f;
// 0.8203125 is 210/256 and 0.83203125 is 213/256. The first 210 pixel rows are drawn at their own
// size from a texture 256 high, and the last 24 stretch just 3 of its rows. That leaves the rows
// below free for the turned strips.
constexpr float kBandTop = 0.8203125f;
constexpr float kBandBottom = 0.83203125f;

// One 256-pixel column strip of a picture texture, in its two row bands.
void DrawPictureStrip(ZkTexture* texture, float left, float x, float y, float firstColumn)
{
    if (!texture)
        return;
    // A strip is 256 pixels wide on screen whatever firstColumn is; that value only moves the left
    // texture edge inwards.
    const float l = x + left, r = x + left + 256.0f;
    const float y0 = y, y1 = y + kPictureBandRow, y2 = y + kPictureBottom;
    const PictureVertex top[4] = {{l, y0, firstColumn, 0.0f}, {r, y0, 1.0f, 0.0f},
                                  {l, y1, firstColumn, kBandTop}, {r, y1, 1.0f, kBandTop}};
    const PictureVertex bottom[4] = {{l, y1, firstColumn, kBandTop}, {r, y1, 1.0f, kBandTop},
                                     {l, y2, firstColumn, kBandBottom}, {r, y2, 1.0f, kBandBottom}};
    DrawQuad(texture, 0x80ffffffu, top, 0.0f);
    DrawQuad(texture, 0x80ffffffu, bottom, 0.0f);
}

// The picture's right-hand 42-pixel strips are stored turned by 90 degrees
// in the textures' bottom band.
void DrawTurnedStrip(ZkTexture* texture, float left, float x, float y)
{
    if (!texture)
        return;
    // Going down the screen lowers s and going right raises t, which turns the stored strip
    // upright. From kTop to kMid is about 210/256, so the upper band keeps its size, and the last
    // 24 rows stretch the 3/256 from kMid to kEnd.
    constexpr float kTop = 0.8352942f, kMid = 0.015625f, kEnd = 0.00390625f;
    constexpr float kBandLeft = 0.83984375f, kBandRight = 0.99609375f;
    const float l = x + left, r = x + left + 42.0f;
    const float y0 = y, y1 = y + kPictureBandRow, y2 = y + kPictureBottom;
    const PictureVertex top[4] = {{l, y0, kTop, kBandLeft}, {r, y0, kTop, kBandRight},
                                  {l, y1, kMid, kBandLeft}, {r, y1, kMid, kBandRight}};
    const PictureVertex bottom[4] = {{l, y1, kMid, kBandLeft}, {r, y1, kMid, kBandRight},
                                     {l, y2, kEnd, kBandLeft}, {r, y2, kEnd, kBandRight}};
    DrawQuad(texture, 0x80ffffffu, top, 0.0f);
    DrawQuad(texture, 0x80ffffffu, bottom, 0.0f);
}

void SetScaleAbout(float m[16], float scale, float x, float y)
{
    // Entries 0, 5, 10 and 15 are the diagonal, so this is the identity before the scale goes in.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    m[0] = scale;
    m[5] = scale;
    // The shift keeps the point x, y in place. With scale 1.2 and x 100 it is -20: 100 maps to 120
    // - 20 = 100, and 110 maps to 132 - 20 = 112.
    m[12] = x - scale * x;
    m[13] = y - scale * y;
}

// A keyboard text at the pen, scaled 1.2 about it, with one drop shadow.
void DrawScaledText(const ZkWChar* text, float x, float y, uint32_t colour)
{
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetVerticalAlign(&state, 0);
    ZkText_SetFont(&state, g_Keyboard.font);
    ZkText_SetColor(&state, colour);
    ZkText_SetShadowMode(&state, 1);
    ZkText_SetJustify(&state, kZkJustifyLeft);
    float m[16];
    // The matrix must use the same x and y as the position set below, or the scaling would also
    // move the text.
    SetScaleAbout(m, kTextScale, x, y);
    ZkText_SetTransform(&state, m);
    ZkText_SetPosition(&state, x, y, 0.0f);
    ZkText_DrawW(&state, text);
}

void DrawGlyphCell(int cell, float x, float y, float right)
{
    // Cells are numbered row by row in a 4 x 4 grid. Cell 9 has column 1 and row 2, so its corner
    // is at 0.25, 0.5; the division by 4 inside the brackets must stay a whole-number one.
    const float u = float(cell % 4) / 4.0f, v = float(cell / 4) / 4.0f;
    const float rect[4] = {u, v, right > 0.0f ? right : u + 0.25f, v + 0.25f};
    const float centre[3] = {x, y, 0.0f};
    Shell_DrawTextureRegion(centre, g_Keyboard.glyphTexture, kZkBlendAlpha, rect);
}

void DrawHelpRow(float x, float y)
{
    if (!g_Keyboard.glyphTexture)
        return;
    // Glyphs are placed by their centres and words by their pen position, hence two heights. Each
    // word starts 16 pixels right of the glyph before it, as with 64 and 80 or 180 and 196.
    const float row = y + 210.0f, words = y + 196.0f;
    DrawGlyphCell(8, x + 32.0f, row, 0.0f);
    DrawGlyphCell(9, x + 64.0f, row, 0.0f);
    DrawGlyphCell(1, x + 180.0f, row, 0.0f);
    // Cell 3 is in the last column, and 0.99 stops it short of the texture's right edge.
    DrawGlyphCell(3, x + 320.0f, row, 0.99f);
    DrawGlyphCell(4, x + 460.0f, row, 0.0f);
    if (!g_Keyboard.font)
        return;
    constexpr uint32_t kWordColour = 0x80f0f0f0u;
    DrawScaledText(u"shift", x + 80.0f, words, kWordColour);
    DrawScaledText(u"cancel", x + 196.0f, words, kWordColour);
    DrawScaledText(u"delete", x + 336.0f, words, kWordColour);
    DrawScaledText(u"enter", x + 476.0f, words, kWordColour);
}

float KeyScreenX(const KeyboardKey& key) { return float(key.x) + kKeyOffsetX; }
float KeyScreenY(const KeyboardKey& key) { return float(key.y) + kKeyOffsetY; }

void DrawBar(float x0, float y0, float x1, float y1, float dx, float dy, float w, uint32_t colour, float z)
{
    // The direction dx, dy has length 1 and points from the second end to the first; nx, ny stands
    // at a right angle to it. The bar reaches w to both sides and w beyond both ends, so a 10
    // pixel line with w 2 becomes 14 by 4 and two bars that meet fill their corner.
    const float nx = dy, ny = -dx;
    const PictureVertex v[4] = {{x0 + w * dx + w * nx, y0 + w * dy + w * ny, 0.0f, 0.0f},
                                {x0 + w * dx - w * nx, y0 + w * dy - w * ny, 0.0f, 0.0f},
                                {x1 - w * dx + w * nx, y1 - w * dy + w * ny, 0.0f, 0.0f},
                                {x1 - w * dx - w * nx, y1 - w * dy - w * ny, 0.0f, 0.0f}};
    DrawQuad(nullptr, colour, v, z);
}

void Keyboard_DrawOutlineSegment(float x0, float y0, float x1, float y1)
{
    float dx = x0 - x1, dy = y0 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction, and the division below would be by 0.
    if (len <= 0.0f)
        return;
    dx /= len;
    dy /= len;
    // The dark rim goes first so the nearer white line shows on top of it
    // whatever the depth test.
    DrawBar(x0, y0, x1, y1, dx, dy, 4.0f, 0x80202020u, -0.1f);
    // With reaches of 4 and 2 the dark bar shows 2 pixels around the white one on every side.
    DrawBar(x0, y0, x1, y1, dx, dy, 2.0f, 0x80ffffffu, -0.2f);
}

void DrawKeyOutline(const KeyboardKey& key)
{
    if (!key.outline)
        return;
    const float cx = KeyScreenX(key), cy = KeyScreenY(key);
    // The pen moves with each command, but only a line draws. For Esc, centred at 77, 181, the
    // first move puts it at 56, 171 and the line after it draws up to 56, 161.
    float px = cx, py = cy;
    for (const KeyOutlinePoint* p = key.outline; p->command != KEY_OUTLINE_END; ++p) {
        const float x = cx + float(p->dx), y = cy + float(p->dy);
        if (p->command == KEY_OUTLINE_LINE)
            Keyboard_DrawOutlineSegment(px, py, x, y);
        px = x;
        py = y;
    }
}

void Keyboard_DrawKeyFlash(float x, float y, const KeyOutlinePoint* outline, float timer)
{
    if (!outline)
        return;
    // The limit is applied before the conversion to int, since a latched timer times 1024 would
    // not fit one. A timer of 0.25 gives 128 and alpha 64, and the fade starts only below 0.125:
    // at 0.0625 alpha is 32.
    const float lit = timer * 1024.0f < 128.0f ? timer * 1024.0f : 128.0f;
    const uint32_t alpha = uint32_t(int(lit) + 1) >> 1;
    const uint32_t colour = alpha << 24 | (g_Keyboard.flashColour & 0x00ffffffu);
    int points = 0;
    while (outline[points].command != KEY_OUTLINE_END)
        ++points;
    // The fan from the centre through every point, closed back to the
    // first, as separate triangles.
    const int triangles = points >= 3 ? points : points - 1;
    if (triangles <= 0)
        return;
    ZkMaterial material;
    InitFlatMaterial(&material, nullptr);
    ZkPrim_Begin(&material);
    ZkPrim_SetType(kZkPrimTriangles);
    ZkPrim_SetColor(colour);
    for (int i = 0; i < triangles; ++i) {
        const KeyOutlinePoint& a = outline[i];
        // The remainder leads the last triangle back to the first point.
        const KeyOutlinePoint& b = outline[(i + 1) % points];
        ZkPrim_Vertex(x, y, -0.1f);
        ZkPrim_Vertex(x + float(a.dx), y + float(a.dy), -0.1f);
        if (i + 1 < triangles)
            ZkPrim_Vertex(x + float(b.dx), y + float(b.dy), -0.1f);
        else
            ZkPrim_LastVertex(x + float(b.dx), y + float(b.dy), -0.1f);
    }
    ZkPrim_End();
}

void Keyboard_DrawTextField(float x, float y, float width, float height)
{
    if (!g_Keyboard.font)
        return;
    Menu_DrawBevelBox(0x18000000u, 0x40000000u, 0x10ffffffu, x - 3.0f, y - 3.0f, 0.0f, width, height);
    ZkWChar stars[kShellMessageLength];
    const ZkWChar* shown = g_Keyboard.firstVisible ? g_Keyboard.firstVisible : u"";
    // Only the visible tail is turned into stars, cut to what the array holds with its terminator.
    // The buffer itself keeps the real text.
    if (g_Keyboard.masked) {
        int n = 0;
        while (shown[n] && n < kShellMessageLength - 1)
            stars[n++] = u'*';
        stars[n] = 0;
        shown = stars;
    }
    DrawScaledText(shown, x, y, 0x8080ffffu);
    // The cursor brightens over half a second and then drops back to dark: alpha is 0 at the
    // start, 64 after 0.25 seconds and close to 128 just before 0.5.
    const uint32_t alpha = uint32_t((int(g_Keyboard.blinkTime * 512.0f) & 255) + 1) >> 1;
    const uint32_t cursor = alpha << 24 | 0x00ffffffu;
    // The width is that of the stars when masked, and it is scaled like the drawn text: a width of
    // 100 puts the cursor 120 pixels from x.
    Menu_DrawBevelBox(cursor, cursor, cursor, x + kTextScale * float(TextWidth(shown)), y, 0.0f, 4.0f, 25.0f);
}

} // namespace

void Keyboard_Draw(int x, int y)
{
    if (!g_Keyboard.open)
        return;
    const float fx = float(x), fy = float(y);
    // The four strips join without gaps at 0, 256, 512 and 554, which makes the picture 596 pixels
    // wide.
    DrawPictureStrip(g_Keyboard.pictureLeft, 0.0f, fx, fy, 1.0f / 255.0f);
    DrawPictureStrip(g_Keyboard.pictureRight, 256.0f, fx, fy, 0.0f);
    DrawTurnedStrip(g_Keyboard.pictureLeft, 512.0f, fx, fy);
    DrawTurnedStrip(g_Keyboard.pictureRight, 554.0f, fx, fy);
    DrawHelpRow(fx, fy);
    DrawKeyOutline(g_KeyboardKeys[g_Keyboard.selected]);
    // A latched Shift or Caps stays above 0 and so remains lit, which is how the player sees that
    // it is on.
    for (const KeyboardKey& key : g_KeyboardKeys)
        if (key.flashTimer > 0.0f)
            Keyboard_DrawKeyFlash(KeyScreenX(key), KeyScreenY(key), key.outline, key.flashTimer);
    Keyboard_DrawTextField(fx + 48.0f, fy + 14.0f, 490.0f, 32.0f);
    if (g_Keyboard.prompt)
        Menu_DrawScreenTitle(g_Keyboard.prompt);
}

// ---- The modal loops ------------------------------------------------------------------

namespace {

// The kinds differ in when the poll is asked and what it does to the answer. The plain kind never
// asks. The cancellable one asks after the keyboard's update, overrides its result and leaves the
// menu backgrounds still. The last one asks before the update and lets the keyboard's result
// stand.
enum ModalKind { MODAL_PLAIN, MODAL_CANCELLABLE, MODAL_WITH_POLL };

// A scripted entry answers at once: its text is typed through the
// keyboard's own rules (allowed characters, maximum length).
int RunScripted(ZkWChar* buffer, int maxLength, int clearFirst, const ZkWChar* allowed)
{
    // Cleared first, so the script serves one entry even when the open below fails.
    s_scripted = false;
    if (!Keyboard_Open(buffer, maxLength, clearFirst, allowed))
        return KEYBOARD_CANCELLED;
    int result = s_scriptedAnswer == KEYBOARD_ACCEPTED ? KEYBOARD_ACCEPTED : KEYBOARD_CANCELLED;
    // The scripted text replaces what was there even if the caller did not ask for clearing.
    // Characters that are refused are left out, so the result may be shorter than the script.
    if (result == KEYBOARD_ACCEPTED && !s_scriptedKeepsText) {
        g_Keyboard.length = 0;
        buffer[0] = 0;
        for (const ZkWChar* p = s_scriptedText; *p; ++p)
            Keyboard_InsertChar(*p);
    }
    // The text lives in the caller's buffer, so clearing the state does not lose it.
    std::memset(&g_Keyboard, 0, sizeof g_Keyboard);
    return buffer[0] ? result : KEYBOARD_CANCELLED;
}

int RunModal(ModalKind kind, KeyboardPoll poll, ZkWChar* buffer, int maxLength, int clearFirst,
             const ZkWChar* prompt, const ZkWChar* allowed)
{
    // A scripted entry skips the loop and the services, so it draws no frame and reads no
    // controller.
    if (s_scripted)
        return RunScripted(buffer, maxLength, clearFirst, allowed);
    g_Keyboard.prompt = prompt;
    g_Keyboard.flashColour = 0x202020u;
    const int opened = Keyboard_Open(buffer, maxLength, clearFirst, allowed);
    // Restarts the clock so that the first frame does not count the time since the last session.
    s_lastTicks = ZkTime_GetTicks();
    int result = KEYBOARD_CANCELLED;
    bool ended = !opened;
    while (!ended) {
        // A quit request is only noted here and ends the loop after the whole frame has run.
        const int quit = s_services->service();
        const float dt = s_services->frameSeconds();
        // Has to come before the polls and Keyboard_Update so that they see this frame's presses.
        s_services->stepInput(dt);
        bool polledOut = false;
        if (kind == MODAL_WITH_POLL && poll && poll(dt) == 1)
            polledOut = true;
        Audio_Update(dt);
        // If the loop ends through a quit or a poll of the last kind, this last answer is what
        // remains in result.
        result = Keyboard_Update(dt);
        if (kind == MODAL_CANCELLABLE && poll && poll(dt) == 1) {
            result = KEYBOARD_CANCELLED;
            polledOut = true;
        }
        if (kind != MODAL_CANCELLABLE)
            Menu_UpdateBackgrounds(dt);
        if (Shell_GetShell()) {
            // The screen below keeps running but must not react to presses meant for the keyboard.
            // The old value is put back afterwards, since input may have been off before.
            const int input = Shell_IsWidgetInputEnabled();
            Shell_EnableWidgetInput(0);
            Shell_SendEventToTop(SHELL_EVENT_UPDATE);
            Shell_EnableWidgetInput(input);
        }
        s_services->present();
        ended = quit != 0 || !g_Keyboard.open || polledOut;
    }
    // True after a quit or a poll that ended the loop, where no key has closed the keyboard.
    if (g_Keyboard.open)
        Close();
    // Also drops the pointers to the caller's buffer, prompt and allowed list, which may not
    // outlive this call.
    std::memset(&g_Keyboard, 0, sizeof g_Keyboard);
    // The closing press does not reach the screen below.
    for (int c = 0; c < kControllers; ++c)
        if (s_services->isPresent(c))
            s_services->consume(c, ~0u);
    // The failed open is tested first because the buffer may be null in that case. An empty text
    // turns into a cancel however the loop ended.
    return !opened || !buffer[0] ? KEYBOARD_CANCELLED : result;
}

} // namespace

int Keyboard_RunModal(ZkWChar* buffer, int maxLength, int clearFirst, const ZkWChar* prompt, const ZkWChar* allowed)
{
    return RunModal(MODAL_PLAIN, nullptr, buffer, maxLength, clearFirst, prompt, allowed);
}

int Keyboard_RunModalCancellable(KeyboardPoll poll, ZkWChar* buffer, int maxLength, int clearFirst,
                                 const ZkWChar* prompt, const ZkWChar* allowed)
{
    // A poll answer of 1 cancels even if Enter was pressed in the same frame; the typed text stays
    // in the buffer.
    return RunModal(MODAL_CANCELLABLE, poll, buffer, maxLength, clearFirst, prompt, allowed);
}

int Keyboard_RunModalWithPoll(ZkWChar* buffer, int maxLength, int clearFirst, const ZkWChar* prompt,
                              const ZkWChar* allowed, KeyboardPoll poll)
{
    // Here Enter in the same frame as a poll answer of 1 still accepts the text.
    return RunModal(MODAL_WITH_POLL, poll, buffer, maxLength, clearFirst, prompt, allowed);
}

void Keyboard_SetNextEntry(const ZkWChar* text, int answer)
{
    s_scripted = true;
    // Null leaves the caller's prefilled text as the entry, while an empty string replaces it and
    // so ends as a cancel.
    s_scriptedKeepsText = text == nullptr;
    s_scriptedText[0] = 0;
    if (text)
        ZkWString_CopyMax(s_scriptedText, text, kShellMessageLength - 1);
    // Ends the text at the array's last place however long the copied string was.
    s_scriptedText[kShellMessageLength - 1] = 0;
    s_scriptedAnswer = answer;
}
