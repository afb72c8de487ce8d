/*
 * Draws the score panel for one frame per request. A request raises a flag; the draw event does
 * nothing while it is down and lowers it once the layers are drawn, so the panel vanishes as soon
 * as the requests stop. Entry ties layer names to callbacks, which turn the current teams,
 * settings, period and clock into text, or crop a meter's texture by one of two global floats. The
 * text rules sit in the Format functions, which write to a caller's buffer and can be called
 * without drawing.
 */
#include "Game/screens/ShScoreClock.h"

#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

// Enter puts both back to 0, so a value written before the screen is entered is lost.
float g_ScoreClockHomeMeter = 0.0f;
float g_ScoreClockAwayMeter = 0.0f;

namespace {

int gs_drawRequest = 0;

const char* const kPeriodNames[] = {"1st HALF", "2nd HALF", "OT1", "OT2", "OT3", "OT4",
                                    "OT5",      "OT6",      "OT7", "OT8", "OT9", "OT"};
// Must equal the number of entries in kPeriodNames, because ShScoreClock_GetPeriodName clamps to
// it before indexing.
constexpr int kPeriodNameCount = 12;
constexpr int kTextSize = 32;

bool GymRat() { return g_GameSettings.GameType == kGameTypeRidOva; }

void DrawScore(ShellLayer* layer, const SimTeam& team)
{
    char text[kTextSize];
    // A team without a game state shows 0 instead of being read through a null pointer.
    ZkString_PrintfMax(text, kTextSize, "%d", team.gameState ? int(team.gameState->Score) : 0);
    Shell_DrawLayerText(layer, text);
}

void DrawName(ShellLayer* layer, const TeamRecord* team)
{
    if (team && team->shortName)
        Shell_DrawLayerText(layer, team->shortName.Get());
}

void AwayScore(ShellLayer* layer) { DrawScore(layer, g_AwayTeam); }
void HomeScore(ShellLayer* layer) { DrawScore(layer, g_HomeTeam); }
void AwayName(ShellLayer* layer) { DrawName(layer, Game_GetAwayTeam()); }
void HomeName(ShellLayer* layer) { DrawName(layer, Game_GetHomeTeam()); }

void Period(ShellLayer* layer)
{
    char text[kTextSize];
    ShScoreClock_FormatPeriod(text, kTextSize);
    Shell_DrawLayerText(layer, text);
}

void Clock(ShellLayer* layer)
{
    char text[kTextSize];
    ShScoreClock_FormatGameClock(text, kTextSize);
    Shell_DrawLayerText(layer, text);
}

// One textured rectangle in the layer's colour: the home meter grows from
// the left edge, the away meter from the right with its texture turned by
// half a turn.
void DrawMeter(ShellLayer* layer, float value, bool fromRight)
{
    if (!layer || !layer->texture || value <= 0.0f)
        return;
    if (value > 1.0f)
        value = 1.0f;
    const float width = layer->bottomRight[0] - layer->topLeft[0];
    // The drawn width and the texels used shrink by the same fraction, so the picture is
    // uncovered, not squeezed. Both are cut to whole units: a 101-pixel layer at 0.5 fills 50
    // pixels, and a 128-texel texture gives 64 texels.
    const float filled = float(int(width * value));
    const float texelsU = float(int(float(layer->texture->width) * value));
    const float texelsV = float(layer->texture->height);
    const float uv0[3] = {0.0f, 0.0f, 0.0f};
    const float uv1[3] = {texelsU, texelsV, 0.0f};
    const float top = layer->topLeft[1], z = layer->topLeft[2];
    if (!fromRight) {
        const float first[3] = {layer->topLeft[0], top, z};
        const float opposite[3] = {layer->topLeft[0] + filled, top + texelsV, z};
        Shell_DrawTexturedRect(first, opposite, uv0, uv1, Shell_GetLayerColor(layer), layer->texture);
    } else {
        // The corners go in reverse order, bottom right first, while the texture coordinates stay
        // as they were; this makes the half turn. A layer from x 100 to 200 at 0.25 runs from 200
        // back to 175.
        const float first[3] = {layer->bottomRight[0], layer->bottomRight[1], z};
        const float opposite[3] = {layer->bottomRight[0] - filled, top, z};
        Shell_DrawTexturedRect(first, opposite, uv0, uv1, Shell_GetLayerColor(layer), layer->texture);
    }
}

void HomeMeter(ShellLayer* layer) { DrawMeter(layer, g_ScoreClockHomeMeter, false); }
void AwayMeter(ShellLayer* layer) { DrawMeter(layer, g_ScoreClockAwayMeter, true); }

const ShellLayerCallBackEntry kLayers[] = {
    {"ascore", AwayScore}, {"hscore", HomeScore},       {"aname", AwayName},      {"anamemm", AwayName},
    {"hname", HomeName},   {"hnamemm", HomeName},       {"period", Period},       {"gameclock", Clock},
    {"hmmeter", HomeMeter}, {"Ammeterflipx", AwayMeter}, {nullptr, nullptr},
};

void Enter(ShellObject*)
{
    Shell_SetScreenShowsBackground(SCREEN_SCORE_CLOCK, 0);
    Shell_SetLayerCallBacks(&g_ShScoreClockScreen, kLayers);
    // Drops a request left from an earlier showing, so nothing is drawn until a new one arrives.
    gs_drawRequest = 0;
    g_ScoreClockHomeMeter = 0.0f;
    g_ScoreClockAwayMeter = 0.0f;
}

void Draw(ShellObject* shell)
{
    if (!gs_drawRequest)
        return;
    Shell_DrawLayers(shell, &g_ShScoreClockScreen);
    gs_drawRequest = 0;
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

void ShScoreClock_RequestDraw() { gs_drawRequest = 1; }
int ShScoreClock_IsDrawRequested() { return gs_drawRequest; }

const char* ShScoreClock_GetPeriodName(int period)
{
    // Periods are 1-based and clamped at both ends: 0 gives "1st HALF", 3 gives "OT1" (index 2)
    // and 15 gives "OT".
    if (period < 1)
        period = 1;
    if (period > kPeriodNameCount)
        period = kPeriodNameCount;
    return kPeriodNames[period - 1];
}

void ShScoreClock_FormatClock(float seconds, char* out, int size)
{
    if (seconds < 60.0f) {
        ZkString_PrintfMax(out, size, "%2.1f", double(seconds));
        return;
    }
    // The fraction is dropped before the split: 125.9 becomes 125, which prints as "2:05".
    const int whole = int(seconds);
    ZkString_PrintfMax(out, size, "%d:%02d", whole / 60, whole % 60);
}

void ShScoreClock_FormatPeriod(char* out, int size)
{
    if (GymRat())
        ZkString_PrintfMax(out, size, "%s %d", "Win By", int(g_GameSettings.OptStreetWinBy));
    else
        ZkString_PrintfMax(out, size, "%s", ShScoreClock_GetPeriodName(g_SimPeriod));
}

void ShScoreClock_FormatGameClock(char* out, int size)
{
    if (GymRat())
        ZkString_PrintfMax(out, size, "%d", int(g_GameSettings.OptStreetGamePoint));
    else
        ShScoreClock_FormatClock(g_GameClock, out, size);
}

ShellScreen g_ShScoreClockScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_SCORE_CLOCK};
