/*
 * Keeps what the front end remembers from one screen to the next: a block of plain words, four
 * user records and a copy of four rule settings, reached through get and set functions. Most
 * setters only store, but those for the career phase, the user count, the current user and a
 * user's team also adjust other words or the Shell's colours. A user's team is written to
 * g_GameSettingsFlags too, so it must change through the setter. Set the user count before the
 * current user, because the count limits which user can be chosen. The end describes the small
 * user names screen and its events.
 */
#include "Game/screens/FrontEndState.h"

#include "Game/core/GameServices.h"
#include "Game/core/zksprintf.h"
#include "Game/data/GameSettings.h"
#include "Game/data/Playbook.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/ScreenMap.h"
#include "Game/shell/Shell.h"

// These four stand outside SessionWords, so FrontEnd_ResetSession does not touch them.
int32_t g_MainMenuSel1 = 0;
int32_t g_MainMenuSel2 = 0;
int32_t g_MainMenuSel3 = 0;
int32_t g_MainMenuSel4 = 0;

namespace {

// The session's words, with their values at program start.
struct SessionWords {
    // The values 3 and 4 are the ones FrontEnd_IsLegacyMode accepts.
    int gameMode = 0;
    // An index into s_users. The setters for the user and the count keep it from 0 to
    // LastSelectableUser().
    int currentUser = 0;
    // Kept from 0 to kFrontEndUserCount by its setter, whatever a caller passes.
    int userCount = 0;
    int userSwitchLocked = 0;
    int presetAwayTeam = 0;
    int presetHomeTeam = 0;
    int reservedA = 0;
    int reservedB = 0;
    // This and powerRecruitPending start at 1 and are put back to 1 when career phase 4 is set.
    int recruitSearchDone = 1;
    int powerRecruitPending = 1;
    int tourneyDialogFlag = 0;
    // Raised at program start and again on entering career phases 1 to 3.
    int tourneyStartPending = 1;
    int careerPhase = 0;
    int phaseStartFlag = 0;
    int tourneyIndex = 0;
    int allStarPair = 0;
    int specialGamePlayed = 0;
    int rosterState = 0;
    // This word and the three after it start at 1, and only their own setters change them; neither
    // the resets nor a new career phase do.
    int recapPending = 1;
    int scoutingNoticePending = 1;
    int legacyWelcomeShown = 1;
    int recruitWelcomeShown = 1;
    int tourneySlot = 0;
    int recruitListShown = 0;
};
SessionWords s_words;

FrontEndUser s_users[kFrontEndUserCount] = {
    {{}, {}, -1, 0, 0, {}, {}}, {{}, {}, -1, 0, 0, {}, {}},
    {{}, {}, -1, 0, 0, {}, {}}, {{}, {}, -1, 0, 0, {}, {}},
};
// The order is fixed by FrontEnd_RestoreSavedRuleSettings: game type, foul-out rule, injuries,
// player energy. Code that fills the array through FrontEnd_GetSavedRuleSettings must use the same
// order, and must do so before restoring, or zeros are written to the settings.
int32_t s_savedRuleSettings[kFrontEndSavedRuleCount] = {};

// One team for each user index, so a larger kFrontEndUserCount needs more entries here; missing
// ones would silently become team 0.
constexpr int kResetUserTeams[kFrontEndUserCount] = {13, 73, 115, 86};
constexpr int kResetActionsLeft = 3;

// Guards the functions that take a user index from outside. StoreUserTeam has no such test, so its
// callers must make sure of the index.
bool ValidUser(int user) { return user >= 0 && user < kFrontEndUserCount; }

// The game's settings keep the users' teams too, for the sideline's coaches.
void StoreUserTeam(int user, int teamId) { s_users[user].teamId = g_GameSettingsFlags.UserTeams[user] = teamId; }

// The highest user index the current user may take: below the user count
// when there are career users, else any of the four records.
int LastSelectableUser() { return (s_words.userCount > 0 ? s_words.userCount : kFrontEndUserCount) - 1; }

// At most size - 1 bytes and the 0, its first letter capitalised; the
// caller's text is left as it was.
void CopyName(char* dst, int size, const char* name)
{
    int i = 0;
    // The size must be at least 1, as the closing 0 is always written. "jones" with a size of 4
    // copies three letters and ends as "Jon".
    for (; i < size - 1 && name[i]; ++i)
        dst[i] = name[i];
    dst[i] = 0;
    if (dst[0] >= 'a' && dst[0] <= 'z')
        dst[0] = char(dst[0] - 'a' + 'A');
}

} // namespace

// ---------------------------------------------------------------------------
// Plain words

