/*
 * Fades tracked sounds and drives stream players, keeping each kind in a singly linked list
 * threaded through the records themselves. Snd_UpdateFades steps the fades by the time passed,
 * while StreamPlayer_UpdateAll reapplies the players' levels and reports those that have played
 * out. A player owns one tracked record, so its volume, pan and fades take the same path as those
 * of other tracked sounds, ending in a voice-group call on the packed handle. Callbacks are
 * cleared before they are called, so a registered one runs at most once.
 */
#include "Game/audio/StreamPlayer.h"

#include "Game/audio/Audio.h"
#include "Game/audio/zkvoicegroup.h"

namespace {

SndTrackedSound* s_fading = nullptr;
StreamPlayer* s_players = nullptr;

// Walks the list because nextFading cannot answer this: it is null both for the last fading sound
// and for one that is not listed.
bool InFadeList(const SndTrackedSound* sound)
{
    for (const SndTrackedSound* s = s_fading; s; s = s->nextFading)
        if (s == sound)
            return true;
    return false;
}

void UnlinkFade(SndTrackedSound* sound)
{
    // link points at the pointer that leads to the current record, so the head and a later record
    // are removed the same way. A sound that is not listed changes nothing.
    for (SndTrackedSound** link = &s_fading; *link; link = &(*link)->nextFading)
        if (*link == sound) {
            *link = sound->nextFading;
            sound->nextFading = nullptr;
            return;
        }
}

// Takes the fade's completion away and calls it.
void CompleteFade(SndTrackedSound* sound)
{
    // Copied and cleared first, so that a completion may start a new fade on the same sound
    // without having it wiped afterwards.
    const SndDoneFn done = sound->fadeDone;
    void* argument = sound->fadeArgument;
    sound->fadeDone = nullptr;
    sound->fadeArgument = nullptr;
    if (done)
        done(argument);
}

// Steps one fade; true when it has finished.
bool StepFade(SndTrackedSound* s, float dt)
{
    // A sound that went inactive and has no player counts as finished: no volume is sent, but its
    // completion still runs.
    if (!s->active && !s->player)
        return true;
    float level;
    // At its end (also for a frame of no time) the fade lands on its target.
    if (s->fadeRemaining <= dt) {
        level = s->fadeTarget;
    } else {
        // Covers the share dt / fadeRemaining of the distance left, which keeps the slope even:
        // from 1 to 0 with 1 s left, a dt of 0.25 gives 0.75, and the next one, with 0.75 s left,
        // gives 0.5.
        level = s->level + (s->fadeTarget - s->level) * dt / s->fadeRemaining;
        s->fadeRemaining -= dt;
    }
    Snd_SetTrackedVolume(s, level);
    // A fade to the level the sound already has therefore completes on its first step, whatever
    // time was left.
    return level == s->fadeTarget;
}

uint32_t PackVoices(const ZkAudioStream& stream)
{
    // Channel 0 goes into the top byte and channel 1 into the next; the unused bytes stay 0xFF.
    // Voices 5 and 6 pack to 0x0506FFFF.
    uint32_t handle = kVoiceGroupNone;
    for (uint32_t c = 0; c < stream.channels && c < 2; ++c) {
        const int shift = 8 * (3 - int(c));
        handle = (handle & ~(0xFFu << shift)) | (uint32_t(uint8_t(stream.voice[c])) << shift);
    }
    return handle;
}

// Takes the player's done routine away and calls it.
void CallDone(StreamPlayer* player)
{
    const SndDoneFn done = player->done;
    void* argument = player->doneArgument;
    player->done = nullptr;
    player->doneArgument = nullptr;
    if (done)
        done(argument);
}

void LinkPlayer(StreamPlayer* player)
{
    // Linking a listed player again would make the list run in a circle.
    for (StreamPlayer* p = s_players; p; p = p->next)
        if (p == player)
            return;
    player->next = s_players;
    s_players = player;
}

void UnlinkPlayer(StreamPlayer* player)
{
    for (StreamPlayer** link = &s_players; *link; link = &(*link)->next)
        if (*link == player) {
            *link = player->next;
            player->next = nullptr;
            return;
        }
}

} // namespace

// ---- tracked sounds ----

void Snd_SetTrackedVolume(SndTrackedSound* sound, float level)
{
    if (!sound || (!sound->active && !sound->player))
        return;
    // Kept as given, before the chains, so that the same level can be evaluated again when the
    // chains yield something else.
    sound->level = level;
    float result = VolumeNode_Eval(sound->chain, level);
    if (sound->player)
        result = VolumeNode_Eval(sound->player->chain, result);
    VoiceGroup_SetVolume(sound->handle, Volume_ToU16(result));
}

