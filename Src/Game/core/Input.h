// The input manager: the one place the game reads its controllers. 16 logical
// controllers in two banks of eight (this console's pads, and in a network
// game the other console's), each read in the agreed state 0 (what the
// simulation uses, the same on both consoles) or the immediate state 1 (this
// console's pads without delay, for menus and overlays).
//
// In a network game the two consoles exchange quantised input frames over UDP
// in lockstep: each frame is sampled, kept in a 128-frame ring and sent, and
// both consoles advance with the frames of both banks a fixed number of
// frames (the frame delay) after they were sampled.
#pragma once

#include <cstdint>

#include "Game/core/GameServices.h"
#include "Game/core/GameTypes.h"
#include "Game/online/zkudp.h"
#include "Platform/ee/ee_memory.h"

struct ZkPortDevice;

constexpr int kInputBankSize = 8;
constexpr int kLockstepDatagramMax = 512;
constexpr uint32_t kLockstepMaxDelay = 24;

// Manager modes.
enum : uint32_t {
    kInputShutDown = 0,
    kInputLocal = 1,
    kInputLockstepStarting = 2,
    kInputLockstepRunning = 3,
};

// Delay-change requests.
enum : uint32_t {
    kInputDelayKeep = 0,
    kInputDelayIncrease = 1,
    kInputDelayDecrease = 2,
};

// Frame header bits (byte 0 of a frame).
constexpr uint8_t kLockstepNibbleMask = 0x0F;
constexpr uint8_t kLockstepHasReport = 0x10;
constexpr int kLockstepRepeatShift = 5; // bits 5-6
constexpr uint8_t kLockstepRepeatMask = 0x60;

// Inner operations of the exchange.
struct InputBatchPlan {
    uint32_t period;            // P
    uint32_t framesPerDatagram; // K
    uint32_t redundancy;        // R
};
// The plan for frames of frameSize bytes within budget bytes per second at
// framesPerSecond, capped so that the repeat count, the ring and a datagram
// can carry it.
InputBatchPlan Input_ComputeBatchPlan(int frameSize, float budget, float framesPerSecond);
// A frame's length from its header and presence mask: 4 to 53.
int Input_GetFrameLength(const uint8_t* frame);
void Input_PackSample(const InputFrameState* s, uint8_t out[kLockstepSampleSize]);
void Input_UnpackSample(const uint8_t in[kLockstepSampleSize], InputFrameState* s);
// Frames of the local bank's state 1; answer the length.
int Input_PackFrame(uint8_t* frame, uint32_t barrierCounter, uint32_t period);
int Input_PackEmptyFrame(uint8_t* frame, uint32_t barrierCounter, uint32_t period);
void Input_UnpackFrame(const uint8_t* frame, uint32_t bank, int s);
void Input_PublishLockstep(uint8_t randomByte, uint8_t waitingMask);
void Input_SendFrames(uint32_t f);
// One datagram from the remote console: a single byte asks for frames again,
// anything longer carries frames.
void Input_OnDatagram(const uint8_t* data, int length);
void Input_OnResendRequest(uint8_t q);
void Input_OnFramePacket(const uint8_t* data, int length);
uint32_t Input_DecideDelayChange(uint32_t report0, uint32_t report1, int frameSize1, int frameSize2);
void Input_TakeAgreedFrame(uint32_t bank);
void Input_CopyLockstepStates();
void Input_CopyLocalStates();

// What the exchange heard since it started: frame datagrams taken in, those
// dropped as not well formed, and copies of a frame set aside because their
// nibble was not this console's.
struct InputLinkCounts {
    uint32_t framePackets;
    uint32_t malformed;
    uint32_t mismatchedCopies;
};
InputLinkCounts Input_GetLinkCounts();

// Test hooks: a local controller's sample taken in place of its pad's (from
// the next publish on, and at once into its immediate state), until
// Input_Init. Controllers of the remote bank are ignored.
void Input_SetLocalButtons(int c, int present, uint32_t buttons);
void Input_SetLocalAnalog(int c, int axis, float value);

