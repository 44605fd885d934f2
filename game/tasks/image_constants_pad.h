#pragma once
// Title-image data of the pad records: the timings of double taps and
// auto-repeat, the quantisation of demo frames and the demo file names.

#include "game/core/image_text.h"
#include "game/tasks/image_constants_input.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::tasks {

// Counted in first passes of a frame.
extern ImageConstant<be_i16> kRepeatFirstDelay;  // 0x825650F8
extern ImageConstant<be_i16> kRepeatInterval;    // 0x825650FA
// Repeats after which a held bit repeats "fast".
extern ImageConstant<be_i16> kRepeatFastCount;  // 0x825650FC
extern ImageConstant<be_i16> kDoubleTapWindow;  // 0x825650FE

// An analogue value v is stored as trunc(kDemoQuantScale x (v + kDemoAxisBias))
// and read back as (kDemoDequantScale x s) x kDemoDequantUnit - kDemoAxisBias.
extern ImageConstant<be_f32> kDemoQuantScale;
extern ImageConstant<be_f32> kDemoDequantScale;
extern ImageConstant<be_f32> kDemoDequantUnit;
inline ImageConstant<be_f32>& kDemoAxisBias = kVibrationMaxLevel;

// The name of demo file n (format text of FormatToBuffer, one integer: n mod 10000).
extern ImageConstant<core::ImageText<32>> kDemoFileNameFormat;

}  // namespace korvend::tasks
