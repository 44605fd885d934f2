#include "game/scene/image_constants_model_update.h"

#include <numbers>

namespace korvend::scene {
namespace {

// The spin wraps by whole turns.
constexpr float kTurnF = 2.0f * std::numbers::pi_v<float>;

}  // namespace

ImageConstant<be_f32> kStillSpeed{"kStillSpeed", PinnedAt{0x82008BA4}, be_f32{0.2f}};
ImageConstant<be_f32> kMirrorScale{"kMirrorScale", PinnedAt{0x82008C08}, be_f32{0.5f}};
ImageConstant<be_f32> kSpeedFollowFraction{"kSpeedFollowFraction", PinnedAt{0x82008C14}, be_f32{0.1f}};
ImageConstant<be_f32> kFactorDecay{"kFactorDecay", PinnedAt{0x82008C0C}, be_f32{0.05f}};
ImageConstant<be_f32> kSpeedFloor{"kSpeedFloor", PinnedAt{0x82005960}, be_f32{0.75f}};

ImageConstant<be_f32> kDampingFloor{"kDampingFloor", be_f32{0.25f}};
ImageConstant<be_f32> kBlendStart{"kBlendStart", be_f32{0.3f}};
ImageConstant<be_f32> kBlendScale{"kBlendScale", be_f32{2.0f}};
ImageConstant<be_f32> kAssistThreshold{"kAssistThreshold", be_f32{0.2f}};
ImageConstant<be_f32> kAssistScale{"kAssistScale", be_f32{1.25f}};
ImageConstant<be_f32> kResponseRate{"kResponseRate", be_f32{0.2f}};

ImageConstant<be_f32> kType15Pivot{"kType15Pivot", be_f32{0.5f}};
ImageConstant<be_f32> kType16PivotRate{"kType16PivotRate", be_f32{0.1f}};
ImageConstant<be_f32> kPoseSpinRate{"kPoseSpinRate", be_f32{0.1f}};
ImageConstant<be_f32> kPoseSpinLimit{"kPoseSpinLimit", be_f32{kTurnF}};
ImageConstant<be_f32> kPoseSpinStep{"kPoseSpinStep", be_f32{kTurnF}};

ImageConstant<be_f32> kEmitCountdownStart{"kEmitCountdownStart", be_f32{30.0f}};
ImageConstant<be_f32> kEmitDirectionZ{"kEmitDirectionZ", be_f32{1.0f}};
ImageConstant<be_f32> kEmitLength{"kEmitLength", be_f32{8.0f}};
ImageConstant<be_f32> kCountdownVectorY{"kCountdownVectorY", be_f32{1.0f}};
ImageConstant<be_f32> kCountdownVectorZ{"kCountdownVectorZ", be_f32{0.25f}};

ImageConstant<math::Matrix44Constant> kPartPointTemplate{"kPartPointTemplate", math::Matrix44Constant{
    be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f},
    be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f},
    be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f},
    be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}}};
ImageConstant<be_f32> kPartPointLayerLength{"kPartPointLayerLength", be_f32{40.0f}};
ImageConstant<be_f32> kPartPointLength{"kPartPointLength", be_f32{20.0f}};
ImageConstant<be_f32> kPartPointIdle{"kPartPointIdle", be_f32{0.01f}};

ImageConstant<be_f32> kAttachmentSpeedWeight{"kAttachmentSpeedWeight", be_f32{0.25f}};

}  // namespace korvend::scene
