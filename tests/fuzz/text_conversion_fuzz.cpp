// Text reaches the converters from data files: whatever the bytes, a
// conversion reads nothing past the source's terminator, writes nothing past
// its count or size, and reports a length that fits what it was given.

#include "fuzz_guest_memory.h"
#include "game/data/text_conversion.h"

#include <cstdlib>
#include <vector>

using namespace korvend;

namespace {

// The fuzzer's bytes as a zero-terminated source of `unit` bytes a character.
uint32_t PlaceTerminated(const uint8_t* data, size_t size, size_t unit) {
  std::vector<uint8_t> source(data, data + size - size % unit);
  source.insert(source.end(), unit, 0);
  return fuzz::PlaceInput(source.data(), source.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > fuzz::kRegionSize / 2) return 0;
  uint32_t limit = data[0];
  ++data;
  --size;

  uint32_t text = PlaceTerminated(data, size, 1);
  uint32_t wide = fuzz::OutputBuffer(limit * 2);
  int32_t units = data::ConvertToWideString(wide, text, limit);
  if (units < -1 || units > static_cast<int32_t>(limit)) std::abort();

  uint32_t unit_text = PlaceTerminated(data, size, 2);
  uint32_t bytes = fuzz::OutputBuffer(limit);
  int32_t written = data::ConvertToUtf8String(bytes, unit_text, limit);
  if (written < 0 || written > static_cast<int32_t>(limit)) std::abort();

  int32_t used = data::DecodeUtf8Char(fuzz::OutputBuffer(2), text);
  if (used < -1 || used > 3) std::abort();
  return 0;
}
