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

extern TeamTactics g_HomeTactics;
extern TeamTactics g_AwayTactics;

// No play runs for the team any more (changes of possession, dead balls).
void Tac_ClearPlayCall(SimTeam* team);
// The team plays zone set 0..6, or leaves its zone with -1.
void Tac_SetZone(TeamTactics* tactics, SimTeam* team, int32_t zone, int32_t flag);
// 1 when a player holds the ball and is in his shot motion.
int Ball_IsHolderInShotMotion();

// Team AI's part of the referees' transitions.
void Tac_OnPossessionSwitch(SimTeam* defence);
// The restart after a period break: the team's pending substitutes come in.
void Tac_ResetForRestart(SimTeam* team);

// Clears the defensive help record of the player's AI record.
void Tac_ResetDefenderState(SimPlayer* player);

// Non-zero when the injury decision skips its state and clock gates.
int Tac_GetInjuryOverride();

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

// Rating n of the player (the effective rating with his roster byte as base).
int32_t Tac_GetRating(const SimPlayer* player, int32_t rating);

// Seconds left to shoot: the shot clock or the game clock, whichever ends
// first; without the shot-clock rule the game clock, at most 35.
float Tac_GetTimeToShoot();
// 1 when the team's current play has any of the mask bits in its flags.
int Tac_PlayCallHasFlags(const SimTeam* team, uint32_t mask);
// How urgently the team must score, 0..1; the team's Game Tempo goes to
// outTempo when given.
float Tac_GetTeamUrgency(const SimTeam* team, float* outTempo);
// min(value x the urgency scale of the player's team, 1).
float Tac_ScaleByUrgency(const SimPlayer* player, float value);
// The opponents guarding the player, nearest first (either out may be
// null): how many, 0..2.
int Tac_FindNearestDefenders(const SimPlayer* player, SimPlayer** nearest, SimPlayer** second);
// The opponents guarding the player closely (the closely-guarded test).
int Tac_CountGuardingDefenders(const SimPlayer* player);
// The nearest player of the other team other than the excluded one, or none.
SimPlayer* Tac_FindNearestOpponent(const SimPlayer* player, const SimPlayer* excluded);
// The opponent whose set assignment names the player's lineup slot.
SimPlayer* Tac_FindAssignedDefender(const SimPlayer* player);
// 1 when the defender stands in the attacker's path to the basket (the
// narrow or the wide cone; skipAirborne: a defender in the air for a shot
// does not count).
int Tac_IsDefenderInPath(const SimPlayer* attacker, const SimPlayer* defender, int narrow, int skipAirborne);
int Tac_CountDefendersInPath(const SimPlayer* attacker);
// How open the player is for a pass from the ball's holder, 0..1.
float Tac_GetPassOpenness(const SimPlayer* player);
// 1 when the player is in bounds and his pass openness exceeds the threshold.
int Tac_IsOpenForPass(int ignored, const SimPlayer* player, float threshold);
int Tac_AnyTeammateOpen(const SimPlayer* player);
SimPlayer* Tac_FindMostOpenTeammate(const SimPlayer* passer);
float Tac_ScorePassTo(const SimPlayer* passer, const SimPlayer* receiver);
SimPlayer* Tac_FindBestPassTarget(const SimPlayer* passer, float* outScore);
SimPlayer* Tac_ChoosePassReceiver(const SimPlayer* passer);
int Tac_ShouldPassTo(const SimPlayer* passer, const SimPlayer* receiver);
int Tac_ShouldShoot(const SimPlayer* player);
int Tac_ShouldPushTheBall(const SimPlayer* player);
int Tac_CanPostUp(const SimPlayer* player);
// The ball handler's next action; the best-placed team-mate (by shot
// chance) goes to outTarget (may be null).
int32_t Tac_ChooseBallHandlerAction(SimPlayer* player, SimPlayer** outTarget, int allowDrive);
// The ball handler's style, 8 or 9.
int32_t Tac_RollBallHandlerStyle(const SimPlayer* player);

// The option table's rows (action ids) in their present order.
void Tac_GetOptionOrder(int32_t* outActions);
