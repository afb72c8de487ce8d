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
// The online session a network game's return asks about, given at start-up
// by the game: whether it has closed, and ending it (which clears that).
struct FrontEndOnlineSession {
    int (*isEnded)();
    void (*end)();
};
void FrontEnd_SetOnlineSession(const FrontEndOnlineSession* session);
// What the menus start in the careers and the online modes above them,
// given at start-up by the game. Without it the careers' data is not
// prepared, no network configuration is found and the score challenge is
// off.
struct FrontEndModeServices {
    void (*coachEnsureLoaded)(int force);
    void (*seasonPrepare)();
    int (*rpiLoadData)();
    void (*coachProfileSetMode)(int mode);
    void (*tourneySetChoice)(int choice);
    void (*tourneyHubReset)();
    void (*setBracketResume)(int flag);
    void (*netConfigResetState)(int flag);
    int (*netConfigLoadFromCard)();
    int (*isChallengeEnabled)();
    int (*areChallengeRecordsReady)();
    int (*getChallengeUserCount)();
    int (*getControllerUser)(int controller);
    void (*setControllerUser)(int controller, int user);
    const char* (*getChallengeUserName)(int user);   // null for no user
    int (*checkChallengeBeforeGame)();
    // Leaving a career: its recruiting data, season and bracket given back.
    void (*recruitFreeData)();
    void (*seasonReset)();
    void (*tourneyFreeBracket)();
    // The names of a team's coach (null when it has none).
    const ZkWChar* (*coachFirstName)(int team);
    const ZkWChar* (*coachLastName)(int team);
    // For the pause menu: the mode being played (a season's day decides
    // whether "Next Game" may be chosen), and a network game's countdown
    // and ending.
    int (*modeGetType)();
    int (*isNetworkGame)();
    int (*isRankedGame)();
    void (*setCountdownSeconds)(float seconds);
    void (*showCountdown)();
    void (*hideCountdown)();
    void (*reportGameResult)(int controller, int outcome);
    void (*stopLockstep)();
    void (*unregisterGame)();
    void (*endNetworkGame)(int flag);
    // The name edit's user names passed to the coach of the user's team.
    void (*coachSetFirstName)(int team, const ZkWChar* text);
    void (*coachSetLastName)(int team, const ZkWChar* text);
};
void FrontEnd_SetModeServices(const FrontEndModeServices* services);
const FrontEndModeServices& FrontEnd_GetModeServices();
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
// A highlight's pulse, one frame on: rising by `step` to `high`, then
// falling to `low`, and so on.
void FrontEnd_StepPulse(int32_t* pulse, int32_t* falling, int low, int high, int step);

// The team's first colour with the layer's own alpha becomes its colour: a
// colour-rectangle layer is filled with it, a texture layer drawn tinted.
void FrontEnd_SetLayerTeamColor(ShellLayer* layer, int team);
// The colour's red, green and blue with the layer's own alpha (kept through
// the 0..255 scale).
uint32_t FrontEnd_WithLayerAlpha(uint32_t colour, const ShellLayer* layer);
// Colour-rectangle layers get `colour` and are filled, texture layers get
// `textureColour` and are drawn; other layers only take `colour`.
void FrontEnd_PaintLayer(ShellLayer* layer, uint32_t colour, uint32_t textureColour);

// Logos from the Shell's logo packages, named "%03d" (teams, conferences)
// or "%04d" (coaches); a missing one is the package's "generic", and null
// when the package is not loaded.
struct ZkTexture;
ZkTexture* FrontEnd_GetConferenceLogo(int conference);
ZkTexture* FrontEnd_GetCoachLogo(int coach);
// The parts of a logo (and of a portrait) the layers show, in texels.
enum FrontEndLogoRegion : int32_t {
    FRONTEND_LOGO_BODY = 0,          // all below the top band of 64 rows
    FRONTEND_LOGO_NICK_BANNER = 1,   // the top band, 256 x 64
    FRONTEND_LOGO_CREST = 2,         // (60, 104) to (height - 60, width - 40)
    FRONTEND_LOGO_PORTRAIT = 3,      // the face, (28, 10) to (102, 90)
};
// 1 with the region's corners, 0 for a null texture or an unknown part.
int FrontEnd_GetLogoRegion(FrontEndLogoRegion part, const ZkTexture* texture, float uv0[3], float uv1[3]);
// Each puts the picture on the layer (null when there is none) and draws
// it; a null layer is left alone. A tint of 0 keeps the layer's colour.
void FrontEnd_SetLayerTeamLogo(ShellLayer* layer, int team);
void FrontEnd_SetLayerTeamLogoTinted(ShellLayer* layer, int team, uint32_t colour);
void FrontEnd_DrawTeamNickBanner(ShellLayer* layer, int team);
void FrontEnd_SetLayerTeamCrest(ShellLayer* layer, int team);
void FrontEnd_SetLayerConferenceLogo(ShellLayer* layer, int conference);
void FrontEnd_SetLayerConferenceLogoTinted(ShellLayer* layer, int conference, uint32_t colour);
void FrontEnd_SetLayerCoachLogo(ShellLayer* layer, int coach);
// Pixel (0, 0) of the conference's logo, opaque white without one; on a
// layer like the team colour, a texture layer drawn opaque.
uint32_t FrontEnd_GetConferenceColor(int conference);
void FrontEnd_SetLayerConferenceColor(ShellLayer* layer, int conference);
// The player's portrait, cut to the face; the second entry point does the
// same. By id: the player the roster finds.
void FrontEnd_SetLayerPortrait(ShellLayer* layer, const PlayerRecord* player);
void FrontEnd_SetLayerPortraitB(ShellLayer* layer, const PlayerRecord* player);
void FrontEnd_SetLayerPortraitById(ShellLayer* layer, int playerId);

