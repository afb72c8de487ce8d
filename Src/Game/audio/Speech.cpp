#include "Game/audio/Speech.h"

#include "Game/data/GameSettings.h"

void Speech_RegisterChunkType()
{
}

void Speech_UnregisterChunkType()
{
}

uint8_t Speech_GetWaitingMask()
{
    return 0;
}


namespace {
// The opening's phrase plays silently for as long as a spoken one would.
constexpr float kOpeningSeconds = 8.0f;
float s_commentaryLeft = 0.0f;
} // namespace

void Speech_StopCommentary() { s_commentaryLeft = 0.0f; }
void PA_Stop_Music(int) {}
void PA_EndIntroductions() {}

// No speech bank is played yet: the commentary's phrases are silent and the
// public address is never busy.
int Speech_IsCommentarySpeaking() { return s_commentaryLeft > 0.0f ? 1 : 0; }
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
int PA_IsBusy() { return 0; }
void PA_AnnouncePlayer(const PlayerRecord*) {}
void Speech_QueuePaTeamIntro(int) {}
