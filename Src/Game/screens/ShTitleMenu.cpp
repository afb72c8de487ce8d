/*
 * Runs the title menu and the game-modes menu that opens from it. The title menu moves a selection
 * over six items, some of which can be disabled, plays a fade and logo animation, and returns to
 * the press-start screen after a long idle time. The game-modes menu is table driven: gs_tab picks
 * an array of rows, and a row's functions change and print one setting held in globals. BuildTab
 * must run after a change of tab, since the grid's cell callback and the input code both read
 * gs_rows. START turns the tab's settings into a game mode and the next screen.
 */
#include "Game/screens/ShTitleMenu.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/data/GameSettings.h"
#include "Game/data/MemCardFlow.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellWidgets.h"
#include "Game/sim/SimDriver.h"

// ---------------------------------------------------------------------------
// The title menu

namespace {

constexpr int kMenuRowStep = 34;
constexpr int kInfoBarShown = 400;
constexpr int kDefaultHomeTeam = 13;
constexpr int kDefaultAwayTeam = 73;
constexpr float kFadePeriod = 1.5f;
constexpr float kLogoPeriod = 0.5f;
constexpr float kLogoSweepStart = 0.7f;
constexpr int kLogoEchoes = 20;
constexpr float kLogoEchoGrowth = 1.15f;
constexpr int kFadeLayers = 3;
// SetUpFades pairs these names with gs_fades by index, and kTitleMenuLayers routes the same names
// to FadeDraw.
const char* const kFadeLayerNames[kFadeLayers] = {"titleFade", "titleFade1", "titleFade2"};

// One fading layer's clock and resting rectangle. A null layer marks a slot whose layer the screen
// does not have.
struct TitleFade {
    float progress;
    float elapsed;
    int32_t left, top, width, height;
    ShellLayer* layer;
};

int gs_selection = 0;
int gs_enabled[kTitleMenuItems] = {1, 1, 1, 1, 1, 1};
int gs_idleCountdown = kTitleMenuIdleFrames;
TitleFade gs_fades[kFadeLayers] = {};
float gs_logoTimer = 0.0f;
int gs_logoSweep = 0;

// The highlight moves by 34 per item, so item 3 puts it 102 from its start.
void SelDraw(ShellLayer* layer) { FrontEnd_DrawMenuHighlight(layer, gs_selection * kMenuRowStep); }

// "item1".."item6": the digits after "item" give the item.
void ItemDraw(ShellLayer* layer)
{
    const int item = ShMenu_ItemOfLayer(layer, kTitleMenuItems);
    if (item < 0)
        return;
    FrontEnd_DrawMenuItem(layer, gs_enabled[item], item == gs_selection);
}

// Each layer finds its own slot and advances its own clock here, so the animation's speed relies
// on one draw per frame.
void FadeDraw(ShellLayer* layer)
{
    for (TitleFade& f : gs_fades) {
        if (f.layer != layer)
            continue;
        f.elapsed += Shell_GetShell()->frameTime;
        f.progress = f.elapsed / kFadePeriod;
        const float v = ShTitleMenu_FadeScale(f.elapsed);
        // Once a fade has dropped below 0.7 the logo's timer may run. At 60 frames a second that
        // is the seventh draw: 0.117 seconds give about 0.696, while the sixth still gives 0.741.
        if (v < kLogoSweepStart)
            gs_logoSweep = 1;
        layer->textureAlpha = v;
        // The texture reaches up to 20 units past the rectangle on every side and shrinks back to
        // it as the fade dies out.
        const float grow = 20.0f * v;
        const float tl[3] = {float(f.left) - grow, float(f.top) - grow, 0.0f};
        const float br[3] = {float(f.left + f.width) + grow, float(f.top + f.height) + grow, 0.0f};
        Shell_DrawLayerTexture(layer, tl, br, Shell_GetLayerColor(layer));
    }
}

// Replaces the colour's alpha, turning the range 0 to 255 into the hardware's 0 to 128: 255
// becomes 128 and 100 becomes 50. The argument has to stay within 0 to 255, or it spills out of
// the top byte's meaning.
uint32_t WithAlpha(uint32_t color, float alpha255)
{
    const int a = int(alpha255);
    return (color & 0x00ffffffu) | uint32_t((a + 1) / 2) << 24;
}

// The logo fades in over half a second once the sweep has begun, with enlarged echoes over it
// until the timer is full. Before the sweep the ratio is 0, so the logo itself is transparent
// while the echoes already show.
void LogoDraw(ShellLayer* layer)
{
    layer->textureMode = 1;
    if (gs_logoSweep)
        gs_logoTimer += Shell_GetShell()->frameTime;
    const float ratio = gs_logoTimer / kLogoPeriod;
    const float alpha = ratio * 255.0f > 255.0f ? 255.0f : ratio * 255.0f;
    const uint32_t color = Shell_GetLayerColor(layer);
    Shell_DrawLayerTexture(layer, layer->topLeft, layer->bottomRight, WithAlpha(color, alpha));
    if (ratio >= 1.0f)
        return;
    float tl[3] = {layer->topLeft[0], layer->topLeft[1], layer->topLeft[2]};
    float w = layer->bottomRight[0] - layer->topLeft[0], h = layer->bottomRight[1] - layer->topLeft[1];
    // Each echo is 1.15 times the size of the one before and starts 3 percent of the current width
    // further right and 1 percent of the height lower. The twentieth is about 14 times as large as
    // the logo. The corner must move before the size grows, since the shift uses the old size.
    for (int k = 0; k < kLogoEchoes; ++k) {
        const float a = ShTitleMenu_EchoAlpha(ratio, k);
        const float br[3] = {tl[0] + w, tl[1] + h, tl[2]};
        // The sine is negative for part of the echoes, and a negative alpha would spoil the packed
        // colour.
        if (a > 0.0f)
            Shell_DrawLayerTexture(layer, tl, br, WithAlpha(color, a));
        tl[0] += 0.03f * w;
        tl[1] += 0.01f * h;
        w *= kLogoEchoGrowth;
        h *= kLogoEchoGrowth;
    }
}

// Rewinds the fades and stops the logo's sweep, but leaves gs_logoTimer to the callers, which both
// clear it. FadeDraw does not write to the layer's corners, so repeated calls read the same
// resting rectangle.
void SetUpFades()
{
    for (int i = 0; i < kFadeLayers; ++i) {
        TitleFade& f = gs_fades[i];
        f = TitleFade{};
        ShellLayer* layer = Shell_FindLayer(&g_ShTitleMenuScreen, kFadeLayerNames[i]);
        if (!layer)
            continue;
        layer->textureMode = 3;
        layer->textureAlpha = 0.0f;
        f.layer = layer;
        f.left = int32_t(layer->topLeft[0]);
        f.top = int32_t(layer->topLeft[1]);
        f.width = int32_t(layer->bottomRight[0] - layer->topLeft[0]);
        f.height = int32_t(layer->bottomRight[1] - layer->topLeft[1]);
    }
    gs_logoSweep = 0;
}

const ShellLayerCallBackEntry kTitleMenuLayers[] = {
    {"sel", SelDraw},         {"item1", ItemDraw},       {"item2", ItemDraw},       {"item3", ItemDraw},
    {"item4", ItemDraw},      {"item5", ItemDraw},       {"item6", ItemDraw},       {"HXTVlogo", LogoDraw},
    {"titleFade", FadeDraw},  {"titleFade1", FadeDraw},  {"titleFade2", FadeDraw},  {nullptr, nullptr},
};

void TitleMenuEnter(ShellObject*)
{
    Shell_SetInfoBarTargetY(kInfoBarShown);
    gs_selection = 0;
    gs_idleCountdown = kTitleMenuIdleFrames;
    Shell_SetLayerCallBacks(&g_ShTitleMenuScreen, kTitleMenuLayers);
    FrontEnd_SetCareerPhase(0);
    if (g_GameSettings.GameType == kGameTypeSeason)
        g_GameSettings.GameType = kGameTypeExhibition;
    // Unlike the season type above, this game type is left set; just its rule settings are put
    // back.
    if (g_GameSettings.GameType == kGameTypeRidOva) {
        FrontEnd_RestoreSavedRuleSettings();
        g_PregameSeqActive = 1;
    }
    SetUpFades();
    gs_logoTimer = 0.0f;
    MemCard_SetMessageBoxFunction(Shell_RunMessageBox);
}

// Unlike entering, activation keeps the selection and the idle countdown, but puts the mode, teams
// and users back to their defaults and replays the animation.
void TitleMenuActivate(ShellObject* shell)
{
    gs_logoTimer = 0.0f;
    FrontEnd_SetGameMode(kFrontEndModeNone);
    FrontEnd_SetCareerPhase(0);
    FrontEnd_SetUserTeam(0, kDefaultHomeTeam);
    FrontEnd_SetUserTeam(1, kDefaultAwayTeam);
    FrontEnd_SetCurrentUser(0);
    FrontEnd_SetPresetHomeTeam(kDefaultHomeTeam);
    FrontEnd_SetPresetAwayTeam(kDefaultAwayTeam);
    ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_FRONT_END);
    for (int i = 0; i < kTitleMenuItems; ++i)
        gs_enabled[i] = 1;
    // The score challenge locks the game modes (item 1) and the roster reset (item 4). The loop
    // above has to enable everything first, or the items would stay locked after the challenge is
    // turned off.
    if (FrontEnd_GetModeServices().isChallengeEnabled())
        gs_enabled[1] = gs_enabled[4] = 0;
    FrontEnd_SetCurrentUser(0);
    SetUpFades();
}

