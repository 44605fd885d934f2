#pragma once
// What the scene layer asks of task 11, the object pool's task: its pool
// layout (an object set up from a preset record, and its reset), its active
// flag and its parameter key. Task 11 itself does not exist yet; the calls
// work on its work record when a test makes one (kTask11WorkSize bytes).
// Pushing marks the object set and keeps the preset index; no object is set
// up from the preset table, which does not exist yet.

#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kTask11Id = 11;
inline constexpr int32_t kTask11WorkSize = 623484;
// Word +623,480 of task 11's work record: 0x1 while its object is set.
inline constexpr uint32_t kTask11ObjectStateOffset = 623480;
inline constexpr uint32_t kTask11ObjectSet = 0x1;
inline constexpr uint32_t kTask11ActiveBit = 0x40000000;

// Sets task 11's object up from preset n when none is set; nothing without
// the task.
void PushPoolLayout(int32_t n);
// Resets task 11's object when one is set; nothing without the task.
void PopPoolLayout();
// Bit 0x40000000 of task 11's work word +4 := bit 0 of on.
void SetTask11ActiveFlag(uint32_t on);
// -1 without task 11; else work word +24 when bit 0x1 of word +20 is set,
// otherwise word +8.
int32_t GetTask11ParamKey();

// The preset indices pushed since the last clear, for tests and the lead.
struct PoolLayoutCalls {
  uint32_t pushes = 0;
  uint32_t pops = 0;
  int32_t last_preset = -1;
};
const PoolLayoutCalls& GetPoolLayoutCalls();
void ClearPoolLayoutCalls();

}  // namespace korvend::play
