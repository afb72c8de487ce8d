// The ball advance: a ball handler deep in his backcourt brings the ball up
// against the defence at a pace chosen at the start, crossing over, dodging,
// calling an escort and asking for a pass when stuck, until he is a short,
// random distance past half court. At most one per possession.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;

struct BallAdvanceState {
    float dodgeTimer;           // s left of the current dodge
    float dodgeStart[3];        // where the current dodge began
    float startSpeed;
    float endSpeed;
    float rampTime;             // s
    float startTime;
    int32_t facingTarget;       // within 30 degrees of the bearing to the target
    int32_t push;
    int32_t settle;
    int32_t crossoverUsed;      // no crossover is to be made, or one was made
    float handOverLine;         // z * dir beyond which the advance ends
    float crossoverTime;        // -1 when not scheduled
    int32_t paceMode;           // 0, 1 slow build-up, 2 steady, 3 flat out
};

extern BallAdvanceState g_BallAdvance;
// Non-zero blocks new advances (the inbound code clears it).
extern int32_t g_BallAdvanceDone;
void Bhv_SetBallAdvanceDone(int32_t value);

extern const BehaviorDescriptor g_BhvBallAdvanceDesc;
extern const BehaviorDescriptor g_BhvEscortDesc;

// 1 when the advance toward the target started.
int Bhv_StartBallAdvance(SimEntity* handler, const float* target);
float Bhv_AdvancePace(SimEntity* handler, float now);
uint32_t Bhv_BallAdvanceUpdate(SimEntity* handler, BhvWord* data);
void Bhv_StartEscort(SimEntity* mate, SimEntity* handler);
uint32_t Bhv_EscortUpdate(SimEntity* mate, BhvWord* data);
// The ten-second help: the nearest team-mate in the frontcourt within 100 ft
// is asked for the pass.
void Bhv_AskFrontcourtMateForPass(SimEntity* handler);
