// Stand-ins for the audio modules not built yet, under the names their own
// modules will give them: front-end music, the crowd state, the chants and
// stadium music, and the commentary and chatter voices.
#include <cstdint>

#include "Game/audio/CrowdState.h"
#include "Game/audio/GameAudio.h"
#include "Game/audio/Mixer.h"
#include "Game/audio/Music.h"
#include "Game/audio/SndCrowd.h"
#include "Game/audio/Speech.h"
#include "Game/camera/CameraServices.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"

// ---------------------------------------------------------------------------
// GameAudio

void Music_StopFrontEnd() {}
void Music_SetAtmosphereLevel(int) {}
void Music_PlayCategory(int) {}
void Music_ResumeCrowd() {}
void Chants_Prepare() {}
void Chants_Shutdown() {}

void Speech_CancelPendingColor() {}

// The chants and the stadium music on the announcer's stream.
void Chants_Init() {}
void Chants_Update() {}
void PA_Stop_Chant(int) {}
void Music_Init() {}
void Music_Shutdown() {}


// ---------------------------------------------------------------------------
// Music

void Music_LoadFrontEndPackage(const char* name)
{
    (void)name;
}

void Music_AddFrontEndTrack(int track, int flag)
{
    (void)track;
    (void)flag;
}

void Music_StartFrontEnd()
{
}

void Music_UpdateFrontEnd()
{
}

void Music_UnloadFrontEndPackage()
{
}

namespace {
int32_t s_musicImportance = 1;
} // namespace

void Music_SetImportance(int32_t level) { s_musicImportance = level; }
int32_t Music_GetImportance() { return s_musicImportance; }
// The band plays nothing yet.
void Music_OnCrowdEvent(int32_t, int32_t) {}

// ---------------------------------------------------------------------------
// CrowdState

namespace {
AnimTimer s_crowdTimer;
int32_t s_crowdState = 0;
int32_t s_crowdActive = 1;
int32_t s_crowdScores[2] = {0, 0};

// No crowd bed in practice nor in the gym-rat game.
bool HasAmbience()
{
    const int32_t type = g_GameSettings.GameType;
    return type != kGameTypePractice && type != kGameTypeRidOva;
}

void CrowdListener(float* point, int32_t* heading)
{
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    Camera_ComputeFocus(point, velocity, heading);
}

// Until the crowd's cues are wired to the game's events, a basket is seen
// from the scoreboard: two points a two-pointer, three a three, one a free
// throw.
void PostBaskets()
{
    static constexpr int32_t kByPoints[4] = {CE_NO_EVENT, CE_FT_SHOT_SCORE, CE_2_PTR_SCORE, CE_3_PTR_SCORE};
    for (int32_t team = 0; team < 2; ++team) {
        const int32_t score = g_TeamGameStates[team].Score;
        const int32_t points = score - s_crowdScores[team];
        s_crowdScores[team] = score;
        if (points >= 1 && points <= 3)
            Snd_PostCrowdEvent(kByPoints[points], team);
    }
}
} // namespace

void Cwd_Init()
{
    s_crowdState = 0;
    s_crowdActive = 1;
    Anim_TimerInit(&s_crowdTimer);
    Anim_TimerLink(&s_crowdTimer, &g_SimTimerRoot);
    s_crowdScores[0] = g_TeamGameStates[0].Score;
    s_crowdScores[1] = g_TeamGameStates[1].Score;
    if (!HasAmbience())
        return;
    float focus[3] = {0.0f, 0.0f, 0.0f};
    int32_t heading = 0;
    CrowdListener(focus, &heading);
    Snd_StartCrowd(g_SoundEvents, focus, heading);
    static const float kStudents[2][3] = {{0.0f, 365.76f, 2286.0f}, {0.0f, 365.76f, -2286.0f}};
    Snd_SetStudentSectionPosition(kStudents[0], 0);
    Snd_SetStudentSectionPosition(kStudents[1], 1);
}

void Cwd_Update(float)
{
    if (!HasAmbience())
        return;
    if (g_GameSettings.GameType != kGameTypePractice)
        PostBaskets();
    if (Replay_IsActive())
        return;
    float focus[3] = {0.0f, 0.0f, 0.0f};
    int32_t heading = 0;
    CrowdListener(focus, &heading);
    Snd_UpdateCrowd(focus, heading);
}
void Cwd_PostUpdate() {}

void Cwd_Shutdown()
{
    Anim_TimerUnlink(&s_crowdTimer);
    if (HasAmbience())
        Snd_StopCrowd();
}

void Cwd_ClearCues() {}
// The crowd's free-throw reaction comes with the crowd states.
void Cwd_OnFreeThrowStart() {}
void Cwd_OnFreeThrowStand(int) {}
void Cwd_OnDunkMiss(SimPlayer*) {}

void Cwd_SetIntroDone() { s_crowdState = 2; }

void Cwd_SetCrowdPaused(int paused) { s_crowdActive = paused ? 0 : 1; }
int Cwd_IsCrowdActive() { return s_crowdActive; }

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
void PA_Stop_Music(int) {}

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

