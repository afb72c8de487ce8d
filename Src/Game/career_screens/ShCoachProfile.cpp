// Screen 130: the coach profile. Up and down pick one of the seven style
// sliders, left and right (the Shell's slider) move it, and the accept
// dialog stores them in the coach record before the career goes on to the
// next user or the next stage.
#include "Game/career_screens/ShCoachProfile.h"

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/core/GameServices.h"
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
#include "Game/shell/ShellSlider.h"

// Entering the screen binds each table row to the slider of its layer, loads the user team's style
// values into it and lists the rows that have one in gs_state.rows; from then on slider indices
// count those found rows. Input moves the focus between them or opens the accept dialog. Answer 0
// writes the values back, after which MoveOn chooses the next screen from the game mode, the
// career phase, the profile's mode and the users still to come. Focus and storing both work on
// gs_state, so CoachProfile_Setup has to run before them.
CoachProfileSlider g_CoachProfileSliders[kCoachProfileSliderCount] = {
    {"sliderOD", 0, kCoachProfileValueMin, kCoachProfileValueMax, 5, kCoachProfilePositions, nullptr},
    {"sliderPF", 1, kCoachProfileValueMin, kCoachProfileValueMax, 5, kCoachProfilePositions, nullptr},
    {"sliderIO", 2, kCoachProfileValueMin, kCoachProfileValueMax, 5, kCoachProfilePositions, nullptr},
    {"sliderFH", 3, kCoachProfileValueMin, kCoachProfileValueMax, 5, kCoachProfilePositions, nullptr},
    {"sliderFF", 4, kCoachProfileValueMin, kCoachProfileValueMax, 5, kCoachProfilePositions, nullptr},
    {"sliderST", 5, kCoachProfileValueMin, kCoachProfileValueMax, 5, kCoachProfilePositions, nullptr},
    {"sliderSD", 6, kCoachProfileValueMin, kCoachProfileValueMax, 5, kCoachProfilePositions, nullptr},
};

namespace {

// The career phases the profile takes part in.
constexpr int kPhaseSetUp = 0;
// MoveOn gives this phase its own routes only in the two Legacy modes; in a season or tournament
// it just goes back.
constexpr int kPhaseChangeOfSchool = 3;

// With count at 0 until the first setup, CoachProfile_GetSlider returns null and StepSlider does
// nothing.
CoachProfileState gs_state = {0, 0, COACHPROFILE_MODE_MAIN_MENU, {}};

int User() { return FrontEnd_GetCurrentUser(); }
int UserTeam() { return FrontEnd_GetUserTeam(User()); }

// The index counts found rows: if table row 2 had no slider, index 2 would reach table row 3.
void SetActive(int index, int32_t flag) { ShellSlider_SetActive(CoachProfile_GetSlider(index), flag); }

// The first slider takes left and right, the others rest.
void FocusFirstSlider()
{
    gs_state.current = 0;
    for (int i = 0; i < gs_state.count; ++i)
        SetActive(i, i == 0);
}

// Only the Legacy menu's profile may switch users (and so reset), and its
// help says so.
void ShowVariant()
{
    // The other modes pass null, the same value StoppedBeingTop uses to take the variant away
    // again.
    const char* variant = gs_state.mode == COACHPROFILE_MODE_LEGACY_MENU ? "b" : nullptr;
    Shell_SetHelpVariant(variant);
    Shell_SetInfoBarVariant(variant);
}

// ---------------------------------------------------------------------------
// Layers

void TeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamLogo(layer, UserTeam()); }
void TeamColour(ShellLayer* layer) { FrontEnd_SetLayerTeamColor(layer, UserTeam()); }
void Portrait(ShellLayer* layer) { FrontEnd_SetLayerCoachLogo(layer, FrontEnd_GetUserCoach(User())); }
void UserName(ShellLayer*) {}
void CoachTeamLogo(ShellLayer* layer) { FrontEnd_SetLayerTeamCrest(layer, UserTeam()); }
void NickSidePanel(ShellLayer* layer) { FrontEnd_DrawTeamNickBanner(layer, UserTeam()); }

const ShellLayerCallBackEntry kLayers[] = {
    {"hnick", TeamLogo},           {"hteamlogobox", TeamColour},      {"portrait", Portrait},
    {"username", UserName},        {"coachTeamLogo", CoachTeamLogo},  {"nickSidePanel", NickSidePanel},
    {nullptr, nullptr},
};

// ---------------------------------------------------------------------------
// Events

void Enter(ShellObject*) { CoachProfile_Setup(); }

// The focus returns to the first slider at each activation, but the values stay as moved, since
// only CoachProfile_Setup loads them.
void BecameTop(ShellObject*)
{
    ShowVariant();
    FocusFirstSlider();
}

