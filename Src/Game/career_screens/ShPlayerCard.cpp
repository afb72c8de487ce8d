// Screen 101: the recruit player card. It shows the prospect the list it
// was opened from had selected, and CROSS acts on him as that list allows:
// contacts from the recruit list, scouting from the scouting list, and
// accepting his commitment from the board. L1 and R1 step through the list.
#include "Game/career_screens/ShPlayerCard.h"

#include <cstring>

#include "Game/ai/Legacy/Recruit.h"
#include "Game/ai/Legacy/Season.h"
#include "Game/audio/Music.h"
#include "Game/audio/SoundEvents.h"
#include "Game/career_screens/RecruitScreens.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zksprintf.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellTextBox.h"

// Shows one prospect, held in gs_pPlayerCardRecruitData, and turns pad input into a contact, a
// scouting or a signing according to the current list mode. ShPlayerCard_Enter takes the prospect
// from the selection of that list and finds the text box; Step later moves the selection and the
// pointer together. Actions run through dialogs whose callbacks are not handed the prospect, so
// they read the same pointer when the answer comes and test it again. Points, scouting actions and
// commitments are asked for at each use and not kept here, and changes to what the report shows
// are followed by ShPlayerCard_RefreshReport.
const RecruitContactAction kRecruitContactActions[kPlayerCardContactKinds] = {
    {1, 25},
    {2, 15},
    {4, 10},
    {8, 5},
};

