#include "Game/screens/InGameScreens.h"

#include "Game/audio/AudioServices.h"
#include "Game/audio/Commentary.h"
#include "Game/audio/Speech.h"
#include "Game/core/GameTypes.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShVersus.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimSequences.h"
#include "Game/sim/SimView.h"

void FrontEnd_SetVersusMatchup(const TeamRecord* home, const TeamRecord* away, const ArenaRecord*)
{
    ShVersus_SetHomeTeam(home ? int(home->id) : -1);
    ShVersus_SetAwayTeam(away ? int(away->id) : -1);
}

// The shown flag lives in the simulation's view record, where the camera
// states and the players' drawing below the screens reach it.
int FrontEnd_IsFullScreenEffectShown() { return g_SimView.fullScreenEffectShown; }
void FrontEnd_ShowFullScreenEffect() { g_SimView.fullScreenEffectShown = 1; }
void FrontEnd_HideFullScreenEffect() { g_SimView.fullScreenEffectShown = 0; }

