// Screen 122: team select without the team choice, for the career's games.
// The matchup comes from the front end's preset teams and is never changed
// here; the controllers slide to a side and START plays the game.
#include "Game/screens/ShTeamPick.h"

#include "Game/career_screens/CareerScreenServices.h"
#include "Game/core/GameServices.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShControllerSelect.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr uint32_t kOpaqueWhite = 0x80ffffffu, kDimWhite = 0x69ffffffu;
constexpr int kFourSlotLimit = 5;

TeamSelectState gs_pick = {};

int ConferenceOf(const TeamRecord* team)
{
    if (!team)
        return 0;
    return team->conference < kTeamSelectAllTeamsEntry ? int(team->conference) : kTeamSelectAllTeamsEntry;
}

int LayerSide(const ShellLayer* layer)
{
    return layer && layer->customName && layer->customName[0] == 'h' ? TEAMSELECT_SIDE_HOME : TEAMSELECT_SIDE_AWAY;
}

const TeamRecord* SideTeam(int side) { return side == TEAMSELECT_SIDE_HOME ? gs_pick.homeTeam : gs_pick.awayTeam; }
int SideId(int side) { return side == TEAMSELECT_SIDE_HOME ? gs_pick.homeId : gs_pick.awayId; }
int SideConference(int side) { return side == TEAMSELECT_SIDE_HOME ? gs_pick.homeConference : gs_pick.awayConference; }

bool SideHasController(int side)
{
    const int target = side == TEAMSELECT_SIDE_HOME ? kTeamSelectIconRight : kTeamSelectIconLeft;
    for (int c = 0; c < kTeamSelectControllers; ++c)
        if (gs_pick.iconTarget[c] == target)
            return true;
    return false;
}

bool IsTournamentPhase()
{
    const int phase = FrontEnd_GetCareerPhase();
    return phase == 2 || phase == 3;
}

// ---------------------------------------------------------------------------
// Layers

// The conference row is never highlighted here.
void ConfLogoDraw(ShellLayer* layer)
{
    FrontEnd_SetLayerConferenceLogoTinted(layer, SideConference(LayerSide(layer)), kDimWhite);
}

void TeamLogoDraw(ShellLayer* layer)
{
    const int side = LayerSide(layer);
    if (SideTeam(side))
        FrontEnd_SetLayerTeamLogoTinted(layer, SideId(side), SideHasController(side) ? kOpaqueWhite : kDimWhite);
}

void ConfBoxDraw(ShellLayer* layer) { FrontEnd_SetLayerConferenceColor(layer, SideConference(LayerSide(layer))); }

void TeamBoxDraw(ShellLayer* layer)
{
    const int side = LayerSide(layer);
    if (SideTeam(side))
        FrontEnd_SetLayerTeamColor(layer, SideId(side));
}

// The special game's teams are all-star teams of no conference.
void ConfNameDraw(ShellLayer* layer)
{
    if (FrontEnd_GetSpecialGameFlag())
        return;
    const int side = LayerSide(layer);
    TeamSelect_DrawConferenceName(layer, SideConference(side), side);
}

void TeamNameDraw(ShellLayer* layer)
{
    const int side = LayerSide(layer);
    if (SideTeam(side))
        FrontEnd_DrawTeamName(layer, SideId(side), 0, 0);
}

const ArenaRecord* ShownArena()
{
    if (IsTournamentPhase())
        if (const ArenaRecord* venue = TeamPick_GetVenueArena(ShTournamentBracket_GetVenue()))
            return venue;
    const TeamRecord* home = gs_pick.homeTeam;
    return home ? home->arena.Get() : nullptr;
}

void HomeArenaDraw(ShellLayer* layer)
{
    const ArenaRecord* arena = ShownArena();
    if (layer && arena && arena->name)
        FrontEnd_DrawWideText(layer, arena->name, 2);
}

// "ctrl1".."ctrl4" and "8ctrl1".."8ctrl8": the digit after "ctrl" is the slot.
void ControllerSlotDraw(ShellLayer* layer)
{
    if (!layer || !layer->customName || !layer->texture)
        return;
    const char* name = layer->customName;
    const bool eight = name[0] == '8';
    if (eight != (gs_pick.presentCount >= kFourSlotLimit))
        return;
    const int slot = name[eight ? 5 : 4] - '1';
    if (slot < 0 || slot >= kTeamSelectControllers)
        return;
    const int controller = gs_pick.present[slot];
    FrontEnd_DrawControllerSlotIcon(layer, slot, controller >= 0,
                                    controller >= 0 ? float(gs_pick.iconOffset[controller]) : 0.0f);
}

