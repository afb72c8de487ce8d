// A whole series of free throws in a running game: the foul's call lines
// everybody up, the computer shooter plays his routine and shoots both, the
// others hold their spots, and live play takes over with nobody left on a
// free-throw behaviour.
#include "Game/behaviours/FreeThrows.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "moves/shot_fixture.h"

namespace {

class FreeThrowSeries : public ShotGame {
protected:
    // The routine letter the series plays, beside the set and release clips.
    void AddClips(KAnimWriter* w) override
    {
        shot_test::AddShotClips(w);
        kanim_test::NumberedClips clips;
        clips.Add(1138, shot_test::ShotClip(0.4f, 0.0f, 0.0f, 0.0f, {{0.0f, 10}}, kAnimPropStanding));
        clips.Write(w);
    }

    void SetUp() override
    {
        ShotGame::SetUp();
        g_GameSettings.OptFreeThrowRoutines = 1;
        g_GameSettings.RuleShotClock = 0;
        g_GameSettings.Rule3SecInKey = 0;
        g_GameSettings.Rule10SecHalfCourt = 0;
        g_GameSettings.Rule5SecInbound = 0;
        FT_LoadRoutines();
        g_FTRoutinesAltCount = 1;   // "9999 : d a A" for everybody (byte 41 is 1)
    }

    static bool OnFreeThrowBehaviour(const SimPlayer* p)
    {
        for (const BehaviorDescriptor* d : {&g_BhvFTShooterDesc, &g_BhvFTShooterGetToPositionDesc, &g_BhvFTLaneDesc,
                                            &g_BhvFTPerimeterDesc, &g_BhvFTHalfCourtDesc})
            if (Bhv_Find(p->ent.ai, d))
                return true;
        return false;
    }
};

TEST_F(FreeThrowSeries, TheShooterShootsBothWithHisRoutineWhileTheOthersHoldTheirSpots)
{
    std::vector<SimPlayer*> home = Team(g_HomeTeam), away = Team(g_AwayTeam);
    SimPlayer* victim = home[2];
    g_AwayTeam.teamFouls = 9;
    EVT_ReachingFoul(away[1], victim);
    int frames = 0;
    while (g_SimGameState != kGameStateFreeThrows && frames++ < 1200)
        Step();
    ASSERT_EQ(g_SimGameState, kGameStateFreeThrows);
    ASSERT_EQ(g_FreeThrowShooter, victim);
    ASSERT_EQ(g_FreeThrowsLeft, 2);
    const float dir = float(Phy_GetTeamDirection(g_OffenseTeam));
    EXPECT_NEAR(victim->ent.body->position[2], 822.96f * dir, 1.0f);
    // Slot 3 shoots: slots 1, 2, 4 (for him) and 5 take the offence's spots.
    const struct {
        SimPlayer* p;
        float x, z;
    } spots[] = {{home[0], -426.72f, 121.92f},  {home[1], 237.744f, 213.36f}, {home[3], -243.84f, 1066.8f},
                 {home[4], 243.84f, 1066.8f},   {away[2], -243.84f, 914.4f},  {away[3], -243.84f, 1188.72f},
                 {away[4], 243.84f, 1188.72f}};

    int released = 0, routineFrames = 0, offSpot = 0;
    int32_t left = g_FreeThrowsLeft;
    for (frames = 0; frames < 60 * 30 && g_SimGameState == kGameStateFreeThrows; ++frames) {
        Step();
        if (Mvs_IsFreeThrowSetup(&victim->ent))
            ++routineFrames;
        if (g_FreeThrowsLeft < left) {
            ++released;
            left = g_FreeThrowsLeft;
        }
        for (const auto& s : spots) {
            const float dx = s.p->ent.body->position[0] - s.x * dir;
            const float dz = s.p->ent.body->position[2] - s.z * dir;
            if (g_SimGameState == kGameStateFreeThrows && dx * dx + dz * dz > 128.02f * 128.02f)
                ++offSpot;
        }
    }
    EXPECT_EQ(released, 2);
    EXPECT_GT(routineFrames, 0);
    EXPECT_EQ(offSpot, 0);
    EXPECT_NE(g_SimGameState, kGameStateFreeThrows);
    // Play goes on: the next frames let every free-throw behaviour go.
    Steps(8);
    for (SimPlayer* p : Players())
        EXPECT_FALSE(OnFreeThrowBehaviour(p)) << p->slot << (p->team == &g_HomeTeam ? " home" : " away");
}

} // namespace
