#include "game/object_pool/ground/image_constants_ground_life.h"

namespace korvend::object_pool {

ImageConstant<be_f32> kLayerObjectDepth{"LayerObjectDepth", be_f32{300.0f}};

}  // namespace korvend::object_pool
