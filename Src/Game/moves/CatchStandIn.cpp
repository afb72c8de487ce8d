// STAND-IN until the catch moves exist: no catch move starts, so a planned
// catch ends when the ball touches the receiver (the collision step's catch
// contact) or when its time runs out.
#include "Game/moves/CatchStandIn.h"

int Mvs_StartCatch(SimEntity*, const CatchAnimRecord*, int32_t, float, float, float) { return 0; }
int Mvs_IsCatching(const MoveState*) { return 0; }
