// The court's sound triggers: which sound event each plays, at whose speed,
// and where game types keep them quiet. The triggers play through a table
// that the tests swap for a recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/anim/AnimServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/audio/SndTriggers.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"

namespace {

// Fires the court's sound triggers against a recorder and checks which events they play, in what
// order and with what value. The fixture swaps in a player table that appends each call to one
// shared list, and gives the ball and the player different speeds, so the recorded value shows
// whose speed a trigger used. A test clears the list where earlier calls would get in the way,
// calls a trigger and compares. SetUp points game globals at fixture members, so TearDown has to
// put them back before those members are destroyed.
enum PlayKind { kSpeed, kSim, kReferee };

struct Played {
    PlayKind kind;
    int32_t event;
    float value;   // speed or level
    // Exact float comparison works because the test speeds come out exact: 300 and 400 squared add
    // up to 250000, whose root is 500.
    bool operator==(const Played& o) const { return kind == o.kind && event == o.event && value == o.value; }
};

// Global because the recorder's lambdas capture nothing, which is what lets them convert to plain
// function pointers.
std::vector<Played> g_played;

// The entries are matched by position: speed, sim, referee. The last two have the same signature,
// so exchanging them would still compile; the recorded kind tells them apart.
const SndTriggerPlayers kRecorder = {
    [](int32_t e, float speed) {
        g_played.push_back({kSpeed, e, speed});
        return 1;
    },
    [](int32_t e, float level) { g_played.push_back({kSim, e, level}); },
    [](int32_t e, float level) { g_played.push_back({kReferee, e, level}); },
};

class SoundTriggers : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_SndTriggerPlayers = kRecorder;
        g_played.clear();
        savedBall = g_SimBall;
        // The global now points into this fixture object, which gtest destroys after the test, so
        // the pointer saved above must be restored in TearDown.
        g_SimBall = &ball;
        ball.physics = &physics;
        g_GameSettings.GameType = kGameTypeExhibition;
        g_ShotIsThree = 0;
        // The ball flies at 300 cm/s, the player runs at 500 cm/s.
        g_BallSoundVelocity[0] = 0.0f;
        g_BallSoundVelocity[1] = -300.0f;
        g_BallSoundVelocity[2] = 0.0f;
        body.velocity[0] = 300.0f;
        body.velocity[2] = 400.0f;
        player.body = &body;
    }
    void TearDown() override
    {
        g_SndTriggerPlayers = g_SndGameTriggerPlayers;
        g_SimBall = savedBall;
        g_GameSettings.GameType = kGameTypeExhibition;
        g_ShotIsThree = 0;
    }
    // The height is the same for every case, so x and z alone decide where on the rim the ball
    // lands.
    void BallAt(float x, float z)
    {
        physics.position[0] = x;
        physics.position[1] = 305.0f;
        physics.position[2] = z;
    }

    SimBall ball{};
    BallPhysics physics{};
    SimBall* savedBall = nullptr;
    PhysBody body{};
    SimEntity player{};
};

struct RimCase {
    const char* where;
    float x;
    float z;   // of the ball, court cm
    int32_t event;
};

TEST_F(SoundTriggers, ARimHitSoundsWhereOnTheRimOfTheBallsBasketItLands)
{
    const float b = kCourtBasketZ;
    // Front is the side toward mid-court. At z = b - 20 and x = 3 the ball is 20 cm in front of
    // the centre and only 3 cm beside it, so it counts as front; at x = 20 and z = b + 2 the
    // sideways offset dominates and it counts as the side. The rows with x = 0 cover a ball
    // exactly on the centre line, which must sound like its neighbours 3 cm away.
    const RimCase cases[] = {
        {"+z basket, front", 3.0f, b - 20.0f, AUDIO_EVENT_BALL_RIM_FRONT},
        {"+z basket, back", -3.0f, b + 20.0f, AUDIO_EVENT_BALL_RIM_BACK},
        {"+z basket, side", 20.0f, b + 2.0f, AUDIO_EVENT_BALL_RIM_INSIDE},
        {"+z basket, dead front", 0.0f, b - 20.0f, AUDIO_EVENT_BALL_RIM_FRONT},
        {"+z basket, dead back", 0.0f, b + 20.0f, AUDIO_EVENT_BALL_RIM_BACK},
        // The basket at -z faces the court the other way round: its front
        // lies toward +z.
        {"-z basket, front", 3.0f, -b + 20.0f, AUDIO_EVENT_BALL_RIM_FRONT},
        {"-z basket, back", -3.0f, -b - 20.0f, AUDIO_EVENT_BALL_RIM_BACK},
        {"-z basket, side", -20.0f, -b - 2.0f, AUDIO_EVENT_BALL_RIM_INSIDE},
        {"-z basket, dead front", 0.0f, -b + 20.0f, AUDIO_EVENT_BALL_RIM_FRONT},
        {"-z basket, dead back", 0.0f, -b - 20.0f, AUDIO_EVENT_BALL_RIM_BACK},
    };
    for (const RimCase& c : cases) {
        g_played.clear();
        BallAt(c.x, c.z);
        Snd_PlayRimHit();
        // A fatal check, since the next line indexes the first element and the list could be
        // empty.
        ASSERT_EQ(g_played.size(), 1u) << c.where;
        EXPECT_EQ(g_played[0], (Played{kSpeed, c.event, 300.0f})) << c.where;
    }
}

