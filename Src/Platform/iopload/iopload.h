// The EE's control of the I/O processor: reboot with a module image, sync,
// and loading modules by path. The host IOP runs its built-in modules (the
// file module and the support library) when they are loaded; the platform's
// own modules this system does not contain load as empty stand-ins.
#pragma once

// Reboots the IOP; answers 1 (the image path only has to name the platform's
// replacement image).
int sceSifRebootIop(const char* imagePath);
// 1 once the rebooted IOP is running.
int sceSifSyncIop();
// Loads a module: its id (>= 0), or a negative error when the path names no
// module of this system or of the platform.
int sceSifLoadModule(const char* path, int argLength, const char* args);
// The same, and the module's start result in *startResult.
int sceSifLoadStartModule(const char* path, int argLength, const char* args, int* startResult);
// Ends the SIF command layer (before a reboot).
void sceSifExitCmd();
// The program's end, as far as the IOP goes: the console hands the IOP to
// the next program with a reboot; the host stops it, so that none of its
// threads outlives the program. A later sync or load starts it again.
void IopLoad_StopIop();
// Resets the platform's file service on the IOP.
void sceFsReset();
// Times each module was loaded, by file name (tests).
int IopLoad_GetLoadCount(const char* fileName);
