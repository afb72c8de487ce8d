#include "Game/shell/ShellInput.h"

#include "Game/gfx/zkview.h"
#include "Game/shell/Shell.h"

namespace {

ZkView s_view2D;
bool s_view2DBuilt = false;

void Build2DView()
{
    ZkView_InitOrthographic(&s_view2D);
    ZkView_SetProjection(&s_view2D, 224.0f, -320.0f, 640.0f, 448.0f, -1.0f, 1.0f);
    const float eye[3] = {320.0f, 224.0f, 0.0f};
    const float forward[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, -1.0f, 0.0f};
    const float right[3] = {1.0f, 0.0f, 0.0f};
    ZkView_SetFromAxes(&s_view2D, eye, forward, up, right);
    s_view2DBuilt = true;
}

} // namespace

// The Shell has no screens with widgets yet: nothing takes input.
void Shell_UpdateInput(Shell*) {}

ZkView* Shell_Get2DView(Shell* shell)
{
    if (!shell)
        return nullptr;
    if (!s_view2DBuilt)
        Build2DView();
    return &s_view2D;
}
