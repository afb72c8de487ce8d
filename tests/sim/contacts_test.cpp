// Player contact tables: who contests a shot by skill level, the crossover
// slots, the contact a player takes from each opponent and its limit.
#include <gtest/gtest.h>

#include "Game/anim/Anim.h"
#include "Game/moves/Moves.h"
#include "Game/sim/PlayerContacts.h"
#include "sim/sim_fixture.h"

namespace {

constexpr uint32_t kContesting = 0x80000;

class Contacts : public SimGame {
protected:
    void SetUp() override
    {
        SimGame::SetUp();
        Start(kGameTypeExhibition);
        home = Team(g_HomeTeam);
        away = Team(g_AwayTeam);
        ASSERT_EQ(home.size(), 5u);
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        for (SimPlayer* p : Players())
            ASSERT_NE(p->rules, nullptr);
    }

    static void Contest(SimPlayer* d, bool animating, float value)
    {
        d->ent.anim->properties = animating ? kContesting : 0;
        d->ent.move->value = value;
    }

    static void Place(SimPlayer* p, float x, float z, float vx, float vz)
    {
        p->ent.body->position[0] = x;
        p->ent.body->position[2] = z;
        p->ent.body->velocity[0] = vx;
        p->ent.body->velocity[2] = vz;
    }

    std::vector<SimPlayer*> home;
    std::vector<SimPlayer*> away;
};

TEST_F(Contacts, TheContestersOfAShotDependOnTheSkillLevel)
{
    struct Case {
        int32_t skill;
        float value;
        bool contests;
    } cases[] = {
        {0, 0.0f, true},   {1, 0.14f, false}, {1, 0.15f, true}, {2, 0.2f, false},
        {2, 0.25f, true},  {3, 0.15f, true},  {7, 0.1f, false},
    };
    SimPlayer* d = away[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skill << " " << c.value);
        g_GameSettings.SkillLevel = c.skill;
        Contest(d, true, c.value);
        Contact_UpdateContesters();
        for (SimPlayer* p : home)
            EXPECT_EQ(p->rules->Contesters[d->slot].Get(), c.contests ? d : nullptr);
    }
    // Without the contest animation nobody counts, whatever the value.
    g_GameSettings.SkillLevel = 0;
    Contest(d, false, 1.0f);
    Contact_UpdateContesters();
    EXPECT_EQ(home[0]->rules->Contesters[d->slot].Get(), nullptr);
}

TEST_F(Contacts, AShotStartsTheShootingTeamsContactAmountsOver)
{
    for (SimPlayer* p : Players())
        for (float& a : p->rules->ContactAmount)
            a = 0.7f;
    Contact_UpdateContesters();
    for (SimPlayer* p : home)
        for (SimPlayer* d : away)
            EXPECT_EQ(p->rules->ContactAmount[d->slot], 0.0f);
    // The defence keeps what it took.
    for (SimPlayer* d : away)
        EXPECT_EQ(d->rules->ContactAmount[home[0]->slot], 0.7f);
}

TEST_F(Contacts, ACrossoverClearsOnlyTheCrossoverSlots)
{
    SimPlayer* d = away[0];
    Contest(d, true, 1.0f);
    Contact_UpdateContesters();
    for (SimPlayer* p : Players()) {
        for (int s = 0; s < kContactSlots; ++s) {
            p->rules->CrossoverA[s] = 3;
            p->rules->CrossoverB[s] = 4;
            p->rules->ContactAmount[s] = 0.5f;
        }
    }
    Contact_ClearCrossoverSlots();
    for (SimPlayer* p : Players()) {
        for (int s = 0; s < kContactSlots; ++s) {
            EXPECT_EQ(p->rules->CrossoverA[s], 0);
            EXPECT_EQ(p->rules->CrossoverB[s], 0);
            EXPECT_EQ(p->rules->ContactAmount[s], 0.5f);
        }
    }
    EXPECT_EQ(home[0]->rules->Contesters[d->slot].Get(), d);
}

TEST_F(Contacts, ContactIsOverTheLimitOnlyAboveOne)
{
    SimPlayer* p = home[0];
    SimPlayer* o = away[1];
    struct Case {
        float amount;
        int over;
    } cases[] = {{0.0f, 0}, {1.0f, 0}, {1.0001f, 1}, {5.0f, 1}};
    for (const Case& c : cases) {
        p->rules->ContactAmount[o->slot] = c.amount;
        EXPECT_EQ(Contact_IsOverLimit(p, o), c.over) << c.amount;
    }
    EXPECT_EQ(Contact_IsOverLimit(p, nullptr), 0);
    EXPECT_EQ(Contact_IsOverLimit(nullptr, o), 0);
    // Another opponent's slot is its own.
    EXPECT_EQ(Contact_IsOverLimit(p, away[2]), 0);
}

TEST_F(Contacts, ContactAccumulatesPerOpponentUntilItPassesTheLimit)
{
    g_SimGameState = kGameStateLive;
    SimPlayer* a = home[0];
    SimPlayer* b = away[0];
    Place(a, 0.0f, 0.0f, 0.0f, 300.0f);
    Place(b, 0.0f, 60.0f, 0.0f, -300.0f);
    Anim_SetFacing(&a->ent, 0);        // toward b
    Anim_SetFacing(&b->ent, 0x8000);   // toward a
    int frames = 0;
    float last = 0.0f;
    while (!Contact_IsOverLimit(a, b) && frames < 600) {
        Contact_OnPlayerCollision(a, b, 1.0f / 60.0f);
        const float now = a->rules->ContactAmount[b->slot];
        ASSERT_GT(now, last);
        last = now;
        ++frames;
    }
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 600);
    EXPECT_EQ(a->rules->CrossoverA[b->slot], frames);
    EXPECT_GT(b->rules->ContactAmount[a->slot], 0.0f);
    // Nobody else took any.
    for (SimPlayer* p : Players()) {
        for (int s = 0; s < kContactSlots; ++s) {
            if (!((p == a && s == b->slot) || (p == b && s == a->slot))) {
                EXPECT_EQ(p->rules->ContactAmount[s], 0.0f);
            }
        }
    }
}

