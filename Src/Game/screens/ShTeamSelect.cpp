#include "Game/screens/ShTeamSelect.h"

#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/RosterRatings.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ShControllerSelect.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/sim/SimDriver.h"

namespace {

constexpr uint32_t kPadSelect = 1u << 0, kPadL2 = 1u << 8, kPadR2 = 1u << 9;
constexpr uint32_t kOpaqueWhite = 0x80ffffffu, kDimWhite = 0x69ffffffu;
// The two longest conference names are set against the screen's edge.
constexpr int kLongConferenceA = 18, kLongConferenceB = 28;
// The offence and defence rating categories of the roster's team averages.
constexpr int kCategoryDefence = 5, kCategoryOffence = 6;
constexpr int kGlyphL2 = 14, kGlyphR2 = 15;
constexpr int kChallengeLabelCentre = 329;
constexpr int kChallengeLabelDrop = 25;
constexpr int kChallengeLabelHeight = 16;
constexpr uint32_t kChallengeLabelBox = 0x40008080u, kChallengeLabelText = 0x80c0c0c0u;
constexpr float kChallengeLabelScale = 0.7f;
constexpr int kFourSlotLimit = 5;

TeamSelectState gs_state = {};

// Bar blocks: 0 home, 1 away.
int BarBlock(int side) { return side == TEAMSELECT_SIDE_HOME ? 0 : 1; }

int32_t IdOf(const TeamRecord* team) { return team ? team->id : 0; }

Ptr32<TeamRecord>& SideTeam(int side) { return side == TEAMSELECT_SIDE_HOME ? gs_state.homeTeam : gs_state.awayTeam; }
int32_t& SideId(int side) { return side == TEAMSELECT_SIDE_HOME ? gs_state.homeId : gs_state.awayId; }
int32_t& SideConference(int side)
{
    return side == TEAMSELECT_SIDE_HOME ? gs_state.homeConference : gs_state.awayConference;
}

void SetSideTeam(int side, TeamRecord* team)
{
    SideTeam(side) = team;
    SideId(side) = IdOf(team);
}

void RetargetBars() { TeamSelect_SetRatingTargets(gs_state.homeId, gs_state.awayId); }

uint32_t Draw32()
{
    return uint32_t(ZkRandom_Next(&g_GameRandom) & 0xffffffffu);
}

// The team of that index, stepped on while it may not be chosen.
TeamRecord* SelectableFrom(int index)
{
    TeamRecord* team = Roster_GetTeam(index);
    for (int guard = 0; team && guard < kTeamSelectRatedTeams && !Roster_IsTeamSelectable(Roster_GetTeamIndex(team));
         ++guard)
        team = Roster_GetNextSelectableTeam(team);
    return team;
}

// A roster's conference byte is outside data: one past the 32 conferences
// stands in the all-teams entry, so it never indexes past the memory.
int ConferenceOf(const TeamRecord* team)
{
    if (!team)
        return 0;
    return team->conference < kTeamSelectAllTeamsEntry ? int(team->conference) : kTeamSelectAllTeamsEntry;
}

// ---------------------------------------------------------------------------
// Layers

int LayerSide(const ShellLayer* layer)
{
    return layer && layer->customName && layer->customName[0] == 'h' ? TEAMSELECT_SIDE_HOME : TEAMSELECT_SIDE_AWAY;
}

uint32_t RowTint(int row, int side)
{
    return TeamSelect_IsRowHighlighted(row, side) ? kOpaqueWhite : kDimWhite;
}

void ConfLogoDraw(ShellLayer* layer)
{
    const int side = LayerSide(layer);
    FrontEnd_SetLayerConferenceLogoTinted(layer, SideConference(side), RowTint(TEAMSELECT_ROW_CONFERENCE, side));
}

void TeamLogoDraw(ShellLayer* layer)
{
    const int side = LayerSide(layer);
    if (SideTeam(side))
        FrontEnd_SetLayerTeamLogoTinted(layer, SideId(side), RowTint(TEAMSELECT_ROW_TEAM, side));
}

void ConfBoxDraw(ShellLayer* layer) { FrontEnd_SetLayerConferenceColor(layer, SideConference(LayerSide(layer))); }

void TeamBoxDraw(ShellLayer* layer)
{
    const int side = LayerSide(layer);
    if (SideTeam(side))
        FrontEnd_SetLayerTeamColor(layer, SideId(side));
}

void ConfNameDraw(ShellLayer* layer)
{
    const int side = LayerSide(layer);
    TeamSelect_DrawConferenceName(layer, SideConference(side), side);
}

void TeamNameDraw(ShellLayer* layer)
{
    const int side = LayerSide(layer);
    if (SideTeam(side))
        FrontEnd_DrawTeamName(layer, SideId(side), 0, 0);
}

void HomeArenaDraw(ShellLayer* layer)
{
    const TeamRecord* home = gs_state.homeTeam;
    const ArenaRecord* arena = home ? home->arena.Get() : nullptr;
    if (arena && arena->name)
        TeamSelect_DrawUpperWideText(layer, arena->name);
}

// "ctrl1".."ctrl4" and "8ctrl1".."8ctrl8": the digit after "ctrl" is the slot.
void ControllerSlotDraw(ShellLayer* layer)
{
    const char* name = layer->customName;
    const bool eight = name[0] == '8';
    if (eight != (gs_state.presentCount >= kFourSlotLimit))
        return;
    TeamSelect_DrawControllerSlot(layer, name[eight ? 5 : 4] - '1');
}

void SelDraw(ShellLayer* layer)
{
    const char* name = layer->customName;
    const int row = name[1] == 'c' ? TEAMSELECT_ROW_CONFERENCE : TEAMSELECT_ROW_TEAM;
    if (TeamSelect_IsRowHighlighted(row, LayerSide(layer)))
        TeamSelect_DrawPulse(layer);
}

const ShellLayerCallBackEntry kTeamSelectLayers[] = {
    {"aconflogo", ConfLogoDraw},    {"hconflogo", ConfLogoDraw},    {"alogo", TeamLogoDraw},
    {"hlogo", TeamLogoDraw},        {"aconflogobox", ConfBoxDraw},  {"hconflogobox", ConfBoxDraw},
    {"ateamlogobox", TeamBoxDraw},  {"hteamlogobox", TeamBoxDraw},  {"aconfname", ConfNameDraw},
    {"hconfname", ConfNameDraw},    {"aname", TeamNameDraw},        {"hname", TeamNameDraw},
    {"homearena", HomeArenaDraw},   {"ctrl1", ControllerSlotDraw},  {"ctrl2", ControllerSlotDraw},
    {"ctrl3", ControllerSlotDraw},  {"ctrl4", ControllerSlotDraw},  {"8ctrl1", ControllerSlotDraw},
    {"8ctrl2", ControllerSlotDraw}, {"8ctrl3", ControllerSlotDraw}, {"8ctrl4", ControllerSlotDraw},
    {"8ctrl5", ControllerSlotDraw}, {"8ctrl6", ControllerSlotDraw}, {"8ctrl7", ControllerSlotDraw},
    {"8ctrl8", ControllerSlotDraw}, {"aconfsel", SelDraw},          {"hconfsel", SelDraw},
    {"ateamsel", SelDraw},          {"hteamsel", SelDraw},          {"defa", TeamSelect_DrawRatingBar},
    {"offa", TeamSelect_DrawRatingBar},              {"ovra", TeamSelect_DrawRatingBar},              {"defh", TeamSelect_DrawRatingBar},
    {"offh", TeamSelect_DrawRatingBar},              {"ovrh", TeamSelect_DrawRatingBar},              {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Input

bool UserTakenByOther(int controller, int user)
{
    for (int c = 0; c < kTeamSelectControllers; ++c)
        if (c != controller && FrontEnd_GetModeServices().getControllerUser(c) == user)
            return true;
    return false;
}

// Steps the controller's challenge user through none, 0..count-1, skipping
// the users other slots have.
void StepChallengeUser(int controller, int step)
{
    const int count = FrontEnd_GetModeServices().getChallengeUserCount();
    if (count <= 0)
        return;
    int user = FrontEnd_GetModeServices().getControllerUser(controller);
    for (int guard = 0; guard <= count; ++guard) {
        // -1 (none) sits between count-1 and 0.
        user = (user + 1 + step + (count + 1)) % (count + 1) - 1;
        if (user == -1 || !UserTakenByOther(controller, user))
            break;
    }
    FrontEnd_GetModeServices().setControllerUser(controller, user);
}

TeamRecord* StepTeam(TeamRecord* team, int side, bool forward)
{
    if (SideConference(side) == kTeamSelectAllTeamsEntry) {
        int at = 0;
        while (at < kTeamSelectSortedTeams && g_TeamsByName[at] != SideId(side))
            ++at;
        if (at < kTeamSelectSortedTeams) {
            SideId(side) = g_TeamsByName[(at + (forward ? 1 : kTeamSelectSortedTeams - 1)) % kTeamSelectSortedTeams];
            team = Roster_FindTeamById(SideId(side));
        }
    } else {
        team = forward ? Roster_NextTeamInConference(team, SideConference(side))
                       : Roster_PrevTeamInConference(team, SideConference(side));
    }
    Snd_PlayMenuSound(forward ? AUDIO_EVENT_MENU_INC_ITEM : AUDIO_EVENT_MENU_DEC_ITEM);
    return team;
}

TeamRecord* StepConference(int side, int step)
{
    int32_t& conference = SideConference(side);
    int32_t* memory = gs_state.conferenceMemory[side];
    memory[conference] = SideId(side);
    conference = (conference + step + kTeamSelectConferenceEntries) % kTeamSelectConferenceEntries;
    TeamRecord* team = Roster_FindTeamById(memory[conference]);
    SetSideTeam(side, team);
    return team;
}

void FillConferenceMemory()
{
    for (int side = 0; side < 2; ++side) {
        for (int c = 0; c < kTeamSelectAllTeamsEntry; ++c)
            gs_state.conferenceMemory[side][c] = IdOf(Roster_NextTeamInConference(nullptr, c));
        gs_state.conferenceMemory[side][kTeamSelectAllTeamsEntry] = g_TeamsByName[0];
        gs_state.conferenceMemory[side][SideConference(side)] = SideId(side);
    }
    gs_state.memoryFilled = 1;
}

void StepPulse()
{
    FrontEnd_StepPulse(&gs_state.pulse, &gs_state.pulseFalling, kTeamSelectPulseLow, kTeamSelectPulseHigh,
                       kTeamSelectPulseStep);
}

const ShellEventEntry kTeamSelectEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, TeamSelect_OnEnter},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, TeamSelect_OnDeactivate},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, TeamSelect_OnUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

const uint32_t kTeamSelectAllTeamsButtons = kPadSelect | kPadL2 | kPadR2;

TeamSelectState* TeamSelect_GetState() { return &gs_state; }

// ---------------------------------------------------------------------------
// Events

void TeamSelect_OnEnter(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShTeamSelectScreen, kTeamSelectLayers);
    for (int c = 0; c < kTeamSelectControllers; ++c)
        TeamSelect_ResetController(c);
    SetSideTeam(TEAMSELECT_SIDE_AWAY, Settings_GetAwayTeam());
    SetSideTeam(TEAMSELECT_SIDE_HOME, Settings_GetHomeTeam());
    gs_state.awayConference = ConferenceOf(gs_state.awayTeam);
    gs_state.homeConference = ConferenceOf(gs_state.homeTeam);
    gs_state.rowFocus[0] = gs_state.rowFocus[1] = TEAMSELECT_ROW_TEAM;
    gs_state.pulse = kTeamSelectPulseHigh;
    gs_state.playersPerSide = FrontEnd_GetPlayersPerSide();
    TeamSelect_PrepareRatings();
    if (!gs_state.memoryFilled)
        FillConferenceMemory();
    RetargetBars();
}

