// Stand-ins for the parts of the presentation not built yet, under the names
// their own modules will give them.
#include "Game/presentation/Director.h"
#include "Game/presentation/Overlay.h"
#include "Game/presentation/OverlayDesc.h"
#include "Game/presentation/PresentationServices.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/ScreenServices.h"

// ---------------------------------------------------------------------------
// Director

int Director_IsDriveEvent(const GameEvent*) { return 0; }

// ---------------------------------------------------------------------------
// HUD period-end timers: one 35-second timer instead of the two timed
// overlays; no player-of-the-game panel opens yet.

namespace {
constexpr float kPeriodEndSeconds = 35.0f;
float s_periodEndLeft = 0.0f;

bool PeriodEndApplies()
{
    return g_GameSettings.GameType != kGameTypePractice && g_GameSettings.GameType != kGameTypeRidOva;
}
} // namespace

void Hud_StartPeriodEnd(int flag, int mode)
{
    if (!PeriodEndApplies())
        return;
    if (mode == 2)
        EndPanel_ShowTeamComparison();
    else if (mode != 1 && flag)
        EndPanel_ShowScorePanel();
    s_periodEndLeft = kPeriodEndSeconds;
}

void Hud_UpdatePeriodEnd(float seconds)
{
    if (!PeriodEndApplies() || s_periodEndLeft <= 0.0f)
        return;
    s_periodEndLeft -= seconds;
    if (s_periodEndLeft > 0.0f)
        return;
    EndPanel_HideScorePanel();
    EndPanel_HidePlayerComparison();
    EndPanel_HideTeamComparison();
}
