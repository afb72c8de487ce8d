// The in-game pause menu over the frozen game, the coaching menu and the
// quit menu it leads to, and a static page TRIANGLE leaves.
#include "Game/screens/ShPauseMenu.h"

#include "Game/anim/PlayerModels.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/Music.h"
#include "Game/camera/CameraRig.h"
#include "Game/camera/ReplayControl.h"
#include "Game/camera/ReplayControlScreen.h"
#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/JumpBall.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShTitleMenu.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"

namespace {

// The coaching menu moves the info bar to the first height when it is entered or activated and to
// the second when it is left.
constexpr int kInfoBarShown = 400;
constexpr int kInfoBarHidden = 448;
constexpr float kLockstepCountdown = 90.0f;

// Moves a selection up (step -1) or down (+1) over `count` items with wrap,
// skipping disabled ones; stays put when no other item is enabled.
int StepSelection(int selection, int step, int count, const int* enabled)
{
    int next = selection;
    // Adding count before the modulo keeps the result from going negative: from item 0 of 9, step
    // -1 gives (0 - 1 + 9) % 9 = 8. The last of the count steps lands on the starting item again,
    // so a lone enabled item returns itself.
    for (int i = 0; i < count; ++i) {
        next = (next + step + count) % count;
        if (enabled[next])
            return next;
    }
    return selection;
}

// Only the menus' owner, or anyone while nobody owns them.
bool IsOwnerInput(int controller)
{
    // A negative number means that nobody holds the menus.
    const int owner = Shell_GetLockedController();
    return owner < 0 || controller == owner;
}

// ---------------------------------------------------------------------------
// The pause menu

int gs_pauseEnabled[kPauseMenuItems];
// Index into gs_pauseEnabled, kPauseHighlight and kPauseScreens alike; the three must keep the
// same item order.
int gs_pauseSel = 0;
int gs_pauseActive = 0;
// Set by the first TRIANGLE or START that resumes and cleared on the next enter, so a second press
// before the menu is gone can't pop another screen off the game flow.
int gs_resuming = 0;

// The rows are not evenly spaced (the gaps run from 25 to 29), so each offset is listed instead of
// being worked out from a step.
const int kPauseHighlight[kPauseMenuItems] = {-5, 23, 52, 80, 105, 130, 156, 182, 211};
constexpr int kPauseHighlightStep = 26;
// The screen has more item layers than the menu has items; PauseItem draws the surplus ones as
// disabled.
constexpr int kPauseLayerItems = 11;
// PauseInput handles replay and timeout before it reads this table. The other entries go to
// Shell_GotoScreen as they are.
const int kPauseScreens[kPauseMenuItems] = {-1,
                                            SCREEN_CONTROLLER_SELECT,
                                            SCREEN_INGAME_OPTIONS,
                                            -1,
                                            SCREEN_SUBSTITUTIONS_B,
                                            SCREEN_PAUSE_MAIN,
                                            SCREEN_MENU_930,
                                            SCREEN_CAMERA_SETTINGS,
                                            SCREEN_QUIT_MENU};

bool FreeThrowPractice() { return FrontEnd_GetGameMode() == 8; }

void PauseSel(ShellLayer* layer)
{
    const int offset =
        gs_pauseSel < kPauseMenuItems ? kPauseHighlight[gs_pauseSel] : gs_pauseSel * kPauseHighlightStep;
    FrontEnd_DrawMenuHighlight(layer, offset);
}

void PauseItem(ShellLayer* layer)
{
    const int item = ShMenu_ItemOfLayer(layer, kPauseLayerItems);
    if (item < 0)
        return;
    const int enabled = item < kPauseMenuItems ? gs_pauseEnabled[item] : 0;
    FrontEnd_DrawMenuItem(layer, enabled, item == gs_pauseSel);
}

const ShellLayerCallBackEntry kPauseLayers[] = {
    {"sel", PauseSel},      {"item1", PauseItem},  {"item2", PauseItem}, {"item3", PauseItem},
    {"item4", PauseItem},   {"item5", PauseItem},  {"item6", PauseItem}, {"item7", PauseItem},
    {"item8", PauseItem},   {"item9", PauseItem},  {"item10", PauseItem}, {"item11", PauseItem},
    {nullptr, nullptr},
};

void PauseEnter(ShellObject*)
{
    // Drawn over the frozen game, not over the Shell's background.
    Shell_SetScreenShowsBackground(SCREEN_PAUSE_MENU, 0);
    Shell_EnableControllerLock(1);
    // Has to run before the search below, which reads the flags it fills in.
    ShPauseMenu_ApplyRules();
    gs_pauseSel = 0;
    // Starts on the first item the rules allow. With just statistics and quit enabled, that is
    // whichever of them comes first.
    for (int i = 0; i < kPauseMenuItems; ++i)
        if (gs_pauseEnabled[i]) {
            gs_pauseSel = i;
            break;
        }
    gs_pauseActive = 1;
    gs_resuming = 0;
    Shell_SetLayerCallBacks(&g_ShPauseMenuScreen, kPauseLayers);
    // In a lockstep game the pause runs against a countdown of 90 seconds; PauseLeave hides it
    // again.
    if (Input_IsLockstepActive()) {
        FrontEnd_GetModeServices().setCountdownSeconds(kLockstepCountdown);
        FrontEnd_GetModeServices().showCountdown();
    }
}

void PauseActivate(ShellObject*) { Shell_HideInfoBarNow(); }

void PauseLeave(ShellObject*)
{
    // With this flag down, update, draw and input all do nothing until the menu is entered again.
    gs_pauseActive = 0;
    Shell_HideInfoBarNow();
    gs_pauseSel = 0;
    Shell_EnableControllerLock(0);
    FrontEnd_GetModeServices().hideCountdown();
}

void PauseUpdate(ShellObject*)
{
    // The rules are applied again on each update, because the clock, the ball and the owner can
    // change while the menu is up. The selection is not moved when its item goes off; PauseInput
    // refuses it instead.
    if (gs_pauseActive)
        ShPauseMenu_ApplyRules();
}

void PauseDraw(ShellObject* shell)
{
    // The menu stays open under a replay or the light editor and merely isn't drawn, so it shows
    // again when they end.
    if (gs_pauseActive && !Replay_IsActive() && !g_LightEditorActive)
        Shell_DrawScreen(shell);
}

// The pause host under the menu leaves with it: the game runs again.
void Resume(ShellObject* shell)
{
    Shell_Back(shell);
    Game_FlowPop(&g_GameFlow);
}

void PauseInput(ShellObject* shell, int32_t controller)
{
    if (!gs_pauseActive || !IsOwnerInput(controller) || !Input_IsPresent(controller, 0))
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown)) {
        // Up wins when both directions are held.
        const bool up = (repeat & kMenuPadAnyUp) != 0;
        const int next = StepSelection(gs_pauseSel, up ? -1 : 1, kPauseMenuItems, gs_pauseEnabled);
        // No sound when the selection had nowhere to go.
        if (next != gs_pauseSel) {
            gs_pauseSel = next;
            Snd_PlayMenuSound(up ? 3 : 2);
        }
        // A direction uses up the input: CROSS, TRIANGLE or START pressed at the same moment is
        // ignored.
        return;
    }
    if (pressed & kMenuPadCross) {
        // The selection can sit on an item the rules disabled since (the
        // clock ran out, the ball changed hands): it is refused.
        if (!gs_pauseEnabled[gs_pauseSel]) {
            Snd_PlayMenuSound(5);
            return;
        }
        if (gs_pauseSel == kPauseItemReplay) {
            Snd_PlayMenuSound(4);
            // The replay controls are given to the controller that pressed CROSS, before their
            // screen is pushed. The menu is not left, so it is still there afterwards.
            ReplayControl_SetPort(controller);
            Game_FlowPush(&g_GameFlow, &g_ReplayControlFlowScreen);
        } else if (gs_pauseSel == kPauseItemTimeout) {
            // The team and the referee's permission are checked again at the press, since the
            // enabled flag dates from the last update. If either fails, nothing happens and the
            // pause goes on; otherwise the timeout is called before the game resumes.
            SimTeam* team = ShPauseMenu_GetOwnerTeam();
            if (team && REF_CanCallTimeout(team)) {
                REF_CallTimeout(team);
                Snd_PlayMenuSound(4);
                Resume(shell);
            }
        } else {
            Shell_GotoScreen(shell, kPauseScreens[gs_pauseSel]);
        }
        return;
    }
    // A forced pause can't be resumed from the pad.
    if ((pressed & (kMenuPadTriangle | kMenuPadStart)) && !g_PauseForced && !gs_resuming) {
        gs_resuming = 1;
        Resume(shell);
    }
}

