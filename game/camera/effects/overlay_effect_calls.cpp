/*
 * Starts, cancels and queries the overlay effect through one work record, without drawing anything
 * itself. A normal start is checked against the game state and the current priority, a direct
 * start is not. Without a work record the calls that need it change nothing and answer 0, or -1
 * for the id.
 */
#include "game/camera/effects/overlay_effect_calls.h"

#include "game/audio/sound_calls.h"
#include "game/camera/effects/image_constants_overlay.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"

namespace korvend::camera {
namespace {

constexpr uint32_t kStartBlockedMask = 1;

// A request counts as busy even while the phase is still 0, so a start not yet picked up also
// holds its priority.
bool IsBusy(const OverlayEffectWork& w) { return (w.flags & kOverlayStartRequested) != 0 || w.phase != 0; }

// Resets both floats and turns model and sound on, so the setters for those have to be called
// after a start, not before.
void Begin(OverlayEffectWork& w, int32_t id, int32_t duration, int32_t priority) {
  w.effect_index = FindOverlayEffectIndex(id);
  w.effect_id = id;
  w.priority = priority;
  w.duration = duration;
  w.phase_timer = 0;
  w.param_a = *math::kZero;
  w.param_b = *math::kZero;
  w.flags = (w.flags & ~kOverlayStartBits) | kOverlayStartRequested | kOverlayShowModel | kOverlayPlaySound;
}

uint32_t SetFlag(uint32_t bit, uint32_t on) {
  OverlayEffectWork* w = FindOverlayEffectWork();
  if (w == nullptr) return 0;
  // Bit 0 of the argument decides: 1 and 3 set the flag, 0 and 2 clear it.
  w->flags = (on & 1u) != 0 ? (w->flags | bit) : (w->flags & ~bit);
  return 1;
}

template <size_t N>
uint32_t StartRandom(const int32_t (&ids)[N]) {
  // Checked first so that no random number is used up without a record. A start refused later
  // still uses one.
  if (FindOverlayEffectWork() == nullptr) return 0;
  return StartOverlayEffect(ids[math::RandomIntRange(0, static_cast<int32_t>(N) - 1)]);
}

}  // namespace

uint32_t StartOverlayEffect(int32_t id) {
  if (flow::TestGameMaskWord(kStartBlockedMask) != 0) return 0;
  OverlayEffectWork* w = FindOverlayEffectWork();
  if (w == nullptr) return 0;
  const int32_t priority = static_cast<int32_t>(GetOverlayPriority(id));
  // Against a current priority of 5, a start with 4 is refused while 5 or 6 replaces it.
  if (IsBusy(*w) && priority < w->priority) {
    audio::QueryStreamsState();
    return 0;
  }
  Begin(*w, id, -1, priority);
  w->flags = w->flags | kOverlayNormalStart;
  if (HasOverlayMusic(id) != 0) w->flags = w->flags | kOverlayHasMusic;
  return 1;
}

uint32_t StartOverlayEffectRandomA(int32_t a, int32_t b) { return StartRandom({a, b}); }

uint32_t StartOverlayEffectRandomB(int32_t a, int32_t b, int32_t c) { return StartRandom({a, b, c}); }

uint32_t StartOverlayEffectRandomC(int32_t a, int32_t b, int32_t c, int32_t d) { return StartRandom({a, b, c, d}); }

uint32_t StartOverlayEffectDirect(int32_t id, int32_t duration) {
  OverlayEffectWork* w = FindOverlayEffectWork();
  if (w == nullptr) return 0;
  // Stored with priority 0, so a later normal start passes the priority test whatever its id.
  Begin(*w, id, duration, 0);
  return 1;
}

uint32_t CancelOverlayEffect() {
  OverlayEffectWork* w = FindOverlayEffectWork();
  if (w == nullptr) return 0;
  w->flags = w->flags & ~kOverlayStartRequested;
  w->phase = kOverlayIdle;
  return 1;
}

uint32_t IsOverlayEffectActive(int32_t id) {
  const OverlayEffectWork* w = FindOverlayEffectWork();
  if (w == nullptr || !IsBusy(*w)) return 0;
  // A negative id matches whichever effect is current.
  return id < 0 || id == w->effect_id ? 1u : 0u;
}

int32_t GetOverlayEffectId() {
  const OverlayEffectWork* w = FindOverlayEffectWork();
  return w != nullptr && IsBusy(*w) ? int32_t{w->effect_id} : -1;
}

uint32_t SetOverlayShowModel(uint32_t on) { return SetFlag(kOverlayShowModel, on); }

uint32_t SetOverlaySound(uint32_t on) { return SetFlag(kOverlayPlaySound, on); }

uint32_t SetOverlayEffectFloats(float a, float b) {
  OverlayEffectWork* w = FindOverlayEffectWork();
  if (w == nullptr) return 0;
  w->flags = w->flags | kOverlayFloatsSet;
  w->param_a = a;
  w->param_b = b;
  return 1;
}

uint32_t GetOverlayPriority(int32_t id) {
  const int32_t index = FindOverlayEffectIndex(id);
  // An unknown id gets 0, the lowest priority, so it loses to a busy effect with a priority above
  // 0.
  return index < 0 ? 0u : (*OverlayPriorities)[static_cast<size_t>(index)];
}

uint32_t HasOverlayMusic(int32_t id) {
  const int32_t index = FindOverlayEffectIndex(id);
  return index >= 0 && (*OverlayMusicFlags)[static_cast<size_t>(index)] != 0 ? 1u : 0u;
}

}  // namespace korvend::camera
