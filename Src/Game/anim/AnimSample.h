// The read-only operations on animation data: decoding packed key frames,
// sampling joint rotations, the root curve and its offsets, event-marker
// searches, joint positions and matrices in the root frame, the heading of
// the animated body, and the ball in a player's hand. Times are seconds of
// play unless a name says animation time.
#pragma once

#include <cstdint>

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
// The extra track (track 0, the only one) at t.
void Anim_SampleJoint(AnimRef ref, int track, AnimTrackSample* out, float t);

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

// The root curve: x, y, z in cm and the yaw. The time delta is not written.
void Anim_SampleRoot(AnimRef ref, AnimRootSample* out, float t);
void Anim_SampleRootAtAnimTime(AnimRef ref, AnimRootSample* out, float animTime);
float Anim_SampleRootCurve(AnimRef ref, float t);
int32_t Anim_SampleRootYaw(AnimRef ref, float t);
// The root's travel from t0 to t1 (y stays the height at t1); a mirrored
// animation negates x and the yaw.
void Anim_GetRootOffset(AnimRef ref, AnimRootSample* out, float t0, float t1);
void Anim_GetRootOffsetAnimTime(AnimRef ref, AnimRootSample* out, float t0, float t1);

// Markers. Marker units of a time: trunc(t x time scale x 2048).
int32_t Anim_GetMarkerUnits(AnimRef ref, float t);
// The time of the first marker of the kind after t (a t of 0 or less includes
// a marker at 0); minus infinity when there is none.
float Anim_FindEventTime(AnimRef ref, uint32_t kind, float t);
// The markers in (t0, t1] in order, each as {kind, (time + 1) / (scale x 2048)}
// limited to the duration; at most capacity of them. Answers the end of the
// written list.
AnimEvent* Anim_CollectEvents(AnimRef ref, AnimEvent* out, int capacity, float t0, float t1);

// Joints in the root frame at t.
void Anim_GetJointMatrix(AnimRef ref, int joint, ZkMatrix* out, float t);
void Anim_GetJointPosition(AnimRef ref, int joint, float* out, float t);
// From an entity's current pose: the joint's rotation composed with every
// parent up to the root, and the joint's own.
void Anim_GetJointRotation(const AnimState* state, int joint, AnimQuat* out);
void Anim_GetLocalJointRotation(const AnimState* state, int joint, AnimQuat* out);

// The heading of the animated body: the body heading plus the yaw of the z
// axis (or of a direction) turned by the root joint.
int16_t Anim_GetBodyFacing(const SimEntity* entity);
int32_t Anim_GetDirectionHeading(const SimEntity* entity, const float* direction);
// Moves that yaw from the root joint into the body heading, so that the
// world pose stays.
void Anim_AlignRootYaw(SimEntity* entity, const float* direction);

// The ball: its offset from the root at t, from the extra track (answers 0)
// or from the hand the markers up to t name (answers 1); scaled.
int Anim_GetBallOffset(AnimRef ref, float* out, float scale, float t, int defaultHand);
int Anim_GetFirstHandEvent(AnimRef ref);
int Anim_PredictBallPosition(const SimEntity* entity, float* out, float worldTime);
int Anim_PredictBallPositionFor(const SimEntity* entity, AnimRef ref, float* out, float t);
