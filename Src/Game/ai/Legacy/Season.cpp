#include "Game/ai/Legacy/Season.h"

void Season_AllocBuffers()
{
}

