// The display: the vertical blank at 60 Hz and the picture the GS's
// privileged registers choose (PMODE, DISPFB1/2, DISPLAY1/2, BGCOLOR), handed
// to the outputs: PNG files (frames chosen by --dump-frames, screenshots), the
// SDL2 window, or nothing (headless).
//
// Pacing: with the run paced a vertical blank comes 1/60 s after the one
// before (the host clock); unpaced, it comes as soon as the game waits for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture: RGB, 3 bytes a pixel, row by row.
struct GsPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Starts the outputs the host options ask for: the frames to dump, the
// screenshot folder and, when a display is there and --headless was not
// given, the window. Tests do not call it: they stay headless.
void Gs_StartOutputs();
void Gs_StopOutputs();
// Whether the window is open (its keyboard and game controllers are pads).
bool Gs_HasWindow();

void Gs_InitDisplay(int width, int height);
void Gs_ShutdownDisplay();

// A frame ended while the renderer's display is not started (the frame loop
// run on its own): waits for `vblanks` vertical blanks since the previous one
// (unless the host runs unpaced), then presents the shown picture (the clear
// colour while no display circuit is on).
void Gs_PresentFrame(uint32_t clearColor, int vblanks);

// The next vertical blank: waits for it when paced, then raises it (the GS
// field and VSINT, INTC vertical-blank start); a frame whose display
// registers were written since the blank before is presented. Answers the
// field now shown (0 even, 1 odd).
int Gs_Vblank();
uint64_t Gs_GetVblankCount();

// The picture the display registers choose now (queued drawing finished
// first). With no read circuit on it is BGCOLOR over 640 x 448.
void Gs_ReadDisplay(GsPicture* out);

// The picture as a PNG file (8-bit RGB, no filtering, fixed compression, no
// time chunk: the same picture gives the same bytes).
bool Gs_WritePng(const GsPicture& picture, const std::string& path, std::string* error);

