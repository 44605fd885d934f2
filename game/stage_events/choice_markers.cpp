/*
 * Builds and steps the scene objects that make up the branch prompt, using the marker slots of the
 * status record as their only storage. CreateChoiceMarkers fills the slots when the prompt opens,
 * and AnimateChoiceMarkers then runs once per update, sending each marker to its own animation
 * step. The steps read the cursor and the confirmed flag that the prompt code writes, and move a
 * marker's state from idle through end requested to ending. The result of AnimateChoiceMarkers
 * tells the prompt when it may destroy the markers and close.
 */
#include "game/stage_events/choice_markers.h"

#include "game/flow/game_state.h"
#include "game/flow/key_table.h"
#include "game/scene/scene_object.h"
#include "game/stage_events/branch_prompt.h"
#include "game/stage_events/image_constants_stage_event_show.h"
#include "game/stage_events/stage_event_status.h"
#include "generated/default/guest_thread.h"

#include <cstddef>

namespace korvend::stage_events {
namespace {

// Every marker but the leader's loops until the choice is confirmed.
constexpr uint32_t kMarkerLoops = 0x10000;
constexpr int32_t kLeaderMarker = 4;
constexpr int32_t kFrameMarker = 5;

// One step per update: the update that sees the confirmed choice only requests the end, and the
// next one switches the animation. Ending is the last state, so the end pair is started once.
enum MarkerState : int32_t { kMarkerIdle = 0, kMarkerEndRequested = 1, kMarkerEnding = 2 };

// The first name is the fallback for stages other than the two special ones.
uint32_t OutcomeNode(const ImageConstant<ShowTexts<3>>& names, int32_t stage) {
  if (stage == kMarkerStageA) return ShowTextAt(names, 1);
  if (stage == kMarkerStageB) return ShowTextAt(names, 2);
  return ShowTextAt(names, 0);
}

void SetLabels(scene::SceneHandlePtr marker, const ImageConstant<ShowTexts<4>>& set) {
  scene::SetSceneObjectAnimations(marker, ShowTextAt(set, 0), ShowTextAt(set, 1), ShowTextAt(set, 2), ShowTextAt(set, 3));
}

void SetPair(scene::SceneHandlePtr marker, const ImageConstant<ShowTexts<2>>& pair) {
  scene::SetSceneObjectAnimation(marker, ShowTextAt(pair, 0), ShowTextAt(pair, 1));
}

void SetUpMarker(scene::SceneHandlePtr marker, int32_t k) {
  // The description sits in guest scratch memory because the scene calls take it by guest address;
  // it is gone when this function returns.
  GuestStackScratch desc_space(sizeof(scene::SceneObjectDesc));
  scene::SceneObjectDesc& desc = *desc_space.as<scene::SceneObjectDesc>();
  desc = scene::SceneObjectDesc{};
  scene::InitSceneObjectDesc(desc_space.address());
  desc.model_id = flow::LookupKeyTable(kChoiceMarkerModelKey);
  desc.layer = *kStagePresentationSpeed;
  // The leader's marker plays once instead of looping, so AnimateChoiceMarkers can remove it when
  // its animation is done, even before an answer.
  if (k != kLeaderMarker) desc.flags = desc.flags | kMarkerLoops;
  scene::SetupSceneObject(marker, GuestPtr<scene::SceneObjectDesc>(desc_space.address()));
}

// Node and animations of marker `k`.
void PoseMarker(scene::SceneHandlePtr marker, int32_t k, int32_t stage, bool leader) {
  switch (k) {
    case 0:
    case 1:
      scene::SelectSceneObjectNode(marker, ShowTextAt(kMarkerCursorNodes, static_cast<size_t>(k)));
      // Only the buttons take their label set from the leader flag; for the default marker that
      // flag picks the node instead.
      SetLabels(marker, leader ? kMarkerSetA : kMarkerSetB);
      break;
    case 2:
    case 3:
      scene::SelectSceneObjectNode(marker, OutcomeNode(k == 2 ? kMarkerOutcomeNodesA : kMarkerOutcomeNodesB, stage));
      SetLabels(marker, kMarkerSetA);
      break;
    case kLeaderMarker:
      scene::SelectSceneObjectNode(marker, ShowTextAt(kMarkerLeaderNode, 0));
      scene::SetSceneObjectAnimation(marker, ShowTextAt(kMarkerLeaderLabel, 0), 0);
      break;
    default:
      scene::SelectSceneObjectNode(marker, ShowTextAt(kMarkerFrameNodes, leader ? 1 : 0));
      SetLabels(marker, kMarkerSetA);
      break;
  }
}

void DestroyWhenDone(scene::SceneHandlePtr marker) {
  if (scene::IsSceneObjectAnimationDone(marker) != 0) scene::DestroySceneObject(marker);
}

// Marker 5 plays its end pair once the choice is confirmed.
void AnimateFrameMarker(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  ChoiceMarker& frame = s.markers[kFrameMarker];
  const scene::SceneHandlePtr handle = ChoiceMarkerHandle(status, kFrameMarker);
  if (frame.state == kMarkerIdle) {
    if (s.choice_confirmed != 0) frame.state = kMarkerEndRequested;
  } else if (frame.state == kMarkerEndRequested) {
    // Looping must go off before the end pair starts, so that the pair can run out and
    // DestroyWhenDone can remove the marker.
    scene::SetSceneObjectLoop(handle, 0);
    SetPair(handle, kMarkerEndLabels);
    frame.state = kMarkerEnding;
  }
}

}  // namespace

// Computes the address of the handle inside slot `k` without reading the record; for k = 2 it
// skips two whole ChoiceMarker records. `k` is not checked.
scene::SceneHandlePtr ChoiceMarkerHandle(GuestPtr<StageEventStatus> status, int32_t k) {
  return scene::SceneHandlePtr(status.address() + static_cast<uint32_t>(offsetof(StageEventStatus, markers)) +
                               static_cast<uint32_t>(k) * sizeof(ChoiceMarker) + offsetof(ChoiceMarker, object));
}

void CreateChoiceMarkers(GuestPtr<StageEventStatus> status) {
  const int32_t stage = flow::GetStageNumber();
  const bool leader = (status->flags & StageEventFlag::Leader) != 0;
  for (int32_t k = 0; k < kChoiceMarkerCount; ++k) {
    // Runs before the leader test so that marker 4 is left cleared for other players too. The
    // reset also forgets the old handle, so objects of an earlier prompt must be destroyed
    // beforehand, as the prompt does on closing.
    status->markers[k] = ChoiceMarker{};
    if (k == kLeaderMarker && !leader) continue;
    const scene::SceneHandlePtr marker = ChoiceMarkerHandle(status, k);
    SetUpMarker(marker, k);
    PoseMarker(marker, k, stage, leader);
  }
}

uint32_t AnimateChoiceMarkers(GuestPtr<StageEventStatus> status) {
  const StageEventStatus& s = *status;
  // For the leader, the button under the cursor decides when the prompt may close; for other
  // players it is button 0, wherever the cursor stands.
  const int32_t decisive = (s.flags & StageEventFlag::Leader) != 0 ? int32_t{s.cursor} : 0;
  uint32_t result = 0;
  for (int32_t k = 0; k < kChoiceMarkerCount; ++k) {
    const scene::SceneHandlePtr marker = ChoiceMarkerHandle(status, k);
    if (k < 2) {
      AnimateBranchPromptButton(status, k);
      if (k == decisive && scene::IsSceneObjectAnimationDone(marker) != 0) result = 1;
    } else if (k < kLeaderMarker) {
      AnimateOutcomeMarker(status, k);
      DestroyWhenDone(marker);
    } else if (k == kLeaderMarker) {
      // A confirmed choice removes the leader's marker at once, without an end animation.
      if (s.choice_confirmed != 0) scene::DestroySceneObject(marker);
      DestroyWhenDone(marker);
    } else {
      AnimateFrameMarker(status);
      DestroyWhenDone(marker);
    }
    scene::AdvanceSceneObjectAnimation(marker);
  }
  return result;
}

void AnimateOutcomeMarker(GuestPtr<StageEventStatus> status, int32_t marker) {
  StageEventStatus& s = *status;
  ChoiceMarker& record = s.markers[marker];
  if (record.state == kMarkerIdle) {
    if (s.choice_confirmed != 0) record.state = kMarkerEndRequested;
  } else if (record.state == kMarkerEndRequested) {
    const scene::SceneHandlePtr handle = ChoiceMarkerHandle(status, marker);
    scene::SetSceneObjectLoop(handle, 0);
    // Marker 2 stands for cursor 0 and marker 3 for any other value: with cursor 1, marker 3 gets
    // the chosen look and marker 2 the end look.
    const bool chosen = (marker == 2 && s.cursor == 0) || (marker == 3 && s.cursor != 0);
    SetPair(handle, chosen ? kMarkerChosenLabels : kMarkerEndLabels);
    record.state = kMarkerEnding;
  }
}

}  // namespace korvend::stage_events
