// Between the pad layer's own files: the script player and the SDL source.
#pragma once

// Moves the playing script on one frame and applies it.
void PadScript_AdvanceFrame();
// True while the playing script drives the slot.
bool PadScript_OwnsSlot(int slot);
// Reads the SDL source and drives its controllers' motors (nothing without it).
void PadSdl_Poll();
