// Screen 245: the post-season's hub. In season and Legacy careers it runs the
// users' conference tournaments one after another (phase 2), simulates the
// others behind a meter and starts the national tournament (phase 3); in
// tournament mode it runs the one tournament chosen at the game-mode screen.
// Below it, the four small tournament menus 248, 249, 244 and 246.
#include "Game/career_screens/ShTournamentHub.h"

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Rpi.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/audio/Music.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/career_screens/SeasonStats.h"
#include "Game/career_screens/ShSeasonMenu.h"
#include "Game/career_screens/ShTournamentBracket.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkres.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTitleMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMeter.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"

namespace {

constexpr int kPhaseConference = 2;
constexpr int kPhaseNational = 3;
constexpr int kNoConference = -1;
constexpr int kConferenceWithoutTourneyA = 13;
constexpr int kConferenceWithoutTourneyB = 14;
constexpr int kFinalRound = 5;
constexpr int kSimInfoBarY = 400;
constexpr uint32_t kSimShade = 0x550a0000u;
constexpr uint32_t kSimBand = 0x5a000000u;
constexpr uint32_t kItemHighlighted = 0x80ffffffu;
constexpr uint32_t kItemEnabled = 0x80c8c8c8u;
constexpr uint32_t kItemDisabled = 0x80828282u;

// The hub's state between events. conferences fills from the front and holds -1 in free slots.
// startRound is the round the current tournament began in, and underway is 1 once the first game
// of that round has been played; the menus below the hub enable their statistics items by it.
struct TourneyHubState {
    int32_t conferences[kTourneyHubMaxConferences];
    int32_t count;
    int32_t simulating;
    float progress;
    int32_t startRound;
    int32_t underway;
};

TourneyHubState s_hub = {{kNoConference, kNoConference, kNoConference, kNoConference}, 0, 0, 0.0f, 0, 0};
ShellMeter s_meter = {0, 0, 0, 0, 0.0f, nullptr, nullptr};

// The last target is 0 because HubAct returns before reading it, and the first is likewise
// replaced by the bracket screen of the current phase. OnTop rewrites the third on each activation
// according to the game mode.
SeasonMenu gs_hub = {&g_ShTourneyHubScreen, 0, kTourneyHubOptions, {1, 1, 1, 1, 1, 1},
                     {SCREEN_SEASON_SCHEDULE, SCREEN_MENU_251, SCREEN_TOURNEY_MENU_246, SCREEN_OPTIONS,
                      SCREEN_MEMCARD_800, 0}};
SeasonMenu gs_menu248 = {&g_ShTourneyMenu248Screen, 0, 5, {1, 1, 1, 1, 1},
                         {SCREEN_TOURNEY_MENU_249, SCREEN_TOURNEY_MENU_244, SCREEN_LEADERS, SCREEN_POLLS,
                          SCREEN_TOURNEY_RECAP}};
SeasonMenu gs_menu249 = {&g_ShTourneyMenu249Screen, 0, 2, {1, 1}, {SCREEN_SEASON_TEAM_STATS, SCREEN_SEASON_PLAYER_STATS}};
SeasonMenu gs_menu244 = {&g_ShTourneyMenu244Screen, 0, 3, {1, 1, 1},
                         {SCREEN_SEASON_TEAM_STATS, SCREEN_SEASON_PLAYER_STATS, SCREEN_CONFERENCE_STANDINGS}};
// The table describes the five-item form. In tournament mode Enter246 cuts the count to 4 and
// Target246 sends the fourth item to the recap instead of the polls.
SeasonMenu gs_menu246 = {&g_ShTourneyMenu246Screen, 0, 5, {1, 1, 1, 1, 1},
                         {SCREEN_SEASON_TEAM_STATS, SCREEN_SEASON_PLAYER_STATS, SCREEN_LEADERS, SCREEN_POLLS,
                          SCREEN_TOURNEY_RECAP}};

bool IsTournamentMode() { return FrontEnd_GetGameMode() == kFrontEndModeTournament; }

bool IsFinalPlayed() { return g_TourneyBracket && Tourney_GetGameState(kFinalRound, 0) == kTourneyGamePlayed; }

int ConferenceOfTeam(int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    return record ? int(record->conference) : kNoConference;
}

// ---------------------------------------------------------------------------
// Layers

template <SeasonMenu& M>
constexpr auto Sel = ShSeasonMenu_SelLayer<M>;
template <SeasonMenu& M>
constexpr auto Item = ShSeasonMenu_ItemLayer<M>;
constexpr auto Subtitle = ShSeasonMenu_DrawSubtitle;
constexpr auto NickSidePanel = ShSeasonMenu_DrawNickSidePanel;
constexpr auto TeamLogoBig = ShSeasonMenu_DrawTeamLogoBig;

uint32_t ItemColour(const SeasonMenu& m, int item)
{
    // Disabled is tested before the cursor, so a disabled item under the cursor stays in the
    // disabled colour.
    return !m.enabled[item] ? kItemDisabled : item == m.cursor ? kItemHighlighted : kItemEnabled;
}

// 246's fourth item names what it opens in this mode.
void Item4Of246(ShellLayer* layer)
{
    if (layer)
        Shell_DrawLayerTextColor(layer, ShTourneyMenu_GetItem4Text(), ItemColour(gs_menu246, 3));
}

const ShellLayerCallBackEntry kHubLayers[] = {
    {"sel", Sel<gs_hub>},     {"item1", Item<gs_hub>}, {"item2", Item<gs_hub>}, {"item3", Item<gs_hub>},
    {"item4", Item<gs_hub>},  {"item5", Item<gs_hub>}, {"item6", Item<gs_hub>}, {"subtitle", Subtitle},
    {nullptr, nullptr},
};
const ShellLayerCallBackEntry k248Layers[] = {
    {"sel", Sel<gs_menu248>}, {"item1", Item<gs_menu248>}, {"item2", Item<gs_menu248>},
    {"item3", Item<gs_menu248>}, {"item4", Item<gs_menu248>}, {"item5", Item<gs_menu248>},
    {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig}, {nullptr, nullptr},
};
const ShellLayerCallBackEntry k249Layers[] = {
    {"sel", Sel<gs_menu249>}, {"item1", Item<gs_menu249>}, {"item2", Item<gs_menu249>},
    {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig}, {nullptr, nullptr},
};
const ShellLayerCallBackEntry k244Layers[] = {
    {"sel", Sel<gs_menu244>}, {"item1", Item<gs_menu244>}, {"item2", Item<gs_menu244>},
    {"item3", Item<gs_menu244>}, {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig},
    {nullptr, nullptr},
};
const ShellLayerCallBackEntry k246Layers[] = {
    {"sel", Sel<gs_menu246>}, {"item1", Item<gs_menu246>}, {"item2", Item<gs_menu246>},
    {"item3", Item<gs_menu246>}, {"item4", Item4Of246}, {"item5", Item<gs_menu246>},
    {"subtitle", Subtitle}, {"nicksidepanel", NickSidePanel}, {"teamlogoBig", TeamLogoBig},
    {nullptr, nullptr},
};

void BindHubLayers() { Shell_SetLayerCallBacks(&g_ShTourneyHubScreen, kHubLayers); }

// ---------------------------------------------------------------------------
// The hub

void BeginSimulation()
{
    // The phase moves to 3 before any game is simulated. When Update finishes and calls OnTop
    // again, this keeps OnTop out of the conference branch, where index == count would begin the
    // simulation afresh, and lets a pending start take the national path.
    FrontEnd_SetCareerPhase(kPhaseNational);
    Shell_SetInfoBarY(kSimInfoBarY);
    // From here Input ignores the pads, Draw paints the meter and Update does one simulation step
    // per call, until Update clears the flag.
    s_hub.simulating = 1;
    Shell_EnableHelp(0);
    ShTournamentBracket_BeginSimulateRemaining();
    ShellMeter_Init(&s_meter);
    ShellMeter_SetRect(&s_meter, 70, 230, 500, 20);
    ShellMeter_SetLabel(&s_meter, "simulating remaining tournaments",
                        static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "headingthin")));
    ShellMeter_SetFraction(&s_meter, 0.0f);
    s_hub.progress = 0.0f;
}

