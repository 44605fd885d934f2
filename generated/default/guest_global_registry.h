#pragma once
// Places every guest global of the program once, refusing overlaps.

#include "generated/default/guest_global.h"

#include <span>
#include <string>
#include <vector>

namespace korvend {

class GuestGlobalRegistry {
 public:
  struct Entry {
    uint32_t address;
    GuestGlobalBase* global;
  };

  // Checks that pinned globals lie inside the image and overlap neither each
  // other nor anything else, then gives the others addresses in the placed
  // area in list order. Returns an error naming both parties, or empty.
  std::string Place(std::span<const std::span<GuestGlobalBase* const>> lists);

  // Commits the memory under every global and writes the initial values.
  void Load() const;

  // Every global in address order.
  std::span<const Entry> entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  uint32_t placed_end_ = 0;
};

}  // namespace korvend
