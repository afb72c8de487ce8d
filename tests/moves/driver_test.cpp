// The locomotion driver of the animation layer: the turn toward the desired
// heading, the override animation, the requested move's start at a move's
// end, and the animation playlists.
#include "moves/moves_fixture.h"

namespace {

using namespace moves_test;
using Driver = MovesGame;

TEST_F(Driver, TheTurnTowardTheDesiredHeadingIsLimitedByTheRate)
{
    StartCourt();
    SimEntity* e = &Team(g_HomeTeam)[3]->ent;
    Steps(2);
    struct Case {
        float speed;
        int32_t from, desired;
        float rate;
        int32_t turned;
    } cases[] = {
        {0.0f, 0, 8000, 65536.0f, 0},             // standing still turns nothing
        {-0.5f, 0, 8000, 65536.0f, 0},
        {0.5f, 0, 100, 65536.0f, 100},            // less than a step: all of it
        {0.5f, 0, 8000, 65536.0f, 0},             // a step: rate x frame time, rounded
        {0.5f, 0, -32768, 65536.0f, 0},           // half a turn away: the negative way
        {0.5f, 30000, -30000, 0.0f, 0},           // no rate, no turn
        {0.5f, 30000, -30000, 655360.0f, 5536},   // across the wrap, the short way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.desired);
        Anim_SetFacing(e, c.from);
        Steer(e, c.speed, c.desired);
        const int32_t step = ZkMath_RoundHalfAway(g_SimFrameDt * c.rate);
        int32_t expect = c.turned;
        if (c.speed > 0.0f && c.rate > 0.0f && c.turned == 0) {
            const int32_t d = int16_t(c.desired - c.from);
            expect = d > 0 ? step : -step;
        }
        const uint32_t anim0 = e->anim->heading;
        const int32_t body0 = e->body->facing;
        Anim_TurnTowardsDesired(e, c.rate);
        EXPECT_EQ(e->move->heading, (c.from + expect) & 0xFFFF);
        EXPECT_EQ(e->anim->heading, (anim0 + uint32_t(expect)) & 0xFFFFu);
        EXPECT_EQ(e->body->facing, (body0 + expect) & 0xFFFF);
    }
}

// The end of the override animation of an idle record returns the entity to
// the record's own clip.
TEST_F(Driver, TheEndOfTheOverrideAnimationReturnsToLocomotion)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[2];
    // Out of the way of the others: a player running into him would knock
    // him into a collision reaction.
    Face(p, 600.0f, -600.0f, 0);
    Steps(2);
    ASSERT_EQ(PlayingB(p->ent), 373);
    p->ent.move->overrideAnim = Anim_Ref(1825);
    Step();
    EXPECT_EQ(PlayingB(p->ent), 1825);
    EXPECT_EQ(PlayingA(p->ent), 1825);
    Steps(100);
    EXPECT_EQ(p->ent.move->overrideAnim, nullptr);
    EXPECT_EQ(PlayingB(p->ent), 373);
    // The second override plays while the first is empty; a steered record
    // clears the first.
    p->ent.move->idleOverrideAnim = Anim_Ref(456);
    Step();
    EXPECT_EQ(PlayingB(p->ent), 456);
    p->ent.move->overrideAnim = Anim_Ref(1825);
    Steer(&p->ent, 0.6f, 0);
    Step();
    EXPECT_EQ(p->ent.move->overrideAnim, nullptr);
    EXPECT_EQ(PlayingB(p->ent), 1019);
}

