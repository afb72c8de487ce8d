/*
 * Loads, runs and tears down one game as a screen on the game-flow stack, whose load, update, draw
 * and unload events call the functions here. Loading copies both teams, their players and the
 * arena into static storage, packs the roster into two buffers and then unloads the roster
 * package. During the game the settings and getters name those copies. Unloading reads the package
 * again, unpacks the buffers over it and carries statistics, lineups and the result back.
 * Game_AllocLoadBuffers has to run before the first game, because packing does nothing without its
 * buffers.
 */
#include "Game/core/GameLifecycle.h"

#include <cstddef>

#include "Game/ai/Legacy/CareerCoach.h"
#include "Game/ai/Legacy/GameCareer.h"
#include "Game/ai/Legacy/LegacyServices.h"
#include "Game/ai/Legacy/Mode.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/career_screens/CareerScreenServices.h"
#include "Game/ai/Legacy/Records.h"
#include "Game/ai/Legacy/Tourney.h"
#include "Game/anim/GameModels.h"
#include "Game/anim/ModelBuild.h"
#include "Game/anim/KAnim.h"
#include "Game/anim/PlayerLooks.h"
#include "Game/anim/RefereeModels.h"
#include "Game/arena/Arena.h"
#include "Game/arena/ArenaTypes.h"
#include "Game/arena/Cine.h"
#include "Game/arena/Crowd.h"
#include "Game/arena/Figures.h"
#include "Game/arena/Arena.h"
#include "Game/arena/GameArena.h"
#include "Game/arena/LightGroup.h"
#include "Game/arena/Stadium.h"
#include "Game/audio/Audio.h"
#include "Game/audio/AudioServices.h"
#include "Game/audio/CrowdState.h"
#include "Game/audio/GameAudio.h"
#include "Game/audio/Music.h"
#include "Game/audio/SndCrowd.h"
#include "Game/camera/CameraServices.h"
#include "Game/camera/GameCamera.h"
#include "Game/camera/Telestrator.h"
#include "Game/core/GameFlow.h"
#include "Game/core/GameFrames.h"
#include "Game/core/GameMain.h"
#include "Game/core/GameOptions.h"
#include "Game/core/GamePresets.h"
#include "Game/core/Input.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmath.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Game/core/zksprintf.h"
#include "Game/core/zkstring.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/NameGen.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterCreated.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/SaveImage.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkview.h"
#include "Game/moves/Moves.h"
#include "Game/online/GameOnline.h"
#include "Game/online/Online.h"
#include "Game/online/OnlineServices.h"
#include "Game/online/OnlineTimer.h"
#include "Game/presentation/GamePresentation.h"
#include "Game/presentation/Hud.h"
#include "Game/presentation/SeasonHelpers.h"
#include "Game/presentation/Overlay.h"
#include "Game/screens/FrontEnd.h"
#include "Game/screens/FrontEndState.h"
#include "Game/screens/HostGame.h"
#include "Game/screens/InGameScreens.h"
#include "Game/screens/Portrait.h"
#include "Game/screens/ShPauseHosts.h"
#include "Game/screens/ScreenServices.h"
#include "Game/screens/ShMatchupIntro.h"
#include "Game/screens/ShTitle.h"
#include "Game/screens/ShControllerSelect.h"
#include "Game/shell/GameShell.h"
#include "Game/shell/Shell.h"
#include "Game/shell/ShellMessageBox.h"
#include "Game/shell/ShellServices.h"
#include "Game/shell/ShellStack.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameTrace.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"
#include "Platform/host/host_game.h"

// ---------------------------------------------------------------------------
// State

GameRunState g_GameRunState = kGameRunOver;
// Passed to Sim_UpdateFrame on each simulated frame. It becomes kSimModePeriodBreak when a period
// or the game ends and stays so until Game_SetSimMode or the next load changes it.
SimUpdateMode g_GameEndState = kSimModeNormal;
// Once set by the reconnect prompt, missing controllers no longer open a message box; the next
// Game_LoadGame clears it.
int32_t g_GameReconnectTimedOut = 0;
// Set when the run state opens the pause menu, as opposed to a player pressing Start.
int32_t g_PauseForced = 0;
int32_t g_PauseForcedPort = 0;
// Cleared just before the roster package is unloaded for a game and set once it has been loaded
// again.
int32_t g_GameRosterLoaded = 0;
// Eye position and heading of the last view that went through Game_SetupWorldView.
float g_GameCameraPosition[3] = {};
uint16_t g_GameCameraHeading = 0;
int32_t g_GameFrozen = 0;
int32_t g_GameSliderEditorOn = 0;
int32_t g_GameSoundDebug = 0;
SideStrategySettings g_SideStrategySettings;

