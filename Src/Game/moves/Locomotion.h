// Locomotion: standing, walking, running, turning, sprinting, dribbling on
// the move and the idle stances of every entity come from static data. A set
// divides the control record's desired speed (0..1) into bands; a band holds
// a row of records, each covering a range of turn angles (desired heading
// minus facing). On-court players take their set from a class list chosen by
// their situation, then by their height; the other entities by kind and
// control input. The records' callbacks (playback and turn rates from the
// ratings) and the moves of the pivot turn and the idle fidget live here too.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveTypes.h"
#include "Game/moves/Moves.h"

struct SimEntity;

enum : uint32_t {
    kLocoIdle = 1,          // the move state's override animation when one is set, else its own
    kLocoSteered = 2,       // turns the body toward the desired heading at the update callback's rate
    kLocoMoveSwitch = 3,    // switches the entity into the record's move
    kLocoDirectional = 4,   // a clip that turns by `turn` itself while the facing is held
};

constexpr float kLocomotionTallest = 254.0f;   // 100 inches

// ---------------------------------------------------------------------------
// The data (LocomotionData.cpp)

// Ball-hand variants are indexed 0 left, 1 right.
extern const LocomotionHeightClass g_LocoListDefault[];
extern const LocomotionHeightClass g_LocoListTired[];
extern const LocomotionHeightClass g_LocoListSprint[];
extern const LocomotionHeightClass* const g_LocoListDribble[2];
extern const LocomotionHeightClass* const g_LocoListSprintDribble[2];
extern const LocomotionHeightClass* const g_LocoListTiredDribble[2];
extern const LocomotionHeightClass* const g_LocoListTiredSprintDribble[2];
extern const LocomotionHeightClass* const g_LocoListFacingDribble[2];     // input bits 10-11
extern const LocomotionHeightClass* const g_LocoListProtectedDribble[2];
extern const LocomotionHeightClass* const g_LocoListStandWithBall[2];
extern const LocomotionHeightClass* const g_LocoListBallProtect[2];
extern const LocomotionHeightClass g_LocoListInbound[];
extern const LocomotionHeightClass g_LocoListInboundStopped[];
// By hold mode 0..3, side (bearing of the nearest opponent >= 0, < 0; modes 0
// and 3 have one side) and pivot (none, A, B).
extern const LocomotionHeightClass* const g_LocoListHold[4][2][3];
extern const LocomotionHeightClass g_LocoListTurnInPlace[];
extern const LocomotionHeightClass* const g_LocoListJumpBall[2];         // without, with input bit 1
extern const LocomotionHeightClass g_LocoListLaneA[];
extern const LocomotionHeightClass g_LocoListLaneB[];
extern const LocomotionHeightClass g_LocoListFidget[];
extern const LocomotionHeightClass g_LocoListScreen[];
extern const LocomotionHeightClass g_LocoListContact[];
extern const LocomotionHeightClass g_LocoListBit21[];
extern const LocomotionHeightClass g_LocoListLiveDefence[];
extern const LocomotionHeightClass g_LocoListReboundStance[];
extern const LocomotionHeightClass g_LocoListOffBall[];
extern const LocomotionHeightClass g_LocoListSaggingGuard[];
extern const LocomotionHeightClass* const g_LocoListGuard[2];            // without, with sprint
extern const LocomotionHeightClass* const g_LocoListBeatenGuard[2];      // without, with sprint
extern const LocomotionHeightClass g_CelebrationListA[];
extern const LocomotionHeightClass g_CelebrationListB[];
extern const LocomotionHeightClass g_CelebrationListC[];
extern const LocomotionHeightClass g_CelebrationListD[];
extern const LocomotionHeightClass g_CelebrationListE[];
extern const LocomotionHeightClass g_CelebrationListF[];
extern const LocomotionHeightClass g_CelebrationListG[];
extern const LocomotionHeightClass g_CelebrationListOverride[];

// Sets of the other entity kinds.
extern const LocomotionSet& g_LocoSetBenchPlayer;     // the default set of 190.5-198.12 cm players
extern const LocomotionSet g_LocoSetBenchReaction;
extern const LocomotionSet& g_LocoSetSprintMedium;    // the sprint set of 190.5-200.66 cm players
extern const LocomotionSet g_LocoSetTurnInPlace;
extern const LocomotionSet g_LocoSetRefereeWalk;
extern const LocomotionSet g_LocoSetRefereeSignal;
extern const LocomotionSet g_LocoSetRefereeBall;
extern const LocomotionSet g_LocoSetCoach;
extern const LocomotionSet g_LocoSetCoachBall;
extern const LocomotionSet g_LocoSetCheerleader;
// Indexed by an extra actor's posture kind minus 1.
extern const LocomotionSet* const g_ActorIdleSets[3];

// The animations of the idle fidget move.
constexpr int kIdleFidgetAnims = 18;
extern const int32_t g_IdleFidgetAnims[kIdleFidgetAnims];

// ---------------------------------------------------------------------------
// Selection and queries (Locomotion.cpp)