// Only a hard hit builds contact: players who stand together, lean on each
// other or drift apart take none, however long it lasts, and what a hit left
// fades while they stay together. Outside live play nothing counts.
TEST_F(Contacts, OnlyAHardHitInLivePlayBuildsContactAndItFades)
{
    SimPlayer* a = home[0];
    SimPlayer* b = away[0];
    auto hold = [&](float speed, int frames, int32_t state) {
        g_SimGameState = state;
        Place(a, 0.0f, 0.0f, 0.0f, 0.0f);
        Place(b, 0.0f, 60.0f, 0.0f, -speed);
        Anim_SetFacing(&a->ent, 0);        // face to face: b's side of the
        Anim_SetFacing(&b->ent, 0x8000);   // hit builds no faster than a's
        for (int i = 0; i < frames && !Contact_IsOverLimit(a, b); ++i)
            Contact_OnPlayerCollision(a, b, 1.0f / 60.0f);
        return a->rules->ContactAmount[b->slot];
    };
    struct Case {
        float speed;
        int32_t state;
        bool builds;
    };
    const Case cases[] = {
        {0.0f, kGameStateLive, false},         // standing together
        {150.0f, kGameStateLive, false},       // a lean
        {-300.0f, kGameStateLive, false},      // moving apart
        {800.0f, kGameStateLive, true},        // a run into him
        {800.0f, kGameStateFreeThrows, false}, // the lane line-up
        {800.0f, kGameStateInbound, false},
        {5000.0f, kGameStateLive, false},      // a jump of position
    };
    for (const Case& c : cases) {
        a->rules->ContactAmount[b->slot] = 0.0f;
        const float amount = hold(c.speed, 600, c.state);
        EXPECT_EQ(amount > 0.0f, c.builds) << c.speed << " " << c.state;
        EXPECT_EQ(Contact_IsOverLimit(a, b), c.builds ? 1 : 0) << c.speed << " " << c.state;
    }
    // A hit close to the limit, then ten seconds of leaning: it has faded away.
    a->rules->ContactAmount[b->slot] = 0.9f;
    EXPECT_LT(hold(100.0f, 600, kGameStateLive), 1e-6f);
}

TEST_F(Contacts, HarderAndFromBehindCountsMore)
{
    g_SimGameState = kGameStateLive;
    SimPlayer* a = home[0];
    SimPlayer* b = away[0];
    auto take = [&](float speed, int32_t facing) {
        a->rules->ContactAmount[b->slot] = 0.0f;
        Place(a, 0.0f, 0.0f, 0.0f, 0.0f);
        Place(b, 0.0f, 60.0f, 0.0f, -speed);
        Anim_SetFacing(&a->ent, facing);
        Contact_OnPlayerCollision(a, b, 0.1f);
        return a->rules->ContactAmount[b->slot];
    };
    EXPECT_LT(take(400.0f, 0), take(650.0f, 0));
    EXPECT_LT(take(450.0f, 0), take(450.0f, 0x8000));
    // Teammates never count against each other.
    Contact_OnPlayerCollision(home[0], home[1], 0.1f);
    EXPECT_EQ(home[0]->rules->ContactAmount[home[1]->slot], 0.0f);
}

PlayerRecord s_home[5];
PlayerRecord s_away[5];

TEST_F(Contacts, TheStrongerPlayerDrawsTheContactAndTheWeakerPushes)
{
    for (int i = 0; i < 5; ++i)
        s_home[i] = s_away[i] = PlayerRecord{};
    BindRosters<s_home, s_away, 5>();
    g_GameSettings.OptPlayerEnergy = 0;
    g_SimGameState = kGameStateLive;
    SimPlayer* a = home[0];
    SimPlayer* b = away[0];
    auto take = [&](int8_t strengthA, int8_t strengthB) {
        a->record->ratings[kRatingLowPostDefense] = strengthA;
        b->record->ratings[kRatingLowPostDefense] = strengthB;
        a->rules->ContactAmount[b->slot] = 0.0f;
        b->rules->ContactAmount[a->slot] = 0.0f;
        Place(a, 0.0f, 0.0f, 0.0f, 0.0f);
        Place(b, 0.0f, 60.0f, 0.0f, -450.0f);
        Anim_SetFacing(&a->ent, 0);
        Anim_SetFacing(&b->ent, 0x8000);
        Contact_OnPlayerCollision(a, b, 0.1f);
        return a->rules->ContactAmount[b->slot];
    };
    // The same hit: the stronger a is, the more of it he draws from b.
    EXPECT_GT(take(90, 30), take(60, 60));
    EXPECT_GT(take(60, 60), take(30, 90));
    // Head on, the stronger of the two draws more than the weaker, who is
    // the one nearer to being whistled for the push.
    take(90, 30);
    EXPECT_GT(a->rules->ContactAmount[b->slot], b->rules->ContactAmount[a->slot]);
    UnbindRosters<s_home, s_away, 5>();
}

} // namespace
