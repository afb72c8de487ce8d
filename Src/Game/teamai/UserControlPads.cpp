/*
 * Turns the buttons and sticks of each controller port into the ControlRecord that the simulation
 * reads, through one handler per control mode. Con_InitPads must come first, because the handler
 * table it fills is what Con_RunPort calls through. Con_UpdatePads advances the clock and the
 * lockouts, Con_SetPortMode picks the handler and resets the port's input machine, and Con_RunPort
 * samples the pad and passes a ConInput to that handler. The remaining helpers map buttons, scan
 * transition tables and time the two play-call menus. All of them share g_ConPads, and menu times
 * are compared with its clock, not with real time.
 */
#include "Game/teamai/UserControlPads.h"

#include <cmath>

#include "Game/core/GameServices.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/sim/SimDriver.h"
#include "Game/teamai/TeamAiServices.h"

ConPadBlock g_ConPads;

// Slot order is priority order. L1 stands in slots 4 and 7 and R2 in slots 8 and 10, so a table
// can give either button a second entry, reached when the first does nothing in the current state.
const uint32_t kConSlotButtons[kConSlots] = {
    kConButtonCross, kConButtonCircle, kConButtonSquare, kConButtonTriangle, kConButtonL1, kConButtonR1,
    kConButtonRightStick, kConButtonL1, kConButtonR2, kConButtonL2, kConButtonR2,
};

const uint32_t kConTurboMask[kConConfigCount] = {kConButtonR1, kConButtonR1, kConButtonCross,
                                                 kConButtonR1, kConButtonR1, kConButtonR1};
// Index of each turbo button within kConSlotButtons, so the two must change together:
// configuration 2 uses Cross, slot 0, the others R1, slot 5.
const int kConTurboSlot[kConConfigCount] = {5, 5, 0, 5, 5, 5};
const uint32_t kConPostUpMask[kConConfigCount] = {kConButtonL1, kConButtonTriangle, kConButtonR1,
                                                  kConButtonL1, kConButtonTriangle, kConButtonL1};
const int kConPostUpSlot[kConConfigCount] = {4, 3, 5, 4, 3, 4};

