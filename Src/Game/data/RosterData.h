// Rosters: teams, players, conferences and the roster resource.
//
// Every team, player, arena and their texts live in one block, the 'ROST'
// chunk of the package "ROSTER" (roster.iff). The block is read into one heap
// buffer, its self-relative offsets are turned into pointers in place, and the
// whole program then works on the records inside it. The records below keep
// the block's exact layout; the rating, lineup and created-player modules of
// the roster share them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zkfile.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/data/DataTypes.h"
#include "Platform/ee/ee_memory.h"

// ---------------------------------------------------------------------------
// Counts

constexpr int kRosterTeamSlots = 340;          // block teams that own player slots
constexpr int kRosterCollegeTeams = 326;       // teams 326..339 are special squads
constexpr int kRosterPlayersPerTeam = 12;
constexpr int kRosterTeamPlayerSlots = kRosterTeamSlots * kRosterPlayersPerTeam;        // 4080
constexpr int kRosterCollegePlayerSlots = kRosterCollegeTeams * kRosterPlayersPerTeam;  // 3912
constexpr int kRosterCreatedFirstId = 5500;    // ids from here on are created players
constexpr int kRosterCreatedCount = 22;
constexpr int kRosterCustomTeamCount = 10;
constexpr int kRosterCustomTeamIdBase = 800;   // ids from here on are custom teams
constexpr int kRosterCustomTeamNameLength = 11;
constexpr int kRosterCustomPlayerCount = kRosterCustomTeamCount * kRosterMaxRoster;    // 180
constexpr int kRosterTeamFlagCount = 652;
constexpr int kRosterConferenceCount = 32;
constexpr int kPlayerPoolCapacity = 2500;
constexpr int kPlayerInjuryCount = 37;
constexpr int kSalaryTierCount = 64;
constexpr int kPlaybookListCapacity = kRosterTeamSlots + kRosterCustomTeamCount + 1;

// ---------------------------------------------------------------------------
// Records

struct ModelInstance;
struct PlayerGameRecord;   // the simulation's per-player record of a running game

// Rating bytes in record order (PlayerRecord::ratings).
enum PlayerRating : int {
    kRatingShotClose,
    kRatingShotMedium,
    kRatingShotThreePoint,
    kRatingShotFreeThrow,
    kRatingShotLayup,
    kRatingShotDunk,
    kRatingDunkRange,
    kRatingDunkStanding,
    kRatingHandleBall,
    kRatingPass,
    kRatingOffenseClutch,
    kRatingShootOrPass,
    kRatingLowPost,
    kRatingLowPostDefense,
    kRatingDefense,
    kRatingBlock,
    kRatingSteal,
    kRatingDefenseClutch,
    kRatingReboundOffense,
    kRatingReboundDefense,
    kRatingSpeed,
    kRatingStamina,
    kRatingEmotion,
    kRatingDurability,
    kRatingFouling,
    kRatingDefenseAwareness,
};

enum PlayerPosition : int {
    kPositionPointGuard,
    kPositionShootingGuard,
    kPositionSmallForward,
    kPositionPowerForward,
    kPositionCenter,
};

// Appearance bytes by record offset (PlayerRecord::appearance[offset - 81]).
constexpr int PlayerAppearanceIndex(int recordOffset) { return recordOffset - 81; }
constexpr int kAppearanceSkinColour = PlayerAppearanceIndex(90);   // also the name group

struct PlayerTextRecord {
    uint32_t word0;
    Ptr32<ZkWChar> text1;         // the one the presentation shows
    Ptr32<ZkWChar> text2;
};
static_assert(sizeof(PlayerTextRecord) == 12);

// One date of the multi-season mode's game calendar.
struct SeasonDateRecord {
    uint8_t flag;
    uint8_t team1;
    uint8_t team2;
    uint8_t month;                // 1..12
    uint8_t day;
    uint8_t year;                 // below 99: 2000 + year, else 1900 + year
    uint8_t unused6[2];
};
static_assert(sizeof(SeasonDateRecord) == 8);

