// The scene layer's skip test. In a mode with the confirmation option the
// first skip request does not skip: it marks the roster and enters the
// confirmed state, and the skip follows once the roster's counter gain has
// run out or its gate closes.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/roster/roster.h"
#include "game/scene/layer_skip_keys.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"

namespace korvend::scene {
namespace {

using stage::SceneLayerWork;

constexpr uint32_t kChoiceMask = 0xF;
constexpr uint32_t kChoiceConfirmed = 0x8000;
constexpr uint32_t kRosterSkipFlag = 0x8000;
constexpr int32_t kRosterSkipCount = 2;
constexpr uint32_t kSkipBlockingMask = 3;
constexpr uint32_t kSkipButton = 0x1;

uint16_t ModeOptions(const SceneLayerWork& w) {
  if (w.requested_entry == 0u) return 0;
  return *GuestRecord<be_u16>(w.requested_entry + 2u);
}

// Set while the layer time is below one frame step, unless suppressed.
void UpdateFirstUpdateFlag(SceneLayerWork& w) {
  uint32_t flags = w.flags & ~stage::kLayerObjectNotAnimated;
  const int32_t step = tasks::ScaleByFrameFactorToInt(*math::kOne);
  if (static_cast<float>(step) > w.time) flags |= stage::kLayerObjectNotAnimated;
  if ((flags & stage::kLayerChained) != 0u) flags &= ~stage::kLayerObjectNotAnimated;
  w.flags = flags;
}

// The roster's answer to the mode's choice; the choice-seen byte remembers a
// match, so a later different answer asks for the skip.
uint32_t CheckRosterChoice(SceneLayerWork& w) {
  const uint32_t entry = roster::RosterEntryGetWord();
  const uint32_t choice = entry & kChoiceMask;
  if (choice != 0u && static_cast<int32_t>(choice) == w.choice_number) {
    if ((entry & kChoiceConfirmed) != 0u) w.confirm_state = 1;
    w.choice_seen = 1;
    return 0;
  }
  return w.choice_seen != 0 ? 1u : 0u;
}

uint32_t CheckSkipButton(const SceneLayerWork& w, uint32_t r) {
  const uint32_t flags = w.flags;
  if ((flags & stage::kLayerOneUpdate) != 0u) return r;
  if ((flags & stage::kLayerAnimateObject) == 0u || (flags & stage::kLayerObjectNotAnimated) != 0u) return r;
  if (flow::TestGameMaskWord(kSkipBlockingMask) != 0u) return r;
  return (tasks::PadStateSlot(0)->pressed & kSkipButton) != 0u ? 1u : r;
}

// A skip request of a mode with the confirmation option.
uint32_t ConfirmSkip(SceneLayerWork& w, uint32_t r) {
  if (r == 0u) return 0;
  if (w.confirm_state != 0) return 1;
  if (roster::RosterFlagGate() == 0u || flow::CheckRosterGateB() != 0u) return 1;
  roster::RosterSetExtraFlags(kRosterSkipFlag);
  roster::RosterAddToCounter(kRosterSkipCount);
  w.confirm_state = 1;
  return 0;
}

}  // namespace

uint32_t CheckSceneLayerSkip(GuestPtr<SceneLayerWork> work) {
  SceneLayerWork& w = *work;
  UpdateFirstUpdateFlag(w);
  const bool confirmation = (ModeOptions(w) & kModeSkipNeedsConfirmation) != 0;
  uint32_t r = 0;
  if (confirmation) {
    if (w.confirm_state == 0 && roster::RosterFlagGate() != 0u && flow::CheckRosterGateB() == 0u) {
      r = CheckRosterChoice(w);
    }
    if (w.confirm_state == 1) {
      if (roster::RosterGetCounterGain() <= 0 || roster::RosterFlagGate() == 0u) r = 1;
      return ConfirmSkip(w, r);
    }
  }
  r = CheckSkipButton(w, r);
  return confirmation ? ConfirmSkip(w, r) : r;
}

}  // namespace korvend::scene
