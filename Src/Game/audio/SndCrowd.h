// The crowd of the arena sound-event system: four looped crowd beds around
// the listener that a crowd event ramps up, holds and ramps back down; the
// special reactions heard from four places in the stands and from the
// visiting students' section; the random single crowd sounds; the audio
// sliders text that tunes all of it; and the tuning editor and debug overlay
// of the sound designer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/audio/SoundEvents.h"
#include "Platform/ee/ee_memory.h"

enum CrowdEvent : int32_t {
    CE_NO_EVENT = 0,
    CE_2_PTR_SHOOT,
    CE_2_PTR_SCORE,
    CE_2_PTR_MISS,
    CE_3_PTR_SHOOT,
    CE_3_PTR_SCORE,
    CE_3_PTR_MISS,
    CE_DUNK_ATTEMPT,
    CE_DUNK_SCORE,
    CE_DUNK_MISS,
    CE_ALLEY_OOP_PASS,
    CE_ALLEY_OOP_CATCH,
    CE_ALLEY_OOP_SCORE,
    CE_ALLEY_OOP_MISSED,
    CE_DEF_REBOUND,
    CE_OFF_REBOUND,
    CE_BALL_TIPPED,
    CE_LOOSE_BALL,
    CE_LOOSE_BALL_RECOVERY,
    CE_LOOSE_BALL_TURNOVER,
    CE_PENALTY_RECEIVED,
    CE_FOULS,
    CE_HACKED_HARD,
    CE_FOULS_FLAGRANT,
    CE_FOULED_DURING_SHOT,
    CE_AND_ONE_ATTEMPT,
    CE_AND_ONE_COMPLETION,
    CE_PLAYER_FALLDOWN,
    CE_REF_NON_CALL,
    CE_REF_BAD_CALL,
    CE_OPEN_MAN_BALL,
    CE_OPEN_MAN_BALL_CLOSE,
    CE_STEALS,
    CE_PASS_INTERCEPT,
    CE_PASS_DEFLECTED,
    CE_PASS_MISSED,
    CE_PASS_BARELY_CAUGHT,
    CE_BLOCK,
    CE_SWAT,
    CE_SPECIAL_DRIBBLE,
    CE_1_HALF_START,
    CE_1_HALF_END,
    CE_2_HALF_START,
    CE_2_HALF_END,
    CE_PR_1,
    CE_PR_2,
    CE_PR_3,
    CE_PR_4,
    CE_PR_5,
    CE_PR_COACH,
    CE_FT_STAND,
    CE_FT_SHOOT_ANIM_START,
    CE_FT_SHOT_RELEASE,
    CE_FT_SHOT_SCORE,
    CE_FT_SHOT_MISS,
    CE_FAST_BREAK,
    CE_GETS_TIP_OFF,
    CE_HOME_TAKES_LEAD_1,
    CE_HOME_TAKES_LEAD_2,
    CE_TIMEOUT_CLOSE,
    CE_TIMEOUT_DOWN_BIG,
    CE_OOB_ON,
    CE_7_SEC_35,
    CE_POPCORN_MACHINE,
    CE_CROSSOVER_OPP,
    CE_CROSSOVER_BEATS,
    CE_GETS_STOPPED,
    CE_FAKES_OPP,
    CE_WIN,
    kCrowdEventCount,
};
static_assert(kCrowdEventCount == 69);

// The names "CE_..." by event number.
extern const char* const g_CrowdEventNames[kCrowdEventCount];

enum CrowdTeam : int32_t { kCrowdTeamHome = 0, kCrowdTeamAway = 1, kCrowdTeamLocal = 2, kCrowdTeamCount = 3 };

struct CrowdEventRecord {
    char name[48];
    int32_t index; // 0 = no event
    int32_t Variation;
    int32_t Random;
    int32_t FVariation;
    int32_t FRandom;
    int32_t RampUTime;
    int32_t HoldTime;
    int32_t RampDTime;
    int32_t Relative;
    int32_t Limit;
    int32_t FLimit;
    int32_t SpecialEvents[4];
    int32_t SpecialVariation;
    int32_t SpecialRandom;
    int32_t SpecialFVariation;
    int32_t SpecialFRandom;
    float SpecialOccurance;
    int32_t SpecialRelative;
    int32_t SpecialFRelative;
    int32_t SpecialMethod;
};
static_assert(sizeof(CrowdEventRecord) == 140);

// The six tables: group NS (north and south) then EW, each with HOME, AWAY
// and LOCAL.
constexpr int kCrowdGroupCount = 2;
constexpr int kCrowdTableCount = kCrowdGroupCount * kCrowdTeamCount;

struct CrowdEventTableSet {
    Ptr32<CrowdEventRecord> table;
    char group[48];
    char team[48];
};
static_assert(sizeof(CrowdEventTableSet) == 100);

// A group's tables by team number {HOME, AWAY, LOCAL, none}.
struct CrowdTableRow {
    Ptr32<CrowdEventRecord> tables[4];
};