void TeamSelect_OnDeactivate(ShellObject*) { TeamSelect_InvalidateRatings(); }

void TeamSelect_OnUpdate(ShellObject* shell)
{
    for (int c = 0; c < kTeamSelectControllers; ++c)
        gs_state.present[c] = -1;
    gs_state.presentCount = 0;
    for (int c = 0; c < kTeamSelectControllers; ++c) {
        TeamRecord* team = nullptr;
        const int side = TeamSelect_GetControllerTeamSide(c);
        if (gs_state.slide[c] == TEAMSELECT_SLIDE_REST && side != TEAMSELECT_SIDE_NONE)
            team = SideTeam(side);
        if (!Input_IsPresent(c, 0)) {
            TeamSelect_ResetController(c);
            continue;
        }
        gs_state.present[gs_state.presentCount++] = c;
        Settings_SetControllerColor(c, Settings_GetDefaultControllerColor(c));
        if (!Shell_IsHelpOpen() && !TeamSelect_HandleController(shell, c, &team))
            return;
        TeamSelect_AdvanceIcon(&gs_state, c);
        const int now = TeamSelect_GetControllerTeamSide(c);
        if (team && now != TEAMSELECT_SIDE_NONE) {
            SetSideTeam(now, team);
            RetargetBars();
        }
    }
    StepPulse();
    TeamSelect_GlideRatings();
    TeamSelect_RecountSides(&gs_state);
}