// The coach of the team (the career user who has it, else the team's own
// coach) fitted to the layer's width in its font, first name lower-case and
// last upper-case.
void FrontEnd_FormatCoachName(char* out, int size, int team, const ShellLayer* layer);
void FrontEnd_DrawCoachName(ShellLayer* layer, int team);
// The player's first and last names (or the last alone) fitted to the
// layer; empty, and nothing drawn, when a name is missing.
void FrontEnd_FormatPlayerName(char* out, int size, const PlayerRecord* player, const ShellLayer* layer,
                               int lastOnly);
void FrontEnd_DrawPlayerName(ShellLayer* layer, const PlayerRecord* player);
// "First Last" (cased: first lower-case, last upper-case) fitted to a width
// in the font; empty when a name is missing.
struct ZkFont;
void FrontEnd_FitPlayerName(char* out, int size, const PlayerRecord* player, ZkFont* font, int width, int cased);
void FrontEnd_DrawPlayerLastName(ShellLayer* layer, const PlayerRecord* player);

// Asks first when `ask` is set ("Continue?", No or Yes); then drops the
// career's data, reloads the roster keeping the created players, sets the
// title menu's preset teams and goes to the title menu.
void FrontEnd_QuitCareer(ShellObject* shell, int ask);
// 1 when a created player stands in this player's roster slot.
int FrontEnd_IsSlotReplaced(const PlayerRecord* player);
// Green for the team of one of the career users (below the user count),
// else the plain text colour.
uint32_t FrontEnd_GetUserTeamHighlight(int team);

// Texts on layers; each does nothing for a null layer or record. Case 1
// upper-cases, 2 lower-cases.
constexpr int kFrontEndTextLength = 64;
void FrontEnd_DrawTeamName(ShellLayer* layer, int team, int useFirstName, int textCase);
// A 16-bit text, narrowed (and cased), on the layer.
void FrontEnd_DrawWideText(ShellLayer* layer, const ZkWChar* text, int textCase);
void FrontEnd_DrawTeamNickname(ShellLayer* layer, int team);
// The conference's name as the roster stores it (32: the association's).
void FrontEnd_DrawConferenceName(ShellLayer* layer, int conference, int textCase);
void FrontEnd_DrawCoachLabel(ShellLayer* layer);
// The layer's text: grey when disabled, white when selected, else light grey.
void FrontEnd_DrawMenuItem(ShellLayer* layer, int enabled, int selected);
// The same with a text of the screen's own in place of the layer's.
void FrontEnd_DrawMenuItemText(ShellLayer* layer, const char* text, int enabled, int selected);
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
// The class year ("FR" to "SR"; the record counts a freshman as 0), the
// position's abbreviation, and the jersey's text ("00" for 100) when asText
// is set, else its number.
void FrontEnd_DrawClassYear(ShellLayer* layer, const PlayerRecord* player);
void FrontEnd_DrawPosition(ShellLayer* layer, const PlayerRecord* player);
void FrontEnd_DrawJersey(ShellLayer* layer, const PlayerRecord* player, int asText);
// The injury tables' cells: the long-injury mark ("}" from 151 on, with its
// colour through `colour`) and the injury's short text; 0 with an empty text
// when there is nothing to draw.
int FrontEnd_FormatInjuryMark(char* out, int size, uint32_t* colour, const PlayerRecord* player);
int FrontEnd_FormatInjuryStatus(char* out, int size, const PlayerRecord* player);
// A player in the running game (nothing without his game record): his
// personal fouls, and his energy as a bar whose spent share (1 - energy,
// kept to 0..1) is covered in black from the left or the right edge.
void FrontEnd_DrawFouls(ShellLayer* layer, const PlayerRecord* player);
float FrontEnd_GetSpentEnergy(const PlayerRecord* player);
void FrontEnd_DrawEnergyBar(ShellLayer* layer, const PlayerRecord* player, int fromLeft);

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

// A No/Yes question in the bottom strip for the controller: 1 on Yes.
int FrontEnd_ConfirmYesNo(const ZkWChar* question, int controller);
