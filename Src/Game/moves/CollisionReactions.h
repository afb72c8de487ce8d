// The collision reaction moves: a player hit, shoved or knocked over, or a
// dribbler running into a defender, plays a fall, stagger or stumble picked
// by the hit's direction against his heading, then a follow-up chosen when
// the reaction starts: a get-up, a get-up acting out the referee's call, or
// an injured move that keeps him down until play stops for the injury.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"

struct SimEntity;

// The reactions (R1-R6) and their follow-ups: get-ups (G1-G3), call get-ups
// (C1-C3) and injured moves (J1-J4).
extern const MoveDescriptor g_HitGroundMove;        // R1 knocked back on the ground
extern const MoveDescriptor g_HitAirMove;           // R2 hit while airborne
extern const MoveDescriptor g_ShoveMove;            // R3 shoved off the ball
extern const MoveDescriptor g_HitMove;              // R4 hit on the ground
extern const MoveDescriptor g_DribbleStumbleMove;   // R5
extern const MoveDescriptor g_PostUpStumbleMove;    // R6
extern const MoveDescriptor g_GetUpAMove;           // G1 root turned to its up axis
extern const MoveDescriptor g_GetUpBMove;           // G2 root turned to its forward axis
extern const MoveDescriptor g_GetUpCMove;           // G3 root turned to its down axis
extern const MoveDescriptor g_CallGetUpMove;        // C1 while a whistle is pending
extern const MoveDescriptor g_ChargeGetUpMove;      // C2 after a charging call
extern const MoveDescriptor g_BlockGetUpMove;       // C3 after a blocking or shooting foul
extern const MoveDescriptor g_InjuredAMove;         // J1 lying
extern const MoveDescriptor g_InjuredBMove;         // J2-J4 the injury's animations 1-3
extern const MoveDescriptor g_InjuredCMove;
extern const MoveDescriptor g_InjuredDMove;

// A reaction's words in the move's parameter block; the rest keeps the fill.
struct ReactionParams {
    int32_t hitAngle;                     // body heading minus the hit direction, signed 16-bit
    Ptr32<const MoveDescriptor> followUp; // started by the end; null none
    float reactionTime;                   // seconds in a call get-up
    int32_t injuryAllowed;
    float injuredUntil;                   // simulation seconds
    int32_t keptWord;                     // the post-up move's same word
};
static_assert(sizeof(ReactionParams) == 24);
static_assert(sizeof(ReactionParams) <= sizeof(MoveParamBlock));
// The reaction words of a move state (its first six parameter words).
ReactionParams Mvs_GetReactionParams(const MoveState* move);
void Mvs_SetReactionParams(MoveState* move, const ReactionParams& params);
template <typename Edit>
void Mvs_EditReactionParams(MoveState* move, Edit edit)
{
    ReactionParams r = Mvs_GetReactionParams(move);
    edit(r);
    Mvs_SetReactionParams(move, r);
}

// One row of a hit table: the upper bound of the hit angle, the animation,
// the follow-up and the injured follow-up; the five-row tables also keep the
// times of events 17 and 20 and the root height at each (Mvs_InitAirHitTables).
struct HitTableRow {
    int32_t bound;
    int32_t animation;
    const MoveDescriptor* followUp;
    const MoveDescriptor* injuredFollowUp;
    float startTime;      // event 17, 0 without one
    float landTime;       // event 20
    float startHeight;    // cm, unscaled
    float landHeight;
};
constexpr int kHitTableRows9 = 9;
constexpr int kHitTableRows5 = 5;
extern const HitTableRow g_HitTable[kHitTableRows9];
extern const HitTableRow g_GroundHitTable[kHitTableRows9];
extern const HitTableRow g_GroundHitBallTable[kHitTableRows9];
extern const HitTableRow g_ShoveTable[kHitTableRows9];
extern HitTableRow g_AirHitBallTable[kHitTableRows5];
extern HitTableRow g_AirHitTableA[kHitTableRows5];
extern HitTableRow g_AirHitTableB[kHitTableRows5];

// The first row whose bound is at least the angle (the last catches the rest).
const HitTableRow* Mvs_LookupHitRow(const HitTableRow* table, int rows, int32_t hitAngle);
// The five-row table a hit in the air plays from.
const HitTableRow* Mvs_SelectAirHitTable(SimEntity* entity);

// Mvs_StartCollisionReaction (Moves.h): a hit in the air when airborne, else
// the ground hit; injures only when allowed.
// Out of a live drop step.
void Mvs_StartPostUpStumble(SimEntity* entity);

// The defender's fall to a crossover, one at a time in the whole game: the
// start does nothing while another defender falls (or the player is already
// reacting) and otherwise plays the ground fall of the side the ball left,
// then its get-up; the flag argument is unused. Active while the faller
// still runs the fall move; the reset (Mvs_Init) forgets him.
extern const MoveDescriptor g_CrossoverFallMove;
void Mvs_StartCrossoverFall(SimEntity* player, int flag);
int Mvs_IsCrossoverFallActive();
void Mvs_ResetCrossoverFall();

// The landing of a reaction animation: the motion adjustment back to its
// defaults and both layers at rate 1.
void Mvs_ResetFallTiming(SimEntity* entity);
// The animation-event form of it (the landing marker of a collision animation).
void Mvs_CollisionLand(SimEntity* entity, AnimRef ref, float time);
// Mvs_InitAirHitTables (MoveModules.h, called by Mvs_Init) fills the
// five-row tables' event times and heights.
