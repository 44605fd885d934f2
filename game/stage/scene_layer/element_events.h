#pragma once
// An element's timeline: the events of the loaded scene whose trigger frame
// the layer's frame counter has reached fire in list order, each handed to
// the scene's event hook after it fired; and the timed-record table they
// fill.

#include "game/stage/scene_layer/layer_timed_records.h"
#include "game/stage/scene_layer/scene_layer_work.h"

namespace korvend::stage {

// Event types with an action.
enum ElementEventType : int32_t {
  kEventFigureMotion = 1,
  kEventSound = 2,
  kEventOverlay = 4,
  kEventFigureSelector = 7,
  kEventSceneEffect = 8,
  kEventEndElement = 9,
  kEventEndOtherElement = 10,
  kEventOverlayWithParam = 12,
  kEventFollowUpMode = 14,
  kEventObjectSwitch = 15,
  kEventTimedRecord = 16,
  kEventScreenFade = 17,
  kEventMarkerCountdown = 19,
};

// Marker object flags: the start the timeline asks for, and the marker shown.
inline constexpr uint32_t kMarkerStartRequested = 0x40000000;
inline constexpr uint32_t kMarkerActive = 0x80000000;

void RunElementEvents(LayerWorkPtr work, GuestPtr<SceneElement> element);
// Copies `record` into the lowest free of the 32 entries, in use, progress
// zero and one frame more; nothing when all are in use.
void AddTimedSceneRecord(LayerWorkPtr work, GuestPtr<const TimedSceneRecord> record);

}  // namespace korvend::stage
