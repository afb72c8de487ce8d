// The art of the on-court indicators, made from shapes: the scenes
// "posicon" (the ball holder's star), "floor_target" (a ring) and
// "player_target" (an arrow over a player, node "group1"), the textures
// "indcircle", "staminabar" and "offscreen", and the controller-button
// glyphs the pass tags show; and the instant replay's ball marker "ballindi",
// overlay scene "ReplayControl" and textures "replayicons" and "buttonicons";
// and the HUD's shot clock, play-call courts and play-call buttons.
// The same call always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/package_writer.h"

// The game's data package ("GAMEDATA") holding all of it.
bool IndicatorArt_BuildPackage(PackageWriter* w, std::string* error);
