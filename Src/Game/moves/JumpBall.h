// The jump ball: the jumpers' tip move (requested code 61), the official's
// toss (code 91) and the extra actors' posture changes (codes 92-94).
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"

struct SimBall;
struct SimEntity;
struct SimTeam;

struct JumpBallRecord {
    int32_t animation;
    float takeoffTime;           // s, event 19
    float topTime;               // s, event 6
    float landTime;              // s, event 20
    float handPoint[3];          // the right hand at the top from the root at the take-off, 10.16 cm lower
};
extern JumpBallRecord g_JumpBallRecords[2];

extern int32_t g_OpeningTipTaken;
extern SimTeam* g_OpeningTipWinner;

void Mvs_JumpBallStartFunction(SimEntity* entity);
void Mvs_JumpBallUpdateFunction(SimEntity* entity);
void Mvs_JumpBallTakeOff(SimEntity* entity, AnimRef ref, float time);
void Mvs_JumpBallReachTop(SimEntity* entity);
void Mvs_JumpBallLand(SimEntity* entity, AnimRef ref, float time);
void Mvs_JumpBallTipContact(SimEntity* tipper, SimBall* ball, uint32_t jointMask, float* point);
// The team-mate a tip goes to: the best reported one, else the first other
// on-court player of the tipper's team.
SimEntity* Mvs_ChooseTipReceiver(SimEntity* tipper);

void Mvs_JumpBallTossStartFunction(SimEntity* entity);
void Mvs_JumpBallTossUpdateFunction(SimEntity* entity);
// The release marker of the toss animation.
void Mvs_TossJumpBall();
// The toss peaks this high above the release: the tallest jumper less 24.384 cm.
float Mvs_GetJumpBallTossHeight();
void Mvs_PostureChangeStartFunction(SimEntity* entity);
void Mvs_PostureChangeEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
// The transition animation from one posture kind to another (0 for none).
int32_t Mvs_GetPostureTransition(int32_t from, int32_t to);
