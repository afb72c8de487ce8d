// The finishes at the rim: running and standing layups and dunks, and the
// finishes that catch the ball in the air (the alley-oop and the put-back).
// A search tries every row of the finish tables: each row names an animation
// and the bands of distance, bearing and facing it serves; the approach
// solver stretches the animation's travel and bends its root motion so that
// the ball hand meets a release point at the rim. The chosen animation plays
// through one update and its take-off, release, rim-grab and landing events.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"

struct SimBall;
struct SimEntity;

// Geometry of a finish animation in its own frame (root at time 0, heading 0).
struct FinishGeometry {
    float takeOffPos[3];          // root offset at the take-off (marker 19)
    float releaseOffset[3];       // root offset from the take-off to the release
    float handOffset[3];          // the ball at the release, from the root, in the release heading
    float landOffset[3];          // root offset from the release to the landing
    float takeOffTime;            // s; negative: no marker
    float releaseDelay;           // s from the take-off to the release; negative: no marker
    float landDelay;              // s from the release to the landing
};
static_assert(sizeof(FinishGeometry) == 15 * 4);

// FinishMask bits.
constexpr uint32_t FINISHMASK_ANIM4 = 0x1;
constexpr uint32_t FINISHMASK_ANIM6 = 0x2;
constexpr uint32_t FINISHMASK_ANIM7 = 0x4;
constexpr uint32_t FINISHMASK_ANIM8 = 0x8;
constexpr uint32_t FINISHMASK_ANIM9 = 0x10;
constexpr uint32_t FINISHMASK_LEFT_HAND = 0x20;
constexpr uint32_t FINISHMASK_RIGHT_HAND = 0x40;
constexpr uint32_t FINISHMASK_SMALL = 0x80;
constexpr uint32_t FINISHMASK_MEDIUM = 0x100;
constexpr uint32_t FINISHMASK_TALL = 0x200;
constexpr uint32_t FINISHMASK_BANK = 0x400;
constexpr uint32_t FINISHMASK_ANIM_CLASSES = 0x1F;
constexpr uint32_t FINISHMASK_HANDS = FINISHMASK_LEFT_HAND | FINISHMASK_RIGHT_HAND;
constexpr uint32_t FINISHMASK_HEIGHTS = FINISHMASK_SMALL | FINISHMASK_MEDIUM | FINISHMASK_TALL;
// Alley-oop rows: a layup-style finish.
constexpr uint32_t FINISHMASK_LAYUP_STYLE = 0x800;

// A row of the running-finish tables.
struct RimFinishAnim {
    int32_t anim;                 // animation number
    float minDistance, maxDistance;   // cm, times the player's size scale
    int32_t facingLo, facingHi;   // arc of (bearing to the aim point - facing)
    int32_t bearingLo, bearingHi; // arc of the player's bearing seen from the aim point
    int32_t minRating;            // effective Shot Dunk (dunks) or Shot Layup (layups)
    int32_t eventCue;             // dunks: "AnimationEvent" argument, 0 none
    int32_t aimAngle;             // dunks: the release point around the basket
    float aimDistance, aimHeight; // dunks: from the basket centre, above 316.865 cm
    float aimOffset[3];           // layups: from the basket centre (y above 304.8 cm)
    uint32_t mask;                // FINISHMASK_...
    FinishGeometry geometry;
};

// A row of the standing-finish tables.
struct StandingFinishAnim {
    int32_t anim;
    float corners[4];             // x1, z1, x2, z2 (attacking +z; any order)
    int32_t facingLo, facingHi;
    int32_t aimAngle;             // dunks
    float aimDistance, aimHeight; // dunks
    float chancePenalty;          // layups
    uint32_t mask;
    FinishGeometry geometry;
};

enum FinishKind : int32_t {
    FINISHKIND_LAYUP = 0,
    FINISHKIND_DUNK = 1,
    FINISHKIND_STANDING_LAYUP = 2,
    FINISHKIND_STANDING_DUNK = 3,
};

struct RimFinishCandidate {
    int32_t kind;                 // FinishKind
    AnimRef anim;
    int32_t approachFacing;
    FinishGeometry geometry;      // positions times the size scale
    float riseVelocity[3];        // cm/s from the take-off to the release
    float fallVelocity;           // cm/s from the release to the landing
    float stretch;
    uint32_t shotFlags;
    float chancePenalty;
    int32_t eventCue;
};

