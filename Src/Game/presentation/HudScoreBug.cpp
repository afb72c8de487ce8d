// The score bug, the small score-and-clock display in the corner of the
// game picture, and the two invisible timers that close the end-of-period
// screens. The score bug is an overlay instance of its own: each frame it is
// either kept open or closing, and while it is shown its draw asks the score
// and clock screen to draw its layers.
#include "Game/presentation/Hud.h"

#include "Game/core/zkmem.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zktext.h"
#include "Game/arena/ScoreWire.h"
#include "Game/arena/ArenaServices.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/Overlay.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

HudScoreBug g_HudScoreBug;
HudPeriodEnd g_HudPeriodEnd;

namespace {

void NoPanel() {}
constexpr HudPanelScreens kNoPanelScreens = {NoPanel, NoPanel, NoPanel, NoPanel, NoPanel,
                                             NoPanel, NoPanel, NoPanel, NoPanel};
const HudPanelScreens* s_panelScreens = &kNoPanelScreens;

constexpr float kAutoHideAfter = 5.0f;      // seconds since the last call-up
constexpr float kAutoHideClockAbove = 120.0f;
constexpr uint32_t kAnchorRightBottom = 10;
constexpr int32_t kStreetClockWidth = 5;

bool IsPracticeOrStreet()
{
    return g_GameSettings.GameType == kGameTypePractice || g_GameSettings.GameType == kGameTypeRidOva;
}

bool IsClosed(const OverlayInstance& i) { return i.endTime <= i.time; }

// ---- Score bug class -------------------------------------------------------------

struct ScoreBugColumn {
    const char* sample;
    uint32_t justify;
};
constexpr ScoreBugColumn kScoreBugColumns[3] = {{"00:00", 6}, {"XXX", 6}, {"000", 5}};

void ScoreBugEnter(OverlayInstance* instance)
{
    OverlayScene* scene = &instance->scene;
    OverlayScene_SetSectionSize(scene, OVERLAY_SECTION_CONTENTS, 1.0f, 1.0f);
    OverlayScene_SetColumnCount(scene, 3);
    ZkTextState text;
    ZkText_Init(&text);
    ZkText_SetFont(&text, scene->style ? scene->style->fonts[OVERLAY_SECTION_CONTENTS] : nullptr);
    for (uint32_t c = 0; c < 3; ++c) {
        int32_t width = ZkText_GetWidth(&text, kScoreBugColumns[c].sample);
        if (c == 0 && g_GameSettings.GameType == kGameTypeRidOva)
            width = kStreetClockWidth;
        OverlayScene_SetColumnWidth(scene, c, float(width));
        scene->columns[c].justify = kScoreBugColumns[c].justify;
    }
    Overlay_SetTransition(instance, OVERLAY_PHASE_INTRO, u"OPENUP");
    Overlay_SetTransition(instance, OVERLAY_PHASE_EXTRO, u"OPENUP");
    OverlayScene_SetRowCount(scene, 2);
    scene->flags |= kOverlayLayoutDirty;
}

// The score and clock screen draws the score and clock with its own layers.
void ScoreBugDraw(OverlayInstance*) { s_panelScreens->requestScoreClockDraw(); }
void ScoreBugLeave(OverlayInstance*, OverlayPanelClass*) {}

OverlayPanelClass s_scoreBugClass = {nullptr, ScoreBugEnter, nullptr, ScoreBugDraw, ScoreBugLeave, nullptr};

void BuildScoreBugStyle(OverlayStyle* style)
{
    *style = *Overlay_GetBroadcastStyle();
    style->nodeName = "SCORE_FLEXIBLE";
    style->fontNames[OVERLAY_SECTION_CONTENTS] = "default";
    style->colors[2] = 0x19000000u;
    style->colors[3] = 0x31000000u;
    style->colors[4] = 0x80000000u;
    style->colors[5] = 0x80ffffffu;
    style->sectionMargins[OVERLAY_SECTION_CONTENTS][0] = 15.0f;
    style->columnGap = 4.0f;
    style->rowGap = 1.0f;
    style->frameLogoName = nullptr;
    OverlayStyle_Load(style);
}

bool WantsAutoHide()
{
    if (g_GameSettings.Reserved208 != 1 || g_HudScoreBug.displayTimer <= kAutoHideAfter ||
        g_GameClock <= kAutoHideClockAbove)
        return false;
    if (g_GameSettings.GameType == kGameTypeRidOva) {
        // Near the game point the score stays up.
        const int32_t point = g_GameSettings.OptStreetGamePoint;
        for (const SimTeam* t : {&g_HomeTeam, &g_AwayTeam})
            if (t->gameState && t->gameState->Score + 2 >= point)
                return false;
    }
    return true;
}

void OpenScoreBug()
{
    HudScoreBug& b = g_HudScoreBug;
    OverlayInstance* i = &b.instance;
    if (IsClosed(*i)) {
        Overlay_StartWithClass(i, nullptr, nullptr);
        i->scene.style = &b.style;
        i->scene.anchor = kAnchorRightBottom;
        i->scene.offsetX = i->scene.offsetY = 0.0f;
        i->scene.flags |= kOverlayLayoutDirty;
        Overlay_SetPanel(i, &s_scoreBugClass);
    }
    i->endTime = kOverlayHuge;   // a closing score bug is kept open again
}

// ---- End-of-period timers ----------------------------------------------------------

struct PeriodEndPlacement {
    uint32_t anchor;
    int32_t x, y;
};
constexpr PeriodEndPlacement kPeriodEndPlacement[2] = {{5, -20, 60}, {9, -20, -130}};

// The panel words of a timer instance.
struct PeriodEndWords {
    int32_t timer;
    uint32_t anchor;
    int32_t x, y;
};
static_assert(sizeof(PeriodEndWords) <= kOverlayPanelStateBytes);

PeriodEndWords* Words(OverlayInstance* i) { return reinterpret_cast<PeriodEndWords*>(i->panelState); }

void BuildPeriodEndStyle(OverlayStyle* style)
{
    *style = *Overlay_GetBroadcastStyle();
    style->fontNames[OVERLAY_SECTION_CONTENTS] = "help";
    style->fontNames[OVERLAY_SECTION_FOOTNOTE] = "help";
    style->sectionMargins[OVERLAY_SECTION_CONTENTS][0] = 0.0f;
    style->sectionMargins[OVERLAY_SECTION_CONTENTS][1] = 4.0f;
    style->sectionMargins[OVERLAY_SECTION_TITLE][1] = 0.0f;
    style->colors[1] = 0x80000000u;
    style->introName = u"FADE";
    style->extroName = u"FADE";
}

void PeriodEndEnter(OverlayInstance* instance)
{
    const PeriodEndWords* w = Words(instance);
    OverlayScene* scene = &instance->scene;
    scene->anchor = w->anchor;
    scene->offsetX = float(w->x);
    scene->offsetY = float(w->y);
    scene->style = &g_HudPeriodEnd.style;
    OverlayScene_SetRowCount(scene, 1);
    OverlayScene_SetColumnCount(scene, 3);
}

void CloseEndOfPeriodScreens()
{
    const HudPanelScreens& screens = *s_panelScreens;
    screens.hideScorePanel();
    screens.hidePlayerComparison();
    screens.hideTeamComparison();
    screens.hidePotgStats();
}

// A remembered timer has run out when its slot has closed or another panel
// has taken the slot over (which finishes the timer).
bool TimerEnded(OverlayInstance* i) { return i->panelClass != &g_HudPeriodEndClass || IsClosed(*i); }

} // namespace