// The handler kind picks the slot of the function: SHELL_HANDLER_SHELL handlers sit in the fourth
// member, while the input handler, which also takes a controller index, sits in the sixth.
const ShellEventEntry kPauseEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, PauseEnter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, PauseActivate},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, PauseLeave},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, PauseUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, PauseInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, PauseDraw},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The coaching menu

constexpr int kCoachItems = 7;
constexpr int kCoachRowStep = 34;
// Shares its order with gs_coachEnabled, so items 4 and 5, which practice turns off, are the
// offensive and defensive plays.
const int kCoachScreens[kCoachItems] = {SCREEN_MATCHUPS,         SCREEN_PRESSURE,        SCREEN_COACH_SETTINGS,
                                        SCREEN_DOUBLE_TEAM,      SCREEN_OFFENSIVE_PLAYS_A, SCREEN_DEFENSIVE_PLAYS,
                                        SCREEN_PLAYER_LOCK};
int gs_coachEnabled[kCoachItems];
int gs_coachSel = 0;

// The owner's team: the away team for an owner on side 2, else the home
// team.
int OwnerTeamId()
{
    // Without an owner the side index is 0, which gives the home team; -1 is returned when there
    // is no team record.
    const TeamRecord* team = ShPauseMenu_GetOwnerSideIndex() ? Game_GetAwayTeam() : Game_GetHomeTeam();
    return team ? int(team->id) : -1;
}

