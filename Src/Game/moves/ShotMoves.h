// The jump shot and its satellites (pump-fake landing, long heave): the shot
// is chosen from the shooter's situation, the body rises and hangs on the
// shot's own clock, the release timing and the defence set the make chance,
// and the ball goes to the shot launch. Also the shot animation records the
// timing rests on, and what other subsystems ask of a shooter.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;
struct SimPlayer;

constexpr uint32_t SHOTFLAG_RELEASE_REQUESTED = 0x200;
constexpr uint32_t SHOTFLAG_POST_TURN_NEG = 0x800;
constexpr uint32_t SHOTFLAG_POST_SQUARE = 0x1000;
constexpr uint32_t SHOTFLAG_POST_TURN_POS = 0x2000;

// The timing of one shot animation, taken from its markers and root curve.
struct ShotAnimRecord {
    float gatherTime;
    float takeOffTime;
    float apexTime;
    float setTime;
    float releaseTime;
    float landTime;
    float takeOffHeight;
    float landHeight;
    AnimRef anim;
    AnimRef fouledAnim;
    int32_t eventCue;
    float setRootOffset[3];
    float setHandPos[3];
    float releaseRootOffset[3];
    float releaseHandPos[3];
};

constexpr int kShotAnimRecordCount = 46;
extern ShotAnimRecord g_ShotAnimRecords[kShotAnimRecordCount];

// One row of the standing jump-shot choices.
struct JumpShotChoice {
    int32_t anim;
    uint32_t handMask;            // 2 right-handed, 1 left-handed
    float penalty;
    float weightLimit;            // lb, exclusive; 0 disables the row
    float minDistance, maxDistance;   // cm
    float minDefender, maxDefender;   // cm
    int32_t minRating;            // effective Shot Layup
};
constexpr int kJumpShotChoiceCount = 30;
extern const JumpShotChoice g_JumpShotChoices[kJumpShotChoiceCount];

extern const MoveDescriptor g_PumpFakeLandMove;
extern const MoveDescriptor g_HeaveMove;

// The shot timing factor by skill level at release quality 0, 0.6, 0.9, 1.
extern const float g_ReleaseFactorCurve[3][4];
constexpr int kPostShotPlayerCount = 22;
extern const uint32_t g_PostShotPlayerIds[kPostShotPlayerCount];

int Mvs_StartJumpShot(SimEntity* entity);
void Mvs_StartHeave(SimEntity* entity);
void Mvs_StartPumpFakeLanding(SimEntity* entity);