// Player references are player indexes in the file and pointers in memory.
struct PlayerPool {
    uint32_t count;
    uint32_t savedCount;
    Ptr32<PlayerRecord> current[kPlayerPoolCapacity];
    Ptr32<PlayerRecord> saved[kPlayerPoolCapacity];
};
static_assert(sizeof(PlayerPool) == 20008);

// The header of the 'ROST' block; the arrays follow it.
struct RosterBlock {
    uint32_t playerCount;
    Ptr32<PlayerRecord> players;
    uint32_t templateCount;
    Ptr32<PlayerRecord> templates;    // 0..4 upper, 5..9 lower bounds by position
    uint32_t teamCount;
    Ptr32<TeamRecord> teams;
    uint32_t dateCount;
    Ptr32<SeasonDateRecord> dates;
    struct {
        uint32_t count;
        Ptr32<void> data;             // only relocated; the program never reads them
    } extra[3];
    uint32_t arenaCount;
    Ptr32<ArenaRecord> arenas;
    uint32_t textCount;
    Ptr32<PlayerTextRecord> texts;
    PlayerPool pool;
};
static_assert(sizeof(RosterBlock) == 20080);
static_assert(offsetof(RosterBlock, dates) == 28);
static_assert(offsetof(RosterBlock, extra) == 32);
static_assert(offsetof(RosterBlock, arenaCount) == 56);
static_assert(offsetof(RosterBlock, textCount) == 64);
static_assert(offsetof(RosterBlock, pool) == 72);
static_assert(offsetof(RosterBlock, pool) + offsetof(PlayerPool, saved) == 10080);

// A conference's teams in display order, ending with a value below 1.
struct ConferenceTeamOrder {
    int32_t conference;
    int32_t teams[15];
};
static_assert(sizeof(ConferenceTeamOrder) == 64);

struct PlaybookListEntry {
    Ptr32<const ZkWChar> name;
    Ptr32<const char> file;
    Ptr32<TeamRecord> team;        // none for the "General" entry
};
static_assert(sizeof(PlaybookListEntry) == 12);

// ---------------------------------------------------------------------------
// Module state

extern RosterBlock* g_RosterData;            // the loaded block, null when none
extern int32_t g_AllTeamsSelectable;         // nonzero: every team may be selected
extern int8_t g_RosterTeamAvailable[kRosterTeamFlagCount];   // positive: selectable

// Custom teams stay in the relocatable form while no block is loaded. A slot
// is in use when its selection name points at the slot's own name buffer.
extern TeamRecord g_RosterCustomTeams[kRosterCustomTeamCount];
extern ZkWChar g_RosterCustomTeamNames[kRosterCustomTeamCount][kRosterCustomTeamNameLength];
extern PlayerRecord g_RosterCustomPlayers[kRosterCustomPlayerCount];   // 18 per slot

// The created players' names: pair k belongs to player 5500 + k.
extern ZkWChar g_RosterCreatedFirstNames[kRosterCreatedCount][kRosterCreatedNameLength];
extern ZkWChar g_RosterCreatedLastNames[kRosterCreatedCount][kRosterCreatedNameLength];

// ---------------------------------------------------------------------------
// Loading and relocation

int Roster_Init();
void Roster_Shutdown();
ZkResPackage* Roster_GetLoadState();
int Roster_OnChunkRead(ZkFile* file, const ZkResChunkHeader* header);
void Roster_OnChunkReadDone(ZkFile* file, void* buffer, uint32_t result, void* user);
int Roster_OnChunkLoad(ZkResItem* item);
int Roster_OnChunkUnload();
void Roster_FixupPointers();
void Roster_UnfixPointers();

void Player_Fixup(PlayerRecord* player);
void Player_Unfix(PlayerRecord* player);
void Team_Fixup(TeamRecord* team);
void Team_Unfix(TeamRecord* team);
void ArenaRecord_Fixup(ArenaRecord* arena);
void ArenaRecord_Unfix(ArenaRecord* arena);
void TextRecord_Fixup(PlayerTextRecord* text);
void TextRecord_Unfix(PlayerTextRecord* text);
void PlayerPool_Fixup(PlayerPool* pool, PlayerRecord* players);
void PlayerPool_Unfix(PlayerPool* pool, PlayerRecord* players);
void Team_SaveLineups(TeamRecord* team);

