// Poses of the 29-joint player skeleton described by what a reader sees (the
// root's height and lean, the spine's bend, where the ankles, wrists and
// palms are) and solved into the joint rotations an animation stores: the arms
// and legs by two-bone inverse kinematics with a pole for the elbow and knee,
// the hands and feet by the directions they point.
//
// The body frame is the animation's root frame without its yaw: origin at the
// root joint, y up, z forward, x the player's left; lengths in cm, angles in
// degrees (positive about +x leans forward, about +y turns left).
#pragma once

#include "Game/anim/AnimTypes.h"
#include "Game/anim/PlayerSkeleton.h"

struct PoseVec {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

inline PoseVec operator+(PoseVec a, PoseVec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline PoseVec operator-(PoseVec a, PoseVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline PoseVec operator*(PoseVec a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Pose_Dot(PoseVec a, PoseVec b);
PoseVec Pose_Cross(PoseVec a, PoseVec b);
float Pose_Length(PoseVec a);
PoseVec Pose_Normalize(PoseVec a);
PoseVec Pose_Lerp(PoseVec a, PoseVec b, float u);
// Turned about the vertical by degrees (z toward x for a positive angle).
PoseVec Pose_TurnY(PoseVec v, float degrees);

struct PoseHand {
    PoseVec wrist;                  // joint 20 ("rhand", "lhand")
    PoseVec fingers{0, -1, 0};      // where the fingers point
    PoseVec palm{1, 0, 0};          // where the palm faces
    PoseVec elbow{0, -0.3f, -1};    // where the elbow points
};

struct PoseFoot {
    PoseVec ankle;                  // joint 3 / 7
    float yaw = 0.0f;               // the toes' heading
    float pitch = 0.0f;             // toes down
    PoseVec knee{0, 0, 1};          // where the knee points
};

struct PoseSpec {
    float pitch = 0.0f, roll = 0.0f, twist = 0.0f;   // the root joint (roll: toward the left)
    float bend = 0.0f, spineTwist = 0.0f, lean = 0.0f; // spread over the four back joints
    float headPitch = 0.0f, headYaw = 0.0f;
    PoseFoot foot[2];               // 0 left, 1 right
    PoseHand hand[2];
};

// The joint rotations of a pose (root first).
void Pose_Solve(const PoseSpec& p, AnimQuat out[kPlayerJointCount]);
// Where the chest (joint 12, "thorax") of a pose is and how it is turned: the
// frame arm targets relative to the chest are given in.
void Pose_Chest(const PoseSpec& p, PoseVec* position, AnimQuat* rotation);
PoseVec Pose_Rotate(const AnimQuat& q, PoseVec v);
// Joint positions in the body frame (the root's translation not added) and
// the world rotations of a set of joint rotations.
void Pose_Forward(const AnimQuat pose[kPlayerJointCount], PoseVec positions[kPlayerJointCount],
                  AnimQuat world[kPlayerJointCount]);

// Where the game puts the ball held in a hand: the point 11.5 cm under the
// fingers' joint (hand 0 left, 1 right), and the wrist position that puts that
// point at ball with the hand oriented by fingers and palm.
PoseVec Pose_BallPoint(int hand, PoseVec fingersJoint, const AnimQuat& handWorld);
PoseVec Pose_WristForBall(int hand, PoseVec ball, PoseVec fingers, PoseVec palm);
// The hand's world rotation for a fingers and palm direction.
AnimQuat Pose_HandRotation(int hand, PoseVec fingers, PoseVec palm);
AnimQuat Pose_AxisAngle(PoseVec axis, float degrees);
