// Substitutions: the lineup score by which the computer coach compares a
// player on the court with the bench, the per-slot pending lists (filled by
// the coach and by the in-game substitution screen), the requests born at a
// stoppage window and served in the coach's frame, the placement of the
// swapped players at the sideline with the wait before play resumes, and the
// forced substitution of a hurt player.
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"

struct PlayerRecord;
struct SimPlayer;
struct SimTeam;
struct TeamTactics;

// The one substitution state block of the game (six words).
struct SubState {
    int32_t timeoutLatch;         // the timeout-substitution check ran in this window
    int32_t running;              // substitutes are being placed outside a timeout
    int32_t word2;                // 1 from initialisation on
    int32_t word3;                // words 3-5: 0; nothing raises them
    int32_t windowFlag;
    int32_t word5;
};
static_assert(sizeof(SubState) == 6 * 4);
extern SubState g_SubState;

// The margin of the timeout-substitution check when 0 or more; below 0 the
// coach's style margin counts (-1.0 as shipped).
extern float g_SubTimeoutMarginOverride;

// Request bits (tactics word 40).
constexpr uint32_t kSubRequested = 1u << 0;   // substitutions requested
constexpr uint32_t kSubPerformed = 1u << 1;   // performed, to be placed
constexpr uint32_t kSubWaiting = 1u << 2;     // waiting after the placement

constexpr float kSubRegularMargin = 0.15f;
constexpr float kSubOutScore = -1000.0f;
constexpr float kSubWaitTime = 3.5f;          // s after the placement
constexpr float kSubWaitHurryFactor = 0.25f;  // while a pad holds the hurry button
constexpr uint32_t kSubHurryButton = 0x4000;

// A player who has left the game: fouled out or injured in it.
int Sub_IsPlayerOut(const PlayerRecord* record);
// How well the player suits the lineup slot 1..5 now (-1000 when out).
float Tac_ScoreLineupCandidate(int32_t slot, const PlayerRecord* record);
// Made / taken over the player's latest field-goal attempts, back to the
// second attempt in a row that breaks the newest streak (0 with none); the
// attempts counted go to outTaken when given.
float Tac_GetRecentShooting(const PlayerRecord* record, int32_t* outTaken);

// {0, 0, 1, 0, 0, 0}.
void Sub_InitState();
// The computer's pending list of the team at a stoppage window.
void Sub_QueueAutoSubstitutions(SimTeam* team);
// The best bench player of the team when his score beats the player's by
// more than the margin, else null (also for the designated free-throw
// shooter who is not out, and for an empty bench).
PlayerRecord* Sub_FindSubstitute(const SimPlayer* player, float margin);
// Whether a substitute would come in now; answers once per window.
int Sub_WantsTimeoutSubstitution(SimTeam* team);
// Applies and places the team's pending list at once.
void Sub_PerformNow(SimTeam* team);
void Sub_PerformBothNow();
// Swaps in the pending substitutes that can come in now: the count.
int Sub_ApplyPending(TeamTactics* tactics);
// Stages the swapped players at the sideline.
void Sub_PlaceSubstitutes(TeamTactics* tactics);
// 1 once the wait after the placement is over.
int Sub_IsWaitOver(const TeamTactics* tactics);
// The per-frame request service of the coach.
void Sub_ServeRequests();
// The practice path: the home team's pending list at once.
void Sub_PerformPracticeSubstitutions();

// The pending list of slots 1..5, filled by the coach and by the in-game
// substitution screen: 1 when changed. A slot takes one substitute, and a
// record is pending for one slot at most.
int Sub_AddPending(TeamTactics* tactics, int32_t slot, PlayerRecord* record);
int Sub_RemovePending(TeamTactics* tactics, int32_t slot);
int Sub_ClearScreenRequests(TeamTactics* tactics);

