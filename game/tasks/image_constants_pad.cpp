/*
 * Defines the values behind double taps, auto-repeat, demo frame quantisation and demo file names.
 */
#include "game/tasks/image_constants_pad.h"

namespace korvend::tasks {

// The four timings are pinned two bytes apart, the size of one be_i16, so widening one would
// overlap the next.
ImageConstant<be_i16> kRepeatFirstDelay{"kRepeatFirstDelay", PinnedAt{0x825650F8}, be_i16{20}};
ImageConstant<be_i16> kRepeatInterval{"kRepeatInterval", PinnedAt{0x825650FA}, be_i16{4}};
ImageConstant<be_i16> kRepeatFastCount{"kRepeatFastCount", PinnedAt{0x825650FC}, be_i16{10}};
ImageConstant<be_i16> kDoubleTapWindow{"kDoubleTapWindow", PinnedAt{0x825650FE}, be_i16{15}};

// -1..1 maps onto 0..32767, so a full deflection never wraps into the sign bit.
ImageConstant<be_f32> kDemoQuantScale{"kDemoQuantScale", be_f32{16383.5f}};
// Full deflection survives the round trip: 1 is stored as 16383.5 x 2 = 32767 and reads back as 1.
// Centre does not quite: 0 is stored as 16383 and reads back as about -0.00003.
ImageConstant<be_f32> kDemoDequantScale{"kDemoDequantScale", be_f32{1.0f / 32767.0f}};
ImageConstant<be_f32> kDemoDequantUnit{"kDemoDequantUnit", be_f32{2.0f}};

// The number is padded to four digits, so file 7 becomes demo\demo0007.bin.
ImageConstant<core::ImageText<32>> kDemoFileNameFormat{"kDemoFileNameFormat",
                                                       core::MakeImageText<32>("demo\\demo%04d.bin")};

}  // namespace korvend::tasks
