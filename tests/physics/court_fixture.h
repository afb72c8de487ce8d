// A standard game in live play on the court, with animations written by the
// project's writer and bound into the cache: the standing animation and the
// clips a test adds, the home team on offence, nobody holding the ball.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Game/anim/Anim.h"
#include "Game/anim/KAnim.h"
#include "Game/core/zkmath.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Referees.h"
#include "anim/anim_fixture.h"
#include "sim/sim_fixture.h"
#include "support/kanim_fixture.h"

class CourtFixture : public SimGame {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // The test's clips, added before the set is bound.
    virtual void AddClips() {}

    void Add(int number, const KAnimClip& clip) { clips.Add(number, clip); }

    void SetUp() override
    {
        kanim_test::CreateMainHeap();
        Add(kAnimStand, kanim_test::StandClip());
        AddClips();
        std::string error;
        ASSERT_TRUE(clips.Write(&w, &error)) << error;
        ASSERT_TRUE(set.Load(w, &error)) << error;

        SimGame::SetUp();
        Start(kGameTypeExhibition);
        g_SimGameState = kGameStateLive;
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        g_SimFrameDt = kDt;
        p = Team(g_HomeTeam)[0];
        e = &p->ent;
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
    }

    // A still clip whose root stands 95 cm up.
    static KAnimClip Standing(int frames, float fps, uint32_t flags = 0)
    {
        KAnimClip c = StillClip(frames, fps, flags);
        for (KAnimRootKey& k : c.root)
            k.y = 95.0f;
        return c;
    }

    static void Play(SimEntity* who, int number, float time = 0.0f, float rate = 1.0f)
    {
        Anim_SetChannels(who->anim, Anim_Ref(number), 1, 1, time, rate);
    }

    // One frame as the simulation runs it: the copy, the animation, the bodies.
    static void Frame(float dt = kDt)
    {
        g_SimFrameDt = dt;
        Phy_SavePreviousTransforms();
        Anim_Update();
        Phy_Update();
    }

    static void PutAt(SimEntity* who, float x, float y, float z, int32_t facing)
    {
        who->body->position[0] = x;
        who->body->position[1] = y;
        who->body->position[2] = z;
        Anim_SetFacing(who, facing);
    }

    static const float* Joint(const SimEntity* who, int j) { return &who->joints[j].m[12]; }

    kanim_test::Set set;
    KAnimWriter w;
    kanim_test::NumberedClips clips;
    SimPlayer* p = nullptr;
    SimEntity* e = nullptr;
};
