#include "Game/camera/Camera.h"

int32_t Camera_GetShotTag()
{
    return 0;
}

