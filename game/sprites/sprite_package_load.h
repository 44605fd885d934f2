#pragma once
// Requesting, loading and releasing sprite packages by slot number, and the
// load queue: only its head loads, one package at a time, in the background
// (RequestSpritePackage) or at once (LoadSpritePackage).

#include <cstdint>

namespace korvend::sprites {

// Takes a reference; the first one queues the load. 1, or 0 for a bad slot.
uint32_t RequestSpritePackage(int32_t slot);
// Takes a reference of a held slot; otherwise loads both files now. 1, or 0
// for a bad slot or a file that could not be read.
uint32_t LoadSpritePackage(int32_t slot);
// Drops a reference; the last one frees everything of the slot and takes it
// out of the load queue.
void ReleaseSpritePackage(int32_t slot);
// Submits the texture pack of the slot at `slot_address` (0: none).
void StartQueuedSpriteLoad(uint32_t slot_address);
// Submits the model file of the slot at `slot_address`.
void StartSpriteLayoutLoad(uint32_t slot_address);
// Prepares the model data at +0 of the slot at `slot_address` in one go:
// conversion, buffers, compaction and the element table.
void PrepareSpriteModelNow(uint32_t slot_address);
// The slot at `slot_address` is loaded: the next queued slot becomes the head
// and starts. Nothing when it is not the head.
void AdvanceSpriteLoadQueue(uint32_t slot_address);

}  // namespace korvend::sprites
