// Simulation frames per second on an empty court: a standard game with its
// ten players, benches, referees, coaches and cheerleaders, stepped frame
// after frame with nothing happening. Later units show their cost against it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "../tests/support/locomotion_clips.h"
#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallLaunch.h"
#include "Game/physics/Collision.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"

namespace {

// A standard game of five a side, without the introductions.
void StartStandardGame()
{
    ZkTime_Init();
    Settings_ResetGameSettings();
    g_GameSettings.GameType = kGameTypeExhibition;
    g_GameSettings.PlayersPerSide = 5;
    g_GameSettings.OptPlayerIntros = 0;
    Sim_InitGame(1);
}

void EndStandardGame()
{
    Sim_ShutdownGame(1);
    ZkTime_Shutdown();
}

void BM_SimFrameEmptyCourt(benchmark::State& state)
{
    StartStandardGame();
    for (auto _ : state)
        benchmark::DoNotOptimize(Sim_UpdateFrame(0, 1.0f / 60.0f));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items/s = simulation frames per second");
    EndStandardGame();
}
BENCHMARK(BM_SimFrameEmptyCourt);

// A shot off the back of the rim from 6 m: it rattles, drops off, bounces and
// rolls. Nobody holds the ball: it is let go of first.
void LaunchMissedShot(SimBall* ball)
{
    if (ball->holder)
        Sim_DetachBall(ball, kBallStateShot);
    ball->state = kBallStateShot;
    ball->lastHolder = nullptr;
    ball->contacts = BallContactRecord{};
    ball->stuckKicked = 0;
    const float release[3] = {180.0f, 240.0f, 700.0f};
    Phy_PlaceBall(ball->physics, release);
    const float from[3] = {1.8f, 2.4f, 7.0f};
    const float past[3] = {0.0f, 3.04165f, 12.7254f + 0.17f};
    float t = 0.0f;
    Phy_LaunchOnArc(ball->physics, &t, 40.0f, from, past);
}

// One ball in flight for a whole possession (a full 35-s shot clock of
// simulation frames on the court of the case above), shot again whenever it
// lies still or someone holds it.
void BM_SimFramesBallInFlightForAPossession(benchmark::State& state)
{
    constexpr int kPossessionFrames = 35 * 60;
    StartStandardGame();
    SimBall* ball = g_SimBall;
    int shots = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kPossessionFrames; ++frame) {
            if (frame == 0 || ball->holder || ball->state == kBallStateFree) {
                LaunchMissedShot(ball);
                ++shots;
            }
            benchmark::DoNotOptimize(Sim_UpdateFrame(0, 1.0f / 60.0f));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPossessionFrames);
    state.counters["shots per possession"] =
        benchmark::Counter(double(shots) / double(state.iterations()), benchmark::Counter::kDefaults);
    state.SetLabel("items/s = simulation frames per second");
    EndStandardGame();
}
BENCHMARK(BM_SimFramesBallInFlightForAPossession)->Unit(benchmark::kMillisecond);

// The ten players in one huddle at centre court, every frame, so that each
// frame's collision step finds every pair touching: the players are put back
// into the huddle before each frame (the step pushes them apart).
void BM_SimFrameTenPlayersInContact(benchmark::State& state)
{
    StartStandardGame();
    g_SimGameState = kGameStateLive;
    SimPlayer* players[kSimMaxPlayers] = {};
    int n = 0;
    for (SimPlayer* p = g_SimPlayerList; p && n < kSimMaxPlayers; p = p->nextPlayer)
        players[n++] = p;
    int touching = 0;
    for (auto _ : state) {
        g_SimGameState = kGameStateLive;
        for (int i = 0; i < n; ++i) {
            const int32_t h = i * 6553;
            PhysBody* b = players[i]->ent.body;
            b->position[0] = 30.0f * ZkMath_Sin(h * 3);
            b->position[2] = 30.0f * ZkMath_Cos(h * 3);
        }
        benchmark::DoNotOptimize(Sim_UpdateFrame(0, 1.0f / 60.0f));
        touching = 0;
        for (int i = 0; i < n; ++i)
            touching += players[i]->ent.ai ? players[i]->ent.ai->contactCount : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["contact normals a frame"] = benchmark::Counter(double(touching), benchmark::Counter::kDefaults);
    state.SetLabel("items/s = simulation frames per second");
    EndStandardGame();
}
BENCHMARK(BM_SimFrameTenPlayersInContact);

// Ten players running between the baselines for a minute of simulation
// frames: each runs at full speed to a point near one end, then to the
// mirrored point at the other, steered each frame; the locomotion clips of
// the data set carry them by their root motion.
void BM_SimFramesTenPlayersRunning(benchmark::State& state)
{
    constexpr int kFrames = 60 * 60;
    kanim_test::CreateMainHeap();
    kanim_test::Set clips;
    KAnimWriter w;
    locomotion_clips::AddLocomotionClips(&w);
    clips.Load(w);
    KAnim_SetLogFunction(nullptr);
    StartStandardGame();
    ZkRandom_Seed(&g_GameRandom, 1);
    if (g_SimBall && g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    struct Runner {
        SimPlayer* player;
        float target[3];
    } runners[kSimMaxPlayers];
    int count = 0;
    for (SimPlayer* p = g_SimPlayerList; p && count < kSimMaxPlayers; p = p->nextPlayer, ++count) {
        const float x = -600.0f + 130.0f * float(count);
        Anim_SetEntityPosition(&p->ent, x, 0.0f);
        runners[count] = {p, {x * 0.5f, 0.0f, count % 2 ? 1100.0f : -1100.0f}};
    }
    double travelled = 0.0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int i = 0; i < count; ++i) {
                Runner& r = runners[i];
                SimEntity* e = &r.player->ent;
                if (Sim_GetDistToPoint(e, r.target) < 100.0f)
                    r.target[2] = -r.target[2];
                e->control->desiredSpeed = 1.0f;
                e->control->desiredHeading = Sim_GetAngleToPoint(e, r.target);
            }
            const float before = runners[0].player->ent.body->position[2];
            benchmark::DoNotOptimize(Sim_UpdateFrame(0, 1.0f / 60.0f));
            travelled += std::fabs(double(runners[0].player->ent.body->position[2] - before));
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["first runner m per minute"] =
        benchmark::Counter(travelled / 100.0 / double(state.iterations()), benchmark::Counter::kDefaults);
    state.SetLabel("items/s = simulation frames per second");
    EndStandardGame();
}
BENCHMARK(BM_SimFramesTenPlayersRunning)->Unit(benchmark::kMillisecond);

} // namespace
