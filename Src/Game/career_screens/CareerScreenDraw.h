// Small drawing helpers the career screens share.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct ShellLayer;
struct ShellScreen;

// 1 when one of the career users (below the user count) has the team.
int CareerScreen_IsUserTeam(int team);
// The text in capitals on the layer (nothing for a null text).
void CareerScreen_DrawUpper(ShellLayer* layer, const char* text);
// The screen's colour eases towards the team's, and the profile and
// background take it.
void CareerScreen_BlendTowardsTeam(ShellScreen* screen, int team);
// The profile and background back to the current user's team colour.
void CareerScreen_RestoreUserColors();
// The layer's own texture in its own colour, only when `show` is set (the
// callback stands in the default drawing's place).
void CareerScreen_DrawOwnTextureIf(ShellLayer* layer, int show);

// A layer of the player a screen shows (the one `Shown` answers), drawn by
// `Draw`; nothing while there is none.
template <const PlayerRecord* (*Shown)(), void (*Draw)(ShellLayer*, const PlayerRecord*)>
void CareerScreen_DrawPlayerLayer(ShellLayer* layer)
{
    if (const PlayerRecord* player = Shown())
        Draw(layer, player);
}
