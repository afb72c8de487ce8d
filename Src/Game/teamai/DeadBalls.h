// Dead balls, inbounds and transition runs: when play stops the team
// tactics line both teams up for the free throws or give the offence its
// inbound formation; when the offence wins the ball the coach may start a
// fast break or, against a full-court press, a press break, and the tactics
// give each attacker his lane or route. Everything lives in one static
// block, g_TacState, that the coach, the referees, the camera and the
// two-actor scenes read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/teamai/TeamAiServices.h"
#include "Platform/ee/ee_memory.h"

struct SimEntity;
struct SimPlayer;
struct SimTeam;

// One attacker's part of a fast break or a press break (by lineup slot).
struct TacRunner {
    int32_t route;                // kTacRoute..., 0 none
    float effectiveDistance;      // cm to the basket, weighed by his speed
    float startX;                 // cm, where he stood when the break began
    int32_t started;              // his run behaviour has been started
    int32_t leads;                // handed to the run behaviour
};
static_assert(sizeof(TacRunner) == 5 * 4);

constexpr int kTacRunners = 5;
constexpr int kTacInboundSpotCount = 4;

struct TacState {
    float livePlayTime;           // s of live play since the last dead ball (the coach keeps it)
    int32_t fastBreakPhases;      // bits 0..2: phases the fast-break runs reported
    int32_t pressBreakPhases;     // the same for the press-break runs
    TacRunner fastBreak[kTacRunners];
    TacRunner pressBreak[kTacRunners];
    float inboundTime;            // s spent in the current inbound
    int32_t inboundSceneFlag;     // 0: the inbound scene is still to be started
    int32_t inboundReady;         // the inbound is set up
    int32_t inboundMirrorX;       // the inbound spot has x < 0
    int32_t inboundMirrorZ;       // the offence attacks towards negative z
    Ptr32<float> inboundSpots;    // four positions (x, y, z cm): the buffer below
    Ptr32<SimPlayer> sceneMateA;  // free-throw lane players of offence spots 3, 4, 2, 1
    Ptr32<SimPlayer> sceneMateB;
    Ptr32<SimPlayer> sceneMateD;
    Ptr32<SimPlayer> sceneMateC;
    int32_t deadBallSetDone;      // 1 after the dead-ball pass until play goes live
    float inboundSpotBuffer[kTacInboundSpotCount * 3];
};
static_assert(offsetof(TacState, fastBreak) == 3 * 4);
static_assert(offsetof(TacState, inboundTime) == 53 * 4);
static_assert(offsetof(TacState, inboundSpots) == 58 * 4);
static_assert(offsetof(TacState, deadBallSetDone) == 63 * 4);
static_assert(sizeof(TacState) == 64 * 4 + 48);

extern TacState g_TacState;

// Fast-break routes (the run behaviour's starting states).
enum : int32_t {
    kTacRoutePointAway = 1,       // the slot-1 player without the ball, away from the middle
    kTacRoutePointMiddle = 2,     // the same in the middle
    kTacRoutePointBall = 3,       // the slot-1 player with the ball
    kTacRouteLanePositive = 5,    // the lane on the +x side
    kTacRouteLaneNegative = 7,    // the lane on the -x side
    kTacRouteFirstTrailer = 9,
    kTacRouteSecondTrailer = 10,
    kTacRouteFirstPress = 14,     // press-break routes: 13 + lineup slot
};

// Everyone stops what he did; the free-throw lane is lined up.
void Tac_UpdateDeadBall();
// The offence's inbound formation for the referees' inbound spot.
void Tac_SetupInbound(SimTeam* offence);

void Tac_StartFastBreak();
void Tac_StartPressBreak();
// The run behaviour and everything above it leave the stacks of the team's
// players who are neither passing nor receiving a pass.
void Tac_EndFastBreakRuns(SimTeam* team);
void Tac_EndPressBreakRuns(SimTeam* team);
