// Shape chunks (SHAP): a list of 12-byte entries {kind, self-relative
// offset to the entry's data, word}, ended by an entry of kind 2; the head
// builder reads the other kinds.
#pragma once

#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkResItem;

constexpr uint32_t kShapeEndKind = 2;

struct ShapeEntry {
    uint32_t kind;
    Ptr32<void> data;       // self-relative (+1) in the chunk, 0 none
    uint32_t word;
};
static_assert(sizeof(ShapeEntry) == 12);

// The type handler and the stream handler of SHAP items.
void Shape_RegisterChunks();
void Shape_UnregisterChunks();
// Makes the entries' data addresses; 0 (and nothing changed) when the list
// has no end entry within the item or an entry's data lies outside it.
int Shape_Relocate(ZkResItem* item);
void Shape_Unrelocate(ZkResItem* item);
// A record read through the streaming index (its chunk header first): the
// item's name and data, then the entries; the item, or null when either is
// refused. The slot's memory belongs to the stream: nothing to free.
ZkResItem* Shape_RelocateStreamedRecord(void* record);
