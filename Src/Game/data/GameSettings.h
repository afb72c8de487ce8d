// Game settings and game set-up: the two records that describe the game about
// to be played or being played, their resets, the set-up accessors, the value
// domains of the option words and the pending front-end action.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/core/zkstring.h"
#include "Platform/ee/ee_memory.h"

struct ArenaRecord;
struct TeamRecord;
struct PlaybookListEntry;
struct UserRecord;
struct GameFlowStack;
struct SideStrategySettings;

enum GameTypeCode : int32_t {
    kGameTypeExhibition = 0,
    kGameTypeSeason = 1,
    kGameTypePlayoff = 2,
    kGameTypeSeasonPlayoff = 3,
    kGameTypePractice = 4,
    kGameTypeDemo = 5,
    kGameTypeTournament = 6,
    kGameTypeFranchise = 7,
    kGameTypeRidOva = 8,
    kGameTypeInvalid = 9,
};

// Stored verbatim in the settings image, so its layout is fixed to the byte.
// Every field is a 32-bit little-endian word.
struct GameSettings {
    int32_t GameType;                 // 0
    int32_t SkillLevel;               // 4
    int32_t Reserved8;                // 8
    int32_t OptActionReplay;          // 12
    int32_t OptVibration;             // 16
    int32_t OptBallHolderText;        // 20
    int32_t OptStatOverlays;          // 24
    int32_t SettingsScoreWire;        // 28
    int32_t OptInjuries;              // 32
    int32_t OptPlayerEnergy;          // 36
    int32_t OptHomeAltUniform;        // 40
    int32_t OptAwayAltUniform;        // 44
    int32_t OptHomeRosterTrades;      // 48
    int32_t OptAwayRosterTrades;      // 52
    int32_t AltRosterGame;            // 56
    float VolCommentary;              // 60
    float VolPA;                      // 64
    float VolSoundEffects;            // 68
    float VolMusic;                   // 72
    float VolCrowd;                   // 76
    float VolChatter;                 // 80
    float VolBandMusic;               // 84
    float VolChantMusic;              // 88
    float Reserved92;                 // 92
    int32_t OptAudioStereo;           // 96
    int32_t Reserved100;              // 100
    int32_t UnlockExtraTeams;         // 104
    int32_t Reserved108[4];           // 108
    int32_t UnlockTurbo;              // 124
    int32_t UnlockSlomo;              // 128
    int32_t Reserved132[3];           // 132
    int32_t UnlockFixedEmotion;       // 144
    int32_t OptPossessionSwitch;      // 148
    int32_t OptHalfLength;            // 152
    int32_t OptGamePlayRow10;         // 156
    int32_t OptGamePlayRow11;         // 160
    int32_t OptGamePlayRow12;         // 164
    int32_t OptGamePlayRow13;         // 168
    int32_t OptGamePlayRow9;          // 172
    int32_t OptPracticeKind;          // 176
    int32_t PracticeRunKind;          // 180
    int32_t PracticePlayIndex;        // 184
    int32_t PlayersPerSide;           // 188
    int32_t OptStreetMode;            // 192
    int32_t OptStreetCourt;           // 196
    int32_t OptStreetGamePoint;       // 200
    int32_t OptStreetWinBy;           // 204
    int32_t Reserved208;              // 208: the score display reads it only when it is 1
    int32_t OptPlayMode;              // 212
    int32_t OptPassTagIcon;           // 216
    int32_t OptDefAutoGuardInbound;   // 220
    int32_t OptBallHandlerAutoSwitch; // 224
    int32_t OptFreeThrowRoutines;     // 228
    int32_t RuleShotClock;            // 232
    int32_t RuleOutOfBounds;          // 236
    int32_t RuleGoaltending;          // 240
    int32_t Rule5SecInbound;          // 244
    int32_t Rule10SecHalfCourt;       // 248
    int32_t RuleCloselyGuarded;       // 252
    int32_t RuleFoulOut;              // 256
    int32_t RuleBackcourt;            // 260
    int32_t Rule3SecInKey;            // 264
    int32_t Reserved268;              // 268
    int32_t RuleChargingBlocking;     // 272
    int32_t RulePushing;              // 276
    int32_t RuleReachingFoul;         // 280
    int32_t RuleShootingFoul;         // 284
    int32_t RuleTraveling;            // 288
    int32_t OptPlayersLeaveEarly;     // 292
    int32_t OptPlayerIntros;          // 296
    int32_t SettingCE4;               // 300
    int32_t UnlockAllArenas;          // 304
    float VolPresetExtra;             // 308
    int32_t OptAudioPresentation;     // 312
    int32_t OnlineRankedGame;         // 316
    int32_t GameSpeed;                // 320
};

