// Stand-ins for the parts of the presentation not built yet, under the names
// their own modules will give them.
#include "Game/presentation/Director.h"
#include "Game/presentation/Overlay.h"
#include "Game/presentation/PresentationServices.h"

// ---------------------------------------------------------------------------
// Director

int Director_IsDriveEvent(const GameEvent*) { return 0; }

// ---------------------------------------------------------------------------
// Overlay descriptions: no values to work out yet.

void OverlayDesc_Evaluate(OverlayDesc*, int) {}

// ---------------------------------------------------------------------------
// Overlay frame drawing: nothing drawn over a laid-out panel yet, but a
// dirty layout still refuses the draw.

int OverlayScene_BeginDraw(OverlayScene* scene)
{
    if (!scene || (scene->flags & kOverlayLayoutDirty))
        return 0;
    scene->flags &= ~kOverlayFrameLogoDrawn;
    return 1;
}

void OverlayScene_EndDraw(OverlayScene*) {}

// ---------------------------------------------------------------------------
// Broadcast overlay kinds: the two styles are loaded and the first made the
// default; no panel kinds register yet.

void Overlay_InitBroadcastKinds()
{
    for (int i = 0; i < 8; ++i)
        g_OverlayStyleAlt.colors[i] = g_OverlayStyleDefault.colors[i];
    OverlayStyle_Load(&g_OverlayStyleDefault);
    OverlayStyle_Load(&g_OverlayStyleAlt);
    Overlay_SetDefaultStyle(&g_OverlayStyleDefault);
}

OverlayStyle* Overlay_GetBroadcastStyle() { return &g_OverlayStyleDefault; }

void Overlay_ShutdownBroadcastKinds()
{
    Overlay_SetDefaultStyle(nullptr);
    OverlayStyle_Unload(&g_OverlayStyleDefault);
}
