// The cinematic scene player: plays an animated scene through one of its own
// cameras in a frame loop of its own, outside the game's main loop, until
// the scene ends or the tick callback stops it.
#pragma once

#include "Game/camera/CameraServices.h"

struct ZkScene;

constexpr float kCinemaMaxFrameSeconds = 0.1f;
constexpr float kCinemaFrameSeconds = 0.0156667f;
constexpr float kCinemaNearPlane = 1.0f;
constexpr float kCinemaDepthMax = 0.9f;
constexpr int kCinemaLightingModel = 4;

// One frame's time of the playback: the frame time (held to 0.1 s) times the
// speed is added to the scene's time; past the end it stops (0), or with
// continueAtEnd goes on from startTime by the amount it passed the end.
float Cinema_ClampFrameTime(float dt);
int Cinema_AdvanceScene(ZkScene* scene, float dt, float speed, float endTime, int continueAtEnd, float startTime);
