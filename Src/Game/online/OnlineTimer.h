// The on-screen online countdown (declared with the online services).
#pragma once

#include "Game/online/OnlineServices.h"