int FrontEnd_GetGameMode() { return s_words.gameMode; }
// Stores the mode and nothing else; the session's other words keep their values until a reset.
void FrontEnd_SetGameMode(int mode) { s_words.gameMode = mode; }
int FrontEnd_IsLegacyMode() { return s_words.gameMode == 3 || s_words.gameMode == 4 ? 1 : 0; }
int FrontEnd_GetCareerPhase() { return s_words.careerPhase; }
// This flag lives in the game's settings and not in s_words, so FrontEnd_ResetSession leaves it
// alone.
int FrontEnd_IsSpecialGame() { return g_GameSettingsFlags.SpecialGame; }
void FrontEnd_SetSpecialGame(int flag) { g_GameSettingsFlags.SpecialGame = flag; }
// A second name for the same flag, not a separate word: a change through either setter shows in
// both getters.
int FrontEnd_GetSpecialGameFlag() { return FrontEnd_IsSpecialGame(); }
void FrontEnd_SetSpecialGameFlag(int flag) { FrontEnd_SetSpecialGame(flag); }
int FrontEnd_GetSpecialGamePlayed() { return s_words.specialGamePlayed; }
void FrontEnd_SetSpecialGamePlayed(int played) { s_words.specialGamePlayed = played; }
int FrontEnd_GetRosterState() { return s_words.rosterState; }
void FrontEnd_SetRosterState(int state) { s_words.rosterState = state; }
int FrontEnd_IsUserSwitchLocked() { return s_words.userSwitchLocked; }
void FrontEnd_SetUserSwitchLocked(int locked) { s_words.userSwitchLocked = locked; }
int FrontEnd_GetPresetAwayTeam() { return s_words.presetAwayTeam; }
void FrontEnd_SetPresetAwayTeam(int team) { s_words.presetAwayTeam = team; }
int FrontEnd_GetPresetHomeTeam() { return s_words.presetHomeTeam; }
void FrontEnd_SetPresetHomeTeam(int team) { s_words.presetHomeTeam = team; }
int FrontEnd_GetReservedA() { return s_words.reservedA; }
void FrontEnd_SetReservedA(int value) { s_words.reservedA = value; }
int FrontEnd_GetReservedB() { return s_words.reservedB; }
void FrontEnd_SetReservedB(int value) { s_words.reservedB = value; }
int FrontEnd_GetRecruitSearchDone() { return s_words.recruitSearchDone; }
void FrontEnd_SetRecruitSearchDone(int value) { s_words.recruitSearchDone = value; }
int FrontEnd_GetPowerRecruitPending() { return s_words.powerRecruitPending; }
void FrontEnd_SetPowerRecruitPending(int value) { s_words.powerRecruitPending = value; }
int FrontEnd_GetTourneyDialogFlag() { return s_words.tourneyDialogFlag; }
void FrontEnd_SetTourneyDialogFlag(int value) { s_words.tourneyDialogFlag = value; }
int FrontEnd_GetTourneyStartPending() { return s_words.tourneyStartPending; }
void FrontEnd_SetTourneyStartPending(int value) { s_words.tourneyStartPending = value; }
int FrontEnd_GetPhaseStartFlag() { return s_words.phaseStartFlag; }
void FrontEnd_SetPhaseStartFlag(int value) { s_words.phaseStartFlag = value; }
int FrontEnd_GetTourneyIndex() { return s_words.tourneyIndex; }
void FrontEnd_SetTourneyIndex(int value) { s_words.tourneyIndex = value; }
int FrontEnd_GetAllStarPair() { return s_words.allStarPair; }
void FrontEnd_SetAllStarPair(int pair) { s_words.allStarPair = pair; }
int FrontEnd_GetRecapPending() { return s_words.recapPending; }
void FrontEnd_SetRecapPending(int value) { s_words.recapPending = value; }
int FrontEnd_GetScoutingNoticePending() { return s_words.scoutingNoticePending; }
void FrontEnd_SetScoutingNoticePending(int value) { s_words.scoutingNoticePending = value; }
int FrontEnd_GetLegacyWelcomeShown() { return s_words.legacyWelcomeShown; }
void FrontEnd_SetLegacyWelcomeShown(int value) { s_words.legacyWelcomeShown = value; }
int FrontEnd_GetRecruitWelcomeShown() { return s_words.recruitWelcomeShown; }
void FrontEnd_SetRecruitWelcomeShown(int value) { s_words.recruitWelcomeShown = value; }
int FrontEnd_GetRecruitListShown() { return s_words.recruitListShown; }
void FrontEnd_SetRecruitListShown(int shown) { s_words.recruitListShown = shown; }
int FrontEnd_GetTourneySlot() { return s_words.tourneySlot; }
void FrontEnd_SetTourneySlot(int slot) { s_words.tourneySlot = slot; }
// Hands out the array itself, so what a caller writes there is what the restore below puts back.
int32_t* FrontEnd_GetSavedRuleSettings() { return s_savedRuleSettings; }
void FrontEnd_RestoreSavedRuleSettings()
{
    g_GameSettings.GameType = s_savedRuleSettings[0];
    g_GameSettings.RuleFoulOut = s_savedRuleSettings[1];
    g_GameSettings.OptInjuries = s_savedRuleSettings[2];
    g_GameSettings.OptPlayerEnergy = s_savedRuleSettings[3];
}
int FrontEnd_GetFirstUserCoachId() { return kFrontEndFirstUserCoachId; }
int FrontEnd_GetLastUserCoachId() { return kFrontEndLastUserCoachId; }