const ShellLayerCallBackEntry kLayers[] = {
    {"aconflogo", ConfLogoDraw},    {"hconflogo", ConfLogoDraw},    {"alogo", TeamLogoDraw},
    {"hlogo", TeamLogoDraw},        {"aconflogobox", ConfBoxDraw},  {"hconflogobox", ConfBoxDraw},
    {"ateamlogobox", TeamBoxDraw},  {"hteamlogobox", TeamBoxDraw},  {"aconfname", ConfNameDraw},
    {"hconfname", ConfNameDraw},    {"aname", TeamNameDraw},        {"hname", TeamNameDraw},
    {"homearena", HomeArenaDraw},   {"ctrl1", ControllerSlotDraw},  {"ctrl2", ControllerSlotDraw},
    {"ctrl3", ControllerSlotDraw},  {"ctrl4", ControllerSlotDraw},  {"8ctrl1", ControllerSlotDraw},
    {"8ctrl2", ControllerSlotDraw}, {"8ctrl3", ControllerSlotDraw}, {"8ctrl4", ControllerSlotDraw},
    {"8ctrl5", ControllerSlotDraw}, {"8ctrl6", ControllerSlotDraw}, {"8ctrl7", ControllerSlotDraw},
    {"8ctrl8", ControllerSlotDraw}, {"defa", TeamSelect_DrawRatingBar}, {"offa", TeamSelect_DrawRatingBar},
    {"ovra", TeamSelect_DrawRatingBar}, {"defh", TeamSelect_DrawRatingBar}, {"offh", TeamSelect_DrawRatingBar},
    {"ovrh", TeamSelect_DrawRatingBar}, {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Events

// The challenge user of a slot is not touched here.
void ResetController(int controller)
{
    gs_pick.iconOffset[controller] = 0;
    gs_pick.iconTarget[controller] = 0;
    gs_pick.slide[controller] = TEAMSELECT_SLIDE_REST;
    Settings_SetControllerSide(controller, 0);
}

void SetSide(int side, TeamRecord* team)
{
    const int id = team ? int(team->id) : 0;
    if (side == TEAMSELECT_SIDE_HOME) {
        gs_pick.homeTeam = team;
        gs_pick.homeId = id;
        gs_pick.homeConference = ConferenceOf(team);
    } else {
        gs_pick.awayTeam = team;
        gs_pick.awayId = id;
        gs_pick.awayConference = ConferenceOf(team);
    }
}

void Enter(ShellObject*)
{
    for (int c = 0; c < kTeamSelectControllers; ++c)
        ResetController(c);
    SetSide(TEAMSELECT_SIDE_HOME, Roster_GetTeam(FrontEnd_GetPresetHomeTeam()));
    SetSide(TEAMSELECT_SIDE_AWAY, Roster_GetTeam(FrontEnd_GetPresetAwayTeam()));
    gs_pick.rowFocus[0] = gs_pick.rowFocus[1] = TEAMSELECT_ROW_TEAM;
    gs_pick.playersPerSide = FrontEnd_GetPlayersPerSide();
    Shell_SetLayerCallBacks(&g_ShTeamPickScreen, kLayers);
    TeamSelect_PrepareRatings();
    TeamSelect_SetRatingTargets(gs_pick.homeId, gs_pick.awayId);
}

void Leave(ShellObject*) { TeamSelect_InvalidateRatings(); }

// 0 when the frame's input must stop: the game was started.
int HandleController(ShellObject* shell, int controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    if (pressed & kShellButtonLeft) {
        TeamSelect_MoveIcon(&gs_pick, controller, TEAMSELECT_SLIDE_LEFT);
    } else if (pressed & kShellButtonRight) {
        TeamSelect_MoveIcon(&gs_pick, controller, TEAMSELECT_SLIDE_RIGHT);
    } else if (pressed & kMenuPadStart) {
        TeamPick_StartGame();
        return 0;
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
        return 0;
    }
    return 1;
}

void Update(ShellObject* shell)
{
    for (int c = 0; c < kTeamSelectControllers; ++c)
        gs_pick.present[c] = -1;
    gs_pick.presentCount = 0;
    for (int c = 0; c < kTeamSelectControllers; ++c) {
        if (!Input_IsPresent(c, 0)) {
            ResetController(c);
            continue;
        }
        gs_pick.present[gs_pick.presentCount++] = c;
        Settings_SetControllerColor(c, Settings_GetDefaultControllerColor(c));
        if (!Shell_IsHelpOpen() && !HandleController(shell, c))
            return;
        TeamSelect_AdvanceIcon(&gs_pick, c);
    }
    TeamSelect_GlideRatings();
    TeamSelect_RecountSides(&gs_pick);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, Leave},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Update},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

TeamSelectState* TeamPick_GetState() { return &gs_pick; }

ArenaRecord* TeamPick_GetVenueArena(int venue)
{
    if (venue < 0)
        return nullptr;
    if (TeamRecord* team = Roster_GetTeam(venue))
        return team->arena.Get();
    return Roster_FindArenaById(venue);
}

void TeamPick_WriteGameSettings()
{
    GameSettings& settings = g_GameSettings;
    switch (FrontEnd_GetCareerPhase()) {
    case 1:
        if (FrontEnd_GetSpecialGameFlag()) {
            settings.GameType = kGameTypeExhibition;
            Settings_SetGameOccasion(0);
        } else {
            settings.GameType = kGameTypeSeason;
        }
        break;
    case 2:
    case 3: settings.GameType = kGameTypeTournament; break;
    default: break;
    }
    TeamRecord* home = gs_pick.homeTeam;
    Settings_SetAwayTeam(gs_pick.awayTeam);
    Settings_SetHomeTeam(home);
    Settings_SetArena(home ? home->arena.Get() : nullptr);
    // A tournament game is played at its bracket's venue.
    if (IsTournamentPhase())
        if (ArenaRecord* venue = TeamPick_GetVenueArena(ShTournamentBracket_GetVenue()))
            Settings_SetArena(venue);
}

void TeamPick_StartGame()
{
    TeamPick_WriteGameSettings();
    g_GameFrontEndActive = 0;
    Game_FlowPush(&g_GameFlow, &g_InGameScreen);
}

ShellScreen g_ShTeamPickScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_PICK};