// The next enabled item from the selection in a direction, with wrap.
void StepSelection(int step)
{
    int s = gs_selection;
    // Adding the item count keeps the sum from going negative: up from 0 gives (0 - 1 + 6) % 6 =
    // 5. With items 1 and 4 locked, down from 0 lands on 2 and down from 3 on 5. The second
    // condition ends the search after a full turn when nothing else is enabled.
    do
        s = (s + step + kTitleMenuItems) % kTitleMenuItems;
    while (!gs_enabled[s] && s != gs_selection);
    gs_selection = s;
    Snd_PlayMenuSound(1);
}

void ChooseItem(ShellObject* shell, int controller)
{
    switch (gs_selection) {
    case 0:
        g_GameSettings.GameType = kGameTypeExhibition;
        // The copy comes before the switch so that the modal stack starts out with the front end's
        // screens.
        ShellStack_Copy(&shell->stacks, SHELL_STACK_FRONT_END, SHELL_STACK_MODAL);
        ShellStack_SetCurrent(&shell->stacks, SHELL_STACK_MODAL);
        FrontEnd_GetModeServices().coachEnsureLoaded(0);
        FrontEnd_SetGameMode(kFrontEndModeNone);
        Shell_GotoScreen(shell, SCREEN_TEAM_SELECT);
        break;
    case 1:
        Shell_GotoScreen(shell, SCREEN_GAME_MODES);
        break;
    case 2:
        FrontEnd_SetOptionsController(controller);
        Shell_GotoScreen(shell, SCREEN_OPTIONS);
        break;
    case 3:
        Shell_GotoScreen(shell, SCREEN_MEMCARD_800);
        break;
    case 4:
        Shell_GotoScreen(shell, SCREEN_ROSTER_RESET);
        break;
    default:
        // The welcome appears while the challenge records are not ready; the next screen opens
        // either way.
        if (!FrontEnd_GetModeServices().areChallengeRecordsReady())
            Shell_RunMessageBox(&g_DialogLayoutWide,
                                u"Welcome to the score challenge: beat the best scores of every mode and earn "
                                u"a challenge code for each record.",
                                g_DialogButtonsOk, nullptr, 0, 0, controller, 0.0f);
        Shell_GotoScreen(shell, SCREEN_CHALLENGE_ENABLE);
        break;
    }
}

