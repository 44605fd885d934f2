/*
 * Defines six named constants with their starting values; the score area's list of globals refers
 * to each of them.
 */
#include "game/score/image_constants_results.h"

namespace korvend::score {

// One id per item, in the item order the import asks them.
ImageConstant<std::array<be_i32, 9>> kPartnerRequestIds{
    "PartnerRequestIds",
    {be_i32{0x301}, be_i32{0x302}, be_i32{0x303}, be_i32{0x304}, be_i32{0x305}, be_i32{0x306}, be_i32{0x307},
     be_i32{0x308}, be_i32{0x309}}};
ImageConstant<ImageText<8>> kDefaultShortText{"DefaultShortText", MakeImageText<8>("PLAYER")};

// These four are in seconds, so a changed value needs no frame-rate arithmetic here.
ImageConstant<be_f32> kSyrdFirstCycleDelay{"SyrdFirstCycleDelay", be_f32{5.0f}};
ImageConstant<be_f32> kSyrdCollectionTimeout{"SyrdCollectionTimeout", be_f32{2.0f}};
ImageConstant<be_f32> kSyrdKeepAliveTimeout{"SyrdKeepAliveTimeout", be_f32{1.0f}};
ImageConstant<be_f32> kSyrdCyclePeriod{"SyrdCyclePeriod", be_f32{30.0f}};

}  // namespace korvend::score
