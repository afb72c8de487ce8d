// The animation layer's frame for the 37 animated entities of a game, and
// the sampling of one 29-joint pose, on animations made by the project's
// writer: looping one-second clips of 30 key frames with root motion and
// markers, the channels locked on most entities and apart on the rest.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../tests/support/kanim_fixture.h"
#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"

namespace {

constexpr int kClips = 8;
constexpr int kFirstClip = 300;

KAnimClip MakeClip(int k)
{
    KAnimClip c;
    c.framesPerSecond = 30.0f;
    c.flags = kKAnimLoops;
    c.strideCount = 2;
    c.strideAmplitude = 1.0f;
    for (int i = 0; i < 31; ++i) {
        const float phase = float(i) / 30.0f * 6.2831853f;
        for (int j = 0; j < kPlayerJointCount; ++j) {
            // A swing per joint, big enough that some frame pairs need the slerp.
            const int32_t swing = int32_t(std::sin(phase + float(j)) * float(1500 + 300 * k));
            c.rotations.push_back(j % 2 ? kanim_test::RotX(swing) : kanim_test::RotY(swing));
        }
        c.root.push_back({2.0f * std::sin(phase), 3.0f, 150.0f * float(i) / 30.0f, 0});
    }
    // Footsteps and hand moments, as a run carries them.
    c.markers = {{0.1f, 41}, {0.35f, 23}, {0.5f, 8}, {0.6f, 42}, {0.85f, 9}};
    return c;
}

struct Scene {
    kanim_test::Set set;
    SimEntity entities[kAnimStatePool]{};
    PhysBody bodies[kAnimStatePool]{};
    MoveState moves[kAnimStatePool]{};

    Scene()
    {
        kanim_test::CreateMainHeap();
        KAnimWriter w;
        kanim_test::NumberedClips clips;
        clips.Add(kAnimStand, kanim_test::StandClip());
        for (int k = 0; k < kClips; ++k)
            clips.Add(kFirstClip + k, MakeClip(k));
        clips.Write(&w);
        set.Load(w);
        KAnim_SetLogFunction(nullptr);
        for (int i = 0; i < kAnimStatePool; ++i) {
            SimEntity& e = entities[i];
            e.body = &bodies[i];
            e.move = &moves[i];
            e.scale = 1.0f;
            Anim_ResetMotionModifier(&bodies[i].motion);
            e.anim = Anim_InitState(i);
            const AnimRef clip = Anim_Ref(kFirstClip + i % kClips);
            Anim_StartDirect(&e, clip, 1, 1, float(i) * 0.027f, 0.9f + 0.01f * float(i));
            // Every third entity runs its arms apart from its legs.
            if (i % 3 == 0) {
                Anim_StartDirect(&e, Anim_Ref(kFirstClip + (i + 3) % kClips), 1, 0, 0.5f, 1.1f);
                e.anim->flags &= ~kAnimStateLocked;
            }
        }
    }
};

// Built for each run and gone at its end: the clips it loads live in the
// main heap, which the benchmarks after it make anew.
std::unique_ptr<Scene> MakeScene() { return std::make_unique<Scene>(); }

void BM_AnimLayerFrame37Entities(benchmark::State& state)
{
    const std::unique_ptr<Scene> scene = MakeScene();
    for (auto _ : state) {
        for (SimEntity& e : scene->entities)
            Anim_AdvanceState(e.anim, &e, Anim_ApplyRootMotion, Anim_OnAnimEnd, 1.0f / 60.0f);
        benchmark::DoNotOptimize(scene->entities[0].anim->poseJoints[20]);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items/s = animation-layer frames of 37 entities per second");
}
BENCHMARK(BM_AnimLayerFrame37Entities);

void BM_AnimSample29JointPose(benchmark::State& state)
{
    const std::unique_ptr<Scene> scene = MakeScene();
    AnimQuat pose[kPlayerJointCount];
    float t = 0.0f;
    for (auto _ : state) {
        Anim_SampleJoints(Anim_Ref(kFirstClip + 2), kPlayerAllJoints, nullptr, pose, t);
        benchmark::DoNotOptimize(pose[28]);
        t = t < 0.98f ? t + 0.0137f : 0.0f;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items/s = poses sampled per second");
}
BENCHMARK(BM_AnimSample29JointPose);

} // namespace
