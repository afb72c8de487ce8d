// The game's sound events: game code plays an event by its id and never names
// a sample. The table is filled from the sound-effect packages (one global
// package for the menus, one per venue for the court and the crowd); every
// event has its volume chain and is played as a one-shot, at a speed or as a
// tracked loop through the arena sound-event system (SndEvents.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/audio/AudioServices.h"
#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkres.h"

struct VolumeNode;
struct SndTrackedSound;

enum AudioEvent : int32_t {
    AUDIO_EVENT_MENU_LOGO_ZOOM = 0,
    AUDIO_EVENT_MENU_MOVE_CURSOR,
    AUDIO_EVENT_MENU_INC_ITEM,
    AUDIO_EVENT_MENU_DEC_ITEM,
    AUDIO_EVENT_MENU_SELECT,
    AUDIO_EVENT_MENU_WARNING,
    AUDIO_EVENT_MENU_APPEAR,
    AUDIO_EVENT_MENU_DISAPPEAR,
    AUDIO_EVENT_MENU_ABORT_BOOP,
    AUDIO_EVENT_MENU_BACK,
    AUDIO_EVENT_MENU_HIGHLIGHT,
    AUDIO_EVENT_MENU_MAX,
    AUDIO_EVENT_BALL_NET_RIM = 12,
    AUDIO_EVENT_FOOTSTEP_WALK,
    AUDIO_EVENT_AR_WIPE,
    AUDIO_EVENT_BALL_BACKBOARD,
    AUDIO_EVENT_BALL_NET_3PT,
    AUDIO_EVENT_BALL_NET,
    AUDIO_EVENT_BALL_RIM_BACK,
    AUDIO_EVENT_BALL_RIM_FRONT,
    AUDIO_EVENT_BALL_RIM_INSIDE,
    AUDIO_EVENT_BLOCK,
    AUDIO_EVENT_CATCH,
    AUDIO_EVENT_COLLISION,
    AUDIO_EVENT_DRIBBLE = 24,
    AUDIO_EVENT_DRIBBLE_NO_HANDLER,
    AUDIO_EVENT_FALL,
    AUDIO_EVENT_FOOTSTEP_RUN,
    AUDIO_EVENT_GRUNT_COLLISION,
    AUDIO_EVENT_GRUNT_DUNK,
    AUDIO_EVENT_GRUNT_EFFORT,
    AUDIO_EVENT_HAND_FIVE,
    AUDIO_EVENT_HORN_24_SECOND,
    AUDIO_EVENT_HORN_PERIOD,
    AUDIO_EVENT_HORN_SUBSTITUTE,
    AUDIO_EVENT_LAND,
    AUDIO_EVENT_PASS,
    AUDIO_EVENT_REF_WHISTLE,
    AUDIO_EVENT_RIM_DUNK,
    AUDIO_EVENT_RIM_GRAB,
    AUDIO_EVENT_RIM_RELEASE,
    AUDIO_EVENT_SHOE_SQUEAK_CUT,
    AUDIO_EVENT_SHOE_SQUEAK_SPIN,
    AUDIO_EVENT_SHOE_SQUEAK_STOP,
    AUDIO_EVENT_A_1 = 44,
    AUDIO_EVENT_A_2,
    AUDIO_EVENT_A_3,
    AUDIO_EVENT_A_4,
    AUDIO_EVENT_A_5,
    AUDIO_EVENT_A_6,
    AUDIO_EVENT_A_7,
    AUDIO_EVENT_A_8,
    AUDIO_EVENT_A_9,
    AUDIO_EVENT_A_10,
    AUDIO_EVENT_SHOOT = 54,
    AUDIO_EVENT_SHOT_CLOCK,
    AUDIO_EVENT_TIP,
    AUDIO_EVENT_WIPE_IN,
    AUDIO_EVENT_WIPE_OUT,
    AUDIO_EVENT_LOADING_LOGO,
    AUDIO_EVENT_CROWD_IDLE_LOOP_7 = 60,
    AUDIO_EVENT_CROWD_IDLE_LOOP_11,
    AUDIO_EVENT_CROWD_APPLAUD_1 = 62,
    AUDIO_EVENT_CROWD_BOO_1 = 66,
    AUDIO_EVENT_CROWD_CHEER_1 = 70,
    AUDIO_EVENT_CROWD_OHH_1 = 74,
    AUDIO_EVENT_CROWD_SUSPENSE_1 = 78,
    AUDIO_EVENT_CROWD_SWELL_1 = 82,
    AUDIO_EVENT_CROWD_STOMP_LOOP = 86,
    AUDIO_EVENT_CROWD_FT_SURGE = 87,
    // The venue banks' "firework"; no name of its own.
    AUDIO_EVENT_FIREWORK = 88,
};
constexpr int kSoundEventCount = 89;
constexpr int kSoundEventMaxSamples = 8;

