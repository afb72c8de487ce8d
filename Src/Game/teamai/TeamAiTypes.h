// The records of the team AI and user control that the rest of the game shares:
// each entity's control record with its modes, input bits and requested
// states, the heuristic tasks' record and pass lists, the pass-catch plan,
// the set plays' slots and state, and the team tactics record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct CatchAnimRecord;
struct ControlRecord;
struct HurPassLane;
struct PlayDefinition;
struct PlaybookChunk;
struct PlayerGameStats;
struct PlayerRecord;
struct SimEntity;
struct SimPlayer;
struct SimTeam;

// A side's coach style record: eighteen words, copied into the tactics at
// every game start. Only the substitution margin is read by the coach AI
// (the timeout logic); the rest belongs to the play caller.
struct CoachStyle {
    float fromTempo[2];        // words 0, 1: derived from the row's tempo base
    int32_t word2;
    int32_t word3;
    float fromPatience;        // word 4: derived from the row's patience base
    float substitutionMargin;  // word 5: derived from the patience base
    float word6;
    int32_t word7;
    int32_t word8;
    int32_t words9to17[9];
};
static_assert(sizeof(CoachStyle) == 18 * 4);
static_assert(offsetof(CoachStyle, fromPatience) == 16 && offsetof(CoachStyle, word8) == 32);

// A two-dimensional tuning table: rows sorted by their key, each a curve of
// at most 15 points sorted by x, at a fixed 128-byte stride after the row
// count.
constexpr int kCurve2DMaxPoints = 15;

struct Curve2DRow {
    float key;
    int32_t count;
    float points[kCurve2DMaxPoints][2];
};
static_assert(sizeof(Curve2DRow) == 128);

template <int Rows>
struct Curve2D {
    int32_t rowCount;
    Curve2DRow rows[Rows];
};

constexpr int kHurSlots = 22;

constexpr int kHurPassTargetSlots = 5;   // slots 13..17

// Slots named by the code that reads them.
enum : int32_t {
    kHurSlotHelpDefence = 3,
    kHurSlotGamble = 4,
    kHurSlotBestOption = 5,
    kHurSlotCrashBoards = 10,
    kHurSlotPassChest = 13,
    kHurSlotPassBounce = 14,
    kHurSlotPassLob = 15,
    kHurSlotNothing = 16,
    kHurSlotPassAlleyOop = 17,
    kHurSlotAlleyOop = 19,
};

// The best pass to a player the option search found.
struct HurPlannedPass {
    float target[3];
    int32_t kind;             // 0 none
    int32_t catchMode;        // 0 to where he stands, 1 meeting his run, 2 leading him to the basket
};

struct HurPassTarget {
    float target[3];
    int32_t catchMode;
};

struct HurRecord {
    uint32_t state[kHurSlots];        // kHurStateWithdrawn
    float thresholds[kHurSlots];      // -1.0 nobody subscribed
    float values[kHurSlots];          // -1.0 none
    float holdUntil[kHurSlots];       // simulation seconds (slot 19)
    HurPlannedPass plannedPass;
    HurPassTarget passTargets[kHurPassTargetSlots];
    float countdown;                  // s, counted down to 0 by the scheduler
    int32_t protectZone;              // the ball-protection task's words
    uint32_t protectHeading;
};
static_assert(sizeof(HurRecord) == (4 * kHurSlots + 5 + 5 * 4 + 3) * 4);

// Players a lane is swept by.
struct HurLaneList {
    int32_t count;
    SimPlayer* players[10];
};

// The opponents and the team-mates of a pass; either may be empty.
struct HurPassLists {
    HurLaneList opponents;
    HurLaneList mates;
};

// The two tables of a segment: near its start and near its end.
struct HurRiskPair {
    const Curve2D<6>* start;
    const Curve2D<6>* end;
};

using HurLaneRiskFn = float (*)(const Curve2D<6>* start, const Curve2D<6>* end, float along, float lateral,
                                float length, float invLength);

// The parameters of the reacting offsets.
struct HurReactParams {
    const SimTeam* ownerTeam;   // null: nobody reacts, team-mates count as opponents
    float ballSpeed;            // cm/s
    float leadTime;             // s
};

// Catch modes of a plan.
enum : int32_t {
    kPassCatchToReceiver = 0,
    kPassCatchLeadRun = 1,
    kPassCatchIntoSpace = 2,
};

