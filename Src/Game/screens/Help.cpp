#include "Game/screens/Help.h"

void Help_InitOverlay()
{
}

void Help_ShutdownOverlay()
{
}

