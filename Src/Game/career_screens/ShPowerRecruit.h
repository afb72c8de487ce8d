// Screen 255, Power Recruit: the Legacy off-season's hub. Its first entry of
// an off-season generates the new high-school class and runs the search for
// every prospect's interests behind a meter.
#pragma once

#include <cstdint>

struct SeasonMenu;
struct ShellMeter;
struct ShellObject;

constexpr int kPowerRecruitItems = 5;
constexpr int kPowerRecruitStartDialog = 25;   // answered: the search starts
constexpr int kPowerRecruitDoneDialog = 15;    // the class is ready

void ShPowerRecruit_Enter(ShellObject* shell);
void ShPowerRecruit_BecameTop(ShellObject* shell);
void ShPowerRecruit_Update(ShellObject* shell);
void ShPowerRecruit_Draw(ShellObject* shell);
void ShPowerRecruit_HandleInput(ShellObject* shell, int32_t controller);
// Dialog 25's answer, whatever it is.
void ShPowerRecruit_OnStartSearch(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);

SeasonMenu* ShPowerRecruit_GetMenu();
const ShellMeter* ShPowerRecruit_GetMeter();
// 1 from the search's start until dialog 15 has announced its end.
int ShPowerRecruit_IsSearchStarted();
// 1 while the search runs (the meter not full and the search not done).
int ShPowerRecruit_IsSearching();
const char16_t* ShPowerRecruit_GetWelcomeText();
