// The controller block of a game in progress: one record per controller port
// (its input machine's state, its control mode, its button maps, the held
// turbo and post-up flags and the right-stick lockout), the mode-handler
// table, the two play-call menus and the icon pass display, and what the
// input machines share: the per-handler input record and the slot scan of
// their transition tables.
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/UserControl.h"
#include "Platform/ee/ee_memory.h"

constexpr int kConModes = 9;
constexpr int kConMapEntries = 19;
constexpr int kConSlots = 11;

// Entry i turns every button of buttons[i] into the bits of actions[i].
struct ConButtonMap {
    uint32_t buttons[kConMapEntries];
    uint32_t actions[kConMapEntries];
};
static_assert(sizeof(ConButtonMap) == 38 * 4);

struct ConPadState {
    int32_t inputState;           // 0 inactive, 1 ready, others the mode's machine's
    int32_t mode;                 // the controlled player's control mode
    ConButtonMap maps[kConModes]; // map k serves mode k
    int32_t turbo;                // 1 while the turbo button keeps turbo on
    int32_t postUp;               // 1 while the post-up (or stance) button keeps it on
    uint32_t heldBefore;          // held buttons of the previous sample
    float rightStickLockout;      // seconds during which right-stick presses are dropped
};
static_assert(sizeof(ConPadState) == 6 * 4 + kConModes * sizeof(ConButtonMap));

// Built fresh for each handler call.
struct ConInput {
    int32_t port;
    ControlRecord* control;
    uint32_t pressed;             // right-stick bits dropped during the lockout
    uint32_t released;
    uint32_t held;
    float stickAMagnitude;        // movement stick, dead zone and D-pad applied
    float stickAAngle;            // 16-bit angle: 0 up, 16384 left
    float stickBMagnitude;
    float stickBAngle;
};

using ConModeHandler = int32_t(const ConInput* in);

// One for the offence's play calls, one for the defence's sets.
struct ConPlayCallMenu {
    int32_t port;                 // the port that opened it last, -1 before the first opening
    int32_t open;
    float closeTime;              // opening + 2.25 s
    float showTime;               // opening + 0.25 s
    float reopenBlockTime;        // closing + 0.5 s
};

struct ConIconPassDisplay {
    int32_t port;
    int32_t shown;
    float expiry;                 // opening + 2.0 s
};

struct ConPadBlock {
    float timeNow;                // the control clock
    float timeBefore;
    ConPadState ports[kConPorts];
    Ptr32<ConModeHandler> handlers[kConModes];
    ConPlayCallMenu offenseMenu;
    ConPlayCallMenu defenseMenu;
    ConIconPassDisplay iconPass;
    int32_t selfSlot;             // 1..5, 0 none
};
static_assert(sizeof(ConPadBlock) == 8 + kConPorts * sizeof(ConPadState) + kConModes * 4 + 2 * 20 + 12 + 4);

extern ConPadBlock g_ConPads;

// A transition of an input machine: the request it makes and the state it
// leads to; {0, s} in a table of state s does nothing.
struct ConTransition {
    int32_t request;
    int32_t next;
};
using ConTable = ConTransition[kConSlots];

// Buttons of the slots, in scan order.
extern const uint32_t kConSlotButtons[kConSlots];

// The first slot whose buttons meet `buttons` and whose entry does something
// in `state`; -1 when none.
int Con_ScanSlots(uint32_t buttons, const ConTable& table, int32_t state);

// Inputs through a map of the port (map k serves mode k).
struct ConButtons {
    uint32_t pressed;
    uint32_t released;
    uint32_t held;
};
ConButtons Con_MapInput(const ConInput* in, int map);

// Every handler's first step: the sticks into the record, turned by the
// controller's angle offset.
void Con_WriteSticks(const ConInput* in);

// A play-call menu opens for the port unless one is open or plays may not be
// called now: 1 when it opened.
int Con_OpenPlayCallMenu(ConPlayCallMenu* menu, int32_t port);
// The upkeep of an open menu: the play-call icons of the port's side shown
// once plays may be called, and 1 when the port's own menu is to close (its
// time is up or play left inbound and live play).
int Con_KeepPlayCallMenu(ConPlayCallMenu* menu, const ConInput* in);
// Closes the menu: reopen blocked for 0.5 s, both teams' icons hidden, the
// port's right-stick lockout ended.
void Con_ClosePlayCallMenu(ConPlayCallMenu* menu, int32_t port);
// 1 while the menu's reopen block runs for the port that closed it.
int Con_IsMenuReopenBlocked(const ConPlayCallMenu* menu, int32_t port);
// The held turbo flag: cleared once its button is let go; while on, sprint.
void Con_KeepTurbo(ConPadState* pad, ControlRecord* record, uint32_t held, uint32_t turboMask);

// The held-button masks of the machines, by configuration.
extern const uint32_t kConTurboMask[kConConfigCount];
extern const int kConTurboSlot[kConConfigCount];
extern const uint32_t kConPostUpMask[kConConfigCount];
extern const int kConPostUpSlot[kConConfigCount];
