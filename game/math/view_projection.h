#pragma once
// Placing points relative to the current view: world to eye space, onto the
// screen plane with the view's focal scale, onto the screen, and back from a
// screen-plane position with a known eye depth. Vector arguments are guest
// addresses of three floats (a sphere: centre and radius), read as given;
// the output may be the input. Eye space looks down -z.
//
// A point within kEpsilon of the eye plane is not projected: the output
// becomes three kZero (the fallback) and so does the result. While no view is
// current every projection answers that way.
//
// Each row sum is e0 x, then fused + e1 y, fused + e2 z, then + e3; each
// product-plus-offset is one fused step. Main thread only: they need a guest
// stack.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::math {

// The current view's first matrix applied to `in`.
void ViewTransformPoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out);
// out = (ex s + cx, ey s + cy, ez) with s = focal scale / -ez; returns s.
float ViewProjectPoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out);
// The same for a point already in eye space.
float ProjectEyePoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out);
// The projected point moved to screen coordinates (origin top left, y down);
// returns ViewProjectPoint's scale.
float ScreenProjectPoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out);
// A view-centred screen-plane point (x, y up, depth) moved to screen
// coordinates (origin top left, y down) without projecting it again.
void ViewPointToScreen(GuestPtr<be_f32> in, GuestPtr<be_f32> out);
// The centre projected and the radius scaled; note the output comes first.
float ViewProjectSphere(GuestPtr<be_f32> out, GuestPtr<be_f32> in);
// `in` is (screen-plane x, screen-plane y, eye z); the world point through
// the view's second matrix. Returns t = -(eye z / focal scale).
float ViewUnprojectPoint(GuestPtr<be_f32> in, GuestPtr<be_f32> out);

// The current view read once, for a pass that projects many points: each
// Project is ViewProjectPoint's arithmetic on host floats, without reading
// the view again. Built with no current view, every projection rejects.
class ViewProjector {
 public:
  ViewProjector();
  // out = (ex s + cx, ey s + cy, ez); returns s (kZero and three kZero when
  // rejected).
  float Project(const float in[3], float out[3]) const;

 private:
  bool has_view_ = false;
  float matrix_[12] = {};
  float centre_[2] = {};
  float scale_ = 0.0f;
  float zero_ = 0.0f;
  float epsilon_ = 0.0f;
};

}  // namespace korvend::math
