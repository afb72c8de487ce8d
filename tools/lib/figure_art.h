// The sideline figures' textures of the game's data package: every texture
// the figures' variant table takes from "GAMEDATA" (fixed names and every
// number of each format's range), small flat-shaded pictures in colours of
// their kind (faces in skin tones, suits dark, shirts and pants in plain
// colours).
#pragma once

#include <string>
#include <vector>

#include "lib/package_writer.h"

// The names, in table order, each once.
std::vector<std::string> FigureArt_TextureNames();
void FigureArt_AddTextures(PackageWriter* w);
