// The localised text file comes from the game data folder: whatever its bytes,
// the relocation either refuses it or turns every offset into an address of a
// string that ends inside the file.

#include "fuzz_guest_memory.h"
#include "game/core/localized_text.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  uint32_t file = fuzz::PlaceInput(data, size);
  std::string refused = core::RelocateTextFile(file, static_cast<uint32_t>(size));
  if (!refused.empty()) return 0;

  const be_u32* words = GuestRecord<be_u32>(file);
  const uint8_t* bytes = GuestRecord<uint8_t>(file);
  for (uint32_t i = 0; i < core::kTextEntryCount; ++i) {
    uint32_t offset = uint32_t{words[i]} - file;
    if (offset >= size) std::abort();
    if (std::memchr(bytes + offset, 0, size - offset) == nullptr) std::abort();
  }
  return 0;
}
