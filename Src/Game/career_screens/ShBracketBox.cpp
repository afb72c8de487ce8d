/*
 * Draws one bracket game box from a single shared record. ShBracketBox_SetGame copies in the
 * game's texts and flags, ShBracketBox_SetView adds the scale, the clock and whether texts show,
 * and the layer callbacks read the record at draw time. Enter ties those callbacks to the screen's
 * layers by name. The record starts zeroed, scale included, so both setters have to run before the
 * first draw, and each further game overwrites the one before.
 */
#include "Game/career_screens/ShBracketBox.h"

#include <cmath>

#include "Game/core/zksprintf.h"
#include "Game/screens/ScreenIds.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"

namespace {

BracketBoxRecord s = {};

void CopyText(char* out, int size, const char* text) { ZkString_PrintfMax(out, size, "%s", text ? text : ""); }

// Seeds count from 0 and are shown from 1, so seed 0 prints "(1) name". Without a name the seed is
// dropped too, leaving an undecided place blank.
void TeamText(char* out, int size, const char* name, int seed)
{
    if (name && name[0])
        ZkString_PrintfMax(out, size, "(%d) %s", seed + 1, name);
    else
        out[0] = 0;
}

void DrawTextIfShown(ShellLayer* layer, const char* text)
{
    if (layer && s.textsShown)
        Shell_DrawLayerText(layer, text);
}

void ScoreA(ShellLayer* layer) { DrawTextIfShown(layer, s.scoreA); }
void ScoreB(ShellLayer* layer) { DrawTextIfShown(layer, s.scoreB); }
void NameA(ShellLayer* layer) { DrawTextIfShown(layer, s.teamA); }
void NameB(ShellLayer* layer) { DrawTextIfShown(layer, s.teamB); }

// Each side has an "on" and an "off" layer that share this test, so exactly one of them draws when
// the side is enabled and neither when it is 0. Both flags are compared as truth values: a markBit
// of 4 counts as marked just like 1.
void Checkbox(ShellLayer* layer, int marked, int side)
{
    if (layer && side && (s.markBit != 0) == (marked != 0))
        Shell_DrawLayerTexture(layer, nullptr, nullptr, 0);
}

void CheckOnL(ShellLayer* layer) { Checkbox(layer, 1, s.leftSide); }
void CheckOffL(ShellLayer* layer) { Checkbox(layer, 0, s.leftSide); }
void CheckOnR(ShellLayer* layer) { Checkbox(layer, 1, s.rightSide); }
void CheckOffR(ShellLayer* layer) { Checkbox(layer, 0, s.rightSide); }

void Selector(ShellLayer* layer)
{
    if (!layer || !s.selectorOn)
        return;
    // Keeps the layer's red, green and blue and replaces only the top byte with the pulsing alpha.
    const uint32_t colour = (Shell_GetLayerColor(layer) & 0x00ffffffu) | (ShBracketBox_GetSelectorAlpha(s.clock) << 24);
    Shell_DrawLayerTexture(layer, nullptr, nullptr, colour);
}

void TeamColour(ShellLayer* layer)
{
    if (layer)
        Shell_DrawLayerRectColor(layer, s.boxColour);
}

void ScoreBack(ShellLayer* layer)
{
    if (layer)
        Shell_DrawLayerRectColor(layer, s.played ? kBracketBoxPlayedBack : kBracketBoxUnplayedBack);
}

const ShellLayerCallBackEntry kLayers[] = {
    {"ascore", ScoreA},         {"hscore", ScoreB},           {"aname", NameA},
    {"hname", NameB},           {"checkboxOnL", CheckOnL},    {"checkboxOffL", CheckOffL},
    {"checkboxOnR", CheckOnR},  {"checkboxOffR", CheckOffR},  {"selector", Selector},
    {"hTeamColor", TeamColour}, {"scoreback", ScoreBack},     {nullptr, nullptr},
};

void Enter(ShellObject*)
{
    for (const ShellLayerCallBackEntry* e = kLayers; e->customName; ++e)
        Shell_SetLayerCallBack(Shell_FindLayer(&g_ShBracketBoxScreen, e->customName), e->callback);
}

void Nothing(ShellObject*) {}

void Draw(ShellObject* shell)
{
    if (!shell)
        return;
    // Pivot and scale are drawing state shared with whatever is drawn next, so they are put back
    // to 0 and 1 once the layers are done.
    Shell_SetDrawPivot(kBracketBoxPivotX, kBracketBoxPivotY, 0.0f);
    Shell_SetDrawScale(s.scale, s.scale, 1.0f);
    Shell_DrawLayers(shell, ShellStack_GetTop(&shell->stacks));
    Shell_SetDrawPivot(0.0f, 0.0f, 0.0f);
    Shell_SetDrawScale(1.0f, 1.0f, 1.0f);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Nothing},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShBracketBoxScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_BRACKET_PICKS};

// Mind the argument order: the names come B before A, the scores and seeds A before B. Texts are
// copied, so the caller's buffers may be reused at once. The view fields are left alone.
void ShBracketBox_SetGame(const char* teamBName, const char* teamAName, const char* scoreA, const char* scoreB,
                          int selectorOn, int markBit, int leftSide, int rightSide, uint32_t boxColour, int played,
                          int seedA, int seedB)
{
    CopyText(s.scoreA, sizeof s.scoreA, scoreA);
    CopyText(s.scoreB, sizeof s.scoreB, scoreB);
    TeamText(s.teamB, sizeof s.teamB, teamBName, seedB);
    TeamText(s.teamA, sizeof s.teamA, teamAName, seedA);
    s.selectorOn = selectorOn;
    s.markBit = markBit;
    s.leftSide = leftSide;
    s.rightSide = rightSide;
    s.boxColour = boxColour;
    s.played = played;
}

void ShBracketBox_SetView(int textsShown, float scale, float clock)
{
    s.textsShown = textsShown;
    s.scale = scale;
    s.clock = clock;
}

// Points at the live record, so its contents change with the next SetGame or SetView.
const BracketBoxRecord* ShBracketBox_GetRecord() { return &s; }

uint32_t ShBracketBox_GetSelectorAlpha(float clock)
{
    const float angle = clock * 12.566332f;
    // The sine swings the value around 160 by 95, from 65 to 255, and the rounding halving below
    // brings it to the 0x80 alpha scale. At clock 0 the sine is 0, so 160 becomes 161 / 2 = 80.
    const int v = int(std::sin(double(angle)) * 95.0 + 160.0);
    return uint32_t(v + 1) / 2;
}