namespace {
// x 0..1 as a pan -32768..32767.
int32_t PanOf(float x)
{
    // Written so that a NaN fails the first comparison and becomes 0. An x of 0 gives -32768, 0.5
    // gives 0 (from -0.5, truncated) and 1 gives 32767.
    x = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
    return int32_t(x * 65535.0f - 32768.0f);
}
} // namespace

void Snd_SetTrackedPan(SndTrackedSound* sound, float x)
{
    if (sound)
        VoiceGroup_SetPan(sound->handle, PanOf(x));
}

void Snd_SetTrackedFront(SndTrackedSound* sound, float x)
{
    if (sound)
        VoiceGroup_SetFront(sound->handle, PanOf(x));
}

void Snd_StopTracked(SndTrackedSound* sound)
{
    if (!sound)
        return;
    // A stream's sound stops through its player, which also resets the end position and calls the
    // done routine.
    if (sound->player)
        StreamPlayer_Stop(sound->player);
    else
        Snd_StopHandle(sound->handle);
    sound->active = 0;
}

int Snd_IsTrackedActive(const SndTrackedSound* sound) { return sound && (sound->player || sound->active) ? 1 : 0; }

void Snd_FadeTracked(SndTrackedSound* sound, SndDoneFn completion, void* argument, float targetLevel, float seconds)
{
    if (!sound)
        return;
    sound->fadeTarget = targetLevel;
    sound->fadeRemaining = seconds;
    sound->fadeDone = completion;
    sound->fadeArgument = argument;
    // A sound already in the list keeps its place; the completion of the replaced fade is dropped
    // without being called.
    if (InFadeList(sound))
        return;
    // A fade started from a completion enters at the head unvisited, so the running
    // Snd_UpdateFades still steps it in the same update.
    sound->visited = 0;
    sound->nextFading = s_fading;
    s_fading = sound;
}

void Snd_CancelFade(SndTrackedSound* sound)
{
    if (!sound || !InFadeList(sound))
        return;
    UnlinkFade(sound);
    CompleteFade(sound);
}

int Snd_IsFading(const SndTrackedSound* sound) { return sound && InFadeList(sound) ? 1 : 0; }

void Snd_ClearFades()
{
    while (s_fading)
        UnlinkFade(s_fading);
}

void Snd_UpdateFades(float dt)
{
    for (SndTrackedSound* s = s_fading; s; s = s->nextFading)
        s->visited = 0;
    // A completion may change the list: after each finished fade the walk
    // starts again from the head, skipping the sounds already stepped.
    for (bool again = true; again;) {
        again = false;
        for (SndTrackedSound* s = s_fading; s; s = s->nextFading) {
            if (s->visited)
                continue;
            s->visited = 1;
            if (StepFade(s, dt)) {
                UnlinkFade(s);
                CompleteFade(s);
                again = true;
                break;
            }
        }
    }
}

// ---- stream players ----

int StreamPlayer_Create(StreamPlayer* player, const ZkAudioStreamDescription* description, VolumeNode* volumeChain)
{
    // created is read before anything is written, so the record must be zeroed before its first
    // use.
    if (!player || player->created)
        return 0;
    // Has to come before the wipe: clearing next in a listed player would cut off the players
    // behind it.
    UnlinkPlayer(player);
    *player = StreamPlayer{};
    if (!Audio_StreamCreateFromHeader(&player->stream, description))
        return 0;
    player->created = 1;
    Audio_StreamStart(&player->stream);
    player->chain = volumeChain;
    LinkPlayer(player);
    player->done = nullptr;
    player->doneArgument = nullptr;
    SndTrackedSound& t = player->tracked;
    t.handle = PackVoices(player->stream);
    t.voiceCount = int32_t(player->stream.channels);
    // With player set, Snd_SetTrackedVolume accepts this record although active stays 0.
    t.player = player;
    t.level = 1.0f;
    player->waiting = 0;
    Snd_SetTrackedVolume(&t, 1.0f);
    return 1;
}

// The done routine is not called here; StreamPlayer_Stop does that.
void StreamPlayer_Destroy(StreamPlayer* player)
{
    if (!player || !player->created)
        return;
    // A fade of a player that goes away ends with it, unannounced.
    UnlinkFade(&player->tracked);
    Audio_StreamDestroy(&player->stream);
    UnlinkPlayer(player);
    player->created = 0;
    player->waiting = 0;
}