// The order matters: the title was disabled when START left the press-start screen, and
// Title_LoadPackage ignores a disabled title. The wait lets the tiles arrive before the
// press-start screen draws them.
void ReturnToPressStart(ShellObject* shell)
{
    Shell_ClearScreens(shell);
    Title_InitScreen();
    Title_LoadPackage();
    FrontEnd_WaitLoadWithLoadingScreen();
    Shell_GotoScreen(shell, SCREEN_PRESS_START);
}

void TitleMenuUpdate(ShellObject* shell)
{
    // Open help also pauses the idle countdown.
    if (Shell_IsHelpOpen())
        return;
    for (int c = 0; c < kMenuControllers; ++c) {
        if (!Input_IsPresent(c, 0))
            continue;
        const uint32_t pressed = Input_GetPressed(c, 0);
        const uint32_t repeat = Input_GetPressedOrRepeat(c, 0);
        if (repeat & kMenuPadAnyUp) {
            StepSelection(-1);
        } else if (repeat & kMenuPadAnyDown) {
            StepSelection(1);
        } else if (pressed & (kMenuPadCross | kMenuPadStart)) {
            // The selection can rest on an item that activation has just locked, so the lock is
            // checked again here.
            if (gs_enabled[gs_selection])
                ChooseItem(shell, c);
            else
                Snd_PlayMenuSound(5);
        }
        // The first controller with input ends the loop, so one controller acts per frame and a
        // second cannot choose on a screen that is being left. Any button counts as activity, even
        // one the menu does not use.
        if (pressed | repeat) {
            gs_idleCountdown = kTitleMenuIdleFrames;
            break;
        }
    }
    if (--gs_idleCountdown < 0) {
        gs_idleCountdown = kTitleMenuIdleFrames;
        ReturnToPressStart(shell);
    }
}

