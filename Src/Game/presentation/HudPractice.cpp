// The practice HUD panels: the short message that rates a shot's release,
// the free-throw statistics of free-throw practice and the play panel of
// scrimmage practice, each an overlay instance.
#include "Game/presentation/Hud.h"

#include <cstdio>
#include <cstring>

#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/data/PlayData.h"
#include "Game/gfx/zktext.h"
#include "Game/presentation/OverlayPanels.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/TeamAiTypes.h"

// Supplies the content of the practice overlays and leaves their phases to the overlay code. The
// message and play panels open a slot without a description and then attach a panel class, whose
// enter function lays out the scene and whose draw function writes the text. The free-throw panel
// works from a description and three text buffers that the counters rewrite. The callbacks read
// the globals below, so what an enter function needs has to be stored before Overlay_SetPanel
// runs.
HudMessagePanel g_HudMessagePanel;
HudFtStats g_HudFtStats;
HudPlayPanel g_HudPlayPanel;

namespace {

constexpr float kMessageLife = 2.5f;
constexpr uint32_t kAnchorTopCentre = 4;
constexpr uint32_t kAnchorTopLeft = 5;
constexpr uint32_t kAnchorLeftBottom = 9;
constexpr uint32_t kJustifyLeft = 1;
constexpr uint32_t kJustifyCentred = 4;
constexpr uint32_t kJustifyClipCentre = 6;
constexpr float kFtRecountAfter = 1.0f;   // s: the change of owner after a make is not a miss
constexpr int kControllers = 16;

void SetSection(OverlayScene* scene, int section, float left, float top, float right, float bottom)
{
    OverlaySection& s = scene->sections[section];
    s.left = left, s.top = top, s.right = right, s.bottom = bottom;
}

// Copies at most size - 1 characters and always ends the result with a zero, so size must be at
// least 1. Going through uint8_t keeps a byte such as 0xE9 at 0x00E9, where a signed char would
// widen to 0xFFE9.
void Widen(ZkWChar* out, int size, const char* text)
{
    int n = 0;
    for (; text[n] && n < size - 1; ++n)
        out[n] = ZkWChar(uint8_t(text[n]));
    out[n] = 0;
}

// ---- Message panel -----------------------------------------------------------------------

void MessageEnter(OverlayInstance* instance)
{
    OverlayScene* scene = &instance->scene;
    OverlayScene_SetRowCount(scene, 1);
    OverlayScene_SetColumnCount(scene, 1);
    OverlayScene_SetColumnWidth(scene, 0, 400.0f);
    scene->columns[0].justify = kJustifyClipCentre;
    // Overlay_Open has just set the instance's time to 0, so this end time is also the lifetime.
    instance->endTime = kMessageLife;
    scene->anchor = kAnchorTopCentre;
    scene->offsetX = scene->offsetY = 0.0f;
    scene->flags |= kOverlayLayoutDirty;
}

void MessageDraw(OverlayInstance* instance)
{
    OverlayScene* scene = &instance->scene;
    SetSection(scene, OVERLAY_SECTION_TITLE, 100.0f, 10.0f, 600.0f, 42.0f);
    OverlayScene_DrawFrame(scene);
    ZkTextState text;
    OverlayScene_SetupCellText(scene, &text, 0, 0);
    if (scene->style)
        ZkText_SetFont(&text, scene->style->fonts[OVERLAY_SECTION_TITLE]);
    ZkText_SetX(&text, 150.0f);
    ZkText_SetY(&text, 60.0f);
    ZkText_DrawW(&text, g_HudMessagePanel.text ? g_HudMessagePanel.text : u"");
}

OverlayPanelClass s_messageClass = {nullptr, MessageEnter, Hud_EndAtExtro, MessageDraw, nullptr, nullptr};

// ---- Free-throw statistics ------------------------------------------------------------------

void WriteFtTexts()
{
    HudFtStats& f = g_HudFtStats;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", f.made);
    Widen(f.madeText, kHudFtTextChars, buffer);
    std::snprintf(buffer, sizeof buffer, "%d", f.attempts);
    Widen(f.attemptsText, kHudFtTextChars, buffer);
    // Without attempts there is nothing to divide by, so dashes stand in. With 7 of 9 made the
    // text is 77.8%.
    if (f.attempts == 0)
        std::snprintf(buffer, sizeof buffer, "--");
    else
        std::snprintf(buffer, sizeof buffer, "%.1f%%", double(f.made) * 100.0 / double(f.attempts));
    Widen(f.percentText, kHudFtTextChars, buffer);
}

// ---- Play panel --------------------------------------------------------------------------------

const PlayState* OffencePlay()
{
    const SimTeam* offence = g_OffenseTeam;
    const PlayState* ps = offence ? offence->playState : nullptr;
    return ps && ps->play ? ps : nullptr;
}

void PlayEnter(OverlayInstance* instance)
{
    HudPlayPanel& p = g_HudPlayPanel;
    p.buttons = static_cast<ZkTexture*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("TXTR"), "buttonicons"));
    OverlayScene* scene = &instance->scene;
    OverlayScene_SetRowCount(scene, 2);
    OverlayScene_SetColumnCount(scene, 2);
    OverlayScene_SetColumnWidth(scene, 0, 0.0f);
    OverlayScene_SetColumnWidth(scene, 1, 150.0f);
    scene->columns[1].justify = kJustifyCentred;
    scene->flags |= kOverlayLayoutDirty | kOverlayGridDirty | kOverlayHeaderRow;
    scene->alpha = 0.8f;
    scene->anchor = p.anchor;
    scene->offsetX = scene->offsetY = 0.0f;
    Overlay_SetTransition(instance, OVERLAY_PHASE_INTRO, u"");
    Overlay_SetTransition(instance, OVERLAY_PHASE_EXTRO, u"");
}

