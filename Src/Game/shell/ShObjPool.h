// The fixed pools the layer widgets come from: no widget is ever taken from
// the heap. Each entry belongs to the asset mode whose descriptions were
// loading when it was taken, so that loading or unloading one mode hands
// out again only that mode's widgets, never those of a mode still loaded.
#pragma once

#include "Game/shell/ShellWidgetTypes.h"

constexpr int kShObjPoolGrids = 65;
constexpr int kShObjPoolSliders = 15;
constexpr int kShObjPoolTextBoxes = 15;
constexpr int kShObjPoolEditBoxes = 5;
constexpr int kShObjPoolTextBars = 15;

// Every entry of every pool free; the records keep their contents.
void ShObjPool_Reset();
// The widgets of one asset mode free again (its screens are being loaded
// anew or unloaded); those of the other modes stay taken.
void ShObjPool_ReleaseMode(int mode);
// Entries taken from now on belong to this asset mode.
void ShObjPool_SetLoadingMode(int mode);

// The first free entry in array order, marked taken; with none free the
// pool's two lines are logged and null is answered.
ShellGrid* ShObjPool_TakeGrid();
ShellSlider* ShObjPool_TakeSlider();
ShellTextBox* ShObjPool_TakeTextBox();
ShellEditBox* ShObjPool_TakeEditBox();
ShellTextBar* ShObjPool_TakeTextBar();

// Where the pools' lines go (the program's log by default, null for it).
typedef int (*ShObjPoolLogFn)(const char* format, ...);
void ShObjPool_SetLogFunction(ShObjPoolLogFn log);
// The widgets log their warnings through the same function.
ShObjPoolLogFn ShObjPool_GetLogFunction();

// The menu sounds the pooled widgets play (the audio's by default, null
// for it).
typedef void (*ShObjPoolSoundFn)(int event);
void ShObjPool_SetSoundFunction(ShObjPoolSoundFn play);
void ShObjPool_PlaySound(int event);
