#pragma once
// The current view's view angles: the vertical angle (the view angle) and
// the horizontal one derived from it through the display aspect at the time
// of the call. Without a current view the getters answer 0 and the setters
// change nothing.

namespace korvend::views {

float GetViewAngle();
float GetViewHorizontalAngle();
void SetViewAngle(float angle);
void SetViewHorizontalAngle(float angle);

}  // namespace korvend::views