namespace {

// The text that stands in a roster entry's name while the slot is open;
// ShPlayerCard_CountOpenSlots looks for it.
constexpr char kNeededMark[] = "> NEEDED <";
constexpr char kNoRecruitError[] = "ShPlayerCard.c error: NULL recruit data pointer\n";
// The board's status option that lists the prospects ready to commit.
constexpr int kBoardReadyToCommit = 2;

// Borrowed from the recruit lists and not freed here. It is null when the list had no selection,
// so users of it have to check.
Prospect* gs_pPlayerCardRecruitData = nullptr;
// Belongs to the screen's "textbox" layer and is null if the screen has none; the report is then
// not written.
ShellTextBox* gs_textBox = nullptr;
// The open contact or scouting dialog, or -1 for none. The item callbacks get no handle of their
// own and use this one; notices and the signing dialog do not set it.
int32_t gs_dialogHandle = -1;

int Mode() { return RecruitScreens_GetListMode(); }
int User() { return FrontEnd_GetCurrentUser(); }
int UserTeam() { return FrontEnd_GetUserTeam(User()); }

// A dialog template filled with one number. The template comes from the
// data set: anything but "%d" and "%%" conversions is shown as it stands,
// so a damaged text can never read arguments that are not there.
void FormatNumber(char* out, int size, const char* format, int value)
{
    // Counts the "%d" conversions, because only one number is passed. "%d of 100%%" passes; "%s",
    // "%5d", a second "%d" or a lone "%" at the end does not.
    int numbers = 0;
    bool safe = true;
    for (const char* c = format; *c && safe; ++c) {
        if (*c != '%')
            continue;
        if (c[1] == '%')
            ++c;
        else if (c[1] == 'd' && ++numbers == 1)
            ++c;
        else
            safe = false;
    }
    // A template without any "%d" also gets here with the number passed, which printf formatting
    // ignores as a surplus argument.
    if (safe)
        ZkString_PrintfMax(out, size, format, value);
    else
        ZkString_PrintfMax(out, size, "%s", format);
}

// Replaces a slot's text by its own template with the number put in. The heading is written again
// after each tick, so this needs Dialog_GetText to go on returning the template with its "%d"; a
// missing text leaves the slot alone.
void SetSlotNumber(int32_t handle, int32_t slot, int value)
{
    const char* format = nullptr;
    if (!Dialog_GetText(handle, slot, &format) || !format)
        return;
    char text[kDialogTextSize];
    FormatNumber(text, sizeof text, format, value);
    Dialog_SetText(handle, slot, text);
}

// Keeps loops over dialog items inside kRecruitContactActions, whatever number of items the dialog
// reports.
int ItemCount(int32_t count) { return count < kPlayerCardContactKinds ? count : kPlayerCardContactKinds; }

// Adds the price of each ticked item: the first and third ticked give 25 + 10 = 35. Null states
// count as nothing ticked.
int TickedCost(int32_t count, const int32_t* states)
{
    int total = 0;
    for (int i = 0; states && i < ItemCount(count); ++i)
        if (states[i] == DIALOG_ITEM_CHOSEN)
            total += kRecruitContactActions[i].cost;
    return total;
}

// A pendingSchool of -1 means no school is waiting for an answer; testing the sign first keeps it
// from matching a negative team number.
bool WantsUserTeam(const Prospect* p) { return p && p->pendingSchool >= 0 && p->pendingSchool == UserTeam(); }

void OnNoPointsAnswer(int32_t, int32_t, int32_t, const int32_t*, void*)
{
    Dialog_Close();
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
}

void OnNoticeAnswer(int32_t, int32_t, int32_t, const int32_t*, void*) { Dialog_Close(); }

void OpenNotice(int dialog) { Dialog_Open(dialog, -1, OnNoticeAnswer, nullptr, nullptr, nullptr, 1); }

// The list of the card's mode steps one row and its prospect comes on.
void Step(int down)
{
    // The list moves its own selection and returns the new prospect, so the card and the list
    // behind it stay on the same row. An unknown mode leaves both the card and its report as they
    // are.
    switch (Mode()) {
    case kRecruitListModeRecruits:
        gs_pPlayerCardRecruitData = down ? ShRecruitList_SelectNext() : ShRecruitList_SelectPrevious();
        break;
    case kRecruitListModeScouting:
        gs_pPlayerCardRecruitData = down ? ShRecruitScout_SelectNext() : ShRecruitScout_SelectPrevious();
        break;
    case kRecruitListModeBoard:
        gs_pPlayerCardRecruitData = down ? ShRecruitBoard_SelectNext() : ShRecruitBoard_SelectPrevious();
        break;
    default: return;
    }
    ShPlayerCard_RefreshReport();
}

// ---------------------------------------------------------------------------
// Layers

const Prospect* Card() { return gs_pPlayerCardRecruitData; }
// The scouting list has no interest meter; the meter's back, shine and text follow the same test,
// so its parts appear and vanish together.
bool MeterShown() { return Mode() == kRecruitListModeRecruits || Mode() == kRecruitListModeBoard; }

void PlayerName(ShellLayer* layer)
{
    if (layer->font)
        RecruitScreens_DrawName(layer, Card());
}
void Position(ShellLayer* layer) { RecruitScreens_DrawPosition(layer, Card()); }
void Portrait(ShellLayer* layer) { RecruitScreens_DrawPortrait(layer, Card()); }
void Height(ShellLayer* layer) { RecruitScreens_DrawHeight(layer, Card()); }
void Weight(ShellLayer* layer) { RecruitScreens_DrawWeight(layer, Card()); }
void Eligibility(ShellLayer* layer) { RecruitScreens_DrawEligibility(layer, Card()); }

void RecruitLogo(ShellLayer* layer)
{
    if (Mode() != kRecruitListModeScouting)
        RecruitScreens_DrawCommittedLogo(layer, Card());
}

void Week(ShellLayer* layer)
{
    if (!Card())
        return;
    // The recruit list and the board share the recruiting week, while scouting takes place during
    // the season and shows that week instead, counted from one: week 0 reads "WEEK 1".
    if (Mode() != kRecruitListModeScouting) {
        RecruitScreens_DrawWeek(layer);
        return;
    }
    char text[24];
    ZkString_PrintfMax(text, sizeof text, "WEEK %d", Season_GetCurrentWeek() + 1);
    Shell_DrawLayerText(layer, text);
}

void InterestMeter(ShellLayer* layer)
{
    const Prospect* p = Card();
    if (!p || !MeterShown())
        return;
    // What is passed on is the width to cover, not the width to fill: on a layer 200 wide, a
    // standing of 75 leaves a quarter missing and covers 50.
    RecruitScreens_DrawInterestMeter(
        layer, ShPlayerCard_GetMeterCover(Shell_GetLayerWidth(layer), Recruit_GetStanding(p, User())));
}

void MeterTexture(ShellLayer* layer)
{
    if (Card() && MeterShown())
        Shell_DrawLayerTexture(layer, nullptr, nullptr, Shell_GetLayerColor(layer));
}

void MeterText(ShellLayer* layer)
{
    const char* text = Shell_GetLayerText(layer);
    if (Card() && MeterShown() && text)
        Shell_DrawLayerText(layer, text);
}

void PlayerFlag(ShellLayer* layer)
{
    const Prospect* p = Card();
    if (!p)
        return;
    // In scouting mode the flag tells whether the current user has scouted him; the other lists
    // use the shared flag letter.
    if (Mode() != kRecruitListModeScouting)
        RecruitScreens_DrawFlagLetter(layer, p);
    else if (Recruit_IsScouted(User(), p))
        Shell_DrawLayerText(layer, "S");
}

void PlayerFlagBlock(ShellLayer* layer) { RecruitScreens_DrawFlagBlock(layer, Card()); }

void TeamLogo(ShellLayer* layer)
{
    if (Card())
        FrontEnd_SetLayerTeamLogo(layer, UserTeam());
}

void TeamColour(ShellLayer* layer)
{
    if (Card())
        FrontEnd_SetLayerTeamColor(layer, UserTeam());
}

void CommittedColour(ShellLayer* layer) { RecruitScreens_DrawCommittedColor(layer, Card()); }

// Ties layer names to their draw functions, and the null pair ends the table. The draw functions
// run with whatever the card holds, so each must cope with a null prospect or pass it to one that
// does.
const ShellLayerCallBackEntry kLayers[] = {
    {"playername", PlayerName},
    {"position", Position},
    {"portrait", Portrait},
    {"height", Height},
    {"weight", Weight},
    {"yrselg", Eligibility},
    {"recruitlogo", RecruitLogo},
    {"week", Week},
    {"interestmeter", InterestMeter},
    {"imeterBack", MeterTexture},
    {"imeterShine", MeterTexture},
    {"imeterText", MeterText},
    {"playerFlag", PlayerFlag},
    {"playerFlagBlock", PlayerFlagBlock},
    {"hnick", TeamLogo},
    {"hteamlogobox", TeamColour},
    {"teamcolor1", CommittedColour},
    {"teamcolor2", CommittedColour},
    {"teamcolor3", CommittedColour},
    {nullptr, nullptr},
};

void Draw(ShellObject* shell)
{
    // The overlay is drawn after the screen, so it lies on top of the card.
    Shell_DrawScreen(shell);
    ShPlayerCard_DrawOverlay(shell);
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, ShPlayerCard_Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, ShPlayerCard_BecameTop},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, ShPlayerCard_StoppedBeingTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShPlayerCard_HandleInput},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, ShPlayerCard_Update},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Draw},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShRecruitCardScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_RECRUIT_CARD};