void CoachSel(ShellLayer* layer) { FrontEnd_DrawMenuHighlight(layer, gs_coachSel * kCoachRowStep); }

void CoachItem(ShellLayer* layer)
{
    const int item = ShMenu_ItemOfLayer(layer, kCoachItems);
    if (item >= 0)
        FrontEnd_DrawMenuItem(layer, gs_coachEnabled[item], item == gs_coachSel);
}

void CoachLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, OwnerTeamId()); }
void CoachLogoBox(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, OwnerTeamId()); }

const ShellLayerCallBackEntry kCoachLayers[] = {
    {"sel", CoachSel},     {"item1", CoachItem}, {"item2", CoachItem},       {"item3", CoachItem},
    {"item4", CoachItem},  {"item5", CoachItem}, {"item6", CoachItem},       {"item7", CoachItem},
    {"hnick", CoachLogo},  {"hteamlogobox", CoachLogoBox}, {nullptr, nullptr},
};

void CoachEnter(ShellObject*)
{
    Shell_SetScreenShowsBackground(SCREEN_PAUSE_MAIN, 0);
    Shell_SetLayerCallBacks(&g_ShPauseMainScreen, kCoachLayers);
    gs_coachSel = 0;
    // These flags are worked out once on enter, unlike the pause menu's, which follow the game on
    // each update.
    for (int i = 0; i < kCoachItems; ++i)
        gs_coachEnabled[i] = 1;
    // Player lock is offered only once the tipoff is done.
    gs_coachEnabled[kCoachItemPlayerLock] = g_TipoffDone ? 1 : 0;
    if (g_GameSettings.GameType == kGameTypePractice)
        gs_coachEnabled[4] = gs_coachEnabled[5] = 0;
    Shell_SetInfoBarTargetY(kInfoBarShown);
}

void CoachLeave(ShellObject*) { Shell_SetInfoBarTargetY(kInfoBarHidden); }
// Brings the bar back up when the menu becomes active again, in case a screen opened from it moved
// the bar.
void CoachActivate(ShellObject*) { Shell_SetInfoBarTargetY(kInfoBarShown); }
void CoachDeactivate(ShellObject*) {}

