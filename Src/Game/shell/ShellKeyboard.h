// The on-screen keyboard: a picture of a computer keyboard whose keys the
// user walks with the directions and presses with CROSS to edit a caller's
// 16-bit buffer in place (TRIANGLE cancels, CIRCLE deletes, START accepts,
// L1 or R1 held shifts). The modal calls run their own frame loop with the
// Shell screen below kept updating and drawn dimmed underneath.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

struct ZkFont;
struct ZkTexture;

constexpr int kKeyboardRows = 58;
constexpr int kKeyboardNoKey = 59;   // neighbour "none"; also the table's length with its zero row
constexpr int kKeyboardFieldWidth = 383;

// Pen commands of a key outline: offsets from the key's centre.
enum KeyOutlineCommand : int { KEY_OUTLINE_MOVE = 0, KEY_OUTLINE_LINE = 1, KEY_OUTLINE_END = 2 };
struct KeyOutlinePoint {
    int command, dx, dy;
};

struct KeyboardKey {
    int id;
    int left, right, up, down;
    int x, y;                    // the centre; drawn at (x + 34, y + 120)
    float flashTimer;            // lit above 0; 5 or more stays latched
    const ZkWChar* label;
    const ZkWChar* shiftedLabel;
    const KeyOutlinePoint* outline;
};

// Key actions other than typing.
enum KeyboardKeyId : int {
    KEY_ESCAPE = 0,
    KEY_DELETE = 14,
    KEY_LEFT = 15,
    KEY_TAB = 16,
    KEY_ENTER = 29,
    KEY_RIGHT = 30,
    KEY_CAPS = 31,
    KEY_DOWN = 44,
    KEY_SHIFT = 45,
    KEY_UP = 57,
};
constexpr int kKeyboardCapsRow = 31;
constexpr int kKeyboardShiftRow = 45;
constexpr int kKeyboardEnterRow = 43;

enum KeyboardResult : int { KEYBOARD_OPEN = 0, KEYBOARD_ACCEPTED = 1, KEYBOARD_CANCELLED = 2 };

struct KeyboardState {
    int open;
    int selected;
    float blinkTime;
    int length;
    ZkWChar* buffer;
    ZkWChar* firstVisible;
    int maxLength;
    int masked;
    uint32_t flashColour;
    ZkTexture* pictureLeft;
    ZkTexture* pictureRight;
    ZkTexture* glyphTexture;
    const ZkWChar* allowed;
    ZkFont* font;
    const ZkWChar* prompt;
};

extern KeyboardKey g_KeyboardKeys[kKeyboardNoKey];
extern KeyboardState g_Keyboard;

// Letters, digits and space; the online set adds the signs and quotes.
extern const ZkWChar g_KeyboardNameCharacters[];
extern const ZkWChar g_KeyboardOnlineCharacters[];

int Keyboard_Open(ZkWChar* buffer, int maxLength, int clearFirst, const ZkWChar* allowed);
int Keyboard_Update(float dt);
void Keyboard_Draw(int x, int y);
int Keyboard_IsOpen();
void Keyboard_SetMasked(int flag);
void Keyboard_InsertChar(ZkWChar c);

typedef int (*KeyboardPoll)(float dt);
int Keyboard_RunModal(ZkWChar* buffer, int maxLength, int clearFirst, const ZkWChar* prompt, const ZkWChar* allowed);
int Keyboard_RunModalCancellable(KeyboardPoll poll, ZkWChar* buffer, int maxLength, int clearFirst,
                                 const ZkWChar* prompt, const ZkWChar* allowed);
int Keyboard_RunModalWithPoll(ZkWChar* buffer, int maxLength, int clearFirst, const ZkWChar* prompt,
                              const ZkWChar* allowed, KeyboardPoll poll);

// What the keyboard takes from the program: the service pump, the frame
// time, the modal input step, the controllers and one shown frame.
struct KeyboardServices {
    int (*service)();                     // non-zero: the program is asked to quit
    float (*frameSeconds)();              // since the previous frame, at most 0.1
    void (*stepInput)(float dt);          // also keeps a network game in step
    uint32_t (*isPresent)(int controller);
    uint32_t (*getPressedOrRepeat)(int controller);
    uint32_t (*getPressed)(int controller);
    uint32_t (*getHeld)(int controller);
    void (*consume)(int controller, uint32_t buttons);
    void (*present)();                    // the screen below, dimmed, and the keyboard on top
};
extern const KeyboardServices g_KeyboardServices;
// Null puts the program's own back.
void Keyboard_SetServices(const KeyboardServices* services);
