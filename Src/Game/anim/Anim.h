// The animation system's frame callback.
#pragma once

void Anim_AddFrameCallback();
void Anim_RemoveFrameCallback();
