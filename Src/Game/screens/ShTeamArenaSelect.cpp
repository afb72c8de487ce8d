// Screen 155: the current career user picks a team, by conference and then
// by team, seeing its logo, colours, names, conference and home arena. START
// makes it the user's team and goes on to the coach profile.
#include "Game/screens/ShTeamArenaSelect.h"

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameServices.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTeamSelect.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"

namespace {

// One shared selection drives the screen: Enter seeds it from the home team, Input changes it,
// Update moves the highlight's pulse, and the layer callbacks read it to fill the named layers.
// Browsing changes only this state, and the user's team is set when START is pressed.
// TeamArenaSelect_GetState hands out a pointer to the same object, so a write through it changes
// what the screen shows.
TeamArenaSelectState gs_state = {};

const TeamRecord* ShownTeam() { return Roster_GetTeam(gs_state.teamIndex); }
// Gives -1 when the index finds no team. The callers here test ShownTeam first, so -1 is not
// passed on as a team id.
int ShownTeamId()
{
    const TeamRecord* team = ShownTeam();
    return team ? int(team->id) : -1;
}

void TeamColour(ShellLayer* layer)
{
    if (ShownTeam())
        FrontEnd_SetLayerTeamColor(layer, ShownTeamId());
}

void TeamLogo(ShellLayer* layer)
{
    if (ShownTeam())
        FrontEnd_SetLayerTeamLogo(layer, ShownTeamId());
}

void Nickname(ShellLayer* layer)
{
    if (ShownTeam())
        FrontEnd_DrawTeamNickname(layer, ShownTeamId());
}

void Name(ShellLayer* layer)
{
    if (ShownTeam())
        FrontEnd_DrawTeamName(layer, ShownTeamId(), 0, 0);
}

void ConferenceColour(ShellLayer* layer) { FrontEnd_SetLayerConferenceColor(layer, gs_state.conference); }
void ConferenceLogo(ShellLayer* layer) { FrontEnd_SetLayerConferenceLogo(layer, gs_state.conference); }
void ConferenceName(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, gs_state.conference, 0); }

void DrawPulseWhile(ShellLayer* layer, int row)
{
    if (!layer || gs_state.focusedRow != row)
        return;
    // Halves the pulse, rounding up, to get the alpha: 255 gives 128 (0x80) and 100 gives 50. The
    // shift then puts it above the white colour bits.
    const uint32_t alpha = uint32_t((gs_state.pulse + 1) / 2);
    Shell_DrawLayerTexture(layer, nullptr, nullptr, 0x00ffffffu | alpha << 24);
}

void TeamSel(ShellLayer* layer) { DrawPulseWhile(layer, TEAMARENA_ROW_TEAM); }
void ConferenceSel(ShellLayer* layer) { DrawPulseWhile(layer, TEAMARENA_ROW_CONFERENCE); }

void HomeArena(ShellLayer* layer)
{
    const TeamRecord* team = ShownTeam();
    // The team, its arena link and the arena's name can each be missing, and then nothing is
    // drawn.
    const ArenaRecord* arena = team ? team->arena.Get() : nullptr;
    if (layer && arena && arena->name)
        FrontEnd_DrawWideText(layer, arena->name, 1);
}

// Several layer names share one callback, so the small and big logos, for example, always show the
// same team. The null pair ends the table, which is passed on without a count.
const ShellLayerCallBackEntry kLayers[] = {
    {"aTeamColor", TeamColour},     {"teamLogobox", TeamColour},        {"teamlogo", TeamLogo},
    {"teamlogoBig", TeamLogo},      {"anickname", Nickname},            {"aname", Name},
    {"confColor", ConferenceColour}, {"hconflogobox", ConferenceColour}, {"hconflogo", ConferenceLogo},
    {"aconfname", ConferenceName},  {"hteamsel", TeamSel},              {"hconfsel", ConferenceSel},
    {"homeArena", HomeArena},       {nullptr, nullptr},
};

void Enter(ShellObject*)
{
    const TeamRecord* home = Settings_GetHomeTeam();
    const int index = home ? Roster_GetTeamIndex(home) : -1;
    // With no home team, or one the roster does not find (index -1), the screen starts at team 0
    // and conference 0. Otherwise both values come from the same record.
    gs_state.teamIndex = index >= 0 ? index : 0;
    gs_state.conference = index >= 0 ? TeamArenaSelect_ConferenceOf(home) : 0;
    // The highlight restarts at its high value on the team row, so nothing of an earlier visit's
    // pulse or focus carries over.
    gs_state.pulse = kTeamSelectPulseHigh;
    gs_state.pulseFalling = 0;
    gs_state.focusedRow = TEAMARENA_ROW_TEAM;
    Shell_SetLayerCallBacks(&g_ShTeamArenaSelectScreen, kLayers);
}

// The focused row's highlight pulses as team select's does.
void Update(ShellObject*)
{
    FrontEnd_StepPulse(&gs_state.pulse, &gs_state.pulseFalling, kTeamSelectPulseLow, kTeamSelectPulseHigh,
                       kTeamSelectPulseStep);
}

// Steps the focused row; the step helpers play the menu's next and
// previous sounds.
void Step(bool forward)
{
    if (gs_state.focusedRow == TEAMARENA_ROW_TEAM) {
        // A team step gets the conference by value, so it cannot change which conference is shown.
        if (forward)
            FrontEnd_NextTeam(&gs_state.teamIndex, gs_state.conference);
        else
            FrontEnd_PrevTeam(&gs_state.teamIndex, gs_state.conference);
        return;
    }
    // A conference step changes the conference through the pointer and returns the team index to
    // show. Storing that result is what keeps the team and the conference in agreement.
    gs_state.teamIndex =
        forward ? FrontEnd_NextConference(&gs_state.conference) : FrontEnd_PrevConference(&gs_state.conference);
}

void Input(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // One action is taken per call, with the focus keys tested first. Moves and steps accept key
    // repeat, while START and Triangle need a fresh press, so holding them down does not confirm
    // or leave again. Up always means the conference row and Down the team row, so there is no
    // wrapping.
    if (repeat & kMenuPadAnyUp) {
        gs_state.focusedRow = TEAMARENA_ROW_CONFERENCE;
    } else if (repeat & kMenuPadAnyDown) {
        gs_state.focusedRow = TEAMARENA_ROW_TEAM;
    } else if (repeat & kMenuPadL1) {
        Step(false);
    } else if (repeat & kMenuPadR1) {
        Step(true);
    } else if (pressed & kMenuPadStart) {
        if (ShownTeam()) {
            // The team is stored before the screen change is requested, so the choice is already
            // made when the coach profile takes over.
            FrontEnd_SetUserTeam(FrontEnd_GetCurrentUser(), ShownTeamId());
            Shell_GotoScreen(shell, SCREEN_COACH_PROFILE);
        } else {
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_WARNING);
        }
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

// The handler kind has to match the slot that is filled: SHELL_HANDLER_SHELL goes with the fourth
// field, and SHELL_HANDLER_SHELL_INDEX with the sixth, whose function also takes the controller.
const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Update},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

int TeamArenaSelect_ConferenceOf(const TeamRecord* team)
{
    // A conference byte is outside data: one past the conferences is no
    // conference to step from, so it reads as the first.
    if (!team || team->conference >= kRosterConferenceCount)
        return 0;
    return int(team->conference);
}

TeamArenaSelectState* TeamArenaSelect_GetState() { return &gs_state; }

ShellScreen g_ShTeamArenaSelectScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_ARENA_SELECT};
