#include "Game/data/NameGen.h"

void Names_AllocTables()
{
}

