// The services of the front-end and in-game screens that the rest of the game
// calls: the front end's session state, the created-player placements, the
// memory-card screen's refresh and the in-game screens' cards.
#pragma once

#include <cstdint>

#include "Game/screens/ScreenTypes.h"

struct PlaybookHotkeys;
struct PlayerRecord;

// ---------------------------------------------------------------------------
// The front end's start, loading screen and shared stores

int FrontEnd_GetPlacedPlayerCount();
// The entry whose created player is the given one, or null.
PlacedPlayerEntry* FrontEnd_FindPlacedPlayer(const PlayerRecord* created);
// Puts a created player into a roster slot, which keeps its id: 1, or 0
// without any change when the store is full.
int FrontEnd_PlaceCreatedPlayer(int teamIndex, PlayerRecord* rosterPlayer, PlayerRecord* created);
// Every entry: the created player's record into the slot he stands in.
void FrontEnd_ApplyPlacedPlayers();
// Every entry: the slot's record and names back into the created player.
void FrontEnd_SyncPlacedPlayers();
// Empties the created players' names; with discard set, puts every displaced
// player back first; then empties the store.
void FrontEnd_ClearCreatedPlayers(int discard);
// When a created player stands in the roster slot, drops his entry (the slot
// is about to be given someone else); otherwise nothing.
void FrontEnd_ReleaseCreatedPlayerSlot(const PlayerRecord* slot);

// The store by its entries (an index below the count; null otherwise), and
// the lookups of a record by address: null, -1 or 0 when none holds it.
int FrontEnd_GetPlacementCount();
PlayerRecord* FrontEnd_GetPlacementSlot(int index);
PlayerRecord* FrontEnd_GetPlacementPlayer(int index);
PlayerRecord* FrontEnd_GetCreatedPlayerInSlot(const PlayerRecord* slot);
const PlayerRecord* FrontEnd_GetReplacedPlayer(const PlayerRecord* slot);
int FrontEnd_IsCreatedPlayerPlaced(const PlayerRecord* created);
// The team of the entry whose slot or created player the record is.
int FrontEnd_GetPlacementTeam(const PlayerRecord* player);
// The slot's own record and names back, and its entry gone.
void FrontEnd_RestoreReplacedPlayer(PlayerRecord* slot);
// Deletes a created player (empty names, no name pointers); when placed, his
// slot gets its own record back, whose names become their reset values.
void FrontEnd_RemoveCreatedPlayer(PlayerRecord* created);
// Deletes the created player standing in the slot, if one does.
void FrontEnd_ReleaseSlot(PlayerRecord* slot);
// The weight from the height ((inches - 46.75) x 6.8), and the edited
// created player into his slot when placed.
void FrontEnd_CommitCreatedPlayer(PlayerRecord* created);

// ---------------------------------------------------------------------------
// The front end's state that the game reads

// 0 at the title and main menu, 2 season, 3 and 4 legacy.
int FrontEnd_GetGameMode();
void FrontEnd_SetGameMode(int mode);
int FrontEnd_GetCareerPhase();
void FrontEnd_SetCareerPhase(int phase);
int FrontEnd_IsSpecialGame();
void FrontEnd_SetSpecialGame(int flag);
int FrontEnd_GetSpecialGamePlayed();
void FrontEnd_SetSpecialGamePlayed(int played);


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
// 1 once the recruit list has been shown (or left for the roster) since
// Power Recruit was last entered.
int FrontEnd_GetRecruitListShown();
void FrontEnd_SetRecruitListShown(int shown);
int FrontEnd_GetReservedA();
void FrontEnd_SetReservedA(int value);
int FrontEnd_GetReservedB();
void FrontEnd_SetReservedB(int value);
int FrontEnd_GetPhaseStartFlag();
void FrontEnd_SetPhaseStartFlag(int value);

int FrontEnd_GetUserCount();
// 0 (no career users) or 1..4: a card image may hold anything, and is kept
// within the four records; the current user stays below the count.
void FrontEnd_SetUserCount(int count);
// The career user the career screens act for (0..3, below the user count
// when there is one), and that user's team; setting it recolours the Shell.
int FrontEnd_GetCurrentUser();
void FrontEnd_SetCurrentUser(int user);
int FrontEnd_GetCurrentUserTeam();
// The bracket slot of the tournament game about to be played.
int FrontEnd_GetTourneySlot();
void FrontEnd_SetTourneySlot(int slot);
// Users 0..3; any other user reads as none (-1, null) and is not written.
int FrontEnd_GetUserTeam(int user);
void FrontEnd_SetUserTeam(int user, int teamId);
int FrontEnd_GetUserCoach(int user);
void FrontEnd_SetUserCoach(int user, int coachId);
int FrontEnd_GetUserActionsLeft(int user);
void FrontEnd_SetUserActionsLeft(int user, int count);
// The user's name texts (17 and 19 bytes with their 0).
char* FrontEnd_GetUserFirstName(int user);
char* FrontEnd_GetUserLastName(int user);
uint8_t* FrontEnd_GetUserRecordA(int user);
PlaybookHotkeys* FrontEnd_GetUserRecordB(int user);