int TeamSelect_HandleController(ShellObject* shell, int controller, TeamRecord** team)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const int side = TeamSelect_GetControllerTeamSide(controller);
    const bool onSide = side != TEAMSELECT_SIDE_NONE;
    const bool atRest = gs_state.slide[controller] == TEAMSELECT_SLIDE_REST;
    if (repeat == kTeamSelectAllTeamsButtons) {
        g_AllTeamsSelectable = 1;
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
    } else if (pressed & kShellButtonLeft) {
        TeamSelect_MoveIcon(&gs_state, controller, TEAMSELECT_SLIDE_LEFT);
    } else if (pressed & kShellButtonRight) {
        TeamSelect_MoveIcon(&gs_state, controller, TEAMSELECT_SLIDE_RIGHT);
    } else if (pressed & kShellButtonUp) {
        gs_state.pulse = kTeamSelectPulseHigh;
        if (onSide)
            gs_state.rowFocus[side] = TEAMSELECT_ROW_TEAM;
    } else if (pressed & kShellButtonDown) {
        gs_state.pulse = kTeamSelectPulseHigh;
        if (onSide)
            gs_state.rowFocus[side] = TEAMSELECT_ROW_CONFERENCE;
    } else if (repeat & (kMenuPadL1 | kMenuPadR1)) {
        const bool forward = (repeat & kMenuPadL1) == 0;
        if (!onSide)
            return 1;
        if (gs_state.rowFocus[side] == TEAMSELECT_ROW_TEAM) {
            if (*team)
                *team = forward ? TeamSelect_NextTeam(*team, side) : TeamSelect_PrevTeam(*team, side);
        } else {
            *team = forward ? TeamSelect_NextConference(side) : TeamSelect_PrevConference(side);
        }
    } else if (pressed & kMenuPadCircle) {
        if (onSide)
            TeamSelect_RandomTeam(side);
        else
            TeamSelect_RandomMatchup();
        RetargetBars();
        *team = nullptr;
    } else if (repeat & (kPadL2 | kPadR2)) {
        if (FrontEnd_GetModeServices().isChallengeEnabled() && atRest && onSide)
            StepChallengeUser(controller, (repeat & kPadL2) ? -1 : 1);
    } else if (pressed & kMenuPadStart) {
        return TeamSelect_Confirm(shell);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
    return 1;
}

