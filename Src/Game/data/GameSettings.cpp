#include "Game/data/GameSettings.h"

void Settings_ResetGameSetup()
{
}

void Settings_MarkShutdown()
{
}

