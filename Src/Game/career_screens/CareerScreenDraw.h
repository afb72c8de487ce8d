// Small drawing helpers the career screens share.
#pragma once

#include <cstdint>

struct ShellLayer;
struct ShellScreen;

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