void StartPendingTournament()
{
    // Starts the tournament that was marked pending, national or conference by phase. Both paths
    // clear the pending mark, so returning to the hub does not start the same tournament twice.
    if (FrontEnd_GetCareerPhase() == kPhaseNational) {
        Rpi_Compute(1);
        ShTournamentBracket_StartTournament(kBracketNoConference, 1);
        ShOpeningRound_Reset();
        FrontEnd_SetTourneyStartPending(0);
        FrontEnd_SetRecapPending(1);
        // Read after the start, because it must be the round of the tournament just set up; OnTop
        // looks at game 0 of this round to decide whether play has begun.
        s_hub.startRound = Tourney_GetRound();
        return;
    }
    int conference = ShTournamentHub_GetCurrentConference();
    // A tournament-mode career whose users hold no listed conference still
    // runs the one chosen at the game-mode screen.
    if (conference < 0)
        conference = ShTournamentBracket_GetConference();
    if (conference < 0)
        return;
    ShTournamentBracket_SetConference(conference);
    ShTournamentBracket_StartTournament(conference, 0);
    ShTournamentBracket_PlaceUserTeams();
    FrontEnd_SetTourneyStartPending(0);
    s_hub.startRound = Tourney_GetRound();
    FrontEnd_SetRecapPending(1);
}

