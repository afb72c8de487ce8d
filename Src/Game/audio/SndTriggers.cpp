/*
 * Turns moments of play, such as a bounce, a block or a landing, into requests for sound events. A
 * trigger picks its event, takes the speed of the ball or of a player, and hands both to
 * g_SndTriggerPlayers; horns, the whistle and the shot clock pass a gain instead. That table
 * starts as a copy of the game's players and can be replaced without touching the triggers. Some
 * grunts first draw from the global random generator. Snd_InstallAnimEventSounds connects
 * animation events to the triggers by filling in their callbacks.
 */
#include "Game/audio/SndTriggers.h"

#include <cmath>

#include "Game/anim/AnimServices.h"
#include "Game/audio/AudioServices.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"

const SndTriggerPlayers g_SndGameTriggerPlayers = {Snd_PlaySpeedEvent, Sim_PlaySoundEvent, Sim_PlayRefereeSound};
SndTriggerPlayers g_SndTriggerPlayers = g_SndGameTriggerPlayers;

float g_GainHorn = 1.0f;
float g_GainWhistle = 1.0f;
float g_GainShotClock = 1.0f;

namespace {

float Length(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Reads the velocity kept for sounds, not the ball's physics.
float BallSpeed() { return Length(g_BallSoundVelocity); }

float PlayerSpeed(const SimEntity* entity)
{
    // A missing entity or body counts as standing still, so the sound is still requested, at speed
    // 0.
    return entity && entity->body ? Length(entity->body->velocity) : 0.0f;
}

// Each call advances the shared generator, hit or miss, so adding or moving a call shifts the
// numbers that later users get. n must not be 0.
bool OneIn(uint32_t n) { return ZkRandom_NextGlobal() % n == 0; }

void AtBallSpeed(int32_t soundEvent) { g_SndTriggerPlayers.playSpeed(soundEvent, BallSpeed()); }

void AtPlayerSpeed(int32_t soundEvent, const SimEntity* entity)
{
    g_SndTriggerPlayers.playSpeed(soundEvent, PlayerSpeed(entity));
}

bool QuietGameType()
{
    return g_GameSettings.GameType == kGameTypePractice || g_GameSettings.GameType == kGameTypeRidOva;
}

} // namespace

int Snd_BallBasket()
{
    // Without a ball or its physics the answer is 0, the same as for the basket at -z.
    return g_SimBall && g_SimBall->physics && g_SimBall->physics->position[2] > 0.0f ? 1 : 0;
}

int32_t Snd_ClassifyRimHit(float x, float z)
{
    // Seen from the court: the basket at -z is the one at +z turned round.
    const float side = z > 0.0f ? 1.0f : -1.0f;
    // A positive offset means farther from the court's middle than the basket: a contact 10 beyond
    // it gives 10 at either end.
    const float offset = side * (z - side * kCourtBasketZ);
    // On the centre line the sign of the offset decides alone; an offset of 0 counts as front.
    if (x == 0.0f)
        return offset > 0.0f ? AUDIO_EVENT_BALL_RIM_BACK : AUDIO_EVENT_BALL_RIM_FRONT;
    const int a = ZkMath_ATan2Angle(offset, side * x);
    // The bounds are exclusive, so an angle of exactly 8192 or 24576 ends up as inside.
    if (a > 8192 && a < 24576)
        return AUDIO_EVENT_BALL_RIM_BACK;
    if (a > -24576 && a < -8192)
        return AUDIO_EVENT_BALL_RIM_FRONT;
    return AUDIO_EVENT_BALL_RIM_INSIDE;
}

void Snd_PlayCollisionGrunts(const SimEntity* entity)
{
    AtPlayerSpeed(AUDIO_EVENT_GRUNT_EFFORT, entity);
    AtPlayerSpeed(AUDIO_EVENT_GRUNT_COLLISION, entity);
}

void Snd_PlayBallBounce(const SimBall* ball)
{
    AtBallSpeed(ball && ball->holder ? AUDIO_EVENT_DRIBBLE : AUDIO_EVENT_DRIBBLE_NO_HANDLER);
}

void Snd_PlayGruntEffortQuarter(const SimEntity* entity)
{
    if (OneIn(4))
        AtPlayerSpeed(AUDIO_EVENT_GRUNT_EFFORT, entity);
}

void Snd_PlayShotRelease(const SimEntity* shooter)
{
    AtBallSpeed(AUDIO_EVENT_GRUNT_EFFORT);
    // The test order matters: a number is drawn only for a three-point shot.
    if (g_ShotIsThree && OneIn(3))
        AtPlayerSpeed(AUDIO_EVENT_GRUNT_EFFORT, shooter);
}

void Snd_PlayBlockContact(const SimEntity* entity)
{
    AtBallSpeed(AUDIO_EVENT_BLOCK);
    AtPlayerSpeed(AUDIO_EVENT_GRUNT_EFFORT, entity);
}

void Snd_PlayPassRelease(const SimEntity* passer)
{
    AtBallSpeed(AUDIO_EVENT_PASS);
    AtPlayerSpeed(AUDIO_EVENT_GRUNT_EFFORT, passer);
}

void Snd_PlayGruntEffortRandomA(const SimEntity* entity)
{
    if (OneIn(2))
        AtPlayerSpeed(AUDIO_EVENT_GRUNT_EFFORT, entity);
}

void Snd_PlayGruntEffortRandomB(const SimEntity* entity) { Snd_PlayGruntEffortRandomA(entity); }

void Snd_PlayRimHit()
{
    if (!g_SimBall || !g_SimBall->physics)
        return;
    const float* p = g_SimBall->physics->position;
    AtBallSpeed(Snd_ClassifyRimHit(p[0], p[2]));
}

void Snd_PlayCatch() { AtBallSpeed(AUDIO_EVENT_CATCH); }

void Snd_PlaySubstitutionHorn() { g_SndTriggerPlayers.playSim(AUDIO_EVENT_HORN_SUBSTITUTE, g_GainHorn); }

void Snd_PlayShoeSqueakStop(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_SHOE_SQUEAK_STOP, entity); }
void Snd_PlayShoeSqueakCut(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_SHOE_SQUEAK_CUT, entity); }
void Snd_PlayShoeSqueakSpin(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_SHOE_SQUEAK_SPIN, entity); }
void Snd_PlayFall(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_FALL, entity); }
void Snd_PlayLand(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_LAND, entity); }
void Snd_PlayGruntDunk(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_GRUNT_DUNK, entity); }
void Snd_PlayTip(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_TIP, entity); }
void Snd_PlayRimRelease(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_RIM_RELEASE, entity); }
void Snd_PlayHandFive(const SimEntity* entity) { AtPlayerSpeed(AUDIO_EVENT_HAND_FIVE, entity); }

