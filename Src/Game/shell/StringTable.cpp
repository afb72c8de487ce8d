#include "Game/shell/StringTable.h"

void StringTable_RegisterType()
{
}

void StringTable_UnregisterType()
{
}

