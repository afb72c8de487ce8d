// The moves fixture with the default set's post-up, drop-step, post-defence,
// screen and screen-contact clips (pairs with their placements) bound into
// the cache with the locomotion clips.
#pragma once

#include <string>

#include "Game/moves/PostMoves.h"
#include "Game/moves/ScreenMoves.h"
#include "moves/moves_fixture.h"
#include "support/contact_clips.h"

class ContactGame : public MovesGame {
protected:
    void AddClips(KAnimWriter* writer) override
    {
        std::string error;
        ASSERT_TRUE(contact_clips::Add(writer, &error)) << error;
    }

    // Live play, the home point guard with the ball, nobody moving.
    void Court()
    {
        StartCourt();
        Step();
        for (SimPlayer* p : Players())
            Steer(&p->ent, 0.0f, 0);
    }

    static SimPlayer* Home(int i) { return Team(g_HomeTeam)[size_t(i)]; }
    static SimPlayer* Away(int i) { return Team(g_AwayTeam)[size_t(i)]; }

    static void SetRating(SimPlayer* p, int rating, int value) { p->record->ratings[rating] = int8_t(value); }

    static int Playing(const SimEntity* e) { return KAnim_GetNumber(e->anim->chanA.anim); }

    // The member of a pair animation.
    static int Member(int pair, int member)
    {
        const KAnimPairDirectory* d = KAnim_GetPairDirectory(Anim_Ref(pair));
        return d ? KAnim_GetNumber(static_cast<AnimRef>(d->members[member].header.Get())) : -1;
    }

    // A point at the distance along the bearing from a point (x, z).
    static void Along(float* out, float x, float z, int32_t bearing, float distance)
    {
        out[0] = x + distance * ZkMath_Sin(bearing);
        out[1] = 0.0f;
        out[2] = z + distance * ZkMath_Cos(bearing);
    }
};
