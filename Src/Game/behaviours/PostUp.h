// Post-up play of a computer-controlled post player: posting up without the
// ball (take position near the post spot and call for it), posting up with
// the ball (back down, turn and shoot, fade away, dunk, pass out of the post
// or out of a double team, give the post up), and the three post moves the
// decision starts. The two post-up behaviours hand over to each other as the
// ball comes and goes, carrying the count of passes out of the post.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct AiRecord;
struct SimEntity;
struct SimPlayer;

extern const BehaviorDescriptor g_BhvPostUpDesc;
extern const BehaviorDescriptor g_BhvPostUpWithBallDesc;
extern const BehaviorDescriptor g_BhvPostBackDownDesc;
extern const BehaviorDescriptor g_BhvPostTurnDesc;
extern const BehaviorDescriptor g_BhvPostStepOutDesc;

// Data words of both post-up behaviours.
enum : int {
    kPostSpot = 0,          // 0-2
    kPostTarget = 3,        // 3-5
    kPostRadius = 6,
    kPostDeadline = 7,
    kPostBallTime = 8,      // 0 until the ball reached him in the post
    kPostSavedShootNow = 9, // his thresholds of heuristic slots 6 and 8 before the post-up
    kPostSavedCreate = 10,
    kPostLimitTime = 11,    // without the ball: script handed on; with it: the no-progress limit (0 none)
    kPostPassTimer = 12,    // a pass out of a double team is allowed from then (-inf: not pending)
    kPostArrived = 13,
    kPostInsist = 14,       // keep the ball rather than pass out
    kPostPassCount = 15,
    kPostAttachTime = 16,
    kPostCandidate = 17,    // the cached team-mate to pass to
    kPostCandidateScore = 18,
    kPostCoveredDistance = 19,
};

// Data words of the back-down behaviour.
enum : int {
    kBackDownPushHeading = 0,
    kBackDownStart = 1,     // 1-3
    kBackDownLeaving = 4,
    kBackDownMayPass = 5,
    kBackDownMayDrive = 6,
    kBackDownMayReverse = 7,
};

// What Bhv_CheckPostUpContinue answers.
enum : int {
    kPostContinue = 0,
    kPostFinishRole = 4,
    kPostHandScriptOn = 5,
};

// The post-up with the ball at the spot {x, y, z, radius}: 1 when pushed, 0
// when his dribble is already picked up.
int Bhv_StartPostUpWithBall(SimEntity* entity, int32_t passCount, const float* spot);
// The post-up without the ball at the spot {x, y, z, radius}.
void Bhv_StartPostUp(SimEntity* entity, int32_t passCount, const float* spot);
// The set play's post-up command: the post-up at the spot, the mode as its
// pass count (the speed is the post-up's own).
void Bhv_StartPostUpAtSpot(SimPlayer* player, int32_t mode, const float* spot, float speed);
void Bhv_PostUpBallAttached(SimEntity* entity, BhvWord* data);
// 1 when pushed; 0 when it already runs.
int Bhv_StartPostBackDown(SimEntity* entity);
int Bhv_StartPostTurn(SimEntity* entity);

int Bhv_IsPostingUp(const AiRecord* ai);
// 1 while he runs the back-down or either turn behaviour.
int Bhv_IsInPostMove(const SimEntity* entity);
// Seconds since the ball reached him in the post, -1 when it has not or he
// does not post up.
float Bhv_GetPostBallTime(const SimEntity* entity);
// kPostContinue, kPostFinishRole or kPostHandScriptOn.
int Bhv_CheckPostUpContinue(SimPlayer* player, int32_t passCount, int32_t arrived, float deadline);

// The draws of the post-up.
int Bhv_DrawPostInsist(SimPlayer* player);
// 0 and 2 the two sides, 1 straight (only when allowed).
int Bhv_ChoosePostTurnSide(SimPlayer* player, int allowStraight);
int Bhv_ChoosePostBackDownSide(SimPlayer* player);
int Bhv_DrawPostReverse(SimPlayer* player);

uint32_t Bhv_PostUpUpdate(SimEntity* entity, BhvWord* data);
void Bhv_PostUpEnd(SimEntity* entity, BhvWord* data);
uint32_t Bhv_PostUpWithBallUpdate(SimEntity* entity, BhvWord* data);
void Bhv_PostUpWithBallEnd(SimEntity* entity, BhvWord* data);
uint32_t Bhv_PostBackDownUpdate(SimEntity* entity, BhvWord* data);
void Bhv_PostBackDownEnd(SimEntity* entity, BhvWord* data);
uint32_t Bhv_PostTurnUpdate(SimEntity* entity, BhvWord* data);
