// The steal (requested code 43): a defender plays the reaching animation
// whose hand meets the ball where the ball will be at the animation's contact
// moment. While it runs, a hand on the ball slaps it: it is deflected loose
// or caught, the catch less likely as the stealer tires.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"
#include "Platform/ee/ee_memory.h"

struct SimBall;
struct SimEntity;

struct StealAnimRecord {
    Ptr32<const uint32_t> animation;   // AnimRef
    int32_t hand;                 // 1 left, 2 right, 0 both
    int32_t direction;            // moving rows: the hand; standing: 0 behind, 1, 2 the sides, 3 ahead
    float reachLimit[3];          // per-axis limit of the late correction
    float takeOffTime;            // marker 19
    float contactTime;            // marker 7
    float peakTime;               // marker 22
    float landTime;               // marker 20
    float reserved;
    float heightChange;           // root height from marker 19 to 20
    float contactPoint[3];        // the hand at contact from the start position and heading
    int32_t contactBearing;
};
static_assert(sizeof(StealAnimRecord) == 64);

struct StealAnimTable {
    StealAnimRecord* rows;
    int32_t count;
    float meanContactTime;        // standing tables
};

// Moving A, B, C, then standing A, B (the same rows) and C.
constexpr int kStealTables = 6;
extern StealAnimTable g_StealTables[kStealTables];

struct StealCandidate {
    const StealAnimRecord* row;
    float miss[3];                // predicted ball point minus contact point
    float contact[3];             // the contact point on the court
    float ball[3];                // the predicted ball point
    float time;
    float distance;
    int32_t turnHeading;
    int32_t standing;
};

extern const MoveDescriptor g_StealMove;

void Mvs_InitStealTables();
void Mvs_StealStartFunction(SimEntity* entity);
void Mvs_StealUpdate(SimEntity* entity);
void Mvs_StealEnd(SimEntity* entity, AnimRef ref, int first, int last);
// The contact callback of the stealer's hands.
void Mvs_StealContact(SimEntity* stealer, SimBall* ball, uint32_t mask, float* scratch);

// The ball point t seconds ahead for a steal, and its time.
void Mvs_PredictStealBallPoint(const SimEntity* stealer, const SimBall* ball, float t, float* outPoint,
                               float* outTime);
// The facing that points the row's hand at the ball point, and the contact
// point on the court.
int32_t Mvs_PlaceStealContact(const SimEntity* stealer, const StealAnimRecord* row, const float* ballPoint,
                              float* outContact);
StealCandidate Mvs_SearchStealTable(const SimEntity* stealer, const StealAnimTable* table, int32_t value,
                                    int standing);
StealCandidate Mvs_ChooseStealAnim(const SimEntity* stealer, const SimBall* ball, float* outRate);
// Knocks the ball away by a random angle (forced: wider), or back toward the
// defence's end when aimed.
void Mvs_DeflectBall(SimEntity* stealer, SimBall* ball, int forced, int aimed);
// The chance that a touched ball is deflected rather than caught, by energy.
float Mvs_GetStealDeflectChance(float energy);
