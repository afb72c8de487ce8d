#include "Game/gfx/zktexstream.h"

// Stand-in until texture streaming is built: a bind writes nothing.
void ZkRender_BindTexture(ZkTexture*) {}
