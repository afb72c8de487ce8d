// Numeric and geometric helpers the whole game uses: piecewise-linear tuning
// curves, a quadratic solver, joint-sphere collision shapes that follow the
// animated skeleton, the ball's link into its holder's list, and the marks of
// a paused subtree of the simulation's timer tree.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"
#include "Platform/ee/ee_memory.h"

struct AnimTimer;
struct SimBall;
struct SimEntity;

// A curve is count (x, y) float pairs with x ascending. Between the points the
// segment around x is interpolated; outside them the end segments go on (no
// clamping). An x equal to a point's x takes the segment that ends there.
// A curve of one point gives its y, of none 0; a segment whose ends share x
// gives the y of the end x has reached.
float Anim_EvalCurve(const float* points, int count, float x);
// The same, flat outside the curve: the first y below the first x, the last y
// from the last x on.
float Anim_EvalCurveClamped(const float* points, int count, float x);

// A function of two inputs: A(x) x C(y / B(x)), each curve clamped.
struct AnimCurveTriple {
    uint32_t word;                 // not read
    AnimCurve15 c;
    AnimCurve15 b;
    AnimCurve15 a;
};
static_assert(sizeof(AnimCurveTriple) == 376);

float Anim_EvalCurveRatio(const AnimCurveTriple* triple, float x, float y);

// The real roots of a x^2 + b x + c: 2, 1 or 0 of them; the roots are left
// untouched when there is none. With a = 0 and b != 0 the first root is
// infinite and the second -c / b.
int Anim_SolveQuadratic(float* roots, float a, float b, float c);

// Poses the source spheres on the joint matrices (29 of them) into out, whose
// sphere array must hold the source count; radii are scaled. A sphere on a
// joint outside the skeleton keeps its centre as it stands.
void Anim_TransformJointSpheres(const JointSphereSet* source, const ZkMatrix* joints,
                                JointSphereSet* out, JointSphereBounds* bounds, float scale);
// 1 when any sphere of A touches any of B (distance at most the sum of the
// radii); each touching pair ORs the other's joint bit into both bit arrays
// (29 words each, indexed by joint).
int Anim_OverlapJointSpheres(const JointSphereSet* a, const JointSphereSet* b, uint32_t* bitsA,
                             uint32_t* bitsB);
// The joint bits of the set's spheres that touch the sphere {x, y, z, r}.
uint32_t Anim_JointSpheresTouchSphere(const JointSphereSet* set, const float* sphere);

// The ball's link into the list of what its holder carries: pushed at the
// front, and taken out again.
void Anim_LinkAttach(SimBall* ball, SimEntity* holder);
void Anim_LinkDetach(SimBall* ball);

// Marks the node and its whole subtree paused through an ancestor; unmarks
// the node and, below every node not paused by itself, its children.
void Anim_TimerMarkSubtree(AnimTimer* node);
void Anim_TimerUnmarkSubtree(AnimTimer* node);
