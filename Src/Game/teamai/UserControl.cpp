#include "Game/teamai/UserControl.h"

void Con_InitPads() {}
void Con_UpdatePads(float) {}
void Con_ClearUserState() {}
