// Screen 132, the coach card: the career user's coach on three pages (the
// card, the season goals report, the recap with the new goal). At a year end
// it walks the users' goal reports and branches to the job offers (134);
// after recruiting it walks the recaps on to the Legacy menu.
#pragma once

#include <cstdint>

struct ShellLayer;
struct ShellObject;
struct ShellScreen;
extern ShellScreen g_ShCoachCardScreen;

enum CoachCardPage : int32_t {
    COACHCARD_PAGE_CARD = 0,
    COACHCARD_PAGE_GOALS = 1,
    COACHCARD_PAGE_RECAP = 2,
};

constexpr int kCoachCardOffersDialog = 27;     // lateral or promotion offers
constexpr int kCoachCardFiredDialog = 33;
constexpr int kCoachCardKeepJobDialog = 35;
constexpr uint32_t kCoachCardJobCover = 0x80000000u;

void CoachCard_Enter(ShellObject* shell);
void CoachCard_HandleInput(ShellObject* shell, int32_t controller);
// The page's text (status, goals report or hiring text) into the text box.
void CoachCard_RefreshText(int team);
// The team the card shows (the current user's when it opened).
int CoachCard_GetTeam();
// 1 while the next recap picks a new season goal.
int CoachCard_GetNewGoalFlag();
// "COACHcard", "COACHgoals", "COACHrecap"; "Title Here" for any other page.
const char* CoachCard_GetTitle(int page);
// The page's season heading ("Subtitle Here" for any other page).
void CoachCard_FormatSubtitle(char* out, int size, int page);
// The part of the job-security meter covered in black, from the right.
float CoachCard_GetJobCoverWidth(const ShellLayer* layer, int team);
// The dialogs' answers (the shell is the answer data).
void CoachCard_OnGoalsAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void CoachCard_OnOffersAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
