// Playbooks (PLAY) and hot keys.
#pragma once

#include <cstdint>

void Playbook_RegisterChunkHandler();
void Playbook_UnregisterChunkHandler();
void Playbook_ResetAllHotkeys();
