// The front end's start, loading screen and shared stores.
#pragma once

#include <cstdint>

#include "Game/data/RosterData.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ScreenTypes.h"

struct ShellLayer;
struct ShellObject;

// Starts the front end once a run: the Shell on the front end's screen map,
// its assets, a fresh session, the Shell's hooks, then the press-start screen.
void FrontEnd_Start();
// A game starts loading: the loading stack and assets, out of in-game mode.
void FrontEnd_EnterGameLoading();
// The game is loaded: in-game mode and the game's assets.
void FrontEnd_EnterGameScreens();
// The game was unloaded: back on the front end's stack and assets, at the
// screen the game mode leads to.
void FrontEnd_Reenter();
// The Shell's hooks: once a frame (the banner, the career user switch), and
// for each layer without a callback (1 when it drew the layer).
void FrontEnd_InputHook(ShellObject* shell);
int32_t FrontEnd_LayerDrawHook(ShellLayer* layer);
// 0..749, one step a Shell frame.
int FrontEnd_GetBannerCounter();
// The layer's texture twice, moved left by the counter and by the counter
// less the banner's 750 pixels.
void FrontEnd_DrawScrollingBanner(ShellLayer* layer);
// The team's first colour with an alpha on the 0..255 scale.
uint32_t FrontEnd_GetTeamColorA(int team, int alpha);
uint32_t FrontEnd_GetTeamColorB(int team, int alpha);

// Teams and conferences, stepped with the menu's next (2) or previous (3)
// sound. A conference of -1 steps through every selectable team.
void FrontEnd_NextTeam(int* teamIndex, int conference);
void FrontEnd_PrevTeam(int* teamIndex, int conference);
// The next (previous) of the 32 conferences with teams; answers its first
// team's index.
int FrontEnd_NextConference(int* conference);
int FrontEnd_PrevConference(int* conference);
// The same over 33 positions, 32 meaning every team (the alphabetical list's
// first then); both play the next sound.
int FrontEnd_NextConferenceOrAll(int* conference);
int FrontEnd_PrevConferenceOrAll(int* conference);
// Through the alphabetical list for position 32 (wrapping), else within the
// conference; no sound.
void FrontEnd_NextTeamInList(int* teamIndex, int conference);
void FrontEnd_PrevTeamInList(int* teamIndex, int conference);

// The team's first colour with the layer's own alpha becomes its colour.
void FrontEnd_SetLayerTeamColor(ShellLayer* layer, int team);
// Green for the team of one of the career users (below the user count),
// else the plain text colour.
uint32_t FrontEnd_GetUserTeamHighlight(int team);

// Texts on layers; each does nothing for a null layer or record. Case 1
// upper-cases, 2 lower-cases.
constexpr int kFrontEndTextLength = 64;
void FrontEnd_DrawTeamName(ShellLayer* layer, int team, int useFirstName, int textCase);
void FrontEnd_DrawCoachLabel(ShellLayer* layer);
// The layer's text: grey when disabled, white when selected, else light grey.
void FrontEnd_DrawMenuItem(ShellLayer* layer, int enabled, int selected);
// "%d-%d SEASON" (and "  WEEK %d" unless week is -1) in the season and
// Legacy modes, else the sponsor's line.
void FrontEnd_FormatSeasonCaption(char* out, int size, int seasonIndex, int week);
void FrontEnd_DrawSeasonCaption(ShellLayer* layer, int seasonIndex, int week);
// "FR", "SO", "JR", "SR", "SR" for classes 1..5, else null.
const char* FrontEnd_GetClassYearText(int classYear);
// Feet and inches: 6'11".
void FrontEnd_FormatHeight(char* out, int size, int inches);
void FrontEnd_DrawHeight(ShellLayer* layer, const PlayerRecord* player);
void FrontEnd_DrawWeight(ShellLayer* layer, const PlayerRecord* player);

#include "Game/screens/ShTitle.h"
// The team ids in the alphabetical order of the school names (equal names
// keep their index order).
constexpr int kFrontEndSortedTeams = 326;
extern int32_t g_TeamsByName[kFrontEndSortedTeams];
void FrontEnd_SortTeamsByName();
int FrontEnd_IsDemoModeActive();

// ---------------------------------------------------------------------------
// Placed-player store: created players standing on a team in the place of a
// roster player.

constexpr int kPlacedPlayerCapacity = 24;

