#include "Game/camera/Replay.h"

int Replay_IsActive()
{
    return 0;
}

