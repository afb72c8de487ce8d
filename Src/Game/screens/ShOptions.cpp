/*
 * Runs the front end's options screen and the in-game one from a single state record, which Enter
 * wipes and fills again whenever either opens. Settings are tables of rows, and each row carries
 * the functions that step and show its value, so drawing and input need not know the setting.
 * SelectCategory picks the table, sets the grid up again and marks the category in the text bar.
 * Row changes go to the settings or the mixer at once, while the controller layout is held back
 * until Leave writes it. The credits are moved on by OptionsUpdate, which only the front-end
 * screen registers.
 */
#include "Game/screens/ShOptions.h"

#include <cstdio>

#include "Game/audio/Mixer.h"
#include "Game/audio/Music.h"
#include "Game/core/GameServices.h"
#include "Game/data/GameSettings.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenMap.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShControls.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBar.h"
#include "Game/shell/ShellTextBox.h"
#include "Game/shell/ShellWidgetTypes.h"
#include "Game/shell/ShellWidgets.h"

namespace {

// ---------------------------------------------------------------------------
// The rows' value functions: the settings words through their domains, the
// game speed, and the audio presets and volumes.

template <int Opt>
int32_t OptNext()
{
    // A row holds plain functions without arguments, so the option's number is a template argument
    // and each option gets its own instance.
    return Settings_NextOption(Opt);
}
template <int Opt>
int32_t OptPrev()
{
    return Settings_PrevOption(Opt);
}
template <int Opt>
const ZkWChar* OptLabel()
{
    return Settings_GetOptionText(Opt);
}

int32_t SpeedNext() { return Settings_NextGameSpeed(); }
int32_t SpeedPrev() { return Settings_PrevGameSpeed(); }

// The full tables' audio rows: the presets, and volumes whose change
// selects "Custom".
int32_t PresetNext()
{
    // These wrappers answer 1 for a row step because the preset functions are called without
    // looking at a result.
    Preset_Next();
    return 1;
}
int32_t PresetPrev()
{
    Preset_Previous();
    return 1;
}
template <int Cat>
int32_t VolumeUp()
{
    Mixer_VolumeUp(Cat);
    return 1;
}
template <int Cat>
int32_t VolumeDown()
{
    Mixer_VolumeDown(Cat);
    return 1;
}
template <int Cat>
float Volume()
{
    // A category without a setting shows as an empty bar.
    const float* v = Mixer_GetCategorySetting(Cat);
    return v ? *v : 0.0f;
}

// The reduced in-game table's own: a plain wrap over the six presets, and
// volumes that leave the preset alone.
int32_t PlainPresetNext() { return OptionRow_StepWrap(&g_GameSettings.OptAudioPresentation, 0, 5, 1); }
// The two numbers are the lowest and highest preset and the last argument is the direction, so a
// step back from 0 goes to 5.
int32_t PlainPresetPrev() { return OptionRow_StepWrap(&g_GameSettings.OptAudioPresentation, 0, 5, 0); }
template <int Cat>
int32_t PlainVolumeUp()
{
    // Steps the stored value directly instead of going through Mixer_VolumeUp. The answer is 0
    // when the category has no setting to change.
    float* v = Mixer_GetCategorySetting(Cat);
    return v ? OptionRow_StepVolume(v, 1) : 0;
}
template <int Cat>
int32_t PlainVolumeDown()
{
    float* v = Mixer_GetCategorySetting(Cat);
    return v ? OptionRow_StepVolume(v, 0) : 0;
}

// The step back comes before the step forward in a row. Label rows leave the bar function null and
// bar rows leave the label null, which is why DrawCell goes by the row's type.
#define ZK_OPT(name, type, opt) {name, type, OptPrev<opt>, OptNext<opt>, OptLabel<opt>, nullptr}
#define ZK_VOL(name, cat) {name, kOptionRowBar, VolumeDown<cat>, VolumeUp<cat>, nullptr, Volume<cat>}
#define ZK_PLAIN_VOL(name, cat) {name, kOptionRowBar, PlainVolumeDown<cat>, PlainVolumeUp<cat>, nullptr, Volume<cat>}
// A table is passed about as a bare pointer and OptionRow_Count gets no length, so every table has
// to end with this row.
#define ZK_END {nullptr, 0, nullptr, nullptr, nullptr, nullptr}

// These three rows stand apart from the shared groups because the reduced rules leave them out.
const OptionRow kShotClockRow = ZK_OPT("Shot Clock", kOptionRowLabel, kSettingsOptRuleShotClock);
const OptionRow kClosely = ZK_OPT("Closely Guarded", kOptionRowLabel, kSettingsOptRuleCloselyGuarded);
const OptionRow kFoulOut = ZK_OPT("Foul Out", kOptionRowLabel, kSettingsOptRuleFoulOut);

// The groups expand to lists of rows, so a row used by the full and the reduced table is written
// once and keeps the same functions in both.
#define ZK_RULES_HEAD                                                                             \
    ZK_OPT("Out Of Bounds", kOptionRowLabel, kSettingsOptRuleOutOfBounds),                        \
        ZK_OPT("Backcourt Violation", kOptionRowLabel, kSettingsOptRuleBackcourt),                \
        ZK_OPT("10 Seconds 1/2 Court", kOptionRowLabel, kSettingsOptRule10SecHalfCourt),          \
        ZK_OPT("5 Seconds Inbounding", kOptionRowLabel, kSettingsOptRule5SecInbound),             \
        ZK_OPT("3 Seconds In Key", kOptionRowLabel, kSettingsOptRule3SecInKey)
#define ZK_RULES_TAIL                                                                             \
    ZK_OPT("Charging/Blocking", kOptionRowLevelLabel, kSettingsOptRuleChargingBlocking),          \
        ZK_OPT("Pushing", kOptionRowLevelLabel, kSettingsOptRulePushing),                         \
        ZK_OPT("Reaching Foul", kOptionRowLevelLabel, kSettingsOptRuleReachingFoul),              \
        ZK_OPT("Shooting Foul", kOptionRowLevelLabel, kSettingsOptRuleShootingFoul),              \
        ZK_OPT("Goaltending", kOptionRowLabel, kSettingsOptRuleGoaltending),                      \
        ZK_OPT("Traveling", kOptionRowLabel, kSettingsOptRuleTraveling)

const OptionRow kRules[] = {kShotClockRow, ZK_RULES_HEAD, kClosely, kFoulOut, ZK_RULES_TAIL, ZK_END};
const OptionRow kReducedRules[] = {ZK_RULES_HEAD, ZK_RULES_TAIL, ZK_END};

#define ZK_PLAY_MODE ZK_OPT("Play Mode", kOptionRowLabel, kSettingsOptPlayMode)
#define ZK_DIFFICULTY                                                                             \
    ZK_OPT("Difficulty", kOptionRowLabel, kSettingsOptSkillLevel),                                \
        {"Game Speed", kOptionRowLabel, SpeedPrev, SpeedNext, Settings_GetGameSpeedName, nullptr}
#define ZK_PASS_TAG ZK_OPT("Pass Tag Icon", kOptionRowLabel, kSettingsOptPassTagIcon)
#define ZK_ENERGY                                                                                 \
    ZK_OPT("Player Energy", kOptionRowLabel, kSettingsOptPlayerEnergy),                           \
        ZK_OPT("Injuries", kOptionRowLabel, kSettingsOptInjuries)
#define ZK_AUTO                                                                                   \
    ZK_OPT("Ball Handler Auto Switch", kOptionRowLabel, kSettingsOptBallHandlerAutoSwitch),       \
        ZK_OPT("Defense Auto Guard On Inbounding", kOptionRowLabel, kSettingsOptDefAutoGuardInbound)

// Play Mode has to stay the first row here and in kInGameGamePlay, because StepRow recognises it
// by row 0 of these two tables.
const OptionRow kGamePlay[] = {
    ZK_PLAY_MODE, ZK_DIFFICULTY, ZK_OPT("Half Length", kOptionRowLabel, kSettingsOptHalfLength),
    ZK_PASS_TAG,  ZK_ENERGY,     ZK_AUTO,
    ZK_END,
};
// The same rows as in the front end, but without the half length.
const OptionRow kInGameGamePlay[] = {ZK_PLAY_MODE, ZK_DIFFICULTY, ZK_PASS_TAG, ZK_ENERGY, ZK_AUTO, ZK_END};
// Has no Play Mode row. Its first row is Difficulty, and StepRow does not apply the play mode for
// this table.
const OptionRow kReducedGamePlay[] = {ZK_DIFFICULTY, ZK_PASS_TAG, ZK_AUTO, ZK_END};

// The possession row's label is a parameter because it is the one thing in which the two tables
// differ. Unlike the other groups, this one brings its own end row.
#define ZK_PRESENTATION_HEAD(possession)                                                          \
    ZK_OPT("Player Intros", kOptionRowLabel, kSettingsOptPlayerIntros),                           \
        ZK_OPT("Action Replay", kOptionRowLabel, kSettingsOptActionReplay),                       \
        ZK_OPT(possession, kOptionRowLabel, kSettingsOptPossessionSwitch),                        \
        ZK_OPT("Free Throw Routines", kOptionRowLabel, kSettingsOptFreeThrowRoutines),            \
        ZK_OPT("Statistic Overlays", kOptionRowLabel, kSettingsOptStatOverlays),                  \
        ZK_OPT("Ball Holder Text", kOptionRowLabel, kSettingsOptBallHolderText),                  \
        ZK_OPT("Vibration", kOptionRowLabel, kSettingsOptVibration),                              \
        ZK_OPT("Audio", kOptionRowLabel, kSettingsOptAudioStereo),                                \
        {"Audio Presentation", kOptionRowLabel, PresetPrev, PresetNext,                           \
         OptLabel<kSettingsOptAudioPresentation>, nullptr},                                       \
        ZK_VOL("Commentary Volume", kMixerCommentator), ZK_VOL("PA Volume", kMixerPa),            \
        ZK_VOL("Sound Effects Volume", kMixerSoundEffects), ZK_VOL("Crowd Volume", kMixerCrowd),  \
        ZK_VOL("Player Chatter Volume", kMixerSmack), ZK_VOL("Band Music Volume", kMixerBandMusic), \
        ZK_VOL("Chant Music Volume", kMixerChantMusic), ZK_VOL("Menu Music Volume", kMixerMusic), ZK_END

const OptionRow kPresentation[] = {ZK_PRESENTATION_HEAD("Possession Switch / Action Freeze")};
// The in-game screen's label is its own.
const OptionRow kInGamePresentation[] = {ZK_PRESENTATION_HEAD("Possesion Switch / Action Freeze")};
// Uses the plain preset and volume functions, so these rows must not be replaced by the ones from
// the shared group, whose volume steps also change the preset.
const OptionRow kReducedPresentation[] = {
    ZK_OPT("Action Replay", kOptionRowLabel, kSettingsOptActionReplay),
    ZK_OPT("Possesion Switch / Action Freeze", kOptionRowLabel, kSettingsOptPossessionSwitch),
    ZK_OPT("Free Throw Routines", kOptionRowLabel, kSettingsOptFreeThrowRoutines),
    ZK_OPT("Statistic Overlays", kOptionRowLabel, kSettingsOptStatOverlays),
    ZK_OPT("Ball Holder Text", kOptionRowLabel, kSettingsOptBallHolderText),
    ZK_OPT("Vibration", kOptionRowLabel, kSettingsOptVibration),
    ZK_OPT("Audio", kOptionRowLabel, kSettingsOptAudioStereo),
    {"Audio Presentation", kOptionRowLabel, PlainPresetPrev, PlainPresetNext, OptLabel<kSettingsOptAudioPresentation>,
     nullptr},
    ZK_PLAIN_VOL("Sound Effects Volume", kMixerSoundEffects),
    ZK_PLAIN_VOL("Player Chatter Volume", kMixerSmack),
    ZK_PLAIN_VOL("Menu Music Volume", kMixerMusic),
    ZK_END,
};

#undef ZK_OPT
#undef ZK_VOL
#undef ZK_PLAIN_VOL
#undef ZK_END
#undef ZK_RULES_HEAD
#undef ZK_RULES_TAIL
#undef ZK_PLAY_MODE
#undef ZK_DIFFICULTY
#undef ZK_PASS_TAG
#undef ZK_ENERGY
#undef ZK_AUTO
#undef ZK_PRESENTATION_HEAD

// The position of a name is its category number: SelectCategory passes the same number to the text
// bar and to Options_GetTable.
const char* const kCategoryNames[kOptionsCategories + 1] = {"Rules", "Game Play", "Presentation",
                                                            "Controller Setup", "Credits", nullptr};
// These are the first four front-end categories in the same order, so one set of category numbers
// serves both screens.
const char* const kInGameCategoryNames[kInGameOptionsCategories + 1] = {"Rules", "Game Play", "Presentation",
                                                                        "Controller Setup", nullptr};

const char* const kCreditPages[] = {
    "COLLEGE BASKETBALL\n\nA Mola Sports production",
    "GAME DESIGN AND PROGRAMMING\n\nThe Mola Sports development team",
    "ART AND ANIMATION\n\nThe Mola Sports art team",
    "AUDIO\n\nThe Mola Sports audio team",
    "THANK YOU FOR PLAYING",
    nullptr,
};
// The closing null is not a page: six entries make five pages.
constexpr int kCreditPageCount = int(sizeof kCreditPages / sizeof kCreditPages[0]) - 1;

constexpr uint32_t kCellText = 0x80d2d2d2u;
constexpr uint32_t kOpaqueWhite = 0x80ffffffu;
// Heights the info bar moves to: InGameEnter sends it to the first and TRIANGLE to the second.
constexpr int kInfoBarShown = 400;
constexpr int kInfoBarHidden = 448;
constexpr int kMeterLength = 96;
constexpr int kMeterHeight = 10;
constexpr int kTextSize = 96;
// Upper limit of both the credits' timer and their alpha.
constexpr int kCreditsMax = 200;

// ---------------------------------------------------------------------------
// The screen state: one options screen is up at a time.

struct OptionsState {
    // Has to be set before the small helpers below are used, since the category count, the owner
    // and the ranked-game test all depend on it.
    int inGame;
    ShellScreen* screen;
    // The grid, the bar and the box are each null when the screen lacks the layer, and the code
    // tests them before use.
    ShellGrid* grid;
    ShellTextBar* bar;
    ShellTextBox* box;
    int category;
    // Null on the controller and credits pages, which have no rows.
    const OptionRow* table;
    // Sized for the front end. In game the credits entry is never set and stays 0.
    int available[kOptionsCategories];
    // A working copy: L2 and R2 change it and the controller page draws it, but the settings see
    // it only when the screen is left with TRIANGLE.
    int32_t layout;
    // Tells SelectCategory whether the credits are being opened or were already up.
    int creditsShown;
    int creditsPage;  // -1 none
    int creditsAlpha;
    // Runs from 0 up to 200 and back down for each page. The alpha follows it but reaches its ends
    // sooner, which gives the page time to be read.
    int creditsTimer;
    int creditsRising;
    // Set when the timer has run back below 0, and cleared by the same step that turns the page.
    int creditsAdvance;
    int creditsLast;
};
OptionsState gs = {};

int CategoryCount() { return gs.inGame ? kInGameOptionsCategories : kOptionsCategories; }
int GameType() { return g_GameSettings.GameType; }

// The controller that owns the screen: the front end's options controller,
// or the in-game menus' owner (-1 while the pause opened without one).
int Owner() { return gs.inGame ? Shell_GetLockedController() : FrontEnd_GetOptionsController(); }

// A ranked game counts only for the in-game screen; the front end never asks.
bool RankedGame() { return gs.inGame && FrontEnd_GetModeServices().isRankedGame(); }
bool ChallengeOn() { return FrontEnd_GetModeServices().isChallengeEnabled(); }

// Keeps the low byte of each character, so only text within the first 256 codes comes through
// unchanged. A null text gives an empty string, and a long one is cut to size - 1 characters, 95
// for the buffers used here. The size must be at least 1 for the closing zero.
void Narrow(const ZkWChar* wide, char* out, int size, bool upper)
{
    int i = 0;
    for (; wide && wide[i] && i < size - 1; ++i) {
        char c = char(wide[i] & 0xff);
        if (upper && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        out[i] = c;
    }
    out[i] = 0;
}

void DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    // The controller and credits pages have no table, so a cell asked for there is left empty.
    if (!gs.table || row < 0 || row >= OptionRow_Count(gs.table))
        return;
    const OptionRow& r = gs.table[row];
    if (column == 0) {
        ShellGrid_DrawCellText(grid, row, column, r.name, kCellText);
        return;
    }
    if (r.type == kOptionRowBar) {
        const float v = r.bar ? r.bar() : 0.0f;
        // In game the meter has a fixed size of 96 by 10; in the front end the cell itself is
        // filled.
        if (gs.inGame)
            ShellGrid_DrawCellBar(grid, row, column, kMeterLength, kMeterHeight, v);
        else
            ShellGrid_DrawCellFill(grid, column, row, v);
        return;
    }
    char text[kTextSize];
    Narrow(r.label ? r.label() : nullptr, text, kTextSize, false);
    ShellGrid_DrawCellText(grid, row, column, text, kCellText);
}

void SelectCategory(int c)
{
    // Coming back to the credits starts them again at the first page, with
    // or without a box to show them in.
    if (c == kOptionsCredits && !gs.creditsShown) {
        // Page -1 makes the next CreditsStep move to page 0 and, because that is a change, set its
        // text. The test above needs the old creditsShown, so the flag is updated only further
        // down.
        gs.creditsPage = -1;
        gs.creditsAlpha = gs.creditsTimer = gs.creditsAdvance = 0;
        gs.creditsRising = 1;
    }
    gs.category = c;
    // The table is chosen before the grid is touched, because the row count comes from it and
    // DrawCell reads it.
    gs.table = Options_GetTable(c, gs.inGame, GameType());
    gs.creditsShown = c == kOptionsCredits;
    if (gs.inGame && gs.bar) {
        gs.bar->scaleX = 1.0f;
        gs.bar->scaleY = 1.0f;
    }
    if (gs.grid) {
        // The grid starts afresh for each category, so its callback, size, widths and alignment
        // are all set again after this call.
        ShellGrid_Init(gs.grid);
        ShellGrid_SetActive(gs.grid, 1);
        ShellGrid_SetCellCallBack(gs.grid, DrawCell);
        ShellGrid_SetColumnSelect(gs.grid, 0);
        ShellGrid_SetNumRows(gs.grid, OptionRow_Count(gs.table));
        ShellGrid_SetNumColumns(gs.grid, 2);
        ShellGrid_SetColumnWidth(gs.grid, 0, 300);
        ShellGrid_SetColumnWidth(gs.grid, 1, 220);
        ShellGrid_SetColumnJustify(gs.grid, 0, 1);
        ShellGrid_SetColumnJustify(gs.grid, 1, 1);
        // In game the grid is tied to the menus' owner, the same controller HandleInput listens
        // to.
        if (gs.inGame)
            ShellGrid_SetController(gs.grid, Shell_GetLockedController());
        ShellGrid_Refresh(gs.grid);
    }
    if (gs.bar)
        ShellTextBar_SetCurrent(gs.bar, c);
}

// L1 and R1: the next available category either way, wrapping.
void StepCategory(int forward)
{
    const int n = CategoryCount();
    int c = gs.category;
    for (int i = 0; i < n; ++i) {
        // Going back adds n - 1 instead of subtracting 1, which keeps the value from turning
        // negative: with five categories, 0 goes to (0 + 4) % 5 = 4.
        c = (c + (forward ? 1 : n - 1)) % n;
        // Coming round to the current category ends the search, so with nothing else available the
        // screen stays where it is. With Rules and Game Play locked, R1 on Credits passes 0 and 1
        // and stops at Presentation.
        if (gs.available[c] || c == gs.category)
            break;
    }
    SelectCategory(c);
}

void Enter(ShellScreen* screen, int inGame, const ShellLayerCallBackEntry* layers, const char* const* names)
{
    // Drops everything from the last visit, including the grid, bar and box of the other screen,
    // so the layers must be looked up after this.
    gs = {};
    // Set ahead of the rest because Owner, CategoryCount and RankedGame below read it.
    gs.inGame = inGame;
    gs.screen = screen;
    gs.creditsPage = -1;
    gs.creditsRising = 1;
    Shell_SetLayerCallBacks(screen, layers);
    ShellLayer* grid = Shell_FindLayer(screen, "grid1");
    ShellLayer* bar = Shell_FindLayer(screen, "textbar");
    gs.grid = grid ? grid->grid : nullptr;
    gs.bar = bar ? bar->textBar : nullptr;
    if (gs.bar) {
        ShellTextBar_SetCenterX(gs.bar, 320);
        // The names go in before SelectCategory at the end marks one of them as current.
        ShellTextBar_SetStrings(gs.bar, names);
    }
    if (!inGame) {
        // Only the front end shows credits, so only there is a text box looked for. It starts
        // empty and hidden, and OptionsUpdate shows it once the credits are chosen.
        ShellLayer* box = Shell_FindLayer(screen, "textbox");
        gs.box = box ? box->textBox : nullptr;
        if (gs.box) {
            ShellTextBox_Reset(gs.box);
            ShellTextBox_SetActive(gs.box, 1);
            ShellTextBox_SetText(gs.box, "");
            ShellTextBox_SetVisible(gs.box, 0);
        }
    }
    // Without an owner this is the layout of the controller that the page shows in his place.
    gs.layout = Settings_GetControllerConfig(Options_GetShownController(Owner()));
    // A challenge or a ranked game closes Rules and Game Play; the other categories stay open.
    const int locked = ChallengeOn() || RankedGame();
    for (int c = 0; c < CategoryCount(); ++c)
        gs.available[c] = c == kOptionsRules || c == kOptionsGamePlay ? !locked : 1;
    int first = 0;
    // Starts at the first open category, which is Presentation when the first two are locked. The
    // loop ends at the last one at the latest, so the index stays in range.
    while (first < CategoryCount() - 1 && !gs.available[first])
        ++first;
    SelectCategory(first);
}

// TRIANGLE: the layout goes to the owner's setup; with no owner there is
// no setup to write.
void Leave(ShellObject* shell)
{
    // The owner is asked again here and not remembered from entry, so the layout goes to whoever
    // owns the screen as it is left.
    const int setup = Options_GetSetupController(Owner());
    if (setup >= 0)
        Settings_SetControllerConfig(setup, gs.layout);
    Shell_Back(shell);
}

void StepRow(int forward)
{
    if (!gs.grid || !gs.table)
        return;
    const int row = ShellGrid_GetCurrentRow(gs.grid);
    OptionRows_Step(gs.table, row, forward);
    // The table is recognised by its address. Changing the play mode has effects beyond its own
    // setting, so it is applied as soon as the row is stepped.
    const bool playMode = gs.inGame ? gs.table == kInGameGamePlay : gs.table == kGamePlay;
    if (playMode && row == 0)
        Game_ApplyPlayMode();
}

void HandleInput(ShellObject* shell, int32_t controller)
{
    const int owner = Owner();
    // In game only the owner's presses count, or everyone's while nobody owns the menus. The front
    // end makes no such check here.
    if (gs.inGame && owner >= 0 && controller != owner)
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Stepping accepts repeats, so a held button keeps going. TRIANGLE uses the fresh press alone,
    // so holding it does not count as leaving again and again.
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // In a ranked game the values can be changed only under Presentation, though the other open
    // pages can still be looked at.
    const bool allowed = !RankedGame() || gs.category == kOptionsPresentation;
    if (repeat & kMenuPadCross) {
        // A CROSS that can't step anything still makes its sound in the front end but is silent in
        // game.
        if (!allowed || !gs.grid || !gs.table) {
            if (!gs.inGame)
                Snd_PlayMenuSound(2);
            return;
        }
        StepRow(1);
        Snd_PlayMenuSound(2);
    } else if (repeat & kMenuPadCircle) {
        // StepRow itself copes with a missing grid or table, so unlike CROSS this needs only the
        // permission, and the sound is played either way.
        if (allowed)
            StepRow(0);
        Snd_PlayMenuSound(3);
    } else if (repeat & (kMenuPadL1 | kMenuPadR1)) {
        StepCategory((repeat & kMenuPadR1) != 0);
    } else if (repeat & (kMenuPadL2 | kMenuPadR2)) {
        // The triggers do nothing on the other pages, so the layout can change only while it is
        // being shown.
        if (gs.category == kOptionsControllerSetup)
            gs.layout = Controls_StepLayout(gs.layout, (repeat & kMenuPadR2) != 0);
    } else if (pressed & kMenuPadTriangle) {
        // The bar is sent away before Leave, which goes back to the previous screen.
        if (gs.inGame)
            Shell_SetInfoBarTargetY(kInfoBarHidden);
        Leave(shell);
    }
}

// ---------------------------------------------------------------------------
// The credits: each page fades in, stays, fades out, and the next follows.

void CreditsStep()
{
    // The page as it was before this step, kept so that the end can tell whether a new text is
    // needed.
    const int before = gs.creditsPage;
    if (gs.creditsRising) {
        // While rising, the alpha gains 8 a step and is full after 25 steps, but the timer gains 2
        // and needs 100 to reach 200. The next step turns it round, and the page stands at full
        // strength in between.
        gs.creditsTimer += 2;
        if (gs.creditsTimer > kCreditsMax) {
            gs.creditsTimer = kCreditsMax;
            gs.creditsRising = 0;
        } else {
            gs.creditsAlpha = gs.creditsAlpha + 8 > kCreditsMax ? kCreditsMax : gs.creditsAlpha + 8;
        }
    } else {
        // On the way down the page stays at full alpha until the timer is under 50. It then loses
        // 16 a step, so 200 is gone after 13 steps, well before the timer passes 0 and asks for
        // the next page.
        gs.creditsTimer -= 2;
        if (gs.creditsTimer < 0) {
            gs.creditsTimer = 0;
            gs.creditsRising = 1;
            gs.creditsAdvance = 1;
        } else if (gs.creditsTimer < 50) {
            gs.creditsAlpha = gs.creditsAlpha - 16 < 0 ? 0 : gs.creditsAlpha - 16;
        }
    }
    // The new page starts with timer and alpha at 0, so its text is swapped in while nothing can
    // be seen.
    if (gs.creditsAdvance && gs.creditsPage >= 0) {
        ++gs.creditsPage;
        gs.creditsTimer = 0;
        gs.creditsAlpha = 0;
        gs.creditsAdvance = 0;
    }
    // Worked out before the wrap below, so it holds for page index 4 and not for the step that
    // passes it.
    gs.creditsLast = before >= 0 && gs.creditsPage >= 0 && gs.creditsPage == kCreditPageCount - 1;
    // The alpha is halved into the colour's top byte: 200 becomes 100, or 0x64, and the colour
    // 0x64ffffff.
    if (gs.box)
        ShellTextBox_SetColor(gs.box, 0xffffffu | (uint32_t((gs.creditsAlpha + 1) / 2) << 24));
    // Covers both ends: -1 from a fresh start and 5 after the last page both become page 0, so the
    // credits go round.
    if (gs.creditsPage < 0 || gs.creditsPage >= kCreditPageCount)
        gs.creditsPage = 0;
    if (gs.creditsPage != before && gs.box)
        ShellTextBox_SetText(gs.box, kCreditPages[gs.creditsPage]);
}

void OptionsUpdate(ShellObject*)
{
    if (gs.creditsShown) {
        // The first update after the credits are chosen finds the box hidden, shows it and goes
        // back to page -1, so that CreditsStep sets the first text. Without a box the pages still
        // advance.
        if (gs.box && !ShellTextBox_IsVisible(gs.box)) {
            ShellTextBox_SetVisible(gs.box, 1);
            gs.creditsPage = -1;
            gs.creditsAlpha = 0;
        }
        CreditsStep();
    } else if (gs.box && ShellTextBox_IsVisible(gs.box)) {
        ShellTextBox_SetVisible(gs.box, 0);
    }
}

// ---------------------------------------------------------------------------
// The layers of the controller page and the credits

bool OnControllerPage() { return gs.category == kOptionsControllerSetup; }

// These two are how the shared control-page layers learn whether the page is up and which layout
// to draw. They read the state when called, so a change of layout shows without further notice.
int PageShown() { return OnControllerPage() ? 1 : 0; }
int32_t PageLayout() { return gs.layout; }
const ControlsPageSource kPageSource = {PageShown, PageLayout};

void ControllerPicture(ShellLayer* layer)
{
    // The picture's layer belongs to the whole screen, so it has to stay empty in the other
    // categories.
    if (!OnControllerPage() || !layer->texture)
        return;
    if (!gs.inGame) {
        Shell_DrawLayerTexture(layer, layer->topLeft, layer->bottomRight, kOpaqueWhite);
        return;
    }
    // Stretched over the layer's upper half.
    const float height = layer->bottomRight[1] - layer->topLeft[1];
    // Half the height is taken off the bottom edge: a layer from 100 to 300 is drawn from 100 to
    // 200.
    const float bottomRight[3] = {layer->bottomRight[0], layer->bottomRight[1] - height / 2, layer->bottomRight[2]};
    // The mode belongs to the layer and outlives this call, so it is changed for the one draw and
    // put back.
    const int32_t mode = layer->textureMode;
    layer->textureMode = 1;
    Shell_DrawLayerTexture(layer, layer->topLeft, bottomRight, kOpaqueWhite);
    layer->textureMode = mode;
}

void ControllerBox(ShellLayer* layer)
{
    if (OnControllerPage())
        Shell_DrawLayerRect(layer);
}

// Off the controller page the text is empty, but the layer is still drawn with it.
void LayoutName(ShellLayer* layer)
{
    char text[kTextSize] = "";
    if (OnControllerPage())
        Narrow(Controls_GetLayoutName(gs.layout, 0), text, kTextSize, false);
    Shell_DrawLayerText(layer, text);
}

void Subtitle(ShellLayer* layer)
{
    if (!OnControllerPage()) {
        Shell_DrawLayerText(layer, "PRESENTED BY MOLA SPORTS");
        return;
    }
    const int shown = Options_GetShownController(Owner());
    // In game a shown controller without a device on this machine is labelled as a networked one
    // instead of by its port.
    if (gs.inGame && !Input_GetDevice(shown)) {
        Shell_DrawLayerText(layer, "NETWORKED CONTROLLER");
        return;
    }
    char text[kTextSize];
    // The port's name is put in capitals to match the fixed texts of this layer.
    Narrow(Settings_GetControllerPortName(shown), text, kTextSize, true);
    Shell_DrawLayerText(layer, text);
}

void CreditsPicture(ShellLayer* layer)
{
    if (gs.creditsShown && layer->texture)
        Shell_DrawLayerTexture(layer, layer->topLeft, layer->bottomRight, kOpaqueWhite);
}

// Layers of the controller page that both screens share. The labels and glyphs are drawn by the
// Controls functions, which get the layout through the page source; the last three are drawn from
// the state here.
#define ZK_PAGE_LAYERS                                                                                  \
    {"select1", Controls_DrawLabelLayer}, {"select2", Controls_DrawLabelLayer},                         \
        {"advance", Controls_DrawLabelLayer}, {"back", Controls_DrawLabelLayer},                        \
        {"help", Controls_DrawLabelLayer}, {"Ltrigger", Controls_DrawLabelLayer},                       \
        {"Rtrigger", Controls_DrawLabelLayer}, {"L2trigger", Controls_DrawLabelLayer},                  \
        {"R2trigger", Controls_DrawLabelLayer}, {"dpad", Controls_DrawLabelLayer},                      \
        {"start", Controls_DrawLabelLayer}, {"jStick2", Controls_DrawLabelLayer},                       \
        {"select1img", Controls_DrawGlyphLayer}, {"select2img", Controls_DrawGlyphLayer},               \
        {"helpimg", Controls_DrawGlyphLayer}, {"backimg", Controls_DrawGlyphLayer},                     \
        {"advance_buttonimg", Controls_DrawGlyphLayer}, {"L_graphicTriggerimg", Controls_DrawGlyphLayer}, \
        {"R_graphicTriggerimg", Controls_DrawGlyphLayer}, {"L2trigger2", Controls_DrawGlyphLayer},      \
        {"R2trigger2", Controls_DrawGlyphLayer}, {"L2_Triggerimg", Controls_DrawGlyphLayer},            \
        {"R2_Triggerimg", Controls_DrawGlyphLayer}, {"dpadimg", Controls_DrawGlyphLayer},               \
        {"jStickimg", Controls_DrawGlyphLayer}, {"jStick2img", Controls_DrawGlyphLayer},                \
        {"controller", ControllerPicture}, {"subtitle", Subtitle}, {"cent", LayoutName}

const ShellLayerCallBackEntry kOptionsLayers[] = {
    ZK_PAGE_LAYERS, {"controllerbox", ControllerBox}, {"creditspicture", CreditsPicture}, {nullptr, nullptr},
};
// Has no credits picture, since the in-game screen has no credits category.
const ShellLayerCallBackEntry kInGameLayers[] = {
    ZK_PAGE_LAYERS, {"controllerbox", ControllerBox}, {nullptr, nullptr},
};
#undef ZK_PAGE_LAYERS

// ---------------------------------------------------------------------------
// The two screens

void OptionsEnter(ShellObject*)
{
    // Both screens hand over the same source, which works because they share the state. It is set
    // again on each entry, in case another screen has put its own in place.
    Controls_SetPageSource(&kPageSource);
    Enter(&g_ShOptionsScreen, 0, kOptionsLayers, kCategoryNames);
}

void InGameEnter(ShellObject*)
{
    Controls_SetPageSource(&kPageSource);
    Enter(&g_ShIngameOptionsScreen, 1, kInGameLayers, kInGameCategoryNames);
    // The bar is moved up for this screen only; HandleInput sends it down again on the way out.
    Shell_SetInfoBarTargetY(kInfoBarShown);
}

const ShellEventEntry kOptionsEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, OptionsEnter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, OptionsUpdate},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