extern CrowdEventRecord g_CrowdEventTables[kCrowdTableCount][kCrowdEventCount];
extern CrowdEventTableSet g_CrowdEventTableSet[kCrowdTableCount];
extern CrowdTableRow g_CrowdTableRows[kCrowdGroupCount];

enum CrowdRampState : int32_t { kCrowdRampIdle = 0, kCrowdRampUp = 1, kCrowdRampHold = 2, kCrowdRampDown = 3 };

constexpr int kCrowdEmitterCount = 4;
enum CrowdLocation : int32_t { CL_NORTH = 0, CL_SOUTH, CL_EAST, CL_WEST };

struct CrowdEmitter {
    char name[48];
    Ptr32<float> position; // 3 floats, centimetres
    Ptr32<CrowdTableRow> tableRow;
    int32_t loopEvent;
    Ptr32<CrowdEventRecord> currentEvent;
    float baseVolume;
    float maximumVolume;
    float minimumVolume;
    float currentVolume;
    float volumeStep;
    float baseFrequency;
    float MinFreq;
    float MaxFreq;
    float currentFrequency;
    float frequencyStep;
    float MinPercent;
    float BasePercent;
    float MinDistance;
    float MaxDistance;
    float MinPercentAtMaxDistance;
    float MaxPercentAtMinDistance;
    float heardVolume;
    float side127;
    float front127;
    int32_t tick;
    int32_t rampState;
    uint32_t loopHandle;
};
static_assert(sizeof(CrowdEmitter) == 152);

extern float g_CrowdEmitterPositions[kCrowdEmitterCount][3];
extern CrowdEmitter g_CrowdEmitters[kCrowdEmitterCount];

// The crowd side's globals.
struct SndCrowdState {
    int32_t on;
    int32_t pendingStart;
    int32_t rescaleRequest;
    float masterScale;     // the crowd volume chain's gain
    float intensityFactor; // the emitter range factor of the music importance level
    int32_t lastPosted;    // (event << 8) | team
    uint32_t updates;
};
extern SndCrowdState g_SndCrowd;

// The switches the debug editor turns; all 1 otherwise.
struct SndCrowdSwitches {
    int32_t ambient;       // the loops audible
    int32_t specialEvent;  // posts trigger the special events
    int32_t crowdRandoms;  // shown by the overlay only
    int32_t awayStudent1;
    int32_t awayStudent2;
    int32_t drawMode;
    int32_t freqVar;
    int32_t samplingRate;  // index into the history rates
};
extern SndCrowdSwitches g_SndCrowdSwitches;

extern const float g_CrowdRangeFactors[6];

// ---- special crowd events and the student section ----

constexpr int kSpecialEventCount = 25;

struct SpecialEventRecord {
    char name[48];
    int32_t category; // 0 not playable
    int32_t event;    // AUDIO_EVENT_*
    float lastVolume;
    int32_t spare;
};
static_assert(sizeof(SpecialEventRecord) == 64);

constexpr int kSpecialLocationCount = 4;
constexpr int kStudentLocationCount = 2;
enum StudentLocation : int32_t { ASS_PRIMARY = 0, ASS_SECONDARY = 1 };

struct SpecialLocation {
    char name[48];
    Ptr32<float> position;
    float MinDistance;
    float MaxDistance;
    float MinPercentAtMaxDistance;
    float MaxPercentAtMinDistance;
    int32_t lastSpecialEvent;
    float lastVolume;
    float lastFrequency;
    uint32_t handle;
};
static_assert(sizeof(SpecialLocation) == 84);

extern SpecialEventRecord g_SpecialEvents[kSpecialEventCount];
extern SpecialLocation g_SpecialLocations[kSpecialLocationCount];
extern SpecialLocation g_StudentLocations[kStudentLocationCount];
extern float g_SpecialPositions[kSpecialLocationCount][3];
extern float g_StudentPositions[kStudentLocationCount][3];
extern const float g_StudentSectionFactors[6];

// ---- random crowd emitters ----

constexpr int kRandomEmitterCount = 9;

struct RandomEmitterRecord {
    char name[48];
    int32_t index; // -1 disables it
    int32_t event;
};
static_assert(sizeof(RandomEmitterRecord) == 56);

struct RandomEmitterConfig {
    char name[48];
    float MinRadius;
    float MaxRadius;
    float MaxDistance;
    float MinDistance;
    float MinPercentAtMaxDistance;
    float MaxPercentAtMinDistance;
    float lastVolume;
    float lastFrequency;
    uint32_t lastHandle;
};
static_assert(sizeof(RandomEmitterConfig) == 84);

struct RandomEmitterTiming {
    int32_t period;
    int32_t counter;
    int32_t lastPlayed;
};

extern RandomEmitterRecord g_RandomEmitters[kRandomEmitterCount];
extern RandomEmitterConfig g_RandomEmitterConfig;
extern RandomEmitterTiming g_RandomTiming;

