#include "game/views/image_constants_views.h"

namespace korvend::views {

ImageConstant<be_f32> K_projFactor{"K_projFactor", be_f32{0.5f}};
ImageConstant<be_f32> K_angleFactor{"K_angleFactor", be_f32{2.0f}};
// Sixty degrees.
ImageConstant<be_f32> K_defaultAngle{"K_defaultAngle", be_f32{1.04719758f}};
ImageConstant<be_f64> K_defaultTanArg{"K_defaultTanArg", be_f64{0.52359877559829882}};
ImageConstant<be_f32> K_defaultFar{"K_defaultFar", be_f32{1000.0f}};
ImageConstant<be_f32> K_defaultAspect{"K_defaultAspect", be_f32{16.0f / 9.0f}};
// tan(30 degrees): view 1 sees sixty degrees across.
ImageConstant<be_f64> K_view1AtanArg{"K_view1AtanArg", be_f64{0.57735026918962573}};
// One pixel across: the size is the projected diameter.
ImageConstant<be_f32> K_minProjSize{"K_minProjSize", be_f32{1.0f}};
ImageConstant<be_f32> K_projSizeFactor{"K_projSizeFactor", be_f32{-2.0f}};

}  // namespace korvend::views
