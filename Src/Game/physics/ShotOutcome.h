// The outcome of a shot: one draw against the make chance decides made or
// missed, and the ball is then thrown exactly like a simulated candidate
// throw that went in (or stayed out) in the manner a randomly chosen style
// prefers. The candidates are ordinary flights of a copy of the ball in
// predict mode, aimed at random points around the rim.
#pragma once

#include <cstdint>

#include "Game/physics/Ball.h"
#include "Game/sim/SimEntities.h"

struct SimEntity;

constexpr int kShotCandidateCount = 24;
constexpr int kShotStyleCount = 11;

// One simulated throw, kept when its style prefers it.
struct ShotCandidate {
    float targetOffset[3];       // m from the rim centre
    float flightTime;            // s until the result
    int32_t rimCount;
    int32_t boardCount;
    float rimPosition[3];        // m, body position at the first rim contact
    float rimVelocityAfter[3];   // m/s
    float rimVelocityBefore[3];  // m/s
    float firstRimTime;
    float latestRimTime;
    float firstBoardTime;
    float latestBoardTime;
    float rimSpeedAfter;         // m/s, horizontal, just after the first rim contact
    int32_t direction;
    int32_t bank;
};

struct ShotSetup {
    int32_t active;
    int32_t bank;
    int32_t rimFinish;
    int32_t tip;
    SimBall ball;                // the ball at the setup, its physics the copy below
    BallPhysics physics;
    float launchPoint[3];        // m
    int32_t madeStyle;
    int32_t missStyle;
    int32_t direction;           // +1 or -1
    int32_t bearing;             // from the launch point to the basket
    float spread;
    float distance;              // m, horizontal, to the basket
    ShotCandidate made;
    ShotCandidate missed;
    int32_t madeCount;
    int32_t missedCount;
};

extern ShotSetup g_ShotSetup;

// The launchers; each answers the flight time (s).
float Phy_LaunchShot(SimEntity* shooter, SimBall* ball, int32_t direction, int bank, float makeChance,
                     float openChance);
float Phy_LaunchRimFinish(SimEntity* shooter, SimBall* ball, int32_t direction, int bank, float makeChance);
float Phy_LaunchTip(SimEntity* tipper, SimBall* ball, int32_t direction, float makeChance);
// No candidates: straight at the rim centre plus a lateral offset drawn
// between low and high (cm, either order).
float Phy_LaunchFreeThrow(SimEntity* shooter, SimBall* ball, int32_t direction, float low, float high);

// The steps of a launch.
void Phy_SetupShot(SimBall* ball, const BallPhysics* physics, int bank, int rimFinish, int tip, int32_t direction);
void Phy_SearchShotCandidates(int count);
void Phy_EndShotSetup();
// With a target offset (m) the ball is thrown at it (a candidate); without,
// the draw against the make chance picks the kept candidate to follow.
float Phy_DecideAndLaunchShot(SimBall* ball, const float* targetOffset, int bank, int rimFinish, int tip,
                              int32_t direction, float makeChance);
void Phy_PickShotStyles(int32_t* madeStyle, int32_t* missStyle, int rimFinish, int tip, float distanceFeet);
// 1 when the style prefers candidate a to the held b.
int Phy_IsBetterShotCandidate(int32_t style, const ShotCandidate* a, const ShotCandidate* b, int bank);
// The target spread factor by the distance in feet.
float Phy_GetShotSpread(float distanceFeet);
// The target offset (m) of a candidate: a distance s (cm) along the rim's
// profile in a direction (16-bit angle) from the rim centre.
void Phy_GetRimProfileOffset(float* out, float s, int32_t direction);