namespace {

constexpr float kDeadZone = 0.25f;
constexpr float kStickClamp = 1.0f;
constexpr float kRightStickLockout = 0.15f;
constexpr float kLongFrame = 0.5f;
constexpr float kLongFrameStep = 1.0f / 60.0f;
constexpr float kMenuShowDelay = 0.25f;
constexpr float kMenuOpenTime = 2.0f;
constexpr float kMenuReopenBlock = 0.5f;

// Every map starts from these, both halves alike (L1 and R2 stand twice).
constexpr uint32_t kDefaultMasks[kConMapEntries] = {
    kConButtonStart, kConButtonUp, kConButtonDown, kConButtonLeft, kConButtonRight,
    kConButtonCross, kConButtonCircle, kConButtonSquare, kConButtonTriangle, kConButtonL1,
    kConButtonR1, kConButtonL1, kConButtonR2, kConButtonL2, kConButtonR2,
    kConButtonRightStickUp, kConButtonRightStickDown, kConButtonRightStickLeft, kConButtonRightStickRight,
};

// Modes 0 and 8 start inactive; these are also the modes for which Con_InitPads sets no handler.
constexpr int32_t kDefaultInputState[kConModes] = {0, 1, 1, 1, 1, 1, 1, 1, 0};

// Angles are in 16-bit units, 65536 to a full turn. Up with left is index 1 + 2 = 3, which gives
// 8192, halfway between up (0) and left (16384).
struct DpadEntry {
    int32_t angle;
    float magnitude;
};
// By up 1, left 2, down 4, right 8; opposite buttons together give nothing.
constexpr DpadEntry kDpadTable[16] = {
    {0, 0.0f},      {0, 1.0f},      {16384, 1.0f},  {8192, 1.0f},
    {-32768, 1.0f}, {0, 0.0f},      {24576, 1.0f},  {0, 0.0f},
    {-16384, 1.0f}, {-8192, 1.0f},  {0, 0.0f},      {0, 0.0f},
    {-24576, 1.0f}, {0, 0.0f},      {0, 0.0f},      {0, 0.0f},
};

// The post-move button of each configuration ("Analog Passing" has none).
constexpr uint32_t kPostMoveMask[kConConfigCount] = {kConButtonCircle, kConButtonCross, kConButtonCross,
                                                     kConButtonSquare, kConButtonCross, 0};

// The button a configuration's new ball handler holds to keep holding the ball.
constexpr uint32_t kHoldingButton[kConConfigCount] = {kConButtonCircle, kConButtonCircle, kConButtonSquare,
                                                      kConButtonCross, kConButtonSquare, kConButtonSquare};
constexpr uint32_t kNotCentredButtons = 0xFFF00;   // shoulders, face buttons, right stick
// Compared with the raw stick magnitude, so it still means something below the 0.25 dead zone.
constexpr float kHoldingStick = 0.1f;

ConModeHandler* HandlerOf(int32_t mode)
{
    return mode >= 0 && mode < kConModes ? g_ConPads.handlers[mode].Get() : nullptr;
}

// The magnitude and angle of an axis pair: up 0, left 16384.
void ReadStick(int32_t port, int axisX, int axisY, float* magnitude, int32_t* angle)
{
    // The x axis is negated in the angle call so that left comes out positive. The magnitude is
    // raw: a corner reading of 1 and 1 gives about 1.41, which is why callers clamp it.
    const float x = Input_GetAnalog(port, 0, axisX);
    const float y = Input_GetAnalog(port, 0, axisY);
    *magnitude = std::sqrt(x * x + y * y);
    *angle = ZkMath_ATan2Angle(-x, y);
}

float DeadZone(float magnitude)
{
    if (magnitude > kStickClamp)
        return kStickClamp;
    // Values are not rescaled, so the result jumps from 0 straight to 0.25: a reading of 0.24
    // gives 0, one of 0.25 stays 0.25.
    return magnitude < kDeadZone ? 0.0f : magnitude;
}

void CloseMenuOfSidelessPort(ConPlayCallMenu* menu)
{
    // Side 0 means the port that opened the menu belongs to neither team. The reopen block is left
    // alone here, unlike in Con_ClosePlayCallMenu.
    if (!menu->open || Settings_GetControllerSide(menu->port) != 0)
        return;
    menu->open = 0;
    Hud_HidePlayCallIcons(0);
    Hud_HidePlayCallIcons(1);
}

// A menu the port opened, or that the port's new mode closes, goes away.
void CloseMenuOnModeChange(ConPlayCallMenu* menu, int32_t port, bool modeClosesIt)
{
    if (!menu->open || (menu->port != port && !modeClosesIt))
        return;
    menu->open = 0;
    ConPadState& pad = g_ConPads.ports[port];
    // Con_ResetInputState keeps the state of a port whose menu is open, so the state has to be put
    // back here once the menu is gone.
    pad.inputState = kDefaultInputState[pad.mode];
    Hud_HidePlayCallIcons(0);
    Hud_HidePlayCallIcons(1);
}

} // namespace

int Con_InitPads()
{
    // Must precede the assignments below, since it wipes the handler table too.
    ZkMem_Set(&g_ConPads, 0, sizeof g_ConPads);
    // Entries 2 and 7 share a handler, so an input state can carry over between those modes.
    // Entries 0 and 8 stay null, and Con_RunPort returns 0 for them.
    g_ConPads.handlers[1] = Con_OffenseInput;
    g_ConPads.handlers[2] = Con_BallHandlerInput;
    g_ConPads.handlers[3] = Con_DefenseInput;
    g_ConPads.handlers[4] = Con_JumpBallInput;
    g_ConPads.handlers[5] = Con_FreeThrowInput;
    g_ConPads.handlers[6] = Con_Mode6Input;
    g_ConPads.handlers[7] = Con_BallHandlerInput;
    g_ConPads.timeNow = 0.0f;
    for (int port = 0; port < kConPorts; ++port) {
        ConPadState& pad = g_ConPads.ports[port];
        for (ConButtonMap& map : pad.maps)
            Con_ResetButtonMap(&map);
        pad.turbo = 0;
        pad.postUp = 0;
        pad.heldBefore = 0;
        pad.rightStickLockout = 0.0f;
        // These two analog inputs derive no button bit: the settings stay
        // as the original left them.
        for (int input : {13, 12}) {
            Input_SetPressThreshold(port, input, 0.25f);
            Input_SetReleaseThreshold(port, input, 0.15f);
        }
    }
    // Zeroing left 0 here, which is a real port; -1 matches none.
    g_ConPads.offenseMenu.port = -1;
    g_ConPads.defenseMenu.port = -1;
    g_ConPads.iconPass.port = -1;
    return 1;
}

// The handlers go as well, so Con_RunPort does nothing until Con_InitPads has run again.
void Con_ClearPads() { ZkMem_Set(&g_ConPads, 0, sizeof g_ConPads); }

