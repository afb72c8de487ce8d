/*
 * Loads IOP modules by path and counts the loads by file name. Both load calls go through Load,
 * which checks the device, boots the IOP and then either starts a built-in module or hands out an
 * id for a platform module that runs nothing. The counts last until a reboot or stop clears them.
 */
#include "Platform/iopload/iopload.h"

#include "Platform/iop/iop.h"
#include "Platform/sif/sif.h"

#include <strings.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// The platform's modules the game loads; on the host they do nothing.
const char* const kPlatformModules[] = {
    "SIO2MAN.IRX", "LIBSD.IRX", "SDRDRV.IRX", "PADMAN.IRX", "MTAPMAN.IRX", "MCMAN.IRX",
    "MCSERV.IRX",  "ZKTRACE.IRX",
};

// Keys are names as ModuleFileName returns them, so every spelling of a path shares one count.
std::map<std::string, int> s_loads;
int s_nextStandInId = 1000;

// The file name of a module path: after the last separator or colon, without
// the ";1" version, upper case.
std::string ModuleFileName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':')
            name = p + 1;
    std::string s(name);
    if (auto semi = s.find(';'); semi != std::string::npos)
        s.erase(semi);
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

// A module path names the development host or the disc.
bool HasModuleDevice(const char* path)
{
    // Only the prefix is compared, so any unit number passes, as in "cdrom0:"; a bare file name
    // does not.
    return strncasecmp(path, "host", 4) == 0 || strncasecmp(path, "cdrom", 5) == 0;
}

int Load(const char* path, int argLength, const char* args, int* startResult)
{
    if (startResult)
        *startResult = 0;
    if (!path || !HasModuleDevice(path))
        return -203; // no such file
    std::string file = ModuleFileName(path);
    Iop_Boot();
    if (Iop_FindBuiltinModule(file.c_str())) {
        // Arguments are NUL-separated strings, as the loader passes them.
        std::string argBuf(args ? std::string(args, size_t(argLength > 0 ? argLength : 0)) : "");
        // argc stops at 15, so argv[15] stays null and the list always ends in a null pointer.
        char* argv[16] = {};
        std::string modPath = path;
        argv[0] = modPath.data();
        int argc = 1;
        // Five bytes "a", NUL, "bc", NUL give strings at 0 and 2, so argc becomes 3.
        for (size_t i = 0; i < argBuf.size() && argc < 15;) {
            argv[argc++] = argBuf.data() + i;
            i += std::strlen(argBuf.data() + i) + 1;
        }
        int result = 0;
        int id = Iop_StartModule(file.c_str(), argc, argv, &result);
        if (startResult)
            *startResult = result;
        if (id >= 0)
            ++s_loads[file];
        return id;
    }
    for (const char* m : kPlatformModules) {
        if (file == m) {
            ++s_loads[file];
            // Nothing is started, so *startResult keeps the 0 set on entry.
            return s_nextStandInId++;
        }
    }
    return -203;
}

} // namespace

int sceSifRebootIop(const char* imagePath)
{
    (void)imagePath;
    Iop_Reset();
    s_loads.clear();
    return 1;
}

int sceSifSyncIop()
{
    Iop_Boot();
    return 1;
}

int sceSifLoadModule(const char* path, int argLength, const char* args)
{
    return Load(path, argLength, args, nullptr);
}

int sceSifLoadStartModule(const char* path, int argLength, const char* args, int* startResult)
{
    return Load(path, argLength, args, startResult);
}

void sceSifExitCmd() {}

void IopLoad_StopIop()
{
    Iop_Shutdown();
    s_loads.clear();
}

void sceFsReset() {}

int IopLoad_GetLoadCount(const char* fileName)
{
    // Looking up with find, not operator[], keeps a query from adding an entry.
    auto it = s_loads.find(ModuleFileName(fileName));
    return it == s_loads.end() ? 0 : it->second;
}
