// Screen 255, Power Recruit: the Legacy off-season's hub, a five-item menu
// over the recruit list, next season's roster, the off-season statistics,
// the options and quitting. The first entry of an off-season switches the
// career into it, and the answer to its start dialog generates the
// high-school class and searches every prospect's interests.
#include "Game/career_screens/ShPowerRecruit.h"

#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/career_screens/ShSeasonMenu.h"
#include "Game/core/zkres.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMeter.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellUtil.h"

namespace {

// Entry, a dialog answer and the update event together drive a search that runs in steps across
// updates. Entry may open the start dialog; its answer generates the prospects and takes the first
// step, and each update takes another until the search is done or the meter is full. The meter is
// both display and lock: menu input is refused until it is full, and for that reason entry leaves
// it full when no search has begun. The searchStarted flag separates that idle full meter from one
// a search has just filled, so the closing dialog opens once per search.
constexpr int kOffSeasonPhase = 4;
constexpr float kRecruitClassQuality = 0.95f;
constexpr uint32_t kSearchShade = 0x550a0000u;
constexpr uint32_t kSearchBand = 0x5a000000u;

enum PowerRecruitItem : int {
    POWERRECRUIT_LIST = 0,
    POWERRECRUIT_ROSTER = 1,
    POWERRECRUIT_STATS = 2,
    POWERRECRUIT_OPTIONS = 3,
    POWERRECRUIT_QUIT = 4,
};

// The target list is indexed by menu item, so it must follow the order of PowerRecruitItem.
// Quitting has no target screen.
SeasonMenu gs_menu255 = {&g_ShPowerRecruitScreen, 0, kPowerRecruitItems, {1, 1, 1, 1, 1},
                         {SCREEN_RECRUIT_RATINGS, SCREEN_RECRUITING, SCREEN_MENU_253, SCREEN_OPTIONS,
                          kSeasonMenuNoTarget}};

struct PowerRecruitState {
    ShellMeter meter;        // "locatingRECRUITS"
    int32_t searchStarted;   // cleared once dialog 15 has announced the end
};
PowerRecruitState s_power = {{0, 0, 0, 0, 1.0f, nullptr, nullptr}, 0};

const ZkWChar kWelcomeText[] =
    u"Welcome to Power Recruit!  "
    u"Using a powerful series of filters, you can easily go after recruits who match your specific needs.  "
    u"Highlight a particular column, then select a filter which sorts the information in the column "
    u"accordingly.  "
    u"For example, to view only centers with the highest interest in your school, simply move the highlight "
    u"to the Position column, select the Center filter, move the highlight to the Interest column and select "
    u"the Very High filter.  "
    u"Using this system, recruit the players you need to turn your team into ICBL champions!";

void Sel(ShellLayer* layer) { ShSeasonMenu_DrawSelector(layer, &gs_menu255); }
void Item(ShellLayer* layer) { ShSeasonMenu_DrawItem(layer, &gs_menu255); }

const ShellLayerCallBackEntry kLayers[] = {
    {"sel", Sel},
    {"item1", Item},
    {"item2", Item},
    {"item3", Item},
    {"item4", Item},
    {"item5", Item},
    {"nicksidepanel", ShSeasonMenu_DrawNickSidePanel},
    {"teamlogoBig", ShSeasonMenu_DrawTeamLogoBig},
    {nullptr, nullptr},
};

// The meter starts full because ShPowerRecruit_HandleInput ignores the pad otherwise. With a
// fraction below 1 and no search running, the menu would stay locked.
void SetUpMeter()
{
    ShellMeter& m = s_power.meter;
    ShellMeter_Init(&m);
    // 250 wide from x 195, the meter is centred on 320, as is the band from 130 to 510 drawn
    // behind it.
    ShellMeter_SetRect(&m, 195, 230, 250, 20);
    ShellMeter_SetLabel(&m, "locatingRECRUITS",
                        static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "headingthin")));
    ShellMeter_SetFraction(&m, 1.0f);
}

// Runs an item's side effect and returns the screen to go to. The item indexes targets directly,
// so it must lie in 0 to 4.
int Act(ShellObject* shell, int32_t controller, int item)
{
    switch (item) {
    // Left as a request, which the recruit list takes up when it becomes the top screen.
    case POWERRECRUIT_LIST: ShRecruitList_SetPendingColumn(1); break;
    case POWERRECRUIT_OPTIONS: FrontEnd_SetOptionsController(controller); break;
    // FrontEnd_QuitCareer is handed the shell itself, so no target is returned for the menu to
    // open.
    case POWERRECRUIT_QUIT: FrontEnd_QuitCareer(shell, 1); return kSeasonMenuNoTarget;
    default: break;
    }
    return gs_menu255.targets[item];
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ShPowerRecruit_Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, ShPowerRecruit_BecameTop},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, ShPowerRecruit_Update},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, ShPowerRecruit_Draw},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShPowerRecruit_HandleInput},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShPowerRecruitScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_POWER_RECRUIT};

SeasonMenu* ShPowerRecruit_GetMenu() { return &gs_menu255; }
const ShellMeter* ShPowerRecruit_GetMeter() { return &s_power.meter; }
int ShPowerRecruit_IsSearchStarted() { return s_power.searchStarted; }
const char16_t* ShPowerRecruit_GetWelcomeText() { return kWelcomeText; }

