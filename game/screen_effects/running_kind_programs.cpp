/*
 * Looks up program names in the running task's work area; neither kind nor slot is range-checked,
 * so callers must pass values inside the arrays, and a zero work area address answers 0.
 */
#include "game/screen_effects/running_kind_programs.h"

#include "game/screen_effects/screen_effect_records.h"
#include "game/screen_effects/screen_effect_task.h"
#include "generated/default/guest_pointer.h"

namespace korvend::screen_effects {

uint32_t RunningFragmentProgram(int32_t kind, uint32_t slot) {
  const uint32_t work = ScreenEffectWorkArea();
  if (work == 0) return 0;
  return GuestRecord<ScreenEffectWork>(work)->fragment_programs[kind][slot];
}

uint32_t RunningVertexProgram(int32_t kind) {
  const uint32_t work = ScreenEffectWorkArea();
  if (work == 0) return 0;
  return GuestRecord<ScreenEffectWork>(work)->vertex_programs[kind];
}

}  // namespace korvend::screen_effects
