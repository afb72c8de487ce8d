// Team tactics: the home and away tactics blocks and the set-play records.
#pragma once

#include <cstdint>

struct SimTeam;

struct TeamTactics {
    uint32_t flags;               // word 0: kTacFlag bits
    int32_t userControlled;       // 1 when a pad drives a player of the team
    int32_t playCall;
};

// Bit 1 of the flags word: the team won the ball deep in its own end, where
// a fast break (transition) may start; the offence's coach reads it.
constexpr uint32_t kTacFlagFastBreak = 1u << 1;

// A lineup slot's part in the running set play.
struct PlaySlot {
    uint32_t flags;               // bit 0: a behaviour owns the player, the set play skips him
    int32_t status;               // running, ready, finished (4) or dropped
};
constexpr uint32_t kPlaySlotOwned = 0x1;

struct PlayState {
    int32_t state;
    PlaySlot slots[6];            // by the players' slot numbers 1-5
};

extern TeamTactics g_HomeTactics;
extern TeamTactics g_AwayTactics;

void Tac_ClearPlayCall(SimTeam* team);

struct SimPlayer;

extern float g_TacInboundTime;   // seconds the inbound set-up has run

// Team AI's part of the referees' transitions.
void Tac_PrepareFreeThrows();
void Tac_OnPossessionSwitch(SimTeam* defence);
void Tac_LeaveInboundSetup();
void Tac_ResetForRestart(SimTeam* team);
// The nearest player of the other team, or none.
SimPlayer* Tac_FindNearestOpponent(const SimPlayer* player, const SimPlayer* excluded);
// The nearest and second-nearest opponents guarding the player (each 0 when
// missing; second may be null): how many were found.
int Tac_FindNearestDefenders(const SimPlayer* player, SimPlayer** nearest, SimPlayer** second);
// 1 when the player's pass openness exceeds the threshold.
int Tac_IsOpenForPass(int ignored, const SimPlayer* player, float threshold);
// The defender the opposing tactics assign to the player, or none.
SimPlayer* Tac_GetAssignedDefender(const SimPlayer* player);
// 1 when a team has a timeout or substitution request.
int Sub_IsRequestPending();

// Clears the defensive help record of the player's AI record.
void Tac_ResetDefenderState(SimPlayer* player);

// Seconds left to shoot: the shot clock or the game clock, whichever ends
// first; without the shot-clock rule the game clock, at most 35.
float Tac_GetTimeToShoot();
// 1 when the team's current play has any of the mask bits in its flags.
int Tac_PlayCallHasFlags(const SimTeam* team, uint32_t mask);

// Non-zero when the injury decision skips its state and clock gates.
int Tac_GetInjuryOverride();
// 0 when the player cannot be evaluated for replacement.
int Sub_EvaluatePlayer(const SimPlayer* player, float threshold);
// The inbound set-up starts over (after a five-second call).
void Tac_ResetInbound();
