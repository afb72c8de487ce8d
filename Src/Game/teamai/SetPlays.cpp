/*
 * Runs a team's set play: each role has a text script of two-digit commands, and all roles move
 * through the play's steps together. Ply_StartPlay checks the scripts and binds the play to the
 * team's PlayState. Ply_Update then runs per frame for the offence, decides whether the step is
 * over and lets each waiting role execute its next command. Commands report back through
 * Ply_ContinueScript and Ply_FinishPlayerRole, which change the slot's state for a later update to
 * act on. The same command table also reads scripts without running them, with findings left in
 * g_PlyScan. Ply_Init has to come first, since it ties the play states to the teams.
 */
#include "Game/teamai/SetPlays.h"

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/PassAndCut.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkstring.h"
#include "Game/data/GameSettings.h"
#include "Game/data/PlayData.h"
#include "Game/data/Playbook.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhysicsTypes.h"
#include "Game/sim/Court.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeAccess.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/SetPlayCommands.h"
#include "Game/teamai/Tactics.h"
#include "Game/teamai/UserControl.h"

// Shared by every script read, for both teams. Ply_ReadPosition writes the position while
// noPosition is 1, even when a command is being executed, so a result must be copied out before
// another script is read.
PlyScanState g_PlyScan = {};

// By opcode: the identifier (not read), the command and its time limit.
const PlyOpcode g_PlyOpcodes[kPlyOpcodeCount] = {
    {0, nullptr, 0.0f},                          // 00 nothing
    {0, PlyCmd_BeginStep, 0.0f},                 // 01
    {1, PlyCmd_EndStep, 0.0f},                   // 02
    {2, PlyCmd_Settings, 0.0f},                  // 03
    {3, PlyCmd_EndScript, 0.0f},                 // 04
    {4, PlyCmd_PostUpAtSpot, 12.0f},             // 05
    {5, PlyCmd_DribbleToSpot, 12.0f},            // 06
    {6, PlyCmd_ShootFromSpots, 8.0f},            // 07
    {7, PlyCmd_ShootFromSpot, 8.0f},             // 08
    {8, PlyCmd_GetOpenForPass, 6.0f},            // 09
    {9, PlyCmd_SetScreen, 6.0f},                 // 10
    {10, PlyCmd_RunToSpot, 6.0f},                // 11
    {11, PlyCmd_UseScreenWithBall, 6.0f},        // 12
    {12, PlyCmd_MatePathA, 6.0f},                // 13
    {13, PlyCmd_MatePathB, 6.0f},                // 14
    {14, PlyCmd_FollowPath, 6.0f},               // 15
    {15, PlyCmd_ShootHere, 19.0f},               // 16
    {16, PlyCmd_RunPath, 8.0f},                  // 17
    {17, PlyCmd_WaitTime, 8.0f},                 // 18
    {18, PlyCmd_WaitShotClock, 8.0f},            // 19
    {19, PlyCmd_WaitForMateBall, 6.0f},          // 20
    {20, PlyCmd_WaitForBall, 6.0f},              // 21
    {21, PlyCmd_PassToMate, 6.0f},               // 22
    {22, PlyCmd_UseScreenWithoutBall, 6.0f},     // 23
    {23, PlyCmd_CutForPass, 6.0f},               // 24
    {24, nullptr, 0.0f},                         // 25 nothing
    {26, nullptr, 0.0f},                         // 26 nothing
};