static_assert(sizeof(GameSettings) == 324);
static_assert(offsetof(GameSettings, VolCommentary) == 60);
static_assert(offsetof(GameSettings, Reserved92) == 92);
static_assert(offsetof(GameSettings, UnlockExtraTeams) == 104);
static_assert(offsetof(GameSettings, UnlockTurbo) == 124);
static_assert(offsetof(GameSettings, UnlockFixedEmotion) == 144);
static_assert(offsetof(GameSettings, OptHalfLength) == 152);
static_assert(offsetof(GameSettings, OptGamePlayRow9) == 172);
static_assert(offsetof(GameSettings, PlayersPerSide) == 188);
static_assert(offsetof(GameSettings, Reserved208) == 208);
static_assert(offsetof(GameSettings, RuleShotClock) == 232);
static_assert(offsetof(GameSettings, Reserved268) == 268);
static_assert(offsetof(GameSettings, RuleTraveling) == 288);
static_assert(offsetof(GameSettings, UnlockAllArenas) == 304);
static_assert(offsetof(GameSettings, OptAudioPresentation) == 312);
static_assert(offsetof(GameSettings, GameSpeed) == 320);

constexpr int kSettingsControllerCount = 16;

struct ControllerSetup {
    int32_t Side;                 // 0 not playing, 1 home, 2 away
    int32_t ButtonConfig;         // button-configuration index
    int32_t Flag;
    Ptr32<UserRecord> User;       // null: no user
    int32_t LockedPlayer;         // player slot the controller is locked to, 0 none
};

static_assert(sizeof(ControllerSetup) == 20);

// In memory only.
struct GameSetup {
    Ptr32<ArenaRecord> Arena;
    Ptr32<TeamRecord> HomeTeam;
    Ptr32<TeamRecord> AwayTeam;
    Ptr32<PlaybookListEntry> HomePlaybook;
    Ptr32<PlaybookListEntry> AwayPlaybook;
    int32_t Occasion;
    int32_t OccasionRound;
    ControllerSetup Controllers[kSettingsControllerCount];
};

static_assert(sizeof(GameSetup) == 348);
static_assert(offsetof(GameSetup, Occasion) == 20);
static_assert(offsetof(GameSetup, Controllers) == 28);

// In memory only, beside the stored settings: what the front end and the
// online session say of the kind of game being played, for the folders below
// them that draw and record it.
constexpr int kSettingsUserCount = 4;

struct GameSettingsFlags {
    int32_t SpecialGame;   // 1: the all-star game of the quick-rules and all-star screens
    int32_t NetworkGame;   // 1 while a network game session is active
    // The career's users as the front end last set them: the team each
    // runs (-1 none) and the id of each user's coach.
    int32_t UserTeams[kSettingsUserCount];
    int32_t UserCoaches[kSettingsUserCount];
};

extern GameSettings g_GameSettings;
extern GameSetup g_GameSetup;
extern GameSettingsFlags g_GameSettingsFlags;

// Resets.
void Settings_ResetGameSettings();
void Settings_ResetGameSetup();
void Settings_MarkShutdown();

// Game set-up accessors.
ArenaRecord* Settings_GetArena();
void Settings_SetArena(ArenaRecord* arena);
int Settings_NextArena();
int Settings_PrevArena();
void Settings_SetArenaFromTeam(int teamIndex);

TeamRecord* Settings_GetHomeTeam();
void Settings_SetHomeTeam(TeamRecord* team);
TeamRecord* Settings_GetAwayTeam();
void Settings_SetAwayTeam(TeamRecord* team);
int Settings_NextHomeTeam();
int Settings_PrevHomeTeam();
int Settings_NextAwayTeam();
int Settings_PrevAwayTeam();

PlaybookListEntry* Settings_GetHomePlaybook();
void Settings_SetHomePlaybook(PlaybookListEntry* entry);
PlaybookListEntry* Settings_GetAwayPlaybook();
void Settings_SetAwayPlaybook(PlaybookListEntry* entry);
int Settings_NextHomePlaybook();
int Settings_PrevHomePlaybook();
int Settings_NextAwayPlaybook();
int Settings_PrevAwayPlaybook();
const ZkWChar* Settings_GetHomePlaybookName();
const ZkWChar* Settings_GetAwayPlaybookName();

int32_t Settings_GetGameOccasion();
void Settings_SetGameOccasion(int32_t occasion);
int32_t Settings_GetOccasionRound();
void Settings_SetOccasionRound(int32_t round);

// Controllers 0..15; any other controller reads as 0 (null) and is not written.
int32_t Settings_GetControllerSide(int controller);
void Settings_SetControllerSide(int controller, int32_t side);
int32_t Settings_GetControllerConfig(int controller);
void Settings_SetControllerConfig(int controller, int32_t config);
void Settings_SetControllerFlag(int controller, int32_t value);
UserRecord* Settings_GetControllerUser(int controller);
void Settings_SetControllerUser(int controller, UserRecord* user);
void Settings_NextControllerUser(int controller);
void Settings_PrevControllerUser(int controller);

