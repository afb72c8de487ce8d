#include "Game/audio/GameAudio.h"

void Music_StopFrontEnd() {}
void Music_SetAtmosphereLevel(int) {}
void Music_PlayCategory(int) {}
void Music_ResumeCrowd() {}
void Chants_Prepare() {}
void Chants_Shutdown() {}

void Speech_LoadBanks() {}
void Speech_UnloadBanks() {}
void Speech_Update(float) {}
void Speech_CancelPendingColor() {}

void Audio_PrepareVenueSounds() {}
void Audio_StopGameMixer() {}