namespace {

constexpr float kCourtMargin = -60.96f;
constexpr float kUserSpotReach = 457.2f;         // cm: a user-steered player near his spot is done
constexpr float kStarterFrontcourtDepth = 30.48f;
constexpr int kHurTaskRoleA = 18;
constexpr int kHurTaskRoleB = 19;
// The animation property bits that keep a user-steered player's command
// running (AnimState property bits 7..9).
constexpr uint32_t kAnimBusyBits = 0x7u << 7;

// Index 0 is the home side and 1 the away side. The teams hold pointers into this array from
// Ply_Init on.
PlayState s_playStates[2];
int (*s_log)(const char* format, ...) = Game_DebugPrintf;
// Set while a branch moves the play to a step other than the next one: the
// step's beginning then takes every role to that step of his script.
bool s_jumping = false;

template <typename... Args>
void Log(const char* format, Args... args)
{
    // A null log function silences the reports, so Ply_SetLogFunction(nullptr) is a valid way to
    // turn them off.
    if (s_log)
        s_log(format, args...);
}

const char* NameOf(const PlayDefinition* play) { return play && play->name ? play->name.Get() : "?"; }

// Roles count from 1, which leaves 0 free to mean "no role". PlayDefinition::roles is indexed with
// role - 1, but PlayState::slots with the role itself.
bool IsRole(int32_t role) { return role >= 1 && role <= kPlyRoleCount; }

const char* ScriptOf(const PlayDefinition* play, int32_t role)
{
    return play && IsRole(role) ? play->roles[role - 1].Get() : nullptr;
}

// The factor that turns script coordinates to the way the team plays. Without a game state it is
// 1.0, which leaves them unturned.
float DirectionOf(const SimTeam* team)
{
    return team && team->gameState ? float(team->gameState->Direction) : 1.0f;
}

float OffenceDirection() { return DirectionOf(g_OffenseTeam); }

SimPlayer* BallHolder() { return ref_access::AsPlayer(g_SimBall ? g_SimBall->holder : nullptr); }

bool Holds(const SimPlayer* p) { return p && g_SimBall && g_SimBall->holder == &p->ent; }

const float* PositionOf(const SimPlayer* p) { return p && p->ent.body ? p->ent.body->position : nullptr; }

// The player's place in his team's on-court list (the lineup index), or -1.
int32_t LineupIndexOf(const SimPlayer* player)
{
    if (!player || !player->team)
        return -1;
    int32_t i = 0;
    for (const SimPlayer* p = player->team->firstPlayer; p && i < kSimMaxPlayersPerSide; p = p->nextTeammate, ++i)
        if (p == player)
            return i;
    return -1;
}

// The branch test of the play data: the ball holder's lineup index.
int HolderLineupIndex(uint32_t* out)
{
    const int32_t i = LineupIndexOf(BallHolder());
    // Returning 0 means there is no answer: nobody holds the ball, or the holder is in no lineup,
    // and *out stays untouched. The index counts from 0, so the third player of the list gives 2.
    if (i < 0)
        return 0;
    *out = uint32_t(i);
    return 1;
}

// Reads the command at c (opcode and arguments) without running it: its
// opcode, -1 at the end of the text, -2 for a command outside the language
// or one cut short. c stays in front of a 04, so an ended script keeps
// reading as ended.
int32_t ReadCommand(SimPlayer* player, const char** c, float mirror, float direction)
{
    if (!**c)
        return -1;
    const char* at = *c;
    int32_t op = 0;
    if (!Ply_ReadOpcode(c, &op))
        return -2;
    const PlyHandler h = g_PlyOpcodes[op].handler;
    // With execute 0 the handler only consumes its arguments. It may have moved the cursor before
    // failing, so the cursor goes back to the opcode. An opcode without a handler has no arguments
    // and is just its two digits.
    if (h && !h(player, c, 0, mirror, direction)) {
        *c = at;
        return -2;
    }
    if (op == kPlyOpEndScript)
        *c = at;
    return op;
}

// Where the step begins in a script: behind its (step - 1)-th 02, or at the
// script's end when it has fewer steps.
const char* SeekStep(const char* script, int32_t step)
{
    const char* c = script;
    // Counts from the start of the text, so a branch can also lead back to an earlier step. For
    // step 3 it stops behind the second 02; for step 1 the loop does not run and the script's
    // start is returned.
    for (int32_t ends = 0; c && ends < step - 1;) {
        const int32_t op = ReadCommand(nullptr, &c, 1.0f, 1.0f);
        if (op < 0 || op == kPlyOpEndScript)
            break;
        if (op == kPlyOpEndStep)
            ++ends;
    }
    return c;
}

// The role's command could not be read: the role stops where it is.
void RefuseCommand(PlaySlot* s, const PlayState* ps, int32_t role)
{
    Log("Ply: play \"%s\" role %d: command refused at \"%.12s\", the role stops\n", NameOf(ps->play), role,
        s->cursor);
    // kRoleEnded is what keeps the role from reading the same bad text again: Ply_ExecNextCommand
    // returns at once for it, and a jump to another step leaves its cursor alone.
    s->state = kRoleEnded;
}

// Players of the role table walked from the role's entry, in the street game
// type.
SimPlayer* TakeStreetPlayer(const SimTeam* team, int32_t role, int32_t table[6])
{
    int32_t at = role;
    // Entry 0 is 0 and is passed over. With players only in slots 1, 4 and 5, role 1 takes slot 1,
    // role 2 tries 2 and 3 and takes 4, and role 3 finds 3 absent and 4 used and takes 5. An entry
    // is cleared only when its player is found, so nobody is handed out twice.
    for (int tries = 0; tries < 6; ++tries, at = (at + 1) % 6) {
        if (table[at] == 0)
            continue;
        if (SimPlayer* p = Sim_FindPlayerBySlot(team, table[at])) {
            table[at] = 0;
            return p;
        }
    }
    return nullptr;
}

SimPlayer* KeyPlayer(const SimTeam* team, int32_t role)
{
    const PlayState* ps = team ? team->playState : nullptr;
    return ps && ps->play && role > 0 ? Sim_FindPlayerBySlot(team, role) : nullptr;
}

bool KeyRoleOwned(const PlayState* ps, int32_t role)
{
    return IsRole(role) && (ps->slots[role].flags & kPlaySlotOwned);
}

bool IsKeyRole(const PlayState* ps, int32_t role)
{
    return role > 0 && (role == ps->keyRoleA || role == ps->keyRoleB);
}

// A player counts as AI-driven without a control record, with a negative port, or with any control
// flag set. Ply_GetPlayerStatus trusts the slot's state only for these players.
bool DrivenByAi(const SimPlayer* p)
{
    const ControlRecord* c = p->ent.control;
    return !c || c->port < 0 || c->controlFlags != 0;
}

// The check on the state keeps the event from going out again when a play that is already finished
// gets another finishing report.
void FinishPlay(PlayState* ps)
{
    if (ps->state == kPlayStateFinished)
        return;
    ps->state = kPlayStateFinished;
    EVT_PlayRoleDone(ps->team);
}

} // namespace

// ---------------------------------------------------------------------------
// Lifecycle

void Ply_SetLogFunction(int (*log)(const char* format, ...)) { s_log = log; }

void Ply_Init(int resetStats)
{
    // Clearing drops any bound play and all slots. The team pointers must be set again afterwards,
    // and the playbooks bound last, because they are stored in these same states.
    s_playStates[0] = {};
    s_playStates[1] = {};
    s_playStates[0].team = &g_HomeTeam;
    s_playStates[1].team = &g_AwayTeam;
    g_HomeTeam.playState = &s_playStates[0];
    g_AwayTeam.playState = &s_playStates[1];
    Play_SetBallHolderRoleQuery(HolderLineupIndex);
    Ply_BindPlaybooks(resetStats);
    Ply_ResetScan();
}

// Replaces only the playbook pointers, so a play that is running keeps its step and its slots.
void Ply_BindPlaybooks(int resetStats)
{
    for (int side = 0; side < 2; ++side) {
        s_playStates[side].playbook = Playbook_GetSidePlays(side);
        if (resetStats)
            Playbook_ClearPlayStats(s_playStates[side].playbook);
    }
}

void Ply_ResetScan()
{
    g_PlyScan = {};
    // Armed means that the next position read is recorded. The zeroed state alone would read as
    // "already found".
    g_PlyScan.noPosition = 1;
}

void Ply_Shutdown() {}

