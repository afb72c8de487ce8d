// The season score ticker: a broadcast bar that slides up from the bottom
// of the screen in season games and shows the other games of the schedule
// day (records, names, scores, the star player's line), then a line or two
// of promotional messages.
#pragma once

#include <cstdint>

#include "Game/arena/ArenaServices.h"
#include "Game/core/zkstring.h"
#include "Game/sim/SimTimer.h"

struct ZkFont;
struct ZkTexture;

constexpr int kScoreWireMessages = 13;
constexpr int kScoreWireMessagesPerShowing = 2;
constexpr int kScoreWireSlots = 8;
constexpr int kScoreWireSlotChars = 64;
constexpr int kScoreWireMaxDayGames = 64;
constexpr float kScoreWireShowSeconds = 30.0f;
constexpr float kScoreWireStartDelay = 120.0f;
constexpr float kScoreWireSlideMax = 55.0f;
constexpr int kScoreWireScreenBottom = 448;
constexpr int kScoreWireArmed = 0;
constexpr int kScoreWireUnarmed = 999;
constexpr uint32_t kScoreWireTextColor = 0x80FFFFFFu;

enum ScoreWireItemKind : int32_t {
    kScoreWireItemGame = 0,
    kScoreWireItemMessage = 1,
};

// A game of the day as the ticker tells it.
enum ScoreWireStatus : int32_t {
    kScoreWireNotBegun = 0,
    kScoreWireFinal = 6,
};

struct ScoreWireState {
    int32_t active;
    int32_t armingCounter;
    float startTime;
    AnimTimer timer;
    float visibleTime;
    float itemTimer;
    float slide;
    int32_t barTop;
    int32_t itemKind;
    int32_t messageIndex;
    uint8_t messageShown[kScoreWireMessages];
    int32_t messagesLeft;
    int32_t messagesAllowed;
    int32_t firstLineShown;
    uint8_t gameShown[kScoreWireMaxDayGames];
    int32_t gamesLeft;
    ZkWChar slots[kScoreWireSlots][kScoreWireSlotChars];
    ZkFont* font;
    ZkTexture* logo;
};

extern ScoreWireState g_ScoreWire;

// A game of the schedule day as the ticker reads it; the first side is the
// schedule's home slot, the second its away slot.
struct ScoreWireDayGame {
    int32_t played;
    int32_t date;          // year << 16 | month << 8 | day of the month
    int32_t startMinutes;  // the start time in minutes of the day
    int32_t overtimeScored;  // either side scored in the overtime
    int32_t score[2];
    int32_t record[2][3];  // wins, losses, ties, this game's result counted
    const ZkWChar* name[2];
    int32_t hasStar;
    int32_t starPoints;
    int32_t starMade;
    int32_t starAttempted;
    const ZkWChar* starFirst;
    const ZkWChar* starLast;
};

// The season above the ticker: registered by the mode manager when it starts
// a game of its schedule.
struct ScoreWireSeason {
    int (*currentGame)();
    int (*dayGameCount)();
    int (*readGame)(int game, ScoreWireDayGame* out);  // 0: no such game
};

// The running game above the ticker: registered by the game's lifecycle.
struct ScoreWireGameHooks {
    int (*running)();  // the game's run state is running
    int (*frozen)();
    int (*overlaysOpen)();
    void (*closeOverlays)();
};

// Null takes the table away: the ticker then has no games, or never runs.
void ScoreWire_SetSeason(const ScoreWireSeason* season);
void ScoreWire_SetGameHooks(const ScoreWireGameHooks* hooks);

void ScoreWire_Init();
void ScoreWire_Update(float seconds);
void ScoreWire_Draw();
int ScoreWire_IsShown();
void ScoreWire_Stop();
void ScoreWire_Start();
void ScoreWire_NextItem();
int ScoreWire_GameStatus(int game);
void ScoreWire_FillGame(int game, int status);
const ZkWChar* ScoreWire_GetMessage(int index);