void Hud_SetPanelScreens(const HudPanelScreens* screens) { s_panelScreens = screens ? screens : &kNoPanelScreens; }
const HudPanelScreens& Hud_GetPanelScreens() { return *s_panelScreens; }

OverlayPanelClass g_HudPeriodEndClass = {nullptr, PeriodEndEnter, nullptr, nullptr, nullptr, nullptr};

// ---- Score bug ------------------------------------------------------------------------

void Hud_InitScoreBug()
{
    HudScoreBug& b = g_HudScoreBug;
    ZkMem_Set(&b, 0, sizeof b);
    BuildScoreBugStyle(&b.style);
    b.displayTimer = 0.0f;
}

void Hud_UpdateScoreBug(float dt)
{
    HudScoreBug& b = g_HudScoreBug;
    b.displayTimer += dt;
    if (Director_IsChannelBusy(kDirectorChannelOverlay) || !b.visible || WantsAutoHide() || ScoreWire_IsShown())
        Hud_CloseScoreBug();
    else
        OpenScoreBug();
    if (!IsClosed(b.instance))
        Overlay_UpdateInstance(&b.instance, dt);
}

void Hud_DrawScoreBug() { Overlay_DrawInstance(&g_HudScoreBug.instance); }

void Hud_DeinitScoreBug()
{
    HudScoreBug& b = g_HudScoreBug;
    OverlayStyle_Unload(&b.style);
    Overlay_Finish(&b.instance);
    ZkMem_Set(&b, 0, sizeof b);
}