// The order within a frame is: finish the step if it is due, then let the roles act. A step begun
// here has therefore already started its roles' commands when the loop over the players runs.
void Ply_Update()
{
    if (Game_IsScrimmagePractice() && g_OffenseTeam)
        for (SimPlayer* p = g_OffenseTeam->firstPlayer; p; p = p->nextTeammate)
            Ply_DrawPracticeTargets(p);
    PlayState* ps = g_OffenseTeam ? g_OffenseTeam->playState : nullptr;
    if (!ps || !ps->play)
        return;
    // A stopped or finished play stays bound, but nothing runs for it.
    if (ps->state != kPlayStateRunning)
        return;
    // Ply_ForceNextStep wins over Ply_HoldStep, and a held step is not even tested, so its
    // branches are not evaluated. Clearing all flags below uses up both requests: a hold does not
    // carry over into the next step.
    if ((ps->flags & kPlayFlagAdvance) || (!(ps->flags & kPlayFlagHold) && Ply_IsStepDone(ps))) {
        ps->flags = 0;
        ps->state = kPlayStateRunning;
        if (ps->step < ps->stepCount) {
            int32_t next = ps->step + 1;
            if (ps->forcedNext != -1) {
                next = ps->forcedNext;
                const int32_t last = ps->stepCount > 1 ? ps->stepCount : 1;
                // A step number from the play data is brought into 1..stepCount instead of being
                // trusted: in a play of 4 steps, 0 becomes 1 and 9 becomes 4.
                if (next < 1 || next > last) {
                    Log("Ply: play \"%s\": step %d after step %d is not in the play, step %d follows\n",
                        NameOf(ps->play), next, ps->step, next < 1 ? 1 : last);
                    next = next < 1 ? 1 : last;
                }
            }
            // A branch to the very next step is no jump, and the roles simply read on. The flag
            // must be down again after Ply_BeginStep, or the following step would search every
            // script from its start.
            s_jumping = next != ps->step + 1;
            ps->step = next;
            Ply_BeginStep(ps);
            s_jumping = false;
        } else if (Play_GetFlags(ps->play) & kPlayFlagRepeat) {
            // Starts over at step 1 with the same mirroring. This goes through Ply_StartPlay, so
            // the scripts are checked again and the start events go out again.
            Ply_RestartPlay(ps);
        } else {
            ps->state = kPlayStateStopped;
            EVT_PlayStepDone(ps->team);
        }
    }
    // The step handling above may have stopped or finished the play, in which case no role may
    // start another command.
    if (ps->state != kPlayStateRunning || !ps->team)
        return;
    for (SimPlayer* p = ps->team->firstPlayer; p; p = p->nextTeammate) {
        PlaySlot* s = Ply_GetSlot(p);
        if (!s)
            continue;
        // The timer also runs for owned slots; only their scripts stand still until the owned flag
        // is gone.
        s->timer += g_SimFrameDt;
        if (s->flags & kPlaySlotOwned)
            continue;
        // Reached when the step began while the slot was owned, or when the step's first commands
        // had no handler, because only a command that ran sets the started flag.
        if (!(s->flags & kPlaySlotStarted))
            Ply_StartStepCommands(p, ps);
        // This is where a report from Ply_ContinueScript takes effect: the behaviour only marks
        // the role ready, and the next command is read here.
        if (s->state == kRoleReady)
            Ply_RunNextCommand(p, ps);
    }
}

// ---------------------------------------------------------------------------
// Starting and stopping

int Ply_CheckScript(const char* text)
{
    if (!text)
        return 0;
    const char* c = text;
    for (;;) {
        // Reads the whole text with no player and nothing executed. An empty text passes, as does
        // one without a closing 04, because the end of the text counts as the end of the script. A
        // bad command behind the first 04 goes unnoticed.
        const int32_t op = ReadCommand(nullptr, &c, 1.0f, 1.0f);
        if (op == -1 || op == kPlyOpEndScript)
            return 1;
        if (op < 0)
            return 0;
    }
}

int Ply_StartPlay(PlayDefinition* play, SimTeam* team, float mirror)
{
    PlayState* ps = team ? team->playState : nullptr;
    if (!ps || !play)
        return 0;
    // All scripts are checked before anything is written, so a refused play leaves the team's
    // current play as it was. A role without a script does not cause a refusal.
    for (int32_t r = 1; r <= kPlyRoleCount; ++r) {
        const char* script = ScriptOf(play, r);
        if (script && !Ply_CheckScript(script)) {
            Log("Ply: play \"%s\" refused: the script of role %d is not in the script language\n", NameOf(play),
                r);
            return 0;
        }
    }
    ps->mirror = mirror;
    ps->step = 1;
    ps->forcedNext = -1;
    ps->play = play;
    ps->team = team;
    ps->state = kPlayStateRunning;
    ps->flags = 0;
    ps->stepCount = Play_GetStepCount(play);
    ps->keyRoleA = 0;
    ps->keyRoleB = 0;

    const bool street = g_GameSettings.GameType == kGameTypeRidOva;
    int32_t table[6] = {0, 1, 2, 3, 4, 5};
    int32_t assigned = 0;
    for (int32_t r = 1; r <= kPlyRoleCount; ++r) {
        PlaySlot& s = ps->slots[r];
        s.cursor = ScriptOf(play, r);
        // Fresh tells Ply_BeginStep that the cursor already stands at the first step. In any other
        // state but done it would skip ahead to behind the first 02.
        s.state = kRoleFresh;
        // Ownership outlives a change of play, so a player whose slot is taken is not pulled into
        // the new script. The remaining flags, such as the must-finish one, are dropped.
        s.flags &= kPlaySlotOwned | kPlaySlotStarted;
        if (!s.cursor) {
            // Nothing reads a missing script: the role counts as running.
            s.state = kRoleRunning;
            Log("Ply: play \"%s\" has no script for role %d: the role is skipped\n", NameOf(play), r);
            continue;
        }
        SimPlayer* p = nullptr;
        if (!street)
            p = Sim_FindPlayerBySlot(team, r);
        else if (assigned < g_GameSettings.PlayersPerSide)
            p = TakeStreetPlayer(team, r, table);
        if (!p)
            continue;
        ++assigned;
        Hur_SetThreshold(p->heuristics, kHurTaskRoleA, 1.0f);
        Hur_SetThreshold(p->heuristics, kHurTaskRoleB, 0.5f);
    }
    Ply_BeginStep(ps);
    // Has to follow the binding above, since both functions take the starter's role from the play
    // in the team's PlayState.
    if (Tac_StarterNeedsBall(team))
        Tac_PassToStarter(team);
    EVT_PlaybookStarted(team, Play_GetType(play));
    EVT_OffensivePlayCalled(team, play->name ? play->name.Get() : nullptr);
    return 1;
}

