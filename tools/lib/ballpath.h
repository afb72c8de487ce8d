// A ball's path for a reader to look at: one launch flown by the game's own
// ball step (each 1/120-s step a sample, with the contacts it made), and its
// side view (along the court against the height) above its top view (along
// the court against the width) drawn into an RGB image with the baskets,
// boards and court lines it passes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum BallPathKind {
    kBallPathShot,         // on its arc at the rim
    kBallPathBank,         // off the board into the rim
    kBallPathPass,
    kBallPathBouncePass,
    kBallPathLob,
    kBallPathDrop,         // let go at rest
};

struct BallPathLaunch {
    BallPathKind kind = kBallPathShot;
    float from[3] = {0.0f, 250.0f, 800.0f};   // cm
    float to[3] = {0.0f, 0.0f, 0.0f};         // cm; shots: the rim centre when not given
    bool toGiven = false;
    float angle = 0.0f;                       // entry angle (degrees); 0 or less: from the tables
    float seconds = 4.0f;                     // how long to follow the ball
};

enum : uint32_t {
    kBallPathMarkFloor = 1u << 0,
    kBallPathMarkRim = 1u << 1,
    kBallPathMarkBoard = 1u << 2,
    kBallPathMarkMade = 1u << 3,
    kBallPathMarkOut = 1u << 4,
};

struct BallPathSample {
    float time;                // s after the launch
    float position[3];         // cm
    int32_t state;             // the ball state after the step
    uint32_t marks;            // the contacts of the step
};

struct BallPath {
    std::vector<BallPathSample> samples;   // the first is the launch point
    float flightTime = 0.0f;               // the launcher's flight time
};

// False with a reason when the launcher finds no path (a bank shot from
// under the board, a bounce pass that cannot reach).
bool BallPath_Fly(const BallPathLaunch& launch, BallPath* out, std::string* error);

struct BallPathImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;   // rows top to bottom, 3 bytes a pixel
};

constexpr int kBallPathImageWidth = 1000;

BallPathImage BallPath_Plot(const BallPath& path);

// Where the plot put a court point: pixel coordinates in the side view
// (z, y) and in the top view (z, x), for the reader's legend and the tests.
struct BallPathView {
    float zMin, zMax;          // cm across the image
    float yMax;                // cm at the top of the side view
    float xMin, xMax;          // cm from the top view's bottom to its top
    float scale;               // pixels per cm
    int sideHeight;
    int topHeight;
};
BallPathView BallPath_GetView(const BallPath& path);
void BallPath_SidePixel(const BallPathView& view, float z, float y, int* px, int* py);
void BallPath_TopPixel(const BallPathView& view, float z, float x, int* px, int* py);
