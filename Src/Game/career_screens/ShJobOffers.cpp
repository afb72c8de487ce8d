// Screen 134: the job offers. L1 and R1 step through the schools that want
// the coach, the grid shows the shown school's history, and CROSS asks
// whether to take the job; a fired coach cannot keep his.
#include "Game/career_screens/ShJobOffers.h"

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/career_screens/CareerScreenDraw.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/RosterData.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/MenuPad.h"
#include "Game/screens/ScreenIds.h"
#include "Game/screens/ScreenServices.h"
#include "Game/shell/Dialog.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellGrid.h"
#include "Game/shell/ShellLayerDraw.h"
#include "Game/shell/ShellMnuTypes.h"
#include "Game/shell/ShellServices.h"

namespace {

constexpr int kCellText = 32;
constexpr int kHistoryLabelWidth = 225;
// Where the profile opens after an offer was answered.
constexpr int kProfileAfterOffer = 3;

const char* const kHistoryLabels[kJobOffersGridRows] = {
    "Overall Record",           "Overall Win Pct.",      "Conference Tourney Record",
    "Conference Tourney Pct.",  "ICBL Tourney Record",   "ICBL Tourney Pct.",
};

struct JobOffersState {
    int32_t offers[kJobOffersMax];   // -1 past the count
    int32_t count;
    int32_t index;
    int32_t loaded;                  // 1 once `record` holds the shown school's
    CoachSeasonRecord record;
    int32_t user;
    ShellGrid* grid;                 // null while "grid1" is missing
};
JobOffersState s = {{-1, -1, -1}, 0, 0, 0, {}, 0, nullptr};

int Shown() { return s.count > 0 ? s.offers[s.index] : -1; }

int TeamConference(int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    return record ? int(record->conference) : -1;
}

bool Listed(int team, int count)
{
    for (int i = 0; i < count; ++i)
        if (s.offers[i] == team)
            return true;
    return false;
}

// Each fallback school, or the next one that is no user's and not listed yet.
void UseFallbackSchools()
{
    for (int i = 0; i < kJobOffersMax; ++i) {
        int team = kJobOffersFallback[i];
        for (int tries = 0; tries < kCoachTeamCount && (CareerScreen_IsUserTeam(team) || Listed(team, i)); ++tries)
            team = (team + 1) % kCoachTeamCount;
        s.offers[i] = team;
    }
}

uint16_t Word(const uint8_t* bytes, int at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

void LoadRecord()
{
    s.loaded = 0;
    s.record = CoachSeasonRecord{};
    const uint8_t* r = Coach_GetTeamRecord(Shown());
    if (!r)
        return;
    s.record = {Word(r, kCoachTeamWins),           Word(r, kCoachTeamLosses),
                Word(r, kCoachTeamConferenceWins), Word(r, kCoachTeamConferenceLosses),
                Word(r, kCoachTeamNationalWins),   Word(r, kCoachTeamNationalLosses)};
    s.loaded = 1;
}

// The team's long name, narrowed, never longer than the buffer.
void CopyTeamName(char* out, int size, int team)
{
    const TeamRecord* record = Roster_GetTeam(team);
    const ZkWChar* name = record ? record->name.Get() : nullptr;
    int i = 0;
    for (; name && i < size - 1 && name[i]; ++i)
        out[i] = char(name[i] & 0xff);
    out[i] = 0;
}

// The item's template with its first "%s" replaced by the name ("%%" is a
// percent sign); any other conversion is copied as it stands.
void FormatItem(int32_t handle, int item, const char* name)
{
    const char* format = nullptr;
    if (handle < 0 || !Dialog_GetText(handle, item, &format) || !format)
        return;
    char text[kDialogTextSize];
    int out = 0;
    bool used = false;
    for (int i = 0; format[i] && out < kDialogTextSize - 1; ++i) {
        if (format[i] == '%' && format[i + 1] == 's' && !used) {
            for (int n = 0; name[n] && out < kDialogTextSize - 1; ++n)
                text[out++] = name[n];
            used = true;
            ++i;
        } else if (format[i] == '%' && format[i + 1] == '%') {
            text[out++] = '%';
            ++i;
        } else {
            text[out++] = format[i];
        }
    }
    text[out] = 0;
    Dialog_SetText(handle, item, text);
}

// The user's coach takes the shown school, then the profile opens for it.
void TakeJob(ShellObject* shell, bool move)
{
    const int offered = Shown();
    if (move && offered >= 0) {
        Coach_MoveUserCoach(FrontEnd_GetUserTeam(s.user), offered);
        FrontEnd_SetUserTeam(s.user, offered);
    }
    CoachProfile_SetMode(kProfileAfterOffer);
    Shell_GotoScreen(shell, SCREEN_COACH_PROFILE);
}

ShellObject* ShellOf(void* data) { return data ? static_cast<ShellObject*>(data) : Shell_GetShell(); }

// ---------------------------------------------------------------------------
// Layers

void ConferenceName(ShellLayer* layer)
{
    if (Shown() >= 0)
        FrontEnd_DrawConferenceName(layer, TeamConference(Shown()), 0);
}
void TeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, Shown()); }
void TeamName(ShellLayer* layer) { FrontEnd_DrawTeamName(layer, Shown(), 0, 0); }
void NickSidePanel(ShellLayer* layer) { FrontEnd_DrawTeamNickBanner(layer, Shown()); }
void Subtitle(ShellLayer* layer) { FrontEnd_DrawSeasonCaption(layer, Season_GetYear() - 1, -1); }

