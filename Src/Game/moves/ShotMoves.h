// The jump shot and its satellites (pump-fake landing, long heave): the shot
// is chosen from the shooter's situation, the body rises and hangs on the
// shot's own clock, the release timing and the defence set the make chance,
// and the ball goes to the shot launch. Also the shot animation records the
// timing rests on, and what other subsystems ask of a shooter.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;
struct SimPlayer;

// The shot moves' use of the parameter block.
struct ShotParams {
    uint32_t shotFlags;           // kShotFlag...
    float fallVelocity;           // rim finishes
    float finishRate;
    float startTime;              // s; the take-off time from take-off on
    float takeOffTime;
    float jumpHeight;             // cm added at the top
    float releaseWindow;          // s: half the airborne time
    int32_t facingOffset;         // facing minus the basket bearing at the start
    int32_t aimOffset;            // added to the basket bearing
    float drift[3];               // cm/s in the frame facing the basket
    int32_t shotKind;
    int32_t shotState;
    float chancePenalty;
    int32_t passWindowOpen;
    int32_t passRequest;
    int32_t penaltyApplies;
    int32_t airborne;
    float slideDelta[3];
    float slideVelocity[3];
    float slideDuration;
    float slideClock;
    float contactPenalty;
    Ptr32<const uint32_t> shotAnim;
};
static_assert(sizeof(ShotParams) <= sizeof(MoveParamBlock));

inline ShotParams* Mvs_GetShotParams(MoveState* m) { return reinterpret_cast<ShotParams*>(m->params.words); }
inline const ShotParams* Mvs_GetShotParams(const MoveState* m)
{
    return reinterpret_cast<const ShotParams*>(m->params.words);
}

enum ShotKind : int32_t {
    SHOTKIND_STANDING = 0,
    SHOTKIND_SIDESTEP = 1,
    SHOTKIND_FADEAWAY = 2,
    SHOTKIND_RUNNING = 3,
    SHOTKIND_PUMPFAKE = 5,
    SHOTKIND_POST_SQUARE = 6,
    SHOTKIND_POST_TURN = 7,
};

enum ShotState : int32_t {
    SHOTSTATE_GATHER = 0,
    SHOTSTATE_RISING = 1,
    SHOTSTATE_HANG = 2,
    SHOTSTATE_RELEASING = 3,
    SHOTSTATE_RELEASED = 4,
    SHOTSTATE_DONE = 5,
};

constexpr uint32_t SHOTFLAG_AIRBORNE = 0x40;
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