int TeamSelect_GetControllerTeamSide(int controller)
{
    if (controller < 0 || controller >= kTeamSelectControllers)
        return TEAMSELECT_SIDE_NONE;
    return TeamSelect_SideOfTarget(gs_state.iconTarget[controller]);
}

int TeamSelect_SideOfTarget(int target)
{
    switch (target) {
    case kTeamSelectIconLeft: return TEAMSELECT_SIDE_AWAY;
    case kTeamSelectIconRight: return TEAMSELECT_SIDE_HOME;
    case 0: return TEAMSELECT_SIDE_NONE;
    default:
        Game_DebugPrintf("TeamSelect warning: Unknown team type %d\n", target);
        return TEAMSELECT_SIDE_NONE;
    }
}

int TeamSelect_IsRowHighlighted(int row, int side)
{
    if (side != TEAMSELECT_SIDE_AWAY && side != TEAMSELECT_SIDE_HOME)
        return 0;
    if (gs_state.rowFocus[side] != row)
        return 0;
    const int target = side == TEAMSELECT_SIDE_HOME ? kTeamSelectIconRight : kTeamSelectIconLeft;
    for (int c = 0; c < kTeamSelectControllers; ++c)
        if (gs_state.iconTarget[c] == target)
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Team choice

TeamRecord* TeamSelect_NextConference(int side) { return StepConference(side, 1); }
TeamRecord* TeamSelect_PrevConference(int side) { return StepConference(side, -1); }
TeamRecord* TeamSelect_NextTeam(TeamRecord* team, int side) { return StepTeam(team, side, true); }
TeamRecord* TeamSelect_PrevTeam(TeamRecord* team, int side) { return StepTeam(team, side, false); }

void TeamSelect_RandomMatchup()
{
    const uint32_t h = Draw32() % kTeamSelectSortedTeams;
    uint32_t a = Draw32() % (kTeamSelectSortedTeams - 1);
    if (a == h)
        ++a;
    TeamRecord* home = SelectableFrom(int(h));
    // An advance onto the home team goes one further; a team that needs no
    // advance may still be the home team the home advance reached.
    TeamRecord* away = Roster_GetTeam(int(a));
    for (int guard = 0; away && guard < kTeamSelectRatedTeams && !Roster_IsTeamSelectable(Roster_GetTeamIndex(away));
         ++guard) {
        away = Roster_GetNextSelectableTeam(away);
        if (away && home && away->id == home->id)
            away = Roster_GetNextSelectableTeam(away);
    }
    SetSideTeam(TEAMSELECT_SIDE_HOME, home);
    SetSideTeam(TEAMSELECT_SIDE_AWAY, away);
    gs_state.homeConference = ConferenceOf(home);
    gs_state.awayConference = ConferenceOf(away);
}

void TeamSelect_RandomTeam(int side)
{
    if (side != TEAMSELECT_SIDE_AWAY && side != TEAMSELECT_SIDE_HOME)
        return;
    TeamRecord* team = SelectableFrom(int(Draw32() % kTeamSelectSortedTeams));
    SetSideTeam(side, team);
    SideConference(side) = ConferenceOf(team);
}

// ---------------------------------------------------------------------------
// Rating bars

void TeamSelect_PrepareRatings()
{
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 3; ++k)
            gs_state.ratingTarget[b][k] = gs_state.ratingShown[b][k] = 0.0f;
    if (gs_state.cacheValid)
        return;
    gs_state.cacheValid = 1;
    const float offLow = Player_GetCategoryMin(kCategoryOffence), offHigh = Player_GetCategoryMax(kCategoryOffence);
    const float defLow = Player_GetCategoryMin(kCategoryDefence), defHigh = Player_GetCategoryMax(kCategoryDefence);
    for (int t = 0; t < kTeamSelectRatedTeams; ++t) {
        const TeamRecord* team = Roster_GetTeam(t);
        gs_state.ratingCache[t][0] = team ? Team_GetCategoryAverage(team, kCategoryOffence, offLow, offHigh) : 0.0f;
        gs_state.ratingCache[t][1] = team ? Team_GetCategoryAverage(team, kCategoryDefence, defLow, defHigh) : 0.0f;
    }
}