Prospect* ShPlayerCard_GetRecruit() { return gs_pPlayerCardRecruitData; }

void ShPlayerCard_SetRecruitForTest(Prospect* prospect)
{
    gs_pPlayerCardRecruitData = prospect;
    ShPlayerCard_RefreshReport();
}

// The text is handed over once and not on each draw, so this has to follow a change of prospect or
// of what is known about him. Without a prospect or a text box it does nothing.
void ShPlayerCard_RefreshReport()
{
    const Prospect* p = gs_pPlayerCardRecruitData;
    if (!p || !gs_textBox)
        return;
    ShellTextBox_Reset(gs_textBox);
    ShellTextBox_SetActive(gs_textBox, 1);
    ShellTextBox_SetText(gs_textBox, Mode() == kRecruitListModeScouting ? Recruit_FormatScoutSummary(p)
                                                                        : Recruit_FormatScoutingReport(p));
}

int ShPlayerCard_GetMeterCover(int width, float standing)
{
    // The card follows the standing alone: a commitment has set it to 0.
    return RecruitScreens_GetCoverForInterest(width, standing);
}

int ShPlayerCard_CountOpenSlots()
{
    int open = 0;
    for (int slot = 0; slot < kRecruitRosterEntries; ++slot) {
        const RosterSlotEntry* e = Recruit_GetUserRosterEntry(slot);
        // The mark in either name makes the slot open, and the slot counts once even if both carry
        // it. The length limit is the size of the name field, so the comparison does not run past
        // it.
        if (e && (std::strncmp(e->lastName, kNeededMark, sizeof e->lastName) == 0 ||
                  std::strncmp(e->firstName, kNeededMark, sizeof e->firstName) == 0))
            ++open;
    }
    return open;
}

