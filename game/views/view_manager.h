#pragma once
// Task 5, the view manager: a boot task that also runs while the game is
// paused. Its init sets up the eight views and the four standing ones (0 the
// default, 1 the screen-facing view, 2 the alternative default, 3 the
// flipped copy of the default); its update recomputes every open view,
// files the enabled ones by slot and chooses the default views.

#include "game/views/view_record.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::views {

inline constexpr uint32_t kViewManagerTaskId = 5;
inline constexpr int32_t kViewManagerTaskGroup = 9;

// Creates task 5 and runs its init at once, so the views exist on return.
void CreateViewManagerTask();
void ViewManagerInit(uint32_t work);
void ViewManagerUpdate(uint32_t work);
// Recomputes one open view: pose, centre in pixels, projection scale,
// planes and matrices.
void UpdateView(GuestPtr<ViewRecord> record);
void UpdateCurrentView();

}  // namespace korvend::views