void StoppedBeingTop(ShellObject*)
{
    Shell_SetHelpVariant(nullptr);
    Shell_SetInfoBarVariant(nullptr);
}

void Update(ShellObject*)
{
    ShellScreen* screen = &g_ShCoachProfileScreen;
    Shell_BlendScreenColor(screen, FrontEnd_GetTeamColorA(UserTeam(), 255));
    // Read back after the blend, so that the profile and the background follow the screen's
    // blended colour and do not jump to the team's.
    const uint32_t colour = Shell_GetScreenColor(screen);
    Shell_SetProfileColor(colour);
    Shell_SetBackgroundColor(colour);
}

void StepSlider(int step)
{
    // Without found rows the modulo below would divide by zero.
    if (gs_state.count <= 0)
        return;
    SetActive(gs_state.current, 0);
    // Adding count keeps the sum from going negative. With 7 rows, up from 0 gives (0 - 1 + 7) % 7
    // = 6, and down from 6 gives (6 + 1 + 7) % 7 = 0.
    gs_state.current = (gs_state.current + step + gs_state.count) % gs_state.count;
    SetActive(gs_state.current, 1);
}

void StoreValues()
{
    // The team is the current user's, so the values must be stored before MoveOn hands over to
    // another user.
    const int team = UserTeam();
    for (int i = 0; i < gs_state.count; ++i) {
        const CoachProfileSlider& row = g_CoachProfileSliders[gs_state.rows[i]];
        // The range of -50 to 50 fits a signed byte, so the narrowing keeps the value; limits past
        // 127 would wrap.
        Coach_SetValue(team, row.field, int(int8_t(ShellSlider_GetValue(row.slider))));
    }
}

// There is no range check here; callers test for a following user first.
void NextUser(int user) { FrontEnd_SetCurrentUser(user + 1); }

// The last user of a set-up hands the career back to user 0, who may switch
// again.
void BackToFirstUser(ShellObject* shell, int screen)
{
    FrontEnd_SetCurrentUser(0);
    FrontEnd_SetUserSwitchLocked(0);
    Shell_ClearScreens(shell);
    Shell_GotoScreen(shell, screen);
}

// Where the career goes once the values are stored.
void MoveOn(ShellObject* shell)
{
    const int mode = FrontEnd_GetGameMode();
    const int phase = FrontEnd_GetCareerPhase();
    const int user = User();
    // Of two users, user 0 has a follower (1 < 2) and user 1 has none (2 < 2 fails). It is worked
    // out before any branch changes the current user.
    const bool next = user + 1 < FrontEnd_GetUserCount();
    // In any other mode the values have been stored, but the screen stays where it is.
    if (mode != kFrontEndModeSeason && mode != kFrontEndModeLegacy && mode != kFrontEndModeLegacyB &&
        mode != kFrontEndModeTournament)
        return;
    const bool legacy = mode == kFrontEndModeLegacy || mode == kFrontEndModeLegacyB;
    const bool changeOfSchool = phase == kPhaseChangeOfSchool && legacy;
    if (phase != kPhaseSetUp && !changeOfSchool) {
        Shell_Back(shell);
        return;
    }
    // Holds for all four modes, so a set-up that gets past this point belongs to the last user.
    if (phase == kPhaseSetUp && next) {
        NextUser(user);
        Shell_GotoScreen(shell, SCREEN_LEGACY_SETUP);
        return;
    }
    switch (mode) {
    case kFrontEndModeSeason: BackToFirstUser(shell, SCREEN_SEASON_OPTIONS); break;
    case kFrontEndModeLegacy:
        // Only the departures route takes the users one by one here; opened any other way, a
        // change of school goes straight to recruiting, even with users left.
        if (phase == kPhaseChangeOfSchool && gs_state.mode == COACHPROFILE_MODE_DEPARTURES && next) {
            NextUser(user);
            Shell_ClearScreens(shell);
            Shell_GotoScreen(shell, SCREEN_DEPARTING_PLAYERS);
        } else if (phase == kPhaseChangeOfSchool) {
            BackToFirstUser(shell, SCREEN_POWER_RECRUIT);
        } else {
            // Reached only when the last user finishes the set-up, so the season is reset once and
            // not per user.
            Season_Reset();
            BackToFirstUser(shell, SCREEN_SEASON_OPTIONS);
        }
        break;
    case kFrontEndModeLegacyB:
        // Unlike the other Legacy mode, this one goes on to the next user whatever opened the
        // profile.
        if (phase == kPhaseChangeOfSchool && next) {
            NextUser(user);
            CoachCard_SetPage(1);
            Shell_GotoScreen(shell, SCREEN_COACH_CARD);
        } else if (phase == kPhaseChangeOfSchool) {
            BackToFirstUser(shell, SCREEN_POWER_RECRUIT);
        } else {
            // Does not use BackToFirstUser: the user switch lock and the stack of screens are left
            // as they are.
            FrontEnd_SetCurrentUser(0);
            CoachCard_SetPage(2);
            Shell_GotoScreen(shell, SCREEN_COACH_CARD);
        }
        break;
    default:   // the tournament
        FrontEnd_SetCurrentUser(0);
        Shell_GotoScreen(shell, SCREEN_TOURNEY_HUB);
        break;
    }
}

