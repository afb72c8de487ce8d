// The entities of a game: the on-court players, the bench players, the
// referees, the coaches, the cheerleaders and the balls, the two on-court team
// records and the fixed pools they live in. Each simulation unit hangs its own
// per-entity record on a fixed word of the common header.
#pragma once

#include <cstdint>

#include "Game/core/zkmath.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Emotions.h"

struct AiRecord;
struct AnimState;
struct BallPhysics;
struct ColBody;
struct ControlRecord;
struct HurRecord;
struct MoveState;
struct PhysBody;
struct PlayState;
struct PlayerContactRecord;
struct PlayerMsgBlock;
struct PlayerRecord;
struct SimBall;
struct SimTeam;
struct TeamGameRecord;
struct TeamGameState;
struct TeamTactics;

constexpr int kSimJointCount = 29;
constexpr int kSimJointFootA = 3;
constexpr int kSimJointToeA = 4;
constexpr int kSimJointFootB = 7;
constexpr int kSimJointToeB = 8;
constexpr int kSimJointHeldA = 13;
constexpr int kSimJointHead = 14;

constexpr int kSimMaxPlayers = 10;
constexpr int kSimMaxPlayersPerSide = 5;
constexpr int kSimMaxBench = 14;
constexpr int kSimMaxReferees = 3;
constexpr int kSimMaxCoaches = 2;
constexpr int kSimMaxCheerleaders = 8;
constexpr int kSimMaxBalls = 3;
constexpr int kSimMaxEntities =
    kSimMaxPlayers + kSimMaxBench + kSimMaxReferees + kSimMaxCoaches + kSimMaxCheerleaders;
constexpr int kSimBenchSearchLimit = 7;

enum SimEntityType : int32_t {
    kSimEntityPlayer = 1,
    kSimEntityBench = 2,
    kSimEntityReferee = 3,
    kSimEntityCoach = 4,
    kSimEntityExtraActor = 5,
    kSimEntityCheerleader = 6,
};

// Ball states.
enum : int32_t {
    kBallStateFree = 0,          // stopped on the floor
    kBallStateHeld = 1,
    kBallStateRolling = 2,
    kBallStateShot = 3,
    kBallStateOffRim = 4,        // off the rim or the board
    kBallStatePass = 5,          // a pass or a tip in flight
    kBallStateToss = 6,          // the jump-ball toss
    kBallStateLoose = 7,
    kBallStateDead = 8,
    kBallStateThroughNet = 9,
};
constexpr int32_t kBallStateCount = 10;

constexpr uint32_t kBallFlagBit4 = 1u << 4;
constexpr uint32_t kControlInputBallPassBit = 0x100000;   // bit 20 of the input-flag word

// The header every entity kind starts with.
struct SimEntity {
    SimBall* attached;          // first attached object (the ball it holds)
    ZkMatrix* joints;           // 29 joint matrices
    float scale;
    ControlRecord* control;
    MoveState* move;
    AnimState* anim;
    PhysBody* body;
    int32_t type;               // SimEntityType
    ColBody* collision;
    AiRecord* ai;
    PlayerMsgBlock* messages;
};

struct SimPlayer {
    SimEntity ent;
    int32_t slot;               // 1-5 within its team, in lineup order
    SimPlayer* nextPlayer;      // g_SimPlayerList
    SimPlayer* nextTeammate;
    SimTeam* team;
    HurRecord* heuristics;
    PlayerRecord* record;
    SimBall* heldBall;
    PlayerContactRecord* rules;
    float blinkUntil;           // simulation seconds
    int32_t defensiveSpot;
    EmotionQueue emotions;
    // The set-play command he runs: its word (the opcode, 4 once his script
    // has ended), the team-mate of a pass, and its spots (x, 1.0, z, r each).
    int32_t playCommand;
    SimPlayer* playMate;
    float playTarget[8];
};

enum : int32_t {
    kBenchFlagActive = 1 << 0,
    kBenchFlagSubbedThisFrame = 1 << 1,
    kBenchFlagSubbed = 1 << 2,
};

