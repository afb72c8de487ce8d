// The front end's state that the game reads: its game mode, the career
// phase, the special game and the career users.
#pragma once

#include <cstdint>
#include "Game/screens/ScreenTypes.h"

struct PlaybookHotkeys;

// A career user: names, team, coach, weekly actions, the ten strategy values
// (record A) and the hot keys (record B).
struct FrontEndUser {
    char firstName[kFrontEndUserNameLength];
    char lastName[kFrontEndUserNameLength];
    int32_t teamId;              // -1: no team
    int32_t coachId;
    int32_t actionsLeft;
    uint8_t recordA[kFrontEndUserRecordASize];
    uint8_t recordB[288];
};

// 0 at the title and main menu, 2 season, 3 and 4 legacy.
int FrontEnd_GetGameMode();
void FrontEnd_SetGameMode(int mode);
int FrontEnd_GetCareerPhase();
void FrontEnd_SetCareerPhase(int phase);
int FrontEnd_IsSpecialGame();
void FrontEnd_SetSpecialGame(int flag);
int FrontEnd_GetSpecialGamePlayed();
void FrontEnd_SetSpecialGamePlayed(int played);

static_assert(sizeof(FrontEndUser) == 376);

// 1 after a roster reset or the random-names question, 2 while the demo
// runs, else 0.
int FrontEnd_GetRosterState();
void FrontEnd_SetRosterState(int state);

// Words of the front end that the career modes and the saves keep.
int FrontEnd_GetRecruitSearchDone();
void FrontEnd_SetRecruitSearchDone(int value);
int FrontEnd_GetPowerRecruitPending();
void FrontEnd_SetPowerRecruitPending(int value);
int FrontEnd_GetTourneyStartPending();
void FrontEnd_SetTourneyStartPending(int value);
int FrontEnd_GetTourneyIndex();
void FrontEnd_SetTourneyIndex(int value);
int FrontEnd_GetLegacyWelcomeShown();
void FrontEnd_SetLegacyWelcomeShown(int value);
int FrontEnd_GetRecruitWelcomeShown();
void FrontEnd_SetRecruitWelcomeShown(int value);
int FrontEnd_GetStateWordA();
void FrontEnd_SetStateWordA(int value);
int FrontEnd_GetStateWordB();
void FrontEnd_SetStateWordB(int value);
int FrontEnd_GetStateWordC();
void FrontEnd_SetStateWordC(int value);

int FrontEnd_GetUserCount();
void FrontEnd_SetUserCount(int count);
// Users 0..3; any other user reads as none (-1, null) and is not written.
int FrontEnd_GetUserTeam(int user);
void FrontEnd_SetUserTeam(int user, int teamId);
int FrontEnd_GetUserCoach(int user);
void FrontEnd_SetUserCoach(int user, int coachId);
int FrontEnd_GetUserActionsLeft(int user);
void FrontEnd_SetUserActionsLeft(int user, int count);
// The user's 17-byte name texts.
char* FrontEnd_GetUserFirstName(int user);
char* FrontEnd_GetUserLastName(int user);
uint8_t* FrontEnd_GetUserRecordA(int user);
PlaybookHotkeys* FrontEnd_GetUserRecordB(int user);

// The main menu's remembered sub-selections.
extern int32_t g_MainMenuSel1;
extern int32_t g_MainMenuSel2;
extern int32_t g_MainMenuSel3;
extern int32_t g_MainMenuSel4;
