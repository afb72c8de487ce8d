// Per-team game records: the box score of the game in progress by period
// block for every player and both teams, their shot and possession history
// rings, the team leaders, and what is known of the current possession and
// shot. The event handlers call the updaters as things happen.
#pragma once

#include <cstdint>

#include "Game/sim/SimTimer.h"
#include "Platform/ee/ee_memory.h"

struct PlayerRecord;
struct SimEntity;
struct SimPlayer;
struct SimTeam;

// Block 0 is the game total, 1 the first half, 2 the second half, 3 every
// overtime together; the current period's block is min(period, 3).
constexpr int kRecBlocks = 4;
constexpr int kRecHistorySize = 64;
constexpr int kRecLeaders = 5;

struct GameStatShooting {
    int32_t FreeThrowsMade;
    int32_t FreeThrowsAttempted;
    int32_t TwoPointMade;
    int32_t TwoPointAttempted;
    int32_t ThreePointMade;
    int32_t ThreePointAttempted;
    int32_t PointsInPaint;
    int32_t FastBreakPoints;
};

struct GameStatRebounds {
    int32_t OffensiveRebounds;
    int32_t DefensiveRebounds;
};

struct GameStatOther {
    int32_t Steals;
    int32_t Blocks;
    int32_t Fouls;
    int32_t Assists;
    int32_t Turnovers;
    int32_t Started;      // the player began the game on the court; 0 for a team
};

// The counters players and teams share, each kept for the four blocks.
struct GameStatBlock {
    GameStatShooting Shooting[kRecBlocks];
    GameStatRebounds Rebounds[kRecBlocks];
    GameStatOther Other[kRecBlocks];
};
static_assert(sizeof(GameStatBlock) == 64 * 4);

// Entry bits of a history ring.
constexpr uint32_t kRecEntryClockMask = 0x3FFu;   // game clock in whole seconds
constexpr int kRecEntryBlockShift = 10;           // block 1..3; 0 an empty slot
constexpr uint32_t kRecEntryBlockMask = 7u << kRecEntryBlockShift;
constexpr int kRecEntryKindShift = 13;            // shot kind or points
constexpr uint32_t kRecEntryKindMask = 3u << kRecEntryKindShift;
constexpr uint32_t kRecEntryMade = 1u << 15;
constexpr uint32_t kRecEntryLane = 1u << 16;
constexpr uint32_t kRecEntryKeptMask = 0xFFFE0000u;   // bits 17-31 stay as they were

struct StatHistoryRing {
    uint32_t Entries[kRecHistorySize];
    int32_t WriteIndex;    // the next slot; 1 when cleared
    int32_t OldestIndex;
    int32_t NewestIndex;
};
static_assert(sizeof(StatHistoryRing) == 67 * 4);

struct PlayerGameStats {
    GameStatBlock Stats;
    int32_t ConsecutiveFieldGoals;   // field goals made since the last missed one
    int32_t PointsSinceMiss;         // points made since the last miss of any kind
    AnimTimer PlayingTime;           // counts up under the game clock while he plays
    StatHistoryRing ShotHistory;
};

struct TeamGameRecord {
    PlayerGameStats Totals;          // a team fills only the counters
    StatHistoryRing PossessionHistory;
    int32_t SecondChancePoints[kRecBlocks];
    int32_t BenchPoints[kRecBlocks];
    int32_t TeamFouls[kRecBlocks];   // fouls that did not cost the ball
    AnimTimer PossessionTime;        // counts up under the game clock while the team has the ball
    int32_t PointsLeaderValue[kRecLeaders];   // descending, -1 when empty
    Ptr32<PlayerRecord> PointsLeaders[kRecLeaders];
    Ptr32<PlayerRecord> FoulsLeaders[kRecLeaders];
    Ptr32<PlayerRecord> ReboundsLeaders[kRecLeaders];
    int32_t BlockScore[kRecBlocks];  // points by block, kept once a period is half over
    int32_t ConsecutiveMadeBaskets;
};

// What is known of the current possession and shot.
struct PossessionTally {
    int32_t FastBreakShot;           // the fast-break window was open at the release
    int32_t LaneShot;                // the shooter stood in the lane at the release
    int32_t ShooterFouled;           // a foul was called on the shot
    int32_t FoulCostBall;            // the foul was an offensive one
    int32_t FastBreakOpen;
    float FastBreakTimer;            // seconds
    SimPlayer* PendingPasser;        // his pass is in the air
    int32_t PasserController;
    SimPlayer* TipPlayer;            // tipped at the ball last
    SimPlayer* LastOffensiveRebounder;
    SimPlayer* BlockCandidate;
    SimPlayer* BlockedShooter;
    int32_t BlockFrame;              // g_SimFrameNumber of the block, -1 none
    SimPlayer* StealSlapper;
    SimPlayer* StealHandler;
    int32_t SlapperController;
    int32_t HandlerController;
    PlayerRecord* Shooter;           // of the shot in the air
    int32_t ShotValue;               // points the released shot is worth
    float ShotClock;                 // game clock at the release, -1 none
    int32_t ShotsThisPossession;
    int32_t ShotUser;                // the shooter's controller
    float AssistClock;               // game clock when the assist candidate's pass was caught
    SimPlayer* Fouler;
    SimPlayer* Fouled;
    SimPlayer* Inbounder;
};

