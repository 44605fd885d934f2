#include "game/score/image_constants_scene_tasks.h"

namespace korvend::score {

ImageConstant<be_f32> kSkwvMaxRadius{"kSkwvMaxRadius", be_f32{60.0f}};
ImageConstant<be_f32> kSkwvGrowth{"kSkwvGrowth", be_f32{2.0f}};
ImageConstant<be_f32> kSkwvEffectScale{"kSkwvEffectScale", be_f32{0.05f}};
ImageConstant<be_f32> kSkwvStageScale{"kSkwvStageScale", be_f32{0.5f}};
ImageConstant<be_f32> kSkwvTiltAngle{"kSkwvTiltAngle", be_f32{1.5707964f}};
ImageConstant<be_f32> kMselChoiceTime{"kMselChoiceTime", be_f32{1200.0f}};
ImageConstant<be_f32> kMselUnit{"kMselUnit", be_f32{60.0f}};

}  // namespace korvend::score