constexpr int kRimFinishCandidates = 50;
constexpr int kDunkFinishRows = 48;
constexpr int kLayupFinishRows = 80;
constexpr int kStandingDunkRows = 45;
constexpr int kStandingLayupRows = 110;
extern RimFinishAnim g_DunkFinishAnims[kDunkFinishRows];
extern RimFinishAnim g_LayupFinishAnims[kLayupFinishRows];
extern StandingFinishAnim g_StandingDunkAnims[kStandingDunkRows];
extern StandingFinishAnim g_StandingLayupAnims[kStandingLayupRows];

// The rim finishes' shot flags (the word the jump shot uses too).
constexpr uint32_t SHOTFLAG_PINNED = 0x1;
constexpr uint32_t SHOTFLAG_ACCEL = 0x2;
constexpr uint32_t SHOTFLAG_BANK = 0x80;
constexpr uint32_t SHOTFLAG_STANDING = 0x100;
constexpr uint32_t SHOTFLAG_STRIP_TESTED = 0x400;

// The contact measure -> the make chance of a finish (and 1 - the strip chance).
extern const float g_FinishContactCurve[6][2];

extern const MoveDescriptor g_LayupOrDunkMove;
extern const MoveDescriptor g_DunkAttemptMove;
extern const MoveDescriptor g_RimFinishMove;

// The after-basket switch: while it is on a made dunk plays on to its end.
extern int32_t g_GameOptionAfterBasket;

// ---------------------------------------------------------------------------
// Asking and starting

// The search: up to 50 candidates appended at *count (callers start it at 0).
void Mvs_FindRimFinishAnim(const SimEntity* entity, int layups, int dunks, RimFinishCandidate* results, int* count);
// The standing finish alone: 1 and the candidate when one fits.
int Mvs_FindStandingFinish(const SimEntity* entity, RimFinishCandidate* out);

// The situation of the player against an aim point (x, z: the basket centre
// for a team attacking +z), with his own position and facing unless given.
struct FinishSituation {
    float distance;
    int32_t bearing;
    int32_t facingToAim;
};
FinishSituation Mvs_GetFinishSituation(const SimEntity* entity, const float* aimXZ, int32_t direction,
                                       const float* position, const int32_t* facing);
// An arc {lo, hi} holds the angle (unsigned 16-bit; a zero-width arc holds all).
bool Mvs_ArcHolds(int32_t lo, int32_t hi, int32_t angle);
// The height class mask of a height in whole inches (running or standing bounds).
uint32_t Mvs_GetFinishHeightClass(int32_t inches, int standing);
// The animation-class bits of the current animation and the ball-hand bits.
uint32_t Mvs_GetFinishAnimClass(const SimEntity* entity);
uint32_t Mvs_GetFinishHandBits(const SimEntity* entity);

// The approach solver's outputs.
struct FinishApproach {
    int32_t approachFacing;
    float riseVelocity[3];
    float fallVelocity;
    float stretch;
};
int Mvs_SolveFinishApproach(const SimEntity* entity, const float* position, int32_t facing, const float* target,
                            const FinishGeometry* geometry, FinishApproach* out);

void Mvs_StartShotAnimation(SimEntity* entity, AnimRef anim, const FinishGeometry* geometry, const float* riseVelocity,
                            int32_t facing, uint32_t shotFlags, const float* slideTarget, float fallVelocity,
                            float stretch);

// The strip chance of a dunk at the rim for the contact measure and effective Shot Dunk.
float Mvs_GetDunkStripChance(float contact, int32_t shotDunk);

// ---------------------------------------------------------------------------
// The move and its events

