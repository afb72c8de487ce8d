// The front end's state that the game reads: its game mode, the career
// phase, the special game and the career users.
#pragma once

#include <cstdint>

struct PlaybookHotkeys;

constexpr int kFrontEndUserCount = 4;
constexpr int kFrontEndUserNameLength = 17;
constexpr int kFrontEndUserRecordASize = 40;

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

int FrontEnd_GetUserCount();
void FrontEnd_SetUserCount(int count);
// Users 0..3; any other user reads as none (-1, null).
int FrontEnd_GetUserTeam(int user);
void FrontEnd_SetUserTeam(int user, int teamId);
uint8_t* FrontEnd_GetUserRecordA(int user);
PlaybookHotkeys* FrontEnd_GetUserRecordB(int user);
