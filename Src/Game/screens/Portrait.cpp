/*
 * Both package calls have empty bodies, so calling them changes nothing.
 */
#include "Game/screens/Portrait.h"

void Portrait_LoadPackage()
{
}

void Portrait_UnloadPackage()
{
}

