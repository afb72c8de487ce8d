#include "Game/presentation/Director.h"

void Director_RegisterChunkTypes()
{
}

void Director_UnregisterChunkTypes()
{
}

void Director_RegisterScriptChunkType()
{
}

void Director_UnregisterScriptChunkType()
{
}


void Director_FireEvent(int32_t) {}
