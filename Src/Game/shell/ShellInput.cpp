#include "Game/shell/ShellInput.h"

#include "Game/gfx/zkview.h"
#include "Game/shell/Shell.h"

namespace {

ZkView s_view2D;
bool s_view2DBuilt = false;

void Build2DView()
{
    ZkView_InitScreen(&s_view2D, 640.0f, 448.0f, -1.0f, 1.0f);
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
