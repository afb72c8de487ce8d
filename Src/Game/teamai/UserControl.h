// User control: the 16 per-controller pad states of a game, and every
// entity's control record, where a controller (or the AI, or the assists)
// meets the moves: which port drives the entity, its control mode, the stick
// words, the per-frame input flags and one requested state a frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;
struct SimPlayer;
struct SimTeam;

struct ControlRecord;

// Players, bench players, referees, coaches, cheerleaders of the largest game.
constexpr int kConRecordPool = 37;

// Desired speed and heading 0.
void Con_ClearDesiredMotion(ControlRecord* record);
// The first on-court player on the port (-1 finds the first AI-driven one).
SimPlayer* Con_FindPlayerByPort(int32_t port);
// How long going around and being held last: curves over his Handle Ball
// minus the defender's Defense (0 without a defender).
float Con_GoAroundTime(const SimPlayer* handler, const SimEntity* defender);
float Con_HoldTime(const SimPlayer* handler, const SimEntity* defender);

// Switching a user's control to another player: on defence to the team-mate
// best placed against the ball, on offence to the one nearest a loose ball or
// the next one, while a shot flies to the best rebounder.
void Con_SwitchPlayer(SimPlayer* player);
void Con_SwitchToRebounder(SimPlayer* player);
// The assists of a user's player after his stick is written: an inbounder
// out of bounds keeps to the court's axes, back toward it, and asks only for
// passes; a stance defender locks onto a nearby ball handler and keeps pace
// with one crossing his basket line.
void Con_ApplyUserAssists(SimPlayer* player);

// ---------------------------------------------------------------------------
// Controller ports

// The input manager's button word.
enum : uint32_t {
    kConButtonSelect = 0x1,
    kConButtonL3 = 0x2,
    kConButtonR3 = 0x4,
    kConButtonStart = 0x8,
    kConButtonUp = 0x10,
    kConButtonRight = 0x20,
    kConButtonDown = 0x40,
    kConButtonLeft = 0x80,
    kConButtonL2 = 0x100,
    kConButtonR2 = 0x200,
    kConButtonL1 = 0x400,
    kConButtonR1 = 0x800,
    kConButtonTriangle = 0x1000,
    kConButtonCircle = 0x2000,
    kConButtonCross = 0x4000,
    kConButtonSquare = 0x8000,
    kConButtonRightStickUp = 0x10000,
    kConButtonRightStickRight = 0x20000,
    kConButtonRightStickDown = 0x40000,
    kConButtonRightStickLeft = 0x80000,
    kConButtonFace = 0xF000,
    kConButtonDpad = 0xF0,
    kConButtonRightStick = 0xF0000,
};

// Button configurations of a port.
enum : int32_t {
    kConConfigStandard = 0,
    kConConfigAlternateA = 1,
    kConConfigAlternateB = 2,
    kConConfigAlternateC = 3,
    kConConfigAlternateD = 4,
    kConConfigAnalogPassing = 5,
    kConConfigCount = 6,
};

struct ConButtonMap;

// At game load: the block, the mode handlers and every port's maps (1).
int Con_InitPads();
// At game unload: the block zeroed.
void Con_ClearPads();
// First in every game frame, with the real frame time (1).
int Con_UpdatePads(float dt);
// Samples the port and runs the handler of its mode into the record; 0 for a
// port outside 0..15, no record or a mode without handler.
int Con_RunPort(int32_t port, ControlRecord* record);
// Switches the port's mode (0..8); 0 for a port outside 0..15 or a bad mode.
int Con_SetPortMode(int32_t port, int32_t mode, ControlRecord* record);
// Back to the mode's default input state unless something holds it.
int Con_ResetInputState(int32_t port);
int32_t Con_GetPortMode(int32_t port);
int32_t Con_GetInputState(int32_t port);
// Every entry translates its button to itself.
void Con_ResetButtonMap(ConButtonMap* map);
uint32_t Con_MapButtons(uint32_t buttons, const ConButtonMap* map);
// The movement stick's magnitude (at most 1, no dead zone); 0 for a port
// outside 0..15.
float Con_GetStickMagnitude(int32_t port);
// The direction and magnitude of the held D-pad buttons.
void Con_DpadToStick(uint32_t buttons, int32_t port, int32_t* angle, float* magnitude);
// The configuration of the port, a bad one read as "Standard".
int32_t Con_GetPortConfig(int32_t port);

// ---------------------------------------------------------------------------
// Input machines: each turns a port's input into the record's sticks and one
// request (0 none).

struct ConInput;
int32_t Con_BallHandlerInput(const ConInput* in);
int32_t Con_OffenseInput(const ConInput* in);
int32_t Con_DefenseInput(const ConInput* in);
int32_t Con_JumpBallInput(const ConInput* in);
int32_t Con_FreeThrowInput(const ConInput* in);
int32_t Con_Mode6Input(const ConInput* in);

// The button (0 CROSS, 1 CIRCLE, 2 SQUARE, 3 TRIANGLE, 4 L1, 5 R1, 6 none)
// of the icon pass to the team-mate in the lineup slot.
int Con_GetIconButton(int32_t port, int32_t slot);

// ---------------------------------------------------------------------------
// The control section

void Con_UpdatePlayers();
void Con_UpdateReferees();
void Con_UpdateCoaches();
void Con_HandleSwitchRequests();
void Con_HandleCommands();
void Con_HandleTeamCommands();
void Con_HandleFreeThrowInput();

// ---------------------------------------------------------------------------
// Vibration

// 0 with the "Vibration" option off or a pad that cannot vibrate.
int Con_Vibrate(int32_t port, float small, float large, float seconds);
// A port's vibration record: the priority and seconds left of the last level.
struct ConRumbleRecord {
    uint32_t priority;
    float secondsLeft;
};
const ConRumbleRecord* Con_GetRumbleRecord(int32_t port);
