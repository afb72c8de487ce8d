// Releases of the ball: passes at a speed taken from their distance, lob and
// bounce passes, shot arcs by their angle of entry at the basket, bank shots
// off the board, tosses and tips. A launcher sets the velocity and spin (one
// half, then the other synced) and never moves the ball; a pass launcher also
// records its receiver, target and expected arrival in the ball record.
#pragma once

#include <cstdint>

struct BallPhysics;
struct SimBall;
struct SimEntity;
struct SimPlayer;

// Entry-angle tables: rows by distance, each interpolating between two
// release heights. Angles are between the path and the vertical at the target.
struct PhyShotAngleRow {
    float distance;          // m
    float heightLow;         // m
    float heightHigh;
    float angleLow;          // degrees
    float angleHigh;
};
struct PhyShotAngleTable {
    int32_t count;
    const PhyShotAngleRow* rows;
};
extern const PhyShotAngleTable g_PhyShotAngles;           // ordinary shots
extern const PhyShotAngleTable g_PhyBankShotAngles;
extern const PhyShotAngleTable g_PhyRimFinishAngles;
extern const PhyShotAngleTable g_PhyRimFinishBankAngles;
extern const PhyShotAngleTable g_PhyTipAngles;            // plain and bank

constexpr float kPhyPassSpeedEstimate = 365.76f;          // cm/s of Phy_EstimateFlightTime
constexpr float kPhyPassBackspin = 6.28318531f;           // rad/s
constexpr float kPhyShotBackspin = 720.0f;                // degrees/s
constexpr float kPhyBankShotSpin = 1080.0f;               // degrees/s

// Degrees, by the horizontal distance (m) and the release height (m),
// clamped to the table's rows and height ranges.
float Phy_InterpolateShotAngle(const PhyShotAngleTable* table, float distance, float releaseHeight);

// The pass speed curves give the speed (m/s) of a pass by its horizontal
// distance (m); from is the ball's own place when null. Returns 1.
int Phy_LaunchBallAtTarget(SimBall* ball, float* outTime, int timeOnly, int soft, SimPlayer* receiver,
                           const float* from, const float* target);
int Phy_LaunchPass(SimBall* ball, float* outTime, int timeOnly, SimPlayer* receiver, const float* from,
                   const float* target);
int Phy_LaunchSoftPass(SimBall* ball, float* outTime, int timeOnly, SimPlayer* receiver, const float* from,
                       const float* target);
// The bounce pass: 1 when a launch meets the floor on the way and then reaches
// the target; the ball is left untouched when none is found.
int Phy_FindPassTrajectory(SimBall* ball, float* outTime, int timeOnly, SimPlayer* receiver, const float* from,
                           const float* target);
// Flight time 0 or less: taken from the distance (straight passes at the
// maximum pass speed; lobs over the apex their distance calls for).
void Phy_LaunchPassToPoint(SimEntity* passer, SimPlayer* receiver, SimBall* ball, const float* point,
                           float flightTime);
void Phy_LaunchLobPass(SimEntity* passer, SimPlayer* receiver, SimBall* ball, const float* target,
                       float flightTime);
// The point a pass is thrown at: the target itself.
void Phy_GetPassCatchPoint(const SimEntity* passer, const BallPhysics* physics, const float* target, float* out);
float Phy_EstimateFlightTime(const float* a, const float* b);
float Phy_GetBasePassSpeed();           // cm/s
float Phy_GetMaxPassDistance();         // cm

// SI. The upward launch whose path meets the target from above at the entry
// angle (degrees from the vertical); 1 when the solver converged.
int Phy_SolveShotArc(float* outVelocity, float* outTime, float entryAngle, const float* from, const float* to);
int Phy_LaunchOnArc(BallPhysics* physics, float* outTime, float entryAngle, const float* from, const float* to);
// SI. A launch off the backboard of the basket at direction D (+1 or -1) with
// the spin rate (degrees/s); 1 when the board point and the bounce allow it.
int Phy_LaunchBankShot(float* outTime, float* outBoardTime, BallPhysics* physics, const float* from,
                       const float* target, float entryAngle, float spinRate, int32_t direction);
// Backspin (rad/s) about the horizontal axis across the travel from -> to.
void Phy_SetBackspin(float* outAngularVelocity, const float* from, const float* to, float rate);

void Phy_TossBallUp(SimBall* ball, float height);
void Phy_GetBallFlightPosition(const BallPhysics* physics, float* out, float t);
void Phy_DropBallThroughRim(SimEntity* dunker, SimBall* ball, int32_t direction);
// 1 when a free ball reaches the height on its arc at a time t >= 0 (the later
// root when descending).
int Phy_GetBallTimeToHeight(const SimBall* ball, int descending, float* outTime, float* outPoint, float height);
// 1 when a tip of the ball at the basket of direction D can be aimed.
int Phy_CanAimTip(SimEntity* tipper, const SimBall* ball, int32_t direction, float makeChance);
// Moves the aim point (cm) by a random horizontal scatter that grows with the
// distance (cm) and shrinks with the tipper's rating and the make chances.
void Phy_ScatterTipAim(SimEntity* tipper, float* aim, float distance, float makeChance, float makeChanceAgain);
