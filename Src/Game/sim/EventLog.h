// The event log of the game in progress: a ring of 256 game events cut into
// possessions, the listeners that every stored event reaches, the queries
// that read the history back and the per-frame detectors that turn the state
// of the court into events and director cues.
#pragma once

#include <cstdint>

#include "Game/sim/GameEvents.h"
#include "Game/sim/SimTimer.h"

struct SimEntity;
struct SimTeam;

constexpr int kEvtLogSize = 256;
constexpr int kEvtLogPossessions = 4;
constexpr int kEvtLogOpenSlots = 5;
constexpr int32_t kEvtLogSerialMissing = -4;

struct EventLog {
    GameEvent events[kEvtLogSize];
    int32_t firstIndex;       // the oldest index still retained
    int32_t nextIndex;        // where the next event goes
    uint32_t nextSerial;      // the serial the next stored event receives
};

// The score situation at the start of a possession.
struct PossessionPlay {
    Ptr32<SimTeam> teamWithPossession;
    int32_t attackDirection;
    int32_t homeScoreAtStart;
    int32_t homeRunPoints;
    float homeRunStartTime;
    int32_t largestHomeLead;
    float homeBehindSince;
    int32_t awayScoreAtStart;
    int32_t awayRunPoints;
    float awayRunStartTime;
    int32_t largestAwayLead;
    float awayBehindSince;
    int32_t openReported[kEvtLogOpenSlots];
    int32_t period;
    float gameClockAtStart;
    int32_t leadChangeStreak;
    int32_t leadChanges;
};
static_assert(sizeof(PossessionPlay) == 84);

struct PossessionRecord {
    int32_t id;
    PossessionPlay play;
    int32_t firstEventIndex;
    int32_t endEventIndex;    // one past the last event; the open possession's is nextIndex
};

struct EventListener {
    void (*callback)(int32_t possessionId, const GameEvent* event);
    EventListener* next;
};

struct EventWatch {
    int32_t ballInBackcourt;
    int32_t quarterLine;        // 853 cm behind the centre line
    int32_t quarterStage;       // 0 armed, 1 fired, 2 the ball reached the front court
    int32_t lastShotClockSecond;
    int32_t lastGameClockSecond;
    int32_t netArmed;
    int32_t netPlayed;
    int32_t commentaryStage;    // 0 no missed shot pending, 1 waiting for its line, 2 done
    int32_t tipWinnerSide;      // 1 when the away team won the opening tip
    int32_t tipoffLineDone;
    float looseTimer;
    int32_t jumpBallWonByAway;  // set with every logged "JumpBallOver"

};

// Published for the career modes.
struct EventLogAccess {
    uint32_t (*getOldestSerial)();
    uint32_t (*getNewestSerial)();
    int32_t (*copyEventBySerial)(uint32_t serial, GameEvent* out);
    int32_t (*getPossessionFirstSerial)(uint32_t serial);
    int32_t (*getPossessionLastSerial)(uint32_t serial);
};

// Dual-stage detector stages.
enum : int32_t {
    kDualStageArmed = 0,
    kDualStageEnded = 1,
    kDualStagePassInside = 2,
    kDualStageAskLowPost = 3,
    kDualStageMoveInside = 4,
    kDualStageDoubleTeam = 5,
    kDualStageDrive = 6,
    kDualStageDriveNear = 7,
};

extern EventLog g_EventLog;
extern PossessionRecord g_Possessions[kEvtLogPossessions];
extern int32_t g_CurrentPossessionId;
extern PossessionRecord* g_CurrentPossession;
extern AnimTimer g_EventLogClock;
extern EventListener* g_EventListeners;
extern EventWatch g_EventWatch;
extern int32_t g_DualStage;
extern float g_DualStageTimer;
extern const EventLogAccess g_EventLogAccess;

// Lifecycle.
void EvtLog_ClearListeners();
void EvtLog_Init();
void EvtLog_Update(float dt);
void EvtLog_Shutdown();
void EvtLog_AddListener(EventListener* listener);

// Storing (for the recorders).
void EvtLog_StoreEvent(int32_t type, const float* position, PlayerRecord* actor, PlayerRecord* other,
                       uint32_t flags, float time);
// Actors are entities; the position is the actor's floor position.
void EvtLog_AddEvent(int32_t type, const SimEntity* actor, const SimEntity* other, uint32_t flags);
void EvtLog_AddEventAt(int32_t type, const float* position, const SimEntity* actor,
                       const SimEntity* other, uint32_t flags);
void EvtLog_AddEventByRecord(int32_t type, PlayerRecord* actor, PlayerRecord* other, uint32_t flags);
void EvtLog_StartPossession();
// Logs the change of possession and opens the next possession.
void EvtLog_ChangePossession(SimTeam* from, SimTeam* to);

// Queries.
float EvtLog_GetTime();
const GameEvent* EvtLog_GetNewestEvent();
int32_t EvtLog_GetCurrentPossessionId();
const PossessionPlay* EvtLog_GetPossession(int32_t id);
int32_t EvtLog_GetPossessionOfEvent(const GameEvent* event);
int EvtLog_IsEventExpired(const GameEvent* event);
const GameEvent* EvtLog_FindFirstOfType(int32_t id, int32_t type);
const GameEvent* EvtLog_FindLastOfType(int32_t id, int32_t type);
const GameEvent* EvtLog_FindLastOfTypeInCurrent(int32_t type);
const GameEvent* EvtLog_FindNextOfType(int32_t id, int32_t type, const GameEvent* after);
const GameEvent* EvtLog_FindPrevOfType(int32_t id, int32_t type, const GameEvent* before);
uint32_t EvtLog_GetOldestSerial();
uint32_t EvtLog_GetNewestSerial();
int32_t EvtLog_CopyEventBySerial(uint32_t serial, GameEvent* out);
int32_t EvtLog_GetPossessionFirstSerial(uint32_t serial);
int32_t EvtLog_GetPossessionLastSerial(uint32_t serial);
int32_t EvtLog_GetHandlerFeetToBasket();

// Presentation hooks of the recorders.
void EvtLog_FireMissedShotCommentary(const GameEvent* event, int32_t directorEventId);
void EvtLog_ResetCommentaryStage();
void EvtLog_ArmCommentaryStage();
void EvtLog_CloseCommentaryStage();
void EvtLog_SetTipWinnerSide(int32_t side);
int32_t EvtLog_GetTipWinnerSide();
int32_t EvtLog_TestAndSetTipoffLine();
// 1 when the team with the ball after the newest jump ball is the away team.
int32_t EvtLog_GetJumpBallWonByAway();
