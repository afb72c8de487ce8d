// The recruiting screens' frame: the week counter, the processing run behind
// its "RECRUITING" meter, the advance-week dialogs and where the user lands
// afterwards, and the prospect field formatters the screens bind to their
// layers.
#include "Game/career_screens/RecruitScreens.h"

#include "Game/ai/Legacy/Recruit.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/RosterData.h"
#include "Game/data/SaveImage.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellInfoBar.h"
#include "Game/shell/ShellInput.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMeter.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellStack.h"
#include "Game/shell/ShellUtil.h"

namespace {

// The meter is centred on the 640-wide screen: 195 + 250 leaves 195 on the right. With y from 230
// to 250 it sits inside the overlay box drawn from (130, 180) to (510, 270), so moving one means
// moving the other.
constexpr int32_t kMeterX = 195;
constexpr int32_t kMeterY = 230;
constexpr int32_t kMeterWidth = 250;
constexpr int32_t kMeterHeight = 20;
constexpr char kMeterLabel[] = "RECRUITING";
constexpr uint32_t kOverlayDim = 0x550a0000u;
constexpr uint32_t kOverlayBox = 0x5a000000u;
// Painted by RecruitScreens_DrawCommittedColor when no school is to be shown.
constexpr uint32_t kUncommittedColour = 0x807f7f7fu;

// The advance-week choice and its items.
constexpr int32_t kAdvanceDialog = 3;
constexpr int32_t kRemainingWeeksDialog = 4;
constexpr int32_t kEndRecruitingDialog = 31;
constexpr int32_t kAdvanceItemOneWeek = 0;
constexpr int32_t kAdvanceItemRemainingWeeks = 1;
// Preselected when the dialog opens. OnAdvanceChoice has no case for it, so it falls through to
// the default and starts nothing.
constexpr int32_t kAdvanceItemNothing = 2;

// What the lists show after a run.
constexpr int kBoardReadyToCommitOption = 2;
constexpr int kListCommittedOption = 5;
constexpr int kLegacyGameMode = 3;
constexpr int kCoachCardRecapPage = 2;

// One instance serves all the recruiting screens. A run is tracked twice: the meter below full
// means steps remain, while `processing` stays 1 until the finished run has been counted and
// landed.
struct RecruitScreenState {
    int32_t initialised;
    int32_t week;          // weeks processed, 0..5
    int32_t processing;
    // Chooses both the step function during a run and the landing after it.
    int32_t kind;          // RecruitRunKind
    ShellMeter meter;
};

RecruitScreenState s_state = {0, 0, 0, kRecruitRunOneWeek, {0, 0, 0, 0, 1.0f, nullptr, nullptr}};

// Turns 0..100 into 0..1, so 40 becomes 0.4. In single precision 100 rounds to exactly 1.0, and a
// full meter is what ends a run.
void SetMeterPercent(int percent)
{
    ShellMeter_SetFraction(&s_state.meter, float(percent) * 0.01f);
}

void SetMeterLabel()
{
    // Passes the meter's own font back in, so RecruitScreens_InitMeter has to have looked it up
    // before a run starts.
    ShellMeter_SetLabel(&s_state.meter, kMeterLabel, s_state.meter.font);
}

void StartOneWeek()
{
    s_state.processing = 1;
    s_state.kind = kRecruitRunOneWeek;
    // An argument of 0 begins the week's work; RecruitScreens_UpdateProcessing carries it on with
    // 1. The first percentage goes to the meter at once, since a meter left full would look like a
    // finished run.
    const int percent = Recruit_WeekStep(0);
    SetMeterLabel();
    SetMeterPercent(percent);
}

// Answer 0 is the confirmation; any other answer just closes the dialog.
void OnRemainingWeeks(int32_t answer, int32_t, int32_t, const int32_t*, void*)
{
    Dialog_Close();
    if (answer == 0)
        RecruitScreens_StartRemainingWeeks();
}

void OnAdvanceChoice(int32_t answer, int32_t, int32_t count, const int32_t* states, void* data)
{
    Dialog_Close();
    // An answer other than 0 leaves before the item states are looked at, so a highlighted item
    // has no effect when the dialog is cancelled.
    if (answer != 0)
        return;
    switch (Dialog_FindChosenItem(count, states)) {
    case kAdvanceItemOneWeek:
        if (s_state.week < kRecruitScreenWeeks)
            StartOneWeek();
        break;
    case kAdvanceItemRemainingWeeks:
        // Skipping the remaining weeks takes a second confirmation. The first dialog is already
        // closed by now, and the shell pointer travels on as `data`.
        Dialog_Open(kRemainingWeeksDialog, -1, OnRemainingWeeks, data, nullptr, nullptr, 1);
        break;
    default: break;
    }
}

void OnEndRecruiting(int32_t answer, int32_t, int32_t, const int32_t*, void* data)
{
    Dialog_Close();
    if (answer != 0)
        return;
    ShellObject* shell = data ? static_cast<ShellObject*>(data) : Shell_GetShell();
    // Makes the next RecruitScreens_InitMeter start again at week 0.
    s_state.initialised = 0;
    // The old screens go before the new one is entered, so backing out cannot lead into the
    // finished recruiting.
    Shell_ClearScreens(shell);
    // The recruits join their teams' lineups.
    for (int t = 0; t < kRosterCollegeTeams; ++t)
        if (TeamRecord* team = Roster_GetTeam(t))
            Team_BuildLineups(team, 1);
    // This mode ends at the season options. In the others, the user and the coach card's page are
    // set before the screen is entered, so that it opens on them.
    if (FrontEnd_GetGameMode() == kLegacyGameMode) {
        Shell_GotoScreen(shell, SCREEN_SEASON_OPTIONS);
        return;
    }
    FrontEnd_SetCurrentUser(0);
    CoachCard_SetPage(kCoachCardRecapPage);
    Shell_GotoScreen(shell, SCREEN_COACH_CARD);
}

// Called once per run, after the week has been counted. The pending settings are handed over
// before any screen change, because the target screen picks them up when it becomes top.
void Land(ShellObject* shell)
{
    if (s_state.kind == kRecruitRunRemainingWeeks) {
        // One run covered all the weeks left, so the single step made by the caller is overridden.
        // Started in week 1 of 5, the counter ends at 5 and the next advance dialog is the one
        // that ends recruiting.
        s_state.week = kRecruitScreenWeeks;
        ShRecruitList_SetPendingColumn(kRecruitStatusColumn);
        ShRecruitList_SetPendingStatus(kListCommittedOption);
        ShRecruitList_SetPendingRegion(kRecruitRegionAll);
        const ShellScreen* top = shell ? ShellStack_GetTop(&shell->stacks) : nullptr;
        // A list that is already on top will not become top again, so its handler is called
        // directly to apply the settings. The player card is backed out of; on other screens the
        // settings simply wait.
        if (top && top->id == SCREEN_RECRUIT_RATINGS)
            ShRecruitList_BecameTop();
        else if (top && top->id == SCREEN_RECRUIT_CARD)
            Shell_Back(shell);
        return;
    }
    ShRecruitBoard_SetPendingColumn(kRecruitStatusColumn);
    ShRecruitBoard_SetPendingStatus(kBoardReadyToCommitOption);
    if (shell)
        Shell_GotoScreenNow(shell, SCREEN_RECRUIT_BOARD);
}

// The committed school's team (-1 none) when the prospect shows one.
int CommittedSchool(const Prospect* p)
{
    // The stored school counts only while the committed flag is set, and an out-of-range value is
    // treated as none, so callers can test for >= 0 and use the result as a team index.
    if (!p || !(Recruit_GetStatusFlags(p) & kRecruitStatusCommitted))
        return -1;
    return p->committedSchool >= 0 && p->committedSchool < kRosterCollegeTeams ? p->committedSchool : -1;
}

void DrawNumber(ShellLayer* layer, int value)
{
    char text[16];
    ZkString_PrintfMax(text, sizeof text, "%d", value);
    Shell_DrawLayerText(layer, text);
}

} // namespace

