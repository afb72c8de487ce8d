// The screens around the ends of a tournament: the national tournament's
// opening-round game (161), the users' national championship (162) and the
// champion recap with the tournament MVP (165), and the matchup layers the
// first two share.
#pragma once

#include <cstdint>

#include "Game/shell/ShellLayerDraw.h"

struct PlayInGame;
struct SeasonGame;
struct ShellLayer;
struct ShellObject;
struct ShellScreen;

extern ShellScreen g_ShOpeningRoundScreen;
extern ShellScreen g_ShChampionshipResultScreen;
extern ShellScreen g_ShTourneyRecapScreen;

// The opening-round game's dialog and its answers.
constexpr int32_t kOpeningRoundDialog = 41;
enum OpeningRoundItem : int32_t { kOpeningRoundPlay = 0, kOpeningRoundSimulate = 1, kOpeningRoundNothing = 2 };
// The occasion of the opening-round game.
constexpr int32_t kOpeningRoundGameOccasion = 13;

void ShOpeningRound_Play(ShellObject* shell);
void ShOpeningRound_Simulate();
// Stores the scores, marks the game played, moves the winner into field
// entry 63, marks the loser's coach out and builds the national bracket anew.
void ShOpeningRound_ApplyResult(int scoreA, int scoreB);
void ShOpeningRound_OnDialog(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
// The scratch game entry the front end plays the opening round into; null
// while the front end's tournament slot names another game.
SeasonGame* ShOpeningRound_GetGame();
// A restored record may hold anything: teams outside the team range become
// -1 (which every use passes over), scores outside a game's range none, and
// the flags 0 or 1. 1 when something was mended.
int ShOpeningRound_CheckState(PlayInGame* game);

// The matchup of screens 161 and 162: side "a" the away team (team B),
// side "h" the home team (team A).
struct TourneyMatchup {
    int32_t teamA;
    int32_t teamB;
    int32_t scoreA;      // -1 = none
    int32_t scoreB;
};
enum MatchupLayer : int32_t {
    MATCHUP_LOGO = 0,
    MATCHUP_SCORE,
    MATCHUP_LOGO_BOX,
    MATCHUP_TEAM_COLOR,
    MATCHUP_NAME,
    MATCHUP_NICKNAME,
    MATCHUP_CONFERENCE,
};
// Nothing for a team outside the roster.
void TourneyMatchup_DrawLayer(ShellLayer* layer, int team, int score, int which);

template <const TourneyMatchup* (*Shown)(), int Away, int Which>
void TourneyMatchup_DrawShownLayer(ShellLayer* layer)
{
    const TourneyMatchup* m = Shown();
    TourneyMatchup_DrawLayer(layer, Away ? m->teamB : m->teamA, Away ? m->scoreB : m->scoreA, Which);
}

// The layers both screens bind, for the matchup `Shown` answers.
template <const TourneyMatchup* (*Shown)()>
inline const ShellLayerCallBackEntry kTourneyMatchupLayers[] = {
    {"alogo", TourneyMatchup_DrawShownLayer<Shown, 1, MATCHUP_LOGO>},
    {"hlogo", TourneyMatchup_DrawShownLayer<Shown, 0, MATCHUP_LOGO>},
    {"ascore", TourneyMatchup_DrawShownLayer<Shown, 1, MATCHUP_SCORE>},
    {"hscore", TourneyMatchup_DrawShownLayer<Shown, 0, MATCHUP_SCORE>},
    {"ateamlogobox", TourneyMatchup_DrawShownLayer<Shown, 1, MATCHUP_LOGO_BOX>},
    {"hteamlogobox", TourneyMatchup_DrawShownLayer<Shown, 0, MATCHUP_LOGO_BOX>},
    {"aTeamColor", TourneyMatchup_DrawShownLayer<Shown, 1, MATCHUP_TEAM_COLOR>},
    {"hTeamColor", TourneyMatchup_DrawShownLayer<Shown, 0, MATCHUP_TEAM_COLOR>},
    {"aname", TourneyMatchup_DrawShownLayer<Shown, 1, MATCHUP_NAME>},
    {"hname", TourneyMatchup_DrawShownLayer<Shown, 0, MATCHUP_NAME>},
    {"anickname", TourneyMatchup_DrawShownLayer<Shown, 1, MATCHUP_NICKNAME>},
    {"hnickname", TourneyMatchup_DrawShownLayer<Shown, 0, MATCHUP_NICKNAME>},
    {nullptr, nullptr},
};
// The team's name of the given form (0 long, 1 selection, 2 nickname) as
// 8-bit text; empty for a team outside the roster.
void TourneyMatchup_GetTeamName(char* out, int size, int team, int form);

// Screen 162's copy of the final and its subtitle.
const TourneyMatchup* ShChampionship_GetFinal();
const char* ShChampionship_GetSubtitle();
// Screen 165's state: its recap text, whether it recaps the national
// tournament, and the MVP's player id (-1 without one).
const char* ShTournamentRecap_GetText();
int ShTournamentRecap_IsNational();
int ShTournamentRecap_GetMvp();

