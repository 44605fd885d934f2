/*
 * Supplies the two bank names, the table that pairs each name's address with its bank number, and
 * the name of the sound data file.
 */
#include "game/audio/image_constants_sound_banks.h"

namespace korvend::audio {
namespace {

using core::MakeImageText;

// Bank 0 first, as the table is searched in row order.
constexpr int32_t kNamedBanks[kSoundBankNameRowCount] = {0, 1};

// A function rather than a literal, since the rows need the address of the name texts. Row 1
// points one text size past row 0, at snd1, and carries bank 1.
std::array<SoundBankNameRow, kSoundBankNameRowCount> LinkSoundBankNames() {
  std::array<SoundBankNameRow, kSoundBankNameRowCount> rows{};
  for (uint32_t i = 0; i < kSoundBankNameRowCount; ++i) {
    rows[i].name = kSoundBankNameTexts.address() + i * static_cast<uint32_t>(sizeof(SoundBankNameText));
    rows[i].bank = kNamedBanks[i];
  }
  return rows;
}

}  // namespace

ImageConstant<std::array<SoundBankNameText, kSoundBankNameRowCount>> kSoundBankNameTexts{
    "kSoundBankNameTexts", {MakeImageText<8>("snd0"), MakeImageText<8>("snd1")}};
LinkedImageConstant<std::array<SoundBankNameRow, kSoundBankNameRowCount>> kSoundBankNames{
    "kSoundBankNames", PinnedAt{0x8256473C}, LinkSoundBankNames};
ImageConstant<core::ImageText<16>> kSoundDataFileName{"kSoundDataFileName", PinnedAt{0x8208C998},
                                                      MakeImageText<16>("sound\\cues.dir")};

}  // namespace korvend::audio
