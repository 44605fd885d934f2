#pragma once
// Data of the title image that the view helpers read.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::render {

// DrawSphere's spans: 2 pi in azimuth and pi in polar angle close the sphere.
extern ImageConstant<be_f32> kSphereAzimuthSpan;
extern ImageConstant<be_f32> kSpherePolarSpan;

}  // namespace korvend::render
