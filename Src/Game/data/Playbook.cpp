#include "Game/data/Playbook.h"

void Playbook_RegisterChunkHandler()
{
}

void Playbook_UnregisterChunkHandler()
{
}

void Playbook_ResetAllHotkeys()
{
}

