// The three menu families of the game-flow screens: list menus (up to two
// lists from the screen's list definitions), Shell hosts (the pause hosts and
// the other screens under which the Shell's in-game screens run) and option
// lists (a table of the screen's items: label and value).
#pragma once
#include "Game/core/GameTypes.h"

struct ShellTable;

extern const GameFlowFamily g_GridMenuFamily;
extern const GameFlowFamily g_RadialMenuFamily;
extern const GameFlowFamily g_OptionListFamily;

// List menus. Circle (with two lists) swaps the focus before its event runs.
void FlowMenu_CreateLists(GameFlowStack* stack);
void FlowMenu_DestroyLists(GameFlowStack* stack);
void FlowMenu_HandleInput(GameFlowStack* stack);
void FlowMenu_Cross(GameFlowStack* stack);
void FlowMenu_Circle(GameFlowStack* stack);
void FlowMenu_NextPage(GameFlowStack* stack);
void FlowMenu_PrevPage(GameFlowStack* stack);
void FlowMenu_NextView(GameFlowStack* stack);
void FlowMenu_PrevView(GameFlowStack* stack);
void FlowMenu_RefreshLists(GameFlowStack* stack);
void FlowMenu_Draw(GameFlowStack* stack);
// List 0 or 1 of the top list menu, or null.
const ShellTable* FlowMenu_GetList(int index);

// Shell hosts: one entry per item (at most 32), the visible ones counted.
void FlowMenu_BuildEntries(GameFlowStack* stack);
void FlowMenu_CountVisible(GameFlowStack* stack, int event);
int FlowMenu_GetVisibleCount(const GameFlowStack* stack);
// Runs the Shell for the stack's frame time.
void FlowHost_Update(GameFlowStack* stack);

// Option lists: rows of the items whose entries are not hidden, in item
// order; Cross steps the current row's value forward, Circle back, neither
// on a greyed entry.
void FlowOptions_Enter(GameFlowStack* stack);
void FlowOptions_Leave(GameFlowStack* stack);
void FlowOptions_Rebuild(GameFlowStack* stack, int event);
void FlowOptions_HandleInput(GameFlowStack* stack);
void FlowOptions_Draw(GameFlowStack* stack);
const ShellTable* FlowOptions_GetTable();

// The idle bottom screen of the game-flow stack: its enter sets up a 2D view;
// its update and draw do nothing.
extern const GameFlowScreen g_IdleFlowScreen;