// ---------------------------------------------------------------------------
// Events

void ShPlayerCard_Enter(ShellObject*)
{
    ShellScreen* screen = &g_ShRecruitCardScreen;
    Shell_SetLayerCallBacks(screen, kLayers);
    switch (Mode()) {
    case kRecruitListModeRecruits: gs_pPlayerCardRecruitData = ShRecruitList_GetSelected(); break;
    case kRecruitListModeScouting: gs_pPlayerCardRecruitData = ShRecruitScout_GetSelected(); break;
    case kRecruitListModeBoard: gs_pPlayerCardRecruitData = ShRecruitBoard_GetSelected(); break;
    default: gs_pPlayerCardRecruitData = nullptr; break;
    }
    // A missing prospect is only logged; the screen still opens, and the later steps test the
    // pointer themselves.
    if (!gs_pPlayerCardRecruitData)
        Game_DebugPrintf("ShPlayerCard.c warning: gs_pPlayerCardRecruitData == NULL\n");
    // The text box must be known before the refresh below, which returns early without one.
    const ShellLayer* layer = Shell_FindLayer(screen, "textbox");
    gs_textBox = layer ? layer->textBox : nullptr;
    gs_dialogHandle = -1;
    ShPlayerCard_RefreshReport();
    FrontEnd_SetUserSwitchLocked(1);
}

void ShPlayerCard_BecameTop(ShellObject*)
{
    // Taken again here because ShPlayerCard_StoppedBeingTop releases the lock, for example when
    // another screen covers the card for a while.
    FrontEnd_SetUserSwitchLocked(1);
    // Help and info bar share one variant: "b" for scouting, "c" for the board, and the plain one
    // for the recruit list.
    const char* variant = Mode() == kRecruitListModeScouting ? "b" : Mode() == kRecruitListModeBoard ? "c" : nullptr;
    Shell_SetHelpVariant(variant);
    Shell_SetInfoBarVariant(variant);
}

// Undoes what ShPlayerCard_BecameTop set, so the next screen does not inherit the lock or the
// card's help and info bar.
void ShPlayerCard_StoppedBeingTop(ShellObject*)
{
    FrontEnd_SetUserSwitchLocked(0);
    Shell_SetHelpVariant(nullptr);
    Shell_SetInfoBarVariant(nullptr);
}

void ShPlayerCard_Update(ShellObject* shell)
{
    if (Mode() != kRecruitListModeRecruits)
        return;
    // A run started here has just filled the meter: the card makes way.
    if (RecruitScreens_IsIdle() && RecruitScreens_IsProcessing())
        Shell_BackNow(shell);
    // Runs in the same update even when the card has just stepped back, so the processing is not
    // held up by the screen change.
    RecruitScreens_UpdateProcessing(shell);
}

