// A ten-player court whose players have heights, weights and ratings, with
// every animation the locomotion data names bound into the cache.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimEvents.h"
#include "Game/anim/KAnim.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/core/GameRandom.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Court.h"
#include "Game/teamai/UserControl.h"
#include "Game/teamai/UserControlPads.h"
#include "sim/records_fixture.h"
#include "support/kanim_fixture.h"
#include "support/locomotion_clips.h"

namespace moves_test {

using namespace locomotion_clips;

inline int PlayingB(const SimEntity& e) { return KAnim_GetNumber(e.anim->chanB.anim); }
inline int PlayingA(const SimEntity& e) { return KAnim_GetNumber(e.anim->chanA.anim); }

} // namespace moves_test

// Heights (inches), weights and ratings of the two rosters' starters.
struct RosterPlayer {
    int height;
    int weight;
    int speed;
    int handle;
    int defense;
};

class MovesGame : public RecordsGame {
protected:
    void SetUp() override
    {
        RecordsGame::SetUp();
        kanim_test::CreateMainHeap();
        Anim_ResetEventCallbacks();
        ZkRandom_Seed(&g_GameRandom, 1);
        moves_test::AddLocomotionClips(&w);
        AddClips(&w);
        std::string error;
        ASSERT_TRUE(set.Load(w, &error)) << error;
    }

    // A fixture's own clips, written with the locomotion clips.
    virtual void AddClips(KAnimWriter*) {}

    void TearDown() override
    {
        for (auto& h : g_ConPads.handlers)
            h = nullptr;
        for (UserPad& u : s_pads)
            u = {};
        RecordsGame::TearDown();
        Anim_ResetEventCallbacks();
    }

    // Live play, the home point guard with the ball; heights and ratings as given.
    void StartCourt()
    {
        using namespace records;
        static const RosterPlayer kPlayers[5] = {
            {72, 180, 80, 80, 60}, {75, 200, 70, 60, 70}, {80, 220, 60, 50, 75}, {83, 240, 50, 40, 80},
            {86, 260, 40, 30, 85}};
        StartLive();
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kRosterSize; ++i) {
                PlayerRecord& r = side ? s_away[i] : s_home[i];
                const RosterPlayer& p = kPlayers[i % 5];
                r.height = uint16_t(p.height);
                r.weight = uint16_t(p.weight);
                r.ratings[kRatingSpeed] = int8_t(p.speed);
                r.ratings[kRatingHandleBall] = int8_t(p.handle);
                r.ratings[kRatingDefense] = int8_t(p.defense);
                r.bestHand = 1;
            }
        for (SimPlayer* p : Players())
            Sim_UpdatePlayerScale(p);
        // The players a test does not drive run into each other now and then;
        // a push called on them would stop live play under the test's feet.
        g_GameSettings.RuleShootingFoul = kRefRuleLevelNone;
        // The referees' duties would steer them and take the ball: the moves'
        // tests drive the referees themselves.
        for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
            Bhv_Clear(&r->ent);
    }

    static void Face(SimPlayer* p, float x, float z, int32_t facing)
    {
        Anim_SetEntityPosition(&p->ent, x, z);
        Anim_SetFacing(&p->ent, facing);
        Mvs_BuildJointMatrices();
    }

    // What a behaviour steering the entity leaves behind: the words in its
    // control record and in the saved copy the behaviour section restores
    // them from every frame. A user's record is left alone by that section:
    // his port's handler writes it in the control section, from the words
    // the test gives his pad.
    static void Steer(SimEntity* e, float speed, int32_t heading)
    {
        e->control->desiredSpeed = speed;
        e->control->desiredHeading = uint32_t(heading);
        if (ControlSnapshot* s = Saved(e)) {
            s->desiredSpeed = speed;
            s->desiredHeading = uint32_t(heading);
        }
        if (UserPad* u = PadOf(e)) {
            u->speed = speed;
            u->heading = uint32_t(heading);
        }
    }

    static void Input(SimEntity* e, uint32_t flags)
    {
        e->control->inputFlags = flags;
        if (ControlSnapshot* s = Saved(e))
            s->inputFlags = flags;
        if (UserPad* u = PadOf(e))
            u->flags = flags;
    }

    // The code a user's pad asks for from now on (0: none); a computer
    // player's record gets it once.
    static void PadRequest(SimEntity* e, int32_t code)
    {
        e->control->requestedState = code;
        if (UserPad* u = PadOf(e))
            u->request = code;
    }

    // Asks for the requested code (and the force word) from now on. The
    // behaviour section clears a computer player's request every frame, so a
    // behaviour of the test's own writes it again whenever his stack runs, and
    // makes it run in every frame.
    static void Ask(SimEntity* e, int32_t code, int32_t force = 0)
    {
        e->control->requestedState = code;
        e->control->forceFlag = force;
        BehaviorStackEntry* entry = Bhv_Find(e->ai, &kAsker);
        if (!entry)
            entry = Bhv_Push(e, &kAsker);
        entry->data[0].i = code;
        entry->data[1].i = force;
        e->ai->flags |= kAiFlagRunNextFrame;
    }

    static int Steps(int frames)
    {
        int r = 0;
        for (int i = 0; i < frames; ++i)
            r = Step();
        return r;
    }

    KAnimWriter w;
    kanim_test::Set set;

private:
    static ControlSnapshot* Saved(SimEntity* e) { return e->ai ? e->ai->snapshot.Get() : nullptr; }

    struct UserPad {
        float speed;
        uint32_t heading;
        uint32_t flags;
        int32_t request;
    };
    static inline UserPad s_pads[kConPorts] = {};

    // Every mode's handler hands on the port's words as the test left them.
    static int32_t PadHandler(const ConInput* in)
    {
        const UserPad& u = s_pads[in->port];
        in->control->desiredSpeed = u.speed;
        in->control->desiredHeading = u.heading;
        in->control->inputFlags |= u.flags;
        if (u.request)
            in->control->requestedState = u.request;
        return 0;
    }

    static UserPad* PadOf(const SimEntity* e)
    {
        const int32_t port = e->control->port;
        if (!Con_IsValidPort(port))
            return nullptr;
        for (auto& h : g_ConPads.handlers)
            h = PadHandler;
        return &s_pads[port];
    }

    static uint32_t AskUpdate(SimEntity* e, BhvWord* data)
    {
        e->control->requestedState = data[0].i;
        e->control->forceFlag = data[1].i;
        e->ai->flags |= kAiFlagRunNextFrame;
        return 0;
    }
    static constexpr BehaviorDescriptor kAsker = {AskUpdate, nullptr, 0};
};
