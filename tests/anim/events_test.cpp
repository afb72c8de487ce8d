/*
 * Checks which operations an animation's event markers start, in what order and at what time, by
 * putting recording functions in the slots of g_AnimEventCallbacks. The spies add to three
 * parallel lists, mostly through Note, and the query slots answer from s_q, which a test sets to
 * steer a handler. A test adds its clips first; Ready then loads them and starts the entity whose
 * channel A the spies read. The first group of tests plays clips with Anim_AdvanceState so that
 * markers fire as time passes, and the later ones mostly call Anim_DispatchEvent directly with one
 * kind and one animation.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "Game/moves/PassMoves.h"
#include "Game/sim/GameEvents.h"

namespace {

// ---- spies in every callback slot ----

std::vector<std::string> s_calls;
// Holds -1 for a call without a time, so an index means the same call here, in s_calls and in
// s_channelTimes.
std::vector<float> s_times;        // the event time of each call that takes one
std::vector<float> s_channelTimes; // channel A's time when it came
// Set by Ready and cleared in TearDown, because it points into the fixture object, which is gone
// after the test.
const SimEntity* s_entity = nullptr;

// The routing test fills this by position, so a new field belongs at the end: {1, 0, 0, 0, 0}
// means held by a screen.
struct Queries {
    int heldByScreen, lunging, reachJump, steal, rimRefused;
} s_q;

// Reads channel A's time during the call, which shows how far the layer had advanced the step when
// the marker fired.
void Note(const char* name, float time = -1.0f)
{
    s_calls.emplace_back(name);
    s_times.push_back(time);
    s_channelTimes.push_back(s_entity && s_entity->anim ? s_entity->anim->chanA.time : -1.0f);
}

// The three macros match three signatures that slots have. The slots are compared with plain
// functions below and so are function pointers; a spy made with the wrong macro does not compile
// when it is assigned.
#define SPY_E(name) \
    void name##_(SimEntity*) { Note(#name); }
#define SPY_EA(name) \
    void name##_(SimEntity*, AnimRef) { Note(#name); }
#define SPY_EAT(name) \
    void name##_(SimEntity*, AnimRef, float t) { Note(#name, t); }

SPY_E(postUpSetRate) SPY_E(postUpSetFlag) SPY_EA(screenContact) SPY_E(lungeKnockBall) SPY_E(releaseFreeThrow)
SPY_E(releaseJumpShot) SPY_E(jumpBallTip) SPY_E(blockSetJump) SPY_E(shotFollowUp) SPY_E(grabBallInReachJump)
SPY_EAT(reboundContact) SPY_E(catchBall) SPY_EAT(reboundTipContact) SPY_E(catchAlleyOop) SPY_EAT(stealContact)
SPY_E(grabLooseBall) SPY_E(handFlagsLeft) SPY_E(handFlagsRight) SPY_E(handFlagsBoth) SPY_E(setShotFlag)
SPY_E(releaseLayup) SPY_E(releaseDunk) SPY_EA(reboundTakeOff) SPY_EA(blockTakeOff) SPY_EA(jumpShotTakeOff)
SPY_EAT(shotTakeOff) SPY_EAT(jumpBallTakeOff) SPY_EAT(reboundTipTakeOff) SPY_EAT(stealTakeOff)
SPY_EAT(reboundLand) SPY_EAT(collisionLand) SPY_EAT(jumpBallLand) SPY_EAT(reboundTipLand) SPY_EAT(blockLand)
SPY_EAT(passLand) SPY_EAT(shotLand) SPY_EAT(stealLand) SPY_E(genericLand) SPY_E(setDribbleFlag)
SPY_E(dribbleTimingA) SPY_E(dribbleTimingB) SPY_E(resetMotionModifier) SPY_E(blockPeak)
SPY_E(playRimRelease) SPY_E(playLand) SPY_E(playTip) SPY_E(playTipA) SPY_E(playTipB) SPY_E(playShoeSqueakStop)
SPY_E(playShoeSqueakCut) SPY_E(playShoeSqueakSpin) SPY_E(playGruntDunk) SPY_E(playGruntEffortRandomA)
SPY_E(playGruntEffortRandomB) SPY_E(playGruntEffortForAnims) SPY_E(playFall)

void tossJumpBall_() { Note("tossJumpBall"); }
void dribbleContinue_(SimEntity*, float t) { Note("dribbleContinue", t); }
void releasePass_(SimEntity*, float t) { Note("releasePass", t); }
// The query spies record nothing, so the expected lists hold operations only.
int heldByScreen_(const SimEntity*) { return s_q.heldByScreen; }
int lunging_(const SimEntity*) { return s_q.lunging; }
int reachJump_(const SimEntity*) { return s_q.reachJump; }
int steal_(const SimEntity*) { return s_q.steal; }
int rimRefused_(const SimEntity*) { return s_q.rimRefused; }
void bodyCollision_(SimEntity*, int mode) { Note(mode ? "bodyCollision:1" : "bodyCollision:0"); }
void ballHitFloor_(SimBall*) { Note("ballHitFloor"); }
void rumbleLight_(ControlRecord*) { Note("rumbleLight"); }
void rumbleHeavy_(ControlRecord*) { Note("rumbleHeavy"); }
// The arguments become part of the name: kind 15 gives basketReact:4:1 and kind 16 gives
// basketReact:5:1. The two -1 entries keep the three lists equally long.
void basketReact_(int event, int direction, PlayerRecord*)
{
    s_calls.push_back("basketReact:" + std::to_string(event) + ":" + std::to_string(direction));
    s_times.push_back(-1.0f);
    s_channelTimes.push_back(-1.0f);
}
void setRimHold_(int basket, int held)
{
    s_calls.push_back("setRimHold:" + std::to_string(basket) + ":" + std::to_string(held));
    s_times.push_back(-1.0f);
    s_channelTimes.push_back(-1.0f);
}

void InstallSpies()
{
    AnimEventCallbacks& c = g_AnimEventCallbacks;
// Pastes the same underscore as the spy macros. The five queries are assigned by hand further down
// because their spies have shorter names than the slots.
#define SET(slot) c.slot = slot##_;
    SET(postUpSetRate) SET(postUpSetFlag) SET(screenContact) SET(tossJumpBall) SET(releasePass)
    SET(lungeKnockBall) SET(releaseFreeThrow) SET(releaseJumpShot) SET(jumpBallTip) SET(blockSetJump)
    SET(shotFollowUp) SET(grabBallInReachJump) SET(reboundContact) SET(catchBall) SET(reboundTipContact)
    SET(catchAlleyOop) SET(stealContact) SET(grabLooseBall) SET(handFlagsLeft) SET(handFlagsRight)
    SET(handFlagsBoth) SET(setShotFlag) SET(releaseLayup) SET(releaseDunk) SET(reboundTakeOff) SET(blockTakeOff)
    SET(jumpShotTakeOff) SET(shotTakeOff) SET(jumpBallTakeOff) SET(reboundTipTakeOff) SET(stealTakeOff)
    SET(reboundLand) SET(collisionLand) SET(jumpBallLand) SET(reboundTipLand) SET(blockLand) SET(passLand)
    SET(shotLand) SET(stealLand) SET(genericLand) SET(setDribbleFlag) SET(dribbleTimingA) SET(dribbleContinue)
    SET(dribbleTimingB) SET(resetMotionModifier) SET(blockPeak) SET(playRimRelease) SET(playLand) SET(playTip)
    SET(playTipA) SET(playTipB) SET(playShoeSqueakStop) SET(playShoeSqueakCut) SET(playShoeSqueakSpin)
    SET(playGruntDunk) SET(playGruntEffortRandomA) SET(playGruntEffortRandomB) SET(playGruntEffortForAnims)
    SET(playFall) SET(basketReact) SET(setRimHold) SET(rumbleLight) SET(rumbleHeavy)
#undef SET
    c.isHeldByScreen = heldByScreen_;
    c.isLungingForBall = lunging_;
    c.isInBallReachJump = reachJump_;
    c.isStealAttempt = steal_;
    c.rimGrabRefused = rimRefused_;
    c.setBodyCollisionAnim = bodyCollision_;
    c.ballHitFloor = ballHitFloor_;
}

using Calls = std::vector<std::string>;

class Events : public AnimFixture {
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        InstallSpies();
        s_calls.clear();
        s_times.clear();
        s_channelTimes.clear();
        s_q = {};
    }
    void TearDown() override
    {
        s_entity = nullptr;
        AnimFixture::TearDown();
    }

    // An animation of the properties (and flags), its number.
    int With(uint32_t props, uint32_t flags = 0, int number = -1)
    {
        KAnimClip c = StillClip(11, 10.0f, flags);
        c.properties = props;
        // A number from 0 up is taken as given; the default draws the next one from a counter that
        // starts at 200, clear of the 120 to 128 that tests use directly.
        const int n = number >= 0 ? number : next++;
        Add(n, c);
        return n;
    }
    void Ready()
    {
        Load();
        ent.Init(0);
        s_entity = &ent.e;
    }
    void Advance(float dt) { Anim_AdvanceState(ent.e.anim, &ent.e, nullptr, nullptr, dt); }

    int next = 200;
    TestEntity ent;
};

// ---------------------------------------------------------------------------
// Dispatch through the layer

TEST_F(Events, ALockedStateFiresEveryMarkerOfChannelA)
{
    // Kinds 15 (no channel flags), 12 (interrupt only), 41 (channel B), 8.
    Add(120, WithMarkers(StillClip(11, 10.0f), {{0, 15, 200}, {0, 12, 400}, {0, 41, 600}, {0, 8, 800}}));
    Ready();
    // Both channels get the clip and the state is locked, so the markers fire once, through A,
    // channel B's kind 41 among them. Marker times run at 2048 to the second: the last, 800, is at
    // 0.39 s and inside the step.
    Anim_SetChannels(ent.e.anim, Anim_Ref(120), 1, 1, 0.0f, 1.0f);
    Advance(0.5f);
    EXPECT_EQ(s_calls, (Calls{"basketReact:4:1", "setRimHold:1:1", "releaseLayup", "playShoeSqueakStop",
                              "handFlagsLeft"}));
    EXPECT_TRUE(ent.move.stateFlags & kMoveFlagOnRim);
    // The interrupting layup release cut the step at its own time.
    EXPECT_FLOAT_EQ(s_channelTimes[2], Reported(400));
}

TEST_F(Events, SeparateChannelsFireOnlyTheKindsOfTheirChannel)
{
    Add(120, WithMarkers(StillClip(11, 10.0f), {{0, 15, 200}, {0, 12, 400}, {0, 41, 600}, {0, 8, 800}}));
    Add(121, WithMarkers(StillClip(11, 10.0f), {{0, 15, 100}, {0, 8, 300}, {0, 42, 500}}));
    Ready();
    Anim_SetChannels(ent.e.anim, Anim_Ref(120), 1, 0, 0.0f, 1.0f);
    Anim_SetChannels(ent.e.anim, Anim_Ref(121), 0, 1, 0.0f, 1.0f);
    ent.e.anim->flags &= ~kAnimStateLocked;
    // Nothing interrupts this step, so it is not divided and A's markers go before B's, even
    // though A's is at 800 and B's at 500.
    Advance(0.5f);
    // A's kind 8, then B's squeak; kinds 15, 12 and B's 8 fire for neither.
    EXPECT_EQ(s_calls, (Calls{"handFlagsLeft", "playShoeSqueakCut"}));
}

TEST_F(Events, TwoInterruptingMarkersAtOneTimeBothFireInOneSubStep)
{
    Add(122, [] {
        KAnimClip c = WithMarkers(StillClip(11, 10.0f), {{0, 4, 512}, {0, 5, 512}, {0, 8, 900}});
        // 0x400 makes kind 4 a pass release, and 0x8000000 makes kind 5 a free throw release.
        c.properties = 0x400 | 0x8000000;
        return c;
    }());
    Ready();
    Anim_SetChannels(ent.e.anim, Anim_Ref(122), 1, 1, 0.0f, 1.0f);
    Advance(0.5f);
    ASSERT_EQ(s_calls, (Calls{"releasePass", "releaseFreeThrow", "handFlagsLeft"}));
    EXPECT_FLOAT_EQ(s_times[0], Reported(512));
    EXPECT_FLOAT_EQ(s_channelTimes[0], Reported(512));
    // Still the marker's time: the layer must fire both before it goes on with the step. The
    // marker at 900 then fires in what is left.
    EXPECT_FLOAT_EQ(s_channelTimes[1], Reported(512));
    EXPECT_NEAR(ent.e.anim->chanA.time, 0.5f, 1e-6f);
}

TEST_F(Events, EveryPassedMarkerFiresExactlyOnceWhateverTheFrames)
{
    // The markers sit where a frame boundary is easy to get wrong: at the start, at two
    // neighbouring units, one unit before the end and at the end, 2048. Each has its own kind, so
    // the counts tell which was missed or repeated.
    Add(123, WithMarkers(StillClip(11, 10.0f, kKAnimLoops),
                         {{0, 8, 0}, {0, 9, 512}, {0, 10, 513}, {0, 23, 1024}, {0, 24, 2047}, {0, 27, 2048}}));
    Ready();
    const float steps[][3] = {{1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f}, {0.05f, 0.055f, 0.01f},
                              {0.0f, 0.1f, 0.0f}, {0.02f, 0.07f, 0.03f}};
    for (const auto& pattern : steps) {
        SCOPED_TRACE(pattern[1]);
        Anim_SetChannels(ent.e.anim, Anim_Ref(123), 1, 1, 0.0f, 1.0f);
        s_calls.clear();
        float total = 0.0f;
        // Three loops and a little of the fourth; a loop's end runs the
        // layer's own end, which starts it over.
        for (int i = 0; total < 3.1f; ++i) {
            const float dt = pattern[i % 3];
            Anim_AdvanceState(ent.e.anim, &ent.e, nullptr, Anim_OnAnimEnd, dt);
            // The longest frame is 0.1 s, so the run ends before about 3.2 s: past the fourth
            // start but short of the marker at 512, which would next fire at 3.25 s.
            total += dt;
            ASSERT_LT(i, 10000);
        }
        std::map<std::string, int> count;
        for (const std::string& c : s_calls)
            ++count[c];
        EXPECT_EQ(count["handFlagsLeft"], 4);   // at 0: each start, the fourth too
        EXPECT_EQ(count["handFlagsRight"], 3);
        EXPECT_EQ(count["handFlagsBoth"], 3);
        EXPECT_EQ(count["setDribbleFlag"], 3);
        EXPECT_EQ(count["dribbleTimingA"], 3);
        // The marker at the very end is reported at the duration and fires.
        EXPECT_EQ(count["dribbleTimingB"], 3);
    }
}

TEST_F(Events, AMarkerAtTheStartOfAStepFiredInThePreviousOne)
{
    // 512 is 0.25 s, exactly where the first step ends. The marker fires there, so the step that
    // starts on it must not fire it again.
    Add(123, WithMarkers(StillClip(11, 10.0f), {{0, 8, 512}}));
    Ready();
    Anim_SetChannels(ent.e.anim, Anim_Ref(123), 1, 1, 0.0f, 1.0f);
    Advance(0.25f);
    EXPECT_EQ(s_calls.size(), 1u);
    Advance(0.25f);
    EXPECT_EQ(s_calls.size(), 1u);
}

TEST_F(Events, AnEarlierInterruptOfChannelBCutsBothAndChannelAsLaterMarkersWait)
{
    KAnimClip upper = WithMarkers(StillClip(11, 10.0f), {{0, 8, 600}, {0, 4, 800}});
    upper.properties = 0x400;
    Add(124, upper);
    KAnimClip legs = WithMarkers(StillClip(11, 10.0f), {{0, 19, 400}});
    legs.properties = 0x1000;
    Add(125, legs);
    Ready();
    Anim_SetChannels(ent.e.anim, Anim_Ref(124), 1, 0, 0.0f, 1.0f);
    Anim_SetChannels(ent.e.anim, Anim_Ref(125), 0, 1, 0.0f, 1.0f);
    ent.e.anim->flags &= ~kAnimStateLocked;
    Advance(0.5f);
    // B's interrupt cuts the step at 400 for both channels, when A has not reached 600 yet. The
    // rest of the step is cut again at 800, and what remains brings both to 0.5 s.
    ASSERT_EQ(s_calls, (Calls{"jumpShotTakeOff", "handFlagsLeft", "releasePass"}));
    EXPECT_FLOAT_EQ(s_channelTimes[0], Reported(400));
    EXPECT_FLOAT_EQ(s_times[2], Reported(800));
    EXPECT_FLOAT_EQ(s_channelTimes[2], Reported(800));
    EXPECT_NEAR(ent.e.anim->chanA.time, 0.5f, 1e-6f);
    EXPECT_NEAR(ent.e.anim->chanB.time, 0.5f, 1e-6f);
}

TEST_F(Events, AnInterruptOfChannelAShortensChannelBInProportion)
{
    KAnimClip upper = WithMarkers(StillClip(11, 10.0f), {{0, 4, 409}});   // 0.2 s
    upper.properties = 0x400;
    Add(124, upper);
    Add(125, WithMarkers(StillClip(31, 10.0f), {{0, 41, 700}}));
    Ready();
    Anim_SetChannels(ent.e.anim, Anim_Ref(124), 1, 0, 0.0f, 1.0f);
    // The last argument is the rate, here 2, so B covers 0.6 s of its own time in the 0.3 s step.
    Anim_SetChannels(ent.e.anim, Anim_Ref(125), 0, 1, 0.0f, 2.0f);
    ent.e.anim->flags &= ~kAnimStateLocked;
    // B runs at twice the rate: A's release at 0.2 s stops the step there and
    // B's at 0.4 s of its own time, past its squeak at 0.34 s, which fires
    // in the same sub-step after A's marker.
    Advance(0.3f);
    ASSERT_GE(s_calls.size(), 1u);
    EXPECT_EQ(s_calls[0], "releasePass");
    EXPECT_FLOAT_EQ(s_times[0], Reported(409));
    EXPECT_EQ(s_calls, (Calls{"releasePass", "playShoeSqueakStop"}));
}

TEST_F(Events, KindsOutsideTheTableAndEmptyKindsDoNothing)
{
    // 66 and 200 are past the last kind, 65; 0, 14, 17, 25 and 53 are within the range but start
    // nothing.
    Add(126, WithMarkers(StillClip(11, 10.0f), {{0, 66, 100}, {0, 200, 200}, {0, 0, 300}, {0, 14, 400},
                                                {0, 17, 500}, {0, 25, 600}, {0, 53, 700}}));
    Ready();
    Anim_SetChannels(ent.e.anim, Anim_Ref(126), 1, 1, 0.0f, 1.0f);
    Advance(1.0f);
    EXPECT_TRUE(s_calls.empty());
    // Direct calls need the range check too: 66 is the first number past the table, and 0xFFFFFFFF
    // would pass a signed comparison as -1.
    Anim_DispatchEvent(66, Anim_Ref(126), &ent.e, 0.0f);
    Anim_DispatchEvent(0xFFFFFFFFu, Anim_Ref(126), &ent.e, 0.0f);
    EXPECT_TRUE(s_calls.empty());
}

TEST_F(Events, TheEventTimeIsInTheChannelsTimeScale)
{
    KAnimClip slow = WithMarkers(StillClip(11, 10.0f), {{0, 4, 512}});
    slow.timeScale = 0.5f;
    slow.properties = 0x400;
    Add(127, slow);
    Ready();
    Anim_SetChannels(ent.e.anim, Anim_Ref(127), 1, 1, 0.0f, 1.0f);
    Advance(1.0f);
    ASSERT_EQ(s_calls, (Calls{"releasePass"}));
    // The reported time is one unit past the marker, 513/2048 s, and a time scale of 0.5 doubles
    // it to 513/1024, about 0.501 s.
    EXPECT_FLOAT_EQ(s_times[0], 513.0f / 1024.0f);
}

// ---------------------------------------------------------------------------
// The handlers: which operation the property bits and the queries choose

struct Route {
    uint32_t kind;
    uint32_t props;
    Queries q;
    Calls want;
    // Mirroring swaps sides: kind 8 gives the left hand's flags, and the right's under
    // kKAnimMirrored.
    uint32_t flags = 0;
    // -1 lets With choose. Kind 5 with 0x1000 depends on the number: 1873 and 1874 release the
    // jump shot, while a chosen one does nothing.
    int number = -1;
};

TEST_F(Events, TheHandlersRouteByThePropertyBits)
{
    const Queries none{};
    const Queries lunging{0, 1, 0, 0, 0};
    // Answers yes to lunging and steal as well, so the row with it shows that the reach jump comes
    // first.
    const Queries reach{0, 1, 1, 1, 0};
    // Lunging is also true here, so kind 7 without property bits shows the steal going before the
    // loose ball.
    const Queries steal{0, 1, 0, 1, 0};
    const Queries screen{1, 0, 0, 0, 0};
    const Queries refused{0, 0, 0, 0, 1};
    // Many rows set several bits to show which wins. Kind 6 with 0x284000 tips the jump ball;
    // without 0x200000 it is the block's jump, and with 0x4000 alone the shot's follow-up. Kind 7
    // with 0x20800 stays a rebound although the steal query says yes. Kind 20 mostly ends in
    // playLand, but 0x1000 with 0x400 calls nothing. Reordering the tests inside a handler can
    // break such rows while rows with a single bit still pass.
    const std::vector<Route> routes = {
        {1, 0, none, {"postUpSetRate"}},
        {2, 0, none, {"postUpSetFlag"}},
        {3, 0, screen, {"screenContact"}},
        {3, 0, none, {}},
        {4, 0x40400, none, {"tossJumpBall"}},
        {4, 0x400, lunging, {"releasePass"}},
        {4, 0, lunging, {"lungeKnockBall"}},
        {4, 0, none, {}},
        {5, 0x8001000, none, {"releaseFreeThrow"}},
        {5, 0x1000, none, {"releaseJumpShot"}, 0, 1873},
        {5, 0x1000, none, {"releaseJumpShot"}, 0, 1874},
        {5, 0x1000, none, {}},
        {6, 0x284000, none, {"jumpBallTip"}},
        {6, 0x84000, none, {"blockSetJump"}},
        {6, 0x4000, none, {"shotFollowUp"}},
        {7, 0x20800, reach, {"grabBallInReachJump"}},
        {7, 0x20800, steal, {"reboundContact"}},
        {7, 0x10000800, none, {"catchBall"}},
        {7, 0x10000000, none, {"reboundTipContact"}},
        {7, 0x20000000, none, {"catchAlleyOop"}},
        {7, 0x8000, none, {"catchAlleyOop"}},
        {7, 0, steal, {"stealContact"}},
        {7, 0, lunging, {"grabLooseBall"}},
        {8, 0, none, {"handFlagsLeft"}},
        {8, 0, none, {"handFlagsRight"}, kKAnimMirrored},
        {9, 0, none, {"handFlagsRight"}},
        {9, 0, none, {"handFlagsLeft"}, kKAnimMirrored},
        {10, 0, none, {"handFlagsBoth"}},
        {11, 0, none, {"setShotFlag"}},
        {12, 0, none, {"releaseLayup"}},
        {13, 0, none, {"releaseDunk"}},
        {15, 0, none, {"basketReact:4:1", "setRimHold:1:1"}},
        {15, 0, refused, {}},
        {16, 0, none, {"playRimRelease", "basketReact:5:1", "setRimHold:1:0"}},
        {19, 0x20000 | 0x1000, none, {"reboundTakeOff"}},
        {19, 0x80000 | 0x1000, none, {"blockTakeOff"}},
        {19, 0x1000 | 0x2000, none, {"jumpShotTakeOff"}},
        {19, 0x2000, none, {"shotTakeOff"}},
        {19, 0x20000000, none, {"shotTakeOff"}},
        {19, 0x200000, none, {"jumpBallTakeOff"}},
        {19, 0x10000000, none, {"reboundTipTakeOff"}},
        {19, 0x100000, steal, {}},
        {19, 0, steal, {"stealTakeOff"}},
        {20, 0x20000 | 0x400000, none, {"reboundLand", "playLand"}},
        {20, 0x400000 | 0x200000, none, {"collisionLand", "playLand"}},
        {20, 0x200000, none, {"jumpBallLand", "playLand"}},
        {20, 0x10000000 | 0x80000, none, {"reboundTipLand", "playLand"}},
        {20, 0x80000, none, {"blockLand", "playLand"}},
        {20, 0x100000 | 0x1000, none, {"playLand"}},
        {20, 0x1000 | 0x400, none, {}},
        {20, 0x400 | 0x4000, none, {"passLand", "playLand"}},
        {20, 0x8000, none, {"shotLand", "playLand"}},
        {20, 0x10000, steal, {"stealLand", "playLand"}},
        {20, 0x10000, none, {"genericLand", "playLand"}},
        {20, 0, none, {"playLand"}},
        {23, 0, none, {"setDribbleFlag"}},
        {24, 0, none, {"dribbleTimingA"}},
        {26, 0, none, {"dribbleContinue"}},
        {27, 0, none, {"dribbleTimingB"}},
        {28, 0, none, {"resetMotionModifier"}},
        {29, 0x80000, none, {"blockPeak"}},
        {29, 0, none, {}},
        {33, 0, none, {"bodyCollision:0"}},
        {34, 0, none, {"bodyCollision:1"}},
        {35, 0, none, {"ballHitFloor"}},
        {36, 0, none, {"ballHitFloor"}},
        {37, 0, none, {"ballHitFloor"}},
        {38, 0, none, {"playTip", "rumbleLight"}},
        {39, 0, none, {"playTipB", "rumbleLight"}},
        {40, 0, none, {"playTipA", "rumbleLight"}},
        {41, 0, none, {"playShoeSqueakStop"}},
        {42, 0, none, {"playShoeSqueakCut"}},
        {43, 0, none, {"playShoeSqueakSpin"}},
        {44, 0, none, {"playGruntEffortRandomB"}},
        {44, 0x4000, none, {"playGruntDunk"}},
        {45, 0, none, {"playGruntEffortForAnims"}},
        {45, 0x4000, none, {"playGruntDunk"}},
        {46, 0, none, {"playGruntEffortRandomA"}},
        {46, 0x4000, none, {"playGruntDunk"}},
        {47, 0, none, {"playFall", "rumbleHeavy"}},
        {49, 0, none, {"playFall", "rumbleHeavy"}},
        {14, 0xFFFFFFFF, none, {}},
        {21, 0xFFFFFFFF, none, {}},
        {51, 0xFFFFFFFF, none, {}},
    };
    std::vector<int> numbers;
    for (const Route& r : routes)
        numbers.push_back(With(r.props, r.flags, r.number));
    Ready();
    // Kinds 35 to 37 concern the ball, so g_SimBall points at a test ball meanwhile. The check in
    // the loop is an EXPECT, which goes on after a failure, so the old pointer is still put back.
    static SimBall ball;
    SimBall* saved = g_SimBall;
    g_SimBall = &ball;
    for (size_t i = 0; i < routes.size(); ++i) {
        const Route& r = routes[i];
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " props " << std::hex << r.props);
        s_calls.clear();
        s_q = r.q;
        Anim_DispatchEvent(r.kind, Anim_Ref(numbers[i]), &ent.e, 0.5f);
        EXPECT_EQ(s_calls, r.want);
    }
    g_SimBall = saved;
}

TEST_F(Events, EmptyCallbackSlotsDoNothing)
{
    const int n = With(0xFFFFFFFFu);
    Ready();
    // The slots are now null, queries included. Calling one would crash, so getting through the
    // loop is the check.
    g_AnimEventCallbacks = AnimEventCallbacks{};
    static SimBall ball;
    SimBall* saved = g_SimBall;
    g_SimBall = &ball;
    // Kind 18 is left out: it ends the animation, and no clip was started here.
    for (uint32_t kind = 0; kind < uint32_t(kAnimEventKinds); ++kind)
        if (kind != 18)
            Anim_DispatchEvent(kind, Anim_Ref(n), &ent.e, 0.1f);
    g_SimBall = saved;
    EXPECT_TRUE(s_calls.empty());
    Anim_ResetEventCallbacks();
    EXPECT_EQ(g_AnimEventCallbacks.isStealAttempt, Mvs_IsStealAttempt);
    EXPECT_EQ(g_AnimEventCallbacks.ballHitFloor, EVT_BallHitFloor);
    EXPECT_EQ(g_AnimEventCallbacks.releasePass, Mvs_ReleasePass);
}

TEST_F(Events, HandShapesSetTheHandPosesAndMirroringSwapsThem)
{
    const int plain = With(0);
    const int mirrored = With(0, kKAnimMirrored);
    Ready();
    struct Case {
        uint32_t kind;
        int hand;   // 0 left, 1 right
        int32_t pose;
    } cases[] = {{54, 1, 0}, {55, 0, 0}, {56, 1, 5}, {57, 0, 5}, {58, 1, 6}, {59, 0, 6},
                 {60, 1, 3}, {61, 0, 3}, {62, 1, 4}, {63, 0, 4}, {64, 1, 1}, {65, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (int m = 0; m < 2; ++m) {
            // 9 is no pose in the table, so a hand that still holds it was not touched.
            ent.move.handPose[0] = ent.move.handPose[1] = 9;
            Anim_DispatchEvent(c.kind, Anim_Ref(m ? mirrored : plain), &ent.e, 0.0f);
            const int hand = m ? 1 - c.hand : c.hand;
            EXPECT_EQ(ent.move.handPose[hand], c.pose);
            EXPECT_EQ(ent.move.handPose[1 - hand], 9);
        }
    }
}

TEST_F(Events, MoveFlagsOfTheRimAndOfKind50)
{
    const int n = With(0);
    Ready();
    Anim_DispatchEvent(50, Anim_Ref(n), &ent.e, 0.0f);
    EXPECT_TRUE(ent.move.stateFlags & kMoveFlagEvent50);
    // s_q is all zero, so the rim grab is not refused and the flag is set. The spies change
    // nothing in the entity, so the flag comes from the handler itself.
    Anim_DispatchEvent(15, Anim_Ref(n), &ent.e, 0.0f);
    EXPECT_TRUE(ent.move.stateFlags & kMoveFlagOnRim);
    Anim_DispatchEvent(16, Anim_Ref(n), &ent.e, 0.0f);
    EXPECT_FALSE(ent.move.stateFlags & kMoveFlagOnRim);
}

TEST_F(Events, EndNowEndsTheAnimationAtOnce)
{
    Add(128, WithMarkers(StillClip(11, 10.0f, kKAnimLoops), {{0, 18, 512}}));
    Ready();
    Anim_SetChannels(ent.e.anim, Anim_Ref(128), 1, 1, 0.0f, 1.0f);
    // The marker at 0.25 s ends the clip, which loops, so about 0.05 s of the step is left for the
    // new start. An end left until the clip's own 1 s would give 0.3 s.
    Advance(0.3f);
    // The loop started over at the marker and ran the rest of the frame.
    EXPECT_NEAR(ent.e.anim->chanA.time, 0.3f - Reported(512), 1e-5f);
    EXPECT_NEAR(ent.e.anim->chanB.time, ent.e.anim->chanA.time, 1e-6f);
}

} // namespace
