// The sideline coaches' moves: one-shot and held reactions, three stances of
// entry, middle and exit animations, the still stand between reactions and
// four turns on the spot. The coach reaction logic chooses them; the moves
// only play the animations and hand control back at their ends.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"

struct MoveDescriptor;
struct SimEntity;

extern const MoveDescriptor g_CoachReactionMove;
extern const MoveDescriptor g_CoachHeldReactionMove;
extern const MoveDescriptor g_CoachStanceMoveA;
extern const MoveDescriptor g_CoachStanceMoveB;
extern const MoveDescriptor g_CoachStanceMoveC;
extern const MoveDescriptor g_CoachStandMove;
extern const MoveDescriptor g_CoachQuarterTurnPosMove;
extern const MoveDescriptor g_CoachQuarterTurnNegMove;
extern const MoveDescriptor g_CoachHalfTurnNegMove;
extern const MoveDescriptor g_CoachHalfTurnPosMove;

// 1: a stance starts with its middle animation. Every starter sets it just
// before its move starts.
extern int32_t g_CoachStanceSkipEntry;


// Starters: 1 started, 0 refused (the coach's move is locked).
int Mvs_StartCoachReaction(SimEntity* coach);
int Mvs_StartCoachHeldReaction(SimEntity* coach);
int Mvs_StartCoachStanceA(SimEntity* coach);
int Mvs_StartCoachStanceB(SimEntity* coach);
int Mvs_StartCoachStanceC(SimEntity* coach);
int Mvs_ResumeCoachStanceA(SimEntity* coach);
int Mvs_ResumeCoachStanceC(SimEntity* coach);
int Mvs_StartCoachQuarterTurnPos(SimEntity* coach);
int Mvs_StartCoachQuarterTurnNeg(SimEntity* coach);
int Mvs_StartCoachHalfTurnPos(SimEntity* coach);
int Mvs_StartCoachHalfTurnNeg(SimEntity* coach);

// The stand move at once, even from a locked move, without the old move's end.
int Mvs_ForceCoachStand(SimEntity* coach);
int Mvs_IsCoachTurnMove(const SimEntity* coach);
// Lets the next entity step replace the coach's move.
void Mvs_UnlockCoachMove(SimEntity* coach);
// The turn animation for the bearing to the destination minus the facing
// (signed), or none within an eighth of a turn.
const MoveDescriptor* Mvs_PickCoachTurnMove(int32_t difference);

void Mvs_CoachReactionStartFunction(SimEntity* coach);
void Mvs_CoachNoUpdate(SimEntity* coach);
void Mvs_CoachReactionEndFunction(SimEntity* coach, AnimRef ref, int first, int second);
void Mvs_CoachHeldReactionUpdateFunction(SimEntity* coach);
void Mvs_CoachHeldReactionEndFunction(SimEntity* coach, AnimRef ref, int first, int second);
void Mvs_CoachStanceAStartFunction(SimEntity* coach);
void Mvs_CoachStanceAUpdateFunction(SimEntity* coach);
void Mvs_CoachStanceAEndFunction(SimEntity* coach, AnimRef ref, int first, int second);
void Mvs_CoachStanceBStartFunction(SimEntity* coach);
void Mvs_CoachStanceBUpdateFunction(SimEntity* coach);
void Mvs_CoachStanceBEndFunction(SimEntity* coach, AnimRef ref, int first, int second);
void Mvs_CoachStanceCStartFunction(SimEntity* coach);
void Mvs_CoachStanceCUpdateFunction(SimEntity* coach);
void Mvs_CoachStanceCEndFunction(SimEntity* coach, AnimRef ref, int first, int second);
void Mvs_CoachStandStartFunction(SimEntity* coach);
void Mvs_CoachStandUpdateFunction(SimEntity* coach);
void Mvs_CoachStandEndFunction(SimEntity* coach, AnimRef ref, int first, int second);
void Mvs_CoachTurnStartFunction(SimEntity* coach);
