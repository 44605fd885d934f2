#pragma once
// The four-output pan law that places object sounds around the listener.
//
// A position relative to the listener becomes an angle (degrees from
// straight ahead, positive to the right) and a distance. The angle picks the
// sector between two neighbouring outputs of the ring (out0 front left, out1
// front right, out2 rear left, out3 rear right) and pans that pair with an
// equal-power cosine/sine law; the opposite direction is panned the same way
// and the two are blended by a weight that grows towards the listener. Every
// step is rounded to single precision; the fused steps are single
// multiply-adds. The outputs are guest floats.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <span>

namespace korvend::audio {

// Pans a position in [-90, 90] (clamped) between two outputs: the first gets
// the cosine, the second the sine.
void PanPairGains(float position, GuestPtr<be_f32> first, GuestPtr<be_f32> second);
// Wraps the angle into [-180, 180] and pans its sector's pair; the other
// outputs (and all four for a NaN angle) keep 0.
void PanQuadGains(float angle, GuestPtr<be_f32> out0, GuestPtr<be_f32> out1, GuestPtr<be_f32> out2,
                  GuestPtr<be_f32> out3);
// Blends the angle's gains with the opposite direction's by the distance,
// clamped to [-1, 1]: at 1 and beyond only the angle's own gains are heard.
void BlendQuadGains(float angle, float distance, GuestPtr<be_f32> out0, GuestPtr<be_f32> out1,
                    GuestPtr<be_f32> out2, GuestPtr<be_f32> out3);
// The gains of a position (x to the right, y ahead); the listener's own
// position takes angle 0 at distance 0.
void PanQuadFromPosition(float x, float y, GuestPtr<be_f32> out0, GuestPtr<be_f32> out1, GuestPtr<be_f32> out2,
                         GuestPtr<be_f32> out3);
// Does nothing.
void SoundGlueNoOp();

std::span<const GuestFunctionDef> SoundPanningGuestFunctions();

}  // namespace korvend::audio
