#include "Game/sim/CrowdMood.h"

CrowdMoodView g_CrowdMood = {};