// What the pass move hands the receiver's behaviour.
struct PassCatchPlan {
    int32_t mode;                          // kPassCatch...
    Ptr32<const CatchAnimRecord> catchAnim;
    float target[3];                       // where the ball is aimed
    float catchTime;                       // absolute simulation seconds
    float catchPoint[3];                   // where the receiver will be (mode 2 after the target plan:
                                           // the target's offset from his led position)
    int32_t catchHeading;                  // 16-bit angle
    float catchMoveStart;                  // absolute
    int32_t planned;                       // 1 once the target is planned
    float leadScale;                       // 0.7
};
static_assert(sizeof(PassCatchPlan) == 13 * 4);

constexpr int kPlyRoleCount = 5;

constexpr int kPlyThresholdCount = 5;

// PlaySlot::flags
constexpr uint32_t kPlaySlotOwned = 0x1;      // a behaviour owns the player; his script is not run

// A role's part in the running play.
struct PlaySlot {
    const char* cursor;                 // read position in the role's script, null without one
    float threshold[kPlyThresholdCount];// stored thresholds of the AI tasks 12, 21, 8, 6 and 5
    int32_t command;                    // the opcode now running
    uint32_t flags;
    int32_t state;
    float timer;                        // s since the role's step commands began
    float startTime;                    // g_SimTime at the last begin-step command
    float deadline;                     // g_SimTime + the running command's time limit
};

// One per team, reached from its SimTeam.
struct PlayState {
    PlaybookChunk* playbook;
    PlayDefinition* play;               // the running play, or null
    int32_t stepCount;
    int32_t step;                       // 1-based
    int32_t forcedNext;                 // the step after this one, or -1
    int32_t keyRoleA;                   // 0 none
    int32_t keyRoleB;
    float mirror;                       // +1 or -1: the play's x is multiplied by it
    int32_t state;
    uint32_t flags;
    SimTeam* team;
    uint32_t reserved;
    PlaySlot slots[kPlyRoleCount + 1];  // by role 1..5; entry 0 unused
};

// A waypoint list being read. Behaviours keep a copy and read the following
// waypoints with Ply_NextWaypoint.
struct PlyPath {
    float position[4];                  // x, y, z, r of the current waypoint
    float speed;
    int32_t remaining;
    int32_t total;
    float mirror;
    float direction;
    const char* cursor;                 // the next waypoint
};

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

// The team won the ball deep in its own end, where a fast break
// (transition) may start; the offence's coach reads it.
constexpr uint32_t kTacFlagFastBreak = 1u << 1;

constexpr uint32_t kPlayCallSlowTempo = 0x20;

constexpr uint32_t kPlayCallFastTempo = 0x80;

// Control modes.
enum : int32_t {
    kConModeNone = 0,
    kConModeOffense = 1,        // offence without the ball
    kConModeBallHandler = 2,
    kConModeDefense = 3,
    kConModeJumpBall = 4,       // the jump-ball jumper
    kConModeFreeThrow = 5,      // the free-throw shooter
    kConModeSpecial = 6,        // the mode served by Con_Mode6Input
    kConModePasser = 7,         // passer while his pass is under way
    kConModeNoHandler = 8,
};

// Control-flag bits.
constexpr uint32_t kConFlagSequenceHold = 0x80;   // held for a scripted sequence

constexpr uint32_t kConFlagNewController = 0x400; // the record has just been given a controller

// Input-flag bits (word 8).
enum : uint32_t {
    kConInputSprint = 0x1,
    kConInputTurnInPlace = 0x2,
    kConInputIconPass = 0x4,
    kConInputKeptBits = 0x1C,            // bits 2-4 survive Con_CopyInputState
    kConInputPassHeld = 0x40,
    kConInputCall = 0x80,
    kConInputFacingTargetMask = 0x300,   // 1 the ball, 2 the attacked basket, 3 his man
    kConInputFacingBall = 0x100,
    kConInputFacingBasket = 0x200,
    kConInputFacingMan = 0x300,
    kConInputFacingModeMask = 0xC00,     // 1 toward the target, 2 away from it
    kConInputFaceToward = 0x400,
    kConInputFaceAway = 0x800,
    kConInputDribbleMove = 0x1000,
    kConInputHoldingBall = 0x2000,
    kConInputSwitched = 0x80000,
    kConInputAnimBit21 = 0x200000,       // the move step: animation flag 12 or 13
    kConInputReleaseVariant = 0x800000,  // the move step: animation flag 14
    kConInputLiveDribble = 0x1000000,    // the locomotion selection: a live dribble
    kConInputDeadDribble = 0x2000000,    // the locomotion selection: a dead dribble
    kConInputBallFree = 0x4000000,
    kConInputBallLoose = 0x8000000,
    kConInputShotLock = 0x10000000,      // the move step: committed to an action
    kConInputProtectDribble = 0x20000000,
    kConInputIntentionalFoul = 0x40000000,
    kConInputInboundOrLive = 0x80000000,
};