const ShellLayerCallBackEntry kLayers[] = {
    {"confname", ConferenceName}, {"teamlogobig", TeamLogo},          {"teamname", TeamName},
    {"teamnamegrid", TeamName},   {"nickSidePanel", NickSidePanel},   {"subtitle", Subtitle},
    {nullptr, nullptr},
};

void Enter() { ShJobOffers_Setup(); }

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_VOID, Enter},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, ShJobOffers_Update},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, ShJobOffers_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

ShellScreen g_ShJobOffersScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_JOB_OFFERS};

void ShJobOffers_Setup()
{
    ShellScreen* screen = &g_ShJobOffersScreen;
    Shell_SetLayerCallBacks(screen, kLayers);
    s.grid = nullptr;
    if (const ShellLayer* layer = Shell_FindLayer(screen, "grid1"); layer && layer->grid) {
        ShellGrid* grid = layer->grid;
        ShellGrid_Init(grid);
        ShellGrid_SetActive(grid, 0);
        ShellGrid_SetCellCallBack(grid, ShJobOffers_DrawCell);
        ShellGrid_SetNumColumns(grid, 2);
        ShellGrid_SetColumnWidth(grid, 0, kHistoryLabelWidth);
        ShellGrid_SetRowSelect(grid, 0);
        ShellGrid_SetColumnSelect(grid, 0);
        ShellGrid_ShowScrollBars(grid, 1);
        ShellGrid_SetNumRows(grid, kJobOffersGridRows);
        ShellGrid_Refresh(grid);
        s.grid = grid;
    }
    ShJobOffers_LoadOffers(FrontEnd_GetCurrentUser());
}

void ShJobOffers_LoadOffers(int user)
{
    s.user = user;
    const int team = FrontEnd_GetUserTeam(user);
    const CoachRecord* coach = Coach_GetCoach(team);
    ShJobOffers_UseOffers(Coach_FindJobOffers(team), coach ? int(coach->jobStatus) : int(kCoachJobNone));
}

// Only the schools the search answered count (its unused entries are -1);
// the fallback schools are never another user's.
void ShJobOffers_UseOffers(const int* found, int jobStatus)
{
    for (int32_t& offer : s.offers)
        offer = -1;
    int valid = 0;
    for (int i = 0; found && i < kJobOffersMax; ++i)
        if (found[i] >= 0 && found[i] < kCoachTeamCount)
            s.offers[valid++] = found[i];
    if (valid == 0) {
        UseFallbackSchools();
        valid = kJobOffersMax;
    }
    const bool offered =
        jobStatus == kCoachJobFired || jobStatus == kCoachJobLateral || jobStatus == kCoachJobPromotion;
    s.count = offered ? valid : 1;
    s.index = 0;
    LoadRecord();
}