namespace {

constexpr int kRosterTeams = 340;
// One past the last roster index, 339, so the generic files such as s340.iff do not clash with a
// roster team's number.
constexpr int kGenericTeam = 340;
constexpr int kFileNameSize = 32;
constexpr int32_t kStartButton = 0x0008;
constexpr int32_t kSelectButton = 0x0001;
constexpr float kReconnectSeconds = 30.0f;
// Eighteen members of GameSettings plus the game speed and the half length.
constexpr int kSettingsBackupCount = 20;

// The private texts of a side: a team's text fields and each player's names,
// so that the roster package can be unloaded during the game.
struct GameSideTexts {
    ZkWChar teamWide[3][kGameTeamTextLength + 1];     // name, selection name, second name
    char teamNarrow[4][kGameTeamTextLength + 1];      // playbook file, short name, coach names
    // Indexed like the player copies: the player at place 3 of a side has his names in row 3.
    ZkWChar firstNames[kGamePlayersPerSide][kGamePlayerNameLength + 1];
    ZkWChar lastNames[kGamePlayersPerSide][kGamePlayerNameLength + 1];
};

// The records in this block point at texts and players inside the same block, so a plain memory
// copy of it elsewhere would still lead back here.
struct GameBlock {
    TeamRecord home;
    TeamRecord away;
    PlayerRecord homePlayers[kGamePlayersPerSide];
    PlayerRecord awayPlayers[kGamePlayersPerSide];
    GameSideTexts texts[2];
    // Three words per entry, set to 1, the entry's number from 1, and 0 on loading, and to zeros
    // on unloading.
    int32_t sideEntries[2][kGameSideEntries][3];
};

// What a fresh read of the roster package would lose for a team: its lineup words and its season
// wins and losses.
struct SavedTeamData {
    uint16_t lineupWords[kGameLineupWords];
    uint16_t wins;
    uint16_t losses;
};
// The saved words are copied from the start of the lineups field by count, not by the field's
// size, so this holds the copy inside the team record.
static_assert(offsetof(TeamRecord, lineups) + sizeof(uint16_t) * kGameLineupWords <=
              sizeof(TeamRecord));

GameBlock s_block;
// Only this many entries at the front of each side's player array are filled; the searches and
// walks below stop there.
int s_playerCount[2];                 // player copies per side
// Kept as ids because the addresses of the roster records do not outlive the unloading of the
// package. A side without a source team has -1.
int32_t s_homeTeamId = -1;            // the roster teams of the game
int32_t s_awayTeamId = -1;
char s_arenaFile[kFileNameSize];
char s_awayTeamFile[kFileNameSize];
char s_homeTeamFile[kFileNameSize];
char s_homePlaybookFile[kFileNameSize];
char s_awayPlaybookFile[kFileNameSize];
// Buffer 0 takes the player bodies and buffer 1 the stat lines.
uint8_t* s_loadBuffers[2];
SavedTeamData s_savedTeams[kGameSavedTeamCount];
ArenaRecord s_arenaCopy;
ZkWChar s_arenaName[kGameTeamTextLength + 1];
ZkWChar s_arenaSubtitle[kGameTeamTextLength + 1];
char s_arenaPackage[kGameTeamTextLength + 1];
float s_lightLevel = kGameDefaultLightLevel;
int32_t s_inProgress = 0;
// Counts enters that still wait for their leave; the pause and resume events fire only when it
// goes from 0 to 1 and back.
int32_t s_pauseNesting = 0;
// Tells the message box callback which controller is missing, since the callback receives nothing
// but the box.
int32_t s_unpluggedController = -1;
int32_t s_lastGameCompleted = 0;
int32_t s_settingsBackup[kSettingsBackupCount];
// Starts as white ambient light of intensity 1 with no directional lights; others can write to it
// through Game_GetArenaLightRecord.
LIGHT_GROUP s_worldLights = {{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0, {}};

// The loader gets these records by address and unloading goes by name later, in another function,
// so they need static storage.
ZkResPackage s_streamPackage;
ZkResPackage s_linesPackage;
ZkResPackage s_playersPackage;
ZkResPackage s_teamsPackage;
ZkResPackage s_paPlayersPackage;
ZkResPackage s_chatterPackage;
ZkResPackage s_crowdAudioPackage;
ZkResPackage s_loadHomeImagePackage;
ZkResPackage s_loadAwayImagePackage;
ZkResPackage s_crowdAnimPackage;
ZkResPackage s_awayPackage;
ZkResPackage s_homePackage;
ZkResPackage s_gameDataPackage;
ZkResPackage s_playbookHomePackage;
ZkResPackage s_playbookAwayPackage;
ZkResPackage s_directorPackage;
ZkResPackage s_stadiumPackage;
ZkResPackage s_jumboVideoPackage;

int GameType() { return g_GameSettings.GameType; }
bool IsPractice() { return GameType() == kGameTypePractice; }
bool IsGymRat() { return GameType() == kGameTypeRidOva; }

// Side 0 is home and everything else is away; the per-side arrays in this file use the same order.
TeamRecord* SideTeam(int side) { return side ? &s_block.away : &s_block.home; }
PlayerRecord* SidePlayers(int side) { return side ? s_block.awayPlayers : s_block.homePlayers; }

// A copy of at most `length` characters; null stays null.
ZkWChar* CopyWide(ZkWChar* slot, const ZkWChar* text, int length)
{
    if (!text)
        return nullptr;
    // The slot has room for length + 1 characters and is cleared first, so a text cut at the limit
    // still ends in a null.
    ZkMem_Set(slot, 0, sizeof(ZkWChar) * size_t(length + 1));
    ZkWString_CopyMax(slot, text, length);
    return slot;
}

char* CopyNarrow(char* slot, const char* text, int length)
{
    if (!text)
        return nullptr;
    ZkMem_Set(slot, 0, size_t(length + 1));
    ZkString_CopyMax(slot, text, length);
    return slot;
}

// Answers by really opening the file and closing it again.
bool FileExists(const char* path)
{
    ZkFile file;
    ZkMem_Set(&file, 0, sizeof file);
    if (!ZkFile_Open(&file, path))
        return false;
    ZkFile_Close(&file);
    return true;
}

// With a null or empty name nothing is loaded, which is how a side without a playbook gets through
// the load.
void LoadIfNamed(const char* name, const char* file, ZkResPackage* package)
{
    if (file && file[0])
        ZkRes_LoadPackage(name, file, package, nullptr, nullptr);
}

uint32_t FreeHeap() { return ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()); }

// ---------------------------------------------------------------------------
// The game block

void CopyTeamIntoBlock(int side, const TeamRecord* source)
{
    TeamRecord* team = SideTeam(side);
    GameSideTexts& texts = s_block.texts[side];
    // The plain copy brings the source's pointers along, so the text pointers are replaced below.
    // The roster pointers keep leading to the source players until CopyPlayersIntoBlock has read
    // them.
    ZkMem_Copy(team, source, sizeof(TeamRecord));
    team->name = CopyWide(texts.teamWide[0], source->name, kGameTeamTextLength);
    team->selectName = CopyWide(texts.teamWide[1], source->selectName, kGameTeamTextLength);
    team->name2 = CopyWide(texts.teamWide[2], source->name2, kGameTeamTextLength);
    team->playbookFile = CopyNarrow(texts.teamNarrow[0], source->playbookFile, kGameTeamTextLength);
    team->shortName = CopyNarrow(texts.teamNarrow[1], source->shortName, kGameTeamTextLength);
    team->coachFirstName = CopyNarrow(texts.teamNarrow[2], source->coachFirstName, kGameTeamTextLength);
    team->coachLastName = CopyNarrow(texts.teamNarrow[3], source->coachLastName, kGameTeamTextLength);
    // Nothing of the roster package may be referenced once it is gone.
    team->pointer24 = nullptr;
    team->pointer208 = nullptr;
}

// Needs CopyTeamIntoBlock first: it finds the source players through the roster pointers that the
// team copy still shares with the roster package.
void CopyPlayersIntoBlock(int side)
{
    TeamRecord* team = SideTeam(side);
    PlayerRecord* copies = SidePlayers(side);
    GameSideTexts& texts = s_block.texts[side];
    const int type = GameType();
    // In these four game types everyone starts uninjured. Only the copies change; the roster's own
    // records keep their injuries.
    const bool clearInjuries = type == kGameTypeExhibition || type == kGameTypePractice ||
                               type == kGameTypeDemo || type == kGameTypeRidOva;
    int count = Team_GetActivePlayerCount(team);
    if (count > kGamePlayersPerSide)
        count = kGamePlayersPerSide;
    int copied = 0;
    for (int i = 0; i < count; ++i) {
        const PlayerRecord* source = team->roster[i];
        // The first empty place ends the list: with a null at index 5 and a count of 12, five
        // players are copied.
        if (!source)
            break;
        PlayerRecord* copy = &copies[copied];
        ZkMem_Copy(copy, source, sizeof(PlayerRecord));
        copy->firstName = CopyWide(texts.firstNames[copied], source->firstName, kGamePlayerNameLength);
        copy->lastName = CopyWide(texts.lastNames[copied], source->lastName, kGamePlayerNameLength);
        copy->gameRecord = nullptr;
        copy->pointer28 = nullptr;
        copy->pointer32 = nullptr;
        if (clearInjuries) {
            copy->injuryType = 0;
            copy->injuryDuration = 0;
        }
        ++copied;
    }
    // The copy's lists name the player copies only.
    for (int i = 0; i < kRosterMaxRoster; ++i) {
        // Runs over the whole list and not just the count. With 12 players copied, the entries
        // from 12 up become null rather than pointing on into the package that is about to go.
        team->roster[i] = i < copied ? &copies[i] : nullptr;
        team->savedRoster[i] = i < copied ? &copies[i] : nullptr;
    }
    team->rosterCount = uint16_t(copied);
    team->savedRosterCount = uint16_t(copied);
    s_playerCount[side] = copied;
}

// Without an arena the copy stays all zero. Text pointers are redirected to this file's own
// buffers and the remaining pointers cleared, as for the teams.
void CopyArena(const ArenaRecord* arena)
{
    ZkMem_Set(&s_arenaCopy, 0, sizeof s_arenaCopy);
    if (!arena)
        return;
    ZkMem_Copy(&s_arenaCopy, arena, sizeof s_arenaCopy);
    s_arenaCopy.name = CopyWide(s_arenaName, arena->name, kGameTeamTextLength);
    s_arenaCopy.subtitle = CopyWide(s_arenaSubtitle, arena->subtitle, kGameTeamTextLength);
    s_arenaCopy.stadiumPackage = CopyNarrow(s_arenaPackage, arena->stadiumPackage, kGameTeamTextLength);
    s_arenaCopy.pointer8 = nullptr;
    s_arenaCopy.pointer16 = nullptr;
    s_arenaCopy.pointer24 = nullptr;
}

// ---------------------------------------------------------------------------
// The rosters while a game runs

void PackRosters()
{
    uint32_t bodySize = 0;
    uint32_t lineSize = 0;
    // Each slot is stored at its number times the record size: slot 100 has its body at byte 4,700
    // and its stat line at byte 2,000.
    uint8_t* bodies = Game_GetLoadBuffer(0, &bodySize);
    uint8_t* lines = Game_GetLoadBuffer(1, &lineSize);
    // With either buffer missing nothing is packed, and UnpackRosters makes the same test, so the
    // reloaded roster then keeps the values of its file.
    if (!bodies || !lines)
        return;
    for (int i = 0; i < kGameLoadPlayerSlots; ++i) {
        Save_PackPlayerBody(i, bodies + uint32_t(i) * kSavePlayerBodySize);
        Save_PackStatLine(i, lines + uint32_t(i) * kSaveStatLineSize);
    }
}

// Reads back by slot number what PackRosters wrote, so it relies on the reloaded package having
// its players in the same slots.
void UnpackRosters()
{
    uint32_t bodySize = 0;
    uint32_t lineSize = 0;
    const uint8_t* bodies = Game_GetLoadBuffer(0, &bodySize);
    const uint8_t* lines = Game_GetLoadBuffer(1, &lineSize);
    if (!bodies || !lines)
        return;
    for (int i = 0; i < kGameLoadPlayerSlots; ++i) {
        Save_UnpackPlayerBody(i, bodies + uint32_t(i) * kSavePlayerBodySize);
        Save_UnpackStatLine(i, lines + uint32_t(i) * kSaveStatLineSize);
    }
}

void SaveTeams()
{
    for (int t = 0; t < kGameSavedTeamCount; ++t) {
        SavedTeamData& saved = s_savedTeams[t];
        const TeamRecord* team = Roster_GetTeam(t);
        if (!team) {
            // Zeroed so that no lineup or record from an earlier game is left in the entry.
            ZkMem_Set(&saved, 0, sizeof saved);
            continue;
        }
        ZkMem_Copy(saved.lineupWords, team->lineups, sizeof saved.lineupWords);
        saved.wins = team->seasonStats.counters[TeamStatLine::kWins];
        saved.losses = team->seasonStats.counters[TeamStatLine::kLosses];
    }
}

// Goes by team index, as SaveTeams did. The lineups are rebuilt only after their words are back.
void RestoreTeams()
{
    for (int t = 0; t < kGameSavedTeamCount; ++t) {
        TeamRecord* team = Roster_GetTeam(t);
        if (!team)
            continue;
        const SavedTeamData& saved = s_savedTeams[t];
        ZkMem_Copy(team->lineups, saved.lineupWords, sizeof saved.lineupWords);
        team->seasonStats.counters[TeamStatLine::kWins] = saved.wins;
        team->seasonStats.counters[TeamStatLine::kLosses] = saved.losses;
        Team_BuildLineups(team, 0);
    }
}

// The game's lineups go back to the roster teams they were taken from.
void CopyGameLineupsBack()
{
    // Must follow RestoreTeams, which writes the lineups from before the game and would undo this
    // copy. A side whose team is not found is skipped.
    const int32_t ids[2] = {s_homeTeamId, s_awayTeamId};
    for (int side = 0; side < 2; ++side) {
        TeamRecord* team = Roster_FindTeamById(ids[side]);
        if (team)
            ZkMem_Copy(team->lineups, SideTeam(side)->lineups, sizeof team->lineups);
    }
}

// Asked once at the start of the teardown and again after Sim_ShutdownGame, so the saved clock,
// the period and the scores have to outlast the simulation's shutdown.
bool GameCountsAsCompleted()
{
    const bool clockOut = g_SavedGameClock <= 0.0f;
    // With the challenge on and the clock out in period 3, 51 to 50 counts as completed and 50 to
    // 50 does not. In later periods the clock alone decides.
    if (g_ChallengeEnabled && g_SimPeriod >= 3) {
        if (g_SimPeriod == 3)
            return clockOut && g_TeamGameStates[0].Score != g_TeamGameStates[1].Score;
        return clockOut;
    }
    // Challenge games before period 3 also arrive here, and the period test turns them down.
    return REF_IsGameDecided() && clockOut && g_SimPeriod >= 3;
}

// Takes the scores from the simulation's team states, where index 0 is home, and the team ids from
// those kept at loading, since the settings are not yet pointed back at the roster.
void RecordCompletedGame()
{
    const int home = s_homeTeamId;
    const int away = s_awayTeamId;
    const int homeScore = g_TeamGameStates[0].Score;
    const int awayScore = g_TeamGameStates[1].Score;
    Season_RecordGameResult(home, away, homeScore, awayScore);
    if (Tourney_IsRunning())
        Tourney_RecordSlotResult(home, away, homeScore, awayScore);
    // The same modes as in StrategyModeActive.
    const int mode = FrontEnd_GetGameMode();
    if ((mode >= 2 && mode <= 4) || mode == 11)
        Tourney_RecordPlayedGame();
    if (FrontEnd_IsSpecialGame())
        FrontEnd_SetSpecialGamePlayed(1);
}

// In the season and legacy modes teams 338 and 339 hold the player slots
// 4,056 to 4,079, twelve each in order.
void RepointSpecialSquads()
{
    for (int k = 0; k < 2; ++k) {
        TeamRecord* team = Roster_GetTeam(338 + k);
        if (!team)
            continue;
        // Team 339 has k = 1, so its player at index 2 is slot 4056 + 12 + 2 = 4070.
        for (int i = 0; i < kRosterPlayersPerTeam; ++i)
            team->roster[i] = Save_GetSlotPlayer(4056 + k * kRosterPlayersPerTeam + i);
    }
    // Done after the squads have their new players, so that the rebuilt lineups of teams 338 and
    // 339 are made from them.
    for (int t = 326; t < kRosterTeams; ++t)
        if (TeamRecord* team = Roster_GetTeam(t))
            Team_BuildLineups(team, 1);
}

// ---------------------------------------------------------------------------
// Side strategy settings

bool StrategyModeActive()
{
    // Guards loading, storing and saving alike: in other modes the profiles are neither read nor
    // written.
    const int mode = FrontEnd_GetGameMode();
    return (mode >= 2 && mode <= 4) || mode == 11;
}

// Record A holds a profile's ten values: seven integers, then three floats.
void StrategyToProfile(int side, uint8_t* record)
{
    // The settings are grouped by value and then by side, so one side's values are not contiguous
    // and go over one at a time. Integers fill bytes 0 to 27 and floats 28 to 39: the third float
    // lands at 28 + 8 = 36.
    for (int k = 0; k < 7; ++k)
        ZkMem_Copy(record + 4 * k, &g_SideStrategySettings.ints[k][side], 4);
    for (int k = 0; k < 3; ++k)
        ZkMem_Copy(record + 28 + 4 * k, &g_SideStrategySettings.floats[k][side], 4);
}

void ProfileToStrategy(int side, const uint8_t* record)
{
    for (int k = 0; k < 7; ++k)
        ZkMem_Copy(&g_SideStrategySettings.ints[k][side], record + 4 * k, 4);
    for (int k = 0; k < 3; ++k)
        ZkMem_Copy(&g_SideStrategySettings.floats[k][side], record + 28 + 4 * k, 4);
    // The values come from a profile and may be out of range, so they are limited before the game
    // uses them. The call takes the settings of both sides.
    Settings_ClampStrategy(&g_SideStrategySettings);
}

// The side the profile's team plays on in this game, or -1.
int ProfileSide(int user)
{
    // Compares with the ids in the game block, so the teams must have been copied already. If both
    // sides are the same team, the profile gets the home side.
    const int team = FrontEnd_GetUserTeam(user);
    if (team < 0)
        return -1;
    if (team == s_block.home.id)
        return 0;
    if (team == s_block.away.id)
        return 1;
    return -1;
}

void StoreName(char* dst, const char* name)
{
    // Clearing the whole field removes the tail of a longer earlier name and keeps the last
    // character null. A null name stores an empty one.
    ZkMem_Set(dst, 0, kPlaybookNameLength);
    if (name)
        ZkString_CopyMax(dst, name, kPlaybookNameLength - 1);
}

// ---------------------------------------------------------------------------
// Screens

const GameFlowAction kLoadGameActions[] = {
    {kFlowCallVoid, nullptr, nullptr, Game_LoadGame, nullptr, nullptr, nullptr, 0, nullptr},
    {kFlowActionEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};
const GameFlowAction kDeinitGameActions[] = {
    {kFlowCallVoid, nullptr, nullptr, Game_DeinitGame, nullptr, nullptr, nullptr, 0, nullptr},
    {kFlowActionEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};
// Unlike the other three, the update receives the stack, because it pushes the pause screens and
// pops the game itself.
const GameFlowAction kUpdateGameActions[] = {
    {kFlowCallStack, Game_UpdateGameScreen, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {kFlowActionEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};
const GameFlowAction kDrawGameActions[] = {
    {kFlowCallVoid, nullptr, nullptr, Game_DrawGame, nullptr, nullptr, nullptr, 0, nullptr},
    {kFlowActionEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};
const GameFlowEventEntry kInGameEvents[] = {
    {kFlowLoad, kLoadGameActions},
    {kFlowUnload, kDeinitGameActions},
    {kFlowUpdate, kUpdateGameActions},
    {kFlowDraw2, kDrawGameActions},
    {kFlowTableEnd, nullptr},
};

// What the season score ticker reads of the running game.
int ScoreWireGameRunning() { return Game_GetRunState() == kGameRunRunning; }
int ScoreWireGameFrozen() { return g_GameFrozen != 0; }
constexpr ScoreWireGameHooks kScoreWireHooks = {ScoreWireGameRunning, ScoreWireGameFrozen, Overlay_CountOpen,
                                                Overlay_CloseAll};

// What the championship cinematics call above the arena.
float CineAudioTuning(int slot) { return g_AudioTuning[slot]; }
// The service tables are filled by position, so their order must match the members of the
// structure. Two neighbours with the same signature could be swapped without the compiler
// noticing.
constexpr CineServices kCineServices = {
    Mode_GetType,       Mode_GetCurrentDay, Mode_GetCurrentGame,  Mode_GetGameWinner, Mode_CountDayWins,
    Mode_GetScheduleGame, Mode_GetTeam,     Team_GetRegionFlag,   Game_GetHomeTeam,   Game_GetAwayTeam,
    VoiceGroup_Prepare, VoiceGroup_SetVolume, VoiceGroup_Start,   VoiceGroup_Stop,    CineAudioTuning,
    Cinema_PlayScene,   Input_GetPressed,   Input_Consume,
};

// What the stadium calls above the arena.
int StadiumGameEndState() { return int(g_GameEndState); }
constexpr StadiumServices kStadiumServices = {
    Mode_IsPostseasonRound, Mode_IsPostseasonFinal, StadiumGameEndState, Camera_SetArenaView, Camera_SetupArenaView,
};

// The player looks' palettes come from the arena's palette helpers.
constexpr ModelLooksServices kModelLooksServices = {Tex_ShareWithPalette, Clut_Fill, Crowd_WriteClutRamp};

constexpr OverlaySceneServices kOverlaySceneServices = {FrontEnd_GetTeamLogo, Shell_FindAsset, Portrait_GetTexture};
constexpr ShellOnlineTimer kShellOnlineTimer = {OnlineTimer_Tick, OnlineTimer_IsExpired, OnlineTimer_Draw};
// The flag is cleared after the session has ended, so the same ending is not reported a second
// time.
constexpr FrontEndOnlineSession kFrontEndOnlineSession = {
    [] { return g_NetSessionEnded != 0 ? 1 : 0; },
    [] {
        Online_EndSession();
        g_NetSessionEnded = 0;
    },
};

// The small lambdas read the mode's variables at each call; putting the values into the table
// would freeze them as they were when it was made.
constexpr FrontEndModeServices kFrontEndModeServices = {
    Coach_EnsureLoaded,
    Season_Prepare,
    Rpi_LoadData,
    CoachProfile_SetMode,
    Tourney_SetChoice,
    TourneyHub_Reset,
    [](int flag) { g_BracketResumeFlag = flag; },
    NetConfig_ResetState,
    NetConfig_LoadFromCard,
    [] { return g_ChallengeEnabled != 0 ? 1 : 0; },
    [] { return g_ChallengeRecordsReady != 0 ? 1 : 0; },
    [] { return int(g_ChallengeUserCount); },
    Challenge_GetControllerUser,
    Challenge_SetControllerUser,
    [](int user) -> const char* {
        const ChallengeUser* u = Challenge_GetUser(user);
        return u ? Challenge_GetUserName(u) : nullptr;
    },
    Challenge_CheckBeforeGame,
    Recruit_FreeData,
    Season_Reset,
    Tourney_FreeBracket,
    Coach_GetFirstName,
    Coach_GetLastName,
    Mode_GetType,
    Online_IsNetworkGame,
    Online_IsRankedGame,
    OnlineTimer_SetSeconds,
    OnlineTimer_Show,
    OnlineTimer_Hide,
    Online_ReportGameResult,
    Online_StopLockstep,
    Online_UnregisterGame,
    Online_EndNetworkGame,
    Coach_SetFirstName,
    Coach_SetLastName,
};

constexpr CtrlSelectOnline kCtrlSelectOnline = {Online_IsNetworkGame, Online_IsEnabled};
// The mode state as the presentation's season helpers read it.
int SeasonLeader(int, int game, int record, SeasonLeaderRecord* out)
{
    // Without a star line the caller gets 0 and the output record is left untouched. The unnamed
    // first argument plays no part.
    const QuickResultStarLine* line = Mode_GetGameStarLine(game, record);
    if (!line)
        return 0;
    // A record without a player of its own names the first save slot's
    // player, as the mode reads its records everywhere.
    *out = {line->kind, Mode_GetGameStarPlayer(0, game, record), line->fieldGoalsAttempted, line->fieldGoalsMade,
            line->points, line->last};
    return 1;
}
// A slot outside the range reads as 0 instead of running past the division array.
uint32_t SeasonSlotWord(int slot) { return slot >= 0 && slot < kModeSlots ? g_ModeState.division[slot] : 0; }
constexpr HudPanelScreens kHudPanelScreens = {
    EndPanel_ShowScorePanel,      EndPanel_HideScorePanel,     EndPanel_ShowPlayerComparison,
    EndPanel_HidePlayerComparison, EndPanel_ShowTeamComparison, EndPanel_HideTeamComparison,
    EndPanel_ShowPotgStats,       EndPanel_HidePotgStats,      ShScoreClock_RequestDraw,
};
constexpr SeasonModeServices kSeasonModeServices = {Mode_GetType, Mode_GetCurrentDay, SeasonLeader, SeasonSlotWord};
// The head builder re-makes the arm-and-leg skin with each head's palette.
constexpr HeadBuildServices kHeadBuildServices = {Tex_ShareWithPalette};

} // namespace

void Game_RegisterScoreWire() { ScoreWire_SetGameHooks(&kScoreWireHooks); }

// Hands over the tables by address. They are constants with static storage, so the pointers stay
// valid for the whole run.
void Game_RegisterArenaServices()
{
    Cine_SetServices(&kCineServices);
    Stadium_SetServices(&kStadiumServices);
    OverlayScene_SetServices(&kOverlaySceneServices);
    Shell_SetOnlineTimer(&kShellOnlineTimer);
    FrontEnd_SetOnlineSession(&kFrontEndOnlineSession);
    FrontEnd_SetModeServices(&kFrontEndModeServices);
    CtrlSelect_SetOnline(&kCtrlSelectOnline);
    Season_SetModeServices(&kSeasonModeServices);
    Hud_SetPanelScreens(&kHudPanelScreens);
    Model_SetHeadBuildServices(&kHeadBuildServices);
    Model_SetLooksServices(&kModelLooksServices);
}

const GameFlowScreen g_InGameScreen = {
    nullptr, kInGameEvents, nullptr, nullptr, nullptr, nullptr, 0, 0, 1, 0, 0,
};


// ---------------------------------------------------------------------------
// Loading a game

void Game_LoadGame()
{
    Title_UnloadPackage();
    g_GameReconnectTimedOut = 0;
    ZkRender_SetClearColor(0, 0, 0);
    Shell_SetInfoBarTargetY(448.0f);
    g_GameFrontEndMusicOn = 0;
    Music_StopFrontEnd();
    g_TipoffDone = 0;
    g_JumpBallTippedFlag = 0;
    // A game left while paused may not have made all its leaves. Starting from a leftover count
    // would keep the next game's first pause from raising its event.
    s_pauseNesting = 0;
    g_GameRunState = kGameRunRunning;
    ZkRender_SetClearColor(0, 0, 0);

    // The front end's assets and package are given up before any of the game's own packages are
    // loaded.
    Shell_UnloadAssets(1);
    FrontEnd_UnloadPackage();
    Game_DebugPrintf("Memory before loading game: %d\n", FreeHeap());
    ZkHeap_Dump();

    FrontEnd_EnterGameLoading();
    EvtLog_ClearListeners();

    // Has to come before Game_LoadGamePackages, which changes the play mode for this game type;
    // afterwards the changed values would be backed up.
    if (IsGymRat())
        Game_BackupGameSettings();

    Game_LoadGamePackages();

    if (!IsPractice()) {
        int level;
        const int phase = FrontEnd_GetCareerPhase();
        // The upper four bits of the byte: 0x35 gives 3.
        const int bits = Tourney_GetCurrentSlotByte9() >> 4;
        if (FrontEnd_IsSpecialGame()) {
            level = 2;
        } else if (phase == 1) {
            const int mode = FrontEnd_GetGameMode();
            level = (mode < 2 || (mode >= 5 && mode <= 12)) ? 1 : bits;
        } else if (phase == 2 || phase == 3) {
            // Phases 2 and 3 use the slot's own level, with 2 in place of 0. In phase 1 the slot's
            // level counts only in modes 2 to 4 and above 12, and the others get 1.
            level = bits ? bits : 2;
        } else {
            level = 2;
        }
        // Four bits can hold up to 15, so 6 and above become 5.
        if (level >= 6)
            level = 5;
        Music_SetImportance(level);
    }

    // The set-up below works on the loaded packages, so every load still running has to finish
    // first.
    ZkRes_WaitForLoads();
    Game_ShutdownOverlayView();

    // By now the game's set-up names the arena copy or null. Null gives the default light level.
    const ArenaRecord* arena = Settings_GetArena();
    s_lightLevel = arena ? arena->lightLevel : kGameDefaultLightLevel;
    FrontEnd_InitFullScreenEffect();
    FrontEnd_SetFullScreenEffectLevel(0.3f);
    Arena_LoadLightInfo();
    Light_CreateSphereMap();
    Model_InitPlayers();
    Model_InitBall();
    Coach_Init();
    Coach_InitSideline();
    Model_LoadReferees();
    Cheer_Init();
    Replay_ControlInit();
    Replay_InitHooks();
    Markers_Init();
    Stadium_Load();
    Figures_Load();
    Stadium_InitObjects();
    Arena_InitShadows(0.35f);
    Model_InitIndicators();

    // Replaces the defaults that Game_LoadGamePackages has put in place. It also needs the team
    // ids and the playbook slots prepared there.
    Game_LoadSideStrategySettings();

    FrontEnd_EnterGameScreens();
    Director_Init();
    MadeShotHook_Init();

    Sim_InitGame(1);
    GameTrace_StartGame();
    Settings_ClearPendingAction();

    // Comes before Camera_Setup so that the camera starts from the network defaults.
    if (Online_IsNetworkGame())
        Camera_CopyNetworkDefaults();

    Camera_Setup();
    Camera_SetupModeState();
    Tele_Init();
    Hud_InitShotClock();
    ScoreOverlay_Init();
    Hud_InitPlayCallIcons();
    Game_RegisterScoreWire();
    ScoreWire_Init();
    Game_ClearRecordB();
    Game_ClearRecordA();
    OnlineCountdown_Init();

    if (!IsPractice())
        Hud_InitScoreBug();
    // The game before usually leaves this at the period break, which would block the pause menu
    // that the run state opens.
    g_GameEndState = kSimModeNormal;
    Overlay_InitModule();
    Overlay_InitBroadcastKinds();
    Hud_InitPeriodEnd();
    Hud_StartPeriodEnd(0, 3);
    ScoreOverlay_BuildPanels(Game_GetHomeTeam(), Game_GetAwayTeam());
    Con_InitPads();

    if (IsPractice()) {
        Replay_EnableRecording();
        // Game_DeinitGame closes what is opened here by looking at the practice kind again, so the
        // kind has to stay the same until then.
        if (g_GameSettings.OptPracticeKind == 1)
            Hud_OpenPlayPanel();
        else if (g_GameSettings.OptPracticeKind == 2)
            Hud_InitFtStats();
    }

    Game_DebugPrintf("Memory before starting game: %d\n", FreeHeap());
    g_GameCountingFastForward = 1;
    g_BallVelocityValid = 0;

    ShellStack_SetCurrent(&g_Shell->stacks, 2);
    Shell_GotoScreenNow(g_Shell, 410);
    // Set only after the modules above are up; the teardown clears it before it takes any of them
    // down.
    s_inProgress = 1;
    g_JumpBallTossed = 0;
    // Last: the replay takes what the game's set-up left of the heap.
    Replay_Init();
}

// The order carries the design: read the source teams while the roster package is loaded, copy
// them, load the game's files, pack the whole roster, and only then unload the package. Moving a
// step that follows source pointers below the unload would make it read freed data.
void Game_LoadGamePackages()
{
    // A side without a source team therefore stays all zero, and its player count stays 0.
    ZkMem_Set(&s_block, 0, sizeof s_block);
    s_playerCount[0] = s_playerCount[1] = 0;

    TeamRecord* homeSource = Settings_GetHomeTeam();
    TeamRecord* awaySource = Settings_GetAwayTeam();

    if (IsGymRat()) {
        // Modes 0 to 3 mean two to five players a side, so mode 1 gives 3. Other values leave the
        // number as it was.
        const int32_t street = g_GameSettings.OptStreetMode;
        if (street >= 0 && street <= 3)
            g_GameSettings.PlayersPerSide = street + 2;
        if (homeSource)
            Settings_SetArena(homeSource->arena);
        g_GameSettings.OptPlayMode = 0;
        Game_ApplyPlayMode();
    } else {
        g_GameSettings.PlayersPerSide = 5;
    }

    // The teams and their texts into the game block; the settings name the
    // copies from here on (by field, so that the chosen playbooks stay).
    if (homeSource)
        CopyTeamIntoBlock(0, homeSource);
    if (awaySource)
        CopyTeamIntoBlock(1, awaySource);
    // Taken now for the way back: after the game the roster teams are found again through these
    // ids.
    s_homeTeamId = homeSource ? homeSource->id : -1;
    s_awayTeamId = awaySource ? awaySource->id : -1;
    g_GameSetup.HomeTeam = &s_block.home;
    g_GameSetup.AwayTeam = &s_block.away;
    // Goes before the player copies, because CopyPlayersIntoBlock takes whoever the team's roster
    // names at that moment.
    if (g_GameSettings.AltRosterGame) {
        Team_RestoreRosterOnly(&s_block.home);
        Team_RestoreRosterOnly(&s_block.away);
    }

    // Paired with Roster_RestoreCreatedPlayers after the game; it has to happen while the roster
    // is still loaded.
    Roster_BackupCreatedPlayers();
    CopyPlayersIntoBlock(0);
    CopyPlayersIntoBlock(1);

    if (g_GameSettings.AltRosterGame) {
        // The second half of the alternate roster's set-up waits until here so that the lineups
        // are built over the player copies.
        for (int side = 0; side < 2; ++side) {
            Team_RestoreLineups(SideTeam(side));
            Team_BuildLineups(SideTeam(side), 0);
        }
    }

    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < kGameSideEntries; ++i) {
            s_block.sideEntries[side][i][0] = 1;
            s_block.sideEntries[side][i][1] = i + 1;
            s_block.sideEntries[side][i][2] = 0;
        }
    }
    // Both sides get defaults here; profiles may replace them later in
    // Game_LoadSideStrategySettings.
    Game_ResetSideStrategySettings();

    // Playbooks.
    const int32_t perSide = g_GameSettings.PlayersPerSide;
    // Three a side gives "pb3on3.iff" for both teams, whatever playbooks were chosen.
    if (perSide >= 2 && perSide <= 4) {
        ZkString_PrintfMax(s_homePlaybookFile, kFileNameSize, "pb%don%d.iff", perSide, perSide);
        ZkString_Copy(s_awayPlaybookFile, s_homePlaybookFile);
    } else {
        const PlaybookListEntry* entries[2] = {Settings_GetHomePlaybook(), Settings_GetAwayPlaybook()};
        char* names[2] = {s_homePlaybookFile, s_awayPlaybookFile};
        for (int side = 0; side < 2; ++side) {
            // The chosen playbook comes first and then the team's own. With neither, the name
            // stays empty and LoadIfNamed loads nothing.
            const char* file = entries[side] ? Playbook_GetEntryFile(entries[side]) : nullptr;
            if (!file || !file[0])
                file = SideTeam(side)->playbookFile;
            names[side][0] = 0;
            if (file)
                ZkString_PrintfMax(names[side], kFileNameSize, "%s", file);
        }
    }

    // Team and arena files, with the generic team's files for any missing.
    if (IsPractice()) {
        // Practice uses a340.iff and h340.iff whichever teams are set.
        ZkString_PrintfMax(s_awayTeamFile, kFileNameSize, "a%03d.iff", kGenericTeam);
        ZkString_PrintfMax(s_homeTeamFile, kFileNameSize, "h%03d.iff", kGenericTeam);
    } else {
        // The id is padded to three digits: team 7 gives a007.iff and h007.iff.
        ZkString_PrintfMax(s_awayTeamFile, kFileNameSize, "a%03d.iff", int(s_block.away.id));
        ZkString_PrintfMax(s_homeTeamFile, kFileNameSize, "h%03d.iff", int(s_block.home.id));
        if (!FileExists(s_awayTeamFile))
            ZkString_PrintfMax(s_awayTeamFile, kFileNameSize, "h%03d.iff", kGenericTeam);
        if (!FileExists(s_homeTeamFile))
            ZkString_PrintfMax(s_homeTeamFile, kFileNameSize, "a%03d.iff", kGenericTeam);
    }
    const ArenaRecord* arena = Settings_GetArena();
    s_arenaFile[0] = 0;
    if (arena && arena->stadiumPackage)
        ZkString_PrintfMax(s_arenaFile, kFileNameSize, "%s.iff", arena->stadiumPackage.Get());
    // Covers no arena, an arena without a package name and a file that is not there: all three end
    // up with s340.iff.
    if (!s_arenaFile[0] || !FileExists(s_arenaFile))
        ZkString_PrintfMax(s_arenaFile, kFileNameSize, "s%03d.iff", kGenericTeam);

    // A network game loads nothing below until the lockstep barrier is reached. It is stepped by a
    // fixed 1/60 s each time round.
    if (Online_IsNetworkGame()) {
        while (!Input_IsLockstepBarrierReached())
            Input_StepLockstepModal(1.0f / 60.0f);
    }

    Game_LoadGameAudio();

    char homeImage[kFileNameSize];
    char awayImage[kFileNameSize];
    Game_LoadLoadingImage(homeImage, awayImage);
    // A team without a loading picture of its own shows the generic one.
    for (char* image : {homeImage, awayImage})
        if (!FileExists(image))
            ZkString_PrintfMax(image, kFileNameSize, "loadimg_%03d.iff", kGenericTeam);
    // The name may be the generic one by now, so it is tested again; with neither picture present,
    // nothing is loaded.
    if (FileExists(homeImage))
        ZkRes_LoadPackage("LOADHOMEIMAG", homeImage, &s_loadHomeImagePackage, nullptr, nullptr);
    if (FileExists(awayImage))
        ZkRes_LoadPackage("LOADAWAYIMAG", awayImage, &s_loadAwayImagePackage, nullptr, nullptr);
    Music_LoadPackage();
    Shell_RunLoadingScreen();
    Speech_LoadBanks();
    Music_PlayCategory(22);

    Shell_GotoScreenNow(g_Shell, 400);
    ZkRes_LoadPackage("CROWDANIM", "crowdAnims.iff", &s_crowdAnimPackage, nullptr, nullptr);
    // Returns only when the loader is idle, so the crowd textures are built from a package that
    // has fully arrived. The later calls between steps serve the same purpose.
    Game_RunLoadingFrame();
    Crowd_BuildSpriteTextures();

    ZkRes_LoadPackage("AWAY", s_awayTeamFile, &s_awayPackage, nullptr, nullptr);
    ZkRes_LoadPackage("HOME", s_homeTeamFile, &s_homePackage, nullptr, nullptr);
    Game_RunLoadingFrame();
    Model_BuildPlayerInit();
    Game_RunLoadingFrame();
    // Starts work that goes on during the following loading frames, which wait for the player
    // build as well as for files.
    Model_BuildPlayers(&s_block.home, &s_block.away);
    if (!FrontEnd_IsSpecialGame()) {
        for (int side = 0; side < 2; ++side) {
            const int occasion = Career_PickOccasion(side, SideTeam(side));
            if (occasion == 4 || occasion == 5)
                Model_MarkOccasion(side, occasion, SideTeam(side));
        }
    }

    ZkRes_LoadPackage("GAMEDATA", "gamedata.iff", &s_gameDataPackage, nullptr, nullptr);
    Game_RunLoadingFrame();
    // Must stay behind the loading frame above, since that is what ensures the player build has
    // finished.
    Model_BuildPlayerShutdown();

    Game_DebugPrintf("PlayBook (Home): %s\n", s_homePlaybookFile);
    Game_DebugPrintf("PlayBook (Away): %s\n", s_awayPlaybookFile);
    LoadIfNamed("PLYBOOKHOME", s_homePlaybookFile, &s_playbookHomePackage);
    LoadIfNamed("PLYBOOKAWAY", s_awayPlaybookFile, &s_playbookAwayPackage);
    Game_RunLoadingFrame();

    ZkRes_LoadPackage("DIRECTOR", "DirectorDB.iff", &s_directorPackage, nullptr, nullptr);
    ZkRes_LoadPackage("STADIUM", s_arenaFile, &s_stadiumPackage, nullptr, nullptr);
    Arena_SetupLighting();
    Cheer_Setup();
    Model_ChooseRefereeLooks();
    Coach_Setup();
    ZkRes_LoadPackage("jumbo_video", "JumboVideo.iff", &s_jumboVideoPackage, nullptr, nullptr);

    // Every roster player into the load buffers, the teams' lineups and
    // records aside, and the arena copied: the roster package goes next.
    PackRosters();
    SaveTeams();
    CopyArena(arena);
    // Arenas are compared by address while the package is still there. A team whose home arena is
    // not the one being played in gets null, because only that one arena is copied.
    const ArenaRecord* homeArena = homeSource ? homeSource->arena.Get() : nullptr;
    const ArenaRecord* awayArena = awaySource ? awaySource->arena.Get() : nullptr;
    s_block.home.arena = homeArena && homeArena == arena ? &s_arenaCopy : nullptr;
    s_block.away.arena = awayArena && awayArena == arena ? &s_arenaCopy : nullptr;
    g_GameSetup.Arena = arena ? &s_arenaCopy : nullptr;

    // From here on homeSource, awaySource and arena must not be followed: they point into the
    // package being unloaded.
    g_GameRosterLoaded = 0;
    Game_UnloadRosterPackage();
    Roster_Shutdown();
    Audio_PrepareVenueSounds();

    Playbook_SetupGameSlots();
    // The flag makes this one wait last until the versus screen has finished too. It is cleared
    // straight afterwards so that other loading frames do not wait for that screen.
    Game_SetLoadingWaitFlag(1);
    Game_RunLoadingFrame();
    Game_SetLoadingWaitFlag(0);
    // The sounds were requested by Audio_PrepareVenueSounds; the loading frame in between lets
    // them arrive.
    Audio_InitVenueSounds();
    // The game about to start has had no injuries yet.
    Injury_ResetGameList();

    // Goes back from the screen opened for loading before the two pictures are unloaded.
    Shell_BackNow(g_Shell);
    ZkRes_UnloadPackage("LOADHOMEIMAG");
    ZkRes_UnloadPackage("LOADAWAYIMAG");
}

void Game_LoadGameAudio()
{
    Shell_RunLoadingScreen();
    const uint64_t start = ZkTime_GetTicks();
    // The two readings of the free heap, before and after, give the size printed at the end.
    const uint32_t freeBefore = FreeHeap();
    ZkRes_LoadPackage("STREAM", "streams.iff", &s_streamPackage, nullptr, nullptr);
    ZkRes_LoadPackage("lines", "lines.iff", &s_linesPackage, nullptr, nullptr);
    ZkRes_LoadPackage("players", "players.iff", &s_playersPackage, nullptr, nullptr);
    ZkRes_LoadPackage("teams", "teams.iff", &s_teamsPackage, nullptr, nullptr);
    ZkRes_LoadPackage("pa_plyrs", "pa_plyrs.iff", &s_paPlayersPackage, nullptr, nullptr);
    ZkRes_LoadPackage("chatter", "chatter.iff", &s_chatterPackage, nullptr, nullptr);
    ZkRes_LoadPackage("CrowdAudio", "CrowdAudio.iff", &s_crowdAudioPackage, nullptr, nullptr);
    // Runs before the clock is read, so the printed time includes waiting for the packages.
    Shell_RunLoadingScreen();
    Game_DebugPrintf("Game Audio loaded in %1.3f secs.\n",
                     double(ZkTime_TicksToSeconds(ZkTime_GetTicks() - start)));
    const uint32_t freeAfter = FreeHeap();
    // The values are unsigned: if more is free afterwards than before, 0 is printed instead of a
    // huge wrapped number.
    Game_DebugPrintf("Game Audio uses: %dK.\n",
                     int((freeBefore > freeAfter ? freeBefore - freeAfter : 0) / 1024));
}

void Game_LoadLoadingImage(char* homeName, char* awayName)
{
    // Builds names only, and the caller loads the files: team 12 gives "loadimg_012.iff". Each
    // buffer must hold kFileNameSize characters; a null one is skipped.
    if (homeName)
        ZkString_PrintfMax(homeName, kFileNameSize, "loadimg_%03d.iff", int(s_block.home.id));
    if (awayName)
        ZkString_PrintfMax(awayName, kFileNameSize, "loadimg_%03d.iff", int(s_block.away.id));
    // The venue: the bracket's in the tournament phases, else the home arena.
    const ArenaRecord* venue = s_block.home.arena;
    const int phase = FrontEnd_GetCareerPhase();
    if (phase == 2 || phase == 3)
        venue = Tourney_GetBracketVenue();
    // The home team's copy still points at its arena inside the roster package here, so this has
    // to run before that package goes.
    FrontEnd_SetVersusMatchup(&s_block.home, &s_block.away, venue);
    ShMatchupIntro_SetVenueText(&s_block.home);
}

// ---------------------------------------------------------------------------
// Running a game

void Game_UpdateGameScreen(GameFlowStack* stack)
{
    // Tested before anything is updated, so a finished game does not run another simulation step.
    if (g_GameRunState == kGameRunOver || HostGame_IsOver()) {
        Game_FlowPop(stack);
        return;
    }
    // During a period break or a demo the pause request is passed over and the normal update goes
    // on.
    if ((g_GameRunState == kGameRunPause || g_GameRunState == kGameRunNextGame) &&
        g_GameEndState != kSimModePeriodBreak && GameType() != kGameTypeDemo) {
        if (Online_IsNetworkGame()) {
            // Kept from before the lockstep stops, so that the report and the unregistering go by
            // the same answer.
            const bool ranked = Online_IsRankedGame() != 0;
            if (ranked)
                Online_ReportGameResult(0, 1);
            Online_StopLockstep();
            if (ranked)
                Online_UnregisterGame();
            g_PauseForcedPort = 1;
        }
        g_PauseForced = 1;
        // No controller asked for this menu, so none is locked to it; the Start case below locks
        // the pad that was pressed.
        Shell_SetLockedController(-1);
        stack->inputFilter = nullptr;
        Shell_GotoScreen(g_Shell, 900);
        Game_FlowPush(stack, &g_PauseMenuScreen);
        return;
    }

    Game_UpdateGame(stack);
    HostGame_CheckProgress();

    for (int c = 0; c < kInputControllers; ++c) {
        if (Input_IsPresent(c, 0)) {
            // Demo mode leaves the presses unconsumed for others to read.
            if (FrontEnd_IsDemoModeActive())
                continue;
            const uint32_t pressed = Input_GetPressed(c, 0);
            // In a network game Start works only while Online_IsEnabled holds; otherwise the press
            // is left alone.
            if ((pressed & kStartButton) && (!Online_IsNetworkGame() || Online_IsEnabled())) {
                // Consumed so that the pause screen does not see the same press. The return below
                // also means that the lowest pad wins when two press Start in one frame.
                Input_Consume(c, 0, kStartButton);
                stack->controller = c;
                Game_FlowPush(stack, &g_StartPauseScreen);
                Shell_SetLockedController(c);
                Shell_GotoScreen(g_Shell, 900);
                return;
            }
            if (pressed & kSelectButton)
                Input_Consume(c, 0, kSelectButton);
            continue;
        }
        // Only a controller that plays for a side is missed, and after a time-out no more prompts
        // open.
        if (!Settings_GetControllerSide(c) || g_GameReconnectTimedOut)
            continue;
        OnlineTimer_SetSeconds(kReconnectSeconds);
        ZkWChar message[kShellMessageLength];
        const ZkWChar* port = Settings_GetControllerPortName(c);
        if (!port)
            port = u"";
        // The port is named only for a pad on this machine, and the warning about the record
        // appears only in ranked network games.
        if (Input_IsLocal(c)) {
            if (Online_IsNetworkGame() && Online_IsRankedGame())
                ZkWString_PrintfMax(message, kShellMessageLength,
                                    u"Please reconnect the controller to %s.  If this is a ranked "
                                    u"game, your record will be negatively affected if you do not "
                                    u"reconnect your controller.",
                                    port);
            else
                ZkWString_PrintfMax(message, kShellMessageLength,
                                    u"Please reconnect the controller to %s.", port);
        } else {
            ZkWString_PrintfMax(message, kShellMessageLength, u"%s",
                                u"Networked Opponent's controller is unplugged. Please wait.");
        }
        // Has to be set before the box runs, because its callback reads it.
        s_unpluggedController = c;
        Shell_EnableScreenDrawing(0);
        Shell_RunMessageBoxNoUpdate(&g_DialogLayoutSmall, message, nullptr, Game_ReconnectPromptUpdate,
                                    0, 0, -1, 0.0f);
        Shell_EnableScreenDrawing(1);
    }
}

// Asked again while the box is open: 1 keeps it open and 0 closes it.
int Game_ReconnectPromptUpdate(ShellMessageBox* box)
{
    if (g_GameReconnectTimedOut)
        return 0;
    if (box && Online_IsNetworkGame()) {
        // The remaining seconds replace whatever followed the first "[".
        ZkWChar* bracket = ZkWString_FindFirstChar(box->text, u'[');
        // The first time there is no bracket, so " [30]" goes on the end. After that the text is
        // rewritten from the bracket on, and 12.4 seconds left shows as "[12]".
        const int at = bracket ? int(bracket - box->text) : ZkWString_GetLength(box->text);
        const float seconds = OnlineTimer_GetSeconds() > 0.0f ? OnlineTimer_GetSeconds() : 0.0f;
        ZkWString_PrintfMax(box->text + at, kShellMessageLength - at,
                            bracket ? u"[%0.0f]" : u" [%0.0f]", double(seconds));
        if (OnlineTimer_IsExpired()) {
            // Online_EndNetworkGame gets 1 only in a ranked game whose missing controller is not
            // on this machine.
            const int remote = s_unpluggedController >= 0 && !Input_IsLocal(s_unpluggedController);
            Online_EndNetworkGame(Online_IsRankedGame() && remote ? 1 : 0);
            g_GameReconnectTimedOut = 1;
            return 0;
        }
    }
    // Closes the box once the controller is back. Outside network games this is the only way out
    // of it, as no timer applies there.
    return Input_IsPresent(s_unpluggedController, 0) ? 0 : 1;
}

void Game_UpdateGame(GameFlowStack* stack)
{
    // Without a stack the step is 0, so the simulation and the replay are skipped.
    const float dt = stack ? stack->frameTime : 0.0f;
    // Two clocks run from here: simDt stops when the camera freezes the simulation and the
    // possession option is on, while overlays, camera and speech keep moving with dt.
    const float simDt = (Camera_IsSimFrozen() && g_GameSettings.OptPossessionSwitch) ? 0.0f : dt;

    FrontEnd_UpdateDemoMode(simDt);
    if (simDt != 0.0f) {
        Replay_BeginFrame(EvtLog_GetTime(), simDt);
        // The pads are read before the simulation step so that it acts on this frame's input.
        Con_UpdatePads(dt);
        const SimFrameResult result = Sim_UpdateFrame(g_GameEndState, simDt);
        if (result == kSimFramePeriodEnded || result == kSimFrameGameEnded) {
            // The score bug hidden here comes back when Game_SetSimMode returns to the normal
            // mode.
            g_GameEndState = kSimModePeriodBreak;
            Hud_HideScoreBug();
            ScoreOverlay_Refresh();
            Speech_CancelPendingColor();
        }
    }
    GameTrace_WriteFrame(Camera_GetState());
    GameTrace_WriteCrowd(Cwd_GetInput(), Cwd_GetStomp(), Cwd_GetRunExcitement(), g_CwdState.mode);

    Game_UpdateSceneLights(simDt);
    Hud_UpdateShotClock(simDt);
    Tele_Update(simDt);
    Director_Update(simDt);
    Overlay_UpdateAll(dt);
    if (!IsPractice())
        Hud_UpdateScoreBug(simDt);
    Hud_UpdatePeriodEnd(simDt);
    ShMatchupIntro_Update(simDt);
    ScoreOverlay_Update(simDt);
    ScoreWire_Update(simDt);
    Camera_Update(dt);
    Stadium_UpdateObjects(simDt);
    Stadium_Update(simDt, dt);
    Markers_Update(simDt);
    Figures_Update(simDt);
    Speech_Update(dt);
    Model_UpdatePlayers(simDt);
    Model_UpdateIndicators(simDt);

    // Uses the same test as Replay_BeginFrame above, so the two calls stay paired, and comes after
    // the player models have been updated.
    if (simDt != 0.0f)
        Replay_EndFrame();
    // Gets the stack and runs last, after everything else in the frame has been updated.
    Settings_RunPendingAction(stack);
}

namespace {

void NoteCourtPositions()
{
    // Where the players (root joint), referees and ball stand on the screen
    // of the current view, for the host's frame dumps: none, no note.
    if (!Host_WantsFrameNote())
        return;
    // Static, so the text is still there after the function returns.
    static char note[2048];
    int used = 0;
    const ZkView* view = ZkView_GetCurrent();
    auto line = [&](const char* what, int a, int b, const float* at) {
        // An entry is left out without a view or a position, or when fewer than about 80
        // characters remain.
        if (!view || !at || used >= int(sizeof note) - 80)
            return;
        float screen[3];
        ZkView_WorldToScreen(view, at, screen);
        used += ZkString_PrintfMax(note + used, int(sizeof note) - used, "%s %d %d %.1f %.1f %.1f\n", what, a, b,
                                   double(screen[0]), double(screen[1]), double(screen[2]));
    };
    used = g_Shell ? ShellStack_PrintCurrent(&g_Shell->stacks, note, int(sizeof note)) : 0;
    note[used] = 0;
    // Elements 12 to 14 of the root joint's matrix hold its position. Players without joints are
    // not listed.
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        if (p->ent.joints)
            line("player", p->team == &g_HomeTeam ? 0 : 1, p->slot, p->ent.joints[0].m + 12);
    for (SimReferee* r = g_SimRefereeList; r; r = r->nextReferee)
        if (r->ent.joints)
            line("referee", r->number, 0, r->ent.joints[0].m + 12);
    // Which player each pad drives: "padN side slot" where he stands.
    for (int port = 0; port < kInputControllers; ++port) {
        const SimPlayer* p = Con_FindPlayerByPort(port);
        char what[8];
        ZkString_PrintfMax(what, int(sizeof what), "pad%d", port);
        if (p && p->ent.joints)
            line(what, p->team == &g_HomeTeam ? 0 : 1, p->slot, p->ent.joints[0].m + 12);
    }
    for (SimBall* b = g_SimBallList; b; b = b->nextBall)
        if (b->physics)
            line("ball", 0, 0, b->physics->position);
    // The HUD's score and clock as the picture shows them.
    used += ZkString_PrintfMax(note + used, int(sizeof note) - used, "shotclock %d %d %.3f %.3f %.3f\n",
                               int(g_HudShotClock.state), int(g_HudShotClock.displayed),
                               double(g_HudShotClock.alpha), double(g_ShotClock), double(g_GameClock));
    used += ZkString_PrintfMax(note + used, int(sizeof note) - used, "scorebug %d\n", Hud_IsScoreBugOpen());
    // Each side's play-call caption while it is on screen: its alpha and
    // the Title rectangle it is drawn in, then the called name.
    for (int side = 0; side < 2; ++side) {
        const HudPlayCallMessage& m = g_HudPlayCallMessages.sides[side];
        const OverlayInstance* i = m.instance;
        // Skips a caption that has run out, and an overlay instance that now belongs to some other
        // message.
        if (!i || i->endTime <= i->time || i->owner != &m.desc)
            continue;
        char name[kHudPlayCallMessageChars];
        int n = 0;
        // Characters from 0x80 up become '?', since the note is narrow text.
        for (; m.text[n] && n < kHudPlayCallMessageChars - 1; ++n)
            name[n] = char(m.text[n] < 0x80 ? m.text[n] : '?');
        name[n] = 0;
        const OverlaySection& t = i->scene.sections[OVERLAY_SECTION_TITLE];
        used += ZkString_PrintfMax(note + used, int(sizeof note) - used, "playcall %d %.3f %d %d %d %d%s\n", side,
                                   double(i->scene.alpha), int(t.left), int(t.top), int(t.right), int(t.bottom), name);
    }
    Host_SetFrameNote(note);
}

} // namespace

void Game_DrawGame()
{
    ZkRender_ForgetStateCache();
    ZkView saved;
    // Saved because the world view is applied over it; the last line puts it back for whatever is
    // drawn after the game.
    ZkView_CopyCurrent(&saved);
    ZkView* view = Camera_GetView();
    // Sets the camera and the lights, so it has to come before the world is drawn.
    Game_SetupWorldView(view);
    FrontEnd_DrawDemoMode();
    Director_Draw();
    Stadium_Draw();
    Arena_DrawArrow();
    // The editor shows only while the game is frozen and the debug overlay only while it is not,
    // so they never appear together.
    if (g_GameFrozen && g_GameSliderEditorOn)
        Snd_DrawSliderEditor();
    if (g_GameSoundDebug == 1 && !g_GameFrozen)
        Snd_DrawDebugOverlay();
    Stadium_DrawObjects();
    Sim_DrawGame();
    NoteCourtPositions();
    Markers_Draw();
    Figures_Draw();
    Game_DrawSceneLights();
    Tele_Draw();
    Arena_DrawShadows();
    Hud_DrawShotClock();
    Hud_DrawPeriodEnd();
    ScoreOverlay_Draw();
    ScoreWire_Draw();
    Model_SetForceHighDetail(0);
    Model_RenderPlayers();
    Model_FinishPlayerRender(view);
    Light_UpdateSphereMap();
    if (!IsPractice())
        Hud_DrawScoreBug();
    Overlay_DrawAll();
    Markers_DrawOverlay();
    Wipe_Draw();
    ZkView_Apply(&saved);
}

void Game_SetupWorldView(ZkView* view)
{
    if (!view)
        return;
    // The camera looks down its -z axis: the view's third column, negated.
    const float* camera = view->camera;
    // Only elements 2 and 10 go in, the horizontal part of that direction, so tilting the camera
    // up or down leaves the heading alone.
    g_GameCameraHeading = uint16_t(ZkMath_ATan2Angle(-camera[2], -camera[10]));
    for (int i = 0; i < 3; ++i)
        g_GameCameraPosition[i] = view->eye[i];
    // Empties the view's light list before filling it. Lights that Light_ApplyStadiumLights adds
    // would be lost if it ran first.
    Game_ApplyArenaLighting(view);
    Light_ApplyStadiumLights(view);
    ZkView_Apply(view);
}

// Places one spot light 200 units above the origin, pointing straight down and as bright as the
// arena's light level.
void Game_SetupReplayView(ZkView* view)
{
    if (!view)
        return;
    const float position[3] = {0.0f, 200.0f, 0.0f};
    const float direction[3] = {0.0f, -1.0f, 0.0f};
    ZkView_SetSpotLight(view, 1, position, direction, s_lightLevel);
}

void Game_ApplyArenaLighting(ZkView* view)
{
    if (!view)
        return;
    // The record's intensities hold for the default level; brighter and
    // darker arenas scale them.
    const float scale = s_lightLevel / kGameDefaultLightLevel;
    // At half the default level the scale is 0.5, so an ambient intensity of 1.0 becomes 0.5.
    const LIGHT_GROUP& lights = s_worldLights;
    for (int i = 0; i < 4; ++i)
        view->ambient[i] = 0.0f;
    view->lightCount = 0;
    ZkSceneLight ambient{};
    ambient.type = 0;
    ambient.intensity = lights.ambientIntensity * scale;
    for (int i = 0; i < 4; ++i)
        ambient.color[i] = lights.ambientColor[i];
    ZkView_AddLight(view, &ambient);
    // The record can be written from outside through Game_GetArenaLightRecord, so its count is
    // limited: 6 becomes 4 and -1 becomes 0.
    const int count = lights.lightCount < 0 ? 0 : (lights.lightCount > 4 ? 4 : lights.lightCount);
    for (int k = 0; k < count; ++k) {
        const LIGHT_GROUP_LIGHT& l = lights.lights[k];
        ZkSceneLight light{};
        light.type = 1;
        light.intensity = l.intensity * scale;
        for (int i = 0; i < 4; ++i)
            light.color[i] = l.color[i];
        for (int i = 0; i < 3; ++i)
            ZkSceneLight_GetDirection(&light)[i] = l.direction[i];
        ZkView_AddLight(view, &light);
    }
}

// Gives out the record itself, so a change shows the next time Game_ApplyArenaLighting runs.
LIGHT_GROUP* Game_GetArenaLightRecord() { return &s_worldLights; }

// Pauses can nest: after two enters, the first leave does nothing and the second raises the resume
// event.
void Game_PauseEnter()
{
    if (++s_pauseNesting == 1)
        EVT_GamePaused();
}

void Game_PauseLeave()
{
    if (s_pauseNesting <= 0)
        return;   // a leave without its enter must not wrap the count
    if (--s_pauseNesting == 0)
        EVT_GameResumed();
}

int Game_GetPauseNesting() { return s_pauseNesting; }

// ---------------------------------------------------------------------------
// Unloading a game

void Game_DeinitGame()
{
    // The host hears of the end first, while the clock, period and scores are still there to judge
    // completion by.
    HostGame_OnGameUnloading(GameCountsAsCompleted() ? 1 : 0);
    g_GameCountingFastForward = 0;
    s_inProgress = 0;
    Game_DebugHook();
    Game_DebugPrintf("Memory before deinit game: %d\n", FreeHeap());

    KAnim_ResetCache(1);
    Hud_HidePlayCallIcons(-1);
    // The replay was set up last and took what was left of the heap; here it goes ahead of the
    // simulation, stadium and models.
    Replay_Shutdown();
    Con_ClearPads();
    Shell_UnloadAssets(3);

    if (IsPractice()) {
        if (g_GameSettings.OptPracticeKind == 1)
            Hud_ClosePlayPanel();
        else if (g_GameSettings.OptPracticeKind == 2)
            Hud_CloseFtStats();
    } else {
        Hud_DeinitScoreBug();
    }

    // Must run while the game's playbook slots still exist, that is before
    // Game_UnloadGamePackages.
    Game_StoreSideStrategySettings();

    Overlay_ShutdownModule();
    Overlay_ShutdownBroadcastKinds();
    OnlineCountdown_Shutdown();
    Hud_DeinitShotClock();
    Hud_DeinitPeriodEnd();
    ScoreOverlay_Shutdown();
    Game_ReleaseRecordA();
    Game_ReleaseRecordB();
    ScoreWire_Stop();
    Director_Deinit();
    Speech_UnloadBanks();
    Music_UnloadPackage();
    Tele_End();
    Camera_Shutdown();
    Camera_ShutdownNetwork();
    Settings_OnGameDeinit();
    Sim_ShutdownGame(1);
    Model_ShutdownIndicators();
    Arena_ShutdownShadows();
    Figures_Free();
    Stadium_Unload();
    Markers_Shutdown();
    Stadium_ShutdownObjects();
    Replay_ShutdownHooks();
    Replay_ControlClear();
    Model_FreeReferees();
    Coach_Shutdown();
    Model_ShutdownBall();
    Model_ShutdownPlayers();
    Light_FreeSphereMap();
    Arena_ShutdownLighting();
    FrontEnd_ShutdownFullScreenEffect();

    // The packages go only after the models, stadium, simulation and overlays that were set up
    // from them have been shut down.
    Game_UnloadGamePackages();
    Cheer_Free();
    Audio_StopGameSounds();
    Audio_UnloadVenueSounds();
    // The block still holds both teams here, and the cinematics read them through kCineServices.
    Cine_PlayChampionship();

    // Restoring the gym-rat settings has to follow Game_UnloadGamePackages, which sets the play
    // mode to 1 itself; the backed-up value must have the last word.
    const int type = GameType();
    if (type == kGameTypeSeason || type == kGameTypePlayoff || type == kGameTypeTournament)
        Crowd_UpdateSeasonState();
    else if (type == kGameTypeRidOva)
        Game_RestoreGameSettings();

    ZkHeap_Dump();
    ZkHeap_Check();
    FrontEnd_Reenter();
    FrontEnd_LoadPackage();
    // Makes the overlay record active again, which the load had switched off.
    Game_InitOverlayView();
    g_GameFrontEndMusicOn = 1;
    g_GameFrontEndActive = 1;
    Music_StartFrontEnd();
    if (FrontEnd_IsLoadingScreenEnabled()) {
        Shell_SetInfoBarTargetY(448.0f);
        Title_LoadPackage();
        ZkRes_WaitForLoads();
    }
    Shell_SetInfoBarTargetY(400.0f);
    Game_DebugHook();
    HostGame_OnGameUnloaded();
}

void Game_UnloadGamePackages()
{
    // Decided once, so that the challenge record and the game result below go by the same answer;
    // it is also kept for Game_WasLastGameCompleted.
    const bool completed = GameCountsAsCompleted();
    s_lastGameCompleted = completed ? 1 : 0;

    // Goes before the playbook packages are unloaded so that the playbook module can let go of
    // them.
    Playbook_OnGameUnload();
    ZkRes_UnloadPackage("jumbo_video");
    ZkRes_UnloadPackage("CrowdAudio");
    ZkRes_UnloadPackage("chatter");
    ZkRes_UnloadPackage("pa_plyrs");
    ZkRes_UnloadPackage("teams");
    ZkRes_UnloadPackage("players");
    ZkRes_UnloadPackage("lines");
    Crowd_UnloadAnimPackage();
    Coach_FreeFaces();
    Cheer_FreeFaces();
    ZkRes_UnloadPackage("STADIUM");
    ZkRes_UnloadPackage("HOME");
    ZkRes_UnloadPackage("AWAY");
    ZkRes_UnloadPackage("DIRECTOR");
    ZkRes_UnloadPackage("GAMEDATA");
    ZkRes_UnloadPackage("PLYBOOKAWAY");
    ZkRes_UnloadPackage("PLYBOOKHOME");
    ZkRes_UnloadPackage("STREAM");
    Model_FreePlayerData();

    if (IsGymRat()) {
        g_GameSettings.OptPlayMode = 1;
        Game_ApplyPlayMode();
    }
    // The roster returns only after the game's packages are gone, so they are not in memory side
    // by side.
    Game_LoadRosterPackage(1);
    g_GameRosterLoaded = 1;
    if (completed && g_ChallengeActive)
        Challenge_RecordGame();
    Names_RelinkAllPlayers();
    Roster_RestoreCreatedPlayers();

    // The order matters. The unpacked stat lines come first, then the game's players overwrite
    // theirs. That step also clears the team statistics, so the saved wins and losses follow it,
    // and the game's lineups go over the saved ones last.
    UnpackRosters();
    Game_RestorePlayerResults();
    RestoreTeams();
    CopyGameLineupsBack();

    // Comes after RestoreTeams, which would otherwise write the wins and losses from before the
    // game over anything the new result adds to them.
    if (completed)
        RecordCompletedGame();
    const int mode = FrontEnd_GetGameMode();
    if (mode >= 2 && mode <= 4)
        RepointSpecialSquads();

    Playbook_BuildList();
    // The settings leave the block's copies and name roster records again. A team that is not
    // found becomes null, and so does the arena without a home team.
    TeamRecord* home = Roster_FindTeamById(s_homeTeamId);
    g_GameSetup.HomeTeam = home;
    g_GameSetup.AwayTeam = Roster_FindTeamById(s_awayTeamId);
    Settings_SetArena(home ? home->arena.Get() : nullptr);
    for (auto& side : s_block.sideEntries)
        for (auto& entry : side)
            entry[0] = entry[1] = entry[2] = 0;
}

void Game_RestorePlayerResults()
{
    if (!g_RosterData)
        return;
    // Clears every team, not just the two that played; the wins and losses return in RestoreTeams.
    for (int t = 0; t < Roster_GetTeamCount(); ++t)
        if (TeamRecord* team = Roster_GetTeam(t))
            Team_ClearStats(team);
    for (int side = 0; side < 2; ++side) {
        // Only the season statistics are carried back, so other changes to the copies end with the
        // game. If one player id is on both sides, the away copy is written last and stays.
        const PlayerRecord* copies = SidePlayers(side);
        for (int i = 0; i < s_playerCount[side]; ++i) {
            PlayerRecord* player = Roster_FindPlayerById(copies[i].id);
            if (player)
                player->seasonStats = copies[i].seasonStats;
        }
    }
}

// ---------------------------------------------------------------------------
// The roster package

int Game_LoadRosterPackage(int flag)
{
    Roster_Init();
    int started = ZkRes_LoadPackage("ROSTER", "roster.iff", Roster_GetLoadState(), nullptr, nullptr);
    // The flag only chooses which loading screen does the waiting. Either way the wait comes
    // first, because the team count is read next.
    if (flag)
        Shell_RunLoadingScreen();
    else
        FrontEnd_WaitLoadWithLoadingScreen();
    int teams = Roster_GetTeamCount();
    // Gives the first 340 teams twelve players in both counts, or fewer teams if the package has
    // fewer.
    for (int i = 0; i < kRosterTeams && i < teams; ++i) {
        if (TeamRecord* team = Roster_GetTeam(i)) {
            team->rosterCount = 12;
            team->savedRosterCount = 12;
        }
    }
    // Passes on what ZkRes_LoadPackage returned when the load was started; the teams found
    // afterwards do not affect it.
    return started;
}

void Game_UnloadRosterPackage() { ZkRes_UnloadPackage("ROSTER"); }

// Throws away the roster in memory with all changes made to it and reads it afresh. Names are
// either linked again for all players or restored from the generated ones.
void Game_ReloadRoster(int relinkNames, int clearCreatedPlayers)
{
    Game_UnloadRosterPackage();
    Roster_Shutdown();
    Game_LoadRosterPackage(1);
    Roster_BuildAllLineups();
    if (relinkNames)
        Names_RelinkAllPlayers();
    else
        Names_RestoreGenerated();
    Team_ResetEditPoints();
    if (clearCreatedPlayers)
        FrontEnd_ClearCreatedPlayers(1);
}

// A career starts from the roster's own players and names, with no created
// players.
void Game_ResetRoster() { Game_ReloadRoster(1, 1); }

// Only the alternate-roster setting triggers the reload; this path restores the generated names
// and clears the created players.
void Game_ReloadRosterIfChanged()
{
    if (g_GameSettings.AltRosterGame)
        Game_ReloadRoster(0, 1);
}

void Game_AllocLoadBuffers()
{
    // Every roster player is packed into these while the roster package is
    // unloaded during a game: 4,080 players of 47 and of 20 bytes. They live
    // for the whole run.
    if (!s_loadBuffers[0])
        s_loadBuffers[0] = static_cast<uint8_t*>(
            ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), kGameLoadBodyBufferSize));
    // Each buffer is allocated only while its pointer is null, so calling again keeps the present
    // buffers and their contents.
    if (!s_loadBuffers[1])
        s_loadBuffers[1] = static_cast<uint8_t*>(
            ZkHeap_AllocTopWithFallback(ZkLib_GetMainHeap(), kGameLoadStatBufferSize));
}

void Game_FreeLoadBuffers()
{
    // Looping by reference lets each pointer be set to null, so a second call frees nothing and a
    // later allocation starts anew.
    for (uint8_t*& buffer : s_loadBuffers) {
        if (buffer)
            ZkHeap_Free(buffer);
        buffer = nullptr;
    }
}

uint8_t* Game_GetLoadBuffer(int which, uint32_t* size)
{
    // Any index but 0 and 1 gives null and size 0.
    if (which < 0 || which > 1) {
        if (size)
            *size = 0;
        return nullptr;
    }
    // An unallocated buffer also reports size 0, so callers can test either the size or the
    // pointer.
    if (size)
        *size = s_loadBuffers[which] ? (which ? kGameLoadStatBufferSize : kGameLoadBodyBufferSize) : 0;
    return s_loadBuffers[which];
}

// ---------------------------------------------------------------------------
// Run state

void Game_SetRunState(GameRunState state) { g_GameRunState = state; }
void Game_SetRunStateAlt(GameRunState state) { g_GameRunState = state; }
GameRunState Game_GetRunState() { return g_GameRunState; }
int Game_IsInProgress() { return s_inProgress; }
int Game_WasLastGameCompleted() { return s_lastGameCompleted; }

// Only the return to the normal mode touches the score bug and the speaker; other modes just
// change the value.
void Game_SetSimMode(SimUpdateMode mode)
{
    g_GameEndState = mode;
    if (mode == kSimModeNormal) {
        Hud_ShowScoreBug();
        PA_ResetSpeaker();
    }
}

// ---------------------------------------------------------------------------
// Team access

TeamRecord* Game_GetHomeTeam() { return &s_block.home; }
// Never null, like the home getter: before the first game it gives an empty record, and after a
// game the old copy.
TeamRecord* Game_GetAwayTeam() { return &s_block.away; }
PlayerRecord* Game_GetHomePlayerRecords() { return &s_block.homePlayers[0]; }

// Walks the home copies and then the away copies. With 12 on each side, home index 11 is followed
// by away index 0 and away index 11 by null. A record from outside the block gives null.
PlayerRecord* Game_GetNextGamePlayer(const PlayerRecord* player)
{
    for (int side = 0; side < 2; ++side) {
        PlayerRecord* copies = SidePlayers(side);
        if (player < copies || player >= copies + kGamePlayersPerSide)
            continue;
        const int i = int(player - copies);
        if (i + 1 < s_playerCount[side])
            return &copies[i + 1];
        if (side == 0 && s_playerCount[1] > 0)
            return &s_block.awayPlayers[0];
        return nullptr;
    }
    return nullptr;
}

PlayerRecord* Game_GetFirstPlayerRecord()
{
    // Starts with the away side when the home side has no players.
    if (s_playerCount[0] > 0)
        return &s_block.homePlayers[0];
    return s_playerCount[1] > 0 ? &s_block.awayPlayers[0] : nullptr;
}

// Null in gives null out, so a walk can be continued past its end.
PlayerRecord* Game_GetNextPlayerRecord(const PlayerRecord* record)
{
    return record ? Game_GetNextGamePlayer(record) : nullptr;
}

// The four walkers here stay within one team's list, while Game_GetNextGamePlayer crosses from
// home to away.
PlayerRecord* Game_GetHomeFirstPlayer() { return Team_GetFirstPlayer(&s_block.home); }
PlayerRecord* Game_GetHomeNextPlayer(const PlayerRecord* player)
{
    return Team_GetNextPlayer(&s_block.home, player);
}
PlayerRecord* Game_GetAwayFirstPlayer() { return Team_GetFirstPlayer(&s_block.away); }
PlayerRecord* Game_GetAwayNextPlayer(const PlayerRecord* player)
{
    return Team_GetNextPlayer(&s_block.away, player);
}

// The limit is the length of the list, not the number of players; places past the last copied
// player hold null.
PlayerRecord* Game_GetHomeTeamPlayer(int i)
{
    return i >= 0 && i < kRosterMaxRoster ? s_block.home.roster[i].Get() : nullptr;
}

PlayerRecord* Game_GetAwayTeamPlayer(int i)
{
    return i >= 0 && i < kRosterMaxRoster ? s_block.away.roster[i].Get() : nullptr;
}

// Searches the copies, home before away, so an id found on both sides gives the home player.
PlayerRecord* Game_FindGamePlayer(int playerId)
{
    for (int side = 0; side < 2; ++side) {
        PlayerRecord* copies = SidePlayers(side);
        for (int i = 0; i < s_playerCount[side]; ++i)
            if (copies[i].id == playerId)
                return &copies[i];
    }
    return nullptr;
}

// Indexes count from 1, so index 1 is the first row. The result points into the block, so writing
// through it changes the entry.
int32_t* Game_GetSideEntry(int side, int index)
{
    if (side < 0 || side > 1 || index < 1 || index > kGameSideEntries)
        return nullptr;
    return s_block.sideEntries[side][index - 1];
}

// One controller with a side is enough to make it a game with a user.
int Game_IsCpuOnly()
{
    for (int c = 0; c < kSettingsControllerCount; ++c)
        if (Settings_GetControllerSide(c))
            return 0;
    return 1;
}

// The file names come from the last Game_LoadGamePackages and stay readable after that game is
// unloaded.
const char* Game_GetHomeTeamFile() { return s_homeTeamFile; }
const char* Game_GetAwayTeamFile() { return s_awayTeamFile; }
const char* Game_GetArenaFile() { return s_arenaFile; }
const char* Game_GetHomePlaybookFile() { return s_homePlaybookFile; }
const char* Game_GetAwayPlaybookFile() { return s_awayPlaybookFile; }
ArenaRecord* Game_GetArenaCopy() { return &s_arenaCopy; }
float Game_GetArenaLightLevel() { return s_lightLevel; }

// ---------------------------------------------------------------------------
// Settings

namespace {

// The twenty values a gym-rat game keeps for the game after it.
int32_t GameSettings::* const kBackedUpRules[] = {
    &GameSettings::RuleShotClock,        &GameSettings::RuleOutOfBounds,
    &GameSettings::RuleGoaltending,      &GameSettings::Rule5SecInbound,
    &GameSettings::Rule10SecHalfCourt,   &GameSettings::RuleCloselyGuarded,
    &GameSettings::RuleBackcourt,        &GameSettings::Rule3SecInKey,
    &GameSettings::RuleChargingBlocking, &GameSettings::RulePushing,
    &GameSettings::RuleReachingFoul,     &GameSettings::RuleShootingFoul,
    &GameSettings::RuleTraveling,        &GameSettings::OptDefAutoGuardInbound,
    &GameSettings::OptBallHandlerAutoSwitch, &GameSettings::OptInjuries,
    &GameSettings::OptPlayMode,          &GameSettings::SkillLevel,
};
// Two of the twenty places belong to the game speed and the half length. Adding a member to the
// table means raising kSettingsBackupCount too.
static_assert(sizeof(kBackedUpRules) / sizeof(kBackedUpRules[0]) == kSettingsBackupCount - 2);

} // namespace

void Game_BackupGameSettings()
{
    int n = 0;
    for (auto field : kBackedUpRules)
        s_settingsBackup[n++] = g_GameSettings.*field;
    // The speed goes through its own getter and setter, so it cannot be in the member table.
    // Game_RestoreGameSettings must read these last two in the same order.
    s_settingsBackup[n++] = Settings_GetGameSpeed();
    s_settingsBackup[n++] = g_GameSettings.OptHalfLength;
}

// Expects an earlier Game_BackupGameSettings in this run; without one the array holds zeros, and
// those would be written into the settings.
void Game_RestoreGameSettings()
{
    int n = 0;
    for (auto field : kBackedUpRules)
        g_GameSettings.*field = s_settingsBackup[n++];
    Settings_SetGameSpeed(s_settingsBackup[n++]);
    g_GameSettings.OptHalfLength = s_settingsBackup[n++];
}

void Game_ResetSideStrategySettings()
{
    static const int32_t kInts[7] = {0, 0, 0, 0, 1, 1, 1};
    static const float kFloats[3] = {0.5f, 0.5f, 0.4f};
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 7; ++k)
            g_SideStrategySettings.ints[k][side] = kInts[k];
        for (int k = 0; k < 3; ++k)
            g_SideStrategySettings.floats[k][side] = kFloats[k];
        // Gym-rat games start with 1 and 3 in the first two integers instead of 0.
        if (IsGymRat()) {
            g_SideStrategySettings.ints[0][side] = 1;
            g_SideStrategySettings.ints[1][side] = 3;
        }
    }
}