struct SimBench {
    SimEntity ent;
    SimBench* nextBench;        // g_SimBenchList
    SimBench* nextTeamBench;
    SimTeam* team;
    PlayerRecord* record;
    int32_t flags;
    int32_t reactionFlags;      // bit 0: free, no bench reaction holds him
};

struct SimReferee {
    SimEntity ent;
    int32_t number;             // 1 main referee, 2 and 3 the side referees
    SimReferee* nextReferee;    // g_SimRefereeList
    int32_t refWord0;           // the referee code's own words
    int32_t refWord1;
};

struct SimCoach {
    SimEntity ent;
    SimCoach* nextCoach;        // g_SimCoachList
    SimTeam* team;
    int32_t reactionState;
    int32_t behaviourWord;
    int32_t teamIndex;          // 0 home, 1 away
    int32_t releaseStand;       // 1: leave the stand move and walk
    int32_t stanceExitStarted;  // the stance's exit animation has started
};

struct SimCheerleader {
    SimEntity ent;
    int32_t index;              // 0-7
    SimCheerleader* nextCheerleader;
};

// How a shot's flight makes up for the release point moving after its
// candidates were thrown (SI units).
struct BallPathCorrection {
    float offset[3];            // m still to apply
    float rate[3];              // m/s
    float timeLeft;             // s
};

// The ball's rim and backboard contacts since its last launch.
struct BallContactRecord {
    int32_t rimCount;
    int32_t boardCount;
    float firstRimTime;         // ball time base + the substep of the contact
    float latestRimTime;
    float firstBoardTime;
    float latestBoardTime;
    float rimVelocityBefore[3]; // m/s, body velocity just before the first rim contact
    float rimVelocityAfter[3];  // m/s, just after it
    float rimPosition[3];       // m, body position at it
};

struct SimBall {
    SimEntity* holder;
    int32_t word1;              // 1 at creation
    int32_t word2;              // 0 at creation
    SimBall* nextAttached;      // the holder's attached-object list
    SimBall* prevAttached;
    BallPhysics* physics;
    SimBall* nextBall;          // g_SimBallList
    int32_t state;
    float releaseTime;
    float attachTime;
    SimEntity* lastHolder;
    SimPlayer* passReceiver;
    uint32_t flags;
    // The pass and flight words the ball physics keeps.
    float passTarget[3];        // cm
    float expectedArrival;      // simulation seconds
    float noContactTime;        // s; while positive the flight ignores rim and board
    BallPathCorrection correction;
    float stepCarry;            // s not yet stepped
    float timeBase;             // s: the ball's own clock, advanced by every substep
    BallContactRecord contacts;
    int32_t madeFlag;
    int32_t stuckKicked;
    int32_t correctionOff;
    int32_t expectedRimContacts;
    int32_t expectedBoardContacts;
};

struct SimTeam {
    int32_t teamFouls;
    float benchCentre[3];
    SimPlayer* firstPlayer;
    SimTeam* opponent;
    TeamGameState* gameState;
    SimBench* firstBench;
    TeamTactics* tactics;
    TeamGameRecord* gameRecord;
    PlayState* playState;
    PlayerRecord* (*firstPlayerOf)();
    PlayerRecord* (*nextPlayerOf)(const PlayerRecord* player);
};

// A start placement: where an entity stands at the game start.
struct SimPlacement {
    float x;
    float z;
    uint32_t facing;            // a 16-bit angle in a 32-bit word
    int32_t mode;               // control mode
    int32_t holdsBall;
};
static_assert(sizeof(SimPlacement) == 20);

// A player's entity, null for none.
inline SimEntity* Sim_PlayerEntity(SimPlayer* p) { return p ? &p->ent : nullptr; }

extern SimPlayer* g_SimPlayerList;
extern SimBench* g_SimBenchList;
extern SimReferee* g_SimRefereeList;
extern SimCoach* g_SimCoachList;
extern SimCheerleader* g_SimCheerleaderList;
extern SimEntity* g_SimExtraList;
extern SimBall* g_SimBallList;
extern SimBall* g_SimBall;
extern SimTeam g_HomeTeam;
extern SimTeam g_AwayTeam;
extern SimCoach* g_HomeCoach;
extern SimCoach* g_AwayCoach;

