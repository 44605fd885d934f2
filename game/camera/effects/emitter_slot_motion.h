#pragma once
// The emitter kinds' slot routines: one step of a slot (size and angle
// steps, drift, the optional push, fade and age) and its draw (the sprite
// over the captured frame, deferred to the sprite pass, with the kind's
// plain sprite over it).

#include <cstdint>

namespace korvend::camera {

// 1, or 0 with nothing changed for an index outside 0..31 or no table.
uint32_t UpdateEmitterSlot(int32_t i);
// 1; nothing drawn without the slot or once its fade is spent.
uint32_t DrawEmitterSlot(int32_t i);

}  // namespace korvend::camera
