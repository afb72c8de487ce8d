// The title picture (package "Title"), drawn full screen while the game
// starts and between screens until the first START; the press-start screen
// over it and the Shell's loading screen with its cycling dots.
#pragma once

#include <cstdint>

struct ShellObject;
struct ShellScreen;

constexpr int kTitleTileColumns = 8;
constexpr int kTitleTileRows = 8;
constexpr int kTitleBlinkFrames = 30;
constexpr int kPressStartIdleFrames = 3600;
constexpr int kLoadingDotFrames = 30;

void Title_InitScreen();
void Title_Disable();
void Title_LoadPackage();
void Title_UnloadPackage();
// The number of tiles drawn.
int Title_Draw(int showLoadingText);
void Title_DrawFrame(int showLoadingText);
// The Shell's loading loop: one title frame with the caption while the
// title is enabled and its package loaded; 1 when it drew.
int Title_DrawLoadingFrame();
int Title_IsBlinkVisible();
int FrontEnd_IsLoadingScreenEnabled();
int FrontEnd_IsTitlePackageLoaded();
void FrontEnd_WaitLoadWithLoadingScreen();

// The press-start screen's idle countdown and frame counter.
int ShPressStart_GetIdleCountdown();
int ShPressStart_GetFrameCounter();
// 1 when the controller pressed or repeats any button.
int ShPressStart_HandlePad(ShellObject* shell, int controller);
// The loading screen's caption as it shows now ("LOADING" and its dots).
const char* ShLoading_GetText();