void PlayDraw(OverlayInstance* instance)
{
    OverlayScene* scene = &instance->scene;
    SetSection(scene, OVERLAY_SECTION_TITLE, 100.0f, 50.0f, 300.0f, 77.0f);
    SetSection(scene, OVERLAY_SECTION_CONTENTS, 50.0f, 92.0f, 275.0f, 156.0f);
    scene->sections[OVERLAY_SECTION_CONTENTS].justify = kJustifyLeft;
    OverlayScene_DrawFrame(scene);
    char name[kHudPlayLineBytes];
    char step[kHudPlayLineBytes];
    Hud_GetPlayPanelLines(OffencePlay(), name, step);
    ZkTextState text;
    OverlayScene_SetupCellText(scene, &text, 0, kOverlayWhole);
    const uint32_t color = scene->style ? scene->style->colors[5] : 0x80FFFFFFu;
    ZkText_SetColor(&text, Overlay_ScaleColorAlpha(color, scene->alpha));
    ZkText_Draw(&text, name);
    if (step[0]) {
        OverlayScene_SetupCellText(scene, &text, 1, 1);
        ZkText_Draw(&text, step);
    }
}

// Runs when the slot is finished or given another class. The comparison matters when a newer play
// panel sits in a different slot: the older one leaving must not erase the newer pointer.
void PlayLeave(OverlayInstance* instance, OverlayPanelClass*)
{
    if (g_HudPlayPanel.instance == instance)
        g_HudPlayPanel.instance = nullptr;
}

OverlayPanelClass s_playClass = {nullptr, PlayEnter, Hud_EndAtExtro, PlayDraw, PlayLeave, nullptr};

} // namespace

// Update step of the message and play classes: it drops the end time to 0 when the extro would
// begin, so the panel vanishes without one. With an end time of 2.5 and a fade of 0.5 that happens
// once time reaches 2.0. The next Overlay_UpdateAll finishes the slot.
void Hud_EndAtExtro(OverlayInstance* instance)
{
    if (instance->endTime <= instance->time + instance->fadeTime)
        instance->endTime = 0.0f;
}

// ---- Message panel -------------------------------------------------------------------------------

void Hud_ShowMessage(const ZkWChar* text)
{
    OverlayInstance* instance = Overlay_Open(nullptr);
    g_HudMessagePanel.instance = instance;
    g_HudMessagePanel.text = text;
    if (instance)
        Overlay_SetPanel(instance, &s_messageClass);
}

void Hud_MessageNoOp() {}

// ---- Free-throw statistics ------------------------------------------------------------------------

