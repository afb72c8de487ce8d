// The Shell: the front end's screen system.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTypes.h"

struct ZkTexture;

extern Shell* g_Shell;