// Either condition ends the search: the done flag being set or the meter reaching full.
int ShPowerRecruit_IsSearching()
{
    return !FrontEnd_GetRecruitSearchDone() && !ShellMeter_IsFull(&s_power.meter) ? 1 : 0;
}

// The phase test makes the switch into the off-season happen once; later entries skip the reset
// and keep the recruiting state. The start dialog depends on a separate pending flag, so it opens
// again on each entry until it has been answered.
void ShPowerRecruit_Enter(ShellObject* shell)
{
    if (FrontEnd_GetCareerPhase() != kOffSeasonPhase) {
        FrontEnd_SetCareerPhase(kOffSeasonPhase);
        RecruitScreens_Reset();
        // The recruit list's grid and the processing meter must exist before
        // any recruiting screen runs a week.
        ShRecruitList_Enter();
        g_DepartingListPending = 0;
    }
    if (g_GameSettings.GameType == kGameTypeRidOva)
        FrontEnd_RestoreSavedRuleSettings();
    Shell_SetLayerCallBacks(&g_ShPowerRecruitScreen, kLayers);
    if (FrontEnd_GetPowerRecruitPending()) {
        // By its use here, a nonzero flag means the welcome is still to be shown; it is cleared
        // once the message box has run.
        if (FrontEnd_GetRecruitWelcomeShown()) {
            Shell_ApplyScreenBackground(&g_ShPowerRecruitScreen);
            Shell_RunMessageBox(&g_DialogLayoutWide, kWelcomeText, g_DialogButtonsOk, nullptr, 0, 0, -1, 0.0f);
            FrontEnd_SetRecruitWelcomeShown(0);
        }
        Dialog_Open(kPowerRecruitStartDialog, -1, ShPowerRecruit_OnStartSearch, shell, nullptr, nullptr, 1);
    }
    FrontEnd_SetRecruitListShown(0);
    SetUpMeter();
}

// The arguments are ignored, so any answer starts the search. Clearing the pending flag keeps the
// next entry from opening the dialog and generating a class again.
void ShPowerRecruit_OnStartSearch(int32_t, int32_t, int32_t, const int32_t*, void*)
{
    Dialog_Close();
    FrontEnd_SetPowerRecruitPending(0);
    Recruit_InitSeason();
    // Must be 0 before updates resume, since a done flag left from an earlier search would make
    // ShPowerRecruit_IsSearching return 0 and no further step would be taken.
    FrontEnd_SetRecruitSearchDone(0);
    Recruit_GenerateProspects(Recruit_GetClassSize(), 0, kRecruitClassQuality);
    const int percent = Recruit_SearchStep(0);
    // The step reports a percentage and the meter takes a fraction: 37 becomes 0.37.
    ShellMeter_SetFraction(&s_power.meter, float(percent) * 0.01f);
    s_power.searchStarted = 1;
}

void ShPowerRecruit_Update(ShellObject*)
{
    // Input is enabled at each update and taken away again while searching, so it comes back by
    // itself on the first update after the search.
    Shell_EnableWidgetInput(1);
    if (ShPowerRecruit_IsSearching()) {
        const int percent = Recruit_SearchStep(1);
        ShellMeter_SetFraction(&s_power.meter, float(percent) * 0.01f);
        Shell_EnableWidgetInput(0);
    } else if (ShellMeter_IsFull(&s_power.meter) && s_power.searchStarted) {
        // Without the searchStarted test, the full meter set on entry would open this dialog at
        // every update.
        Dialog_Open(kPowerRecruitDoneDialog, -1, nullptr, nullptr, nullptr, nullptr, 1);
        s_power.searchStarted = 0;
    }
}

// The order matters: the screen first, then the shade over all of it, the band, and the meter on
// top.
void ShPowerRecruit_Draw(ShellObject* shell)
{
    Shell_DrawScreen(shell);
    if (!ShPowerRecruit_IsSearching())
        return;
    const float screenTl[3] = {0.0f, 0.0f, 0.0f}, screenBr[3] = {640.0f, 448.0f, 0.0f};
    const float bandTl[3] = {130.0f, 180.0f, 0.0f}, bandBr[3] = {510.0f, 270.0f, 0.0f};
    Shell_DrawRect(screenTl, screenBr, kSearchShade);
    Shell_DrawRect(bandTl, bandBr, kSearchBand);
    ShellMeter_Draw(&s_power.meter);
}

// The list mode is set back here because the recruiting board leaves its own mode behind. The
// cursor returns to the first item.
void ShPowerRecruit_BecameTop(ShellObject*)
{
    RecruitScreens_SetListMode(kRecruitListModeRecruits);
    FrontEnd_SetRecruitListShown(0);
    FrontEnd_SetSpecialGameFlag(0);
    FrontEnd_SetUserSwitchLocked(0);
    gs_menu255.cursor = 0;
}

// The menu cannot be left before the class is ready; there is no back.
void ShPowerRecruit_HandleInput(ShellObject* shell, int32_t controller)
{
    if (!ShellMeter_IsFull(&s_power.meter))
        return;
    ShSeasonMenu_HandleMenuInput(shell, controller, &gs_menu255, Act, 0);
}