void Ply_RestartPlay(PlayState* ps)
{
    if (ps && ps->play)
        Ply_StartPlay(ps->play, ps->team ? ps->team : g_OffenseTeam, ps->mirror);
}

void Ply_StopPlay(SimTeam* team)
{
    PlayState* ps = team ? team->playState : nullptr;
    if (!ps || !ps->play)
        return;
    // The play pointer stays, so queries about the play still answer, while Ply_Update does
    // nothing more for it until a play is started again.
    ps->state = kPlayStateStopped;
    EVT_PlayStepDone(team);
}

void Ply_EndPlay(SimTeam* team)
{
    PlayState* ps = team ? team->playState : nullptr;
    if (!ps || !ps->play)
        return;
    ps->state = kPlayStateFinished;
    EVT_PlayRoleDone(team);
}

void Ply_ForceNextStep(SimTeam* team)
{
    // Only a request: the next Ply_Update with this team on offence carries it out, and only while
    // its play is running.
    if (team && team->playState)
        team->playState->flags |= kPlayFlagAdvance;
}

void Ply_HoldStep(SimTeam* team)
{
    if (team && team->playState)
        team->playState->flags |= kPlayFlagHold;
}

void Ply_ReleaseStep(SimTeam* team)
{
    if (team && team->playState)
        team->playState->flags &= ~kPlayFlagHold;
}

// ---------------------------------------------------------------------------
// Queries and reports

PlaySlot* Ply_GetSlot(const SimPlayer* player)
{
    PlayState* ps = player && player->team ? player->team->playState : nullptr;
    return ps && IsRole(player->slot) ? &ps->slots[player->slot] : nullptr;
}

// For an AI player this is the slot's stored state. A user-steered player does not report back by
// himself, so his status is worked out from the time limit, the ball, his animation and his
// distance to the step's spot. Callers that need the stored state must read the slot.
int32_t Ply_GetPlayerStatus(const SimPlayer* player)
{
    if (!player)
        return kRoleDone;
    const PlaySlot* s = Ply_GetSlot(player);
    if (DrivenByAi(player))
        return s ? s->state : kRoleDone;
    const PlayState* ps = player->team ? player->team->playState : nullptr;
    if (!ps || !s)
        return kRoleDone;
    // The time limit comes first, so a user who ignores his command holds the play up only until
    // the deadline. For command 11 that is 6.0 after it was read.
    if (g_SimTime >= s->deadline)
        return kRoleDone;
    if (!ps->play)
        return kRoleRunning;
    switch (s->command) {
    // For these commands the player stays busy as long as he has the ball, even when he already
    // stands on his spot.
    case 5: case 6: case 7: case 8: case 13: case 14: case 16: case 23:
        if (Holds(player))
            return kRoleRunning;
        break;
    default:
        break;
    }
    if (player->ent.anim && (player->ent.anim->properties & kAnimBusyBits))
        return kRoleRunning;
    const int32_t step = ps->step < ps->stepCount ? ps->step : ps->stepCount;
    float spot[4];
    // A step without any position gives nothing to measure against, so the player stays running
    // until his deadline. The scan also overwrites g_PlyScan.
    if (!Ply_ScanScript(ps->play, player->slot, step, spot, OffenceDirection()))
        return kRoleRunning;
    // Ply_ScanScript reads with a mirror of 1.0, so the mirroring is applied here, to x alone.
    spot[0] *= ps->mirror;
    return Sim_GetDistToPoint(&player->ent, spot) <= kUserSpotReach ? kRoleDone : kRoleRunning;
}

void Ply_ContinueScript(SimPlayer* player)
{
    PlaySlot* s = Ply_GetSlot(player);
    const int32_t status = Ply_GetPlayerStatus(player);
    // Done and ended roles stay as they are, so a late report from a behaviour cannot wake a role
    // that has completed its step or its script.
    if (s && status != kRoleDone && status != kRoleEnded && status != kRoleReady)
        s->state = kRoleReady;
}

void Ply_ResumeRole(SimPlayer* player)
{
    PlaySlot* s = Ply_GetSlot(player);
    const int32_t status = Ply_GetPlayerStatus(player);
    if (s && (status == kRoleFresh || status == kRoleFinished || status > kRoleReady))
        s->state = kRoleRunning;
}

void Ply_SetSlotRunning(SimPlayer* player)
{
    PlaySlot* s = Ply_GetSlot(player);
    // Tests the stored state and not Ply_GetPlayerStatus, so a user-steered player's position or
    // deadline has no influence here.
    if (s && s->state != kRoleDone && s->state != kRoleRunning && s->state != kRoleReady)
        s->state = kRoleRunning;
}

void Ply_FinishPlayerRole(SimPlayer* player, int endPlay)
{
    PlaySlot* s = Ply_GetSlot(player);
    PlayState* ps = s ? player->team->playState : nullptr;
    const int32_t status = Ply_GetPlayerStatus(player);
    if (!ps || !ps->play || !(status == kRoleFresh || status == kRoleRunning || status > kRoleReady))
        return;
    // A key role is marked finished and any other role done, unless the whole play is to end. The
    // state must be written before the test below, which counts this player's own status as well.
    s->state = endPlay || IsKeyRole(ps, player->slot) ? kRoleFinished : kRoleDone;
    if (endPlay || Ply_KeyRolesInStatus(ps, kRoleFinished))
        FinishPlay(ps);
}

int Ply_IsRoleFinished(const SimPlayer* player) { return Ply_GetPlayerStatus(player) == kRoleFinished ? 1 : 0; }

int Ply_IsSlotTaken(const SimPlayer* player)
{
    const PlaySlot* s = Ply_GetSlot(player);
    return s && player->team->playState->play ? int(s->flags & kPlaySlotOwned) : 0;
}

SimPlayer* Ply_GetKeyPlayerA(const SimTeam* team)
{
    return KeyPlayer(team, team && team->playState ? team->playState->keyRoleA : 0);
}

