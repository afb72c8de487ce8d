// Stand-ins for the parts of the presentation not built yet, under the names
// their own modules will give them.
#include "Game/core/zkres.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/PresentationTypes.h"
#include "Game/presentation/PresentationServices.h"

// ---------------------------------------------------------------------------
// Director

int Director_IsDriveEvent(const GameEvent*) { return 0; }

// ---------------------------------------------------------------------------
// Overlays

int Overlay_CountOpen() { return 0; }
void Overlay_CloseAll() {}

// Until the scene layout is built, a frame's Contents section is centred on
// its anchor point, the screen's middle, moved by the offsets.
namespace {
constexpr float kAnchorCentreX = 320.0f;
constexpr float kAnchorCentreY = 224.0f;
} // namespace

int OverlayStyle_Load(OverlayStyle* style)
{
    if (!style)
        return 0;
    style->scene = style->sceneName
                       ? static_cast<ZkScene*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("SCNE"), style->sceneName))
                       : nullptr;
    return style->scene != nullptr;
}

void Overlay_InitScene(OverlayScene* scene, const OverlayStyle* style)
{
    if (!scene)
        return;
    *scene = {};
    scene->style = style;
    for (OverlaySection& s : scene->sections)
        s.xScale = 1.0f;
    scene->dirty = 1;
}

void OverlayScene_SetSectionSize(OverlayScene* scene, int section, float width, float height)
{
    if (!scene || section < 0 || section >= OVERLAY_SECTION_COUNT)
        return;
    scene->sections[section].width = width;
    scene->sections[section].height = height;
    scene->dirty = 1;
}

void OverlayScene_Layout(OverlayScene* scene)
{
    if (!scene || !scene->dirty)
        return;
    const float cx = kAnchorCentreX + scene->offsetX, cy = kAnchorCentreY + scene->offsetY;
    for (OverlaySection& s : scene->sections) {
        const float w = s.width * s.xScale;
        s.left = cx - w / 2.0f;
        s.right = cx + w / 2.0f;
        s.top = cy - s.height / 2.0f;
        s.bottom = cy + s.height / 2.0f;
    }
    scene->dirty = 0;
}