// Requested states (word 9): 0 none; 0..95 index the move table, some are
// commands the control section acts on itself.
enum RequestedState : int32_t {
    kReqNone = 0,
    kReqPass = 1,
    kReqPassStick = 2,
    kReqPassRightStick = 3,
    kReqPassNearHoopFromShot = 5,
    kReqPassNearHoop = 6,
    kReqShotStart = 9,
    kReqShotRelease = 10,
    kReqShotReleaseVariant = 12,
    kReqCallForPick = 13,
    kReqCrossover = 14,
    kReqLeavePost = 16,
    kReqPassToSlot1 = 18,            // 18..22: pass to lineup slot 1..5
    kReqOffBallCall = 28,
    kReqCallForBall = 29,
    kReqJump = 31,
    kReqProtectDribble = 32,
    kReqCallForDrive = 33,
    kReqLunge = 40,
    kReqDefensiveMove = 41,
    kReqSteal = 43,
    kReqBlock = 44,
    kReqBlockRelease = 45,
    kReqRebound = 46,
    kReqIntentionalFoul = 47,
    kReqLooseRebound = 49,
    kReqSwitchPlayer = 50,
    kReqSwitchToRebounder = 51,
    kReqSwitchDefender = 53,
    kReqJumpBallTip = 61,
    kReqFreeThrowButton = 63,
    kReqZoneSet0 = 64,               // 64..70
    kReqLeaveZone = 71,
    kReqDefensiveSet0 = 72,          // 72..79
    kReqTeamFlag = 80,
    kReqPlayHotKey1 = 81,            // 81..85
    kReqSwitchToRebounderShot = 95,
};

// The input words, words 4-10 of the record: what the behaviour core's
// control snapshot keeps between an entity's stack runs.
struct ControlSnapshot {
    float desiredSpeed;
    uint32_t desiredHeading;
    float secondSpeed;
    uint32_t secondHeading;
    uint32_t inputFlags;
    int32_t requestedState;
    int32_t forceFlag;
};
static_assert(sizeof(ControlSnapshot) == 7 * 4);

// Where x stands relative to the lane: forward along it, lateral off it.
using HurLaneOffsetFn = void (*)(float* forward, float* lateral, const SimEntity* x, const HurPassLane* lane);

struct HurPassLane {
    float origin[3];
    float direction[3];         // horizontal unit vector
    float length;
    float invLength;
    HurLaneOffsetFn offset;
    HurReactParams params;      // leadTime alone for the standing offsets
    HurLaneRiskFn risk;
    HurRiskPair opponentTables;
    HurRiskPair mateTables;
    const HurLaneList* opponents;
    const HurLaneList* mates;
    const SimEntity* excluded[2];
};

using ConCallback = void(ControlRecord* record);

struct ControlRecord {
    int32_t port;                 // 0-15, or -1 when the AI drives the entity
    int32_t mode;                 // kConMode...
    uint32_t controlFlags;        // non-zero while the simulation or a behaviour has taken a user's player over
    Ptr32<ConCallback> callback;  // Con_DefaultCallback
    float desiredSpeed;           // 0..1: stick A, or a speed of the assists
    uint32_t desiredHeading;      // 16-bit angle
    float secondSpeed;            // stick B
    uint32_t secondHeading;
    uint32_t inputFlags;          // kConInput...
    int32_t requestedState;       // RequestedState
    int32_t forceFlag;            // the move system switches even from a locked move
};
static_assert(sizeof(ControlRecord) == 11 * 4);
static_assert(offsetof(ControlRecord, desiredSpeed) == 16 && offsetof(ControlRecord, forceFlag) == 40);

constexpr int kConPorts = 16;
