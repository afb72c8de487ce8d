// The crowd's state during a game: its timer, cues and reactions.
#pragma once
#include "Game/audio/AudioServices.h"

struct SimPlayer;
