#include "Game/audio/zkaudio.h"

int ZkAudio_Init()
{
    return 1;
}

int ZkAudio_Shutdown()
{
    return 1;
}

void ZkAudio_RegisterSoundBankChunks()
{
}

void ZkAudio_UnregisterSoundBankChunks()
{
}

void ZkAudio_RegisterAudioChunks()
{
}

void ZkAudio_UnregisterAudioChunks()
{
}

void ZkAudio_RegisterBankChunks()
{
}

void ZkAudio_UnregisterBankChunks()
{
}

void ZkAudio_RegisterSampleBankChunk()
{
}

void ZkAudio_UnregisterSampleBankChunk()
{
}

namespace {
uint32_t s_masterVolume = 65535;
} // namespace

void ZkAudio_InitClient() {}
void ZkAudio_ShutdownClient() {}
uint32_t ZkAudio_GetMasterVolume() { return s_masterVolume; }
void ZkAudio_SetMasterVolume(uint32_t volume) { s_masterVolume = volume > 65535 ? 65535 : volume; }
