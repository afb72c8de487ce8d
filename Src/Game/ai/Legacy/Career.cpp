#include "Game/ai/Legacy/Career.h"

void Career_InitPlayerRecords()
{
}

