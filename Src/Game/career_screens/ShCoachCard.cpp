// Screen 132: the coach card. Page 0 shows the coach's status, page 1 the
// season goals report (and leads on to the job offers, the next user's report
// or Power Recruit), page 2 the hiring recap with the new season's goal (and
// leads on to the next user's recap or the Legacy menu).
#include "Game/career_screens/ShCoachCard.h"

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/core/GameServices.h"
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

namespace {

constexpr int kCardText = 64;

// State kept across visits. The page and newGoal carry over from one entry to the next, while
// team, textBox and text are set anew by CoachCard_Enter.
struct CoachCardState {
    int32_t page;          // CoachCardPage
    int32_t team;          // the card team
    ShellTextBox* textBox; // null while "textbox" is missing
    // Shared scratch: each layer callback formats into it and draws straight away, and the next
    // callback overwrites it.
    char text[kCardText];  // the title and numbers
    int32_t newGoal;       // the next recap picks the season goal
};
CoachCardState s = {COACHCARD_PAGE_CARD, -1, nullptr, {}, 1};

int User() { return FrontEnd_GetCurrentUser(); }
int UserTeam() { return FrontEnd_GetUserTeam(User()); }
// Looks the coach up by the card team, which can give null, so callers test the result before
// reading it.
const CoachRecord* Coach() { return Coach_GetCoach(s.team); }

void ClearVariants()
{
    Shell_SetHelpVariant(nullptr);
    Shell_SetInfoBarVariant(nullptr);
}

// ---------------------------------------------------------------------------
// Layers

void TeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, s.team); }
void TeamColour(ShellLayer* layer)
{
    // The goals page keeps the colour of the team the card was opened for; the other pages follow
    // the current user's team.
    FrontEnd_SetLayerTeamColor(layer, s.page == COACHCARD_PAGE_GOALS ? s.team : UserTeam());
}

void Seasons(ShellLayer* layer)
{
    const CoachRecord* c = Coach();
    if (!c)
        return;
    ZkString_PrintfMax(s.text, kCardText, "%d", int(c->seasonsCoached));
    Shell_DrawLayerText(layer, s.text);
}

void WinLoss(ShellLayer* layer)
{
    const CoachRecord* c = Coach();
    if (!c)
        return;
    ZkString_PrintfMax(s.text, kCardText, "%d - %d", int(c->careerWins), int(c->careerLosses));
    Shell_DrawLayerText(layer, s.text);
}

void Portrait(ShellLayer* layer) { FrontEnd_SetLayerCoachLogo(layer, FrontEnd_GetUserCoach(User())); }
void CoachName(ShellLayer* layer) { FrontEnd_DrawCoachName(layer, s.team); }

// The full meter is drawn first, then a rectangle hides the part not earned, starting from the
// right edge. A full score needs no cover and returns early.
void JobMeter(ShellLayer* layer)
{
    if (!layer)
        return;
    Shell_DrawLayerTexture(layer, nullptr, nullptr, 0);
    const float cover = CoachCard_GetJobCoverWidth(layer, s.team);
    if (cover <= 0.0f)
        return;
    // With a cover of 50 on a meter reaching from x 100 to 300, the rectangle runs from 250 to
    // 300.
    float tl[3] = {layer->bottomRight[0] - cover, layer->topLeft[1], layer->topLeft[2]};
    float br[3] = {layer->bottomRight[0], layer->bottomRight[1], layer->bottomRight[2]};
    Shell_DrawRect(tl, br, kCoachCardJobCover);
}

void Subtitle(ShellLayer* layer)
{
    CoachCard_FormatSubtitle(s.text, kCardText, s.page);
    Shell_DrawLayerText(layer, s.text);
}

void Title(ShellLayer* layer) { Shell_DrawLayerText(layer, CoachCard_GetTitle(s.page)); }
void CoachTeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, s.team); }

const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", TeamLogo},
    {"hteamlogobox", TeamColour},
    {"seasons", Seasons},
    {"winpercent", WinLoss},
    {"portrait", Portrait},
    {"playername", CoachName},
    {"job", JobMeter},
    {"subtitle", Subtitle},
    {"title", Title},
    {"coachTeamLogo", CoachTeamLogo},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Where the year end goes on

