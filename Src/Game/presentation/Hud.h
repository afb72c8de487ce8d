// The HUD panels of a game: the shot clock display, the score bug and the
// end-of-period timers, the play-call icons and messages, and the practice
// panels. What other subsystems call is declared in PresentationServices.h.
#pragma once

#include <cstdint>

#include "Game/presentation/PresentationServices.h"
#include "Game/presentation/OverlayDesc.h"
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

// The end-of-period panels and the score and clock screen that the HUD and
// the director open, close and ask to draw; the screens above give them at
// start-up. Without them nothing opens.
struct HudPanelScreens {
    void (*showScorePanel)();
    void (*hideScorePanel)();
    void (*showPlayerComparison)();
    void (*hidePlayerComparison)();
    void (*showTeamComparison)();
    void (*hideTeamComparison)();
    void (*showPotgStats)();
    void (*hidePotgStats)();
    void (*requestScoreClockDraw)();
};
void Hud_SetPanelScreens(const HudPanelScreens* screens);
const HudPanelScreens& Hud_GetPanelScreens();

// ---- Play-call icons and messages -----------------------------------------------------

constexpr int kHudPlayCallSlots = 4;
constexpr int kHudPlayCallNameBytes = 32;      // play and set names: 31 characters and the end
constexpr int kHudPlayCallMessageChars = 64;

// The side's coach settings that let a message through ("w/ Msg": 0 or 2).
constexpr int kHudCoachSettingOffensePlaycall = 4;
constexpr int kHudCoachSettingDefensePlaySet = 5;
constexpr int kHudCoachSettingLateGameFoul = 6;

// The panel words of an icons instance.
struct HudPlayCallWords {
    int32_t side;              // 0 home, 1 away
    int32_t controller;        // the controller that asked (kept)
    OverlayValue names[kHudPlayCallSlots];
};
static_assert(sizeof(HudPlayCallWords) <= kOverlayPanelStateBytes);

struct HudPlayCallIcons {
    ZkTexture* buttons;        // "buttonicons"
    OverlayInstance* instances[2];
    OverlayStyle style;        // rebuilt at each enter
};
extern HudPlayCallIcons g_HudPlayCallIcons;

struct HudPlayCallMessage {
    OverlayDesc desc;
    OverlayInstance* instance;
    ZkWChar text[kHudPlayCallMessageChars];
};
struct HudPlayCallMessages {
    HudPlayCallMessage sides[2];
};
extern HudPlayCallMessages g_HudPlayCallMessages;
extern OverlayPanelClass g_HudPlayCallIconsClass;
extern OverlayPanelClass g_HudPlayCallMessageClass;

struct OverlayRect;
struct HudPlayCallIconRect {
    float left, top, right, bottom;
};
// A slot's 32 x 32 button beside its cell: centred in height, and at x 25
// on a left-hand panel, 320 on a right-hand one.
HudPlayCallIconRect Hud_PlacePlayCallIcon(const OverlayRect& cell);
// White with the scene's alpha, 0x80 opaque.
uint32_t Hud_PlayCallIconColor(float alpha);

// A HUD panel that reaches its extro vanishes at once rather than fading.
void Hud_EndAtExtro(OverlayInstance* instance);

// ---- Practice panels --------------------------------------------------------------------

struct HudMessagePanel {
    OverlayInstance* instance;
    const ZkWChar* text;       // the current message
};
extern HudMessagePanel g_HudMessagePanel;

constexpr int kHudFtTextChars = 8;
struct HudFtStats {
    int32_t attempts;
    int32_t made;
    float lastCount;           // simulation time of the last count
    OverlayDesc desc;
    OverlayInstance* instance;
    ZkWChar madeText[kHudFtTextChars];
    ZkWChar attemptsText[kHudFtTextChars];
    ZkWChar percentText[kHudFtTextChars];
};
extern HudFtStats g_HudFtStats;

struct HudPlayPanel {
    ZkTexture* buttons;        // "buttonicons", looked up but not drawn
    uint32_t anchor;           // 5, top left
    OverlayInstance* instance;
    int32_t controller;        // the first present controller, -1 none
};
extern HudPlayPanel g_HudPlayPanel;

// The play panel's two lines for the offence's play: its name and
// "Step %d of %d"; both empty without a play.
constexpr int kHudPlayLineBytes = 64;
struct PlayState;
void Hud_GetPlayPanelLines(const PlayState* ps, char name[kHudPlayLineBytes], char step[kHudPlayLineBytes]);