int HubAct(ShellObject* shell, int32_t controller, int item)
{
    // Answers the screen to open for an item. The bracket item goes by phase, 2 to the conference
    // bracket and 3 to the national one, and opens nothing in any other phase.
    switch (item) {
    case TOURNEYHUB_BRACKET: {
        const int phase = FrontEnd_GetCareerPhase();
        return phase == kPhaseConference ? SCREEN_CONF_BRACKET
               : phase == kPhaseNational ? SCREEN_NATIONAL_BRACKET
                                         : kSeasonMenuNoTarget;
    }
    case TOURNEYHUB_OPTIONS: FrontEnd_SetOptionsController(controller); break;
    case TOURNEYHUB_QUIT: FrontEnd_QuitCareer(shell, 1); return kSeasonMenuNoTarget;
    default: break;
    }
    return gs_hub.targets[item];
}

// ---------------------------------------------------------------------------
// The menu family

// CROSS opens an item (246 also takes START); TRIANGLE goes back.
void FamilyInput(ShellObject* shell, int32_t controller, SeasonMenu& m, int (*target)(int item), int acceptStart)
{
    // Moves react to held buttons as well, while opening and going back need a fresh press. The
    // chain below acts on one of them per call: up before down, and moving before opening or
    // leaving.
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    const uint32_t open = kMenuPadCross | (acceptStart ? kMenuPadStart : 0u);
    if (repeat & kMenuPadAnyUp) {
        ShSeasonMenu_Step(&m, -1);
        Snd_PlayMenuSound(1);
    } else if (repeat & kMenuPadAnyDown) {
        ShSeasonMenu_Step(&m, 1);
        Snd_PlayMenuSound(1);
    } else if (pressed & open) {
        // The cursor can rest on a disabled item: in tournament mode before the first game, Top246
        // places it on item 3 with that item off. target is called after these checks because it
        // can also switch the statistics mode.
        if (m.cursor >= 0 && m.cursor < m.count && m.enabled[m.cursor])
            Shell_GotoScreen(shell, target(m.cursor));
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

int Target248(int item)
{
    if (item == 2)
        SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    return gs_menu248.targets[item];
}
int Target249(int item)
{
    SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    return gs_menu249.targets[item];
}
int Target244(int item)
{
    // 249 and 244 both lead to the same team and player statistics screens; the mode set here is
    // what tells season figures from tournament figures.
    SeasonStats_SetMode(SEASONSTATS_MODE_SEASON);
    return gs_menu244.targets[item];
}
int Target246(int item)
{
    SeasonStats_SetMode(SEASONSTATS_MODE_TOURNAMENT);
    if (item == 3 && IsTournamentMode())
        return SCREEN_TOURNEY_RECAP;
    return gs_menu246.targets[item];
}

void Input248(ShellObject* shell, int32_t controller) { FamilyInput(shell, controller, gs_menu248, Target248, 0); }
void Input249(ShellObject* shell, int32_t controller) { FamilyInput(shell, controller, gs_menu249, Target249, 0); }
void Input244(ShellObject* shell, int32_t controller) { FamilyInput(shell, controller, gs_menu244, Target244, 0); }
void Input246(ShellObject* shell, int32_t controller) { FamilyInput(shell, controller, gs_menu246, Target246, 1); }

void Enter248(ShellObject*) { Shell_SetLayerCallBacks(&g_ShTourneyMenu248Screen, k248Layers); }
void Enter249(ShellObject*) { Shell_SetLayerCallBacks(&g_ShTourneyMenu249Screen, k249Layers); }
void Enter244(ShellObject*) { Shell_SetLayerCallBacks(&g_ShTourneyMenu244Screen, k244Layers); }
void Enter246(ShellObject*)
{
    Shell_SetLayerCallBacks(&g_ShTourneyMenu246Screen, k246Layers);
    const uint32_t colour = FrontEnd_GetTeamColorA(FrontEnd_GetCurrentUserTeam(), 255);
    Shell_SetProfileColor(colour);
    Shell_SetBackgroundColor(colour);
    gs_menu246.count = IsTournamentMode() ? 4 : 5;
}

// Before the tournament's first game its statistics and leaders are empty.
void Top248(ShellObject*)
{
    // The recap opens once the final is played. underway comes from the hub's OnTop, so the hub
    // must have been activated first.
    gs_menu248.enabled[4] = IsFinalPlayed() ? 1 : 0;
    const int underway = s_hub.underway ? 1 : 0;
    gs_menu248.enabled[0] = underway;
    gs_menu248.enabled[2] = underway;
    gs_menu248.cursor = underway ? 0 : 1;
}
void Top249(ShellObject*) { gs_menu249.cursor = 0; }
void Top244(ShellObject*) { gs_menu244.cursor = 0; }
void Top246(ShellObject*)
{
    const int underway = s_hub.underway ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        gs_menu246.enabled[i] = underway;
    // Written before the last line, which overrides it in tournament mode. There item 3 is the
    // recap and follows the final; in other modes it stays on and item 4 follows the final. Before
    // the first game in tournament mode all four items are off, and the hub disables its own item
    // for this menu then.
    gs_menu246.enabled[3] = 1;
    gs_menu246.cursor = underway ? 0 : 3;
    gs_menu246.enabled[IsTournamentMode() ? 3 : 4] = IsFinalPlayed() ? 1 : 0;
}

void Nothing(ShellObject*) {}

// Builds the event table of one small menu. Enter binds the layers and activate refreshes flags
// and cursor. The input handler sits in the sixth field, and its handler kind differs because it
// also takes a controller.
#define TOURNEY_MENU_EVENTS(name, enter, top, input)                                             \
    const ShellEventEntry name[] = {                                                             \
        {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, enter},                                \
        {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, top},                               \
        {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Nothing},                             \
        {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, input},        \
        {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},                      \
        {SHELL_EVENT_END, 0},                                                                    \
    };

TOURNEY_MENU_EVENTS(k248Events, Enter248, Top248, Input248)
TOURNEY_MENU_EVENTS(k249Events, Enter249, Top249, Input249)
TOURNEY_MENU_EVENTS(k244Events, Enter244, Top244, Input244)
TOURNEY_MENU_EVENTS(k246Events, Enter246, Top246, Input246)

#undef TOURNEY_MENU_EVENTS

const ShellEventEntry kHubEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ShTournamentHub_Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, ShTournamentHub_OnTop},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, ShTournamentHub_Update},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShTournamentHub_Input},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, ShTournamentHub_Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShTourneyHubScreen = {kHubEvents, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_HUB};
ShellScreen g_ShTourneyMenu248Screen = {k248Events, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_MENU_248};
ShellScreen g_ShTourneyMenu249Screen = {k249Events, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_MENU_249};
ShellScreen g_ShTourneyMenu244Screen = {k244Events, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_MENU_244};
ShellScreen g_ShTourneyMenu246Screen = {k246Events, Shell_DefaultScreenCallBack, SCREEN_TOURNEY_MENU_246};

