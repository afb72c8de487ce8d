// Play data: the offensive plays built from the common play-data package
// ("PLIMPLAYS" from "PlimPB.iff"), their branch lists, and the animated play
// diagram of the playbook screens.
//
// The package's first item is the member archive: members of a name (8-bit,
// NUL-terminated, the play name and ".kpl"), a little-endian u32 size and
// that many bytes of data, one after another without alignment. A member's
// data holds the 56 header bytes of the play, a u32 count of role scripts,
// each a u32 length and that many bytes (the text and its NUL), and
// optionally "BRCH", a u32 section size, a u32 branch count and the branch
// records of four u32 (key, value, kind, argument) after the count.
//
// Role scripts are ASCII digit streams read in fixed-width decimal fields;
// every script ends with the token "04".
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_list.h"
#include "Platform/ee/ee_memory.h"

struct PlayBranch;

constexpr int kPlayRoleCount = 5;
constexpr int kPlayHeaderSize = 56;

// A play the set-play system runs (68 bytes, heap). The playbooks' own play
// records in their 'PLAY' chunks share the layout.
struct PlayDefinition {
    Ptr32<char> name;
    uint32_t header[5];               // step count in byte 0 of header[0]; flags in header[1] (0x100 repeat)
    Ptr32<char> roles[kPlayRoleCount];
    uint16_t uses16[2];               // usage counters
    uint32_t uses32[2];
    Ptr32<PlayBranch> branchHead;
    Ptr32<PlayBranch> branchTail;
    Ptr32<PlayDefinition> next;       // the list of built definitions
};
static_assert(sizeof(PlayDefinition) == 68);
static_assert(offsetof(PlayDefinition, roles) == 24);
static_assert(offsetof(PlayDefinition, uses16) == 44);
static_assert(offsetof(PlayDefinition, uses32) == 48);
static_assert(offsetof(PlayDefinition, branchHead) == 56);
static_assert(offsetof(PlayDefinition, next) == 64);

// The header words the team AI reads: the step count (low byte of the
// first), the flags (0x1..0x10 play-call situations, 0x20 and up ordinary
// plays, 0x100 repeat), the play type (1..4), the featured role (the lineup
// slot the play is written for) and the starting ball-handler role.
constexpr uint32_t kPlayFlagRepeat = 0x100;
inline int32_t Play_GetStepCount(const PlayDefinition* d) { return d ? int32_t(d->header[0] & 0xFF) : 0; }
inline uint32_t Play_GetFlags(const PlayDefinition* d) { return d ? d->header[1] : 0; }
inline int32_t Play_GetType(const PlayDefinition* d) { return d ? int32_t(d->header[2]) : 0; }
inline int32_t Play_GetFeaturedRole(const PlayDefinition* d) { return d ? int32_t(d->header[3]) : 0; }
inline int32_t Play_GetStarterRole(const PlayDefinition* d) { return d ? int32_t(d->header[4]) : 0; }

struct PlayBranch {
    uint32_t key;
    uint32_t value;
    uint32_t kind;                    // 1: taken when the ball holder has the role in argument
    uint32_t argument;
    Ptr32<PlayBranch> next;
};
static_assert(sizeof(PlayBranch) == 20);
static_assert(offsetof(PlayBranch, next) == 16);

// The built definitions in the order they were built; a definition's branches
// in the order they were added.
using PlayDefinitionList = ZkListLink<&PlayDefinition::next>;
using PlayBranchList = ZkListLink<&PlayBranch::next>;

// While set (the offensive playbook screen shows every play) the built
// definitions survive playbook loads and unloads.
extern int32_t g_PlaybookEditActive;

// Loads the play-data package and waits for it: with withLoadingFrames the
// game's loading frames run meanwhile, else the front end's loading screen.
// The archive is then set when the package's first item holds one.
void Playbook_LoadPlayData(int withLoadingFrames);
void Playbook_UnloadPlayData();
// The loaded member archive and its size, or null.
const uint8_t* Playbook_GetPlayArchive(uint32_t* size);

// Builds the definition of a play from its member (name + ".kpl", the case of
// letters aside) and appends it to the list of built definitions; null when
// no archive is loaded, no member has the name, the member is cut short or
// memory runs out.
PlayDefinition* Playbook_BuildPlay(const char* playName);
// Called when a playbook chunk is fixed; the built definitions stay listed
// (and are freed by Playbook_FreePlays) so that none is lost while a bound
// playbook still points at it.
void Playbook_ResetPlayList();
// Unless g_PlaybookEditActive is set: frees every built definition (name,
// scripts, branches, object) and empties the list.
void Playbook_FreePlays();
int Playbook_GetBuiltPlayCount();

// The definition when it is one of the built ones, else null.
PlayDefinition* Play_IsValid(const PlayDefinition* definition);

// Branches: appended at the tail; the kind and argument setters change the
// last appended branch.
void Play_AddBranch(PlayDefinition* definition, uint32_t key, uint32_t value);
void Play_SetBranchKind(PlayDefinition* definition, uint32_t kind);
void Play_SetBranchValue(PlayDefinition* definition, uint32_t argument);
void Play_ClearBranches(PlayDefinition* definition);
void Play_FreeBranches(PlayDefinition* definition);
// The first branch with the key (null for a negative key or none), and the
// next one with the same key after it; each remembers what it found.
PlayBranch* Play_FindBranch(PlayDefinition* definition, int32_t key);
PlayBranch* Play_FindNextBranch();

// The set-play role of the ball's holder when he is an on-court player:
// answers 1 with the role, or 0 (no holder, or not an on-court player). The
// simulation installs it; none installed, no branch condition is met.
typedef int (*PlayBallHolderRoleQuery)(uint32_t* role);
void Play_SetBallHolderRoleQuery(PlayBallHolderRoleQuery query);
// 1 when the branch is of kind 1 and the ball holder's set-play role equals
// its argument.
int Play_IsBranchConditionMet(const PlayBranch* branch);

// ---------------------------------------------------------------------------
// The play diagram: five dots walk along their role scripts, segment by
// segment in lockstep, and the ball (slot 5) follows the passes; at the end
// the ball flies to the basket and the play starts over.

constexpr int kPlayDiagramSlots = 6;         // five players and the ball
constexpr int kPlayDiagramBall = 5;
constexpr int kPlayDiagramPoints = 12;

struct PlayDiagramPoint {
    float x;
    float y;
};

// Selects the first built definition whose name begins with the given name
// (the case of letters aside; none when no name matches); null keeps the
// selection. Then every script restarts.
void PlayDiagram_SelectPlay(const char* playName);
const PlayDefinition* PlayDiagram_GetSelectedPlay();
// One frame of the diagram for a slot 0..5; *position gets the dot to draw.
void PlayDiagram_Update(int slot, PlayDiagramPoint* position);
// One step of a dot toward its target: 1 while moving, 0 on arrival.
int PlayDiagram_StepTowardTarget(PlayDiagramPoint* position, const PlayDiagramPoint* target,
                                 const PlayDiagramPoint* velocity);
// 0 running, 1 play over, 2 the shot in flight.
int PlayDiagram_GetEndState();
int PlayDiagram_GetBallHolder();
