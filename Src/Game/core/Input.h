// The input manager: 16 logical controllers in two banks of eight, read in
// the agreed state 0 or the immediate state 1.
#pragma once

#include <cstdint>

constexpr int kInputControllers = 16;

int Input_Init();
int Input_Shutdown();
void Input_PublishLocalFrame(int32_t shotTag, uint8_t randomByte, uint8_t speechMask);
int Input_IsRemoteFrameReady();
void Input_Update(float dt);
int Input_IsOutOfSync();
int Input_IsPresent(int controller, int state);
uint32_t Input_GetHeld(int controller, int state);
uint32_t Input_GetPressed(int controller, int state);
uint32_t Input_GetPressedOrRepeat(int controller, int state);

// Gives a controller's buttons for the next update, as a pad would.
void Input_SetLocalButtons(int controller, int present, uint32_t buttons);