// One substitution of a team-AI list: the player going out, the one coming in.
struct RecSubstitution {
    int32_t word;
    PlayerRecord* out;
    PlayerRecord* in;
};

extern TeamGameRecord g_HomeTeamGameRecord;
extern TeamGameRecord g_AwayTeamGameRecord;
extern PossessionTally g_PossessionTally;
extern SimPlayer* g_AssistPasser;   // may get an assist for the next basket
extern SimPlayer* g_LastScorer;
extern SimPlayer* g_LastAssister;
extern float g_ClockOvershoot;      // game clock below zero noted at a period end

// Life cycle.
void Rec_InitGameRecords();
void Rec_UnlinkTimers();
// The per-frame step, after the referees.
void Rec_Update();
void Rec_UpdateMidPeriodScores();
void Rec_UpdateTimers();
// The period clock ran out.
void Rec_OnPeriodEnd();
void Rec_SetClockOvershoot(float value);
// A stoppage raised the game clock by `seconds` (to its minimum for the restart).
void Rec_OnClockRaised(float seconds);

// The player's game record names the entity that plays him.
void Rec_SetStatsEntity(PlayerRecord* record, SimEntity* entity);
// The on-court flag of the player's game record.
void Rec_SetStatsOnCourt(PlayerRecord* record, int onCourt);
// Clears the player's box score.
void Rec_ClearPlayerStats(PlayerRecord* record);

// Queries.
PlayerGameStats* Sim_GetPlayerGameStats(const PlayerRecord* rosterEntry);
// side > 0 the away team.
int32_t Rec_GetBlockScore(int side, int block);
int32_t Rec_GetCurrentBlock();
// The points of a block of counters: free throws, twos and threes by their values.
int32_t Rec_GetPoints(const GameStatBlock* stats, int block);
const uint32_t* Sim_HistoryLatest(const StatHistoryRing* ring);
const uint32_t* Sim_HistoryPrev(const StatHistoryRing* ring, const uint32_t* entry);
const uint32_t* Sim_HistoryNext(const StatHistoryRing* ring, const uint32_t* entry);
void Rec_AddHistoryEntry(StatHistoryRing* ring, uint32_t entry);
// 0..1: how much a quick shot after the catch gains from the pass.
float Rec_GetCatchAndShootFactor();

// Team totals, leaders and bench points rebuilt from the players.
void Rec_RebuildTeamTotals(int home);
void Rec_RebuildAllTeamTotals();

// Updaters.
void Rec_OnShotReleased(SimPlayer* shooter);
void Rec_SetShotFlags(SimPlayer* shooter);
void Rec_OnShotMissed();
void Rec_OnShotMade(SimPlayer* scorer);
void Rec_OnFreeThrowMade(SimPlayer* player);
void Rec_OnKeepBallFreeThrowMade(SimPlayer* player);
void Rec_OnTwoPointMade(SimPlayer* player);
void Rec_OnThreePointMade(SimPlayer* player);
void Rec_CreditAssist();
void Rec_OnOffensiveRebound(SimPlayer* player);
void Rec_OnDefensiveRebound(SimPlayer* player);
void Rec_OnBlock(SimPlayer* blocker, SimPlayer* shooter);
void Rec_ClearBlockCandidate();
void Rec_OnGoaltendingBasket(SimPlayer* offender, SimPlayer* shooter);
void Rec_SetStealPair(SimPlayer* slapper, SimPlayer* handler);
void Rec_OnSteal(SimPlayer* player);
void Rec_OnFoul(SimPlayer* fouler, SimPlayer* fouled, int shooterFouled, int costsBall);
void Rec_OnBallOutOfBounds(int afterShot);
void Rec_OnPlayerOutOfBounds(SimPlayer* player);
void Rec_OnViolation(SimPlayer* player);
void Rec_OnPass(SimPlayer* passer);
void Rec_OnPassCaught();
void Rec_OnPossessionChange(SimTeam* newOffence, SimTeam* newDefence);
void Rec_SwitchPossessionClocks(SimTeam* newOffence, SimTeam* newDefence);
void Rec_ClosePossession();
void Rec_OnSubstitutions(const RecSubstitution* list, int count);
void Rec_SetInbounder(SimPlayer* player);
void Rec_ClearShotFouled();
void Rec_SetTipPlayer(SimPlayer* player);
// The team's points of the game so far, from its game totals.
uint32_t Rec_GetTeamPoints(const SimTeam* team);
