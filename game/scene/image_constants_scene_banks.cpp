#include "game/scene/image_constants_scene_banks.h"

namespace korvend::scene {
namespace {

using core::MakeImageText;

consteval SceneBankNameTexts MakeSceneBankNameTexts() {
  SceneBankNameTexts texts{};
  for (size_t k = 0; k < texts.size(); ++k) {
    const char name[] = {'s', 'c', 'n', static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10), '\0'};
    texts[k] = MakeImageText<kSceneBankNameWidth>(name);
  }
  return texts;
}

}  // namespace

ImageConstant<SceneBankNameTexts> kSceneBankNameTexts{"kSceneBankNameTexts", MakeSceneBankNameTexts()};
sprites::ImageTextTable<kSceneBankCount, kSceneBankNameWidth> kSceneBankNames{"kSceneBankNames", PinnedAt{0x825153E8},
                                                                             kSceneBankNameTexts};

ImageConstant<core::ImageText<16>> kSceneBankFileFormat{"kSceneBankFileFormat", PinnedAt{0x82008A84},
                                                        MakeImageText<16>("scene\\%s.scb")};

// Every scene bank pairs with one of the image banks the game data holds
// (2, 3, 4, 7, 8 and 10), so taking the paired bank never asks for a missing
// file. Bank 6 pairs with bank 8, the one its holders take by number (the
// result screen's rank view and the name entry), so the rank view's leave
// gives back the bank its enter took.
ImageConstant<std::array<be_i32, kSceneBankCount>> kSceneBankAssetSlots{
    "kSceneBankAssetSlots",
    PinnedAt{0x82008A44},
    {be_i32{2}, be_i32{3}, be_i32{2}, be_i32{3}, be_i32{4}, be_i32{4}, be_i32{8}, be_i32{7}, be_i32{10}, be_i32{10},
     be_i32{10}}};

}  // namespace korvend::scene
