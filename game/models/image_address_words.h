#pragma once
// A run of image words that hold the guest addresses of other image data
// (file names, tables). The addresses are only known once the globals are
// placed, so the words are written when the image loads, as class tables are.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstring>

namespace korvend::models {

template <size_t N>
class ImageAddressWords final : public GuestGlobal<std::array<be_u32, N>> {
 public:
  // A null target leaves its word 0.
  ImageAddressWords(const char* name, std::array<const GuestGlobalBase*, N> targets)
      : GuestGlobal<std::array<be_u32, N>>(name), targets_(targets) {}

  void WriteInitialValue(uint8_t* host) const override {
    for (size_t i = 0; i < N; ++i) {
      be_u32 address = targets_[i] != nullptr ? targets_[i]->address() : 0u;
      std::memcpy(host + 4 * i, &address, 4);
    }
  }

 private:
  std::array<const GuestGlobalBase*, N> targets_;
};

}  // namespace korvend::models
