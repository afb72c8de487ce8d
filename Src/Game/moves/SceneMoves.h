// The small moves of stoppages and two-actor scenes: a scene animation, a
// first-layer and a full-body animation, idle and wait variations (and a
// second idle family for the scripted sequences), and the whistle reaction a
// player plays when play stops, chosen by his situation and mood. Each start
// operation fills the module's values and starts its move at once.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"

struct SimEntity;

constexpr int kIdleVariations = 8;
constexpr int kWaitVariations = 6;
constexpr int kWaitVariationsShort = 3;
extern const int32_t g_IdleVariationAnims[kIdleVariations];
extern const int32_t g_IdleVariationAnimsB[kIdleVariations];
extern const int32_t g_WaitVariationAnims[kWaitVariations];
extern const int32_t g_WaitVariationAnimsShort[kWaitVariationsShort];

constexpr int kWhistleReactionLists = 29;
extern const MoveAnimList g_WhistleReactionLists[kWhistleReactionLists];

// The whistle reaction's parameters.
struct WhistleReactionParams {
    Ptr32<const uint32_t> anim;   // AnimRef
    float easeDuration;           // s
    float startRate;
    float startTime;              // s
    int32_t easeFlag;
};

extern const MoveDescriptor g_SceneAnimMove;
extern const MoveDescriptor g_FirstLayerAnimMove;
extern const MoveDescriptor g_IdleVariationMove;
extern const MoveDescriptor g_WaitVariationMove;
extern const MoveDescriptor g_IdleVariationMoveB;
extern const MoveDescriptor g_FullBodyAnimMove;
extern const MoveDescriptor g_WhistleReactionMove;

// A scene actor's animation move: flags 1 first turns the root's (0, -1, 0)
// direction into the body heading. Its end tells the two-actor scene; 1 when
// it started.
int Mvs_StartAnimationMove(SimEntity* entity, AnimRef animation, int32_t flags, float rate);
// Callers set kMoveFlagScene first; the move lasts while it stays set.
void Mvs_StartFirstLayerAnim(SimEntity* entity, AnimRef animation, float rate);
void Mvs_StartFullBodyAnim(SimEntity* entity, AnimRef animation, float rate);
// Index 0-7, or -1 for a draw.
void Mvs_StartIdleVariation(SimEntity* entity, int32_t index);
void Mvs_StartWaitVariation(SimEntity* entity, int32_t shortTable);
// A post-game idle: a winner's (won 1) or a loser's wait variation.
void Mvs_StartPostGameIdle(SimEntity* entity, int won);
int Mvs_IsInPostGameIdle(const SimEntity* entity);
// Mood -1, 0 or +1; 1 when the move started.
int Mvs_StartWhistleReaction(SimEntity* entity, int32_t mood);
int Mvs_IsInWhistleReaction(const SimEntity* entity);
void Mvs_SetStoppageHold(int32_t hold);
int32_t Mvs_IsStoppageHold();
// The last choices, for whoever plays along.
AnimRef Mvs_GetLastIdleVariation();
AnimRef Mvs_GetLastWaitVariation();
AnimRef Mvs_GetWhistleReactionAnim();

void Mvs_SceneAnimStartFunction(SimEntity* entity);
void Mvs_SceneAnimUpdateFunction(SimEntity* entity);
void Mvs_SceneAnimEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_FirstLayerAnimStartFunction(SimEntity* entity);
void Mvs_ScriptedAnimUpdateFunction(SimEntity* entity);
void Mvs_FirstLayerAnimEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_IdleVariationStartFunction(SimEntity* entity);
void Mvs_IdleVariationEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_WaitVariationStartFunction(SimEntity* entity);
void Mvs_IdleVariationBStartFunction(SimEntity* entity);
void Mvs_IdleVariationBUpdateFunction(SimEntity* entity);
void Mvs_IdleVariationBEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_FullBodyAnimStartFunction(SimEntity* entity);
void Mvs_WhistleReactionStartFunction(SimEntity* entity);
void Mvs_WhistleReactionUpdateFunction(SimEntity* entity);
void Mvs_WhistleReactionEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
