// Save images: the bit-packed format every memory-card image and the
// in-game roster backup are built with.
//
// Bit offset b lies in byte b / 8 at bit b mod 8, bit 0 being a byte's least
// significant bit; a field of width n holds its value least significant bit
// first, crossing byte borders upward. Values are unsigned: the writer keeps
// the low n bits, and fields that carry small negative values are biased.
#pragma once

#include <cstdint>

struct PlayerRecord;

constexpr uint32_t kSavePlayerBodySize = 47;   // 372 bits used
constexpr uint32_t kSaveStatLineSize = 20;     // 157 bits used
constexpr int kSaveMaxFieldWidth = 24;

// The field's value, or 0 when the width is outside 1..24 or the field does
// not lie wholly inside the buffer of bufferSize bytes.
uint32_t Save_ReadBits(const uint8_t* buffer, uint32_t bufferSize, uint32_t bitOffset, int width);

// Writes the low `width` bits of `value`. In the field's first byte the bits
// below the field are kept and those above it cleared; in every further byte
// the bits above the field are kept, so records are written field by field in
// increasing bit order. Nothing is written for a width outside 1..24 or a
// field that does not lie wholly inside the buffer.
void Save_WriteBits(uint8_t* buffer, uint32_t bufferSize, uint32_t bitOffset, int width,
                    uint32_t value);

// The player of a slot (the roster block's player array; created players sit
// at 5500..5521), or null when no roster is loaded or the slot does not exist.
PlayerRecord* Save_GetSlotPlayer(int index);

// The packed player body (47 bytes) and the packed season statistics line
// (20 bytes) of a slot. Answer 1, or 0 without touching the buffer or the
// record when the slot does not exist. Fields the format does not hold keep
// their values on an unpack.
int Save_PackPlayerBody(int index, uint8_t* body);
int Save_UnpackPlayerBody(int index, const uint8_t* body);
int Save_PackStatLine(int index, uint8_t* line);
int Save_UnpackStatLine(int index, const uint8_t* line);

// The same on a record, for callers that hold one.
void Save_PackPlayerBodyFrom(const PlayerRecord* player, uint8_t* body);
void Save_UnpackPlayerBodyInto(PlayerRecord* player, const uint8_t* body);
void Save_PackStatLineFrom(const PlayerRecord* player, uint8_t* line);
void Save_UnpackStatLineInto(PlayerRecord* player, const uint8_t* line);
