#pragma once
// A title-image table of text addresses: word k holds the guest address of
// text k of an image constant of fixed-width texts. The addresses are known
// only once the registry has placed the texts, so the table writes them when
// the image loads.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::sprites {

template <size_t N, size_t W>
class ImageTextTable final : public GuestGlobal<std::array<be_u32, N>> {
 public:
  ImageTextTable(const char* name, PinnedAt at, const GuestGlobalBase& texts)
      : GuestGlobal<std::array<be_u32, N>>(name, at), texts_(texts) {}

  void WriteInitialValue(uint8_t* host) const override {
    std::array<be_u32, N> table;
    for (size_t k = 0; k < N; ++k) table[k] = static_cast<uint32_t>(texts_.address() + W * k);
    std::memcpy(host, &table, sizeof(table));
  }

 private:
  const GuestGlobalBase& texts_;
};

}  // namespace korvend::sprites
