#include "Game/ai/Legacy/Recruit.h"

void Recruit_AllocBuffers()
{
}

