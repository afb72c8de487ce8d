// The move modules the move system reaches by name: the descriptors of the
// requested codes and of the locomotion records that switch into moves, the
// modules' initialisations, and the queries the locomotion selection asks.
// Modules still to come are least stand-ins (MoveStandIns.cpp): their
// descriptors keep the locomotion controller running and lock nothing.
#pragma once

#include <cstdint>

#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"

struct LocomotionHeightClass;

// Requested codes.
extern const MoveDescriptor g_PassMove;              // 1-5, 18-22
extern const MoveDescriptor g_AlleyOopPassMove;      // 6
extern const MoveDescriptor g_JumpShotMove;          // 8
extern const MoveDescriptor g_RimFinishMove;         // 9
extern const MoveDescriptor g_CrossoverMove;         // 14, the user crossover
extern const MoveDescriptor g_ScreenHoldMove;        // 28
extern const MoveDescriptor g_TipMove;               // 31
extern const MoveDescriptor g_LungeMove;             // 40
extern const MoveDescriptor g_DefenderReachMove;     // 41
extern const MoveDescriptor g_StealMove;             // 43
extern const MoveDescriptor g_BlockMoveDesc;         // 44
extern const MoveDescriptor g_ReboundJumpMove;       // 46, 49
extern const MoveDescriptor g_PushMove;              // 47
extern const MoveDescriptor g_JumpBallMove;          // 61
extern const MoveDescriptor g_InboundPassMove;       // 62
extern const MoveDescriptor g_FoulReactionMove;      // 87
extern const MoveDescriptor g_QuickReactionMove;     // 88
extern const MoveDescriptor g_SingleReactionMove;    // 89
extern const MoveDescriptor g_BasketReactionMove;    // 90
extern const MoveDescriptor g_JumpBallTossMove;      // 91
extern const MoveDescriptor g_PostureChangeMove;     // 92-94
// The hold after a catch, from which a pass is a one-touch pass.
extern const MoveDescriptor g_HoldBallMove;

// The moves standing locomotion records switch to.
extern const MoveDescriptor g_TurnInPlaceMove;
extern const MoveDescriptor g_StandMove;
extern const MoveDescriptor g_BallProtectMove;
extern const MoveDescriptor g_LaneStanceMoveA;
extern const MoveDescriptor g_LaneStanceMoveB;
extern const MoveDescriptor g_ReboundStanceMove;
extern const MoveDescriptor g_DefensiveStanceMove;
extern const MoveDescriptor g_GuardStanceMove;

// The modules' initialisations, in the order Mvs_Init runs them.
void Mvs_InitFreeThrowAim();
void Mvs_InitPassAnims();
void Mvs_InitCatch();
void Mvs_InitShotTables();
void Mvs_InitBlocks();
void Rbd_Init();
void Mvs_InitAirHitTables();
void Mvs_InitJumpBallRecords();
void Mvs_InitTurnInPlace();
void Mvs_InitDefenderReach();
void Mvs_InitLunge();
void Mvs_InitMoveAnimTables();
void Mvs_InitBallReach();
void Mvs_InitSpinTables();
void Mvs_InitStealTables();
void Mvs_InitScreens();
void Mvs_InitScreenPairs();
void Mvs_ClearAlleyOopMemory();
void Mvs_ResetGestureCounts();
// The free-throw aim's floor arrows go away (at shutdown).
void Mvs_HideFreeThrowArrows();

// A pass from the air with the requested code; 1 when it started.
int Mvs_StartJumpPassFromAir(SimEntity* entity, int32_t code);
void Mvs_SetOneTouchPasser(SimEntity* entity);
int Mvs_IsOneTouchPasser(const SimEntity* entity);

// Guarding queries of the defensive stances.
SimEntity* Mvs_GetGuardedAttacker(SimEntity* defender);
int Mvs_IsDefenderClose(const SimEntity* holder);
// The bearing to the other minus the entity's animation heading, signed; 0
// without another.
int32_t Mvs_GetBearingToEntity(const SimEntity* entity, const SimEntity* other);

// The celebration pickers: a class list for a scorer's celebration.
const LocomotionHeightClass* Mvs_PickAwayCelebrationList(SimEntity* entity);
const LocomotionHeightClass* Mvs_PickHomeCelebrationList(SimEntity* entity);
const LocomotionHeightClass* Mvs_PickSharedCelebrationList(SimEntity* entity);
