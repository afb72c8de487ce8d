#include "Game/shell/ShellMnu.h"

void Shell_RegisterMnuType()
{
}

void Shell_UnregisterMnuType()
{
}