int Con_UpdatePads(float dt)
{
    for (int port = 0; port < kConPorts; ++port) {
        ConPadState& pad = g_ConPads.ports[port];
        // The lockout runs down only while a pad is present. It may end slightly below zero, hence
        // the <= test in Con_RunPort.
        if (Input_IsPresent(port, 0) == 1 && pad.rightStickLockout > 0.0f)
            pad.rightStickLockout -= dt;
    }
    g_ConPads.timeBefore = g_ConPads.timeNow;
    // A stall must not use up a menu's time: a dt of 0.6 advances the clock by 1/60, while 0.4
    // counts in full.
    g_ConPads.timeNow += dt >= kLongFrame ? kLongFrameStep : dt;
    CloseMenuOfSidelessPort(&g_ConPads.offenseMenu);
    CloseMenuOfSidelessPort(&g_ConPads.defenseMenu);
    return 1;
}

// Returns 0 with the record and heldBefore untouched when the port is invalid, the record is null
// or the mode has no handler. A return of 1 means the handler ran, not that it requested anything.
int Con_RunPort(int32_t port, ControlRecord* record)
{
    if (!Con_IsValidPort(port) || !record)
        return 0;
    ConPadState& pad = g_ConPads.ports[port];
    ConModeHandler* handler = HandlerOf(pad.mode);
    if (!handler)
        return 0;

    const uint32_t held = Input_GetHeld(port, 0);
    uint32_t pressed = Input_GetPressed(port, 0);
    // Releases are derived from two samples: a button in heldBefore but not in held was let go.
    // The old value must be used before the next line replaces it.
    const uint32_t released = pad.heldBefore & ~held;
    pad.heldBefore = held;

    float magA = 0.0f;
    float magB = 0.0f;
    int32_t angleA = 0;
    int32_t angleB = 0;
    ReadStick(port, 2, 3, &magA, &angleA);
    ReadStick(port, 0, 1, &magB, &angleB);
    magA = DeadZone(magA);
    magB = DeadZone(magB);

    int32_t dpadAngle = 0;
    float dpadMagnitude = 0.0f;
    Con_DpadToStick(held, port, &dpadAngle, &dpadMagnitude);
    // The D-pad replaces the movement stick only when strictly stronger. A stick at 0.8 loses to
    // the D-pad's 1.0, while a fully pushed stick keeps its finer angle.
    if (magA < dpadMagnitude) {
        magA = dpadMagnitude;
        angleA = dpadAngle;
    }

    // One right-stick flick, not the bounces of its return to the centre.
    if (pad.rightStickLockout <= 0.0f) {
        // The press that starts the lockout still reaches the handler; those in the next 0.15 s,
        // about nine frames at 60 per second, are masked out. Held and released bits are not
        // filtered.
        if (pressed & kConButtonRightStick)
            pad.rightStickLockout = kRightStickLockout;
    } else {
        pressed &= ~kConButtonRightStick;
    }

    const ConInput in = {port, record, pressed, released, held, magA, float(angleA), magB, float(angleB)};
    const int32_t request = handler(&in);
    // Zero means no request and leaves the field as it was, so callers clear it before the call.
    if (request != 0)
        record->requestedState = request;
    return 1;
}

int Con_SetPortMode(int32_t port, int32_t mode, ControlRecord* record)
{
    if (!Con_IsValidPort(port) || mode < 0 || mode >= kConModes)
        return 0;
    ConPadState& pad = g_ConPads.ports[port];
    const bool carriedOver = pad.mode == kConModePasser && mode == kConModeBallHandler;
    // Set before the reset below, which reads the port's mode to choose the default state.
    pad.mode = mode;
    if (!carriedOver)
        Con_ResetInputState(port);

    // A new ball handler starts in state 11, holding the ball, if the configuration's button is
    // down or the pad is at rest. In configuration 0 that means Circle held, or the stick at 0.1
    // or less with none of the masked buttons down. A passer who becomes ball handler keeps his
    // running state instead.
    if (mode == kConModeBallHandler && !carriedOver) {
        const float stick = Con_GetStickMagnitude(port);
        const uint32_t held = Input_GetHeld(port, 0);
        const int config = Con_GetPortConfig(port);
        if ((held & kHoldingButton[config]) || (stick <= kHoldingStick && !(held & kNotCentredButtons))) {
            pad.inputState = 11;
            if (record)
                record->inputFlags |= kConInputTurnInPlace | kConInputHoldingBall;
        }
    }

    CloseMenuOnModeChange(&g_ConPads.offenseMenu, port, mode == kConModeOffense || mode == kConModeBallHandler);
    CloseMenuOnModeChange(&g_ConPads.defenseMenu, port, mode == kConModeDefense);
    ConIconPassDisplay& icons = g_ConPads.iconPass;
    if (icons.shown && icons.port == port) {
        icons.port = -1;
        icons.shown = 0;
    }
    return 1;
}

