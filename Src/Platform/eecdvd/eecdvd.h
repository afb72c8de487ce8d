// The EE's disc library: the calls the boot makes to learn whether a disc is
// in the drive and what kind. The drive itself is the host's (Platform/cdvd).
#pragma once

enum { kSceCdInitFull = 0, kSceCdInitNoCheck = 1 };
enum { kSceCdReady = 2, kSceCdNotReady = 6 };
enum { kSceCdMediaCd = 1, kSceCdMediaDvd = 2 };

int sceCdInit(int mode);
// mode 0 waits until the drive is ready; 1 asks without waiting. Answers 2
// ready, 6 not ready.
int sceCdDiskReady(int mode);
int sceCdGetDiskType();
int sceCdMmode(int media);
