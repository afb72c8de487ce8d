// The Shell's per-frame input step and its 2D view, as the loading loops use
// them.
#pragma once

struct Shell;
struct ZkView;

// The input step: hands pad input to the top screen's widgets and advances
// their per-frame updates.
void Shell_UpdateInput(Shell* shell);

// The Shell's orthographic view of the 640 x 448 screen, in pixels with y down.
ZkView* Shell_Get2DView(Shell* shell);
