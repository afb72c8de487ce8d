#include "Game/ai/Legacy/Mode.h"

void Mode_Reset()
{
}

