// Team tactics: the per-team tactics record the coach keeps (TeamTactics,
// 334 words; the word numbers are the names other modules use), and the
// tactical queries the behaviours, the set-play commands, the play caller
// and the coach ask about the ball.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/teamai/CoachData.h"
#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"
#include "Platform/ee/ee_memory.h"

struct PlayDefinition;
struct PlayerRecord;
struct SimPlayer;
struct SimTeam;

struct PlayerGameStats;

// Flags word bits.
constexpr uint32_t kTacFlagDoubleTeam = 1u << 0;
constexpr uint32_t kTacFlagPressureChanged = 1u << 2;

// The team plays zone set 0..6, or leaves its zone with -1.
void Tac_SetZone(TeamTactics* tactics, SimTeam* team, int32_t zone, int32_t flag);
// 1 when a player holds the ball and is in his shot motion.
int Ball_IsHolderInShotMotion();

// ---------------------------------------------------------------------------
// Tactics for behaviours. Every query takes on-court players; null players
// and teams without an opponent get the neutral answer (0, null, no).

// The ball handler's next action.
enum TacBallAction : int32_t {
    kTacActionDrive = 1,
    kTacActionFinish = 3,
    kTacActionDunkDrive = 4,
    kTacActionLayupDrive = 5,
    kTacActionPass = 6,
    kTacActionPostUp = 7,
};

// Play flags the queries read.
constexpr uint32_t kPlayCallQuickShot = 0x1;
constexpr uint32_t kPlayCallThree = 0x2;
constexpr uint32_t kPlayCallCloseLate = 0x4;
constexpr uint32_t kPlayCallCloseMid = 0x8;
constexpr uint32_t kPlayCallProtectLead = 0x10;

// min(value x the urgency scale of the player's team, 1).
float Tac_ScaleByUrgency(const SimPlayer* player, float value);
// The ball handler's style, 8 or 9.
int32_t Tac_RollBallHandlerStyle(const SimPlayer* player);

// The option table's rows (action ids) in their present order.
void Tac_GetOptionOrder(int32_t* outActions);