uint32_t Settings_GetControllerColor(int index);
void Settings_SetControllerColor(int index, uint32_t color);
uint32_t Settings_GetDefaultControllerColor(int index);
uint32_t Settings_GetControllerColorAlt(int index);
// The fixed colour of a controller's icon on the assignment strip.
uint32_t Settings_GetControllerIconColor(int index);
const ZkWChar* Settings_GetControllerPortName(int slot);

// The game-speed option: 0 "Slow", 1 "Normal", 2 "Fast", 3 "Turbo", 4 "Slomo".
int32_t Settings_GetGameSpeed();
void Settings_SetGameSpeed(int32_t speed);
int Settings_NextGameSpeed();
int Settings_PrevGameSpeed();
const ZkWChar* Settings_GetGameSpeedName();

// The pending front-end action: 0 none, 1 push the replay viewer, 2 pop the
// top screen, 3 stop the game (pause menu).
void Settings_SetPendingAction(int32_t action);
int32_t Settings_GetPendingAction();
void Settings_RunPendingAction(GameFlowStack* stack);
void Settings_ClearPendingAction();
void Settings_OnGameDeinit();

// Value domains of the option words that the option rows cycle: the word's
// range, whether stepping wraps or stops at the ends, and its value texts.
enum SettingsOption : int32_t {
    kSettingsOptGameType,
    kSettingsOptSkillLevel,
    kSettingsOptActionReplay,
    kSettingsOptVibration,
    kSettingsOptBallHolderText,
    kSettingsOptStatOverlays,
    kSettingsOptInjuries,
    kSettingsOptPlayerEnergy,
    kSettingsOptHomeAltUniform,
    kSettingsOptAwayAltUniform,
    kSettingsOptHomeRosterTrades,
    kSettingsOptAwayRosterTrades,
    kSettingsOptAudioStereo,
    kSettingsOptPossessionSwitch,
    kSettingsOptHalfLength,
    kSettingsOptPracticeKind,
    kSettingsOptStreetMode,
    kSettingsOptStreetCourt,
    kSettingsOptStreetGamePoint,
    kSettingsOptStreetWinBy,
    kSettingsOptPlayMode,
    kSettingsOptPassTagIcon,
    kSettingsOptDefAutoGuardInbound,
    kSettingsOptBallHandlerAutoSwitch,
    kSettingsOptFreeThrowRoutines,
    kSettingsOptRuleShotClock,
    kSettingsOptRuleOutOfBounds,
    kSettingsOptRuleGoaltending,
    kSettingsOptRule5SecInbound,
    kSettingsOptRule10SecHalfCourt,
    kSettingsOptRuleCloselyGuarded,
    kSettingsOptRuleFoulOut,
    kSettingsOptRuleBackcourt,
    kSettingsOptRule3SecInKey,
    kSettingsOptRuleChargingBlocking,
    kSettingsOptRulePushing,
    kSettingsOptRuleReachingFoul,
    kSettingsOptRuleShootingFoul,
    kSettingsOptRuleTraveling,
    kSettingsOptPlayersLeaveEarly,
    kSettingsOptPlayerIntros,
    kSettingsOptAudioPresentation,
    kSettingsOptGameSpeed,
    kSettingsOptCount,
};

struct SettingsOptionDomain {
    const char* label;            // the option's row label, or null
    int32_t GameSettings::*field; // the word
    int32_t lo;
    int32_t hi;
    int32_t stops;                // 1: stepping stops at lo and hi; 0: it wraps
    const ZkWChar* const* texts;  // text of value v is texts[v]; null: the number
    int32_t textCount;
};

const SettingsOptionDomain* Settings_GetOptionDomain(int option);
int32_t Settings_GetOptionValue(int option);
// Steps answer 1 when the word changed, 0 when a stopping word is at its end
// (or the option is unknown).
int Settings_NextOption(int option);
int Settings_PrevOption(int option);
// The text of the word's current value; an empty text for a value the
// option's texts do not cover.
const ZkWChar* Settings_GetOptionText(int option);

// Words restored from a settings image or a profile are trusted no further
// than their ranges: every option word is brought into its domain and every
// volume into 0.0..1.0, the strategy settings' seven choices into their label
// ranges and their three bars into 0.0..1.0 (no number at all becomes 0.0).
float Settings_ClampFraction(float value);
void Settings_ClampOptionWords(GameSettings* settings);
constexpr int kStrategyChoiceCounts[7] = {2, 4, 3, 3, 4, 4, 4};
void Settings_ClampStrategy(SideStrategySettings* strategy);
