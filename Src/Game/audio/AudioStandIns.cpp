// Stand-ins for the audio modules not built yet, under the names their own
// modules will give them: the crowd bed, and the commentary and chatter
// voices.
#include <cstdint>

#include "Game/audio/CrowdState.h"
#include "Game/audio/GameAudio.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/Speech.h"
#include "Game/data/GameSettings.h"

// ---------------------------------------------------------------------------
// GameAudio

void Speech_CancelPendingColor() {}

// ---------------------------------------------------------------------------
// The crowd bed (its four emitters, the student sections and the crowd
// level): the crowd state starts, runs and stops it through these.

void Snd_StartCrowd(SoundEventEntry*, const float*, int32_t) {}
void Snd_UpdateCrowd(const float*, int32_t) {}
void Snd_StopCrowd() {}
// The north emitter resting at its base volume, 76.2 of 127.
float Snd_GetCrowdLevel() { return 0.6f; }
void Snd_SetStudentSectionPosition(const float*, int) {}

// ---------------------------------------------------------------------------
// Speech

namespace {
// The commentator's and the chatter's voices: registered like the real ones
// (so that every voice keeps its bit of the busy mask) but given no lines.
SpeechPlayer s_commentator;
SpeechPlayer s_chatter;
bool s_commentatorStarted = false;
bool s_chatterStarted = false;

int FirstVariant(int, int, int) { return 1; }
int FirstCategory(int) { return 0; }
} // namespace

void Commentary_Init(SpeechBank* const* banks)
{
    SpeechPlayer_Init(&s_commentator, banks, FirstVariant, FirstCategory, nullptr, nullptr, nullptr, nullptr,
                      kMixerCommentator);
    s_commentatorStarted = true;
}

void Commentary_Shutdown()
{
    if (s_commentatorStarted)
        SpeechPlayer_Shutdown(&s_commentator);
    s_commentatorStarted = false;
}

void Commentary_Update(float seconds)
{
    if (s_commentatorStarted)
        SpeechPlayer_Update(&s_commentator, seconds);
}

SpeechPlayer* Commentary_GetPlayer() { return s_commentatorStarted ? &s_commentator : nullptr; }

// Chatter is off in practice; the announcer's queue still speaks through it.
void Chatter_Init(SpeechBank* const* banks)
{
    if (g_GameSettings.GameType == kGameTypePractice)
        return;
    SpeechPlayer_Init(&s_chatter, banks, FirstVariant, FirstCategory, nullptr, nullptr, nullptr, nullptr,
                      kMixerSmack);
    s_chatterStarted = true;
}

void Chatter_Shutdown()
{
    if (s_chatterStarted)
        SpeechPlayer_Shutdown(&s_chatter);
    s_chatterStarted = false;
}

void Chatter_Update(float seconds)
{
    if (s_chatterStarted)
        SpeechPlayer_Update(&s_chatter, seconds);
}

SpeechPlayer* Chatter_GetPlayer() { return s_chatterStarted ? &s_chatter : nullptr; }


namespace {
// The opening's phrase plays silently for as long as a spoken one would.
constexpr float kOpeningSeconds = 8.0f;
float s_commentaryLeft = 0.0f;
} // namespace

void Speech_StopCommentary() { s_commentaryLeft = 0.0f; }

// No speech bank is played yet: the commentary's phrases are silent and the
// public address is never busy.
int Speech_IsCommentarySpeaking() { return s_commentaryLeft > 0.0f ? 1 : 0; }
// Lines carry no priority yet: one being said counts as a normal line.
int Speech_GetCommentaryPriority() { return Speech_IsCommentarySpeaking(); }
float Speech_GetCommentaryTimeLeft() { return s_commentaryLeft > 0.0f ? s_commentaryLeft : 0.0f; }

void Speech_AdvanceCommentary(float dt)
{
    if (s_commentaryLeft > 0.0f)
        s_commentaryLeft -= dt;
}

void Speech_StartGameOpening()
{
    const int32_t type = g_GameSettings.GameType;
    if (type == kGameTypePractice || type == kGameTypeRidOva)
        return;
    s_commentaryLeft = kOpeningSeconds;
}


// No delayed replay commentary is armed yet, so none is dropped.
void Commentary_DisarmDelayedStart() {}

