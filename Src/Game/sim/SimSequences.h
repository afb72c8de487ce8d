// Scripted game-flow sequences: the stage table of the pre-game show, the
// home team's shoot-around while the game is introduced, the tip-off set-up
// and the walk-out in which the starters and coaches are announced.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct BehaviorDescriptor;
union BhvWord;
struct MoveAnimList;
struct PhysBody;
struct PlayerRecord;
struct SimEntity;
struct SimPlayer;

constexpr int kStageStarters = 10;     // 0-4 home, 5-9 away
constexpr int kStageBenchSeats = 20;   // 10-19 home, 20-29 away
constexpr int kStageEntries = kStageStarters + kStageBenchSeats;

struct SimStageTable {
    SimEntity* entries[kStageEntries];
    int32_t cueFlags;
    float benchDistance;               // read by the bench behaviours
    float lightVectors[2][3];
    float lightValues[2];
    float cameraVectors[4][3];
};

extern SimStageTable g_BenchSeats;

// ---------------------------------------------------------------------------
// The shoot-around

constexpr int kIntroGroups = 2;
constexpr int kIntroPlaces = 6;
constexpr int kIntroRingSpots = 32;

// One place in a line.
struct IntroPlace {
    int32_t teamIndex;                 // 0 in the first stage, 1 in the second
    int32_t lapFlag;                   // jogging his lap along the spot ring
    int32_t lapSpot;                   // the ring spot he heads for next, 0-32
    int32_t nextRoleFlag;              // asks the groups' step for the next lap spot
    int32_t lineUpFlag;                // walking to his spot in the line
    float position[3];
    float facing;                      // 16-bit angle units
    int32_t placeNumber;               // 1-6
    SimPlayer* starter;                // exactly one of starter and bench is set
    SimEntity* bench;
    SimEntity* entity;
    SimEntity* entity2;
    PhysBody* body;
    PlayerRecord* shownRecord;         // moves from place to place as the lines rotate
    PlayerRecord* ownRecord;           // the entity's record before the shoot-around
};

// One team's warm-up.
struct IntroStage {
    float group0Timer;                 // seconds
    float group1Timer;
    int32_t giveBall;
    int32_t rebound;
    int32_t pass;
    int32_t rotate;
    int32_t shotAway;
    int32_t dunkAttempt;
    int32_t layupOrDunk;
    SimEntity* passReceiver;
    IntroPlace groups[kIntroGroups][kIntroPlaces];
};

struct IntroState {
    int32_t firstStage;
    IntroStage stages[2];              // home, away
    IntroStage* current;
    SimEntity* focus;                  // the actor the introduction camera looks at
    // The walk-out's counters.
    float realStart;                   // time base seconds
    float realElapsed;
    int32_t announceIndex;
    int32_t announceRequest;
    int32_t release;
};

extern IntroState g_IntroState;
// The ring the shooter and the rebounder jog along between the lines (x, z).
extern float g_IntroSpotRing[kIntroRingSpots][2];

// The shoot-around's behaviours: line-up walks A (group 0) and B (group 1),
// the lap jog C and the shot D.
extern const BehaviorDescriptor g_IntroLineUpWalkA;
extern const BehaviorDescriptor g_IntroLineUpWalkB;
extern const BehaviorDescriptor g_IntroLapJog;
extern const BehaviorDescriptor g_IntroShot;

// Line spots (x, z) of group 0: the ball spot, places 1-6, then three more.
constexpr int kIntroLineSpots = 10;
extern const float g_IntroLineSpots[kIntroLineSpots][2];

// ---------------------------------------------------------------------------
// The walk-out

constexpr int kWalkOutActors = 12;     // 0-4 home, 5-9 away starters, 10 home, 11 away coach
constexpr int kWalkOutHomeCoach = 10;
constexpr int kWalkOutAwayCoach = 11;
constexpr int kWalkOutSteps = 76;

struct WalkOutActor {
    int32_t actor;
    int32_t step;                      // the current step
    int32_t done;
    int32_t walk;                      // the current step walks
    int32_t kind;                      // 0 player, 1 coach
    int32_t announced;                 // the crowd is woken (not paused) for this actor
    Ptr32<SimEntity> entity;
    float elapsed;                     // seconds in the step
    float facing;                      // at the start of the step
    float startX;
    float startZ;
};
static_assert(sizeof(WalkOutActor) == 44);

struct WalkOutStep {
    float duration;                    // 0 ends the actor's script
    int32_t unused;
    float offsetX;                     // relative to the step's start (z negated for home actors)
    float offsetZ;
    Ptr32<const MoveAnimList> animList;
    int32_t actor;                     // -1: every actor
    float targetX;                     // absolute (z negated for home actors)
    float targetZ;
    int32_t announce;
    int32_t turn;                      // waits for the announcement order's entry
    int32_t release;
    int32_t waitForRelease;
    int32_t keepTurn;
    int32_t teamIntro;
};
static_assert(sizeof(WalkOutStep) == 56);

extern WalkOutActor g_WalkOutActors[kWalkOutActors];
extern const WalkOutStep* const g_WalkOutScript;
extern const int g_WalkOutScriptLength;        // kWalkOutSteps
extern const int32_t g_WalkOutAnnounceOrder[kWalkOutActors];

// The walk-out camera: where it is and looks, and the shot it moves toward.
struct WalkOutCamera {
    float position[3];
    float target[3];
    float nextPosition[3];
    float nextTarget[3];
};
extern WalkOutCamera g_WalkOutCamera;

// ---------------------------------------------------------------------------

void Sim_InitStageTable();
// The phases of the pre-game sequence.
void Sim_StartIntroductions();
void Sim_UpdateIntroductions();
void Sim_EndIntroductions();
void Sim_StartWalkOut();
// 1 while any actor's script runs, 0 when all are done.
int Sim_UpdateWalkOut();
void Sim_FinishWalkOut();

SimEntity* Sim_GetIntroFocusEntity();
// The starter of the first place of group 1 of the current stage, or none.
SimPlayer* Sim_GetIntroBallHolder();
// The place's starter entity, else its bench entity.
SimEntity* Sim_GetIntroActor(int group, int place);
// The introduction camera's half-ellipse sweep at t of duration seconds.
void Sim_SetIntroCamera(float t, float duration);

// Sends a place to (x, z): role 0 walk A, 1 walk B, 2 and 3 the lap jog.
void Sim_StartIntroRole(int group, int place, int role, float x, float z);
void Sim_LineUpIntroPlace0(int place, int spot);
void Sim_LineUpIntroPlace1(int place, int spot);

// The steps of the shoot-around (also called by the runners above).
void Sim_InitIntroStage(IntroStage* stage);
void Sim_InitIntroActors();
void Sim_PlaceIntroActors(int firstStage);
void Sim_BuildIntroSpotRing();
void Sim_RunIntroStage(IntroStage* stage);
void Sim_UpdateIntroGroups();
void Sim_RotateIntroLines();
int Sim_IntroGiveBall();
uint32_t Sim_IntroShotUpdate(SimEntity* entity, BhvWord* data);
void Sim_IntroRoleEnd1(SimEntity* entity, BhvWord* data);
void Sim_IntroRoleEnd2(SimEntity* entity, BhvWord* data);
