// RECORDS
#pragma once

#include <cstddef>
#include <cstdint>

// The pad's buttons as the Shell's screens and widgets read them.
constexpr uint32_t kShellButtonStart = 1u << 3, kShellButtonTriangle = 1u << 12, kShellButtonCircle = 1u << 13,
                   kShellButtonCross = 1u << 14;
constexpr uint32_t kShellButtonUp = 1u << 24, kShellButtonRight = 1u << 25, kShellButtonDown = 1u << 26,
                   kShellButtonLeft = 1u << 27;
constexpr uint32_t kShellButtonL1 = 1u << 10, kShellButtonR1 = 1u << 11;

#include "Game/core/zktypes.h"
#include "Game/gfx/zkgfxtypes.h"
#include "Game/presentation/PresentationTypes.h"
#include "Platform/ee/ee_memory.h"

struct ColorTable;
struct ZkFont;
struct ShellLayer;
struct ShellObject;
struct StringTable;

// ---------------------------------------------------------------------------
// Events and their handlers

enum ShellEvent : int32_t {
    SHELL_EVENT_ENTER = 0,        // pushed on a stack
    SHELL_EVENT_LEAVE = 1,        // removed from its stack
    SHELL_EVENT_UPDATE = 2,       // once a frame, to the top screen
    SHELL_EVENT_DRAW = 3,         // once a frame, to the top screen
    SHELL_EVENT_ACTIVATE = 4,     // became the top of its stack
    SHELL_EVENT_DEACTIVATE = 5,   // stops being the top
    SHELL_EVENT_INPUT = 6,        // index = controller
    SHELL_EVENT_DRAW_LAYER = 7,   // index = layer with a custom name
    SHELL_EVENT_END = 8,          // ends an event table; never sent
};

enum ShellHandlerKind : int32_t {
    SHELL_HANDLER_VOID = 1,
    SHELL_HANDLER_SHELL = 2,
    SHELL_HANDLER_LAYER = 3,
    SHELL_HANDLER_SHELL_INDEX = 4,
};

// One entry of a screen's event table; `kind` says which handler is used.
struct ShellEventEntry {
    int32_t code;
    int32_t kind;
    void (*handler)() = nullptr;
    void (*shellHandler)(ShellObject* shell) = nullptr;
    void (*layerHandler)(ShellLayer* layer) = nullptr;
    void (*indexedHandler)(ShellObject* shell, int32_t index) = nullptr;
};

typedef int32_t (*ShellScreenCallBack)(ShellObject* shell, int32_t event, int32_t index);

// A screen module's static descriptor: the module fills the first three
// words, the Shell the rest.
struct ShellScreen {
    const ShellEventEntry* events;
    ShellScreenCallBack callback;
    int32_t id;
    ShellLayer* layers = nullptr;          // heap array, null when none
    int32_t layerCount = 0;
    const StringTable* strings = nullptr;  // "%03d_Strings"
    int32_t BGColorIndex = 0;
    int32_t ProfileType = 0;               // 0..3
    int32_t showsBackground = 0;
    int32_t mapValue = 0;                  // the map entry's third word, not read by the Shell
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    uint32_t color = 0;
};

// The screen map ends with an entry whose screen is null.
struct ShellScreenMapEntry {
    int32_t id;
    ShellScreen* screen;
    int32_t mapValue;
};

// ---------------------------------------------------------------------------
// Screen stacks

constexpr int kShellStackCount = 5;
constexpr int kShellStackDepth = 32;

enum ShellStackIndex : int32_t {
    SHELL_STACK_NONE = -1,
    SHELL_STACK_FRONT_END = 1,
    SHELL_STACK_GAME_LOADING = 2,
    SHELL_STACK_IN_GAME = 3,
    SHELL_STACK_MODAL = 4,
};

struct ShellStack {
    int32_t top = -1;                               // -1 when empty
    ShellScreen* screens[kShellStackDepth] = {};    // bottom first
};

struct ShellStackSet {
    int32_t current = SHELL_STACK_NONE;             // -1 none, else 0..4
    ShellStack stacks[kShellStackCount];
};

// ---------------------------------------------------------------------------
// Transitions

enum ShellTransitionState : int32_t {
    SHELL_TRANSITION_FADE_IN = 0,
    SHELL_TRANSITION_FADE_TO_PUSH = 2,
    SHELL_TRANSITION_FADE_TO_POP = 3,
    SHELL_TRANSITION_IDLE = 4,
};

// ---------------------------------------------------------------------------
// The shell object

struct ShellObject {
    float frameTime;
    ZkView view2D;        // the 640 x 448 screen in pixels, y down
    ZkView sceneView;     // perspective, for scene layers
    void (*enterHook)(ShellObject* shell, int32_t event);
    void (*frameHook)(ShellObject* shell);
    int32_t (*layerDrawHook)(ShellLayer* layer);   // nonzero: the hook drew it
    ShellStackSet stacks;
    const ColorTable* profileColors;               // "profilecolors", or null
};

// ---------------------------------------------------------------------------
// Message boxes

// A caller's preset: where the box stands (every preset holds (320, 240);
// the box does not read it), the panel's size and the opening time.
struct ShellDialogLayout {
    float centreX;
    float centreY;
    float width;
    float height;
    float fadeSeconds;
};

struct ShellButton {
    const ZkWChar* label;   // a null or empty label ends the list
    int32_t value;
};
using DialogButton = ShellButton;

// Room for the longest notices (the career welcomes run past 500 characters).
constexpr int kShellMessageLength = 1024;

enum ShellMessageBoxState : int32_t {
    SHELL_MESSAGEBOX_OPENING = 0,
    SHELL_MESSAGEBOX_OPEN = 1,       // takes input
    SHELL_MESSAGEBOX_CLOSING = 2,
    SHELL_MESSAGEBOX_CLOSED = 3,
};

struct ShellMessageBox;
// Keeps the box open while it answers non-zero.
typedef int (*ShellMessageBoxUpdate)(ShellMessageBox* box);

struct ShellMessageBox {
    float x, y;
    float width, height;              // the panel look's size
    float openTime, closeTime;        // seconds
    int32_t state;                    // ShellMessageBoxState
    float openFraction;               // 0..1
    int32_t sideBySide;               // buttons in a row (left/right), else a column (up/down)
    float textLeft, textRight, textTop, textBottom, textDepth;
    ZkWChar text[kShellMessageLength];   // a copy, cut to fit; the poll function may rewrite it
    const ShellButton* buttons;
    int32_t selected;
    ZkFont* font;                     // "help"
    OverlayScene frame;               // its Contents section is the panel
    ShellMessageBoxUpdate poll;
    int32_t cancelAllowed;            // TRIANGLE cancels
    int32_t cancelled;
    int32_t controller;               // -1: any of the 16
};
