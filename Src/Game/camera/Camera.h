// The broadcast camera.
#pragma once

#include <cstdint>

int32_t Camera_GetShotTag();

struct SimEntity;

// The camera state machine of a game.
void Camera_InitState();
void Camera_UpdateState();
void Camera_ShutdownState();
// The attack direction (+1/-1) the camera director follows.
void Camera_SetAttackDirection(int32_t direction);
// Set by the team AI to ask the camera state machine for its user
// free-throw camera.
extern int32_t g_CameraUserFreeThrow;
void Camera_SetFreeThrowFlag(int32_t value);
// 1 when the camera sees the entity.
int Camera_IsEntityVisible(const SimEntity* entity);

// Clears the camera's restart record at an overtime.
void Camera_ClearRestartRecord();
