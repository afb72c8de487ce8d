// Vector unit 1: 16 KiB of data memory (1024 quadwords), 16 KiB of micro
// memory (2048 doublewords) and a program counter. There is no microcode on
// the host: a program is a C++ function, registered under an id. What the
// packets upload with MPG is the program's image, whose first doubleword
// names the program (kVu1ProgramMagic, id) and whose size is the program's;
// MSCAL at an address inside an uploaded image runs the function with the
// offset into it, and the function answers the offset MSCNT goes on at.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kVu1DataQwords = 1024;
constexpr uint32_t kVu1MicroDoublewords = 2048;
constexpr uint32_t kVu1ProgramMagic = 0x31505556; // "VUP1"
constexpr uint32_t kVu1End = 0xFFFFFFFFu;         // a program's answer: no continuation

struct Vu1Context {
    uint32_t top, itop;     // set by VIF1 at MSCAL/MSCNT: the input buffer
    float vf[32][4];        // program registers, kept from call to call
    int32_t vi[16];
    // Data memory quadword (the address wraps at 1024, as VU1's does).
    uint32_t* Q(uint32_t qword);
    float* F(uint32_t qword) { return reinterpret_cast<float*>(Q(qword)); }
};

// entry: doubleword offset of the start address into the program's image.
// Answers the offset into the image MSCNT continues at, or kVu1End.
using Vu1ProgramFn = uint32_t (*)(Vu1Context& vu, uint32_t entry);

// Registers a program (ids are the caller's; at most 64). false when the
// table is full or the id is taken by another function.
bool Vu1_RegisterProgram(uint32_t id, uint32_t sizeDoublewords, Vu1ProgramFn fn);
void Vu1_UnregisterAll();
// Writes a program's image (sizeDoublewords x 8 bytes) for MPG uploads.
void Vu1_MakeProgramImage(uint32_t id, uint32_t sizeDoublewords, void* out);

// MPG: doublewords into micro memory. false (nothing written) when the
// range runs past micro memory.
bool Vu1_WriteMicro(uint32_t address, const void* data, uint32_t doublewords);

// MSCAL / MSCNT. false when no uploaded program covers the address (logged).
bool Vu1_Start(uint32_t address, uint32_t top, uint32_t itop);
bool Vu1_Continue(uint32_t top, uint32_t itop);
// A program calling another at a micro-memory address (a subroutine).
bool Vu1_Call(Vu1Context& vu, uint32_t address);

// XGKICK: the GIF packet at a data-memory quadword goes to PATH1 (reading
// wraps at the end of data memory; at most 1024 quadwords per kick).
void Vu1_Kick(uint32_t qword);

uint8_t* Vu1_DataMemory();
Vu1Context& Vu1_GetContext();
uint32_t Vu1_GetTpc();
void Vu1_Reset();