void ShPlayerCard_DrawOverlay(ShellObject*)
{
    if (Mode() == kRecruitListModeRecruits)
        RecruitScreens_DrawProcessingOverlay();
}

void ShPlayerCard_HandleInput(ShellObject* shell, int32_t controller)
{
    const int mode = Mode();
    // While the weeks are being processed the card takes no input, so neither the prospect nor his
    // contacts can change under the run.
    if (mode == kRecruitListModeRecruits && RecruitScreens_IsProcessing())
        return;
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Only L1 and R1 use the repeating state, so holding them scrolls through the list while a
    // held action button acts once. The chain below handles one button per call, with CROSS first.
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (pressed & kMenuPadCross) {
        // What CROSS needs depends on the list: a recruiting week still to come for contacts,
        // nothing more for scouting, and an offer waiting from the user's own team on the board.
        // Otherwise the press does nothing.
        if (mode == kRecruitListModeRecruits && RecruitScreens_GetWeek() < kRecruitScreenWeeks)
            ShPlayerCard_OpenContactDialog();
        else if (mode == kRecruitListModeScouting)
            ShPlayerCard_OpenScoutDialog();
        else if (mode == kRecruitListModeBoard && WantsUserTeam(gs_pPlayerCardRecruitData))
            ShPlayerCard_OpenSignDialog();
    } else if (pressed & kMenuPadCircle) {
        if (mode == kRecruitListModeRecruits || mode == kRecruitListModeBoard)
            Shell_GotoScreen(shell, SCREEN_RECRUITING);
    } else if (pressed & kMenuPadStart) {
        if (mode == kRecruitListModeRecruits) {
            Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
            RecruitScreens_OpenAdvanceDialog(shell);
        }
    } else if (pressed & kMenuPadTriangle) {
        // Prospects who have just committed drop out of the board's view.
        if (mode == kRecruitListModeBoard && ShRecruitBoard_GetStatusOption() == kBoardReadyToCommit) {
            // Column and status are both left as pending choices before the step back, so that the
            // board can apply them when it returns.
            ShRecruitBoard_SetPendingColumn(kRecruitStatusColumn);
            ShRecruitBoard_SetPendingStatus(kBoardReadyToCommit);
        }
        FrontEnd_SetUserSwitchLocked(0);
        Shell_Back(shell);
    } else if (repeat & kMenuPadL1) {
        Step(0);
    } else if (repeat & kMenuPadR1) {
        Step(1);
    }
}

// ---------------------------------------------------------------------------
// Contacts

