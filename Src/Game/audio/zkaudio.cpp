#include "Game/audio/zkaudio.h"

#include "Game/core/zklib.h"

int ZkAudio_Init()
{
    ZkAudio_InitClient();
    return 1;
}

int ZkAudio_Shutdown()
{
    ZkAudio_ShutdownClient();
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

// Until the IOP audio module exists there is no command block to send or reply
// to take: the service holds its place among the frame callbacks.
void ZkAudio_Service() {}

void ZkAudio_InitClient() { ZkLib_AddFrameCallback(ZkAudio_Service); }
void ZkAudio_ShutdownClient() { ZkLib_RemoveFrameCallback(ZkAudio_Service); }
uint32_t ZkAudio_GetMasterVolume() { return s_masterVolume; }
void ZkAudio_SetMasterVolume(uint32_t volume) { s_masterVolume = volume > 65535 ? 65535 : volume; }
