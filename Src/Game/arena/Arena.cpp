#include "Game/arena/Arena.h"

void Arena_PrepareFontTextures(ZkResPackage* package)
{
    (void)package;
}

