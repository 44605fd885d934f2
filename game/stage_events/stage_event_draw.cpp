/*
 * Draws the scene objects that suit the current mode, with the banner last in every mode.
 */
#include "game/stage_events/stage_event_draw.h"

#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "game/stage_events/choice_markers.h"
#include "game/stage_events/stage_event_status.h"

#include <cstddef>

namespace korvend::stage_events {
namespace {

constexpr uint32_t kGameMaskHidden = 3;

scene::SceneHandlePtr Handle(GuestPtr<StageEventStatus> status, size_t offset) {
  return scene::SceneHandlePtr(status.address() + static_cast<uint32_t>(offset));
}

}  // namespace

void StageEventDraw(GuestPtr<StageEventStatus> status) {
  // Hides the banner as well, since it returns before any draw.
  if (flow::TestGameMaskWord(kGameMaskHidden) != 0) return;
  const int32_t mode = status->mode;
  // Both modes use the same slot: the ready model in one, the ending's lead-in and closing models
  // in the other.
  if (mode == StageEventMode::Ready || mode == StageEventMode::Finished) {
    scene::DrawSceneObject(Handle(status, offsetof(StageEventStatus, intro_object)));
  } else if (mode == StageEventMode::Running && (status->flags & StageEventFlag::ChoiceShown) != 0) {
    for (int32_t k = 0; k < kChoiceMarkerCount; ++k) scene::DrawSceneObject(ChoiceMarkerHandle(status, k));
  }
  scene::DrawSceneObject(Handle(status, offsetof(StageEventStatus, banner_object)));
}

}  // namespace korvend::stage_events
