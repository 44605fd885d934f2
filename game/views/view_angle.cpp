/*
 * Reads and writes the angle pair of the view that CurrentView returns; each setter derives the
 * other angle, so the two stay matched.
 */
#include "game/views/view_angle.h"

#include "game/views/view_table.h"

namespace korvend::views {

float GetViewAngle() {
  const ViewRecord* view = CurrentView();
  return view ? float{view->vert_angle} : 0.0f;
}

float GetViewHorizontalAngle() {
  const ViewRecord* view = CurrentView();
  return view ? float{view->horz_angle} : 0.0f;
}

void SetViewAngle(float angle) {
  ViewRecord* view = CurrentView();
  if (!view) return;
  view->vert_angle = angle;
  // Only the angles change here; proj_scale, planes and matrices follow when UpdateView next runs
  // on this view.
  view->horz_angle = HorizontalAngleOf(angle, gViewTable->display_aspect);
}

void SetViewHorizontalAngle(float angle) {
  ViewRecord* view = CurrentView();
  if (!view) return;
  view->horz_angle = angle;
  view->vert_angle = VerticalAngleOf(angle, gViewTable->display_aspect);
}

}  // namespace korvend::views
