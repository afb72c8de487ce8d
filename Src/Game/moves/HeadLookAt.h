// Head and eye look-at: every entity with a body turns its head joint toward
// the look target the behaviours chose (within the head's limits, at one
// turn a second), and its eyes hold a gaze point of their own inside their
// range. Runs after the skeletons are built each frame.
#pragma once

#include <cstdint>

#include "Game/moves/MoveServices.h"

struct SimEntity;

// lookState values.
constexpr int32_t kLookModeOff = 0;
constexpr int32_t kLookModeReturning = 1;
constexpr int32_t kLookModeTracking = 2;

constexpr int32_t kHeadPitchLimit = 6371;    // 35 degrees
constexpr int32_t kHeadYawLimit = 10012;     // 55 degrees
constexpr int32_t kEyePitchLimit = 3640;     // 20 degrees
constexpr int32_t kEyeYawLimit = 8192;       // 45 degrees
constexpr float kHeadTurnRate = 65536.0f;    // a turn a second
constexpr float kGazeResetDistance = 3657.6f;   // 120 feet

// The head and eye step of every entity, list by list.
void Mvs_ApplyHeadLookAt();
// The head joint's matrix from the head rotation, on the neck's matrix.
void Mvs_WriteHeadJoint(SimEntity* entity);
void Mvs_UpdateEyeLookAt(SimEntity* entity);
