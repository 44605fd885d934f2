/*
 * Appends each start to one shared deque, which the getter copies and the clear empties; no random
 * pick is made here.
 */
#include "game/camera/overlay_effect_random.h"

#include <cstddef>
#include <deque>

namespace korvend::camera {
namespace {

constexpr size_t kKeptStarts = 64;

std::deque<OverlayEffectStart>& Starts() {
  static std::deque<OverlayEffectStart> starts;
  return starts;
}

void Record(const OverlayEffectStart& start) {
  Starts().push_back(start);
  // The 65th start pushes out the oldest.
  if (Starts().size() > kKeptStarts) Starts().pop_front();
}

}  // namespace

void StartOverlayEffectRandomB(uint32_t a, uint32_t b, uint32_t c) { Record({{a, b, c, 0}, 3}); }

void StartOverlayEffectRandomC(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { Record({{a, b, c, d}, 4}); }

// A copy, so later starts or a clear don't alter it.
std::vector<OverlayEffectStart> GetOverlayEffectStarts() { return {Starts().begin(), Starts().end()}; }

void ClearOverlayEffectStarts() { Starts().clear(); }

}  // namespace korvend::camera
