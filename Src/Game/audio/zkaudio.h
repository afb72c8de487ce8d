// The EE client of the IOP audio module.
#pragma once

#include <cstdint>

int ZkAudio_Init();
int ZkAudio_Shutdown();
void ZkAudio_RegisterSoundBankChunks();
void ZkAudio_UnregisterSoundBankChunks();
void ZkAudio_RegisterAudioChunks();
void ZkAudio_UnregisterAudioChunks();
void ZkAudio_RegisterBankChunks();
void ZkAudio_UnregisterBankChunks();
void ZkAudio_RegisterSampleBankChunk();
void ZkAudio_UnregisterSampleBankChunk();

// The audio client's connection to the IOP audio module, and the master
// volume (0..65535) that a complete IOP reset keeps.
void ZkAudio_InitClient();
// The audio client's frame callback, registered by the client's start-up.
void ZkAudio_Service();
void ZkAudio_ShutdownClient();
uint32_t ZkAudio_GetMasterVolume();
void ZkAudio_SetMasterVolume(uint32_t volume);
