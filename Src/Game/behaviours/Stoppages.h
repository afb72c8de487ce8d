// Stoppages and restarts: while the referees stop play every on-court player
// waits and walks to the restart spot the move system chooses; a long
// stoppage or the coach AI sends whole teams to their huddle spots beside
// the benches; the restart releases them.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct SimEntity;
struct SimPlayer;
struct SimTeam;

struct StoppageState {
    int32_t over;                 // set once the stoppage has lasted its length
    float timer;                  // s since it began
    int32_t teamResetOnTimer;     // the teams go to their spots after 3.5 s
};
extern StoppageState g_StoppageState;

struct TeamSpot {
    float x;
    float z;
    int32_t heading;              // 16-bit angle
};

constexpr int kTeamSpots = 5;
constexpr int kHuddleAnimations = 2;

struct TeamSpots {
    int32_t teamReset;            // set by the team reset, cleared when the stoppage ends
    int32_t huddleAnimations[kHuddleAnimations];
    int32_t huddleCount;
    TeamSpot spots[2][kTeamSpots];   // home, away
};
extern TeamSpots g_TeamSpots;

// The players the violation and foul events mark: pair A walks to side -1,
// pair B to side +1.
extern SimPlayer* g_StoppagePairA[2];
extern SimPlayer* g_StoppagePairB[2];

extern const BehaviorDescriptor g_BhvStoppageWaitDesc;

// 1 while the restart mode a stoppage switches on lasts.
int Bhv_IsStoppageActive();
float Bhv_GetStoppageTime();
int Bhv_AreTeamPlayersAtSpots(const SimTeam* team);
void Bhv_PlaceTeamAtSpots(SimTeam* team);
void Bhv_StartStoppageWait(SimPlayer* player);
uint32_t Bhv_StoppageWaitUpdate(SimEntity* entity, BhvWord* data);
// -1, 0 or +1.
int32_t Bhv_GetRestartSide(const SimEntity* entity);
void Bhv_SetPlayersControlFlags(uint32_t mask);
void Bhv_SendPlayerToTeamSpot(SimPlayer* player, int team, int index);
void Bhv_ReleasePlayerFromSpot(SimPlayer* player);
void Bhv_MarkPlayerPairA(SimPlayer* player);
void Bhv_MarkPlayerPairB(SimPlayer* player);
void Bhv_ClearMarkedPlayers();
