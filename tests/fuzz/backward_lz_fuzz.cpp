// A compressed sound file as a read request delivers it: whatever its
// bytes, the size query reads only its 12-byte head, and the in-place
// expansion into a buffer of the claimed size (the compressed bytes at its
// end) either produces exactly that size or 0, reads nothing before the
// input and writes nothing below the buffer.

#include "fuzz_guest_memory.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/decoders/backward_lz.h"
#include "tests/support/guarded_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    return true;
  }();
  (void)ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  Ready();
  const uint32_t input = fuzz::PlaceInput(data, size);
  const auto length = static_cast<uint32_t>(size);
  // The scratch area and the size word lie in the input region, below the input.
  const uint32_t scratch = fuzz::kInputRegion;
  const uint32_t size_word = scratch + kLzScratchBytes;
  if (input < size_word + 4) return 0;
  const int32_t claimed = GetDecompressedSize(input, length, size_word);
  if (claimed < 0) return 0;
  const uint32_t room = std::min<uint32_t>(static_cast<uint32_t>(claimed), fuzz::kRegionSize - test::kGuardSize);
  if (length > room) return 0;
  const uint32_t buffer = fuzz::OutputBuffer(room);
  const uint32_t compressed = buffer + room - length;
  std::memcpy(GuestRecord<uint8_t>(compressed), data, size);
  test::FillGuard(buffer);
  const uint32_t produced = DecompressSoundFileInPlace(scratch, compressed, length, buffer, room);
  if (produced != 0u && produced != room) std::abort();
  if (!test::GuardIntact(buffer)) std::abort();
  return 0;
}