// ---------------------------------------------------------------------------
// Shared state and processing

void RecruitScreens_InitMeter()
{
    ShellMeter* meter = &s_state.meter;
    ShellMeter_Init(meter);
    ShellMeter_SetRect(meter, kMeterX, kMeterY, kMeterWidth, kMeterHeight);
    ShellMeter_SetLabel(meter, kMeterLabel,
                        static_cast<ZkFont*>(ZkRes_FindItem(nullptr, ZkRes_FourCC("FONT"), "headingthin")));
    // A full meter means idle. It must not be set in mid-run: with `processing` still 1, the next
    // update would land the run early.
    ShellMeter_SetFraction(meter, 1.0f);
    // The meter is rebuilt on each call, but the week is reset only the first time, so coming back
    // to the screens keeps the progress.
    if (!s_state.initialised) {
        s_state.initialised = 1;
        s_state.week = 0;
        s_state.kind = kRecruitRunOneWeek;
    }
}

void RecruitScreens_Reset()
{
    // Leaves the meter, `kind` and `processing` alone; this resets the counter and does not stop a
    // run.
    s_state.week = 0;
    s_state.initialised = 0;
}

// Not the opposite of RecruitScreens_IsProcessing: after the last step both return true until the
// next update lands the run.
int RecruitScreens_IsIdle() { return ShellMeter_IsFull(&s_state.meter); }
int RecruitScreens_IsProcessing() { return s_state.processing; }
int RecruitScreens_GetWeek() { return s_state.week; }
int RecruitScreens_IsInitialised() { return s_state.initialised; }
int RecruitScreens_GetRunKind() { return s_state.kind; }
const ShellMeter* RecruitScreens_GetMeter() { return &s_state.meter; }

