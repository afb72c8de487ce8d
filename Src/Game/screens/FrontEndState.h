// The front end's state that the game reads: its game mode, the career
// phase, the special game and the career users.
#pragma once

#include <cstdint>

#include "Game/screens/ScreenServices.h"
#include "Game/screens/ScreenTypes.h"

struct PlaybookHotkeys;

// A career user: names, team, coach, weekly actions, the ten strategy values
// (record A) and the hot keys (record B).
struct FrontEndUser {
    char firstName[kFrontEndUserNameLength];
    char lastName[kFrontEndUserLastNameLength];
    int32_t teamId;              // -1: no team
    int32_t coachId;
    int32_t actionsLeft;
    uint8_t recordA[kFrontEndUserRecordASize];
    uint8_t recordB[288];
};

static_assert(sizeof(FrontEndUser) == 376);


// What the main menu started.
enum FrontEndGameMode : int32_t {
    kFrontEndModeNone = 0,
    kFrontEndModeExhibition = 1,
    kFrontEndModeSeason = 2,
    kFrontEndModeLegacy = 3,
    kFrontEndModeLegacyB = 4,
    kFrontEndModeGymRat = 5,
    kFrontEndModePractice = 6,     // 6..10
    kFrontEndModeTournament = 11,
    kFrontEndModeNetwork = 12,
};

constexpr int kFrontEndFirstUserCoachId = 326;
constexpr int kFrontEndLastUserCoachId = 369;
// The game type, foul-out rule, injuries and player energy a gym-rat game
// puts aside.
constexpr int kFrontEndSavedRuleCount = 4;

// Game mode 0, no career users, switching unlocked, no preset teams, then
// the users reset.
void FrontEnd_ResetSession();
// User i: "User", "COACH i", teams 13, 73, 115, 86, coach 326 + i, 3 actions;
// user 0 current.
void FrontEnd_ResetUsers();
// The Shell's profile and background colours from the team's colour.
void FrontEnd_ApplyTeamColors(int team);
// 1 for the two Legacy modes.
int FrontEnd_IsLegacyMode();
int FrontEnd_GetSpecialGameFlag();
void FrontEnd_SetSpecialGameFlag(int flag);
// The high-school region whose all-star game is the special game (0 West ..
// 5 North East, 6 the two all-star teams' closing game); another value
// leaves it as it was.
constexpr int kFrontEndLastSpecialGameRegion = 6;
int FrontEnd_GetSpecialGameRegion();
void FrontEnd_SetSpecialGameRegion(int region);
int FrontEnd_IsUserSwitchLocked();
void FrontEnd_SetUserSwitchLocked(int locked);
int FrontEnd_GetPresetAwayTeam();
void FrontEnd_SetPresetAwayTeam(int team);
int FrontEnd_GetPresetHomeTeam();
void FrontEnd_SetPresetHomeTeam(int team);
int FrontEnd_GetTourneyDialogFlag();
void FrontEnd_SetTourneyDialogFlag(int value);
int FrontEnd_GetAllStarPair();
void FrontEnd_SetAllStarPair(int pair);
int FrontEnd_GetRecapPending();
void FrontEnd_SetRecapPending(int value);
int FrontEnd_GetScoutingNoticePending();
void FrontEnd_SetScoutingNoticePending(int value);
int32_t* FrontEnd_GetSavedRuleSettings();
// The game type, foul-out rule, injuries and energy options back from the
// saved copy.
void FrontEnd_RestoreSavedRuleSettings();
int FrontEnd_GetFirstUserCoachId();
int FrontEnd_GetLastUserCoachId();
// Copies at most 16 (first) or 18 (last) characters of the name, its first
// letter capitalised (the caller's text is not touched); a null name or a
// user outside 0..3 changes nothing.
void FrontEnd_SetUserFirstName(int user, const char* name);
void FrontEnd_SetUserLastName(int user, const char* name);