int ShTournamentHub_GetConferenceCount() { return s_hub.count; }

void ShTournamentHub_SetConferenceCount(int count)
{
    // For example 7 becomes 4 and -2 becomes 0. BuildConferenceList leans on the upper limit when
    // it adds to a count that is already 4.
    s_hub.count = count < 0 ? 0 : count > kTourneyHubMaxConferences ? kTourneyHubMaxConferences : count;
}

void ShTournamentHub_ClearConferenceCount() { s_hub.count = 0; }

int ShTournamentHub_GetConference(int entry)
{
    return entry >= 0 && entry < kTourneyHubMaxConferences ? s_hub.conferences[entry] : kNoConference;
}

// Gives -1 when the index has run past the list, as with index 4; StartPendingTournament then
// falls back on the bracket's conference.
int ShTournamentHub_GetCurrentConference() { return ShTournamentHub_GetConference(FrontEnd_GetTourneyIndex()); }

int ShTournamentHub_IsNationalPhase() { return FrontEnd_GetCareerPhase() == kPhaseNational ? 1 : 0; }
int ShTournamentHub_IsUnderway() { return s_hub.underway; }
int ShTournamentHub_IsSimulating() { return s_hub.simulating; }

void ShTournamentHub_BuildConferenceList()
{
    // The list restarts empty but the count goes on from its old value, so a caller must have
    // cleared the count for the two to agree.
    for (int32_t& c : s_hub.conferences)
        c = kNoConference;
    int filled = 0;
    for (int u = 0; u < FrontEnd_GetUserCount(); ++u) {
        const int conference = ConferenceOfTeam(FrontEnd_GetUserTeam(u));
        if (conference < 0 || conference == kConferenceWithoutTourneyA || conference == kConferenceWithoutTourneyB)
            continue;
        bool listed = false;
        for (int i = 0; i < filled; ++i)
            listed = listed || s_hub.conferences[i] == conference;
        // Users in conferences 5, 13, 5 and 2 give the list 5, 2, -1, -1 and raise the count by 2:
        // 13 is skipped above and the second 5 is found as listed. A fifth distinct conference is
        // dropped here because the array is full.
        if (listed || filled >= kTourneyHubMaxConferences)
            continue;
        s_hub.conferences[filled++] = conference;
        ShTournamentHub_SetConferenceCount(s_hub.count + 1);
    }
}