TEST_F(SoundTriggers, ABounceIsADribbleWithAHandlerAndALooseBounceWithout)
{
    // The holder is still null here: the ball is value-initialized and gtest builds a new fixture
    // for each test.
    Snd_PlayBallBounce(&ball);
    ball.holder = &player;
    Snd_PlayBallBounce(&ball);
    EXPECT_EQ(g_played, (std::vector<Played>{{kSpeed, AUDIO_EVENT_DRIBBLE_NO_HANDLER, 300.0f},
                                             {kSpeed, AUDIO_EVENT_DRIBBLE, 300.0f}}));
}

TEST_F(SoundTriggers, ContactSoundsPlayAtTheBallsOrThePlayersSpeed)
{
    struct Case {
        const char* what;
        void (*play)(const SimEntity*);
        std::vector<Played> expected;
    };
    // Triggers that take no entity are wrapped in lambdas to fit the one pointer type. Slap and
    // tip share an event and differ by speed, 300 for the ball against 500 for the player. Rows
    // with two sounds fix their order as well, and a null entity still sounds, at speed 0.
    const Case cases[] = {
        {"catch", [](const SimEntity*) { Snd_PlayCatch(); }, {{kSpeed, AUDIO_EVENT_CATCH, 300.0f}}},
        {"backboard", [](const SimEntity*) { Snd_PlayBackboard(); }, {{kSpeed, AUDIO_EVENT_BALL_BACKBOARD, 300.0f}}},
        {"slap", [](const SimEntity*) { Snd_PlayBallSlap(); }, {{kSpeed, AUDIO_EVENT_TIP, 300.0f}}},
        {"rim dunk", [](const SimEntity*) { Snd_PlayRimDunk(); }, {{kSpeed, AUDIO_EVENT_RIM_DUNK, 300.0f}}},
        {"pass", Snd_PlayPassRelease,
         {{kSpeed, AUDIO_EVENT_PASS, 300.0f}, {kSpeed, AUDIO_EVENT_GRUNT_EFFORT, 500.0f}}},
        {"block", Snd_PlayBlockContact,
         {{kSpeed, AUDIO_EVENT_BLOCK, 300.0f}, {kSpeed, AUDIO_EVENT_GRUNT_EFFORT, 500.0f}}},
        {"collision", Snd_PlayCollisionGrunts,
         {{kSpeed, AUDIO_EVENT_GRUNT_EFFORT, 500.0f}, {kSpeed, AUDIO_EVENT_GRUNT_COLLISION, 500.0f}}},
        {"squeak", Snd_PlayShoeSqueakCut, {{kSpeed, AUDIO_EVENT_SHOE_SQUEAK_CUT, 500.0f}}},
        {"land", Snd_PlayLand, {{kSpeed, AUDIO_EVENT_LAND, 500.0f}}},
        {"tip", Snd_PlayTip, {{kSpeed, AUDIO_EVENT_TIP, 500.0f}}},
        {"no body", [](const SimEntity*) { Snd_PlayFall(nullptr); }, {{kSpeed, AUDIO_EVENT_FALL, 0.0f}}},
    };
    for (const Case& c : cases) {
        g_played.clear();
        c.play(&player);
        EXPECT_EQ(g_played, c.expected) << c.what;
    }
}

TEST_F(SoundTriggers, TheAnimationEventsSoundThroughTheTriggers)
{
    const AnimEventCallbacks saved = g_AnimEventCallbacks;
    Snd_InstallAnimEventSounds();
    // A reference to the live table, so the cases below pick up the callbacks that the install
    // call has just put there.
    const AnimEventCallbacks& c = g_AnimEventCallbacks;
    struct Case {
        AnimEntityOp op;
        int32_t event;
    };
    const Case cases[] = {
        {c.playLand, AUDIO_EVENT_LAND},
        {c.playFall, AUDIO_EVENT_FALL},
        {c.playTipA, AUDIO_EVENT_TIP},
        {c.playTipB, AUDIO_EVENT_TIP},
        {c.playShoeSqueakStop, AUDIO_EVENT_SHOE_SQUEAK_STOP},
        {c.playShoeSqueakSpin, AUDIO_EVENT_SHOE_SQUEAK_SPIN},
        {c.playGruntDunk, AUDIO_EVENT_GRUNT_DUNK},
        {c.playRimRelease, AUDIO_EVENT_RIM_RELEASE},
    };
    for (const Case& k : cases) {
        g_played.clear();
        ASSERT_TRUE(k.op);
        k.op(&player);
        EXPECT_EQ(g_played, (std::vector<Played>{{kSpeed, k.event, 500.0f}})) << k.event;
    }
    g_AnimEventCallbacks = saved;
}

