#include "Game/core/zkmemcard.h"

#include "Game/core/zkstring.h"

namespace {
struct {
    char directory[32];
    char title[64];
    struct {
        char name[32];
        const void* image;
        uint32_t size;
    } icons[3];
} s_identity;
} // namespace

void ZkMemCard_SetSaveDirectory(const char* directory)
{
    ZkString_CopyMax(s_identity.directory, directory, sizeof s_identity.directory - 1);
}

void ZkMemCard_SetGameTitle(const char* title)
{
    ZkString_CopyMax(s_identity.title, title, sizeof s_identity.title - 1);
}

void ZkMemCard_SetIconFile(int index, const char* name, const void* image, uint32_t size)
{
    if (index < 0 || index > 2)
        return;
    ZkString_CopyMax(s_identity.icons[index].name, name, sizeof s_identity.icons[index].name - 1);
    s_identity.icons[index].image = image;
    s_identity.icons[index].size = size;
}

const char* ZkMemCard_GetSaveDirectory() { return s_identity.directory; }
const char* ZkMemCard_GetGameTitle() { return s_identity.title; }

int ZkMemCard_IsMultitapConnected(int port)
{
    (void)port;
    return 0;
}

int ZkMemCard_Init() { return 1; }
int ZkMemCard_Shutdown() { return 1; }