int Con_ResetInputState(int32_t port)
{
    if (!Con_IsValidPort(port))
        return 0;
    ConPadState& pad = g_ConPads.ports[port];
    const int32_t mode = pad.mode == kConModePasser ? kConModeBallHandler : pad.mode;
    const int32_t s = pad.inputState;
    // These ball-handler states survive a reset, the passer mode counting as ball handler. The
    // function still returns 1.
    if (mode == kConModeBallHandler && (s == 2 || s == 11 || s == 15))
        return 1;
    const ConPadBlock& b = g_ConPads;
    // A port that has its own menu or pass icons up keeps its state, since its machine is still in
    // the middle of that input.
    if ((b.offenseMenu.open && b.offenseMenu.port == port) || (b.defenseMenu.open && b.defenseMenu.port == port) ||
        (b.iconPass.shown && b.iconPass.port == port))
        return 1;
    pad.inputState = pad.mode >= 0 && pad.mode < kConModes ? kDefaultInputState[pad.mode] : 0;
    pad.turbo = 0;
    // With no earlier sample, the next Con_RunPort reports no releases, so letting go of an old
    // button does not act in the new mode.
    pad.heldBefore = 0;
    return 1;
}

int32_t Con_GetPortMode(int32_t port) { return Con_IsValidPort(port) ? g_ConPads.ports[port].mode : 0; }

// An invalid port gives 0, the same value as an inactive machine.
int32_t Con_GetInputState(int32_t port) { return Con_IsValidPort(port) ? g_ConPads.ports[port].inputState : 0; }

void Con_ResetButtonMap(ConButtonMap* map)
{
    if (!map)
        return;
    // Both halves get the same masks, so a fresh map passes its listed buttons through unchanged.
    for (int i = 0; i < kConMapEntries; ++i) {
        map->buttons[i] = kDefaultMasks[i];
        map->actions[i] = kDefaultMasks[i];
    }
}

uint32_t Con_MapButtons(uint32_t buttons, const ConButtonMap* map)
{
    if (!map)
        return 0;
    uint32_t out = 0;
    // Matching entries add up and unlisted buttons are dropped. L1 and R2 have two entries each,
    // so both must be changed to remap them, or the old action still comes out.
    for (int i = 0; i < kConMapEntries; ++i)
        if (map->buttons[i] & buttons)
            out |= map->actions[i];
    return out;
}

// Clamped to 1 but without dead zone or D-pad, unlike the magnitude handlers receive.
float Con_GetStickMagnitude(int32_t port)
{
    if (!Con_IsValidPort(port))
        return 0.0f;
    float magnitude = 0.0f;
    int32_t angle = 0;
    ReadStick(port, 2, 3, &magnitude, &angle);
    return magnitude > kStickClamp ? kStickClamp : magnitude;
}

void Con_DpadToStick(uint32_t buttons, int32_t, int32_t* angle, float* magnitude)
{
    const int index = ((buttons & kConButtonUp) ? 1 : 0) | ((buttons & kConButtonLeft) ? 2 : 0) |
                      ((buttons & kConButtonDown) ? 4 : 0) | ((buttons & kConButtonRight) ? 8 : 0);
    // Either output pointer may be null; the port argument is ignored.
    if (angle)
        *angle = kDpadTable[index].angle;
    if (magnitude)
        *magnitude = kDpadTable[index].magnitude;
}

int Con_IsPostMoveButtonDown(int32_t port)
{
    if (!Con_IsValidPort(port))
        return 0;
    const uint32_t mask = kPostMoveMask[Con_GetPortConfig(port)];
    // Pressed is included so that a quick tap counts even if the button is no longer held. A mask
    // of 0 always gives 0.
    return ((Input_GetPressed(port, 0) | Input_GetHeld(port, 0)) & mask) ? 1 : 0;
}

int32_t Con_GetPortConfig(int32_t port)
{
    const int32_t c = Settings_GetControllerConfig(port);
    // Out-of-range settings fall back to the standard configuration, so callers can index the
    // per-configuration tables unchecked.
    return c >= 0 && c < kConConfigCount ? c : kConConfigStandard;
}

