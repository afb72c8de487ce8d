// The baskets as the ball meets them: rim, bracket and backboard as fixed
// shapes already widened by the ball's radius (so the tests follow the ball's
// centre), swept tests that find the first touch in a step, the made-basket
// test and the push-outs that keep the centre out of the rim tube and the
// board. Shapes are in cm for the basket at +z; the other basket is their
// mirror image, which the tests see through their side argument.
#pragma once

#include <cstdint>

struct BallPhysics;

struct BasketFace {
    float centre[3];
    float u[3];
    float v[3];
    float normal[3];
    float halfU;
    float halfV;
    uint32_t flag;
};

struct BasketCylinder {
    float centre[3];
    float axis[3];            // unit
    float radius;
    float halfLength;
    uint32_t flag;
};

struct BasketSphere {
    float centre[3];
    float radius;
    uint32_t flag;
};

struct BasketTorus {
    float centre[3];
    float ringRadius;
    float tubeRadius;
};

// Backboard contact flags.
enum : uint32_t {
    kBoardFlagContact = 1u << 0,
    kBoardFlagTop = 1u << 1,
    kBoardFlagSide = 1u << 2,
    kBoardFlagBack = 1u << 4,
};
// Rim test flags.
enum : uint32_t {
    kRimFlagMade = 1u << 0,
    kRimFlagContact = 1u << 1,
};

constexpr float kRimCentreY = 304.165f;        // cm
constexpr float kRimRingRadius = 23.495f;
constexpr float kRimTubeRadius = 12.7f;        // ball radius + the rim's own 0.635
constexpr float kRimMadeHeight = 303.53f;
constexpr float kRimMadeLowest = 260.35f;
constexpr float kRimMadeRadius = 13.2715f;     // 1.1 ball radii from the axis

extern const BasketTorus g_BasketRim;
extern const BasketFace g_BasketBracketTop;
extern const BasketCylinder g_BasketBracketEdges[2];
extern const BasketFace g_BackboardFaces[6];
extern const BasketCylinder g_BackboardEdges[12];
extern const BasketSphere g_BackboardCorners[8];

// Segment start .. start + delta, fraction 0..1 of it; 1 on a hit.
int Phy_SweepFace(float* point, float* normal, float* fraction, const float* start, const float* delta,
                  const BasketFace* shape);
int Phy_SweepCylinder(float* point, float* normal, float* fraction, const float* start, const float* delta,
                      const BasketCylinder* shape);
int Phy_SweepSphere(float* point, float* normal, float* fraction, const float* start, const float* delta,
                    const BasketSphere* shape);
int Phy_SweepTorus(float* point, float* normal, float* fraction, const float* start, const float* delta,
                   const BasketTorus* shape);

// The earliest hit of the step from current to next over the board's or the
// rim's shapes: its flag, unit normal and point in true court coordinates
// (cm), the fraction and the contact step (fraction x step length).
int Phy_SweepBackboard(uint32_t* flags, float* normal, float* point, float* contactStep, float* fraction,
                       const BallPhysics* next, const BallPhysics* current, float length, int side);
int Phy_SweepRim(uint32_t* flags, float* normal, float* point, float* contactStep, float* fraction,
                 const BallPhysics* next, const BallPhysics* current, float length, int side);

// Broad phase, sweep, contact response and push-out; the flags found.
uint32_t Phy_TestBackboard(float* length, BallPhysics* next, const BallPhysics* current, int side);
uint32_t Phy_TestRim(float* length, BallPhysics* next, const BallPhysics* current, int side);
void Phy_PushOutOfRim(BallPhysics* physics);
void Phy_PushOutOfBoard(BallPhysics* physics);
