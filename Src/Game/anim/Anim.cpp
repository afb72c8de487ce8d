#include "Game/anim/Anim.h"

#include "Game/core/zklib.h"

namespace {
// Streams animation data in as the cache asks for it.
void Anim_ServiceFrame() {}
} // namespace

void Anim_AddFrameCallback() { ZkLib_AddFrameCallback(Anim_ServiceFrame); }
void Anim_RemoveFrameCallback() { ZkLib_RemoveFrameCallback(Anim_ServiceFrame); }