SimPlayer* Ply_GetKeyPlayerB(const SimTeam* team)
{
    return KeyPlayer(team, team && team->playState ? team->playState->keyRoleB : 0);
}

SimPlayer* Ply_GetPassReceiver(const SimPlayer* player)
{
    const SimTeam* team = player ? player->team : nullptr;
    if (!team || team != g_OffenseTeam || !team->playState || !team->playState->play)
        return nullptr;
    // Key player A has priority and B is taken only when A is missing or has the ball himself. A
    // player of the defending team gets no receiver.
    if (SimPlayer* a = Ply_GetKeyPlayerA(team); a && !Holds(a))
        return a;
    if (SimPlayer* b = Ply_GetKeyPlayerB(team); b && !Holds(b))
        return b;
    return nullptr;
}

int32_t Ply_GetStarterSlot(const SimTeam*, const PlayDefinition* play) { return Play_GetStarterRole(play); }

// Finds the first position in one step of a role's script, read with a mirror of 1.0. Returns 0
// when the step has no position, the script ends before the step does, or the text is unreadable;
// outSpot is then untouched. On success three floats are written.
int Ply_ScanScript(const PlayDefinition* play, int role, int step, float* outSpot, float direction)
{
    const char* c = ScriptOf(play, role);
    if (!c)
        return 0;
    g_PlyScan.noPosition = 1;
    int32_t ends = 0;
    for (;;) {
        const int32_t op = ReadCommand(nullptr, &c, 1.0f, direction);
        if (op < 0 || op == kPlyOpEndScript)
            return 0;
        if (op != kPlyOpEndStep)
            continue;
        if (++ends < step) {
            // A position of an earlier step may have been recorded, so the scan is armed again.
            // Once a position is found it stays, which makes the first one of the wanted step
            // count.
            g_PlyScan.noPosition = 1;
            continue;
        }
        if (ends > step || g_PlyScan.noPosition)
            return 0;
        if (outSpot) {
            outSpot[0] = g_PlyScan.position[0];
            outSpot[1] = g_PlyScan.position[1];
            outSpot[2] = g_PlyScan.position[2];
        }
        return 1;
    }
}

