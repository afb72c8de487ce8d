// The presentation director: director events fired from the event log and
// the game's presentation code, the data set "DirectorDB" (rule tables,
// scripts, debug names and strings) it evaluates them against, the 32 script
// runners that step the chosen scripts' commands, and the 32 channel counters
// that keep two scripts of one kind from overlapping.
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"
#include "Game/presentation/PresentationServices.h"
#include "Platform/ee/ee_memory.h"

struct GameEvent;
struct PlayerRecord;
struct DirectorVariable;   // an entry of the situation-variable table

constexpr uint32_t kDirectorEventCount = 100;   // ids 1-99; 0 is the empty record
constexpr int kDirectorRunnerCount = 32;
constexpr int kDirectorChannelCount = 32;
constexpr int kDirectorScriptVariables = 3;
constexpr int kDirectorScriptTypes = 10;
constexpr int kDirectorBatchSize = 10;
constexpr int kDirectorReplayBatchSize = 32;
constexpr int kDirectorCandidates = 64;
constexpr int kDirectorCategories = 32;
constexpr int kDirectorControlIds = 16;
constexpr int kDirectorCategoryIds = 49;   // ids 16-64
// A walk visits each node of a sound table at most once; one that has taken
// this many steps is going round in circles.
constexpr int kDirectorWalkStepCap = 4096;

constexpr uint32_t kDirectorScriptAbortable = 1u << 31;

// Channels the game's own code names.
enum DirectorChannel : int32_t {
    kDirectorChannelCommentary = 1,
    kDirectorChannelCamera = 2,
    kDirectorChannelReplay = 3,
    kDirectorChannelOverlay = 4,
};

// Command statuses.
enum DirectorStatus : int32_t {
    kDirectorStatusDone = 3,
    kDirectorStatusRunning = 1,
    kDirectorStatusEndScript = 4,
};

struct DirectorEvent {
    uint32_t id;                 // 1-99; 0 empty
    float time;                  // event-log clock; -1 without a time
    int32_t possession;          // -1 none
    Ptr32<const GameEvent> event;   // the logged event, or null
};
static_assert(sizeof(DirectorEvent) == 16);

// One command word of a script.
struct DirectorCommandWord {
    uint8_t category;
    uint8_t id;
    uint16_t parameter;
};
static_assert(sizeof(DirectorCommandWord) == 4);

// A script as it lies in the 'DRSC' data; its commands follow the count.
struct DirectorScript {
    uint32_t flags;              // bit 31 abortable, bits 1-30 channels
    uint32_t count;
};
static_assert(sizeof(DirectorScript) == 8);

inline const DirectorCommandWord* Director_GetScriptCommands(const DirectorScript* s)
{
    return reinterpret_cast<const DirectorCommandWord*>(s + 1);
}

// The rule record of the 'DRCT' data.
struct DirectorRule {
    uint16_t priority;
    uint16_t tie;
    float interval;              // seconds; negative: no limit
};
static_assert(sizeof(DirectorRule) == 8);

// The resolve and evaluate pair a rule table is bound to.
struct DirectorVariableBinding {
    int (*resolve)(int32_t hint, const char* name, const DirectorVariable** entry);
    float (*evaluate)(const DirectorEvent* cue, const DirectorVariable* entry);
};

// A rule table from its offset 12 on (relocated).
struct DirectorRuleTable {
    Ptr32<const uint32_t> root;
    int32_t varCount;
    Ptr32<Ptr32<const char>> names;
    Ptr32<int32_t> hints;
    Ptr32<const DirectorVariableBinding> binding;
    Ptr32<Ptr32<const DirectorVariable>> values;
};
static_assert(sizeof(DirectorRuleTable) == 24);

// The 'DRCT' container from its offset 12 on (relocated).
struct DirectorRuleTables {
    uint32_t count;              // N: entry i for event id i
    Ptr32<Ptr32<DirectorRuleTable>> tables;
    Ptr32<Ptr32<const char>> names;
    uint32_t ruleCount;          // M
    Ptr32<DirectorRule> rules;
    Ptr32<float> lastFired;      // M times; -1 never
};
static_assert(sizeof(DirectorRuleTables) == 24);

// 'DRSC' from its start.
struct DirectorScripts {
    uint32_t unused;
    uint32_t count;              // S, then S script offsets
};

struct DirectorScriptRunner {
    DirectorScript* script;      // null: free
    int32_t commandIndex;        // -1 before the first step
    DirectorEvent event;
    uint32_t completionEvent;
    uint32_t reserved;
    float elapsed;
    union {
        uint32_t u;
        float f;
    } scratch;
};

struct DirectorCommand;
typedef int32_t (*DirectorStartFn)(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                   const DirectorCommand* row);
typedef int32_t (*DirectorUpdateFn)(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                                    const DirectorCommand* row, float dt);
typedef void (*DirectorActionFn)(uint32_t parameter, const DirectorCommandWord* command, const DirectorCommand* row);

struct DirectorCommand {
    const char* name;            // null ends a table
    uint32_t id;
    uint32_t category;
    DirectorStartFn start;
    DirectorUpdateFn update;
    DirectorActionFn action;
};

// ---------------------------------------------------------------------------
// Life in a game

int Director_Init();
int Director_Deinit();
void Director_Update(float dt);
int Director_Draw();
void Director_Start();
void Director_Stop();
void Director_Tick(float dt);
void Director_SetEnabled(int enabled);
int Director_IsEnabled();
float Director_GetClock();
// The development reload: the next tick reloads the data set.
void Director_RequestReload();

// ---------------------------------------------------------------------------
// Firing

