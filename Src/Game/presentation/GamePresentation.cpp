#include "Game/presentation/GamePresentation.h"

void ScoreOverlay_Init() {}
void ScoreOverlay_BuildPanels(const TeamRecord*, const TeamRecord*) {}
void ScoreOverlay_Refresh() {}
void ScoreOverlay_Update(float) {}
void ScoreOverlay_Draw() {}
void ScoreOverlay_Shutdown() {}
// The overlays are not drawn yet: only whether each team's is open is kept.
namespace {
int s_playCallIconsShown[2] = {};
} // namespace

void Hud_InitPlayCallIcons()
{
    s_playCallIconsShown[0] = 0;
    s_playCallIconsShown[1] = 0;
}

void Hud_ShowPlayCallIcons(int team, int)
{
    if (team == 0 || team == 1)
        s_playCallIconsShown[team] = 1;
}

void Hud_HidePlayCallIcons(int team)
{
    if (team == 0 || team == -1)
        s_playCallIconsShown[0] = 0;
    if (team == 1 || team == -1)
        s_playCallIconsShown[1] = 0;
}

int Hud_ArePlayCallIconsShown(int team) { return (team == 0 || team == 1) ? s_playCallIconsShown[team] : 0; }
void Hud_OpenStepProgress() {}
void Hud_CloseStepProgress() {}
void Hud_OpenFtStats() {}
void Hud_CloseFtStats() {}

void Present_EndIntroductions() {}
