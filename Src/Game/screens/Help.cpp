#include "Game/screens/Help.h"

#include "Game/core/zkres.h"
#include "Game/gfx/zkview.h"

namespace {

// The help-text overlay draws in the font "help" on a view of the whole
// 640 x 480 screen.
ZkView gs_helpView;
ZkFont* gs_helpFont = nullptr;

} // namespace

void Help_InitOverlay()
{
    gs_helpFont = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    ZkView_InitScreen(&gs_helpView, 640.0f, 480.0f, -1.0f, 1.0f);
}

void Help_ShutdownOverlay() {}

ZkFont* Help_GetOverlayFont() { return gs_helpFont; }
ZkView* Help_GetOverlayView() { return &gs_helpView; }