void TeamSelect_SetRatingTargets(int homeId, int awayId)
{
    const int ids[2] = {homeId, awayId};
    for (int b = 0; b < 2; ++b) {
        // Custom teams and bad ids have no cache entry: their bars stay empty.
        const bool known = ids[b] >= 0 && ids[b] < kTeamSelectRatedTeams;
        const float offence = known ? gs_state.ratingCache[ids[b]][0] : 0.0f;
        const float defence = known ? gs_state.ratingCache[ids[b]][1] : 0.0f;
        gs_state.ratingTarget[b][TEAMSELECT_RATING_DEFENCE] = defence;
        gs_state.ratingTarget[b][TEAMSELECT_RATING_OFFENCE] = offence;
        gs_state.ratingTarget[b][TEAMSELECT_RATING_OVERALL] = (offence + defence) / 2.0f;
    }
}

void TeamSelect_GlideRatings()
{
    const ShellObject* shell = Shell_GetShell();
    const float step = shell ? shell->frameTime : 0.0f;
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < 3; ++k) {
            float& shown = gs_state.ratingShown[b][k];
            const float target = gs_state.ratingTarget[b][k];
            if (shown < target)
                shown = shown + step > target ? target : shown + step;
            else if (shown > target)
                shown = shown - step < target ? target : shown - step;
        }
}

