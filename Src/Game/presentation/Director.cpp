/*
 * Turns game events into running presentation scripts. An event arrives from the event log or a
 * Fire function and becomes a DirectorEvent record; single events pass a gate, and the record then
 * goes to Director_EvaluateEvents. Director_StartScript puts a script into a free runner and holds
 * the channels named in its flags, so scripts that share a channel cannot overlap. Each tick steps
 * the occupied runners one command at a time, then releases the channels of finished scripts and
 * fires their completion events. All of it works on one static state, which Director_Init must
 * prepare before the first tick.
 */
#include "Game/presentation/Director.h"

#include "Game/audio/SpeechSituation.h"
#include "Game/camera/CameraModes.h"
#include "Game/audio/Commentary.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/presentation/SitVars.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"

namespace {

// The one state behind all functions here. A runner is free exactly when its script pointer is
// null, and a channel is busy while its hold count is above zero.
struct DirectorState {
    int32_t reloadRequest;
    int32_t enabled;
    int32_t started;
    DirectorEvent lastEvent;
    float clock;
    // Slot 2 is a clock advanced by Director_Update; slots 0 and 1 are the value and the running
    // switch read by Director_GetScriptTimer.
    float variables[kDirectorScriptVariables];
    // A list gathered by Director_AllowScriptType and emptied by Director_ChooseScriptType; only
    // the first allowedCount entries count.
    uint32_t allowedTypes[kDirectorScriptTypes];
    uint32_t allowedCount;
    uint32_t scriptType;
    float secondsSinceOverlay;
    int32_t overlayIndex;
    DirectorScriptRunner runners[kDirectorRunnerCount];
    // Hold counts rather than flags, so several holders can share a channel and it frees up only
    // when the last one lets go.
    int32_t channels[kDirectorChannelCount];
    // The runner being stepped, null outside Director_StepScript. The cue queries depend on it.
    DirectorScriptRunner* current;
    const char* currentDebug;
    EventListener listener;
    ZkResPackage package;
};

DirectorState s_director = {};

const char kDataSetName[] = "DirectorDB";
const char kPackageName[] = "DIRECTOR";

bool ValidChannel(int32_t channel) { return channel >= 0 && channel < kDirectorChannelCount; }

// Bit c of the mask stands for channel c. Counting starts at 1, so a script's mask neither tests
// nor holds channel 0, although Director_HoldChannel accepts it. A mask of 0x6 looks at channels 1
// and 2.
bool AnyMaskChannelBusy(uint32_t mask)
{
    for (int32_t c = 1; c < kDirectorChannelCount; ++c)
        if ((mask & (1u << c)) && s_director.channels[c] > 0)
            return true;
    return false;
}

// Callers pass 1 to take and -1 to give back. Both must use the same mask, or a channel stays busy
// or drops below zero.
void HoldMask(uint32_t mask, int32_t delta)
{
    for (int32_t c = 1; c < kDirectorChannelCount; ++c)
        if (mask & (1u << c))
            s_director.channels[c] += delta;
}

// Starts commands from the current index on, running through those that finish at once, until one
// has to wait or the script runs out. The waiting command stays current, and Director_StepScript
// calls its update from the next step on.
int32_t StartLoop(DirectorScriptRunner* runner)
{
    DirectorScript* script = runner->script;
    // The unsigned comparison also ends the loop on a negative index.
    while (runner->script == script && uint32_t(runner->commandIndex) < script->count) {
        const DirectorCommandWord* command = Director_GetScriptCommands(script) + runner->commandIndex;
        const DirectorCommand* row = Director_FindCommand(command->id, command->category);
        // A command no table holds is passed over.
        const int32_t status = row && row->start ? row->start(runner, command, row) : kDirectorStatusDone;
        // A start function can end this script or put another one into the runner. The index then
        // no longer belongs to the script held here, so nothing more of the runner is touched.
        if (runner->script != script)
            return 0;
        if (status == kDirectorStatusEndScript) {
            // Moving the index to the end makes any later step report the script as done too.
            runner->commandIndex = int32_t(script->count);
            return kDirectorStatusDone;
        }
        if (status == 0 || status == kDirectorStatusDone) {
            runner->commandIndex += 1;
            runner->elapsed = 0.0f;
            continue;
        }
        // Every positive waiting status is reported as 2; negative ones pass through unchanged.
        return status > 0 ? 2 : status;
    }
    return kDirectorStatusDone;
}

// The player of the team's lineup slot.
PlayerRecord* SlotPlayer(const SimTeam* team, int slot)
{
    const SimPlayer* p = team ? Sim_FindPlayerBySlot(team, slot) : nullptr;
    return p ? p->record : nullptr;
}

// Evaluates a batch, and starts the overlay timer again when it opened an
// overlay for anything but a foul or a substitution.
void EvaluateWithOverlayRule(const DirectorEvent* records, int count)
{
    const int before = Overlay_CountOpen();
    Director_EvaluateEvents(records, count);
    if (Overlay_CountOpen() <= before)
        return;
    // One foul or substitution anywhere in the batch leaves the timer alone, whichever record
    // opened the overlay.
    for (int i = 0; i < count; ++i) {
        const uint32_t id = records[i].id;
        if (id == kEvtFoul || id == kEvtSinglePlayerSubstitution || id == kEvtSubstitutionDone)
            return;
    }
    s_director.secondsSinceOverlay = 0.0f;
}

bool AnyScriptRunning()
{
    for (const DirectorScriptRunner& r : s_director.runners)
        if (r.script)
            return true;
    return false;
}

// The break between periods lasts while a script presents it; one that no
// script takes (no data set, the director off in practice) ends at once, or
// the game would never leave it.
void EndUnpresentedBreak()
{
    if (!AnyScriptRunning())
        Game_SetSimMode(kSimModeNormal);
}

// The path for single events. Batches go straight to EvaluateWithOverlayRule, so they neither
// check milestones nor end an unpresented break.
void Fire(const DirectorEvent& record, uint32_t flags)
{
    if (!Director_PassesEventGate(&record, flags))
        return;
    EvaluateWithOverlayRule(&record, 1);
    if (record.id == kEvtBetweenQuarters)
        EndUnpresentedBreak();
}

void ReloadDataSet()
{
    // Runners keep bare pointers to their scripts, so the scripts must end before the package that
    // holds the tables is unloaded.
    Director_EndAllScripts();
    ZkRes_UnloadPackage(kPackageName);
    char file[64];
    ZkString_PrintfMax(file, int(sizeof file), "%s.iff", kDataSetName);
    ZkRes_LoadPackage(kPackageName, file, &s_director.package, nullptr, nullptr);
    // The load is waited for, since binding needs the new tables in place.
    ZkRes_WaitForLoads();
    Director_BindDataSet(kDataSetName);
    s_director.reloadRequest = 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Life in a game

int Director_Init()
{
    Director_RegisterVariables();
    for (float& v : s_director.variables)
        v = 0.0f;
    // Director_Start switches the director on, so the practice check has to come after it.
    Director_Start();
    if (g_GameSettings.GameType == kGameTypePractice)
        Director_SetEnabled(0);
    s_director.listener.callback = Director_OnGameEvent;
    EvtLog_AddListener(&s_director.listener);
    Director_RegisterCommands(g_DirectorGameCommands);
    Director_BindDataSet(kDataSetName);
    // A high start value keeps the opening of the game from looking as if an overlay had just been
    // shown.
    s_director.secondsSinceOverlay = 1000.0f;
    Milestone_Init();
    return 1;
}

int Director_Deinit()
{
    Director_Stop();
    s_director.secondsSinceOverlay = 0.0f;
    Milestone_Deinit();
    // The package goes next: events fired until the next game find nothing
    // to evaluate instead of the freed tables.
    Director_UnbindDataSet();
    s_director.started = 0;
    return 1;
}

// Empties the runners without firing completion events. The script variables are not touched;
// Director_Init clears those.
void Director_Start()
{
    s_director.clock = 0.0f;
    s_director.enabled = 1;
    s_director.started = 1;
    Director_ResetRunners();
    Director_RegisterBuiltinCommands();
}

void Director_Stop() { Director_EndAllScripts(); }

// Advances the script clock and the overlay timer before the scripts run, so their commands see
// this frame's values. Calling Director_Tick alone leaves both standing still.
void Director_Update(float dt)
{
    s_director.variables[2] += dt;
    s_director.secondsSinceOverlay += dt;
    Director_Tick(dt);
}

int Director_Draw() { return 1; }

void Director_Tick(float dt)
{
    s_director.clock += dt;
    // Reloading comes before the runners are stepped, so no command has its tables replaced while
    // it runs.
    if (s_director.reloadRequest)
        ReloadDataSet();
    Director_RunScripts(dt);
}

// Stores any nonzero value as 1. The flag is only recorded: switching it off does not end running
// scripts.
void Director_SetEnabled(int enabled) { s_director.enabled = enabled ? 1 : 0; }
int Director_IsEnabled() { return s_director.enabled; }
float Director_GetClock() { return s_director.clock; }
// Only raises a flag, which the next Director_Tick serves and clears.
void Director_RequestReload() { s_director.reloadRequest = 1; }

// ---------------------------------------------------------------------------
// Firing

int Director_PassesEventGate(const DirectorEvent* record, uint32_t flags)
{
    switch (record->id) {
    case kEvtMadeShot:
    case kEvtBlock:
    case kEvtOffenseRebound:
    case kEvtDefenseRebound:
    case kEvtFoul:
    case kEvtSteal:
        Milestone_Check();
        break;
    default:
        break;
    }
    // A made free throw logs its own event first; its "MadeShot" is only
    // presented in the street game.
    if (record->id == kEvtMadeShot && flags == 1 && g_GameSettings.GameType != kGameTypeRidOva)
        return 0;
    return 1;
}

void Director_FireEvent(int32_t id)
{
    if (uint32_t(id) >= kDirectorEventCount)
        return;
    // An event without a log entry carries time -1 and possession -1.
    const DirectorEvent record = {uint32_t(id), -1.0f, -1, nullptr};
    Fire(record, 0);
}

// Looks up the possession from the event itself, while Director_OnGameEvent gets it from the log's
// callback. Without an event it falls back to the plain form.
void Director_FireGameEvent(int32_t id, const GameEvent* event)
{
    if (uint32_t(id) >= kDirectorEventCount)
        return;
    if (!event) {
        Director_FireEvent(id);
        return;
    }
    const DirectorEvent record = {uint32_t(id), event->time, EvtLog_GetPossessionOfEvent(event), event};
    Fire(record, event->flags);
}

// The two arrays run in parallel and are evaluated as one batch. Entries past kDirectorBatchSize
// are dropped.
void Director_FireEvents(const int32_t* ids, const GameEvent* const* events, int count)
{
    if (!ids || !events || count <= 0)
        return;
    if (count > kDirectorBatchSize)
        count = kDirectorBatchSize;
    DirectorEvent records[kDirectorBatchSize] = {};
    for (int i = 0; i < count; ++i) {
        const GameEvent* e = events[i];
        // An unknown id becomes 0 instead of being left out, so each record keeps the position of
        // its input.
        records[i].id = uint32_t(ids[i]) < kDirectorEventCount ? uint32_t(ids[i]) : 0;
        records[i].time = e ? e->time : -1.0f;
        records[i].possession = EvtLog_GetPossessionOfEvent(e);
        records[i].event = e;
    }
    EvaluateWithOverlayRule(records, count);
}

void Director_OnGameEvent(int32_t possessionId, const GameEvent* event)
{
    if (!event || uint32_t(event->type) >= kDirectorEventCount)
        return;
    const DirectorEvent record = {uint32_t(event->type), event->time, possessionId, event};
    Fire(record, event->flags);
}

namespace {

constexpr float kReplayAnimationWindow = 6.0f;

// The replay-commentary batch for a replayed event: its record, then the
// shooter's animation events of the possession that the replay still
// shows, newest first; 1 when a script holds the replay channel after it.
int FireReplayBatch(const GameEvent* replayed, uint32_t id, bool withAnimations)
{
    if (!replayed || g_GameSettings.GameType == kGameTypeRidOva)
        return 0;
    const int32_t possession = EvtLog_GetPossessionOfEvent(replayed);
    DirectorEvent records[kDirectorReplayBatchSize] = {};
    int count = 0;
    records[count++] = {id, replayed->time, possession, replayed};
    const PlayerRecord* shooter = SitVar_GetShooter(replayed);
    // Walks back through the possession until the batch is full. For a shot at 100 s, an animation
    // at 95 s is kept because 100 < 101, while one at 94 s is not because 100 < 100 fails. One
    // that fails is passed over without ending the walk.
    for (const GameEvent* e = withAnimations ? EvtLog_FindLastOfType(possession, kEvtAnimationEvent) : nullptr;
         e && count < kDirectorReplayBatchSize; e = EvtLog_FindPrevOfType(possession, kEvtAnimationEvent, e)) {
        if (e->actor.Get() == shooter && replayed->time < e->time + kReplayAnimationWindow)
            records[count++] = {kEvtAnimationReplayCommentary, e->time, possession, e};
    }
    EvaluateWithOverlayRule(records, count);
    // Read from the channel after evaluation, so a script that already held the replay channel
    // also gives 1.
    return Director_IsChannelBusy(kDirectorChannelReplay);
}

} // namespace

int Director_FireReplayCommentary(const GameEvent* madeShot)
{
    return FireReplayBatch(madeShot, kEvtReplayCommentary, true);
}

int Director_FireReplayCommentaryOOB(const GameEvent* foul)
{
    return FireReplayBatch(foul, kEvtReplayCommentaryOOB, false);
}

// Skips both the gate and the overlay timer; completion events take this way.
void Director_FireEventRecord(const DirectorEvent* record)
{
    if (record)
        Director_EvaluateEvents(record, 1);
}

// ---------------------------------------------------------------------------
// Runners and channels

int32_t Director_StartScript(DirectorScript* script, const DirectorEvent* event, uint32_t reserved)
{
    if (!script)
        return -3;
    const uint32_t mask = Director_GetScriptChannels(script);
    if (AnyMaskChannelBusy(mask))
        return -4;
    DirectorScriptRunner* runner = nullptr;
    for (DirectorScriptRunner& r : s_director.runners) {
        if (!r.script) {
            runner = &r;
            break;
        }
    }
    if (!runner)
        return -3;
    *runner = {};
    // An index of -1 marks a script that has not begun; the first step turns it into 0.
    runner->commandIndex = -1;
    runner->script = script;
    runner->reserved = reserved;
    if (event)
        runner->event = *event;
    // The channels are held before the first step, so a script started by one of its commands
    // already finds them busy.
    HoldMask(mask, 1);
    // The first commands start at once, with no time passed. The result is ignored: a script that
    // finishes here keeps its runner and channels until the next Director_RunScripts.
    Director_StepScript(runner, 0.0f);
    return 1;
}

// Updates the current command and, once that is done, starts the following ones in the same step.
// Answers kDirectorStatusDone when the script is over, 0 when the runner's script was ended or
// exchanged during the step, and otherwise the waiting status.
int32_t Director_StepScript(DirectorScriptRunner* runner, float dt)
{
    if (!runner || !runner->script)
        return 0;
    // Steps can nest, because a command may start another script, which is stepped immediately.
    // The outer runner is remembered here and restored at the end, so the cue queries answer for
    // it again.
    DirectorScriptRunner* previous = s_director.current;
    const char* previousDebug = s_director.currentDebug;
    s_director.current = runner;
    DirectorScript* script = runner->script;
    s_director.currentDebug = Director_FindDebugBlock(script);
    int32_t result;
    if (runner->commandIndex == -1) {
        runner->commandIndex = 0;
        runner->elapsed = 0.0f;
        result = StartLoop(runner);
    } else if (runner->commandIndex < 0 || uint32_t(runner->commandIndex) >= script->count) {
        result = kDirectorStatusDone;
    } else {
        const DirectorCommandWord* command = Director_GetScriptCommands(script) + runner->commandIndex;
        const DirectorCommand* row = Director_FindCommand(command->id, command->category);
        // A command without a table row or an update function counts as done, so it cannot block
        // the script.
        int32_t status = kDirectorStatusDone;
        if (row && row->update) {
            // The time is added before the update, so the command sees its age including this
            // step.
            runner->elapsed += dt;
            status = row->update(runner, command, row, dt);
        }
        if (runner->script != script) {
            result = 0;
        } else if (status == kDirectorStatusEndScript) {
            runner->commandIndex = int32_t(script->count);
            result = kDirectorStatusDone;
        } else if (status == kDirectorStatusDone) {
            runner->elapsed = 0.0f;
            runner->commandIndex += 1;
            result = StartLoop(runner);
        } else {
            result = status;
        }
    }
    s_director.current = previous;
    s_director.currentDebug = previousDebug;
    return result;
}

// Ends each script whose step reports it done. A script started during this pass in a later runner
// is still stepped in the same pass, with the full dt.
void Director_RunScripts(float dt)
{
    for (DirectorScriptRunner& r : s_director.runners) {
        if (!r.script)
            continue;
        // Taken before the step, because the step can clear the runner's script.
        const uint32_t mask = Director_GetScriptChannels(r.script);
        if (Director_StepScript(&r, dt) == kDirectorStatusDone && r.script) {
            // The channels are released before the script ends, so that a script started by its
            // completion event can take them.
            HoldMask(mask, -1);
            Director_EndScript(&r);
        }
    }
}

// Frees the runner and then fires the completion event, if one was set, with the time, possession
// and game event of the original cue. It does not release channels; that is left to the caller.
void Director_EndScript(DirectorScriptRunner* runner)
{
    if (!runner || !runner->script)
        return;
    // Copied out before the runner is cleared, since a script started by the completion event may
    // be placed in this same runner.
    const uint32_t completion = runner->completionEvent;
    const DirectorEvent event = runner->event;
    *runner = {};
    runner->commandIndex = -1;
    if (completion != 0) {
        const DirectorEvent record = {completion < kDirectorEventCount ? completion : 0, event.time,
                                      event.possession, event.event};
        Director_FireEventRecord(&record);
    }
}

void Director_EndAllScripts()
{
    for (DirectorScriptRunner& r : s_director.runners)
        if (r.script)
            Director_EndScript(&r);
    // Zeroing the counts also drops holds taken through Director_HoldChannel.
    for (int32_t& c : s_director.channels)
        c = 0;
}

// Unlike Director_EndAllScripts, this drops the scripts silently, with no completion events.
void Director_ResetRunners()
{
    for (DirectorScriptRunner& r : s_director.runners) {
        r = {};
        r.commandIndex = -1;
    }
    for (int32_t& c : s_director.channels)
        c = 0;
}

void Director_AbortScripts(int32_t channel)
{
    if (!ValidChannel(channel))
        return;
    for (DirectorScriptRunner& r : s_director.runners) {
        // Scripts without the abortable flag play on, even when they hold the channel.
        if (!r.script || !(r.script->flags & kDirectorScriptAbortable))
            continue;
        const uint32_t mask = Director_GetScriptChannels(r.script);
        if (!(mask & (1u << channel)))
            continue;
        Director_EndScript(&r);
        HoldMask(mask, -1);
    }
}

// Must be paired with Director_ReleaseChannel, as holds add up: two holds need two releases. A
// channel number out of range is ignored in both.
void Director_HoldChannel(int32_t channel)
{
    if (ValidChannel(channel))
        s_director.channels[channel] += 1;
}

void Director_ReleaseChannel(int32_t channel)
{
    if (ValidChannel(channel))
        s_director.channels[channel] -= 1;
}

int Director_IsChannelBusy(int32_t channel) { return ValidChannel(channel) && s_director.channels[channel] > 0 ? 1 : 0; }

uint32_t Director_GetScriptChannels(const DirectorScript* script)
{
    // The flags word carries the channel bits and the abortable flag together; the flag is masked
    // out so it is not taken for a channel.
    return script ? script->flags & ~kDirectorScriptAbortable : 0;
}

DirectorScriptRunner* Director_GetCurrentRunner() { return s_director.current; }

DirectorScriptRunner* Director_GetRunner(int index)
{
    return index >= 0 && index < kDirectorRunnerCount ? &s_director.runners[index] : nullptr;
}

const char* Director_GetCurrentDebugBlock() { return s_director.currentDebug; }

// ---------------------------------------------------------------------------
// Queries

const GameEvent* Director_GetCueEvent()
{
    // While a script is being stepped, its own event is the cue, however old; at other times the
    // newest logged event stands in. Director_GetCueId and Director_GetCueRecord have no such
    // fallback and give 0 and null.
    if (s_director.current)
        return s_director.current->event.event.Get();
    return EvtLog_GetNewestEvent();
}

int32_t Director_GetCueId() { return s_director.current ? int32_t(s_director.current->event.id) : 0; }

const DirectorEvent* Director_GetCueRecord() { return s_director.current ? &s_director.current->event : nullptr; }

int32_t Director_GetCuePossession()
{
    return s_director.current ? s_director.current->event.possession : EvtLog_GetCurrentPossessionId();
}

// The speech and the cameras stand below the director: they ask the situation
// and the channels through what it registers once at start-up.
void Director_RegisterHooks()
{
    // Static because only its address is handed over. The entries are matched by position, so
    // their order must follow the members of SpeechSituationTable.
    static const SpeechSituationTable kTable = {
        SitVar_HomeLead,
        SitVar_AwayLead,
        SitVar_HomeDeficit,
        SitVar_AwayDeficit,
        SitVar_HomeRun,
        SitVar_AwayRun,
        SitVar_OffenseLead,
        SitVar_DefenseLead,
        SitVar_CurrentOffenseHomeAway,
        SitVar_TeamBallPossession,
        SitVar_FoulingTeam,
        SitVar_NumberOfFTAwarded,
        SitVar_ShotDistance,
        SitVar_ShooterPlayerID,
        SitVar_AssisterPlayerID,
        SitVar_RebounderPlayerID,
        SitVar_StealerPlayerID,
        SitVar_GameInSeries,
        SitVar_GetOffenseTeamSlot,
        Director_GetCueEvent,
        Director_GetCuePossession,
    };
    Speech_SetSituationTable(&kTable);
    Camera_SetChannelBusyQuery(Director_IsChannelBusy);
}

int32_t Director_GetEventPossession(const DirectorEvent* record)
{
    return record ? record->possession : EvtLog_GetCurrentPossessionId();
}

// Maps a role number from 1 to 33 to a player, mostly through the newest logged event. Answers
// null for other numbers and when nothing has been logged.
PlayerRecord* Director_GetRolePlayer(int32_t role)
{
    const GameEvent* cue = EvtLog_GetNewestEvent();
    if (!cue || role < 1 || role > 33)
        return nullptr;
    switch (role) {
    case 1: return SitVar_GetInjuredPlayer(cue);
    case 2: return SitVar_GetFouler(cue);
    case 3: return SitVar_GetFouledPlayer(cue);
    case 4: return SitVar_GetShooter(cue);
    case 5: return SitVar_GetSubInPlayer(cue);
    case 6: return SitVar_GetSubOutPlayer(cue);
    case 7: return SitVar_GetBlocker(cue);
    case 8: return SitVar_GetAssister(cue);
    case 9: return SitVar_GetBallAsker(cue);
    case 10: return SitVar_GetRebounder(cue);
    case 11: return SitVar_GetStealer(cue);
    case 12: return SitVar_GetPasser(cue);
    case 13: return SitVar_GetCatcher(cue);
    case 14: return SitVar_GetInbounder(cue);
    case 15: return SitVar_GetSwitchingDefender(cue);
    case 16:
    case 17: return SitVar_GetBestHomePlayer();
    case 18: return Game_GetPlayerOfTheGame();
    case 29: return Speech_PickOtherTeammate(g_OffenseTeam, nullptr);
    case 30: return Speech_PickOtherTeammate(g_DefenseTeam, nullptr);
    case 31: return SitVar_GetCatcherDefender(cue);
    case 32: return Speech_PickOtherTeammate(g_OffenseTeam, SitVar_GetShooter(cue));
    case 33: return Speech_PickOtherTeammate(g_OffenseTeam, SitVar_GetCatcher(cue));
    default: break;
    }
    // Only 19 to 28 get here. Roles 19 to 23 are offense slots 1 to 5 and 24 to 28 defense slots 1
    // to 5, so role 20 gives 20 - 18 = slot 2 and role 24 gives 24 - 23 = slot 1.
    if (role <= 23)
        return SlotPlayer(g_OffenseTeam, role - 18);
    return SlotPlayer(g_DefenseTeam, role - 23);
}

float Director_GetScriptTimer()
{
    const float* v = s_director.variables;
    // With slot 1 at zero the timer stands still and slot 0 is its reading. Otherwise slot 0 is
    // the clock value it started from: a start of 10 and a clock of 14.5 read 4.5 s.
    return v[1] == 0.0f ? v[0] : v[2] - v[0];
}

uint32_t Director_GetScriptType() { return s_director.scriptType; }
float Director_GetSecondsSinceOverlay() { return s_director.secondsSinceOverlay; }
int32_t Director_GetOverlayIndex() { return s_director.overlayIndex; }

float Director_GetScriptVariable(int index)
{
    return index >= 0 && index < kDirectorScriptVariables ? s_director.variables[index] : 0.0f;
}

const DirectorEvent* Director_GetLastEvent() { return &s_director.lastEvent; }

// Copies the record, which must not be null.
void Director_NoteLastEvent(const DirectorEvent* record) { s_director.lastEvent = *record; }

void Director_ChangeScriptVariable(uint32_t index, float value, int set)
{
    // Only three variables exist.
    if (index >= uint32_t(kDirectorScriptVariables))
        return;
    if (set)
        s_director.variables[index] = value;
    else
        s_director.variables[index] += value;
}

// Types beyond the list's capacity are dropped. A type added twice takes two entries and so is
// chosen more often.
void Director_AllowScriptType(uint32_t type)
{
    if (s_director.allowedCount < uint32_t(kDirectorScriptTypes))
        s_director.allowedTypes[s_director.allowedCount++] = type;
}

void Director_ChooseScriptType()
{
    // With nothing allowed the type stays as it was.
    if (s_director.allowedCount == 0)
        return;
    // The remainder is an index into the list: a random number of 7 with three types allowed gives
    // 7 % 3 = 1, the second one.
    const uint32_t pick = uint32_t(ZkRandom_Next(&g_GameRandom)) % s_director.allowedCount;
    s_director.scriptType = s_director.allowedTypes[pick];
    // The list is emptied after each choice, so types must be allowed anew before the next one.
    s_director.allowedCount = 0;
}
