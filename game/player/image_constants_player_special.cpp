#include "game/player/image_constants_player_special.h"

namespace korvend::player {

// A quarter of the gauge or more is a big gain, a tenth a medium one, a
// fiftieth a small one; less plays nothing.
ImageConstant<be_f32> kGaugeCueA{"kGaugeCueA", be_f32{0.25f}};
ImageConstant<be_f32> kGaugeCueB{"kGaugeCueB", be_f32{0.1f}};
ImageConstant<be_f32> kGaugeCueC{"kGaugeCueC", be_f32{0.02f}};
ImageConstant<be_f32> kLeverHoldTime{"kLeverHoldTime", be_f32{2.0f}};
ImageConstant<be_f32> kShakeDecayThreshold{"kShakeDecayThreshold", be_f32{0.01f}};
ImageConstant<be_f32> kShakeDecayFactor{"kShakeDecayFactor", be_f32{0.9f}};
// With the block's drain of a quarter per second the full gauge lasts four
// seconds; the throttle at its end adds a tenth of a gauge per second.
ImageConstant<be_f32> kGaugeDrainPeriod{"kGaugeDrainPeriod", be_f32{1.0f}};
ImageConstant<be_f32> kGaugeFillFactor{"kGaugeFillFactor", be_f32{0.1f}};

ImageConstant<be_f32> kNodeHoldLimitSecond{"kNodeHoldLimitSecond", be_f32{1.5f}};
ImageConstant<be_f32> kNodeHoldLimitFirst{"kNodeHoldLimitFirst", be_f32{1.0f}};
ImageConstant<be_f32> kNodeReleaseLimit{"kNodeReleaseLimit", be_f32{0.5f}};

ImageConstant<be_f32> kBoostSpriteDepth{"kBoostSpriteDepth", be_f32{1.0f}};

ImageConstant<be_f32> kEngineVolumeFactor{"kEngineVolumeFactor", be_f32{1.0f}};
ImageConstant<be_f32> kEngineVolumeSmoothing{"kEngineVolumeSmoothing", be_f32{0.1f}};
ImageConstant<be_f32> kEngineCrashVolume{"kEngineCrashVolume", be_f32{0.5f}};
ImageConstant<be_f32> kEngineVolumeScale{"kEngineVolumeScale", be_f32{1.0f}};
// The lever's lower end gives pitch 0, its middle (cruise) 100, full boost 200.
ImageConstant<be_f32> kEnginePitchBase{"kEnginePitchBase", be_f32{100.0f}};
ImageConstant<be_f32> kEnginePitchSlope{"kEnginePitchSlope", be_f32{100.0f}};
ImageConstant<be_f32> kSoundPanScale{"kSoundPanScale", be_f32{0.05f}};
ImageConstant<be_f32> kLeverRearmBand{"kLeverRearmBand", be_f32{0.5f}};
ImageConstant<be_f32> kEnergyLowRatio{"kEnergyLowRatio", be_f32{0.5f}};
ImageConstant<be_f32> kEnergyVeryLowRatio{"kEnergyVeryLowRatio", be_f32{0.25f}};

}  // namespace korvend::player