int StreamPlayer_QueueFile(StreamPlayer* player, const ZkAudioStreamFile* file, int looped)
{
    if (!player || !player->created)
        return 0;
    // The queue call returns the stream's total of queued bytes, read after the file was handed
    // over. StreamPlayer_IsPlaying measures the bytes played against it.
    player->endPosition = looped ? Audio_StreamQueueFileLooped(&player->stream, file)
                                 : Audio_StreamQueueFile(&player->stream, file);
    player->waiting = 1;
    return 1;
}

int StreamPlayer_QueueFileWaitSignal(StreamPlayer* player, const ZkAudioStreamFile* file, int looped,
                                     uint64_t* endPosition)
{
    if (!player || !player->created)
        return 0;
    player->endPosition = looped ? Audio_StreamQueueFileLoopedWaitSignal(&player->stream, file)
                                 : Audio_StreamQueueFileWaitSignal(&player->stream, file);
    player->waiting = 1;
    if (endPosition)
        *endPosition = player->endPosition;
    return 1;
}

void StreamPlayer_Signal(StreamPlayer* player)
{
    if (player && player->created)
        Audio_StreamSignal(&player->stream);
}

void StreamPlayer_Stop(StreamPlayer* player)
{
    if (!player || !player->created)
        return;
    Audio_StreamStop(&player->stream);
    player->endPosition = 0;
    player->waiting = 0;
    CallDone(player);
    // The done routine may have destroyed the player or, through a nested stop, already started
    // the stream again. The record's memory must still be valid when the routine returns.
    if (player->created && !(player->stream.flags & kAudioStreamStarted)) {
        Audio_StreamStart(&player->stream);
        // A start loads the voices at full volume: the player's level again.
        Snd_SetTrackedVolume(&player->tracked, player->tracked.level);
    }
}

void StreamPlayer_SetVolume(StreamPlayer* player, float level)
{
    if (player && player->created)
        Snd_SetTrackedVolume(&player->tracked, level);
}

void StreamPlayer_SetVolumeChain(StreamPlayer* player, VolumeNode* chain)
{
    if (!player)
        return;
    // Nothing is sent to the voices here; the new chain takes effect the next time a level is set,
    // at the latest in StreamPlayer_UpdateAll.
    player->chain = chain;
    player->tracked.chain = nullptr;
}

void StreamPlayer_SetPan(StreamPlayer* player, float x)
{
    if (player && player->created)
        Snd_SetTrackedPan(&player->tracked, x);
}

void StreamPlayer_SetFront(StreamPlayer* player, float x)
{
    if (player && player->created)
        Snd_SetTrackedFront(&player->tracked, x);
}

void StreamPlayer_SetDoneCallback(StreamPlayer* player, SndDoneFn routine, void* argument)
{
    if (!player)
        return;
    player->done = routine;
    player->doneArgument = argument;
}

SndTrackedSound* StreamPlayer_GetTracked(StreamPlayer* player) { return player ? &player->tracked : nullptr; }

uint32_t StreamPlayer_GetVoices(const StreamPlayer* player)
{
    return player && player->created ? PackVoices(player->stream) : kVoiceGroupNone;
}

int StreamPlayer_IsPlaying(const StreamPlayer* player)
{
    // Playing out does not clear waiting, so the byte count decides the end: with an endPosition
    // of 32768 the player is playing at 32767 bytes and done at 32768.
    return player && player->created && player->waiting &&
                   Audio_GetStreamBytesPlayed(player->stream.slot) < player->endPosition
               ? 1
               : 0;
}

int StreamPlayer_HasPlayed(const StreamPlayer* player, uint64_t bytes)
{
    return player && player->created && Audio_StreamHasPlayed(&player->stream, bytes) ? 1 : 0;
}

void StreamPlayer_PauseAll()
{
    for (StreamPlayer* p = s_players; p; p = p->next)
        Audio_StreamPause(&p->stream);
}

void StreamPlayer_ResumeAll()
{
    for (StreamPlayer* p = s_players; p; p = p->next)
        Audio_StreamResume(&p->stream);
}

void StreamPlayer_UpdateAll()
{
    for (StreamPlayer* p = s_players; p;) {
        // A done routine may destroy its player.
        StreamPlayer* next = p->next;
        Snd_SetTrackedVolume(&p->tracked, p->tracked.level);
        // A player with nothing queued counts as not playing too, so a routine set before the
        // first file is queued is called by an update that falls in between.
        if (p->done && !StreamPlayer_IsPlaying(p))
            CallDone(p);
        p = next;
    }
}