// ---------------------------------------------------------------------------
// What the input machines share

int Con_ScanSlots(uint32_t buttons, const ConTable& table, int32_t state)
{
    for (int k = 0; k < kConSlots; ++k) {
        if (!(kConSlotButtons[k] & buttons))
            continue;
        // An entry with no request still counts if it changes state. In state 1, L1 with {0, 1} in
        // slot 4 and {0, 3} in slot 7 returns 7.
        if (table[k].request == 0 && table[k].next == state)
            continue;
        return k;
    }
    return -1;
}

ConButtons Con_MapInput(const ConInput* in, int map)
{
    const ConButtonMap* m = &g_ConPads.ports[in->port].maps[map];
    return {Con_MapButtons(in->pressed, m), Con_MapButtons(in->released, m), Con_MapButtons(in->held, m)};
}

void Con_WriteSticks(const ConInput* in)
{
    ControlRecord* r = in->control;
    const float tag = float(Input_GetFrameTag(in->port, 0));
    r->desiredSpeed = in->stickAMagnitude;
    // The sum may be negative, and converting a negative float straight to unsigned is undefined,
    // so it goes through int32_t first. The mask then wraps it: -16384 becomes 49152.
    r->desiredHeading = uint32_t(int32_t(in->stickAAngle + tag)) & 0xFFFFu;
    r->secondSpeed = in->stickBMagnitude;
    r->secondHeading = uint32_t(int32_t(in->stickBAngle + tag)) & 0xFFFFu;
}

int Con_OpenPlayCallMenu(ConPlayCallMenu* menu, int32_t port)
{
    // The menu is shared by all ports, so one port's open menu refuses the others.
    if (menu->open || Sim_IsPlayCallAllowed() != 1)
        return 0;
    const float now = g_ConPads.timeNow;
    // Opened at clock 10, the menu shows its icons from 10.25 and closes at 12.25.
    menu->showTime = now + kMenuShowDelay;
    menu->closeTime = now + kMenuShowDelay + kMenuOpenTime;
    menu->open = 1;
    menu->port = port;
    return 1;
}

int Con_KeepPlayCallMenu(ConPlayCallMenu* menu, const ConInput* in)
{
    if (!menu->open)
        return 0;
    const float now = g_ConPads.timeNow;
    const bool playOn = (in->control->inputFlags & kConInputInboundOrLive) != 0;
    if (playOn && now >= menu->showTime) {
        const int32_t side = Settings_GetControllerSide(in->port);
        if (side == 1 || side == 2) {
            // Sides 1 and 2 become teams 0 and 1; a port on no side shows nothing.
            const int team = side - 1;
            if (!Hud_ArePlayCallIconsShown(team)) {
                if (!Input_GetDevice(menu->port))
                    Hud_HidePlayCallIcons(team);
                else
                    Hud_ShowPlayCallIcons(team, in->port);
            }
        }
    }
    // Only the port that opened the menu is told to close it, though another port's call may bring
    // up icons.
    return menu->port == in->port && (now >= menu->closeTime || !playOn) ? 1 : 0;
}

void Con_ClosePlayCallMenu(ConPlayCallMenu* menu, int32_t port)
{
    menu->open = 0;
    // menu->port is left in place because Con_IsMenuReopenBlocked compares against it.
    menu->reopenBlockTime = g_ConPads.timeNow + kMenuReopenBlock;
    Hud_HidePlayCallIcons(0);
    Hud_HidePlayCallIcons(1);
    g_ConPads.ports[port].rightStickLockout = 0.0f;
}

int Con_IsMenuReopenBlocked(const ConPlayCallMenu* menu, int32_t port)
{
    return g_ConPads.timeNow < menu->reopenBlockTime && menu->port == port ? 1 : 0;
}

void Con_KeepTurbo(ConPadState* pad, ControlRecord* record, uint32_t held, uint32_t turboMask)
{
    // The flag is only cleared here, never set, and before the sprint test, so the frame of the
    // release no longer sprints.
    if (pad->turbo == 1 && !(held & turboMask))
        pad->turbo = 0;
    if (pad->turbo == 1)
        record->inputFlags |= kConInputSprint;
}

void Con_SetStanceStyle(ControlRecord* record)
{
    // Both facing fields are emptied first, or bits of an earlier style would mix with the new
    // ones.
    record->inputFlags = (record->inputFlags & ~(kConInputFacingTargetMask | kConInputFacingModeMask)) |
                         kConInputFacingBasket | kConInputFaceAway;
}
