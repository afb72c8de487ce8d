// Where the game ball will be: a cheap estimate in 1/60-s steps with simple
// floor bounces, and the exact answer of the real ball step run on a copy of
// the ball in predict mode, cached for the frame; and, from the same exact
// stepping, when the ball crosses a height and when it comes closest to a point.
#pragma once

#include <cstdint>

constexpr int kBallPredictCacheSize = 32;

struct BallPrediction {
    int32_t state;          // the game ball's state when asked
    float position[3];      // cm
    float seconds;          // how far ahead
    int32_t frame;          // g_SimFrameNumber when asked
};

struct BallPredictionCache {
    BallPrediction entries[kBallPredictCacheSize];
    int32_t next;           // the slot written next
};
extern BallPredictionCache g_BallPredictionCache;

// Every entry to state -1, seconds -1 and frame -1; slot 0 next.
void Phy_ResetPredictionCache();
void Phy_PredictBallPosition(float* out, float seconds);
void Phy_PredictGameBallPosition(float* out, float seconds);
// Within 2 s: 1 and the time of the step in which the centre passes the
// height moving up (rising) or down.
int Phy_FindBallHeightCrossing(float* outTime, int rising, float height);
// 1 and the time of the step after which the ball stops closing on the point
// (or is within 0.03048 of it), within the horizon (s).
int Phy_FindBallClosestApproach(float* outTime, const float* point, float horizon);