float TeamSelect_GetRating(int side, int kind)
{
    if (kind < 0 || kind > TEAMSELECT_RATING_OVERALL)
        return 0.0f;
    return gs_state.ratingShown[BarBlock(side)][kind];
}

void TeamSelect_InvalidateRatings() { gs_state.cacheValid = 0; }

// ---------------------------------------------------------------------------
// Helpers of the update and the layers

void TeamSelect_ResetController(int controller)
{
    if (controller < 0 || controller >= kTeamSelectControllers)
        return;
    gs_state.iconOffset[controller] = 0;
    gs_state.iconTarget[controller] = 0;
    gs_state.slide[controller] = TEAMSELECT_SLIDE_REST;
    Settings_SetControllerSide(controller, 0);
    if (FrontEnd_GetModeServices().isChallengeEnabled())
        FrontEnd_GetModeServices().setControllerUser(controller, -1);
}

void TeamSelect_DrawControllerSlot(ShellLayer* layer, int slot)
{
    if (!layer || !layer->texture || slot < 0 || slot >= kTeamSelectControllers)
        return;
    const int controller = gs_state.present[slot];
    FrontEnd_DrawControllerSlotIcon(layer, slot, controller >= 0,
                                    controller >= 0 ? float(gs_state.iconOffset[controller]) : 0.0f);
    if (controller < 0)
        return;
    if (FrontEnd_GetModeServices().isChallengeEnabled())
        TeamSelect_DrawChallengeUser(layer, controller);
}

