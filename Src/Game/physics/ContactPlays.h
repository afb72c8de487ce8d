// The contact plays of the collision step: a defender caught by a screen or
// steered round it, the post-up contact that starts and keeps a back-down and
// pushes a drop-stepping post player past his defender, a spin that beats the
// defender it touches, and the planted player who cuts a runner off. The
// pair handlers themselves are declared with the others in Collision.h.
#pragma once

#include <cstdint>

struct SimEntity;

constexpr uint32_t kColScreenContactMask = 0xF3E79F77u;   // all joints but the feet and hands
constexpr float kColScreenSpeed = 0.15f;
constexpr float kColBackDownStart = 91.44f;
constexpr float kColPostContactHold = 0.76f;
constexpr float kColPostPushRate = 400.0f;
constexpr float kColSpinCentre = 0.3f;
constexpr float kColSpinGuard = 1.0f;

// The post push by the difference of the two rated weights.
float Col_GetPostPushFactor(int32_t difference);
// The drop step's push: the attacker driven past the defender by weight and
// post ratings once his drop step is past its marker.
void Col_PostUpPush(SimEntity* attacker, SimEntity* defender, int kindA, int kindB, uint32_t flags);
// The push direction (not normalised): the defender's drop-step target, else
// the attacker's animation root velocity.
void Col_GetPostDropStepDir(float* out, const SimEntity* defender, const SimEntity* attacker);
void Col_SpinBeatsDefender(SimEntity* spinner, SimEntity* defender, int kindA, int kindB, uint32_t flags);
// The half-width (s) of the spin contact window, by skill level and Handle Ball.
float Col_GetSpinWindow(const SimEntity* spinner);
float Col_GetSpinWindowFixed(const SimEntity* spinner);
