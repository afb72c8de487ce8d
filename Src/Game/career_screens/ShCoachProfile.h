// Screen 130: a career user's coach profile, seven sliders over the style
// values of his coach record. Part of every career's set-up (one user after
// another) and of a Legacy coach's change of school; accepting stores the
// values and moves the career on.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ShellObject;
struct ShellScreen;
struct ShellSlider;
extern ShellScreen g_ShCoachProfileScreen;

constexpr int kCoachProfileSliderCount = 7;
constexpr int kCoachProfileValueMin = -50;
constexpr int kCoachProfileValueMax = 50;
constexpr int kCoachProfilePositions = 10;
// Stored values per position when the sliders open (the slider holds 0..9).
constexpr int kCoachProfileOpenStep = 10;
constexpr int kCoachProfileAcceptDialog = 8;

// Who opened the profile; it decides the help variant, the right stick's
// reset, the way back and, after a change of school, who follows.
enum CoachProfileMode : int32_t {
    COACHPROFILE_MODE_MAIN_MENU = 0,
    COACHPROFILE_MODE_DEPARTURES = 1,   // after the departing players' dialog
    COACHPROFILE_MODE_LEGACY_MENU = 2,
    COACHPROFILE_MODE_JOB_OFFER = 3,    // after a job offer was answered
};

struct CoachProfileSlider {
    const char* layer;
    int32_t field;       // the coach record's style value
    int32_t min, max;
    int32_t spare;       // 5 in every row; nothing reads it
    int32_t positions;
    Ptr32<ShellSlider> slider;   // null while its layer is missing
};

extern CoachProfileSlider g_CoachProfileSliders[kCoachProfileSliderCount];

struct CoachProfileState {
    int32_t count;       // rows whose slider layer was found
    int32_t current;     // 0 .. count - 1, over the found rows
    int32_t mode;        // CoachProfileMode
    int32_t rows[kCoachProfileSliderCount];   // the found rows, in table order
};

CoachProfileState* CoachProfile_GetState();

void CoachProfile_SetMode(int mode);
int CoachProfile_GetMode();
// The sliders from the current user team's stored style values.
void CoachProfile_Setup();
// The slider of the found row at `index`, null outside them.
ShellSlider* CoachProfile_GetSlider(int index);
void CoachProfile_HandleInput(ShellObject* shell, int32_t controller);
// Dialog 8's answer: 0 accepts (stores the values and moves on).
void CoachProfile_OnAccept(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
