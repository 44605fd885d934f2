// A block-coded audio stream as a sound file delivers it: whatever its
// bytes, the header parser and its six readers stay inside the input, and
// the blocks after the data offset decode with the parsed channel count
// into fixed buffers without writing past them.

#include "fuzz_guest_memory.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "soundengine/decoders/block_decoder.h"
#include "soundengine/decoders/stream_header.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

constexpr uint32_t kCapacity = 1024;  // samples a channel
constexpr uint32_t kBufferBytes = kCapacity * 4;
constexpr uint32_t kRecords = 0x400;

void Ready() {
  static const bool ready = [] {
    vela::SetLogLevel(vela::RegisterLogCategory("sound"), spdlog::level::off);
    LoadTitleImage();
    static GuestThreadContext thread;
    return true;
  }();
  (void)ready;
}

// Output buffers end where the output region ends; the records sit below.
uint32_t Buffers() { return fuzz::OutputBuffer(kDecoderMaxChannels * kBufferBytes); }
uint32_t Records() { return Buffers() - kRecords; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  Ready();
  const uint32_t input = fuzz::PlaceInput(data, size);
  const auto length = static_cast<uint32_t>(size);
  const uint32_t r = Records();
  const uint32_t info = r;
  const uint32_t out = r + sizeof(StreamHeaderInfo);
  const uint32_t state = out + 128;
  const uint32_t outputs = state + sizeof(StreamDecoderState);
  const uint32_t consumed = outputs + 4 * kDecoderMaxChannels;
  std::memset(GuestRecord<uint8_t>(r), 0, kRecords);

  const uint16_t offset = ParseStreamHeader(input, length, info);
  ReadStreamHeaderBasics(input, length, out, out + 2, out + 3, out + 4, out + 5, out + 8, out + 12, out + 16);
  ReadStreamChannelHistory(input, length, out + 20, out + 36);
  ReadStreamRegion(input, length, out + 52, out + 56, out + 58, out + 60);
  ReadStreamInfoBlock(input, length, out + 76, out + 80, out + 96, out + 98);
  ReadStreamVersion(input, length, out + 102, out + 103);
  ReadDataChunkLength(input, length, out + 104);
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(input), data, size) != 0) std::abort();
  if (offset == 0u) return 0;
  if (offset > length) std::abort();

  const StreamHeaderInfo& h = *GuestRecord<StreamHeaderInfo>(info);
  const uint32_t channels = h.channel_count;
  ClearDecoderState(state);
  SetDecoderChannelCount(state, static_cast<uint8_t>(channels));
  SetDecoderFilter(state, h.filter_frequency, h.sample_rate);
  for (uint32_t k = 0; k < std::min(channels, kDecoderMaxChannels); ++k) {
    SetDecoderChannelHistory(state, k, h.history_first[k], h.history_second[k]);
  }
  for (uint32_t k = 0; k < kDecoderMaxChannels; ++k) GuestRecord<be_u32>(outputs)[k] = Buffers() + k * kBufferBytes;
  const uint32_t decoded = DecodeStreamBlocks(state, h.sample_count, input + offset, length - offset, consumed, channels,
                                              outputs, kCapacity);
  if (decoded > kCapacity || decoded % 32u != 0u) std::abort();
  if (decoded != 0u && uint32_t{*GuestRecord<be_u32>(consumed)} > length - offset) std::abort();
  return 0;
}
