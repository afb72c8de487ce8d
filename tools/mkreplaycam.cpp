// Writes the game's 48 built-in replay cameras as a ".cam" file, the start
// of a "replay.cam" that the development host's folder gives a game:
//
//   mkreplaycam out.cam
#include <cstdio>
#include <vector>

#include "Game/camera/ActionReplay.h"
#include "lib/replaycam_writer.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkreplaycam out.cam\n");
        return 2;
    }
    ActionReplay_ResetCameras();
    const std::vector<SReplayCameraData> cameras(g_ActionReplayCameras, g_ActionReplayCameras + kActionReplayCameras);
    const std::vector<uint8_t> bytes = ReplayCam_Write(cameras);
    std::FILE* f = std::fopen(argv[1], "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A close that fails loses the bytes all the same.
    if (f && std::fclose(f) != 0)
        ok = false;
    if (!ok) {
        std::fprintf(stderr, "mkreplaycam: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