// ---------------------------------------------------------------------------
// Words with behaviour

void FrontEnd_ResetSession()
{
    // Only the words named here go back to 0. The career phase and the tourney, recruiting and
    // notice words survive a session reset.
    s_words.gameMode = 0;
    s_words.currentUser = 0;
    s_words.userCount = 0;
    s_words.userSwitchLocked = 0;
    s_words.presetAwayTeam = 0;
    s_words.presetHomeTeam = 0;
    s_words.reservedA = 0;
    s_words.reservedB = 0;
    // Also clears the current user and the lock again, because it can be called by itself.
    FrontEnd_ResetUsers();
}

// Gives all four records their default names, teams, coach ids and actions, but leaves userCount,
// recordA and recordB as they are.
void FrontEnd_ResetUsers()
{
    s_words.currentUser = 0;
    s_words.userSwitchLocked = 0;
    for (int i = 0; i < kFrontEndUserCount; ++i) {
        FrontEndUser& u = s_users[i];
        ZkString_PrintfMax(u.firstName, kFrontEndUserNameLength, "User");
        // The number is the user's index, so the names run from "COACH 0" to "COACH 3".
        ZkString_PrintfMax(u.lastName, kFrontEndUserLastNameLength, "COACH %d", i);
        // Stores directly and not through FrontEnd_SetUserTeam, which would recolour the Shell for
        // the current user in the middle of the reset.
        StoreUserTeam(i, kResetUserTeams[i]);
        // The ids are consecutive, so user 2 gets kFrontEndFirstUserCoachId + 2.
        u.coachId = kFrontEndFirstUserCoachId + i;
        u.actionsLeft = kResetActionsLeft;
    }
}

// The Shell shows the current user's team, so this has to follow a change of that user or of that
// user's team.
void FrontEnd_ApplyTeamColors(int team)
{
    Shell_SetProfileColor(FrontEnd_GetTeamColorA(team, 255));
    Shell_SetBackgroundColor(FrontEnd_GetTeamColorB(team, 255));
}

void FrontEnd_SetCareerPhase(int phase)
{
    // Setting the phase also prepares its words, even if the phase was already set; a caller that
    // repeats the call starts the phase's notices again. Phases outside 1 to 4 are stored and
    // change nothing else.
    s_words.careerPhase = phase;
    if (phase >= 1 && phase <= 3) {
        s_words.phaseStartFlag = 1;
        s_words.tourneyStartPending = 1;
        s_words.tourneyIndex = 0;
        s_words.tourneyDialogFlag = 0;
    } else if (phase == 4) {
        // Phase 4 prepares the recruiting words and leaves the tourney words as the earlier phases
        // left them.
        s_words.powerRecruitPending = 1;
        s_words.recruitSearchDone = 1;
        s_words.recruitListShown = 0;
    }
}

int FrontEnd_GetUserCount() { return s_words.userCount; }

void FrontEnd_SetUserCount(int count)
{
    // 0 is "no career users", as the reset leaves it; a card may hold anything.
    s_words.userCount = count < 0 ? 0 : count > kFrontEndUserCount ? kFrontEndUserCount : count;
    // A smaller count can leave the current user out of range. If user 3 is current and the count
    // drops to 2, the last selectable user is 1, so 1 becomes current. With a count of 0 all four
    // records stay selectable.
    if (s_words.currentUser > LastSelectableUser())
        s_words.currentUser = LastSelectableUser();
}

int FrontEnd_GetCurrentUser() { return s_words.currentUser; }

void FrontEnd_SetCurrentUser(int user)
{
    const int last = LastSelectableUser();
    // An index out of range is moved to the nearest valid one and not refused: with two users, 5
    // becomes 1 and -1 becomes 0. The colours below therefore use the stored index, not the
    // argument.
    s_words.currentUser = user < 0 ? 0 : user > last ? last : user;
    FrontEnd_ApplyTeamColors(FrontEnd_GetUserTeam(s_words.currentUser));
}

int FrontEnd_GetCurrentUserTeam() { return FrontEnd_GetUserTeam(s_words.currentUser); }

// ---------------------------------------------------------------------------
// The users' records