void ShPlayerCard_OpenContactDialog()
{
    Prospect* p = gs_pPlayerCardRecruitData;
    if (!p) {
        Game_DebugPrintf(kNoRecruitError);
        return;
    }
    // The obstacles are tested in order, and the first one found gives its own notice: already
    // committed, too few points, then nothing allowed for this prospect.
    if (Recruit_GetStatusFlags(p) & kRecruitStatusCommitted) {
        OpenNotice(kPlayerCardCommittedDialog);
        return;
    }
    const int budget = Recruit_GetUserBudget();
    // The limit equals the lowest price in the table, so with 4 points no kind could be paid for
    // and the contact dialog would have nothing to offer.
    if (budget < kPlayerCardCheapestContact) {
        Dialog_Open(kPlayerCardNoPointsDialog, -1, OnNoPointsAnswer, nullptr, nullptr, nullptr, 1);
        return;
    }
    const int allowed = Recruit_GetAvailableActions(p);
    if (!allowed) {
        OpenNotice(kPlayerCardNothingAllowedDialog);
        return;
    }
    const int32_t handle = Dialog_Open(kPlayerCardContactDialog, -1, ShPlayerCard_OnContactAnswer, nullptr,
                                       ShPlayerCard_OnContactItemChanged, nullptr, 1);
    // Stored for ShPlayerCard_OnContactItemChanged, which has no other way to reach the dialog.
    gs_dialogHandle = handle;
    if (handle < 0)
        return;
    SetSlotNumber(handle, kDialogSlotHeading, budget);
    const int items = Dialog_GetItemCount(kPlayerCardContactDialog);
    for (int i = 0; i < items; ++i) {
        // A definition with more items than contact kinds offers no more.
        if (i >= kPlayerCardContactKinds) {
            Dialog_SetItemState(handle, i, DIALOG_ITEM_DISABLED);
            continue;
        }
        const RecruitContactAction& a = kRecruitContactActions[i];
        // An item needs both the points and its bit. With 12 points and allowed bits 1, 2 and 4,
        // the kinds for 25 and 15 are too dear, the one for 10 stays open, and the one for 5 is
        // closed because bit 8 is missing.
        if (budget < a.cost || !(allowed & a.mask))
            Dialog_SetItemState(handle, i, DIALOG_ITEM_DISABLED);
        SetSlotNumber(handle, i, a.cost);
    }
}

// Keeps the other items in step with the points left after each tick or untick. Nothing is spent
// here; that waits for the answer.
void ShPlayerCard_OnContactItemChanged(int32_t item, int32_t count, const int32_t* states, void*)
{
    const int32_t handle = gs_dialogHandle;
    const int n = ItemCount(count);
    if (!states || item < 0 || item >= n)
        return;
    const int budget = Recruit_GetUserBudget();
    if (states[item] == DIALOG_ITEM_CHOSEN && budget < kRecruitContactActions[item].cost)
        Dialog_SetItemState(handle, item, DIALOG_ITEM_DISABLED);
    int ticked[kPlayerCardContactKinds];
    // The states are read back from the dialog because the lines above may have just disabled the
    // changed item, which must then not count as ticked.
    for (int i = 0; i < n; ++i)
        ticked[i] = Dialog_GetItemState(handle, i);
    // With 40 points, ticking the kind for 25 leaves 15, so the kinds for 15, 10 and 5 can still
    // be chosen; ticking 15 as well leaves 0 and closes the other two.
    const int remaining = budget - TickedCost(n, ticked);
    const Prospect* p = gs_pPlayerCardRecruitData;
    if (!p) {
        Game_DebugPrintf(kNoRecruitError);
        return;
    }
    const int allowed = Recruit_GetAvailableActions(p);
    for (int i = 0; i < n; ++i) {
        if (i == item)
            continue;
        const RecruitContactAction& a = kRecruitContactActions[i];
        // Ticked items match neither test and stay as they are. A disabled item comes back only if
        // its bit is allowed too, so having more points does not open a kind that was refused from
        // the start.
        if (ticked[i] == DIALOG_ITEM_SELECTABLE && remaining < a.cost)
            Dialog_SetItemState(handle, i, DIALOG_ITEM_DISABLED);
        else if (ticked[i] == DIALOG_ITEM_DISABLED && remaining >= a.cost && (allowed & a.mask))
            Dialog_SetItemState(handle, i, DIALOG_ITEM_SELECTABLE);
    }
    SetSlotNumber(handle, kDialogSlotHeading, remaining);
}

