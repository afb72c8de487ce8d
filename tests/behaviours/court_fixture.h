// Ten players on the court in live play, the home team's first player with
// the ball, and the behaviour section run on its own, frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Game/anim/Anim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/data/PlayData.h"
#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/SetPlays.h"
#include "Game/teamai/UserControl.h"
#include "sim/records_fixture.h"

class Court : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        ZkRandom_Seed(&g_GameRandom, 1);
        StartLive();
        g_SimGameState = kGameStateLive;
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        ASSERT_EQ(home.size(), 5u);
        ASSERT_EQ(away.size(), 5u);
    }

    // One frame of the behaviour section alone.
    static void Frame(float dt = 1.0f / 60.0f)
    {
        Anim_TimerAdvanceRoot(dt);
        Bhv_UpdateFrame(-1);
    }

    // Frames until every phase has been due once since the last one.
    static void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    static AiRecord* Ai(SimPlayer* p) { return p->ent.ai; }
    static ControlRecord* Con(SimPlayer* p) { return p->ent.control; }
    static int32_t Depth(SimPlayer* p) { return p->ent.ai->stackDepth; }

    // Places the player and turns him to the heading.
    static void Stand(SimPlayer* p, float x, float z, int32_t facing)
    {
        Place(p, x, z);
        Anim_SetFacing(&p->ent, facing);
    }

    // The ball in the player's right hand (the ball-side bit), else his left.
    static void BallHand(SimPlayer* p, bool right)
    {
        uint64_t& f = p->ent.move->stateFlags;
        f = (f & ~(kStateBallLeft | kStateBallRight)) | (right ? kStateBallRight : kStateBallLeft);
    }

    // What the automatic crossover move asks of a holder before it starts: a
    // live dribble, an animation that is not standing still and the ball at
    // the dribbling hand.
    static void ReadyToCrossOver(SimPlayer* p)
    {
        MoveState* m = p->ent.move;
        m->stateFlags &= ~kStateDribbleDead;
        p->ent.anim->properties &= ~(1u << 4);
        Mvs_BuildJointMatrices();
        const uint64_t hand = m->stateFlags & (kStateBallLeft | kStateBallRight);
        const float left = p->ent.joints[27].m[13], right = p->ent.joints[20].m[13];
        const float y = hand == kStateBallLeft ? left : hand == kStateBallRight ? right : 0.5f * (left + right);
        if (g_SimBall && g_SimBall->holder == &p->ent && g_SimBall->physics)
            g_SimBall->physics->position[1] = y - 11.5062f;
    }

    // 1 when the automatic crossover runs; it is put back to the default move.
    static bool TookAutoCrossover(SimPlayer* p)
    {
        const bool took = Mvs_GetCrossoverAutoFlag(&p->ent) != 0;
        if (took) {
            Mvs_SetLocked(p->ent.move, false);
            Mvs_SwitchToDefaultMove(&p->ent);
        }
        return took;
    }

    // The top entry of the player's stack (null when empty), its data, and
    // one run of it as the stack makes it, its pop applied.
    static const BehaviorDescriptor* Top(SimPlayer* p)
    {
        AiRecord* ai = Ai(p);
        return ai->stackDepth > 0 ? ai->stack[ai->stackDepth - 1].descriptor.Get() : nullptr;
    }
    static BhvWord* TopData(SimPlayer* p) { return Ai(p)->stack[Ai(p)->stackDepth - 1].data; }
    static uint32_t RunTop(SimPlayer* p)
    {
        const uint32_t r = Top(p)->update(&p->ent, TopData(p));
        if (r & kBhvPop)
            Bhv_Pop(&p->ent);
        return r;
    }

    // A play without scripts runs for the home team (its roles can be
    // finished), every role running.
    static void WithPlay()
    {
        static PlayDefinition play{};
        PlayState* ps = g_HomeTeam.playState;
        ps->play = &play;
        ps->stepCount = 2;
        ps->step = 1;
        ps->state = kPlayStateRunning;
        for (int role = 1; role <= 5; ++role)
            ps->slots[role].state = kRoleRunning;
    }
    static int32_t Role(const SimPlayer* p) { return p->team->playState->slots[p->slot].state; }

    // The player's Handle Ball byte.
    static void Handling(SimPlayer* p, int8_t rating) { p->record->ratings[kRatingHandleBall] = rating; }
};