void TeamSelect_DrawChallengeUser(ShellLayer* layer, int controller)
{
    if (!layer || controller < 0 || controller >= kTeamSelectControllers)
        return;
    if (gs_state.slide[controller] != TEAMSELECT_SLIDE_REST)
        return;
    if (gs_state.iconOffset[controller] == 0) {
        FrontEnd_GetModeServices().setControllerUser(controller, -1);
        return;
    }
    const char* name = FrontEnd_GetModeServices().getChallengeUserName(
        FrontEnd_GetModeServices().getControllerUser(controller));
    const char* text = name ? name : "Select User";
    ZkFont* font = static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "help"));
    if (!font)
        return;
    ZkTextState state;
    ZkText_Init(&state);
    ZkText_SetFont(&state, font);
    const int width = ZkText_GetWidth(&state, text) + Shell_GetButtonGlyphWidth(kGlyphR2) +
                      Shell_GetButtonGlyphWidth(kGlyphL2) + 6;
    const int x0 = kChallengeLabelCentre - width / 2;
    const int y0 = int(layer->topLeft[1]) + kChallengeLabelDrop;
    Shell_DrawPixelRect(x0, y0, x0 + width, y0 + kChallengeLabelHeight, kChallengeLabelBox);
    Shell_DrawButtonGlyph(kGlyphL2, float(x0),
                          float(y0 + (kChallengeLabelHeight - Shell_GetButtonGlyphHeight(kGlyphL2)) / 2));
    Shell_DrawButtonGlyph(kGlyphR2, float(x0 + width - Shell_GetButtonGlyphWidth(kGlyphR2)),
                          float(y0 + (kChallengeLabelHeight - Shell_GetButtonGlyphHeight(kGlyphR2)) / 2));
    Shell_DrawTextCentered(text, float(x0 + width / 2), float(y0), kChallengeLabelText, font, kChallengeLabelScale);
}

void TeamSelect_DrawPulse(ShellLayer* layer)
{
    if (!layer)
        return;
    const uint32_t alpha = uint32_t((gs_state.pulse + 1) / 2);
    Shell_DrawLayerTexture(layer, nullptr, nullptr, 0x00ffffffu | alpha << 24);
}

void TeamSelect_DrawUpperWideText(ShellLayer* layer, const ZkWChar* text) { FrontEnd_DrawWideText(layer, text, 1); }

// ---------------------------------------------------------------------------
// The controllers' icons and the sides' layers, shared with the career's side
// select

// A side gives up one of its controllers, or the centre gives one to a side
// that has room; sliding back is always allowed.
void TeamSelect_MoveIcon(TeamSelectState* state, int controller, int direction)
{
    if (!state || controller < 0 || controller >= kTeamSelectControllers)
        return;
    int32_t& offset = state->iconOffset[controller];
    const bool left = direction == TEAMSELECT_SLIDE_LEFT;
    if (left ? offset > 0 : offset < 0) {
        state->iconTarget[controller] = 0;
        state->slide[controller] = direction;
        Settings_SetControllerSide(controller, 0);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
        --(left ? state->homeCount : state->awayCount);
    } else if (offset == 0 && (left ? state->awayCount : state->homeCount) < state->playersPerSide) {
        state->iconTarget[controller] = left ? kTeamSelectIconLeft : kTeamSelectIconRight;
        state->slide[controller] = direction;
        state->pulse = kTeamSelectPulseHigh;
        Settings_SetControllerSide(controller, left ? 2 : 1);
        Snd_PlayMenuSound(AUDIO_EVENT_MENU_MOVE_CURSOR);
        ++(left ? state->awayCount : state->homeCount);
    }
}

void TeamSelect_AdvanceIcon(TeamSelectState* state, int controller)
{
    if (!state || controller < 0 || controller >= kTeamSelectControllers)
        return;
    int32_t& offset = state->iconOffset[controller];
    const int target = state->iconTarget[controller];
    if (state->slide[controller] == TEAMSELECT_SLIDE_LEFT) {
        offset -= kTeamSelectIconStep;
        if (offset < target) {
            offset = target;
            state->slide[controller] = TEAMSELECT_SLIDE_REST;
        }
    } else if (state->slide[controller] == TEAMSELECT_SLIDE_RIGHT) {
        offset += kTeamSelectIconStep;
        if (offset > target) {
            offset = target;
            state->slide[controller] = TEAMSELECT_SLIDE_REST;
        }
    }
}

void TeamSelect_RecountSides(TeamSelectState* state)
{
    state->homeCount = state->awayCount = 0;
    for (int c = 0; c < kTeamSelectControllers; ++c) {
        const int32_t side = Settings_GetControllerSide(c);
        state->homeCount += side == 1;
        state->awayCount += side == 2;
    }
}

