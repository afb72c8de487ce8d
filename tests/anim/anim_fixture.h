// A main heap, animations written with the project's writer and bound into
// the cache, and bare entities with a body, a move state and an animation
// state of the pool.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimEvents.h"
#include "Game/anim/AnimSample.h"
#include "Game/anim/KAnim.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Physics.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"
#include "support/kanim_fixture.h"

struct TestEntity {
    SimEntity e{};
    PhysBody body{};
    MoveState move{};
    ControlRecord control{};

    void Init(int slot)
    {
        e.body = &body;
        e.move = &move;
        e.control = &control;
        e.scale = 1.0f;
        e.type = kSimEntityReferee;
        body.entity = &e;
        move.entity = &e;
        control.port = -1;
        Anim_ResetMotionModifier(&body.motion);
        e.anim = Anim_InitState(slot);
    }
};

class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanim_test::CreateMainHeap();
        Anim_ResetEventCallbacks();
    }
    void TearDown() override { Anim_ResetEventCallbacks(); }

    // A clip for a number, written at Load as part of the entry the
    // program's table puts the number in.
    void Add(int number, const KAnimClip& clip) { clips.Add(number, clip); }

    // The standing animation and the given ones, bound into the cache.
    void Load(bool withStand = true)
    {
        if (withStand)
            Add(kAnimStand, kanim_test::StandClip());
        WriteEntries();
        std::string error;
        ASSERT_TRUE(set.Load(w, &error)) << error;
    }

    static bool SingleEntry(int number) { return kanim_test::NumberedClips::SingleEntry(number); }

    // The clips added so far into the writer, as their entries.
    void WriteEntries()
    {
        std::string error;
        EXPECT_TRUE(clips.Write(&w, &error)) << error;
    }

    kanim_test::Set set;
    KAnimWriter w;
    kanim_test::NumberedClips clips;
};

// A clip of identity joints over frames, fps frames a second.
inline KAnimClip StillClip(int frames, float fps, uint32_t flags = 0)
{
    KAnimClip c;
    c.framesPerSecond = fps;
    c.flags = flags;
    c.rotations.assign(size_t(frames) * kPlayerJointCount, AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    c.root.assign(size_t(frames), KAnimRootKey{0.0f, 0.0f, 0.0f, 0});
    return c;
}

inline KAnimClip WithMarkers(KAnimClip c, std::initializer_list<KAnimMarker> markers)
{
    c.markers.insert(c.markers.end(), markers.begin(), markers.end());
    return c;
}

// Marker units and the channel time a marker there is reported at.
inline float Reported(int units, float scale = 1.0f) { return float(units + 1) / (scale * 2048.0f); }

inline void ExpectQuatNear(const AnimQuat& a, const AnimQuat& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.w, b.w, tol);
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
