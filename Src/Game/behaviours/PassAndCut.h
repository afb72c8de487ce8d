// The ball handler works the ball with one team-mate: give-and-go (hand off
// or pass and cut), the mate coming to the ball, the hand-off of a stuck
// handler, the step-away, and the handler who shifts near his spot until a
// partner is open.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvStack.h"

struct SimEntity;

extern const BehaviorDescriptor g_BhvGiveAndGoDesc;
extern const BehaviorDescriptor g_BhvComeToBallDesc;
extern const BehaviorDescriptor g_BhvStepAwayDesc;
extern const BehaviorDescriptor g_BhvHandlerPartnerDesc;

// Options of the give-and-go.
enum : int32_t {
    kGiveAndGoSlow = 1,
    kGiveAndGoSteady = 2,
    kGiveAndGoQuick = 3,
    kGiveAndGoFaceMate = 4,
    kGiveAndGoDribbleToMate = 5,
    kGiveAndGoShoot = 6,
    kGiveAndGoCut = 7,
};

int32_t Bhv_ChooseGiveAndGoOption(SimEntity* handler, SimEntity* mate);
// 1 for the options in which the mate should come to the ball (4 and 5).
int Bhv_StartGiveAndGo(SimEntity* handler, SimEntity* mate, int32_t continueFlag);
uint32_t Bhv_GiveAndGoUpdate(SimEntity* handler, BhvWord* data);
void Bhv_StartComeToBall(SimEntity* mate, SimEntity* passer);
int Bhv_IsComingToBall(const SimEntity* entity);
uint32_t Bhv_ComeToBallUpdate(SimEntity* mate, BhvWord* data);
// The set-play route's way out for a stuck ball handler; 1 when it started.
int Bhv_StartHandoffPass(SimEntity* handler);
void Bhv_StartStepAway(SimEntity* entity);
uint32_t Bhv_StepAwayUpdate(SimEntity* entity, BhvWord* data);
// 0 when it was already running.
int Bhv_StartHandlerPartner(SimEntity* handler, SimEntity* partner, SimEntity* nextPartner);
uint32_t Bhv_HandlerPartnerUpdate(SimEntity* handler, BhvWord* data);
