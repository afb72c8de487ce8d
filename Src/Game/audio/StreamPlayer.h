// Long-lived sounds: tracked sounds (looped or otherwise kept sounds whose
// volume and pan change while they play, faded in and out with a completion
// routine) and stream players, each an audio stream played file after file
// with such a record, a volume chain and a routine called when the last
// queued file has played out.
#pragma once

#include <cstdint>

#include "Game/audio/Mixer.h"
#include "Game/audio/zkaudio.h"

struct StreamPlayer;

typedef void (*SndDoneFn)(void* argument);

struct SndTrackedSound {
    uint32_t handle;     // voice-group handle
    int32_t voiceCount;  // voices in the handle
    SndDoneFn completion; // the arena sound-event system's
    void* completionArgument;
    VolumeNode* chain;    // none: the level as it is
    StreamPlayer* player; // the owning stream player, none for other sounds
    float level;          // before the chain
    float fadeTarget;
    float fadeRemaining; // seconds
    SndDoneFn fadeDone;
    void* fadeArgument;
    SndTrackedSound* nextFading;
    uint32_t active;
    uint32_t visited; // scratch flag of the fade step
};

// ---- tracked sounds ----

// Applies level through the sound's chain (and a stream player's own chain);
// nothing for a sound that is neither active nor a stream's.
void Snd_SetTrackedVolume(SndTrackedSound* sound, float level);
// x 0..1, left to right.
void Snd_SetTrackedPan(SndTrackedSound* sound, float x);
void Snd_SetTrackedFront(SndTrackedSound* sound, float x);
void Snd_StopTracked(SndTrackedSound* sound);
int Snd_IsTrackedActive(const SndTrackedSound* sound);
// Fades to targetLevel over seconds, then calls completion(argument). A
// running fade of the sound is replaced.
void Snd_FadeTracked(SndTrackedSound* sound, SndDoneFn completion, void* argument, float targetLevel, float seconds);
// Ends a fade at once, calling its completion; nothing when not fading.
void Snd_CancelFade(SndTrackedSound* sound);
int Snd_IsFading(const SndTrackedSound* sound);
// Empties the fade list without calling completions.
void Snd_ClearFades();
void Snd_UpdateFades(float dt);

// ---- stream players ----

struct StreamPlayer {
    uint32_t created;
    ZkAudioStream stream;
    StreamPlayer* next; // list of all players
    SndDoneFn done;
    void* doneArgument;
    SndTrackedSound tracked; // the stream's voices, owned by the player
    VolumeNode* chain;
    uint64_t endPosition; // where the last queued file ends, in bytes
    uint32_t waiting;     // set while the player waits for that end
};

// Creates the stream and starts it at once, so that files can be queued;
// 0 when the stream could not be created (the player then does nothing).
int StreamPlayer_Create(StreamPlayer* player, const ZkAudioStreamDescription* description, VolumeNode* volumeChain);
void StreamPlayer_Destroy(StreamPlayer* player);
int StreamPlayer_QueueFile(StreamPlayer* player, const ZkAudioStreamFile* file, int looped);
int StreamPlayer_QueueFileWaitSignal(StreamPlayer* player, const ZkAudioStreamFile* file, int looped,
                                     uint64_t* endPosition);
void StreamPlayer_Signal(StreamPlayer* player);
// Stops the stream and calls the done routine once; the stream is started
// again, empty and ready for new files.
void StreamPlayer_Stop(StreamPlayer* player);
void StreamPlayer_SetVolume(StreamPlayer* player, float level);
void StreamPlayer_SetVolumeChain(StreamPlayer* player, VolumeNode* chain);
void StreamPlayer_SetPan(StreamPlayer* player, float x);
void StreamPlayer_SetFront(StreamPlayer* player, float x);
void StreamPlayer_SetDoneCallback(StreamPlayer* player, SndDoneFn routine, void* argument);
SndTrackedSound* StreamPlayer_GetTracked(StreamPlayer* player);
// The packed voices of its channels; 0xFFFFFFFF when not created.
uint32_t StreamPlayer_GetVoices(const StreamPlayer* player);
int StreamPlayer_IsPlaying(const StreamPlayer* player);
int StreamPlayer_HasPlayed(const StreamPlayer* player, uint64_t bytes);
void StreamPlayer_PauseAll();
void StreamPlayer_ResumeAll();
// Every player's level again through its chains, and the done routine of a
// player that has played out.
void StreamPlayer_UpdateAll();
