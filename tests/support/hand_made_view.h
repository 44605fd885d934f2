#pragma once
// A current view made by hand for tests of the views' readers, without the
// view manager: it culls nothing (no near or far limit, no side planes)
// until CullEverySphere; the caller sets its matrices and scale.

#include "game/views/view_table.h"

#include <limits>

namespace korvend::test {

inline views::ViewRecord& MakeCurrentView(int id = 0) {
  views::ViewTable& table = *views::gViewTable;
  views::ViewRecord& view = table.views[id];
  view.near_dist = -std::numeric_limits<float>::infinity();
  view.far_dist = std::numeric_limits<float>::infinity();
  for (be_f32& p : view.side_planes) p = 0.0f;
  table.current = GuestPtrTo(&view);
  table.current_id = static_cast<uint8_t>(id);
  table.default_view = GuestPtrTo(&view);
  table.stack_count = 0;
  return view;
}

// Every sphere then lies nearer than the current view's near distance.
inline void CullEverySphere() { views::CurrentView()->near_dist = std::numeric_limits<float>::infinity(); }

}  // namespace korvend::test