// Takes the layer event without drawing; the layers with special drawing go through
// kTitleMenuLayers.
void IgnoreLayer(ShellLayer*) {}

const ShellEventEntry kTitleMenuEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, TitleMenuEnter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, TitleMenuActivate},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, TitleMenuUpdate},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_DRAW_LAYER, SHELL_HANDLER_LAYER, nullptr, nullptr, IgnoreLayer},
    {SHELL_EVENT_END, 0},
};

} // namespace

float ShTitleMenu_FadeScale(float elapsed)
{
    const float progress = elapsed / kFadePeriod;
    const float s = 4.0f * progress > 1.0f ? 1.0f : 4.0f * progress;
    return s <= 0.01f ? 100.0f * s : 1.0f - (s - 0.01f) * 1.0101f;
}

// A sine wave with a peak near 81, in which each echo is about 9 degrees ahead of the one before.
// At ratio 0 echo 10 is the brightest; at 0.5 echo 0 is, and those past 10 are negative. At ratio
// 1 none is above zero, so the echoes go out from the largest to the smallest.
float ShTitleMenu_EchoAlpha(float ratio, int k)
{
    const double turn = 3.14159265358979323846 * double(ratio) + double(k) * 1638.0 / 65536.0 * 2.0 * 3.14159265358979323846;
    return float(81.169 * std::sin(turn));
}

// Accepts "item" and one or two digits without a leading zero, and returns a zero-based index:
// "item1" gives 0 and "item12" gives 11. A null layer or name, a third character after the word,
// or a number above count gives -1.
int ShMenu_ItemOfLayer(const ShellLayer* layer, int count)
{
    const char* name = layer ? layer->customName : nullptr;
    if (!name || std::strncmp(name, "item", 4) != 0 || name[4] < '1' || name[4] > '9')
        return -1;
    int number = name[4] - '0';
    if (name[5]) {
        if (name[5] < '0' || name[5] > '9' || name[6])
            return -1;
        number = number * 10 + (name[5] - '0');
    }
    return number - 1 < count ? number - 1 : -1;
}

int ShTitleMenu_GetSelection() { return gs_selection; }
int ShTitleMenu_IsItemEnabled(int item) { return item >= 0 && item < kTitleMenuItems ? gs_enabled[item] : 0; }
int ShTitleMenu_GetIdleCountdown() { return gs_idleCountdown; }

ShellScreen g_ShTitleMenuScreen = {kTitleMenuEvents, Shell_DefaultScreenCallBack, SCREEN_TITLE_MENU};

// ---------------------------------------------------------------------------
// The game-modes menu: the rows' operations

