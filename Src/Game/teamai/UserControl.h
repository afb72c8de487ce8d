// User control: the 16 per-controller pad states of a game, and every
// entity's control record that says which controller (if any) drives it.
#pragma once

#include <cstdint>

struct SimEntity;
struct SimTeam;

// Control modes.
enum : int32_t {
    kConModeNone = 0,
    kConModeOffense = 1,
    kConModeBallHandler = 2,
    kConModeDefense = 3,
    kConModeFreeThrow = 5,
};

// Control-flag bits.
constexpr uint32_t kConFlagSequenceHold = 0x80;   // held for a scripted sequence

struct ControlRecord {
    int32_t controller;       // 0-15, or -1 when the computer drives the entity
    int32_t mode;
    uint32_t inputFlags;
    uint32_t controlFlags;
    int32_t requestedState;
    int32_t requestedMove;
    float desiredSpeed;       // 0..1
    int32_t desiredHeading;   // 16-bit angle
    SimEntity* entity;
};

void Con_InitPads();
// The per-frame controller pass, with the real frame time.
void Con_UpdatePads(float dt);
// Clears the user-control state at game unload.
void Con_ClearUserState();

void Con_Init();
void Con_Update();
void Con_Shutdown();
// Re-assigns the pad ports to the players (after a scrimmage restart).
void Con_AssignControllers();
// Each pad port of side 1 (home) or 2 (away) takes the next player of that team.
void Con_AssignInitial();
void Con_SetMode(ControlRecord* control, int32_t mode);
void Con_SetIndicatorOwner(int slot);
// Pad vibrations for a user-controlled player: light and short, and strong;
// nothing for a computer-driven entity.
void Con_RumbleLight(ControlRecord* control);
void Con_RumbleHeavy(ControlRecord* control);
