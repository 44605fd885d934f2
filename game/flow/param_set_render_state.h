#pragma once
// The current parameter set's render settings turned into renderer state:
// fog, the luminance-based colour adjustment, the main light's scattering
// and transmittance, and the chosen block of vertex-program constants.
// Called at boot and by the frame composer before the scene passes, so every
// frame draws with the current set's values.

#include "game/object_pool/param_sets/current_param_set.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::flow {

// Nothing without a current parameter set. A vertex block index outside
// 0..15 uses block 0 (warned once per value).
void ApplyParamSetRenderState();
// Fragment parameters 0 and 4-6 from FragmentParamVector's luminance.
void ApplyLuminanceParams(GuestPtr<object_pool::LuminanceBlock> block);
// Vertex parameters 14-22 and fragment parameter 10 from the coefficients
// and light entry 0's elevation.
void ApplyScatteringParams(GuestPtr<object_pool::ScatteringBlock> block);
// The main light's transmittance per channel at zenith angle `angle`
// (radians) into out: (red, green, blue, 1). Returns out.
GuestPtr<be_f32> ComputeLightTransmittance(GuestPtr<be_f32> out, float angle);

}  // namespace korvend::flow
