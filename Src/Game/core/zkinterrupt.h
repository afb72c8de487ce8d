// The support library's layer over the EE kernel's interrupt services.
#pragma once

int ZkInterrupt_StartHook();
int ZkInterrupt_EndHook();