namespace {

constexpr int kMaxHalfLength = 20;
constexpr int kFoulOutMax = 5;
constexpr int kMaxUsers = 4;
constexpr int kTournamentChoices = 33;
constexpr int kPracticeKinds = 3;

// The text is passed as an argument and not as the format, so a percent sign in it is harmless;
// text that is too long is cut to size.
void Text(char* out, int size, const char* text) { std::snprintf(out, size_t(size), "%s", text); }
void OnOff(char* out, int size, int32_t v) { Text(out, size, v ? "On" : "Off"); }
void Toggle(int32_t* v) { *v = *v ? 0 : 1; }
// value + step within [0, count) with wrap.
void Wrap(int32_t* v, int step, int count) { *v = ((*v + step) % count + count) % count; }

// The half length stops at its ends, 1 and 20, instead of wrapping.
void HalfPrev()
{
    if (g_GameSettings.OptHalfLength > 1)
        --g_GameSettings.OptHalfLength;
}
void HalfNext()
{
    if (g_GameSettings.OptHalfLength < kMaxHalfLength)
        ++g_GameSettings.OptHalfLength;
    // Brings down a stored value that was already above the limit.
    if (g_GameSettings.OptHalfLength > kMaxHalfLength)
        g_GameSettings.OptHalfLength = kMaxHalfLength;
}
void HalfValue(char* out, int size)
{
    const int v = g_GameSettings.OptHalfLength;
    std::snprintf(out, size_t(size), v == 1 ? "%d Minute" : "%d Minutes", v);
}
void InjuriesToggle() { Toggle(&g_GameSettings.OptInjuries); }
void InjuriesValue(char* out, int size) { OnOff(out, size, g_GameSettings.OptInjuries); }
void FatigueToggle() { Toggle(&g_GameSettings.OptPlayerEnergy); }
void FatigueValue(char* out, int size) { OnOff(out, size, g_GameSettings.OptPlayerEnergy); }
void FoulPrev() { Wrap(&g_GameSettings.RuleFoulOut, -1, kFoulOutMax + 1); }
void FoulNext() { Wrap(&g_GameSettings.RuleFoulOut, 1, kFoulOutMax + 1); }
void FoulValue(char* out, int size)
{
    // Indexed by the setting, so the list must hold kFoulOutMax + 1 texts. A value outside it
    // prints as empty.
    static const char* const kTexts[] = {"Off", "1", "2", "3", "4", "On"};
    const int v = g_GameSettings.RuleFoulOut;
    Text(out, size, v >= 0 && v <= kFoulOutMax ? kTexts[v] : "");
}
void LeaveToggle() { Toggle(&g_GameSettings.OptPlayersLeaveEarly); }
void LeaveValue(char* out, int size) { Text(out, size, g_GameSettings.OptPlayersLeaveEarly ? "No" : "Yes"); }
void UsersPrev()
{
    if (g_MainMenuSel4 > 1)
        --g_MainMenuSel4;
}
void UsersNext()
{
    if (g_MainMenuSel4 < kMaxUsers)
        ++g_MainMenuSel4;
}
void UsersValue(char* out, int size) { std::snprintf(out, size_t(size), "%d", g_MainMenuSel4); }
// Choices 14 and 15 are no tournament.
void TourneyStep(int step)
{
    // Steps at least once, then passes over the gap: 13 goes forward to 16, and 16 goes back to
    // 13.
    do
        Wrap(&g_MainMenuSel3, step, kTournamentChoices);
    while (g_MainMenuSel3 == 14 || g_MainMenuSel3 == 15);
}
void TourneyPrev() { TourneyStep(-1); }
void TourneyNext() { TourneyStep(1); }
void TourneyValue(char* out, int size)
{
    const int v = g_MainMenuSel3;
    if (v == 0) {
        Text(out, size, "Full ICBL");
        return;
    }
    // Choice 0 is taken, so choice v stands for conference v - 1. Choice 12 prints the bare name,
    // without the word "Conference".
    const char* name = Roster_GetConferenceName(v == 12 ? 11 : v - 1);
    std::snprintf(out, size_t(size), v == 12 ? "%s" : "%s Conference", name ? name : "");
}
// Any value other than kFrontEndModeLegacy swaps to it, so an unexpected one is corrected by the
// first press.
void LegacySwap() { g_MainMenuSel2 = g_MainMenuSel2 == kFrontEndModeLegacy ? kFrontEndModeLegacyB : kFrontEndModeLegacy; }
void LegacyValue(char* out, int size) { Text(out, size, g_MainMenuSel2 == kFrontEndModeLegacy ? "Open" : "Career"); }
void PracticePrev() { Wrap(&g_MainMenuSel1, -1, kPracticeKinds); }
void PracticeNext() { Wrap(&g_MainMenuSel1, 1, kPracticeKinds); }
void PracticeValue(char* out, int size)
{
    static const char* const kTexts[] = {"Standard", "Scrimmage", "FreeThrow"};
    Text(out, size, g_MainMenuSel1 >= 0 && g_MainMenuSel1 < kPracticeKinds ? kTexts[g_MainMenuSel1] : "");
}
void StreetPrev() { Wrap(&g_GameSettings.OptStreetMode, -1, 4); }
void StreetNext() { Wrap(&g_GameSettings.OptStreetMode, 1, 4); }
void StreetValue(char* out, int size)
{
    // The stored mode is two less than the players per side: 0 prints "2 on 2" and 3 prints "5 on
    // 5".
    const int v = g_GameSettings.OptStreetMode;
    std::snprintf(out, size_t(size), "%d on %d", v + 2, v + 2);
}
// Game points wrap within 7 to 21: one below 7 is 21, and one above 21 is 7.
void PointPrev()
{
    if (--g_GameSettings.OptStreetGamePoint < 7)
        g_GameSettings.OptStreetGamePoint = 21;
}
void PointNext()
{
    if (++g_GameSettings.OptStreetGamePoint > 21)
        g_GameSettings.OptStreetGamePoint = 7;
}
void PointValue(char* out, int size) { std::snprintf(out, size_t(size), "%d", g_GameSettings.OptStreetGamePoint); }
void WinByPrev()
{
    if (--g_GameSettings.OptStreetWinBy < 1)
        g_GameSettings.OptStreetWinBy = 2;
}
void WinByNext()
{
    if (++g_GameSettings.OptStreetWinBy > 2)
        g_GameSettings.OptStreetWinBy = 1;
}
void WinByValue(char* out, int size) { std::snprintf(out, size_t(size), "%d", g_GameSettings.OptStreetWinBy); }

// A row holds its label, value kind, previous, next and print functions. A setting with two states
// uses one toggle for both directions. ROW_END's null label is what CountRows stops at, so every
// list has to end with it.
#define ROW_HALF {"Half Length", kRowValueText, HalfPrev, HalfNext, HalfValue}
#define ROW_INJURIES {"Injuries", kRowValueText, InjuriesToggle, InjuriesToggle, InjuriesValue}
#define ROW_FATIGUE {"Fatigue", kRowValueText, FatigueToggle, FatigueToggle, FatigueValue}
#define ROW_FOUL {"Foul Out", kRowValueText, FoulPrev, FoulNext, FoulValue}
#define ROW_USERS {"Number of Users", kRowValueText, UsersPrev, UsersNext, UsersValue}
#define ROW_END {nullptr, 0, nullptr, nullptr, nullptr}

const ModeSettingsRow kExhibitionRows[] = {ROW_HALF, ROW_INJURIES, ROW_FATIGUE, ROW_FOUL, ROW_END};
const ModeSettingsRow kSeasonRows[] = {ROW_USERS, ROW_HALF, ROW_FOUL, ROW_INJURIES, ROW_FATIGUE, ROW_END};
const ModeSettingsRow kTournamentRows[] = {
    {"Tournament", kRowValueText, TourneyPrev, TourneyNext, TourneyValue}, ROW_USERS, ROW_HALF, ROW_FOUL, ROW_END};
const ModeSettingsRow kLegacyRows[] = {
    {"Mode", kRowValueText, LegacySwap, LegacySwap, LegacyValue},
    ROW_USERS, ROW_HALF, ROW_INJURIES, ROW_FATIGUE, ROW_FOUL,
    {"Players Leaving Early for PBL", kRowValueText, LeaveToggle, LeaveToggle, LeaveValue}, ROW_END};
const ModeSettingsRow kPracticeRows[] = {{"Mode", kRowValueText, PracticePrev, PracticeNext, PracticeValue}, ROW_END};
const ModeSettingsRow kRidOvaRows[] = {{"Mode", kRowValueText, StreetPrev, StreetNext, StreetValue},
                                       {"Game Point", kRowValueText, PointPrev, PointNext, PointValue},
                                       {"Win By", kRowValueText, WinByPrev, WinByNext, WinByValue},
                                       ROW_END};
// These rows have no functions. NetworkRow tells them apart by position, so a change of order here
// must be made there too.
const ModeSettingsRow kNetworkRows[] = {{"Load Network Configuration", kRowValueNone, nullptr, nullptr, nullptr},
                                        {"Manage Network Configuration", kRowValueNone, nullptr, nullptr, nullptr},
                                        ROW_END};

// Indexed by the tab number, as kTabLabels is; both must keep the order of the kTab constants. The
// labels have one extra null entry at the end.
const ModeSettingsRow* const kTabRows[kGameModesTabs] = {kExhibitionRows, kSeasonRows,   kTournamentRows, kLegacyRows,
                                                          kPracticeRows,   kRidOvaRows,   kNetworkRows};
const char* const kTabLabels[kGameModesTabs + 1] = {"Exhibition", "Season",   "Tournament",   "Legacy",
                                                    "Practice",   "Rid Ova", "Network Play", nullptr};

#undef ROW_HALF
#undef ROW_INJURIES
#undef ROW_FATIGUE
#undef ROW_FOUL
#undef ROW_USERS
#undef ROW_END

} // namespace