void RecruitScreens_OpenAdvanceDialog(ShellObject* shell)
{
    // While weeks remain the user picks how to advance; once the counter reaches the limit the
    // question is whether to end recruiting.
    if (s_state.week < kRecruitScreenWeeks) {
        const int32_t handle = Dialog_Open(kAdvanceDialog, -1, OnAdvanceChoice, shell, nullptr, nullptr, 1);
        // A negative handle means no dialog opened. Otherwise the do-nothing item is highlighted,
        // so confirming without moving starts no run.
        if (handle >= 0)
            Dialog_SetCurrentItem(handle, kAdvanceItemNothing);
        return;
    }
    Dialog_Open(kEndRecruitingDialog, -1, OnEndRecruiting, shell, nullptr, nullptr, 1);
}

void RecruitScreens_UpdateProcessing(ShellObject* shell)
{
    // One step per call keeps the screen drawing during a run. The call that fills the meter still
    // returns here, so landing happens one call later.
    if (!ShellMeter_IsFull(&s_state.meter)) {
        const int percent =
            s_state.kind == kRecruitRunRemainingWeeks ? Recruit_AutoFinishStep(1) : Recruit_WeekStep(1);
        SetMeterPercent(percent);
        // Switched off again on every step and switched on once at the end, so help and widget
        // input stay off for the whole run.
        Shell_EnableHelp(0);
        Shell_EnableWidgetInput(0);
        return;
    }
    if (!s_state.processing)
        return;
    // Cleared before landing, so further calls with a full meter return above and the week is
    // counted once per run.
    s_state.processing = 0;
    Shell_EnableHelp(1);
    Shell_EnableWidgetInput(1);
    Shell_StepUp(&s_state.week, kRecruitScreenWeeks, 1, 0, 0);
    Land(shell);
}

void RecruitScreens_DrawProcessingOverlay()
{
    // Tests `processing` and not the meter, so the overlay can still show the full bar between the
    // last step and the landing.
    if (!s_state.processing)
        return;
    Shell_DrawPixelRect(0, 0, 640, 448, kOverlayDim);
    Shell_DrawPixelRect(130, 180, 510, 270, kOverlayBox);
    ShellMeter_Draw(&s_state.meter);
}

void RecruitScreens_StartRemainingWeeks()
{
    s_state.processing = 1;
    // Starts the automatic finish with 0; the updates continue it with 1. `kind` has to be set
    // before the next update, which uses it to choose the step function.
    const int percent = Recruit_AutoFinishStep(0);
    SetMeterLabel();
    SetMeterPercent(percent);
    s_state.kind = kRecruitRunRemainingWeeks;
}

// ---------------------------------------------------------------------------
// Layer formatters

void RecruitScreens_DrawName(ShellLayer* layer, const Prospect* p)
{
    if (!layer || !p)
        return;
    // One byte more than the stored field, because a name may fill it without a closing zero.
    char first[sizeof p->firstName + 1];
    char last[sizeof p->lastName + 1];
    RecruitScreens_CopyName(first, sizeof first, p->firstName, sizeof p->firstName);
    RecruitScreens_CopyName(last, sizeof last, p->lastName, sizeof p->lastName);
    char text[64] = "";
    Shell_FitNameToWidthCased(text, sizeof text, first, last, layer->font, Shell_GetLayerWidth(layer));
    // The buffer starts empty, so a fit that produces no text draws nothing.
    if (text[0])
        Shell_DrawLayerText(layer, text);
}

void RecruitScreens_DrawPosition(ShellLayer* layer, const Prospect* p)
{
    // A null prospect gives a null abbreviation, so the one test below covers the prospect, the
    // position and the layer.
    const char* abbrev = p ? Recruit_GetPositionAbbrev(p->position) : nullptr;
    if (!layer || !abbrev)
        return;
    char text[8];
    ZkString_PrintfMax(text, sizeof text, "%s", abbrev);
    Shell_DrawLayerText(layer, text);
}

