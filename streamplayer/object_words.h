#pragma once
// The library's plain word accessors that the sound engine calls on its own
// objects: no checks, one guest word each.

#include <cstdint>

namespace korvend::streamplayer {

// Word +16 (a file read request's read-in-flight word).
uint32_t GetWordAtSixteen(uint32_t object);
// Word +24 (a buffer chain's oldest buffer handed to the ring).
uint32_t GetWordAtTwentyFour(uint32_t object);
// Word +68 (a buffer chain's range-closed word).
void SetWordAtSixtyEight(uint32_t object, uint32_t value);
// Word +40 (the second key word of a playing group voice).
uint32_t GetObjectKeyC(uint32_t object);

}  // namespace korvend::streamplayer