// ---- the [GENERAL] sliders ----

struct SndGeneralSliders {
    int32_t RandomCutOffLimit;
    int32_t StaticEventTime;
    int32_t RandomEventTime;
    int32_t StaticEventTimeS;
    int32_t RandomEventTimeS;
    int32_t SpecialPoolWindow;
};
extern SndGeneralSliders g_SndGeneral;

// ---- interfaces ----

// A ramp of `ticks` frames lasts at least one: the editor and the sliders
// text allow 0.
inline int32_t Snd_RampTicks(int32_t ticks) { return ticks < 1 ? 1 : ticks; }
// A draw 0..n from the global generator; 0 for n <= 0.
int32_t Snd_RandomUpTo(int32_t n);
// One random bit: +1 or -1.
int32_t Snd_RandomSign();
// A variation plus or minus a random 0..random (none for random <= 0).
float Snd_Vary(int32_t variation, int32_t random);

// Every tuning table at its start-up values, in the order the event
// system's initialisation sets them: speed events, crowd events, special
// places and crowd emitters, the students' section, the random emitters,
// the speed statistics and the [GENERAL] values.
void Snd_ResetTuning();
// Start-up defaults of each table.
void Snd_ResetCrowdEvents();
void Snd_ResetCrowdEmitters();
void Snd_ResetSpecialLocations();
void Snd_ResetStudentLocations();
void Snd_ResetRandomEmitters();

// The crowd-event table of an emitter for a team (null for no such team).
CrowdEventRecord* Snd_CrowdEventOf(const CrowdEmitter* emitter, int32_t event, int32_t team);

void Snd_PostCrowdEvent(int32_t event, int32_t team);
void Snd_StartCrowd(SoundEventEntry* entries, const float* position, int32_t heading);
void Snd_UpdateCrowd(const float* position, int32_t heading);
void Snd_StopCrowd();
void Snd_UpdateCrowdRamps();
void Snd_RescaleCrowdEmitters();
float Snd_GetCrowdLevel();
void Snd_SetStudentSectionPosition(const float* position, int32_t index);

void Snd_PlaySpecialEvents(int32_t event, int32_t team);
void Snd_PlayStudentSectionEvents(int32_t event, int32_t team);
int32_t Snd_ChooseSpecialEvent(const CrowdEventRecord* record, float* volume, float* frequency, int32_t location);
// The volume of the special event last played at each emitter's place, for
// the debug history.
extern float g_SndSpecialHistoryVolume[kCrowdEmitterCount];

void Snd_TickRandomEmitters();
// The first voice a handle holds, from its most significant byte down; -1
// when it holds none.
int32_t Snd_HandleFirstVoice(uint32_t handle);

// ---- the audio sliders ----

constexpr uint32_t kSliderSaveBufferSize = 262144;

void Snd_LoadSliderPackage();
void Snd_LoadSliders();
// Reads a zero-terminated sliders text in EE memory into the tables (what
// the loader does with the package's text).
void Snd_ReadSliders(const char* text);
// Formats every slider as the saved text into `buffer` of `size` bytes;
// answers the length, or -1 when the text does not fit (nothing usable).
int32_t Snd_FormatSliders(char* buffer, uint32_t size);
// Writes the text to "pc:DefSld.txt"; answers 1 only when all of it was
// written and the file closed (a printed text is not a save).
int Snd_SaveSliders();

// ---- the tuning editor and debug overlay ----

constexpr int kSndHistorySamples = 64;

struct SndHistorySample {
    float heard;
    int32_t lastPosted;
    float specialVolume;
};

struct SndHistoryRing {
    SndHistorySample samples[kSndHistorySamples];
    int32_t next;
    int32_t count;
};
extern SndHistoryRing g_SndHistory[kCrowdEmitterCount];
extern const int32_t g_SndSamplingRates[5];
// One history sample per emitter (every Nth crowd update).
void Snd_AddHistorySamples();

// The editor's state.
struct SndEditorState {
    int32_t page;
    int32_t row;
    int32_t speedEvent;
    int32_t crowdEvent;
    int32_t group;
    int32_t team;
    int32_t place;
    int32_t placeKind; // 0 crowd emitter, 1 special location, 2 random configuration, 3 student section
    int32_t colour;
    int32_t repeatFlag[4]; // up, down, left, right
    int32_t repeatCount[4];
};
extern SndEditorState g_SndEditor;
extern const uint32_t g_SndEditorColours[9];

// One frame of the editor's input: the button word and two stick axes
// (-1..1: axis 3 rows, axis 0 values) of the first controller found.
void Snd_EditorInput(uint32_t buttons, float rowAxis, float valueAxis);
// The number of the last row of the editor's current page.
int32_t Snd_EditorLastRow();

void Snd_InitDebugText();
void Snd_DrawSliderEditor();
void Snd_DrawDebugOverlay();
