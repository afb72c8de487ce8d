// Stand-ins for the audio modules not built yet, under the names their own
// modules will give them: the crowd bed.
#include <cstdint>

#include "Game/audio/CrowdState.h"
#include "Game/audio/GameAudio.h"

// ---------------------------------------------------------------------------
// The crowd bed (its four emitters, the student sections and the crowd
// level): the crowd state starts, runs and stops it through these.

void Snd_StartCrowd(SoundEventEntry*, const float*, int32_t) {}
void Snd_UpdateCrowd(const float*, int32_t) {}
void Snd_StopCrowd() {}
// The north emitter resting at its base volume, 76.2 of 127.
float Snd_GetCrowdLevel() { return 0.6f; }
void Snd_SetStudentSectionPosition(const float*, int) {}