// A move that ends one channel only resynchronises that channel to the other.
TEST_F(Driver, TheRequestedMoveAfterOneChannelResynchronisesIt)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[2];
    Steps(2);
    Anim_Start(&p->ent, Anim_Ref(1825), 1, 0, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(PlayingA(p->ent), 1825);
    int calls = 0;
    static int* s_calls;
    s_calls = &calls;
    ConCallback* callback = [](ControlRecord* c) {
        ++*s_calls;
        c->requestedState = 0;
    };
    p->ent.control->callback = callback;
    p->ent.control->requestedState = 64;
    Mvs_SetLocked(p->ent.move, true);
    Anim_StartRequestedMove(&p->ent, Anim_Ref(1825), 1, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
    EXPECT_EQ(p->ent.move->descriptor, &g_DefaultMove);
    EXPECT_EQ(p->ent.move->stateIndex, 0);
    EXPECT_EQ(PlayingA(p->ent), 373);
    p->ent.control->callback = nullptr;
}

// A clip that has run to its end and stopped there is started again while
// its record stays chosen, also under a move without an end of its own.
TEST_F(Driver, AClipHeldAtItsEndIsStartedAgain)
{
    StartCourt();
    SimPlayer* p = Team(g_HomeTeam)[2];
    // A lane nobody stands in: the collision step stops a walker at a player.
    Face(p, 600.0f, -600.0f, 0);
    Ask(&p->ent, 64);
    Steps(2);
    ASSERT_EQ(p->ent.move->descriptor, &g_EmptyMove);
    Steer(&p->ent, 0.38f, 0);
    Step();
    ASSERT_EQ(PlayingB(p->ent), 1381);
    float z = p->ent.body->position[2];
    // The 0.8-s clip at its walking rate ends within the first two seconds.
    for (int second = 0; second < 5; ++second) {
        Steps(60);
        SCOPED_TRACE(second);
        EXPECT_EQ(PlayingB(p->ent), 1381);
        EXPECT_FALSE(p->ent.anim->flags & kAnimStateHeldB);
        EXPECT_GT(p->ent.body->position[2] - z, 50.0f) << "still walking";
        z = p->ent.body->position[2];
    }
}

std::vector<AnimRef> Refs(std::initializer_list<int> numbers)
{
    std::vector<AnimRef> v;
    for (int n : numbers)
        v.push_back(Anim_Ref(n));
    v.push_back(nullptr);
    return v;
}

TEST_F(Driver, APlaylistCyclesAndHandsOverToTheQueuedList)
{
    StartCourt();
    SimEntity* e = &Team(g_HomeTeam)[4]->ent;
    static const BehaviorDescriptor kCheer = {nullptr, nullptr, 0};
    const auto one = Refs({456});
    const auto two = Refs({1285, 117});
    const auto three = Refs({1599, 1600, 796});
    EXPECT_EQ(Anim_PlaylistStart(e, &kCheer, one.data(), 7), one[0]);
    EXPECT_EQ(e->move->playlistMode, 7);
    EXPECT_EQ(e->ai->stackDepth, 1);
    // Started again, the behaviour is not pushed twice.
    Anim_PlaylistStart(e, &kCheer, one.data(), 7);
    EXPECT_EQ(e->ai->stackDepth, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Anim_PlaylistAdvance(e, one.data(), nullptr), one[0]);
    EXPECT_EQ(Anim_PlaylistCurrent(e), one[0]);

    Anim_PlaylistStart(e, &kCheer, two.data(), 0);
    e->move->playlistQueued = three.data();
    EXPECT_EQ(Anim_PlaylistPeekNext(e), two[1]);
    EXPECT_EQ(Anim_PlaylistAdvance(e, two.data(), one.data()), two[1]);
    EXPECT_EQ(e->move->idleOverrideAnim, three[0]) << "the next one is the queued list's first";
    // The wrap: the queued list takes over, the new one is queued.
    EXPECT_EQ(Anim_PlaylistAdvance(e, two.data(), one.data()), three[0]);
    EXPECT_EQ(e->move->playlist, three.data());
    EXPECT_EQ(e->move->playlistCount, 3);
    EXPECT_EQ(e->move->playlistQueued, one.data());

    // The hold bit stops an advance unless the expected list is current and
    // another one waits.
    e->move->stateFlags |= kStateScripted;
    EXPECT_EQ(Anim_PlaylistAdvance(e, two.data(), nullptr), nullptr);
    EXPECT_EQ(Anim_PlaylistCurrent(e), three[0]);
    EXPECT_EQ(Anim_PlaylistAdvance(e, three.data(), nullptr), three[1]);
    EXPECT_EQ(Anim_PlaylistAdvanceOrReplace(e, 0, two.data()), nullptr);
    EXPECT_EQ(Anim_PlaylistAdvanceOrReplace(e, 1, two.data()), three[2]);
    e->move->stateFlags &= ~kStateScripted;

    // Without a waiting list the replacement takes over at the wrap.
    e->move->playlistQueued = nullptr;
    EXPECT_EQ(Anim_PlaylistAdvanceOrReplace(e, 0, two.data()), two[0]);
    EXPECT_EQ(e->move->playlist, two.data());
    EXPECT_EQ(e->move->playlistQueued, nullptr);
}

} // namespace
