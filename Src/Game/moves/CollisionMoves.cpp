#include "Game/moves/CollisionMoves.h"

#include "Game/sim/SimEntities.h"

// Nobody secures a rebound yet.
int Mvs_IsSecuringBall(const SimEntity*) { return 0; }
// Nobody lays up yet.
int Mvs_IsStandingLayup(const SimEntity*) { return 0; }
