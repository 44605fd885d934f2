#pragma once
// Constants of the title image that the sound glue and the four-output pan
// law use.
//
// The pan law works in degrees around the listener, 0 straight ahead and
// positive to the right: the fronts at -30 and 30, the rears at -120 and 120,
// with a narrow crossfade straight behind. Many of its words are shared with
// other areas and are named there:
//   A0 = flow::kRadiansToDegrees, S3 = draw::kDefaultLayer (3.0),
//   S24 = sprites::kSpriteGridTwo (2.0), S15 = scene::kScheduleGamePointX (50.0),
//   Z = math::kZero, D0 = scene::kMirrorFactor (-1), D1 = math::kOne,
//   E0 = math::kCentringFactor (0.5), and the sector ends B1..B4 are the
//   sound engine's speaker ring (globals::kSpeakerAngleSurroundLeft …
//   kSpeakerAngleSurroundRight).

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::audio {

extern ImageConstant<be_f32> kPanAngleHigh;     // L, 180: also the half turn
extern ImageConstant<be_f32> kPanFullTurn;      // T, 360
extern ImageConstant<be_f32> kPanAngleLow;      // H, -180
extern ImageConstant<be_f32> kPanRearLeftMid;   // O2, -75
extern ImageConstant<be_f32> kPanRearRightMid;  // O4, 75
extern ImageConstant<be_f32> kPanPositionLow;   // P0, -90
extern ImageConstant<be_f32> kPanPositionHigh;  // P1, 90
extern ImageConstant<be_f32> kPanPositionToAngle;  // P2, pi / 360
extern ImageConstant<be_f32> kPanBlendScale;       // E1, pi / 2

// The sound root's name, the voice variable SetSoundVoiceNamedValue sets and
// the scale from its integer value to the variable.
extern ImageConstant<core::ImageText<4>> kSoundRootName;
extern ImageConstant<core::ImageText<4>> kSoundVoiceValueName;
extern ImageConstant<be_f32> kSoundVoiceValueScale;

}  // namespace korvend::audio
