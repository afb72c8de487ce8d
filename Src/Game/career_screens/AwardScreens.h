// The award screens: the individual awards (screen 146), the conference
// awards (147) and the all-team awards (145). Each scores the season on entry
// and frees the award tables on leaving; L1 and R1 step through its awards.
#pragma once

#include <cstdint>

struct ShellLayer;
struct ShellScreen;
struct ZkFont;
extern ShellScreen g_ShAllTeamAwardsScreen;
extern ShellScreen g_ShIndividualAwardsScreen;
extern ShellScreen g_ShConferenceAwardsScreen;

// Which name getter and picker an award of a screen's list uses.
enum AwardKind : int32_t {
    AWARD_KIND_ALL_AMERICAN = 0,
    AWARD_KIND_CONFERENCE_TEAM = 1,
    AWARD_KIND_LEADER = 2,
    AWARD_KIND_NATIONAL = 3,
    AWARD_KIND_COACH = 4,
    AWARD_KIND_CONFERENCE_PLAYER = 5,
};

struct AwardEntry {
    int32_t kind;   // AwardKind
    int32_t type;
};

constexpr int kAwardNameSize = 128;
constexpr int kAllTeamAwardCount = 12;
constexpr int kIndividualAwardCount = 4;
constexpr int kConferenceAwardCount = 3;
constexpr int kAwardRows = 5;
constexpr int kAwardConferences = 32;

// The award's name; "UNKNOWN AWARD!" for a kind without a name getter.
const char* AwardScreen_GetName(AwardEntry award);
// Copies the names of `count` awards into `names` and points `list` at them,
// with a null entry after the last.
void AwardScreen_BuildNames(const AwardEntry* awards, int count, char (*names)[kAwardNameSize], const char** list);

// What a player card shows: a player (roster slot), or for a coach award the
// team whose coach won; -1 for none.
struct AwardCard {
    int32_t player;
    int32_t coachTeam;
};

// The card's texts that differ between a player and a coach.
enum AwardCardText : int32_t {
    AWARD_CARD_YEAR_LABEL = 0,      // "YEAR" / "SEASONS"
    AWARD_CARD_YEAR_VALUE = 1,      // class / seasons coached + 1
    AWARD_CARD_WEIGHT_LABEL = 2,    // "WEIGHT" / "RECORD"
    AWARD_CARD_WEIGHT_VALUE = 3,    // weight / wins - losses
    AWARD_CARD_HEIGHT_LABEL = 4,    // "HEIGHT" / "WIN PCT."
    AWARD_CARD_HEIGHT_VALUE = 5,    // feet and inches / winning share
};

// The team index the card's school layers show: the coach's team, else the
// player's (id / 12); -1 for an empty card.
int AwardCard_GetTeam(AwardCard card);
// 1 with the text, 0 (empty text) when the card has nothing there.
int AwardCard_FormatText(char* out, int size, AwardCard card, int which);
// The statistics grid of screens 146 and 147: "PPG", "RPG", "BPG", "SPG",
// "APG" of the player's season (0 without games); 0 without a player.
int AwardCard_FormatStat(char* out, int size, int player, int column);
// The coach picture a coach card shows: the coach of the career user who has
// the team, else the team index.
int AwardCard_GetCoachPicture(int team);

// Screen 145
int ShAllTeamAwards_GetAward();
int ShAllTeamAwards_GetConference();
int ShAllTeamAwards_IsConferenceAward();
// The pick table's entry (-1 outside it or for no winner).
int ShAllTeamAwards_GetPick(int award, int conference, int row);
// The player of grid1's row for the current award (and conference).
int ShAllTeamAwards_GetRowPlayer(int row);
// The player the card shows (grid1's current row).
int ShAllTeamAwards_GetShownPlayer();
// A cell's text and colour (1), or nothing to draw (0): grid 0 the names,
// grid 1 the statistics.
int ShAllTeamAwards_FormatCell(char* out, int size, uint32_t* colour, int grid, int row, int column, ZkFont* font,
                               int width);

// Screen 146: the winners picked on entry (the team for the coach award).
int ShIndividualAwards_GetAward();
int ShIndividualAwards_GetWinner(int award);
AwardCard ShIndividualAwards_GetCard();

// Screen 147: the winners are picked when asked.
int ShConferenceAwards_GetAward();
int ShConferenceAwards_GetConference();
AwardCard ShConferenceAwards_GetCard();