void Game_LoadSideStrategySettings()
{
    if (!StrategyModeActive())
        return;
    // Profiles whose team is not playing are skipped. If two profiles share a team, the later
    // one's settings and hot keys stay.
    for (int user = 0; user < kFrontEndUserCount; ++user) {
        const int side = ProfileSide(user);
        const uint8_t* record = FrontEnd_GetUserRecordA(user);
        const PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(user);
        if (side < 0 || !record || !keys)
            continue;
        ProfileToStrategy(side, record);
        for (int slot = 0; slot < kPlaybookHotkeySlots; ++slot) {
            Playbook_SetGameOffenseSlot(side, slot, keys->offense[slot]);
            Playbook_SetGameDefenseSlot(side, slot, keys->defense[slot]);
        }
    }
}

// The reverse of Game_LoadSideStrategySettings: what the side ended the game with goes into every
// profile whose team played on it.
void Game_StoreSideStrategySettings()
{
    if (!StrategyModeActive())
        return;
    for (int user = 0; user < kFrontEndUserCount; ++user) {
        const int side = ProfileSide(user);
        uint8_t* record = FrontEnd_GetUserRecordA(user);
        PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(user);
        if (side < 0 || !record || !keys)
            continue;
        StrategyToProfile(side, record);
        for (int slot = 0; slot < kPlaybookHotkeySlots; ++slot) {
            // A slot without a play clears the profile's name for it.
            StoreName(keys->offense[slot], Playbook_GetGameOffenseSlot(side, slot));
            StoreName(keys->defense[slot], Playbook_GetGameDefenseSlot(side, slot));
        }
    }
}

