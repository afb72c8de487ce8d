// Small helpers the inbound set-up and the inbound behaviours share.
#pragma once

#include <cstdint>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/OffenseInternal.h"
#include "Game/behaviours/Passing.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimEntities.h"

// Control flags of the inbound: the inbounder is the behaviours' (0x4), a
// team-mate is to hand the ball back (0x200).
constexpr uint32_t kInbControlInbounder = 0x4;
constexpr uint32_t kInbControlBallReturn = 0x200;

inline bool Inb_ReceivingPass(const SimEntity* e) { return e && Bhv_IsReceivingPass(e->ai); }

inline InboundReceiverData* Inb_ReceiverData(BhvWord* data) { return reinterpret_cast<InboundReceiverData*>(data); }
inline InboundApproachData* Inb_ApproachData(BhvWord* data) { return reinterpret_cast<InboundApproachData*>(data); }

// Where the ball is (the origin without one).
inline const float* Inb_BallPosition()
{
    static const float kNone[3] = {};
    return g_SimBall && g_SimBall->physics ? g_SimBall->physics->position : kNone;
}

// +1 or -1: the offence's attack direction.
inline float Inb_OffenceDirection()
{
    const SimTeam* t = g_OffenseTeam;
    return t && t->gameState && t->gameState->Direction < 0 ? -1.0f : 1.0f;
}
