#include "Platform/eecdvd/eecdvd.h"

#include "Platform/cdvd/cdvd.h"

int sceCdInit(int mode)
{
    (void)mode;
    Cdvd_OpenDefault();
    return 1;
}

int sceCdDiskReady(int mode)
{
    (void)mode;
    // The host drive is ready at once, with or without a disc.
    return kSceCdReady;
}

int sceCdGetDiskType() { return iop::sceCdGetDiskType(); }

int sceCdMmode(int media)
{
    (void)media;
    return 1;
}
