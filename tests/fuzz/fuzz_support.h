// Shared pieces of the fuzz targets: the driver that runs every input on the
// EE thread (so that the game's 4-byte address fields hold the addresses of
// its locals, as in the game), a memory file device that serves the input as
// files, and the main heap.
//
// Each target defines LLVMFuzzerTestOneInput. Built with ZK_FUZZ it runs
// under libFuzzer; in the ordinary builds the same target replays the files
// and folders named on its command line (the committed corpus) once each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ZkFileDevice;
struct ZkResItem;
struct ZkResPackage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// "MEM:", a device over files held in host memory whose reads complete at
// once. Installed once, as the default device; the file list is replaced by
// each input.
void Mem_Install();
ZkFileDevice* Mem_Device();
void Mem_Clear();
void Mem_Put(const std::string& name, const uint8_t* data, size_t size);
// Every name that has no file of its own opens these bytes (none: such names
// are not found).
void Mem_PutFallback(const uint8_t* data, size_t size);
// Files opened and not closed since the last Mem_Clear.
int Mem_OpenCount();

// The main heap over a fixed block of the program's image, created once.
// Answers its free bytes.
uint32_t Heap_Init();
uint32_t Heap_FreeBytes();
// Stops the run, as a finding, when the heap has fewer free bytes than
// `before`: an input whose memory is never given back.
void Heap_ExpectAllFreed(uint32_t before, const char* what);

// Inputs made of a table and what follows it: the first four bytes give the
// table's length (held to what there is), then the table, then the rest.
// False for inputs under four bytes or over a megabyte.
bool SplitTable(const uint8_t** data, size_t* size, uint32_t* tableBytes);

// What the package targets run on, started once: the clock moved one
// display field per service pass (a loading frame that waits for a field
// takes one pass), the file system over the memory device, the main heap and
// the resource manager.
void Res_Start();

// Items that carry the keep flag outlive their package's unload by design:
// whoever keeps them frees them. Here that is the target, once the package
// is gone, through the free callback each had (noted before the unload: a
// module may free its own items' memory at its shutdown, as the roster
// does, and its callback then does nothing).
void Kept_Note(const ZkResPackage* package);
// The same for every loaded package of that name.
void Kept_NoteNamed(const char* name);
void Kept_FreeAll();

// A package's life as the game lives it: loaded, every item handed to `use`,
// its freeable items freed and the rest handed over again, unloaded, and
// what it kept freed.
void Res_UsePackage(const char* name, const char* file, ZkResPackage* package, void (*use)(ZkResItem* item));
// A streamed package: loaded, then `frames` passes of `eachFrame` and the
// service pump; unloaded, and what it kept freed.
void Res_UseStreamedPackage(const char* name, const char* file, ZkResPackage* package, int slots, int frames,
                            void (*eachFrame)());
// The input (at most 2 MiB) as two files: the package, and the item file
// whatever name asks for it. False when it is too large.
bool Res_PutPackageInput(const uint8_t* data, size_t size, const char* packageFile);
// After an input's packages: the resource manager idle, the files gone and
// the main heap as it was before.
void Res_EndInput(uint32_t heapBefore, const char* what);

// Stops the run as a finding, with a message.
[[noreturn]] void Fail(const char* what);

// The input split into length-prefixed parts: a 4-byte little-endian length,
// then that many bytes; a length past the end takes the rest. The last part
// takes whatever is left. Used by targets that need more than one file.
std::vector<std::vector<uint8_t>> SplitParts(const uint8_t* data, size_t size, int parts);
// The inverse, for the seed writers.
std::vector<uint8_t> JoinParts(const std::vector<std::vector<uint8_t>>& parts);

} // namespace fuzz
