// STAND-INS for the heuristic tasks of the offence, the defence, the alley-oop
// and the set plays, until they are built: each rates every player 0.0, so a
// subscribed slot posts a report only for a threshold of 0. Replace each one
// in the file of its own task.
#include "Game/teamai/Heuristics.h"

float Hur_TaskPointGuardOutlet(SimPlayer*) { return 0.0f; }
float Hur_EvalDriveToBasket(SimPlayer*) { return 0.0f; }
float Hur_EvalOpenForShot(SimPlayer*) { return 0.0f; }
float Hur_EvalHelpDefence(SimPlayer*) { return 0.0f; }
float Hur_EvalDefensiveGamble(SimPlayer*) { return 0.0f; }
float Hur_EvalBestOption(SimPlayer*) { return 0.0f; }
float Hur_EvalShootNow(SimPlayer*) { return 0.0f; }
float Hur_EvalCreateShot(SimPlayer*) { return 0.0f; }
float Hur_TaskBallFlight(SimPlayer*) { return 0.0f; }
float Hur_TaskRebound(SimPlayer*) { return 0.0f; }
float Hur_TaskDribbleOption(SimPlayer*) { return 0.0f; }
float Hur_TaskPostOption(SimPlayer*) { return 0.0f; }
float Hur_EvalAlleyOop(SimPlayer*) { return 0.0f; }
float Hur_EvalIsolationTarget(SimPlayer*) { return 0.0f; }
float Hur_TaskMoveOption(SimPlayer*) { return 0.0f; }
void Hur_ClearContactMemo() {}

// Slot 11 has nothing to rate.
float Hur_TaskEmpty(SimPlayer*) { return 0.0f; }
