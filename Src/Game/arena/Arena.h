// Arena set-up shared by the stadium modules.
#pragma once

#include <cstdint>

struct ZkResPackage;

void Arena_PrepareFontTextures(ZkResPackage* package);