// Shares its event with Snd_PlayTip, so with the game's players ball speeds and player speeds feed
// the same speed window.
void Snd_PlayBallSlap() { AtBallSpeed(AUDIO_EVENT_TIP); }
void Snd_PlayRimDunk() { AtBallSpeed(AUDIO_EVENT_RIM_DUNK); }
void Snd_PlayBlock() { AtBallSpeed(AUDIO_EVENT_BLOCK); }

void Snd_PlayRefWhistle() { g_SndTriggerPlayers.playReferee(AUDIO_EVENT_REF_WHISTLE, g_GainWhistle); }

// g_ShotIsThree is read when the ball meets the net, so it has to keep the shot's value until
// then.
void Snd_PlayNet() { AtBallSpeed(g_ShotIsThree ? AUDIO_EVENT_BALL_NET_3PT : AUDIO_EVENT_BALL_NET); }

void Snd_PlayBackboard() { AtBallSpeed(AUDIO_EVENT_BALL_BACKBOARD); }

void Snd_PlayPeriodHorn() { g_SndTriggerPlayers.playSim(AUDIO_EVENT_HORN_PERIOD, g_GainHorn); }

void Snd_PlayShotClockHorn()
{
    // Practice and kGameTypeRidOva stay silent here, while the period horn has no such test.
    if (!QuietGameType())
        g_SndTriggerPlayers.playSim(AUDIO_EVENT_HORN_24_SECOND, g_GainHorn);
}

void Snd_PlayShotClockTickAny(int32_t seconds)
{
    // Sounds at 4, 3, 2 and 1; at 0 and below, and at 5 and above, nothing is asked for.
    if (seconds >= 1 && seconds <= 4)
        g_SndTriggerPlayers.playSim(AUDIO_EVENT_SHOT_CLOCK, g_GainShotClock);
}

void Snd_PlayShotClockTick(int32_t seconds)
{
    if (!QuietGameType())
        Snd_PlayShotClockTickAny(seconds);
}

// Without the animations that always grunt, one time in two.
void Snd_PlayEffortGrunt(const SimEntity* entity) { Snd_PlayGruntEffortRandomA(entity); }

void Snd_InstallAnimEventSounds()
{
    // Only the callbacks named here are set; the rest of the table is left as it was. The three
    // tip callbacks share one trigger.
    AnimEventCallbacks& c = g_AnimEventCallbacks;
    c.playRimRelease = [](SimEntity* e) { Snd_PlayRimRelease(e); };
    c.playLand = [](SimEntity* e) { Snd_PlayLand(e); };
    c.playTip = [](SimEntity* e) { Snd_PlayTip(e); };
    c.playTipA = [](SimEntity* e) { Snd_PlayTip(e); };
    c.playTipB = [](SimEntity* e) { Snd_PlayTip(e); };
    c.playShoeSqueakStop = [](SimEntity* e) { Snd_PlayShoeSqueakStop(e); };
    c.playShoeSqueakCut = [](SimEntity* e) { Snd_PlayShoeSqueakCut(e); };
    c.playShoeSqueakSpin = [](SimEntity* e) { Snd_PlayShoeSqueakSpin(e); };
    c.playGruntDunk = [](SimEntity* e) { Snd_PlayGruntDunk(e); };
    c.playGruntEffortRandomA = [](SimEntity* e) { Snd_PlayGruntEffortRandomA(e); };
    c.playGruntEffortRandomB = [](SimEntity* e) { Snd_PlayGruntEffortRandomB(e); };
    c.playGruntEffortForAnims = [](SimEntity* e) { Snd_PlayEffortGrunt(e); };
    c.playFall = [](SimEntity* e) { Snd_PlayFall(e); };
}
