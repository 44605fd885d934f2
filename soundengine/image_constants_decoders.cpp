#include "soundengine/decoders/decoder_constants.h"

#include <numbers>

namespace korvend::soundengine {

// Codes 0-7 stand for 0..7, codes 8-15 for -8..-1.
ImageConstant<std::array<be_f32, 16>> kCodeValues{"kCodeValues", [] {
  std::array<be_f32, 16> values{};
  for (int code = 0; code < 16; ++code) values[code] = static_cast<float>(code < 8 ? code : code - 16);
  return values;
}()};
// Gain index 8,192 times code 8 is full scale.
ImageConstant<be_f32> kGainUnit{"kGainUnit", be_f32{1.0f / 65536.0f}};
ImageConstant<be_f32> kHistoryScale{"kHistoryScale", be_f32{1.0f / 32768.0f}};
ImageConstant<be_f32> kHistoryOffset{"kHistoryOffset", be_f32{0.0f}};
// The coefficients are fixed point with 12 fraction bits.
ImageConstant<be_f32> kCoefficientUnit{"kCoefficientUnit", be_f32{1.0f / 4096.0f}};
// A double pole at m = v - sqrt(v^2 - 1), v = 2 - cos(2 pi f / rate): P1 = 2m,
// P2 = -m^2; frequency 0 extrapolates linearly (8,192 and -4,096).
ImageConstant<be_f64> kFilterBase{"kFilterBase", be_f64{4.0}};
ImageConstant<be_f32> kFilterOne{"kFilterOne", be_f32{1.0f}};
ImageConstant<be_f32> kAngleFactor{"kAngleFactor", be_f32{2.0f * std::numbers::pi_v<float>}};
ImageConstant<be_f32> kFirstCoefficientScale{"kFirstCoefficientScale", be_f32{8192.0f}};
ImageConstant<be_f32> kSecondCoefficientScale{"kSecondCoefficientScale", be_f32{-4096.0f}};

ImageConstant<EngineText> kTextDecoderChannelMismatch{
    "kTextDecoderChannelMismatch", MakeImageText<80>("Block decoder: the stream's channel count differs")};
ImageConstant<EngineText> kTextDecoderTooManyChannels{
    "kTextDecoderTooManyChannels", MakeImageText<80>("Block decoder: more channels than the decoder holds")};
ImageConstant<EngineText> kTextDecoderNoSuchChannel{
    "kTextDecoderNoSuchChannel", MakeImageText<80>("Block decoder: no such channel")};

std::span<GuestGlobalBase* const> DecoderConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kCodeValues,           &kGainUnit,          &kHistoryScale,        &kHistoryOffset,
      &kCoefficientUnit,      &kFilterBase,        &kFilterOne,           &kAngleFactor,
      &kFirstCoefficientScale, &kSecondCoefficientScale, &kTextDecoderChannelMismatch,
      &kTextDecoderTooManyChannels, &kTextDecoderNoSuchChannel,
  };
  return globals;
}

}  // namespace korvend::soundengine
