// Stand-ins for the recruiting and coach screens not built yet, under the
// names their own modules will give them; each block goes when its screen
// lands.
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"

namespace {

const ShellEventEntry kRecruitStandInEvents[] = {
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// Targets of the career menus not built yet: TRIANGLE leads back.
void RecruitStandInBack(ShellObject* shell, int32_t controller)
{
    if (Input_GetPressed(controller, 0) & kMenuPadTriangle)
        Shell_Back(shell);
}

[[maybe_unused]] const ShellEventEntry kRecruitStandInBackEvents[] = {
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, RecruitStandInBack},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// --- lists: recruit list (100), scouting (99), by state (110), all-star regions (254)
// --- end lists

// --- Power Recruit (255)
ShellScreen g_ShPowerRecruitScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack, SCREEN_POWER_RECRUIT};
// --- end Power Recruit

// --- departing players (123)
ShellScreen g_ShDepartingPlayersScreen = {kRecruitStandInEvents, Shell_DefaultScreenCallBack,
                                          SCREEN_DEPARTING_PLAYERS};
// --- end departing players

