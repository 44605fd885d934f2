#pragma once
// The current view's view angle.
//
// Built only as far as today's callers need: the view manager that turns the
// angle into a projection does not exist yet, so the last angle asked for is
// kept for it (and for tests).

namespace korvend::play {

void SetViewAngle(float angle);
float GetRequestedViewAngle();

}  // namespace korvend::play
