#pragma once
// Title-image data of the name-entry screen's drawing: sprite tables, part
// names, positions, steps, fades, number layouts and the closing text.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::name_entry {

using PartText = core::ImageText<8>;

// Indexed by the character's wheel index.
extern ImageConstant<std::array<be_u32, 57>> kNameCharSprites;  // 0x8201F680
// x of name characters 0..2 where the layout names no part, and their y.
extern ImageConstant<std::array<be_f32, 3>> kNameCharX;  // 0x8201F764
extern ImageConstant<be_f32> kNameCharY;
// Format of a name character's part name, one integer: the position.
extern ImageConstant<PartText> kNameCharPartFormat;

// The wheel window: the sprite of entry (position - 5) wrapped by 57.
extern ImageConstant<std::array<be_u32, 57>> kWheelSprites;  // 0x8201F550
extern ImageConstant<PartText> kWheelPart;
extern ImageConstant<be_f32> kWheelPartOffsetX;
extern ImageConstant<be_f32> kWheelDefaultX;
extern ImageConstant<be_f32> kWheelDefaultY;
extern ImageConstant<be_f32> kWheelTurnScale;

// Overlay fade: (frame - kFadeStartFrame) x kFadeStep up to kFadeMax, the
// alpha byte of the overlay's items; kFadeDefault before.
inline constexpr int32_t kFadeStartFrame = 110;
extern ImageConstant<be_f32> kFadeDefault;
extern ImageConstant<be_f32> kFadeStep;
extern ImageConstant<be_f32> kFadeMax;

// The two numbers: part names, default places, formats and digit sprites.
extern ImageConstant<PartText> kFirstNumberPart;
extern ImageConstant<PartText> kSecondNumberPart;
extern ImageConstant<std::array<be_f32, 2>> kFirstNumberPlace;
extern ImageConstant<std::array<be_f32, 2>> kSecondNumberPlace;
extern ImageConstant<PartText> kNarrowNumberFormat;
extern ImageConstant<PartText> kWideNumberFormat;
inline constexpr int32_t kNarrowDigitStep = 19;
inline constexpr int32_t kWideDigitStep = 28;
extern ImageConstant<std::array<be_u32, 10>> kDigitSprites;
// The seconds left, in the narrow layout: part name and default place.
extern ImageConstant<PartText> kTimePart;
extern ImageConstant<std::array<be_f32, 2>> kTimePlace;

// The five slots: sprite by slot value, x = base + slot x step, plus the
// split from slot 3 on; the format of their part names takes slot + 1.
inline constexpr uint32_t kSlotSpriteCount = 8;
extern ImageConstant<std::array<be_u32, kSlotSpriteCount>> kSlotSprites;  // 0x8201F3B0
extern ImageConstant<be_f32> kSlotBaseX;
extern ImageConstant<be_f32> kSlotStepX;
extern ImageConstant<be_f32> kSlotSplitX;
extern ImageConstant<be_f32> kSlotY;
extern ImageConstant<PartText> kSlotPartFormat;

// The closing text of the entry state.
inline constexpr int32_t kClosingFont = 5;
extern ImageConstant<PartText> kClosingTextPart;
extern ImageConstant<be_f32> kClosingTextScale;
extern ImageConstant<PartText> kClosingTextFormat;
extern ImageConstant<core::ImageText<16>> kClosingTextString;

}  // namespace korvend::name_entry
