// A main heap, animations written with the project's writer and bound into
// the cache, and bare entities with a body, a move state and an animation
// state of the pool.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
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
    // program's table puts the number in (a clip and its mirror, the members
    // of a pair): members not given a clip take a copy of one that is.
    void Add(int number, const KAnimClip& clip) { clips[number] = clip; }

    // The standing animation and the given ones, bound into the cache.
    void Load(bool withStand = true)
    {
        if (withStand)
            Add(kAnimStand, kanim_test::StandClip());
        WriteEntries();
        std::string error;
        ASSERT_TRUE(set.Load(w, &error)) << error;
    }

    // Whether the program's table keeps the number as an entry of its own.
    static bool SingleEntry(int number) { return EntryOf(number).size() == 1; }

    // The clips added so far into the writer, as their entries.
    void WriteEntries()
    {
        std::set<uint32_t> written;
        for (const auto& [number, given] : clips) {
            const uint32_t id = g_KAnimTableSource.rows[number].id;
            if (!written.insert(id).second)
                continue;
            std::map<int, KAnimClip> byVariant;   // member variant -> clip
            for (int n : EntryOf(number)) {
                const int16_t v = g_KAnimTableSource.rows[n].variant;
                const auto it = clips.find(n);
                if (v >= 4 && it != clips.end())
                    ADD_FAILURE() << "number " << n << " names a pair directory, not a clip";
                if (v < 4)
                    byVariant[v] = it != clips.end() ? it->second : given;
            }
            switch (EntryOf(number).size()) {
            case 1: KAnimWriter_AddSingle(&w, id, byVariant[3]); break;
            case 2: KAnimWriter_AddDouble(&w, id, byVariant[3], byVariant[2]); break;
            case 3: KAnimWriter_AddPair(&w, id, byVariant[3], byVariant[1]); break;
            default:
                KAnimWriter_AddPairs(&w, id, byVariant[3], byVariant[1], byVariant[2], byVariant[0]);
                break;
            }
        }
        clips.clear();
    }

    kanim_test::Set set;
    KAnimWriter w;
    std::map<int, KAnimClip> clips;

private:
    // The numbers of the entry a number is in, ascending.
    static std::vector<int> EntryOf(int number)
    {
        const uint32_t id = g_KAnimTableSource.rows[number].id;
        int first = number, last = number;
        while (first > 0 && g_KAnimTableSource.rows[first - 1].id == id)
            --first;
        while (last + 1 < kAnimCount && g_KAnimTableSource.rows[last + 1].id == id)
            ++last;
        std::vector<int> numbers;
        for (int n = first; n <= last; ++n)
            numbers.push_back(n);
        return numbers;
    }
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
