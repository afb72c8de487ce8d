// Team tactics: the home and away tactics blocks and the set-play records.
#pragma once

#include <cstdint>

#include "Game/teamai/CoachData.h"
#include "Game/teamai/SetPlays.h"
#include "Platform/ee/ee_memory.h"

struct PlayDefinition;
struct SimTeam;

struct TeamTactics {
    uint32_t flags;               // word 0: kTacFlag bits
    int32_t userControlled;       // 1 when a pad drives a player of the team
    int32_t playCall;
    // The coach's habits, from the coach data file or the settings.
    float crashBoards;            // word 2: "Crash Boards"
    float fastBreak;              // word 6: "Fast Break", 0..1
    int32_t pressSet;             // word 8: the set used to press (0, 1, 2, 4 or 5)
    int32_t pressMode;            // word 9: kPressMode*
    int32_t firstHalfPressWindow[2];   // words 10, 11: lowest and highest deficit to press at
    int32_t latePressWindow[2];   // words 12, 13: the same from the second half on
    float pressProbability;       // word 14: for press mode 3
    int32_t defensiveSet;         // word 15: the set now played
    int32_t previousSet;          // word 16: the set before the last change
    int32_t defaultSet;           // word 17: the team's half-court set
    int32_t furtherSets[2];       // words 18, 19
    int32_t alwaysPass;           // word 20: 1 when the ball handler always passes
    int32_t pressNow;             // press the current inbound full court
    Ptr32<PlayDefinition> calledPlay;   // the play a user called last
    int32_t zoneSet;              // 0..6 the zone set played, -1 none
    CoachStyle style;             // words 313-330
    int32_t teamStyle;            // 1: the team's own pass animations are open
};

// Bit 0 of the flags word: a double team is asked for.
constexpr uint32_t kTacFlagDoubleTeamRequest = 1u << 0;
// Bit 1 of the flags word: the team won the ball deep in its own end, where
// a fast break (transition) may start; the offence's coach reads it.
constexpr uint32_t kTacFlagFastBreak = 1u << 1;

extern TeamTactics g_HomeTactics;
extern TeamTactics g_AwayTactics;

// No play runs for the team any more (changes of possession, dead balls).
void Tac_ClearPlayCall(SimTeam* team);
// The team plays zone set 0..6, or leaves its zone with -1.
void Tac_SetZone(TeamTactics* tactics, SimTeam* team, int32_t zone, int32_t flag);
// 1 when a player holds the ball and is in his shot motion.
int Ball_IsHolderInShotMotion();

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
// Queues a bench player to replace the injured one (stand-in: nobody comes).
void Sub_ReplaceInjuredPlayer(SimPlayer* player);

// Clears the defensive help record of the player's AI record.
void Tac_ResetDefenderState(SimPlayer* player);

// Seconds left to shoot: the shot clock or the game clock, whichever ends
// first; without the shot-clock rule the game clock, at most 35.
float Tac_GetTimeToShoot();
// 1 when the team's current play has any of the mask bits in its flags.
int Tac_PlayCallHasFlags(const SimTeam* team, uint32_t mask);
// How urgently the team must score, 0..1; the team's Game Tempo goes to
// outTempo when given.
float Tac_GetTeamUrgency(const SimTeam* team, float* outTempo);
// The ball handler's style, 8 or 9.
int32_t Tac_RollBallHandlerStyle(const SimPlayer* player);

// Non-zero when the injury decision skips its state and clock gates.
int Tac_GetInjuryOverride();
// 0 when the player cannot be evaluated for replacement.
int Sub_EvaluatePlayer(const SimPlayer* player, float threshold);
// The inbound set-up starts over (after a five-second call).
void Tac_ResetInbound();
