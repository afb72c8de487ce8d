// The SDL2 window the shown picture goes to: scaled with its aspect kept,
// resizable; F11 (or Alt+Enter) switches fullscreen, F12 asks for a
// screenshot, closing the window asks the game to quit. Without SDL2 in the
// build, or without a display, Open answers false and the host stays headless.
//
// A shown picture is converted once, straight into a streaming texture's
// pixels, and the renderer (accelerated where there is one, else SDL's
// software one) scales it to the window, nearest pixel.
#pragma once

#include <cstdint>

struct GsPicture;

// scale: window size as a multiple of the picture; 0 fits the desktop.
bool GsWindow_Open(int width, int height, int scale, bool fullscreen);
void GsWindow_Close();
void GsWindow_Show(const GsPicture& picture);
// Handles the window's events; false when the user closed it.
bool GsWindow_Poll();
// True once after the screenshot key was pressed.
bool GsWindow_TakeScreenshotRequest();

// The name of the renderer the open window draws with ("" while closed).
const char* GsWindow_GetRendererName();
// The renderer's output after the last Show, as RGB (false while closed or
// unreadable); exact with SDL's software renderer, which keeps its surface.
bool GsWindow_ReadOutput(GsPicture* out);

struct GsWindowRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The window's scale for `scale` 0 (fit): the largest whole multiple of the
// picture that leaves a tenth of the desktop free, at least 1. Any other
// scale is kept.
int GsWindow_ChooseScale(int scale, int width, int height, int desktopW, int desktopH);

// Where a picture goes in an output of outW x outH: as large as fits with its
// aspect kept, centred, the bars on the long side.
GsWindowRect GsWindow_FitPicture(int outW, int outH, int picW, int picH);

// The 32-bit texels a picture is converted to, as words: 0xFFRRGGBB (SDL's
// ARGB8888 and RGB888) or 0xFFBBGGRR (ABGR8888 and BGR888).
enum GsWindowTexels { kGsWindowTexelsXrgb, kGsWindowTexelsXbgr };

// The picture's RGB rows into 32-bit rows `pitch` bytes apart.
void GsWindow_ConvertPicture(const GsPicture& picture, GsWindowTexels order, void* pixels, int pitch);
