// The cinematic scene player. It blocks the main loop for the whole
// playback: only the library's service step and the lockstep input step run
// meanwhile, so a network game stays in step.
#include "Game/camera/Cinema.h"

#include "Game/core/GameServices.h"
#include "Game/core/zklib.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvu1.h"

namespace {

// Reads the perspective defaults back and writes them again with only two values replaced: the
// near plane and the upper end of the depth range.
void InitSceneView(ZkView* view)
{
    ZkView_InitPerspective(view);
    float top, left, width, height, nearDist, farDist;
    ZkView_GetProjection(view, &top, &left, &width, &height, &nearDist, &farDist);
    ZkView_SetProjection(view, top, left, width, height, kCinemaNearPlane, farDist);
    float depthMin, depthMax;
    ZkView_GetViewport(view, &top, &left, &width, &height, &depthMin, &depthMax);
    ZkView_SetViewport(view, top, left, width, height, depthMin, kCinemaDepthMax);
}

float SecondsSince(uint64_t ticks) { return ZkTime_TicksToSeconds(ZkTime_GetTicks() - ticks); }

} // namespace

// Only the upper side is held: 0.25 s becomes 0.1 s, 0.02 s stays. A long stall therefore slows
// the scene instead of skipping part of it.
float Cinema_ClampFrameTime(float dt) { return dt > kCinemaMaxFrameSeconds ? kCinemaMaxFrameSeconds : dt; }

int Cinema_AdvanceScene(ZkScene* scene, float dt, float speed, float endTime, int continueAtEnd, float startTime)
{
    if (!scene)
        return 0;
    ZkScene_AdvanceTime(scene, dt * speed);
    if (scene->time <= endTime)
        return 1;
    if (!continueAtEnd)
        return 0;
    // Keeps the overshoot so that the loop doesn't jitter: with an end of 10 and a start of 2, a
    // time of 10.3 goes on at 2.3. The length is taken off once, not repeatedly.
    ZkScene_SetTime(scene, startTime + (scene->time - endTime));
    return 1;
}

void Cinema_PlayScene(ZkScene* scene, const char* cameraName, int continueAtEnd, float startTime, float speed,
                      CinemaTickFn tickCallback, CinemaDrawFn drawCallback)
{
    ZkView view;
    InitSceneView(&view);
    if (!scene)
        return;

    float first, endTime;
    ZkScene_GetTimeline(scene, &first, &endTime);
    ZkScene_SetTime(scene, first);

    // The renderer's lighting state is global, so it is saved here and put back after the loop.
    // Leave the loop with break; a return would skip the restore.
    const int savedModel = ZkVu1_GetLightingModel();
    const bool savedColored = ZkVu1_GetColoredLights();
    const bool savedFeature = ZkVu1_GetSlotFeature(0);
    ZkVu1_SetLightingModel(kCinemaLightingModel);
    ZkVu1_SetColoredLights(true);
    ZkVu1_SetSlotFeature(0, true);

    // Taken just before the loop, so the first frame's step is close to zero and leaves out the
    // set-up time.
    uint64_t previous = ZkTime_GetTicks();
    while (!ZkLib_Service()) {
        // Serves both as the end of the last frame's time and as the start of this frame's wait,
        // so dt includes the previous wait and drawing.
        const uint64_t frameStart = ZkTime_GetTicks();
        const float dt = Cinema_ClampFrameTime(ZkTime_TicksToSeconds(frameStart - previous));
        previous = frameStart;

        Input_StepLockstepModal(dt);
        if (tickCallback && tickCallback(dt))
            break;

        // Comes before the drawing, so a scene that has run out leaves without showing a time past
        // its end.
        if (!Cinema_AdvanceScene(scene, dt, speed, endTime, continueAtEnd, startTime))
            break;

        // Pacing: a quit asked for meanwhile ends the wait, not the frame.
        while (SecondsSince(frameStart) < kCinemaFrameSeconds)
            if (ZkLib_Service())
                break;

        ZkRender_BeginFrame();
        ZkScene_ApplyCamera(scene, cameraName, &view);
        ZkView_Apply(&view);
        if (drawCallback)
            drawCallback();
        ZkScene_Draw(scene);
        ZkRender_EndFrame();
    }

    ZkVu1_SetLightingModel(savedModel);
    ZkVu1_SetColoredLights(savedColored);
    ZkVu1_SetSlotFeature(0, savedFeature);
}