// Gives every profile default strategies and the hot keys of its team's playbook. The shared
// settings are reset on the way, so changes made to them before this call are lost.
void Game_SaveSideStrategySettings()
{
    if (!StrategyModeActive())
        return;
    Game_ResetSideStrategySettings();
    for (int user = 0; user < kFrontEndUserCount; ++user) {
        uint8_t* record = FrontEnd_GetUserRecordA(user);
        PlaybookHotkeys* keys = FrontEnd_GetUserRecordB(user);
        if (!record || !keys)
            continue;
        // After the reset both sides hold the same values, so side 0 serves for every profile.
        StrategyToProfile(0, record);
        const TeamRecord* team = Roster_FindTeamById(FrontEnd_GetUserTeam(user));
        // A profile without a team has its strategy written but keeps its old hot keys.
        if (!team)
            continue;
        // The team's playbook: its first plays and the sets of its hot keys.
        const int index = Playbook_FindTeamPlaybookIndex(team);
        PlaybookChunk* plays = Playbook_LoadTeamDiagrams(index);
        const char* playbook = Playbook_GetTeamPlaybookName(index);
        StoreName(keys->playbook, playbook);
        const PlayEntry* entries = plays ? Playbook_GetEntries(plays) : nullptr;
        for (int slot = 0; slot < kPlaybookHotkeySlots; ++slot) {
            // A playbook with three plays fills slots 0 to 2 and leaves the others empty, as does
            // one whose diagrams could not be loaded.
            StoreName(keys->offense[slot], entries && slot < plays->count ? entries[slot].name.Get() : nullptr);
            StoreName(keys->defense[slot], Playbook_GetDefenseSetName(playbook, slot));
        }
        // The entries belong to the loaded diagrams, so they are unloaded only after the names
        // have been copied into the profile.
        Playbook_UnloadDiagrams();
    }
}