// Pool creation and release.
void Sim_CreatePlayerPool(int count);
void Sim_CreateBenchPool(int count);
void Sim_CreateCoaches(int count);
void Sim_CreateReferees(int count);
void Sim_CreateCheerleaders(int count);
void Sim_CreateExtraPool(int count);
void Sim_SetupTeams(int homeOnCourt, int homeBench, int awayOnCourt, int awayBench);
void Sim_CreateBalls(int count);
void Sim_FreeTeams();
void Sim_FreeReferees();
void Sim_FreePlayerPool();
void Sim_FreeBenchPool();
void Sim_FreeExtraPool();
void Sim_FreeCoaches();
void Sim_FreeCheerleaders();
void Sim_FreeBalls();

// Lookups; none when nothing matches.
SimPlayer* Sim_FindPlayerBySlot(const SimTeam* team, int slot);
SimPlayer* Sim_FindPlayerByRecord(const SimTeam* team, const PlayerRecord* record);
SimBench* Sim_FindBenchByRecord(const SimTeam* team, const PlayerRecord* record);
PlayerRecord* Sim_GetHomeRecordBySlot(int slot);
PlayerRecord* Sim_GetAwayRecordBySlot(int slot);
SimReferee* REF_GetMainReferee();
// Side 0 the main referee, -1 referee 2, +1 referee 3.
SimReferee* REF_GetRefereeBySide(int side);

// Ball hand-over.
void Sim_AttachBall(SimBall* ball, SimPlayer* player);
void Sim_GiveBall(SimBall* ball, SimEntity* entity);
void Sim_DetachBall(SimBall* ball, int32_t newState);
void Sim_SetBallState(SimBall* ball, int32_t state);

// Substitutions.
void Sim_SwapPlayers(SimPlayer* a, SimPlayer* b);
void Sim_SwapPlayerWithBench(SimPlayer* player, SimBench* bench);
void Sim_SetBenchRecord(SimBench* bench, PlayerRecord* record);
void Sim_UpdatePlayerScale(SimPlayer* player);
void Sim_SetBenchScale(SimBench* bench);

// Placement.
void Sim_PlaceForGameStart();
void Sim_PlaceBench();
void Sim_PlaceCheerleader(SimCheerleader* cheerleader);

// Calls fn for every entity of every list: on-court players, bench players,
// referees, coaches, cheerleaders, extra actors.
void Sim_ForEachEntity(void (*fn)(SimEntity* entity));
// The entity after this one on the extra-actor list, or none.
SimEntity* Sim_NextExtraActor(const SimEntity* entity);

// Calls fn for every entity off the court, list by list: bench players,
// referees, coaches, cheerleaders, extra actors.
template <class Fn>
void Sim_ForEachOffCourtEntity(Fn fn)
{
    for (SimBench* b = g_SimBenchList; b; b = b->nextBench)
        fn(&b->ent);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        fn(&r->ent);
    for (SimCoach* c = g_SimCoachList; c; c = c->nextCoach)
        fn(&c->ent);
    for (SimCheerleader* c = g_SimCheerleaderList; c; c = c->nextCheerleader)
        fn(&c->ent);
    for (SimEntity* e = g_SimExtraList; e; e = Sim_NextExtraActor(e))
        fn(e);
}

// Per frame: a substitution of the last frame becomes an old one.
void Sim_UpdateBenchFlags();

// The court's centre, where an entity without a body or a game without a
// ball is taken to stand.
inline constexpr float kSimCourtCentre[3] = {0.0f, 0.0f, 0.0f};

// The entity's body position; the court's centre without an entity or body.
inline const float* Sim_GetEntityPosition(const SimEntity* e)
{
    return e && e->body ? e->body->position : kSimCourtCentre;
}

// The game ball's position; the court's centre without a ball.
inline const float* Sim_GetBallPosition()
{
    return g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : kSimCourtCentre;
}
