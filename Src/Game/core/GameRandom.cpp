/*
 * Holds the generator that Game_StartDemoGame draws its team indexes from.
 */
#include "Game/core/GameRandom.h"

ZkRandom g_GameRandom;
