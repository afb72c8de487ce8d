// The multitap driver: loads "MTAPMAN.IRX" and opens the multitap ports.
#pragma once

// Init loads the module (retried until it loads), starts the multitap library
// and opens multitap ports 0-3; Shutdown closes each port that reports a
// connection. Both run in the IOP boot, reset and shutdown.
int ZkMultitap_Init();
int ZkMultitap_Shutdown();
