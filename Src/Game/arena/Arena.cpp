#include "Game/arena/Arena.h"

void Arena_PrepareFontTextures(ZkResPackage* package)
{
    (void)package;
}


// The sideline and its lights do not react to the game yet.
void Arena_CoachReact(int, int) {}
void Arena_ResetBasketNet(int) {}
void Arena_SetLightFade(int, float, float, float) {}
void Arena_EndIntroLights() {}
