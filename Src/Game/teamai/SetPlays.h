// The set-play system: the running play of each team (PlayState, a PlaySlot
// per role), the role-script language with its command table, and the
// per-frame section "PLY SYS" that runs the play of the team in possession.
//
// A role is a lineup slot 1..5: the on-court player whose slot number is the
// role plays that role's script. A script is ASCII text of two-digit opcodes,
// each followed by fixed-width arguments; opcode 02 ends the role's part of a
// step, 04 ends the script. Script positions are in feet, court positions in
// cm.
#pragma once

#include <cstdint>

#include "Game/teamai/TeamAiServices.h"
#include "Game/teamai/TeamAiTypes.h"

struct PlaybookChunk;
struct PlayDefinition;
struct SimPlayer;
struct SimTeam;

constexpr int kPlyOpcodeCount = 27;         // opcodes 0..26
constexpr int kPlySettingsCount = 12;       // settings codes 0..11
constexpr float kPlyFoot = 30.48f;

// Opcodes the system itself gives a meaning.
enum : int32_t {
    kPlyOpNothing = 0,
    kPlyOpBeginStep = 1,
    kPlyOpEndStep = 2,
    kPlyOpSettings = 3,
    kPlyOpEndScript = 4,
};
constexpr int32_t kPlySettingsEnd = 11;

// PlayState::state
enum : int32_t {
    kPlayStateNone = 0,
    kPlayStateRunning = 1,
    kPlayStateStopped = 3,
    kPlayStateFinished = 4,
};

// PlayState::flags
constexpr uint32_t kPlayFlagHold = 0x1;      // the step-completion test is not made
constexpr uint32_t kPlayFlagAdvance = 0x10;  // go to the next step in the next update

// PlaySlot::state
enum : int32_t {
    kRoleFresh = 0,
    kRoleRunning = 1,
    kRoleDone = 2,          // done with the step (or dropped)
    kRoleEnded = 3,         // the script has ended
    kRoleFinished = 4,
    kRoleReady = 5,         // ready for the next command
};

constexpr uint32_t kPlaySlotStarted = 0x2;    // his commands of the step have been started
constexpr uint32_t kPlaySlotMustFinish = 0x4; // settings 07: the step waits for this role
constexpr uint32_t kPlaySlotFlag8 = 0x8;      // settings 08

// What a script read without being run has seen: the first position of the
// step and the key-role candidates.
struct PlyScanState {
    float position[3];
    int32_t noPosition;                 // 1 until the step's first position is read
    int32_t candidateA;
    int32_t candidateB;
};
extern PlyScanState g_PlyScan;

// A command: reads its arguments at *cursor (behind the opcode) and moves
// the cursor past them; with execute set it also acts for the player (null
// while a script is only read). 1, or 0 when the text ends inside the
// arguments or they hold a code outside the language.
typedef int (*PlyHandler)(SimPlayer* player, const char** cursor, int execute, float mirror, float direction);

struct PlyOpcode {
    uint32_t id;                        // not read
    PlyHandler handler;                 // null: the opcode does nothing
    float timeLimit;                    // s
};
extern const PlyOpcode g_PlyOpcodes[kPlyOpcodeCount];

// ---------------------------------------------------------------------------
// Lifecycle

// Where the refusals, skipped roles and clamps are reported (the game's
// debug print by default).
void Ply_SetLogFunction(int (*log)(const char* format, ...));

// ---------------------------------------------------------------------------
// Starting and stopping

// Starts the play for the team: 1, or 0 when the team, its play state or the
// play is missing or a script is not in the script language (refused, with
// a log line; the team's play state is left as it was).
int Ply_StartPlay(PlayDefinition* play, SimTeam* team, float mirror);

// 1 when every command of the script reads whole with an opcode 0..26 and
// settings codes 1..11 (and the empty code 00), up to its 04 or its end.
int Ply_CheckScript(const char* text);

// ---------------------------------------------------------------------------
// Queries and reports

// The receiver a pass of the player should go to, or null.
SimPlayer* Ply_GetPassReceiver(const SimPlayer* player);
int32_t Ply_GetStarterSlot(const SimTeam* team, const PlayDefinition* play);

// ---------------------------------------------------------------------------
// Steps and commands (the parts of the section)

void Ply_BeginStep(PlayState* ps);
int Ply_IsStepDone(PlayState* ps);
int Ply_KeyRolesInStatus(const PlayState* ps, int32_t want);
// Reads the rest of the player's step without running it: 2 at its 02 (or
// in front of a 01), 4 at the end of the script.
int Ply_SkipToStepEnd(SimPlayer* player, PlayState* ps);
// Runs the command at the role's cursor: its opcode, or -1 when nothing ran
// (no script, the script's end, a refused command).
int32_t Ply_ExecNextCommand(SimPlayer* player, PlayState* ps);
void Ply_StartStepCommands(SimPlayer* player, PlayState* ps);
void Ply_RunNextCommand(SimPlayer* player, PlayState* ps);
void Ply_DrawPracticeTargets(SimPlayer* player);

// ---------------------------------------------------------------------------
// Reading the script text

// Fixed-width fields: each answers 1 and moves the cursor past the field, or
// 0 (cursor unmoved) when the text ends inside it.
int Ply_ReadOpcode(const char** cursor, int32_t* out);   // 0 also for a code outside 0..26
int Ply_ReadRole(const char** cursor, int32_t* out);     // N1
int Ply_ReadNumber2(const char** cursor, int32_t* out);  // N2
int Ply_ReadTime(const char** cursor, float* out);       // N3 tenths, in s
// N2 as a fraction (-1 stays -1) and as a speed ("00" is full speed).
float Ply_Fraction(int32_t n2);
float Ply_Speed(int32_t n2);
// P: x = direction x mirror x X feet, z = direction x Z feet, r = R feet,
// clamped into the court shrunk by 60.96 cm; the first position of a scanned
// step goes to the scan record.
int Ply_ReadPosition(const char** cursor, float direction, float mirror, float* out);
// PATH: the count, then the first waypoint read into the path and the cursor
// moved behind the last one.
int Ply_ReadPath(const char** cursor, float mirror, float direction, PlyPath* path);
// The next waypoint (N2 speed, P) into the path: 0 when none is left.
int Ply_NextWaypoint(PlyPath* path);
// A settings list up to its code 11 (codes 1..10, and 00, which does nothing).
int Ply_ReadSettings(SimPlayer* player, const char** cursor, int setStored, int applyNow);
