// Team tactics: the per-team tactics record the coach keeps (TeamTactics,
// 334 words; the word numbers are the names other modules use), and the
// tactical queries the behaviours, the set-play commands, the play caller
// and the coach ask about the ball.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/teamai/CoachData.h"
#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/SetPlays.h"
#include "Platform/ee/ee_memory.h"

struct PlayDefinition;
struct PlayerRecord;
struct SimPlayer;
struct SimTeam;

struct PlayerGameStats;

// An attacker in or near a zone defender's region.
struct ZoneCandidate {
    Ptr32<SimPlayer> player;
    float point[3];               // his predicted position
    float weight;                 // his weight in the region
};

// One defender's part of the zone (indexed by his lineup index 0..4).
struct DefenderAssignment {
    float spot[3];                // written by the positioning
    Ptr32<SimPlayer> defender;
    Ptr32<SimPlayer> activeMan;   // the attacker he picks up now
    Ptr32<SimPlayer> areaMan;     // in his area, not (yet) his active man
    int32_t region;               // -1 until assigned
    int32_t mode;                 // -1 until set
    int32_t candidateCount;       // 0..5
    Ptr32<SimPlayer> threatPlayer;
    float threatPoint[3];
    float ballPressure;
    ZoneCandidate candidates[5];
    uint32_t onBall;              // a man-region defender guarding the ball man from the basket side
};
static_assert(sizeof(DefenderAssignment) == 40 * 4);

struct ZoneScoringEntry {
    int32_t points;
    Ptr32<SimPlayer> player;
    Ptr32<PlayerGameStats> record;   // his box score
};

// The scoring of the team the state's owner defends against.
struct ScoringSnapshot {
    int32_t chosenZone;           // -1 none
    int32_t topIndex;
    int32_t secondIndex;
    int32_t teamPoints;
    int32_t paintPoints;
    int32_t threePoints;          // 3 x three-point field goals made
    ZoneScoringEntry entries[5];
};
static_assert(sizeof(ScoringSnapshot) == 21 * 4);

// The zone-defence state (words 81..312).
struct TeamDefenseState {
    uint32_t reinit;              // the next refresh re-assigns the regions
    int32_t regionSet;            // the zone 0..6, or -1
    Ptr32<SimPlayer> ballMan;
    float ballPoint[3];
    DefenderAssignment assignments[5];
    Ptr32<SimPlayer> regionDefenders[5];
    ScoringSnapshot snapshot;
};
static_assert(sizeof(TeamDefenseState) == 232 * 4);

// An outgoing player and the record of the one who came in.
struct TacSubstitutionPair {
    Ptr32<SimPlayer> outgoing;
    Ptr32<PlayerRecord> incoming;
};

// The help defence in progress (words 75..80).
struct TacHelpRecord {
    int32_t active;
    float startTime;
    float takeoverTime;
    Ptr32<SimPlayer> ballHolder;
    Ptr32<SimPlayer> beatenDefender;
    Ptr32<SimPlayer> helper;
};