// There is no update handler, because only the credits need one.
const ShellEventEntry kInGameEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, InGameEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// The reduced tables are for in-game practice and kGameTypeRidOva; the front end gets its full
// tables whatever the game type. Null stands for a category without rows, and StepRow compares the
// addresses returned here to find the Play Mode row.
const OptionRow* Options_GetTable(int category, int inGame, int32_t gameType)
{
    const bool reduced = inGame && (gameType == kGameTypePractice || gameType == kGameTypeRidOva);
    switch (category) {
    case kOptionsRules:
        return reduced ? kReducedRules : kRules;
    case kOptionsGamePlay:
        return !inGame ? kGamePlay : reduced ? kReducedGamePlay : kInGameGamePlay;
    case kOptionsPresentation:
        return !inGame ? kPresentation : reduced ? kReducedPresentation : kInGamePresentation;
    default:
        return nullptr;
    }
}

int Options_GetCategory() { return gs.category; }
int32_t Options_GetLayout() { return gs.layout; }
int Options_IsCategoryAvailable(int category)
{
    // Checked against the front end's count because the array has that size; the credits answer 0
    // in game.
    return category >= 0 && category < kOptionsCategories ? gs.available[category] : 0;
}

// Leave writes the layout only when this isn't -1, so an owner outside the range never reaches the
// settings.
int Options_GetSetupController(int owner) { return owner >= 0 && owner < kSettingsControllerCount ? owner : -1; }

int Options_GetShownController(int owner)
{
    // Unlike the setup controller, the shown one always exists: without a valid owner it is the
    // first controller on side 1, or 0 if there is none. With controller 0 on side 2 and
    // controller 1 on side 1, an owner of -1 shows controller 1.
    if (Options_GetSetupController(owner) >= 0)
        return owner;
    for (int c = 0; c < kSettingsControllerCount; ++c)
        if (Settings_GetControllerSide(c) == 1)
            return c;
    return 0;
}

// Reads -1 from entry, or from choosing the credits again, until the next credits step.
int Options_GetCreditsPage() { return gs.creditsPage; }
int Options_GetCreditsAlpha() { return gs.creditsAlpha; }

ShellScreen g_ShOptionsScreen = {kOptionsEvents, Shell_DefaultScreenCallBack, SCREEN_OPTIONS};
ShellScreen g_ShIngameOptionsScreen = {kInGameEvents, Shell_DefaultScreenCallBack, SCREEN_INGAME_OPTIONS};
