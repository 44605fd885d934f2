#pragma once
// Starting a stream on a sound slot: the three play operations (each stops
// what the slot played, records the number and starts) and the start itself
// (the player in the slot's memory, the category, the file search or bank
// entry, the five output levels and the volume).

#include <cstdint>

namespace korvend::audio {

// Each returns the slot number used, or -1 when no slot was found.
int32_t PlayStreamOnSlot(int32_t id, int32_t number);
int32_t PlayStreamOnceOnSlot(int32_t id, int32_t number);
int32_t PlayMusicOnSlot(int32_t id, int32_t code);
void StartSlotStream(uint32_t slot, int32_t number, uint32_t name, uint32_t flags);

}  // namespace korvend::audio