// The next user's goals report, or Power Recruit after the last one.
void NextGoalsOrRecruiting(ShellObject* shell)
{
    const int user = User();
    // With two users, user 0 leads to user 1's report; for user 1 the test is 2 < 2, so the year
    // end moves on to recruiting. The page is not touched, so the screen opens on the goals again,
    // now with the new user's team.
    if (user + 1 < FrontEnd_GetUserCount()) {
        FrontEnd_SetCurrentUser(user + 1);
        Shell_GotoScreen(shell, SCREEN_COACH_CARD);
        return;
    }
    // The old screens are cleared before the new one is opened, so that it is not cleared along
    // with them. The lock held through the reports ends here as well.
    Shell_ClearScreens(shell);
    FrontEnd_SetUserSwitchLocked(0);
    Shell_GotoScreen(shell, SCREEN_POWER_RECRUIT);
}

// The next user's recap, or the Legacy menu with user 0 after the last one;
// the next cycle's first recap picks the goal again.
void NextRecapOrMenu(ShellObject* shell)
{
    const int user = User();
    if (user + 1 < FrontEnd_GetUserCount()) {
        FrontEnd_SetCurrentUser(user + 1);
        s.page = COACHCARD_PAGE_RECAP;
        Shell_GotoScreen(shell, SCREEN_COACH_CARD);
        return;
    }
    FrontEnd_SetCurrentUser(0);
    // CoachCard_Enter clears this flag at the first recap. Raising it only after the last user
    // keeps the goal from being picked again partway through the round of recaps.
    s.newGoal = 1;
    FrontEnd_SetUserSwitchLocked(0);
    Shell_ClearScreens(shell);
    Shell_GotoScreen(shell, SCREEN_SEASON_OPTIONS);
}

// The dialogs hand the shell back as untyped data; when it is null the global shell serves
// instead.
ShellObject* ShellOf(void* data) { return data ? static_cast<ShellObject*>(data) : Shell_GetShell(); }

// The coach's job status picks the question: offers for a lateral move or promotion, the fired
// notice, or the notice that he keeps his job. No coach record counts as no status and gives the
// last one. The shell goes along as callback data so that the answer can change screens.
void OpenGoalsDialog(ShellObject* shell, int32_t controller)
{
    const CoachRecord* c = Coach();
    const int status = c ? int(c->jobStatus) : int(kCoachJobNone);
    if (status == kCoachJobLateral || status == kCoachJobPromotion)
        Dialog_Open(kCoachCardOffersDialog, controller, CoachCard_OnOffersAnswer, shell, nullptr, nullptr, 1);
    else
        Dialog_Open(status == kCoachJobFired ? kCoachCardFiredDialog : kCoachCardKeepJobDialog, controller,
                    CoachCard_OnGoalsAnswer, shell, nullptr, nullptr, 1);
}

// ---------------------------------------------------------------------------
// Events

void Leave(ShellObject*) { ClearVariants(); }

void BecameTop(ShellObject*)
{
    // Only the plain card has its own help and info bar variant, and only there may the user be
    // switched. The report and recap lock the switch, because they step through the users
    // themselves.
    if (s.page == COACHCARD_PAGE_CARD) {
        Shell_SetHelpVariant("b");
        Shell_SetInfoBarVariant("b");
        return;
    }
    FrontEnd_SetUserSwitchLocked(1);
    ClearVariants();
}

void StoppedBeingTop(ShellObject*) { ClearVariants(); }

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, CoachCard_Enter},
    {SHELL_EVENT_LEAVE, SHELL_HANDLER_SHELL, nullptr, Leave},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, BecameTop},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, StoppedBeingTop},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, CoachCard_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShCoachCardScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_COACH_CARD};

// Set the page before opening the screen: CoachCard_Enter uses it to choose the text, and changing
// it here does not refresh a card already showing.
void CoachCard_SetPage(int page) { s.page = page; }
int CoachCard_GetPage() { return s.page; }
int CoachCard_GetTeam() { return s.team; }
int CoachCard_GetNewGoalFlag() { return s.newGoal; }

const char* CoachCard_GetTitle(int page)
{
    switch (page) {
    case COACHCARD_PAGE_CARD: return "COACHcard";
    case COACHCARD_PAGE_GOALS: return "COACHgoals";
    case COACHCARD_PAGE_RECAP: return "COACHrecap";
    default: return "Title Here";
    }
}

// The goals report looks back on the season just ended.
void CoachCard_FormatSubtitle(char* out, int size, int page)
{
    if (!out || size <= 0)
        return;
    if (page == COACHCARD_PAGE_GOALS)
        FrontEnd_FormatSeasonCaption(out, size, Season_GetYear() - 1, -1);
    else if (page == COACHCARD_PAGE_CARD || page == COACHCARD_PAGE_RECAP)
        FrontEnd_FormatSeasonCaption(out, size, Season_GetYear(), -1);
    else
        ZkString_PrintfMax(out, size, "%s", "Subtitle Here");
}

