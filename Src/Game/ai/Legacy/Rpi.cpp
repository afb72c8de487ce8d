#include "Game/ai/Legacy/Rpi.h"

int Rpi_LoadData()
{
    return 0;
}

