// Format text can come from data files: whatever it says, formatting writes
// nothing outside the buffer, never stores through a pointer (%n), and reports
// a length that agrees with what it wrote.

#include "fuzz_guest_memory.h"
#include "game/data/text_format.h"
#include "platform/crt/formatting.h"
#include "platform/runtime/logging.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvend;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Every refused conversion is logged; at the fuzzer's pace the log would
  // fill the disk.
  static const bool quiet = [] {
    vela::SetLogLevel(vela::RegisterLogCategory("crt"), spdlog::level::off);
    return true;
  }();
  (void)quiet;
  if (size < 1 || size > fuzz::kRegionSize / 2) return 0;
  uint32_t buffer_size = data[0];
  // The format's own bytes, ended by a terminator, then one string argument.
  std::vector<uint8_t> text(data + 1, data + size);
  text.push_back(0);
  static const char kArgument[] = "argument";
  text.insert(text.end(), kArgument, kArgument + sizeof kArgument);
  uint32_t format = fuzz::PlaceInput(text.data(), text.size());
  uint32_t string = format + static_cast<uint32_t>(text.size() - sizeof kArgument);

  const std::array<crt::FormatArg, 5> args{crt::FormatArg(-12345), crt::FormatArg(3.25), crt::FormatArg::String(string),
                                           crt::FormatArg(0xFFFFFFFFu), crt::FormatArg::String(0)};
  uint32_t buffer = fuzz::OutputBuffer(buffer_size);
  int32_t length = crt::_vsnprintf(buffer, buffer_size, format, args);
  if (length > static_cast<int32_t>(buffer_size)) std::abort();

  length = data::FormatToBufferV(buffer, buffer_size, format, args);
  if (length < 0 || length > static_cast<int32_t>(buffer_size)) std::abort();
  if (buffer_size != 0 && std::memchr(GuestRecord<uint8_t>(buffer), 0, buffer_size) == nullptr) std::abort();
  return 0;
}
