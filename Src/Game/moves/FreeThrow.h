// The free-throw moves: the shooter's optional routine, the set in which a
// user shooter aims two cursors with the sticks (a computer shooter shoots
// after half a second with his rating as make chance), the release that
// launches the ball, and the lane stances of the players along the lane.
#pragma once

#include <cstdint>

#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"

struct SimEntity;

extern const MoveDescriptor g_FreeThrowRoutineMove;
extern const MoveDescriptor g_FreeThrowShotMove;
extern const MoveDescriptor g_FreeThrowReleaseMove;

// Parameter words of the shot and release moves.
constexpr int kFtWordReleaseStart = 3;   // f32 s
constexpr int kFtWordSpot = 10;          // three f32 cm
constexpr int kFtWordAimed = 16;         // i32
constexpr int kFtWordLow = 17;           // f32 cm
constexpr int kFtWordHigh = 18;          // f32 cm
constexpr int kFtWordChance = 19;        // f32

struct FreeThrowCursor {
    int32_t state;                // 0 waiting, 1 start, 2 running, 3 locked
    float timeLeft;               // s
    float posA, posB;             // 0..1
    float drift;
};

struct FreeThrowAim {
    int32_t aimCountdown;         // frames until the second cursor starts
    int32_t aimPort;              // -1000 at a new shot; negative for a computer shooter
    int32_t aimLevel;             // difficulty 0..2
    int32_t onTarget;
    float aimSkill;
    float moveThreshold;
    float stickThreshold;
    float sweetSpot;
    FreeThrowCursor cursor1, cursor2;
};
extern FreeThrowAim g_FreeThrowAim;

enum : int32_t { kFtCursorWaiting = 0, kFtCursorStart = 1, kFtCursorRunning = 2, kFtCursorLocked = 3 };

// Tuning by difficulty level.
extern const float g_FtTimeLimit[3];
extern const float g_FtDriftGain[3];
extern const float g_FtUnskilledDriftGain[3];
extern const float g_FtDriftGrowth[3];
extern const float g_FtMagnetWindow[3];

// The aim: one step for the port with the shooter's skill, one cursor's step,
// a cursor value mapped so that the sweet spot becomes 0.5, and the shot the
// aim gives (written into the parameter words).
void Mvs_FreeThrowAimStep(int32_t port, float skill, float dt);
void Mvs_FreeThrowCursorStep(FreeThrowCursor* cursor, int32_t port, float skill, int inputState, float dt);
float Mvs_MapFreeThrowCursor(float value);
void Mvs_ComputeFreeThrowShot(SimEntity* entity, MoveParamBlock* params);

// Parameter word access.
float Mvs_GetParamFloat(const MoveParamBlock* params, int word);
void Mvs_SetParamFloat(MoveParamBlock* params, int word, float value);
