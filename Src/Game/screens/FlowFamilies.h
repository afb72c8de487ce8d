// The three menu families of the game-flow screens: grid menus, radial menus
// (pause, practice, coach, statistics) and option lists.
#pragma once
#include "Game/core/GameTypes.h"


extern const GameFlowFamily g_GridMenuFamily;
extern const GameFlowFamily g_RadialMenuFamily;
extern const GameFlowFamily g_OptionListFamily;

// The idle bottom screen of the game-flow stack: its enter sets up a 2D view;
// its update and draw do nothing.
extern const GameFlowScreen g_IdleFlowScreen;
