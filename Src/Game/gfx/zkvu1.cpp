#include "Game/gfx/zkvu1.h"

namespace {
bool s_coloredLights = false;
} // namespace

void ZkVu1_SetColoredLights(bool on) { s_coloredLights = on; }
bool ZkVu1_GetColoredLights() { return s_coloredLights; }
