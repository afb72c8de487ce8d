// The "NAME" chunks: the jersey digit metrics that go with the "numbers"
// texture of a uniform package, ten 4-byte entries {u16 first column, u16
// width}, one per digit, after the item record. A loaded item is a block
// from the top end of the main heap, given back when its package is
// unloaded; a block the heap cannot grant skips the chunk, and the numbers
// stay undrawn. A body too short for its ten entries is refused: the
// readers take all ten.
#pragma once

#include <cstdint>

struct ZkFile;
struct ZkResChunkHeader;
struct ZkResItem;

constexpr int kNameChunkDigits = 10;
constexpr uint32_t kNameChunkTableBytes = 4 * kNameChunkDigits;

void NameChunk_Register();
void NameChunk_Unregister();
// The handler of each 'NAME' chunk: nonzero when its body is being read.
int NameChunk_Load(ZkFile* file, const ZkResChunkHeader* header);
// The body is in: the block becomes an item of the package being loaded.
void NameChunk_OnRead(ZkFile* file, void* body, uint32_t bytes, void* user);
// The item's load check: 1 when its data holds the ten entries.
int NameChunk_Check(ZkResItem* item);
void NameChunk_Free(ZkResItem* item);
