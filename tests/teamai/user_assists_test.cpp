// The assists of a user's player: the inbounder's quarter-turn stick, his
// way back to the court and his pass-only requests; the user defender's
// heading lock onto a nearby ball handler and the limits of his cut-off.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/anim/Anim.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/moves/Moves.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/teamai/UserControl.h"
#include "teamai/court_fixture.h"

namespace {

class UserAssists : public TenPlayerCourt {
protected:
    void TearDown() override
    {
        g_InboundSpotZ = 0.0f;
        for (SimPlayer* p : Players())
            p->ent.move->stateFlags &= ~kStateInbounder;
        TenPlayerCourt::TearDown();
    }
    static ControlRecord* Inbounder(SimPlayer* p, float x, float z, float spotZ)
    {
        Place(p, x, z);
        g_InboundSpotZ = spotZ;
        p->ent.move->stateFlags |= kStateInbounder;
        ControlRecord* r = p->ent.control;
        r->port = 0;
        r->desiredSpeed = 1.0f;
        r->requestedState = 0;
        return r;
    }
    // The defender's stance: facing the basket's way, turned away from it.
    static ControlRecord* Stance(SimPlayer* p)
    {
        ControlRecord* r = p->ent.control;
        r->port = 0;
        Con_SetMode(r, kConModeDefense);
        r->inputFlags = (r->inputFlags & ~(kConInputFacingTargetMask | kConInputFacingModeMask)) |
                        kConInputFacingBasket | kConInputFaceAway;
        return r;
    }
};

TEST_F(UserAssists, TheInboundersStickSnapsToQuarterTurns)
{
    SimPlayer* p = home[0];
    struct Case {
        uint32_t in, out;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {8192, 0}, {8193, 16384}, {24576, 16384}, {24577, 32768},
                          {40961, 49152}, {57344, 49152}, {57345, 0}};
    for (const Case& c : cases) {
        ControlRecord* r = Inbounder(p, 0.0f, 1500.0f, 1500.0f);
        r->desiredHeading = c.in;
        Con_ApplyUserAssists(p);
        EXPECT_EQ(r->desiredHeading, c.out) << c.in;
    }
}

TEST_F(UserAssists, PastACornerOnlyTheWayBackToTheCourtMoves)
{
    SimPlayer* p = home[0];
    // Behind the end line, beyond the right sideline: only toward -x.
    ControlRecord* r = Inbounder(p, 800.0f, 1500.0f, 1500.0f);
    r->desiredHeading = 0;
    Con_ApplyUserAssists(p);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 0.0f);
    r = Inbounder(p, 800.0f, 1500.0f, 1500.0f);
    r->desiredHeading = 49152;
    Con_ApplyUserAssists(p);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 1.0f);
    // Beyond the left one: only toward +x.
    r = Inbounder(p, -800.0f, 1500.0f, 1500.0f);
    r->desiredHeading = 49152;
    Con_ApplyUserAssists(p);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 0.0f);
    // Behind the end line between the sidelines he walks along it.
    r = Inbounder(p, 0.0f, 1500.0f, 1500.0f);
    r->desiredHeading = 16384;
    Con_ApplyUserAssists(p);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 1.0f);
    // A sideline spot, past the far end line: only toward -z.
    r = Inbounder(p, 800.0f, 1450.0f, 300.0f);
    r->desiredHeading = 16384;
    Con_ApplyUserAssists(p);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 0.0f);
    r = Inbounder(p, 800.0f, 1450.0f, 300.0f);
    r->desiredHeading = 32768;
    Con_ApplyUserAssists(p);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 1.0f);
}

TEST_F(UserAssists, AnInbounderAsksOnlyForPasses)
{
    SimPlayer* p = home[0];
    for (int32_t request : {1, 5, 18, 22}) {
        ControlRecord* r = Inbounder(p, 0.0f, 1500.0f, 1500.0f);
        r->requestedState = request;
        Con_ApplyUserAssists(p);
        EXPECT_EQ(r->requestedState, request);
    }
    for (int32_t request : {6, 9, 10, 14, 17, 23}) {
        ControlRecord* r = Inbounder(p, 0.0f, 1500.0f, 1500.0f);
        r->requestedState = request;
        Con_ApplyUserAssists(p);
        EXPECT_EQ(r->requestedState, 0) << request;
    }
}

TEST_F(UserAssists, AStanceDefenderLocksOntoANearbyBallHandler)
{
    SimPlayer* d = away[0];
    SimPlayer* h = home[0];
    GiveBall(h);
    h->ent.anim->properties = 0;
    Place(d, 0.0f, 0.0f);
    Place(h, 120.0f, 160.0f);     // 2 m away
    const int32_t bearing = ZkMath_ATan2Angle(120.0f, 160.0f) & 0xFFFF;
    Anim_SetFacing(&d->ent, bearing + 9000);
    ControlRecord* r = Stance(d);
    r->desiredHeading = uint32_t(bearing - 6000) & 0xFFFFu;
    Con_ApplyUserAssists(d);
    EXPECT_EQ(r->desiredHeading, uint32_t(bearing));
    // The stick more than 35 degrees off: his own heading stays.
    r->desiredHeading = uint32_t(bearing - 6400) & 0xFFFFu;
    Con_ApplyUserAssists(d);
    EXPECT_EQ(r->desiredHeading, uint32_t(bearing - 6400) & 0xFFFFu);
    // Facing more than 60 degrees away, or farther than 8 ft: no lock.
    r->desiredHeading = uint32_t(bearing - 100) & 0xFFFFu;
    Anim_SetFacing(&d->ent, bearing + 11000);
    Con_ApplyUserAssists(d);
    EXPECT_EQ(r->desiredHeading, uint32_t(bearing - 100) & 0xFFFFu);
    Anim_SetFacing(&d->ent, bearing);
    Place(h, 150.0f, 200.0f);     // 2.5 m
    Con_ApplyUserAssists(d);
    EXPECT_EQ(r->desiredHeading, uint32_t(bearing - 100) & 0xFFFFu);
    // Out of the stance nothing changes either.
    Place(h, 120.0f, 160.0f);
    r->inputFlags &= ~kConInputFacingModeMask;
    Con_ApplyUserAssists(d);
    EXPECT_EQ(r->desiredHeading, uint32_t(bearing - 100) & 0xFFFFu);
}

TEST_F(UserAssists, TheCutOffNeedsASprintAndLeavesADefenderAheadAlone)
{
    SimPlayer* d = away[0];
    SimPlayer* h = home[0];
    GiveBall(h);
    h->ent.anim->properties = 1u << 8;   // running
    h->ent.control->desiredHeading = 16384;
    Place(h, 0.0f, 600.0f * dir);
    // 3 ft ahead of him across his line: k = 1.4, no pace to keep.
    Place(d, 91.44f, 600.0f * dir);
    Anim_SetFacing(&d->ent, 0);
    ControlRecord* r = Stance(d);
    r->desiredHeading = 16384;
    r->desiredSpeed = 0.6f;
    r->inputFlags |= kConInputSprint;
    Con_ApplyUserAssists(d);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 0.6f);
    // Without the sprint nothing either.
    r->inputFlags &= ~kConInputSprint;
    Place(d, -91.44f, 600.0f * dir);
    Con_ApplyUserAssists(d);
    EXPECT_FLOAT_EQ(r->desiredSpeed, 0.6f);
}

} // namespace
