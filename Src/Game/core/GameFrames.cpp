/*
 * Keeps the display and the services running while a load blocks the caller, and holds the overlay
 * record and one set of scene lights as static state. Game_RunLoadingFrame repeats update, service
 * and draw passes until the loads, the player build and, when flagged, the versus screen are done;
 * Game_RunShellFrame makes a single pass. The light set must be initialised before
 * Game_SetSceneLights can fill it, and Game_ApplySceneLights then adds it to a view.
 */
#include "Game/core/GameFrames.h"

#include "Game/anim/ModelBuild.h"
#include "Game/arena/LightGroup.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zkview.h"
#include "Game/screens/ShVersus.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInput.h"

namespace {

// After a pass that took 0.5 s the Shell still advances by only 0.1 s, so its animations do not
// jump.
constexpr float kMaxLoadingStep = 0.1f;
// A loading pass keeps the services running for at least one display field.
constexpr float kMinLoadingPass = 0.015666667f;
constexpr float kShellFrameStep = 1.0f / 60.0f;
constexpr int kMaxSceneLights = 4;

struct GameOverlay {
    int32_t active;
    float time;
    float loadingFrameTime;
    float time2;
    ZkView view;
    Ptr32<ZkFont> font;
    ZkTextState text;
};

struct GameSceneLights {
    int32_t enabled;
    int32_t count;
    ZkSceneLight ambient;
    ZkSceneLight lights[kMaxSceneLights];
};

GameOverlay s_overlay;
int32_t s_loadingWait = 0;
GameSceneLights s_sceneLights;

// The Shell's update with its widgets deaf to the pads, then its input step.
void UpdateShell(ShellObject* shell, float dt)
{
    Shell_EnableWidgetInput(0);
    Shell_UpdateInput(shell);
    Shell_Update(shell, dt);
    // Must come back on here, or widgets would stay deaf in later updates too.
    Shell_EnableWidgetInput(1);
}

void DrawShellFrame(ShellObject* shell)
{
    ZkRender_BeginFrame();
    if (shell) {
        ZkView_Apply(Shell_Get2DView(shell));
        Shell_Draw(shell);
    }
    ZkRender_EndFrame();
}

bool LoadsPending()
{
    // The versus screen is only asked once the loader and the player build are idle.
    if (!ZkRes_IsIdle() || !Model_IsPlayerBuildIdle())
        return true;
    return s_loadingWait && !ShVersus_IsFinished();
}

} // namespace

void Game_InitOverlayView()
{
    s_overlay.active = 1;
    // 640 x 480 screen coordinates: the camera at the screen's centre, y down.
    ZkView_InitScreen(&s_overlay.view, 640.0f, 480.0f, 1.0f, 1000.0f);
    // This one lookup is kept in the record until the next call.
    s_overlay.font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    ZkText_Init(&s_overlay.text);
    ZkText_SetJustify(&s_overlay.text, 3);
    ZkText_SetShadowMode(&s_overlay.text, 1);
    ZkText_SetFont(&s_overlay.text, s_overlay.font);
}

void Game_ShutdownOverlayView() { s_overlay.active = 0; }

int Game_IsOverlayViewActive() { return s_overlay.active; }

void Game_RunLoadingFrame()
{
    ShellObject* shell = g_Shell;
    // Taken just before the loop, so the first pass has a step close to zero.
    uint64_t previous = ZkTime_GetTicks();
    // One pass runs even with nothing pending, so each call draws at least one frame.
    do {
        const uint64_t passStart = ZkTime_GetTicks();
        float dt = ZkTime_TicksToSeconds(passStart - previous);
        if (dt > kMaxLoadingStep)
            dt = kMaxLoadingStep;
        previous = passStart;
        s_overlay.time += dt;
        s_overlay.time2 += dt;
        s_overlay.loadingFrameTime = dt;

        if (shell)
            UpdateShell(shell, dt);
        // The time is counted from the start of the pass, so a slow Shell update shortens this
        // wait, but the services still run once.
        do
            ZkLib_Service();
        while (ZkTime_TicksToSeconds(ZkTime_GetTicks() - passStart) < kMinLoadingPass);
        DrawShellFrame(shell);
    } while (LoadsPending());
    ZkRes_WaitForLoads();
}

float Game_GetLoadingFrameTime() { return s_overlay.loadingFrameTime; }

void Game_SetLoadingWaitFlag(int flag) { s_loadingWait = flag; }

void Game_RunShellFrame()
{
    ShellObject* shell = g_Shell;
    if (shell)
        UpdateShell(shell, kShellFrameStep);
    DrawShellFrame(shell);
}

void Game_InitSceneLights()
{
    // Zeroing also sets the light count to 0, so a set that was never filled adds no directional
    // lights.
    ZkMem_Set(&s_sceneLights, 0, sizeof s_sceneLights);
    s_sceneLights.enabled = 1;
}

void Game_DisableSceneLights() { s_sceneLights.enabled = 0; }

void Game_UpdateSceneLights(float) {}

void Game_DrawSceneLights() {}

void Game_SetSceneLights(const LIGHT_GROUP* lights)
{
    if (!s_sceneLights.enabled || !lights)
        return;
    ZkLight_InitAmbient(&s_sceneLights.ambient, lights->ambientColor, lights->ambientIntensity);
    // The count comes from the arena's data: the set holds four at most.
    int32_t count = lights->lightCount;
    if (count < 0)
        count = 0;
    if (count > kMaxSceneLights)
        count = kMaxSceneLights;
    s_sceneLights.count = count;
    for (int i = 0; i < count; ++i) {
        const LIGHT_GROUP_LIGHT& light = lights->lights[i];
        ZkLight_InitDirectional(&s_sceneLights.lights[i], light.direction, light.color,
                                light.intensity);
    }
}

void Game_ApplySceneLights(ZkView* view)
{
    if (!s_sceneLights.enabled || !view)
        return;
    // Cleared first because lights are added to the view, and those of the last frame would
    // otherwise pile up.
    view->ambient[0] = view->ambient[1] = view->ambient[2] = 0.0f;
    view->ambient[3] = 1.0f;
    view->lightCount = 0;
    ZkView_AddLight(view, &s_sceneLights.ambient);
    for (int i = 0; i < s_sceneLights.count; ++i)
        ZkView_AddLight(view, &s_sceneLights.lights[i]);
}
