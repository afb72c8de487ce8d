// The screens between the front end and a game: the versus screen (400)
// shown while the game's packages load, the matchup overlay (410) that slides
// its boxes apart over the first frames of the game, and the game loading
// caption screen (405).
#pragma once

#include <cstdint>

// The versus screen's states: 0 waits for the home picture, 1..3 show the
// home team, 4..6 the away team, 7 the finale, 8 the end.
enum ShVersusState : int32_t {
    SHVERSUS_WAIT_IMAGE = 0,
    SHVERSUS_HOME_IN = 1,
    SHVERSUS_HOME_HOLD = 2,
    SHVERSUS_HOME_OUT = 3,
    SHVERSUS_AWAY_IN = 4,
    SHVERSUS_AWAY_HOLD = 5,
    SHVERSUS_AWAY_OUT = 6,
    SHVERSUS_FINALE = 7,
    SHVERSUS_FINISHED = 8,
};

// The rating bars in layer order: "Overall", "Blocks", "Rebounds",
// "ThreePoint", "FreeThrows", "Shooting", "Defense", "Offense".
constexpr int kVersusRatingCount = 8;
// The loading picture: 10 tiles of 96 x 128 texels in 5 columns and 2 rows.
constexpr int kVersusTileCount = 10;
constexpr int kVersusTileWidth = 96;
constexpr int kVersusTileHeight = 128;

// The teams the loader is about to play (a roster team id each): the name,
// upper-cased, and the eight ratings shown. An id the roster does not hold
// shows no name and empty bars.
void ShVersus_SetHomeTeam(int team);
void ShVersus_SetAwayTeam(int team);
int ShVersus_GetHomeTeam();
int ShVersus_GetAwayTeam();
// Side 0 home, 1 away; which 0 or 1: the team's main colour, opaque.
uint32_t ShVersus_GetTeamColor(int side, int which);
// 1 when the versus screen has played its presentation to the end (state 8).
int ShVersus_IsFinished();
int ShVersus_GetState();
// Lets the loader's wait be driven from outside (the loading-frame tests).
void ShVersus_SetState(int state);
// The ratings the bars show now (home, then the away team's after the change).
float ShVersus_GetShownRating(int index);
// The texel rectangle of loading-picture tile n (0..9): false for another n.
bool ShVersus_GetTileRect(int tile, float uv0[3], float uv1[3]);
// Tile `index` (0..2) of a row (0 the left-moving row, 1 the right-moving
// one), or its shadow: the tile number it shows (-1 for a shadow) and its x;
// false outside the rows.
bool ShVersus_GetTile(int row, int index, int shadow, int* tile, float* x);
// One side's trim bands (1 home, 0 away) at its box position.
void ShVersus_DrawTrimBands(int side);
// The home and away box x the last finale or overlay step left.
float ShVersus_GetBoxPosition(int side);

// The matchup overlay: one step (seconds) while it has not finished; at its
// end it unloads the loading assets and opens the score and clock overlay on
// the in-game stack.
void ShMatchupLoading_Update(float dt);
int ShMatchupLoading_IsFinished();

// The game loading caption screen's caption: "EXHIBITION GAME" and the rest
// by game type, "TOURNAMENT GAME" in the tournament mode, "RID OVA" for a
// type past the table.
const char* ShGameLoading_GetCaption();
