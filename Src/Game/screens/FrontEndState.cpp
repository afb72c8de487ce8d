#include "Game/screens/FrontEndState.h"

#include "Game/data/GameSettings.h"
#include "Game/data/Playbook.h"

int32_t g_MainMenuSel1 = 0;
int32_t g_MainMenuSel2 = 0;
int32_t g_MainMenuSel3 = 0;
int32_t g_MainMenuSel4 = 0;

namespace {

int s_gameMode = 0;
int s_careerPhase = 0;
int s_specialGamePlayed = 0;
int s_userCount = 0;
FrontEndUser s_users[kFrontEndUserCount] = {
    {{}, {}, -1, 0, 0, {}, {}}, {{}, {}, -1, 0, 0, {}, {}},
    {{}, {}, -1, 0, 0, {}, {}}, {{}, {}, -1, 0, 0, {}, {}},
};

int s_rosterState = 0;
struct {
    int recruitSearchDone, powerRecruitPending, tourneyStartPending, tourneyIndex;
    int legacyWelcomeShown, recruitWelcomeShown, a, b, c;
} s_words = {};

bool ValidUser(int user) { return user >= 0 && user < kFrontEndUserCount; }

} // namespace

int FrontEnd_GetGameMode() { return s_gameMode; }
void FrontEnd_SetGameMode(int mode) { s_gameMode = mode; }
int FrontEnd_GetCareerPhase() { return s_careerPhase; }
void FrontEnd_SetCareerPhase(int phase) { s_careerPhase = phase; }
int FrontEnd_IsSpecialGame() { return g_GameSettingsFlags.SpecialGame; }
void FrontEnd_SetSpecialGame(int flag) { g_GameSettingsFlags.SpecialGame = flag; }
int FrontEnd_GetSpecialGamePlayed() { return s_specialGamePlayed; }
void FrontEnd_SetSpecialGamePlayed(int played) { s_specialGamePlayed = played; }

int FrontEnd_GetRosterState() { return s_rosterState; }
void FrontEnd_SetRosterState(int state) { s_rosterState = state; }

int FrontEnd_GetRecruitSearchDone() { return s_words.recruitSearchDone; }
void FrontEnd_SetRecruitSearchDone(int value) { s_words.recruitSearchDone = value; }
int FrontEnd_GetPowerRecruitPending() { return s_words.powerRecruitPending; }
void FrontEnd_SetPowerRecruitPending(int value) { s_words.powerRecruitPending = value; }
int FrontEnd_GetTourneyStartPending() { return s_words.tourneyStartPending; }
void FrontEnd_SetTourneyStartPending(int value) { s_words.tourneyStartPending = value; }
int FrontEnd_GetTourneyIndex() { return s_words.tourneyIndex; }
void FrontEnd_SetTourneyIndex(int value) { s_words.tourneyIndex = value; }
int FrontEnd_GetLegacyWelcomeShown() { return s_words.legacyWelcomeShown; }
void FrontEnd_SetLegacyWelcomeShown(int value) { s_words.legacyWelcomeShown = value; }
int FrontEnd_GetRecruitWelcomeShown() { return s_words.recruitWelcomeShown; }
void FrontEnd_SetRecruitWelcomeShown(int value) { s_words.recruitWelcomeShown = value; }
int FrontEnd_GetStateWordA() { return s_words.a; }
void FrontEnd_SetStateWordA(int value) { s_words.a = value; }
int FrontEnd_GetStateWordB() { return s_words.b; }
void FrontEnd_SetStateWordB(int value) { s_words.b = value; }
int FrontEnd_GetStateWordC() { return s_words.c; }
void FrontEnd_SetStateWordC(int value) { s_words.c = value; }

int FrontEnd_GetUserCount() { return s_userCount; }

namespace {
int s_currentUser = 0;
int s_tourneySlot = 0;
} // namespace

int FrontEnd_GetCurrentUser() { return s_currentUser; }
void FrontEnd_SetCurrentUser(int user)
{
    if (ValidUser(user))
        s_currentUser = user;
}
int FrontEnd_GetCurrentUserTeam() { return FrontEnd_GetUserTeam(s_currentUser); }
int FrontEnd_GetTourneySlot() { return s_tourneySlot; }
void FrontEnd_SetTourneySlot(int slot) { s_tourneySlot = slot; }
void FrontEnd_SetUserCount(int count) { s_userCount = count; }
int FrontEnd_GetUserTeam(int user) { return ValidUser(user) ? s_users[user].teamId : -1; }
void FrontEnd_SetUserTeam(int user, int teamId)
{
    if (ValidUser(user))
        s_users[user].teamId = g_GameSettingsFlags.UserTeams[user] = teamId;
}
int FrontEnd_GetUserCoach(int user) { return ValidUser(user) ? s_users[user].coachId : 0; }
void FrontEnd_SetUserCoach(int user, int coachId)
{
    if (ValidUser(user))
        s_users[user].coachId = g_GameSettingsFlags.UserCoaches[user] = coachId;
}
int FrontEnd_GetUserActionsLeft(int user) { return ValidUser(user) ? s_users[user].actionsLeft : 0; }
void FrontEnd_SetUserActionsLeft(int user, int count)
{
    if (ValidUser(user))
        s_users[user].actionsLeft = count;
}
char* FrontEnd_GetUserFirstName(int user) { return ValidUser(user) ? s_users[user].firstName : nullptr; }
char* FrontEnd_GetUserLastName(int user) { return ValidUser(user) ? s_users[user].lastName : nullptr; }
uint8_t* FrontEnd_GetUserRecordA(int user) { return ValidUser(user) ? s_users[user].recordA : nullptr; }
PlaybookHotkeys* FrontEnd_GetUserRecordB(int user)
{
    static_assert(sizeof(FrontEndUser::recordB) == sizeof(PlaybookHotkeys));
    return ValidUser(user) ? reinterpret_cast<PlaybookHotkeys*>(s_users[user].recordB) : nullptr;
}
