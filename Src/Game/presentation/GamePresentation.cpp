/*
 * Empty bodies satisfy the score overlay and introduction calls, so calling them changes nothing.
 */
#include "Game/presentation/GamePresentation.h"

void ScoreOverlay_Init() {}
void ScoreOverlay_BuildPanels(const TeamRecord*, const TeamRecord*) {}
void ScoreOverlay_Refresh() {}
void ScoreOverlay_Update(float) {}
void ScoreOverlay_Draw() {}
void ScoreOverlay_Shutdown() {}
void Present_EndIntroductions() {}
