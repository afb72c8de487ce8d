// Screen 121: a career user's team, coach picture and names before the
// career starts, or when the user's coach moves to another school. START
// confirms and goes on to the coach profile.
#include "Game/career_screens/ShLegacySetup.h"

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShRosterMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellUtil.h"

const int16_t g_LegacyStartTeams[kLegacyStartTeamCount] = {
    0,   264, 290, 245, 184, 1,   63,  99,  19,  153, 176, 65,  185, 147, 148, 227, 168, 66,
    214, 187, 67,  101, 56,  200, 250, 68,  215, 133, 309, 190, 4,   25,  293, 191, 218, 251,
    5,   192, 6,   311, 282, 230, 305, 295, 223, 7,   232, 143, 274, 183, 134, 137,
};

namespace {

constexpr int kNameBuffer = 64;
constexpr uint32_t kWhite = 0x00ffffffu;

LegacySetupState gs_state = {nullptr, 0, LEGACYSETUP_ROW_TEAM, -1, 0, 0, kLegacySetupPulseHigh, 1};

int User() { return FrontEnd_GetCurrentUser(); }
int UserTeam() { return FrontEnd_GetUserTeam(User()); }
int ShownId() { return gs_state.team ? int(gs_state.team->id) : -1; }

bool TournamentConferenceFixed()
{
    return FrontEnd_GetGameMode() == kFrontEndModeTournament && ShTournamentBracket_GetConference() != -1;
}

// A conference byte is outside data: past the conferences it reads as the
// list of every team.
int ConferenceOf(const TeamRecord* team)
{
    if (!team)
        return 0;
    return team->conference < kLegacySetupAllTeams ? int(team->conference) : kLegacySetupAllTeams;
}

void Show(TeamRecord* team)
{
    gs_state.team = team;
    gs_state.conference = ConferenceOf(team);
}

void MakeUserTeam()
{
    if (gs_state.team)
        FrontEnd_SetUserTeam(User(), ShownId());
}

void NameUserAfterCoach()
{
    const int team = ShownId();
    if (team < 0)
        return;
    char name[kNameBuffer];
    const ZkWChar* first = Coach_GetFirstName(team);
    const ZkWChar* last = Coach_GetLastName(team);
    if (first) {
        Shell_WideToStringN(first, name, kNameBuffer);
        FrontEnd_SetUserFirstName(User(), name);
    }
    if (last) {
        Shell_WideToStringN(last, name, kNameBuffer);
        FrontEnd_SetUserLastName(User(), name);
    }
}

// The free-team searches stop after one full round: with every team taken
// the last one tried stays, and START refuses it.
void TakeFromStartList()
{
    const int first = gs_state.startListAt;
    Show(Roster_GetTeam(g_LegacyStartTeams[first]));
    MakeUserTeam();
    while (ShLegacySetup_IsTeamTaken()) {
        const int next = (gs_state.startListAt + 1) % kLegacyStartTeamCount;
        if (next == first)
            break;
        gs_state.startListAt = next;
        Show(Roster_GetTeam(g_LegacyStartTeams[next]));
        MakeUserTeam();
    }
}

void TakeFromConference(int conference)
{
    // A conference without teams keeps the team shown.
    TeamRecord* first = Roster_NextTeamInConference(nullptr, conference);
    if (!first)
        return;
    gs_state.team = first;
    gs_state.conference = conference;
    MakeUserTeam();
    while (ShLegacySetup_IsTeamTaken()) {
        TeamRecord* next = Roster_NextTeamInConference(gs_state.team, conference);
        if (!next || next == first)
            break;
        gs_state.team = next;
        MakeUserTeam();
    }
}

// A saved team id past the roster never comes round again: the round is
// counted, not only met.
void TakeNextFreeId()
{
    const int first = UserTeam();
    int id = first;
    for (int step = 1; step < kLegacySetupTeamCount && ShLegacySetup_IsTeamTaken(); ++step) {
        id = (id + 1) % kLegacySetupTeamCount;
        if (id == first)
            break;
        FrontEnd_SetUserTeam(User(), id);
        if (TeamRecord* team = Roster_GetTeam(id))
            Show(team);
    }
}

// ---------------------------------------------------------------------------
// Layers

void DrawHighlightWhile(ShellLayer* layer, int row)
{
    if (!layer || gs_state.focusedRow != row)
        return;
    const uint32_t alpha = uint32_t((gs_state.pulse + 1) / 2);
    Shell_DrawLayerTexture(layer, nullptr, nullptr, kWhite | alpha << 24);
}

void TeamLogo(ShellLayer* layer)
{
    if (gs_state.team)
        FrontEnd_SetLayerTeamLogo(layer, ShownId());
}

void TeamColour(ShellLayer* layer)
{
    if (gs_state.team)
        FrontEnd_SetLayerTeamColor(layer, ShownId());
}

void TeamName(ShellLayer* layer)
{
    if (gs_state.team)
        FrontEnd_DrawTeamName(layer, ShownId(), 0, 0);
}

void TeamNickname(ShellLayer* layer)
{
    if (gs_state.team)
        FrontEnd_DrawTeamNickname(layer, ShownId());
}

void TeamSel(ShellLayer* layer) { DrawHighlightWhile(layer, LEGACYSETUP_ROW_TEAM); }

void NickSidePanel(ShellLayer* layer)
{
    if (gs_state.team)
        FrontEnd_DrawTeamNickBanner(layer, ShownId());
}

void TeamLogoBig(ShellLayer* layer)
{
    if (!layer)
        return;
    layer->topLeft[0] = 0.0f;
    TeamLogo(layer);
}

void ConferenceLogo(ShellLayer* layer) { FrontEnd_SetLayerConferenceLogo(layer, gs_state.conference); }
void ConferenceColour(ShellLayer* layer) { FrontEnd_SetLayerConferenceColor(layer, gs_state.conference); }
void ConferenceName(ShellLayer* layer) { FrontEnd_DrawConferenceName(layer, gs_state.conference, 0); }
void ConferenceSel(ShellLayer* layer) { DrawHighlightWhile(layer, LEGACYSETUP_ROW_CONFERENCE); }

void Portrait(ShellLayer* layer) { FrontEnd_SetLayerCoachLogo(layer, FrontEnd_GetUserCoach(User())); }
void CoachSelect(ShellLayer* layer) { DrawHighlightWhile(layer, LEGACYSETUP_ROW_COACH); }

void CoachLogo(ShellLayer* layer)
{
    if (gs_state.team)
        FrontEnd_SetLayerTeamCrest(layer, ShownId());
}

void CurrentUser(ShellLayer* layer)
{
    if (!layer)
        return;
    char text[kNameBuffer];
    ZkString_Printf(text, "USER %d OF %d", User() + 1, FrontEnd_GetUserCount());
    Shell_DrawLayerText(layer, text);
}

void UserName(ShellLayer* layer)
{
    const char* first = FrontEnd_GetUserFirstName(User());
    const char* last = FrontEnd_GetUserLastName(User());
    if (!layer || !first || !last)
        return;
    char text[2 * kNameBuffer];
    ZkString_Printf(text, "%s %s", first, last);
    Shell_DrawLayerText(layer, text);
}

void Title(ShellLayer* layer)
{
    if (layer)
        Shell_DrawLayerText(layer, ShLegacySetup_GetTitle(FrontEnd_GetGameMode()));
}

const ShellLayerCallBackEntry kLayers[] = {
    {"teamlogo", TeamLogo},           {"teamlogobox", TeamColour},     {"aname", TeamName},
    {"anickname", TeamNickname},      {"ateamcolor", TeamColour},      {"hteamsel", TeamSel},
    {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig},    {"hconflogo", ConferenceLogo},
    {"hconflogobox", ConferenceColour}, {"aconfname", ConferenceName}, {"confcolor", ConferenceColour},
    {"hconfsel", ConferenceSel},      {"portrait", Portrait},          {"coachSelect", CoachSelect},
    {"coachLogo", CoachLogo},         {"currentUser", CurrentUser},    {"username", UserName},
    {"title", Title},                 {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Events

void Enter(ShellObject*)
{
    gs_state.focusedRow = LEGACYSETUP_ROW_TEAM;
    gs_state.pulse = kLegacySetupPulseHigh;
    gs_state.pulseFalling = 1;
    if (TeamRecord* team = Roster_GetTeam(UserTeam()))
        Show(team);
    else
        Game_DebugPrintf("ShLegacySetup.c warning: gs_pTeam == NULL!\n");
    ShLegacySetup_Init();
    if (gs_state.startList)
        TakeFromStartList();
    else if (TournamentConferenceFixed())
        TakeFromConference(ShTournamentBracket_GetConference());
    else
        TakeNextFreeId();
    NameUserAfterCoach();
}

void Update(ShellObject*)
{
    FrontEnd_StepPulse(&gs_state.pulse, &gs_state.pulseFalling, kLegacySetupPulseLow, kLegacySetupPulseHigh,
                       kLegacySetupPulseStep);
    ShellScreen* screen = &g_ShLegacySetupScreen;
    Shell_BlendScreenColor(screen, FrontEnd_GetTeamColorA(ShownId(), 255));
    const uint32_t colour = Shell_GetScreenColor(screen);
    Shell_SetProfileColor(colour);
    Shell_SetBackgroundColor(colour);
}

bool IsFirstUserAtCareerStart() { return FrontEnd_GetCareerPhase() == 0 && User() == 0; }

// The help and the info bar of the later users lack the way back.
void BecameTop(ShellObject*)
{
    FrontEnd_SetUserSwitchLocked(1);
    if (!IsFirstUserAtCareerStart()) {
        Shell_SetHelpVariant("b");
        Shell_SetInfoBarVariant("b");
    }
}

void StoppedBeingTop(ShellObject*)
{
    Shell_SetHelpVariant(nullptr);
    Shell_SetInfoBarVariant(nullptr);
}

// A career's fresh coach: the seasons, last season's record and the career
// record cleared.
void ClearCareerCounters(CoachRecord* coach)
{
    coach->seasonsCoached = 0;
    coach->seasonsHere = 0;
    coach->lastWins = 0;
    coach->lastLosses = 0;
    coach->careerWins = 0;
    coach->careerLosses = 0;
}

void Confirm(ShellObject* shell, int32_t controller)
{
    if (ShLegacySetup_IsTeamTaken()) {
        Shell_RunMessageBox(&g_DialogLayoutWide, u"This team was already selected.", g_DialogButtonsOk, nullptr, 0,
                            0, controller, 0.0f);
        return;
    }
    const int team = UserTeam();
    if (team != gs_state.entryTeam && Coach_GetRecord(team)) {
        if (FrontEnd_GetCareerPhase() == 0) {
            if (CoachRecord* coach = Coach_GetCoach(team))
                ClearCareerCounters(coach);
            Game_SaveSideStrategySettings();
        } else {
            Coach_MoveUserCoach(gs_state.entryTeam, team);
        }
    }
    Shell_GotoScreen(shell, SCREEN_COACH_PROFILE);
}

void StepCoach(int step)
{
    int32_t coach = FrontEnd_GetUserCoach(User());
    Shell_WrapAdd(&coach, step, kFrontEndFirstUserCoachId, kFrontEndLastUserCoachId, 1);
    FrontEnd_SetUserCoach(User(), coach);
}

TeamRecord* StepTeam(bool forward)
{
    if (gs_state.startList) {
        gs_state.startListAt =
            (gs_state.startListAt + (forward ? 1 : kLegacyStartTeamCount - 1)) % kLegacyStartTeamCount;
        if (TeamRecord* team = Roster_GetTeam(g_LegacyStartTeams[gs_state.startListAt]))
            Show(team);
    } else if (gs_state.conference == kLegacySetupAllTeams) {
        const int id = ShownId();
        for (int at = 0; at < kFrontEndSortedTeams; ++at) {
            if (g_TeamsByName[at] != id)
                continue;
            const int next = (at + (forward ? 1 : kFrontEndSortedTeams - 1)) % kFrontEndSortedTeams;
            if (TeamRecord* team = Roster_FindTeamById(g_TeamsByName[next]))
                gs_state.team = team;
            break;
        }
    } else {
        TeamRecord* team = forward ? Roster_NextTeamInConference(gs_state.team, gs_state.conference)
                                   : Roster_PrevTeamInConference(gs_state.team, gs_state.conference);
        if (team)
            gs_state.team = team;
    }
    MakeUserTeam();
    NameUserAfterCoach();
    return gs_state.team;
}

void StepConference(bool forward)
{
    if (TournamentConferenceFixed())
        return;
    const int values = kLegacySetupAllTeams + 1;
    gs_state.conference = (gs_state.conference + (forward ? 1 : values - 1)) % values;
    TeamRecord* team = gs_state.conference == kLegacySetupAllTeams
                           ? Roster_FindTeamById(g_TeamsByName[0])
                           : Roster_NextTeamInConference(nullptr, gs_state.conference);
    // A conference without teams keeps the team shown.
    if (team)
        gs_state.team = team;
    MakeUserTeam();
}

void Step(bool forward)
{
    switch (gs_state.focusedRow) {
    case LEGACYSETUP_ROW_CONFERENCE:
        Shell_SetScreenFadeTime(&g_ShLegacySetupScreen, 0.0f);
        if (forward)
            ShLegacySetup_NextConference();
        else
            ShLegacySetup_PrevConference();
        break;
    case LEGACYSETUP_ROW_TEAM:
        Shell_SetScreenFadeTime(&g_ShLegacySetupScreen, 0.0f);
        StepTeam(forward);
        break;
    case LEGACYSETUP_ROW_COACH: StepCoach(forward ? 1 : -1); break;
    default: break;
    }
    Snd_PlayMenuSound(forward ? AUDIO_EVENT_MENU_INC_ITEM : AUDIO_EVENT_MENU_DEC_ITEM);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, BecameTop},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, StoppedBeingTop},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Update},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShLegacySetup_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

LegacySetupState* ShLegacySetup_GetState() { return &gs_state; }

void ShLegacySetup_Init()
{
    Shell_SetLayerCallBacks(&g_ShLegacySetupScreen, kLayers);
    gs_state.startList = 0;
    gs_state.entryTeam = UserTeam();
    if (FrontEnd_GetCareerPhase() == 0) {
        gs_state.entryTeam = -1;
        if (FrontEnd_GetGameMode() == kFrontEndModeLegacyB) {
            gs_state.startList = 1;
            gs_state.startListAt = 0;
        }
    }
}

int ShLegacySetup_IsTeamTaken()
{
    const int user = User();
    const int team = UserTeam();
    const int last = FrontEnd_GetCareerPhase() == 0 ? user : FrontEnd_GetUserCount();
    for (int u = 0; u < last; ++u)
        if (u != user && FrontEnd_GetUserTeam(u) == team)
            return 1;
    return 0;
}

TeamRecord* ShLegacySetup_NextTeam() { return StepTeam(true); }
TeamRecord* ShLegacySetup_PrevTeam() { return StepTeam(false); }
void ShLegacySetup_NextConference() { StepConference(true); }
void ShLegacySetup_PrevConference() { StepConference(false); }

void ShLegacySetup_HandleInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        if (gs_state.focusedRow > LEGACYSETUP_ROW_CONFERENCE &&
            !(gs_state.startList && gs_state.focusedRow == LEGACYSETUP_ROW_TEAM))
            --gs_state.focusedRow;
    } else if (repeat & kMenuPadAnyDown) {
        if (gs_state.focusedRow < LEGACYSETUP_ROW_COACH)
            ++gs_state.focusedRow;
    } else if (repeat & kMenuPadL1) {
        Step(false);
    } else if (repeat & kMenuPadR1) {
        Step(true);
    } else if ((pressed & kMenuPadCross) && gs_state.focusedRow == LEGACYSETUP_ROW_COACH) {
        ShNameEdit_SetUser(User());
        ShNameEdit_EditFirstName();
        Shell_GotoScreen(shell, SCREEN_PLAYER_NAME_EDIT);
    } else if (pressed & kMenuPadStart) {
        Confirm(shell, controller);
    } else if (pressed & kMenuPadTriangle) {
        if (IsFirstUserAtCareerStart())
            Shell_Back(shell);
    }
    if (gs_state.focusedRow < LEGACYSETUP_ROW_CONFERENCE || gs_state.focusedRow > LEGACYSETUP_ROW_COACH)
        gs_state.focusedRow = LEGACYSETUP_ROW_CONFERENCE;
}

const char* ShLegacySetup_GetTitle(int gameMode)
{
    switch (gameMode) {
    case kFrontEndModeSeason: return "seasonSETUP";
    case kFrontEndModeLegacy:
    case kFrontEndModeLegacyB: return "legacySETUP";
    case kFrontEndModeTournament: return "tournamentSETUP";
    default: return "UNKNOWN MODE!";
    }
}

ShellScreen g_ShLegacySetupScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_LEGACY_SETUP};