void Director_OnGameEvent(int32_t possessionId, const GameEvent* event);
void Director_FireEventRecord(const DirectorEvent* record);
int Director_PassesEventGate(const DirectorEvent* record, uint32_t flags);

// ---------------------------------------------------------------------------
// Runners and channels

int32_t Director_StartScript(DirectorScript* script, const DirectorEvent* event, uint32_t reserved);
int32_t Director_StepScript(DirectorScriptRunner* runner, float dt);
void Director_RunScripts(float dt);
void Director_EndScript(DirectorScriptRunner* runner);
void Director_EndAllScripts();
void Director_ResetRunners();
void Director_AbortScripts(int32_t channel);
uint32_t Director_GetScriptChannels(const DirectorScript* script);
DirectorScriptRunner* Director_GetCurrentRunner();
DirectorScriptRunner* Director_GetRunner(int index);
// The 'DRBG' block of the script being stepped, or null.
const char* Director_GetCurrentDebugBlock();

// ---------------------------------------------------------------------------
// Queries of commands and variables

const GameEvent* Director_GetCueEvent();
const DirectorEvent* Director_GetCueRecord();
int32_t Director_GetCuePossession();
// Gives the speech its situation evaluators and the cameras the channel
// query (at start-up).
void Director_RegisterHooks();
int32_t Director_GetEventPossession(const DirectorEvent* record);
float Director_GetScriptTimer();
uint32_t Director_GetScriptType();
float Director_GetSecondsSinceOverlay();
int32_t Director_GetOverlayIndex();
float Director_GetScriptVariable(int index);
const DirectorEvent* Director_GetLastEvent();
void Director_NoteLastEvent(const DirectorEvent* record);

// The script variables, script types and the overlay timer as the control
// commands change them.
void Director_ChangeScriptVariable(uint32_t index, float delta, int set);
void Director_AllowScriptType(uint32_t type);
void Director_ChooseScriptType();

// ---------------------------------------------------------------------------
// The data set

int Director_RegisterDataTypes();
void Director_UnregisterDataTypes();
int Pmdl_RegisterType();
void Pmdl_UnregisterType();
int Director_BindDataSet(const char* name);
// Forgets the bound tables (the package is about to go).
void Director_UnbindDataSet();
const DirectorRuleTables* Director_GetRuleTables();
const DirectorScripts* Director_GetScripts();
// Script i of the bound 'DRSC', or null.
DirectorScript* Director_GetScript(uint32_t index);
// The 'DRBG' block (196 bytes) of a bound script, or null.
const char* Director_FindDebugBlock(const DirectorScript* script);
// 'DRST' string i, or null when there is none.
const ZkWChar* Director_GetString(uint32_t index);
// The binding handed to the rule tables (by default the situation variables').
void Director_SetVariableBinding(const DirectorVariableBinding* binding);

// Relocation of the chunk data in place; `size` is the bytes from `data` to
// the end of the chunk. Each answers 0 with a log line naming what is wrong.
DirectorRuleTables* Director_RelocateRuleTables(void* data, uint32_t size, const char* name);
int Director_RelocateScripts(void* data, uint32_t size, const char* name);
int Director_RelocateStrings(void* data, uint32_t size, const char* name);
int Pmdl_Relocate(void* data, uint32_t size, const char* name);
// Binds one rule table: -1 when a variable did not resolve, else 1.
int Director_BindRuleTable(DirectorRuleTable* table, const DirectorVariableBinding* binding);

// ---------------------------------------------------------------------------
// Rule evaluation

struct DirectorRuleWalk {
    const DirectorRuleTable* table;
    const DirectorEvent* event;
    const uint32_t* node;
    float held;
    const DirectorRuleTables* container;
    DirectorEvent copy;
    int32_t steps;
};

int32_t Director_EvaluateEvents(const DirectorEvent* records, int count);
void Director_BeginRuleWalk(DirectorRuleWalk* walk, const DirectorEvent* record, const DirectorRuleTables* container);
int Director_NextRule(DirectorRuleWalk* walk, uint32_t* rule);
void Director_EndRuleWalk(DirectorRuleWalk* walk);
int Director_RuleBefore(uint32_t a, uint32_t b);
int Director_CanRuleFire(uint32_t rule);
void Director_MarkRuleFired(uint32_t rule);

// ---------------------------------------------------------------------------
// Commands

int Director_RegisterCommands(const DirectorCommand* table);
int Director_RegisterBuiltinCommands();
// Empties the registry (a new program run; the tests).
void Director_ClearCommands();
const DirectorCommand* Director_FindCommand(uint32_t id, uint32_t category);
int32_t Director_RunAction(DirectorScriptRunner* runner, const DirectorCommandWord* command,
                           const DirectorCommand* row);
extern const DirectorCommand g_DirectorBuiltinCommands[];
extern const DirectorCommand g_DirectorGameCommands[];

// ---------------------------------------------------------------------------
// The situation variables (their table and lookup live with the variables)

int Director_RegisterVariables();
int Director_SetVariableTable(const DirectorVariable* table);
int Director_LookupVariable(int32_t hint, const char* name, const DirectorVariable** entry);
float Director_QueryVariable(const DirectorEvent* cue, const DirectorVariable* entry);

// ---------------------------------------------------------------------------
// Stat milestones and the made-shot hook

constexpr int kMilestonePlayers = 36;
constexpr int kMilestoneKinds = 6;

void Milestone_Init();
void Milestone_Deinit();
void Milestone_Check();
void Milestone_Post(PlayerRecord* player, uint32_t kind, uint32_t value);
void MadeShotHook_Init();
void MadeShotHook_Deinit();
void MadeShotHook_SetReplayFollows(int flag);
int MadeShotHook_GetReplayFollows();