const ShellEventEntry kEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, Enter},
    {SHELL_EVENT_ACTIVATE, SHELL_HANDLER_SHELL, nullptr, BecameTop},
    {SHELL_EVENT_DEACTIVATE, SHELL_HANDLER_SHELL, nullptr, StoppedBeingTop},
    {SHELL_EVENT_UPDATE, SHELL_HANDLER_SHELL, nullptr, Update},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, CoachProfile_HandleInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

CoachProfileState* CoachProfile_GetState() { return &gs_state; }

// CoachProfile_Setup leaves the mode alone, so it holds until the next call here.
void CoachProfile_SetMode(int mode) { gs_state.mode = mode; }
int CoachProfile_GetMode() { return gs_state.mode; }

// A layer without its slider object (a full pool, a layer of another type)
// counts as missing: its row is neither shown nor stored.
void CoachProfile_Setup()
{
    ShellScreen* screen = &g_ShCoachProfileScreen;
    Shell_SetLayerCallBacks(screen, kLayers);
    // The setup also runs again from the input handler; without this restart the found rows would
    // be appended past the seven entries of rows.
    gs_state.count = 0;
    const int team = UserTeam();
    for (int row = 0; row < kCoachProfileSliderCount; ++row) {
        CoachProfileSlider& r = g_CoachProfileSliders[row];
        const ShellLayer* layer = Shell_FindLayer(screen, r.layer);
        // Written for a missing layer too, so that no pointer from an earlier setup stays in the
        // row.
        r.slider = layer ? layer->slider : nullptr;
        if (!r.slider)
            continue;
        ShellSlider_SetRange(r.slider, r.min, r.max);
        ShellSlider_SetSteps(r.slider, r.positions);
        // Turns a stored value into a position, rounding down between steps: -50 gives 0, 0 gives
        // 5 and 37 gives 87 / 10 = 8.
        ShellSlider_SetIndex(r.slider, (Coach_GetValue(team, r.field) - kCoachProfileValueMin) / kCoachProfileOpenStep);
        gs_state.rows[gs_state.count++] = row;
    }
    // A setup may find fewer rows than the one before, which could leave the focus past the end.
    if (gs_state.current >= gs_state.count)
        gs_state.current = 0;
}

ShellSlider* CoachProfile_GetSlider(int index)
{
    if (index < 0 || index >= gs_state.count)
        return nullptr;
    return g_CoachProfileSliders[gs_state.rows[index]].slider;
}

void CoachProfile_HandleInput(ShellObject* shell, int32_t controller)
{
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Held up or down keeps stepping, while accepting, going back and the right stick need a fresh
    // press.
    const uint32_t repeat = Input_GetPressedOrRepeat(controller, 0);
    if (repeat & kMenuPadAnyUp) {
        StepSlider(-1);
    } else if (repeat & kMenuPadAnyDown) {
        StepSlider(1);
    } else if ((pressed & kMenuPadRightStickAcross) && gs_state.mode == COACHPROFILE_MODE_LEGACY_MENU) {
        // The Shell's hook may just have switched the user: his values.
        CoachProfile_Setup();
        ShowVariant();
        // The setup keeps the focused index, so the focus is put back on the first slider
        // separately.
        FocusFirstSlider();
    } else if (pressed & (kMenuPadCross | kMenuPadStart)) {
        // The shell travels as the dialog's data and comes back in CoachProfile_OnAccept. Nothing
        // is stored before that answer.
        Dialog_Open(kCoachProfileAcceptDialog, -1, CoachProfile_OnAccept, shell, nullptr, nullptr, 1);
    } else if (pressed & kMenuPadTriangle) {
        // After a job offer triangle does nothing, which leaves accepting as the way on.
        if (gs_state.mode != COACHPROFILE_MODE_JOB_OFFER)
            Shell_Back(shell);
    }
}

void CoachProfile_OnAccept(int32_t answer, int32_t, int32_t, const int32_t*, void* data)
{
    Dialog_Close();
    // Any other answer returns to the sliders as they stand, neither stored nor reloaded.
    if (answer != 0)
        return;
    StoreValues();
    MoveOn(data ? static_cast<ShellObject*>(data) : Shell_GetShell());
}

ShellScreen g_ShCoachProfileScreen = {kEvents, Shell_DefaultScreenCallBack, SCREEN_COACH_PROFILE};
