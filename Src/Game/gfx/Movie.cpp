#include "Game/gfx/Movie.h"

void Movie_InitModule() {}
void Movie_Shutdown() {}
