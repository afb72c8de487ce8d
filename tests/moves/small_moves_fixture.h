// A game in live play with the locomotion clips and a test's own clips bound,
// stepped by the move section, the animation and the bodies only (no
// behaviours), with a clock that starts at 100 s.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "Game/anim/AnimEvents.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/Moves.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"
#include "physics/court_fixture.h"
#include "support/locomotion_clips.h"

class SmallMoves : public CourtFixture {
protected:
    // The test's clips; the locomotion clips are added after them.
    virtual void AddTestClips() {}

    void AddClips() final
    {
        AddTestClips();
        using namespace locomotion_clips;
        ForEachRecord([&](const LocomotionSet*, const LocomotionSpeedBand*, const LocomotionAnimRecord* r) {
            const int n = KAnim_GetNumber(r->animation);
            if (n >= 0 && !clips.clips.count(n))
                Add(n, ClipFor(n, r));
        });
    }

    void SetUp() override
    {
        CourtFixture::SetUp();
        Anim_ResetEventCallbacks();
        ZkRandom_Seed(&g_GameRandom, 1);
        g_SimTime = 100.0f;
        for (SimPlayer* q : Players())
            q->ent.control->callback = Con_DefaultCallback;
        PutAt(e, 0.0f, 0.0f, 0.0f, 0);
        Mvs_BuildJointMatrices();
    }

    // The move section, the animation and the bodies, and the clock.
    static void Step(float dt = kDt)
    {
        g_SimFrameDt = dt;
        Phy_SavePreviousTransforms();
        Mvs_UpdateFrame();
        Anim_Update();
        Phy_Update();
        Mvs_BuildJointMatrices();
        g_SimTime += dt;
    }

    static void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }

    // Steps while the entity stays in the move, at most `limit` seconds; the
    // seconds it stayed.
    static float RunWhile(const SimEntity* who, const MoveDescriptor* d, float limit = 10.0f)
    {
        float t = 0.0f;
        while (who->move->descriptor == d && t < limit) {
            Step();
            t += kDt;
        }
        return t;
    }

    static int Playing(const SimEntity* who) { return KAnim_GetNumber(who->anim->chanA.anim); }
    static int PlayingB(const SimEntity* who) { return KAnim_GetNumber(who->anim->chanB.anim); }
    static bool Locked(const SimEntity* who) { return Mvs_IsLocked(who->move); }

    // A still clip of the seconds, with markers.
    static KAnimClip Still(float seconds, std::initializer_list<KAnimMarker> markers = {}, uint32_t properties = 0)
    {
        KAnimClip c = StillClip(int(seconds * 30.0f + 0.5f) + 1, 30.0f);
        c.markers = markers;
        c.properties = properties;
        return c;
    }

    // A clip of the seconds whose root travels along +z at the pace (cm/s).
    static KAnimClip Running(float seconds, float pace, uint32_t properties = 0, uint32_t flags = 0)
    {
        return locomotion_clips::MotionClip(seconds, pace, 0, 0, flags, properties);
    }

    // The generator as it stands, and the same after n draws.
    static ZkRandom RandomAfter(int n)
    {
        ZkRandom r = g_GameRandom;
        for (int i = 0; i < n; ++i)
            ZkRandom_Next(&r);
        return r;
    }
    static bool SameRandom(const ZkRandom& a, const ZkRandom& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // The next draw, without taking it.
    static uint64_t PeekNext()
    {
        ZkRandom r = g_GameRandom;
        return ZkRandom_Next(&r);
    }

    static void Request(SimEntity* who, int32_t code) { who->control->requestedState = code; }
};