void Hud_ShowScoreBug()
{
    g_HudScoreBug.visible = 1;
    g_HudScoreBug.displayTimer = 0.0f;
}

void Hud_HideScoreBug() { g_HudScoreBug.visible = 0; }

void Hud_CloseScoreBug() { Overlay_Close(&g_HudScoreBug.instance); }

int Hud_IsScoreBugOpen()
{
    const OverlayInstance& i = g_HudScoreBug.instance;
    return i.endTime > i.time + i.fadeTime ? 1 : 0;
}

// ---- End-of-period timers ---------------------------------------------------------------

void Hud_InitPeriodEnd()
{
    ZkMem_Set(&g_HudPeriodEnd, 0, sizeof g_HudPeriodEnd);
    BuildPeriodEndStyle(&g_HudPeriodEnd.style);
    CloseEndOfPeriodScreens();
}

void Hud_StartPeriodEnd(int flag, int mode)
{
    if (IsPracticeOrStreet())
        return;
    HudPeriodEnd& p = g_HudPeriodEnd;
    p.mode = mode;
    if (mode == HUD_PERIOD_END_POTG) {
        s_panelScreens->showPotgStats();
    } else if (mode == HUD_PERIOD_END_TEAM_COMPARISON) {
        s_panelScreens->showTeamComparison();
    } else if (flag) {
        s_panelScreens->showScorePanel();
        Arena_ShowPeriodEndView();
    }
    // New timers replace running ones, which would otherwise be forgotten
    // while still holding their slots.
    for (OverlayInstance*& t : p.timers) {
        if (t && !TimerEnded(t))
            Overlay_Finish(t);
        t = nullptr;
    }
    for (int n = 0; n < 2; ++n) {
        OverlayInstance* i = Overlay_Open(nullptr);
        p.timers[n] = i;
        *Words(i) = {n, kPeriodEndPlacement[n].anchor, kPeriodEndPlacement[n].x, kPeriodEndPlacement[n].y};
        Overlay_SetPanel(i, &g_HudPeriodEndClass);
        i->endTime = mode == HUD_PERIOD_END_GAME_LOAD ? 2.0f : 35.0f;
        i->fadeTime = 1.0f;
    }
}

// The overlays' own step advances the timer slots once a frame; this step
// only watches them, and forgets each one that has run out, so that a later
// overlay in the same slot cannot close the screens.
void Hud_UpdatePeriodEnd(float)
{
    if (IsPracticeOrStreet())
        return;
    bool ended = false;
    for (OverlayInstance*& t : g_HudPeriodEnd.timers) {
        if (t && TimerEnded(t)) {
            t = nullptr;
            ended = true;
        }
    }
    if (ended)
        CloseEndOfPeriodScreens();
}

void Hud_ClearPeriodEnd()
{
    if (IsPracticeOrStreet())
        return;
    for (OverlayInstance* t : g_HudPeriodEnd.timers)
        if (t && !TimerEnded(t))
            Overlay_Close(t);
}

void Hud_DeinitPeriodEnd() {}
void Hud_DrawPeriodEnd() {}