void RecruitScreens_DrawPortrait(ShellLayer* layer, const Prospect* p)
{
    if (!layer || !p || p->index < 0)
        return;
    // Portraits live in save slots: the prospect's index is offset by the base, and negative
    // indexes are turned away above.
    FrontEnd_SetLayerPortrait(layer, Save_GetSlotPlayer(p->index + kRecruitPortraitSlotBase));
}

void RecruitScreens_DrawHeight(ShellLayer* layer, const Prospect* p)
{
    if (!layer || !p)
        return;
    char text[16];
    // Heights are stored as inches above 48: code 26 is 74 inches and draws as 6'2".
    RecruitScreens_FormatHeight(text, sizeof text, p->heightCode + 48);
    Shell_DrawLayerText(layer, text);
}

void RecruitScreens_DrawWeight(ShellLayer* layer, const Prospect* p)
{
    // Weights are stored as the amount above 100, so code 85 draws as 185.
    if (layer && p)
        DrawNumber(layer, p->weightCode + 100);
}

void RecruitScreens_DrawEligibility(ShellLayer* layer, const Prospect* p)
{
    // The stored value is the years already used: a prospect has them all.
    if (layer && p)
        DrawNumber(layer, 5 - p->always1);
}

void RecruitScreens_DrawWeek(ShellLayer* layer)
{
    if (!layer)
        return;
    char text[32];
    RecruitScreens_FormatWeek(text, sizeof text, s_state.week);
    Shell_DrawLayerText(layer, text);
}

void RecruitScreens_DrawCommittedLogo(ShellLayer* layer, const Prospect* p)
{
    // Without a committed school the layer is left untouched, so it keeps what it had.
    const int school = CommittedSchool(p);
    if (layer && school >= 0)
        FrontEnd_SetLayerTeamLogo(layer, school);
}

void RecruitScreens_DrawCommittedColor(ShellLayer* layer, const Prospect* p)
{
    if (!layer)
        return;
    // The scouting list shows the neutral colour even for a committed prospect. Unlike the logo,
    // this layer is painted in both cases, so no earlier team colour lingers.
    const int school = RecruitScreens_GetListMode() == kRecruitListModeScouting ? -1 : CommittedSchool(p);
    if (school < 0) {
        FrontEnd_PaintLayer(layer, kUncommittedColour, kUncommittedColour);
        return;
    }
    FrontEnd_SetLayerTeamColor(layer, school);
}

void RecruitScreens_DrawFlagBlock(ShellLayer* layer, const Prospect* p)
{
    uint32_t colour = 0;
    // The same flag lookup serves block and letter: here it is asked for the colour alone, and
    // RecruitScreens_DrawFlagLetter asks for the text alone.
    if (!layer || !RecruitScreens_GetFlag(p, RecruitScreens_GetListMode(), &colour, nullptr, 0))
        return;
    layer->color = colour;
    Shell_DrawLayerRectColor(layer, colour);
}

void RecruitScreens_DrawFlagLetter(ShellLayer* layer, const Prospect* p)
{
    char letter[12];
    if (layer && RecruitScreens_GetFlag(p, RecruitScreens_GetListMode(), nullptr, letter, sizeof letter))
        Shell_DrawLayerText(layer, letter);
}

// ---------------------------------------------------------------------------
// Texts

void RecruitScreens_FormatWeek(char* out, int size, int week)
{
    if (!out || size <= 0)
        return;
    // The counter holds weeks finished, so the text shows one more: 0 gives "WEEK 1 OF 5", 4 gives
    // "WEEK 5 OF 5", and 5 gives "RECAP". Negative values read as 0.
    if (week >= kRecruitScreenWeeks) {
        ZkString_PrintfMax(out, size, "RECAP");
        return;
    }
    ZkString_PrintfMax(out, size, "WEEK %d OF %d", (week < 0 ? 0 : week) + 1, kRecruitScreenWeeks);
}

void RecruitScreens_FormatHeight(char* out, int size, int inches)
{
    // Whole feet, then the inches left over: 74 / 12 is 6 and 74 % 12 is 2.
    if (out && size > 0)
        ZkString_PrintfMax(out, size, "%d'%d\"", inches / 12, inches % 12);
}

void RecruitScreens_CopyName(char* out, int size, const char* name, int room)
{
    if (!out || size <= 0)
        return;
    // Copying stops at the field's end, at a zero, or one short of the output size, whichever
    // comes first. With size 4, "SMITH" becomes "SMI"; a null name gives an empty string.
    int n = 0;
    // Stored names fill their field and may lack the closing zero.
    for (; name && n < room && n < size - 1 && name[n]; ++n)
        out[n] = name[n];
    out[n] = 0;
}
