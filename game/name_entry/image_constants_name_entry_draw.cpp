/*
 * Defines the big-endian constants that the screen's drawing code reads: sprite id tables, part
 * names and formats, fallback places and fade figures. Sprites builds every id table as one
 * unbroken run, so a table is fully described by its length and first entry. The drawing code
 * indexes these tables directly, so a table's length has to agree with the limits applied there.
 */
#include "game/name_entry/image_constants_name_entry_draw.h"

namespace korvend::name_entry {
namespace {

using core::MakeImageText;

// Bank 8, the screen's asset slot: the name characters from entry 0, the
// slot marks from 0x50, the digits from 0x60, the wheel window from 0x100.
constexpr uint32_t kScreenBank = 0x00080000;

// OR-ing works as an addition only while first + i stays below the bank bit, 0x80000.
// Sprites<10>(0x60) gives 0x00080060 to 0x00080069.
template <size_t N>
constexpr std::array<be_u32, N> Sprites(uint32_t first) {
  std::array<be_u32, N> ids{};
  for (size_t i = 0; i < N; ++i) ids[i] = be_u32{kScreenBank | (first + static_cast<uint32_t>(i))};
  return ids;
}

}  // namespace

ImageConstant<std::array<be_u32, 57>> kNameCharSprites{"kNameCharSprites", PinnedAt{0x8201F680}, Sprites<57>(0)};
ImageConstant<std::array<be_f32, 3>> kNameCharX{"kNameCharX", PinnedAt{0x8201F764},
                                                 {be_f32{560.0f}, be_f32{640.0f}, be_f32{720.0f}}};
ImageConstant<be_f32> kNameCharY{"kNameCharY", be_f32{300.0f}};
ImageConstant<PartText> kNameCharPartFormat{"kNameCharPartFormat", MakeImageText<8>("p_ch%d")};

// The run ends at 0x00080138, since 0x100 + 56 is 0x138.
ImageConstant<std::array<be_u32, 57>> kWheelSprites{"kWheelSprites", PinnedAt{0x8201F550}, Sprites<57>(0x100)};
ImageConstant<PartText> kWheelPart{"kWheelPart", MakeImageText<8>("p_wheel")};
ImageConstant<be_f32> kWheelPartOffsetX{"kWheelPartOffsetX", be_f32{200.0f}};
ImageConstant<be_f32> kWheelDefaultX{"kWheelDefaultX", be_f32{440.0f}};
ImageConstant<be_f32> kWheelDefaultY{"kWheelDefaultY", be_f32{460.0f}};
// Distance in x for a wheel_step of 1.0, so a wheel_step of 0.5 shifts the wheel by 40.
ImageConstant<be_f32> kWheelTurnScale{"kWheelTurnScale", be_f32{80.0f}};

ImageConstant<be_f32> kFadeDefault{"kFadeDefault", be_f32{0.0f}};
// The fade needs 32 frames: 31 x 8 is 248, and 32 x 8 is 256, which kFadeMax cuts to 255.
ImageConstant<be_f32> kFadeStep{"kFadeStep", be_f32{8.0f}};
ImageConstant<be_f32> kFadeMax{"kFadeMax", be_f32{255.0f}};

ImageConstant<PartText> kFirstNumberPart{"kFirstNumberPart", MakeImageText<8>("p_num1")};
ImageConstant<PartText> kSecondNumberPart{"kSecondNumberPart", MakeImageText<8>("p_num2")};
ImageConstant<std::array<be_f32, 2>> kFirstNumberPlace{"kFirstNumberPlace", {be_f32{400.0f}, be_f32{180.0f}}};
ImageConstant<std::array<be_f32, 2>> kSecondNumberPlace{"kSecondNumberPlace", {be_f32{880.0f}, be_f32{180.0f}}};
ImageConstant<PartText> kNarrowNumberFormat{"kNarrowNumberFormat", MakeImageText<8>("%d")};
// Pads with spaces to seven characters: 123 becomes four spaces and three digits.
ImageConstant<PartText> kWideNumberFormat{"kWideNumberFormat", MakeImageText<8>("%7d")};
ImageConstant<std::array<be_u32, 10>> kDigitSprites{"kDigitSprites", Sprites<10>(0x60)};
ImageConstant<PartText> kTimePart{"kTimePart", MakeImageText<8>("p_time")};
ImageConstant<std::array<be_f32, 2>> kTimePlace{"kTimePlace", {be_f32{1192.0f}, be_f32{64.0f}}};

ImageConstant<std::array<be_u32, kSlotSpriteCount>> kSlotSprites{"kSlotSprites", PinnedAt{0x8201F3B0},
                                                                 Sprites<kSlotSpriteCount>(0x50)};
ImageConstant<be_f32> kSlotBaseX{"kSlotBaseX", be_f32{480.0f}};
ImageConstant<be_f32> kSlotStepX{"kSlotStepX", be_f32{64.0f}};
// Added once, not per slot: slots 2 and 3 lie 96 apart, the other neighbours 64.
ImageConstant<be_f32> kSlotSplitX{"kSlotSplitX", be_f32{32.0f}};
ImageConstant<be_f32> kSlotY{"kSlotY", be_f32{560.0f}};
ImageConstant<PartText> kSlotPartFormat{"kSlotPartFormat", MakeImageText<8>("p_sl%d")};

ImageConstant<PartText> kClosingTextPart{"kClosingTextPart", MakeImageText<8>("p_msg")};
ImageConstant<be_f32> kClosingTextScale{"kClosingTextScale", be_f32{1.25f}};
// Takes two strings, kClosingTextString first and a localized text second.
ImageConstant<PartText> kClosingTextFormat{"kClosingTextFormat", MakeImageText<8>("%s %s")};
ImageConstant<core::ImageText<16>> kClosingTextString{"kClosingTextString", MakeImageText<16>("NAME")};

}  // namespace korvend::name_entry
