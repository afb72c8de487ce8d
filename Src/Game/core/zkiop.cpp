/*
 * Brings up the I/O processor and the services that depend on its modules, and can tear them down
 * or restart them while the game runs. ZkIop_Boot looks at the disc drive first, and the flags it
 * stores in s_boot then decide the module folder, the default file device and whether the
 * processor is rebooted. Modules are loaded after any reboot, because a reboot discards what was
 * loaded before, and the file devices, multitap and memory card come after the modules.
 * ZkIop_Shutdown undoes the boot in reverse, while ZkLib_ResetIop takes down the dependent
 * services, reboots with the same flags and brings them back.
 */
#include "Game/core/zkiop.h"

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zkiopfile.h"
#include "Game/core/zklib.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkmemcard.h"
#include "Game/core/zkmultitap.h"
#include "Game/core/zkpad.h"
#include "Game/core/zkres.h"
#include "Game/core/zkstring.h"
#include "Game/core/zksprintf.h"
#include "Platform/eecdvd/eecdvd.h"
#include "Platform/iopload/iopload.h"
#include "Platform/sdr/sdr.h"
#include "Platform/sif/sif.h"

namespace {

// Library settings (build time).
constexpr bool kLoadTraceModule = false;
constexpr bool kRebootInHostMode = false;
constexpr int kLoadStartRetries = 100;

const char kHostFolder[] = "host0:iop/modules/";
const char kHostStartFolder[] = "host0:iop/modules";
const char kDiscFolder[] = "cdrom0:\\IOP\\MODULES\\";
const char kDiscStartFolder[] = "cdrom0:\\iop\\modules";
const char kModuleImage[] = "IOPRP250.IMG";
constexpr int kMaxPath = 1024;

// The devices are stored here by value and registered by address, so this state must stay in place
// while they are registered.
struct ZkIopBootState {
    ZkFileDevice hostDevice;   // "PC:"
    ZkFileDevice simDevice;    // "SIM:"
    ZkFileDevice cdDevice;     // "CD:"
    uint32_t modulesFromHost;
    uint32_t hostDefault;
    uint32_t reboot;
    int32_t soundThread;
    int32_t discType;
    uint32_t rebooted;
};

ZkIopBootState s_boot;

// The volatile counter keeps the compiler from removing a loop that has no other effect.
void BusyWait(int count)
{
    for (volatile int i = count; i > 0;)
        i = i - 1;
}

// The image or a module in the folder the boot mode chose; false when the
// path with its terminator does not fit in kMaxPath bytes.
bool BuildLoadPath(const char* name, char* out)
{
    const char* folder = s_boot.modulesFromHost ? kHostFolder : kDiscFolder;
    // The 2 is for the ";1" version suffix of a disc path. "SIO2MAN.IRX" from disc needs 20 + 11 +
    // 2 = 33 characters, 34 bytes with the terminator.
    int length = ZkString_GetLength(folder) + ZkString_GetLength(name) + (s_boot.modulesFromHost ? 0 : 2);
    if (length + 1 > kMaxPath)
        return false;
    ZkString_Copy(out, folder);
    ZkString_Concatenate(out, name);
    if (!s_boot.modulesFromHost)
        ZkString_Concatenate(out, ";1");
    return true;
}

void RegisterIopDevices()
{
    ZkIOPFile_AddAlias(&s_boot.simDevice, "SIM:", "host:");
    ZkIOPFile_AddAlias(&s_boot.cdDevice, "CD:", "cdrom:\\");
    ZkFile_SetDefaultDevice(s_boot.hostDefault ? &s_boot.simDevice : &s_boot.cdDevice);
}

void ReadDiscType()
{
    // Mode 0 waits for the drive to become ready, so the type is not read while the disc is still
    // being detected.
    sceCdDiskReady(0);
    s_boot.discType = sceCdGetDiskType();
}

} // namespace

// Answers 1 for a disc path and 0 for any other; 0 is not a failure. Nothing here checks the size
// of out: the caller must leave room for folder, name, a separator, ";1" and the terminator.
int ZkIop_BuildModulePath(const char* folder, const char* name, char* out)
{
    if (ZkString_CompareInsensitiveMax(folder, "cdrom", 5) == 0) {
        ZkString_Copy(out, folder);
        int n = ZkString_GetLength(out);
        if (n == 0 || out[n - 1] != '\\')
            ZkString_Concatenate(out, "\\");
        char* p = out + ZkString_GetLength(out);
        for (const char* s = name; *s; ++s)
            *p++ = *s == '/' ? '\\' : *s;
        *p = 0;
        ZkString_Concatenate(out, ";1");
        // Only the part after the device name is uppercased: folder "cdrom0:\iop\modules" with
        // name "a/b.irx" gives "cdrom0:\IOP\MODULES\A\B.IRX;1".
        if (char* colon = ZkString_FindFirstChar(out, ':'))
            ZkString_MakeUppercase(colon + 1);
        return 1;
    }
    ZkString_Copy(out, folder);
    int n = ZkString_GetLength(out);
    char last = n ? out[n - 1] : 0;
    // The added separator follows the folder's own style: a backslash if it already contains one,
    // otherwise a slash.
    if (last != ':' && last != '/' && last != '\\')
        ZkString_Concatenate(out, ZkString_FindFirstChar(folder, '\\') ? "\\" : "/");
    ZkString_Concatenate(out, name);
    return 0;
}