// Makes the set current: band for the desired speed, record for the turn
// angle; starts nothing. The current set again changes nothing.
void Mvs_SelectLocomotionAnim(SimEntity* entity, const LocomotionSet* set);
// On-court players: the class list for the situation, then the set for the height.
void Mvs_UpdateLocomotionSet(SimEntity* entity);
const LocomotionHeightClass* Mvs_SelectLocomotionClass(SimEntity* entity);
const LocomotionSet* Mvs_PickHeightClassSet(const SimEntity* entity, const LocomotionHeightClass* list);
const LocomotionSet* Mvs_GetRunSet(const SimEntity* entity, int sprint, int turnInPlace);
// Ground speed in cm/s.
float Mvs_GetLocomotionSpeed(const SimEntity* entity, int32_t heading, float desiredSpeed);
float Mvs_GetLocomotionSpeedInSet(const SimEntity* entity, const LocomotionSet* set, int32_t heading,
                                  float desiredSpeed);
// A wanted ground speed (cm/s) to a desired speed; 1 when found.
int Mvs_LookupRunAnimParamA(const SimEntity* entity, int32_t turn, float* desiredSpeed, float groundSpeed);
int Mvs_LookupRunAnimParamB(const SimEntity* entity, int32_t turn, float* desiredSpeed, float groundSpeed);
int Mvs_LookupRunAnimParamC(const SimEntity* entity, int32_t turn, float* desiredSpeed, float groundSpeed);

// The walks the selection and the controller share. The band walk steps down
// from `from` while the speed is below its lower bound, then up while its
// upper bound is below the speed, never past the last band in use.
const LocomotionSpeedBand* Mvs_WalkBands(const LocomotionSet* set, const LocomotionSpeedBand* from, float speed);
// From `from`, back while the angle is below its lowest turn, then forward
// while its highest turn is below the angle.
const LocomotionAnimRecord* Mvs_WalkRecords(const LocomotionAnimRecord* from, int32_t turn);
// Desired heading minus facing as a signed 16-bit angle.
int32_t Mvs_GetLocomotionTurn(const SimEntity* entity);
// The band rate of a desired speed: lowestRate..highestRate across the band.
float Mvs_BandRate(const LocomotionSpeedBand* band, const LocomotionAnimRecord* record, float speed);
// A player's height in cm (whole inches x 2.54); 0 without a roster record.
float Mvs_GetPlayerHeight(const SimEntity* entity);

// ---------------------------------------------------------------------------
// Callbacks, pivot turns and idle fidgets (LocomotionCallbacks.cpp)

float Mvs_RunStartCallback(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record,
                           AnimRef ref);
float Mvs_DefenseRateCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                              const LocomotionAnimRecord* record, AnimRef ref);
float Mvs_FixedRateCallback(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record,
                            AnimRef ref);
float Mvs_PlayerTurnCallback(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record,
                             AnimRef ref);
float Mvs_NoTurnCallback(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record,
                         AnimRef ref);
float Mvs_CheerleaderRateCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                                  const LocomotionAnimRecord* record, AnimRef ref);
float Mvs_CheerleaderTurnCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                                  const LocomotionAnimRecord* record, AnimRef ref);
float Mvs_CoachRateCallback(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record,
                            AnimRef ref);
float Mvs_CoachStandTurnCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                                 const LocomotionAnimRecord* record, AnimRef ref);
float Mvs_CoachWalkTurnCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                                const LocomotionAnimRecord* record, AnimRef ref);
// The referees' and extra actors' fixed callbacks.
float Mvs_ActorRateCallback(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record,
                            AnimRef ref);
float Mvs_ActorTurnCallback(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record,
                            AnimRef ref);
float Mvs_RefereeRateCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                              const LocomotionAnimRecord* record, AnimRef ref);
float Mvs_RefereeNoTurnCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                                const LocomotionAnimRecord* record, AnimRef ref);
float Mvs_RefereeTurnCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                              const LocomotionAnimRecord* record, AnimRef ref);
float Mvs_RefereeBandRateCallback(SimEntity* entity, const LocomotionSpeedBand* band,
                                  const LocomotionAnimRecord* record, AnimRef ref);

float Mvs_GetPlayerTurnRate(const SimEntity* entity);
float Mvs_SprintRampRate(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record);
float Mvs_RunRampRate(SimEntity* entity, const LocomotionSpeedBand* band, const LocomotionAnimRecord* record);

extern const float g_TurnRateBySpeedCurve[5][2];
extern const float g_TurnWeightCurve[3][2];
extern const float g_TurnHandleCurve[4][2];
extern const float g_SprintTurnCurve[4][2];
extern const float g_SprintRampTimeCurve[6][2];
extern const float g_SprintRampCurve[5][2];
extern const float g_RunRampTimeCurve[6][2];
extern const float g_RunRampCurve[5][2];

extern const MoveDescriptor g_PivotTurnDelayMove;
extern const MoveDescriptor g_PivotTurnMove;
extern const MoveDescriptor g_IdleFidgetMove;

void Mvs_PivotTurnDelayStartFunction(SimEntity* entity);
void Mvs_PivotTurnDelayUpdateFunction(SimEntity* entity);
void Mvs_PivotTurnStartFunction(SimEntity* entity);
void Mvs_PivotTurnUpdateFunction(SimEntity* entity);
void Mvs_PivotTurnEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_IdleFidgetStartFunction(SimEntity* entity);
void Mvs_IdleFidgetUpdateFunction(SimEntity* entity);