void Mvs_RimFinishStartFunction(SimEntity* entity);
void Mvs_RimFinishUpdateFunction(SimEntity* entity);
void Mvs_RimFinishEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_RimFinishTakeOff(SimEntity* entity, AnimRef ref, float time);
void Mvs_LayupRelease(SimEntity* entity);
void Mvs_DunkRelease(SimEntity* entity);
void Mvs_OpenFinishPassWindow(SimEntity* entity);
void Mvs_DunkFollowThrough(SimEntity* entity);
void Mvs_RimFinishLanding(SimEntity* entity, AnimRef ref, float time);
void Mvs_RimFinishCatch(SimEntity* entity);
// 1 when the rim grab is refused: the ball is away from the rim.
int Mvs_IsBallAwayFromRim(const SimEntity* entity);

// The ball bounces off the rim of its side (a stripped or blocked dunk).
void Phy_BounceBallOffRim(SimBall* ball);

// Completes the geometry of every finish table's rows (and the catch
// geometry of the air finishes) from their animations.
void Mvs_InitFinishTables();
void Mvs_PrepareFinishGeometry(AnimRef anim, int releaseMarker, FinishGeometry* out);

// ---------------------------------------------------------------------------
// The air finishes: alley-oop and put-back

struct CatchGeometry {
    float catchTime;              // s, marker 7
    float catchRootOffset[3];     // from marker 17 (or 0) to the catch
    float catchHandPos[3];        // the ball at the catch, in the catch heading
};

struct AirFinishAnim {
    int32_t anim;
    float minDistance, maxDistance;
    int32_t facingLo, facingHi;
    int32_t bearingLo, bearingHi;
    int32_t minRating;
    int32_t aimAngle;
    float aimDistance, aimHeight;
    uint32_t mask;
    FinishGeometry geometry;
    CatchGeometry catchGeometry;
};

struct AirFinishCandidate {
    AnimRef anim;
    int32_t approachFacing;
    FinishGeometry geometry;
    float riseVelocity[3];
    float fallVelocity;
    float stretch;
    uint32_t shotFlags;
    CatchGeometry catchGeometry;  // catchTime counted from the jump time
    float rootAtCatch[3];
    float catchPoint[3];
    float passFlightTime;
    float runInTime;
    float runTarget[3];
};

constexpr int kAlleyOopFinishRows = 40;
constexpr int kPutbackFinishRows = 13;
extern AirFinishAnim g_AlleyOopFinishAnims[kAlleyOopFinishRows];
extern AirFinishAnim g_PutbackFinishAnims[kPutbackFinishRows];
extern AirFinishCandidate g_AlleyOopFinish;
extern AirFinishCandidate g_PutbackFinish;
extern float g_AlleyOopJumpTime;
extern float g_AlleyOopRunTime;

extern const MoveDescriptor g_AlleyOopFinishMove;
extern const MoveDescriptor g_PutbackFinishMove;

int Mvs_FindAlleyOopFinish(SimEntity* receiver, int probeOnly);
int Mvs_CanFinishAlleyOop(SimEntity* receiver);
// The receiver's run to the basket: the alley-oop finish before its jump
// time has come (turning, then running in).
int Mvs_IsAlleyOopRunMove(const SimEntity* entity);
int Mvs_PrepareAlleyOop(SimEntity* receiver);
int Mvs_FindAlleyOopFinishForPass(SimEntity* receiver);
void Mvs_StartAlleyOopFinish(SimEntity* receiver, float jumpDelay, float runDelay);
void Mvs_GetAlleyOopFinishInfo(float* outRootAtCatch, float* outCatchPoint, float* outCatchTime, float* outRunInTime,
                               float* outFlightTime);
int Mvs_TryPutback(SimEntity* rebounder);
// The root and the ball hand at the catch for a row placed at the position and facing.
void Mvs_SolveCatch(const SimEntity* entity, const float* position, int32_t facing, const CatchGeometry* c,
                    const float* riseVelocity, float takeOffTime, float* outRoot, float* outHand);
void Mvs_PrepareCatchGeometry(AnimRef anim, CatchGeometry* out);
// The lob speed (cm/s) for the distance and the two flight bounds g <= h, or 0
// when no speed in 500..1600 fits.
float Mvs_ChooseLobSpeed(float distance, float g, float h);

void Mvs_AlleyOopFinishStartFunction(SimEntity* entity);
void Mvs_AlleyOopFinishUpdateFunction(SimEntity* entity);
void Mvs_AlleyOopFinishEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_PutbackFinishStartFunction(SimEntity* entity);
