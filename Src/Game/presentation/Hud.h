// The HUD panels of a game: the shot clock display, the score bug and the
// end-of-period timers, the play-call icons and messages, and the practice
// panels. What other subsystems call is declared in PresentationServices.h.
#pragma once

#include <cstdint>

#include "Game/presentation/PresentationServices.h"
#include "Game/presentation/PresentationTypes.h"

// ---- Shot clock display ----------------------------------------------------------

enum HudShotClockState : uint32_t {
    HUD_SHOTCLOCK_SHOWN = 0,
    HUD_SHOTCLOCK_HIDDEN = 1,
    HUD_SHOTCLOCK_FADING_IN = 2,
    HUD_SHOTCLOCK_FADING_OUT = 3,
};

struct ZkTexture;
struct HudShotClock {
    uint32_t state;           // HudShotClockState
    float alpha;              // 0..1
    ZkTexture* background;    // "shotclock"
    ZkTexture* digits;        // "shotclkfont": ten digits in a 4 x 3 grid
    int32_t displayed;        // the number shown, 0..99
    uint32_t override;        // 1 while a timed move shows its countdown
};
extern HudShotClock g_HudShotClock;

// The value the display would show now, before the fade-out rule: the
// shot clock rounded up (a timed move's countdown truncated), at least 0.
int32_t Hud_GetShotClockValue();
// The number the draw shows now, kept as the displayed value: while fading
// out, a value not below the last one shown (a reset) shows 0.
int32_t Hud_TakeShotClockValue();
// The digit's texture rectangle {left u, top v, right u, bottom v}.
void Hud_GetShotClockDigitUV(int digit, float uv[4]);
// The colour word of the display's quads at an alpha of 0..1 (0x80 opaque).
uint32_t Hud_ShotClockColor(uint32_t rgb, float alpha);

// ---- Score bug and end-of-period timers -------------------------------------------

// The score bug: a private overlay instance, opened while the game wants the
// score and clock and nothing else holds the screen; its draw asks the score
// and clock screen to draw.
struct HudScoreBug {
    OverlayInstance instance;
    OverlayStyle style;
    uint32_t visible;         // 1 while the game wants the score bug
    float displayTimer;       // seconds since it was last called up
};
extern HudScoreBug g_HudScoreBug;

// 1 while the score bug is open (not closed or closing).
int Hud_IsScoreBugOpen();

enum HudPeriodEndMode : int32_t {
    HUD_PERIOD_END_SCORE = 0,
    HUD_PERIOD_END_POTG = 1,
    HUD_PERIOD_END_TEAM_COMPARISON = 2,
    HUD_PERIOD_END_GAME_LOAD = 3,
};

// The two invisible timers of the end-of-period screens.
struct HudPeriodEnd {
    OverlayInstance* timers[2];
    OverlayStyle style;
    int32_t mode;
};
extern HudPeriodEnd g_HudPeriodEnd;
extern OverlayPanelClass g_HudPeriodEndClass;
