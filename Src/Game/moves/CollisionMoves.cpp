#include "Game/moves/CollisionMoves.h"

// Nobody secures a rebound, screens or posts up yet.
int Mvs_IsSecuringBall(const SimEntity*) { return 0; }
int Mvs_IsSettingScreen(const SimEntity*) { return 0; }
int Mvs_IsLiveDropStep(const SimEntity*) { return 0; }
int Mvs_IsDefendingPost(const SimEntity*) { return 0; }
int Mvs_IsDefendingBackDown(const SimEntity*) { return 0; }
void Mvs_OnPostContact(SimEntity*, SimEntity*) {}