void TeamSelect_DrawConferenceName(ShellLayer* layer, int conference, int side)
{
    if (!layer)
        return;
    if (conference == kLongConferenceA || conference == kLongConferenceB)
        layer->justification = side == TEAMSELECT_SIDE_HOME ? SHELL_JUSTIFY_RIGHT : SHELL_JUSTIFY_LEFT;
    else
        layer->justification = SHELL_JUSTIFY_CENTRE;
    FrontEnd_DrawConferenceName(layer, conference, 0);
}

// "defa", "offa", "ovra", "defh", "offh", "ovrh".
void TeamSelect_DrawRatingBar(ShellLayer* layer)
{
    if (!layer || !layer->customName)
        return;
    const char* name = layer->customName;
    const int side = name[3] == 'h' ? TEAMSELECT_SIDE_HOME : TEAMSELECT_SIDE_AWAY;
    const int kind = name[0] == 'd' ? TEAMSELECT_RATING_DEFENCE
                     : name[1] == 'f' ? TEAMSELECT_RATING_OFFENCE
                                      : TEAMSELECT_RATING_OVERALL;
    float tl[3] = {layer->topLeft[0], layer->topLeft[1], 0.0f};
    float br[3] = {layer->bottomRight[0], layer->bottomRight[1], 0.0f};
    Shell_DrawMeter(tl, br, TeamSelect_GetRating(side, kind));
}

// ---------------------------------------------------------------------------
// Confirm

int TeamSelect_WriteGameSettings()
{
    const int mode = FrontEnd_GetGameMode();
    GameSettings& settings = g_GameSettings;
    switch (mode) {
    case kFrontEndModeNone:
    case kFrontEndModeExhibition:
    case kFrontEndModeNetwork:
        if (FrontEnd_GetModeServices().isChallengeEnabled() && !FrontEnd_GetModeServices().checkChallengeBeforeGame())
            return 0;
        settings.GameType = kGameTypeExhibition;
        Settings_SetGameOccasion(0);
        return 1;
    case kFrontEndModeLegacy:
    case kFrontEndModeLegacyB:
        settings.GameType = kGameTypeSeason;
        return 1;
    case kFrontEndModeGymRat: {
        int32_t* saved = FrontEnd_GetSavedRuleSettings();
        saved[0] = settings.GameType;
        saved[1] = settings.RuleFoulOut;
        saved[2] = settings.OptInjuries;
        saved[3] = settings.OptPlayerEnergy;
        settings.GameType = kGameTypeRidOva;
        settings.RuleFoulOut = 0;
        settings.OptInjuries = 0;
        settings.OptPlayerEnergy = 0;
        Settings_SetGameOccasion(0);
        g_PregameSeqActive = 0;
        return 1;
    }
    default:
        break;
    }
    if (mode < kFrontEndModePractice || mode >= kFrontEndModeTournament)
        return 0;
    static const int32_t kPracticeKinds[] = {0, 1, 2, 0, 0};
    settings.GameType = kGameTypePractice;
    settings.OptPracticeKind = kPracticeKinds[mode - kFrontEndModePractice];
    Settings_SetGameOccasion(0);
    return 1;
}

int TeamSelect_Confirm(ShellObject*)
{
    if (!TeamSelect_WriteGameSettings())
        return 0;
    TeamRecord* home = gs_state.homeTeam;
    Settings_SetAwayTeam(gs_state.awayTeam);
    Settings_SetHomeTeam(home);
    Settings_SetArena(home ? home->arena.Get() : nullptr);
    g_GameFrontEndActive = 0;
    Game_FlowPush(&g_GameFlow, &g_InGameScreen);
    return 0;
}

ShellScreen g_ShTeamSelectScreen = {kTeamSelectEvents, Shell_DefaultScreenCallBack, SCREEN_TEAM_SELECT};
