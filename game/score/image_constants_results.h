#pragma once
// Title-image data of the results and the ranking exchange: the partner
// import's nine request ids, the short text an absent partner gets and the
// four times of task 'SYRD' (seconds, turned into updates with
// ScaleByFrameFactorToInt).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/image_text.h"

#include <array>

namespace korvend::score {

extern ImageConstant<std::array<be_i32, 9>> kPartnerRequestIds;
extern ImageConstant<ImageText<8>> kDefaultShortText;

extern ImageConstant<be_f32> kSyrdFirstCycleDelay;
extern ImageConstant<be_f32> kSyrdCollectionTimeout;
extern ImageConstant<be_f32> kSyrdKeepAliveTimeout;
extern ImageConstant<be_f32> kSyrdCyclePeriod;

}  // namespace korvend::score
