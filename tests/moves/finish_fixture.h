// The pass fixture with the default set's finish, rebound, secure-ball and
// stance clips as well (built once from the source table), and the tables
// completed from them.
#pragma once

#include <map>
#include <set>

#include "Game/moves/Rebound.h"
#include "Game/moves/RimFinish.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/BallPredict.h"
#include "Game/physics/CourtGeometry.h"
#include "moves/pass_fixture.h"

namespace finish_test {

// Every number the finish and rebound tables and their moves play that the
// locomotion and pass clips do not bring already.
inline std::set<int> Numbers()
{
    std::set<int> n;
    for (const RimFinishAnim& r : g_DunkFinishAnims)
        n.insert(r.anim);
    for (const RimFinishAnim& r : g_LayupFinishAnims)
        n.insert(r.anim);
    for (const StandingFinishAnim& r : g_StandingDunkAnims)
        n.insert(r.anim);
    for (const StandingFinishAnim& r : g_StandingLayupAnims)
        n.insert(r.anim);
    for (const AirFinishAnim& r : g_AlleyOopFinishAnims)
        n.insert(r.anim);
    for (const AirFinishAnim& r : g_PutbackFinishAnims)
        n.insert(r.anim);
    for (const ReboundAnimRecord* t : {g_ReboundRecordsStandard, g_ReboundRecordsOneHand, g_ReboundRecordsAlternate,
                                       g_ReboundRecordsBaseline, g_TipRecords})
        for (int i = 0; i < kReboundOneHandRows; ++i) {
            if ((t == g_ReboundRecordsStandard || t == g_ReboundRecordsAlternate || t == g_TipRecords) &&
                i >= kReboundStandardRows)
                break;
            if (t == g_ReboundRecordsBaseline && i >= kReboundBaselineRows)
                break;
            n.insert(t[i].anim);
        }
    for (int k : {1453, 838, 419, 1345, 641, 737, 1563, 726, 2454, 552, 553})
        n.insert(k);
    std::set<int> taken = pass_clips::Numbers();
    locomotion_clips::ForEachRecord(
        [&](const LocomotionSet*, const LocomotionSpeedBand*, const LocomotionAnimRecord* r) {
            if (r->animation)
                taken.insert(KAnim_GetNumber(r->animation));
        });
    for (int k : taken)
        n.erase(k);
    return n;
}

inline const std::map<int, KAnimClip>& Clips()
{
    static const std::map<int, KAnimClip> clips = pass_clips::BuildClips(Numbers());
    return clips;
}

} // namespace finish_test

class FinishGame : public PassGame {
protected:
    void SetUp() override
    {
        for (const auto& [n, c] : finish_test::Clips())
            extraClips[n] = c;
        PassGame::SetUp();
        Court();
        Mvs_InitShotTables();
        Rbd_Init();
        Mvs_InitPassAnims();
        g_GameClock = 600.0f;
        g_PregameSeqActive = 0;
        g_PregameSeqPhase = kPregamePhaseNone;
        player = Home(2);
    }

    // Everybody far away but the player, who holds the ball at a spot
    // facing the basket his team attacks.
    void Alone(SimPlayer* p, float x, float z)
    {
        for (SimPlayer* o : Players()) {
            if (o == p)
                continue;
            Face(o, -700.0f + float(o->slot) * 120.0f + (o->team == &g_AwayTeam ? 60.0f : 0.0f), -1400.0f, 0);
        }
        const int32_t d = Phy_GetTeamDirection(p->team);
        Face(p, x, z, ZkMath_ATan2Angle(-x, float(d) * 1272.54f - z));
        if (g_SimBall->holder != &p->ent) {
            if (g_SimBall->holder)
                Sim_DetachBall(g_SimBall, kBallStateLoose);
            Sim_AttachBall(g_SimBall, p);
        }
        p->ent.move->stateFlags = (p->ent.move->stateFlags & ~kStateBallLeft) | kStateBallRight;
    }

    // Plays the animation on both channels (its properties become the player's).
    static void Playing(SimPlayer* p, int number)
    {
        Anim_StartDirect(&p->ent, Anim_Ref(number), 1, 1, 0.0f, 1.0f);
    }

    static void Ratings(SimPlayer* p, int layup, int dunk, int range, int standing)
    {
        p->record->ratings[kRatingShotLayup] = int8_t(layup);
        p->record->ratings[kRatingShotDunk] = int8_t(dunk);
        p->record->ratings[kRatingDunkRange] = int8_t(range);
        p->record->ratings[kRatingDunkStanding] = int8_t(standing);
    }

    SimPlayer* player = nullptr;
};