void ShJobOffers_Update(ShellObject*) { CareerScreen_BlendTowardsTeam(&g_ShJobOffersScreen, Shown()); }

int ShJobOffers_FormatCell(char* out, int size, int row, int column)
{
    if (!out || size <= 0 || row < 0 || row >= kJobOffersGridRows)
        return 0;
    if (column == 0) {
        ZkString_PrintfMax(out, size, "%s", kHistoryLabels[row]);
        return 1;
    }
    if (column != 1 || !s.loaded)
        return 0;
    const uint16_t pairs[3][2] = {{s.record.wins, s.record.losses},
                                  {s.record.conferenceWins, s.record.conferenceLosses},
                                  {s.record.nationalWins, s.record.nationalLosses}};
    const int wins = pairs[row / 2][0];
    const int losses = pairs[row / 2][1];
    if (row % 2 == 0)
        ZkString_PrintfMax(out, size, "%d - %d", wins, losses);
    else if (wins + losses == 0)
        ZkString_PrintfMax(out, size, "%s", "0.000");
    else
        ZkString_PrintfMax(out, size, "%.3f", double(float(wins) / float(wins + losses)));
    return 1;
}

void ShJobOffers_DrawCell(ShellGrid* grid, int32_t row, int32_t column)
{
    char text[kCellText];
    if (ShJobOffers_FormatCell(text, kCellText, row, column))
        ShellGrid_DrawCellText(grid, row, column, text, kJobOffersCellColour);
}

void ShJobOffers_HandleInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & (kMenuPadL1 | kMenuPadR1)) {
        if (s.count <= 0)
            return;
        const int step = repeat & kMenuPadL1 ? -1 : 1;
        s.index = (s.index + step + s.count) % s.count;
        LoadRecord();
    } else if (pressed & (kMenuPadCross | kMenuPadStart)) {
        if (Shown() < 0)
            return;
        char offered[kFrontEndTextLength];
        CopyTeamName(offered, kFrontEndTextLength, Shown());
        const CoachRecord* coach = Coach_GetCoach(FrontEnd_GetUserTeam(s.user));
        if (coach && coach->jobStatus == kCoachJobFired) {
            const int32_t h = Dialog_Open(kJobOffersForcedDialog, controller, ShJobOffers_OnForcedOfferAnswer, shell,
                                          nullptr, nullptr, 1);
            FormatItem(h, 0, offered);
            return;
        }
        char own[kFrontEndTextLength];
        CopyTeamName(own, kFrontEndTextLength, FrontEnd_GetUserTeam(s.user));
        const int32_t h =
            Dialog_Open(kJobOffersDialog, controller, ShJobOffers_OnOfferAnswer, shell, nullptr, nullptr, 1);
        FormatItem(h, 0, offered);
        FormatItem(h, 1, own);
    }
}

// Item 0 takes the job, item 1 keeps it; both go on to the profile.
void ShJobOffers_OnOfferAnswer(int32_t answer, int32_t, int32_t count, const int32_t* states, void* data)
{
    Dialog_Close();
    const int item = answer == 0 ? Dialog_FindChosenItem(count, states) : -1;
    if (item != 0 && item != 1)
        return;
    ShellObject* shell = ShellOf(data);
    Shell_ClearScreens(shell);
    TakeJob(shell, item == 0);
}

// A fired coach goes on only by taking the job.
void ShJobOffers_OnForcedOfferAnswer(int32_t answer, int32_t, int32_t count, const int32_t* states, void* data)
{
    Dialog_Close();
    if (answer != 0 || Dialog_FindChosenItem(count, states) != 0)
        return;
    ShellObject* shell = ShellOf(data);
    Shell_ClearScreens(shell);
    TakeJob(shell, true);
}

int ShJobOffers_GetCount() { return s.count; }
int ShJobOffers_GetIndex() { return s.index; }
int ShJobOffers_GetOffer(int index) { return index >= 0 && index < kJobOffersMax ? s.offers[index] : -1; }
const CoachSeasonRecord* ShJobOffers_GetRecord() { return s.loaded ? &s.record : nullptr; }