void CoachInput(ShellObject* shell, int32_t controller)
{
    if (!IsOwnerInput(controller))
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown)) {
        const int next =
            StepSelection(gs_coachSel, repeat & kMenuPadAnyUp ? -1 : 1, kCoachItems, gs_coachEnabled);
        if (next != gs_coachSel) {
            gs_coachSel = next;
            Snd_PlayMenuSound(1);
        }
    } else if (pressed & kMenuPadCross) {
        // CROSS on a disabled item is ignored without a sound.
        if (gs_coachEnabled[gs_coachSel])
            Shell_GotoScreen(shell, kCoachScreens[gs_coachSel]);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kCoachEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, CoachEnter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, CoachLeave},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, CoachActivate},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, CoachDeactivate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, CoachInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The quit menu

constexpr int kQuitItems = 2;
// Four item layers for two items: layers 3 and 4 are drawn as disabled.
constexpr int kQuitLayerItems = 4;
constexpr int kQuitRowStep = 29;
// Row 0 lands at 0 * 29 - 5 = -5 and row 1 at 1 * 29 - 5 = 24.
constexpr int kQuitRowOffset = -5;
const int kQuitEnabled[kQuitItems] = {1, 1};
int gs_quitSel = 1;

void QuitSel(ShellLayer* layer) { FrontEnd_DrawMenuHighlight(layer, gs_quitSel * kQuitRowStep + kQuitRowOffset); }

void QuitItem(ShellLayer* layer)
{
    const int item = ShMenu_ItemOfLayer(layer, kQuitLayerItems);
    if (item >= 0)
        FrontEnd_DrawMenuItem(layer, item < kQuitItems ? kQuitEnabled[item] : 0, item == gs_quitSel);
}

const ShellLayerCallBackEntry kQuitLayers[] = {
    {"sel", QuitSel},     {"item1", QuitItem}, {"item2", QuitItem},
    {"item3", QuitItem},  {"item4", QuitItem}, {nullptr, nullptr},
};

void QuitEnter(ShellObject*)
{
    Shell_SetScreenShowsBackground(SCREEN_QUIT_MENU, 0);
    Shell_SetLayerCallBacks(&g_ShQuitMenuScreen, kQuitLayers);
    // Item 1 is the one that goes back, so pressing CROSS straight after opening the menu doesn't
    // quit the game.
    gs_quitSel = 1;
}

// The network game's ending: the record, the lockstep, the registration.
void EndNetworkGame(int owner, bool ranked)
{
    const FrontEndModeServices& modes = FrontEnd_GetModeServices();
    // A ranked result is reported while the lockstep is still running, and the game is
    // unregistered only after it has stopped.
    if (ranked)
        modes.reportGameResult(owner, 2);
    modes.stopLockstep();
    if (ranked)
        modes.unregisterGame();
    modes.endNetworkGame(0);
    // ShQuitMenu_QuitGame reads this flag to decide whether to ask, so it can be cleared only
    // after that decision.
    g_PauseForcedPort = 0;
    FrontEnd_SetGameMode(kFrontEndModeNetwork);
}

void QuitInput(ShellObject* shell, int32_t controller)
{
    if (!IsOwnerInput(controller) || !Input_IsPresent(controller, 0))
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown)) {
        const int next = StepSelection(gs_quitSel, repeat & kMenuPadAnyUp ? -1 : 1, kQuitItems, kQuitEnabled);
        if (next != gs_quitSel) {
            gs_quitSel = next;
            Snd_PlayMenuSound(1);
        }
    } else if (pressed & kMenuPadCross) {
        // Item 0 quits; the other item does the same as TRIANGLE.
        if (gs_quitSel == 0)
            ShQuitMenu_QuitGame(shell);
        else
            Shell_Back(shell);
    } else if (pressed & kMenuPadTriangle) {
        Shell_Back(shell);
    }
}