int ShTournamentHub_CheckRestoredState()
{
    int mended = 0;
    // The raw count is tested first, since the setter clamps silently and the return value tells
    // the caller whether anything was changed.
    if (s_hub.count < 0 || s_hub.count > kTourneyHubMaxConferences) {
        ShTournamentHub_SetConferenceCount(s_hub.count);
        mended = 1;
    }
    for (int32_t& c : s_hub.conferences)
        if (c < kNoConference || c >= kBracketConferenceCount) {
            c = kNoConference;
            mended = 1;
        }
    return mended;
}

void TourneyHub_Reset()
{
    for (int32_t& c : s_hub.conferences)
        c = kNoConference;
    s_hub.count = 0;
    s_hub.simulating = 0;
    s_hub.progress = 0.0f;
    s_hub.startRound = 0;
    s_hub.underway = 0;
    // OnTop writes the enabled flag of the tournament item in tournament mode alone, so a flag
    // left at 0 there would carry over into a season career without this loop.
    for (int i = 0; i < kTourneyHubOptions; ++i)
        gs_hub.enabled[i] = 1;
    gs_hub.cursor = 0;
}

void ShTournamentHub_Enter(ShellObject*)
{
    // The phase is chosen on the first arrival; coming back in phase 2 or 3 keeps the running
    // post-season and just binds the layers again.
    const int phase = FrontEnd_GetCareerPhase();
    if (phase != kPhaseConference && phase != kPhaseNational) {
        // Tournament mode with no conference chosen goes straight to the national phase and needs
        // no list. Otherwise the list is built here, for OnTop to compare the tournament index
        // with its count.
        if (IsTournamentMode() && ShTournamentBracket_GetConference() == kBracketNoConference) {
            FrontEnd_SetCareerPhase(kPhaseNational);
        } else {
            FrontEnd_SetCareerPhase(kPhaseConference);
            ShTournamentHub_BuildConferenceList();
        }
        FrontEnd_SetRecapPending(1);
    }
    BindHubLayers();
}

