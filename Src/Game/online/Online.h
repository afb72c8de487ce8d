// The network game: key agreement, connection watch and the lockstep wait.
#pragma once

#include <cstdint>

#include "Game/online/OnlineServices.h"

struct GameFlowStack;

void Online_InitKeyAgreement();