// The options screen's controller, set by the title menu (-1 none).
void FrontEnd_SetOptionsController(int controller);
int FrontEnd_GetOptionsController();
// A menu's highlight bar: the layer's texture at its size, `offset` pixels
// down.
struct ShellLayer;
void FrontEnd_DrawMenuHighlight(ShellLayer* layer, int offset);

// The team the in-game player statistics list, until the screen is left.
struct TeamRecord;
void ShPlayerStats_SetTeam(TeamRecord* team);
TeamRecord* ShPlayerStats_GetTeam();

// The game-flow screen "Game Stats" that the run-state pause opens.
struct GameFlowScreen;
extern const GameFlowScreen g_GameStatsScreen;

// The main menu's remembered sub-selections.
extern int32_t g_MainMenuSel1;
extern int32_t g_MainMenuSel2;
extern int32_t g_MainMenuSel3;
extern int32_t g_MainMenuSel4;

// ---------------------------------------------------------------------------
// The front end's screens around a game

// 1 while a full-screen effect is shown (players are then drawn shaded).
int FrontEnd_IsFullScreenEffectShown();
void FrontEnd_ShowFullScreenEffect();
void FrontEnd_HideFullScreenEffect();
void FrontEnd_DrawFullScreenEffect();
// The team's logo texture, or null.
struct ZkTexture;
ZkTexture* FrontEnd_GetTeamLogo(int32_t teamId);
// 1 while the attract-mode demo plays: it shows no player markers.
int FrontEnd_IsDemoModeActive();
// The demo's caption, and its end on a skip.
void FrontEnd_UpdateDemoMode(float seconds);
void FrontEnd_DrawDemoMode();
// Pops the match-up introduction when it is the Shell's top screen.
void ShMatchupIntro_Close();

// The walk-out's introduction card of a starter (home 1, away 0), and its end.
void PlayerIntro_Show(const PlayerRecord* player, int home);
void PlayerIntro_Hide();
// The player on the card while it is the Shell's top screen, else null.
const PlayerRecord* PlayerIntro_GetShown();
// The card's texts: "PG".."C" for positions 0..4, "Freshman".."Graduate"
// for class years 1..5 (null otherwise), and feet'inches" of a height.
const char* ShPlayerIntro_GetPositionText(int position);
const char* ShPlayerIntro_GetClassYearText(int year);
void ShPlayerIntro_FormatHeight(int inches, char* out, int size);

// ---------------------------------------------------------------------------
// The end-of-period panels: the score and status panel, the player
// comparison and the team comparison, opened at once over the game. A hide
// removes its panel only while it is the Shell's top screen, and only when
// its show put it there.

void EndPanel_ShowScorePanel();
void EndPanel_HideScorePanel();
void EndPanel_ShowPlayerComparison();
void EndPanel_HidePlayerComparison();
void EndPanel_ShowTeamComparison();
void EndPanel_HideTeamComparison();
// Shown by the show functions; the walk's stages and heartbeat are in
// presentation/EndPanelStages.h.
extern int32_t g_ScorePanelShown;
extern int32_t g_PlayerCompPanelShown;
extern int32_t g_TeamCompPanelShown;
// The score panel's caption for the period counter and the scores.
const char* EndPanel_GetCaption();
// The player comparison's rows: "%u" or made/attempted of the player's
// block (a block above 3 reads 3).
int EndPanel_GetPlayerRowCount();
const char* EndPanel_GetPlayerRowLabel(int row);
void EndPanel_FormatPlayerRow(char* out, int size, int row, const PlayerRecord* player, int block);
// The player of the game's row over the whole game; empty without one.
void EndPanel_FormatPotgRow(char* out, int size, int row);
// A team comparison row of the side (0 home, 1 away) over the whole game:
// 1, or 0 and nothing without the side's game record.
int EndPanel_FormatTeamRow(char* out, int size, int row, int side);

// ---------------------------------------------------------------------------
// The memory-card screens' side of the memory-card flows

// Rebuilds the memory-card screen's grid from the save list.
void MemCardScreen_Refresh();
int MemCardScreen_GetRefreshCount();
// The screen leaves when the user declined to format its card.
void MemCardScreen_SetLeaveFlag(int flag);
int MemCardScreen_GetLeaveFlag();

// ---------------------------------------------------------------------------
// The in-game score and clock and the end-of-period screens the HUD drives

// Asks the score and clock screen to draw its layers in this frame.
void ShScoreClock_RequestDraw();
// The player-of-the-game panel (912) opened at once, and closed only while
// it is shown and the Shell's top screen.
void EndPanel_ShowPotgStats();
void EndPanel_HidePotgStats();
extern int32_t g_PotgStatsPanelShown;
