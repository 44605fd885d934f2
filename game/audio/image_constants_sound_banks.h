#pragma once
// Constants of the title image that name the sound player's cue banks and
// its sound data file. A bank's path is its name put through the scene
// banks' path format ("scene\%s.scb").

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::audio {

// A row of the bank name table: the bank's name text and the index of the
// bank entry it loads.
struct SoundBankNameRow {
  be_u32 name;
  be_i32 bank;
  uint8_t pad_08[4];
};
KORVEND_RECORD_SIZE(SoundBankNameRow, 12);

inline constexpr uint32_t kSoundBankNameRowCount = 2;
using SoundBankNameText = core::ImageText<8>;

extern ImageConstant<std::array<SoundBankNameText, kSoundBankNameRowCount>> kSoundBankNameTexts;
extern LinkedImageConstant<std::array<SoundBankNameRow, kSoundBankNameRowCount>> kSoundBankNames;  // 0x8256473C
extern ImageConstant<core::ImageText<16>> kSoundDataFileName;  // 0x8208C998

}  // namespace korvend::audio
