/*
 * Works in two stages: Place decides where each guest global lives, and Load then commits that
 * memory and fills in the initial values. Place collects the pinned globals, lays the others out
 * one after another, and checks the sorted result for overlaps. Addresses are handed to the
 * globals only after every check has passed, so a failed Place changes neither them nor the
 * registry.
 */
#include "generated/default/guest_global_registry.h"

#include "generated/default/image_layout.h"
#include "platform/runtime/fatal.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace korvend {

void GuestGlobalBase::FailUnplaced() const {
  vela::FatalError("guest global {} was used before the image was loaded", name_);
}

std::string GuestGlobalRegistry::Place(std::span<const std::span<GuestGlobalBase* const>> lists) {
  std::vector<Entry> entries;
  std::set<const GuestGlobalBase*> seen;
  for (auto list : lists) {
    for (GuestGlobalBase* global : list) {
      if (!seen.insert(global).second) return fmt::format("guest global {} is registered twice", global->name());
      uint32_t pinned = global->pinned_address();
      if (pinned == 0) continue;
      // The sum is taken in 64 bits so that a pin near the top of the address space cannot wrap
      // and pass.
      if (pinned < kImageBase || uint64_t{pinned} + global->size() > uint64_t{kImageBase} + kImageSize) {
        return fmt::format("guest global {} is pinned at 0x{:08X} (0x{:X} bytes), outside the image 0x{:08X}..0x{:08X}",
                           global->name(), pinned, global->size(), kImageBase, kImageBase + kImageSize);
      }
      entries.push_back({pinned, global});
    }
  }

  uint64_t next = kPlacedGlobalsBase;
  for (auto list : lists) {
    for (GuestGlobalBase* global : list) {
      if (global->pinned_address() != 0) continue;
      // An alignment of 0 counts as 1, which avoids dividing by zero below; rounding up then takes
      // an offset of 6 with alignment 4 to 8.
      uint64_t align = std::max<uint32_t>(global->alignment(), 1);
      next = (next + align - 1) / align * align;
      if (next + global->size() > uint64_t{kPlacedGlobalsBase} + kPlacedGlobalsSize) {
        return fmt::format("guest global {} (0x{:X} bytes) does not fit the placed-globals area", global->name(),
                           global->size());
      }
      entries.push_back({static_cast<uint32_t>(next), global});
      next += global->size();
    }
  }

  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.address < b.address; });
  // Checking neighbours is enough: in address order, if any two globals overlap, some adjacent
  // pair does too.
  for (size_t i = 1; i < entries.size(); ++i) {
    const Entry& a = entries[i - 1];
    const Entry& b = entries[i];
    if (uint64_t{a.address} + a.global->size() > b.address) {
      return fmt::format("guest globals {} (0x{:08X}, 0x{:X} bytes) and {} (0x{:08X}) overlap", a.global->name(),
                         a.address, a.global->size(), b.global->name(), b.address);
    }
  }

  for (Entry& e : entries) e.global->address_ = e.address;
  entries_ = std::move(entries);
  placed_end_ = static_cast<uint32_t>(next);
  return {};
}

void GuestGlobalRegistry::Load() const {
  vela::GuestMemory::Commit(kImageBase, kImageSize, "title image");
  // False when no global needed placing, and also before Place has run, when placed_end_ is 0.
  if (placed_end_ > kPlacedGlobalsBase) {
    vela::GuestMemory::Commit(kPlacedGlobalsBase, placed_end_ - kPlacedGlobalsBase, "placed guest globals");
  }
  // Class tables call GuestAddressOf from here, which aborts unless the function table is
  // installed first.
  for (const Entry& e : entries_) e.global->WriteInitialValue(vela::GuestMemory::HostAddress(e.address));
}

}  // namespace korvend
