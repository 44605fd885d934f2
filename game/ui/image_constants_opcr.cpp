/*
 * Holds two time thresholds, 30 and 150, that apply to different clocks, and a draw layer.
 */
#include "game/ui/image_constants_opcr.h"

namespace korvend::ui {

ImageConstant<be_f32> kOpcrStartThreshold{"kOpcrStartThreshold", be_f32{30.0f}};
ImageConstant<be_f32> kOpcrFadeThreshold{"kOpcrFadeThreshold", be_f32{150.0f}};
ImageConstant<be_f32> kOpcrSceneLayer{"kOpcrSceneLayer", be_f32{1.0f}};

}  // namespace korvend::ui
