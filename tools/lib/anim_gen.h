// The generator of the default animation set: every row of the source table
// (lib/anim_table.h) becomes a clip computed from its archetype, on the
// 29-joint skeleton, and the clips go into the three animation packages with
// the project's writer (lib/kanim_writer.h).
//
// An archetype describes a clip as key poses (lib/anim_pose.h) in the clip's
// own frame: the root's position and heading and the feet on the floor in the
// clip frame, the hands relative to the chest or the body; between keys the
// poses are eased, and a foot that moves between two keys is lifted. Gaits
// (walks, runs, dribbles) are computed by cycle instead. Clips are authored
// right-handed; a left-handed row is the same clip mirrored in its data.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/anim_pose.h"
#include "lib/anim_table.h"
#include "lib/kanim_writer.h"

// One sampled instant of a clip.
struct GenFrame {
    PoseSpec pose;                  // hands already in the body frame
    PoseVec root;                   // clip frame, cm (y: height above the floor)
    float yaw = 0.0f;               // degrees, unwrapped
    bool hasBall = false;           // the ball track's position this instant
    PoseVec ball;                   // body frame
};

struct GenHand {
    PoseHand h;
    bool body = false;              // wrist and directions in the body frame, else the chest's
};

struct GenKey {
    float t = 0.0f;
    PoseVec root{0.0f, 104.0f, 0.0f};
    float yaw = 0.0f;
    float pitch = 0.0f, roll = 0.0f, twist = 0.0f;
    float bend = 0.0f, spineTwist = 0.0f, lean = 0.0f;
    float headPitch = 0.0f, headYaw = 0.0f;
    PoseVec foot[2];                // ankles in the clip frame
    float footYaw[2] = {0.0f, 0.0f};   // clip frame
    float footPitch[2] = {0.0f, 0.0f};
    PoseVec knee[2];                // where the knees point (body frame); none: over the toes
    GenHand hand[2];
    float ease = 1.0f;              // 1 eases in and out toward this key, 0 moves at an even pace
};

struct GenClip {
    float duration = 1.0f;
    float fps = 30.0f;
    bool loops = false;
    uint32_t properties = 0;
    std::vector<std::pair<int, float>> markers;   // kind, seconds
    std::function<GenFrame(float)> sample;
    bool ballTrack = false;          // the frames carry the ball's position
    int strides = 0;                 // gait cycles of a loop
};

// The keys' frame at t: eased between the keys around it.
GenFrame Gen_SampleKeys(const std::vector<GenKey>& keys, float t);

// The clip of a row; a mirrored row gives its base row's clip with the
// mirrored flag. Errors name the row's line.
bool AnimGen_BuildClip(const AnimTable& table, int number, KAnimClip* out, std::string* error);
// Every entry of the table into the writer.
bool AnimGen_Build(const AnimTable& table, KAnimWriter* out, std::string* error);
// The archetype of a row into a clip description (lib/anim_arch.cpp).
bool AnimArch_Build(const AnimTableRow& row, GenClip* out, std::string* error);