int FrontEnd_GetUserTeam(int user) { return ValidUser(user) ? s_users[user].teamId : -1; }

void FrontEnd_SetUserTeam(int user, int teamId)
{
    if (!ValidUser(user))
        return;
    StoreUserTeam(user, teamId);
    // Another user's team may change without recolouring the Shell, which follows the current user
    // only.
    if (user == s_words.currentUser)
        FrontEnd_ApplyTeamColors(teamId);
}

int FrontEnd_GetUserCoach(int user) { return ValidUser(user) ? s_users[user].coachId : 0; }
// The coach is written to the record and to the game's settings together, so the two agree after
// this call.
void FrontEnd_SetUserCoach(int user, int coachId)
{
    if (ValidUser(user))
        s_users[user].coachId = g_GameSettingsFlags.UserCoaches[user] = coachId;
}
// An invalid user reads as 0, the same as a user with no actions left.
int FrontEnd_GetUserActionsLeft(int user) { return ValidUser(user) ? s_users[user].actionsLeft : 0; }
void FrontEnd_SetUserActionsLeft(int user, int count)
{
    if (ValidUser(user))
        s_users[user].actionsLeft = count;
}
// Returns the record's own buffer, so text written through the pointer skips the length limit and
// the capital letter that FrontEnd_SetUserFirstName applies.
char* FrontEnd_GetUserFirstName(int user) { return ValidUser(user) ? s_users[user].firstName : nullptr; }
char* FrontEnd_GetUserLastName(int user) { return ValidUser(user) ? s_users[user].lastName : nullptr; }

void FrontEnd_SetUserFirstName(int user, const char* name)
{
    // A null name is ignored, and the old name stays.
    if (ValidUser(user) && name)
        CopyName(s_users[user].firstName, kFrontEndUserNameLength, name);
}

void FrontEnd_SetUserLastName(int user, const char* name)
{
    if (ValidUser(user) && name)
        CopyName(s_users[user].lastName, kFrontEndUserLastNameLength, name);
}

uint8_t* FrontEnd_GetUserRecordA(int user) { return ValidUser(user) ? s_users[user].recordA : nullptr; }
PlaybookHotkeys* FrontEnd_GetUserRecordB(int user)
{
    // recordB is kept as raw bytes and viewed here as PlaybookHotkeys. The build stops if the two
    // sizes ever differ, since the view would then reach past the bytes or miss some.
    static_assert(sizeof(FrontEndUser::recordB) == sizeof(PlaybookHotkeys));
    return ValidUser(user) ? reinterpret_cast<PlaybookHotkeys*>(s_users[user].recordB) : nullptr;
}

// ---------------------------------------------------------------------------
// Screen 204: the user names page shows only what its description holds.

namespace {

// Holds only the closing entry, so no layer of the screen gets a callback.
constexpr ShellLayerCallBackEntry kNoLayerCallBacks[] = {{nullptr, nullptr}};

constexpr uint32_t kPadTriangle = 1u << 12;
constexpr uint32_t kPadCross = 1u << 14;
// These two bits are tested in the repeated input too, so a held direction still counts after its
// first press.
constexpr uint32_t kMenuUp = 1u << 24;
constexpr uint32_t kMenuDown = 1u << 26;

void UserNamesEnter(ShellObject*) { Shell_SetLayerCallBacks(&g_ShUserNamesScreen, kNoLayerCallBacks); }

void UserNamesInput(ShellObject* shell, int32_t controller)
{
    const uint32_t repeated = Input_GetPressedOrRepeat(controller, 0);
    const uint32_t pressed = Input_GetPressed(controller, 0);
    // Triangle leaves the screen only when pressed without cross and while neither up nor down is
    // pressed or repeating. Triangle and cross in the same poll do nothing.
    if ((pressed & kPadTriangle) && !(repeated & (kMenuUp | kMenuDown)) && !(pressed & kPadCross))
        Shell_Back(shell);
}

// The handler kind and the slot holding the function must agree: input also takes the controller,
// so its function stands two places after the one for enter. The END entry closes the table.
const ShellEventEntry kUserNamesEvents[] = {
    {SHELL_EVENT_ENTER, SHELL_HANDLER_SHELL, nullptr, UserNamesEnter},
    {SHELL_EVENT_INPUT, SHELL_HANDLER_SHELL_INDEX, nullptr, nullptr, nullptr, UserNamesInput},
    {SHELL_EVENT_DRAW, SHELL_HANDLER_SHELL, nullptr, Shell_DrawScreen},
    {SHELL_EVENT_END, 0},
};

} // namespace

// UserNamesEnter uses this object above its definition, so it depends on the declaration in a
// header.
ShellScreen g_ShUserNamesScreen = {kUserNamesEvents, Shell_DefaultScreenCallBack, SCREEN_USER_NAMES};
