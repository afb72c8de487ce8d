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

