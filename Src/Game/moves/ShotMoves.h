// The jump shot and its satellites (pump-fake landing, long heave): the shot
// is chosen from the shooter's situation, the body rises and hangs on the
// shot's own clock, the release timing and the defence set the make chance,
// and the ball goes to the shot launch. Also the shot animation records the
// timing rests on, and what other subsystems ask of a shooter.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;
struct SimPlayer;

inline ShotParams* Mvs_GetShotParams(MoveState* m) { return reinterpret_cast<ShotParams*>(m->params.words); }
inline const ShotParams* Mvs_GetShotParams(const MoveState* m)
{
    return reinterpret_cast<const ShotParams*>(m->params.words);
}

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

void Mvs_InitShotAnimRecords();
const ShotAnimRecord* Mvs_FindShotAnimRecord(AnimRef anim);

int Mvs_StartJumpShot(SimEntity* entity);
void Mvs_StartHeave(SimEntity* entity);
void Mvs_StartPumpFakeLanding(SimEntity* entity);

void Mvs_JumpshotStartFunction(SimEntity* entity);
void Mvs_JumpshotUpdateFunction(SimEntity* entity);
void Mvs_JumpshotEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_ShotFamilyEnd(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_JumpshotTakeOff(SimEntity* entity, AnimRef ref);
void Mvs_JumpshotRelease(SimEntity* entity);
void Mvs_JumpshotReleaseBall(SimEntity* shooter, float factor);
void Mvs_JumpshotTurnToBasket(SimEntity* entity);
void Mvs_HeaveRelease(SimEntity* entity);

// The release quality of a timing t (1 is perfect), the factor it gives at a
// skill level, and the rating shown for it.
float Mvs_GetReleaseQuality(float t);
float Mvs_GetReleaseFactor(float quality, int32_t skillLevel);
const char* Mvs_GetReleaseRatingText(float t);

int Mvs_IsOnPostShotList(const SimEntity* entity);
float Mvs_GetReleaseTiming(const MoveState* move);
int Mvs_CountDefendersInFront(const SimEntity* player, float* outNearest);
float Mvs_PredictShotRelease(float* outSetPoint, float* outAimPoint, const SimEntity* shooter, float distance);

// Predicates (0 when the move is not the one named).
int Mvs_IsJumpShotAirborne(const SimEntity* entity);
int Mvs_IsPumpFaking(const SimEntity* entity);
int Mvs_IsRunningJumpShot(const MoveState* move);
int Mvs_IsPostJumpShot(const SimEntity* entity);
int Mvs_IsPostShotGathering(const SimEntity* entity);
int Mvs_WasRecentShooter(const SimEntity* entity);