// A score below 0 covers no more than the whole meter.
float CoachCard_GetJobCoverWidth(const ShellLayer* layer, int team)
{
    if (!layer)
        return 0.0f;
    float score = Coach_JobScore(team);
    // Clamped to 0 to 1, so the cover is never negative nor wider than the meter.
    score = score > 1.0f ? 1.0f : score < 0.0f ? 0.0f : score;
    // A score of 0.75 on a meter 200 wide leaves 200 x 0.25 = 50 to cover.
    return (layer->bottomRight[0] - layer->topLeft[0]) * (1.0f - score);
}

// The team comes from the caller but the kind of text from the current page. With an unknown page,
// no text or no text box, the box keeps what it had.
void CoachCard_RefreshText(int team)
{
    const char* text = nullptr;
    switch (s.page) {
    case COACHCARD_PAGE_CARD: text = Coach_FormatStatusText(team); break;
    case COACHCARD_PAGE_GOALS: text = Coach_FormatGoalsReport(team); break;
    case COACHCARD_PAGE_RECAP: text = Coach_FormatHiringText(team); break;
    default: break;
    }
    if (!text || !s.textBox)
        return;
    ShellTextBox_SetText(s.textBox, text);
    // Resetting after the new text is set keeps the box from holding on to the state it had with
    // the previous text.
    ShellTextBox_Reset(s.textBox);
    ShellTextBox_SetActive(s.textBox, 1);
}

void CoachCard_Enter(ShellObject*)
{
    s.text[0] = 0;
    s.textBox = nullptr;
    if (s.page == COACHCARD_PAGE_GOALS)
        FrontEnd_SetUserSwitchLocked(1);
    // The goal is chosen before RefreshText below, since the recap text tells of the new season's
    // goal. Clearing the flag keeps a later entry in the same round from choosing again.
    if (s.page == COACHCARD_PAGE_RECAP && s.newGoal) {
        s.newGoal = 0;
        Coach_ChooseGoal(UserTeam());
    }
    Shell_SetLayerCallBacks(&g_ShCoachCardScreen, kLayers);
    if (const ShellLayer* layer = Shell_FindLayer(&g_ShCoachCardScreen, "textbox"))
        s.textBox = layer->textBox;
    // Set before the text is built; the layer callbacks also find the coach, logo and crest
    // through it.
    s.team = UserTeam();
    CoachCard_RefreshText(s.team);
}

void CoachCard_HandleInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    // Up and down end the handling at once, so a confirm pressed together with them is ignored.
    if (repeat & (kMenuPadAnyUp | kMenuPadAnyDown))
        return;   // the text box scrolls
    if (pressed & kMenuPadRightStickAcross) {
        // The Shell's hook may just have switched the user: his card.
        if (s.page == COACHCARD_PAGE_CARD) {
            s.team = UserTeam();
            CoachCard_RefreshText(s.team);
        }
    } else if (pressed & (kMenuPadCross | kMenuPadStart)) {
        if (s.page == COACHCARD_PAGE_GOALS)
            OpenGoalsDialog(shell, controller);
        else if (s.page == COACHCARD_PAGE_RECAP)
            NextRecapOrMenu(shell);
    } else if (pressed & kMenuPadTriangle) {
        // The report and the recap cannot be backed out of, so the year end only goes forward.
        if (s.page == COACHCARD_PAGE_CARD)
            Shell_Back(shell);
    }
}

// Dialogs 33 (fired) and 35 (kept): 0 goes on, anything else stays.
void CoachCard_OnGoalsAnswer(int32_t answer, int32_t, int32_t, const int32_t*, void* data)
{
    Dialog_Close();
    if (answer != 0)
        return;
    // The status is read again from the card team's coach, as the dialog passes back only the
    // answer and the shell.
    const CoachRecord* c = Coach();
    const int status = c ? int(c->jobStatus) : int(kCoachJobNone);
    ShellObject* shell = ShellOf(data);
    // A fired coach has to look at the job offers; one who keeps his job passes on to the next
    // user or to recruiting.
    if (status == kCoachJobFired || status == kCoachJobPromotion)
        Shell_GotoScreen(shell, SCREEN_JOB_OFFERS);
    else
        NextGoalsOrRecruiting(shell);
}

// Dialog 27: 0 hears the offers, anything else declines them.
void CoachCard_OnOffersAnswer(int32_t answer, int32_t, int32_t, const int32_t*, void* data)
{
    Dialog_Close();
    ShellObject* shell = ShellOf(data);
    // Declining does not stay on the report: it carries on just as for a coach who keeps his job.
    if (answer == 0)
        Shell_GotoScreen(shell, SCREEN_JOB_OFFERS);
    else
        NextGoalsOrRecruiting(shell);
}