void ShTournamentHub_OnTop(ShellObject*)
{
    FrontEnd_SetUserSwitchLocked(0);
    s_hub.simulating = 0;
    // With a count of 2, indices 0 and 1 are the users' own tournaments and 1 is marked as the
    // last; index 2 means they are done and the rest is simulated. A count of 0 goes to the
    // simulation at once.
    if (FrontEnd_GetCareerPhase() == kPhaseConference) {
        const int index = FrontEnd_GetTourneyIndex();
        if (index == s_hub.count || s_hub.count == 0)
            BeginSimulation();
        else if (index == s_hub.count - 1)
            FrontEnd_SetLastConferenceTourney(1);
    }
    // BeginSimulation may just have set the flag. A pending start then waits, and is carried out
    // when Update calls this method again after the last step.
    if (!s_hub.simulating && FrontEnd_GetTourneyStartPending())
        StartPendingTournament();

    const int tournamentMode = IsTournamentMode() ? 1 : 0;
    if (s_hub.simulating || (s_hub.count == 0 && FrontEnd_GetCareerPhase() != kPhaseNational)) {
        s_hub.underway = 0;
        if (tournamentMode)
            gs_hub.enabled[TOURNEYHUB_TOURNAMENT] = 0;
    } else if (g_TourneyBracket) {
        // Needs startRound from the start above. Game 0 of the starting round is taken as the sign
        // that play has begun, even if later rounds are now being played.
        s_hub.underway = Tourney_GetGameState(s_hub.startRound, 0) == kTourneyGamePlayed ? 1 : 0;
        if (tournamentMode)
            gs_hub.enabled[TOURNEYHUB_TOURNAMENT] = s_hub.underway;
    }
    gs_hub.cursor = 0;
    gs_hub.targets[TOURNEYHUB_TOURNAMENT] = tournamentMode ? SCREEN_TOURNEY_MENU_246 : SCREEN_TOURNEY_MENU_248;
}

void ShTournamentHub_Update(ShellObject* shell)
{
    if (!s_hub.simulating)
        return;
    // One step per call lets the meter be redrawn in between. A nonzero answer ends the
    // simulation: help comes back, and OnTop runs again to refresh the menu and start a pending
    // national tournament.
    if (ShTournamentBracket_SimulateNextConference(&s_hub.progress)) {
        Shell_EnableHelp(1);
        s_hub.simulating = 0;
        ShTournamentHub_OnTop(shell);
    }
}

void ShTournamentHub_Input(ShellObject* shell, int32_t controller)
{
    // The menu stays dead during the simulation, so nobody can open a screen or quit from it
    // between two steps.
    if (s_hub.simulating)
        return;
    ShSeasonMenu_HandleMenuInput(shell, controller, &gs_hub, HubAct, 0);
}

void ShTournamentHub_Draw(ShellObject* shell)
{
    Shell_DrawScreen(shell);
    if (!s_hub.simulating)
        return;
    // The order paints the usual screen first, then a shade over its full 640 by 448, then the
    // band from 40 to 600 across, and the meter on top.
    const float screenTl[3] = {0.0f, 0.0f, 0.0f}, screenBr[3] = {640.0f, 448.0f, 0.0f};
    const float bandTl[3] = {40.0f, 180.0f, 0.0f}, bandBr[3] = {600.0f, 270.0f, 0.0f};
    Shell_DrawRect(screenTl, screenBr, kSimShade);
    Shell_DrawRect(bandTl, bandBr, kSimBand);
    ShellMeter_SetFraction(&s_meter, s_hub.progress);
    ShellMeter_Draw(&s_meter);
}

SeasonMenu* ShTournamentHub_GetMenu() { return &gs_hub; }

SeasonMenu* ShTourneyMenu_Get(int screen)
{
    switch (screen) {
    case SCREEN_TOURNEY_MENU_248: return &gs_menu248;
    case SCREEN_TOURNEY_MENU_249: return &gs_menu249;
    case SCREEN_TOURNEY_MENU_244: return &gs_menu244;
    case SCREEN_TOURNEY_MENU_246: return &gs_menu246;
    case SCREEN_TOURNEY_HUB: return &gs_hub;
    default: return nullptr;
    }
}

const char* ShTourneyMenu_GetItem4Text() { return IsTournamentMode() ? "Awards" : "Top 25"; }

// Any nonzero flag reads as 1. The mark lives in the front end's dialog flag and not in the hub
// state, so TourneyHub_Reset does not clear it.
int FrontEnd_IsLastConferenceTourney() { return FrontEnd_GetTourneyDialogFlag() ? 1 : 0; }
void FrontEnd_SetLastConferenceTourney(int flag) { FrontEnd_SetTourneyDialogFlag(flag ? 1 : 0); }