int ZkIop_LoadModule(const char* name)
{
    char path[kMaxPath];
    if (!BuildLoadPath(name, path))
        return 0;
    return sceSifLoadModule(path, 0, nullptr) >= 0 ? 1 : 0;
}

// Answers a negative value on failure, 1 when the module stays resident, and 0 when it was already
// loaded or ended after its start code. A caller that passes idSlot must set it to -1 before the
// first load.
int ZkIop_LoadStartModule(int* idSlot, const char* name, int argLength, const char* args)
{
    if (idSlot && *idSlot != -1) {
        ZkLib_DebugPrint("SKIPPING MODULE '%s' since it's already loaded (id=%d)\n", name, *idSlot);
        return 0;
    }
    const char* folder = (ZkIop_IsHostBoot() && ZkIop_ModulesFromHost()) ? kHostStartFolder : kDiscStartFolder;
    char path[256];
    // The 4 covers the separator, ";1" and the terminator. With the 19-character disc folder, a
    // name of 233 characters just fits.
    if (ZkString_GetLength(folder) + ZkString_GetLength(name) + 4 > int(sizeof path))
        return -1; // would not fit the loader's path buffer
    ZkIop_BuildModulePath(folder, name, path);
    int id = -1;
    int startResult = 0;
    // The first try plus 100 retries, with a pause after each failure.
    for (int attempt = 0; attempt <= kLoadStartRetries; ++attempt) {
        id = sceSifLoadStartModule(path, argLength, args, &startResult);
        if (id >= 0)
            break;
        BusyWait(99999);
    }
    if (id < 0) {
        ZkLib_DebugPrint("IRX loader error %d\n", id);
        return id;
    }
    static const char* const kResidency[] = {"Resident", "NON RESIDENT", "Removable Resident", "Resident"};
    // The low two bits of the start result hold the residency code, so the index stays within the
    // four names.
    int residency = startResult & 3;
    ZkLib_DebugPrint("IRX module id %d, %s\n", id, kResidency[residency]);
    if (idSlot)
        *idSlot = id;
    return residency == 1 ? 0 : 1;
}

void ZkIop_Reboot()
{
    char path[kMaxPath];
    // A null image is passed when the path does not fit.
    const char* image = BuildLoadPath(kModuleImage, path) ? path : nullptr;
    while (!sceSifRebootIop(image)) {
    }
    // The reboot call only starts the restart; nothing may talk to the processor until the sync
    // reports it complete.
    while (!sceSifSyncIop()) {
    }
    s_boot.rebooted = 1;
    // The restart drops the RPC connections, so RPC is set up again first and the disc library,
    // which works through it, second.
    sceSifInitRpc(0);
    sceCdInit(kSceCdInitFull);
}

void ZkIop_LoadBaseModules()
{
    // Uses the type from the last ReadDiscType, so callers must have read it before this point.
    sceCdMmode(s_boot.discType == kZkIopDiscDvd ? kSceCdMediaDvd : kSceCdMediaCd);
    sceFsReset();
    while (!ZkIop_LoadModule("SIO2MAN.IRX")) {
    }
    // LIBSD goes before SDRDRV, which is built on it, and sceSdRemoteInit follows because it
    // connects to the loaded driver.
    while (!ZkIop_LoadModule("LIBSD.IRX")) {
    }
    while (!ZkIop_LoadModule("SDRDRV.IRX")) {
    }
    sceSdRemoteInit();
    ReadDiscType();
    // The sound driver's callback thread: the host's sound-driver client has
    // no callbacks to run, so none is started.
    if (s_boot.discType != kZkIopDiscCd)
        s_boot.soundThread = -1;
    sceSdRemote(1, 0x8000, 0);
    sceSdRemoteInit();
    while (!ZkIop_LoadModule("ZKIOPLIB.IRX")) {
    }
}

