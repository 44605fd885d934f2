#pragma once
// What code outside the ground pool reads of task 11 or steers in it: the
// scene key, the transition's layout request and request bytes, its ready
// byte and timer test, the flag that makes layer 0 follow the game points
// and the height of the pool's view offset. Each looks the task up afresh
// and gives a fixed answer without it.

#include <cstdint>

namespace korvend::object_pool {

// -1 without the task; layer 0's layout kind while it is in use, else the
// stage number.
int32_t GetTask11ParamKey();
// The layout the next transition brings in; alternative 1 sets it up in
// load-now mode.
void SetTask11Stage(int32_t layout, uint32_t alternative);
// The transition's request and skip-fade-out bytes (their low bytes).
void SetTask11ModeBytes(uint32_t request, uint32_t skip_fade_out);
// The transition's ready byte; 0 without the task.
uint32_t GetTask11StateByte();
// 1 when the transition timer is strictly within E of U; 0 for NaN or
// without the task.
uint32_t IsTask11ValueNear();
// Bit 30 of the pool's flags := bit 0 of value.
void SetTask11ActiveFlag(uint32_t value);
// The y of the pool's view offset; R without the task.
float GetPoolViewHeight();

}  // namespace korvend::object_pool
