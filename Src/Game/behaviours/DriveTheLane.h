// Drive the lane: a ball handler goes straight at the basket his team
// attacks (and, close enough, up for a dunk or a layup, or over to the drive
// finish when a defender steps in), a team-mate without the ball cuts to the
// rim, and in the alley-oop form cuts for a lob with his hands up. With the
// drive family's shared decisions: the defender ahead, whether the driver
// notices a defender in his way, and the dish.
#pragma once

#include <cstdint>

#include "Game/behaviours/BhvServices.h"
#include "Game/behaviours/BhvStack.h"

struct SimEntity;
struct SimPlayer;

// Data words of the entry.
enum : int {
    kDriveStartTime = 0,
    kDriveFinishDistance = 1,
    kDriveDirection = 2,          // 2, 3, 4: unit vector toward the basket at the start
    kDriveStanceDeadline = 6,
    kDriveFlags = 8,
};
constexpr uint32_t kDriveFlagAlleyOop = 0x1;
constexpr uint32_t kDriveFlagStance = 0x2;
constexpr uint32_t kDriveFlagTurnFirst = 0x4;
constexpr uint32_t kDriveFlagPauseAfter = 0x8;

extern const float g_DriveNoticeChance[7][2];
extern const float g_DriveNoticeAngle[7][2];
extern const float g_DriveMaxTurnAngle[7][2];
extern const float g_DriveGiveUpThreshold[9][2];
extern const float g_DishPassAngle[8][2];
extern const float g_AlleyOopCutAngleSpeed[4][2];
extern const float g_AlleyOopCutDistSpeed[2][2];
extern const float g_FinishReachFactor[3][2];

int Bhv_CanStartDriveTheLane(SimEntity* entity, int32_t alleyOop);
// The nearest opponent inside his 135-degree view who faces him, or null;
// his distance (+infinity for none) to outDistance.
SimEntity* Bhv_FindDefenderAhead(SimEntity* entity, float* outDistance);
int Bhv_DriveNoticesDefender(SimEntity* entity);
// An opponent stands in his way to the rim, as the driver would notice one
// (without the draw).
int Bhv_IsRimBlocked(const SimEntity* entity);
// 1 when the driver should dish to the team-mate written to outMate.
int Bhv_DriveShouldDish(SimEntity* entity, SimEntity** outMate);

// The pieces the drive family shares.
// The distance from the basket inside which a ball handler goes up: from his
// Dunk Range, with one draw of the reach factor when the reach is beyond the
// base.
float Bhv_GetDriveFinishDistance(SimEntity* entity);
// The unit vector (x, 0, z) from him toward the basket his team attacks,
// into three words.
void Bhv_StoreDriveDirection(const SimEntity* entity, BhvWord* out);
// How far he still is from the basket along the stored drive direction.
float Bhv_GetDriveDistanceLeft(const SimEntity* entity, const BhvWord* direction);
// A computer-driven player (or one the game has taken over) is moved by his
// behaviours: the move system follows them, not the idle.
void Bhv_LetBehaviourDriveMoves(SimEntity* entity);
// Runs at the basket the offence attacks, sprinting when he faces it.
void Bhv_RunAtBasket(SimEntity* entity);
// The open team-mate with the best shot chance of at least minChance (the
// earlier one on a tie), or null.
SimPlayer* Bhv_FindDishTarget(SimEntity* entity, float minChance);