typedef void (*SoundEventRefillFn)(int32_t id, void* argument);

struct SoundEventEntry {
    uint32_t present;
    uint32_t sampleCount;
    uint32_t nextVariant;
    uint32_t looped;
    Ptr32<void(int32_t, void*)> refill;
    Ptr32<void> refillArgument;
    Ptr32<VolumeNode> chain;
    Ptr32<AudioSound> samples[kSoundEventMaxSamples];
    char name[60];
    uint32_t spare;
    uint32_t sampleKey;
};
static_assert(sizeof(SoundEventEntry) == 128);
static_assert(offsetof(SoundEventEntry, chain) == 24 && offsetof(SoundEventEntry, samples) == 28);
static_assert(offsetof(SoundEventEntry, sampleKey) == 124);

extern SoundEventEntry g_SoundEvents[kSoundEventCount];

// The audio tuning block: 98 slots, a few of them integers.
constexpr int kAudioTuningSlots = 98;
extern float g_AudioTuning[kAudioTuningSlots];
void Audio_SetDefaultTuning();

// Sound categories of the bank definitions.
enum SfxCategory : uint32_t {
    kSfxCategoryNone = 0,
    kSfxCategoryEffects = 1,
    kSfxCategoryBand = 2,
    kSfxCategoryChant = 3,
    kSfxCategoryCrowd = 4,
};

// One event of a bank: its sample base name, category, tuning gain slot
// (kSfxNoGain: a fixed 1.0) and looped flag; the node is built at register.
constexpr int32_t kSfxNoGain = -1;
struct SfxEventDef {
    int32_t id;
    const char* baseName;
    uint32_t category;
    int32_t gainSlot;
    uint32_t looped;
    uint32_t variantFlag;
};

enum SfxBankLoadState : int32_t { kSfxBankUnloaded = 0, kSfxBankRequested = 3, kSfxBankLoaded = 4 };

constexpr int kSfxBankCount = 6;
constexpr int kSfxBankNone = -1;

struct SfxBank {
    const char* packageName;
    const char* venueName;
    SfxEventDef* defs;
    int32_t defCount;
    ZkResPackage package;
    int32_t state;
};
extern SfxBank g_SfxBanks[kSfxBankCount];

void SoundEvents_Init(SoundEventEntry* table, int count);
void SoundEvents_AddSample(int32_t id, AudioSound* sound, uint32_t looped, VolumeNode* chain,
                           SoundEventRefillFn refill, void* refillArgument, const char* name);
void SoundEvents_Clear(int32_t id);
// The entry of an id, null outside the table.
SoundEventEntry* SoundEvents_GetEntry(int32_t id);

int Snd_PlayEventTracked(int32_t id, SndTrackedSound* trackedSound, float level);
bool SoundEvent_IsRecorded(int32_t id);
// The replay's routine for a recorded play (12 bytes: event, volume, pitch).
void Snd_ReplayRecordedEvent(void* context, const void* data, int skip);

// The crowd-ambience node anew: the ambience gain (slot 4) -> crowd category.
void SoundEvents_InitAmbienceNode();
// The sound-effects node (game effects gain -> soundEffects category).
VolumeNode* SfxBank_GetEffectsNode();

void SfxBank_Init();
void SfxBank_LoadVenue();
void SfxBank_Update();
void SfxBank_UnloadVenue();
void SfxBank_UnloadGlobal();
void SfxBank_RegisterEvents(int bank);
void SfxBank_AddNextVariant(int32_t id, void* bank);
// The bank waiting for SfxBank_Update, kSfxBankNone when none.
int SfxBank_GetPending();
// The venue bank of the current game, kSfxBankNone when none.
int SfxBank_GetVenue();
