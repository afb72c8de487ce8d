// The Shell: the front end's screen system. Screens are static descriptors
// with event tables, found by id through the screen map, kept on the stacks
// and sent their events once a frame.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/ShellTransition.h"
#include "Game/shell/ShellTypes.h"

struct ZkTexture;

// ---------------------------------------------------------------------------
// Frame and events

void Shell_Init(ShellObject* shell);
// The 2D view and the scene view, as Shell_Init sets them up.
void Shell_InitViews(ShellObject* shell);
// The standard draw handler of a screen's SHELL_EVENT_DRAW.
void Shell_DrawScreen(ShellObject* shell);
int Shell_SendEvent(ShellScreen* screen, int event);
void Shell_SendEventToTop(int event);
// 1 when the last table entry with that code has a handler kind.
int Shell_SendLayerEvent(ShellScreen* screen, int event, int index);
int Shell_DefaultScreenCallBack(ShellObject* shell, int event, int index);
void Shell_Shutdown();

// ---------------------------------------------------------------------------
// Screens

void Shell_SetScreenMap(const ShellScreenMapEntry* map);
const ShellScreenMapEntry* Shell_GetScreenMap();
ShellScreen* Shell_FindScreen(int id);
void Shell_SetScreenShowsBackground(int id, int flag);
void Shell_SetScreenMapValue(int id, int value);
void Shell_PushScreen(ShellObject* shell, ShellScreen* screen);
// Null pops once; a screen pops until it is on top.
void Shell_PopScreen(ShellObject* shell, ShellScreen* screen);

// ---------------------------------------------------------------------------
// Settings and colours

int Shell_IsScreenDrawingEnabled();
void Shell_SetNoMessageBox(int flag);
int Shell_IsNoMessageBox();
void Shell_SetProfileColor(uint32_t color);
uint32_t Shell_GetProfileColor();
void Shell_SetBackgroundColor(uint32_t color);
uint32_t Shell_GetBackgroundColor();
void Shell_EnableAlphaBlend(int flag);
int Shell_IsAlphaBlendEnabled();
int Shell_GetLoadingScreen();
ShellScreen* Shell_GetPendingScreen();
void Shell_SetPendingScreen(ShellScreen* screen);
// Entry `index` of the profile colours, white when out of range or missing.
uint32_t Shell_GetProfileTableColor(int index);
// The colour a screen's ProfileType gives it.
uint32_t Shell_GetScreenProfileColor(const ShellScreen* screen);
void Shell_StartScreenFade(ShellScreen* screen);
void Shell_BlendScreenColor(ShellScreen* screen, uint32_t target);
void Shell_SetScreenFadeTime(ShellScreen* screen, float seconds);
void Shell_SetScreenFadeDuration(ShellScreen* screen, float seconds);
void Shell_SetScreenColor(ShellScreen* screen, uint32_t color);
uint32_t Shell_GetScreenColor(const ShellScreen* screen);
int Shell_QueryControllerSlot(int controller, int a, int b);
ZkTexture* Shell_FindTexture(const char* package, const char* name);
