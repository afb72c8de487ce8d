#include "Game/shell/Dialog.h"

void Dialog_LoadContent()
{
}

void Dialog_Init()
{
}