// ---------------------------------------------------------------------------
// The game-modes menu: the screen

namespace {

constexpr uint32_t kCellColor = 0x80d2d2d2u;
constexpr int kValueTextSize = 64;

ShellGrid* gs_grid = nullptr;
ShellTextBar* gs_textBar = nullptr;
int gs_tab = kTabExhibition;
const ModeSettingsRow* gs_rows = nullptr;
// Cleared by the first visit, so the defaults are set once and later visits find the player's last
// choices.
int gs_firstEntry = 1;

int CountRows(const ModeSettingsRow* rows)
{
    int n = 0;
    while (rows && rows[n].label)
        ++n;
    return n;
}

// The grid calls this for its cells. Column 0 shows the label and the other column the value,
// which is read anew on each call, so a changed setting needs no rebuild.
void CellDraw(ShellGrid* grid, int32_t row, int32_t column)
{
    if (!gs_rows || row < 0 || row >= CountRows(gs_rows))
        return;
    if (column == 0) {
        ShellGrid_DrawCellText(grid, row, column, gs_rows[row].label, kCellColor);
        return;
    }
    char text[kValueTextSize];
    ShGameModes_FormatValue(&gs_rows[row], text, sizeof text);
    if (text[0])
        ShellGrid_DrawCellText(grid, row, column, text, kCellColor);
}

void BuildTab()
{
    // Set before the grid is refreshed, because both the row count and CellDraw depend on it. It
    // is set even when the screen has no grid.
    gs_rows = kTabRows[gs_tab];
    if (gs_grid) {
        ShellGrid_Init(gs_grid);
        ShellGrid_SetActive(gs_grid, 1);
        ShellGrid_SetCellCallBack(gs_grid, CellDraw);
        ShellGrid_SetColumnSelect(gs_grid, 0);
        ShellGrid_SetNumRows(gs_grid, CountRows(gs_rows));
        ShellGrid_SetNumColumns(gs_grid, 2);
        ShellGrid_SetColumnWidth(gs_grid, 0, 270);
        ShellGrid_SetColumnWidth(gs_grid, 1, 230);
        ShellGrid_SetColumnJustify(gs_grid, 0, 1);
        ShellGrid_SetColumnJustify(gs_grid, 1, 1);
        ShellGrid_Refresh(gs_grid);
    }
    if (gs_textBar)
        ShellTextBar_SetCurrent(gs_textBar, gs_tab);
}

void GameModesEnter(ShellObject*)
{
    ShellLayer* grid = Shell_FindLayer(&g_ShGameModesScreen, "grid1");
    ShellLayer* bar = Shell_FindLayer(&g_ShGameModesScreen, "textbar");
    // A missing layer leaves a null pointer, and the code that uses the grid or the text bar
    // checks for it.
    gs_grid = grid ? grid->grid : nullptr;
    gs_textBar = bar ? bar->textBar : nullptr;
    if (gs_textBar) {
        ShellTextBar_SetCenterX(gs_textBar, 320);
        ShellTextBar_SetStrings(gs_textBar, kTabLabels);
    }
    if (gs_firstEntry) {
        gs_firstEntry = 0;
        g_MainMenuSel2 = kFrontEndModeLegacyB;
        g_MainMenuSel4 = 1;
        g_MainMenuSel1 = 0;
    }
    // The tab goes back to Exhibition on every entry, even though the rows' settings are kept.
    gs_tab = kTabExhibition;
    BuildTab();
}

// The host's own network settings stand for the console's configuration
// utility; loading a configuration always finds them.
void NetworkRow(ShellObject* shell, int controller)
{
    FrontEnd_GetModeServices().netConfigResetState(0);
    const int row = ShGameModes_GetCurrentRow();
    if (row == 0) {
        if (FrontEnd_GetModeServices().netConfigLoadFromCard()) {
            FrontEnd_SetGameMode(kFrontEndModeNetwork);
            Shell_GotoScreen(shell, SCREEN_NET_HARDWARE);
        }
    } else if (row == 1) {
        Shell_RunMessageBox(&g_DialogLayoutWide, u"This system uses the host's network settings.", g_DialogButtonsOk,
                            nullptr, 0, 0, controller, 0.0f);
    }
}

// Applies the current row's next or previous function. Row -1, which stands for no grid or no
// rows, and rows without functions are ignored.
void ApplyRow(int next)
{
    const int row = ShGameModes_GetCurrentRow();
    if (row < 0 || row >= CountRows(gs_rows))
        return;
    void (*op)() = next ? gs_rows[row].next : gs_rows[row].prev;
    if (op)
        op();
}

// The part that Season and Legacy share. It has to follow FrontEnd_ResetUsers in StartTab, or the
// chosen number of users would be reset again.
void CareerStart(ShellObject* shell)
{
    Game_ResetRoster();
    FrontEnd_SetUserCount(g_MainMenuSel4);
    FrontEnd_SetCurrentUser(0);
    Shell_GotoScreen(shell, SCREEN_LEGACY_SETUP);
}

void StartTab(ShellObject* shell, int controller)
{
    FrontEnd_ResetUsers();
    FrontEnd_GetModeServices().coachProfileSetMode(0);
    switch (gs_tab) {
    case kTabExhibition:
        FrontEnd_GetModeServices().coachEnsureLoaded(0);
        FrontEnd_SetGameMode(kFrontEndModeExhibition);
        Shell_GotoScreen(shell, SCREEN_TEAM_SELECT);
        break;
    case kTabSeason:
        // Season clears the two welcome marks and Legacy sets them, though both go on to the same
        // set-up screen.
        FrontEnd_SetLegacyWelcomeShown(0);
        FrontEnd_SetRecruitWelcomeShown(0);
        FrontEnd_GetModeServices().coachEnsureLoaded(1);
        FrontEnd_GetModeServices().seasonPrepare();
        FrontEnd_SetGameMode(kFrontEndModeSeason);
        FrontEnd_GetModeServices().rpiLoadData();
        FrontEnd_SetCareerPhase(0);
        CareerStart(shell);
        break;
    case kTabTournament:
        FrontEnd_GetModeServices().coachEnsureLoaded(1);
        FrontEnd_GetModeServices().seasonPrepare();
        FrontEnd_GetModeServices().rpiLoadData();
        FrontEnd_SetGameMode(kFrontEndModeTournament);
        // These are CareerStart's steps written out, so that the tournament's choice, slot and hub
        // are in place before the screen changes.
        Game_ResetRoster();
        FrontEnd_SetUserCount(g_MainMenuSel4);
        FrontEnd_SetCurrentUser(0);
        FrontEnd_GetModeServices().tourneySetChoice(g_MainMenuSel3);
        FrontEnd_SetTourneySlot(0);
        FrontEnd_GetModeServices().tourneyHubReset();
        Shell_GotoScreen(shell, SCREEN_LEGACY_SETUP);
        break;
    case kTabLegacy:
        FrontEnd_SetLegacyWelcomeShown(1);
        FrontEnd_SetRecruitWelcomeShown(1);
        FrontEnd_GetModeServices().coachEnsureLoaded(1);
        FrontEnd_GetModeServices().seasonPrepare();
        FrontEnd_SetGameMode(g_MainMenuSel2);
        FrontEnd_GetModeServices().rpiLoadData();
        CareerStart(shell);
        break;
    case kTabPractice:
        // Relies on the three practice modes having consecutive numbers in the order of
        // PracticeValue's texts: choice 2, "FreeThrow", is kFrontEndModePractice + 2.
        FrontEnd_SetGameMode(kFrontEndModePractice + g_MainMenuSel1);
        Shell_GotoScreen(shell, SCREEN_TEAM_SELECT);
        break;
    case kTabRidOva:
        FrontEnd_SetGameMode(kFrontEndModeGymRat);
        Shell_GotoScreen(shell, SCREEN_TEAM_SELECT);
        break;
    default:
        // On the network tab START does the same as cross, acting on the current row.
        NetworkRow(shell, controller);
        break;
    }
}

void GameModesInput(ShellObject* shell, int32_t controller)
{
    FrontEnd_GetModeServices().setBracketResume(1);
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // The chain carries out one action per controller and call, with cross first. Changing values
    // and tabs repeats while a button is held; START and triangle need a fresh press.
    if (repeat & kMenuPadCross) {
        if (gs_tab == kTabNetwork)
            NetworkRow(shell, controller);
        else
            ApplyRow(1);
    } else if (repeat & kMenuPadCircle) {
        ApplyRow(0);
    } else if (repeat & (kMenuPadL1 | kMenuPadR1)) {
        // L1 steps back by going forward one less than the number of tabs, which keeps the sum
        // positive: from tab 0 it reaches the last tab. With both buttons down L1 wins.
        gs_tab = (gs_tab + (repeat & kMenuPadL1 ? kGameModesTabs - 1 : 1)) % kGameModesTabs;
        BuildTab();
    } else if (pressed & kMenuPadStart) {
        StartTab(shell, controller);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kGameModesEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, GameModesEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, GameModesInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

const ModeSettingsRow* ShGameModes_GetRows(int tab) { return tab >= 0 && tab < kGameModesTabs ? kTabRows[tab] : nullptr; }
const char* ShGameModes_GetTabLabel(int tab) { return tab >= 0 && tab < kGameModesTabs ? kTabLabels[tab] : nullptr; }
int ShGameModes_GetTab() { return gs_tab; }
// Returns -1 until the screen has been entered with a grid; ApplyRow and NetworkRow then do
// nothing for the row.
int ShGameModes_GetCurrentRow() { return gs_grid && gs_rows ? ShellGrid_GetCurrentRow(gs_grid) : -1; }

void ShGameModes_FormatValue(const ModeSettingsRow* row, char* out, int size)
{
    // The buffer is emptied first, so a row without a value yields an empty string, which CellDraw
    // leaves undrawn. The size must therefore be at least 1.
    out[0] = 0;
    if (!row || !row->value || row->valueKind == kRowValueNone)
        return;
    row->value(out, size);
}

ShellScreen g_ShGameModesScreen = {kGameModesEvents, Shell_DefaultScreenCallBack, SCREEN_GAME_MODES};