// Checks a block in its relocatable form that occupies size bytes: counts,
// array offsets (inside the block, aligned, not overlapping), every pointer
// field of every record, the texts' terminators and the pool's indexes.
// Answers 1 when the block can be relocated and used safely.
int Roster_ValidateBlock(const void* block, uint32_t size);

// Installs a downloaded roster record of recordSize bytes (a chunk header and
// its item, whose data offset at byte 36 locates the block) over the loaded
// block. The copy is bounded by the record and by the loaded chunk buffer, and
// the new block is checked first: a bad record answers 0 and leaves the loaded
// roster as it was. Answers 1 once installed.
int Roster_InstallBlock(const void* record, uint32_t recordSize);

// ---------------------------------------------------------------------------
// Teams

int Roster_GetTeamCount();
TeamRecord* Roster_GetTeam(int index);
int Roster_GetTeamIndex(const TeamRecord* team);
TeamRecord* Roster_FindTeamById(int id);
int Roster_GetPlaybookTeamCount();
TeamRecord* Roster_GetPlaybookTeam(int index);
ArenaRecord* Roster_FindArenaById(int id);
int Roster_IsTeamSelectable(int index);
TeamRecord* Roster_GetNextSelectableTeam(const TeamRecord* team);
TeamRecord* Roster_GetPrevSelectableTeam(const TeamRecord* team);
TeamRecord* Roster_NextTeamInConference(const TeamRecord* team, int conference);
TeamRecord* Roster_PrevTeamInConference(const TeamRecord* team, int conference);
int Roster_StepConferenceOrder(int index, int conference, int forward);
const char* Roster_GetConferenceName(int conference);
int Roster_GetConferenceCount();
int Roster_NextConferenceWithTeams(int conference);
int Roster_PrevConferenceWithTeams(int conference);
void Roster_BuildAllLineups();
void Roster_ClearAllStats(int keepInjuries);
void Roster_ResetRosters(int addCreatedPlayers);
// Clears the season line of every roster and created player (and, unless
// kept, his injury) and the season record of every roster and custom team.
void Roster_ResetSeasonStats(int keepInjuries);
void Team_UpdatePayroll(TeamRecord* team);

// ---------------------------------------------------------------------------
// Players

PlayerRecord* Roster_FindPlayerById(int id);
TeamRecord* Roster_FindPlayerTeam(const PlayerRecord* player);
int Player_GetSalary(const PlayerRecord* player);
int Salary_GetTier(int amount);
const ZkWChar* Player_GetJerseyText(const PlayerRecord* player);
ZkWChar* Player_FormatJerseyText(const PlayerRecord* player, ZkWChar* buffer);
ZkWChar* Player_GetJerseyNumber(const PlayerRecord* player, ZkWChar* buffer);
int Player_GetPortraitId(const PlayerRecord* player);
const ZkWChar* Player_GetInjuryName(const PlayerRecord* player);

// ---------------------------------------------------------------------------
// Playbook list

void Playbook_BuildList();
PlaybookListEntry* Playbook_FindTeamEntry(const TeamRecord* team);
int Playbook_GetListCount();
PlaybookListEntry* Playbook_GetEntry(int index);
PlaybookListEntry* Playbook_NextEntry(const PlaybookListEntry* entry);
PlaybookListEntry* Playbook_PrevEntry(const PlaybookListEntry* entry);
const ZkWChar* Playbook_GetEntryName(const PlaybookListEntry* entry);
const char* Playbook_GetEntryFile(const PlaybookListEntry* entry);

// ---------------------------------------------------------------------------
// Dates

int Date_InDifferentWeeks(const SeasonDateRecord* date, const SeasonDateRecord* previous);

// ---------------------------------------------------------------------------
// From the ratings and lineups modules of the roster (the created-player
// module's operations are in RosterCreated.h)

void Player_ComputeRatingScales();
void Player_ClearStats(PlayerRecord* player, int keepInjuries, int keepCareer);
void Team_ComputeRatingScales();
int Team_BuildLineups(TeamRecord* team, int sortByRating);
int Team_RestoreRoster(TeamRecord* team);
void Team_RestoreLineups(TeamRecord* team);
void Team_ClearStats(TeamRecord* team);
void Team_ResetEditPoints();
