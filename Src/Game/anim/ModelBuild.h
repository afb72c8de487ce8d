// The player-model builder's queue, as the loading waits see it.
#pragma once

// 1 when no player build is pending.
int Model_IsPlayerBuildIdle();