TEST_F(SoundTriggers, TheNetSoundsItsOwnForAThreePointAttempt)
{
    // SetUp cleared the three-point flag, so this first call gives the ordinary net sound. The
    // list is not cleared in between, and one comparison covers both calls.
    Snd_PlayNet();
    g_ShotIsThree = 1;
    Snd_PlayNet();
    EXPECT_EQ(g_played, (std::vector<Played>{{kSpeed, AUDIO_EVENT_BALL_NET, 300.0f},
                                             {kSpeed, AUDIO_EVENT_BALL_NET_3PT, 300.0f}}));
}

TEST_F(SoundTriggers, ShotClockTicksAndHornsKeepQuietInPracticeAndGymRat)
{
    for (int type : {kGameTypeExhibition, kGameTypePractice, kGameTypeRidOva}) {
        g_GameSettings.GameType = type;
        const bool quiet = type != kGameTypeExhibition;
        for (int seconds = 0; seconds <= 5; ++seconds) {
            // Only 1 to 4 seconds tick; 0 and 5 are run to pin both ends of that range.
            const bool tick = seconds >= 1 && seconds <= 4;
            g_played.clear();
            Snd_PlayShotClockTick(seconds);
            EXPECT_EQ(g_played.size(), tick && !quiet ? 1u : 0u) << type << " " << seconds;
            g_played.clear();
            // This variant ignores the game type, so its expected count depends on the seconds
            // alone.
            Snd_PlayShotClockTickAny(seconds);
            ASSERT_EQ(g_played.size(), tick ? 1u : 0u) << type << " " << seconds;
            if (tick) {
                EXPECT_EQ(g_played[0], (Played{kSim, AUDIO_EVENT_SHOT_CLOCK, g_GainShotClock}));
            }
        }
        g_played.clear();
        Snd_PlayShotClockHorn();
        Snd_PlayPeriodHorn();
        // The shot clock horn is expected in exhibition only, the period horn in every type: two
        // entries for exhibition, one for the others.
        std::vector<Played> horns;
        if (!quiet)
            horns.push_back({kSim, AUDIO_EVENT_HORN_24_SECOND, g_GainHorn});
        horns.push_back({kSim, AUDIO_EVENT_HORN_PERIOD, g_GainHorn});
        EXPECT_EQ(g_played, horns) << type;
    }
}

TEST_F(SoundTriggers, TheWhistleGoesThroughTheRefereesSoundWhichPracticeSilences)
{
    Snd_PlayRefWhistle();
    Snd_PlaySubstitutionHorn();
    EXPECT_EQ(g_played, (std::vector<Played>{{kReferee, AUDIO_EVENT_REF_WHISTLE, g_GainWhistle},
                                             {kSim, AUDIO_EVENT_HORN_SUBSTITUTE, g_GainHorn}}));
    // The recorder replaces the game's players, so their own behaviour does not run in this test.
    // What is checked instead is that the game's table routes the whistle and the horns to these
    // two functions.
    EXPECT_EQ(g_SndGameTriggerPlayers.playReferee, Sim_PlayRefereeSound);
    EXPECT_EQ(g_SndGameTriggerPlayers.playSim, Sim_PlaySoundEvent);
}

TEST_F(SoundTriggers, ChanceGruntsPlayOnlySomeOfTheTime)
{
    int half = 0, quarter = 0, three = 0;
    // A fixed seed repeats the same draws on every run, so the counts below do not vary from run
    // to run.
    ZkRandom_SeedGlobal(1234);
    g_ShotIsThree = 1;
    for (int i = 0; i < 400; ++i) {
        g_played.clear();
        Snd_PlayGruntEffortRandomA(&player);
        half += int(g_played.size());
        g_played.clear();
        Snd_PlayGruntEffortQuarter(&player);
        quarter += int(g_played.size());
        g_played.clear();
        Snd_PlayShotRelease(&player);
        ASSERT_GE(g_played.size(), 1u);
        // The grunt of a shot release goes at the ball's 300, unlike the grunt of a pass, which
        // goes at the player's 500.
        EXPECT_EQ(g_played[0], (Played{kSpeed, AUDIO_EVENT_GRUNT_EFFORT, 300.0f}));
        // The release grunt is there every time, so only the sounds beyond it count as chance
        // ones.
        three += int(g_played.size()) - 1;
    }
    // Of 400 tries a half gives about 200 and a quarter about 100. The bounds leave 60 and 40
    // either way, wide enough for another random sequence but too narrow for the two chances to be
    // confused.
    EXPECT_GT(half, 140);
    EXPECT_LT(half, 260);
    EXPECT_GT(quarter, 60);
    EXPECT_LT(quarter, 140);
    EXPECT_GT(three, 80);
    EXPECT_LT(three, 190);
}

} // namespace