const ShellEventEntry kQuitEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, QuitEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, QuitInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// ---------------------------------------------------------------------------
// The static page

const ShellLayerCallBackEntry kNoLayers[] = {{nullptr, nullptr}};

void PageEnter(ShellObject*)
{
    Shell_SetScreenShowsBackground(SCREEN_SMALL_933, 0);
    Shell_SetLayerCallBacks(&g_ShSmall933Screen, kNoLayers);
}

void PageInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // TRIANGLE counts only when no direction and no CROSS comes with it.
    if ((pressed & kMenuPadTriangle) && !(repeat & (kMenuPadAnyUp | kMenuPadAnyDown)) && !(pressed & kMenuPadCross))
        Shell_Back(shell);
}

const ShellEventEntry kPageEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, PageEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, PageInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

SimTeam* ShPauseMenu_GetOwnerTeam()
{
    const int owner = Shell_GetLockedController();
    if (owner < 0)
        return nullptr;
    // A controller on neither side has no team. Callers must expect null, both for that case and
    // for menus without an owner.
    switch (Settings_GetControllerSide(owner)) {
    case 1:
        return &g_HomeTeam;
    case 2:
        return &g_AwayTeam;
    default:
        return nullptr;
    }
}

int ShPauseMenu_IsOwnerInput(int controller) { return IsOwnerInput(controller) ? 1 : 0; }

int ShPauseMenu_GetOwnerSideIndex()
{
    const int owner = Shell_GetLockedController();
    // 1 only for an owner on side 2. No owner, side 1 and no side all give 0, so this can't tell a
    // home player from nobody; ShPauseMenu_GetOwnerTeam can.
    return owner >= 0 && Settings_GetControllerSide(owner) == 2 ? 1 : 0;
}

void ShPauseMenu_ApplyRules()
{
    int* on = gs_pauseEnabled;
    // Phases 0 and 8 of the pregame sequence don't count as pregame here, even while the sequence
    // is active.
    const bool pregame = g_PregameSeqActive && g_PregameSeqPhase != 0 && g_PregameSeqPhase != 8;
    // During the pregame, or with no owner, just statistics and quit remain. The early return
    // skips the later rules, which only ever switch items off that are already off here.
    if (pregame || Shell_GetLockedController() < 0) {
        for (int i = 0; i < kPauseMenuItems; ++i)
            on[i] = i == kPauseItemStatistics || i == kPauseItemQuit;
        return;
    }
    // Everything starts enabled and the rules below mostly take items away, so their order matters
    // only where two of them set the same flag.
    for (int i = 0; i < kPauseMenuItems; ++i)
        on[i] = 1;
    const int32_t type = g_GameSettings.GameType;
    const int replay = Replay_IsAvailable() ? 1 : 0;
    // These games have no timeouts, coaching or statistics, and need no opening tip for a replay.
    // Free throw practice also loses controllers, substitutions and camera, which leaves options,
    // quit and, when there is one, the replay.
    if (type == kGameTypePractice || type == kGameTypeRidOva) {
        on[kPauseItemReplay] = replay;
        on[kPauseItemTimeout] = on[kPauseItemCoaching] = on[kPauseItemStatistics] = 0;
        if (FreeThrowPractice())
            on[kPauseItemControllers] = on[kPauseItemSubstitutions] = on[kPauseItemCamera] = 0;
    } else {
        on[kPauseItemReplay] = g_OpeningTipTaken && replay;
        SimTeam* team = ShPauseMenu_GetOwnerTeam();
        // The defense can't call a timeout. The offense can only while a player holds the ball and
        // it is neither in a shot nor in a pass. When the owner's team is neither of the two, the
        // referee's answer alone decides.
        bool timeout = team && team != g_DefenseTeam && REF_CanCallTimeout(team);
        if (timeout && team == g_OffenseTeam)
            timeout = g_SimBall && g_SimBall->holder && g_SimBall->state != kBallStateShot &&
                      g_SimBall->state != kBallStatePass;
        on[kPauseItemTimeout] = timeout;
        // An owner who plays for no side has no team to substitute or coach.
        if (!team)
            on[kPauseItemSubstitutions] = on[kPauseItemCoaching] = 0;
        // Comes after the replay and timeout rules so that a clock at zero overrides them.
        // Statistics and quit stay, as do substitutions and coaching for an owner with a team.
        if (g_GameClock == 0.0f)
            on[kPauseItemReplay] = on[kPauseItemControllers] = on[kPauseItemOptions] = on[kPauseItemTimeout] =
                on[kPauseItemCamera] = 0;
    }
    // Applied last, to both kinds of game, so nothing above can give the controller page back.
    if (FrontEnd_GetModeServices().isRankedGame() || FrontEnd_GetModeServices().isChallengeEnabled() ||
        (Camera_IsSimFrozen() && g_GameSettings.OptPossessionSwitch == 1))
        on[kPauseItemControllers] = 0;
}

