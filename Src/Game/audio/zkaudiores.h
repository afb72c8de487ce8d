// The audio chunk types of the resource manager's packages: sound banks
// ("BANK", its sound directory "ABNK", its waveforms "WBNK" and its end
// "ENDB"), single sounds ("AUDO", and "HiAu" placed at the top of sound
// memory) and streamed-sample banks ("AUSB"). A loaded sound is an AudioSound whose channel samples carry
// absolute sound-memory addresses, ready for VoiceGroup_Prepare.
#pragma once

#include <cstdint>

#include "Game/audio/zkvoicegroup.h"
#include "Game/core/zkres.h"

int SoundBank_ChunkRegister();
int SoundBank_ChunkUnregister();
int AudioBank_ChunkRegister();
int AudioBank_ChunkUnregister();
int AudioObject_ChunkRegister();
int AudioObject_ChunkUnregister();
int AudioSampleBank_ChunkRegister();
int AudioSampleBank_ChunkUnregister();

int SoundBank_OnBankChunk(ZkFile* file, const ZkResChunkHeader* header);
int SoundBank_OnEndChunk(ZkFile* file, const ZkResChunkHeader* header);
int AudioBank_OnAbnkChunk(ZkFile* file, const ZkResChunkHeader* header);
int AudioBank_OnWbnkChunk(ZkFile* file, const ZkResChunkHeader* header);
int AudioObject_OnChunk(ZkFile* file, const ZkResChunkHeader* header);
int AudioSampleBank_OnChunk(ZkFile* file, const ZkResChunkHeader* header);

// Copies EE bytes into sound memory through the IOP; 0 when refused.
int Audio_WriteSoundMemory(const void* source, uint32_t soundAddress, uint32_t size);
