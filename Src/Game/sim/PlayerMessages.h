// Player message lists: the time-ordered messages of every on-court player,
// referee and coach.
#pragma once

#include <cstdint>

struct PlayerMsgBlock {
    uint32_t Flags;            // bit 0: the block is not processed
};

void Msg_Init();
// Processes the messages of every on-court player (section "PRC").
void Msg_Update();
void Msg_Shutdown();
