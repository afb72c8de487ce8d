#include "Game/anim/ModelBuild.h"

// No builds are queued until the builder exists.
int Model_IsPlayerBuildIdle() { return 1; }
