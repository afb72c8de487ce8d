// Small drawing helpers the career screens share.
#include "Game/career_screens/CareerScreenDraw.h"

#include "Game/screens/FrontEnd.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"

namespace {
// Includes the closing zero, so at most 63 characters are drawn.
constexpr int kUpperText = 64;
}

int CareerScreen_IsUserTeam(int team)
{
    for (int u = 0; u < FrontEnd_GetUserCount(); ++u)
        if (FrontEnd_GetUserTeam(u) == team)
            return 1;
    return 0;
}

void CareerScreen_DrawUpper(ShellLayer* layer, const char* text)
{
    if (!layer || !text)
        return;
    char out[kUpperText];
    int i = 0;
    // Only the letters a to z change; digits, punctuation and other bytes pass through. Longer
    // text is cut, and the terminator always fits.
    for (; i < kUpperText - 1 && text[i]; ++i)
        out[i] = text[i] >= 'a' && text[i] <= 'z' ? char(text[i] - 'a' + 'A') : text[i];
    out[i] = 0;
    Shell_DrawLayerText(layer, out);
}

void CareerScreen_BlendTowardsTeam(ShellScreen* screen, int team)
{
    // The blend must come first: the colour is then read back from the screen, so profile and
    // background follow each step of the fade instead of jumping to the team's final colour.
    Shell_BlendScreenColor(screen, FrontEnd_GetTeamColorA(team, 255));
    const uint32_t color = Shell_GetScreenColor(screen);
    Shell_SetProfileColor(color);
    Shell_SetBackgroundColor(color);
}

void CareerScreen_RestoreUserColors()
{
    // Set directly, with no blend.
    const uint32_t color = FrontEnd_GetTeamColorA(FrontEnd_GetCurrentUserTeam(), 255);
    Shell_SetProfileColor(color);
    Shell_SetBackgroundColor(color);
}

void CareerScreen_DrawOwnTextureIf(ShellLayer* layer, int show)
{
    if (layer && show)
        Shell_DrawLayerTexture(layer, nullptr, nullptr, Shell_GetLayerColor(layer));
}
