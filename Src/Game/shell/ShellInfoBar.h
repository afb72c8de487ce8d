// The bottom strip with its button legend and the help panel, as the Shell
// core runs them each frame.
#pragma once

#include <cstdint>

struct ShellScreen;

// The strip slides towards its target y (448 hidden, 400 shown).
void Shell_SetInfoBarTargetY(float y);
float Shell_GetInfoBarTargetY();
float Shell_GetInfoBarY();
void Shell_SlideInfoBar();
int Shell_IsInfoBarMoving();
void Shell_DrawInfoBar();
// The screen's colours for the strip.
void Shell_ApplyScreenBackground(int profileType, int colorIndex);

void Shell_UpdateHelp();
void Shell_DrawHelp();
int Shell_IsHelpOpen();
void Shell_OpenHelp(int screenId, int controller);
// Closes the help panel and turns widget input on.
void Shell_ResetHelp();
