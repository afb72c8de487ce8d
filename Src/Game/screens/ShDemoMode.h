// Demo mode: left alone, the press-start screen starts a computer game that
// any button, a new controller or memory card, or a running-out period clock
// ends. And the full-screen blend of the frame buffer over the view.
#pragma once

struct GameFlowStack;
struct GameFlowScreen;

constexpr float kDemoBlinkPeriod = 2.0f;
constexpr float kDemoEndClock = 4.0f;

#include <cstdint>

// The roster state from before the demo, put back when it ends.
extern int32_t g_DemoSavedRosterState;

void FrontEnd_InitDemoMode();
void FrontEnd_StartDemoMode(GameFlowStack* flowStack);
void FrontEnd_EndDemoMode();
float FrontEnd_GetDemoBlinkTimer();
// 1 when the caption shows this frame.
int FrontEnd_IsDemoCaptionShown();
extern const GameFlowScreen g_DemoEndScreen;

struct FullScreenEffectState {
    int initialised;
    float alpha;      // 0..1
    float mipBias;
    float u, v;       // the used part of the frame buffer
};
const FullScreenEffectState* FrontEnd_GetFullScreenEffect();
