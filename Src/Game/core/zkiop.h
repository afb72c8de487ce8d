// IOP boot: reboots the I/O processor, loads its modules, mounts the file
// devices and chooses the default device.
#pragma once

int ZkIop_Boot();
int ZkIop_Shutdown();