struct TeamTactics {
    uint32_t flags;               // 0: kTacFlag bits
    float gameTempo;              // 1: "Game Tempo" (user-controlled teams; 0 otherwise)
    float crashBoards;            // 2: "Crash Boards"
    float teamFloats[2];          // 3, 4: the team record's last two floats
    float defensivePressure;      // 5: 0.1 normal, 1.0 extended
    float fastBreak;              // 6: "Fast Break", 0..1
    int32_t pressNow;             // 7: press the current inbound full court
    int32_t pressSet;             // 8: the set used to press (0, 1, 2, 4 or 5)
    int32_t pressMode;            // 9: kPressMode*
    int32_t firstHalfPressWindow[2];   // 10, 11: lowest and highest deficit to press at
    int32_t latePressWindow[2];   // 12, 13: the same from the second half on
    float pressProbability;       // 14: for press mode 3
    int32_t defensiveSet;         // 15: the set now played
    int32_t previousSet;          // 16: the set before the last change
    int32_t defaultSet;           // 17: the team's half-court set
    int32_t furtherSets[2];       // 18, 19
    int32_t teamMode;             // 20: the offence's state 0..6 (1: the ball handler always passes)
    Ptr32<SimPlayer> designatedFouler;   // 21
    Ptr32<SimPlayer> doubleTeamer;       // 22
    Ptr32<SimPlayer> doubleTeamTarget;   // 23
    float doubleTeamTime;         // 24
    float requestTime;            // 25
    int32_t baseMatchups[5];      // 26-30: the opponent slot each own slot guards
    int32_t matchupOverrides[5];  // 31-35: 0 none
    uint32_t safetyMask;          // 36
    int32_t word37;
    int32_t word38;
    int32_t underdogLevel;        // 39: 0, 1 or 2
    uint32_t requests;            // 40: substitution request bits
    Ptr32<PlayerRecord> pendingSubstitutes[5];   // 41-45
    int32_t pendingCount;         // 46
    int32_t listRequest;          // 47
    TacSubstitutionPair performed[5];            // 48-57
    int32_t performedCount;       // 58
    float lastPlacementTime;      // 59
    float lastCoachTimeout;       // 60
    float lastRequestTime;        // 61
    int32_t timeoutRequested;     // 62
    int32_t teamStyle;            // 63: 1 allows the pass animations marked for team style
    int32_t word64;
    int32_t word65;
    Ptr32<PlayDefinition> userPlayCall;   // 66: the play the user called last
    int32_t word67;
    int32_t word68;
    int32_t words69to72[4];
    float word73;
    int32_t userControlled;       // 74: a player of the team has a controller port
    TacHelpRecord help;           // 75-80
    TeamDefenseState defense;     // 81-312
    CoachStyle style;             // 313-330
    int32_t postUpWatchActive;    // 331-333
    float postUpWatchElapsed;
    float postUpWatchLimit;
};
static_assert(sizeof(TeamTactics) == 334 * 4);
static_assert(offsetof(TeamTactics, teamMode) == 20 * 4);
static_assert(offsetof(TeamTactics, baseMatchups) == 26 * 4);
static_assert(offsetof(TeamTactics, pendingSubstitutes) == 41 * 4);
static_assert(offsetof(TeamTactics, performed) == 48 * 4);
static_assert(offsetof(TeamTactics, userPlayCall) == 66 * 4);
static_assert(offsetof(TeamTactics, userControlled) == 74 * 4);
static_assert(offsetof(TeamTactics, defense) == 81 * 4);
static_assert(offsetof(TeamTactics, defense.regionSet) == 82 * 4);
static_assert(offsetof(TeamTactics, style) == 313 * 4);
static_assert(offsetof(TeamTactics, postUpWatchActive) == 331 * 4);

// Flags word bits.
constexpr uint32_t kTacFlagDoubleTeam = 1u << 0;
// The team won the ball deep in its own end, where a fast break
// (transition) may start; the offence's coach reads it.
constexpr uint32_t kTacFlagFastBreak = 1u << 1;
constexpr uint32_t kTacFlagPressureChanged = 1u << 2;

extern TeamTactics g_HomeTactics;
extern TeamTactics g_AwayTactics;

// No play runs for the team any more (changes of possession, dead balls).
void Tac_ClearPlayCall(SimTeam* team);
// The team plays zone set 0..6, or leaves its zone with -1.
void Tac_SetZone(TeamTactics* tactics, SimTeam* team, int32_t zone, int32_t flag);
// 1 when a player holds the ball and is in his shot motion.
int Ball_IsHolderInShotMotion();

// Team AI's part of the referees' transitions.
void Tac_OnPossessionSwitch(SimTeam* defence);
// The restart after a period break: the team's pending substitutes come in.
void Tac_ResetForRestart(SimTeam* team);

// Clears the defensive help record of the player's AI record.
void Tac_ResetDefenderState(SimPlayer* player);

// Non-zero when the injury decision skips its state and clock gates.
int Tac_GetInjuryOverride();

// ---------------------------------------------------------------------------
// Tactics for behaviours. Every query takes on-court players; null players
// and teams without an opponent get the neutral answer (0, null, no).

