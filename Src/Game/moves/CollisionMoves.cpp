#include "Game/moves/CollisionMoves.h"

// Nobody secures a rebound, screens, posts up or crosses over yet.
int Mvs_IsSecuringBall(const SimEntity*) { return 0; }
int Mvs_IsLiveDropStep(const SimEntity*) { return 0; }
int Mvs_IsDefendingPost(const SimEntity*) { return 0; }
int Mvs_IsDefendingBackDown(const SimEntity*) { return 0; }
void Mvs_OnPostContact(SimEntity*, SimEntity*) {}
int Mvs_IsCrossoverMove(const SimEntity*) { return 0; }
int Mvs_HasCrossoverAnim(const SimEntity*) { return 0; }
int Mvs_GetCrossoverAutoFlag(const SimEntity*) { return 0; }
int Mvs_IsXOverPastSideStep(const SimEntity*) { return 0; }
