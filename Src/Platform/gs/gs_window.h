// The SDL2 window the shown picture goes to: scaled with its aspect kept,
// resizable; F11 (or Alt+Enter) switches fullscreen, F12 asks for a
// screenshot, closing the window asks the game to quit. Without SDL2 in the
// build, or without a display, Open answers false and the host stays headless.
#pragma once

struct GsPicture;

// scale: window size as a multiple of the picture; 0 fits the desktop.
bool GsWindow_Open(int width, int height, int scale, bool fullscreen);
void GsWindow_Close();
void GsWindow_Show(const GsPicture& picture);
// Handles the window's events; false when the user closed it.
bool GsWindow_Poll();
// True once after the screenshot key was pressed.
bool GsWindow_TakeScreenshotRequest();
