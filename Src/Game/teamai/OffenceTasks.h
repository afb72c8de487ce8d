// The offensive heuristic tasks: slot 1 attack the basket, slot 2 open for a
// shot, slot 6 shoot now, slot 8 create a shot and slot 20 isolation, with
// the helpers they share (range shooting, the crowding of the way to a point,
// the clock-and-score urgency, the post-up bias, the beaten defenders).
#pragma once

#include <cstdint>

struct HurPathZone;
struct SimPlayer;
struct SimTeam;

// Slots 1, 2, 6, 8 and 20.
float Hur_EvalDriveToBasket(SimPlayer* player);
float Hur_EvalOpenForShot(SimPlayer* player);
float Hur_EvalShootNow(SimPlayer* player);
float Hur_EvalCreateShot(SimPlayer* player);
float Hur_EvalIsolationTarget(SimPlayer* player);

float Hur_EvalRangeShooting(const SimPlayer* player);
// 0..1: how far the player stands ahead of the opponents toward the attacked
// end, his own man counting double.
float Hur_EvalBeatenDefenders(const SimPlayer* player);

// Flags of the path crowding.
constexpr uint32_t kHurPathAwayFromBasket = 0x1;   // only players farther than 121.92 cm from the basket
constexpr uint32_t kHurPathInverted = 0x2;         // 1 - the crowding
constexpr uint32_t kHurPathStanding = 0x4;         // the other players' motion ignored
constexpr uint32_t kHurPathCutOff = 0x8;           // an opponent may cut the path off
// The crowding 0..1 of the way from the player to the point by the other
// on-court players but the excluded one, through the lane shapes of
// team-mates and opponents (a null shape leaves that side out); the player
// runs it at `speed` cm/s.
float Hur_EvalPathCrowding(const SimPlayer* player, const SimPlayer* excluded, const float* target, uint32_t flags,
                           const HurPathZone* mates, const HurPathZone* opponents, float speed);
extern const HurPathZone g_HurPathZoneMates;
extern const HurPathZone g_HurPathZoneOpponents;

// -1..1: how much the clock and the score push the team (positive ahead).
float Hur_EvalClockUrgency(const SimTeam* team);
// The post moves the post player needs before he may score, by the rating
// difference of his post defender against him.
int32_t Hur_GetPostScoreBias(const SimPlayer* player);

// The debug overrides of the shoot-now task: a non-zero shot override
// replaces the team's shot bias; a negative clock-weight override lets the
// team's clock weight count.
extern float g_HurShootNowShotOverride;
extern float g_HurShootNowClockOverride;
