#pragma once
// The demo pad recordings the stage director's demo stages replay: files of
// 12-byte little-endian frames (u32 action bits, then analogue values 0, 1
// and 3 quantised to s16, then two unused bytes), as the demo recorder
// writes them.

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kPadDemoCount = 6;
inline constexpr uint32_t kPadDemoFrameSize = 12;
// The raw action bits the pad records read as the main gun's button (held)
// and the missile button (pressed).
inline constexpr uint32_t kPadDemoGunBit = 0x200;
inline constexpr uint32_t kPadDemoMissileBit = 0x400;

// Demo `n` (0..5): a few thousand frames of pad 0 steering through sweeps
// of its own length and side, holding the main gun in bursts and, every
// other burst, pressing the missile button four times.
std::vector<uint8_t> BuildPadDemo(uint32_t n);
// The quantised form of an analogue value in -1..1.
int16_t QuantisePadAxis(float value);

}  // namespace korvend::tools
