#pragma once
// The six choice markers of the branch prompt: scene objects on one model
// in the status record's marker slots, created when the prompt opens and
// animated while it runs.

#include "game/scene/scene_object_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::stage_events {

struct StageEventStatus;

// Clears the six slots and sets up every marker (marker 4 only for the
// leading player) with its node and animations.
void CreateChoiceMarkers(GuestPtr<StageEventStatus> status);
// One step of every marker; 1 when the decisive marker's animation is done.
uint32_t AnimateChoiceMarkers(GuestPtr<StageEventStatus> status);
// Markers 2 and 3: the chosen or the end look once the choice is confirmed.
void AnimateOutcomeMarker(GuestPtr<StageEventStatus> status, int32_t marker);

// The scene-object handle of marker `k` (0..5) in the status record.
scene::SceneHandlePtr ChoiceMarkerHandle(GuestPtr<StageEventStatus> status, int32_t k);

}  // namespace korvend::stage_events
