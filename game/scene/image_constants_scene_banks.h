#pragma once
// Title-image data of the scene data banks: the banks' names, the file-name
// format built from them and the image bank paired with each scene bank.

#include "game/core/image_text.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/image_text_table.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::scene {

constexpr uint32_t kSceneBankNameWidth = 8;
using SceneBankNameTexts = std::array<core::ImageText<kSceneBankNameWidth>, kSceneBankCount>;

// The names' texts and the table of their addresses, indexed by bank slot.
extern ImageConstant<SceneBankNameTexts> kSceneBankNameTexts;
extern sprites::ImageTextTable<kSceneBankCount, kSceneBankNameWidth> kSceneBankNames;

// One string argument, the bank's name; the result is relative to the game
// data folder.
extern ImageConstant<core::ImageText<16>> kSceneBankFileFormat;

// The image bank (0..12) whose textures a scene bank's models draw with.
extern ImageConstant<std::array<be_i32, kSceneBankCount>> kSceneBankAssetSlots;

}  // namespace korvend::scene
