// Stand-ins for the Shell modules not built yet, under the names their own
// modules will give them: dialogs, the build directories, the screen
// descriptions and the string tables.
#include "Game/shell/Dialog.h"
#include "Game/shell/ShellDir.h"
#include "Game/shell/ShellMnu.h"
#include "Game/shell/StringTable.h"

// ---------------------------------------------------------------------------
// Dialog

void Dialog_LoadContent()
{
}

void Dialog_Init()
{
}

// ---------------------------------------------------------------------------
// ShellDir

void Dir_RegisterChunkTypes()
{
}

void Dir_UnregisterChunkTypes()
{
}

// ---------------------------------------------------------------------------
// ShellMnu

void Shell_RegisterMnuType()
{
}

void Shell_UnregisterMnuType()
{
}

// ---------------------------------------------------------------------------
// StringTable

void StringTable_RegisterType()
{
}

void StringTable_UnregisterType()
{
}
