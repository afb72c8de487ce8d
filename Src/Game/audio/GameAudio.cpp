/*
 * Passes the frame time of each speech update on to the commentary; the other functions here have
 * empty bodies and do nothing.
 */
#include "Game/audio/GameAudio.h"

#include "Game/audio/Speech.h"

void Music_StopFrontEnd() {}
void Music_SetAtmosphereLevel(int) {}
void Music_PlayCategory(int) {}
void Music_ResumeCrowd() {}
void Chants_Prepare() {}
void Chants_Shutdown() {}

void Speech_LoadBanks() {}
void Speech_UnloadBanks() {}
void Speech_Update(float dt) { Speech_AdvanceCommentary(dt); }
void Speech_CancelPendingColor() {}

void Audio_PrepareVenueSounds() {}
void Audio_StopGameMixer() {}
