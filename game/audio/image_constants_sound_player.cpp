/*
 * Defines the angles and scales of the pan law, plus the names and the value scale that the sound
 * glue uses, each pinned at its own address in the title image.
 */
#include "game/audio/image_constants_sound_player.h"

#include <numbers>

namespace korvend::audio {

ImageConstant<be_f32> kPanAngleHigh{"kPanAngleHigh", PinnedAt{0x82002394}, be_f32{180.0f}};
ImageConstant<be_f32> kPanFullTurn{"kPanFullTurn", PinnedAt{0x82002398}, be_f32{360.0f}};
ImageConstant<be_f32> kPanAngleLow{"kPanAngleLow", PinnedAt{0x8200239C}, be_f32{-180.0f}};
// Halfway between a front and a rear speaker: (-30 + -120) / 2 = -75, and 75 on the right.
ImageConstant<be_f32> kPanRearLeftMid{"kPanRearLeftMid", PinnedAt{0x82002384}, be_f32{-75.0f}};
ImageConstant<be_f32> kPanRearRightMid{"kPanRearRightMid", PinnedAt{0x82002378}, be_f32{75.0f}};
ImageConstant<be_f32> kPanPositionLow{"kPanPositionLow", PinnedAt{0x82002374}, be_f32{-90.0f}};
ImageConstant<be_f32> kPanPositionHigh{"kPanPositionHigh", PinnedAt{0x8200233C}, be_f32{90.0f}};
// Turns the position range of -90 to 90 into -pi/4 to pi/4: 90 * pi / 360 = pi / 4. The division
// is done in double and rounded to float once.
ImageConstant<be_f32> kPanPositionToAngle{"kPanPositionToAngle", PinnedAt{0x82002370},
                                          be_f32{static_cast<float>(std::numbers::pi / 360.0)}};
ImageConstant<be_f32> kPanBlendScale{"kPanBlendScale", PinnedAt{0x820023A0},
                                     be_f32{static_cast<float>(std::numbers::pi / 2.0)}};

ImageConstant<core::ImageText<4>> kSoundRootName{"kSoundRootName", PinnedAt{0x820023B8},
                                                 core::MakeImageText<4>("snd")};
ImageConstant<core::ImageText<4>> kSoundVoiceValueName{"kSoundVoiceValueName", PinnedAt{0x820023BC},
                                                       core::MakeImageText<4>("frq")};
// An integer value of 1000 becomes 1.0.
ImageConstant<be_f32> kSoundVoiceValueScale{"kSoundVoiceValueScale", PinnedAt{0x820023C0}, be_f32{0.001f}};

}  // namespace korvend::audio
