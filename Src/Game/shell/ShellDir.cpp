#include "Game/shell/ShellDir.h"

void Dir_RegisterChunkTypes()
{
}

void Dir_UnregisterChunkTypes()
{
}

