/*
 * Looks up model keys and computes entry directions. LocalEntryDirection takes the difference of
 * two points, normalises it through NormaliseEntryVector, then rotates and scales it.
 */
#include "game/scene/effect_entries.h"

#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_model_update.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::scene {

ModelKeyEntry FindModelKeyEntry(GuestPtr<ModelKeyEntry> table, int32_t index) {
  if (!table || index < 0 || index >= kModelKeyTableCount) {
    VELA_LOG("scene", spdlog::level::warn, "Model key table 0x{:08X}: index {} outside its {} elements; no model key",
             table.address(), index, kModelKeyTableCount);
    // Returning by value lets a refused index answer with a made-up element that callers can read
    // like a real one.
    return ModelKeyEntry{kNoModelKey, 0u};
  }
  return table.get()[index];
}

std::array<float, 4> NormaliseEntryVector(float x, float y, float z) {
  const float length = std::sqrt(x * x + y * y + z * z);
  const std::array<be_f32, 4>& addend = *flow::kPointOffset;
  // The addend goes in after the division, so the result has unit length only where the addend is
  // zero.
  return {x / length + addend[0], y / length + addend[1], z / length + addend[2],
          float{*math::kZero} / length + addend[3]};
}

std::array<float, 3> LocalEntryDirection(const be_f32* inverse, const be_f32* from, const be_f32* to) {
  const std::array<float, 4> n = NormaliseEntryVector(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
  const float scale = *math::kCentringFactor;
  std::array<float, 3> local{};
  for (int row = 0; row < 3; ++row) {
    // Rows are four floats apart; the fourth element of each row and n[3] are left out, so
    // translation has no effect.
    const be_f32* r = inverse + 4 * row;
    local[row] = scale * (float{r[0]} * n[0] + float{r[1]} * n[1] + float{r[2]} * n[2]);
  }
  return local;
}

}  // namespace korvend::scene
