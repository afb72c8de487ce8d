/*
 * Holds an attack direction, a free-throw flag and a three-word restart record, changed through
 * plain setters and a clear; the other functions are empty or return a constant.
 */
#include "Game/camera/Camera.h"

int32_t Camera_GetShotTag()
{
    return 0;
}


namespace {
int32_t s_attackDirection = 1;
} // namespace

void Camera_InitState() {}
void Camera_UpdateState() {}
void Camera_ShutdownState() {}
void Camera_SetAttackDirection(int32_t direction) { s_attackDirection = direction; }

int32_t g_CameraUserFreeThrow = 0;
void Camera_SetFreeThrowFlag(int32_t value) { g_CameraUserFreeThrow = value; }
int Camera_IsEntityVisible(const SimEntity*) { return 1; }

namespace {
int32_t s_restartRecord[3] = {};
} // namespace

void Camera_ClearRestartRecord()
{
    for (int32_t& w : s_restartRecord)
        w = 0;
}
