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
