// The named effects that bring an overlay panel on and off the screen: each
// sets the scene's alpha to a smoothstep of the progress and, but for the
// fade, a whole new base matrix that the layout applies about each section's
// anchor. The extro runs them backwards (t from 1 to 0).
#include <cstring>

#include "Game/core/zkmath.h"
#include "Game/core/zkstring.h"
#include "Game/presentation/Overlay.h"

namespace {

constexpr float kSlideDistance = 300.0f;
constexpr float kTvZapWidth = 5.0f;
constexpr float kQuarterTurnDegrees = 90.0f;
constexpr float kAngleUnitsPerDegree = 182.04445f;

float Smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

void SetAlpha(OverlayInstance* instance, float t) { instance->scene.alpha = Smoothstep(t); }

// The new matrix is in use from this frame's layout on.
void UseMatrix(OverlayInstance* instance)
{
    instance->scene.flags |= kOverlayLayoutDirty | kOverlayBaseMatrix;
}

void SetScale(OverlayInstance* instance, float t, float sx, float sy)
{
    SetAlpha(instance, t);
    float* m = instance->scene.baseMatrix;
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = sx;
    m[5] = sy;
    m[10] = 1.0f;
    m[15] = 1.0f;
    UseMatrix(instance);
}

void SetRotation(OverlayInstance* instance, float t, float degrees)
{
    SetAlpha(instance, t);
    ZkMath_MatrixSetRotateZ(instance->scene.baseMatrix, ZkMath_TruncToInt(degrees * kAngleUnitsPerDegree));
    UseMatrix(instance);
}

// Listed in this order, each pushed on the front.
OverlayTransition s_transitions[] = {
    {u"FADE", Overlay_TransitionFade, nullptr},
    {u"SCALEDOWN", Overlay_TransitionScaleDown, nullptr},
    {u"SCALEUP", Overlay_TransitionScaleUp, nullptr},
    {u"OPENUP", Overlay_TransitionOpenUp, nullptr},
    {u"SLIDERIGHT", Overlay_TransitionSlideRight, nullptr},
    {u"TVZAP", Overlay_TransitionTvZap, nullptr},
    {u"ROTATEIN", Overlay_TransitionRotateIn, nullptr},
    {u"ROTATEOUT", Overlay_TransitionRotateOut, nullptr},
};

} // namespace

void Overlay_TransitionFade(OverlayInstance* instance, float t) { SetAlpha(instance, t); }
void Overlay_TransitionScaleDown(OverlayInstance* instance, float t) { SetScale(instance, t, 2.0f - t, 2.0f - t); }
void Overlay_TransitionScaleUp(OverlayInstance* instance, float t) { SetScale(instance, t, t, t); }
void Overlay_TransitionOpenUp(OverlayInstance* instance, float t) { SetScale(instance, t, 1.0f, t); }
void Overlay_TransitionTvZap(OverlayInstance* instance, float t)
{
    SetScale(instance, t, kTvZapWidth / (4.0f * t + 1.0f), t);
}

void Overlay_TransitionSlideRight(OverlayInstance* instance, float t)
{
    SetScale(instance, t, 1.0f, 1.0f);
    instance->scene.baseMatrix[12] = kSlideDistance * (1.0f - t);
}

void Overlay_TransitionRotateIn(OverlayInstance* instance, float t)
{
    SetRotation(instance, t, (1.0f - t) * -kQuarterTurnDegrees);
}

void Overlay_TransitionRotateOut(OverlayInstance* instance, float t)
{
    SetRotation(instance, t, (1.0f - t) * kQuarterTurnDegrees);
}

void Overlay_RegisterTransition(OverlayTransition* transition)
{
    if (!transition)
        return;
    for (const OverlayTransition* it = g_OverlayBlock.transitions; it; it = it->next)
        if (it == transition)
            return;
    transition->next = g_OverlayBlock.transitions;
    g_OverlayBlock.transitions = transition;
}

void Overlay_RegisterTransitions()
{
    for (OverlayTransition& t : s_transitions)
        Overlay_RegisterTransition(&t);
}

OverlayTransition* Overlay_FindTransition(const ZkWChar* name)
{
    if (!name)
        return nullptr;
    for (OverlayTransition* it = g_OverlayBlock.transitions; it; it = it->next)
        if (ZkWString_CompareSensitive(it->name, name) == 0)
            return it;
    return nullptr;
}
