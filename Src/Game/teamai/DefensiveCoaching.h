// Defensive coaching: the defending team's set (the late-game table with the
// intentional foul, the user's settings), the full-court press at inbounds,
// and the live-play coaching of the defence: the pressure, every defender's
// man from the matchup settings, help when a ball handler beats his man,
// double teams, switches on screens and drives, the designated fouler and
// the safety against a fast break.
#pragma once

#include <cstdint>

#include "Game/teamai/CoachData.h"
#include "Game/teamai/TeamAiServices.h"

struct SimEntity;
struct SimPlayer;
struct SimTeam;
struct TeamTactics;

// The sets' names (the sets of CoachData.h), fixed 30-character strings.
constexpr int kDefSetNameLength = 30;
extern const char g_DefensiveSetNames[kDefSetCount][kDefSetNameLength];

// Non-zero forces the press decision: on when positive, off when negative.
extern int32_t g_PressOverride;

// A defender's guard clock: set when a switch or help hands him a new man.
struct CchGuardClock {
    float time;
    int32_t paused;
};
// The clock of the defender's side and slot, or null.
CchGuardClock* Cch_GetGuardClock(const SimPlayer* defender);

// The set choice of the defending team at inbounds (live 0) and changes of
// possession (live 1).
void Cch_ChooseDefensiveSet(SimTeam* team, int live);
// Word 7: whether the defence presses this inbound full court.
void Cch_DecidePress(SimTeam* team);
// The live-play coaching of g_DefenseTeam.
void Cch_DefenseUpdate();
// Reloads the defender's man from his side's "Matchups" setting (with the
// defender behaviour ensured), then applies it.
void Cch_RefreshMatchup(SimPlayer* defender);
// Gives his defender behaviour its man and pressure.
void Cch_ApplyMatchup(SimPlayer* defender);

// Help defence (the tactics' help record, words 75..80).
void Cch_UpdateHelp(TeamTactics* tactics);
// 1 when the ball handler near the basket has left his defender behind him;
// the two go to the outs when given.
int Cch_FindBeatenDefender(TeamTactics* tactics, SimPlayer** outHolder, SimPlayer** outBeaten);
// 1 when a helper can cut the handler off in time (the help starts).
int Cch_ChooseHelper(TeamTactics* tactics);
void Cch_UpdateHelpRecord(TeamTactics* tactics);
// 1 when b is nearer to the attacked basket than a by more than the margin
// and within lateral of the line from the basket to a.
int Cch_IsBetweenBasket(const SimPlayer* a, const SimPlayer* b, float lateral, float margin);
// Seconds before the helper takes over, by skill level and his Defense
// Awareness.
float Cch_GetHelpReactionDelay(const SimPlayer* player);
// The longest double team (s) by skill level at the double-teamer's
// effective Defense rating.
float Cch_GetDoubleTeamLimit(int32_t skillLevel, float defenseRating);