void ShPlayerCard_OnContactAnswer(int32_t answer, int32_t, int32_t count, const int32_t* states, void*)
{
    Prospect* p = gs_pPlayerCardRecruitData;
    if (answer != 0 || !p) {
        Dialog_Close();
        gs_dialogHandle = -1;
        return;
    }
    Snd_PlayMenuSound(AUDIO_EVENT_MENU_SELECT);
    // The price is checked against the current budget before any contact is made, so the ticked
    // kinds are carried out together or not at all. This way out leaves gs_dialogHandle set and
    // does not close the contact dialog.
    if (Recruit_GetUserBudget() < TickedCost(count, states)) {
        Dialog_Open(kPlayerCardNoPointsDialog, -1, OnNoPointsAnswer, nullptr, nullptr, nullptr, 1);
        return;
    }
    // Each ticked kind is a contact of its own, made in table order with its own price.
    for (int i = 0; states && i < ItemCount(count); ++i)
        if (states[i] == DIALOG_ITEM_CHOSEN)
            Recruit_UserContact(p, kRecruitContactActions[i].cost);
    ShPlayerCard_RefreshReport();
    Dialog_Close();
    gs_dialogHandle = -1;
}

// ---------------------------------------------------------------------------
// Scouting

void ShPlayerCard_OpenScoutDialog()
{
    const Prospect* p = gs_pPlayerCardRecruitData;
    if (!p) {
        Game_DebugPrintf(kNoRecruitError);
        return;
    }
    // A prospect already scouted is turned away before the actions are looked at, so the user is
    // not asked to spend one on him again.
    if (Recruit_IsScouted(User(), p)) {
        OpenNotice(kPlayerCardScoutedDialog);
        return;
    }
    const int actions = FrontEnd_GetUserActionsLeft(User());
    if (actions <= 0) {
        OpenNotice(kPlayerCardNoActionsDialog);
        return;
    }
    gs_dialogHandle = Dialog_Open(kPlayerCardScoutDialog, -1, ShPlayerCard_OnScoutAnswer, nullptr,
                                  ShPlayerCard_OnScoutItemChanged, nullptr, 1);
    if (gs_dialogHandle >= 0)
        SetSlotNumber(gs_dialogHandle, kDialogSlotHeading, actions);
}

void ShPlayerCard_OnScoutItemChanged(int32_t, int32_t, const int32_t*, void*)
{
    // Shows what would be left after scouting: with 3 actions the heading changes to 2. The action
    // itself is only taken when the answer comes.
    SetSlotNumber(gs_dialogHandle, kDialogSlotHeading, FrontEnd_GetUserActionsLeft(User()) - 1);
}

void ShPlayerCard_OnScoutAnswer(int32_t answer, int32_t, int32_t, const int32_t*, void*)
{
    Dialog_Close();
    gs_dialogHandle = -1;
    Prospect* p = gs_pPlayerCardRecruitData;
    // Counted again at the answer, so the number stored below cannot drop under 0.
    const int actions = FrontEnd_GetUserActionsLeft(User());
    if (answer != 0 || !p || actions < 1)
        return;
    // One action is spent and the prospect is marked for this user, and only then is the report
    // written again.
    FrontEnd_SetUserActionsLeft(User(), actions - 1);
    Recruit_SetScouted(User(), p);
    ShPlayerCard_RefreshReport();
}

// ---------------------------------------------------------------------------
// Commitments

void ShPlayerCard_OpenSignDialog()
{
    // A signing needs a place on next season's roster, so a full roster gets a notice instead of
    // the question.
    if (ShPlayerCard_CountOpenSlots() > 0)
        Dialog_Open(kPlayerCardSignDialog, -1, ShPlayerCard_OnSignAnswer, nullptr, nullptr, nullptr, 1);
    else
        OpenNotice(kPlayerCardNoSlotDialog);
}

void ShPlayerCard_OnSignAnswer(int32_t answer, int32_t, int32_t, const int32_t*, void*)
{
    Dialog_Close();
    Prospect* p = gs_pPlayerCardRecruitData;
    // Tested again because the answer comes later than the press that opened the dialog; the test
    // also covers a null prospect before he is used below.
    if (answer != 0 || !WantsUserTeam(p))
        return;
    Recruit_TryCommit(p, UserTeam(), 1);
    // With no school pending any more, another CROSS on the board no longer opens the signing
    // dialog for him.
    p->pendingSchool = -1;
}
