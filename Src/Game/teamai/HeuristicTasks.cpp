// STAND-INS for the heuristic tasks of the set plays and the other slots,
// until they are built: each rates every player 0.0, so a
// subscribed slot posts a report only for a threshold of 0. Replace each one
// in the file of its own task.
#include "Game/teamai/Heuristics.h"

float Hur_TaskPointGuardOutlet(SimPlayer*) { return 0.0f; }
float Hur_TaskBallFlight(SimPlayer*) { return 0.0f; }
float Hur_TaskRebound(SimPlayer*) { return 0.0f; }
float Hur_TaskDribbleOption(SimPlayer*) { return 0.0f; }
float Hur_TaskPostOption(SimPlayer*) { return 0.0f; }
float Hur_TaskMoveOption(SimPlayer*) { return 0.0f; }

// Slot 11 has nothing to rate.
float Hur_TaskEmpty(SimPlayer*) { return 0.0f; }
