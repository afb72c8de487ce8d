// The VU1 programs' options that views read.
#pragma once

// Coloured lights: off, every light is white.
void ZkVu1_SetColoredLights(bool on);
bool ZkVu1_GetColoredLights();
