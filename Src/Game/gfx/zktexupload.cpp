// Stand-ins of the GS transfer callbacks: the TEX0 builders and the uploads
// come with the host's graphics machine. Until then a texture describes and
// sends nothing.
#include "Game/gfx/zktexture.h"

#include "Game/core/zkmem.h"

namespace {

int DescribeNothing(uint64_t* out)
{
    if (out)
        ZkMem_Set(out, 0, 4 * sizeof(uint64_t));
    return 0;
}

int SendNothing(uint32_t* bytes)
{
    if (bytes)
        *bytes = 0;
    return 0;
}

} // namespace

int ZkTexture_BuildTex0(ZkTexture*, const ZkVramDescriptor*, uint64_t* out) { return DescribeNothing(out); }
int ZkTexture_Upload(ZkTexture*, const ZkVramDescriptor*, uint32_t* bytes) { return SendNothing(bytes); }
int ZkTexture_BuildRenderTargetTex0(ZkTexture*, const ZkVramDescriptor*, uint64_t* out)
{
    return DescribeNothing(out);
}
int ZkTexture_UploadRenderTarget(ZkTexture*, const ZkVramDescriptor*, uint32_t* bytes) { return SendNothing(bytes); }