int ZkIop_Boot()
{
    ZkMem_Set(&s_boot, 0, sizeof s_boot);
    s_boot.soundThread = -1;

    sceSifInitRpc(0);
    sceCdInit(kSceCdInitNoCheck);
    ReadDiscType();

    bool hostMode;
    // Host mode is chosen for a CD, for a drive that is not ready, or when a second reading finds
    // no disc. A ready DVD leaves it false, giving modules from disc, the disc as default device
    // and a reboot.
    if (s_boot.discType == kZkIopDiscCd) {
        hostMode = true;
    } else if (sceCdDiskReady(1) != kSceCdReady) {
        hostMode = true;
    } else {
        ReadDiscType();
        hostMode = s_boot.discType == kZkIopDiscNone;
    }
    // A CD never reboots, whatever kRebootInHostMode says; that setting matters only to the other
    // host cases.
    if (s_boot.discType == kZkIopDiscCd) {
        s_boot.modulesFromHost = 1;
        s_boot.hostDefault = 1;
        s_boot.reboot = 0;
    } else if (hostMode) {
        s_boot.modulesFromHost = 1;
        s_boot.hostDefault = 1;
        s_boot.reboot = kRebootInHostMode ? 1 : 0;
    } else {
        s_boot.modulesFromHost = 0;
        s_boot.hostDefault = 0;
        s_boot.reboot = 1;
    }

    sceCdInit(kSceCdInitFull);
    if (s_boot.reboot)
        ZkIop_Reboot();
    ZkIop_LoadBaseModules();
    ZkLib_InitMemoryRange();
    ZkArena_InitScratchpad();

    ZkPS2File_InitDevice();
    ZkPS2File_AddDevice(&s_boot.hostDevice, "PC:", "host:~/");
    ZkIOPFile_InitDevice();
    RegisterIopDevices();

    ZkLib_StartStep(kZkLibStepMovie);
    if (kLoadTraceModule)
        while (!ZkIop_LoadModule("ZKTRACE.IRX")) {
        }
    ZkMultitap_Init();
    ZkMemCard_Init();
    return 1;
}

int ZkIop_Shutdown()
{
    ZkMemCard_Shutdown();
    ZkMultitap_Shutdown();
    ZkLib_StopStep(kZkLibStepMovie);
    ZkIOPFile_RemoveAlias(&s_boot.cdDevice);
    ZkIOPFile_RemoveAlias(&s_boot.simDevice);
    ZkIOPFile_ShutdownDevice();
    ZkPS2File_RemoveDevice(&s_boot.hostDevice);
    ZkPS2File_ShutdownDevice();
    ZkArena_ShutdownScratchpad();
    ZkLib_ClearMemoryRange();
    // The modules' threads would otherwise run on past the program's end,
    // into the globals its exit destroys.
    IopLoad_StopIop();
    return 1;
}

// Reboots regardless of s_boot.reboot and keeps the folder and default device chosen at boot. The
// "PC:" device and the scratchpad arena are left as they are.
void ZkLib_ResetIop()
{
    ZkLib_StopStep(kZkLibStepNetwork);
    ZkLib_StopStep(kZkLibStepAudioClient);

    ZkPad_Shutdown();
    ZkMemCard_Shutdown();
    ZkMultitap_Shutdown();

    ZkLib_UnmountGameArchive();
    ZkIOPFile_RemoveAlias(&s_boot.cdDevice);
    ZkIOPFile_RemoveAlias(&s_boot.simDevice);
    ZkIOPFile_ShutdownDevice();

    ReadDiscType();
    if (s_boot.discType != kZkIopDiscCd)
        s_boot.soundThread = -1;
    // Closes the command link to the old processor state before the reboot; ZkIop_Reboot opens it
    // again through sceSifInitRpc.
    sceSifExitCmd();

    ZkIop_Reboot();
    ZkIop_LoadBaseModules();
    ZkIOPFile_InitDevice();
    RegisterIopDevices();

    ZkMultitap_Init();
    ZkMemCard_Init();
    ZkPad_Init();
    ZkLib_StartStep(kZkLibStepAudioClient);
    ZkLib_StartStep(kZkLibStepNetwork);

    // The archive is remounted only after RegisterIopDevices has restored the aliases and the
    // default device.
    ZkLib_RemountGameArchive();
    ZkRes_ReopenStreamedFiles();
}

int ZkIop_IsHostBoot() { return int(s_boot.hostDefault); }
int ZkIop_ModulesFromHost() { return int(s_boot.modulesFromHost); }

int ZkIop_IsDiscPresent()
{
    // Mode 1 asks without waiting, and the type is read afresh, so the answer follows a disc
    // change that s_boot.discType has not recorded.
    return sceCdDiskReady(1) == kSceCdReady && sceCdGetDiskType() != kZkIopDiscNone ? 1 : 0;
}

ZkFileDevice* ZkIop_GetHostDevice() { return &s_boot.hostDevice; }
ZkFileDevice* ZkIop_GetSimDevice() { return &s_boot.simDevice; }
ZkFileDevice* ZkIop_GetCdDevice() { return &s_boot.cdDevice; }
int ZkIop_DidReboot() { return int(s_boot.rebooted); }
