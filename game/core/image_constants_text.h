#pragma once
// Title-image data of the localised texts: the parts of the text file's name,
// the language suffixes and the owner tag of the loaded table.

#include "game/core/image_text.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace korvend::core {

using TextFileNamePart = ImageText<16>;

// A table of the guest addresses of other globals, filled in when the image
// loads and they have their places.
template <size_t N>
class ImageAddressTable final : public GuestGlobal<std::array<be_u32, N>> {
 public:
  ImageAddressTable(const char* name, std::array<const GuestGlobalBase*, N> entries)
      : GuestGlobal<std::array<be_u32, N>>(name), entries_(entries) {}
  ImageAddressTable(const char* name, PinnedAt at, std::array<const GuestGlobalBase*, N> entries)
      : GuestGlobal<std::array<be_u32, N>>(name, at), entries_(entries) {}

  void WriteInitialValue(uint8_t* host) const override {
    for (size_t i = 0; i < N; ++i) {
      be_u32 address = entries_[i]->address();
      std::memcpy(host + 4 * i, &address, 4);
    }
  }

 private:
  std::array<const GuestGlobalBase*, N> entries_;
};

// The file name is stem + language suffix + extension, relative to the game
// data folder.
extern ImageConstant<TextFileNamePart> kTextFileStem;
extern ImageConstant<TextFileNamePart> kTextFileExtension;
extern ImageConstant<TextFileNamePart> kJapaneseTextSuffix;
extern ImageConstant<TextFileNamePart> kOtherTextSuffix;

// Indexed by the language class: entry 0 the Japanese suffix, entries 1..5
// the other one.
constexpr size_t kLanguageSuffixCount = 6;
extern ImageAddressTable<kLanguageSuffixCount> kLanguageSuffixes;

extern ImageConstant<ImageText<16>> kTextTableOwnerTag;

}  // namespace korvend::core
