// Moves that play one given animation: the one-shot and the steered
// animation moves any behaviour starts, the pace-matched gesture of a ball
// holder, and the scripted animation of the game-flow sequences and the
// cheerleaders. Also the facing-and-distance factor of the heuristics and the
// two pace measures the pace-matched moves share.
#pragma once

#include <cstdint>

#include "Game/moves/Moves.h"
#include "Game/sim/SimEntities.h"

struct SimEntity;

// stateFlags bit 29: the caller wants the steered animation to go on.
constexpr uint64_t kStateSteeredAnim = 1ull << 29;

// The one-shot and scripted moves' parameters: words 0 and 1, the rest filler.
struct AnimMoveParams {
    float rate;
    Ptr32<const uint32_t> anim;   // AnimRef
};
static_assert(sizeof(AnimMoveParams) == 8);

extern const MoveDescriptor g_PlayAnimationMoveDesc;
extern const MoveDescriptor g_SteeredAnimationMoveDesc;
extern const MoveDescriptor g_PaceMatchedMove;
extern const MoveDescriptor g_ScriptedAnimMove;

// Plays the animation once on both layers at the rate, replacing whatever
// runs (its lock is cleared first, its end is not called); locked, with
// stateFlags bit 28, until marker 18 passes or the animation ends. 1.
int Mvs_StartPlayAnimation(SimEntity* entity, AnimRef animation, float rate);
// Plays the animation while the entity keeps steering, until the caller
// clears kStateSteeredAnim. 1 when the steered move runs afterwards (also
// when it already ran: nothing changes then); 0 while the move is locked.
int Mvs_StartSteeredAnimation(SimEntity* entity, AnimRef animation);
// Starts the move (the steered animation or a move built on its update) on
// the animation with stateFlags bit 29 set; 0 when the move cannot start.
int Mvs_StartSteeredMove(SimEntity* entity, const MoveDescriptor* move, AnimRef animation);
// 1 - angle curve(|angle to the attacked basket - facing|) x, when given,
// distance curve(distance to that basket). Curves are flat outside their points.
float Mvs_EvalFacingDistanceFactor(const SimEntity* entity, const AnimCurve15* angleCurve,
                                   const AnimCurve15* distanceCurve);

void Mvs_PlayAnimationStart(SimEntity* entity);
void Mvs_PlayAnimationUpdate(SimEntity* entity);
void Mvs_PlayAnimationEnd(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_SteeredAnimationStart(SimEntity* entity);
void Mvs_SteeredAnimationUpdate(SimEntity* entity);

// The pace-matched move: the animation at the rate that matches the entity's
// running pace (0.75..2.0), then the requested move.
void Mvs_StartPaceMatchedAnim(SimEntity* entity, AnimRef animation);
// A ball holder's short gesture, one of three rows by the ball hand.
void Mvs_StartHolderGesture(SimEntity* entity);
// Only in the pace-matched move: back to the default move and its step at once.
void Mvs_CancelPaceMatchedMove(SimEntity* entity);
void Mvs_PaceMatchedStartFunction(SimEntity* entity);

// The scripted animation: always replaces the running move; holds the entity
// until marker 18 passes, bit 28 is cleared from outside or the animation
// ends, whose end runs the first behaviour of the stack once. 1 when started.
int Mvs_StartScriptedAnimation(SimEntity* entity, AnimRef animation, float rate);
void Mvs_ScriptedAnimEndFunction(SimEntity* entity, AnimRef ref, int first, int second);

// The entity's pace (cm/s): size scale x the second layer's rate x the root
// speed of its animation.
float Mvs_GetEntityPace(const SimEntity* entity);
// The animation's own pace over its first third of a second (cm/s); 0 when
// its root does not travel there.
float Mvs_GetAnimOpeningPace(AnimRef ref);
