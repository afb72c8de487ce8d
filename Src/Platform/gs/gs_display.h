// The display: frames handed to it are shown (or not, headless) at the
// vertical-blank rate of 60 Hz.
#pragma once

#include <cstdint>

void Gs_InitDisplay(int width, int height);
void Gs_ShutdownDisplay();
// Hands over one frame and waits for `vblanks` vertical blanks since the
// previous one (unless the host runs unpaced).
void Gs_PresentFrame(uint32_t clearColor, int vblanks);