void Hud_InitFtStats()
{
    HudFtStats& f = g_HudFtStats;
    OverlayDesc_Init(&f.desc);
    OverlayDesc_SetTitle(&f.desc, u"FT Stats");
    f.attempts = f.made = 0;
    // Starting the window here means that a possession change within a second of this call is not
    // counted as a miss.
    f.lastCount = g_SimTime;
    // The buffers get their first texts before the items are built from them and before
    // Overlay_Open evaluates the description.
    WriteFtTexts();
    const ZkWChar* const texts[3] = {f.madeText, f.attemptsText, f.percentText};
    const ZkWChar* const captions[3] = {u"FTM", u"FTA", u"FT%  "};
    for (int k = 0; k < 3; ++k)
        OverlayDesc_SetItemCaption(&f.desc, OverlayDesc_AddTextItem(&f.desc, texts[k]), captions[k]);
    OverlayInstance* instance = Overlay_Open(&f.desc);
    f.instance = instance;
    if (!instance)
        return;
    instance->endTime = kOverlayHuge;
    OverlayScene* scene = &instance->scene;
    scene->anchor = kAnchorLeftBottom;
    scene->offsetX = 70.0f;
    scene->offsetY = 0.0f;
    scene->flags |= kOverlayLayoutDirty;
    // Captions in row 0, the three values under them in row 1.
    OverlayGrid* grid = &Overlay_GetPanelState(instance)->grid;
    OverlayGrid_InitTransposed(grid, &f.desc);
    for (int k = 0; k < 3; ++k) {
        grid->cells[kOverlayGridValueCells + k] = {1, uint16_t(k)};
        grid->cells[kOverlayGridCaptionCells + k] = {0, uint16_t(k)};
    }
    OverlayTable_Layout(grid, &f.desc, scene);
    for (int c = 0; c < 3; ++c)
        scene->columns[c].justify = kJustifyCentred;
}

// The description remains the closing instance's owner and is still evaluated until the extro
// ends. Overlay_Close accepts null, so a second call does nothing.
void Hud_CloseFtStats()
{
    Overlay_Close(g_HudFtStats.instance);
    g_HudFtStats.instance = nullptr;
}

void Hud_FtStatsMade()
{
    HudFtStats& f = g_HudFtStats;
    ++f.attempts;
    ++f.made;
    f.lastCount = g_SimTime;
    WriteFtTexts();
}

void Hud_FtStatsPossessionChange()
{
    HudFtStats& f = g_HudFtStats;
    if (g_SimTime - f.lastCount <= kFtRecountAfter)
        return;   // the change of owner that follows a make
    f.lastCount = g_SimTime;
    ++f.attempts;
    WriteFtTexts();
}

// ---- Play panel ---------------------------------------------------------------------------------------

void Hud_GetPlayPanelLines(const PlayState* ps, char name[kHudPlayLineBytes], char step[kHudPlayLineBytes])
{
    name[0] = step[0] = 0;
    if (!ps || !ps->play)
        return;
    std::snprintf(name, kHudPlayLineBytes, "%s", ps->play->name ? ps->play->name.Get() : "");
    std::snprintf(step, kHudPlayLineBytes, "Step %d of %d", ps->step, ps->stepCount);
}

void Hud_OpenPlayPanel()
{
    HudPlayPanel& p = g_HudPlayPanel;
    p.anchor = kAnchorTopLeft;
    // Stays -1 if no controller is present; otherwise the loop stops at the lowest index that is.
    p.controller = -1;
    for (int c = 0; c < kControllers && p.controller < 0; ++c)
        if (Input_IsPresent(c, 0))
            p.controller = c;
    OverlayInstance* instance = Overlay_Open(nullptr);
    p.instance = instance;
    if (!instance)
        return;
    Overlay_SetPanel(instance, &s_playClass);
    // Without this the end time from Overlay_StartWithClass would stand, because PlayEnter sets
    // none.
    instance->endTime = kOverlayHuge;
}

// Leaves the pointer in place, because PlayLeave clears it when the slot is finished.
// Overlay_Close allows time for an extro, but Hud_EndAtExtro ends the panel on the next update.
void Hud_ClosePlayPanel()
{
    if (g_HudPlayPanel.instance)
        Overlay_Close(g_HudPlayPanel.instance);
}

int Hud_IsPlayPanelPausing() { return 0; }
