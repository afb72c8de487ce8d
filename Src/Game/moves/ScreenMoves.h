// Screens: the screen move an offensive player sets a screen with (arrival
// animation by the turn from his approach to the screen's facing, a slide
// onto the spot, then a standing screen), the planted screen of requested
// code 28, and the screen-contact move a defender and the screener play
// together when the defender runs into a set screen.
#pragma once

#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/moves/MoveServices.h"
#include "Game/moves/Moves.h"

struct SimEntity;

// ---------------------------------------------------------------------------
// Screen moves

constexpr int kScreenSectors = 16;
constexpr int kScreenStandingAnim = 1062;

struct ScreenAnimEntry {
    int32_t animation;
    float rootSpeed;              // cm/s over the first third of a second, prepared at start-up
};
extern ScreenAnimEntry g_ScreenAnims[kScreenSectors];

// The screen move's parameter words.
struct ScreenParams {
    int32_t sector;               // -1 for the standing screen
    int32_t heading;              // 16-bit angle
    float slideX;
    float slideY;                 // 0
    float slideZ;
    float slideTime;
    float slideProgress;
    float rate;
};
static_assert(sizeof(ScreenParams) == 32);

extern const MoveDescriptor g_ScreenMove;

void Mvs_ScreenStartFunction(SimEntity* entity);
void Mvs_ScreenUpdateFunction(SimEntity* entity);
void Mvs_ScreenEndFunction(SimEntity* entity, AnimRef ref, int first, int second);
void Mvs_ScreenHoldStartFunction(SimEntity* entity);

// 1 with the sector of the turn from the approach to the screen's facing and
// the arrival animation's whole root travel; 0 with sector -1 when the spot
// lies within 30.48 cm of the from point.
int Mvs_ChooseScreenSector(const float* from, const float* facingPoint, const float* spot, int32_t* outSector,
                           float* outTravel);
// Sets a screen on the spot facing the heading, arriving by the sector's
// animation (-1: standing, for T seconds); 0 for a ball holder or a locked move.
int Mvs_StartScreen(SimEntity* entity, int32_t sector, int32_t heading, const float* spot, float time);

// ---------------------------------------------------------------------------
// Screen contact

struct ScreenPairRow {
    int32_t animation;            // the pair animation
    int32_t angle;                // of the defender's offset in the pair's header, prepared at start-up
};

// The contact move's parameter words (the rest of the block is zero).
struct ScreenContactParams {
    int32_t contactKind;          // 1, 2 or 3
    float savedRootHeight;
    float slideX, slideZ;         // defender only
    float slideTime;
    float slideDuration;
    float slideDone;
    SimEntity* partner;
};

extern const MoveDescriptor g_ScreenContactMoveDesc;

// The pair the geometry of the two players asks for: 0 when the defender does
// not move toward the screener across the court.
const ScreenPairRow* Mvs_SelectScreenPair(const SimEntity* defender, const SimEntity* screener, int32_t* outKind);
// The defender's hold rate (kind 2) and the partner's release rate by Defense.
float Mvs_GetScreenHoldRate(int32_t defense);
float Mvs_GetScreenReleaseRate(int32_t kind, int32_t defense, float draw);
