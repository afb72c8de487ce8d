// Behaviours outside ordinary play: the gathering around an injured player,
// the room a user's players give at a loose ball or an inbound, the reaction
// a player asks for a moment after a basket or a foul, and the practice
// stances of a practice without rules.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/BhvTypes.h"

struct SimEntity;
struct SimPlayer;

// Control flags (word 2 of the control record).
constexpr uint32_t kConFlagInjuryGathering = 0x100;
constexpr uint32_t kConFlagUserHelp = 0x8;

constexpr int32_t kReactionCelebration = 3;    // after a made basket

extern const BehaviorDescriptor g_BhvInjuryApproachDesc;
extern const BehaviorDescriptor g_BhvInjuryWatchDesc;
extern const BehaviorDescriptor g_BhvUserFaceBasketDesc;
extern const BehaviorDescriptor g_BhvUserGiveInboundRoomDesc;
extern const BehaviorDescriptor g_BhvDelayedReactionDesc;
extern const BehaviorDescriptor g_BhvPracticeOffenseDesc;
extern const BehaviorDescriptor g_BhvPracticeDefenseDesc;

// The injured player's team-mates (he included) walk over, the opponents
// watch; only while play stops for the injury.
void Bhv_StartInjuryGathering(SimPlayer* player);
uint32_t Bhv_InjuryApproachUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_InjuryWatchUpdate(SimEntity* entity, BhvWord* data);
void Bhv_InjuryGatheringEnd(SimEntity* entity, BhvWord* data);

// The help for user-controlled players.
void Bhv_StartUserFaceBasket(SimPlayer* player);
void Bhv_StartUserGiveInboundRoom(SimPlayer* player);
// 0 when the ball is loose and the player is a user-controlled on-court
// defender within 91.44 cm of it; 1 otherwise.
int Bhv_IsUserDefenderNearLooseBall(const SimPlayer* player);
uint32_t Bhv_UserFaceBasketUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_UserGiveInboundRoomUpdate(SimEntity* entity, BhvWord* data);
void Bhv_UserInboundHelpEnd(SimEntity* entity, BhvWord* data);

// Unless it already runs: the stack cleared and the practice behaviour pushed.
void Bhv_StartPracticeOffense(SimPlayer* player);
void Bhv_StartPracticeDefense(SimPlayer* player);
uint32_t Bhv_PracticeOffenseUpdate(SimEntity* entity, BhvWord* data);
uint32_t Bhv_PracticeDefenseUpdate(SimEntity* entity, BhvWord* data);