// The ball handler's next action.
enum TacBallAction : int32_t {
    kTacActionDrive = 1,
    kTacActionFinish = 3,
    kTacActionDunkDrive = 4,
    kTacActionLayupDrive = 5,
    kTacActionPass = 6,
    kTacActionPostUp = 7,
};

// Play flags the queries read.
constexpr uint32_t kPlayCallQuickShot = 0x1;
constexpr uint32_t kPlayCallThree = 0x2;
constexpr uint32_t kPlayCallCloseLate = 0x4;
constexpr uint32_t kPlayCallCloseMid = 0x8;
constexpr uint32_t kPlayCallProtectLead = 0x10;
constexpr uint32_t kPlayCallSlowTempo = 0x20;
constexpr uint32_t kPlayCallFastTempo = 0x80;

// Rating n of the player (the effective rating with his roster byte as base).
int32_t Tac_GetRating(const SimPlayer* player, int32_t rating);

// Seconds left to shoot: the shot clock or the game clock, whichever ends
// first; without the shot-clock rule the game clock, at most 35.
float Tac_GetTimeToShoot();
// 1 when the team's current play has any of the mask bits in its flags.
int Tac_PlayCallHasFlags(const SimTeam* team, uint32_t mask);
// How urgently the team must score, 0..1; the team's Game Tempo goes to
// outTempo when given.
float Tac_GetTeamUrgency(const SimTeam* team, float* outTempo);
// min(value x the urgency scale of the player's team, 1).
float Tac_ScaleByUrgency(const SimPlayer* player, float value);
// The opponents guarding the player, nearest first (either out may be
// null): how many, 0..2.
int Tac_FindNearestDefenders(const SimPlayer* player, SimPlayer** nearest, SimPlayer** second);
// The opponents guarding the player closely (the closely-guarded test).
int Tac_CountGuardingDefenders(const SimPlayer* player);
// The nearest player of the other team other than the excluded one, or none.
SimPlayer* Tac_FindNearestOpponent(const SimPlayer* player, const SimPlayer* excluded);
// The opponent whose set assignment names the player's lineup slot.
SimPlayer* Tac_FindAssignedDefender(const SimPlayer* player);
// 1 when the defender stands in the attacker's path to the basket (the
// narrow or the wide cone; skipAirborne: a defender in the air for a shot
// does not count).
int Tac_IsDefenderInPath(const SimPlayer* attacker, const SimPlayer* defender, int narrow, int skipAirborne);
int Tac_CountDefendersInPath(const SimPlayer* attacker);
// How open the player is for a pass from the ball's holder, 0..1.
float Tac_GetPassOpenness(const SimPlayer* player);
// 1 when the player is in bounds and his pass openness exceeds the threshold.
int Tac_IsOpenForPass(int ignored, const SimPlayer* player, float threshold);
int Tac_AnyTeammateOpen(const SimPlayer* player);
SimPlayer* Tac_FindMostOpenTeammate(const SimPlayer* passer);
float Tac_ScorePassTo(const SimPlayer* passer, const SimPlayer* receiver);
SimPlayer* Tac_FindBestPassTarget(const SimPlayer* passer, float* outScore);
SimPlayer* Tac_ChoosePassReceiver(const SimPlayer* passer);
int Tac_ShouldPassTo(const SimPlayer* passer, const SimPlayer* receiver);
int Tac_ShouldShoot(const SimPlayer* player);
int Tac_ShouldPushTheBall(const SimPlayer* player);
int Tac_CanPostUp(const SimPlayer* player);
// The ball handler's next action; the best-placed team-mate (by shot
// chance) goes to outTarget (may be null).
int32_t Tac_ChooseBallHandlerAction(SimPlayer* player, SimPlayer** outTarget, int allowDrive);
// The ball handler's style, 8 or 9.
int32_t Tac_RollBallHandlerStyle(const SimPlayer* player);

// The option table's rows (action ids) in their present order.
void Tac_GetOptionOrder(int32_t* outActions);