// Reads the given step of the teammates' scripts and keeps the first non-zero candidate for each
// key role. The outputs are written even when it returns 0, so they can hold one role without the
// other; callers here use the values and ignore the result.
int Ply_FindKeyRoles(const SimTeam* team, const PlayDefinition* play, int step, int32_t* outA, int32_t* outB,
                     float direction)
{
    int32_t a = 0, b = 0;
    int found = -1;
    g_PlyScan.candidateA = 0;
    g_PlyScan.candidateB = 0;
    for (SimPlayer* p = team && play ? team->firstPlayer : nullptr; p && found < 0; p = p->nextTeammate) {
        const char* c = ScriptOf(play, p->slot);
        if (!c)
            continue;
        for (int32_t ends = 0;;) {
            const int32_t op = ReadCommand(p, &c, 1.0f, direction);
            // One script that stops short of the step, or has a 00 on the way to its end, ends the
            // search for the whole team. Roles found in the scripts of earlier teammates are kept.
            if (op < 0 || op == kPlyOpEndScript || op == kPlyOpNothing) {
                found = 0;
                break;
            }
            if (op != kPlyOpEndStep)
                continue;
            if (++ends < step) {
                // Candidates left by earlier steps must not count, so they are cleared at each 02
                // before the wanted one.
                g_PlyScan.candidateA = 0;
                g_PlyScan.candidateB = 0;
                continue;
            }
            if (a == 0)
                a = g_PlyScan.candidateA;
            if (b == 0)
                b = g_PlyScan.candidateB;
            break;
        }
    }
    if (outA)
        *outA = a;
    if (outB)
        *outB = b;
    return found != 0 && a > 0 && b > 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Steps and commands

void Ply_BeginStep(PlayState* ps)
{
    if (!ps || !ps->team)
        return;
    // Moves every role's script to the new step and starts it. In normal order a fresh or done
    // role keeps its cursor, while one still busy with the old step is taken behind its next 02,
    // leaving out the commands it did not reach.
    for (SimPlayer* p = ps->team->firstPlayer; p; p = p->nextTeammate) {
        PlaySlot* s = Ply_GetSlot(p);
        if (!s)
            continue;
        if (s_jumping && s->cursor && s->state != kRoleEnded)
            s->cursor = SeekStep(ScriptOf(ps->play, p->slot), ps->step);
        else if (s->state != kRoleFresh && s->state != kRoleDone)
            Ply_SkipToStepEnd(p, ps);
        // An owned slot keeps this flag down, and Ply_Update starts its commands as soon as it is
        // released.
        s->flags &= ~kPlaySlotStarted;
        if (!(s->flags & kPlaySlotOwned))
            Ply_StartStepCommands(p, ps);
    }
    ps->keyRoleA = 0;
    ps->keyRoleB = 0;
    int32_t a = 0, b = 0;
    // Scanned with fixed direction and mirror, since only the role numbers matter here. The step
    // number must already be the new one.
    Ply_FindKeyRoles(ps->team, ps->play, ps->step, &a, &b, 1.0f);
    ps->keyRoleA = a;
    ps->keyRoleB = b;
}

// Tells whether both key roles have reached the wanted status. An owned key slot always answers
// no, because its player is busy outside the script. After that, a missing key player answers yes,
// as there is nobody to wait for.
int Ply_KeyRolesInStatus(const PlayState* ps, int32_t want)
{
    if (!ps)
        return 0;
    if (!ps->play)
        return ps->state == want ? 1 : 0;
    if (KeyRoleOwned(ps, ps->keyRoleA) || KeyRoleOwned(ps, ps->keyRoleB))
        return 0;
    const SimPlayer* a = Ply_GetKeyPlayerA(ps->team);
    const SimPlayer* b = Ply_GetKeyPlayerB(ps->team);
    if (!a || !b || ps->state == want)
        return 1;
    return Ply_GetPlayerStatus(a) == want && Ply_GetPlayerStatus(b) == want ? 1 : 0;
}

int Ply_IsStepDone(PlayState* ps)
{
    if (!ps || !ps->play || !ps->team)
        return 0;
    // A step with branches ends only through one of them, and the state of the roles is not looked
    // at. The first branch whose condition holds wins, and its value becomes the step Ply_Update
    // goes to.
    if (PlayBranch* branch = Play_FindBranch(ps->play, ps->step)) {
        for (; branch; branch = Play_FindNextBranch()) {
            if (Play_IsBranchConditionMet(branch)) {
                ps->forcedNext = int32_t(branch->value);
                return 1;
            }
        }
        return 0;
    }
    for (const SimPlayer* p = ps->team->firstPlayer; p; p = p->nextTeammate) {
        const PlaySlot* s = Ply_GetSlot(p);
        // A user-steered player is never waited for here, even if his slot is marked as one that
        // must finish.
        if (!s || !DrivenByAi(p))
            continue;
        const int32_t status = Ply_GetPlayerStatus(p);
        if (status != kRoleDone && status != kRoleFinished && (s->flags & kPlaySlotMustFinish))
            return 0;
    }
    if (ps->state == kPlayStateStopped)
        return 0;
    if (Ply_KeyRolesInStatus(ps, kRoleDone))
        return 1;
    const SimPlayer* a = Ply_GetKeyPlayerA(ps->team);
    const SimPlayer* b = Ply_GetKeyPlayerB(ps->team);
    if (!a || !b)
        return 0;
    const int32_t sa = Ply_GetPlayerStatus(a);
    const int32_t sb = Ply_GetPlayerStatus(b);
    // Covers the mixed case that the test above misses: one key role finished and the other done
    // also ends the step. Both finished does not, as that ends the play through
    // Ply_FinishPlayerRole.
    if (sa == kRoleFinished)
        return sb == kRoleDone ? 1 : 0;
    if (sb == kRoleFinished)
        return sa == kRoleDone ? 1 : 0;
    return 0;
}

// Reads over the rest of the step without executing it. Returns 2 when the script stands at a new
// step and 4 when it has nothing more to give: no script, ended, or refused.
int Ply_SkipToStepEnd(SimPlayer* player, PlayState* ps)
{
    PlaySlot* s = Ply_GetSlot(player);
    if (!s || !s->cursor || Ply_GetPlayerStatus(player) == kRoleEnded)
        return 4;
    const char* peek = s->cursor;
    int32_t op = 0;
    // Standing in front of a 01, the role is already at the beginning of a step. Reading on to the
    // next 02 would lose that whole step.
    if (Ply_ReadOpcode(&peek, &op) && op == kPlyOpBeginStep)
        return 2;
    const char* c = s->cursor;
    const float direction = DirectionOf(player->team);
    for (;;) {
        op = ReadCommand(player, &c, ps->mirror, direction);
        if (op == -2) {
            RefuseCommand(s, ps, player->slot);
            return 4;
        }
        if (op == -1 || op == kPlyOpEndScript) {
            // ReadCommand stays in front of a 04, so the next execution meets the 04 and ends the
            // script in the regular way.
            s->cursor = c;
            return 4;
        }
        if (op == kPlyOpEndStep) {
            s->cursor = c;
            return 2;
        }
    }
}

// Returns the opcode that was executed, or -1 when nothing was. The cursor is advanced only after
// the handler has succeeded, so a refused command can still be shown in the log.
int32_t Ply_ExecNextCommand(SimPlayer* player, PlayState* ps)
{
    PlaySlot* s = Ply_GetSlot(player);
    // An ended script reads nothing more, whoever steers the player.
    if (!s || !s->cursor || s->state == kRoleEnded)
        return -1;
    const char* c = s->cursor;
    const float direction = OffenceDirection();
    if (!*c) {
        // The text ends without its 04: it ends here all the same.
        Log("Ply: play \"%s\" role %d: the script ends without 04\n", NameOf(ps->play), player->slot);
        // The handler is called directly because there is no 04 in the text to read. The slot's
        // cursor stays at the end of the text.
        s->state = kRoleRunning;
        PlyCmd_EndScript(player, &c, 1, ps->mirror, direction);
        return kPlyOpEndScript;
    }
    int32_t op = 0;
    if (!Ply_ReadOpcode(&c, &op)) {
        RefuseCommand(s, ps, player->slot);
        return -1;
    }
    const PlyOpcode& entry = g_PlyOpcodes[op];
    // Commands 01 to 04 only structure the script, so they leave the running command and its
    // deadline in place. Command 05 read at time 100 gets the deadline 112.
    if (op < kPlyOpBeginStep || op > kPlyOpEndScript) {
        s->command = op;
        s->deadline = g_SimTime + entry.timeLimit;
    }
    if (entry.handler) {
        // Set before the call and not after it, since a command that reports back at once would
        // otherwise have its ready state overwritten and the script would stall.
        s->state = kRoleRunning;
        // The command may report back (Ply_ContinueScript) before it returns.
        if (!entry.handler(player, &c, 1, ps->mirror, direction)) {
            RefuseCommand(s, ps, player->slot);
            return -1;
        }
        s->flags |= kPlaySlotStarted;
    }
    // The cursor stays in front of the 04, so any later read finds the end again instead of
    // running off into whatever follows.
    if (op != kPlyOpEndScript)
        s->cursor = c;
    return op;
}

// Runs a step up to its first real command within one call. With 03, 01, 11 at the cursor all
// three are executed; with 01, 11 the first test does nothing and two are. Without this each
// opening command would need a report of its own to go on.
void Ply_StartStepCommands(SimPlayer* player, PlayState* ps)
{
    PlaySlot* s = Ply_GetSlot(player);
    if (!s || Ply_GetPlayerStatus(player) == kRoleEnded)
        return;
    // Flags set by the previous step's commands, the must-finish one among them, end here. This
    // has to come before the new commands run, since they may set them again.
    s->flags &= kPlaySlotOwned | kPlaySlotStarted;
    int32_t r = Ply_ExecNextCommand(player, ps);
    if (r == kPlyOpSettings)
        r = Ply_ExecNextCommand(player, ps);
    if (r == kPlyOpBeginStep)
        Ply_ExecNextCommand(player, ps);
}

void Ply_RunNextCommand(SimPlayer* player, PlayState* ps)
{
    PlaySlot* s = Ply_GetSlot(player);
    const int32_t status = Ply_GetPlayerStatus(player);
    if (!s || status == kRoleDone || status == kRoleEnded)
        return;
    Ply_ExecNextCommand(player, ps);
    // The timer measures the time since the last command was started from here, so it is reset
    // after the execution.
    s->timer = 0.0f;
}

void Ply_DrawPracticeTargets(SimPlayer* player)
{
    const SimTeam* team = player ? player->team : nullptr;
    const PlayState* ps = team ? team->playState : nullptr;
    if (!ps || team != g_OffenseTeam || !ps->play || ps->state != kPlayStateRunning)
        return;
    const SimPlayer* a = Ply_GetKeyPlayerA(team);
    // Key player A is marked only while somebody else has the ball. The rest applies to the ball
    // holder alone: the floor spot of his command, or the mate he is to pass to.
    if (const float* at = a && !Holds(a) ? PositionOf(a) : nullptr)
        Ind_ShowPlayerTarget(at[0], at[2]);
    if (!Holds(player) || Ply_GetPlayerStatus(player) != kRoleRunning)
        return;
    switch (player->playCommand) {
    case 7: case 8: case 11: case 12: case 17: case 23:
        Ind_ShowFloorTarget(player->playTarget[0], player->playTarget[2]);
        break;
    case 22:
        if (const float* at = PositionOf(player->playMate))
            Ind_ShowPlayerTarget(at[0], at[2]);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The starter pass

int Tac_StarterNeedsBall(const SimTeam* team)
{
    const PlayState* ps = team ? team->playState : nullptr;
    if (!ps || !ps->play || (team->tactics && team->tactics->teamMode == 1) || Play_GetFlags(ps->play) >= 2)
        return 0;
    const int32_t role = Ply_GetStarterSlot(team, ps->play);
    const SimPlayer* starter = Sim_FindPlayerBySlot(team, role);
    SimPlayer* holder = BallHolder();
    if (!starter || starter == holder)
        return 0;
    // For a starter other than role 1 there must be a ball holder who is past the centre line by
    // more than kStarterFrontcourtDepth in the team's direction. The case without a holder further
    // down is therefore reached only with role 1 as starter.
    if (role != 1) {
        const float* at = PositionOf(holder);
        if (!at || DirectionOf(team) * at[2] <= kStarterFrontcourtDepth)
            return 0;
    }
    if (holder && Tac_RollBallHandlerStyle(holder) == 9 && Tac_GetNextStepKeyPlayer(team) == holder)
        return 0;
    if (Bhv_IsComingToBall(&starter->ent))
        return 0;
    // With nobody holding the ball, a pass already on its way to the starter needs no help, and
    // one to another player counts as if he held it. A loose ball answers yes.
    if (!holder) {
        const SimPlayer* receiver = g_SimBall && g_SimBall->state == kBallStatePass ? g_SimBall->passReceiver : nullptr;
        if (receiver == starter)
            return 0;
        if (!receiver)
            return 1;
        return Ply_IsSlotTaken(receiver) ? 0 : 1;
    }
    return Ply_IsSlotTaken(holder) ? 0 : 1;
}

void Tac_PassToStarter(SimTeam* team)
{
    const PlayState* ps = team ? team->playState : nullptr;
    if (!ps || !ps->play)
        return;
    SimPlayer* holder = BallHolder();
    // During a pass the receiver is treated as the holder, matching Tac_StarterNeedsBall. With a
    // loose ball there is nobody to pass and nothing happens.
    if (!holder && g_SimBall && g_SimBall->state == kBallStatePass)
        holder = g_SimBall->passReceiver;
    const int32_t role = Ply_GetStarterSlot(team, ps->play);
    SimPlayer* starter = Sim_FindPlayerBySlot(team, role);
    if (!holder || !starter || holder->slot == role)
        return;
    // A give-and-go with the starter, who comes to the ball when it asks him.
    if (Bhv_StartGiveAndGo(&holder->ent, &starter->ent, 0))
        Bhv_StartComeToBall(&starter->ent, &holder->ent);
}

SimPlayer* Tac_GetNextStepKeyPlayer(const SimTeam* team)
{
    const PlayState* ps = team ? team->playState : nullptr;
    // The last step has no successor, so the answer is null there. Branches are not considered:
    // the next step is the current one plus 1.
    if (!ps || !ps->play || ps->step + 1 > ps->stepCount)
        return nullptr;
    int32_t a = 0, b = 0;
    Ply_FindKeyRoles(team, ps->play, ps->step + 1, &a, &b, OffenceDirection());
    // Uses key role A even when the search as a whole failed, for example because no role B was
    // found.
    return a > 0 ? Sim_FindPlayerBySlot(team, a) : nullptr;
}

// ---------------------------------------------------------------------------
// Reading the script text

namespace {

// The next width characters as a NUL-terminated field, or false when the
// text ends first.
bool TakeField(const char** cursor, int width, char* out)
{
    // Tests each character before taking it, so a text that is too short is never read past its
    // NUL. The cursor moves only on success. out needs room for width + 1 characters.
    for (int i = 0; i < width; ++i) {
        if (!(*cursor)[i])
            return false;
        out[i] = (*cursor)[i];
    }
    out[width] = 0;
    *cursor += width;
    return true;
}

// A decimal integer field of 1..3 characters.
bool ReadInteger(const char** cursor, int width, int32_t* out)
{
    // Three characters and the NUL, hence the limit on width. The content is not checked for
    // digits here; only ReadCode insists on them.
    char field[4];
    if (!TakeField(cursor, width, field))
        return false;
    *out = Game_ParseInt(field);
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A two-digit code: both characters decimal digits.
bool ReadCode(const char** cursor, int32_t* out)
{
    const char* c = *cursor;
    // The first character is tested before the second, so a text of a single character is not read
    // beyond its end.
    if (!c[0] || !c[1] || !IsDigit(c[0]) || !IsDigit(c[1]))
        return false;
    *out = (c[0] - '0') * 10 + (c[1] - '0');
    *cursor += 2;
    return true;
}

enum class Waypoint { Read, None, Cut };

Waypoint ReadWaypoint(PlyPath* path)
{
    // Pinned at -1 once the waypoints are used up, so further calls keep answering None. With a
    // count of 2 the first two calls leave 1 and 0, and the third gives None.
    if (--path->remaining < 0) {
        path->remaining = -1;
        return Waypoint::None;
    }
    const char* c = path->cursor;
    int32_t speed = 0;
    // A waypoint is a two-character speed and a nine-character position, 11 characters in all. The
    // path's cursor moves only when both were read.
    if (!c || !Ply_ReadNumber2(&c, &speed) || !Ply_ReadPosition(&c, path->direction, path->mirror, path->position)) {
        path->remaining = -1;
        return Waypoint::Cut;
    }
    path->speed = Ply_Speed(speed);
    path->cursor = c;
    return Waypoint::Read;
}

} // namespace

int Ply_ReadOpcode(const char** cursor, int32_t* out)
{
    const char* c = *cursor;
    int32_t op = 0;
    // The limit protects the lookup in g_PlyOpcodes, which callers index without a further test.
    if (!ReadCode(&c, &op) || op >= kPlyOpcodeCount)
        return 0;
    *out = op;
    *cursor = c;
    return 1;
}

int Ply_ReadRole(const char** cursor, int32_t* out) { return ReadInteger(cursor, 1, out) ? 1 : 0; }

int Ply_ReadNumber2(const char** cursor, int32_t* out) { return ReadInteger(cursor, 2, out) ? 1 : 0; }

// Three characters in tenths, without a decimal point: 125 gives 12.5.
int Ply_ReadTime(const char** cursor, float* out)
{
    int32_t tenths = 0;
    if (!ReadInteger(cursor, 3, &tenths))
        return 0;
    *out = float(tenths) * 0.1f;
    return 1;
}

// Hundredths, so 75 gives 0.75, but -1 passes through as -1.0 and remains recognisable as a
// special value.
float Ply_Fraction(int32_t n2) { return n2 == -1 ? -1.0f : float(n2) * 0.01f; }

// Hundredths of full speed: 50 gives 0.5. A 0 means full speed and not standing still.
float Ply_Speed(int32_t n2) { return n2 == 0 ? 1.0f : float(n2) * 0.01f; }

// Reads x, z and a radius of three characters each, in feet. The cursor moves only when all three
// are there. Note that direction comes before mirror here, while Ply_ReadPath takes them the other
// way round; both are floats, so a mix-up compiles.
int Ply_ReadPosition(const char** cursor, float direction, float mirror, float* out)
{
    const char* c = *cursor;
    char x[4], z[4], r[4];
    if (!TakeField(&c, 3, x) || !TakeField(&c, 3, z) || !TakeField(&c, 3, r))
        return 0;
    *cursor = c;
    // Direction turns both axes and mirror only x. With direction -1 and mirror 1, x 010 and z -20
    // give -10 and +20 feet; with mirror -1 as well, x becomes +10 and z stays.
    float point[3] = {direction * mirror * Game_ParseFloat(x) * kPlyFoot, 0.0f,
                      direction * Game_ParseFloat(z) * kPlyFoot};
    Court_ClampPointToBounds(point, kCourtMargin);
    // out needs four floats, the last being the radius, which is neither turned nor clamped.
    if (out) {
        out[0] = point[0];
        out[1] = 0.0f;
        out[2] = point[2];
        out[3] = Game_ParseFloat(r) * kPlyFoot;
    }
    // Recorded once, then disarmed, so later positions, such as the further waypoints of a path,
    // do not replace the first one.
    if (g_PlyScan.noPosition) {
        g_PlyScan.position[0] = point[0];
        g_PlyScan.position[1] = 0.0f;
        g_PlyScan.position[2] = point[2];
        g_PlyScan.noPosition = 0;
    }
    return 1;
}

// The returned path already holds its first waypoint; Ply_NextWaypoint fetches the others from the
// script text, which must outlive the path. A count of 2 takes 2 + 2 * 11 = 24 characters. A count
// of 0 succeeds with no waypoint and a remaining count of -1.
int Ply_ReadPath(const char** cursor, float mirror, float direction, PlyPath* path)
{
    int32_t count = 0;
    const char* c = *cursor;
    if (!Ply_ReadNumber2(&c, &count))
        return 0;
    PlyPath p = {};
    p.remaining = count;
    p.total = count;
    p.mirror = mirror;
    p.direction = direction;
    p.cursor = c;
    if (ReadWaypoint(&p) == Waypoint::Cut)
        return 0;
    // A copy walks the rest so that the script goes on behind the path.
    PlyPath rest = p;
    Waypoint w;
    while ((w = ReadWaypoint(&rest)) == Waypoint::Read) {
    }
    // Checking all waypoints now means a path cut short is refused as a whole, before a player
    // sets out on it.
    if (w == Waypoint::Cut)
        return 0;
    if (path)
        *path = p;
    *cursor = rest.cursor;
    return 1;
}

// Past the last waypoint it returns 0 and the path keeps the position and speed of the last one
// read.
int Ply_NextWaypoint(PlyPath* path) { return path && ReadWaypoint(path) == Waypoint::Read ? 1 : 0; }

// Reads code after code up to kPlySettingsEnd. The cursor moves only if the whole list was
// readable, but handlers that ran before a bad code have already had their effect.
int Ply_ReadSettings(SimPlayer* player, const char** cursor, int setStored, int applyNow)
{
    const char* c = *cursor;
    for (;;) {
        int32_t code = 0;
        // Lists of the play data open with the empty code 00.
        if (!ReadCode(&c, &code) || code >= kPlySettingsCount)
            return 0;
        if (code == kPlySettingsEnd)
            break;
        const PlySettingHandler h = g_PlySettingHandlers[code];
        // A code without a handler has no argument and is passed over, which is how the opening 00
        // is skipped.
        if (h && !h(player, &c, setStored, applyNow))
            return 0;
    }
    *cursor = c;
    return 1;
}
