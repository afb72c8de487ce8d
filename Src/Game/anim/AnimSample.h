// The read-only operations on animation data: decoding packed key frames,
// sampling joint rotations, the root curve and its offsets, event-marker
// searches, joint positions and matrices in the root frame, the heading of
// the animated body, and the ball in a player's hand. Times are seconds of
// play unless a name says animation time.
#pragma once

#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/core/zkmath.h"

struct AnimState;
struct SimEntity;

// A packed rotation: bits 30-31 the omitted component, then three 10-bit
// components.
AnimQuat Anim_DecodeRotation(uint32_t packed);

// Joint samplers. For each set bit b of the mask (joints 0-28) the joint's
// rotation at t goes to output record b, records stride bytes apart; a
// mirrored animation reads joint mirror[b] and negates y and z. A joint the
// data does not hold, or an animation without data, gives the identity.
void Anim_SampleJointsStrided(AnimRef ref, uint32_t mask, const int32_t* mirror, void* out,
                              uint32_t stride, float t);
void Anim_SampleJoints(AnimRef ref, uint32_t mask, const int32_t* mirror, AnimQuat* pose, float t);
void Anim_SampleJointsToBlendBuffer(AnimRef ref, uint32_t mask, const int32_t* mirror,
                                    AnimBlendJoint* buffer, float t);

// The key frames around t, each with its time; past the end both are the last
// frame at the duration.
void Anim_GetFramePair(AnimRef ref, AnimFrameRef* first, AnimFrameRef* second, float t);
void Anim_DecodeFrame(const AnimFrameRef* frame, uint32_t mask, const int32_t* mirror,
                      AnimBlendJoint* out);
void Anim_PrepareSlerp(AnimBlendJoint* a, AnimBlendJoint* b, uint32_t mask);
void Anim_SlerpPose(const AnimBlendJoint* a, const AnimBlendJoint* b, uint32_t mask, AnimQuat* out,
                    float t);
void Anim_InterpolatePose(const AnimBlendJoint* a, const AnimBlendJoint* b, uint32_t mask,
                          AnimQuat* out, float t);
void Anim_BlendPoses(const AnimQuat* a, const AnimQuat* b, uint32_t mask, AnimQuat* out, float t);

// Markers. Marker units of a time: trunc(t x time scale x 2048).
int32_t Anim_GetMarkerUnits(AnimRef ref, float t);
// The markers in (t0, t1] in order, each as {kind, (time + 1) / (scale x 2048)}
// limited to the duration; at most capacity of them. Answers the end of the
// written list.
AnimEvent* Anim_CollectEvents(AnimRef ref, AnimEvent* out, int capacity, float t0, float t1);

// The heading of the animated body: the body heading plus the yaw of the z
// axis (or of a direction) turned by the root joint.
int16_t Anim_GetBodyFacing(const SimEntity* entity);
int32_t Anim_GetDirectionHeading(const SimEntity* entity, const float* direction);

