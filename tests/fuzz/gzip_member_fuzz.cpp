// A gzip member as an archive entry holds it, inflated whole into a
// destination of a chosen size and through the streaming inflater in pieces
// of a chosen size. Input: destination size (little-endian u16), piece size,
// then the member. Neither inflater reads past the member or writes past its
// buffer, and a member that inflates whole streams to the same bytes.

#include "fuzz_guest_memory.h"
#include "game/data/gzip_member.h"
#include "game/data/stream_inflate.h"
#include "generated/default/title_image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvend;

namespace {

constexpr uint32_t kStreamOutputSize = 4096;
constexpr uint32_t kProducedWord = fuzz::kOutputRegion;  // the buffers end the region
constexpr uint32_t kStreamLimit = 1u << 22;  // output past it is not compared

// The streamed output; `ended` when the stream closed without a failure.
std::vector<uint8_t> Stream(uint32_t member, uint32_t size, uint32_t header, uint32_t piece, bool& ended) {
  std::vector<uint8_t> output;
  uint32_t buffer = fuzz::OutputBuffer(kStreamOutputSize);
  ended = false;
  if (data::BeginStreamInflate(buffer, kStreamOutputSize, member, header) != 0) return output;
  for (uint32_t from = header; from < size && data::IsStreamInflateActive() != 0;) {
    uint32_t to = std::min(size, from + piece);
    int32_t more = 0;
    do {
      more = data::ContinueStreamInflate(kProducedWord, buffer, kStreamOutputSize, member + from, to - from);
      uint32_t produced = *GuestRecord<be_u32>(kProducedWord);
      if (produced > kStreamOutputSize) std::abort();
      const uint8_t* bytes = GuestRecord<uint8_t>(buffer);
      output.insert(output.end(), bytes, bytes + produced);
      if (output.size() > kStreamLimit) return output;
    } while (more == 1);
    from = to;
  }
  ended = data::IsStreamInflateActive() == 0 && data::HasStreamInflateFailed() == 0;
  return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size - 3 > fuzz::kRegionSize) return 0;
  static const bool loaded = (LoadTitleImage(), true);
  (void)loaded;
  uint32_t destination_size = uint32_t{data[0]} | uint32_t{data[1]} << 8;
  uint32_t piece = std::max<uint32_t>(1, data[2]);
  auto member_size = static_cast<uint32_t>(size - 3);
  uint32_t member = fuzz::PlaceInput(data + 3, member_size);

  int32_t header = data::ParseGzipHeader(member, member_size);
  if (header > static_cast<int32_t>(member_size)) std::abort();
  uint32_t destination = fuzz::OutputBuffer(destination_size);
  int32_t whole = data::InflateGzipMember(destination, destination_size, member, member_size);
  if (header < 0) {
    if (whole != header) std::abort();
    return 0;
  }
  std::vector<uint8_t> expected;
  if (whole == 0) {
    const uint8_t* bytes = GuestRecord<uint8_t>(destination);
    expected.assign(bytes, bytes + destination_size);
  }
  bool ended = false;
  std::vector<uint8_t> streamed = Stream(member, member_size, static_cast<uint32_t>(header), piece, ended);
  if (whole == 0 && (!ended || streamed != expected)) std::abort();
  return 0;
}