void ShQuitMenu_QuitGame(ShellObject* shell)
{
    // Read before the lock is released on the next line; the message box, the result report, the
    // restored lock and the game flow all need this number afterwards.
    const int owner = Shell_GetLockedController();
    Shell_SetLockedController(-1);
    if (FrontEnd_GetModeServices().isNetworkGame()) {
        const bool ranked = FrontEnd_GetModeServices().isRankedGame() != 0;
        // With a forced port the question is skipped and the network game ends at once. Games off
        // the network are not asked about here either.
        if (!g_PauseForcedPort) {
            const ZkWChar* question =
                ranked ? u"Ranked games that are not played to completion negatively affect the quitter's "
                         u"record.  Quit anyway?"
                       : u"Are you sure you wish to abandon this online game?";
            const int answer =
                Shell_RunMessageBox(&g_DialogLayoutWide, question, g_DialogButtonsNoYes, nullptr, 0, 0, owner, 0.0f);
            Shell_HideInfoBarNow();
            // Any answer but yes keeps the game: the lock goes back to its owner and nothing else
            // has been changed yet.
            if (answer != DIALOG_RESULT_YES) {
                Shell_SetLockedController(owner);
                return;
            }
        }
        EndNetworkGame(owner, ranked);
    }
    // The game flow carries on with the owner's controller and without the filter a START pause
    // installs, so other controllers are no longer shut out.
    g_GameFlow.controller = owner;
    g_GameFlow.inputFilter = nullptr;
    Audio_Pause();
    Game_SetRunState(kGameRunOver);
    // The menus close with the game: the pause menu's leave takes the
    // controller lock off.
    Shell_BackToScreenNow(shell, SCREEN_PAUSE_MENU);
    // The line above brings the Shell back to the pause menu, and this one leaves it. The host
    // under it is popped last, the same order as in Resume.
    Shell_BackNow(shell);
    Game_FlowPop(&g_GameFlow);
}

int ShPauseMenu_GetSelection() { return gs_pauseSel; }
// An index outside the menu counts as disabled.
int ShPauseMenu_IsItemEnabled(int item) { return item >= 0 && item < kPauseMenuItems ? gs_pauseEnabled[item] : 0; }
int ShPauseMenu_IsActive() { return gs_pauseActive; }
int ShCoachMenu_GetSelection() { return gs_coachSel; }
int ShCoachMenu_IsItemEnabled(int item) { return item >= 0 && item < kCoachItems ? gs_coachEnabled[item] : 0; }
int ShQuitMenu_GetSelection() { return gs_quitSel; }

// Each screen ties its event table to its screen number; the enter handlers above attach the layer
// callbacks to these same objects.
ShellScreen g_ShPauseMenuScreen = {kPauseEvents, Shell_DefaultScreenCallBack, SCREEN_PAUSE_MENU};
ShellScreen g_ShPauseMainScreen = {kCoachEvents, Shell_DefaultScreenCallBack, SCREEN_PAUSE_MAIN};
ShellScreen g_ShQuitMenuScreen = {kQuitEvents, Shell_DefaultScreenCallBack, SCREEN_QUIT_MENU};
ShellScreen g_ShSmall933Screen = {kPageEvents, Shell_DefaultScreenCallBack, SCREEN_SMALL_933};
