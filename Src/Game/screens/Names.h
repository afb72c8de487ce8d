// The "NAME" chunks: the jersey digit metrics that go with the "numbers"
// texture of a uniform package, ten 4-byte entries {u16 first column, u16
// width}, one per digit. A loaded item is a block from the top end of the
// main heap, given back when its package is unloaded; a block the heap cannot
// grant skips the chunk, and the numbers stay undrawn.
#pragma once

#include <cstdint>

void Names_RegisterChunkType();
void Names_UnregisterChunkType();
