#include "Game/moves/CollisionMoves.h"

// Nobody secures a rebound, screens, posts up or crosses over yet.
int Mvs_IsSecuringBall(const SimEntity*) { return 0; }
int Mvs_IsSettingScreen(const SimEntity*) { return 0; }
int Mvs_IsLiveDropStep(const SimEntity*) { return 0; }
int Mvs_IsDefendingPost(const SimEntity*) { return 0; }
int Mvs_IsDefendingBackDown(const SimEntity*) { return 0; }
void Mvs_OnPostContact(SimEntity*, SimEntity*) {}
int Mvs_IsCrossoverMove(const SimEntity*) { return 0; }
int Mvs_HasCrossoverAnim(const SimEntity*) { return 0; }
int Mvs_GetCrossoverAutoFlag(const SimEntity*) { return 0; }
int Mvs_IsXOverPastSideStep(const SimEntity*) { return 0; }
// Nobody lays up, defends the post from a side or repeats a crossover yet.
int Mvs_IsStandingLayup(const SimEntity*) { return 0; }
int Mvs_GetPostDefenceSide(const SimEntity*) { return 1; }
int32_t Mvs_GetCrossoverRepeatCount(const SimEntity*) { return 0; }
// Nobody pushes or reaches in yet.
int Mvs_IsInPushMove(const SimEntity*) { return 0; }
int Mvs_IsReachInWindow(const SimEntity*) { return 0; }
