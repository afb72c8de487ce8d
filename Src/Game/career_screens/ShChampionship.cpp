// The national championship (screen 162): the national bracket shows it when
// a user's team has won the final. The user switch stays locked meanwhile so
// that the champion's user is the one congratulated.
#include "Game/career_screens/ShTournamentEnds.h"

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr int kFirstYear = 2003;
constexpr int kText = 96;

// All -1 until a final has been read. The matchup layers reach it through Shown, so they draw
// whatever Enter stored last.
TourneyMatchup s_final = {-1, -1, -1, -1};
char s_subtitle[kText];

const TourneyMatchup* Shown() { return &s_final; }

template <int Away>
void ConferenceName(ShellLayer* layer)
{
    TourneyMatchup_DrawLayer(layer, Away ? s_final.teamB : s_final.teamA, -1, MATCHUP_CONFERENCE);
}

void Title(ShellLayer* layer)
{
    char text[kText];
    // Season years count from 0, so year 0 prints 2003 and year 2 prints 2005. This text is made
    // at each draw, unlike the subtitle, which is fixed on entry.
    ZkString_PrintfMax(text, kText, "ICBL %d championship", kFirstYear + Season_GetYear());
    Shell_DrawLayerText(layer, text);
}

void Subtitle(ShellLayer* layer) { Shell_DrawLayerText(layer, s_subtitle); }

const ShellLayerCallBackEntry kLayers[] = {
    {"aconfname", ConferenceName<1>},
    {"hconfname", ConferenceName<0>},
    {"title", Title},
    {"subtitle", Subtitle},
    {nullptr, nullptr},
};

// Registers the shared matchup layers and then this screen's own, copies the final and builds the
// congratulation from it. Without a bracket slot the values already in s_final are used.
void Enter()
{
    Shell_SetLayerCallBacks(&g_ShChampionshipResultScreen, kTourneyMatchupLayers<Shown>);
    Shell_SetLayerCallBacks(&g_ShChampionshipResultScreen, kLayers);
    TourneyMatchup& f = s_final;
    if (const BracketSlot* slot = Tourney_GetSlot(kTourneyFinalRound, 0)) {
        f.teamA = slot->teamA;
        f.teamB = slot->teamB;
        // The bracket's "no score" marker becomes -1, which keeps it below any real score in the
        // winner test that follows.
        f.scoreA = slot->scoreA == kTourneyNoScore ? -1 : slot->scoreA;
        f.scoreB = slot->scoreB == kTourneyNoScore ? -1 : slot->scoreB;
    }
    char nickname[kText];
    // The higher score names the champion: 78 to 71 gives teamA, 71 to 78 gives teamB. Equal
    // scores, including two of -1, fall to teamB.
    TourneyMatchup_GetTeamName(nickname, kText, f.scoreB < f.scoreA ? f.teamA : f.teamB, 2);
    ZkString_MakeUppercase(nickname);
    ZkString_PrintfMax(s_subtitle, kText, "CONGRATULATIONS %s!", nickname);
    FrontEnd_SetUserSwitchLocked(1);
}

// Releases the lock that Enter took, so the users can be switched again once this screen stops
// being on top.
void NotTop(ShellObject*) { FrontEnd_SetUserSwitchLocked(0); }

void HandleInput(ShellObject* shell, int32_t controller)
{
    if (Input_GetPressed(controller, 0) & (kMenuPadCross | kMenuPadStart | kMenuPadTriangle))
        Shell_Back(shell);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, NotTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShChampionshipResultScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_CHAMPIONSHIP_RESULT};

const TourneyMatchup* ShChampionship_GetFinal() { return &s_final; }
const char* ShChampionship_GetSubtitle() { return s_subtitle; }
