// The commentator: the director's line, name and score commands with their
// priorities, the delayed list a replay starts later, the game's
// introduction, and the colour commentary collected from the event log and
// fired into the director when the commentator falls silent.
#pragma once

#include <cstdint>

#include "Game/audio/Speech.h"

struct GameEvent;
struct PlayerRecord;
struct SimTeam;

enum CommentaryPriority : int32_t {
    kCommentaryPriorityNone = 0,
    kCommentaryPriorityNormal = 1,
    kCommentaryPriorityHigh = 2,
};

// How a line or name command treats the priority of what is being said.
enum CommentaryAsk : int32_t {
    kCommentaryAskLowest = 0, // only while nothing of priority 1 or 2 is said
    kCommentaryAskNormal = 1, // not over a high-priority line; raises to 1
    kCommentaryAskHigh = 2,   // always; raises to 2
};

// Speaker references of the name commands that name a team.
constexpr int32_t kSpeakerAwayTeam = 256;
constexpr int32_t kSpeakerHomeTeam = 257;
constexpr int32_t kSpeakerTeamLast = 263;

// Score lines: the away and the home score below 100, and 100 or more.
enum : int32_t {
    kLineAwayScore = 159,
    kLineHomeScore = 160,
    kLineAwayScoreHundred = 254,
    kLineHomeScoreHundred = 255,
    kLinePostsEvent = 9999, // a game event is logged once it has been said
};

struct Commentary {
    int32_t waiting;
    int32_t started; // the commentator exists (not in practice or gym rat)
    SpeechPlayer player;
    SpeechBank* const* banks;
    int32_t priority; // CommentaryPriority
    float delayedStart;
    int32_t delayedArmed;
    float syncTime;
    int32_t missedCue; // the line last said came from a "MissedShotCommentary" cue
    int32_t nameLine;  // the pending name's line, for its emphasis variants
};

struct ColorCue {
    int32_t directorEvent;
    const GameEvent* event;
    // What the event was when collected: its ring slot may be reused.
    int32_t type;
    float time;
};

struct ColorCommentary {
    int32_t started;
    int32_t pending; // director channel 1 is held for the commentator's slot
    ColorCue cues[2];
    int32_t count;
    float timer;
    int32_t enabled;
    int32_t allowMissed;
    const GameEvent* ignored;
};

void Commentary_Init(SpeechBank* const* banks);
void Commentary_Shutdown();
void Commentary_Update(float seconds);
SpeechPlayer* Commentary_GetPlayer();
const Commentary* Commentary_Get();
const ColorCommentary* ColorCommentary_Get();

// The director's commentary commands.
void Commentary_SayLine(int line, int ask);
void Commentary_SayName(int32_t reference, int ask);
void Commentary_SayScoreLine(int line);
void Commentary_BeginSequence();
void Commentary_EndSequence();
void Commentary_Sync();
void Commentary_StartWait();
// 1 while a wait runs; a commentator that does not exist never waits.
int Commentary_IsWaiting();
void Commentary_SayDelayedLine(int line);
void Commentary_SayDelayedName(int32_t reference);
void Commentary_ClearDelayed();
void ColorCommentary_Disable();
void ColorCommentary_Enable();
// The running cue's game event gets no colour commentary.
void ColorCommentary_IgnoreCueEvent();

float Commentary_GetRemainingTime();
void Commentary_CloseSequence();
int Commentary_GetPriority();
void Commentary_ArmDelayedStart(float seconds);
void Commentary_DisarmDelayedStart();
float Commentary_GetSyncTime();
void ColorCommentary_ClearCues();

// The cue the commentator's slot would fire now (missedCue: the last line
// came from a "MissedShotCommentary" cue), or null when it fires nothing.
const ColorCue* ColorCommentary_PickCue(const ColorCommentary* color, int missedCue);
// The colour collector, as the event log calls it.
void ColorCommentary_Collect(int32_t possessionId, const GameEvent* event);

// A player of the team's lineup slots 1 to 5 other than the excluded one,
// drawn uniformly; null when there is none.
PlayerRecord* Speech_PickOtherTeammate(const SimTeam* team, const PlayerRecord* excluded);
