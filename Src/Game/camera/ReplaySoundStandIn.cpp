// Stand-in for the replay's sound recording, under the name its module will
// give it: no replay is recorded yet, so every record is refused.
#include "Game/camera/Replay.h"

void* Replay_RecordSound(ReplaySoundFn, const void*, uint32_t) { return nullptr; }
