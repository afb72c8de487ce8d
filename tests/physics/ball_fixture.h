// A game on the court whose ball nobody holds, with the ball's game events
// caught in a list instead of reaching the simulation core.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/physics/Ball.h"
#include "Game/physics/BallFlight.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/Basket.h"
#include "sim/sim_fixture.h"

enum BallEventKind {
    kEvApex,
    kEvFloor,
    kEvRest,
    kEvBoard,
    kEvOutOfBounds,
    kEvRim,
    kEvMade,
    kEvLeftNet,
    kEvBasketReact,
};

struct BallEvent {
    BallEventKind kind;
    int a;              // out of bounds: kind; made: side; basket reaction: event
    int b;              // out of bounds and basket reaction: side
    float point[3];
    float speed;
};

inline std::vector<BallEvent> g_BallEvents;

inline void Note(BallEventKind kind, int a = 0, int b = 0, const float* point = nullptr, float speed = 0.0f)
{
    BallEvent e{kind, a, b, {0.0f, 0.0f, 0.0f}, speed};
    if (point)
        for (int i = 0; i < 3; ++i)
            e.point[i] = point[i];
    g_BallEvents.push_back(e);
}

inline const PhyBallEvents kRecordingBallEvents = {
    [](SimBall*) { Note(kEvApex); },
    [](SimBall*) { Note(kEvFloor); },
    [] { Note(kEvRest); },
    [](const float* point, float speed) { Note(kEvBoard, 0, 0, point, speed); },
    [](SimBall*, int kind, int32_t side) { Note(kEvOutOfBounds, kind, side); },
    [](SimBall*, const float* point, float speed) { Note(kEvRim, 0, 0, point, speed); },
    [](SimBall*, int32_t side) { Note(kEvMade, side); },
    [] { Note(kEvLeftNet); },
    [](int event, int side, PlayerRecord*, const float*) {
        Note(kEvBasketReact, event, side);
        return 1;
    },
};

class BallGame : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        Start(kGameTypeExhibition);
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        g_SimBall->lastHolder = nullptr;
        g_SimGameState = kGameStateLive;
        g_SimFrameDt = 1.0f / 60.0f;
        g_BallEvents.clear();
        g_PhyBallEvents = kRecordingBallEvents;
        ball = g_SimBall;
        phys = ball->physics;
    }

    void TearDown() override
    {
        g_PhyBallEvents = g_PhyGameBallEvents;
        g_BallEvents.clear();
        SimGame::TearDown();
    }

    // The ball at a point (cm) with a velocity (cm/s) and spin (65536ths of a
    // turn per second), in a state.
    void Put(float x, float y, float z, float vx = 0.0f, float vy = 0.0f, float vz = 0.0f, int32_t state = kBallStateLoose)
    {
        const float at[3] = {x, y, z};
        const float upright[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        for (int i = 0; i < 4; ++i)
            phys->orientation[i] = upright[i];
        Phy_PlaceBall(phys, at);
        phys->velocity[0] = vx;
        phys->velocity[1] = vy;
        phys->velocity[2] = vz;
        Phy_SyncBallMotion(phys);
        ball->state = state;
    }

    void Spin(float x, float y, float z)
    {
        phys->angularVelocity[0] = x;
        phys->angularVelocity[1] = y;
        phys->angularVelocity[2] = z;
        Phy_SyncBallMotion(phys);
    }

    // Whole ball steps until the test holds or the steps run out; the steps taken.
    template <class Until>
    int StepUntil(Until until, int limit = 120 * 20)
    {
        for (int i = 0; i < limit; ++i) {
            if (until())
                return i;
            Phy_StepBall(ball, 1, 0);
        }
        return limit;
    }

    int Count(BallEventKind kind) const
    {
        int n = 0;
        for (const BallEvent& e : g_BallEvents)
            n += e.kind == kind;
        return n;
    }

    const BallEvent* First(BallEventKind kind) const
    {
        for (const BallEvent& e : g_BallEvents)
            if (e.kind == kind)
                return &e;
        return nullptr;
    }

    static float HorizontalSpeed(const BallPhysics* p) { return std::hypot(p->velocity[0], p->velocity[2]); }

    SimBall* ball = nullptr;
    BallPhysics* phys = nullptr;
};
