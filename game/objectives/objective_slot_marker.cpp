/*
 * Drives the scene object that marks an objective, from its appearance to its removal.
 * RunObjectiveSlot calls the update after the kind's handler; the marker is set up once the phase
 * is far enough, follows the alternative-node flag while shown, and plays an end animation when
 * the slot has a result. Its progress is kept in the slot's markerState, so it moves on separately
 * from the objective's phase.
 */
#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_object_desc.h"
#include "generated/default/guest_thread.h"

namespace korvend::objectives {
namespace {

constexpr uint32_t kCueMarkerShown = 0x1007C;
constexpr uint32_t kCueTopGrade = 0x10109;
constexpr uint32_t kCueCleared = 0x10110;
constexpr uint32_t kCueOther = 0x10111;
constexpr uint32_t kGameMaskMuted = 3;

// Set-up is 0, the value ReleaseObjectiveSlot stores, so a reused slot begins by building its
// marker.
enum MarkerState : int32_t { kMarkerSetUp = 0, kMarkerShown = 1, kMarkerEnd = 2, kMarkerEnding = 3, kMarkerDone = 4 };

scene::SceneHandlePtr Marker(ObjectiveSlot& slot) { return GuestPtrTo(&slot.marker); }

void SelectNode(ObjectiveSlot& slot) {
  const bool alt = (slot.flags & kSlotMarkerAlt) != 0u;
  scene::SelectSceneObjectNode(Marker(slot), alt ? kMarkerAltNode.address() : kMarkerNode.address());
  // Records which node is selected, so the update selects again only when the wanted node changes.
  slot.flags = alt ? (slot.flags | kSlotMarkerAltShown) : (slot.flags & ~kSlotMarkerAltShown);
}

void SetUp(ObjectiveSlot& slot) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  // Fills in the description first; the three fields set below then override its values.
  scene::InitSceneObjectDesc(scratch.address());
  scene::SceneObjectDesc& desc = *scratch.as<scene::SceneObjectDesc>();
  desc.flags = desc.flags | kMarkerLoopFlag;
  desc.model_id = kMarkerModel;
  desc.layer = *kMarkerLayer;
  scene::SetupSceneObject(Marker(slot), GuestPtr<scene::SceneObjectDesc>(scratch.address()));
  // The node and the animations apply to the object just set up, so they have to follow
  // SetupSceneObject.
  SelectNode(slot);
  scene::SetSceneObjectAnimations(Marker(slot), PairName(kMarkerStartPair, 0), PairName(kMarkerStartPair, 1),
                                  PairName(kMarkerQueuedPair, 0), PairName(kMarkerQueuedPair, 1));
  audio::PlaySound(kCueMarkerShown);
}

void StartEnd(ObjectiveSlot& slot) {
  // The failed pair and its cue are the defaults and stand for any result other than the two
  // grades.
  const ImageConstant<ObjectiveNamePair>* pair = &kMarkerFailedPair;
  uint32_t cue = kCueOther;
  if (slot.resultValue == kResultTopGrade) {
    pair = &kMarkerTopGradePair;
    cue = kCueTopGrade;
  } else if (slot.resultValue == kResultCleared) {
    pair = &kMarkerClearedPair;
    cue = kCueCleared;
  }
  // Set-up asked for looping. It is switched off here so that the end animation can finish, which
  // kMarkerEnding waits for.
  scene::SetSceneObjectLoop(Marker(slot), 0);
  scene::SetSceneObjectAnimation(Marker(slot), PairName(*pair, 0), PairName(*pair, 1));
  // The game mask silences only the cue; the animation is played regardless.
  if (flow::TestGameMaskWord(kGameMaskMuted) == 0u) audio::PlaySound(cue);
}

}  // namespace

void UpdateObjectiveSlotMarker(ObjectiveSlotPtr ptr) {
  ObjectiveSlot& slot = *ptr;
  // An early return also skips the animation step at the end, so a marker switched off midway
  // stands still.
  if ((slot.flags & kSlotMarkerOff) != 0u || slot.phase < kPhaseUnderWay) return;
  switch (slot.markerState.get()) {
    case kMarkerSetUp:
      SetUp(slot);
      slot.markerState = kMarkerShown;
      [[fallthrough]];
    case kMarkerShown:
      // Each flag is reduced to true or false before comparing, because the two are different bits
      // of the same word.
      if (((slot.flags & kSlotMarkerAlt) != 0u) != ((slot.flags & kSlotMarkerAltShown) != 0u)) SelectNode(slot);
      // The end animation starts in the next pass, when kMarkerEnd is handled.
      if (slot.resultValue != kResultNone) slot.markerState = kMarkerEnd;
      break;
    case kMarkerEnd:
      StartEnd(slot);
      slot.markerState = kMarkerEnding;
      [[fallthrough]];
    case kMarkerEnding:
      // The kinds make this same test on the marker in phase 50 to know when the result has been
      // shown.
      if (scene::IsSceneObjectAnimationDone(Marker(slot)) != 0) slot.markerState = kMarkerDone;
      break;
    case kMarkerDone:
      scene::DestroySceneObject(Marker(slot));
      break;
    default:
      break;
  }
  scene::AdvanceSceneObjectAnimation(Marker(slot));
}

}  // namespace korvend::objectives
