#include "Game/screens/Names.h"

#include "Game/core/zkres.h"

namespace {

constexpr uint32_t kTypeName = ZkRes_FourCC("NAME");

ZkResTypeHandler s_handler;

int ReadChunk(ZkFile* file, const ZkResChunkHeader* header) { return Data_ReadItemChunk(file, header, 1); }

} // namespace

void Names_RegisterChunkType() { ZkRes_RegisterTypeHandler(&s_handler, kTypeName, ReadChunk); }

void Names_UnregisterChunkType() { ZkRes_UnregisterTypeHandler(&s_handler); }
