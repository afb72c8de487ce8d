#include "Game/screens/FrontEndState.h"

#include "Game/data/PlaybookSlots.h"

namespace {

int s_gameMode = 0;
int s_careerPhase = 0;
int s_specialGame = 0;
int s_specialGamePlayed = 0;
int s_userCount = 0;
FrontEndUser s_users[kFrontEndUserCount] = {
    {{}, {}, -1, 0, 0, {}, {}}, {{}, {}, -1, 0, 0, {}, {}},
    {{}, {}, -1, 0, 0, {}, {}}, {{}, {}, -1, 0, 0, {}, {}},
};

bool ValidUser(int user) { return user >= 0 && user < kFrontEndUserCount; }

} // namespace

int FrontEnd_GetGameMode() { return s_gameMode; }
void FrontEnd_SetGameMode(int mode) { s_gameMode = mode; }
int FrontEnd_GetCareerPhase() { return s_careerPhase; }
void FrontEnd_SetCareerPhase(int phase) { s_careerPhase = phase; }
int FrontEnd_IsSpecialGame() { return s_specialGame; }
void FrontEnd_SetSpecialGame(int flag) { s_specialGame = flag; }
int FrontEnd_GetSpecialGamePlayed() { return s_specialGamePlayed; }
void FrontEnd_SetSpecialGamePlayed(int played) { s_specialGamePlayed = played; }

int FrontEnd_GetUserCount() { return s_userCount; }
void FrontEnd_SetUserCount(int count) { s_userCount = count; }
int FrontEnd_GetUserTeam(int user) { return ValidUser(user) ? s_users[user].teamId : -1; }
void FrontEnd_SetUserTeam(int user, int teamId)
{
    if (ValidUser(user))
        s_users[user].teamId = teamId;
}
uint8_t* FrontEnd_GetUserRecordA(int user) { return ValidUser(user) ? s_users[user].recordA : nullptr; }
PlaybookHotkeys* FrontEnd_GetUserRecordB(int user)
{
    static_assert(sizeof(FrontEndUser::recordB) == sizeof(PlaybookHotkeys));
    return ValidUser(user) ? reinterpret_cast<PlaybookHotkeys*>(s_users[user].recordB) : nullptr;
}
