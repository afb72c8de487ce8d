// The court's noises: small triggers the simulation calls when something
// physical happens. Each picks a sound event, mostly played at a speed (the
// ball's or the player's, cm/s) that the arena's sound-event system turns
// into pitch and level, some only by chance (the library's global
// generator: 1 in n when the draw modulo n is 0).
#pragma once

#include <cstdint>

struct SimEntity;

// Where the triggers play: at a speed, and through the simulation's sound
// helpers (the referee's one silent in practice). A table, so that what the
// triggers pick can be watched without the audio module.
struct SndTriggerPlayers {
    int (*playSpeed)(int32_t soundEvent, float speed);
    void (*playSim)(int32_t soundEvent, float level);
    void (*playReferee)(int32_t soundEvent, float level);
};
extern SndTriggerPlayers g_SndTriggerPlayers;
extern const SndTriggerPlayers g_SndGameTriggerPlayers;

extern float g_GainHorn;
extern float g_GainWhistle;
extern float g_GainShotClock;

// The basket the ball is at: 1 (at +z) when its z > 0, else 0.
int Snd_BallBasket();
// The rim sound of a contact at (x, z) of the court: back, front or inside
// of the ball's basket, as seen from the court.
int32_t Snd_ClassifyRimHit(float x, float z);

// One time in two, the effort grunt.
void Snd_PlayEffortGrunt(const SimEntity* entity);
// The animation events' sound operations become the court's triggers.
void Snd_InstallAnimEventSounds();
